// The job manager's mixed-media lists in the paper-catalog family mode: a
// job's ranges reach the model with their family ids, and leave it with the
// member ids of their sizes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/quillset/qvmanager/JobModelFixture.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"

namespace {

using Pairs = KeyValuePairList;

class JobMixedMedia : public qvtest::JobModelTest {
 protected:
  void SetUp() override {
    Open("servers/demo/ppd/demo.ppd");
    ASSERT_NE(model->GetMixedMediaInfo(), nullptr);
  }
  void FamilyMode() {
    auto* families = new ZQPaperCatalogFamilyInfo(model.get());
    families->AddMember("12", "57", {StringPair("*ZQSizeName", "A4")});
    model->SetPaperCatalogFamilyInfo(families);
    model->m_iConfigMode = 1;
  }
  QVJob* Add(const Pairs& settings) { return AddJob(L"J", settings); }
};

const Pairs kStoredRange = {{L"RangeNum0", L"2"}, {L"RangeProp0_0", L"ZQPCMID:57"}, {L"RangeProp0_1", L"ZQPCMGID:12"}};

// The stored template form is read into the entries' definition pairs.
TEST_F(JobMixedMedia, AJobsRangesReachTheModelWithTheirFamily) {
  FamilyMode();
  QVJob* job = Add(kStoredRange);
  Pairs result, mixedMedia;
  manager->ApplyJobToModel(job, result, mixedMedia, {});
  EXPECT_EQ(FindPairValue(mixedMedia, L"PaperRange"), L"2");
  EXPECT_EQ(FindPairValue(mixedMedia, L"*ZQPCMID"), L"12");
  EXPECT_EQ(FindPairValue(mixedMedia, L"*ZQPCMGID"), L"");
  EXPECT_EQ(FindPairValue(mixedMedia, L"RangeNum0"), L"");

  // Outside the family mode the stored member stays; without a job nothing runs.
  model->m_iConfigMode = 0;
  mixedMedia.clear();
  manager->ApplyJobToModel(job, result, mixedMedia, {});
  EXPECT_EQ(FindPairValue(mixedMedia, L"PaperRange"), L"2");
  EXPECT_EQ(FindPairValue(mixedMedia, L"*ZQPCMID"), L"57");
  EXPECT_EQ(FindPairValue(mixedMedia, L"*ZQPCMGID"), L"12");
  Pairs untouched = {{L"keep", L"1"}};
  manager->ApplyJobToModel(nullptr, result, untouched, {});
  EXPECT_EQ(untouched, (Pairs{{L"keep", L"1"}}));
}

// The list for the host is the job's own list from the model, in the
// template form (the catalog conversion of that form is covered with the
// mixed-media catalog); of what the caller passed in only the page count
// stays. A job without entries hands over no range.
TEST_F(JobMixedMedia, AJobsListForTheHostIsTheModelsListWithTheCallersPageCount) {
  FamilyMode();
  Add({});
  Pairs settings;
  Pairs mixedMedia = {{L"num pages", L"8"}, {L"RangeNum0", L"2"}, {L"RangeProp0_0", L"ZQPCMID:12"}};
  manager->GetJobKeyValues(0, settings, mixedMedia, false, true, false);
  EXPECT_EQ(mixedMedia, (Pairs{{L"num pages", L"8"}}));
}

}  // namespace
