// The window-free rules of the setting-bound controls: label texts, state
// icons per host, on/off options, number parsing and units, text filters and
// lengths, print-range rows and the network-folder test. The control windows
// call these and show the result.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/arrstr.h>

#include "framework/String.h"
#include "quillset/session/QVControlKinds.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQControlInfo;
namespace qvchange {
class ValueWriter;
}  // namespace qvchange

namespace qvui {

// Style bits of the setting-bound controls' row.
enum : long {
  kStyleItemBitmap = 0x0001,
  kStyleNoLabel = 0x0002,
  kStyleLabelBeside = 0x0004,
  kStyleBesideBottomBorder = 0x0010,
  // A radio group's buttons under each other (else side by side).
  kStyleVerticalRadios = 0x0020,
  // A text field of fewer than 32 characters sized as a long one (several
  // lines, or as wide as its length with kStyleTextWidthFromLength).
  kStyleLongText = 0x0040,
  kStyleNoStateIconDW = 0x0080,
  kStyleStateIcons = 0x0100,
  kStyleCentreNoColon = 0x0200,
  kStyleAboveLeftBorder = 0x0400,
  kStyleDeferItems = 0x0800,
  kStyleBoldLabel = 0x4000,
  // The margin control without its unit radios (the Details tab's cells).
  kStyleMarginNoUnits = 0x8000,
  // A long text field one line as wide as its maximum length.
  kStyleTextWidthFromLength = 0x10000,
};

// The variable-data master choice is the preview's kind.
constexpr int kKindMaster = kKindPreview;
constexpr int kKindCheckWithButton = kKindCheckBoxWithButton;

// Kinds made of several radio buttons: a click on a state icon leaves the
// focus where it is.
bool IsRadioKind(int kind);

// ---- labels ----------------------------------------------------------------
// The label shown for a control: empty without a label; unless the style
// says otherwise, a colon (the translated ":") joins a text that is not blank
// and ends in none of ". : ? ,".
String MakeLabelText(const String& label, long style, const String& colon);
// With the labels-beside switch and the beside layout, a label longer than 20
// characters is wrapped.
bool ShouldWrapLabel(const String& shown, long style, bool labelsBesideSwitch);
// The key's display name with the translated ": " (a name ending in ":"
// gets a blank only); false, text untouched, without a name.
bool KeyLabelWithColon(const String& displayName, const String& colonBlank, String& text);
// Whether a text is a setting's raw key ('*' and a letter): what the model
// gives as the name of a setting it makes itself.
bool LooksLikeRawKey(const String& text);
// The name a person reads for a setting: its display name, unless that is
// a raw key; then the key's own words: "Width", "Height" and "Unit" for the
// parts of a custom size, else the key without its '*' and maker prefix,
// split into words ("*ZQBookSpine" -> "Book Spine"), each translated.
String ReadableKeyName(const String& displayName, const String& key);
// "(min-max)".
String FormatRangeText(long minimum, long maximum);

// ---- state icons -----------------------------------------------------------
// Whether a control gets its lock icon in the host; the show/hide icon comes
// with it in the VKR host only.
bool HasStateIcon(int32_t hostKind, bool secondVP, const String& key, const String& imageUnitKey,
                  bool noStateIconFlag);
// Keys whose controls keep their icons as built in the VKR host (case ignored).
bool IsStateIconExempt(int32_t hostKind, const String& key, const ZQControlInfo& model);
// Whether the host marks a key as set by its lock (VP, ServerPreset, VKR) or
// by its value being non-empty.
bool SetMeansLocked(int32_t hostKind);
// The lock icon's images (38/39 set, 40/41 not set) and tool tip, untranslated.
int LockImage(bool set, int index);
const wchar_t* LockTip(int32_t hostKind, bool set);
// The show/hide icon's images (53/55 shown, 52/54 hidden) and tool tip.
int ShowHideImage(bool shown, int index);
const wchar_t* ShowHideTip(bool shown);
// A click that would hide one of the booklet keys while "*ZQRIPBooklet" is
// "False" asks first (VKR host).
bool IsBookletWorkflowKey(int32_t hostKind, const String& key);

// ---- values ----------------------------------------------------------------
// The on and off options of a two-state setting among its option keywords.
// The known pairs (ON/OFF, True/False, Yes/No, SEPSIM/SEPOUT) match without
// regard to case and give the setting's own spelling; a setting with two
// options of another name uses them (the first, unless it is an off-looking
// name, is on); otherwise "SEPSIM"/"SEPOUT".
void GetOnOffTexts(const std::vector<String>& options, String& on, String& off);
// The stored value for a chosen index of a popup: the keyword at the index;
// empty for the extra option; false (write nothing) for no choice or an
// index outside the list.
bool KeywordForIndex(const std::vector<String>& keywords, int index, bool extraOptionLast, String& value);

// A setting flagged "Password" or naming a credential: its value is shown as
// the fixed mask wherever it is shown or handed to a display.
bool IsSecretSetting(const ZQControlInfo& model, const String& key);
extern const wchar_t* const kSecretMask;

// ---- custom sizes ------------------------------------------------------------
// A custom size text "w h" (points) whose two numbers are both zero, known
// by value whatever its format.
bool IsZeroCustomSize(const String& text);
// The custom-size dialog's title, untranslated.
const wchar_t* CustomSizeTitle(bool substrate);

// ---- numbers ---------------------------------------------------------------
// How a number field's text reads when it is left (qvnum::ReadNumber): a
// sign or separator alone is Invalid, a decimal in a whole-number field
// NotWhole; a number too long to hold is Below or Above by its sign.
enum class RangeCheck { InRange, Below, Above, Empty, Invalid, NotWhole };
// No number the field takes, whatever the range: the field's value stays.
inline bool IsNoNumber(RangeCheck check) { return check == RangeCheck::Invalid || check == RangeCheck::NotWhole; }
// An integer text against [min, max]: the clamped value comes out (the
// minimum for an invalid text); an empty text gives the minimum and counts
// as valid when `emptyAllowed` (a multi-job edit or the extra option). A
// leading '+' is read as the sign.
bool ParseIntegerInRange(const String& text, long minimum, long maximum, bool emptyAllowed, long& value,
                         RangeCheck* check = nullptr);
// The decimal rule of the float spin: digits, one sign first (a minus only
// when the minimum is negative), one separator (a point or a comma, read
// alike whatever the locale shows), and no more decimals than the scale.
bool IsValidDecimalText(const String& text, unsigned scale, bool minimumNegative, wxUniChar decimalPoint);
// A decimal text as a scaled integer (value * 10^scale, rounded half away
// from zero at the last place); false for an invalid text. A point and a
// comma both read as the decimal point.
bool ParseScaled(const String& text, unsigned scale, wxUniChar decimalPoint, int64_t& value);
// A scaled integer as text with `scale` decimals and the decimal point.
String FormatScaled(int64_t value, unsigned scale, wxUniChar decimalPoint);
// The decimal rule against the range (display unit, scaled): the clamped
// value comes out (the minimum for an invalid text).
bool ParseDecimalInRange(const String& text, unsigned scale, wxUniChar decimalPoint, int64_t minimum,
                         int64_t maximum, bool emptyAllowed, int64_t& value, RangeCheck* check = nullptr);
// Scaled lengths between "Point", "Inch" and "MM" (72 points and 25.4 mm to
// the inch, half away from zero); another unit leaves the value.
int64_t ConvertScaledLength(int64_t value, const String& from, const String& to);
int64_t Clamp(int64_t value, int64_t minimum, int64_t maximum);
// The word a length's unit goes by beside a number ("mm", "in", "pt"),
// untranslated; none for another unit.
const wchar_t* LengthUnitWord(const String& unit);
// A spin control's range: the key's range, or 0..1 step 1 for a key without
// one (the control is still made, so that every later step has its box).
struct SpinRange {
  long minimum = 0;
  long maximum = 1;
  long increment = 1;
  unsigned decimals = 0;
  bool fromModel = false;
};
SpinRange KeySpinRange(const ZQControlInfo& model, const String& key);
// Focus leaving a control validates it, except when it goes to Cancel
// (ID_DIALOG_CANCEL), while the control's own message is open, or in summary
// mode.
bool ValidatesOnFocusLoss(int newFocusId, bool pending, bool summaryMode);

// ---- text fields -----------------------------------------------------------
enum TextFilter : int { kFilterNone = 0, kFilterAlpha = 0x04, kFilterAlphaNumeric = 0x08, kFilterNumeric = 0x20,
                        kFilterList = 0x80 };
struct TextFieldRules {
  bool password = false;
  int filter = kFilterNone;
  wxArrayString allowed;  // the allowed characters of the list filters
  bool allowSpace = false;
  uint32_t maxLength = 0;  // 0: no limit
  bool multiLine = false;
  bool lengthWide = false;  // width from the maximum length
};
TextFieldRules MakeTextFieldRules(const ZQControlInfo& model, const String& key, long style);
// The minimum length of the key's flag text ("MinLength" and digits; 0
// without digits); false without such an entry.
bool GetMinLength(const ZQControlInfo& model, const String& key, uint32_t& minimum);
// The first job whose changed value is shorter than the minimum or longer
// than the maximum (0: no limit); -1 when every job passes. A value that is
// empty or as long as the job's original value is not tested.
int FindTooShortJob(const ZQControlInfo& model, const String& key, uint32_t minimum, uint32_t maximum);

// ---- folders on the network ---------------------------------------------------
struct MountEntry {
  String device;
  String mountPoint;
  String type;
};
// The mounted file systems: the system's mount table and the desktop's own
// mounts of shares (GIO: gvfs types "gvfs:smb", "gvfs:sftp" ...); tests
// install their own list.
using MountReader = std::function<std::vector<MountEntry>()>;
MountReader SetMountReader(MountReader reader);
std::vector<MountEntry> ReadMounts();
// The entries of a mount table in the form of /proc/self/mounts (device,
// mount point, type, ...; blanks in a field written as octal escapes such as
// "\040"); lines with fewer than three fields are passed over.
std::vector<MountEntry> ParseMountTable(const std::string& text);
// The table in the file at the path; empty when it cannot be read.
std::vector<MountEntry> ReadMountTable(const std::string& path);
bool IsNetworkFileSystem(const String& type);
// A share path ("//host/..." or "\\host\...") or a path under a network mount.
bool IsNetworkPath(const String& path);

// ---- print ranges ----------------------------------------------------------
enum class RangeRow { None, Pages, Records, Sheets };
struct PrintRangeWrite {
  bool writes = false;  // false: nothing is written
  String inputUnits, outputUnits, inputRange, outputRange, keyValue;
};
// What a commit of the print-range control writes for the selected row; an
// option radio counts as the Pages row with its value. A row emptied by the
// person is no range: the key and the four range keys are emptied.
PrintRangeWrite MakePrintRangeWrite(RangeRow row, bool locked, const String& value);
// The range text of a row: pages and ranges of the digits, "," and "-" only,
// ascending, each range at or after the one before, no page twice, no blanks.
bool IsValidPrintRange(const String& text);

// ---- the further event bindings ----------------------------------------------
// The mailbox list: the item at index 100 stands alone. The selection after
// `clicked` was selected (sorted indices).
std::vector<int> MailboxSelection(int clicked, const std::vector<int>& selected, int count);
// The image-enhancement range: its type back to the description's default
// and its value emptied, through `writer`; the keys written.
std::vector<String> ResetTonegradeRange(const ZQControlInfo& model, qvchange::ValueWriter& writer);
// A written range type is reported to the host only when the write went in
// and a shown type changed.
bool ReportsRangeTypeChange(ZQResult status, const String& before, const String& after);

}  // namespace qvui
