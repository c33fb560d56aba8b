// Helpers for test programs that run windows (label them GUI). Linking the
// GUI support library starts a wxApp with a display for the whole program.
#pragma once

#include <functional>
#include <utility>

#include <wx/dialog.h>
#include <wx/timer.h>

namespace qvtest {

// Handles the events and queued calls that are waiting.
void PumpEvents();
// Inside a dialog's modal loop the test's own loop is not running: then the
// events are handled by yielding to the loop that runs; otherwise PumpEvents.
bool AnyModalDialog();
void PumpEventsInAnyLoop();
// Handles events until done() holds or rounds run out; false when they ran out.
bool PumpUntil(const std::function<bool()>& done, int rounds = 20000);

// Runs `step` on the first modal dialog of type T; after about 10 s it gives
// up, and a dialog the step left open is ended with 5101.
template <class T>
class DialogStep : public wxTimer {
 public:
  explicit DialogStep(std::function<void(T&)> step) : m_step(std::move(step)) { Start(30); }
  void Notify() override {
    T* found = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<T*>(w))
        if (d->IsModal()) found = d;
    if (!found) {
      if (++m_ticks > 330) Stop();
      return;
    }
    Stop();
    std::function<void(T&)> step = std::move(m_step);
    m_step = nullptr;
    ran = true;
    if (step) step(*found);
    if (found->IsModal()) found->EndModal(5101);
  }
  bool ran = false;

 private:
  std::function<void(T&)> m_step;
  int m_ticks = 0;
};

}  // namespace qvtest
