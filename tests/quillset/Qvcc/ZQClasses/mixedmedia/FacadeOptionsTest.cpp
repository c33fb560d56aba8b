// The facade as the model builds it over a production description with
// covers, tabs, inserts and finishing: key lists and default entries, the
// job-level settings, option lists and conflicts of entries, the lending of
// constraints, the constraint-free choice of values, fitting, the finishing
// check and the set-up steps of the model.
#include <gtest/gtest.h>

#include <functional>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"
#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"

namespace mmtest {
namespace {

typedef std::vector<String> Keys;

// Gives each test a fresh model with two selected jobs. In the calls below a job index means that
// job's own list, while -1 stands for the shared list and, in most edits, the selected jobs with
// it.
class Production : public ::testing::Test {
 protected:
  void SetUp() override {
    zqtest::ModelOptions options;
    options.initialize = true;
    options.scope = 2;
    model = zqtest::LoadFixture("mixedmedia/facade.ppd", options);
    mm = model->GetMixedMediaInfo();
    ASSERT_NE(mm, nullptr);
    model->AddJob();
    model->AddJob();
    // The jobs have to exist before they are selected, and the merge comes last because it builds
    // the current values from the selected jobs.
    model->SetSelectedJobs({0, 1});
    model->MergeSelectedJobValues();
  }
  ZQMixedMediaSettings& S() { return *mm->GetSettings(); }
  // Gives null when the setting or the value is not in the model, so tests that use the pointer
  // directly assert on it first.
  ZQOption* Option(const char* key, const char* value) {
    ZQOptionControl* c = model->FindOptionControl(key);
    return c ? c->FindOption(value) : nullptr;
  }
  String Current(const char* key) {
    String v;
    model->GetCurrentValue(key, v);
    return v;
  }
  // Reads the value stored for one job, which can differ from the merged one that Current returns.
  String JobValue(int job, const char* key) {
    StringPair p(key, String());
    model->GetJobValue(job, p);
    return p.value;
  }
  // Asks for one order of the pair. A test that wants a conflict in either direction calls it
  // twice with the arguments swapped.
  bool Constrained(const StringPair& p, const StringPair& q) {
    bool by = false;
    model->IsOptionConstrainedBy(p, q, by);
    return by;
  }
  std::unique_ptr<ZQControlInfo> model;
  ZQMixedMediaInfo* mm = nullptr;  // owned by the model
};

TEST_F(Production, ModelSetUpCreatesTheFacadeForItsHost) {
  EXPECT_TRUE(mm->m_bEnableChapter && mm->m_bEnableCoverPages && mm->m_bEnableTabs && mm->m_bEnableInsertion &&
              mm->m_bFinishingReady && mm->m_bEnforceConstraints);
  EXPECT_TRUE(model->HasFlag("*ZQMMInUse", "Impose"));
  EXPECT_TRUE(model->HasFlag("*ZQSubsetFinishingInUse", "Impose"));
  EXPECT_TRUE(model->IsHiddenInDriverUI("*ZQSubsetFinishingInUse"));
  // The same description for the driver host offers no mixed media.
  zqtest::ModelOptions driver;
  driver.initialize = true;
  driver.scope = 1;
  auto other = zqtest::LoadFixture("mixedmedia/facade.ppd", driver);
  EXPECT_EQ(other->GetMixedMediaInfo(), nullptr);
  // Calling the set-up step by hand does not create the facade for this host either; it answers
  // with a negative result.
  EXPECT_LT(other->PrepareMixedMedia(), 0);
  // Version 12 turns covers, tabs and insertions off.
  zqtest::ModelOptions opd;
  opd.scope = 2;
  auto twelve = zqtest::LoadFixture("mixedmedia/facade.ppd", opd);
  // The model was loaded without initialize, because the version has to be in place before
  // InitializeAfterLoad decides on the features. Added later, it would come after the flags were
  // set.
  twelve->AddKeyValue("version", "12");
  twelve->InitializeAfterLoad();
  ASSERT_NE(twelve->GetMixedMediaInfo(), nullptr);
  EXPECT_FALSE(twelve->GetMixedMediaInfo()->m_bEnableCoverPages || twelve->GetMixedMediaInfo()->m_bEnableTabs ||
               twelve->GetMixedMediaInfo()->m_bEnableInsertion);
  EXPECT_TRUE(twelve->GetMixedMediaInfo()->m_bEnableChapter);
}

TEST_F(Production, PaperCatalogSelectionJoinsTheEntryKeys) {
  EXPECT_EQ(model->FindControl("*ZQPCMID"), nullptr);  // offline
  struct Case {
    const char* restriction;
    bool inKeys;
  };
  // The restriction takes effect in this mixed spelling too. It keeps *ZQPCMID out of the entry
  // keys and default settings, but the control itself, its flags and its default of -1 are there
  // in both cases.
  for (const Case& c : {Case{nullptr, true}, Case{"noMIXEDmedia", false}}) {
    zqtest::ModelOptions online;
    online.scope = 2;
    // The paper catalog needs a two-way connection; the fixture's own model has none, which is why
    // it lacks the control.
    online.bidi = true;
    auto m = zqtest::LoadFixture("mixedmedia/facade.ppd", online);
    m->AddKeyValue("ZQPaperCatalog", "opd");
    if (c.restriction) m->AddKeyValue("ZQPaperCatalog", c.restriction);
    m->InitializeAfterLoad();
    ZQControl* id = m->FindControl("*ZQPCMID");
    ASSERT_NE(id, nullptr);
    for (const char* word : {"Impose", "ImposeMixedMedia", "ImposeMMCover", "Rerip"}) EXPECT_TRUE(id->HasFlag(word));
    String def;
    m->GetPPDDefault("*ZQPCMID", def);
    EXPECT_EQ(def, "-1");
    EXPECT_NE(m->GetPaperCatalogInfo(), nullptr);
    ASSERT_NE(m->GetMixedMediaInfo(), nullptr);
    ZQMixedMediaSettings& s = *m->GetMixedMediaInfo()->GetSettings();
    // A count of exactly 1 also catches a key that is listed twice for a kind, which a plain
    // search would miss.
    for (int32_t kind : {MMFrontCover, MMPageRange, MMBlankInsert, MMTabMedia}) {
      const Keys keys = s.GetKeysForKind(kind);
      EXPECT_EQ(std::count(keys.begin(), keys.end(), String("*ZQPCMID")), c.inKeys ? 1 : 0) << kind;
    }
    Pairs defaults;
    s.BuildDefaultEntrySettings(MMPageRange, defaults);
    // FindPairValue gives an empty string when the key is absent, so the second case expects no
    // pair at all rather than a wildcard.
    EXPECT_EQ(FindPairValue(defaults, "*ZQPCMID"), c.inKeys ? "*" : "");
  }
}

TEST_F(Production, CoverSettingIsReorderedAndRelabelled) {
  ZQOptionControl* cover = model->FindOptionControl("*ZQMMCover");
  ASSERT_NE(cover, nullptr);
  // Keyword and display text are collected together, so one comparison covers the new order, the
  // dropped option and the new labels.
  std::vector<std::pair<String, String>> options;
  for (const ZQOption* o : cover->GetOptions()) options.push_back({o->GetKeyword(), o->GetDisplayText()});
  // None, Back, Front, Duplex, Both: Front leads, Both goes at the insertion
  // index after it, Duplex is dropped.
  EXPECT_EQ(options, (std::vector<std::pair<String, String>>{
                         {"PrintFront", "Outside"}, {"PrintBoth", "Both Sides"}, {"PrintBack", "Inside"}, {"None", "None"}}));
  String def;
  // The default moves to the option that now leads the list.
  model->GetPPDDefault("*ZQMMCover", def);
  EXPECT_EQ(def, "PrintFront");
}

TEST_F(Production, KeyListsByKind) {
  // The last row takes a kind that does not exist and gets the same keys as a front cover, while
  // MMImposeMedia is a known kind with no keys. The tab text keys of MMTabInsert are a fixed list
  // and not settings of the description.
  struct Case {
    int32_t kind;
    Keys keys;
  };
  // Keys come in the model's key order; a key of both insert flags (or both
  // tab flags) is listed once.
  const Case cases[] = {
      {MMFrontCover, {"*PageSize", "*ZQDuplex", "*ZQMMCover", "*ZQMediaType"}},
      {MMPageRange, {"*PageSize", "*ZQDuplex", "*ZQMediaType"}},
      {MMBlankInsert, {"*PageSize", "*ZQMediaType"}},
      {MMTabMedia, {"*PageSize", "*ZQMediaType", "*ZQMMTabOrder"}},
      {MMTabInsert, {"*TabNum", "*Text", "*Font", "*Fontsize", "*Color", "*CSpace", "*Rotation", "*Align", "*Coord"}},
      {MMAnyTab, {"*PageSize", "*ZQMediaType", "*ZQMMTabOrder", "*ZQDuplex"}},
      {MMDocument, {"*ZQFold", "*ZQStapler"}},
      {MMImposeMedia, {}},
      {99, {"*PageSize", "*ZQDuplex", "*ZQMMCover", "*ZQMediaType"}},
  };
  for (const Case& c : cases) EXPECT_EQ(S().GetKeysForKind(c.kind), c.keys) << c.kind;
  // Imposition covers fall back to the cover keys without "*ZQMMCover" from
  // booklet-maker version 30.
  EXPECT_TRUE(S().GetKeysForKind(MMImposeCover).empty());
  // The version is read at the time of the call, so changing it on a finished model is enough to
  // bring the fallback in.
  model->m_iBMVersion = 30;
  EXPECT_EQ(S().GetKeysForKind(MMImposeCover), (Keys{"*PageSize", "*ZQDuplex", "*ZQMediaType"}));
  Keys keys;
  // The settings object reports a kind without keys as an empty list, but the facade turns the
  // same case into a failure.
  EXPECT_EQ(mm->GetKeysForKind(MMImposeMedia, keys), ZQ_FAILED);
  keys.clear();
  // Two groups are asked for with one mask. *PageSize and *ZQMediaType belong to ranges and to tab
  // media alike and still appear once.
  mm->GetGroupKeys(keys, 2 | 8, false);
  EXPECT_EQ(keys, (Keys{"*PageSize", "*ZQDuplex", "*ZQMediaType", "*ZQMMTabOrder"}));
}

TEST_F(Production, DefaultEntrySettings) {
  Pairs range, impose, media, tab;
  S().BuildDefaultEntrySettings(MMPageRange, range);
  EXPECT_EQ(range, (Pairs{{"*PageSize", "*"}, {"*CustomPageSize", "False"}, {"*ZQDuplex", "*"}, {"*ZQMediaType", "*"}}));
  // The pair put in beforehand shows that defaults go in front of what the caller already has,
  // without removing it.
  impose = {{"*Kept", "1"}};
  S().BuildDefaultEntrySettings(MMImposeCover, impose);
  EXPECT_EQ(impose, (Pairs{{"*ImposeMMCover", "True"}, {"*ZQMMCover", "PrintBoth"}, {"*Kept", "1"}}));
  S().BuildDefaultEntrySettings(MMTabMedia, media);
  // A job-level setting is the model's own: its printer default stands.
  EXPECT_EQ(FindPairValue(media, "*ZQMMTabOrder"), "FirstToLast");
  // Three tabs in the shared list: the next is number 4.
  for (const char* page : {"2", "4", "6"})
    ASSERT_EQ(S().AddEntry(MMTabInsert, {{"*TabNum", "1"}, {"*Type", "TabInsert"}}, page, true, 1, -1), 0);
  ASSERT_EQ(S().GetSharedList().CountEntriesOfKind(MMTabInsert), 3);
  // The tab defaults continue from the number of tab entries: three are there, so the new one gets
  // 3 + 1 = 4.
  S().BuildTabTextDefaults(tab);
  EXPECT_EQ(FindPairValue(tab, "*TabNum"), "4");
  // The font comes from the model when it has one, and Helvetica fills in when the model's default
  // font is empty.
  EXPECT_EQ(FindPairValue(tab, "*Font"), model->m_strDefaultFont.empty() ? String("Helvetica") : model->m_strDefaultFont);
  // Every list is bound to the default entries: a new cover takes them.
  Pairs front;
  // Job 1 has no front cover yet, so the call answers with the default settings, here with
  // *ZQMMCover already set to PrintFront.
  ASSERT_EQ(S().GetFrontCoverSettings(front, 1), 0);
  EXPECT_EQ(front, (Pairs{{"*PageSize", "*"},
                          {"*CustomPageSize", "False"},
                          {"*ZQDuplex", "*"},
                          {"*ZQMMCover", "PrintFront"},
                          {"*ZQMediaType", "*"}}));
}

TEST_F(Production, JobLevelSettingsAreHiddenAndPreset) {
  ZQControl* insType = model->FindControl("*ZQMMInsType");
  ASSERT_NE(insType, nullptr);
  EXPECT_FALSE(insType->m_bEnabled);
  EXPECT_TRUE(model->IsHiddenInDriverUI("*ZQMMInsType"));
  EXPECT_TRUE(model->IsSyntheticSetting("*ZQMMInsType"));
  String def;
  model->GetDefaultValue("*ZQMMInsType", def);
  EXPECT_EQ(def, "None");
  // A reset must not bring the setting back into the driver's interface.
  insType->Reset();
  EXPECT_TRUE(model->IsHiddenInDriverUI("*ZQMMInsType"));
  // Only the setting of a mixed-media key group loses its option flag.
  EXPECT_FALSE(model->GetOptionFlag("*ZQMMTabOrder"));
  // The flag is on while no insert type is set. SetInsertType turns it off on success, and
  // ClearInsertType turns it on again; the lines below follow it through both and through a
  // refused value.
  EXPECT_TRUE(model->GetOptionFlag("*ZQMMInsType"));
  model->GetDefaultValue("*ZQMMTabIndent", def);
  EXPECT_EQ(def, "36");
  EXPECT_NE(mm->FindInsertTypeOption("Blank"), nullptr);
  EXPECT_EQ(mm->FindInsertTypeOption("Sheet"), nullptr);
  EXPECT_EQ(mm->SetInsertType("Tab", false), ZQ_OK);
  EXPECT_EQ(Current("*ZQMMInsType"), "Tab");
  EXPECT_FALSE(model->GetOptionFlag("*ZQMMInsType"));
  // Tab inserts cannot go with A3: the value is refused, the flag stays.
  ASSERT_EQ(model->SetCurrentValue("*PageSize", "A3"), ZQ_OK);
  // The size was changed to A3 just before, and the description rules that out with tab inserts.
  // The flag was already off from the first call, and the refusal does not turn it on.
  EXPECT_EQ(mm->SetInsertType("Tab", true), ZQ_FAILED);
  EXPECT_FALSE(model->GetOptionFlag("*ZQMMInsType"));
  ASSERT_EQ(model->SetCurrentValue("*PageSize", "Letter"), ZQ_OK);
  EXPECT_EQ(mm->ClearInsertType(), ZQ_OK);
  // Clearing reaches the jobs as well as the current value, so job 1 is read here and not the
  // merged value.
  EXPECT_EQ(JobValue(1, "*ZQMMInsType"), "None");
  EXPECT_TRUE(model->GetOptionFlag("*ZQMMInsType"));
}

TEST_F(Production, TwoSelectedJobsEditedAndMerged) {
  const Pairs gloss = {{"*ZQMediaType", "Gloss"}};
  // Through the facade: every selected job and the shared list.
  ASSERT_EQ(mm->AddEntry(MMPageRange, gloss, "2-3", false, 0), 0);
  ASSERT_EQ(S().SetFrontCover(true, -1), 0);
  mm->SetChapterText("1,5", -1);
  // Then one job on its own.
  ASSERT_EQ(S().AddEntry(MMBlankInsert, {{"*ZQMediaType", "Plain"}}, "7", true, 1, 1), 0);
  S().SetTabCutCount(8, 1);
  struct Case {
    int job;
    bool blank;
    int32_t cuts;
  };
  // The edits made for job 1 alone must not leak: job 0 and the shared list keep 5 cuts and have
  // no blank insert, while job 1 has 8 cuts and the insert. What went in through the facade is in
  // all three lists.
  for (const Case& c : {Case{0, false, 5}, Case{1, true, 8}, Case{-1, false, 5}}) {
    EXPECT_GE(S().GetList(c.job)->FindEntryBySettings(MMPageRange, gloss), 0) << c.job;
    EXPECT_TRUE(S().HasFrontCover(c.job)) << c.job;
    EXPECT_EQ(S().GetList(c.job)->m_szChapters, "1,5") << c.job;
    EXPECT_EQ(S().GetList(c.job)->HasEntryOfKind(MMBlankInsert), c.blank) << c.job;
    EXPECT_EQ(S().GetTabCutCount(c.job), c.cuts) << c.job;
  }
  // The merge keeps what both jobs have in common. The range, the cover and the chapters survive,
  // but the blank insert is in job 1 alone and so does not reach the shared list.
  ASSERT_EQ(S().MergeSelectedJobs({0, 1}), 0);
  const ZQMMRangeList& shared = S().GetSharedList();
  EXPECT_EQ(shared.m_szChapters, "1,5");
  EXPECT_TRUE(shared.HasEntryOfKind(MMFrontCover));
  EXPECT_GE(shared.FindEntryBySettings(MMPageRange, gloss), 0);
  EXPECT_FALSE(shared.HasEntryOfKind(MMBlankInsert));
  EXPECT_FALSE(S().IsJobModified(-1));
  EXPECT_TRUE(mm->IsMixedMediaInUse(-1));
  // With -1 the key is written into both selected jobs, not just into the current value.
  ASSERT_EQ(mm->UpdateInUseKey(-1), ZQ_OK);
  EXPECT_EQ(JobValue(0, "*ZQMMInUse"), "True");
  EXPECT_EQ(JobValue(1, "*ZQMMInUse"), "True");
  // A range text that overlaps job 1's insert page is refused for all.
  EXPECT_FALSE(S().CheckRangeText("2", -1));
  // A refused check leaves its reason on the shared list, even if a job's list was what refused
  // the text.
  EXPECT_EQ(shared.m_iLastCheckCode, 5);
  EXPECT_TRUE(S().CheckRangeText("9", -1));
}

// The shared list's entries, addressed by its index or id, reach the
// entries that stand for them in the selected jobs' lists, also once those
// lists have lost their document entries (as a driver's job view leaves
// them): each job's own entry of the range changes, not the one at the
// same index.
TEST_F(Production, SharedEntriesReachTheJobsEntriesWithoutTheirDocumentEntries) {
  ASSERT_EQ(mm->AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "2", false, 0), 0);
  ASSERT_EQ(mm->AddEntry(MMPageRange, {{"*ZQMediaType", "Plain"}}, "5", false, 0), 0);
  // Removing the document entry moves a job's indexes down by one while the shared list keeps its
  // own. Page 5 is then index 2 in the shared list and index 1 in the jobs, so an index passed on
  // unchanged would hit the wrong entry or none.
  S().RemoveDocumentEntries(0);
  S().RemoveDocumentEntries(1);
  const ZQMMRangeList& shared = S().GetSharedList();
  ASSERT_EQ(shared.GetEntryKind(0), MMDocument);
  // Skips the document entry, which the shared list still has, so that one expected list fits the
  // shared list and both jobs.
  const auto texts = [&](int job) {
    std::vector<std::pair<String, String>> out;
    const ZQMMRangeList* list = S().GetList(job);
    for (size_t i = 0; list && i < list->GetEntryCount(); ++i)
      if (const ZQMMSetting* e = list->GetEntry(static_cast<int32_t>(i)); e && e->m_iKind != MMDocument)
        out.emplace_back(e->m_szPaperRange, FindPairValue(e->m_vSettings, "*ZQMediaType"));
    return out;
  };
  // Looks an entry up by its exact range text, because indexes and ids shift as the test goes on.
  // A kind of 0 marks the end of the list, and -1 is returned if no text matches.
  const auto index = [&](const char* text) {
    for (int32_t i = 0; shared.GetEntryKind(i) != 0; ++i)
      if (shared.GetEntry(i)->m_szPaperRange == text) return i;
    return -1;
  };
  // The empty range text leaves the entry's own text alone: the entry is still on page 5
  // afterwards, with the new media type.
  ASSERT_EQ(S().UpdateEntry(index("5"), {{"*ZQMediaType", "Tabstock"}}, String(), false, 1, true, -1), 0);
  ASSERT_TRUE(S().SetEntrySetting(shared.GetEntryId(index("2")), StringPair("*ZQMediaType", "Coated")));
  // A new range, then one of the same settings that joins it.
  ASSERT_TRUE(S().AddEntries(MMPageRange, "7", nullptr, false));
  // A null settings pointer means the default settings. The entry of page 7 has them as well, so
  // page 9 joins it and the text becomes 7,9.
  ASSERT_TRUE(S().AddEntries(MMPageRange, "9", nullptr, false));
  const std::vector<std::pair<String, String>> expected = {{"2", "Coated"}, {"5", "Tabstock"}, {"7,9", "*"}};
  for (int job : {0, 1, -1}) EXPECT_EQ(texts(job), expected) << job;
  // One shared id removes the matching entry from the shared list and from both jobs.
  S().RemoveEntries({shared.GetEntryId(index("2"))}, -1);
  for (int job : {0, 1, -1}) EXPECT_EQ(texts(job), (std::vector<std::pair<String, String>>{expected[1], expected[2]})) << job;

  // The host's ranges by the shared ids and the stored fixed range reach
  // the jobs' entries too: appended, joined, added, reset and split off.
  using Entries = std::vector<std::pair<String, String>>;
  // The steps build on each other: each starts from the state the one before it left. Their
  // lambdas look indexes and ids up when they run, since a text such as 20 turns into 3 and then
  // into 3-6 along the way.
  const struct {
    const char* name;
    std::function<void()> step;
    Entries after;
  } steps[] = {
      {"appended by id",
       [&] {
         // Id 999 belongs to no entry. Its range 12 is passed over, the range 11 still lands on
         // its entry, and the call succeeds.
         ASSERT_TRUE(S().AppendRangesById({{"11", IntToString(shared.GetEntryId(index("5")))}, {"12", "999"}}));
       },
       {{"5,11", "Tabstock"}, {"7,9", "*"}}},
      {"a fixed range apart from an entry of equal settings",
       [&] { EXPECT_GE(S().AddFixedRangeEntry(MMPageRange, {{"*ZQMediaType", "Tabstock"}}, "14", -1), 0); },
       {{"5,11", "Tabstock"}, {"7,9", "*"}, {"14", "Tabstock"}}},
      {"added with a base entry's settings",
       [&] { EXPECT_GE(S().AddFixedRangeEntry(MMPageRange, {{"*ZQMediaType", "Coated"}}, "20", index("7,9")), 0); },
       {{"5,11", "Tabstock"}, {"7,9", "*"}, {"14", "Tabstock"}, {"20", "Coated"}}},
      {"reset by id",
       [&] { ASSERT_TRUE(S().ResetRangesById({{"3", IntToString(shared.GetEntryId(index("20")))}})); },
       {{"", "Tabstock"}, {"", "*"}, {"", "Tabstock"}, {"3", "Coated"}}},
      {"split off by index",
       [&] {
         // Appending 4-6 to page 3 gives 3-6. Splitting page 5 off that leaves 3-4,6 and a new
         // entry for 5 with the same media type.
         ASSERT_TRUE(S().AppendRangesById({{"4-6", IntToString(shared.GetEntryId(index("3")))}}));
         ASSERT_TRUE(S().RebuildEntries({{"5", IntToString(index("3-6"))}}));
       },
       {{"", "Tabstock"}, {"", "*"}, {"", "Tabstock"}, {"3-4,6", "Coated"}, {"5", "Coated"}}},
  };
  // After the reset step the ranges that were not named stay in the lists with an empty text
  // instead of being removed, so the number of entries does not shrink.
  for (const auto& step : steps) {
    step.step();
    for (int job : {0, 1, -1}) EXPECT_EQ(texts(job), step.after) << step.name << ", job " << job;
  }
}

// A range the host fixed is an entry of its own: no range of equal settings
// added next to it, by the host or as another fixed range, joins it, and a
// fixed range joins no entry; an entry made otherwise still takes the host's.
TEST_F(Production, AFixedRangeJoinsNoOtherEntry) {
  Pairs defaults;
  // The fixed ranges take exactly the settings that AddEntries uses for a null pointer. With equal
  // settings, the way an entry was made is the one thing left to keep ranges apart.
  ASSERT_EQ(S().GetDefaultSettings(MMPageRange, defaults), 0);
  const ZQMMRangeList& shared = S().GetSharedList();
  const auto texts = [&](int job) {
    std::vector<String> out;
    const ZQMMRangeList* list = S().GetList(job);
    for (size_t i = 0; list && i < list->GetEntryCount(); ++i)
      if (const ZQMMSetting* e = list->GetEntry(static_cast<int32_t>(i)); e && e->m_iKind == MMPageRange)
        out.push_back(e->m_szPaperRange);
    return out;
  };
  const struct {
    const char* name;
    bool fixed;  // the entry of page 5 is a fixed range
    std::function<void()> next;
    // The page-range texts expected in the shared list and in both jobs. Of the four rows, just
    // the host's range next to an entry that is not fixed joins it, giving 5-6.
    std::vector<String> after;
  } rows[] = {
      {"host's range", true, [&] { ASSERT_TRUE(S().AddEntries(MMPageRange, "6", nullptr, false)); }, {"5", "6"}},
      {"host's range, person's entry", false, [&] { ASSERT_TRUE(S().AddEntries(MMPageRange, "6", nullptr, false)); },
       {"5-6"}},
      {"second fixed range", true, [&] { EXPECT_GE(S().AddFixedRangeEntry(MMPageRange, defaults, "6", -1), 0); },
       {"5", "6"}},
      {"fixed range, person's entry", false,
       [&] { EXPECT_GE(S().AddFixedRangeEntry(MMPageRange, defaults, "6", -1), 0); }, {"5", "6"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs empty lists. The reset takes the job lists away as well, so two are added
    // again before any entry goes in.
    S().ResetAll();
    S().AddJob();
    S().AddJob();
    if (row.fixed)
      ASSERT_GE(S().AddFixedRangeEntry(MMPageRange, defaults, "5", -1), 0);
    else
      ASSERT_TRUE(S().AddEntries(MMPageRange, "5", nullptr, false));
    row.next();
    EXPECT_EQ(texts(-1), row.after);
    for (int job : {0, 1}) EXPECT_EQ(texts(job), row.after) << "job " << job;
    // One more than the ranges, for the document entry that heads the shared list.
    EXPECT_EQ(shared.GetEntryCount(), row.after.size() + 1);
  }
}

TEST_F(Production, ListRulesOfTheForwarders) {
  // Limits: the shared list always, one job's list too for a job index.
  EXPECT_TRUE(S().SetMaxNumPapers(-1, 40, true));
  EXPECT_EQ(S().GetSharedList().m_iPageLimit, 40);
  // With -1 the jobs are left at -1, their value for no limit. The last argument chooses between
  // the page limit and the sheet limit, as the next call shows.
  EXPECT_EQ(S().GetList(1)->m_iPageLimit, -1);
  EXPECT_TRUE(S().SetMaxNumPapers(1, 30, false));
  EXPECT_EQ(S().GetSharedList().m_iSheetLimit, 30);
  EXPECT_EQ(S().GetList(1)->m_iSheetLimit, 30);
  EXPECT_EQ(S().GetList(0)->m_iSheetLimit, -1);
  // A flag that is already set asks no list.
  bool flag = true;
  S().HasTabInsertOrPage(flag, -1);
  EXPECT_TRUE(flag);
  flag = false;
  S().HasTabInsertOrPage(flag, -1);
  EXPECT_FALSE(flag);
  // The tab goes into job 1 alone, yet the question for -1 below is answered with true, so it
  // looks into the jobs' lists and not just into the shared one.
  ASSERT_EQ(S().AddEntry(MMTabInsert, {{"*TabNum", "1"}, {"*Type", "TabInsert"}}, "3", true, 1, 1), 0);
  S().HasTabInsertOrPage(flag, -1);
  EXPECT_TRUE(flag);
  // Restoring with -1 changes nothing.
  S().RestoreJobList(-1);
  EXPECT_TRUE(S().GetList(1)->HasEntryOfKind(MMTabInsert));
  // The imposition cover and its kind.
  ASSERT_EQ(S().AddEntry(MMImposeCover, {{"*ImposeMMCover", "True"}, {"*ZQMediaType", "Gloss"}}, "", false, 0, 0), 0);
  int32_t kind = 0;
  Pairs settings;
  EXPECT_TRUE(mm->FindImposeCoverEntry(kind, settings, 0));
  EXPECT_EQ(kind, MMImposeCover);
  EXPECT_EQ(FindPairValue(settings, "*ZQMediaType"), "Gloss");
  // Job 1 has no such entry. The settings filled by the call for job 0 must be cleared, or the
  // caller would go on with another job's cover.
  EXPECT_FALSE(mm->FindImposeCoverEntry(kind, settings, 1));
  EXPECT_TRUE(settings.empty());
  // Chapters only with their feature; cover defaults when the list cannot be read.
  mm->SetSharedChapterText("1-4");
  String chapters;
  EXPECT_EQ(mm->GetChapterText(chapters), ZQ_OK);
  EXPECT_EQ(chapters, "1-4");
  mm->m_bEnableChapter = false;
  // With the feature off the text is ignored: the shared list still has 1-4 below, although
  // reading it through the facade now fails.
  mm->SetSharedChapterText("9");
  EXPECT_EQ(mm->GetChapterText(chapters), ZQ_FAILED);
  EXPECT_EQ(S().GetSharedList().m_szChapters, "1-4");
  Pairs front;
  // There is no job 7. The call reports the failure but still fills in the default cover settings,
  // so the caller has something usable to show.
  EXPECT_EQ(mm->GetFrontCoverSettings(front, 7), kMMFailed);
  Pairs defaults;
  S().BuildDefaultEntrySettings(MMFrontCover, defaults);
  EXPECT_EQ(front, defaults);
}

TEST_F(Production, AllowedOptionsOfAnEntry) {
  // A null constraining value lists every option. Naming an insert type leaves out what it rules
  // out: Gloss for Blank and A3 for Tab.
  struct Case {
    const char* key;
    const char* constraining;
    Keys keywords;
  };
  const Case cases[] = {
      {"*ZQMediaType", nullptr, {"-1", "Plain", "Gloss", "Tabstock", "HeavyTabstock"}},
      {"*ZQMediaType", "Blank", {"-1", "Plain", "Tabstock", "HeavyTabstock"}},
      {"*PageSize", "Tab", {"-1", "Letter", "Tabloid", "A4", "LetterTab", "CustomPageSize0"}},
  };
  for (const Case& c : cases) {
    Keys texts, keywords;
    ASSERT_EQ(mm->GetAllowedOptions(c.key, texts, keywords, c.constraining ? mm->FindInsertTypeOption(c.constraining)
                                                                              : nullptr,
                                    false),
              ZQ_OK);
    EXPECT_EQ(keywords, c.keywords) << c.key;
    ASSERT_FALSE(texts.empty());
    // The wildcard leads both lists under different names: its text is "*" and its keyword -1.
    EXPECT_EQ(texts.front(), "*");
  }
  // The jobs differ: the wildcard stands in front once.
  ASSERT_EQ(model->SetJobValue(1, StringPair("*ZQMediaType", "Gloss")), ZQ_OK);
  model->MergeSelectedJobValues();
  Keys texts, keywords;
  ASSERT_EQ(mm->GetAllowedOptions("*ZQMediaType", texts, keywords, nullptr, false), ZQ_OK);
  EXPECT_EQ(keywords, (Keys{"-1", "Plain", "Gloss", "Tabstock", "HeavyTabstock"}));
  // A setting without options leaves the lists alone.
  Keys kept = {"x"};
  // The same vector is passed for texts and keywords, so one check shows that a failed call
  // changes neither.
  EXPECT_EQ(mm->GetAllowedOptions("*NoSuchKey", kept, kept, nullptr, false), ZQ_FAILED);
  EXPECT_EQ(kept, Keys{"x"});
  // For the media type, the option that tab entries conflict through is the insert type Tab.
  EXPECT_EQ(mm->GetTabConflictOption("*ZQMediaType"), mm->FindInsertTypeOption("Tab"));
}

TEST_F(Production, TabPageSizesAndTabOptions) {
  struct Case {
    const char* size;
    bool tab;
  };
  // Tab inserts are constrained against A3 only, so every other size counts.
  const Case cases[] = {{"9x11", true}, {"A4TabThreeEightsInch", true}, {"LetterTab", true}, {"Letter", true},
                        {"Tabloid", true}, {"A3", false}, {"Tab", false}};
  for (const Case& c : cases) EXPECT_EQ(mm->IsTabPageSize(StringPair("*PageSize", c.size)), c.tab) << c.size;
  Keys texts, keywords;
  // Tabs cannot be printed on both sides, so duplex offers nothing but its off value, and no
  // wildcard stands in front.
  ASSERT_EQ(mm->GetTabOptions("*ZQDuplex", texts, keywords), ZQ_OK);
  EXPECT_EQ(keywords, Keys{"False"});
  EXPECT_EQ(texts, Keys{"Off"});
  // A duplex job still sees tab stock for its tabs; the duplex flag comes back.
  ASSERT_EQ(model->SetCurrentValue("*ZQDuplex", "LongEdge"), ZQ_OK);
  // The lists are emptied before they are used again, so that the search below cannot find a value
  // left by the earlier call.
  texts.clear();
  keywords.clear();
  ASSERT_EQ(mm->GetTabOptions("*ZQMediaType", texts, keywords), ZQ_OK);
  EXPECT_NE(std::find(keywords.begin(), keywords.end(), String("Tabstock")), keywords.end());
  // Long-edge duplex rules tab stock out. The listing therefore sets the job's duplex aside by its
  // option flag while it collects the values, and the flag must be on again afterwards, or later
  // checks would ignore duplex.
  EXPECT_TRUE(model->GetOptionFlag("*ZQDuplex"));
  // A failed listing restores it as well.
  EXPECT_EQ(mm->GetTabOptions("*NoSuchKey", texts, keywords), ZQ_FAILED);
  EXPECT_TRUE(model->GetOptionFlag("*ZQDuplex"));
  ASSERT_EQ(model->SetCurrentValue("*ZQDuplex", "False"), ZQ_OK);
  Pairs pairs;
  ASSERT_EQ(mm->GetEntryOptions("*ZQMediaType", pairs, true), ZQ_OK);
  // With the last argument true, the media types are narrowed to the tab stocks, as pairs of
  // keyword and display text.
  EXPECT_EQ(pairs, (Pairs{{"Tabstock", "Tab Stock"}, {"HeavyTabstock", "Heavy Tab Stock"}}));
  pairs.clear();
  ASSERT_EQ(mm->GetEntryOptions("*PageSize", pairs, false), ZQ_OK);
  ASSERT_FALSE(pairs.empty());
  // The plain listing starts with a real size; unlike GetAllowedOptions it puts no wildcard in
  // front.
  EXPECT_EQ(pairs.front().key, "Letter");
}

TEST_F(Production, ConflictsOfAnEntrysOption) {
  ZQOption* gloss = Option("*ZQMediaType", "Gloss");
  ZQOption* tabloid = Option("*PageSize", "Tabloid");
  ZQOption* longEdge = Option("*ZQDuplex", "LongEdge");
  ZQSettingControl* media = model->FindSettingControl("*ZQMediaType");
  ZQSettingControl* size = model->FindSettingControl("*PageSize");
  ZQSettingControl* duplex = model->FindSettingControl("*ZQDuplex");
  ASSERT_TRUE(gloss && tabloid && longEdge && media && size && duplex);
  // Verdict and mode are passed on as the last two arguments, and the last two fields are what
  // comes back. Conflict and constraint are separate results, because a conflict can be reported
  // without a constraint to show for it.
  struct Case {
    const char* name;
    ZQOption* option;
    ZQSettingControl* setting;
    Pairs entry;
    bool verdict;
    bool mode;
    bool conflict;
    bool constraint;
  };
  // Gloss and Tabloid exclude each other, which most rows use. An entry that already has Gloss as
  // its own media is not in conflict with Gloss even on Tabloid, but with the mode set its own
  // value is passed over and the page size decides. If its own value is the wildcard, the verdict
  // handed in becomes the answer, with no constraint to name.
  const Case cases[] = {
      {"other setting blocks", tabloid, size, {{"*ZQMediaType", "Gloss"}}, false, false, true, true},
      {"other setting allows", tabloid, size, {{"*ZQMediaType", "Plain"}}, false, false, false, false},
      {"wildcard is skipped", tabloid, size, {{"*ZQMediaType", "*"}}, false, false, false, false},
      {"own value decides", gloss, media, {{"*ZQMediaType", "Gloss"}, {"*PageSize", "Tabloid"}}, true, false, false,
       false},
      {"own wildcard and verdict", gloss, media, {{"*ZQMediaType", "*"}}, true, false, true, false},
      {"own wildcard, no verdict", gloss, media, {{"*ZQMediaType", "*"}}, false, false, false, false},
      {"mode looks past own", gloss, media, {{"*ZQMediaType", "Plain"}, {"*PageSize", "Tabloid"}}, false, true, true,
       true},
      {"imposition cover, duplex", longEdge, duplex, {{"*ZQMediaType", "Tabstock"}, {"*ImposeMMCover", "True"}}, false,
       false, true, true},
  };
  for (const Case& c : cases) {
    // Starts as null for each case, so that a constraint found for one row cannot pass for the
    // next.
    ZQConstraint* found = nullptr;
    EXPECT_EQ(mm->EntryConflictsWithOption(c.option, c.setting, c.entry, &found, c.verdict, c.mode), c.conflict)
        << c.name;
    EXPECT_EQ(found != nullptr, c.constraint) << c.name;
  }

  // Through the model: a blank insert of job 1 that takes the job's media
  // rules Gloss out.
  ASSERT_EQ(S().AddEntry(MMBlankInsert, {{"*ZQMediaType", "*"}}, "4", true, 1, 1), 0);
  bool used = false;
  // The flag reads as "some entry rules this value out". Both jobs are selected, so the insert in
  // job 1 counts.
  ASSERT_EQ(model->IsOptionInMixedMediaUse(StringPair("*ZQMediaType", "Gloss"), used, 0), ZQ_OK);
  EXPECT_TRUE(used);
  ASSERT_EQ(model->IsOptionInMixedMediaUse(StringPair("*ZQMediaType", "Plain"), used, 0), ZQ_OK);
  EXPECT_FALSE(used);
  // A duplex change passes over inserts, not over ranges.
  ASSERT_EQ(S().AddEntry(MMBlankInsert, {{"*ZQMediaType", "Tabstock"}}, "8", true, 1, 1), 0);
  ZQConstraint* found = nullptr;
  EXPECT_FALSE(mm->CheckEntriesAgainstOption(longEdge, 1, duplex, &found, 0));
  ASSERT_EQ(S().AddEntry(MMPageRange, {{"*ZQMediaType", "Tabstock"}}, "9", false, 0, 1), 0);
  // The insert and the range have the same tab stock. It is the kind of the entry that makes the
  // difference for duplex.
  EXPECT_TRUE(mm->CheckEntriesAgainstOption(longEdge, 1, duplex, &found, 0));
  EXPECT_NE(found, nullptr);
  // Takes the range out again, leaving the two blank inserts in job 1. The checks that follow
  // would otherwise meet the range too.
  S().RemoveEntry(S().GetList(1)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Tabstock"}}), 1);
  // Only the job with the insert: one selected job stands for the shared list.
  model->SetSelectedJobs({0});
  // With job 0 alone selected, the insert of job 1 no longer matters and Gloss is free again.
  ASSERT_EQ(model->IsOptionInMixedMediaUse(StringPair("*ZQMediaType", "Gloss"), used, 0), ZQ_OK);
  EXPECT_FALSE(used);
  // With the in-use key on, the option check of the model refuses Gloss.
  model->SetSelectedJobs({0, 1});
  ASSERT_FALSE(mm->TurnInUseKeyOn());
  // A negative result is a refusal. The insert's wildcard would turn into Gloss, which a blank
  // insert cannot take, while the insert type Tab set next meets no such entry.
  EXPECT_LT(model->SetCurrentValue("*ZQMediaType", "Gloss"), 0);
  EXPECT_EQ(model->SetCurrentValue("*ZQMMInsType", "Tab"), ZQ_OK);
}

TEST_F(Production, LentConstraintsResolveTheWildcardWithTheJobsValue) {
  // The entry sits at position 1 of job 0's list; job 1's media is Plain, job
  // 0's Gloss, which Tabloid cannot take.
  ASSERT_EQ(model->SetJobValue(0, StringPair("*ZQMediaType", "Gloss")), ZQ_OK);
  ASSERT_EQ(model->SetJobValue(1, StringPair("*ZQMediaType", "Plain")), ZQ_OK);
  // The same wildcard entry is put into job 0, job 1 and the shared list one at a time, so the
  // three lists differ in nothing but the job value the wildcard stands for.
  ASSERT_EQ(S().AddEntry(MMPageRange, {{"*ZQMediaType", "*"}}, "3", false, 0, 0), 0);
  ASSERT_EQ(S().AddEntry(MMPageRange, {{"*ZQMediaType", "*"}}, "3", false, 0, 1), 0);
  ASSERT_EQ(S().GetSharedList().AddEntry(MMPageRange, {{"*ZQMediaType", "*"}}, "3", false, 0), 0);
  // The document entry and the range: two entries, with the range at index 1.
  ASSERT_EQ(S().GetList(0)->GetEntryCount(), 2u);
  const StringPair inUse("*ZQMMInUse", "True"), tabloid("*PageSize", "Tabloid");
  ZQOption* on = Option("*ZQMMInUse", "True");
  ASSERT_NE(on, nullptr);
  // The lent constraints hang on the True option of the in-use key. The number taken here is the
  // measure for whether detaching has removed them again.
  const size_t before = on->GetConstraints().size();
  struct Case {
    int job;
    const char* current;
    bool constrained;
  };
  // The current value is set to the opposite of the job's own in the first two rows. Job 0 is
  // constrained by its Gloss although Plain is current, and job 1 with Plain is not although Gloss
  // is current. The last two rows follow the current value, as -1 has no job to ask.
  const Case cases[] = {{0, "Plain", true}, {1, "Gloss", false}, {-1, "Gloss", true}, {-1, "Plain", false}};
  for (const Case& c : cases) {
    // Changes the current value and leaves the jobs' stored ones alone, which the first two rows
    // depend on.
    ASSERT_EQ(model->SetCurrentValueOnly("*ZQMediaType", c.current), ZQ_OK);
    mm->AttachEntryConstraints(c.job, false);
    EXPECT_EQ(Constrained(tabloid, inUse) || Constrained(inUse, tabloid), c.constrained) << c.job << c.current;
    // Attaching and detaching come in pairs. Without the second call the next round would add to
    // constraints that belong to another job's entry.
    mm->DetachEntryConstraints();
    EXPECT_EQ(on->GetConstraints().size(), before);
  }
  // The shared list's wildcard reads the current value.
  ASSERT_EQ(model->SetCurrentValueOnly("*ZQMediaType", "Plain"), ZQ_OK);
  // Replaces the wildcard by a plain Gloss, so the entry lends a constraint although the current
  // media is Plain.
  S().SetEntrySettings(1, {{"*ZQMediaType", "Gloss"}}, -1);
  mm->AttachEntryConstraints(-1, false);
  EXPECT_NE(on->GetConstraints().size(), before);
  mm->DetachEntryConstraints();
  EXPECT_EQ(on->GetConstraints().size(), before);
}

TEST_F(Production, ConstraintFreeChoiceAfterAStepBack) {
  // Candidates line up with the settings by index, and positions tell which candidate was taken
  // for each. The chosen values are written back into the settings.
  struct Case {
    const char* name;
    Pairs settings;
    std::vector<Keys> candidates;
    ZQResult result;
    Pairs chosen;
    std::vector<int> positions;
  };
  // In the first row Gloss and Tabloid clash, and it is the media that moves: Plain at index 1
  // with Tabloid still at 0. In the second LongEdge is the last setting's single value, so
  // Tabstock gives way to Plain. The third has nothing to give way to and fails.
  const Case cases[] = {
      {"second adapts to the first",
       {{"*ZQMediaType", ""}, {"*PageSize", ""}},
       {{"Gloss", "Plain"}, {"Tabloid", "Letter"}},
       ZQ_OK,
       {{"*ZQMediaType", "Plain"}, {"*PageSize", "Tabloid"}},
       {1, 0}},
      {"last runs out, the one before moves on",
       {{"*ZQMediaType", "Tabstock"}, {"*ZQDuplex", ""}},
       {{"Tabstock", "Plain"}, {"LongEdge"}},
       ZQ_OK,
       {{"*ZQMediaType", "Plain"}, {"*ZQDuplex", "LongEdge"}},
       {1, 0}},
      {"first runs out",
       {{"*ZQMediaType", "Tabstock"}, {"*ZQDuplex", ""}},
       {{"Tabstock"}, {"LongEdge"}},
       ZQ_FAILED,
       {{"*ZQMediaType", "Tabstock"}, {"*ZQDuplex", "LongEdge"}},
       {1, 0}},
      {"wildcard stands for the current value",
       {{"*ZQMediaType", "Tabstock"}, {"*ZQDuplex", ""}},
       {{"Tabstock"}, {"*", "False"}},
       ZQ_OK,
       {{"*ZQMediaType", "Tabstock"}, {"*ZQDuplex", "False"}},
       {0, 1}},
  };
  // Sets what the wildcard of the last case stands for. As LongEdge it clashes with Tabstock, so
  // the search goes on to False at index 1.
  ASSERT_EQ(model->SetCurrentValue("*ZQDuplex", "LongEdge"), ZQ_OK);
  for (const Case& c : cases) {
    Pairs settings = c.settings;
    // One start position per setting, each at its first candidate.
    std::vector<int> positions(settings.size(), 0);
    EXPECT_EQ(mm->FindConstraintFreeValues(c.candidates, positions, settings), c.result) << c.name;
    EXPECT_EQ(settings, c.chosen) << c.name;
    // After a failure the positions have no promised value, so they are compared for successful
    // rows alone.
    if (c.result == ZQ_OK) {
      EXPECT_EQ(positions, c.positions) << c.name;
    }
  }
  Pairs settings = {{"*ZQDuplex", ""}};
  std::vector<int> positions;
  // The position list is empty while there is one setting. Lists of unequal length are refused
  // before any search.
  EXPECT_EQ(mm->FindConstraintFreeValues({{"False"}}, positions, settings), ZQ_FAILED);
}

TEST_F(Production, FittingAndDefaultMedia) {
  // A blank insert may not be Gloss: its media comes out as another type.
  Pairs blank = {{"*ZQMediaType", "Gloss"}, {"*ZQPCMID", "7"}};
  ASSERT_EQ(mm->FitEntrySettings(MMBlankInsert, blank, false), ZQ_OK);
  // The media type falls back to the wildcard. *ZQPCMID has no control in this offline model, and
  // its pair is passed through unchanged.
  EXPECT_EQ(blank, (Pairs{{"*ZQMediaType", "*"}, {"*ZQPCMID", "7"}}));
  EXPECT_TRUE(model->GetOptionFlag("*ZQMediaType"));
  // Tab media prefer a tab stock and the size as high as the job's page.
  Pairs media = {{"*PageSize", "A4"}, {"*ZQMediaType", "Plain"}, {"*ZQDuplex", "LongEdge"}};
  // The height is in thousandths of a point: 792000 is the 792 points of a Letter page. Plain
  // gives way to Tabstock, A4 to LetterTab, and duplex is turned off because tab stock does not
  // allow it.
  ASSERT_EQ(mm->FitTabMediaSettings(media, 792000), ZQ_OK);
  EXPECT_EQ(media, (Pairs{{"*PageSize", "LetterTab"}, {"*ZQMediaType", "Tabstock"}, {"*ZQDuplex", "False"}}));
  Pairs unknown = {{"*NoSuchKey", "x"}};
  EXPECT_EQ(mm->FitTabMediaSettings(unknown, -1), ZQ_FAILED);
  EXPECT_EQ(unknown, (Pairs{{"*NoSuchKey", "x"}}));
  // A failed fit leaves the entry and every option flag as they were.
  model->CreateSettingControl("KDMedia", 3, String(), StringPair("*ZQSheetGap", String()), false);
  // *ZQSheetGap was created without options, so no value can be fitted for it. The media type
  // could be fitted, but it must stay Gloss, since the entry is changed as a whole or not at all.
  Pairs refused = {{"*ZQMediaType", "Gloss"}, {"*ZQSheetGap", "5"}};
  EXPECT_EQ(mm->FitEntrySettings(MMBlankInsert, refused, false), ZQ_FAILED);
  EXPECT_EQ(refused, (Pairs{{"*ZQMediaType", "Gloss"}, {"*ZQSheetGap", "5"}}));
  EXPECT_TRUE(model->GetOptionFlag("*ZQMediaType"));
  EXPECT_EQ(mm->GetTabstockMediaType(), "Tabstock");
  // A height 10 thousandths off still counts as Letter, and 842000 is A4. The height of 500 points
  // below belongs to no size on offer and ends at Letter as well.
  EXPECT_EQ(mm->FindTabPageSize(792010), "Letter");
  EXPECT_EQ(mm->FindTabPageSize(842000), "A4");
  EXPECT_EQ(mm->FindTabPageSize(500000), "Letter");
  EXPECT_TRUE(mm->RefreshDefaultMedia(MMPageRange));
  // For tabs the refresh fills the settings of the tab set instead of an entry's defaults, and it
  // does so in the shared list and in the jobs.
  ASSERT_TRUE(mm->RefreshDefaultMedia(MMTabInsert));
  Pairs tabs;
  S().GetTabSetSettings(tabs, 1);
  Pairs shared;
  S().GetTabSetSettings(shared, -1);
  EXPECT_EQ(tabs, shared);
  EXPECT_FALSE(shared.empty());
}

TEST_F(Production, FinishingCheckWithSheetLimits) {
  // The flags are a bit set, so a request can fail in several ways at once. The return value says
  // whether a check took place: without a sheet count it is false with flag 1, and without a page
  // size it is false with no flag.
  struct Case {
    const char* name;
    Pairs request;
    bool checked;
    int32_t flags;
  };
  // Four marks too many sheets and 8 too few. 1024 marks sheets of mixed size: heights of 792 and
  // 1224 set it, and so do widths of 500 and 700 at equal height, unless one of them, like 612, is
  // the width of a tab size. Mixed heights with 60 sheets give 4 | 1024. Sizes are compared only
  // when stapling or folding is asked for.
  const Case cases[] = {
      {"no sheet count", {{"*PageSize", "Letter"}}, false, 1},
      // Both stapler groups report too many sheets: one flag.
      {"two groups, one flag", {{"SheetCount", "60"}, {"*ZQStapler", "Corner"}, {"*PageSize", "Letter"}}, true, 4},
      {"condition before the limit unmet", {{"SheetCount", "40"}, {"*ZQStapler", "Dual"}, {"*PageSize", "Letter"}},
       true, 0},
      {"condition after the limit", {{"SheetCount", "60"}, {"*ZQStapler", "Dual"}, {"*PageSize", "Letter"}}, true, 4},
      {"second group only", {{"SheetCount", "40"}, {"*ZQStapler", "Corner"}, {"*PageSize", "Letter"}}, true, 4},
      {"too few for the fold", {{"SheetCount", "1"}, {"*ZQFold", "HalfZFold"}, {"*PageSize", "Letter"}}, true, 8},
      {"no page size", {{"SheetCount", "1"}, {"*ZQStapler", "False"}}, false, 0},
      {"last limit of the group", {{"SheetCount", "2"}, {"*ZQStapler", "False"}, {"*PageSize", "Tabloid"}}, true, 256},
      {"mixed heights",
       {{"SheetCount", "60"},
        {"*ZQStapler", "Corner"},
        {"RasterRange", "1-2"},
        {"SheetSize0", "612 792"},
        {"SheetSize1", "792 1224"},
        {"*PageSize", "Letter"}},
       true,
       4 | 1024},
      {"mixed widths of no tab size",
       {{"SheetCount", "2"},
        {"*ZQStapler", "Corner"},
        {"RasterRange", "1-2"},
        {"SheetSize0", "500 792"},
        {"SheetSize1", "700 792"},
        {"*PageSize", "Letter"}},
       true,
       1024},
      {"one width is a tab size",
       {{"SheetCount", "2"},
        {"*ZQStapler", "Corner"},
        {"RasterRange", "1-2"},
        {"SheetSize0", "612 792"},
        {"SheetSize1", "700 792"},
        {"*PageSize", "Letter"}},
       true,
       0},
      {"no stapler, no fold: sizes not compared",
       {{"SheetCount", "2"},
        {"*ZQStapler", "False"},
        {"RasterRange", "1-2"},
        {"SheetSize0", "612 792"},
        {"SheetSize1", "792 1224"},
        {"*PageSize", "Letter"}},
       true,
       0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the flags are written in every row, also where the result is 0.
    // No entry has id 99, so the request alone decides.
    int32_t flags = -1;
    EXPECT_EQ(mm->CheckDocumentFinishConstraints(99, c.request, flags), c.checked) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
  }
  // The entry's own settings win over the request's.
  int32_t id = -1;
  // The id of -1 stands for no entry yet. A new one is made, and its id comes back in the
  // variable.
  S().FindOrAddFinishEntry(id, {{"*ZQStapler", "Corner"}}, true);
  ASSERT_GE(S().FindEntryIndex(id, -1), 0);
  int32_t flags = 0;
  // Forty sheets pass with Dual but not with Corner, as the table above shows. Flag 4 therefore
  // proves that the entry's Corner was used and not the Dual of the request.
  EXPECT_TRUE(mm->CheckDocumentFinishConstraints(id, {{"SheetCount", "40"}, {"*ZQStapler", "Dual"},
                                                      {"*PageSize", "Letter"}},
                                                 flags));
  EXPECT_EQ(flags, 4);
}

TEST_F(Production, LabelsSubsetFinishingAndPageSizeReset) {
  String label = "kept";
  EXPECT_EQ(ZQMixedMediaInfo::GetEntryKeyLabel("TotalCuts", label), 1);
  EXPECT_EQ(label, "Number of tabs in a set");
  // A key without a label of its own fails and leaves the caller's text as it was. The asterisk
  // counts: TotalCuts has a label and *TotalCuts has none.
  for (const char* key : {"*TotalCuts", "*Type"}) {
    label = "kept";
    EXPECT_EQ(ZQMixedMediaInfo::GetEntryKeyLabel(key, label), ZQ_FAILED);
    EXPECT_EQ(label, "kept");
  }
  // Returns the indexes of the matching pairs. Keys match by their beginning, after an optional
  // asterisk and with case: *StapleSet2 is in, while XPageRange1, foldset1 and FinishCount3 are
  // out.
  EXPECT_EQ(ZQMixedMediaInfo::FindFinishingDefinitionPairs(
                {{"*StapleSet2", "1"}, {"FinishDef", "x"}, {"Chapters", "1"}, {"XPageRange1", "1"}, {"PageRange", "2"},
                 {"FinishCount3", "1"}, {"foldset1", "1"}}),
            (std::vector<int32_t>{0, 1, 4}));
  EXPECT_TRUE(mm->UsesTabShift({"*ZQEngTabShift"}));
  EXPECT_FALSE(mm->UsesTabShift({}));

  // The page-size reset: only the entries whose size is not the job's go back.
  ASSERT_EQ(model->SetCurrentValueOnly("*PageSize", "Letter"), ZQ_OK);
  // Against a Letter job these are, in order, another size, the same size, the wildcard and a size
  // that goes with Letter in a half Z-fold. Only the first loses its page size, and
  // *CustomPageSize goes with it.
  const Pairs sizes[] = {{{"*PageSize", "A4"}, {"*CustomPageSize", "False"}, {"*ZQMediaType", "Gloss"}},
                         {{"*PageSize", "Letter"}, {"*CustomPageSize", "False"}},
                         {{"*PageSize", "*"}, {"*CustomPageSize", "False"}},
                         {{"*PageSize", "Tabloid"}}};
  const char* pages[] = {"2", "4", "6", "8"};
  for (int i = 0; i < 4; ++i) ASSERT_EQ(S().AddEntry(MMPageRange, sizes[i], pages[i], false, 0, -1), 0);
  Pairs untouched;
  // Index 1 in job 0 is the A4 range, the one the reset strips in the shared list. It is read
  // before and after to show that the jobs' lists are not touched.
  S().GetEntrySettings(1, untouched, 0, false);
  mm->ResetEntryPageSizes(-1);
  const ZQMMRangeList& shared = S().GetSharedList();
  EXPECT_EQ(shared.GetEntry(shared.FindEntryForNumber(2, MMPageRange))->m_vSettings, (Pairs{{"*ZQMediaType", "Gloss"}}));
  EXPECT_EQ(shared.GetEntry(shared.FindEntryForNumber(4, MMPageRange))->m_vSettings, sizes[1]);
  EXPECT_EQ(shared.GetEntry(shared.FindEntryForNumber(6, MMPageRange))->m_vSettings, sizes[2]);
  // Tabloid is Letter's half Z-fold partner.
  EXPECT_EQ(shared.GetEntry(shared.FindEntryForNumber(8, MMPageRange))->m_vSettings, sizes[3]);
  Pairs after;
  S().GetEntrySettings(1, after, 0, false);
  EXPECT_EQ(after, untouched);

  // No document entry with a range: "False" everywhere, the in-use key alone.
  ASSERT_EQ(model->SetCurrentValue("*ZQSubsetFinishingInUse", "True"), ZQ_OK);
  // Set to False beforehand, so the check below would notice if turning subset finishing off had
  // written to this key.
  ASSERT_EQ(model->SetCurrentValue("*ZQMMInUse", "False"), ZQ_OK);
  EXPECT_EQ(mm->UpdateSubsetFinishingInUse(-1), ZQ_OK);
  for (int job : {0, 1}) EXPECT_EQ(JobValue(job, "*ZQSubsetFinishingInUse"), "False");
  EXPECT_EQ(Current("*ZQSubsetFinishingInUse"), "False");
  EXPECT_EQ(Current("*ZQMMInUse"), "False");
  // A document entry with a range: both keys follow for the job.
  ZQMMRangeList& job1 = *S().GetList(1);
  // Writes the range straight into the document entry, past the list's checks, because the in-use
  // update looks at nothing but the stored text.
  for (size_t i = 0; i < job1.GetEntryCount(); ++i)
    if (job1.GetEntry(static_cast<int32_t>(i))->m_iKind == MMDocument)
      job1.GetEntry(static_cast<int32_t>(i))->m_szPaperRange = "1-3";
  EXPECT_EQ(mm->UpdateSubsetFinishingInUse(1), ZQ_OK);
  EXPECT_EQ(JobValue(1, "*ZQSubsetFinishingInUse"), "True");
  EXPECT_EQ(JobValue(1, "*ZQMMInUse"), "True");
  EXPECT_EQ(JobValue(0, "*ZQSubsetFinishingInUse"), "False");
}

TEST_F(Production, WrapCoverSizes) {
  // The description has neither the booklet nor the fold setting, so both are created here with
  // just the values the function is asked about.
  model->CreateSettingControl("KDMedia", 1, String(), StringPair("*ZQRIPBooklet", String()), false);
  model->SetControlOptions("*ZQRIPBooklet", {StringPair("False", ""), StringPair("WrapCoverBookA", "")}, false);
  model->CreateSettingControl("KDMedia", 1, String(), StringPair("*ZQFoldOpt", String()), false);
  model->SetControlOptions("*ZQFoldOpt", {StringPair("False", ""), StringPair("True", "")}, false);
  ASSERT_EQ(model->SetCurrentValueOnly("*PageSize", "Letter"), ZQ_OK);
  ASSERT_EQ(model->SetCurrentValueOnly("*ZQRIPBooklet", "WrapCoverBookA"), ZQ_OK);
  ASSERT_EQ(model->SetCurrentValueOnly("*ZQFoldOpt", "False"), ZQ_OK);
  const Keys offered = {"Letter", "Tabloid", "A4", "A3"};
  // The list is passed in and changed in place, so each part of the test starts from the same
  // offered sizes.
  Keys sizes = offered;
  mm->UpdateWrapCoverSizes("*PageSize", sizes);
  EXPECT_EQ(sizes, offered);  // not a mixed-media booklet
  // The booklet flag and the key *PageSize are both needed. With the flag on, another key still
  // leaves the list alone.
  model->m_bMixedMediaBooklet = true;
  mm->UpdateWrapCoverSizes("*ZQPrintSize", sizes);
  EXPECT_EQ(sizes, offered);
  mm->UpdateWrapCoverSizes("*PageSize", sizes);
  // Without the fold the cover is one page wide, so the job's own Letter is left, and its 612 by
  // 792 points are kept as a custom size map.
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0], "Letter");
  ASSERT_EQ(model->Seldom().m_szCustomPageSizeMaps.size(), 1u);
  EXPECT_EQ(model->Seldom().m_szCustomPageSizeMaps[0].value, "612 792");
  // Half Z-fold on: the sizes twice as wide as the page, the page, the fold.
  model->m_strOEM = "Zqn";
  ASSERT_EQ(model->SetCurrentValueOnly("*ZQFoldOpt", "True"), ZQ_OK);
  sizes = offered;
  mm->UpdateWrapCoverSizes("*PageSize", sizes);
  // Twice the 612 points of Letter is 1224, the long side of Tabloid, which is why Tabloid stays
  // and leads the list. The folded size itself, 1224 by 792, has no name and is offered under the
  // key of its custom map.
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0], "Tabloid");
  EXPECT_EQ(sizes[1], "Letter");
  // Still one map: the entry of the earlier call has been replaced and not added to.
  ASSERT_EQ(model->Seldom().m_szCustomPageSizeMaps.size(), 1u);
  EXPECT_EQ(model->Seldom().m_szCustomPageSizeMaps[0].value, "1224 792");
  EXPECT_EQ(sizes[2], model->Seldom().m_szCustomPageSizeMaps[0].key);
}

}  // namespace
}  // namespace mmtest

namespace mmtest {
namespace {

TEST_F(Production, DisplayOrderAndConversionsOfTheSharedList) {
  ZQMMRangeList& shared = S().GetSharedList();
  ASSERT_EQ(S().SetFrontCover(true, -1), 0);
  ASSERT_EQ(shared.AddEntry(MMPageRange, {{"*PageSize", "Letter"}, {"*ZQMediaType", "Tabstock"}}, "5", false, 0), 0);
  ASSERT_EQ(shared.AddEntry(MMPageRange, {{"*PageSize", "A3"}, {"*ZQMediaType", "Tabstock"}}, "7", false, 0), 0);
  ASSERT_EQ(shared.AddEntry(MMBlankInsert, {{"*ZQMediaType", "Plain"}}, "5", true, 1), 0);
  S().BuildDisplayOrder();
  const size_t shown = S().GetDisplayOrder().m_aDisplayOrder.size();
  // The order leaves out no entry of the shared list: front cover, document, insert before 5,
  // range 5 and range 7 take positions 1 to 5.
  ASSERT_EQ(shown, shared.GetEntryCount());
  EXPECT_EQ(S().GetDisplayedEntryIndex(1), shared.FindFrontCover());
  EXPECT_EQ(S().GetDisplayedEntryIndex(0), -1);
  EXPECT_EQ(S().GetDisplayedEntryIndex(static_cast<int32_t>(shown) + 1), -1);
  int32_t kind = 0;
  String text;
  Pairs settings;
  // After the front cover and the document entry: the insert before page 5.
  ASSERT_TRUE(S().ReadDisplayedEntry(kind, text, settings, 3, false));
  EXPECT_EQ(kind, MMBlankInsert);
  EXPECT_EQ(text, "^5");
  // Position 5 is the range on page 7. Read for its media, the text is the page size A3 and not
  // the page number.
  ASSERT_TRUE(S().ReadDisplayedEntry(kind, text, settings, 5, true));
  EXPECT_EQ(kind, MMPageRange);
  EXPECT_EQ(text, "A3");
  EXPECT_FALSE(S().ReadDisplayedEntry(kind, text, settings, 0, true));

  // Ranges on tab stock in a size that tab inserts take become tab ranges.
  S().MarkTabStockRanges(-1, 0);
  // Page 5 on Letter is now found as a tab range. Page 7 has the same tab stock but is A3, which
  // tab inserts cannot take, so it is still an ordinary range.
  EXPECT_EQ(shared.GetEntry(shared.FindEntryForNumber(5, MMTabRange))->m_iKind, MMTabRange);
  EXPECT_GE(shared.FindEntryForNumber(7, MMPageRange), 0);

  // A tab entry of the old form gets a type, a number and values on offer.
  ASSERT_EQ(shared.AddEntry(MMTabInsert, {{"*TabNum", "9"}, {"*PageSize", "A3"}}, "8", false, 1), 0);
  EXPECT_TRUE(mm->ConvertLegacyTabs());
  // The indexes in the order could be stale after a conversion, so it is emptied and has to be
  // built again.
  EXPECT_TRUE(S().GetDisplayOrder().m_aDisplayOrder.empty());
  const ZQMMSetting* tab = nullptr;
  for (size_t i = 0; i < shared.GetEntryCount(); ++i)
    if (shared.GetEntry(static_cast<int32_t>(i))->m_iKind == MMTabInsert) tab = shared.GetEntry(static_cast<int32_t>(i));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetSetting("*Type"), "QVTabInsert");
  // The number 9 is replaced by the entry's place among the converted tabs. A3 is not on offer for
  // tabs and becomes Letter, and the insert after page 8 turns into one before page 9.
  EXPECT_EQ(tab->GetSetting("*TabNum"), "1");
  EXPECT_EQ(tab->GetSetting("*PageSize"), "Letter");
  EXPECT_EQ(tab->m_szPaperRange, "9");
  EXPECT_TRUE(tab->m_bInsertBefore);
  // A second run finds the entry typed and reports that nothing was left to convert, so calling it
  // again does no harm.
  EXPECT_FALSE(mm->ConvertLegacyTabs());
}

TEST_F(Production, TabTextIsPlacedOnTheJobsList) {
  ASSERT_EQ(S().AddEntry(MMTabInsert, {{"*TabNum", "2"}, {"*Type", "TabInsert"}, {"*Text", "B"}, {"*Fontsize", "12"},
                                       {"*Align", "center"}},
                         "3", true, 1, 1),
            0);
  // Page size and tab order belong to the whole tab set. The layout takes them from here, not from
  // the tab entry, which has just its text settings.
  Pairs tabSet = {{"*PageSize", "Letter"}, {"*ZQMMTabOrder", "FirstToLast"}};
  S().SetTabSetSettings(tabSet, -1);
  S().LayOutTabs(0);
  const ZQMMRangeList& job1 = *S().GetList(1);
  // The pointer is kept over both layout calls, so this relies on the layout changing entries in
  // place.
  const ZQMMSetting* tab = job1.GetEntry(job1.FindEntryForNumber(3, MMTabInsert));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->GetSetting("*Coord"), "");  // job 0 was laid out, not job 1
  S().LayOutTabs(1);
  EXPECT_NE(tab->GetSetting("*Coord"), "");
  // A placed tab carries its position as two numbers with a colon between them.
  EXPECT_NE(tab->GetSetting("*Coord").find(':'), String::npos);
}

}  // namespace
}  // namespace mmtest

namespace mmtest {
namespace {

TEST_F(Production, TemplateFormReadsBackIntoDefinitionPairs) {
  for (const char* key : {"RangeNum3", "RangeProp0_1", "MM_A2_Text", "SheetRange1", "PageRange"})
    EXPECT_TRUE(ZQMixedMediaInfo::IsTemplateKey(key)) << key;
  // Template keys are matched from their start and by case, so a prefix in front or a small first
  // letter is enough to fail.
  for (const char* key : {"Chapters", "XRangeNum1", "rangenum0"}) EXPECT_FALSE(ZQMixedMediaInfo::IsTemplateKey(key));

  // Covers the rules of reading in one list. A range of "*" becomes an empty PaperRange, and a
  // cover becomes Front or Back instead. MM_A0 is replaced by its group's text settings, and
  // Color:0:0:1 is split at its first colon. What belongs to no range is dropped: the group MM_A7,
  // the properties of range 9, ChaptersOn and Unrelated.
  Pairs list = {{"Chapters", "1,5"},
                {"RangeNum0", "1"},
                {"RangeProp0_0", "ZQMMCover:PrintFront"},
                {"RangeProp0_1", "*ZQMediaType:Plain"},
                {"PageRange1", "2-3"},
                {"RangeNum1", "*"},
                {"RangeProp1_0", "MM_A0"},
                {"RangeProp1_1", "Color:0:0:1"},
                {"MM_A0_Text", "Part 1"},
                {"MM_A0_Font", "Courier"},
                {"MM_A7_Text", "nobody's"},
                {"SheetRange1", "1"},
                {"ChaptersOn", "True"},
                {"SubsetFinishing", "True"},
                {"Unrelated", "x"},
                // Range 2 is missing: range 3 is still read.
                {"RangeNum3", "-1"},
                {"RangeProp3_0", "ZQMMCover:PrintBack"},
                {"RangeProp3_1", "PageSize:A4"},
                {"RangeProp3_2", "ZQPrintSize:A3"},
                {"RangeNum4", "7"},
                {"RangeProp4_0", "ZQPrintSize:CustomPrintSize"},
                {"RangeProp4_1", "CustomPrintSize:600 800"},
                {"RangeNum5", "9"},
                {"RangeProp5_0", "PageSize:CustomPageSize0"},
                {"RangeNum6", "11"},
                {"RangeProp6_0", "PageSize:A4"},
                {"RangeProp6_1", "CustomPageSize:500 700"},
                {"RangeProp9_0", "ZQMediaType:Gloss"}};
  mm->ReadTemplateRanges(list);
  // Document-wide pairs come first, then the ranges by number. ZQPrintSize wins over PageSize, so
  // range 3 is A3. Dimensions turn any size into CustomPageSize0, as in ranges 4 and 6, while a
  // custom size without dimensions, range 5, falls back to the wildcard.
  EXPECT_EQ(list, (Pairs{{"SubsetFinishing", "True"},
                         {"Chapters", "1,5"},
                         {"SheetRange1", "1"},
                         {"PageRange1", "2-3"},
                         {"Front", "1"},
                         {"*ZQMMCover", "PrintFront"},
                         {"*ZQMediaType", "Plain"},
                         {"PaperRange", ""},
                         {"*Color", "0:0:1"},
                         {"*Text", "Part 1"},
                         {"*Font", "Courier"},
                         {"Back", "-1"},
                         {"*ZQMMCover", "PrintBack"},
                         {"*PageSize", "A3"},
                         {"PaperRange", "7"},
                         {"*PageSize", "CustomPageSize0"},
                         {"*CustomPageSize", "600 800"},
                         {"PaperRange", "9"},
                         {"*PageSize", "*"},
                         {"PaperRange", "11"},
                         {"*PageSize", "CustomPageSize0"},
                         {"*CustomPageSize", "500 700"}}));
  // An empty list has to stay empty, with no pairs for a range or chapters added.
  Pairs empty;
  mm->ReadTemplateRanges(empty);
  EXPECT_TRUE(empty.empty());

  // A range whose settings are all the document's is written as its range
  // text alone; it reads back as that range with the default settings, and
  // is written as the same record again.
  Pairs bare = {{"RangeNum0", "2-3"}, {"RangeProp0_0", "ZQMediaType:Plain"}, {"RangeNum1", "8"}};
  mm->ReadTemplateRanges(bare);
  // The converted pairs are read into job 0 alone, which the loops below and the writing back then
  // use.
  ASSERT_EQ(S().ReadDefinition(bare, 0), 0);
  const ZQMMRangeList* job = S().GetList(0);
  std::vector<String> texts;
  for (int32_t i = 0; job->GetEntryKind(i) != 0; ++i)
    if (job->GetEntryKind(i) == MMPageRange) texts.push_back(job->GetEntry(i)->m_szPaperRange);
  EXPECT_EQ(texts, (std::vector<String>{"2-3", "8"}));
  Pairs defaults, eight;
  S().BuildDefaultEntrySettings(MMPageRange, defaults);
  for (int32_t i = 0; job->GetEntryKind(i) != 0; ++i)
    if (job->GetEntry(i)->m_szPaperRange == "8") eight = job->GetEntry(i)->m_vSettings;
  EXPECT_EQ(eight, defaults);
  // Writes the job back out and turns it into the template form. Range 8 has default settings
  // throughout, and as wildcards are not written, its record is the range number alone.
  Pairs again;
  ASSERT_EQ(S().WriteDefinition(again, 0, false), 0);
  mm->WriteTemplateRanges(again);
  EXPECT_EQ(again, (Pairs{{"RangeNum0", "2-3"}, {"RangeProp0_0", "ZQMediaType:Plain"}, {"RangeNum1", "8"}}));
}

}  // namespace
}  // namespace mmtest

namespace mmtest {
namespace {

TEST_F(Production, TemplateFormWrittenFromDefinitionPairs) {
  // The group key drops the asterisk of the setting, and the number is the group's.
  EXPECT_EQ(ZQMixedMediaInfo::MakeGroupSettingKey("*Font", 0), "MM_A0_Font");
  EXPECT_EQ(ZQMixedMediaInfo::MakeGroupKey(12), "MM_A12");
  // A tab text key needs its asterisk, its exact case and its full name.
  for (const char* key : {"*text", "Text", "*TextX"}) EXPECT_FALSE(ZQMixedMediaInfo::IsTabTextKey(key)) << key;
  EXPECT_TRUE(ZQMixedMediaInfo::IsTabTextKey("*Coord"));
  model->m_szZQSpecialOptions.push_back(StringPair("*ZQCodeBase", "6"));
  struct Case {
    const char* name;
    Pairs in;
    Pairs out;
  };
  // A PageRange equal to the range is left out and a different one becomes a property, but a
  // second PageRange opens a record of its own. Tab text settings move into a group, with MM_A0
  // left in their place. The pre-printed front cover is written as a blank insert before page 1,
  // so its range is ^1.
  const Case cases[] = {
      {"first entry", {{"PaperRange", ""}, {"*ZQMediaType", "Plain"}}, {{"RangeNum0", "*"}, {"RangeProp0_0", "ZQMediaType:Plain"}}},
      {"page range as the range", {{"PaperRange", "3-5"}, {"PageRange", "3-5"}}, {{"RangeNum0", "3-5"}}},
      {"page range of its own",
       {{"PaperRange", "3-5"}, {"PageRange", "7"}},
       {{"RangeNum0", "3-5"}, {"RangeProp0_0", "PageRange:7"}}},
      {"second page range starts a record",
       {{"PaperRange", "3"}, {"PageRange", "3"}, {"PageRange", "8"}},
       {{"RangeNum0", "3"}, {"RangeNum1", "8"}}},
      {"wildcard and empty size name", {{"PaperRange", "2"}, {"*ZQDuplex", "*"}, {"*ZQSizeName", ""}}, {{"RangeNum0", "2"}}},
      {"chapters", {{"Chapters", "5,9"}, {"SubsetFinishing", "True"}},
       {{"ChaptersOn", "True"}, {"Chapters", "5,9"}, {"SubsetFinishing", "True"}}},
      {"subset finishing without chapters", {{"SubsetFinishing", "True"}}, {{"SubsetFinishing", ""}}},
      {"tab-text group",
       {{"PaperRange", "3"}, {"*ZQMediaType", "Tabstock"}, {"*Text", "Intro"}, {"*Font", "Helvetica"}},
       {{"RangeNum0", "3"},
        {"RangeProp0_0", "ZQMediaType:Tabstock"},
        {"RangeProp0_1", "MM_A0"},
        {"MM_A0_Text", "Intro"},
        {"MM_A0_Font", "Helvetica"}}},
      {"pre-printed front cover",
       {{"Front", ""}, {"PaperRange", "1"}, {"*ZQMMCover", "PrintFront"}, {"*ZQBookCoverInType", "PrePrinted"},
        {"*ZQMediaType", "Plain"}},
       {{"RangeNum0", "^1"},
        {"RangeProp0_0", "ZQMMInsType:Blank"},
        {"RangeProp0_1", "IsCover:True"},
        {"RangeProp0_2", "ZQMediaType:Plain"},
        {"RangeProp0_3", "ZQBookCoverInType:PrePrinted"}}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) {
    // Works on a copy, because the list is rewritten in place and the row should stay as it is for
    // a failure message.
    Pairs list = c.in;
    mm->WriteTemplateRanges(list);
    EXPECT_EQ(list, c.out) << c.name;
  }
  // Written and read back: the same definition pairs.
  Pairs list = {{"PaperRange", "3"}, {"*ZQMediaType", "Tabstock"}, {"*Text", "Intro"}};
  // The text leaves as MM_A0_Text and has to come back as *Text in its old place, without a trace
  // of the group.
  mm->WriteTemplateRanges(list);
  mm->ReadTemplateRanges(list);
  EXPECT_EQ(list, (Pairs{{"PaperRange", "3"}, {"*ZQMediaType", "Tabstock"}, {"*Text", "Intro"}}));
}

TEST_F(Production, TabListTemplatesAndTheLastTabSet) {
  // Builds a job of 20 pages with a back cover and the given number of tabs on pages 2, 4, 6 and
  // so on. The cover comes first, so it is range 0 and the tabs count from range 1.
  auto tabList = [](const char* cuts, int tabs) {
    Pairs list = {{"*JobTotalCuts", cuts}, {"num pages", "20"}, {"Back", ""}, {"*ImposeMMBkCover", "True"}};
    for (int i = 0; i < tabs; ++i) {
      list.push_back(StringPair("PaperRange", IntToString(2 * i + 2)));
      list.push_back(StringPair("*Type", "TabInsert"));
      list.push_back(StringPair("*Text", "T"));
      list.push_back(StringPair("*ZQMediaType", "Tabstock"));
    }
    return list;
  };
  // Counts the records written. The back cover is one of them, so three tabs give 4.
  auto rangeCount = [](const Pairs& list) {
    return std::count_if(list.begin(), list.end(), [](const StringPair& p) { return p.key.StartsWith("RangeNum"); });
  };
  // With PDF tabs every tab is numbered and no set is completed.
  model->m_bServerPDFSupport = true;
  Pairs pdf = tabList("5", 3);
  mm->WriteTemplateRanges(pdf);
  EXPECT_EQ(rangeCount(pdf), 4);
  // Range 3 is the third tab. Its settings are written directly as properties, and the text group
  // is left out.
  EXPECT_EQ(FindPairValue(pdf, "RangeProp3_0"), "TabNum:3");
  EXPECT_EQ(FindPairValue(pdf, "RangeProp3_1"), "ZQMMInsType:Tab2");
  EXPECT_EQ(FindPairValue(pdf, "RangeProp3_2"), "TotalCuts:5");
  EXPECT_EQ(FindPairValue(pdf, "RangeProp3_3"), "Type:TabInsert");
  EXPECT_EQ(FindPairValue(pdf, "RangeProp3_4"), "ZQMediaType:Tabstock");
  EXPECT_EQ(std::count_if(pdf.begin(), pdf.end(), [](const StringPair& p) { return p.key.StartsWith("MM_A"); }), 0);

  // Without: 7 tabs in sets of 5 get three kickouts counting down from the
  // last page, and the imposed back cover takes the page before them.
  model->m_bServerPDFSupport = false;
  Pairs seven = tabList("5", 7);
  mm->WriteTemplateRanges(seven);
  // Seven tabs leave 7 - 5 = 2 in the last set, which needs 3 more. With the cover that makes 1 +
  // 7 + 3 = 11 ranges, the kickouts being 8, 9 and 10. They take pages 20, 19 and 18, so the cover
  // moves to 17.
  EXPECT_EQ(rangeCount(seven), 11);
  EXPECT_EQ(FindPairValue(seven, "RangeNum0"), "17");
  EXPECT_EQ(FindPairValue(seven, "RangeProp1_1"), "JobTotalCuts:5");
  const char* pages[] = {"20", "19", "18"};
  for (int i = 0; i < 3; ++i) {
    const String n = IntToString(8 + i);
    EXPECT_EQ(FindPairValue(seven, "RangeNum" + n), pages[i]);
    EXPECT_EQ(FindPairValue(seven, "RangeProp" + n + "_0"), "Type:TabKickout");
    EXPECT_EQ(FindPairValue(seven, "RangeProp" + n + "_1"), "ZQMediaType:Tabstock");
    EXPECT_EQ(FindPairValue(seven, "RangeProp" + n + "_2"), "ZQFold:None");
    EXPECT_EQ(FindPairValue(seven, "RangeProp" + n + "_3"), "ZQStapler:None");
  }
  // A full last set, or no cuts, adds nothing.
  for (const char* cuts : {"5", "0"}) {
    Pairs full = tabList(cuts, 5);
    mm->WriteTemplateRanges(full);
    // Five tabs and the cover make 6. Without kickouts in the way, the back cover keeps -1 for the
    // last page.
    EXPECT_EQ(rangeCount(full), 6) << cuts;
    EXPECT_EQ(FindPairValue(full, "RangeNum0"), "-1") << cuts;
  }
  // An eject tray becomes the kickouts' output bin.
  Pairs tray = tabList("5", 4);
  // Four tabs in sets of 5 need one kickout, which is range 5 after the cover and the tabs. Its
  // bin takes the place of the fold property.
  tray.push_back(StringPair("*ZQTabEjectTray", "Bin2"));
  mm->WriteTemplateRanges(tray);
  EXPECT_EQ(FindPairValue(tray, "RangeProp5_2"), "ZQOutputBin:Bin2");
  // A cut count beyond any tab stock completes at most one default set.
  Pairs huge = tabList("100000000", 1);
  mm->WriteTemplateRanges(huge);
  // The cover and one tab, plus 4 kickouts to fill a set of 5. Taken at its word, the cut count
  // would add almost a hundred million ranges.
  EXPECT_EQ(rangeCount(huge), 2 + 4);
}

}  // namespace
}  // namespace mmtest

namespace mmtest {
namespace {

TEST_F(Production, CatalogFamiliesOfTemplateRanges) {
  // Ranges 0 and 2 name the same paper and size in family 12, and range 1 another paper of that
  // family. The order of the three properties differs between the ranges, so the code cannot rely
  // on the family coming last.
  const Pairs list = {{"Chapters", "1"},
                      {"RangeNum0", "2"},
                      {"RangeProp0_0", "ZQPCMID:57"},
                      {"RangeProp0_1", "MM_A3"},
                      {"RangeProp0_2", "ZQMediaType:*"},
                      {"RangeProp0_3", "ZQSizeName:A4"},
                      {"RangeProp0_4", "ZQPCMGID:12"},
                      {"PageRange1", "3"},
                      {"RangeNum1", "4"},
                      {"RangeProp1_0", "ZQPCMGID:12"},
                      {"RangeProp1_1", "ZQPCMID:58"},
                      {"RangeProp1_2", "ZQSizeName:A3"},
                      {"MM_A3_Text", "x"},
                      {"RangeNum2", "6"},
                      {"RangeProp2_0", "ZQPCMGID:12"},
                      {"RangeProp2_1", "ZQPCMID:57"},
                      {"RangeProp2_2", "ZQSizeName:A4"}};
  std::map<String, Pairs> families;
  mm->CollectRangeCatalogFamilies(list, families);
  ASSERT_EQ(families.size(), 1u);
  // The family holds each pair of paper and size once: range 2 repeats 57 with A4 and adds
  // nothing.
  EXPECT_EQ(families["12"], (Pairs{{"*ZQPCMID", "57"}, {"*ZQSizeName", "A4"}, {"*ZQPCMID", "58"}, {"*ZQSizeName", "A3"}}));

  Pairs restored = list;
  mm->RestoreRangeCatalogFamilies(restored);
  // The family number takes the place of the paper number, and the separate family property goes
  // away. The wildcard media type is dropped too, so the properties are counted anew: size moves
  // from 3 to 2 in range 0. All of them are written behind the other pairs.
  EXPECT_EQ(restored, (Pairs{{"Chapters", "1"},
                             {"RangeNum0", "2"},
                             {"PageRange1", "3"},
                             {"RangeNum1", "4"},
                             {"MM_A3_Text", "x"},
                             {"RangeNum2", "6"},
                             {"RangeProp0_0", "ZQPCMID:12"},
                             {"RangeProp0_1", "MM_A3"},
                             {"RangeProp0_2", "ZQSizeName:A4"},
                             {"RangeProp1_0", "ZQPCMID:12"},
                             {"RangeProp1_1", "ZQSizeName:A3"},
                             {"RangeProp2_0", "ZQPCMID:12"},
                             {"RangeProp2_1", "ZQSizeName:A4"}}));
}

// A raster range near the top of the 64-bit numbers is walked without any
// number passing it.
TEST_F(Production, FinishingCheckOfRasterRangesAtTheTop) {
  // The first range ends at the largest signed 64-bit number, where stepping once more would
  // overflow. The upper end of the second does not fit into 64 bits at all. The third spans so
  // many numbers that a walk has to stop early for the test to finish.
  for (const char* range : {"9223372036854775806-9223372036854775807", "9223372036854775806-99999999999999999999",
                            "0-9223372036854775807"}) {
    const Pairs request = {{"SheetCount", "2"},        {"*ZQStapler", "Corner"},   {"RasterRange", range},
                           {"SheetSize0", "612 792"}, {"SheetSize1", "612 792"}, {"*PageSize", "Letter"}};
    int32_t flags = -1;
    EXPECT_TRUE(mm->CheckDocumentFinishConstraints(99, request, flags)) << range;
    // Both sheets have the same size, so the mixed-size flag must stay off; the other flags are
    // not looked at.
    EXPECT_EQ(flags & 1024, 0) << range;
  }
}

}  // namespace
}  // namespace mmtest
