// Helpers for test programs that run windows (label them GUI). Linking the
// GUI support library starts a wxApp with a display for the whole program.
#pragma once

#include <functional>
#include <utility>

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

class wxUIActionSimulator;

namespace qvtest {

// Handles the events and queued calls that are waiting.
void PumpEvents();
// Inside a dialog's modal loop the test's own loop is not running: then the
// events are handled by yielding to the loop that runs; otherwise PumpEvents.
bool AnyModalDialog();
void PumpEventsInAnyLoop();
// The program's one key simulator (making one costs 50 ms), after handling
// what is waiting.
wxUIActionSimulator& KeySimulator();
// Whether a shown button is pressed: one the keyboard activated is clicked by
// the toolkit a moment later.
bool AnyButtonPressed();
// Handles events until done() holds or rounds run out; false when they ran out.
bool PumpUntil(const std::function<bool()>& done, int rounds = 20000);

// Runs `step` on the first modal dialog of type T once it shows (a timer
// looks for it from inside its loop); a dialog the step left open is
// cancelled.
template <class T>
class DialogStep : public wxTimer {
 public:
  explicit DialogStep(std::function<void(T&)> step) : m_step(std::move(step)) { Start(30); }
  void Notify() override {
    T* found = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<T*>(w))
        if (d->IsModal()) found = d;
    // No deadline of its own: it watches for as long as it lives, so that a
    // dialog slow to open on a busy machine still gets its step; the call
    // that opens it bounds the wait.
    if (!found) return;
    Stop();
    std::function<void(T&)> step = std::move(m_step);
    m_step = nullptr;
    ran = true;
    if (step) step(*found);
    if (found->IsModal()) found->EndModal(wxID_CANCEL);
  }
  bool ran = false;

 private:
  std::function<void(T&)> m_step;
};

// How many dialogs are in their modal loop.
inline int ModalCount() {
  int n = 0;
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w)) n += d->IsModal() ? 1 : 0;
  return n;
}

// Runs `step` once a further modal dialog is open (inside its modal loop);
// after about a minute without one it runs anyway, so that a missing dialog
// fails instead of hanging (a busy machine of two cores can take more than
// ten seconds to build a large dialog under the sanitizers).
class NextModalStep : public wxTimer {
 public:
  explicit NextModalStep(std::function<void()> step) : m_step(std::move(step)), m_before(ModalCount()) { Start(30); }
  void Notify() override {
    if (ModalCount() <= m_before && ++m_ticks < 2000) return;
    Stop();
    std::function<void()> step = std::move(m_step);
    m_step = nullptr;
    if (step) step();
  }

 private:
  std::function<void()> m_step;
  int m_before;
  int m_ticks = 0;
};

}  // namespace qvtest
