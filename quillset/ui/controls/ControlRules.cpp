/*
 * Holds the decisions behind the setting controls: label texts, state icons, on/off words, number
 * and length checks, network folders and print ranges. Most functions take plain values or a const
 * ZQControlInfo and return an answer; number parsing is passed on to qvnum, whose readings are
 * mapped to RangeCheck. The one piece of shared state is the mount reader set through
 * SetMountReader, which ReadMounts consults before the system's own tables and on which
 * IsNetworkPath therefore depends. ResetTonegradeRange is the exception that changes settings,
 * through the writer handed to it.
 */
#include "quillset/ui/controls/ControlRules.h"

#include <gio/gio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include <wx/crt.h>

#include "framework/DialogResult.h"
#include "quillset/uibase/controls/NumberText.h"
#include "framework/Seam.h"
#include "platform/os/FileRead.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/ValueWriter.h"
#include "quillset/uitext/Translate.h"

namespace qvui {

bool IsRadioKind(int kind) {
  return kind == kKindRadio || kind == kKindPageRange || kind == kKindColorMode || kind == kKindClearCoat;
}

// ---- labels ----------------------------------------------------------------

String MakeLabelText(const String& label, long style, const String& colon) {
  // The no-label flag outranks the centred one, which in turn returns the label before any colon
  // is considered.
  if (style & kStyleNoLabel) return String();
  String text = label;
  if (style & kStyleCentreNoColon) return text;
  String trimmed = text;
  trimmed.Trim(true).Trim(false);
  // A label of blanks alone is returned as it is. This also guarantees that text has a last
  // character for the line below.
  if (trimmed.empty()) return text;
  const wxUniChar last = text.Last();
  if (last != '.' && last != ':' && last != '?' && last != ',') text += colon;
  return text;
}

bool ShouldWrapLabel(const String& shown, long style, bool labelsBesideSwitch) {
  // A text of exactly 20 characters stays on one line; 21 is the first length that wraps.
  return labelsBesideSwitch && (style & kStyleLabelBeside) && shown.length() > 20;
}

bool KeyLabelWithColon(const String& displayName, const String& colonBlank, String& text) {
  if (displayName.empty()) return false;
  // A name that brings its own colon gets only a blank, so "Size:" does not end up with two
  // colons. text is left alone when the name is empty.
  text = displayName + (displayName.EndsWith(L":") ? String(L" ") : colonBlank);
  return true;
}

bool LooksLikeRawKey(const String& text) {
  String t = text;
  t.Trim(false);
  // The length is tested first because t[1] is read. A star followed by a digit or blank is
  // ordinary text, not a key.
  return t.length() >= 2 && t[0] == '*' && wxIsalpha(t[1]);
}

// Turns a key into words when the display name is missing or is itself a key. "*ZQPaperSize" loses
// its star, then "ZQ", and is split to "Paper Size" before translation. A usable display name is
// returned untouched.
String ReadableKeyName(const String& displayName, const String& key) {
  if (!displayName.empty() && !LooksLikeRawKey(displayName)) return displayName;
  String words = (LooksLikeRawKey(displayName) ? displayName : key).Strip(wxString::both);
  // The star has to go before "ZQ" is looked for, since both are matched only at the start of the
  // text.
  if (words.StartsWith(L"*")) words = words.Mid(1);
  if (words.EndsWith(L":")) words.RemoveLast();
  if (words.StartsWith(L"ZQ")) words = words.Mid(2);
  if (words.empty()) return displayName;
  // Custom size keys are reduced to their last word, so "CustomPaperWidth" is shown as just
  // "Width", in translation.
  if (words.StartsWith(L"Custom") && words.EndsWith(L"Width")) return Translate(L"Width");
  if (words.StartsWith(L"Custom") && words.EndsWith(L"Height")) return Translate(L"Height");
  if (words.StartsWith(L"Custom") && words.EndsWith(L"Units")) return Translate(L"Unit");
  String out;
  for (std::size_t i = 0; i < words.length(); ++i) {
    const wxUniChar c = words[i];
    // A capital starts a word after a small letter, or after another capital when a small letter
    // follows. The second case keeps abbreviations whole: "PDFName" becomes "PDF Name", not "P D F
    // Name".
    const bool startsWord = i > 0 && wxIsupper(c) && (wxIslower(words[i - 1]) ||
                                                       (i + 1 < words.length() && wxIslower(words[i + 1]) &&
                                                        wxIsupper(words[i - 1])));
    if (startsWord && !out.EndsWith(L" ")) out += L' ';
    out += c == '_' ? wxUniChar(' ') : c;
  }
  return Translate(out.Strip(wxString::both));
}

String FormatRangeText(long minimum, long maximum) {
  return String::Format(L"(%ld-%ld)", minimum, maximum);
}

// ---- state icons -----------------------------------------------------------

bool SetMeansLocked(int32_t hostKind) {
  // LockTip and HasStateIcon divide the hosts along the same line: these three speak of locked
  // values, the DW and explicit preset hosts of set ones.
  return hostKind == kHostVP || hostKind == kHostServerPreset || hostKind == kHostVKR;
}

// For the locking hosts the key decides, and noStateIconFlag is not consulted; for the two setting
// hosts only that flag decides. A second VP and the remaining hosts have no icon at all.
bool HasStateIcon(int32_t hostKind, bool secondVP, const String& key, const String& imageUnitKey,
                  bool noStateIconFlag) {
  if (secondVP) return false;
  if (SetMeansLocked(hostKind))
    return key != L"*num copies" && key != L"*ZQImposeTemplate" && (imageUnitKey.empty() || key != imageUnitKey);
  if (hostKind == kHostDW || hostKind == kHostServerPresetExplicit) return !noStateIconFlag;
  return false;
}

namespace {

// The part of the list that holds for any model. IsStateIconExempt adds further keys depending on
// the model and compares without regard to case.
const wchar_t* const kExemptKeys[] = {
    L"*ZQNumberOfPads", L"*ZQOffsetPad", L"*ZQPadBackCoverSize", L"*ZQPadBackCoverTray", L"*ZQPadCover",
    L"*ZQPadPrinting", L"*ZQPCPadCover", L"*ZQSheetsInPad", L"*ZQCrease", L"*ZQCreasePos1", L"*ZQCreasePos2",
    L"*ZQCreasePos3", L"*ZQCreasePos4", L"*ZQCreaseType", L"*ZQCreaseUnit", L"*ZQCoverPagePaperCatalog",
    L"*ZQPrintCover", L"*ZQOffsetBoundary", L"*ZQOffsetFreq", L"*ZQOffsetWithinJob", L"*ZQColorant1Area",
    L"*ZQColorant1Graphic", L"*ZQColorant1Image", L"*ZQColorant1Pass", L"*ZQColorant1PrintOrder",
    L"*ZQColorant1Spot", L"*ZQColorant1Text", L"*ZQColorant1_LimitCoverage", L"*ZQColorant1_RangeType",
    L"*ZQColorant1_RangeValue", L"*ZQColorant_NoTonerLimit", L"*ZQColorant2Area", L"*ZQColorant2Graphic",
    L"*ZQColorant2Image", L"*ZQColorant2Pass", L"*ZQColorant2Spot", L"*ZQColorant2Text", L"*ZQColorantQual",
    L"*ZQClearCoat", L"*ZQClearCoatFormName", L"*ZQClearCoatDatavane", L"*ZQClearCoatPass",
    L"*ZQGraphicClearCoat", L"*ZQImageClearCoat", L"*ZQSpotColorClearCoat", L"*ZQTextClearCoat",
    L"*ZQClearDryInk_GlossReduction", L"*ZQClearDryInk_LimitCoverage", L"*ZQClearDryInk_PrintClearOnly",
    L"*ZQClearDryInk_RangeType", L"*ZQClearDryInk_RangeValue"};

bool ModelHas(const ZQControlInfo& model, const wchar_t* key) { return model.FindControl(key) != nullptr; }

}  // namespace

bool IsStateIconExempt(int32_t hostKind, const String& key, const ZQControlInfo& model) {
  if (hostKind != kHostVKR) return false;
  // A copy is extended, so the additions below last for this call only and depend on the model
  // passed in.
  std::vector<String> list(std::begin(kExemptKeys), std::end(kExemptKeys));
  if (ModelHas(model, L"*ZQProcessNColorants")) {
    list.push_back(L"*ZQColorMode");
    list.push_back(L"*ZQProcessNColorants");
    list.push_back(L"*ZQProcessColorantsSpotOnly");
  }
  // The slip sheet keys are added together or not at all: both controls must exist, and the paper
  // catalog key must lie in KDFinishing and there in the KDSlipSheet subgroup or sub-pane.
  if (ModelHas(model, L"*ZQSlipsheet") && ModelHas(model, L"*ZQSlipSheetPaperCatalog")) {
    String group;
    model.GetGroupOfKey(L"*ZQSlipSheetPaperCatalog", group);
    const ZQControl* c = model.FindControl(L"*ZQSlipSheetPaperCatalog");
    std::vector<String> subKeys;
    model.GetSubGroupKeys(group, L"KDSlipSheet", subKeys);
    bool inSubGroup = false;
    for (const String& k : subKeys) inSubGroup = inSubGroup || k.CmpNoCase(L"*ZQSlipSheetPaperCatalog") == 0;
    if (c && group.CmpNoCase(L"KDFinishing") == 0 && (inSubGroup || model.IsInSubPane(L"*ZQSlipSheetPaperCatalog", L"KDSlipSheet"))) {
      list.push_back(L"*ZQSlipsheet");
      list.push_back(L"*ZQSlipSheetBoundary");
      list.push_back(L"*ZQSlipSheetFreq");
      list.push_back(L"*ZQSlipSheetPaperCatalog");
    }
  }
  for (const String& k : list)
    if (k.CmpNoCase(key) == 0) return true;
  return false;
}

// Set gives image 38 or 39, not set 40 or 41; any nonzero index picks the second of the pair.
int LockImage(bool set, int index) { return (set ? 38 : 40) + (index ? 1 : 0); }

const wchar_t* LockTip(int32_t hostKind, bool set) {
  if (hostKind == kHostDW || hostKind == kHostServerPresetExplicit)
    return set ? L"This value is set." : L"This value is not set.";
  return set ? L"This value is locked." : L"This value is unlocked.";
}

// Here the index moves by two, unlike in LockImage: shown is 53 or 55, hidden 52 or 54.
int ShowHideImage(bool shown, int index) { return shown ? (index ? 55 : 53) : (index ? 54 : 52); }

const wchar_t* ShowHideTip(bool shown) {
  return shown ? L"This value will be shown to the user in driver."
               : L"This value will be hidden from the user in driver.";
}

bool IsBookletWorkflowKey(int32_t hostKind, const String& key) {
  return hostKind == kHostVKR && (key == L"*ZQPrintSize" || key == L"*ZQPCMID" || key == L"*ZQMMInUse");
}

// ---- values ----------------------------------------------------------------

namespace {

int FindNoCase(const std::vector<String>& options, const wchar_t* text) {
  for (std::size_t i = 0; i < options.size(); ++i)
    if (options[i].CmpNoCase(text) == 0) return int(i);
  return -1;
}

}  // namespace

// Finds the on and off texts in the options' own spelling. The known pairs are tried before the
// rule by position, so {"False", "True"} gives "True" as on, although it comes second.
void GetOnOffTexts(const std::vector<String>& options, String& on, String& off) {
  static const wchar_t* const kPairs[][2] = {{L"ON", L"OFF"}, {L"True", L"False"}, {L"Yes", L"No"},
                                             {L"SEPSIM", L"SEPOUT"}};
  for (const auto& pair : kPairs) {
    const int offAt = FindNoCase(options, pair[1]);
    // The off word alone identifies a pair. With {"No", "Fast"} the third pair matches and "Fast",
    // the other option, becomes on; with "OFF" as the single option, on is the table's "ON".
    if (offAt < 0) continue;
    off = options[offAt];
    const int onAt = FindNoCase(options, pair[0]);
    if (onAt >= 0)
      on = options[onAt];
    else if (options.size() > 1)
      on = options[offAt == 0 ? 1 : 0];
    else
      on = pair[0];
    return;
  }
  // Two options of their own: the first is on, the second off.
  if (options.size() == 2) {
    on = options[0];
    off = options[1];
    return;
  }
  // Reached when no off word is known and the number of options is not two, which includes an
  // empty list.
  on = L"SEPSIM";
  off = L"SEPOUT";
}

bool KeywordForIndex(const std::vector<String>& keywords, int index, bool extraOptionLast, String& value) {
  // Negative indexes must be refused before the casts below, which would turn them into huge
  // unsigned numbers. value stays as it was whenever the result is false.
  if (index < 0) return false;
  // With three keywords and an extra option, index 3 is the extra one: it succeeds with an empty
  // value, which callers must tell apart from a failure by the result.
  if (extraOptionLast && std::size_t(index) == keywords.size()) {
    value.clear();
    return true;
  }
  if (std::size_t(index) >= keywords.size()) return false;
  value = keywords[std::size_t(index)];
  return true;
}

const wchar_t* const kSecretMask = L"********";

bool IsSecretSetting(const ZQControlInfo& model, const String& key) {
  return model.IsCredential(key);
}

// ---- custom sizes ------------------------------------------------------------

bool IsZeroCustomSize(const String& text) {
  double w = 1, h = 1;
  const std::string narrow(text.utf8_str());
  // Both numbers must be read, so "0" alone is not a zero size while "0 0" is.
  if (std::sscanf(narrow.c_str(), "%lf %lf", &w, &h) != 2) return false;
  return w == 0.0 && h == 0.0;
}

const wchar_t* CustomSizeTitle(bool substrate) {
  return substrate ? L"Custom Substrate Size" : L"Custom Paper Size";
}

// ---- numbers ---------------------------------------------------------------

namespace {

RangeCheck CheckOf(qvnum::Reading reading) {
  // There is no default case: NotANumber and a reading not listed here both end up as Invalid.
  switch (reading) {
    case qvnum::Reading::InRange: return RangeCheck::InRange;
    case qvnum::Reading::Below: return RangeCheck::Below;
    case qvnum::Reading::Above: return RangeCheck::Above;
    case qvnum::Reading::Empty: return RangeCheck::Empty;
    case qvnum::Reading::NotWhole: return RangeCheck::NotWhole;
    case qvnum::Reading::NotANumber: break;
  }
  return RangeCheck::Invalid;
}

}  // namespace

// Reads a whole number through qvnum with no decimals. The reason for a refusal goes to check,
// which may be null; value is the minimum when the text holds no number, so it is set on failure
// too.
bool ParseIntegerInRange(const String& text, long minimum, long maximum, bool emptyAllowed, long& value,
                         RangeCheck* check) {
  int64_t read = minimum;
  const RangeCheck c = CheckOf(qvnum::ReadNumber(text, 0, minimum, maximum, read));
  if (check) *check = c;
  value = IsNoNumber(c) ? minimum : long(read);
  return c == RangeCheck::InRange || (c == RangeCheck::Empty && emptyAllowed);
}

bool IsValidDecimalText(const String& text, unsigned scale, bool minimumNegative, wxUniChar) {
  int64_t value = 0;
  if (!qvnum::IsTypedNumber(text, scale) || !qvnum::ReadScaled(text, scale, value)) return false;
  // The sign itself is looked for, not a value below zero, so "-0" is refused as well when the
  // minimum is not negative.
  return minimumNegative || text.Find('-') == wxNOT_FOUND;
}

bool ParseScaled(const String& text, unsigned scale, wxUniChar, int64_t& value) {
  return qvnum::ReadScaled(text, scale, value);
}

String FormatScaled(int64_t value, unsigned scale, wxUniChar decimalPoint) {
  return qvnum::FormatNumber(value, scale, decimalPoint);
}

bool ParseDecimalInRange(const String& text, unsigned scale, wxUniChar, int64_t minimum, int64_t maximum,
                         bool emptyAllowed, int64_t& value, RangeCheck* check) {
  int64_t read = minimum;
  const RangeCheck c = CheckOf(qvnum::ReadNumber(text, scale, minimum, maximum, read));
  if (check) *check = c;
  value = IsNoNumber(c) ? minimum : read;
  return c == RangeCheck::InRange || (c == RangeCheck::Empty && emptyAllowed);
}

// Converts by way of inches and keeps the scale of the input: 2540, read as 25.40 mm, becomes 2540
// / 25.4 * 72 = 7200, which is 72.00 points.
int64_t ConvertScaledLength(int64_t value, const String& from, const String& to) {
  auto perInch = [](const String& unit) -> double {
    if (unit == L"Point") return 72.0;
    if (unit == L"Inch") return 1.0;
    if (unit == L"MM") return 25.4;
    return 0.0;
  };
  const double a = perInch(from), b = perInch(to);
  // An unknown unit has no factor, so the value comes back unchanged instead of being divided by
  // zero. Equal units skip the arithmetic and its rounding.
  if (a == 0.0 || b == 0.0 || from == to) return value;
  const double r = double(value) / a * b;
  // Halves are rounded away from zero on both sides, so lengths of opposite sign stay mirror
  // images: 2.5 gives 3 and -2.5 gives -3.
  return int64_t(r < 0 ? -std::floor(-r + 0.5) : std::floor(r + 0.5));
}

const wchar_t* LengthUnitWord(const String& unit) {
  if (unit == L"MM") return L"mm";
  if (unit == L"Inch") return L"in";
  if (unit == L"Point") return L"pt";
  return L"";
}

int64_t Clamp(int64_t value, int64_t minimum, int64_t maximum) {
  // If the limits are reversed the minimum wins: 5 between 10 and 3 gives 10.
  return std::max(minimum, std::min(maximum, value));
}

SpinRange KeySpinRange(const ZQControlInfo& model, const String& key) {
  SpinRange range;
  String minimum, maximum;
  int32_t step = 1;
  uint32_t decimals = 0;
  // This return and the next hand back SpinRange's own defaults. fromModel is set only after both
  // limits have been read, so it tells the caller whether the range can be relied on as the key's.
  if (model.GetValueRange(key, minimum, maximum, &step, &decimals) < 0) return range;
  long lo = 0, hi = 1;
  if (!minimum.ToLong(&lo) || !maximum.ToLong(&hi)) return range;
  range.minimum = lo;
  // A maximum below the minimum is raised to it, which leaves a range of one value: 10 to 5
  // becomes 10 to 10. A step of zero or less becomes 1.
  range.maximum = std::max(lo, hi);
  range.increment = step > 0 ? step : 1;
  range.decimals = decimals;
  range.fromModel = true;
  return range;
}

bool ValidatesOnFocusLoss(int newFocusId, bool pending, bool summaryMode) {
  // Moving to Cancel must not trigger the check, or a wrong entry could hold up the user who wants
  // to abandon it.
  return !pending && !summaryMode && newFocusId != ID_DIALOG_CANCEL;
}

// ---- text fields -----------------------------------------------------------

TextFieldRules MakeTextFieldRules(const ZQControlInfo& model, const String& key, long style) {
  TextFieldRules rules;
  rules.maxLength = model.GetNoteMaxLength(key);
  rules.password = model.HasFlag(key, L"Password") || key.CmpNoCase(L"*ZQUserAuthPwd") == 0;
  const uint32_t length = rules.maxLength;
  // A password may get the wide field but never several lines. Other texts of 32 characters or
  // more, or with the long-text style, become wide or multi-line depending on the style.
  if (rules.password) {
    rules.lengthWide = length >= 32;
  } else if (!(style & kStyleLongText) && length < 32) {
    // one line of the default width
  } else if (style & kStyleTextWidthFromLength) {
    rules.lengthWide = true;
  } else {
    rules.multiLine = true;
  }
  const bool numeric = model.HasFlag(key, L"Numeric");
  const bool alpha = model.HasFlag(key, L"Alpha");
  // The LCD flag is tested first and so outranks Numeric and Alpha, which count together only when
  // both are present.
  if (model.HasFlag(key, L"LCD"))
    rules.filter = kFilterList;
  else if (numeric && alpha)
    rules.filter = kFilterAlphaNumeric;
  else if (numeric)
    rules.filter = kFilterNumeric;
  else if (alpha)
    rules.filter = kFilterAlpha;
  // Only these two filters fill the character list; for the purely numeric and purely alphabetic
  // ones it is left as it was created.
  if (rules.filter == kFilterList || rules.filter == kFilterAlphaNumeric) {
    const bool noComma = model.HasFlag(key, L"NoComma");
    rules.allowed.Add(L"_");
    rules.allowed.Add(L"-");
    if (!noComma) rules.allowed.Add(L",");
    rules.allowed.Add(L".");
    for (wchar_t c = 'a'; c <= 'z'; ++c) rules.allowed.Add(wxString(c));
    for (wchar_t c = 'A'; c <= 'Z'; ++c) rules.allowed.Add(wxString(c));
    for (wchar_t c = '0'; c <= '9'; ++c) rules.allowed.Add(wxString(c));
    // The alphanumeric filter takes the punctuation out again and ends with letters and digits
    // alone. The comma may never have been added, hence the test of the index before removal.
    if (rules.filter == kFilterAlphaNumeric) {
      for (const wchar_t* gone : {L".", L"-", L"_", L","}) {
        const int at = rules.allowed.Index(gone);
        if (at != wxNOT_FOUND) rules.allowed.RemoveAt(std::size_t(at));
      }
    } else if (model.HasFlag(key, L"Space")) {
      rules.allowed.Add(L" ");
      rules.allowSpace = true;
    }
  }
  return rules;
}

bool GetMinLength(const ZQControlInfo& model, const String& key, uint32_t& minimum) {
  const String flags = model.GetFlags(key);
  // The zero turns off wxSplit's escape character, so a backslash in the flags is kept as text.
  wxArrayString words = wxSplit(flags, '|', 0);
  for (const wxString& word : words) {
    if (!word.StartsWith(L"MinLength")) continue;
    // The number is the run of digits at the end of the word, found by walking back: "MinLength4"
    // gives 4. A word without digits still returns true, with a minimum of 0.
    std::size_t end = word.length();
    std::size_t start = end;
    while (start > 0 && word[start - 1] >= '0' && word[start - 1] <= '9') --start;
    unsigned long n = 0;
    if (start < end) word.Mid(start).ToULong(&n);
    minimum = uint32_t(n);
    return true;
  }
  return false;
}

int FindTooShortJob(const ZQControlInfo& model, const String& key, uint32_t minimum, uint32_t maximum) {
  std::vector<int> jobs;
  model.GetSelectedJobs(jobs);
  auto tooShortOrLong = [&](const String& value) {
    // A maximum of 0 means that there is no upper limit.
    return value.length() < minimum || (maximum > 0 && value.length() > maximum);
  };
  // Without a selection the current value is checked in place of the jobs' values, and a fault is
  // reported as index 0.
  if (jobs.empty()) {
    String value;
    model.GetCurrentValue(key, value);
    return !value.empty() && tooShortOrLong(value) ? 0 : -1;
  }
  for (int job : jobs) {
    StringPair current(key, String()), original(key, String());
    model.GetJobValue(job, current);
    model.GetJobOriginalValue(job, original);
    // An empty value, or one as long as the job's original, is passed over. With a minimum of 4,
    // an original "abc" left in place is not reported, but "ab" in its stead is.
    if (current.value.empty() || current.value.length() == original.value.length()) continue;
    if (tooShortOrLong(current.value)) return job;
  }
  return -1;
}

// ---- folders on the network ---------------------------------------------------

namespace {

// A static inside the function is built on first use, so a reader can be set before the other
// globals of this program are ready.
qv::Seam<MountReader>& Reader() {
  static qv::Seam<MountReader> reader;
  return reader;
}

// The desktop's own mounts of shares (its SMB, SFTP, WebDAV ... mounts), by
// the local folder through which programs reach them.
void AddDesktopMounts(std::vector<MountEntry>& out) {
  // The monitor, each mount in the list and each root are references owned here, and the three
  // strings are allocated copies; all are released below.
  GVolumeMonitor* monitor = g_volume_monitor_get();
  if (!monitor) return;
  GList* mounts = g_volume_monitor_get_mounts(monitor);
  for (GList* m = mounts; m; m = m->next) {
    GFile* root = g_mount_get_root(G_MOUNT(m->data));
    gchar* scheme = g_file_get_uri_scheme(root);
    gchar* uri = g_file_get_uri(root);
    gchar* path = g_file_get_path(root);
    // A mount without a local path cannot be reached as a folder and is left out. The scheme
    // becomes a type such as "gvfs:smb", the form IsNetworkFileSystem has in its table.
    if (scheme && path)
      out.push_back(MountEntry{String(wxString::FromUTF8(uri)), String(wxString::FromUTF8(path)),
                               String(wxString::FromUTF8((std::string("gvfs:") + scheme).c_str()))});
    g_free(path);
    g_free(uri);
    g_free(scheme);
    g_object_unref(root);
  }
  g_list_free_full(mounts, g_object_unref);
  g_object_unref(monitor);
}

}  // namespace

MountReader SetMountReader(MountReader reader) { return Reader().Set(std::move(reader)); }

namespace {

// A mount table field with its octal escapes ("\040" a blank) undone.
String UnescapeMountField(const std::string& field) {
  // Bytes are collected first and decoded as UTF-8 at the end, because one character may be spread
  // over several escapes.
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // A first digit of at most 3 keeps the value within a byte (\377 is 255). For \040 the sum is
    // 0 * 64 + 4 * 8 + 0 = 32, a blank. An incomplete escape is copied as it stands.
    if (field[i] == '\\' && i + 3 < field.size() &&
        field[i + 1] >= '0' && field[i + 1] <= '3' && field[i + 2] >= '0' && field[i + 2] <= '7' &&
        field[i + 3] >= '0' && field[i + 3] <= '7') {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return String(wxString::FromUTF8(out.data(), out.size()));
}

}  // namespace

std::vector<MountEntry> ParseMountTable(const std::string& text) {
  std::vector<MountEntry> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device, point, type;
    // Splitting at blanks comes before the unescaping, since a blank inside a mount point is still
    // written as \040 here. Lines with fewer than three fields are skipped, and fields after the
    // third are ignored.
    if (!(fields >> device >> point >> type) || device[0] == '#') continue;
    out.push_back(MountEntry{UnescapeMountField(device), UnescapeMountField(point), UnescapeMountField(type)});
  }
  return out;
}

std::vector<MountEntry> ReadMountTable(const std::string& path) {
  std::string text;
  // A table that cannot be read counts as empty, so the caller still goes on with the desktop's
  // mounts.
  if (qvos::ReadWholeFile(path, qvos::kLimitInForce, text) != qvos::FileReadResult::kOk) return {};
  return ParseMountTable(text);
}

std::vector<MountEntry> ReadMounts() {
  // A reader that has been set replaces both sources; neither the system table nor the desktop is
  // asked then.
  if (Reader()) return Reader()();
  std::vector<MountEntry> out = ReadMountTable("/proc/self/mounts");
  AddDesktopMounts(out);
  return out;
}

bool IsNetworkFileSystem(const String& type) {
  static const wchar_t* const kRemote[] = {L"nfs", L"nfs4", L"cifs", L"smb3", L"smbfs", L"fuse.sshfs", L"sshfs",
                                           L"gvfs:smb", L"gvfs:sftp", L"gvfs:ftp", L"gvfs:ftps", L"gvfs:dav",
                                           L"gvfs:davs", L"gvfs:nfs", L"gvfs:afp"};
  // The comparison is exact and case matters, so a type missing from the table counts as local.
  for (const wchar_t* remote : kRemote)
    if (type == remote) return true;
  return false;
}

bool IsNetworkPath(const String& path) {
  // Two leading slashes or backslashes already name a server, and no mount table is read for them;
  // the two characters alone are not enough.
  if (path.StartsWith(L"//") || path.StartsWith(L"\\\\")) return path.length() > 2;
  for (const MountEntry& m : ReadMounts()) {
    if (!IsNetworkFileSystem(m.type) || m.mountPoint.empty()) continue;
    String point = m.mountPoint;
    if (point != L"/" && point.EndsWith(L"/")) point.RemoveLast();
    // The added slash stops a neighbour from matching: "/mnt/share2" is not inside "/mnt/share".
    // For the same reason a trailing slash of the mount point is removed first.
    if (path == point || path.StartsWith(point + L"/")) return true;
  }
  return false;
}

// ---- print ranges ----------------------------------------------------------

PrintRangeWrite MakePrintRangeWrite(RangeRow row, bool locked, const String& value) {
  PrintRangeWrite w;
  // An emptied row: no range of any kind.
  if (row != RangeRow::None && value.empty()) {
    // The units and ranges keep the defaults of PrintRangeWrite, and writes tells the caller to
    // store them all the same.
    w.writes = true;
    return w;
  }
  switch (row) {
    case RangeRow::Records:
      w.writes = true;
      // The lock decides on which side the records are counted: "1-5" goes to the input range when
      // locked and to the output range otherwise, with the other side's units set to "None".
      if (locked) {
        w.inputUnits = L"Records";
        w.outputUnits = L"None";
        w.inputRange = value;
      } else {
        w.inputUnits = L"None";
        w.outputUnits = L"Records";
        w.outputRange = value;
      }
      break;
    case RangeRow::Sheets:
      w.writes = true;
      w.inputUnits = L"None";
      w.outputUnits = L"Sheets";
      w.outputRange = value;
      break;
    case RangeRow::Pages:
      w.writes = true;
      w.keyValue = value;
      break;
    case RangeRow::None:
      w.writes = true;
      w.keyValue = value;
      break;
  }
  return w;
}

bool IsValidPrintRange(const String& text) {
  if (text.empty()) return false;
  // The characters are screened first, so "1 - 3" fails for its blanks before ZQMMRange sees it;
  // "1-3,7" is passed on for the check of its numbers.
  for (wxUniChar c : text)
    if (!(c >= '0' && c <= '9') && c != ',' && c != '-') return false;
  return ZQMMRange().ValidateRangeText(text, std::vector<String>(), String()) == 0;
}

// ---- the further event bindings ----------------------------------------------

std::vector<int> MailboxSelection(int clicked, const std::vector<int>& selected, int count) {
  const int kAlone = 100;
  std::vector<int> out = selected;
  // Item 100 excludes the others: clicking it with {3, 100} selected leaves {100}, and clicking 3
  // leaves {3}. It exists only in a list of more than 100 items, which is why count is tested.
  if (clicked == kAlone && selected.size() >= 2) return {kAlone};
  if (clicked != kAlone && count > kAlone) out.erase(std::remove(out.begin(), out.end(), kAlone), out.end());
  return out;
}

std::vector<String> ResetTonegradeRange(const ZQControlInfo& model, qvchange::ValueWriter& writer) {
  String type;
  model.GetPPDDefault(L"*ZQTonegrade_RangeType", type);
  // The type is written before the value is emptied, and the changed keys are returned in that
  // order. A key changed by both writes appears twice.
  std::vector<String> written = writer.WriteValue(L"*ZQTonegrade_RangeType", type).changed;
  for (String& key : writer.WriteValue(L"*ZQTonegrade_RangeValue", String()).changed) written.push_back(std::move(key));
  return written;
}

bool ReportsRangeTypeChange(ZQResult status, const String& before, const String& after) {
  // A negative status is a failure and reports nothing, and neither does a first value, where
  // before is empty.
  return status >= 0 && !before.empty() && before != after;
}

}  // namespace qvui
