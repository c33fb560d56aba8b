// The job-settings window over a job as the simulated demo server hands it
// in, unseeded, for the host's, the person's and the typed-input tests: a
// copy of the demo server (its files edited first when a test asks, e.g.
// another printer description), its data fetched for a login, a server
// record started on its table, the host's job handed in, and the window
// opened by one of the doors a host takes:
// - the exports (`OpenWindow`): QV1_1OpenUI over the job QV1_1SetJobKeyValues
//   handed in, on a server kept for the whole suite (`StartSuiteRoad`), as
//   the driver host takes it;
// - the registry (`Begin`, `BeginOn`, then `Show`): the session begun and
//   prepared as QV1_1OpenUI prepares one, and kept for the test to read;
// - the session (`StartServerRoad`, then `OpenFrame` or `RunHostWindow`):
//   the server's held job with its own attributes, a session made on it as
//   the registry makes one, and the window opened through its UI manager.
// The job is read back as the host reads it; every question box is answered
// on the screen and recorded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include "framework/DialogResult.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/controls/QVUIComboBox.h"
#include "quillset/ui/mainwindow/QVDialogBox.h"
#include "quillset/ui/mainwindow/QVFrame.h"
#include "quillset/ui/mainwindow/QVToolStrip.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/quillset/qvmanager/OnlineServerEnv.h"
#include "tests/support/GuiTest.h"
#include "tests/support/HostJob.h"
#include "tests/support/HostRoadKit.h"
#include "tests/support/ModelAccess.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowChecks.h"

#define QV2_BUILDING_LIBRARY
#include "qv2/qv2.h"

// The composition root of the exports: every window behind its seam.
void InstallMainUIFactory();

namespace qvtest {

using JobMap = std::map<std::string, std::string>;

inline std::string U(const String& s) { return std::string(s.utf8_str()); }

// The job the demo's driver host hands in: its description's defaults, then
// the driver's own settings (with Duplex), then `own`.
TextPairs DriverJob(const TextPairs& own = {});
// The job a driver host hands in for the description `ppdText`: its
// defaults, then the driver's own settings (without Duplex).
TextPairs DriverJobFor(const std::string& ppdText);

// A job read back, handed in again as the host hands in its saved job.
TextPairs AsHandedIn(const JobMap& job);

// The keys whose values differ between two readings, as "key: before ->
// after" ("(none)" for a key one reading lacks).
std::vector<std::string> Changes(const JobMap& before, const JobMap& after);
// The keys of the changes.
std::vector<std::string> ChangedKeys(const JobMap& before, const JobMap& after);

// The text a setting-bound control shows.
wxString Shown(QVUIBase* control);
// The rows a drawn combo offers.
std::vector<std::string> Rows(QVUIComboBox* combo);

// Every window of that class under `root`: the dialogs it owns count, what
// is inside them does not.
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
// The push button of that id under the window.
wxButton* FindButton(wxWindow* root, int id);
// The shown push button of that label under the window.
wxButton* ButtonLabelled(wxWindow* root, const wxString& label);

// Runs `step` on the first modal dialog that comes up after it was made
// (inside that dialog's loop, once the dialog holds the input focus); a
// dialog the step leaves open is cancelled with a failure, so nothing
// hangs. Armed around the click that may open a dialog.
class NextDialog : public wxTimer {
 public:
  explicit NextDialog(std::function<void(wxDialog&)> step);
  void Notify() override;
  bool ran = false;
  wxString title;

 private:
  std::function<void(wxDialog&)> m_step;
  std::vector<wxDialog*> m_before;
};

class RoadEnv : public sdmtest::OnlineServerTest {
 public:
  // The road kept for a whole suite (the exports' door): a copy of the
  // demo server at `address` (its files edited by `edit`) for a guest, the
  // library begun on its table (QV1_1BeginSession). The library keeps the
  // settings folder it first found for the rest of the process: one folder
  // for every such road.
  static void StartSuiteRoad(const std::string& address, const std::function<void(sdmtest::DemoCopy&)>& edit = {});
  // ... over the booklet printer's description (booklet maker 4.0), whose
  // booklet types and cover inputs are not the demo's; `also` edits the
  // server's files further.
  static void StartBookletRoad(const std::string& address, const std::function<void(sdmtest::DemoCopy&)>& also = {});
  static void TearDownTestSuite();

 protected:
  void SetUp() override;
  void TearDown() override;

  // The server's index (the exports' serverIndex).
  static uint64_t Server();
  // The job as the host hands it in (QV1_1SetJobKeyValues; keys without
  // their "*").
  void HandIn(const TextPairs& job);
  // The job as the host reads it back (QV1_1GetJobKeyValues).
  JobMap HostJob();
  // ... every pair in the order the export gives them.
  TextPairs HostPairs();

  // The exports' door. The window as QV1_1OpenUI opens it for the driver
  // host (modal, over no parent); `step` runs inside its loop once it shows
  // and holds the input focus, with `window` and `frame` set. A window the
  // step leaves open is left by Escape. What QV1_1OpenUI answered (0 after
  // OK). `unit` is the job record's unit flag.
  int32_t OpenWindow(const std::function<void()>& step, int32_t hostMode = QV_HOST_DRIVER,
                     uint32_t unit = QV_JOB_UNIT_MM);

  // The registry's door. The demo server copy at `address` (its files
  // edited by `edit`) connected and its data in; `job` handed in; the
  // session begun and prepared for the driver host.
  bool Begin(const TextPairs& job, const std::string& address = "192.168.10.74",
             const std::function<void(sdmtest::DemoCopy&)>& edit = {});
  // The same over a copy whose first device carries the fixture
  // description `ppd` (under tests/fixtures; empty: the demo's own) with
  // `extraLines` added, and the driver host's job for it.
  bool BeginOn(const std::string& ppd = std::string(), const std::string& extraLines = std::string());
  // The window shown modally as the host shows it; `inWindow` runs inside
  // its loop, and a window it leaves open is left by Escape (leaving may
  // ask nothing). Meanwhile every box is answered on the screen by
  // `answers`, made as the window comes up and kept until the next window.
  // The window's answer.
  int Show(const std::function<void()>& inWindow);

  // The session's door. The demo copy at `address` started for a guest
  // (its files edited by `beforeStart`), its held job "1001" handed in with
  // the server's own attributes (and `attributes`, keys without their "*")
  // unless handJobIn is off; false (with a failure) when a step fails.
  bool StartServerRoad(const std::string& address, const KeyValuePairList& attributes = {});
  // What a host hands in beside the job: its hidden settings (keys without
  // their "*").
  void HandInHiddenKeys(const std::vector<std::string>& keys);
  // The job's hidden or locked tabs as the host reads them back.
  std::vector<std::string> JobTabs(bool hidden);
  // A session of the host mode over the handed-in job, made and prepared
  // as the registry prepares one.
  void PrepareRoadSession(int mode);
  // ... and its window opened (prepared, not yet shown).
  int OpenFrame(int mode);
  // The window as the host opens it (QV1_1OpenUI): modal, `step` run inside
  // its loop with `frame` and `dialog` set; what the session answers the
  // host (0 after OK, which saved the jobs).
  int32_t RunHostWindow(const std::function<void()>& step);
  void ShowAt(const wxSize& size);

  QVUISession* S() { return m_session ? m_session.get() : GetCtrlData().GetSession(m_slot); }
  int Slot() const { return m_session ? kInstance : m_slot; }
  ZQControlInfo& M() { return EditModel(*S()); }
  String Now(const wchar_t* key) {
    String value;
    M().GetCurrentValue(key, value);
    return value;
  }
  QVFrame* Frame() { return dynamic_cast<QVFrame*>(S()->GetUIManager()->GetMainUI()); }
  wxDialog* Window() {
    QVFrame* f = S() ? Frame() : nullptr;
    return f ? dynamic_cast<wxDialog*>(wxGetTopLevelParent(f)) : nullptr;
  }
  // The tab of the group, chosen by a click on its tool; the window made
  // tall enough that the page's controls are in sight.
  wxWindow* Tab(const String& group);
  // A tab chosen by a click on its tool in the side strip.
  bool ClickTab(int index);
  bool ClickTab(const wchar_t* group) { return frame && ClickTab(frame->FindTabIndex(group)); }
  int TabIndex(const wchar_t* group) const { return frame->FindTabIndex(group); }
  int TabOfKey(const wchar_t* key);

  // The boxes the registry's windows showed so far in the test, "caption:
  // message" each.
  std::vector<wxString> Prompts() const;
  // How many of them said `text`.
  std::size_t Asked(const char* text) const;

  // How the registry's window answers boxes: wxYES, wxNO, wxOK, or 0 for
  // each box's default button.
  int answer = 0;
  // Off: a further dialog is the test's own to drive (not answered).
  bool answerDialogs = true;
  // The current window's answers (its boxes alone).
  std::unique_ptr<ScreenAnswers> answers;
  QVJobRecord m_record{};

  // The session's door: the copy's files edited before the server data is
  // fetched; off: the host hands in no job (QV1_1OpenUI without
  // QV1_1SetJobKeyValues).
  std::function<void(sdmtest::DemoCopy&)> beforeStart;
  bool handJobIn = true;
  // Every question box answered on the screen while the session's window
  // lives (a question asking Yes or No with Yes, any other by OK) and
  // recorded.
  std::unique_ptr<StandingBoxAnswer> screen;
  static constexpr int kInstance = 7;  // one of the registry's ten session slots
  std::unique_ptr<QVUISession> m_session;
  QVServer* m_server = nullptr;

  wxDialog* window = nullptr;
  QVFrame* frame = nullptr;
  QVDialogBox* dialog = nullptr;

 private:
  struct SuiteRoad;
  static inline SuiteRoad* s_suite = nullptr;
  static inline uint64_t s_testServer = 0;
  bool TestRoad() const { return !s_suite; }
  bool StartData(const std::string& address, const char* user, const char* password);

  std::vector<wxString> m_earlierBoxes;
  TempDir m_user;
  wxString m_previousUserData;
  QVMainUIFactory* m_previousFactory = nullptr;
  std::unique_ptr<sdmtest::DemoCopy> m_demo;
  std::unique_ptr<sdmtest::Table> m_table;
  std::unique_ptr<sdmtest::Session> m_sdm;
  uint64_t m_index = 0;
  int m_slot = -1;
};

// The host's tests under their suite's name: the road over the demo server
// kept for the suite.
class HostRoad : public RoadEnv {
 public:
  static void SetUpTestSuite() { StartSuiteRoad("192.168.10.187"); }
};

}  // namespace qvtest
