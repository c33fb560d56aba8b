// The booklet maker's window-free rules of a page's link records and of
// the numbers the pages trade with the book trim calculator: what each link
// record does, the walk of the calculator's change records, the limits and
// computed size of a rebuilt paper-size choice, the scaling of numbers
// between the settings and the calculator, the trim controls' enables and
// the units. The calculator as the pages reach it is the booklet controls'
// (BookletCalculator.h).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"
#include "quillset/ui/bookletcontrols/BookletCalculator.h"

namespace bmrules {

// ---- link records ----
enum class LinkReaction {
  None,           // 40: nothing
  BookletType,    // 0
  PassOn,         // the cover dispatcher when a cover is used
  CheckBoxFollow, // 5: the dependent control follows the check box
  SpineWidth,     // 7: passed on, then the crease option
  Centering,      // 9
  Units,          // 12
  TrimType,       // 20
  TrimSwitch,     // 21
  LinkedTrim,     // 22
  FaceTrimOnly,   // 31
  TrimValue,      // 32
  FinishSize,     // 33
};
LinkReaction ReactionForLink(int type);

// ---- the calculator's change records ----
// One step of applying records: a numeric parameter, or a paper's width and
// height limits and target (thousandths of a point) for the body or cover.
struct SizeRebuild {
  bool body = true;
  uint32_t widthMin = 0, widthMax = 0, heightMin = 0, heightMax = 0;
  uint32_t targetWidth = 0, targetHeight = 0;
};
struct ChangeStep {
  bool size = false;
  TrimChange record;
  SizeRebuild rebuild;
};
// Records 113/115 take the record after them as their height; a width
// record without its height record is skipped.
std::vector<ChangeStep> PlanCalculatorChanges(const TrimChangeList& records);
// Points to thousandths, cut towards zero and held within 32 bits unsigned.
uint32_t ToThousandths(double points);

// ---- a rebuilt paper-size choice (sizes in thousandths of a point) ----
struct SizeChoiceInput : SizeRebuild {
  int32_t currentWidth = 0, currentHeight = 0;
  bool currentAccepted = true;  // the calculator accepts the current value
  int32_t boundWidthMin = 0, boundWidthMax = 0, boundHeightMin = 0, boundHeightMax = 0;
};
struct SizeChoiceLimits {
  int32_t widthMin = 0, widthMax = 0, heightMin = 0, heightMax = 0;  // clipped
  int32_t currentWidth = 0, currentHeight = 0;
  uint32_t targetWidth = 0, targetHeight = 0;
  double computedWidth = 0, computedHeight = 0;  // points
  String computedText;                           // "%.3f %.3f"
};
// The current size (or the target when refused), the snap to fixed limits,
// the body's turn to landscape, the widening to the current size, the
// computed size within the model's bounds and the clipped limits (a bound
// of 0..0, a size record the model lacks, bounds nothing).
SizeChoiceLimits ComputeSizeChoice(const SizeChoiceInput& input);
bool SizeWithinLimits(int32_t width, int32_t height, const SizeChoiceLimits& limits);

// ---- numbers between the settings and the calculator ----
// A stored integer text (scaled by 10^decimals) as the calculator's number:
// read as a decimal (0 when it does not read), rounded to single precision,
// then divided by 10 per decimal place.
double ValueForCalculator(const String& stored, int decimals);
// A calculator number scaled by 10^decimals, rounded half away from zero,
// held within 32 bits.
int32_t ScaleFromCalculator(double value, int decimals);
// The same rounded up (a range's low end) or down (its high end), so that
// every stored step between them lies within the calculator's range.
int32_t ScaleUpFromCalculator(double value, int decimals);
int32_t ScaleDownFromCalculator(double value, int decimals);
// The calculator's limits as a range text "low-high", each with the
// decimals given.
String CalculatorRangeText(double low, double high, int decimals);
// The spine setting's number times 0.1 per decimal place.
double SpineForCalculator(const String& stored, int decimals);
// Leading digits of a text, base 10; 0 without any.
long LeadingInteger(const String& text);
// A spine width from which the crease option is asked.
bool SpineAsksForCrease(const String& value);
// The page's binding edge (0 left, 1 right, 2 top) as the calculator's
// binding code (0 left, 2 right, 1 top).
int32_t CalculatorBindingCode(int pageEdge);
// Binding texts of the booklet control as a page edge.
int PageBindingEdge(bool top, bool right);

// ---- trim controls by trim type ----
struct TrimEnables {
  bool faceOnlyEnabled = false;
  bool faceOnlyReset = false;  // "True" becomes "False"
  bool anglesEnabled = false;
  bool pictureEnabled = false;
  bool inputs[5] = {false, false, false, false, false};
};
TrimEnables TrimEnablesFor(const String& trimType, bool faceOnly);

// ---- units ----
int UnitsIndexFor(const String& unit);
String UnitValueForIndex(int index);

}  // namespace bmrules
