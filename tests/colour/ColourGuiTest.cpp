// The colour-management dialog and the expert start under a display, over a
// stand-in for the colour setup view that works through the colour-management
// object as the view does; the conflict dialog of a written colour value.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "quillset/ui/colour/ColorProcessBasicSettings.h"
#include "quillset/ui/colour/Tintkit.h"
#include "support/GuiTest.h"
#include "support/WindowChecks.h"

namespace {

// The calls a view makes, recorded.
class KitDouble : public ITintkit2 {
 public:
  int32_t GetDefaultSettings(TintkitSettings&) override { return Call("defaults"); }
  // The simulation text set here is what the view holds and later hands back, so "SWOP-Coated" in
  // a recorded apply shows that the settings made the round trip.
  int32_t GetCurrentSettings(TintkitSettings& s) override {
    s.simulation = L"SWOP-Coated";
    return Call("current");
  }
  // Builds its own entry instead of using Call, because the tests check both the simulation and
  // the applied flag. SWOP-Coated with flag 1 is recorded as "apply SWOP-Coated applied".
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

// The view: reads the settings when made, applies with its button, answers
// the save question as told, and says when it goes.
class ViewDouble : public wxPanel, public ColourSetupView {
 public:
  // The order of the three reads is part of what the dialog test checks. The defaults go into a
  // local record, so they don't overwrite the current settings in m_record.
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
    SetSizer(sizer);
    apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
    // In expert mode the whole edit happens during construction, so the apply is already recorded
    // when the maker returns the view.
    if (!dialogMode) {
      // The expert editor: its OK hands the edited settings over.
      m_record.simulation = L"Bypass Conversion";
      Apply();
      Hide();
    }
  }
  ~ViewDouble() override {
    // The flag belongs to the fixture, which outlives the view, so a test can still read it once
    // the view is destroyed.
    if (m_gone) *m_gone = true;
  }
  wxWindow* GetWindow() override { return this; }
  bool OnCloseRequest() override {
    // Counted before the early return, so a close with nothing unapplied also adds one.
    ++questions;
    if (!unapplied) return true;
    // Yes applies and lets the window close, No closes without applying, and Cancel returns false
    // to keep it open.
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
  // Starts a repeating 30 ms timer, so the object has to be made before ShowModal, which blocks
  // until the dialog ends.
  InModal(wxDialog& dialog, std::function<void()> step) : m_dialog(dialog), m_step(std::move(step)) { Start(30); }
  void Notify() override {
    // Ticks are counted only while the dialog isn't modal. The 330th such tick goes on regardless,
    // after about 330 x 30 ms = 9.9 s.
    if (!m_dialog.IsModal() && ++m_ticks < 330) return;
    // The step may pump events itself, so the timer is stopped and m_step emptied before the step
    // runs. A nested tick then can't run it a second time.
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
    // The maker captures the fixture and notes each mode and the latest view, which lets the tests
    // steer a view that the code under test creates.
    SetColourSetupViewMaker([this](wxWindow* parent, ITintkit2* k, bool dialogMode) -> ColourSetupView* {
      modes.push_back(dialogMode);
      view = new ViewDouble(parent, k, dialogMode, &viewGone);
      return view;
    });
  }
  void TearDown() override {
    // Cleared first, because the maker holds a pointer to this fixture and must not remain set
    // after it is gone.
    SetColourSetupViewMaker(nullptr);
    frame->Destroy();
    // Destroying a top-level window is deferred in wxWidgets; pumping events lets it finish before
    // the next test.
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
  // The exact list also shows that opening the dialog applies nothing.
  EXPECT_EQ(kit.calls, (std::vector<std::string>{"current", "options", "defaults"}));

  bool shownCentred = false;
  InModal step(*dialog, [&] {
    qvtest::PumpEventsInAnyLoop();
    // Centred on its parent (decorations aside).
    const wxPoint c = dialog->GetScreenRect().GetPosition() + dialog->GetSize() / 2;
    const wxPoint p = frame->GetScreenRect().GetPosition() + frame->GetSize() / 2;
    // Allows up to 39 pixels of difference on each axis for window decorations.
    shownCentred = std::abs(c.x - p.x) < 40 && std::abs(c.y - p.y) < 40;
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "colour", "colourmanagement", "open"));
    // Resizing is refused.
    dialog->SetSize(wxSize(600, 400));
    EXPECT_EQ(dialog->GetSize(), wxSize(900, 650));
    // Ends the modal loop; without it ShowModal below would not return.
    dialog->Close();
  });
  DisableHostWindow();
  dialog->ShowModal();
  EnableHostWindow();
  EXPECT_TRUE(shownCentred);
  // Closing asks the view once, even though it has nothing unapplied.
  EXPECT_EQ(view->questions, 1);
  DestroyColorProcessBasicSettings(&dialog);
  EXPECT_EQ(dialog, nullptr);
  // The view's end is checked only after events are pumped, since the dialog may be deleted later
  // than the call that clears the pointer.
  qvtest::PumpEvents();
  EXPECT_TRUE(viewGone);
}

TEST_F(ColourDialogGui, CancelAtTheSaveQuestionKeepsTheDialogOpen) {
  ColorProcessBasicSettings* dialog = nullptr;
  ASSERT_TRUE(CreateColorProcessBasicSettings(frame, &kit, &dialog));
  // Set after creation, because the view doesn't exist until the dialog has been made.
  view->unapplied = true;
  view->answer = wxCANCEL;
  bool stillOpen = false;
  InModal step(*dialog, [&] {
    dialog->Close();
    qvtest::PumpEventsInAnyLoop();
    // Read after the pump, so a close that was merely delayed would show up here as a dialog no
    // longer open.
    stillOpen = dialog->IsModal() && dialog->IsShown();
    EXPECT_TRUE(qvtest::SaveScreenshot(dialog, "colour", "colourmanagement", "cancelled-close"));
    // Yes the second time applies and closes.
    view->answer = wxYES;
    dialog->Close();
  });
  dialog->ShowModal();
  EXPECT_TRUE(stillOpen);
  // One question for the cancelled close and one for the accepted close. The apply comes from the
  // second, through the Yes answer.
  EXPECT_EQ(view->questions, 2);
  EXPECT_EQ(kit.calls.back(), "apply SWOP-Coated applied");
  DestroyColorProcessBasicSettings(&dialog);
  qvtest::PumpEvents();
}

// The view applies its settings and is destroyed before the start call returns, as viewGone is
// checked without pumping events. The fixture's view pointer is stale from then on and must not be
// used in this test.
TEST_F(ColourDialogGui, TheExpertViewGoesBeforeTheObject) {
  void* token = StartColorExpertView(frame, &kit);
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(modes, std::vector<bool>{false});
  EXPECT_TRUE(viewGone);
  EXPECT_EQ(kit.calls.back(), "apply Bypass Conversion applied");
  // No hidden view is left behind on the main window.
  EXPECT_TRUE(frame->GetChildren().empty());
  // Takes the token's address so that it can reset the caller's copy to null.
  ReleaseColorExpertToken(&token);
  EXPECT_EQ(token, nullptr);
}

TEST_F(ColourDialogGui, WithoutAViewNothingOpens) {
  SetColourSetupViewMaker(nullptr);
  // A deliberately non-null start value, never dereferenced: it shows that a failed creation
  // writes null to the output instead of leaving it untouched.
  ColorProcessBasicSettings* dialog = reinterpret_cast<ColorProcessBasicSettings*>(&kit);
  EXPECT_FALSE(CreateColorProcessBasicSettings(frame, &kit, &dialog));
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(StartColorExpertView(frame, &kit), nullptr);
  qvtest::PumpEvents();
}

}  // namespace
