#include "quillset/ui/controls/QVUIFloatSpin.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uitext/Translate.h"

QVUIFloatSpin::QVUIFloatSpin(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
  qvui::SpinRange range;
  if (ZQControlInfo* model = GetModel()) range = qvui::KeySpinRange(*model, key);
  m_scale = range.decimals;
  m_shownScale = m_scale;
  m_min = range.minimum;
  m_max = range.maximum;
  m_shownMin = m_min;
  m_shownMax = m_max;
  m_spin = new CNFloatSpinCtrl(this, wxID_ANY, int(m_min), int(m_max), FormatOfScale(m_scale));
  // The key's decimals: shown digits and the arrows' step (0.01 with two).
  if (m_scale != 2) m_spin->SetFormat(FormatOfScale(m_scale));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_spin, 0, wxRIGHT, FromDIP(2));
  sizer->Add(m_spin->GetRangeLabel(), 0, wxALIGN_CENTER_VERTICAL);
  SetInner(m_spin);
  AddSizer(sizer, wxBOTTOM, FromDIP(2));
  // The spin's own bounds and range label follow the key's range.
  UpdateRange();
  AdoptKeyUnit();
  RefreshState();
}

void QVUIFloatSpin::AdoptKeyUnit() {
  ZQControlInfo* model = GetModel();
  QVUISession* s = GetSession();
  if (!model || !s || s->GetControlKind(GetKey()) != qvui::kKindFloatSpin) return;
  auto* value = dynamic_cast<ZQValueControl*>(model->FindSettingControl(String(GetKey())));
  if (!value || (value->GetUnit() != L"MM" && value->GetUnit() != L"Inch")) return;
  m_keyUnit = value->GetUnit();
  // The description's own decimals, else as lengths show elsewhere:
  // millimetres with one, inches with three.
  const int shown = value->m_iShownDecimalPlaces;
  SetShownScale(shown >= 0 ? unsigned(shown) : m_keyUnit == L"MM" ? 1u : 3u);
  UpdateRange();
  m_spin->SetLabelFormat(Translate(qvui::LengthUnitWord(m_keyUnit)));
}

String QVUIFloatSpin::ShownUnitWord() const {
  if (m_keyUnit.empty()) return String();
  return Translate(qvui::LengthUnitWord(m_keyUnit));
}

bool QVUIFloatSpin::FocusStaysInField(wxWindow* next) {
  // The check covers the number: the unit radios beside it are elsewhere.
  for (wxWindow* w = next; w; w = w->GetParent())
    if (w == m_spin) return true;
  return false;
}

void QVUIFloatSpin::DropRefusedText() {
  int64_t value = 0;
  if (qvui::ParseDecimalInRange(m_spin->GetTextValue(), m_shownScale, DecimalPoint(), m_shownMin, m_shownMax,
                                EmptyAllowed(), value))
    return;
  LoadValue();
}

wxString QVUIFloatSpin::FormatOfScale(unsigned scale) {
  return scale == 2 ? wxString("%0.2f") : wxString::Format("%%.%uf", scale);
}

namespace {

// A scaled value at another number of decimals (half away from zero).
int64_t Rescale(int64_t value, unsigned from, unsigned to) {
  for (; from < to; ++from) value *= 10;
  for (; from > to; --from) value = (value + (value < 0 ? -5 : 5)) / 10;
  return value;
}

}  // namespace

int64_t QVUIFloatSpin::ToShown(int64_t stored) const {
  const unsigned wide = std::max(m_scale, m_shownScale);
  const int64_t converted = qvui::ConvertScaledLength(Rescale(stored, m_scale, wide), m_storedUnit, GetDisplayUnit());
  return Rescale(converted, wide, m_shownScale);
}

int64_t QVUIFloatSpin::ToStored(int64_t shown) const {
  const unsigned wide = std::max(m_scale, m_shownScale);
  const int64_t converted =
      qvui::ConvertScaledLength(Rescale(shown, m_shownScale, wide), GetDisplayUnit(), m_storedUnit);
  return Rescale(converted, wide, m_scale);
}

void QVUIFloatSpin::SetShownScale(unsigned scale) {
  if (scale == m_shownScale) return;
  m_shownScale = scale;
  m_spin->SetFormat(FormatOfScale(scale));
  UpdateRange();
}

wxUniChar QVUIFloatSpin::DecimalPoint() const {
  const wxString point = wxLocale::GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER);
  return point.empty() ? wxUniChar('.') : point[0];
}

bool QVUIFloatSpin::EmptyAllowed() const { return IsMultiJobSelection() || NeedsExtraOption(); }

void QVUIFloatSpin::UpdateRange() {
  m_shownMin = ToShown(m_min);
  m_shownMax = ToShown(m_max);
  const unsigned power = unsigned(m_spin->GetPower());
  m_spin->SetRange(int(Rescale(m_shownMin, m_shownScale, power)), int(Rescale(m_shownMax, m_shownScale, power)));
}

void QVUIFloatSpin::SetValueText(const wxString& text) {
  int64_t value = 0;
  const wxUniChar point = DecimalPoint();
  SetUpdating(true);
  if (!text.empty() && qvui::ParseDecimalInRange(text, m_shownScale, point, m_shownMin, m_shownMax, false, value))
    m_spin->ChangeTextSilently(qvui::FormatScaled(value, m_shownScale, point));
  else
    m_spin->ChangeTextSilently(wxString());
  SetUpdating(false);
}

void QVUIFloatSpin::GetValueText(wxString& out) { out = m_spin->GetTextValue(); }

void QVUIFloatSpin::SetNumberFormat(const wxString& format) {
  if (!m_spin) return;
  m_spin->SetFormat(format);
  const int digits = m_spin->GetDigitsOfFormat();
  if (digits < 0 || unsigned(digits) == m_shownScale) return;
  // The field shows as many decimals as the format gives; values are
  // rounded to them on the way in and converted back on the way out.
  m_shownScale = unsigned(digits);
  UpdateRange();
  m_spin->SetFormat(format);
}

bool QVUIFloatSpin::DisplayToValue(const String& text, String& value) {
  const wxUniChar point = DecimalPoint();
  if (text.empty() || !qvui::IsValidDecimalText(text, m_shownScale, m_shownMin < 0, point))
    return QVUIBaseControl::DisplayToValue(text, value);
  int64_t scaled = 0;
  if (!qvui::ParseScaled(text, m_shownScale, point, scaled)) return QVUIBaseControl::DisplayToValue(text, value);
  const int64_t stored = qvui::Clamp(ToStored(scaled), m_min, m_max);
  value = String::Format(L"%lld", static_cast<long long>(stored));
  return true;
}

bool QVUIFloatSpin::ValueToDisplay(const String& value, String& text) {
  if (value.empty() || IsEmptyString(value)) return QVUIBaseControl::ValueToDisplay(value, text);
  long long stored = 0;
  if (!value.ToLongLong(&stored)) return false;
  text = qvui::FormatScaled(ToShown(qvui::Clamp(stored, m_min, m_max)), m_shownScale, DecimalPoint());
  return true;
}

String QVUIFloatSpin::FormatWithUnit(const String& value) {
  long long stored = 0;
  value.ToLongLong(&stored);
  return qvui::FormatScaled(ToShown(stored), m_shownScale, DecimalPoint()) + L" " + Translate(GetDisplayUnit());
}

ZQResult QVUIFloatSpin::CommitValue() {
  if (IsUpdating()) return 0;
  int64_t value = 0;
  const wxString text = m_spin->GetTextValue();
  if (!qvui::ParseDecimalInRange(text, m_shownScale, DecimalPoint(), m_shownMin, m_shownMax, EmptyAllowed(), value))
    return 0;
  String stored;
  DisplayToValue(text, stored);
  return SetKeyValue(stored);
}

String QVUIFloatSpin::ShownBound(int64_t shown) const {
  String text = qvui::FormatScaled(shown, m_shownScale, DecimalPoint());
  const String unit = ShownUnitWord();
  if (!unit.empty()) text += L" " + unit;
  return text;
}

bool QVUIFloatSpin::Validate(wxWindow** focusOnFailure) {
  if (!IsRangeCheckOn() || !GetParent() || !GetParent()->IsShown()) return true;
  int64_t value = 0;
  const wxUniChar point = DecimalPoint();
  qvui::RangeCheck check = qvui::RangeCheck::InRange;
  const wxString text = m_spin->GetTextValue();
  if (qvui::ParseDecimalInRange(text, m_shownScale, point, m_shownMin, m_shownMax, EmptyAllowed(), value, &check)) {
    // A number typed in another form (a comma, a sign, fewer decimals)
    // shows as the job holds it.
    if (check == qvui::RangeCheck::InRange) ShowTheJobsValue();
    return true;
  }
  if (check == qvui::RangeCheck::Invalid) {
    RejectNotANumber(ShownBound(m_shownMin), ShownBound(m_shownMax), m_spin->GetTextCtrl());
  } else {
    ShowRangeError(ShownBound(m_shownMin), ShownBound(m_shownMax));
    m_spin->SetValue(qvui::FormatScaled(value, m_shownScale, point));
    CommitValue();
    Announce(GetKey(), nullptr);
    m_spin->SetTextSelection(-1, -1);
    m_spin->GetTextCtrl()->SetFocus();
  }
  if (focusOnFailure) *focusOnFailure = m_spin->GetTextCtrl();
  return false;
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
