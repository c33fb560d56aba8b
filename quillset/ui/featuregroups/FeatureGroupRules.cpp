/*
 * Holds the decisions and sums behind the feature groups as free functions on plain values,
 * without windows or a model. Callers pass in setting texts and sizes and get back states, limits,
 * positions or messages to apply. Size sums that could leave 32 bits are done in 64 bits or in
 * double, and most results pass through Clamp32. Several functions work as pairs, such as
 * SquareFinishFromTrim with TrimFromSquareFinish and TrimAdjustmentOf with TopBottomTrims, so a
 * change to one side needs the same change on the other.
 */
#include "quillset/ui/featuregroups/FeatureGroupRules.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "quillset/ui/controls/ControlRules.h"

namespace qvfeature {

namespace {
// Takes the wide sum and pins it to the nearest 32-bit limit, where a plain cast would turn a
// large positive number into an unrelated one.
int32_t Clamp32(long long v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
}  // namespace

GlossControl GlossControlFor(bool hasAdjustment, bool hasLevels) {
  // The adjustment wins when both are present.
  if (hasAdjustment) return GlossControl::CheckBox;
  return hasLevels ? GlossControl::ComboBox : GlossControl::None;
}

bool IsTrimmerOn(const String& value) { return value.CmpNoCase(L"True") == 0; }

std::vector<String> TrimmerGatedKeys(const std::vector<String>& trimKeys) {
  std::vector<String> out;
  for (const String& key : trimKeys)
    if (key.CmpNoCase(L"*ZQTrimmer") != 0) out.push_back(key);
  return out;
}

// One job with the booklet off is enough, and the comparison is exact in letter case.
bool IsBookletOff(const std::vector<String>& jobValues) {
  for (const String& v : jobValues)
    if (v == L"None" || v == L"False") return true;
  return false;
}

// The text must be a number to its end: "12" gives 12, while "12pt", an empty text and
// "3000000000" give 0. A caller cannot tell such a text from a real "0".
int32_t ParseSettingNumber(const String& text) {
  const std::string s = text.ToStdString();
  if (s.empty()) return 0;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would spoil
  // a good number.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (end == s.c_str() || *end != '\0' || errno == ERANGE) return 0;
  if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return 0;
  return static_cast<int32_t>(v);
}

String FormatSettingNumber(long value) { return String::Format(L"%ld", value); }

// Scales by 100 and drops the rest: 2.125 gives 212.
int32_t HeadFootLimit(double attribute) {
  const double scaled = std::trunc(attribute * 100.0);
  // NaN fails both comparisons below and would reach the cast, whose result is then undefined.
  if (std::isnan(scaled)) return 0;
  if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

// Gives one factor of ten for each decimal past the second: 2 gives 1, 3 gives 10, 4 gives 100.
// From 12 decimals on the factor no longer fits and the 32-bit maximum is returned.
int32_t LimitScale(int decimals) {
  if (decimals < 3) return 1;
  long long scale = 1;
  for (int i = 2; i < decimals; ++i) {
    scale *= 10;
    if (scale > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(scale);
}

// The finished size is half the sheet's height less the trim, so the limits change places: the
// largest trim gives the smallest finish. A height of 42000 with trim 500 in 200 to 3000 gives
// 20500 in 18000 to 20800. Without a size the trim's own limits are passed on and no value is set.
SquareFinish SquareFinishFromTrim(bool haveSize, int32_t sheetHeight, int32_t trim, int32_t trimMin, int32_t trimMax) {
  SquareFinish out;
  if (!haveSize) {
    out.min = trimMin;
    out.max = trimMax;
    return out;
  }
  const long long half = static_cast<long long>(std::trunc(sheetHeight * 0.5));
  out.min = Clamp32(half - trimMax);
  out.max = Clamp32(half - trimMin);
  out.hasValue = true;
  out.value = Clamp32(half - trim);
  return out;
}

int32_t TrimFromSquareFinish(int32_t sheetHeight, int32_t finish) {
  // The integer division drops the half just as the trunc above does, so an odd height comes back
  // to the same trim: 42000 and 20500 give 500.
  return Clamp32(static_cast<long long>(sheetHeight / 2) - finish);
}

// The finish is the width less both trims, held between limits that follow from the trims' ranges,
// the minimum finish and the maximum paper width. With width 30000, both trims 500 in 0 to 1000,
// minimum finish 20000 and maximum paper 29500, the limits are 28000 and 29500 and the value is
// 29000. With both trims 0 it would be 30000 and is cut to 29500.
ThreeWayFinish ThreeWayFinishFor(bool haveSize, int32_t sheetWidth, TrimRange top, int32_t topValue,
                                 TrimRange bottom, int32_t bottomValue, int32_t minFinish, int32_t maxPaperWidth) {
  ThreeWayFinish out;
  if (!haveSize) return out;
  const long long w = sheetWidth;
  const long long f = w - bottomValue - topValue;
  const long long lower = std::max<long long>(minFinish, w - bottom.max - top.max);
  const long long upper = std::min<long long>(static_cast<long long>(maxPaperWidth) - bottom.min - top.min,
                                              w - bottom.min - top.min);
  out.lower = Clamp32(lower);
  out.upper = Clamp32(upper);
  out.hasValue = true;
  out.value = Clamp32(f < lower ? lower : f > upper ? upper : f);
  return out;
}

// Finds how far the even trim can move before the bottom trim meets a limit. Sheet 30000 and
// finish 28000 leave 1000 a side; in a bottom range of 200 to 3000 the room is 800, so a maximum
// of 500 stays 500 and one of 1000 becomes 800.
int32_t TrimAdjustmentLimit(int32_t sheetWidth, int32_t finish, TrimRange bottom, int32_t maxAdjustment) {
  const long long o = (static_cast<long long>(sheetWidth) - finish) / 2;
  // An even trim on a limit or beyond it leaves no room.
  if (!(o > bottom.min && o < bottom.max)) return 0;
  const long long room = std::min<long long>(o - bottom.min, bottom.max - o);
  if (room >= maxAdjustment) return maxAdjustment;
  return room < 100 ? 0 : Clamp32(room);
}

// Half the difference between the trims, positive when the bottom one is larger: 800 and 1200 give
// 200.
int32_t TrimAdjustmentOf(int32_t top, int32_t bottom) {
  return Clamp32((static_cast<long long>(bottom) - top) / 2);
}

// Sheet 30000, finish 28000 and adjustment 200 give 800 and 1200. An odd remainder loses one unit
// in the halving, so the two trims then add up to one less than was cut.
std::pair<int32_t, int32_t> TopBottomTrims(int32_t sheetWidth, int32_t finish, int32_t adjustment) {
  const long long half = (static_cast<long long>(sheetWidth) - finish) / 2;
  return {Clamp32(half - adjustment), Clamp32(half + adjustment)};
}

bool WithinHeadFootLimits(int32_t width, int32_t height, const HeadFootLimits& scaled, int32_t topMin,
                          int32_t bottomMin) {
  // Each limit is widened by 500: with a maximum paper width of 30000, a width of 30400 passes and
  // 30600 does not. Doubles keep the sum of the three minimums from overflowing.
  const double w = width, h = height, tolerance = 500;
  return w + tolerance >= double(scaled.minFinish) + bottomMin + topMin && double(scaled.maxPaperWidth) >= w - tolerance &&
         h + tolerance >= double(scaled.minPaperHeight) && double(scaled.maxPaperHeight) >= h - tolerance;
}

SquareFoldPreview SquareFoldPreviewAt(int x, int y, int indent, int width, int height, bool trimmerOn,
                                      int trimTextWidth, int labelWidth) {
  SquareFoldPreview p;
  // x is the right-hand edge to keep clear of: with x 500, indent 10 and width 100 the picture
  // starts at 388.
  p.picture = {x - indent - width - 2, y + 10, width, height};
  const int left = p.picture.x, top = p.picture.y;
  if (trimmerOn) {
    p.trimX = left + width - trimTextWidth;
    p.trimY = top + height + 2;
    // A label wider than the picture less 10 is lined up from the right and may start left of the
    // picture; the next line brings it back to 6 if it would start below 0.
    p.labelX = labelWidth > width - 10 ? left + width - labelWidth - 10 : left;
    if (p.labelX < 0) p.labelX = 6;
    p.labelY = top + height - 18;
  } else {
    // With the trimmer off, a strip over the bottom 28 of the picture takes the place of the trim
    // text and label.
    p.cover = {left, top + height - 28, width, 28};
  }
  return p;
}

// Captions up to 41 wide need no extra room; one of 60 asks for 19.
int CrossProcessCaptionRoom(int widestCaption) { return std::max(0, widestCaption - 41); }

CrossProcessPreview CrossProcessPreviewAt(int x, int y, int stateIconWidth, int width, int height, int captionRoom) {
  CrossProcessPreview p;
  // A negative caption room is taken as 0, so it cannot push the picture to the right.
  p.picture = {x - width - stateIconWidth - 47 - std::max(0, captionRoom), y + 25, width, height};
  const int left = p.picture.x, top = p.picture.y;
  p.topX = p.bottomX = left + width + 2;
  p.topY = top + 15;
  p.bottomY = top + height - 22;
  p.labelX = left + width - 16;
  p.labelY = top + height - 47;
  p.bottomCover = {left, top + height - 12, width, 12};
  p.rightCover = {left + width - 18, top, 18, height};
  return p;
}

String AccountingModeLabel(const String& option, const std::vector<String>& optionKeys,
                           const std::vector<String>& optionTexts) {
  // The shorter list sets the end, so a key without a text falls through to the option's own name.
  for (size_t i = 0; i < optionKeys.size() && i < optionTexts.size(); ++i)
    if (optionKeys[i] == option) return optionTexts[i].empty() ? option : optionTexts[i];
  return option;
}

// Each level depends on the one above: the modes need display on, and the last-entry choice also
// needs the first mode. A hidden setting disables them all, yet the three values still show what
// is stored.
AccountingView AccountingViewFor(const String& display, const String& setting, const String& showLast, bool shown) {
  AccountingView v;
  v.display = display.CmpNoCase(L"True") == 0;
  v.showLast = showLast.CmpNoCase(L"True") == 0;
  v.firstMode = setting.CmpNoCase(L"AlwaysEnter") == 0;
  v.displayEnabled = shown;
  v.modesEnabled = v.display && shown;
  v.showLastEnabled = v.modesEnabled && v.firstMode;
  return v;
}

MasterState MasterStateOf(const String& value) {
  if (value.empty()) return MasterState::Empty;
  return value.CmpNoCase(L"True") == 0 ? MasterState::On : MasterState::Other;
}

bool IsEnvelopeInsertKey(const String& key) { return key.StartsWith(L"*ZQEnvelopeInsert"); }

const wchar_t* const kCoverShift = L"-14173";

bool CoverProfileShiftsCover(const String& value, const String& defaultValue) {
  // An empty value counts as no profile, even when the default is not empty.
  return !value.empty() && value.CmpNoCase(defaultValue) != 0;
}

bool CoverProfileUsable(bool coverForAllJobTypes, const String& bookletValue) {
  return coverForAllJobTypes || bookletValue.Contains(L"WrapCoverBook");
}

FoldRows FoldRowsFor(const String& fold) {
  FoldRows rows;
  rows.pressAdjustment = fold.CmpNoCase(L"SpineHalfFold") == 0;
  rows.dummyCrease = fold.CmpNoCase(L"CollateHalfFold") == 0;
  return rows;
}

bool IsBookletFoldOption(const String& value) {
  return value.CmpNoCase(L"False") == 0 || value.CmpNoCase(L"CollateHalfFold") == 0 ||
         value.CmpNoCase(L"SpineHalfFold") == 0;
}

bool IsBookletCreaseOption(const String& value) {
  return value.CmpNoCase(L"False") == 0 || value.CmpNoCase(L"Perfect") == 0;
}

LengthUnit LengthUnitFor(const String& value, bool slit) {
  if (value.empty()) return {};
  // Inches are tested first, then points; any other text that is not empty counts as millimetres.
  // "Points" for a slit gives two decimals, elsewhere one.
  if (value.Contains(L"Inch")) return {L"Inch", L"%.03f"};
  if (value.Contains(L"Point")) return {L"Point", slit ? L"%.02f" : L"%.01f"};
  return {L"MM", L"%.01f"};
}

String InitialSlitUnit(const String& imageShiftUnit, const String& slitDefault) {
  // Points are not carried over from the image shift; the slit's default is used instead.
  return imageShiftUnit.empty() || imageShiftUnit.CmpNoCase(L"Points") == 0 ? slitDefault : imageShiftUnit;
}

String InitialLengthUnit(const String& customUnits, const String& unitDefault) {
  if (customUnits.Contains(L"Inch")) return L"Inches";
  if (customUnits.Contains(L"MM")) return L"MM";
  return unitDefault;
}

int BuiltInWatermarkCount(int loadedCount) { return std::clamp(loadedCount, 0, 5); }

// Positions 1 up to the count are built in, so with five of them 6 is the first that can be
// deleted. Position 0 is refused even when the count is 0.
bool IsWatermarkDeletable(int position, int builtInCount) { return position > 0 && position > builtInCount; }

// Moves the keys found out of remaining, so the caller can lay out what is left without showing a
// key twice. The row follows the order of fixedKeys, and the skipped catalogue key stays in
// remaining.
std::vector<String> SplitRowKeys(const std::vector<String>& fixedKeys, std::vector<String>& remaining) {
  std::vector<String> row;
  for (const String& key : fixedKeys) {
    if (key == L"*ZQSlipSheetPaperCatalog") continue;
    auto at = std::find(remaining.begin(), remaining.end(), key);
    if (at == remaining.end()) continue;
    remaining.erase(at);
    row.push_back(key);
  }
  return row;
}

long RowKeyStyle(const String& key, const String& switchKey, const String& frequencyKey) {
  if (key == switchKey)
    return qvui::kStyleCentreNoColon | qvui::kStyleStateIcons | qvui::kStyleNoLabel | qvui::kStyleItemBitmap;
  return key == frequencyKey ? qvui::kStyleBesideBottomBorder | qvui::kStyleLabelBeside : qvui::kStyleNoLabel;
}

// With the banner off the default states are returned untouched. A missing or unknown source
// enables the page count, the templates and the print cover, but leaves the catalogue as it was.
BannerStates BannerStatesFor(bool bannerOn, bool hasSource, const String& source, const String& templateValue,
                             bool hasPrintCover, const String& printCover) {
  BannerStates b;
  if (!bannerOn) return b;
  b.source = hasSource;
  if (hasSource && source.CmpNoCase(L"Document") == 0) {
    b.pageCount = true;
    b.catalog = true;
  } else if (hasSource && source.CmpNoCase(L"Templates") == 0) {
    b.templates = b.printCover = true;
    // Under templates the catalogue needs the "Default" template and a print cover that exists and
    // is not "False".
    b.catalog = templateValue.CmpNoCase(L"Default") == 0 && hasPrintCover && printCover.CmpNoCase(L"False") != 0;
  } else {
    b.pageCount = b.templates = b.printCover = true;
  }
  return b;
}

// ---- image shift -------------------------------------------------------------------
std::vector<ShiftSlotPlan> PlanImageShiftSlots(const std::vector<String>& keys) {
  std::vector<ShiftSlotPlan> plan(kShiftSlots);
  auto present = [&keys](size_t i) { return i < keys.size() && !keys[i].empty(); };
  // Key index -> slot.
  static const int kKeySlot[] = {kShiftSwitch, kShiftAlign, kShiftUnit, kShiftFrontX,
                                 kShiftFrontY, kShiftBackX, kShiftBackY};
  // A slot whose key is missing or empty keeps its default plan, while the plan still has its full
  // number of slots.
  for (size_t i = 0; i < 7; ++i)
    if (present(i)) plan[size_t(kKeySlot[i])].key = int(i);
  for (int arrow = 0; arrow < 4; ++arrow) {
    // The arrows of a side depend on its X key alone, and the four arrow slots must be consecutive
    // for the addition to reach them.
    if (present(3)) plan[size_t(kShiftFrontUp + arrow)].arrow = arrow;
    if (present(5)) plan[size_t(kShiftBackUp + arrow)].arrow = arrow;
  }
  return plan;
}

ArrowStep ArrowStepOf(int arrow) {
  // Arrows 0 and 3 step one axis up and down by 1, arrows 1 and 2 the other; another number gives
  // the default step.
  switch (arrow) {
    case 0: return {true, 1};
    case 1: return {false, -1};
    case 2: return {false, 1};
    case 3: return {true, -1};
    default: return {};
  }
}

int64_t StepWithin(int64_t value, int delta, int64_t min, int64_t max) {
  const int64_t stepped = value + delta;
  // A value of 95 stepped by 10 within 0 to 100 stops at 100.
  return std::max(min, std::min(max, stepped));
}

String ImageShiftUnitOf(const String& unitValue) {
  if (unitValue.empty()) return String();
  if (unitValue.Contains(L"Inch")) return L"Inch";
  if (unitValue.Contains(L"Point")) return L"Point";
  return L"MM";
}

String MirrorShiftValue(const String& value) {
  if (value.empty()) return value;
  // Works on the text and not on a number, so the decimals stay as written: "1.50" becomes "-1.50"
  // and back.
  return value.StartsWith(L"-") ? value.Mid(1) : L"-" + value;
}

// ---- sign-in -----------------------------------------------------------------------
bool IsThirdPartyAuthOn(const String& value) { return value.CmpNoCase(L"True") == 0 || value.CmpNoCase(L"ON") == 0; }

String LoggedOnAccountName(const String& domain, const String& account, const String& userName) {
  // Both parts are needed for the joined form; with either one empty the user name is returned.
  if (!domain.empty() && !account.empty()) return domain + L"\\" + account;
  return userName;
}

bool ValidationModeFlag(bool windowsLogin, bool specialAlgorithm) { return !windowsLogin || specialAlgorithm; }

std::vector<String> ValidationMessage(bool guest, int32_t result, int32_t rights) {
  // The guest test comes before the result, so a guest gets this message whatever the result says.
  if (guest)
    return {L"Validation successful!\nHowever,you do not have any Tolva printing privileges. Please\ncheck with your "
            L"admin."};
  if (result != 0) return {L"Sorry! The username or password was incorrect.\nPlease check and try again."};
  if (rights == 0)
    return {L"Validation successful!\nHowever, you do not have any\nTolva printing privileges. Please\ncheck with "
            L"your admin."};
  std::vector<String> pieces = {L"Validation successful!\nYour printing privileges are:\n"};
  // The rights are bits: 3 adds both lines after the heading, 2 adds the colour line alone.
  if (rights & 1) pieces.push_back(L"B&W printing\n");
  if (rights & 2) pieces.push_back(L"Color printing\n");
  return pieces;
}

String SignInPrompt(const String& translated) {
  String out = translated;
  // Puts a backslash and an "n" back where a line break stands before "ome"; other line breaks
  // stay.
  out.Replace(L"\nome", L"\\nome");
  return out;
}

}  // namespace qvfeature
