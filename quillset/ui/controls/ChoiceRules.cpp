/*
 * Decides what the choice, field and popup controls offer, show and store, as free functions that
 * keep no mutable state between calls. N-up runs in two directions: ComputeNUpCombinations folds
 * option texts into bit sets from which NUpCountItems lists the counts, and NUpValue turns a
 * chosen count and order back into an option text. Mailbox, schedule and trim rules are similar
 * pairs, one function producing a text or limits and another reading or testing them.
 * PopupReaction, PopupWritesAtOnce and PopupCancelsOnOutsideClick all go by the control kind, so a
 * new kind needs a decision in the three of them.
 */
#include "quillset/ui/controls/ChoiceRules.h"

#include <algorithm>
#include <cmath>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/qvmanager/QVUIManager.h"

namespace qvui {

namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// The leading decimal number of a text; false without a digit.
bool LeadingNumber(const String& text, int64_t& value) {
  // One sign is accepted, then digits up to the first other character: "12pt" gives 12 and "-5"
  // gives -5. Leading blanks are not skipped, and value stays untouched when the result is false.
  size_t i = 0;
  bool negative = false;
  if (i < text.length() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.length() || !IsDigit(text[i])) return false;
  int64_t n = 0;
  for (; i < text.length() && IsDigit(text[i]); ++i) {
    n = n * 10 + (text[i].GetValue() - '0');
    // Stopping just past 2^40 keeps n far below the int64_t limit however many digits follow. The
    // result is then cut short but still larger than 2^40.
    if (n > (int64_t(1) << 40)) break;
  }
  value = negative ? -n : n;
  return true;
}

}  // namespace

// ---- N-up ----------------------------------------------------------------------

const int kNUpCounts[7] = {1, 2, 4, 6, 9, 12, 16};
const wchar_t* const kNUpOrderCodes[4] = {L"LH", L"LV", L"RH", L"RV"};

int NUpCountIndex(const String& value) {
  int64_t n = 0;
  // The digit test comes first because LeadingNumber would also take a sign, and "+4" must not
  // count as 4-up.
  if (value.empty() || !IsDigit(value[0]) || !LeadingNumber(value, n)) return -1;
  for (int i = 0; i < 7; ++i)
    if (kNUpCounts[i] == n) return i;
  return -1;
}

int NUpOrderIndex(const String& value) {
  // Codes are tried in table order, so if a text held two of them the earlier table entry would
  // win, not the earlier position.
  for (int i = 0; i < 4; ++i)
    if (value.find(kNUpOrderCodes[i]) != String::npos) return i;
  return -1;
}

bool NUpCombinations::HasCount(int count) const {
  // count is an index into kNUpCounts, not a number of pages; the check also keeps the shifts
  // below within the 28 bits in use.
  if (count < 0 || count > 6) return false;
  // Four order bits belong to one count: index 2 (4-up) looks at bits 8 to 11. A count offered
  // without an order shows up in plain instead.
  return ((bits >> (count * 4)) & 0xFu) != 0 || ((plain >> count) & 1u) != 0;
}

NUpCombinations ComputeNUpCombinations(const std::vector<String>& options) {
  NUpCombinations c;
  for (const String& option : options) {
    const int count = NUpCountIndex(option);
    if (count < 0) continue;
    // A single page has no order, so 1-up is recorded under order 0 whatever else its text says.
    if (count == 0) {
      c.bits |= 1u;
      continue;
    }
    // "4URH" has count index 2 and order index 2 and sets bit 10 of bits; "4UP" has no order code
    // and sets bit 2 of plain.
    const int order = NUpOrderIndex(option);
    if (order < 0)
      c.plain |= 1u << count;
    else
      c.bits |= 1u << (count * 4 + order);
  }
  return c;
}

std::vector<String> NUpCountItems(const NUpCombinations& combinations) {
  std::vector<String> items;
  for (int i = 0; i < 7; ++i)
    if (combinations.HasCount(i)) items.push_back(wxString::Format("%d", kNUpCounts[i]));
  return items;
}

// The order of the tests matters: 1-up and a plain option ignore the order altogether, and only
// then does a missing set of buttons force order 0. So "4" with order 2 gives "4URH", and without
// buttons "4ULH".
String NUpValue(const String& countText, int order, bool hasButtons, const String& plainOption) {
  if (countText.empty()) return String();
  if (countText == L"1") return L"1UP";
  if (!plainOption.empty()) return plainOption;
  if (!hasButtons) order = 0;
  if (order < 0 || order > 3) return String();
  return countText + L"U" + kNUpOrderCodes[order];
}

String NUpCountTextOfValue(const String& value) {
  if (value.empty() || !IsDigit(value[0])) return String();
  // "16ULH" gives "16" and "4ULH" gives "4"; the digits are not checked against kNUpCounts.
  if (value.length() > 1 && IsDigit(value[1])) return value.Left(2);
  return value.Left(1);
}

// ---- mailboxes -------------------------------------------------------------------

String MailboxValueText(const std::vector<int>& selected) {
  String text;
  for (int index : selected) {
    // Item 100 stands for no mailbox list at all, so it discards numbers already collected as
    // well.
    if (index == 100) return String();
    if (!text.empty()) text += L",";
    text += wxString::Format("%d", index);
  }
  return text;
}

std::vector<int> MailboxNumbersOfValue(const String& value) {
  ZQMMRange range;
  std::vector<ZQRangePair> pairs;
  range.ParseRangeText(value, pairs, true);
  std::vector<int> numbers;
  // The limit of 100 also ends the loop when p.second is the largest uint32_t, where n <= p.second
  // alone would never turn false. It keeps numbers short too, so the linear search for duplicates
  // stays cheap.
  for (const ZQRangePair& p : pairs) {
    // Mailboxes run 0..99: a range beyond them adds nothing past 100.
    for (uint32_t n = p.first; n <= p.second && n <= 100; ++n)
      if (std::find(numbers.begin(), numbers.end(), int(n)) == numbers.end()) numbers.push_back(int(n));
  }
  return numbers;
}

String MailboxItemText(int number, const String& name, bool namesShown, const String& colonBlank) {
  String text = wxString::Format("%d", number);
  if (namesShown) text += colonBlank + name;
  return text;
}

// Accepts the full item text or just its number. With names shown, "3: Sales" is matched by "3:
// Sales" and by "3"; the colon is cut first, and the cut at the blank then covers a separator that
// has a blank before its colon.
bool MailboxItemMatches(const String& itemText, const String& text, bool namesShown) {
  if (text == itemText) return true;
  String t = itemText;
  if (namesShown) {
    const size_t colon = t.find(':');
    if (colon != String::npos) t = t.Left(colon);
    if (text == t) return true;
  }
  const size_t blank = t.find(' ');
  if (blank != String::npos) t = t.Left(blank);
  return text == t;
}

// ---- trim limits -----------------------------------------------------------------

int64_t TrimMinimum(const ZQControlInfo& model, const String& key) {
  String minimum, maximum;
  uint32_t decimals = 0;
  // A key without a range, or a minimum that is not a whole number, counts as 0 and so adds
  // nothing to the sum in ComputeTrimLimits.
  if (model.GetValueRange(key, minimum, maximum, nullptr, &decimals) < 0) return 0;
  int64_t n = 0;
  long whole = 0;
  if (!minimum.ToLong(&whole)) return 0;
  n = whole;
  // One division for each decimal beyond two: 12500 with three decimals becomes 1250, with four
  // 125. Ending at 3 also keeps the unsigned counter from wrapping below zero.
  for (uint32_t d = decimals; d >= 3; --d) n /= 10;
  return n;
}

TrimLimits ComputeTrimLimits(const ZQControlInfo& model) {
  TrimLimits limits;
  const int64_t trims = TrimMinimum(model, L"*ZQTrimTop") + TrimMinimum(model, L"*ZQTrimBottom");
  // The text is looked up before the number so that a missing attribute can be told from one whose
  // value is 0.
  auto attribute = [&](const wchar_t* key, double& value) {
    const String text = FindPairValue(model.m_szZQSpecialOptions, key);
    if (text.empty()) return false;
    value = model.GetSpecialOptionNumber(key);
    return true;
  };
  double v = 0;
  // The minimum width is assigned in every case: without its attribute it is just the two trims,
  // whereas the other three sides keep their no-limit defaults. An attribute of 612.5 becomes
  // 612500.
  limits.minWidth = trims + (attribute(L"*ZQHeadFootFinishSizeMin", v) ? int64_t(std::trunc(1000 * v)) : 0);
  if (attribute(L"*ZQHeadFootTrimMaxPaperSizeWidth", v)) limits.maxWidth = int64_t(std::trunc(1000 * v));
  if (attribute(L"*ZQHeadFootTrimMinPaperSizeHeight", v)) limits.minHeight = int64_t(std::trunc(1000 * v));
  if (attribute(L"*ZQHeadFootTrimMaxPaperSizeHeight", v)) limits.maxHeight = int64_t(std::trunc(1000 * v));
  return limits;
}

bool FitsTrimLimits(const TrimLimits& l, int64_t w, int64_t h) {
  // With a maximum width of 612000, a width of 612500 still fits and 612501 does not. The bounds
  // themselves are inclusive.
  return w + 500 >= l.minWidth && l.maxWidth >= w - 500 && h + 500 >= l.minHeight && l.maxHeight >= h - 500;
}

// ---- master forms ----------------------------------------------------------------

std::pair<int, int> MasterHiddenItems(int itemCount, int masterCount, int32_t hostKind) {
  // The last item, or the last two for these two hosts, is never hidden. With 12 items and 4
  // masters the result is {4, 11}, or {4, 10} for them.
  const int last = itemCount - ((hostKind == kHostDW || hostKind == kHostServerPresetExplicit) ? 2 : 1);
  if (masterCount < 0) masterCount = 0;
  if (masterCount >= last) return {0, 0};
  return {masterCount, last};
}

bool HasMasterUpdateButton(int32_t hostKind, bool serverFeatures) {
  return serverFeatures && (hostKind == kHostDriver || hostKind == kHostDorAZ || hostKind == kHostVKR);
}

// ---- scale -----------------------------------------------------------------------

const wchar_t* const kForcedScale = L"100";

std::vector<String> ScaleRadioOptions(const std::vector<String>& options, const String& offValue) {
  std::vector<String> out;
  for (const String& o : options)
    if (o != offValue) out.push_back(o);
  return out;
}

// ---- schedule --------------------------------------------------------------------

String ScheduleValueOfSeconds(int64_t seconds) {
  // Both ends are checked here, so a time out of range is stored as "-1", which IsSchedulePast
  // treats as no time.
  if (seconds < 0 || seconds > kLastScheduleSecond) return L"-1";
  return wxString::Format("%lld", static_cast<long long>(seconds));
}

int64_t ScheduleSecondsOfValue(const String& value) {
  int64_t n = 0;
  return LeadingNumber(value, n) ? n : 0;
}

bool IsSchedulePast(const String& value, int64_t now) {
  // "-1" has to be caught before the comparison, since -1 is less than any current time and would
  // read as past. A time equal to now is not past yet.
  if (value.empty() || value == L"-1") return false;
  return ScheduleSecondsOfValue(value) < now;
}

// ---- fields ----------------------------------------------------------------------

bool IsValidDocumentServerPassword(const String& text, bool alphanumeric) {
  // An empty text passes this test and the next, so no password is valid. A sign counts as a
  // character: "-12" is refused here, while "-123" goes on to the digit check and passes.
  if (text.length() >= 1 && text.length() <= 3) return false;
  if (alphanumeric || text.empty()) return true;
  size_t i = 0;
  if (text[0] == '+' || text[0] == '-') ++i;
  if (i == text.length()) return false;
  for (; i < text.length(); ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

bool IsMakeReadyKey(const String& key) {
  return key == L"*ZQMakeReadyProjectID" || key == L"*ZQMakeReadyOrderID";
}

int FindJobWithoutValue(const ZQControlInfo& model, const String& key, int jobCount) {
  for (int job = 0; job < jobCount; ++job) {
    // The pair is made anew for each job, so a value read for one job cannot be taken for the next
    // one's.
    StringPair p(key, String());
    model.GetJobValue(job, p);
    if (p.value.empty() || IsEmptyString(p.value)) return job;
  }
  return -1;
}

int FindInvalidRangeJob(const ZQControlInfo& model, const String& key) {
  ZQMMRange range;
  std::vector<int> jobs;
  model.GetSelectedJobs(jobs);
  for (int job : jobs) {
    StringPair p(key, String());
    model.GetJobValue(job, p);
    // With no job selected the loop does not run and the answer is -1, the same as when all ranges
    // pass.
    if (p.value.empty() || IsEmptyString(p.value) || range.ValidateRangeText(p.value, {}, String()) != kRangeValid) return job;
  }
  return -1;
}

// ---- PDF engine box --------------------------------------------------------------

bool IsPdfFormat(const String& format) { return format.CmpNoCase(L"pdf") == 0 || format.CmpNoCase(L"pdf/vt") == 0; }

int PdfEngineState(int preferring, int selected) {
  // Zero is tested first so that an empty selection shows unchecked, although 0 >= 0 would
  // otherwise make it checked. Two of three jobs give the mixed state.
  if (preferring <= 0) return kPdfEngineUnchecked;
  return preferring >= selected ? kPdfEngineChecked : kPdfEngineMixed;
}

int PdfEngineNextState(int previous, int selected, int pdfJobs) {
  // A click on a checked or mixed box clears it. From unchecked, one selected job is checked
  // without looking at pdfJobs; with several, two PDF jobs out of three lead to mixed.
  if (previous != kPdfEngineUnchecked) return kPdfEngineUnchecked;
  if (selected <= 0) return kPdfEngineUnchecked;
  if (selected == 1) return kPdfEngineChecked;
  return pdfJobs == selected ? kPdfEngineChecked : kPdfEngineMixed;
}

// ---- buttons beside a check box ------------------------------------------------------

bool MappingButtonEnabled(bool inForce, int selectedJobs) { return inForce && selectedJobs == 1; }

bool VariableDataEligibleForHost(int32_t hostKind) {
  switch (hostKind) {
    case kHostDriver: case kHostVP: case kHostDW: case kHostDorAZ: case kHostServerPreset: case kHostVKR:
    case kHostServerPresetExplicit:
      return true;
    default: return false;
  }
}

// ---- margins ---------------------------------------------------------------------

const wchar_t* MarginFormat(const String& unit) { return unit == L"Inch" ? L"%.03f" : L"%.01f"; }
String MarginShownUnit(const String& unit) { return unit == L"Inch" ? String(L"Inch") : String(L"MM"); }

// ---- setting popup -------------------------------------------------------------------

PopupAction PopupReaction(int kind, PopupNotice notice, bool fromStateIcon, bool valid) {
  // Apply keeps the popup open for more input, Stay leaves it as it is, and CloseOk ends it. Kinds
  // where one choice settles the value close on any notice; an unknown kind falls to Stay.
  switch (kind) {
    case kKindCombo: case kKindListBox: case kKindCheckBox: case kKindRadio: case kKindPaperCatalog:
    case kKindPageSize: case kKindColorMode: case kKindPreview: case kKindNUp:
      return PopupAction::CloseOk;
    case kKindDateTime:
      if (fromStateIcon) return PopupAction::CloseOk;
      return notice == PopupNotice::CheckBox ? PopupAction::Apply : PopupAction::CloseOk;
    case kKindSPDMapping: case kKindCheckBoxWithButton:
      return notice == PopupNotice::CheckBox ? PopupAction::Apply : PopupAction::CloseOk;
    case kKindPageRange:
      // Validity is tested before the notice, so a faulty range keeps the popup open whichever
      // part of the control reported.
      if (!valid) return PopupAction::Stay;
      return notice == PopupNotice::Text ? PopupAction::Stay : PopupAction::CloseOk;
    case kKindSpecialtyColorant:
      return notice == PopupNotice::Radio ? PopupAction::Apply : PopupAction::Stay;
    default:
      return PopupAction::Stay;
  }
}

bool PopupWritesAtOnce(int kind) {
  // These are the same four kinds for which PopupReaction can answer Apply; the two lists have to
  // change together.
  return kind == kKindDateTime || kind == kKindSpecialtyColorant || kind == kKindSPDMapping ||
         kind == kKindCheckBoxWithButton;
}

bool PopupCancelsOnOutsideClick(int kind) { return kind == kKindListBox; }

int BookletPopupIndex(const String& value) {
  if (value.empty()) return -1;
  if (value == L"False") return 0;
  if (value == L"Speed" || value == L"Double") return 2;
  return 1;
}

PopupRect PlacePopup(int x, int y, int width, int height, int anchorHeight, const PopupRect& area) {
  PopupRect r{x, y, width, height};
  // The right edge is corrected before the left, so a popup wider than the work area starts at its
  // left edge and runs over on the right.
  if (r.x + r.width > area.x + area.width) r.x = area.x + area.width - r.width;
  if (r.x < area.x) r.x = area.x;
  const int below = y + anchorHeight;
  const int roomBelow = area.y + area.height - below;
  const int roomAbove = y - area.y;
  if (height <= roomBelow) {
    r.y = below;
  } else if (y + anchorHeight / 2 > area.y + area.height / 2) {
    r.height = std::min(height, std::max(0, roomAbove));
    r.y = y - r.height;
  } else {
    r.y = below;
    r.height = std::max(0, roomBelow);
  }
  return r;
}

}  // namespace qvui
