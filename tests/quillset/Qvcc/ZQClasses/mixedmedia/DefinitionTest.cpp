/*
 * Checks how a mixed-media list turns into a flat sequence of key/value pairs and back. A
 * definition starts with list-level pairs; then a label such as "PaperRange", "Front" or "Back"
 * opens a group, and the pairs up to the next label are that entry's settings. Most tests read
 * pairs into a freshly bound list or write one out, and several do both to prove that a second
 * writing equals the first. Subset finishing travels separately, in numbered PageRange and
 * SheetRange pairs that refer to each other by number. The last tests feed in malformed and
 * near-miss keys.
 */
#include <gtest/gtest.h>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"

using namespace mmtest;

namespace {

class Definition : public ListTest {
 protected:
  Pairs Write(const ZQMMRangeList& list, bool withIds = false) {
    Pairs out;
    EXPECT_EQ(list.WriteDefinition(out, withIds), 0);
    return out;
  }
  // Reading starts from a new list, so the document entry is already there at index 0 and the
  // entries read follow from index 1.
  ZQMMRangeList Read(const Pairs& pairs) {
    ZQMMRangeList list = Bound();
    EXPECT_EQ(list.ReadDefinition(pairs), 0);
    return list;
  }
};

TEST_F(Definition, ListLevelPairs) {
  ZQMMRangeList list = Bound();
  EXPECT_EQ(Write(list), (Pairs{{"Chapters", ""}, {"SubsetFinishing", ""}}));
  list.m_szChapters = "1,5";
  list.m_bSubsetFinishing = true;
  EXPECT_EQ(Write(list), (Pairs{{"Chapters", "1,5"}, {"SubsetFinishing", "True"}}));
  list.m_szChapters = MakeEmptyString();
  // A chapter text of MakeEmptyString() takes precedence over the flag: SubsetFinishing gets the
  // same text although m_bSubsetFinishing is still true.
  EXPECT_EQ(Write(list), (Pairs{{"Chapters", MakeEmptyString()}, {"SubsetFinishing", MakeEmptyString()}}));
  // The comparison is case-sensitive, so "true" does not switch the flag on.
  EXPECT_FALSE(Read({{"SubsetFinishing", "true"}}).m_bSubsetFinishing);
  EXPECT_TRUE(Read({{"Chapters", "2"}, {"SubsetFinishing", "True"}}).HasChapterText("2"));
}

TEST_F(Definition, ReadingGroups) {
  struct Case {
    const char* name;
    Pairs pairs;
    ShapeList shape;
  };
  // A caret before the number puts an insert before that page, a caret after it puts the insert
  // behind. With PrePrinted, "^1" becomes the front cover and "9^" the back cover with range "-1".
  // A label without pairs gives no entry, and neither does an unknown label. In the overlap case
  // page 3 lies within 1-4 and is dropped, while 7 is kept.
  const Case cases[] = {
      {"front", {{"Front", "x"}, {"*ZQMediaType", "Gloss"}}, {{MMFrontCover, "1"}}},
      {"tab page", {{"PaperRange", "3-5"}, {"*Type", "TabPage"}, {"*Text", "A"}}, {{MMTabRange, "3-5"}}},
      {"blank", {{"PaperRange", "^4"}, {"*ZQMMInsType", "Blank"}}, {{MMBlankInsert, "4"}}},
      {"no pairs", {{"PaperRange", "2"}}, {}},
      {"unknown label", {{"Middle", "2"}, {"*ZQMediaType", "Gloss"}}, {}},
      {"pre-printed front", {{"PaperRange", "^1"}, {"*ZQMMInsType", "Blank"}, {"*ZQBookCoverInType", "PrePrinted"}},
       {{MMFrontCover, "1"}}},
      {"pre-printed back", {{"PaperRange", "9^"}, {"*ZQMMInsType", "Blank"}, {"*ZQBookCoverInType", "PrePrinted"}},
       {{MMBackCover, "-1"}}},
      {"overlap dropped",
       {{"PaperRange", "1-4"}, {"*ZQMediaType", "Gloss"}, {"PaperRange", "3"}, {"*ZQMediaType", "Plain"},
        {"PaperRange", "7"}, {"*ZQMediaType", "Plain"}},
       {{MMPageRange, "1-4"}, {MMPageRange, "7"}}},
      {"insert range from *PageRange", {{"PaperRange", ""}, {"*ZQMMInsType", "Blank"}, {"*PageRange", "6^"}},
       {{MMBlankInsert, "6"}}},
      {"no text, no pairs", {{"PaperRange", ""}}, {}},
  };
  for (const Case& c : cases) {
    ZQMMRangeList list = Read(c.pairs);
    ShapeList expected = {{MMDocument, ""}};
    expected.insert(expected.end(), c.shape.begin(), c.shape.end());
    EXPECT_EQ(Shape(list), expected) << c.name;
  }
  // The checks below pick cases by position (0, 1, 2 and 8), so a new case belongs at the end of
  // the table.
  ZQMMRangeList front = Read(cases[0].pairs);
  // A front cover that names no printed side receives PrintFront, placed after the settings it was
  // read with.
  EXPECT_EQ(At(front, 1).m_vSettings, (Pairs{{"*ZQMediaType", "Gloss"}, {"*ZQMMCover", "PrintFront"}}));
  ZQMMRangeList tabs = Read(cases[1].pairs);
  EXPECT_EQ(tabs.m_iTabKind, MMTabRange);
  EXPECT_EQ(At(tabs, 1).m_vSettings, (Pairs{{"*Type", "TabPage"}, {"*Text", "A"}}));
  ZQMMRangeList blank = Read(cases[2].pairs);
  // The caret itself is not kept in the range text: "^4" is stored as 4 with m_bInsertBefore set,
  // and "6^" below as 6 with it cleared.
  EXPECT_TRUE(At(blank, 1).m_bInsertBefore);
  EXPECT_EQ(At(blank, 1).m_iInsertCount, 1);
  ZQMMRangeList after = Read(cases[8].pairs);
  EXPECT_FALSE(At(after, 1).m_bInsertBefore);
  EXPECT_EQ(At(after, 1).m_szPageRange, "6");
}

// The largest count accepted is 50. Values such as 0, 51, -3 or text that is no number leave the
// list at its default of 5.
TEST_F(Definition, TabCutCountsFromOutsideStayWithinBounds) {
  struct Case {
    const char* key;
    const char* value;
    int32_t cuts;
  };
  const Case cases[] = {{"*JobTotalCuts", "12", 12}, {"*JobTotalCuts", "50", 50}, {"*JobTotalCuts", "0", 5},
                        {"*JobTotalCuts", "51", 5},   {"*JobTotalCuts", "999999999", 5},
                        {"*JobTotalCuts", "-3", 5},   {"*JobTotalCuts", "x", 5},  {"*TotalCuts", "7", 7},
                        {"*TotalCuts", "2000000", 5}};
  for (const Case& c : cases) {
    ZQMMRangeList list = Read({{"PaperRange", "4"}, {"*Type", "TabInsert"}, {c.key, c.value}});
    EXPECT_EQ(list.m_iTabCuts, c.cuts) << c.key << "=" << c.value;
  }
  // A classic tab's own "*TotalCuts" is bounded the same way.
  ZQMMRangeList classic = Read({{"PaperRange", "^4"}, {"*ZQMMInsType", "Tab"}, {"*TotalCuts", "400"}});
  EXPECT_EQ(classic.m_iTabCuts, 5);
  // The two notations give different kinds: a group with *ZQMMInsType "Tab" becomes MMTabInsert,
  // whereas *Type "TabInsert" is read as MMTabRange.
  EXPECT_EQ(Shape(classic), (ShapeList{{MMDocument, ""}, {MMTabInsert, "4"}}));
}

// A TabKickout group makes no entry of its own. Its output bin goes to the tabs as
// *ZQTabEjectTray, to the one read before it as well as the one after it, so it can only be
// applied once all groups are known.
TEST_F(Definition, KickoutGroupsGiveTabsTheirEjectTray) {
  ZQMMRangeList list = Read({{"PaperRange", "4"}, {"*Type", "TabInsert"}, {"*ZQMediaType", "Tabstock"},
                             {"PaperRange", "9"}, {"*Type", "TabKickout"}, {"*ZQOutputBin", "Top"},
                             {"PaperRange", "12"}, {"*Type", "TabPage"}});
  EXPECT_EQ(Shape(list), (ShapeList{{MMDocument, ""}, {MMTabRange, "4"}, {MMTabRange, "12"}}));
  EXPECT_EQ(At(list, 1).GetSetting("*ZQTabEjectTray"), "Top");
  EXPECT_EQ(At(list, 2).GetSetting("*ZQTabEjectTray"), "Top");
}

// The tab set belongs to the whole list. The second tab still becomes an entry, but its order
// "Other" does not replace "LastToFirst".
TEST_F(Definition, OnlyTheFirstClassicTabSetsTheTabSet) {
  ZQMMRangeList list = Read({{"PaperRange", "^4"}, {"*ZQMMInsType", "Tab"}, {"*ZQMMTabOrder", "LastToFirst"},
                             {"PaperRange", "^8"}, {"*ZQMMInsType", "Tab"}, {"*ZQMMTabOrder", "Other"}});
  EXPECT_EQ(FindPairValue(list.m_vTabSetSettings, "*ZQMMTabOrder"), "LastToFirst");
  EXPECT_EQ(list.CountEntriesOfKind(MMTabInsert), 2);
}

// What a list writes, read back, writes again the same.
TEST_F(Definition, RoundTripOfEveryForm) {
  ZQMMRangeList list = Bound();
  list.m_szChapters = "1,5";
  list.m_bSubsetFinishing = true;
  list.m_vTabSetSettings = {{"*ZQMediaType", "Tabstock"}, {"*ZQMMTabOrder", "LastToFirst"}, {"*ZQDuplex", "LongEdge"}};
  list.m_iTabCuts = 8;
  // Together the entries cover both covers, a page range, inserts before and after a page, a tab
  // and the padding insert. The order in which they are added also decides the ids checked further
  // down.
  ASSERT_EQ(list.AddEntry(MMFrontCover, {{"*ZQMediaType", "Gloss"}, {"*ZQMMCover", "PrintBoth"}}, "1", true, 1), 0);
  ASSERT_EQ(list.AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}, {"*ZQDuplex", "True"}}, "2-3", true, 1), 0);
  ASSERT_EQ(list.AddEntry(MMBlankInsert, {{"*ZQMediaType", "Gloss"}}, "4,6", true, 2), 0);
  ASSERT_EQ(list.AddEntry(MMBlankInsert, {{"*ZQMediaType", "Plain"}}, "8", false, 1), 0);
  ASSERT_EQ(list.AddEntry(MMTabInsert, {{"*TabNum", "1"}, {"*Text", "Intro"}}, "5", true, 1), 0);
  ASSERT_EQ(list.AddEntry(MMBlankInsert, {{"*Padding", "BackCover"}, {"*ZQMediaType", "Gloss"}}, "-1", false, 1), 0);
  ASSERT_EQ(list.AddEntry(MMBackCover,
                          {{"*ZQMMCover", "PrintBoth"}, {"*ImposeMMCover", "True"}, {"*ImposeMMBkCover", "PrintBack"}},
                          "-1", true, 1),
            0);
  // The round trip is repeated with the pad-cover flag set and cleared, because the list then
  // holds both a padding insert and a back cover.
  for (bool pad : {false, true}) {
    list.m_bPadCover = pad;
    const Pairs first = Write(list);
    ZQMMRangeList read = Read(first);
    // The pad-cover flag is the job's, not the definition's.
    read.m_bPadCover = pad;
    EXPECT_EQ(Write(read), first) << pad;
    EXPECT_EQ(Shape(read), Shape(list)) << pad;
    EXPECT_EQ(read.m_iTabCuts, 8);
    EXPECT_EQ(read.m_vTabSetSettings, list.m_vTabSetSettings);
    // Equal pairs could still hide a lost member, so the entries are also compared one by one.
    for (size_t i = 0; i < list.GetEntryCount(); ++i)
      EXPECT_TRUE(At(read, static_cast<int32_t>(i)).IsEqual(list.GetEntry(static_cast<int32_t>(i)))) << i;
  }
  // The front cover is written under its own label, which makes 2-3 the first PaperRange in the
  // output.
  EXPECT_EQ(FindPairValue(Write(list), "PaperRange"), "2-3");
  const Pairs withIds = Write(list, true);
  // A media id joins a prefix for the kind with the entry id. The front cover was added first and
  // the back cover seventh, hence FCover1 and BCover7.
  EXPECT_EQ(FindPairValue(withIds, "MediaId"), "FCover1");
  EXPECT_NE(std::find(withIds.begin(), withIds.end(), StringPair("MediaId", "BCover7")), withIds.end());

  // Tab inserts that carry everything themselves.
  ZQMMRangeList tabs = Bound();
  tabs.m_iTabKind = MMTabRange;
  tabs.m_iTabCuts = 7;
  tabs.AddEntry(MMTabRange, {{"*Type", "TabInsert"}, {"*TabNum", "2"}, {"*ZQTabEjectTray", "Top"}}, "3", true, 1);
  // The entry's own count of 9 must not win over the 7 of the list, which is what the read below
  // returns.
  tabs.AddEntry(MMTabRange, {{"*Type", "TabPage"}, {"*TabNum", "1"}, {"*TotalCuts", "9"}}, "6", true, 1);
  const Pairs written = Write(tabs);
  ZQMMRangeList readTabs = Read(written);
  EXPECT_EQ(Write(readTabs), written);
  EXPECT_EQ(Shape(readTabs), Shape(tabs));
  EXPECT_EQ(readTabs.m_iTabCuts, 7);
  EXPECT_EQ(FindPairValue(At(readTabs, 1).m_vSettings, "*ZQTabEjectTray"), "Top");
}

// A cover's settings beyond its defaults (its content, its impose sides)
// come back where its definition had them: written again, the pairs are the
// same in the same order.
TEST_F(Definition, ACoversSettingsKeepTheirOrderThroughARead) {
  struct Case {
    const char* name;
    int32_t kind;
    const char* range;
    Pairs settings;
  };
  // The extra settings stand first, in the middle and last in turn, so a reader that appended them
  // at the end, or always put them in front, would fail at least one case.
  const Case cases[] = {
      {"front, content first", MMFrontCover, "1",
       {{"*ZQBookCoverInType", "MultiPageNoSpine"}, {"*ZQMediaType", "Gloss"}, {"*ZQMMCover", "PrintFront"}}},
      {"back, content between", MMBackCover, "-1",
       {{"*ZQMediaType", "Gloss"}, {"*ZQBookCoverInType", "TwoPageSpread"}, {"*ZQMMCover", "PrintBoth"}}},
      {"pre-printed front, content last", MMFrontCover, "1",
       {{"*ZQMediaType", "Gloss"}, {"*ZQMMCover", "PrintFront"}, {"*ZQBookCoverInType", "PrePrinted"}}},
      {"imposed back, side first", MMBackCover, "-1",
       {{"*ImposeMMBkCover", "PrintBack"}, {"*ZQBookCoverInType", "TwoPageSpread"}, {"*ZQMMCover", "PrintBoth"},
        {"*ImposeMMCover", "True"}}},
  };
  for (const Case& c : cases) {
    ZQMMRangeList list = Bound();
    ASSERT_EQ(list.AddEntry(c.kind, c.settings, c.range, true, 1), 0) << c.name;
    const Pairs written = Write(list);
    ZQMMRangeList read = Read(written);
    ASSERT_EQ(Shape(read), Shape(list)) << c.name;
    // The vectors are compared as a whole, so order counts here and not just content.
    EXPECT_EQ(At(read, 1).m_vSettings, c.settings) << c.name;
    EXPECT_EQ(Write(read), written) << c.name;
  }
}

// Covers what a group's two range labels and its settings look like when written. PaperRange may
// carry a mark or be empty while PageRange keeps the real pages.
TEST_F(Definition, WritingEntryGroups) {
  ZQMMRangeList list = Bound();
  list.AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "5", true, 1);
  // The edge mark takes the place of the paper range: "^01" is written there, while PageRange
  // still says 5.
  list.SetEntryEdgeMark(1, "^01");
  list.AddEntry(MMPageRange, {{"*ZQMediaType", "Plain"}}, "9", true, 1);
  // An entry out of range gets an empty PaperRange. Its pages survive in PageRange, so the entry
  // is not lost.
  list.SetEntryOutOfRange(2, true);
  // For a tab the count comes from the list, so *JobTotalCuts is 5 and the entry's own *TotalCuts
  // of 8 is left out. *Type is written ahead of the media type although it was given last.
  list.AddEntry(MMTabRange, {{"*TotalCuts", "8"}, {"*ZQMediaType", "Tabstock"}, {"*Type", "TabPage"}}, "12", true, 1);
  EXPECT_EQ(Write(list), (Pairs{{"Chapters", ""},
                                {"SubsetFinishing", ""},
                                {"PaperRange", "^01"},
                                {"PageRange", "5"},
                                {"*ZQMediaType", "Gloss"},
                                {"PaperRange", ""},
                                {"PageRange", "9"},
                                {"*ZQMediaType", "Plain"},
                                {"PaperRange", "12"},
                                {"PageRange", "12"},
                                {"*JobTotalCuts", "5"},
                                {"*Type", "TabPage"},
                                {"*ZQMediaType", "Tabstock"}}));

  // CollectPairsUntilLabel returns the index of the last pair it took. Starting on the label at 0
  // it takes nothing and returns 0 - 1 = -1; from 1 it takes *A and stops before "Back". A start
  // beyond the end, here 7, comes back unchanged and adds nothing to read past.
  Pairs collected;
  const Pairs pairs = {{"Front", "1"}, {"*A", "1"}, {"Back", "-1"}};
  EXPECT_EQ(ZQMMRangeList::CollectPairsUntilLabel(pairs, 0, collected), -1);
  EXPECT_TRUE(collected.empty());
  EXPECT_EQ(ZQMMRangeList::CollectPairsUntilLabel(pairs, 1, collected), 1);
  EXPECT_EQ(collected, (Pairs{{"*A", "1"}}));
  EXPECT_EQ(ZQMMRangeList::CollectPairsUntilLabel(pairs, 7, collected), 7);
}

// An entry whose range is written as neither text writes nothing, so its
// settings never join the group before it.
TEST_F(Definition, EntriesWithoutLabelsWriteNoSettings) {
  ZQMMRangeList list = Bound();
  list.AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}, {"*ZQDuplex", "True"}}, "2", true, 1);
  list.AddEntry(MMPageRange, {{"*PageRange", "7"}, {"*ZQMediaType", "Plain"}, {"*ZQDuplex", "False"}}, "7", true, 1);
  // With the range cleared, the entry's *PageRange setting of 7 does not stand in for it, and the
  // whole group is left out.
  At(list, 2).m_szPageRange.clear();
  const Pairs written = Write(list);
  EXPECT_EQ(written, (Pairs{{"Chapters", ""}, {"SubsetFinishing", ""}, {"PaperRange", "2"}, {"PageRange", "2"},
                            {"*ZQMediaType", "Gloss"}, {"*ZQDuplex", "True"}}));
  ZQMMRangeList read = Read(written);
  EXPECT_EQ(At(read, 1).m_vSettings, (Pairs{{"*ZQMediaType", "Gloss"}, {"*ZQDuplex", "True"}}));
}

// Gives the tests with lists bound to finishing a suite name of their own.
class SubsetFinishingPairs : public FinishingTest {};

// The numbered pairs come back into the texts they were written from.
TEST_F(SubsetFinishingPairs, RoundTripKeepsBothTexts) {
  ZQMMRangeList list = Bound(&finishing);
  // A finishing subset is a document entry with two texts. The first has "1-2" as its paper range
  // and "1-4" as its page range; the second has only the page range "5-8".
  ASSERT_EQ(list.AddEntry(MMDocument, {{"*ZQStapler", "Corner"}}, "1-2", false, 1), 0);
  At(list, 1).m_szPageRange = "1-4";
  ASSERT_EQ(list.AddEntry(MMDocument, {{"*ZQPunch", "Left"}}, "", false, 1), 0);
  At(list, 2).m_szPageRange = "5-8";
  // These two entries carry the same finishing pairs as the subsets above, the stapler on a page
  // range and the punch on an insert.
  list.AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}, {"*ZQDuplex", "*"}, {"*ZQStapler", "Corner"}}, "1-2", true, 1);
  list.AddEntry(MMBlankInsert, {{"*ZQMediaType", "Plain"}, {"*ZQPunch", "Left"}}, "6", true, 1);

  Pairs pairs;
  // Each subset gets a number shared by its pairs. SheetRange holds its page range, and PageRange
  // holds what it covers: "1-2" for the first, and for the second, which has no paper range,
  // "Insert6" after the insert at page 6 with the same punch setting.
  list.WriteFinishKeys(pairs);
  EXPECT_EQ(FindPairValue(pairs, "*StapleSet0"), "1-4");
  EXPECT_EQ(FindPairValue(pairs, "*PunchSet0"), "5-8");
  EXPECT_EQ(FindPairValue(pairs, "SheetRange0"), "1-4");
  EXPECT_EQ(FindPairValue(pairs, "PageRange0"), "1-2");
  EXPECT_EQ(FindPairValue(pairs, "SheetRange1"), "5-8");
  EXPECT_EQ(FindPairValue(pairs, "PageRange1"), "Insert6");
  // The definition is added behind the finishing pairs, so one list of pairs carries both to the
  // reader.
  list.WriteDefinition(pairs, false);

  ZQMMRangeList read = Bound(&finishing);
  read.ReadDefinition(pairs);
  // The subsets are looked up by their settings, so the test does not depend on the positions they
  // are read into.
  int32_t stapled = -1, punched = -1;
  for (size_t i = 0; i < read.GetEntryCount(); ++i) {
    const ZQMMSetting& e = At(read, static_cast<int32_t>(i));
    if (e.m_iKind != MMDocument) continue;
    if (e.GetSetting("*ZQStapler") == "Corner") stapled = static_cast<int32_t>(i);
    if (e.GetSetting("*ZQPunch") == "Left") punched = static_cast<int32_t>(i);
  }
  ASSERT_GE(stapled, 0);
  ASSERT_GE(punched, 0);
  EXPECT_EQ(At(read, stapled).m_szPaperRange, "1-2");
  EXPECT_EQ(At(read, stapled).m_szPageRange, "1-4");
  // "Insert6" only points at the insert. It must not end up as a paper range, so this text is
  // empty again as it was before writing.
  EXPECT_EQ(At(read, punched).m_szPaperRange, "");
  EXPECT_EQ(At(read, punched).m_szPageRange, "5-8");
  // The groups keep their entries, without the finishing pairs.
  EXPECT_EQ(read.CountEntriesOfKind(MMPageRange), 1);
  EXPECT_EQ(read.CountEntriesOfKind(MMBlankInsert), 1);
  // The stapler now lives in the document entry alone, and the page range must not repeat it.
  EXPECT_EQ(FindPairValue(At(read, read.FindEntryForNumber(1, MMPageRange)).m_vSettings, "*ZQStapler"), "");
}

}  // namespace

namespace {

// Malformed definitions from outside: every read gives a list with unique ids,
// and once written by the list a definition reads back to as many entries
// (repeated covers may change places).
TEST_F(SubsetFinishingPairs, MalformedDefinitionsReadSafely) {
  const char* const keys[] = {"PaperRange", "Front", "Back", "Chapters", "SubsetFinishing", "PageRange", "PageRange0",
                              "SheetRange0", "*ZQMMInsType", "*Type", "*TotalCuts", "*JobTotalCuts", "*PageRange",
                              "*ZQStapler", "*ZQPunch", "*Padding", "*ZQBookCoverInType", "*ImposeMMCover",
                              "*ZQOutputBin", "*ZQMediaType", "MediaId"};
  const char* const values[] = {"",      "^",     "-1",      "1-",        "^3",        "3^*",       "*^",
                                "2*^5",  "Tab",   "Blank",   "TabInsert", "TabPage",   "TabKickout", "BackCover",
                                "PrePrinted", "99999999999", "-5", "1,2,,3", "Insert3", "Insert", "1-999999999",
                                "a-b",   "4;2",   "Corner",  "Left",      "5-3"};
  // The fixed seed makes the rounds repeatable, and the round number in a failure message leads
  // back to the input.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat after a short cycle.
    // The argument n must not be zero.
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 300; ++round) {
    Pairs pairs;
    // Between 0 and 13 pairs are drawn, so empty definitions occur as well.
    const uint32_t count = next(14);
    for (uint32_t i = 0; i < count; ++i)
      pairs.push_back(StringPair(keys[next(sizeof(keys) / sizeof(keys[0]))],
                                 values[next(sizeof(values) / sizeof(values[0]))]));
    ZQMMRangeList list = Bound(&finishing);
    list.ReadDefinition(pairs);
    ExpectUniqueIds(list);
    Pairs written;
    list.WriteDefinition(written, true);
    list.WriteFinishKeys(written);
    // The results of these calls are not compared; they only have to cope with whatever was read.
    // They come after the writing, so renumbering and sorting tabs cannot change the pairs read
    // back below.
    ZQMMEntryList expanded;
    list.ExpandSubsetFinishing(expanded);
    String ranges;
    list.ExtractKeyRanges(ranges, "*ZQMediaType");
    list.RenumberTabs();
    list.SortTabsByNumber();
    // The first read may drop or repair pairs, so stability is measured from here on: what this
    // list writes is read into a third one, and the two are compared.
    ZQMMRangeList again = Bound(&finishing);
    again.ReadDefinition(written);
    ExpectUniqueIds(again);
    Pairs first, second;
    again.WriteDefinition(first, false);
    ZQMMRangeList third = Bound(&finishing);
    third.ReadDefinition(first);
    third.WriteDefinition(second, false);
    // Sizes are compared rather than contents, since repeated covers may swap places.
    EXPECT_EQ(second.size(), first.size()) << round;
    EXPECT_EQ(third.GetEntryCount(), again.GetEntryCount()) << round;
  }
}

}  // namespace

namespace {

// Only the first pair of a numbered key counts, and only a key that is the
// name followed by the number in plain decimal.
TEST_F(SubsetFinishingPairs, NumberedPairsByTheirExactKeys) {
  // Number 0 appears twice, and the first pairs, "1-2" and "1-4", count. Keys such as PageRange01
  // or SheetRange00 match no number. Number 1 has a SheetRange but no matching PageRange, and this
  // gap must not keep number 2 from being read.
  const Pairs pairs = {{"PageRange0", "1-2"}, {"SheetRange0", "1-4"}, {"PageRange0", "5"},
                       {"SheetRange0", "x"},  {"PageRange01", "1"},   {"SheetRange00", "y"},
                       {"PaperRange", "1-2"}, {"*ZQStapler", "Corner"}, {"PageRange2", "Insert6"},
                       {"SheetRange2", "7-9"}, {"PageRange02", "Insert6"}, {"SheetRange1", "z"},
                       {"PaperRange", "^6"},  {"*ZQMMInsType", "Blank"}, {"*ZQPunch", "Left"}};
  ZQMMRangeList read = Bound(&finishing);
  read.ReadDefinition(pairs);
  const int32_t stapled = read.FindEntryBySettings(MMDocument, {{"*ZQStapler", "Corner"}});
  const int32_t punched = read.FindEntryBySettings(MMDocument, {{"*ZQPunch", "Left"}});
  ASSERT_GE(stapled, 0);
  EXPECT_EQ(At(read, stapled).m_szPaperRange, "1-2");
  EXPECT_EQ(At(read, stapled).m_szPageRange, "1-4");
  ASSERT_GE(punched, 0);
  // PageRange2 says Insert6, which leads to the blank insert read from "^6" and its punch. The
  // subset's range is therefore the "7-9" of SheetRange2.
  EXPECT_EQ(At(read, punched).m_szPageRange, "7-9");
  // The insert remains an entry after its punch setting has moved to the subset.
  EXPECT_EQ(read.CountEntriesOfKind(MMBlankInsert), 1);
}

}  // namespace
