/*
 * Keeps a numeric setting as 32-bit whole numbers scaled by a power of ten, and translates between
 * that form, the displayed text and points. Incoming text goes through ParseValue and the limits
 * before it is stored; the getters write the number back, or the no-value marker when it lies
 * outside the limits. "Not set" is therefore no flag but a number derived from the minimum, and it
 * moves when the minimum moves. SetUnit multiplies by the current scale, so the decimal places
 * have to be set before it. The note control at the end holds plain text instead.
 */
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <locale>
#include <sstream>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"

namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// A base-10 whole number, optionally negative, that fits 32 bits.
bool ReadWholeNumber(const String& text, int32_t& out) {
  if (text.empty()) return false;
  size_t i = 0;
  bool negative = false;
  if (text[0] == '-') {
    negative = true;
    i = 1;
  }
  // A lone minus sign is no number.
  if (i >= text.length()) return false;
  int64_t n = 0;
  for (; i < text.length(); ++i) {
    if (!IsDigit(text[i])) return false;
    n = n * 10 + (text[i].GetValue() - '0');
    // The bound is one above the largest int32 because the sign is applied later: -2147483648 must
    // get through here, while 2147483648 is refused below. Stopping early also keeps a long row of
    // digits from overflowing the 64-bit sum.
    if (n > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) n = -n;
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(n);
  return true;
}

// Stops after nine factors, because 10^10 no longer fits 32 bits; more than nine places scale like
// nine.
int32_t Pow10(uint32_t d) {
  int32_t s = 1;
  for (uint32_t i = 0; i < d && i < 9; ++i) s *= 10;
  return s;
}

// Clamps before the cast, since converting an out-of-range double to an integer is undefined. The
// first test catches NaN, the one value that is not equal to itself.
int32_t TruncateToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

// The classic locale keeps the decimal sign a period whatever the global locale is; callers
// localize it afterwards. Default stream precision is six significant digits, so 1234567 becomes
// 1.23457e+06.
String FloatToText(float value) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os << value;
  return String(os.str());
}

ZQValueControl::ZQValueControl(ZQControlInfo* owner, const String& groupName, const ZQControlKey& key,
                               uint32_t typeCode, const String& flagWords)
    : ZQSettingControl(owner, groupName, key, typeCode, flagWords) {}

void ZQValueControl::Reset() {
  // With a minimum of 1 both become 0, which ValueText then reports as the no-value marker.
  m_iCurrentValue = m_iDefaultValue = NotSet();
  ZQSettingControl::Reset();
}

// Accepts the no-value marker, a whole number with blanks around it, or this setting's own default
// key. The marker returns true without touching number, so callers must initialize it; those here
// use 0.
bool ZQValueControl::ParseValue(const String& text, int32_t& number) const {
  if (IsEmptyString(text)) return true;
  if (text.empty()) return false;
  String trimmed(text);
  trimmed.Trim(true).Trim(false);
  int32_t n = 0;
  if (ReadWholeNumber(trimmed, n)) {
    number = n;
    return true;
  }
  if (text == ZQControlInfo::MakeDefaultKey(GetKey())) {
    int32_t ppd = 0;
    if (!ReadWholeNumber(*m_pPPDDefaultValue, ppd)) ppd = 0;
    // Until SetUnit has stored it, the description's default is a plain number and still needs the
    // scale: 6 with three decimal places gives 6000. A stored 17008 is taken as it is.
    number = m_bPPDDefaultStored ? ppd : static_cast<int32_t>(static_cast<int64_t>(ppd) * GetScale());
    return true;
  }
  return false;
}

ZQResult ZQValueControl::ValueText(int32_t n, String& text) const {
  text = InRange(n) ? ZQIntText(n) : MakeEmptyString();
  return ZQ_OK;
}

ZQResult ZQValueControl::GetDefaultValue(String& value) { return ValueText(m_iDefaultValue, value); }

ZQResult ZQValueControl::GetCurrentValue(String& value) const { return ValueText(m_iCurrentValue, value); }

ZQResult ZQValueControl::AssignNumber(const String& value, int32_t& slot) const {
  // The no-value marker clears the value, the default as well as the current one.
  if (IsEmptyString(value)) {
    slot = NotSet();
    return ZQ_OK;
  }
  int32_t n = 0;
  // A refused text leaves the slot as it was, so the earlier value survives.
  if (!ParseValue(value, n) || !InRange(n)) return ZQ_FAILED;
  slot = n;
  return ZQ_OK;
}

ZQResult ZQValueControl::SetDefaultValue(const String& value) { return AssignNumber(value, m_iDefaultValue); }

ZQResult ZQValueControl::SetCurrentValue(const String& value) { return AssignNumber(value, m_iCurrentValue); }

bool ZQValueControl::AreValuesEqual(const String& a, const String& b) const {
  // No value equals only no value, never the number 0.
  const bool noA = IsEmptyString(a), noB = IsEmptyString(b);
  if (noA || noB) return noA && noB;
  int32_t x = 0, y = 0;
  // Numbers are compared, not spellings, so "007" equals "7". A text that does not parse equals
  // nothing, not even itself.
  return ParseValue(a, x) && ParseValue(b, y) && x == y;
}

// Normalizes the spelling without checking the limits. A source that does not parse leaves the
// target unchanged.
void ZQValueControl::AssignValue(const String& source, String& target) {
  if (IsEmptyString(source)) {
    target = source;
    return;
  }
  int32_t n = 0;
  if (!ParseValue(source, n)) return;
  target = ZQIntText(n);
}

ZQResult ZQValueControl::IsValidValue(const String& value) {
  int32_t n = 0;
  // The marker is judged as the number 0 here, so it passes only when 0 lies within the limits.
  return ParseValue(value, n) && InRange(n) ? ZQ_OK : ZQ_FAILED;
}

ZQResult ZQValueControl::ValueToDisplay(const String& value, String& display) {
  display = value;
  // The unit is converted while the number is still scaled, and the scale is divided out last.
  // With points as the setting's unit, millimetres on display and three places, 17008 becomes 6000
  // and then 6.
  if (!m_strUnit.empty()) ConvertUnitText(display, m_strUnit, m_pOwner ? m_pOwner->GetDisplayUnits() : String());
  if (m_uDecimalPlaces != 0) {
    float x = 0;
    ParseFloat(display, x);
    display = LocalizeDecimalPoint(FloatToText(x / static_cast<float>(GetScale())));
  }
  return ZQ_OK;
}

ZQResult ZQValueControl::DisplayToValue(const String& display, String& value, int occurrence) {
  const String displayUnit = m_pOwner ? m_pOwner->GetDisplayUnits() : String();
  if (m_uDecimalPlaces == 0) {
    // On this path value is overwritten before the check, so it changes even when the call fails;
    // the path with decimal places writes it only on success.
    value = display;
    if (!m_strUnit.empty()) ConvertUnitText(value, displayUnit, m_strUnit);
    return IsValidValue(value) < 0 ? ZQ_FAILED : ZQ_OK;
  }
  // The display shows the scaled number divided by the scale, in the display
  // unit; the value is the scaled whole number in the setting's unit.
  float x = 0;
  ParseFloat(display, x);
  // Scaling comes before the unit conversion because that works on whole numbers: 6.5 with three
  // places goes in as 6500 and keeps its fraction.
  int32_t n = RoundAwayFromZero(static_cast<double>(x) * GetScale(), 0.5);
  if (!m_strUnit.empty()) n = ConvertLengthUnits(n, displayUnit, m_strUnit);
  String v = ZQIntText(n);
  if (IsValidValue(v) < 0) return ZQ_FAILED;
  value = v;
  return ZQ_OK;
}

ZQResult ZQValueControl::ConvertValueFromPoints(String& value) const {
  if (!m_strUnit.empty()) {
    int32_t n = 0;
    if (!ReadWholeNumber(value, n)) n = 0;
    n = ConvertLengthUnits(n, L"Point", m_strUnit);
    float x = static_cast<float>(n) / static_cast<float>(GetScale());
    if (m_iShownDecimalPlaces != -1) {
      float half = 0.5f / static_cast<float>(Pow10(static_cast<uint32_t>(m_iShownDecimalPlaces)));
      // Adds half of the last shown digit so that the cut below rounds instead of truncating. For
      // 6.27 with three decimal places and one shown, 6.27 + 0.05 prints as 6.320 and is cut to
      // 6.3.
      x = x >= 0 ? x + half : x - half;
    }
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "%%.%uf", m_uDecimalPlaces);
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, static_cast<double>(x));
    value = String(std::string(buf));
    if (m_iShownDecimalPlaces != -1) {
      size_t j = 0;
      while (j < value.length() && (IsDigit(value[j]) || value[j] == '-')) ++j;
      // j stands behind the sign and whole digits, and the extra 1 covers the decimal sign. With
      // no shown places "6.500" is cut to "6.", whose period is removed at the end.
      size_t keep = j + static_cast<size_t>(m_iShownDecimalPlaces) + 1;
      if (keep < value.length()) value.Truncate(keep);
    }
  }
  String point = GetDecimalPoint();
  // Formatting follows the C locale's decimal sign, but the value text carries a period.
  if (point != L".") value.Replace(point, L".");
  if (m_iShownDecimalPlaces != -1 && value.EndsWith(L".")) value.RemoveLast();
  return ZQ_OK;
}

ZQResult ZQValueControl::ConvertValueToPoints(String& value) {
  if (m_strUnit.empty() || IsEmptyString(value)) return ZQ_OK;
  // swscanf expects the locale's decimal sign, so the period is exchanged before reading.
  String localized = LocalizeDecimalPoint(value);
  double x = 0;
  if (std::swscanf(localized.wc_str(), L"%lf", &x) != 1) x = 0;
  bool negative = x < 0;
  if (negative) x = -x;
  const double s = GetScale();
  // With scale 1 the added 0.5 rounds to the nearest number. With scale 1000 it is only 0.0005,
  // which lifts a product such as 5999.9999 to 6000 before the truncation. The sign was taken off
  // above so that negative numbers behave alike.
  int32_t n = ConvertLengthUnits(TruncateToInt(s * x + 0.5 / s), m_strUnit, L"Point");
  value = ZQIntText(negative ? -n : n);
  return ZQ_OK;
}

ZQResult ZQValueControl::SetMinimum(const String& text) {
  int32_t n = 0;
  if (!ParseValue(text, n)) return ZQ_FAILED;
  m_iMinimum = n;
  // SetUnit computes the new limits from this float copy and not from m_iMinimum, so both have to
  // change together.
  m_fUnscaledMinimum = static_cast<float>(n);
  return ZQ_OK;
}

ZQResult ZQValueControl::SetMaximum(const String& text) {
  int32_t n = 0;
  if (!ParseValue(text, n)) return ZQ_FAILED;
  m_iMaximum = n;
  m_fUnscaledMaximum = static_cast<float>(n);
  return ZQ_OK;
}

void ZQValueControl::SetLimits(int32_t minimum, int32_t maximum) {
  m_iMinimum = minimum;
  m_iMaximum = maximum;
  m_fUnscaledMinimum = static_cast<float>(minimum);
  m_fUnscaledMaximum = static_cast<float>(maximum);
}

int32_t ZQValueControl::GetScale() const { return Pow10(m_uDecimalPlaces); }

void ZQValueControl::SetDecimalPlaces(uint32_t places) {
  if (m_uDecimalPlaces != 0) {
    // The old scale must be read before the new places are assigned at the end. The values go back
    // to plain numbers by whole division, so 6500 at three places becomes 6; for the limits only
    // the float copies are reduced, and SetUnit rebuilds the whole numbers from them.
    const int32_t s = GetScale();
    m_iCurrentValue /= s;
    m_iDefaultValue /= s;
    m_fUnscaledMaximum = static_cast<float>(m_iMaximum) / static_cast<float>(s);
    m_fUnscaledMinimum = static_cast<float>(m_iMinimum) / static_cast<float>(s);
    // A stored description default goes back to a plain number with them.
    int32_t ppd = 0;
    if (m_bPPDDefaultStored && ReadWholeNumber(*m_pPPDDefaultValue, ppd)) {
      SetPPDDefault(ZQIntText(ppd / s), *m_pPPDDefaultText);
      // Clearing the flag lets the next SetUnit scale and convert the default again.
      m_bPPDDefaultStored = false;
    }
  }
  m_uDecimalPlaces = places;
}

void ZQValueControl::SetUnit(const String& unit, const String& targetUnit) {
  m_strUnit = unit;
  const int32_t m0 = m_iMinimum;
  // Taken before the minimum changes, because convert has to recognize "not set" by the old number
  // and replace it with the one that fits the new minimum.
  const int32_t notSet0 = NotSet();
  const float s = static_cast<float>(GetScale());
  m_iMaximum = ConvertLengthUnits(TruncateToInt(s * m_fUnscaledMaximum), unit, targetUnit);
  m_iMinimum = ConvertLengthUnits(TruncateToInt(s * m_fUnscaledMinimum), unit, targetUnit);
  (void)m0;
  const int64_t scale = GetScale();
  auto convert = [&](int32_t v) {
    if (v == notSet0) return NotSet();
    return ConvertLengthUnits(TruncateToInt(static_cast<double>(v) * scale), unit, targetUnit);
  };
  m_iDefaultValue = convert(m_iDefaultValue);
  m_iCurrentValue = convert(m_iCurrentValue);
  // The description's default is converted with the values, so that the
  // default a job is given, and any reset to it, is the value the setting
  // holds for it (a 6 mm gutter is 17008, not 6 thousandths of a point).
  double ppd = 0;
  // The flag keeps a further call from scaling and converting the same default twice.
  if (!m_bPPDDefaultStored && !IsEmptyString(*m_pPPDDefaultValue) && ParseDecimalText(*m_pPPDDefaultValue, ppd)) {
    const int32_t n = ConvertLengthUnits(RoundAwayFromZero(ppd * static_cast<double>(scale), 0.5), unit, targetUnit);
    SetPPDDefault(ZQIntText(n), *m_pPPDDefaultText);
    m_bPPDDefaultStored = true;
  }
}

ZQResult ZQValueControl::ConvertUnitText(String& text, const String& fromUnit, const String& toUnit) const {
  float x = 0;
  ParseFloat(text, x);
  const int32_t s = GetScale();
  // The extra factor of the scale carries fractions through the whole-number conversion; it is
  // divided out again before the final rounding, so the result is a whole number in the new unit.
  int32_t n = ConvertLengthUnits(TruncateToInt(static_cast<double>(static_cast<float>(s) * x)), fromUnit, toUnit);
  double y = static_cast<double>(n) / s;
  text = ZQIntText(RoundAwayFromZero(y, 0.5));
  return ZQ_OK;
}

// Only moves the decimal point, without a unit conversion: 17008 with three places gives 17.008.
void ZQValueControl::FormatScaled(String& text, const String& value) const {
  if (m_uDecimalPlaces == 0) {
    text = value;
    return;
  }
  float x = 0;
  ParseFloat(value, x);
  text = LocalizeDecimalPoint(FloatToText(x / static_cast<float>(GetScale())));
}

ZQNoteControl::ZQNoteControl(ZQControlInfo* owner, const String& groupName, const ZQControlKey& key,
                             uint32_t typeCode, const String& flagWords, uint32_t maxLength)
    : ZQSettingControl(owner, groupName, key, typeCode, flagWords),
      m_strDefaultText(ZQTextPool::NoValue()),
      m_strCurrentText(m_strDefaultText),
      m_uMaxLength(maxLength) {}

ZQResult ZQNoteControl::SetCurrentValue(const String& value) {
  // Too long a text is cut, not refused: "abcdef" with a limit of 4 is kept as "abcd". The limit
  // acts only here, so lowering it later does not shorten a text already held.
  m_strCurrentText = value.length() > m_uMaxLength ? String(value.Left(m_uMaxLength)) : value;
  return ZQ_OK;
}

// The default is cleared too, so a later Reset does not bring the old text back.
void ZQNoteControl::ClearTexts() { m_strCurrentText = m_strDefaultText = MakeEmptyString(); }
