// What a person waits for in the main window over a loaded demo session,
// from the input to the end of the last frame the window paints for it
// (goal: under 100 ms each in a Release build): the window opened, each
// tab's first show, the Summary tab's first show and a preset taken from
// the presets list. Run under a display: scripts/env.sh's qv_with_display.
#include "WindowBench.h"

#include <string>

#include <wx/choice.h>

#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/presets/QVPresetBase.h"
#include "quillset/ui/tabs/QVDetailsTab.h"

namespace {

using namespace windowbench;

// What the report's time of each benchmark is: the wait from the input to
// the end of the last paint it causes, the picture settled (the quiet time
// that shows it settled is not counted; the CPU column counts it).
constexpr char kSettledLabel[] = "input to content settled";

QVDialogBox* OpenWindow() {
  QVUIManager& manager = *Demo().session->GetUIManager();
  if (manager.OpenMainUI(kInstance, "bench", nullptr, nullptr, false) != kMainUIReady) return nullptr;
  return dynamic_cast<QVDialogBox*>(manager.GetDialog());
}

void CloseWindow() {
  Demo().session->GetUIManager()->DestroyMainUI();
  Pump();
}

// A window opened, shown and painted, left to settle.
QVDialogBox* OpenSettled() {
  QVDialogBox* dialog = OpenWindow();
  if (!dialog) return nullptr;
  PaintWatch watch(dialog);
  dialog->Show();
  watch.Settle();
  return dialog;
}

// The window: from the host's call to the end of the last paint of the
// window shown.
void BM_WindowOpened(benchmark::State& state) {
  if (!Demo().Ok()) return state.SkipWithError("no demo session");
  for (auto _ : state) {
    PaintWatch watch;
    QVDialogBox* dialog = OpenWindow();
    if (!dialog) return state.SkipWithError("the window did not open");
    watch.Watch(dialog);
    dialog->Show();
    const double waited = watch.Settle();
    CloseWindow();
    if (waited <= 0) return state.SkipWithError("the window did not paint");
    state.SetIterationTime(waited);
  }
  state.SetLabel(kSettledLabel);
}
BENCHMARK(BM_WindowOpened)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// A tab's first show in a newly opened, settled window: from the choice of
// its tool to the end of the last paint it brings (-1 from `pick`: none,
// reported as `missing`).
template <typename Pick>
void TimeFirstShow(benchmark::State& state, Pick pick, const char* missing) {
  if (!Demo().Ok()) return state.SkipWithError("no demo session");
  std::string group;
  for (auto _ : state) {
    QVDialogBox* dialog = OpenSettled();
    if (!dialog) return state.SkipWithError("the window did not open");
    QVFrame* frame = dialog->GetMainFrame();
    const int tab = pick(*frame);
    if (tab < 0) {
      CloseWindow();
      return state.SkipWithError(missing);
    }
    if (QVGroupPanel* page = frame->GetPage(tab)) group = page->GetGroupName().ToStdString();
    PaintWatch watch(dialog);
    frame->SelectTab(tab);
    const double waited = watch.Settle();
    CloseWindow();
    if (waited <= 0) return state.SkipWithError("the page did not paint");
    state.SetIterationTime(waited);
  }
  state.SetLabel(group + ": " + kSettledLabel);
}

void BM_TabFirstShow(benchmark::State& state) {
  const int tab = static_cast<int>(state.range(0));
  TimeFirstShow(state, [tab](QVFrame& frame) { return tab < frame.GetTabCount() ? tab : -1; }, "no such tab");
}
BENCHMARK(BM_TabFirstShow)->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The Details tab's first show: it builds every other tab's controls, then
// fills its rows from them.
void BM_SummaryFirstShow(benchmark::State& state) {
  TimeFirstShow(state, [](QVFrame& frame) { return frame.FindTabIndex(L"KDSummary"); }, "no summary tab");
}
BENCHMARK(BM_SummaryFirstShow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The driver host's session in place of the bench's own while it lives:
// the driver's window has the presets list.
struct DriverSession {
  DriverSession() : own(std::move(DemoPointer())) { DemoPointer() = std::make_unique<DemoSession>(3, true); }
  ~DriverSession() {
    DemoPointer() = std::move(own);
    if (DemoPointer() && DemoPointer()->session) GetCtrlData().RegisterUISession(kInstance, DemoPointer()->session.get());
  }
  std::unique_ptr<DemoSession> own;
};

// The settings a preset of the bench changes, from the printer's defaults.
const wchar_t* const kPresetKeys[] = {L"*ZQDuplex", L"*ZQMediaType", L"*PageSize", L"*ZQStaple", L"*ZQColorMode"};

// A local preset taken from the driver window's presets list on a settled
// window showing the job at the printer's defaults, from the entry taken to
// the end of the last paint.
void BM_PresetTaken(benchmark::State& state) {
  DriverSession driver;
  if (!Demo().Ok()) return state.SkipWithError("no demo session");
  ZQControlInfo& model = Demo().Model();
  auto setKeys = [&](bool defaults) {
    for (const wchar_t* key : kPresetKeys) {
      std::vector<String> options;
      String now, initial;
      model.GetOptionKeys(key, options);
      model.GetPPDDefault(key, initial);
      if (defaults) {
        model.SetCurrentValue(key, initial);
        continue;
      }
      for (const String& o : options)
        if (o != initial) {
          model.SetCurrentValue(key, o);
          break;
        }
    }
  };
  setKeys(false);
  int kind = 2;
  KeyValuePairList saved;
  if (Demo().session->SavePreset(L"Bench", L"0", 0, saved, true, kind) < 0) return state.SkipWithError("no preset");
  for (auto _ : state) {
    setKeys(true);
    QVDialogBox* dialog = OpenSettled();
    if (!dialog) return state.SkipWithError("the window did not open");
    auto* presets = dynamic_cast<QVPresetBase*>(GetPresetsControl(*dialog->GetMainFrame()));
    int entry = -1;
    if (presets) {
      // As the list's first touch fills it.
      presets->FillPresetList(String(), false);
      presets->FindEntry(L"   Bench", entry);
    }
    if (entry < 0) {
      CloseWindow();
      return state.SkipWithError("the preset is not listed");
    }
    PaintWatch watch(dialog);
    presets->GetChoice()->SetSelection(entry);
    presets->OnPresetEntryChosen(dialog, entry);
    const double waited = watch.Settle();
    String duplex, initial;
    model.GetCurrentValue(kPresetKeys[0], duplex);
    model.GetPPDDefault(kPresetKeys[0], initial);
    CloseWindow();
    if (waited <= 0 || duplex == initial) return state.SkipWithError("the preset changed nothing shown");
    state.SetIterationTime(waited);
  }
  state.SetLabel(kSettledLabel);
}
BENCHMARK(BM_PresetTaken)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  // The VP host, over the description's defaults: without values every
  // choice would show empty.
  return RunWindowBenchmarks(argc, argv, 5, true, [] {
    InstallMainWindowFactory(L"");
    // The Details tab and the presets list as the library shows them.
    InstallDetailsTab();
    InstallPresetsControl();
  });
}
