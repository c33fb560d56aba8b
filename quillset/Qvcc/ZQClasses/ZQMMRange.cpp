#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_set>

namespace {

bool IsDigitAt(const wchar_t* s, size_t n, size_t i) { return i < n && s[i] >= L'0' && s[i] <= L'9'; }

bool IsBlank(wchar_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool IsSeparator(wchar_t c) { return c == ',' || c == ';'; }

// An optional sign and digits from i; "-" gives the two's complement. Without
// a digit nothing is read and out keeps its value.
void ReadNumber(const wchar_t* s, size_t n, size_t i, uint32_t& out) {
  bool negative = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  if (!IsDigitAt(s, n, i)) return;
  uint32_t v = 0;
  while (IsDigitAt(s, n, i)) v = v * 10u + static_cast<uint32_t>(s[i++] - L'0');
  out = negative ? 0u - v : v;
}

size_t SkipDigits(const wchar_t* s, size_t n, size_t i) {
  while (IsDigitAt(s, n, i)) ++i;
  return i;
}

const size_t kNone = static_cast<size_t>(-1);

// Disjoint page ranges, touching ones joined: first page to last page.
class PageSet {
 public:
  bool Empty() const { return m_Ranges.empty(); }
  // The parts of p this set does not hold, in ascending order.
  void Missing(const ZQRangePair& p, std::vector<ZQRangePair>& out) const {
    uint64_t from = p.first;
    auto it = m_Ranges.upper_bound(p.first);
    if (it != m_Ranges.begin() && std::prev(it)->second >= p.first) --it;
    for (; it != m_Ranges.end() && it->first <= p.second && from <= p.second; ++it) {
      if (it->first > from) out.push_back(ZQRangePair(static_cast<uint32_t>(from), it->first - 1));
      from = std::max<uint64_t>(from, static_cast<uint64_t>(it->second) + 1);
    }
    if (from <= p.second) out.push_back(ZQRangePair(static_cast<uint32_t>(from), p.second));
  }
  void Add(const ZQRangePair& p) {
    uint32_t first = p.first, last = p.second;
    auto it = m_Ranges.upper_bound(first);
    if (it != m_Ranges.begin() && static_cast<uint64_t>(std::prev(it)->second) + 1 >= first) --it;
    while (it != m_Ranges.end() && it->first <= static_cast<uint64_t>(last) + 1) {
      first = std::min(first, it->first);
      last = std::max(last, it->second);
      it = m_Ranges.erase(it);
    }
    m_Ranges.emplace(first, last);
  }
  std::vector<ZQRangePair> Ranges() const { return std::vector<ZQRangePair>(m_Ranges.begin(), m_Ranges.end()); }

 private:
  std::map<uint32_t, uint32_t> m_Ranges;
};

// The pages of the pairs in text order, each page once: every pair gives the
// parts that no pair before it held.
std::vector<ZQRangePair> DistinctRuns(const std::vector<ZQRangePair>& pairs, PageSet& held) {
  std::vector<ZQRangePair> runs;
  for (const ZQRangePair& p : pairs) {
    held.Missing(p, runs);
    held.Add(p);
  }
  return runs;
}

// Page runs written as a page list: a range stays open while each page is the
// one after the previous, so touching runs join.
String FormatRuns(const std::vector<ZQRangePair>& runs) {
  std::vector<ZQRangePair> ranges;
  for (const ZQRangePair& r : runs) {
    if (!ranges.empty() && r.first == static_cast<uint64_t>(ranges.back().second) + 1)
      ranges.back().second = r.second;
    else
      ranges.push_back(r);
  }
  return ZQMMRange::FormatRangeList(ranges);
}

// Every page of the pairs in text order, repeats kept.
std::vector<int32_t> AllPages(const std::vector<ZQRangePair>& pairs) {
  std::vector<int32_t> pages;
  for (const ZQRangePair& p : pairs)
    for (uint64_t n = p.first; n <= p.second; ++n) pages.push_back(static_cast<int32_t>(n));
  return pages;
}

// Each item of more goes in front of the first item of the sequence that
// reaches above its first page (last(item) > first(m)); the items in front of
// one item of the sequence stand in ascending order of their first pages.
template <class T, class Last, class First>
std::vector<T> PlaceInFront(const std::vector<T>& sequence, const std::vector<T>& more, Last last, First first) {
  std::vector<decltype(last(sequence.front()))> reach(sequence.size());
  for (size_t i = 0; i < sequence.size(); ++i)
    reach[i] = i ? std::max(reach[i - 1], last(sequence[i])) : last(sequence[i]);
  std::vector<std::pair<size_t, T>> placed;
  placed.reserve(more.size());
  for (const T& m : more)
    placed.push_back(std::make_pair(
        static_cast<size_t>(std::upper_bound(reach.begin(), reach.end(), first(m)) - reach.begin()), m));
  std::stable_sort(placed.begin(), placed.end(), [&first](const std::pair<size_t, T>& a, const std::pair<size_t, T>& b) {
    return a.first != b.first ? a.first < b.first : first(a.second) < first(b.second);
  });
  std::vector<T> out;
  out.reserve(sequence.size() + more.size());
  size_t k = 0;
  for (size_t i = 0; i <= sequence.size(); ++i) {
    for (; k < placed.size() && placed[k].first == i; ++k) out.push_back(placed[k].second);
    if (i < sequence.size()) out.push_back(sequence[i]);
  }
  return out;
}

}  // namespace

uint64_t ZQMMRange::CountPages(const std::vector<ZQRangePair>& pairs) {
  uint64_t n = 0;
  for (const ZQRangePair& r : pairs) n += static_cast<uint64_t>(r.second) - r.first + 1;
  return n;
}

size_t ZQMMRange::FirstOverlap(const std::vector<ZQRangePair>& pairs) {
  const size_t n = pairs.size();
  if (n < 2) return kNone;
  std::vector<uint32_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint32_t>(i);
  std::sort(order.begin(), order.end(), [&pairs](uint32_t a, uint32_t b) {
    return pairs[a].first != pairs[b].first ? pairs[a].first < pairs[b].first : a < b;
  });
  // In order of first pages, a pair overlaps an earlier one when the furthest
  // reach before it gets to its first page, and a later one when the next
  // pair starts within it.
  size_t found = kNone;
  uint64_t reach = 0;
  bool any = false;
  for (size_t k = 0; k < n; ++k) {
    const ZQRangePair& p = pairs[order[k]];
    const bool before = any && reach >= p.first;
    const bool after = k + 1 < n && pairs[order[k + 1]].first <= p.second;
    if ((before || after) && order[k] < found) found = order[k];
    reach = any ? std::max<uint64_t>(reach, p.second) : p.second;
    any = true;
  }
  return found;
}

int ZQMMRange::ParseRangeText(const String& text, std::vector<ZQRangePair>& pairs, bool allowZero) const {
  if (text.empty()) return kRangeEmpty;
  const wchar_t* s = text.wc_str();
  const size_t n = text.length();
  size_t run = 0;
  for (size_t i = 0; i < n; ++i) {
    run = IsDigitAt(s, n, i) ? run + 1 : 0;
    if (run > 9) return kRangeBadNumber;
  }
  uint32_t first = 0, last = 0;
  bool minusSeen = false;
  size_t i = 0;
  while (i < n) {
    if (IsBlank(s[i])) return kRangeBadSyntax;
    if (s[i] == '-') minusSeen = true;
    ReadNumber(s, n, i, first);
    last = first;
    size_t j = SkipDigits(s, n, i + 1);
    size_t next = j;
    if (j < n && s[j] == '-') {
      size_t k = j + 1;
      if (k >= n) {
        last = 0;
        next = j;
      } else {
        ReadNumber(s, n, k, last);
        if (!IsDigitAt(s, n, k)) last = 0;
        if (minusSeen) first = 0;
        minusSeen = false;
        k = SkipDigits(s, n, k);
        if (k < n) {
          if (s[k] == '-')
            last = 0;
          else if (IsSeparator(s[k]) && !IsDigitAt(s, n, k + 1))
            last = 0;
          else if (IsBlank(s[k]))
            return kRangeBadSyntax;
        }
        next = k + 1;
      }
    } else if (j < n && IsSeparator(s[j])) {
      if (!IsDigitAt(s, n, j + 1)) last = 0;
      next = j + 1;
    }
    if (first > last) return kRangeBadSyntax;
    if (!allowZero && (first == 0 || last == 0)) return kRangeBadNumber;
    // A number read with a leading "-" wraps above nine digits: not a page.
    if (first > kMaxNumber || last > kMaxNumber) return kRangeBadNumber;
    pairs.push_back(ZQRangePair(first, last));
    i = next;
  }
  return kRangeValid;
}

int ZQMMRange::CheckPairs(const std::vector<ZQRangePair>& pairs, uint32_t lastNumber) {
  size_t beyond = kNone;
  for (size_t i = 0; i < pairs.size() && beyond == kNone; ++i)
    if (pairs[i].second > lastNumber) beyond = i;
  const size_t overlap = FirstOverlap(pairs);
  if (beyond == kNone && overlap == kNone) return kRangeValid;
  // Pair by pair, the limit is tested before the overlaps.
  return beyond <= overlap ? kRangeBeyondLimit : kRangeOverlap;
}

int ZQMMRange::ValidateRangeText(const String& text, const std::vector<String>& otherTexts,
                                 const String& ownOldText) const {
  std::vector<ZQRangePair> pairs;
  const int code = ParseOrdered(text, pairs);
  if (code != kRangeValid) return code;
  for (const String& other : otherTexts)
    if (other != ownOldText) ParseRangeText(other, pairs, false);
  return CheckPairs(pairs, m_uLastNumber);
}

int ZQMMRange::ParseOrdered(const String& text, std::vector<ZQRangePair>& pairs) const {
  const size_t start = pairs.size();
  const int code = ParseRangeText(text, pairs, false);
  if (code != kRangeValid) return code;
  for (size_t i = start + 1; i < pairs.size(); ++i)
    if (pairs[i].second < pairs[i - 1].second) return kRangeOutOfOrder;
  return kRangeValid;
}

bool ZQMMRange::IsValidInsertPageList(const String& text, int& code) const {
  if (text == L"-1") return true;
  std::vector<ZQRangePair> pairs;
  code = ParseRangeText(text, pairs, false);
  if (code == kRangeValid) {
    const wchar_t* s = text.wc_str();
    for (size_t i = 0; i < text.length(); ++i) {
      if (!IsDigitAt(s, text.length(), i) && s[i] != ',') {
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
  // While the target's pairs ascend without sharing a page, the pair the walk
  // stops at is found by halving; otherwise the walk goes pair by pair.
  bool ascending = true;
  for (size_t k = 1; k < target.size() && ascending; ++k) ascending = target[k - 1].second < target[k].first;
  for (const ZQRangePair& x : add) {
    size_t k = 0;
    if (ascending) {
      k = static_cast<size_t>(
          std::lower_bound(target.begin(), target.end(), x.first,
                           [](const ZQRangePair& b, uint32_t first) { return b.second < first; }) -
          target.begin());
    } else {
      while (k + 1 < target.size() && target[k].second < x.first && !(x.second <= target[k].first)) ++k;
    }
    if (k == target.size() || (target[k].second < x.first && !(x.second <= target[k].first))) {
      target.push_back(x);
      continue;
    }
    ZQRangePair& b = target[k];
    if (x.second <= b.first) {
      target.insert(target.begin() + static_cast<std::ptrdiff_t>(k), x);
      ascending = ascending && x.second < target[k + 1].first;
      continue;
    }
    // Shares pages with b otherwise: b grows to hold both.
    b.first = std::min(b.first, x.first);
    b.second = std::max(b.second, x.second);
    ascending = ascending && (k + 1 == target.size() || b.second < target[k + 1].first);
  }
  return FormatRangeList(target);
}

String ZQMMRange::RemoveRanges(const String& removeText, const String& targetText, bool joinTouching) const {
  if (targetText.empty()) return targetText;
  std::vector<ZQRangePair> remove, target;
  ParseRangeText(removeText, remove, false);
  ParseRangeText(targetText, target, false);
  if (joinTouching) {
    // One walk: a joined pair is not compared again with the pair after it.
    std::vector<ZQRangePair> joined;
    joined.reserve(target.size());
    for (size_t k = 0; k < target.size(); ++k) {
      const ZQRangePair c = target[k];
      if (k + 1 < target.size()) {
        const ZQRangePair n = target[k + 1];
        if (n.first == c.second + 1) {
          joined.push_back(ZQRangePair(c.first, n.second));
          ++k;
          continue;
        }
        if (c.first == n.second + 1) {
          joined.push_back(ZQRangePair(n.first, c.second));
          ++k;
          continue;
        }
      }
      joined.push_back(c);
    }
    target.swap(joined);
  }
  if (remove.empty()) return FormatRangeList(target);
  // Every pair loses every page that a range to remove reaches.
  PageSet removed;
  for (const ZQRangePair& x : remove) removed.Add(x);
  std::vector<ZQRangePair> kept;
  kept.reserve(target.size() + remove.size());
  for (const ZQRangePair& b : target) removed.Missing(b, kept);
  return FormatRangeList(kept);
}

String ZQMMRange::MergePages(const String& firstText, const String& secondText, bool separate) const {
  std::vector<ZQRangePair> firstPairs, secondPairs;
  ParseRangeText(firstText, firstPairs, false);
  ParseRangeText(secondText, secondPairs, false);
  if (separate) {
    // One item per page: a result beyond the page bound is not made.
    if (CountPages(firstPairs) + CountPages(secondPairs) > kMaxPages) return firstText;
    const auto page = [](int32_t p) { return p; };
    return FormatPageList(PlaceInFront(AllPages(firstPairs), AllPages(secondPairs), page, page), true);
  }
  // The first text's pages in their order, each once; every page of the
  // second that is new goes in front of the first page above it.
  PageSet held;
  const std::vector<ZQRangePair> runs = DistinctRuns(firstPairs, held);
  std::vector<ZQRangePair> blocks;
  for (const ZQRangePair& p : secondPairs) {
    const size_t from = blocks.size();
    held.Missing(p, blocks);
    for (size_t k = from; k < blocks.size(); ++k) held.Add(blocks[k]);
  }
  // A block holds no page of the text so far, so its pages go in together.
  const std::vector<ZQRangePair> merged =
      PlaceInFront(runs, blocks, [](const ZQRangePair& r) { return r.second; },
                   [](const ZQRangePair& r) { return r.first; });
  return FormatRuns(merged);
}

String ZQMMRange::RemovePages(const String& text, const String& removeText, bool separate) const {
  std::vector<ZQRangePair> pairs, removePairs;
  ParseRangeText(text, pairs, false);
  ParseRangeText(removeText, removePairs, false);
  PageSet held, removed;
  const std::vector<ZQRangePair> runs = DistinctRuns(pairs, held);
  for (const ZQRangePair& p : removePairs) removed.Add(p);
  std::vector<ZQRangePair> kept;
  kept.reserve(runs.size());
  for (const ZQRangePair& r : runs) removed.Missing(r, kept);
  if (!separate) return FormatRuns(kept);
  // One item per page: a result beyond the page bound is not made.
  if (CountPages(kept) > kMaxPages) return text;
  return FormatPageList(AllPages(kept), true);
}

bool ZQMMRange::ExpandToPages(const std::vector<ZQRangePair>& pairs, std::vector<int32_t>& pages) {
  std::unordered_set<int32_t> held(pages.begin(), pages.end());
  for (const ZQRangePair& p : pairs) {
    for (uint64_t n = p.first; n <= p.second; ++n) {
      const int32_t page = static_cast<int32_t>(n);
      if (held.count(page)) continue;
      if (pages.size() >= kMaxPages) return false;
      held.insert(page);
      pages.push_back(page);
    }
  }
  return true;
}

uint64_t ZQMMRange::CountDistinctPages(const std::vector<ZQRangePair>& pairs) {
  PageSet held;
  for (const ZQRangePair& p : pairs) held.Add(p);
  return CountPages(held.Ranges());
}

String ZQMMRange::FormatPageList(const std::vector<int32_t>& pages, bool separate) {
  std::vector<ZQRangePair> ranges;
  int64_t previous = -1;
  for (int32_t n : pages) {
    // Only page numbers 1 to kMaxNumber are written.
    if (n < 1 || static_cast<uint32_t>(n) > kMaxNumber) continue;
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
