/*
 * Implements the schedule date, gloss level, image-enhancement page range and margin controls. The
 * model holds the values: loading copies them into the windows and committing writes them back.
 * The updating mark is set around changes made by code, because the commit methods and several
 * event handlers return at once while it is on. The gloss level and the page range build
 * sub-controls of their own and must commit those themselves. The pending mark is set around
 * prompts and keeps a second check from starting meanwhile.
 */
#include "quillset/ui/controls/QVUIRanges.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/Calendar.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/DateTime.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/TimeText.h"
#include "quillset/uibase/controls/UIContainer.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

// Works on a copy. Labels and option texts pass through here so that an ampersand in them is shown
// and not taken as a mnemonic.
wxString RangeEscaped(const wxString& label) {
  wxString text = label;
  EscapeMnemonics(text);
  return text;
}

// The leading whole number of a text; 0 without one.
long RangeLeadingNumber(const String& text) {
  // Reads an optional minus and then digits up to the first other character: "-12abc" gives -12,
  // "5.5" gives 5 and "abc" gives 0.
  long value = 0;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  for (; i < text.size() && wxIsdigit(text[i]); ++i) value = value * 10 + long(text[i].GetValue() - '0');
  return negative ? -value : value;
}

// A missing model reads like a key without a value: both give an empty string.
String RangeCurrentOf(ZQControlInfo* model, const String& key) {
  String v;
  if (model) model->GetCurrentValue(key, v);
  return v;
}

}  // namespace

// ---- schedule date and time -------------------------------------------------------------

QVUIDateTime::QVUIDateTime(int instance, wxWindow* parent, const String& key, long style) {
  // The base label is left out because the check box made next carries the control's label.
  Create(instance, parent, key, style | qvui::kStyleNoLabel);
  m_check = MakeKept<wxCheckBox>(this, wxID_ANY, RangeEscaped(GetControlLabel()), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "check");
  SetInner(m_check);
  m_mainSizer->Add(m_check, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  m_picker = new CNDateTime(this, wxWindow::NewControlId(), TwelveHourClockInUse(), false);
  AddWindow(m_picker, 2);
  if ((style & qvui::kStyleStateIcons) && HasStateIconFor())
    BuildLabelRow(qvui::kStyleStateIcons | qvui::kStyleLabelBeside | qvui::kStyleNoLabel);
  RefreshState();
}

// An empty text stands for no schedule. It comes from a picker whose date part is off, and also
// from a disabled control.
void QVUIDateTime::GetValueText(wxString& out) {
  if (!m_picker->IsDateEnabled() || !IsEnabled()) {
    out.clear();
    return;
  }
  out = qvui::ScheduleValueOfSeconds(m_picker->GetTicks());
}

bool QVUIDateTime::ApplyValueText(const String& value) {
  // Setting the picker and the box may raise events; with the mark on, CommitValue ignores them
  // and the value being loaded is not written back.
  SetUpdating(true);
  if (value.empty() || IsEmptyString(value)) {
    m_picker->SetNow(false);
    m_check->SetValue(false);
  } else {
    const int64_t seconds = qvui::ScheduleSecondsOfValue(value);
    // The value counts seconds and wxDateTime takes milliseconds, so 90 becomes 90000. The
    // conversion to wxLongLong comes first, which keeps the product in 64 bits. A result of -1
    // leaves the picker's moment alone.
    if (seconds != -1) m_picker->SetDateTime(wxDateTime(wxLongLong(seconds) * 1000));
    m_picker->EnableAll(true);
    m_check->SetValue(true);
    // On this host the picker follows the key's visibility, which overrides the EnableAll above.
    if (GetHostKind() == kHostVKR) m_picker->EnableAll(IsKeyShown());
  }
  SetUpdating(false);
  return true;
}

ZQResult QVUIDateTime::CommitValue() {
  if (IsUpdating()) return 0;
  wxString value;
  GetValueText(value);
  return SetKeyValue(String(value));
}

bool QVUIDateTime::DisplayToValue(const String& text, String& value) {
  wxDateTime moment;
  wxString::const_iterator end;
  // A text with date and time is tried first, then a date alone. The end position is not looked
  // at, so text after the date does not make it fail.
  if (!moment.ParseDateTime(text, &end) && !moment.ParseDate(text, &end)) return false;
  if (!moment.IsValid()) return false;
  const wxLongLong ms = moment.GetValue();
  // The division drops the part of a second: 1500 ms gives 1. A moment before 1970 has negative
  // milliseconds and is passed on as -1.
  value = qvui::ScheduleValueOfSeconds(ms < 0 ? -1 : (ms / 1000).GetValue());
  return true;
}

bool QVUIDateTime::ValueToDisplay(const String& value, String& text) {
  text = FormatTimestampText(value);
  return !text.empty() || QVUIBaseControl::ValueToDisplay(value, text);
}

// Asks about past schedules until the user has agreed once. A Yes clears m_askPast for later
// calls, while this loop still asks about the remaining jobs; OnValueChanged sets the flag again
// after a new value.
bool QVUIDateTime::Validate(wxWindow** focusOnFailure) {
  if (!m_askPast) return true;
  // In summary mode the typed time alone is checked, and the question about the past is left out.
  if (IsSummaryMode()) {
    SetPending(true);
    const bool ok = !m_picker->GetTimePart() || m_picker->GetTimePart()->timeCtrl->ValidateTime();
    SetPending(false);
    return ok;
  }
  if (focusOnFailure) *focusOnFailure = nullptr;
  QVUISession* s = GetSession();
  ZQControlInfo* model = GetModel();
  if (!s || !model || !s->GetJobManager()) return true;
  // Whole seconds, the unit that IsSchedulePast compares with.
  const int64_t now = (DateClockNow().GetValue() / 1000).GetValue();
  const int jobs = int(s->GetJobManager()->Jobs().size());
  for (int i = 0; i < jobs; ++i) {
    StringPair p(GetKey(), String());
    model->GetJobValue(i, p);
    if (!qvui::IsSchedulePast(p.value, now)) continue;
    wxString message =
        Translate("The Schedule Printing date/time '%s' occurs in the past. Continue?");
    // Replaces the first placeholder only, so a "%s" within the inserted text would stay as it is.
    message.Replace("%s", FormatTimestampText(p.value), false);
    SetPending(true);
    const int answer = qvos::ShowPrompt(message, Translate("Warning") + ": " + s->GetJobManager()->GetJobName(i),
                                        wxYES_NO | wxICON_WARNING, this);
    SetPending(false);
    // A No ends the loop at once and leaves m_askPast set, so the next check asks again.
    if (answer != wxYES) return false;
    m_askPast = false;
  }
  return true;
}

// The picker follows this control's own box. The event is skipped in each case, so that handlers
// further up still get it.
void QVUIDateTime::OnCheckBox(wxCommandEvent& event) {
  if (event.GetEventObject() == m_check) m_picker->EnableAll(event.IsChecked());
  event.Skip();
}

void QVUIDateTime::OnNavigationKey(wxNavigationKeyEvent& event) {
  // A false direction means backward. Events that already name this control as their source go on
  // by Skip, so the one re-sourced below would not be caught here twice.
  if (event.GetEventObject() != this && event.IsFromTab() && !event.GetDirection()) {
    // The picker takes a backward Tab from its parent into its last field.
    event.SetEventObject(this);
    m_picker->OnNavigationKey(event);
    return;
  }
  event.Skip();
}

void QVUIDateTime::OnValueChanged() {
  QVUIBaseControl::OnValueChanged();
  m_askPast = true;
}

void QVUIDateTime::ReloadControl() {
  LoadValue();
  if (GetHostKind() == kHostVKR) EnablePicker(IsKeyShown());
}

void QVUIDateTime::RefreshButtonState() {
  if (GetHostKind() == kHostVKR) EnablePicker(IsKeyShown());
}

void QVUIDateTime::EnablePicker(bool on) {
  // An unchecked box means no schedule, so the picker is not enabled then, even when the key
  // becomes shown.
  if (GetHostKind() != kHostVKR || !m_check->GetValue()) return;
  m_picker->EnableAll(on);
}

// ---- gloss level ---------------------------------------------------------------------------

QVUIGlossLevel::QVUIGlossLevel(int instance, wxWindow* parent, const String& adjustmentKey)
    : QVUISpinCtrl(instance, parent, L"*ZQGlossLevel", qvui::kStyleNoLabel, DeferSpin{}),
      m_adjustmentKey(adjustmentKey) {}

// Null when the model has no control for the adjustment key, since BuildSubControls then makes
// none. Callers have to test for it.
QVUIBase* QVUIGlossLevel::GetAdjustment() const {
  auto it = m_subControls.find(m_adjustmentKey);
  return it == m_subControls.end() ? nullptr : it->second;
}

void QVUIGlossLevel::BuildSubControls(std::vector<String>) {
  UIContainer_X* container = nullptr;
  if (GetParent() && GetParent()->GetClassInfo()->IsKindOf(wxClassInfo::FindClass("UIContainer_X")))
    container = dynamic_cast<UIContainer_X*>(GetParent());
  auto* outer = new wxBoxSizer(wxVERTICAL);
  // The spin comes before the adjustment, because MakeAdjustment hands its pointer to the new
  // sub-control. It starts as a child of this control and moves into the static box further down.
  CNSpinCtrl* spin = MakeSpin(wxSP_ARROW_KEYS | wxSP_VERTICAL);
  ZQControlInfo* model = GetModel();
  if (model && model->FindControl(m_adjustmentKey)) {
    QVUIBase* adjustment = MakeAdjustment(spin);
    if (container) container->AddControl(adjustment, false);
    m_subControls[m_adjustmentKey] = adjustment;
    outer->Add(adjustment, 0, 0, 0);
  }
  auto* box = new wxStaticBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* inBox = new wxStaticBoxSizer(box, wxVERTICAL);
  // Windows laid out by a static box sizer should be children of its box, hence the new parent.
  spin->Reparent(box);
  inBox->AddSpacer(FromDIP(6));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(spin, 0, wxLEFT, 2);
  // Takes the limits the spin has at this moment: 0 and 100 read "(0 - 100)".
  m_rangeLabel = CreateStaticText(box, wxString::Format("(%i - %i)", spin->GetMin(), spin->GetMax()), false);
  row->Add(m_rangeLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
  inBox->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  wxStaticText* note = CreateStaticText(
      box,
      Translate("Note: Decreasing or increasing the gloss level adjustment sharply may cause defective image prints."),
      true);
  note->Wrap(FromDIP(360));
  // Room beside and under the small text, so that the frame does not touch it.
  inBox->Add(note, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4));
  // Indents the frame by the width of a state icon and a gap: with icons 16 wide and no scaling
  // that makes 22.
  outer->Add(inBox, 0, wxLEFT, QVBuiltinImages::GetIconSize().x + FromDIP(6));
  AddSizer(outer, wxBOTTOM, 2);
  Layout();
  if (GetSizer()) GetSizer()->Fit(this);
}

// The adjustment decides whether the level can be edited. At index 0, or without an adjustment,
// the PPD default is shown and also written to the model, even when the call disables the control.
// At other indexes the level is left as it is.
void QVUIGlossLevel::EnableItems(bool enable) {
  UIBase_X::EnableItems(enable);
  QVUIBase* adjustment = GetAdjustment();
  // Index 0 is the adjustment's off state; a missing adjustment counts as off too.
  const bool on = adjustment && adjustment->GetSelectedIndex() != 0;
  ZQControlInfo* model = GetModel();
  CNSpinCtrl* spin = GetSpin();
  if (!on && model && spin) {
    String level;
    model->GetPPDDefault(GetKey(), level);
    spin->SetValueText(wxString::Format("%ld", RangeLeadingNumber(level)));
    model->SetCurrentValue(GetKey(), level);
  }
  if (enable && adjustment) {
    adjustment->EnableItems(true);
    adjustment->UpdateStateTip();
    if (spin && !RangeCurrentOf(model, GetKey()).empty()) {
      // Some callers have the mark set already, so the earlier state is put back and not simply
      // cleared.
      const bool updating = IsUpdating();
      SetUpdating(true);
      spin->Enable(on);
      SetUpdating(updating);
    }
  }
}

void QVUIGlossLevel::CommitAdjustment(wxCommandEvent& event) {
  // The adjustment is a sub-control, which the container does not commit:
  // its changes go in here.
  QVUIBase* adjustment = GetAdjustment();
  auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  // Events of the level spin pass through the same handlers; the owner test lets through those
  // that come from the adjustment.
  if (!adjustment || IsUpdating() || adjustment->IsUpdating() || !source || FindOwningControl(source) != adjustment)
    return;
  // A negative result is a failure, and the change is then not announced.
  if (adjustment->CommitValue() >= 0) adjustment->OnValueChanged();
}

bool QVUIGlossLevel::LoadValue() {
  const bool result = QVUISpinCtrl::LoadValue();
  // The sub-controls load before EnableItems runs, because it reads the adjustment's index and
  // could otherwise reset the level by an old state.
  for (auto& entry : m_subControls) entry.second->LoadValue();
  bool enabled = true;
  if (ZQControlInfo* model = GetModel()) model->IsEnabled(m_adjustmentKey, enabled);
  EnableItems(enabled);
  return result;
}

QVUIGlossLevelCheckBox::QVUIGlossLevelCheckBox(int instance, wxWindow* parent)
    : QVUIGlossLevel(instance, parent, L"*ZQGlossAdjustment") {}

QVUIBase* QVUIGlossLevelCheckBox::MakeAdjustment(CNSpinCtrl* spin) {
  return new QVUICheckBoxGlossLevelAdj(GetInstance(), this, GetAdjustmentKey(), spin, 0x303);
}

void QVUIGlossLevelCheckBox::OnCheckBox(wxCommandEvent& event) {
  // The adjustment is written first; EnableItems below then sets the level and the spin by the new
  // state, under the updating mark so that the spin's change is not committed as an edit.
  CommitAdjustment(event);
  QVSessionFrame* frame = GetFrame();
  if (frame && frame->FindControlForKey(L"*ZQGlossAdjustment") && !IsUpdating()) {
    SetUpdating(true);
    EnableItems(true);
    SetUpdating(false);
  }
  event.Skip();
}

QVUIGlossLevelComboBox::QVUIGlossLevelComboBox(int instance, wxWindow* parent)
    : QVUIGlossLevel(instance, parent, L"*ZQGlossAdjustmentD") {
  // The choice reports a pick as a choice or a text event.
  auto commit = [this](wxCommandEvent& e) {
    // The commit ignores events from other windows, and the Skip lets them reach their usual
    // handlers.
    CommitAdjustment(e);
    e.Skip();
  };
  Bind(wxEVT_CHOICE, commit);
  Bind(wxEVT_TEXT, commit);
}

QVUIBase* QVUIGlossLevelComboBox::MakeAdjustment(CNSpinCtrl* spin) {
  return new QVUIComboBoxGlossLevelAdj(GetInstance(), this, GetAdjustmentKey(), spin, 0x181);
}

namespace {

// The value of the control the main window holds for a key; empty without.
String FrameValueOf(QVUIBase& from, const String& key) {
  // Reads through the control the window has registered for the key. Without a frame or such a
  // control the result is empty, and the callers' comparisons with "True" or "False" then fail.
  QVSessionFrame* frame = from.GetFrame();
  auto* control = frame ? dynamic_cast<QVUIBase*>(frame->FindControlForKey(key)) : nullptr;
  String value;
  if (control) control->GetStoredValue(value);
  return value;
}

bool FrameHasLevel(QVUIBase& from) {
  QVSessionFrame* frame = from.GetFrame();
  return frame && frame->FindControlForKey(L"*ZQGlossLevel");
}

// The level shown and written; the spin enabled as asked.
void SetLevel(ZQControlInfo& model, CNSpinCtrl& spin, const String& level, bool enable) {
  // The spin gets the leading number while the model gets the whole text: "5.5" shows as 5 and is
  // written as "5.5".
  spin.SetValueText(wxString::Format("%ld", RangeLeadingNumber(level)));
  model.SetCurrentValue(L"*ZQGlossLevel", level);
  spin.Enable(enable);
}

}  // namespace

// The owner is also the window parent, so it destroys this control. The spin is lent by the owner,
// and neither pointer is deleted here.
QVUICheckBoxGlossLevelAdj::QVUICheckBoxGlossLevelAdj(int instance, QVUIGlossLevel* owner, const String& key,
                                                     CNSpinCtrl* spin, long style)
    : QVUICheckBox(instance, owner, key, style), m_spin(spin), m_owner(owner) {}

// A *ZQPCMID of "-1" leaves the adjustment open to the user. With another value the box goes back
// to its PPD default and is disabled.
bool QVUICheckBoxGlossLevelAdj::LoadValue() {
  ZQControlInfo* model = GetModel();
  if (!model) return QVUICheckBox::LoadValue();
  const bool noEntry = RangeCurrentOf(model, L"*ZQPCMID") == L"-1";
  // The default has to be in the model before the base class loads, or the box would show the
  // previous value.
  if (!noEntry) {
    String def;
    model->GetPPDDefault(GetKey(), def);
    model->SetCurrentValueOnly(GetKey(), def);
  }
  model->SetEnabled(GetKey(), noEntry);
  const bool result = QVUICheckBox::LoadValue();
  QVUIBase::EnableItems(noEntry);
  // With the adjustment at "False" the level returns to its default as well, and the spin is
  // turned off.
  if (FrameValueOf(*this, GetKey()) == L"False" && FrameHasLevel(*this) && m_spin) {
    String def;
    model->GetPPDDefault(L"*ZQGlossLevel", def);
    SetLevel(*model, *m_spin, def, false);
  }
  return result;
}

// The state is handed on to the owner, so that both show as one setting; the owner's result is the
// one returned.
bool QVUICheckBoxGlossLevelAdj::SetValueSet(bool set) {
  const bool result = QVUICheckBox::SetValueSet(set);
  return m_owner ? m_owner->SetValueSet(set) : result;
}

QVUIComboBoxGlossLevelAdj::QVUIComboBoxGlossLevelAdj(int instance, QVUIGlossLevel* owner, const String& key,
                                                     CNSpinCtrl* spin, long style)
    : QVUIComboBox(instance, owner, key, style), m_spin(spin), m_owner(owner) {}

// "True" keeps the current level and enables the spin. "False" and "EngineSetting" write the
// default level and disable it. A different value changes nothing.
void QVUIComboBoxGlossLevelAdj::ApplyLevelRule() {
  ZQControlInfo* model = GetModel();
  if (!model || !m_spin || !FrameHasLevel(*this)) return;
  const String v = FrameValueOf(*this, GetKey());
  if (v == L"True") {
    SetLevel(*model, *m_spin, RangeCurrentOf(model, L"*ZQGlossLevel"), true);
  } else if (v == L"False" || v == L"EngineSetting") {
    String def;
    model->GetPPDDefault(L"*ZQGlossLevel", def);
    SetLevel(*model, *m_spin, def, false);
  }
}

bool QVUIComboBoxGlossLevelAdj::LoadValue() {
  if (ZQControlInfo* model = GetModel()) model->SetEnabled(GetKey(), true);
  const bool result = QVUIComboBox::LoadValue();
  QVUIBase::EnableItems(true);
  // Comes after the load, since the rule reads the stored value through the window's control.
  ApplyLevelRule();
  return result;
}

ZQResult QVUIComboBoxGlossLevelAdj::CommitValue() {
  const ZQResult result = QVUIComboBox::CommitValue();
  QVSessionFrame* frame = GetFrame();
  // Until the window knows a control for this key the rule has no value to read, so the commit
  // then ends with the base class's work.
  if (frame && frame->FindControlForKey(GetKey())) {
    if (!IsUpdating()) {
      SetUpdating(true);
      EnableItems(true);
      SetUpdating(false);
    }
    ApplyLevelRule();
  }
  return result;
}

// Passes the state to the owner, as the check box variant does.
bool QVUIComboBoxGlossLevelAdj::SetValueSet(bool set) {
  const bool result = QVUIComboBox::SetValueSet(set);
  return m_owner ? m_owner->SetValueSet(set) : result;
}

// ---- image-enhancement page range ----------------------------------------------------------

namespace {
// Three keys make up one setting: the switch, the kind of range ("AllPages", "Pages" or "Sheets")
// and its text, such as "1, 4, 5-20".
const wchar_t* const kSwitchKey = L"*ZQTonegradeRange";
const wchar_t* const kTypeKey = L"*ZQTonegrade_RangeType";
const wchar_t* const kValueKey = L"*ZQTonegrade_RangeValue";
}  // namespace

EnhanceImagePageRangeControl::EnhanceImagePageRangeControl(int instance, wxWindow* parent, const String& key,
                                                           long style) {
  // The lowest bit as given, every higher bit set.
  Create(instance, parent, key, (style & 1) | ~1L);
  BuildLayout();
}

void EnhanceImagePageRangeControl::BuildLayout() {
  if (GetLockIcon()) GetLockIcon()->Hide();
  if (GetShowHideIcon()) GetShowHideIcon()->Hide();
  auto* column = new wxBoxSizer(wxVERTICAL);
  ZQControlInfo* model = GetModel();
  // Without this key m_check stays null for good. The range then counts as switched off, and the
  // other methods test the pointer.
  if (model && model->FindControl(kSwitchKey)) {
    m_check = new QVUICheckBox(GetInstance(), this, kSwitchKey, 3);
    column->Add(m_check, 0, 0, 0);
  }
  auto* box = new wxStaticBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "groupBox");
  auto* inBox = new wxStaticBoxSizer(box, wxVERTICAL);
  inBox->AddSpacer(FromDIP(6));
  // Each row pairs a radio button with its field. "AllPages" has no field and gets a spacer,
  // without which the following buttons would slip into the wrong column.
  auto* grid = new wxFlexGridSizer(3, 2, FromDIP(10), 0);
  std::vector<String> texts;
  if (model) model->GetOptionDisplayTexts(kTypeKey, texts);
  // The radio buttons share one id, so a single entry in m_ids covers them when OnKillFocus tests
  // where the focus went.
  const int radioId = wxWindow::NewControlId();
  m_ids.push_back(m_check ? m_check->GetId() : wxID_ANY);
  m_ids.push_back(radioId);
  wxArrayString allowed;
  allowed.Add(",");
  allowed.Add("-");
  for (const String& text : texts) {
    String value;
    // Options the model cannot translate back, and kinds other than the three known ones, get no
    // row. Each of the radio and field pointers can therefore stay null.
    if (!model || model->DisplayToValue(kTypeKey, text, value, false, 0) < 0) continue;
    const bool all = value == L"AllPages";
    if (!all && value != L"Pages" && value != L"Sheets") continue;
    // The style flag starts a new radio group at "AllPages"; the other buttons join it when they
    // are created after it.
    auto* radio = MakeKept<wxRadioButton>(box, radioId, RangeEscaped(text), wxDefaultPosition, wxDefaultSize,
                                    all ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
    grid->Add(radio, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 0);
    if (all) {
      m_all = radio;
      grid->Add(FromDIP(6), FromDIP(10));
      continue;
    }
    const int fieldId = wxWindow::NewControlId();
    auto* field = new CNTextCtrl(box, fieldId, wxDefaultPosition, wxSize(FromDIP(150), -1), 0);
    field->SetCharFilter(allowed);
    // The Skip lets the text field do its own work on losing the focus, which wxWidgets asks for
    // with focus events.
    field->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      OnKillFocus(e);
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
  const String v = RangeCurrentOf(GetModel(), key);
  return IsEmptyString(v) ? String() : v;
}

// The value all selected jobs share. With "1-3", "1-3" and "2" the third job ends the loop and the
// result is empty, as it is when no job is selected.
String EnhanceImagePageRangeControl::GetCommonJobValue(const wchar_t* key) const {
  ZQControlInfo* model = GetModel();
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
  ZQControlInfo* model = GetModel();
  return model && model->IsBookletOn(-1);
}

bool EnhanceImagePageRangeControl::IsNUpOn() const {
  // A one-page count ("1UP", or "1" in descriptions that name the count
  // alone) puts nothing on a sheet but the page.
  const String v = Current(L"*ZQNUpOption");
  return !v.empty() && v != L"1UP" && qvui::NUpCountIndex(v) != 0;
}

// Decides the unit of the range. Sheets apply when the session supports such ranges and the jobs
// are imposed, printed as a booklet or placed several pages to a sheet; in other cases the range
// counts pages.
bool EnhanceImagePageRangeControl::UsesSheets() const {
  QVUISession* s = GetSession();
  if (!s || !s->IsNUpRangeSupported()) return false;
  return s->AreSelectedJobsImposed() || IsBookletOn() || IsNUpOn();
}

// While locked, ApplyRange falls back to all pages and EnableItems turns both range fields off.
bool EnhanceImagePageRangeControl::IsRangeLocked() const {
  QVUISession* s = GetSession();
  return s && s->IsVDPImposeJobSelection();
}

bool EnhanceImagePageRangeControl::IsSwitchShown() const {
  if (GetHostKind() != kHostVKR) return true;
  bool shown = true;
  if (ZQControlInfo* model = GetModel()) model->IsShown(kSwitchKey, shown);
  return shown;
}

// Null when all pages are chosen, which Validate takes as nothing to check.
CNTextCtrl* EnhanceImagePageRangeControl::GetActiveRangeField() const {
  if (m_pages && m_pages->GetValue()) return m_pagesField;
  if (m_sheets && m_sheets->GetValue()) return m_sheetsField;
  return nullptr;
}

void EnhanceImagePageRangeControl::SetFieldText(CNTextCtrl* field, const String& text) {
  // ChangeValue sends no text event, unlike SetValue. Skipping equal text also leaves the caret
  // where the user has it.
  if (field && field->GetValue() != text) field->ChangeValue(text);
}

void EnhanceImagePageRangeControl::UncheckAll() {
  for (wxRadioButton* r : {m_all, m_pages, m_sheets})
    if (r) r->SetValue(false);
}

// Empties the other unit's field first, so that no more than one field holds a range.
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

// The two calls serve to empty both fields; the button they leave checked is cleared again before
// "AllPages" is set.
void EnhanceImagePageRangeControl::SelectAllPages() {
  SelectSheets(String());
  SelectPages(String());
  UncheckAll();
  if (m_all) m_all->SetValue(true);
}

// The stored type tells only that there is a range; its unit follows the current job settings.
// With "Pages" and "2-4" stored and a booklet on, where sheet ranges are supported, the sheets
// field shows "2-4".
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
  // A field turned off loses its text, except while the switch itself is hidden: the range then
  // stays in the field.
  if (!on && IsSwitchShown()) {
    const bool updating = IsUpdating();
    SetUpdating(true);
    SetFieldText(field, String());
    SetUpdating(updating);
  }
}

void EnhanceImagePageRangeControl::ResetRange() {
  if (ZQControlInfo* model = GetModel()) qvui::ResetTonegradeRange(*model);
}

// Seen from outside, the control's value is that of the switch, so conversions go to the check box
// when there is one.
bool EnhanceImagePageRangeControl::DisplayToValue(const String& text, String& value) {
  return m_check ? m_check->DisplayToValue(text, value) : QVUIBaseControl::DisplayToValue(text, value);
}

bool EnhanceImagePageRangeControl::ValueToDisplay(const String& value, String& text) {
  return m_check ? m_check->ValueToDisplay(value, text) : QVUIBaseControl::ValueToDisplay(value, text);
}

void EnhanceImagePageRangeControl::SetValueText(const wxString& text) {
  String value;
  DisplayToValue(text, value);
  const bool updating = IsUpdating();
  SetUpdating(true);
  // The switch is set first, because its new state decides below whether a range is read or reset.
  if (!value.empty() && m_check) m_check->ApplyValueText(value);
  String type, range;
  ZQControlInfo* model = GetModel();
  if (m_check && m_check->GetSelectedIndex() && model) {
    // The jobs' common values become the current ones before they are shown. Jobs that differ in
    // type give an empty type, and the control then shows all pages.
    range = GetCommonJobValue(kValueKey);
    model->SetCurrentValueOnly(kValueKey, range);
    type = GetCommonJobValue(kTypeKey);
    model->SetCurrentValueOnly(kTypeKey, type);
  } else {
    ResetRange();
  }
  if (type.empty())
    SelectAllPages();
  else
    ApplyRange(type, range);
  SetUpdating(updating);
}

// Returns the range text, not the switch's value; with all pages chosen it is empty.
void EnhanceImagePageRangeControl::GetValueText(wxString& out) {
  if (m_pages && m_pages->GetValue() && m_pagesField)
    out = m_pagesField->GetValue();
  else if (m_sheets && m_sheets->GetValue() && m_sheetsField)
    out = m_sheetsField->GetValue();
  else
    out.clear();
}

void EnhanceImagePageRangeControl::EnableItems(bool enable) {
  UIBase_X::EnableItems(enable);
  const bool shown = IsSwitchShown();
  if (GetHostKind() == kHostVKR && m_check) m_check->EnableItems(shown);
  // Disabling ends here. The finer rules below apply when the control is enabled.
  if (!enable) return;
  const bool on = m_check && m_check->GetSelectedIndex() && shown;
  if (m_check) m_check->EnableItems(shown);
  const String type = Current(kTypeKey);
  const bool sheets = UsesSheets(), locked = IsRangeLocked();
  // At most one unit can be on. With the switch on and no lock, a booklet job that uses sheets
  // gives sheetsOn alone; a lock turns both off.
  const bool pagesOn = !sheets && on && !locked, sheetsOn = sheets && on && !locked;
  // An empty type, as with jobs that differ, leaves the radio buttons and fields in their present
  // state.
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
    // With all pages chosen the fields are just disabled; EnableUnit, which may also empty them,
    // is not needed.
    if (m_pagesField) m_pagesField->Enable(false);
    if (m_sheetsField) m_sheetsField->Enable(false);
  }
}

bool EnhanceImagePageRangeControl::LoadValue() {
  const bool result = QVUIBaseControl::LoadValue();
  bool enabled = true;
  if (ZQControlInfo* model = GetModel()) model->IsEnabled(kSwitchKey, enabled);
  // Runs after the base class has loaded, since it goes by the switch's state and the current
  // type.
  EnableItems(enabled);
  return result;
}

void EnhanceImagePageRangeControl::OnCheckBox(wxCommandEvent& event) {
  event.Skip();
  if (!m_check || IsUpdating()) return;
  SetUpdating(true);
  // Each click on the switch, on or off, starts again from all pages.
  ResetRange();
  SelectAllPages();
  EnableItems(true);
  // The mark must be off before the commit, which would otherwise return without writing.
  SetUpdating(false);
  // The switch box itself belongs to no container: the switch goes in here.
  CommitValue();
}

ZQResult EnhanceImagePageRangeControl::WriteRange() {
  wxString shown;
  GetValueText(shown);
  const String text(shown);
  // Read before the writes, so that the comparison below can tell a real change; without one the
  // presets are not refreshed.
  const String oldType = Current(kTypeKey), oldText = Current(kValueKey);
  String type;
  if (m_pages && m_pages->GetValue())
    type = L"Pages";
  else if (m_sheets && m_sheets->GetValue())
    type = L"Sheets";
  else if (m_all && m_all->GetValue())
    type = L"AllPages";
  ZQControlInfo* model = GetModel();
  if (!model) return 0;
  // The status returned is that of the type; the result of writing the text is not part of it.
  const ZQResult status = model->SetCurrentValue(kTypeKey, type);
  model->SetCurrentValue(kValueKey, text);
  if (text != oldText || type != oldType)
    if (QVSessionFrame* frame = GetFrame()) frame->RefreshPresets({});
  return status;
}

void EnhanceImagePageRangeControl::NotifyChange(const wchar_t* key, const String& before, const String& after) {
  // A first value is not reported: going from empty to "Pages" sends nothing, while "AllPages" to
  // "Pages" tells the host.
  if (before.empty() || before == after) return;
  if (QVUISession* s = GetSession()) s->NotifyHost(1, KeyValuePairList{StringPair(key, after)});
}

void EnhanceImagePageRangeControl::OnRadioButton(wxCommandEvent& event) {
  if (IsUpdating()) return;
  SetUpdating(true);
  const String oldType = Current(kTypeKey);
  const ZQResult status = WriteRange();
  if (status >= 0) NotifyChange(kTypeKey, oldType, Current(kTypeKey));
  // The mark is lifted while the event goes to the parent, whose handlers may call methods that
  // refuse to work under it, and is set again for the refresh.
  SetUpdating(false);
  if ((status == ZQResult(0x80000100) || status == ZQResult(0x80000010)) && !IsSummaryMode() && GetParent())
    GetParent()->GetEventHandler()->ProcessEvent(event);
  SetUpdating(true);
  // Shows the type the model now holds, which may differ from the button clicked. The empty text
  // makes the newly chosen field start blank.
  ApplyRange(Current(kTypeKey), String());
  EnableItems(true);
  if (QVSessionFrame* frame = GetFrame()) frame->OnKeyChanged(kSwitchKey, nullptr, -1);
  // Puts the caret where the range is to be typed; with all pages chosen there is no field and the
  // focus stays.
  if (CNTextCtrl* field = GetActiveRangeField()) field->SetFocus();
  SetUpdating(false);
  if (IsSummaryMode()) event.Skip();
}

// Writes the range first, then the switch. With the switch off the range is reset, so no old range
// is left behind it.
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
  // Stays 1, which counts as success, when the switch is not written.
  ZQResult written = 1;
  if (m_check) {
    wxString shown;
    m_check->GetValueText(shown);
    // A job without a stored switch and a box at "No" already agree, so the key is not written
    // just by passing through here.
    if (!(Current(kSwitchKey).empty() && shown == "No")) {
      String value;
      m_check->DisplayToValue(shown, value);
      written = SetKeyValue(value);
      if (QVSessionFrame* frame = GetFrame()) frame->OnKeyChanged(kSwitchKey, nullptr, -1);
    }
  }
  SetUpdating(false);
  if (range >= 0 && written >= 0) return 0;
  if (range == ZQResult(0x80000100) || range == ZQResult(0x80000010)) return range;
  return written;
}

// Summary mode checks the text in the field, where an empty one is not valid. Otherwise the stored
// ranges of the jobs are checked, so what was typed has to be committed before.
bool EnhanceImagePageRangeControl::IsRangeTextValid() {
  if (IsSummaryMode()) {
    wxString shown;
    GetValueText(shown);
    return !shown.empty() && qvui::IsValidPrintRange(shown);
  }
  ZQControlInfo* model = GetModel();
  return !model || qvui::FindInvalidRangeJob(*model, kValueKey) < 0;
}

bool EnhanceImagePageRangeControl::Validate(wxWindow** focusOnFailure) {
  // The prompt below moves the focus, which can lead back here; the mark stops a second prompt.
  if (IsPending()) return false;
  CNTextCtrl* field = GetActiveRangeField();
  if (focusOnFailure) *focusOnFailure = field;
  if (!field || IsRangeTextValid()) return true;
  SetPending(true);
  qvos::ShowPrompt(Translate("The print range is not valid.") + " " +
                       Translate("Enter print range separated by commas and in ascending order (e.g. 1, 4, 5-20)."),
                   Translate("Error"), wxOK | wxICON_ERROR, this);
  SetPending(false);
  // The field may be on another tab or scrolled out of view, so it is brought up before it takes
  // the focus.
  if (QVSessionFrame* frame = GetFrame()) frame->SelectGroupTab(this);
  if (GetParent()) ScrollChildIntoView(GetParent(), this);
  field->SetFocus();
  // In wxWidgets the pair -1, -1 selects the whole text, so typing replaces the wrong range.
  field->SetSelection(-1, -1);
  return false;
}

void EnhanceImagePageRangeControl::OnKillFocus(wxFocusEvent& event) {
  // A parent that is gone or hidden means the page is no longer in use, and the range is not
  // checked then.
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
    // No check when the focus left the program or went to the Cancel button, so that the user can
    // get out with an unfinished range.
    if (!next || next->GetId() == 5101 || next->GetId() == wxID_CANCEL || IsPending()) return;
    // Moving between the switch, the radio buttons and the fields is still editing. The wxID_ANY
    // entry stands for a missing switch and must not be compared.
    for (int id : m_ids)
      if (id != wxID_ANY && next->GetId() == id) return;
    if (next == m_pagesField || next == m_sheetsField) return;
    // The typed range goes in before the stored ranges are checked.
    CommitValue();
    Validate(nullptr);
  });
}

// ---- margin -----------------------------------------------------------------------------------

QVUIMargin::QVUIMargin(int instance, wxWindow* parent, const String& key, long style, bool showRange)
    : QVUIUnitSize(instance, parent, key, style & ~(kStyleNoUnitRadios | kStyleRadiosBelow), L"Point", L"Inch") {
  ZQControlInfo* model = GetModel();
  // Gets the style as given, while the base class got it without the two radio bits handled here.
  // Without a model the unit is "MM".
  CreateUnitChoice(showRange, style, model ? model->GetDisplayUnits() : String(L"MM"));
}

void QVUIMargin::CreateUnitChoice(bool showRange, long style, const String& unit) {
  if (!(style & kStyleNoUnitRadios)) {
    wxArrayString labels;
    labels.Add(Translate("Millimeters"));
    labels.Add(Translate("Inches"));
    std::vector<wxRadioButton*> made;
    wxBoxSizer* radios = CreateRadioSizer(wxWindow::NewControlId(), labels, 0, FromDIP(10), true, &made);
    // Both pointers are set together or stay null together. Their order is that of the labels
    // above, millimetres first.
    if (made.size() == 2) {
      m_mm = made[0];
      m_inches = made[1];
    }
    wxSizer* row = m_labelSizer ? static_cast<wxSizer*>(m_labelSizer) : GetSizer();
    auto* box = dynamic_cast<wxBoxSizer*>(row);
    const bool across = box && box->GetOrientation() == wxHORIZONTAL;
    if (style & kStyleRadiosBelow) {
      auto* column = new wxBoxSizer(wxVERTICAL);
      // The false keeps the old sizer from being deleted, since row goes into the new column.
      SetSizer(column, false);
      column->Add(row, 0, wxBOTTOM, 4);
      // Lines the radio buttons up with the field and not with the label: a label 80 wide gives an
      // indent of 86.
      const int labelWidth = GetLabelWindow() ? GetTextExtent(GetLabelWindow()->GetLabel()).x : 0;
      column->Add(radios, 0, wxLEFT, labelWidth + 6);
    } else if ((style & kStyleRadiosInRow) && across) {
      // Moves the buttons down by what the spin is taller than an icon plus 2: 28 and 16 give 10.
      // A lower spin would give a negative border, which the max turns into 0.
      const int top = GetSpin()->GetSize().y - (QVBuiltinImages::GetIconSize().y + 2);
      row->Add(radios, 0, wxALIGN_CENTER_VERTICAL | wxTOP, std::max(0, top));
    } else if (row) {
      row->Add(radios, 0, (across ? wxALIGN_CENTER_VERTICAL : 0) | wxBOTTOM, 2);
    }
  }
  if (showRange) GetSpin()->SetLabelFormat("(%s-%s)");
  SetDisplayUnit(unit);
  SelectUnit(GetDisplayUnit());
}

void QVUIMargin::ShowUnit(const String& unit) {
  if (!m_mm || !m_inches) return;
  // Every unit other than "Inch" shows as millimetres.
  m_mm->SetValue(unit != L"Inch");
  m_inches->SetValue(unit == L"Inch");
}

void QVUIMargin::UseMillimetres() {
  SetShownScale(1);
  SelectUnit(L"MM");
}

void QVUIMargin::UseInches() {
  SetShownScale(3);
  SelectUnit(L"Inch");
}

// Also false when the control was made without radio buttons.
bool QVUIMargin::IsMillimetresChosen() const { return m_mm && m_mm->GetValue(); }

// Keeps the buttons and the spin on the same unit. Setting a radio button from code sends no
// event, so this does not run OnRadioButton.
void QVUIMargin::SetDisplayUnit(const String& unit) {
  ShowUnit(unit);
  if (unit == L"Inch")
    UseInches();
  else
    UseMillimetres();
}

void QVUIMargin::NotifyJobOverview() {
  QVSessionFrame* frame = GetFrame();
  if (!frame || GetKey().empty()) return;
  frame->UpdateJobOverview(GetKey(), RangeCurrentOf(GetModel(), GetKey()));
}

void QVUIMargin::OnRadioButton(wxCommandEvent& event) {
  if (IsPending()) return;
  const bool mm = IsMillimetresChosen();
  if (mm)
    UseMillimetres();
  else
    UseInches();
  // The stored value is unchanged by the switch of unit; loading it again shows it in the new one.
  LoadValue();
  NotifyJobOverview();
  for (const UIAttribute& attribute : GetAttributes()) {
    if (attribute.type != kPartnerAttribute) break;
    for (int id : attribute.values) {
      wxWindow* found = GetParent() ? GetParent()->FindWindow(id) : nullptr;
      // The id may belong to a window inside a control, so the owning control is looked up.
      // Controls that are no margin, and this one itself, are passed over.
      auto* partner = found ? dynamic_cast<QVUIMargin*>(FindOwningControl(found)) : nullptr;
      if (!partner || partner == this) continue;
      // Partners take over the unit directly and not by an event, so two margins that name each
      // other do not call back and forth.
      partner->SetDisplayUnit(mm ? L"MM" : L"Inch");
      partner->LoadValue();
      partner->NotifyJobOverview();
    }
    break;
  }
  // The event ends here: choosing a unit changes the display and not the key's value.
  event.Skip(false);
}
