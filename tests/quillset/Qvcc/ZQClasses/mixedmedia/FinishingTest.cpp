/*
 * Checks how finishing keys, sizes and constraints are read from a printer description and how
 * entry lists use that knowledge. One group of tests queries the fixture's finishing object
 * directly. The other binds a fresh range list to it, adds document, page-range and insert
 * entries, and compares the ranges, ids or written pairs that result. Calls that are expected to
 * raise a toolkit assertion run under a recorder, which collects the reports in a global vector
 * instead of letting them interrupt the run.
 */
#include <gtest/gtest.h>
#include <wx/debug.h>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"

using namespace mmtest;

namespace {

// Global because the toolkit's assert handler is a plain function that receives no user data, so
// it has nowhere else to put its reports.
std::vector<std::string> g_asserts;

// Keeps only the function name and the condition. File, line and message are dropped, so the
// expected strings in the tests stay valid when the asserting code moves.
void RecordAssert(const wxString&, int, const wxString& function, const wxString& condition, const wxString&) {
  g_asserts.push_back((function + "|" + condition).ToStdString());
}

// Collects the toolkit's assertion reports while it lives.
struct AssertRecorder {
  // Installing a handler returns the one it replaces, which is kept for the destructor. All
  // recorders share one vector, and creating one empties it, so reports have to be read before the
  // next recorder is made.
  AssertRecorder() : previous(wxSetAssertHandler(RecordAssert)) { g_asserts.clear(); }
  // Puts the earlier handler back even when a test leaves early through a failed ASSERT, so later
  // tests do not go on recording silently.
  ~AssertRecorder() { wxSetAssertHandler(previous); }
  wxAssertHandler_t previous;
};

class Finishing : public FinishingTest {};

TEST_F(Finishing, KeysSubGroupsAndKinds) {
  // Sub-groups come in the order stapler, punch, fold, while the keys and group pairs checked
  // below come sorted by name. Callers cannot match the two lists by position.
  EXPECT_EQ(finishing.m_aSubGroups, (std::vector<String>{"KDStapler", "KDPunch", "KDFold"}));
  std::vector<String> keys;
  finishing.GetAllFinishKeys(keys);
  EXPECT_EQ(keys, (std::vector<String>{"*ZQFold", "*ZQPunch", "*ZQStapler"}));
  struct Case {
    const char* key;
    int32_t kind;
    const char* setKey;
  };
  // The numbered key joins a name chosen by the kind with the given number, so "*ZQStapler" and 3
  // give "*StapleSet3". "*FinishSet" has a kind of its own but no numbered key, and
  // "*ZQStapleAngle" is no finishing key despite its name.
  const Case cases[] = {{"*ZQStapler", FinishKindStaple, "*StapleSet3"}, {"*ZQPunch", FinishKindPunch, "*PunchSet3"},
                        {"*ZQFold", FinishKindFold, "*FoldSet3"},       {"*FinishSet", FinishKindSetFlag, ""},
                        {"*ZQStapleAngle", FinishKindNone, ""},         {"*ZQMediaType", FinishKindNone, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(finishing.GetFinishKind(c.key), c.kind) << c.key;
    EXPECT_EQ(finishing.GetFinishSetKey(c.key, 3), c.setKey) << c.key;
  }
  Pairs groups;
  EXPECT_TRUE(finishing.GetFinishSubGroups(groups));
  EXPECT_EQ(groups, (Pairs{{"KDFold", "Fold"}, {"KDPunch", "Punch"}, {"KDStapler", "Stapler"}}));
  Pairs inGroup;
  const String stapler = "KDStapler", unknown = "KDNone";
  // The three calls append to the same vector. An unknown group and a null pointer add nothing and
  // also leave the stapler pair from the first call in place.
  finishing.GetKeysInSubGroup(&stapler, inGroup);
  finishing.GetKeysInSubGroup(&unknown, inGroup);
  finishing.GetKeysInSubGroup(nullptr, inGroup);
  EXPECT_EQ(inGroup, (Pairs{{"*ZQStapler", "Staple"}}));

  int32_t type = 9;
  // Without a place for the type the call returns false even for a known option, so false does not
  // mean that the option is unknown.
  EXPECT_FALSE(finishing.GetFinishType("*ZQFold", "HalfZFold", nullptr));
  EXPECT_TRUE(finishing.GetFinishType("*ZQFold", "HalfZFold", &type));
  EXPECT_EQ(type, 0);
  finishing.GetFinishType("*ZQFold", "HalfZFoldLargeMedia", &type);
  EXPECT_EQ(type, 2);
  finishing.GetFinishType("*ZQPunch", "Left", &type);
  EXPECT_EQ(type, 1);
  EXPECT_FALSE(finishing.IsOptionConstrained("*ZQStapler", "Corner"));
}

TEST_F(Finishing, WithoutFlaggedKeysNothingIsAFinishingKey) {
  zqtest::PpdText ppd;
  ppd.Pane("KDFinishing", "Finishing")
      .Line("*%ZqnSubGroupName KDStapler/Stapler:")
      .Line("*%ZqnSubGroupParent KDStapler: KDFinishing")
      .Setting("*ZQStapler", {"None", "Corner"}, "None", "KDFinishing")
      .Line("*%ZqnSubGroup *ZQStapler: KDStapler");
  auto plain = zqtest::LoadPpd(ppd.Text());
  ZQMMFinishing none;
  // Init reports false when the description flags no finishing key, just as it does for a null
  // model, yet the object can still be queried afterwards.
  EXPECT_FALSE(none.Init(plain.get()));
  EXPECT_FALSE(ZQMMFinishing().Init(nullptr));
  EXPECT_EQ(none.m_aSubGroups.size(), 3u);
  Pairs groups;
  none.GetFinishSubGroups(groups);
  EXPECT_TRUE(groups.empty());
  EXPECT_EQ(none.GetFinishKind("*ZQStapler"), FinishKindNone);
  // "*FinishSet" is recognised by its name alone, whereas "*ZQStapler" needs the flag in the
  // description to have a kind.
  EXPECT_EQ(none.GetFinishKind("*FinishSet"), FinishKindSetFlag);
}

TEST_F(Finishing, ZFoldSizesAndSheetDimensions) {
  EXPECT_EQ(finishing.m_aZFoldOptions, (std::vector<String>{"HalfZFoldLargeMedia"}));
  // A3 is constrained by the Z-fold option, so A4 has no partner.
  for (const StringPair& p : finishing.m_vZFoldSizes) EXPECT_EQ(p, StringPair("Letter", "Tabloid"));
  // The loop above would also pass on an empty vector, so this makes sure there was something to
  // compare.
  EXPECT_FALSE(finishing.m_vZFoldSizes.empty());
  struct Case {
    const char* size;
    bool found;
    const char* partner;
    bool folded;
  };
  // The pair Letter/Tabloid is found from either side, and the flag tells which side was asked:
  // true for Letter, false for Tabloid.
  const Case cases[] = {{"Letter", true, "Tabloid", true},
                        {"Tabloid", true, "Letter", false},
                        {"A4", false, "", false},
                        {"Unknown", false, "", false}};
  for (const Case& c : cases) {
    // Both outputs start with wrong values on purpose. A size without a partner must still reset
    // them, to an empty text and false, unlike the null size further down, which leaves them
    // alone.
    String partner = "x";
    bool folded = !c.folded;
    const String size = c.size;
    EXPECT_EQ(finishing.GetZFoldSheetSize(&size, partner, folded), c.found) << c.size;
    EXPECT_EQ(partner, c.partner) << c.size;
    EXPECT_EQ(folded, c.folded) << c.size;
  }
  String partner = "kept";
  bool folded = true;
  EXPECT_FALSE(finishing.GetZFoldSheetSize(nullptr, partner, folded));
  EXPECT_EQ(partner, "kept");
  // A size known by its dimensions only, turned by 90 degrees.
  model->m_szPaperDimensions.push_back(StringPair("Ledger", "1226 790"));
  const String ledger = "Ledger";
  // Ledger gets the same answer as Tabloid although its first dimension is 1226 and Tabloid's
  // width is 1224, so the match by dimensions allows a small difference.
  EXPECT_TRUE(finishing.GetZFoldSheetSize(&ledger, partner, folded));
  EXPECT_EQ(partner, "Letter");
  EXPECT_FALSE(folded);

  int32_t height = -1, width = -1;
  // The text gives the width first, while the outputs are passed height first. Fractions are cut
  // off before scaling by 1000: 595.9 becomes 595000, neither 595900 nor 596000.
  finishing.GetSheetDimensions("595.9 842.4", height, width);
  EXPECT_EQ(width, 595000);
  EXPECT_EQ(height, 842000);
  finishing.GetSheetDimensions("A4", height, width);
  EXPECT_EQ(width, 595000);
  EXPECT_EQ(height, 842000);
  finishing.GetSheetDimensions("Tabloid", height, width);
  EXPECT_EQ(width, 1224000);
  // An unknown name leaves both outputs as they were, so a caller has to preset them to notice it.
  height = width = 7;
  finishing.GetSheetDimensions("Unknown", height, width);
  EXPECT_EQ(width, 7);
  AssertRecorder recorder;
  // The temporary object was never initialised with a model. A lookup by name then raises an
  // assertion, which the recorder turns into a comparable string.
  ZQMMFinishing().GetSheetDimensions("A4", height, width);
  EXPECT_EQ(g_asserts, (std::vector<std::string>{"ZQMMFinishing::GetSheetDimensions|0"}));
}

TEST_F(Finishing, ConstraintGroups) {
  ASSERT_EQ(finishing.m_vConstraintGroups.size(), 3u);
  // Sheet limits such as "*MaxSheets" sit in the same pair list as the finishing options they
  // belong to, so code that walks a group has to tell them apart by key.
  EXPECT_EQ(finishing.m_vConstraintGroups[0], (Pairs{{"*MaxSheets", "50"}, {"*ZQStapler", "Corner"}}));
  EXPECT_EQ(finishing.m_vConstraintGroups[1], (Pairs{{"*ZQFold", "HalfZFold"}, {"*MinSheets", "2"}}));
  // An item without its closing ")" is dropped.
  EXPECT_EQ(finishing.m_vConstraintGroups[2], (Pairs{{"*MaxSheets", "9"}}));
}

TEST_F(Finishing, FinishSettingsOfSets) {
  ZQMMRangeList list = Bound(&finishing);
  At(list, 0).m_vSettings = {{"*ZQStapler", "Corner"}, {"*FinishSet", "True"}};
  list.AddEntry(MMPageRange, {}, "3", true, 1);
  list.AddEntry(MMDocument, {{"*ZQFold", "HalfZFold"}}, "", false, 1);
  // Only finishing keys are kept as defaults. "*ZQMediaType" is dropped, while "*FinishSet" passes
  // although it is just a flag.
  finishing.SetDefaultFinishSettings(
      {{"*ZQStapler", "None"}, {"*ZQMediaType", "Plain"}, {"*ZQPunch", "Left"}, {"*FinishSet", "True"}});
  EXPECT_EQ(finishing.GetDefaultFinishSettings(),
            (Pairs{{"*ZQStapler", "None"}, {"*ZQPunch", "Left"}, {"*FinishSet", "True"}}));
  EXPECT_TRUE(ZQMMFinishing().GetDefaultFinishSettings().empty());
  // Entry 0 keeps its own settings first and takes defaults only for keys it lacks. "Corner"
  // therefore wins over the default "None", and "*ZQPunch" is added at the end.
  EXPECT_EQ(finishing.GetFinishSettings(list.Entries(), 0),
            (Pairs{{"*ZQStapler", "Corner"}, {"*FinishSet", "True"}, {"*ZQPunch", "Left"}}));
  // A later set gets no defaults, so the punch setting is missing here. It is only marked with
  // "*FinishSet".
  EXPECT_EQ(finishing.GetFinishSettings(list.Entries(), 2), (Pairs{{"*ZQFold", "HalfZFold"}, {"*FinishSet", "True"}}));
  AssertRecorder recorder;
  // The list holds entries 0 to 2, so 3 is the first index past the end. Both bad indexes return
  // an empty list and raise one assertion each.
  EXPECT_TRUE(finishing.GetFinishSettings(list.Entries(), 3).empty());
  EXPECT_TRUE(finishing.GetFinishSettings(list.Entries(), -1).empty());
  EXPECT_EQ(g_asserts.size(), 2u);
  EXPECT_EQ(g_asserts[0], "ZQMMFinishing::GetFinishSettings|0");
}

TEST_F(Finishing, PagesAmongInsertsAndSets) {
  ZQMMRangeList list = Bound(&finishing);
  list.AddEntry(MMBlankInsert, {}, "3", true, 1);
  list.AddEntry(MMDocument, {{"*ZQStapler", "Corner"}}, "", false, 1);
  At(list, 2).m_szPageRange = "6-8";
  // The blank insert before page 3 shifts later pages by one. Page 5 becomes 6 and falls into 6-8,
  // the range of entry 2, while page 4 becomes 5 and falls short of it.
  EXPECT_EQ(finishing.FindDocumentEntryForPage("5", list.Entries(), 0), 2);
  EXPECT_EQ(finishing.FindDocumentEntryForPage("4", list.Entries(), 0), -1);
  // An insert at the page itself counts only when it comes before the count.
  EXPECT_EQ(finishing.FindDocumentEntryForPage("3", list.Entries(), 0), -1);
  EXPECT_EQ(finishing.FindDocumentEntryForPage("3", list.Entries(), 2), -1);
  list.AddEntry(MMBlankInsert, {}, "7", true, 1);
  // The answer is the insert's own page text. Of the inserts at 3 and 7 only the second lies in
  // 6-8. An entry that is no document set and an index past the end both give an empty text.
  EXPECT_EQ(finishing.GetInsertPositionInEntry(2, list.Entries()), "7");
  EXPECT_EQ(finishing.GetInsertPositionInEntry(1, list.Entries()), "");
  EXPECT_EQ(finishing.GetInsertPositionInEntry(9, list.Entries()), "");
}

class FinishSets : public FinishingTest {};

TEST_F(FinishSets, FindOrAddByFinishingSettings) {
  ZQMMRangeList list = Bound(&finishing);
  // No entry has the id -7, so finding it unchanged later proves that the call wrote nothing. It
  // is set again before each call for the same reason.
  int32_t id = -7;
  EXPECT_EQ(list.FindOrAddFinishEntry(id, {{"*ZQStapler", "Corner"}}, true), 1);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(list.GetEntryKind(1), MMDocument);
  id = -7;
  list.FindOrAddFinishEntry(id, {{"*ZQStapler", "Corner"}}, true);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(list.GetEntryCount(), 2u);
  id = -7;
  // With false as the last argument nothing is added when no entry matches, and the id stays
  // untouched.
  list.FindOrAddFinishEntry(id, {{"*ZQMediaType", "Gloss"}}, false);
  EXPECT_EQ(id, -7);
  // The settings decide the kind of the new entry: a finishing key made a document entry above,
  // while a media type alone makes a page range.
  list.FindOrAddFinishEntry(id, {{"*ZQMediaType", "Gloss"}}, true);
  EXPECT_EQ(list.GetEntryKind(list.FindEntryById(id)), MMPageRange);
}

TEST_F(FinishSets, DocumentRangesStayDisjoint) {
  ZQMMRangeList list = Bound(&finishing);
  list.AddEntry(MMDocument, {{"*ZQStapler", "Corner"}}, "", false, 1);
  list.AddEntry(MMDocument, {{"*ZQPunch", "Left"}}, "", false, 1);
  list.AddEntry(MMPageRange, {}, "4", true, 1);
  EXPECT_TRUE(list.SetDocumentEntryRanges(1, "1-10", "1-10"));
  // Giving 5-8 to entry 2 takes those sheets away from entry 1, whose 1-10 shrinks to "1-4,9-10".
  // Only paper ranges are kept disjoint, so the page range of entry 1 remains "1-10".
  EXPECT_TRUE(list.SetDocumentEntryRanges(2, "", "5-8"));
  EXPECT_EQ(At(list, 1).m_szPaperRange, "1-4,9-10");
  EXPECT_EQ(At(list, 1).m_szPageRange, "1-10");
  EXPECT_EQ(At(list, 2).m_szPaperRange, "5-8");
  // Entry 3 is a page range and index 9 does not exist. Both are refused, since only document
  // entries can take these ranges.
  EXPECT_FALSE(list.SetDocumentEntryRanges(3, "1", "1"));
  EXPECT_FALSE(list.SetDocumentEntryRanges(9, "1", "1"));

  // Pairs two at a time: (main text, id), (page text, anything).
  list.ApplyDocumentRangePairs({{"2-3", "-1"}, {"6", ""}, {"9", "42"}, {"9", ""}, {"odd", "1"}});
  // The id -1 addresses entry 0, which takes 2-3 away from entry 1. The pairs for the unknown id
  // 42 are skipped together, and the last pair is ignored because its second half is missing.
  EXPECT_EQ(At(list, 0).m_szPaperRange, "2-3");
  EXPECT_EQ(At(list, 0).m_szPageRange, "6");
  EXPECT_EQ(At(list, 1).m_szPaperRange, "1,4,9-10");
  // Empty texts for -1 clear the ranges of every document entry, not just those of entry 0. The
  // page-range entry keeps its "4".
  list.ApplyDocumentRangePairs({{"", "-1"}, {"", ""}});
  for (int32_t i : {0, 1, 2}) EXPECT_TRUE(At(list, i).m_szPaperRange.empty() && At(list, i).m_szPageRange.empty());
  EXPECT_EQ(At(list, 3).m_szPaperRange, "4");
}

TEST_F(FinishSets, RangesById) {
  ZQMMRangeList list = Bound(&finishing);
  list.SetCover(MMFrontCover, true);
  list.AddEntry(MMPageRange, {}, "4", true, 1);
  list.AddEntry(MMBlankInsert, {}, "2", false, 1);
  // Each pair holds the text first and the id second. Page 6 is added to the entry with id 2, the
  // cover with id 1 keeps its fixed "1", and the unknown id 77 is ignored.
  list.AppendRangesById({{"6", "2"}, {"9", "1"}, {"5", "77"}});
  EXPECT_EQ(At(list, 2).m_szPaperRange, "4,6");
  EXPECT_EQ(At(list, 1).m_szPaperRange, "1");
  // Ranges of entries that are not named are emptied as well, so the page range loses "4,6". The
  // cover again keeps its "1".
  list.ResetRangesById({{"8", "3"}});
  EXPECT_EQ(Shape(list),
            (ShapeList{{MMDocument, ""}, {MMFrontCover, "1"}, {MMPageRange, ""}, {MMBlankInsert, "8"}}));
  // The insert was added to go after its page. Resetting its range also switches it to before.
  EXPECT_TRUE(At(list, 3).m_bInsertBefore);
}

TEST_F(FinishSets, WritingSetsAndNumberedKeys) {
  ZQMMRangeList list = Bound(&finishing);
  list.AddEntry(MMPageRange, {}, "1", true, 1);
  list.AddEntry(MMDocument, {{"*ZQStapler", "Corner"}, {"*ZQFold", "HalfZFold"}}, "", false, 1);
  At(list, 2).m_szPageRange = "2-5";
  list.AddEntry(MMBlankInsert, {}, "3", true, 1);
  finishing.SetDefaultFinishSettings({{"*ZQPunch", "Left"}});

  Pairs sets;
  list.WriteFinishSets(sets, false);
  // Only entry 2 is written. The defaults are not mixed in, so no punch setting appears, and
  // "*FinishSet" is appended to mark the set.
  EXPECT_EQ(sets, (Pairs{{"PaperRange", ""}, {"PageRange", "2-5"}, {"*ZQStapler", "Corner"},
                         {"*ZQFold", "HalfZFold"}, {"*FinishSet", "True"}}));
  Pairs withIds;
  list.WriteFinishSets(withIds, true);
  // The id is placed third, right after the two ranges and ahead of the settings.
  EXPECT_EQ(withIds[2], StringPair("FinishId", "2"));

  Pairs keys;
  list.WriteFinishKeys(keys);
  // Set 0 repeats its page text under each finishing it uses, and the insert at page 3, which lies
  // within 2-5, shows up as "Insert3". Every other key of sets 0 to 3 is still written with an
  // empty value.
  EXPECT_EQ(keys, (Pairs{{"*StapleSet0", "2-5"}, {"*FoldSet0", "2-5"}, {"SheetRange0", "2-5"},
                         {"PageRange0", "Insert3"}, {"*PunchSet0", ""}, {"*StapleSet1", ""}, {"*PunchSet1", ""},
                         {"*FoldSet1", ""}, {"PageRange1", ""}, {"SheetRange1", ""}, {"*StapleSet2", ""},
                         {"*PunchSet2", ""}, {"*FoldSet2", ""}, {"PageRange2", ""}, {"SheetRange2", ""},
                         {"*StapleSet3", ""}, {"*PunchSet3", ""}, {"*FoldSet3", ""}, {"PageRange3", ""},
                         {"SheetRange3", ""}}));
  // With "*" as the page range, the list begins with the sheet range, so no staple or fold key
  // comes ahead of it as in the case above.
  At(list, 2).m_szPageRange = "*";
  Pairs starred;
  list.WriteFinishKeys(starred);
  EXPECT_EQ(starred[0], StringPair("SheetRange0", "*"));
}

TEST_F(FinishSets, ExpansionSplitsOverlapsAndLeavesTheListAlone) {
  ZQMMRangeList list = Bound(&finishing);
  list.AddEntry(MMDocument, {{"*ZQStapler", "Corner"}}, "1-6", false, 1);
  list.AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "5-8", true, 1);
  // A copy to compare with afterwards, because the expansion must work on entries of its own and
  // leave both the list and its ids unchanged.
  const ZQMMRangeList before = list;
  ZQMMEntryList out;
  list.ExpandSubsetFinishing(out);
  ASSERT_EQ(out.size(), 3u);
  // The set covers 1-6 and the media entry 5-8. Each keeps what it has alone, 1-4 and 7-8, and the
  // shared part 5-6 becomes a new page-range entry at the end that carries the set's settings
  // followed by the media type.
  EXPECT_EQ(out[0]->m_szPaperRange, "1-4");
  EXPECT_EQ(out[0]->m_vSettings, (Pairs{{"*ZQStapler", "Corner"}, {"*FinishSet", "True"}}));
  EXPECT_EQ(out[1]->m_szPaperRange, "7-8");
  EXPECT_EQ(out[1]->m_vSettings, (Pairs{{"*ZQMediaType", "Gloss"}}));
  EXPECT_EQ(out[2]->m_iKind, MMPageRange);
  EXPECT_EQ(out[2]->m_szPaperRange, "5-6");
  EXPECT_EQ(out[2]->m_vSettings, (Pairs{{"*ZQStapler", "Corner"}, {"*FinishSet", "True"}, {"*ZQMediaType", "Gloss"}}));
  EXPECT_TRUE(list.IsEqual(before));
  EXPECT_EQ(Ids(list), Ids(before));

  Pairs written = {{"old", "pair"}};
  list.WriteDefinitionExpanded(written);
  // With a set to expand, the output is rewritten from the start and the old pair is gone. Without
  // one, as in the second half of this test, the pairs are appended: the old one plus four new
  // ones make five.
  EXPECT_EQ(written[0], StringPair("Chapters", ""));
  EXPECT_NE(std::find(written.begin(), written.end(), StringPair("PaperRange", "5-6")), written.end());
  EXPECT_TRUE(list.IsEqual(before));

  ZQMMRangeList plain = Bound(&finishing);
  plain.AddEntry(MMPageRange, {}, "2", true, 1);
  Pairs appended = {{"old", "pair"}};
  plain.WriteDefinitionExpanded(appended);
  EXPECT_EQ(appended[0], StringPair("old", "pair"));
  EXPECT_EQ(appended.size(), 5u);
}

TEST_F(FinishSets, InsertsTakeTheFinishingOfTheirSet) {
  ZQMMRangeList list = Bound(&finishing);
  list.AddEntry(MMDocument, {{"*ZQStapler", "Corner"}}, "", false, 1);
  At(list, 1).m_szPageRange = "1-10";
  list.AddEntry(MMBlankInsert, {{"*ZQMediaType", "Gloss"}}, "3", true, 1);
  ZQMMEntryList out;
  list.ExpandSubsetFinishing(out);
  // Only the insert comes out. The set has a page range but an empty paper range, and it passes
  // its settings on to the insert at page 3, ahead of the insert's own.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->m_vSettings, (Pairs{{"*ZQStapler", "Corner"}, {"*FinishSet", "True"}, {"*ZQMediaType", "Gloss"}}));
}

}  // namespace
