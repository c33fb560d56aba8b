// Page and sheet range text: items "a" or "a-b" separated by "," or ";". The
// parser, the validator against a page limit and other entries' texts, the
// set operations on texts and the formatters back to text.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/String.h"

typedef std::pair<uint32_t, uint32_t> ZQRangePair;

// Result codes of the parser, the validator and the insertion-list check.
enum ZQRangeCode {
  kRangeValid = 0,
  kRangeEmpty = 1,
  kRangeBadInsertChar = 2,
  kRangeBadNumber = 3,
  kRangeBadSyntax = 4,
  kRangeOverlap = 5,
  kRangeBeyondLimit = 6,
  kRangeOutOfOrder = 7,
};

class ZQMMRange {
 public:
  virtual ~ZQMMRange() = default;

  // Page and sheet numbers run from 1 to this (nine digits).
  static constexpr uint32_t kMaxNumber = 999999999u;
  // A page list holds at most this many pages; an operation that would give
  // one item per page for more than this leaves its text as it was.
  static constexpr size_t kMaxPages = 1000000;

  // 0 valid; 1 empty text; 3 a number missing, 0 (unless allowed), above
  // kMaxNumber (a "-" before it reads as its two's complement) or a run of
  // more than nine digits; 4 a blank, a reversed pair, or a separator or "-"
  // without a digit after it. Pairs come in text order and those read before
  // a failure stay appended. Letters read as nothing: the item repeats the
  // numbers of the one before it.
  int ParseRangeText(const String& text, std::vector<ZQRangePair>& pairs, bool allowZero) const;
  // The parser's code (0 not allowed), then 7 for items out of order.
  int ParseOrdered(const String& text, std::vector<ZQRangePair>& pairs) const;
  // The parser's code, then 7 for items out of order, 6 for a range above
  // m_uLastNumber and 5 for pages claimed twice (within the text or with the
  // other texts, except a text equal to ownOldText).
  int ValidateRangeText(const String& text, const std::vector<String>& otherTexts, const String& ownOldText) const;
  // 6 or 5 for the first pair that ends above lastNumber or shares a page
  // with another pair (the limit tested first), else 0.
  static int CheckPairs(const std::vector<ZQRangePair>& pairs, uint32_t lastNumber);
  // Single pages separated by ","; "-1" (the end of the document) is valid and
  // leaves the code untouched.
  bool IsValidInsertPageList(const String& text, int& code) const;

  // Set operations on the ranges of the texts; no page list is made, except
  // one item per page with separate.
  String AddRanges(const String& addText, const String& targetText) const;
  String RemoveRanges(const String& removeText, const String& targetText, bool joinTouching) const;
  String MergePages(const String& firstText, const String& secondText, bool separate) const;
  String RemovePages(const String& text, const String& removeText, bool separate) const;

  // Appends every page of the pairs that pages does not hold yet; false when
  // pages would pass kMaxPages (it then holds kMaxPages pages).
  static bool ExpandToPages(const std::vector<ZQRangePair>& pairs, std::vector<int32_t>& pages);
  // Pages of the pairs, counted once each or (CountPages) as often as named.
  static uint64_t CountDistinctPages(const std::vector<ZQRangePair>& pairs);
  static uint64_t CountPages(const std::vector<ZQRangePair>& pairs);
  // Index of the first pair that shares a page with another pair; npos
  // (SIZE_MAX) when none does.
  static size_t FirstOverlap(const std::vector<ZQRangePair>& pairs);
  // A range stays open only while each number is the previous one plus one;
  // numbers outside 1 to kMaxNumber are no pages and are left out.
  static String FormatPageList(const std::vector<int32_t>& pages, bool separate);
  static String FormatRangeList(const std::vector<ZQRangePair>& pairs);

  // Highest page or sheet number a range may reach; 0xFFFFFFFF: no limit.
  uint32_t m_uLastNumber = 0xFFFFFFFFu;
};
