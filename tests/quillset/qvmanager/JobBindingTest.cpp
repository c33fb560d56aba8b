// Loading and storing jobs through the job manager: the evaluation after
// loading all jobs, the simplified view's state values, the booklet keys of
// the kind not chosen, and the imposition binding of the mixed-media covers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/debug.h>

#include "tests/quillset/qvmanager/JobModelFixture.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQOfficeCtlInfo.h"

namespace {

using Pairs = KeyValuePairList;
using B = std::vector<bool>;

class JobLoadStore : public qvtest::JobModelTest {
 protected:
  // The text is J and the number of jobs added before, so the first job becomes "J0" and the
  // number matches the index the tests use for it.
  QVJob* Add(const Pairs& settings = {}) { return AddJob(wxString::Format("J%zu", jobs.size()), settings); }
};

TEST_F(JobLoadStore, LoadingAllJobsEvaluatesThemWhileTheLoadingFlagIsHeld) {
  Open("qvmanager/enabling.ppd", 1);
  Add()->m_bGuestJob = true;
  Add()->m_bGuestJob = true;
  // Loaded without the evaluation every job may change its page size.
  manager->LoadJobsWithoutEvaluation({});
  // This first check is the baseline: both bits are still on although both jobs are guest jobs, so
  // the bits found off after the next call must come from the evaluation in LoadAllJobs.
  EXPECT_EQ((B{Enabled(0, L"*PageSize"), Enabled(1, L"*PageSize")}), (B{true, true}));
  manager->LoadAllJobs({}, true);
  EXPECT_EQ((B{Enabled(0, L"*PageSize"), Enabled(1, L"*PageSize")}), (B{false, false}));
  // Checks the flag after the call has returned; a flag left set would show here.
  EXPECT_FALSE(manager->IsLoading());
  std::vector<int> selected;
  model->GetSelectedJobs(selected);
  EXPECT_EQ(selected, (std::vector<int>{0, 1}));
}

TEST_F(JobLoadStore, AnEmptyJobListStillHandsAnEmptySelection) {
  Open("qvmanager/enabling.ppd", 1);
  // Job 0 is selected although no job exists, and the vector below starts with a 7. An empty
  // result therefore needs both the load to drop the old selection and the getter to replace what
  // the vector held.
  model->SetSelectedJobs({0});
  manager->LoadAllJobs({}, true);
  std::vector<int> selected{7};
  model->GetSelectedJobs(selected);
  EXPECT_TRUE(selected.empty());
  EXPECT_FALSE(manager->IsLoading());
}

TEST_F(JobLoadStore, LoadingGivesTheSimplifiedViewTheJobsStateValues) {
  Open("qvmanager/booklet.ppd");
  // ZQDuplex is an ordinary setting between two state keys; it must not turn up among the state
  // values, and the other two must keep their order.
  Add({{L"BriskUISelectedTab", L"Media"}, {L"ZQDuplex", L"Long"}, {L"BriskUISelectedPresetId", L"P1"}});
  manager->LoadAllJobs({}, false);  // without an office record nothing is kept
  model->AdoptRecord(std::make_unique<ZQOfficeCtlInfo>(model.get()));
  // The job has no value for this key, so the entry must be gone after loading. The load replaces
  // the record's state values and does not merge into them.
  model->GetOfficeCtlInfo()->SetState(ZQOfficeCtlInfo::kSelectedPresetGroup, L"stale");
  manager->LoadAllJobs({}, false);
  EXPECT_EQ(model->GetOfficeCtlInfo()->GetStateValues(),
            (Pairs{{L"BriskUISelectedTab", L"Media"}, {L"BriskUISelectedPresetId", L"P1"}}));
}

// Both keys start out set, and the kind of booklet decides which one is reset to "None". With
// version 40, "Saddle" loses the scaling and keeps the creep, while "WrapCoverBook" keeps the
// scaling and loses the creep. With version 39 "Saddle" keeps both.
TEST_F(JobLoadStore, StoringResetsTheOtherBookletKindsKeysFromVersion40) {
  struct {
    int32_t version;
    const wchar_t* booklet;
    const wchar_t* scaling;  // stored afterwards
    const wchar_t* creep;
  } cases[] = {
      {39, L"Saddle", L"Fit", L"Outward"},
      {40, L"Saddle", L"None", L"Outward"},
      {40, L"WrapCoverBook", L"Fit", L"None"},
  };
  for (const auto& c : cases) {
    Open("qvmanager/booklet.ppd");
    // Set anew in each round, after Open and before the load and the save, so that both work with
    // the version of this case.
    model->m_iBMVersion = c.version;
    QVJob* job = Add({{L"ZQRIPBooklet", c.booklet}, {L"ZQBookScaling", L"Fit"}, {L"ZQBookletCreep", L"Outward"}});
    manager->LoadAllJobs({}, false);
    // Shows that the model took "Fit" from the job, so a "None" found below was written by SaveJob
    // and was not there from the start.
    ASSERT_EQ(JobValue(0, L"*ZQBookScaling"), L"Fit");
    manager->SaveJob(0, false);
    EXPECT_EQ(FindPairValue(job->m_szSettings, L"*ZQBookScaling"), c.scaling) << c.version << c.booklet;
    EXPECT_EQ(FindPairValue(job->m_szSettings, L"*ZQBookletCreep"), c.creep) << c.version << c.booklet;
  }
}

// ---- the imposition binding of the mixed-media covers ------------------------------------

class JobCoverBinding : public JobLoadStore {
 protected:
  // Replaces the fixture's own start with a printer whose model has a mixed-media record, which
  // Covers needs. Tests that loop call Open again so that covers of one round do not reach the
  // next.
  void SetUp() override { Open("servers/demo/ppd/demo.ppd"); }
  // Gives null when the model has no mixed-media record, so the tests assert on it before they
  // call AddCovers, which uses the result unchecked.
  ZQMixedMediaSettings* Covers() const {
    ZQMixedMediaInfo* mm = model->GetMixedMediaInfo();
    return mm ? mm->GetSettings() : nullptr;
  }
  // Gives the list of the job (-1: the shared one) a front and a back cover.
  void AddCovers(int job, const Pairs& front, const Pairs& back = {}) {
    Covers()->SetFrontCoverSettings(front, job);
    Covers()->SetFrontCover(true, job);
    // Without back cover pairs the back cover is neither filled nor switched on. The template test
    // relies on this to start with a front cover alone.
    if (!back.empty()) {
      Covers()->SetBackCoverSettings(back, job);
      Covers()->SetBackCover(true, job);
    }
  }
};

// The back cover goes when the binding is 3 and the job is either imposed or stored from the
// imposition window. Binding 1 keeps it even on an imposed job, and binding 3 keeps it when
// neither flag is set.
TEST_F(JobCoverBinding, StoringAnImposedJobTurnsItsCoversIntoImpositionCovers) {
  struct {
    bool imposed, window;
    const wchar_t* binding;  // the extra settings' "ZQImpBinding"
    bool backCoverKept;
  } cases[] = {
      {true, false, L"3", false},
      {false, true, L"3", false},
      {true, false, L"1", true},
      {false, false, L"3", true},  // neither imposed nor in the imposition window
  };
  for (const auto& c : cases) {
    Open("servers/demo/ppd/demo.ppd");
    ASSERT_NE(Covers(), nullptr);
    QVJob* job = Add({{L"ZQDuplex", L"None"}});
    manager->LoadAllJobs({}, false);
    // The flags and the extra settings are set after loading, so that SaveJob meets exactly the
    // values of this case.
    job->m_bImposedJob = c.imposed;
    manager->SetImposeWindow(c.window);
    job->m_szExtraSettings = {{L"ZQImpBinding", c.binding}};
    AddCovers(-1, {{L"*ZQMMCover", L"PrintFront"}}, {{L"*ZQMMCover", L"PrintBack"}, {L"*ImposeMMBkCover", L"PrintBack"}});
    AddCovers(0, {{L"*ZQMMCover", L"PrintFront"}}, {{L"*ZQMMCover", L"PrintBack"}, {L"*ImposeMMBkCover", L"PrintBack"}});
    // Without this check a cover that was never switched on would pass as one removed by SaveJob.
    ASSERT_TRUE(Covers()->HasBackCover(0));
    manager->SaveJob(0, false);
    EXPECT_EQ(Covers()->HasBackCover(0), c.backCoverKept) << c.imposed << c.window << c.binding;
  }
}

TEST_F(JobCoverBinding, LoadingAJobWithATemplateTakesItsCoversBackFromTheBinding) {
  for (const wchar_t* templateName : {L"Booklet", L""}) {
    Open("servers/demo/ppd/demo.ppd");
    ASSERT_NE(Covers(), nullptr);
    Add({{L"ZQImposeTemplate", templateName}, {L"ZQImpBinding", L"3"}});
    model->SetSelectedJobs({0});
    // Only a front cover is given, but its pairs name a side for the front and one for the back
    // imposition cover. From these, loading with binding 3 can bring back a back cover.
    AddCovers(0, {{L"*ZQMMCover", L"PrintBoth"}, {L"*ImposeMMFrCover", L"PrintFront"},
                  {L"*ImposeMMBkCover", L"PrintBack"}});
    ASSERT_FALSE(Covers()->HasBackCover(0));
    manager->LoadAllJobs({}, false);
    // With the template "Booklet" the back cover appears; with an empty template the same pairs
    // and the same binding leave the job without one.
    EXPECT_EQ(Covers()->HasBackCover(0), *templateName != 0) << templateName;
  }
}

}  // namespace
