// Page and sheet range text: items separated by "," or ";", each a page or a
// from-to range.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/String.h"

typedef std::pair<uint32_t, uint32_t> ZQRangePair;

class ZQMMRange {
 public:
  virtual ~ZQMMRange() = default;
  // 0 valid; 1 empty text; 3 a number missing, 0 (unless allowed) or of more
  // than nine digits; 4 a blank, a reversed pair, or a separator or "-" without
  // a number after it. The pairs read before a failure stay appended.
  int ParseRangeText(const String& text, std::vector<ZQRangePair>& pairs, bool allowZero) const;
};
