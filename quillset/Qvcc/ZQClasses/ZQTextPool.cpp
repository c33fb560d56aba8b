#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"

#include <cwchar>
#include <functional>
#include <string_view>

namespace {

size_t HashOf(const String& text) { return std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length())); }

bool SameText(const String& a, const String& b) {
  const size_t n = a.length();
  return n == b.length() && std::wmemcmp(a.wc_str(), b.wc_str(), n) == 0;
}

}  // namespace

const String& ZQTextPool::Empty() {
  static const String* const kEmpty = new String;
  return *kEmpty;
}

const String& ZQTextPool::Intern(const String& text) {
  if (text.empty()) return Empty();
  if ((m_texts.size() + 1) * 2 > m_slots.size()) Grow();
  const size_t mask = m_slots.size() - 1;
  for (size_t i = HashOf(text) & mask;; i = (i + 1) & mask) {
    const uint32_t slot = m_slots[i];
    if (slot == 0) {
      m_texts.push_back(text);
      m_slots[i] = static_cast<uint32_t>(m_texts.size());
      return m_texts.back();
    }
    const String& held = m_texts[slot - 1];
    if (SameText(held, text)) return held;
  }
}

void ZQTextPool::Grow() {
  std::vector<uint32_t> slots(m_slots.empty() ? 16 : m_slots.size() * 2, 0);
  const size_t mask = slots.size() - 1;
  for (size_t t = 0; t < m_texts.size(); ++t) {
    size_t i = HashOf(m_texts[t]) & mask;
    while (slots[i]) i = (i + 1) & mask;
    slots[i] = static_cast<uint32_t>(t + 1);
  }
  m_slots.swap(slots);
}
