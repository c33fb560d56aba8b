/*
 * Works out numbers, labels and rectangles for the booklet pictures without touching a window.
 * Each function depends on its arguments alone, and those that take a binding treat 1 as right, 2
 * as top and other values as left.
 */
#include "quillset/ui/bookletmaker/BmPictureRules.h"

#include <cmath>

namespace bmrules {

// Keeps the sum equal to the total by giving way on the changed value. With total 100, a changed
// value of 80 and a partner range of 30 to 70, the partner is raised from 20 to 30 and the changed
// value falls to 70.
PairedValues SyncPaired(long changedValue, long total, long minimum, long maximum) {
  PairedValues p;
  long v = total - changedValue;
  if (v < minimum) {
    v = minimum;
    p.clamped = true;
  } else if (v > maximum) {
    v = maximum;
    p.clamped = true;
  }
  p.paired = v;
  p.changed = p.clamped ? total - v : changedValue;
  return p;
}

const wchar_t* TrimLabelFor(int position, int binding) {
  static const wchar_t* const kLabels[5][3] = {
      {L"Finish Width", L"Finish Width", L"Finish Height"},
      {L"Finish Height", L"Finish Height", L"Finish Width"},
      {L"Face Trim", L"Face Trim", L"Face Trim"},
      {L"Head Trim", L"Foot Trim", L"Right Trim"},
      {L"Foot Trim", L"Head Trim", L"Left Trim"},
  };
  if (position < 0 || position > 4) return L"";
  const int column = binding == 1 ? 1 : binding == 2 ? 2 : 0;
  return kLabels[position][column];
}

void SplitRangeText(const String& range, String& low, String& high) {
  const int dash = range.Find(L'-');
  if (dash == wxNOT_FOUND) {
    low = high = range;
    return;
  }
  // The text "-" gives two empty ends, which the trim picture reads as no possible size.
  low = range.Left(std::size_t(dash));
  high = range.Mid(std::size_t(dash) + 1);
}

int ScaledPixels(int n, int dpi) {
  if (dpi <= 0) dpi = 96;
  return int(std::lround(double(n) * dpi / 96.0));
}

wxRect TrimFinishedRect(const wxRect& p, int binding, int t, int dpi) {
  // Under a top binding the height comes from the width: 86 wide at 96 dpi gives a page of 46 by
  // 66.
  if (binding == 2)
    return wxRect(p.x + ScaledPixels(20, dpi), p.y, p.width - ScaledPixels(40, dpi), p.width - ScaledPixels(20, dpi));
  // The 12 pixels come off the edge opposite the spine, and t off both head and foot.
  wxRect f(p.x, p.y + t, p.width - 12, p.height - 2 * t);
  if (binding == 1) f.x = p.x + 12;
  return f;
}

wxRect BodyContentRect(const wxRect& picture, int binding, bool centred, int dpi) {
  wxRect r = picture;
  // At 96 dpi this shift equals the inset, so the block touches the spine edge.
  if (!centred) {
    if (binding == 1)
      r.x += 14;
    else if (binding == 2)
      r.y -= 14;
    else
      r.x -= 14;
  }
  const int inset = ScaledPixels(14, dpi);
  return wxRect(r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset);
}

wxRect BodySpineRect(const wxRect& picture, int binding, int dpi) {
  wxRect s = picture;
  const int bar = ScaledPixels(4, dpi);
  if (binding == 2) {
    s.height = bar;
  } else if (binding == 1) {
    s.x = s.x + s.width - bar;
    s.width = bar;
  } else {
    s.width = bar;
  }
  return s;
}

wxRect CoverSpineRect(const wxRect& picture, int binding, int dpi) {
  wxRect s = picture;
  const int band = ScaledPixels(10, dpi);
  if (binding == 2) {
    s.y = s.y + (s.height - band) / 2;
    s.height = band;
  } else {
    s.x = s.x + (s.width - band) / 2;
    s.width = band;
  }
  return s;
}

double CoverLabelScale(std::size_t n) {
  if (n <= 9) return 1.0;
  if (n <= 13) return 0.75;
  if (n <= 15) return 0.65;
  return 0.6;
}

int HitTestRects(const std::vector<wxRect>& rects, const wxPoint& point) {
  // By hand: the headless library links no drawing code.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const wxRect& r = rects[i];
    // Right and bottom edges lie outside, so rectangles that touch never share a point.
    if (point.x >= r.x && point.y >= r.y && point.x < r.x + r.width && point.y < r.y + r.height) return int(i);
  }
  return -1;
}

}  // namespace bmrules
