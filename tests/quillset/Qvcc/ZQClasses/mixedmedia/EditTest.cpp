#include <gtest/gtest.h>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"

using namespace mmtest;

namespace {

class Edit : public ListTest {
 protected:
  // A range entry with its page-range text set apart from the main text.
  static void AddPaged(ZQMMRangeList& list, const char* pages, const Pairs& settings) {
    list.AppendEntry(MMPageRange, settings, "");
    list.GetEntry(static_cast<int32_t>(list.GetEntryCount()) - 1)->m_szPageRange = pages;
  }
};

TEST_F(Edit, ExtractKeyRanges) {
  ZQMMRangeList list = Bound();
  AddPaged(list, "1-4", {{"*ZQMediaType", "*"}, {"*ZQDuplex", "False"}});
  AddPaged(list, "7", {{"*ZQMediaType", "*"}, {"*ZQDuplex", "True"}});
  AddPaged(list, "9", {{"*ZQMediaType", "*"}, {"*ZQDuplex", "*"}});
  AddPaged(list, "11", {{"*ZQMediaType", "Gloss"}, {"*ZQDuplex", "True"}});
  AddPaged(list, "13", {{"*Type", "TabPage"}, {"*ZQDuplex", "True"}});
  String out;
  EXPECT_TRUE(list.ExtractKeyRanges(out, "*ZQDuplex"));
  EXPECT_EQ(out, "11=True\n7=True\n1-4=False");
  // Entries that existed only for the value are gone; the others stay as they were.
  EXPECT_EQ(Shape(list).size(), 4u);
  EXPECT_EQ(At(list, 1).m_szPageRange, "9");
  EXPECT_EQ(At(list, 2).GetSetting("*ZQDuplex"), "True");
}

// An entry without a page range writes its main range; one without either is
// neither written as "=value" nor dropped.
TEST_F(Edit, ExtractKeyRangesNeverDropsAnUnwrittenRange) {
  ZQMMRangeList list = Bound();
  list.AppendEntry(MMPageRange, {{"*ZQMediaType", "*"}, {"*ZQDuplex", "True"}}, "3-5");
  list.AppendEntry(MMPageRange, {{"*ZQMediaType", "*"}, {"*ZQDuplex", "False"}}, "");
  String out;
  list.ExtractKeyRanges(out, "*ZQDuplex");
  EXPECT_EQ(out, "3-5=True");
  EXPECT_EQ(Shape(list), (ShapeList{{MMDocument, ""}, {MMPageRange, ""}}));
  EXPECT_EQ(At(list, 1).GetSetting("*ZQDuplex"), "False");
}

TEST_F(Edit, ApplyKeyValuesToPages) {
  ZQMMRangeList list = Bound();
  list.ApplyKeyValuesToPages("3-5", StringPair("*ZQDuplex", "True"), false);
  ASSERT_EQ(list.GetEntryCount(), 2u);
  EXPECT_EQ(At(list, 1).m_szPageRange, "3-5");
  EXPECT_EQ(At(list, 1).m_vSettings, (Pairs{{"*ZQDuplex", "True"}}));
  EXPECT_FALSE(list.m_bPageRangeMode);

  ZQMMRangeList split = Bound();
  split.ApplyKeyValuesToPages("3-5", StringPair("*ZQDuplex", "True,False"), false);
  EXPECT_EQ(Shape(split).size(), 3u);
  EXPECT_EQ(At(split, 1).m_szPageRange, "3");
  EXPECT_EQ(At(split, 2).m_szPageRange, "4-5");
  EXPECT_EQ(At(split, 2).GetSetting("*ZQDuplex"), "False");
  // A page that has its value keeps its entry; the list of values still moves on.
  split.ApplyKeyValuesToPages("3-4", StringPair("*ZQDuplex", "True,True"), false);
  EXPECT_EQ(At(split, 1).m_szPageRange, "3-4");
  EXPECT_EQ(At(split, 2).m_szPageRange, "5");

  ZQMMRangeList sheets = Bound();
  sheets.ApplyKeyValuesToPages("6", StringPair("*ZQDuplex", "True"), true);
  EXPECT_EQ(At(sheets, 1).m_szPageRange, "6");
  EXPECT_EQ(At(sheets, 1).m_szPaperRange, "6");
}

TEST_F(Edit, AddRangesAndExchangeIds) {
  ZQMMRangeList list = Bound();
  list.SetCover(MMFrontCover, true);
  list.AddEntry(MMBlankInsert, {}, "3", true, 1);
  EXPECT_FALSE(list.AddRangeToEntry(1, "5"));
  EXPECT_FALSE(list.AddRangeToEntry(2, ""));
  EXPECT_FALSE(list.AddRangeToEntry(8, "5"));
  EXPECT_TRUE(list.AddRangeToEntry(2, "3"));
  EXPECT_EQ(At(list, 2).m_szPaperRange, "3,3");

  int32_t id = 0;
  list.ExchangeEntryId(MMFrontCover, 1, &id);
  EXPECT_EQ(id, 1);
  id = 7;
  list.ExchangeEntryId(MMFrontCover, 1, &id);
  EXPECT_EQ(At(list, 1).m_iEntryID, 7);
  list.AddEntry(MMPageRange, {}, "9", true, 1);
  ExpectUniqueIds(list);
  // An id that another entry holds is not taken; the caller learns the cover's.
  id = 2;
  list.ExchangeEntryId(MMFrontCover, 1, &id);
  EXPECT_EQ(id, 7);
  ExpectUniqueIds(list);
  id = 5;
  list.ExchangeEntryId(MMPageRange, 2, &id);
  EXPECT_EQ(id, 2);
  list.ExchangeEntryId(MMPageRange, 30, &id);
  EXPECT_EQ(id, -1);
  list.ExchangeEntryId(MMPageRange, 2, nullptr);
}

TEST_F(Edit, FindOrAddBySettingsMergesIntoEqualEntries) {
  ZQMMRangeList list = Bound();
  EXPECT_EQ(list.FindOrAddBySettings(MMPageRange, {{"*ZQDuplex", "True"}}, "2", -1), 1);
  EXPECT_EQ(list.FindOrAddBySettings(MMPageRange, {{"*ZQDuplex", "True"}}, "3", -1), 1);
  EXPECT_EQ(At(list, 1).m_szPaperRange, "2-3");
  EXPECT_EQ(list.FindOrAddBySettings(MMPageRange, {{"*ZQDuplex", "False"}}, "7", 1), 2);
  EXPECT_EQ(At(list, 2).m_vSettings, (Pairs{{"*ZQDuplex", "False"}}));
}

// Indexes from text are checked: bad or emptied slots are passed over, and a
// split-off copy gets an id of its own.
TEST_F(Edit, SplitOffRangesAndRebuild) {
  ZQMMRangeList list = Bound();
  list.AddEntry(MMPageRange, {{"*ZQDuplex", "True"}}, "1-10", true, 1);
  list.AddEntry(MMPageRange, {{"*ZQDuplex", "False"}}, "12", true, 1);
  ASSERT_TRUE(list.RebuildEntries({{"3-4", "1,99"}, {"12", "2,2"}, {"5", "17,4000000000"}}));
  EXPECT_EQ(Shape(list), (ShapeList{{MMDocument, ""}, {MMPageRange, "1-2,5-10"}, {MMPageRange, "3-4"},
                                    {MMPageRange, "12"}}));
  EXPECT_EQ(At(list, 2).GetSetting("*ZQDuplex"), "True");
  ExpectUniqueIds(list);
  EXPECT_EQ(At(list, 3).m_iEntryID, 2);

  ZQMMEntryList out;
  list.SplitOffRange("9", "", out);  // an empty item reads as entry 0
  EXPECT_EQ(out.size(), 1u);
}

// Insertion points are listed one per page: a merge that would list more
// than ZQMMRange::kMaxPages of them is refused and the entry keeps its text.
TEST_F(Edit, InsertionListsStayWithinTheBound) {
  ZQMMRangeList list = Bound();
  ASSERT_EQ(list.AddEntry(MMBlankInsert, {}, "3", true, 1), 0);
  EXPECT_FALSE(list.AddRangeToEntry(1, "1-2000000"));
  EXPECT_EQ(At(list, 1).m_szPaperRange, "3");
  EXPECT_TRUE(list.AddRangeToEntry(1, "3,1"));
  EXPECT_EQ(At(list, 1).m_szPaperRange, "1,3,3");
  ASSERT_EQ(list.AddEntry(MMPageRange, {}, "5", true, 1), 0);
  EXPECT_TRUE(list.AddRangeToEntry(2, "1000-999999999"));
  EXPECT_EQ(At(list, 2).m_szPaperRange, "5,1000-999999999");
}

}  // namespace
