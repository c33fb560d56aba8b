// The frame's button row: Help, the state icons' legends, the reprocessing
// warning, Print with its actions or Plan in the job-list hosts, OK and
// Cancel.
#include "quillset/ui/mainwindow/QVFrame.h"

#include <algorithm>

#include <wx/bmpbndl.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/ui/mainwindow/FrameSeams.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/LanguageFolders.h"
#include "quillset/uitext/Translate.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/paint/ThemeColours.h"

namespace {

// Two chevrons pointing down, 7 x 7 at scale 1.
wxBitmapBundle PrintActionsPicture() {
  // The chevrons in the dark grey of the pattern where it reads on the
  // theme's button face, else in a colour that does (a dark theme's face).
  const wxColour ink = qvpaint::ReadableText(wxColour(0x30, 0x30, 0x30), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE),
                                             wxSYS_COLOUR_BTNTEXT);
  const wxString svg = wxString::Format(
      "<svg xmlns='http://www.w3.org/2000/svg' width='7' height='7' viewBox='0 0 7 7'>"
      "<path d='M0.5 0.5L3.5 3L6.5 0.5M0.5 3.5L3.5 6.2L6.5 3.5' fill='none' stroke='%s' stroke-width='1.5' "
      "stroke-linecap='square'/></svg>",
      ink.GetAsString(wxC2S_HTML_SYNTAX));
  return wxBitmapBundle::FromSVG(svg.utf8_str(), wxSize(7, 7));
}

}  // namespace

void QVFrame::CreateButtons(wxBoxSizer* column) {
  // The embedded frame's host has its own buttons.
  if (m_kind == kHostDorAZ) return;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  const int gap = FromDIP(6);
  row->Add(MakeKept<wxButton>(this, kIdHelp, TranslateLabel(L"&Help")), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  // The job's pages as the server renders them (no mnemonic: its letter is
  // the tabs'). Not in the Profiler's row of Print and Cancel.
  if (m_kind != kHostProfiler && GetTabPreviewRunner()) {
    wxButton* preview = MakeKept<wxButton>(this, kIdPreview, Translate(L"Preview") + L"...");
    row->Add(preview, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, gap);
  }
  const qvmain::HeaderLayout header = qvmain::HeaderForKind(m_kind);
  // The legends of the state icons: locking, and in VKR hiding.
  auto legend = [&](wxSizer* into, int bitmap, const wchar_t* text) {
    auto* icon = new wxStaticBitmap(this, wxID_ANY, StatePicture(bitmap));
    into->Add(icon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, gap);
    into->Add(MakeKept<wxStaticText>(this, wxID_ANY, Translate(text)), 0, wxALIGN_CENTER_VERTICAL);
  };
  // Above the buttons, so that long translations leave them their width.
  wxBoxSizer* legends = nullptr;
  if (header.lockButtons && !IsNoLockingVariant()) {
    legends = new wxBoxSizer(wxVERTICAL);
    auto* lockRow = new wxBoxSizer(wxHORIZONTAL);
    legend(lockRow, 42, L"Locking prevents users from changing values.");
    legends->Add(lockRow, 0, wxTOP, gap);
    if (m_kind == kHostVKR) {
      auto* hideRow = new wxBoxSizer(wxHORIZONTAL);
      legend(hideRow, 52, L"Hiding prevents this key from being displayed to the user in the driver.");
      legends->Add(hideRow, 0, wxTOP, FromDIP(2));
    }
  }
  if (qvmain::IsJobListHost(m_kind)) {
    // The reprocessing warning, hidden until a job needs it.
    m_warningIcon = new wxStaticBitmap(this, kIdPrintWarning, StatePicture(29));
    m_warningIcon->Hide();
    m_warningIcon->Disable();
    row->Add(m_warningIcon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, gap);
    m_warningText = MakeKept<wxStaticText>(this, wxID_ANY, Translate(L"Job will be processed again before printing."));
    m_warningText->Hide();
    m_warningText->Disable();
    row->Add(m_warningText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
  }
  row->AddStretchSpacer(1);
  // The buttons keep one line with Help when a wrapped warning makes the row taller.
  if (qvmain::IsJobListHost(m_kind)) {
    const ZQControlInfo* model = Model();
    if (model && model->ArePlanFlagsSet()) {
      auto* plan = MakeKept<wxButton>(this, kIdPlan, TranslateLabel(L"&Plan"));
      plan->Hide();
      plan->Disable();
      row->Add(plan, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
    } else {
      auto* print = MakeKept<wxButton>(this, kIdPrint, TranslateLabel(L"&Print"));
      const wxSize size = print->GetBestSize();
      auto* arrow = new wxBitmapButton(this, kIdPrintActions, PrintActionsPicture(),
                                       wxDefaultPosition, wxSize(std::max(size.x / 3, FromDIP(12)), size.y),
                                       wxBU_EXACTFIT, wxDefaultValidator, "button");
      arrow->SetToolTip(Translate(L"Print Actions"));
      // It shows a picture alone: a reader reads its tip.
      qvui::SetReaderName(arrow, Translate(L"Print Actions"));
      auto* pair = new wxBoxSizer(wxHORIZONTAL);
      pair->Add(print, 0);
      pair->Add(arrow, 0, wxEXPAND | wxLEFT, FromDIP(2));
      for (wxWindow* w : {static_cast<wxWindow*>(print), static_cast<wxWindow*>(arrow)}) {
        w->Hide();
        w->Disable();
      }
      row->Add(pair, 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
    }
  }
  // OK and Cancel carry no mnemonic: made under their own ids, the toolkit
  // would give them its stock labels, whose Alt+O and Alt+C take those letters
  // from the page's controls (and Alt+C would cancel the whole window).
  auto dialogButton = [this](int id, const wchar_t* label) {
    wxButton* button = MakeKept<wxButton>(this, wxID_ANY, Translate(label));
    button->SetId(id);
    return button;
  };
  if (m_kind == kHostProfiler) {
    row->Add(MakeKept<wxButton>(this, kIdPrint, Translate(L"Print")), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  } else {
    row->Add(dialogButton(ID_DIALOG_OK, L"OK"), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  }
  row->Add(dialogButton(ID_DIALOG_CANCEL, L"Cancel"), 0, wxALIGN_CENTER_VERTICAL | wxALL, gap);
  column->Add(new wxStaticLine(this), 0, wxEXPAND);
  if (legends) column->Add(legends, 0, wxEXPAND);
  column->Add(row, 0, wxEXPAND);
}

void QVFrame::RefreshPrintButtons() {
  wxWindow* print = FindWindow(kIdPrint);
  wxWindow* arrow = FindWindow(kIdPrintActions);
  wxWindow* plan = FindWindow(kIdPlan);
  if ((!print && !plan) || !qvmain::IsJobListHost(m_kind)) return;
  QVUISession* session = GetUISession(m_session);
  JobManager* jobs = session ? session->GetJobManager() : nullptr;
  const ZQControlInfo* model = Model();
  qvmain::PrintJobsState state;
  if (jobs && model) {
    const int count = static_cast<int>(jobs->Jobs().size());
    state.serverJobs = count > 1 || (count == 1 && !jobs->GetJobName(0).empty());
    const std::vector<int>& selected = model->GetSelectedJobList();
    state.planFlags = model->ArePlanFlagsSet();
    state.readyToPlan = jobs->IsAnyJobReadyToPlan(selected);
    state.printable = jobs->IsAnyJobPrintable(selected);
    state.ripped = jobs->IsAnyJobRipped(selected);
    state.localArchived = jobs->IsAnyLocalArchivedJob(selected);
    state.archivesExist = state.localArchived && jobs->DoLocalArchivesExist(selected);
  }
  const qvmain::PrintButtons buttons = qvmain::PrintButtonsFor(state);
  auto set = [](wxWindow* w, bool shown, bool enabled) {
    if (!w) return;
    w->Show(shown);
    w->Enable(enabled);
  };
  set(print, buttons.printShown, buttons.printEnabled);
  set(arrow, buttons.arrowShown, buttons.arrowEnabled);
  set(plan, buttons.planShown, buttons.planEnabled);
  Layout();
}

void QVFrame::ShowPrintWarning(const String& text) {
  if (!m_warningIcon || !m_warningText || m_warningIcon->IsShown()) return;
  m_warning = Translate(text);
  m_warningText->SetLabel(m_warning);
  m_warningWrap = -1;
  ShowPrintWarningIcon(true);
}

void QVFrame::ShowPrintWarningIcon(bool on) {
  if (!m_warningIcon || !m_warningText) return;
  for (wxWindow* w : {static_cast<wxWindow*>(m_warningIcon), static_cast<wxWindow*>(m_warningText)}) {
    w->Show(on);
    w->Enable(on);
  }
  Layout();
  RewrapPrintWarning();
}

void QVFrame::RewrapPrintWarning() {
  if (!m_warningText || !m_warningText->IsShown()) return;
  // The room between the warning's left edge and the buttons after it.
  int buttons = 0;
  const int after[] = {kIdPlan, kIdPrint, kIdPrintActions, ID_DIALOG_OK, ID_DIALOG_CANCEL};
  for (int id : after)
    if (wxWindow* w = FindWindow(id))
      if (w->IsShown()) buttons += w->GetBestSize().x + 2 * FromDIP(6);
  const int width = GetClientSize().x - m_warningText->GetPosition().x - buttons - FromDIP(12);
  if (width <= 0 || width == m_warningWrap) return;
  m_warningWrap = width;
  // The two preset notices keep their own line break.
  const bool ownBreak =
      m_warning == Translate(L"This Preset is no longer available, \nbut the job settings have been preserved for this job.") ||
      m_warning == Translate(L"This Preset has been changed.\nRe-apply the Preset to use the current job settings.");
  wxString text = m_warning;
  if (!ownBreak) text.Replace(L"\n", L" ");
  m_warningText->SetLabel(text);
  if (!ownBreak) m_warningText->Wrap(width);
  Layout();
}

String QVFrame::GetPrinterStatusText(const String& status, const String& second) const {
  return qvmain::PrinterStatusText(status, second, Translate(L"Printer Status"),
                                   qvmain::ColonBlankFor(GetLanguageFolders().GetLanguageCode()), Translate(L"Idle"));
}

void QVFrame::RefreshReprocessingNotice() {
  if (!m_warningIcon || !m_warningText || !m_jobChoice) return;
  QVUISession* session = GetUISession(m_session);
  if (!session || !session->HasJobs()) return;
  // The jobs the chosen entry edits (a single job's entry included).
  const int entry = m_jobChoice->GetSelection();
  const int count = session->GetJobManager() ? static_cast<int>(session->GetJobManager()->Jobs().size()) : 0;
  bool reprocessed = false;
  for (int job : qvmain::SelectedJobIndices(entry, count, nullptr)) reprocessed = reprocessed || session->IsReripNeeded(job);
  if (!reprocessed) return;
  m_warning = Translate(L"Job will be processed again before printing.");
  m_warningText->SetLabel(m_warning);
  m_warningWrap = -1;
  ShowPrintWarningIcon(true);
}
