// Mixed media across several jobs: the in-use key of each job follows the
// list it is given, and a changed list counts as a changed key.
#include <gtest/gtest.h>

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "zqclasses/JobsFixture.h"

using namespace zqtest;

namespace {

typedef KeyValuePairList L;

const L kRanges = {{"PaperRange", "2-3"}, {"*ZQMediaType", "Plain"}};

class JobsMixedMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    ModelOptions o;
    o.initialize = true;
    o.scope = 2;
    model = LoadFixture("mixedmedia/facade.ppd", o);
    ASSERT_NE(model->GetMixedMediaInfo(), nullptr);
    StartJobs(*model, 2, {0, 1});
  }
  int Count(const std::vector<String>& keys, const char* key) {
    return static_cast<int>(std::count(keys.begin(), keys.end(), String(key)));
  }
  std::unique_ptr<ZQControlInfo> model;
};

TEST_F(JobsMixedMedia, TheInUseKeyFollowsTheJobsList) {
  ASSERT_EQ(model->SetJobValues(0, {}, kRanges, true), ZQ_OK);
  EXPECT_EQ(JobValue(*model, 0, "*ZQMMInUse"), "True");
  EXPECT_EQ(JobValue(*model, 1, "*ZQMMInUse"), "False");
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

TEST_F(JobsMixedMedia, AChangedListIsAChangedInUseKeyOnce) {
  ASSERT_EQ(model->SetJobValues(0, {}, kRanges, true), ZQ_OK);
  std::vector<String> keys;
  ASSERT_EQ(model->GetChangedKeys(keys, 0), ZQ_OK);
  EXPECT_EQ(Count(keys, "*ZQMMInUse"), 0);

  // A list that differs from the job's original, with the key itself changed too.
  ASSERT_EQ(model->SetJobValues(0, {}, {{"PaperRange", "4-6"}, {"*ZQMediaType", "Plain"}}, false), ZQ_OK);
  model->SetJobValue(0, StringPair("*ZQMMInUse", "False"));
  keys.clear();
  model->GetChangedKeys(keys, 0);
  EXPECT_EQ(Count(keys, "*ZQMMInUse"), 1);
  keys.clear();
  model->GetChangedKeys(keys, 1);
  EXPECT_EQ(Count(keys, "*ZQMMInUse"), 0);
}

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
    EXPECT_EQ(CountIn(settings, "*ZQMMInUse"), c.value ? 1 : 0);
    if (c.value) EXPECT_EQ(FindPairValue(settings, "*ZQMMInUse"), c.value);
  }
}

}  // namespace
