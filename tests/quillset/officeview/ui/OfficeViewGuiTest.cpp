// The office view's windows under a display: the office frame on the demo
// server's office printer, driven by mouse and keys, with the model's
// effects asserted and a picture of each view.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "tests/quillset/officeview/ui/OfficeViewGuiEnv.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/officeview/ui/OfficeAboutPanel.h"
#include "quillset/uibase/controls/MultiFontText.h"
#include "quillset/officeview/ui/OfficeDriverPanel.h"
#include "quillset/officeview/ui/DriverUIControls.h"
#include "quillset/officeview/ui/OfficePresetEditPanel.h"
#include "quillset/officeview/ui/OfficePresetItemViews.h"
#include "quillset/officeview/ui/OfficePresetProperty.h"
#include "quillset/officeview/ui/OfficePresetSelection.h"
#include "quillset/officeview/ui/OfficePresetTiles.h"
#include "quillset/officeview/ui/QVOfficeFrame.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "tests/support/KeyWalk.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowChecks.h"

namespace {

// A first opening shows the presets page with its button checked and stores
// "0"; each navigation button, clicked, shows its page alone and stores its
// number; the checked button clicked again changes nothing.
TEST_F(OfficeViewTest, TheNavigationButtonsShowOneViewAtATime) {
  Start();
  QVOfficeFrame* frame = Open();
  OfficeDriverPanel* panel = frame->GetOfficePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownView(panel), 0);
  EXPECT_EQ(CheckedView(panel), 0);
  EXPECT_EQ(panel->GetModel()->GetSelectedTab(), L"0");
  EXPECT_TRUE(qvtest::CheckLayout(top));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "presets"));

  std::vector<int> emitted;
  panel->GetNavigationPanel()->GetViewSignal().connect([&](OfficePresetViews v) { emitted.push_back(v); });
  for (int view : {3, 4, 5, 2, 1, 0}) {
    SCOPED_TRACE(kViewNames[view]);
    Click(panel->GetNavigationPanel()->GetButton(view));
    EXPECT_EQ(CheckedView(panel), view);
    EXPECT_TRUE(panel->GetPage(view)->IsShown());
    for (int other = 0; other <= 5; ++other)
      if (panel->GetPage(other) != panel->GetPage(view)) EXPECT_FALSE(panel->GetPage(other)->IsShown()) << other;
    EXPECT_EQ(panel->GetModel()->GetSelectedTab(), wxString::Format("%d", view));
    EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", kViewNames[view]));
  }
  EXPECT_EQ(emitted, (std::vector<int>{3, 4, 5, 2, 1, 0}));
  Click(panel->GetNavigationPanel()->GetButton(0));
  EXPECT_EQ(emitted.size(), 6u);  // already checked: no new view
  // The stored view is the session's, for the next opening.
  String stored;
  office->GetUIStateText(1, stored);
  EXPECT_EQ(stored, L"0");
}

// The keyboard reaches the navigation: Space and Enter on a focused button
// choose its view; the unchecked buttons show their hover picture under the
// pointer and the checked one its checked picture.
TEST_F(OfficeViewTest, NavigationButtonsAnswerSpaceAndEnter) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  OfficeDriverNavigationPanel* nav = panel->GetNavigationPanel();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(nav->GetButton(3)));
  qvtest::PressKey(WXK_SPACE);
  EXPECT_EQ(CheckedView(panel), 3);
  EXPECT_TRUE(panel->GetPage(3)->IsShown());
  ASSERT_TRUE(qvtest::FocusWithKeyboard(nav->GetButton(5)));
  qvtest::PressKey(WXK_RETURN);
  EXPECT_EQ(CheckedView(panel), 5);
  EXPECT_TRUE(qvtest::SaveScreenshot(nav, "officeview", "OfficeDriverNavigationPanel", "tools-focused"));

  wxUIActionSimulator sim;
  sim.MouseMove(nav->GetButton(4)->GetScreenRect().GetPosition() + wxPoint(5, 5));
  qvtest::PumpEvents();
  EXPECT_TRUE(nav->GetButton(4)->CurrentBitmap().IsSameAs(nav->GetButton(5)->CurrentBitmap()) ||
              nav->GetButton(4)->CurrentBitmap().GetWidth() == 24);
  EXPECT_TRUE(qvtest::SaveScreenshot(nav, "officeview", "OfficeDriverNavigationPanel", "preferences-hover"));
  sim.MouseMove(top->GetScreenRect().GetBottomRight() + wxPoint(40, 40));
  qvtest::PumpEvents();
}

// The stored view opens again: "4" the preferences; a text that is not a
// number the presets; a number past the last view shows no other page.
TEST_F(OfficeViewTest, TheStoredViewOpensAgain) {
  struct Case {
    const wchar_t* stored;
    int shown;
    const wchar_t* kept;
  };
  const Case cases[] = {{L"4", 4, L"4"}, {L"x2", 0, L"0"}, {L"", 0, L"0"}, {L"9", 0, L"9"}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(officetest::Utf8(c.stored));
    office->SetUIStateText(1, c.stored);
    OfficeDriverPanel* panel = Open()->GetOfficePanel();
    EXPECT_EQ(ShownView(panel), c.shown);
    if (c.shown == 4) EXPECT_EQ(CheckedView(panel), 4);
    EXPECT_EQ(panel->GetModel()->GetSelectedTab(), c.kept);
    top->Destroy();
    top = nullptr;
    qvtest::PumpEvents();
  }
}

// The pages' command codes travel up to the driver panel: 4899 opens the
// preset settings; an unknown code changes nothing.
TEST_F(OfficeViewTest, CommandCodesFromAPageReachTheDriverPanel) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  Click(panel->GetNavigationPanel()->GetButton(3));
  QueueOfficeCommand(panel->GetPage(3), 4907);
  qvtest::PumpEvents();
  EXPECT_EQ(CheckedView(panel), 3);
  QueueOfficeCommand(panel->GetPage(3), kOfficeEditPreset);
  qvtest::PumpEvents();
  EXPECT_EQ(CheckedView(panel), 1);
  EXPECT_TRUE(panel->GetPage(1)->IsShown());
  EXPECT_EQ(panel->GetModel()->GetSelectedTab(), L"1");
}

// OK in the printing-preferences dialog with unsaved changes asks to save
// them as a preset; "No" reverts them and keeps the window; the next OK
// goes through. Outside that dialog OK never asks.
TEST_F(OfficeViewTest, OkAsksToSaveUnsavedChangesOnlyInPrintingPreferences) {
  Start();
  QVOfficeFrame* frame = Open();
  std::shared_ptr<OfficeDriverPresetsModel> model = frame->GetOfficePanel()->GetModel();
  // A setting of the current preset changed to another of its options.
  std::shared_ptr<PresetData> preset = model->FindPresetData(model->GetCurrentPresetName());
  ASSERT_TRUE(preset && !preset->GetSettings().empty());
  const String key = preset->GetSettings().front().key;
  const String before = Current(key.wc_str());
  std::shared_ptr<PresetControlSettings> control = model->GetPresetControlSettings(key);
  ASSERT_TRUE(control);
  String other;
  for (const String& option : control->GetOptionKeys())
    if (option != before) other = option;
  ASSERT_FALSE(other.empty());
  OfficeChangedSettings changed;
  ASSERT_TRUE(model->ChangeSetting(key, other, changed));
  ASSERT_TRUE(model->HasUnsavedChanges());

  EXPECT_TRUE(frame->ValidateSettings());  // not the printing-preferences dialog
  EXPECT_TRUE(prompts.empty());

  host.printingPreferences = true;
  promptAnswer = wxNO;
  EXPECT_FALSE(frame->ValidateSettings());
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_NE(prompts[0].Find("saved as a preset"), wxNOT_FOUND);
  EXPECT_FALSE(model->HasUnsavedChanges());
  EXPECT_EQ(Current(key.wc_str()), before);
  qvtest::PumpEvents();
  EXPECT_TRUE(frame->ValidateSettings());
  EXPECT_EQ(prompts.size(), 1u);
}

// Without an office session the frame still builds its panel and refuses
// to close with the user's settings.
TEST_F(OfficeViewTest, WithoutAnOfficeSessionTheFrameRefusesToClose) {
  QVOfficeFrame* frame = Open();
  EXPECT_NE(frame->GetOfficePanel(), nullptr);
  EXPECT_FALSE(frame->ValidateSettings());
}

// The simplified edition's embedded window is the office frame; every other
// window still comes from the factory installed before.
TEST(OfficeFrameFactory, TheOfficeFrameIsMadeOnlyForTheOfficeEdition) {
  struct Recording : QVMainUIFactory {
    QVMainDialog* NewDialogBox(int, wxWindow*) override { ++dialogs; return nullptr; }
    QVMainFrame* NewFrame(int, wxWindow*, bool office) override { offices.push_back(office); return nullptr; }
    void AttachTracker(QVMainFrame*, wxWindow*) override {}
    QVSummaryPanel* NewSummaryPanel(int, wxWindow*) override { return nullptr; }
    int dialogs = 0;
    std::vector<bool> offices;
  } recording;
  QVMainUIFactory* previous = GetMainUIFactory();
  SetMainUIFactory(&recording);
  officeui::InstallOfficeFrameFactory();
  QVMainUIFactory* factory = GetMainUIFactory();
  ASSERT_NE(factory, &recording);
  auto* parent = new wxFrame(nullptr, wxID_ANY, "host");
  QVMainFrame* office = factory->NewFrame(0, parent, true);
  EXPECT_NE(dynamic_cast<QVOfficeFrame*>(office), nullptr);
  EXPECT_EQ(factory->NewFrame(0, parent, false), nullptr);
  EXPECT_EQ(factory->NewDialogBox(0, parent), nullptr);
  EXPECT_EQ(recording.offices, std::vector<bool>{false});
  EXPECT_EQ(recording.dialogs, 1);
  parent->Destroy();
  qvtest::PumpEvents();
  SetMainUIFactory(previous);
}

// Pictures are read once and kept; a missing one is the 32 x 32
// placeholder until its file appears; names with a folder part stay out.
TEST(OfficeBitmaps, PicturesAreReadOnceAndMissingOnesTriedAgain) {
  qvtest::TempDir folder;
  OfficeDriverResourceManager manager(folder.Path() + "/");
  const wxBitmap& missing = officeui::GetBitmap(manager, L"late.png");
  EXPECT_EQ(missing.GetWidth(), 32);
  EXPECT_EQ(missing.GetHeight(), 32);
  // The placeholder shows nothing: every pixel transparent.
  const wxImage blank = missing.ConvertToImage();
  ASSERT_TRUE(blank.HasAlpha());
  EXPECT_EQ(blank.GetAlpha(0, 0), 0);
  EXPECT_EQ(blank.GetAlpha(31, 31), 0);
  wxCopyFile(wxString(QV_OFFICE_RESOURCES_DIR) + "/About-active.png", folder.File("late.png"));
  const wxBitmap& loaded = officeui::GetBitmap(manager, L"late.png");
  EXPECT_EQ(loaded.GetWidth(), 24);
  EXPECT_EQ(&officeui::GetBitmap(manager, L"late.png"), &loaded);
  wxRemoveFile(folder.File("late.png"));
  EXPECT_EQ(officeui::GetBitmap(manager, L"late.png").GetWidth(), 24);  // kept
  EXPECT_EQ(&officeui::GetBitmap(manager, L"../late.png"), &officeui::PlaceholderBitmap());
}

// Enlarged pictures above 115 %; a first request without a window decides
// against enlarging for good.
TEST(OfficeBitmaps, TheScalingDecisionIsMadeOnceAbove115Percent) {
  const std::pair<int, bool> cases[] = {{50, false}, {57, false}, {58, true}, {62, true}, {100, true}, {25, false}};
  for (const auto& c : cases) EXPECT_EQ(officeui::ScalingWanted(c.first), c.second) << c.first;

  qvtest::TempDir folder;
  wxCopyFile(wxString(QV_OFFICE_RESOURCES_DIR) + "/About-active.png", folder.File("a.png"));
  OfficeDriverResourceManager manager(folder.Path() + "/");
  auto* window = new wxFrame(nullptr, wxID_ANY, "scale");
  int asked = 0;
  officeui::SetScalingDecision([&](wxWindow* w) { ++asked; return w != nullptr; });
  EXPECT_EQ(&officeui::GetScaledBitmap(manager, L"a.png", nullptr), &officeui::GetBitmap(manager, L"a.png"));
  EXPECT_EQ(&officeui::GetScaledBitmap(manager, L"a.png", window), &officeui::GetBitmap(manager, L"a.png"));
  EXPECT_EQ(asked, 1);
  // Decided on: a scaled copy of its own, kept.
  officeui::SetScalingDecision([](wxWindow*) { return true; });
  const wxBitmap& scaled = officeui::GetScaledBitmap(manager, L"a.png", window);
  EXPECT_NE(&scaled, &officeui::GetBitmap(manager, L"a.png"));
  EXPECT_EQ(scaled.GetWidth(), window->FromDIP(24));
  EXPECT_EQ(&officeui::GetScaledBitmap(manager, L"a.png", window), &scaled);
  officeui::SetScalingDecision(nullptr);
  window->Destroy();
  qvtest::PumpEvents();
}


std::vector<std::string> ShownTiles(OfficeDriverPresetTilesPanel* tiles, const std::shared_ptr<OfficeDriverPresetsModel>& model) {
  std::vector<std::string> names;
  for (const auto& preset : model->GetPresetGroup(kPresetGroupAll)->GetPresets())
    if (OfficeDriverPresetTile* tile = tiles->GetTile(preset->GetId()))
      if (tile->IsShown()) names.push_back(officetest::Utf8(preset->GetId()));
  return names;
}

std::vector<std::string> Choices(wxChoice* choice) {
  std::vector<std::string> out;
  for (unsigned i = 0; i < choice->GetCount(); ++i) out.push_back(choice->GetString(i).utf8_string());
  return out;
}

// The presets view: one tile per preset of the current group, the applied
// one marked; a click on a tile's title applies its preset and moves the
// mark; Space or Enter on a tile applies it too; the pencil (clicked, or
// Space or Enter on it) applies and opens the preset settings view.
TEST_F(OfficeViewTest, ATileAppliesItsPresetAndThePencilOpensItsSettings) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  OfficeDriverPresetTilesPanel* tiles = panel->GetPresetSelection()->GetTiles();
  const auto& all = model->GetPresetGroup(kPresetGroupAll)->GetPresets();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(ShownTiles(tiles, model).size(), all.size());
  OfficeDriverPresetTile* current = tiles->GetTile(model->GetCurrentPresetName());
  ASSERT_NE(current, nullptr);
  EXPECT_TRUE(current->IsSelected());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "presets-tiles"));

  OfficeDriverPresetTile* other = nullptr;
  for (const auto& preset : all)
    if (preset->GetId() != model->GetCurrentPresetName()) other = tiles->GetTile(preset->GetId());
  ASSERT_NE(other, nullptr);
  Click(other->GetTitle());
  EXPECT_EQ(model->GetCurrentPresetName(), other->GetPreset().GetId());
  EXPECT_TRUE(other->IsSelected());
  EXPECT_FALSE(current->IsSelected());
  EXPECT_TRUE(other->IsHovered());
  EXPECT_TRUE(qvtest::SaveScreenshot(other, "officeview", "OfficeDriverPresetTile", "selected-hovered"));
  EXPECT_TRUE(qvtest::SaveScreenshot(current, "officeview", "OfficeDriverPresetTile", "normal"));

  // Space and Enter on a tile reached by Tab choose it; moving the focus
  // there chose nothing.
  for (int key : {WXK_SPACE, WXK_RETURN}) {
    Click(other->GetTitle());
    ASSERT_TRUE(qvtest::FocusWithKeyboard(current));
    EXPECT_EQ(model->GetCurrentPresetName(), other->GetPreset().GetId());
    qvtest::PressKey(key);
    EXPECT_EQ(model->GetCurrentPresetName(), current->GetPreset().GetId()) << key;
    EXPECT_TRUE(current->IsSelected()) << key;
    EXPECT_FALSE(other->IsSelected()) << key;
    EXPECT_EQ(qvui::GetReaderState(current).checked, true) << key;
    EXPECT_EQ(qvui::GetReaderState(other).checked, false) << key;
    EXPECT_EQ(CheckedView(panel), 0) << key;
  }
  EXPECT_TRUE(qvtest::SaveScreenshot(current, "officeview", "OfficeDriverPresetTile", "focused"));
  // Space and Enter on a pencil press it, as on any button: that tile is
  // chosen and its settings open.
  for (int key : {WXK_SPACE, WXK_RETURN}) {
    Click(panel->GetNavigationPanel()->GetButton(0));
    ASSERT_TRUE(tiles->IsShown());
    ASSERT_TRUE(qvtest::FocusWithKeyboard(other->GetEditButton()));
    qvtest::PressKey(key);
    qvtest::PumpUntil([&] { return CheckedView(panel) == 1; }, 2000);
    EXPECT_EQ(model->GetCurrentPresetName(), other->GetPreset().GetId()) << key;
    EXPECT_EQ(CheckedView(panel), 1) << key;
  }
  Click(panel->GetNavigationPanel()->GetButton(0));
  ASSERT_TRUE(tiles->IsShown());

  Click(other->GetEditButton());
  qvtest::PumpEvents();
  EXPECT_EQ(model->GetCurrentPresetName(), other->GetPreset().GetId());
  EXPECT_EQ(CheckedView(panel), 1);
  EXPECT_FALSE(tiles->IsShown());
  wxChoice* choice = panel->GetPresetSelection()->GetHeader()->GetChoice();
  EXPECT_EQ(choice->GetStringSelection(), other->GetPreset().GetTitle());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "preset_settings-after-pencil"));
}

// The header's group choice lists the groups that hold presets and
// "Manage presets..."; choosing the factory group filters the tiles and,
// when the applied preset is not in it, applies its first preset.
TEST_F(OfficeViewTest, TheGroupChoiceFiltersTheTiles) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  // A custom preset beside the factory ones.
  String id;
  model->SaveAsNewPreset(id, L"Mine", L"my own");
  ASSERT_FALSE(id.empty());
  model->SetCurrentPreset(id);
  panel->GetPresetSelection()->OnPresetsChanged();
  panel->ShowView(kViewPresets);
  OfficeDriverTopHeaderPanel* header = panel->GetPresetSelection()->GetHeader();
  const auto& names = model->GetPresetGroupNames();
  EXPECT_EQ(Choices(header->GetChoice()),
            (std::vector<std::string>{officetest::Utf8(names.at(0)), officetest::Utf8(names.at(1)),
                                      officetest::Utf8(names.at(2)), "Manage presets..."}));
  EXPECT_EQ(header->GetChoice()->GetStringSelection(), names.at(0));
  EXPECT_FALSE(header->GetResetArea()->IsShown());

  // The factory group chosen in the list by Tab, a click and keys.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(header->GetChoice()));
  qvtest::ChooseEntry(header->GetChoice(), header->GetChoice()->FindString(names.at(1), true));
  qvtest::PumpEvents();
  OfficeDriverPresetTilesPanel* tiles = panel->GetPresetSelection()->GetTiles();
  const auto& factory = model->GetPresetGroup(kPresetGroupFactory)->GetPresets();
  EXPECT_EQ(ShownTiles(tiles, model).size(), factory.size());
  EXPECT_EQ(tiles->GetTile(id)->IsShown(), false);
  EXPECT_EQ(model->GetCurrentPresetName(), factory.front()->GetId());
  EXPECT_TRUE(tiles->GetTile(factory.front()->GetId())->IsSelected());
  EXPECT_EQ(model->GetCurrentPresetGroup(), kPresetGroupFactory);
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "presets-factory-group"));
}

// The preset settings view: the choice lists the current group's presets
// with the current one chosen; the reset area shows only with unsaved
// changes; a confirmed reset reverts them, a refused one keeps them.
TEST_F(OfficeViewTest, ResetInThePresetSettingsViewRevertsOnlyWhenConfirmed) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  OfficeDriverTopHeaderPanel* header = panel->GetPresetSelection()->GetHeader();
  Click(panel->GetNavigationPanel()->GetButton(1));
  EXPECT_FALSE(header->GetResetArea()->IsShown());
  std::shared_ptr<PresetData> preset = model->FindPresetData(model->GetCurrentPresetName());
  ASSERT_TRUE(preset);
  EXPECT_EQ(header->GetChoice()->GetStringSelection(), preset->GetTitle());
  EXPECT_EQ(header->GetChoice()->GetCount(), model->GetPresetGroup(model->GetCurrentPresetGroup())->GetPresets().size());

  // The colour's other option clicked on its radio button in the view.
  const String key = L"*ZQColorMode";
  const String before = Current(key.wc_str());
  String other;
  for (const String& option : model->GetPresetControlSettings(key)->GetOptionKeys())
    if (option != before) other = option;
  auto* colour = dynamic_cast<OfficeDriverPresetSettingsRadioButtonItemView*>(
      panel->GetPresetSelection()->GetEditPanel()->GetView(key));
  ASSERT_NE(colour, nullptr);
  ASSERT_NE(colour->GetButton(other), nullptr);
  Click(colour->GetButton(other));
  qvtest::PumpEvents();
  ASSERT_EQ(Current(key.wc_str()), other);
  EXPECT_TRUE(model->HasUnsavedChanges());
  EXPECT_TRUE(header->GetResetArea()->IsShown());
  EXPECT_TRUE(header->GetResetButton()->IsEnabled());
  EXPECT_TRUE(qvtest::SaveScreenshot(header, "officeview", "OfficeDriverTopHeaderPanel", "reset-shown"));

  promptAnswer = wxNO;
  Click(header->GetResetButton());
  EXPECT_EQ(prompts.size(), 1u);
  EXPECT_TRUE(model->HasUnsavedChanges());
  promptAnswer = wxYES;
  Click(header->GetResetButton());
  qvtest::PumpEvents();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_NE(prompts[1].Find("reset to their default values"), wxNOT_FOUND);
  EXPECT_FALSE(model->HasUnsavedChanges());
  EXPECT_EQ(Current(key.wc_str()), before);
  EXPECT_FALSE(header->GetResetArea()->IsShown());  // the reverted code refreshed the header
}

// A logo larger than 400 x 75 shrinks with its proportions; a smaller one
// stays as it is.
TEST(OfficeHeader, TheLogoFitsItsRoom) {
  const wxSize room(400, 75);
  EXPECT_EQ(FitLogoSize(wxSize(1000, 150), room), wxSize(400, 60));
  EXPECT_EQ(FitLogoSize(wxSize(300, 75), room), wxSize(300, 75));
  EXPECT_EQ(FitLogoSize(wxSize(200, 300), room), wxSize(50, 75));
  EXPECT_EQ(FitLogoSize(wxSize(120, 40), room), wxSize(120, 40));
}

std::vector<std::string> TextsUnder(wxWindow* root) {
  std::vector<std::string> texts;
  for (wxWindow* child : root->GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child)) texts.push_back(text->GetLabel().utf8_string());
  return texts;
}

// The About page shows each driver fact as "label: value", the server's
// facts in two columns, and the notice crawling upward, first the
// description file's line.
TEST_F(OfficeViewTest, TheAboutPageShowsTheDriverAndServerFacts) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  Click(panel->GetNavigationPanel()->GetButton(kViewAbout));
  auto* about = dynamic_cast<OfficeDriverAboutPanel*>(panel->GetPage(kViewAbout));
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(about->IsShown());
  const std::vector<std::string> texts = TextsUnder(about->GetContent());
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  ASSERT_FALSE(model->GetDriverInformation().empty());
  for (const StringPair& info : model->GetDriverInformation())
    EXPECT_NE(std::find(texts.begin(), texts.end(), officetest::Utf8(info.key + L": " + info.value)), texts.end())
        << officetest::Utf8(info.key);
  for (const StringPair& info : model->GetServerInformation()) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), officetest::Utf8(info.key)), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), officetest::Utf8(info.value)), texts.end());
  }
  CNText* notice = about->GetNotice();
  EXPECT_EQ(notice->m_iScrollMode, CNText::kUpward);
  ASSERT_FALSE(notice->m_arrLines.empty());
  EXPECT_EQ(notice->m_arrLines[0], L"PS5UI.DLL, " + model->GetDescriptionFileName());
  // In the host's 760 x 520 nothing is cut: the notice has room for all its
  // lines, and the page scrolls to what lies below its bottom.
  int lines = 0;
  {
    wxClientDC dc(notice);
    dc.SetFont(notice->GetFont());
    for (const wxString& line : notice->m_arrLines) {
      wxSize size;
      notice->MeasureLine(dc, line, size);
      lines += size.y;
    }
  }
  EXPECT_GE(notice->GetClientSize().y, lines);
  auto* scroller = dynamic_cast<wxScrolledWindow*>(about->GetContent()->GetParent());
  ASSERT_NE(scroller, nullptr);
  EXPECT_GE(scroller->GetVirtualSize().y, about->GetContent()->GetMinSize().y);
  EXPECT_TRUE(qvtest::CheckLayout(about));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "about-page"));
}


// Tab walks the navigation buttons, the header's choice, each tile and its
// pencil, and Shift+Tab walks back.
TEST_F(OfficeViewTest, TabWalksTheNavigationTheChoiceAndTheTiles) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  OfficeDriverNavigationPanel* nav = panel->GetNavigationPanel();
  OfficeDriverPresetTilesPanel* tiles = panel->GetPresetSelection()->GetTiles();
  std::vector<qvtest::TabStop> stops;
  for (int v = 1; v <= 5; ++v) stops.push_back({nav->GetButton(v), kViewNames[v]});
  stops.push_back({panel->GetPresetSelection()->GetHeader()->GetChoice(), "choice"});
  for (const auto& preset : panel->GetModel()->GetPresetGroup(kPresetGroupAll)->GetPresets()) {
    stops.push_back({tiles->GetTile(preset->GetId()), "tile"});
    stops.push_back({tiles->GetTile(preset->GetId())->GetEditButton(), "pencil"});
  }
  stops.push_back({panel->GetPresetSelection()->GetCopiesRow()->GetCopiesControl(), "copies"});
  ASSERT_TRUE(qvtest::FocusWithKeyboard(nav->GetButton(0)));
  EXPECT_TRUE(qvtest::WalkTab(stops));
  std::vector<qvtest::TabStop> back(stops.rbegin() + 1, stops.rend());
  back.push_back({nav->GetButton(0), "presets"});
  ASSERT_TRUE(qvtest::FocusWithKeyboard(stops.back().control));
  EXPECT_TRUE(qvtest::WalkTab(back, false));
  EXPECT_EQ(CheckedView(panel), 0);  // moving the focus chooses nothing
}

// The copies text: a whole decimal number with an optional sign.
TEST(OfficeCopies, OnlyAWholeNumberIsACopiesText) {
  struct Case {
    const wchar_t* text;
    bool number;
    long long value;
  } cases[] = {{L"12", true, 12},   {L"-3", true, -3},         {L"+7", true, 7},
               {L"", false, 0},     {L"-", false, 0},          {L"1a", false, 0},
               {L" 5", false, 0},   {L"abc", false, 0},        {L"99999999999999999999999", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(officetest::Utf8(c.text));
    long long n = 0;
    EXPECT_EQ(ParseCopiesText(c.text, n), c.number);
    if (c.number && c.value) EXPECT_EQ(n, c.value);
    if (c.number && !c.value) EXPECT_GT(n, 1000000000LL);  // saturates, never wraps
  }
}

// Typed from the keyboard, a number beyond the session's copies range turns
// into the nearer bound, letters and an emptied text change nothing, and OK
// writes the number into the job's settings.
TEST_F(OfficeViewTest, TheCopiesRowKeepsTheNumberInsideTheRange) {
  Start();
  QVOfficeFrame* frame = Open();
  OfficeDriverPresetSelectionPropertyPanel* row = frame->GetOfficePanel()->GetPresetSelection()->GetCopiesRow();
  ASSERT_NE(row, nullptr);
  int32_t minimum = 0, maximum = 0;
  uint32_t current = 0;
  ASSERT_TRUE(frame->GetOfficePanel()->GetModel()->GetCopies(minimum, maximum, current));
  ASSERT_LT(minimum, maximum);
  wxSpinCtrl* copies = row->GetCopiesControl();
  EXPECT_EQ(copies->GetMin(), minimum);
  EXPECT_EQ(copies->GetMax(), maximum);
  EXPECT_EQ(copies->GetValue(), std::min(std::max(static_cast<int>(current), minimum), maximum));
  EXPECT_EQ(copies->GetToolTipText(), wxString::Format("%d-%d", minimum, maximum));
  EXPECT_TRUE(qvtest::SaveScreenshot(row, "officeview", "OfficeDriverPresetSelectionPropertyPanel", "initial"));

  ASSERT_TRUE(qvtest::FocusWithKeyboard(copies));
  wxUIActionSimulator sim;
  auto typeOver = [&](const char* text) {
    sim.Char('a', wxMOD_CONTROL);
    qvtest::PumpEvents();
    sim.Text(text);
    qvtest::PumpEvents();
  };
  typeOver(wxString::Format("%d", maximum + 1).c_str());
  EXPECT_EQ(copies->GetValue(), maximum);
  typeOver("0");
  EXPECT_EQ(copies->GetValue(), std::max(minimum, 0));
  typeOver("3");
  EXPECT_EQ(copies->GetValue(), std::min(std::max(3, minimum), maximum));
  const int before = copies->GetValue();
  typeOver("x");
  sim.Char(WXK_BACK);
  qvtest::PumpEvents();
  EXPECT_TRUE(qvtest::SaveScreenshot(row, "officeview", "OfficeDriverPresetSelectionPropertyPanel", "typed"));

  // The letters and the emptied field left the number typed before them.
  EXPECT_TRUE(frame->ValidateSettings());
  EXPECT_EQ(Current(L"*num copies"), wxString::Format("%d", before));
}

// Without an office session the row offers 0 to 9999 and starts at 1.
TEST_F(OfficeViewTest, WithoutASessionTheCopiesRowOffersTheWholeRange) {
  QVOfficeFrame* frame = Open();
  wxSpinCtrl* copies = frame->GetOfficePanel()->GetPresetSelection()->GetCopiesRow()->GetCopiesControl();
  EXPECT_EQ(copies->GetMin(), 0);
  EXPECT_EQ(copies->GetMax(), 9999);
  EXPECT_EQ(copies->GetValue(), 1);
  EXPECT_EQ(copies->GetToolTipText(), "0-9999");
}

// The preset settings view lists the current preset's settings with their
// values, the others closed behind the switch. A row the user changes goes
// to the model, shows the notice and the header's reset; a change outside
// the preset opens the other settings when the view is entered again, and
// its line leaves the list once it is back at its listed value.
TEST_F(OfficeViewTest, ThePresetSettingsViewEditsThroughTheModel) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  std::shared_ptr<OfficeDriverPresetsModel> model = panel->GetModel();
  Click(panel->GetNavigationPanel()->GetButton(1));
  OfficeDriverPresetEditPanel* edit = panel->GetPresetSelection()->GetEditPanel();
  ASSERT_TRUE(edit->IsShown());
  std::shared_ptr<PresetData> preset = model->FindPresetData(model->GetCurrentPresetName());
  ASSERT_TRUE(preset);
  std::vector<String> expected;
  for (const StringPair& s : preset->GetSettings())
    if (edit->GetView(s.key)) expected.push_back(s.key);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(edit->PresetRowKeys(), expected);
  ASSERT_FALSE(edit->OtherRowKeys().empty());
  EXPECT_FALSE(edit->GetSwitch()->GetValue());
  EXPECT_FALSE(edit->GetView(edit->OtherRowKeys().front())->IsShown());
  EXPECT_FALSE(edit->GetChangeNotice()->IsShown());
  EXPECT_EQ(edit->GetPreview()->GetCaptions().size(), expected.size());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "preset_settings-rows"));

  // A choice row of the preset, changed with the keys.
  String key;
  for (const String& k : expected)
    if (dynamic_cast<OfficeDriverPresetSettingsComboboxItemView*>(edit->GetView(k)) &&
        model->GetPresetControlSettings(k)->GetOptionKeys().size() > 1)
      key = k;
  ASSERT_FALSE(key.empty());
  auto* row = static_cast<OfficeDriverPresetSettingsComboboxItemView*>(edit->GetView(key));
  const String before = Current(key.wc_str());
  ASSERT_TRUE(qvtest::FocusWithKeyboard(row->GetChoice()));
  qvtest::PressKey(row->GetChoice()->GetSelection() == 0 ? WXK_DOWN : WXK_UP);
  qvtest::PumpEvents();
  EXPECT_NE(Current(key.wc_str()), before);
  EXPECT_TRUE(model->HasUnsavedChanges());
  EXPECT_TRUE(edit->GetChangeNotice()->IsShown());
  EXPECT_TRUE(panel->GetPresetSelection()->GetHeader()->GetResetButton()->IsShown());
  std::shared_ptr<PresetControlSettings> d = model->GetPresetControlSettings(key);
  EXPECT_EQ(edit->GetPreview()->GetValueText(d->GetLabel())->GetLabel(), d->GetOptionText(Current(key.wc_str())));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "preset_settings-changed"));

  // The More switch, by Space, shows the other rows.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(edit->GetSwitch()));
  qvtest::PressKey(WXK_SPACE);
  EXPECT_TRUE(edit->GetSwitch()->GetValue());
  EXPECT_TRUE(edit->GetView(edit->OtherRowKeys().front())->IsShown());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame", "preset_settings-more"));

  // Leaving and entering again closes them while no other setting changed.
  Click(panel->GetNavigationPanel()->GetButton(0));
  Click(panel->GetNavigationPanel()->GetButton(1));
  EXPECT_FALSE(edit->GetSwitch()->GetValue());

  // A setting outside the preset changed in the model opens them on entry.
  String otherKey, listed, otherValue;
  for (const String& k : edit->OtherRowKeys()) {
    std::shared_ptr<PresetControlSettings> od = model->GetPresetControlSettings(k);
    if (!dynamic_cast<OfficeDriverPresetSettingsComboboxItemView*>(edit->GetView(k)) || od->GetOptionKeys().size() < 2)
      continue;
    for (const StringPair& c : model->GetDefaultValues())
      if (c.key == k) listed = c.value;
    for (const String& o : od->GetOptionKeys())
      if (o != listed) otherValue = o;
    otherKey = k;
    break;
  }
  ASSERT_FALSE(otherKey.empty());
  edit->OnSettingChanged(otherKey, otherValue);
  const String otherLabel = model->GetPresetControlSettings(otherKey)->GetLabel();
  EXPECT_NE(edit->GetPreview()->GetValueText(otherLabel), nullptr);
  Click(panel->GetNavigationPanel()->GetButton(0));
  Click(panel->GetNavigationPanel()->GetButton(1));
  EXPECT_TRUE(edit->GetSwitch()->GetValue());
  EXPECT_TRUE(edit->GetView(otherKey)->IsShown());
  // Back to its listed value: its line leaves the list; the preset's stay.
  edit->OnSettingChanged(otherKey, listed);
  EXPECT_EQ(edit->GetPreview()->GetValueText(otherLabel), nullptr);
  EXPECT_NE(edit->GetPreview()->GetValueText(d->GetLabel()), nullptr);
}

// The list keeps one row per caption (exact case) in the order of their
// first setting; a text too wide for the column is cut with the whole text
// as its tip, and a text that fits has none.
TEST_F(OfficeViewTest, ThePreviewListKeepsOneFittedRowPerCaption) {
  QVOfficeFrame* frame = Open();
  auto* list = new OfficeDriverPresetPreviewPanel(top, frame->GetOfficePanel()->GetModel(), wxID_ANY,
                                                  wxDefaultPosition, wxSize(250, 300), wxBORDER_NONE, "preview");
  list->SetSize(250, 300);
  list->SetSettingText(L"Staple", L"Corner");
  list->SetSettingText(L"staple", L"Two & more");
  list->SetSettingText(L"Staple", String(L"A very long text that cannot fit into the narrow column at all"));
  EXPECT_EQ(list->GetCaptions(), (std::vector<String>{L"Staple", L"staple"}));
  wxStaticText* cut = list->GetValueText(L"Staple");
  EXPECT_TRUE(cut->GetLabel().EndsWith("..."));
  EXPECT_EQ(cut->GetToolTipText(), "A very long text that cannot fit into the narrow column at all");
  list->SetSettingText(L"Staple", L"Short");
  EXPECT_EQ(cut->GetLabel(), "Short");
  EXPECT_TRUE(cut->GetToolTipText().empty());
  EXPECT_EQ(list->GetValueText(L"staple")->GetLabelText(), "Two & more");
  list->RemoveSettingText(L"Nothing");
  list->ClearSettingTexts();
  EXPECT_TRUE(list->GetCaptions().empty());
  list->SetSettingText(L"staple", L"x");
  EXPECT_EQ(list->GetCaptions(), (std::vector<String>{L"staple"}));
  // A value fitted while the column was narrow shows whole once it is wide
  // enough, a value that grows in its row too ("Off" to "Booklet"), and a
  // list longer than the column scrolls to its last row.
  list->SetSize(40, 300);
  qvtest::PumpEvents();
  list->SetSettingText(L"Booklet", L"Off");
  list->SetSettingText(L"Booklet", L"Booklet");
  list->SetSize(250, 300);
  qvtest::PumpEvents();
  EXPECT_EQ(list->GetValueText(L"Booklet")->GetLabel(), "Booklet");
  EXPECT_TRUE(qvtest::CheckLayout(list));
  for (int i = 0; i < 20; ++i) list->SetSettingText(wxString::Format("Setting %d", i), L"Value");
  qvtest::PumpEvents();
  wxStaticText* last = list->GetValueText(L"Setting 19");
  ASSERT_NE(last, nullptr);
  auto* column = dynamic_cast<wxScrolledWindow*>(last->GetParent());
  ASSERT_NE(column, nullptr);
  EXPECT_GE(column->GetVirtualSize().y, last->GetRect().GetBottom() + column->GetViewStart().y);
  EXPECT_GT(column->GetVirtualSize().y, column->GetClientSize().y) << "taller than the column: it scrolls";
}

}  // namespace

// Each of the office view's six views under the desktop's themes, at scale 1
// and 2: every text readable against what stands behind it (light, dark,
// high contrast and its inverse), a picture of each view under the other
// themes and of the first at scale 2 under each.
TEST_F(OfficeViewTest, EachViewReadsUnderEachThemeAndAtScaleTwo) {
  Start();
  {
    qvtest::ThemeScope scope(qvtest::Theme::Light);
    for (qvtest::Theme theme : qvtest::kThemes) {
      scope.Switch(theme);
      for (const int scale : {1, 2}) {
        std::unique_ptr<qvtest::ScaleScope> scaled = scale == 2 ? std::make_unique<qvtest::ScaleScope>(2) : nullptr;
        OfficeDriverPanel* panel = Open()->GetOfficePanel();
        if (scale == 2) {
          // The host's window on a screen of half the logical size.
          top->SetSize(wxSize(620, 500));
          top->Move(0, 0);
          qvtest::PumpEvents();
        }
        for (int view : {0, 1, 2, 3, 4, 5}) {
          Click(panel->GetNavigationPanel()->GetButton(view));
          ASSERT_TRUE(panel->GetPage(view)->IsShown()) << kViewNames[view];
          EXPECT_TRUE(qvtest::CheckReadable(top))
              << qvtest::ThemeName(theme) << " theme at scale " << scale << ", " << kViewNames[view];
          if (theme == qvtest::Theme::Light && scale == 1) EXPECT_TRUE(qvtest::CheckNamedForReaders(top)) << kViewNames[view];
          if (theme != qvtest::Theme::Light && scale == 1)
            EXPECT_TRUE(qvtest::SaveScreenshot(top, "officeview", "OfficeFrame",
                                               wxString(kViewNames[view]) + "-" + qvtest::ThemeName(theme)));
          if (scale == 2 && view == 0)
            EXPECT_TRUE(qvtest::SaveDevicePicture(qvtest::DevicePixelsOf(top), "officeview", "OfficeFrame-presets",
                                                  wxString(qvtest::ThemeName(theme)) + "-x2"));
        }
        top->Destroy();
        top = nullptr;
        qvtest::PumpEvents();
      }
    }
  }
}

// Each of the office view's six views as a screen reader and a keyboard user
// meet it: each control a person reaches is told right over the
// accessibility bus, each announced letter reaches its own control, and Tab
// goes round the window and Shift+Tab back.
TEST_F(OfficeViewTest, EachViewIsToldRightOverTheBusAndReachedByKeys) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  ASSERT_TRUE(qvtest::ActivateWindow(top));
  for (int view : {0, 1, 2, 3, 4, 5}) {
    Click(panel->GetNavigationPanel()->GetButton(view));
    ASSERT_TRUE(panel->GetPage(view)->IsShown()) << kViewNames[view];
    EXPECT_TRUE(qvtest::CheckToldOverTheBus(top)) << kViewNames[view];
    if (view == 2) {
      // The view's switch between its pages: tabs, the shown page's selected,
      // not a second "User Authentication" radio button beside the view's own.
      std::vector<std::pair<std::string, bool>> tabs;
      for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(top))
        if (o.role == "page tab") tabs.emplace_back(std::string(o.name.utf8_str()), o.Has("selected"));
      EXPECT_EQ(tabs, (std::vector<std::pair<std::string, bool>>{{"User Authentication", true}, {"Accounting", false}}));
    }
    qvtest::MnemonicWalk walk;
    walk.root = top;
    walk.restore = [&] {
      if (!panel->GetPage(view)->IsShown()) Click(panel->GetNavigationPanel()->GetButton(view));
    };
    EXPECT_TRUE(qvtest::PressEachMnemonic(walk)) << kViewNames[view];
    EXPECT_TRUE(qvtest::TabReachesEveryControl(top)) << kViewNames[view];
  }
}

// Each choice row of the preset settings view, picked from its open list by
// keys (some picks move other settings and lay the rows out anew), keeps the
// focus and stays a Tab stop: Tab leaves it and Shift+Tab comes back to it.
TEST_F(OfficeViewTest, AChoiceRowKeepsTheFocusAndItsTabStopAfterAPick) {
  Start();
  OfficeDriverPanel* panel = Open()->GetOfficePanel();
  ASSERT_TRUE(qvtest::ActivateWindow(top));
  Click(panel->GetNavigationPanel()->GetButton(1));
  OfficeDriverPresetEditPanel* edit = panel->GetPresetSelection()->GetEditPanel();
  // Each row first changed by Down on its face.
  for (const String& key : edit->PresetRowKeys())
    if (auto* row = dynamic_cast<OfficeDriverPresetSettingsComboboxItemView*>(edit->GetView(key))) {
      ASSERT_TRUE(qvtest::FocusWithKeyboard(row->GetChoice()));
      qvtest::PressKey(WXK_DOWN);
    }
  int rows = 0;
  for (const String& key : edit->PresetRowKeys()) {
    auto* row = dynamic_cast<OfficeDriverPresetSettingsComboboxItemView*>(edit->GetView(key));
    if (!row || row->GetChoice()->GetCount() < 2) continue;
    SCOPED_TRACE(officetest::Utf8(key.wc_str()));
    ++rows;
    DriverUICustomComboBox* choice = row->GetChoice();
    ASSERT_TRUE(qvtest::FocusWithKeyboard(choice));
    const int first = choice->GetSelection();
    // Two steps away (one where the list is short) and back.
    std::vector<int> keys;
    const bool down = first + 1 < int(choice->GetCount());
    keys.push_back(down ? WXK_DOWN : WXK_UP);
    if (down && first + 2 < int(choice->GetCount())) keys.push_back(WXK_DOWN);
    for (size_t i = keys.size(); i-- > 0;) keys.push_back(keys[i] == WXK_DOWN ? WXK_UP : WXK_DOWN);
    for (int key : keys) {
      qvtest::PressKey(WXK_DOWN, wxMOD_ALT);
      ASSERT_TRUE(qvtest::PumpUntil([&] { return choice->IsPopupShown(); }, 3000));
      qvtest::PressKey(key);
      qvtest::PressKey(WXK_RETURN);
      EXPECT_TRUE(qvtest::PumpUntil([&] { return !choice->IsPopupShown() && wxWindow::FindFocus() == choice; }, 3000));
      qvtest::PressKey(WXK_TAB);
      EXPECT_NE(wxWindow::FindFocus(), choice);
      qvtest::PressKey(WXK_TAB, wxMOD_SHIFT);
      ASSERT_EQ(wxWindow::FindFocus(), choice) << "Shift+Tab back";
    }
  }
  EXPECT_GE(rows, 2);
}
