/*
 * Exercises the control, option and constraint classes directly, on small models put together in
 * code. The flag tests run a control's word list through searching, removal and appending. The
 * option tests follow constraints from creation through sharing, marking and copying to release,
 * and check when a constraint blocks a choice. The last tests join these parts: a constraint
 * counts only while its owner, its conditions and the mixed-media state let it, so the order of
 * the value changes inside a test matters.
 */
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "zqclasses/ModelBuilder.h"

using namespace zqtest;

namespace {

// One search and one removal on the same words. The position is that of the separator before the
// word, not of its first letter: in "|NoTolvaDriverUI|Rerip" the bar before "Rerip" is at 16 and
// the word starts at 17. A first word without a bar before it is found at 0, and -1 means not
// found.
struct FlagCase {
  const char* words;
  const char* word;
  int position;
  const char* afterRemoval;  // nullptr: not removed
};

TEST(ControlFlags, FindAndRemoveWholeWords) {
  const FlagCase cases[] = {
      {"|NoTolvaDriverUI|Rerip", "Rerip", 16, "|NoTolvaDriverUI"},
      {"|NoTolvaDriverUI|Rerip", "Reri", -1, nullptr},
      {"|NoTolvaDriverUI|Rerip", "NoTolvaDriverUI", 0, "|Rerip"},
      {"Dynamic | Rerip", "Rerip", 8, "Dynamic "},
      {"Dynamic | Rerip", "Dynamic", 0, " Rerip"},
      {"XRerip|Rerip", "Rerip", 6, "XRerip"},
      // The leading separator is not taken for the word's own separator.
      {"| A|B", "A", 0, "|B"},
      {"", "A", -1, nullptr},
  };
  auto model = MakeModel();
  for (const FlagCase& c : cases) {
    // Removal changes the control's words, so each case gets a control of its own, and the
    // position is checked before the word is taken out.
    ZQControl control(model.get(), "KDMedia", StringPair("*K", "K"), 1, c.words);
    EXPECT_EQ(control.FindListValue(c.word), c.position) << c.words << " / " << c.word;
    EXPECT_EQ(control.RemoveListValue(c.word), c.afterRemoval != nullptr) << c.words;
    if (c.afterRemoval) {
      EXPECT_EQ(control.GetFlagWords(), c.afterRemoval) << c.words << " / " << c.word;
    }
  }
}

TEST(ControlFlags, AppendAndDriverHiding) {
  auto model = MakeModel(0);
  ZQControl plain(model.get(), "G", StringPair("*K", ""), 1, "NoTolvaDriverUI");
  EXPECT_FALSE(plain.m_bHiddenInDriver);
  // Appending an empty word must leave the list alone; otherwise a bare separator would be added
  // at the end.
  plain.AppendListValue("");
  EXPECT_EQ(plain.GetFlagWords(), "NoTolvaDriverUI");
  ZQControl empty(model.get(), "G", StringPair("*K", ""), 1, "");
  // The separator is written even when the list was empty, which gives "|Rerip". The search cases
  // above therefore include lists that start with a bar.
  empty.AppendListValue("Rerip");
  EXPECT_EQ(empty.GetFlagWords(), "|Rerip");

  auto driver = MakeModel(1);
  // The hidden state is already set when the constructor returns, with the flag word second in the
  // list. Reset clears it again.
  ZQControl hidden(driver.get(), "G", StringPair("*K", ""), 1, "A|DriverUserDisplayHidden");
  EXPECT_TRUE(hidden.m_bHiddenInDriver);
  hidden.Reset();
  EXPECT_FALSE(hidden.m_bHiddenInDriver);
}

TEST(Option, DisplayTextMatchIgnoresCaseOnlyForYesNoWords) {
  // "On" matches "on", but a paper name such as "A4" must match letter for letter.
  ZQOption on("True", "On"), a4("A4", "A4");
  EXPECT_TRUE(on.MatchesDisplayText("on"));
  EXPECT_FALSE(a4.MatchesDisplayText("a4"));
  EXPECT_TRUE(a4.MatchesDisplayText("A4"));
}

TEST(Option, SharedConstraintsAreCountedAndReleased) {
  auto model = MakeModel();
  ZQOptionControl* tray = AddOptions(*model, "*ZQTray", "KDMedia", {"Auto", "Tray1"});
  ZQOption a("A", "A"), b("B", "B");
  // Each AddConstraint adds one to the count, so two holders give 2. The test never deletes the
  // object itself: the options that hold it release it.
  auto* shared = new ZQConstraint(tray, tray->FindOption("Tray1"), true, true, false);
  a.AddConstraint(shared);
  b.AddConstraint(shared);
  EXPECT_EQ(shared->m_iRefCount, 2);
  // The mark is set while a holds one constraint. Two more are added after it, so dropping back to
  // the mark takes the list from 3 to 1. The constraint that only a held goes away, while the one
  // that b also holds falls from 2 to 1.
  a.MarkConstraints();
  a.AddConstraint(new ZQConstraint(tray, nullptr, true, true, false));
  auto* later = new ZQConstraint(tray, nullptr, true, true, false);
  b.AddConstraint(later);
  a.AddConstraint(later);
  EXPECT_EQ(a.GetConstraints().size(), 3u);
  a.DropConstraintsAfterMark();
  ASSERT_EQ(a.GetConstraints().size(), 1u);
  EXPECT_EQ(later->m_iRefCount, 1);
  // Removal goes by the option a constraint points at. It empties a's list, but b still holds the
  // shared object, so its count ends at 1.
  EXPECT_EQ(a.RemoveConstraintsFor(tray->FindOption("Tray1")), ZQ_OK);
  EXPECT_TRUE(a.GetConstraints().empty());
  EXPECT_EQ(shared->m_iRefCount, 1);
  // b releases the last references when it is destroyed; ASan reports a leak
  // or a double free otherwise.
}

TEST(Option, CopyConstraintForCopiesOnlyTheLastMatch) {
  auto model = MakeModel();
  ZQOptionControl* sides = AddOptions(*model, "*ZQDuplex", "KDLayout", {"False", "LongEdge"});
  ZQOption* oldOption = sides->FindOption("LongEdge");
  ZQOption carrier("X", "X"), newOption("N", "N");
  // Two constraints point at the same old option and differ in their flags. Only one copy may be
  // appended, so the list grows from 2 to 3 and the new entry is at index 2.
  carrier.AddConstraint(new ZQConstraint(sides, oldOption, true, true, false));
  carrier.AddConstraint(new ZQConstraint(sides, oldOption, false, false, false));
  EXPECT_EQ(carrier.CopyConstraintFor(&newOption, oldOption), ZQ_OK);
  ASSERT_EQ(carrier.GetConstraints().size(), 3u);
  EXPECT_TRUE(carrier.GetConstraints()[2]->IsForOption(&newOption));
  EXPECT_TRUE(carrier.GetConstraints()[2]->m_bActive);
  // No constraint in the list points at the carrier itself, so there is nothing to copy and the
  // call reports failure.
  EXPECT_EQ(carrier.CopyConstraintFor(&newOption, &carrier), ZQ_FAILED);
}

TEST(Option, WholeSettingConstraintIgnoresOffChoices) {
  auto model = MakeModel();
  ZQOptionControl* tray = AddOptions(*model, "*ZQTray", "KDMedia", {"None", "Tray1", "False", "Tray2"});
  ZQOption blocked("X", "X");
  // A constraint without an option stands for the whole setting. It blocks "Tray1" and "Tray2",
  // while "None" and "False" mean the setting is off and stay free.
  blocked.AddConstraint(new ZQConstraint(tray, nullptr, true, true, false));
  for (const char* k : {"Tray1", "Tray2"}) EXPECT_TRUE(blocked.IsBlockedBy(tray->FindOption(k), nullptr)) << k;
  for (const char* k : {"None", "False"}) EXPECT_FALSE(blocked.IsBlockedBy(tray->FindOption(k), nullptr)) << k;
  EXPECT_FALSE(blocked.IsBlockedBy(nullptr, nullptr));

  ZQOptionControl* off = AddOptions(*model, "*ZQOff", "KDMedia", {"None", "False"});
  // A control with nothing but off choices gives a whole-setting constraint nothing to act on, so
  // attaching is refused. The caller then still owns the constraint and has to delete it.
  auto* c = new ZQConstraint(tray, nullptr, true, true, false);
  EXPECT_FALSE(ZQConstraint::AttachTo(c, off, nullptr));
  delete c;
}

TEST(Constraint, InForceFollowsOwnerValueSourceFlagAndConditions) {
  auto model = MakeModel();
  ZQOptionControl* media = AddOptions(*model, "*ZQMediaType", "KDMedia", {"None", "Plain", "Transparency"});
  ZQOptionControl* coat = AddOptions(*model, "*ZQCoat", "KDMedia", {"False", "True"});
  StartJob(*model);
  ZQConstraint any(media, nullptr, true, true, false);
  EXPECT_FALSE(any.IsInForce());  // "None" is off
  ASSERT_EQ(model->SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_OK);
  EXPECT_TRUE(any.IsInForce());
  EXPECT_EQ(any.GetOptionValue(), "Transparency");
  // This switch works apart from the current value: "Transparency" stays selected, yet the
  // constraint is out of force until the switch is set back.
  media->SetConstraintsInForce(false);
  EXPECT_FALSE(any.IsInForce());
  media->SetConstraintsInForce(true);

  // One group with one condition: the coat must be "True". It is still "False" when the flag is
  // switched on, so the constraint drops out until the coat changes.
  any.m_vConditionGroups.push_back({ZQConstraint::Condition{coat, coat->FindOption("True")}});
  EXPECT_TRUE(any.IsInForce());  // conditions ignored without the flag
  any.m_bHasConditions = true;
  EXPECT_FALSE(any.IsInForce());
  model->SetCurrentValue("*ZQCoat", "True");
  EXPECT_TRUE(any.IsInForce());

  // A plain control never puts its constraints in force.
  ZQControl plain(model.get(), "G", StringPair("*P", ""), 1, "");
  ZQConstraint byPlain(&plain, nullptr, true, true, false);
  EXPECT_FALSE(byPlain.IsInForce());
}

TEST(Option, MixedMediaNeverBlocksItsOwnKeys) {
  auto model = MakeModel();
  AddOptions(*model, "*ZQMMInUse", "KDMedia", {"False", "True"});
  ZQOptionControl* ins = AddOptions(*model, "*ZQMMInsType", "KDMedia", {"None", "Blank", "Tab"});
  ZQOptionControl* duplex = AddOptions(*model, "*ZQDuplex", "KDLayout", {"False", "LongEdge"});
  model->AddUIConstraint(StringPair("*ZQDuplex", "LongEdge"), StringPair("*ZQMMInsType", "Blank"), true, 0);
  auto* mm = new ZQMixedMediaInfo(model.get(), {StringPair("ZQMixedMediaEnforceConstraints", "driver")});
  model->SetMixedMediaInfo(mm);
  StartJob(*model);
  model->SetCurrentValue("*ZQMMInUse", "True");
  // A range entry: a duplex change passes over inserts.
  mm->AddEntry(ZQMixedMediaInfo::kSharedList, ZQMMSetting(MMPageRange, {StringPair("*ZQMMInsType", "Blank")}, "3", false, 0));

  // When a choice is blocked, the check can hand back a temporary constraint that names the cause,
  // here "*ZQMMInUse" set to "True". The caller owns it and deletes it; passing nullptr asks for
  // the answer alone.
  ZQConstraint* created = nullptr;
  EXPECT_TRUE(duplex->FindOption("LongEdge")->IsBlocked(duplex, mm, &created));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetKeyValue(), StringPair("*ZQMMInUse", "True"));
  EXPECT_TRUE(created->m_bTemporary);
  delete created;
  // "Blank" is the other half of the constraint that blocks "LongEdge", but it belongs to a
  // mixed-media key. Such keys stay selectable, or the user could not edit the list that causes
  // the conflict.
  EXPECT_FALSE(ins->FindOption("Blank")->IsBlocked(ins, mm, nullptr));
  ZQOptionControl* inUse = model->FindOptionControl("*ZQMMInUse");
  EXPECT_FALSE(inUse->FindOption("True")->IsBlocked(inUse, mm, nullptr));
  // A suspended "*ZQMMInUse" turns the check off; mixed media off means no conflict.
  EXPECT_TRUE(mm->IsConstraintCheckOn());
  model->SetOptionFlag("*ZQMMInUse", false);
  EXPECT_FALSE(mm->IsConstraintCheckOn());
  EXPECT_FALSE(duplex->FindOption("LongEdge")->IsBlocked(duplex, mm, nullptr));
  // The flag is put back before the key is set to "False", and the key is set back before
  // enforcement is turned off. Each step thus shows that one condition alone is enough to lift the
  // block.
  model->SetOptionFlag("*ZQMMInUse", true);
  model->SetCurrentValue("*ZQMMInUse", "False");
  EXPECT_FALSE(mm->IsInUseKeyOn());
  EXPECT_FALSE(duplex->FindOption("LongEdge")->IsBlocked(duplex, mm, nullptr));
  model->SetCurrentValue("*ZQMMInUse", "True");
  EXPECT_TRUE(mm->IsInUseKeyOn());
  mm->m_bEnforceConstraints = false;
  EXPECT_FALSE(mm->IsConstraintCheckOn());
  EXPECT_FALSE(duplex->FindOption("LongEdge")->IsBlocked(duplex, mm, nullptr));
}

}  // namespace
