// A call that may block reading a FIFO planted in a file's place, run under a
// watchdog: past the deadline the watchdog writes to the FIFO, so that a
// reader blocked on it goes on, and the call counts as hung.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace qvtest {

// True when `call` returned within `seconds`.
inline bool FinishesDespiteFifo(const std::function<void()>& call, const std::string& fifo, int seconds = 30) {
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
  std::atomic<bool> late{false};
  std::thread watchdog([&] {
    std::unique_lock<std::mutex> hold(lock);
    if (done.wait_for(hold, std::chrono::seconds(seconds), [&] { return finished; })) return;
    late = true;
    hold.unlock();
    struct stat st;
    if (!fifo.empty() && lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
      const int fd = open(fifo.c_str(), O_WRONLY);
      if (fd >= 0) close(fd);
    }
  });
  call();
  {
    std::lock_guard<std::mutex> hold(lock);
    finished = true;
  }
  done.notify_all();
  watchdog.join();
  return !late;
}

}  // namespace qvtest
