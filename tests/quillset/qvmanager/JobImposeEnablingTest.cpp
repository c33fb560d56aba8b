// The job manager's imposition settings and the per-job enabling of the
// model's settings across the selected jobs, over a small printer that has
// one setting in each feature group.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/quillset/qvmanager/JobModelFixture.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"

namespace {

using Pairs = KeyValuePairList;

class JobsFixture : public qvtest::JobModelTest {
 protected:
  void SetUp() override { Open("qvmanager/enabling.ppd", 1); }
  // Puts a manager of another kind over the same model and the same jobs. What earlier calls left
  // in the model stays, so a test that switches kinds must reset there what it wants to compare.
  void MakeManager(int32_t kind) {
    manager = std::make_unique<JobManager>(model.get(), kind);
    for (QVJob* job : jobs) manager->Jobs().push_back(job);
  }
  // The text is the number of jobs so far, so the first job is "0" and matches its index.
  QVJob* Add(const String& type = L"pdf") { return AddJob(wxString::Format("%zu", jobs.size()), {}, type); }
  // The enabled bits of a key for jobs 0 .. n-1.
  std::vector<bool> Bits(const String& key, int n) const {
    std::vector<bool> bits;
    for (int j = 0; j < n; ++j) bits.push_back(Enabled(j, key));
    return bits;
  }
};

using B = std::vector<bool>;

// ---- imposition settings ---------------------------------------------------------------

TEST_F(JobsFixture, ImposeSettingsComeFromTheSettingsOnceAndBecomeTheDefaults) {
  QVJob* job = Add();
  // The imposition keys are found with and without the asterisk and are passed on as written.
  // "ZQDuplex" is no imposition key and is left out.
  job->m_szSettings = {{L"*ZQImpBinding", L"2"}, {L"ZQDuplex", L"Long"}, {L"ZQImpLayout", L"Booklet"}};
  Pairs list{{L"first", L"kept"}};
  manager->GetJobImposeSettings(0, list);
  const Pairs impose{{L"*ZQImpBinding", L"2"}, {L"ZQImpLayout", L"Booklet"}};
  // The call appends, so the pair that was in the list before stays in front.
  EXPECT_EQ(list, (Pairs{{L"first", L"kept"}, impose[0], impose[1]}));
  EXPECT_EQ(job->m_szExtraSettings, impose);
  EXPECT_EQ(job->m_szDefaultExtraSettings, impose);
  EXPECT_FALSE(job->m_bInit);

  // Later the extra settings answer, and the defaults stay as first stored.
  job->m_szExtraSettings = {{L"ZQImpLayout", L"Gang"}, {L"Other", L"x"}};
  Pairs again;
  manager->GetJobImposeSettings(0, again);
  // "ZQImpLayout" now comes from the extra settings, and "Other" is filtered out there too. The
  // binding from the job's settings is not mixed in again.
  EXPECT_EQ(again, (Pairs{{L"ZQImpLayout", L"Gang"}}));
  EXPECT_EQ(job->m_szDefaultExtraSettings, impose);
  manager->GetJobImposeSettings(5, again);  // no such job
  EXPECT_EQ(again.size(), 1u);
}

// A stored binding wins and is read up to the first character that is no digit: "12abc" gives 12
// and "abc" gives 0. Without one the booklet decides: a name containing "TwoUp" gives 3, anything
// else, even an empty list, gives 1. The lower-case "twoup" gives 1, so case counts here, while
// the asterisk may be missing on either side.
TEST_F(JobsFixture, BindingCodes) {
  struct {
    Pairs list;
    const wchar_t* key;
    int32_t expected;
  } cases[] = {
      {{{L"*ZQImpBinding", L"12abc"}}, L"*ZQImpBinding", 12},
      {{{L"ZQImpBinding", L"4"}}, L"*ZQImpBinding", 4},
      {{{L"*ZQImpBinding", L"abc"}}, L"*ZQImpBinding", 0},
      {{{L"*ZQRIPBooklet", L"SaddleTwoUp"}}, L"*ZQImpBinding", 3},
      {{{L"ZQRIPBooklet", L"TwoUpPerfect"}}, L"ZQImpBinding", 3},
      {{{L"*ZQRIPBooklet", L"Saddle"}}, L"*ZQImpBinding", 1},
      {{{L"*ZQRIPBooklet", L"twoup"}}, L"*ZQImpBinding", 1},
      {{}, L"*ZQImpBinding", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(manager->GetImposeBinding(c.list, c.key), c.expected);
}

TEST_F(JobsFixture, ClearingKeepsOrRemovesTheExtraKeysByKindAndAlwaysHasTheLayoutKeys) {
  const std::vector<String> layout{L"ZQCreepDir",    L"ZQFrontCover",  L"ZQBackCover",   L"ZQGangupStyle",
                                   L"ZQDeliverySeq", L"ZQDeliverySur", L"ZQDeliveryNSSeq"};
  QVJob* job = Add();
  job->m_szExtraSettings = {{L"ZQImpLayout", L"Booklet"}, {L"ZQFrontCover", L"Yes"}};
  // Index 9 does not exist and is skipped; job 0 is still cleared.
  manager->ClearImposeSettings({0, 9});
  std::vector<String> keys;
  for (const StringPair& p : job->m_szExtraSettings) {
    keys.push_back(p.key);
    EXPECT_TRUE(p.value.empty()) << p.key;
  }
  // Driver: the existing keys stay (emptied), the missing layout keys follow.
  EXPECT_EQ(keys, (std::vector<String>{L"ZQImpLayout", L"ZQFrontCover", L"ZQCreepDir", L"ZQBackCover",
                                       L"ZQGangupStyle", L"ZQDeliverySeq", L"ZQDeliverySur", L"ZQDeliveryNSSeq"}));
  // Clearing also replaces the defaults, so a later RestoreDefaultExtraSettings would not bring
  // the old values back.
  EXPECT_EQ(job->m_szDefaultExtraSettings, job->m_szExtraSettings);

  MakeManager(3);  // DW: only the layout keys remain
  // The first clearing emptied these values, so the same start is set up again for the other kind.
  job->m_szExtraSettings = {{L"ZQImpLayout", L"Booklet"}, {L"ZQFrontCover", L"Yes"}};
  manager->ClearImposeSettings({0});
  keys.clear();
  for (const StringPair& p : job->m_szExtraSettings) keys.push_back(p.key);
  EXPECT_EQ(keys, layout);
}

TEST_F(JobsFixture, ClearingFromTheSettingsSkipsCatalogAndModelKeys) {
  QVJob* job = Add();
  // The extra settings are still empty, so the keys are taken from these settings. Of the six only
  // "ZQImpLayout" gets through; "zqpcmgid" shows that the catalog keys are recognised in lower
  // case too.
  job->m_szSettings = {{L"ZQPCName", L"Paper"}, {L"zqpcmgid", L"7"}, {L"ZQDuplex", L"Long"},
                       {L"*ZQStarred", L"x"},   {L"ZQImpLayout", L"B"}, {L"Plain", L"y"}};
  manager->ClearImposeSettings({0});
  // One key taken over plus the seven layout keys gives 8.
  ASSERT_EQ(job->m_szExtraSettings.size(), 8u);
  EXPECT_EQ(job->m_szExtraSettings[0], StringPair(L"ZQImpLayout", L""));
  EXPECT_EQ(job->m_szExtraSettings[1].key, L"ZQCreepDir");
}

// GetServerPresetTemplate gives true only for a server preset without a template. False has two
// meanings, which the text tells apart: it stays unchanged when there is no preset type, and it
// holds the template's name when there is one.
TEST_F(JobsFixture, PresetTests) {
  QVJob* job = Add();
  String text = L"unchanged";
  EXPECT_FALSE(manager->GetServerPresetTemplate(0, text));  // no preset type
  EXPECT_EQ(text, L"unchanged");
  job->m_szSettings = {{L"PresetType", L"server"}, {L"PresetName", L"Mine"}};
  EXPECT_TRUE(manager->GetServerPresetTemplate(0, text));
  EXPECT_TRUE(text.empty());
  job->m_szSettings.emplace_back(L"ZQImposeTemplate", L"2up");
  EXPECT_FALSE(manager->GetServerPresetTemplate(0, text));
  EXPECT_EQ(text, L"2up");
  EXPECT_FALSE(manager->GetServerPresetTemplate(4, text));

  // The job is named "Mine" and the missing snapshot counts as an empty name, so the name has
  // changed. The comparison is exact: a snapshot with "mine" also counts as a change, and so does
  // an index past the last job.
  EXPECT_TRUE(manager->IsPresetNameChanged(0));  // the model keeps no snapshot: ""
  ASSERT_TRUE(model->StoreSettingsSnapshot(0, {{L"PresetName", L"Mine"}}));
  EXPECT_FALSE(manager->IsPresetNameChanged(0));
  ASSERT_TRUE(model->StoreSettingsSnapshot(0, {{L"PresetName", L"mine"}}));
  EXPECT_TRUE(manager->IsPresetNameChanged(0));
  EXPECT_TRUE(manager->IsPresetNameChanged(1));  // past the end
}

TEST_F(JobsFixture, RestoringAndApplyingTheExtraSettingsGoesOnPastARefusedValue) {
  QVJob* job = Add();
  // The model has no setting "ZQImpLayout": refused, and the next pair goes on.
  job->m_szDefaultExtraSettings = {{L"ZQImpLayout", L"B"}, {L"*ZQDuplex", L"Long"}, {L"*ZQNUpOption", L"2"}};
  job->m_szExtraSettings = {{L"Changed", L"x"}};
  // Restoring only changes the job's own list; ApplyExtraSettings then carries that list into the
  // model. The order matters, since otherwise only "Changed" would be applied.
  manager->RestoreDefaultExtraSettings(0);
  EXPECT_EQ(job->m_szExtraSettings, job->m_szDefaultExtraSettings);
  manager->ApplyExtraSettings(0);
  // Only the key is given; GetJobValue fills in the value of the pair.
  StringPair duplex(L"*ZQDuplex"), nup(L"*ZQNUpOption");
  ASSERT_GE(model->GetJobValue(0, duplex), 0);
  ASSERT_GE(model->GetJobValue(0, nup), 0);
  EXPECT_EQ(duplex.value, L"Long");
  EXPECT_EQ(nup.value, L"2");
  manager->ApplyExtraSettings(3);  // no such job
}

TEST_F(JobsFixture, RefreshingMarksImposedJobsAndEvaluatesThem) {
  QVJob* imposed = Add();
  QVJob* plain = Add();
  imposed->m_szExtraSettings = {{L"ZQImpLayout", L"Booklet"}};
  // The key is there but its value is empty, so the job does not count as imposed. After
  // ClearImposeSettings the keys remain with empty values, and this rule makes such a job a plain
  // one again.
  plain->m_szExtraSettings = {{L"ZQImpLayout", L""}};
  manager->RefreshJobs({0, 1});
  EXPECT_TRUE(imposed->m_bImposedJob);
  EXPECT_FALSE(plain->m_bImposedJob);
  // An imposed job keeps only the settings that may change on imposed jobs.
  EXPECT_EQ(Bits(L"*ZQDuplex", 2), (B{false, true}));
  EXPECT_EQ(Bits(L"*ZQNUpOption", 2), (B{true, true}));
}

// ---- per-job enabling ------------------------------------------------------------------

TEST_F(JobsFixture, BuildersGiveOneBitPerListedJobAndTheNoJobDefault) {
  QVJob* vdp = Add(L"TIFF");
  vdp->m_bVDPJob = true;
  vdp->m_bDVDisabled = true;
  vdp->m_bMMDisabled = true;
  vdp->m_bSchedulePrintingDisabled = true;
  QVJob* plain = Add(L"qdm");
  plain->m_bS2REnabled = true;
  plain->m_szSettings = {{L"ZQColorMode", L"CMYKPLUS"}, {L"ZQProcessColorantsSpotOnly", L"true"}};
  // Index 8 has no job, so the third bit in each expected list is the default that the builder
  // gives when there is no job.
  const std::vector<int> list{0, 1, 8};
  // Starts with five bits although three jobs are listed, which shows that each builder replaces
  // the list and does not add to it or keep its length.
  std::vector<bool> bits{true, true, true, true, true};
  struct {
    void (JobManager::*builder)(const std::vector<int>&, std::vector<bool>&) const;
    B expected;
  } cases[] = {
      {&JobManager::GetMixedMediaBits, {false, true, true}},    {&JobManager::GetSchedulePrintBits, {false, true, true}},
      {&JobManager::GetPadPrintingBits, {false, true, true}},   {&JobManager::GetCoverPageBits, {true, true, true}},
      {&JobManager::GetSlipSheetBits, {true, true, true}},      {&JobManager::GetBookletMakerBits, {false, true, true}},
      {&JobManager::GetVDPMasterBits, {false, true, true}},     {&JobManager::GetSplitToRecordBits, {false, true, true}},
      {&JobManager::GetNUpBits, {false, false, true}},          {&JobManager::GetSPDMappingBits, {false, false, true}},
  };
  for (const auto& c : cases) {
    (manager.get()->*c.builder)(list, bits);
    EXPECT_EQ(bits, c.expected);
  }
  // Needs both the colour mode "CMYKPLUS" and the spot-only setting, which just job 1 has. Here
  // the default without a job is false, and for any other key, as below, the bits are all false.
  manager->GetOutProfileNonSpotBits(L"*ZQOutProfileNonSpot", list, bits);
  EXPECT_EQ(bits, (B{false, true, false}));
  manager->GetOutProfileNonSpotBits(L"*ZQOther", list, bits);
  EXPECT_EQ(bits, (B{false, false, false}));
  // Kind 7 turns on the bits for the first two jobs as well, which were off for the same jobs
  // under the manager before.
  MakeManager(7);  // preset hosts always map
  manager->GetSPDMappingBits(list, bits);
  EXPECT_EQ(bits, (B{true, true, true}));
  // An empty job list empties the bits left from the call before.
  manager->GetNUpBits({}, bits);
  EXPECT_TRUE(bits.empty());
}

TEST_F(JobsFixture, KeyEditableBitsFollowLocksFlagsAndGreyedSettings) {
  Add();
  QVJob* guest = Add();
  guest->m_bGuestJob = true;
  QVJob* op = Add();
  op->m_bOperatorJob = true;
  std::vector<bool> bits;
  // The guest job loses both keys and the operator job only "*ZQAdminOnly". Index 7 has no job and
  // counts as editable, except for the greyed setting, which is off for every entry.
  manager->GetKeyEditableBits({0, 1, 2, 7}, L"*ZQDuplex", bits);
  EXPECT_EQ(bits, (B{true, false, true, true}));
  manager->GetKeyEditableBits({0, 1, 2, 7}, L"*ZQAdminOnly", bits);
  EXPECT_EQ(bits, (B{true, false, false, true}));
  manager->GetKeyEditableBits({0, 2, 7}, L"*ZQGreyed", bits);
  EXPECT_EQ(bits, (B{false, false, false}));
}

TEST_F(JobsFixture, AGuestJobLosesEverySettingWhileTheOthersKeepTheirs) {
  Add();
  Add()->m_bGuestJob = true;
  Add();
  // Without this "*ZQCorrection" would be off for the two ordinary jobs as well, and the expected
  // pattern would no longer come from the guest flag alone.
  for (QVJob* job : jobs) job->m_szSettings = {{L"ZQGradation", L"True"}};  // gradation allowed
  manager->EvaluateJobs({0, 1, 2});
  for (const wchar_t* key : {L"*ZQDuplex", L"*ZQNUpOption", L"*ZQCoverOn", L"*ZQUseMaster",
                             // the read-only, gradation and page-size overwrites keep the lock
                             L"*PageSize", L"*ZQCorrection"})
    EXPECT_EQ(Bits(key, 3), (B{true, false, true})) << key;
  // The setting is off for the ordinary jobs too: the evaluation does not switch on what is
  // greyed.
  EXPECT_EQ(Bits(L"*ZQGreyed", 3), (B{false, false, false}));
}

TEST_F(JobsFixture, DocumentFormatsAndJobKindsDisableTheirFeatureGroupsOnly) {
  Add(L"pdf");
  // The types are written in mixed case here, and "TIFF" and "qdm" are used elsewhere in these
  // tests with the same effect, so the case of a type does not matter.
  Add(L"Tiff");
  Add(L"EPSF");
  Add(L"QDM");
  Add(L"pdf")->m_bDVMasterJob = true;
  manager->EvaluateJobs({0, 1, 2, 3, 4});
  // Each list follows the order in which the jobs were added. The booklet is off for the TIFF, the
  // EPSF and the master job, N-up is off for the QDM job as well, and padding is off for the
  // master job only.
  EXPECT_EQ(Bits(L"*ZQRIPBooklet", 5), (B{true, false, false, true, false}));
  EXPECT_EQ(Bits(L"*ZQNUpOption", 5), (B{true, false, false, false, false}));
  EXPECT_EQ(Bits(L"*ZQPadOn", 5), (B{true, true, true, true, false}));
  // Cover pages and slip sheets are never disabled by the evaluation.
  EXPECT_EQ(Bits(L"*ZQCoverOn", 5), (B{true, true, true, true, true}));
  EXPECT_EQ(Bits(L"*ZQSlipOn", 5), (B{true, true, true, true, true}));
  // Split to record only where the job allows it.
  EXPECT_EQ(Bits(L"*ZQSplitToRec", 5), (B{false, false, false, false, false}));
}

TEST_F(JobsFixture, ReadOnlyFlagsGateThePageSizeAndTheEvaluationEnablesAgain) {
  Add();
  Add()->m_bTrimmerCrossProcess = true;
  // The value is "True" here and "true" in the builders test; both spellings count.
  Add()->m_szSettings = {{L"ZQColorMode", L"CMYKPLUS"}, {L"ZQProcessColorantsSpotOnly", L"True"}};
  manager->EvaluateJobs({0, 1, 2});
  EXPECT_EQ(Bits(L"*PageSize", 3), (B{true, false, true}));
  EXPECT_EQ(Bits(L"*ZQOutProfileNonSpot", 3), (B{false, false, true}));

  // A later evaluation with the job changed gives the bits back.
  jobs[1]->m_bTrimmerCrossProcess = false;
  manager->EvaluateJobs({0, 1, 2});
  EXPECT_EQ(Bits(L"*PageSize", 3), (B{true, true, true}));
}

TEST_F(JobsFixture, APageSizeLockedForEveryJobStaysLocked) {
  // With all jobs guests there is no enabled job left in the selection, a case of its own beside
  // the tests where only one of several is locked.
  Add()->m_bGuestJob = true;
  Add()->m_bGuestJob = true;
  manager->EvaluateJobs({0, 1});
  EXPECT_EQ(Bits(L"*PageSize", 2), (B{false, false}));
}

TEST_F(JobsFixture, ReadOnlyFlagsGateTheCatalogChoiceOnlyOnceTheModelHasACatalog) {
  Add();
  Add()->m_bTrimmerCrossProcess = true;
  Add()->m_bGuestJob = true;
  // Without a catalog record, and with an empty one, the catalog's own
  // enabling (no size rows) leaves the choice off.
  manager->EvaluateJobs({0, 1, 2});
  EXPECT_EQ(Bits(L"*ZQPCMID", 3), (B{false, false, false}));
  // The model now has a catalog record, but one without entries, so the choice must still be off
  // for all three jobs.
  model->SetPaperCatalogFamilyInfo(new ZQPaperCatalogInfo(model.get()));
  ASSERT_EQ(model->GetPaperCatalogCount(), 0);
  manager->EvaluateJobs({0, 1, 2});
  EXPECT_EQ(Bits(L"*ZQPCMID", 3), (B{false, false, false}));

  // A stored catalog number is enough for the read-only flags to decide; a
  // locked job stays locked.
  model->SetPaperCatalogNumber(4);
  manager->EvaluateJobs({0, 1, 2});
  EXPECT_EQ(Bits(L"*ZQPCMID", 3), (B{true, false, false}));
}

// Kinds 0, 3, 7 and 11 hide the authentication name, and of these 7 and 11 hide the print time
// too. Kinds 3, 7 and 11 keep the first job's page size on against its read-only flag; with 0, 1,
// 5 and 8 it is off.
TEST_F(JobsFixture, HostKindsHideDriverSettingsAndPresetHostsKeepTheFirstPageSize) {
  struct {
    int32_t kind;
    bool authHidden;
    bool timeHidden;
    B pageSize;
  } cases[] = {
      {1, false, false, {false, true}}, {5, false, false, {false, true}}, {8, false, false, {false, true}},
      {0, true, false, {false, true}},  {3, true, false, {true, true}},   {7, true, true, {true, true}},
      {11, true, true, {true, true}},
  };
  Add()->m_bTrimmerCrossProcess = true;  // the first job's page size is off by the read-only flags
  Add();
  for (QVJob* job : jobs) job->m_szSettings = {{L"ZQImagePosition", L"True"}};  // gradation allowed
  for (const auto& c : cases) {
    // The hidden flags are kept in the model, which all rounds share. Resetting them makes each
    // case independent of its place in the table.
    model->SetHiddenInDriverUI(L"*ZQUserAuthName", false);
    model->SetHiddenInDriverUI(L"*ZQIPrintTime", false);
    MakeManager(c.kind);
    manager->EvaluateJobs({0, 1});
    EXPECT_EQ(model->IsHiddenInDriverUI(L"*ZQUserAuthName"), c.authHidden) << c.kind;
    EXPECT_EQ(model->IsHiddenInDriverUI(L"*ZQIPrintTime"), c.timeHidden) << c.kind;
    EXPECT_EQ(Bits(L"*PageSize", 2), c.pageSize) << c.kind;
  }
}

TEST_F(JobsFixture, PerJobFlagsDisableOnlyTheirSettings) {
  // Just the first job has the gradation setting, so "*ZQCorrection" goes off for the second. That
  // job's scheduling flag takes the print time as well, and duplex stays on for both.
  Add()->m_szSettings = {{L"ZQGradation", L"True"}};
  QVJob* held = Add();
  held->m_bSchedulePrintingDisabled = true;
  manager->EvaluateJobs({0, 1});
  EXPECT_EQ(Bits(L"*ZQIPrintTime", 2), (B{true, false}));
  EXPECT_EQ(Bits(L"*ZQCorrection", 2), (B{true, false}));
  EXPECT_EQ(Bits(L"*ZQDuplex", 2), (B{true, true}));
}

TEST_F(JobsFixture, AnEmptySelectionChangesNothing) {
  Add();
  // Switched off by hand because an evaluation of job 0 would switch it on again. The bit still
  // being off afterwards shows that an empty list does not stand for all jobs.
  ASSERT_GE(model->SetEnabledForJob(0, L"*ZQDuplex", false), 0);
  manager->EvaluateJobs({});
  EXPECT_FALSE(Enabled(0, L"*ZQDuplex"));
  EXPECT_FALSE(model->IsHiddenInDriverUI(L"*ZQUserAuthName"));
}

}  // namespace
