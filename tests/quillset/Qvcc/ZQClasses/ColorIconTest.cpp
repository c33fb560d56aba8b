/*
 * Checks which icon ids option values resolve to, and how the colour-expert record behaves once a
 * model has prepared its colour mode. Tests build their model in memory, add the options they need
 * and read the results back through the model or the record. In the fixture, Build has to run
 * first, because it creates the model and fetches the record that the checks use. The last test
 * takes the refusing path, where no CMYK choice exists and no record is made.
 */
#include <gtest/gtest.h>

#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQIconInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

// Adds a control without options when the model lacks the key, so that keys never set up can be
// asked for too; it stays in the model for later calls. A failed lookup comes back as -1.
int IconOf(ZQControlInfo& m, const char* key, const char* value) {
  ZQOptionControl* c = m.FindOptionControl(key);
  if (!c) c = AddOptions(m, key, "KDFinishing", {});
  int id = -1;
  return c->GetValueIconId(value, id) == ZQ_OK ? id : -1;
}

TEST(Icons, TableAndAliases) {
  ZQIconInfo table;
  EXPECT_EQ(table.GetKeyCount(), 74u);
  auto model = MakeModel();
  // An id of -1 means that no icon is found. "Nowhere" still gives 3050 under "*ZQStapler", while
  // the key in lower case gives -1.
  const struct {
    const char* key;
    const char* value;
    int id;
  } cases[] = {
      {"*ZQStapler", "2ShortCenter", 4021}, {"*ZQStapler", "Nowhere", 3050},
      {"*ZQUserRotate180", "True", 4241},   {"*ZQMediaInterlv", "ZQMediaInterlvDEF", 4130},
      {"*ZQMailboxName", "Box 3", 6048},    {"*ZQScale", "200", 6019},
      {"*ZQPunch", "Top", 3212},            {"*ZQScreen", "Contone", 4066},
      {"*ZQBookCoverTray", "Tray1", -1},    {"*zqstapler", "Center", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(IconOf(*model, c.key, c.value), c.id) << c.key << " " << c.value;

  // The same key and value gave 3212 in the model above, so the -1 comes from how this model is
  // made.
  auto plain = MakeModel(0, false);
  EXPECT_EQ(IconOf(*plain, "*ZQPunch", "Top"), -1);
}

class ColorExpert : public ::testing::Test {
 protected:
  void Build(bool online, bool brava) {
    model = MakeModel(0, true, online);
    if (brava) model->AddSpecialOption("*Brava", "True");
    AddOptions(*model, "*ZQOutProfile", "KDColor", {"ZQOutProfileDEF", "DEFAULT_MEDIA", "Coated"});
    AddOptions(*model, "*ZQSimulation", "KDColor", {"ZQSimulationDEF", "NONE", "SWOP"}, "CMYK");
    AddOptions(*model, "*ZQSimSpeed", "KDColor", {"BETR", "FAST"});
    AddOptions(*model, "*ZQPaperSim", "KDColor", {"False", "True"});
    ASSERT_EQ(model->PrepareColorMode(), ZQ_OK);
    info = model->GetHuecraftExpertInfo();
  }
  std::unique_ptr<ZQControlInfo> model;
  // Null until Build has run to its end. The fixture only borrows the record and never deletes it.
  ZQHuecraftExpertInfo* info = nullptr;
};

TEST_F(ColorExpert, ModelAddsColorModeAndFlagsKeys) {
  Build(true, false);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(model->GetColorModeKey(), "*ZQColorMode");
  EXPECT_TRUE(model->FindControl("*ZQColorMode")->m_bSynthetic);
  EXPECT_EQ(info->IsExpertKey("*ZQSimulation"), ZQ_OK);
  EXPECT_EQ(info->IsExpertKey("*ZQMissing"), ZQ_FAILED);
  // The marker "ZQOutProfileDEF" stands first in the option list but is not what comes back as the
  // default.
  EXPECT_EQ(info->GetDefaultOutputProfile(), StringPair("DEFAULT_MEDIA", "DEFAULT_MEDIA"));
  std::vector<StringPair> standards;
  model->GetPressStandards("*ZQSimulation", standards);
  EXPECT_EQ(standards.size(), 7u);
  std::vector<String> keys;
  info->GetKeysForColorMode(keys, "CMYK");
  EXPECT_EQ(keys, std::vector<String>{"*ZQSimulation"});
  keys.clear();
  info->GetKeysForColorMode(keys, "RGB");
  EXPECT_EQ(keys.size(), 4u);
  keys.clear();
  // The mode name is matched with its case: "RGB" gave four keys, "rgb" gives none.
  info->GetKeysForColorMode(keys, "rgb");
  EXPECT_TRUE(keys.empty());
}

TEST_F(ColorExpert, BravaKeepsItsOwnFlags) {
  Build(false, true);
  EXPECT_EQ(info->IsExpertKey("*ZQSimulation"), ZQ_FAILED);
  // Starts with a dummy pair, so that the check for an empty list proves the call clears what it
  // is given.
  std::vector<StringPair> standards = {StringPair("x", "y")};
  model->GetPressStandards("*ZQSimulation", standards);
  EXPECT_TRUE(standards.empty());  // offline: no press standards
}

TEST_F(ColorExpert, SaveAndLoadResolveDefaultMarkers) {
  Build(true, false);
  std::vector<StringPair> list = {StringPair("*ZQColorMode", "CMYK"), StringPair("*ZQSimulation", "ZQSimulationDEF"),
                                  StringPair("USEMIXEDMEDIA", "ON"), StringPair("*ZQOutProfile", "Coated")};
  info->SaveSettings(list);
  EXPECT_EQ(list[1].value, "NONE");
  EXPECT_EQ(list[3].value, "DEFAULT_MEDIA");
  // The second marker is in lower case and must still resolve to "NONE".
  std::vector<StringPair> load = {StringPair("*ZQColorMode", "ZQColorModeDEF"),
                                  StringPair("*ZQSimulation", "zqsimulationdef")};
  info->LoadSettings(load);
  EXPECT_EQ(load[0].value, "CMYK");
  EXPECT_EQ(load[1].value, "NONE");
}

TEST_F(ColorExpert, AttributesProfilesAndDeviceLinks) {
  Build(true, false);
  // The name given for SWOP has a leading per cent sign that the attribute below lacks, and the
  // two must still meet.
  info->SetServerProfileNames({StringPair("SWOP", "%swop-server"), StringPair("GRAY", "gray")});
  std::vector<StringPair> attrs = {StringPair("CMYKSIMPROFILE", "swop-server"), StringPair("OTHER", "v")};
  info->AttributesToSettings(attrs);
  EXPECT_EQ(attrs[0], StringPair("*ZQSimulation", "SWOP"));
  EXPECT_EQ(attrs[1], StringPair("OTHER", "v"));
  EXPECT_EQ(info->ServerValueToOption("%gray"), "");
  EXPECT_EQ(info->GetAttributeMap().size(), 23u);
  // Split at its tabs, L1 has four fields (Out, an empty one, Src, cmyk) and is kept; L2 has two
  // and is left out.
  info->SetDeviceLinks({StringPair("L1", "Out\t\tSrc\tcmyk"), StringPair("L2", "Out\tSrc")});
  std::vector<ZQDeviceLink> links;
  info->GetDeviceLinks(links);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_TRUE(links[0].isCMYK);
  String key;
  EXPECT_TRUE(info->FindDeviceLink("Src", "Out", key));
  EXPECT_EQ(key, "L1");
}

TEST_F(ColorExpert, SimulationOptionsGainThePaperSimulationRule) {
  Build(true, false);
  info->PrepareSimulationOptions(false);
  EXPECT_TRUE(model->FindOptionControl("*ZQPaperSim")->FindOption("True")->GetConstraints().empty());
  info->PrepareSimulationOptions(true);
  bool constrained = false;
  StartJob(*model);
  model->SetCurrentValue("*ZQSimSpeed", "BETR");
  model->IsOptionConstrained(StringPair("*ZQPaperSim", "True"), constrained);
  EXPECT_TRUE(constrained);
  // The flag is still true from the call before, so this also shows that the call writes false and
  // does not leave it alone.
  model->IsOptionConstrained(StringPair("*ZQPaperSim", "False"), constrained);
  EXPECT_FALSE(constrained);
}

TEST(ColorExpertRecord, NoCMYKOptionNoRecord) {
  auto model = MakeModel();
  AddOptions(*model, "*ZQColorMode", "KDColor", {"RGB"});
  EXPECT_EQ(model->PrepareColorMode(), ZQ_FAILED);
  EXPECT_EQ(model->GetHuecraftExpertInfo(), nullptr);
  EXPECT_EQ(model->GetColorModeKey(), "");
  std::vector<StringPair> list;
  EXPECT_EQ(model->GetPressStandards("*ZQSimulation", list), ZQ_FAILED);
}

}  // namespace
