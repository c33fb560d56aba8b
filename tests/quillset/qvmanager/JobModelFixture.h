// A settings model over a fixture printer description, a job manager for it
// and the jobs both hold, for the job manager's tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "tests/support/TestEnv.h"

namespace qvtest {

class JobModelTest : public ::testing::Test {
 protected:
  // A fresh model for the description and a manager of the host kind; the
  // jobs of an earlier model go.
  void Open(const char* ppd, int32_t hostKind = 0, int scope = 2) {
    DeleteJobs();
    manager.reset();
    int pdl = 0, lang = 0;
    model = std::make_unique<ZQControlInfo>(false, false, scope, pdl, lang, false);
    ASSERT_GE(model->LoadPrinterDescription(Fixture(ppd), wxConvUTF8), 0);
    model->InitializeAfterLoad();
    ASSERT_GE(model->CreateMultiJobInfo(), 0);
    manager = std::make_unique<JobManager>(model.get(), hostKind);
  }
  void TearDown() override { DeleteJobs(); }
  // A job with the stored settings, at the end of the manager's and the model's jobs.
  QVJob* AddJob(const String& id, const KeyValuePairList& settings = {}, const String& type = L"pdf") {
    auto* job = new QVJob(0, id, L"name " + id, type, 0);
    job->m_szSettings = settings;
    jobs.push_back(job);
    manager->Jobs().push_back(job);
    model->AddJob();
    return job;
  }
  bool Enabled(int job, const String& key) const {
    bool enabled = false;
    EXPECT_GE(model->IsEnabledForJob(job, key, enabled), 0) << key;
    return enabled;
  }
  String JobValue(int job, const String& key) const {
    StringPair p(key);
    model->GetJobValue(job, p);
    return p.value;
  }

  std::unique_ptr<ZQControlInfo> model;
  std::unique_ptr<JobManager> manager;
  std::vector<QVJob*> jobs;

 private:
  void DeleteJobs() {
    for (QVJob* job : jobs) delete job;
    jobs.clear();
  }
};

}  // namespace qvtest
