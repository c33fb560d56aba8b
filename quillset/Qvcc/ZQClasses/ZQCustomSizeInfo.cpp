/*
 * Keeps a page size as three settings of an owner (width, height and unit) and turns it into text
 * and back. Lengths travel as integer thousandths: text is split, each side parsed, converted
 * between units by ratio, and then stored as integer text; formatting takes the reverse path. The
 * conversion and parsing helpers need no owner, while the members reach the settings through the
 * owner pointer, which may be null. A job number of -1 means the current values, other numbers a
 * job's own. Range look-ups may leave their outputs as they were, so callers set them first.
 */
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"

#include <iomanip>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"

// The bias is added to the magnitude before the fraction is cut: 2.5 with bias 0.5 becomes 3.0 and
// gives 3, -2.4 becomes -2.9 and gives -2. A bias of 0 simply cuts toward zero.
int32_t RoundAwayFromZero(double value, double bias) {
  // NaN is the one value unequal to itself and gives 0. Zero returns early, so that no bias can
  // move it.
  if (!(value == value) || value == 0) return 0;
  double r = value < 0 ? value - bias : value + bias;
  // Clamped before the cast, because casting a double outside the int32_t range is undefined
  // behaviour.
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// Unit names are compared exactly. Equal units and unknown or empty names fall through to the last
// branch and return the value unconverted. For example, 612000 from "Point" to "Inch" is 612000 /
// 72 = 8500, that is 8.5 inches in thousandths; to "MM" it is 215900.
int32_t ConvertLengthUnits(int32_t value, const String& fromUnit, const String& toUnit) {
  const double v = value;
  double r;
  if (fromUnit == L"Point" && toUnit == L"Inch")
    r = v / 72;
  else if (fromUnit == L"Point" && toUnit == L"MM")
    r = v / 72 * 25.4;
  else if (fromUnit == L"Inch" && toUnit == L"Point")
    r = v * 72;
  else if (fromUnit == L"Inch" && toUnit == L"MM")
    r = v * 25.4;
  else if (fromUnit == L"MM" && toUnit == L"Point")
    r = v / 25.4 * 72;
  else if (fromUnit == L"MM" && toUnit == L"Inch")
    r = v / 25.4;
  else
    return value;
  return RoundAwayFromZero(r, 0.5);
}

int32_t PointsToInches(int32_t value, double bias) { return RoundAwayFromZero(value / 72.0, bias); }
int32_t InchesToPoints(int32_t value, double bias) { return RoundAwayFromZero(value * 72.0, bias); }
int32_t PointsToMillimetres(int32_t value, double bias) { return RoundAwayFromZero(value / 72.0 * 25.4, bias); }
int32_t MillimetresToPoints(int32_t value, double bias) { return RoundAwayFromZero(value / 25.4 * 72.0, bias); }
int32_t InchesToMillimetres(int32_t value, double bias) { return RoundAwayFromZero(value * 25.4, bias); }
int32_t MillimetresToInches(int32_t value, double bias) { return RoundAwayFromZero(value / 25.4, bias); }

namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// One side of a size text in thousandths: an optional "-", digits, and an
// optional decimal mark ("." or ",") with digits, of which three count; with
// round, the fourth rounds the magnitude half up, else further digits are cut.
bool ParseLength(const String& raw, int32_t& out, bool round = false) {
  String s(raw);
  s.Trim(true).Trim(false);
  size_t i = 0;
  bool negative = false;
  if (i < s.length() && s[i] == '-') {
    negative = true;
    ++i;
  }
  int64_t whole = 0;
  size_t digits = 0;
  for (; i < s.length() && IsDigit(s[i]); ++i, ++digits) {
    whole = whole * 10 + (s[i].GetValue() - '0');
    // Checked after each digit, so that a long run of digits fails here before it can overflow the
    // 64-bit sum.
    if (whole > std::numeric_limits<int32_t>::max()) return false;
  }
  int64_t fraction = 0;
  size_t fractionDigits = 0;
  bool roundUp = false;
  if (i < s.length() && (s[i] == '.' || s[i] == ',')) {
    for (++i; i < s.length() && IsDigit(s[i]); ++i, ++fractionDigits) {
      if (fractionDigits < 3) fraction = fraction * 10 + (s[i].GetValue() - '0');
      // Only the fourth decimal decides the rounding; those after it are read but change nothing.
      // "1.2345" gives 1235 with round and 1234 without.
      if (fractionDigits == 3) roundUp = round && s[i].GetValue() >= '5';
    }
  }
  // Left-over characters fail the whole text, as does a sign or decimal mark with no digit at all.
  // "5." and ".5" both pass.
  if (i != s.length() || digits + fractionDigits == 0) return false;
  // Short fractions are padded to thousandths: "8,5" has fraction 5, which becomes 500, and the
  // result is 8500.
  for (size_t k = fractionDigits; k < 3; ++k) fraction *= 10;
  int64_t n = whole * 1000 + fraction + (roundUp ? 1 : 0);
  // The sign is applied after rounding, so "-1.2345" with round gives -1235. The range is then
  // checked on the signed number, which limits the text to about 2147483 units either way.
  if (negative) n = -n;
  if (n > std::numeric_limits<int32_t>::max() || n < std::numeric_limits<int32_t>::min()) return false;
  out = static_cast<int32_t>(n);
  return true;
}

String FormatNumber(float value, int decimals) {
  std::ostringstream os;
  // The classic locale fixes "." as decimal mark and adds no digit grouping, whatever the global
  // locale is.
  os.imbue(std::locale::classic());
  os << std::fixed << std::setprecision(decimals) << value;
  return String(os.str());
}

// Text that is not a whole number, or lies outside 32 bits, reads as 0. The range test matters
// where long is wider than 32 bits.
int32_t ReadInt(const String& text) {
  long n = 0;
  return text.ToLong(&n) && n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()
             ? static_cast<int32_t>(n)
             : 0;
}

}  // namespace

namespace {

// ApplyDefault on the setting itself.
void ApplyDefaultTo(ZQSettingControl* s, const String& value) {
  // The jobs' default takes the value even when the check below rejects it; only the current value
  // depends on that check.
  s->SetDefaultValueForJobs(value);
  // A value the setting rejects leaves it without a current value.
  // (No copy of the value on the way.)
  if (s->IsValidValue(value) < 0)
    s->SetCurrentValue(MakeEmptyString());
  else
    s->SetCurrentValue(value);
}

}  // namespace

ZQCustomSizeInfo::ZQCustomSizeInfo(const CustomSizeKeys& keys, ZQControlInfo* owner)
    : m_pOwner(owner), m_keys(keys) {
  static constexpr ZQFixedKey kPageSize(L"*PageSize");
  ZQControl* pageSize = owner ? owner->FindControl(kPageSize) : nullptr;
  // Without an owner or a "*PageSize" control no setting is made or given a default. The page
  // size's group is also the one the unit setting goes into.
  if (!pageSize) return;
  ZQSettingControl* unit = CreateUnitSetting(pageSize->GetGroupName());
  static const ZQFixedText kPoint(L"Point"), kWidth(L"61200"), kHeight(L"79200");
  // Each setting is looked up once (the unit setting made is the one of its
  // key): all take their defaults, then their description defaults.
  const std::pair<ZQSettingControl*, const String*> defaults[] = {
      {unit ? unit : owner->FindSettingControl(m_keys.unit), &kPoint.str()},
      {owner->FindSettingControl(m_keys.width), &kWidth.str()},
      {owner->FindSettingControl(m_keys.height), &kHeight.str()}};
  // The unit setting just made holds no jobs and offers the units: its
  // default needs no job's copy, nor the check that it is an option.
  if (unit) {
    unit->SetDefaultValue(kPoint);
    unit->SetCurrentValue(kPoint);
  }
  for (const auto& d : defaults)
    if (d.first && d.first != unit) ApplyDefaultTo(d.first, *d.second);
  for (const auto& d : defaults)
    if (d.first) d.first->SetPPDDefault(*d.second, ZQTextPool::Empty());
}

// Falls back to the second key when the first has no control or one that is not a value control.
// If neither serves, minimum and maximum keep what the caller put there.
void ZQCustomSizeInfo::GetRange(ZQFixedKey key, ZQFixedKey fallbackKey, int32_t& minimum,
                                int32_t& maximum) const {
  if (!m_pOwner) return;
  ZQValueControl* v = dynamic_cast<ZQValueControl*>(m_pOwner->FindControl(key));
  if (!v) v = dynamic_cast<ZQValueControl*>(m_pOwner->FindControl(fallbackKey));
  if (!v) return;
  minimum = v->GetMinimum();
  maximum = v->GetMaximum();
}

void ZQCustomSizeInfo::GetWidthRange(int32_t& minimum, int32_t& maximum) const {
  static constexpr ZQFixedKey kFallback(L"*ZQCustomDocumentSizeWidth");
  GetRange(m_keys.width, kFallback, minimum, maximum);
}

void ZQCustomSizeInfo::GetHeightRange(int32_t& minimum, int32_t& maximum) const {
  static constexpr ZQFixedKey kFallback(L"*ZQCustomDocumentSizeHeight");
  GetRange(m_keys.height, kFallback, minimum, maximum);
}

// An unset, empty or unreadable unit falls back to GetOwnUnit, so the result is the setting's
// unit, else the one given to SetUnit, else "Point".
String ZQCustomSizeInfo::GetUnit(int job) const {
  String value;
  if (m_pOwner) {
    if (job == -1) {
      m_pOwner->GetCurrentValue(m_keys.unitKey, value);
    } else {
      StringPair p(m_keys.unitKey, String());
      if (m_pOwner->GetJobValue(job, p) >= 0) value = p.value;
    }
  }
  return value.empty() || IsEmptyString(value) ? GetOwnUnit() : value;
}

const String& ZQCustomSizeInfo::GetOwnUnit() const {
  static const ZQFixedText kPoint(L"Point");
  return m_bUnitSet ? m_strUnit : kPoint.str();
}

// The unit is remembered even when there is no owner or setting, so GetUnit can still fall back to
// it.
void ZQCustomSizeInfo::SetUnit(const String& unit) {
  m_strUnit = unit;
  m_bUnitSet = true;
  ZQSettingControl* s = m_pOwner ? m_pOwner->FindSettingControl(m_keys.unitKey) : nullptr;
  if (!s) return;
  s->SetDefaultValue(unit);
  s->SetCurrentValue(unit);
  StringPair ppd;
  // The pair is read first so that its value part can be handed back with the new unit.
  s->GetPPDDefaultPair(ppd);
  s->SetPPDDefault(unit, ppd.value);
}

// Returns 0 for a missing owner, a failed job look-up and text that is no number alike; a caller
// cannot tell these from a stored 0.
int32_t ZQCustomSizeInfo::GetLengthValue(const String& key, int job) const {
  String value;
  if (!m_pOwner) return 0;
  if (job == -1) {
    m_pOwner->GetCurrentValue(key, value);
  } else {
    StringPair p(key, String());
    if (m_pOwner->GetJobValue(job, p) >= 0) value = p.value;
  }
  return ReadInt(value);
}

ZQResult ZQCustomSizeInfo::SetLengthValue(const String& key, int32_t value, int job) {
  if (!m_pOwner) return ZQ_FAILED;
  if (job == -1) return m_pOwner->SetCurrentValue(key, ZQIntText(value));
  return m_pOwner->SetJobValue(job, StringPair(key, ZQIntText(value)));
}

String ZQCustomSizeInfo::FormatSize(const String& separator, const String& unit, int job) const {
  // An empty unit means the current unit, even for a job: the job number selects only the lengths.
  const String u = unit.empty() ? GetUnit(-1) : unit;
  return FormatSizeText(GetLengthValue(m_keys.widthKey, job), GetLengthValue(m_keys.heightKey, job), L"Point", u,
                        separator);
}

ZQResult ZQCustomSizeInfo::SetSize(const String& text, const String& unit, int job) {
  int32_t width = 0, height = 0;
  // Both sides are parsed and converted to points before either setting is written, so malformed
  // text leaves both alone.
  if (!ParseSizeText(text, width, height, unit, L"Point", L" ")) return ZQ_FAILED;
  ZQResult rw = SetLengthValue(m_keys.widthKey, width, job);
  ZQResult rh = SetLengthValue(m_keys.heightKey, height, job);
  // The height is written whatever became of the width; if both fail, the width's result is the
  // one returned.
  return rw < 0 ? rw : rh;
}

void ZQCustomSizeInfo::SetDefaultSize(const String& text) {
  int32_t width = 0, height = 0;
  if (!ParseSizeText(text, width, height, L"Point", L"Point", L" ")) return;
  ApplyDefaults({StringPair(m_keys.widthKey, ZQIntText(width)), StringPair(m_keys.heightKey, ZQIntText(height))});
}

bool ZQCustomSizeInfo::IsJobSizeChanged(int job) const {
  bool changed = false;
  if (!m_pOwner) return false;
  m_pOwner->IsJobValueChanged(m_keys.widthKey, job, changed);
  if (changed) return true;
  m_pOwner->IsJobValueChanged(m_keys.heightKey, job, changed);
  return changed;
}

bool ZQCustomSizeInfo::SizeTextToSettings(const String& text, std::vector<StringPair>& settings) const {
  // "False" is the text CollapseSizeSettings writes when there is no complete size, so it yields
  // no settings here.
  if (text == L"False" || text.empty()) return false;
  int32_t width = 0, height = 0;
  if (!ParseSizeText(text, width, height, L"Point", L"Point", L" ")) return false;
  int32_t minimum = 0, maximum = 0;
  GetWidthRange(minimum, maximum);
  if (width < minimum) width = minimum;
  if (width > maximum) width = maximum;
  // Reset because GetHeightRange leaves its outputs alone when it finds no control; the width's
  // limits would otherwise be applied to the height.
  minimum = maximum = 0;
  GetHeightRange(minimum, maximum);
  if (height < minimum) height = minimum;
  if (height > maximum) height = maximum;
  settings.push_back(StringPair(m_keys.unitKey, GetUnit(-1)));
  settings.push_back(StringPair(m_keys.widthKey, ZQIntText(width)));
  settings.push_back(StringPair(m_keys.heightKey, ZQIntText(height)));
  return true;
}

bool ZQCustomSizeInfo::IsSizeInRange(const String& text) const {
  int32_t width = 0, height = 0;
  // The blank is required here because ParseSizePair also accepts a lone width and then leaves the
  // height untouched.
  if (text.find(' ') == String::npos || !ParseSizePair(width, height, text)) return false;
  int32_t minimum = 0, maximum = 0;
  GetWidthRange(minimum, maximum);
  // Compared as unsigned, a negative length becomes very large (-1 is 4294967295) and so exceeds
  // any non-negative maximum.
  const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
  if (w < static_cast<uint32_t>(minimum) || w > static_cast<uint32_t>(maximum)) return false;
  GetHeightRange(minimum, maximum);
  return h >= static_cast<uint32_t>(minimum) && h <= static_cast<uint32_t>(maximum);
}

ZQResult ZQCustomSizeInfo::ValueToDisplay(const String& value, String& display) const {
  return ValueToDisplayInUnit(value, GetUnit(-1), display);
}

ZQResult ZQCustomSizeInfo::ValueToDisplayInUnit(const String& value, const String& unit, String& display) const {
  int32_t width = 0, height = 0;
  if (!ParseSizeText(value, width, height, L"Point", unit, L" ")) return ZQ_FAILED;
  // The lengths are already in the target unit, so it is passed twice to avoid converting again.
  // "612 792" in "Inch" parses to 8500 and 11000 and prints as "8.50 x 11.00", followed by the
  // unit's display text.
  String text = FormatSizeText(width, height, unit, unit, L" x ");
  String unitText;
  if (m_pOwner) m_pOwner->ValueToDisplayWithSize(m_keys.unitKey, unit, unitText, -1);
  display = text + L" " + unitText;
  return ZQ_OK;
}

ZQResult ZQCustomSizeInfo::DisplayToValue(const String& display, String& value) const {
  if (display.empty()) return ZQ_FAILED;
  // The unit is what follows the last blank, since the size itself contains blanks around its "x".
  size_t blank = display.rfind(' ');
  if (blank == String::npos || !m_pOwner) return ZQ_FAILED;
  String unit;
  if (m_pOwner->DisplayToValue(m_keys.unitKey, display.Mid(blank + 1), unit, false, 0) < 0) return ZQ_FAILED;
  int32_t width = 0, height = 0;
  // Splitting at "x" leaves blanks on both sides, which ParseLength trims. "8.50 x 11.00" in
  // inches comes back as "612.000 792.000".
  if (!ParseSizeText(display.Left(blank), width, height, unit, L"Point", L"x")) return ZQ_FAILED;
  value = FormatSizeText(width, height, L"Point", L"Point", L" ");
  return ZQ_OK;
}

// Only the separator's first character is searched for, and the text is cut at its first
// occurrence; later ones stay in the right part.
bool ZQCustomSizeInfo::SplitSizeText(const String& text, String& left, String& right, const String& separator) {
  if (text.empty() || separator.empty()) return false;
  size_t at = text.find(separator[0]);
  if (at == String::npos) return false;
  left = text.Left(at);
  right = text.Mid(at + 1);
  return true;
}

bool ZQCustomSizeInfo::ParseSizeText(const String& text, int32_t& width, int32_t& height, const String& fromUnit,
                                     const String& toUnit, const String& separator) {
  String left, right;
  if (!SplitSizeText(text, left, right, separator)) return false;
  int32_t w = 0, h = 0;
  if (!ParseLength(left, w) || !ParseLength(right, h)) return false;
  width = ConvertLengthUnits(w, fromUnit, toUnit);
  height = ConvertLengthUnits(h, fromUnit, toUnit);
  return true;
}

String ZQCustomSizeInfo::FormatSizeText(int32_t width, int32_t height, const String& fromUnit, const String& toUnit,
                                        const String& separator) {
  const float w = static_cast<float>(ConvertLengthUnits(width, fromUnit, toUnit)) / 1000.0f;
  const float h = static_cast<float>(ConvertLengthUnits(height, fromUnit, toUnit)) / 1000.0f;
  // The display separator " x " selects two decimals, any other separator three, which keeps the
  // full thousandths in stored values.
  const int decimals = separator.CmpNoCase(L" x ") == 0 ? 2 : 3;
  return FormatNumber(w, decimals) + separator + FormatNumber(h, decimals);
}

void ZQCustomSizeInfo::ApplyDefaults(const std::vector<StringPair>& settings) {
  for (const StringPair& p : settings) ApplyDefault(p.key, p.value);
}

void ZQCustomSizeInfo::ApplyDefault(const String& key, const String& value) {
  if (!m_pOwner) return;
  if (ZQSettingControl* s = m_pOwner->FindSettingControl(key)) ApplyDefaultTo(s, value);
}

ZQOptionControl* ZQCustomSizeInfo::CreateUnitSetting(const String& groupKey) {
  if (!m_pOwner) return nullptr;
  const String& none = ZQTextPool::Empty();
  ZQControl* c = m_pOwner->CreateSettingControl(groupKey, 1, none, ZQControlKey(m_keys.unitKey, none), false);
  // A setting made is registered under the key: the look-up would find it.
  ZQOptionControl* made = c ? c->AsOptionControl() : nullptr;
  if (c) {
    // A hidden member does not count when ZQGroupControl decides which groups to display, so this
    // setting alone does not make its group appear.
    c->m_bHiddenInDriver = true;
    c->m_bSynthetic = true;
    c->m_bResettable = false;
  }
  struct Option {
    ZQFixedText key, value;
  };
  static const Option options[] = {{ZQFixedText(L"Inch"), ZQFixedText(L"Inches")},
                                   {ZQFixedText(L"MM"), ZQFixedText(L"Millimeters")},
                                   {ZQFixedText(L"Point"), ZQFixedText(L"Points")}};
  // The key's and options' texts as SetControlOptions remembers them, then
  // once more each option after the key: all live as long as the process.
  ZQLocTexts& texts = m_pOwner->m_szLocStrings;
  // When the key was already taken, the units are added to the existing option setting instead,
  // though null is still returned.
  if (ZQOptionControl* unit = c ? made : m_pOwner->FindOptionControl(m_keys.unit)) {
    texts.AddFixed(m_keys.unitKey, ZQTextPool::Empty());
    for (const Option& o : options) texts.AddFixed(o.key, o.value);
    unit->ReserveOptions(unit->GetOptions().size() + std::size(options));
    for (const Option& o : options) unit->AddOption(o.key, o.value, false);
  }
  for (const Option& o : options) {
    texts.AddFixed(m_keys.unitKey, ZQTextPool::Empty());
    texts.AddFixed(o.key, o.value);
  }
  return made;
}

// Replaces the width, height and unit entries among the three positions from start, in whatever
// order, by one "*CustomPageSize" entry at start. Unit "Point", width 612000 and height 792000
// become "612.000 792.000". Entries with other keys stay, and a start beyond the end changes
// nothing.
void ZQCustomSizeInfo::CollapseSizeSettings(std::vector<StringPair>& settings, std::size_t start) const {
  if (start > settings.size()) return;
  String unit(L"Point"), width, height;
  bool haveUnit = false, haveWidth = false, haveHeight = false;
  // Positions of the entries taken; only those leave the list.
  std::vector<std::size_t> taken;
  for (std::size_t i = start; i < settings.size() && i < start + 3; ++i) {
    const StringPair& p = settings[i];
    if (!haveUnit && p.key == m_keys.unitKey) {
      unit = p.value;
      haveUnit = true;
      taken.push_back(i);
    } else if (!haveWidth && p.key == m_keys.widthKey) {
      width = p.value;
      haveWidth = true;
      taken.push_back(i);
    } else if (!haveHeight && p.key == m_keys.heightKey) {
      height = p.value;
      haveHeight = true;
      taken.push_back(i);
    }
  }
  String value(L"False");
  // Fewer than three entries found gives "False", yet those that were found are still removed.
  if (taken.size() == 3) value = FormatSizeText(ReadInt(width), ReadInt(height), unit, L"Point", L" ");
  // Erased from the back, so that the positions still to be erased stay valid.
  for (std::size_t k = taken.size(); k-- > 0;)
    settings.erase(settings.begin() + static_cast<std::ptrdiff_t>(taken[k]));
  settings.insert(settings.begin() + static_cast<std::ptrdiff_t>(start), StringPair(L"*CustomPageSize", value));
}

// For a job this reads the original values, not the present ones GetLengthValue would give; -1
// reads the current values. The result is in points with three decimals.
String ZQCustomSizeInfo::GetJobSizeText(int job) const {
  int32_t width = 0, height = 0;
  if (job == -1) {
    width = GetLengthValue(m_keys.widthKey, -1);
    height = GetLengthValue(m_keys.heightKey, -1);
  } else if (m_pOwner) {
    StringPair w(m_keys.widthKey, String()), h(m_keys.heightKey, String());
    m_pOwner->GetJobOriginalValue(job, w);
    m_pOwner->GetJobOriginalValue(job, h);
    width = ReadInt(w.value);
    height = ReadInt(h.value);
  }
  return FormatSizeText(width, height, L"Point", L"Point", L" ");
}

// Copies the original width and height back over the job's values. A key whose original cannot be
// read is skipped, the unit is not touched, and the result is ZQ_OK in all cases.
ZQResult ZQCustomSizeInfo::RevertJobSize(int job) {
  if (!m_pOwner) return ZQ_OK;
  for (const String& key : {m_keys.widthKey, m_keys.heightKey}) {
    StringPair p(key, String());
    if (m_pOwner->GetJobOriginalValue(job, p) >= 0) m_pOwner->SetJobValue(job, p);
  }
  return ZQ_OK;
}

// Leaves both outputs as they were when there is no owner or the owner reports no range for the
// key.
void ZQCustomSizeInfo::GetKeyRange(const String& key, int32_t& minimum, int32_t& maximum) const {
  String low, high;
  if (!m_pOwner || m_pOwner->GetValueRange(key, low, high) < 0) return;
  minimum = ReadInt(low);
  maximum = ReadInt(high);
}

// Changes only the description defaults, keeping each pair's value part; default and current
// values stay, and keys without a setting are skipped.
void ZQCustomSizeInfo::ApplyPPDDefaults(const std::vector<StringPair>& settings) {
  if (!m_pOwner) return;
  for (const StringPair& p : settings) {
    if (ZQSettingControl* s = m_pOwner->FindSettingControl(p.key)) {
      StringPair ppd;
      s->GetPPDDefaultPair(ppd);
      s->SetPPDDefault(p.value, ppd.value);
    }
  }
}

// More lenient than ParseSizeText: each side is handled alone, a bad one is stored as 0 and makes
// the result false while the other is still stored. Without a blank the whole text is the width
// and height is not written. A fourth decimal rounds here, so "612.0005 792" gives 612001 and
// 792000.
bool ParseSizePair(int32_t& width, int32_t& height, const String& text) {
  size_t blank = text.find(' ');
  bool ok = true;
  if (blank != String::npos) {
    int32_t h = 0;
    if (!ParseLength(text.Mid(blank + 1), h, true)) {
      h = 0;
      ok = false;
    }
    height = h;
  }
  int32_t w = 0;
  if (!ParseLength(blank == String::npos ? text : String(text.Left(blank)), w, true)) {
    w = 0;
    ok = false;
  }
  width = w;
  return ok;
}
