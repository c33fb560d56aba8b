/*
 * Makes control timers through one replaceable maker; with none set, each call makes a plain
 * wxTimer for the owner.
 */
#include "quillset/uibase/controls/ControlTimer.h"

#include "framework/Seam.h"

namespace {

qv::Seam<ControlTimerMaker> g_controlTimerMaker;

}  // namespace

wxTimer* MakeControlTimer(wxEvtHandler* owner, int id) {
  if (g_controlTimerMaker) return g_controlTimerMaker(owner, id);
  return new wxTimer(owner, id);
}

void SetControlTimerMaker(ControlTimerMaker maker) { g_controlTimerMaker.Set(maker); }
