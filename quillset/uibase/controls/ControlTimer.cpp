#include "quillset/uibase/controls/ControlTimer.h"

namespace {

ControlTimerMaker g_controlTimerMaker = nullptr;

}  // namespace

wxTimer* MakeControlTimer(wxEvtHandler* owner, int id) {
  if (g_controlTimerMaker) return g_controlTimerMaker(owner, id);
  return new wxTimer(owner, id);
}

void SetControlTimerMaker(ControlTimerMaker maker) { g_controlTimerMaker = maker; }
