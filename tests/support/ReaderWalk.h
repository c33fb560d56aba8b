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

}  // namespace qvtest
