#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

#include <cerrno>
#include <cwchar>
#include <cwctype>
#include <limits>

int32_t ReadLeadingInt(const String& text) {
  const wchar_t* p = text.wc_str();
  while (*p && std::iswspace(static_cast<wint_t>(*p))) ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  int64_t n = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    n = n * 10 + (*p - L'0');
    if (n > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) n = static_cast<int64_t>(1) << 32;
  }
  if (negative) n = -n;
  if (n > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (n < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(n);
}

bool ParseDecimalText(const String& text, double& out) {
  const String localized = LocalizeDecimalPoint(text);
  const wchar_t* begin = localized.wc_str();
  wchar_t* end = nullptr;
  errno = 0;
  double d = std::wcstod(begin, &end);
  if (end == begin) return false;
  if (!(d == d)) d = 0;
  out = d;
  return true;
}

void StripKeyAsterisks(std::vector<StringPair>& list) {
  for (StringPair& p : list)
    if (p.key.StartsWith("*")) p.key.Remove(0, 1);
}

void RemoveKeys(const std::vector<StringPair>& keys, std::vector<StringPair>& list) {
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
  const String text = IntToString(value);
  const String rest = text.Left(text.length() - 1);
  const int digit = text.Last().GetValue() - '0';
  long r = 0;
  if (rest.empty() || !rest.ToLong(&r)) r = 0;
  const int64_t tens = digit >= 5 && digit <= 9 ? static_cast<int64_t>(r) + 1 : r;
  const int64_t result = tens * 10;
  if (result > std::numeric_limits<int32_t>::max())
    value = std::numeric_limits<int32_t>::max();
  else if (result < std::numeric_limits<int32_t>::min())
    value = std::numeric_limits<int32_t>::min();
  else
    value = static_cast<int32_t>(result);
}

bool HasListWord(const String& list, const String& word) {
  if (word.empty()) return false;
  size_t from = 0;
  const size_t n = list.length(), m = word.length();
  while (true) {
    size_t at = list.find(word, from);
    if (at == String::npos) return false;
    size_t i = at, j = at + m;
    while (i > 0 && list[i - 1] == ' ') --i;
    while (j < n && list[j] == ' ') ++j;
    if ((i == 0 || list[i - 1] == '|') && (j == n || list[j] == '|')) return true;
    from = at + 1;
  }
}
