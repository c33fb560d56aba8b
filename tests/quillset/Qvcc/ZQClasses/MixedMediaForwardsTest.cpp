// The model's forwards to the mixed-media model of its jobs.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "tests/quillset/Qvcc/ZQClasses/JobsFixture.h"

using namespace zqtest;

namespace {

// Gives each test a printer with mixed media and two jobs, 0 and 1. Index -1 means the shared list
// that stands for all of them; 0 and 1 are the jobs' own lists.
class MixedMediaForwards : public ::testing::Test {
 protected:
  void SetUp() override {
    model = MixedMediaPrinter();
    mm = model->GetMixedMediaInfo();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use mm without
    // checking it.
    ASSERT_NE(mm, nullptr);
    StartJobs(*model, 2, {0, 1});
  }
  std::unique_ptr<ZQControlInfo> model;
  // Points into the model and is valid only as long as the model lives.
  ZQMixedMediaInfo* mm = nullptr;
};

// Definition keys must match as a whole and in case, so "front" fails. Attribute keys match by
// their beginning: "RangeNum0" passes and "XRangeNum" does not.
TEST_F(MixedMediaForwards, KeyKindsOfDefinitionsAndRanges) {
  const struct {
    const char* key;
    bool definition, attribute;
  } cases[] = {{"PaperRange", true, false}, {"Front", true, false},     {"Chapters", true, false},
               {"SubsetFinishing", true, false}, {"front", false, false}, {"RangeNum", false, true},
               {"MM_A", false, true},       {"PageRange", false, true}, {"RangeNum0", false, true},
               {"XRangeNum", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(model->IsMixedMediaKey(c.key), c.definition) << c.key;
    EXPECT_EQ(model->IsMixedMediaAttributeKey(c.key), c.attribute) << c.key;
  }
}

TEST_F(MixedMediaForwards, TabsSwitchOnlyTurnsOff) {
  // The starting state is read rather than assumed, because the first call only has to leave it as
  // it was.
  const bool before = model->AreMixedMediaTabsEnabled();
  EXPECT_EQ(model->DisableMixedMediaTabs(false), ZQ_FAILED);
  EXPECT_EQ(model->AreMixedMediaTabsEnabled(), before);
  EXPECT_EQ(model->DisableMixedMediaTabs(true), ZQ_OK);
  EXPECT_FALSE(model->AreMixedMediaTabsEnabled());
  // The forward reads this flag of the mixed-media model directly, so setting it is enough to
  // change the answer.
  mm->m_bBookletMixedMedia = true;
  EXPECT_TRUE(model->IsPerfectBindingMixedMedia());
}

TEST_F(MixedMediaForwards, EntriesDefinitionAndInUseKey) {
  ASSERT_GE(mm->AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "2-3", false, 0), 0);
  // Derives "*ZQMMInUse" from the entries, for the current values and for the jobs. AddEntry has
  // put the range in place before this.
  EXPECT_EQ(model->UpdateMixedMediaInUseKeys(), ZQ_OK);
  EXPECT_EQ(Current(*model, "*ZQMMInUse"), "True");
  EXPECT_EQ(JobValue(*model, 1, "*ZQMMInUse"), "True");

  std::vector<StringPair> definition = {StringPair("kept", "1")};
  ASSERT_EQ(model->GetMixedMediaSetting(-1, definition), ZQ_OK);
  // At least four: the kept pair, Chapters, SubsetFinishing and the paper range of the entry.
  ASSERT_GE(definition.size(), 4u);
  EXPECT_EQ(definition[0], StringPair("kept", "1"));  // appended to what was there
  EXPECT_EQ(definition[1].key, "Chapters");
  EXPECT_EQ(definition[2].key, "SubsetFinishing");
  EXPECT_EQ(FindPairValue(definition, "PaperRange"), "2-3");

  ZQMixedMediaSettings* s = mm->GetSettings();
  const int32_t index = s->GetList(-1)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Gloss"}});
  ASSERT_GE(index, 0);
  // Removal takes entry ids, not list positions, so the position found has to be translated first.
  const int32_t id = s->GetEntryId(index, -1);
  ASSERT_EQ(model->RemoveMixedMediaEntries({id}, -1), ZQ_OK);
  EXPECT_LT(s->GetList(-1)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Gloss"}}), 0);
  // Removing through the shared list takes the entry out of job 0 as well.
  EXPECT_LT(s->GetList(0)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Gloss"}}), 0);
  // The key follows the removal at once, without another call of UpdateMixedMediaInUseKeys.
  EXPECT_EQ(Current(*model, "*ZQMMInUse"), "False");
}

TEST_F(MixedMediaForwards, InUseResetOnlyWhileTheKeyIsEnabledForTheJob) {
  ZQMixedMediaSettings* s = mm->GetSettings();
  const std::vector<StringPair> gloss = {{"*ZQMediaType", "Gloss"}};
  // The last argument picks the list, so each job gets an entry of its own and can be checked
  // separately.
  ASSERT_GE(s->AddEntry(MMPageRange, gloss, "2", false, 0, 0), 0);
  ASSERT_GE(s->AddEntry(MMPageRange, gloss, "2", false, 0, 1), 0);

  // Locks the switch of job 1. The reset is then refused as a whole: it fails and the job's
  // entries stay.
  ASSERT_EQ(model->SetEnabledForJob(1, "*ZQMMInUse", false), ZQ_OK);
  EXPECT_EQ(model->SetMixedMediaInUse(1, false), ZQ_FAILED);
  EXPECT_GE(s->GetList(1)->FindEntryBySettings(MMPageRange, gloss), 0) << "a disabled job keeps its entries";

  // Job 0 is not locked, so its range goes and its key turns to False.
  EXPECT_EQ(model->SetMixedMediaInUse(0, false), ZQ_OK);
  EXPECT_LT(s->GetList(0)->FindEntryBySettings(MMPageRange, gloss), 0);
  EXPECT_EQ(JobValue(*model, 0, "*ZQMMInUse"), "False");
}

// Switched off for every selected job, a job whose own switch is locked
// (it came with entries) loses what the shared list loses: a job is stored
// from its own list, the window shows the shared one.
TEST_F(MixedMediaForwards, InUseResetForEveryJobLeavesEveryListAsTheSharedOne) {
  ZQMixedMediaSettings* s = mm->GetSettings();
  const std::vector<StringPair> gloss = {{"*ZQMediaType", "Gloss"}};
  for (bool coversOnly : {false, true}) {
    SCOPED_TRACE(coversOnly ? "covers only" : "everything");
    // Runs over the shared list and both jobs, so that all three start with the same range and
    // front cover. The reset clears what the previous pass left.
    for (int job = -1; job < 2; ++job) {
      s->ResetJobList(job, false);
      ASSERT_GE(s->AddEntry(MMPageRange, gloss, "2", false, 0, job), 0);
      s->GetList(job)->SetCover(MMFrontCover, true);
    }
    // The update comes before the lock, so job 1 is in use when its switch is disabled.
    ASSERT_EQ(model->UpdateMixedMediaInUseKeys(), ZQ_OK);
    ASSERT_EQ(model->SetEnabledForJob(1, "*ZQMMInUse", false), ZQ_OK);
    ASSERT_EQ(model->SetMixedMediaInUse(1, coversOnly), ZQ_FAILED) << "the job's own switch is locked";

    // For index -1 the lock of job 1 does not count. The call succeeds, and job 1 ends like the
    // shared list, though the same call for job 1 alone has just failed.
    EXPECT_EQ(model->SetMixedMediaInUse(-1, coversOnly), ZQ_OK);
    for (int job = -1; job < 2; ++job) {
      SCOPED_TRACE(job);
      EXPECT_FALSE(s->HasFrontCover(job));
      // The front cover goes in both passes, but the page range survives when only covers are
      // reset. The comparison therefore expects "found" to equal coversOnly.
      EXPECT_EQ(s->GetList(job)->FindEntryBySettings(MMPageRange, gloss) >= 0, coversOnly);
    }
    // The remaining range keeps mixed media in use after a covers-only reset, so the key stays
    // True in that pass.
    const char* inUse = coversOnly ? "True" : "False";
    EXPECT_EQ(Current(*model, "*ZQMMInUse"), inUse);
    EXPECT_EQ(JobValue(*model, 0, "*ZQMMInUse"), inUse);
    EXPECT_EQ(JobValue(*model, 1, "*ZQMMInUse"), inUse);
    // Unlocks job 1 so that the second pass begins under the same conditions as the first.
    ASSERT_EQ(model->SetEnabledForJob(1, "*ZQMMInUse", true), ZQ_OK);
  }
}

TEST_F(MixedMediaForwards, ResetDropsPageSizesOtherThanTheJobs) {
  // The page size of the job is the measure for the reset: an entry's A4 agrees with it and Letter
  // does not.
  model->SetCurrentValue("*PageSize", "A4");
  ZQMixedMediaSettings* s = mm->GetSettings();
  ASSERT_GE(mm->AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}, {"*PageSize", "Letter"}}, "2", false, 0), 0);
  ASSERT_GE(mm->AddEntry(MMPageRange, {{"*ZQMediaType", "Matte"}, {"*PageSize", "A4"}}, "3", false, 0), 0);
  EXPECT_EQ(model->ResetMixedMedia(-1), ZQ_OK);
  // Read together with the last check: the Gloss entry itself survives, and only its Letter page
  // size is gone. The Matte entry keeps its A4.
  EXPECT_GE(s->GetList(-1)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Gloss"}}), 0);
  EXPECT_GE(s->GetList(-1)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Matte"}, {"*PageSize", "A4"}}), 0);
  EXPECT_LT(s->GetList(-1)->FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Gloss"}, {"*PageSize", "Letter"}}), 0);
}

TEST_F(MixedMediaForwards, EntriesByDisplayedNumber) {
  // The range for page 5 is added before the one for pages 2-3, so order of adding and order of
  // pages disagree.
  ASSERT_GE(mm->AddEntry(MMPageRange, {{"*ZQMediaType", "Gloss"}}, "5", false, 0), 0);
  ASSERT_GE(mm->AddEntry(MMPageRange, {{"*ZQMediaType", "Matte"}}, "2-3", false, 0), 0);
  const ZQMMRangeList& shared = *mm->GetSettings()->GetList(-1);
  const int32_t gloss = shared.FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Gloss"}});
  const int32_t matte = shared.FindEntryBySettings(MMPageRange, {{"*ZQMediaType", "Matte"}});
  // Displayed numbers start at 1, and 0 has no position.
  EXPECT_EQ(model->GetMixedMediaEntryPosition(0), -1);
  // The later pages come later, whatever the list order.
  int32_t glossNumber = 0, matteNumber = 0, n = 1;
  // Walks the displayed numbers until one has no position. The limit of 20 ends the loop should
  // that never happen, and n is declared outside because the later checks use it as the first
  // number beyond the count.
  for (; n < 20 && model->GetMixedMediaEntryPosition(n) >= 0; ++n) {
    if (model->GetMixedMediaEntryPosition(n) == gloss) glossNumber = n;
    if (model->GetMixedMediaEntryPosition(n) == matte) matteNumber = n;
  }
  // Zero means not found. With matteNumber above 0 and glossNumber above that, both entries have
  // been seen.
  ASSERT_GT(matteNumber, 0);
  EXPECT_GT(glossNumber, matteNumber);
  EXPECT_EQ(model->GetMixedMediaEntryPosition(n), -1) << "beyond the count";

  int32_t kind = 0;
  String text;
  std::vector<StringPair> settings;
  // Takes the displayed number, as GetMixedMediaEntryPosition does, and not the position in the
  // list.
  ASSERT_TRUE(model->GetMixedMediaEntryText(kind, text, settings, matteNumber, false));
  EXPECT_EQ(kind, MMPageRange);
  EXPECT_EQ(text, "2-3");
  EXPECT_EQ(FindPairValue(settings, "*ZQMediaType"), "Matte");
  EXPECT_FALSE(model->GetMixedMediaEntryText(kind, text, settings, n, false));
}

// On a printer without mixed media the questions answer false or -1 and the changes fail, leaving
// the output list empty. UpdateMixedMediaInUseKeys is the exception and reports ZQ_OK, since
// having nothing to update is no error.
TEST(MixedMediaForwardsWithout, NoModelNoChange) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  ASSERT_EQ(m->GetMixedMediaInfo(), nullptr);
  EXPECT_FALSE(m->IsMixedMediaKey("Front"));
  EXPECT_FALSE(m->IsMixedMediaAttributeKey("RangeNum"));
  EXPECT_FALSE(m->AreMixedMediaTabsEnabled());
  EXPECT_FALSE(m->IsPerfectBindingMixedMedia());
  EXPECT_EQ(m->DisableMixedMediaTabs(true), ZQ_FAILED);
  EXPECT_EQ(m->RestoreMixedMediaJob(0), ZQ_FAILED);
  EXPECT_EQ(m->RemoveMixedMediaEntries({-3}, -1), ZQ_FAILED);
  std::vector<StringPair> out;
  EXPECT_EQ(m->GetMixedMediaSetting(-1, out), ZQ_FAILED);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(m->UpdateMixedMediaInUseKeys(), ZQ_OK);
  EXPECT_EQ(m->SetMixedMediaInUse(0, false), ZQ_FAILED);
  EXPECT_EQ(m->ResetMixedMedia(-1), ZQ_FAILED);
  EXPECT_EQ(m->GetMixedMediaEntryPosition(1), -1);
  int32_t kind = 0;
  String text;
  EXPECT_FALSE(m->GetMixedMediaEntryText(kind, text, out, 1, false));
}

}  // namespace
