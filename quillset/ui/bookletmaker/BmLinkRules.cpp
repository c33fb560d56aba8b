/*
 * Holds the booklet maker's calculations and decisions as plain functions without windows or
 * shared state. Sizes travel as whole thousandths: PlanCalculatorChanges turns the calculator's
 * records into steps, ComputeSizeChoice narrows a size step's range against the model's bounds,
 * and SizeWithinLimits tests a size against the result. The other functions convert between stored
 * text and calculator numbers, or map codes, edges, trim types and units. Unreadable text becomes
 * 0, and scaled numbers are held at the ends of the integer range.
 */
#include "quillset/ui/bookletmaker/BmLinkRules.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>

namespace bmrules {

LinkReaction ReactionForLink(int type) {
  switch (type) {
    case 0: return LinkReaction::BookletType;
    case 5: return LinkReaction::CheckBoxFollow;
    case 7: return LinkReaction::SpineWidth;
    case 9: return LinkReaction::Centering;
    case 12: return LinkReaction::Units;
    case 20: return LinkReaction::TrimType;
    case 21: return LinkReaction::TrimSwitch;
    case 22: return LinkReaction::LinkedTrim;
    case 31: return LinkReaction::FaceTrimOnly;
    case 32: return LinkReaction::TrimValue;
    case 33: return LinkReaction::FinishSize;
    // Code 40 is known and asks for nothing, which differs from an unknown code: that one is
    // passed on.
    case 40: return LinkReaction::None;
    default: return LinkReaction::PassOn;
  }
}

uint32_t ToThousandths(double points) {
  const double t = std::trunc(points * 1000.0);
  // Written as a negated test so that NaN gives 0 too, like zero and negative input. Fractions are
  // cut: 8.5 gives 8500 and 0.0009 gives 0.
  if (!(t > 0)) return 0;
  if (t >= double(UINT32_MAX)) return UINT32_MAX;
  return uint32_t(t);
}

// Records 113 and 115 are widths, each completed by the height record numbered one higher. 113,
// 114, 120 becomes two steps: one body size step and one plain step for 120.
std::vector<ChangeStep> PlanCalculatorChanges(const TrimChangeList& records) {
  std::vector<ChangeStep> steps;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TrimChange& r = records[i];
    ChangeStep step;
    if (r.number != 113 && r.number != 115) {
      step.record = r;
      steps.push_back(step);
      continue;
    }
    // The height record belongs to the width record before it.
    if (i + 1 >= records.size() || records[i + 1].number != r.number + 1) continue;
    const TrimChange& h = records[++i];
    step.size = true;
    step.rebuild.body = r.number == 113;
    step.rebuild.widthMin = ToThousandths(r.lower);
    step.rebuild.widthMax = ToThousandths(r.upper);
    step.rebuild.targetWidth = ToThousandths(r.value);
    step.rebuild.heightMin = ToThousandths(h.lower);
    step.rebuild.heightMax = ToThousandths(h.upper);
    step.rebuild.targetHeight = ToThousandths(h.value);
    steps.push_back(step);
  }
  return steps;
}

namespace {

int32_t Computed(uint32_t target, int32_t minimum, int32_t maximum) {
  // The added half thousandth keeps a division that lands just below a whole number from being cut
  // to the one before: 612000 becomes about 612000.5 and is cut back to 612000.
  double t = std::trunc((target / 1000.0 + 0.0005) * 1000.0);
  int64_t v = int64_t(std::min(t, double(INT32_MAX)));
  if (v < minimum) v = minimum;
  // The maximum is applied last, so it wins if the bounds cross.
  if (v > maximum) v = maximum;
  return int32_t(v);
}

// Acts on a fixed size only, where minimum and maximum are equal. If the current size is less than
// 1000 away, it replaces all three: a fixed 612000 with a current 612283 becomes 612283, while
// 613000 changes nothing.
void Snap(uint32_t& minimum, uint32_t& maximum, uint32_t& target, int32_t current) {
  if (minimum != maximum) return;
  const int64_t d = int64_t(current) - int64_t(minimum);
  if (d > -1000 && d < 1000) minimum = maximum = target = uint32_t(current);
}

}  // namespace

SizeChoiceLimits ComputeSizeChoice(const SizeChoiceInput& in) {
  SizeChoiceLimits out;
  uint32_t wmin = in.widthMin, wmax = in.widthMax, hmin = in.heightMin, hmax = in.heightMax;
  uint32_t tw = in.targetWidth, th = in.targetHeight;
  int32_t cw = in.currentWidth, ch = in.currentHeight;
  // A current size that was not accepted is replaced by the target, so it cannot widen the range
  // below.
  if (!in.currentAccepted) {
    cw = int32_t(std::min<uint32_t>(tw, INT32_MAX));
    ch = int32_t(std::min<uint32_t>(th, INT32_MAX));
  }
  Snap(wmin, wmax, tw, cw);
  Snap(hmin, hmax, th, ch);
  // A body size is handled with its longer side as the width. The swap follows Snap, which
  // therefore compares the sides as they came in.
  if (in.body && cw < ch) std::swap(cw, ch);
  // Widened to the current size (unsigned comparisons).
  wmin = std::min(wmin, uint32_t(cw));
  wmax = std::max(wmax, uint32_t(cw));
  hmin = std::min(hmin, uint32_t(ch));
  hmax = std::max(hmax, uint32_t(ch));
  // A bound of 0..0 is a size record the model does not have: it bounds
  // nothing (else every size, the current one too, would fall outside).
  const bool widthBound = in.boundWidthMax > 0, heightBound = in.boundHeightMax > 0;
  const int32_t w = widthBound ? Computed(tw, in.boundWidthMin, in.boundWidthMax) : Computed(tw, 0, INT32_MAX);
  const int32_t h = heightBound ? Computed(th, in.boundHeightMin, in.boundHeightMax) : Computed(th, 0, INT32_MAX);
  out.computedWidth = w / 1000.0;
  out.computedHeight = h / 1000.0;
  out.computedText = String::Format(L"%.3f %.3f", out.computedWidth, out.computedHeight);
  auto clip = [](uint32_t v) { return int32_t(std::min<uint32_t>(v, INT32_MAX)); };
  // The range is cut to the model's bounds: 500000 to 700000 with a bound of 300000 to 612000
  // leaves 500000 to 612000. If the two do not overlap, the minimum ends above the maximum and
  // SizeWithinLimits rejects every size.
  out.widthMin = widthBound ? std::max(clip(wmin), in.boundWidthMin) : clip(wmin);
  out.widthMax = widthBound ? std::min(clip(wmax), in.boundWidthMax) : clip(wmax);
  out.heightMin = heightBound ? std::max(clip(hmin), in.boundHeightMin) : clip(hmin);
  out.heightMax = heightBound ? std::min(clip(hmax), in.boundHeightMax) : clip(hmax);
  out.currentWidth = cw;
  out.currentHeight = ch;
  // The target is returned as Snap left it, without the model's bounds; the computed size is the
  // one held within them.
  out.targetWidth = tw;
  out.targetHeight = th;
  return out;
}

bool SizeWithinLimits(int32_t width, int32_t height, const SizeChoiceLimits& l) {
  return width >= l.widthMin && width <= l.widthMax && height >= l.heightMin && height <= l.heightMax;
}

namespace {

double ReadDecimal(const String& text) {
  double v = 0;
  wxString t = text;
  t.Trim(true).Trim(false);
  // A comma is read as the decimal point whatever the locale, so "1,5" is 1.5. "1,234.5" turns
  // into "1.234.5", fails to parse and gives 0.
  t.Replace(L",", L".");
  if (t.empty() || !t.ToCDouble(&v) || !std::isfinite(v)) return 0;
  return v;
}

double PowerOfTen(int decimals) { return std::pow(10.0, std::max(0, std::min(decimals, 9))); }

}  // namespace

double ValueForCalculator(const String& stored, int decimals) {
  // The value passes through single precision, so long numbers lose digits: "16777217" is read as
  // 16777216.
  const double v = double(float(ReadDecimal(stored)));
  return v / PowerOfTen(decimals);
}

String CalculatorRangeText(double low, double high, int decimals) {
  const int d = std::max(0, std::min(decimals, 9));
  return wxString::FromCDouble(low, d) + L"-" + wxString::FromCDouble(high, d);
}

int32_t ScaleFromCalculator(double value, int decimals) {
  if (!std::isfinite(value)) return 0;
  double s = value * PowerOfTen(decimals);
  // Halves round away from zero: with no decimals 2.5 gives 3 and -2.5 gives -3.
  s = s < 0 ? std::ceil(s - 0.5) : std::floor(s + 0.5);
  if (s >= INT32_MAX) return INT32_MAX;
  if (s <= INT32_MIN) return INT32_MIN;
  return int32_t(s);
}

namespace {
// Converting a double outside the range of int32_t is undefined, so the value is held at the
// limits first.
int32_t Held(double s) {
  if (s >= INT32_MAX) return INT32_MAX;
  if (s <= INT32_MIN) return INT32_MIN;
  return int32_t(s);
}
}  // namespace

int32_t ScaleUpFromCalculator(double value, int decimals) {
  // A hair's tolerance: 612.0000001 is 612, not 613.
  return std::isfinite(value) ? Held(std::ceil(value * PowerOfTen(decimals) - 1e-6)) : 0;
}

int32_t ScaleDownFromCalculator(double value, int decimals) {
  // The tolerance works upward here: with no decimals 611.9999999 is 612, while 612.7 is still
  // 612.
  return std::isfinite(value) ? Held(std::floor(value * PowerOfTen(decimals) + 1e-6)) : 0;
}

double SpineForCalculator(const String& stored, int decimals) {
  double v = ReadDecimal(stored);
  // Scales by repeated multiplication and without the single precision step of ValueForCalculator,
  // so the last digits of the two can differ. A negative count leaves the value unscaled.
  for (int i = 0; i < decimals && i < 9; ++i) v *= 0.1;
  return v;
}

long LeadingInteger(const String& text) {
  const wxString t = text;
  const wchar_t* s = t.wc_str();
  wchar_t* end = nullptr;
  errno = 0;
  const long v = std::wcstol(s, &end, 10);
  // Text that does not start with a number gives 0, and anything after the digits is ignored.
  return end == s ? 0 : v;
}

// The fraction is cut before the comparison, so "2834.9" does not reach the limit and "2835" does.
bool SpineAsksForCrease(const String& value) { return !value.empty() && LeadingInteger(value) >= 2835; }

// The calculator swaps the codes of PageBindingEdge: right is 1 there and 2 here, top is 2 there
// and 1 here.
int32_t CalculatorBindingCode(int pageEdge) { return pageEdge == 1 ? 2 : pageEdge == 2 ? 1 : 0; }

// Top wins when both flags are set.
int PageBindingEdge(bool top, bool right) { return top ? 2 : right ? 1 : 0; }

TrimEnables TrimEnablesFor(const String& trimType, bool faceOnly) {
  TrimEnables e;
  const bool none = trimType == L"None";
  const bool byValue = trimType == L"TrimByValue";
  e.faceOnlyEnabled = byValue;
  // Face-only trimming goes with "TrimByValue" alone. Under another type the flag is cleared and
  // the reset reported, so the caller can clear its control.
  if (!byValue && faceOnly) {
    e.faceOnlyReset = true;
    faceOnly = false;
  }
  e.anglesEnabled = !none;
  // "MinTrim" still allows the angles, but opens no input and no picture.
  if (!none && trimType != L"MinTrim") {
    e.inputs[0] = e.inputs[1] = trimType == L"TrimByFinish";
    e.inputs[2] = byValue;
    // With face-only set, "TrimByValue" opens just the third input; without it, the last two open
    // as well.
    e.inputs[3] = e.inputs[4] = byValue && !faceOnly;
    e.pictureEnabled = true;
  }
  return e;
}

// Any unit other than "MM", an empty one included, gets index 1, which UnitValueForIndex turns
// back into "Inch".
int UnitsIndexFor(const String& unit) { return unit == L"MM" ? 0 : 1; }
String UnitValueForIndex(int index) { return index != 0 ? L"Inch" : L"MM"; }

}  // namespace bmrules
