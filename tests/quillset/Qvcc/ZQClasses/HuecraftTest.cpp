// The model's forwards to its colour-expert record and its icon table.
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQIconInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

// Checks the model's colour and icon look-ups by their return codes and by what they leave in the
// caller's variables, with the colour record and without it. ColourModel supplies the prepared
// model: it adds four options, gives one a display text and hands the model over only when
// PrepareColorMode succeeds, so the tests assert on the pointer before using it. Models straight
// from MakeModel stand for the case without the record. Out-parameters are filled beforehand, so a
// call that should leave them alone can be told from one that clears them.
std::unique_ptr<ZQControlInfo> ColourModel() {
  auto m = MakeModel(0, true, true);
  AddOptions(*m, "*ZQOutProfile", "KDColor", {"ZQOutProfileDEF", "DEFAULT_MEDIA", "Coated"});
  AddOptions(*m, "*ZQSimulation", "KDColor", {"ZQSimulationDEF", "NONE", "SWOP"}, "CMYK");
  AddOptions(*m, "*ZQSimSpeed", "KDColor", {"BETR", "FAST"});
  AddOptions(*m, "*ZQPaperSim", "KDColor", {"False", "True"});
  m->FindOptionControl("*ZQOutProfile")->SetOptionText("DEFAULT_MEDIA", "Media default");
  return m->PrepareColorMode() == ZQ_OK ? std::move(m) : nullptr;
}

TEST(HuecraftForwards, ProfilesSimulationAndDeviceLinks) {
  auto m = ColourModel();
  ASSERT_TRUE(m);
  StringPair pair;
  EXPECT_EQ(m->GetOutputProfileSetting(pair), "*ZQOutProfile");
  EXPECT_EQ(pair, StringPair("DEFAULT_MEDIA", "Media default"));

  std::vector<StringPair> list;
  EXPECT_EQ(m->GetSimulationOptions("*ZQSimulation", list), ZQ_OK);
  EXPECT_FALSE(list.empty());  // the press standards of an online model
  // One entry goes in and one must remain: a key other than the simulation's is accepted with
  // ZQ_OK, yet the list is neither cleared nor extended.
  std::vector<StringPair> other = {StringPair("keep", "1")};
  EXPECT_EQ(m->GetSimulationOptions("*ZQOutProfile", other), ZQ_OK);
  EXPECT_EQ(other.size(), 1u);

  // Each call rebuilds the table; look-ups compare exactly.
  m->SetHuecraftAttributes({StringPair("Old", "Out\tSrc\tCMYK")});
  m->SetHuecraftAttributes({StringPair("L1", "Out\tSrc\tCMYK"), StringPair("L2", "Out2\tSrc\tRGB")});
  String name = "none";
  // L1 holds Out and Src, so only the small letter in "src" makes this look-up miss. The value's
  // tab-separated fields are asked for in the order second, first: ("Src", "Out2") finds
  // "Out2\tSrc\tRGB", which is L2.
  EXPECT_FALSE(m->GetHuecraftAttribute("src", "Out", name));
  EXPECT_EQ(name, "none");
  EXPECT_TRUE(m->GetHuecraftAttribute("Src", "Out2", name));
  EXPECT_EQ(name, "L2");

  std::vector<StringPair> attributes = {StringPair("OUTPUTPROFILE", "x"), StringPair("UNKNOWN", "y")};
  m->TranslateHuecraftSettings(attributes);
  EXPECT_EQ(attributes, (std::vector<StringPair>{StringPair("*ZQOutProfile", "x"), StringPair("UNKNOWN", "y")}));
}

TEST(HuecraftForwards, NothingWithoutTheRecord) {
  auto m = MakeModel();
  StringPair pair("keep", "me");
  EXPECT_EQ(m->GetOutputProfileSetting(pair), "");
  EXPECT_EQ(pair, StringPair("keep", "me"));
  std::vector<StringPair> list;
  EXPECT_EQ(m->GetSimulationOptions("*ZQSimulation", list), ZQ_FAILED);
  // The entry would match the look-up below, so the false result comes from the absent record and
  // not from the data.
  m->SetHuecraftAttributes({StringPair("L1", "Out\tSrc\tCMYK")});
  String name;
  EXPECT_FALSE(m->GetHuecraftAttribute("Src", "Out", name));
  std::vector<StringPair> attributes = {StringPair("OUTPUTPROFILE", "x")};
  m->TranslateHuecraftSettings(attributes);
  EXPECT_EQ(attributes[0].key, "OUTPUTPROFILE");
}

TEST(ServerDataForwards, SimulationRulesDefaultsValuesAndCurves) {
  auto m = ColourModel();
  ASSERT_TRUE(m);
  StartJob(*m);
  m->SetCurrentValue("*ZQSimSpeed", "BETR");
  m->RecomputeColourExpert();
  bool constrained = false;
  m->IsOptionConstrained(StringPair("*ZQPaperSim", "True"), constrained);
  EXPECT_TRUE(constrained) << "a converting model adds the paper-simulation rule";

  // The device's key defaults resolve the default markers afterwards; the
  // caller's list is left as it was.
  const KeyValuePairList defaults = {StringPair("*ZQColorMode", "CMYK"),
                                            StringPair("*ZQSimulation", "ZQSimulationDEF")};
  KeyValuePairList given = defaults;
  ASSERT_EQ(m->SetColourDefaults(given), ZQ_OK);
  EXPECT_EQ(given, defaults);
  std::vector<StringPair> load = {StringPair("*ZQColorMode", "ZQColorModeDEF"),
                                  StringPair("*ZQSimulation", "zqsimulationdef")};
  m->LoadHuecraftSettings(load);
  // The given default for this key is itself the marker and so names no real option; the result is
  // NONE, which ColourModel lists right after the marker. The marker is recognised in small
  // letters too.
  EXPECT_EQ(load[1], StringPair("*ZQSimulation", "NONE"));

  // An unknown key in the list neither fails the call nor keeps the known key from being set.
  EXPECT_EQ(m->ApplyDefaults({StringPair("*ZQSimSpeed", "FAST"), StringPair("*ZQNoSuchKey", "x")}), ZQ_OK);
  EXPECT_EQ(Current(*m, "*ZQSimSpeed"), "FAST");

  // Curve presets: a colour mode the model has keeps its curves.
  AddOptions(*m, "*ZQCurveAdjust", "KDColor", {"Old"});
  m->SetCurvePresets({{"CMYK", {StringPair("Soft", "Soft")}}});
  m->AddCurvePresets({{"CMYK", {StringPair("Hard", "Hard")}}, {"RGB", {StringPair("Bright", "Bright")}}});
  m->SetAllCurveAdjustOptions();
  std::vector<String> keys;
  m->GetOptionKeys("*ZQCurveAdjust", keys);
  // Soft stays and Hard is dropped because CMYK was already there; RGB is new and brings Bright.
  // The option's earlier entry Old is gone, so the list is replaced, not extended.
  EXPECT_EQ(keys, (std::vector<String>{"Soft", "Bright"}));

  auto bare = MakeModel();
  bare->RecomputeColourExpert();
  EXPECT_EQ(bare->SetColourDefaults(defaults), ZQ_FAILED);
}

TEST(IconListForKey, SecondNamesOfThePairsTakeTheFirstNamesList) {
  auto m = MakeModel();
  ZQIconInfo table;
  const struct {
    const char* name;
    const char* listOf;
  } cases[] = {{"*ZQPunch", "*ZQPunchEdge"},
               {"*ZQPunchEdge", "*ZQPunchHoleType"},  // one replacement only
               {"*ZQStapler", "*ZQStapler"}};
  for (const auto& c : cases) {
    std::vector<ZQIconEntry> icons;
    ASSERT_EQ(m->GetIconListForKey(c.name, icons), ZQ_OK) << c.name;
    const std::vector<ZQIconEntry>* expected = table.FindIcons(c.listOf);
    ASSERT_NE(expected, nullptr) << c.listOf;
    // The sizes must agree before the loop, which indexes the expected list by the length of the
    // other one.
    ASSERT_EQ(icons.size(), expected->size()) << c.name;
    for (size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(icons[i].id, (*expected)[i].id) << c.name << " " << i;
  }

  std::vector<ZQIconEntry> untouched(1);
  EXPECT_EQ(m->GetIconListForKey("*ZQNoIcons", untouched), ZQ_FAILED);
  EXPECT_EQ(untouched.size(), 1u);
  // Without the layout's key pairs the name is looked up as it stands.
  EXPECT_EQ(MakeModel(0, false)->GetIconListForKey("*ZQPunch", untouched), ZQ_FAILED);
}

}  // namespace
