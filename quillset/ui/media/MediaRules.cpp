/*
 * Decides what the media dialogs show and accept, without touching a window: callers pass in keys,
 * texts and states and get back lists, texts or flags. Panel keys are first ordered by
 * OrderPanelKeys, and PlaceInColumns then lays out that order, relying on the cover key pair it
 * leaves at the end. InsertRangeFor and InsertShownFor translate between a blank's position choice
 * and its stored range text, so their special values have to change together. The functions keep
 * no state between calls.
 */
#include "quillset/ui/media/MediaRules.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/mixedmedia/MixedMediaRules.h"

namespace qvmedia {

namespace {

// The conversion specifiers of a format, in order ("%%" skipped).
std::vector<wxChar> Specifiers(const wxString& format) {
  // Flags, widths, precisions and the length letters l and h are skipped, so "%5.2ld" yields just
  // "d" and a differing length goes unnoticed. A lone percent sign at the very end is ignored.
  std::vector<wxChar> out;
  for (std::size_t i = 0; i + 1 < format.length(); ++i) {
    if (format[i] != '%') continue;
    std::size_t j = i + 1;
    if (format[j] == '%') {
      i = j;
      continue;
    }
    while (j < format.length() && wxString("-+ #0123456789.lh").Find(format[j]) != wxNOT_FOUND) ++j;
    if (j < format.length()) out.push_back(format[j]);
    i = j;
  }
  return out;
}

// The translation of a format, or the English one when the translation's
// specifiers differ from it.
wxString TranslatedFormat(const wxString& english) {
  const wxString translated = Translate(english);
  // The result is used with variable arguments, where a translation with other specifiers would
  // read them wrongly. Order counts too: "%s %d" against an English "%d %s" falls back to the
  // English text.
  return Specifiers(translated) == Specifiers(english) ? translated : english;
}

// The key must not refer to an element of the list itself, because the erase shifts the elements
// before the key is inserted again.
bool MovesToFront(const String& key, std::vector<String>& keys) {
  auto at = std::find(keys.begin(), keys.end(), key);
  if (at == keys.end() || at == keys.begin()) return false;
  keys.erase(at);
  keys.insert(keys.begin(), key);
  return true;
}

void Remove(std::vector<String>& keys, const wchar_t* key) {
  keys.erase(std::remove(keys.begin(), keys.end(), String(key)), keys.end());
}

}  // namespace

String BuildEntryDescription(int32_t kind, const String& rangeText, bool sheetWording) {
  return qvmm::RangeDisplayText(kind, rangeText, sheetWording, false);
}

std::vector<String> OrderPanelKeys(std::vector<String> keys, const PanelKeyRules& rules) {
  if (rules.entryKind != kTabInsert) {
    // Each move puts its key before the earlier ones, so the calls run in reverse of the final
    // order: page size, then catalog, then size name. Swapping two calls swaps the controls.
    if (rules.familyCatalog) MovesToFront(L"*ZQSizeName", keys);
    MovesToFront(L"*ZQPCMID", keys);
    MovesToFront(rules.pageSizeKey, keys);
    if ((rules.entryKind == kPageRange || rules.entryKind == kTabPage) && rules.bookletMaker)
      Remove(keys, L"*ZQDuplex");
  }
  auto cover = std::find(keys.begin(), keys.end(), String(CoverKey()));
  // The cover key goes last whatever its place was. For a cover pair it is added twice, which is
  // the tail CoverPairStart looks for, so nothing may be appended after it.
  if (cover != keys.end()) {
    keys.erase(cover);
    keys.push_back(CoverKey());
    if (rules.coverPair) keys.push_back(CoverKey());
  }
  if (!rules.inDialog) {
    Remove(keys, L"*ZQMMTabShift");
    Remove(keys, L"*ZQMMTabImageX");
  }
  if (rules.entryKind == kFrontCover && rules.bookletMaker && rules.coverPair && rules.hasCoverTray) {
    auto slot = std::find(keys.begin(), keys.end(), String(L"*InputSlot"));
    // The book cover tray replaces the input slot only if each of its options is also an input
    // slot or starts with "PBTray". One other tray keeps the plain input slot. The key is swapped
    // in place, so the order holds.
    const bool allSlots =
        std::all_of(rules.coverTrayOptions.begin(), rules.coverTrayOptions.end(), [&](const String& tray) {
          return tray.StartsWith(L"PBTray") || std::find(rules.inputSlotOptions.begin(), rules.inputSlotOptions.end(),
                                                         tray) != rules.inputSlotOptions.end();
        });
    if (slot != keys.end() && allSlots) *slot = L"*ZQBookCoverTray";
  }
  return keys;
}

// Gives the index of the one option naming a side, or -1 if there is none or more than one.
// {"None", "Front"} gives 1, while {"Front", "Back"} gives -1.
int SingleSideOption(const std::vector<String>& keywords) {
  int found = -1;
  for (std::size_t i = 0; i < keywords.size(); ++i)
    if (keywords[i].Contains(L"Front") || keywords[i].Contains(L"Back")) {
      if (found != -1) return -1;
      found = int(i);
    }
  return found;
}

bool RemoveOptionByKeyword(std::vector<String>& texts, std::vector<String>& keywords, const String& keyword) {
  // Texts and keywords are parallel lists, so both lose the same index. Only the first match goes.
  for (std::size_t i = 0; i < keywords.size() && i < texts.size(); ++i)
    if (keywords[i] == keyword) {
      texts.erase(texts.begin() + long(i));
      keywords.erase(keywords.begin() + long(i));
      return true;
    }
  return false;
}

bool FilterTabInsertSizes(std::vector<String>& texts, std::vector<String>& keywords,
                          const std::function<bool(const String&)>& dropped, const String& current) {
  // Lists of unequal length can't be paired, so both stay untouched and the caller gets false.
  if (texts.size() != keywords.size()) return false;
  std::vector<String> keptTexts, keptKeywords;
  bool hasCurrent = false;
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    if (dropped && dropped(keywords[i])) continue;
    keptTexts.push_back(texts[i]);
    keptKeywords.push_back(keywords[i]);
    hasCurrent = hasCurrent || keywords[i] == current;
  }
  // The "*" row with keyword "-1" is added in front only if the current size survived the filter;
  // a dropped or unknown current size gets no such row.
  if (hasCurrent) {
    keptTexts.insert(keptTexts.begin(), L"*");
    keptKeywords.insert(keptKeywords.begin(), L"-1");
  }
  texts.swap(keptTexts);
  keywords.swap(keptKeywords);
  return true;
}

bool CoverSidesToExchange(const std::vector<String>& values, const std::vector<bool>& enabled, std::size_t& first,
                          std::size_t& second) {
  std::vector<std::size_t> sides;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i].Contains(L"Front") || values[i].Contains(L"Back")) sides.push_back(i);
  // Exactly two sides must be present, one enabled and one disabled. The indexes are ascending, so
  // checking the second against the enabled list covers both. On false the outputs are not
  // written.
  if (sides.size() != 2 || sides[1] >= enabled.size() || enabled[sides[0]] == enabled[sides[1]]) return false;
  first = sides[0];
  second = sides[1];
  return true;
}

std::size_t CoverPairStart(const std::vector<String>& keys, bool coverPair) {
  const std::size_t n = keys.size();
  // Without a pair the result is the key count, so callers can use it as the end of the ordinary
  // keys. The size test comes first because n - 2 would wrap around for shorter lists.
  return coverPair && n >= 2 && keys[n - 1] == CoverKey() && keys[n - 2] == CoverKey() ? n - 2 : n;
}

std::vector<int> PlaceInColumns(const std::vector<String>& keys, const String& pageSizeKey, bool coverPair) {
  // A key left at -1 has no column of its own. With a cover pair, page size, A, B, cover, cover
  // becomes -1, 0, 1, 0, 1: the pair always starts at the left, however many keys precede it.
  std::vector<int> columns(keys.size(), -1);
  const bool shiftPair = std::find(keys.begin(), keys.end(), String(L"*ZQMMTabShift")) != keys.end() &&
                         std::find(keys.begin(), keys.end(), String(L"*ZQMMTabImageX")) != keys.end();
  const std::size_t end = CoverPairStart(keys, coverPair);
  if (end < keys.size()) {
    columns[end] = 0;
    columns[end + 1] = 1;
  }
  int count = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const String& key = keys[i];
    if (key == pageSizeKey || key == L"*ZQPCMID" || key == L"*ZQSizeName") continue;
    if (shiftPair && key == L"*ZQMMTabImageX") continue;
    columns[i] = count % 2;
    // The shift and its image share one place.
    if (!(shiftPair && key == L"*ZQMMTabShift")) ++count;
  }
  return columns;
}

String RemovedEntryText() {
  return L"The entry being edited no longer exists; nothing was changed.";
}

String RangeDialogTitle(bool bookletGlobal, bool tabPage, bool sheetMode) {
  // The booklet title wins over the tab page, and both win over the sheet wording.
  if (bookletGlobal) return L"Media";
  if (tabPage) return L"Tab Page";
  return sheetMode ? L"Sheet/Sheet Range Media" : L"Page/Page Range Media";
}

String RangeHeading(bool sheetMode) {
  return sheetMode ? L"Define Media for Sheet(s)" : L"Define Media for Page(s)";
}

String RangeErrorText(int32_t code, bool sheetMode) {
  switch (code) {
    case 1:
    case 2:
    case 4:
      return Translate("Bad range");
    case 3:
      return Translate(sheetMode ? "Sheet Number" : "Page Number");
    case 5:
      return Translate(sheetMode ? "Sheet Defined Twice or More." : "Page Defined Twice or More.");
    case 6:
      return Translate("Over limit!");
    case 7:
      return Translate("The print range is not valid.") + " " +
             Translate("Enter print range separated by commas and in ascending order (e.g. 1, 4, 5-20).");
    default:
      return Translate("Undefined!");
  }
}

bool IsActionEnabled(bool hasRangeField, const String& rangeText, bool panelComplete) {
  // Only an empty range blocks the action here; whether the range is valid is not tested.
  if (hasRangeField && rangeText.empty()) return false;
  return panelComplete;
}

bool IsChoiceComplete(const ChoiceState& state, const String& placeholder) {
  // A hidden control must not block the action, so it counts as complete.
  if (!state.shown || !state.isChoice) return true;
  if (state.isSizeName) return state.shownText != placeholder;
  // No selection counts as complete too; only a selected but disabled option holds the dialog
  // back.
  return state.selected < 0 || state.selectedEnabled;
}

// Five line breaks, that is six lines, are the first to scroll.
bool HeaderScrolls(const String& brokenText) { return brokenText.Freq('\n') > 4; }

ShowLinkResult EvaluateShowLink(bool shownAndEnabled, int selectedIndex) {
  ShowLinkResult r;
  // Index 0 never shows the link, and it alone asks for the reset. An index of -1 does show it
  // when the control is shown and enabled.
  r.show = shownAndEnabled && selectedIndex != 0;
  if (!r.show && selectedIndex == 0) {
    r.resetToFirst = true;
    r.done = true;
  }
  return r;
}

// ---- the blank-insert dialog ----

String InsertDialogTitle(InsertForm form, bool editing) {
  switch (form) {
    case InsertForm::SlipSheet:
      return L"Define Media for Slip Sheet";
    case InsertForm::CoverPage:
      return L"Define Media for Cover Page";
    case InsertForm::PadCover:
      return L"Define Media for Pad Back Cover";
    default:
      return editing ? L"Edit Blank" : L"Insert Blank";
  }
}

std::vector<String> InsertPositionTexts(bool sheetMode, bool bookletView) {
  // The order is a contract: indexes 0, 1 and 2 are the positions InsertRangeFor and
  // InsertShownFor work with.
  const String numbers = sheetMode ? L"Sheet Number" : L"Page Number";
  if (bookletView) return {L"After Front Cover", numbers, L"Before Back Cover"};
  return {sheetMode ? L"First Sheet" : L"First Page", numbers, sheetMode ? L"Last Sheet" : L"Last Page"};
}

InsertRange InsertRangeFor(int position, bool beforeChoice, const String& typed, bool bookletView) {
  InsertRange r;
  r.before = beforeChoice;
  if (position == 0) {
    // In a booklet the leading zero marks the place after the front cover, as against a typed page
    // 1. The side is forced there and at the back cover, overriding the before choice.
    r.rangeText = bookletView ? L"01" : L"1";
    if (bookletView) r.before = true;
  } else if (position == 2) {
    r.rangeText = L"-1";
    if (bookletView) r.before = false;
  } else {
    r.rangeText = typed;
  }
  return r;
}

InsertShown InsertShownFor(const String& rangeText, bool bookletView) {
  InsertShown shown;
  String rest = rangeText;
  // One leading zero is dropped and remembered. In a booklet "01" gives position 0, while "1"
  // gives position 1 with "1" in the field; outside a booklet "1" is the first page.
  const bool dropped = rest.StartsWith(L"0");
  if (dropped) rest = rest.Mid(1);
  if (rest == L"1" && (!bookletView || dropped)) {
    shown.position = 0;
  } else if (rest == L"-1") {
    shown.position = 2;
  } else {
    shown.position = 1;
    shown.fieldText = rest;
  }
  return shown;
}

// ---- the cover dialog ----

String CoverContentValue(int position) { return position == 0 ? L"PrePrinted" : L"MultiPageNoSpine"; }

int CoverContentPosition(const String& value) {
  if (value == L"PrePrinted") return 0;
  if (value == L"TwoPageSpread" || value == L"SinglePageSpread") return 2;
  // Unknown values, the empty one included, land on the middle position.
  return 1;
}

// ---- the tab dialog ----

bool IsValidCount(const String& text) {
  long n = 0;
  // The whole text has to parse, so "12a" fails, as does zero.
  return !text.empty() && text.ToLong(&n) && n != 0;
}

String CutsRangeText(int32_t maximum) {
  return wxString::Format(TranslatedFormat("(cuts, %d-%d)"), 1, int(maximum));
}

String StripTabText(const String& text, bool& before) {
  String rest = text;
  const int star = rest.Find('*');
  // Only a number before the star is cut off with it: "3*5" leaves "5". A star at the start, or
  // after other text, stays for StripInsertMarks.
  if (star > 0 && rest.Left(std::size_t(star)).IsNumber()) rest = rest.Mid(std::size_t(star) + 1);
  before = true;
  return ZQMMSetting::StripInsertMarks(rest, before);
}

// A catalog count of 3 stays 3; an entry not found, or a count below 1, gives 5.
int32_t CatalogCutCount(bool found, int32_t count) { return !found || count < 1 ? 5 : count; }

std::vector<String> SplitHostPages(const String& text, std::size_t count) {
  std::vector<String> out;
  String rest = text;
  // Stops at the count or when the text runs out, so fewer items may come back. "1,,5" keeps its
  // empty middle item, but "1," gives only "1".
  while (out.size() < count && !rest.empty()) {
    const int comma = rest.Find(',');
    if (comma == wxNOT_FOUND) {
      out.push_back(rest);
      rest.clear();
    } else {
      out.push_back(rest.Left(std::size_t(comma)));
      rest = rest.Mid(std::size_t(comma) + 1);
    }
  }
  return out;
}

}  // namespace qvmedia
