/*
 * Turns page, panel and watermark figures into pixels, and pointer positions back into a watermark
 * position or angle. PreviewSize gives the bitmap's size, PreviewScale derives the pixels per
 * point from it, and TextBox and TextSpans find the area that HitMode tests. DragPosition and
 * DragAngle then run the other way. Positions are hundredths of a point from the page's centre
 * with y upwards, while pixel rows count downwards, hence the flipped signs. Nothing is stored
 * here, so the caller carries the scale and the drag's start.
 */
#include "quillset/ui/presets/WatermarkRules.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "quillset/uitext/TextWrap.h"
#include "quillset/uitext/Translate.h"

namespace qvwatermark {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

int RoundAway(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

Size FitSizeKeepAspect(Size size, Size target) {
  if (size.width <= 0 || size.height <= 0) return Size{};
  if (target.width == -1)
    return Size{static_cast<int>(static_cast<double>(target.height * size.width) / size.height + 0.5), target.height};
  return Size{target.width, static_cast<int>(static_cast<double>(target.width * size.height) / size.width + 0.5)};
}

Size PreviewSize(Size ratio, Size client, bool fitWidth) {
  if (ratio.width <= 0 || ratio.height <= 0) return Size{};
  Size out;
  // The fitted side is fixed first and the other follows from the rounded pixels: a client 208
  // wide and a ratio of 612 x 792 give 200 x 259.
  if (fitWidth) {
    out.width = std::max(client.width - 8, 0);
    out.height = static_cast<int>(out.width * static_cast<double>(ratio.height) / ratio.width + 0.5);
  } else {
    out.height = std::max(client.height - 6, 0);
    out.width = static_cast<int>(out.height * static_cast<double>(ratio.width) / ratio.height + 0.5);
  }
  return out;
}

bool PreviewScale(Size pageSize, Size preview, double& sx, double& sy) {
  // The scale divides by the page size here and DragPosition divides by the scale, so callers must
  // stop on false.
  if (pageSize.width < 100 || pageSize.height < 100 || preview.width <= 0 || preview.height <= 0) return false;
  sx = preview.width / (pageSize.width / 100.0);
  sy = preview.height / (pageSize.height / 100.0);
  return true;
}

Rect TextBox(Size preview, Point position, int angle, const TextMetrics& m, double sx, double sy) {
  const int W = static_cast<int>(m.width * sx + 0.5);
  const int E = static_cast<int>(m.leading * sx + 0.5);
  const int H = static_cast<int>(m.height * sy + 0.5);
  const int D = static_cast<int>(m.descent * sy);
  const double theta = angle * kPi / 180.0;
  const double sine = std::sin(theta);
  // The computed cosine of 90 degrees is not exactly zero; setting it keeps A wholly out of the
  // left edge.
  const double cosine = std::abs(angle) == 90 ? 0.0 : std::cos(theta);
  int A = W, B = H;
  if (std::abs(angle) == 90) {
    B = H + E;
  } else if (angle != 0) {
    A = W - E;
    B = H + D;
  }
  Rect box;
  // Left and top are the corner where the text starts, found by stepping back half the turned
  // extent from the centre. At 90 degrees that corner is the lower left one, and the text runs up
  // from it. Width and height stay unturned.
  box.left = preview.width / 2 + static_cast<int>(position.x * sx / 100 + 0.5) - RoundAway((A * cosine + B * sine) / 2);
  box.top = preview.height / 2 + RoundAway((A * sine - B * cosine) / 2) - static_cast<int>(position.y * sy / 100 + 0.5);
  box.width = W;
  box.height = H;
  return box;
}

Rect TextSpans(const Rect& box, int angle, Point point) {
  const int x0 = box.left, y0 = box.top, w = box.width, h = box.height;
  int left, top, right, bottom;
  if (angle == 0) return box;
  if (angle == 90) {
    left = x0;
    right = x0 + h;
    top = y0 - w;
    bottom = y0;
  } else if (angle == -90) {
    left = x0 - h;
    right = x0;
    top = y0;
    bottom = y0 + w;
  } else {
    // Slanted edges are measured along the point's own row and column, so an upright test fits
    // them. At 45 degrees a point 10 pixels below the corner shifts left by 10, and the row
    // crosses w / cos(45) pixels of text.
    const double theta = angle * kPi / 180.0;
    const double t = std::tan(theta);
    const double c = std::cos(theta);
    left = x0 + RoundAway((point.y - y0) * t);
    right = left + RoundAway(w / c);
    top = y0 - RoundAway((point.x - x0) * t);
    bottom = top + RoundAway(h / c);
  }
  // The rectangle spanned by the two corners, both included.
  Rect r;
  r.left = std::min(left, right);
  r.top = std::min(top, bottom);
  r.width = std::abs(right - left) + 1;
  r.height = std::abs(bottom - top) + 1;
  return r;
}

int HitMode(const Rect& area, Point point, bool movable) {
  if (!area.Contains(point)) return kHitNone;
  int mode = area.left + area.width / 2 < point.x ? kHitTurnRight : kHitTurnLeft;
  if (movable) {
    int halfW = area.width / 2, halfH = area.height / 2;
    // Halving a one-pixel side gives 0, which no point could hit, so the move zone gets 4 pixels
    // there.
    if (halfW == 0) halfW = 4;
    if (halfH == 0) halfH = 4;
    Rect middle{area.left + (area.width - halfW) / 2, area.top + (area.height - halfH) / 2, halfW, halfH};
    if (middle.Contains(point)) mode = kHitMove;
  }
  return mode;
}

Point DragPosition(Point start, Point point, Point startPosition, double sx, double sy) {
  Point p;
  p.x = static_cast<int>((point.x - start.x) / sx * 100 + 0.5) + startPosition.x;
  p.y = static_cast<int>((start.y - point.y) / sy * 100 + 0.5) + startPosition.y;
  return p;
}

int DragAngle(Point point, Point centre, bool leftHalf) {
  int angle = static_cast<int>(-std::atan2(point.y - centre.y, point.x - centre.x) * 180 / kPi + 0.5);
  // Seen from the centre, the text's left end points opposite to its reading direction. A point up
  // and to the left measures 135 degrees, which becomes -45.
  if (leftHalf) {
    if (angle >= 90 && angle <= 180)
      angle -= 180;
    else if (angle >= -180 && angle <= -90)
      angle += 180;
  }
  return std::max(-90, std::min(90, angle));
}

Point TextCentre(Point position, Size preview, Point origin, double sx, double sy) {
  Point c;
  c.x = static_cast<int>(sx * position.x / 100 + 0.5) + preview.width / 2 + origin.x;
  c.y = preview.height / 2 - static_cast<int>(sy * position.y / 100 + 0.5) + origin.y;
  return c;
}

int DarknessPercent(unsigned long colour) {
  return static_cast<int>((255 - ColourToGrey(colour)) * 100 / 255.0 + 0.5);
}

String FormatPositionNumber(int32_t converted) {
  std::ostringstream out;
  out << converted / 100.0;
  return String(out.str());
}

String StyleText(int style, const String& face) {
  // Bit 1 of the style is italic and the bits above it mean bold, so 3 gives both; a word in the
  // face name counts as well.
  const bool bold = style / 2 != 0 || face.Contains(L"Bold");
  const bool italic = style % 2 != 0 || face.Contains(L"italic") || face.Contains(L"Italic") || face.Contains(L"Oblique");
  if (bold && italic) return Translate(L"Bold") + L" " + Translate(L"Italic");
  if (bold) return Translate(L"Bold");
  if (italic) return Translate(L"Italic");
  return Translate(L"Regular");
}

String DrawnFace(const String& fontName) {
  String face = fontName;
  if (face == L"Courier") face += L" New";
  // The hyphenated form is tried first so that the hyphen goes too. A name that starts with the
  // word is kept, as cutting at 0 would leave nothing.
  int cut = face.Find(L"-Regular");
  if (cut == wxNOT_FOUND) cut = face.Find(L"Regular");
  if (cut > 0) face.Truncate(static_cast<size_t>(cut));
  return face;
}

}  // namespace qvwatermark
