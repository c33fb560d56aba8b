/*
 * Turns number texts into scaled ones, and booklet traits into the rows and picture measures the
 * wizard pages show. The functions hold no state and touch no window: a page passes in flags and
 * sizes and applies the returned struct itself.
 */
#include "quillset/ui/bookletmaker/BmSizeLayoutRules.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>
#include <utility>

namespace bmrules {

namespace {

// Reading stops at the first character that does not fit, so "12 mm" gives 12. Empty text, text
// with no leading number and results that are not finite return false and leave 0.
bool ReadDecimal(const String& text, double& number) {
  number = 0;
  const std::string narrow(text.utf8_str());
  if (narrow.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(narrow.c_str(), &end);
  if (end == narrow.c_str() || !std::isfinite(value)) return false;
  number = value;
  return true;
}

}  // namespace

String ScaleNumberText(const String& text, double factor) {
  double number = 0;
  ReadDecimal(text, number);
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << number * factor;
  return String::FromUTF8(out.str().c_str());
}

String UnscaleTenfold(const String& text) {
  double v = 0;
  ReadDecimal(text, v);
  // 25 becomes 30 and then 3, 24 becomes 29 and then 2, -25 becomes -30 and then -3; 0 takes the
  // second branch, where -0.5 is cut to 0.
  const double x = v > 0 ? v + 5 : v - 5;
  const double cut = std::trunc(x / 10);
  // Held within 64 bits (2^63 itself is out of range).
  const long long held = cut >= 9223372036854775807.0    ? LLONG_MAX
                         : cut <= -9223372036854775808.0 ? LLONG_MIN
                                                         : static_cast<long long>(cut);
  return String::Format(L"%lld", held);
}

SizePageRows SizePageRowsFor(bool coverOn, bool oneUpType, bool saddle, bool nestedSaddle, bool hasTrimPanel) {
  SizePageRows rows;
  rows.oneUp = coverOn && oneUpType;
  rows.coverMediaRow = coverOn && saddle;
  rows.coverSizeRow = rows.oneUp;
  rows.trimSection = rows.oneUp && hasTrimPanel;
  rows.editButtons = rows.oneUp;
  rows.subsetRow = nestedSaddle;
  rows.unitRadio = rows.oneUp && hasTrimPanel;
  return rows;
}

SheetPicture SheetPictureFor(int kind, bool oneUp, int w, int h) {
  SheetPicture p;
  p.first = kind == 1 ? 24 : 22;
  p.second = kind == 1 ? 25 : 23;
  // Returns before the swap below, so a one-up booklet bound on the right still shows image 22.
  if (oneUp) {
    p.both = false;
    p.size = wxSize(w + 8, h + 8);
    return p;
  }
  if (kind == 2) std::swap(p.first, p.second);
  p.across = kind == 1;
  // Each image has a margin of 4 around it: two of 60 x 80 side by side need 136 x 88 with the
  // second at (72, 4); stacked they need 68 x 176 with the second at (4, 92).
  p.size = kind == 1 ? wxSize(w + 8, 2 * h + 16) : wxSize(2 * w + 16, h + 8);
  p.secondAt = kind == 1 ? wxPoint(4, p.size.y / 2 + 4) : wxPoint(p.size.x / 2 + 4, 4);
  return p;
}

LayoutPageRows LayoutPageRowsFor(bool oneUp, bool hasScaling, bool hasBodyShiftPanel, bool hasMarginPanel) {
  LayoutPageRows rows;
  rows.scaling = hasScaling && oneUp;
  rows.bodyShiftPanel = hasBodyShiftPanel && oneUp;
  rows.marginPanel = hasMarginPanel && oneUp;
  rows.gutter = !oneUp;
  rows.bodyPositionBox = oneUp;
  rows.unitRadio = rows.bodyShiftPanel || rows.marginPanel;
  // The gutter row and this title go with booklets that are not one-up; without a scaling setting
  // the default title stays.
  if (hasScaling && !oneUp) rows.title = "Select body alignment";
  return rows;
}

}  // namespace bmrules
