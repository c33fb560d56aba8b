#include "quillset/ui/mainwindow/MessageTracker.h"

#include <cstring>

#include "framework/Seam.h"
#include "platform/os/Settings.h"

namespace {
qv::Seam<QVAutomationResponder*>& ResponderSeam() {
  static qv::Seam<QVAutomationResponder*> responder;
  return responder;
}
}  // namespace

bool IsMessageTrackerEnabled() { return qvos::ReadUserSetting(kTrackerSetting, L"0") == L"1"; }

QVAutomationResponder::~QVAutomationResponder() = default;

QVAutomationResponder* SetAutomationResponder(QVAutomationResponder* responder) {
  return ResponderSeam().Set(responder);
}

QVAutomationResponder* GetAutomationResponder() { return ResponderSeam().Get(); }

QVMSGTracker::QVMSGTracker(QVSessionFrame* frame, QVAutomationResponder& responder)
    : m_frame(frame), m_responder(responder) {}

long QVMSGTracker::HandleRequest(const void* data, std::size_t length) {
  if (!data || length == 0) return 0;
  std::vector<std::uint8_t> copy(length);
  std::memcpy(copy.data(), data, length);
  m_responder.HandleAutomationRequest(m_frame, copy);
  return 1;
}
