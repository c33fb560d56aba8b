// The range-text operations done the plain way, page by page and pair by
// pair, for small inputs: the tests compare the model's operations with them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"

namespace mmtest {

// Gives slow, direct versions of the range-text operations, so a test can run the same texts
// through ZQMMRange and through these and compare results. Each operation turns its texts into
// pairs with RefParse, works on plain vectors, and formats the outcome with ZQMMRange. Parsing and
// formatting are therefore shared with the tested class, and an error there would not show up as a
// difference. RandomRangeText supplies the input texts.
typedef std::vector<ZQRangePair> RefPairs;

// The return code is dropped on purpose: pairs read before an error still count, so "1 2" yields
// {1,1}.
inline RefPairs RefParse(const String& text) {
  RefPairs pairs;
  ZQMMRange().ParseRangeText(text, pairs, false);
  return pairs;
}

// Every pair checked against every later one, the limit first.
inline int RefValidate(const String& text, const std::vector<String>& others, const String& ownOld,
                       uint32_t limit) {
  RefPairs p;
  const int code = ZQMMRange().ParseRangeText(text, p, false);
  if (code != 0) return code;
  // Only the text's own pairs must ascend, so this runs before the others are added. "1-5,3" gives
  // 7, while "1-5,5" passes here and fails below as an overlap.
  for (size_t i = 1; i < p.size(); ++i)
    if (p[i].second < p[i - 1].second) return 7;
  // Relies on ParseRangeText adding to p without clearing it. Every entry equal to ownOld is
  // skipped.
  for (const String& o : others)
    if (o != ownOld) ZQMMRange().ParseRangeText(o, p, false);
  // The first failing pair decides: with limit 5, "1-3,2-9" returns 5, because the overlap is met
  // before 9 is tested.
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i].second > limit) return 6;
    for (size_t j = i + 1; j < p.size(); ++j)
      if (p[j].first <= p[i].second && p[i].first <= p[j].second) return 5;
  }
  return 0;
}

inline std::vector<int32_t> RefExpand(const RefPairs& pairs, bool keepRepeats) {
  std::vector<int32_t> pages;
  for (const ZQRangePair& p : pairs)
    for (uint32_t n = p.first; n <= p.second; ++n)
      if (keepRepeats || std::find(pages.begin(), pages.end(), static_cast<int32_t>(n)) == pages.end())
        pages.push_back(static_cast<int32_t>(n));
  return pages;
}

inline String RefMergePages(const String& a, const String& b, bool separate) {
  std::vector<int32_t> l = RefExpand(RefParse(a), separate), m = RefExpand(RefParse(b), separate);
  for (int32_t p : m) {
    if (!separate && std::find(l.begin(), l.end(), p) != l.end()) continue;
    // An equal page goes after the existing one: 3 into 3,7 gives 3,3,7. In an unordered list the
    // first larger page decides, so 4 into 5,3 gives 4,5,3.
    l.insert(std::find_if(l.begin(), l.end(), [p](int32_t q) { return q > p; }), p);
  }
  return ZQMMRange::FormatPageList(l, separate);
}

inline String RefRemovePages(const String& text, const String& remove, bool separate) {
  // Both lists drop repeats whatever separate says, so one erase per page is enough.
  std::vector<int32_t> l = RefExpand(RefParse(text), false), m = RefExpand(RefParse(remove), false);
  for (int32_t p : m) {
    auto it = std::find(l.begin(), l.end(), p);
    if (it != l.end()) l.erase(it);
  }
  return ZQMMRange::FormatPageList(l, separate);
}

inline String RefAddRanges(const String& addText, const String& targetText) {
  RefPairs a = RefParse(addText), b = RefParse(targetText);
  if (b.empty()) return ZQMMRange::FormatRangeList(a);
  for (const ZQRangePair& x : a) {
    const size_t count = b.size();
    for (size_t k = 0; k < count; ++k) {
      // Touching at one page counts as before: adding 1-3 to 3-5 keeps two pairs.
      if (x.second <= b[k].first) {
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(k), x);
        break;
      }
      if (b[k].second < x.first) {
        if (k + 1 == b.size()) {
          b.push_back(x);
          break;
        }
        continue;
      }
      // Only this pair widens; later ones are not joined. Adding 2-6 to 1-3,5-8 gives 1-6,5-8.
      b[k].first = std::min(b[k].first, x.first);
      b[k].second = std::max(b[k].second, x.second);
      break;
    }
  }
  return ZQMMRange::FormatRangeList(b);
}

inline String RefRemoveRanges(const String& removeText, const String& targetText, bool join) {
  if (targetText.empty()) return targetText;
  RefPairs a = RefParse(removeText), b = RefParse(targetText);
  if (join) {
    // A joined pair is not compared again, since k moves on: "1,2,3" becomes 1-2,3. Descending
    // neighbours join too, so "3,2" becomes 2-3.
    for (size_t k = 0; k + 1 < b.size(); ++k) {
      const ZQRangePair c = b[k], n = b[k + 1];
      if (n.first == c.second + 1) {
        b[k] = ZQRangePair(c.first, n.second);
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(k + 1));
      } else if (c.first == n.second + 1) {
        b[k] = ZQRangePair(n.first, c.second);
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(k + 1));
      }
    }
  }
  for (const ZQRangePair& x : a) {
    RefPairs kept;
    for (const ZQRangePair& p : b) {
      if (!(x.first <= p.second && p.first <= x.second)) {
        kept.push_back(p);
        continue;
      }
      // Each side is kept only if pages remain there, which also keeps the subtraction and
      // addition from wrapping. Cutting 3-4 from 1-10 leaves 1-2 and 5-10.
      if (p.first < x.first) kept.push_back(ZQRangePair(p.first, x.first - 1));
      if (x.second < p.second) kept.push_back(ZQRangePair(x.second + 1, p.second));
    }
    b.swap(kept);
  }
  return ZQMMRange::FormatRangeList(b);
}

// Short range texts over pages 1 to 30: items in any order, repeats,
// overlaps, and now and then a letter, ";" or a stray separator.
class RandomRangeText {
 public:
  // A fixed seed repeats the same engine sequence, but the standard leaves the distribution's
  // algorithm open, so texts can differ between standard libraries.
  explicit RandomRangeText(unsigned seed) : m_Rng(seed) {}
  String Next() {
    std::string s;
    const int items = Pick(0, 5);
    for (int i = 0; i < items; ++i) {
      if (i) s += Pick(0, 9) == 0 ? ";" : ",";
      const int a = Pick(1, 30);
      s += std::to_string(a);
      // The end is at most 8 above the start, so pages can reach 38.
      if (Pick(0, 2) == 0) s += "-" + std::to_string(a + Pick(0, 8));
      if (Pick(0, 30) == 0) s += "a";
    }
    return String(s);
  }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_Rng); }

 private:
  std::mt19937 m_Rng;
};

}  // namespace mmtest
