// The simulated system's UTF-16 texts: case folding and UTF-8.
#include "platform/winsim/SystemState.h"

#include "platform/text/Utf16.h"

namespace winsim {

char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // Latin-1 letters (not the division sign, not y with diaeresis).
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

bool EqualNoCase(const WString& a, const WString& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

std::string ToUtf8(const WString& text) {
  // Unpaired surrogates cannot be written as UTF-8; they stand as U+FFFD.
  WString clean = text;
  for (std::size_t i = 0; i < clean.size(); ++i) {
    const char16_t c = clean[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < clean.size() && clean[i + 1] >= 0xDC00 &&
        clean[i + 1] <= 0xDFFF)
      ++i;
    else if (c >= 0xD800 && c <= 0xDFFF)
      clean[i] = 0xFFFD;
  }
  std::string out;
  qvtext::ToUtf8Strict(qvtext::FromUtf16(clean), out);
  return out;
}

bool FromUtf8(const std::string& text, WString* out) {
  wxString wide;
  if (!qvtext::FromUtf8Strict(text.data(), text.size(), wide)) return false;
  *out = qvtext::ToUtf16(wide);
  return true;
}

WString W(const std::string& utf8) {
  WString out;
  FromUtf8(utf8, &out);
  return out;
}

}  // namespace winsim
