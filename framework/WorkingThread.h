// Worker threads of one shape, and the naming of threads for debuggers.
//
// A class T derives from CWorkingThread<T> and has a member `void Run()`. Start()
// runs T::Run on a thread of its own. Run polls IsStopRequested() (or sleeps in
// WaitForStop) and calls SetFinished() when its loop ends. T's destructor must
// call StopThread() before it frees anything Run may still use; the template's
// destructor calls it again, so no loop ever outlives its object.
#pragma once

#include <cxxabi.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace zqn_ap_internal_framework {

// Names the calling thread for debuggers; the name is cut to the 15 characters
// the platform allows. `threadId` -1 means the calling thread (the only one
// supported here).
void SetDebuggerThreadName(long threadId, const char* name);

// Stack size of every worker thread.
std::size_t WorkerStackSize();

class CWorkingThreadExit {
 public:
  CWorkingThreadExit() = default;
  CWorkingThreadExit(const CWorkingThreadExit&) = delete;
  CWorkingThreadExit& operator=(const CWorkingThreadExit&) = delete;
  virtual ~CWorkingThreadExit() { m_bStopRequested.store(true); }

  bool IsStopRequested() const { return m_bStopRequested.load(); }

 protected:
  std::atomic<bool> m_bStopRequested{false};
};

namespace detail {
// Starts `body` on a new thread with the worker stack size. Returns false when
// the thread could not be created.
bool StartWorker(pthread_t& handle, std::function<void()>* body);
// The thread procedure: calls the body, catching every exception (a thread
// that is being cancelled or exits still unwinds). Null: 0.
unsigned ThreadProc(void* holder);

// The call that creates worker threads (pthread_create unless replaced), so
// that tests can make a start fail. Null restores pthread_create.
typedef int (*ThreadCreator)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
void SetThreadCreator(ThreadCreator creator);

// Runs body; true when it returned, false when it threw. The unwinding of a
// thread that exits or is cancelled is not stopped. (That unwinding carries no
// exception object, hence no null check in this function.)
template <class Body>
__attribute__((noinline, no_sanitize("null"))) bool CallCatchingAll(Body&& body) {
  try {
    body();
    return true;
  } catch (abi::__forced_unwind&) {
    throw;
  } catch (...) {
    return false;
  }
}
}  // namespace detail

template <class T>
class CWorkingThread : public CWorkingThreadExit {
 public:
  CWorkingThread() = default;
  ~CWorkingThread() override { StopThread(); }

  // Starts T::Run once; a started worker is not started again.
  bool Start() {
    std::lock_guard<std::mutex> guard(m_stateLock);
    if (m_bStarted) return false;
    m_run.reset(new std::function<void()>([this] { static_cast<T*>(this)->Run(); }));
    m_bStopRequested.store(false);
    m_bFinished.store(false);
    if (!detail::StartWorker(m_thread, m_run.get())) {
      m_run.reset();
      return false;
    }
    m_bStarted = true;
    return true;
  }

  bool IsStarted() const {
    std::lock_guard<std::mutex> guard(m_stateLock);
    return m_bStarted;
  }
  bool IsFinished() const { return m_bFinished.load(); }

  // Asks the loop to stop, wakes WaitForStop, and joins the thread. Safe to
  // call more than once and from the destructor of T. Never called from the
  // worker itself.
  void StopThread() {
    RequestStop();
    Join();
  }

  // Waits for the loop to end without asking it to stop.
  void Join() {
    std::lock_guard<std::mutex> guard(m_stateLock);
    if (m_bStarted && !m_bJoined) {
      pthread_join(m_thread, nullptr);
      m_bJoined = true;
    }
    if (!m_bStarted || m_bJoined) m_run.reset();
  }

  void RequestStop() {
    {
      std::lock_guard<std::mutex> guard(m_waitLock);
      m_bStopRequested.store(true);
    }
    m_wake.notify_all();
  }

 protected:
  void SetFinished() { m_bFinished.store(true); }

  // Sleeps for `period` or until a stop is requested; true when stop was asked.
  bool WaitForStop(std::chrono::milliseconds period) {
    std::unique_lock<std::mutex> lock(m_waitLock);
    return m_wake.wait_for(lock, period, [this] { return m_bStopRequested.load(); });
  }

 private:
  std::atomic<bool> m_bFinished{false};
  pthread_t m_thread{};
  std::unique_ptr<std::function<void()>> m_run;
  bool m_bStarted = false;
  bool m_bJoined = false;
  mutable std::mutex m_stateLock;
  std::mutex m_waitLock;
  std::condition_variable m_wake;
};

}  // namespace zqn_ap_internal_framework
