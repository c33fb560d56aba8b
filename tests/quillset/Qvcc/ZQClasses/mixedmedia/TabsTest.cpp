/*
 * Checks the page-range list against the settings fixture, from adding entries through ordering
 * them to refusing texts that are too long. The tests start from a list made by Bound(), which
 * already holds the document entry at position 0, so the entries under test begin at position 1.
 * AddEntries turns a kind and a page text into entries and reports their ids through a caller's
 * vector. Other calls then find entries by id, because sorting moves their positions. Shape()
 * compares kinds and page texts in order, and At() reaches the settings of one entry.
 */
#include <gtest/gtest.h>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"

using namespace mmtest;

namespace {

class Tabs : public ListTest {};

TEST_F(Tabs, AddEntriesPerKind) {
  ZQMMRangeList list = Bound();
  // The first element is the number of slots after it, and the call fills those slots. Here {3, 0,
  // 0, 0} comes back as {3, 1, 2, 3}.
  std::vector<int32_t> ids = {3, 0, 0, 0};
  ASSERT_TRUE(list.AddEntries(MMTabRange, "3-5", &ids, false));
  EXPECT_EQ(Shape(list), (ShapeList{{MMDocument, ""}, {MMTabRange, "3"}, {MMTabRange, "4"}, {MMTabRange, "5"}}));
  EXPECT_EQ(ids, (std::vector<int32_t>{3, 1, 2, 3}));
  EXPECT_EQ(At(list, 1).m_vSettings, defaults.owned[3]->m_vSettings);
  EXPECT_EQ(list.m_iTabKind, MMTabInsert);

  ZQMMRangeList any = Bound();
  std::vector<int32_t> two = {2, 0, 0};
  // MMAnyTab is resolved while adding: with true the entries become MMTabRange and carry the type
  // TabPage.
  ASSERT_TRUE(any.AddEntries(MMAnyTab, "2,7", &two, true));
  EXPECT_EQ(any.m_iTabKind, MMTabRange);
  ASSERT_EQ(any.CountEntriesOfKind(MMTabRange), 2);
  const Pairs& s = At(any, 1).m_vSettings;
  EXPECT_EQ(s.front(), StringPair("*TotalCuts", "5"));
  EXPECT_EQ(s.back(), StringPair("*Type", "TabPage"));

  ZQMMRangeList ranges = Bound();
  // With true each comma part becomes an entry of its own, so "1-3,9" gives two. With false,
  // further down, a second text of the same kind joins the entry already there and the two calls
  // leave one.
  ranges.AddEntries(MMPageRange, "1-3,9", nullptr, true);
  EXPECT_EQ(Shape(ranges), (ShapeList{{MMDocument, ""}, {MMPageRange, "1-3"}, {MMPageRange, "9"}}));
  EXPECT_EQ(ranges.m_iTabKind, MMTabRange);
  ZQMMRangeList merged = Bound();
  merged.AddEntries(MMPageRange, "1-3", nullptr, false);
  merged.AddEntries(MMPageRange, "9", nullptr, false);
  EXPECT_EQ(Shape(merged), (ShapeList{{MMDocument, ""}, {MMPageRange, "1-3,9"}}));

  // Kind 0 is refused, and the count stays at the document plus the merged entry.
  EXPECT_FALSE(merged.AddEntries(0, "4", nullptr, false));
  EXPECT_EQ(merged.GetEntryCount(), 2u);
}

// Entries added by kind go before a pad back cover, which stays last; the
// ids reported name the new entries.
TEST_F(Tabs, AddEntriesKeepThePadBackCoverLast) {
  ZQMMRangeList list = Bound();
  ASSERT_EQ(list.AddEntry(MMBlankInsert, {{"*Padding", "BackCover"}}, "-1", false, 1), 0);
  std::vector<int32_t> ids = {2, 0, 0};
  ASSERT_TRUE(list.AddEntries(MMTabRange, "4-5", &ids, false));
  ASSERT_TRUE(list.AddEntries(MMPageRange, "7,9", nullptr, true));
  std::vector<int32_t> blank = {1, 0};
  ASSERT_TRUE(list.AddEntries(MMBlankInsert, "3", &blank, false));
  EXPECT_EQ(Shape(list), (ShapeList{{MMDocument, ""},
                                    {MMTabRange, "4"},
                                    {MMTabRange, "5"},
                                    {MMPageRange, "7"},
                                    {MMPageRange, "9"},
                                    {MMBlankInsert, "3"},
                                    {MMBlankInsert, "-1"}}));
  // Seven entries put the cover at index 6. It was added first, so each later call had to insert
  // in front of it.
  EXPECT_EQ(list.FindPadBackCover(), 6);
  EXPECT_EQ(list.GetEntryId(1), ids[1]);
  EXPECT_EQ(list.GetEntryId(2), ids[2]);
  EXPECT_EQ(list.GetEntryId(5), blank[1]);
}

// The slot count of an id list never reaches past the list.
TEST_F(Tabs, IdListsAreReadOnlyWithinTheirSlots) {
  ZQMMRangeList list = Bound();
  // The list claims nine slots but has one. One id is written, the claimed 9 is left as it was,
  // and all four pages are still added. The first entry, which has a slot, gets the tab settings
  // and the second does not.
  std::vector<int32_t> short_ids = {9, 0};
  ASSERT_TRUE(list.AddEntries(MMAnyTab, "2-5", &short_ids, false));
  EXPECT_EQ(short_ids, (std::vector<int32_t>{9, 1}));
  EXPECT_EQ(list.CountEntriesOfKind(MMTabRange), 4);
  EXPECT_EQ(At(list, 1).GetSetting("*Type"), "TabInsert");
  EXPECT_EQ(At(list, 2).GetSetting("*Type"), "");
  // A negative count, and below it a vector without even a count, mean that no ids are reported.
  // The entries are added all the same.
  std::vector<int32_t> negative = {-4};
  EXPECT_TRUE(list.AddEntries(MMBlankInsert, "8", &negative, false));
  std::vector<int32_t> empty;
  EXPECT_TRUE(list.AddEntries(MMBlankInsert, "9", &empty, false));
  EXPECT_EQ(list.CountEntriesOfKind(MMBlankInsert), 2);
}

TEST_F(Tabs, TabInsertsAndOrder) {
  ZQMMRangeList list = Bound();
  EXPECT_FALSE(list.MakeTabInsert(nullptr, 3));
  list.AddEntry(MMTabInsert, {{"*Text", "A"}}, "4", true, 1);
  list.AddEntry(MMBlankInsert, {{"*Type", "TabInsert"}}, "6", true, 1);
  // Neither a tab kind without a *Type nor a blank insert with the type TabInsert counts. The
  // MMTabRange entry of type TabPage added later does.
  EXPECT_FALSE(list.HasTabInsertOrPage());
  ZQMMSetting& tab = At(list, 1);
  ASSERT_TRUE(list.MakeTabInsert(&tab, 3));
  EXPECT_EQ(list.m_iTabKind, MMTabRange);
  EXPECT_EQ(tab.m_iKind, MMTabInsert);
  EXPECT_EQ(tab.m_vSettings.back(), StringPair("*Type", "QVTabInsert"));
  EXPECT_EQ(tab.GetTabNumber(), 3);
  ZQMMSetting bare(MMTabInsert, {}, "9", true, 1);
  ZQMMRangeList noNumber;  // no defaults, no tab-set settings
  noNumber.MakeTabInsert(&bare, 4);
  EXPECT_EQ(bare.GetSetting("*TabNum"), "");
  list.AddEntry(MMTabRange, {{"*Type", "TabPage"}}, "8", true, 1);
  EXPECT_TRUE(list.HasTabInsertOrPage());

  EXPECT_TRUE(list.IsTabOrderFirstToLast());
  // Without the setting the order counts as first to last, so LastToFirst has to be stated to
  // change it.
  list.m_vTabSetSettings.clear();
  EXPECT_TRUE(list.IsTabOrderFirstToLast());
  list.m_vTabSetSettings = {{"*ZQMMTabOrder", "LastToFirst"}};
  EXPECT_FALSE(list.IsTabOrderFirstToLast());
}

TEST_F(Tabs, NumberingByPosition) {
  struct Case {
    std::vector<String> texts;
    std::vector<int32_t> numbers;
  };
  // Results give each text's rank. A caret in front sorts before the same page with the caret
  // behind: "3^", "2^", "^3" rank as 3, 1, 2. Equal texts keep their order, so the two "5^" get 2
  // and 3, and an empty text falls between -1 and 4.
  const Case cases[] = {
      {{"5^", "^2", "5^", "9^"}, {2, 1, 3, 4}},
      {{"3^", "^3"}, {2, 1}},
      {{"3^", "2^", "^3"}, {3, 1, 2}},
      {{"4^", "", "-1^"}, {3, 2, 1}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> numbers;
    ZQMMRangeList::NumberTabPositions(c.texts, numbers);
    EXPECT_EQ(numbers, c.numbers);
  }
  ZQMMRangeList list = Bound();
  list.AddEntry(MMTabInsert, {}, "7", false, 1);
  list.AddEntry(MMTabInsert, {}, "2", true, 1);
  list.RenumberTabs();
  EXPECT_EQ(At(list, 1).GetTabNumber(), 2);
  EXPECT_EQ(At(list, 2).GetTabNumber(), 1);
}

TEST_F(Tabs, SortingAndNumbersById) {
  ZQMMRangeList list = Bound();
  for (const char* n : {"3", "1"}) list.AddEntry(MMTabInsert, {{"*TabNum", n}, {"*Text", n}}, "4", true, 1);
  list.AddEntry(MMBlankInsert, {}, "5", true, 1);
  for (const char* n : {"3", "2"}) list.AddEntry(MMTabInsert, {{"*TabNum", n}, {"*Text", n}}, "6", true, 1);
  // The ids are taken before sorting, because At() goes by position and the entries are about to
  // move.
  const int32_t firstThree = At(list, 1).m_iEntryID, secondThree = At(list, 4).m_iEntryID;
  list.SortTabsByNumber();
  std::vector<int32_t> order;
  for (int32_t i = 1; i <= 5; ++i) order.push_back(At(list, i).GetTabNumber());
  // The tabs numbered 3, 1, 3, 2 are redistributed over the tab positions 1, 2, 4 and 5, while the
  // blank insert keeps position 3 and reads as 0. Equal numbers keep their order, which the two
  // ids below confirm.
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 0, 3, 3}));
  EXPECT_EQ(At(list, 3).m_iKind, MMBlankInsert);
  EXPECT_EQ(At(list, 4).m_iEntryID, firstThree);
  EXPECT_EQ(At(list, 5).m_iEntryID, secondThree);

  // Ids beyond the numbers given, or naming no entry, change nothing.
  list.SetTabNumbersById({8}, {99, firstThree, secondThree});
  EXPECT_EQ(At(list, 4).GetTabNumber(), 3);
  list.SetTabNumbersById({8, 9}, {99, firstThree, secondThree});
  EXPECT_EQ(At(list, 4).GetTabNumber(), 9);
  EXPECT_EQ(At(list, 5).GetTabNumber(), 3);

  EXPECT_EQ(list.GetEntryId(-1), -1);
  EXPECT_EQ(list.GetEntryId(40), -1);
  EXPECT_EQ(list.FindEntryById(1234), -1);
  // Positions outside the list must be ignored by both setters; position 3 is the one that takes
  // effect.
  list.SetEntryEdgeMark(40, "^01");
  list.SetEntryOutOfRange(-2, true);
  list.SetEntryOutOfRange(3, true);
  EXPECT_TRUE(At(list, 3).m_bOutOfRange);
}

// A text taken page by page names at most ZQMMRangeList::kMaxExpandedPages
// pages: past that the list refuses it with the range code 6, unchanged.
TEST_F(Tabs, PageByPageTextsPastTheBoundAreRefused) {
  struct Case {
    int32_t kind;
    const char* text;
  };
  // The last text names 20000 and then 1 to 10000, which is 10001 pages, one more than the limit.
  // The page count matters, not the size of a single range.
  const Case refused[] = {{MMTabRange, "1-999999999"}, {MMAnyTab, "1-999999999"}, {MMTabRange, "20000,1-10000"}};
  for (const Case& c : refused) {
    ZQMMRangeList list = Bound();
    EXPECT_FALSE(list.AddEntries(c.kind, c.text, nullptr, false)) << c.text;
    EXPECT_EQ(list.m_iLastCheckCode, 6) << c.text;
    EXPECT_EQ(list.GetEntryCount(), 1u) << c.text;
  }
  ZQMMRangeList list = Bound();
  // Page 9999 is in both parts and counts once, so the text comes to 10000 pages and is just
  // accepted.
  ASSERT_TRUE(list.AddEntries(MMTabRange, "1-9999,9999-10000", nullptr, false));
  EXPECT_EQ(list.GetEntryCount(), 1u + ZQMMRangeList::kMaxExpandedPages);

  ZQMMRangeList pages = Bound();
  EXPECT_FALSE(pages.ApplyKeyValuesToPages("1-999999999", {"*ZQDuplex", "True"}, false));
  EXPECT_EQ(pages.m_iLastCheckCode, 6);
  EXPECT_EQ(pages.GetEntryCount(), 1u);
  EXPECT_FALSE(pages.m_bPageRangeMode);
  // Two values over 10000 pages give two entries besides the document: page 1 takes a part of its
  // own and 2-10000 stays one range.
  ASSERT_TRUE(pages.ApplyKeyValuesToPages("1-10000", {"*ZQDuplex", "True,False"}, false));
  ASSERT_EQ(pages.GetEntryCount(), 3u);
  EXPECT_EQ(At(pages, 1).m_szPageRange, "1");
  EXPECT_EQ(At(pages, 2).m_szPageRange, "2-10000");
}

}  // namespace
