// Mixed media at a host's pace, over the demo server's description with the
// main window made as a host has it (run under a display: scripts/env.sh's
// qv_with_display). Goals, per the figures each benchmark reports:
//   BM_ExportsAdd/AndSet/N   N page ranges (200, 800, 3,200), each added
//                            through QV2AddMediaRanges and given its own
//                            media through QV2SetMMSetting, to the list's
//                            update: near linear, 800 well under a second
//                            ("per_entry" is one entry's share)
//   BM_ExportsAdd/Join/200   200 page ranges added with the document's
//                            media, each joining the one entry: under 0.1 s
//   BM_OpenMediaTab/N        the Media tab's first show in a new window over
//                            a job with N entries, to its first paint: the
//                            list's share (200 against 0) under 50 ms
//   BM_ShowMediaTab/N        the same tab chosen in a window already shown
//                            and painted on its first page, to the tab's
//                            first paint: the tab alone, under 50 ms
//   BM_ScrollList/N          the entry list scrolled from its first row to
//                            its last and back, to the paint: under 50 ms
//   BM_EditRow/N             one row edited as the Edit button does it, the
//                            page-range dialog opened, its range stored as
//                            Enter stores it, to the list's update: the
//                            list's share (200 against 1) under 50 ms
#include "WindowBench.h"

#include <cstdint>
#include <string>

#include <wx/listctrl.h>

#include "framework/DialogResult.h"
#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "qv2/qv2.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/ui/mainwindow/MainWindowFactory.h"
#include "quillset/ui/mainwindow/QVDialogBox.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/media/MediaDialogRunners.h"
#include "quillset/ui/media/QVDlgMMPageRange.h"
#include "quillset/ui/mixedmedia/MixedMediaDialogSeams.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"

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

ZQMixedMediaInfo* Media() { return Demo().Model().GetMixedMediaInfo(); }

// The entries of the job's list, the document's own not counted.
int32_t EntryCount() {
  ZQMixedMediaInfo* media = Media();
  if (!media || !media->GetSettings()) return 0;
  const ZQMMRangeList& shared = media->GetSettings()->GetSharedList();
  int32_t n = 0;
  for (int32_t i = 0; shared.GetEntryKind(i) != 0; ++i) n += shared.GetEntryKind(i) != MMDocument;
  return n;
}

// No entries, as a new job has them; false when some stay.
bool ClearEntries() {
  Demo().Model().SetMixedMediaInUse(ZQMixedMediaInfo::kSharedList, false);
  Pump();
  return EntryCount() == 0;
}

// Page ranges "1", "3", "5", ... each with its own media, put in the job
// before a window shows them.
void FillJob(int count) {
  ZQMixedMediaInfo* media = Media();
  for (int n = 0; n < count; ++n) {
    std::vector<StringPair> settings = {StringPair(L"*ZQMediaType", n % 2 ? L"Gloss" : L"Plain"),
                                        StringPair(L"*ZQDuplex", L"None")};
    media->AddEntry(MMPageRange, settings, String::Format("%d", 2 * n + 1), false, 1);
  }
  Demo().Model().UpdateMixedMediaInUseKeys();
}

QVUIMixedMedia* MediaPanel(QVDialogBox* dialog) {
  return dialog ? dynamic_cast<QVUIMixedMedia*>(dialog->GetMainFrame()->GetMediaPanel()) : nullptr;
}

// A job without entries in a window shown as a host shows it; false, with
// the state's error, when there is none.
bool ShowEmptyJob(benchmark::State& state) {
  if (!ClearEntries()) {
    state.SkipWithError("the job's entries could not be removed");
    return false;
  }
  QVDialogBox* dialog = OpenWindow();
  if (!dialog || !MediaPanel(dialog)) {
    state.SkipWithError("the window has no media panel");
    return false;
  }
  dialog->Show();
  Pump();
  return true;
}

// Page ranges "1", "3", "5", ... added through QV2AddMediaRanges, each given
// its own media through QV2SetMMSetting (`ownMedia`) or left to join the one
// entry of the document's media, to the list's update.
void BM_ExportsAdd(benchmark::State& state, bool ownMedia) {
  if (!Demo().Ok()) return state.SkipWithError("no demo session");
  const int count = static_cast<int>(state.range(0));
  const std::u16string page = u"Page";
  for (auto _ : state) {
    state.PauseTiming();
    if (!ShowEmptyJob(state)) return;
    state.ResumeTiming();
    for (int n = 0; n < count; ++n) {
      const std::u16string range = qvtext::ToUtf16(String::Format("%d", 2 * n + 1));
      int32_t ids[2] = {1, 0};
      if (QV2AddMediaRanges(kInstance, page.c_str(), range.c_str(), ids) != 0)
        return state.SkipWithError("QV2AddMediaRanges refused a range");
      if (!ownMedia) continue;
      KeyValueArray* settings = nullptr;
      qvmgr::KeyValueVectorToSdmArray({StringPair(L"*ZQMediaType", n % 2 ? L"Gloss" : L"Coated")}, &settings);
      const int32_t set = QV2SetMMSetting(kInstance, settings, ids[1]);
      // The array's block takes its pairs and texts with it.
      void* block = settings;
      QV1_1Free(&block);
      if (set != 0) return state.SkipWithError("QV2SetMMSetting refused an entry");
    }
    Pump();
    state.PauseTiming();
    const int32_t made = EntryCount();
    CloseWindow();
    if (made != (ownMedia ? count : 1)) return state.SkipWithError("the job does not hold the entries made");
    state.ResumeTiming();
  }
  state.counters["per_entry"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_ExportsAdd, AndSet, true)
    ->Arg(200)->Arg(800)->Arg(3200)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportsAdd, Join, false)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Chooses the Media tab (timed, to its first paint, which sets `painted`),
// then closes the window; false, with the state's error, when the tab did
// not paint or its list does not show every entry.
bool ChooseMediaTab(benchmark::State& state, QVDialogBox* dialog, int tab, const bool& painted) {
  dialog->GetMainFrame()->SelectTab(tab);
  const bool shown = PumpUntil([&] { return painted; });
  state.PauseTiming();
  QVUIMixedMedia* panel = MediaPanel(dialog);
  const long rows = panel && panel->GetList() ? panel->GetList()->GetItemCount() : 0;
  CloseWindow();
  if (!shown) {
    state.SkipWithError("the tab did not paint within two seconds");
    return false;
  }
  if (rows != state.range(0)) {
    state.SkipWithError("the list does not show every entry");
    return false;
  }
  state.ResumeTiming();
  return true;
}

// A new window over the filled job, the Media tab chosen: to its first paint.
void BM_OpenMediaTab(benchmark::State& state) {
  if (!Demo().Ok()) return state.SkipWithError("no demo session");
  if (!ClearEntries()) return state.SkipWithError("the job's entries could not be removed");
  FillJob(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QVDialogBox* dialog = OpenWindow();
    if (!dialog) return state.SkipWithError("the window did not open");
    dialog->Show();
    QVFrame* frame = dialog->GetMainFrame();
    const int tab = frame->FindTabIndex(L"KDMedia");
    if (tab < 0) return state.SkipWithError("no Media tab");
    bool painted = false;
    frame->GetPage(tab)->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
      painted = true;
      e.Skip();
    });
    if (!ChooseMediaTab(state, dialog, tab, painted)) return;
  }
  ClearEntries();
}
BENCHMARK(BM_OpenMediaTab)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The tab alone: a new window over the filled job shown and painted on its
// first page, then the Media tab chosen, to the tab's first paint.
void BM_ShowMediaTab(benchmark::State& state) {
  if (!Demo().Ok()) return state.SkipWithError("no demo session");
  if (!ClearEntries()) return state.SkipWithError("the job's entries could not be removed");
  FillJob(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    QVDialogBox* dialog = OpenWindow();
    if (!dialog) return state.SkipWithError("the window did not open");
    QVFrame* frame = dialog->GetMainFrame();
    const int tab = frame->FindTabIndex(L"KDMedia");
    if (tab < 0 || frame->GetCurrentTab() == tab) return state.SkipWithError("no Media tab to choose");
    bool painted = false;
    const auto mark = [&](wxPaintEvent& e) {
      painted = true;
      e.Skip();
    };
    frame->GetPage(frame->GetCurrentTab())->Bind(wxEVT_PAINT, mark);
    dialog->Show();
    if (!PumpUntil([&] { return painted; })) return state.SkipWithError("the window did not paint");
    Pump();
    painted = false;
    frame->GetPage(tab)->Bind(wxEVT_PAINT, mark);
    state.ResumeTiming();
    if (!ChooseMediaTab(state, dialog, tab, painted)) return;
  }
  ClearEntries();
}
BENCHMARK(BM_ShowMediaTab)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The Media tab shown over the filled job; `run` times one step on its panel.
template <typename Step>
void OnShownPanel(benchmark::State& state, Step run) {
  if (!Demo().Ok()) return state.SkipWithError("no demo session");
  if (!ClearEntries()) return state.SkipWithError("the job's entries could not be removed");
  FillJob(static_cast<int>(state.range(0)));
  QVDialogBox* dialog = OpenWindow();
  if (!dialog) return state.SkipWithError("the window did not open");
  dialog->Show();
  QVFrame* frame = dialog->GetMainFrame();
  const int tab = frame->FindTabIndex(L"KDMedia");
  if (tab < 0) return state.SkipWithError("no Media tab");
  frame->SelectTab(tab);
  Pump();
  QVUIMixedMedia* panel = MediaPanel(dialog);
  if (!panel || !panel->GetList() || panel->GetList()->GetItemCount() != state.range(0))
    return state.SkipWithError("the list does not show every entry");
  for (auto _ : state)
    if (!run(*panel)) break;
  CloseWindow();
  ClearEntries();
}

// Runs events until the list has painted; false after two seconds.
bool PaintList(wxListCtrl& list) {
  bool painted = false;
  auto mark = [&](wxPaintEvent& e) {
    painted = true;
    e.Skip();
  };
  list.Bind(wxEVT_PAINT, mark);
  list.Refresh();
  const bool done = PumpUntil([&] { return painted; });
  list.Unbind(wxEVT_PAINT, mark);
  return done;
}

void BM_ScrollList(benchmark::State& state) {
  bool toEnd = true;
  OnShownPanel(state, [&](QVUIMixedMedia& panel) {
    wxListCtrl& list = *panel.GetList();
    list.EnsureVisible(toEnd ? list.GetItemCount() - 1 : 0);
    toEnd = !toEnd;
    if (PaintList(list)) return true;
    state.SkipWithError("the list did not paint within two seconds");
    return false;
  });
}
BENCHMARK(BM_ScrollList)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// The library's page-range dialog: as soon as it shows, the range is stored
// as Enter in its field stores it, and the dialog closes.
int RunRangeDialogWithOk(const qvmm::DialogRunner& real, const qvmm::DialogRequest& request) {
  wxTheApp->CallAfter([] {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<QVDlgMMPageRange*>(w); d && d->IsModal()) {
        d->OnEnterKey();
        if (d->IsModal()) d->EndWithButton(ID_DIALOG_CANCEL);
        return;
      }
  });
  return real(request);
}

void BM_EditRow(benchmark::State& state) {
  const qvmm::DialogRunner real = qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange, nullptr);
  qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange,
                       [&real](const qvmm::DialogRequest& r) { return RunRangeDialogWithOk(real, r); });
  int32_t row = 0;
  OnShownPanel(state, [&](QVUIMixedMedia& panel) {
    // The row's entry (the job's list begins with the document's own).
    bool confirmed = false;
    if (!panel.EditEntry(panel.EntryOfRow(row), confirmed) || !confirmed) {
      state.SkipWithError("the row could not be edited");
      return false;
    }
    row = (row + 37) % static_cast<int32_t>(state.range(0));
    if (PaintList(*panel.GetList())) return true;
    state.SkipWithError("the list did not paint within two seconds");
    return false;
  });
  qvmm::SetMediaDialog(qvmm::MediaDialog::PageRange, real);
}
BENCHMARK(BM_EditRow)->Arg(1)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The driver host over the description's defaults, the main window and
  // the media dialogs as the library installs them.
  return RunWindowBenchmarks(argc, argv, 3, true, [] {
    InstallMainWindowFactory(L"");
    InstallMediaDialogs();
  });
}
