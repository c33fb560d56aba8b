// Window-free rules of the media dialogs: the Description text of an entry,
// the key order and column placement of a media panel, the page-range
// dialog's texts and action-button state, the completeness of a choice and
// the header row's form.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/String.h"

namespace qvmedia {

// Where the media dialogs' last positions sit in the UI configuration's ten
// mixed-media dialog places: (x, y) of the cover, page-range, blank-insert
// and tab dialogs, then the tab dialog's width and height.
enum : int { kCoverDialogPlace = 0, kPageRangeDialogPlace = 2, kBlankDialogPlace = 4, kTabDialogPlace = 6 };

// The entry kinds the media dialogs tell apart.
enum EntryKind : int32_t {
  kFrontCover = 1,
  kBackCover = 2,
  kPageRange = 3,
  kTabPage = 4,
  kBlankInsert = 5,
  kTabInsert = 6,
  kTab = 7,
  kImposeRange = 9,
  kImposeCover = 10,
};

// Link kinds between the controls of one media dialog.
enum LinkKind : int {
  kLinkCatalog = 1,
  kLinkShow = 9,
  kLinkSizeList = 13,
  kLinkPageSize = 14,
  kLinkSizeName = 16,
};

inline const wchar_t* CoverKey() { return L"*ZQMMCover"; }

// The Description column of an entry of the kind with the range text; with
// sheet wording "-1" reads "Last Sheet", else "Last Page".
String BuildEntryDescription(int32_t kind, const String& rangeText, bool sheetWording);

// What a media panel lays out, from the mixed-media model's key list.
struct PanelKeyRules {
  int32_t entryKind = kPageRange;
  String pageSizeKey = L"*PageSize";
  bool familyCatalog = false;
  bool bookletMaker = false;
  bool inDialog = true;
  bool coverPair = false;
  // The booklet cover tray ("*ZQBookCoverTray") when the model has one, and
  // the options of it and of "*InputSlot".
  bool hasCoverTray = false;
  std::vector<String> coverTrayOptions;
  std::vector<String> inputSlotOptions;
};
// Page size, "*ZQPCMID" and "*ZQSizeName" first (not for tab inserts), the
// cover print side last (twice for a cover pair); the tab shift and image
// keys only in a dialog; no "*ZQDuplex" for ranges and tab pages in the
// booklet maker. A booklet front cover of a cover pair takes its tray from
// the cover tray when every cover tray but the "PBTray" ones is an input slot.
std::vector<String> OrderPanelKeys(std::vector<String> keys, const PanelKeyRules& rules);

// The one print-side option of a back cover that names a side ("Front" or
// "Back" in its keyword), which the back cover shows as printing the back;
// -1 unless exactly one does.
int SingleSideOption(const std::vector<String>& keywords);

// The first option of that keyword out of both lists (a text without a
// keyword stays); false when none has it.
bool RemoveOptionByKeyword(std::vector<String>& texts, std::vector<String>& keywords, const String& keyword);

// The page sizes a tab insert offers while the server allows user-defined
// sizes: the sizes `dropped` names (custom sizes and sizes the size catalog
// lacks) go, and when the current size is one of those kept, the document's
// own size ("*", keyword "-1") comes first. False, and the lists as they
// were, when texts and keywords differ in length.
bool FilterTabInsertSizes(std::vector<String>& texts, std::vector<String>& keywords,
                          const std::function<bool(const String&)>& dropped, const String& current);

// After a recheck of a cover's print-side choice: the two options whose
// enabled flags trade places, those whose value holds "Front" or else "Back";
// false unless exactly two do and their flags differ.
bool CoverSidesToExchange(const std::vector<String>& values, const std::vector<bool>& enabled, std::size_t& first,
                          std::size_t& second);
// Whether the n-th (from 1) print-side choice of a panel takes part: every
// one of the back panel, the second of the front.
inline bool ExaminesCoverChoice(bool back, int n) { return back || n == 2; }

// The column (0 or 1) of each key that goes into the panel's two columns;
// -1 for the page size, catalog and size name (their own rows), for the
// image key that sits beside the tab shift, and for the cover pair's two
// print-side keys, which take one column each (0, then 1) below the rest.
std::vector<int> PlaceInColumns(const std::vector<String>& keys, const String& pageSizeKey, bool coverPair);
// Where the cover pair (the two print-side keys that end a cover-pair list)
// starts; the list's length when it does not end with them, as a booklet
// cover's list without a print side does not.
std::size_t CoverPairStart(const std::vector<String>& keys, bool coverPair);

// The page-range dialog's texts, untranslated.
String RangeDialogTitle(bool bookletGlobal, bool tabPage, bool sheetMode);
// What an entry dialog says when the entry it edits was removed meanwhile
// (by the host).
String RemovedEntryText();
String RangeHeading(bool sheetMode);
// The text for a range check's code.
String RangeErrorText(int32_t code, bool sheetMode);

// The action button is enabled unless the range field is empty or the panel
// is incomplete.
bool IsActionEnabled(bool hasRangeField, const String& rangeText, bool panelComplete);

// A shown choice is complete when hidden or not a choice; a size name while
// it shows its placeholder is not; another choice is when nothing is
// selected or the selected item is enabled.
struct ChoiceState {
  bool shown = true;
  bool isChoice = true;
  bool isSizeName = false;
  String shownText;
  int selected = -1;
  bool selectedEnabled = true;
};
bool IsChoiceComplete(const ChoiceState& state, const String& placeholder);

// A header text broken into more than four lines scrolls in a box four lines
// high; a shorter one is a plain label.
bool HeaderScrolls(const String& brokenText);

// The kind-9 link: whether the dependent control is shown, and whether it
// goes back to its first item.
struct ShowLinkResult {
  bool show = false;
  bool resetToFirst = false;
  bool done = false;  // nothing more for this link
};
ShowLinkResult EvaluateShowLink(bool shownAndEnabled, int selectedIndex);

// ---- the blank-insert dialog ----
// The forms of the blank-insert dialog: a plain insert, or the media of the
// pad back cover, of slip sheets or of cover pages.
enum class InsertForm { Plain, PadCover, SlipSheet, CoverPage };
// The dialog's title, untranslated.
String InsertDialogTitle(InsertForm form, bool editing);
// The texts of the "Blank" radio's three positions, untranslated.
std::vector<String> InsertPositionTexts(bool sheetMode, bool bookletView);
// What an insert stores for the radio's position (0 first, 1 numbers, 2
// last) and the "Insert" choice (before): "1", the typed numbers or "-1";
// the booklet view stores "01" before the first page and "-1" after the last.
struct InsertRange {
  String rangeText;
  bool before = true;
};
InsertRange InsertRangeFor(int position, bool beforeChoice, const String& typed, bool bookletView);
// How a stored insert opens: the radio's position and the field's text.
struct InsertShown {
  int position = 1;
  String fieldText;
};
InsertShown InsertShownFor(const String& rangeText, bool bookletView);

// ---- the cover dialog ----
// The cover content's stored value for a position ("Insert" 0 is
// "PrePrinted", every other "MultiPageNoSpine"), and a stored value's
// position (spreads 2, "PrePrinted" 0, anything else 1).
String CoverContentValue(int position);
int CoverContentPosition(const String& value);

// ---- the tab dialog ----
// A count text is valid when it reads as a number other than 0.
bool IsValidCount(const String& text);
// "(cuts, 1-max)" in the translated form when its specifiers are the
// English ones.
String CutsRangeText(int32_t maximum);
// A tab entry's numbered text without its tab number ("2*") and insertion
// marks: the page; before tells which side of it.
String StripTabText(const String& text, bool& before);
// A cut count a catalog entry gives: 5 when missing or below 1.
int32_t CatalogCutCount(bool found, int32_t count);
// The page numbers of edited tabs from the host's text ("12,40"): the n-th
// part while there is one, else none (empty).
std::vector<String> SplitHostPages(const String& text, std::size_t count);

}  // namespace qvmedia
