/*
 * Checks ZQMMRangeList: which range texts it accepts, where it places entries, how it numbers
 * them, and how it copies and compares them. The short tests bind a list to the fixture's
 * defaults, run a few operations and compare exact shapes, ids and check codes. The random tests
 * run long series of operations and compare the list with a second answer: a reference validator,
 * a twin list that walks its entries, or a pairing done by hand. Several later tests depend on
 * whether a caller has reached the entries for writing, so they read shapes from copies and avoid
 * At.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"
#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/ReferenceRanges.h"

using namespace mmtest;

namespace {

class RangeList : public ListTest {};

TEST_F(RangeList, NewAndResetListsHoldOneDocumentEntry) {
  ZQMMRangeList list = Bound();
  ASSERT_EQ(list.GetEntryCount(), 1u);
  EXPECT_EQ(At(list, 0).m_iKind, MMDocument);
  EXPECT_EQ(At(list, 0).m_iEntryID, 0);
  EXPECT_EQ(At(list, 0).m_vSettings, (Pairs{{"*FinishSet", "True"}}));
  EXPECT_FALSE(list.IsInUse());
  // Position 5 is the sixth Add in Defaults, the MMTabMedia entry.
  EXPECT_EQ(list.m_vTabSetSettings, defaults.owned[5]->m_vSettings);
  EXPECT_EQ(list.m_vFrontCoverSettings, defaults.owned[0]->m_vSettings);
  // The document entry holds id 0, so these four take 1 to 4. Their texts are disjoint, since an
  // overlap would be refused.
  for (const char* text : {"1", "3", "5-6", "9"}) ASSERT_EQ(list.AddEntry(MMPageRange, {}, text, true, 1), 0);
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(list.IsInUse());
  list.m_iPageLimit = 30;
  list.m_iTabKind = MMTabRange;
  // Reset also puts the limits, the tab kind and the numbering back: the next add gets id 1 again,
  // not 5.
  list.Reset();
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{0}));
  EXPECT_EQ(list.m_iPageLimit, -1);
  EXPECT_EQ(list.m_iTabKind, MMTabInsert);
  list.AddEntry(MMPageRange, {}, "2", true, 1);
  EXPECT_EQ(list.GetEntryId(1), 1);
}

TEST_F(RangeList, RangeChecksOnAddAndUpdate) {
  ZQMMRangeList list = Bound();
  ASSERT_EQ(list.AddEntry(MMPageRange, {}, "1-4", true, 1), 0);
  // 3 lies within "1-4", so the add fails with code 5 and the list keeps its two entries.
  EXPECT_EQ(list.AddEntry(MMPageRange, {}, "3", true, 1), kMMFailed);
  EXPECT_EQ(list.m_iLastCheckCode, 5);
  EXPECT_EQ(list.GetEntryCount(), 2u);
  // An entry does not compete with its own old text, so changing "1-4" to "3" passes although the
  // two overlap.
  EXPECT_EQ(list.UpdateEntry(1, {{"*ZQMediaType", "Gloss"}}, "3", true, 1, false), 0);
  EXPECT_EQ(At(list, 1).m_szPaperRange, "3");
  // Nothing is stored under 5 in a list of two entries, and the update reports failure.
  EXPECT_EQ(list.UpdateEntry(5, {}, "3", true, 1, false), kMMFailed);

  // A page range named by a "PageRange" pair; overlaps are accepted there, a
  // page beyond the page limit is not.
  list.m_iPageLimit = 10;
  // The pair is consumed: its text goes to m_szPaperRange as given and to m_szPageRange without
  // the leading "^", and only the media type is left in the settings.
  ASSERT_EQ(list.AddEntry(MMPageRange, {{"PageRange", "^2-3"}, {"*ZQMediaType", "Gloss"}}, "", true, 1), 0);
  const ZQMMSetting& paged = At(list, 2);
  EXPECT_EQ(paged.m_szPaperRange, "^2-3");
  EXPECT_EQ(paged.m_szPageRange, "2-3");
  EXPECT_EQ(paged.m_vSettings, (Pairs{{"*ZQMediaType", "Gloss"}}));
  EXPECT_EQ(list.AddEntry(MMPageRange, {{"PageRange", "3"}}, "", true, 1), 0);
  // The span starts within the limit of 10 but ends at 11, which is enough to refuse it, with code
  // 6 instead of the overlap code.
  EXPECT_EQ(list.AddEntry(MMPageRange, {{"PageRange", "9-11"}}, "", true, 1), kMMFailed);
  EXPECT_EQ(list.m_iLastCheckCode, 6);
  EXPECT_FALSE(list.m_bPageRangeMode);

  // The start value 9 differs from the expected 2, so the last check proves that the code was
  // written. A front cover passes whatever its text; a blank insert accepts "-1" but not a span.
  int32_t code = 9;
  EXPECT_TRUE(list.CheckEntryRangeText(MMFrontCover, code, "nonsense", ""));
  EXPECT_TRUE(list.CheckEntryRangeText(MMBlankInsert, code, "-1", ""));
  EXPECT_FALSE(list.CheckEntryRangeText(MMBlankInsert, code, "2-3", ""));
  EXPECT_EQ(code, 2);
}

TEST_F(RangeList, UpdateEntryTakesTabCutsWithinBounds) {
  struct Case {
    const char* cuts;
    const char* type;
    int32_t expected;
  };
  // A refused count leaves the default of 5. Without a type 15 is taken and 20 is not; with
  // "TabInsert" 20 is taken, while 0 and 51 fall outside. Text without a leading number is
  // refused, yet "12ab" is read as 12.
  const Case cases[] = {{"20", "", 5},  {"20", "TabInsert", 20}, {"0", "TabInsert", 5}, {"51", "TabInsert", 5},
                        {"x", "TabInsert", 5}, {"12ab", "", 12},  {"15", "", 15}};
  for (const Case& c : cases) {
    ZQMMRangeList list = Bound();
    list.AddEntry(MMPageRange, {}, "1", true, 1);
    Pairs settings = {{"*TotalCuts", c.cuts}};
    // An empty type leaves the pair out altogether instead of adding it with an empty value.
    if (*c.type) settings.push_back(StringPair("*Type", c.type));
    // The count is taken even when the range check then refuses.
    list.AddEntry(MMPageRange, {}, "5", true, 1);
    // "1" already belongs to the first page range, so this update of the second runs into an
    // overlap; the test looks at the cut count alone.
    list.UpdateEntry(2, settings, "1", true, 1, false);
    EXPECT_EQ(list.m_iTabCuts, c.expected) << c.cuts << " " << c.type;
  }
}

TEST_F(RangeList, CoversAndPadBackCover) {
  ZQMMRangeList list = Bound();
  ASSERT_EQ(list.AddEntry(MMBlankInsert, {{"*Padding", "BackCover"}}, "-1", false, 1), 0);
  // The pad back cover sits at index 1 and has to stay last, so a page range goes in at its place
  // and pushes it back.
  EXPECT_EQ(list.GetInsertIndex(MMPageRange, list.Entries()), 1);
  list.AddEntry(MMPageRange, {}, "2", true, 1);
  list.SetCover(MMBackCover, true);
  EXPECT_EQ(Shape(list), (ShapeList{{MMDocument, ""}, {MMPageRange, "2"}, {MMBackCover, "-1"},
                                    {MMBlankInsert, "-1"}}));
  const ZQMMSetting& back = At(list, 2);
  EXPECT_TRUE(back.m_bInsertBefore);
  EXPECT_EQ(back.m_iInsertCount, 1);
  EXPECT_EQ(back.m_vSettings, list.m_vBackCoverSettings);
  list.m_vBackCoverSettings = {{"*ZQMediaType", "Gloss"}};
  // A second call refreshes the settings of the existing cover instead of adding another one,
  // hence the count of 1.
  list.SetCover(MMBackCover, true);
  EXPECT_EQ(list.CountEntriesOfKind(MMBackCover), 1);
  EXPECT_EQ(At(list, 2).m_vSettings, list.m_vBackCoverSettings);
  list.AddEntry(MMBlankInsert, {{"*Padding", "BackCover"}}, "-1", false, 1);
  // Pads now stand at 3 and 4, and the last one is reported.
  EXPECT_EQ(list.FindPadBackCover(), 4);

  std::vector<StringPair> settings;
  EXPECT_TRUE(list.GetEntrySettingsById(kMMBackCoverId, settings));
  // "MediaId" is appended to the stored settings and carries the entry's real id. Document, pad
  // and page range took 0, 1 and 2, so the back cover has 3.
  EXPECT_EQ(settings, (Pairs{{"*ZQMediaType", "Gloss"}, {"MediaId", "3"}}));
  EXPECT_FALSE(list.GetEntrySettingsById(kMMFrontCoverId, settings));

  // Removing one cover of a pair clears the pairing only when the other stays.
  list.SetCover(MMFrontCover, true);
  list.m_bCoversPaired = true;
  list.SetCover(MMFrontCover, false);
  EXPECT_FALSE(list.m_bCoversPaired);
  ZQMMRangeList single = Bound();
  single.SetCover(MMFrontCover, true);
  single.m_bCoversPaired = true;
  single.SetCover(MMFrontCover, false);
  EXPECT_TRUE(single.m_bCoversPaired);
}

TEST_F(RangeList, RemoveEntriesByIdAndDocumentEntries) {
  ZQMMRangeList list = Bound();
  for (const char* text : {"1", "3", "5", "7"}) list.AddEntry(MMPageRange, {}, text, true, 1);
  // Neither id matches: the list has no front cover for the pseudo id to name, and 99 was never
  // given out.
  list.RemoveEntriesById({kMMFrontCoverId, 99});
  EXPECT_EQ(list.GetEntryCount(), 5u);
  // The repeated 3 must not take a second entry with it. Ids 3 and 1 belong to "5" and "1", so "3"
  // and "7" remain beside the document entry.
  list.RemoveEntriesById({3, 1, 3});
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{0, 2, 4}));
  list.AddEntry(MMDocument, {{"*ZQStapler", "Corner"}}, "", false, 1);
  // The initial document entry goes too, so a list may be left without one.
  list.RemoveDocumentEntries();
  EXPECT_EQ(Shape(list), (ShapeList{{MMPageRange, "3"}, {MMPageRange, "7"}}));
  // Indexes before the start and one past the end are ignored.
  list.RemoveEntryAt(-1);
  list.RemoveEntryAt(2);
  EXPECT_EQ(list.GetEntryCount(), 2u);
  EXPECT_EQ(list.GetEntryKind(7), 0);
}

TEST_F(RangeList, DefaultSettingsAndLookups) {
  ZQMMRangeList list = Bound();
  Pairs tabs;
  // MMAnyTab yields one combined set: the cut count, the media type and order of the tab set, then
  // the pairs of a tab insert and the shift. "*ZQDuplex" comes back as "False" although the
  // fixture's MMTabMedia default holds "LongEdge".
  ASSERT_EQ(list.GetDefaultSettings(MMAnyTab, tabs), 0);
  EXPECT_EQ(tabs, (Pairs{{"*TotalCuts", "5"}, {"*ZQMediaType", "Tabstock"}, {"*ZQMMTabOrder", "FirstToLast"},
                         {"*ZQDuplex", "False"}, {"*TabNum", "1"}, {"*Text", ""}, {"*ZQEngTabShift", "False"}}));
  Pairs range;
  list.m_iTabKind = MMTabRange;
  list.m_bEngineTabShift = true;
  list.GetDefaultSettings(MMTabRange, range);
  // The default entry says "False"; the flag on the list overrides it.
  EXPECT_EQ(FindPairValue(range, "*ZQEngTabShift"), "True");
  Pairs untouched = {{"x", "y"}};
  // A kind without defaults fails and leaves the caller's vector as it was.
  EXPECT_EQ(list.GetDefaultSettings(MMImposeMedia, untouched), kMMFailed);
  EXPECT_EQ(untouched, (Pairs{{"x", "y"}}));
  EXPECT_EQ(list.SetDefaultEntrySettings(MMImposeMedia, {}), kMMFailed);

  list.AddEntry(MMTabRange, {{"*ZQMediaType", "Tabstock"}}, "4", true, 1);
  list.AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "2-3,8", true, 1);
  // The tab range is in the list at index 1, with these very settings, yet the lookup answers -1
  // for its kind; the page range after it is found.
  EXPECT_EQ(list.FindEntryBySettings(MMTabRange, {{"*ZQMediaType", "Tabstock"}}), -1);
  EXPECT_EQ(list.FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Gloss"}}), 2);
  // The number is looked up within the range text: "2-3,8" covers 8 but not 5.
  EXPECT_EQ(list.FindEntryForNumber(8, MMPageRange), 2);
  EXPECT_EQ(list.FindEntryForNumber(5, MMPageRange), -1);
  // The first argument is an id, which here happens to equal the index; 42 belongs to no entry.
  EXPECT_TRUE(list.SetEntrySetting(2, StringPair("*ZQDuplex", "True")));
  EXPECT_FALSE(list.SetEntrySetting(42, StringPair("*ZQDuplex", "True")));
  EXPECT_EQ(At(list, 2).GetSetting("*ZQDuplex"), "True");
}

TEST_F(RangeList, EqualityIsOneToOne) {
  ZQMMRangeList a = Bound(), b = Bound();
  a.AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "1", true, 1);
  a.AddEntry(MMPageRange, {{"*ZQMediaType", "Plain"}}, "4", true, 1);
  b.AddEntry(MMPageRange, {{"*ZQMediaType", "Plain"}}, "4", true, 1);
  b.AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "1", true, 1);
  // The equal entries stand in opposite order and so carry different ids; neither counts for
  // equality. The chapters text of the list does.
  EXPECT_TRUE(a.IsEqual(b));
  b.m_szChapters = "1,5";
  EXPECT_FALSE(a.IsEqual(b));

  // {x, x} and {x, y} hold the same number of entries, yet differ.
  ZQMMRangeList twice = Bound(), mixed = Bound();
  ZQMMSetting x(MMBlankInsert, {}, "3", true, 1), y(MMBlankInsert, {}, "9", true, 1);
  for (const ZQMMSetting* e : {&x, &x}) twice.AddEntry(e->m_iKind, e->m_vSettings, e->m_szPaperRange, true, 1);
  for (const ZQMMSetting* e : {&x, &y}) mixed.AddEntry(e->m_iKind, e->m_vSettings, e->m_szPaperRange, true, 1);
  // Both directions matter. If a partner could be used twice, each x of the first list would find
  // the single x of the second and the lists would pass as equal; from the other side y finds no
  // partner.
  EXPECT_FALSE(twice.IsEqual(mixed));
  EXPECT_FALSE(mixed.IsEqual(twice));
  ZQMMSetting probe(At(mixed, 2));
  // The probe is a copy of the "9" entry. A foreign id must not stop it from being found.
  probe.m_iEntryID = 77;
  EXPECT_TRUE(mixed.ContainsEqualEntry(probe));
  EXPECT_FALSE(twice.ContainsEqualEntry(probe));
}

TEST_F(RangeList, CopiesAreDeepAndKeepIdsUnique) {
  ZQMMRangeList source = Bound();
  for (const char* text : {"1", "3", "5"}) source.AddEntry(MMPageRange, {}, text, true, 1);
  source.RemoveEntriesById({1, 2});  // ids 0 and 3 remain
  ZQMMRangeList copy = Bound();
  // The copy keeps the ids 0 and 3 and numbers on from the highest. Counting entries instead would
  // give 2 and then 3, a duplicate.
  copy.CopyFrom(source);
  EXPECT_EQ(Ids(copy), (std::vector<int32_t>{0, 3}));
  ASSERT_EQ(copy.AddEntry(MMPageRange, {}, "8", true, 1), 0);
  ExpectUniqueIds(copy);
  EXPECT_EQ(copy.GetEntryId(2), 4);

  // Copies own their entries: changing one leaves the other alone.
  ZQMMRangeList constructed(source);
  // Writes to the copy's entry; the source must still read "5".
  At(constructed, 1).m_szPaperRange = "7";
  EXPECT_EQ(At(source, 1).m_szPaperRange, "5");
  constructed = copy;
  EXPECT_EQ(constructed.GetEntryCount(), 3u);
  EXPECT_NE(constructed.GetEntry(0), copy.GetEntry(0));

  ZQMMRangeList assigned = Bound();
  source.m_bCoversPaired = true;
  assigned.Assign(source);
  EXPECT_TRUE(assigned.m_bCoversPaired);
  EXPECT_TRUE(assigned.IsEqual(source));
  // The entries go as well as the bound defaults, yet the list still counts one entry afterwards.
  assigned.ReleaseEntries();
  Pairs released;
  EXPECT_EQ(assigned.GetDefaultSettings(MMPageRange, released), kMMFailed) << "the defaults go";
  EXPECT_EQ(assigned.GetEntryCount(), 1u);
}

// The texts a new page range competes with: the page ranges' main texts,
// then those of the tab inserts of "*Type" "TabInsert".
std::vector<String> Competitors(const ZQMMRangeList& list) {
  std::vector<String> out;
  for (size_t i = 0; i < list.GetEntryCount(); ++i)
    if (list.GetEntry(static_cast<int32_t>(i))->m_iKind == MMPageRange)
      out.push_back(list.GetEntry(static_cast<int32_t>(i))->m_szPaperRange);
  // A tab insert of any other type, such as "TabPage", does not compete, nor does a blank insert.
  for (size_t i = 0; i < list.GetEntryCount(); ++i) {
    const ZQMMSetting* e = list.GetEntry(static_cast<int32_t>(i));
    if (e->m_iKind == MMTabInsert && e->GetSetting("*Type") == "TabInsert") out.push_back(e->m_szPaperRange);
  }
  return out;
}

// Whatever changed the entries since the last check (the list's own
// operations or a caller writing their fields), a range check answers as if
// it read every competing text afresh.
TEST_F(RangeList, RangeChecksFollowEveryChangeToTheEntries) {
  RandomRangeText random(77);
  ZQMMRangeList list = Bound();
  for (int step = 0; step < 3000; ++step) {
    const int32_t count = static_cast<int32_t>(list.GetEntryCount());
    // Picks an entry other than the first, so the direct writes and removals below leave entry 0
    // alone; -1 means there is none to pick.
    const int32_t some = count > 1 ? random.Pick(1, count - 1) : -1;
    const String text = random.Next();
    switch (random.Pick(0, 11)) {
      case 0:
      case 1:
      case 2:
        list.AddEntry(MMPageRange, {}, text, true, 1);
        break;
      case 3:
        // The number differs at each step, from 40 up to 3039, so most of these adds can succeed
        // and the list grows. The probe below draws from nearly the same span to hit them.
        list.AddEntry(MMPageRange, {}, String::Format("%d", 40 + step), true, 1);
        break;
      case 4:
        // Written straight into the entry, so no range check runs and the competing texts may
        // overlap or be malformed.
        if (some > 0) At(list, some).m_szPaperRange = text;
        break;
      case 5:
        list.AddEntry(MMPageRange, {{"PageRange", text}}, "", true, 1);
        break;
      case 6:
        // Turns an entry into a competitor or out of one without touching its text.
        if (some > 0) At(list, some).m_iKind = random.Pick(0, 1) ? MMPageRange : MMBlankInsert;
        break;
      case 7:
        list.AppendEntry(MMTabInsert, {{"*Type", random.Pick(0, 1) ? "TabInsert" : "TabPage"}}, text);
        break;
      case 8:
        // For a tab insert this alone decides whether its text competes.
        if (some > 0) At(list, some).m_vSettings = {{"*Type", random.Pick(0, 1) ? "TabInsert" : "TabPage"}};
        break;
      case 9:
        list.m_iSheetLimit = random.Pick(0, 2) ? -1 : random.Pick(1, 60);
        break;
      case 10:
        if (some > 0) list.RemoveEntryAt(some);
        break;
      default:
        // With even picks this happens about once in 72 steps (12 times 6), so the list has time
        // to fill up between clears.
        if (random.Pick(0, 5) == 0) list.Clear(true);
        break;
    }
    const String probe = random.Pick(0, 3) ? random.Next() : String::Format("%d", 40 + random.Pick(0, 3000));
    const int32_t now = static_cast<int32_t>(list.GetEntryCount());
    // About one time in three the text of an existing entry is passed as the own text, which the
    // check must leave out, as an update does for the entry it changes.
    const String own = now > 1 && random.Pick(0, 2) == 0 ? At(list, random.Pick(1, now - 1)).m_szPaperRange : String();
    int32_t code = -1;
    const bool ok = list.CheckRangeText(probe, code, own);
    // As uint32_t a sheet limit of -1 becomes 4294967295, which amounts to no limit.
    const int expected = RefValidate(probe, Competitors(list), own, static_cast<uint32_t>(list.m_iSheetLimit));
    ASSERT_EQ(code, expected) << "step " << step << ": " << probe.ToStdString() << " own " << own.ToStdString();
    EXPECT_EQ(ok, expected == 0);
  }
}

// An entry a caller holds may change between two adds, long after it was
// taken, through GetEntry or through the entry vector: the next check sees it.
TEST_F(RangeList, EntriesHeldByCallersAreSeenOnLaterAdds) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way ? "through Entries()" : "through GetEntry");
    ZQMMRangeList list = Bound();
    ASSERT_EQ(list.AddEntry(MMPageRange, {}, "1-3", true, 1), 0);
    // The pointer is taken before the next add and used after it. It stays valid because the list
    // holds its entries through smart pointers, so growth does not move them.
    ZQMMSetting* held = way ? list.Entries()[1].get() : list.GetEntry(1);
    ASSERT_EQ(list.AddEntry(MMPageRange, {}, "5", true, 1), 0);
    // The entry gives up 1 to 3 and claims 7 to 9, so 8 is now refused and 2 is free.
    held->m_szPaperRange = "7-9";
    EXPECT_EQ(list.AddEntry(MMPageRange, {}, "8", true, 1), kMMFailed);
    EXPECT_EQ(list.m_iLastCheckCode, kRangeOverlap);
    EXPECT_EQ(list.AddEntry(MMPageRange, {}, "2", true, 1), 0);
    held->m_iKind = MMBlankInsert;  // no longer a competitor
    EXPECT_EQ(list.AddEntry(MMPageRange, {}, "8", true, 1), 0);
    held->m_iKind = MMPageRange;
    held->m_szPaperRange = "40-41";
    EXPECT_EQ(list.AddEntry(MMPageRange, {}, "41", true, 1), kMMFailed);
    held->m_vSettings = {{"*Padding", "BackCover"}};
    // The held entry has just become a pad back cover; the swap puts it at the end through the
    // vector itself. The add of "50" must notice this and go in before it.
    std::swap(list.Entries()[1], list.Entries().back());
    ASSERT_EQ(list.AddEntry(MMPageRange, {}, "50", true, 1), 0);
    EXPECT_EQ(Shape(ZQMMRangeList(list)).back().second, "40-41") << "the pad back cover stays last";
  }
}

// Each of the list's own changes to an entry is seen by the next add of a
// list that no caller reached.
TEST_F(RangeList, OwnChangesAreSeenByTheNextAdd) {
  struct Case {
    const char* what;
    std::function<void(ZQMMRangeList&)> change;
    const char* refused;   // overlaps after the change
    const char* accepted;  // free after the change
  };
  const Case cases[] = {
      {"new text", [](ZQMMRangeList& l) { l.UpdateEntry(1, {}, "7-9", true, 1, false); }, "8", "2"},
      {"removed", [](ZQMMRangeList& l) { l.RemoveEntryAt(1); }, "5", "2"},
      {"tab insert no longer competes",
       [](ZQMMRangeList& l) { l.UpdateEntry(3, {{"*Type", "TabPage"}}, "", true, 1, false); }, "5", "12"},
      {"cleared", [](ZQMMRangeList& l) { l.Clear(true); }, "", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZQMMRangeList list = Bound();
    // Each case starts from the document entry, "1-3", "5" and a tab insert at "12", which are
    // entries 0 to 3. The refused "12" shows that the tab insert competes before the change.
    ASSERT_EQ(list.AddEntry(MMPageRange, {}, "1-3", true, 1), 0);
    ASSERT_EQ(list.AddEntry(MMPageRange, {}, "5", true, 1), 0);
    ASSERT_EQ(list.AddEntry(MMTabInsert, {{"*Type", "TabInsert"}}, "12", true, 1), 0);
    ASSERT_EQ(list.AddEntry(MMPageRange, {}, "12", true, 1), kMMFailed);
    c.change(list);
    // After a clear nothing is left to overlap, so that case has no text to refuse.
    if (*c.refused) EXPECT_EQ(list.AddEntry(MMPageRange, {}, c.refused, true, 1), kMMFailed);
    EXPECT_EQ(list.AddEntry(MMPageRange, {}, c.accepted, true, 1), 0);
    // Shows that the answers came from the list's own index. Had the entries been reached, the
    // list would walk them on each check and a stale index would go unnoticed.
    EXPECT_FALSE(list.Entries().WereReached());
  }
  // A pad back cover made by an update stays last.
  ZQMMRangeList list = Bound();
  ASSERT_EQ(list.AddEntry(MMPageRange, {}, "1", true, 1), 0);
  ASSERT_EQ(list.AddEntry(MMPageRange, {}, "3", true, 1), 0);
  // The empty text leaves the entry's "3" in place, which is how the shape below recognises it at
  // the end.
  ASSERT_EQ(list.UpdateEntry(2, {{"*Padding", "BackCover"}}, "", true, 1, false), 0);
  ASSERT_EQ(list.AddEntry(MMPageRange, {}, "5", true, 1), 0);
  EXPECT_EQ(Shape(ZQMMRangeList(list)).back().second, "3");
  // And one added as such.
  ZQMMRangeList added = Bound();
  ASSERT_EQ(added.AddEntry(MMPageRange, {}, "1", true, 1), 0);
  ASSERT_EQ(added.AddEntry(MMBackCover, {{"*Padding", "BackCover"}}, "-1", true, 1), 0);
  ASSERT_EQ(added.AddEntry(MMPageRange, {}, "3", true, 1), 0);
  EXPECT_EQ(Shape(ZQMMRangeList(added)).back().first, MMBackCover);
  for (const ZQMMRangeList* l : {&list, &added}) EXPECT_FALSE(l->Entries().WereReached());
}

// A list that no caller reached trusts its index between its own operations;
// it answers every check and places every entry as a list that walks its
// entries on every check (one reached through GetEntry).
TEST_F(RangeList, ListsNobodyReachedAnswerAsListsThatWalk) {
  RandomRangeText random(31);
  ZQMMRangeList trusted = Bound(), walking = Bound();
  // The result is not needed; the call itself marks the entries as reached, so this list walks
  // them from here on.
  walking.GetEntry(0);
  // Runs one operation on both lists. The random values are drawn before the switch, outside the
  // operations, because drawing them inside would give each list different input.
  auto both = [&](const std::function<void(ZQMMRangeList&)>& op) {
    op(trusted);
    op(walking);
  };
  for (int step = 0; step < 2000; ++step) {
    const int32_t count = static_cast<int32_t>(trusted.GetEntryCount());
    // Falls back to 0, the first entry, so updates may also hit that one; the removal below skips
    // it.
    const int32_t some = count > 1 ? random.Pick(1, count - 1) : 0;
    const String text = random.Next();
    const Pairs pad = {{"*Padding", random.Pick(0, 1) ? "BackCover" : "None"}};
    const Pairs tab = {{"*Type", random.Pick(0, 1) ? "TabInsert" : "TabPage"}};
    const int32_t kind = random.Pick(0, 1) ? MMBlankInsert : MMTabInsert;
    const int32_t cover = random.Pick(0, 1) ? MMFrontCover : MMBackCover;
    const bool on = random.Pick(0, 1) == 1;
    switch (random.Pick(0, 11)) {
      case 0:
      case 1:
      case 2:
        both([&](ZQMMRangeList& l) { l.AddEntry(MMPageRange, {}, text, true, 1); });
        break;
      case 3:
        both([&](ZQMMRangeList& l) { l.AddEntry(MMPageRange, {{"PageRange", text}}, "", true, 1); });
        break;
      case 4:
        both([&](ZQMMRangeList& l) { l.AddEntry(kind, tab, "3", true, 1); });
        break;
      case 5:
        both([&](ZQMMRangeList& l) { l.AddEntry(MMBackCover, pad, "-1", true, 1); });
        break;
      case 6:
        both([&](ZQMMRangeList& l) { l.UpdateEntry(some, pad, "", true, 1, false); });
        break;
      case 7:
        both([&](ZQMMRangeList& l) { l.UpdateEntry(some, tab, "", true, 1, false); });
        break;
      case 8:
        // Unlike the update with an empty text, this one brings a new range, so the check and the
        // placement are exercised together.
        both([&](ZQMMRangeList& l) { l.UpdateEntry(some, pad, text, true, 1, false); });
        break;
      case 9:
        both([&](ZQMMRangeList& l) { l.SetCover(cover, on); });
        break;
      case 10:
        if (some > 0) both([&](ZQMMRangeList& l) { l.RemoveEntryAt(some); });
        break;
      default:
        if (random.Pick(0, 9) == 0) both([](ZQMMRangeList& l) { l.Clear(true); });
        break;
    }
    const String probe = random.Next();
    int32_t trustedCode = -1, walkingCode = -1;
    trusted.CheckRangeText(probe, trustedCode, String());
    walking.CheckRangeText(probe, walkingCode, String());
    ASSERT_EQ(trustedCode, walkingCode) << "step " << step << ": " << probe.ToStdString();
    // Copies are read without reaching the entries of the list copied.
    ASSERT_EQ(Shape(ZQMMRangeList(trusted)), Shape(ZQMMRangeList(walking))) << "step " << step;
  }
  // Confirms that the whole run compared an indexed list with a walking one, not two walking
  // lists.
  EXPECT_FALSE(trusted.Entries().WereReached());
}

// Ids are never negative and never repeat, also once they reach INT32_MAX.
TEST_F(RangeList, IdsPastTheTopStayUnique) {
  ZQMMRangeList list = Bound();
  list.SetCover(MMFrontCover, true);
  int32_t id = INT_MAX;
  // Gives the cover the largest int32_t as its id, so the next number cannot be found by adding
  // one.
  list.ExchangeEntryId(MMFrontCover, list.FindFrontCover(), &id);
  EXPECT_EQ(list.GetEntryId(list.FindFrontCover()), INT_MAX);
  for (const char* text : {"2", "4", "6"}) ASSERT_EQ(list.AddEntry(MMPageRange, {}, text, true, 1), 0);
  list.AppendEntry(MMBlankInsert, {}, "7");
  ZQMMRangeList copy = Bound();
  copy.CopyFrom(list);
  ASSERT_EQ(copy.AddEntry(MMPageRange, {}, "8", true, 1), 0);
  for (const ZQMMRangeList* l : {&list, &copy}) {
    std::vector<int32_t> ids = Ids(*l);
    for (int32_t i : ids) EXPECT_GE(i, 0);
    // Sorting brings equal ids next to each other, where adjacent_find detects them.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "duplicate id";
  }
  // Document entry, cover, three page ranges and the appended insert: none was lost for want of an
  // id.
  EXPECT_EQ(list.GetEntryCount(), 6u);
}

// A cover never takes -3 or -4 (or any negative id), and every operation
// that takes an id reads -3 and -4 as the first front and back cover.
TEST_F(RangeList, PseudoIdsNameTheCovers) {
  ZQMMRangeList list = Bound();
  // With no front cover in the list, the pseudo id names nothing and the call fails.
  EXPECT_FALSE(list.SetEntrySetting(kMMFrontCoverId, {"*ZQMediaType", "Gloss"}));
  list.SetCover(MMFrontCover, true);
  list.SetCover(MMBackCover, true);
  ASSERT_EQ(list.AddEntry(MMPageRange, {}, "3", true, 1), 0);
  const int32_t front = list.FindFrontCover(), back = list.FindBackCover();
  const int32_t frontId = list.GetEntryId(front), backId = list.GetEntryId(back);
  for (int32_t given : {kMMFrontCoverId, kMMBackCoverId, -1, -7}) {
    int32_t id = given;
    // A negative id is not taken over; the variable receives the cover's present id instead.
    list.ExchangeEntryId(MMFrontCover, front, &id);
    EXPECT_EQ(list.GetEntryId(front), frontId) << given;
    EXPECT_EQ(id, frontId) << given;
  }
  EXPECT_EQ(list.FindEntryById(kMMFrontCoverId), front);
  EXPECT_EQ(list.FindEntryById(kMMBackCoverId), back);
  EXPECT_TRUE(list.SetEntrySetting(kMMFrontCoverId, {"*ZQMediaType", "Gloss"}));
  EXPECT_TRUE(list.SetEntrySetting(kMMBackCoverId, {"*ZQMediaType", "Heavy"}));
  EXPECT_EQ(At(list, front).GetSetting("*ZQMediaType"), "Gloss");
  EXPECT_EQ(At(list, back).GetSetting("*ZQMediaType"), "Heavy");
  Pairs settings;
  ASSERT_TRUE(list.GetEntrySettingsById(kMMBackCoverId, settings));
  EXPECT_EQ(FindPairValue(settings, "MediaId"), IntToString(backId));
  // Both ids name the same back cover, so one entry goes and three stay: document, front cover and
  // page range.
  list.RemoveEntriesById({kMMBackCoverId, backId});
  EXPECT_FALSE(list.HasEntryOfKind(MMBackCover));
  EXPECT_EQ(list.GetEntryCount(), 3u);
}

// Lists are equal when their entries pair off one to one as the entries'
// own equality pairs them, whatever order, repeats or loose settings.
TEST_F(RangeList, ListEqualityPairsEntriesOffOneToOne) {
  // The entries differ in small ways, such as a tab number, an empty value, the insert count or
  // the insert side, so the result hangs on what the entries' own equality counts as a difference.
  const ZQMMSetting pool[] = {
      ZQMMSetting(MMPageRange, {}, "1", true, 1),
      ZQMMSetting(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "1", true, 1),
      ZQMMSetting(MMPageRange, {{"*TabNum", "2"}}, "1", true, 1),
      ZQMMSetting(MMPageRange, {{"*TabNum", "3"}}, "1", true, 1),
      ZQMMSetting(MMPageRange, {{"*ZQDuplex", ""}}, "1", true, 1),
      ZQMMSetting(MMPageRange, {{"*Other", "x"}}, "1", true, 1),
      ZQMMSetting(MMPageRange, {{"*FinishSet", "True"}}, "2", false, 1),
      ZQMMSetting(MMBlankInsert, {}, "2", true, 1),
      ZQMMSetting(MMBlankInsert, {}, "2", true, 3),
      ZQMMSetting(MMBlankInsert, {}, "2", false, 1),
  };
  const int kinds = static_cast<int>(sizeof(pool) / sizeof(pool[0]));
  RandomRangeText random(5);
  for (int round = 0; round < 2000; ++round) {
    ZQMMRangeList a = Bound(), b = Bound();
    // Both lists get the same number of entries, so the size never settles the comparison.
    const int n = random.Pick(0, 5);
    for (int i = 0; i < n; ++i) {
      // Goes into the vector directly, past the range check of AddEntry, so that repeats and
      // overlapping texts can share a list.
      a.Entries().emplace_back(new ZQMMSetting(pool[random.Pick(0, kinds - 1)]));
      b.Entries().emplace_back(new ZQMMSetting(pool[random.Pick(0, kinds - 1)]));
    }
    // Moves the document entry to the end in some rounds, since position must not matter.
    if (random.Pick(0, 1)) std::swap(b.Entries()[0], b.Entries().back());
    // Each entry of the first list takes the first free equal entry of the second. With p, p
    // against p, q the second p finds its partner taken, so the lists differ.
    std::vector<bool> taken(b.GetEntryCount(), false);
    bool expected = true;
    for (size_t i = 0; i < a.GetEntryCount() && expected; ++i) {
      bool matched = false;
      for (size_t j = 0; j < b.GetEntryCount() && !matched; ++j)
        if (!taken[j] && At(a, static_cast<int32_t>(i)).IsEqual(b.GetEntry(static_cast<int32_t>(j))))
          taken[j] = matched = true;
      expected = matched;
    }
    EXPECT_EQ(a.IsEqual(b), expected) << round;
  }
}

}  // namespace

