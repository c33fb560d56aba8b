/*
 * Works out in plain integers what the drawing code will copy, fill or write, without touching a
 * device. The bitmap helpers return copies in drawing order, and an empty list when there is
 * nothing sensible to draw.
 */
#include "quillset/uibase/paint/PaintRules.h"

#include <algorithm>

std::vector<BitmapPiece> RepeatPieces(int bw, int bh, int x, int y, int width, int height, bool horizontal) {
  std::vector<BitmapPiece> out;
  if (width <= 0 || height <= 0 || bw <= 0 || bh <= 0) return out;
  if (horizontal) {
    // `last` is the final pixel inside the rectangle. A width of 25 with a 10-pixel bitmap gives
    // copies of 10, 10 and 5; across the run the copy keeps the bitmap's full height.
    int last = x + width - 1;
    for (int at = x; at <= last;) {
      int w = std::min(bw, last - at + 1);
      out.push_back({0, 0, at, y, w, bh});
      at += w;
    }
  } else {
    int last = y + height - 1;
    for (int at = y; at <= last;) {
      int h = std::min(bh, last - at + 1);
      out.push_back({0, 0, x, at, bw, h});
      at += h;
    }
  }
  return out;
}

std::vector<BitmapPiece> ThreeSlicePieces(int bw, int bh, int x, int y, int width, int height, bool horizontal) {
  std::vector<BitmapPiece> out;
  if (width <= 0 || height <= 0) return out;
  int along = horizontal ? bw : bh;
  if (along < 3 || bw <= 0 || bh <= 0) return out;
  int c = along / 3;
  int start = horizontal ? x : y;
  // The end slice starts at e and is c + 1 long, so it finishes exactly on the rectangle's edge.
  int e = start + (horizontal ? width : height) - c - 1;
  auto piece = [&](int src, int at, int len) {
    if (horizontal)
      out.push_back({src, 0, at, y, len, bh});
    else
      out.push_back({0, src, x, at, bw, len});
  };
  piece(0, start, c);
  for (int d = start + c;;) {
    // The last middle copy is set back to end at e and overlaps the one before. With a 9-pixel
    // bitmap over 20 from 0, c is 3 and e is 16: copies at 3, 6, 9 and 12, then one at 13.
    if (d + c > e) {
      piece(c, e - c, c);
      break;
    }
    piece(c, d, c);
    d += c;
  }
  piece(along - c - 1, e, c + 1);
  return out;
}

std::vector<Rgb> GradientStrips(int n, Rgb end, Rgb start, int direction) {
  std::vector<Rgb> out;
  if (n <= 0) return out;
  bool forward = direction != kGradientLeft && direction != kGradientUp;
  Rgb a = forward ? end : start;
  Rgb b = forward ? start : end;
  for (int i = 0; i < n; ++i) {
    // t is 0 at the first strip, which therefore takes b, and 1 at the last, which takes a. A
    // single strip would divide by zero, so it takes b.
    double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
    auto mix = [t](unsigned char ca, unsigned char cb) {
      return static_cast<unsigned char>(ca * t + cb * (1.0 - t));
    };
    out.push_back({mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)});
  }
  return out;
}

std::vector<DotLine> DottedFrame(int x1, int y1, int x2, int y2) {
  std::vector<DotLine> out;
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  int left = std::min(x1, x2), right = std::max(x1, x2);
  for (int x : {x1, x2})
    for (int y = top + 1; y < bottom; y += 2) out.push_back({x, y, x, y + 1});
  for (int y : {y1, y2})
    for (int x = left + 1; x < right; x += 2) out.push_back({x, y, x + 1, y});
  return out;
}

String ShortenTextToWidth(const String& text, int width, bool middle, const std::function<int(const String&)>& measure) {
  if (text.empty()) return String();
  if (measure(text) <= width) return text;
  const String dots = "...";
  // The dots are the least that is returned here, even when they are wider than the width.
  if (measure(dots) >= width) return dots;
  if (!middle) {
    size_t n = text.length();
    String candidate = text.Left(n) + dots;
    while (measure(candidate) > width && n > 0) {
      --n;
      candidate = text.Left(n) + dots;
    }
    return candidate;
  }
  if (text.length() == 1) return String();
  int h = static_cast<int>(text.length() / 2);
  String candidate = text.Left(h) + dots + text.Right(h);
  for (int k = 1; measure(candidate) > width && h > 0; ++k) {
    // h falls by k, so the cuts grow: from 10 it goes to 9, 7, 4 and 0. Odd rounds keep one more
    // character on the right, even rounds on the left.
    int t = std::max(0, h - k);
    candidate = k % 2 ? text.Left(t) + dots + text.Right(t + 1) : text.Left(t + 1) + dots + text.Right(t);
    h = t;
  }
  return candidate;
}
