#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

std::unique_ptr<ZQControlInfo> Booklet() {
  auto m = MakeModel(0, false);
  m->AddControlToGroup(StringPair("KDLayout", "Layout"), false);
  AddOptions(*m, "*ZQRIPBooklet", "KDLayout", {"None", "Saddle", "Perfect"});
  AddOptions(*m, "*ZQBookCoverInType", "KDLayout", {"None", "PrePrinted", "Printed"});
  AddOptions(*m, "*ZQBookFrCover", "KDLayout", {"None", "Side1", "Side2"});
  AddOptions(*m, "*ZQBookBkCover", "KDLayout", {"None", "Side1", "Side2"});
  AddOptions(*m, "*ZQDuplex", "KDLayout", {"None", "Long"});
  AddOptions(*m, "*ZQMediaType", "KDLayout", {"Plain", "Tab"});
  return m;
}

ZQOption* OptionOf(ZQControlInfo& m, const char* key, const char* option) {
  return m.FindOptionControl(key)->FindOption(option);
}

// The write SetCurrentValue stands for: the setting's own write (which checks
// the value), then each selected job's (which checks again), stopping at the
// first failure.
ZQResult GeneralWrite(ZQControlInfo& m, const String& key, const String& value) {
  ZQSettingControl* s = m.FindSettingControl(key);
  if (!s) return ZQ_FAILED;
  // A value no option offers is refused before either write.
  if (const ZQOptionControl* o = s->AsOptionControl(); o && !o->TakesValue(value)) return ZQ_FAILED;
  ZQResult r = s->SetCurrentValue(value);
  if (r < 0) return r;
  std::vector<int> jobs;
  m.GetSelectedJobs(jobs);
  for (int job : jobs)
    if ((r = s->SetJobValue(job, value)) < 0) return r;
  return ZQ_OK;
}

// Every setting's value and its values in the first two jobs, then the pair
// of the last refused change.
std::vector<StringPair> ModelState(const ZQControlInfo& m) {
  std::vector<String> keys;
  m.GetAllKeys(keys, true);
  std::vector<StringPair> out;
  for (const String& k : keys) {
    out.push_back(StringPair(k));
    m.GetCurrentValue(k, out.back().value);
    for (int job = 0; job < 2; ++job) {
      StringPair p(k);
      if (m.GetJobValue(job, p) >= 0) out.push_back(p);
    }
  }
  for (int root = 0; root < 2; ++root)
    if (const ZQConstraint* c = m.GetConstraintRoot(root)) out.push_back(c->GetKeyValue());
  return out;
}

// ---- Links and questions ----

TEST(ConstraintLinks, EmptyOptionsAndUnknownOptions) {
  auto m = Booklet();
  EXPECT_EQ(m->AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", ""), false, 0), ZQ_OK);
  EXPECT_TRUE(OptionOf(*m, "*ZQDuplex", "None")->GetConstraints().empty());
  EXPECT_EQ(OptionOf(*m, "*ZQDuplex", "Long")->GetConstraints().size(), 1u);
  EXPECT_EQ(m->AddUIConstraint(StringPair("*ZQMediaType", "Gloss"), StringPair("*ZQDuplex", "Long"), true, 0),
            ZQ_FAILED);
  EXPECT_EQ(OptionOf(*m, "*ZQDuplex", "Long")->GetConstraints().size(), 1u);
  EXPECT_EQ(m->AddUIConstraint(StringPair("*Missing", "x"), StringPair("*ZQDuplex", "Long"), false, 0), ZQ_FAILED);
}

TEST(ConstraintLinks, SuspendingBothWaysAndBack) {
  auto m = Booklet();
  StartJob(*m);
  m->AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", "Long"), true, 0);
  m->SetCurrentValue("*ZQMediaType", "Tab");
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_CONSTRAINED);
  EXPECT_EQ(m->LinkOptionConstraint("*ZQDuplex", "*ZQMediaType", true), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQMediaType", "Plain"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQMediaType", "Tab"), ZQ_OK);
  m->SetCurrentValue("*ZQDuplex", "None");
  EXPECT_EQ(m->LinkOptionConstraint("*ZQDuplex", "*ZQMediaType", false), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_CONSTRAINED);
  // An unknown second key fails after the first side has changed.
  EXPECT_EQ(m->LinkOptionConstraint("*ZQDuplex", "*Missing", true), ZQ_FAILED);
  EXPECT_EQ(m->LinkOptionConstraint("*Missing", "*ZQDuplex", true), ZQ_FAILED);
}

// A change for several jobs checks its value once for the setting; the jobs'
// writes check again only where the setting's own values decide.
TEST(ConstraintLinks, JobWritesRecheckWhereTheSettingDecidesItself) {
  auto m = Booklet();
  StartTwoJobs(*m);
  // Another setting's rule: both jobs take the value.
  m->AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", "Long"), false, 0);
  ASSERT_EQ(m->SetCurrentValue("*ZQMediaType", "Plain"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_OK);
  EXPECT_EQ(JobValue(*m, 0, "*ZQDuplex"), "Long");
  EXPECT_EQ(JobValue(*m, 1, "*ZQDuplex"), "Long");
  // "Side2" is blocked while a job holds it: the first job's write blocks
  // the second's.
  ASSERT_EQ(m->AddUIConstraint(StringPair("*ZQBookFrCover", "Side2"), StringPair("*ZQBookFrCover", "Side2"), false, 0),
            ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQBookFrCover", "Side2"), ZQ_CONSTRAINED);
  EXPECT_EQ(JobValue(*m, 0, "*ZQBookFrCover"), "Side2");
  EXPECT_NE(JobValue(*m, 1, "*ZQBookFrCover"), "Side2");
}

// SetCurrentValue against the write it stands for: the setting's own write
// (which checks the value), then each selected job's (which checks again),
// stopping at the first failure. Same answers, values and conflict pair in
// every job state, for values with and without rules and values outside the
// options.
TEST(ConstraintLinks, WritesForJobsMatchTheSettingThenEachJob) {
  enum Jobs { kNoJobs, kSelectedNotMerged, kMerged, kMergedThenBadIndex };
  auto build = [](Jobs jobs) {
    auto m = Booklet();
    AddOptions(*m, "*ZQVVPreference", "KDLayout", {"Any", "Speed"});
    m->AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", "Long"), false, 0);
    m->AddUIConstraint(StringPair("*ZQBookFrCover", "Side2"), StringPair("*ZQBookFrCover", "Side2"), false, 0);
    m->FindOptionControl("*ZQBookBkCover")->SetOptionPreferenceMask("Side1", ~1u);
    if (jobs == kNoJobs) return m;
    m->CreateMultiJobInfo();
    m->AddJob();
    m->AddJob();
    m->SetSelectedJobs({0, 1});
    if (jobs != kSelectedNotMerged) m->MergeSelectedJobValues();
    if (jobs == kMergedThenBadIndex) m->SetSelectedJobs({1, 5});
    return m;
  };
  const std::vector<std::pair<const char*, const char*>> writes = {
      {"*ZQDuplex", "Long"},         {"*ZQDuplex", "Long"},          {"*ZQMediaType", "Tab"},
      {"*ZQDuplex", "Long"},         {"*ZQDuplex", "None"},          {"*ZQDuplex", "Long"},
      {"*ZQMediaType", "Gloss"},     {"*ZQMediaType", "Plain"},      {"*ZQDuplex", "Long"},
      {"*ZQBookFrCover", "Side2"},   {"*ZQBookFrCover", "Side1"},    {"*ZQBookFrCover", "Side2"},
      {"*ZQVVPreference", "Speed"},  {"*ZQBookBkCover", "Side1"},    {"*ZQVVPreference", "Any"},
      {"*ZQBookBkCover", "Side1"},   {"*ZQRIPBooklet", ""},          {"*ZQRIPBooklet", "Saddle"},
      {"*Missing", "x"},             {"*ZQMediaType", "Tab"}};
  for (Jobs jobs : {kNoJobs, kSelectedNotMerged, kMerged, kMergedThenBadIndex}) {
    auto direct = build(jobs), general = build(jobs);
    for (size_t i = 0; i < writes.size(); ++i) {
      const String key = writes[i].first, value = writes[i].second;
      SCOPED_TRACE(testing::Message() << "jobs " << jobs << ", write " << i << " " << writes[i].first << "="
                                      << writes[i].second);
      EXPECT_EQ(direct->SetCurrentValue(key, value), GeneralWrite(*general, key, value));
      EXPECT_EQ(ModelState(*direct), ModelState(*general));
    }
  }
}

// A value once allowed is refused after its option gains a rule or loses the
// selected preference's bit, for the setting and for every job.
TEST(ConstraintLinks, AllowedValuesFollowRulesAndPreferencesAddedLater) {
  auto m = Booklet();
  AddOptions(*m, "*ZQVVPreference", "KDLayout", {"Any", "Speed"});
  StartTwoJobs(*m);
  // The same value twice, then another: each write reaches both jobs.
  for (const char* v : {"Long", "Long", "None", "Long"}) {
    ASSERT_EQ(m->SetCurrentValue("*ZQDuplex", v), ZQ_OK) << v;
    EXPECT_EQ(Current(*m, "*ZQDuplex"), v);
    EXPECT_EQ(JobValue(*m, 0, "*ZQDuplex"), v);
    EXPECT_EQ(JobValue(*m, 1, "*ZQDuplex"), v);
  }
  ASSERT_EQ(m->SetCurrentValue("*ZQDuplex", "None"), ZQ_OK);
  m->AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", "Long"), false, 0);
  ASSERT_EQ(m->SetCurrentValue("*ZQMediaType", "Tab"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_CONSTRAINED);
  EXPECT_EQ(Current(*m, "*ZQDuplex"), "None");
  EXPECT_EQ(JobValue(*m, 0, "*ZQDuplex"), "None");
  EXPECT_EQ(JobValue(*m, 1, "*ZQDuplex"), "None");
  // With "Plain" the rule is not in force: the value is allowed again.
  ASSERT_EQ(m->SetCurrentValue("*ZQMediaType", "Plain"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_OK);
  EXPECT_EQ(JobValue(*m, 1, "*ZQDuplex"), "Long");
  ASSERT_EQ(m->SetCurrentValue("*ZQDuplex", "None"), ZQ_OK);
  // "Speed" owns bit 0: "Tab" without it is excluded only while "Speed" is chosen.
  m->FindOptionControl("*ZQMediaType")->SetOptionPreferenceMask("Tab", ~1u);
  ASSERT_EQ(m->SetCurrentValue("*ZQVVPreference", "Any"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQMediaType", "Tab"), ZQ_OK);
  ASSERT_EQ(m->SetCurrentValue("*ZQMediaType", "Plain"), ZQ_OK);
  ASSERT_EQ(m->SetCurrentValue("*ZQVVPreference", "Speed"), ZQ_OK);
  EXPECT_EQ(m->SetCurrentValue("*ZQMediaType", "Tab"), ZQ_EXCLUDED_BY_PREFERENCE);
  EXPECT_EQ(JobValue(*m, 0, "*ZQMediaType"), "Plain");
  EXPECT_EQ(JobValue(*m, 1, "*ZQMediaType"), "Plain");
}

// A setting whose options have no rules takes its values without looking at
// its options; whatever way a rule or preference bit is added to an option
// later, or taken away again, its values get the answers the general write
// gives. Two models go through the same steps, one written directly, the
// other through GeneralWrite.
TEST(ConstraintLinks, DirectWritesFollowEveryWayRulesAreAddedOrRemoved) {
  using Step = std::function<void(ZQControlInfo&)>;
  struct Write {
    const char* key;
    const char* value;
    ZQResult expected;
  };
  auto rule = [](const char* key, const char* blocked, const char* blocker, const char* blockerValue) {
    return Step([=](ZQControlInfo& m) {
      ZQConstraint* c = new ZQConstraint(m.FindControl(blocker), OptionOf(m, blocker, blockerValue), true, true, false);
      OptionOf(m, key, blocked)->AddConstraint(c);
    });
  };
  auto mask = [](const char* key, const char* option, uint32_t bits) {
    return Step([=](ZQControlInfo& m) { m.FindOptionControl(key)->SetOptionPreferenceMask(option, bits); });
  };
  const ZQResult ok = ZQ_OK, refused = ZQ_CONSTRAINED;
  const std::vector<std::pair<Step, std::vector<Write>>> steps = {
      // Each setting below first written while its options have no rules.
      {nullptr,
       {{"*ZQDuplex", "Long", ok},
        {"*ZQMediaType", "Tab", ok},
        {"*ZQDuplex", "None", ok},
        {"*ZQBookFrCover", "Side1", ok},
        {"*ZQBookFrCover", "None", ok},
        {"*ZQBookBkCover", "Side2", ok},
        {"*ZQBookBkCover", "None", ok}}},
      // A rule put on the option itself, after the setting found none.
      {rule("*ZQDuplex", "Long", "*ZQMediaType", "Tab"), {{"*ZQDuplex", "Long", refused}, {"*ZQDuplex", "None", ok}}},
      // The rule taken away with the rules of its blocking option.
      {[](ZQControlInfo& m) { m.RemoveConstraintsOnOption(OptionOf(m, "*ZQMediaType", "Tab")); },
       {{"*ZQDuplex", "Long", ok}, {"*ZQDuplex", "None", ok}}},
      // An option added after the setting found no rules, then given one.
      {[](ZQControlInfo& m) {
         m.FindOptionControl("*ZQDuplex")->AddOption(StringPair("Short", "Short"), false);
         m.AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", "Short"), false, 0);
       },
       {{"*ZQDuplex", "Short", refused}, {"*ZQMediaType", "Plain", ok}, {"*ZQDuplex", "Short", ok}}},
      // Rules dropped back to a mark taken before them.
      {[](ZQControlInfo& m) {
         m.MarkOptionConstraints(StringPair("*ZQBookFrCover", "Side1"));
         m.AddUIConstraint(StringPair("*ZQDuplex", "Short"), StringPair("*ZQBookFrCover", "Side1"), false, 0);
       },
       {{"*ZQBookFrCover", "Side1", refused}}},
      {[](ZQControlInfo& m) { m.DropConstraintsAfterMark(StringPair("*ZQBookFrCover", "Side1")); },
       {{"*ZQBookFrCover", "Side1", ok}}},
      // A preference bit cleared, then set again.
      {mask("*ZQBookBkCover", "Side2", ~1u),
       {{"*ZQVVPreference", "Speed", ok}, {"*ZQBookBkCover", "Side2", ZQ_EXCLUDED_BY_PREFERENCE}}},
      {mask("*ZQBookBkCover", "Side2", ~0u), {{"*ZQBookBkCover", "Side2", ok}}},
  };
  auto build = [] {
    auto m = Booklet();
    AddOptions(*m, "*ZQVVPreference", "KDLayout", {"Any", "Speed"});
    StartTwoJobs(*m);
    return m;
  };
  auto direct = build(), general = build();
  for (size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].first) {
      steps[i].first(*direct);
      steps[i].first(*general);
    }
    for (const Write& w : steps[i].second) {
      SCOPED_TRACE(testing::Message() << "step " << i << ", " << w.key << "=" << w.value);
      EXPECT_EQ(direct->SetCurrentValue(w.key, w.value), w.expected);
      EXPECT_EQ(GeneralWrite(*general, w.key, w.value), w.expected);
      EXPECT_EQ(ModelState(*direct), ModelState(*general));
    }
  }
}

TEST(ConstraintLinks, RootsAndTheirCheck) {
  auto m = Booklet();
  std::vector<StringPair> a = {{"keep", "1"}}, b;
  EXPECT_FALSE(m->CheckConstraints(a, b));
  EXPECT_EQ(a.size(), 1u);
  StartJob(*m);
  m->AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", "Long"), true, 0);
  m->SetCurrentValue("*ZQMediaType", "Tab");
  bool constrained = false;
  std::vector<StringPair> changes;
  EXPECT_EQ(m->CheckValueConstrained(StringPair("*ZQDuplex", "Long"), changes, constrained), ZQ_OK);
  EXPECT_TRUE(constrained);
  EXPECT_EQ(changes, (std::vector<StringPair>{{"*ZQMediaType", "Tab"}, {"*ZQMediaType", "Plain"}}));
  constrained = false;
  changes.clear();
  EXPECT_EQ(m->CheckValueConstrained(StringPair("*ZQDuplex", "None"), changes, constrained), ZQ_OK);
  EXPECT_FALSE(constrained);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(m->CheckValueConstrained(StringPair("*Missing", "x"), changes, constrained), ZQ_FAILED);
  // The same constraint set twice is neither deleted nor copied.
  ZQConstraint* root0 = m->GetConstraintRoot(0);
  ZQConstraint* root1 = m->GetConstraintRoot(1);
  m->SetConstraintPair(root0, root1);
  EXPECT_EQ(m->GetConstraintRoot(0), root0);
  EXPECT_TRUE(m->m_isDynamic0);
}

TEST(ConstraintLinks, OptionFlagsForKeyLists) {
  auto m = Booklet();
  m->SetOptionFlag("*ZQDuplex", false);
  std::vector<bool> bits;
  m->SetOptionFlagForKeys({"*ZQDuplex", "*Missing", "*ZQMediaType"}, bits, false);
  EXPECT_EQ(bits, (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(m->GetOptionFlag("*ZQMediaType"));
  m->RestoreOptionFlagForKeys({"*ZQDuplex", "*Missing", "*ZQMediaType"}, bits);
  EXPECT_FALSE(m->GetOptionFlag("*ZQDuplex"));
  EXPECT_TRUE(m->GetOptionFlag("*ZQMediaType"));
  EXPECT_FALSE(m->SetOptionFlag("*Missing", true));
}

TEST(ConstraintLinks, ConstrainedByAGivenSettingOrThePreference) {
  auto m = Booklet();
  AddOptions(*m, "*ZQVVPreference", "KDLayout", {"Any", "Speed", "Quality"});
  m->AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", "Long"), false, 0);
  bool by = false;
  EXPECT_EQ(m->IsOptionConstrainedBy(StringPair("*ZQDuplex", "Long"), StringPair("*ZQMediaType", "Tab"), by), ZQ_OK);
  EXPECT_TRUE(by);
  EXPECT_EQ(m->IsOptionConstrainedBy(StringPair("*ZQDuplex", "Long"), StringPair("*ZQMediaType", "Gloss"), by),
            ZQ_FAILED);
  bool any = false;
  m->IsOptionConstrainedByAny(StringPair("*ZQDuplex", "Long"), {{"*ZQDuplex", "Long"}, {"*ZQMediaType", ""},
                                                                {"*ZQMediaType", "Tab"}}, any);
  EXPECT_TRUE(any);
  // The first preference option tests bit 31 of the option's mask.
  m->FindOptionControl("*ZQMediaType")->SetOptionPreferenceMask("Plain", 0x7FFFFFFFu);
  EXPECT_EQ(m->IsOptionConstrainedBy(StringPair("*ZQMediaType", "Plain"), StringPair("*ZQVVPreference", "Any"), by),
            ZQ_OK);
  EXPECT_TRUE(by);
  EXPECT_EQ(m->IsOptionConstrainedBy(StringPair("*ZQMediaType", "Plain"), StringPair("*ZQVVPreference", "Speed"), by),
            ZQ_OK);
  EXPECT_FALSE(by);
}

// A question over given jobs: their values decide which constraints are in
// force, whatever jobs the model merged last, and the merged jobs stay.
TEST(ConstraintLinks, AQuestionOverGivenJobsLeavesTheMergedJobs) {
  auto m = Booklet();
  m->CreateMultiJobInfo();
  for (int i = 0; i < 3; ++i) m->AddJob();
  m->AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", "Long"), false, 0);
  ASSERT_EQ(m->SetJobValue(0, StringPair("*ZQMediaType", "Tab")), ZQ_OK);
  ASSERT_EQ(m->SetJobValue(1, StringPair("*ZQMediaType", "Plain")), ZQ_OK);
  ASSERT_EQ(m->SetJobValue(2, StringPair("*ZQMediaType", "Plain")), ZQ_OK);
  m->SetSelectedJobs({1, 2});
  m->MergeSelectedJobValues();
  const struct {
    std::vector<int> jobs;
    const char* duplex;
    bool constrained;
  } rows[] = {{{0}, "Long", true},  {{1}, "Long", false},    {{1, 0}, "Long", true}, {{1, 2}, "Long", false},
              {{}, "Long", false},  {{0}, "None", false},    {{5}, "Long", false},   {{0, 5}, "Long", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.jobs.size() << " jobs, " << row.duplex);
    bool constrained = !row.constrained;
    EXPECT_EQ(m->IsOptionConstrainedForJobs(StringPair("*ZQDuplex", row.duplex), row.jobs, constrained), ZQ_OK);
    EXPECT_EQ(constrained, row.constrained);
    EXPECT_EQ(m->GetMergedJobs(), (std::vector<int>{1, 2}));
  }
  bool constrained = true;
  EXPECT_EQ(m->IsOptionConstrainedForJobs(StringPair("*Missing", "Long"), {0}, constrained), ZQ_FAILED);
  EXPECT_FALSE(constrained);
  EXPECT_EQ(m->GetMergedJobs(), (std::vector<int>{1, 2}));
  // The merged jobs' own answer.
  m->IsOptionConstrained(StringPair("*ZQDuplex", "Long"), constrained);
  EXPECT_FALSE(constrained);
}

TEST(ConstraintLinks, InstallableOptionsRuleOutOptions) {
  auto m = MakeModel(0, false);
  m->AddControlToGroup(StringPair("KDFinishing", "Finishing"), false);
  m->AddControlToGroup(StringPair("ZQPPInstallableOptions", "Installed"), false);
  AddOptions(*m, "*Finisher", "ZQPPInstallableOptions", {"None", "Booklet"});
  AddOptions(*m, "*ZQStaple", "KDFinishing", {"Off", "Top", "Dual"});
  StartJob(*m);
  m->AddUIConstraint(StringPair("*Finisher", "None"), StringPair("*ZQStaple", "Top"), false, 0);
  m->AddUIConstraint(StringPair("*Finisher", "None"), StringPair("*ZQStaple", "Dual"), false, 0);
  m->SetCurrentValue("*Finisher", "None");
  bool ruled = false;
  EXPECT_EQ(m->HasConstraintInForce(StringPair("*ZQStaple", "Top"), ruled), ZQ_OK);
  EXPECT_TRUE(ruled);
  EXPECT_EQ(m->HasConstraintInForce(StringPair("*ZQStaple", "Off"), ruled), ZQ_OK);
  EXPECT_FALSE(ruled);
  EXPECT_EQ(m->HasConstraintInForce(StringPair("*ZQStaple", "Nope"), ruled), ZQ_FAILED);
  m->SetCurrentValue("*ZQStaple", "Off");
  EXPECT_EQ(m->AreOtherOptionsRuledOut("*ZQStaple", ruled), ZQ_OK);
  EXPECT_TRUE(ruled);
  m->SetCurrentValue("*Finisher", "Booklet");
  m->AreOtherOptionsRuledOut("*ZQStaple", ruled);
  EXPECT_FALSE(ruled);
}

TEST(ConstraintLinks, MarksCopiesSwapsAndRemoval) {
  auto m = Booklet();
  StartJob(*m);
  const StringPair tab("*ZQMediaType", "Tab"), lng("*ZQDuplex", "Long");
  EXPECT_EQ(m->MarkOptionConstraints(lng), ZQ_OK);
  m->AddUIConstraint(tab, lng, false, 0);
  EXPECT_EQ(m->CopyOptionConstraints(StringPair("*ZQBookFrCover", "Side1"), lng), ZQ_OK);
  EXPECT_EQ(OptionOf(*m, "*ZQBookFrCover", "Side1")->GetConstraints().size(), 1u);
  m->SetCurrentValue("*ZQMediaType", "Tab");
  bool state = false;
  EXPECT_EQ(m->SwapConstraintState(lng, tab, state, false), ZQ_OK);
  EXPECT_TRUE(state);
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_OK);
  EXPECT_EQ(m->SwapConstraintState(lng, StringPair("*ZQMediaType", "Plain"), state, false), ZQ_FAILED);
  EXPECT_EQ(m->DropConstraintsAfterMark(lng), ZQ_OK);
  EXPECT_TRUE(OptionOf(*m, "*ZQDuplex", "Long")->GetConstraints().empty());
  EXPECT_EQ(m->MarkOptionConstraints(StringPair("*ZQDuplex", "Nope")), ZQ_FAILED);
  // The constraint still held by the cover option goes with the option it names.
  EXPECT_EQ(m->RemoveConstraintsOnOption(OptionOf(*m, "*ZQMediaType", "Tab")), ZQ_OK);
  EXPECT_TRUE(OptionOf(*m, "*ZQBookFrCover", "Side1")->GetConstraints().empty());
}

// ---- Extra booklet conditions ----

TEST(ExtraConditions, RulesAreSortedByVerb) {
  auto m = Booklet();
  m->AddSpecialOption("*ZQBookExtraConditions", "no rule here");
  m->AddSpecialOption("*ZQBookExtraConditions", "add-for-mixedmedia((ZQMMInUse,True|*ZQDuplex,Long)),(ZQBookFrCover,None)");
  m->AddSpecialOption("*ZQBookExtraConditions", "add-for-cover()");
  m->AddSpecialOption("*ZQBookExtraConditions",
                      "add-for-cover((ZQRIPBooklet,Saddle|ZQBookCoverInType,Printed|ZQBookFrCover,Side1|ZQBookBkCover,Side2))");
  m->AddSpecialOption("*ZQBookExtraConditions",
                      "other((ZQRIPBooklet,Perfect|ZQPerfectTrim,On|ZQBookFrCover,Side1|ZQBookBkCover,Side1))");
  EXPECT_EQ(m->ParseBookExtraConditions(), ZQ_OK);
  EXPECT_EQ(m->Seldom().m_szExtraConstraintConditions,
            (std::vector<StringPair>{{"*ZQMMInUse", "True"}, {"*ZQDuplex", "Long"}}));
  EXPECT_EQ(m->Seldom().m_szConstraintControlOptions, (std::vector<StringPair>{{"*ZQBookFrCover", "None"}}));
  ASSERT_EQ(m->Seldom().m_vecExtraConditionResults.size(), 2u);
  EXPECT_EQ(m->Seldom().m_vecExtraConditionFlags, (std::vector<bool>{true, false}));
  EXPECT_EQ(m->Seldom().m_vecExtraConditionLists[0],
            (std::vector<StringPair>{{"*ZQBookCoverInType", "Printed"}, {"*ZQRIPBooklet", "Saddle"}}));
  // Conditions whose key names "Perfect" are never tested.
  EXPECT_EQ(m->Seldom().m_vecExtraConditionLists[1], (std::vector<StringPair>{{"*ZQRIPBooklet", "Perfect"}}));
  // A second parse grows the mixed-media lists and replaces the others.
  m->ParseBookExtraConditions();
  EXPECT_EQ(m->Seldom().m_szExtraConstraintConditions.size(), 4u);
  EXPECT_EQ(m->Seldom().m_vecExtraConditionResults.size(), 2u);
}

TEST(ExtraConditions, PairsToCheckWhenTheConditionsHold) {
  auto m = Booklet();
  m->AddSpecialOption("*ZQBookExtraConditions",
                      "add-for-cover((ZQRIPBooklet,Saddle|ZQBookCoverInType,Printed|ZQBookFrCover,Side1))");
  m->AddSpecialOption("*ZQBookExtraConditions",
                      "add-for-cover((ZQRIPBooklet,Saddle|ZQBookCoverInType,Printed|ZQBookFrCover,Side1))");
  m->AddSpecialOption("*ZQBookExtraConditions", "body((ZQRIPBooklet,Saddle|ZQBookFrCover,Side2|ZQBookBkCover,Side2))");
  m->ParseBookExtraConditions();
  std::vector<StringPair> a, b;
  std::vector<bool> f;
  // No condition holds: only the two trailing entries.
  EXPECT_EQ(m->CheckExtraConditions(a, b, f), ZQ_OK);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0], StringPair("*InputSlot", ""));
  EXPECT_EQ(a[1], StringPair("*ZQDuplex", ""));
  EXPECT_EQ(b[0], StringPair("", ""));
  m->SetCurrentValue("*ZQRIPBooklet", "Saddle");
  m->SetCurrentValue("*ZQBookCoverInType", "Printed");
  a.clear();
  b.clear();
  f.clear();
  EXPECT_EQ(m->CheckExtraConditions(a, b, f), ZQ_OK);
  // The cover rule gives all three pairs of its entries once, with bit 0;
  // the body rule gives its last two entries, with bit 1.
  ASSERT_EQ(a.size(), 6u);
  EXPECT_EQ(a[0], StringPair("*ZQRIPBooklet", "Saddle"));
  EXPECT_EQ(b[0], StringPair("*ZQBookCoverInType", "Printed"));
  EXPECT_EQ(a[2], StringPair("*ZQBookCoverInType", "Printed"));
  EXPECT_EQ(b[2], StringPair("*ZQBookFrCover", "Side1"));
  EXPECT_EQ(a[3], StringPair("*ZQBookFrCover", "Side2"));
  EXPECT_EQ(b[3], StringPair("*ZQBookBkCover", "Side2"));
  EXPECT_EQ(f, (std::vector<bool>{false, false, false, true, false, false}));
  auto none = Booklet();
  EXPECT_EQ(none->CheckExtraConditions(a, b, f), ZQ_FAILED);
}

TEST(ExtraConditions, RemoveForBodyAddsConditionalConstraints) {
  auto m = Booklet();
  StartJob(*m);
  m->AddSpecialOption("*ZQBookExtraConditions",
                      "remove-for-body((ZQRIPBooklet,Perfect|ZQMediaType,Gloss|ZQBookFrCover,Side1|ZQBookBkCover,Side2))");
  m->ParseBookExtraConditions();
  ZQConstraint* c = OptionOf(*m, "*ZQBookFrCover", "Side1")->FindConstraint(StringPair("*ZQBookBkCover", "Side2"));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->m_bHasConditions);
  EXPECT_TRUE(c->m_bResolvable);
  ASSERT_EQ(c->m_vConditionGroups.size(), 1u);
  // The unknown option of the media type is left out of the group.
  EXPECT_EQ(c->m_vConditionGroups[0].size(), 1u);
  m->SetCurrentValue("*ZQBookBkCover", "Side2");
  EXPECT_EQ(m->SetCurrentValue("*ZQBookFrCover", "Side1"), ZQ_OK);
  m->SetCurrentValue("*ZQBookFrCover", "None");
  m->SetCurrentValue("*ZQRIPBooklet", "Perfect");
  EXPECT_EQ(m->SetCurrentValue("*ZQBookFrCover", "Side1"), ZQ_CONSTRAINED);
  // A rule about the cover input type cannot be resolved.
  auto n = Booklet();
  n->AddSpecialOption("*ZQBookExtraConditions", "remove-for-body((ZQBookCoverInType,PrePrinted|ZQBookFrCover,Side1))");
  n->ParseBookExtraConditions();
  ZQConstraint* d = OptionOf(*n, "*ZQBookFrCover", "Side1")->FindConstraint(StringPair("*ZQBookCoverInType", "PrePrinted"));
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->m_bResolvable);
}

TEST(ExtraConditions, ConstraintTextColour) {
  auto m = MakeModel();
  uint32_t colour = 7;
  EXPECT_FALSE(m->GetConstraintTextColour(colour));
  EXPECT_EQ(colour, 7u);
  m->AddSpecialOption("*ZQConstraintTextRGB", "RGB(255,0,16)");
  EXPECT_TRUE(m->GetConstraintTextColour(colour));
  EXPECT_EQ(colour, 1048831u);
  auto partial = MakeModel();
  partial->AddSpecialOption("*ZQConstraintTextRGB", "RGB(300,x)");
  EXPECT_TRUE(partial->GetConstraintTextColour(colour));
  EXPECT_EQ(colour, 44u);
}

// ---- Paper-catalog constraints ----

TEST(PaperCatalog, PreferenceMasksBecomeConstraints) {
  std::string media;
  for (const char* o : {"Plain", "Gloss", "Heavy"}) media += std::string("*ZQMediaType ") + o + "/" + o + ": \"\"\n";
  auto m = LoadPpd(PpdText()
                       .Pane("KDMedia", "Media")
                       .Setting("*ZQVVPreference", {"Any", "Speed", "Quality"}, "Any")
                       .Setting("*ZQPCInUse", {"False", "True"}, "False")
                       .Line("*%ZqnFlags *ZQMediaType Opsdesk\n*%ZqnGroup x KDMedia/Media:\n"
                             "*OpenUI *ZQMediaType/Media: PickOne\n*DefaultZQMediaType: Plain\n" +
                             media + "*CloseUI: *ZQMediaType")
                       .Line("*%VelocityTable: Begin\n*% # Keyword Index\n*% #*ZQMediaType\n*% Plain\n*% Gloss\n"
                             "*% Heavy\n*% #*ZQPCInUse\n*% True\n*% # Table Data\n*% 5\n*% 11\n*% # End")
                       .Text());
  // Row 0 holds Plain and Heavy (bit 0), row 1 Plain, Gloss and True (bit 1).
  ZQOptionControl* media_ = m->FindOptionControl("*ZQMediaType");
  EXPECT_EQ(media_->FindOption("Gloss")->m_uPreferenceMask, 2u);
  // "Speed" owns bit 0: the options without it (Gloss) block it.
  ZQOption* speed = OptionOf(*m, "*ZQVVPreference", "Speed");
  ASSERT_EQ(speed->GetConstraints().size(), 1u);
  EXPECT_EQ(speed->GetConstraints()[0]->GetKeyValue(), StringPair("*ZQMediaType", "Gloss"));
  // "Quality" owns bit 1: Heavy lacks it; "*ZQPCInUse" is never a source.
  ZQOption* quality = OptionOf(*m, "*ZQVVPreference", "Quality");
  ASSERT_EQ(quality->GetConstraints().size(), 1u);
  EXPECT_EQ(quality->GetConstraints()[0]->GetKeyValue(), StringPair("*ZQMediaType", "Heavy"));
  EXPECT_TRUE(OptionOf(*m, "*ZQVVPreference", "Any")->GetConstraints().empty());
  auto none = MakeModel();
  EXPECT_EQ(none->AddPaperCatalogConstraints(), ZQ_FAILED);
}

TEST(PaperCatalog, OnlyThirtyTwoPreferencesOwnABit) {
  auto m = MakeModel(0, false);
  m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
  ZQOptionControl* preference = AddOptions(*m, "*ZQVVPreference", "KDMedia", {"Any"});
  for (int k = 1; k <= 40; ++k) preference->AddOption(StringPair(wxString::Format("P%d", k), "P"), false);
  AddOptions(*m, "*ZQMediaType", "KDMedia", {"Odd"})->SetOptionPreferenceMask("Odd", 0);
  EXPECT_EQ(m->AddPaperCatalogConstraints(), ZQ_OK);
  EXPECT_EQ(OptionOf(*m, "*ZQVVPreference", "P32")->GetConstraints().size(), 1u);
  EXPECT_TRUE(OptionOf(*m, "*ZQVVPreference", "P33")->GetConstraints().empty());
  EXPECT_TRUE(OptionOf(*m, "*ZQVVPreference", "P40")->GetConstraints().empty());
}

}  // namespace
