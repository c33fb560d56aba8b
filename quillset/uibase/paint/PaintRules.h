// The drawing helpers' arithmetic, window-free: the pieces of a repeated or
// three-slice bitmap, the strips of a linear gradient, the dots of a dotted
// frame and the shortening of a text to a width.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/String.h"

// One raster copy: from (srcX, srcY) of the bitmap to (x, y), width x height.
struct BitmapPiece {
  int srcX = 0, srcY = 0, x = 0, y = 0, width = 0, height = 0;
  bool operator==(const BitmapPiece& o) const {
    return srcX == o.srcX && srcY == o.srcY && x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// The bitmap repeated along the rectangle, the last copy cut to what is
// left; none for an empty rectangle or bitmap.
std::vector<BitmapPiece> RepeatPieces(int bitmapWidth, int bitmapHeight, int x, int y, int width, int height,
                                      bool horizontal);
// The bitmap spread in three slices, the middle one repeated; none for an
// empty rectangle or a bitmap under three pixels along the direction.
std::vector<BitmapPiece> ThreeSlicePieces(int bitmapWidth, int bitmapHeight, int x, int y, int width, int height,
                                          bool horizontal);

struct Rgb {
  unsigned char r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
enum GradientDirection { kGradientLeft = 16, kGradientRight = 32, kGradientUp = 64, kGradientDown = 128 };
// Strip i's colour of a gradient n strips long (across the width for left
// and right, down the height otherwise).
std::vector<Rgb> GradientStrips(int n, Rgb end, Rgb start, int direction);

// The dots of a dotted frame: each a two-pixel line from (x1, y1) to (x2, y2).
struct DotLine {
  int x1, y1, x2, y2;
};
std::vector<DotLine> DottedFrame(int x1, int y1, int x2, int y2);

// The text shortened with "..." at its end, or in its middle, to fit the
// width as `measure` gives it.
String ShortenTextToWidth(const String& text, int width, bool middle, const std::function<int(const String&)>& measure);
