// Window-free rules of the choice, number, field and popup controls: N-up
// combinations, mailbox lists, trim limits, master hiding, scale, schedule
// times, password and make-ready checks, the three-state PDF-engine box, the
// mapping buttons and the setting popup's close table and placement.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "framework/String.h"
// The control kinds (qvui::kKind*).
#include "quillset/ui/controls/ControlRules.h"

class ZQControlInfo;

namespace qvui {

// ---- N-up --------------------------------------------------------------------
// Page counts 1, 2, 4, 6, 9, 12, 16 (index 0..6) and order codes LH, LV, RH, RV.
extern const int kNUpCounts[7];
extern const wchar_t* const kNUpOrderCodes[4];
// The index of a value's leading count; -1 for none or an unlisted count.
int NUpCountIndex(const String& value);
// The first order code anywhere in the value; -1 without one.
int NUpOrderIndex(const String& value);
struct NUpCombinations {
  uint32_t bits = 0;   // bit count index * 4 + order index
  uint32_t plain = 0;  // bit count index: a count offered without an order
  bool Has(int count, int order) const { return count >= 0 && order >= 0 && (bits >> (count * 4 + order)) & 1u; }
  bool HasCount(int count) const;
};
// A count without an order code is offered as a plain count and sets no
// order bit (of its own count or another's).
NUpCombinations ComputeNUpCombinations(const std::vector<String>& options);
// The count texts offered, in table order.
std::vector<String> NUpCountItems(const NUpCombinations& combinations);
// The value of a count text with the chosen order: "1" is "1UP", an empty text
// empty; with buttons and none chosen, empty. A plain count keeps its own
// option keyword (`plainOption`).
String NUpValue(const String& countText, int order, bool hasButtons, const String& plainOption = String());
// The count text shown for a value: its first digit, or two when the second
// is a digit too; empty for a value that starts with no digit.
String NUpCountTextOfValue(const String& value);

// ---- mailboxes -------------------------------------------------------------------
// The value of the selected items (ascending): "3,7,12"; empty when item 100
// (the extra option) is among them.
String MailboxValueText(const std::vector<int>& selected);
// The numbers a stored value names, each once, in order of first mention;
// ranges are expanded; the numbers read before a fault are kept.
std::vector<int> MailboxNumbersOfValue(const String& value);
String MailboxItemText(int number, const String& name, bool namesShown, const String& colonBlank);
bool MailboxItemMatches(const String& itemText, const String& text, bool namesShown);

// ---- trim limits -----------------------------------------------------------------
// In thousandths of a point. A side whose trimmer attribute is missing has no
// limit.
struct TrimLimits {
  static constexpr int64_t kNone = std::numeric_limits<int32_t>::max();
  int64_t minWidth = -kNone, maxWidth = kNone, minHeight = -kNone, maxHeight = kNone;
};
// The trim setting's minimum, read as a whole number; three or more decimals
// are scaled down to two.
int64_t TrimMinimum(const ZQControlInfo& model, const String& key);
TrimLimits ComputeTrimLimits(const ZQControlInfo& model);
// Half a point of tolerance on every bound.
bool FitsTrimLimits(const TrimLimits& limits, int64_t width, int64_t height);

// ---- master forms ----------------------------------------------------------------
// The items hidden for a master count: [first, end); empty when none.
std::pair<int, int> MasterHiddenItems(int itemCount, int masterCount, int32_t hostKind);
// Whether the "Update" button exists.
bool HasMasterUpdateButton(int32_t hostKind, bool serverFeatures);

// ---- scale -----------------------------------------------------------------------
// The scale forced while a scaling option is chosen.
extern const wchar_t* const kForcedScale;
// The scaling key's options that get a radio of their own (all but off).
std::vector<String> ScaleRadioOptions(const std::vector<String>& options, const String& offValue);

// ---- schedule --------------------------------------------------------------------
constexpr int64_t kLastScheduleSecond = 2147483646;
// Seconds since 1970 as the stored text; "-1" outside 0..kLastScheduleSecond.
String ScheduleValueOfSeconds(int64_t seconds);
// The leading number of a stored value (0 without digits; "-1" is -1).
int64_t ScheduleSecondsOfValue(const String& value);
// An empty value and "-1" are never in the past.
bool IsSchedulePast(const String& value, int64_t now);

// ---- fields ----------------------------------------------------------------------
constexpr unsigned kPasswordMaxLength = 8;
// Not 1-3 characters long, and a number (sign and digits, or empty) unless
// the key allows letters.
bool IsValidDocumentServerPassword(const String& text, bool alphanumeric);
bool IsMakeReadyKey(const String& key);
// The first job in 0..jobCount-1 without a value of the key; -1 when all have one.
int FindJobWithoutValue(const ZQControlInfo& model, const String& key, int jobCount);
// The first selected job (by its index) whose stored range text is empty or
// refused by the range rules; -1 when all pass.
int FindInvalidRangeJob(const ZQControlInfo& model, const String& key);

// ---- PDF engine box --------------------------------------------------------------
bool IsPdfFormat(const String& format);
// The box's states, which are also its selected index.
enum : int { kPdfEngineUnchecked = 0, kPdfEngineChecked = 1, kPdfEngineMixed = 2 };
int PdfEngineState(int preferring, int selected);
int PdfEngineNextState(int previous, int selected, int pdfJobs);

// ---- buttons beside a check box ------------------------------------------------------
// A mapping's Settings button: the mapping is in force and exactly one job is
// selected, so that the dialog's edit has a job to go to.
bool MappingButtonEnabled(bool inForce, int selectedJobs);
// The variable-data box's host rule outside the job-list host.
bool VariableDataEligibleForHost(int32_t hostKind);

// ---- margins ---------------------------------------------------------------------
// "Inch" shows three decimals, every other unit millimetres with one.
const wchar_t* MarginFormat(const String& unit);
String MarginShownUnit(const String& unit);

// ---- setting popup -------------------------------------------------------------------
enum class PopupNotice { CheckBox, Choice, Radio, Text, List, Button };
enum class PopupAction { CloseOk, Apply, Stay };
PopupAction PopupReaction(int kind, PopupNotice notice, bool fromStateIcon, bool valid);
// Kinds whose control writes at once; a Cancel puts their keys back.
bool PopupWritesAtOnce(int kind);
bool PopupCancelsOnOutsideClick(int kind);
// The booklet list's item for a value: "False" 0, "Speed"/"Double" 2, empty
// -1, any other 1.
int BookletPopupIndex(const String& value);
// The popup's rectangle for a cell at `point` of `anchorHeight`: inside the
// work area horizontally; below the cell when it fits, else above it when the
// cell is in the lower half (cut to the room above), else below, cut.
struct PopupRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PopupRect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};
PopupRect PlacePopup(int x, int y, int width, int height, int anchorHeight, const PopupRect& workArea);

}  // namespace qvui
