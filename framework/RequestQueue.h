// The request and update queues of the application processor and their two
// worker threads. The request worker runs every queued request's handlers once
// per pass (list 1 before list 0) under the request-list mutex; the update
// worker hands the queued update events to the processor's subscribers under
// the update-list mutex. A handler that publishes an event takes the update-list
// mutex inside the request-list mutex; nothing takes them the other way round.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/Event.h"
#include "framework/UserRequest.h"
#include "framework/WorkingThread.h"

namespace zqn_ap_internal_framework {

class CApplicationProcessor;
class CRequestQueueManager;

class CThreadProcessRequestQueue : public CWorkingThread<CThreadProcessRequestQueue> {
 public:
  explicit CThreadProcessRequestQueue(CRequestQueueManager& manager) : m_manager(manager) {}
  ~CThreadProcessRequestQueue() override { StopThread(); }
  void Run();

 private:
  CRequestQueueManager& m_manager;
};

class CThreadProcessUpdateQueue : public CWorkingThread<CThreadProcessUpdateQueue> {
 public:
  explicit CThreadProcessUpdateQueue(CRequestQueueManager& manager) : m_manager(manager) {}
  ~CThreadProcessUpdateQueue() override { StopThread(); }
  void Run();

 private:
  CRequestQueueManager& m_manager;
};

class CRequestQueueManager {
 public:
  // `period` is the workers' pause between passes.
  CRequestQueueManager(CApplicationProcessor& processor, std::chrono::milliseconds period);
  ~CRequestQueueManager();
  CRequestQueueManager(const CRequestQueueManager&) = delete;
  CRequestQueueManager& operator=(const CRequestQueueManager&) = delete;

  // Starts the workers that are not running yet: 0, or AP_ERROR_CREATE_THREAD when a worker
  // thread cannot be created.
  int Start();
  // AP_ERROR_TERMINATING when stopped; AP_ERROR_INDEX_OUT_OF_BOUNDS for a queue kind other than 0
  // and 1 (not queued).
  int AddRequest(const CUserRequestPtr& request);
  // AP_ERROR_TERMINATING when stopped; an event equal (id, name, text and value) to a queued one
  // is dropped.
  int AddUpdate(const CEvent& event);
  // AP_ERROR_TERMINATING when stopped; else the request's state becomes cancelled.
  int CancelRequest(const CUserRequestPtr& request);
  // Sets the stopped flag, cancels the queued requests (result AP_ERROR_REQUEST_CANCELED unless
  // they have one), stops and joins both workers, and drops the queues.
  void Stop();
  bool IsStopped() const;

  // One pass over both request lists (list 1, then list 0).
  void ProcessRequests();
  // Delivers and empties the update list.
  void ProcessUpdates();

  // Waits until a pass has ended after this call, or `timeout`; for waiters.
  void WaitForPass(std::chrono::milliseconds timeout);
  // Ends every wait in WaitForPass, now and later, at once; for the teardown.
  void WakeWaiters();

  std::chrono::milliseconds Period() const { return m_period; }
  CApplicationProcessor& Processor() { return m_processor; }

 private:
  friend class CThreadProcessRequestQueue;
  // The request worker's loop has ended, however: stops the queue and gives
  // every queued request a result (AP_ERROR_REQUEST_CANCELED unless it has one).
  void OnRequestWorkerEnded();
  void ProcessList(std::vector<CUserRequestPtr>& list);
  void CancelAllLocked(bool setResult);

  CApplicationProcessor& m_processor;
  const std::chrono::milliseconds m_period;
  std::atomic<bool> m_bStopped{false};
  mutable std::mutex m_requestLock;  // guards both request lists
  std::vector<CUserRequestPtr> m_lists[2];
  std::mutex m_updateLock;
  std::vector<CEvent> m_updates;
  std::unique_ptr<CThreadProcessRequestQueue> m_requestThread;
  std::unique_ptr<CThreadProcessUpdateQueue> m_updateThread;
  std::mutex m_passLock;
  std::condition_variable m_passDone;
  unsigned long m_passes = 0;
  bool m_bWaking = false;  // under m_passLock
};

// Hands each queued event to the processor's delivery, then empties the queue.
int DispatchQueuedEvents(CApplicationProcessor& processor, std::vector<CEvent>& queue);

}  // namespace zqn_ap_internal_framework
