// The adapter under test against the simulated server: a running application
// processor for the data manager, a fresh adapter per test whose waits take no
// real time, and a driver that advances a request as the processor's request
// queue does (handler, ticket check, progress, handler again).
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "tests/serveradapter/AdapterTestEnv.h"
#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Install.h"
#include "serveradapter/Threads.h"
#include "serveradapter/Utilities.h"
#include "tests/support/TestEnv.h"

namespace adaptertest {

using namespace zqn_ap_internal_framework;

// Full service flags without direct mode.
constexpr uint64_t kAllServices = 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x100 | 0x200 | 0x400 |
                                  0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000;

class AdapterTest : public SimulatedServerTest {
 protected:
  static void SetUpTestSuite() {
    static qvtest::TempDir* working = nullptr;
    if (working) return;
    working = new qvtest::TempDir();
    // The processor runs this adapter too (the end-to-end tests use it);
    // every other test drives an adapter of its own.
    InstallCorvaneAdapter();
    CProcessorSettings settings;
    settings.workingFolder = working->Path();
    settings.optionFlags = kAllServices;
    ProcessorTimings timings;
    timings.queuePeriod = std::chrono::milliseconds(1);
    timings.waitPeriod = std::chrono::milliseconds(1);
    CApplicationProcessor::Instance()->SetTimings(timings);
    CApplicationProcessor::Instance()->Initialize(&settings);
  }

  void SetUp() override {
    SimulatedServerTest::SetUp();
    CThreadConnect::SetStartDelay(std::chrono::milliseconds(0));
    comm = std::make_unique<CComm_Corvane>();
    AdapterTimings timings;
    timings.sleep = [this](std::chrono::milliseconds ms) { slept.push_back(ms.count()); };
    comm->SetTimings(timings);
    comm->SetStepObserver([this](int step) { steps.push_back(step); });
    Source(kDemo);
  }

  void TearDown() override {
    comm.reset();
    for (const String& s : m_sources) CDataMgr::Instance()->RemoveDataSource(s);
    SimulatedServerTest::TearDown();
  }

  // Registers a data source with the data manager (removed after the test).
  void Source(const String& name) {
    CDataMgr::Instance()->AddDataSource(name);
    m_sources.push_back(name);
  }

  static std::unique_ptr<CUserRequest> ConnectRequest(const String& name,
                                                      const std::string& user = "admin",
                                                      const std::string& password = "demo-admin") {
    auto r = std::make_unique<CUserRequest>();
    r->dataSource = name;
    auto trans = std::make_unique<CDataTransConnect>();
    trans->SetDataSource(name);
    trans->userName = user;
    trans->password = password;
    r->SetActionData(std::move(trans));
    return r;
  }
  static CDataTransConnect& Transaction(CUserRequest& r) {
    return *r.GetActionData<CDataTransConnect>();
  }

  // Advances the request to its end; its result.
  int Drive(CUserRequest& r, const std::function<int(CUserRequest&)>& handler,
            int limit = 100000) {
    for (int i = 0; i < limit && !r.IsFinished(); ++i) {
      int result = 0;
      int state = r.state.load();
      if (state == kRequestNew) {
        result = handler(r);
      } else if (state == kRequestStarted || state == kRequestWaiting ||
                 state == kRequestCancelled) {
        if (eachPoll) eachPoll();
        result = comm->CheckTicket(r);
        if (result == 0) {
          comm->ComputeProgress(r);
          progress.push_back(r.overallProgress.load());
          if (r.stepProgress.load() > 99) {
            r.stepProgress = 0;
            result = handler(r);
          }
        }
      } else {
        break;
      }
      if (result != 0) r.result = result;
    }
    return r.result.load();
  }
  int RunConnect(CUserRequest& r) {
    return Drive(r, [this](CUserRequest& q) { return comm->Connect(q); });
  }
  int Connected(const String& name = kDemo, uint64_t flags = kAllServices) {
    comm->SetServiceFlags(flags);
    auto r = ConnectRequest(name);
    return RunConnect(*r);
  }

  int Runs(int step) const { return static_cast<int>(std::count(steps.begin(), steps.end(), step)); }
  bool Ran(int step) const { return Runs(step) > 0; }
  static int State(const String& name) {
    int32_t state = -1;
    CDataMgr::Instance()->GetServerState(name, state);
    return state;
  }

  std::unique_ptr<CComm_Corvane> comm;
  // Runs before every ticket check of Drive (a clock-paced test moves the clock).
  std::function<void()> eachPoll;
  std::vector<int> steps;
  std::vector<int> progress;
  std::vector<long long> slept;

 private:
  std::vector<String> m_sources;
};

}  // namespace adaptertest

namespace adaptertest {

// A server fixture in a temporary folder under an address of its own.
class ScratchServer {
 public:
  ScratchServer(const std::string& address, const std::string& serverJson) : m_address(address) {
    qvtest::WriteFile(m_dir.File("server.json"), serverJson);
    corvane_ctl_add_server(address.c_str(), m_dir.Utf8().c_str());
  }
  const char* Address() const { return m_address.c_str(); }
  String Name() const { return String(m_address); }
  void Write(const std::string& relative, const std::string& bytes) {
    wxString path = m_dir.File(wxString::FromUTF8(relative.c_str()));
    wxFileName::Mkdir(path.BeforeLast('/'), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    qvtest::WriteFile(path, bytes);
  }

 private:
  std::string m_address;
  qvtest::TempDir m_dir;
};

// A device of a scratch fixture: its name and further members (JSON text).
// Without "groups" among the members the device has the three column groups, empty.
inline std::string DeviceJson(const std::string& name, const std::string& members = "") {
  std::string groups = members.find("\"groups\"") == std::string::npos
                           ? R"(, "groups": {"column": [], "static_sans_ppd_overlap": [], "joblog": []})"
                           : "";
  return R"({"name": ")" + name + R"(", "info": {"id": 1, "kind": 0, "numbers": [1, 2]})" + groups +
         (members.empty() ? "" : ", " + members) + "}";
}

inline std::string ServerJson(const std::vector<std::string>& devices,
                              const std::string& members = "") {
  std::string list;
  for (const std::string& d : devices) list += (list.empty() ? "" : ", ") + d;
  return R"({"name": "Scratch", "info": {"name": "Scratch", "version": "1", "texts": ["a", "b", "c"],
             "numbers": [1, 2, 3, 4, 5, 6]}, "features": {"UTF8_VERSION": "5"},
             "devices": [)" + list + "]" + (members.empty() ? "" : ", " + members) + "}";
}

}  // namespace adaptertest
