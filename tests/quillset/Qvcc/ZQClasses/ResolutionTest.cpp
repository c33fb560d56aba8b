/*
 * Exercises how a print settings model refuses a conflicting value and proposes a way out. A test
 * registers options and constraints on a fresh model, calls StartJob, then asks for a value that
 * the settings in force forbid. That refusal leaves two constraint roots in the model, the
 * requested setting at 0 and the one in the way at 1, and CheckConstraints works from these roots
 * to list the conflicts and the changes that would clear them. The order matters: constraints are
 * not enforced before StartJob, and without both roots there is nothing to resolve. Later sections
 * cover the search budget, a table with one case per search rule, and the handling of flags,
 * preferences and constraint states.
 */
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

typedef std::vector<StringPair> Pairs;

// "key=value" pairs written compactly.
Pairs P(std::initializer_list<std::pair<const char*, const char*>> items) {
  // A vector keeps order and repeated keys. Both matter, because an expected change names the same
  // key twice in a row, and the proposals are compared in the order the search made them.
  Pairs out;
  for (const auto& i : items) out.push_back(StringPair(i.first, i.second));
  return out;
}

// The changes list is flat and read in twos: an even index holds the value in the way, the odd
// index after it the replacement. So changes[1] and changes[3] are the first and second
// replacements.
struct Outcome {
  bool resolvable = false;
  Pairs conflicts;
  Pairs changes;
};

// Both lists start empty, so the outcome holds only what this call added. The roots it works from
// are those already in the model, so a refused SetCurrentValue or SetConstraintPairFromKeys has to
// come first.
Outcome Check(ZQControlInfo& m) {
  Outcome o;
  o.resolvable = m.CheckConstraints(o.conflicts, o.changes);
  return o;
}

// Tests count on the first option of each list being in force after StartJob. With Tray1 listed
// first, a constraint from Tray1 on Heavy makes Heavy refused although no test line ever selects
// Tray1.
class Resolution : public ::testing::Test {
 protected:
  void SetUp() override {
    AddOptions(*model, "*ZQMediaType", "KDMedia", {"Plain", "Heavy", "Transparency"});
    AddOptions(*model, "*ZQDuplex", "KDLayout", {"False", "LongEdge", "ShortEdge"});
    AddOptions(*model, "*ZQTray", "KDMedia", {"Tray1", "Tray2", "Tray3"});
  }
  // The first pair is the one that blocks, the second the one being blocked. ASSERT_EQ in a helper
  // leaves only the helper, so after a failure here the test body still runs on without the
  // constraint.
  void Constrain(const char* aKey, const char* aValue, const char* bKey, const char* bValue, bool both = false) {
    ASSERT_EQ(model->AddUIConstraint(StringPair(aKey, aValue), StringPair(bKey, bValue), both, 0), ZQ_OK);
  }
  // GoogleTest constructs a new fixture for each TEST_F, so constraints, roots and flags of one
  // test cannot reach another.
  std::unique_ptr<ZQControlInfo> model = MakeModel();
};

TEST_F(Resolution, NoCheckBeforeJobsAreMerged) {
  Constrain("*ZQDuplex", "False", "*ZQMediaType", "Transparency");
  // Accepted, and no root is recorded, although a constraint from the duplex value False on
  // Transparency has been registered: conflicts are not looked for until the job is merged.
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_OK);
  EXPECT_EQ(model->GetConstraintRoot(0), nullptr);
  // A keyword that names no option is refused, before and after the merge,
  // and the value stays.
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Glossy"), ZQ_FAILED);
  EXPECT_EQ(Current(*model, "*ZQMediaType"), "Transparency");
  StartJob(*model);
  // StartJob may settle on another value than the one set earlier, so the later check compares
  // with whatever the merge gave and not with Transparency.
  const String merged = Current(*model, "*ZQMediaType");
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Glossy"), ZQ_FAILED);
  EXPECT_EQ(model->ValidateValueForKey(StringPair("*ZQMediaType", "Glossy")), ZQ_FAILED);
  EXPECT_EQ(Current(*model, "*ZQMediaType"), merged);
}

TEST_F(Resolution, RefusedValueRecordsThePairAndResolves) {
  Constrain("*ZQDuplex", "LongEdge", "*ZQMediaType", "Transparency", true);
  StartJob(*model);
  ASSERT_EQ(model->SetCurrentValue("*ZQDuplex", "LongEdge"), ZQ_OK);
  // A refusal has two effects: the current value stays Plain, and the pair that collided is kept
  // as roots for CheckConstraints.
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_CONSTRAINED);
  EXPECT_EQ(Current(*model, "*ZQMediaType"), "Plain");
  ZQConstraint* trigger = model->GetConstraintRoot(0);
  ZQConstraint* blocker = model->GetConstraintRoot(1);
  ASSERT_TRUE(trigger && blocker);
  EXPECT_EQ(trigger->GetKeyValue(), StringPair("*ZQMediaType", "Transparency"));
  EXPECT_EQ(blocker->GetKeyValue(), StringPair("*ZQDuplex", "LongEdge"));
  EXPECT_TRUE(model->m_isDynamic0);
  EXPECT_FALSE(model->m_isDynamic1);

  Outcome o = Check(*model);
  EXPECT_TRUE(o.resolvable);
  EXPECT_EQ(o.conflicts, P({{"*ZQMediaType", "Transparency"}, {"*ZQDuplex", "LongEdge"}}));
  // One change is enough here: LongEdge is in the way, and False is the first other option in the
  // duplex list.
  EXPECT_EQ(o.changes, P({{"*ZQDuplex", "LongEdge"}, {"*ZQDuplex", "False"}}));
  // The search suspends constraint sources only while it runs.
  EXPECT_TRUE(model->GetOptionFlag("*ZQDuplex"));
  EXPECT_TRUE(model->GetOptionFlag("*ZQMediaType"));

  // Applying the changes clears the conflict.
  ASSERT_EQ(model->SetCurrentValue("*ZQDuplex", "False"), ZQ_OK);
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_OK);
}

// The search follows a conflict to a third setting. Heavy needs Tray1 gone, and the next tray,
// Tray2, is blocked by the finisher's On. It changes the finisher to Off to keep Tray2 instead of
// moving on to Tray3, which gives two changes, four entries.
TEST_F(Resolution, ThirdSettingIsChangedOrAvoided) {
  AddOptions(*model, "*ZQFinisher", "KDFinishing", {"On", "Off"});
  Constrain("*ZQTray", "Tray1", "*ZQMediaType", "Heavy");
  Constrain("*ZQFinisher", "On", "*ZQTray", "Tray2");
  StartJob(*model);
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Heavy"), ZQ_CONSTRAINED);
  Outcome o = Check(*model);
  EXPECT_TRUE(o.resolvable);
  EXPECT_EQ(o.changes, P({{"*ZQTray", "Tray1"}, {"*ZQTray", "Tray2"}, {"*ZQFinisher", "On"}, {"*ZQFinisher", "Off"}}));

  // When the finisher cannot change, the tray takes its next option instead.
  model->FindOptionControl("*ZQFinisher")->SetOptionAvailable("Off", false);
  model->FindControl("*ZQFinisher")->m_bEnabled = false;
  // The removal is what takes the way out. A second search still accepts unavailable options and
  // disabled settings, as two cases of the rule table show, so Off has to leave the list. With On
  // alone the finisher cannot give way, Tray2 stays blocked and Tray3 is next.
  model->FindOptionControl("*ZQFinisher")->RemoveOption(1, true);
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Heavy"), ZQ_CONSTRAINED);
  o = Check(*model);
  EXPECT_EQ(o.changes, P({{"*ZQTray", "Tray1"}, {"*ZQTray", "Tray3"}}));
}

// Two settings block Heavy, and they are handled in turn. Tray1 becomes Tray2 first; each fold
// candidate must then also agree with that choice. Half would block Tray2, so it is passed over
// for Z, and the tray change stands.
TEST_F(Resolution, CandidateThatBlocksAnEarlierChangeIsSkipped) {
  AddOptions(*model, "*ZQFold", "KDFinishing", {"None", "Half", "Z"});
  Constrain("*ZQTray", "Tray1", "*ZQMediaType", "Heavy");
  Constrain("*ZQFold", "None", "*ZQMediaType", "Heavy");
  Constrain("*ZQFold", "Half", "*ZQTray", "Tray2");  // Half would block the tray change
  StartJob(*model);
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Heavy"), ZQ_CONSTRAINED);
  Outcome o = Check(*model);
  EXPECT_EQ(o.changes, P({{"*ZQTray", "Tray1"}, {"*ZQTray", "Tray2"}, {"*ZQFold", "None"}, {"*ZQFold", "Z"}}));
}

// The resolvable result and the changes are separate answers. With a single option the lock cannot
// move, so the list is empty while the result is still true; a caller has to look at both.
TEST_F(Resolution, BlockerWithoutAlternativesGivesNoChanges) {
  AddOptions(*model, "*ZQLock", "KDMedia", {"Only"});
  Constrain("*ZQLock", "Only", "*ZQMediaType", "Heavy");
  StartJob(*model);
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Heavy"), ZQ_CONSTRAINED);
  Outcome o = Check(*model);
  EXPECT_TRUE(o.resolvable);
  EXPECT_TRUE(o.changes.empty());
  EXPECT_EQ(o.conflicts, P({{"*ZQMediaType", "Heavy"}, {"*ZQLock", "Only"}}));
}

TEST_F(Resolution, SameSettingAndOneRootAreNotResolved) {
  // The list is filled beforehand to show that a call without roots returns false and leaves the
  // caller's entries alone.
  Pairs conflicts = P({{"a", "b"}}), changes;
  EXPECT_FALSE(model->CheckConstraints(conflicts, changes));
  EXPECT_EQ(conflicts.size(), 1u);
  // Both roots name the tray, and one setting cannot hold two values, so no change elsewhere could
  // help. The first root carries the mark, its resolvable flag being off, while the second keeps
  // its own on.
  model->SetConstraintPairFromKeys(StringPair("*ZQTray", "Tray1"), StringPair("*ZQTray", "Tray2"));
  EXPECT_FALSE(model->GetConstraintRoot(0)->m_bResolvable);
  EXPECT_TRUE(model->GetConstraintRoot(1)->m_bResolvable);
  Outcome o = Check(*model);
  EXPECT_FALSE(o.resolvable);
  EXPECT_TRUE(o.changes.empty());
  model->SetConstraintPairFromKeys(StringPair("*ZQTray", "Tray1"), StringPair("*ZQMediaType", "Heavy"));
  model->ClearConstraints();
  EXPECT_EQ(model->GetConstraintRoot(1), nullptr);
}

TEST_F(Resolution, PreferenceExclusionIsItsOwnResult) {
  AddOptions(*model, "*ZQVVPreference", "KDJobInfo", {"Any", "Speed", "Quality"});
  // A choice at position i owns bit i-1 of the mask. Speed at position 1 owns bit 0 and Quality at
  // position 2 owns bit 1, so 0x2 admits Quality and shuts out Speed.
  model->FindOptionControl("*ZQMediaType")->SetOptionPreferenceMask("Heavy", 0x2);  // allowed with "Quality"
  StartJob(*model);
  ASSERT_EQ(model->SetCurrentValue("*ZQVVPreference", "Speed"), ZQ_OK);
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Heavy"), ZQ_EXCLUDED_BY_PREFERENCE);
  bool constrained = false;
  // The question is answered from the pair passed in, not from the current choice: Speed stays in
  // force through both calls, yet the one naming Quality gives false. No constraint was registered
  // either, so the mask alone decides.
  model->IsOptionConstrainedBy(StringPair("*ZQMediaType", "Heavy"), StringPair("*ZQVVPreference", "Speed"),
                               constrained);
  EXPECT_TRUE(constrained);
  model->IsOptionConstrainedBy(StringPair("*ZQMediaType", "Heavy"), StringPair("*ZQVVPreference", "Quality"),
                               constrained);
  EXPECT_FALSE(constrained);
  ASSERT_EQ(model->SetCurrentValue("*ZQVVPreference", "Quality"), ZQ_OK);
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Heavy"), ZQ_OK);
}

// Shows when the paper catalog overrules the search. A4's next option is A3, but with catalog id
// 17 selected the proposal takes Letter, the page size of member 17.
TEST_F(Resolution, SizeNameAndPaperCatalogAdjustments) {
  AddOptions(*model, "*ZQSizeName", "KDMedia", {"A4S", "LetterS"});
  AddOptions(*model, "*PageSize", "KDMedia", {"A4", "A3", "Letter"});
  ZQValueControl* catalog = AddValue(*model, "*ZQPCMID", "KDMedia", 0, 1000);
  Constrain("*ZQSizeName", "A4S", "*ZQMediaType", "Heavy");
  Constrain("*PageSize", "A4", "*ZQMediaType", "Heavy");
  auto* families = new ZQPaperCatalogFamilyInfo(model.get());
  families->AddMember("17", "M17", {{"*ZQMediaType", "Heavy"}, {"*PageSize", "Letter"}, {"*ZQSizeName", "LetterS"}});
  model->SetPaperCatalogFamilyInfo(families);
  StartJob(*model);
  catalog->SetCurrentValue("17");
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Heavy"), ZQ_CONSTRAINED);
  Outcome o = Check(*model);
  // Only the page size proves the catalog's influence. LetterS is the one alternative to A4S and
  // would be proposed in any case.
  EXPECT_EQ(o.changes, P({{"*ZQSizeName", "A4S"}, {"*ZQSizeName", "LetterS"}, {"*PageSize", "A4"},
                          {"*PageSize", "Letter"}}));

  // Without a catalog id the search's own page size stands.
  catalog->SetCurrentValue(MakeEmptyString());
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Heavy"), ZQ_CONSTRAINED);
  // Index 3 is the replacement in the second change, the page size; the first change still
  // concerns the size name.
  EXPECT_EQ(Check(*model).changes[3], StringPair("*PageSize", "A3"));

  // In configuration mode clearing the size name is always a way out.
  model->FindOptionControl("*ZQSizeName")->RemoveOption(1, true);
  // LetterS has just been removed, so the list offers no alternative to A4S. The value -1 expected
  // below is not among the added options and comes from this mode.
  model->m_iConfigMode = 1;
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Heavy"), ZQ_CONSTRAINED);
  EXPECT_EQ(Check(*model).changes[1], StringPair("*ZQSizeName", "-1"));
}

// Job media and a page range both carry Transparency, which blocks LongEdge. Changing the job
// media to Plain leaves the range as it is, so the proposal needs a second change that switches
// mixed media off.
TEST_F(Resolution, MixedMediaChangeKeptWhileAnEntryNeedsIt) {
  AddOptions(*model, "*ZQMMInUse", "KDMedia", {"False", "True"});
  Constrain("*ZQMediaType", "Transparency", "*ZQDuplex", "LongEdge");
  auto* mm = new ZQMixedMediaInfo(model.get(), {StringPair("ZQMixedMediaEnforceConstraints", "driver")});
  model->SetMixedMediaInfo(mm);
  StartJob(*model);
  ASSERT_EQ(model->SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_OK);
  ASSERT_EQ(model->SetCurrentValue("*ZQMMInUse", "True"), ZQ_OK);
  // A range printed on transparencies of its own.
  mm->AddEntry(ZQMixedMediaInfo::kSharedList, ZQMMSetting(MMPageRange, P({{"*ZQMediaType", "Transparency"}}), "3", false, 0));
  EXPECT_EQ(model->SetCurrentValue("*ZQDuplex", "LongEdge"), ZQ_CONSTRAINED);
  Outcome o = Check(*model);
  // Three conflicts come from one refusal: the two roots, then the mixed-media switch, since an
  // entry of the job takes part in the conflict too.
  EXPECT_EQ(o.conflicts, P({{"*ZQDuplex", "LongEdge"}, {"*ZQMediaType", "Transparency"}, {"*ZQMMInUse", "True"}}));
  // Plain job media does not clear the range's conflict: mixed media goes off.
  EXPECT_EQ(o.changes, P({{"*ZQMediaType", "Transparency"}, {"*ZQMediaType", "Plain"}, {"*ZQMMInUse", "True"},
                          {"*ZQMMInUse", "False"}}));
  // Whatever the search tried out on the mixed-media entries must be gone when it ends.
  EXPECT_TRUE(mm->GetTestValues().empty());

  bool used = false;
  EXPECT_EQ(model->IsOptionInMixedMediaUse(StringPair("*ZQDuplex", "LongEdge"), used, 0), ZQ_OK);
  EXPECT_TRUE(used);
  // The variable still holds true from the call before, so this passes only if the call writes its
  // answer and does not merely leave it. The returned status is ZQ_OK for either answer.
  EXPECT_EQ(model->IsOptionInMixedMediaUse(StringPair("*ZQDuplex", "False"), used, 0), ZQ_OK);
  EXPECT_FALSE(used);
}

// A root must not stay behind when the option or setting it names is gone. The test removes the
// blocker in two ways, by replacing its options and by removing the whole control, and expects
// root 1 to vanish each time.
TEST_F(Resolution, RootsNeverOutliveWhatTheyReferTo) {
  AddOptions(*model, "*ZQStaple", "KDFinishing", {"None", "Corner"});
  Constrain("*ZQStaple", "Corner", "*ZQMediaType", "Transparency");
  StartJob(*model);
  model->SetCurrentValue("*ZQStaple", "Corner");
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_CONSTRAINED);
  // Replacing the blocker's options unregisters them; the root goes with them.
  std::vector<ZQOptionConflicts> saved;
  // Corner, the option that owned the constraint, is missing from the new list. That is why its
  // root disappears and CheckConstraints then returns false.
  model->FindOptionControl("*ZQStaple")->ReplaceOptions(P({{"None", "None"}, {"Edge", "Edge"}}), saved);
  ASSERT_EQ(saved.size(), 0u);
  EXPECT_EQ(model->GetConstraintRoot(1), nullptr);
  Pairs conflicts, changes;
  EXPECT_FALSE(model->CheckConstraints(conflicts, changes));

  // Removing a setting takes its constraints and the roots that name it.
  Constrain("*ZQTray", "Tray1", "*ZQMediaType", "Transparency");
  // The constraint was added after StartJob and is enforced at once; the merge is only needed for
  // checking to begin.
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_CONSTRAINED);
  ASSERT_EQ(model->RemoveControl("*ZQTray"), ZQ_OK);
  EXPECT_EQ(model->GetConstraintRoot(1), nullptr);
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_OK);
}

// The counterpart of the test before. Here the blocker Tray1 still exists and only the blocked
// option lets go of the constraint, so the root must stay readable and still yield its conflict.
TEST_F(Resolution, SharedRootSurvivesItsOption) {
  Constrain("*ZQTray", "Tray1", "*ZQMediaType", "Transparency");
  StartJob(*model);
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_CONSTRAINED);
  // The blocked option drops its constraint; the model still holds the root.
  model->FindOptionControl("*ZQMediaType")->FindOption("Transparency")->RemoveConstraintsFromKey("*ZQTray");
  ASSERT_NE(model->GetConstraintRoot(1), nullptr);
  EXPECT_EQ(model->GetConstraintRoot(1)->GetKey(), "*ZQTray");
  Outcome o = Check(*model);
  EXPECT_EQ(o.conflicts.back(), StringPair("*ZQTray", "Tray1"));
}

TEST(ResolutionBudget, ExhaustiveSearchEndsWithinItsBudget) {
  // n settings in the way, each with k alternatives; every alternative of the
  // last one blocks every change of the first, so no combination succeeds.
  auto build = [](int n, int k) {
    auto m = MakeModel();
    AddOptions(*m, "*ZQTarget", "KDMedia", {"Base", "Goal"});
    for (int i = 0; i < n; ++i) {
      String key = wxString::Format("*ZQS%d", i);
      // The cast is unchecked, so it holds only while these arguments make CreateSettingControl
      // return an option control.
      auto* c = static_cast<ZQOptionControl*>(m->CreateSettingControl("KDMedia", 1, "", StringPair(key, key), false));
      c->AddOption(StringPair("X", "X"), false);
      for (int j = 0; j < k; ++j) c->AddOption(StringPair(wxString::Format("Y%d", j), "Y"), false);
      // X has to be in force after StartJob, because X is the value that blocks Goal. If a setting
      // started on some Y it would not be in the way, and the search would have fewer levels.
      c->SetDefaultValue("X");
      m->AddUIConstraint(StringPair(key, "X"), StringPair("*ZQTarget", "Goal"), false, 0);
    }
    // The contradiction lies between the first and the last setting, so it shows only at the
    // deepest level, after all settings between have been given a value. This forces the search
    // through the combinations: k times k constraints, 9 for the small model.
    for (int a = 0; a < k; ++a)
      for (int b = 0; b < k; ++b)
        m->AddUIConstraint(StringPair(wxString::Format("*ZQS%d", n - 1), wxString::Format("Y%d", b)),
                           StringPair("*ZQS0", wxString::Format("Y%d", a)), false, 0);
    StartJob(*m);
    return m;
  };
  auto small = build(4, 3);
  EXPECT_EQ(small->SetCurrentValue("*ZQTarget", "Goal"), ZQ_CONSTRAINED);
  Pairs conflicts, changes;
  small->CheckConstraints(conflicts, changes);
  EXPECT_FALSE(small->WasLastConstraintSearchCutOff());
  EXPECT_TRUE(changes.empty());
  // Four settings with three alternatives each give 81 combinations. The first three alone can be
  // filled in 27 ways, and each has to fail at the last one, so a full search must count more than
  // 27 tries.
  EXPECT_GT(small->GetLastConstraintSearchTries(), 27u);

  auto large = build(12, 4);
  // Twelve settings with four alternatives give 4^12, over 16 million combinations, so 5000 tries
  // cannot cover them and the search has to be cut off.
  large->SetConstraintSearchBudget(5000);
  EXPECT_EQ(large->SetCurrentValue("*ZQTarget", "Goal"), ZQ_CONSTRAINED);
  // Only the changes are cleared, since only they are checked below; the conflicts may still hold
  // entries of the small model.
  changes.clear();
  large->CheckConstraints(conflicts, changes);
  EXPECT_TRUE(large->WasLastConstraintSearchCutOff());
  EXPECT_EQ(large->GetLastConstraintSearchTries(), 5000u);
  // A search that was cut off proposes nothing, not the part it had reached. The loop after this
  // checks that the settings it had suspended are back in force as well.
  EXPECT_TRUE(changes.empty());
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(large->GetOptionFlag(wxString::Format("*ZQS%d", i)));
}

// ---- The rules of the search, one case each ----

std::string Show(const Pairs& pairs) {
  std::string s;
  for (const StringPair& p : pairs) s += " " + p.key.ToStdString() + "=" + p.value.ToStdString();
  return s;
}

// One row of the table: how to build the model, which change is refused, and the expected answer.
// The flag stands last with a default so that a row can leave it out.
struct RuleCase {
  const char* name;
  std::function<void(ZQControlInfo&)> build;  // after the three base settings
  const char* key;                            // the refused change
  const char* value;
  bool resolvable;
  Pairs changes;
  // Needed where the build must set values on the merged job, as for mixed media. The loop then
  // does not start the job a second time.
  bool startsJob = false;  // the build starts the job itself
};

std::unique_ptr<ZQControlInfo> BaseModel() {
  auto m = MakeModel();
  AddOptions(*m, "*ZQMediaType", "KDMedia", {"Plain", "Heavy", "Transparency"});
  AddOptions(*m, "*ZQDuplex", "KDLayout", {"False", "LongEdge", "ShortEdge"});
  AddOptions(*m, "*ZQTray", "KDMedia", {"Tray1", "Tray2", "Tray3"});
  return m;
}

void Rule(ZQControlInfo& m, const char* aKey, const char* aValue, const char* bKey, const char* bValue) {
  ASSERT_EQ(m.AddUIConstraint(StringPair(aKey, aValue), StringPair(bKey, bValue), false, 0), ZQ_OK);
}

// The constraints that the option's list holds, owned by the key.
void SetResolvable(ZQControlInfo& m, const char* key, const char* value, const char* ownerKey, bool resolvable) {
  // A constraint sits in the list of the option it blocks, so the lookup goes by the blocked pair
  // and the owner picks the entry: for Tray1 blocking Heavy, search Heavy for the tray. It must
  // run after the constraint is added, and key and value must exist, as both results are used
  // unchecked.
  for (ZQConstraint* c : m.FindOptionControl(key)->FindOption(value)->GetConstraints())
    if (c->GetKey() == ownerKey) c->m_bResolvable = resolvable;
}

TEST(ResolutionRules, EachRuleDecidesItsCase) {
  const RuleCase cases[] = {
      {"all resolvable",
       [](ZQControlInfo& m) { Rule(m, "*ZQTray", "Tray1", "*ZQMediaType", "Heavy"); },
       "*ZQMediaType", "Heavy", true, P({{"*ZQTray", "Tray1"}, {"*ZQTray", "Tray2"}})},
      {"blocker not resolvable: changes still proposed",
       [](ZQControlInfo& m) {
         Rule(m, "*ZQTray", "Tray1", "*ZQMediaType", "Heavy");
         // Clearing the flag turns the result to false but does not stop the search, which
         // proposes Tray2 as before.
         SetResolvable(m, "*ZQMediaType", "Heavy", "*ZQTray", false);
       },
       "*ZQMediaType", "Heavy", false, P({{"*ZQTray", "Tray1"}, {"*ZQTray", "Tray2"}})},
      {"a setting met on the way is not resolvable",
       [](ZQControlInfo& m) {
         AddOptions(m, "*ZQFinisher", "KDFinishing", {"On", "Off"});
         Rule(m, "*ZQTray", "Tray1", "*ZQMediaType", "Heavy");
         Rule(m, "*ZQFinisher", "On", "*ZQTray", "Tray2");
         // This constraint is no root. The search meets it only when it tries Tray2, and that is
         // enough to turn the whole result to false.
         SetResolvable(m, "*ZQTray", "Tray2", "*ZQFinisher", false);
       },
       "*ZQMediaType", "Heavy", false,
       P({{"*ZQTray", "Tray1"}, {"*ZQTray", "Tray2"}, {"*ZQFinisher", "On"}, {"*ZQFinisher", "Off"}})},
      {"no alternative at all: resolvable without changes",
       [](ZQControlInfo& m) {
         AddOptions(m, "*ZQLock", "KDMedia", {"Only"});
         Rule(m, "*ZQLock", "Only", "*ZQMediaType", "Heavy");
       },
       "*ZQMediaType", "Heavy", true, Pairs()},
      {"second search takes options the first left out",
       [](ZQControlInfo& m) {
         Rule(m, "*ZQTray", "Tray1", "*ZQMediaType", "Heavy");
         m.FindOptionControl("*ZQTray")->SetOptionAvailable("Tray2", false);
         // With both alternatives unavailable the first search finds nothing. The second
         // disregards availability and takes Tray2, the first in list order.
         m.FindOptionControl("*ZQTray")->SetOptionAvailable("Tray3", false);
       },
       "*ZQMediaType", "Heavy", true, P({{"*ZQTray", "Tray1"}, {"*ZQTray", "Tray2"}})},
      {"second search takes a disabled setting",
       [](ZQControlInfo& m) {
         Rule(m, "*ZQTray", "Tray1", "*ZQMediaType", "Heavy");
         m.FindControl("*ZQTray")->m_bEnabled = false;
       },
       "*ZQMediaType", "Heavy", true, P({{"*ZQTray", "Tray1"}, {"*ZQTray", "Tray2"}})},
      {"mixed-media change kept when the refused value needs it off",
       [](ZQControlInfo& m) {
         AddOptions(m, "*ZQMMInUse", "KDMedia", {"False", "True"});
         m.SetMixedMediaInfo(new ZQMixedMediaInfo(&m));
         // Mixed media itself is the blocker here and there are no entries, so switching it off is
         // the resolution and must not be dropped as superfluous.
         Rule(m, "*ZQMMInUse", "True", "*ZQDuplex", "LongEdge");
         StartJob(m);
         ASSERT_EQ(m.SetCurrentValue("*ZQMMInUse", "True"), ZQ_OK);
       },
       "*ZQDuplex", "LongEdge", true, P({{"*ZQMMInUse", "True"}, {"*ZQMMInUse", "False"}}), true},
      {"mixed-media change dropped when another change clears the entries",
       [](ZQControlInfo& m) {
         AddOptions(m, "*ZQMMInUse", "KDMedia", {"False", "True"});
         Rule(m, "*ZQMediaType", "Transparency", "*ZQDuplex", "LongEdge");
         auto* mm = new ZQMixedMediaInfo(&m, {StringPair("ZQMixedMediaEnforceConstraints", "driver")});
         m.SetMixedMediaInfo(mm);
         StartJob(m);
         ASSERT_EQ(m.SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_OK);
         ASSERT_EQ(m.SetCurrentValue("*ZQMMInUse", "True"), ZQ_OK);
         // Unlike a range with Transparency of its own, this entry carries "*" as its media.
         // Changing the job media to Plain is expected to clear it too, so mixed media can stay on
         // and one change is enough.
         mm->AddEntry(ZQMixedMediaInfo::kSharedList,
                      ZQMMSetting(MMBlankInsert, P({{"*ZQMediaType", "*"}}), "3", true, 1));
       },
       "*ZQDuplex", "LongEdge", true, P({{"*ZQMediaType", "Transparency"}, {"*ZQMediaType", "Plain"}}), true},
      {"the changed setting among its own conflicts gets its flag back",
       [](ZQControlInfo& m) {
         Rule(m, "*ZQTray", "Tray1", "*ZQMediaType", "Heavy");
         // Heavy is blocked by Plain of the same setting, so the second proposed change is simply
         // the requested one. The loop's flag check then matters most for the media type, which is
         // both the changed setting and one in the way.
         Rule(m, "*ZQMediaType", "Plain", "*ZQMediaType", "Heavy");
       },
       "*ZQMediaType", "Heavy", true,
       P({{"*ZQTray", "Tray1"}, {"*ZQTray", "Tray2"}, {"*ZQMediaType", "Plain"}, {"*ZQMediaType", "Heavy"}})},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = BaseModel();
    c.build(*m);
    if (!c.startsJob) StartJob(*m);
    // Without a refusal there would be no roots to check. An ASSERT leaves the whole test, so the
    // rows after a failing one do not run.
    ASSERT_TRUE(ZQIsConflict(m->SetCurrentValue(c.key, c.value)));
    Outcome o = Check(*m);
    EXPECT_EQ(o.resolvable, c.resolvable);
    EXPECT_EQ(o.changes, c.changes) << Show(o.changes);
    // Every setting the search suspended puts its constraints back in force.
    std::vector<String> keys;
    m->GetAllKeys(keys, true);
    for (const String& k : keys) EXPECT_TRUE(m->GetOptionFlag(k)) << k;
  }
}

// ---- Faults mended ----

TEST_F(Resolution, SettingsListNamingAKeyTwiceLeavesItsConstraintsInForce) {
  Constrain("*ZQDuplex", "LongEdge", "*ZQMediaType", "Transparency");
  StartJob(*model);
  Pairs rejected;
  std::map<String, Pairs> conflicts;
  // The duplex key comes twice on purpose. Its flag has to return to what it was before the first
  // mention, since a state noted at the second could already be one the list run had altered.
  model->ApplySettings(P({{"*ZQDuplex", "LongEdge"}, {"*ZQTray", "Tray2"}, {"*ZQDuplex", "LongEdge"}}), false, false,
                       rejected, conflicts);
  EXPECT_TRUE(rejected.empty());
  EXPECT_TRUE(model->GetOptionFlag("*ZQDuplex"));
  // Checks the effect as well as the flag: LongEdge must still be able to refuse Transparency.
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_CONSTRAINED);
  // A flag that was off before the list stays off.
  model->SetOptionFlag("*ZQTray", false);
  model->ApplySettings(P({{"*ZQTray", "Tray1"}, {"*ZQTray", "Tray3"}}), false, false, rejected, conflicts);
  EXPECT_FALSE(model->GetOptionFlag("*ZQTray"));
}

// A change chosen on one level must not survive when a later level fails. The tray could go to
// Tray2, but LongEdge and ShortEdge are both blocked by Corner, so the proposal has to be empty
// and not hold the tray change alone.
TEST_F(Resolution, LevelBackedOutOfIsNeverProposedEmpty) {
  // Both settings in the way of Heavy; every duplex alternative is blocked by
  // the job's mixed-media entry, so nothing resolves the conflict.
  AddOptions(*model, "*ZQStaple", "KDFinishing", {"None", "Corner"});
  Constrain("*ZQTray", "Tray1", "*ZQMediaType", "Heavy");
  Constrain("*ZQDuplex", "False", "*ZQMediaType", "Heavy");
  Constrain("*ZQStaple", "Corner", "*ZQDuplex", "LongEdge");
  Constrain("*ZQStaple", "Corner", "*ZQDuplex", "ShortEdge");
  StartJob(*model);
  // Corner is placed only in the job's mixed-media settings; the staple setting itself is not set.
  // The duplex candidates must therefore be tested against these settings too.
  model->EditSeldom().m_szMMSettings = P({{"*ZQStaple", "Corner"}});
  EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Heavy"), ZQ_CONSTRAINED);
  Outcome o = Check(*model);
  // The streamed text is evaluated only when the expectation fails, that is when the list has
  // entries, so back() is not reached on an empty list.
  EXPECT_TRUE(o.changes.empty()) << o.changes.size() << " entries, last " << o.changes.back().key << "="
                                 << o.changes.back().value;
  // Without the entry the duplex setting has its alternatives again.
  model->EditSeldom().m_szMMSettings.clear();
  // No new refusal is needed, since the roots of the last one still stand. Clearing the entry is
  // enough for the same question to get an answer.
  o = Check(*model);
  EXPECT_EQ(o.changes, P({{"*ZQTray", "Tray1"}, {"*ZQTray", "Tray2"}, {"*ZQDuplex", "False"}, {"*ZQDuplex", "LongEdge"}}));
}

TEST_F(Resolution, PreferenceChoicesAfterTheThirtySecondOwnNoBit) {
  auto* preference = AddOptions(*model, "*ZQVVPreference", "KDJobInfo", {"Any"});
  // Gives 35 choices, more than a 32-bit mask can tell apart. C33 and C34 own no bit and are never
  // excluded; if positions wrapped round, C33 would fall on bit 0 and be shut out like C1.
  for (int i = 1; i <= 34; ++i) preference->AddOption(StringPair(wxString::Format("C%d", i), "C"), false);
  // Heavy lacks bit 0 (choice C1) and bit 31 (choice C32, and the first choice).
  model->FindOptionControl("*ZQMediaType")->SetOptionPreferenceMask("Heavy", 0x7FFFFFFEu);
  // Keeps Heavy from being accepted in any row, so the media type stays the same from row to row.
  // It also shows the order of checks: an excluded choice reports the preference although the tray
  // conflict exists as well.
  Constrain("*ZQTray", "Tray1", "*ZQMediaType", "Heavy");
  StartJob(*model);
  const struct {
    const char* choice;
    bool excluded;
  } rows[] = {{"Any", true}, {"C1", true}, {"C2", false}, {"C32", true}, {"C33", false}, {"C34", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.choice);
    // Starts as the opposite of the expected answer, so a call that writes nothing fails the row.
    bool constrained = !row.excluded;
    model->IsOptionConstrainedBy(StringPair("*ZQMediaType", "Heavy"), StringPair("*ZQVVPreference", row.choice),
                                 constrained);
    EXPECT_EQ(constrained, row.excluded);
    // The std::string makes this a comparison of text; two plain character pointers would compare
    // addresses.
    if (row.choice != std::string("Any")) {
      ASSERT_EQ(model->SetCurrentValue("*ZQVVPreference", row.choice), ZQ_OK);
      EXPECT_EQ(model->SetCurrentValue("*ZQMediaType", "Heavy"), row.excluded ? ZQ_EXCLUDED_BY_PREFERENCE : ZQ_CONSTRAINED);
    }
  }
}

TEST_F(Resolution, SwappingConstraintStateNeedsBothOptions) {
  // A rule of the whole tray setting (no option) on Heavy.
  ASSERT_EQ(model->AddUIConstraint(StringPair("*ZQTray", ""), StringPair("*ZQMediaType", "Heavy"), false, 0), ZQ_OK);
  Constrain("*ZQDuplex", "LongEdge", "*ZQMediaType", "Heavy");
  // Gives false both for an inactive constraint and for an owner with none in the list, so a false
  // result alone does not prove that the constraint is still there.
  auto active = [&](const char* owner) {
    for (ZQConstraint* c : model->FindOptionControl("*ZQMediaType")->FindOption("Heavy")->GetConstraints())
      if (c->GetKey() == owner) return c->m_bActive;
    return false;
  };
  // The first key is unknown. The second exists and owns a constraint on Heavy without an option,
  // which a lookup by key alone would match. Both calls must fail and leave the state variable and
  // the constraints as they were.
  for (const char* other : {"*ZQNoSuchKey", "*ZQTray"}) {
    SCOPED_TRACE(other);
    bool state = false;
    EXPECT_EQ(model->SwapConstraintState(StringPair("*ZQMediaType", "Heavy"), StringPair(other, "NoSuchOption"),
                                         state, true),
              ZQ_FAILED);
    EXPECT_FALSE(state);
    EXPECT_TRUE(active("*ZQTray"));
    EXPECT_TRUE(active("*ZQDuplex"));
  }
  // A named option still exchanges its state.
  bool state = false;
  // The state goes both ways: false is handed in and becomes the constraint's state, and the
  // former true comes back. Only the named constraint changes, the tray's stays active.
  EXPECT_EQ(model->SwapConstraintState(StringPair("*ZQMediaType", "Heavy"), StringPair("*ZQDuplex", "LongEdge"),
                                       state, false),
            ZQ_OK);
  EXPECT_TRUE(state);
  EXPECT_FALSE(active("*ZQDuplex"));
  EXPECT_TRUE(active("*ZQTray"));
}

}  // namespace
