// The colour setup view's lists as a person uses them with keys and a screen
// reader, over the job the simulated server hands in on the colour
// description: the "Color Management" dialog opened from the colour mode's
// Basic Settings route, a list reached by Tab and opened by its keys, read
// over the bus, a row taken or the list left by Escape, and the session's
// value after the dialog's OK.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/colour/QVUIColorMode.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "tests/quillset/ui/colour/FlowViewFixture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/PickKit.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/WindowChecks.h"
#include "tintkit/coreui/ColorProcessFlowView.h"

namespace {

constexpr int kListsInstance = 8;

class ColourSetupLists : public colourtest::ColourSessionTest {
 protected:
  void SetUp() override {
    colourtest::ColourSessionTest::SetUp();
    OpenSession(kListsInstance, "colour/colour.ppd");
    Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
    // On line: the colour mode's routes are open.
    Model().m_bBidi = true;
    InstallColourDialogs();
    SetColourSetupViewMaker(&MakeColorProcessFlowView);
    top = new wxFrame(nullptr, wxID_ANY, "colour", wxDefaultPosition, wxSize(520, 260));
    container = new QVUIContainer(kListsInstance, top);
    container->SetSizer(new wxBoxSizer(wxVERTICAL));
    control = colourtest::PlaceControl(
        container, top,
        dynamic_cast<QVUIColorMode*>(MakeColorModeControl(kListsInstance, container, L"*ZQColorMode", 0)));
    ASSERT_NE(control, nullptr);
  }
  void TearDown() override {
    SetColourSetupViewMaker(nullptr);
    colourtest::ColourSessionTest::TearDown();
  }
  static ColorProcessBasicSettings* OpenColourDialog() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<ColorProcessBasicSettings*>(w)) return d;
    return nullptr;
  }
  // The colour mode's route into the "Color Management" dialog; the step
  // runs in the dialog's view and closes the dialog.
  bool RunColourManagement(const std::function<void(ColorProcessBasicSettings&, ColorProcessFlowView&)>& step) {
    colourtest::InModalLoop inside([] { return static_cast<wxDialog*>(OpenColourDialog()); },
                                   [&](wxDialog& d) {
                                     auto& dialog = static_cast<ColorProcessBasicSettings&>(d);
                                     auto* view = dynamic_cast<ColorProcessFlowView*>(dialog.GetView());
                                     ASSERT_NE(view, nullptr);
                                     step(dialog, *view);
                                   });
    EXPECT_TRUE(colourtest::PressHiddenRouteButton(control->GetBasicButton())) << "Basic Settings";
    qvtest::PumpEvents();
    return inside.ran;
  }

  QVUIContainer* container = nullptr;
  QVUIColorMode* control = nullptr;
};

// The output list: reached by Tab, opened by Alt+Down, a reader hears it by
// its name with one row per profile, each once, the job's the one chosen;
// Down moves the highlight. Escape closes the list with the job's profile
// kept, Enter takes the highlighted one; either way the keyboard is back on
// the list, and the dialog's OK leaves the session with the profile shown.
TEST_F(ColourSetupLists, TheOutputListOpensByKeysAReaderReadsItsRowsAndOkKeepsWhatItShows) {
  ASSERT_EQ(V(L"*ZQOutProfile"), "DEFAULT_MEDIA");
  const std::vector<wxString> rows = {"Use media defined profile", "Glossy coated", "Matte coated", "Plain paper"};
  const struct {
    const char* name;
    int key;
    const char* shown;
    const char* held;
  } cases[] = {{"Escape", WXK_ESCAPE, "Use media defined profile", "DEFAULT_MEDIA"},
               {"Down and Enter", WXK_RETURN, "Glossy coated", "Glossy"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string shown, told;
    ASSERT_TRUE(RunColourManagement([&](ColorProcessBasicSettings& dialog, ColorProcessFlowView& view) {
      GKTBitmapChoiceWIN* output = view.FlowPanel()->OutputTile()->output->Choice();
      ASSERT_TRUE(qvtest::ActivateWindow(&dialog));
      ASSERT_TRUE(qvtest::FocusWithKeyboard(output)) << "the output list by Tab";
      qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
      ASSERT_TRUE(qvtest::PumpUntil([&] { return output->IsPopupShown(); }, 4000)) << "Alt+Down opens the list";
      qvtest::PumpEventsInAnyLoop();
      EXPECT_EQ(V(L"*ZQOutProfile"), "DEFAULT_MEDIA") << "opening the list changes nothing";
      EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Output Profile", rows, 0));
      qvtest::PressKey(WXK_DOWN);
      qvtest::PumpEventsInAnyLoop();
      EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Output Profile", rows, 1));
      if (c.key == WXK_RETURN)
        EXPECT_TRUE(qvtest::SaveScreenshot(output->GetPopupWindow(), "colour", "colorflowview", "output-list-open"));
      qvtest::PressKey(c.key);
      ASSERT_TRUE(qvtest::PumpUntil([&] { return !output->IsPopupShown(); }, 4000)) << "the list closes";
      qvtest::PumpEventsInAnyLoop();
      EXPECT_TRUE(dialog.IsModal()) << "the list's key stays the list's";
      EXPECT_EQ(wxWindow::FindFocus(), output) << "the keyboard is back on the list";
      shown = std::string(output->GetStringSelection().utf8_str());
      told = std::string(colourtest::ToldListValue(qvtest::ReadWindowOverTheBus(&dialog), "Output Profile").utf8_str());
      ASSERT_TRUE(qvtest::ClickButton(view.FindWindow(wxID_OK)));
    }));
    EXPECT_EQ(OpenColourDialog(), nullptr);
    EXPECT_EQ(shown, c.shown) << "the list's face";
    EXPECT_EQ(told, c.shown) << "what a reader is told the closed list holds";
    EXPECT_EQ(V(L"*ZQOutProfile"), c.held) << "the session after OK";
  }
}

}  // namespace
