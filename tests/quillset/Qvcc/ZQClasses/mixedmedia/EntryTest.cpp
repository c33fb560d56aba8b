/*
 * Checks one mixed-media entry, ZQMMSetting, on its own, without a model or a list around it. The
 * tests follow an entry from its constructor, which tidies the settings, to the rules that depend
 * on its kind: whether it is an insertion, and so whether its count and before flag mean anything.
 * Those same rules decide copying and equality. The static helpers that write and read the insert
 * marks are tested as a pair, with "^" for the insertion point and "*" for the count.
 */
#include <gtest/gtest.h>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"

using namespace mmtest;

namespace {

// A document entry gets *FinishSet True unless it brings its own value. Both PageRange pairs are
// dropped from the settings and are not carried over to m_szPageRange. The id stays at -1 after
// construction.
TEST(Entry, ConstructionDropsPageRangeAndMarksDocuments) {
  ZQMMSetting doc(MMDocument, {}, "", false, 0);
  EXPECT_EQ(doc.m_vSettings, (Pairs{{"*FinishSet", "True"}}));
  EXPECT_EQ(doc.m_iEntryID, -1);
  ZQMMSetting kept(MMDocument, {{"*FinishSet", "False"}}, "", false, 0);
  EXPECT_EQ(kept.m_vSettings, (Pairs{{"*FinishSet", "False"}}));
  ZQMMSetting range(MMPageRange, {{"PageRange", "1"}, {"*ZQDuplex", "True"}, {"PageRange", "2"}}, "1-4", true, 1);
  EXPECT_EQ(range.m_vSettings, (Pairs{{"*ZQDuplex", "True"}}));
  EXPECT_EQ(range.m_szPaperRange, "1-4");
  EXPECT_TRUE(range.m_szPageRange.empty());
}

TEST(Entry, InsertionKindsAndCounts) {
  struct Case {
    int32_t kind;
    Pairs settings;
    bool insertion;
  };
  // A tab entry typed TabInsert or TabPage carries content and is no insertion. The type is
  // compared by case, so tabinsert counts as one, like a missing type. For the others the count 4
  // and the before flag read as 0 and false.
  const Case cases[] = {
      {MMBlankInsert, {}, true},
      {MMPageRange, {}, false},
      {MMTabInsert, {}, true},
      {MMTabInsert, {{"*Type", "TabKickout"}}, true},
      {MMTabInsert, {{"*Type", "tabinsert"}}, true},
      {MMTabInsert, {{"*Type", "TabInsert"}}, false},
      {MMTabInsert, {{"*Type", "TabPage"}}, false},
  };
  for (const Case& c : cases) {
    ZQMMSetting e(c.kind, c.settings, "3", true, 4);
    EXPECT_EQ(e.IsInsertWithoutContent(), c.insertion) << c.kind;
    EXPECT_EQ(e.GetInsertCount(), c.insertion ? 4 : 0) << c.kind;
    EXPECT_EQ(e.GetInsertBefore(), c.insertion) << c.kind;
    // A copy keeps the count only of an insertion.
    EXPECT_EQ(ZQMMSetting(e).m_iInsertCount, c.insertion ? 4 : 0) << c.kind;
  }
}

TEST(Entry, Equality) {
  ZQMMSetting a(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "1-3", true, 1);
  ZQMMSetting b(a);
  // Id, edge mark and the out-of-range flag are no part of equality.
  b.m_iEntryID = 9;
  b.m_szEdgeMark = "^01";
  b.m_bOutOfRange = true;
  EXPECT_TRUE(a.IsEqual(&b));
  EXPECT_FALSE(a.IsEqual(nullptr));
  // The count matters between insertions alone: 1 and 4 are equal for a page range but not for
  // blank inserts.
  ZQMMSetting counted(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "1-3", true, 4);
  EXPECT_TRUE(a.IsEqual(&counted));
  ZQMMSetting blank1(MMBlankInsert, {{"*ZQMediaType", "Gloss"}}, "1-3", true, 1);
  ZQMMSetting blank4(MMBlankInsert, {{"*ZQMediaType", "Gloss"}}, "1-3", true, 4);
  EXPECT_FALSE(a.IsEqual(&blank1));
  EXPECT_FALSE(blank1.IsEqual(&blank4));
  ZQMMSetting otherText(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "1-4", true, 1);
  EXPECT_FALSE(a.IsEqual(&otherText));

  EXPECT_TRUE(ZQMMSetting::AreSettingsEqual({{"*A", "1"}, {"*FinishSet", "True"}}, {{"*A", "1"}}));
  // *TabNum may differ, and the order of the pairs plays no part.
  EXPECT_TRUE(ZQMMSetting::AreSettingsEqual({{"*TabNum", "1"}, {"*A", "1"}}, {{"*A", "1"}, {"*TabNum", "7"}}));
  EXPECT_FALSE(ZQMMSetting::AreSettingsEqual({{"*A", "1"}}, {{"*A", "1"}, {"*B", "2"}}));
  EXPECT_FALSE(ZQMMSetting::AreSettingsEqual({{"*A", "1"}}, {{"*A", "2"}}));
}

TEST(Entry, InsertMarks) {
  struct Format {
    const char* text;
    bool before;
    int32_t count;
    const char* marked;
  };
  // The count is written only above 1, outside the mark: 3*^5 before a page, 5^*3 after it. An
  // empty text gives a lone "^" for after and nothing for before.
  const Format formats[] = {
      {"5,9", true, 1, "^5,^9"},   {"5,9", false, 3, "5^*3,9^*3"}, {"5,9", true, 3, "3*^5,3*^9"},
      {"5,9", false, 0, "5^,9^"},  {"", true, 2, ""},              {"", false, 1, "^"},
  };
  for (const Format& f : formats)
    EXPECT_EQ(ZQMMSetting::FormatInsertMarks(f.text, f.before, f.count), f.marked) << f.marked;

  struct Split {
    const char* marked;
    const char* text;
    bool before;
    int32_t count;
  };
  const Split splits[] = {
      {"^5", "5", true, 77},       {"5^*2", "5", false, 2},   {"3*^5,3*^7", "5,7", true, 3},
      {"5^,9^", "5,9", false, 77}, {"12*^4", "4", true, 12}, {"7", "7", false, 77},
  };
  for (const Split& s : splits) {
    // The flag starts as the opposite of the expected value, so a split that forgets to set it
    // fails. The count starts at 77 and keeps it where the text names none.
    bool before = !s.before;
    int32_t count = 77;
    EXPECT_EQ(ZQMMSetting::SplitInsertMarks(s.marked, before, count), s.text) << s.marked;
    EXPECT_EQ(before, s.before) << s.marked;
    EXPECT_EQ(count, s.count) << s.marked;
  }
}

TEST(Entry, SettingsAndTabNumbers) {
  ZQMMSetting e(MMTabInsert, {{"*Text", "A"}}, "3", true, 1);
  EXPECT_EQ(e.GetTabNumber(), 0);
  e.SetTabNumber(3);
  EXPECT_EQ(e.m_vSettings.back(), StringPair("*TabNum", "3"));
  // Setting the number again replaces the pair, so the size stays 2. ReplaceSetting, in contrast,
  // adds nothing for a missing key.
  e.SetTabNumber(12);
  EXPECT_EQ(e.m_vSettings.size(), 2u);
  EXPECT_EQ(e.GetTabNumber(), 12);
  EXPECT_TRUE(e.ReplaceSetting(StringPair("*Text", "B")));
  EXPECT_FALSE(e.ReplaceSetting(StringPair("*Font", "X")));
  EXPECT_EQ(e.GetSetting("*Font"), "");
  String text = "3,7";
  EXPECT_TRUE(e.RemovePagesFromText("7", text));
  EXPECT_EQ(text, "3");
  EXPECT_FALSE(e.RemovePagesFromText("9", text));
  for (const char* label : {"PaperRange", "Front", "Back", "Chapters", "SubsetFinishing"})
    EXPECT_TRUE(ZQMMSetting::IsRangeLabel(label)) << label;
  EXPECT_FALSE(ZQMMSetting::IsRangeLabel("PageRange"));
  EXPECT_FALSE(ZQMMSetting::IsRangeLabel("front"));
}

}  // namespace
