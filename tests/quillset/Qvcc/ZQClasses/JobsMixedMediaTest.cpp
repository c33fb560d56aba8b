// Mixed media across several jobs: the in-use key of each job follows the
// list it is given, and a changed list counts as a changed key.
#include <gtest/gtest.h>

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "tests/quillset/Qvcc/ZQClasses/JobsFixture.h"

using namespace zqtest;

namespace {

typedef KeyValuePairList L;

// Each test that passes this non-empty list for a job expects that job's *ZQMMInUse to become
// "True", although the settings list beside it is empty or does not name the key.
const L kRanges = {{"PaperRange", "2-3"}, {"*ZQMediaType", "Plain"}};

// Starts each test with two fresh jobs on a model that has mixed-media support, so a list stored
// for one job can be checked against the other, untouched one.
class JobsMixedMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    model = MixedMediaPrinter();
    // A fatal failure in SetUp keeps the test body from running, so the bodies and Lists() may
    // dereference GetMixedMediaInfo() without a check.
    ASSERT_NE(model->GetMixedMediaInfo(), nullptr);
    StartJobs(*model, 2, {0, 1});
  }
  // Counts matches instead of testing for presence, so a key reported twice is told apart from one
  // reported once.
  int Count(const std::vector<String>& keys, const char* key) {
    return static_cast<int>(std::count(keys.begin(), keys.end(), String(key)));
  }
  std::unique_ptr<ZQControlInfo> model;
};

// Walks the current and the original value of the key separately: with true as the last argument
// SetJobValues moves both, with false only the current one, and SetJobOriginalValues moves the
// original.
TEST_F(JobsMixedMedia, TheInUseKeyFollowsTheJobsList) {
  ASSERT_EQ(model->SetJobValues(0, {}, kRanges, true), ZQ_OK);
  EXPECT_EQ(JobValue(*model, 0, "*ZQMMInUse"), "True");
  // Job 1 was given no list, so a change in job 0 must not reach it.
  EXPECT_EQ(JobValue(*model, 1, "*ZQMMInUse"), "False");
  // Only the key is filled in; GetJobOriginalValue looks it up and writes the value into the same
  // pair.
  StringPair original("*ZQMMInUse");
  model->GetJobOriginalValue(0, original);
  EXPECT_EQ(original.value, "True");

  // The current list only: the original value stays.
  ASSERT_EQ(model->SetJobValues(1, {}, kRanges, false), ZQ_OK);
  EXPECT_EQ(JobValue(*model, 1, "*ZQMMInUse"), "True");
  original.value.clear();
  model->GetJobOriginalValue(1, original);
  EXPECT_EQ(original.value, "False");

  ASSERT_EQ(model->SetJobOriginalValues(1, {}, kRanges), ZQ_OK);
  model->GetJobOriginalValue(1, original);
  EXPECT_EQ(original.value, "True");
}

// The key can count as changed for two reasons, a differing list and a differing value of its own,
// and must still be reported once.
TEST_F(JobsMixedMedia, AChangedListIsAChangedInUseKeyOnce) {
  ASSERT_EQ(model->SetJobValues(0, {}, kRanges, true), ZQ_OK);
  std::vector<String> keys;
  ASSERT_EQ(model->GetChangedKeys(keys, 0), ZQ_OK);
  // The list was stored as current and original alike, so there is nothing to report yet.
  EXPECT_EQ(Count(keys, "*ZQMMInUse"), 0);

  // A list that differs from the job's original, with the key itself changed too.
  ASSERT_EQ(model->SetJobValues(0, {}, {{"PaperRange", "4-6"}, {"*ZQMediaType", "Plain"}}, false), ZQ_OK);
  // The original is "True" from the first call, so "False" makes the key itself differ on top of
  // the 4-6 against 2-3 range.
  model->SetJobValue(0, StringPair("*ZQMMInUse", "False"));
  keys.clear();
  model->GetChangedKeys(keys, 0);
  EXPECT_EQ(Count(keys, "*ZQMMInUse"), 1);
  keys.clear();
  // Job 1 still has its starting state, so job 0's changes must not show up under its index.
  model->GetChangedKeys(keys, 1);
  EXPECT_EQ(Count(keys, "*ZQMMInUse"), 0);
}

// The key is absent from the settings passed in, yet GetJobSettings puts it out. With changedOnly
// set, "True" is still sent while an unchanged "False" is dropped.
TEST_F(JobsMixedMedia, OutgoingInUseKeyIsDerivedFromTheList) {
  ASSERT_EQ(model->SetJobValues(0, {}, kRanges, true), ZQ_OK);
  struct Case {
    int job;
    bool changedOnly;
    const char* value;  // nullptr: not in the list
  } cases[] = {
      {0, true, "True"},   // "True" always goes out
      {0, false, "True"},
      {1, true, nullptr},  // "False" that the job already has: not worth reporting
      {1, false, "False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.job << " " << c.changedOnly);
    L settings, mixed;
    ASSERT_EQ(model->GetJobSettings(c.job, settings, mixed, c.changedOnly, false), ZQ_OK);
    // An exact count also catches the key being appended a second time beside a stored one.
    EXPECT_EQ(CountIn(settings, "*ZQMMInUse"), c.value ? 1 : 0);
    if (c.value) {
      EXPECT_EQ(FindPairValue(settings, "*ZQMMInUse"), c.value);
    }
  }
}

}  // namespace

namespace {

class JobsMixedMediaLists : public JobsMixedMedia {
 protected:
  // Gives the tests direct access to the stored entries, so they can add kinds that kRanges does
  // not have, such as a cover or a document entry.
  ZQMixedMediaSettings& Lists() { return *model->GetMixedMediaInfo()->GetSettings(); }
};

// The caller's mixed list is both input and output: its old content is dropped except for "num
// pages", which is carried over into the rebuilt list.
TEST_F(JobsMixedMediaLists, TheMixedMediaListIsRebuiltAndKeepsTheCallersPageCount) {
  ASSERT_EQ(model->SetJobValues(0, {}, kRanges, true), ZQ_OK);
  // The last argument of GetJobSettings chooses how the list is written; the rules checked here
  // must hold for both choices.
  for (bool ownList : {true, false}) {
    SCOPED_TRACE(ownList);
    // One pair that has to vanish and one that has to survive, so that neither clearing everything
    // nor appending to the old list would pass.
    L settings, mixed = {{"Stale", "x"}, {"num pages", "12"}};
    ASSERT_EQ(model->GetJobSettings(0, settings, mixed, false, ownList), ZQ_OK);
    ASSERT_FALSE(mixed.empty());
    EXPECT_EQ(mixed.front().key, "Chapters");
    EXPECT_FALSE(FindIn(mixed, "Stale")) << "the list is replaced";
    EXPECT_EQ(CountIn(mixed, "num pages"), 1);
    EXPECT_EQ(FindPairValue(mixed, "num pages"), "12");
    EXPECT_EQ(FindPairValue(mixed, "PaperRange"), "2-3");
    // Writing the job's list leaves it as it was.
    EXPECT_FALSE(Lists().IsJobModified(0));
  }
  // Starts from an empty list to show that the page count is not made up when the caller brings
  // none.
  L settings, mixed;
  ASSERT_EQ(model->GetJobSettings(0, settings, mixed, false, true), ZQ_OK);
  EXPECT_FALSE(FindIn(mixed, "num pages")) << "only a pair the caller gave is kept";
}

// The same stored entry is written twice, with ownList true and then false, and only the second
// list carries its 3-4 range and stapler value.
TEST_F(JobsMixedMediaLists, AFinishingEntryGoesOutAsItsFinishSetWithoutTheOwnList) {
  Lists().AddEntry(MMDocument, {{"*ZQStapler", "Corner"}}, "3-4", false, 1, 0);
  L settings, own, other;
  ASSERT_EQ(model->GetJobSettings(0, settings, own, false, true), ZQ_OK);
  ASSERT_EQ(model->GetJobSettings(0, settings, other, false, false), ZQ_OK);
  // The definition leaves document entries out; the finish-set group brings
  // the entry's range and its finishing set.
  EXPECT_FALSE(FindIn(own, "*ZQStapler"));
  EXPECT_EQ(FindPairValue(own, "PaperRange"), "");
  EXPECT_EQ(FindPairValue(other, "PaperRange"), "3-4");
  EXPECT_EQ(FindPairValue(other, "*ZQStapler"), "Corner");
}

// The model's own in-use test and the outgoing key differ here: IsMixedMediaInUse(0) is true
// because an entry exists, while the key still goes out as "False".
TEST_F(JobsMixedMediaLists, APadBackCoverAloneIsNoMixedMedia) {
  Lists().AddEntry(MMBackCover, {{"*Padding", "BackCover"}, {"*ZQMediaType", "Plain"}}, "", false, 1, 0);
  ASSERT_TRUE(model->GetMixedMediaInfo()->IsMixedMediaInUse(0));
  for (bool changedOnly : {false, true}) {
    L settings, mixed;
    ASSERT_EQ(model->GetJobSettings(0, settings, mixed, changedOnly, true), ZQ_OK);
    if (changedOnly) {
      EXPECT_FALSE(FindIn(settings, "*ZQMMInUse")) << "the job's value is already False";
    } else {
      EXPECT_EQ(FindPairValue(settings, "*ZQMMInUse"), "False");
    }
  }
  // With a real range beside it, the job uses mixed media.
  Lists().AddEntry(MMPageRange, {{"*ZQMediaType", "Plain"}}, "2-3", false, 1, 0);
  L settings, mixed;
  // This call asks for changes only, so finding the key at all shows that the added 2-3 range
  // turned it to "True".
  ASSERT_EQ(model->GetJobSettings(0, settings, mixed, true, true), ZQ_OK);
  EXPECT_EQ(FindPairValue(settings, "*ZQMMInUse"), "True");
}

// *ZQMMInsType is expected in each row, even for job 0 with changedOnly, where the test never set
// it; *ZQSubsetFinishingInUse follows the same reporting rule as the in-use key.
TEST_F(JobsMixedMediaLists, JobLevelKeysAndSubsetFinishingGoOutPerJob) {
  // Fixes job 0's original at "False", so the changed-only row has a known value to compare with.
  ASSERT_EQ(model->SetJobOriginalValues(0, {{"*ZQSubsetFinishingInUse", "False"}}, kRanges), ZQ_OK);
  model->SetJobValue(1, StringPair("*ZQMMInsType", "Blank"));
  model->SetJobValue(1, StringPair("*ZQSubsetFinishingInUse", "True"));
  struct Case {
    int job;
    bool changedOnly;
    const char* insertType;
    const char* subset;  // nullptr: not in the list
  } cases[] = {
      {0, false, "None", "False"},
      {0, true, "None", nullptr},  // unchanged "False" is not worth reporting
      {1, true, "Blank", "True"},  // "True" always goes out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.job << " " << c.changedOnly);
    L settings, mixed;
    ASSERT_EQ(model->GetJobSettings(c.job, settings, mixed, c.changedOnly, true), ZQ_OK);
    EXPECT_EQ(FindPairValue(settings, "*ZQMMInsType"), c.insertType);
    EXPECT_EQ(CountIn(settings, "*ZQSubsetFinishingInUse"), c.subset ? 1 : 0);
    if (c.subset) {
      EXPECT_EQ(FindPairValue(settings, "*ZQSubsetFinishingInUse"), c.subset);
    }
  }
}

// The finishing model is shared by the jobs and holds the settings of the job handled last, so
// GetJobSettings has a side effect on it.
TEST_F(JobsMixedMediaLists, TheFinishingModelHoldsTheJobsFinishingSettings) {
  ASSERT_EQ(model->SetJobValues(1, {{"*ZQStapler", "Dual"}, {"*ZQDuplex", "Long"}}, {}, false), ZQ_OK);
  std::vector<StringPair> finishing = Lists().GetFinishing().GetDefaultFinishSettings();
  // Two settings went in but only the stapler is a finishing setting; *ZQDuplex must be left out.
  ASSERT_EQ(finishing.size(), 1u);
  EXPECT_EQ(finishing[0].value, "Dual");

  // Writing a job's list hands that job's full settings to the finishing model.
  model->SetJobValue(0, StringPair("*ZQStapler", "Corner"));
  L settings, mixed;
  // Before this call the model held job 1's "Dual"; writing job 0 replaces it with "Corner".
  ASSERT_EQ(model->GetJobSettings(0, settings, mixed, true, true), ZQ_OK);
  EXPECT_EQ(FindPairValue(Lists().GetFinishing().GetDefaultFinishSettings(), "*ZQStapler"), "Corner");
}

// ZQ_FAILED from these two setters does not mean that nothing happened: the plain settings are
// stored before the list step fails, so a caller can't treat the failure as a rollback.
TEST(JobsWithoutMixedMedia, TheSettingsAreStoredButTheListCallsFail) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  ASSERT_EQ(m->GetMixedMediaInfo(), nullptr);
  StartJobs(*m, 1, {0});
  EXPECT_EQ(m->SetJobValues(0, {{"*ZQDuplex", "Long"}}, {}, false), ZQ_FAILED);
  EXPECT_EQ(m->SetJobOriginalValues(0, {{"*ZQDuplex", "Short"}}, {}), ZQ_FAILED);
  // Reads back what the two failed calls stored: "Long" as current, "Short" as original.
  EXPECT_EQ(JobValue(*m, 0, "*ZQDuplex"), "Long");
  StringPair original("*ZQDuplex");
  m->GetJobOriginalValue(0, original);
  EXPECT_EQ(original.value, "Short");
  L settings, mixed = {{"num pages", "3"}};
  // Reading, unlike storing, succeeds without mixed-media support and leaves the caller's list as
  // it came.
  EXPECT_EQ(m->GetJobSettings(0, settings, mixed, false, true), ZQ_OK);
  EXPECT_EQ(FindPairValue(mixed, "num pages"), "3") << "untouched";
}

}  // namespace
