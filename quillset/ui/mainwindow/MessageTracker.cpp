/*
 * Runs automation requests on the thread that made the tracker, one after another. HandleRequest
 * runs a request at once on that thread; from another it queues a Pending, posts RunPending to the
 * event handler and sleeps until the Pending's state changes. The tracker's lock guards the queue
 * and each Pending's own lock guards its state; the two are never held together.
 */
#include "quillset/ui/mainwindow/MessageTracker.h"

#include <condition_variable>
#include <cstring>
#include <utility>

#include <wx/event.h>

#include "framework/Seam.h"
#include "platform/os/Settings.h"

namespace {
qv::Seam<QVAutomationResponderPtr>& ResponderSeam() {
  static qv::Seam<QVAutomationResponderPtr> responder;
  return responder;
}
}  // namespace

bool IsMessageTrackerEnabled() { return qvos::ReadUserSetting(kTrackerSetting, L"0") == L"1"; }

QVAutomationResponder::~QVAutomationResponder() = default;

QVAutomationResponderPtr SetAutomationResponder(QVAutomationResponderPtr responder) {
  return ResponderSeam().Set(std::move(responder));
}

QVAutomationResponderPtr GetAutomationResponder() { return ResponderSeam().Get(); }

// The empty deleter leaves the responder alone when the last copy goes, so it must outlive them.
QVAutomationResponderPtr LastingAutomationResponder(QVAutomationResponder& responder) {
  return QVAutomationResponderPtr(&responder, [](QVAutomationResponder*) {});
}

// A request queued from another thread; shared by the caller, who waits for
// it, and the queue, so either may go first.
struct QVMSGTracker::Pending {
  // Only a queued request can turn running or dropped, so whichever side takes the lock first
  // settles whether it runs.
  enum State { kQueued, kRunning, kDone, kDropped };
  explicit Pending(std::vector<std::uint8_t> bytes) : request(std::move(bytes)) {}
  const std::vector<std::uint8_t> request;
  std::mutex lock;
  std::condition_variable changed;
  State state = kQueued;
};

QVMSGTracker::QVMSGTracker(QVSessionFrame* frame, QVAutomationResponderPtr responder)
    : m_frame(frame), m_responder(std::move(responder)), m_thread(std::this_thread::get_id()),
      m_events(new wxEvtHandler) {}

QVMSGTracker::~QVMSGTracker() {
  std::deque<std::shared_ptr<Pending>> left;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_closed = true;
    left.swap(m_pending);
  }
  for (const std::shared_ptr<Pending>& p : left) {
    {
      std::lock_guard<std::mutex> guard(p->lock);
      if (p->state == Pending::kQueued) p->state = Pending::kDropped;
    }
    p->changed.notify_all();
  }
  // Its queued calls go with it.
  m_events.reset();
}

void QVMSGTracker::Respond(const std::vector<std::uint8_t>& request) {
  m_running = true;
  m_responder->HandleAutomationRequest(m_frame, request);
  m_running = false;
}

void QVMSGTracker::RunPending() {
  // A request that runs now takes the rest after its own (its window may run
  // a nested loop meanwhile).
  if (m_running) return;
  for (;;) {
    std::shared_ptr<Pending> next;
    {
      std::lock_guard<std::mutex> guard(m_lock);
      if (m_pending.empty()) return;
      next = m_pending.front();
      m_pending.pop_front();
    }
    {
      std::lock_guard<std::mutex> guard(next->lock);
      if (next->state != Pending::kQueued) continue;
      next->state = Pending::kRunning;
    }
    // Runs with neither lock held, so other threads can go on queuing and a waiting caller can
    // time out meanwhile.
    Respond(next->request);
    {
      std::lock_guard<std::mutex> guard(next->lock);
      next->state = Pending::kDone;
    }
    next->changed.notify_all();
  }
}

long QVMSGTracker::HandleRequest(const void* data, std::size_t length) {
  // The limit is 521 + 65536 = 66057 bytes; a request of 66058 ends here, before the copy is
  // allocated.
  if (!data || length == 0 || length > kMaxRequestBytes || !m_responder) return 0;
  std::vector<std::uint8_t> copy(length);
  std::memcpy(copy.data(), data, length);
  const bool windowThread = std::this_thread::get_id() == m_thread;
  if (windowThread) {
    // One at a time: not from inside another request's run.
    if (m_running) return 0;
    Respond(copy);
    // What other threads queued meanwhile runs at the event loop's next turn.
    std::lock_guard<std::mutex> guard(m_lock);
    // A RunPending that a nested event loop ran during Respond returned at once and left its entry
    // queued. Without this new call that entry could sit there until its caller timed out.
    if (!m_pending.empty()) m_events->CallAfter([this] { RunPending(); });
    return 1;
  }
  auto pending = std::make_shared<Pending>(std::move(copy));
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_closed) return 0;
    m_pending.push_back(pending);
    m_events->CallAfter([this] { RunPending(); });
  }
  std::unique_lock<std::mutex> wait(pending->lock);
  const bool ended = pending->changed.wait_for(wait, kRequestWait, [&] {
    return pending->state == Pending::kDone || pending->state == Pending::kDropped;
  });
  // The wait has taken the lock again, so this test and drop cannot interleave with RunPending
  // marking the request as running.
  if (!ended && pending->state == Pending::kQueued) pending->state = Pending::kDropped;
  return pending->state == Pending::kDone ? 1 : 0;
}
