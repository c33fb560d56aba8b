// The job manager's key/value lists of jobs: the split of stored settings,
// the lists laid over a base list, the feature lists, the refresh of the
// jobs' key lists and the loading of jobs into the settings model.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/debug.h>

#include "tests/quillset/qvmanager/JobModelFixture.h"
#include "quillset/Qvcc/ZQClasses/ZQPasswordCipher.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"

namespace {

using Pairs = KeyValuePairList;
using Keys = std::vector<String>;

// Reports of null job slots are expected here; they are not shown.
struct QuietAsserts {
  // The member initialiser installs Ignore and stores what wxSetAssertHandler returns, which is
  // the handler in force until then.
  QuietAsserts() : previous(wxSetAssertHandler(&QuietAsserts::Ignore)) {}
  // Putting the earlier handler back matters because it is global to the process: without this,
  // later tests would lose their assert reports as well.
  ~QuietAsserts() { wxSetAssertHandler(previous); }
  // The parameters must match wxAssertHandler_t exactly. The empty body lets the code under test
  // run on after a failed assert.
  static void Ignore(const wxString&, int, const wxString&, const wxString&, const wxString&) {}
  wxAssertHandler_t previous;
};

// The quiet member lives as long as the fixture object, so asserts stay silent through SetUp, the
// test body and TearDown, where the jobs are deleted. As a member of the derived class it goes
// before the base class's manager and model, whose destructors run under the earlier handler
// again.
class JobSettings : public qvtest::JobModelTest {
 protected:
  QuietAsserts quiet;
  // This hides the base class's Open and takes its arguments in another order, with the host kind
  // first. A second call in the middle of a test deletes all jobs added so far and replaces the
  // manager and the model, so job pointers from before the call must not be used after it.
  void Open(int hostKind, int scope = 2, const char* ppd = "servers/demo/ppd/demo.ppd") {
    JobModelTest::Open(ppd, hostKind, scope);
  }
  void SetUp() override { Open(0); }
  QVJob* Add(const String& id, const Pairs& settings = {}) { return AddJob(id, settings); }
  // Each call splits into two fresh lists, so nothing is left over from an earlier split. The
  // first list is returned; the second is handed out only when the caller passes a place for it.
  Pairs Split(QVJob* job, Pairs* extra = nullptr) {
    Pairs a, b;
    manager->SplitJobSettings(job, a, b);
    if (extra) *extra = b;
    return a;
  }
  // A search of its own is needed because an empty result of FindPairValue does not tell a missing
  // key from a key stored with an empty value.
  static bool HasKey(const Pairs& list, const String& key) {
    for (const StringPair& p : list)
      if (p.key == key) return true;
    return false;
  }
};

// ---- the split ------------------------------------------------------------------------------

TEST_F(JobSettings, SplitSendsSettingsMixedMediaAndChaptersTheirWays) {
  // The keys come with and without the leading star. Settings and the mixed-media key must leave
  // with exactly one star, so PageSize gains it and *ZQDuplex keeps its own. The chapter keys go
  // to the second list without a star, and status goes to neither list.
  QVJob* job = Add(L"J", {{L"PageSize", L"A4"},
                          {L"*ZQDuplex", L"DuplexTumble"},
                          {L"ZQPCMGID", L"7"},
                          {L"status", L"held"},
                          {L"ChaptersOn", L"True"},
                          {L"SubsetFinishing", L"1-4"}});
  Pairs extra;
  EXPECT_EQ(Split(job, &extra), (Pairs{{L"*PageSize", L"A4"}, {L"*ZQDuplex", L"DuplexTumble"}, {L"*ZQPCMGID", L"7"}}));
  EXPECT_EQ(extra, (Pairs{{L"ChaptersOn", L"True"}, {L"SubsetFinishing", L"1-4"}}));
  EXPECT_FALSE(manager->IsSubsetFinishingKept());  // ChaptersOn was there

  // This job has SubsetFinishing but no ChaptersOn, so the manager keeps the text. The flag and
  // the text belong to the manager and describe the last split, not a certain job.
  QVJob* other = Add(L"K", {{L"SubsetFinishing", L"2-3"}});
  Split(other);
  EXPECT_TRUE(manager->IsSubsetFinishingKept());
  EXPECT_EQ(manager->GetSubsetFinishingText(), L"2-3");
}

TEST_F(JobSettings, ChaptersLoseTheInternalOnesAsASortedSetDifference) {
  // For 3,1,2,2 without 2, the sorted parts 1,2,2,3 lose one 2 and give 1,2,3. An empty internal
  // list leaves the text as it was, unsorted and with its duplicate. In 5,,4, the empty part
  // between the commas counts and sorts first, so removing 4 leaves an empty part and 5, written
  // as ,5. A numeric sort would turn 10,9 into 9,10, which is not expected here.
  struct {
    const wchar_t* chapters;
    const wchar_t* internal;
    const wchar_t* expected;
  } cases[] = {
      {L"3,1,2,2", L"2", L"1,2,3"},  {L"3,1,2,2", L"", L"3,1,2,2"}, {L"5,,4,", L"4", L",5"},
      {L"1,2", L"2,1", L""},         {L"10,9", L"1", L"10,9"},
  };
  for (const auto& c : cases) {
    // IntChapters is given twice and the later entry must count: with 9 as the internal list,
    // 3,1,2,2 would come out sorted as 1,2,2,3. Neither IntChapters entry may reach the second
    // list.
    QVJob* job = Add(L"J", {{L"IntChapters", L"9"}, {L"Chapters", c.chapters}, {L"IntChapters", c.internal}});
    Pairs extra;
    Split(job, &extra);
    EXPECT_EQ(extra, (Pairs{{L"Chapters", c.expected}})) << c.chapters << " / " << c.internal;
  }
}

TEST_F(JobSettings, ServerSizeWordsBecomeTheDescriptionsSizes) {
  // The custom size must win over the plain A4 that follows it in the list: *PageSize then names
  // the entry CustomPageSize0, and the measures 612 792 move to *CustomPageSize.
  Pairs a = Split(Add(L"J", {{L"CustomPageSize", L"612 792"}, {L"PageSize", L"A4"}}));
  EXPECT_EQ(FindPairValue(a, L"*PageSize"), L"CustomPageSize0");
  EXPECT_EQ(FindPairValue(a, L"*CustomPageSize"), L"612 792");

  // Both spellings of the off word must make the keys vanish. HasKey is used since an entry with
  // an empty value would be wrong here too.
  for (const wchar_t* off : {L"False", L"FALSE"}) {
    a = Split(Add(L"K", {{L"CustomPrintSize", off}, {L"CustomPageSize", off}}));
    EXPECT_FALSE(JobSettings::HasKey(a, L"*ZQPrintSize")) << off;
    EXPECT_FALSE(JobSettings::HasKey(a, L"*CustomPageSize")) << off;
  }
}

TEST_F(JobSettings, TheTemplatePathBecomesTheImposeTemplate) {
  Pairs a = Split(Add(L"J", {{L"ZQTemplatePath", L"T1"}}));
  EXPECT_EQ(FindPairValue(a, L"*ZQImposeTemplate"), L"T1");
  Open(2);  // VP takes the template's display name instead
  // Both keys are given with different values, so the result shows which one was taken: Shown and
  // not T1.
  a = Split(Add(L"J", {{L"ZQTemplatePath", L"T1"}, {L"TmplDispName", L"Shown"}}));
  EXPECT_EQ(FindPairValue(a, L"*ZQImposeTemplate"), L"Shown");
}

TEST_F(JobSettings, AnImposedJobsDocumentSizeComesFromItsPageSize) {
  // The two keys hold different sizes, so the result tells its source. The same job is split
  // twice, and the second split must replace the Legal stored by the first with A4.
  QVJob* job = Add(L"J", {{L"document size", L"Legal"}, {L"*PageSize", L"A4"}});
  Split(job);
  EXPECT_EQ(job->m_strDocSize, L"Legal");
  job->m_bImposedJob = true;
  Split(job);
  EXPECT_EQ(job->m_strDocSize, L"A4");
}

// ---- assembling -------------------------------------------------------------------------------

TEST_F(JobSettings, BaseListsAndTheJobsOwnList) {
  // Both lists set the duplex key, so every kind below also shows that the job's DuplexTumble wins
  // over the base's None.
  const Pairs base = {{L"*PageSize", L"Letter"}, {L"*ZQDuplex", L"None"}};
  QVJob* job = Add(L"J", {{L"ZQDuplex", L"DuplexTumble"}});
  Pairs result, extra;
  manager->AssembleJobKeyValues(job, result, extra, base);  // OPD 0 drops the base's page size
  EXPECT_EQ(result, (Pairs{{L"*ZQDuplex", L"DuplexTumble"}}));

  Open(7);
  job = Add(L"J", {{L"ZQDuplex", L"DuplexTumble"}});
  // The list is cleared before each new kind, so that a pair left by the kind before cannot meet
  // the expectation.
  result.clear();
  manager->AssembleJobKeyValues(job, result, extra, base);
  // In this kind the base's page size stays, and the job's duplex value takes the place of the
  // base's without adding a second entry.
  EXPECT_EQ(result, (Pairs{{L"*PageSize", L"Letter"}, {L"*ZQDuplex", L"DuplexTumble"}}));

  Open(3);  // DW: only the workflow groups' keys are filled in
  job = Add(L"J", {{L"ZQDuplex", L"DuplexTumble"}});
  result.clear();
  manager->AssembleJobKeyValues(job, result, extra, base);
  EXPECT_EQ(FindPairValue(result, L"*ZQDuplex"), L"DuplexTumble");
  EXPECT_FALSE(JobSettings::HasKey(result, L"*PageSize"));
  // An empty key among the keys to fill in must not become an entry of its own.
  EXPECT_FALSE(JobSettings::HasKey(result, L""));
}

TEST_F(JobSettings, MissingKeysComeFromTheGivenListOrTheDescriptionsDefault) {
  Pairs result = {{L"*InputSlot", L"Tray2"}};
  // Each requested key takes a different way: *InputSlot is present and keeps Tray2, the empty key
  // is skipped, *ZQDuplex comes from the given list, *PageSize falls back to the description's
  // Letter, and *Unknown, found nowhere, is added with an empty value. New pairs are appended in
  // the order of the request.
  EXPECT_TRUE(manager->AddMissingKeys({L"*InputSlot", L"", L"*ZQDuplex", L"*PageSize", L"*Unknown"},
                                      {{L"*ZQDuplex", L"DuplexTumble"}}, result));
  EXPECT_EQ(result, (Pairs{{L"*InputSlot", L"Tray2"},
                           {L"*ZQDuplex", L"DuplexTumble"},
                           {L"*PageSize", L"Letter"},
                           {L"*Unknown", L""}}));
  // The result tells whether a pair was added; with its only key already present the call gives
  // false.
  EXPECT_FALSE(manager->AddMissingKeys({L"*InputSlot"}, {}, result));

  Pairs over;
  EXPECT_FALSE(JobManager::OverlayKeyValues({}, {{L"a", L"1"}}, over));
  // The same list is passed as the second list and as the output. Each key must come out once,
  // with a=2 from the first list and b=3 beside it. The call above gives false because its first
  // list is empty.
  EXPECT_TRUE(JobManager::OverlayKeyValues({{L"a", L"2"}, {L"b", L"3"}}, over, over));
  EXPECT_EQ(over, (Pairs{{L"a", L"2"}, {L"b", L"3"}}));
}

TEST_F(JobSettings, OutsideLoadingTheImposeTemplateKeyIsLeftAlone) {
  // No LoadAllJobs has run on either manager, so neither is loading. An empty list must stay
  // empty, and an entry that is already there must keep its value.
  for (int kind : {0, 3}) {
    Open(kind);
    Pairs list;
    manager->EnsureImposeTemplateKey(list);
    EXPECT_TRUE(list.empty());
    list = {{L"*ZQImposeTemplate", MakeEmptyString()}};
    manager->EnsureImposeTemplateKey(list);
    EXPECT_EQ(list, (Pairs{{L"*ZQImposeTemplate", MakeEmptyString()}}));
  }
}

TEST_F(JobSettings, PageSizeFromTheCatalogOnlyForARealEntry) {
  Add(L"J");
  // The size to be added comes from the model's value for job 0, not from the list. A4 is
  // therefore appended for entry 101 but not for -1 or without an entry, and a page size already
  // in the list, here A3, is neither replaced nor doubled.
  model->SetJobValue(0, StringPair(L"*PageSize", L"A4"));
  struct {
    Pairs in;
    Pairs out;
  } cases[] = {
      {{{L"*ZQPCMID", L"101"}}, {{L"*ZQPCMID", L"101"}, {L"*PageSize", L"A4"}}},
      {{{L"*ZQPCMID", L"-1"}}, {{L"*ZQPCMID", L"-1"}}},
      {{{L"*ZQDuplex", L"None"}}, {{L"*ZQDuplex", L"None"}}},
      {{{L"*ZQPCMID", L"101"}, {L"*PageSize", L"A3"}}, {{L"*ZQPCMID", L"101"}, {L"*PageSize", L"A3"}}},
  };
  for (const auto& c : cases) {
    Pairs list = c.in;
    manager->AddPageSizeFromCatalog(0, list);
    EXPECT_EQ(list, c.out);
  }
}

TEST_F(JobSettings, PresetListsTakeTheCatalogKeysAndMarkAnUndefinedEntry) {
  // Each pair tests one rule: the entry -1 makes the name Gloss give way to the translated words,
  // PresetName goes to the job's record instead of the list, and the duplex key is dropped. Of the
  // base list the simulation stays and the input slot goes.
  QVJob* job = Add(L"J", {{L"ZQPCMID", L"-1"}, {L"ZQPCName", L"Gloss"}, {L"PresetName", L"Fast"}, {L"ZQDuplex", L"x"}});
  Pairs result;
  manager->AssemblePresetKeyValues(job, result, {{L"*ZQSimulation", L"SWOP"}, {L"*InputSlot", L"Tray1"}});
  EXPECT_EQ(result, (Pairs{{L"*ZQSimulation", L"SWOP"},
                           {L"*ZQPCMID", L"-1"},
                           {L"*ZQPCName", Translate(L"Not defined")}}));
  EXPECT_EQ(job->GetPresetName(), L"Fast");
  // With a null job the call has only to return; what it leaves in the list is not checked.
  manager->BuildPresetKeyValues(nullptr, result, {});
}

// ---- feature lists --------------------------------------------------------------------------

TEST_F(JobSettings, CoverPageCatalogTest) {
  // No entry at all counts as an own catalog. The word for the job's catalog is compared without
  // regard to case, and SameAsJob gives false even when a second entry with 101 follows it.
  struct {
    Pairs list;
    bool own;
  } cases[] = {{{}, true},
               {{{L"*ZQCoverPagePaperCatalog", L"sameasjob"}}, false},
               {{{L"*ZQCoverPagePaperCatalog", L"SameAsJob"}, {L"*ZQCoverPagePaperCatalog", L"101"}}, false},
               {{{L"*ZQCoverPagePaperCatalog", L"101"}}, true}};
  for (const auto& c : cases) EXPECT_EQ(JobManager::IsCoverPageOwnCatalog(c.list), c.own);
}

TEST_F(JobSettings, EmptyFeatureListsLeaveTheOutputAlone) {
  Add(L"J");
  // The list holds a key that the variable data mapping handles, so the test would notice if that
  // key were removed although the model has nothing to put in its place. Index 5 further down
  // names no job.
  Pairs list = {{L"*ZQEnhancedDV", L"True"}, {L"k", L"v"}};
  const Pairs before = list;
  manager->GetSlipSheet(0, list);
  manager->GetCoverPage(0, list);
  manager->GetPadBackCover(0, list);
  manager->GetVariableDataMapping(0, list);
  manager->GetMappingSettings(5, list);
  EXPECT_EQ(list, before);
}

TEST_F(JobSettings, MappingsAppendWhileTheVariableDataMappingReplacesItsKeys) {
  Add(L"J");
  ASSERT_TRUE(model->SetSPDMediaMapping(0, {{L"*Map", L"1"}}));
  Pairs list = {{L"*Map", L"0"}};
  manager->GetMediaMapping(0, list);
  // The media mapping is appended without a look at the keys, so *Map stands in the list twice,
  // with the caller's pair first.
  EXPECT_EQ(list, (Pairs{{L"*Map", L"0"}, {L"*Map", L"1"}}));

  ASSERT_TRUE(model->SetVariableDataMapping(
      0, {{L"*ZQEnhancedDV", L"True"}, {L"*ZQEnDVVarPagesPerRecord", L"2"}, {L"*ZQEnDVTotalPagesInRecord", L"4"}}));
  Pairs fromModel;
  model->GetVariableDataMapping(0, fromModel);
  // The expected page value is read back from the model instead of being taken as the 2 set above,
  // so the test does not depend on how the model stores it.
  const String pages = FindPairValue(fromModel, L"*ZQEnDVVarPagesPerRecord");
  ASSERT_FALSE(pages.empty());
  // The old pair with 9 is taken out and the model's pair is added behind, which moves k to the
  // front. *ZQEnhancedDV is the exception: the caller's value mine stays, and the model's True is
  // not added beside it.
  list = {{L"*ZQEnDVVarPagesPerRecord", L"9"}, {L"k", L"v"}, {L"*ZQEnhancedDV", L"mine"}};
  manager->GetVariableDataMapping(0, list);
  // This must stop the test when it fails, since the next lines index the list directly.
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list[0], StringPair(L"k", L"v"));
  EXPECT_EQ(list[1], StringPair(L"*ZQEnhancedDV", L"mine"));
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const StringPair& p) { return p.key == L"*ZQEnhancedDV"; }), 1);
  EXPECT_EQ(std::count_if(list.begin(), list.end(),
                          [](const StringPair& p) { return p.key == L"*ZQEnDVVarPagesPerRecord"; }),
            1);
  EXPECT_EQ(FindPairValue(list, L"*ZQEnDVVarPagesPerRecord"), pages);
}

// ---- the jobs' key lists -------------------------------------------------------------------------

TEST_F(JobSettings, LocksFollowTheModelWithTheirCompanionKeys) {
  // The stale key shows that a refresh replaces a job's list: with nothing locked in the model the
  // list must end up empty.
  Add(L"A")->m_szLocks = {L"*Old"};
  // The null slot is only in the manager's list. In the fixture's own jobs list, B therefore has
  // index 1, while the manager has it at 2.
  manager->Jobs().push_back(nullptr);
  Add(L"B");
  manager->RefreshLocks();
  EXPECT_TRUE(jobs[0]->m_szLocks.empty());

  // The two locked keys must bring the model's scaling key and *ZQPrintSize into each job's list,
  // with *ZQPrintSize there only once.
  model->SetLocked(L"*ZQScale", true);
  model->SetLocked(L"*PageSize", true);
  manager->RefreshLocks();
  for (QVJob* job : jobs) {
    const Keys& locks = job->m_szLocks;
    EXPECT_NE(std::find(locks.begin(), locks.end(), model->GetScalingKey()), locks.end());
    EXPECT_NE(std::find(locks.begin(), locks.end(), L"*ZQPrintSize"), locks.end());
    EXPECT_EQ(std::count(locks.begin(), locks.end(), L"*ZQPrintSize"), 1);
  }

  // With the user page size on, *ZQUserPageSize stands in the list instead of *PageSize, while the
  // companion *ZQPrintSize stays.
  model->m_bUserPageSize = true;
  manager->RefreshLocks();
  const Keys& locks = jobs[1]->m_szLocks;
  EXPECT_EQ(std::find(locks.begin(), locks.end(), L"*PageSize"), locks.end());
  EXPECT_NE(std::find(locks.begin(), locks.end(), L"*ZQUserPageSize"), locks.end());
  EXPECT_NE(std::find(locks.begin(), locks.end(), L"*ZQPrintSize"), locks.end());
}

TEST_F(JobSettings, OnlyAJobWithBookletMakingGetsTheBookletKeys) {
  Add(L"A");
  Add(L"B");
  // Only job 0 gets a booklet value. The checks that follow make sure the two jobs really differ
  // and that the locked key belongs to booklet making; otherwise the expectations below would
  // prove nothing.
  ASSERT_GE(model->SetJobValue(0, StringPair(L"*ZQRIPBooklet", L"Saddle")), 0);
  ASSERT_TRUE(model->IsBookletOn(0));
  ASSERT_FALSE(model->IsBookletOn(1));
  ASSERT_TRUE(model->IsBookletMakerKey(L"*ZQBookCoverInType"));
  // The lock is set on the model and not on one job, so both jobs meet it during the refresh.
  model->SetLocked(L"*ZQBookCoverInType", true);
  manager->RefreshLocks();
  const Keys& on = jobs[0]->m_szLocks;
  for (const String& key : {model->GetPageSizeKey(), String(L"*ZQPCMID"), String(L"*ZQRIPBooklet"),
                            String(L"*ZQDuplex"), String(L"*ZQBookFrCover")})
    EXPECT_EQ(std::count(on.begin(), on.end(), key), 1) << key;
  // This key could come from the model's lock as well as from the booklet keys, yet it may stand
  // in the list only once.
  EXPECT_EQ(std::count(on.begin(), on.end(), L"*ZQBookCoverInType"), 1);
  EXPECT_TRUE(jobs[1]->m_szLocks.empty());  // the locked booklet key is dropped too
}

TEST_F(JobSettings, HiddenKeysAndTabsAreCopiedToEveryJob) {
  Add(L"A")->m_szWatermarks = {L"old"};
  Add(L"B");
  model->SetShown(L"*ZQDuplex", false);
  model->SetTabLocked(L"Layout", true);
  model->SetTabHidden(L"Color", true);
  manager->RefreshHiddenKeys();
  manager->RefreshLockedTabs();
  manager->RefreshHiddenTabs();
  manager->RefreshWatermarks();
  for (QVJob* job : jobs) {
    // The hidden keys are searched rather than compared whole, so other hidden keys do not disturb
    // the test. The tab lists below must match exactly.
    EXPECT_NE(std::find(job->m_szHiddenKeys.begin(), job->m_szHiddenKeys.end(), L"*ZQDuplex"),
              job->m_szHiddenKeys.end());
    EXPECT_EQ(job->m_szLockedTabs, Keys{L"Layout"});
    EXPECT_EQ(job->m_szHiddenTabs, Keys{L"Color"});
  }
  // A model without a watermark list holds none of the jobs': theirs stay.
  EXPECT_EQ(jobs[0]->m_szWatermarks, Keys{L"old"});
  EXPECT_TRUE(jobs[1]->m_szWatermarks.empty());
}

// ---- loading -----------------------------------------------------------------------------------

TEST_F(JobSettings, LoadingGivesEachJobItsValuesAndSelectsThemAll) {
  Add(L"A", {{L"ZQDuplex", L"DuplexTumble"}});
  manager->Jobs().push_back(nullptr);
  // The null slot needs a job in the model too. Without it the model would hold two jobs and C, at
  // index 2 in the manager, would have no counterpart.
  model->AddJob();
  Add(L"C", {{L"PageSize", L"A3"}});
  // The base list's Legal must give way to the A3 that C brings with it.
  manager->LoadAllJobs({{L"*PageSize", L"Legal"}}, true);
  EXPECT_FALSE(manager->IsLoading());
  std::vector<int> selected;
  model->GetSelectedJobs(selected);
  // The selection covers all three indices of the model, also the one whose slot in the manager is
  // null.
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(JobValue(0, L"*ZQDuplex"), L"DuplexTumble");
  EXPECT_EQ(JobValue(2, L"*PageSize"), L"A3");
  StringPair original(L"*ZQDuplex");
  model->GetJobOriginalValue(0, original);
  EXPECT_EQ(original.value, L"DuplexTumble");  // outside the driver kinds also the original value
}

TEST_F(JobSettings, DriverKindsTakeTheBaseListAsOriginalValues) {
  Open(1, 1);
  Add(L"A", {{L"ZQDuplex", L"DuplexTumble"}});
  // The base list and the job differ in the same key, so the original value shows its source:
  // DuplexNoTumble from the base list, not the job's DuplexTumble.
  manager->LoadAllJobs({{L"*ZQDuplex", L"DuplexNoTumble"}}, false);
  StringPair original(L"*ZQDuplex");
  model->GetJobOriginalValue(0, original);
  EXPECT_EQ(original.value, L"DuplexNoTumble");
}

TEST_F(JobSettings, HostListsLockAndHideInThePresetKinds) {
  for (int kind : {2, 0}) {
    Open(kind);
    QVJob* job = Add(L"A");
    // The lists are filled on the job's record and not in the model, so a lock or a hidden key
    // found in the model after loading can only have come from there. Kind 2 carries them over,
    // kind 0 leaves the model as it was.
    job->m_szLocks = {L"*ZQDuplex"};
    job->m_szHiddenKeys = {L"*InputSlot"};
    job->m_szLockedTabs = {L"Layout"};
    manager->LoadAllJobs({}, false);
    bool locked = false, shown = true;
    model->IsLocked(L"*ZQDuplex", locked);
    model->IsShown(L"*InputSlot", shown);
    EXPECT_EQ(locked, kind == 2);
    EXPECT_EQ(shown, kind != 2);
    EXPECT_EQ(model->IsTabLocked(L"Layout"), kind == 2);
  }
}

TEST_F(JobSettings, StoredPasswordsAreDecipheredOnlyWithTheSwitchOn) {
  Open(0, 2, "qvmanager/password.ppd");
  // The key has 64 hex digits, the 32 bytes of AES-256, and the chain block has 32 digits, one
  // block of 16 bytes.
  const String key = L"00112233445566778899AABBCCDDEEFF102132435465768798A9BACBDCEDFE0F";
  const String iv = L"0F0E0D0C0B0A09080706050403020100";
  String cipher;
  EncryptTextAes(key, iv, L"s3cret", cipher);
  ASSERT_FALSE(cipher.empty());
  model->SetEncryptKeys(key, iv);

  // The user name carries the same cipher text as the password and must keep it, which shows that
  // the key decides and not the look of the value. The empty password stays empty.
  Pairs list = {{L"*ZQEngAuthPwd", cipher}, {L"*ZQUserAuthName", cipher}, {L"*ZQSecurePrintPwd", L""}};
  manager->DecipherPasswordSettings(list);
  EXPECT_EQ(list, (Pairs{{L"*ZQEngAuthPwd", L"s3cret"}, {L"*ZQUserAuthName", cipher}, {L"*ZQSecurePrintPwd", L""}}));

  model->SetEncryptKeys(key, L"");  // no chain block: nothing deciphers, the value stays
  list = {{L"*ZQEngAuthPwd", cipher}};
  manager->DecipherPasswordSettings(list);
  EXPECT_EQ(list, (Pairs{{L"*ZQEngAuthPwd", cipher}}));

  model->SetEncryptKeys(key, iv);
  for (StringPair& p : model->m_szZQSpecialOptions)
    if (p.key == L"*ZQOEMUseQVEncrypt") p.value = L"true";
  // Key and chain block are complete again, so the value true of the option alone keeps the cipher
  // text in place. The list still holds it from the step before.
  manager->DecipherPasswordSettings(list);
  EXPECT_EQ(list, (Pairs{{L"*ZQEngAuthPwd", cipher}}));
}

// ---- storing ------------------------------------------------------------------------------------

TEST_F(JobSettings, StoringWritesTheModelsValuesBackWithThePageCount) {
  QVJob* job = Add(L"A", {{L"ZQDuplex", L"None"}});
  job->m_iOriginalNumPages = 12;
  manager->LoadAllJobs({}, false);
  // The value changes in the model after loading, so the stored list can show DuplexTumble only if
  // saving reads the model and not the job's old None.
  model->SetJobValue(0, StringPair(L"*ZQDuplex", L"DuplexTumble"));
  EXPECT_TRUE(manager->SaveAllJobs(false));
  EXPECT_EQ(FindPairValue(job->m_szSettings, L"*ZQDuplex"), L"DuplexTumble");
  EXPECT_EQ(FindPairValue(job->m_szSettings, L"num pages"), L"12");
  // These two keys need only be present; HasKey accepts them with an empty value.
  EXPECT_TRUE(HasKey(job->m_szSettings, L"*ZQImposeTemplate"));
  EXPECT_TRUE(HasKey(job->m_szSettings, L"*ZQSubsetBindingForVideoRotation"));

  // A page count among the extra settings goes before the record's own count, so 3 is stored and
  // not 12.
  job->m_szExtraSettings = {{L"num pages", L"3"}};
  manager->SaveJob(0, false);
  EXPECT_EQ(FindPairValue(job->m_szSettings, L"num pages"), L"3");
  const Pairs before = job->m_szSettings;
  // An index without a job counts as success and must leave the stored settings of the others as
  // they are.
  EXPECT_TRUE(manager->SaveJob(4, false));
  EXPECT_EQ(job->m_szSettings, before);
}

TEST_F(JobSettings, AutoScalingTrueForcesFullScale) {
  struct {
    const wchar_t* autoScaling;
    const wchar_t* scale;
  } cases[] = {{L"True", L"100"}, {L"true", L"50"}, {L"", L"50"}};
  for (const auto& c : cases) {
    Open(0);
    QVJob* job = Add(L"A");
    manager->LoadAllJobs({}, false);
    // Both settings are set after loading, so only SaveJob can act on them. The comparison is
    // exact: True turns the scale 50 into 100, while true and an empty value leave 50.
    job->m_szExtraSettings = {{L"*ZQAutoScaling", c.autoScaling}, {L"*ZQScale", L"50"}};
    manager->SaveJob(0, false);
    // The scale is read from the model, because saving must correct it there as well.
    EXPECT_EQ(JobValue(0, L"*ZQScale"), c.scale) << c.autoScaling;
  }
}

TEST_F(JobSettings, ExplicitServerPresetsKeepOnlySetValuesAndSwitchesThatAreOn) {
  Open(11);
  QVJob* job = Add(L"A");
  manager->LoadAllJobs({}, false);
  manager->SaveJob(0, false);
  EXPECT_TRUE(HasKey(job->m_szSettings, L"*ZQDuplex"));
  EXPECT_FALSE(HasKey(job->m_szSettings, L"*ZQSubsetBindingForVideoRotation"));  // empty: stored in other kinds
  for (const StringPair& p : job->m_szSettings) {
    EXPECT_FALSE(p.value.empty()) << p.key;
    // An in-use switch may be missing, but when it is stored it must not say false in any
    // spelling.
    if (p.key == L"*ZQMMInUse" || p.key == L"*ZQSubsetFinishingInUse") {
      EXPECT_NE(p.value.Lower(), L"false");
    }
  }
}

TEST_F(JobSettings, PlanningMarksTheJobOnlyWithMakeReady) {
  QVJob* job = Add(L"A");
  manager->LoadAllJobs({}, false);
  manager->SaveAllJobsForPlanning(false);
  // Without make-ready the key must be missing altogether, not stored with an empty value.
  EXPECT_FALSE(HasKey(job->m_szSettings, L"*ZQMakeReadyState"));
  model->m_bMakeReady = true;
  manager->SaveJobForPlanning(0, false);
  EXPECT_EQ(FindPairValue(job->m_szSettings, L"*ZQMakeReadyState"), L"SendingToPlan");
}

TEST_F(JobSettings, StoredPasswordsLeaveOnlyEnciphered) {
  Open(0, 2, "qvmanager/password.ppd");
  const String key = L"00112233445566778899AABBCCDDEEFF102132435465768798A9BACBDCEDFE0F";
  const String iv = L"0F0E0D0C0B0A09080706050403020100";
  QVJob* job = Add(L"A");
  manager->LoadAllJobs({}, false);
  // The job's preset snapshot carries the password into the stored list.
  ASSERT_TRUE(model->StoreSettingsSnapshot(0, {{L"*ZQEngAuthPwd", L"s3cret"}}));

  // The key is set only after the snapshot has been stored, so the password enters the model in
  // clear and the saving below has to encipher it.
  model->SetEncryptKeys(key, iv);
  EXPECT_TRUE(manager->SaveJob(0, false));
  const String stored = FindPairValue(job->m_szSettings, L"*ZQEngAuthPwd");
  EXPECT_NE(stored, L"s3cret");
  // The cipher text must be in upper case. The round trip below then shows that it holds the same
  // password, and the marker pair tells the receiver that it is enciphered.
  EXPECT_EQ(stored, stored.Upper());
  String back;
  DecryptTextAes(key, iv, stored, back);
  EXPECT_EQ(back, L"s3cret");
  EXPECT_EQ(FindPairValue(job->m_szSettings, L"*ZQEngAuthPwdEncrypted"), L"True");

  model->SetEncryptKeys(L"", L"");  // the server gave no key: no password leaves
  EXPECT_FALSE(manager->SaveJob(0, false));
  EXPECT_EQ(FindPairValue(job->m_szSettings, L"*ZQEngAuthPwd"), L"");
  // The password's entry stays with an empty value; HasKey is needed to tell this from a dropped
  // entry.
  EXPECT_TRUE(HasKey(job->m_szSettings, L"*ZQEngAuthPwd"));
}

}  // namespace
