/*
 * Decodes the flat request block into a Request and cuts its control path and label into the texts
 * that are searched for.
 */
#include "quillset/ui/jobview/AutomationRequest.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/text/CodePage.h"

namespace qvauto {

namespace {

String FieldText(const uint8_t* data, size_t size, size_t at, size_t length) {
  if (at >= size) return String();
  // Limits the search for the zero to the field and the block, so a text without a zero ends at
  // whichever comes first.
  const size_t room = std::min(length, size - at);
  const void* zero = std::memchr(data + at, 0, room);
  const size_t n = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - (data + at)) : room;
  return qvtext::FromSystemCodePage(std::string(reinterpret_cast<const char*>(data + at), n));
}

}  // namespace

bool ParseRequest(const uint8_t* data, size_t size, Request& out) {
  if (!data || size < kValueAt) return false;
  // Put together lowest byte first, whatever the machine's own order: bytes 2, 0, 0, 0 give 2.
  out.operation = static_cast<int32_t>(static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                                       static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24);
  out.keepAnswerFile = data[kKeepAnswerAt] != 0;
  out.controlPath = FieldText(data, size, kControlPathAt, kControlPathSize);
  out.answerPath = FieldText(data, size, kAnswerPathAt, kAnswerPathSize);
  // The size test above keeps this subtraction from wrapping. A block of exactly 521 bytes gives
  // an empty value.
  out.value = FieldText(data, size, kValueAt, size - kValueAt);
  return true;
}

ControlPath SplitControlPath(const String& path) {
  ControlPath p;
  const size_t first = path.find(L'!');
  if (first == String::npos) {
    p.group = path;
    return p;
  }
  p.group = path.substr(0, first);
  const String rest = path.substr(first + 1);
  const size_t second = rest.find(L'!');
  if (second == String::npos) {
    p.subGroup = rest;
    return p;
  }
  p.subGroup = rest.substr(0, second);
  // Later marks stay in the label: "A!B!C!D" gives A, B and "C!D".
  p.label = rest.substr(second + 1);
  return p;
}

String LabelKey(const String& label) {
  String key;
  for (wxUniChar c : label)
    if (c != L':') key += c;
  return key;
}

}  // namespace qvauto
