// The main window's presets choice filled with 1,000 to 8,000 local presets
// of the job's device (goal: 8,000 well under a second, the cost linear in
// their number), beside the toolkit's choice filled one entry at a time and
// in one call. Run under a display: scripts/env.sh's qv_with_display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "qvmanager/FakeTable.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/ChoiceFill.h"
#include "quillset/uitext/QVCtrlData.h"
#include "quillset/ui/mainwindow/FramePresets.h"
#include "quillset/ui/mainwindow/QVDialogBox.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/presets/QVPresetBase.h"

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

// The demo server with one job and a settings session on it, in the Driver
// host (its window has the presets choice).
struct DemoSession {
  qvtest::FakeTable table{25};
  std::unique_ptr<QVServer> server;
  std::unique_ptr<QVUISession> session;
  DemoSession() {
    table.server.serverData = std::string("Demo1") + QV_DEMO_PPD;
    server = std::make_unique<QVServer>(0, table.get());
    if (!server->RunInitInfo()) return;
    server->Jobs().push_back(new QVJob(0, L"id0", L"job0", L"pdf", 0));
    int mode = 3;
    session = std::make_unique<QVUISession>(server.get(), &mode, 0, L"bench");
    session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, session.get());
    ZQControlInfo* model = session->GetControlInfo();
    model->CreateMultiJobInfo();
    session->GetJobManager()->Jobs().push_back(server->Jobs()[0]);
    model->AddJob();
    model->SetSelectedJobs({0});
    model->MergeSelectedJobValues();
  }
  ~DemoSession() {
    if (session) session->GetUIManager()->DestroyMainUI();
    Pump();
    GetCtrlData().UnregisterUISession(kInstance);
  }
  bool Ok() const { return session && session->IsUsable(); }
  ZQControlInfo& Model() { return *session->GetControlInfo(); }
};

std::unique_ptr<DemoSession> g_demo;

// The model holds exactly `count` local presets of the job's device.
void HoldPresets(int count) {
  ZQControlInfo& model = g_demo->Model();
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
  if (!g_demo->Ok()) return state.SkipWithError("no demo session");
  HoldPresets(static_cast<int>(state.range(0)));
  QVUIManager& manager = *g_demo->session->GetUIManager();
  if (manager.OpenMainUI(kInstance, "bench", nullptr, nullptr, false) != 5100)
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
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
  g_loop = std::make_unique<wxGUIEventLoop>();
  wxEventLoopBase::SetActive(g_loop.get());
  // The session's settings go to a folder of their own.
  char folder[] = "/tmp/qv-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  setenv("QV_CONFIG_DIR", folder, 1);
  InstallMainWindowFactory(L"");
  InstallPresetsControl();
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
