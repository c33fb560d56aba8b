#include "platform/text/Utf16.h"

namespace qvtext {

namespace {
inline bool IsHighSurrogate(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The text's characters as the toolkit holds them (UTF-32 on this platform),
// read straight from its buffer.
struct Chars {
  explicit Chars(const wxString& text) : data(text.wc_str()), size(text.length()) {}
  const wchar_t* data;
  std::size_t size;
};

// The first UTF-16 unit a character becomes.
inline unsigned FirstUnit(unsigned cp) {
  if (cp > 0x10FFFF) return 0xFFFD;
  return cp >= 0x10000 ? 0xD800 + ((cp - 0x10000) >> 10) : cp;
}

}  // namespace

std::size_t Utf16Len(const QVChar16* text) {
  if (!text) return 0;
  std::size_t n = 0;
  while (text[n]) ++n;
  return n;
}

bool HostTextLength(const QVChar16* text, std::size_t& length, std::size_t limit) {
  length = 0;
  if (!text) return true;
  while (text[length]) {
    if (length == limit) return false;
    ++length;
  }
  return true;
}

std::u16string ToUtf16(const wxString& text) {
  const Chars in(text);
  std::size_t units = in.size;
  for (std::size_t i = 0; i < in.size; ++i) {
    const unsigned cp = static_cast<unsigned>(in.data[i]);
    if (cp >= 0x10000 && cp <= 0x10FFFF) ++units;
  }
  std::u16string out(units, u'\0');
  // Written through a pointer: the loops run per character on large texts.
  QVChar16* const to = units ? &out[0] : nullptr;
  std::size_t at = 0;
  for (std::size_t i = 0; i < in.size; ++i) {
    unsigned cp = static_cast<unsigned>(in.data[i]);
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      to[at++] = static_cast<QVChar16>(0xD800 + (cp >> 10));
      to[at++] = static_cast<QVChar16>(0xDC00 + (cp & 0x3FF));
    } else {
      to[at++] = static_cast<QVChar16>(cp > 0x10FFFF ? 0xFFFD : cp);
    }
  }
  return out;
}

wxString FromUtf16(const QVChar16* text) { return FromUtf16(text, Utf16Len(text)); }

wxString FromUtf16(const QVChar16* text, std::size_t length) {
  if (!text) return wxString();
  std::wstring out(length, L'\0');
  wchar_t* const to = length ? &out[0] : nullptr;
  std::size_t at = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned u = text[i];
    // A high surrogate (D800-DBFF) followed by a low one (DC00-DFFF).
    if ((u & 0xFC00) == 0xD800 && i + 1 < length && (unsigned(text[i + 1]) & 0xFC00) == 0xDC00) {
      to[at++] = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (unsigned(text[i + 1]) - 0xDC00));
      ++i;
    } else {
      to[at++] = static_cast<wchar_t>(u);
    }
  }
  out.resize(at);
  return wxString(out);
}

std::size_t Utf16Units(const wxString& text) {
  const Chars in(text);
  std::size_t n = in.size;
  for (std::size_t i = 0; i < in.size; ++i) {
    const unsigned cp = static_cast<unsigned>(in.data[i]);
    if (cp >= 0x10000 && cp <= 0x10FFFF) ++n;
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

namespace {
int CompareForms(const wxString& a, const wxString& b) {
  const std::u16string ua = ToUtf16(a), ub = ToUtf16(b);
  return ua.compare(ub) < 0 ? -1 : ua == ub ? 0 : 1;
}
}  // namespace

int CompareUtf16(const wxString& a, const wxString& b) {
  // The order of the UTF-16 forms, without making them: the first
  // characters that differ decide by their first units, then (both of one
  // surrogate pair's range) by their second, which order as the characters.
  const Chars x(a), y(b);
  const std::size_t n = x.size < y.size ? x.size : y.size;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned p = static_cast<unsigned>(x.data[i]), q = static_cast<unsigned>(y.data[i]);
    if (p > 0x10FFFF) p = 0xFFFD;
    if (q > 0x10FFFF) q = 0xFFFD;
    if (p == q) continue;
    // A lone surrogate may pair with what follows it: the forms decide.
    if ((p >= 0xD800 && p <= 0xDFFF) || (q >= 0xD800 && q <= 0xDFFF)) return CompareForms(a, b);
    const unsigned up = FirstUnit(p), uq = FirstUnit(q);
    if (up != uq) return up < uq ? -1 : 1;
    return p < q ? -1 : 1;
  }
  if (x.size == y.size) return 0;
  return x.size < y.size ? -1 : 1;
}

bool ToUtf8Strict(const wxString& text, std::string& out) {
  out.clear();
  // One pass checks the characters and counts the bytes, the second writes
  // them into a string of that size.
  const Chars chars(text);
  const wchar_t* const first = chars.data;
  const wchar_t* const last = first + chars.size;
  // ASCII, the usual text, is copied a byte a character.
  unsigned all = 0;
  for (const wchar_t* it = first; it != last; ++it) all |= static_cast<unsigned>(*it);
  if (all < 0x80) {
    out.resize(chars.size);
    char* d = &out[0];
    for (const wchar_t* it = first; it != last; ++it) *d++ = static_cast<char>(*it);
    return true;
  }
  std::size_t bytes = 0;
  for (const wchar_t* it = first; it != last; ++it) {
    const unsigned cp = static_cast<unsigned>(*it);
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    bytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  }
  out.resize(bytes);
  char* d = &out[0];
  for (const wchar_t* it = first; it != last; ++it) {
    const unsigned cp = static_cast<unsigned>(*it);
    if (cp < 0x80) {
      *d++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *d++ = static_cast<char>(0xC0 | (cp >> 6));
      *d++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *d++ = static_cast<char>(0xE0 | (cp >> 12));
      *d++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *d++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *d++ = static_cast<char>(0xF0 | (cp >> 18));
      *d++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *d++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *d++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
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
