// The colour input group under a display, made by the Color tab of a
// printer whose colour input sub-pane holds the RGB, CMYK and spot-colour
// source settings (a grayscale source added per case); and its rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/stattext.h>
#include <wx/tooltip.h>

#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/featuregroups/ColourGroupRules.h"
#include "quillset/ui/featuregroups/QVUIColorInputGroup.h"
#include "tests/support/SettingPick.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace sessiontest;
using namespace qvfeature;
constexpr int kInputInstance = 2;

const char kGrayLines[] =
    "*%ZqnFlags *ZQGrayOverride Opsdesk|GrayScale\n"
    "*%ZqnGroup x KDColor/Color:\n"
    "*OpenUI *ZQGrayOverride/Gray Source: PickOne\n"
    "*DefaultZQGrayOverride: Gray22\n"
    "*ZQGrayOverride Gray22/Gray Gamma 2.2: \"\"\n"
    "*ZQGrayOverride Gray18/Gray Gamma 1.8: \"\"\n"
    "*CloseUI: *ZQGrayOverride\n"
    "*%ZqnSubGroup *ZQGrayOverride: KDColorInput\n";

class ColourInputGui : public colourtest::ColourSessionTest {
 protected:
  void Start(const std::string& extra = std::string(), const std::vector<StringPair>& links = {}) {
    OpenSession(kInputInstance, "colour/colourinput.ppd", kModeOPD, extra);
    Model().SetHuecraftAttributes(links);
    InstallColourDialogs();
    InstallFeatureGroups();
    top = new wxFrame(nullptr, wxID_ANY, "colour input", wxDefaultPosition, wxSize(820, 700));
    QVGroupPanel* page = ShowPage(L"KDColor", L"Color");
    for (QVUIContainer* g : page->GetFeatureGroups())
      if (auto* found = dynamic_cast<QVUIColorInputGroup*>(g)) group = found;
  }
  QVUIBase* C(const wchar_t* key) { return group->FindControlByKey(key); }
  // The person's choice, picked on the control with the mouse and keys.
  void Choose(const wchar_t* key, const wchar_t* value) {
    QVUIBase* control = C(key);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(qvtest::PickOption(control, value)) << std::string(String(value).utf8_str());
    qvtest::PumpEvents();
  }
  bool On(const wchar_t* key) {
    QVUIBase* c = C(key);
    return c && c->IsEnabled();
  }
  std::string Notice(const wchar_t* master) {
    auto* text = dynamic_cast<wxStaticText*>(group->GetNotice(C(master)));
    return text && text->IsShown() ? std::string(text->GetLabel().utf8_str()) : std::string();
  }

  QVUIColorInputGroup* group = nullptr;
};

// Without a grayscale source: RGB and CMYK side by side, spot colour under RGB.
TEST_F(ColourInputGui, WithoutGrayscaleTheSpotBlockMovesLeft) {
  Start();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetBlockPosition(kSpaceRGB), wxPoint(0, 0));
  EXPECT_EQ(group->GetBlockPosition(kSpaceCMYK), wxPoint(0, 1));
  EXPECT_EQ(group->GetBlockPosition(kSpaceGray), wxPoint(-1, -1));
  EXPECT_EQ(group->GetBlockPosition(kSpaceSpot), wxPoint(1, 0));
  for (const wchar_t* key : {L"*ZQRGBOverride", L"*ZQRGBSep", L"*ZQSimulation", L"*ZQCMYKColorRendDict",
                             L"*ZQSimSpeed", L"*ZQBlackPointCompCMYK", L"*ZQPaperSim", L"*ZQSpotColors",
                             L"*ZQSpotPriority"})
    EXPECT_NE(C(key), nullptr) << std::string(wxString(key).utf8_str());
  // The CMYK master carries its block's record, the rendering and the speed.
  EXPECT_EQ(group->GetRecords(C(L"*ZQSimulation")), (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(group->GetRecords(C(L"*ZQRGBOverride")), (std::vector<int>{0}));
  EXPECT_EQ(group->GetRecords(C(L"*ZQCMYKColorRendDict")), (std::vector<int>{4}));
  EXPECT_TRUE(group->GetRecords(C(L"*ZQRGBSep")).empty());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "colourinput", "three-blocks"));
}

TEST_F(ColourInputGui, WithGrayscaleTheSpotBlockIsOnTheRight) {
  Start(kGrayLines);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetBlockPosition(kSpaceGray), wxPoint(1, 0));
  EXPECT_EQ(group->GetBlockPosition(kSpaceSpot), wxPoint(1, 1));
  EXPECT_EQ(group->GetRecords(C(L"*ZQGrayOverride")), (std::vector<int>{2}));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "colourinput", "four-blocks"));
}

// A device link of the simulation and output profile: its notice under
// the master and the block's other rows off; another source undoes both.
TEST_F(ColourInputGui, ADeviceLinkNamesItselfAndTurnsTheBlockOff) {
  Start(std::string(), {StringPair(L"Press Link", L"Matte coated\tSWOP-Coated\tCMYK")});
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(Notice(L"*ZQSimulation").empty());
  Model().SetCurrentValue(L"*ZQOutProfile", L"Matte");
  // The job's source is SWOP already: the person picks it anew.
  Choose(L"*ZQSimulation", L"GRACOL");
  Choose(L"*ZQSimulation", L"SWOP");
  EXPECT_EQ(Notice(L"*ZQSimulation"), "** \"Press Link\" is selected");
  for (const wchar_t* key : {L"*ZQCMYKColorRendDict", L"*ZQSimSpeed", L"*ZQBlackPointCompCMYK", L"*ZQPaperSim"})
    EXPECT_FALSE(On(key)) << std::string(wxString(key).utf8_str());
  EXPECT_TRUE(On(L"*ZQSimulation"));
  EXPECT_TRUE(On(L"*ZQRGBSep"));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "colourinput", "link"));
  Choose(L"*ZQSimulation", L"GRACOL");
  EXPECT_TRUE(Notice(L"*ZQSimulation").empty());
  for (const wchar_t* key : {L"*ZQCMYKColorRendDict", L"*ZQSimSpeed", L"*ZQBlackPointCompCMYK", L"*ZQPaperSim"})
    EXPECT_TRUE(On(key));
}

// A long link name is cut with "..." to the master's width; the whole name
// is the notice's tool tip.
TEST_F(ColourInputGui, ALongLinkNameIsShortened) {
  const std::wstring name(120, L'W');
  Start(std::string(), {StringPair(String(name), L"Use media defined profile\tsRGB\tRGB")});
  ASSERT_NE(group, nullptr);
  Choose(L"*ZQRGBOverride", L"sRGB");
  auto* text = dynamic_cast<wxStaticText*>(group->GetNotice(C(L"*ZQRGBOverride")));
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->IsShown());
  const std::string notice(text->GetLabel().utf8_str());
  EXPECT_NE(notice.find("...\" is selected"), std::string::npos) << notice;
  EXPECT_LT(notice.size(), name.size());
  ASSERT_NE(text->GetToolTip(), nullptr);
  EXPECT_EQ(text->GetToolTip()->GetTip(), wxString(name));
  EXPECT_FALSE(On(L"*ZQRGBSep"));
}

// "NONE" turns the CMYK rows off without a notice and leaves their values.
TEST_F(ColourInputGui, BypassingTheConversionTurnsTheCmykRowsOff) {
  Start();
  ASSERT_NE(group, nullptr);
  Choose(L"*ZQSimulation", L"NONE");
  EXPECT_TRUE(Notice(L"*ZQSimulation").empty());
  for (const wchar_t* key : {L"*ZQCMYKColorRendDict", L"*ZQSimSpeed", L"*ZQBlackPointCompCMYK", L"*ZQPaperSim"})
    EXPECT_FALSE(On(key));
  EXPECT_EQ(V(L"*ZQBlackPointCompCMYK"), "ON");
  EXPECT_EQ(V(L"*ZQPaperSim"), "ON");
}

// A rendering other than relative turns black-point compensation off and
// disables it; a quick simulation does so with paper simulation too.
TEST_F(ColourInputGui, RenderingAndSpeedRuleTheCompensationAndPaperSimulation) {
  Start();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(On(L"*ZQBlackPointCompCMYK"));
  Choose(L"*ZQCMYKColorRendDict", L"PERCEPTUAL");
  EXPECT_EQ(V(L"*ZQBlackPointCompCMYK"), "OFF");
  EXPECT_FALSE(On(L"*ZQBlackPointCompCMYK"));
  EXPECT_EQ(V(L"*ZQPaperSim"), "ON");
  Choose(L"*ZQCMYKColorRendDict", L"RELATIVE");
  EXPECT_TRUE(On(L"*ZQBlackPointCompCMYK"));
  Model().SetCurrentValue(L"*ZQBlackPointCompCMYK", L"ON");
  Choose(L"*ZQSimSpeed", L"S1X1");
  EXPECT_EQ(V(L"*ZQBlackPointCompCMYK"), "OFF");
  EXPECT_EQ(V(L"*ZQPaperSim"), "OFF");
  EXPECT_FALSE(On(L"*ZQBlackPointCompCMYK"));
  EXPECT_FALSE(On(L"*ZQPaperSim"));
  Choose(L"*ZQSimSpeed", L"S4X4");
  EXPECT_TRUE(On(L"*ZQPaperSim"));
}

TEST_F(ColourInputGui, SpotPriorityFollowsSpotMatching) {
  Start();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(On(L"*ZQSpotPriority"));
  Choose(L"*ZQSpotColors", L"OFF");
  EXPECT_FALSE(On(L"*ZQSpotPriority"));
  Choose(L"*ZQSpotColors", L"ON");
  EXPECT_TRUE(On(L"*ZQSpotPriority"));
}

// While a selected job is read-only the rules enable nothing.
TEST_F(ColourInputGui, AReadOnlyJobKeepsTheRuledRowsOff) {
  Start();
  ASSERT_NE(group, nullptr);
  ASSERT_FALSE(jobRecords.empty());
  jobRecords[0]->m_bReadOnlyJob = true;
  // The job holds both already: each is picked away and back.
  Choose(L"*ZQSpotColors", L"OFF");
  Choose(L"*ZQSpotColors", L"ON");
  EXPECT_FALSE(On(L"*ZQSpotPriority"));
  Choose(L"*ZQSimulation", L"NONE");
  Choose(L"*ZQSimulation", L"SWOP");
  EXPECT_FALSE(On(L"*ZQSimSpeed"));
  jobRecords[0]->m_bReadOnlyJob = false;
}

TEST(ColourInputRules, SpaceKeysKeepTheGroupsOrderAndFallBackOnOldCodeBases) {
  const std::vector<String> group = {L"*ZQSimSpeed", L"*ZQSimulation", L"*ZQOther"};
  const std::vector<String> flagged = {L"*ZQSimulation", L"*ZQSimSpeed"};
  EXPECT_EQ(SelectSpaceKeys(group, flagged, true, {L"*X"}), (std::vector<String>{L"*ZQSimSpeed", L"*ZQSimulation"}));
  EXPECT_TRUE(SelectSpaceKeys(group, {}, true, {L"*X"}).empty());
  EXPECT_EQ(SelectSpaceKeys(group, {}, false, {L"*X"}), (std::vector<String>{L"*X"}));
  EXPECT_EQ(ExpertSpaceKeys(kSpaceSpot, {L"*ZQSpotPriority", L"*ZQSimulation", L"*ZQSpotColors"}),
            (std::vector<String>{L"*ZQSpotPriority", L"*ZQSpotColors"}));
  EXPECT_TRUE(ExpertSpaceKeys(7, {L"*ZQSpotColors"}).empty());
}

TEST(ColourInputRules, RecordsSimulationsAndOffValues) {
  EXPECT_EQ(ColourInputRecords(L"*ZQSimulation", kSpaceCMYK, true, false), (std::vector<int>{1, 4}));
  EXPECT_EQ(ColourInputRecords(L"*ZQSpotColors", kSpaceSpot, true, true), (std::vector<int>{3}));
  EXPECT_EQ(ColourInputRecords(L"*ZQSimSpeed", kSpaceCMYK, true, true), (std::vector<int>{5}));
  for (const wchar_t* v : {L"NONE", L"SIMNONE", L"MATCHCOPY"}) EXPECT_TRUE(SimulationTurnsCmykOff(v));
  EXPECT_FALSE(SimulationTurnsCmykOff(L"none"));
  EXPECT_EQ(OffOption({L"ON", L"OFF"}), L"OFF");
  EXPECT_EQ(OffOption({L"True", L"False"}), L"False");
  EXPECT_EQ(OffOption({L"1", L"0"}), L"0");
  EXPECT_EQ(OffOption({L"Strong", L"Weak"}), L"Strong");
  EXPECT_EQ(ColourSpaceFlag(kSpaceGray), L"GrayScale");
  EXPECT_EQ(ColourSpaceTitle(kSpaceRGB), L"RGB/Lab");
}

}  // namespace
