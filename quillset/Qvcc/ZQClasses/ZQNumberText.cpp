/*
 * Reads the numbers typed in size fields and compares two settings lists by key. A size pair is
 * cut into two tokens that both go through the strict unsigned reader, while a number with a unit
 * goes through the byte-text reader and is then scaled to points.
 */
#include "quillset/Qvcc/ZQClasses/ZQNumberText.h"

#include <cmath>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"

bool ParseUnsignedDecimal(const String& text, double& out) {
  double whole = 0, fraction = 0;
  int fractionDigits = 0;
  bool inFraction = false;
  for (wxUniChar uc : text) {
    const wchar_t c = static_cast<wchar_t>(uc.GetValue());
    if (!inFraction) {
      if (c == L',' || c == L'.') {
        inFraction = true;
        continue;
      }
      if (c < L'0' || c > L'9') return false;
      whole = whole * 10 + (c - L'0');
    } else {
      if (c < L'0' || c > L'9') return false;
      fraction = fraction * 10 + (c - L'0');
      ++fractionDigits;
    }
  }
  // The fraction is gathered as a whole number and scaled once: "12,05" gives whole 12, fraction 5
  // and two digits, so 12 + 5 / 100 = 12.05.
  out = whole + fraction / std::pow(10.0, fractionDigits);
  return true;
}

bool ParseTrimSizePair(const String& text, double& first, double& second) {
  if (text.length() > kTrimSizeTextMax) return false;
  const size_t n = text.length();
  size_t pos = 0;
  String tokens[2];
  for (String& token : tokens) {
    while (pos < n && static_cast<uint32_t>(text[pos].GetValue()) <= 32) ++pos;
    if (pos >= n) return false;
    const size_t start = pos;
    while (pos < n && static_cast<uint32_t>(text[pos].GetValue()) > 32) ++pos;
    token = text.Mid(start, pos - start);
    if (pos < n) ++pos;
  }
  // Both tokens must read before either output is written, so a failed call leaves the caller's
  // values as they were. Text after the second token is not looked at.
  double a = 0, b = 0;
  if (!ParseUnsignedDecimal(tokens[0], a) || !ParseUnsignedDecimal(tokens[1], b)) return false;
  first = a;
  second = b;
  return true;
}

bool UnitNumberToPoints(const String& text, wchar_t unit, double& out) {
  out = 0;
  if (text.length() > kUnitNumberTextMax) return false;
  std::string bytes;
  bytes.reserve(text.length());
  // The number reader takes bytes, so each character is reduced to its low eight bits.
  for (wxUniChar c : text) bytes.push_back(static_cast<char>(c.GetValue() & 0xFF));
  double v = ParseDecimalTextA(bytes.c_str());
  if (unit == L'I' || unit == L'i')
    v *= 72;
  else if (unit == L'M' || unit == L'm')
    v *= 2.8346456692913384;
  out = v;
  return true;
}

bool KeyValueListsEqual(const std::vector<StringPair>& a, const std::vector<StringPair>& b) {
  if (a.size() != b.size()) return false;
  for (const StringPair& p : a) {
    const String* other = nullptr;
    for (const StringPair& q : b)
      if (q.key == p.key) {
        other = &q.value;
        break;
      }
    if (p.value != (other ? *other : String())) return false;
  }
  return true;
}
