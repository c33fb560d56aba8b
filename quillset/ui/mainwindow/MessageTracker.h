// The automation tracker: off unless the user's setting turns it on; it takes
// requests only from this process (a buffer and its length), copies them and
// hands the copy to the automation responder on the window's thread, one at a
// time. No pointer is ever read out of a request.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/String.h"

class QVSessionFrame;
class wxEvtHandler;

// The user setting that turns the tracker on ("1"); off when missing.
constexpr const wchar_t* kTrackerSetting = L"/Automation/MessageTracker";
bool IsMessageTrackerEnabled();

// What answers the requests (the job view's automation, elsewhere).
class QVAutomationResponder {
 public:
  virtual ~QVAutomationResponder();
  virtual void HandleAutomationRequest(QVSessionFrame* frame, const std::vector<std::uint8_t>& request) = 0;
};
using QVAutomationResponderPtr = std::shared_ptr<QVAutomationResponder>;
// The responder trackers hand requests to, shared with every tracker made
// while it is set, so that one replaced lives on as long as they do; none:
// no tracker is made. Returns the previous one.
QVAutomationResponderPtr SetAutomationResponder(QVAutomationResponderPtr responder);
QVAutomationResponderPtr GetAutomationResponder();
// A responder that outlives every window (one made once for the process),
// shared without being owned.
QVAutomationResponderPtr LastingAutomationResponder(QVAutomationResponder& responder);

class QVMSGTracker {
 public:
  // The longest request copied: the request block's fixed part (521 bytes)
  // and a value of up to 64 KiB.
  static constexpr std::size_t kMaxRequestBytes = 521 + 64 * 1024;

  // How long a request from another thread waits for the window's thread.
  static constexpr std::chrono::seconds kRequestWait{60};

  // The window's thread is the thread that makes the tracker.
  QVMSGTracker(QVSessionFrame* frame, QVAutomationResponderPtr responder);
  ~QVMSGTracker();
  QVMSGTracker(const QVMSGTracker&) = delete;
  QVMSGTracker& operator=(const QVMSGTracker&) = delete;
  // 1 when the responder took the request. It runs on the window's thread,
  // one request at a time: a call from another thread queues it to that
  // thread's event loop and returns once it ran. 0 for none, an empty one,
  // one longer than kMaxRequestBytes (nothing of it is copied), without a
  // responder, and for a request refused: one made on the window's thread
  // while another runs there, one the window's thread did not take within
  // kRequestWait (it never runs then) or before the tracker went.
  long HandleRequest(const void* data, std::size_t length);
  QVSessionFrame* GetFrame() const { return m_frame; }

 private:
  struct Pending;
  // On the window's thread: the queued requests, in order, unless one runs.
  void RunPending();
  void Respond(const std::vector<std::uint8_t>& request);

  QVSessionFrame* m_frame;
  QVAutomationResponderPtr m_responder;
  const std::thread::id m_thread;
  bool m_running = false;  // the window's thread only
  std::mutex m_lock;       // guards what follows
  std::deque<std::shared_ptr<Pending>> m_pending;
  bool m_closed = false;
  std::unique_ptr<wxEvtHandler> m_events;  // carries the calls to the window's thread
};
