// The shapes the drawn icons are made of: SVG snippets on a 32 x 32 canvas
// (a white sheet with a dark edge, dark marks, a blue or red accent) and the
// wrappers that turn a body into a whole drawing of a picture's size.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include <wx/gdicmn.h>

namespace qvimages {
namespace glyph {

// The colours are C strings because Fmt puts them into the SVG text through %s; an argument meant
// as a colour may also be the word none, which switches that fill or stroke off.
inline const char* const kInk = "#3d3d3d";
inline const char* const kBlue = "#2f6fc0";
inline const char* const kRed = "#c0392b";
inline const char* const kAmber = "#e5a50a";
inline const char* const kGreen = "#2e8540";
inline const char* const kGrey = "#8a8a8a";

// The result is cut at 511 characters, so the helpers format one element at a time and join
// elements with +, which has no such limit. The arguments are variadic and not converted: %g needs
// a double and %d an int.
inline std::string Fmt(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// The edge is centred on the rectangle's outline, so 0.65 units of it lie outside. With none as
// fill, only the edge is drawn, over whatever is already there.
inline std::string Sheet(double x, double y, double w, double h, const char* fill = "#ffffff") {
  return Fmt("<rect x='%g' y='%g' width='%g' height='%g' rx='1' fill='%s' stroke='%s' stroke-width='1.3'/>", x, y, w, h,
             fill, kInk);
}
// The portrait sheet most pictures stand on.
inline std::string Page() { return Sheet(7, 3, 18, 26); }
// The portrait sheet turned a quarter: 26 x 18 instead of 18 x 26, both centred on (16, 16).
inline std::string LandscapePage() { return Sheet(3, 7, 26, 18); }

// The round caps add half the width beyond both end points: a stroke of width 1.8 is 0.9 longer at
// either end.
inline std::string Stroke(double x1, double y1, double x2, double y2, const char* colour, double width) {
  return Fmt("<path d='M%g %gL%g %g' stroke='%s' stroke-width='%g' stroke-linecap='round' fill='none'/>", x1, y1, x2, y2,
             colour, width);
}
// Dashes of 2.5 units with gaps of 1.5, without round caps, which would eat into the gaps.
inline std::string Dashed(double x1, double y1, double x2, double y2, const char* colour) {
  return Fmt("<path d='M%g %gL%g %g' stroke='%s' stroke-width='1.4' stroke-dasharray='2.5 1.5' fill='none'/>", x1, y1, x2,
             y2, colour);
}
inline std::string Dot(double x, double y, double r, const char* colour) {
  return Fmt("<circle cx='%g' cy='%g' r='%g' fill='%s'/>", x, y, r, colour);
}
inline std::string Ring(double x, double y, double r, const char* colour, double width) {
  return Fmt("<circle cx='%g' cy='%g' r='%g' fill='none' stroke='%s' stroke-width='%g'/>", x, y, r, colour, width);
}
inline std::string Block(double x, double y, double w, double h, const char* colour) {
  return Fmt("<rect x='%g' y='%g' width='%g' height='%g' fill='%s'/>", x, y, w, h, colour);
}
// With the default stroke the shape is only filled; an open line passes none as fill, since SVG
// would otherwise fill the area it spans.
inline std::string Path(const std::string& d, const char* fill, const char* stroke = "none", double width = 0) {
  return Fmt("<path d='%s' fill='%s' stroke='%s' stroke-width='%g' stroke-linejoin='round' stroke-linecap='round'/>",
             d.c_str(), fill, stroke, width);
}
// Text lines on the portrait sheet.
inline std::string TextLines() {
  std::string s;
  // Lines at y 9, 13, 17 and 21, ending in turn at x 21 and 18.
  for (int i = 0; i < 4; ++i) s += Stroke(11, 9 + i * 4, i % 2 ? 18 : 21, 9 + i * 4, kGrey, 1.2);
  return s;
}
// "Nothing": a small red circle with a bar, bottom right.
inline std::string NoMark() { return Ring(23, 23, 5, kRed, 1.6) + Stroke(19.6, 26.4, 26.4, 19.6, kRed, 1.6); }

inline std::string Printer() {
  // Drawn from back to front: the feed sheet, the body, then the output sheet, which must come
  // after the body to show in front of it.
  return Sheet(9, 4, 14, 8) + Path("M4 12h24v11H4Z", "#d8d8d8", kInk, 1.3) + Sheet(9, 19, 14, 9) + Dot(24, 15, 1.2, kGreen);
}
// The point is the middle of the figure: at (16, 16) the head is centred at (16, 10) and the
// shoulders rest on y 24, from x 7 to 25.
inline std::string Person(double x, double y, const char* colour) {
  // 9.0 and 18.0 are written as doubles because Fmt reads them with %g; plain integers there would
  // be undefined behaviour.
  return Dot(x, y - 6, 4.5, colour) + Path(Fmt("M%g %gq%g -10 %g 0Z", x - 9, y + 8, 9.0, 18.0), colour);
}
// (x, y) is the upper left corner of the lock's own grid and s its scale: at (6, 2) with s 1 the
// body covers x 8 to 24 and y 15 to 28.
inline std::string Lock(bool closed, double x, double y, double s) {
  // A padlock whose shackle is open to the right when unlocked.
  const std::string body = Fmt("<rect x='%g' y='%g' width='%g' height='%g' rx='%g' fill='%s'/>", x + 2 * s, y + 13 * s, 16 * s,
                               13 * s, 1.5 * s, closed ? kAmber : kGrey);
  const std::string shackle =
      closed ? Path(Fmt("M%g %gV%ga%g %g 0 0 1 %g 0V%g", x + 5 * s, y + 13 * s, y + 8 * s, 5 * s, 5 * s, 10 * s, y + 13 * s),
                    "none", kInk, 2.4 * s)
             : Path(Fmt("M%g %gV%ga%g %g 0 0 1 %g 0V%g", x + 5 * s, y + 13 * s, y + 8 * s, 5 * s, 5 * s, 10 * s, y + 9 * s),
                    "none", kInk, 2.4 * s);
  std::string keyhole = Dot(x + 10 * s, y + 18.5 * s, 1.6 * s, kInk) + Stroke(x + 10 * s, y + 19 * s, x + 10 * s, y + 22.5 * s, kInk, 1.4 * s);
  // The open shackle stands 5 units further right than the closed one, so its right leg is beside
  // the body, and that leg ends 3 units above the body's top.
  if (!closed)
    return Path(Fmt("M%g %gV%ga%g %g 0 0 1 %g 0V%g", x + 10 * s, y + 13 * s, y + 7 * s, 5 * s, 5 * s, 10 * s, y + 10 * s),
                "none", kInk, 2.4 * s) +
           body + keyhole;
  // The shackle goes first so that the body covers the ends of its legs; the keyhole goes last to
  // stay visible.
  return shackle + body + keyhole;
}
// False gives a grey eye crossed by a red bar, not a lowered lid.
inline std::string Eye(bool open) {
  std::string s = Path("M2 16Q16 3 30 16Q16 29 2 16Z", "#ffffff", kInk, 1.6);
  if (open) return s + Dot(16, 16, 5, kBlue) + Dot(16, 16, 2.2, kInk);
  return Path("M2 16Q16 3 30 16Q16 29 2 16Z", "#e4e4e4", kGrey, 1.6) + Dot(16, 16, 4, kGrey) + Stroke(5, 27, 27, 5, kRed, 2.4);
}
inline std::string Warning() {
  return Path("M16 3L30 28H2Z", kAmber, "#8a6100", 1.2) + Stroke(16, 11, 16, 19.5, kInk, 2.6) + Dot(16, 24, 1.6, kInk);
}
inline std::string Info() { return Dot(16, 16, 14, kBlue) + Dot(16, 9.5, 2, "#ffffff") + Stroke(16, 14, 16, 24, "#ffffff", 3); }
inline std::string Key() {
  // The shaft begins at x 15.5, the ring's centre plus its radius (10 + 5.5), so that bow and
  // shaft join.
  return Ring(10, 16, 5.5, kAmber, 3) + Stroke(15.5, 16, 29, 16, kAmber, 3) + Stroke(25, 16, 25, 21, kAmber, 3) +
         Stroke(20, 16, 20, 20, kAmber, 3);
}

// The drawing of a 32 x 32 canvas, centred in the picture's size.
inline std::string Wrap(const std::string& body, const wxSize& size) {
  // An empty body means no drawing and must stay empty: callers test for it, and BundleOfSvg turns
  // it into an invalid bundle.
  if (body.empty()) return body;
  // The shorter side sets the scale, so nothing is stretched: at 48 x 32 the scale is 1 and the
  // drawing moves 8 units right.
  const double s = std::min(size.x, size.y) / 32.0;
  const double ox = (size.x - 32 * s) / 2, oy = (size.y - 32 * s) / 2;
  return Fmt("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'><g transform='translate(%g %g) scale(%g)'>",
             size.x, size.y, size.x, size.y, ox, oy, s) +
         body + "</g></svg>";
}
// A drawing in the picture's own units.
inline std::string WrapPlain(const std::string& body, const wxSize& size) {
  // One unit is one pixel of the picture's default size, so bodies for this wrapper work from size
  // themselves. Unlike Wrap, it makes a document even from an empty body.
  return Fmt("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>", size.x, size.y, size.x,
             size.y) +
         body + "</svg>";
}

}  // namespace glyph
}  // namespace qvimages
