// The person walk's agreement check for setting-bound controls: what each
// field shows is what the job holds. For GUI test programs that link the
// setting-bound controls (qv_test_settings).
#pragma once

#include <gtest/gtest.h>

class wxWindow;

namespace qvtest {

// Every shown setting-bound control under `root` whose value is one text (a
// choice, check box, radio group, integer, decimal or unit spin, text field,
// print range, picture-button row)
// shows, converted by its own rule, the value its job holds: the same text,
// or the same number; an empty field (an unchecked check box) for a setting
// without a value.
::testing::AssertionResult FieldsShowTheJob(wxWindow* root);

}  // namespace qvtest
