#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"

#include <algorithm>
#include <unordered_set>

namespace {

bool IsDigit(const String& text, size_t i) { return i < text.length() && text[i] >= '0' && text[i] <= '9'; }

bool IsBlank(wxUniChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool IsSeparator(wxUniChar c) { return c == ',' || c == ';'; }

// An optional sign and digits from i; "-" gives the two's complement. Without
// a digit nothing is read and out keeps its value.
void ReadNumber(const String& text, size_t i, uint32_t& out) {
  bool negative = false;
  if (i < text.length() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (!IsDigit(text, i)) return;
  uint32_t v = 0;
  while (IsDigit(text, i)) v = v * 10u + static_cast<uint32_t>(text[i++].GetValue() - '0');
  out = negative ? 0u - v : v;
}

size_t SkipDigits(const String& text, size_t i) {
  while (IsDigit(text, i)) ++i;
  return i;
}

bool Overlaps(const ZQRangePair& a, const ZQRangePair& b) { return b.first <= a.second && a.first <= b.second; }

}  // namespace

int ZQMMRange::ParseRangeText(const String& text, std::vector<ZQRangePair>& pairs, bool allowZero) const {
  if (text.empty()) return kRangeEmpty;
  size_t run = 0;
  for (size_t i = 0; i < text.length(); ++i) {
    run = IsDigit(text, i) ? run + 1 : 0;
    if (run > 9) return kRangeBadNumber;
  }
  const size_t n = text.length();
  uint32_t first = 0, last = 0;
  bool minusSeen = false;
  size_t i = 0;
  while (i < n) {
    if (IsBlank(text[i])) return kRangeBadSyntax;
    if (text[i] == '-') minusSeen = true;
    ReadNumber(text, i, first);
    last = first;
    size_t j = SkipDigits(text, i + 1);
    size_t next = j;
    if (j < n && text[j] == '-') {
      size_t k = j + 1;
      if (k >= n) {
        last = 0;
        next = j;
      } else {
        ReadNumber(text, k, last);
        if (!IsDigit(text, k)) last = 0;
        if (minusSeen) first = 0;
        minusSeen = false;
        k = SkipDigits(text, k);
        if (k < n) {
          if (text[k] == '-')
            last = 0;
          else if (IsSeparator(text[k]) && !IsDigit(text, k + 1))
            last = 0;
          else if (IsBlank(text[k]))
            return kRangeBadSyntax;
        }
        next = k + 1;
      }
    } else if (j < n && IsSeparator(text[j])) {
      if (!IsDigit(text, j + 1)) last = 0;
      next = j + 1;
    }
    if (first > last) return kRangeBadSyntax;
    if (!allowZero && (first == 0 || last == 0)) return kRangeBadNumber;
    if (first == 0xFFFFFFFFu || last == 0xFFFFFFFFu) return kRangeBadNumber;
    pairs.push_back(ZQRangePair(first, last));
    i = next;
  }
  return kRangeValid;
}

int ZQMMRange::ValidateRangeText(const String& text, const std::vector<String>& otherTexts,
                                 const String& ownOldText) const {
  std::vector<ZQRangePair> pairs;
  const int code = ParseRangeText(text, pairs, false);
  if (code != kRangeValid) return code;
  for (size_t i = 1; i < pairs.size(); ++i)
    if (pairs[i].second < pairs[i - 1].second) return kRangeOutOfOrder;
  for (const String& other : otherTexts)
    if (other != ownOldText) ParseRangeText(other, pairs, false);
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].second > m_uLastNumber) return kRangeBeyondLimit;
    for (size_t j = i + 1; j < pairs.size(); ++j)
      if (Overlaps(pairs[i], pairs[j])) return kRangeOverlap;
  }
  return kRangeValid;
}

bool ZQMMRange::IsValidInsertPageList(const String& text, int& code) const {
  if (text == L"-1") return true;
  std::vector<ZQRangePair> pairs;
  code = ParseRangeText(text, pairs, false);
  if (code == kRangeValid) {
    for (size_t i = 0; i < text.length(); ++i) {
      if (!IsDigit(text, i) && text[i] != ',') {
        code = kRangeBadInsertChar;
        break;
      }
    }
  }
  return code == kRangeValid;
}

String ZQMMRange::AddRanges(const String& addText, const String& targetText) const {
  std::vector<ZQRangePair> add, target;
  ParseRangeText(addText, add, false);
  ParseRangeText(targetText, target, false);
  if (target.empty()) return FormatRangeList(add);
  for (const ZQRangePair& x : add) {
    const size_t count = target.size();
    for (size_t k = 0; k < count; ++k) {
      ZQRangePair& b = target[k];
      if (x.second <= b.first) {
        target.insert(target.begin() + static_cast<std::ptrdiff_t>(k), x);
        break;
      }
      if (b.second < x.first) {
        if (k + 1 == target.size()) {
          target.push_back(x);
          break;
        }
        continue;
      }
      // Shares pages with b otherwise: b grows to hold both.
      b.first = std::min(b.first, x.first);
      b.second = std::max(b.second, x.second);
      break;
    }
  }
  return FormatRangeList(target);
}

String ZQMMRange::RemoveRanges(const String& removeText, const String& targetText, bool joinTouching) const {
  if (targetText.empty()) return targetText;
  std::vector<ZQRangePair> remove, target;
  ParseRangeText(removeText, remove, false);
  ParseRangeText(targetText, target, false);
  if (joinTouching) {
    for (size_t k = 0; k + 1 < target.size(); ++k) {
      const ZQRangePair c = target[k], n = target[k + 1];
      if (n.first == c.second + 1) {
        target[k] = ZQRangePair(c.first, n.second);
        target.erase(target.begin() + static_cast<std::ptrdiff_t>(k + 1));
      } else if (c.first == n.second + 1) {
        target[k] = ZQRangePair(n.first, c.second);
        target.erase(target.begin() + static_cast<std::ptrdiff_t>(k + 1));
      }
    }
  }
  // Every pair that x reaches loses x's pages, so no removed page remains.
  for (const ZQRangePair& x : remove) {
    std::vector<ZQRangePair> kept;
    kept.reserve(target.size() + 1);
    for (const ZQRangePair& b : target) {
      if (!Overlaps(b, x)) {
        kept.push_back(b);
        continue;
      }
      if (b.first < x.first) kept.push_back(ZQRangePair(b.first, x.first - 1));
      if (x.second < b.second) kept.push_back(ZQRangePair(x.second + 1, b.second));
    }
    target.swap(kept);
  }
  return FormatRangeList(target);
}

void ZQMMRange::ExpandText(const String& text, std::vector<int32_t>& pages, bool keepRepeats) const {
  std::vector<ZQRangePair> pairs;
  ParseRangeText(text, pairs, false);
  if (!keepRepeats) {
    ExpandToPages(pairs, pages);
    return;
  }
  for (const ZQRangePair& p : pairs)
    for (uint64_t n = p.first; n <= p.second && pages.size() < kMaxPages; ++n) pages.push_back(static_cast<int32_t>(n));
}

String ZQMMRange::MergePages(const String& firstText, const String& secondText, bool separate) const {
  std::vector<int32_t> pages, more;
  ExpandText(firstText, pages, separate);
  ExpandText(secondText, more, separate);
  std::unordered_set<int32_t> held(pages.begin(), pages.end());
  // A sorted list stays sorted, so its first greater page is found by halving.
  const bool sorted = std::is_sorted(pages.begin(), pages.end());
  for (int32_t p : more) {
    if (!separate && held.count(p)) continue;
    auto at = sorted ? std::upper_bound(pages.begin(), pages.end(), p)
                     : std::find_if(pages.begin(), pages.end(), [p](int32_t q) { return q > p; });
    pages.insert(at, p);
    held.insert(p);
  }
  return FormatPageList(pages, separate);
}

String ZQMMRange::RemovePages(const String& text, const String& removeText, bool separate) const {
  std::vector<int32_t> pages, removed;
  ExpandText(text, pages, false);
  ExpandText(removeText, removed, false);
  std::unordered_set<int32_t> drop(removed.begin(), removed.end());
  pages.erase(std::remove_if(pages.begin(), pages.end(), [&drop](int32_t p) { return drop.count(p) != 0; }),
              pages.end());
  return FormatPageList(pages, separate);
}

void ZQMMRange::ExpandToPages(const std::vector<ZQRangePair>& pairs, std::vector<int32_t>& pages) {
  std::unordered_set<int32_t> held(pages.begin(), pages.end());
  for (const ZQRangePair& p : pairs) {
    for (uint64_t n = p.first; n <= p.second && pages.size() < kMaxPages; ++n) {
      const int32_t page = static_cast<int32_t>(n);
      if (held.insert(page).second) pages.push_back(page);
    }
  }
}

String ZQMMRange::FormatPageList(const std::vector<int32_t>& pages, bool separate) {
  std::vector<ZQRangePair> ranges;
  int64_t previous = -1;
  for (int32_t n : pages) {
    if (separate || ranges.empty() || static_cast<int64_t>(n) != previous + 1)
      ranges.push_back(ZQRangePair(static_cast<uint32_t>(n), static_cast<uint32_t>(n)));
    else
      ranges.back().second = static_cast<uint32_t>(n);
    previous = n;
  }
  return FormatRangeList(ranges);
}

String ZQMMRange::FormatRangeList(const std::vector<ZQRangePair>& pairs) {
  String out;
  for (const ZQRangePair& p : pairs) {
    if (!out.empty()) out += L",";
    if (p.first == p.second)
      out += String::Format(L"%lu", static_cast<unsigned long>(p.first));
    else
      out += String::Format(L"%lu-%lu", static_cast<unsigned long>(p.first), static_cast<unsigned long>(p.second));
  }
  return out;
}
