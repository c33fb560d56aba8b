// The setting-bound controls, the container and the settings dialogs under a
// display, on the demo server's description and a real session: driven by
// keys and the mouse, asserting the model, the prompts and the keys the main
// window heard; a picture of each state.
#include <gtest/gtest.h>

#include <memory>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "support/GuiTest.h"
#include "support/WindowChecks.h"
#include "uicontrols/UiControlsEnv.h"

using namespace uictest;
using qvtest::PressKey;
using qvtest::TypeText;

namespace {

// Drives the setting-bound controls in a real frame and checks what reaches the model, the
// recorded prompts and the keys announced to the main window. A test starts a session, lets Build
// create the frame and its controls, then acts through simulated input or Pick. An action that
// opens a modal dialog does not return until the dialog closes, so the code that answers it is
// scheduled beforehand with InModalLoop and run by a timer inside the dialog's loop. TearDown
// drops steps still waiting before it destroys the frame.
bool FocusIsIn(wxWindow* control) {
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    if (w == control) return true;
  return false;
}

void Pump() { qvtest::PumpEventsInAnyLoop(); }

// A real key press to the focused window of an open dialog.
void ModalKey(int keyCode) {
  wxUIActionSimulator sim;
  sim.Char(keyCode);
  Pump();
}

// The pump delivers the focus change before the next simulated key, which goes to whichever window
// has the focus at that moment.
void ModalFocus(wxWindow* window) {
  window->SetFocus();
  Pump();
}

// Runs `step` once a modal dialog is open (inside its modal loop); after 10 s
// without one it runs anyway, so that a missing dialog fails instead of hanging.
class ModalStep : public wxTimer {
 public:
  // Remembers how many modal dialogs are open at scheduling time, so a step scheduled from inside
  // a dialog waits for a further one. The timer then polls every 30 ms.
  explicit ModalStep(std::function<void()> step) : m_step(std::move(step)), m_before(ModalCount()) { Start(30); }
  static int ModalCount() {
    int n = 0;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w)) n += d->IsModal() ? 1 : 0;
    return n;
  }
  // Ticks are counted only while no new dialog is there; 330 ticks of 30 ms give the limit of
  // about 10 s.
  void Notify() override {
    // A dialog opened after this step was scheduled.
    if (ModalCount() <= m_before && ++m_ticks < 330) return;
    // The step usually pumps events itself, so a timer still running would call Notify again in
    // the middle of it.
    Stop();
    // Moved into a local so that the step can run once only, and so that its captures are released
    // when this call ends.
    std::function<void()> step = std::move(m_step);
    m_step = nullptr;
    if (step) step();
  }

 private:
  std::function<void()> m_step;
  int m_before;
  int m_ticks = 0;
};

// Holds the steps by pointer because a running step may schedule another: the vector can then
// reallocate while the timer objects stay where they are.
std::vector<std::unique_ptr<ModalStep>>& Steps() {
  static std::vector<std::unique_ptr<ModalStep>> steps;
  return steps;
}

// Call this before the action that opens the dialog, as the count of open dialogs is taken here.
// The step may capture the test's locals by reference, since TearDown drops it before events are
// pumped again.
void InModalLoop(std::function<void()> step) { Steps().push_back(std::make_unique<ModalStep>(std::move(step))); }

// Returns the first shown top-level window of type T, or null if there is none. Callers inside a
// step check for null, because a step also runs when its dialog never came.
template <class T>
T* OpenDialog() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<T*>(w))
      if (d->IsShown()) return d;
  return nullptr;
}

// Adds a real frame to the session that the base fixture provides. The pointers below are filled
// by Build and stay null until then, so a test calls Start, then Build, and only then touches
// them.
class ControlsGui : public ControlsTest {
 protected:
  void TearDown() override {
    // Goes first: a step left over from a dialog that never opened refers to locals of the
    // finished test and must not fire in the pump below.
    Steps().clear();
    // Destroy on a shown frame only queues the deletion, so events are pumped before the base
    // fixture ends the session the controls work on.
    if (window) window->Destroy();
    qvtest::PumpEvents();
    ControlsTest::TearDown();
  }
  // A frame with a settings container holding the controls `make` builds.
  void Build(const std::function<void(QVUIContainer&, wxSizer&)>& make) {
    window = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(30, 30), wxSize(620, 560));
    container = new QVUIContainer(kInstance, window);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    make(*container, *sizer);
    // Created after the test's own controls, which puts it last in the tab order. It has the id
    // 5101 that the dialogs use for their Cancel, and the spin test relies on that to leave a
    // field without a prompt.
    cancel = new wxButton(container, 5101, "Cancel");
    sizer->Add(cancel, 0, wxALL, 6);
    container->SetSizer(sizer);
    container->SetScrollRate(10, 10);
    window->Show();
    window->Raise();
    // Lets the frame appear and settle, since the simulated keys and clicks need a window that is
    // really on the screen.
    qvtest::PumpEvents();
  }
  template <class C, class... A>
  C* Add(QVUIContainer& c, wxSizer& s, A... args) {
    // The container is the parent and so owns the control; the returned pointer is good until the
    // frame is destroyed. Registering before loading is the same order the settings dialog below
    // uses.
    auto* control = new C(kInstance, &c, args...);
    c.Register(control);
    control->LoadValue();
    s.Add(control, 0, wxALL, 6);
    return control;
  }
  // A user's pick in a combo: the box's own text event.
  static void Pick(QVUIComboBox* combo, int index) {
    // Selecting and announcing are two steps here, and the event is handled in the pump. If the
    // pick leads to a conflict, the dialog runs inside that pump, so the line after Pick sees the
    // state after the dialog has closed.
    combo->GetComboBox()->SetSelection(index);
    combo->GetComboBox()->PostTextEvent();
    Pump();
  }
  // Looks for the exact key among those heard so far. Where an earlier step may have announced the
  // same key, the test clears frame.announced first.
  bool Heard(const std::string& key) const {
    const std::vector<std::string> keys = frame.Keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }

  // Owned by wxWidgets, not by the fixture. TearDown destroys the frame, and the container and the
  // button go with it as its descendants.
  wxFrame* window = nullptr;
  QVUIContainer* container = nullptr;
  wxButton* cancel = nullptr;
};

TEST_F(ControlsGui, AComboWritesItsOptionAndAConflictIsAcceptedInTheDialog) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox *duplex = nullptr, *media = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), long(qvui::kStyleStateIcons));
    media = Add<QVUIComboBox>(c, s, String(L"*ZQMediaType"), long(qvui::kStyleStateIcons));
  });
  EXPECT_EQ(duplex->GetControlKind(), qvui::kKindCombo);
  ASSERT_NE(duplex->GetLockIcon(), nullptr) << "the VP host locks settings";
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "combo", "normal"));
  // Index 1 is DuplexNoTumble, the value that later stands in the way of Transparency.
  Pick(duplex, 1);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  EXPECT_TRUE(Heard("*ZQDuplex"));
  EXPECT_GE(frame.presetRefreshes, 1);

  bool sawDialog = false;
  InModalLoop([&] {
    Pump();
    auto* dialog = OpenDialog<QVDlgConstraint>();
    // A failed ASSERT leaves only this lambda, not the test. The flag set below it is what tells
    // the test body that the dialog was there.
    ASSERT_NE(dialog, nullptr);
    sawDialog = true;
    EXPECT_GE(dialog->GetList()->GetItemCount(), 1);
    // The list shows the option's display text, "Long Edge", where the model holds DuplexNoTumble.
    EXPECT_EQ(dialog->GetList()->GetItemText(0, 1), "Long Edge");
    ModalFocus(dialog->FindWindow(5100));
    ModalKey(WXK_RETURN);
    // 5101 is the opposite answer, so a Return key that did not work still makes the value checks
    // below fail.
    if (dialog->IsModal()) dialog->EndModal(5101);  // never leaves the test hanging
  });
  // The first pick already announced *ZQDuplex, so without this the check for the resolution's
  // announcement would pass on the old entry.
  frame.announced.clear();
  Pick(media, 4);  // Transparency, refused while duplex is on
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(U(Now(L"*ZQMediaType")), "Transparency");
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None");
  EXPECT_TRUE(Heard("*ZQDuplex")) << "the resolution's keys are announced";
  EXPECT_FALSE(media->IsPending());
  // The resolution changed this setting behind the combo's back, so the combo is reloaded before
  // its index is compared with the model's None.
  duplex->LoadValue();
  EXPECT_EQ(duplex->GetSelectedIndex(), 0);
}

TEST_F(ControlsGui, TheCustomSizeDialogIsReachedThroughItsSeam) {
  Start(sessiontest::kModeVP);
  QVUIComboBox* page = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { page = Add<QVUIComboBox>(c, s, String(L"*PageSize"), 0L); });
  String answer = L"500.000 700.000";
  std::vector<CustomSizeRequest> seen;
  // The hook is shared by the whole class, so the one it replaces is kept and put back at the end.
  // The lambda refers to the local answer, which lets the test change the reply between calls.
  QVUIComboBox::CustomSizeDialog previous =
      QVUIComboBox::SetCustomSizeDialog([&](wxWindow*, CustomSizeRequest& request) {
        seen.push_back(request);
        request.sizeText = answer;
        return true;
      });
  String size;
  ASSERT_TRUE(page->EditCustomSize(size, false));
  EXPECT_EQ(U(size), "500.000 700.000");
  EXPECT_EQ(U(qvos::ReadUserSetting("UI/LastCustomSize")), "500.000 700.000");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(U(seen[0].title), "Custom Paper Size");
  EXPECT_EQ(U(seen[0].widthLabel), "Width");
  // A zero size is accepted as an answer but not remembered, so the stored setting must still hold
  // the size from the first call.
  answer = L"0.000 0.000";
  ASSERT_TRUE(page->EditCustomSize(size, false));
  EXPECT_EQ(U(qvos::ReadUserSetting("UI/LastCustomSize")), "500.000 700.000") << "a zero size is known by value";
  // Taken after the zero size, so the comparison below shows the effect of the keepModel call
  // alone.
  const String kept = M().FormatCustomPageSize(-1);
  answer = L"300.000 400.000";
  ASSERT_TRUE(page->EditCustomSize(size, true));
  EXPECT_EQ(U(size), "300.000 400.000");
  EXPECT_EQ(M().FormatCustomPageSize(-1), kept) << "with keepModel the job keeps its size";
  QVUIComboBox::SetCustomSizeDialog(nullptr);
  EXPECT_FALSE(page->EditCustomSize(size, false)) << "no dialog: a cancel";
  QVUIComboBox::SetCustomSizeDialog(previous);
}

TEST_F(ControlsGui, ACancelledConflictReloadsTheControl) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox *duplex = nullptr, *media = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
    media = Add<QVUIComboBox>(c, s, String(L"*ZQMediaType"), 0L);
  });
  Pick(duplex, 1);
  // Read after duplex was switched on but before the conflict, as this is the value that
  // cancelling has to bring back.
  const String mediaBefore = Now(L"*ZQMediaType");
  wxString shownBefore;
  media->GetValueText(shownBefore);
  InModalLoop([&] {
    Pump();
    auto* dialog = OpenDialog<QVDlgConstraint>();
    ASSERT_NE(dialog, nullptr);
    ModalKey(WXK_ESCAPE);
    // Ends with the accepting code if Escape did not close the dialog, so a dead Escape key cannot
    // pass for a cancel.
    if (dialog->IsModal()) dialog->EndModal(5100);
  });
  // Blocks until the step above has cancelled the dialog, so the checks that follow see the
  // outcome.
  Pick(media, 4);
  EXPECT_EQ(Now(L"*ZQMediaType"), mediaBefore);
  EXPECT_NE(U(Now(L"*ZQMediaType")), "Transparency");
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  EXPECT_NE(media->GetSelectedIndex(), 4) << "the screen shows the model's value again";
}

TEST_F(ControlsGui, ASpinRefusesATypedCountOnFocusLossButNotTowardsCancel) {
  Start(sessiontest::kModeVP);
  QVUISpinCtrl* spin = nullptr;
  QVUIComboBox* after = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    spin = Add<QVUISpinCtrl>(c, s, String(L"*ZQHTScreenFreq"), 0L);
    after = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
  });
  EXPECT_EQ(spin->GetSpin()->GetToolTipText(), "(60-300)");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(spin->GetSpin()));
  spin->GetSpin()->GetTextCtrl()->SelectAll();
  TypeText("200");
  // 200 lies within 60 to 300 and reaches the model while typing, before the field loses the
  // focus.
  EXPECT_EQ(U(Now(L"*ZQHTScreenFreq")), "200");
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "controls", "spin", "focused"));
  spin->GetSpin()->GetTextCtrl()->SelectAll();
  TypeText("999");
  EXPECT_NE(U(Now(L"*ZQHTScreenFreq")), "999") << "an out-of-range count is not written while typed";
  prompts.clear();
  // Leaving the field triggers the check: 999 is pulled down to the upper limit of 300, in the
  // model and in the field, and the user is told the range.
  PressKey(WXK_TAB);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !prompts.empty(); }, 2000));
  EXPECT_EQ(prompts[0], "Numeric value must be between 60 and 300.");
  EXPECT_EQ(U(Now(L"*ZQHTScreenFreq")), "300");
  EXPECT_EQ(spin->GetSpin()->GetTextValue(), "300");
  qvtest::PumpEvents();
  // The prompt alone is not enough; the focus must return to the spin although Tab had already
  // started to move it on.
  EXPECT_TRUE(FocusIsIn(spin)) << "the field has the focus back";

  spin->GetSpin()->GetTextCtrl()->SelectAll();
  TypeText("5");
  prompts.clear();
  // The same kind of bad entry, 5 being under 60, but the focus goes to the button with id 5101.
  // No prompt may appear, and the model keeps the 300 from before.
  cancel->SetFocus();
  qvtest::PumpEvents();
  EXPECT_TRUE(prompts.empty()) << "moving to Cancel shows nothing";
  EXPECT_EQ(U(Now(L"*ZQHTScreenFreq")), "300");
}

TEST_F(ControlsGui, AKeyWithoutRangeGetsAZeroToOneSpin) {
  Start(sessiontest::kModeVP);
  QVUISpinCtrl* spin = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { spin = Add<QVUISpinCtrl>(c, s, String(L"*Notes1"), 0L); });
  ASSERT_NE(spin->GetSpin(), nullptr);
  EXPECT_EQ(spin->GetSpin()->GetMin(), 0);
  EXPECT_EQ(spin->GetSpin()->GetMax(), 1);
}

TEST_F(ControlsGui, ADecimalSpinShowsItsScale) {
  Start(sessiontest::kModeVP);
  QVUIFloatSpin* spin = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { spin = Add<QVUIFloatSpin>(c, s, String(L"*ZQBrightness"), 0L); });
  EXPECT_EQ(spin->GetControlKind(), qvui::kKindFloatSpin);
  String shown;
  // The scale is ten: a stored 25 shows as 2.5, and a shown -1.5 is stored as -15. A shown 99
  // would be 990, so it is cut to the upper limit of 150, which is 15.0 on the screen.
  ASSERT_TRUE(spin->ValueToDisplay(L"25", shown));
  EXPECT_EQ(U(shown), "2.5");
  String stored;
  ASSERT_TRUE(spin->DisplayToValue(L"-1.5", stored));
  EXPECT_EQ(U(stored), "-15");
  ASSERT_TRUE(spin->DisplayToValue(L"99", stored));
  EXPECT_EQ(U(stored), "150") << "clamped into the key's range";
  EXPECT_TRUE(qvtest::CheckLayout(container)) << "the range label beside the spin, not over the label";
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "controls", "floatspin", "normal"));
}

TEST_F(ControlsGui, ACheckBoxWritesTheSettingsOwnOnAndOffOptions) {
  Start(sessiontest::kModeVP);
  QVUICheckBox* check = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { check = Add<QVUICheckBox>(c, s, String(L"*ZQSeparator"), 0L); });
  // The two values come from the setting's own options and not from the control: this one uses On
  // and Off, while the sign-in setting in the next test uses True.
  EXPECT_EQ(U(check->GetOnValue()), "On");
  EXPECT_EQ(U(check->GetOffValue()), "Off");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(check->GetCheckBox()));
  // Space goes through the check box's own key handling, so the test covers the event path from
  // the key to the model as well as the write.
  PressKey(' ');
  qvtest::PumpEvents();
  EXPECT_TRUE(check->GetCheckBox()->GetValue());
  EXPECT_EQ(U(Now(L"*ZQSeparator")), "On");
  EXPECT_TRUE(qvtest::SaveScreenshot(check, "controls", "checkbox", "checked"));
  PressKey(' ');
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQSeparator")), "Off");
}

TEST_F(ControlsGui, ThirdPartySignInSwitchesTheWindowsAndGuestSignIn) {
  Start(sessiontest::kModeOPD);
  QVUICheckBox* check = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    check = Add<QVUICheckBox>(c, s, String(L"*ZQAllow3rdPartyUserAuth"), 0L);
  });
  EXPECT_EQ(U(check->GetOnValue()), "True");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(check->GetCheckBox()));
  PressKey(' ');
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQAllow3rdPartyUserAuth")), "True");
  // Switching third-party sign-in on writes two more settings: Windows sign-in goes off and guest
  // sign-in goes on. Switching it off again brings Windows sign-in back.
  EXPECT_EQ(U(Now(L"*QVUserAuthWindows")), "False");
  EXPECT_EQ(U(Now(L"*QVUserAuthGuest")), "True");
  EXPECT_TRUE(Heard("*QVUserAuthGuest"));
  PressKey(' ');
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*QVUserAuthWindows")), "True");
  const std::vector<std::string> keys = frame.Keys();
  // One announcement for each of the two toggles; a third would mean that a toggle reports the key
  // twice.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "*QVUserAuthWindows"), 2);
}

TEST_F(ControlsGui, RadiosWriteThePositionsOption) {
  Start(sessiontest::kModeVP);
  QVUIRadioButton* radios = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { radios = Add<QVUIRadioButton>(c, s, String(L"*ZQOrientation"), 0L); });
  ASSERT_GE(radios->GetButtons().size(), 2u);
  EXPECT_EQ(radios->GetSelectedIndex(), 0);
  wxRadioButton* second = radios->GetButtons()[1];
  wxUIActionSimulator sim;
  // Aims 8 pixels in from the left edge at half height, because the control can be wider than its
  // mark and label.
  sim.MouseMove(second->GetScreenRect().GetLeftTop() + wxPoint(8, second->GetSize().y / 2));
  sim.MouseClick();
  // Simulated mouse input arrives through the display and not within the call, so the test waits
  // for the state instead of reading it at once.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return second->GetValue(); }, 2000));
  qvtest::PumpEvents();
  std::vector<String> keys;
  M().GetOptionKeys(L"*ZQOrientation", keys);
  ASSERT_GE(keys.size(), 2u);
  // Button positions follow the order of the option keys, so the second button has to write
  // keys[1].
  EXPECT_EQ(Now(L"*ZQOrientation"), keys[1]);
  EXPECT_TRUE(qvtest::SaveScreenshot(radios, "controls", "radios", "second"));
}

TEST_F(ControlsGui, TabStripRadiosCheckByTextAndDrawTheirCells) {
  Start(sessiontest::kModeVP);
  QVUICustomRadios* strip = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    wxArrayString texts;
    for (const char* t : {"Normal", "Gangup", "Booklet", "Impose"}) texts.Add(t);
    // Made directly and not through Add, so nothing is registered or loaded, and the test sets the
    // selection by text or index alone.
    strip = new QVUICustomRadios(kInstance, &c, texts, wxSize(34, 16), String(), String(L"Layout"), 0L);
    s.Add(strip, 0, wxALL, 6);
  });
  strip->SetValueText("Booklet");
  EXPECT_EQ(strip->GetSelectedIndex(), 2);
  // A text that matches no button clears the selection and does not keep the old one.
  strip->SetValueText("Nothing");
  EXPECT_EQ(strip->GetSelectedIndex(), -1);
  // The four buttons have the indices 0 to 3, so -1 and 4 are the nearest values outside and both
  // must be refused.
  EXPECT_FALSE(strip->EnableButton(-1, false));
  EXPECT_FALSE(strip->EnableButton(4, false));
  strip->SelectIndex(1);
  wxString text;
  strip->GetValueText(text);
  EXPECT_EQ(text, "Gangup");
  int widest = 0;
  for (wxRadioButton* b : strip->GetButtons()) widest = std::max(widest, b->GetBestSize().x);
  // Every cell is as wide as the widest button needs: the picture width of 34 plus that button,
  // less one pixel. A widest button of 70 would give 103.
  EXPECT_EQ(strip->GetCellSize().x, 34 + widest - 1);
  EXPECT_TRUE(qvtest::SaveScreenshot(strip, "controls", "tabradios", "second"));
}

TEST_F(ControlsGui, ATextFieldHidesAPinAndChecksItsMinimumLength) {
  Start(sessiontest::kModeVP);
  QVUIEditText *pin = nullptr, *account = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    pin = Add<QVUIEditText>(c, s, String(L"*ZQPin"), 257L);
    account = Add<QVUIEditText>(c, s, String(L"*ZQAccount"), 0x10000L | 257L);
  });
  EXPECT_TRUE(pin->GetText()->HasFlag(wxTE_PASSWORD));
  EXPECT_TRUE(pin->HoldsSecret());
  ASSERT_TRUE(qvtest::FocusWithKeyboard(pin->GetText()));
  TypeText("abc");
  // A PIN that is too short still reaches the model as it is typed. The length is checked only
  // when the container validates, which then prompts once.
  EXPECT_EQ(U(Now(L"*ZQPin")), "abc");
  prompts.clear();
  EXPECT_FALSE(container->ValidateControls());
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], "Password must be between 4 - 8 digits.");
  pin->GetText()->SetInsertionPointEnd();
  // The fourth character meets the minimum of 4, so the same validation now passes.
  TypeText("d");
  EXPECT_EQ(U(Now(L"*ZQPin")), "abcd");
  EXPECT_TRUE(container->ValidateControls());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "edittext", "typed"));

  ASSERT_TRUE(qvtest::FocusWithKeyboard(account->GetText()));
  TypeText("a,b c_1");
  EXPECT_EQ(U(Now(L"*ZQAccount")), "abc_1") << "no comma and no blank in the list filter";
  // The overview never gets the PIN itself.
  bool overviewClean = true;
  // Looks at the calls that start with this key and demands the masked form of each. The flag is
  // carried along, so one unmasked call is not covered up by a later masked one.
  for (const std::string& call : frame.calls)
    if (call.find("overview *ZQPin=") == 0) overviewClean = overviewClean && call == "overview *ZQPin=********";
  EXPECT_TRUE(overviewClean);
}

TEST_F(ControlsGui, TheFolderBrowseInsistsOnANetworkFolderForARemoteServer) {
  Start(sessiontest::kModeVP);
  QVUIEditText* folder = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { folder = Add<QVUIEditText>(c, s, String(L"*ZQFolder"), 0L, true); });
  ASSERT_NE(folder->GetBrowseButton(), nullptr);
  const String local = m_dir->Path();
  const String network = local + L"/share";
  ASSERT_TRUE(wxFileName::Mkdir(network));
  // Declares only the share folder a network mount, so its parent counts as local. That gives both
  // cases inside one temporary directory, with no real mount needed.
  qvui::MountReader previousMounts = qvui::SetMountReader([network] {
    return std::vector<qvui::MountEntry>{{L"host:/share", network, L"nfs"}};
  });
  String pick = local;
  QVUIEditText::FolderPicker previous =
      QVUIEditText::SetFolderPicker([&pick](wxWindow*, const String&, String& path) {
        path = pick;
        return true;
      });
  prompts.clear();
  wxUIActionSimulator sim;
  wxButton* browse = folder->GetBrowseButton();
  sim.MouseMove(browse->GetScreenRect().GetLeftTop() + wxPoint(browse->GetSize().x / 2, browse->GetSize().y / 2));
  sim.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !prompts.empty(); }, 2000));
  EXPECT_EQ(prompts[0], "'" + U(local) + "' is not a network path!");
  // The refused folder must not reach the model either, whatever the prompt says.
  EXPECT_NE(U(Now(L"*ZQFolder")), U(local));
  pick = network;
  String path;
  EXPECT_TRUE(folder->BrowseFolder(path));
  EXPECT_EQ(path, network);
  // This folder does not exist and lies outside the declared mount, so browsing has to report
  // failure.
  pick = local + L"/missing";
  EXPECT_FALSE(folder->BrowseFolder(path));
  // Both hooks outlive the test, and the picker's lambda refers to the local pick, so they are put
  // back before that local is gone.
  QVUIEditText::SetFolderPicker(previous);
  qvui::SetMountReader(previousMounts);
}

TEST_F(ControlsGui, APrintRangeIsTypedIntoItsRowAndABadOneIsRefused) {
  Start(sessiontest::kModeVP, 1);
  QVUIPageRange* range = nullptr;
  QVUIComboBox* after = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    range = Add<QVUIPageRange>(c, s, String(L"*ZQPrintRange"), 259L);
    after = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
  });
  EXPECT_EQ(range->GetControlKind(), qvui::kKindPageRange);
  wxRadioButton* pages = range->GetRowRadio(0);
  wxUIActionSimulator sim;
  sim.MouseMove(pages->GetScreenRect().GetLeftTop() + wxPoint(8, pages->GetSize().y / 2));
  sim.MouseClick();
  // Waits for the field as well as the radio button, because the row's field must be enabled
  // before it can take the focus and the keys.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return pages->GetValue() && range->GetRowField(0)->IsEnabled(); }, 2000))
      << pages->GetValue() << pages->IsEnabled() << range->GetRowField(0)->IsEnabled() << pages->IsShown();
  qvtest::PumpEvents();
  ASSERT_TRUE(FocusIsIn(range->GetRowField(0)));
  TypeText("1-5 ,8");
  // Six characters are typed and five arrive: the blank is dropped on entry, and the comma and the
  // hyphen stay.
  EXPECT_EQ(range->GetRowField(0)->GetValue(), "1-5,8") << "a blank is refused";
  EXPECT_EQ(U(Now(L"*ZQPrintRange")), "1-5,8");
  EXPECT_EQ(U(Now(L"*ZQOutPrintUnits")), "");
  EXPECT_TRUE(qvtest::SaveScreenshot(range, "controls", "pagerange", "pages"));

  range->GetRowField(0)->SelectAll();
  // Well formed by its characters, but the range runs backwards. It is kept out of the model while
  // typed and reported only when the focus leaves the field.
  TypeText("5-3");
  EXPECT_NE(U(Now(L"*ZQPrintRange")), "5-3") << "a refused range is not written";
  prompts.clear();
  PressKey(WXK_TAB);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !prompts.empty(); }, 2000));
  // Comparing rfind at position 0 with 0 means "starts with", so the rest of the message may vary.
  EXPECT_EQ(prompts[0].rfind("The print range is not valid.", 0), 0u);
  qvtest::PumpEvents();
  EXPECT_TRUE(FocusIsIn(range->GetRowField(0)));
}

TEST_F(ControlsGui, TabAndShiftTabWalkTheContainer) {
  Start(sessiontest::kModeVP);
  QVUIComboBox* combo = nullptr;
  QVUISpinCtrl* spin = nullptr;
  QVUIEditText* text = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    combo = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
    spin = Add<QVUISpinCtrl>(c, s, String(L"*ZQHTScreenAngle"), 0L);
    text = Add<QVUIEditText>(c, s, String(L"*Notes2"), 0x10000L);
  });
  ASSERT_TRUE(qvtest::FocusWithKeyboard(spin->GetSpin()));
  // The expected order is the order of creation: combo, spin, text field, then Cancel, which Build
  // adds last.
  EXPECT_TRUE(qvtest::WalkTab({{text->GetText(), "notes"}, {cancel, "Cancel"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cancel));
  // The last argument turns the walk round, so from Cancel it meets the text field first and the
  // spin after it.
  EXPECT_TRUE(qvtest::WalkTab({{text->GetText(), "notes"}, {spin->GetSpin(), "spin"}}, false));
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "container", "focused"));
  EXPECT_TRUE(qvtest::CheckLayout(container));
}

TEST_F(ControlsGui, PictureButtonsPressOneAndWriteItsOption) {
  Start(sessiontest::kModeVP);
  QVUIBitmapButtons* row = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    row = new QVUIBitmapButtons(kInstance, &c, L"*ZQDuplex", 0);
    std::vector<wxBitmap> pictures;
    for (int i = 0; i < 3; ++i) {
      wxBitmap b(24, 24);
      {
        // The inner block ends the device context, which releases the bitmap before it is copied
        // into the list; wxWidgets wants a bitmap out of a memory context before it is used
        // elsewhere.
        wxMemoryDC dc(b);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetBrush(wxBrush(wxColour(40 * i, 90, 160)));
        // The bar is 8, 12 or 16 pixels wide, so the three buttons can be told apart in the
        // screenshot.
        dc.DrawRectangle(4, 4, 8 + 4 * i, 16);
      }
      pictures.push_back(b);
    }
    // Options and pictures are matched by position, so pressing the button at index 1 must write
    // DuplexNoTumble.
    row->AddButtonsFromPictures({L"None", L"DuplexNoTumble", L"DuplexTumble"}, pictures);
    c.Register(row);
    row->LoadValue();
    s.Add(row, 0, wxALL, 6);
  });
  EXPECT_EQ(row->GetControlKind(), qvui::kKindBitmapButtons);
  CUBitmapButton* second = row->GetButtons()[1];
  wxUIActionSimulator sim;
  sim.MouseMove(second->GetScreenRect().GetLeftTop() + wxPoint(12, 12));
  sim.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return second->IsPressed(); }, 2000));
  qvtest::PumpEvents();
  EXPECT_EQ(row->GetSelectedIndex(), 1);
  // The buttons exclude each other: pressing the second has to leave the first released.
  EXPECT_FALSE(row->GetButtons()[0]->IsPressed());
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  EXPECT_TRUE(qvtest::SaveScreenshot(row, "controls", "bitmapbuttons", "second"));
  // A value without a button releases the selection, and the text read back is empty, not that of
  // the last button.
  row->SetValueText("Nothing like it");
  EXPECT_EQ(row->GetSelectedIndex(), -1);
  wxString text;
  row->GetValueText(text);
  EXPECT_TRUE(text.empty());
  // An index of -1 is ignored by both setters; the first button is checked to show that it was not
  // taken for index 0.
  row->SetButtonEnabled(-1, false);
  row->SetButtonText(-1, "x");
  EXPECT_TRUE(row->GetButtons()[0]->IsEnabled());
}

TEST_F(ControlsGui, TheLockIconLocksTheKeyInTheVpHost) {
  Start(sessiontest::kModeVP);
  QVUIComboBox* duplex = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), long(qvui::kStyleStateIcons));
  });
  CNBitmapCheckBox* lock = duplex->GetLockIcon();
  ASSERT_NE(lock, nullptr);
  const String before = Now(L"*ZQDuplex");
  EXPECT_EQ(duplex->GetShowHideIcon(), nullptr) << "only the VKR host shows and hides";
  wxUIActionSimulator sim;
  sim.MouseMove(lock->GetScreenRect().GetLeftTop() + wxPoint(lock->GetSize().x / 2, lock->GetSize().y / 2));
  sim.MouseClick();
  bool locked = false;
  // Two conditions, since the call returns a status and hands the lock state back through its
  // argument; the state counts only if the status is not negative.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return M().IsLocked(L"*ZQDuplex", locked) >= 0 && locked; }, 2000));
  EXPECT_EQ(lock->GetToolTipText(), "This value is locked.");
  EXPECT_TRUE(lock->IsChecked());
  EXPECT_NE(std::find(frame.calls.begin(), frame.calls.end(), "locked *ZQDuplex on"), frame.calls.end());
  EXPECT_TRUE(qvtest::SaveScreenshot(duplex, "controls", "combo", "locked"));
  wxMilliSleep(800);  // not a double click
  sim.MouseMove(lock->GetScreenRect().GetLeftTop() + wxPoint(lock->GetSize().x / 2 + 1, lock->GetSize().y / 2));
  sim.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return M().IsLocked(L"*ZQDuplex", locked) >= 0 && !locked; }, 2000));
  EXPECT_EQ(Now(L"*ZQDuplex"), before) << "a click on the icon writes no value";
}

// ---- the settings dialog ----

class SettingsDialogDouble : public QVDlgContainer {
 public:
  // A small settings dialog with two combos that can conflict with each other. Its constructor
  // goes through the steps a dialog needs: add and load the controls, create the buttons, fit the
  // size, record the values, then place the window.
  SettingsDialogDouble(int instance, wxWindow* parent, long style = 0) : QVDlgContainer(instance, parent, "Media") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    duplex = new QVUIComboBox(instance, this, L"*ZQDuplex", style);
    media = new QVUIComboBox(instance, this, L"*ZQMediaType", style);
    for (QVUIBase* c : {static_cast<QVUIBase*>(duplex), static_cast<QVUIBase*>(media)}) {
      AddSettingControl(c);
      c->LoadValue();
      sizer->Add(c, 0, wxALL, 8);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    CreateButtons(buttons, wxLEFT, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(sizer);
    // Must come after the controls have been added. The recorded values are what Cancel writes
    // back, and their keys are what OK announces.
    SaveInitialValues();
    // Comes after the fitting, because keeping a window on the screen depends on its final size.
    PlaceOnScreen();
  }
  QVUIComboBox* duplex;
  QVUIComboBox* media;
};

TEST_F(ControlsGui, ShowingASettingEnablesOnlyItsOwnDialogsOk) {
  Start(sessiontest::kModeVKR);
  Build([&](QVUIContainer&, wxSizer&) {});
  SettingsDialogDouble first(kInstance, window, qvui::kStyleStateIcons);
  SettingsDialogDouble second(kInstance, window, qvui::kStyleStateIcons);
  ASSERT_NE(first.duplex->GetShowHideIcon(), nullptr);
  // Both OK buttons have the id 5100 and start disabled. Looking each up through its own dialog
  // shows whether the change reached the right one.
  second.FindWindow(5100)->Disable();
  first.FindWindow(5100)->Disable();
  first.duplex->SetKeyShown(true);
  first.duplex->UpdateShowHideTip();
  EXPECT_TRUE(first.FindWindow(5100)->IsEnabled());
  EXPECT_FALSE(second.FindWindow(5100)->IsEnabled()) << "another dialog's OK keeps its state";
}

TEST_F(ControlsGui, OkWithAFieldThatFailsItsCheckKeepsTheDialogOpen) {
  Start(sessiontest::kModeVP);
  Build([&](QVUIContainer&, wxSizer&) {});
  QVDlgContainer dialog(kInstance, window, "PIN");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* pin = new QVUIEditText(kInstance, &dialog, L"*ZQPin", 257);
  dialog.AddSettingControl(pin);
  sizer->Add(pin, 0, wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  dialog.CreateButtons(buttons, wxLEFT, 10);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
  dialog.SetSizerAndFit(sizer);
  dialog.SaveInitialValues();
  bool stayedOpen = false;
  prompts.clear();
  // Two digits are below the minimum of four, so Return on OK must prompt and leave the dialog
  // open. Escape then ends it, and the fallback uses 5100 so that a failed Escape shows in the
  // result below.
  InModalLoop([&] {
    Pump();
    ModalFocus(pin->GetText());
    for (const char* c : {"1", "2"}) ModalKey(c[0]);
    ModalFocus(dialog.FindWindow(5100));
    ModalKey(WXK_RETURN);
    // Recorded inside the loop because after ShowModal has returned the dialog is closed in either
    // case.
    stayedOpen = dialog.IsModal();
    ModalKey(WXK_ESCAPE);
    if (dialog.IsModal()) dialog.EndModal(5100);
  });
  EXPECT_EQ(dialog.ShowModal(), 5101);
  EXPECT_TRUE(stayedOpen);
  ASSERT_FALSE(prompts.empty());
  EXPECT_EQ(prompts[0], "Password must be between 4 - 8 digits.");
  EXPECT_TRUE(Now(L"*ZQPin").empty() || IsEmptyString(Now(L"*ZQPin"))) << "Cancel wrote the PIN back";
}

TEST_F(ControlsGui, ADialogAtAPointIsPulledBackOntoTheScreen) {
  Start(sessiontest::kModeVP);
  Build([&](QVUIContainer&, wxSizer&) {});
  // At x 1200 with a width of 300 the right edge would be at 1500, beyond 1280, so x has to drop
  // to 980 or less. Vertically 300 plus 200 needs no move.
  QVDlgContainer dialog(kInstance, window, "Placed", wxPoint(1200, 300), wxSize(300, 200));
  EXPECT_EQ(dialog.GetPlacement(), 4);
  dialog.PlaceOnScreen();
  const wxPoint at = dialog.GetPosition();
  EXPECT_LE(at.x + dialog.GetSize().x, 1280);
  EXPECT_EQ(at.y, 300) << "only pulled left";
}

TEST_F(ControlsGui, OutsideTheLockingHostsAKeyIsSetByItsValue) {
  Start(sessiontest::kModeDW);
  QVUIEditText* notes = nullptr;
  QVUIComboBox* duplex = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    notes = Add<QVUIEditText>(c, s, String(L"*Notes1"), long(qvui::kStyleStateIcons));
    duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), long(qvui::kStyleStateIcons));
  });
  EXPECT_EQ(duplex->GetLockIcon(), nullptr) << "a combo has no lock icon in the DW host";
  ASSERT_NE(notes->GetLockIcon(), nullptr);
  // In this host a key cannot be marked as set without a value; typing one is what sets it, and
  // clearing the mark empties the field.
  EXPECT_FALSE(notes->SetValueSet(true)) << "setting is refused outside VP, ServerPreset and VKR";
  ASSERT_TRUE(qvtest::FocusWithKeyboard(notes->GetText()));
  TypeText("ab");
  EXPECT_TRUE(notes->IsValueSet());
  notes->UpdateStateTip();
  EXPECT_EQ(notes->GetLockIcon()->GetToolTipText(), "This value is set.");
  EXPECT_TRUE(qvtest::SaveScreenshot(notes, "controls", "edittext", "set"));
  EXPECT_TRUE(notes->SetValueSet(false));
  EXPECT_FALSE(notes->IsValueSet()) << "unsetting writes the empty value";
  EXPECT_TRUE(notes->GetText()->GetValue().empty());
}

// Records the calls in order, so that a test can compare the whole sequence: the parent is
// disabled for the dialog, then enabled, and raised last.
struct HostDouble : qvui::ModalNesting::Host {
  void EnableParent(bool enable) override { calls.push_back(enable ? "enable" : "disable"); }
  void RaiseParent() override { calls.push_back("raise"); }
  std::vector<std::string> calls;
};

TEST_F(ControlsGui, CancelInASettingsDialogPutsTheModelBackAndTheFrameHearsIt) {
  Start(sessiontest::kModeVP, 1);
  Build([&](QVUIContainer&, wxSizer&) {});
  const String duplexBefore = Now(L"*ZQDuplex"), mediaBefore = Now(L"*ZQMediaType");
  HostDouble host;
  qvui::ModalNesting::SetHost(&host);
  SettingsDialogDouble dialog(kInstance, window);
  EXPECT_EQ(dialog.GetPlacement(), 0);
  int result = 0;
  InModalLoop([&] {
    Pump();
    EXPECT_EQ(qvui::ModalNesting::Count(), 1);
    // Picks in an open dialog go straight to the model, as the two checks below show. Cancel
    // therefore has to write the old values back, not merely drop the new ones.
    Pick(dialog.duplex, 2);
    Pick(dialog.media, 1);
    EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexTumble");
    EXPECT_EQ(U(Now(L"*ZQMediaType")), "Coated");
    ModalFocus(dialog.duplex->GetComboBox());
    ModalKey(WXK_ESCAPE);
    if (dialog.IsModal()) dialog.EndModal(5100);
  });
  // Cleared just before the dialog runs. The keys heard later come from the picks and the cancel
  // together.
  frame.announced.clear();
  result = dialog.ShowModal();
  EXPECT_EQ(result, 5101);
  EXPECT_EQ(Now(L"*ZQDuplex"), duplexBefore);
  EXPECT_EQ(Now(L"*ZQMediaType"), mediaBefore);
  EXPECT_TRUE(Heard("*ZQDuplex"));
  EXPECT_TRUE(Heard("*ZQMediaType"));
  // Tracking is switched off once and on again once, in that order; a missing second entry would
  // mean it stayed off after the dialog.
  EXPECT_EQ(frame.tracking, (std::vector<bool>{false, true}));
  EXPECT_EQ(qvui::ModalNesting::Count(), 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"disable", "enable", "raise"}));
  // The host is a local object and must be taken out before it goes out of scope.
  qvui::ModalNesting::SetHost(nullptr);
}

TEST_F(ControlsGui, TheDialogsLookRight) {
  Start(sessiontest::kModeVP, 1);
  Build([&](QVUIContainer&, wxSizer&) {});
  {
    SettingsDialogDouble dialog(kInstance, window);
    dialog.Show();
    EXPECT_TRUE(qvtest::CheckLayout(&dialog));
    EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "containers", "settingsdialog", "normal"));
    dialog.Hide();
  }
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble"), 0);
  // The model answers with the constrained status, and this open conflict is what the dialog
  // created next has to show.
  ASSERT_EQ(M().SetCurrentValue(L"*ZQMediaType", L"Transparency"), ZQ_CONSTRAINED);
  QVDlgConstraint conflict(kInstance, window, "Conflict", String(), true);
  EXPECT_FALSE(conflict.WasAutoApplied());
  // Shown without a modal loop, so the layout check and the screenshot can run in line and need no
  // scheduled step.
  conflict.Show();
  EXPECT_TRUE(qvtest::CheckLayout(&conflict));
  EXPECT_TRUE(qvtest::SaveScreenshot(&conflict, "containers", "conflict", "open"));
  ASSERT_NE(conflict.FindWindow(5100), nullptr);
  EXPECT_TRUE(conflict.FindWindow(5100)->IsEnabled());
  conflict.Hide();
}

TEST_F(ControlsGui, OkInASettingsDialogAnnouncesItsKeysAndKeepsTheValues) {
  Start(sessiontest::kModeVP, 1);
  Build([&](QVUIContainer&, wxSizer&) {});
  SettingsDialogDouble dialog(kInstance, window);
  InModalLoop([&] {
    Pump();
    Pick(dialog.duplex, 2);
    // Cleared after the pick, which announces its own key, so what is heard later can come only
    // from OK.
    frame.announced.clear();
    ModalFocus(dialog.FindWindow(5100));
    ModalKey(WXK_RETURN);
    if (dialog.IsModal()) dialog.EndModal(5101);
  });
  EXPECT_EQ(dialog.ShowModal(), 5100);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexTumble");
  EXPECT_TRUE(Heard("*ZQDuplex"));
  EXPECT_TRUE(Heard("*ZQMediaType")) << "every recorded key, changed or not";
}

TEST_F(ControlsGui, AConflictInsideASettingsDialogIsUndoneByItsCancel) {
  Start(sessiontest::kModeVP, 1);
  Build([&](QVUIContainer&, wxSizer&) {});
  const String duplexBefore = Now(L"*ZQDuplex"), mediaBefore = Now(L"*ZQMediaType");
  SettingsDialogDouble dialog(kInstance, window);
  InModalLoop([&] {
    Pump();
    Pick(dialog.duplex, 1);
    // Scheduled while the settings dialog is already modal, so the count it starts from is one and
    // it waits for the conflict dialog on top.
    InModalLoop([&] {
      Pump();
      auto* conflict = OpenDialog<QVDlgConstraint>();
      ASSERT_NE(conflict, nullptr);
      ModalFocus(conflict->FindWindow(5100));
      ModalKey(WXK_RETURN);
      if (conflict->IsModal()) conflict->EndModal(5101);
    });
    // Returns only once the inner step has accepted the conflict, so the next two lines already
    // see duplex moved to None.
    Pick(dialog.media, 4);
    EXPECT_EQ(U(Now(L"*ZQMediaType")), "Transparency");
    EXPECT_EQ(U(Now(L"*ZQDuplex")), "None");
    // The click is handed to the button's handler directly, so it does not depend on where the
    // focus went when the conflict dialog closed.
    wxCommandEvent cancelClick(wxEVT_BUTTON, 5101);
    cancelClick.SetEventObject(dialog.FindWindow(5101));
    dialog.FindWindow(5101)->GetEventHandler()->ProcessEvent(cancelClick);
    if (dialog.IsModal()) dialog.EndModal(5100);
  });
  EXPECT_EQ(dialog.ShowModal(), 5101);
  // Both settings have to come back, including the one that the conflict's resolution changed and
  // not the user.
  EXPECT_EQ(Now(L"*ZQDuplex"), duplexBefore);
  EXPECT_EQ(Now(L"*ZQMediaType"), mediaBefore);
}

TEST_F(ControlsGui, TheConflictDialogMasksSecretsAndAlwaysKeepsAWayOut) {
  Start(sessiontest::kModeVP);
  Build([&](QVUIContainer&, wxSizer&) {});
  // Three pairs for one key have to end up in a single row. The PINs have four and five digits,
  // yet both columns show eight asterisks, so the mask does not give the length away.
  QVDlgConstraint dialog(kInstance, window, "Conflict", {StringPair(L"*ZQPin", L"4321")},
                         {StringPair(L"*ZQPin", L"1234"), StringPair(L"*ZQPin", L"98765")});
  ASSERT_EQ(dialog.GetList()->GetItemCount(), 1);
  EXPECT_EQ(dialog.GetList()->GetItemText(0, 1), "********");
  EXPECT_EQ(dialog.GetList()->GetItemText(0, 2), "********");
  ASSERT_NE(dialog.FindWindow(5101), nullptr);
  EXPECT_TRUE(dialog.FindWindow(5101)->IsEnabled());
  dialog.Show();
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "containers", "conflict", "secret"));
  dialog.Hide();
  InModalLoop([&] {
    Pump();
    ModalKey(WXK_ESCAPE);
    if (dialog.IsModal()) dialog.EndModal(5100);
  });
  EXPECT_EQ(dialog.ShowModal(), 5101);
}

TEST_F(ControlsGui, AnAutoResolvedConflictIsNeverShown) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox* fold = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { fold = Add<QVUIComboBox>(c, s, String(L"*ZQFold"), 0L); });
  ASSERT_GE(M().AddUIConstraint(StringPair(L"*ZQFold", L"Tri"), StringPair(L"*ZQPunchEdge", L"Left"), true, 1), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQPunchEdge", L"Left"), 0);
  std::vector<String> keys;
  M().GetOptionKeys(L"*ZQFold", keys);
  // If the option were missing, find would return the end and the index would equal the size,
  // which the next line catches before Pick uses it.
  const int tri = int(std::find(keys.begin(), keys.end(), String(L"Tri")) - keys.begin());
  ASSERT_LT(std::size_t(tri), keys.size());
  bool shown = false;
  // Fires only if a dialog opens or the time limit passes. In the expected course neither happens
  // during the test, the flag stays false, and TearDown discards the step.
  InModalLoop([&] { shown = OpenDialog<QVDlgConstraint>() != nullptr; });
  Pick(fold, tri);
  Pump();
  EXPECT_FALSE(shown);
  EXPECT_EQ(U(Now(L"*ZQFold")), "Tri");
  EXPECT_NE(U(Now(L"*ZQPunchEdge")), "Left");
}

TEST_F(ControlsGui, APreferredPrinterRefusalShowsTheAttentionNotice) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox* duplex = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L); });
  prompts.clear();
  const int before = duplex->GetSelectedIndex();
  // Hands the status to the container directly, which avoids having to set up a printer preference
  // that would cause it.
  EXPECT_FALSE(container->HandleCommitStatus(duplex, ZQ_EXCLUDED_BY_PREFERENCE));
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].rfind("This option is not selectable because you have chosen the prefered printer", 0), 0u);
  // Any other failure reloads the control and does not keep the screen's value.
  duplex->GetComboBox()->SetSelection(2);
  // The line above puts the combo on index 2 without an event, so the model does not know of it.
  // The reload has to bring back the index from the start.
  EXPECT_FALSE(container->HandleCommitStatus(duplex, ZQ_FAILED));
  EXPECT_EQ(duplex->GetSelectedIndex(), before);
}

}  // namespace
