#include "platform/text/Utf16.h"

namespace qvtext {

namespace {
inline bool IsHighSurrogate(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }
}  // namespace

std::size_t Utf16Len(const QVChar16* text) {
  if (!text) return 0;
  std::size_t n = 0;
  while (text[n]) ++n;
  return n;
}

std::u16string ToUtf16(const wxString& text) {
  std::u16string out;
  out.reserve(text.length());
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    unsigned cp = static_cast<unsigned>((*it).GetValue());
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      out.push_back(static_cast<QVChar16>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<QVChar16>(0xDC00 + (cp & 0x3FF)));
    } else if (cp > 0x10FFFF) {
      out.push_back(static_cast<QVChar16>(0xFFFD));
    } else {
      out.push_back(static_cast<QVChar16>(cp));
    }
  }
  return out;
}

wxString FromUtf16(const QVChar16* text) { return FromUtf16(text, Utf16Len(text)); }

wxString FromUtf16(const QVChar16* text, std::size_t length) {
  wxString out;
  if (!text) return out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    unsigned u = text[i];
    if (IsHighSurrogate(u) && i + 1 < length && IsLowSurrogate(text[i + 1])) {
      unsigned cp = 0x10000 + ((u - 0xD800) << 10) + (unsigned(text[i + 1]) - 0xDC00);
      out.append(1, static_cast<wchar_t>(cp));
      ++i;
    } else {
      out.append(1, static_cast<wchar_t>(u));
    }
  }
  return out;
}

std::size_t Utf16Units(const wxString& text) {
  std::size_t n = 0;
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    unsigned cp = static_cast<unsigned>((*it).GetValue());
    n += (cp >= 0x10000 && cp <= 0x10FFFF) ? 2 : 1;
  }
  return n;
}

bool CopyToUtf16Buffer(const wxString& text, QVChar16* buffer, std::size_t capacity) {
  if (!buffer || capacity == 0) return text.empty();
  std::u16string u = ToUtf16(text);
  std::size_t n = u.size();
  bool whole = true;
  if (n > capacity - 1) {
    n = capacity - 1;
    whole = false;
    if (n > 0 && IsHighSurrogate(u[n - 1])) --n;  // never split a pair
  }
  for (std::size_t i = 0; i < n; ++i) buffer[i] = u[i];
  buffer[n] = 0;
  return whole;
}

int CompareUtf16(const wxString& a, const wxString& b) {
  std::u16string ua = ToUtf16(a), ub = ToUtf16(b);
  std::size_t n = ua.size() < ub.size() ? ua.size() : ub.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (ua[i] != ub[i]) return ua[i] < ub[i] ? -1 : 1;
  }
  if (ua.size() == ub.size()) return 0;
  return ua.size() < ub.size() ? -1 : 1;
}

bool ToUtf8Strict(const wxString& text, std::string& out) {
  out.clear();
  std::string s;
  s.reserve(text.length());
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    unsigned cp = static_cast<unsigned>((*it).GetValue());
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    if (cp < 0x80) {
      s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  out.swap(s);
  return true;
}

bool FromUtf8Strict(const char* data, std::size_t length, wxString& out) {
  out.clear();
  if (!data) return length == 0;
  wxString s;
  s.reserve(length);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  std::size_t i = 0;
  while (i < length) {
    unsigned c = p[i];
    unsigned cp;
    std::size_t extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if (c >= 0xC2 && c <= 0xDF) { cp = c & 0x1F; extra = 1; }
    else if (c >= 0xE0 && c <= 0xEF) { cp = c & 0x0F; extra = 2; }
    else if (c >= 0xF0 && c <= 0xF4) { cp = c & 0x07; extra = 3; }
    else return false;
    if (extra > 0 && i + extra >= length) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      unsigned cc = p[i + k];
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values above U+10FFFF are malformed.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    s.append(1, static_cast<wchar_t>(cp));
    i += extra + 1;
  }
  out.swap(s);
  return true;
}

}  // namespace qvtext
