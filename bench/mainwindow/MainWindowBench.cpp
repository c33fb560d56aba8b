// The main window over a loaded demo session: from the factory's call to the
// frame's first paint (goal: under 150 ms), and each tab's first show, from
// its choice to its page's first paint (goal: under 50 ms). Run under a
// display: scripts/env.sh's qv_with_display.
#include "WindowBench.h"

#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/tabs/QVDetailsTab.h"

namespace {

using namespace windowbench;

QVDialogBox* OpenWindow() {
  QVUIManager& manager = *Demo().session->GetUIManager();
  if (manager.OpenMainUI(kInstance, "bench", nullptr, nullptr, false) != kMainUIReady) return nullptr;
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
  // The VP host, over the description's defaults: without values every
  // choice would show empty.
  return RunWindowBenchmarks(argc, argv, 5, true, [] {
    InstallMainWindowFactory(L"");
    // The Details tab as the library shows it.
    InstallDetailsTab();
  });
}
