/*
 * Adds rules of their own to two text fields and drives a three-state box from the selected jobs.
 * The fields refuse a value with a prompt and name the field to focus: one when a job lacks a
 * make-ready identifier, the other when a password has the wrong form. The box keeps its state in
 * m_state: RefreshFromJobs works it out from the job values, SelectIndex only shows it, and a
 * click goes through SelectIndex, WriteJobValues and then the session.
 */
#include "quillset/ui/controls/QVUIFields.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "framework/DialogResult.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/KeptSize.h"

// ---- make-ready identifiers ---------------------------------------------------------

QVMakeReadyEditTextControl::QVMakeReadyEditTextControl(int instance, wxWindow* parent, const String& key, long style)
    : QVUIEditText(instance, parent, key, style) {}

// Passes wherever the rule does not apply: no server, a model without make-ready, or a key that
// the model lacks or that is not a make-ready key. The check then covers all jobs, not just the
// selected ones.
bool QVMakeReadyEditTextControl::Validate2(wxWindow** focusOnFailure) {
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!s || !model || !s->GetServer() || !model->m_bMakeReady || !s->GetJobManager()) return true;
  if (!model->FindControl(String(GetKey())) || !qvui::IsMakeReadyKey(GetKey())) return true;
  const int jobs = int(s->GetJobManager()->Jobs().size());
  // A negative result means that no job lacks a value.
  if (qvui::FindJobWithoutValue(*model, GetKey(), jobs) < 0) return true;
  if (focusOnFailure) *focusOnFailure = GetText();
  wxString message = Translate("Please specify %s under JobInfo");
  message.Replace("%s", GetControlLabel(), false);
  qvos::ShowPrompt(message, Translate("Error") + Translate(": ") + GetControlLabel(), wxOK | wxICON_ERROR, this);
  return false;
}

// ---- document-server password ----------------------------------------------------------

QVDocumentServerPwdTextCtrl::QVDocumentServerPwdTextCtrl(int instance, wxWindow* parent, const String& key,
                                                         long style)
    : QVUIEditText(instance, parent, key, style) {
  // The message names 4-8 digits: the field takes no more than 8.
  GetText()->SetMaxLength(qvui::kPasswordMaxLength);
  GetText()->Bind(wxEVT_KILL_FOCUS, &QVDocumentServerPwdTextCtrl::OnFieldKillFocus, this);
}

// The field is handed out before the check, so focusOnFailure is set on success too and only the
// result tells a refusal. While a refusal is still on screen the answer is false, without a second
// prompt.
bool QVDocumentServerPwdTextCtrl::Validate(wxWindow** focusOnFailure) {
  if (IsPending()) return false;
  CNTextCtrl* field = GetText();
  if (focusOnFailure) *focusOnFailure = field;
  const ZQControlInfo* model = GetModel();
  const bool alpha = model && model->HasFlag(GetKey(), L"Alpha");
  if (qvui::IsValidDocumentServerPassword(field->GetValue(), alpha)) return true;
  // The prompt takes the focus from the field. The pending flag, set before it opens, makes
  // OnFieldKillFocus return instead of checking the same text again.
  SetPending(true);
  qvos::ShowPrompt(Translate("The document server password is not valid. Enter a 4-8 digit number."),
                   Translate("Error"), wxOK | wxICON_ERROR, this);
  SetPending(false);
  if (!IsSummaryMode())
    if (QVSessionFrame* frame = GetFrame()) frame->SelectGroupTab(this);
  // The refused text goes from the field and from the model.
  field->ChangeValue(wxString());
  // ChangeValue sends no text event, so the emptied field is committed by hand.
  CommitValue();
  field->SetFocus();
  field->SetSelection(0, -1);
  return false;
}

// Only passes the event on: the check hangs on the inner field's own event, bound in the
// constructor.
void QVDocumentServerPwdTextCtrl::OnKillFocus(wxFocusEvent& event) { event.Skip(); }

void QVDocumentServerPwdTextCtrl::OnFieldKillFocus(wxFocusEvent& event) {
  event.Skip();
  if (IsSummaryMode() || IsPending()) return;
  // The toolkit names the new focus only after this event on some platforms:
  // look once it has moved.
  CallAfter([this] {
    wxWindow* next = wxWindow::FindFocus();
    // Nothing is checked when the focus came back to the field, when no window of the program has
    // it (next is null), or when the parent has been hidden meanwhile.
    if (IsPending() || !GetParent() || !GetParent()->IsShown() || !next || next == GetText()) return;
    if (next->GetId() == wxID_CANCEL || next->GetId() == ID_DIALOG_CANCEL) return;
    Validate(nullptr);
  });
}

// ---- PDF engine box --------------------------------------------------------------------

QVUIAPPECheckBox::QVUIAPPECheckBox(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style | qvui::kStyleNoLabel);
  GetOnOffTexts(m_on, m_off);
  if (GetLockIcon()) GetLockIcon()->Hide();
  m_check = MakeKept<wxCheckBox>(this, wxID_ANY, "Adobe PDF Print Engine Preferred", wxDefaultPosition, wxDefaultSize,
                           wxCHK_3STATE, wxDefaultValidator, "check");
  SetInner(m_check);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_check, 0, wxALIGN_CENTER_VERTICAL);
  m_mainSizer->Add(row, 0, wxALIGN_CENTER | wxBOTTOM, FromDIP(2));
  EnableItems(false);
}

int QVUIAPPECheckBox::SelectedCount() const {
  std::vector<int> jobs;
  if (const ZQControlInfo* model = GetModel()) model->GetSelectedJobs(jobs);
  return int(jobs.size());
}

int QVUIAPPECheckBox::CountPdfJobs() const {
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!s || !model || !s->GetJobManager()) return 0;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  int n = 0;
  for (int job : jobs) n += qvui::IsPdfFormat(s->GetJobManager()->GetJobFormat(job)) ? 1 : 0;
  return n;
}

int QVUIAPPECheckBox::CountPreferringJobs() const {
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!s || !model || !s->GetJobManager()) return 0;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  const bool anyFormat = GetHostKind() == kHostDW;
  int n = 0;
  for (int job : jobs) {
    // Made anew for each job, so no value carries over from the job before.
    StringPair p(GetKey(), String());
    model->GetJobValue(job, p);
    if (p.value.CmpNoCase(m_on) == 0 && (anyFormat || qvui::IsPdfFormat(s->GetJobManager()->GetJobFormat(job)))) ++n;
  }
  return n;
}

void QVUIAPPECheckBox::RefreshFromJobs() {
  // An empty selection counts no PDF jobs either, so it hides the box too.
  if (CountPdfJobs() == 0 && GetHostKind() != kHostDW) {
    m_check->Disable();
    m_check->Hide();
    return;
  }
  m_check->Enable();
  m_check->Show();
  // The first count leaves out non-PDF jobs except on kHostDW, the second takes the whole
  // selection. With three jobs, two of them PDF and both preferring the engine, the call gets 2
  // and 3: some but not all, thus mixed.
  SelectIndex(qvui::PdfEngineState(CountPreferringJobs(), SelectedCount()));
  bool anyReadOnly = false;
  std::vector<int> jobs;
  if (const ZQControlInfo* model = GetModel()) model->GetSelectedJobs(jobs);
  if (QVUISession* s = GetSession())
    for (int job : jobs) anyReadOnly = anyReadOnly || s->IsJobReadOnly(job);
  // A click is meant for the whole selection, so one read-only job locks the box.
  EnableItems(!anyReadOnly);
}

void QVUIAPPECheckBox::SelectIndex(int state) {
  m_state = state == qvui::kPdfEngineChecked || state == qvui::kPdfEngineMixed ? state : qvui::kPdfEngineUnchecked;
  if (m_state == qvui::kPdfEngineMixed) {
    // Two PDF jobs out of three selected bring the longer label, three out of three the plain one.
    m_check->SetLabel(CountPdfJobs() == SelectedCount()
                          ? Translate("Adobe PDF Print Engine Preferred")
                          : Translate("Adobe PDF Print Engine Preferred (Applies only to PDF Jobs)"));
    m_check->Set3StateValue(wxCHK_UNDETERMINED);
  } else {
    m_check->SetLabel(Translate("Adobe PDF Print Engine Preferred"));
    m_check->Set3StateValue(m_state == qvui::kPdfEngineChecked ? wxCHK_CHECKED : wxCHK_UNCHECKED);
  }
  m_check->Refresh();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  if (GetParent()) GetParent()->Layout();
}

void QVUIAPPECheckBox::SetValueText(const wxString& text) {
  // One text cannot say mixed: the on text in any letter case checks the box, everything else
  // clears it.
  SelectIndex(text.CmpNoCase(m_on) == 0 ? qvui::kPdfEngineChecked : qvui::kPdfEngineUnchecked);
}

void QVUIAPPECheckBox::EnableItems(bool enable) { Enable(enable); }

void QVUIAPPECheckBox::WriteJobValues(int state) {
  QVUISession* s = GetSession();
  const ZQControlInfo* model = GetModel();
  if (!s || !model) return;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  const bool anyFormat = GetHostKind() == kHostDW;
  for (int job : jobs) {
    // Off goes to each selected job, whatever its format; on, which mixed stands for as well, goes
    // to PDF jobs alone except on kHostDW. With two PDF jobs out of three, off writes three values
    // and on writes two.
    if (state == qvui::kPdfEngineUnchecked) {
      s->WriteJobValue(job, GetKey(), m_off);
    } else if (anyFormat || (s->GetJobManager() && qvui::IsPdfFormat(s->GetJobManager()->GetJobFormat(job)))) {
      s->WriteJobValue(job, GetKey(), m_on);
    }
  }
  if (QVSessionFrame* frame = GetFrame()) frame->RefreshPresets({GetKey()});
}

void QVUIAPPECheckBox::OnCheckBox(wxCommandEvent& event) {
  if (event.GetEventObject() == m_check) {
    // Kept because SelectIndex overwrites m_state: the report below goes by the state before the
    // click.
    const int previous = m_state;
    const int next = qvui::PdfEngineNextState(m_state, SelectedCount(), CountPdfJobs());
    SelectIndex(next);
    WriteJobValues(next);
    if (QVUISession* session = GetSession()) {
      // The click's value alone, without the model's rules.
      QVUISession::Change change =
          QVUISession::Change::Alone(GetKey(), next != qvui::kPdfEngineUnchecked ? m_on : m_off);
      change.valueOnly = true;
      session->ApplyChange(change);
    }
    // A click on the mixed state is not reported.
    if (previous != qvui::kPdfEngineMixed)
      if (QVSessionFrame* frame = GetFrame())
        frame->TrackEvent(L"APPE Preferred",
                          {{L"enabled", previous == qvui::kPdfEngineUnchecked ? L"true" : L"false"}});
  }
  event.Skip();
}
