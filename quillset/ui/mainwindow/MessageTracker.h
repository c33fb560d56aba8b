// The automation tracker: off unless the user's setting turns it on; it takes
// requests only from this process (a buffer and its length), copies them and
// hands the copy to the automation responder. No pointer is ever read out of
// a request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/String.h"

class QVSessionFrame;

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

  QVMSGTracker(QVSessionFrame* frame, QVAutomationResponderPtr responder);
  // 1 when the request was handed on; 0 for none, an empty one, one longer
  // than kMaxRequestBytes (nothing of it is copied) or without a responder.
  long HandleRequest(const void* data, std::size_t length);
  QVSessionFrame* GetFrame() const { return m_frame; }

 private:
  QVSessionFrame* m_frame;
  QVAutomationResponderPtr m_responder;
};
