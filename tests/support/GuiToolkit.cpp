// Toolkit start-up for GUI test programs: a wxApp with a display and an
// active event loop, so that windows, timers and queued calls work.
#include <dlfcn.h>

#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/utils.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <gtk/gtk.h>

#include "tests/support/GuiTest.h"
#include "tests/support/TestEnv.h"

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
  // Each state is drawn as it ends, without the theme's fades: a picture
  // taken after a change never catches a control half way through one.
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_set(settings, "gtk-enable-animations", FALSE, nullptr);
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

// The events handled by the loop that runs (a modal dialog's): each round
// first waits until the display server has handled every request made so far
// (a round trip), so the events they cause are in; done once a round finds
// nothing waiting, after 60 ms at most. Time for drawing is the callers' to
// give, as outside a modal loop.
void YieldToActiveLoop() {
  for (int i = 0; i < 30; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop) loop->YieldFor(wxEVT_CATEGORY_ALL);
    if (Display* display = static_cast<Display*>(wxGetDisplay())) XSync(display, False);
    wxTheApp->ProcessPendingEvents();
    if (!wxTheApp->HasPendingEvents() && !(loop && loop->Pending())) return;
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

namespace {

// The toolkit's widget calls, found in the running process (the windowing
// library brought them in; their headers are not part of the build).
struct WidgetCalls {
  using TypeGetter = unsigned long (*)();
  TypeGetter buttonType = nullptr, containerType = nullptr;
  int (*isA)(void*, unsigned long) = nullptr;
  int (*stateFlags)(void*) = nullptr;
  void (*forAll)(void*, void (*)(void*, void*), void*) = nullptr;
  bool ok = false;
  WidgetCalls() {
    buttonType = reinterpret_cast<TypeGetter>(dlsym(RTLD_DEFAULT, "gtk_button_get_type"));
    containerType = reinterpret_cast<TypeGetter>(dlsym(RTLD_DEFAULT, "gtk_container_get_type"));
    isA = reinterpret_cast<int (*)(void*, unsigned long)>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    stateFlags = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_state_flags"));
    forAll = reinterpret_cast<void (*)(void*, void (*)(void*, void*), void*)>(
        dlsym(RTLD_DEFAULT, "gtk_container_forall"));
    ok = buttonType && containerType && isA && stateFlags && forAll;
  }
};

const WidgetCalls& Calls() {
  static const WidgetCalls calls;
  return calls;
}

// A button the keyboard activated (its mnemonic, or Enter on the default
// button) shows pressed until the toolkit clicks it, a quarter second later.
void FindPressedButton(void* widget, void* found) {
  const WidgetCalls& gtk = Calls();
  if (*static_cast<bool*>(found) || !widget) return;
  if (gtk.isA(widget, gtk.buttonType()) && (gtk.stateFlags(widget) & 1 /* active */)) {
    *static_cast<bool*>(found) = true;
    return;
  }
  if (gtk.isA(widget, gtk.containerType())) gtk.forAll(widget, FindPressedButton, found);
}

}  // namespace

wxUIActionSimulator& KeySimulator() {
  // Made once: making a simulator opens a display connection and waits
  // 50 ms. What a new one would handle first is handled here.
  static wxUIActionSimulator* simulator = new wxUIActionSimulator;
  PumpEventsInAnyLoop();
  return *simulator;
}

bool AnyButtonPressed() {
  if (!Calls().ok) return false;
  bool found = false;
  for (wxWindow* top : wxTopLevelWindows)
    if (top->IsShown()) FindPressedButton(top->GetHandle(), &found);
  return found;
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
