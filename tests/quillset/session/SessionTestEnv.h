// A server record with one settings model read from a fixture description,
// and settings sessions over it. Prompts are answered at once and counted;
// the user's settings folder is a fresh temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/Prompt.h"
#include "tests/quillset/qvmanager/FakeTable.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/ChangeSink.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"
#include "tests/support/TestEnv.h"

namespace sessiontest {

// Host modes by the kind they give.
enum : int { kModeOPD = 1, kModeOPD2 = 2, kModeDriver = 3, kModeDW = 4, kModeVP = 5, kModeDorAZ = 6, kModeServerPreset = 8,
       kModeVKR = 12 };

// The main window's mixed-media panel: it edits the model it is given and
// answers media availability as told; calls are recorded.
class PanelDouble : public QVSessionMediaPanel {
 public:
  ZQMixedMediaInfo* GetMixedMediaInfo() override { return model; }
  bool IsMediaAvailable(const String& kindName) override {
    calls.push_back("available " + std::string(kindName.utf8_str()));
    auto it = available.find(std::string(kindName.utf8_str()));
    return it != available.end() && it->second;
  }
  int32_t ApplyEntrySettings(int32_t* kind, const KeyValuePairList& settings, bool flag) override {
    calls.push_back("apply " + std::to_string(kind ? *kind : -1) + " " + std::to_string(settings.size()) +
                    (flag ? " on" : " off"));
    return applyStatus;
  }
  bool GetEditedKeys(int32_t* kind, std::vector<String>& keys) override {
    calls.push_back("edited " + std::to_string(kind ? *kind : -1));
    keys = editedKeys;
    return !keys.empty();
  }
  void RefreshControls(bool start) override { calls.push_back(std::string("refresh controls") + (start ? " on" : " off")); }
  String GetRangeText() override { return rangeText; }
  String GetDuplexText() override { return duplexText; }
  ZQMixedMediaInfo* model = nullptr;
  String rangeText, duplexText;
  std::map<std::string, bool> available;
  int32_t applyStatus = 0;
  std::vector<String> editedKeys;
  std::vector<std::string> calls;
};

class LayoutDouble : public QVSessionLayoutControls {
 public:
  void ReloadTemplates() override { ++reloads; }
  int reloads = 0;
};

// The main window as far as the session talks to it: every call is recorded.
class FrameDouble : public QVSessionFrame {
 public:
  void OnShownChanged(const String& key, bool shown) override { calls.push_back("shown " + Utf8(key) + On(shown)); }
  void OnLockedChanged(const String& key, bool locked) override {
    calls.push_back("locked " + Utf8(key) + On(locked));
  }
  void ShowKeyOutsidePage(const String& key, int page) override {
    calls.push_back("key " + Utf8(key) + " outside " + std::to_string(page));
  }
  void EnableKeyControls(const String& key, bool enable) override {
    calls.push_back("enable " + Utf8(key) + On(enable));
  }
  void* GetMixedMediaPanel(int) override { return nullptr; }
  void SetKeyChoices(const String& key, const std::vector<String>& choices) override {
    std::string text = "choices " + Utf8(key) + "=";
    for (std::size_t i = 0; i < choices.size(); ++i) text += (i ? "|" : "") + Utf8(choices[i]);
    calls.push_back(text);
  }
  // print ranges and dependent settings
  void OpenMediaSelection(void*, const String& key) override {
    calls.push_back("media " + Utf8(key));
    if (onMediaSelection) onMediaSelection(key);
  }
  std::function<void(const String&)> onMediaSelection;
  void ReloadPaperCatalog(bool families) override { calls.push_back(std::string("reload catalog") + On(families)); }
  void ShowMasterPreview(void*, const String& name, bool first, bool second) override {
    calls.push_back("master " + Utf8(name) + On(first) + On(second));
  }
  void UpdateJobOverview(const String& key, const String& value) override {
    calls.push_back("overview " + Utf8(key) + "=" + Utf8(value));
  }
  QVSessionMediaPanel* GetMediaPanel() override { return panel; }
  QVSessionLayoutControls* GetLayoutControls() override { return layout; }
  void RefreshAfterTemplate() override { calls.push_back("refresh after template"); }
  wxWindow* GetPromptParent() override { return nullptr; }
  QVSessionMediaPanel* panel = nullptr;
  QVSessionLayoutControls* layout = nullptr;
  bool InitUnitNames(void*) override { return true; }
  void CreateMixedMediaWindow(wxWindow*) override {}
  void AddKindEntries(const int32_t*) override {}
  int BuildLayout(const int32_t*) override { return kMainUIReady; }
  std::vector<std::string> calls;

 private:
  static std::string Utf8(const String& s) { return std::string(s.utf8_str()); }
  static std::string On(bool on) { return on ? " on" : " off"; }
};

// What the session's change sink publishes while this lives: one entry per
// key and publication, "written K", "mentioned K" or "written mentioned K".
class Published {
 public:
  explicit Published(QVUISession& session)
      : m_heard(session.Changes().Subscribe([this](const std::vector<qvchange::SunkKey>& keys) {
          ++publications;
          for (const qvchange::SunkKey& k : keys)
            entries.push_back(std::string(k.written ? "written " : "") + (k.mentioned ? "mentioned " : "") +
                              std::string(k.key.utf8_str()));
        })) {}
  bool Has(const std::string& entry) const {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
  }
  // The key was published to be shown again in full (written or not).
  bool Mentioned(const std::string& key) const {
    return Has("mentioned " + key) || Has("written mentioned " + key);
  }
  void Clear() {
    entries.clear();
    publications = 0;
  }

  std::vector<std::string> entries;
  int publications = 0;

 private:
  qvchange::ChangeSink::Subscription m_heard;
};

// Makes `frame` the main window of a session outside kind DorAZ through the
// user-interface manager's window factory, as the frame of a settings dialog;
// the dialog goes again when this goes out of scope. The frame is not owned.
class MainWindowDouble : private QVMainUIFactory {
 public:
  MainWindowDouble(QVUISession& session, QVMainFrame& frame);
  ~MainWindowDouble() override;
  MainWindowDouble(const MainWindowDouble&) = delete;
  MainWindowDouble& operator=(const MainWindowDouble&) = delete;

 private:
  QVMainDialog* NewDialogBox(int, wxWindow*) override;
  QVMainFrame* NewFrame(int, wxWindow*, bool) override { return nullptr; }
  void AttachTracker(QVMainFrame*, wxWindow*) override {}
  QVSummaryPanel* NewSummaryPanel(int, wxWindow*) override { return nullptr; }

  QVUIManager& m_manager;
  QVMainFrame& m_frame;
};

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Keys joined by spaces, for a table's expected list.
  static std::string Join(const std::vector<String>& keys) {
    std::string out;
    for (const String& k : keys) out += (out.empty() ? "" : " ") + std::string(k.utf8_str());
    return out;
  }

  // The server's model is read from tests/fixtures/<ppd> for a driver or an
  // OPD server; `extraLines` are appended to a copy of the description first.
  QVServer& StartServer(const std::string& ppd = "ppd/session_printer.ppd", bool driverScope = false,
                        const std::string& extraLines = std::string());
  std::unique_ptr<QVUISession> Open(int mode, int32_t job = 0);
  // A job record owned by the server; its settings are the job entry.
  QVJob* AddServerJob(const KeyValuePairList& settings, const String& name = L"job");
  // Every server job into the session's job manager, one model job each, all
  // selected and merged.
  void StartJobs(QVUISession& session);
  ZQControlInfo& Model() { return *m_server->GetControlInfos().at(0); }
  // Every setting takes its description default: a fresh job holds no values.
  void TakeDescriptionDefaults();
  // The setting's shown and locked states (shown and unlocked without the setting).
  bool KeyShown(const String& key) {
    bool shown = true;
    Model().IsShown(key, shown);
    return shown;
  }
  bool KeyLocked(const String& key) {
    bool locked = false;
    Model().IsLocked(key, locked);
    return locked;
  }
  // The model's current value of the setting; empty without the setting.
  String Value(const wchar_t* key) {
    String value;
    Model().GetCurrentValue(key, value);
    return value;
  }

  std::unique_ptr<qvtest::FakeTable> m_table;
  // Run by StartServer on the new table before the server reads it.
  std::function<void(qvtest::FakeTable&)> beforeInit;
  std::unique_ptr<QVServer> m_server;
  std::unique_ptr<qvtest::TempDir> m_dir;
  std::vector<std::string> prompts;

 private:
  qvos::PromptHook m_previousHook;
  std::string m_previousConfig;
  bool m_hadConfig = false;
  wxString m_previousUserData;
};

// A session over `jobs` server jobs of the OPD server on `ppd`, its jobs
// started, with a frame and a main window double.
class SessionWindowTest : public SessionTest {
 protected:
  void OpenWithWindow(const std::string& ppd, int jobs) {
    StartServer(ppd);
    for (int i = 0; i < jobs; ++i) AddServerJob(KeyValuePairList());
    session = Open(kModeOPD);
    StartJobs(*session);
    window = std::make_unique<MainWindowDouble>(*session, frame);
  }
  void TearDown() override {
    window.reset();
    session.reset();
    SessionTest::TearDown();
  }

  std::unique_ptr<QVUISession> session;
  FrameDouble frame;
  std::unique_ptr<MainWindowDouble> window;
};

// The description's defaults under the settings the model has no value for,
// as the server's key defaults reach a real job.
void ApplyDescriptionDefaults(ZQControlInfo& model);

KeyValuePairList Pairs(std::initializer_list<std::pair<const char*, const char*>> items);
// The pairs of a host array the session handed out, which is then freed.
KeyValuePairList TakePairs(KeyValueArray*& array);
// The text handed out ("(none)" for none), which is then freed.
std::string TakeText(QVChar16*& text);

}  // namespace sessiontest
