// The image-enhancement range group under a display, made by the Image tab
// of the clear-coat printer with an image-enhancement sub-pane added; the
// host kind set per case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/controls/QVUIRanges.h"
#include "quillset/ui/featuregroups/EnhanceImageRangeUI.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace sessiontest;
constexpr int kEnhanceInstance = 3;

// The range, its type and its value in the sub-pane "KDEnhanceImage".
const char kEnhancePane[] =
    "*%ZqnSubGroupName KDEnhanceImage/Image Enhancement:\n"
    "*%ZqnSubGroupParent KDEnhanceImage: KDImage\n"
    "*%ZqnFlags *ZQTonegradeRange Opsdesk\n"
    "*%ZqnGroup x KDImage/Image:\n"
    "*OpenUI *ZQTonegradeRange/Image Enhancement: Boolean\n"
    "*DefaultZQTonegradeRange: False\n"
    "*ZQTonegradeRange True/Yes: \"\"\n"
    "*ZQTonegradeRange False/No: \"\"\n"
    "*CloseUI: *ZQTonegradeRange\n"
    "*%ZqnSubGroup *ZQTonegradeRange: KDEnhanceImage\n"
    "*%ZqnFlags *ZQTonegrade_RangeType Opsdesk\n"
    "*%ZqnGroup x KDImage/Image:\n"
    "*OpenUI *ZQTonegrade_RangeType/Enhance Range: PickOne\n"
    "*DefaultZQTonegrade_RangeType: AllPages\n"
    "*ZQTonegrade_RangeType AllPages/All Pages: \"\"\n"
    "*ZQTonegrade_RangeType Pages/Pages: \"\"\n"
    "*ZQTonegrade_RangeType Sheets/Sheets: \"\"\n"
    "*CloseUI: *ZQTonegrade_RangeType\n"
    "*%ZqnSubGroup *ZQTonegrade_RangeType: KDEnhanceImage\n"
    "*%ZqnFlags *ZQTonegrade_RangeValue Opsdesk\n"
    "*%ZqnGroup x KDImage/Image:\n"
    "*%ZqnJobNote *ZQTonegrade_RangeValue/Enhance Pages: 256: Range\n"
    "*%ZqnSubGroup *ZQTonegrade_RangeValue: KDEnhanceImage\n";

// The pane without its master.
const char kCompanionsOnly[] =
    "*%ZqnSubGroupName KDEnhanceImage/Image Enhancement:\n"
    "*%ZqnSubGroupParent KDEnhanceImage: KDImage\n"
    "*%ZqnFlags *ZQTonegrade_RangeValue Opsdesk\n"
    "*%ZqnGroup x KDImage/Image:\n"
    "*%ZqnJobNote *ZQTonegrade_RangeValue/Enhance Pages: 256: Range\n"
    "*%ZqnSubGroup *ZQTonegrade_RangeValue: KDEnhanceImage\n";

class EnhanceRangeGui : public colourtest::ColourSessionTest {
 protected:
  void Start(int mode, const char* pane = kEnhancePane) {
    OpenSession(kEnhanceInstance, "colour/clearcoat.ppd", mode, pane);
    InstallColourDialogs();
    InstallFeatureGroups();
    top = new wxFrame(nullptr, wxID_ANY, "image enhancement", wxDefaultPosition, wxSize(760, 640));
    page = ShowPage(L"KDImage", L"Image");
    for (QVUIContainer* g : page->GetFeatureGroups())
      if (auto* found = dynamic_cast<EnhanceImageRangeUI*>(g)) group = found;
  }
  static constexpr const wchar_t* kKeys[] = {L"*ZQTonegradeRange", L"*ZQTonegrade_RangeType",
                                             L"*ZQTonegrade_RangeValue"};

  QVGroupPanel* page = nullptr;
  EnhanceImageRangeUI* group = nullptr;
};

// The sub-pane is this group: one range control for the master, with the
// state icon's buttons.
TEST_F(EnhanceRangeGui, TheSubPaneIsOneRangeControl) {
  Start(kModeVKR);
  ASSERT_NE(group, nullptr);
  ASSERT_NE(dynamic_cast<EnhanceImagePageRangeControl*>(group->GetRangeControl()), nullptr);
  EXPECT_EQ(group->Controls().size(), 1u);
  EXPECT_EQ(group->GetRangeControl()->GetKey(), L"*ZQTonegradeRange");
  ASSERT_NE(group->GetHeaderStateControl(), nullptr);
  EXPECT_EQ(group->GetHeaderStateControl()->GetKey(), L"*ZQTonegradeRange");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "featuregroups", "enhancerange", "vkr"));
}

TEST_F(EnhanceRangeGui, WithoutTheMasterTheGroupIsEmpty) {
  Start(kModeVKR, kCompanionsOnly);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetRangeControl(), nullptr);
  EXPECT_TRUE(group->Controls().empty());
  EXPECT_EQ(group->GetHeaderStateControl(), nullptr);
}

// In VKR the show button of the range control hides all three keys and
// disables the control; showing it again reverses both.
TEST_F(EnhanceRangeGui, HidingTheMasterHidesItsCompanionsAndDisablesTheRange) {
  Start(kModeVKR);
  ASSERT_NE(group, nullptr);
  QVUIBase* range = group->GetRangeControl();
  ASSERT_TRUE(range->SetKeyShown(false));
  for (const wchar_t* key : kKeys) EXPECT_FALSE(KeyShown(key)) << std::string(wxString(key).utf8_str());
  EXPECT_FALSE(range->IsEnabled());
  ASSERT_TRUE(range->SetKeyShown(true));
  for (const wchar_t* key : kKeys) EXPECT_TRUE(KeyShown(key));
  EXPECT_TRUE(range->IsEnabled());
}

// Locking goes to the companions the same way and leaves the enabled state.
TEST_F(EnhanceRangeGui, LockingTheMasterLocksItsCompanions) {
  Start(kModeVKR);
  ASSERT_NE(group, nullptr);
  QVUIBase* range = group->GetRangeControl();
  const bool enabled = range->IsEnabled();
  ASSERT_TRUE(range->SetValueSet(true));
  for (const wchar_t* key : kKeys) EXPECT_TRUE(KeyLocked(key));
  EXPECT_EQ(range->IsEnabled(), enabled);
  ASSERT_TRUE(range->SetValueSet(false));
  for (const wchar_t* key : kKeys) EXPECT_FALSE(KeyLocked(key));
}

// The master named in lower case is still the master; a companion is not.
TEST_F(EnhanceRangeGui, TheMasterIsKnownInAnyLetterCase) {
  Start(kModeVKR);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(EnhanceImageRangeUI::IsRangeKey(L"*zqtonegrade_rangevalue"));
  Model().SetShown(L"*ZQTonegradeRange", false);
  // Through the tab page, as the main window passes a state change on.
  page->OnKeyShownChanged(L"*zqtonegraderange", false);
  EXPECT_FALSE(KeyShown(L"*ZQTonegrade_RangeValue"));
  Model().SetShown(L"*ZQTonegradeRange", true);
  page->OnKeyShownChanged(L"*ZQTonegrade_RangeType", true);
  EXPECT_FALSE(KeyShown(L"*ZQTonegrade_RangeValue"));
  // A refresh of the range control applies the master's shown state.
  Model().SetShown(L"*ZQTonegradeRange", false);
  group->RefreshAllControls();
  EXPECT_FALSE(group->GetRangeControl()->IsEnabled());
}

// A state change from elsewhere (the session's notice makes the tab
// container refresh the key's control) is shared out the same way.
TEST_F(EnhanceRangeGui, AStateRefreshSharesTheMastersStates) {
  Start(kModeVKR);
  ASSERT_NE(group, nullptr);
  Model().SetShown(L"*ZQTonegradeRange", false);
  Model().SetLocked(L"*ZQTonegradeRange", true);
  group->GetRangeControl()->RefreshState();
  for (const wchar_t* key : kKeys) {
    EXPECT_FALSE(KeyShown(key));
    EXPECT_TRUE(KeyLocked(key));
  }
  EXPECT_FALSE(group->GetRangeControl()->IsEnabled());
}

// In VKR the group's keys are the three, whatever the sub-pane lists;
// elsewhere those of its control.
TEST_F(EnhanceRangeGui, TheCustomisationToolCountsTheThreeKeys) {
  Start(kModeVKR);
  ASSERT_NE(group, nullptr);
  std::vector<String> keys;
  group->CollectKeys(keys);
  EXPECT_EQ(keys, (std::vector<String>{L"*ZQTonegradeRange", L"*ZQTonegrade_RangeType", L"*ZQTonegrade_RangeValue"}));
}

TEST_F(EnhanceRangeGui, ElsewhereTheKeysAreTheControls) {
  Start(kModeOPD);
  ASSERT_NE(group, nullptr);
  std::vector<String> keys;
  group->CollectKeys(keys);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front(), L"*ZQTonegradeRange");
}

// Outside VKR the group leaves the companions' states alone.
TEST_F(EnhanceRangeGui, OutsideTheCustomisationToolStatesAreNotShared) {
  Start(kModeOPD);
  ASSERT_NE(group, nullptr);
  Model().SetShown(L"*ZQTonegradeRange", false);
  Model().SetLocked(L"*ZQTonegradeRange", true);
  page->OnKeyShownChanged(L"*ZQTonegradeRange", false);
  page->OnKeyLockedChanged(L"*ZQTonegradeRange", true);
  EXPECT_TRUE(KeyShown(L"*ZQTonegrade_RangeType"));
  EXPECT_FALSE(KeyLocked(L"*ZQTonegrade_RangeType"));
  group->RefreshAllControls();
  EXPECT_TRUE(group->GetRangeControl()->IsEnabled());
}

}  // namespace
