/*
 * Turns numbers into text and back, edits lists of key and value pairs in place, and orders texts
 * by UTF-16 code unit. ParseFloatText takes a short way when both the text and the locale allow
 * it, while ParseDecimalText fits the text to the locale first. The append functions make room
 * through MakeRoomForPair before they add a pair, so a full list grows by moving its texts.
 */
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

#include <langinfo.h>

#include <cerrno>
#include <cwchar>
#include <cwctype>
#include <limits>

void ZQAssignLongText(String& target, const String& source) {
  if (!ZQSameText(target, source)) target = source;
}

String ZQIntText(int32_t value) {
  wchar_t buffer[16];
  wchar_t* end = buffer + 16;
  wchar_t* p = end;
  // Negating as unsigned gives 2147483648 for the lowest value, which has no positive int32_t. Its
  // text, "-2147483648", is the longest and takes 11 of the 16 places.
  uint32_t n = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  // The body runs before the test, so that zero still writes one digit.
  do {
    *--p = static_cast<wchar_t>(L'0' + n % 10);
    n /= 10;
  } while (n);
  if (value < 0) *--p = L'-';
  return String(p, static_cast<size_t>(end - p));
}

int32_t ReadLeadingInt(const String& text) {
  const wchar_t* p = text.wc_str();
  while (*p && std::iswspace(static_cast<wint_t>(*p))) ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  int64_t n = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    n = n * 10 + (*p - L'0');
    // The bound is 2147483648, one above the maximum, so that "-2147483648" is read exactly.
    // Anything larger is set to 2^32, and each further digit sets it there again, so n cannot
    // overflow however long the text is; the tests below then return the nearer limit.
    if (n > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) n = static_cast<int64_t>(1) << 32;
  }
  if (negative) n = -n;
  if (n > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (n < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(n);
}

namespace {

// True when the locale's decimal point is "." (LocalizeDecimalPoint then
// leaves every text as it is). The locale's own text, which localeconv also
// gives, without the structure localeconv fills on every call.
bool IsDecimalPointDot() {
  const char* point = nl_langinfo(RADIXCHAR);
  return !point || !*point || point[0] == '.';
}

// An optional sign, digits, and a "." with digits, at least one digit in all.
bool IsPlainDecimal(const String& text) {
  const wchar_t* p = text.wc_str();
  const wchar_t* const end = p + text.length();
  if (p < end && (*p == L'-' || *p == L'+')) ++p;
  size_t digits = 0;
  for (; p < end && *p >= L'0' && *p <= L'9'; ++p) ++digits;
  if (p < end && *p == L'.')
    for (++p; p < end && *p >= L'0' && *p <= L'9'; ++p) ++digits;
  // "5." and ".5" pass, while ".", "1e3" and " 1" do not. Comparing with end also turns down a
  // text with a null character inside.
  return p == end && digits > 0;
}

}  // namespace

void ParseFloatText(const String& text, float& out) {
  // The scanner reads such a text as the whole number, as wcstod does.
  if (!IsPlainDecimal(text) || !IsDecimalPointDot()) return ParseFloat(text, out);
  out = static_cast<float>(std::wcstod(text.wc_str(), nullptr));
}

bool ParseDecimalText(const String& text, double& out) {
  // Only "." is replaced, and only when the locale's point is another.
  String localized;
  const bool point = text.find(L'.') != String::npos && !IsDecimalPointDot();
  if (point) localized = LocalizeDecimalPoint(text);
  // begin may point into localized, which therefore has to live outside the test above until
  // wcstod has run.
  const wchar_t* begin = point ? localized.wc_str() : text.wc_str();
  wchar_t* end = nullptr;
  errno = 0;
  double d = std::wcstod(begin, &end);
  if (end == begin) return false;
  // Only a NaN differs from itself, so the text "nan" gives 0 and still counts as read.
  if (!(d == d)) d = 0;
  out = d;
  return true;
}

void StripKeyAsterisks(std::vector<StringPair>& list) {
  for (StringPair& p : list)
    if (p.key.StartsWith(L"*")) p.key.Remove(0, 1);
}

void RemoveTabRanges(std::vector<StringPair>& list) {
  // The first pass needs the "_0" properties to recognize a tab range, and they may stand before
  // or after its "RangeNum" pair. It therefore only notes the prefixes, and the second pass
  // removes the properties. For "RangeNumB" = "^3" the prefix is "RangePropB_".
  std::vector<String> prefixes;
  for (size_t i = 0; i < list.size();) {
    const StringPair& p = list[i];
    if (p.key.length() >= 8 && p.key.StartsWith(L"RangeNum")) {
      const wxUniChar c = p.key.Last();
      const String& v = p.value;
      if (v.length() == 2 && v[0] == L'^' && v[1] >= L'0' && v[1] <= L'9') {
        const String prefix = String(L"RangeProp") + c + L"_";
        const String propKey = prefix + L"0";
        bool tab = false;
        for (const StringPair& q : list)
          if (q.key == propKey) {
            tab = q.value.StartsWith(L"TabNum");
            break;
          }
        if (tab) {
          prefixes.push_back(prefix);
          // p and v refer into the list and are not valid after the erase. i stays, because the
          // next pair has moved into this place.
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
          continue;
        }
      }
    } else if (p.key.length() >= 4 && p.key.StartsWith(L"MM_A")) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  if (prefixes.empty()) return;
  for (size_t i = 0; i < list.size();) {
    const String& key = list[i].key;
    bool drop = false;
    if (key.length() >= 9 && key.StartsWith(L"RangeProp"))
      for (const String& prefix : prefixes)
        if (key.StartsWith(prefix)) drop = true;
    if (drop)
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

void RemoveKeys(const std::vector<StringPair>& keys, std::vector<StringPair>& list) {
  // Each entry of keys takes away at most one pair, so a key given twice removes two.
  for (const StringPair& k : keys) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].key == k.key) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
}

void RoundToTens(int32_t& value) {
  if (value >= 1 && value <= 10) {
    value = 10;
    return;
  }
  // The last digit decides and the digits before it are the tens: 14 gives 10 and 15 gives 20. For
  // 0 nothing stands before the last digit, and the result is 0.
  const String text = ZQIntText(value);
  const String rest = text.Left(text.length() - 1);
  const int digit = text.Last().GetValue() - '0';
  long r = 0;
  if (rest.empty() || !rest.ToLong(&r)) r = 0;
  const int64_t tens = digit >= 5 && digit <= 9 ? static_cast<int64_t>(r) + 1 : r;
  const int64_t result = tens * 10;
  // 2147483647 would round to 2147483650, so it stays at the limit.
  if (result > std::numeric_limits<int32_t>::max())
    value = std::numeric_limits<int32_t>::max();
  else if (result < std::numeric_limits<int32_t>::min())
    value = std::numeric_limits<int32_t>::min();
  else
    value = static_cast<int32_t>(result);
}

namespace {

// Walks a wide text as UTF-16 code units.
class Utf16Units {
 public:
  Utf16Units(const wchar_t* text, size_t length) : m_text(text), m_end(text + length) {}
  // The next unit; false at the end.
  bool Next(uint32_t& unit) {
    // Zero can mean "none pending" because a low surrogate is at least 0xDC00.
    if (m_pendingLow) {
      unit = m_pendingLow;
      m_pendingLow = 0;
      return true;
    }
    if (m_text == m_end) return false;
    const uint32_t c = static_cast<uint32_t>(*m_text++);
    if (c >= 0x10000 && c <= 0x10FFFF) {
      // U+1F600 leaves 0xF600 after the subtraction, which gives 0xD83D here and 0xDE00 for the
      // next call.
      unit = 0xD800 + ((c - 0x10000) >> 10);
      m_pendingLow = 0xDC00 + ((c - 0x10000) & 0x3FF);
    } else {
      unit = c > 0x10FFFF ? 0xFFFD : c;
    }
    return true;
  }

 private:
  const wchar_t* m_text;
  const wchar_t* m_end;
  uint32_t m_pendingLow = 0;
};

}  // namespace

bool ZQKeyLess::UnitsLess(const wchar_t* x, size_t n, const wchar_t* y, size_t m) {
  Utf16Units ux(x, n), uy(y, m);
  for (;;) {
    uint32_t cx = 0, cy = 0;
    const bool hx = ux.Next(cx), hy = uy.Next(cy);
    // The text that ends first is the smaller; when both end together neither is, as a strict
    // order requires.
    if (!hx || !hy) return !hx && hy;
    // Units order differently from characters: U+1F600 begins with 0xD83D and so comes before
    // U+FF01.
    if (cx != cy) return cx < cy;
  }
}

namespace {

// Room for one more pair, the list doubling (from 8) by moving its texts.
void MakeRoomForPair(std::vector<StringPair>& list) {
  if (list.size() == list.capacity()) {
    std::vector<StringPair> larger;
    larger.reserve(list.empty() ? 8 : 2 * list.size());
    // The new pairs start with empty texts, as ZQTakeText expects of its targets.
    larger.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      ZQTakeText(larger[i].key, list[i].key);
      ZQTakeText(larger[i].value, list[i].value);
    }
    list.swap(larger);
  }
}

}  // namespace

// Neither text may be one of the list's own, since growing the list destroys its old pairs.
void ZQAppendPair(std::vector<StringPair>& list, String& key, String& value) {
  MakeRoomForPair(list);
  list.emplace_back();
  ZQTakeText(list.back().key, key);
  ZQTakeText(list.back().value, value);
}

void ZQAppendPairCopy(std::vector<StringPair>& list, const String& key, const String& value) {
  MakeRoomForPair(list);
  list.emplace_back(key, value);
}

void ZQAppendPair(std::vector<StringPair>& list, const wchar_t* key, const wchar_t* value) {
  String k(key), v(value);
  ZQAppendPair(list, k, v);
}
