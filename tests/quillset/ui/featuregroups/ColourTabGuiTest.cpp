// The Color tab under a display: the colour mode as a group of its own or a
// plain row, the colour-mode group's process-colorant rules, the refresh
// after a new output profile and the colour settings in columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/ui/colour/QVColorMode.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/colour/QVUIColorMode.h"
#include "quillset/ui/featuregroups/ColourGroupRules.h"
#include "quillset/ui/featuregroups/QVHuecraftPanel.h"
#include "quillset/ui/featuregroups/QVUIColorMode2.h"
#include "quillset/ui/featuregroups/QVUIColorSettingsGroup.h"
#include "quillset/ui/mainwindow/PanelHeader.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace sessiontest;
constexpr int kColourTabInstance = 2;

// The colour settings sub-pane added to the colour printer's description.
const char kColorSettingPane[] =
    "*%ZqnSubGroupName KDColorSetting/Color Settings:\n"
    "*%ZqnSubGroupParent KDColorSetting: KDColor\n"
    "*%ZqnSubGroup *ZQPureBlack: KDColorSetting\n"
    "*%ZqnSubGroup *ZQRGBSep: KDColorSetting\n"
    "*%ZqnSubGroup *ZQPaperSim: KDColorSetting\n";

class ColourTabGui : public colourtest::ColourSessionTest {
 protected:
  void Start(const char* ppd, int mode = kModeOPD, const std::string& extra = std::string(),
             bool withoutCmykPlus = false) {
    OpenSession(kColourTabInstance, ppd, mode, extra);
    Model().m_bBidi = true;
    // The colour mode's and output profile's kinds, as a colour printer's model gives them.
    Model().SetSettingTypeCode(L"*ZQColorMode", 15, String());
    if (withoutCmykPlus) Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
    InstallColourDialogs();
    InstallFeatureGroups();
    top = new wxFrame(nullptr, wxID_ANY, "colour tab", wxDefaultPosition, wxSize(820, 760));
    page = dynamic_cast<QVHuecraftPanel*>(ShowPage(L"KDColor", L"Color"));
    ASSERT_NE(page, nullptr);
  }
  std::vector<std::string> HeaderTitles() {
    std::vector<std::string> out;
    for (QVPanelHeader* header : page->GetHeaders()) out.push_back(std::string(header->GetTitle().utf8_str()));
    return out;
  }
  QVHuecraftPanel* page = nullptr;
};

// With "CMYKPLUS" and a colour-mode sub-pane: that sub-pane's title and keys,
// built once; the colour mode gets no plain row.
TEST_F(ColourTabGui, TheColourModeSubPaneIsTheColourModeGroup) {
  Start("colour/processcolour.ppd");
  ASSERT_EQ(page->GetColorModeGroups().size(), 1u);
  QVUIColorMode2* group = page->GetColorModeGroups()[0];
  EXPECT_NE(dynamic_cast<QVColorMode*>(group->GetColorModeControl()), nullptr);
  EXPECT_EQ(page->ControlForKey(L"*ZQColorMode"), group->GetColorModeControl());
  const std::vector<std::string> titles = HeaderTitles();
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Color Mode"), 1);
  // Its sub-settings are the group's.
  EXPECT_NE(group->FindControlByKey(L"*ZQProcessNColorants"), nullptr);
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "colourtab", "process"));
}

// Without a colour-mode sub-pane: a "Color mode" group of the colour mode alone.
TEST_F(ColourTabGui, WithoutASubPaneTheColourModeGetsADefaultGroup) {
  Start("colour/colour.ppd");
  ASSERT_EQ(page->GetColorModeGroups().size(), 1u);
  EXPECT_EQ(HeaderTitles().front(), "Color mode");
  EXPECT_EQ(page->GetColorModeGroups()[0]->Controls().front()->GetKey(), L"*ZQColorMode");
}

// Neither "CMYKPLUS" nor a curve adjustment: one plain row for the mode.
TEST_F(ColourTabGui, WithoutProcessColorantsTheModeIsAPlainRow) {
  Start("colour/colour.ppd", kModeOPD, std::string(), true);
  EXPECT_TRUE(page->GetColorModeGroups().empty());
  EXPECT_NE(dynamic_cast<QVUIColorMode*>(page->ControlForKey(L"*ZQColorMode")), nullptr);
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "colourtab", "plain"));
}

// The tab counts every colour-expert key as one of its keys.
TEST_F(ColourTabGui, TheTabsKeysHoldEveryColourExpertKey) {
  Start("colour/colour.ppd");
  std::vector<String> keys, expert;
  page->CollectKeys(keys);
  Model().GetHuecraftKeys(expert, false);
  ASSERT_FALSE(expert.empty());
  for (const String& key : expert)
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << std::string(key.utf8_str());
}

// A colour mode of another kind gets no control on the tab at all.
TEST_F(ColourTabGui, AColourModeOfAnotherKindGetsNoControl) {
  OpenSession(kColourTabInstance, "colour/colour.ppd");
  // A plain choice's type code: a combo box, not the colour-mode control.
  Model().SetSettingTypeCode(L"*ZQColorMode", 1, String());
  InstallColourDialogs();
  InstallFeatureGroups();
  top = new wxFrame(nullptr, wxID_ANY, "colour tab");
  page = dynamic_cast<QVHuecraftPanel*>(ShowPage(L"KDColor", L"Color"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ControlForKey(L"*ZQColorMode"), nullptr);
  EXPECT_TRUE(page->GetColorModeGroups().empty());
}

// A new number of process colorants resets the spot-colours-only setting
// and keeps the colour mode usable; the output profile is written again.
TEST_F(ColourTabGui, ANewColorantCountResetsSpotColoursOnly) {
  Start("colour/processcolour.ppd");
  ASSERT_EQ(page->GetColorModeGroups().size(), 1u);
  QVUIColorMode2* group = page->GetColorModeGroups()[0];
  QVUIBase* colorants = group->FindControlByKey(L"*ZQProcessNColorants");
  ASSERT_NE(colorants, nullptr);
  Model().SetCurrentValue(L"*ZQColorMode", L"CMYKPLUS");
  Model().SetCurrentValue(L"*ZQProcessColorantsSpotOnly", L"True");
  std::vector<String> options;
  Model().GetOptionKeys(L"*ZQProcessNColorants", options);
  ASSERT_FALSE(options.empty());
  String spotDefault;
  Model().GetPPDDefault(L"*ZQProcessColorantsSpotOnly", spotDefault);
  Model().SetCurrentValue(L"*ZQProcessNColorants", options.back());
  group->AfterControlEvent(colorants, true);
  EXPECT_EQ(Value(L"*ZQProcessColorantsSpotOnly"), spotDefault);
  EXPECT_TRUE(group->GetColorModeControl()->IsEnabled());
  // A refresh does not reset it.
  Model().SetCurrentValue(L"*ZQProcessColorantsSpotOnly", L"True");
  Model().SetCurrentValue(L"*ZQOutProfile", L"");
  group->AfterControlEvent(colorants, false);
  EXPECT_EQ(V(L"*ZQOutProfile"), "");
}

// The server's profile list of a colorant count: its default name, and
// which counts were asked.
struct ProfileServer {
  static std::string& Default() {
    static std::string name;
    return name;
  }
  static std::vector<std::string>& Asked() {
    static std::vector<std::string> asked;
    return asked;
  }
  static int32_t List(void*, const QVChar16* set, QVChar16*** list, int32_t* count, QVChar16** name) {
    Asked().push_back(qvtest::FakeUtf8(set));
    *count = 1;
    *list = static_cast<QVChar16**>(std::calloc(2, sizeof(QVChar16*)));
    const std::u16string item = u"MatteICC";
    (*list)[0] = static_cast<QVChar16*>(std::calloc(item.size() + 1, sizeof(QVChar16)));
    std::copy(item.begin(), item.end(), (*list)[0]);
    *name = qvtest::FakeText(Default());
    return 0;
  }
};

// A new colorant count takes the output profile whose server name is the
// server's default for that count; "DEFAULT_MEDIA" stays without asking; a
// default the model does not pair, or none, keeps the profile.
TEST_F(ColourTabGui, ANewColorantCountTakesTheServersDefaultProfile) {
  Start("colour/processcolour.ppd");
  ASSERT_EQ(page->GetColorModeGroups().size(), 1u);
  m_table->Set<zqsdm::kSlotGetProfileList>(&ProfileServer::List);
  ZQHuecraftExpertInfo* expert = Model().GetHuecraftExpertInfo();
  ASSERT_NE(expert, nullptr);
  expert->SetServerProfileNames({StringPair(L"Glossy", L"GlossyICC"), StringPair(L"Matte", L"MatteICC")});
  // The printer offers the server's matte profile too.
  ASSERT_EQ(Model().FindOptionControl(L"*ZQOutProfile")->AddOption(StringPair(L"Matte", L"Matte"), false), ZQ_OK);
  const struct {
    const wchar_t* profile;
    const char* serverDefault;
    const char* expected;
    bool asked;
  } rows[] = {{L"Glossy", "MatteICC", "Matte", true},
              {L"DEFAULT_MEDIA", "MatteICC", "DEFAULT_MEDIA", false},
              {L"Glossy", "UnknownICC", "Glossy", true},
              {L"Glossy", "", "Glossy", true}};
  for (const auto& r : rows) {
    std::vector<StringPair> saved = {StringPair(L"*ZQOutProfile", r.profile)};
    expert->SaveSettings(saved);
    Model().SetCurrentValue(L"*ZQOutProfile", L"");
    ProfileServer::Default() = r.serverDefault;
    ProfileServer::Asked().clear();
    page->GetColorModeGroups()[0]->UpdateOutputProfile(L"CMYKOG");
    EXPECT_EQ(V(L"*ZQOutProfile"), r.expected) << std::string(String(r.profile).utf8_str()) << " " << r.serverDefault;
    EXPECT_EQ(ProfileServer::Asked(), r.asked ? std::vector<std::string>{"CMYKOG"} : std::vector<std::string>{});
  }
}

// The customisation tool keeps the colour mode disabled after a refresh.
TEST_F(ColourTabGui, TheCustomisationToolKeepsTheModeDisabled) {
  Start("colour/processcolour.ppd", kModeVKR);
  ASSERT_EQ(page->GetColorModeGroups().size(), 1u);
  QVUIColorMode2* group = page->GetColorModeGroups()[0];
  group->RefreshControls(true);
  EXPECT_FALSE(group->GetColorModeControl()->GetInnerControl()->IsEnabled());
}

// A new output profile refreshes every control of the tab.
TEST_F(ColourTabGui, ANewOutputProfileRefreshesTheTab) {
  Start("colour/colour.ppd");
  QVUIBase* profile = page->ControlForKey(L"*ZQOutProfile");
  QVUIBase* pureBlack = page->ControlForKey(L"*ZQPureBlack");
  ASSERT_TRUE(profile && pureBlack);
  std::vector<String> blacks;
  Model().GetOptionKeys(L"*ZQPureBlack", blacks);
  ASSERT_GE(blacks.size(), 2u);
  String before;
  pureBlack->GetValueText(before);
  // The model changes behind the row; only the refresh shows it.
  String other = Value(L"*ZQPureBlack") == blacks[0] ? blacks[1] : blacks[0];
  Model().SetCurrentValue(L"*ZQPureBlack", other);
  page->AfterControlEvent(pureBlack, true);
  String unchanged;
  pureBlack->GetValueText(unchanged);
  EXPECT_EQ(unchanged, before);
  page->AfterControlEvent(profile, true);
  String shown;
  pureBlack->GetValueText(shown);
  std::vector<String> texts;
  Model().GetOptionDisplayTexts(L"*ZQPureBlack", texts);
  const size_t index = std::find(blacks.begin(), blacks.end(), other) - blacks.begin();
  ASSERT_LT(index, texts.size());
  EXPECT_NE(shown, before);
  EXPECT_EQ(shown, texts[index]);
}

// The colour settings sub-pane as its group, in rows of one or two columns.
TEST_F(ColourTabGui, TheColourSettingsAreArrangedInColumns) {
  Start("colour/colour.ppd", kModeOPD, kColorSettingPane);
  QVUIColorSettingsGroup* group = nullptr;
  for (QVUIContainer* g : page->GetFeatureGroups())
    if (auto* found = dynamic_cast<QVUIColorSettingsGroup*>(g)) group = found;
  ASSERT_NE(group, nullptr);
  ASSERT_GE(group->GetPlaces().size(), 2u);
  EXPECT_EQ(group->GetPlaces()[0].column, 0);
  EXPECT_EQ(group->GetPlaces()[1].column, 1);
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "colourtab", "settings"));
}

// ---- the arrangement, window-free --------------------------------------------------

using qvfeature::ColumnItem;
using qvfeature::PlanColourSettingsColumns;

ColumnItem Item(int width, int height) {
  ColumnItem item;
  item.width = width;
  item.height = height;
  item.stateIconWidth = 32;
  return item;
}

// Colour settings all hidden in the driver: a group holding only its space.
TEST_F(ColourTabGui, HiddenColourSettingsLeaveOnlyTheGroupsSpace) {
  Start("colour/colour.ppd", kModeOPD, kColorSettingPane);
  const std::vector<String> keys = {L"*ZQPureBlack", L"*ZQRGBSep", L"*ZQPaperSim"};
  for (const String& key : keys) {
    ASSERT_NE(Model().FindControl(key), nullptr);
    Model().FindControl(key)->m_bHiddenInDriver = true;
  }
  auto* group = new QVUIColorSettingsGroup(kColourTabInstance, page, L"KDColorSetting", keys);
  EXPECT_TRUE(group->GetPlaces().empty());
  EXPECT_TRUE(group->Controls().empty());
  EXPECT_EQ(group->GetMainSizer()->GetMinSize().y, group->FromDIP(14));
}

TEST(ColourSettingsColumns, TwoNarrowControlsShareARow) {
  const auto places = PlanColourSettingsColumns({Item(150, 40), Item(150, 40)});
  EXPECT_EQ(places[0].row, 0);
  EXPECT_EQ(places[0].column, 0);
  EXPECT_EQ(places[1].row, 0);
  EXPECT_EQ(places[1].column, 1);
}

// A tall control on the left lets short ones stack on the right.
TEST(ColourSettingsColumns, AThirdJoinsTheRightWhileTheLeftIsTaller) {
  auto places = PlanColourSettingsColumns({Item(150, 100), Item(150, 40), Item(150, 40)});
  EXPECT_EQ(places[2].column, 1);
  EXPECT_EQ(places[2].topBorder, 10);
  places = PlanColourSettingsColumns({Item(150, 40), Item(150, 40), Item(150, 40)});
  EXPECT_EQ(places[2].column, 0);
  EXPECT_EQ(places[2].topBorder, 10);
}

TEST(ColourSettingsColumns, AWideControlHasARowOfItsOwn) {
  const auto places = PlanColourSettingsColumns({Item(150, 40), Item(300, 40), Item(150, 40)});
  EXPECT_EQ(places[1].row, 1);
  EXPECT_EQ(places[1].columns, 1);
  EXPECT_EQ(places[2].row, 2);
  // Narrower than 232 and the next one's state icon: two columns after all.
  const auto shared = PlanColourSettingsColumns({Item(240, 40), Item(150, 40)});
  EXPECT_EQ(shared[0].columns, 2);
  EXPECT_EQ(shared[1].row, 0);
  EXPECT_EQ(shared[1].column, 1);
}

}  // namespace
