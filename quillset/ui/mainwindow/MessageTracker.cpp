#include "quillset/ui/mainwindow/MessageTracker.h"

#include <cstring>
#include <utility>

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

QVAutomationResponderPtr LastingAutomationResponder(QVAutomationResponder& responder) {
  return QVAutomationResponderPtr(&responder, [](QVAutomationResponder*) {});
}

QVMSGTracker::QVMSGTracker(QVSessionFrame* frame, QVAutomationResponderPtr responder)
    : m_frame(frame), m_responder(std::move(responder)) {}

long QVMSGTracker::HandleRequest(const void* data, std::size_t length) {
  if (!data || length == 0 || length > kMaxRequestBytes || !m_responder) return 0;
  std::vector<std::uint8_t> copy(length);
  std::memcpy(copy.data(), data, length);
  m_responder->HandleAutomationRequest(m_frame, copy);
  return 1;
}
