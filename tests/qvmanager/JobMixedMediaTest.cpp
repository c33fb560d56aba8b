// The job manager's mixed-media lists in the paper-catalog family mode: a
// job's ranges reach the model with their family ids, and leave it with the
// member ids of their sizes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "support/TestEnv.h"

namespace {

using Pairs = KeyValuePairList;

class JobMixedMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    int scope = 2, pdl = 0, lang = 0;
    model = std::make_unique<ZQControlInfo>(false, false, scope, pdl, lang, false);
    ASSERT_GE(model->LoadPrinterDescription(qvtest::Fixture("servers/demo/ppd/demo.ppd"), wxConvUTF8), 0);
    model->InitializeAfterLoad();
    ASSERT_NE(model->GetMixedMediaInfo(), nullptr);
    ASSERT_GE(model->CreateMultiJobInfo(), 0);
    manager = std::make_unique<JobManager>(model.get(), 0);
  }
  void TearDown() override {
    for (QVJob* job : jobs) delete job;
  }
  void FamilyMode() {
    auto* families = new ZQPaperCatalogFamilyInfo(model.get());
    families->AddMember("12", "57", {StringPair("*ZQSizeName", "A4")});
    model->SetPaperCatalogFamilyInfo(families);
    model->m_iConfigMode = 1;
  }
  QVJob* Add(const Pairs& settings) {
    auto* job = new QVJob(0, L"J", L"name", L"pdf", 0);
    job->m_szSettings = settings;
    jobs.push_back(job);
    manager->Jobs().push_back(job);
    model->AddJob();
    return job;
  }
  std::unique_ptr<ZQControlInfo> model;
  std::unique_ptr<JobManager> manager;
  std::vector<QVJob*> jobs;
};

const Pairs kStoredRange = {{L"RangeNum0", L"2"}, {L"RangeProp0_0", L"ZQPCMID:57"}, {L"RangeProp0_1", L"ZQPCMGID:12"}};

TEST_F(JobMixedMedia, AJobsRangesReachTheModelWithTheirFamily) {
  FamilyMode();
  QVJob* job = Add(kStoredRange);
  Pairs result, mixedMedia;
  manager->ApplyJobToModel(job, result, mixedMedia, {});
  EXPECT_EQ(mixedMedia, (Pairs{{L"RangeNum0", L"2"}, {L"RangeProp0_0", L"ZQPCMID:12"}}));

  // Outside the family mode the stored form stays; without a job nothing runs.
  model->m_iConfigMode = 0;
  mixedMedia.clear();
  manager->ApplyJobToModel(job, result, mixedMedia, {});
  EXPECT_EQ(mixedMedia, kStoredRange);
  Pairs untouched = {{L"keep", L"1"}};
  manager->ApplyJobToModel(nullptr, result, untouched, {});
  EXPECT_EQ(untouched, (Pairs{{L"keep", L"1"}}));
}

// The list for the host is the job's own list from the model (the catalog
// conversion of its template form is covered with the mixed-media catalog);
// of what the caller passed in only the page count stays.
TEST_F(JobMixedMedia, AJobsListForTheHostIsTheModelsListWithTheCallersPageCount) {
  FamilyMode();
  Add({});
  Pairs settings;
  Pairs mixedMedia = {{L"num pages", L"8"}, {L"RangeNum0", L"2"}, {L"RangeProp0_0", L"ZQPCMID:12"}};
  manager->GetJobKeyValues(0, settings, mixedMedia, false, true, false);
  ASSERT_FALSE(mixedMedia.empty());
  EXPECT_EQ(mixedMedia.front().key, L"Chapters");
  EXPECT_EQ(FindPairValue(mixedMedia, L"num pages"), L"8");
  EXPECT_EQ(FindPairValue(mixedMedia, L"RangeProp0_0"), L"");
}

}  // namespace
