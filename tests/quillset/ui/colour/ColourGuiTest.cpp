// The colour-management dialog and the expert start under a display, over a
// stand-in for the colour setup view that works through the colour-management
// object as the view does; the conflict dialog of a written colour value.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/Tintkit.h"
#include "quillset/ui/colour/QVUIOutputProfile.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/WindowChecks.h"

namespace {

// The calls a view makes, recorded.
class KitDouble : public ITintkit2 {
 public:
  int32_t GetDefaultSettings(TintkitSettings&) override { return Call("defaults"); }
  int32_t GetCurrentSettings(TintkitSettings& s) override {
    s.simulation = L"SWOP-Coated";
    return Call("current");
  }
  int32_t ApplySettings(TintkitSettings& s, int32_t applied) override {
    calls.push_back("apply " + std::string(s.simulation.utf8_str()) + (applied ? " applied" : ""));
    return 0;
  }
  int32_t GetOptions(TintkitOptions&) override { return Call("options"); }
  bool WouldConflict(int32_t, const String&) override { return false; }
  bool ApplySettingsChecked(TintkitSettings&) override { return false; }
  int32_t GetCalibration(const String&, String&, String&) override { return 0; }
  int32_t GetCalibrationList(const String&, wxArrayString&, wxArrayString&, std::vector<int32_t>&) override {
    return 0;
  }
  int32_t GetInitialSetting() override { return 19; }
  UILanguageManager* GetLanguageManager() override { return nullptr; }
  int32_t Call(const char* name) {
    calls.push_back(name);
    return 0;
  }
  std::vector<std::string> calls;
};

// The view: reads the settings when made, applies with its button, closes
// with its Cancel (which Escape presses), answers the save question as told,
// and says when it goes.
class ViewDouble : public wxPanel, public ColourSetupView {
 public:
  ViewDouble(wxWindow* parent, ITintkit2* kit, bool dialogMode, bool* gone)
      : wxPanel(parent), m_kit(kit), m_gone(gone) {
    kit->GetCurrentSettings(m_record);
    TintkitOptions options;
    kit->GetOptions(options);
    TintkitSettings defaults;
    kit->GetDefaultSettings(defaults);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "CMYK Source: " + m_record.simulation), 0, wxALL, 12);
    apply = new wxButton(this, wxID_APPLY, "&Apply");
    sizer->Add(apply, 0, wxALL, 12);
    sizer->Add(new wxButton(this, wxID_CANCEL, "&Close"), 0, wxALL, 12);
    SetSizer(sizer);
    apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
    if (!dialogMode) {
      // The expert editor: its OK hands the edited settings over.
      m_record.simulation = L"Bypass Conversion";
      Apply();
      Hide();
    }
  }
  ~ViewDouble() override {
    if (m_gone) *m_gone = true;
  }
  wxWindow* GetWindow() override { return this; }
  bool OnCloseRequest() override {
    ++questions;
    if (!unapplied) return true;
    if (answer == wxYES) Apply();
    return answer != wxCANCEL;
  }
  void Apply() {
    m_kit->ApplySettings(m_record, 1);
    unapplied = false;
  }

  wxButton* apply = nullptr;
  bool unapplied = false;
  int answer = wxYES;
  int questions = 0;

 private:
  ITintkit2* m_kit;
  TintkitSettings m_record;
  bool* m_gone;
};

// Runs `step` once the dialog's modal loop runs (after 10 s anyway).
class InModal : public wxTimer {
 public:
  InModal(wxDialog& dialog, std::function<void()> step) : m_dialog(dialog), m_step(std::move(step)) { Start(30); }
  void Notify() override {
    // The modal loop must run before a step pumps or ends it.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const bool running = m_dialog.IsModal() && loop && loop->IsRunning();
    if (!running && ++m_ticks < 330) return;
    Stop();
    if (m_step) std::exchange(m_step, nullptr)();
  }

 private:
  wxDialog& m_dialog;
  std::function<void()> m_step;
  int m_ticks = 0;
};

class ColourDialogGui : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(1000, 760));
    frame->Show();
    SetColourSetupViewMaker([this](wxWindow* parent, ITintkit2* k, bool dialogMode) -> ColourSetupView* {
      modes.push_back(dialogMode);
      view = new ViewDouble(parent, k, dialogMode, &viewGone);
      return view;
    });
  }
  void TearDown() override {
    SetColourSetupViewMaker(nullptr);
    frame->Destroy();
    qvtest::PumpEvents();
  }
  wxFrame* frame = nullptr;
  KitDouble kit;
  ViewDouble* view = nullptr;
  bool viewGone = false;
  std::vector<bool> modes;
};

TEST_F(ColourDialogGui, TheDialogIsAFixedCentredWindowAroundTheView) {
  ColorProcessBasicSettings* dialog = nullptr;
  ASSERT_TRUE(CreateColorProcessBasicSettings(frame, &kit, &dialog));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(modes, std::vector<bool>{true});
  EXPECT_EQ(dialog->GetTitle(), "Color Management");
  EXPECT_EQ(dialog->GetSize(), wxSize(900, 650));
  EXPECT_EQ(dialog->GetMinSize(), wxSize(900, 650));
  EXPECT_EQ(dialog->GetMaxSize(), wxSize(900, 650));
  EXPECT_EQ(view->GetParent(), dialog);
  EXPECT_EQ(kit.calls, (std::vector<std::string>{"current", "options", "defaults"}));

  // Shown: centred on its parent (decorations aside), and resizing is refused.
  dialog->Show();
  qvtest::PumpEvents();
  const wxPoint c = dialog->GetScreenRect().GetPosition() + dialog->GetSize() / 2;
  const wxPoint p = frame->GetScreenRect().GetPosition() + frame->GetSize() / 2;
  EXPECT_LT(std::abs(c.x - p.x), 40);
  EXPECT_LT(std::abs(c.y - p.y), 40);
  EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "colour", "colourmanagement", "open"));
  dialog->SetSize(wxSize(600, 400));
  EXPECT_EQ(dialog->GetSize(), wxSize(900, 650));
  dialog->Hide();

  // Modal: the close asks the view once.
  InModal step(*dialog, [&] { dialog->Close(); });
  DisableHostWindow();
  dialog->ShowModal();
  EnableHostWindow();
  EXPECT_EQ(view->questions, 1);
  DestroyColorProcessBasicSettings(&dialog);
  EXPECT_EQ(dialog, nullptr);
  qvtest::PumpEvents();
  EXPECT_TRUE(viewGone);
}

TEST_F(ColourDialogGui, CancelAtTheSaveQuestionKeepsTheDialogOpen) {
  ColorProcessBasicSettings* dialog = nullptr;
  ASSERT_TRUE(CreateColorProcessBasicSettings(frame, &kit, &dialog));
  view->unapplied = true;
  view->answer = wxCANCEL;
  bool stillOpen = false;
  InModal step(*dialog, [&] {
    dialog->Close();
    qvtest::PumpEventsInAnyLoop();
    stillOpen = dialog->IsModal() && dialog->IsShown();
    // Yes the second time applies and closes.
    view->answer = wxYES;
    dialog->Close();
  });
  dialog->ShowModal();
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(view->questions, 2);
  EXPECT_EQ(kit.calls.back(), "apply SWOP-Coated applied");
  DestroyColorProcessBasicSettings(&dialog);
  qvtest::PumpEvents();
}

TEST_F(ColourDialogGui, TheExpertViewGoesBeforeTheObject) {
  void* token = StartColorExpertView(frame, &kit);
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(modes, std::vector<bool>{false});
  EXPECT_TRUE(viewGone);
  EXPECT_EQ(kit.calls.back(), "apply Bypass Conversion applied");
  // No hidden view is left behind on the main window.
  EXPECT_TRUE(frame->GetChildren().empty());
  ReleaseColorExpertToken(&token);
  EXPECT_EQ(token, nullptr);
}

TEST_F(ColourDialogGui, WithoutAViewNothingOpens) {
  SetColourSetupViewMaker(nullptr);
  ColorProcessBasicSettings* dialog = reinterpret_cast<ColorProcessBasicSettings*>(&kit);
  EXPECT_FALSE(CreateColorProcessBasicSettings(frame, &kit, &dialog));
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(StartColorExpertView(frame, &kit), nullptr);
  qvtest::PumpEvents();
}

}  // namespace

// ---- the colour-mode control on the colour printer -------------------------------------

#include <wx/frame.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/colour/QVColorMode.h"
#include "quillset/ui/colour/QVColourDialogs.h"
#include "quillset/ui/colour/QVUIColorMode.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "tests/quillset/ui/colour/ColourTestEnv.h"
#include "tests/quillset/session/SessionTestEnv.h"

namespace {

using namespace sessiontest;
constexpr int kInstance = 6;

class PresetsFrame : public FrameDouble {
 public:
  void RefreshPresets(const std::vector<String>& keys) override {
    calls.push_back("presets " + std::to_string(keys.size()));
  }
};

class ColorModeGui : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartServer(Description());
    AddServerJob({});
    session = Open(HostMode());
    GetCtrlData().RegisterUISession(kInstance, session.get());
    StartJobs(*session);
    TakeDescriptionDefaults();
    window = std::make_unique<MainWindowDouble>(*session, frameDouble);
    InstallColourDialogs();
    top = new wxFrame(nullptr, wxID_ANY, "colour", wxDefaultPosition, wxSize(520, 260));
    container = new QVUIContainer(kInstance, top);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    container->SetSizer(sizer);
    SetColourSetupViewMaker([this](wxWindow* parent, ITintkit2* k, bool dialogMode) -> ColourSetupView* {
      view = new ViewDouble(parent, k, dialogMode, nullptr);
      return view;
    });
  }
  void TearDown() override {
    SetColourSetupViewMaker(nullptr);
    SetTintkitConflictDialog(nullptr);
    top->Destroy();
    qvtest::PumpEvents();
    window.reset();
    GetCtrlData().RegisterUISession(kInstance, nullptr);
    session.reset();
    SessionTest::TearDown();
  }
  virtual const char* Description() const { return "colour/colour.ppd"; }
  virtual int HostMode() const { return kModeOPD; }
  QVUIColorMode* Make() {
    auto* control = dynamic_cast<QVUIColorMode*>(MakeColorModeControl(kInstance, container, L"*ZQColorMode", 0));
    return colourtest::PlaceControl(container, top, control);
  }
  std::string V(const wchar_t* key) { return std::string(Value(key).utf8_str()); }
  void Set(const wchar_t* key, const wchar_t* value) { Model().SetCurrentValue(key, value); }

  std::unique_ptr<QVUISession> session;
  PresetsFrame frameDouble;
  std::unique_ptr<MainWindowDouble> window;
  wxFrame* top = nullptr;
  QVUIContainer* container = nullptr;
  ViewDouble* view = nullptr;
};

TEST_F(ColorModeGui, OnlyPrintersWithoutProcessColorantsGetTheRadioGroup) {
  QVUIBase* extended = MakeColorModeControl(kInstance, container, L"*ZQColorMode", 0);
  EXPECT_NE(dynamic_cast<QVColorMode*>(extended), nullptr);
  delete extended;
  Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
  QVUIColorMode* control = Make();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetControlKind(), 18);
  // An icon beside each radio button, on its row.
  ASSERT_EQ(control->GetIcons().size(), control->GetButtons().size());
  for (std::size_t i = 0; i < control->GetIcons().size(); ++i) {
    const wxRect icon = control->GetIcons()[i]->GetScreenRect();
    const wxRect radio = control->GetButtons()[i]->GetScreenRect();
    EXPECT_LT(icon.GetRight(), radio.GetLeft());
    EXPECT_LT(std::abs((icon.GetTop() + icon.GetBottom()) / 2 - (radio.GetTop() + radio.GetBottom()) / 2), icon.height / 2);
  }
  EXPECT_TRUE(qvtest::CheckLayout(top));
  // The routes' buttons exist but are never shown.
  EXPECT_FALSE(control->GetBasicButton()->IsShown());
  EXPECT_FALSE(control->GetExpertButton()->IsShown());
}

TEST_F(ColorModeGui, GrayscaleResetsTheExpertsSettingsAndNotifiesTheModeLast) {
  Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
  Set(L"*ZQSimulation", L"NONE");
  Set(L"*ZQPaperSim", L"On");
  QVUIColorMode* control = Make();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(qvtest::SaveScreenshot(control, "colour", "colormode", "cmyk"));
  wxRadioButton* gray = nullptr;
  for (wxRadioButton* b : control->GetButtons())
    if (b->GetLabel() == "Grayscale") gray = b;
  ASSERT_NE(gray, nullptr);
  // The keys the window is told to show again in full, as published.
  std::vector<std::string> keys;
  const qvchange::ChangeSink::Subscription heard =
      session->Changes().Subscribe([&](const std::vector<qvchange::SunkKey>& published) {
        for (const qvchange::SunkKey& k : published)
          if (k.mentioned) keys.push_back(std::string(k.key.utf8_str()));
      });
  // A person's click on the radio button.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(control->GetButtons().front()));
  wxUIActionSimulator sim;
  sim.MouseMove(gray->GetScreenRect().GetPosition() + wxPoint(8, gray->GetSize().GetHeight() / 2));
  sim.MouseClick();
  qvtest::PumpUntil([&] { return V(L"*ZQColorMode") == "Gray"; }, 2000);
  EXPECT_EQ(V(L"*ZQColorMode"), "Gray");
  EXPECT_EQ(V(L"*ZQSimulation"), "SWOP");
  EXPECT_EQ(V(L"*ZQPaperSim"), "Off");
  ASSERT_FALSE(keys.empty());
  EXPECT_NE(std::find(keys.begin(), keys.end(), "*ZQSimulation"), keys.end());
  EXPECT_EQ(keys.back(), "*ZQColorMode");
  EXPECT_TRUE(qvtest::SaveScreenshot(control, "colour", "colormode", "grayscale"));
}

// The hidden "Basic Settings" button's route: the dialog opens, and settings
// applied there refresh the presets.
TEST_F(ColorModeGui, TheHiddenBasicButtonOpensTheDialogAndAppliedSettingsRefreshPresets) {
  Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
  Model().m_bBidi = true;  // the routes are open to a job on line
  QVUIColorMode* control = Make();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->GetBasicButton()->IsEnabled());
  EXPECT_FALSE(control->GetBasicButton()->IsShown());
  const std::string before = V(L"*ZQColorMode");
  bool opened = false;
  qvtest::NextModalStep step([&] {
    auto* dialog = dynamic_cast<wxDialog*>(view ? view->GetParent() : nullptr);
    ASSERT_NE(dialog, nullptr);
    opened = true;
    EXPECT_TRUE(qvtest::PressByKeys(view->apply));
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(dialog, "Escape closes the colour-management dialog");
  });
  EXPECT_TRUE(colourtest::PressHiddenRouteButton(control->GetBasicButton())) << "Basic Settings";
  EXPECT_TRUE(opened);
  EXPECT_EQ(V(L"*ZQColorMode"), before) << "the dialog chose no other mode";
  EXPECT_NE(std::find(frameDouble.calls.begin(), frameDouble.calls.end(), "presets 0"), frameDouble.calls.end());
}

// The process-colorant mode's control: its hidden Basic Settings opens the
// dialog over the extended colour-management object.
TEST_F(ColorModeGui, TheProcessColorantModesHiddenBasicButtonOpensTheDialog) {
  Model().m_bBidi = true;
  auto* control = colourtest::PlaceControl(
      container, top, dynamic_cast<QVColorMode*>(MakeColorModeControl(kInstance, container, L"*ZQColorMode", 0)));
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->GetBasicButton()->IsEnabled());
  bool opened = false;
  qvtest::NextModalStep step([&] {
    auto* dialog = dynamic_cast<wxDialog*>(view ? view->GetParent() : nullptr);
    ASSERT_NE(dialog, nullptr);
    opened = true;
    qvtest::PressKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(dialog, "Escape closes the colour-management dialog");
  });
  EXPECT_TRUE(colourtest::PressHiddenRouteButton(control->GetBasicButton())) << "Basic Settings";
  EXPECT_TRUE(opened);
}

// Off line both routes are shut: the buttons are disabled and open nothing.
TEST_F(ColorModeGui, AnOfflineModeOpensNoColourManagement) {
  Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
  Model().m_bBidi = false;
  QVUIColorMode* control = Make();
  ASSERT_NE(control, nullptr);
  ASSERT_FALSE(control->GetBasicButton()->IsEnabled());
  EXPECT_FALSE(control->GetExpertButton()->IsEnabled());
  EXPECT_FALSE(colourtest::PressHiddenRouteButton(control->GetBasicButton()));
  EXPECT_EQ(view, nullptr) << "no dialog was made";
}

// The VKR host: the radio buttons are open exactly while the mode is shown,
// and the expert's settings are hidden with it.
class ColorModeVkrGui : public ColorModeGui {
 protected:
  int HostMode() const override { return kModeVKR; }
};

TEST_F(ColorModeVkrGui, HidingTheModeShutsItsButtonsAndHidesTheExpertsSettings) {
  Model().SetOptionAvailable(L"*ZQColorMode", L"CMYKPLUS", false);
  QVUIColorMode* control = Make();
  ASSERT_NE(control, nullptr);
  for (wxRadioButton* radio : control->GetButtons()) EXPECT_TRUE(radio->IsEnabled());
  Model().SetShown(L"*ZQColorMode", false);
  control->RefreshState();
  for (wxRadioButton* radio : control->GetButtons()) EXPECT_FALSE(radio->IsEnabled());
  bool shown = true;
  Model().IsShown(L"*ZQSimulation", shown);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(qvtest::SaveScreenshot(control, "colour", "colormode", "vkr-hidden"));
}

// ---- the output profile -------------------------------------------------------

int32_t ProfileCalibration(void*, const QVChar16* key, QVChar16** name, QVChar16** time) {
  // Only the glossy profile has a calibration of its own: the factory's.
  if (qvtest::FakeUtf8(key) != "Glossy coated") return 5;
  *name = qvtest::FakeText("Gloss cal");
  *time = qvtest::FakeText("FACTORY");
  return 0;
}

class OutputProfileGui : public ColorModeGui {
 protected:
  QVUIOutputProfile* MakeProfile() {
    m_table->Set<zqsdm::kSlotGetCalibrationInfo>(&ProfileCalibration);
    QVUIBase* made = MakeOutputProfileControl(kInstance, container, L"*ZQOutProfile", 0x101);
    auto* control = dynamic_cast<QVUIOutputProfile*>(made);
    return colourtest::PlaceControl(container, top, control, wxSize(560, 220));
  }
  // A person's pick: the combo's row of that text chosen with the mouse and keys.
  static void Pick(QVUIComboBox* combo, const wxString& text) {
    ASSERT_TRUE(qvtest::ChooseRow(combo, text)) << text;
    qvtest::PumpEvents();
  }
  static std::string Text(wxStaticText* text) { return std::string(text->GetLabel().utf8_str()); }
};

// The profiles sorted without regard to case; a pick writes the profile and
// shows its calibration, the factory's as "Default measurements", and a
// profile the server has no calibration for falls back to the job's (none:
// "Unknown"); a device link with the CMYK source shows the note, cut to the
// choice's width.
TEST_F(OutputProfileGui, APickShowsItsCalibrationAndTheDeviceLinkNote) {
  QVUIOutputProfile* control = MakeProfile();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetControlKind(), 66);
  wxArrayString items;
  control->GetItemTexts(items, 0);
  std::vector<std::string> texts;
  for (const wxString& t : items) texts.push_back(std::string(t.utf8_str()));
  EXPECT_EQ(texts, (std::vector<std::string>{"Glossy coated", "Matte coated", "Plain paper", "Use media defined profile"}));
  EXPECT_EQ(Text(control->GetNote()), "");

  Pick(control, "Glossy coated");
  EXPECT_EQ(V(L"*ZQOutProfile"), "Glossy");
  EXPECT_EQ(Text(control->GetCalibration()), "Gloss cal, Default measurements");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "outputprofile", "factory-calibration"));

  // The model keeps a device link as output, source and colour space.
  Model().SetHuecraftAttributes({StringPair(L"Link", L"Matte coated\tSWOP-Coated\tCMYK")});
  Pick(control, "Matte coated");
  EXPECT_EQ(V(L"*ZQOutProfile"), "Matte");
  EXPECT_EQ(Text(control->GetCalibration()), "Unknown");
  EXPECT_EQ(Text(control->GetNote()), "** Device link profile is selected");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "outputprofile", "device-link"));

  // A choice too narrow for the note: cut with "...", the whole note as tip.
  control->GetInnerBox()->SetSize(control->FromDIP(90), -1);
  control->UpdateNote();
  const std::string cut = Text(control->GetNote());
  ASSERT_GT(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_LT(cut.size(), std::string("** Device link profile is selected").size());
  ASSERT_NE(control->GetNote()->GetToolTip(), nullptr);
  EXPECT_EQ(control->GetNote()->GetToolTip()->GetTip(), "Device link profile is selected");

  // Another CMYK source: no link, no note.
  Set(L"*ZQSimulation", L"NONE");
  control->UpdateNote();
  EXPECT_EQ(Text(control->GetNote()), "");
}

// ---- the colour mode with process colorants -------------------------------------

class ProcessColourGui : public ColorModeGui {
 protected:
  const char* Description() const override { return "colour/processcolour.ppd"; }
  void SetUp() override {
    ColorModeGui::SetUp();
    // The server talks back unless a test says otherwise.
    Model().m_bBidi = true;
    // The description's sub-pane line for the gray-ink key does not take.
    Model().MoveKeyToGroup(L"*ZQUseGrayInk", L"KDColor", L"KDColorMode");
  }
  QVColorMode* MakeMode() {
    QVUIBase* made = MakeColorModeControl(kInstance, container, L"*ZQColorMode", 0x101);
    auto* control = dynamic_cast<QVColorMode*>(made);
    return colourtest::PlaceControl(container, top, control, wxSize(560, 300));
  }
  // A person's click at the left of a radio button or check box.
  static std::vector<std::string> Labels(QVColorMode* control) {
    std::vector<std::string> labels;
    for (wxRadioButton* radio : control->GetRadioButtons()) labels.push_back(std::string(radio->GetLabel().utf8_str()));
    return labels;
  }
  wxCheckBox* Box(QVColorMode* control, const wchar_t* key) {
    auto* check = dynamic_cast<QVUICheckBox*>(control->GetSubControl(key));
    return check ? check->GetCheckBox() : nullptr;
  }
  static bool Enabled(QVUIBase* control) { return control && control->IsEnabled() && control->GetInnerControl()->IsEnabled(); }
  bool ModelEnabled(const wchar_t* key) {
    bool enabled = false;
    Model().IsEnabled(key, enabled);
    return enabled;
  }
};

// Online with process colorants: CMYK+ carries the colorant choice and the
// spot-colour box and no gray-ink box; a mode without an icon of its own
// ("Sepia") has no button. The page's container owns the sub-settings.
// Offline: no CMYK+ button, the gray-ink box under Grayscale instead.
TEST_F(ProcessColourGui, TheSubSettingsFollowTheTwoWayCommunication) {
  QVColorMode* control = MakeMode();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetControlKind(), 18);
  EXPECT_EQ(Labels(control), (std::vector<std::string>{"CMYK", "CMYK+", "Grayscale"}));
  ASSERT_NE(control->GetSubControl(L"*ZQProcessNColorants"), nullptr);
  ASSERT_NE(control->GetSubControl(L"*ZQProcessColorantsSpotOnly"), nullptr);
  EXPECT_EQ(control->GetSubControl(L"*ZQUseGrayInk"), nullptr);
  EXPECT_EQ(container->FindControlByKey(L"*ZQProcessNColorants"), control->GetSubControl(L"*ZQProcessNColorants"));
  EXPECT_FALSE(control->GetBasicButton()->IsShown());
  EXPECT_FALSE(control->GetExpertButton()->IsShown());
  EXPECT_TRUE(qvtest::CheckLayout(top));
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "processcolormode", "online-cmyk"));
  top->DestroyChildren();
  container = new QVUIContainer(kInstance, top);
  container->SetSizer(new wxBoxSizer(wxVERTICAL));

  Model().m_bBidi = false;
  control = MakeMode();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(Labels(control), (std::vector<std::string>{"CMYK", "Grayscale"}));
  EXPECT_EQ(control->GetSubControl(L"*ZQProcessNColorants"), nullptr);
  EXPECT_NE(control->GetSubControl(L"*ZQUseGrayInk"), nullptr);
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "processcolormode", "offline-cmyk"));
}

// CMYK+ opens its sub-settings; the non-spot profile needs CMYK+, spot colours
// only and a profile other than the media's. Leaving CMYK+ puts the colorant
// choice, the spot box and the non-spot profile back to their defaults.
TEST_F(ProcessColourGui, LeavingCmykPlusResetsItsSubSettings) {
  QVColorMode* control = MakeMode();
  ASSERT_NE(control, nullptr);
  QVUIBase* colorants = control->GetSubControl(L"*ZQProcessNColorants");
  QVUIBase* spot = control->GetSubControl(L"*ZQProcessColorantsSpotOnly");
  ASSERT_TRUE(colorants && spot);
  EXPECT_FALSE(Enabled(colorants));
  EXPECT_FALSE(Enabled(spot));

  qvtest::ClickOnBox(control->GetRadioFor(L"CMYKPLUS"));
  EXPECT_EQ(V(L"*ZQColorMode"), "CMYKPLUS");
  EXPECT_TRUE(Enabled(colorants));
  EXPECT_TRUE(Enabled(spot));
  Set(L"*ZQProcessNColorants", L"CMYKOGV");
  // The profiles for CMYK+ are the server's: it offers the glossy one.
  ZQOptionControl* profiles = Model().FindOptionControl(L"*ZQOutProfile");
  ASSERT_NE(profiles, nullptr);
  if (!profiles->FindOption(L"Glossy")) profiles->AddOption(StringPair(L"Glossy", L"Glossy coated"), false);
  Set(L"*ZQOutProfile", L"Glossy");
  qvtest::ClickOnBox(Box(control, L"*ZQProcessColorantsSpotOnly"));
  EXPECT_EQ(V(L"*ZQProcessColorantsSpotOnly"), "True");
  EXPECT_TRUE(ModelEnabled(L"*ZQOutProfileNonSpot"));
  Set(L"*ZQOutProfileNonSpot", L"Glossy");
  control->LoadValue();
  EXPECT_EQ(V(L"*ZQProcessNColorants"), "CMYKOGV");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "processcolormode", "cmykplus-spot"));

  // The media's profile alone turns the non-spot profile off.
  Set(L"*ZQOutProfile", L"DEFAULT_MEDIA");
  control->LoadValue();
  EXPECT_FALSE(ModelEnabled(L"*ZQOutProfileNonSpot"));
  EXPECT_EQ(V(L"*ZQOutProfileNonSpot"), "DEFAULT_MEDIA");
  Set(L"*ZQOutProfile", L"Glossy");
  Set(L"*ZQOutProfileNonSpot", L"Glossy");

  qvtest::ClickOnBox(control->GetRadioFor(L"CMYK"));
  EXPECT_EQ(V(L"*ZQColorMode"), "CMYK");
  EXPECT_EQ(V(L"*ZQProcessNColorants"), "CMYKOG");
  EXPECT_EQ(V(L"*ZQProcessColorantsSpotOnly"), "False");
  EXPECT_EQ(V(L"*ZQOutProfileNonSpot"), "DEFAULT_MEDIA");
  EXPECT_FALSE(ModelEnabled(L"*ZQOutProfileNonSpot"));
  EXPECT_FALSE(Enabled(colorants));
  EXPECT_FALSE(Enabled(spot));
}

// No process colorants: the spot box goes off and back to its default even
// under CMYK+.
TEST_F(ProcessColourGui, NoProcessColorantsTurnsTheSpotBoxOff) {
  Set(L"*ZQColorMode", L"CMYKPLUS");
  Set(L"*ZQProcessNColorants", L"None");
  Set(L"*ZQProcessColorantsSpotOnly", L"True");
  QVColorMode* control = MakeMode();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(Enabled(control->GetSubControl(L"*ZQProcessNColorants")));
  EXPECT_FALSE(Enabled(control->GetSubControl(L"*ZQProcessColorantsSpotOnly")));
  EXPECT_EQ(V(L"*ZQProcessColorantsSpotOnly"), "False");
}

// Offline, Grayscale switches gray ink off and opens its box; leaving it
// puts the box back to its default, shut.
TEST_F(ProcessColourGui, GrayscaleWritesGrayInkOff) {
  Model().m_bBidi = false;
  QVColorMode* control = MakeMode();
  ASSERT_NE(control, nullptr);
  QVUIBase* gray = control->GetSubControl(L"*ZQUseGrayInk");
  ASSERT_NE(gray, nullptr);
  EXPECT_FALSE(Enabled(gray));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(control->GetRadioButtons().front()));
  qvtest::ClickOnBox(control->GetRadioFor(L"Grayscale"));
  EXPECT_EQ(V(L"*ZQColorMode"), "Grayscale");
  EXPECT_EQ(V(L"*ZQUseGrayInk"), "False");
  EXPECT_TRUE(Enabled(gray));
  EXPECT_FALSE(Box(control, L"*ZQUseGrayInk")->GetValue());
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "processcolormode", "offline-grayscale"));
  qvtest::ClickOnBox(control->GetRadioFor(L"CMYK"));
  EXPECT_EQ(V(L"*ZQUseGrayInk"), "True");
  EXPECT_FALSE(Enabled(gray));
}

// A read-only job shuts every button and sub-setting and resets nothing.
TEST_F(ProcessColourGui, AReadOnlyJobShutsEverythingAndResetsNothing) {
  Set(L"*ZQProcessNColorants", L"CMYKOGV");
  session->GetJobManager()->GetJob(0)->m_bReadOnlyJob = true;
  QVColorMode* control = MakeMode();
  ASSERT_NE(control, nullptr);
  for (wxRadioButton* radio : control->GetRadioButtons()) EXPECT_FALSE(radio->IsEnabled());
  EXPECT_FALSE(Enabled(control->GetSubControl(L"*ZQProcessNColorants")));
  EXPECT_EQ(V(L"*ZQProcessNColorants"), "CMYKOGV");
  EXPECT_TRUE(qvtest::SaveScreenshot(top, "colour", "processcolormode", "read-only"));
}

}  // namespace
