// Checks every window test uses: a Tab walk with real keys, layout checks
// over measured sizes, and screenshots. For GUI test programs (they link
// qv_test_gui); each check returns a gtest assertion result to EXPECT or ASSERT.
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/scrolwin.h>
#include <wx/string.h>
#include <wx/timer.h>

class wxChoice;
class wxDialog;
class wxWindow;

namespace qvtest {

// Real key presses (wxUIActionSimulator): they reach the window with the
// keyboard focus as a person's would. The toolkit handles them before these
// return.
void PressKey(int keyCode, int modifiers = 0);
void TypeText(const wxString& text);

// Brings the focus to the window as a person does with the keyboard: its
// top-level window raised, then Tab (or Shift+Tab, the shorter way round)
// until the focus is on the window (on its first part for a composite);
// false when the focus did not arrive. Each field passed on the way is left
// as a person leaves it, so its own check runs. A radio button is reached at
// its group, then by the arrow keys, which choose each button they pass.
bool FocusWithKeyboard(wxWindow* window);
// Selects the whole text of the focused field by keys (Ctrl+A).
void SelectAllByKeys();
// Whether a native drop-down list shows its open list.
bool IsNativeListOpen(const wxChoice* choice);
// A mouse click on the window (in its middle, or at `at` in its client
// area), handled before this returns.
void ClickOn(wxWindow* window, wxPoint at = wxDefaultPosition);

// While one lives, every message box the toolkit shows is answered on the
// screen by keys as a person answers it (Enter takes its default button,
// Escape closes it, Alt+Y and Alt+N answer Yes and No, Ok clicks its OK button),
// and every further
// modal dialog that opens is closed with Escape; both are recorded. The
// prompt hook is taken away meanwhile, so that each question shows as a box.
// A dialog that stays after a few presses of its key is ended (and recorded
// as stuck) so that nothing hangs.
// While it lives, every question shows as a box on the screen: the prompt
// hook the session tests set is taken away, and put back when it goes.
class BoxesOnScreen {
 public:
  BoxesOnScreen();
  ~BoxesOnScreen();
  BoxesOnScreen(const BoxesOnScreen&) = delete;
  BoxesOnScreen& operator=(const BoxesOnScreen&) = delete;

 private:
  std::function<void()> m_restore;
};

// A mark of its own for an answerer of boxes to leave on those it answered
// (a GLib quark): two answerers that live at once each answer a box once.
unsigned NewAnswerMark();

class ScreenAnswers : public wxTimer {
 public:
  enum class Answer { Default, Escape, Yes, No, Ok };
  explicit ScreenAnswers(Answer answer = Answer::Default, bool closeDialogs = true);
  // How a further modal dialog is answered: Escape closes it; Default
  // presses its default button by its mnemonic (Alt and the letter), or
  // Enter for one without, and Escape if that does not end it.
  Answer dialogAnswer = Answer::Escape;
  // Dialogs a test drives itself, left alone.
  std::function<bool(wxDialog*)> spare;
  ~ScreenAnswers() override;
  void Notify() override;
  // What the boxes said: "caption: message" each, and each apart.
  std::vector<wxString> boxes;
  struct Box {
    wxString caption, message;
    // Shown as an error (wxICON_ERROR).
    bool error = false;
  };
  std::vector<Box> shown;
  // The titles of the dialogs answered.
  std::vector<wxString> dialogs;
  // Dialogs that Escape did not close (they were ended, so that nothing
  // hangs); a person could not have left them.
  std::vector<wxString> stuck;
  Answer answer;

 private:
  bool m_closeDialogs;
  std::vector<wxWindow*> m_before;
  int m_boxTicks = 0;
  unsigned m_mark = NewAnswerMark();
  wxWindow* m_dialog = nullptr;
  int m_dialogTicks = 0;
  BoxesOnScreen m_onScreen;
};

// One stop of a Tab walk: the control that must hold the focus there (the
// focused window is it, or a part of it when it is a composite control).
struct TabStop {
  wxWindow* control;
  const char* name;
};

// From the current focus, presses Tab (Shift+Tab when `forward` is false)
// once per stop and checks after each press that the focus went to that
// stop (FindFocus(), or for a native control whose focus the toolkit does not
// track, the window whose native widget holds it: KeyboardFocusWindow). A stop fails when the focus goes elsewhere or nowhere, when the
// focused window is hidden, when the stop shows no focus (its picture is the
// same as before the focus came), or when it swallows the key (Tab pressed on
// it does not move the focus; checked for the last stop too, with one more
// press).
::testing::AssertionResult WalkTab(const std::vector<TabStop>& stops, bool forward = true);

// Layout of every shown window under `root`, by measured sizes: a label's
// text (static texts, buttons, check boxes, drawn faces, and a one-line text
// field's value) fits its room; no window overlaps a shown sibling; nothing
// lies outside its parent's (virtual) area.
::testing::AssertionResult CheckLayout(wxWindow* root);

// Whether the window shows a scroll bar of that orientation (wxHORIZONTAL or
// wxVERTICAL) that a person can see at once: on GTK not an overlay one,
// which shows only under the pointer.
bool HasVisibleScrollbar(wxWindow* window, int orientation);

// Every shown control under the scrolled page whose right edge lies past the
// page's client width has a visible horizontal scroll bar to reach it.
::testing::AssertionResult ControlsReachable(wxScrolledWindow* page);

// Saves what the window shows, cropped to it with a small margin, as
// <build>/screenshots/<folder>/<window>-<state>.png. Fails on a picture of
// one colour (it is still saved, to be looked at) or one not written.
::testing::AssertionResult SaveScreenshot(wxWindow* window, const wxString& folder, const wxString& window_name,
                                          const wxString& state);

// Writes a picture as PNG with light compression: the pictures are for
// looking at, and the default level costs the tests more than it saves.
bool SavePng(const wxImage& picture, const wxString& path);

}  // namespace qvtest
