// The booklet maker's window-free rules of its pictures: the paired trim
// values, the labels of a trim picture's value controls, range texts, scaled
// pixels, the rectangles of the trim, body and cover pictures, the cover
// label's scale and the hit test of a row of picture rectangles.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/gdicmn.h>

#include "framework/String.h"

namespace bmrules {

// ---- paired trim values whose sum is fixed ----
struct PairedValues {
  long paired = 0;
  long changed = 0;
  bool clamped = false;
};
PairedValues SyncPaired(long changedValue, long total, long minimum, long maximum);

// ---- pictures ----
// The label of a trim picture's value control by position (0 to 4) and
// binding edge (0 left, 1 right, 2 top).
const wchar_t* TrimLabelFor(int position, int binding);
// A range text "low-high" split at its first "-"; without one both are it.
void SplitRangeText(const String& range, String& low, String& high);
// Scaled pixels: n x dpi / 96 to the nearest whole number (96 when none).
int ScaledPixels(int n, int dpi);
// The finished page inside a trim picture's rectangle.
wxRect TrimFinishedRect(const wxRect& picture, int binding, int finishHeightControlHeight, int dpi);
// The body picture's content block (centred or against the spine).
wxRect BodyContentRect(const wxRect& picture, int binding, bool centred, int dpi);
wxRect BodySpineRect(const wxRect& picture, int binding, int dpi);
wxRect CoverSpineRect(const wxRect& picture, int binding, int dpi);
// The cover label font's scale for the longer of the two translated labels.
double CoverLabelScale(std::size_t longestLabel);

// The first of the rectangles that holds the point, -1 for none.
int HitTestRects(const std::vector<wxRect>& rects, const wxPoint& point);

}  // namespace bmrules
