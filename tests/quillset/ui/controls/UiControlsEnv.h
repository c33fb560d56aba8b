// The demo server's description with the controls' added settings, a
// session over it registered under an instance index, and a frame double
// that records what the controls and containers tell the main window.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "quillset/registry/QVCtrlData.h"
#include "tests/quillset/session/SessionTestEnv.h"
#include "quillset/session/ValueWriter.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ModelAccess.h"

namespace uictest {

// The frame as far as the controls and containers talk to it.
inline std::string U(const String& s) { return std::string(s.utf8_str()); }

class RecordingFrame : public sessiontest::FrameDouble {
 public:
  void RefreshPresets(const std::vector<String>& keys) override { ++presetRefreshes; }
  void SelectGroupTab(wxWindow*) override { ++tabSelections; }
  void EnablePresetTracking(bool on) override { tracking.push_back(on); }
  wxWindow* FindControlForKey(const String& key) override { return findControl ? findControl(key) : nullptr; }
  void TrackEvent(const String& name, const std::map<String, String>& properties) override {
    std::string text = U(name);
    for (const auto& p : properties) text += " " + U(p.first) + "=" + U(p.second);
    events.push_back(text);
  }
  void* GetMixedMediaPanel(int) override { return mediaPanel; }
  // The usage events the controls reported, as "name key=value ...".
  std::vector<std::string> events;
  QVSessionMediaPanel* mediaPanel = nullptr;
  // The main window's control lookup, as a test sets it.
  std::function<wxWindow*(const String&)> findControl;
  // What the session publishes, which the main window shows: each key as
  // "key" when written with the control that made it, "key (rule)" when
  // written without, "key (shown)" when only shown again.
  void Listen(QVUISession& session) {
    m_published = session.Changes().Subscribe([this](const std::vector<qvchange::SunkKey>& keys) {
      for (const qvchange::SunkKey& k : keys) {
        published.push_back(U(k.key) + (!k.written ? " (shown)" : k.source ? "" : " (rule)"));
        if (k.written && k.source) sources[U(k.key)] = k.source;
      }
    });
  }
  std::vector<std::string> published;
  // The control of each key's last write that named one.
  std::map<std::string, const void*> sources;
  std::vector<bool> tracking;
  int presetRefreshes = 0;
  int tabSelections = 0;

 private:
  qvchange::ChangeSink::Subscription m_published;
};

// The session's writes as a rule makes them, recorded in order as
// "key=value", "job N key=value" or "restore job N key=value", and passed on.
class RecordingWriter : public qvchange::ValueWriter {
 public:
  explicit RecordingWriter(QVUISession& session) : m_session(session) {}
  qvchange::WriteResult WriteValue(const String& key, const String& value, bool valueOnly) override {
    writes.push_back(U(key) + "=" + U(value) + (valueOnly ? " (value only)" : ""));
    return m_session.WriteValue(key, value, valueOnly);
  }
  qvchange::WriteResult WriteJobValue(int job, const String& key, const String& value) override {
    writes.push_back("job " + std::to_string(job) + " " + U(key) + "=" + U(value));
    return m_session.WriteJobValue(job, key, value);
  }
  qvchange::WriteResult RestoreJobValue(int job, const String& key, const String& value) override {
    writes.push_back("restore job " + std::to_string(job) + " " + U(key) + "=" + U(value));
    return m_session.RestoreJobValue(job, key, value);
  }
  std::vector<std::string> writes;

 private:
  QVUISession& m_session;
};

inline std::vector<std::string> Us(const std::vector<String>& keys) {
  std::vector<std::string> out;
  for (const String& k : keys) out.push_back(U(k));
  return out;
}

inline std::string DemoExtraLines() {
  return qvtest::ReadFile(qvtest::Fixture("uicontrols/extra.ppd"));
}

class ControlsTest : public sessiontest::SessionTest {
 protected:
  static constexpr int kInstance = 3;  // one of the registry's ten slots
  void SetUp() override { sessiontest::SessionTest::SetUp(); }
  void TearDown() override {
    GetCtrlData().UnregisterUISession(kInstance);
    m_window.reset();
    m_session.reset();
    sessiontest::SessionTest::TearDown();
  }
  // The demo description, a session of the host mode under kInstance with
  // the recording frame as its main window; `jobs` server jobs selected.
  // With driverScope the model also holds the driver's settings; `ppd` is
  // another description under the fixtures.
  QVUISession& Start(int mode, int jobs = 0, bool driverScope = false,
                     const std::string& ppd = "servers/demo/ppd/demo.ppd") {
    StartServer(ppd, driverScope, DemoExtraLines());
    for (int i = 0; i < jobs; ++i) AddServerJob(KeyValuePairList(), L"job" + IntToString(i));
    m_session = Open(mode);
    m_session->SetSessionIndex(kInstance);
    GetCtrlData().RegisterUISession(kInstance, m_session.get());
    m_window = std::make_unique<sessiontest::MainWindowDouble>(*m_session, frame);
    frame.Listen(*m_session);
    if (jobs) StartJobs(*m_session);
    return *m_session;
  }
  ZQControlInfo& M() { return qvtest::EditModel(*m_session); }
  String Now(const wchar_t* key) {
    String v;
    M().GetCurrentValue(key, v);
    return v;
  }
  String JobValue(int job, const wchar_t* key) {
    StringPair p(key, String());
    M().GetJobValue(job, p);
    return p.value;
  }

  RecordingFrame frame;
  std::unique_ptr<QVUISession> m_session;
  std::unique_ptr<sessiontest::MainWindowDouble> m_window;
};

}  // namespace uictest
