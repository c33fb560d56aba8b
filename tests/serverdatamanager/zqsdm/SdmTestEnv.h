// Helpers of the server data manager's tests: UTF-16 texts, set-up records, a
// copy of the demo server under an address of its own, and waits that end at a
// deadline.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "corvane/control.h"
// Before any test file's using-directives, which would make names it uses
// ambiguous when the files share a unity batch.
#include "framework/ApplicationProcessor.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"
#include "serverdatamanager/zqsdm/SDMExports.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"
#include "tests/support/TestEnv.h"

namespace sdmtest {

// The processor's workers poll every millisecond in the online tests; each
// program registers it once, before the first session starts the workers.
class QuickProcessor : public ::testing::Environment {
 public:
  void SetUp() override {
    zqn_ap_internal_framework::ProcessorTimings timings;
    timings.queuePeriod = std::chrono::milliseconds(1);
    timings.waitPeriod = std::chrono::milliseconds(1);
    zqn_ap_internal_framework::CApplicationProcessor::Instance()->SetTimings(timings);
  }
};

inline std::u16string U(const char* text) { return qvtext::ToUtf16(wxString::FromUTF8(text)); }
inline std::string Utf8(const QVChar16* text) { return std::string(qvtext::FromUtf16(text).utf8_str()); }

inline int ReadRecord(zqsdm::CSDMData& record, const String& text) {
  return zqsdm::CSDMDataXMLReader(&record).ReadText(text);
}

inline SDMConnectParams Params(const std::string& server, const std::string& folder, int32_t flags,
                               const std::string& user = "admin", const std::string& password = "demo-admin") {
  SDMConnectParams p;
  std::memset(&p, 0, sizeof p);
  std::strncpy(p.server, server.c_str(), sizeof p.server - 1);
  std::strncpy(p.userName, user.c_str(), sizeof p.userName - 1);
  std::strncpy(p.password, password.c_str(), sizeof p.password - 1);
  std::strncpy(p.tempFolder, folder.c_str(), sizeof p.tempFolder - 1);
  std::strncpy(p.locale, "en", sizeof p.locale - 1);
  std::strncpy(p.encoding, "ISO8859_1", sizeof p.encoding - 1);
  p.dataFlags = flags;
  p.requestLimit = 64;
  return p;
}

// Polls a condition until it holds or the deadline passes, running the
// toolkit's pending events (the poll event) meanwhile.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
  auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (wxAppConsole* app = wxAppConsole::GetInstance()) app->ProcessPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

inline bool CopyTree(const wxString& from, const wxString& to) {
  wxFileName::Mkdir(to, 0700, wxPATH_MKDIR_FULL);
  wxDir dir(from);
  if (!dir.IsOpened()) return false;
  wxString name;
  for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) {
    wxString source = from + "/" + name, target = to + "/" + name;
    if (wxDirExists(source)) {
      if (!CopyTree(source, target)) return false;
    } else if (!wxCopyFile(source, target)) {
      return false;
    }
  }
  return true;
}

inline Json::Value ReadJson(const wxString& path) {
  std::ifstream in(std::string(path.utf8_str()));
  Json::Value v;
  in >> v;
  return v;
}
inline void WriteJson(const wxString& path, const Json::Value& v) {
  std::ofstream out(std::string(path.utf8_str()));
  out << v;
}

// The demo server under an address of its own, with the definition files a
// session downloads and two extra users, editable before use.
class DemoCopy {
 public:
  explicit DemoCopy(const std::string& address) : m_address(address) {
    m_root = m_dir.File("server");
    CopyTree(qvtest::Fixture("servers/demo"), m_root);
    Write("files/not-scsi0/dev0/SpecialtyTab/SpecialityGenericUI.json", "{\"tabs\": []}");
    Write("files/not-scsi0/dev0/QVUIConfig/QVUIConfiguration.json", "{\"fileRevision\": 1}");
    Write("files/not-scsi0/OPD/TagsInfo", "{\"tags\": []}");
    Json::Value server = ReadJson(m_root + "/server.json");
    server["users"]["alice@example.test"]["rights"].append("AUTH_RIGHT_PRINT");
    server["users"]["alice@example.test"]["rights"].append("AUTH_RIGHT_PRINT_COLOR");
    server["users"]["carol@example.test"]["rights"].append("AUTH_RIGHT_PRINT_COLOR");
    WriteJson(m_root + "/server.json", server);
    Register();
  }
  ~DemoCopy() { corvane_ctl_reload_servers(); }
  // Edits the first device's defaults (the directory settings live there);
  // connections made afterwards see the change.
  void SetDeviceDefault(const std::string& key, const std::string& value) {
    wxString path = m_root + "/devices/press1.json";
    Json::Value device = ReadJson(path);
    device["defaults"][key] = value;
    WriteJson(path, device);
    Register();
  }
  void RemoveDeviceDefault(const std::string& key) {
    wxString path = m_root + "/devices/press1.json";
    Json::Value device = ReadJson(path);
    device["defaults"].removeMember(key);
    WriteJson(path, device);
    Register();
  }
  // Edits the first device or the server record; connections made afterwards see the change.
  void EditDevice(const std::function<void(Json::Value&)>& edit) {
    wxString path = m_root + "/devices/press1.json";
    Json::Value device = ReadJson(path);
    edit(device);
    WriteJson(path, device);
    Register();
  }
  void EditJson(const std::string& relative, const std::function<void(Json::Value&)>& edit) {
    wxString path = m_root + "/" + wxString::FromUTF8(relative.c_str());
    Json::Value value = ReadJson(path);
    edit(value);
    WriteJson(path, value);
    Register();
  }
  void EditServer(const std::function<void(Json::Value&)>& edit) {
    Json::Value server = ReadJson(m_root + "/server.json");
    edit(server);
    WriteJson(m_root + "/server.json", server);
    Register();
  }
  void Write(const std::string& relative, const std::string& bytes) {
    wxString path = m_root + "/" + wxString::FromUTF8(relative.c_str());
    wxFileName::Mkdir(path.BeforeLast('/'), 0700, wxPATH_MKDIR_FULL);
    qvtest::WriteFile(path, bytes);
  }
  const std::string& Address() const { return m_address; }
  const wxString& Root() const { return m_root; }

 private:
  void Register() {
    corvane_ctl_add_server(m_address.c_str(), std::string(m_root.utf8_str()).c_str());
    corvane_ctl_reload_servers();  // the next connection reads the edited fixture
  }
  std::string m_address;
  qvtest::TempDir m_dir;
  wxString m_root;
};

// A manual polling clock: time moves only when the test advances it.
class ManualClock : public zqsdm::SDMClock {
 public:
  std::chrono::milliseconds Now() override {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_now;
  }
  void WaitUntil(std::chrono::milliseconds deadline, std::chrono::milliseconds slice) override {
    std::unique_lock<std::mutex> guard(m_lock);
    m_lastDeadline = deadline;
    m_changed.wait_for(guard, slice, [&] { return m_now >= deadline; });
  }
  void Advance(std::chrono::milliseconds by) {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_now += by;
    }
    m_changed.notify_all();
  }
  // True while a waiter is blocked on a deadline the clock has not reached.
  bool WaiterAhead() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lastDeadline > m_now;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::chrono::milliseconds m_now{0};
  std::chrono::milliseconds m_lastDeadline{0};
};

// The environment every test of this program shares: settings folders in a
// temporary place.
class SdmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QV_CONFIG_DIR", std::string(m_config.Path().utf8_str()).c_str(), 1);
    setenv("QV_SYSTEM_CONFIG", std::string(m_config.File("system.ini").utf8_str()).c_str(), 1);
  }
  void TearDown() override { zqsdm::SDMFailAllocationsAfter(-1); }
  std::string Folder() const { return m_temp.Utf8(); }
  qvtest::TempDir m_config;
  qvtest::TempDir m_temp;
};

// A started session, terminated at the end.
struct Table {
  SDMFuncList* table = nullptr;
  explicit Table(int32_t version) {
    SDMAllocateFuncList(&table);
    std::memset(table, 0, sizeof *table);
    table->version = version;
  }
  ~Table() { SDMDeAllocateFuncList(&table); }
};

struct Session {
  void* handle = nullptr;
  ~Session() {
    if (handle) SDMTerminate(handle);
  }
};

// A test against the simulated server: the poll clock, the library's events,
// faults and counters are back to normal after each test.
class ServerTest : public SdmTest {
 protected:
  void TearDown() override {
    zqsdm::SetPollClock(nullptr);
    corvane_ctl_wait_events();
    corvane_ctl_reset();
    SdmTest::TearDown();
  }
  static zqsdm::CSDMToAP* Adapter(void* handle) { return static_cast<zqsdm::CSDMToAP*>(handle); }
  // Waits (with a deadline) until a start has reported through its status block.
  static bool Finished(const SDMInitStatus& status) {
    return WaitFor([&] { return __atomic_load_n(&status.busy, __ATOMIC_ACQUIRE) == 0; });
  }
  // A start without data flags that fills the table (waits for the result).
  void Start(DemoCopy& server, Session& s, Table& t) {
    SDMConnectParams p = Params(server.Address(), Folder(), 0);
    ASSERT_EQ(SDMInitialize(&p, t.table, nullptr, &s.handle), 0);
  }
};

// The simulated server's call log so far.
inline std::string CallLog() {
  size_t size = corvane_ctl_call_log(nullptr, 0);
  std::string text(size + 1, '\0');
  corvane_ctl_call_log(&text[0], text.size());
  text.resize(size);
  return text;
}

}  // namespace sdmtest
