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

  // 0 valid; 1 empty text; 3 a number missing, 0 (unless allowed), reading as
  // 0xFFFFFFFF or a run of more than nine digits; 4 a blank, a reversed pair,
  // or a separator or "-" without a digit after it. Pairs come in text order
  // and those read before a failure stay appended. Letters read as nothing:
  // the item repeats the numbers of the one before it.
  int ParseRangeText(const String& text, std::vector<ZQRangePair>& pairs, bool allowZero) const;
  // The parser's code, then 7 for items out of order, 6 for a range above
  // m_uLastNumber and 5 for pages claimed twice (within the text or with the
  // other texts, except a text equal to ownOldText).
  int ValidateRangeText(const String& text, const std::vector<String>& otherTexts, const String& ownOldText) const;
  // Single pages separated by ","; "-1" (the end of the document) is valid and
  // leaves the code untouched.
  bool IsValidInsertPageList(const String& text, int& code) const;

  String AddRanges(const String& addText, const String& targetText) const;
  String RemoveRanges(const String& removeText, const String& targetText, bool joinTouching) const;
  String MergePages(const String& firstText, const String& secondText, bool separate) const;
  String RemovePages(const String& text, const String& removeText, bool separate) const;

  // A page list holds at most this many pages; ranges beyond it are cut, so
  // that a text such as "1-999999999" cannot exhaust memory.
  static constexpr size_t kMaxPages = 1000000;

  // Appends every page of the pairs that pages does not hold yet.
  static void ExpandToPages(const std::vector<ZQRangePair>& pairs, std::vector<int32_t>& pages);
  // A range stays open only while each number is the previous one plus one.
  static String FormatPageList(const std::vector<int32_t>& pages, bool separate);
  static String FormatRangeList(const std::vector<ZQRangePair>& pairs);

  // Highest page or sheet number a range may reach; 0xFFFFFFFF: no limit.
  uint32_t m_uLastNumber = 0xFFFFFFFFu;

 private:
  void ExpandText(const String& text, std::vector<int32_t>& pages, bool keepRepeats) const;
};
