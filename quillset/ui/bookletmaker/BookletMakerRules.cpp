/*
 * Holds the booklet maker's calculations and choices as free functions that keep no state:
 * calculator changes, size limits, cover input, picture geometry, wizard moves, cover sheets and
 * summary text. PlanCalculatorChanges pairs width and height records in the same thousandths of a
 * point that ComputeSizeChoice takes, and SizeWithinLimits tests a size against that result. On
 * the cover sheet, PanelBox and BoxForPanelClick share one box numbering with CoverPanelLook. The
 * summary grows by appending to one SummaryText, so the order of the calls is the order of the
 * lines.
 */
#include "quillset/ui/bookletmaker/BookletMakerRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <locale>
#include <sstream>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/ui/bookletcontrols/BookletControlRules.h"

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
    // Type 40 ends here with no reaction, whereas a number without a case is passed on.
    case 40: return LinkReaction::None;
    default: return LinkReaction::PassOn;
  }
}

// Cuts off instead of rounding: 12.3456 points give 12345.
uint32_t ToThousandths(double points) {
  const double t = std::trunc(points * 1000.0);
  // Written as a negated test so that NaN, which fails every comparison, gives 0 together with
  // zero and negative values.
  if (!(t > 0)) return 0;
  // Capped before the cast, because converting a double outside the range of uint32_t is
  // undefined.
  if (t >= double(UINT32_MAX)) return UINT32_MAX;
  return uint32_t(t);
}

// Turns calculator records into steps in their order, joining a width and its height into one size
// step. The records 113, 114, 20 give a body size step and then a plain step for 20. A width whose
// next record is not its height gives no step.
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
    // Moving the index here uses up the height record; otherwise the loop would add it again as a
    // plain step.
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
  // Half a thousandth is added before cutting off, so that a quotient stored just under its true
  // value does not lose a whole unit: 612000 becomes 612000.5 and then 612000.
  double t = std::trunc((target / 1000.0 + 0.0005) * 1000.0);
  int64_t v = int64_t(std::min(t, double(INT32_MAX)));
  if (v < minimum) v = minimum;
  // Tested last, so the maximum wins if the two bounds contradict each other.
  if (v > maximum) v = maximum;
  return int32_t(v);
}

// Replaces a fixed size by the current one when they differ by less than 1000, one point. With all
// three at 612000 and a current 612283, all three become 612283. A real range is left alone.
void Snap(uint32_t& minimum, uint32_t& maximum, uint32_t& target, int32_t current) {
  if (minimum != maximum) return;
  const int64_t d = int64_t(current) - int64_t(minimum);
  if (d > -1000 && d < 1000) minimum = maximum = target = uint32_t(current);
}

}  // namespace

// The order matters: pick the current size, snap to it, turn it, widen the range to include it,
// then apply the model's bounds. The computed size comes from the target after snapping and is
// held to the bounds, not to the widened range.
SizeChoiceLimits ComputeSizeChoice(const SizeChoiceInput& in) {
  SizeChoiceLimits out;
  uint32_t wmin = in.widthMin, wmax = in.widthMax, hmin = in.heightMin, hmax = in.heightMax;
  uint32_t tw = in.targetWidth, th = in.targetHeight;
  int32_t cw = in.currentWidth, ch = in.currentHeight;
  // A current size that was not accepted must not stretch the range, so the target takes its
  // place.
  if (!in.currentAccepted) {
    cw = int32_t(std::min<uint32_t>(tw, INT32_MAX));
    ch = int32_t(std::min<uint32_t>(th, INT32_MAX));
  }
  Snap(wmin, wmax, tw, cw);
  Snap(hmin, hmax, th, ch);
  // A body's current size is laid with its longer side as the width. This comes after snapping,
  // which compares the sides as they were given.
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
  // Keeps a large unsigned limit from turning negative in the signed comparisons below.
  auto clip = [](uint32_t v) { return int32_t(std::min<uint32_t>(v, INT32_MAX)); };
  // The bounds win over the widening: a range widened down to a current width of 200000 still
  // starts at 210000 when that is boundWidthMin.
  out.widthMin = widthBound ? std::max(clip(wmin), in.boundWidthMin) : clip(wmin);
  out.widthMax = widthBound ? std::min(clip(wmax), in.boundWidthMax) : clip(wmax);
  out.heightMin = heightBound ? std::max(clip(hmin), in.boundHeightMin) : clip(hmin);
  out.heightMax = heightBound ? std::min(clip(hmax), in.boundHeightMax) : clip(hmax);
  out.currentWidth = cw;
  out.currentHeight = ch;
  out.targetWidth = tw;
  out.targetHeight = th;
  return out;
}

bool SizeWithinLimits(int32_t width, int32_t height, const SizeChoiceLimits& l) {
  return width >= l.widthMin && width <= l.widthMax && height >= l.heightMin && height <= l.heightMax;
}

namespace {

// Reads a whole number text with either a comma or a dot as decimal point, whatever the locale.
// Text left over after the number makes it 0, so 1,5 gives 1.5 but 1,234.5 gives 0.
double ReadDecimal(const String& text) {
  double v = 0;
  wxString t = text;
  t.Trim(true).Trim(false);
  t.Replace(L",", L".");
  if (t.empty() || !t.ToCDouble(&v) || !std::isfinite(v)) return 0;
  return v;
}

double PowerOfTen(int decimals) { return std::pow(10.0, std::max(0, std::min(decimals, 9))); }

}  // namespace

double ValueForCalculator(const String& stored, int decimals) {
  // The trip through float keeps about seven significant digits of the stored number.
  const double v = double(float(ReadDecimal(stored)));
  return v / PowerOfTen(decimals);
}

// Rounds halves away from zero: with one decimal, 1.25 gives 13 and -1.25 gives -13. Results too
// large for int32_t stop at its limits, and NaN or infinity gives 0.
int32_t ScaleFromCalculator(double value, int decimals) {
  if (!std::isfinite(value)) return 0;
  double s = value * PowerOfTen(decimals);
  s = s < 0 ? std::ceil(s - 0.5) : std::floor(s + 0.5);
  if (s >= INT32_MAX) return INT32_MAX;
  if (s <= INT32_MIN) return INT32_MIN;
  return int32_t(s);
}

// Steps down by repeated multiplication and stays in double, so the last digits can differ from
// what ValueForCalculator gives for the same text.
double SpineForCalculator(const String& stored, int decimals) {
  double v = ReadDecimal(stored);
  for (int i = 0; i < decimals && i < 9; ++i) v *= 0.1;
  return v;
}

long LeadingInteger(const String& text) {
  const wxString t = text;
  // The pointer refers to the buffer of t, which is why t is a named local that lives as long as
  // the parse.
  const wchar_t* s = t.wc_str();
  wchar_t* end = nullptr;
  errno = 0;
  const long v = std::wcstol(s, &end, 10);
  // An unmoved end pointer means that no digits were found. A text such as 12.7 mm gives 12.
  return end == s ? 0 : v;
}

// Just the whole part counts, so 2834.9 does not reach the limit.
bool SpineAsksForCrease(const String& value) { return !value.empty() && LeadingInteger(value) >= 2835; }

// PageBindingEdge numbers the right edge 1 and the top edge 2; the calculator uses the two numbers
// the other way round.
int32_t CalculatorBindingCode(int pageEdge) { return pageEdge == 1 ? 2 : pageEdge == 2 ? 1 : 0; }

// Top wins when both flags are set.
int PageBindingEdge(bool top, bool right) { return top ? 2 : right ? 1 : 0; }

TrimEnables TrimEnablesFor(const String& trimType, bool faceOnly) {
  TrimEnables e;
  const bool none = trimType == L"None";
  const bool byValue = trimType == L"TrimByValue";
  e.faceOnlyEnabled = byValue;
  // Face-only has a meaning for TrimByValue alone. For another type the caller is told to reset
  // it, and the local copy is cleared.
  if (!byValue && faceOnly) {
    e.faceOnlyReset = true;
    faceOnly = false;
  }
  e.anglesEnabled = !none;
  // MinTrim keeps the angles but gets no inputs and no picture. The inputs follow the positions of
  // TrimLabelFor: 0 and 1 finish size, 2 face, 3 and 4 the other two edges. TrimByValue with
  // face-only enables just input 2.
  if (!none && trimType != L"MinTrim") {
    e.inputs[0] = e.inputs[1] = trimType == L"TrimByFinish";
    e.inputs[2] = byValue;
    e.inputs[3] = e.inputs[4] = byValue && !faceOnly;
    e.pictureEnabled = true;
  }
  return e;
}

// The values and texts are parallel: an index into one must mean the same entry in the other.
const wchar_t* const kCoverInputValues[3] = {L"MultiPageNoSpine", L"SinglePageSpread", L"PrePrinted"};
const wchar_t* const kCoverInputTexts[3] = {L"Front & Back Separately", L"Front & Back Together", L"Pre-Printed"};

int CoverInputIndex(const String& current, const std::vector<String>& values) {
  // Both spread values share the one "together" entry, and their difference is held by a separate
  // choice.
  if (current == L"TwoPageSpread") return 1;
  int index = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!values[i].empty() && values[i] == current) {
      index = int(i);
      break;
    }
  // An empty second value is an entry that the list does not show, so the entries after it move
  // up: PrePrinted goes from 2 to 1.
  if (index > 1 && values.size() > 1 && values[1].empty()) --index;
  return index;
}

String CoverInputValueForText(const String& text, const std::vector<String>& texts,
                              const std::vector<String>& values, const String& current) {
  String value;
  for (std::size_t i = 0; i < texts.size() && i < values.size(); ++i)
    if (!texts[i].empty() && texts[i] == text) {
      value = values[i];
      break;
    }
  // The "together" text stands for both spreads, so choosing it again must not turn a current
  // TwoPageSpread into SinglePageSpread. An empty current value takes the new one.
  if (value == L"SinglePageSpread" && current != L"PrePrinted" && current != L"MultiPageNoSpine" && !current.empty())
    return current;
  return value;
}

CoverInputSelection SelectCoverInput(const String& current, bool oneUpPerfect) {
  CoverInputSelection s;
  if (current == L"SinglePageSpread" || current == L"TwoPageSpread") {
    s.coverFor = current == L"SinglePageSpread" ? 0 : 1;
    s.input = 1;
  } else if (current == L"PrePrinted") {
    // Makes the same shift as CoverInputIndex: without the spread entry, PrePrinted is second in
    // the list.
    s.input = oneUpPerfect ? 2 : 1;
  }
  return s;
}

// A unit other than MM counts as inches, so Point comes back from UnitValueForIndex as Inch.
int UnitsIndexFor(const String& unit) { return unit == L"MM" ? 0 : 1; }
int UnitFactorFor(bool inches) { return inches ? 25 : 1; }
String UnitValueForIndex(int index) { return index != 0 ? L"Inch" : L"MM"; }

// Keeps the two values adding up to the total. With total 100, limits 30 to 90 and a changed value
// of 80, the partner would be 20; it is raised to 30 and the changed value drops to 70.
PairedValues SyncPaired(long changedValue, long total, long minimum, long maximum) {
  PairedValues p;
  long v = total - changedValue;
  if (v < minimum) {
    v = minimum;
    p.clamped = true;
  } else if (v > maximum) {
    v = maximum;
    p.clamped = true;
  }
  p.paired = v;
  p.changed = p.clamped ? total - v : changedValue;
  return p;
}

const wchar_t* TrimLabelFor(int position, int binding) {
  static const wchar_t* const kLabels[5][3] = {
      {L"Finish Width", L"Finish Width", L"Finish Height"},
      {L"Finish Height", L"Finish Height", L"Finish Width"},
      {L"Face Trim", L"Face Trim", L"Face Trim"},
      {L"Head Trim", L"Foot Trim", L"Right Trim"},
      {L"Foot Trim", L"Head Trim", L"Left Trim"},
  };
  if (position < 0 || position > 4) return L"";
  // A binding on the right swaps head and foot, one at the top turns width and height around, and
  // other numbers use the first column.
  const int column = binding == 1 ? 1 : binding == 2 ? 2 : 0;
  return kLabels[position][column];
}

// Splits at the first dash without trimming, so the spaces of "10 - 20" stay on the parts. A
// single value serves as both ends.
void SplitRangeText(const String& range, String& low, String& high) {
  const int dash = range.Find(L'-');
  if (dash == wxNOT_FOUND) {
    low = high = range;
    return;
  }
  low = range.Left(std::size_t(dash));
  high = range.Mid(std::size_t(dash) + 1);
}

// Sizes are given for 96 dpi: 14 pixels become 21 at 144 dpi. A dpi of zero or less is read as 96.
int ScaledPixels(int n, int dpi) {
  if (dpi <= 0) dpi = 96;
  return int(std::lround(double(n) * dpi / 96.0));
}

wxRect TrimFinishedRect(const wxRect& p, int binding, int t, int dpi) {
  // At the top binding the height is derived from the picture's width: a picture 200 wide at 96
  // dpi gives 160 by 180. The trim t has no effect in this branch.
  if (binding == 2)
    return wxRect(p.x + ScaledPixels(20, dpi), p.y, p.width - ScaledPixels(40, dpi), p.width - ScaledPixels(20, dpi));
  wxRect f(p.x, p.y + t, p.width - 12, p.height - 2 * t);
  // The 12 pixels come off the side away from the binding, so with the binding at the right the
  // rectangle starts 12 further in.
  if (binding == 1) f.x = p.x + 12;
  return f;
}

wxRect BodyContentRect(const wxRect& picture, int binding, bool centred, int dpi) {
  wxRect r = picture;
  // A body that is not centred moves towards its binding edge: right for 1, up for 2, otherwise
  // left. The size does not depend on the move; 100 by 140 at 96 dpi shrinks to 72 by 112.
  if (!centred) {
    if (binding == 1)
      r.x += 14;
    else if (binding == 2)
      r.y -= 14;
    else
      r.x -= 14;
  }
  const int inset = ScaledPixels(14, dpi);
  return wxRect(r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset);
}

wxRect BodySpineRect(const wxRect& picture, int binding, int dpi) {
  wxRect s = picture;
  const int bar = ScaledPixels(4, dpi);
  if (binding == 2) {
    s.height = bar;
  } else if (binding == 1) {
    s.x = s.x + s.width - bar;
    s.width = bar;
  } else {
    s.width = bar;
  }
  return s;
}

// The spine lies in the middle of the opened cover, so left and right bindings give the same band
// and just the top binding turns it.
wxRect CoverSpineRect(const wxRect& picture, int binding, int dpi) {
  wxRect s = picture;
  const int band = ScaledPixels(10, dpi);
  if (binding == 2) {
    s.y = s.y + (s.height - band) / 2;
    s.height = band;
  } else {
    s.x = s.x + (s.width - band) / 2;
    s.width = band;
  }
  return s;
}

double CoverLabelScale(std::size_t n) {
  if (n <= 9) return 1.0;
  if (n <= 13) return 0.75;
  if (n <= 15) return 0.65;
  return 0.6;
}

// ---- the cover-media dialog's sizes ----

std::vector<String> CoverMediaSizes(const std::vector<SizeOption>& options, const String& selected, int32_t width,
                                    int32_t height, bool staticSaddle, bool slitter, const String& customOption,
                                    const String& customText) {
  // Returns the selected size without checking that it is among the options.
  if (staticSaddle && !slitter) return {selected};
  std::vector<String> out;
  for (const SizeOption& o : options) {
    if (o.value == customOption) {
      out.push_back(customText);
      continue;
    }
    // Sizes too small in either direction are dropped, unless a slitter is used. An option without
    // a measured size cannot be compared and stays, and the custom entry has already been added
    // above.
    if (!slitter && o.measured && (o.width < width || o.height < height)) continue;
    out.push_back(o.text);
  }
  return out;
}

}  // namespace bmrules

// ---- the wizard ----
namespace bmrules {

WizardMove NextWizardStep(int shown, int direction, bool coverUsed) {
  WizardMove move;
  // Tested before moving, so the step number never runs past the last step on Next.
  if (shown == kFinishStep && direction > 0) {
    move.finish = true;
    move.step = shown;
    return move;
  }
  move.step = shown + direction;
  // The sum gives the step on the far side of the cover: 2 when going forward, 0 when going back.
  if (move.step == kCoverStep && !coverUsed) move.step = direction + 1;
  // Nothing lies before the first step.
  if (move.step < kStartStep) move.step = shown;
  return move;
}

int BasicTabStep(int shown, bool coverUsed) { return shown == kCoverStep && !coverUsed ? kSizeStep : shown; }

int GrowableButtonColumn(bool basic, bool helpButton) {
  const int help = helpButton ? 1 : 0;
  return basic ? help : 2 + help;
}

WizardContentSize WizardContentMinSize(const WizardMetrics& m) {
  WizardContentSize size;
  const int needed = m.contentHeight + m.nextHeight + 2 * m.gap + 2 * m.caption;
  size.fits = m.displayHeight >= needed;
  // When the display is too low, the height comes from the display and no longer from the content,
  // and the width makes room for the scroll bar.
  if (!size.fits) {
    size.width = m.contentWidth + m.gap + m.scrollBar;
    size.height = m.displayHeight - m.nextHeight - 2 * m.gap - 2 * m.caption - m.okHeight;
  } else {
    size.width = m.contentWidth + m.gap;
    size.height = m.contentHeight + m.caption + 2 * m.gap - m.okHeight;
  }
  return size;
}

std::vector<String> WizardRecordedKeys(const std::vector<String>& layoutKeys,
                                       const std::function<bool(const String&)>& isBookletKey,
                                       const std::vector<String>& mediaKeys, bool driverHost) {
  std::vector<String> keys;
  // Layout keys stay in pane order ahead of the media keys. A key found in both lists is recorded
  // twice.
  for (const String& key : layoutKeys)
    if (isBookletKey && isBookletKey(key)) keys.push_back(key);
  keys.insert(keys.end(), mediaKeys.begin(), mediaKeys.end());
  if (driverHost) keys.push_back(L"*ZQPrintSize");
  return keys;
}

std::vector<StringPair> WithoutBookletConditions(const std::vector<StringPair>& conditions) {
  std::vector<StringPair> kept;
  for (const StringPair& c : conditions)
    if (c.key != L"*ZQRIPBooklet") kept.push_back(c);
  return kept;
}

std::vector<String> KeysUnusedByType(bool oneUpPerfect, const UnusedBookletKeys& k) {
  std::vector<String> keys;
  if (oneUpPerfect) {
    // The margin key is reset just when the model has the horizontal body shift.
    if (k.hasBodyShiftH) keys.push_back(k.marginKey);
    keys.push_back(k.subsetKey);
    keys.push_back(L"*ZQBookletCreep");
  } else {
    keys = {L"*ZQBookCoverSize", L"*ZQBookAutoSpine",  k.spineKey,           L"*ZQBookSpineContentType",
            L"*ZQBookScaling",   L"*ZQBookBodyShiftH", L"*ZQBookBodyShiftV", L"*ZQBookCoverShiftH",
            L"*ZQBookCoverShiftV"};
  }
  keys.erase(std::remove_if(keys.begin(), keys.end(), [](const String& key) { return key.empty(); }), keys.end());
  return keys;
}

}  // namespace bmrules

// ==== the type page and the cover page with its sheet pictures ====
namespace bmrules {

// Three neighbouring picture indexes form one type group. Index 4 is in type group 1 and gives 2;
// a negative index counts as the first group. Without version40 the first group splits by cover
// into 0 and 1.
int TypePictureGroup(int pictureIndex, bool version40, bool coverEnabled) {
  const int typeGroup = pictureIndex >= 0 ? pictureIndex / 3 : 0;
  if (typeGroup == 0 && !version40) return coverEnabled ? 1 : 0;
  return typeGroup + 1;
}

// Each binding takes a block of five numbers, so group must stay within 0 to 4. Group 2 with
// binding 1 gives 18.
int BindingPictureNumber(int group, int binding) { return 11 + group + 5 * binding; }

wxRect BindingRect(int n, int listLeft, int listBottom, const wxSize& picture, int gap) {
  const int w = std::max(0, picture.x), h = std::max(0, picture.y);
  // Rectangles are 20 wider than the picture and start 40 plus its width apart, which leaves 20
  // pixels between them: a picture 60 wide gives 80 wide rectangles every 100.
  return wxRect(listLeft + n * (w + 40), listBottom + gap, w + 20, h + 20);
}

int HitTestRects(const std::vector<wxRect>& rects, const wxPoint& point) {
  // By hand: the headless library links no drawing code.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const wxRect& r = rects[i];
    // The right and bottom edges do not belong to a rectangle, so rectangles that touch never both
    // claim a point. The first hit wins.
    if (point.x >= r.x && point.y >= r.y && point.x < r.x + r.width && point.y < r.y + r.height) return int(i);
  }
  return -1;
}

BindingFill BindingFillFor(int n, int selected, int hovered) {
  // Selection is tested first, so hovering over the selected binding does not change its fill.
  if (n == selected) return BindingFill::Selected;
  if (n == hovered) return BindingFill::Hovered;
  return BindingFill::Plain;
}

// Side1 is the side read first: the outside of the front cover but the inside of the back cover.
// Side2 is the other one, and an unknown value sets neither.
CoverSides CoverSidesOf(const String& value, bool front) {
  CoverSides sides;
  if (value == L"Both") {
    sides.outside = sides.inside = true;
  } else if (value == L"Side1") {
    (front ? sides.outside : sides.inside) = true;
  } else if (value == L"Side2") {
    (front ? sides.inside : sides.outside) = true;
  }
  return sides;
}

// Works out the stored value after a click on one side's box. On a front cover, the outside box
// turns None into Side1, and clearing it from Both leaves Side2. An unknown current value comes
// back unchanged.
String NextCoverSide(const String& current, bool front, bool outside, bool on, bool offersBlank, bool prePrinted) {
  String next = current;
  if (current == L"Blank" || current == L"None" || current == L"AnySide") {
    next = (front == outside) ? L"Side1" : L"Side2";
  } else if (current == L"Both") {
    // The side left over.
    next = (front == outside) ? L"Side2" : L"Side1";
  } else if (current == L"Side1" || current == L"Side2") {
    // With one side set, a box turned on must be the other one, and a box turned off leaves
    // nothing.
    next = on ? L"Both" : L"None";
  }
  // An empty side is stored as Blank where the model offers it, except for pre-printed covers.
  if (next == L"None" && offersBlank && !prePrinted) next = L"Blank";
  return next;
}

String SpreadCoverInput(bool insideSet) { return insideSet ? L"TwoPageSpread" : L"SinglePageSpread"; }

String DetectedSpineText(int32_t inchThousandths, const String& inches, int32_t mmThousandths, const String& mm) {
  return wxString::Format(L"%0.2f %s, %0.2f %s", inchThousandths / 1000.0, wxString(inches), mmThousandths / 1000.0,
                          wxString(mm));
}

bool SpineWidthInUnits(const String& points, int32_t& inchThousandths, int32_t& mmThousandths) {
  String text = points;
  text.Trim(false).Trim(true);
  if (text.empty()) return false;
  // The parser expects a width and a height, so the one length is given twice and the height is
  // ignored.
  const String pair = text + L" " + text;
  int32_t h = 0;
  // Millimetres are not written when the inch reading fails, so both results count just on a true
  // return.
  if (!ZQCustomSizeInfo::ParseSizeText(pair, inchThousandths, h, L"Point", L"Inch", L" ")) return false;
  return ZQCustomSizeInfo::ParseSizeText(pair, mmThousandths, h, L"Point", L"MM", L" ");
}

int SourceRadioIndex(const String& current, const std::vector<String>& offered) {
  // The two spreads share one radio button. A value that is not offered selects the first.
  const String value = current == L"TwoPageSpread" ? String(L"SinglePageSpread") : current;
  for (std::size_t i = 0; i < offered.size(); ++i)
    if (offered[i] == value) return int(i);
  return 0;
}

// Boxes 0 and 2 are the outside of the front and back cover, 3 and 5 their insides. On the outside
// of a sheet bound at the right the front cover lies to the left; turning the sheet over swaps the
// sides.
int PanelBox(bool outside, bool left, int binding) {
  if (binding == 1) return outside ? (left ? 0 : 2) : (left ? 5 : 3);
  return outside ? (left ? 2 : 0) : (left ? 3 : 5);
}

PanelLook CoverPanelLook(const CoverBoxStates& s, bool outside, int box) {
  PanelLook look;
  // Pre-printed wins over the other states, and the boxes are not looked at.
  if (s.prePrinted) {
    look.printed = true;
    look.label = L"Insert";
    return look;
  }
  if (s.spread) {
    if (outside) {
      look.printed = true;
      // A spread is a single page per side of the sheet, so both panels of a side carry the same
      // number, and box 3 alone decides about the inside.
      look.label = L"1";
    } else if (s.set[3]) {
      look.printed = true;
      look.label = L"2";
    }
    return look;
  }
  if (box < 0 || box > 5 || !s.set[box]) return look;
  look.printed = true;
  switch (box) {
    case 0: look.label = L"1"; break;
    case 2: look.label = s.spineFromDocument ? L"N-1" : L"N"; break;
    // Pages are counted over the printed sides: the inside of the front cover is page 2 after a
    // printed outside and page 1 without one.
    case 3: look.label = s.set[0] ? L"2" : L"1"; break;
    case 5:
      if (s.spineFromDocument)
        look.label = s.set[2] ? L"N-2" : L"N-1";
      else
        look.label = s.set[2] ? L"N-1" : L"N";
      break;
    default: break;
  }
  return look;
}

SpineLook CoverSpineLook(const CoverBoxStates& s, bool outside) {
  SpineLook look;
  if (!outside) return look;
  look.image = 35;
  // Picture 35 stays for a spread or a hidden spine row; 34 is for a shown spine row whose box is
  // clear.
  if (!s.spineShown || s.spread) return look;
  if (s.set[1])
    look.label = L"N";
  else
    look.image = 34;
  return look;
}

int CoverPanelImage(bool outside, bool left, bool printed) {
  // The printed picture follows the plain one, so each base number needs its successor: 28 and 29
  // for the outside left panel.
  const int base = outside ? (left ? 28 : 26) : (left ? 30 : 32);
  return base + (printed ? 1 : 0);
}

// Reverses PanelBox: rectangles run left, spine, right on the outside (0 to 2) and then on the
// inside (3 to 5). Rectangle 0 at a left binding is the back cover, box 2. The spine rectangles 1
// and 4 keep their numbers.
int BoxForPanelClick(int rect, int binding, bool spread) {
  if (rect < 0 || rect > 5) return -1;
  int box = rect;
  if (binding != 1) {
    if (box == 0) box = 2;
    else if (box == 2) box = 0;
  } else {
    if (box == 3) box = 5;
    else if (box == 5) box = 3;
  }
  // The whole inside of a spread is one page, held in box 3, which CoverPanelLook reads.
  if (spread && box >= 3) box = 3;
  return box;
}

wxRect CoverSheetRect(const SheetInput& in, bool outside) {
  // Without a one-up perfect booklet there is no spine, and the sheet is narrower by its width.
  int w = in.sheetWidth - (in.oneUpPerfect ? 0 : in.spineWidth);
  int h = in.sheetHeight;
  int x = in.anchor.x, y = in.anchor.y;
  if (in.binding == 2) {
    // Swapped before the offset below, which needs the turned width to place the inside sheet to
    // the right of the outside one. Other bindings put it underneath.
    std::swap(w, h);
    y += in.s10;
    if (!outside) x += w + in.s40;
  } else {
    if (!outside) y += h + in.s20;
    if (in.boxesShown) y += in.s30;
  }
  return wxRect(x, y, w, h);
}

wxPoint RadioAnchor(const wxRect& radio, int spineSectionHeight, bool spineShown, int s10) {
  // The sheets start three gaps below the radio buttons. With a gap of 10 and a radio bottom at 50
  // that is 80; a shown spine section of 40 moves it to 130.
  int y = radio.y + radio.height + s10 + 2 * s10;
  if (spineShown) y += spineSectionHeight + s10;
  return wxPoint(radio.x + s10, y);
}

SheetParts LayoutCoverSheet(const wxRect& sheet, bool outside, int binding, bool oneUpPerfect, const wxSize& leftPanel,
                            const wxSize& spine, const wxSize& rightPanel, const wxSize& body, int s10, int s12,
                            int s34, int s36) {
  SheetParts parts;
  parts.hasSpine = oneUpPerfect;
  const int x = sheet.x, y = sheet.y;
  parts.left = wxRect(wxPoint(x, y), leftPanel);
  if (binding == 2) {
    // The running position goes past the spine just when there is one, so the second panel
    // otherwise touches the first. At the top binding the parts are stacked, else they stand side
    // by side.
    int next = y + leftPanel.y;
    if (oneUpPerfect) {
      parts.spine = wxRect(wxPoint(x + (outside ? s10 : 0), next), spine);
      next += spine.y;
    }
    parts.right = wxRect(wxPoint(x, next), rightPanel);
    const int by = sheet.y + (sheet.height - body.y) / 2;
    // The body is centred along the stacked direction. Seen from the outside it starts 1 + s36
    // before the sheet's right edge, from the inside s12 before its left edge.
    parts.body = wxRect(wxPoint(outside ? sheet.x + sheet.width - 1 - s36 : sheet.x - s12, by), body);
  } else {
    int next = x + leftPanel.x;
    if (oneUpPerfect) {
      parts.spine = wxRect(wxPoint(next, y + (outside ? s10 : 0)), spine);
      next += spine.x;
    }
    parts.right = wxRect(wxPoint(next, y), rightPanel);
    const int bx = sheet.x + (sheet.width - body.x) / 2;
    // From the outside the lower s34 pixels of the body overlap the sheet and the rest stands
    // above its top edge.
    parts.body = wxRect(wxPoint(bx, outside ? sheet.y + s34 - body.y : sheet.y), body);
  }
  return parts;
}

}  // namespace bmrules

// ---- the wizard's size, layout and summary pages and the trim-angles dialog ----

namespace bmrules {

namespace {

// Unlike the overload with one argument, this one accepts text after the number: 12 mm gives 12.
// On failure number is 0, which callers that ignore the result depend on.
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
  // The classic locale keeps a dot as decimal point. The stream's default precision gives six
  // significant digits, and unreadable text yields 0.
  out.imbue(std::locale::classic());
  out << number * factor;
  return String::FromUTF8(out.str().c_str());
}

String UnscaleTenfold(const String& text) {
  double v = 0;
  ReadDecimal(text, v);
  // Adding 5 away from zero before cutting off rounds the tenth: 127 becomes 13 and -127 becomes
  // -13. Zero takes the minus branch and still ends as 0.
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
  // The size, trim, edit and unit rows build on this value, so a one-up type without a cover shows
  // none of them.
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
  if (oneUp) {
    p.both = false;
    p.size = wxSize(w + 8, h + 8);
    return p;
  }
  // Kind 2 exchanges the two pictures but keeps them side by side.
  if (kind == 2) std::swap(p.first, p.second);
  p.across = kind == 1;
  // Each picture has a margin of 4 on every side. For 100 by 140, kind 1 stacks them in 108 by 296
  // with the second at 4, 152; other kinds take 216 by 148 with the second at 112, 4.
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
  // The unit choice is needed just when a panel with lengths is shown.
  rows.unitRadio = rows.bodyShiftPanel || rows.marginPanel;
  if (hasScaling && !oneUp) rows.title = "Select body alignment";
  return rows;
}

std::vector<SummaryRow> SummaryRowsOf(const std::vector<SummaryControl>& controls, const SummaryTexts& texts) {
  std::vector<SummaryRow> rows;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const SummaryControl& c = controls[i];
    if (!c.listed || c.kind == 0 || c.kind == 57) continue;
    if (c.kind == 65 && !c.hasSetting) continue;
    if (c.key == L"*ZQBookTrimType" && !texts.oneUp) continue;
    // Marks where this control's rows begin, to tell whether it added one and to take its rows
    // back out.
    const std::size_t first = rows.size();
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    const bool added = rows.size() > first;
    if (c.key == L"*ZQBookAutoSpine") {
      if (c.value == L"True") {
        if (added && !texts.spineLabel.empty()) rows.back().label = texts.spineLabel;
        // Relies on the spine width control standing directly after the automatic spine control.
        ++i;  // the spine width that follows is not listed
      }
    } else if (c.key == L"CreepComp") {
      const bool set = c.value == L"True";
      if (!set) {
        // Creep compensation that is off is not listed, but the creep control after it is still
        // handled in its own turn.
        rows.resize(first);
      } else if (i + 1 < controls.size()) {
        // When it is on, the creep value moves into this row and the index steps past the creep
        // control, which would otherwise appear again.
        const SummaryControl& creep = controls[++i];
        if (added && !creep.rows.empty()) rows.back().value = creep.rows.front().value;
      }
    } else if (c.key == L"*ZQBookletCreep") {
      if (added) rows.back().label = texts.creepLabel;
    } else if (c.kind == 59) {
      if (!c.documentSize.empty()) rows.push_back({texts.documentLabel, c.documentSize, false});
    }
  }
  return rows;
}

void AddSummaryTitle(SummaryText& text, const String& title) {
  text.lines.push_back(String());
  // Taken after the blank line and before the title is added, so the number is the zero-based
  // index of the title's own line.
  text.runs.push_back({int(text.lines.size()), SummaryFont::Title});
  text.lines.push_back(title);
  // This line holds one null character and is therefore not an empty string like the other spacer
  // lines.
  text.lines.push_back(String(wxUniChar(0)));
}

void AddBookletLines(SummaryText& text, const String& bindingTitle, const String& shortBinding) {
  AddSummaryTitle(text, bindingTitle);
  text.runs.push_back({int(text.lines.size()), SummaryFont::Setting});
  text.lines.push_back(L"    " + shortBinding);
  text.lines.push_back(String());
}

void AddSummaryRows(SummaryText& text, const std::vector<SummaryRow>& rows,
                    const std::function<int(const String&)>& width,
                    const std::function<void(String& label, int width)>& pad) {
  int widest = 0;
  // The widest label must be known before the first one is padded, hence a pass of its own. Title
  // labels count too, and without a measuring function the width is 0.
  for (const SummaryRow& r : rows) widest = std::max(widest, width ? width(r.label) : 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SummaryRow& r = rows[i];
    if (r.title) {
      // Sets a later title further apart, in addition to the blank line that AddSummaryTitle
      // writes itself.
      if (i > 0) text.lines.push_back(String());
      AddSummaryTitle(text, r.label);
      // Returns to the setting font for the rows after the title.
      text.runs.push_back({int(text.lines.size()), SummaryFont::Setting});
      continue;
    }
    String label = r.label;
    if (pad) pad(label, widest);
    text.lines.push_back(label + r.value);
  }
}

String SummaryLabel(const String& label, const String& colon, const String& separator) {
  wxString out = label;
  // Removes every occurrence of the colon text. The test is needed because Replace requires a
  // search text that is not empty.
  if (!colon.empty()) out.Replace(colon, wxString());
  return String(out) + separator;
}

const char* UnitAbbreviation(const String& unit) {
  if (unit == L"MM") return "mm";
  if (unit == L"Inch") return "in";
  return "pt";
}

}  // namespace bmrules

// ---- the advanced and gang-up views ----
namespace bmrules {

PageHint FrontCoverPageHint(const String& prefix, bool hasCover, const String& cover, const String& inputType) {
  PageHint hint;
  if (!hasCover) return hint;
  if (cover == L"Both")
    hint.text = prefix + L" 1, 2";
  else if (cover == L"Side1" || cover == L"Side2")
    hint.text = prefix + L" 1";
  else
    return hint;
  // The text is filled in even when the hint is hidden, so shown is the value to go by.
  hint.shown = inputType != L"PrePrinted";
  return hint;
}

PageHint BackCoverPageHint(const String& prefix, bool hasCover, const String& cover, const String& inputType,
                           bool spineFromDocument) {
  PageHint hint;
  if (!hasCover) return hint;
  // Page N belongs to the spine when its content comes from the document, and the cover then ends
  // at N-1.
  if (cover == L"Both")
    hint.text = prefix + (spineFromDocument ? L" N-2, N-1" : L" N-1, N");
  else if (cover == L"Side1" || cover == L"Side2")
    hint.text = prefix + (spineFromDocument ? L" N-1" : L" N");
  else
    return hint;
  hint.shown = inputType != L"PrePrinted";
  return hint;
}

PageHint SpreadPageHint(const String& prefix, bool oneUpPerfect, const String& inputType) {
  PageHint hint;
  if (!oneUpPerfect) return hint;
  if (inputType == L"SinglePageSpread")
    hint.text = prefix + L" 1";
  else if (inputType == L"TwoPageSpread")
    hint.text = prefix + L" 1, 2";
  else
    return hint;
  hint.shown = true;
  return hint;
}

CoverInputRows CoverInputRowsFor(const String& inputType) {
  CoverInputRows rows;
  if (inputType == L"MultiPageNoSpine")
    rows.coverSides = true;
  else if (inputType != L"PrePrinted")
    rows.coverFor = true;
  return rows;
}

bool CoverRowShown(const String& key, const String& spineKey, bool hasCover, bool oneUpPerfect) {
  if (!hasCover) return false;
  if (key == L"*ZQBookCoverSize" || key == L"*ZQBookAutoSpine" || key == spineKey) return oneUpPerfect;
  if (key == L"*ZQCoverSizePCMID") return !oneUpPerfect;
  return true;
}

LayoutSwitch ChooseLayout(bool oneUpPerfect, bool ownShown) {
  // Tested first, because the next line would otherwise send an own layout that is still right
  // back to the inherited one.
  if (oneUpPerfect && ownShown) return LayoutSwitch::Nothing;
  if (ownShown) return LayoutSwitch::ShowInherited;
  if (oneUpPerfect) return LayoutSwitch::ShowOwn;
  return LayoutSwitch::Keep;
}

String SimplexOffValue(const std::vector<String>& options, const std::vector<bool>& constrained) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] == L"False") continue;
    // Options beyond the end of the constrained list count as allowed.
    if (i < constrained.size() && constrained[i]) continue;
    return options[i];
  }
  return L"False";
}

String DetectedSpineText(bool common, int32_t inchThousandths, int32_t mmThousandths, const String& inches,
                         const String& millimeters) {
  if (!common) return L"n/a";
  return wxString::Format(L"%0.2f %s, %0.2f %s", inchThousandths / 1000.0, wxString(inches), mmThousandths / 1000.0,
                          wxString(millimeters));
}

int32_t SpineWidthIn(const ZQControlInfo& model, const String& text, const String& unit) {
  String width = text;
  width.Trim(false).Trim(true);
  int32_t w = 0, h = 0;
  if (width.empty()) return 0;
  // The model's custom sizes come first, and a negative result leads on to plain parsing.
  if (model.GetCustomSizeInfo(width, w, h, unit) >= 0) return w;
  // One length: read as a size of that width and height.
  if (ZQCustomSizeInfo::ParseSizeText(width + L" " + width, w, h, L"Point", unit, L" ")) return w;
  return 0;
}

wxSize AdvancedPreferredSize(const wxSize& inherited, const wxSize& own, int coverForHeight, int makerHeight) {
  // The CoverFor row's height is left out of the own layout before the two heights are compared; a
  // negative height counts as 0.
  const int ownHeight = own.y - std::max(0, coverForHeight);
  return wxSize(std::max(inherited.x, own.x), std::max(inherited.y, ownHeight) + makerHeight + 10);
}

bool HasPrinterAttribute(const ZQControlInfo& model, const String& name) {
  for (const auto* list : {&model.m_szZQSpecialOptions, &model.m_szPPDHeaderInfo})
    for (const StringPair& p : *list)
      if (p.key == name) return true;
  return false;
}

std::vector<String> GangupTypes(const std::vector<String>& options) {
  std::vector<String> kept;
  for (const String& o : options)
    if (o == L"Speed" || o == L"Double") kept.push_back(o);
  return kept;
}

int GangupPictureNumber(bool secondType, bool landscape, const String& duplex) {
  // Applies to an unknown duplex value. Portrait and landscape each have three pictures, so
  // LongEdge in portrait for the first type gives 42.
  int offset = landscape ? 4 : 1;
  if (duplex == L"False")
    offset = landscape ? 3 : 0;
  else if (duplex == L"ShortEdge")
    offset = landscape ? 5 : 1;
  else if (duplex == L"LongEdge")
    offset = landscape ? 4 : 2;
  return 40 + (secondType ? 6 : 0) + offset;
}

}  // namespace bmrules
