/*
 * Runs queued requests and delivers queued events on two worker threads, which pause for the
 * period, look for a stop and then make one pass. Requests enter by AddRequest, are driven through
 * their handlers by ProcessList and leave its list on an error or at full progress. The stopped
 * flag is set and the requests are cancelled under m_requestLock, and the flag is never cleared
 * again, so a stopped manager can't be restarted.
 */
#include "framework/RequestQueue.h"

#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"

namespace zqn_ap_internal_framework {

void CThreadProcessRequestQueue::Run() {
  // However the loop ends (stopped, or unwound by an exception or a thread
  // exit), no queued request is left without a result.
  struct EndOfWorker {
    CThreadProcessRequestQueue& worker;
    ~EndOfWorker() {
      // Results are set first, so they are in place before the thread is marked finished.
      // Unwinding has by now released the lock that ProcessRequests held, so it can be taken
      // again.
      worker.m_manager.OnRequestWorkerEnded();
      worker.SetFinished();
    }
  } end{*this};
  SetDebuggerThreadName(-1, "CThreadProcessRequestQueue");
  const std::chrono::milliseconds period = m_manager.Period();
  while (!m_manager.IsStopped() && !m_manager.Processor().IsTerminating() && !IsStopRequested()) {
    if (WaitForStop(period)) break;
    if (m_manager.IsStopped()) continue;
    m_manager.ProcessRequests();
  }
}

void CThreadProcessUpdateQueue::Run() {
  SetDebuggerThreadName(-1, "CThreadProcessUpdateQueue");
  const std::chrono::milliseconds period = m_manager.Period();
  while (!m_manager.IsStopped() && !m_manager.Processor().IsTerminating() && !IsStopRequested()) {
    if (WaitForStop(period)) break;
    if (m_manager.IsStopped()) continue;
    m_manager.ProcessUpdates();
  }
  SetFinished();
}

CRequestQueueManager::CRequestQueueManager(CApplicationProcessor& processor,
                                           std::chrono::milliseconds period)
    : m_processor(processor), m_period(period) {}

CRequestQueueManager::~CRequestQueueManager() { Stop(); }

// Can be called again after a failure: a worker that already runs is kept, and only the other is
// started.
int CRequestQueueManager::Start() {
  if (!m_requestThread) m_requestThread.reset(new CThreadProcessRequestQueue(*this));
  if (!m_updateThread) m_updateThread.reset(new CThreadProcessUpdateQueue(*this));
  if (!m_requestThread->IsStarted() && !m_requestThread->Start()) return AP_ERROR_CREATE_THREAD;
  if (!m_updateThread->IsStarted() && !m_updateThread->Start()) return AP_ERROR_CREATE_THREAD;
  return AP_OK;
}

bool CRequestQueueManager::IsStopped() const { return m_bStopped.load(); }

int CRequestQueueManager::AddRequest(const CUserRequestPtr& request) {
  if (!request) return AP_ERROR_NULL_PARAMETER;
  std::lock_guard<std::mutex> guard(m_requestLock);
  // Tested under the lock that Stop and OnRequestWorkerEnded hold while they cancel, so a request
  // is either refused here or already listed when they give out results.
  if (m_bStopped) return AP_ERROR_TERMINATING;
  int kind = request->queueKind.load();
  if (kind != 0 && kind != 1) return AP_ERROR_INDEX_OUT_OF_BOUNDS;
  m_lists[kind].push_back(request);
  return AP_OK;
}

// Only events still waiting are compared, so an equal event can be queued again after delivery.
int CRequestQueueManager::AddUpdate(const CEvent& event) {
  if (IsStopped()) return AP_ERROR_TERMINATING;
  std::lock_guard<std::mutex> guard(m_updateLock);
  for (const CEvent& e : m_updates)
    if (e.GetId() == event.GetId() && e.GetName() == event.GetName() &&
        e.GetText() == event.GetText() && e.GetValue() == event.GetValue())
      return AP_OK;
  m_updates.push_back(event);
  return AP_OK;
}

// Waits for a running pass to end, then changes the state alone: the request keeps its place and
// its result. Null is accepted without effect.
int CRequestQueueManager::CancelRequest(const CUserRequestPtr& request) {
  std::lock_guard<std::mutex> guard(m_requestLock);
  if (m_bStopped) return AP_ERROR_TERMINATING;
  if (request) request->state = kRequestCancelled;
  return AP_OK;
}

void CRequestQueueManager::CancelAllLocked(bool setResult) {
  for (auto& list : m_lists)
    for (const CUserRequestPtr& r : list) {
      r->state = kRequestCancelled;
      // Set anew for each request, since a failed exchange overwrites it. A result of -3013 stays,
      // while 0 becomes -3018.
      int expected = AP_OK;
      if (setResult) r->result.compare_exchange_strong(expected, AP_ERROR_REQUEST_CANCELED);
    }
}

void CRequestQueueManager::OnRequestWorkerEnded() {
  {
    // Nothing runs queued requests any more: refuse new ones, end the rest.
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_bStopped = true;
    CancelAllLocked(true);
  }
  WakeWaiters();
}

void CRequestQueueManager::WakeWaiters() {
  std::lock_guard<std::mutex> guard(m_passLock);
  m_bWaking = true;
  m_passDone.notify_all();
}

void CRequestQueueManager::Stop() {
  {
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_bStopped = true;
    CancelAllLocked(true);
  }
  // The lock is released by now: a worker needs it to finish its pass and to end, so joining with
  // the lock held would hang.
  m_requestThread.reset();
  m_updateThread.reset();
  {
    std::lock_guard<std::mutex> guard(m_requestLock);
    for (auto& list : m_lists) list.clear();
  }
  {
    std::lock_guard<std::mutex> guard(m_updateLock);
    m_updates.clear();
  }
  std::lock_guard<std::mutex> guard(m_passLock);
  ++m_passes;
  m_passDone.notify_all();
}

// The caller holds m_requestLock, so a handler must not add or cancel requests. A new request gets
// its first step; a started one is polled, and each later handler runs only if the one before
// returned AP_OK.
void CRequestQueueManager::ProcessList(std::vector<CUserRequestPtr>& list) {
  std::size_t i = 0;
  while (i < list.size()) {
    CUserRequestPtr request = list[i];
    CUserRequest& r = *request;
    bool returned = detail::CallCatchingAll([&r] {
      if (!r.stepHandler || !r.pollHandler || r.state.load() == kRequestFailed) return;
      if (r.state.load() == kRequestNew) {
        int result = r.stepHandler(r);
        if (result != AP_OK) r.result = result;
      } else if (r.result.load() == AP_OK) {
        int result = r.pollHandler(r);
        if (result == AP_OK && r.progressHandler) result = r.progressHandler(r);
        if (result == AP_OK && r.stepProgress.load() >= 100) {
          // Reset before the step runs, so that progress set by the new step is not wiped.
          r.stepProgress = 0;
          result = r.stepHandler(r);
        }
        if (result != AP_OK) r.result = result;
      }
    });
    if (!returned) {
      int expected = AP_OK;
      r.result.compare_exchange_strong(expected, AP_ERROR_CLIENT_EXCEPTION);
    }
    // A thread exit under a handler unwinds through here: the worker's end
    // gives the requests a result.
    bool drop = !returned || r.overallProgress.load() >= 100 || r.result.load() != AP_OK;
    if (drop) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      // With A, B and C listed and B dropped, A runs a second time in this pass before C.
      i = 0;  // start again at the front
    } else {
      ++i;
    }
  }
}

void CRequestQueueManager::ProcessRequests() {
  {
    std::lock_guard<std::mutex> guard(m_requestLock);
    if (!m_bStopped) {
      ProcessList(m_lists[1]);
      ProcessList(m_lists[0]);
    }
  }
  std::lock_guard<std::mutex> guard(m_passLock);
  ++m_passes;
  m_passDone.notify_all();
}

// Delivery runs under m_updateLock, so a subscriber must not call AddUpdate from it.
void CRequestQueueManager::ProcessUpdates() {
  std::lock_guard<std::mutex> guard(m_updateLock);
  DispatchQueuedEvents(m_processor, m_updates);
}

// A pass already running at the call counts too, and the return doesn't tell a pass from a
// timeout, so callers must check again what they wait for.
void CRequestQueueManager::WaitForPass(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(m_passLock);
  unsigned long seen = m_passes;
  m_passDone.wait_for(lock, timeout, [&] { return m_passes != seen || m_bWaking; });
}

// Takes no lock: the caller keeps the queue unchanged until the loop ends.
int DispatchQueuedEvents(CApplicationProcessor& processor, std::vector<CEvent>& queue) {
  for (const CEvent& e : queue) processor.DeliverEvent(e);
  queue.clear();
  return AP_OK;
}

}  // namespace zqn_ap_internal_framework
