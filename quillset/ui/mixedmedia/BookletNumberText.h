// The number texts of the booklet sheet strip: page and sheet labels,
// positions with their "^" chapter marks, and typed numbers.
#pragma once

#include <algorithm>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace booklettext {

inline String Dec(int n) { return ZQIntText(n); }

inline String WithoutCarets(String s) {
  s.Replace(L"^", L"");
  return s;
}

// The number at the start of the text as far as its digits go; -1 when it
// does not start with a digit.
inline int LeadingNumber(const String& text, size_t from = 0) {
  long long v = -1;
  for (size_t i = from; i < text.length(); ++i) {
    const wxUniChar c = text[i];
    if (c < L'0' || c > L'9') break;
    v = (v < 0 ? 0 : v) * 10 + (c.GetValue() - L'0');
    if (v > 1000000000LL) return -1;
  }
  return static_cast<int>(v);
}

// The whole text as a decimal number; -1 when it is not one.
inline int WholeNumber(const String& text) {
  if (text.empty() || text.find_first_not_of(L"0123456789") != String::npos) return -1;
  return LeadingNumber(text);
}

// An optional "-" and digits; false for any other text.
inline bool SignedWhole(const String& text, int& out) {
  const bool minus = text.StartsWith(L"-");
  const int n = WholeNumber(minus ? String(text.Mid(1)) : text);
  if (n < 0) return false;
  out = minus ? -n : n;
  return true;
}

inline bool Contains(const std::vector<int>& list, int v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace booklettext
