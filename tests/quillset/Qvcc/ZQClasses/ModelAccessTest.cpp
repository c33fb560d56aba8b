#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

std::unique_ptr<ZQControlInfo> Printer(int scope = 0) {
  auto m = MakeModel(scope, false);
  m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
  m->AddControlToGroup(StringPair("KDLayout", "Layout"), false);
  AddOptions(*m, "*PageSize", "KDMedia", {"A4", "Letter", "CustomPageSize0"});
  AddOptions(*m, "*ZQMediaType", "KDMedia", {"Plain", "Tab"});
  AddOptions(*m, "*ZQDuplex", "KDLayout", {"None", "Long", "Short"});
  AddValue(*m, "*ZQBrightness", "KDLayout", -50, 50);
  m->CreateSettingControl("KDLayout", 7, "", StringPair("*Notes1", "Notes"), false);
  return m;
}

// ---- One setting ----

TEST(Access, GuardsOfTheCommonPattern) {
  auto m = Printer();
  m->AddControlToGroup(StringPair("KDTools", "Tools"), false);
  ZQControl* plain = new ZQControl(m.get(), "KDTools", StringPair("*ZQPlain", "Plain"), 0, "");
  ASSERT_TRUE(m->RegisterSettingControl(plain, false));
  String value = "x";
  EXPECT_EQ(m->GetCurrentValue("*ZQPlain", value), ZQ_FAILED);
  EXPECT_EQ(m->SetCurrentValue("*ZQPlain", "1"), ZQ_FAILED);
  EXPECT_EQ(m->GetCurrentValue("*Missing", value), ZQ_FAILED);
  EXPECT_EQ(value, "x");
  EXPECT_TRUE(m->IsHiddenInDriverUI("*Missing"));
  EXPECT_FALSE(m->IsSyntheticSetting("*Missing"));
  EXPECT_EQ(m->GetSettingType("*Missing"), 0u);
  EXPECT_EQ(m->GetSettingType("*ZQDuplex"), 1u);
  EXPECT_EQ(m->GetNoteMaxLength("*Notes1"), 1024u);
  EXPECT_EQ(m->GetNoteMaxLength("*ZQDuplex"), 0u);
  EXPECT_EQ(m->GetFlags("*ZQPlain"), "");
  EXPECT_FALSE(m->HasSettingKind(plain));
  bool flag = true;
  EXPECT_EQ(m->IsLocked("*ZQPlain", flag), ZQ_FAILED);
  EXPECT_EQ(m->SetLocked("*ZQDuplex", true), ZQ_OK);
  EXPECT_EQ(m->IsLocked("*ZQDuplex", flag), ZQ_OK);
  EXPECT_TRUE(flag);
  EXPECT_EQ(m->SetShownByHost("*ZQDuplex", false), ZQ_OK);
  m->IsShownByHost("*ZQDuplex", flag);
  EXPECT_FALSE(flag);
  m->IsShown("*ZQDuplex", flag);
  EXPECT_TRUE(flag);
  bool hidden = false;
  uint32_t type = 0;
  EXPECT_FALSE(m->GetHiddenAndType("*Missing", hidden, type));
  EXPECT_TRUE(m->GetHiddenAndType("*ZQDuplex", hidden, type));
  EXPECT_EQ(type, 1u);
}

TEST(Access, DefaultsAndTheDefOption) {
  auto m = Printer();
  m->FindOptionControl("*PageSize")->SetPPDDefault("A4", "A4 Text");
  m->FindOptionControl("*ZQMediaType")->SetPPDDefault("Coated", "Coated stock");
  std::vector<StringPair> pairs = {{"*PageSize", ""}, {"*Missing", "keep"}, {"*ZQMediaType", ""}};
  m->GetPPDDefaults(pairs);
  EXPECT_EQ(pairs, (std::vector<StringPair>{{"*PageSize", "A4"}, {"*Missing", "keep"}, {"*ZQMediaType", "Coated"}}));
  String out = "A4";
  EXPECT_EQ(m->GetPageSizePPDDefault(out), ZQ_FAILED);
  EXPECT_EQ(out, "A4");
  out = MakeEmptyString();
  EXPECT_EQ(m->GetPageSizePPDDefault(out), ZQ_OK);
  EXPECT_EQ(out, "A4");
  EXPECT_EQ(m->AddDefaultOption("*PageSize"), ZQ_FAILED);
  EXPECT_EQ(m->AddDefaultOption("*ZQMediaType"), ZQ_OK);
  EXPECT_EQ(m->FindOptionControl("*ZQMediaType")->FindOption("Coated")->GetDisplayText(), "Coated stock");
  EXPECT_EQ(ZQControlInfo::MakeDefaultKey("*PageSize"), "PageSizeDEF");
  AddOptions(*m, "*ZQStaple", "KDLayout", {"ZQStapleDEF", "None"});
  EXPECT_EQ(m->SetDefaultOptionAvailable("*ZQStaple", false), ZQ_OK);
  bool available = true;
  m->IsOptionAvailable("*ZQStaple", "ZQStapleDEF", available);
  EXPECT_FALSE(available);
  std::vector<String> keys;
  m->GetOptionKeys("*ZQStaple", keys);
  EXPECT_EQ(keys, (std::vector<String>{"None"}));
}

TEST(Access, ValuesCarryToTheSelectedJobs) {
  auto m = Printer();
  StartTwoJobs(*m);
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_OK);
  for (int job : {0, 1}) {
    StringPair p("*ZQDuplex", "");
    m->GetJobValue(job, p);
    EXPECT_EQ(p.value, "Long");
  }
  EXPECT_EQ(m->SetCurrentValueOnly("*ZQDuplex", "Short"), ZQ_OK);
  StringPair p("*ZQDuplex", "");
  m->GetJobValue(0, p);
  EXPECT_EQ(p.value, "Long");
  EXPECT_EQ(m->SetDefaultValue("*ZQBrightness", "10"), ZQ_OK);
  StringPair original("*ZQBrightness", "");
  m->GetJobOriginalValue(1, original);
  EXPECT_EQ(original.value, "10");
  // Enabled while its condition holds (the current duplex is "Short"), the
  // setting records the state for the jobs; each job's own values decide
  // the condition, and the bits do not keep it closed once it stops holding.
  ZQSettingControl* brightness = m->FindSettingControl("*ZQBrightness");
  brightness->m_vEnableConditions.push_back(StringPair("*ZQDuplex", "Short"));
  EXPECT_EQ(m->SetEnabled("*ZQBrightness", true), ZQ_OK);
  EXPECT_FALSE(brightness->IsEnabled());
  bool enabled = false;
  brightness->IsEnabledForJob(0, enabled);
  EXPECT_TRUE(enabled) << "job 0's duplex is \"Long\"";
  ASSERT_EQ(m->SetJobValue(1, StringPair("*ZQDuplex", "Short")), ZQ_OK);
  brightness->IsEnabledForJob(1, enabled);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_OK);
  EXPECT_TRUE(brightness->IsEnabled());
  brightness->IsEnabledForJob(1, enabled);
  EXPECT_TRUE(enabled);
  // Disabled, the setting clears the bits whatever its conditions.
  brightness->m_vEnableConditions.clear();
  m->SetEnabled("*ZQBrightness", false);
  brightness->IsEnabledForJob(1, enabled);
  EXPECT_FALSE(enabled);
  m->SetEnabled("*ZQBrightness", true);
  brightness->IsEnabledForJob(1, enabled);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(m->SetEnabled("*Missing", true), ZQ_FAILED);
}

TEST(Access, KeyTextsFlagsSubPanesAndRanges) {
  auto m = Printer();
  m->SetMixedMediaInfo(new ZQMixedMediaInfo(m.get()));
  m->GetMixedMediaInfo()->SetKeyText("", "Mixed media");
  String text;
  EXPECT_EQ(m->GetKeyText("*ZQDuplex", text), ZQ_OK);
  EXPECT_EQ(text, "*ZQDuplex");
  EXPECT_EQ(m->SetKeyText("*ZQDuplex", "Duplex"), ZQ_OK);
  m->GetKeyText("*ZQDuplex", text);
  EXPECT_EQ(text, "Duplex");
  EXPECT_EQ(m->GetKeyText("", text), ZQ_OK);
  EXPECT_EQ(text, "Mixed media");
  EXPECT_EQ(m->GetKeyText("*Unknown", text), ZQ_FAILED);
  m->FindControl("*ZQDuplex")->SetFlagWords("Impose | Rerip");
  EXPECT_TRUE(m->HasFlag("*ZQDuplex", "Rerip"));
  EXPECT_FALSE(m->HasFlag("*ZQDuplex", "Rer"));
  EXPECT_EQ(m->GetFlags("*ZQDuplex"), "Impose | Rerip");
  m->FindControl("*ZQDuplex")->SetSubGroupName("KDImageShift");
  EXPECT_TRUE(m->IsInSubPane("*ZQDuplex", "KDImageShift"));
  EXPECT_EQ(m->SetValueRange("*ZQBrightness", StringPair("10", "ten")), ZQ_OK);
  String minimum, maximum;
  int32_t step = 0;
  EXPECT_EQ(m->GetValueRange("*ZQBrightness", minimum, maximum, &step), ZQ_OK);
  EXPECT_EQ(minimum, "10");
  EXPECT_EQ(maximum, "0");
  EXPECT_EQ(m->SetValueRange("*ZQDuplex", StringPair("1", "2")), ZQ_FAILED);
  EXPECT_EQ(m->MoveKeyToGroup("*ZQDuplex", "KDMedia", "KDTray"), ZQ_OK);
  std::vector<String> keys;
  m->GetGroupKeys("KDMedia", keys, false);
  EXPECT_EQ(keys.back(), "*ZQDuplex");
  EXPECT_TRUE(m->IsInSubPane("*ZQDuplex", "KDTray"));
}

TEST(Access, OptionListsAndConflicts) {
  auto m = Printer();
  StartJob(*m);
  m->AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", ""), false, 3);
  m->SetCurrentValue("*ZQMediaType", "Tab");
  std::vector<String> keys;
  EXPECT_EQ(m->GetUnconstrainedOptionKeys("*ZQDuplex", keys), ZQ_OK);
  EXPECT_EQ(keys, (std::vector<String>{"None"}));
  std::vector<StringPair> conflicts;
  EXPECT_EQ(m->GetOptionConflicts(StringPair("*ZQDuplex", "Long"), conflicts), ZQ_OK);
  EXPECT_EQ(conflicts, (std::vector<StringPair>{{"*ZQMediaType", "Tab"}}));
  EXPECT_EQ(m->GetConstraintTag(StringPair("*ZQDuplex", "Short"), StringPair("*ZQMediaType", "Tab")), 3);
  std::vector<String> texts;
  m->SetOptionDisplayText("*ZQDuplex", "Long", "Long edge");
  m->GetOptionDisplayTexts("*ZQDuplex", texts);
  EXPECT_EQ(texts, (std::vector<String>{"None", "Long edge", "Short"}));
  EXPECT_EQ(m->SetOptionDisplayText("*ZQDuplex", "Nope", "x"), ZQ_FAILED);
  // Replacing the options takes their constraints with them.
  EXPECT_EQ(m->ReplaceControlOptions("*ZQDuplex", {{"None", "Off"}, {"Long", "On"}}), ZQ_OK);
  EXPECT_TRUE(m->FindOptionControl("*ZQDuplex")->FindOption("Long")->GetConstraints().empty());
  EXPECT_EQ(m->ReplaceControlOptions("*ZQBrightness", {{"1", "1"}}), ZQ_FAILED);
  std::vector<ZQOptionConflicts> saved;
  EXPECT_EQ(m->SetOptions("*ZQDuplex", {{"Short", "Short"}, {"Long", "x"}}, saved, true), ZQ_OK);
  keys.clear();
  m->GetOptionKeys("*ZQDuplex", keys);
  EXPECT_EQ(keys, (std::vector<String>{"None", "Long", "Short"}));
}

TEST(Access, ReplacedOptionsLeaveNoConstraintBehind) {
  // The replaced option is the constraining side of another option's rule.
  auto m = Printer();
  StartJob(*m);
  m->AddUIConstraint(StringPair("*ZQDuplex", "Long"), StringPair("*ZQMediaType", "Tab"), false, 0);
  m->SetCurrentValue("*ZQDuplex", "Long");
  EXPECT_EQ(m->ReplaceControlOptions("*ZQDuplex", {{"None", "Off"}, {"Long", "On"}}), ZQ_OK);
  EXPECT_TRUE(m->FindOptionControl("*ZQMediaType")->FindOption("Tab")->GetConstraints().empty());
  EXPECT_EQ(m->SetCurrentValue("*ZQMediaType", "Tab"), ZQ_OK);
}

TEST(Access, LockedShownAndHiddenListsSkipSyntheticSettings) {
  auto m = Printer();
  m->FindControl("*Notes1")->m_bSynthetic = true;
  EXPECT_EQ(m->SetAllLocked(true), ZQ_OK);
  std::vector<String> locked;
  m->GetLockedKeys(locked);
  EXPECT_EQ(locked, (std::vector<String>{"*PageSize", "*ZQMediaType", "*ZQDuplex", "*ZQBrightness"}));
  m->SetShownForKeys({"*ZQDuplex", "*Missing"}, false, true);
  std::vector<String> hidden;
  m->GetHiddenKeys(hidden);
  EXPECT_EQ(hidden, (std::vector<String>{"*ZQDuplex"}));
  bool byHost = true;
  m->IsShownByHost("*ZQDuplex", byHost);
  EXPECT_FALSE(byHost);
  EXPECT_FALSE(m->AreAllHidden());
  m->SetAllShown(false);
  EXPECT_TRUE(m->AreAllHidden());
  auto onlySynthetic = MakeModel();
  onlySynthetic->AddControlToGroup(StringPair("KDMedia", "Media"), false);
  AddOptions(*onlySynthetic, "*ZQA", "KDMedia", {"A"})->m_bSynthetic = true;
  EXPECT_TRUE(onlySynthetic->AreAllHidden());
}

TEST(Access, ApplicabilityAndItsReport) {
  auto m = Printer();
  StartTwoJobs(*m);
  m->SetOptionAvailable("*ZQMediaType", "Tab", false);
  EXPECT_FALSE(m->IsSettingApplicable(StringPair("*ZQMediaType", "Tab")));
  EXPECT_TRUE(m->IsSettingApplicable(StringPair("*ZQMediaType", "Plain")));
  // Disabled for a job: only that job's own value applies.
  ZQSettingControl* duplex = m->FindSettingControl("*ZQDuplex");
  m->SetJobValue(1, StringPair("*ZQDuplex", "Short"));
  duplex->SetJobEnabled(1, false);
  EXPECT_FALSE(m->IsSettingApplicable(StringPair("*ZQDuplex", "Long")));
  EXPECT_TRUE(m->IsSettingApplicable(StringPair("*ZQDuplex", "Short")));
  EXPECT_TRUE(m->IsSettingApplicable(StringPair("*CustomPageSize", "1 2")));
  std::vector<StringPair> refused;
  EXPECT_EQ(m->CollectInapplicableSettings(
                {{"*ZQMediaType", "Tab"}, {"*ZQDuplex", "Long"}, {"*ZQMediaType", "Tab"}, {"*PageSize", "A4"}}, refused),
            0);
  EXPECT_EQ(refused, (std::vector<StringPair>{{"*ZQMediaType", "Tab"}, {"*ZQDuplex", "Long"}}));
  refused.clear();
  EXPECT_EQ(m->CollectInapplicableSettings({{"*PageSize", "A4"}}, refused), 1);
}

// ---- Settings lists ----

TEST(SettingsLists, TheListsOwnSettingsDoNotConstrainEachOther) {
  auto m = Printer();
  StartJob(*m);
  m->AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", "Long"), true, 0);
  m->SetCurrentValue("*ZQMediaType", "Plain");
  m->SetCurrentValue("*ZQDuplex", "Long");
  std::vector<StringPair> rejected;
  std::map<String, std::vector<StringPair>> conflicts;
  EXPECT_EQ(m->ApplySettings({{"*ZQMediaType", "Tab"}, {"*ZQDuplex", "Long"}}, false, false, rejected, conflicts), ZQ_OK);
  EXPECT_TRUE(rejected.empty());
  EXPECT_EQ(Current(*m, "*ZQMediaType"), "Tab");
  EXPECT_EQ(Current(*m, "*ZQDuplex"), "Long");
  EXPECT_TRUE(m->GetOptionFlag("*ZQMediaType"));
  EXPECT_TRUE(m->GetOptionFlag("*ZQDuplex"));
}

TEST(SettingsLists, RefusalsAreReportedWithTheirChanges) {
  auto m = Printer();
  StartJob(*m);
  m->AddUIConstraint(StringPair("*ZQMediaType", "Tab"), StringPair("*ZQDuplex", "Long"), true, 0);
  m->SetCurrentValue("*ZQMediaType", "Tab");
  std::vector<StringPair> rejected;
  std::map<String, std::vector<StringPair>> conflicts;
  EXPECT_EQ(m->ApplySettings({{"*ZQDuplex", "Long"}, {"*ZQBrightness", "20"}}, false, false, rejected, conflicts),
            ZQ_OK);
  EXPECT_EQ(rejected, (std::vector<StringPair>{{"*ZQDuplex", "Long"}}));
  ASSERT_EQ(conflicts.count("*ZQDuplex"), 1u);
  EXPECT_EQ(conflicts["*ZQDuplex"],
            (std::vector<StringPair>{{"*ZQMediaType", "Tab"}, {"*ZQMediaType", "Plain"}}));
  EXPECT_EQ(Current(*m, "*ZQBrightness"), "20");
  EXPECT_NE(Current(*m, "*ZQDuplex"), "Long");
  // With the applicable test, an unavailable option makes the result a failure
  // while the other pairs are applied.
  m->SetOptionAvailable("*PageSize", "Letter", false);
  rejected.clear();
  EXPECT_EQ(m->ApplySettings({{"*PageSize", "Letter"}, {"*ZQBrightness", "5"}}, true, false, rejected, conflicts),
            ZQ_FAILED);
  EXPECT_EQ(Current(*m, "*ZQBrightness"), "5");
}

TEST(SettingsLists, CustomSizeTextIsTakenWithThePageSize) {
  auto m = LoadPpd(PpdText()
                       .Pane("KDMedia", "Media")
                       .Setting("*PageSize", {"A4", "Letter"}, "A4")
                       .Line("*ParamCustomPageSize Width: 1 points 72 1224")
                       .Line("*ParamCustomPageSize Height: 2 points 72 1800")
                       .Text());
  m->InitializeAfterLoad();
  std::vector<StringPair> rejected;
  std::map<String, std::vector<StringPair>> conflicts;
  m->ApplySettings({{"*CustomPageSize", "500 700"}, {"*PageSize", "CustomPageSize0"}}, false, false, rejected, conflicts);
  EXPECT_EQ(m->FormatCustomPageSize(-1), "500.000 700.000");
  std::vector<StringPair> collected;
  m->GetAllCurrentValues(collected);
  EXPECT_EQ(FindPairValue(collected, "*PageSize"), "CustomPageSize0");
  EXPECT_EQ(FindPairValue(collected, "*CustomPageSize"), "500.000 700.000");
  // Synthetic settings and settings without a value are not collected.
  for (const StringPair& p : collected) {
    EXPECT_FALSE(m->IsSyntheticSetting(p.key)) << p.key;
    EXPECT_FALSE(IsEmptyString(p.value)) << p.key;
  }
}

std::unique_ptr<ZQControlInfo> DriverWithBothSizes() {
  ModelOptions o = Driver();
  o.initialize = true;
  return LoadPpd(PpdText()
                     .Pane("KDMedia", "Media")
                     .Setting("*PageSize", {"A4", "Letter"}, "A4")
                     .Setting("*ZQPrintSize", {"A4", "CustomPrintSize"}, "A4")
                     .Line("*ParamCustomPageSize Width: 1 points 72 1224")
                     .Line("*ParamCustomPageSize Height: 2 points 72 1800")
                     .Line("*%ParamCustomPrintSize Width: 1 points 72 1224")
                     .Line("*%ParamCustomPrintSize Height: 2 points 72 1800")
                     .Text(),
                 o);
}

TEST(SettingsLists, PageSizeSettingsConsumeTheCustomSizePairs) {
  for (bool customFirst : {true, false}) {
    for (const char* value : {"CustomPageSize0", "CUSTOM", "custompagesize"}) {
      auto m = DriverWithBothSizes();
      std::vector<StringPair> list = {{"*ZQDuplex", "None"}};
      if (customFirst) list.push_back({"*CustomPageSize", "600 800"});
      list.push_back({"*PageSize", value});
      if (!customFirst) list.push_back({"*CustomPageSize", "600 800"});
      m->ApplyPageSizeSettings(list);
      EXPECT_EQ(FindPairValue(list, "*PageSize"), "") << value;
      EXPECT_EQ(FindPairValue(list, "*CustomPageSize"), "") << value;
      EXPECT_EQ(FindPairValue(list, "*ZQDuplex"), "None");
      EXPECT_EQ(FindPairValue(list, "*ZQCustomDocumentSizeWidth"), "600000") << value;
      EXPECT_EQ(FindPairValue(list, "*ZQCustomDocumentSizeHeight"), "800000");
      EXPECT_EQ(FindPairValue(list, "*ZQCustomDocumentSizeUnits"), "Point");
      EXPECT_EQ(Current(*m, "*PageSize"), "CustomPageSize0") << value;
    }
  }
  auto m = DriverWithBothSizes();
  std::vector<StringPair> a4 = {{"*PageSize", "A4"}, {"*CustomPageSize", "600 800"}};
  const std::vector<StringPair> before = a4;
  m->ApplyPageSizeSettings(a4);
  EXPECT_EQ(a4, before);
}

TEST(SettingsLists, DriverCollectsThePrintSize) {
  auto m = DriverWithBothSizes();
  m->SetCurrentValue("*ZQPrintSize", "CustomPrintSize");
  m->SetCustomPageSize("300 400");
  m->SetCurrentValue("*PageSize", "CustomPageSize0");
  m->SetCustomPrintSize("100 200");
  std::vector<StringPair> collected;
  m->CollectCurrentValues({"*ZQPrintSize", "*PageSize", "*Missing"}, collected);
  EXPECT_EQ(collected, (std::vector<StringPair>{{"*ZQPrintSize", "CustomPrintSize"},
                                                {"*CustomPrintSize", "300.000 400.000"},
                                                {"*PageSize", "CustomPageSize0"},
                                                {"*CustomPageSize", "100.000 200.000"}}));
}

// ---- Accounting keys, sub-panes and on/off settings ----

TEST(Accounting, FullAndShortSets) {
  std::vector<String> full, brief;
  ZQControlInfo::GetAccountingKeys(full);
  ZQControlInfo::GetAccountingKeysShort(brief);
  EXPECT_EQ(full.size(), 36u);
  EXPECT_EQ(brief.size(), 30u);
  auto at = [&full](const char* k) { return std::find(full.begin(), full.end(), String(k)) - full.begin(); };
  EXPECT_LT(at("*QVUserAuthWindows"), at("*QVUserAuthGuest"));
  EXPECT_EQ(std::find(brief.begin(), brief.end(), String("*ZQDSPassword")), brief.end());
}

TEST(Accounting, UserAuthenticationPaneOfTheDriver) {
  for (int scope : {1, 0}) {
    auto m = MakeModel(scope, false);
    m->AddControlToGroup(StringPair("KDJobInfo", "Job"), false);
    EXPECT_EQ(m->AddSubPane("KDJobInfo", StringPair("KDUserAuthentication", "User"), "x"), ZQ_OK);
    EXPECT_EQ(m->FindControl("*QVUserAuthWindows") != nullptr, scope == 1);
    EXPECT_EQ(m->FindControl("*QVUserAuthGuest") != nullptr, scope == 1);
  }
  auto noGroup = MakeModel(1, false);
  EXPECT_EQ(noGroup->AddSubPane("KDJobInfo", StringPair("KDUserAuthentication", "User"), ""), ZQ_FAILED);
  ASSERT_TRUE(noGroup->FindOptionControl("*QVUserAuthWindows"));
  StringPair windows, guest;
  noGroup->FindOptionControl("*QVUserAuthWindows")->GetPPDDefaultPair(windows);
  noGroup->FindOptionControl("*QVUserAuthGuest")->GetPPDDefaultPair(guest);
  EXPECT_EQ(windows, StringPair("True", "On"));
  EXPECT_EQ(guest, StringPair("False", "Off"));
  ZQOptionControl* g = noGroup->FindOptionControl("*QVUserAuthGuest");
  EXPECT_EQ(g->GetTypeCode(), 2u);
  EXPECT_EQ(g->GetFlagWords(), "Column|Opsdesk|Impose|Spooler");
  EXPECT_EQ(g->GetSubGroupName(), "KDUserAuthentication");
  EXPECT_EQ(g->GetOptions()[0]->GetKeyword(), "False");
  EXPECT_EQ(g->GetOptions()[1]->GetDisplayText(), "On");
  EXPECT_EQ(FindPairValue(noGroup->m_szLocStrings, "*QVUserAuthGuest"), "I'm a Guest");
}

// ---- Printer attribute flags and subset finishing ----

TEST(Attributes, TabLimitsAndFlagsReadTheSpecialOptions) {
  auto m = MakeModel();
  EXPECT_EQ(m->GetTabMaxCut(), 15);
  EXPECT_EQ(m->GetTabMaxNum(), 99);
  m->AddSpecialOption("*ZQTabMaxCut", "x7");
  m->AddSpecialOption("*ZQTabMaxNum", "42 tabs");
  m->AddSpecialOption("*Brava", "true");
  m->AddSpecialOption("*ZQShowDocumentSizeUI", "True");
  EXPECT_EQ(m->GetTabMaxCut(), 0);
  EXPECT_EQ(m->GetTabMaxNum(), 42);
  EXPECT_FALSE(m->IsBravaPrinter());
  EXPECT_TRUE(m->ShowDocumentSizeUI());
  EXPECT_FALSE(m->IsConsumableHideToner());
  m->m_szZQKeyValues.push_back(StringPair("ZQFeature", "ABC"));
  EXPECT_EQ(m->FindKeyValue("ZQFeature", "abc"), "abc");
  EXPECT_EQ(m->FindKeyValue("zqfeature", "abc"), "");
  AddOptions(*m, "*ZQGale", "KDGale", {"A"});
  EXPECT_TRUE(m->IsGaleGroupKey("*ZQGale"));
}

TEST(Attributes, SubsetFinishingKeysAndUse) {
  auto m = Printer();
  EXPECT_EQ(m->GetSubsetFinishingKey(), "");
  AddOptions(*m, "*ZQSubsetFinishingInUse", "KDLayout", {"False", "True"});
  m->SetCurrentValue("*ZQSubsetFinishingInUse", "True");
  EXPECT_FALSE(m->IsSubsetFinishingInUse(-1));
  m->SetMixedMediaInfo(new ZQMixedMediaInfo(m.get()));
  EXPECT_EQ(m->GetSubsetFinishingKey(), "*ZQSubsetFinishingInUse");
  StartTwoJobs(*m);
  m->SetJobValue(1, StringPair("*ZQSubsetFinishingInUse", "True"));
  EXPECT_TRUE(m->IsSubsetFinishingInUse(-1));
  EXPECT_FALSE(m->IsSubsetFinishingInUse(0));
  ZQMMSetting entry;
  entry.m_vSettings = {{"*StapleSet1", "1-3"}};
  m->GetMixedMediaInfo()->AddEntry(1, entry);
  m->ResetSubsetFinishingJobs(-1);
  StringPair after("*ZQSubsetFinishingInUse", "");
  m->GetJobValue(1, after);
  EXPECT_EQ(after.value, "False");
  EXPECT_TRUE(m->IsSubsetFinishingInList({{"ZQSubsetFinishingInUse", "True"}}));
  EXPECT_FALSE(m->IsSubsetFinishingInList({{"*ZQSubsetFinishingInUse", "False"}, {"ZQSubsetFinishingInUse", "True"}}));
  const std::vector<StringPair> settings = {{"*PageRange1", "1"}, {"*ZQDuplex", "None"}, {"*FinishCount", "2"},
                                            {"FinishCounts", "3"}, {"*PunchSetA", "x"}};
  std::vector<size_t> positions;
  m->FindSubsetFinishingKeys(settings, positions);
  EXPECT_EQ(positions, (std::vector<size_t>{0, 2, 4}));
  std::vector<StringPair> out = {{"FinishCount", "9"}};
  m->BlankSubsetFinishingKeys(out, settings);
  EXPECT_EQ(out, (std::vector<StringPair>{{"FinishCount", ""}, {"PageRange1", ""}, {"PunchSetA", ""}}));
}

// ---- Tab sets and small operations ----

TEST(Tabs, LockedAndInitiallyLockedTabs) {
  auto m = MakeModel();
  m->SetTabsLocked({"KDMedia", "KDColor"}, true);
  m->SetTabLocked("KDMedia", false);
  EXPECT_FALSE(m->IsTabLocked("KDMedia"));
  EXPECT_TRUE(m->IsTabInitiallyLocked("KDMedia"));
  m->SetTabLocked("KDLayout", true);
  std::vector<String> tabs = {"first"};
  m->GetLockedTabs(tabs);
  EXPECT_EQ(tabs, (std::vector<String>{"first", "KDColor", "KDLayout"}));
  m->SetTabsHidden({"KDB", "KDA"}, true);
  m->SetTabsHidden({"KDB"}, false);
  std::vector<String> hidden;
  m->GetHiddenTabs(hidden);
  EXPECT_EQ(hidden, (std::vector<String>{"KDA"}));
  EXPECT_TRUE(m->IsTabInitiallyHidden("KDB"));
}

// The members most models leave empty: a model answers them as empty until it
// writes one, and what one model writes no other model sees.
TEST(SeldomMembers, EachModelKeepsItsOwn) {
  auto a = Printer(), b = Printer();
  a->SetTabLocked("KDMedia", false);
  a->SetTabHidden("KDMedia", false);
  a->ClearSettingsSnapshots();
  a->ClearCurvePresets();
  a->SetDynamicKeyValues({});
  a->StoreExtraConditionLists({}, {});
  EXPECT_EQ(&a->Seldom(), &ZQControlInfo::NoSeldomMembers()) << "nothing was written";
  std::vector<String> tabs;
  a->GetLockedTabs(tabs);
  a->GetHiddenTabs(tabs);
  EXPECT_TRUE(tabs.empty());
  String key = "before", iv = "before";
  a->GetEncryptKey(key);
  a->GetEncryptIV(iv);
  EXPECT_EQ(key, "");
  EXPECT_EQ(iv, "");
  KeyValuePairList snapshot;
  EXPECT_FALSE(a->GetSettingsSnapshot(0, snapshot));
  EXPECT_TRUE(a->GetColourDefaults().empty());

  a->SetTabsLocked({"KDMedia"}, true);
  a->SetTabHidden("KDLayout", true);
  a->SetEncryptKeys("key", "iv");
  ASSERT_TRUE(a->StoreSettingsSnapshot(0, {KeyValuePair("*ZQDuplex", "Long")}));
  a->AppendKeyValuePairs({"ZQColorantArea_Clear"}, {"Clear"});
  std::map<String, ZQServerRecord> records;
  records["N1"] = ZQServerRecord{"N-colour", {StringPair("k", "v")}};
  a->SetNColorOptions(records);
  const ZQOption* tab = a->FindOptionControl("*ZQMediaType")->FindOption("Tab");
  ASSERT_EQ(a->RegisterOptionWithMarker("*ZQMediaType", tab, "EFBBBF"), ZQ_OK);
  for (ZQControlInfo* m : {a.get(), b.get()}) {
    const bool own = m == a.get();
    EXPECT_EQ(m->IsTabLocked("KDMedia"), own);
    EXPECT_EQ(m->IsTabInitiallyLocked("KDMedia"), own);
    EXPECT_EQ(m->IsTabHidden("KDLayout"), own);
    String stored;
    m->GetEncryptKey(stored);
    EXPECT_EQ(stored, own ? "key" : "");
    KeyValuePairList settings;
    EXPECT_EQ(m->GetSettingsSnapshot(0, settings), own);
    String pending, text, marker;
    m->GetPendingKeyValue("ZQColorantArea_Clear", pending);
    EXPECT_EQ(pending, own ? "Clear" : "");
    std::vector<StringPair> list;
    m->GetNColorOption("N1", list, text);
    EXPECT_EQ(text, own ? "N-colour" : "");
    EXPECT_EQ(m->GetOptionMarker("*ZQMediaType", "Tab", marker), own);
  }
  EXPECT_EQ(&b->Seldom(), &ZQControlInfo::NoSeldomMembers());
}

TEST(SmallOperations, KeyOrderIsTheFrameworksOrder) {
  const std::vector<String> texts = {String(L""), String(L"a"), String(L"ab"), String(L"b"), String(L"*PageSize"),
                                     String(L"\uD7FF"), String(L"\uE000"), String(L"\uFFFF"), String(L"\U00010000"),
                                     String(L"\U0010FFFF"), String(L"x\U00010000"), String(L"x\uFFFF"),
                                     String(L"x\U00010001")};
  ZQKeyLess less;
  for (const String& a : texts)
    for (const String& b : texts) EXPECT_EQ(less(a, b), a < b) << a.ToStdString() << " " << b.ToStdString();
  EXPECT_EQ(ZQIntText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(ZQIntText(0), "0");
  EXPECT_EQ(ZQIntText(4711), IntToString(4711));
}

TEST(SmallOperations, TextHelpers) {
  struct Case {
    int32_t in;
    int32_t out;
  };
  for (const Case& c : {Case{3, 10}, Case{10, 10}, Case{14, 10}, Case{15, 20}, Case{16, 20}, Case{104, 100}, Case{0, 0}}) {
    int32_t v = c.in;
    RoundToTens(v);
    EXPECT_EQ(v, c.out) << c.in;
  }
  std::vector<StringPair> list = {{"a", "x"}, {"b", "y"}, {"a", "z"}};
  RemoveKeys({{"a", "1"}}, list);
  EXPECT_EQ(list, (std::vector<StringPair>{{"b", "y"}, {"a", "z"}}));
  EXPECT_EQ(ReadLeadingInt("  -12ab"), -12);
  EXPECT_EQ(ReadLeadingInt("x12"), 0);
  EXPECT_EQ(ReadLeadingInt("99999999999999999999"), 2147483647);
  std::vector<StringPair> keys = {{"*A", "1"}, {"B", "2"}};
  StripKeyAsterisks(keys);
  EXPECT_EQ(keys, (std::vector<StringPair>{{"A", "1"}, {"B", "2"}}));
  int32_t w = -1, h = -1;
  ParseSizePair(w, h, "100");
  EXPECT_EQ(w, 100000);
  EXPECT_EQ(h, -1);
  ParseSizePair(w, h, " 50");
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 50000);
  EXPECT_TRUE(ZQControlInfo::IsCustomPageSizeKey("*CustomPageSize"));
  EXPECT_FALSE(ZQControlInfo::IsCustomPageSizeOption("CustomPageSize"));
}

}  // namespace
