// Rules of the choice, number, field and popup controls without a display:
// tables over the rules and, where a rule reads the model, the demo
// description with the controls' added settings.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/controls/ChoiceRules.h"
#include "tests/quillset/ui/controls/ChoiceControlsEnv.h"

namespace choicerules {

using namespace qvui;
using namespace uictest;

TEST(NUpRules, CombinationsGiveTheCountItemsAndTheOrdersOfEachCount) {
  const NUpCombinations c = ComputeNUpCombinations({L"1UP", L"2ULH", L"2URH", L"4ULV", L"5ULH", L"x"});
  std::vector<String> items = NUpCountItems(c);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(U(items[0]), "1");
  EXPECT_EQ(U(items[1]), "2");
  EXPECT_EQ(U(items[2]), "4");
  const int two = NUpCountIndex(L"2"), four = NUpCountIndex(L"4");
  EXPECT_TRUE(c.Has(two, 0));
  EXPECT_FALSE(c.Has(two, 1));
  EXPECT_TRUE(c.Has(two, 2));
  EXPECT_FALSE(c.Has(two, 3));
  EXPECT_TRUE(c.Has(four, 1));
  EXPECT_FALSE(c.Has(four, 0));
  EXPECT_EQ(c.bits, 1u | (1u << 4) | (1u << 6) | (1u << 9));
  EXPECT_EQ(NUpCountIndex(L"16URV"), 6);
  EXPECT_EQ(NUpOrderIndex(L"16URV"), 3);
  EXPECT_EQ(NUpCountIndex(L"5ULH"), -1);
  EXPECT_EQ(NUpCountIndex(L"ULH"), -1);
}

TEST(NUpRules, ACountWithoutOrderSetsNoOrderBitOfAnyCount) {
  // "4" has no order code: it is offered as a plain count, and the order bit
  // before its own (2's last order) stays clear.
  const NUpCombinations c = ComputeNUpCombinations({L"1", L"2ULH", L"4"});
  EXPECT_EQ(c.bits, 1u | (1u << 4));
  EXPECT_FALSE(c.Has(NUpCountIndex(L"2"), 3));
  EXPECT_TRUE(c.HasCount(NUpCountIndex(L"4")));
  for (int order = 0; order < 4; ++order) EXPECT_FALSE(c.Has(NUpCountIndex(L"4"), order));
  EXPECT_EQ(U(NUpValue(L"4", 2, true, L"4")), "4");
}

TEST(NUpRules, ValuesFromCountAndOrder) {
  struct Case {
    const wchar_t* count;
    int order;
    bool buttons;
    const char* value;
  } cases[] = {
      {L"1", -1, true, "1UP"}, {L"", 0, true, ""},        {L"2", 2, true, "2URH"},
      {L"4", 0, true, "4ULH"}, {L"4", -1, true, ""},      {L"4", -1, false, "4ULH"},
      {L"16", 3, true, "16URV"},
  };
  for (const Case& c : cases) EXPECT_EQ(U(NUpValue(c.count, c.order, c.buttons)), c.value) << U(c.count);
  EXPECT_EQ(U(NUpCountTextOfValue(L"16URV")), "16");
  EXPECT_EQ(U(NUpCountTextOfValue(L"2ULH")), "2");
  EXPECT_EQ(U(NUpCountTextOfValue(L"1UP")), "1");
  EXPECT_EQ(U(NUpCountTextOfValue(L"UP")), "");
}

TEST(MailboxRules, ValuesParseAndFormat) {
  EXPECT_EQ(U(MailboxValueText({3, 7, 12})), "3,7,12");
  EXPECT_EQ(U(MailboxValueText({3, 100})), "");
  EXPECT_EQ(U(MailboxValueText({})), "");
  struct Case {
    const wchar_t* value;
    std::vector<int> numbers;
  } cases[] = {
      {L"1-3,5", {1, 2, 3, 5}}, {L"2,2,1", {2, 1}}, {L"0", {0}}, {L"", {}},
      {L"4;7", {4, 7}},         {L"3-1", {}},       {L"98-5000", {98, 99, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(MailboxNumbersOfValue(c.value), c.numbers) << U(c.value);
}

TEST(MailboxRules, ItemsWithNamesMatchTheirNumber) {
  EXPECT_EQ(U(MailboxItemText(7, L"Finance", true, L": ")), "7: Finance");
  EXPECT_EQ(U(MailboxItemText(8, L"", true, L": ")), "8: ");
  EXPECT_EQ(U(MailboxItemText(8, L"x", false, L": ")), "8");
  EXPECT_TRUE(MailboxItemMatches(L"7: Finance", L"7", true));
  EXPECT_FALSE(MailboxItemMatches(L"17: Finance", L"7", true));
  EXPECT_TRUE(MailboxItemMatches(L"7", L"7", false));
  EXPECT_TRUE(MailboxItemMatches(L"7 x", L"7", false));
  EXPECT_FALSE(MailboxItemMatches(L"7: x", L"7", false));
}

TEST(MasterRules, TheOptionsBeyondTheMasterCountAreHidden) {
  EXPECT_EQ(MasterHiddenItems(8, 3, kHostDriver), std::make_pair(3, 7));
  EXPECT_EQ(MasterHiddenItems(8, 3, kHostDW), std::make_pair(3, 6));
  EXPECT_EQ(MasterHiddenItems(101, 100, kHostDriver), std::make_pair(0, 0));
  EXPECT_EQ(MasterHiddenItems(102, 100, kHostDW), std::make_pair(0, 0));
  EXPECT_EQ(MasterHiddenItems(102, 100, kHostDriver), std::make_pair(100, 101));
  EXPECT_TRUE(HasMasterUpdateButton(kHostVKR, true));
  EXPECT_FALSE(HasMasterUpdateButton(kHostVP, true));
  EXPECT_FALSE(HasMasterUpdateButton(kHostDriver, false));
}

TEST(ScaleAndMarginRules, RadiosAndPrecision) {
  std::vector<String> radios = ScaleRadioOptions({L"False", L"FitToPage", L"FillPage"}, L"False");
  ASSERT_EQ(radios.size(), 2u);
  EXPECT_EQ(U(radios[0]), "FitToPage");
  EXPECT_EQ(U(kForcedScale), "100");
  EXPECT_EQ(U(MarginFormat(L"Inch")), "%.03f");
  for (const wchar_t* unit : {L"MM", L"Point", L"x"}) {
    EXPECT_EQ(U(MarginFormat(unit)), "%.01f");
    EXPECT_EQ(U(MarginShownUnit(unit)), "MM");
  }
}

TEST(ScheduleRules, SecondsAndThePast) {
  EXPECT_EQ(U(ScheduleValueOfSeconds(0)), "0");
  EXPECT_EQ(U(ScheduleValueOfSeconds(2147483646)), "2147483646");
  EXPECT_EQ(U(ScheduleValueOfSeconds(2147483647)), "-1");
  EXPECT_EQ(U(ScheduleValueOfSeconds(-5)), "-1");
  EXPECT_EQ(ScheduleSecondsOfValue(L"1700000000"), 1700000000);
  EXPECT_EQ(ScheduleSecondsOfValue(L"12ab"), 12);
  EXPECT_EQ(ScheduleSecondsOfValue(L"ab"), 0);
  EXPECT_EQ(ScheduleSecondsOfValue(L"-1"), -1);
  const int64_t now = 1800000000;
  EXPECT_TRUE(IsSchedulePast(L"0", now));
  EXPECT_TRUE(IsSchedulePast(L"garbage", now));  // read as 1970
  EXPECT_FALSE(IsSchedulePast(L"-1", now));
  EXPECT_FALSE(IsSchedulePast(L"", now));
  EXPECT_FALSE(IsSchedulePast(L"1900000000", now));
}

TEST(FieldRules, DocumentServerPasswords) {
  struct Case {
    const wchar_t* text;
    bool alpha;
    bool ok;
  } cases[] = {
      {L"12", false, false},      {L"1234", false, true},  {L"12345678", false, true},
      {L"", false, true},         {L"123456789", false, true}, {L"12a4", false, false},
      {L"12a4", true, true},      {L"ab", true, false},    {L"abcd", true, true},
      {L"+123", false, true},     {L"-123", false, true},  {L"+12", false, false},
      {L"1 23", false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidDocumentServerPassword(c.text, c.alpha), c.ok) << U(c.text);
  EXPECT_EQ(kPasswordMaxLength, 8u);
  EXPECT_TRUE(IsMakeReadyKey(L"*ZQMakeReadyOrderID"));
  EXPECT_FALSE(IsMakeReadyKey(L"*ZQPin"));
}

TEST(PdfEngineRules, StatesAndOneTransitionPerClick) {
  EXPECT_EQ(PdfEngineState(0, 3), 0);
  EXPECT_EQ(PdfEngineState(3, 3), 1);
  EXPECT_EQ(PdfEngineState(1, 3), 2);
  struct Case {
    int previous, selected, pdf, next;
  } cases[] = {
      {1, 3, 3, 0}, {2, 3, 1, 0}, {0, 0, 0, 0}, {0, 1, 0, 1}, {0, 3, 3, 1}, {0, 3, 2, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PdfEngineNextState(c.previous, c.selected, c.pdf), c.next) << c.previous << c.selected << c.pdf;
  EXPECT_TRUE(IsPdfFormat(L"PDF/VT"));
  EXPECT_TRUE(IsPdfFormat(L"pdf"));
  EXPECT_FALSE(IsPdfFormat(L"postscript"));
}

TEST(ButtonRules, MappingNeedsOneJobAndVariableDataFollowsTheHost) {
  EXPECT_TRUE(MappingButtonEnabled(true, 1));
  EXPECT_FALSE(MappingButtonEnabled(true, 2));
  EXPECT_FALSE(MappingButtonEnabled(true, 0));
  EXPECT_FALSE(MappingButtonEnabled(false, 1));
  for (int32_t host : {1, 2, 3, 5, 7, 8, 11}) EXPECT_TRUE(VariableDataEligibleForHost(host)) << host;
  for (int32_t host : {4, 6, 9, 10, 12}) EXPECT_FALSE(VariableDataEligibleForHost(host)) << host;
}

TEST(PopupRules, TheCloseTableByKind) {
  using N = PopupNotice;
  using A = PopupAction;
  struct Case {
    int kind;
    N notice;
    bool icon, valid;
    A action;
  } cases[] = {
      {3, N::Choice, false, true, A::CloseOk},   {4, N::List, false, true, A::CloseOk},
      {24, N::Button, false, true, A::CloseOk},  {15, N::CheckBox, false, true, A::Apply},
      {15, N::CheckBox, true, true, A::CloseOk}, {15, N::Text, false, true, A::CloseOk},
      {29, N::CheckBox, false, true, A::Apply},  {31, N::Button, false, true, A::CloseOk},
      {16, N::Text, false, true, A::Stay},       {16, N::Radio, false, true, A::CloseOk},
      {16, N::Radio, false, false, A::Stay},     {26, N::Radio, false, true, A::Apply},
      {26, N::CheckBox, false, true, A::Stay},   {8, N::Text, false, true, A::Stay},
      {20, N::Radio, false, true, A::Stay},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PopupReaction(c.kind, c.notice, c.icon, c.valid), c.action) << c.kind << " " << int(c.notice);
  for (int kind : {15, 26, 29, 31}) EXPECT_TRUE(PopupWritesAtOnce(kind));
  EXPECT_FALSE(PopupWritesAtOnce(3));
  EXPECT_TRUE(PopupCancelsOnOutsideClick(4));
  EXPECT_FALSE(PopupCancelsOnOutsideClick(3));
  struct Booklet {
    const wchar_t* value;
    int index;
  } booklets[] = {{L"False", 0}, {L"Speed", 2}, {L"Double", 2}, {L"Saddle", 1}, {L"", -1}};
  for (const Booklet& b : booklets) EXPECT_EQ(BookletPopupIndex(b.value), b.index) << U(b.value);
}

TEST(PopupRules, PlacementBelowAboveAndCut) {
  const PopupRect area{0, 0, 1000, 800};
  // Room below: under the cell.
  EXPECT_EQ(PlacePopup(100, 100, 200, 300, 20, area), (PopupRect{100, 120, 200, 300}));
  // Near the bottom: above the cell.
  EXPECT_EQ(PlacePopup(100, 700, 200, 300, 20, area), (PopupRect{100, 400, 200, 300}));
  // Too tall for the room above in the lower half: cut to it.
  EXPECT_EQ(PlacePopup(100, 500, 200, 700, 20, area), (PopupRect{100, 0, 200, 500}));
  // Upper half, too tall below: below, cut.
  EXPECT_EQ(PlacePopup(100, 200, 200, 700, 20, area), (PopupRect{100, 220, 200, 580}));
  // Pulled back in from the right edge.
  EXPECT_EQ(PlacePopup(900, 100, 200, 100, 20, area).x, 800);
  EXPECT_EQ(PlacePopup(-50, 100, 200, 100, 20, area).x, 0);
}

class ChoiceModelRules : public ChoiceTest {};

TEST_F(ChoiceModelRules, TrimLimitsComeFromTheTrimmerAndAMissingAttributeLimitsNothing) {
  StartChoices(sessiontest::kModeOPD);
  // The fixture's trimmer: finish size 3 in, width up to 13 in, heights 8-19 in;
  // trims at least 2.00 points at the top, 3.000 (read as 3.00) at the bottom.
  TrimLimits l = ComputeTrimLimits(M());
  EXPECT_EQ(l.minWidth, 200 + 300 + 216000);
  EXPECT_EQ(l.maxWidth, 936000);
  EXPECT_EQ(l.minHeight, 576000);
  EXPECT_EQ(l.maxHeight, 1368000);
  // Half a point of tolerance.
  EXPECT_TRUE(FitsTrimLimits(l, 936500, 600000));
  EXPECT_FALSE(FitsTrimLimits(l, 936501, 600000));
  EXPECT_TRUE(FitsTrimLimits(l, 612000, 792000));
  EXPECT_FALSE(FitsTrimLimits(l, 612000, 1500000));
  // Without the height attributes the heights have no limit, so sizes stay.
  auto& specials = M().m_szZQSpecialOptions;
  specials.erase(std::remove_if(specials.begin(), specials.end(),
                                [](const StringPair& p) { return p.key.StartsWith(L"*ZQHeadFootTrimM"); }),
                 specials.end());
  l = ComputeTrimLimits(M());
  EXPECT_TRUE(FitsTrimLimits(l, 612000, 5000000));
  EXPECT_TRUE(FitsTrimLimits(l, 5000000, 10));
  EXPECT_FALSE(FitsTrimLimits(l, 1000, 10));  // the finish size still bounds the width
}

TEST_F(ChoiceModelRules, MakeReadyAndRangeChecksWalkTheRightJobs) {
  StartChoices(sessiontest::kModeOPD, 3);
  const String key = L"*ZQMakeReadyProjectID";
  M().SetJobValue(0, StringPair(key, L"P1"));
  M().SetJobValue(2, StringPair(key, L"P3"));
  EXPECT_EQ(FindJobWithoutValue(M(), key, 3), 1);
  M().SetJobValue(1, StringPair(key, L"P2"));
  EXPECT_EQ(FindJobWithoutValue(M(), key, 3), -1);
  // Only the selected jobs 1 and 2 are tested, by their own index: job 0's
  // bad text is not among them.
  const String range = L"*ZQTonegrade_RangeValue";
  M().SetJobValue(0, StringPair(range, L"5-3"));
  M().SetJobValue(1, StringPair(range, L"1,4,5-20"));
  M().SetJobValue(2, StringPair(range, L"2"));
  M().SetSelectedJobs({1, 2});
  EXPECT_EQ(FindInvalidRangeJob(M(), range), -1);
  M().SetJobValue(2, StringPair(range, L"4,1"));
  EXPECT_EQ(FindInvalidRangeJob(M(), range), 2);
  M().SetJobValue(2, StringPair(range, L""));
  EXPECT_EQ(FindInvalidRangeJob(M(), range), 2);
}

}  // namespace choicerules
