// Checks every window test uses: a Tab walk with real keys, layout checks
// over measured sizes, and screenshots. For GUI test programs (they link
// qv_test_gui); each check returns a gtest assertion result to EXPECT or ASSERT.
#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <wx/scrolwin.h>
#include <wx/string.h>

class wxWindow;

namespace qvtest {

// Real key presses (wxUIActionSimulator): they reach the window with the
// keyboard focus as a person's would. The toolkit handles them before these
// return.
void PressKey(int keyCode, int modifiers = 0);
void TypeText(const wxString& text);

// Gives the window's top-level window the keyboard focus and puts the focus
// on the window (on its first part for a composite); false when the focus
// did not arrive.
bool FocusWithKeyboard(wxWindow* window);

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

}  // namespace qvtest
