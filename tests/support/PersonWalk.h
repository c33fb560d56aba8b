// A walk over a window as a person makes it, with real input only: a real
// click on each native control kind (choice, combo, radio button, check box,
// spin buttons, picture button); each number field reached by Tab, its text
// selected with Ctrl+A, and a letter between digits, an out-of-range number
// and a decimal with a comma typed into it (a character a field refuses
// changes nothing, its caret included); and Tab and Shift+Tab over the whole
// window (every stop shows the focus). After each step the caller's
// agreement check runs (what each field shows is what the job holds:
// FieldsShowTheJob in support/JobAgreement.h for setting-bound controls).
// Questions the steps raise show as boxes on the screen and are answered by
// keys with their default button, and recorded; a dialog a click opens is
// closed with Escape. For GUI test programs (they link qv_test_gui).
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/string.h>

class wxWindow;

namespace qvtest {

struct PersonWalk {
  wxWindow* root = nullptr;
  // Runs after every step; none checks focus and keys only.
  std::function<::testing::AssertionResult()> agrees;
  // Controls the walk leaves alone (one that prints, closes the window or
  // starts a long action).
  std::function<bool(wxWindow*)> leaveAlone;
  // At most this many controls of each kind are clicked or typed into, so
  // a walk stays short.
  std::size_t perKind = 6;
  // The number typed as out of range into every number field.
  wxString outOfRange = "99999";

  // What the walk met, for the caller's own assertions.
  std::vector<wxString> questions;  // the texts of the prompts answered
  std::vector<wxString> dialogs;    // the titles of the dialogs cancelled
  int clicked = 0;
  int typedInto = 0;
  int tabStops = 0;
};

// The whole walk: clicks, typing, then Tab and Shift+Tab. Fails at the first
// step after which the window disagrees with the job, a focused window is
// hidden, or a key does not move the focus.
::testing::AssertionResult WalkAsPerson(PersonWalk& walk);

// The parts of the walk on their own.
::testing::AssertionResult ClickEachControl(PersonWalk& walk);
::testing::AssertionResult TypeIntoNumberFields(PersonWalk& walk);
// From the first control that takes the focus, Tab until the focus comes
// back round (or leaves the walked window: a page or panel of a window is
// walked on its own), then Shift+Tab the same way back: every
// stop is shown and shows the focus, no key is swallowed, and the way back is
// the way forward reversed.
::testing::AssertionResult TabAround(PersonWalk& walk);

// The controls under `root` that the walk would click (shown, enabled), in
// window order.
std::vector<wxWindow*> ClickableControls(wxWindow* root);
// The number fields under `root` (spins and their composites).
std::vector<wxWindow*> NumberFields(wxWindow* root);

}  // namespace qvtest
