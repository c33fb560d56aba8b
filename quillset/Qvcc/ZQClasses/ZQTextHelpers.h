// Small text and list helpers of the settings model and its reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <vector>

#include "framework/String.h"

// Whether n wide characters agree. The model's keys and keywords are short:
// they are compared eight bytes at a time in line, longer texts by the library.
inline bool ZQSameChars(const wchar_t* a, const wchar_t* b, std::size_t n) {
  constexpr std::size_t kStep = sizeof(std::uint64_t) / sizeof(wchar_t);
  if (n > 8 * kStep) return std::wmemcmp(a, b, n) == 0;
  std::size_t i = 0;
  for (; i + kStep <= n; i += kStep) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    if (x != y) return false;
  }
  for (; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// A 32-bit hash of n wide characters, for the model's look-up tables. Two
// eight-byte loads a step, the last step overlapping the one before it; the
// products stay off the chain of dependent steps, which only rotate and add.
// Texts shorter than one step go character by character.
inline std::uint32_t ZQTextHash(const wchar_t* p, std::size_t n) {
  constexpr std::uint64_t kMul1 = 0x9E3779B97F4A7C15ull, kMul2 = 0xC2B2AE3D27D4EB4Full;
  constexpr std::size_t kHalf = sizeof(std::uint64_t) / sizeof(wchar_t), kStep = 2 * kHalf;
  auto load = [p](std::size_t i) {
    std::uint64_t x;
    std::memcpy(&x, p + i, sizeof x);
    return x;
  };
  auto rotate = [](std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); };
  std::uint64_t h1 = n, h2 = 0;
  if (n >= kStep) {
    for (std::size_t i = 0; i + kStep < n; i += kStep) {
      h1 = rotate(h1, 23) + load(i) * kMul1;
      h2 = rotate(h2, 29) + load(i + kHalf) * kMul2;
    }
    h1 = rotate(h1, 23) + load(n - kStep) * kMul1;
    h2 = rotate(h2, 29) + load(n - kHalf) * kMul2;
  } else {
    for (std::size_t i = 0; i < n; ++i) h1 = rotate(h1, 17) + static_cast<std::uint32_t>(p[i]) * kMul2;
  }
  std::uint64_t h = (h1 ^ rotate(h2, 32)) * kMul1;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// ZQTextHash for hashed containers keyed by text views.
struct ZQTextViewHash {
  std::size_t operator()(std::wstring_view text) const noexcept { return ZQTextHash(text.data(), text.size()); }
};

// A key that the code names itself, made once (a static, only read afterwards)
// with its hash, so that a look-up of it neither measures nor hashes the text.
struct ZQFixedKey {
  explicit ZQFixedKey(const wchar_t* key) : text(key), hash(ZQTextHash(text.wc_str(), text.length())) {}
  std::wstring_view View() const { return std::wstring_view(text.wc_str(), text.length()); }

  const String text;
  const std::uint32_t hash;
};

// Whether two texts are equal, lengths first.
inline bool ZQSameText(const String& a, const String& b) {
  const std::size_t n = a.length();
  return b.length() == n && ZQSameChars(a.wc_str(), b.wc_str(), n);
}

// target = source. An equal text is left as it is; a short one of the same
// length is written over in place, without the library's out-of-line copy.
inline void ZQAssignText(String& target, const String& source) {
  const std::size_t n = source.length();
  if (target.length() != n || n > 16) {
    if (!ZQSameText(target, source)) target = source;
    return;
  }
  const wchar_t* s = source.wc_str();
  if (ZQSameChars(target.wc_str(), s, n)) return;
  String::iterator it = target.begin();
  for (std::size_t i = 0; i < n; ++i, ++it) *it = s[i];
}

// The text's leading decimal number (white space, an optional sign, digits)
// as the C library reads it, limited to 32 bits; 0 when there is none.
int32_t ReadLeadingInt(const String& text);
// A number written with a point as decimal separator, read in the current
// locale; false (out untouched) when the text does not start with one.
bool ParseDecimalText(const String& text, double& out);
// What ParseFloat reads from the text; a plain decimal number ("-12", "0.5")
// in a locale whose decimal point is "." is read without the scanner.
void ParseFloatText(const String& text, float& out);
// Removes the leading "*" of every key that has one.
void StripKeyAsterisks(std::vector<StringPair>& list);
// Removes the job template's tab-insert ranges ("RangeNum<c>" = "^<digit>"
// whose "RangeProp<c>_0" begins with "TabNum") with every "RangeProp<c>_"
// property, and every key of the "MM_A" family; the rest keep their order.
void RemoveTabRanges(std::vector<StringPair>& list);
// For each pair of `keys`, removes from `list` the first pair with its key.
void RemoveKeys(const std::vector<StringPair>& keys, std::vector<StringPair>& list);
// 1 to 10 become 10; otherwise the number rounded half up to a multiple of ten
// by its last digit.
void RoundToTens(int32_t& value);
// The integer as decimal text: an optional "-" and its digits.
String ZQIntText(int32_t value);

// Appends (key, value), taking both texts over (they are left empty). The
// toolkit's string copies where it would move, so a full list grows by
// swapping its texts into the larger one rather than copying them.
void ZQAppendPair(std::vector<StringPair>& list, String& key, String& value);
void ZQAppendPair(std::vector<StringPair>& list, const wchar_t* key, const wchar_t* value);

// The framework's order of texts (by UTF-16 code unit, the shorter first),
// worked out on the characters without converting the texts.
struct ZQKeyLess {
  bool operator()(const String& a, const String& b) const;
};
