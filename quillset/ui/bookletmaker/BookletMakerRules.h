// The booklet maker's window-free rules: what each link record of a page
// does, the walk of the book trim calculator's change records, the limits
// and computed size of a rebuilt paper-size choice, the scaling of numbers
// between the settings and the calculator, the trim controls' enables, the
// content-input mapping, units, recent cover sizes, paired trim values and
// the pictures' labels and rectangles. The calculator as the pages reach it
// is the booklet controls' (BookletCalculator.h).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/gdicmn.h>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"
#include "quillset/ui/bookletcontrols/BookletCalculator.h"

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

// ---- the cover-media dialog's sizes ----
// A page-size option: its value, shown text and size (thousandths of a
// point; measured false when it has none).
struct SizeOption {
  String value;
  String text;
  int32_t width = 0, height = 0;
  bool measured = false;
};
// What the cover-media dialog offers for the cover's size (selected, of
// that width and height): a static saddle cover without a slitter only the
// selected text; with a slitter every option; otherwise every option but
// those narrower or lower than the cover. The custom option is offered as
// customText, the cover's size.
std::vector<String> CoverMediaSizes(const std::vector<SizeOption>& options, const String& selected, int32_t width,
                                    int32_t height, bool staticSaddle, bool slitter, const String& customOption,
                                    const String& customText);

}  // namespace bmrules

// ---- the wizard: its steps, its size and the settings it prepares ----
namespace bmrules {

enum : int { kWizardSteps = 5, kStartStep = 0, kCoverStep = 1, kSizeStep = 2, kLayoutStep = 3, kFinishStep = 4 };

// Where Back (-1) or Next (+1) goes from the shown step: "Cover & Content"
// is passed over both ways when no cover is used; Next on the last step
// finishes; Back on the first stays.
struct WizardMove {
  bool finish = false;
  int step = 0;
};
WizardMove NextWizardStep(int shown, int direction, bool coverUsed);
// The step the "Basic" tab shows again (the cover step without a cover
// shows "Size & Media").
int BasicTabStep(int shown, bool coverUsed);
// The button row's growable column: the Back and Next buttons' side on
// "Basic", the OK side on "Advanced".
int GrowableButtonColumn(bool basic, bool helpButton);

// The content's minimum size from the size the pages need (W, H): on a
// display too low for it (D < H + next + 2d + 2 caption) the reduced height
// with room for a vertical scroll bar.
struct WizardMetrics {
  int contentWidth = 0, contentHeight = 0;  // W, H
  int displayHeight = 0;                    // D
  int caption = 0, nextHeight = 0, okHeight = 0, gap = 0, scrollBar = 0;
};
struct WizardContentSize {
  bool fits = true;
  int width = 0, height = 0;
};
WizardContentSize WizardContentMinSize(const WizardMetrics& m);

// The keys the wizard records as changed when it opens: the Layout keys of
// the booklet-maker pane (in order), every media key, and on the driver
// hosts the print size.
std::vector<String> WizardRecordedKeys(const std::vector<String>& layoutKeys,
                                       const std::function<bool(const String&)>& isBookletKey,
                                       const std::vector<String>& mediaKeys, bool driverHost);
// Enabling conditions without those on the booklet type.
std::vector<StringPair> WithoutBookletConditions(const std::vector<StringPair>& conditions);
// The settings a finished booklet of that type does not use, in order (an
// empty key is left out); they go back to the printer's defaults.
struct UnusedBookletKeys {
  String marginKey, subsetKey, spineKey;
  bool hasBodyShiftH = false;
};
std::vector<String> KeysUnusedByType(bool oneUpPerfect, const UnusedBookletKeys& keys);

}  // namespace bmrules

// ==== the type page and the cover page with its sheet pictures ====
namespace bmrules {

// ---- binding pictures of the type page ----
// The picture group (0 to 4) of a picture index (3 x type group + binding):
// the type group + 1, except a saddle booklet below version 40, which shows
// the group with a cover (1) only while the cover is enabled.
int TypePictureGroup(int pictureIndex, bool version40, bool coverEnabled);
// The embedded picture of a group and binding index (0 left, 1 top, 2 right).
int BindingPictureNumber(int group, int binding);
// Rectangle n below the type list: (picture width + 20) x (picture height
// + 20), n x (picture width + 40) right of the list's left edge, `gap`
// below its bottom edge; 20 high without a picture.
wxRect BindingRect(int n, int listLeft, int listBottom, const wxSize& picture, int gap);
// The first of the rectangles that holds the point, -1 for none.
int HitTestRects(const std::vector<wxRect>& rects, const wxPoint& point);
enum class BindingFill { Selected, Hovered, Plain };
BindingFill BindingFillFor(int n, int selected, int hovered);

// ---- cover sides ----
// Which boxes a cover-side value sets: "Both" both, "Side1" the front's
// outside and the back's inside, "Side2" the other way round, else neither.
struct CoverSides {
  bool outside = false;
  bool inside = false;
};
CoverSides CoverSidesOf(const String& value, bool front);
// The value after the user set (`on`) or cleared one side's box; "None"
// becomes "Blank" when the key offers it and the cover is not pre-printed.
String NextCoverSide(const String& current, bool front, bool outside, bool on, bool offersBlank, bool prePrinted);
// The cover input of a spread cover by its inside box.
String SpreadCoverInput(bool insideSet);
// The detected spine width text: "%0.2f %s, %0.2f %s" of thousandths of an
// inch and of a millimetre.
String DetectedSpineText(int32_t inchThousandths, const String& inches, int32_t mmThousandths, const String& mm);
// A spine width in points (leading blanks allowed) in thousandths of an
// inch and of a millimetre; false when it does not read as a number.
bool SpineWidthInUnits(const String& points, int32_t& inchThousandths, int32_t& mmThousandths);
// The source radio of a cover input among the offered values, in radio
// order: "TwoPageSpread" is the "SinglePageSpread" option's; a value not
// offered is the first.
int SourceRadioIndex(const String& current, const std::vector<String>& offered);

// ---- the cover sheet pictures ----
// The six boxes' states and the page's modes.
struct CoverBoxStates {
  bool set[6] = {false, false, false, false, false, false};
  bool prePrinted = false;  // the print section's boxes are hidden
  bool spread = false;      // box 0 disabled
  bool spineFromDocument = false;
  bool oneUpPerfect = false;
  bool spineShown = true;  // the print section's first item
};
// The box of the cover side a panel shows (2 back outside, 0 front outside,
// 3 front inside, 5 back inside) by sheet, side and binding edge.
int PanelBox(bool outside, bool left, int binding);
// The label of a panel, "" for none ("Insert" stands for the translated
// word), and whether it is printed.
struct PanelLook {
  bool printed = false;
  String label;
};
PanelLook CoverPanelLook(const CoverBoxStates& states, bool outside, int box);
// The spine of a 1-up perfect book: image 34, 35 (outside) or 36 (inside).
struct SpineLook {
  int image = 36;
  String label;
};
SpineLook CoverSpineLook(const CoverBoxStates& states, bool outside);
// The panel image: outside right 26/27, outside left 28/29, inside left
// 30/31, inside right 32/33 (not printed/printed).
int CoverPanelImage(bool outside, bool left, bool printed);
// The box a click on stored rectangle 0 to 5 toggles (-1 none): the
// outside panels swap for left and top binding, the inside ones for right;
// in spread mode every inside panel is box 3.
int BoxForPanelClick(int rect, int binding, bool spread);
// Where the sheets lie. Spacings are the page's 10, 20, 30 and 40 in
// window pixels; `anchor` is the bottom-left corner of box 2 or 0, or the
// point under the first source radio.
struct SheetInput {
  wxPoint anchor;
  int sheetWidth = 0, sheetHeight = 0, spineWidth = 0;
  bool oneUpPerfect = false;
  int binding = 0;
  bool boxesShown = true;  // the print section's last item
  int s10 = 10, s20 = 20, s30 = 30, s40 = 40;
};
wxRect CoverSheetRect(const SheetInput& input, bool outside);
// The anchor when neither box 2 nor box 0 is shown: under the radio, below
// the spine section when its first item is shown.
wxPoint RadioAnchor(const wxRect& radio, int spineSectionHeight, bool spineShown, int s10);
// The parts of a sheet: left panel, spine (when 1-up perfect), right panel
// and the fanned pages, from the images' sizes as drawn (already turned for
// top binding); `s` maps a 96 DPI spacing to window pixels.
struct SheetParts {
  wxRect left, spine, right, body;
  bool hasSpine = false;
};
SheetParts LayoutCoverSheet(const wxRect& sheet, bool outside, int binding, bool oneUpPerfect, const wxSize& leftPanel,
                            const wxSize& spine, const wxSize& rightPanel, const wxSize& body, int s10, int s12,
                            int s34, int s36);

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

// ---- the advanced and gang-up views ----
namespace bmrules {

// A page hint beside a cover row: its text and whether it is shown.
struct PageHint {
  bool shown = false;
  String text;
};
// The front-cover hint from the first cover key's value ("Both", "Side1",
// "Side2") and the content input type; hidden without a cover.
PageHint FrontCoverPageHint(const String& prefix, bool hasCover, const String& cover, const String& inputType);
// The back-cover hint: the last pages, one further back when the spine's
// content is a page of the document.
PageHint BackCoverPageHint(const String& prefix, bool hasCover, const String& cover, const String& inputType,
                           bool spineFromDocument);
// The spread hint of a one-up perfect booklet with a spread cover.
PageHint SpreadPageHint(const String& prefix, bool oneUpPerfect, const String& inputType);

// Which rows of the cover input a content input type shows.
struct CoverInputRows {
  bool coverSides = false;  // the front- and back-cover choices
  bool coverFor = false;    // the spread's "CoverFor" choice
};
CoverInputRows CoverInputRowsFor(const String& inputType);

// Whether a cover row of the inherited layout is shown: the cover size and
// spine rows only for a one-up perfect booklet, the cover catalog only for
// the others, every other row whenever there is a cover.
bool CoverRowShown(const String& key, const String& spineKey, bool hasCover, bool oneUpPerfect);

// The advanced view's two layouts after a booklet type change: nothing to
// do (the own layout stays for a one-up perfect booklet), or which one to
// show.
enum class LayoutSwitch { Nothing, ShowInherited, ShowOwn, Keep };
LayoutSwitch ChooseLayout(bool oneUpPerfect, bool ownShown);

// The duplex value a cleared "Simplex" box writes: the first option that is
// not "False" and not refused with the booklet value; "False" when none.
String SimplexOffValue(const std::vector<String>& options, const std::vector<bool>& constrained);

// The detected spine width line after "Detected Value: ": the width in both
// units (thousandths of an inch and of a millimetre) or "n/a".
String DetectedSpineText(bool common, int32_t inchThousandths, int32_t mmThousandths, const String& inches,
                         const String& millimeters);

// A spine width text in points in thousandths of the unit ("Inch", "MM");
// 0 when it cannot be read.
int32_t SpineWidthIn(const ZQControlInfo& model, const String& text, const String& unit);

// The advanced view's preferred size from the two layouts' minimum sizes,
// the "CoverFor" row's height (0 without one) and the type control's.
wxSize AdvancedPreferredSize(const wxSize& inherited, const wxSize& own, int coverForHeight, int makerHeight);

// Whether the printer's attribute list (its special options and header
// entries) names the attribute.
bool HasPrinterAttribute(const ZQControlInfo& model, const String& name);

// The gang-up types the page offers, in the model's order.
std::vector<String> GangupTypes(const std::vector<String>& options);
// The built-in picture of a gang-up sheet: 40 to 45 for the first type,
// 46 to 51 for the second, by duplex and orientation.
int GangupPictureNumber(bool secondType, bool landscape, const String& duplex);

}  // namespace bmrules
