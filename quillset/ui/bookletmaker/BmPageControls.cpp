/*
 * Holds the state of the booklet pages' own controls, in the widgets alone for pseudo keys and
 * through the settings for real ones. A load carries the stored value to the widget, and a commit
 * carries the shown value to SetKeyValue unless the control is updating. The margin adds a late
 * step: after it loses the focus, a text that differs from the job's value is replaced by that
 * value.
 */
#include "quillset/ui/bookletmaker/BmPageControls.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/controls/NumberBinder.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/KeptSize.h"

BmPseudoChoice::BmPseudoChoice(int instance, wxWindow* parent, const String& key, const String& label,
                               const std::vector<String>& items, long style)
    : QVUIComboBox(instance, parent, key, label, items, style) {
  // RefreshState does nothing in this class, so the enabled state set here is not recomputed from
  // the settings.
  Enable(true);
  EnableItems(true);
}

// Answers from the shown text, since no setting stands behind the key, and reports success even
// when that text is empty.
bool BmPseudoChoice::ReadCurrentValue(String& value) {
  wxString text;
  GetValueText(text);
  value = String(text);
  return true;
}

ZQResult BmTextChoice::CommitValue() {
  if (IsUpdating()) return 0;
  wxString text;
  GetValueText(text);
  String value;
  // An empty text, or one that stands for no option, leaves the setting as it was.
  if (text.empty() || !DisplayToValue(String(text), value)) return 0;
  return SetKeyValue(value);
}

BmPseudoRadios::BmPseudoRadios(int instance, wxWindow* parent, const String& key, const String& label,
                               const std::vector<String>& items, long style)
    : m_items(items) {
  CreateWithLabel(instance, parent, key, label, style);
  m_buttons = AddRadioGroup(items, 0, FromDIP(4));
  // One button is on from the start, so the index is -1 only when there are no items.
  if (!m_buttons.empty()) m_buttons.front()->SetValue(true);
}

void BmPseudoRadios::SetValueText(const wxString& text) {
  // A text that matches no item leaves the selection alone.
  for (std::size_t i = 0; i < m_items.size() && i < m_buttons.size(); ++i)
    if (wxString(m_items[i]) == text) m_buttons[i]->SetValue(true);
}

void BmPseudoRadios::GetValueText(wxString& out) {
  const int at = GetSelectedIndex();
  // With nothing selected, the caller's text stays as it was.
  if (at >= 0 && std::size_t(at) < m_items.size()) out = m_items[std::size_t(at)];
}

void BmPseudoRadios::SelectIndex(int index) {
  if (index >= 0 && std::size_t(index) < m_buttons.size()) m_buttons[std::size_t(index)]->SetValue(true);
}

int BmPseudoRadios::GetSelectedIndex() {
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i]->GetValue()) return int(i);
  return -1;
}

bool BmPseudoRadios::ReadCurrentValue(String& value) {
  wxString text;
  GetValueText(text);
  value = String(text);
  return true;
}

BmUnitsRadio::BmUnitsRadio(int instance, wxWindow* parent, const String& key, const String& label, long style)
    : BmPseudoRadios(instance, parent, key, label,
                     {String(Translate("Millimeters")), String(Translate("Inches"))}, style) {}

bool BmUnitsRadio::LoadValue() {
  String value;
  // Read from the base control: the radio group's own version would return the button's translated
  // label, not the stored "MM".
  if (!QVUIBaseControl::ReadCurrentValue(value)) return false;
  SelectIndex(value == L"MM" ? 0 : 1);
  return true;
}

ZQResult BmUnitsRadio::CommitValue() {
  if (IsUpdating()) return 0;
  // The unit codes are written, not the labels, which change with the language.
  return SetKeyValue(GetSelectedIndex() == 0 ? String(L"MM") : String(L"Inch"));
}

BmPseudoCheckBox::BmPseudoCheckBox(int instance, wxWindow* parent, const String& key, const String& label,
                                   long style) {
  // The check box carries the label itself, so the usual separate one is left out.
  CreateWithLabel(instance, parent, key, label, style | qvui::kStyleNoLabel);
  m_check = MakeKept<wxCheckBox>(this, wxID_ANY, label);
  SetInner(m_check);
  GetMainSizer()->Add(m_check, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM | wxRIGHT, FromDIP(2));
}

void BmPseudoCheckBox::SetValueText(const wxString& text) { m_check->SetValue(text == L"True"); }
void BmPseudoCheckBox::GetValueText(wxString& out) { out = m_check->GetValue() ? L"True" : L"False"; }
void BmPseudoCheckBox::SelectIndex(int index) { m_check->SetValue(index != 0); }
int BmPseudoCheckBox::GetSelectedIndex() { return m_check->GetValue() ? 1 : 0; }
void BmPseudoCheckBox::EnableItems(bool enable) { m_check->Enable(enable); }

bool BmPseudoCheckBox::ReadCurrentValue(String& value) {
  value = m_check->GetValue() ? L"True" : L"False";
  return true;
}

BmMargin::BmMargin(int instance, wxWindow* parent, const String& key, long style, bool showRange)
    : QVUIMargin(instance, parent, key, style, showRange) {
  // The value once more in the display unit and decimals the margin has
  // settled on (a 6 mm gutter shows 0.236 in, not the 0 of its first load).
  LoadValue();
  if (wxTextCtrl* text = GetSpin() ? GetSpin()->GetTextCtrl() : nullptr)
    text->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      // Skipped so that the text field's own focus handling still runs.
      event.Skip();
      // Put off until the focus has moved, because the check asks which window holds it now.
      CallAfter([this] { ShowTheJobsValueIfRefused(); });
    });
}

void BmMargin::SetStoredRange(int64_t minimum, int64_t maximum) {
  // A maximum below the minimum collapses to the minimum: 500 and 300 give the range 500 to 500.
  QVUIMargin::SetStoredRange(minimum, maximum < minimum ? minimum : maximum);
}

String BmMargin::ShownRangeText() const {
  const qvui::NumberBinder& binder = NumberBinding();
  return binder.Format(binder.ShownMin()) + L"-" + binder.Format(binder.ShownMax());
}

void BmMargin::ShowTheJobsValueIfRefused() {
  // A field with its range check on checks its text itself when left: a
  // refused number is said there, not replaced here unsaid.
  if (IsPending() || !GetSpin() || IsRangeCheckOn()) return;
  wxWindow* focus = wxWindow::FindFocus();
  // The focus is still in the field or its text part, so the user is still typing.
  if (focus && (focus == GetSpin() || focus->GetParent() == GetSpin())) return;
  String value, expected;
  if (const ZQControlInfo* model = GetModel()) model->GetCurrentValue(GetKey(), value);
  ValueToDisplay(value, expected);
  // Compared in display form, so a field that already shows the job's value is not loaded again.
  if (GetSpin()->GetTextValue() != expected) LoadValue();
}

void BmMargin::ShowNumber(double number) {
  if (CNFloatSpinCtrl* spin = GetSpin()) spin->SetValueScaled(spin->DoubleToScaled(number));
}

// Gives 0 when there is no control or no model to ask.
unsigned DecimalsOf(QVUIBase* control) {
  if (auto* margin = dynamic_cast<BmMargin*>(control)) return margin->GetDecimals();
  uint32_t decimals = 0;
  String minimum, maximum;
  if (control && control->GetModel())
    control->GetModel()->GetValueRange(String(control->GetKey()), minimum, maximum, nullptr, &decimals);
  return decimals;
}
