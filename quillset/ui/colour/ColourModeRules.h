// Window-free rules of the colour-mode controls: writing a new mode around the
// colour expert's settings, and the expert's reset after a mode change.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/String.h"

class QVUISession;
class ZQControlInfo;

namespace qvcolour {

// Writes a new colour mode: the colour expert's option flags are cleared
// around `write`, which commits the value and settles its conflict and
// answers the status. A non-negative status with the key's printer-default
// option ("ZQColorModeDEF", exact) resets every expert setting to its
// description default, current values only.
int32_t WriteColorMode(ZQControlInfo& model, const String& key, const String& value,
                       const std::function<int32_t()>& write);

// After the mode became `mode`: unless it is "CMYK" with the colour expert,
// each expert setting with a value takes its target (the server's colour
// default online, else the description default); a target's conflict is
// settled by the conflict dialog's own choices, or shown when it has none.
// Then the main window hears of every such key and the mode key last.
void ResetColorExpertForMode(QVUISession& session, const String& mode);

}  // namespace qvcolour
