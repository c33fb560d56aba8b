/*
 * Exercises the parts that option handling rests on: a control's flag words, an option's display
 * text and constraint list, and the decision whether a constraint or mixed media blocks a choice.
 * Tests that depend on current values call StartJob before they set them. Constraints made with
 * new are handed to options, which count their holders and release them; those made on the stack,
 * refused or returned to the caller stay the test's own to clean up.
 */
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

struct FlagCase {
  const char* words;
  const char* word;
  // The place of the separator before the word, 0 for a word that opens the text, or -1 when no
  // whole word matches. In "|NoTolvaDriverUI|Rerip" the first separator is at 0 and the 15 letters
  // fill 1 to 15, so "Rerip" is found at 16.
  int position;
  // A later word goes together with the separator before it, an opening word with the one after
  // it. Blanks beside the other word stay: "Dynamic | Rerip" becomes "Dynamic " or " Rerip".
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
    // A new control for each case, because the removal below changes the words. The position has
    // to be read before it.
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
  // An empty word adds nothing, not even a separator, whereas the first word added to an empty
  // list does get one in front.
  plain.AppendListValue("");
  EXPECT_EQ(plain.GetFlagWords(), "NoTolvaDriverUI");
  ZQControl empty(model.get(), "G", StringPair("*K", ""), 1, "");
  empty.AppendListValue("Rerip");
  EXPECT_EQ(empty.GetFlagWords(), "|Rerip");

  auto driver = MakeModel(1);
  ZQControl hidden(driver.get(), "G", StringPair("*K", ""), 1, "A|DriverUserDisplayHidden");
  EXPECT_TRUE(hidden.m_bHiddenInDriver);
  // The flag was set while the control was made from its words; Reset has to clear it again.
  hidden.Reset();
  EXPECT_FALSE(hidden.m_bHiddenInDriver);
}

TEST(Option, DisplayTextMatchIgnoresCaseOnlyForYesNoWords) {
  ZQOption on("True", "On"), a4("A4", "A4");
  EXPECT_TRUE(on.MatchesDisplayText("on"));
  EXPECT_FALSE(a4.MatchesDisplayText("a4"));
  EXPECT_TRUE(a4.MatchesDisplayText("A4"));
}

// Where an option's display text is held: the shared String, or none (its own).
const String* SharedTextOf(const ZQOption& o, const String& text) {
  // The order of these tests matters: the keyword comes before the fixed texts, so "Letter" on the
  // option "Letter" is expected to be the option's own keyword, whether or not the pool holds that
  // text too.
  if (text.empty()) return &ZQTextPool::Empty();
  if (text == o.GetKeyword()) return &o.GetKeyword();
  return ZQTextPool::FindFixed(text);
}

TEST(Option, DisplayTextKeepsItsValueThroughEveryKindOfText) {
  // Own texts, shared ones (empty, the keyword, a fixed text) and back, on
  // an option made with and without room for its own text.
  const char* const texts[] = {"US Letter", "Off", "Other", "Letter", "", "Third", "Third", "Letter"};
  for (const char* first : {"US Letter", "Letter", "Off", ""}) {
    ZQOption plain("Letter", first);
    std::unique_ptr<ZQOption> made(ZQOption::Make(String("Letter"), String(first)));
    for (ZQOption* o : {&plain, made.get()}) {
      EXPECT_EQ(o->GetDisplayText(), first);
      for (const char* t : texts) {
        o->SetDisplayText(t);
        EXPECT_EQ(o->GetDisplayText(), t) << first << " then " << t;
        // Addresses are compared here, not contents: a shared text must be the very same String
        // object, not an equal copy.
        if (const String* shared = SharedTextOf(*o, t)) EXPECT_EQ(&o->GetDisplayText(), shared) << t;
        // The text written over itself.
        o->SetDisplayText(o->GetDisplayText());
        // The setter was just given a reference to the text it replaces, so it must not let go of
        // the old text before it has taken the new one.
        EXPECT_EQ(o->GetDisplayText(), t);
      }
      EXPECT_EQ(o->GetKeyword(), "Letter");
    }
  }
  // The copying and the moving maker give the same option.
  const String keyword("Tray"), text("Upper tray");
  // Named constants cannot be moved from, so this call takes the copying maker; the temporaries in
  // the loop above suit the moving one. Both arguments must come through unchanged.
  std::unique_ptr<ZQOption> copied(ZQOption::Make(keyword, text));
  EXPECT_EQ(copied->GetKeyword(), "Tray");
  EXPECT_EQ(copied->GetDisplayText(), "Upper tray");
  EXPECT_EQ(keyword, "Tray");
  EXPECT_EQ(text, "Upper tray");
  EXPECT_TRUE(copied->MatchesDisplayText("Upper tray"));
}

TEST(Option, ConstraintsKeepTheirOrderAsTheListGrowsAndShrinks) {
  auto model = MakeModel();
  ZQOptionControl* tray = AddOptions(*model, "*ZQTray", "KDMedia", {"Auto", "Tray1", "Tray2"});
  ZQOptionControl* media = AddOptions(*model, "*ZQMediaType", "KDMedia", {"None", "Plain"});
  ZQOption* targets[] = {tray->FindOption("Tray1"), tray->FindOption("Tray2"), media->FindOption("Plain")};
  ZQOption o("X", "X");
  std::vector<ZQConstraint*> added;
  // Past two doublings of the list's room.
  for (int i = 0; i < 11; ++i) {
    // The targets take turns: Tray1 gets places 0, 3, 6 and 9, Tray2 gets 1, 4, 7 and 10, and
    // Plain gets 2, 5 and 8.
    ZQOption* target = targets[i % 3];
    added.push_back(new ZQConstraint(target == targets[2] ? media : tray, target, true, true, false));
    o.AddConstraint(added.back());
    ASSERT_EQ(o.GetConstraints().size(), added.size());
  }
  EXPECT_EQ(std::vector<ZQConstraint*>(o.GetConstraints()), added);
  // The mark is set at 11 constraints. The twelfth, added after it, is dropped again, and the
  // first 11 must keep their order.
  o.MarkConstraints();
  o.AddConstraint(new ZQConstraint(tray, targets[0], true, true, false));
  o.DropConstraintsAfterMark();
  EXPECT_EQ(std::vector<ZQConstraint*>(o.GetConstraints()), added);

  // Those for Tray1 go from the first, a middle and the last place.
  o.RemoveConstraintsFor(targets[0]);
  std::vector<ZQConstraint*> left;
  for (size_t i = 0; i < added.size(); ++i)
    if (i % 3 != 0) left.push_back(added[i]);
  EXPECT_EQ(std::vector<ZQConstraint*>(o.GetConstraints()), left);
  // Seven are left at this point. The three for Plain belong to this key and go, which leaves the
  // four for Tray2.
  o.RemoveConstraintsFromKey("*ZQMediaType");
  ASSERT_EQ(o.GetConstraints().size(), 4u);
  for (ZQConstraint* c : o.GetConstraints()) EXPECT_TRUE(c->IsForOption(targets[1]));
  o.RemoveConstraintsFor(targets[1]);
  EXPECT_TRUE(o.GetConstraints().empty());
  // Room again after the list was emptied.
  o.AddConstraint(new ZQConstraint(tray, targets[0], true, true, false));
  ASSERT_EQ(o.GetConstraints().size(), 1u);
  EXPECT_TRUE(o.GetConstraints()[0]->IsForOption(targets[0]));
}

TEST(Option, SharedConstraintsAreCountedAndReleased) {
  auto model = MakeModel();
  ZQOptionControl* tray = AddOptions(*model, "*ZQTray", "KDMedia", {"Auto", "Tray1"});
  ZQOption a("A", "A"), b("B", "B");
  // One object is put into two options, and each AddConstraint counts one holder, hence the count
  // of 2 below.
  auto* shared = new ZQConstraint(tray, tray->FindOption("Tray1"), true, true, false);
  a.AddConstraint(shared);
  b.AddConstraint(shared);
  EXPECT_EQ(shared->m_iRefCount, 2);
  a.MarkConstraints();
  a.AddConstraint(new ZQConstraint(tray, nullptr, true, true, false));
  auto* later = new ZQConstraint(tray, nullptr, true, true, false);
  // Held by b as well, so that it outlives being dropped from a and its count can still be read
  // afterwards.
  b.AddConstraint(later);
  a.AddConstraint(later);
  EXPECT_EQ(a.GetConstraints().size(), 3u);
  // Cuts the list from three back to the one it held at the mark. The constraint that only a held
  // loses its last holder here, so it must not be touched again.
  a.DropConstraintsAfterMark();
  ASSERT_EQ(a.GetConstraints().size(), 1u);
  EXPECT_EQ(later->m_iRefCount, 1);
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
  carrier.AddConstraint(new ZQConstraint(sides, oldOption, true, true, false));
  // Both constraints name the old option. This later one is made with all three flags false, yet
  // the copy made from it has to be active.
  carrier.AddConstraint(new ZQConstraint(sides, oldOption, false, false, false));
  EXPECT_EQ(carrier.CopyConstraintFor(&newOption, oldOption), ZQ_OK);
  ASSERT_EQ(carrier.GetConstraints().size(), 3u);
  EXPECT_TRUE(carrier.GetConstraints()[2]->IsForOption(&newOption));
  EXPECT_TRUE(carrier.GetConstraints()[2]->m_bActive);
  // No constraint in the list names the carrier itself, so there is nothing to copy and the call
  // fails.
  EXPECT_EQ(carrier.CopyConstraintFor(&newOption, &carrier), ZQ_FAILED);
}

TEST(Option, WholeSettingConstraintIgnoresOffChoices) {
  auto model = MakeModel();
  ZQOptionControl* tray = AddOptions(*model, "*ZQTray", "KDMedia", {"None", "Tray1", "False", "Tray2"});
  ZQOption blocked("X", "X");
  // A null option makes the constraint stand for the whole setting instead of a single choice.
  blocked.AddConstraint(new ZQConstraint(tray, nullptr, true, true, false));
  for (const char* k : {"Tray1", "Tray2"}) EXPECT_TRUE(blocked.IsBlockedBy(tray->FindOption(k), nullptr)) << k;
  for (const char* k : {"None", "False"}) EXPECT_FALSE(blocked.IsBlockedBy(tray->FindOption(k), nullptr)) << k;
  EXPECT_FALSE(blocked.IsBlockedBy(nullptr, nullptr));

  ZQOptionControl* off = AddOptions(*model, "*ZQOff", "KDMedia", {"None", "False"});
  // A control with nothing but off choices takes no constraint. AttachTo returns false and does
  // not keep the pointer, so the test deletes it itself.
  auto* c = new ZQConstraint(tray, nullptr, true, true, false);
  EXPECT_FALSE(ZQConstraint::AttachTo(c, off, nullptr));
  delete c;
}

TEST(Constraint, InForceFollowsOwnerValueSourceFlagAndConditions) {
  auto model = MakeModel();
  ZQOptionControl* media = AddOptions(*model, "*ZQMediaType", "KDMedia", {"None", "Plain", "Transparency"});
  ZQOptionControl* coat = AddOptions(*model, "*ZQCoat", "KDMedia", {"False", "True"});
  StartJob(*model);
  // Lives on the stack and is never given to an option, since a release by the last holder would
  // delete it.
  ZQConstraint any(media, nullptr, true, true, false);
  EXPECT_FALSE(any.IsInForce());  // "None" is off
  ASSERT_EQ(model->SetCurrentValue("*ZQMediaType", "Transparency"), ZQ_OK);
  EXPECT_TRUE(any.IsInForce());
  EXPECT_EQ(any.GetOptionValue(), "Transparency");
  media->SetConstraintsInForce(false);
  EXPECT_FALSE(any.IsInForce());
  media->SetConstraintsInForce(true);

  any.m_vConditionGroups.push_back({ZQConstraint::Condition{coat, coat->FindOption("True")}});
  EXPECT_TRUE(any.IsInForce());  // conditions ignored without the flag
  // From here on the condition counts. The coat is not yet "True", so the constraint rests until
  // that value is set.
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
  // The model is given this object, and the test goes on using the pointer to add an entry and
  // turn switches; it does not delete it.
  auto* mm = new ZQMixedMediaInfo(model.get(), {StringPair("ZQMixedMediaEnforceConstraints", "driver")});
  model->SetMixedMediaInfo(mm);
  StartJob(*model);
  model->SetCurrentValue("*ZQMMInUse", "True");
  // A range entry: a duplex change passes over inserts.
  mm->AddEntry(ZQMixedMediaInfo::kSharedList, ZQMMSetting(MMPageRange, {StringPair("*ZQMMInsType", "Blank")}, "3", false, 0));

  // IsBlocked can hand back a constraint made just for the answer, which the caller then has to
  // delete. Passing nullptr, as the later calls do, asks for the verdict alone.
  ZQConstraint* created = nullptr;
  EXPECT_TRUE(duplex->FindOption("LongEdge")->IsBlocked(duplex, mm, &created));
  ASSERT_NE(created, nullptr);
  // The conflict is reported against the switch that turns mixed media on, not against the insert
  // type in the entry that causes it.
  EXPECT_EQ(created->GetKeyValue(), StringPair("*ZQMMInUse", "True"));
  EXPECT_TRUE(created->m_bTemporary);
  delete created;
  // The insert type and the switch itself stay free even while the entry is in conflict.
  EXPECT_FALSE(ins->FindOption("Blank")->IsBlocked(ins, mm, nullptr));
  ZQOptionControl* inUse = model->FindOptionControl("*ZQMMInUse");
  EXPECT_FALSE(inUse->FindOption("True")->IsBlocked(inUse, mm, nullptr));
  // A suspended "*ZQMMInUse" turns the check off; mixed media off means no conflict.
  EXPECT_TRUE(mm->IsConstraintCheckOn());
  model->SetOptionFlag("*ZQMMInUse", false);
  EXPECT_FALSE(mm->IsConstraintCheckOn());
  EXPECT_FALSE(duplex->FindOption("LongEdge")->IsBlocked(duplex, mm, nullptr));
  // Each switch is put back before the next one is tried, so that every unblocked result below has
  // a single cause: first the key's flag, then its value, then m_bEnforceConstraints.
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
