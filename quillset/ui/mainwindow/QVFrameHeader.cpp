// The frame's header row (the job choice, Lock All, Show All, the presets,
// the embedded frame's logos) and the jobs it edits: the job choice, the job
// overview below the pages and the page previews.
#include "quillset/ui/mainwindow/QVFrame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/uibase/controls/ChoiceFill.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"

// ---- the header row ---------------------------------------------------------

void QVFrame::CreateHeader(wxBoxSizer* column) {
  // The row is filled from left to right, and the header layout for the host kind decides which
  // parts exist. Later code therefore tests m_jobChoice for null, or looks a button up by its id,
  // before using it.
  const qvmain::HeaderLayout header = qvmain::HeaderForKind(m_kind);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const int gap = FromDIP(6);
  if (header.jobChoice) {
    row->Add(MakeKept<wxStaticText>(this, wxID_ANY, TranslateLabel(L"&Job") + Translate(L":")), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, gap);
    m_jobChoice = new wxChoice(this, kIdJobChoice);
    // The static text beside the choice is a separate control, so the name is also given to the
    // choice itself for screen readers.
    qvui::ReportFocusAsOwn(m_jobChoice);
    qvui::SetReaderName(m_jobChoice, TranslateLabel(L"&Job"));
    m_jobChoice->Bind(wxEVT_CHOICE, &QVFrame::OnJobChoice, this);
    row->Add(m_jobChoice, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, gap);
    m_jobSpin = new wxSpinButton(this, kIdJobSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    m_jobSpin->Bind(wxEVT_SPIN, &QVFrame::OnJobSpin, this);
    // The job list says which job is chosen; the arrows only step it.
    qvui::MarkRedundantPart(m_jobSpin);
    row->Add(m_jobSpin, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  } else {
    // Without a job choice this spacer takes the stretch that the choice would have, so the
    // buttons still sit at the right end of the row.
    row->AddStretchSpacer(1);
  }
  if (header.lockButtons && !IsNoLockingVariant()) {
    // Sized for the longer of its two labels.
    auto* lock = MakeKept<wxButton>(this, kIdLockAll, TranslateLabel(L"Unlock All"));
    lock->SetMinSize(lock->GetBestSize());
    lock->SetLabel(TranslateLabel(L"Lock All"));
    row->Add(lock, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  }
  if (header.vkrButtons) {
    auto* hide = MakeKept<wxButton>(this, kIdShowAll, TranslateLabel(L"Show All"));
    // The minimum is measured with "Show All" and the button then starts as "Hide All". ShowAll
    // swaps the two labels later, and the button keeps room for either.
    hide->SetMinSize(hide->GetBestSize());
    hide->SetLabel(TranslateLabel(L"Hide All"));
    row->Add(hide, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  }
  AddPresetsControl(*this, row);
  if (m_kind == kHostDorAZ) {
    int logoWidth = 0;
    row->Add(CreateLogoSizer(this, logoWidth), 0, wxEXPAND);
  }
  column->Add(row, 0, wxEXPAND);
  // Measured after the last part is added, so the presets control and the logos count. The job
  // choice is still empty here, so job names that FillJobChoice adds later do not enter this
  // width.
  m_headerMinWidth = row->CalcMin().GetWidth();
}

// Returns null, and leaves width untouched, when there is no session or server, when the server
// reports no logo, or when its sizes are unusable. The caller must then lay out the row without
// it.
wxStaticBitmap* QVFrame::CreateServerLogo(wxWindow* parent, int32_t index, int& width) {
  QVUISession* session = GetUISession(m_session);
  QVServer* server = session ? session->GetServer() : nullptr;
  if (!server) return nullptr;
  void* handle = nullptr;
  int32_t w = -1, h = -1, depth = -1;
  if (server->GetServerLogo(&handle, &w, &h, &depth, index) == 0) return nullptr;
  // The handle holds the rows top-down, three bytes a pixel; sizes that do
  // not add up give no logo.
  constexpr int32_t kMaxSide = 16384;
  // Each side and the whole area are limited before memory is requested. For example 16384 x 1024
  // is exactly 16777216 pixels and passes, while 16384 x 1025 is refused.
  if (!handle || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
      static_cast<int64_t>(w) * h > 16 * 1024 * 1024)
    return nullptr;
  // Three bytes a pixel and no row padding: a 200 x 50 logo needs 30000 bytes.
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 3u;
  // The buffer must come from malloc, because wxImage takes ownership of the data and releases it
  // with free. Handing it the server's own memory would make the image free something it does not
  // own.
  auto* rgb = static_cast<unsigned char*>(malloc(bytes));
  if (!rgb) return nullptr;
  std::memcpy(rgb, handle, bytes);
  wxImage image(w, h, rgb);  // takes the copy
  width = w;
  return new wxStaticBitmap(parent, wxID_ANY, wxBitmap(image), wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
}

// The width is added to, not set, so the caller must start it at a known value. A server logo 120
// pixels wide adds 124 in all, and no server logo adds 4.
wxBoxSizer* QVFrame::CreateLogoSizer(wxWindow* parent, int& width) {
  auto* logo = new wxBoxSizer(wxHORIZONTAL);
  int serverWidth = 0;
  // The separator belongs to the server's logo and is added only together with it, so a missing
  // logo leaves no stray line at the left.
  if (wxStaticBitmap* server = CreateServerLogo(parent, 0, serverWidth)) {
    width += serverWidth;
    logo->Add(server, 0, wxALIGN_CENTER, 0);
    logo->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL, "staticLine"), 0,
              wxEXPAND | wxBOTTOM, 0);
  }
  width += 4;
  logo->Add(new wxStaticBitmap(parent, wxID_ANY, StatePicture(45), wxDefaultPosition,
                               wxDefaultSize, 0, "staticBitmap"),
            0, wxALIGN_CENTER | wxALL, FromDIP(5));
  logo->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL, "staticLine"), 0,
            wxEXPAND | wxBOTTOM | wxLEFT, 0);
  return logo;
}

// ---- the jobs ---------------------------------------------------------------

bool QVFrame::FillJobChoice() {
  // False means only that this frame was made without a job choice. An empty job list still
  // returns true, with an empty, disabled choice.
  if (!m_jobChoice) return false;
  QVUISession* session = GetUISession(m_session);
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  m_jobChoice->Clear();
  const int count = jobs ? static_cast<int>(jobs->Jobs().size()) : 0;
  if (count > 1) qvmain::ReportUsage(L"Multiple Jobs", {{L"numberOfJobs ", wxString::Format("%d", count)}}, {});
  // When this label is not empty it becomes entry 0 and every job moves down by one, so job 0 is
  // entry 1. SelectOverviewJob works out the same shift from the counts.
  const String all = qvmain::AllJobsLabel(count, Translate(L"All"));
  wxArrayString names;
  if (!all.empty()) names.Add(all);
  for (int i = 0; i < count; ++i) names.Add(jobs->GetJobName(i));
  cnlists::AppendEntries(m_jobChoice, names);
  // Only the display is set here. ApplyJobEntry is not called, so the caller has to apply the
  // entry for the pages to follow.
  if (m_jobChoice->GetCount()) m_jobChoice->SetSelection(0);
  // The arrows step over entry indices, not job indices: three jobs with an "All" entry give the
  // range 0 to 3. The max keeps an empty list at 0 instead of -1.
  m_jobSpin->SetRange(0, std::max(0, static_cast<int>(m_jobChoice->GetCount()) - 1));
  m_jobSpin->SetValue(0);
  m_jobChoice->Enable(m_jobChoice->GetCount() > 1);
  m_jobSpin->Enable(m_jobChoice->GetCount() > 1);
  RefreshPrintButtons();
  return true;
}

// Entry 0 stands for all jobs only when there are further entries. In a list with a single entry,
// entry 0 is the one job, and the answer is false.
bool QVFrame::IsAllJobsSelected() const {
  return m_jobChoice && m_jobChoice->GetCount() > 1 && m_jobChoice->GetSelection() == 0;
}

// The common path for the choice, the arrows and the overview: it turns an entry into job indices,
// selects and merges those jobs, and then refreshes what depends on them.
void QVFrame::ApplyJobEntry(int entry) {
  if (!m_jobChoice) return;
  QVUISession* session = GetUISession(m_session);
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  const ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  const int count = jobs ? static_cast<int>(jobs->Jobs().size()) : 0;
  bool several = false;
  const std::vector<int> indices = qvmain::SelectedJobIndices(entry, count, &several);
  // An entry that maps to no job, or a session without a model, leaves the previous selection and
  // the pages as they were.
  if (!model || indices.empty() || count == 0) return;
  // The selection has to be stored before MergeSelectedJobs runs, and the merge has to come before
  // the pages, presets and overview are refreshed, or they would show the values of the jobs
  // chosen before.
  session->States().SelectJobs(indices);
  // The pages show what the chosen jobs hold.
  if (session->GetUIManager()) session->GetUIManager()->m_bJobsImposed = jobs->GetJobsImposeFlag(indices);
  session->States().MergeSelectedJobs();
  session->UpdatePrintRangeControls();
  session->UpdateCurveAdjust(false, false);
  m_jobChoice->SetToolTip(m_jobChoice->GetStringSelection());
  RefreshBuiltPages();
  session->UpdateSizeOptionList();
  RefreshPrintButtons();
  if (QVPresetsControl* presets = GetPresetsControl(*this)) {
    // The flag is up only while RefreshForJobChange runs, so code reached from it can tell that
    // the refresh comes from a job change.
    presets->applying = true;
    presets->RefreshForJobChange();
    presets->applying = false;
  }
  // Called last, because the overview reads the selected jobs and the current page after both have
  // been updated.
  ShowOverviewJobs();
}

void QVFrame::OnJobChoice(wxCommandEvent& event) {
  // The choice and the arrows hold the same entry index, so each handler copies its index to the
  // other control before ApplyJobEntry runs.
  if (m_jobSpin) m_jobSpin->SetValue(event.GetSelection());
  ApplyJobEntry(event.GetSelection());
}

void QVFrame::OnJobSpin(wxSpinEvent& event) {
  if (!m_jobChoice) return;
  const int entry = event.GetPosition();
  // A position outside the list is dropped before it can reach SetSelection, which needs a valid
  // index.
  if (entry < 0 || entry >= static_cast<int>(m_jobChoice->GetCount())) return;
  m_jobChoice->SetSelection(entry);
  ApplyJobEntry(entry);
}

String QVFrame::PreviewJobId() {
  QVUISession* session = GetUISession(m_session);
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  const ZQControlInfo* model = Model();
  if (!jobs || jobs->Jobs().empty()) return String();
  // The first of the jobs the window edits.
  std::vector<int> selected;
  if (model) model->GetSelectedJobs(selected);
  // With nothing selected the first job is used. If the first selected index lies outside the job
  // list, the result is an empty id.
  const int job = selected.empty() ? 0 : selected.front();
  return job >= 0 && job < static_cast<int>(jobs->Jobs().size()) ? jobs->GetJobID(job) : String();
}

bool QVFrame::ShowTabPreview(wxWindow* parent, const String& jobId) {
  // False means that no runner is installed. True says only that the runner was called, not how
  // the preview ended.
  const QVTabPreviewRunner& runner = GetTabPreviewRunner();
  if (!runner) return false;
  runner(m_session, parent ? parent : this, jobId, m_filesToDelete);
  return true;
}

void QVFrame::UpdateJobOverview(const String& key, const String& value) {
  if (m_overview) m_overview->OnSettingChanged(key, value);
}

// With a job choice this goes through ApplyJobEntry, so the choice, the arrows and the pages stay
// in step. Without one, the job is selected and merged directly. An index outside the job list is
// ignored.
void QVFrame::SelectOverviewJob(int job) {
  QVUISession* session = GetUISession(m_session);
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  const ZQControlInfo* model = Model();
  if (!jobs || !model || job < 0 || job >= static_cast<int>(jobs->Jobs().size())) return;
  if (m_jobChoice) {
    // The job's own entry of the choice, after "All" when it has one.
    const int entry = job + (m_jobChoice->GetCount() > jobs->Jobs().size() ? 1 : 0);
    m_jobChoice->SetSelection(entry);
    if (m_jobSpin) m_jobSpin->SetValue(entry);
    ApplyJobEntry(entry);
    return;
  }
  session->States().SelectJobs({job});
  session->States().MergeSelectedJobs();
  RefreshBuiltPages();
  ShowOverviewJobs();
}

void QVFrame::ShowOverviewJobs() {
  if (!m_overview) return;
  QVUISession* session = GetUISession(m_session);
  const ZQControlInfo* model = Model();
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  std::vector<int> selected;
  if (model) model->GetSelectedJobs(selected);
  // No selected job counts as a single one, so the list of names is passed on only for two or
  // more.
  const bool single = selected.size() <= 1;
  m_overview->SetSingleJob(single);
  if (!single && jobs) {
    std::vector<String> names;
    for (int job : selected) names.push_back(jobs->GetJobName(job));
    m_overview->SetJobNames(names);
  }
  m_overview->SetTabContainer(GetCurrentPage());
  // The notification follows the mode, the names and the page, so that the overview redraws with
  // all three in place.
  m_overview->OnSettingChanged(String(), String());
}
