// The colour flow view inside the "Color Management" dialog, driven by real
// keys over a data source that answers from tables and records what the view
// writes.
#include <gtest/gtest.h>

#include "tests/quillset/ui/colour/FlowViewFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "tests/support/HostRoadKit.h"
#include "tests/support/KeyWalk.h"
#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "tests/support/GuiTest.h"
#include "tests/support/PersonWalk.h"
#include "tests/support/WindowChecks.h"
#include "tintkit/coreui/ColorProcessFlowView.h"

namespace {

using colourtest::Texts;

class ColorFlowGui : public colourtest::FlowViewTest {
 protected:
  void Shot(const char* state) { FlowViewTest::Shot(dialog, "colorflowview", state); }
  // The pixels of the theme's accent in a radio button's mark (the square at
  // its left): the checked mark is filled with it (a ring alone is a focused
  // or hovered mark), an unchecked one has none.
  static int MarkFill(wxWindow* radio) {
    const wxImage shot = CaptureOnScreen(radio, 0);
    if (!shot.IsOk()) return -1;
    const int side = std::min(shot.GetHeight(), radio->FromDIP(20));
    const int top = (shot.GetHeight() - side) / 2;
    int filled = 0;
    for (int y = top; y < top + side; ++y)
      for (int x = 0; x < side && x < shot.GetWidth(); ++x)
        if (shot.GetBlue(x, y) > shot.GetRed(x, y) + 60) ++filled;
    return filled;
  }
};

TEST_F(ColorFlowGui, TheDialogShowsTheJobsValuesInItsTiles) {
  Open();
  EXPECT_EQ(dialog->GetLabel(), "Color Management");
  EXPECT_EQ(flow->CmykTile()->source->GetStringSelection(), "Coated");
  EXPECT_EQ(flow->CmykTile()->method->GetStringSelection(), "Full");
  EXPECT_EQ(flow->RgbTile()->source->GetStringSelection(), "sRGB");
  EXPECT_EQ(flow->RgbTile()->intent->GetStringSelection(), "Photographic");
  EXPECT_EQ(flow->OutputTile()->output->GetStringSelection(), "Press A");
  EXPECT_EQ(flow->GrayTile()->GetTitle(), "Gray and black");
  EXPECT_EQ(flow->GrayTile()->rgbGray->GetStringSelection(), "Off");
  EXPECT_TRUE(flow->CmykTile()->linkButton->IsEnabled());
  EXPECT_FALSE(flow->CmykTile()->linkButton->GetValue());
  EXPECT_TRUE(kit.commits.empty());  // opening writes nothing
  EXPECT_TRUE(qvtest::CheckLayout(dialog));
  Shot("normal");
}

// As opened and in the device-link mode its key turns on: Tab goes round
// every control of the view and comes back by Shift+Tab.
TEST_F(ColorFlowGui, TabReachesEveryControlInEitherSourceMode) {
  Open();
  ASSERT_TRUE(qvtest::ActivateWindow(dialog));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(flow->CmykTile()->source->Choice()));
  EXPECT_TRUE(qvtest::TabReachesEveryControl(dialog)) << "as opened";
  qvtest::PressKey('L', wxMOD_ALT);
  qvtest::PumpEvents();
  ASSERT_TRUE(flow->CmykLinkMode());
  EXPECT_TRUE(qvtest::TabReachesEveryControl(dialog)) << "device link";
}

TEST_F(ColorFlowGui, KeysWalkTheTilesAndEachChangeIsCommittedAtOnce) {
  Open();
  CMYKSourceTile* cmyk = flow->CmykTile();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cmyk->sourceButton));
  // Radio groups take one stop each.
  EXPECT_TRUE(qvtest::WalkTab({{cmyk->source->Choice(), "cmyk source"},
                               {cmyk->method->Choice(), "method"},
                               {flow->RgbTile()->sourceButton, "rgb mode"},
                               {flow->RgbTile()->source->Choice(), "rgb source"},
                               {flow->RgbTile()->intent->Choice(), "intent"},
                               {flow->SpotTile()->matching, "spot"}}));
  // The forward walk's last check went one stop on, past the spot box.
  EXPECT_TRUE(qvtest::WalkTab(
      {{flow->SpotTile()->matching, "spot"}, {flow->RgbTile()->intent->Choice(), "intent"}, {flow->RgbTile()->source->Choice(), "rgb source"}},
      false));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cmyk->source->Choice()));
  qvtest::PressKey(WXK_DOWN);
  qvtest::PumpEvents();
  ASSERT_EQ(kit.commits.size(), 1u);
  EXPECT_EQ(kit.commits.back().simulation, "Uncoated");
  EXPECT_EQ(view->Data().Working().simulation, "Uncoated");
  Shot("focused");
  // The spot colour box by its mnemonic.
  qvtest::PressKey('P', wxMOD_ALT);
  qvtest::PumpEvents();
  ASSERT_EQ(kit.commits.size(), 2u);
  EXPECT_EQ(kit.commits.back().spotColors, 1);
  EXPECT_TRUE(flow->SpotTile()->matching->GetValue());
  // The checked box shows its mark filled, as the radio buttons do.
  qvtest::PumpEvents();
  const int side = flow->SpotTile()->matching->FromDIP(20);
  EXPECT_GT(MarkFill(flow->SpotTile()->matching), side * side / 4);
  Shot("spot-checked");
}

TEST_F(ColorFlowGui, DeviceLinkModeListsTheLinksAndCommitsTheLinksSource) {
  Open();
  CMYKSourceTile* cmyk = flow->CmykTile();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cmyk->source->Choice()));
  qvtest::PressKey('L', wxMOD_ALT);
  qvtest::PumpEvents();
  EXPECT_TRUE(flow->CmykLinkMode());
  EXPECT_TRUE(cmyk->linkButton->GetValue());
  // The tiles' radio buttons show which is checked: the checked mark is
  // filled, beyond the ring a focused or hovered one draws.
  qvtest::PumpEvents();
  const int checkedFill = MarkFill(cmyk->linkButton), uncheckedFill = MarkFill(cmyk->sourceButton);
  const int rgbChecked = MarkFill(flow->RgbTile()->sourceButton), rgbUnchecked = MarkFill(flow->RgbTile()->linkButton);
  const int square = cmyk->linkButton->FromDIP(20) * cmyk->linkButton->FromDIP(20);
  for (const auto& [checked, unchecked] : {std::pair<int, int>{checkedFill, uncheckedFill}, {rgbChecked, rgbUnchecked}}) {
    EXPECT_GT(checked, square / 4) << "the checked mark is not filled: " << checked;
    EXPECT_LT(unchecked, square / 8) << unchecked;
  }
  EXPECT_EQ(cmyk->source->GetStrings(), Texts({"Link C1"}));
  ASSERT_FALSE(kit.commits.empty());
  EXPECT_EQ(kit.commits.back().simulation, "Uncoated");  // the link's source profile
  // Not in force until its output profile is chosen: the hint says so.
  EXPECT_NE(flow->GetWarningText().Find("select its associated output profile"), wxNOT_FOUND);
  Shot("devicelink");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(flow->OutputTile()->output->Choice()));
  qvtest::PressKey(WXK_DOWN);
  qvtest::PumpEvents();
  EXPECT_EQ(kit.commits.back().outProfile, "Press B");
  EXPECT_EQ(kit.commits.back().simulation, "Uncoated");
  EXPECT_TRUE(flow->IsCmykLinkActive(true));
  EXPECT_FALSE(cmyk->method->IsEnabled());  // no processing method through a link
  EXPECT_EQ(cmyk->method->GetSelection(), wxNOT_FOUND);
  Shot("devicelink-inforce");
  // Back to source mode: the profiles again, the source kept.
  qvtest::PressKey('S', wxMOD_ALT);
  qvtest::PumpEvents();
  EXPECT_FALSE(flow->CmykLinkMode());
  EXPECT_EQ(cmyk->source->GetStrings(), kit.options.simulationNames);
  EXPECT_EQ(cmyk->source->GetStringSelection(), "Uncoated");
}

// Over the accessibility bus each list of the tiles is a drop-down named as
// the tile's description names it, saying the entry it shows, and after Down
// the entry it moved to; both tiles' Source and Device Link are named with
// their tile.
TEST_F(ColorFlowGui, EachListIsToldByNameRoleAndValueOverTheBus) {
  Open();
  EXPECT_TRUE(qvtest::CheckToldOverTheBus(dialog));
  const std::pair<AEImageComboBox*, const char*> lists[] = {
      {flow->CmykTile()->source, "CMYK source profile"}, {flow->CmykTile()->method, "CMYK processing method"},
      {flow->RgbTile()->source, "RGB source profile"},   {flow->RgbTile()->intent, "Rendering intent"},
      {flow->GrayTile()->rgbGray, "RGB gray processing"}, {flow->GrayTile()->cmykGray, "CMYK gray processing"},
      {flow->OutputTile()->output, "Output Profile"}};
  std::vector<qvtest::ReaderObject> told = qvtest::ReadWindowOverTheBus(dialog);
  for (const auto& [list, name] : lists)
    EXPECT_EQ(colourtest::ToldListValue(told, name), list->GetValue()) << name;
  ASSERT_TRUE(qvtest::FocusWithKeyboard(flow->CmykTile()->source->Choice()));
  qvtest::PressKey(WXK_DOWN);
  qvtest::PumpEvents();
  ASSERT_EQ(flow->CmykTile()->source->GetValue(), "Uncoated");
  told = qvtest::ReadWindowOverTheBus(dialog);
  EXPECT_EQ(colourtest::ToldListValue(told, "CMYK source profile"), "Uncoated");
  std::vector<wxString> radios;
  for (const qvtest::ReaderObject& o : told)
    if (o.role == "radio button") radios.push_back(o.name);
  EXPECT_EQ(radios, (std::vector<wxString>{"Source, CMYK / Grayscale", "Device Link, CMYK / Grayscale", "Source, RGB",
                                           "Device Link, RGB"}));
  // The view embedded in a host's window is told the same.
  wxFrame* host = new wxFrame(frame, wxID_ANY, "host", wxDefaultPosition, wxSize(1000, 700));
  auto* embedded = new ColorProcessFlowView(host, wxID_ANY, &kit, true);
  host->Show();
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::CheckToldOverTheBus(embedded));
  told = qvtest::ReadWindowOverTheBus(embedded);
  EXPECT_EQ(colourtest::ToldListValue(told, "Output Profile"), embedded->FlowPanel()->OutputTile()->output->GetValue());
  host->Destroy();
}

// An output profile the job's description refuses: the data source keeps
// the job's profile, and the output list shows that, not the refused one.
TEST_F(ColorFlowGui, ARefusedOutputProfileShowsWhatTheJobKeeps) {
  Open();
  kit.refused = {{kTintOutProfile, "Press B"}};
  kit.resolve = [](TintkitSettings& s) { s.outProfile = "Press A"; };
  AEImageComboBox* output = flow->OutputTile()->output;
  ASSERT_EQ(output->GetStringSelection(), "Press A");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(output->Choice()));
  qvtest::PressKey(WXK_DOWN);
  qvtest::PumpEvents();
  ASSERT_FALSE(kit.commits.empty());
  EXPECT_EQ(kit.commits.back().outProfile, "Press B") << "the person's choice was asked for";
  EXPECT_EQ(kit.current.outProfile, "Press A");
  EXPECT_EQ(view->Data().Working().outProfile, "Press A");
  EXPECT_EQ(output->GetStringSelection(), "Press A") << "the list shows what the job keeps";
  EXPECT_EQ(flow->GetOutputProfile(), "Press A");
  // Only the refused profile carries the conflict mark.
  EXPECT_EQ(view->Data().ConflictMarks(kTintOutProfile), (std::vector<bool>{false, true}));
  Shot("refused-output");
}

// A person walks the tiles (each list opened and closed, each radio and box
// clicked, Tab and Shift+Tab round the dialog, every stop showing its focus:
// the description card is none) while the server refuses one output
// profile: after every step the view holds what the job keeps, and the
// output list and the spot box show it.
TEST_F(ColorFlowGui, APersonWalkOverTheTilesKeepsThemShowingWhatTheJobKeeps) {
  Open();
  kit.refused = {{kTintOutProfile, "Press B"}};
  kit.resolve = [](TintkitSettings& s) {
    if (s.outProfile == "Press B") s.outProfile = "Press A";
  };
  qvtest::PersonWalk walk;
  walk.root = dialog;
  walk.agrees = [this]() -> ::testing::AssertionResult {
    const TintkitSettings& held = view->Data().Working();
    if (held.outProfile != kit.current.outProfile || held.simulation != kit.current.simulation ||
        held.spotColors != kit.current.spotColors)
      return ::testing::AssertionFailure() << "the view holds " << held.outProfile << "/" << held.simulation
                                           << ", the job " << kit.current.outProfile << "/" << kit.current.simulation;
    if (flow->OutputTile()->output->GetStringSelection() != wxString(kit.current.outProfile))
      return ::testing::AssertionFailure() << "the output list shows "
                                           << flow->OutputTile()->output->GetStringSelection();
    if (flow->SpotTile()->matching->GetValue() != (kit.current.spotColors != 0))
      return ::testing::AssertionFailure() << "the spot box shows " << flow->SpotTile()->matching->GetValue();
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(qvtest::WalkAsPerson(walk));
  EXPECT_GT(walk.clicked, 3);
  EXPECT_GT(walk.tabStops, 3);
  // Then the refused profile, chosen by keys: the list goes back to the kept one.
  ASSERT_EQ(flow->OutputTile()->output->GetStringSelection(), "Press A");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(flow->OutputTile()->output->Choice()));
  qvtest::PressKey(WXK_DOWN);
  qvtest::PumpEvents();
  EXPECT_EQ(kit.commits.back().outProfile, "Press B");
  EXPECT_TRUE(walk.agrees());
  EXPECT_TRUE(dialog->IsShown());
  Shot("walked");
}

TEST_F(ColorFlowGui, EnterKeepsTheValuesEscapePutsTheLoadedOnesBack) {
  struct Case {
    int key;
    int accepted;
    const char* simulation;
  } cases[] = {{WXK_RETURN, 1, "Uncoated"}, {WXK_ESCAPE, 0, "Coated"}};
  for (const Case& c : cases) {
    kit.current.simulation = "Coated";
    kit.applied.clear();
    Open();
    ASSERT_TRUE(qvtest::FocusWithKeyboard(flow->CmykTile()->source->Choice()));
    qvtest::PressKey(WXK_DOWN);
    qvtest::PumpEvents();
    // Lists take Enter themselves: it reaches OK on the button.
    wxWindow* stop = c.key == WXK_RETURN ? view->FindWindow(wxID_OK) : flow->RgbTile()->intent->Choice();
    ASSERT_TRUE(qvtest::FocusWithKeyboard(stop));
    qvtest::PressKey(c.key);
    qvtest::PumpEvents();
    ASSERT_EQ(kit.applied.size(), 1u) << c.key;
    EXPECT_EQ(kit.applied[0].second, c.accepted) << c.key;
    EXPECT_EQ(kit.applied[0].first.simulation, c.simulation) << c.key;
    EXPECT_FALSE(dialog->IsShown()) << c.key;
    dialog->Destroy();
    dialog = nullptr;
    qvtest::PumpEvents();
  }
}

TEST_F(ColorFlowGui, ServerDefaultsAskFirst) {
  Open();
  // The question answered on its box: No, then Yes.
  qvtest::StandingBoxAnswer boxes(wxNO);
  std::vector<wxString>& asked = boxes.texts;
  int& answer = boxes.answer;
  ASSERT_TRUE(qvtest::FocusWithKeyboard(view->DefaultsButton()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpUntil([&] { return !asked.empty(); }, 4000);
  qvtest::PumpEvents();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Reset the color management system to Server Defaults?");
  EXPECT_TRUE(kit.commits.empty());
  EXPECT_TRUE(view->DefaultsButton()->IsEnabled());
  answer = wxYES;
  ASSERT_TRUE(qvtest::FocusWithKeyboard(view->DefaultsButton()));
  qvtest::PressKey(WXK_SPACE);
  qvtest::PumpUntil([&] { return asked.size() > 1 && !kit.commits.empty(); }, 4000);
  qvtest::PumpEvents();
  EXPECT_EQ(asked.size(), 2u);
  ASSERT_EQ(kit.commits.size(), 1u);
  EXPECT_EQ(kit.commits[0].simulation, "Uncoated");
  EXPECT_EQ(flow->CmykTile()->source->GetStringSelection(), "Uncoated");
  EXPECT_EQ(flow->OutputTile()->output->GetStringSelection(), "Press B");
  EXPECT_TRUE(view->DefaultsButton()->IsEnabled());
}

TEST_F(ColorFlowGui, WithoutGrayOptionsTheTileShowsItsBlackFace) {
  kit.options.hasKOnlyGrayRGB = kit.options.hasKOnlyGrayCMYK = 0;
  Open();
  GrayAndBlackTile* tile = flow->GrayTile();
  EXPECT_EQ(tile->GetTitle(), "Black");
  EXPECT_TRUE(tile->blackText->IsShownOnScreen());
  EXPECT_FALSE(tile->rgbGray->IsShownOnScreen());
  // Normal black keeps no pure black: nothing to overprint.
  EXPECT_EQ(tile->blackText->GetStringSelection(), "Normal");
  EXPECT_FALSE(tile->overprint->IsEnabled());
  EXPECT_EQ(tile->overprint->GetSelection(), wxNOT_FOUND);
  Shot("blackface");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(tile->blackText->Choice()));
  qvtest::PressKey(WXK_DOWN);
  qvtest::PumpEvents();
  EXPECT_TRUE(tile->overprint->IsEnabled());
  EXPECT_EQ(tile->overprint->GetStringSelection(), "Off");  // the first item without a default
  ASSERT_FALSE(kit.commits.empty());
  EXPECT_EQ(kit.commits.back().pureBlack, "Pure Black On");
  EXPECT_EQ(kit.commits.back().blkOvpCtrl, "Off");
}

}  // namespace

namespace {

TEST_F(ColorFlowGui, ThePointerOverATileShowsItsDescription) {
  Open();
  wxUIActionSimulator mouse;
  struct Case {
    wxWindow* tile;
    const char* begins;
  } cases[] = {{flow->RgbTile(), "Settings for handling RGB and Lab data."},
               {flow->GrayTile(), "Settings for handling custom processing of gray objects."}};
  for (const Case& c : cases) {
    // The heading band, clear of the tile's controls.
    mouse.MouseMove(c.tile->ClientToScreen(wxPoint(c.tile->GetClientSize().x / 2, 8)));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return flow->GetDescriptionText().StartsWith(c.begins); }))
        << c.begins << " / " << flow->GetDescriptionText();
  }
  Shot("hover");
}

}  // namespace
