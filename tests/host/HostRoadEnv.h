// The host's road to the job-settings window, taken in the test's own
// process: the simulated demo server's data fetched for a guest, the library
// begun on its table (QV1_1BeginSession), the driver host's job handed in
// (QV1_1SetJobKeyValues), the window opened as QV1_1OpenUI opens it, and the
// job read back as the host reads it (QV1_1GetJobKeyValues), before the
// window and after it closed. The server data is started once for a suite.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include "framework/DialogResult.h"
#include "tests/quillset/qvmanager/OnlineServerEnv.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/QVToolStrip.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostJob.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowChecks.h"

#define QV2_BUILDING_LIBRARY
#include "qv2/qv2.h"

namespace hostroad {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using JobMap = std::map<std::string, std::string>;

// The driver host's job: its description's defaults, then the driver's own
// settings over them.
inline Pairs DriverJob(const Pairs& own = {}) {
  Pairs driver = qvtest::DemoDriverSettings();
  driver.insert(driver.end(), own.begin(), own.end());
  return qvtest::HostJob(qvtest::DemoDescription(), driver);
}

// The keys whose values differ between two readings, as "key: before -> after"
// ("(none)" for a key one reading lacks).
inline std::vector<std::string> Changes(const JobMap& before, const JobMap& after) {
  std::vector<std::string> out;
  for (const auto& p : before) {
    const auto it = after.find(p.first);
    if (it == after.end())
      out.push_back(p.first + ": " + p.second + " -> (none)");
    else if (it->second != p.second)
      out.push_back(p.first + ": " + p.second + " -> " + it->second);
  }
  for (const auto& p : after)
    if (!before.count(p.first)) out.push_back(p.first + ": (none) -> " + p.second);
  return out;
}

// The keys of the changes.
inline std::vector<std::string> ChangedKeys(const JobMap& before, const JobMap& after) {
  std::vector<std::string> keys;
  for (const std::string& c : Changes(before, after)) keys.push_back(c.substr(0, c.find(':')));
  return keys;
}

template <class T>
void FindAll(wxWindow* root, std::vector<T*>& out) {
  if (!root) return;
  for (wxWindow* child : root->GetChildren()) {
    if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
    if (!child->IsTopLevel()) FindAll(child, out);
  }
}
template <class T>
T* FindFirst(wxWindow* root) {
  std::vector<T*> all;
  FindAll(root, all);
  return all.empty() ? nullptr : all.front();
}
// The shown push button of that label under the window.
inline wxButton* ButtonLabelled(wxWindow* root, const wxString& label) {
  std::vector<wxButton*> buttons;
  FindAll(root, buttons);
  for (wxButton* b : buttons)
    if (b->IsShownOnScreen() && b->GetLabelText() == wxStripMenuCodes(label)) return b;
  return nullptr;
}

// Runs `step` on the first modal dialog that comes up after it was made
// (inside that dialog's loop, once the dialog holds the input focus); a
// dialog the step leaves open is cancelled with a failure, so nothing
// hangs. Armed around the click that may open a dialog.
class NextDialog : public wxTimer {
 public:
  explicit NextDialog(std::function<void(wxDialog&)> step) : m_step(std::move(step)) {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal()) m_before.push_back(d);
    Start(30);
  }
  void Notify() override {
    wxDialog* found = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsModal() && d->IsShownOnScreen() &&
                                                 std::find(m_before.begin(), m_before.end(), d) == m_before.end())
        found = d;
    if (!found) return;
    Stop();
    ran = true;
    title = found->GetTitle();
    std::function<void(wxDialog&)> step = std::move(m_step);
    m_step = nullptr;
    if (qvtest::ActivateWindow(found) && step) step(*found);
    if (found->IsModal()) {
      ADD_FAILURE() << "the dialog \"" << title.utf8_str().data() << "\" was left open";
      found->EndModal(wxID_CANCEL);
    }
  }
  bool ran = false;
  wxString title;

 private:
  std::function<void(wxDialog&)> m_step;
  std::vector<wxDialog*> m_before;
};

class HostRoad : public ::testing::Test {
 public:
  static void SetUpTestSuite() { StartRoad("192.168.10.187"); }
  // The road over a copy of the demo server at `address`, its files edited
  // by `edit` before the server data is fetched.
  static void StartRoad(const std::string& address, const std::function<void(sdmtest::DemoCopy&)>& edit = {}) {
    s_road = new Road;
    s_road->Start(address, edit);
  }
  // The road over a copy of the demo server with the booklet printer's
  // description (booklet maker 4.0), whose booklet types and cover inputs
  // are not the demo's.
  static void StartBookletRoad(const std::string& address) {
    StartRoad(address, [](sdmtest::DemoCopy& demo) {
      demo.Write("ppd/demo.ppd", qvtest::ReadFile(qvtest::Fixture("booklet/booklet.ppd")) +
                                     "*%ZqnSpecialOption *ZQBookPBVer 4.0\n");
    });
  }
  static void TearDownTestSuite() {
    delete s_road;
    s_road = nullptr;
  }

 protected:
  void SetUp() override { ASSERT_TRUE(s_road && s_road->ready) << "the demo server's data did not arrive"; }
  void TearDown() override {
    for (int i = 0; i < 10; ++i) QV1_1DeleteUISession(i);
  }
  static uint64_t Server() { return s_road->index; }

  // The job as the host hands it in (keys without their "*").
  static void HandIn(const Pairs& job) {
    KeyValuePairList list;
    for (const auto& p : job) list.push_back(StringPair(wxString::FromUTF8(p.first.c_str()), wxString::FromUTF8(p.second.c_str())));
    KeyValueArray* array = nullptr;
    qvmgr::KeyValueVectorToSdmArray(list, &array);
    QV1_1SetJobKeyValues(Server(), array);
    zqsdm::SDMFreeTyped(array);
  }
  // Job 0 as the host reads it back.
  static JobMap Job() {
    QVChar16* id = nullptr;
    KeyValueArray* pairs = nullptr;
    QV1_1GetJobKeyValues(Server(), 0, &id, &pairs);
    JobMap out;
    if (pairs)
      for (const auto& p : zqsdm::FromKeyValueArray(pairs)) out[std::string(p.key.utf8_str())] = std::string(p.value.utf8_str());
    zqsdm::SDMFreeTyped(pairs);
    zqsdm::SDMFreeTyped(id);
    return out;
  }

  // The window as QV1_1OpenUI opens it for the driver host (modal, over no
  // parent); `step` runs inside its loop once it shows and holds the input
  // focus, with `window` and `frame` set. A window the step leaves open is
  // cancelled, so nothing hangs. What QV1_1OpenUI answered (0 after OK).
  // `unit` is the job record's unit flag (millimetres unless told).
  int32_t OpenWindow(const std::function<void()>& step, int32_t hostMode = QV_HOST_DRIVER,
                     uint32_t unit = QV_JOB_UNIT_MM) {
    window = nullptr;
    frame = nullptr;
    qvtest::NextModalStep run([&] {
      for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w))
          if (d->IsModal()) window = d;
      frame = window ? FindFrame(window) : nullptr;
      // As the person leaves it: tall enough that a page's controls are in
      // sight (a window manager's move and resize).
      if (window) {
        window->SetSize(window->FromDIP(wxSize(900, 980)));
        window->Move(10, 10);
      }
      if (frame && qvtest::ActivateWindow(window))
        step();
      else
        ADD_FAILURE() << "the window did not come up with the input focus";
      // A window the steps leave open is left by Escape, as a person leaves it.
      qvtest::LeaveByEscape(window, ID_DIALOG_CANCEL);
    });
    QVJobRecord record{};
    std::strncpy(record.title, "Brochure - job settings", sizeof record.title - 1);
    record.flags = unit;
    int32_t result = 9;
    EXPECT_EQ(QV1_1OpenUI(Server(), &record, hostMode, 0, &result), 0);
    window = nullptr;
    frame = nullptr;
    return result;
  }

  // A tab chosen by a click on its tool in the side strip.
  bool ClickTab(int index) {
    wxWindow* tool = frame ? frame->GetToolStrip()->GetTool(index) : nullptr;
    if (!tool) return false;
    qvtest::ClickOn(tool);
    return qvtest::PumpUntil([&] { return frame->GetCurrentTab() == index; }, 4000);
  }
  bool ClickTab(const wchar_t* group) { return frame && ClickTab(frame->FindTabIndex(group)); }

  wxDialog* window = nullptr;
  QVFrame* frame = nullptr;

 private:
  static QVFrame* FindFrame(wxWindow* root) {
    for (wxWindow* child : root->GetChildren()) {
      if (auto* f = dynamic_cast<QVFrame*>(child)) return f;
      if (!child->IsTopLevel())
        if (QVFrame* f = FindFrame(child)) return f;
    }
    return nullptr;
  }

  // The library keeps the settings folder it first found for the rest of
  // the process: one folder for every road.
  static const qvtest::TempDir& ConfigFolder() {
    static const qvtest::TempDir folder;
    return folder;
  }
  struct Road {
    const qvtest::TempDir& config = ConfigFolder();
    qvtest::TempDir temp;
    std::unique_ptr<sdmtest::DemoCopy> demo;
    sdmtest::Table table{25};
    sdmtest::Session sdm;
    uint64_t index = 0;
    bool ready = false;
    void Start(const std::string& address, const std::function<void(sdmtest::DemoCopy&)>& edit) {
      setenv("QV_CONFIG_DIR", std::string(config.Path().utf8_str()).c_str(), 1);
      setenv("QV_SYSTEM_CONFIG", std::string(config.File("system.ini").utf8_str()).c_str(), 1);
      demo = std::make_unique<sdmtest::DemoCopy>(address);
      if (edit) edit(*demo);
      SDMConnectParams p = sdmtest::Params(demo->Address(), temp.Utf8(),
                                           SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS,
                                           "Guest", "");
      SDMInitStatus status{};
      if (SDMInitialize(&p, table.table, &status, &sdm.handle) != 0 || !sdm.handle) return;
      if (!sdmtest::WaitFor([&] { return __atomic_load_n(&status.busy, __ATOMIC_ACQUIRE) == 0; })) return;
      ready = status.progress == 100 && QV1_1BeginSession(table.table, &index) == 0;
    }
    ~Road() {
      if (ready) QV1_1EndSession(index);
    }
  };
  static inline Road* s_road = nullptr;
};

}  // namespace hostroad
