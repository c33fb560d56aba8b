// Feeds arbitrary blocks to the automation request reader: a block shorter
// than its fixed part is refused; any other gives texts no longer than their
// fields, and the control path splits back into what it was made of.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "quillset/ui/jobview/AutomationRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qvauto::Request request;
  const bool read = qvauto::ParseRequest(data, size, request);
  if (read != (size >= qvauto::kValueAt)) std::abort();
  if (!read) return 0;
  // Each byte gives at most one character in the single-byte code page.
  if (request.controlPath.length() > qvauto::kControlPathSize) std::abort();
  if (request.answerPath.length() > qvauto::kAnswerPathSize) std::abort();
  if (request.value.length() > size - qvauto::kValueAt) std::abort();
  const qvauto::ControlPath path = qvauto::SplitControlPath(request.controlPath);
  String joined = path.group;
  if (request.controlPath.find(L'!') != String::npos) joined += L"!" + path.subGroup;
  if (request.controlPath.find(L'!', path.group.length() + 1) != String::npos) joined += L"!" + path.label;
  if (joined != request.controlPath) std::abort();
  return 0;
}
