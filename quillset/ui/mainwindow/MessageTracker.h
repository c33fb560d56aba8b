// The automation tracker: off unless the user's setting turns it on; it takes
// requests only from this process (a buffer and its length), copies them and
// hands the copy to the automation responder. No pointer is ever read out of
// a request.
#pragma once

#include <cstddef>
#include <cstdint>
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
// The responder trackers hand requests to; none: no tracker is made.
QVAutomationResponder* SetAutomationResponder(QVAutomationResponder* responder);
QVAutomationResponder* GetAutomationResponder();

class QVMSGTracker {
 public:
  QVMSGTracker(QVSessionFrame* frame, QVAutomationResponder& responder);
  // 1 when the request was handed on; 0 for none or an empty one.
  long HandleRequest(const void* data, std::size_t length);
  QVSessionFrame* GetFrame() const { return m_frame; }

 private:
  QVSessionFrame* m_frame;
  QVAutomationResponder& m_responder;
};
