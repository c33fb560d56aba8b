// The media dialogs' window-free rules: entry descriptions, a media panel's
// key order and columns, the page-range dialog's texts and button state, the
// completeness of a choice and the header row's form.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "quillset/uitext/Translate.h"
#include "quillset/ui/media/MediaRules.h"

using namespace qvmedia;

namespace {

// These tests call the media rules directly with literal inputs and compare whole results, so no
// window or printer model is needed. Keys turns wide literals into the lists that the ordering,
// filtering and column rules take. The translation table is state shared by the whole process:
// LoadTranslations replaces it, and the test that uses it clears it again, so later tests still
// read the English texts. Most of the tests vary one input at a time from a base that passes, so a
// failure points at one rule.
std::vector<String> Keys(std::initializer_list<const wchar_t*> keys) {
  std::vector<String> out;
  for (const wchar_t* k : keys) out.push_back(k);
  return out;
}

// The old entries are cleared first, so a test sees only its own table. Taking the string by value
// gives ParseBuffer a buffer that belongs to this call and lasts until it returns.
void LoadTranslations(std::string table) {
  ClearTranslations();
  UILanguageManager::ParseBuffer(&table[0], table.size());
}

}  // namespace

// The caret marks which side of the number the entry sits on: "^7" is before 7 and "5^" is after
// 5. A number ahead of "*" is a count, so "3*^4" splits into 3, before and 4 and reads "3 Blank
// before 4".
TEST(MediaRulesTest, DescriptionsFollowTheEntryKind) {
  ClearTranslations();
  struct Case {
    int32_t kind;
    const wchar_t* range;
    bool sheets;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {kFrontCover, L"", false, L"Front Cover"},
      {kBackCover, L"", false, L"Back Cover"},
      {kPageRange, L"1-3,5", false, L"1-3,5"},
      // A blank insert at "-1" names the last page, or sheet.
      {kBlankInsert, L"-1^", false, L"Blank after last page"},
      {kBlankInsert, L"^-1", true, L"Blank before last sheet"},
      {kBlankInsert, L"3*^4", false, L"3 Blank before 4"},
      // A numbered tab: the number and a space in front.
      {kTab, L"2*^5", false, L"2 Tab before 5"},
      {kTab, L"5^", false, L"Tab after 5"},
      // Other kinds with a mark read "Before"/"After"; without one the text.
      {kTabPage, L"^7", false, L"Before 7"},
      {kTabPage, L"-1^", false, L"After last page"},
      {kTabPage, L"7", false, L"7"},
  };
  // Kind and range are streamed into the message because the rows share one assertion, and without
  // them a failure would not say which row broke.
  for (const Case& c : cases)
    EXPECT_EQ(BuildEntryDescription(c.kind, c.range, c.sheets), String(c.expected)) << c.kind << " " << c.range;
}

TEST(MediaRulesTest, ATranslatedFormatIsUsedOnlyWithTheEnglishSpecifiers) {
  // The lines go in pairs, the English text and then its translation. Only the first pair keeps
  // its specifier. A changed one would make the formatter read its argument as the wrong type.
  LoadTranslations(
      "Tab before %s\nOnglet avant %s\n"
      "Tab after %s\nOnglet apres %d\n"
      "%d \n%s \n");
  EXPECT_EQ(BuildEntryDescription(kTab, L"^5", false), String(L"Onglet avant 5"));
  // "%d" in place of "%s", and "%s" in place of "%d": the English formats.
  EXPECT_EQ(BuildEntryDescription(kTab, L"5^", false), String(L"Tab after 5"));
  // Two formats are looked up separately here. The count's "%d " is refused and falls back to
  // English, giving "2 ", while the "before" format is still translated. One bad entry does not
  // turn off the others.
  EXPECT_EQ(BuildEntryDescription(kTab, L"2*^5", false), String(L"2 Onglet avant 5"));
  ClearTranslations();
}

TEST(MediaRulesTest, PanelKeysPutSizeCatalogAndSizeNameFirstAndTheCoverLast) {
  // The fields not set here keep their defaults, under which "*PageSize" is the page size key.
  // Each later block starts from a fresh PanelKeyRules for the same reason.
  PanelKeyRules rules;
  rules.familyCatalog = true;
  const std::vector<String> keys =
      Keys({L"*ZQMediaType", L"*ZQMMCover", L"*ZQSizeName", L"*ZQMediaWeight", L"*ZQPCMID", L"*PageSize"});
  // Three keys move to the front in a fixed order whatever their input positions, and the cover
  // moves from second place to last. Media type and weight keep their order relative to each
  // other.
  EXPECT_EQ(OrderPanelKeys(keys, rules),
            Keys({L"*PageSize", L"*ZQPCMID", L"*ZQSizeName", L"*ZQMediaType", L"*ZQMediaWeight", L"*ZQMMCover"}));
  // The pair is made by listing the cover key twice: six keys become seven, with the cover at
  // indexes 5 and 6.
  rules.coverPair = true;
  EXPECT_EQ(OrderPanelKeys(keys, rules).size(), keys.size() + 1);
  EXPECT_EQ(OrderPanelKeys(keys, rules).back(), String(L"*ZQMMCover"));
  EXPECT_EQ(OrderPanelKeys(keys, rules)[keys.size() - 1], String(L"*ZQMMCover"));

  // Without the family catalog the size name keeps its place; the driver's
  // print size stands for the page size.
  PanelKeyRules driver;
  driver.pageSizeKey = L"*ZQPrintSize";
  EXPECT_EQ(OrderPanelKeys(Keys({L"*ZQMediaType", L"*ZQSizeName", L"*ZQPCMID", L"*ZQPrintSize"}), driver),
            Keys({L"*ZQPrintSize", L"*ZQPCMID", L"*ZQMediaType", L"*ZQSizeName"}));

  // Tab inserts keep the model's order.
  PanelKeyRules tabs;
  tabs.entryKind = kTabInsert;
  EXPECT_EQ(OrderPanelKeys(Keys({L"*ZQMediaType", L"*PageSize"}), tabs), Keys({L"*ZQMediaType", L"*PageSize"}));

  // The booklet maker's ranges have no duplex; outside a dialog no tab shift.
  PanelKeyRules booklet;
  booklet.bookletMaker = true;
  EXPECT_EQ(OrderPanelKeys(Keys({L"*ZQDuplex", L"*ZQMediaType"}), booklet), Keys({L"*ZQMediaType"}));
  // Only the kind changes on the same rules object, which shows that the booklet maker drops
  // duplex by entry kind and not for every entry.
  booklet.entryKind = kBlankInsert;
  EXPECT_EQ(OrderPanelKeys(Keys({L"*ZQDuplex"}), booklet), Keys({L"*ZQDuplex"}));
  PanelKeyRules outside;
  outside.inDialog = false;
  EXPECT_EQ(OrderPanelKeys(Keys({L"*ZQMMTabShift", L"*ZQMMTabImageX", L"*ZQMediaType"}), outside),
            Keys({L"*ZQMediaType"}));
}

TEST(MediaRulesTest, ABookletFrontCoverPairTakesItsTrayFromTheCoverTray) {
  // This base meets every condition for the swap, and each case below breaks at most one of them.
  PanelKeyRules base;
  base.entryKind = kFrontCover;
  base.bookletMaker = true;
  base.coverPair = true;
  base.hasCoverTray = true;
  // "PBTray2" is missing from the input slots on purpose. It must not block the swap, whereas
  // "Inserter", added by a later case, must.
  base.coverTrayOptions = Keys({L"Tray1", L"PBTray2", L"Tray3"});
  base.inputSlotOptions = Keys({L"Tray1", L"Tray2", L"Tray3"});
  const std::vector<String> keys = Keys({L"*ZQMediaType", L"*InputSlot", L"*ZQMMCover"});
  // The cover tray key takes the exact position of "*InputSlot", so the panel's order does not
  // change. The cover key appears twice because coverPair is set.
  const std::vector<String> swapped = Keys({L"*ZQMediaType", L"*ZQBookCoverTray", L"*ZQMMCover", L"*ZQMMCover"});
  const std::vector<String> kept = Keys({L"*ZQMediaType", L"*InputSlot", L"*ZQMMCover", L"*ZQMMCover"});
  struct {
    const char* what;
    std::function<void(PanelKeyRules&)> change;
    bool swaps;
  } cases[] = {
      {"every tray but the PBTray ones is an input slot", [](PanelKeyRules&) {}, true},
      {"a cover tray that is no input slot", [](PanelKeyRules& r) { r.coverTrayOptions.push_back(L"Inserter"); }, false},
      {"a back cover", [](PanelKeyRules& r) { r.entryKind = kBackCover; }, false},
      {"outside the booklet maker", [](PanelKeyRules& r) { r.bookletMaker = false; }, false},
      {"no model cover tray", [](PanelKeyRules& r) { r.hasCoverTray = false; }, false},
  };
  for (const auto& c : cases) {
    // Each case edits its own copy, otherwise one case's change would carry over into the next.
    PanelKeyRules rules = base;
    c.change(rules);
    EXPECT_EQ(OrderPanelKeys(keys, rules), c.swaps ? swapped : kept) << c.what;
  }
  // Without the pair the front cover keeps "*InputSlot".
  PanelKeyRules single = base;
  single.coverPair = false;
  EXPECT_EQ(OrderPanelKeys(keys, single), Keys({L"*ZQMediaType", L"*InputSlot", L"*ZQMMCover"}));
  // No "*InputSlot" in the list: nothing to swap.
  EXPECT_EQ(OrderPanelKeys(Keys({L"*ZQMediaType"}), base), Keys({L"*ZQMediaType"}));
}

TEST(MediaRulesTest, ABackCoverRelabelsItsOneSidedOption) {
  // The result is the index of the only option that names a single side. "None" and "PrintBoth" do
  // not count, so "PrintFront" is found at 1. With no such option, or with two, the answer is -1.
  EXPECT_EQ(SingleSideOption(Keys({L"None", L"PrintFront", L"PrintBoth"})), 1);
  EXPECT_EQ(SingleSideOption(Keys({L"PrintBack", L"PrintBoth"})), 0);
  EXPECT_EQ(SingleSideOption(Keys({L"PrintFront", L"PrintBack", L"PrintBoth"})), -1) << "two sides named";
  EXPECT_EQ(SingleSideOption(Keys({L"None", L"PrintBoth"})), -1) << "no side named";
  EXPECT_EQ(SingleSideOption({}), -1);
}

// A tab insert keeps the sizes the predicate passes, with the document's
// own size first only when the current size is among them.
TEST(MediaRulesTest, ATabInsertKeepsItsCatalogSizesAndOffersTheDocumentsSizeWhenItIsOne) {
  // True means the size is removed, so of the five sizes below "A4" and "Big" go and three remain.
  const auto dropped = [](const String& size) { return size == L"Big" || size == L"A4"; };
  struct {
    const char* what;
    const wchar_t* current;
    std::vector<String> keywords;
  } cases[] = {
      {"current kept", L"Letter", Keys({L"-1", L"Letter", L"Tab", L"CustomUserPageSize0"})},
      {"current dropped", L"A4", Keys({L"Letter", L"Tab", L"CustomUserPageSize0"})},
      {"no current", L"", Keys({L"Letter", L"Tab", L"CustomUserPageSize0"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<String> texts = Keys({L"Letter text", L"A4 text", L"Tab text", L"Big text", L"User text"});
    std::vector<String> keywords = Keys({L"Letter", L"A4", L"Tab", L"Big", L"CustomUserPageSize0"});
    // Both lists are edited in place and must stay parallel. With "Letter" current, the three
    // sizes left gain a leading "-1" whose text is "*", making four.
    ASSERT_TRUE(FilterTabInsertSizes(texts, keywords, dropped, c.current));
    EXPECT_EQ(keywords, c.keywords);
    ASSERT_EQ(texts.size(), keywords.size());
    const bool wild = keywords.front() == L"-1";
    EXPECT_EQ(texts.front(), String(wild ? L"*" : L"Letter text"));
    EXPECT_EQ(texts.back(), String(L"User text")) << "each text stays with its size";
  }
  // Lists of different lengths are left as they were.
  std::vector<String> texts = Keys({L"Letter text"});
  std::vector<String> keywords = Keys({L"Letter", L"A4"});
  // False reports that nothing was done. Lists of unequal length cannot be matched entry by entry,
  // so neither is touched.
  EXPECT_FALSE(FilterTabInsertSizes(texts, keywords, dropped, L"Letter"));
  EXPECT_EQ(keywords, Keys({L"Letter", L"A4"}));
  EXPECT_EQ(texts, Keys({L"Letter text"}));
  // Everything dropped leaves nothing, not even the document's size.
  texts = Keys({L"A4 text"});
  keywords = Keys({L"A4"});
  // Emptying both lists still counts as success, so a caller cannot take true to mean that a size
  // is left.
  ASSERT_TRUE(FilterTabInsertSizes(texts, keywords, dropped, L"A4"));
  EXPECT_TRUE(keywords.empty());
  EXPECT_TRUE(texts.empty());
}

TEST(MediaRulesTest, ACoversTwoSidesTradeTheirEnabledFlagsOnlyWhenTheyDiffer) {
  // The two indexes come in list order, not front side first: the first row has "PrintBack" at 0
  // and "PrintFront" at 1. Equal flags, a missing side, "FrontAndBack" in the list or fewer flags
  // than values all give no exchange.
  struct {
    std::vector<String> values;
    std::vector<bool> enabled;
    bool exchanged;
    std::size_t first, second;
  } cases[] = {
      {Keys({L"PrintBack", L"PrintFront", L"PrintBoth"}), {false, true, true}, true, 0, 1},
      {Keys({L"PrintBoth", L"PrintFront", L"PrintBack"}), {true, true, false}, true, 1, 2},
      {Keys({L"PrintBack", L"PrintFront", L"PrintBoth"}), {true, true, false}, false, 0, 0},
      {Keys({L"PrintFront", L"PrintBoth"}), {true, false}, false, 0, 0},
      {Keys({L"PrintFront", L"PrintBack", L"FrontAndBack"}), {true, false, true}, false, 0, 0},
      {Keys({L"printfront", L"printback"}), {true, false}, false, 0, 0},
      {Keys({L"PrintBack", L"PrintFront"}), {true}, false, 0, 0},
  };
  for (const auto& c : cases) {
    // Both start at zero because the rows without an exchange expect zeros afterwards.
    std::size_t first = 0, second = 0;
    EXPECT_EQ(CoverSidesToExchange(c.values, c.enabled, first, second), c.exchanged) << c.values[0];
    EXPECT_EQ(first, c.first) << c.values[0];
    EXPECT_EQ(second, c.second) << c.values[0];
  }
  // Either the flag or a second argument of 2 is enough; false with 1 is refused.
  EXPECT_TRUE(ExaminesCoverChoice(true, 1));
  EXPECT_FALSE(ExaminesCoverChoice(false, 1));
  EXPECT_TRUE(ExaminesCoverChoice(false, 2));
}

TEST(MediaRulesTest, ColumnsAlternateAndTheTabShiftPairTakesOnePlace) {
  // There is one result per key: 0 or 1 is the column, and -1 means the key takes no place in the
  // alternation's columns, as for page size and "*ZQPCMID".
  EXPECT_EQ(PlaceInColumns(Keys({L"*PageSize", L"*ZQPCMID", L"A", L"B", L"C", L"D"}), L"*PageSize", false),
            (std::vector<int>{-1, -1, 0, 1, 0, 1}));
  // "*ZQMMTabImageX" gets -1 but still uses up a turn: the tab shift goes to column 1, and B after
  // it goes to 1 again instead of 0.
  EXPECT_EQ(PlaceInColumns(Keys({L"A", L"*ZQMMTabShift", L"*ZQMMTabImageX", L"B", L"C"}), L"*PageSize", false),
            (std::vector<int>{0, 1, -1, 1, 0}));
  // The cover pair: one print side per column.
  EXPECT_EQ(PlaceInColumns(Keys({L"A", L"B", L"C", L"*ZQMMCover", L"*ZQMMCover"}), L"*PageSize", true),
            (std::vector<int>{0, 1, 0, 0, 1}));
  // Without the pair a single cover choice is placed like any other.
  EXPECT_EQ(PlaceInColumns(Keys({L"A", L"*ZQMMCover"}), L"*PageSize", false), (std::vector<int>{0, 1}));
  // A cover-pair list that does not end with two print sides (a booklet
  // cover's) has no pair: its last keys are placed like the others.
  EXPECT_EQ(CoverPairStart(Keys({L"A", L"*ZQMMCover", L"*ZQMMCover"}), true), 1u);
  // The list's size stands for "no pair", so 3 here lies past the last key and a loop up to the
  // result covers the whole list.
  EXPECT_EQ(CoverPairStart(Keys({L"A", L"*ZQMMCover", L"*ZQMMCover"}), false), 3u);
  EXPECT_EQ(CoverPairStart(Keys({L"*PageSize", L"*ZQPCMID", L"*ZQSizeName", L"*MediaType"}), true), 4u);
  EXPECT_EQ(CoverPairStart(Keys({L"A", L"*ZQMMCover"}), true), 2u);
  // A single key is too short to hold a pair, so the rule must not look for a second-to-last
  // entry.
  EXPECT_EQ(CoverPairStart(Keys({L"*ZQMMCover"}), true), 1u);
  EXPECT_EQ(PlaceInColumns(Keys({L"*PageSize", L"*ZQPCMID", L"*ZQSizeName", L"*MediaType", L"*InputSlot"}),
                           L"*PageSize", true),
            (std::vector<int>{-1, -1, -1, 0, 1}));
}

TEST(MediaRulesTest, RangeDialogTextsSpeakOfPagesOrSheets) {
  // The flags rank from left to right: the first gives "Media" even with the second set, and the
  // second gives "Tab Page" even when sheets are asked for.
  EXPECT_EQ(RangeDialogTitle(false, false, false), String(L"Page/Page Range Media"));
  EXPECT_EQ(RangeDialogTitle(false, false, true), String(L"Sheet/Sheet Range Media"));
  EXPECT_EQ(RangeDialogTitle(false, true, true), String(L"Tab Page"));
  EXPECT_EQ(RangeDialogTitle(true, true, false), String(L"Media"));
  EXPECT_EQ(RangeHeading(false), String(L"Define Media for Page(s)"));
  EXPECT_EQ(RangeHeading(true), String(L"Define Media for Sheet(s)"));

  ClearTranslations();
  // Codes 1, 2 and 4 share one text, and codes without a text of their own, such as 0 and 9, fall
  // back to "Undefined!".
  const std::pair<int32_t, const wchar_t*> pages[] = {
      {1, L"Bad range"},   {2, L"Bad range"},   {4, L"Bad range"}, {3, L"Page Number"},
      {5, L"Page Defined Twice or More."},      {6, L"Over limit!"}, {0, L"Undefined!"}, {9, L"Undefined!"},
  };
  for (const auto& c : pages) EXPECT_EQ(RangeErrorText(c.first, false), String(c.second)) << c.first;
  EXPECT_EQ(RangeErrorText(3, true), String(L"Sheet Number"));
  EXPECT_EQ(RangeErrorText(5, true), String(L"Sheet Defined Twice or More."));
  EXPECT_EQ(RangeErrorText(7, false),
            String(L"The print range is not valid. Enter print range separated by commas and in ascending order "
                   L"(e.g. 1, 4, 5-20)."));
}

TEST(MediaRulesTest, TheActionNeedsARangeAndACompletePanel) {
  // The range text counts only when the first argument says there is a field for it, while the
  // panel must be complete in either case.
  EXPECT_FALSE(IsActionEnabled(true, L"", true));
  EXPECT_FALSE(IsActionEnabled(true, L"1-3", false));
  EXPECT_TRUE(IsActionEnabled(true, L"1-3", true));
  // A fixed range has no field.
  EXPECT_TRUE(IsActionEnabled(false, L"", true));

  const String placeholder = L"Choose...";
  // A size name still showing the placeholder counts as not chosen, but only while it is shown.
  // Otherwise a hidden control could block the action for good.
  ChoiceState sizeName;
  sizeName.isSizeName = true;
  sizeName.shownText = placeholder;
  EXPECT_FALSE(IsChoiceComplete(sizeName, placeholder));
  sizeName.shown = false;
  EXPECT_TRUE(IsChoiceComplete(sizeName, placeholder));
  // A selected option that is disabled makes the choice incomplete. With -1 nothing is selected,
  // so the disabled flag has nothing to apply to.
  ChoiceState choice;
  choice.selected = 2;
  choice.selectedEnabled = false;
  EXPECT_FALSE(IsChoiceComplete(choice, placeholder));
  choice.selected = -1;
  EXPECT_TRUE(IsChoiceComplete(choice, placeholder));
  // Controls that are not choices pass even with the same disabled flag and a selection set.
  ChoiceState number;
  number.isChoice = false;
  number.selectedEnabled = false;
  number.selected = 1;
  EXPECT_TRUE(IsChoiceComplete(number, placeholder));
}

TEST(MediaRulesTest, HeadersScrollPastFiveLinesAndShowLinksFollowTheSelection) {
  // Five lines hold four line breaks and still fit; the sixth line is the first to need scrolling.
  EXPECT_FALSE(HeaderScrolls(L"1\n2\n3\n4\n5"));
  EXPECT_TRUE(HeaderScrolls(L"1\n2\n3\n4\n5\n6"));

  // Selection 0 hides the linked control, sends it back to its first option and ends the
  // evaluation, even though the first argument is true.
  const ShowLinkResult off = EvaluateShowLink(true, 0);
  EXPECT_FALSE(off.show);
  EXPECT_TRUE(off.resetToFirst);
  EXPECT_TRUE(off.done);
  const ShowLinkResult on = EvaluateShowLink(true, 2);
  EXPECT_TRUE(on.show);
  EXPECT_FALSE(on.done);
  // Hidden with a choice made: hidden, yet re-read on a user's change.
  const ShowLinkResult hidden = EvaluateShowLink(false, 2);
  EXPECT_FALSE(hidden.show);
  EXPECT_FALSE(hidden.resetToFirst);
  EXPECT_FALSE(hidden.done);
}
