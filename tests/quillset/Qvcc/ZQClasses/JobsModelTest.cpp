// A multi-job edit: per-job values and enabled bits, the merge of the selected
// jobs, applicability, and the enabling of the paper-catalog size settings.
#include <algorithm>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/JobsFixture.h"

using namespace zqtest;

namespace {

// A job takes its starting values, originals and enabled bits from the state of the model when it
// is added.
TEST(MultiJob, AddJobGivesEachSettingAnEntryWithItsDefault) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  // This and the defaults below have to be set before StartJobs, or the jobs would be created from
  // the earlier state.
  m->SetEnabled("*ZQDuplex", false);
  m->SetDefaultValue("*PageSize", "A4");
  m->SetDefaultValue("*ZQMediaType", "Plain");
  StartJobs(*m, 2, {});
  EXPECT_EQ(m->GetMultiJobInfo()->GetJobCount(), 2);
  EXPECT_EQ(JobValue(*m, 1, "*PageSize"), "A4");
  StringPair original("*ZQMediaType");
  EXPECT_EQ(m->GetJobOriginalValue(1, original), ZQ_OK);
  EXPECT_EQ(original.value, "Plain");
  // Primed with the opposite of the expected answer, so a call that succeeds without writing the
  // result is caught. The next query reuses the false left by this one in the same way.
  bool enabled = true;
  EXPECT_EQ(m->IsEnabledForJob(0, "*ZQDuplex", enabled), ZQ_OK);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(m->IsEnabledForJob(0, "*ZQMediaType", enabled), ZQ_OK);
  EXPECT_TRUE(enabled);
}

// Value and enabled bit merge by separate rules. Values must agree over the selected jobs or the
// result is the no-value marker; the setting is enabled when the selected jobs all have their bit
// set, so true and false give false even though both hold "Letter".
TEST(MultiJob, MergeRuleAcrossSelections) {
  struct Case {
    const char* name;
    std::vector<int> selected;
    const char* job0;
    const char* job1;
    bool enabled0;
    bool enabled1;
    bool mixed;  // the merged value is the no-value marker
    const char* value;
    bool enabled;
  };
  const Case cases[] = {
      {"different values", {0, 1}, "A4", "Letter", true, true, true, "", true},
      {"same values, one job disabled", {0, 1}, "Letter", "Letter", true, false, false, "Letter", false},
      {"one job, no comparison", {1}, "A4", "Tabloid", true, true, false, "Tabloid", true},
      {"no job keeps the current value", {}, "A4", "Letter", false, false, false, "Tabloid", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = JobsPrinter();
    ASSERT_TRUE(m);
    StartJobs(*m, 2, {});
    // Gives the row without selected jobs a value to keep that neither job has.
    m->SetCurrentValue("*PageSize", "Tabloid");
    ASSERT_EQ(m->SetJobValue(0, StringPair("*PageSize", c.job0)), ZQ_OK);
    ASSERT_EQ(m->SetJobValue(1, StringPair("*PageSize", c.job1)), ZQ_OK);
    m->SetEnabledForJob(0, "*PageSize", c.enabled0);
    m->SetEnabledForJob(1, "*PageSize", c.enabled1);
    // Selecting jobs does not merge them; the merge that follows reads this selection and records
    // it as the merged list.
    m->SetSelectedJobs(c.selected);
    m->MergeSelectedJobValues();
    const String v = Current(*m, "*PageSize");
    if (c.mixed)
      EXPECT_TRUE(IsEmptyString(v));
    else
      EXPECT_EQ(v, c.value);
    bool enabled = false;
    m->IsEnabled("*PageSize", enabled);
    EXPECT_EQ(enabled, c.enabled);
    // The merged list is replaced by the selection, also when that is empty.
    EXPECT_EQ(m->GetMergedJobs(), c.selected);
  }
}

// Two custom sizes can share one option name, so the merge must compare the dimensions too:
// "CustomPageSize0" at 300000 and at 400000 wide are different sizes.
TEST(MultiJob, CustomSizesWithDifferentWidthsMergeToNoValue) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  // The width has to exist as a setting of its own, or the values stored per job below would have
  // nowhere to go.
  ASSERT_TRUE(m->FindSettingControl(m->GetCustomWidthKey()));
  StartJobs(*m, 2, {});
  for (int job : {0, 1}) ASSERT_EQ(m->SetJobValue(job, StringPair("*PageSize", "CustomPageSize0")), ZQ_OK);
  m->SetJobValue(0, StringPair(m->GetCustomWidthKey(), "300000"));
  m->SetJobValue(1, StringPair(m->GetCustomWidthKey(), "400000"));
  m->SetSelectedJobs({0, 1});
  m->MergeSelectedJobValues();
  EXPECT_TRUE(IsEmptyString(Current(*m, "*PageSize")));

  // With both widths at 300000 the same selection merges again to the common name, so the earlier
  // no-value result does not stick.
  m->SetJobValue(1, StringPair(m->GetCustomWidthKey(), "300000"));
  m->MergeSelectedJobValues();
  EXPECT_EQ(Current(*m, "*PageSize"), "CustomPageSize0");
}

// The merge for given keys is a partial refresh: it reads the selected jobs but touches neither
// the other current values nor the record of which jobs were last merged.
TEST(MultiJob, MergeForKeysLeavesOtherSettingsAndTheMergedList) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  StartJobs(*m, 2, {0});
  m->SetJobValue(1, StringPair("*PageSize", "Letter"));
  m->SetJobValue(1, StringPair("*ZQDuplex", "Long"));
  // Differs from job 1's "Long" on purpose, so that a merge reaching beyond *PageSize would show.
  m->SetCurrentValue("*ZQDuplex", "Short");
  m->SetSelectedJobs({1});
  m->MergeSelectedJobValuesForKeys({"*PageSize"});
  EXPECT_EQ(Current(*m, "*PageSize"), "Letter");
  EXPECT_EQ(Current(*m, "*ZQDuplex"), "Short");
  // Still the job from StartJobs, although job 1 is now the selected one.
  EXPECT_EQ(m->GetMergedJobs(), std::vector<int>({0}));
}

// A job's enabled bit says whether the job lets the setting change; the
// setting's switch is tested apart. Set while the switch is off (as the job
// manager and the host set it after loading), the bit does not keep the
// setting closed once the switch is turned on.
TEST(MultiJob, AJobBitSetWhileTheSwitchIsOffOpensWithTheSwitch) {
  // The first two rows set the bit for job 0, the third enables the setting as a whole; the same
  // outcome is expected from both routes.
  struct Case {
    const char* onOff;
    const char* setting;
    bool byHost;  // the setting enabled as a whole rather than per job
  } cases[] = {{"*ZQSlipsheet", "*ZQSlipSheetFreq", false},
               {"*ZQOffsetWithinJob", "*ZQOffsetFreq", false},
               {"*ZQSlipsheet", "*ZQSlipSheetFreq", true}};
  for (const Case& c : cases) {
    ModelOptions o;
    o.initialize = true;
    auto m = LoadFixture("featuregroups/finishing.ppd", o);
    StartJobs(*m, 1, {0});
    // The switch is kept in two places, the model's current value and the job's value, and both
    // are written each time so that the model-wide and the per-job query see the same state.
    ASSERT_GE(m->SetCurrentValue(c.onOff, L"False"), 0);
    ASSERT_GE(m->SetJobValue(0, StringPair(c.onOff, L"False")), 0);
    if (c.byHost)
      ASSERT_EQ(m->SetEnabled(c.setting, true), ZQ_OK);
    else
      ASSERT_EQ(m->SetEnabledForJob(0, c.setting, true), ZQ_OK);
    // Merges while the switch is off, the moment at which a closed switch could wrongly be
    // recorded as a cleared bit.
    m->MergeSelectedJobValues();
    bool enabled = true;
    // A failing query counts as closed here, just like a successful one that answers false.
    EXPECT_FALSE(m->IsEnabled(c.setting, enabled) >= 0 && enabled) << c.setting << ": closed while off";

    // No merge follows this time: turning the switch on has to be enough to open the setting.
    ASSERT_GE(m->SetCurrentValue(c.onOff, L"True"), 0);
    ASSERT_GE(m->SetJobValue(0, StringPair(c.onOff, L"True")), 0);
    enabled = false;
    EXPECT_TRUE(m->IsEnabled(c.setting, enabled) >= 0 && enabled) << c.setting << c.byHost;
    // Reset between the two queries, so the true from the first cannot stand in for an answer to
    // the second.
    enabled = false;
    EXPECT_TRUE(m->IsEnabledForJob(0, c.setting, enabled) >= 0 && enabled) << c.setting << c.byHost;
  }
}

// Covers how a requested bit is limited by the setting's own state, how a list of bits is matched
// to a list of jobs, and what the only-disable flag changes.
TEST(MultiJob, EnabledBitsPerJob) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  StartJobs(*m, 3, {0, 1, 2});
  bool enabled = true;
  m->SetEnabled("*ZQDuplex", false);
  // The call reports success although the bit ends up cleared, so the return value does not tell
  // whether the job was enabled.
  EXPECT_EQ(m->SetEnabledForJob(0, "*ZQDuplex", true), ZQ_OK);
  m->IsEnabledForJob(0, "*ZQDuplex", enabled);
  EXPECT_FALSE(enabled) << "a disabled setting clears the bit";

  m->SetEnabled("*ZQMediaType", true);
  // Bits pair with jobs by position: job 1 gets true, jobs 0 and 2 get false.
  EXPECT_EQ(m->SetEnabledForJobs({0, 1, 2}, "*ZQMediaType", {false, true, false}, false), ZQ_OK);
  m->IsEnabledForJob(1, "*ZQMediaType", enabled);
  EXPECT_TRUE(enabled);
  m->IsEnabledForJob(2, "*ZQMediaType", enabled);
  EXPECT_FALSE(enabled);
  // Only-disable leaves the jobs whose bit is set alone.
  m->SetEnabledForJob(0, "*ZQMediaType", true);
  // The last argument limits the call to clearing bits. Job 0 is passed true and keeps its set
  // bit; job 1, set by the earlier list call, is passed false and loses it.
  m->SetEnabledForJobs({0, 1}, "*ZQMediaType", {true, false}, true);
  m->IsEnabledForJob(0, "*ZQMediaType", enabled);
  EXPECT_TRUE(enabled);
  m->IsEnabledForJob(1, "*ZQMediaType", enabled);
  EXPECT_FALSE(enabled);
  // An unknown key is passed over with ZQ_OK, unlike a bad job index, which fails.
  EXPECT_EQ(m->SetEnabledForJobs({0}, "*NoSuchKey", {true}, false), ZQ_OK);
}

// Each per-job call checks the index itself. The values tried are one below the range, the first
// past the end of two jobs, and one far beyond it.
TEST(MultiJob, JobIndexOutOfRangeIsRefused) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  StringPair p("*PageSize", "unchanged");
  // Runs before StartJobs, while there are no jobs at all and even index 0 is out of range.
  EXPECT_EQ(m->GetJobValue(0, p), ZQ_FAILED) << "no multi-job record";
  StartJobs(*m, 2, {0});
  for (int job : {-1, 2, 1000}) {
    SCOPED_TRACE(job);
    p.value = "unchanged";
    EXPECT_EQ(m->GetJobValue(job, p), ZQ_FAILED);
    EXPECT_EQ(m->GetJobOriginalValue(job, p), ZQ_FAILED);
    // A refused read must leave the caller's pair alone, since callers may hold a fallback value
    // in it.
    EXPECT_EQ(p.value, "unchanged");
    EXPECT_EQ(m->SetJobValue(job, StringPair("*PageSize", "Letter")), ZQ_FAILED);
    EXPECT_EQ(m->SetJobOriginalValue(job, StringPair("*PageSize", "Letter")), ZQ_FAILED);
    EXPECT_EQ(m->SetJobOriginalValues(job, {KeyValuePair("*PageSize", "Letter")}, {}), ZQ_FAILED);
    EXPECT_EQ(m->SetEnabledForJob(job, "*PageSize", true), ZQ_FAILED);
    bool enabled = false;
    EXPECT_EQ(m->IsEnabledForJob(job, "*PageSize", enabled), ZQ_FAILED);
    EXPECT_EQ(m->SetJobValues(job, {KeyValuePair("*PageSize", "Letter")}, {}, true), ZQ_FAILED);
    KeyValuePairList settings, mixed;
    EXPECT_EQ(m->GetJobSettings(job, settings, mixed, false, false), ZQ_FAILED);
    std::vector<String> keys;
    EXPECT_EQ(m->GetChangedKeys(keys, job), ZQ_FAILED);
    // The result is a plain bool, so a bad index can't be told apart from a job that needs no
    // rerip.
    EXPECT_FALSE(m->NeedsRerip(job));
  }
  // The last valid index still works after the refused calls.
  EXPECT_EQ(m->GetJobValue(1, p), ZQ_OK);
}

// Change tracking compares current values with originals: loading with true sets both, so the job
// starts out unchanged, and later single edits move only the current value.
TEST(MultiJob, WholeJobValuesChangesAndRerip) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  StartJobs(*m, 2, {0});
  // Loaded as a whole and then edited in part: *ZQDuplex goes from "Long" to "Short" and must be
  // reported, while *PageSize stays "Letter" and must not be.
  const KeyValuePairList loaded = {KeyValuePair("*PageSize", "Letter"), KeyValuePair("*ZQDuplex", "Long")};
  // Without a mixed-media model the call fails after storing the values.
  EXPECT_EQ(m->SetJobValues(1, loaded, {}, true), ZQ_FAILED);
  // The call above failed, yet the job has to count as freshly loaded: no rerip and no changed
  // keys.
  EXPECT_FALSE(m->NeedsRerip(1));
  std::vector<String> keys;
  m->GetChangedKeys(keys, 1);
  EXPECT_TRUE(keys.empty());

  m->SetJobValue(1, StringPair("*ZQDuplex", "Short"));
  m->SetJobValue(1, StringPair("*ZQMediaType", "Coated"));
  // The need for a rerip follows from which setting changed, not merely from something having
  // changed.
  EXPECT_TRUE(m->NeedsRerip(1)) << "*ZQDuplex carries Rerip";
  m->GetChangedKeys(keys, 1);
  EXPECT_NE(std::find(keys.begin(), keys.end(), String("*ZQDuplex")), keys.end());
  EXPECT_NE(std::find(keys.begin(), keys.end(), String("*ZQMediaType")), keys.end());

  KeyValuePairList changed, mixed;
  // Changed-only output works from the same comparison as GetChangedKeys, but returns the values
  // as well.
  EXPECT_EQ(m->GetJobSettings(1, changed, mixed, true, false), ZQ_OK);
  ASSERT_TRUE(FindIn(changed, "*ZQDuplex"));
  EXPECT_EQ(FindIn(changed, "*ZQDuplex")->value, "Short");
  EXPECT_FALSE(FindIn(changed, "*PageSize")) << "unchanged since it was loaded";
}

// A setting applies when each merged job either may change it or already has the requested value.
// Job 1 can't change *ZQDuplex but holds "Long", so "Long" applies and "Short" does not.
TEST(MultiJob, ApplicabilityOverTheMergedJobs) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  StartJobs(*m, 2, {});
  m->SetJobValue(0, StringPair("*ZQDuplex", "Long"));
  m->SetJobValue(1, StringPair("*ZQDuplex", "Long"));
  m->SetEnabledForJob(1, "*ZQDuplex", false);
  // *PageSize is closed in both jobs, which rules out "Letter" below, while *CustomPageSize is
  // still accepted.
  m->SetEnabledForJob(0, "*PageSize", false);
  m->SetEnabledForJob(1, "*PageSize", false);
  m->SetSelectedJobs({0, 1});
  // Needed before the checks: applicability is judged over the merged jobs, and selecting alone
  // does not update that list.
  m->MergeSelectedJobValues();
  EXPECT_TRUE(m->IsSettingApplicable(StringPair("*ZQDuplex", "Long"))) << "the disabled job has that value";
  EXPECT_FALSE(m->IsSettingApplicable(StringPair("*ZQDuplex", "Short")));
  EXPECT_TRUE(m->IsSettingApplicable(StringPair("*CustomPageSize", "300 400")));
  EXPECT_FALSE(m->IsSettingApplicable(StringPair("*PageSize", "Letter")));
  // From here on the option itself is tested: a known but unavailable one is refused even though
  // the jobs allow the setting.
  m->SetOptionAvailable("*ZQMediaType", "Coated", false);
  EXPECT_FALSE(m->IsSettingApplicable(StringPair("*ZQMediaType", "Coated")));
  EXPECT_TRUE(m->IsSettingApplicable(StringPair("*ZQMediaType", "Unknown"))) << "an unknown option skips the test";
}

// Keys without a leading star get one. An empty key is not dropped but turns into "*", so the
// number of pairs stays at two.
TEST(MultiJob, CollectSettingsFinishesTheList) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  KeyValuePairList settings = {KeyValuePair("ZQDuplex", "Long"), KeyValuePair("", "x")}, mixed;
  m->CollectSettings(settings, mixed, true);
  ASSERT_EQ(settings.size(), 2u);
  EXPECT_EQ(settings[0].key, "*ZQDuplex");
  EXPECT_EQ(settings[1].key, "*");
  EXPECT_TRUE(mixed.empty()) << "no mixed-media model";
}

// ---- Size names and the paper catalog ----

TEST(SizeNameEnabling, WithoutCatalogSizesEveryJobLosesTheCatalog) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  // Three jobs, of which only job 0 is merged, so the loop below also covers jobs outside the
  // merged list.
  StartJobs(*m, 3, {0});
  // The family info is attached without members, so the catalog has no size to offer; this and the
  // mode are set before the enabling call that depends on them.
  m->SetPaperCatalogFamilyInfo(new ZQPaperCatalogFamilyInfo(m.get()));
  m->m_iConfigMode = 1;
  // The bits ask for true and the job list is empty, yet the catalog settings are cleared in each
  // of the three jobs.
  EXPECT_EQ(m->SetPaperCatalogEnablingForJobs({}, {true, true, true}), ZQ_OK);
  for (int job = 0; job < 3; ++job) {
    bool enabled = true;
    m->IsEnabledForJob(job, "*ZQPCMID", enabled);
    EXPECT_FALSE(enabled) << job;
    m->IsEnabledForJob(job, "*ZQSizeName", enabled);
    EXPECT_FALSE(enabled) << job;
  }
}

TEST(SizeNameEnabling, FamilyModeFollowsTheBitsOtherwiseTheSizeNameHides) {
  // The per-job bits govern *ZQPCMID in both modes. *ZQSizeName follows them only in mode 1; in
  // mode 0 it is disabled for job 0 and hidden in the driver UI.
  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    auto m = JobsPrinter();
    ASSERT_TRUE(m);
    StartJobs(*m, 2, {0});
    auto* families = new ZQPaperCatalogFamilyInfo(m.get());
    // One member with a size name is enough to leave the case without catalog sizes, where the
    // bits would be ignored.
    families->AddMember("F1", "M1", {StringPair("*ZQSizeName", "A4")});
    m->SetPaperCatalogFamilyInfo(families);
    m->m_iConfigMode = mode;
    m->SetPaperCatalogEnablingForJobs({0, 1}, {true, false});
    // Start values are the reverse of what is expected for the two ids, so an unwritten result
    // fails.
    bool id0 = false, id1 = true, name0 = false;
    m->IsEnabledForJob(0, "*ZQPCMID", id0);
    m->IsEnabledForJob(1, "*ZQPCMID", id1);
    m->IsEnabledForJob(0, "*ZQSizeName", name0);
    EXPECT_TRUE(id0);
    EXPECT_FALSE(id1);
    EXPECT_EQ(name0, mode == 1);
    EXPECT_EQ(m->IsHiddenInDriverUI("*ZQSizeName"), mode != 1);
  }
}

// An unknown key gives an empty list rather than an error, and a stored condition takes effect as
// soon as its value becomes current: *ZQMediaType at "Coated" closes *ZQDuplex with no further
// call.
TEST(DisablingConditions, CopyAndReplace) {
  auto m = JobsPrinter();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->GetDisablingConditions("*NoSuchKey").empty());
  m->SetDisablingConditions("*ZQDuplex", {StringPair("*ZQMediaType", "Coated")});
  ASSERT_EQ(m->GetDisablingConditions("*ZQDuplex").size(), 1u);
  m->SetCurrentValue("*ZQMediaType", "Coated");
  bool enabled = true;
  m->IsEnabled("*ZQDuplex", enabled);
  EXPECT_FALSE(enabled);
}

}  // namespace

namespace {

// Builds a small model in which "Long" duplex conflicts with the "Tabloid" page size and with
// "CustomPrintSize". "A4" has no conflict yet, and "SameAsPageSize" starts without any, so
// whatever it has later was copied.
std::unique_ptr<ZQControlInfo> SizeConstraintPrinter() {
  auto m = MakeModel(1);
  m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
  // The custom option is spelled with a small c here, while a catalog member further down uses a
  // capital one.
  AddOptions(*m, "*PageSize", "KDMedia", {"A4", "Tabloid", "customPageSize0"});
  AddOptions(*m, "*ZQPrintSize", "KDMedia", {"SameAsPageSize", "A4", "CustomPrintSize"});
  AddOptions(*m, "*ZQDuplex", "KDMedia", {"None", "Long"});
  AddOptions(*m, "*ZQStaple", "KDMedia", {"None", "Corner", "Saddle"});
  m->AddUIConstraint(StringPair("*ZQDuplex", "Long"), StringPair("*PageSize", "Tabloid"), true, 0);
  // Serves the custom page size case: that size has no constraint of its own here, so what
  // "SameAsPageSize" inherits for it has to come from "CustomPrintSize".
  m->AddUIConstraint(StringPair("*ZQDuplex", "Long"), StringPair("*ZQPrintSize", "CustomPrintSize"), true, 0);
  return m;
}

// Dereferences both lookups unchecked, so the key and the option must exist in the model.
size_t ConstraintCount(const ZQControlInfo& m, const char* key, const char* option) {
  return m.FindOptionControl(key)->FindOption(option)->GetConstraints().size();
}

// Drops the status of the query; a call that fails without writing its result reads as not
// blocked.
bool Blocks(const ZQControlInfo& m, const StringPair& blocked, const StringPair& by) {
  bool constrained = false;
  m.IsOptionConstrainedBy(blocked, by, constrained);
  return constrained;
}

// While the print size follows the page size, "SameAsPageSize" must carry that size's conflicts,
// and they have to be taken back before another size is copied. Both a named and a custom size
// make the round trip.
TEST(SizeConstraints, PrintSizeInheritsAndGivesBack) {
  const struct {
    const char* pageSize;
  } cases[] = {{"Tabloid"}, {"customPageSize0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pageSize);
    auto m = SizeConstraintPrinter();
    const StringPair same("*ZQPrintSize", "SameAsPageSize"), longEdge("*ZQDuplex", "Long");
    // Taken before the copy, because copying also adds an entry on the duplex side. Returning to
    // this count shows that the link back is gone and that Long's own constraints survived.
    const size_t before = ConstraintCount(*m, "*ZQDuplex", "Long");
    EXPECT_FALSE(Blocks(*m, same, longEdge));
    m->CopyPageSizeConstraintsToPrintSize(c.pageSize);
    EXPECT_TRUE(Blocks(*m, same, longEdge));
    EXPECT_TRUE(Blocks(*m, longEdge, same)) << "the link back";
    m->RemovePageSizeConstraintsFromPrintSize(c.pageSize);
    EXPECT_FALSE(Blocks(*m, same, longEdge));
    EXPECT_EQ(ConstraintCount(*m, "*ZQPrintSize", "SameAsPageSize"), 0u);
    EXPECT_EQ(ConstraintCount(*m, "*ZQDuplex", "Long"), before);
  }
  // A fresh model for the cases that copy nothing: a size without constraints and one that is not
  // an option.
  auto m = SizeConstraintPrinter();
  m->CopyPageSizeConstraintsToPrintSize("A4");
  m->CopyPageSizeConstraintsToPrintSize("NoSuchSize");
  EXPECT_EQ(ConstraintCount(*m, "*ZQPrintSize", "SameAsPageSize"), 0u);
}

// Size names take over constraints through the page size of their catalog member, and only while a
// catalog family is chosen.
TEST(SizeConstraints, SizeNamesInheritFromTheirCatalogPageSize) {
  auto m = SizeConstraintPrinter();
  AddOptions(*m, "*ZQPCMID", "KDMedia", {"-1", "F1"});
  AddOptions(*m, "*ZQSizeName", "KDMedia", {"Big", "Small", "Own"});
  // Has to come before GetSizeCatalogInfo() is used, as its result is dereferenced directly below.
  m->CreateSizeCatalog();
  auto* families = new ZQPaperCatalogFamilyInfo(m.get());
  families->AddMember("F1", "M1", {StringPair("*ZQSizeName", "Big"), StringPair("*PageSize", "Tabloid")});
  families->AddMember("F1", "M2", {StringPair("*ZQSizeName", "Small"), StringPair("*PageSize", "A4")});
  families->AddMember("F1", "M3", {StringPair("*ZQSizeName", "Own"), StringPair("*PageSize", "CustomPageSize0")});
  m->SetPaperCatalogFamilyInfo(families);
  // Puts the constraint on the print size option "A4", which is the one "Small" will be matched
  // with.
  m->AddUIConstraint(StringPair("*ZQStaple", "Saddle"), StringPair("*ZQPrintSize", "A4"), false, 0);

  // With "-1" selected no family applies, so the copy must leave the list of pairs empty.
  m->SetCurrentValue("*ZQPCMID", "-1");
  m->CopyPageSizeConstraintsToSizeNames();
  EXPECT_TRUE(m->GetSizeCatalogInfo()->GetSizePairs().empty());

  m->SetCurrentValue("*ZQPCMID", "F1");
  m->CopyPageSizeConstraintsToSizeNames();
  // Driver scope: the names follow the print size's options.
  EXPECT_EQ(m->GetSizeCatalogInfo()->GetSizePairs(), KeyValuePairList({KeyValuePair("Small", "A4")}));
  EXPECT_TRUE(Blocks(*m, StringPair("*ZQSizeName", "Small"), StringPair("*ZQStaple", "Saddle")));
  EXPECT_EQ(ConstraintCount(*m, "*ZQSizeName", "Own"), 0u);
  m->RemovePageSizeConstraintsFromSizeNames();
  EXPECT_FALSE(Blocks(*m, StringPair("*ZQSizeName", "Small"), StringPair("*ZQStaple", "Saddle")));
  // Counts on the staple side as well, since removing only the size name's half would leave
  // "Saddle" pointing at a name that no longer conflicts.
  EXPECT_EQ(ConstraintCount(*m, "*ZQStaple", "Saddle"), 0u);
}

}  // namespace
