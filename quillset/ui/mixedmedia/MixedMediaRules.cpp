/*
 * Decides what the mixed-media panel shows and carries out its edits. The free functions turn
 * kinds, settings and model values into row texts, cell texts and cover side codes. EntryFilter
 * translates between the rows on screen and the indexes of the shared list. MixedMediaEditor reads
 * through the model and makes its changes through a value writer and a state writer. A value write
 * can answer with a conflict status; the editor can then ask through the resolveConflict callback,
 * and a refusal makes the operation fail.
 */
#include "quillset/ui/mixedmedia/MixedMediaRules.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/Qvcc/ZQClasses/ZQNumberText.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mixedmedia/BookletSegments.h"

namespace qvmm {

namespace {

// Given where a job number is expected, to address the shared list and not the list of one job.
const int kAll = ZQMixedMediaInfo::kSharedList;

// Brings both spellings of a key to one form, so Padding and *Padding compare equal afterwards.
String Starred(const String& key) { return key.StartsWith(L"*") ? key : String(L"*" + key); }

// The key has to match exactly, star included, unlike in FindStarred. The first match wins. The
// pointer leads into the given list and is good only as long as that list is unchanged.
const String* Find(const std::vector<StringPair>& settings, const String& key) {
  for (const StringPair& p : settings)
    if (p.key == key) return &p.value;
  return nullptr;
}

// A missing key and an empty value look the same here. Where the difference matters, use Find and
// test for null.
String ValueOf(const std::vector<StringPair>& settings, const String& key) {
  const String* v = Find(settings, key);
  return v ? *v : String();
}

// Changes the first pair with the key in place, so the order of the settings stays; a new key goes
// to the end.
void SetOrAppend(std::vector<StringPair>& settings, const String& key, const String& value) {
  for (StringPair& p : settings)
    if (p.key == key) {
      p.value = value;
      return;
    }
  settings.push_back(StringPair(key, value));
}

// The conversion specifiers of a format, in order ("%%" is none).
std::vector<String> Specifiers(const String& format) {
  // For "%d of %-5s" the result is "%d" and "%-5s". TranslateFormat compares two such lists, so
  // flags, widths and order all count.
  std::vector<String> out;
  for (size_t i = 0; i < format.length(); ++i) {
    if (format[i] != L'%') continue;
    if (i + 1 < format.length() && format[i + 1] == L'%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < format.length() && wcschr(L"-+ #0123456789.*hlLqjzt", static_cast<wchar_t>(format[j]))) ++j;
    // A format that ends inside a specifier has no conversion letter to include: "50%" yields just
    // "%".
    out.push_back(format.Mid(i, j < format.length() ? j - i + 1 : j - i));
    i = j;
  }
  return out;
}

}  // namespace

bool IsConflictStatus(int32_t status) {
  // Both codes have the top bit set and are negative as int32_t, so a plain test for status < 0
  // cannot tell a conflict from a failure. Ask this first.
  return status == static_cast<int32_t>(0x80000100u) || status == static_cast<int32_t>(0x80000010u);
}

int ViewFlags(bool compact, bool summaryEdit, const ZQMixedMediaInfo* model) {
  int flags = kViewBase;
  // The compact view gets the base flag alone, whatever the model enables. Otherwise the header
  // and the show row exclude each other, and a null model merely adds none of the four feature
  // flags.
  if (compact) return flags;
  flags |= summaryEdit ? kViewHeader : kViewShowRow;
  if (model) {
    if (model->m_bEnableChapter) flags |= kViewChapters;
    if (model->m_bEnableCoverPages) flags |= kViewCovers;
    if (model->m_bEnableInsertion) flags |= kViewInserts;
    if (model->m_bEnableTabs) flags |= kViewTabs;
  }
  return flags;
}

int InitialShowFilter(bool compact) { return compact ? kShowRanges : kShowAll; }

// The match is exact and heeds case, and unknown text gives 0. Prefixes such as Restore have to be
// cut off beforehand, as AddMediaRanges does.
int KindFromTypeText(const String& type) {
  if (type == L"Page") return 3;
  if (type == L"Blank") return 5;
  if (type == L"Tab") return 7;
  if (type == L"TabInsert" || type == L"TabPage") return 8;
  if (type == L"FrontCover") return 1;
  if (type == L"BackCover") return 2;
  return 0;
}

bool IsInsertWithoutContent(int kind, const std::vector<StringPair>& settings) {
  if (kind == MMBlankInsert) return true;
  if (kind != MMTabInsert) return false;
  // Empty settings give an empty type, so a tab insert then counts as having no content. That is
  // why callers pass {} when they have just the kind to ask about.
  const String type = ValueOf(settings, L"*Type");
  return type != L"TabInsert" && type != L"TabPage";
}

// The sheet flag changes the wording of codes 3 and 5 only. Code 7 returns early because its two
// sentences are translated one by one, while the other texts share the translation at the end.
String RangeErrorText(int code, bool sheet) {
  String text;
  switch (code) {
    case 1:
    case 2:
    case 4:
      text = L"Bad range";
      break;
    case 3:
      text = sheet ? L"Sheet Number" : L"Page Number";
      break;
    case 5:
      text = sheet ? L"Sheet Defined Twice or More." : L"Page Defined Twice or More.";
      break;
    case 6:
      text = L"Over limit!";
      break;
    case 7:
      return Translate(L"The print range is not valid.") + L" " +
             Translate(L"Enter print range separated by commas and in ascending order (e.g. 1, 4, 5-20).");
    default:
      text = L"Undefined!";
  }
  return Translate(text);
}

// For an unknown keyword the answer is false and label keeps what it held.
bool MixedMediaLabel(const String& keyword, bool sheet, String& label) {
  const wchar_t* text = nullptr;
  if (keyword == L"Front") text = L"Front Cover";
  else if (keyword == L"Back") text = L"Back Cover";
  else if (keyword == L"PaperRange") text = sheet ? L"Sheet Range" : L"Page Range";
  else if (keyword == L"Chapters") text = L"Chapters";
  else if (keyword == L"SubsetFinishing") text = L"Define Each Chapter As A Separate Finishing Set";
  if (!text) return false;
  label = Translate(text);
  return true;
}

String ColourText(const String& value) {
  // Looks for the character 1 at positions 0, 5 and 10, where three four-character numbers with
  // single spaces begin: "0.00 1.00 0.00" has it at 5 and gives Green. The first hit wins, so
  // "1.00 1.00 0.00" gives Red. Short text is no error and ends as Black.
  auto at = [&](size_t i) { return i < value.length() && value[i] == L'1'; };
  const wchar_t* name = at(0) ? L"Red" : at(5) ? L"Green" : at(10) ? L"Blue" : L"Black";
  return L" " + Translate(name);
}

String TranslateFormat(const String& english) {
  const String translated = Translate(english);
  // The caller passes its arguments for the English format. A translation that drops a specifier
  // or swaps %d and %s would make Format read them with the wrong types, so the English text is
  // used instead.
  return Specifiers(translated) == Specifiers(english) ? translated : english;
}

namespace {

String WithLastPageNamed(const String& text, bool sheetWording) {
  String out = text;
  out.Replace(L"-1", Translate(sheetWording ? L"Last Sheet" : L"Last Page"));
  return out;
}

String InsertText(const String& text, bool blank) {
  bool before = false;
  int32_t count = 0;
  // Takes the insert marks off the text and yields the side and the count with it. For page 5,
  // side after and count 2, the English result is "2 Blank after 5"; a count of 0 leaves the
  // number out.
  const String pages = ZQMMSetting::SplitInsertMarks(text, before, count);
  const String format = TranslateFormat(blank ? (before ? L"Blank before %s" : L"Blank after %s")
                                              : (before ? L"Tab before %s" : L"Tab after %s"));
  String out = wxString::Format(format, pages.Lower());
  if (count != 0) out = wxString::Format(TranslateFormat(L"%d "), int(count)) + out;
  return out;
}

}  // namespace

String RangeDisplayText(int32_t kind, const String& rangeText, bool sheetWording, bool bookletActive) {
  switch (kind) {
    case MMFrontCover:
      return Translate(L"Front Cover");
    case MMBackCover:
      return Translate(L"Back Cover");
    case MMPageRange:
      return rangeText;
    case MMBlankInsert: {
      // In a booklet, blanks at the covers are named by place and not by page. A number part with
      // a dash reads as before the back cover, else one that starts with 0 as after the front
      // cover. Any other number falls through to the usual insert text.
      if (bookletActive) {
        bool leading = false;
        int count = 1;
        const String number = SplitTabNumberText(rangeText, leading, count);
        if (number.Find(L'-') != wxNOT_FOUND || number.StartsWith(L"0"))
          return Translate(L"Blank") + L" " +
                 Translate(number.Find(L'-') != wxNOT_FOUND ? L"Before Back Cover" : L"After Front Cover").Lower();
      }
      return InsertText(WithLastPageNamed(rangeText, sheetWording), true);
    }
    case MMTabInsert:
      return InsertText(rangeText, false);
    default:
      break;
  }
  // The remaining kinds are worded as inserts only when their text carries the mark '^'; without
  // it the text is shown as it is.
  if (rangeText.Find('^') == wxNOT_FOUND) return rangeText;
  bool before = false;
  const String pages = ZQMMSetting::StripInsertMarks(WithLastPageNamed(rangeText, sheetWording).Lower(), before);
  return Translate(before ? L"Before" : L"After") + L" " + pages;
}

String TabLimitMessage(int32_t limit) {
  return wxString::Format(TranslateFormat(L"Maximum number of tabs has been reached at %d."), limit);
}

const String* FindStarred(const std::vector<StringPair>& settings, const String& key) {
  // Both sides get their star before the comparison, so an entry may hold the key in either
  // spelling. The pointer leads into settings, which must outlive its use.
  const String starred = Starred(key);
  for (const StringPair& p : settings)
    if (Starred(p.key) == starred) return &p.value;
  return nullptr;
}

// Red and green fall by one for each step of y while blue stays: y 1 gives 250, 250, 255 and y 11
// gives 240, 240, 255. Beyond y 251 the two would drop below zero.
Rgb FinishSubsetRowColour(int y) { return Rgb{250 - (y - 1), 250 - (y - 1), 255}; }

// ---- cover print sides ----

int ReadCoverPrintSide(const ZQControlInfo& model, const std::vector<StringPair>& settings, bool back) {
  // The sources are asked in order of rank: a preprinted cover beats any side, then comes the
  // imposed side of this cover, then the general cover key, and last the PPD default.
  if (ValueOf(settings, L"*ZQBookCoverInType") == L"PrePrinted") return kSidePrePrinted;
  String side = ValueOf(settings, back ? L"*ImposeMMBkCover" : L"*ImposeMMFrCover");
  if (side.empty()) side = ValueOf(settings, L"*ZQMMCover");
  if (side.empty()) model.GetPPDDefault(L"*ZQMMCover", side);
  // Looks for the side as part of the text, so a longer option name still matches. A text with
  // none of the four words, an empty one included, ends as kSideNone.
  if (side.Contains(L"Front")) return kSideFront;
  if (side.Contains(L"Back")) return kSideBack;
  if (side.Contains(L"Both")) return kSideBoth;
  if (side.Contains(L"PrintAny")) return kSideAny;
  return kSideNone;
}

void SetCoverPrintSide(const ZQControlInfo& model, int code, std::vector<StringPair>& settings) {
  // Codes other than front, back and both are written as None.
  const wchar_t* word = code == kSideFront ? L"Front" : code == kSideBack ? L"Back" : code == kSideBoth ? L"Both" : L"None";
  std::vector<String> options;
  model.GetOptionKeys(L"*ZQMMCover", options);
  // The option and the word may each be the longer one, and the first option that fits is taken.
  // If none fits, the PPD default is stored. Only *ZQMMCover changes; an imposed side key in the
  // settings stays and still ranks first in ReadCoverPrintSide.
  String chosen;
  for (const String& option : options)
    if (option.Contains(word) || String(word).Contains(option)) {
      chosen = option;
      break;
    }
  if (chosen.empty()) model.GetPPDDefault(L"*ZQMMCover", chosen);
  SetOrAppend(settings, L"*ZQMMCover", chosen);
}

// Gives the opposite side in the model's own spelling. A value that names neither side, or a model
// without an option for the other side, gives the value back unchanged.
String MirrorCoverSide(const ZQControlInfo& model, const String& value) {
  const wchar_t* other = value.Contains(L"Front") ? L"Back" : value.Contains(L"Back") ? L"Front" : nullptr;
  if (!other) return value;
  std::vector<String> options;
  model.GetOptionKeys(L"*ZQMMCover", options);
  for (const String& option : options)
    if (option.Contains(other)) return option;
  return value;
}

// Wildcards and keys whose current value cannot be read count as no difference, so an empty list
// matches too.
bool MatchesJobSettings(const ZQControlInfo& model, const std::vector<StringPair>& settings) {
  for (const StringPair& p : settings) {
    if (ZQMMSetting::IsWildcard(p.value)) continue;
    String current;
    if (model.GetCurrentValue(p.key, current) < 0) continue;
    if (current != p.value) return false;
  }
  return true;
}

// Copies the ranges and leaves media as it is. A range that matches the job settings throughout is
// left out, as it asks for nothing of its own.
std::vector<BookletRange> TakeBookletRanges(const ZQControlInfo& model, const ZQMixedMediaInfo& media, int job) {
  std::vector<BookletRange> taken;
  String jobDuplex;
  model.GetCurrentValue(L"*ZQDuplex", jobDuplex);
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  for (int32_t i = 0; media.GetEntry(i, kind, settings, text, job); ++i) {
    if (kind != MMPageRange || MatchesJobSettings(model, settings)) continue;
    const String* duplex = FindStarred(settings, L"*ZQDuplex");
    BookletRange range;
    range.text = text;
    // The flag is 1 only for a duplex value that really departs from the job: present, not empty,
    // not the wildcard "*", and different from the model's current value.
    range.flag = duplex && !duplex->empty() && *duplex != L"*" && *duplex != jobDuplex ? 1 : 0;
    for (const StringPair& p : settings)
      if (p.key != L"*ZQMMTabShift") range.settings.push_back(p);
    taken.push_back(range);
  }
  return taken;
}

// Works from the back, so an erase never moves a range that is still to be visited. Each range
// joins the nearest earlier one with equal settings. With settings A, B, A and texts 1, 2, 3, the
// third joins the first, which leaves "1,3" and "2".
void MergeEqualBookletRanges(std::vector<BookletRange>& ranges) {
  for (size_t j = ranges.size(); j-- > 1;)
    for (size_t e = j; e-- > 0;)
      if (KeyValueListsEqual(ranges[j].settings, ranges[e].settings)) {
        ranges[e].text += L"," + ranges[j].text;
        ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(j));
        break;
      }
}

// ---- list filter and rows ----

bool EntryFilter::IsShown(int32_t kind, int32_t index) const {
  // Callers pass the kind they have just read from the shared list. The entry itself is read only
  // for the kinds whose settings can hide a row, and if that read fails the mask alone decides.
  switch (kind) {
    case MMPageRange:
      return (m_mask & kShowRanges) != 0;
    case MMBlankInsert: {
      if ((m_mask & kShowBlank) == 0) return false;
      // A padding insert is no row: it belongs to its pad cover.
      int32_t k = 0;
      std::vector<StringPair> settings;
      String text;
      return !(m_media.GetEntry(index, k, settings, text, kAll) && FindStarred(settings, L"Padding"));
    }
    case MMTabInsert: {
      int32_t k = 0;
      std::vector<StringPair> settings;
      String text;
      // An entry of type TabInsert is hidden whatever the mask says; other tab inserts, TabPage
      // among them, follow the tab bit.
      if (m_media.GetEntry(index, k, settings, text, kAll) && ValueOf(settings, L"*Type") == L"TabInsert")
        return false;
      return (m_mask & kShowTabs) != 0;
    }
    case MMFrontCover:
    case MMBackCover: {
      int32_t k = 0;
      std::vector<StringPair> settings;
      String text;
      if (!m_media.GetEntry(index, k, settings, text, kAll)) return (m_mask & kShowCovers) != 0;
      // This key hides the cover at all times, so it is tested before the two keys for a single
      // side, which hide it only while m_imposed is set.
      if (FindStarred(settings, L"ImposeMMCover")) return false;
      if (FindStarred(settings, L"*ImposeMMFrCover") || FindStarred(settings, L"*ImposeMMBkCover"))
        return !m_imposed && (m_mask & kShowCovers) != 0;
      return (m_mask & kShowCovers) != 0;
    }
    default:
      return false;
  }
}

// Counts shown entries until the wanted row comes up. If index 1 of three entries is hidden, row 1
// is index 2. Kind 0 marks the end of the list, so a row past the last one gives -1.
int32_t EntryFilter::EntryOfRow(int32_t row) const {
  const ZQMixedMediaSettings* lists = m_media.GetSettings();
  if (!lists || row < 0) return -1;
  const ZQMMRangeList& shared = lists->GetSharedList();
  int32_t shown = 0;
  for (int32_t i = 0;; ++i) {
    const int32_t kind = shared.GetEntryKind(i);
    if (kind == 0) return -1;
    if (!IsShown(kind, i)) continue;
    if (shown++ == row) return i;
  }
}

// Gives in one pass what EntryOfRow gives row by row. Prefer it when all rows are needed, since
// EntryOfRow counts from the start each time.
std::vector<int32_t> EntryFilter::ShownEntries() const {
  std::vector<int32_t> shown;
  const ZQMixedMediaSettings* lists = m_media.GetSettings();
  if (!lists) return shown;
  const ZQMMRangeList& shared = lists->GetSharedList();
  for (int32_t i = 0;; ++i) {
    const int32_t kind = shared.GetEntryKind(i);
    if (kind == 0) return shown;
    if (IsShown(kind, i)) shown.push_back(i);
  }
}

// The inverse of EntryOfRow. After the loop, self holds the answer for index itself, so a hidden
// entry gives -1 and not the row above it. With index 1 hidden, index 2 counts two shown entries
// and gives row 1.
int32_t EntryFilter::RowOfEntry(int32_t index) const {
  const ZQMixedMediaSettings* lists = m_media.GetSettings();
  if (!lists || index < 0) return -1;
  const ZQMMRangeList& shared = lists->GetSharedList();
  int32_t shown = 0;
  bool self = false;
  for (int32_t i = 0; i <= index; ++i) {
    const int32_t kind = shared.GetEntryKind(i);
    if (kind == 0) return -1;
    self = IsShown(kind, i);
    shown += self;
  }
  return self ? shown - 1 : -1;
}

String ValueDisplayText(const ZQControlInfo& model, const String& key, const String& value, const String& wildcard) {
  // Wildcards are settled first, because the conversions below expect a real value. The size name
  // stays blank where other columns show the wildcard text.
  if (ZQMMSetting::IsWildcard(value)) return key == L"*ZQSizeName" ? String() : wildcard;
  if (key == L"*Rotation" || key == L"*Align") return Translate(value);
  if (key == L"*Color") return ColourText(value);
  if (key == L"*ZQMMTabIndent" || key == L"*ZQMMTabImageX") {
    String display;
    // A value the model cannot convert is shown raw, still with its unit.
    if (model.ValueToDisplay(key, value, display) < 0) display = value;
    const String units = model.GetDisplayUnits();
    const String unit = units.CmpNoCase(L"MM") == 0 ? Translate(L"mm")
                        : units.CmpNoCase(L"Point") == 0 ? Translate(L"point")
                                                          : Translate(units);
    return display + L" " + unit;
  }
  return model.ShownValueText(key, value, kAll);
}

namespace {

// The entry's own custom size for a size key's custom option: under
// "*CustomPrintSize" for the print size, else under the model's custom-size
// key; empty for none.
String OwnCustomSize(const ZQControlInfo& model, const String& key, const std::vector<StringPair>& settings) {
  const String custom = ValueOf(settings, key == L"*ZQPrintSize" ? String(L"*CustomPrintSize") : model.GetCustomSizeKey());
  // The value "False" stands for no custom size and is treated like a missing one.
  return custom == L"False" ? String() : custom;
}

String CellText(const ZQControlInfo& model, const String& key, const String& value, const String& custom,
                const String& wildcard) {
  // Each step falls back to the next: the entry's custom size, then the model's text for the page
  // size, then the general display text. A custom size that converts to an empty text also moves
  // on.
  if (model.IsPageSizeKey(StringPair(key, value)) && !ZQMMSetting::IsWildcard(value)) {
    String display;
    // The entry's own size, else the job's.
    if (!custom.empty() &&
        model.ValueToDisplayWithSize(ZQControlInfo::GetCustomPageSizeKey(), custom, display, kAll) >= 0 &&
        !display.empty())
      return display;
    if (model.PageSizeValueToDisplay(StringPair(key, value), display, kAll)) return display;
  }
  return ValueDisplayText(model, key, value, wildcard);
}

}  // namespace

// Gives exactly one cell per column, in column order. A column the entry has no setting for still
// gets its "n/a", or the cells after it would slide to the wrong column.
std::vector<String> FormatEntryCells(const ZQControlInfo& model, const std::vector<String>& columns,
                                     const std::vector<StringPair>& settings, const String& wildcard,
                                     CellTextMemo* memo) {
  std::vector<String> cells;
  cells.reserve(columns.size());
  for (const String& key : columns) {
    const String* value = Find(settings, key);
    if (!value) {
      cells.push_back(Translate(L"n/a"));
      continue;
    }
    const String custom = model.IsPageSizeKey(StringPair(key, *value)) ? OwnCustomSize(model, key, settings) : String();
    if (!memo) {
      cells.push_back(CellText(model, key, *value, custom, wildcard));
      continue;
    }
    // The separator keeps the parts apart, so "ab" with "c" and "a" with "bc" make different keys.
    // The wildcard text and the state of the model are not in the key, so a memo is good only
    // while both stay the same.
    wxString seen = key;
    seen << wxUniChar(0x1f) << *value << wxUniChar(0x1f) << custom;
    auto found = memo->find(seen);
    if (found == memo->end()) found = memo->emplace(seen, CellText(model, key, *value, custom, wildcard)).first;
    cells.push_back(found->second);
  }
  return cells;
}

String EmptyListText(const ZQControlInfo& model, bool summaryEdit) {
  const ZQMixedMediaInfo* media = model.GetMixedMediaInfo();
  // Comes before the look at the list, so this text is given even when the list has entries.
  if (model.IsBookletOn(kAll) && model.m_iBMVersion >= 30) return Translate(L"Booklet Maker");
  // The document-level entry is no entry of the list.
  bool listed = false;
  if (media && media->GetSettings()) {
    const ZQMMRangeList& shared = media->GetSettings()->GetSharedList();
    for (int32_t i = 0; shared.GetEntryKind(i) != 0 && !listed; ++i) listed = shared.GetEntryKind(i) != MMDocument;
  }
  if (!listed) {
    std::vector<int> jobs;
    model.GetSelectedJobs(jobs);
    // Several selected jobs get a text of their own, except in summary editing. An empty result
    // means that the list holds at least one entry besides the document's.
    return Translate(jobs.size() <= 1 || summaryEdit ? L"Not defined" : L"multiple jobs selected");
  }
  return String();
}

// One entry can be edited whatever its kind. Several can be edited together when they are all tab
// inserts, or when they are the two covers and the define-cover control exists and is enabled.
bool CanEditKinds(const std::vector<int32_t>& kinds, bool defineCoverExists, bool defineCoverEnabled) {
  auto cover = [](int32_t k) { return k == MMFrontCover || k == MMBackCover; };
  if (kinds.empty()) return false;
  if (kinds.size() == 1) return true;
  if (kinds.size() == 2 && cover(kinds[0])) {
    if (!cover(kinds[1])) return false;
    // Without the control, two covers go on to the last test, which refuses them because they are
    // no tab inserts.
    if (defineCoverExists) return defineCoverEnabled;
  }
  return std::all_of(kinds.begin(), kinds.end(), [](int32_t k) { return k == MMTabInsert; });
}

// ---- the entry operations ----

MixedMediaEditor::MixedMediaEditor(QVUISession* session, const ZQControlInfo* model)
    : m_session(session), m_model(model), m_writer(session), m_states(session ? &session->States() : nullptr) {}

// Works on a given pair of writers and not on those of the session. Both are kept by address, so
// they have to outlive the editor.
MixedMediaEditor::MixedMediaEditor(QVUISession* session, const ZQControlInfo* model, qvchange::ValueWriter& writer,
                                   qvchange::StateWriter& states)
    : m_session(session), m_model(model), m_writer(&writer), m_states(&states) {}

int32_t MixedMediaEditor::Write(const String& key, const String& value) {
  // A missing writer reads as a failed write, so callers just check the status. The methods that
  // go through m_states do need it to be set.
  return m_writer ? m_writer->WriteValue(key, value).status : kStatusFailed;
}

const ZQMixedMediaInfo* MixedMediaEditor::Media() const { return m_model ? m_model->GetMixedMediaInfo() : nullptr; }

// Starts from the model's keys for the kind and takes out those that must not be offered. False
// means that there is no mixed-media info or that the model refused the query.
bool MixedMediaEditor::GetEntryKeys(int32_t kind, std::vector<String>& keys) const {
  const ZQMixedMediaInfo* media = Media();
  if (!media || media->GetKeysForKind(kind, keys) < 0) return false;
  auto drop = [&](const wchar_t* key) { keys.erase(std::remove(keys.begin(), keys.end(), String(key)), keys.end()); };
  if (kind == MMFrontCover || kind == MMBackCover) {
    drop(L"*ZQBookCoverInType");
    // With imposition, duplex stays on offer only if the third number given to SetCoverRequest is
    // 1.
    if (imposition && m_cover[2] != 1) drop(L"*ZQDuplex");
  }
  if (!m_model->IsConfigModeOn()) drop(L"*ZQSizeName");
  return true;
}

int32_t MixedMediaEditor::GetEntryMedia(int32_t kind, const String& key, std::vector<String>& options,
                                        std::vector<String>& texts) const {
  const ZQMixedMediaInfo* media = Media();
  if (!media) return kStatusFailed;
  switch (kind) {
    case 3:
    case 4:
    case 9:
      // The model's calls take the texts before the options, the reverse of this method's
      // parameters. Both are lists of the same type, so a mix-up would compile unnoticed.
      return media->GetOptionsForKind(key, texts, options, kind);
    case 5:
      return media->GetBlankInsertOptions(key, texts, options);
    case 6:
      return media->GetTabOptions(key, texts, options);
    case 1:
    case 2:
    case 10:
      return media->GetCoverOptions(key, texts, options);
    default:
      return kStatusFailed;
  }
}

// Inserts without content need no media and pass at once. For other kinds, one key without options
// is enough for a no, while a kind with no keys at all passes.
bool MixedMediaEditor::IsMediaAvailable(const String& type) const {
  const int kind = KindFromTypeText(type);
  if (IsInsertWithoutContent(kind, {})) return true;
  std::vector<String> keys;
  GetEntryKeys(kind, keys);
  for (const String& key : keys) {
    std::vector<String> options, texts;
    GetEntryMedia(kind, key, options, texts);
    if (options.empty()) return false;
  }
  return true;
}

bool MixedMediaEditor::HasTabInsertEntry() const {
  const ZQMixedMediaInfo* media = Media();
  if (!media) return false;
  int32_t kind = 0;
  std::vector<StringPair> settings;
  String text;
  for (int32_t i = 0; media->GetEntry(i, kind, settings, text, kAll); ++i) {
    // Goes by the type stored in the settings and not by the kind, so the entry's kind plays no
    // part.
    const String type = ValueOf(settings, L"*Type");
    if (type == L"TabInsert" || type == L"TabPage") return true;
  }
  return false;
}

bool MixedMediaEditor::HasImposeCoverEntry() const {
  const ZQMixedMediaInfo* media = Media();
  if (!media || !media->GetSettings()) return false;
  std::vector<StringPair> settings;
  // The key is looked for in the document-level settings of the shared list, not in the cover
  // entries.
  ZQMixedMediaSettings::GetListSettingsOfKind(media->GetSettings()->GetSharedList(), MMDocument, settings);
  return FindStarred(settings, L"ImposeMMCover") != nullptr;
}

// A single job with the value True makes this false. A job whose value cannot be read counts as
// off, and with no job selected the answer is true.
bool MixedMediaEditor::IsPadPrintingOffForAllJobs() const {
  std::vector<int> jobs;
  m_model->GetSelectedJobs(jobs);
  for (int job : jobs) {
    StringPair pair(L"*ZQPadPrinting", String());
    if (m_model->GetJobValue(job, pair) >= 0 && pair.value == L"True") return false;
  }
  return true;
}

bool MixedMediaEditor::JobsImposed() const {
  JobManager* jobs = m_session ? m_session->GetJobManager() : nullptr;
  if (!jobs) return false;
  std::vector<int> selected;
  m_model->GetSelectedJobs(selected);
  return jobs->GetJobsImposeFlag(selected);
}

int32_t MixedMediaEditor::ApplyInsertType(wxWindow* parent, int32_t kind) {
  if (!IsInsertWithoutContent(kind, {})) return 0;
  const String type = kind == MMBlankInsert ? L"Blank" : L"Tab";
  std::vector<String> keys;
  // A tab insert borrows the keys of the tab media kind. The flags suspended for them below must
  // be restored, so every path after that has to reach the end of the function.
  GetEntryKeys(kind == MMTabInsert ? MMTabMedia : kind, keys);
  std::vector<bool> saved;
  m_states->SuspendOptionFlags(keys, saved, false);
  int32_t status = Write(L"*ZQMMInsType", type);
  if (IsConflictStatus(status)) {
    std::vector<String> previous;
    if (m_session) {
      previous = m_session->KeyFilterList();
      // The filter has to be set before GetFilteredKeyValues is asked, so that just the conflicts
      // on this kind's keys count. It is cleared again once the conflict is settled.
      m_session->KeyFilterList() = keys;
    }
    std::vector<StringPair> conflicts, changes;
    if (m_session && m_session->GetFilteredKeyValues(conflicts, changes)) {
      if (setBusy) setBusy(true);
      // Without a callback the conflict counts as refused. The busy mark is held only while the
      // question is open.
      const bool accepted = resolveConflict && resolveConflict(parent);
      if (setBusy) setBusy(false);
      status = accepted ? 0 : kStatusFailed;
    } else {
      // None of this kind's keys is in conflict, so there is nothing to ask. The type is written
      // again under a second suspension, whose flags are kept in their own list so that the outer
      // restore still has the first ones.
      std::vector<bool> again;
      m_states->SuspendOptionFlags(keys, again, false);
      Write(L"*ZQMMInsType", type);
      m_states->RestoreOptionFlags(keys, again);
      status = 0;
    }
    if (m_session) m_session->KeyFilterList().clear();
  }
  m_states->RestoreOptionFlags(keys, saved);
  return status;
}

void MixedMediaEditor::BeginInsertType() {
  // Calls may nest, and only the outermost one remembers the value. An inner call would otherwise
  // record a type that was set in between.
  if (m_insertTypeDepth++ > 0) return;
  m_insertTypeBefore.clear();
  if (m_model) m_model->GetCurrentValue(L"*ZQMMInsType", m_insertTypeBefore);
}

void MixedMediaEditor::EndInsertType(bool stored) {
  // An End without a Begin is ignored, and inner Ends just count down. After two Begins, only the
  // second End goes on, and its stored argument alone decides.
  if (m_insertTypeDepth == 0 || --m_insertTypeDepth > 0) return;
  String now;
  // An empty remembered value means that there was none or that it could not be read, so nothing
  // is written back.
  if (stored || !m_model || m_insertTypeBefore.empty() || m_model->GetCurrentValue(L"*ZQMMInsType", now) < 0) return;
  if (now != m_insertTypeBefore) Write(L"*ZQMMInsType", m_insertTypeBefore);
}

bool MixedMediaEditor::ResolveAndApplyInsertType(wxWindow* parent, int32_t kind) {
  const ZQMixedMediaInfo* media = Media();
  if (!media) return false;
  const ZQMixedMediaSettings* lists = media->GetSettings();
  // The lists as they were, for a refused switch.
  std::vector<ZQMMRangeList> before;
  // Whole lists are copied, not pointers, since the switch may change them in place. The count
  // starts at -1, one before the first job, and null lists are skipped.
  if (lists)
    for (int job = -1; job < lists->GetJobCount(); ++job)
      if (const ZQMMRangeList* l = lists->GetList(job)) before.push_back(*l);
  // A true answer means that the switch ran into a conflict that has to be accepted first.
  if (m_states->TurnMixedMediaOn()) {
    if (setBusy) setBusy(true);
    const bool accepted = resolveConflict && resolveConflict(parent);
    if (setBusy) setBusy(false);
    if (!accepted) {
      // On a refusal the saved lists go back first and then the switch is written as off. The
      // insert type has not been touched yet, so it needs no undoing.
      if (lists) m_states->RestoreMixedMediaLists(before);
      Write(L"*ZQMMInUse", L"False");
      return false;
    }
  }
  // For kinds with content ApplyInsertType returns 0 at once, so for them this is simply true.
  return ApplyInsertType(parent, kind) >= 0;
}

bool MixedMediaEditor::AddMediaRanges(const String& typeText, const String& text, std::vector<int32_t>* record) {
  const ZQMixedMediaInfo* media = Media();
  if (!media || !media->GetSettings()) return false;
  String type = typeText;
  const bool hasIds = record && record->size() >= 2 && (*record)[0] >= 1;
  // StartsWith writes the rest back into type, so "RestorePage" goes on as "Page" and is then
  // added like any other range.
  if (type.StartsWith(L"Restore", &type)) {
    if (hasIds) {
      const int32_t first = (*record)[1];
      // An entry that is still in the shared list must not be restored a second time, and -1 is no
      // id to restore.
      if (first == -1 || media->GetSettings()->FindEntryIndex(first, kAll) >= 0) return false;
    }
  } else if (type.StartsWith(L"@Set", &type)) {
    // Changes one setting of an existing entry and adds nothing: "@SetAlign" writes the key *Align
    // with the given text. Here the first number of the record names the entry.
    if (record && !record->empty() && (*record)[0] >= 1)
      return m_states->SetMixedMediaEntrySetting((*record)[0], StringPair(Starred(type), text));
  }
  const int32_t kind = KindFromTypeText(type);
  if (!AcceptsRangeText(kind, text)) return false;
  wxWindow* parent = wrapHostWindow ? wrapHostWindow(m_info.hostWindow) : nullptr;
  bool ok = false;
  const bool withoutContent = IsInsertWithoutContent(kind, {});
  // Inserts without content go by the insert type and leave *ZQMMInUse alone. For the other kinds
  // this call does nothing and returns 0, and the switch is written below.
  const int32_t status = ApplyInsertType(parent, kind);
  if (status >= 0) {
    ok = true;
    if (!withoutContent) {
      const int32_t on = Write(L"*ZQMMInUse", L"True");
      if (IsConflictStatus(on)) {
        if (setBusy) setBusy(true);
        const bool accepted = resolveConflict && resolveConflict(parent);
        if (setBusy) setBusy(false);
        if (!accepted) {
          // The write that met the conflict is taken back explicitly, and no range is added.
          Write(L"*ZQMMInUse", L"False");
          ok = false;
        }
      }
    }
    if (ok) {
      // TabInsert and TabPage have the same kind, so the last argument has to tell them apart.
      ok = m_states->AddMixedMediaRanges(kind, text, record, type == L"TabPage");
    }
  }
  // The insert type is needed only while the entry is being added. It is cleared even if the
  // adding failed, or it would linger for the next operation.
  if (withoutContent || status < 0) m_states->ClearInsertType();
  return ok;
}

bool MixedMediaEditor::AcceptsRangeText(int32_t kind, const String& text) const {
  const ZQMixedMediaInfo* media = Media();
  if (!media || !media->GetSettings()) return false;
  switch (kind) {
    case MMPageRange:
    case MMAnyTab:
      // The page-range dialog's own check: the text against every selected
      // job's entries.
      return media->GetSettings()->CheckRangeText(text, -1);
    case MMBlankInsert:
    case MMTabInsert:
      // Inserts need only some text here; its form is not checked.
      return !text.empty();
    default:
      return true;
  }
}

bool MixedMediaEditor::SetEntrySettings(const std::vector<StringPair>& given, int32_t id) {
  const ZQMixedMediaInfo* media = Media();
  if (!media || !media->GetSettings()) return false;
  // The id is turned into an index right before use, since an index can change as entries come and
  // go. An id that is not in the shared list gives false.
  const int32_t index = media->GetSettings()->FindEntryIndex(id, kAll);
  if (index < 0) return false;
  // What the entry's settings read gives besides its settings (its id, the
  // catalog entry's colour) is no setting: a list read and handed back stays
  // the entry's.
  std::vector<StringPair> settings;
  for (const StringPair& p : given)
    if (p.key != L"MediaId" && p.key != L"__PaperCatalogColor") settings.push_back(p);
  // Settings for anything but a tab insert go to the entry as they are. Only those for a tab are
  // split between the tab set and the entry.
  if (ValueOf(settings, L"*ZQMMInsType") != L"Tab")
    return m_states->UpdateMixedMediaEntry(index, settings, String(), false, 1, true, kAll) >= 0;
  int32_t kind = 0;
  std::vector<StringPair> own;
  String text;
  if (!media->GetEntry(index, kind, own, text, kAll)) return false;
  std::vector<StringPair> base;
  for (const StringPair& p : settings) {
    // Keys with a control of their own, and the custom page size, belong to the whole tab set. The
    // others overwrite what the entry already has, and a key it does not have is dropped, not
    // added.
    if (m_model->FindControl(p.key) || p.key == ZQControlInfo::GetCustomPageSizeKey()) {
      base.push_back(p);
      continue;
    }
    for (StringPair& q : own)
      if (q.key == p.key) q.value = p.value;
  }
  m_states->SetTabSetSettings(base, kAll);
  return m_states->UpdateMixedMediaEntry(index, own, String(), false, 1, true, kAll) >= 0;
}

int32_t MixedMediaEditor::SetEntryKindSettings(int32_t kind, const std::vector<StringPair>& settings, bool flag) {
  const ZQMixedMediaInfo* media = Media();
  if (!media) return kStatusFailed;
  if (kind == MMFrontCover) return m_states->SetCoverSettings(false, settings);
  if (kind == MMBackCover) return m_states->SetCoverSettings(true, settings);
  if (kind == MMTabRange) return m_states->SetTabSetSettings(settings, kAll);
  (void)flag;
  return kStatusFailed;
}

// The first entry of the wanted kind wins. Without one, the settings that the media info keeps for
// that cover are given. The list is emptied first, so a missing model leaves it empty and not
// stale.
void MixedMediaEditor::GetCoverSettings(std::vector<StringPair>& settings, bool back) const {
  const ZQMixedMediaInfo* media = Media();
  settings.clear();
  if (!media) return;
  const int32_t wanted = back ? MMBackCover : MMFrontCover;
  int32_t kind = 0;
  std::vector<StringPair> s;
  String text;
  for (int32_t i = 0; media->GetEntry(i, kind, s, text, kAll); ++i)
    if (kind == wanted) {
      settings = s;
      return;
    }
  if (back) media->GetBackCoverSettings(settings, kAll);
  else media->GetFrontCoverSettings(settings, kAll);
}

int MixedMediaEditor::GetCoverPrintSide(bool back) const {
  std::vector<StringPair> settings;
  GetCoverSettings(settings, back);
  return ReadCoverPrintSide(*m_model, settings, back);
}

bool MixedMediaEditor::SetCoversOn(bool on) {
  const ZQMixedMediaInfo* media = Media();
  if (!media || !media->GetSettings()) return true;
  // Switching on leaves everything alone if either cover is there already; switching off goes to
  // both. The result is true even when nothing was done, so it does not tell of success.
  if (!on || (!media->HasFrontCover(kAll) && !media->HasBackCover(kAll))) {
    m_states->SetCoverOn(false, on, kAll);
    m_states->SetCoverOn(true, on, kAll);
  }
  return true;
}

bool MixedMediaEditor::SetCoversDefined(int front, int back) {
  const ZQMixedMediaInfo* media = Media();
  if (!media || !media->GetSettings()) return true;
  std::vector<StringPair> settings;
  GetCoverSettings(settings, false);
  SetCoverPrintSide(*m_model, front, settings);
  m_states->SetCoverSettings(false, settings);
  // A side of 0 switches the cover off, yet its settings have been stored just before, so they are
  // in place for a later switch on.
  m_states->SetCoverOn(false, front != 0, kAll);
  GetCoverSettings(settings, true);
  SetCoverPrintSide(*m_model, back, settings);
  m_states->SetCoverSettings(true, settings);
  m_states->SetCoverOn(true, back != 0, kAll);
  return true;
}

// More than a read: if a cover is missing but the other cover's settings carry its imposed side,
// the missing one is stored and switched on here. Do not call it where the lists must stay
// unchanged. A null pointer skips that cover.
bool MixedMediaEditor::GetCoversDefined(int32_t* front, int32_t* back) {
  const ZQMixedMediaInfo* media = Media();
  if (!media || !media->GetSettings()) return true;
  if (front) {
    *front = GetCoverPrintSide(false);
    if (!media->HasFrontCover(kAll)) {
      *front = 0;
      std::vector<StringPair> other;
      // The same list serves as source and as new settings: it is read from the back cover, given
      // its own side, and stored for the front.
      GetCoverSettings(other, true);
      if (media->HasBackCover(kAll) && Find(other, L"*ImposeMMFrCover")) {
        SetCoverPrintSide(*m_model, kSideNone, other);
        m_states->SetCoverSettings(false, other);
        m_states->SetCoverOn(false, true, kAll);
      }
    }
  }
  if (back) {
    *back = GetCoverPrintSide(true);
    if (!media->HasBackCover(kAll)) {
      *back = 0;
      std::vector<StringPair> other;
      GetCoverSettings(other, false);
      if (media->HasFrontCover(kAll) && Find(other, L"*ImposeMMBkCover")) {
        *back = ReadCoverPrintSide(*m_model, other, true);
        SetCoverPrintSide(*m_model, *back, other);
        m_states->SetCoverSettings(true, other);
        m_states->SetCoverOn(true, true, kAll);
      }
    }
  }
  return true;
}

bool MixedMediaEditor::CanSwitchOn(bool start) const {
  // From here on each test can only take the permission away, so a false start stays false
  // whatever the model says.
  bool allowed = start;
  String booklet;
  const bool readable = m_model->GetCurrentValue(L"*ZQRIPBooklet", booklet) >= 0;
  if (readable && wrapCoverCheck && booklet.Contains(L"WrapCoverBook")) allowed = false;
  const String key = m_model->GetMixedMediaKey();
  if (allowed) {
    bool enabled = true;
    // If the query fails, the permission stands as it was.
    if (m_model->IsEnabled(key, enabled) >= 0) allowed = enabled;
  }
  if (allowed && readable) {
    bool constrained = false;
    // Asks whether the current booklet value would forbid the value True for the switch. If the
    // booklet value cannot be read, this test is skipped.
    m_model->IsOptionConstrainedBy(StringPair(L"*ZQRIPBooklet", booklet), StringPair(key, L"True"), constrained);
    if (constrained) allowed = false;
  }
  if (allowed) {
    JobManager* jobs = m_session ? m_session->GetJobManager() : nullptr;
    std::vector<int> selected;
    m_model->GetSelectedJobs(selected);
    // Each job is asked alone, and one imposed job is enough to refuse. Without a job manager the
    // jobs pass.
    for (int job : selected)
      if (jobs && jobs->GetJobsImposeFlag({job})) {
        allowed = false;
        break;
      }
  }
  if (allowed) {
    // Mixed media that is already in use also gives false, as there is nothing left to switch on.
    // EntryButtonsAllowed therefore asks for that case separately.
    if (m_model->IsSPDMediaMappingOn(kAll) || m_model->IsSubsetFinishingInUse(kAll)) allowed = false;
    else allowed = !m_model->IsMixedMediaInUseForJob(kAll);
  }
  return allowed;
}

bool MixedMediaEditor::EntryButtonsAllowed(bool start) const {
  // The model is tested first because the calls after it use it without a test of their own.
  return m_model && (CanSwitchOn(start) || m_model->IsMixedMediaInUseForJob(kAll) || CameUsingMixedMedia());
}

MixedMediaEditor::CoverTabState MixedMediaEditor::CoverAndTabButtons(bool allowed) const {
  String booklet;
  const bool readable = m_model && m_model->GetCurrentValue(L"*ZQRIPBooklet", booklet) >= 0;
  // What the booklet value says is not used, only whether it can be read. The tab button builds on
  // this result, so it is never allowed without the cover button.
  const bool cover = allowed && !(readable && HasImposeCoverEntry());
  return {cover, cover && !HasTabInsertEntry()};
}

bool MixedMediaEditor::CameUsingMixedMedia() const {
  if (!m_model) return false;
  std::vector<int> jobs;
  m_model->GetSelectedJobs(jobs);
  for (int job : jobs) {
    StringPair loaded(m_model->GetMixedMediaKey(), String());
    // Looks at the value the job was loaded with, so the answer stays true after the user has
    // switched mixed media off. One such job is enough.
    if (m_model->GetJobOriginalValue(job, loaded) >= 0 && loaded.value == L"True") return true;
  }
  return false;
}

bool MixedMediaEditor::RemoveEntries(std::vector<int32_t> indexes) {
  const ZQMixedMediaInfo* media = Media();
  if (!media || !media->GetSettings()) return false;
  // Removal goes from the highest index down, so the lower ones still name the same entries: for 1
  // and 3, entry 3 goes first. Each index may occur only once, as a repeated one is removed twice.
  std::sort(indexes.begin(), indexes.end());
  bool tab = false;
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
    if (*it < 0) continue;
    // The kind has to be read before the removal, because afterwards the index no longer names
    // this entry. The result tells whether a tab was removed, not whether the call succeeded.
    tab = tab || media->GetSettings()->GetSharedList().GetEntryKind(*it) == MMTabInsert;
    m_states->RemoveMixedMediaEntry(*it);
  }
  if (tab) m_states->RenumberTabs(kAll);
  return tab;
}

void MixedMediaEditor::SetMediaUIInfo(const MediaUIInfo& info) {
  // Remembered before the copy overwrites it: new info without a host window keeps the one set
  // earlier.
  void* host = m_info.hostWindow;
  m_info = info;
  if (!m_info.hostWindow) m_info.hostWindow = host;
  if (m_session && m_session->GetUIManager()) m_session->GetUIManager()->m_bJobsImposed = false;
}

void MixedMediaEditor::EnsureMediaUIMode() {
  // Does its work only while the mode is 0, so repeated calls are harmless. The mode becomes 1
  // even when there are no settings to work on.
  if (m_info.mode != 0) return;
  if (const ZQMixedMediaInfo* media = Media())
    if (media->GetSettings()) m_states->SetPageRangeMode(false);
  m_info.mode = 1;
}

void MixedMediaEditor::SetCoverRequest(const int32_t* request) {
  // A request must point to three numbers; null resets all three to 0. GetEntryKeys reads the
  // third.
  for (int i = 0; i < 3; ++i) m_cover[i] = request ? request[i] : 0;
}

}  // namespace qvmm

namespace qvmm {

void TabFontLists(const std::map<String, std::vector<String>>& fonts, int32_t language, std::vector<String>& names,
                  std::vector<String>& sizes) {
  names.clear();
  sizes.clear();
  for (const auto& font : fonts) {
    names.push_back(font.first);
    // The sizes come from the font with the longest list, not from a merger of all: fonts with 3
    // and 5 sizes give the 5. On a tie the first font in map order wins.
    if (font.second.size() > sizes.size()) sizes = font.second;
  }
  if (language == 9) {
    // Both names go to the very front, so the one inserted last, AdobeHeitiStd-Regular, ends up
    // first in the list.
    names.insert(names.begin(), Translate(L"AdobeSongStd-Light"));
    names.insert(names.begin(), Translate(L"AdobeHeitiStd-Regular"));
  }
}

}  // namespace qvmm
