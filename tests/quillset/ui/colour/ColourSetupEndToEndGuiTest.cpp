// End to end over a simulated server and the colour description (every
// colour key, a CMYK and an RGB device link, calibrations): from the colour
// tab's control the "Color Management" dialog shows the real colour setup
// view; a person chooses the links and their output profile, opens Advanced
// Edit, presses OK twice, and the session reads the values back; Cancel
// leaves the job as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/colour/QVUIColorMode.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "tests/quillset/ui/colour/FlowViewFixture.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/PickKit.h"
#include "tests/support/WindowChecks.h"
#include "tintkit/coreui/ColorProcessFlowView.h"

namespace {

using namespace sessiontest;
constexpr int kEndToEndInstance = 7;

// The server's device links and calibrations.
KeyValuePairList g_links;
std::string g_calibrated;

int32_t DeviceLinks(void*, int32_t, KeyValueArray** out) {
  qvmgr::KeyValueVectorToSdmArray(g_links, out);
  return 0;
}

int32_t CalibrationInfo(void*, const QVChar16* key, QVChar16** name, QVChar16** time) {
  if (qvtest::FakeUtf8(key) != g_calibrated) return 5;
  *name = qvtest::FakeText("Matte 2026");
  *time = qvtest::FakeText("20261101120000ExpTime90");
  return 0;
}

using colourtest::InModalLoop;


// Steps the list down until it shows the text; false when it never does.
bool Choose(AEImageComboBox* box, const wxString& text) {
  if (!qvtest::FocusWithKeyboard(box->Choice())) return false;
  for (int i = 0; i < 10 && box->GetValue() != text; ++i) qvtest::PressKey(WXK_DOWN);
  return box->GetValue() == text;
}

class ColourSetupEndToEnd : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartServer("colour/colour.ppd");
    g_links = {{L"Swop to Matte", L"SWOP-Coated\tMatte coated\tCMYK"},
               {L"Adobe to Matte", L"Adobe RGB (1998)\tMatte coated\tRGB"}};
    g_calibrated = "Matte coated";
    using namespace zqsdm;
    m_table->Set<kSlotGetColorProperties>(&DeviceLinks);
    m_table->Set<kSlotGetCalibrationInfo>(&CalibrationInfo);
    AddServerJob({});
    session = Open(kModeOPD);
    GetCtrlData().RegisterUISession(kEndToEndInstance, session.get());
    StartJobs(*session);
    TakeDescriptionDefaults();
    Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
    // On line: the colour mode's routes are open.
    Model().m_bBidi = true;
    window = std::make_unique<MainWindowDouble>(*session, frameDouble);
    InstallColourDialogs();
    SetColourSetupViewMaker(&MakeColorProcessFlowView);
    top = new wxFrame(nullptr, wxID_ANY, "colour", wxDefaultPosition, wxSize(520, 260));
    container = new QVUIContainer(kEndToEndInstance, top);
    container->SetSizer(new wxBoxSizer(wxVERTICAL));
    control = dynamic_cast<QVUIColorMode*>(MakeColorModeControl(kEndToEndInstance, container, L"*ZQColorMode", 0));
    ASSERT_NE(control, nullptr);
    container->Register(control);
    container->GetSizer()->Add(control, 0, wxALL, 10);
    control->LoadValue();
    top->Layout();
    top->Show();
    qvtest::PumpEvents();
  }
  void TearDown() override {
    SetColourSetupViewMaker(nullptr);
    top->Destroy();
    qvtest::PumpEvents();
    window.reset();
    GetCtrlData().RegisterUISession(kEndToEndInstance, nullptr);
    session.reset();
    SessionTest::TearDown();
  }
  static ColorProcessBasicSettings* OpenColourDialog() {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<ColorProcessBasicSettings*>(w)) return d;
    return nullptr;
  }
  // The colour mode's route into the "Color Management" dialog; the step runs
  // in the dialog's view.
  bool RunColourManagement(const std::function<void(ColorProcessBasicSettings&, ColorProcessFlowView&)>& step) {
    InModalLoop inside([] { return static_cast<wxDialog*>(OpenColourDialog()); },
                     [&](wxDialog& d) {
                       auto& dialog = static_cast<ColorProcessBasicSettings&>(d);
                       auto* view = dynamic_cast<ColorProcessFlowView*>(dialog.GetView());
                       ASSERT_NE(view, nullptr);
                       step(dialog, *view);
                     });
    // The hidden "Basic Settings" button's route.
    EXPECT_TRUE(colourtest::PressHiddenRouteButton(control->GetBasicButton()));
    qvtest::PumpEvents();
    return inside.ran;
  }
  // The links of both sides and their output profile, as a person picks them.
  void ChooseLinks(ColorProcessFlowView& view) {
    ColorSetupPanel* flow = view.FlowPanel();
    qvtest::ClickOnBox(flow->CmykTile()->linkButton);
    EXPECT_EQ(flow->CmykTile()->source->GetValue(), "Swop to Matte");
    qvtest::ClickOnBox(flow->RgbTile()->linkButton);
    EXPECT_EQ(flow->RgbTile()->source->GetValue(), "Adobe to Matte");
    ASSERT_TRUE(Choose(flow->OutputTile()->output, "Matte coated"));
    EXPECT_TRUE(flow->IsCmykLinkActive(true));
    // Both links in force on the pipes, and the output's calibration.
    EXPECT_EQ(flow->Connectors()->GetRouteState(1), 8);
    EXPECT_EQ(flow->Connectors()->GetRouteState(2), 8);
    EXPECT_EQ(flow->CalibrationTileWindow()->Texts().detailLine1, "Matte 2026");
  }
  std::string V(const wchar_t* key) { return std::string(Value(key).utf8_str()); }

  std::unique_ptr<QVUISession> session;
  FrameDouble frameDouble;
  std::unique_ptr<MainWindowDouble> window;
  wxFrame* top = nullptr;
  QVUIContainer* container = nullptr;
  QVUIColorMode* control = nullptr;
};

TEST_F(ColourSetupEndToEnd, LinksChosenInTheFlowAndAdvancedEditAreReadBack) {
  ASSERT_EQ(V(L"*ZQSimulation"), "SWOP");
  ASSERT_EQ(V(L"*ZQOutProfile"), "DEFAULT_MEDIA");
  bool edited = false;
  ASSERT_TRUE(RunColourManagement([&](ColorProcessBasicSettings& dialog, ColorProcessFlowView& view) {
    ChooseLinks(view);
    // Each change is the job's at once.
    EXPECT_EQ(V(L"*ZQOutProfile"), "Matte");
    EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "colour", "colorflowview", "end-to-end-links"));
    InModalLoop advanced([&] { return static_cast<wxDialog*>(view.OpenDialog()); },
                       [&](wxDialog& d) {
                         auto& edit = static_cast<AdvancedEditDlg&>(d);
                         // Both link modes came along; a rendering intent on top.
                         EXPECT_TRUE(edit.Shown().cmykLinkMode);
                         EXPECT_TRUE(edit.Shown().rgbLinkMode);
                         EXPECT_EQ(edit.InputPage()->cmykSource->GetValue(), "Swop to Matte");
                         EXPECT_EQ(edit.OutputPageWindow()->output->GetValue(), "Matte coated");
                         ASSERT_TRUE(qvtest::ClickButton(edit.FindWindow(wxID_OK)));
                         edited = d.GetReturnCode() == wxID_OK;
                       });
    ASSERT_TRUE(qvtest::ClickButton(view.ExpertButton()));
    EXPECT_TRUE(advanced.ran);
    EXPECT_TRUE(view.FlowPanel()->CmykLinkMode());
    EXPECT_EQ(view.FlowPanel()->GetOutputProfile(), "Matte coated");
    ASSERT_TRUE(qvtest::ClickButton(view.FindWindow(wxID_OK)));
  }));
  EXPECT_TRUE(edited);
  EXPECT_EQ(OpenColourDialog(), nullptr);
  // The session reads the links' sources and their output back.
  EXPECT_EQ(V(L"*ZQSimulation"), "SWOP");
  EXPECT_EQ(V(L"*ZQRGBOverride"), "AdobeRGB");
  EXPECT_EQ(V(L"*ZQOutProfile"), "Matte");
  TintkitSettings back;
  QVTintkit2 kit(kEndToEndInstance, nullptr, session->GetPreserveDocumentLabel(), String());
  kit.GetCurrentSettings(back);
  EXPECT_EQ(back.outProfile, "Matte coated");
  EXPECT_EQ(back.simulation, "SWOP-Coated");
  EXPECT_EQ(back.rgbOverride, "Adobe RGB (1998)");
}

TEST_F(ColourSetupEndToEnd, CancelLeavesTheJobAsItWas) {
  const std::string simulation = V(L"*ZQSimulation"), rgb = V(L"*ZQRGBOverride"), output = V(L"*ZQOutProfile");
  ASSERT_TRUE(RunColourManagement([&](ColorProcessBasicSettings&, ColorProcessFlowView& view) {
    ChooseLinks(view);
    EXPECT_EQ(V(L"*ZQOutProfile"), "Matte");
    EXPECT_EQ(V(L"*ZQRGBOverride"), "AdobeRGB");
    ASSERT_TRUE(qvtest::ClickButton(view.FindWindow(wxID_CANCEL)));
  }));
  EXPECT_EQ(OpenColourDialog(), nullptr);
  EXPECT_EQ(V(L"*ZQSimulation"), simulation);
  EXPECT_EQ(V(L"*ZQRGBOverride"), rgb);
  EXPECT_EQ(V(L"*ZQOutProfile"), output);
}

}  // namespace
