#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"

namespace {
bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
}  // namespace

int ZQMMRange::ParseRangeText(const String& text, std::vector<ZQRangePair>& pairs, bool allowZero) const {
  if (text.empty()) return 1;
  size_t run = 0;
  for (size_t i = 0; i < text.length(); ++i) {
    run = IsDigit(text[i]) ? run + 1 : 0;
    if (run > 9) return 3;
  }
  if (text.find(' ') != String::npos) return 4;
  const size_t n = text.length();
  size_t i = 0;
  auto readNumber = [&](uint32_t& out) {
    uint32_t v = 0;
    while (i < n && IsDigit(text[i])) v = v * 10 + static_cast<uint32_t>(text[i++].GetValue() - '0');
    out = v;
  };
  while (true) {
    if (i >= n || !IsDigit(text[i])) return 3;
    uint32_t first = 0, last = 0;
    readNumber(first);
    last = first;
    if (i < n && text[i] == '-') {
      ++i;
      if (i >= n || !IsDigit(text[i])) return 4;
      readNumber(last);
    }
    if (first > last) return 4;
    if (!allowZero && (first == 0 || last == 0)) return 3;
    pairs.push_back(ZQRangePair(first, last));
    if (i >= n) return 0;
    if (text[i] != ',' && text[i] != ';') return 4;
    ++i;
    if (i >= n || !IsDigit(text[i])) return 4;
  }
}
