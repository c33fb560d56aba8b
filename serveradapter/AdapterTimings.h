// The waits of the server adapter.
#pragma once

#include <chrono>
#include <functional>

namespace zqn_ap_internal_framework {

// Waits of the adapter; tests replace the sleeper so that no test waits on
// real time.
struct AdapterTimings {
  std::function<void(std::chrono::milliseconds)> sleep;  // default: this thread sleeps
  std::chrono::milliseconds readyPeriod{500};
  int readyRounds = 1200;
  std::chrono::milliseconds releaseWait{5000};
  // Waits on a call ticket: the pause between checks, and the checks a
  // request-queue step makes before it gives the call up (two minutes).
  std::chrono::milliseconds callPeriod{10};
  long queueCallRounds = 12000;
};

}  // namespace zqn_ap_internal_framework
