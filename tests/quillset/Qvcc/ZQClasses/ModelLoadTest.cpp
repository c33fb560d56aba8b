/*
 * Checks how a printer model is built from description text or an XML file, what loading and
 * initialisation then change in it, and which type codes its settings end up with. A test either
 * fills an empty model from NewModel by hand or composes a description with PpdText and passes it
 * to LoadPpd, then reads the result through the model's look-ups. ModelOptions selects the mode:
 * driver or not, two-way communication, conversion, and whether initialisation is wanted. The
 * models are separate from one another, but the module folder is set outside them, so the test
 * that sets it also puts it back.
 */
#include <string>

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"
#include "tests/quillset/Qvcc/ZQClasses/PpdLoader.h"

using namespace zqtest;

namespace {

// A missing setting and a setting of another kind both give an empty list, so a comparison with a
// non-empty list also proves that the option setting exists. The keys keep the order of the
// options, which the callers rely on when they compare whole lists or index into them.
std::vector<String> OptionKeys(ZQControlInfo& m, const char* key) {
  std::vector<String> keys;
  if (ZQOptionControl* o = m.FindOptionControl(key))
    for (const ZQOption* opt : o->GetOptions()) keys.push_back(opt->GetKeyword());
  return keys;
}

// The cast gives null when the key is unknown and also when the setting is not a value setting.
// Tests can therefore use it to prove that an option setting was replaced, but must check the
// pointer before relying on it where a replacement may not have happened.
ZQValueControl* Value(ZQControlInfo& m, const char* key) { return dynamic_cast<ZQValueControl*>(m.FindControl(key)); }

// ---- Construction and loading ----

TEST(ModelLoad, ConstructionFollowsTheDescriptionLanguage) {
  for (int pdl : {0, 1, 3}) {
    ModelOptions o;
    o.pdl = pdl;
    o.convert = true;
    auto m = NewModel(o);
    EXPECT_EQ(m->m_strDefaultFont, pdl == 1 ? "Arial" : "Helvetica");
    EXPECT_EQ(m->m_strOEM, "Zqn");
    // Conversion mode needs a description language other than 1.
    EXPECT_EQ(m->GetGroupControl()->IsStandardLayout(), pdl != 1);
    // The marker for an empty value is a string of one character with code 255, not a string of
    // length zero. Expectations about empty values therefore compare with MakeEmptyString() or ask
    // IsEmptyString() instead of comparing with "".
    EXPECT_EQ(MakeEmptyString(), String(wxUniChar(255)));
  }
}

TEST(ModelLoad, ReducedDescriptionSetsTheLanguageAndKeepsTheFont) {
  ModelOptions o;
  o.extension = "PDD";
  ZQResult r = -1;
  // The font keeps the value it had from construction: neither the DefaultFont line nor the change
  // to language 1 touches it. A model constructed with language 1 would have Arial instead, so the
  // two ways of reaching that language differ in their font.
  auto m = LoadPpd("*DefaultFont: Courier\n", o, &r);
  EXPECT_EQ(r, ZQ_OK);
  EXPECT_EQ(m->m_zqPDL, 1);
  EXPECT_EQ(m->m_strDefaultFont, "Helvetica");
}

TEST(ModelLoad, KeyValuesAreRenamedOnlyInConversionMode) {
  for (bool convert : {true, false}) {
    ModelOptions o;
    o.convert = convert;
    auto m = NewModel(o);
    // The renaming happens as the pair is stored, so the first stored entry already shows the
    // final key. Code that searches the stored pairs in conversion mode has to use the new name.
    m->AddKeyValue("ZQMixedMediaInsertion", "OPD");
    EXPECT_EQ(m->m_szZQKeyValues.front().key, convert ? "ZQEnableMixedMediaInsertion" : "ZQMixedMediaInsertion");
  }
}

TEST(ModelLoad, OnlyCompleteConstraintPairsAreAdded) {
  auto m = NewModel(ModelOptions());
  AddOptions(*m, "*ZQA", "", {"None", "X"});
  AddOptions(*m, "*ZQB", "", {"None", "Y", "Z"});
  // Entries are taken two at a time: the first two form one constraint, the next two another, and
  // the fifth has no partner and is dropped without an error. The blank option in the first pair
  // reaches Y, which no entry names, but leaves None alone. X takes part in both complete pairs
  // and still ends up with a single constraint entry.
  EXPECT_EQ(m->AddUIConstraintPairs({{"*ZQA", "X"}, {"*ZQB", ""}, {"*ZQB", "Z"}, {"*ZQA", "X"}, {"*ZQA", "X"}}),
            ZQ_OK);
  ZQOptionControl* b = m->FindOptionControl("*ZQB");
  EXPECT_EQ(b->FindOption("None")->GetConstraints().size(), 0u);
  EXPECT_EQ(b->FindOption("Y")->GetConstraints().size(), 1u);
  EXPECT_EQ(m->FindOptionControl("*ZQA")->FindOption("X")->GetConstraints().size(), 1u);
}

TEST(ModelLoad, SetMaxCopiesNeedsTheCopiesSetting) {
  auto none = NewModel(ModelOptions());
  EXPECT_EQ(none->SetMaxCopies(50), ZQ_FAILED);
  // The copies setting is not in the description; it is added during loading because the KDBasic
  // group exists. The model above has no such setting, so its call fails rather than creating one.
  auto m = LoadPpd(PpdText().Pane("KDBasic", "Basic").Text());
  ASSERT_TRUE(Value(*m, "*num copies"));
  EXPECT_EQ(m->SetMaxCopies(50), ZQ_OK);
  EXPECT_EQ(Value(*m, "*num copies")->GetMaximum(), 50);
  // The control keeps a scaled and an unscaled maximum. Both have to move together, or a later
  // change of scale would start from the old limit.
  EXPECT_FLOAT_EQ(Value(*m, "*num copies")->m_fUnscaledMaximum, 50.f);
}

TEST(ModelLoad, XmlConfigurationIsReadAsPairs) {
  qvtest::TempDir dir;
  const wxString path = dir.File("ui.xml");
  qvtest::WriteFile(path,
                    "<?xml version=\"1.0\"?>\n<UIConfig>\n <Group>\n  <Key Control=\"*ZQA\">on</Key>\n"
                    "  <Plain>text</Plain>\n </Group>\n <Other><Key>x</Key></Other>\n</UIConfig>\n");
  auto m = NewModel(ModelOptions());
  EXPECT_EQ(m->LoadPrinterDescription(path, wxConvUTF8), ZQ_OK);
  std::vector<StringPair> pairs;
  EXPECT_EQ(m->ReadXmlKeyValues(path, pairs), ZQ_OK);
  // A Control attribute supplies the key when there is one, otherwise the element's own name does,
  // which is why the second Key element is read as "Key". The enclosing Group and Other elements
  // produce no pair, and the pairs come in document order.
  EXPECT_EQ(pairs, (std::vector<StringPair>{{"*ZQA", "on"}, {"Plain", "text"}, {"Key", "x"}}));
  // The elements are left open, so the text is not well-formed XML and loading has to report a
  // failure instead of keeping what was read up to the end.
  qvtest::WriteFile(path, "<UIConfig><Group>");
  EXPECT_EQ(m->LoadPrinterDescription(path, wxConvUTF8), ZQ_FAILED);
  EXPECT_EQ(m->ReadXmlKeyValues(dir.File("missing.xml"), pairs), ZQ_FAILED);
}

// ---- Fix-ups after reading ----

TEST(FixUps, CustomSizeOptionsAreAdded) {
  const std::string text = PpdText()
                               .Setting("*PageSize", {"A4", "CustomPageSize0"}, "A4", "KDMedia", "Opsdesk")
                               .Setting("*ZQPrintSize", {"A4"}, "A4", "KDMedia", "Opsdesk")
                               .Text();
  auto opd = LoadPpd(text);
  // The description already lists CustomPageSize0, and the load appends another without looking
  // for a duplicate, so the key appears twice. A search by key then gives the one that carries the
  // description's text, as the next check shows.
  EXPECT_EQ(OptionKeys(*opd, "*PageSize"), (std::vector<String>{"A4", "CustomPageSize0", "CustomPageSize0"}));
  EXPECT_EQ(opd->FindOptionControl("*PageSize")->FindOption("CustomPageSize0")->GetDisplayText(),
            "CustomPageSize0 Text");
  EXPECT_EQ(OptionKeys(*opd, "*ZQPrintSize"), (std::vector<String>{"A4"}));
  // The driver options and the extra description line are introduced together, so this case shows
  // the combined effect and does not tell which of the two brings in CustomPrintSize.
  auto driver = LoadPpd(text + "*%CustomPrintSize True\n", Driver());
  EXPECT_EQ(driver->FindOptionControl("*PageSize")->FindOption("CustomPageSize0")->GetDisplayText(), "");
  EXPECT_EQ(OptionKeys(*driver, "*ZQPrintSize"), (std::vector<String>{"A4", "CustomPrintSize"}));
}

TEST(FixUps, CopiesSettingGoesToTheFirstGroupThatExists) {
  // Both groups exist and KDBasic comes first in the description, yet the setting goes to
  // KDZQNotes. The choice follows a fixed order of preference, not the order of the groups in the
  // text. With KDMedia as the sole group no candidate is found and the setting is not created.
  auto basic = LoadPpd(PpdText().Pane("KDBasic", "Basic").Pane("KDZQNotes", "Notes").Text());
  ASSERT_TRUE(basic->FindControl("*num copies"));
  EXPECT_EQ(basic->FindControl("*num copies")->GetGroupName(), "KDZQNotes");
  auto v = Value(*basic, "*num copies");
  EXPECT_EQ(v->GetMinimum(), 1);
  EXPECT_EQ(v->GetMaximum(), 9999);
  EXPECT_EQ(v->GetFlagWords(), "Impose");
  String ppd;
  basic->GetPPDDefault("*num copies", ppd);
  EXPECT_EQ(ppd, "1");
  EXPECT_EQ(FindPairValue(basic->m_szLocStrings, "*num copies"), "Copies");
  auto none = LoadPpd(PpdText().Pane("KDMedia", "Media").Text());
  EXPECT_FALSE(none->FindControl("*num copies"));
}

TEST(FixUps, ScaleOptionsBecomeAValueSetting) {
  struct Case {
    std::initializer_list<const char*> options;
    const char* def;
    int32_t minimum;
    int32_t maximum;
    const char* ppd;
  };
  // The order of the options does not matter: 400, 100, 25 and 25, 400 both give the range 25 to
  // 400. The DEF option is not a number, so it stays out of the range, and as the default it turns
  // into 100. A default that is not among the options is kept, as in the second case, and a single
  // option gives a range of one value.
  const Case cases[] = {{{"ZQScaleDEF", "400", "100", "25"}, "ZQScaleDEF", 25, 400, "100"},
                        {{"25", "400"}, "100", 25, 400, "100"},
                        {{"50"}, "50", 50, 50, "50"}};
  for (const Case& c : cases) {
    auto m = LoadPpd(PpdText().Setting("*ZQScale", c.options, c.def, "KDLayout").Text());
    ZQValueControl* v = Value(*m, "*ZQScale");
    ASSERT_TRUE(v) << c.def;
    EXPECT_EQ(v->GetMinimum(), c.minimum);
    EXPECT_EQ(v->GetMaximum(), c.maximum);
    EXPECT_EQ(v->GetGroupName(), "KDLayout");
    String value, ppd;
    v->GetCurrentValue(value);
    // The new setting starts without a current value. The default is held separately as the
    // description's default, which is why it is read through the model in the next step.
    EXPECT_TRUE(IsEmptyString(value));
    m->GetPPDDefault("*ZQScale", ppd);
    EXPECT_EQ(ppd, c.ppd);
  }
}

TEST(FixUps, ScaleWithTooFewEnabledOptionsStaysAnOptionSetting) {
  // Only the DEF option: there is no maximum to read.
  auto m = LoadPpd(PpdText().Setting("*ZQScale", {"ZQScaleDEF"}, "ZQScaleDEF", "KDLayout").Text());
  EXPECT_TRUE(m->FindOptionControl("*ZQScale"));
  auto n = NewModel(ModelOptions());
  ZQOptionControl* scale = AddOptions(*n, "*ZQScale", "", {"10", "20"});
  // Unavailable options do not count towards the range. With both switched off there is no minimum
  // or maximum left, so the builder returns null instead of a setting with an invented range.
  scale->SetOptionAvailable("10", false);
  scale->SetOptionAvailable("20", false);
  EXPECT_EQ(n->BuildScaleValueSetting(scale), nullptr);
}

TEST(FixUps, MasterOptionsGrowToTheMasterCount) {
  PpdText base;
  base.Setting("*ZQUseMaster",
               {"None", "Master1", "Master2", "Master3", "Master4", "Master5", "Master6", "Master7", "Master8",
                "Master9", "Master10", "Master11", "Master12", "Master13", "Master14", "Master15"},
               "None", "KDVDP");
  // The description gives no master count, so 100 is assumed. None sits at index 0 and master n at
  // index n, which makes 101 entries and puts Master100 at index 100.
  auto m = LoadPpd(base.Text());
  std::vector<String> keys = OptionKeys(*m, "*ZQUseMaster");
  ASSERT_EQ(keys.size(), 101u);
  EXPECT_EQ(keys[16], "Master16");
  EXPECT_EQ(keys[100], "Master100");
  EXPECT_EQ(m->FindOptionControl("*ZQUseMaster")->FindOption("Master100")->GetDisplayText(), "100");
  // Ten masters need 11 options and the list already has 16, so loading leaves it as it is: at
  // this stage the list can grow but is not cut. The builder is copied because its calls change it
  // in place, and the later cases still need the base without a count.
  auto ten = LoadPpd(PpdText(base).Special("*NumberOfDatavaneMasters", "10").Text());
  EXPECT_EQ(OptionKeys(*ten, "*ZQUseMaster").size(), 16u);
  // A master count beyond reason does not make the model unbounded.
  auto huge = LoadPpd(PpdText().Special("*NumberOfDatavaneMasters", "2000000000").Text() + base.Text());
  EXPECT_EQ(OptionKeys(*huge, "*ZQUseMaster").size(), 10000u);
  // The driver keeps the description's options, and a reset trims to the count.
  EXPECT_EQ(OptionKeys(*LoadPpd(base.Text(), Driver()), "*ZQUseMaster").size(), 16u);
  // The two extra options raise the list from 16 to 18. The reset then cuts it to None plus ten
  // masters, which gives 11.
  ten->FindOptionControl("*ZQUseMaster")->AppendOptions({{"Extra1", "e"}, {"Extra2", "e"}});
  ten->ResetJobSettings();
  EXPECT_EQ(OptionKeys(*ten, "*ZQUseMaster").size(), 11u);
  // A negative count keeps the first option when trimming.
  auto negative = LoadPpd(PpdText(base).Special("*NumberOfDatavaneMasters", "-5").Text(), Driver());
  // A count of -5 plus one for None would be -4 entries, so the length is held at no less than
  // one. The driver options matter here because the load then leaves the 16 options for the reset
  // to trim.
  negative->ResetJobSettings();
  EXPECT_EQ(OptionKeys(*negative, "*ZQUseMaster"), (std::vector<String>{"None"}));
}

TEST(FixUps, TrimmedMasterOptionsTakeTheirConstraintsAlong) {
  auto m = LoadPpd(PpdText()
                       .Pane("KDVDP", "VDP")
                       .Special("*NumberOfDatavaneMasters", "1")
                       .Setting("*ZQUseMaster", {"None", "M1", "M2", "M3"}, "None", "KDVDP")
                       .Setting("*ZQDuplex", {"None", "Long"}, "None", "KDVDP")
                       .Line("*UIConstraints: *ZQUseMaster M3 *ZQDuplex Long")
                       .Text());
  StartJob(*m);
  // The option about to be removed is made the current value and is also named by a constraint.
  // The reset has to cope with both, since a constraint that outlived M3 could go on restricting
  // Long although nobody could deselect M3 any more.
  m->SetCurrentValue("*ZQUseMaster", "M3");
  m->ResetJobSettings();
  std::vector<String> keys;
  m->GetOptionKeys("*ZQUseMaster", keys);
  EXPECT_EQ(keys, (std::vector<String>{"None", "M1"}));
  // No constraint is left that names the removed option.
  EXPECT_TRUE(m->FindOptionControl("*ZQDuplex")->FindOption("Long")->GetConstraints().empty());
  StartJob(*m);
  EXPECT_EQ(m->SetCurrentValue("*ZQDuplex", "Long"), ZQ_OK);
}

TEST(FixUps, MasterTextsUseTheNamesOrTheFallback) {
  auto m = NewModel(ModelOptions());
  AddOptions(*m, "*ZQUseMaster", "", {"None", "M1", "M2", "M3"});
  // A name is matched to an option by its number, which equals the option's index: "Proof" with
  // "2" lands on the third entry. Option 1 has no name and takes the fallback text, and None at
  // index 0 is left unchanged.
  EXPECT_TRUE(m->SetMasterOptionTexts("*ZQUseMaster", {{"Proof", "2"}}, "Unnamed"));
  ZQOptionControl* o = m->FindOptionControl("*ZQUseMaster");
  EXPECT_EQ(o->GetOptionAt(0)->GetDisplayText(), "None");
  EXPECT_EQ(o->GetOptionAt(1)->GetDisplayText(), "1: Unnamed");
  EXPECT_EQ(o->GetOptionAt(2)->GetDisplayText(), "2: Proof");
  // The result tells whether something changed. The same names a second time give false, and so
  // does a key that has no setting, so false alone does not mean that the setting exists.
  EXPECT_FALSE(m->SetMasterOptionTexts("*ZQUseMaster", {{"Proof", "2"}}, "Unnamed"));
  EXPECT_FALSE(m->SetMasterOptionTexts("*ZQNone", {}, "x"));
}

TEST(FixUps, PageRangeOptionsBecomeAPageRangeSetting) {
  auto m = LoadPpd(PpdText()
                       .Pane("KDJobInfo", "Job")
                       .Pane("KDMedia", "Media")
                       .Setting("*ZQPageRange", {"All", "Even", "Odd"}, "All", "KDJobInfo")
                       .Setting("*ZQMediaType", {"Plain", "Tab"}, "Plain")
                       .Line("*UIConstraints: *ZQMediaType Tab *ZQPageRange Even")
                       .Text());
  ZQControl* c = m->FindControl("*ZQPageRange");
  // The replacement keeps the key and the group of the option setting it stands in for. It still
  // answers to FindOptionControl, so callers that treat it as an option setting continue to work.
  ASSERT_TRUE(dynamic_cast<ZQPageRangeControl*>(c));
  EXPECT_EQ(c->GetGroupName(), "KDJobInfo");
  std::vector<String> keys;
  m->GetGroupKeys("KDJobInfo", keys, false);
  EXPECT_EQ(keys, (std::vector<String>{"*num copies", "*ZQPageRange"}));
  // Constraints read after the replacement attach to the new setting.
  StartJob(*m);
  m->SetCurrentValue("*ZQMediaType", "Tab");
  EXPECT_EQ(m->SetCurrentValue("*ZQPageRange", "Even"), ZQ_CONSTRAINED);
  m->SetCurrentValue("*ZQMediaType", "Plain");
  EXPECT_EQ(m->SetCurrentValue("*ZQPageRange", "Even"), ZQ_OK);
  // "1-3" is not among the described options, yet it is accepted as a value, and afterwards an
  // option with that key can be found. The set of options therefore depends on the values that
  // were set before.
  EXPECT_EQ(m->SetCurrentValue("*ZQPageRange", "1-3"), ZQ_OK);
  EXPECT_TRUE(m->FindOptionControl("*ZQPageRange")->FindOption("1-3"));
}

TEST(FixUps, DriverPanesAndMonitoringSettings) {
  qvtest::TempDir dir;
  const wxString module = dir.File("lib");
  ASSERT_TRUE(wxMkdir(module));
  // The presets file lies in the parent of the module folder, so the look-up starts one level
  // above the folder given here. The name is the PC file name without its extension, followed by a
  // fixed ending.
  SetModuleFolder(module);
  qvtest::WriteFile(dir.File("XY4711briskfactorypresets.xml"), "<BriskPresets/>");
  struct Case {
    bool bidi;
    const char* hideToner;
    const char* pcFile;
    std::vector<int32_t> panes;
  };
  // Each pane depends on one condition: 2519 on two-way communication, 2514 on the toner not being
  // hidden, 2520 on the presets file being found. The third case has no matching file and so lacks
  // 2520. The list is compared in order, so the sequence of the panes is checked too.
  const Case cases[] = {{true, "True", "XY4711.PPD", {2519, 2520}},
                        {false, "False", "XY4711.PPD", {2514, 2520}},
                        {true, "false", "Other.PPD", {2519, 2514}},
                        // Folders in the server's file name do not move the look-up.
                        {false, "True", "../../x/XY4711.PPD", {2520}},
                        {false, "True", "..", {}}};
  for (const Case& c : cases) {
    ModelOptions o = Driver();
    o.bidi = c.bidi;
    auto m = LoadPpd(PpdText()
                         .Special("*ZQConsumableHideToner", c.hideToner)
                         .Line(std::string("*PCFileName: \"") + c.pcFile + "\"")
                         .Pane("KDMedia", "Media")
                         .Text(),
                     o);
    std::vector<int32_t> panes;
    for (const auto& g : m->GetGroupControl()->GetGroups())
      if (g.IsFixedPane()) panes.push_back(g.id);
    EXPECT_EQ(panes, c.panes) << c.pcFile << " " << c.hideToner;
    // The two monitoring settings follow the same condition as pane 2514. They have to appear and
    // disappear with it, whatever the other two conditions are.
    const bool monitoring = String(c.hideToner) != "True";
    EXPECT_EQ(m->FindControl("*ZQShowSpoolscope") != nullptr, monitoring);
    EXPECT_EQ(m->FindControl("*ZQSpoolscope") != nullptr, monitoring);
  }
  auto opd = LoadPpd(PpdText().Line("*PCFileName: \"XY4711.PPD\"").Text());
  // Outside the driver the presets file is still found, but no pane is added for it. The look-up
  // and the building of panes are separate steps.
  EXPECT_TRUE(opd->HasBriskFactoryPresetsFile());
  EXPECT_FALSE(opd->GetGroupControl()->GetGroups().size());
  // The folder outlives the models of this test, while the temporary directory does not. Without
  // this line later tests would search a path that no longer exists.
  SetModuleFolder(String());
}

// ---- Initialisation ----

TEST(Initialize, InstallableOptionsBecomeSyntheticAndDisabled) {
  ModelOptions o;
  o.initialize = true;
  auto m = LoadPpd(PpdText()
                       .Pane("ZQPPInstallableOptions", "Installed")
                       .Setting("*Finisher", {"None", "Booklet"}, "None", "ZQPPInstallableOptions")
                       .Text(),
                   o);
  ZQControl* c = m->FindControl("*Finisher");
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->m_bEnabled);
  EXPECT_FALSE(c->m_bInitialEnabled);
  EXPECT_TRUE(c->m_bHiddenInDriver);
  EXPECT_TRUE(c->m_bSynthetic);
  EXPECT_FALSE(c->m_bResettable);
  // Restoring the control states must not clear the synthetic mark, or an installable option would
  // turn back into an ordinary setting after the first restore.
  m->RestoreControlStates();
  EXPECT_TRUE(c->m_bSynthetic);
}

TEST(Initialize, RecordsAndSettingsOfTheModel) {
  ModelOptions o = Driver();
  o.initialize = true;
  auto m = LoadPpd(PpdText()
                       .Setting("*PageSize", {"A4", "Letter"}, "A4")
                       .Line("*ParamCustomPageSize Width: 1 points 72 1224")
                       .Line("*ParamCustomPageSize Height: 2 points 72 1800")
                       .Setting("*ZQBookCoverEnabledMM", {"False", "True"}, "False", "KDLayout")
                       .Setting("*ZQSpineBurnishing", {"Off", "On"}, "Off", "KDFinishing", "Opsdesk|Impose")
                       .Text(),
                   o);
  ASSERT_TRUE(m->GetCustomPageSizeInfo());
  ASSERT_TRUE(m->GetCustomPrintSizeInfo());
  EXPECT_EQ(m->GetCustomPrintSizeInfo()->GetWidthKey(), "*ZQCustomDocumentSizeWidth");
  EXPECT_TRUE(m->GetMultiJobInfo());
  EXPECT_FALSE(m->m_pIconInfo);
  // This setting is in the description and is removed by initialisation, so code that runs
  // afterwards cannot look it up.
  EXPECT_FALSE(m->FindControl("*ZQBookCoverEnabledMM"));
  ASSERT_TRUE(m->GetSizeCatalogInfo());
  // CustomPageSize0 is not in the description. It is added during loading, so the catalog has to
  // be built after that step to contain it.
  EXPECT_EQ(m->GetSizeCatalogInfo()->GetPrinterPageSizes(),
            (std::vector<String>{"A4", "Letter", "CustomPageSize0"}));
  // The width setting is not described either. It comes into being next to *ZQSpineBurnishing,
  // with the same group and flag words as that setting, and gets the type code that lengths have.
  ZQValueControl* width = Value(*m, "*ZQSquareFinishWidth");
  ASSERT_TRUE(width);
  EXPECT_EQ(width->GetTypeCode(), 18u);
  EXPECT_EQ(width->GetGroupName(), "KDFinishing");
  EXPECT_EQ(width->GetSubGroupName(), "KDTrim");
  EXPECT_EQ(width->GetFlagWords(), "Opsdesk|Impose");
  EXPECT_EQ(width->GetKeyText(), "Finish Size");
  EXPECT_EQ(width->GetDecimalPlaces(), 3u);
  EXPECT_EQ(width->GetUnit(), "Point");
  EXPECT_TRUE(width->m_bSynthetic && width->m_bHiddenInDriver && !width->m_bResettable);
  EXPECT_EQ(FindPairValue(m->m_szLocStrings, "*ZQSquareFinishWidth"), "Finish Size");
  // Outside the driver there is no document-size record.
  ModelOptions opd;
  opd.initialize = true;
  auto other = LoadPpd(PpdText().Setting("*PageSize", {"A4"}, "A4").Text(), opd);
  EXPECT_TRUE(other->GetCustomPageSizeInfo());
  EXPECT_FALSE(other->GetCustomPrintSizeInfo());
}

TEST(Initialize, ColourModeIsCompletedFromTheOutputProfile) {
  ModelOptions o;
  o.initialize = true;
  o.bidi = true;
  auto m = LoadPpd(PpdText().Setting("*ZQOutProfile", {"DEFAULT_MEDIA", "Coated"}, "DEFAULT_MEDIA", "KDColor").Text(), o);
  // The description has an output profile but no colour mode, so the mode is created in the
  // profile's group with CMYK as its one option. The expert record needs a CMYK option, which is
  // why this model has one although its description never mentions the mode.
  ZQOptionControl* mode = m->FindOptionControl("*ZQColorMode");
  ASSERT_TRUE(mode);
  EXPECT_EQ(mode->GetGroupName(), "KDColor");
  EXPECT_EQ(mode->GetKeyText(), "Huecraft");
  ASSERT_EQ(mode->GetOptions().size(), 1u);
  EXPECT_EQ(mode->FindOption("CMYK")->GetDisplayText(), "Print Mode");
  EXPECT_TRUE(mode->m_bSynthetic);
  EXPECT_TRUE(m->GetHuecraftExpertInfo());
  EXPECT_EQ(mode->GetTypeCode(), 15u);
  // A colour mode without CMYK, or no colour setting at all, has no expert.
  EXPECT_FALSE(LoadPpd(PpdText().Setting("*ZQColorMode", {"Gray"}, "Gray", "KDColor").Text(), o)->GetHuecraftExpertInfo());
  EXPECT_FALSE(LoadPpd(PpdText().Text(), o)->GetHuecraftExpertInfo());
  // The DEF option is unavailable only with two-way communication.
  for (bool bidi : {true, false}) {
    ModelOptions b;
    b.initialize = true;
    b.bidi = bidi;
    auto d = LoadPpd(PpdText().Setting("*ZQColorMode", {"ZQColorModeDEF", "CMYK"}, "CMYK", "KDColor").Text(), b);
    bool available = false;
    // The result arrives through the last argument, and the variable starts as false in each
    // round. A failed call would therefore be noticed in the round without two-way communication,
    // where true is expected.
    d->IsOptionAvailable("*ZQColorMode", "ZQColorModeDEF", available);
    EXPECT_EQ(available, !bidi);
  }
}

TEST(Initialize, ImageShiftAndHalftoneScreen) {
  ModelOptions o;
  o.initialize = true;
  auto m = LoadPpd(PpdText()
                       .Range("*ZQImageFrontX", "-100;100;1;0", "KDFinishing")
                       .Setting("*ZQImageAlign", {"Center"}, "Center", "KDFinishing")
                       .Setting("*ZQImageUnit", {"Points", "MM"}, "Points", "KDFinishing", "Opsdesk|Rerip|Impose")
                       .Setting("*ZQHTScreenCustom", {"False", "True"}, "False", "KDImage")
                       .Range("*ZQHTScreenFreq", "60;200;1;150", "KDImage")
                       .Text(),
                   o);
  EXPECT_EQ(Value(*m, "*ZQImageFrontX")->GetDecimalPlaces(), 2u);
  // The Rerip word is taken out of the flag words, while the words around it keep their order.
  EXPECT_EQ(m->FindControl("*ZQImageUnit")->GetFlagWords(), "Opsdesk|Impose");
  ZQSettingControl* freq = m->FindSettingControl("*ZQHTScreenFreq");
  // Despite the name of the field, the stored value is the one that disables the setting: with
  // *ZQHTScreenCustom at False the frequency is disabled, and with True it is enabled.
  EXPECT_EQ(freq->m_vEnableConditions, (std::vector<StringPair>{{"*ZQHTScreenCustom", "False"}}));
  std::vector<StringPair> dependents;
  m->GetDependentSettings("*ZQHTScreenCustom", dependents);
  EXPECT_EQ(dependents, (std::vector<StringPair>{{"*ZQHTScreenFreq", MakeEmptyString()}}));
  m->SetCurrentValue("*ZQHTScreenCustom", "False");
  // The variable starts with the opposite of the expected answer, so a call that leaves it
  // untouched fails the check. The second query works the same way, since the first one has left
  // it false.
  bool enabled = true;
  m->IsEnabled("*ZQHTScreenFreq", enabled);
  EXPECT_FALSE(enabled);
  m->SetCurrentValue("*ZQHTScreenCustom", "True");
  m->IsEnabled("*ZQHTScreenFreq", enabled);
  EXPECT_TRUE(enabled);
}

// ---- Special type codes ----

// The description alone and after forty settings of its own: a model with
// fewer settings than there are keys with a type code, and one with more.
std::vector<std::string> SmallAndLarge(const std::string& text) {
  PpdText many;
  for (int i = 0; i < 40; ++i) many.Setting("*ZQFiller" + std::to_string(i), {"A", "B"}, "A", "KDImage");
  // The fillers stand before the text under test, so its settings come last in the large model.
  // Their numbers run from 0 to 39, which lets callers look for *ZQFiller39 to tell which model
  // they have.
  return {text, many.Text() + text};
}

TEST(TypeCodes, ScalingAndScale) {
  struct Case {
    const char* scalingKey;
    std::initializer_list<const char*> options;
    uint32_t code;
  };
  // The code depends on the number of options, with the DEF option counted: two options give 12,
  // one or three give 26. The scale setting has to receive the same code as its scaling setting.
  const Case cases[] = {{"*ZQAutoScaling", {"ZQAutoScalingDEF", "Fit"}, 12},
                        {"*ZQAutoScaling", {"ZQAutoScalingDEF", "Fit", "Fill"}, 26},
                        {"*ZQScaleToFit", {"Off"}, 26},
                        {"*ZQFitToPrint", {"Off", "On"}, 12}};
  for (const Case& c : cases) {
    ModelOptions o;
    o.initialize = true;
    auto m = LoadPpd(PpdText()
                         .Setting(c.scalingKey, c.options, *c.options.begin(), "KDLayout")
                         .Setting("*ZQScale", {"25", "400"}, "100", "KDLayout")
                         .Text(),
                     o);
    EXPECT_EQ(m->GetSettingType(c.scalingKey), c.code) << c.scalingKey;
    EXPECT_EQ(m->GetSettingType("*ZQScale"), c.code) << c.scalingKey;
    bool available = true;
    // The last two cases have no DEF option, so the query does not return ZQ_OK and the check is
    // skipped for them. Where the option exists, it must have become unavailable.
    if (m->IsOptionAvailable(c.scalingKey, ZQControlInfo::MakeDefaultKey(c.scalingKey), available) == ZQ_OK) {
      EXPECT_FALSE(available);
    }
  }
  // A hidden scale setting leaves the scaling setting alone.
  ModelOptions d = Driver();
  d.initialize = true;
  auto hidden = LoadPpd(PpdText()
                            .Setting("*ZQAutoScaling", {"ZQAutoScalingDEF", "Fit"}, "Fit", "KDLayout")
                            .Setting("*ZQScale", {"25", "400"}, "100", "KDLayout", "Opsdesk|NoTolvaDriverUI")
                            .Text(),
                        d);
  EXPECT_EQ(hidden->GetSettingType("*ZQAutoScaling"), 1u);
  bool available = false;
  hidden->IsOptionAvailable("*ZQAutoScaling", "ZQAutoScalingDEF", available);
  EXPECT_TRUE(available);
}

TEST(TypeCodes, SizesByScope) {
  const std::string both = PpdText().Setting("*PageSize", {"A4"}, "A4").Setting("*ZQPrintSize", {"A4"}, "A4").Text();
  ModelOptions d = Driver();
  d.initialize = true;
  // Code 13 goes to one size setting per model. The driver prefers the print size and gives the
  // page size 20, but falls back to the page size when it stands alone. Outside the driver the
  // page size gets 13 and the print size keeps 1, the code of an option setting without special
  // treatment.
  auto driver = LoadPpd(both, d);
  EXPECT_EQ(driver->GetSettingType("*ZQPrintSize"), 13u);
  EXPECT_EQ(driver->GetSettingType("*PageSize"), 20u);
  auto driverPageOnly = LoadPpd(PpdText().Setting("*PageSize", {"A4"}, "A4").Text(), d);
  EXPECT_EQ(driverPageOnly->GetSettingType("*PageSize"), 13u);
  ModelOptions o;
  o.initialize = true;
  auto opd = LoadPpd(both, o);
  EXPECT_EQ(opd->GetSettingType("*PageSize"), 13u);
  EXPECT_EQ(opd->GetSettingType("*ZQPrintSize"), 1u);
}

TEST(TypeCodes, LengthsAreExpressedInPoints) {
  ModelOptions o;
  o.initialize = true;
  auto m = LoadPpd(PpdText()
                       .Range("*ZQBookMargin", "0;50;1;10", "KDLayout")
                       .Range("*ZQBookSpineFloatPoints", "0;20;1;5", "KDLayout")
                       .Text(),
                   o);
  ZQValueControl* margin = Value(*m, "*ZQBookMargin");
  EXPECT_EQ(margin->GetTypeCode(), 18u);
  EXPECT_EQ(margin->GetMinimum(), 0);
  // The range is given in millimetres and stored in thousandths of a point: 50 * 72 / 25.4 is
  // 141.732, stored as 141732. The unit still reads MM although the number is in points, so the
  // stored value must not be read as millimetres.
  EXPECT_EQ(margin->GetMaximum(), 141732);
  EXPECT_EQ(margin->GetDecimalPlaces(), 3u);
  EXPECT_EQ(margin->GetUnit(), "MM");
  EXPECT_EQ(margin->m_iShownDecimalPlaces, 0);
  ZQValueControl* spine = Value(*m, "*ZQBookSpineFloatPoints");
  // A key ending in FloatPoints is already in points, so just the three decimal places are
  // applied: 20 becomes 20000.
  EXPECT_EQ(spine->GetMaximum(), 20000);
  EXPECT_EQ(spine->GetUnit(), "Point");
  EXPECT_EQ(m->SetSettingTypeCode("*ZQNone", 18, "MM"), ZQ_FAILED);
}

// The description's default of a length is converted with its range and
// values: what a job is given as the default (the description's default
// text) is the value the setting holds, and its default marker reads it.
TEST(TypeCodes, ALengthsDescriptionDefaultIsItsStoredValue) {
  ModelOptions o;
  o.initialize = true;
  auto m = LoadPpd(PpdText()
                       .Range("*ZQBookMargin", "0;50;1;6", "KDLayout")
                       .Range("*ZQBookSpineFloatPoints", "0;20;1;5", "KDLayout")
                       .Range("*ZQOther", "0;50;1;6", "KDLayout")
                       .Text(),
                   o);
  struct Case {
    const char* key;
    const char* ppd;
    const char* marker;
  } cases[] = {{"*ZQBookMargin", "17008", "ZQBookMarginDEF"},
               {"*ZQBookSpineFloatPoints", "5000", "ZQBookSpineFloatPointsDEF"},
               {"*ZQOther", "6", "ZQOtherDEF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    String ppd, byDefault, now;
    ASSERT_EQ(m->GetPPDDefault(c.key, ppd), ZQ_OK);
    EXPECT_EQ(ppd, c.ppd);
    m->GetDefaultValue(c.key, byDefault);
    EXPECT_EQ(byDefault, ppd) << "the default a job starts with";
    // Written back (a reset), it stays what the setting holds.
    ASSERT_GE(m->SetCurrentValue(c.key, ppd), 0);
    m->GetCurrentValue(c.key, now);
    EXPECT_EQ(now, ppd);
    // The marker stands for the default and is not stored as text: reading the setting back has to
    // give the number, in the converted form.
    ASSERT_GE(m->SetCurrentValue(c.key, c.marker), 0);
    m->GetCurrentValue(c.key, now);
    EXPECT_EQ(now, ppd);
  }
  // Expressed a second time, the default follows the values again.
  ZQValueControl* margin = Value(*m, "*ZQBookMargin");
  // Decimal places and unit are set again on a setting that was already converted. The two
  // defaults are compared with each other and not with a fixed number, because what matters is
  // that they stay in step.
  margin->SetDecimalPlaces(3);
  margin->SetUnit(L"Point", L"Point");
  String again, value;
  m->GetPPDDefault("*ZQBookMargin", again);
  m->GetDefaultValue("*ZQBookMargin", value);
  EXPECT_EQ(again, value);
}

TEST(TypeCodes, ColorantAreasNeedClearCoatAndTheirNumber) {
  PpdText text;
  text.Special("*ZQCDI_MaxN", "3").Setting("*ZQClearCoat", {"Off", "On"}, "Off", "KDImage");
  // The highest number is 3, so area 4 is out of range. "03" is within range as a number but is
  // written with a leading zero, and that spelling is not accepted.
  for (const char* k : {"*ZQColorant1Area", "*ZQColorant3Area", "*ZQColorant4Area", "*ZQColorant03Area"})
    text.Setting(k, {"Off", "On"}, "Off", "KDImage");
  for (bool clearCoat : {true, false}) {
    // The model is loaded without initialisation because the clear coat flag has to be set between
    // the two steps. The type codes are assigned in InitializeAfterLoad, so a flag set after that
    // call would come too late for them.
    auto m = LoadPpd(text.Text());
    m->m_bClearCoat = clearCoat;
    m->InitializeAfterLoad();
    const uint32_t expected = clearCoat ? 21 : 1;
    EXPECT_EQ(m->GetSettingType("*ZQClearCoat"), expected);
    EXPECT_EQ(m->GetSettingType("*ZQColorant1Area"), expected);
    EXPECT_EQ(m->GetSettingType("*ZQColorant3Area"), expected);
    EXPECT_EQ(m->GetSettingType("*ZQColorant4Area"), 1u);
    EXPECT_EQ(m->GetSettingType("*ZQColorant03Area"), 1u);
  }
}

// The keys the codes choose between are found alike in a model of a few
// settings (one pass over them) and in one of many (a look-up for each key).
TEST(TypeCodes, ChosenKeysInSmallAndLargeModels) {
  ModelOptions o;
  o.initialize = true;
  const std::string text = PpdText()
                               .Setting("*PageSize", {"A4"}, "A4")
                               .Setting("*ZQScaleToFit", {"Off"}, "Off", "KDLayout")
                               .Setting("*ZQScale", {"25", "400"}, "100", "KDLayout")
                               .Setting("*ZQPrange", {"All"}, "All", "KDLayout")
                               .Range("*ZQBookMarginFloatPoints", "0;50;1;10", "KDLayout")
                               .Range("*ZQBookSpine", "0;20;1;5", "KDLayout")
                               .Range("*ZQMMTabIndent", "0;20;1;5", "KDLayout")
                               .Setting("*ZQOutProfile", {"None"}, "None", "KDColor")
                               .Text();
  for (const std::string& description : SmallAndLarge(text)) {
    SCOPED_TRACE(description.size());
    auto m = LoadPpd(description, o);
    // Makes sure that the two rounds really use a small and a large model. Otherwise both could
    // take the same path and the test would still pass.
    ASSERT_EQ(m->FindControl("*ZQFiller39") != nullptr, description != text);
    EXPECT_EQ(m->GetSettingType("*ZQScaleToFit"), 26u);
    EXPECT_EQ(m->GetSettingType("*ZQScale"), 26u);
    EXPECT_EQ(m->GetSettingType("*ZQPrange"), 16u);
    EXPECT_EQ(m->GetSettingType("*PageSize"), 13u);
    EXPECT_EQ(m->GetSettingType("*ZQOutProfile"), 27u);
    const struct {
      const char* key;
      // The unit cannot be read off the letters MM in a key: *ZQMMTabIndent is kept in points,
      // while *ZQBookSpine, whose key names no unit, is in millimetres.
      const char* unit;
    } lengths[] = {{"*ZQBookMarginFloatPoints", "Point"}, {"*ZQBookSpine", "MM"}, {"*ZQMMTabIndent", "Point"}};
    for (const auto& l : lengths) {
      ZQValueControl* v = Value(*m, l.key);
      ASSERT_NE(v, nullptr) << l.key;
      EXPECT_EQ(v->GetTypeCode(), 18u) << l.key;
      EXPECT_EQ(v->GetUnit(), l.unit) << l.key;
      EXPECT_EQ(v->GetDecimalPlaces(), 3u) << l.key;
    }
  }
}

TEST(TypeCodes, FixedCodesAndTheBravaColourMode) {
  ModelOptions o;
  o.initialize = true;
  const std::string text = PpdText()
                               .Setting("*ZQColorMode", {"CMYK", "Gray"}, "CMYK", "KDColor")
                               .Setting("*ZQPCMID", {"-1"}, "-1")
                               .Setting("*ZQNUpOption", {"1"}, "1", "KDLayout")
                               .Setting("*ZQSimulation", {"NONE"}, "NONE", "KDColor")
                               .Setting("*ZQPunchHoleType", {"None"}, "None", "KDFinishing")
                               .Setting("*ZQPaperSim", {"Off"}, "Off", "KDColor")
                               .Text();
  // The same codes in a model of a few settings and in one of many more
  // than there are keys with a code of their own.
  for (const std::string& description : SmallAndLarge(text)) {
    SCOPED_TRACE(description.size());
    auto m = LoadPpd(description, o);
    EXPECT_EQ(m->GetSettingType("*ZQColorMode"), 15u);
    EXPECT_EQ(m->GetSettingType("*ZQPCMID"), 14u);
    EXPECT_EQ(m->GetSettingType("*ZQNUpOption"), 19u);
    EXPECT_EQ(m->GetSettingType("*ZQSimulation"), 30u);
    EXPECT_EQ(m->GetSettingType("*ZQPunchHoleType"), 33u);
    EXPECT_EQ(m->GetSettingType("*ZQPaperSim"), 2u);
    EXPECT_EQ(m->FindControl("*ZQFiller39") != nullptr, description != text);
  }
  // With the Brava entry set to True the colour mode keeps code 1 instead of 15, although its
  // options are the same as in the models above.
  auto brava = LoadPpd(PpdText().Special("*Brava", "True").Text() + text, o);
  EXPECT_EQ(brava->GetSettingType("*ZQColorMode"), 1u);
}

}  // namespace
