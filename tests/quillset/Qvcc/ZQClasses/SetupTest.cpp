// The set-up steps after loading, checked through the settings they make and
// the rules they leave on a small model per feature.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMappingInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMediaSelectionInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

// Adds the group before the setting goes into it, so a test needs no pane set-up of its own. Tests
// call it many times for one group and rely on a repeated AddControlToGroup doing no harm. The
// first option listed comes first in the setting, which matters where a test reads a value it has
// not set. Gives null when AddOptions makes no setting, and the sub-pane is then skipped.
ZQOptionControl* Opt(ZQControlInfo& m, const char* key, const char* group, std::initializer_list<const char*> options,
                     const char* subPane = "") {
  m.AddControlToGroup(StringPair(group, group), false);
  ZQOptionControl* o = AddOptions(m, key, group, options);
  if (o) o->SetSubGroupName(subPane);
  return o;
}

// The value-setting counterpart of Opt. The static_cast is unchecked, so it holds only as long as
// type code 6 makes a ZQValueControl; change the two together. The limits of 0 to 100000 are wide
// enough for the numbers used here, such as 9 or 125, and a test that depends on the limits sets
// its own afterwards.
ZQValueControl* Val(ZQControlInfo& m, const char* key, const char* group, const char* subPane = "") {
  m.AddControlToGroup(StringPair(group, group), false);
  auto* v = static_cast<ZQValueControl*>(m.CreateSettingControl(group, 6, "", StringPair(key, key), false));
  if (v) {
    v->SetSubGroupName(subPane);
    v->SetLimits(0, 100000);
  }
  return v;
}

// The answer comes back through the third argument, which starts as false, so a call that leaves
// it alone reads as "not constrained". The order of the pairs matters: a link may exist from p to
// q and not from q to p, which is why several tests ask twice with the pairs swapped.
bool Constrained(ZQControlInfo& m, const StringPair& p, const StringPair& q) {
  bool c = false;
  m.IsOptionConstrainedBy(p, q, c);
  return c;
}

// A key that names no setting also gives false. A false answer therefore does not prove that the
// setting exists, so check it for true in another state as well when adding a test.
bool Enabled(ZQControlInfo& m, const char* key) {
  ZQSettingControl* s = m.FindSettingControl(key);
  return s && s->IsEnabled();
}

// Keeps the order of the options, so a comparison with a list checks the order as well as the
// content. A missing setting gives the same empty list as a setting without options.
std::vector<String> Keys(ZQControlInfo& m, const char* key) {
  std::vector<String> keys;
  if (ZQOptionControl* o = m.FindOptionControl(key))
    for (const ZQOption* opt : o->GetOptions()) keys.push_back(opt->GetKeyword());
  return keys;
}

// ---- Synthetic crease, trim, colorant and size-name settings ----

TEST(Setup, DummyCreaseMirrorsTheSaddleCreaseConstraints) {
  auto m = MakeModel();
  Opt(*m, "*ZQCrease", "KDFinishing", {"None", "Saddle", "Tri"});
  Opt(*m, "*ZQStaple", "KDFinishing", {"None", "Corner"});
  // The rule is put in before AddDummyCrease runs, so that there is something on the Saddle option
  // to mirror. Corner staple against saddle crease becomes corner staple against *ZQDummyCrease
  // True.
  ASSERT_EQ(m->AddUIConstraint(StringPair(L"*ZQStaple", L"Corner"), StringPair(L"*ZQCrease", L"Saddle"), false, 0), ZQ_OK);
  m->AddDummyCrease();
  ZQOptionControl* d = m->FindOptionControl(L"*ZQDummyCrease");
  ASSERT_TRUE(d);
  EXPECT_EQ(Keys(*m, "*ZQDummyCrease"), (std::vector<String>{L"False", L"True"}));
  EXPECT_TRUE(d->m_bHiddenInDriver && d->m_bSynthetic && !d->m_bResettable);
  // Blocked by what blocks the saddle crease, and blocking it in turn.
  EXPECT_TRUE(Constrained(*m, StringPair(L"*ZQDummyCrease", L"True"), StringPair(L"*ZQStaple", L"Corner")));
  EXPECT_TRUE(Constrained(*m, StringPair(L"*ZQStaple", L"Corner"), StringPair(L"*ZQDummyCrease", L"True")));
  // Only True stands for the crease. False stays free, so the dummy can still be off while the
  // corner staple is chosen.
  EXPECT_FALSE(Constrained(*m, StringPair(L"*ZQDummyCrease", L"False"), StringPair(L"*ZQStaple", L"Corner")));

  // With no Saddle option there is nothing to mirror. The dummy setting is made all the same, but
  // neither of its options carries a constraint.
  auto plain = MakeModel();
  Opt(*plain, "*ZQCrease", "KDFinishing", {"None", "Tri"});
  plain->AddDummyCrease();
  ZQOptionControl* p = plain->FindOptionControl(L"*ZQDummyCrease");
  ASSERT_TRUE(p);
  for (const ZQOption* o : p->GetOptions()) EXPECT_TRUE(o->GetConstraints().empty());
}

TEST(Setup, ThreeWayTrimKeepsADescribedSetting) {
  auto m = MakeModel();
  Opt(*m, "*ZQTrimmerCrossProcess", "KDFinishing", {"False", "True"});
  // The width exists before the call and the adjustment does not, so one call shows both paths:
  // the width is kept as it was, seen by its synthetic mark staying false, while the adjustment is
  // made with its own type, sub-pane and marks.
  Val(*m, "*ZQ3WayFinishWidth", "KDFinishing");
  m->AddThreeWayTrimSettings();
  // The cast gives null both for a missing setting and for one of another class, so the assertion
  // below covers the two cases together.
  ZQValueControl* width = dynamic_cast<ZQValueControl*>(m->FindControl(L"*ZQ3WayFinishWidth"));
  ZQValueControl* adjust = dynamic_cast<ZQValueControl*>(m->FindControl(L"*ZQ3WayTrimAdjustment"));
  ASSERT_TRUE(width && adjust);
  EXPECT_FALSE(width->m_bSynthetic);
  EXPECT_EQ(adjust->GetTypeCode(), 18u);
  EXPECT_EQ(adjust->GetSubGroupName(), "KDTrim");
  EXPECT_EQ(adjust->GetDecimalPlaces(), 3u);
  EXPECT_TRUE(adjust->m_bSynthetic && adjust->m_bHiddenInDriver);
}

TEST(Setup, SpecialtyColorantAndSizeNameNeedTheServer) {
  // The two passes differ only in the last argument of MakeModel, so the settings appearing in one
  // pass and not in the other can be put down to it. The groups, the catalog word and the mode are
  // the same in both.
  for (bool bidi : {false, true}) {
    auto m = MakeModel(1, true, bidi);
    m->AddControlToGroup(StringPair(L"ZQPPInstallableOptions", L"Installable"), false);
    m->AddControlToGroup(StringPair(L"KDMedia", L"Media"), false);
    m->m_szZQKeyValues.push_back(StringPair(L"ZQPaperCatalog", L"Driver"));
    m->m_iConfigMode = 1;
    m->AddSpecialtyColorantOption();
    m->AddSizeNameSetting();
    ZQOptionControl* c = m->FindOptionControl(L"*ZQColorant1Opt");
    ZQControl* size = m->FindControl(L"*ZQSizeName");
    EXPECT_EQ(c != nullptr, bidi);
    EXPECT_EQ(size != nullptr, bidi);
    // In the pass without the server both pointers are expected to be null, so the checks that
    // read through them must be skipped.
    if (!c || !size) continue;
    EXPECT_EQ(Keys(*m, "*ZQColorant1Opt"), (std::vector<String>{L"False", L"Clear"}));
    EXPECT_FALSE(c->m_bEnabled || c->m_bInitialEnabled);
    // The hidden and synthetic marks are read after a reset, so this also checks that they outlast
    // one. The enabled marks above are read before it.
    c->Reset();
    EXPECT_TRUE(c->m_bHiddenInDriver && c->m_bSynthetic);
    EXPECT_TRUE(size->HasFlag(L"MediaKey") && size->HasFlag(L"ImposeMMCover"));
    EXPECT_FALSE(size->m_bHiddenInDriver);
  }
  // Only the OPD host word: not offered to the driver.
  auto opd = MakeModel(1, true, true);
  opd->AddControlToGroup(StringPair(L"KDMedia", L"Media"), false);
  opd->m_szZQKeyValues.push_back(StringPair(L"ZQPaperCatalog", L"OPD"));
  opd->m_iConfigMode = 1;
  opd->AddSizeNameSetting();
  EXPECT_FALSE(opd->FindControl(L"*ZQSizeName"));
}

TEST(Setup, SplitToRecordTiesTheSecondKeyAndTheMasters) {
  auto m = MakeModel();
  Opt(*m, "*ZQSplitRecord", "KDVDP", {"False", "True"}, "KDSplitToRecord");
  // Replaces the 0 to 100000 that Val sets. The minimum of 5 turns up below as the value paired
  // with *ZQRecordLength in the dependent list, so the two numbers must change together.
  Val(*m, "*ZQRecordLength", "KDVDP", "KDSplitToRecord")->SetLimits(5, 50);
  Opt(*m, "*ZQUseMaster", "KDVDP", {"None", "M1"});
  m->SetUpSplitToRecord();
  // The two sides work in opposite directions. False disables the record length and leaves the
  // master free; True enables the length and disables the master, so splitting and using a master
  // cannot be chosen together.
  m->FindSettingControl(L"*ZQSplitRecord")->SetCurrentValue(L"False");
  EXPECT_FALSE(Enabled(*m, "*ZQRecordLength"));
  EXPECT_TRUE(Enabled(*m, "*ZQUseMaster"));
  m->FindSettingControl(L"*ZQSplitRecord")->SetCurrentValue(L"True");
  EXPECT_TRUE(Enabled(*m, "*ZQRecordLength"));
  EXPECT_FALSE(Enabled(*m, "*ZQUseMaster"));
  // Each entry pairs a setting with a value for it: the record length with its minimum "5", the
  // master with "None". The entry between them is counted but not compared.
  const auto& deps = m->FindSettingControl(L"*ZQSplitRecord")->m_vDependentSettings;
  ASSERT_EQ(deps.size(), 3u);
  EXPECT_EQ(deps[0], StringPair(L"*ZQRecordLength", L"5"));
  EXPECT_EQ(deps[2], StringPair(L"*ZQUseMaster", L"None"));

  // Split-to-record alone in its sub-pane has no second key to be tied to, and there is no master
  // setting either, so the dependent list stays empty.
  auto single = MakeModel();
  Opt(*single, "*ZQSplitRecord", "KDVDP", {"False", "True"}, "KDSplitToRecord");
  single->SetUpSplitToRecord();
  EXPECT_TRUE(single->FindSettingControl(L"*ZQSplitRecord")->m_vDependentSettings.empty());
}

TEST(Setup, CreaseUnitDecidesTheCreaseOrEdgeTrimValues) {
  auto m = MakeModel();
  Opt(*m, "*zqcreaseunit", "KDFinishing", {"MM", "Inch"}, "KDCrease");
  Val(*m, "*ZQCrease1", "KDFinishing", "KDCrease");
  // Hidden from the driver from the start, so it has to be missing from the collected keys and
  // fail the key test, although it sits in the same sub-pane as *ZQCrease1.
  Val(*m, "*ZQCrease2", "KDFinishing", "KDCrease")->m_bHiddenInDriver = true;
  Val(*m, "*ZQEdge1", "KDFinishing", "KDEdgeTrim");
  std::vector<String> keys;
  // The unit setting is what makes the pane count, but it is not itself a value key: of unit,
  // *ZQCrease1 and the hidden *ZQCrease2, only *ZQCrease1 is collected.
  EXPECT_TRUE(m->GetCreaseUnitValueKeys(L"KDFinishing", L"KDCrease", keys));
  EXPECT_EQ(keys, std::vector<String>{L"*ZQCrease1"});
  EXPECT_TRUE(m->IsCreaseUnitValueKey(L"*ZQCrease1", L"KDFinishing", L"KDCrease"));
  EXPECT_FALSE(m->IsCreaseOrEdgeTrimKey(L"*ZQCrease2"));
  EXPECT_TRUE(m->IsCreaseOrEdgeTrimKey(L"*ZQCrease1"));
  // Emptied before each call, so that a match can only come from what that call puts in. The
  // crease pane is preferred while it has a shown value; *ZQEdge1 is not added to it.
  keys.clear();
  m->GetCreaseOrEdgeTrimValueKeys(keys);
  EXPECT_EQ(keys, std::vector<String>{L"*ZQCrease1"});
  // A crease pane whose only shown key is the unit: the edge trim is used.
  m->FindControl(L"*ZQCrease1")->m_bHiddenInDriver = true;
  keys.clear();
  m->GetCreaseOrEdgeTrimValueKeys(keys);
  EXPECT_EQ(keys, std::vector<String>{L"*ZQEdge1"});
  // Now neither the unit nor a value of the crease pane is shown, and the answer turns from true
  // to false.
  m->FindControl(L"*zqcreaseunit")->m_bHiddenInDriver = true;
  keys.clear();
  EXPECT_FALSE(m->GetCreaseUnitValueKeys(L"KDFinishing", L"KDCrease", keys));
}

TEST(Setup, TrimmerKeySetsAreAllOrNothing) {
  auto m = MakeModel();
  Opt(*m, "*ZQTrimmer", "KDFinishing", {"False", "True"}, "KDTrim");
  Val(*m, "*ZQSquareFinishWidth", "KDFinishing", "KDTrim");
  Val(*m, "*ZQTrimFinishFloatWidth", "KDFinishing", "KDTrim");
  // A list that already holds an entry shows that a failed call empties the whole list and does
  // not merely add nothing.
  std::vector<String> keys{L"*Caller"};
  m->GetTrimmerKeys(keys);
  EXPECT_TRUE(keys.empty());
  // The fourth key of the set. It gets no sub-pane, so it completes the set for GetTrimmerKeys but
  // does not count among the keys of the KDTrim pane asked for further down.
  Opt(*m, "*ZQSpineBurnishing", "KDFinishing", {"False", "True"});
  // The caller's own entry must name a setting too.
  keys.assign(1, L"*ZQTrimmer");
  m->GetTrimmerKeys(keys);
  // The caller's entry is kept and the four keys of the set are added to it: 1 + 4 = 5. The model
  // has only four such settings, so a caller that passes one of them in gets it twice.
  EXPECT_EQ(keys.size(), 5u);
  keys.clear();
  m->GetTrimPaneTrimmerKeys(keys);  // three keys in the pane, but *ZQTrimmer has type 1
  EXPECT_TRUE(keys.empty());
}

// ---- Finishing rules ----

TEST(Setup, SlipSheetRulesFollowTheGroupAndTheCopiesOption) {
  // The option's value is compared with its case: "True" gives one more dependent (4 against 3)
  // and one more enable condition (5 against 4) than "true". In KDMedia neither setting gets
  // anything, whatever the option says.
  struct Case {
    const char* group;
    const char* copies;
    size_t boundaryDependents;
    size_t freqConditions;
  } cases[] = {{"KDFinishing", "True", 4, 5}, {"KDFinishing", "true", 3, 4}, {"KDMedia", "True", 0, 0}};
  for (const Case& c : cases) {
    auto m = MakeModel();
    m->m_szZQSpecialOptions.push_back(StringPair(L"*ZQDisableSlipSheetCopies", c.copies));
    Opt(*m, "*ZQSlipsheet", c.group, {"False", "True"}, "KDSlipSheet");
    Opt(*m, "*ZQSlipSheetFreq", c.group, {"1", "2"}, "KDSlipSheet");
    Opt(*m, "*ZQSlipSheetBoundary", c.group, {"Copies", "AfterJob", "BeforeJob", "BeforeAndAfter", "Pages"},
        "KDSlipSheet");
    m->SetUpSlipSheetRules();
    // Holds for the KDMedia case too: the slip-sheet record is offered even where the group keeps
    // the rules from being made.
    EXPECT_TRUE(m->GetSlipSheetInfo());
    EXPECT_EQ(m->FindSettingControl(L"*ZQSlipSheetBoundary")->m_vDependentSettings.size(), c.boundaryDependents)
        << c.group << c.copies;
    EXPECT_EQ(m->FindSettingControl(L"*ZQSlipSheetFreq")->m_vEnableConditions.size(), c.freqConditions)
        << c.group << c.copies;
  }
}

TEST(Setup, OffsetAndCoverPageRules) {
  auto m = MakeModel();
  // Both "False" and "false" are offered so that the two can be told apart. Only the exact "False"
  // turns the offset frequency off; the lower-case one, "True" and an empty value leave it
  // enabled.
  Opt(*m, "*ZQOffsetWithinJob", "KDFinishing", {"False", "True", "false"});
  Opt(*m, "*ZQOffsetFreq", "KDFinishing", {"1", "2"});
  Opt(*m, "*ZQPrintCover", "KDFinishing", {"False", "True"});
  Opt(*m, "*ZQCoverPagePaperCatalog", "KDFinishing", {"A", "B"});
  m->SetUpCoverPageRules();
  m->SetUpOffsetRules();
  ZQSettingControl* offset = m->FindSettingControl(L"*ZQOffsetWithinJob");
  struct Case {
    String value;
    bool enabled;
  } cases[] = {{L"False", false}, {L"false", true}, {L"True", true}, {MakeEmptyString(), true}};
  for (const Case& c : cases) {
    offset->SetCurrentValue(c.value);
    EXPECT_EQ(Enabled(*m, "*ZQOffsetFreq"), c.enabled) << c.value;
  }
  m->FindSettingControl(L"*ZQPrintCover")->SetCurrentValue(L"False");
  EXPECT_FALSE(Enabled(*m, "*ZQCoverPagePaperCatalog"));
  EXPECT_TRUE(m->GetCoverPageInfo());

  // A banner-page setting beside the cover page changes the outcome: the cover paper setting gets
  // no enable condition at all, so it no longer follows *ZQPrintCover.
  auto banner = MakeModel();
  Opt(*banner, "*ZQBannerPage", "KDFinishing", {"False", "True"});
  Opt(*banner, "*ZQPrintCover", "KDFinishing", {"False", "True"});
  Opt(*banner, "*ZQCoverPagePaperCatalog", "KDFinishing", {"A", "B"});
  banner->SetUpCoverPageRules();
  EXPECT_TRUE(banner->FindSettingControl(L"*ZQCoverPagePaperCatalog")->m_vEnableConditions.empty());
}

TEST(Setup, SquareFoldWidthFollowsTheTrimWidthAndPageHeight) {
  auto m = MakeModel();
  Opt(*m, "*PageSize", "KDMedia", {"Letter"});
  // The dimensions have to be listed before CreateCustomPageSizeInfo builds its sizes from them;
  // otherwise the lookup of "Letter" below has nothing to find.
  m->m_szPaperDimensions.push_back(StringPair(L"Letter", L"612 792"));
  m->CreateCustomPageSizeInfo();
  ZQValueControl* trim = Val(*m, "*ZQTrimFinishFloatWidth", "KDFinishing");
  trim->SetDecimalPlaces(2);
  // Limits of 0 to 0 and a value of 0 give the trim setting no usable width, so the finish width
  // has to come from the page.
  trim->SetLimits(0, 0);
  trim->SetCurrentValue(L"0");
  ZQValueControl* width = Val(*m, "*ZQSquareFinishWidth", "KDFinishing");
  int32_t w = 0, h = 0;
  // The height is read back from the model rather than written as a number, so the expected half
  // is in whatever unit the model uses. Minimum and maximum are both h / 2, which leaves exactly
  // one width to choose.
  ASSERT_EQ(m->GetCustomSizeInfo(L"Letter", w, h, L"Point"), ZQ_OK);
  m->UpdateSquareFoldFinishWidth();
  EXPECT_EQ(width->GetMinimum(), h / 2);
  EXPECT_EQ(width->GetMaximum(), h / 2);
  // No page size value: the trim width's own limits, and its minimum.
  trim->SetLimits(10, 20);
  m->FindSettingControl(L"*PageSize")->SetCurrentValue(MakeEmptyString());
  m->UpdateSquareFoldFinishWidth();
  EXPECT_EQ(width->GetMinimum(), 10);
  EXPECT_EQ(width->GetMaximum(), 20);
}

// ---- Settings shown by the server's features ----

TEST(Setup, GraphicArtsFeaturesShowTheirSettings) {
  auto m = MakeModel();
  for (const char* k : {"*ZQTrapping", "*ZQDropwell", "*ZQTintpoint", "*ZQControlStrip", "*ZQHTScreen", "*ZQPaperSim",
                        "*ZQSoftProof", "*ZQSubstColors"})
    Opt(*m, k, "KDColor", {"False", "True"});
  // Hiding comes first because ShowGraphicArtsOptions is checked for what it reveals. Without this
  // step the settings would be visible anyway and the checks for "not hidden" would prove nothing.
  m->HideFeatureOptions();
  // Only the sixth argument is on, and it reveals *ZQHTScreen while the paper simulation and the
  // soft proof stay hidden.
  m->ShowGraphicArtsOptions(false, false, false, false, false, true);
  EXPECT_FALSE(m->IsHiddenInDriverUI(L"*ZQHTScreen"));
  EXPECT_TRUE(m->IsHiddenInDriverUI(L"*ZQPaperSim"));
  EXPECT_TRUE(m->IsHiddenInDriverUI(L"*ZQSoftProof"));
  m->RestoreControlStates();
  EXPECT_TRUE(m->IsHiddenInDriverUI(L"*ZQSoftProof"));  // keeps its mark over a base reset
  // The setting's value wins over the arguments.
  Opt(*m, "*ZQGAFeaturesOpt", "KDColor", {"GA2"});
  // Hides everything again, so that *ZQHTScreen and whatever else the first call revealed does not
  // carry over. In this round only the third argument is on, yet five settings appear, which is
  // the choice made by GA2.
  m->HideFeatureOptions();
  m->ShowGraphicArtsOptions(false, false, true, false, false, false);
  for (const char* k : {"*ZQTrapping", "*ZQControlStrip", "*ZQPaperSim", "*ZQSoftProof", "*ZQSubstColors"})
    EXPECT_FALSE(m->IsHiddenInDriverUI(k)) << k;
  EXPECT_TRUE(m->IsHiddenInDriverUI(L"*ZQDropwell"));
  EXPECT_TRUE(m->IsHiddenInDriverUI(L"*ZQTintpoint"));
}

TEST(Setup, AValueShowsTheSettingsItNamesUnlessTheyAreNeverShown) {
  auto m = MakeModel();
  Opt(*m, "*ZQEmbeddedPackageOpt", "KDColor", {"PP1", "PP2"});
  // AddOptions is called directly here because Opt has no argument for flags, so the group has to
  // be added by hand.
  m->AddControlToGroup(StringPair(L"KDColor", L"KDColor"), false);
  auto* a = AddOptions(*m, "*ZQA", "KDColor", {"x"}, "ZQEmbeddedPackageOpt_PP1");
  // Flags are joined by a bar. Both settings carry the flag made of the other setting's key
  // without its star, an underscore and the value PP1; only this one has DriverUserDisplayHidden
  // as well, and that flag wins.
  auto* b = AddOptions(*m, "*ZQB", "KDColor", {"x"}, "DriverUserDisplayHidden|ZQEmbeddedPackageOpt_PP1");
  // Both start hidden, so a change can be seen on the first and its absence on the second.
  a->m_bHiddenInDriver = b->m_bHiddenInDriver = true;
  m->ShowSettingsForValue(L"*ZQEmbeddedPackageOpt");
  EXPECT_FALSE(a->m_bHiddenInDriver);
  EXPECT_TRUE(b->m_bHiddenInDriver);
}

// ---- Booklet maker ----

TEST(Setup, BookletMakerVersionFromTheSpecialOptions) {
  // What the cases pin down: *BookletMaker2 beats *BookletMaker3 (20, not 30); a version text
  // beats the flag (40, not 20); dots are dropped, so "3.5.1" becomes 351; a text starting with a
  // letter gives 0; and "true" in lower case does not count as set.
  struct Case {
    std::vector<StringPair> options;
    int32_t version;
  } cases[] = {
      {{{L"*BookletMaker2", L"True"}, {L"*BookletMaker3", L"True"}}, 20},
      {{{L"*BookletMaker2", L"True"}, {L"*ZQBookPBVer", L"4.0"}}, 40},
      {{{L"*ZQBookletMaker3", L"True"}}, 30},
      {{{L"*ZQBookPBVer", L"3.5.1"}}, 351},
      {{{L"*ZQBookPBVer", L"v4"}}, 0},
      {{{L"*BookletMaker2", L"true"}}, 7},
  };
  for (const Case& c : cases) {
    auto m = MakeModel();
    // A start value that no other case expects. Seeing 7 afterwards means that the function left
    // the version alone, which is different from setting it to 0.
    m->m_iBMVersion = 7;
    m->m_szZQSpecialOptions = c.options;
    m->ReadBookletMakerVersion();
    EXPECT_EQ(m->m_iBMVersion, c.version);
  }
}

TEST(Setup, NUpOptionsAndScalingOffBlockEachOther) {
  // The one-up option is free whether it is named "1UP" or by its count.
  struct Case {
    // Chooses between two written-out calls, because Opt takes a braced list and such a list
    // cannot be picked by a conditional expression.
    bool byCount;
    const wchar_t* oneUp;
    std::vector<const wchar_t*> blocked;
  } cases[] = {{false, L"1UP", {L"2UP", L"4UP"}}, {true, L"1", {L"2", L"4"}}};
  for (const Case& c : cases) {
    auto m = MakeModel();
    if (c.byCount)
      Opt(*m, "*ZQNUpOption", "KDLayout", {"1", "2", "4"});
    else
      Opt(*m, "*ZQNUpOption", "KDLayout", {"1UP", "2UP", "4UP"});
    Opt(*m, "*ZQAutoScaling", "KDLayout", {"False", "True"});
    m->SetUpBookletMaker();  // version 0: only the N-up links
    for (const wchar_t* up : c.blocked) {
      EXPECT_TRUE(Constrained(*m, StringPair(L"*ZQAutoScaling", L"False"), StringPair(L"*ZQNUpOption", up))) << String(up);
      EXPECT_TRUE(Constrained(*m, StringPair(L"*ZQNUpOption", up), StringPair(L"*ZQAutoScaling", L"False"))) << String(up);
      // The link made here carries tag 1. It is checked apart from the constraint itself, since a
      // constraint with another tag would pass the two checks before it.
      EXPECT_EQ(m->GetConstraintTag(StringPair(L"*ZQNUpOption", up), StringPair(L"*ZQAutoScaling", L"False")), 1);
    }
    EXPECT_FALSE(Constrained(*m, StringPair(L"*ZQAutoScaling", L"False"), StringPair(L"*ZQNUpOption", c.oneUp)))
        << String(c.oneUp);
    EXPECT_FALSE(Constrained(*m, StringPair(L"*ZQNUpOption", c.oneUp), StringPair(L"*ZQAutoScaling", L"False")))
        << String(c.oneUp);
    // The cover settings belong to a later booklet version, so at version 0 the set-up must not
    // have added this one.
    EXPECT_FALSE(m->FindControl(L"*ZQBookCoverEnabled"));
  }
}

TEST(Setup, MoreThanOneUpBlocksOnlyTheScalingsOffOption) {
  // The off option is "False", else "OFF" in any case; without one every
  // option but "None" and "False" is blocked.
  struct Case {
    // Held in this type because Opt accepts nothing else. The cases cover the search order: in
    // "Off", "False", "True" the exact "False" is taken although "Off" stands before it, and "Off"
    // then stays free. In the last case there is no off option, so even ZQAutoScalingDEF is
    // blocked.
    std::initializer_list<const char*> scaling;
    std::vector<const wchar_t*> blocked;
    std::vector<const wchar_t*> free;
  } cases[] = {
      {{"False", "True"}, {L"False"}, {L"True"}},
      {{"ZQAutoScalingDEF", "Off", "FitToPage", "FillPage"}, {L"Off"}, {L"ZQAutoScalingDEF", L"FitToPage", L"FillPage"}},
      {{"ZQAutoScalingDEF", "OFF", "FitToPage"}, {L"OFF"}, {L"ZQAutoScalingDEF", L"FitToPage"}},
      {{"off", "On"}, {L"off"}, {L"On"}},
      {{"Off", "False", "True"}, {L"False"}, {L"Off", L"True"}},
      {{"ZQAutoScalingDEF", "FitToPage"}, {L"ZQAutoScalingDEF", L"FitToPage"}, {}},
  };
  for (const Case& c : cases) {
    auto m = MakeModel();
    Opt(*m, "*ZQNUpOption", "KDLayout", {"1", "2"});
    Opt(*m, "*ZQAutoScaling", "KDLayout", c.scaling);
    m->SetUpBookletMaker();
    // Each blocked scaling is asked against both counts, so the test fails if scaling off were
    // blocked outright and not just together with more than one page up.
    const StringPair twoUp(L"*ZQNUpOption", L"2"), oneUp(L"*ZQNUpOption", L"1");
    for (const wchar_t* v : c.blocked) {
      const StringPair scaling(L"*ZQAutoScaling", v);
      EXPECT_TRUE(Constrained(*m, scaling, twoUp)) << String(v);
      EXPECT_FALSE(Constrained(*m, scaling, oneUp)) << String(v);
    }
    for (const wchar_t* v : c.free) {
      const StringPair scaling(L"*ZQAutoScaling", v);
      EXPECT_FALSE(Constrained(*m, scaling, twoUp)) << String(v);
      EXPECT_FALSE(Constrained(*m, twoUp, scaling)) << String(v);
    }
  }
}

TEST(Setup, BookletMakerFortyAddsItsSettingsAndWrapCoverRules) {
  // The scope passed to MakeModel decides which size setting follows the booklet: 0 ties
  // *PageSize, 1 ties *ZQPrintSize. Both are present in each pass, so the one that is not tied can
  // be checked to stay enabled.
  for (int scope : {0, 1}) {
    auto m = MakeModel(scope);
    // Read as version 40, as in the version test above. SetUpBookletMaker has to take it from
    // here, since this test neither sets m_iBMVersion nor calls ReadBookletMakerVersion itself.
    m->m_szZQSpecialOptions.push_back(StringPair(L"*ZQBookPBVer", L"4.0"));
    Opt(*m, "*ZQRIPBooklet", "KDLayout", {"False", "Saddle", "WrapCoverBookL", "WrapCoverBookT", "WrapCoverBookR"});
    Opt(*m, "*ZQBookTrimType", "KDLayout", {"None", "Face"});
    Opt(*m, "*ZQBookAutoSpine", "KDLayout", {"False", "True"});
    Opt(*m, "*ZQDuplex", "KDLayout", {"False", "True"});
    Opt(*m, "*PageSize", "KDMedia", {"Letter"});
    Opt(*m, "*ZQPrintSize", "KDMedia", {"Letter"});
    m->SetUpBookletMaker();
    // The description lists False before True; the set-up turns the order round, and Keys keeps
    // the order, so this comparison would fail if the options were left as described.
    EXPECT_EQ(Keys(*m, "*ZQBookAutoSpine"), (std::vector<String>{L"True", L"False"}));
    ZQControl* cover = m->FindControl(L"*ZQBookCoverEnabled");
    ASSERT_TRUE(cover);
    EXPECT_FALSE(cover->m_bEnabled);
    EXPECT_EQ(m->FindControl(L"*ZQBookCoverSize")->GetKind(), ZQControl::kNote);
    EXPECT_TRUE(m->FindControl(L"*ZQBookTrimShift"));
    EXPECT_TRUE(m->HasFlag(L"*ZQDuplex", L"ImposeMixedMedia"));
    EXPECT_TRUE(m->HasFlag(L"*ZQBookTrimType", L"ForceSaveWrapCover"));
    const char* sized = scope == 1 ? "*ZQPrintSize" : "*PageSize";
    const char* other = scope == 1 ? "*PageSize" : "*ZQPrintSize";
    // A wrap cover takes the tied size setting out of use, and going back to Saddle gives it back.
    // The second step shows that the rule follows the value and is not a one-time switch.
    m->FindSettingControl(L"*ZQRIPBooklet")->SetCurrentValue(L"WrapCoverBookT");
    EXPECT_FALSE(Enabled(*m, sized));
    EXPECT_TRUE(Enabled(*m, other));
    m->FindSettingControl(L"*ZQRIPBooklet")->SetCurrentValue(L"Saddle");
    EXPECT_TRUE(Enabled(*m, sized));
  }
}

TEST(Setup, CoverInputTypesAreBlockedOneWay) {
  auto m = MakeModel();
  // Set directly, because AddCoverInputTypeConstraints is called on its own here, without the
  // set-up step that reads the version from the special options.
  m->m_iBMVersion = 30;
  Opt(*m, "*ZQBookCoverInType", "KDLayout", {"PrePrinted", "MultiPageNoSpine", "Printed"});
  // "MyPBTray" contains the name "PBTray" and must still stay free, so the tray has to be matched
  // by its whole name and not by a part of it.
  Opt(*m, "*ZQBookCoverTray", "KDLayout", {"Tray1", "MyPBTray", "PBTray"});
  Opt(*m, "*ZQBookFrCover", "KDLayout", {"None", "Outside"});
  m->AddCoverInputTypeConstraints();
  const StringPair fuser(L"*ZQBookCoverTray", L"PBTray");
  EXPECT_TRUE(Constrained(*m, StringPair(L"*ZQBookCoverInType", L"Printed"), fuser));
  EXPECT_TRUE(Constrained(*m, StringPair(L"*ZQBookCoverInType", L"MultiPageNoSpine"), fuser));
  EXPECT_FALSE(Constrained(*m, StringPair(L"*ZQBookCoverInType", L"PrePrinted"), fuser));
  EXPECT_FALSE(Constrained(*m, StringPair(L"*ZQBookCoverInType", L"Printed"), StringPair(L"*ZQBookCoverTray", L"MyPBTray")));
  // The front cover sorts the input types the other way round from the tray: "Outside" blocks
  // PrePrinted and leaves MultiPageNoSpine free, while PBTray leaves PrePrinted free and blocks
  // MultiPageNoSpine.
  const StringPair outside(L"*ZQBookFrCover", L"Outside");
  EXPECT_TRUE(Constrained(*m, StringPair(L"*ZQBookCoverInType", L"PrePrinted"), outside));
  EXPECT_FALSE(Constrained(*m, StringPair(L"*ZQBookCoverInType", L"MultiPageNoSpine"), outside));
  EXPECT_TRUE(m->HasFlag(L"*ZQBookCoverInType", L"MMCover"));
  // The input type's own constraints are switched off.
  EXPECT_FALSE(m->GetOptionFlag(L"*ZQBookCoverInType"));
}

TEST(Setup, CoverTraysTakeTheirPaperTraysConstraints) {
  auto m = MakeModel();
  Opt(*m, "*ZQBookCoverTray", "KDLayout", {"Tray1", "Tray2"});
  Opt(*m, "*InputSlot", "KDMedia", {"Tray1", "Tray2"});
  Opt(*m, "*MediaType", "KDMedia", {"Plain", "Heavy"});
  Opt(*m, "*ZQRIPBooklet", "KDLayout", {"False", "Saddle"});
  m->AddUIConstraint(StringPair(L"*MediaType", L"Heavy"), StringPair(L"*InputSlot", L"Tray1"), false, 0);
  // A second constraint on the same paper tray, this time with the booklet setting. It must not be
  // taken over, so of the two on Tray1 only the *MediaType one reaches the cover tray, and the
  // count below is 1.
  m->AddUIConstraint(StringPair(L"*ZQRIPBooklet", L"Saddle"), StringPair(L"*InputSlot", L"Tray1"), false, 0);
  m->CopyCoverTrayConstraints();
  m->CopyCoverTrayConstraints();  // the tray has constraints now: nothing is copied twice
  ZQOption* tray1 = m->FindOptionControl(L"*ZQBookCoverTray")->FindOption(L"Tray1");
  ASSERT_EQ(tray1->GetConstraints().size(), 1u);
  EXPECT_EQ(tray1->GetConstraints()[0]->GetKey(), "*MediaType");
}

TEST(Setup, BookletCoverSizeFromPageSpineAndLimits) {
  auto m = MakeModel();
  Opt(*m, "*PageSize", "KDMedia", {"Letter"});
  Val(*m, "*ZQBookSpine", "KDLayout")->SetCurrentValue(L"125");
  m->m_szPaperDimensions.push_back(StringPair(L"Letter", L"612 792"));
  m->CreateCustomPageSizeInfo();
  int32_t w = 0, h = 0;
  ASSERT_EQ(m->GetCustomSizeInfo(L"Letter", w, h, L"Point"), ZQ_OK);
  // The spine and page are known at this point, yet the result is zero for both measures, so a
  // caller must have the cover limits filled in before it can use the size.
  EXPECT_EQ(m->GetBookletCoverSize(L"Letter", -1), L"0.000 0.000");  // no limits from the description
  m->m_szCoverHeight[0] = 0;
  m->m_szCoverHeight[1] = 10000000;
  // In both limit arrays index 0 is the minimum and index 1 the maximum.
  m->m_szCoverWidth[0] = 0;
  m->m_szCoverWidth[1] = 10000000;
  // The height is written first, then the width. The width is two pages plus the spine: the spine
  // value 125 adds 12, a tenth of it cut to a whole number. The sums are made in whole units and
  // divided by 1000 for the text.
  EXPECT_EQ(m->GetBookletCoverSize(L"Letter", -1),
            wxString::Format(L"%.3f %.3f", h / 1000.0, (2.0 * w + 12) / 1000.0));
  // Puts the page height one unit under the minimum. The result is not raised to the minimum but
  // jumps to the maximum: 10000000 / 1000 gives "10000.000". Only the part before the space, the
  // height, is compared.
  m->m_szCoverHeight[0] = h + 1;  // below the minimum gives the maximum
  EXPECT_EQ(m->GetBookletCoverSize(L"Letter", -1).BeforeFirst(' '), L"10000.000");
}

TEST(Setup, BookletOnAndTheOtherKindsDefaults) {
  auto m = MakeModel();
  Opt(*m, "*ZQRIPBooklet", "KDLayout", {"False", "Saddle", "WrapCoverBookL"});
  ZQValueControl* spine = Val(*m, "*ZQBookSpine", "KDLayout");
  // Default 7 and current value 9 differ, so a later reading tells a reset from an untouched
  // value.
  spine->SetPPDDefault(L"7", String());
  spine->SetCurrentValue(L"9");
  StartJob(*m);
  m->FindSettingControl(L"*ZQRIPBooklet")->SetCurrentValue(L"False");
  // An index of -1 asks about the setting's current value, while 0 and up ask about a job. A value
  // that is not one of the options, such as "Unknown" below, counts as off, as "False" does.
  EXPECT_FALSE(m->IsBookletOn(-1));
  m->FindSettingControl(L"*ZQRIPBooklet")->SetCurrentValue(L"Unknown");
  EXPECT_FALSE(m->IsBookletOn(-1));
  m->FindSettingControl(L"*ZQRIPBooklet")->SetJobValue(0, L"Saddle");
  EXPECT_TRUE(m->IsBookletOn(0));
  // The job holds its own value, so it is set apart from the current one. Its booklet is Saddle at
  // this point, and the spine width belongs to the other kind.
  spine->SetJobValue(0, L"9");
  // Just under the version that resets. At 39 the job's spine stays 9; at 40 the same call puts it
  // back to the default 7.
  m->m_iBMVersion = 39;
  m->ResetOtherBookletKeys(0);
  String v;
  spine->GetJobValue(0, v);
  EXPECT_EQ(v, L"9");
  m->m_iBMVersion = 40;
  m->ResetOtherBookletKeys(0);
  spine->GetJobValue(0, v);
  EXPECT_EQ(v, L"7");
  EXPECT_TRUE(m->IsSaddleCoverStatic());
}

// ---- Masters, colorants and colour texts ----

TEST(Setup, ColorantAreaTextsComeFromThePendingServerTexts) {
  auto m = MakeModel();
  Opt(*m, "*ZQColorant1Area", "KDColor", {"All", "Text"});
  Opt(*m, "*ZQColorant1_LimitCoverage", "KDColor", {"False", "True"});
  Opt(*m, "*ZQColorant1Enable", "KDColor", {"False", "True"});
  // The first key is in lower case and must still be found, so the lookup ignores case. Two keys
  // offer a text for the coverage limit: the one starting with ZQColorant_ is used and the one
  // starting with ZQColorantArea_ is passed over when both are there.
  m->AppendKeyValuePairs({L"zqcolorantarea_clear", L"ZQColorantArea_Text_Clear", L"ZQColorantArea_LimitCoverage_Clear",
                          L"ZQColorant_LimitCoverage_Clear"},
                         {L"Clear area", L"Text only", L"Old limit", L"New limit"});
  // The number picks the settings of the slot, here *ZQColorant1Area and its siblings, and the
  // name picks the texts, by the ending of their keys. An option's text has the option's keyword
  // in between, as in Text and Clear.
  m->ApplyColorantAreaTexts(1, L"Clear");
  String text;
  m->GetKeyText(L"*ZQColorant1Area", text);
  EXPECT_EQ(text, L"Clear area");
  m->GetKeyText(L"*ZQColorant1_LimitCoverage", text);
  EXPECT_EQ(text, L"New limit");
  m->GetKeyText(L"*ZQColorant1Enable", text);
  EXPECT_EQ(text, L"*ZQColorant1Enable");  // no text: the label stays
  EXPECT_EQ(m->FindOptionControl(L"*ZQColorant1Area")->FindOption(L"Text")->GetDisplayText(), L"Text only");
  // A value list shorter than the key list gives empty values, never a read past its end.
  m->AppendKeyValuePairs({L"ZQColorantArea_Enable_Clear", L"Extra"}, {L"On"});
  // Starts with a text of its own, so that an empty result shows the key was found and written,
  // and not that the lookup did nothing.
  String extra = L"unchanged";
  m->GetPendingKeyValue(L"extra", extra);
  EXPECT_EQ(extra, L"");
}

TEST(Setup, CurveOptionsFollowTheColourMode) {
  auto m = MakeModel();
  Opt(*m, "*ZQColorMode", "KDColor", {"CMYK", "cmykplus"});
  Opt(*m, "*ZQProcessNColorants", "KDColor", {"Six"});
  Opt(*m, "*ZQCurveAdjust", "KDColor", {"Old"});
  m->SetAllCurveAdjustOptions();  // no curves: unchanged
  EXPECT_EQ(Keys(*m, "*ZQCurveAdjust"), std::vector<String>{L"Old"});
  std::map<String, std::vector<StringPair>> curves;
  // The lists are keyed by the colour mode itself or, for cmykplus, by the value of
  // *ZQProcessNColorants. With "Six" chosen there, cmykplus leads to S1 and S2.
  curves[L"CMYK"] = {StringPair(L"C1", L"Curve 1")};
  curves[L"Six"] = {StringPair(L"S1", L"Six 1"), StringPair(L"S2", L"Six 2")};
  m->SetCurvePresets(curves);
  m->UpdateCurveAdjustOptions();
  EXPECT_EQ(Keys(*m, "*ZQCurveAdjust"), std::vector<String>{L"C1"});
  m->FindSettingControl(L"*ZQColorMode")->SetCurrentValue(L"cmykplus");
  m->UpdateCurveAdjustOptions();
  EXPECT_EQ(Keys(*m, "*ZQCurveAdjust"), (std::vector<String>{L"S1", L"S2"}));
  // Takes the presets of both lists regardless of the current mode: one from CMYK and two from Six
  // make 3.
  m->SetAllCurveAdjustOptions();
  EXPECT_EQ(Keys(*m, "*ZQCurveAdjust").size(), 3u);
}

// The colour pane's input sub-pane takes the colour-expert keys but the
// black and output-intent ones and the output profile; its settings sub-pane
// the rest of the pane but the input keys (the output profile among them),
// the colour mode and the process-colorant settings.
TEST(Setup, ColourPanesSplitThePaneBetweenInputAndSettings) {
  auto m = MakeModel();
  for (const char* key : {"*ZQColorMode", "*ZQRGBOverride", "*ZQPureBlack", "*ZQOutProfile", "*ZQProcessNColorants",
                          "*ZQProcessColorantsSpotOnly", "*ZQOwnColour", "*ZQSimulation", "*ZQUsePDFXOutputIntent"})
    Opt(*m, key, "KDColor", {"CMYK", "Other"});
  // Has to run before the panes are built. The next test leaves it out, and BuildColourPanes then
  // fails there.
  ASSERT_EQ(m->PrepareColorMode(), ZQ_OK);
  EXPECT_EQ(m->BuildColourPanes(), ZQ_OK);
  auto subPane = [&](const char* name) {
    std::vector<String> keys;
    m->GetSubGroupKeys("KDColor", name, keys);
    return keys;
  };
  // Keys come back in the order in which they were added, which these comparisons rely on.
  EXPECT_EQ(subPane("KDColorInput"), (std::vector<String>{"*ZQRGBOverride", "*ZQSimulation"}));
  EXPECT_EQ(subPane("KDColorSetting"), (std::vector<String>{"*ZQPureBlack", "*ZQOwnColour", "*ZQUsePDFXOutputIntent"}));
  EXPECT_EQ(subPane(""), (std::vector<String>{"*ZQColorMode", "*ZQOutProfile", "*ZQProcessNColorants",
                                              "*ZQProcessColorantsSpotOnly"}));
  // The source settings get a readable text along with the move. *ZQPureBlack has none, so its key
  // still stands in for the label.
  EXPECT_EQ(m->FindControl("*ZQSimulation")->GetKeyText(), "CMYK source");
  EXPECT_EQ(m->FindControl("*ZQPureBlack")->GetKeyText(), "*ZQPureBlack");
}

// Without the colour expert there are no input keys: the pane keeps its
// settings as they are, with the colour texts still applied.
TEST(Setup, ColourPanesWithoutTheColourExpertLeaveThePane) {
  auto m = MakeModel();
  for (const char* key : {"*ZQRGBOverride", "*ZQPureBlack", "*ZQOwnColour"}) Opt(*m, key, "KDColor", {"A", "B"});
  // A failure here does not mean that nothing was done: the pane is left undivided, but the text
  // of *ZQRGBOverride is changed all the same, as the last check shows.
  EXPECT_EQ(m->BuildColourPanes(), ZQ_FAILED);
  std::vector<StringPair> subPanes;
  m->GetSubGroups("KDColor", subPanes);
  EXPECT_TRUE(subPanes.empty());
  std::vector<String> keys;
  m->GetSubGroupKeys("KDColor", "", keys);
  EXPECT_EQ(keys, (std::vector<String>{"*ZQRGBOverride", "*ZQPureBlack", "*ZQOwnColour"}));
  EXPECT_EQ(m->FindControl("*ZQRGBOverride")->GetKeyText(), "RGB source");
}

TEST(Setup, MastersNarrowToTheNamedMaster) {
  auto m = MakeModel();
  Opt(*m, "*ZQUseMaster", "KDVDP", {"None", "formC1"});
  Opt(*m, "*ZQCreateMaster", "KDVDP", {"None", "Master7"});
  m->FindSettingControl(L"*ZQUseMaster")->SetCurrentValue(L"formC1");
  m->FindSettingControl(L"*ZQCreateMaster")->SetCurrentValue(L"Master7");
  EXPECT_TRUE(m->IsUseMasterSet(-1));
  // Only the list of masters to create shrinks, from None and Master7 to Master7. The list of
  // masters to use keeps both its options, although it has a value chosen too.
  EXPECT_EQ(m->NarrowMasterOptions(-1), ZQ_OK);
  EXPECT_EQ(Keys(*m, "*ZQCreateMaster"), std::vector<String>{L"Master7"});
  EXPECT_EQ(Keys(*m, "*ZQUseMaster").size(), 2u);
  std::vector<String> keys{L"a", L"b", L"c"};
  // The keys are handed over, so the caller's vector is empty afterwards and must not be used as
  // if it still held them. Three keys with two values still make three records, the second with an
  // empty value.
  m->AddCDIHelpTexts(keys, {L"1", L"2"});
  EXPECT_TRUE(keys.empty());
  ASSERT_EQ(m->Seldom().m_szCDIHelpKeyValues.size(), 3u);
  EXPECT_TRUE(m->Seldom().m_szCDIHelpKeyValues[1].value.empty());
}

TEST(Setup, ColorantRipKeysFollowTheColorantCount) {
  auto m = MakeModel();
  // Two colorants, so the first rip key falls inside the count and is hidden, while the third lies
  // beyond it and is left as it was.
  m->m_szZQSpecialOptions.push_back(StringPair(L"*ZQCDI_MaxN", L"2"));
  Opt(*m, "*ZQColorant1Opt", "KDColor", {"False", "Clear"});
  Opt(*m, "*ZQColorant1Rip", "KDColor", {"False", "Clear"});
  Opt(*m, "*ZQColorant3Rip", "KDColor", {"False", "Clear"});
  m->HideColorantRipKeys();
  EXPECT_TRUE(m->IsHiddenInDriverUI(L"*ZQColorant1Rip"));
  EXPECT_FALSE(m->IsHiddenInDriverUI(L"*ZQColorant3Rip"));
  m->FindSettingControl(L"*ZQColorant1Opt")->SetCurrentValue(L"Clear");
  // The job record has to exist before jobs are added, and the jobs before one of them can be
  // selected.
  m->CreateMultiJobInfo();
  m->AddJob();
  m->AddJob();
  // Jobs are counted from 0, so this selects the second one. The copy goes from *ZQColorant1Opt to
  // *ZQColorant1Rip and only into selected jobs: job 1 gets Clear, and job 0 keeps False.
  m->SetSelectedJobs({1});
  m->CopyColorantOptionsToJobs();
  String v0, v1;
  m->FindSettingControl(L"*ZQColorant1Rip")->GetJobValue(0, v0);
  m->FindSettingControl(L"*ZQColorant1Rip")->GetJobValue(1, v1);
  EXPECT_EQ(v0, L"False");
  EXPECT_EQ(v1, L"Clear");
}

// ---- The whole initialisation over a description ----

TEST(Setup, InitializationMakesTheModelsSettingsAndRecords) {
  PpdText t;
  t.Pane("KDJobInfo", "Job").Pane("KDLayout", "Layout").Pane("KDColor", "Color").Pane("KDFinishing", "Finishing");
  // The crease and the cross-process trimmer are described because settings looked for below
  // depend on them: the dummy crease mirrors the first, and the three-way trim settings go with
  // the second.
  t.Setting("*ZQCrease", {"None", "Saddle"}, "None", "KDFinishing");
  t.Setting("*ZQTrimmerCrossProcess", {"False", "True"}, "False", "KDFinishing");
  t.Setting("*ZQRGBOverride", {"A", "B"}, "A", "KDColor");
  ModelOptions o;
  o.initialize = true;
  auto m = LoadPpd(t.Text(), o);
  for (const wchar_t* k : {L"*ZQInpPrintRange", L"*ZQOutPrintUnits", L"*ZQImposeTemplate", L"*ZQDummyCrease",
                           L"*ZQ3WayFinishWidth", L"*ZQ3WayTrimAdjustment"})
    EXPECT_TRUE(m->FindControl(k)) << k;
  EXPECT_EQ(m->FindControl(L"*ZQInpPrintRange")->GetKind(), ZQControl::kNote);
  EXPECT_TRUE(m->GetCoverPageInfo() && m->GetSlipSheetInfo() && m->GetSPDMappingInfo() && m->GetEnDVMappingInfo() &&
              m->GetTrayInfo() && m->GetPadBackCoverInfo());
  // Code base below 6 (absent): the colour texts and panes.
  String text;
  m->GetKeyText(L"*ZQRGBOverride", text);
  EXPECT_EQ(text, L"RGB source");
  // A later code base skips them.
  PpdText newer = t;
  // Works on a copy of the description, so the only difference between the two models is the code
  // base. At 6 the label is no longer replaced; below it, or without one, it is.
  newer.Special("*ZQCodeBase", "6");
  auto n = LoadPpd(newer.Text(), o);
  n->GetKeyText(L"*ZQRGBOverride", text);
  EXPECT_NE(text, L"RGB source");
}

// The imposition template takes any template's name, whether the model made
// the setting or the description has its own (whose options stay).
TEST(Setup, ImposeTemplateTakesAnyValueMadeOrDescribed) {
  ModelOptions o;
  o.initialize = true;
  // The description has no imposition setting, so the one found was made by the initialisation. It
  // has no options and still takes a name, so an empty option list does not mean that nothing can
  // be chosen.
  auto made = LoadPpd(PpdText().Pane("KDLayout", "Layout").Setting("*PageSize", {"A4"}, "A4", "KDLayout").Text(), o);
  const ZQOptionControl* t = made->FindOptionControl(L"*ZQImposeTemplate");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->GetOptions().empty());
  EXPECT_TRUE(t->TakesValue(L"Booklet 2-up"));
  PpdText described;
  described.Pane("KDLayout", "Layout").Setting("*ZQImposeTemplate", {"None", "Gang"}, "None", "KDLayout");
  auto own = LoadPpd(described.Text(), o);
  t = own->FindOptionControl(L"*ZQImposeTemplate");
  ASSERT_TRUE(t);
  // Taking any value must not cost the described options: both are still there, in their order,
  // and a name outside them is accepted as well.
  EXPECT_EQ(Keys(*own, "*ZQImposeTemplate"), (std::vector<String>{"None", "Gang"}));
  EXPECT_TRUE(t->TakesValue(L"Booklet 2-up"));
  // A setting that takes only its options, for contrast.
  PpdText other;
  other.Pane("KDLayout", "Layout").Setting("*ZQOther", {"None", "Gang"}, "None", "KDLayout");
  EXPECT_FALSE(LoadPpd(other.Text(), o)->FindOptionControl(L"*ZQOther")->TakesValue(L"Booklet 2-up"));
}

// The feature records are made on their first use: before it each answers as
// a new record does, and each model's records are its own.
TEST(Setup, FeatureRecordsAnswerAsNewOnesUntilTheirFirstUse) {
  ModelOptions o;
  o.initialize = true;
  const std::string text = PpdText().Pane("KDMedia", "Media").Setting("*PageSize", {"A4", "Letter"}, "A4").Text();
  // Two models from one text, so whatever differs between them later comes from what was stored in
  // the first.
  auto a = LoadPpd(text, o), b = LoadPpd(text, o);
  KeyValuePairList out;
  EXPECT_FALSE(a->GetSPDMediaMapping(0, out));
  EXPECT_FALSE(a->GetSPDOutputMapping(0, out));
  EXPECT_EQ(a->GetVariableDataMapping(0, out), 0);
  EXPECT_FALSE(a->GetSlipSheetSettings(0, out));
  EXPECT_FALSE(a->GetCoverPageSettings(0, out));
  EXPECT_FALSE(a->GetPadBackCoverSettings(0, out));
  EXPECT_TRUE(out.empty());
  String tray;
  int32_t number = 0;
  a->GetTrayText(1, tray);
  a->GetTrayNumber(1, number);
  // The answer for a tray that is not known is -2, as a number and as text alike. The same pair is
  // expected below from the model without trays.
  EXPECT_EQ(tray, L"-2");
  EXPECT_EQ(number, -2);

  // The exports rewrite a list as a new record of the model does.
  const KeyValuePairList settings = {KeyValuePair(L"*PageSize", L"Letter"), KeyValuePair(L"*ZQStaple", L"None")};
  KeyValuePairList slip = settings, cover = settings, pad = settings;
  KeyValuePairList newSlip = settings, newCover = settings, newPad = settings;
  a->ExportSlipSheetSettings(slip);
  a->ExportCoverPageSettings(cover);
  a->ExportPadBackCoverSettings(pad);
  // A new record is made on the same model for each export and rewrites its own copy of the list,
  // which gives the expected result without repeating the encoding here.
  ZQSlipSheetInfo(a.get()).EncodeForJob(newSlip);
  ZQCoverPageInfo(a.get()).EncodeForJob(newCover);
  ZQPadBackCoverInfo(a.get()).EncodeForJob(newPad);
  EXPECT_EQ(slip, newSlip);
  EXPECT_EQ(cover, newCover);
  EXPECT_EQ(pad, newPad);
  // Guards the comparisons above it: if the export changed nothing, two equal lists would prove
  // little.
  EXPECT_NE(slip, settings);

  // What one model stores, the other does not see.
  const KeyValuePairList media = {KeyValuePair(L"ZQSPD_MediaType_00", L"Plain")};
  const KeyValuePairList dv = {KeyValuePair(L"*ZQEnhancedDV", L"True")};
  EXPECT_TRUE(a->SetSPDMediaMapping(0, media));
  EXPECT_TRUE(a->SetVariableDataMapping(0, dv));
  EXPECT_TRUE(a->SetSlipSheetSettings(0, settings));
  EXPECT_TRUE(a->SetCoverPageSettings(0, settings));
  EXPECT_TRUE(a->SetPadBackCoverSettings(0, settings));
  std::map<int32_t, ZQTrayEntry> trays;
  // Name and label feed different answers. The number 3 comes from the name "Tray3", and the text
  // is the label "Tray 3", so the key 1 is only the index by which the tray is asked for.
  trays[1].name = L"Tray3";
  trays[1].label = L"Tray 3";
  a->SetTrays(trays);
  // Both models go through the same questions. The first must give back what was stored, the
  // second must answer as it did before anything was stored anywhere.
  for (ZQControlInfo* m : {a.get(), b.get()}) {
    const bool stored = m == a.get();
    KeyValuePairList list;
    EXPECT_EQ(m->GetSPDMediaMapping(0, list), stored);
    EXPECT_EQ(list, stored ? media : KeyValuePairList());
    EXPECT_EQ(m->GetVariableDataMapping(0, list), stored ? 1 : 0);
    // The three getters share one signature, so a pointer to member lets one body check them all.
    // A getter that joins this list must be const and take the job index and the list in the same
    // way.
    for (bool (ZQControlInfo::*get)(int, KeyValuePairList&) const :
         {&ZQControlInfo::GetSlipSheetSettings, &ZQControlInfo::GetCoverPageSettings,
          &ZQControlInfo::GetPadBackCoverSettings}) {
      KeyValuePairList got;
      EXPECT_EQ((m->*get)(0, got), stored);
      EXPECT_EQ(got, stored ? settings : KeyValuePairList());
    }
    m->GetTrayText(1, tray);
    m->GetTrayNumber(1, number);
    EXPECT_EQ(tray, stored ? L"Tray 3" : L"-2");
    EXPECT_EQ(number, stored ? 3 : -2);
  }

  // Offered again, a record starts anew; dropped, it stays dropped.
  a->SetUpSlipSheetRules();
  EXPECT_FALSE(a->GetSlipSheetSettings(0, out));
  // Handing over an empty pointer drops the record for good: a later store does not make a new one
  // but returns false.
  a->AdoptRecord(std::unique_ptr<ZQSPDMappingInfo>());
  EXPECT_FALSE(a->SetSPDMediaMapping(0, media));
  EXPECT_FALSE(a->GetSPDMediaMapping(0, out));

  // A model that was not initialised offers none.
  auto bare = LoadPpd(text);
  KeyValuePairList untouched = settings;
  bare->ExportSlipSheetSettings(untouched);
  EXPECT_EQ(untouched, settings);
  EXPECT_FALSE(bare->SetSPDMediaMapping(0, media));
  EXPECT_FALSE(bare->SetSlipSheetSettings(0, settings));
  bare->SetTrays(trays);
  bare->GetTrayText(1, tray);
  EXPECT_EQ(tray, L"-2");
  EXPECT_FALSE(bare->GetTrayInfo());
}

TEST(Setup, PaperCatalogInUseSettingIsMarkedInternal) {
  auto m = MakeModel(1, true, true);
  m->m_szZQKeyValues.push_back(StringPair("ZQPaperCatalog", "driver"));
  Opt(*m, "*ZQPCInUse", "KDMedia", {"True", "False"});
  // The setting was described as an ordinary one by Opt. This step marks it as internal: off now
  // and after a reset, hidden, synthetic and left out of resets.
  ASSERT_EQ(m->PreparePaperCatalog(), ZQ_OK);
  ZQSettingControl* inUse = m->FindSettingControl("*ZQPCInUse");
  ASSERT_TRUE(inUse);
  EXPECT_FALSE(inUse->m_bEnabled);
  EXPECT_FALSE(inUse->m_bInitialEnabled);
  EXPECT_TRUE(inUse->m_bHiddenInDriver);
  EXPECT_TRUE(m->IsSyntheticSetting("*ZQPCInUse"));
  EXPECT_FALSE(inUse->m_bResettable);

  // Turned on, the setting is enabled now and at reset and stays internal.
  ZQControl* catalog = m->SetInternalMarks("*ZQPCMID", true);
  ASSERT_EQ(catalog, m->FindControl("*ZQPCMID"));
  EXPECT_TRUE(catalog->m_bEnabled);
  EXPECT_TRUE(catalog->m_bInitialEnabled);
  EXPECT_TRUE(catalog->m_bHiddenInDriver);
  EXPECT_TRUE(m->IsSyntheticSetting("*ZQPCMID"));
  EXPECT_FALSE(catalog->m_bResettable);
  // A key without a setting gives null and no setting is made for it, so a caller must check the
  // result before using it.
  EXPECT_EQ(m->SetInternalMarks("*ZQNothing", true), nullptr);
}

}  // namespace

// A damaged colorant count is bounded, so the walks over the slots end.
TEST(Setup, AColorantCountBeyondReasonIsBounded) {
  // A normal count is taken as it is. An empty text, a negative number and a word all give 0, and
  // a number far too large is cut to kMaxColorantSlots.
  const struct {
    const wchar_t* text;
    int32_t count;
  } cases[] = {{L"3", 3}, {L"", 0}, {L"-4", 0}, {L"x", 0}, {L"2000000000", ZQControlInfo::kMaxColorantSlots}};
  for (const auto& c : cases) {
    auto m = MakeModel();
    m->m_szZQSpecialOptions.push_back(StringPair(L"*ZQCDI_MaxN", c.text));
    EXPECT_EQ(m->GetColorantCount(), c.count) << c.text;
  }
  auto m = MakeModel();
  m->m_szZQSpecialOptions.push_back(StringPair(L"*ZQCDI_MaxN", L"2000000000"));
  // Shows that cutting the count does not cut off real slots: the bounded walk must still reach
  // slot 7, so kMaxColorantSlots cannot be lowered beneath that without failing here.
  Opt(*m, "*ZQColorant7Rip", "KDColor", {"False", "Clear"});
  m->HideColorantRipKeys();
  EXPECT_TRUE(m->IsHiddenInDriverUI(L"*ZQColorant7Rip"));
}
