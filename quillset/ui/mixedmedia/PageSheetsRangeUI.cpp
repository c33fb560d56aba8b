/*
 * Edits a mode key and its range key as one control. SetValueText reads the selected jobs' common
 * values and hands them to ApplyMode, which lets the job state decide the radio; EnableItems opens
 * the fields to match. A click commits at once through OnRadioButton, while typed text is
 * committed and checked after the focus has left the control. The updating flag keeps radio events
 * from being handled during loading and writing, and the pending flag stops a second check while
 * the error prompt is up.
 */
#include "quillset/ui/mixedmedia/PageSheetsRangeUI.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "framework/DialogResult.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/UIBase.h"
#include "quillset/uibase/controls/KeptSize.h"

wxDEFINE_EVENT(PageSheetsRangeChanged, wxCommandEvent);

namespace {

const wchar_t kRangeHint[] = L"Enter print range separated by commas and in ascending order (e.g. 1, 4, 5-20).";

// Ids come from the session's resource manager when there is one, otherwise from the toolkit.
int NewRangeId(QVUISession* session) {
  if (session && session->GetResourceManager()) return int(session->GetResourceManager()->NewControlID());
  return wxWindow::NewControlId();
}

// The toolkit takes a single ampersand in a label as a mnemonic mark, so it is doubled to be
// drawn: "A&B" becomes "A&&B".
wxString WithoutMnemonics(const wxString& label) {
  wxString text = label;
  text.Replace("&", "&&");
  return text;
}

}  // namespace

PageSheetsRangeUI::PageSheetsRangeUI(int sessionIndex, wxWindow* parent, const String& modeKey, const String& rangeKey)
    : m_modeKey(modeKey), m_rangeKey(rangeKey) {
  Create(sessionIndex, parent, modeKey, qvui::kStyleNoLabel | qvui::kStyleStateIcons);
  BuildControls();
}

void PageSheetsRangeUI::BuildControls() {
  if (GetLockIcon()) GetLockIcon()->Hide();
  if (GetShowHideIcon()) GetShowHideIcon()->Hide();
  auto* grid = new wxFlexGridSizer(3, 2, FromDIP(10), 0);
  auto* box = new wxStaticBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  m_boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
  m_boxSizer->Add(0, FromDIP(6));
  const ZQControlInfo* model = GetModel();
  std::vector<String> options;
  if (model) model->GetOptionKeys(m_modeKey, options);
  wxArrayString extra;
  extra.Add(",");
  extra.Add("-");
  for (const String& option : options) {
    String display;
    if (model->ValueToDisplayWithSize(m_modeKey, option, display, -1) < 0 || display.empty()) display = option;
    // Other options get no radio, and a mode the description does not offer leaves its pointers
    // null. That is why the methods below test each radio and field before use.
    const bool all = option.IsSameAs(L"AllPages", false);
    const bool pages = option.IsSameAs(L"Pages", false), sheets = option.IsSameAs(L"Sheets", false);
    if (!all && !pages && !sheets) continue;
    if (!all) display += L":";
    const int radioId = NewRangeId(GetSession());
    // wxRB_GROUP on the AllPages radio starts a group; radios created after it in the same box
    // join it and exclude one another.
    auto* radio = MakeKept<wxRadioButton>(box, radioId, WithoutMnemonics(display), wxDefaultPosition, wxDefaultSize,
                                    all ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
    m_childIds.push_back(radioId);
    grid->Add(radio, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 0);
    if (all) {
      m_allPages = radio;
      // AllPages has no field, so a spacer fills the second column and the next radio starts a new
      // row.
      grid->Add(FromDIP(6), FromDIP(10));
      continue;
    }
    const int fieldId = NewRangeId(GetSession());
    auto* field = new CNTextCtrl(box, fieldId, wxDefaultPosition, wxSize(FromDIP(150), -1), 0);
    field->SetCharFilter(extra);
    field->Bind(wxEVT_TEXT, &PageSheetsRangeUI::OnTextEvent, this);
    field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      OnKillFocus(e);
      e.Skip();
    });
    m_childIds.push_back(fieldId);
    grid->Add(field, 0, wxLEFT, 0);
    (pages ? m_pages : m_sheets) = radio;
    (pages ? m_pagesField : m_sheetsField) = field;
  }
  m_boxSizer->Add(grid, 0, wxALL, 0);
  wxStaticText* hint = CreateStaticText(box, Translate(kRangeHint), true);
  hint->Wrap(FromDIP(320));
  m_boxSizer->Add(hint, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4));
  SetSizer(m_boxSizer, true);
  if (m_pagesField) SetInner(m_pagesField);
  Layout();
  Fit();
}

// Without a model no mode is open. Example: an N-up value other than "1UP" gives state 2, which
// opens sheets and closes pages unless the jobs have variable data.
qvmm::RangeModes PageSheetsRangeUI::CurrentModes() const {
  const ZQControlInfo* model = GetModel();
  QVUISession* session = GetSession();
  if (!model) return qvmm::RangeModes();
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  JobManager* jm = session ? session->GetJobManager() : nullptr;
  const bool vdp = jm && jm->GetJobsVDPFlag(jobs);
  const bool imposed = jm && jm->GetJobsImposeFlag(jobs);
  String nup, booklet;
  model->GetCurrentValue(L"*ZQNUpOption", nup);
  model->GetCurrentValue(L"*ZQRIPBooklet", booklet);
  const int host = GetHostKind();
  return qvmm::RangeModesOf(vdp, imposed, qvmm::RangeOptionState(nup, L"1UP", host),
                            qvmm::RangeOptionState(booklet, L"False", host));
}

// None stands both for AllPages and for no radio checked, so a move between those two does not
// count as a change in RefreshAndNotify.
PageSheetsRangeUI::CheckedRange PageSheetsRangeUI::CheckedMode() const {
  if (m_pages && m_pages->GetValue()) return CheckedRange::Pages;
  if (m_sheets && m_sheets->GetValue()) return CheckedRange::Sheets;
  return CheckedRange::None;
}

CNTextCtrl* PageSheetsRangeUI::CheckedField() const {
  if (m_pages && m_pages->GetValue()) return m_pagesField;
  if (m_sheets && m_sheets->GetValue()) return m_sheetsField;
  return nullptr;
}

// Queued, so the owner reacts after the running handler has returned. The queue takes ownership of
// the event, which must not be deleted here.
void PageSheetsRangeUI::PostChanged() {
  wxWindow* parent = GetParent();
  if (!parent) return;
  auto* event = new wxCommandEvent(PageSheetsRangeChanged, 0);
  event->SetEventObject(this);
  parent->GetEventHandler()->QueueEvent(event);
}

void PageSheetsRangeUI::SelectAllPages(bool checked) {
  if (m_allPages) m_allPages->SetValue(checked);
  if (m_pages) m_pages->SetValue(false);
  if (m_sheets) m_sheets->SetValue(false);
  for (CNTextCtrl* field : {m_pagesField, m_sheetsField})
    if (field) {
      // ChangeValue sends no text event, so filling or clearing a field from code does not look
      // like typing.
      field->ChangeValue(wxString());
      field->Enable(false);
    }
}

// The stored mode only says that a list is wanted; the job state picks which one. A stored "Pages"
// with "1-4" on an imposed job therefore checks Sheets and puts "1-4" in its field. If neither
// list is open, no radio is left checked.
void PageSheetsRangeUI::ApplyMode(const String& mode, const String& text) {
  const qvmm::RangeModes modes = CurrentModes();
  const bool listMode = mode == L"Pages" || mode == L"Sheets";
  if (listMode && !modes.variableData) {
    if (modes.sheets && m_sheets) {
      m_sheets->SetValue(true);
      if (m_sheetsField) m_sheetsField->ChangeValue(text);
    } else if (modes.pages && m_pages) {
      m_pages->SetValue(true);
      if (m_pagesField) m_pagesField->ChangeValue(text);
    } else {
      SelectAllPages(false);
    }
  } else {
    SelectAllPages(!mode.empty());
  }
}

// The argument is ignored, as both keys are read from the model. The updating flag is put back to
// its earlier value, not cleared, because this can run inside another update.
void PageSheetsRangeUI::SetValueText(const wxString&) {
  const bool updating = IsUpdating();
  SetUpdating(true);
  String text, mode;
  if (const ZQControlInfo* model = GetModel()) {
    // Set-up: the jobs' common range, shown and held as it stands.
    QVUISession* s = GetSession();
    text = qvmm::CommonJobValue(*model, m_rangeKey);
    s->WriteValue(m_rangeKey, text, true);
    mode = qvmm::CommonJobValue(*model, m_modeKey);
    s->WriteValue(m_modeKey, mode, true);
  }
  // Jobs that share a range but differ in mode show no range, although the shared text has already
  // been written to the range key above.
  if (mode.empty()) text.clear();
  ApplyMode(mode, text);
  SetUpdating(updating);
}

void PageSheetsRangeUI::GetValueText(wxString& out) {
  CNTextCtrl* field = CheckedField();
  out = field ? field->GetValue() : wxString();
}

ZQResult PageSheetsRangeUI::Commit(bool allowEmpty) {
  const ZQControlInfo* model = GetModel();
  if (!model) return 0;
  wxString shown;
  GetValueText(shown);
  const String text(shown);
  // The old values are read before the writes, since afterwards they could no longer show whether
  // the presets need refreshing.
  String oldMode, oldRange;
  model->GetCurrentValue(m_modeKey, oldMode);
  model->GetCurrentValue(m_rangeKey, oldRange);
  String mode;
  if (m_pages && m_pages->GetValue())
    mode = L"Pages";
  else if (m_sheets && m_sheets->GetValue())
    mode = L"Sheets";
  else if (m_allPages && m_allPages->GetValue())
    mode = L"AllPages";
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  // With several jobs, an undecided control writes nothing, so differing values are not
  // overwritten. Empty text also stops the commit unless a radio was clicked: choosing Pages for
  // two jobs goes through with its field still empty, but leaving the field empty later does not.
  // AllPages has no text, so it too is written for several jobs only on a click.
  if (jobs.size() >= 2 && (mode.empty() || (!allowEmpty && text.empty()))) return 0;
  QVUISession* s = GetSession();
  // The mode and its range: one change of this control, the writes alone.
  qvchange::ChangeSink::Batch batch = s->BeginChange(this);
  // The status returned is that of the mode write; the range write does not affect it.
  const ZQResult result = s->ApplyChange(QVUISession::Change::Alone(m_modeKey, mode, this)).status;
  s->ApplyChange(QVUISession::Change::Alone(m_rangeKey, text, this));
  if (text != oldRange || mode != oldMode)
    if (QVSessionFrame* frame = GetFrame()) frame->RefreshPresets({});
  return result;
}

ZQResult PageSheetsRangeUI::CommitValue() {
  const bool updating = IsUpdating();
  SetUpdating(true);
  const ZQResult result = Commit(m_committingRadio);
  SetUpdating(updating);
  return result;
}

bool PageSheetsRangeUI::LoadValue() {
  const bool result = QVUIBaseControl::LoadValue();
  // Runs after the load because the fields open according to the radio checked by then.
  EnableItems(m_enabledFlag);
  return result;
}

void PageSheetsRangeUI::RefreshAndNotify() {
  const CheckedRange before = CheckedMode();
  LoadValue();
  if (CheckedMode() != before) {
    CommitValue();
    PostChanged();
  }
}

// When enabled, the job state opens the radios and the checked radio opens its field; a closed
// mode also loses its text. When disabled, everything is greyed, and the display falls back to
// AllPages unless the first selected job is read-only, whose values stay visible.
void PageSheetsRangeUI::EnableItems(bool enable) {
  UIBase_X::EnableItems(enable);
  if (enable) {
    const bool updating = IsUpdating();
    SetUpdating(true);
    const qvmm::RangeModes modes = CurrentModes();
    if (m_allPages) m_allPages->Enable(true);
    if (m_pages) m_pages->Enable(modes.pages);
    if (m_sheets) m_sheets->Enable(modes.sheets);
    if (m_pagesField) {
      m_pagesField->Enable(m_pages && m_pages->GetValue());
      if (!modes.pages) m_pagesField->ChangeValue(wxString());
    }
    if (m_sheetsField) {
      m_sheetsField->Enable(m_sheets && m_sheets->GetValue());
      if (!modes.sheets) m_sheetsField->ChangeValue(wxString());
    }
    if (GetModel()) GetSession()->States().EnableKey(m_modeKey, true);
    SetUpdating(updating);
    return;
  }
  // With no job selected nothing is read-only.
  bool readOnly = false;
  if (const ZQControlInfo* model = GetModel()) {
    std::vector<int> jobs;
    model->GetSelectedJobs(jobs);
    if (!jobs.empty() && GetSession()) readOnly = GetSession()->IsJobReadOnly(jobs[0]);
  }
  if (!readOnly) SelectAllPages(true);
  for (wxWindow* w : std::vector<wxWindow*>{m_allPages, m_pages, m_sheets, m_pagesField, m_sheetsField})
    if (w) w->Enable(false);
}

// The flag must be set before the commit, which reads it to accept an empty range. Reloading then
// aligns the controls with the model, and the field is enabled before it gets the focus, as a
// disabled window cannot take it.
void PageSheetsRangeUI::OnRadioButton(wxCommandEvent& event) {
  if (IsUpdating()) return;
  m_committingRadio = true;
  if (CommitValue() != 0 && GetParent()) GetParent()->GetEventHandler()->ProcessEvent(event);
  LoadValue();
  EnableItems(m_enabledFlag);
  if (CNTextCtrl* field = CheckedField()) field->SetFocus();
  m_committingRadio = false;
  PostChanged();
}

void PageSheetsRangeUI::OnTextEvent(wxCommandEvent& event) {
  // Handlers further up see the id of this control in place of the inner field's.
  event.SetId(GetId());
  event.Skip();
}

// Summary mode checks the text on screen. Otherwise the jobs' values in the model are checked, so
// typed text has to be committed first.
bool PageSheetsRangeUI::IsRangeValid() {
  if (IsSummaryMode()) {
    wxString shown;
    GetValueText(shown);
    ZQMMRange range;
    return !shown.empty() && range.ValidateRangeText(String(shown), {}, String()) == kRangeValid;
  }
  const ZQControlInfo* model = GetModel();
  return !model || qvui::FindInvalidRangeJob(*model, m_rangeKey) < 0;
}

// The out parameter receives the checked field even on success, and null when no list mode is
// checked, which passes without a check. During the prompt the pending flag makes a nested call
// return false.
bool PageSheetsRangeUI::Validate(wxWindow** focusOnFailure) {
  if (IsPending()) return false;
  CNTextCtrl* field = CheckedField();
  if (focusOnFailure) *focusOnFailure = field;
  if (!field || IsRangeValid()) return true;
  SetPending(true);
  qvos::ShowPrompt(Translate("The print range is not valid.") + " " + Translate(kRangeHint), Translate("Error"),
                   wxOK | wxICON_ERROR, this);
  SetPending(false);
  if (QVSessionFrame* frame = GetFrame()) frame->SelectGroupTab(this);
  if (GetParent()) ScrollChildIntoView(GetParent(), this);
  field->SetFocus();
  // Selects the whole text, ready to be typed over.
  field->SetSelection(-1, -1);
  return false;
}

void PageSheetsRangeUI::CheckFocusMovedTo(wxWindow* next) {
  if (!next || next->GetId() == ID_DIALOG_CANCEL || next->GetId() == wxID_CANCEL || IsPending()) return;
  // Moving between the control's own radios and fields is not leaving it.
  for (int id : m_childIds)
    if (next->GetId() == id) return;
  if (next == this) return;
  // Commit comes first, because outside summary mode Validate looks at the model and not at the
  // field.
  CommitValue();
  Validate(nullptr);
}

void PageSheetsRangeUI::OnKillFocus(wxFocusEvent& event) {
  if (!GetParent() || !GetParent()->IsShownOnScreen()) return;
  // The error prompt takes the focus itself; without this test that would start another check.
  if (IsPending()) return;
  // The new focus is known once it has moved.
  CallAfter([this] { CheckFocusMovedTo(wxWindow::FindFocus()); });
}

bool PageSheetsRangeUI::SetValueSet(bool set) {
  QVUIBaseControl::SetValueSet(set);
  const int host = GetHostKind();
  // The base class is told in every case; for hosts other than these two the range key's lock is
  // left alone and false is returned.
  if (host != kHostVP && host != kHostVKR) return false;
  if (GetModel()) GetSession()->States().LockKey(m_rangeKey, set);
  return true;
}
