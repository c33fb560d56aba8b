// A setting-bound control given an option as a person picks it, with real
// input only (support/PickKit.h, support/HostRoadKit.h). For GUI test
// programs of the settings windows (they link qv_test_settings).
#pragma once

#include "framework/String.h"

class QVUIBase;

namespace qvtest {

// The option `keyword` picked the way the control's kind is: a combo's row
// of the option's text chosen with the mouse and keys, a toolkit choice's
// entry from its list, an open list's row by keys, a check box set by Space,
// a radio button reached by the arrows. False when the control offers no way
// to the option or the job does not then hold it.
bool PickOption(QVUIBase* control, const String& keyword);

}  // namespace qvtest
