// The main window's presets choice filled with 1,000 to 8,000 local presets
// of the job's device (goal: 8,000 well under a second, the cost linear in
// their number), beside the toolkit's choice filled one entry at a time and
// in one call. Run under a display: scripts/env.sh's qv_with_display.
#include <vector>

#include <wx/choice.h>
#include <wx/frame.h>

#include "WindowBench.h"

#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/mainwindow/MainWindowFactory.h"
#include "quillset/uibase/controls/ChoiceFill.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/mainwindow/QVDialogBox.h"
#include "quillset/ui/presets/QVPresetBase.h"

namespace {

using namespace windowbench;

// The model holds exactly `count` local presets of the job's device.
void HoldPresets(int count) {
  ZQControlInfo& model = Demo().Model();
  std::vector<String> names;
  model.GetTemplateNamesOfKind(names, 2);
  for (const String& name : names) {
    int kind = 2;
    model.RemoveTemplate(name, kind);
  }
  for (int i = 0; i < count; ++i) {
    int kind = 2;
    model.SaveJobTemplate(wxString::Format(L"Preset %05d", i), L"1", 0, KeyValuePairList(), false, kind);
  }
}

// The window's presets choice filled anew, its list as long as the presets.
void BM_PresetsFill(benchmark::State& state) {
  if (!Demo().Ok()) return state.SkipWithError("no demo session");
  HoldPresets(static_cast<int>(state.range(0)));
  QVUIManager& manager = *Demo().session->GetUIManager();
  if (manager.OpenMainUI(kInstance, "bench", nullptr, nullptr, false) != kMainUIReady)
    return state.SkipWithError("the window did not open");
  auto* dialog = dynamic_cast<QVDialogBox*>(manager.GetDialog());
  auto* presets = dialog ? dynamic_cast<QVPresetBase*>(GetPresetsControl(*dialog->GetMainFrame())) : nullptr;
  if (!presets) return state.SkipWithError("no presets choice");
  dialog->Show();
  Pump();
  for (auto _ : state) {
    presets->FillPresetList(String(), false);
    Pump();
  }
  if (presets->GetChoice()->GetCount() < unsigned(state.range(0)))
    state.SkipWithError("the choice lacks presets");
  state.SetComplexityN(state.range(0));
  manager.DestroyMainUI();
  Pump();
}
BENCHMARK(BM_PresetsFill)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

// The toolkit's choice alone: each entry appended by itself, and all of them
// in one call (cnlists::AppendEntries).
void ChoiceFill(benchmark::State& state, bool oneCall) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
  wxArrayString entries;
  for (int i = 0; i < state.range(0); ++i) entries.Add(wxString::Format(L"Preset %05d", i));
  frame->Show();
  Pump();
  for (auto _ : state) {
    state.PauseTiming();
    auto* choice = new wxChoice(frame, wxID_ANY);
    Pump();
    state.ResumeTiming();
    if (oneCall)
      cnlists::AppendEntries(choice, entries);
    else
      for (const wxString& e : entries) choice->Append(e);
    Pump();
    state.PauseTiming();
    choice->Destroy();
    Pump();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  frame->Destroy();
  Pump();
}
void BM_ChoiceEachEntry(benchmark::State& state) { ChoiceFill(state, false); }
void BM_ChoiceOneCall(benchmark::State& state) { ChoiceFill(state, true); }
BENCHMARK(BM_ChoiceEachEntry)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ChoiceOneCall)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv) {
  // The Driver host: its window has the presets choice.
  return RunWindowBenchmarks(argc, argv, 3, false, [] {
    InstallMainWindowFactory(L"");
    InstallPresetsControl();
  });
}
