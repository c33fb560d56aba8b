// A walk over a window with the keyboard alone, as a person who uses no
// mouse makes it: every Alt+letter the window announces, and Tab to the end
// and Shift+Tab back. Real keys only (wxUIActionSimulator); the focus is
// read as the window library knows it (FindFocus), which a screen reader
// follows too. For GUI test programs (they link qv_test_gui).
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/string.h>

class wxWindow;

namespace qvtest {

struct MnemonicWalk {
  wxWindow* root = nullptr;
  // Controls whose letter is not pressed (one that prints or closes the
  // window); their letters still count as announced.
  std::function<bool(wxWindow*)> leaveAlone;
  // Runs after each press, to bring the window back to where the walk
  // started (a letter that opened another tab).
  std::function<void()> restore;
  // What the walk met, for the caller's own assertions.
  std::vector<wxString> letters;  // "Alt+L: Layout", in the order pressed
  std::vector<wxString> dialogs;  // the titles of the dialogs a press opened
};

// Every letter a shown, enabled control under the root announces (the
// letter its label marks, or "(Alt+X)" in its tool tip or its description for
// readers) is announced by that
// control alone, and Alt with it reaches the control: the focus goes to it
// (or, for a label, to a control after it), or it acts (a button's click, a
// box's check). A dialog a press opens is closed with Escape.
::testing::AssertionResult PressEachMnemonic(MnemonicWalk& walk);

// From the focus the window has, Tab until the focus comes round to where it
// started, then Shift+Tab as many times: at every stop the window library
// names a shown control of the window as focused (FindFocus), and the way
// back is the way forward reversed. `stops`, when given, gets the stops.
::testing::AssertionResult TabRoundTrip(wxWindow* root, std::vector<wxWindow*>* stops = nullptr);

// TabRoundTrip, and every control under the root a person works with (shown,
// enabled, taking the focus from the keyboard; for a window with windows
// inside, those that are such controls) is
// a stop of the round or holds or lies in one; a radio button or a strip's
// tab is reached through the stop of its group.
::testing::AssertionResult TabReachesEveryControl(wxWindow* root, std::vector<wxWindow*>* stops = nullptr);

}  // namespace qvtest
