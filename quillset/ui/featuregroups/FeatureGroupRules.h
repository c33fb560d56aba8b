// The feature groups' window-free rules: which gloss control a printer gets,
// the trimmer's and the booklet switch's gating, and the square-fold trim
// arithmetic over the integers the settings model stores.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/String.h"

namespace qvfeature {

// ---- gloss -------------------------------------------------------------------
enum class GlossControl { None, CheckBox, ComboBox };
// The on/off form is preferred to the choice of levels.
GlossControl GlossControlFor(bool hasAdjustment, bool hasLevels);

// ---- trim ----------------------------------------------------------------------
// The trimmer is on for "True" in any letter case.
bool IsTrimmerOn(const String& value);
// The trim keys the trimmer gates: every key but the trimmer (letter case
// ignored), in order.
std::vector<String> TrimmerGatedKeys(const std::vector<String>& trimKeys);

// ---- booklet -------------------------------------------------------------------
// Booklet making is off when any selected job's value is exactly "None" or
// "False"; no job at all counts as on.
bool IsBookletOff(const std::vector<String>& jobValues);

// ---- square-fold trim ------------------------------------------------------------
// A setting value as the rules read it: a decimal integer, 0 when the text
// is not one (or does not fit).
int32_t ParseSettingNumber(const String& text);
// A number as the rules write it ("%ld").
String FormatSettingNumber(long value);
// A head/foot limit from its printer attribute: times 100, truncated toward
// zero, held inside the 32-bit range (a missing attribute, -1, gives -100).
int32_t HeadFootLimit(double attribute);
// The scale of a limit against values of `decimals` places: 10^(d-2) from 3
// places on, else 1 (held inside the 32-bit range).
int32_t LimitScale(int decimals);

struct SquareFinish {
  int32_t min = 0, max = 0;  // the finish width's range
  bool hasValue = false;     // false: the width takes the range's minimum
  int32_t value = 0;
};
// The finish width from the trimmed amount: the two add up to half the
// sheet's height (thousandths of a point, truncated). Without a sheet size
// the range stays the amount's and there is no new value.
SquareFinish SquareFinishFromTrim(bool haveSize, int32_t sheetHeight, int32_t trim, int32_t trimMin, int32_t trimMax);
// The trimmed amount from the finish width: half the height (integer
// division) less the width.
int32_t TrimFromSquareFinish(int32_t sheetHeight, int32_t finish);

// The three-way trimmer: head trim + finished size + foot trim = the sheet's
// width. Limits are already scaled to the values' decimals.
struct ThreeWayFinish {
  int32_t lower = 0, upper = 0;
  bool hasValue = false;
  int32_t value = 0;
};
struct TrimRange {
  int32_t min = 0, max = 0;
};
// The finished size's range and the current trims' size held inside it.
ThreeWayFinish ThreeWayFinishFor(bool haveSize, int32_t sheetWidth, TrimRange top, int32_t topValue,
                                 TrimRange bottom, int32_t bottomValue, int32_t minFinish, int32_t maxPaperWidth);
// The allowed shift R of the finished size (the adjustment runs -R..R).
int32_t TrimAdjustmentLimit(int32_t sheetWidth, int32_t finish, TrimRange bottom, int32_t maxAdjustment);
// The adjustment the current trims give.
int32_t TrimAdjustmentOf(int32_t top, int32_t bottom);
// Head and foot trims of a finished size shifted by the adjustment.
std::pair<int32_t, int32_t> TopBottomTrims(int32_t sheetWidth, int32_t finish, int32_t adjustment);
// Whether a sheet fits the head/foot trimmer, with half a point of tolerance.
struct HeadFootLimits {
  int32_t minFinish = 0, maxPaperWidth = 0, maxAdjustment = 0, minPaperHeight = 0, maxPaperHeight = 0;
};
bool WithinHeadFootLimits(int32_t width, int32_t height, const HeadFootLimits& scaled, int32_t topMin,
                          int32_t bottomMin);

// ---- square-fold trim preview ------------------------------------------------------
// A rectangle in the group's pixels.
struct PreviewBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PreviewBox& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};
// The square-fold picture beside the burnishing choice at (x, y): with the
// trimmer on, "Trim" under its right end and the finish width's label inside
// its bottom (right-aligned 10 pixels in when wider than the picture less 10,
// 6 from the group's edge when that would start left of it); off, its bottom
// 28 pixels (the face-trim arrows) covered.
struct SquareFoldPreview {
  PreviewBox picture;
  int trimX = 0, trimY = 0, labelX = 0, labelY = 0;
  PreviewBox cover;
};
SquareFoldPreview SquareFoldPreviewAt(int x, int y, int indent, int width, int height, bool trimmerOn,
                                      int trimTextWidth, int labelWidth);
// The cross-process picture beside its check box at (x, y), left of the box's
// state icon: with the trimmer on, the top and bottom captions at its right
// and the finish width's label over it; off, its bottom 12 and right 18
// pixels covered.
struct CrossProcessPreview {
  PreviewBox picture;
  int topX = 0, topY = 0, bottomX = 0, bottomY = 0, labelX = 0, labelY = 0;
  PreviewBox bottomCover, rightCover;
};
// `captionRoom` widens the gap between the picture and the check box beyond
// its 47 pixels so that captions of that width fit beside the picture.
CrossProcessPreview CrossProcessPreviewAt(int x, int y, int stateIconWidth, int width, int height,
                                          int captionRoom = 0);
// The extra gap the captions need beside the cross-process picture: none
// while the widest fits the 41 pixels the picture leaves.
int CrossProcessCaptionRoom(int widestCaption);

// ---- accounting ----------------------------------------------------------------
// The label of an accounting mode button: the display text of its option by
// keyword (the buttons' values are fixed, whatever order the description
// lists them in), else the keyword itself.
String AccountingModeLabel(const String& option, const std::vector<String>& optionKeys,
                           const std::vector<String>& optionTexts);
// What the accounting control shows for the three values.
struct AccountingView {
  bool display = false, showLast = false, firstMode = false;
  bool displayEnabled = false, modesEnabled = false, showLastEnabled = false;
};
// `shown`: false only in the VKR host when the prompt key is hidden. "True"
// and "AlwaysEnter" compare without letter case.
AccountingView AccountingViewFor(const String& display, const String& setting, const String& showLast, bool shown);

// ---- mail ----------------------------------------------------------------------
// A master's value: empty (dependents disabled, kept), "True" in any letter
// case (enabled unless a selected job is read-only), anything else (disabled
// and back to their defaults).
enum class MasterState { Empty, On, Other };
MasterState MasterStateOf(const String& value);
// The envelope-insert settings: keys beginning "*ZQEnvelopeInsert" (exact).
bool IsEnvelopeInsertKey(const String& key);

// ---- finisher profile ------------------------------------------------------------
// The cover shift a non-default cover profile writes to "*ZQBookCoverShiftH".
extern const wchar_t* const kCoverShift;
// A cover profile other than the default (ignoring letter case; not empty)
// moves the cover.
bool CoverProfileShiftsCover(const String& value, const String& defaultValue);
// The cover profile is usable for wrap-cover booklets ("WrapCoverBook" in
// the booklet value, exact), or for every job when the printer says so.
bool CoverProfileUsable(bool coverForAllJobTypes, const String& bookletValue);

// ---- fold and crease ---------------------------------------------------------------
// Which rows a fold value shows (letter case ignored): the press adjustment
// for "SpineHalfFold", the dummy crease for "CollateHalfFold".
struct FoldRows {
  bool pressAdjustment = false, dummyCrease = false;
};
FoldRows FoldRowsFor(const String& fold);
// The booklet maker's choices keep these options only.
bool IsBookletFoldOption(const String& value);
bool IsBookletCreaseOption(const String& value);

// ---- length units ----------------------------------------------------------------------
struct LengthUnit {
  String unit;    // "Inch", "Point" or "MM"; empty: nothing to apply
  String format;  // the unit-size controls' number format
};
// From the unit control's value (exact substrings, "Inch" before "Point").
// The slit lengths show points with two decimals, the others with one.
LengthUnit LengthUnitFor(const String& value, bool slit = false);
// The slit unit the builder writes: the image-shift unit, or the slit unit's
// default for "Points" (any letter case) or when there is none.
String InitialSlitUnit(const String& imageShiftUnit, const String& slitDefault);
// The unit a unit control starts with: the custom page size's unit ("Inch"
// gives "Inches", "MM" gives "MM"), else the description's default.
String InitialLengthUnit(const String& customUnits, const String& unitDefault);

// ---- watermarks ----------------------------------------------------------------------
// The printer's own watermarks, the first of the list (at most five, as many
// as the job came with), can be edited but not deleted; a later position
// (one the person made) can be deleted.
int BuiltInWatermarkCount(int loadedCount);
bool IsWatermarkDeletable(int position, int builtInCount);

// ---- slip sheets and offset -------------------------------------------------------
// The one-line row of a fixed key list: the fixed keys the sub-group lists,
// in the fixed order (the slip-sheet catalog key never); `remaining` keeps
// the sub-group's other keys in its order.
std::vector<String> SplitRowKeys(const std::vector<String>& fixedKeys, std::vector<String>& remaining);
// The style of a row key: the switch a check box with its state icons, the
// frequency its label beside, any other no label.
long RowKeyStyle(const String& key, const String& switchKey, const String& frequencyKey);

// ---- banner page -------------------------------------------------------------------
struct BannerStates {
  bool source = false, pageCount = false, templates = false, printCover = false, catalog = false;
};
// Which banner controls are usable (values compared without letter case):
// nothing but the switch while the banner page is off; by the source once on.
BannerStates BannerStatesFor(bool bannerOn, bool hasSource, const String& source, const String& templateValue,
                             bool hasPrintCover, const String& printCover);

// ---- image shift -------------------------------------------------------------------
// The image-shift group's window slots, in creation order.
enum ImageShiftSlot : int {
  kShiftSwitch = 0, kShiftAlign = 1, kShiftUnit = 2,
  kShiftFrontUp = 3, kShiftFrontLeft = 4, kShiftFrontRight = 5, kShiftFrontDown = 6,
  kShiftFrontX = 7, kShiftFrontY = 8,
  kShiftBackUp = 9, kShiftBackLeft = 10, kShiftBackRight = 11, kShiftBackDown = 12,
  kShiftBackX = 13, kShiftBackY = 14,
  kShiftSlots = 15,
};
// What fills one slot: the index of its key in the seven image-shift keys
// (switch, align, unit, front X, front Y, back X, back Y), or an arrow of a
// side (0 up, 1 left, 2 right, 3 down); neither (both -1) leaves it absent.
struct ShiftSlotPlan {
  int key = -1;
  int arrow = -1;
};
// The 15 slots for the seven keys (an empty key is absent); a side's arrows
// exist only with its X key. Every slot keeps its position.
std::vector<ShiftSlotPlan> PlanImageShiftSlots(const std::vector<String>& keys);
// What an arrow steps: the Y value up (+1) and down (-1), the X value left
// (-1) and right (+1), in last shown decimals.
struct ArrowStep {
  bool yAxis = false;
  int delta = 0;
};
ArrowStep ArrowStepOf(int arrow);
// A scaled value stepped and held within [min, max].
int64_t StepWithin(int64_t value, int delta, int64_t min, int64_t max);
// The unit of the values for the unit key's value: "Inch" when it holds
// "Inch", else "Point" when it holds "Point", else "MM"; empty for empty.
String ImageShiftUnitOf(const String& unitValue);
// Back X mirrors front X as text: a leading "-" dropped, else one put in
// front; empty stays empty.
String MirrorShiftValue(const String& value);

// ---- sign-in -----------------------------------------------------------------------
// Third-party authentication is on for "True" or "ON", any letter case.
bool IsThirdPartyAuthOn(const String& value);
// The account shown under Windows login: "<domain>\<account>" with a domain,
// else the toolkit's user name.
String LoggedOnAccountName(const String& domain, const String& account, const String& userName);
// The mode flag Validate passes: true, but under Windows login whether the
// printer has the special algorithm.
bool ValidationModeFlag(bool windowsLogin, bool specialAlgorithm);
// The message pieces (each translated on its own) of a validation's answer;
// `result` is the server's, `rights` its privilege word.
std::vector<String> ValidationMessage(bool guest, int32_t result, int32_t rights);
// The second line of the prompt: a line break followed by "ome" becomes a
// backslash followed by "nome".
String SignInPrompt(const String& translated);

}  // namespace qvfeature
