// The mixed-media facade over the finisher description: feature flags, the
// in-use key, the entry reader, the lists of two selected jobs and their
// merge, and the check of a setting's option against the entries.
#include <gtest/gtest.h>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"
#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/ReferenceRanges.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"

namespace mmtest {
namespace {

// These six names turn on all seven flags that the first test expects to be set, and
// m_bBookletMixedMedia stays off with every one of them present.
const char* const kFeatures[] = {"ZQEnableChapter", "ZQEnableSubsetFinishing", "ZQEnableMixedMediaCoverPages",
                                 "ZQEnableMixedMediaInsertion", "ZQEnableMixedMediaTabs",
                                 "ZQMixedMediaEnforceConstraints"};

// Gives each feature name the same word as its value. A non-empty word switches the features on,
// while an empty one leaves the names listed but every flag off, so AllFeatures("") is not the
// same input as an empty list.
Pairs AllFeatures(const char* word = "driver") {
  Pairs out;
  for (const char* f : kFeatures) out.push_back(StringPair(f, word));
  return out;
}

// Each test starts with two fresh jobs, 0 and 1, both selected. That selection is what makes a
// change through index -1 reach both job lists as well as the shared list, so a test that needs
// another selection has to set it itself.
class Facade : public ListTest {
 protected:
  void SetUp() override {
    zqtest::ModelOptions options;
    options.initialize = true;
    model = zqtest::LoadFixture("mixedmedia/finishing.ppd", options);
    // A raw pointer is right here because SetMixedMediaInfo passes ownership to the model on the
    // next line. The tests must not delete mm, and it is valid only as long as model is.
    mm = new ZQMixedMediaInfo(model.get(), AllFeatures());
    model->SetMixedMediaInfo(mm);
    model->AddJob();
    model->AddJob();
    model->SetSelectedJobs({0, 1});
    model->MergeSelectedJobValues();
  }
  ZQMixedMediaSettings& S() { return *mm->GetSettings(); }
  // The key goes in as the first half of the pair and the value comes back in the second, which
  // starts out empty. The call's result is dropped, so a test sees only the text.
  String JobValue(int job, const char* key) {
    StringPair p(key, String());
    model->GetJobValue(job, p);
    return p.value;
  }
  // Reads the value the job was loaded with, which is kept apart from the one JobValue reads. The
  // two can differ: after a job's last entry is removed, the in-use key reads "False" there and
  // still "True" here.
  String JobOriginal(int job, const char* key) {
    StringPair p(key, String());
    model->GetJobOriginalValue(job, p);
    return p.value;
  }
  // Reads the model's own current value, which belongs to no single job. Index -1 of
  // UpdateInUseKey writes this one along with the values of the selected jobs.
  String Current(const char* key) {
    String v;
    model->GetCurrentValue(key, v);
    return v;
  }
  // Yields null both when the key has no option control and when the control lacks the option, so
  // one null check on the result covers both.
  ZQOption* Option(const char* key, const char* value) {
    ZQOptionControl* c = model->FindOptionControl(key);
    return c ? c->FindOption(value) : nullptr;
  }
  std::unique_ptr<ZQControlInfo> model;
  ZQMixedMediaInfo* mm = nullptr;  // owned by the model
};

TEST_F(Facade, FeatureFlagsFollowTheFeaturePairs) {
  EXPECT_TRUE(mm->m_bEnableChapter && mm->m_bEnableSubsetFinishing && mm->m_bFinishingReady &&
              mm->m_bEnableCoverPages && mm->m_bEnableInsertion && mm->m_bEnableTabs && mm->m_bEnforceConstraints);
  EXPECT_FALSE(mm->m_bBookletMixedMedia);
  // Empty values (the feature is reported for another host) leave every flag off.
  ZQMixedMediaInfo none(model.get(), AllFeatures(""));
  EXPECT_FALSE(none.m_bEnableChapter || none.m_bEnableSubsetFinishing || none.m_bFinishingReady ||
               none.m_bEnableCoverPages || none.m_bEnableInsertion || none.m_bEnableTabs ||
               none.m_bEnforceConstraints);
  // The word differs from the "driver" used elsewhere and still turns the flag on. A single pair
  // sets its own flag only, so tabs are enabled and cover pages are not.
  ZQMixedMediaInfo one(model.get(), {StringPair("ZQEnableMixedMediaTabs", "OPD")});
  EXPECT_TRUE(one.m_bEnableTabs);
  EXPECT_FALSE(one.m_bEnableCoverPages);
  // The page-size keys are filled in even though no feature pair mentions them.
  EXPECT_EQ(one.GetPageSizeKey(), "*PageSize");
  EXPECT_EQ(one.GetCustomSizeKey(), "*CustomPageSize");
}

TEST_F(Facade, CreatesTheInUseKeyWhenMissing) {
  ZQOptionControl* inUse = model->FindOptionControl("*ZQMMInUse");
  ASSERT_NE(inUse, nullptr);
  EXPECT_EQ(inUse->GetSubGroupName(), "KDMixedMedia");
  EXPECT_NE(Option("*ZQMMInUse", "False"), nullptr);
  EXPECT_NE(Option("*ZQMMInUse", "True"), nullptr);
  String def;
  model->GetDefaultValue("*ZQMMInUse", def);
  EXPECT_EQ(def, "False");
  // The default alone would not show that jobs know the key, so the value is also read through job
  // 1.
  EXPECT_EQ(JobValue(1, "*ZQMMInUse"), "False");

  // A description that defines the key keeps its own options and default.
  zqtest::PpdText ppd;
  // The third option and the default "Auto" differ from the False/True set and "False" default
  // that the facade creates, so an overwrite would show up in either.
  ppd.Pane("KDMedia", "Media").Setting("*ZQMMInUse", {"False", "True", "Auto"}, "Auto", "KDMedia");
  auto own = zqtest::LoadPpd(ppd.Text());
  String before, after;
  own->GetDefaultValue("*ZQMMInUse", before);
  // Constructing the facade is the step under test. The default is read just before and just after
  // it and the two are compared, so the check does not depend on the exact text the model reports.
  ZQMixedMediaInfo kept(own.get(), AllFeatures());
  own->GetDefaultValue("*ZQMMInUse", after);
  EXPECT_EQ(after, before);
  ASSERT_NE(own->FindOptionControl("*ZQMMInUse"), nullptr);
  EXPECT_NE(own->FindOptionControl("*ZQMMInUse")->FindOption("Auto"), nullptr);
}

TEST_F(Facade, EntryReaderMarksInserts) {
  struct Case {
    int32_t kind;
    const char* range;
    bool before;
    int32_t count;
    const char* text;
  };
  // For inserts, the place of "^" tells the side: "^3" is before page 3 and "3^" after it. A count
  // above one follows as "*2", so pages 3,7 with count 2 after the page read "3^*2,7^*2", while a
  // count of 1 is left out. A page range is passed through unchanged.
  const Case cases[] = {{MMBlankInsert, "3,7", false, 2, "3^*2,7^*2"},
                        {MMBlankInsert, "3,7", true, 1, "^3,^7"},
                        {MMTabInsert, "5", true, 1, "^5"},
                        {MMPageRange, "1-3", false, 0, "1-3"}};
  for (const Case& c : cases) {
    // The first two cases share kind and settings, so without a reset the lookup by settings below
    // could find the entry left by the previous case.
    mm->ResetEntries(-1);
    ASSERT_EQ(S().AddEntry(c.kind, {{"*ZQMediaType", "Gloss"}}, c.range, c.before, c.count, -1), 0) << c.text;
    const int32_t index = S().GetSharedList().FindEntryBySettings(c.kind, {{"*ZQMediaType", "Gloss"}});
    ASSERT_GE(index, 0) << c.text;
    int32_t kind = -1;
    Pairs settings;
    String text;
    ASSERT_TRUE(mm->GetEntry(index, kind, settings, text, -1)) << c.text;
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(text, c.text);
  }
  // Recognisable start values show that a refused read leaves its outputs alone. The index used is
  // the entry count itself, the first one past the end.
  int32_t kind = 99;
  String text = "kept";
  Pairs settings;
  const int32_t past = static_cast<int32_t>(S().GetSharedList().GetEntryCount());
  EXPECT_FALSE(mm->GetEntry(past, kind, settings, text, -1));
  EXPECT_EQ(kind, 99);
  EXPECT_EQ(text, "kept");
}

TEST_F(Facade, InUseKeyTracksTheJobsMixedMedia) {
  // Job 0 is loaded with mixed media, job 1 without.
  ASSERT_EQ(S().AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "2-4", false, 0, 0), 0);
  // Two separate calls are needed for each job: UpdateInUseKeyDefault sets the original value and
  // UpdateInUseKey the current one. Only the second runs again after the removal below, which is
  // why the original stays "True" there.
  for (int job : {0, 1}) {
    EXPECT_EQ(mm->UpdateInUseKeyDefault(job), ZQ_OK);
    EXPECT_EQ(mm->UpdateInUseKey(job), ZQ_OK);
  }
  EXPECT_EQ(JobOriginal(0, "*ZQMMInUse"), "True");
  EXPECT_EQ(JobValue(0, "*ZQMMInUse"), "True");
  EXPECT_EQ(JobOriginal(1, "*ZQMMInUse"), "False");
  EXPECT_EQ(JobValue(1, "*ZQMMInUse"), "False");

  // The last entry goes: the current value follows, the original stays.
  S().RemoveEntry(S().GetList(0)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Gloss"}}), 0);
  EXPECT_FALSE(mm->IsMixedMediaInUse(0));
  EXPECT_EQ(mm->UpdateInUseKey(0), ZQ_OK);
  EXPECT_EQ(JobValue(0, "*ZQMMInUse"), "False");
  EXPECT_EQ(JobOriginal(0, "*ZQMMInUse"), "True");

  // -1: the shared list, written to the current value and every selected job.
  ASSERT_EQ(mm->AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "5", false, 0), 0);
  EXPECT_EQ(mm->UpdateInUseKey(-1), ZQ_OK);
  EXPECT_EQ(Current("*ZQMMInUse"), "True");
  EXPECT_EQ(JobValue(0, "*ZQMMInUse"), "True");
  EXPECT_EQ(JobValue(1, "*ZQMMInUse"), "True");
}

TEST_F(Facade, InUseDecision) {
  ZQMMRangeList& shared = S().GetSharedList();
  // Only the document entry: in use only when it carries a range.
  EXPECT_FALSE(mm->IsMixedMediaInUse(-1));
  // Fields are written directly and cleared again after each check, so that each probe starts from
  // a bare list and only one cause can make the answer true.
  shared.GetEntry(0)->m_szPaperRange = "1-4";
  EXPECT_TRUE(mm->IsMixedMediaInUse(-1));
  shared.GetEntry(0)->m_szPaperRange.clear();
  // Chapter text counts as mixed media by itself, without any entry that carries a range.
  shared.m_szChapters = "1,5";
  EXPECT_TRUE(mm->IsMixedMediaInUse(-1));
  shared.m_szChapters.clear();

  // Imposition covers of a booklet do not count from booklet-maker version 30.
  ASSERT_EQ(shared.AddEntry(MMImposeCover, {{"*ImposeMMCover", "True"}, {"*ZQMediaType", "Gloss"}}, "", false, 0), 0);
  model->m_iBMVersion = 30;
  EXPECT_TRUE(mm->IsMixedMediaInUse(-1));  // booklet making is off
  // Booklet making is on for the current value.
  if (!model->FindSettingControl("*ZQRIPBooklet")) {
    // Runs only if the loaded description lacks the booklet key. The control has to exist with its
    // options before "TwoUp" can be set as the current value.
    model->CreateSettingControl("KDMedia", 1, String(), StringPair("*ZQRIPBooklet", String()), false);
    model->SetControlOptions("*ZQRIPBooklet", {StringPair("False", ""), StringPair("TwoUp", "")}, false);
  }
  ASSERT_EQ(model->SetCurrentValueOnly("*ZQRIPBooklet", "TwoUp"), ZQ_OK);
  // Three things hold together here: the imposition cover is the only added entry, booklet making
  // is on, and the version is 30. The neighbouring checks change one of them at a time, and each
  // change turns the answer back to true.
  EXPECT_FALSE(mm->IsMixedMediaInUse(-1));
  model->m_iBMVersion = 20;
  EXPECT_TRUE(mm->IsMixedMediaInUse(-1));
  model->m_iBMVersion = 30;
  // The cover is still ignored at version 30, but an ordinary page range beside it is enough to
  // count as use.
  ASSERT_EQ(shared.AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "2", false, 0), 0);
  EXPECT_TRUE(mm->IsMixedMediaInUse(-1));
}

TEST_F(Facade, ChangeThroughMinusOneGoesToEachSelectedJobAndTheSharedList) {
  ASSERT_EQ(S().SetFrontCover(true, -1), 0);
  // Index -1 in the loop reads the shared list itself, so all three copies of the change are
  // checked.
  for (int job : {0, 1, -1}) EXPECT_TRUE(S().HasFrontCover(job)) << job;
  ASSERT_EQ(mm->AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "3", false, 0), 0);
  for (int job : {0, 1, -1})
    EXPECT_GE(S().GetList(job)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Gloss"}}), 0) << job;
  // A job index reaches that job's list only.
  ASSERT_EQ(S().AddEntry(MMPageRange, {{"*ZQMediaType", "Tabstock"}}, "5", false, 0, 1), 0);
  EXPECT_LT(S().GetList(0)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Tabstock"}}), 0);
  EXPECT_LT(S().GetList(-1)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Tabstock"}}), 0);
  EXPECT_GE(S().GetList(1)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Tabstock"}}), 0);
}

TEST_F(Facade, JobModifiedAgainstItsSavedList) {
  Pairs definition;
  ASSERT_EQ(S().AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "2-3", false, 0, 1), 0);
  ASSERT_EQ(S().WriteDefinition(definition, 1, false), 0);
  // Emptying the working list while the written definition goes into the saved list makes the two
  // differ, so the job counts as modified until RestoreJobList copies the saved state back.
  mm->ResetEntries(1);
  ASSERT_EQ(S().ReadSavedDefinition(definition, 1), 0);
  EXPECT_TRUE(S().IsJobModified(1));
  S().RestoreJobList(1);
  EXPECT_FALSE(S().IsJobModified(1));
  // Two empty lists would also compare as unmodified. A count above one shows that the page range
  // really came back beside the document entry.
  EXPECT_GT(S().GetList(1)->GetEntryCount(), 1u);
  // Chapter text takes part in the comparison with the saved list, so changing it alone marks job
  // 1 as modified, while the untouched job 0 stays unmodified.
  S().SetChapterText("1,4", 1);
  EXPECT_TRUE(S().IsJobModified(1));
  EXPECT_FALSE(S().IsJobModified(0));
}

TEST_F(Facade, JobIndexThatNamesNoListIsRefused) {
  // With two jobs, 2 is the first index past the end, and -2 lies just below -1, the index of the
  // shared list. Each call has its own way to refuse: null, kMMFailed, false or a negative code.
  for (int job : {2, 99, -2}) {
    EXPECT_EQ(S().GetList(job), nullptr) << job;
    EXPECT_EQ(S().AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "2", false, 0, job), kMMFailed) << job;
    EXPECT_EQ(mm->AddEntry(job, ZQMMSetting(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "2", false, 0)), kMMFailed);
    EXPECT_EQ(S().UpdateEntry(0, {}, "1", false, 0, false, job), kMMFailed) << job;
    EXPECT_EQ(S().ReadDefinition({}, job), kMMFailed) << job;
    int32_t kind = 0, count = 0;
    Pairs settings;
    String text;
    bool before = false;
    EXPECT_FALSE(S().ReadEntry(0, kind, settings, text, before, count, job)) << job;
    EXPECT_FALSE(mm->GetEntry(0, kind, settings, text, job)) << job;
    EXPECT_FALSE(S().IsJobModified(job)) << job;
    EXPECT_FALSE(mm->IsMixedMediaInUse(job)) << job;
    EXPECT_LT(mm->UpdateInUseKey(job), 0) << job;
    // The results of these three calls are not looked at. They have to return normally for a bad
    // index, and the job count after the loop shows that no list was added on the way.
    S().RestoreJobList(job);
    S().RemoveEntry(0, job);
    mm->ResetEntries(job);
  }
  EXPECT_EQ(S().GetJobCount(), 2);
}

TEST_F(Facade, MergeKeepsWhatTheJobsShare) {
  const Pairs gloss = {{"*ZQMediaType", "Gloss"}};
  ASSERT_EQ(S().SetFrontCover(true, 0), 0);
  ASSERT_EQ(S().SetFrontCover(true, 1), 0);
  ASSERT_EQ(S().AddEntry(MMPageRange, gloss, "2-3", false, 0, 0), 0);
  // Same kind and settings as job 0's entry but another range, so the two are not equal. The merge
  // drops both and does not try to combine "2-3" with "5".
  ASSERT_EQ(S().AddEntry(MMPageRange, gloss, "5", false, 0, 1), 0);
  // Job 1 gets an extra entry first, so the shared entry ids differ by job.
  ASSERT_EQ(S().AddEntry(MMBlankInsert, gloss, "7", true, 1, 1), 0);
  ASSERT_EQ(S().AddEntry(MMBlankInsert, gloss, "7", true, 1, 0), 0);
  struct Case {
    const char* chapters0;
    const char* chapters1;
    const char* shared;
  };
  // Chapter text survives only when it is the same in both jobs. "1-10" against "1-12" gives an
  // empty text, not the common part "1-10". The second case also merges again over an already
  // merged list, which must not pile up entries.
  const Case cases[] = {{"1-10", "1-10", "1-10"}, {"1-10", "1-12", ""}};
  for (const Case& c : cases) {
    S().SetChapterText(c.chapters0, 0);
    S().SetChapterText(c.chapters1, 1);
    ASSERT_EQ(S().MergeSelectedJobs({0, 1}), 0);
    const ZQMMRangeList& shared = S().GetSharedList();
    EXPECT_EQ(shared.m_szChapters, c.shared);
    EXPECT_TRUE(shared.HasEntryOfKind(MMFrontCover));
    EXPECT_TRUE(shared.HasEntryOfKind(MMBlankInsert));
    EXPECT_FALSE(shared.HasEntryOfKind(MMPageRange));
    int documents = 0;
    for (size_t i = 0; i < shared.GetEntryCount(); ++i)
      documents += shared.GetEntry(static_cast<int32_t>(i))->m_iKind == MMDocument;
    EXPECT_EQ(documents, 1) << "one document entry after a merge";
    // A merge sets the state that later changes are compared with, so the shared list is
    // unmodified right after it and becomes modified once the Tabstock entry is added below.
    EXPECT_FALSE(S().IsJobModified(-1));
  }
  // An entry added after the merge takes an id no merged entry has.
  ASSERT_EQ(S().AddEntry(MMPageRange, {{"*ZQMediaType", "Tabstock"}}, "9", false, 0, -1), 0);
  ExpectUniqueIds(S().GetSharedList());
  EXPECT_TRUE(S().IsJobModified(-1));

  // One selected job: the shared list is a copy of its list.
  ASSERT_EQ(S().MergeSelectedJobs({0}), 0);
  // Merging again replaces the shared list, so the Tabstock entry added to it above is gone. The
  // chapters are those job 0 received in the last case.
  EXPECT_TRUE(S().GetSharedList().IsEqual(*S().GetList(0)));
  EXPECT_EQ(S().GetSharedList().m_szChapters, "1-10");
  ExpectUniqueIds(S().GetSharedList());
}

TEST_F(Facade, OptionConflictsWithTheEntriesOfASelectedJob) {
  ZQSettingControl* size = model->FindSettingControl("*PageSize");
  ZQOption* a3 = Option("*PageSize", "A3");
  ASSERT_TRUE(size && a3);
  // Job 1's fold entry cannot go with A3; a wildcard fold would take no part.
  ASSERT_EQ(S().AddEntry(MMPageRange, {{"*ZQFold", "HalfZFoldLargeMedia"}}, "2", false, 0, 1), 0);
  ASSERT_EQ(S().AddEntry(MMPageRange, {{"*ZQFold", "*"}}, "4", false, 0, 0), 0);
  // Job 0 itself is set to the very fold that conflicts with A3. If the check resolved the "*"
  // entry to the job's value, selecting job 0 alone would report a conflict, and the table expects
  // none.
  ASSERT_EQ(model->SetJobValue(0, StringPair("*ZQFold", "HalfZFoldLargeMedia")), ZQ_OK);
  struct Case {
    std::vector<int> selected;
    bool conflict;
  };
  // Job 1 holds the conflicting entry, so any selection that includes it conflicts, in either
  // order. With nothing selected, the shared list is consulted, and it has no fold entry yet.
  const Case cases[] = {{{0, 1}, true}, {{1, 0}, true}, {{0}, false}, {{}, false}};
  for (const Case& c : cases) {
    model->SetSelectedJobs(c.selected);
    // Starts as null for each case, because the pointer must be filled in exactly when a conflict
    // is reported.
    ZQConstraint* found = nullptr;
    EXPECT_EQ(mm->CheckConstraint(a3, size, &found, 0), c.conflict) << c.selected.size();
    EXPECT_EQ(found != nullptr, c.conflict);
  }
  EXPECT_FALSE(mm->CheckConstraint(nullptr, size, nullptr, 0));
  // Without a selected job only the shared list is checked.
  model->SetSelectedJobs({});
  // The selection is cleared first, so job 1's fold entry can no longer be the cause and the
  // conflict must come from the shared list. The check below also passes null for the constraint,
  // which is allowed even when one is found.
  ASSERT_EQ(S().AddEntry(MMPageRange, {{"*ZQFold", "HalfZFoldLargeMedia"}}, "2", false, 0, -1), 0);
  EXPECT_TRUE(mm->CheckConstraint(a3, size, nullptr, 0));
}

TEST_F(Facade, InUseKeyChecksAndTurningItOn) {
  EXPECT_FALSE(mm->IsInUseKeyOn());
  // The constraint check is on while the in-use key still reads as off, so it does not depend on
  // the key's value. It needs the option flag of the key and m_bEnforceConstraints, which are
  // switched off one at a time below.
  EXPECT_TRUE(mm->IsConstraintCheckOn());
  // The result is false both when the key is turned on and when it already was, so it does not
  // tell whether anything changed. IsInUseKeyOn and the job values do.
  EXPECT_FALSE(mm->TurnInUseKeyOn());
  EXPECT_TRUE(mm->IsInUseKeyOn());
  EXPECT_EQ(JobValue(0, "*ZQMMInUse"), "True");
  EXPECT_EQ(JobValue(1, "*ZQMMInUse"), "True");
  EXPECT_FALSE(mm->TurnInUseKeyOn());
  model->SetOptionFlag("*ZQMMInUse", false);
  EXPECT_FALSE(mm->IsConstraintCheckOn());
  model->SetOptionFlag("*ZQMMInUse", true);
  mm->m_bEnforceConstraints = false;
  EXPECT_FALSE(mm->IsConstraintCheckOn());
}

// Two jobs that share subset finishing: the shared list keeps the jobs' own
// document entry beside the shared finishing entry, and a later change to
// either counts as a change of the selection.
TEST_F(Facade, MergeKeepsTheJobDocumentBesideSharedSubsetFinishing) {
  for (int job : {0, 1}) ASSERT_EQ(S().AddEntry(MMDocument, {{"*ZQStapler", "Corner"}}, "1-4", false, 1, job), 0);
  ASSERT_EQ(S().MergeSelectedJobs({0, 1}), 0);
  const ZQMMRangeList& shared = S().GetSharedList();
  ASSERT_EQ(shared.GetEntryCount(), 2u);
  EXPECT_EQ(At(shared, 0).m_iKind, MMDocument);
  EXPECT_EQ(At(shared, 0).m_szPaperRange, "");
  EXPECT_EQ(At(shared, 1).m_szPaperRange, "1-4");
  EXPECT_EQ(At(shared, 1).GetSetting("*ZQStapler"), "Corner");
  ExpectUniqueIds(shared);
  EXPECT_FALSE(S().IsJobModified(-1));
  // SetEntrySetting takes the entry's id, not its position, hence the detour through m_iEntryID.
  EXPECT_TRUE(S().SetEntrySetting(At(shared, 0).m_iEntryID, {"*ZQPunch", "Left"}));
  EXPECT_TRUE(S().IsJobModified(-1));
}

// The shared list holds what every selected job holds an equal entry of,
// however the jobs' entries repeat or are ordered.
TEST_F(Facade, MergeTakesEveryEntryThatBothJobsHold) {
  // Several entries differ in one setting only, such as "*TabNum" 4 and 5 on the same page. A
  // merge that compared just kind and range would take them for equal and produce too many
  // entries.
  const ZQMMSetting pool[] = {
      ZQMMSetting(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "1", true, 1),
      ZQMMSetting(MMPageRange, {{"*ZQMediaType", "Plain"}}, "1", true, 1),
      ZQMMSetting(MMPageRange, {{"*ZQMediaType", "Gloss"}, {"*TabNum", "4"}}, "2", true, 1),
      ZQMMSetting(MMPageRange, {{"*ZQMediaType", "Gloss"}, {"*TabNum", "5"}}, "2", true, 1),
      ZQMMSetting(MMBlankInsert, {}, "3", true, 2),
      ZQMMSetting(MMDocument, {{"*ZQStapler", "Corner"}}, "4-6", false, 1),
  };
  RandomRangeText random(3);
  for (int round = 0; round < 300; ++round) {
    for (int job : {0, 1}) {
      ZQMMRangeList& list = *S().GetList(job);
      list.Clear(true);
      // Entries are pushed straight into the vector instead of going through AddEntry, so the same
      // pool entry can occur several times in one job and in any order.
      for (int n = random.Pick(0, 6); n > 0; --n) list.Entries().emplace_back(new ZQMMSetting(pool[random.Pick(0, 5)]));
    }
    ASSERT_EQ(S().MergeSelectedJobs({0, 1}), 0);
    ShapeList expected;
    const ZQMMRangeList& first = *S().GetList(0);
    // The expected list follows job 0's order and keeps its repeats. If job 0 holds X, X, Y and
    // job 1 holds only X, the result is X, X. Position 0 is skipped because it is the job's own
    // document entry, which the merged list has to carry in front in any case.
    for (size_t i = 1; i < first.GetEntryCount(); ++i)
      if (S().GetList(1)->ContainsEqualEntry(At(first, static_cast<int32_t>(i))))
        expected.push_back(std::make_pair(At(first, static_cast<int32_t>(i)).m_iKind,
                                          At(first, static_cast<int32_t>(i)).m_szPaperRange));
    ShapeList merged = Shape(S().GetSharedList());
    ASSERT_FALSE(merged.empty());
    EXPECT_EQ(merged.front().first, MMDocument);
    merged.erase(merged.begin());
    EXPECT_EQ(merged, expected) << round;
  }
}

}  // namespace
}  // namespace mmtest
