// Control timers that run only when a test fires them: installed as the
// controls' timer maker for the life of a ManualTimers object.
#pragma once

#include <algorithm>
#include <vector>

#include <wx/timer.h>

#include "quillset/uibase/controls/ControlTimer.h"

namespace uitest {

class ManualTimer : public wxTimer {
 public:
  ManualTimer(wxEvtHandler* owner, int id);
  ~ManualTimer() override;
  bool Start(int milliseconds = -1, bool oneShot = false) override {
    interval = milliseconds;
    running = true;
    return true;
  }
  void Stop() override { running = false; }
  // Delivers one tick to the owner, as the toolkit's timer would.
  void Fire() { Notify(); }

  int interval = 0;
  bool running = false;
};

class ManualTimers {
 public:
  ManualTimers() {
    live().clear();
    SetControlTimerMaker([](wxEvtHandler* owner, int id) -> wxTimer* { return new ManualTimer(owner, id); });
  }
  ~ManualTimers() { SetControlTimerMaker(nullptr); }
  // The timer made last that still exists; null when none.
  static ManualTimer* Last() { return live().empty() ? nullptr : live().back(); }
  static std::vector<ManualTimer*>& live() {
    static std::vector<ManualTimer*> timers;
    return timers;
  }
};

inline ManualTimer::ManualTimer(wxEvtHandler* owner, int id) : wxTimer(owner, id) {
  ManualTimers::live().push_back(this);
}

inline ManualTimer::~ManualTimer() {
  auto& timers = ManualTimers::live();
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

}  // namespace uitest
