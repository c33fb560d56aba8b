// The colour-mode controls' host rules under a display: a key with a single
// mode, a reload in the customisation tool, the process-colorant mode's
// routes there, and the input focus in the hosts that keep it off the modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>

#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "quillset/ui/colour/ColourModeRules.h"
#include "quillset/ui/colour/QVColorMode.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/colour/QVUIColorMode.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

namespace {

using namespace sessiontest;
constexpr int kHostsInstance = 4;

class ColourModeHosts : public colourtest::ColourSessionTest {
 protected:
  void Start(const char* ppd, int mode) {
    OpenSession(kHostsInstance, ppd, mode);
    Model().m_bBidi = true;
    InstallColourDialogs();
    top = new wxFrame(nullptr, wxID_ANY, "colour modes", wxDefaultPosition, wxSize(560, 320));
    container = new QVUIContainer(kHostsInstance, top);
    container->SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  QVUIBase* Make(long style = 0) {
    return colourtest::PlaceControl(container, top,
                                    MakeColorModeControl(kHostsInstance, container, L"*ZQColorMode", style));
  }

  // The mode's button that shows the job's mode (a click on it changes no
  // setting), or the first.
  static wxRadioButton* ChosenMode(QVColorMode* control) {
    for (wxRadioButton* radio : control->GetRadioButtons())
      if (radio->GetValue()) return radio;
    return control->GetRadioButtons().front();
  }

  QVUIContainer* container = nullptr;
};

TEST_F(ColourModeHosts, TheExtendedModeIsWantedForCmykPlusOrACurveAdjustment) {
  Start("colour/colour.ppd", kModeOPD);
  EXPECT_TRUE(qvcolour::WantsExtendedColorMode(Model()));
  Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
  EXPECT_EQ(qvcolour::WantsExtendedColorMode(Model()), Model().FindControl(L"*ZQCurveAdjust") != nullptr);
}

// One mode left: its icon, and no radio button to choose it with.
TEST_F(ColourModeHosts, AKeyWithOneModeShowsItsIconButNoRadioButton) {
  Start("colour/colour.ppd", kModeOPD);
  Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
  Model().SetOptionAvailable(L"*ZQColorMode", L"Gray", false);
  auto* control = dynamic_cast<QVUIColorMode*>(Make());
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->GetIcons().size(), 1u);
  EXPECT_TRUE(control->GetIcons()[0]->IsShown());
  for (wxRadioButton* radio : control->GetButtons()) EXPECT_FALSE(radio->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(control, "colour", "colormode", "one-mode"));
}

TEST_F(ColourModeHosts, TwoModesKeepTheirRadioButtons) {
  Start("colour/colour.ppd", kModeOPD);
  Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
  auto* control = dynamic_cast<QVUIColorMode*>(Make());
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->GetButtons().size(), 2u);
  for (wxRadioButton* radio : control->GetButtons()) EXPECT_TRUE(radio->IsShown());
}

// In the customisation tool a reload enables the modes by the mode's shown state.
TEST_F(ColourModeHosts, AReloadInTheCustomisationToolFollowsTheShownState) {
  Start("colour/colour.ppd", kModeVKR);
  Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
  auto* control = dynamic_cast<QVUIColorMode*>(Make());
  ASSERT_NE(control, nullptr);
  for (wxRadioButton* radio : control->GetButtons()) radio->Disable();
  control->ReloadControl();
  for (wxRadioButton* radio : control->GetButtons()) EXPECT_TRUE(radio->IsEnabled());
  Model().SetShown(L"*ZQColorMode", false);
  control->ReloadControl();
  for (wxRadioButton* radio : control->GetButtons()) EXPECT_FALSE(radio->IsEnabled());
}

// The process-colorant mode's routes stay shut in the customisation tool,
// open elsewhere while the server talks back.
TEST_F(ColourModeHosts, TheProcessColorantModesRoutesAreShutInTheCustomisationTool) {
  Start("colour/processcolour.ppd", kModeVKR);
  auto* control = dynamic_cast<QVColorMode*>(Make(0x101));
  ASSERT_NE(control, nullptr);
  control->EnableItems(true);
  EXPECT_FALSE(control->GetBasicButton()->IsEnabled());
  EXPECT_FALSE(control->GetExpertButton()->IsEnabled());
  EXPECT_FALSE(control->GetBasicButton()->IsShown());
}

TEST_F(ColourModeHosts, TheProcessColorantModesRoutesAreOpenInAServerHost) {
  Start("colour/processcolour.ppd", kModeOPD);
  auto* control = dynamic_cast<QVColorMode*>(Make(0x101));
  ASSERT_NE(control, nullptr);
  control->EnableItems(true);
  EXPECT_TRUE(control->GetBasicButton()->IsEnabled());
  EXPECT_FALSE(control->GetBasicButton()->IsShown());
}

// In the DW and explicit server-preset hosts the focus a mode gets goes on
// to the control; elsewhere it stays on the mode.
TEST_F(ColourModeHosts, TheDwHostPassesAModesFocusToTheControl) {
  Start("colour/processcolour.ppd", kModeDW);
  auto* control = dynamic_cast<QVColorMode*>(Make(0x101));
  ASSERT_NE(control, nullptr);
  ASSERT_FALSE(control->GetRadioButtons().empty());
  wxRadioButton* radio = ChosenMode(control);
  ASSERT_TRUE(qvtest::ActivateWindow(top));
  // A person's click on the mode's button, which gives it the focus.
  qvtest::ClickOnBox(radio);
  qvtest::PumpEvents();
  EXPECT_NE(wxWindow::FindFocus(), radio);
}

TEST_F(ColourModeHosts, AServerHostLeavesTheFocusOnTheMode) {
  Start("colour/processcolour.ppd", kModeOPD);
  auto* control = dynamic_cast<QVColorMode*>(Make(0x101));
  ASSERT_NE(control, nullptr);
  ASSERT_FALSE(control->GetRadioButtons().empty());
  wxRadioButton* radio = ChosenMode(control);
  ASSERT_TRUE(qvtest::ActivateWindow(top));
  qvtest::ClickOnBox(radio);
  qvtest::PumpUntil([&] { return wxWindow::FindFocus() == radio; }, 2000);
  EXPECT_EQ(wxWindow::FindFocus(), radio);
}

}  // namespace
