// The start of a benchmark program with windows (run under a display:
// scripts/env.sh's qv_with_display): the toolkit's windows with an event loop
// the benchmarks pump, the demo server with one job and a settings session
// on it, and the session's settings in a folder of their own.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include "quillset/qvmanager/FakeTable.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"

namespace windowbench {

constexpr int kInstance = 7;

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

inline std::unique_ptr<wxGUIEventLoop>& Loop() {
  static std::unique_ptr<wxGUIEventLoop> loop;
  return loop;
}

inline void Pump() {
  wxTheApp->ProcessPendingEvents();
  while (Loop()->Pending()) Loop()->Dispatch();
  wxTheApp->ProcessIdle();
}

// Runs events until `done` holds; false after two seconds.
template <typename F>
bool PumpUntil(F done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Pump();
  }
  return true;
}

// The frames a top-level window paints (GTK's frame clock), and the wait a
// person has: from the watch's start (the input) to the end of the last
// frame painted before the window stays quiet.
class PaintWatch {
 public:
  PaintWatch() : m_start(Clock::now()) {}
  explicit PaintWatch(wxWindow* window) : PaintWatch() { Watch(window); }
  ~PaintWatch() { Unwatch(); }
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  // From now on the window's frames are counted (it is realised for it).
  void Watch(wxWindow* window) {
    Unwatch();
    GtkWidget* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    if (!widget) return;
    gtk_widget_realize(widget);
    GdkWindow* native = gtk_widget_get_window(widget);
    m_clock = native ? gdk_window_get_frame_clock(native) : nullptr;
    if (!m_clock) return;
    g_object_ref(m_clock);
    m_signal = g_signal_connect(m_clock, "after-paint", G_CALLBACK(&PaintWatch::AfterPaint), this);
  }
  // Runs events until no frame was painted for `quiet` (at most two
  // seconds); the seconds from the start to the end of the last frame, 0
  // without one.
  double Settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(150)) {
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    auto calm = Clock::now();
    int frames = -1;
    while (Clock::now() < deadline) {
      Pump();
      if (m_frames != frames) {
        frames = m_frames;
        calm = Clock::now();
      } else if (Clock::now() - calm > quiet) {
        break;
      }
      g_usleep(500);
    }
    if (m_frames == 0) return 0;
    return std::chrono::duration<double>(m_last - m_start).count();
  }

 private:
  using Clock = std::chrono::steady_clock;
  static void AfterPaint(GdkFrameClock*, gpointer self) {
    auto* watch = static_cast<PaintWatch*>(self);
    ++watch->m_frames;
    watch->m_last = Clock::now();
  }
  void Unwatch() {
    if (!m_clock) return;
    // A window destroyed meanwhile took its clock's handlers with it.
    if (g_signal_handler_is_connected(m_clock, m_signal)) g_signal_handler_disconnect(m_clock, m_signal);
    g_object_unref(m_clock);
    m_clock = nullptr;
  }
  Clock::time_point m_start, m_last;
  GdkFrameClock* m_clock = nullptr;
  gulong m_signal = 0;
  int m_frames = 0;
};

// The demo server with one job and a settings session on it in a host mode;
// with `defaults`, the settings without a value take the description's
// default, as a session opened on a real job has them.
struct DemoSession {
  qvtest::FakeTable table{25};
  std::unique_ptr<QVServer> server;
  std::unique_ptr<QVUISession> session;
  DemoSession(int mode, bool defaults) {
    table.server.serverData = std::string("Demo1") + QV_DEMO_PPD;
    server = std::make_unique<QVServer>(0, table.get());
    if (!server->RunInitInfo()) return;
    server->Jobs().push_back(new QVJob(0, L"id0", L"job0", L"pdf", 0));
    session = std::make_unique<QVUISession>(server.get(), &mode, 0, L"bench");
    session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, session.get());
    ZQControlInfo* model = &Model();
    model->CreateMultiJobInfo();
    session->GetJobManager()->Jobs().push_back(server->Jobs()[0]);
    model->AddJob();
    model->SetSelectedJobs({0});
    model->MergeSelectedJobValues();
    if (!defaults) return;
    std::vector<String> keys;
    model->GetAllKeys(keys, false);
    for (const String& key : keys) {
      String now, initial;
      model->GetCurrentValue(key, now);
      if (!IsEmptyString(now) || model->GetPPDDefault(key, initial) < 0 || initial.empty()) continue;
      model->SetCurrentValue(key, initial);
    }
  }
  ~DemoSession() {
    if (session) session->GetUIManager()->DestroyMainUI();
    Pump();
    GetCtrlData().UnregisterUISession(kInstance);
  }
  bool Ok() const { return session && session->IsUsable(); }
  // The model to arrange the bench's state on, as the server and the host
  // would; windows only read it.
  ZQControlInfo& Model() { return *const_cast<ZQControlInfo*>(session->GetControlInfo()); }
};

inline std::unique_ptr<DemoSession>& DemoPointer() {
  static std::unique_ptr<DemoSession> demo;
  return demo;
}
inline DemoSession& Demo() { return *DemoPointer(); }

// Starts the toolkit, lets `install` put the windows' factories in place,
// makes the demo session and runs the benchmarks the command line names.
inline int RunWindowBenchmarks(int argc, char** argv, int mode, bool defaults, const std::function<void()>& install) {
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
  // The theme's fades off, as in the window tests: the wait timed is the
  // window's own work and paint, not a transition of 200 ms the theme
  // runs after it.
  if (GtkSettings* settings = gtk_settings_get_default())
    g_object_set(settings, "gtk-enable-animations", FALSE, nullptr);
  Loop() = std::make_unique<wxGUIEventLoop>();
  wxEventLoopBase::SetActive(Loop().get());
  char folder[] = "/tmp/qv-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  setenv("QV_CONFIG_DIR", folder, 1);
  install();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  DemoPointer() = std::make_unique<DemoSession>(mode, defaults);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  DemoPointer().reset();
  wxEventLoopBase::SetActive(nullptr);
  Loop().reset();
  wxEntryCleanup();
  wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
  return 0;
}

}  // namespace windowbench
