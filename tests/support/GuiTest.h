// Helpers for test programs that run windows (label them GUI). Linking the
// GUI support library starts a wxApp with a display for the whole program.
#pragma once

#include <functional>

namespace qvtest {

// Handles the events and queued calls that are waiting.
void PumpEvents();
// Inside a dialog's modal loop the test's own loop is not running: then the
// events are handled by yielding to the loop that runs; otherwise PumpEvents.
bool AnyModalDialog();
void PumpEventsInAnyLoop();
// Handles events until done() holds or rounds run out; false when they ran out.
bool PumpUntil(const std::function<bool()>& done, int rounds = 20000);

}  // namespace qvtest
