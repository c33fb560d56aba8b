// The watermark preview's arithmetic: the preview's size, the scale, where
// the text is drawn, which part of it a point hits, and what a drag makes of
// the watermark's position and angle; the summary's numbers.
#pragma once

#include <cstdint>

#include "framework/String.h"

namespace qvwatermark {

struct Point {
  int x = 0;
  int y = 0;
};
struct Size {
  int width = 0;
  int height = 0;
};
// A rectangle whose right and bottom edges are left + width - 1 and
// top + height - 1.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool Contains(Point p) const { return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height; }
};

// Rounds half away from zero.
int RoundAway(double v);

// `size` scaled into `target`: a width of -1 follows the height, else the
// height follows the width.
Size FitSizeKeepAspect(Size size, Size target);

// The page bitmap's size in a panel: the thumbnail ratio fitted to the
// client width less 8 (or its height less 6).
Size PreviewSize(Size ratio, Size client, bool fitWidth);

// Pixels per point of a page (`pageSize` in hundredths of a point) drawn
// `preview` pixels large. False, with no scale, below one point or without
// a bitmap: nothing may be hit or dragged then.
bool PreviewScale(Size pageSize, Size preview, double& sx, double& sy);

// The text's extent in logical units (points) and the watermark's figures.
struct TextMetrics {
  double width = 0;
  double height = 0;
  double descent = 0;
  double leading = 0;
};
// The text's top-left corner and size in bitmap pixels.
Rect TextBox(Size preview, Point position, int angle, const TextMetrics& metrics, double sx, double sy);

// The text's area for a point (in page pixels) at an angle.
Rect TextSpans(const Rect& box, int angle, Point point);

// What a press on the text's area starts (the preview's drag modes).
enum : int { kHitNone = 0, kHitMove = 1, kHitTurnLeft = 2, kHitTurnRight = 3 };
// What a press at `point` (page pixels) starts: a move (the middle, only
// with `movable`), a turn by the left half or by the right; none off the text.
int HitMode(const Rect& area, Point point, bool movable);

// The watermark's position after dragging from `start` to `point`.
Point DragPosition(Point start, Point point, Point startPosition, double sx, double sy);

// The angle a turn by `point` gives about the text's centre `centre`, limited
// to -90 to 90; the left half flips by 180 degrees.
int DragAngle(Point point, Point centre, bool leftHalf);

// The text's centre in panel pixels.
Point TextCentre(Point position, Size preview, Point origin, double sx, double sy);

// The summary's darkness in percent of a colour 0xRRGGBB.
int DarknessPercent(unsigned long colour);

// A position in the preview's units (already converted), hundredths shown
// as a stream shows a double (six significant digits).
String FormatPositionNumber(int32_t converted);

// The font's style words: "Bold Italic", "Bold", "Italic" or "Regular"
// (translated), from the style value and the face's own words.
String StyleText(int style, const String& face);

// The face drawn for a font name: "Courier" as "Courier New", a "-Regular"
// or "Regular" after the first character cut off.
String DrawnFace(const String& fontName);

}  // namespace qvwatermark
