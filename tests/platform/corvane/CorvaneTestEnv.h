// Helpers of the stand-in tests: the demo server, a scratch fixture and the
// simulation's observations.
#pragma once

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <string>
#include <vector>

#include "corvane/control.h"
#include "corvane/cxp10.h"
#include "tests/support/TestEnv.h"

namespace corvanetest {

inline const char* kDemo = "192.168.10.20";

inline std::string CallLog() {
  std::string text(corvane_ctl_call_log(nullptr, 0) + 1, '\0');
  corvane_ctl_call_log(&text[0], text.size());
  text.resize(text.size() - 1);
  return text;
}

inline bool LogHas(const std::string& line) {
  return ("\n" + CallLog()).find("\n" + line + "\n") != std::string::npos;
}

// A fixture folder in a temporary folder, registered under an address.
class ScratchServer {
 public:
  ScratchServer(const std::string& address, const std::string& serverJson) : m_address(address) {
    qvtest::WriteFile(m_dir.File("server.json"), serverJson);
    corvane_ctl_add_server(address.c_str(), m_dir.Utf8().c_str());
  }
  void Write(const std::string& relative, const std::string& bytes) {
    wxString path = m_dir.File(wxString::FromUTF8(relative));
    wxString folder = path.BeforeLast('/');
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    qvtest::WriteFile(path, bytes);
  }
  const char* Address() const { return m_address.c_str(); }

 private:
  std::string m_address;
  qvtest::TempDir m_dir;
};

// Every test starts from a clean simulation and ends without hand-outs.
class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvane_ctl_reset();
    corvane_ctl_set_ticket_polls(2);
    m_allocations = corvane_ctl_outstanding_allocations();
  }
  void TearDown() override {
    corvane_ctl_wait_events();
    EXPECT_EQ(corvane_ctl_bad_frees(), 0);
    EXPECT_EQ(corvane_ctl_outstanding_allocations(), m_allocations);
    corvane_ctl_reset();
    corvane_ctl_reload_servers();
  }
  // Runs a ticket to its end; returns its result.
  static int Finish(CorvaneTicket& t, int maxPolls = 100) {
    for (int i = 0; i < maxPolls; ++i) {
      float pct = 0;
      int32_t r = 0;
      if (NB_checkTicket(&t, &pct, 0, &r) != 0) return -999;
      if (r != CORVANE_E_IN_PROGRESS) return r;
    }
    return -998;
  }
  CorvaneConnection* Connect(const char* address = kDemo, const char* user = "admin",
                             const char* password = "demo-admin") {
    CorvaneConnection* h = nullptr;
    EXPECT_EQ(INIT_connectUTF8(address, user, password, "OPD5_client", "key", "opd4", -1, -1, 20,
                               -1, 0, &h, 0),
              0);
    return h;
  }
  long m_allocations = 0;
};

}  // namespace corvanetest
