// Sizes and rectangles in pixels for window-free layout rules.
#pragma once

namespace qvui {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize& o) const { return width == o.width && height == o.height; }
};

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }
};

}  // namespace qvui
