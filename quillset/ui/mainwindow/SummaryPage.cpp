/*
 * Fills the summary tab with a fresh panel of the other tabs' settings whenever the tab goes from
 * hidden to shown. Fill has the frame build its groups, collects their pages, lets
 * BuildSummaryPanelGroups turn them into rows, and then replaces the old panel. The values are a
 * snapshot: later changes appear at the next fill.
 */
#include "quillset/ui/mainwindow/SummaryPage.h"

#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/QVSummaryUI.h"
#include "quillset/ui/mainwindow/SummaryPrint.h"

QVSummaryPage::QVSummaryPage(int session, wxWindow* parent, const StringPair& panel)
    : QVGroupPanel(session, parent, panel.key, panel.value), m_session(session) {}

// Filled just before it shows: its panel is made off screen, and put on
// screen once with the page.
bool QVSummaryPage::Show(bool show) {
  // A second Show(true) on a visible page does not fill again, and a page that is not built yet is
  // left alone.
  if (show && !IsShown() && IsBuilt()) Fill();
  return QVGroupPanel::Show(show);
}

void QVSummaryPage::Fill() {
  QVFrameBase* frame = FindFrameOf(this);
  QVUISession* session = GetUISession(m_session);
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  if (!frame || !model || !GetSizer()) return;
  // Has to come before the pages are collected, because CollectSummaryPages lists no settings for
  // a page that is not built.
  if (QVGroupContainer* container = frame->GetGroupContainer()) container->BuildAllGroups();
  std::unique_ptr<qvmain::SummaryRowSource> source = NewFrameRowSource(*frame);
  if (!source) return;

  // A column per selected job; without jobs, one of the values shown.
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  JobManager* manager = session->GetJobManager();
  std::vector<String> headers;
  for (int job : jobs) headers.push_back(manager ? manager->GetJobName(job) : String());
  // -1 asks the row source for the window's current values. It is added after the headers are
  // made, so with no job selected there is one column and no header; with three jobs there are
  // three of each.
  if (jobs.empty()) jobs.push_back(-1);
  const std::vector<qvmain::SummaryPanelGroup> groups =
      qvmain::BuildSummaryPanelGroups(CollectSummaryPages(*frame), *source, jobs);

  Freeze();
  // wxWidgets takes a destroyed child out of its sizer, so the new panel can simply be added
  // below.
  if (m_summary) m_summary->Destroy();
  // Job names head the columns only when there are several.
  const bool headerRow = headers.size() > 1;
  m_summary = new QVSummaryUI(m_session, this, headerRow, -1);
  m_summary->SetName("summary");
  m_summary->SetMinSize(FromDIP(wxSize(200, 160)));
  GetSizer()->Add(m_summary, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4));
  QVUIConfig* config = session->GetUIConfig();
  for (const qvmain::SummaryPanelGroup& g : groups)
    m_summary->AddGroup(g.title, g.items, {}, {}, config && config->GetSummaryFlag(g.title));
  for (size_t c = 0; c < jobs.size(); ++c) m_summary->AddColumn(headerRow ? headers[c] : String());
  // Cells are addressed by group and column number, so the groups and columns have to exist first,
  // in the order of `groups` and `jobs`.
  for (size_t c = 0; c < jobs.size(); ++c)
    for (size_t g = 0; g < groups.size(); ++g)
      m_summary->SetCell(static_cast<int>(g), static_cast<int>(c), groups[g].cells[c], {});
  // One layout of the panel, once the page has given it its size.
  m_summary->HoldRelayout(true);
  m_summary->UpdateLayout();
  m_summary->SetLabelColumnWidth(config ? config->m_summaryGroupHeaderWidth : 0);
  Layout();
  FitInside();
  // Needs the size that the layout above gave the panel: 800 wide with a label column of 200
  // leaves 596 for the job columns.
  if (headerRow) m_summary->FitColumns(m_summary->GetClientSize().x - m_summary->GetLabelColumnWidth() - 4);
  m_summary->HoldRelayout(false);
  m_summary->Relayout();
  Thaw();
}

QVGroupPanel* NewSummaryPage(int session, wxWindow* parent, const StringPair& panel) {
  return new QVSummaryPage(session, parent, panel);
}
