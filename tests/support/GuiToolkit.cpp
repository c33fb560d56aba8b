// Toolkit start-up for GUI test programs: a wxApp with a display and an
// active event loop, so that windows, timers and queued calls work.
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/utils.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "support/GuiTest.h"
#include "support/TestEnv.h"

namespace qvtest {

namespace {

class TestApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

std::unique_ptr<wxGUIEventLoop> g_loop;

// A failed toolkit assertion fails the running test instead of opening the
// toolkit's assertion dialog, which would wait for a click that never comes.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "toolkit assertion " << cond.utf8_str().data() << " in " << func.utf8_str().data() << ": "
      << msg.utf8_str().data();
}

}  // namespace

bool InitToolkit(int& argc, char** argv) {
  wxSetAssertHandler(FailOnAssert);
  wxApp::SetInstance(new TestApp);
  // Started as a counted reference: the libraries that take and release one
  // of their own (the server data manager's sessions) never bring the count
  // to nought, which would end the toolkit and the application under the test.
  if (!wxInitialize(argc, argv)) return false;
  if (!wxTheApp->CallOnInit()) return false;
  g_loop.reset(new wxGUIEventLoop);
  wxEventLoopBase::SetActive(g_loop.get());
  return true;
}

void ShutdownToolkit() {
  if (wxTheApp) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
  }
  wxEventLoopBase::SetActive(nullptr);
  g_loop.reset();
  wxEntryCleanup();
}

namespace {

// The events handled by the loop that runs (a modal dialog's): for 60 ms.
void YieldToActiveLoop() {
  for (int i = 0; i < 30; ++i) {
    wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_ALL);
    wxMilliSleep(2);
  }
}

// Whether the test's own loop may dispatch: not inside another loop's run,
// also a modal loop whose dialog has just been ended (it stays the running
// one until its Run returns).
bool InOwnLoop() {
  wxEventLoopBase* active = wxEventLoopBase::GetActive();
  return !g_loop || !active || active == g_loop.get();
}

}  // namespace

void PumpEvents() {
  if (!wxTheApp) return;
  if (!InOwnLoop()) {
    YieldToActiveLoop();
    return;
  }
  wxTheApp->ProcessPendingEvents();
  while (g_loop && g_loop->Pending()) g_loop->Dispatch();
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}

bool AnyModalDialog() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w))
      if (d->IsModal()) return true;
  return false;
}

void PumpEventsInAnyLoop() {
  if (!wxTheApp) return;
  if (!AnyModalDialog() && InOwnLoop()) {
    PumpEvents();
    return;
  }
  YieldToActiveLoop();
}

bool PumpUntil(const std::function<bool()>& done, int rounds) {
  for (int i = 0; i < rounds; ++i) {
    if (done()) return true;
    PumpEvents();
    // Another thread may be about to queue what we wait for.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return done();
}

}  // namespace qvtest
