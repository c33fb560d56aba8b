#include "quillset/ui/controls/QVUIFloatSpin.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/NumberText.h"
#include "quillset/uitext/Translate.h"

QVUIFloatSpin::QVUIFloatSpin(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
  qvui::SpinRange range;
  if (const ZQControlInfo* model = GetModel()) range = qvui::KeySpinRange(*model, key);
  m_binder.SetStoredUnit(L"Point");
  m_binder.SetShownUnit(L"Point");
  m_binder.SetStoredRange(range.minimum, range.maximum);
  m_binder.SetStoredDecimals(range.decimals);
  m_binder.SetShownDecimals(range.decimals);
  m_spin = new CNFloatSpinCtrl(this, wxID_ANY, int(range.minimum), int(range.maximum), FormatOfScale(range.decimals));
  // The key's decimals: shown digits and the arrows' step (0.01 with two).
  if (range.decimals != 2) m_spin->SetFormat(FormatOfScale(range.decimals));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_spin, 0, wxRIGHT, FromDIP(2));
  sizer->Add(m_spin->GetRangeLabel(), 0, wxALIGN_CENTER_VERTICAL);
  SetInner(m_spin);
  // What the job holds as the person enters the field: a text refused when
  // it is left gives it back.
  m_spin->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    RememberEnteredValue();
    event.Skip();
  });
  AddSizer(sizer, wxBOTTOM, FromDIP(2));
  // The spin's own bounds and range label follow the key's range.
  UpdateRange();
  AdoptKeyUnit();
  RefreshState();
}

void QVUIFloatSpin::AdoptKeyUnit() {
  const ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s || s->GetControlKind(GetKey()) != qvui::kKindFloatSpin) return;
  const auto* value = dynamic_cast<const ZQValueControl*>(model->FindSettingControl(String(GetKey())));
  if (!value || (value->GetUnit() != L"MM" && value->GetUnit() != L"Inch")) return;
  m_binder.SetShownUnit(value->GetUnit());
  m_binder.SetUnitWordShown(true);
  // The description's own decimals, else as lengths show elsewhere:
  // millimetres with one, inches with three.
  const int shown = value->m_iShownDecimalPlaces;
  SetShownScale(shown >= 0 ? unsigned(shown) : value->GetUnit() == L"MM" ? 1u : 3u);
  UpdateRange();
  m_spin->SetLabelFormat(m_binder.UnitWord());
}

const qvui::NumberBinder& QVUIFloatSpin::NumberBinding() const {
  m_binder.SetDecimalPoint(DecimalPoint());
  return m_binder;
}

bool QVUIFloatSpin::FocusStaysInField(wxWindow* next) {
  // The check covers the number: the unit radios beside it are elsewhere.
  for (wxWindow* w = next; w; w = w->GetParent())
    if (w == m_spin) return true;
  return false;
}

void QVUIFloatSpin::DropRefusedText() {
  if (!NumberBinding().Read(m_spin->GetTextValue(), EmptyAllowed()).accepted) LoadValue();
}

wxString QVUIFloatSpin::FormatOfScale(unsigned scale) {
  return scale == 2 ? wxString("%0.2f") : wxString::Format("%%.%uf", scale);
}

void QVUIFloatSpin::SetShownScale(unsigned scale) {
  if (scale == m_binder.ShownDecimals()) return;
  m_binder.SetShownDecimals(scale);
  m_spin->SetFormat(FormatOfScale(scale));
  UpdateRange();
}

wxUniChar QVUIFloatSpin::DecimalPoint() const { return qvnum::LocaleDecimalPoint(); }

bool QVUIFloatSpin::EmptyAllowed() const { return IsMultiJobSelection() || NeedsExtraOption(); }

void QVUIFloatSpin::UpdateRange() {
  // The spin's own bounds are scaled by its power of ten.
  const unsigned shown = m_binder.ShownDecimals(), power = unsigned(m_spin->GetPower());
  m_spin->SetRange(int(qvui::RescaleDecimals(m_binder.ShownMin(), shown, power)),
                   int(qvui::RescaleDecimals(m_binder.ShownMax(), shown, power)));
}

void QVUIFloatSpin::SetStoredRange(int64_t minimum, int64_t maximum) {
  m_binder.SetStoredRange(minimum, maximum);
  UpdateRange();
}

void QVUIFloatSpin::SetValueText(const wxString& text) {
  const qvui::NumberBinder& binder = NumberBinding();
  SetUpdating(true);
  const qvui::NumberBinder::Reading reading = binder.Read(text, false);
  m_spin->ChangeTextSilently(!text.empty() && reading.accepted ? wxString(binder.Format(reading.shown)) : wxString());
  SetUpdating(false);
}

void QVUIFloatSpin::GetValueText(wxString& out) { out = m_spin->GetTextValue(); }

void QVUIFloatSpin::SetNumberFormat(const wxString& format) {
  if (!m_spin) return;
  m_spin->SetFormat(format);
  const int digits = m_spin->GetDigitsOfFormat();
  if (digits < 0 || unsigned(digits) == m_binder.ShownDecimals()) return;
  // The field shows as many decimals as the format gives; values are
  // rounded to them on the way in and converted back on the way out.
  m_binder.SetShownDecimals(unsigned(digits));
  UpdateRange();
  m_spin->SetFormat(format);
}

bool QVUIFloatSpin::DisplayToValue(const String& text, String& value) {
  if (NumberBinding().DisplayToValue(text, value)) return true;
  // Another text is no value but the extra option's, or none: the model's
  // own reading of a number text is in its own display unit, never the
  // field's.
  if (text.empty() || text == GetExtraOptionText())
    return QVUIBaseControl::DisplayToValue(text, value);
  return false;
}

bool QVUIFloatSpin::ValueToDisplay(const String& value, String& text) {
  if (value.empty() || IsEmptyString(value)) return QVUIBaseControl::ValueToDisplay(value, text);
  return NumberBinding().ValueToDisplay(value, text);
}

String QVUIFloatSpin::FormatWithUnit(const String& value) {
  long long stored = 0;
  value.ToLongLong(&stored);
  const qvui::NumberBinder& binder = NumberBinding();
  return binder.Format(binder.ToShown(stored)) + L" " + Translate(GetDisplayUnit());
}

ZQResult QVUIFloatSpin::CommitValue() {
  if (IsUpdating()) return 0;
  const wxString text = m_spin->GetTextValue();
  if (!NumberBinding().Read(text, EmptyAllowed()).accepted) return 0;
  String stored;
  // "-0" where the range has no negative numbers is no value to write.
  if (!DisplayToValue(text, stored)) return 0;
  return SetKeyValue(stored);
}

bool QVUIFloatSpin::Validate(wxWindow** focusOnFailure) {
  if (!IsRangeCheckOn() || !GetParent() || !GetParent()->IsShown()) return true;
  const qvui::NumberBinder::Reading reading = NumberBinding().Read(m_spin->GetTextValue(), EmptyAllowed());
  if (reading.accepted) {
    // A number typed in another form (a comma, a sign, fewer decimals)
    // shows as the job holds it. A number the job does not hold yet (a
    // popup commits only once it closes) stays for that commit.
    String typed, held;
    if (reading.check == qvui::RangeCheck::InRange && DisplayToValue(m_spin->GetTextValue(), typed) &&
        ReadCurrentValue(held) && typed == held)
      ShowTheJobsValue();
    return true;
  }
  if (qvui::IsNoNumber(reading.check))
    RejectNotANumber(NumberBinding().RefusalMessage(reading.check), m_spin->GetTextCtrl());
  else
    RejectBeyondRange(reading.shown);
  if (focusOnFailure) *focusOnFailure = m_spin->GetTextCtrl();
  return false;
}

void QVUIFloatSpin::RejectBeyondRange(int64_t bound) {
  ShowRefusal(NumberBinding().RefusalMessage());
  m_spin->SetValue(NumberBinding().Format(bound));
  CommitValue();
  ShowHeldValue();
  m_spin->SetTextSelection(-1, -1);
  m_spin->GetTextCtrl()->SetFocus();
}

void QVUIFloatSpin::ShowTheJobsValue() {
  String held, shown;
  if (!ReadCurrentValue(held) || !ValueToDisplay(held, shown)) return;
  if (m_spin->GetTextValue() == wxString(shown)) return;
  SetUpdating(true);
  m_spin->ChangeTextSilently(shown);
  SetUpdating(false);
}

void QVUIFloatSpin::OnKillFocus(wxFocusEvent& event) {
  if (IsPending() || !GetParent() || !GetParent()->IsShown()) return;
  // Where the focus went is known once it has arrived there.
  ValidateWhenFocusSettles();
}
