#include "quillset/ui/jobview/JobOverview.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/uitext/Translate.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/jobview/JobViewLook.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"

namespace {

using qvjobview::SwissFont;

}  // namespace

QVUIJobOverview::QVUIJobOverview(int session, wxWindow* parent, bool expanded)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_expanded(!expanded),
      m_session(session) {
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  grid->AddGrowableCol(0, 1);
  SetSizer(grid);
  m_header = new QVJobOverviewPanelHeader(this, Translate(L"Job View"));
  grid->Add(m_header, 1, wxEXPAND);
  grid->Add(0, 0);
  m_panes = new wxBoxSizer(wxHORIZONTAL);
  const wxSize bodySize(2 * FromDIP(10) + 2 * FromDIP(102), FromDIP(100));
  const wxSize mediaSize(-1, FromDIP(100));
  int rowHeight = 0;
  {
    wxBitmap probe(1, 1);
    wxMemoryDC dc(probe);
    dc.SetFont(SwissFont(true));
    rowHeight = dc.GetTextExtent(L" ").y;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    rowHeight = std::max(rowHeight, dc.GetTextExtent(L" ").y);
  }
  m_geometry = std::make_unique<PageGeometry>(session);
  m_body = new QVUIJobViewPanel1(session, this, bodySize, m_geometry.get());
  m_body->SetRowTextHeight(rowHeight);
  m_body->SetTitle(String());
  m_media = new QVUIJobViewPanel2(session, this, mediaSize, m_geometry.get());
  m_media->SetRowTextHeight(rowHeight);
  m_panes->Add(m_body, 0, wxRIGHT, FromDIP(1));
  m_panes->Add(m_media, 1, wxEXPAND);
  grid->Add(m_panes, 0, wxEXPAND);
  Bind(wxEVT_LEFT_UP, &QVUIJobOverview::OnHeaderUp, this);
  Bind(wxEVT_SCROLLWIN_TOP, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_PAINT, &QVUIJobOverview::OnPaint, this);
  ToggleExpanded();
}

QVUIJobOverview::~QVUIJobOverview() {
  // The panes' media views read the geometry: they go first.
  DestroyChildren();
}

String QVUIJobOverview::JobsTitle() { return Translate(L"Jobs") + Translate(L": "); }

void QVUIJobOverview::SetSingleJob(bool single) {
  m_body->SetTitle(single ? String(Translate(L"Body + Finishing")) : JobsTitle());
  m_media->SetTitle(single ? String(Translate(L"Media Exceptions")) : String());
  for (QVUIJobViewBase* pane : {static_cast<QVUIJobViewBase*>(m_body), static_cast<QVUIJobViewBase*>(m_media)}) {
    pane->SetSingleJobMode(single);
    pane->UpdateScrollbars(-1, -1);
    pane->Refresh();
  }
}

void QVUIJobOverview::SetJobNames(const std::vector<String>& names) { m_body->SetJobNames(names); }

void QVUIJobOverview::SetTabContainer(QVUIContainer* container) { m_media->SetTabContainer(container); }

void QVUIJobOverview::OnSettingChanged(const String& key, const String& value) {
  if (!key.empty()) {
    if (m_body->OnSettingChanged(key, value)) m_body->GetDrawingPanel()->Refresh();
    if (m_media->OnSettingChanged(key, value)) m_media->GetDrawingPanel()->Refresh();
    return;
  }
  m_body->ReloadContent();
  m_media->ReloadContent();
  m_body->Refresh();
  m_body->GetDrawingPanel()->Refresh();
  m_media->Refresh();
  m_media->GetDrawingPanel()->Refresh();
}

void QVUIJobOverview::ReloadMediaExceptions() {
  if (!m_media->IsSingleJobMode()) return;
  m_media->ReloadContent();
  Refresh();
}

void QVUIJobOverview::ReloadTable() {
  if (m_media->IsSingleJobMode()) return;
  m_media->ReloadContent();
  Refresh();
}

void QVUIJobOverview::UpdateTitle() {
  QVFrameBase* frame = FrameOfSession(m_session);
  const String page = frame && frame->GetGroupContainer() ? frame->GetGroupContainer()->GetCurrentPageTitle() : String();
  m_header->SetText(Translate(L"Job View") + Translate(L": ") + page);
}

void QVUIJobOverview::ToggleExpanded() {
  m_expanded = !m_expanded;
  m_header->SetArrowState(m_expanded);
  m_panes->ShowItems(m_expanded);
  if (GetParent()) GetParent()->Layout();
  m_body->Refresh();
}

void QVUIJobOverview::OnHeaderUp(wxMouseEvent& event) {
  if (event.GetEventObject() == m_header) ToggleExpanded();
  event.Skip();
}

void QVUIJobOverview::OnScroll(wxScrollWinEvent& event) {
  if (event.GetEventObject() == m_media) {
    if (event.GetOrientation() == wxVERTICAL)
      m_body->SetListOffset(event.GetPosition());
    else
      m_media->SetHeaderOrigin(event.GetPosition());
  }
  event.Skip();
}

void QVUIJobOverview::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetPen(*wxWHITE_PEN);
  const int x = m_body->GetSize().x;
  dc.DrawLine(x, FromDIP(22), x, m_body->GetSize().y + FromDIP(4) + FromDIP(22));
}

void InstallJobOverview() {
  SetJobOverviewMaker([](int session, wxWindow* parent, bool expanded) -> QVJobOverviewPane* {
    return new QVUIJobOverview(session, parent, expanded);
  });
}
