// The drawings of the embedded PNG table. The small icons are drawn on the
// 32 x 32 canvas of the other glyphs; the booklet pages' pictures in their
// own pixels, with white sheets and dark edges so they read on any ground.
#include "quillset/images/PngGlyphs.h"

#include "quillset/images/GlyphShapes.h"

#include <wx/geometry.h>

namespace {

namespace g = qvimages::glyph;

const char* const kCoverBlue = "#6f9fdc";
const char* const kCoverBlueEdge = "#2a5d9e";
const char* const kCoverGrey = "#c8c8c8";
const char* const kCoverGreyEdge = "#6e6e6e";

// Grey text lines on a sheet.
std::string PngLines(double x, double y, double w, double h) {
  std::string s;
  for (double ly = y + 10; ly < y + h - 8; ly += 7) s += g::Stroke(x + 7, ly, x + w - (int(ly) % 2 ? 14 : 8), ly, g::kGrey, 1.6);
  return s;
}

// A white sheet in a picture's own pixels, with grey text lines when asked.
std::string PngSheet(double x, double y, double w, double h, const char* fill, const char* edge, bool lines) {
  const std::string s = g::Fmt("<rect x='%g' y='%g' width='%g' height='%g' rx='1.5' fill='%s' stroke='%s' stroke-width='1.4'/>",
                               x, y, w, h, fill, edge);
  return lines ? s + PngLines(x, y, w, h) : s;
}

// Two staples along a vertical fold at x, between y0 and y1.
std::string PngStaples(double x, double y0, double y1) {
  const double h = y1 - y0;
  return g::Stroke(x, y0 + h * 0.2, x, y0 + h * 0.33, g::kInk, 2.6) + g::Stroke(x, y0 + h * 0.67, x, y0 + h * 0.8, g::kInk, 2.6);
}

// A closed saddle booklet seen from the front, folded on the left.
std::string PngSaddle(double x, double y, double w, double h, const char* cover, const char* edge, bool lines) {
  std::string s = PngSheet(x + 5, y + 3, w, h, "#f2f2f2", "#8a8a8a", false) +
                  PngSheet(x + 2.5, y + 1.5, w, h, "#fafafa", "#8a8a8a", false) + PngSheet(x, y, w, h, cover, edge, lines);
  return s + g::Stroke(x + 1, y + 1, x + 1, y + h - 1, edge, 2.4) + PngStaples(x + 2.5, y, y + h);
}

const double kBx = 28, kBy = 16, kBw = 58, kBh = 80;

// The front sheet of a binding picture (the book bound on the left): the
// sheet that carries the text lines or the cover's title.
wxRect2DDouble PngFrontSheet(int group) {
  switch (group) {
    case 2: return {kBx + 4, kBy + 8, kBw - 6, kBh - 16};
    case 4: return {kBx + 10, kBy, kBw - 10, kBh};
    default: return {kBx, kBy, kBw, kBh};
  }
}

// What the front sheet carries: text lines, or a blue cover's white title.
std::string PngFrontMarks(int group, const wxRect2DDouble& r) {
  switch (group) {
    case 1:
      return g::Block(r.m_x + 12, r.m_y + 14, r.m_width - 22, 12, "#ffffff") +
             g::Stroke(r.m_x + 16, r.m_y + 20, r.m_x + r.m_width - 14, r.m_y + 20, kCoverBlueEdge, 2);
    case 4: return g::Block(r.m_x + 10, r.m_y + 14, r.m_width - 24, 10, "#ffffff");
    default: return PngLines(r.m_x, r.m_y, r.m_width, r.m_height);
  }
}

// A binding picture for a book bound on the left, on a 115 x 115 canvas,
// without what its front sheet carries.
std::string PngBindingBody(int group) {
  const double x = kBx, y = kBy, w = kBw, h = kBh;
  switch (group) {
    case 0:  // saddle, plain white pages
      return PngSaddle(x, y, w, h, "#ffffff", g::kInk, false);
    case 1:  // saddle with a blue cover
      return PngSaddle(x, y, w, h, kCoverBlue, kCoverBlueEdge, false);
    case 2:  // nested saddle: a booklet inside a larger one, each stapled at the fold
      return PngSaddle(x - 6, y - 6, w + 12, h + 12, "#ffffff", g::kInk, false) +
             PngSaddle(x + 4, y + 8, w - 6, h - 16, "#e3ecf8", kCoverBlueEdge, false);
    case 3: {  // loose sheets, fanned a little
      std::string s;
      const int angles[] = {-12, -6, 5, 0};
      for (int i = 0; i < 4; ++i)
        s += g::Fmt("<g transform='rotate(%d 57 56)'>", angles[i]) + PngSheet(x, y, w, h, "#ffffff", g::kInk, false) + "</g>";
      return s;
    }
    default: {  // a bound book: a blue cover with a thick spine, the page block at its edges
      std::string s = PngSheet(x + 8, y + 4, w - 6, h, "#ffffff", "#8a8a8a", false);
      for (double ly = y + 8; ly < y + h; ly += 3) s += g::Stroke(x + w - 2, ly, x + w + 1.5, ly, "#a8a8a8", 0.8);
      s += PngSheet(x + 10, y, w - 10, h, kCoverBlue, kCoverBlueEdge, false);
      s += g::Fmt("<rect x='%g' y='%g' width='12' height='%g' rx='3' fill='%s' stroke='%s' stroke-width='1.4'/>", x, y, h,
                  kCoverBlueEdge, g::kInk);
      s += g::Stroke(x + 2, y + 8, x + 10, y + 8, "#ffffff", 1.4) + g::Stroke(x + 2, y + h - 8, x + 10, y + h - 8, "#ffffff", 1.4);
      return s;
    }
  }
}

// The same picture with the spine on the left (0), top (1) or right (2): the
// book turned or mirrored, what its front sheet carries kept level.
std::string PngBinding(int group, int binding, const wxSize& size) {
  std::string body = PngBindingBody(group);
  wxRect2DDouble front = PngFrontSheet(group);
  if (binding == 1) {
    body = "<g transform='rotate(90 57.5 57.5)'>" + body + "</g>";
    front = wxRect2DDouble(115 - front.m_y - front.m_height, front.m_x, front.m_height, front.m_width);
  } else if (binding == 2) {
    body = "<g transform='translate(115 0) scale(-1 1)'>" + body + "</g>";
    front.m_x = 115 - front.m_x - front.m_width;
  }
  body += PngFrontMarks(group, front);
  return g::WrapPlain(g::Fmt("<g transform='scale(%g %g)'>", size.x / 115.0, size.y / 115.0) + body + "</g>", size);
}

// A cover panel: blue when printed, grey when not; curved (the outside,
// shaded towards the spine) or flat (the inside, a fold line at the spine).
std::string PngPanel(const wxSize& size, bool printed, bool curved, bool spineOnLeft) {
  const char* fill = printed ? kCoverBlue : kCoverGrey;
  const char* edge = printed ? kCoverBlueEdge : kCoverGreyEdge;
  const double w = size.x, h = size.y;
  std::string s;
  if (curved) {
    // Darker towards the spine.
    s += spineOnLeft ? g::Fmt("<defs><linearGradient id='p' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='%g' y2='0'>"
                              "<stop offset='0' stop-color='%s'/><stop offset='0.3' stop-color='%s'/></linearGradient></defs>",
                              w, edge, fill)
                     : g::Fmt("<defs><linearGradient id='p' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='%g' y2='0'>"
                              "<stop offset='0.7' stop-color='%s'/><stop offset='1' stop-color='%s'/></linearGradient></defs>",
                              w, fill, edge);
    s += g::Fmt("<rect x='0.7' y='0.7' width='%g' height='%g' rx='2' fill='url(#p)' stroke='%s' stroke-width='1.4'/>", w - 1.4,
                h - 1.4, edge);
    // A soft shine along the outer edge.
    const double sx = spineOnLeft ? w - 14 : 14;
    s += g::Stroke(sx, 10, sx, h - 10, "#ffffff", 3).insert(6, "stroke-opacity='0.35' ");
  } else {
    s += g::Fmt("<rect x='0.7' y='0.7' width='%g' height='%g' fill='%s' stroke='%s' stroke-width='1.4'/>", w - 1.4, h - 1.4,
                fill, edge);
    const double fx = spineOnLeft ? 3 : w - 3;
    s += g::Fmt("<path d='M%g 2V%g' stroke='%s' stroke-width='1.2' stroke-dasharray='4 3' fill='none'/>", fx, h - 2, edge);
  }
  return g::WrapPlain(s, size);
}

// A spine: rounded, lighter in its middle, with the head and tail bands.
std::string PngSpine(const wxSize& size, bool printed) {
  const char* fill = printed ? kCoverBlue : kCoverGrey;
  const char* edge = printed ? kCoverBlueEdge : kCoverGreyEdge;
  const double w = size.x, h = size.y;
  std::string s = g::Fmt("<defs><linearGradient id='s' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='%g' y2='0'>"
                         "<stop offset='0' stop-color='%s'/><stop offset='0.5' stop-color='%s'/>"
                         "<stop offset='1' stop-color='%s'/></linearGradient></defs>",
                         w, edge, fill, edge);
  s += g::Fmt("<rect x='0.7' y='0.7' width='%g' height='%g' rx='3' fill='url(#s)' stroke='%s' stroke-width='1.4'/>", w - 1.4,
              h - 1.4, edge);
  s += g::Stroke(4, 9, w - 4, 9, "#ffffff", 1.4) + g::Stroke(4, h - 9, w - 4, h - 9, "#ffffff", 1.4);
  return g::WrapPlain(s, size);
}

// The book's pages seen from the edge: page edges curving up from the spine
// in the middle to both sides.
std::string PngFannedEdge(const wxSize& size) {
  const double w = size.x, h = size.y, cx = w / 2;
  std::string s = g::Fmt("<path d='M%g %gC%g %g %g %g 4 6V%gH%gV6C%g %g %g %g %g %gZ' fill='#fbfbfb' stroke='%s' "
                         "stroke-width='1.2' stroke-linejoin='round'/>",
                         cx, h - 6, cx - 40, h - 8, 50.0, 30.0, h - 2, w - 4, w - 50, 30.0, cx + 40, h - 8, cx, h - 6, g::kInk);
  for (int k = 1; k <= 7; ++k) {
    const double ey = 6 + k * (h - 12) / 8;
    s += g::Fmt("<path d='M%g %gC%g %g %g %g 4 %g' stroke='#a0a0a0' stroke-width='1' fill='none'/>", cx, h - 5, cx - 40,
                h - 7, 50.0, 30 + k * 3.0, ey);
    s += g::Fmt("<path d='M%g %gC%g %g %g %g %g %g' stroke='#a0a0a0' stroke-width='1' fill='none'/>", cx, h - 5, cx + 40,
                h - 7, w - 50, 30 + k * 3.0, w - 4, ey);
  }
  return g::WrapPlain(s, size);
}

// The pages opened at the fold, seen from above: page edges fanning out from
// the fold in the middle, on a clear ground.
std::string PngFannedOpen(const wxSize& size) {
  const double w = size.x, h = size.y, cx = w / 2, top = 6, bottom = h - 6, spread = 34;
  std::string s = g::Fmt("<path d='M%g %gQ%g %g %g %gH%gQ%g %g %g %gZ' fill='#fbfbfb' stroke='%s' stroke-width='1.2'/>", cx,
                         bottom, cx - spread * 1.6, h / 2, cx - spread, top, cx + spread, cx + spread * 1.6, h / 2, cx, bottom,
                         g::kInk);
  for (int k = 1; k <= 6; ++k) {
    const double d = spread * k / 7.0;
    for (const double side : {-1.0, 1.0})
      s += g::Fmt("<path d='M%g %gQ%g %g %g %g' stroke='#a0a0a0' stroke-width='1' fill='none'/>", cx, bottom,
                  cx + side * d * 1.6, h / 2, cx + side * d, top);
  }
  return g::WrapPlain(s + g::Stroke(cx, top, cx, bottom, g::kInk, 1.6), size);
}

// The cover source options: separate pages, two pages on one sheet, a
// pre-printed blue cover spread.
std::string PngSourceOption(int position, const wxSize& size) {
  const double w = size.x, h = size.y;
  if (position == 4) {
    std::string s;
    for (int k = 2; k >= 0; --k) s += PngSheet(w / 2 - 26 + k * 7 - 7, 8 + k * 4 - 4, 48, h - 20, "#ffffff", g::kInk, k == 0);
    return g::WrapPlain(s, size);
  }
  const double sw = 112, sh = h - 14, sx = (w - sw) / 2, sy = 7;
  if (position == 5) {
    std::string s = PngSheet(sx, sy, sw, sh, "#ffffff", g::kInk, false);
    for (int side = 0; side < 2; ++side)
      for (double ly = sy + 10; ly < sy + sh - 8; ly += 7)
        s += g::Stroke(sx + 8 + side * sw / 2, ly, sx + sw / 2 - (int(ly) % 2 ? 14 : 8) + side * sw / 2, ly, g::kGrey, 1.6);
    return g::WrapPlain(s + g::Dashed(sx + sw / 2, sy + 2, sx + sw / 2, sy + sh - 2, g::kInk), size);
  }
  std::string s = PngSheet(sx, sy, sw, sh, kCoverBlue, kCoverBlueEdge, false);
  s += g::Block(sx + sw / 2 - 4, sy + 0.7, 8, sh - 1.4, kCoverBlueEdge);
  s += g::Block(sx + sw / 2 + 14, sy + 12, sw / 2 - 28, 10, "#ffffff") +
       g::Stroke(sx + sw / 2 + 18, sy + 17, sx + sw - 18, sy + 17, kCoverBlueEdge, 2);
  return g::WrapPlain(s, size);
}

}  // namespace

namespace qvimages {

std::string PngGlyphSvg(int position, const wxSize& size) {
  using namespace qvimages::glyph;
  switch (position) {
    case 0: return Wrap(Ring(16, 16, 11, "#9a9a9a", 3.2), size);  // a step to come
    case 1: return Wrap(Fmt("<circle cx='16' cy='16' r='11' fill='%s' stroke='#1f4f8f' stroke-width='1.6'/>", kBlue), size);
    case 2: return Wrap(Path("M6.5 16.5l6.5 6.5L26 9.5", "none", kBlue, 4.4), size);  // a step passed
    case 3:  // the heading bar, stretched across a page: a soft vertical shade
      return WrapPlain(Fmt("<defs><linearGradient id='h' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='0' y2='%d'>"
                           "<stop offset='0' stop-color='#fdfdfd'/><stop offset='0.55' stop-color='#e6eaf0'/>"
                           "<stop offset='1' stop-color='#c5cdd8'/></linearGradient></defs>",
                           size.y) +
                           Fmt("<rect width='%d' height='%d' fill='url(#h)'/>", size.x, size.y),
                       size);
    case 4: case 5: case 6: return PngSourceOption(position, size);
    case 7: return WrapPlain(Fmt("<path d='M0 0H%dL%g %dZ' fill='%s'/>", size.x, size.x / 2.0, size.y, kInk), size);
    case 8: case 9: {  // the plus and minus boxes
      std::string s = Fmt("<rect x='4' y='4' width='24' height='24' rx='3' fill='#ffffff' stroke='%s' stroke-width='2'/>", kInk) +
                      Stroke(10, 16, 22, 16, kInk, 3);
      if (position == 8) s += Stroke(16, 10, 16, 22, kInk, 3);
      return Wrap(s, size);
    }
    case 10: return Wrap(Warning(), size);
    default: break;
  }
  if (position >= 11 && position <= 25) return PngBinding((position - 11) % 5, (position - 11) / 5, size);
  switch (position) {
    case 26: case 27: return PngPanel(size, position == 27, true, true);    // outside, right of the spine
    case 28: case 29: return PngPanel(size, position == 29, true, false);   // outside, left of the spine
    case 30: case 31: return PngPanel(size, position == 31, false, false);  // inside, left of the fold
    case 32: case 33: return PngPanel(size, position == 33, false, true);   // inside, right of the fold
    case 34: case 35: return PngSpine(size, position == 35);
    case 36: return PngSpine(size, false);
    case 37: return PngFannedEdge(size);
    case 38: return PngFannedOpen(size);
    default: return std::string();
  }
}

}  // namespace qvimages
