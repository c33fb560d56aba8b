/*
 * Exercises how a mixed-media list holds its covers and converts them between two forms: separate
 * front and back cover entries, and a single imposed cover that carries both sides. Settings are
 * first stored on the list, SetCover then makes entries from them, and the conversions rewrite
 * those entries. The document entry has index 0, so a front cover is expected at 1 and a back
 * cover at 2. Calls that refuse a conversion return false and must leave the list unchanged.
 */
#include <gtest/gtest.h>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"

using namespace mmtest;

namespace {

class Covers : public ListTest {
 protected:
  // Document entry, front cover, back cover.
  ZQMMRangeList WithCovers(const Pairs& front, const Pairs& back) {
    // The settings are stored before SetCover, because the entries it adds take their settings
    // from these two members.
    ZQMMRangeList list = Bound();
    list.m_vFrontCoverSettings = front;
    list.m_vBackCoverSettings = back;
    list.SetCover(MMFrontCover, true);
    list.SetCover(MMBackCover, true);
    return list;
  }
};

// The result of SetPadCover is not the flag itself. Clearing the flag returns true while the
// padding insert is the latest entry, but false once a page range has been added, and false for a
// list with no such insert.
TEST_F(Covers, PadCoverFlag) {
  ZQMMRangeList list = Bound();
  list.AddEntry(MMBlankInsert, {{"*Padding", "BackCover"}}, "-1", false, 1);
  EXPECT_TRUE(list.SetPadCover(false));
  EXPECT_FALSE(list.SetPadCover(true));
  EXPECT_TRUE(list.m_bPadCover);
  list.AddEntry(MMPageRange, {}, "2", true, 1);
  EXPECT_FALSE(list.SetPadCover(false));
  EXPECT_FALSE(Bound().SetPadCover(false));
}

// The side names map to print values: Side1 to PrintFront, Side2 to PrintBack, AnySide to
// PrintAny, Both to PrintBoth, and other names to None. A PrePrinted source overrides both sides.
TEST_F(Covers, BookCoverSides) {
  struct Case {
    const char* source;
    const char* front;
    const char* back;
    const char* frontSide;
    const char* backSide;
  };
  const Case cases[] = {{"PrePrinted", "Side1", "Side2", "PrePrinted", "PrePrinted"},
                        {"Printed", "Side2", "AnySide", "PrintBack", "PrintAny"},
                        {"Printed", "Side1", "Both", "PrintFront", "PrintBoth"},
                        {"Printed", "Other", "", "None", "None"}};
  for (const Case& c : cases) {
    ZQMMRangeList list = Bound();
    list.ApplyBookCoverSides({{"*ZQBookCoverInType", c.source},
                              {"*ZQBookFrCover", c.front},
                              {"*ZQBookBkCover", c.back},
                              {"*ZQBookCoverTray", "Tray2"}});
    ASSERT_EQ(list.FindFrontCover(), 1) << c.source;
    const Pairs& s = At(list, 1).m_vSettings;
    // The size check must stop the test here, since the iterator arithmetic below needs at least
    // three elements.
    ASSERT_GE(s.size(), 5u);
    EXPECT_EQ(s[0], StringPair("*ZQBookCoverInType", c.source));
    EXPECT_EQ(s[1], StringPair("*ZQBookCoverTray", "Tray2"));
    EXPECT_EQ(Pairs(s.end() - 3, s.end()), (Pairs{{"*ZQMMCover", "PrintBoth"},
                                                  {"*ImposeMMFrCover", c.frontSide},
                                                  {"*ImposeMMBkCover", c.backSide}}))
        << c.front;
    // The settings stored on the list have to match the entry.
    EXPECT_EQ(s, list.m_vFrontCoverSettings);
  }
}

// With 3 the entry stands for both sides: PrintFront moves to *ImposeMMFrCover, *ZQMMCover becomes
// PrintBoth and the old back side "x" is dropped. With 1, a back cover given no settings stays as
// it is.
TEST_F(Covers, ImposeSideOfOneCover) {
  ZQMMRangeList list = WithCovers({{"*ZQMMCover", "PrintFront"}, {"*ImposeMMBkCover", "x"}}, {});
  ZQMMSetting& front = At(list, 1);
  list.SetImposeCoverSide(3, front, false);
  EXPECT_EQ(front.m_vSettings, (Pairs{{"*ZQMMCover", "PrintBoth"}, {"*ImposeMMFrCover", "PrintFront"}}));
  ZQMMSetting& back = At(list, 2);
  const Pairs before = back.m_vSettings;
  list.SetImposeCoverSide(1, back, false);
  EXPECT_EQ(back.m_vSettings, before);
}

// With 3 the back cover merges into the front cover and its entry disappears. With 1 both entries
// stay, each with its own side only, and the stale side of the other cover is removed.
TEST_F(Covers, CoversToImposeCovers) {
  const Pairs front = {{"*ZQMMCover", "PrintFront"}, {"*ImposeMMCover", "True"}, {"*ImposeMMBkCover", "y"}};
  const Pairs back = {{"*ZQMMCover", "PrintBack"}, {"*ImposeMMCover", "True"}, {"*ImposeMMFrCover", "z"}};
  ZQMMRangeList three = WithCovers(front, back);
  EXPECT_TRUE(three.CoversToImposeCovers(3, false));
  EXPECT_EQ(Shape(three), (ShapeList{{MMDocument, ""}, {MMFrontCover, "1"}}));
  EXPECT_EQ(At(three, 1).GetSetting("*ImposeMMFrCover"), "PrintFront");
  EXPECT_EQ(At(three, 1).GetSetting("*ImposeMMBkCover"), "PrintBack");

  ZQMMRangeList one = WithCovers(front, back);
  EXPECT_TRUE(one.CoversToImposeCovers(1, false));
  EXPECT_EQ(At(one, 1).m_vSettings, (Pairs{{"*ZQMMCover", "PrintFront"}, {"*ImposeMMFrCover", "PrintFront"}}));
  EXPECT_EQ(At(one, 2).m_vSettings, (Pairs{{"*ZQMMCover", "PrintBack"}, {"*ImposeMMBkCover", "PrintBack"}}));

  ZQMMRangeList notCover = Bound();
  notCover.AddEntry(MMPageRange, {}, "2", true, 1);
  notCover.SetCover(MMFrontCover, true);
  // The copy proves that a refused conversion changes nothing.
  const ZQMMRangeList before = notCover;
  EXPECT_FALSE(notCover.CoversToImposeCovers(3, false));
  EXPECT_TRUE(notCover.IsEqual(before));
}

// Without a back cover nothing is removed, whatever sits where one would go.
TEST_F(Covers, ImposeCoversRemoveOnlyARealBackCover) {
  ZQMMRangeList list = Bound();
  list.m_vFrontCoverSettings = {{"*ZQMMCover", "PrintFront"}};
  list.SetCover(MMFrontCover, true);
  list.AddEntry(MMPageRange, {}, "3", true, 1);
  // This insert has the range "-1" that a back cover has too, so only its kind tells the two
  // apart.
  list.AddEntry(MMBlankInsert, {{"*Padding", "BackCover"}}, "-1", false, 1);
  const ShapeList shape = Shape(list);
  EXPECT_TRUE(list.CoversToImposeCovers(3, false));
  EXPECT_EQ(Shape(list), shape);
}

// The way back from an imposed cover. Values other than the supported ones, here 7 and 2, are
// refused, and so is a list without a front cover.
TEST_F(Covers, ImposeCoversToCovers) {
  ZQMMRangeList list = Bound();
  list.m_vFrontCoverSettings = {{"*ZQBookCoverTray", "Tray2"}, {"*ZQMMCover", "PrintBoth"},
                                {"*ImposeMMFrCover", "PrintFront"}, {"*ImposeMMBkCover", "PrintBack"}};
  list.SetCover(MMFrontCover, true);
  const ZQMMRangeList before = list;
  EXPECT_FALSE(list.ImposeCoversToCovers(7));
  EXPECT_FALSE(list.ImposeCoversToCovers(2));
  EXPECT_TRUE(list.IsEqual(before));
  EXPECT_FALSE(Bound().ImposeCoversToCovers(3));

  // One cover becomes two: the front takes its side from *ImposeMMFrCover, and the new back cover
  // takes PrintBack from *ImposeMMBkCover. Both receive Tray2 as *InputSlot.
  EXPECT_TRUE(list.ImposeCoversToCovers(3));
  EXPECT_EQ(At(list, 1).m_vSettings, (Pairs{{"*InputSlot", "Tray2"}, {"*ZQMMCover", "PrintFront"},
                                            {"*ImposeMMFrCover", "PrintFront"}, {"*ImposeMMBkCover", "PrintBack"}}));
  ASSERT_EQ(list.FindBackCover(), 2);
  EXPECT_EQ(At(list, 2).m_szPaperRange, "-1");
  EXPECT_EQ(At(list, 2).GetSetting("*ZQMMCover"), "PrintBack");
  EXPECT_EQ(At(list, 2).GetSetting("*InputSlot"), "Tray2");

  // With 1 an existing back cover is converted from its own settings: Tray3 becomes its input slot
  // and PrintAny its printed side.
  ZQMMRangeList withBack = WithCovers({{"*ZQMMCover", "PrintBoth"}}, {{"*ZQBookCoverTray", "Tray3"},
                                                                      {"*ZQMMCover", "PrintBoth"},
                                                                      {"*ImposeMMBkCover", "PrintAny"}});
  EXPECT_TRUE(withBack.ImposeCoversToCovers(1));
  EXPECT_EQ(At(withBack, 2).m_vSettings, (Pairs{{"*InputSlot", "Tray3"}, {"*ZQMMCover", "PrintAny"},
                                                {"*ImposeMMBkCover", "PrintAny"}}));
}

}  // namespace
