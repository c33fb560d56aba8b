// The booklet maker's window-free rules: what each link record of a page
// does, the walk of the book trim calculator's change records, the limits
// and computed size of a rebuilt paper-size choice, the scaling of numbers
// between the settings and the calculator, the trim controls' enables, the
// content-input mapping, units, recent cover sizes, paired trim values and
// the pictures' labels and rectangles; and the calculator as the pages
// reach it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/gdicmn.h>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"

class ZQControlInfo;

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

// A size value in thousandths of a point: a size the model knows (option
// keyword, custom option, catalog size), else a "w h" text in points (blank
// or "x" between). False, outputs untouched, when it is neither.
bool MeasureSize(const ZQControlInfo& model, const String& value, int32_t& width, int32_t& height);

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
struct SizeChoiceInput {
  bool body = true;
  uint32_t widthMin = 0, widthMax = 0, heightMin = 0, heightMax = 0;
  uint32_t targetWidth = 0, targetHeight = 0;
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

// ---- content input ----
// The content-input list in its fixed order; an entry the printer lacks is
// blanked in both lists.
extern const wchar_t* const kCoverInputValues[3];
extern const wchar_t* const kCoverInputTexts[3];
int CoverInputIndex(const String& current, const std::vector<String>& values);
String CoverInputValueForText(const String& text, const std::vector<String>& texts,
                              const std::vector<String>& values, const String& current);
// The "CoverInput" item and the "CoverFor" item (-1: leave) for a value.
struct CoverInputSelection {
  int input = 0;
  int coverFor = -1;
};
CoverInputSelection SelectCoverInput(const String& current, bool oneUpPerfect);

// ---- units ----
int UnitsIndexFor(const String& unit);
int UnitFactorFor(bool inches);
String UnitValueForIndex(int index);

// ---- paired trim values whose sum is fixed ----
struct PairedValues {
  long paired = 0;
  long changed = 0;
  bool clamped = false;
};
PairedValues SyncPaired(long changedValue, long total, long minimum, long maximum);

// ---- pictures ----
// The label of a trim picture's value control by position (0 to 4) and
// binding edge (0 left, 1 right, 2 top).
const wchar_t* TrimLabelFor(int position, int binding);
// A range text "low-high" split at its first "-"; without one both are it.
void SplitRangeText(const String& range, String& low, String& high);
// Scaled pixels: n x dpi / 96 to the nearest whole number (96 when none).
int ScaledPixels(int n, int dpi);
// The finished page inside a trim picture's rectangle.
wxRect TrimFinishedRect(const wxRect& picture, int binding, int finishHeightControlHeight, int dpi);
// The body picture's content block (centred or against the spine).
wxRect BodyContentRect(const wxRect& picture, int binding, bool centred, int dpi);
wxRect BodySpineRect(const wxRect& picture, int binding, int dpi);
wxRect CoverSpineRect(const wxRect& picture, int binding, int dpi);
// The cover label font's scale for the longer of the two translated labels.
double CoverLabelScale(std::size_t longestLabel);

// ---- the book trim calculator as the pages reach it ----
class BookletCalculator {
 public:
  virtual ~BookletCalculator() = default;
  virtual int32_t SetTrimType(uint32_t type, TrimChangeList& changes) = 0;
  virtual int32_t SetSwitch120(bool on, TrimChangeList& changes) = 0;
  virtual int32_t SetSwitch121(bool on, TrimChangeList& changes) = 0;
  // The calculator's binding code.
  virtual int32_t SetBinding(int32_t code, TrimChangeList& changes) = 0;
  // Parameter 109 body, 110 cover; points.
  virtual int32_t SetValue(int32_t parameter, const String& name, double width, double height, bool shortEdge,
                           TrimChangeList& changes) = 0;
  virtual bool CheckValue(int32_t parameter, const String& name, double width, double height, bool shortEdge) = 0;
  virtual int32_t SetParameters(const std::vector<int32_t>& numbers, const std::vector<double>& values,
                                TrimChangeList& changes) = 0;
  // 0 and 99999.99 both ways without a calculator state.
  virtual void GetFinishLimits(double& widthMin, double& widthMax, double& heightMin, double& heightMax) = 0;
};

// The process's book trim calculator (closed: -4000, no records).
class ProcessBookletCalculator : public BookletCalculator {
 public:
  int32_t SetTrimType(uint32_t type, TrimChangeList& changes) override;
  int32_t SetSwitch120(bool on, TrimChangeList& changes) override;
  int32_t SetSwitch121(bool on, TrimChangeList& changes) override;
  int32_t SetBinding(int32_t code, TrimChangeList& changes) override;
  int32_t SetValue(int32_t parameter, const String& name, double width, double height, bool shortEdge,
                   TrimChangeList& changes) override;
  bool CheckValue(int32_t parameter, const String& name, double width, double height, bool shortEdge) override;
  int32_t SetParameters(const std::vector<int32_t>& numbers, const std::vector<double>& values,
                        TrimChangeList& changes) override;
  void GetFinishLimits(double& widthMin, double& widthMax, double& heightMin, double& heightMax) override;
};

}  // namespace bmrules

// ---- the wizard's size, layout and summary pages and the trim-angles
// dialog: which rows a booklet shows, the sheet picture, the summary's rows
// and lines, the inch mode's numbers ----
namespace bmrules {

// A number text multiplied by a factor, written as a standard stream writes
// a double (at most six significant digits, no trailing zeros); a text that
// does not read counts as 0.
String ScaleNumberText(const String& text, double factor);
// A value ten times its own scale back to it: the nearest whole number,
// halves away from zero ((v + 5) / 10 for v > 0, else (v - 5) / 10, cut
// towards zero).
String UnscaleTenfold(const String& text);

// What the size page shows for a booklet.
struct SizePageRows {
  bool oneUp = false;          // cover on and "1-up Perfect"
  bool coverMediaRow = false;  // cover on and "Saddle"
  bool coverSizeRow = false;
  bool trimSection = false;
  bool editButtons = false;
  bool subsetRow = false;      // "Nested Saddle"
  bool unitRadio = false;      // one-up with a trim panel
};
SizePageRows SizePageRowsFor(bool coverOn, bool oneUpType, bool saddle, bool nestedSaddle, bool hasTrimPanel);

// The size page's sheet picture: kind 1 top, 2 right, 0 left binding; the
// built-in images and their places on a bitmap for images w x h.
struct SheetPicture {
  int first = 22, second = 23;  // built-in images in drawing order
  bool both = true;             // one-up: the first image alone
  bool across = false;          // the separator runs across (top binding)
  wxSize size;
  wxPoint secondAt;
};
SheetPicture SheetPictureFor(int kind, bool oneUp, int w, int h);

// What the layout page shows for a booklet.
struct LayoutPageRows {
  bool scaling = false;
  bool bodyShiftPanel = false;
  bool marginPanel = false;
  bool gutter = false;
  bool bodyPositionBox = false;
  bool unitRadio = false;
  const char* title = "Select body scaling & alignment";
};
LayoutPageRows LayoutPageRowsFor(bool oneUp, bool hasScaling, bool hasBodyShiftPanel, bool hasMarginPanel);

// ---- the summary page ----
struct SummaryRow {
  String label;
  String value;
  bool title = false;  // a section title: its label only
};
// One registered control of a page, described for the summary: its key
// and kind, whether the page lists it (listed, enabled, a kind of its own),
// its rows, its current value, and for a body paper-size choice the
// document size's display text.
struct SummaryControl {
  String key;
  int kind = 0;
  bool listed = false;
  std::vector<SummaryRow> rows;
  String value;
  String documentSize;
  bool hasSetting = true;  // the model has a setting for the key
};
struct SummaryTexts {
  String spineLabel;     // the page's spine control's label + ": ", empty without one
  String creepLabel;     // "Compensate creep" + ": "
  String documentLabel;  // "Document size" + ":" + two blanks
  bool oneUp = false;
};
// A page's rows in registration order with the rules of the spine, the
// creep pair and the body paper size. The creep check box reads the control
// registered after it, never past the end of the list.
std::vector<SummaryRow> SummaryRowsOf(const std::vector<SummaryControl>& controls, const SummaryTexts& texts);

// The summary's lines and font runs (title or setting font, from a line on).
enum class SummaryFont { Title, Setting };
struct SummaryRun {
  int line = 0;
  SummaryFont font = SummaryFont::Setting;
};
struct SummaryText {
  std::vector<String> lines;  // "" a gap, a single NUL a rule
  std::vector<SummaryRun> runs;
};
void AddSummaryTitle(SummaryText& text, const String& title);
// The booklet's own lines: the "Binding" title, the binding, a gap.
void AddBookletLines(SummaryText& text, const String& bindingTitle, const String& shortBinding);
// The rows as lines: each label padded to the widest label (titles
// included, measured by `width`) by `pad`, then its value; a title with a
// gap before it (but the first) and the setting font after it.
void AddSummaryRows(SummaryText& text, const std::vector<SummaryRow>& rows,
                    const std::function<int(const String&)>& width,
                    const std::function<void(String& label, int width)>& pad);
// A control's label for the summary: every `colon` removed, then `separator`.
String SummaryLabel(const String& label, const String& colon, const String& separator);
// The unit abbreviation of a margin control's unit text.
const char* UnitAbbreviation(const String& unit);

}  // namespace bmrules
