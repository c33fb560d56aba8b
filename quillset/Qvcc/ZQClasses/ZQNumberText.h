// Number texts of the booklet and trim panels, and the settings comparison
// that merges page ranges of equal settings.
#pragma once

#include <vector>

#include "framework/String.h"

// An unsigned decimal with "," or "." as separator ("12,5" and "12.5" read
// alike). False for a sign, a second separator or any other character; an
// empty text reads as 0.
bool ParseUnsignedDecimal(const String& text, double& out);
// Two blank-separated unsigned decimals ("612 792"). False when either is
// missing or does not read, and for a text longer than kTrimSizeTextMax.
bool ParseTrimSizePair(const String& text, double& first, double& second);
const size_t kTrimSizeTextMax = 127;
// The number text in points: unit "I" (inches) times 72, "M" (millimetres)
// times 72 / 25.4, any other unit unchanged; either letter case. False (out
// 0) for a text longer than kUnitNumberTextMax.
bool UnitNumberToPoints(const String& text, wchar_t unit, double& out);
const size_t kUnitNumberTextMax = 256;
// Same pair count, and every pair of a has its value under the same key of b
// (the first such pair; a missing key compares as the empty text).
bool KeyValueListsEqual(const std::vector<StringPair>& a, const std::vector<StringPair>& b);
