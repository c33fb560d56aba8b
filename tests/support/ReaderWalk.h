// What a screen reader finds in a window: the toolkit's accessibility tree
// (ATK objects exist in the process even with the bus turned off).
#pragma once

#include <gtest/gtest.h>

class wxWindow;

namespace qvtest {

// Every object of the window's accessibility tree that a person can reach
// (shown, focusable and enabled) has a name and a role other than a plain
// box's. A fault names the object's role,
// its widget's kind and the window it belongs to.
::testing::AssertionResult CheckNamedForReaders(wxWindow* root);

// No text the window shows or names a control by (labels, buttons, check
// and radio texts, drawn faces, names for screen readers) is a setting's raw
// key ("*ZQDuplex", "Label *ZQDuplex"): a '*' followed by a letter.
::testing::AssertionResult CheckNoRawKeys(wxWindow* root);

}  // namespace qvtest
