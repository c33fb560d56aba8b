/*
 * Shows a switch box above a group of radio rows (all pages, pages, sheets), with a range field
 * beside the last two, and keeps them in step with three keys: switch, range type and range value.
 * Loading fills the rows from the selected jobs' common values. Radio clicks, switch clicks and
 * leaving a field write through WriteRange or CommitValue, after which the rows are set and
 * enabled anew from the stored type. The updating flag keeps the control's own changes from coming
 * back as input, so code that calls CommitValue must have it cleared; the pending flag does the
 * same for the open error message.
 */
#include "quillset/ui/controls/EnhanceImagePageRangeControl.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "framework/DialogResult.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uitext/Translate.h"

namespace {
// The switch, the row chosen ("AllPages", "Pages" or "Sheets") and the text typed for it. The
// value key is empty for all pages.
const wchar_t* const kSwitchKey = L"*ZQTonegradeRange";
const wchar_t* const kTypeKey = L"*ZQTonegrade_RangeType";
const wchar_t* const kValueKey = L"*ZQTonegrade_RangeValue";
}  // namespace

EnhanceImagePageRangeControl::EnhanceImagePageRangeControl(int instance, wxWindow* parent, const String& key,
                                                           long style) {
  // The lowest bit as given, every higher bit set.
  Create(instance, parent, key, (style & qvui::kStyleItemBitmap) | ~qvui::kStyleItemBitmap);
  // Comes after Create, since the layout reads the model and makes child windows of this control.
  BuildLayout();
}

// Builds the rows from the type key's options, so a model that lists no "Sheets" leaves m_sheets
// and m_sheetsField null. The same holds for the switch box and the other rows, which is why the
// methods below test each pointer.
void EnhanceImagePageRangeControl::BuildLayout() {
  if (GetLockIcon()) GetLockIcon()->Hide();
  if (GetShowHideIcon()) GetShowHideIcon()->Hide();
  auto* column = new wxBoxSizer(wxVERTICAL);
  const ZQControlInfo* model = GetModel();
  if (model && model->FindControl(kSwitchKey)) {
    m_check = new QVUICheckBox(GetInstance(), this, kSwitchKey, qvui::kStyleItemBitmap | qvui::kStyleNoLabel);
    column->Add(m_check, 0, 0, 0);
  }
  auto* box = new wxStaticBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* inBox = new wxStaticBoxSizer(box, wxVERTICAL);
  inBox->AddSpacer(FromDIP(6));
  auto* grid = new wxFlexGridSizer(3, 2, FromDIP(10), 0);
  std::vector<String> texts;
  if (model) model->GetOptionDisplayTexts(kTypeKey, texts);
  const int radioId = wxWindow::NewControlId();
  // m_ids holds the windows that focus may move to without ending the edit; OnKillFocus reads it.
  // All radios share one id, so a single entry covers them, and wxID_ANY stands in for a switch
  // box that was not made.
  m_ids.push_back(m_check ? m_check->GetId() : wxID_ANY);
  m_ids.push_back(radioId);
  wxArrayString allowed;
  allowed.Add(",");
  allowed.Add("-");
  for (const String& text : texts) {
    String value;
    // The options come as display texts, so each is turned back into its stored value to tell
    // which row it is. An option without a value, or with one outside the three known, gets no
    // row.
    if (!model || model->DisplayToValue(kTypeKey, text, value, false, 0) < 0) continue;
    const bool all = value == L"AllPages";
    if (!all && value != L"Pages" && value != L"Sheets") continue;
    // wxRB_GROUP on the all-pages radio starts a group that the radios made after it join, which
    // makes the rows exclude each other.
    auto* radio = MakeKept<wxRadioButton>(box, radioId, MnemonicsEscaped(text), wxDefaultPosition, wxDefaultSize,
                                    all ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
    grid->Add(radio, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 0);
    if (all) {
      m_all = radio;
      // A blank cell in place of a field, so that the next radio starts a new grid row.
      grid->Add(FromDIP(6), FromDIP(10));
      continue;
    }
    const int fieldId = wxWindow::NewControlId();
    auto* field = new CNTextCtrl(box, fieldId, wxDefaultPosition, wxSize(FromDIP(150), -1), 0);
    field->SetCharFilter(allowed);
    field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      OnKillFocus(e);
      // The focus event has to travel on, or the native text field misses its own focus handling.
      e.Skip();
    });
    m_ids.push_back(fieldId);
    grid->Add(field, 0, wxLEFT, 0);
    if (value == L"Pages") {
      m_pages = radio;
      m_pagesField = field;
    } else {
      m_sheets = radio;
      m_sheetsField = field;
    }
  }
  inBox->Add(grid, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  wxStaticText* hint = CreateStaticText(
      box, Translate("Enter print range separated by commas and in ascending order (e.g. 1, 4, 5-20)."), false);
  hint->Wrap(FromDIP(320));
  inBox->Add(hint, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxBOTTOM, FromDIP(4));
  column->Add(inBox, 0, wxLEFT, QVBuiltinImages::GetIconSize().x + FromDIP(10));
  AddSizer(column, 0, 0);
  if (m_pagesField) SetInner(m_pagesField);
  Layout();
}

String EnhanceImagePageRangeControl::Current(const wchar_t* key) const {
  // The model's no-value marker is no value.
  const String v = CurrentValueOf(key);
  return IsEmptyString(v) ? String() : v;
}

// The value all selected jobs share, or empty when they differ or none is selected. Jobs holding
// "1-3", "1-3" and "5" give empty, the same result as jobs without a value.
String EnhanceImagePageRangeControl::GetCommonJobValue(const wchar_t* key) const {
  const ZQControlInfo* model = GetModel();
  if (!model) return String();
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  String first;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    StringPair p(key, String());
    model->GetJobValue(jobs[i], p);
    if (i == 0)
      first = p.value;
    else if (p.value != first)
      return String();
  }
  return first;
}

bool EnhanceImagePageRangeControl::IsBookletOn() const {
  const ZQControlInfo* model = GetModel();
  return model && model->IsBookletOn(-1);
}

bool EnhanceImagePageRangeControl::IsNUpOn() const {
  // A one-page count ("1UP", or "1" in descriptions that name the count
  // alone) puts nothing on a sheet but the page.
  const String v = Current(L"*ZQNUpOption");
  return !v.empty() && v != L"1UP" && qvui::NUpCountIndex(v) != 0;
}

// Whether a range counts sheets rather than pages: the session must support it, and the jobs must
// be imposed, a booklet or more than one page to a sheet. Without that support the pages row is
// used whatever the layout.
bool EnhanceImagePageRangeControl::UsesSheets() const {
  QVUISession* s = GetSession();
  if (!s || !s->IsNUpRangeSupported()) return false;
  return s->AreSelectedJobsImposed() || IsBookletOn() || IsNUpOn();
}

bool EnhanceImagePageRangeControl::IsRangeLocked() const {
  QVUISession* s = GetSession();
  return s && s->IsVDPImposeJobSelection();
}

// The VKR host alone can hide the switch; elsewhere, or without a model, it counts as shown.
bool EnhanceImagePageRangeControl::IsSwitchShown() const {
  if (GetHostKind() != kHostVKR) return true;
  bool shown = true;
  if (const ZQControlInfo* model = GetModel()) model->IsShown(kSwitchKey, shown);
  return shown;
}

// Null while all pages is selected, which Validate takes as nothing to check.
CNTextCtrl* EnhanceImagePageRangeControl::GetActiveRangeField() const {
  if (m_pages && m_pages->GetValue()) return m_pagesField;
  if (m_sheets && m_sheets->GetValue()) return m_sheetsField;
  return nullptr;
}

void EnhanceImagePageRangeControl::SetFieldText(CNTextCtrl* field, const String& text) {
  // ChangeValue, unlike SetValue, sends no text event. An equal text is left alone, so the caret
  // does not jump.
  if (field && field->GetValue() != text) field->ChangeValue(text);
}

void EnhanceImagePageRangeControl::UncheckAll() {
  for (wxRadioButton* r : {m_all, m_pages, m_sheets})
    if (r) r->SetValue(false);
}

// Clears the other row's field first, so that at most one field holds a range.
void EnhanceImagePageRangeControl::SelectPages(const String& text) {
  SetFieldText(m_sheetsField, String());
  SetFieldText(m_pagesField, text);
  UncheckAll();
  if (m_pages) m_pages->SetValue(true);
}

void EnhanceImagePageRangeControl::SelectSheets(const String& text) {
  SetFieldText(m_pagesField, String());
  SetFieldText(m_sheetsField, text);
  UncheckAll();
  if (m_sheets) m_sheets->SetValue(true);
}

void EnhanceImagePageRangeControl::SelectAllPages() {
  // The two calls are there to empty both fields; the radio they leave selected is replaced just
  // below.
  SelectSheets(String());
  SelectPages(String());
  UncheckAll();
  if (m_all) m_all->SetValue(true);
}

// The stored type tells only that there is a range; the current layout picks the row. A stored
// "Pages" with "1-4" appears in the sheets row as "1-4" once UsesSheets is true. A locked range or
// any other type shows all pages.
void EnhanceImagePageRangeControl::ApplyRange(const String& type, const String& text) {
  if ((type == L"Pages" || type == L"Sheets") && !IsRangeLocked()) {
    if (UsesSheets())
      SelectSheets(text);
    else
      SelectPages(text);
  } else {
    SelectAllPages();
  }
}

void EnhanceImagePageRangeControl::EnableUnit(wxRadioButton* button, CNTextCtrl* field, bool on) {
  if (!button || !field) return;
  button->Enable(on);
  field->Enable(on);
  // A row that goes off loses its text, except while the host hides the switch: then the text
  // stays. The previous updating state is put back, as callers may already have set it.
  if (!on && IsSwitchShown()) {
    const bool updating = IsUpdating();
    SetUpdating(true);
    SetFieldText(field, String());
    SetUpdating(updating);
  }
}

void EnhanceImagePageRangeControl::ResetRange() {
  const ZQControlInfo* model = GetModel();
  if (QVUISession* session = GetSession(); model && session) qvui::ResetTonegradeRange(*model, *session);
}

// For text conversion this control stands for its switch, so the box's own conversion is used when
// there is one.
bool EnhanceImagePageRangeControl::DisplayToValue(const String& text, String& value) {
  return m_check ? m_check->DisplayToValue(text, value) : QVUIBaseControl::DisplayToValue(text, value);
}

bool EnhanceImagePageRangeControl::ValueToDisplay(const String& value, String& text) {
  return m_check ? m_check->ValueToDisplay(value, text) : QVUIBaseControl::ValueToDisplay(value, text);
}

// Takes the switch's text, not a range, whereas GetValueText returns the range of the selected
// row. The box is set first because its new state decides whether the jobs' range is loaded or
// reset. If the jobs' types differ, the common type is empty and all pages is shown.
void EnhanceImagePageRangeControl::SetValueText(const wxString& text) {
  String value;
  DisplayToValue(text, value);
  const bool updating = IsUpdating();
  SetUpdating(true);
  if (!value.empty() && m_check) m_check->ApplyValueText(value);
  String type, range;
  QVUISession* session = GetSession();
  if (m_check && m_check->GetSelectedIndex() && session) {
    // Set-up: the jobs' common range, shown and held as it stands.
    range = GetCommonJobValue(kValueKey);
    session->WriteValue(kValueKey, range, true);
    type = GetCommonJobValue(kTypeKey);
    session->WriteValue(kTypeKey, type, true);
  } else {
    ResetRange();
  }
  if (type.empty())
    SelectAllPages();
  else
    ApplyRange(type, range);
  SetUpdating(updating);
}

void EnhanceImagePageRangeControl::GetValueText(wxString& out) {
  if (m_pages && m_pages->GetValue() && m_pagesField)
    out = m_pagesField->GetValue();
  else if (m_sheets && m_sheets->GetValue() && m_sheetsField)
    out = m_sheetsField->GetValue();
  else
    out.clear();
}

// Enables the rows from the switch, the stored type and the layout. With the switch on, type
// "Pages", no sheets layout and no lock, the pages row is enabled and the sheets row is disabled
// and emptied. A locked range turns off both range rows but leaves all pages available. An empty
// type leaves the rows as they are.
void EnhanceImagePageRangeControl::EnableItems(bool enable) {
  UIBase_X::EnableItems(enable);
  const bool shown = IsSwitchShown();
  // Done before the early return, so in the VKR host the box follows its shown state even when the
  // control is being disabled.
  if (GetHostKind() == kHostVKR && m_check) m_check->EnableItems(shown);
  if (!enable) return;
  const bool on = m_check && m_check->GetSelectedIndex() && shown;
  if (m_check) m_check->EnableItems(shown);
  const String type = Current(kTypeKey);
  const bool sheets = UsesSheets(), locked = IsRangeLocked();
  const bool pagesOn = !sheets && on && !locked, sheetsOn = sheets && on && !locked;
  if (!type.empty()) {
    const bool updating = IsUpdating();
    SetUpdating(shown);
    if (m_all) m_all->Enable(on);
    if (m_pages) m_pages->Enable(pagesOn);
    if (m_sheets) m_sheets->Enable(sheetsOn);
    SetUpdating(updating);
  }
  if (type == L"Pages" || type == L"Sheets") {
    EnableUnit(m_pages, m_pagesField, pagesOn);
    EnableUnit(m_sheets, m_sheetsField, sheetsOn);
  } else if (!type.empty()) {
    // With all pages stored, both fields are disabled but their radios keep the state set above,
    // so a range can still be chosen.
    if (m_pagesField) m_pagesField->Enable(false);
    if (m_sheetsField) m_sheetsField->Enable(false);
  }
}

bool EnhanceImagePageRangeControl::LoadValue() {
  const bool result = QVUIBaseControl::LoadValue();
  bool enabled = true;
  if (const ZQControlInfo* model = GetModel()) model->IsEnabled(kSwitchKey, enabled);
  // Runs after the base has loaded the value, because EnableItems reads the box and the stored
  // type.
  EnableItems(enabled);
  return result;
}

void EnhanceImagePageRangeControl::OnCheckBox(wxCommandEvent& event) {
  event.Skip();
  if (!m_check || IsUpdating()) return;
  SetUpdating(true);
  ResetRange();
  SelectAllPages();
  EnableItems(true);
  // Must be cleared before CommitValue, which returns at once while updating is set.
  SetUpdating(false);
  // The switch box itself belongs to no container: the switch goes in here.
  CommitValue();
}

// Writes the selected row's type and text as one batch and returns the status of the type's write.
// Without a session or model nothing is written and the result is 0.
ZQResult EnhanceImagePageRangeControl::WriteRange() {
  wxString shown;
  GetValueText(shown);
  const String text(shown);
  // Read before the writes, which replace them; the comparison at the end needs the old values.
  const String oldType = Current(kTypeKey), oldText = Current(kValueKey);
  String type;
  if (m_pages && m_pages->GetValue())
    type = L"Pages";
  else if (m_sheets && m_sheets->GetValue())
    type = L"Sheets";
  else if (m_all && m_all->GetValue())
    type = L"AllPages";
  QVUISession* session = GetSession();
  if (!session || !GetModel()) return 0;
  ZQResult status = 0;
  {
    // The type and its range: the writes alone, published together.
    qvchange::ChangeSink::Batch batch = session->BeginChange();
    status = session->ApplyChange(QVUISession::Change::Alone(kTypeKey, type)).status;
    session->ApplyChange(QVUISession::Change::Alone(kValueKey, text));
  }
  // Stands outside the batch's scope, so the presets are refreshed after the batch has ended, and
  // only if the row differs from what was stored.
  if (text != oldText || type != oldType)
    if (QVSessionFrame* frame = GetFrame()) frame->RefreshPresets({});
  return status;
}

void EnhanceImagePageRangeControl::NotifyChange(const wchar_t* key, const String& before, const String& after) {
  // A key that had no value before is not reported, nor is a write that leaves the value as it
  // was.
  if (before.empty() || before == after) return;
  if (QVUISession* s = GetSession()) s->NotifyHost(1, KeyValuePairList{StringPair(key, after)});
}

void EnhanceImagePageRangeControl::OnRadioButton(wxCommandEvent& event) {
  if (IsUpdating()) return;
  SetUpdating(true);
  const String oldType = Current(kTypeKey);
  const ZQResult status = WriteRange();
  if (status >= 0) NotifyChange(kTypeKey, oldType, Current(kTypeKey));
  SetUpdating(false);
  // The parent gets the event on a conflict, outside summary mode, with updating cleared while it
  // handles it.
  if (ZQIsConflict(status) && !IsSummaryMode() && GetParent())
    GetParent()->GetEventHandler()->ProcessEvent(event);
  SetUpdating(true);
  // Reads the type again rather than trusting the clicked radio, so the rows show what is stored
  // after the write. The empty text clears both fields for a new entry.
  ApplyRange(Current(kTypeKey), String());
  EnableItems(true);
  // The switch's controls show the range as the job holds it, this one too.
  if (QVUISession* session = GetSession()) session->Changes().Mention(kSwitchKey);
  if (CNTextCtrl* field = GetActiveRangeField()) field->SetFocus();
  SetUpdating(false);
  if (IsSummaryMode()) event.Skip();
}

// Writes the range first and the switch second; with the switch off the range is reset instead.
// Success is 0, and a conflict from the range is returned ahead of the switch's result.
ZQResult EnhanceImagePageRangeControl::CommitValue() {
  if (IsUpdating()) return 0;
  SetUpdating(true);
  ZQResult range = 0;
  if (m_check && m_check->GetSelectedIndex()) {
    const String oldType = Current(kTypeKey), oldText = Current(kValueKey);
    range = WriteRange();
    if (range >= 0) {
      NotifyChange(kTypeKey, oldType, Current(kTypeKey));
      NotifyChange(kValueKey, oldText, Current(kValueKey));
    }
  } else {
    ResetRange();
  }
  // Positive from the start, so a switch that needs no write counts as success.
  ZQResult written = 1;
  if (m_check) {
    wxString shown;
    m_check->GetValueText(shown);
    // A switch that was never set and shows "No" stays unset instead of gaining an explicit value.
    if (!(Current(kSwitchKey).empty() && shown == "No")) {
      String value;
      m_check->DisplayToValue(shown, value);
      written = SetKeyValue(value);
      // Its write spares this control, which shows the range as the job
      // holds it too.
      if (QVUISession* session = GetSession()) session->Changes().Mention(kSwitchKey);
    }
  }
  SetUpdating(false);
  if (range >= 0 && written >= 0) return 0;
  if (ZQIsConflict(range)) return range;
  return written;
}

// In summary mode the typed text itself is tested, and an empty one fails. Otherwise the selected
// jobs' stored values are tested, so a typed range has to be committed before this is called.
bool EnhanceImagePageRangeControl::IsRangeTextValid() {
  if (IsSummaryMode()) {
    wxString shown;
    GetValueText(shown);
    return !shown.empty() && qvui::IsValidPrintRange(shown);
  }
  const ZQControlInfo* model = GetModel();
  return !model || qvui::FindInvalidRangeJob(*model, kValueKey) < 0;
}

bool EnhanceImagePageRangeControl::Validate(wxWindow** focusOnFailure) {
  // The message is still open from an earlier call, so a second one is not raised on top of it.
  if (IsPending()) return false;
  CNTextCtrl* field = GetActiveRangeField();
  if (focusOnFailure) *focusOnFailure = field;
  if (!field || IsRangeTextValid()) return true;
  // Opening the message takes the focus from the field; the pending flag makes OnKillFocus ignore
  // that.
  SetPending(true);
  qvos::ShowPrompt(Translate("The print range is not valid.") + " " +
                       Translate("Enter print range separated by commas and in ascending order (e.g. 1, 4, 5-20)."),
                   Translate("Error"), wxOK | wxICON_ERROR, this);
  SetPending(false);
  if (QVSessionFrame* frame = GetFrame()) frame->SelectGroupTab(this);
  if (GetParent()) ScrollChildIntoView(GetParent(), this);
  field->SetFocus();
  // Selects the whole text, so typing replaces the faulty range.
  field->SetSelection(-1, -1);
  return false;
}

void EnhanceImagePageRangeControl::OnKillFocus(wxFocusEvent& event) {
  if (!GetParent() || !GetParent()->IsShown()) {
    event.Skip();
    return;
  }
  wxObject* from = event.GetEventObject();
  if (from != m_pagesField && from != m_sheetsField) return;
  if (IsPending()) return;
  // The new focus is known once it has moved.
  CallAfter([this] {
    wxWindow* next = wxWindow::FindFocus();
    // No commit when the focus has left the program's windows or gone to a cancel button, nor when
    // a message opened in the meantime.
    if (!next || next->GetId() == ID_DIALOG_CANCEL || next->GetId() == wxID_CANCEL || IsPending()) return;
    // Moving to the switch, a radio or the other field is still the same edit; a radio click
    // writes the range through its own handler.
    for (int id : m_ids)
      if (id != wxID_ANY && next->GetId() == id) return;
    if (next == m_pagesField || next == m_sheetsField) return;
    // The typed range goes in before the stored ranges are checked.
    CommitValue();
    Validate(nullptr);
  });
}
