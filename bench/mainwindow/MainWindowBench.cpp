// The main window over a loaded demo session: from the factory's call to the
// frame's first paint (goal: under 150 ms), and each tab's first show, from
// its choice to its page's first paint (goal: under 50 ms). Run under a
// display: scripts/env.sh's qv_with_display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "qvmanager/FakeTable.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uitext/QVCtrlData.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/tabs/QVDetailsTab.h"

namespace {

constexpr int kInstance = 7;

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

std::unique_ptr<wxGUIEventLoop> g_loop;

void Pump() {
  wxTheApp->ProcessPendingEvents();
  while (g_loop->Pending()) g_loop->Dispatch();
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

// The demo server with one job and a settings session on it, in the VP host.
struct DemoSession {
  qvtest::FakeTable table{25};
  std::unique_ptr<QVServer> server;
  std::unique_ptr<QVUISession> session;
  DemoSession() {
    table.server.serverData = std::string("Demo1") + QV_DEMO_PPD;
    server = std::make_unique<QVServer>(0, table.get());
    if (!server->RunInitInfo()) return;
    server->Jobs().push_back(new QVJob(0, L"id0", L"job0", L"pdf", 0));
    int mode = 5;
    session = std::make_unique<QVUISession>(server.get(), &mode, 0, L"bench");
    session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, session.get());
    ZQControlInfo* model = session->GetControlInfo();
    model->CreateMultiJobInfo();
    session->GetJobManager()->Jobs().push_back(server->Jobs()[0]);
    model->AddJob();
    model->SetSelectedJobs({0});
    model->MergeSelectedJobValues();
    // The description's defaults, as a session opened on a real job has
    // them: without values every choice would show empty.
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
};

std::unique_ptr<DemoSession> g_demo;

DemoSession& Demo() { return *g_demo; }

QVDialogBox* OpenWindow() {
  QVUIManager& manager = *Demo().session->GetUIManager();
  if (manager.OpenMainUI(kInstance, "bench", nullptr, nullptr, false) != 5100) return nullptr;
  return dynamic_cast<QVDialogBox*>(manager.GetDialog());
}

void CloseWindow() {
  Demo().session->GetUIManager()->DestroyMainUI();
  Pump();
}

void BM_FrameToFirstPaint(benchmark::State& state) {
  if (!Demo().Ok()) return state.SkipWithError("no demo session");
  for (auto _ : state) {
    QVDialogBox* dialog = OpenWindow();
    if (!dialog) return state.SkipWithError("the window did not open");
    bool painted = false;
    dialog->GetMainFrame()->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
      painted = true;
      e.Skip();
    });
    dialog->Show();
    if (!PumpUntil([&] { return painted; })) return state.SkipWithError("no paint within two seconds");
    state.PauseTiming();
    CloseWindow();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

// Times the first show of the tab that `pick` finds in a newly opened and
// shown window (-1: none, reported as `missing`).
template <typename Pick>
void TimeFirstShow(benchmark::State& state, Pick pick, const char* missing) {
  if (!Demo().Ok()) return state.SkipWithError("no demo session");
  for (auto _ : state) {
    state.PauseTiming();
    QVDialogBox* dialog = OpenWindow();
    if (!dialog) return state.SkipWithError("the window did not open");
    dialog->Show();
    Pump();
    QVFrame* frame = dialog->GetMainFrame();
    const int tab = pick(*frame);
    if (tab < 0) {
      CloseWindow();
      return state.SkipWithError(missing);
    }
    // The page's own paint ends the showing: on GTK 3 Update() forces none.
    bool painted = false;
    QVGroupPanel* page = frame->GetPage(tab);
    page->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
      painted = true;
      e.Skip();
    });
    state.ResumeTiming();
    frame->SelectTab(tab);
    const bool shown = PumpUntil([&] { return painted; });
    state.PauseTiming();
    CloseWindow();
    if (!shown) return state.SkipWithError("the page did not paint within two seconds");
    state.ResumeTiming();
  }
}

void BM_TabFirstShow(benchmark::State& state) {
  const int tab = static_cast<int>(state.range(0));
  TimeFirstShow(state, [tab](QVFrame& frame) { return tab < frame.GetTabCount() ? tab : -1; }, "no such tab");
}
BENCHMARK(BM_TabFirstShow)->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->Iterations(10);

// The Details tab's first show (goal: under 50 ms in a Release build): it
// builds every other tab's controls, then fills its rows from them.
void BM_SummaryFirstShow(benchmark::State& state) {
  TimeFirstShow(state, [](QVFrame& frame) { return frame.FindTabIndex(L"KDSummary"); }, "no summary tab");
}
BENCHMARK(BM_SummaryFirstShow)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
  g_loop = std::make_unique<wxGUIEventLoop>();
  wxEventLoopBase::SetActive(g_loop.get());
  // The session's settings go to a folder of their own.
  char folder[] = "/tmp/qv-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  setenv("QV_CONFIG_DIR", folder, 1);
  InstallMainWindowFactory(L"");
  // The Details tab as the library shows it.
  InstallDetailsTab();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  g_demo = std::make_unique<DemoSession>();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_demo.reset();
  wxEventLoopBase::SetActive(nullptr);
  g_loop.reset();
  wxEntryCleanup();
  wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
  return 0;
}
