// The timers of the drawn controls (press-and-repeat, crawling text) come from
// one maker, so a test can hand out timers that run only when it says so.
#pragma once

#include <wx/timer.h>

using ControlTimerMaker = wxTimer* (*)(wxEvtHandler* owner, int id);

// A new timer owned by the caller that notifies `owner`.
wxTimer* MakeControlTimer(wxEvtHandler* owner, int id = wxID_ANY);
// Replaces the maker; null restores the toolkit's timers.
void SetControlTimerMaker(ControlTimerMaker maker);
