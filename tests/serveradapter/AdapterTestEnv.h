// Helpers of the server adapter's tests: the simulated server's log and a
// clean simulation per test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "corvane/control.h"
#include "corvane/cxp10.h"

namespace adaptertest {

inline const char* kDemo = "192.168.10.20";

inline std::string CallLog() {
  std::string text(corvane_ctl_call_log(nullptr, 0) + 1, '\0');
  corvane_ctl_call_log(&text[0], text.size());
  text.resize(text.size() - 1);
  return text;
}

// The calls of the log (names only, ticket completions left out), in order.
inline std::vector<std::string> CallNames() {
  std::vector<std::string> names;
  std::string log = CallLog();
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    std::string line = log.substr(start, end - start);
    start = end == std::string::npos ? log.size() : end + 1;
    std::string name = line.substr(0, line.find(' '));
    if (line.find(" done -> ") == std::string::npos) names.push_back(name);
  }
  return names;
}

class SimulatedServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvane_ctl_reset();
    corvane_ctl_set_ticket_polls(1);
    m_allocations = corvane_ctl_outstanding_allocations();
  }
  void TearDown() override {
    corvane_ctl_wait_events();
    EXPECT_EQ(corvane_ctl_bad_frees(), 0);
    EXPECT_EQ(corvane_ctl_outstanding_allocations(), m_allocations) << CallLog();
    EXPECT_EQ(corvane_ctl_held_tickets(), 0);
    EXPECT_EQ(corvane_ctl_ticket_reuses(), 0);
    corvane_ctl_reset();
    corvane_ctl_reload_servers();
  }
  long m_allocations = 0;
};

}  // namespace adaptertest
