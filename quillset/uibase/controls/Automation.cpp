#include "quillset/uibase/controls/Automation.h"

#include <mutex>
#include <string>

#include <wx/window.h>

namespace autl {

unsigned MessageId() {
  // Registered window messages lie in 0xC000..0xFFFF; ours is fixed once.
  static std::once_flag once;
  static unsigned id = 0;
  std::call_once(once, [] { id = 0xC000 + 0x0A71; });
  return id;
}

std::uint64_t HandleOf(const wxWindow* window) { return reinterpret_cast<std::uintptr_t>(window); }

bool CopyText(const wxString& text, void* buffer, std::size_t bytes) {
  if (!buffer) return false;
  const std::u16string units = qvtext::ToUtf16(text);
  const std::size_t need = (units.size() + 1) * sizeof(char16_t);
  if (need > bytes) return false;
  std::memcpy(buffer, units.c_str(), need);
  return true;
}

bool ReadText(const void* buffer, std::size_t bytes, wxString& out) {
  if (!buffer) return false;
  const std::size_t units = bytes / sizeof(char16_t);
  std::u16string text(units, u'\0');
  std::memcpy(&text[0], buffer, units * sizeof(char16_t));
  std::size_t end = text.find(u'\0');
  if (end == std::u16string::npos) return false;
  out = qvtext::FromUtf16(text.data(), end);
  return true;
}

long AnswerClassName(const char* name, void* buffer, std::size_t bytes) {
  // The capacity in characters is the buffer's first unit; it must lie within the buffer.
  const std::size_t declared = CheckCountedBuffer(buffer, bytes);
  const std::size_t capacity = declared * sizeof(char16_t) <= bytes ? declared : 0;
  const std::size_t length = std::strlen(name);
  if (length >= capacity) return 0;
  auto* out = static_cast<char16_t*>(buffer);
  for (std::size_t i = 0; i < length; ++i) out[i] = char16_t(name[i]);
  out[length] = u'\0';
  return 1;
}

long WriteRect(const wxRect& r, void* buffer, std::size_t bytes) {
  if (!buffer || bytes < sizeof(Rect32)) return -1;
  Rect32 out{r.x, r.y, r.x + r.width, r.y + r.height};
  std::memcpy(buffer, &out, sizeof out);
  return 1;
}

}  // namespace autl

std::size_t CheckCountedBuffer(const void* buffer, std::size_t bytes) {
  if (!buffer || bytes < sizeof(std::uint16_t)) return 0;
  std::uint16_t declared = 0;
  std::memcpy(&declared, buffer, sizeof declared);
  return declared <= bytes ? declared : 0;
}

long SendAutlQuery(wxWindow* window, unsigned message, unsigned long wParam, long lParam, void* buffer,
                   std::size_t bytes) {
  auto* target = dynamic_cast<AutlQueryTarget*>(window);
  return target ? target->AutlQuery(message, wParam, lParam, buffer, bytes) : 0;
}
