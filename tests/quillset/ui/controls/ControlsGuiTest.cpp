// The setting-bound controls, the container and the settings dialogs under a
// display, on the demo server's description and a real session: driven by
// keys and the mouse, asserting the model, the boxes shown and the keys the main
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
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/stattext.h>

#include "framework/DialogResult.h"
#include "platform/os/Settings.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/ui/containers/QVDlgContainer.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ComboEx.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/FloatSpin.h"
#include "quillset/uibase/controls/SpinCtrl.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/GuiTest.h"
#include "quillset/ui/papercatalog/QVUIPaperCatalog.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/JobAgreement.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/controls/ControlsWindow.h"
#include "tests/quillset/ui/controls/CustomSizeSteps.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace uictest;
using qvtest::PressKey;
using qvtest::TypeText;

namespace {

// The controls are made of several windows, and the focus sits in an inner one such as the text
// field. The walk up the parents therefore accepts a focus anywhere inside the control. With no
// focused window the loop does not run and the answer is false.
bool FocusIsIn(wxWindow* control) {
  for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
    if (w == control) return true;
  return false;
}

// Steps run inside a dialog's own event loop, and the tests also pump outside one, so the helper
// must work in either.
void Pump() { qvtest::PumpEventsInAnyLoop(); }

// A real key press to the focused window of an open dialog.
void ModalKey(int keyCode) {
  // The simulator sends the key to whichever window has the focus, not to a given one. Call
  // ModalFocus first where it matters who receives it.
  wxUIActionSimulator sim;
  sim.Char(keyCode);
  Pump();
}

// The focus brought to a window of an open dialog by Tab, as a person does.
void ModalFocus(wxWindow* window) {
  EXPECT_TRUE(qvtest::FocusWithKeyboard(window));
  Pump();
}

using qvtest::ModalCount;
using ModalStep = qvtest::NextModalStep;

// The list owns the steps until TearDown. Pointers keep each step at its address when the vector
// grows, which happens while a step is running if that step registers another one.
std::vector<std::unique_ptr<ModalStep>>& Steps() {
  static std::vector<std::unique_ptr<ModalStep>> steps;
  return steps;
}

// Register the step before the call that opens the dialog. ShowModal, or a pick that raises a
// conflict, does not return until the dialog is closed, so code placed after it comes too late to
// press anything.
void InModalLoop(std::function<void()> step) { Steps().push_back(std::make_unique<ModalStep>(std::move(step))); }

template <class T>
T* OpenDialog() {
  // Hidden dialogs of the same type are passed over. The result is null when none is open, which
  // callers test before they use it.
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<T*>(w))
      if (d->IsShown()) return d;
  return nullptr;
}

// The tests act as a person would, by mouse and keys, and then compare three places: the model
// through Now(), the control on the screen, and the frame double, which records what the session
// published.
class ControlsGui : public WithControlsWindow<ControlsTest> {
 protected:
  void TearDown() override {
    // The steps capture locals of the test body by reference, and those are gone by now. They are
    // dropped before the base class takes the window down.
    Steps().clear();
    WithControlsWindow::TearDown();
  }
  // A person's pick in a combo: its list opened with a click, the row
  // reached by keys and taken with Enter (a refused pick leaves the box
  // showing the model's value, so the row taken is not checked here).
  static void Pick(QVUIComboBox* combo, int index) {
    // Needs the plain combo box: GetComboBox() is null where the host uses the extended box, as in
    // the DorAZ test. The index counts from 0.
    qvtest::ChooseRowAt(combo->GetComboBox(), index);
    Pump();
  }
  // A settings dialog holding the PIN field and OK and Cancel.
  QVUIEditText* PinDialog(QVDlgContainer& dialog) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* pin = new QVUIEditText(kInstance, &dialog, L"*ZQPin", 257);
    dialog.AddSettingControl(pin);
    sizer->Add(pin, 0, wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    dialog.CreateButtons(buttons, wxLEFT, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    dialog.SetSizerAndFit(sizer);
    // Comes after AddSettingControl, so that the PIN is among the values recorded for Cancel to
    // write back.
    dialog.SaveInitialValues();
    return pin;
  }
  // Published by the session for the main window to show.
  bool Heard(const std::string& key) const {
    // An entry may carry a note behind the key, as in "*QVUserAuthWindows (shown)", so only the
    // text up to the first blank is compared. This suits keys that contain no blank. The list
    // keeps growing, so a test clears frame.published first when it means one action only.
    return std::any_of(frame.published.begin(), frame.published.end(),
                       [&](const std::string& p) { return p.substr(0, p.find(' ')) == key; });
  }
  // While it lives, every question box is answered on the screen by its OK
  // button; Said() gives the boxes' messages in turn.
  struct Boxes : qvtest::ScreenAnswers {
    Boxes() : ScreenAnswers(Answer::Ok) {}
    std::vector<std::string> Said() const {
      std::vector<std::string> out;
      for (const Box& box : shown) out.push_back(std::string(box.message.utf8_str()));
      return out;
    }
  };

};

// The first pick is written straight away. The second clashes with it, and accepting the conflict
// dialog lets the new value stand and moves the other setting out of its way: DuplexNoTumble goes
// back to None so that Transparency can stay.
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
  // The rows of *ZQDuplex are 0 None, 1 DuplexNoTumble and 2 DuplexTumble; the other tests that
  // pick by number rely on the same order.
  Pick(duplex, 1);
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  EXPECT_TRUE(Heard("*ZQDuplex"));
  // A person's change: the window gives it to the overview and the preset
  // choice.
  EXPECT_EQ(frame.sources["*ZQDuplex"], static_cast<const void*>(static_cast<wxWindow*>(duplex)));

  // Set inside the step and checked after the pick. Without it the test could not tell an accepted
  // dialog from one that did not open.
  bool sawDialog = false;
  InModalLoop([&] {
    Pump();
    auto* dialog = OpenDialog<QVDlgConstraint>();
    // An ASSERT in a lambda leaves the lambda only, not the test, so what follows the pick is
    // still checked.
    ASSERT_NE(dialog, nullptr);
    sawDialog = true;
    EXPECT_GE(dialog->GetList()->GetItemCount(), 1);
    // The list shows a person the option's display name, "Long Edge", and not the stored keyword
    // DuplexNoTumble.
    EXPECT_EQ(dialog->GetList()->GetItemText(0, 1), "Long Edge");
    ModalFocus(dialog->FindWindow(ID_DIALOG_OK));
    ModalKey(WXK_RETURN);
    // Keeps a failure from hanging the run: a dialog still open after 2000 ms is reported and
    // closed with the given result.
    qvtest::ClosesOrFails(dialog, "the dialog stayed open", ID_DIALOG_CANCEL, 2000);
  });
  // *ZQDuplex was already published by the first pick. Clearing the list makes the check below
  // speak of the conflict's resolution alone.
  frame.published.clear();
  Pick(media, 4);  // Transparency, refused while duplex is on
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(U(Now(L"*ZQMediaType")), "Transparency");
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "None");
  EXPECT_TRUE(Heard("*ZQDuplex")) << "the resolution's keys are announced";
  EXPECT_FALSE(media->IsPending());
  // The main window shows the announced keys' controls again (the frame
  // double only records them): as it does, the duplex combo shows None.
  duplex->LoadValue();
  EXPECT_EQ(duplex->GetSelectedIndex(), 0);
}

TEST_F(ControlsGui, TheCustomSizeButtonOpensTheDialogAndRemembersTheSize) {
  Start(sessiontest::kModeVP);
  QVUIPageSize* page = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { page = Add<QVUIPageSize>(c, s, String(L"*PageSize"), 0x101L); });
  ASSERT_NE(page->GetCustomButton(), nullptr);
  // The button needs a registered dialog to open anything; the end of this test shows what it does
  // without one.
  RealCustomSizeDialog real;
  wxString title, widthLabel, unit;
  ASSERT_TRUE(CustomSizeByButton(page, "500", "700", [&](QVDlgCustomPageSize& c) {
    title = c.GetTitle();
    widthLabel = c.GetWidthField()->GetLabelWindow()->GetLabel();
    unit = c.GetWidthField()->GetDisplayUnit();
  }));
  EXPECT_EQ(title, "Custom Paper Size");
  EXPECT_TRUE(widthLabel.StartsWith("Width")) << widthLabel.utf8_str();
  // An ASSERT, because 500 and 700 would mean another size in another unit and the comparisons
  // below would lose their sense.
  ASSERT_EQ(unit, "Point") << "the sizes typed are in points";
  EXPECT_EQ(U(M().FormatCustomPageSize(-1)), "500.000 700.000");
  // The accepted size is kept in two places: the job, and the user's settings as the last custom
  // size. Both use the same text with three decimals.
  EXPECT_EQ(U(qvos::ReadUserSetting("UI/LastCustomSize")), "500.000 700.000");
  // Left by Escape: the job and the remembered size stay.
  ASSERT_TRUE(CustomSizeByButton(page, nullptr, nullptr));
  EXPECT_EQ(U(M().FormatCustomPageSize(-1)), "500.000 700.000");
  EXPECT_EQ(U(qvos::ReadUserSetting("UI/LastCustomSize")), "500.000 700.000");
  // Without a dialog the button is a cancel.
  const String shown = Now(L"*PageSize");
  QVUIComboBox::SetCustomSizeDialog(nullptr);
  // With no dialog registered, the press must end without opening a window and without touching
  // either the page size or the custom size.
  EXPECT_TRUE(qvtest::PressByKeys(page->GetCustomButton()));
  Pump();
  EXPECT_EQ(qvtest::ModalCount(), 0);
  EXPECT_EQ(Now(L"*PageSize"), shown);
  EXPECT_EQ(U(M().FormatCustomPageSize(-1)), "500.000 700.000");
}

TEST_F(ControlsGui, ACancelledConflictReloadsTheControl) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox *duplex = nullptr, *media = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
    media = Add<QVUIComboBox>(c, s, String(L"*ZQMediaType"), 0L);
  });
  // Two-sided printing has to be on first, since it is what rules Transparency out.
  Pick(duplex, 1);
  const String mediaBefore = Now(L"*ZQMediaType");
  wxString shownBefore;
  media->GetValueText(shownBefore);
  InModalLoop([&] {
    Pump();
    auto* dialog = OpenDialog<QVDlgConstraint>();
    ASSERT_NE(dialog, nullptr);
    ModalKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(dialog, "the dialog stayed open", ID_DIALOG_OK, 2000);
  });
  Pick(media, 4);
  EXPECT_EQ(Now(L"*ZQMediaType"), mediaBefore);
  EXPECT_NE(U(Now(L"*ZQMediaType")), "Transparency");
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  // The box had already taken the picked row when the conflict came up. Checking the model alone
  // would miss a box that goes on showing a value the job does not have.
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
  // Selecting everything first makes the typed digits replace the old number instead of joining
  // it.
  qvtest::SelectAllByKeys();
  TypeText("200");
  // The key is written while typing, as soon as the text is a number in range. On the way to 200
  // the texts 2 and 20 are below 60, and only the full number counts.
  EXPECT_EQ(U(Now(L"*ZQHTScreenFreq")), "200");
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "controls", "spin", "focused"));
  qvtest::SelectAllByKeys();
  TypeText("999");
  // The check is that 999 is not the value, not that 200 still stands: 99, passed on the way, lies
  // within 60 to 300.
  EXPECT_NE(U(Now(L"*ZQHTScreenFreq")), "999") << "an out-of-range count is not written while typed";
  {
    Boxes boxes;
    PressKey(WXK_TAB);
    // The box comes up after Tab, when the field loses the focus, so the test waits for it instead
    // of looking at once.
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !boxes.shown.empty(); }, 2000));
    qvtest::PumpEvents();
    EXPECT_EQ(boxes.Said()[0], "Numeric value must be between 60 and 300.");
  }
  // The refused number is replaced by the nearest limit in both places: the model and the field
  // show 300, and the focus returns so that it can be corrected.
  EXPECT_EQ(U(Now(L"*ZQHTScreenFreq")), "300");
  EXPECT_EQ(spin->GetSpin()->GetTextValue(), "300");
  qvtest::PumpEvents();
  EXPECT_TRUE(FocusIsIn(spin)) << "the field has the focus back";

  qvtest::SelectAllByKeys();
  // 5 is below 60, so leaving the field would normally raise the box again. Going to Cancel must
  // not do so, or a person could not get out with a bad number in the field. The 5 was out of
  // range while typed, so the model still holds 300.
  TypeText("5");
  Boxes boxes;
  qvtest::ClickOn(cancel);
  qvtest::PumpEvents();
  EXPECT_TRUE(boxes.shown.empty()) << "moving to Cancel shows nothing";
  EXPECT_EQ(U(Now(L"*ZQHTScreenFreq")), "300");
}

TEST_F(ControlsGui, AKeyWithoutRangeGetsAZeroToOneSpin) {
  Start(sessiontest::kModeVP);
  QVUISpinCtrl* spin = nullptr;
  // *Notes1 is a text key without number limits. The control still makes its spin, with the
  // fallback 0 to 1, whereas CreateSpinForKey returns null for a key without a range.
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
  // The key stores tenths as an integer: 25 is shown as 2.5, and -1.5 is stored as -15.
  ASSERT_TRUE(spin->ValueToDisplay(L"25", shown));
  EXPECT_EQ(U(shown), "2.5");
  String stored;
  ASSERT_TRUE(spin->DisplayToValue(L"-1.5", stored));
  EXPECT_EQ(U(stored), "-15");
  // 99 would be 990 tenths. The call reports success and gives the limit, 150, so a caller cannot
  // tell from the result that the number was changed.
  ASSERT_TRUE(spin->DisplayToValue(L"99", stored));
  EXPECT_EQ(U(stored), "150") << "clamped into the key's range";
  EXPECT_TRUE(qvtest::CheckLayout(container)) << "the range label beside the spin, not over the label";
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "controls", "floatspin", "normal"));
}

TEST_F(ControlsGui, ACheckBoxWritesTheSettingsOwnOnAndOffOptions) {
  Start(sessiontest::kModeVP);
  QVUICheckBox* check = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { check = Add<QVUICheckBox>(c, s, String(L"*ZQSeparator"), 0L); });
  // The texts come from the setting's own options and not from a fixed pair. Writing "True" to a
  // setting that knows On and Off would not be one of its values.
  EXPECT_EQ(U(check->GetOnValue()), "On");
  EXPECT_EQ(U(check->GetOffValue()), "Off");
  ASSERT_TRUE(qvtest::FocusWithKeyboard(check->GetCheckBox()));
  PressKey(' ');
  qvtest::PumpEvents();
  EXPECT_TRUE(check->GetCheckBox()->GetValue());
  EXPECT_EQ(U(Now(L"*ZQSeparator")), "On");
  EXPECT_TRUE(qvtest::SaveScreenshot(check, "controls", "checkbox", "checked"));
  PressKey(' ');
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*ZQSeparator")), "Off");
}

// This one box drives other keys: switched on, it turns the Windows sign-in off and the guest
// sign-in on; switched off, it turns the Windows sign-in back on.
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
  EXPECT_EQ(U(Now(L"*QVUserAuthWindows")), "False");
  EXPECT_EQ(U(Now(L"*QVUserAuthGuest")), "True");
  EXPECT_TRUE(Heard("*QVUserAuthGuest"));
  PressKey(' ');
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*QVUserAuthWindows")), "True");
  // The rule's key is written with each press, and shown on all its controls.
  EXPECT_EQ(std::count(frame.published.begin(), frame.published.end(), "*QVUserAuthWindows"), 2);
  // count compares whole entries, so the plain announcements and those marked "(shown)" are
  // counted apart: two presses give two of each.
  EXPECT_EQ(std::count(frame.published.begin(), frame.published.end(), "*QVUserAuthWindows (shown)"), 2);
}

TEST_F(ControlsGui, RadiosWriteThePositionsOption) {
  Start(sessiontest::kModeVP);
  QVUIRadioButton* radios = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { radios = Add<QVUIRadioButton>(c, s, String(L"*ZQOrientation"), 0L); });
  ASSERT_GE(radios->GetButtons().size(), 2u);
  EXPECT_EQ(radios->GetSelectedIndex(), 0);
  wxRadioButton* second = radios->GetButtons()[1];
  wxUIActionSimulator sim;
  // Aims 8 pixels in from the left edge at half height, which hits the round button even if the
  // control is wider than its text.
  sim.MouseMove(second->GetScreenRect().GetLeftTop() + wxPoint(8, second->GetSize().y / 2));
  sim.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return second->GetValue(); }, 2000));
  qvtest::PumpEvents();
  std::vector<String> keys;
  // The expected value is read from the model's option list: the second button must write the
  // second option, whatever its keyword is.
  M().GetOptionKeys(L"*ZQOrientation", keys);
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(Now(L"*ZQOrientation"), keys[1]);
  EXPECT_TRUE(qvtest::SaveScreenshot(radios, "controls", "radios", "second"));
}

TEST_F(ControlsGui, TabStripRadiosCheckByTextAndDrawTheirCells) {
  Start(sessiontest::kModeVP);
  QVUICustomRadios* strip = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    wxArrayString texts;
    for (const char* t : {"Normal", "Gangup", "Booklet", "Impose"}) texts.Add(t);
    strip = new QVUICustomRadios(kInstance, &c, texts, wxSize(34, 16), String(), String(L"Layout"), 0L);
    s.Add(strip, 0, wxALL, 6);
  });
  // A text is matched against the labels. One that is not there clears the selection to -1 instead
  // of leaving Booklet checked.
  strip->SetValueText("Booklet");
  EXPECT_EQ(strip->GetSelectedIndex(), 2);
  strip->SetValueText("Nothing");
  EXPECT_EQ(strip->GetSelectedIndex(), -1);
  // Four buttons have the indexes 0 to 3, so -1 and 4 are the first values outside on either side.
  // Both are refused with false.
  EXPECT_FALSE(strip->EnableButton(-1, false));
  EXPECT_FALSE(strip->EnableButton(4, false));
  strip->SelectIndex(1);
  wxString text;
  strip->GetValueText(text);
  EXPECT_EQ(text, "Gangup");
  // The cell is the given 34 pixels plus the widest radio, less one. The radio's width depends on
  // the fonts in use, so it is measured here and not written as a number.
  int widest = 0;
  for (wxRadioButton* b : strip->GetButtons()) widest = std::max(widest, b->GetBestSize().x);
  EXPECT_EQ(strip->GetCellSize().x, 34 + widest - 1);
  EXPECT_TRUE(qvtest::SaveScreenshot(strip, "controls", "tabradios", "second"));
}

TEST_F(ControlsGui, ATextFieldHidesAPinAndChecksItsMinimumLength) {
  Start(sessiontest::kModeVP);
  QVUIEditText *pin = nullptr, *account = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    pin = Add<QVUIEditText>(c, s, String(L"*ZQPin"), 257L);
    // The PIN and the account sit side by side to show that masking and filtering follow the key
    // and not the kind of control.
    account = Add<QVUIEditText>(c, s, String(L"*ZQAccount"), 0x10000L | 257L);
  });
  EXPECT_TRUE(pin->GetText()->HasFlag(wxTE_PASSWORD));
  EXPECT_TRUE(pin->HoldsSecret());
  ASSERT_TRUE(qvtest::FocusWithKeyboard(pin->GetText()));
  TypeText("abcd");
  EXPECT_EQ(U(Now(L"*ZQPin")), "abcd");
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "edittext", "typed"));
  // The minimum length is checked on OK: OkWithAFieldThatFailsItsCheckKeepsTheDialogOpen.

  ASSERT_TRUE(qvtest::FocusWithKeyboard(account->GetText()));
  TypeText("a,b c_1");
  // The filter drops the comma and the blank as they are typed and keeps the underscore, so seven
  // typed characters leave five. The rest of the text goes on without a message.
  EXPECT_EQ(U(Now(L"*ZQAccount")), "abc_1") << "no comma and no blank in the list filter";
  // The overview never gets the PIN itself.
  bool overviewClean = true;
  // Each overview entry for the PIN must be exactly eight asterisks. The mask has a fixed length,
  // so it does not give away that four characters were typed.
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
  // The shared folder is a plain local folder made for the test; this reader makes it count as a
  // network mount. Its parent is not listed and stays a local path, which gives the test one
  // folder of each sort.
  qvui::MountReader previousMounts = qvui::SetMountReader([network] {
    return std::vector<qvui::MountEntry>{{L"host:/share", network, L"nfs"}};
  });
  // Browse... clicked, and the folder chooser given the path as a person
  // types it (qvtest::ChooserAnswer).
  auto browse = [&](const String& path) {
    // The chooser's answer must be waiting before the click, because the click opens a dialog that
    // has to be filled in while the button's handler is still running. The generous 20 seconds
    // cover a slow chooser.
    qvtest::ChooserAnswer chooser(path);
    qvtest::ClickOn(folder->GetBrowseButton());
    qvtest::PumpUntil([&] { return chooser.closed; }, 20000);
    Pump();
    EXPECT_TRUE(chooser.typed) << "Browse... opened no folder chooser";
    EXPECT_TRUE(chooser.closed) << "the folder chooser took no path";
  };
  {
    Boxes boxes;
    browse(local);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !boxes.shown.empty(); }, 2000));
    qvtest::PumpEvents();
    EXPECT_EQ(boxes.Said()[0], "'" + U(local) + "' is not a network path!");
  }
  // A refused folder must reach neither the key nor the field. Otherwise the person would see a
  // path that the job does not hold.
  EXPECT_NE(U(Now(L"*ZQFolder")), U(local));
  EXPECT_NE(folder->GetText()->GetValue(), wxString(local));
  {
    Boxes boxes;
    browse(network);
    qvtest::PumpEvents();
    EXPECT_TRUE(boxes.shown.empty());
  }
  EXPECT_EQ(U(Now(L"*ZQFolder")), U(network));
  EXPECT_EQ(folder->GetText()->GetValue(), wxString(network));
  // The reader is shared by the whole test program and has to be put back for the tests that
  // follow.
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
  // Row 0 holds the pages, row 1 the records and row 2 the sheets. A row's field opens only after
  // its radio is chosen.
  wxRadioButton* pages = range->GetRowRadio(0);
  wxUIActionSimulator sim;
  sim.MouseMove(pages->GetScreenRect().GetLeftTop() + wxPoint(8, pages->GetSize().y / 2));
  sim.MouseClick();
  // Typing goes to the focused window, so the test waits until the click has both checked the
  // radio and enabled the field. The extra output names which of the conditions was missing.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return pages->GetValue() && range->GetRowField(0)->IsEnabled(); }, 2000))
      << pages->GetValue() << pages->IsEnabled() << range->GetRowField(0)->IsEnabled() << pages->IsShown();
  qvtest::PumpEvents();
  ASSERT_TRUE(FocusIsIn(range->GetRowField(0)));
  TypeText("1-5,8");
  EXPECT_EQ(U(Now(L"*ZQPrintRange")), "1-5,8");
  EXPECT_EQ(U(Now(L"*ZQOutPrintUnits")), "");
  EXPECT_TRUE(qvtest::SaveScreenshot(range, "controls", "pagerange", "pages"));

  // A range the row refuses (one against the order, one with a blank or a
  // semicolon) stays in sight and is said to be no valid range when the
  // row is left; the focus comes back to it.
  for (const char* bad : {"5-3", "1-5 ,8", "1-3;5"}) {
    // The previous text is still in the field with the focus on it, so it is selected and typed
    // over.
    qvtest::SelectAllByKeys();
    TypeText(bad);
    EXPECT_EQ(range->GetRowField(0)->GetValue(), bad);
    // Parts of a refused text may be valid while it is being typed, such as the 5 of "5-3", so the
    // key need not keep its earlier value. It must only not hold the refused text.
    EXPECT_NE(U(Now(L"*ZQPrintRange")), bad) << "a refused range is not written";
    // Declared inside the loop, so each text starts with no boxes and the first box seen belongs
    // to it.
    Boxes boxes;
    PressKey(WXK_TAB);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !boxes.shown.empty(); }, 2000)) << bad;
    qvtest::PumpEvents();
    // rfind with position 0 tests the beginning of the message only, so the sentence may go on
    // with further help.
    EXPECT_EQ(boxes.Said()[0].rfind("The print range is not valid.", 0), 0u) << bad;
    qvtest::PumpEvents();
    EXPECT_TRUE(FocusIsIn(range->GetRowField(0))) << bad;
  }
  // Emptied, the row asks for no range: the job holds none, and no word.
  qvtest::SelectAllByKeys();
  // An empty text is not a valid range for IsValidPrintRange, yet here it is a deliberate choice
  // of no range: the key is emptied and leaving the row raises no box.
  PressKey(WXK_DELETE);
  Boxes boxes;
  PressKey(WXK_TAB);
  qvtest::PumpEvents();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(U(Now(L"*ZQPrintRange")), "");
  EXPECT_TRUE(qvtest::FieldsShowTheJob(container));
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
  // The controls are reached in the order in which they were built. The walk starts behind the
  // spin, passes the notes and ends on Cancel; the one below goes back the same way from Cancel,
  // with false for backwards.
  EXPECT_TRUE(qvtest::WalkTab({{text->GetText(), "notes"}, {cancel, "Cancel"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(cancel));
  EXPECT_TRUE(qvtest::WalkTab({{text->GetText(), "notes"}, {spin->GetSpin(), "spin"}}, false));
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "container", "focused"));
  EXPECT_TRUE(qvtest::CheckLayout(container));
}

TEST_F(ControlsGui, PictureButtonsPressOneAndWriteItsOption) {
  Start(sessiontest::kModeVP);
  QVUIBitmapButtons* row = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    row = AddDuplexPictureRow(c, s);
  });
  EXPECT_EQ(row->GetControlKind(), qvui::kKindBitmapButtons);
  CUBitmapButton* second = row->GetButtons()[1];
  wxUIActionSimulator sim;
  sim.MouseMove(second->GetScreenRect().GetLeftTop() + wxPoint(12, 12));
  sim.MouseClick();
  // The mouse event arrives through the event loop, so the pressed state is waited for before the
  // rest is compared.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return second->IsPressed(); }, 2000));
  qvtest::PumpEvents();
  // The buttons behave as one choice: pressing the second releases the first, and its position is
  // the option written, DuplexNoTumble.
  EXPECT_EQ(row->GetSelectedIndex(), 1);
  EXPECT_FALSE(row->GetButtons()[0]->IsPressed());
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexNoTumble");
  EXPECT_TRUE(qvtest::SaveScreenshot(row, "controls", "bitmapbuttons", "second"));
  // A text that matches no button leaves none pressed, and the value text is then empty rather
  // than that of the last button.
  row->SetValueText("Nothing like it");
  EXPECT_EQ(row->GetSelectedIndex(), -1);
  wxString text;
  row->GetValueText(text);
  EXPECT_TRUE(text.empty());
  // -1 is the index of no selection. Both calls must ignore it, which the first button, still
  // enabled, confirms.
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
  // Kept to show at the end that two clicks on the icon changed the lock and left the value alone.
  const String before = Now(L"*ZQDuplex");
  EXPECT_EQ(duplex->GetShowHideIcon(), nullptr) << "only the VKR host shows and hides";
  wxUIActionSimulator sim;
  sim.MouseMove(lock->GetScreenRect().GetLeftTop() + wxPoint(lock->GetSize().x / 2, lock->GetSize().y / 2));
  sim.MouseClick();
  bool locked = false;
  // IsLocked has two answers: the status, negative on failure, and the flag it fills in. The flag
  // counts only if the status is good.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return M().IsLocked(L"*ZQDuplex", locked) >= 0 && locked; }, 2000));
  EXPECT_EQ(lock->GetToolTipText(), "This value is locked.");
  EXPECT_TRUE(lock->IsChecked());
  // The frame is told as well, so that the main window can follow the change of the lock.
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
  // The order matters: each control is registered and loaded, then the dialog is sized to its
  // contents, then the starting values are recorded for Cancel, and only then is it placed,
  // because placing needs the final size.
  SettingsDialogDouble(int instance, wxWindow* parent, long style = 0) : QVDlgContainer(instance, parent, "Media") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    duplex = new QVUIComboBox(instance, this, L"*ZQDuplex", style);
    media = new QVUIComboBox(instance, this, L"*ZQMediaType", style);
    // The casts give both pointers one type, which a loop over a braced list requires.
    for (QVUIBase* c : {static_cast<QVUIBase*>(duplex), static_cast<QVUIBase*>(media)}) {
      AddSettingControl(c);
      c->LoadValue();
      sizer->Add(c, 0, wxALL, 8);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    CreateButtons(buttons, wxLEFT, 10);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(sizer);
    SaveInitialValues();
    PlaceOnScreen();
  }
  QVUIComboBox* duplex;
  QVUIComboBox* media;
};

TEST_F(ControlsGui, ShowingASettingEnablesOnlyItsOwnDialogsOk) {
  Start(sessiontest::kModeVKR);
  Build([&](QVUIContainer&, wxSizer&) {});
  // Both dialogs are of the same kind, hold the same keys and have the same parent, so only the
  // owner of the clicked icon can tell them apart.
  SettingsDialogDouble first(kInstance, window, qvui::kStyleStateIcons);
  SettingsDialogDouble second(kInstance, window, qvui::kStyleStateIcons);
  CNBitmapCheckBox* icon = first.duplex->GetShowHideIcon();
  ASSERT_NE(icon, nullptr);
  second.FindWindow(ID_DIALOG_OK)->Disable();
  // Both OK buttons start disabled. A change made in either dialog therefore shows, and the second
  // staying disabled is a real result.
  first.FindWindow(ID_DIALOG_OK)->Disable();
  first.Show();
  Pump();
  const bool shown = first.duplex->IsKeyShown();
  // A person's click on the first dialog's show/hide icon.
  wxUIActionSimulator sim;
  sim.MouseMove(icon->GetScreenRect().GetLeftTop() + wxPoint(icon->GetSize().x / 2, icon->GetSize().y / 2));
  sim.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return first.duplex->IsKeyShown() != shown; }, 2000));
  Pump();
  // shown holds the state before the click, so the icon must now display its opposite.
  EXPECT_EQ(icon->IsChecked(), !shown);
  EXPECT_TRUE(first.FindWindow(ID_DIALOG_OK)->IsEnabled());
  EXPECT_FALSE(second.FindWindow(ID_DIALOG_OK)->IsEnabled()) << "another dialog's OK keeps its state";
  first.Hide();
}

TEST_F(ControlsGui, OkWithAFieldThatFailsItsCheckKeepsTheDialogOpen) {
  Start(sessiontest::kModeVP);
  Build([&](QVUIContainer&, wxSizer&) {});
  QVDlgContainer dialog(kInstance, window, "PIN");
  QVUIEditText* pin = PinDialog(dialog);
  bool stayedOpen = false, focusBack = false;
  // What happens inside the dialog is noted in locals and judged after ShowModal has returned,
  // because IsModal() and the focus say nothing useful by then.
  std::size_t saidOnRefusal = 0;
  Boxes boxes;
  // Three characters are refused with the field's message, four pass.
  InModalLoop([&] {
    Pump();
    ModalFocus(pin->GetText());
    TypeText("abc");
    ModalFocus(dialog.FindWindow(ID_DIALOG_OK));
    ModalKey(WXK_RETURN);
    // The refusal box is answered by itself; the test waits until it has appeared and gone before
    // it looks at the dialog behind it.
    qvtest::PumpUntil([&] { return !boxes.shown.empty(); }, 2000);
    Pump();
    stayedOpen = dialog.IsModal();
    saidOnRefusal = boxes.shown.size();
    focusBack = FocusIsIn(pin);
    ModalFocus(pin->GetText());
    // Moves the caret behind "abc" and drops a selection, which typing would replace. The d then
    // makes it "abcd", the four characters needed.
    PressKey(WXK_END);
    TypeText("d");
    ModalFocus(dialog.FindWindow(ID_DIALOG_OK));
    ModalKey(WXK_RETURN);
    qvtest::ClosesOrFails(&dialog, "OK with a four-character PIN left the dialog open", ID_DIALOG_CANCEL, 2000);
  });
  EXPECT_EQ(dialog.ShowModal(), ID_DIALOG_OK);
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(focusBack) << "the refused field has the focus back";
  // The count taken at the refusal and the total after closing are compared separately, so a
  // second box raised by the accepted PIN would be noticed.
  ASSERT_EQ(saidOnRefusal, 1u);
  EXPECT_EQ(boxes.shown.size(), 1u) << "the accepted PIN asks nothing";
  EXPECT_EQ(boxes.Said()[0], "Password must be between 4 - 8 digits.");
  EXPECT_EQ(U(Now(L"*ZQPin")), "abcd");
}

TEST_F(ControlsGui, CancelAfterARefusedFieldWritesThePinBack) {
  Start(sessiontest::kModeVP);
  Build([&](QVUIContainer&, wxSizer&) {});
  QVDlgContainer dialog(kInstance, window, "PIN");
  QVUIEditText* pin = PinDialog(dialog);
  bool stayedOpen = false;
  Boxes boxes;
  InModalLoop([&] {
    Pump();
    ModalFocus(pin->GetText());
    // Two characters are below the minimum of four, so OK is refused and the dialog stays open for
    // Escape.
    for (const char* c : {"1", "2"}) ModalKey(c[0]);
    ModalFocus(dialog.FindWindow(ID_DIALOG_OK));
    ModalKey(WXK_RETURN);
    // OK must have been refused for the rest to mean anything: had the dialog closed here, Escape
    // would have nothing to undo.
    stayedOpen = dialog.IsModal();
    ModalKey(WXK_ESCAPE);
    // The result given for a forced close is OK, the opposite of the one expected, so a dialog
    // that Escape did not close also fails the check on ShowModal.
    qvtest::ClosesOrFails(&dialog, "Escape left the dialog open", ID_DIALOG_OK, 0);
  });
  EXPECT_EQ(dialog.ShowModal(), ID_DIALOG_CANCEL);
  EXPECT_TRUE(stayedOpen);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.Said()[0], "Password must be between 4 - 8 digits.");
  // The two typed characters may already have reached the model. Cancel has to bring back the
  // empty PIN, which may read as an empty text or as the model's form of one.
  EXPECT_TRUE(Now(L"*ZQPin").empty() || IsEmptyString(Now(L"*ZQPin"))) << "Cancel wrote the PIN back";
}

TEST_F(ControlsGui, ADialogAtAPointIsPulledBackOntoTheScreen) {
  Start(sessiontest::kModeVP);
  Build([&](QVUIContainer&, wxSizer&) {});
  // A left edge of 1200 and a width of 300 would end at 1500, beyond the right edge at 1280. The
  // dialog has to move left to 980 or less, while its height on the screen was fine and must stay.
  QVDlgContainer dialog(kInstance, window, "Placed", wxPoint(1200, 300), wxSize(300, 200));
  // Giving a point selects placement 4; the settings dialog built without one reports 0.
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
  // In this host the text field gets the icon and the combo does not, although both ask for it
  // with the same style.
  ASSERT_NE(notes->GetLockIcon(), nullptr);
  EXPECT_FALSE(notes->SetValueSet(true)) << "setting is refused outside VP, ServerPreset and VKR";
  ASSERT_TRUE(qvtest::FocusWithKeyboard(notes->GetText()));
  TypeText("ab");
  // Outside the locking hosts the state follows the value: typing makes the key set, and unsetting
  // it means emptying it, as the calls below do. Setting has no such counterpart, so
  // SetValueSet(true) is refused.
  EXPECT_TRUE(notes->IsValueSet());
  notes->UpdateStateTip();
  EXPECT_EQ(notes->GetLockIcon()->GetToolTipText(), "This value is set.");
  EXPECT_TRUE(qvtest::SaveScreenshot(notes, "controls", "edittext", "set"));
  EXPECT_TRUE(notes->SetValueSet(false));
  EXPECT_FALSE(notes->IsValueSet()) << "unsetting writes the empty value";
  EXPECT_TRUE(notes->GetText()->GetValue().empty());
}

// Stands in for the parent window and notes what the nesting asks of it, in order. The test needs
// no real main window to see it disabled and brought back.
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
  // The nesting keeps a plain pointer to a local of this test. It has to be reset at the end, or
  // the next dialog would call an object that is gone.
  qvui::ModalNesting::SetHost(&host);
  SettingsDialogDouble dialog(kInstance, window);
  EXPECT_EQ(dialog.GetPlacement(), 0);
  int result = 0;
  InModalLoop([&] {
    Pump();
    EXPECT_EQ(qvui::ModalNesting::Count(), 1);
    Pick(dialog.duplex, 2);
    Pick(dialog.media, 1);
    // The picks reach the model while the dialog is still open. Cancel therefore has to write the
    // old values back; leaving the new ones unsaved would not be enough.
    EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexTumble");
    EXPECT_EQ(U(Now(L"*ZQMediaType")), "Coated");
    // Escape is pressed from inside a field, not from a button, so it must find its way from the
    // combo to the dialog.
    ModalFocus(dialog.duplex->GetComboBox()->GetTextArrow());
    ModalKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(&dialog, "the dialog stayed open", ID_DIALOG_OK, 2000);
  });
  frame.published.clear();
  result = dialog.ShowModal();
  EXPECT_EQ(result, ID_DIALOG_CANCEL);
  EXPECT_EQ(Now(L"*ZQDuplex"), duplexBefore);
  EXPECT_EQ(Now(L"*ZQMediaType"), mediaBefore);
  EXPECT_TRUE(Heard("*ZQDuplex"));
  EXPECT_TRUE(Heard("*ZQMediaType"));
  // The frame's tracking is switched off once and on again once. A missing true would leave it off
  // after the dialog.
  EXPECT_EQ(frame.tracking, (std::vector<bool>{false, true}));
  EXPECT_EQ(qvui::ModalNesting::Count(), 0);
  // The parent is disabled for the time the dialog is open and enabled before it is raised.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"disable", "enable", "raise"}));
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
  // The clash is made in the model directly: the refused write leaves an open conflict behind, and
  // the dialog built next reads it from there.
  ASSERT_EQ(M().SetCurrentValue(L"*ZQMediaType", L"Transparency"), ZQ_CONSTRAINED);
  QVDlgConstraint conflict(kInstance, window, "Conflict", String(), true);
  EXPECT_FALSE(conflict.WasAutoApplied());
  conflict.Show();
  EXPECT_TRUE(qvtest::CheckLayout(&conflict));
  EXPECT_TRUE(qvtest::SaveScreenshot(&conflict, "containers", "conflict", "open"));
  ASSERT_NE(conflict.FindWindow(ID_DIALOG_OK), nullptr);
  EXPECT_TRUE(conflict.FindWindow(ID_DIALOG_OK)->IsEnabled());
  conflict.Hide();
}

TEST_F(ControlsGui, OkInASettingsDialogAnnouncesItsKeysAndKeepsTheValues) {
  Start(sessiontest::kModeVP, 1);
  Build([&](QVUIContainer&, wxSizer&) {});
  SettingsDialogDouble dialog(kInstance, window);
  InModalLoop([&] {
    Pump();
    Pick(dialog.duplex, 2);
    // Cleared after the pick, so that what is heard below comes from OK alone. *ZQMediaType was
    // not touched and is still announced.
    frame.published.clear();
    ModalFocus(dialog.FindWindow(ID_DIALOG_OK));
    ModalKey(WXK_RETURN);
    qvtest::ClosesOrFails(&dialog, "the dialog stayed open", ID_DIALOG_CANCEL, 2000);
  });
  EXPECT_EQ(dialog.ShowModal(), ID_DIALOG_OK);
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
    // A step registered by a running step. It belongs to the conflict dialog that the media pick
    // below opens inside the settings dialog, so it must be registered before that pick.
    InModalLoop([&] {
      Pump();
      auto* conflict = OpenDialog<QVDlgConstraint>();
      ASSERT_NE(conflict, nullptr);
      ModalFocus(conflict->FindWindow(ID_DIALOG_OK));
      ModalKey(WXK_RETURN);
      // The conflict dialog must close by Enter. The call after it only clears the way if it did
      // not, since the outer step cannot go on while the inner dialog is open.
      EXPECT_TRUE(qvtest::PumpUntil([&] { return !conflict->IsModal(); }, 5000)) << "Enter on OK closes the conflict";
      qvtest::LeaveByEscape(conflict, ID_DIALOG_CANCEL);
    });
    Pick(dialog.media, 4);
    EXPECT_EQ(U(Now(L"*ZQMediaType")), "Transparency");
    EXPECT_EQ(U(Now(L"*ZQDuplex")), "None");
    // Accepting the conflict changed *ZQDuplex a second time, from DuplexNoTumble to None. Cancel
    // has to go back to the values from before the dialog opened, not just undo the last pick.
    qvtest::ClickOn(dialog.FindWindow(ID_DIALOG_CANCEL));
    qvtest::ClosesOrFails(&dialog, "the dialog stayed open", ID_DIALOG_OK, 2000);
  });
  EXPECT_EQ(dialog.ShowModal(), ID_DIALOG_CANCEL);
  EXPECT_EQ(Now(L"*ZQDuplex"), duplexBefore);
  EXPECT_EQ(Now(L"*ZQMediaType"), mediaBefore);
}

TEST_F(ControlsGui, TheConflictDialogMasksSecretsAndAlwaysKeepsAWayOut) {
  Start(sessiontest::kModeVP);
  Build([&](QVUIContainer&, wxSizer&) {});
  QVDlgConstraint dialog(kInstance, window, "Conflict", {StringPair(L"*ZQPin", L"4321")},
                         {StringPair(L"*ZQPin", L"1234"), StringPair(L"*ZQPin", L"98765")});
  // The PIN stands in the resolution twice and still takes one row.
  ASSERT_EQ(dialog.GetList()->GetItemCount(), 1);
  // The values have four and five characters, and both columns show the same eight asterisks, so
  // neither the text nor its length can be read.
  EXPECT_EQ(dialog.GetList()->GetItemText(0, 1), "********");
  EXPECT_EQ(dialog.GetList()->GetItemText(0, 2), "********");
  ASSERT_NE(dialog.FindWindow(ID_DIALOG_CANCEL), nullptr);
  EXPECT_TRUE(dialog.FindWindow(ID_DIALOG_CANCEL)->IsEnabled());
  // Shown without a modal loop first, for the picture, and then hidden so that ShowModal can open
  // the same dialog for the Escape check.
  dialog.Show();
  EXPECT_TRUE(qvtest::SaveScreenshot(&dialog, "containers", "conflict", "secret"));
  dialog.Hide();
  InModalLoop([&] {
    Pump();
    ModalKey(WXK_ESCAPE);
    qvtest::ClosesOrFails(&dialog, "the dialog stayed open", ID_DIALOG_OK, 2000);
  });
  EXPECT_EQ(dialog.ShowModal(), ID_DIALOG_CANCEL);
}

TEST_F(ControlsGui, AnAutoResolvedConflictIsNeverShown) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox* fold = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { fold = Add<QVUIComboBox>(c, s, String(L"*ZQFold"), 0L); });
  // This conflict is one the model may settle by itself, unlike the media and duplex one, where a
  // person is asked.
  ASSERT_GE(M().AddUIConstraint(StringPair(L"*ZQFold", L"Tri"), StringPair(L"*ZQPunchEdge", L"Left"), true, 1), 0);
  ASSERT_GE(M().SetCurrentValue(L"*ZQPunchEdge", L"Left"), 0);
  std::vector<String> keys;
  M().GetOptionKeys(L"*ZQFold", keys);
  // find returns the end if Tri is missing, which makes the index equal to the size; the ASSERT
  // below stops the test before a row that does not exist is picked.
  const int tri = int(std::find(keys.begin(), keys.end(), String(L"Tri")) - keys.begin());
  ASSERT_LT(std::size_t(tri), keys.size());
  bool shown = false;
  // Waits for a dialog that should not come. If no modal loop starts, the step does not run and
  // shown keeps its false.
  InModalLoop([&] { shown = OpenDialog<QVDlgConstraint>() != nullptr; });
  Pick(fold, tri);
  Pump();
  EXPECT_FALSE(shown);
  EXPECT_EQ(U(Now(L"*ZQFold")), "Tri");
  // The new choice wins and the older setting gives way, the same outcome as an accepted conflict
  // but with no question.
  EXPECT_NE(U(Now(L"*ZQPunchEdge")), "Left");
}

// The host's job prefers the "Speed" printer, which "Tab Stock" is not
// printed on: a person's pick of it is refused with the notice, and the
// combo shows the job's value again; a paper that printer takes is taken.
TEST_F(ControlsGui, APreferredPrinterRefusalShowsTheAttentionNotice) {
  Start(sessiontest::kModeVP, 1);
  ASSERT_GE(M().SetCurrentValue(L"*ZQVVPreference", L"Speed"), 0);
  QVUIComboBox* media = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { media = Add<QVUIComboBox>(c, s, String(L"*ZQMediaType"), 0L); });
  const String before = Now(L"*ZQMediaType");
  const int shownBefore = media->GetSelectedIndex();
  const int tab = media->FindItem("Tab Stock");
  ASSERT_GE(tab, 0);
  // Picking the row already shown would be no change and prove nothing.
  ASSERT_NE(shownBefore, tab);
  Boxes boxes;
  Pick(media, tab);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !boxes.shown.empty(); }, 2000));
  Pump();
  ASSERT_EQ(boxes.Said().size(), 1u);
  EXPECT_EQ(boxes.Said()[0], "This option is not selectable because you have chosen the prefered printer Speed.");
  EXPECT_EQ(boxes.shown[0].caption, "Attention");
  EXPECT_EQ(Now(L"*ZQMediaType"), before) << "the job keeps its paper";
  EXPECT_EQ(U(Now(L"*ZQVVPreference")), "Speed");
  EXPECT_EQ(media->GetSelectedIndex(), shownBefore) << "the screen shows the job's value again";
  // A control left pending would be treated as if its list were still open, and later commits
  // would be held back.
  EXPECT_FALSE(media->IsPending());

  EXPECT_TRUE(qvtest::ChooseRow(media, "Plain"));
  Pump();
  EXPECT_EQ(U(Now(L"*ZQMediaType")), "Plain");
  // The count is still the one from the refusal, so the notice depends on the paper and is not
  // raised by each pick while a preference is set.
  EXPECT_EQ(boxes.shown.size(), 1u) << "a paper the printer takes raises no notice";
}

// The container's rule for a status no person can bring about (a value the
// model refuses outright; a combo offers only the model's values): the
// control shows the model's value again.
TEST_F(ControlsGui, AValueTheModelRefusesIsNotKeptOnScreen) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox* duplex = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L); });
  Boxes boxes;
  const int before = duplex->GetSelectedIndex();
  // Sets the box alone and writes nothing, which is the state a control is in when its value has
  // been refused. The status is then passed by hand.
  duplex->GetComboBox()->SetSelection(2);
  EXPECT_FALSE(container->HandleCommitStatus(duplex, ZQ_FAILED));
  EXPECT_EQ(duplex->GetSelectedIndex(), before);
  EXPECT_TRUE(boxes.shown.empty()) << "no notice";
}


// ---- page size and print size, item pictures, inner boxes, ranges by row ----


// The document-size control's synchronisation, as the paper-catalog
// controls give it.
class DocumentSizeDouble : public QVUIComboBox, public QVDocumentSizeSync {
 public:
  using QVUIComboBox::QVUIComboBox;
  // Both calls are only noted, in order, so a test can see that a synchronisation began and
  // whether it was taken back.
  void BeginSync() override { calls.push_back("begin"); }
  void RevertSync() override { calls.push_back("revert"); }
  // What the real control sends after a change: to its parent, id 0.
  void SendSync() {
    // SendSync acts as the control's own change would, but the event goes out only when the test
    // asks. A test can thus set several boxes first and start the synchronisation once.
    wxCommandEvent event(EVT_QV_SYNC_PAGE_SIZE, 0);
    event.SetEventObject(this);
    GetParent()->GetEventHandler()->ProcessEvent(event);
  }
  std::vector<std::string> calls;
};

void Choose(QVUIComboBox* combo, const wxString& text) {
  // Changes what the box shows without any event, so the model keeps its value until something
  // commits the control.
  combo->GetInnerBox()->SetSelection(combo->FindItem(text));
}


TEST_F(ControlsGui, ThePageSizeSyncCommitsThePrintSizeFirstAndRevertsWhenItCannot) {
  Start(sessiontest::kModeVP, 1, true);  // the driver's print size too
  DocumentSizeDouble* document = nullptr;
  QVUIComboBox* print = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    // Inside a plain panel: the event climbs to the container.
    auto* panel = new wxPanel(&c);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    document = new DocumentSizeDouble(kInstance, panel, L"*PageSize", 0L);
    inner->Add(document, 0, wxALL, 4);
    panel->SetSizer(inner);
    // Registered by hand, since the control's parent is the panel and not the container.
    c.Register(document);
    document->LoadValue();
    s.Add(panel, 0, wxALL, 2);
    print = Add<QVUIComboBox>(c, s, String(L"*ZQPrintSize"), 0L);
  });
  Choose(print, "A4");
  Choose(document, "A4");
  document->SendSync();
  // One event commits both sizes although it came from the document size. There is a "begin" and
  // no "revert", because the print size could be written.
  EXPECT_EQ(document->calls, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(U(Now(L"*ZQPrintSize")), "A4");
  EXPECT_EQ(U(Now(L"*PageSize")), "A4");
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "containers", "pagesize", "synced"));

  // A print size that cannot be committed (its list is open) puts the
  // document size back.
  print->SetPending(true);
  // The box now shows Legal while the job has A4. With the print size pending the document size
  // may not go ahead alone, so it is sent back to A4.
  Choose(document, "Legal");
  document->SendSync();
  print->SetPending(false);
  // The list runs on from the first synchronisation: its "begin" stands first, and the failed one
  // adds a "begin" and a "revert".
  EXPECT_EQ(document->calls, (std::vector<std::string>{"begin", "begin", "revert"}));
  EXPECT_EQ(U(Now(L"*PageSize")), "A4");
  wxString shown;
  document->GetValueText(shown);
  EXPECT_EQ(shown, "A4") << "the document size reloads the model's value";
}

// The document-size control itself takes the container's road: a size a
// person picks is committed only after the print size, and while the print
// size cannot be committed (its list is open) the pick goes back.
TEST_F(ControlsGui, ThePickedDocumentSizeWaitsForThePrintSize) {
  Start(sessiontest::kModeVP, 1, true);
  QVUIDocumentSize* document = nullptr;
  QVUIComboBox* print = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    document = Add<QVUIDocumentSize>(c, s, String(L"*PageSize"), 0L);
    print = Add<QVUIComboBox>(c, s, String(L"*ZQPrintSize"), 0L);
  });
  document->LoadValue();
  const std::string before = U(Now(L"*PageSize"));
  // The pick must differ from the job's size to be a change, so the test takes whichever of the
  // two the job does not have.
  const wxString other = before == "Legal" ? "A4" : "Legal";
  ASSERT_GE(document->GetInnerBox()->FindString(other), 0);
  const int row = document->GetInnerBox()->GetSelectionIndex();
  print->SetPending(true);
  // The pick goes back at once, so the box does not keep the row.
  EXPECT_FALSE(qvtest::ChooseRow(document, other));
  qvtest::PumpEvents();
  print->SetPending(false);
  EXPECT_EQ(U(Now(L"*PageSize")), before) << "no page size before the print size";
  EXPECT_EQ(document->GetInnerBox()->GetSelectionIndex(), row) << "the document size shows the job's size again";

  // The same pick is now accepted. Only the pending state was removed in between, which shows that
  // it was the cause of the refusal.
  ASSERT_TRUE(qvtest::ChooseRow(document, other));
  qvtest::PumpEvents();
  EXPECT_EQ(U(Now(L"*PageSize")), U(other));
}

TEST_F(ControlsGui, WithoutAPrintSizeTheDocumentSizeIsCommittedAlone) {
  Start(sessiontest::kModeVP, 1);
  DocumentSizeDouble* document = nullptr;
  QVUIComboBox* plain = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    document = Add<DocumentSizeDouble>(c, s, String(L"*PageSize"), 0L);
    plain = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
  });
  Choose(document, "Tabloid");
  document->SendSync();
  // No print size control is registered here, so there is nothing to wait for, and the document
  // size is written without a revert.
  EXPECT_EQ(U(Now(L"*PageSize")), "Tabloid");
  EXPECT_EQ(document->calls, (std::vector<std::string>{"begin"}));
  EXPECT_NE(plain, nullptr);
}

TEST_F(ControlsGui, AnItemPictureShowsTheValuesIconAndAStaticBoxCarriesTheLock) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox* duplex = nullptr;
  QVUIPageRange* range = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), long(qvui::kStyleItemBitmap | qvui::kStyleStateIcons));
    range = Add<QVUIPageRange>(c, s, String(L"*ZQPrintRange"), 259L);
  });
  CNStaticBitmap* picture = duplex->GetItemBitmapWindow();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetName(), "staticBitmap");
  EXPECT_EQ(picture->GetSize(), wxSize(34, 34));
  duplex->RefreshState();
  const wxBitmap shown = picture->GetBitmap();
  ASSERT_TRUE(shown.IsOk());
  // The placeholder is a transparent picture with a mask. A picture without one must therefore be
  // the value's own icon.
  EXPECT_FALSE(shown.GetMask()) << "the value's icon replaced the transparent picture";
  Pick(duplex, 1);
  duplex->RefreshState();
  EXPECT_TRUE(picture->GetBitmap().IsOk());
  EXPECT_TRUE(qvtest::SaveScreenshot(duplex, "controls", "combo", "itempicture"));

  // The print range's box: its lock icon on the box's top edge, clickable.
  CNBitmapCheckBox* lock = range->GetLockIcon();
  ASSERT_NE(lock, nullptr);
  // The radio's parent is the box drawn around the rows. The lock is measured against its
  // rectangle and may lie at most 4 pixels below its top edge.
  const wxRect box = range->GetRowRadio(0)->GetParent()->GetRect();
  EXPECT_LE(lock->GetPosition().y, box.y + 4);
  EXPECT_GT(lock->GetPosition().x, box.x);
  // The icon overlaps the frame of the box, so the click shows that it receives the mouse and is
  // not covered.
  qvtest::ClickOn(lock);
  bool locked = false;
  ASSERT_TRUE(qvtest::PumpUntil([&] { return M().IsLocked(L"*ZQPrintRange", locked) >= 0 && locked; }, 2000));
  EXPECT_TRUE(qvtest::SaveScreenshot(range, "controls", "pagerange", "locked"));
}

TEST_F(ControlsGui, TheConfigurationPutsLabelsBesideWrapsLongOnesAndCanDropItemPictures) {
  QVUISession& session = Start(sessiontest::kModeVP, 1);
  // The configuration is read while the controls are built, so it has to be set before Build.
  // Changing it later calls for a new window, as the second half of the test does.
  session.GetUIConfig()->m_bLabelsBeside = true;
  session.GetUIConfig()->m_bItemBitmaps = false;
  QVUIComboBox* longer = nullptr;
  QVUIComboBox* shorter = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    longer = Add<QVUIComboBox>(c, s, String(L"*ZQImageAlign"), long(qvui::kStyleItemBitmap));
    shorter = Add<QVUIComboBox>(c, s, String(L"*ZQSpotColors"), 0L);
  });
  // 21 characters with the colon: wrapped; 20: one line.
  wxString wrapped = longer->GetLabelWindow()->GetLabel();
  EXPECT_NE(wrapped.Find('\n'), wxNOT_FOUND) << wrapped;
  // The place of the break depends on the fonts, so the line break is turned back into a blank and
  // the words are compared without it.
  wrapped.Replace("\n", " ");
  wrapped.Replace("  ", " ");
  EXPECT_EQ(wrapped.Strip(wxString::both), "Align Front and Back:");
  EXPECT_EQ(shorter->GetLabelWindow()->GetLabel(), "Spot Color Matching:");
  EXPECT_EQ(longer->GetItemBitmapWindow(), nullptr);
  // Beside: the label stands left of the box, on its row.
  for (QVUIComboBox* combo : {longer, shorter}) {
    const wxRect label = combo->GetLabelWindow()->GetRect();
    const wxRect box = combo->GetInnerBox()->GetRect();
    // Beside means two things: the label ends before the box begins, and the box starts above the
    // label's lower edge, so they share a row.
    EXPECT_LE(label.GetRight(), box.x);
    EXPECT_LT(box.y, label.GetBottom());
  }
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "controls", "labels", "beside"));

  // Switched off, the same style gives the picture and the label above.
  window->Destroy();
  // Destroy gave the old window up, and the fixture must not do so again. The pointer is cleared,
  // and pumping lets wxWidgets carry out the delayed deletion before the next window is built.
  window = nullptr;
  qvtest::PumpEvents();
  session.GetUIConfig()->m_bLabelsBeside = false;
  session.GetUIConfig()->m_bItemBitmaps = true;
  Build([&](QVUIContainer& c, wxSizer& s) {
    longer = Add<QVUIComboBox>(c, s, String(L"*ZQImageAlign"), long(qvui::kStyleItemBitmap));
  });
  EXPECT_EQ(longer->GetLabelWindow()->GetLabel(), "Align Front and Back:");
  EXPECT_NE(longer->GetItemBitmapWindow(), nullptr);
  EXPECT_GE(longer->GetInnerBox()->GetPosition().y, longer->GetLabelWindow()->GetRect().GetBottom());
}

TEST_F(ControlsGui, TheDorAzHostGetsTheExtendedBoxWithItemPicturesAndColours) {
  Start(sessiontest::kModeDorAZ, 1);
  class Coloured : public QVUIComboBox {
   public:
    using QVUIComboBox::QVUIComboBox;
    // Returning false means that the item has no colour of its own, and the box then leaves its
    // colour unset. Only DuplexTumble, row 2, is coloured, so a colour given to the wrong row
    // would show.
    bool GetItemColour(const String& value, wxColour& colour) override {
      if (value != L"DuplexTumble") return false;
      colour = *wxRED;
      return true;
    }
    bool HasItemBitmaps() override { return true; }
    wxBitmap GetItemBitmap(const String& value) override {
      // The first item gets an invalid bitmap on purpose, to show that an item without a picture
      // is allowed next to others that have one.
      return value == L"None" ? wxBitmap() : wxBitmap(12, 12);
    }
  };
  Coloured* duplex = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { duplex = Add<Coloured>(c, s, String(L"*ZQDuplex"), 0L); });
  // The host decides on the kind of box. GetComboBox() is for the plain kind and is null here, so
  // the test drives the extended box itself.
  auto* ex = dynamic_cast<CNComboBoxEx*>(duplex->GetInnerBox());
  ASSERT_NE(ex, nullptr) << "whatever inner kind was asked";
  EXPECT_EQ(duplex->GetComboBox(), nullptr);
  ASSERT_EQ(ex->GetCount(), 3);

  // The list opens from the keyboard: item states, colours and pictures;
  // pending until it closes.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(ex->GetCombo()));
  PressKey(WXK_SPACE);
  // An open list marks the control as pending, and closing it with Escape ends that. This is the
  // state in which the size synchronisation refuses to commit.
  EXPECT_TRUE(qvtest::PumpUntil([&] { return duplex->IsPending(); }, 2000));
  EXPECT_EQ(ex->GetItems()[2].m_colText, *wxRED);
  EXPECT_FALSE(ex->GetItems()[0].m_colText.IsOk()) << "no colour of its own: the box's default";
  EXPECT_TRUE(ex->GetCombo()->GetItemObject(1)->m_bitmap.IsOk());
  EXPECT_FALSE(ex->GetCombo()->GetItemObject(0)->m_bitmap.IsOk());
  PressKey(WXK_ESCAPE);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !duplex->IsPending(); }, 2000));
  EXPECT_FALSE(duplex->IsPending());

  // With the host's value the box shows it.
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"None"), 0);
  // A value written to the model does not reach the screen by itself; the control has to load it.
  duplex->LoadValue();
  EXPECT_EQ(duplex->GetSelectedIndex(), 0);
  EXPECT_EQ(ex->GetCombo()->GetSelection(), 0);
  EXPECT_TRUE(qvtest::SaveScreenshot(duplex, "controls", "combo", "extended"));
}

TEST_F(ControlsGui, ItemsAreReplacedInPlaceAndCatalogChoicesKeepTheirWidths) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox *duplex = nullptr, *nonSpot = nullptr, *simulation = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
    nonSpot = Add<QVUIComboBox>(c, s, String(L"*ZQOutProfileNonSpot"), 0L);
    simulation = Add<QVUIComboBox>(c, s, String(L"*ZQSimulation"), 0L);
  });
  auto texts = [](QVUIComboBox* c) {
    wxArrayString all;
    c->GetItemTexts(all, 0);
    return std::vector<wxString>(all.begin(), all.end());
  };
  const wxString first = texts(duplex).at(0);
  wxArrayString two;
  two.Add("One");
  two.Add("Two");
  // The second argument is the first position to be replaced, and everything from there on goes.
  // From 1 the first item stays; from 2, four items take the place of one and the list grows; from
  // 0 nothing of the old list is left.
  duplex->ReplaceItems(two, 1);
  EXPECT_EQ(texts(duplex), (std::vector<wxString>{first, "One", "Two"}));
  wxArrayString four;
  for (const char* t : {"a", "b", "c", "d"}) four.Add(t);
  duplex->ReplaceItems(four, 2);
  EXPECT_EQ(texts(duplex), (std::vector<wxString>{first, "One", "a", "b", "c", "d"}));
  wxArrayString one;
  one.Add("z");
  duplex->ReplaceItems(one, 0);
  EXPECT_EQ(texts(duplex), (std::vector<wxString>{"z"}));

  // A new list keeps the selected text, else the first item; no selection
  // stays none.
  wxArrayString list;
  for (const char* t : {"x", "z", "y"}) list.Add(t);
  // The selected text is z, at 0. In the new list x, z, y it stands at 1, and the selection
  // follows it there. Once z is removed, the first item is selected instead.
  duplex->SelectIndex(0);
  duplex->SetItems(list, true);
  EXPECT_EQ(duplex->GetSelectedIndex(), 1);
  list.Remove("z");
  duplex->SetItems(list, false);
  EXPECT_EQ(duplex->GetSelectedIndex(), 0);
  duplex->SelectIndex(-1);
  duplex->SetItems(list, false);
  EXPECT_EQ(duplex->GetSelectedIndex(), -1);

  wxSize size = wxDefaultSize;
  // Given an open size, the call fills in a width and returns true. These two keys have fixed
  // widths, 180 and 450, which do not depend on the items, so an empty list is enough. FromDIP
  // scales them to the display as the control does.
  EXPECT_TRUE(nonSpot->ComputeBestWidth(wxArrayString(), size));
  EXPECT_EQ(size.x, nonSpot->FromDIP(180));
  size = wxDefaultSize;
  EXPECT_TRUE(simulation->ComputeBestWidth(wxArrayString(), size));
  EXPECT_EQ(size.x, simulation->FromDIP(450));
  EXPECT_GE(simulation->GetInnerBox()->GetSize().x, simulation->FromDIP(450)) << "made at that width";
  size = wxSize(77, -1);
  EXPECT_FALSE(duplex->ComputeBestWidth(list, size)) << "a given width stays";
  EXPECT_EQ(size.x, 77);
  size = wxDefaultSize;
  // The same call for an ordinary key: with no items to measure, the width falls back to a minimum
  // of 60.
  EXPECT_TRUE(duplex->ComputeBestWidth(wxArrayString(), size));
  EXPECT_EQ(size.x, duplex->FromDIP(60));
}

TEST_F(ControlsGui, TheRecordAndSheetRowsOfThePrintRangeWriteTheirUnits) {
  Start(sessiontest::kModeVP, 1);
  m_table->server.features["VDPImpose"] = "21";
  m_table->server.features["VUDAZEDIDIRE"] = "26";
  // The features set above count only once the session's server has read them again. The job must
  // be marked as variable-data as well before the selection qualifies.
  m_session->GetServer()->ReadFeatureFlags();
  m_session->GetServer()->Jobs()[0]->m_bVDPJob = true;
  ASSERT_TRUE(m_session->IsVDPImposeJobSelection());
  QVUIPageRange* range = nullptr;
  QVUIComboBox* after = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    range = Add<QVUIPageRange>(c, s, String(L"*ZQPrintRange"), 259L);
    after = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
  });
  wxRadioButton* records = range->GetRowRadio(1);
  wxRadioButton* sheets = range->GetRowRadio(2);
  ASSERT_TRUE(records->IsShown());
  ASSERT_TRUE(sheets->IsShown());
  EXPECT_TRUE(records->IsEnabled());
  EXPECT_FALSE(range->GetRowRadio(0)->IsEnabled()) << "variable-data jobs take records, not pages";
  EXPECT_FALSE(sheets->IsEnabled()) << "sheets only for laid-out jobs";
  wxUIActionSimulator sim;
  sim.MouseMove(records->GetScreenRect().GetLeftTop() + wxPoint(8, records->GetSize().y / 2));
  sim.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return records->GetValue() && range->GetRowField(1)->IsEnabled(); }, 2000));
  qvtest::PumpEvents();
  ASSERT_TRUE(FocusIsIn(range->GetRowField(1)));
  TypeText("2-4");
  // The range is not locked yet, so the records go to the output keys and the input side is set to
  // "None", the second case of the table for MakePrintRangeWrite.
  EXPECT_EQ(U(Now(L"*ZQOutPrintUnits")), "Records");
  EXPECT_EQ(U(Now(L"*ZQOutPrintRange")), "2-4");
  EXPECT_EQ(U(Now(L"*ZQInpPrintUnits")), "None");
  EXPECT_TRUE(qvtest::SaveScreenshot(range, "controls", "pagerange", "records"));

  // Laid out four-up: the range is locked, records are input records and the
  // sheets row opens.
  ASSERT_GE(M().SetCurrentValue(L"*ZQNUpOption", L"4"), 0);
  // An ASSERT, since the state of the rows and the keys they write depend on this lock.
  ASSERT_TRUE(m_session->IsPrintRangeLocked());
  range->LoadValue();
  // The job changed behind the control. Loading and enabling again makes the rows follow the new
  // layout.
  range->EnableItems(true);
  ASSERT_TRUE(sheets->IsEnabled());
  sim.MouseMove(sheets->GetScreenRect().GetLeftTop() + wxPoint(8, sheets->GetSize().y / 2));
  sim.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return sheets->GetValue() && range->GetRowField(2)->IsEnabled(); }, 2000));
  qvtest::PumpEvents();
  ASSERT_TRUE(FocusIsIn(range->GetRowField(2)));
  TypeText("1-2");
  // Sheets are written to the output side even though the range is locked, unlike records.
  EXPECT_EQ(U(Now(L"*ZQOutPrintUnits")), "Sheets");
  EXPECT_EQ(U(Now(L"*ZQOutPrintRange")), "1-2");
  EXPECT_EQ(U(Now(L"*ZQInpPrintUnits")), "None");
  EXPECT_TRUE(qvtest::SaveScreenshot(range, "controls", "pagerange", "sheets"));
}

TEST_F(ControlsGui, AUnitSpinTakesTypedMillimetresAndStoresPoints) {
  Start(sessiontest::kModeVP);
  QVUIUnitSize* spin = nullptr;
  QVUIComboBox* after = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    // The last two arguments are the stored unit and the shown one. The key holds thousandths of a
    // point, and the person types millimetres.
    spin = Add<QVUIUnitSize>(c, s, String(L"*ZQTrimFinishFloatWidth"), 0L, String(L"Point"), String(L"MM"));
    after = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
  });
  EXPECT_EQ(spin->GetControlKind(), qvui::kKindUnitSize);
  auto stored = [this] {
    long v = 0;
    Now(L"*ZQTrimFinishFloatWidth").ToLong(&v);
    return v;
  };
  ASSERT_TRUE(qvtest::FocusWithKeyboard(spin->GetSpin()));
  qvtest::SelectAllByKeys();
  TypeText("150");
  // 150 / 25.4 * 72 is 425.197 points, stored as 425197. The tolerance of 1 leaves room for the
  // rounding of the last place.
  EXPECT_NEAR(stored(), 425197, 1) << "150 mm are 425.197 points";
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "controls", "unitspin", "millimetres"));

  // Fewer than the key's 100 mm: not written while typing, refused on
  // leaving the field.
  qvtest::SelectAllByKeys();
  TypeText("50");
  // Neither 5 nor 50 reaches the minimum of 100 mm, so the value from the first entry is still
  // there.
  EXPECT_NEAR(stored(), 425197, 1);
  Boxes boxes;
  PressKey(WXK_TAB);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !boxes.shown.empty(); }, 2000));
  qvtest::PumpEvents();
  EXPECT_EQ(boxes.Said()[0], "Numeric value must be between 100.000 mm and 330.000 mm.") << "the range in the unit shown";
  qvtest::PumpEvents();
  // 100 / 25.4 * 72 is 283.465 points. The limit is applied in the stored unit even though the
  // message spoke of millimetres.
  EXPECT_NEAR(stored(), 283465, 1) << "the refused value became the 100 mm minimum";

  // In inches the same stored value reads back converted.
  spin->SelectUnit(L"Inch");
  // Choosing the unit changes how the value is shown, not the value: 283.465 points / 72 are 3.937
  // inches. Only the first four characters are compared, so the number of decimals does not
  // matter.
  spin->LoadValue();
  EXPECT_EQ(U(spin->GetSpin()->GetTextValue()).substr(0, 4), "3.93") << "100 mm are 3.937 inches";
  EXPECT_TRUE(qvtest::SaveScreenshot(spin, "controls", "unitspin", "inches"));
}

TEST_F(ControlsGui, AnAcceptedConflictOfASizeNameChoiceAppliesTheModelsValueWithItsCatalogEntry) {
  Start(sessiontest::kModeVP, 1);
  class SizeNameDouble : public QVUIComboBox, public QVSizeNameSelection {
   public:
    using QVUIComboBox::QVUIComboBox;
    // The kind and the interface belong together: the control reports itself as a size name, and
    // the container then hands it the value through ApplySizeName.
    int GetControlKind() const override { return qvui::kKindSizeName; }
    void ApplySizeName(const String& value, bool withCatalog) override {
      applied.push_back(U(value) + (withCatalog ? " +catalog" : ""));
    }
    std::vector<std::string> applied;
  };
  QVUIComboBox* duplex = nullptr;
  SizeNameDouble* media = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
    media = Add<SizeNameDouble>(c, s, String(L"*ZQMediaType"), 0L);
  });
  Pick(duplex, 1);
  InModalLoop([&] {
    Pump();
    auto* dialog = OpenDialog<QVDlgConstraint>();
    ASSERT_NE(dialog, nullptr);
    ModalFocus(dialog->FindWindow(ID_DIALOG_OK));
    ModalKey(WXK_RETURN);
    qvtest::ClosesOrFails(dialog, "the dialog stayed open", ID_DIALOG_CANCEL, 2000);
  });
  Pick(media, 4);
  EXPECT_EQ(U(Now(L"*ZQMediaType")), "Transparency");
  // One call, with the value the model holds after the resolution and with the catalog entry. A
  // second call, or one without the entry, would fail here.
  EXPECT_EQ(media->applied, (std::vector<std::string>{"Transparency +catalog"}));
}

TEST_F(ControlsGui, AWindowBelowTheFoldIsScrolledIntoView) {
  Start(sessiontest::kModeVP);
  std::vector<QVUIComboBox*> combos;
  Build([&](QVUIContainer& c, wxSizer& s) {
    // The same key is used fourteen times, as only the height matters: the column must be longer
    // than the window.
    for (int i = 0; i < 14; ++i) combos.push_back(Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L));
  });
  // Sets the scrollable size to the full column. Without it there would be nothing to scroll.
  container->FitInside();
  qvtest::PumpEvents();
  QVUIComboBox* last = combos.back();
  const wxRect view = container->GetScreenRect();
  ASSERT_GT(last->GetScreenRect().GetBottom(), view.GetBottom()) << "the last choice starts out of view";
  container->ScrollToShow(last);
  qvtest::PumpEvents();
  EXPECT_LE(last->GetScreenRect().GetBottom(), view.GetBottom());
  EXPECT_GE(last->GetScreenRect().GetTop(), view.GetTop());
  EXPECT_TRUE(qvtest::SaveScreenshot(container, "containers", "container", "scrolled"));
  // One already in view stays where it is.
  const wxPoint at = last->GetScreenPosition();
  container->ScrollToShow(last);
  qvtest::PumpEvents();
  EXPECT_EQ(last->GetScreenPosition(), at);
}

TEST_F(ControlsGui, TheBuildersPlaceAButtonUnderTheRowAndDoubleAmpersands) {
  Start(sessiontest::kModeVP);
  QVUIEditText* text = nullptr;
  wxButton* button = nullptr;
  wxStaticText* note = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    text = Add<QVUIEditText>(c, s, String(L"*ZQAccount"), 0L);
    // The label is passed without dots, and the button adds them.
    button = text->CreateButton("Choose", true, true, true);
    note = text->AddStaticText("Paper & Ink", true, false);
    text->Layout();
  });
  text->Fit();
  container->Layout();
  qvtest::PumpEvents();
  EXPECT_EQ(button->GetLabel(), "Choose...");
  EXPECT_EQ(button->GetName(), "button");
  EXPECT_GT(button->GetPosition().y, text->GetText()->GetPosition().y) << "beside: under the row's last item";
  // wxWidgets reads a single "&" in a label as the mark of an access key and does not draw it. The
  // builder doubles it so that the person sees one.
  EXPECT_EQ(note->GetLabel(), "Paper && Ink");
  EXPECT_GT(note->GetPosition().x, text->GetText()->GetPosition().x) << "in the row: to its right";
  wxArrayString texts;
  std::vector<String> list = {L"b", L"a"};
  // The texts are moved, not copied: the source list is empty afterwards, and its order survives
  // the way there and back.
  QVUIBase::TextVectorToArray(list, texts);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(texts.size(), 2u);
  QVUIBase::ArrayToTextVector(texts, list);
  EXPECT_EQ(list, (std::vector<String>{L"b", L"a"}));
  EXPECT_TRUE(qvtest::CheckLayout(container));
}

TEST_F(ControlsGui, TheRadioAndSpinBuildersAndAMixedMediaDescription) {
  Start(sessiontest::kModeVP, 1);
  QVUIEditText* text = nullptr;
  QVUISpinCtrl* spin = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    text = Add<QVUIEditText>(c, s, String(L"*ZQAccount"), 0L);
    spin = Add<QVUISpinCtrl>(c, s, String(L"*ZQHTScreenFreq"), 0L);
  });
  // A horizontal row whose last text is empty ends with a spacer; a column does not.
  wxArrayString texts;
  texts.Add("One & Two");
  texts.Add("");
  std::vector<wxRadioButton*> made;
  // The border, 8, stands before each radio but the first, so the row begins flush. The empty last
  // text makes a spacer follow its radio, which gives three items for two buttons.
  wxBoxSizer* row = text->CreateRadioSizer(-1, texts, 0, 8, true, &made);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->GetLabel(), "One && Two");
  // The first button opens the group and the second joins it, which is what makes the two exclude
  // each other. The style 0x20 below leaves that mark out.
  EXPECT_TRUE(made[0]->HasFlag(wxRB_GROUP));
  EXPECT_FALSE(made[1]->HasFlag(wxRB_GROUP));
  ASSERT_EQ(row->GetItemCount(), 3u);
  EXPECT_TRUE(row->GetItem(size_t(2))->IsSpacer());
  EXPECT_EQ(row->GetItem(size_t(1))->GetBorder(), 8);
  EXPECT_EQ(row->GetItem(size_t(0))->GetBorder(), 0);
  wxBoxSizer* column = text->CreateRadioSizer(-1, texts, 0x20, 8, false, &made);
  EXPECT_EQ(column->GetOrientation(), wxVERTICAL);
  EXPECT_EQ(column->GetItemCount(), 2u);
  EXPECT_FALSE(made[0]->HasFlag(wxRB_GROUP));
  // The sizers were not given to a window, so the test deletes them. The radio buttons are not
  // affected, as they belong to the window they were made in.
  delete row;
  delete column;

  // No range, no spin; a ranged key's spin takes its range.
  EXPECT_EQ(text->CreateSpinForKey(wxSP_ARROW_KEYS), nullptr);
  // All three start at 5, a value the fallback does not use. The call returns false and still sets
  // the limits to 0 and 1, so they can be used even then.
  long minimum = 5, maximum = 5, increment = 5;
  EXPECT_FALSE(text->GetKeyRange(minimum, maximum, increment));
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 1);
  ASSERT_TRUE(spin->GetKeyRange(minimum, maximum, increment));
  CNSpinCtrl* made_spin = spin->CreateSpinForKey(wxSP_ARROW_KEYS);
  ASSERT_NE(made_spin, nullptr);
  EXPECT_EQ(made_spin->GetMin(), int(minimum));
  EXPECT_EQ(made_spin->GetMax(), int(maximum));
  made_spin->Destroy();

  // A text of 120 characters: quoted, in pieces of 50, 50 and 22, the names
  // aligned; a placeholder shows the current value; a key without a name goes.
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"DuplexNoTumble"), 0);
  std::vector<String> names, values;
  text->DescribeMixedMediaEntry(sessiontest::Pairs({{"*ZQAccount", std::string(120, 'a').c_str()},
                                                    {"*NoSuchKey", "x"},
                                                    {"*ZQDuplex", "*"}}),
                                names, values);
  ASSERT_EQ(names.size(), 4u);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(U(names[0]), "Account: ");
  // The names of continued lines are empty, so the two lists keep the same length and can be set
  // side by side.
  EXPECT_TRUE(names[1].empty() && names[2].empty());
  // The quotes count towards the pieces: 120 characters and two quotes are 122, cut into a quote
  // with 49 characters, then 50, then 21 with the closing quote.
  EXPECT_EQ(U(values[0]), "\"" + std::string(49, 'a'));
  EXPECT_EQ(U(values[1]), std::string(50, 'a'));
  EXPECT_EQ(U(values[2]), std::string(21, 'a') + "\"");
  EXPECT_EQ(U(values[3]), "Long Edge");
}

TEST_F(ControlsGui, ASubHeaderComesFromTheRegisteredMakerIntoTheContainersSizer) {
  Start(sessiontest::kModeVP);
  Build([&](QVUIContainer&, wxSizer&) {});
  EXPECT_EQ(container->AddSubHeader(L"Paper", true, wxBitmap(), nullptr), nullptr) << "no maker, no header";
  SubHeaderLook seen;
  // The maker is shared by all containers and here refers to a local of the test, so it is taken
  // out again at the end.
  QVUIContainer::SetSubHeaderMaker([&seen](wxWindow* parent, const SubHeaderLook& look) -> wxWindow* {
    seen = look;
    auto* header = new wxPanel(parent, wxID_ANY);
    new wxStaticText(header, wxID_ANY, look.title);
    return header;
  });
  const std::size_t before = container->GetSizer()->GetItemCount();
  wxWindow* header = container->AddSubHeader(L"Paper", true, wxBitmap(), nullptr);
  ASSERT_NE(header, nullptr);
  // With no sizer given, the header becomes a child of the container and goes into the container's
  // own sizer; the count grows by one.
  EXPECT_EQ(header->GetParent(), container);
  EXPECT_EQ(container->GetSizer()->GetItemCount(), before + 1);
  EXPECT_NE(container->GetSizer()->GetItem(header), nullptr);
  EXPECT_EQ(U(seen.title), "Paper");
  EXPECT_TRUE(seen.expand);
  EXPECT_EQ(seen.font.GetPointSize(), 8);
  EXPECT_EQ(seen.font.GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(seen.text, *wxBLACK);
  EXPECT_EQ(seen.button, wxColour(100, 100, 100));
  // Into the sizer given.
  wxBoxSizer own(wxVERTICAL);
  wxWindow* second = container->AddSubHeader(L"Colour", false, wxBitmap(), &own);
  EXPECT_EQ(own.GetItemCount(), 1u);
  EXPECT_EQ(container->GetSizer()->GetItem(second), nullptr);
  // The sizer is a local and ends with the test, while the header lives on with the container. It
  // is taken out so that the two do not stay linked.
  own.Detach(second);
  QVUIContainer::SetSubHeaderMaker(nullptr);
}

TEST_F(ControlsGui, TheMediaRefreshRevalidatesTheJobAndRefreshesCurvesAndProfiles) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox* media = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { media = Add<QVUIComboBox>(c, s, String(L"*ZQMediaType"), 0L); });
  // The original value and the current one are set apart on purpose, so that writing the original
  // again can be seen.
  ASSERT_GE(M().SetJobOriginalValue(0, StringPair(L"*ZQMediaType", L"Gloss")), 0);
  ASSERT_GE(M().SetJobValue(0, StringPair(L"*ZQMediaType", L"Plain")), 0);
  // Starts listening only here, after the controls were built and the values set, so that the
  // entries come from the refresh.
  sessiontest::Published published(*m_session);
  container->RefreshMediaControls(false);
  EXPECT_EQ(U(JobValue(0, L"*ZQMediaType")), "Gloss") << "the job's own value is written again";
  EXPECT_TRUE(published.Mentioned("*ZQCurveAdjust")) << ::testing::PrintToString(published.entries);
  EXPECT_NE(media, nullptr);
}

TEST_F(ControlsGui, TheCurveChoiceIsSortedWithoutRegardToCaseOnReload) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox *curve = nullptr, *duplex = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) {
    curve = Add<QVUIComboBox>(c, s, String(L"*ZQCurveAdjust"), 0L);
    duplex = Add<QVUIComboBox>(c, s, String(L"*ZQDuplex"), 0L);
  });
  auto texts = [](QVUIComboBox* c) {
    wxArrayString all;
    c->GetItemTexts(all, 0);
    return std::vector<wxString>(all.begin(), all.end());
  };
  EXPECT_EQ(texts(curve), (std::vector<wxString>{"beta", "alpha", "Alpha"}));
  curve->ReloadOptions();
  // Without regard to case alpha and Alpha are equal, and the capital one is then put first, so
  // the order does not depend on how the list arrived.
  EXPECT_EQ(texts(curve), (std::vector<wxString>{"Alpha", "alpha", "beta"}));
  const std::vector<wxString> before = texts(duplex);
  duplex->ReloadOptions();
  EXPECT_EQ(texts(duplex), before) << "only the curve choice reloads";
}



TEST_F(ControlsGui, TheCustomSizeDialogHoldsTheChoicesLimitsAndTheModelGetsItsOwnBack) {
  Start(sessiontest::kModeVP);
  QVUIPageSize* page = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { page = Add<QVUIPageSize>(c, s, String(L"*PageSize"), 0x101L); });
  const String widthKey = M().GetCustomWidthKey(), heightKey = M().GetCustomHeightKey();
  // Reads both limits of a key as one text, so that they can be compared before, during and after
  // the dialog.
  auto range = [this](const String& key) {
    String lo, hi;
    M().GetValueRange(key, lo, hi);
    return U(lo) + ".." + U(hi);
  };
  const std::string own = range(widthKey) + " " + range(heightKey);
  ASSERT_NE(own, ".. ..") << "the custom size has limits of its own";
  RealCustomSizeDialog real;
  std::vector<std::string> during;
  // Runs while the dialog is open. The limits are put back when it closes, so this is the only
  // moment at which the replaced ones can be seen.
  auto look = [&](QVDlgCustomPageSize& c) {
    during.push_back(range(c.GetWidthField()->GetKey()) + " " + range(c.GetHeightField()->GetKey()));
  };
  // Without limits of its own the choice leaves the settings' limits alone.
  ASSERT_TRUE(CustomSizeByButton(page, "288", "400", look));
  ASSERT_EQ(during.size(), 1u);
  EXPECT_EQ(during[0], own);
  EXPECT_EQ(U(M().FormatCustomPageSize(-1)), "288.000 400.000");

  // The choice's limits (in thousandths of a point) stand in while the dialog
  // is open; the job's size, outside them, is still the job's after Escape.
  page->SetCustomSizeLimits({300000, 900000}, {400000, 1200000}, true, false);
  ASSERT_TRUE(CustomSizeByButton(page, nullptr, nullptr, look));
  ASSERT_EQ(during.size(), 2u);
  EXPECT_EQ(during[1], "300000..900000 400000..1200000") << "the choice's limits while the dialog is open";
  // The limits belong to the model and are shared by everything that uses the two keys, so they
  // must be restored whether the dialog ended by Escape or by OK.
  EXPECT_EQ(range(widthKey) + " " + range(heightKey), own) << "and the settings' own limits afterwards";
  EXPECT_EQ(U(M().FormatCustomPageSize(-1)), "288.000 400.000") << "Escape keeps the job's size";

  // After OK too.
  ASSERT_TRUE(CustomSizeByButton(page, "500", "700", look));
  EXPECT_EQ(during.at(2), "300000..900000 400000..1200000");
  EXPECT_EQ(range(widthKey) + " " + range(heightKey), own);
  EXPECT_EQ(U(M().FormatCustomPageSize(-1)), "500.000 700.000");

  std::pair<int32_t, int32_t> w, h;
  bool mark = true;
  // The last argument asks for the swapped form: the width receives the limits set for the height.
  // A page turned on its side is then held to the right limits.
  EXPECT_TRUE(page->GetCustomSizeLimits(w, h, mark, true));
  EXPECT_EQ(w, (std::pair<int32_t, int32_t>{400000, 1200000})) << "a swapped choice reads them exchanged";
  EXPECT_FALSE(mark);
}

TEST_F(ControlsGui, AContainerThatTakesOverConflictsIsAskedFirstAndItsOtherOperationsDoWhatTheySay) {
  Start(sessiontest::kModeVP, 1);
  class TakingOver : public QVUIContainer {
   public:
    using QVUIContainer::QVUIContainer;
    // Says yes for every control and counts the questions, so the test sees that the container was
    // asked, and asked once.
    bool HandlesConflictFor(QVUIBase*) override { return ++asked, true; }
    int asked = 0;
  };
  class Margin : public QVUIUnitSize {
   public:
    using QVUIUnitSize::QVUIUnitSize;
    int GetControlKind() const override { return qvui::kKindMargin; }
  };
  // The window is put together by hand because this test needs its own container class. It is
  // stored in the fixture's members so that TearDown finds it.
  window = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(30, 30), wxSize(620, 560));
  auto* taking = new TakingOver(kInstance, window);
  container = taking;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  EXPECT_TRUE(taking->IsEmpty());
  auto add = [&](QVUIBase* c) {
    taking->Register(c);
    c->LoadValue();
    sizer->Add(c, 0, wxALL, 6);
  };
  auto* duplex = new QVUIComboBox(kInstance, taking, L"*ZQDuplex", 0);
  auto* media = new QVUIComboBox(kInstance, taking, L"*ZQMediaType", 0);
  auto* margin = new Margin(kInstance, taking, L"*ZQTrimFinishFloatWidth", 0, L"Point", L"Point");
  for (QVUIBase* c : {static_cast<QVUIBase*>(duplex), static_cast<QVUIBase*>(media), static_cast<QVUIBase*>(margin)})
    add(c);
  taking->SetSizer(sizer);
  window->Show();
  qvtest::PumpEvents();
  EXPECT_FALSE(taking->IsEmpty());
  EXPECT_TRUE(taking->IsExpanded());
  // The call returns the new state and not the old one: the container starts expanded, so the
  // first call folds it and gives false.
  EXPECT_FALSE(taking->ToggleExpanded());
  EXPECT_TRUE(taking->ToggleExpanded());

  // Flagged controls' conflicts go to the container that takes them over:
  // no dialog, the change stays for it to handle.
  Pick(duplex, 1);
  // The flag is what sends a control's conflict to the container first. It was not set for the
  // pick before, which raised no conflict.
  taking->SetControlsCheckFlag(true);
  EXPECT_TRUE(media->IsCheckBeforeConflict());
  Pick(media, 4);
  EXPECT_EQ(taking->asked, 1);
  // The container answered yes, so no dialog opens, and the control must not be left waiting for
  // one.
  EXPECT_EQ(OpenDialog<QVDlgConstraint>(), nullptr);
  EXPECT_FALSE(media->IsPending());

  // The description's default back into a key.
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"DuplexTumble"), 0);
  // Only the key is given; the value written comes from the printer description's default and not
  // from what the control showed.
  taking->ApplyKeyValues({L"*ZQDuplex"});
  String def;
  M().GetPPDDefault(L"*ZQDuplex", def);
  EXPECT_EQ(Now(L"*ZQDuplex"), def);

  // New items for a key's control; the margin control takes the display unit.
  wxArrayString texts;
  texts.Add("x");
  texts.Add("y");
  taking->SetControlItems(L"*ZQMediaType", texts);
  wxArrayString now;
  media->GetItemTexts(now, 0);
  EXPECT_EQ(now, texts);
  margin->SetDisplayUnit(L"Inch");
  taking->ApplyDisplayUnits();
  EXPECT_EQ(margin->GetDisplayUnit(), M().GetDisplayUnits());

  // A window id commits its control.
  duplex->SelectIndex(2);
  // The id is that of the inner box, since that is the window events come from. The container
  // finds the control that owns it and writes the shown row; an id it does not know gives false.
  EXPECT_TRUE(taking->CommitControlById(duplex->GetInnerBox()->GetId()));
  EXPECT_EQ(U(Now(L"*ZQDuplex")), "DuplexTumble");
  EXPECT_FALSE(taking->CommitControlById(4242));

  // The pairs of one job, and the keys of a map.
  taking->ApplyValuesToJob(0, {StringPair(L"*ZQDuplex", L"None")});
  EXPECT_EQ(U(JobValue(0, L"*ZQDuplex")), "None");
  qvui::InitialValueMap map;
  taking->RecordInitialValues({L"*ZQDuplex", L"*ZQMediaType"}, map);
  std::vector<String> keys;
  // The map filled above is turned back into a plain list of its keys, the list a dialog needs to
  // announce them.
  QVUIContainer::CollectRecordedKeys(keys, map);
  EXPECT_EQ(keys, (std::vector<String>{L"*ZQDuplex", L"*ZQMediaType"}));

  auto* a = new wxBoxSizer(wxVERTICAL);
  auto* b = new wxBoxSizer(wxVERTICAL);
  a->SetMinSize(wxSize(40, 10));
  b->SetMinSize(wxSize(90, 30));
  // Both sizers take the larger width, 90. The minimum sizes are set afresh below so that the
  // height is judged on its own, with 30 as the larger.
  EqualizeSizerWidths(a, b);
  EXPECT_EQ(a->GetMinSize().x, 90);
  EXPECT_EQ(b->GetMinSize().x, 90);
  a->SetMinSize(wxSize(40, 10));
  b->SetMinSize(wxSize(90, 30));
  EqualizeSizerHeights(a, b);
  EXPECT_EQ(a->GetMinSize().y, 30);
  delete a;
  delete b;
  const wxSize before = window->GetSize();
  // The forced layout may pass through other sizes, but the window must end as large as it was.
  ForceRelayout(duplex);
  EXPECT_EQ(window->GetSize(), before);
}

TEST_F(ControlsGui, AMixedMediaEntryGreysTheOptionsItRulesOut) {
  Start(sessiontest::kModeVP, 1);
  QVUIComboBox* media = nullptr;
  Build([&](QVUIContainer& c, wxSizer& s) { media = Add<QVUIComboBox>(c, s, String(L"*ZQMediaType"), 0L); });
  CNComboBoxBase* box = media->GetInnerBox();
  const int transparency = media->FindItem("Transparency");
  ASSERT_GE(transparency, 0);
  // The entry's own key is skipped; duplex rules transparencies out.
  KeyValuePairList entries = {StringPair(L"*ZQMediaType", L"Plain"), StringPair(L"*ZQDuplex", L"DuplexNoTumble")};
  // The result tells whether any option was greyed. The entry's own *ZQMediaType pair must not
  // count, or Plain would rule out the other papers.
  EXPECT_TRUE(media->MarkMixedMediaConflicts(entries, wxString()));
  EXPECT_FALSE(box->IsItemEnabled(transparency));
  EXPECT_TRUE(box->IsItemEnabled(media->FindItem("Plain")));
  // A wildcard stands for the setting's current value.
  ASSERT_GE(M().SetCurrentValue(L"*ZQDuplex", L"None"), 0);
  entries = {StringPair(L"*ZQDuplex", L"*")};
  EXPECT_FALSE(media->MarkMixedMediaConflicts(entries, wxString()));
  // The marks are worked out anew with each call: with duplex at None the wildcard rules nothing
  // out, and Transparency is open again.
  EXPECT_TRUE(box->IsItemEnabled(transparency));
  EXPECT_TRUE(qvtest::SaveScreenshot(media, "controls", "combo", "mixedmedia"));
}

}  // namespace
