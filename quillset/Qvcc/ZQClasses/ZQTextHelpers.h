// Small text and list helpers of the settings model and its reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/String.h"

// Characters a load of eight bytes takes.
constexpr std::size_t kZQCharsPerLoad = sizeof(std::uint64_t) / sizeof(wchar_t);

// Calls f(i) for the starts i of eight-byte blocks that together cover n
// characters, kZQCharsPerLoad <= n <= 8 * kZQCharsPerLoad: four blocks up to
// half that length, eight above, overlapping where n needs fewer, so that the
// blocks depend on n without a branch within each half.
template <typename F>
inline void ZQForShortTextBlocks(std::size_t n, F&& f) {
  constexpr std::size_t k = kZQCharsPerLoad;
  if (n <= 4 * k) {
    const std::size_t second = n - k < k ? n - k : k;
    f(0);
    f(second);
    f(n - k - second);
    f(n - k);
    return;
  }
  for (std::size_t i = 0; i < 4 * k; i += k) {
    f(i);
    f(n - 4 * k + i);
  }
}

// Whether n wide characters agree. The model's keys and keywords are short:
// up to 16 characters they are compared in line over ZQForShortTextBlocks,
// one test at the end; longer texts go to the library.
inline bool ZQSameChars(const wchar_t* a, const wchar_t* b, std::size_t n) {
  if (n < kZQCharsPerLoad) {
    for (std::size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  if (n > 8 * kZQCharsPerLoad) return std::wmemcmp(a, b, n) == 0;
  std::uint64_t differ = 0;
  ZQForShortTextBlocks(n, [a, b, &differ](std::size_t i) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    differ |= x ^ y;
  });
  return differ == 0;
}

// A 32-bit hash of n wide characters, for the model's look-up tables. Two
// eight-byte loads a step (load(i) gives the eight bytes from character i),
// the last step overlapping the one before it; the products stay off the
// chain of dependent steps, which only rotate and add. Texts shorter than one
// step go character by character.
template <typename Load>
constexpr std::uint32_t ZQTextHashWith(const wchar_t* p, std::size_t n, Load load) {
  constexpr std::uint64_t kMul1 = 0x9E3779B97F4A7C15ull, kMul2 = 0xC2B2AE3D27D4EB4Full;
  constexpr std::size_t kHalf = sizeof(std::uint64_t) / sizeof(wchar_t), kStep = 2 * kHalf;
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

inline std::uint32_t ZQTextHash(const wchar_t* p, std::size_t n) {
  return ZQTextHashWith(p, n, [p](std::size_t i) {
    std::uint64_t x;
    std::memcpy(&x, p + i, sizeof x);
    return x;
  });
}

// ZQTextHash for hashed containers keyed by text views.
struct ZQTextViewHash {
  std::size_t operator()(std::wstring_view text) const noexcept { return ZQTextHash(text.data(), text.size()); }
};

// ZQTextHash worked out at compile time: each eight-byte load made of its
// two characters.
constexpr std::uint32_t ZQTextHashConst(const wchar_t* p, std::size_t n) {
  static_assert(sizeof(wchar_t) == 4 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
                "a load is two characters, the first in the low half");
  return ZQTextHashWith(p, n, [p](std::size_t i) {
    return std::uint64_t(std::uint32_t(p[i])) | (std::uint64_t(std::uint32_t(p[i + 1])) << 32);
  });
}

// A key that the code names itself, with its hash, so that a look-up of it
// neither measures nor hashes the text. Made from a literal, it is a constant:
// a static one needs no guard, and its text stays where the literal is.
struct ZQFixedKey {
  // The text must live as long as the key.
  constexpr explicit ZQFixedKey(const wchar_t* key)
      : chars(key), length(Length(key)), hash(ZQTextHashConst(key, length)) {}
  constexpr std::wstring_view View() const { return std::wstring_view(chars, length); }
  String Text() const { return String(chars, length); }

  // A pointer and two words (sixteen bytes on a 64-bit machine), passed by
  // value in two registers: a look-up of a constant key carries its length
  // and hash as immediates and reads nothing of it.
  const wchar_t* const chars;
  const std::uint32_t length;
  const std::uint32_t hash;

 private:
  // A plain loop: the library's length is a constant only where the compiler
  // must evaluate it at compile time, so a static key would need a guard.
  static constexpr std::uint32_t Length(const wchar_t* p) {
    std::uint32_t n = 0;
    while (p[n]) ++n;
    return n;
  }
};
static_assert(sizeof(ZQFixedKey) == sizeof(const wchar_t*) + 2 * sizeof(std::uint32_t),
              "a key is a pointer and two words, without padding");

// Whether two texts are equal, lengths first.
inline bool ZQSameText(const String& a, const String& b) {
  const std::size_t n = a.length();
  return b.length() == n && ZQSameChars(a.wc_str(), b.wc_str(), n);
}

// An empty target takes the source's text, the source left empty: the
// standard string's inline move, not the library's out-of-line swap.
inline void ZQTakeText(String& target, String& source) {
  static_assert(std::is_same<decltype(target.ToStdWstring()), const std::wstring&>::value,
                "the toolkit's string is a standard wide string");
  const_cast<std::wstring&>(target.ToStdWstring()) = std::move(const_cast<std::wstring&>(source.ToStdWstring()));
}

// target = source for a target without room for it or a long source: an
// equal text is left as it is, another copied by the library.
void ZQAssignLongText(String& target, const String& source);

// target = source. A short source that fits the target's room is written in
// place, without the library's out-of-line copy: the target cut or extended
// to its length, then its characters copied over ZQForShortTextBlocks. The
// toolkit's string keeps its characters in the standard string it hands
// out, which is written directly.
inline void ZQAssignText(String& target, const String& source) {
  static_assert(std::is_same<decltype(target.ToStdWstring()), const std::wstring&>::value,
                "the toolkit's string is a standard wide string");
  std::wstring& t = const_cast<std::wstring&>(target.ToStdWstring());
  const std::wstring& from = source.ToStdWstring();
  const std::size_t n = from.size();
  if (n > 8 * kZQCharsPerLoad || n > t.capacity()) return ZQAssignLongText(target, source);
  const wchar_t* s = from.data();
  if (t.size() > n) {
    t.erase(n);
  } else {
    for (std::size_t i = t.size(); i < n; ++i) t.push_back(s[i]);
  }
  wchar_t* d = t.data();
  if (n < kZQCharsPerLoad) {
    for (std::size_t i = 0; i < n; ++i) d[i] = s[i];
    return;
  }
  ZQForShortTextBlocks(n, [d, s](std::size_t i) {
    std::uint64_t x;
    std::memcpy(&x, s + i, sizeof x);
    std::memcpy(d + i, &x, sizeof x);
  });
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
// The same with copies of the texts (neither one of the list's), made in place.
void ZQAppendPairCopy(std::vector<StringPair>& list, const String& key, const String& value);

// The place of the first character in which x and y differ among their first
// k, or k: the common start a load at a time.
inline std::size_t ZQFirstDifference(const wchar_t* x, const wchar_t* y, std::size_t k) {
  std::size_t i = 0;
  for (; i + kZQCharsPerLoad <= k; i += kZQCharsPerLoad) {
    std::uint64_t u, v;
    std::memcpy(&u, x + i, sizeof u);
    std::memcpy(&v, y + i, sizeof v);
    if (u != v) {
      // The load's first different character is the first in its low bytes.
      static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a load's first character is in its low bytes");
      return i + static_cast<std::size_t>(__builtin_ctzll(u ^ v)) / (8 * sizeof(wchar_t));
    }
  }
  while (i < k && x[i] == y[i]) ++i;
  return i;
}

// The framework's order of texts (by UTF-16 code unit, the shorter first),
// worked out on the characters without converting the texts.
struct ZQKeyLess {
  bool operator()(const String& a, const String& b) const {
    const wchar_t* x = a.wc_str();
    const wchar_t* y = b.wc_str();
    const std::size_t n = a.length(), m = b.length();
    const std::size_t k = n < m ? n : m;
    const std::size_t i = ZQFirstDifference(x, y, k);
    if (i == k) return n < m;
    // Texts of characters below the surrogates compare as their characters.
    const std::uint32_t cx = static_cast<std::uint32_t>(x[i]), cy = static_cast<std::uint32_t>(y[i]);
    if (cx < 0xD800 && cy < 0xD800) return cx < cy;
    return UnitsLess(x + i, n - i, y + i, m - i);
  }
  // The order of the rest of two texts from their first different character.
  static bool UnitsLess(const wchar_t* x, std::size_t n, const wchar_t* y, std::size_t m);
};
