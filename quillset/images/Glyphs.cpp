// The drawn icons. Each drawing is made on a 32 x 32 canvas (centred and
// scaled into the picture's own size), from a few shapes: a white sheet with a
// dark edge, dark marks on it and a blue or red accent, so that it reads on a
// light and on a dark background alike.
#include "quillset/images/Glyphs.h"

#include "quillset/images/GlyphShapes.h"
#include "quillset/images/SettingGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

using namespace qvimages::glyph;

// ---- finishing marks ----------------------------------------------------------------

enum Spot { UL, UR, LL, LR };
// The corner spots lie 3 units inside the portrait sheet, whose sides are at x 7 and 25.
double SpotX(Spot s) { return s == UL || s == LL ? 10 : 22; }
// Again 3 units inside the sheet, whose top and bottom are at y 3 and 29.
double SpotY(Spot s) { return s == UL || s == UR ? 6 : 26; }

// One staple: horizontal (0), vertical (1) or slanted (2) at a point.
std::string Staple(double x, double y, int way) {
  // Half the staple's length, so a straight one is 5.2 units long.
  const double d = 2.6;
  if (way == 0) return Stroke(x - d, y, x + d, y, kInk, 1.8);
  if (way == 1) return Stroke(x, y - d, x, y + d, kInk, 1.8);
  // The signs follow the quarter of the canvas the point is in, so a slanted staple cuts across
  // its own corner: at (10, 6) it runs from (8.18, 7.82) to (11.82, 4.18), and at (22, 6) it is
  // the mirror image. The factor 0.7 is about 1 / sqrt(2) and keeps the length near that of a
  // straight staple.
  const double sx = x < 16 ? 1 : -1;
  return Stroke(x - sx * d * 0.7, y + d * 0.7 * (y < 16 ? 1 : -1), x + sx * d * 0.7, y - d * 0.7 * (y < 16 ? 1 : -1), kInk,
                1.8);
}
// A staple-free crimp: a short blue zigzag.
std::string Crimp(double x, double y) {
  // The moves after the start are relative and add up to 5.2 units, so the zigzag is centred on
  // the point and as wide as a straight staple.
  return Path(Fmt("M%g %gl1.3 -2 1.3 2 1.3 -2 1.3 2", x - 2.6, y + 1), "none", kBlue, 1.3);
}
// Places the staples along the left, right, top or bottom edge (L, R, T, B); another letter, such
// as the C used here, puts them on the centre line. A count of 0 gives an empty string.
std::string StaplesAlong(char edge, int count, bool crimp) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    // t is the share of the edge's length. Two staples get 0.2 and 0.8, on the left edge y 8.2 and
    // 23.8. The single staple is a case of its own because count - 1 would divide by zero.
    const double t = count == 1 ? 0.5 : 0.2 + 0.6 * i / (count - 1);
    double x = 16, y = 16;
    int way = 1;
    switch (edge) {
      case 'L': x = 10, y = 3 + 26 * t; break;
      case 'R': x = 22, y = 3 + 26 * t; break;
      // Staples lie parallel to their edge, so the top and bottom ones are horizontal and the
      // others keep way 1, vertical.
      case 'T': x = 7 + 18 * t, y = 6, way = 0; break;
      case 'B': x = 7 + 18 * t, y = 26, way = 0; break;
      default: x = 16, y = 3 + 26 * t; break;  // the spine
    }
    s += crimp ? Crimp(x, y) : Staple(x, y, way);
  }
  return s;
}

// Like the other family functions that IdGlyphSvg loops over, this returns an empty string for an
// id it does not draw, which sends the search on to the next family. A new case must not claim an
// id that an earlier family already draws, or it will not be reached.
std::string StapleGlyph(int id) {
  std::string s = Page();
  switch (id) {
    // Here the absence of staples is marked in red, while 4035 shows the bare sheet; both are real
    // drawings and not the empty result.
    case 4020: return s + NoMark();
    // The dashed line at x 16 is the fold that the C staples sit on; it goes under them.
    case 4021: return s + Dashed(16, 3, 16, 29, kGrey) + StaplesAlong('C', 2, false);
    case 4022: return s + Dashed(16, 3, 16, 29, kGrey) + StaplesAlong('C', 3, false);
    case 4023: return s + StaplesAlong('L', 2, false);
    case 4024: return s + StaplesAlong('R', 2, false);
    case 4025: return s + StaplesAlong('T', 2, false);
    case 4026: return s + StaplesAlong('B', 2, false);
    case 4027: return s + Staple(10, 6, 2) + Stroke(9, 10, 9, 14, kBlue, 1);
    case 4031: return s + Staple(22, 6, 2) + Stroke(23, 10, 23, 14, kBlue, 1);
    case 4035: return s;  // no staple
    case 4036: return s + Staple(10, 26, 2) + Stroke(9, 18, 9, 22, kBlue, 1);
    case 4044: return s + StaplesAlong('L', 1, false);
    case 4045: return s + StaplesAlong('R', 1, false);
    case 4046: return s + StaplesAlong('T', 1, false);
    case 4047: return s + StaplesAlong('B', 1, false);
    // The crimp ids use the same corner points as SpotX and SpotY, written out as numbers.
    case 4048: return s + Crimp(10, 6);
    case 4049: return s + Crimp(22, 6);
    case 4050: return s + Crimp(10, 6) + Crimp(22, 6);
    case 4051: return s + Crimp(10, 26) + Crimp(22, 26);
    case 4052: return s + Crimp(10, 26);
    case 4053: return s + Crimp(22, 26);
    case 4054: return s + Dashed(16, 3, 16, 29, kGrey) + StaplesAlong('C', 4, false);
    case 6016: return s + StaplesAlong('L', 4, false);
    case 6017: return s + StaplesAlong('R', 4, false);
    case 6018: return s + StaplesAlong('T', 4, false);
    case 6053: return s + StaplesAlong('T', 2, true);
    case 6054: return s + StaplesAlong('L', 2, true);
    case 6055: return s + StaplesAlong('R', 2, true);
    default: break;
  }
  // One corner staple: upper left 4028-4030, upper right 4032-4034, lower
  // left 4037-4039, lower right 4040-4042, each horizontal, vertical, slanted.
  struct Corner { int first; Spot spot; };
  // The distance from the first id is passed on as the staple's direction: 4033 is 4032 + 1, a
  // vertical staple at the upper right. The ids between the ranges, such as 4031 and 4036, have
  // already returned from the switch.
  for (const Corner c : {Corner{4028, UL}, Corner{4032, UR}, Corner{4037, LL}, Corner{4040, LR}})
    if (id >= c.first && id < c.first + 3) return s + Staple(SpotX(c.spot), SpotY(c.spot), id - c.first);
  return std::string();
}

// Holes along an edge: round, square or oblong, spread or grouped.
enum HoleShape { kRound, kSquare, kOblong };
// spread is the share of the edge between the first and the last hole; it has no effect on a
// grouped row.
std::string Holes(char edge, int count, HoleShape shape, bool grouped, double spread = 0.6) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    // Spaced evenly about the middle: four holes at the default spread get 0.2, 0.4, 0.6 and 0.8.
    // A single hole sits at 0.5, which also avoids dividing by zero.
    double t = count == 1 ? 0.5 : 0.5 - spread / 2 + spread * i / (count - 1);
    // A grouped row has a fixed step of 0.09 of the edge around the middle: four holes get 0.365,
    // 0.455, 0.545 and 0.635.
    if (grouped) t = 0.5 + (i - (count - 1) / 2.0) * 0.09;
    double x, y;
    const bool across = edge == 'T' || edge == 'B';
    // The centres lie 3.5 units inside the sheet's edge on all four sides, for example 7 + 3.5 =
    // 10.5 on the left.
    if (across) x = 7 + 18 * t, y = edge == 'T' ? 6.5 : 25.5;
    else x = edge == 'L' ? 10.5 : 21.5, y = 3 + 26 * t;
    // Long rows need smaller dots: ten holes at spread 0.85 are about 2.5 units apart on the left
    // edge, so dots of radius 1.5 would run together. Oblong holes have their long side at right
    // angles to the edge, which leaves room for 12 or 16 in a row.
    if (shape == kRound) s += Dot(x, y, count > 8 ? 0.8 : 1.5, kInk);
    else if (shape == kSquare) s += Block(x - 1.3, y - 1.3, 2.6, 2.6, kInk);
    else s += across ? Block(x - 0.5, y - 1.6, 1, 3.2, kInk) : Block(x - 1.6, y - 0.5, 3.2, 1, kInk);
  }
  return s;
}

// Several ids may share a drawing: 3233 and 4095 are both four grouped holes on the left, 3210 and
// 4098 both the bare sheet with the red mark.
std::string PunchGlyph(int id) {
  const std::string p = Page();
  switch (id) {
    case 3210: return p + NoMark();
    case 3211: return p + Holes('L', 2, kRound, false);
    case 3212: return p + Holes('T', 2, kRound, false);
    case 3213: return p + Holes('R', 2, kRound, false);
    case 3214: return p + Holes('B', 2, kRound, false);
    case 3220: return p + Holes('L', 3, kRound, false);
    case 3221: return p + Holes('T', 3, kRound, false);
    case 3222: return p + Holes('R', 3, kRound, false);
    case 3230: return p + Holes('L', 4, kRound, false);
    case 3231: return p + Holes('T', 4, kRound, false);
    case 3232: return p + Holes('R', 4, kRound, false);
    case 3233: return p + Holes('L', 4, kRound, true);
    case 3234: return p + Holes('T', 4, kRound, true);
    case 3235: return p + Holes('R', 4, kRound, true);
    case 3236: return p + Holes('B', 4, kRound, true);
    case 3240: return p + Holes('L', 12, kOblong, false, 0.85);
    case 3241: return p + Holes('R', 12, kOblong, false, 0.85);
    case 3242: return p + Holes('T', 12, kOblong, false, 0.85);
    case 4082: return p + Holes('L', 2, kSquare, false);
    // Pairs of round holes on the left edge are told apart by spread: 0.3 here, 0.35 for 4722,
    // 0.45 for 4086, 0.55 for 4720, 0.6 for 3211 and 0.7 for 4089, so the holes lie from 7.8 to
    // 18.2 units apart. Id 4090 uses 0.5 and adds a blue tick.
    case 4083: return p + Holes('L', 2, kRound, false, 0.3);
    case 4084: return p + Holes('L', 3, kSquare, false);
    case 4085: return p + Holes('L', 3, kRound, false, 0.3);
    case 4086: return p + Holes('L', 2, kRound, false, 0.45);
    case 4087: return p + Holes('L', 3, kRound, false, 0.45);
    case 4088: return p + Holes('L', 4, kRound, false, 0.45);
    case 4089: return p + Holes('L', 2, kRound, false, 0.7);
    case 4090: return p + Holes('L', 2, kRound, false, 0.5) + Stroke(13, 16, 15, 16, kBlue, 1);
    case 4091: return p + Holes('L', 3, kRound, false, 0.7);
    case 4092: return p + Holes('L', 4, kRound, false, 0.7);
    case 4095: return p + Holes('L', 4, kRound, true);
    case 4098: return p + NoMark();
    case 4099: return p + Holes('L', 16, kOblong, false, 0.85);
    case 4717: return p + Holes('L', 10, kRound, false, 0.85);
    case 4718: return p + Holes('L', 11, kRound, false, 0.8);
    case 4719: return p + Holes('L', 9, kRound, false, 0.75);
    case 4720: return p + Holes('L', 2, kRound, false, 0.55);
    case 4721: return p + Holes('T', 2, kRound, false, 0.55);
    case 4722: return p + Holes('L', 2, kRound, false, 0.35);
    case 4723: return p + Holes('T', 2, kRound, false, 0.35);
    case 4724: return p + Holes('L', 10, kRound, false, 0.85) + Holes('R', 10, kRound, false, 0.85);
    default: return std::string();
  }
}

// Fold lines: a sheet with dashed lines across (horizontal) at the given
// fractions of its height, and a blue arrow for the folding side.
std::string FoldLines(std::initializer_list<double> at, bool across = true) {
  std::string s = Page();
  // A fraction counts from the sheet's top, or from its left side when across is false: 0.25 gives
  // a line at y 9.5 or at x 11.5.
  for (double t : at) s += across ? Dashed(7, 3 + 26 * t, 25, 3 + 26 * t, kBlue) : Dashed(7 + 18 * t, 3, 7 + 18 * t, 29, kBlue);
  return s;
}

// Folds are told apart by the number, place and direction of their lines; where two ids have the
// same lines, a small extra mark separates them.
std::string FoldGlyph(int id) {
  switch (id) {
    case 4136: return Page() + NoMark();
    // A solid grey line, where the folds proper have dashed blue ones.
    case 4137: return Page() + Stroke(7, 16, 25, 16, kGrey, 1.6);
    case 4138: return FoldLines({0.5});
    case 4139: return FoldLines({0.25, 0.75}, false);
    // The 3.0 keeps the division in floating point; 1 / 3 in integers is 0 and would put the line
    // on the sheet's top edge.
    case 4140: return FoldLines({1 / 3.0, 2 / 3.0});
    // The small sheet against the left edge is all that separates this from 4140; it does the same
    // for 4142 beside 4138 and for 6010 beside 4146.
    case 4141: return FoldLines({1 / 3.0, 2 / 3.0}) + Sheet(3, 5, 4, 6);
    case 4142: return FoldLines({0.5}) + Sheet(3, 5, 4, 6);
    case 4143: return FoldLines({0.5, 0.75});
    case 4144: return FoldLines({0.25, 0.5, 0.75});
    case 4145: return FoldLines({0.3, 0.6}, false);
    case 4146: return FoldLines({0.3, 0.65});
    case 4147: return FoldLines({0.35, 0.7});
    case 4148: return FoldLines({0.5}, false);
    // A vertical fold at 0.5 falls on x 16, the line on which the C staples are placed.
    case 4149: return FoldLines({0.5}, false) + StaplesAlong('C', 2, false);
    // This and 4154 have the same folds at x 13 and 19; the dark dash is in the left panel here
    // and in the right panel there.
    case 4153: return FoldLines({1 / 3.0, 2 / 3.0}, false) + Stroke(9, 16, 12, 16, kInk, 1.4);
    case 4154: return FoldLines({1 / 3.0, 2 / 3.0}, false) + Stroke(20, 16, 23, 16, kInk, 1.4);
    case 6004: return FoldLines({0.25, 0.5}) + Stroke(9, 26, 23, 26, kInk, 1.4);
    case 6010: return FoldLines({0.3, 0.65}) + Sheet(3, 5, 4, 6);
    case 6011: return FoldLines({0.5, 0.75}) + Stroke(9, 26, 23, 26, kInk, 1.4);
    case 6100: return FoldLines({0.5}, false) + Block(15, 3, 2, 26, kInk);
    default: return std::string();
  }
}

// A booklet: two facing pages from a spine; the kind shown by the spine.
std::string Book(const char* spine, bool right = false) {
  // The right page mirrors the left one about x 16, and both inner edges run from y 8 to 26, where
  // the spine stroke then covers the seam.
  std::string s = Path("M16 8C12 6 7 6 3 7.5V26C7 24.5 12 24.5 16 26Z", "#ffffff", kInk, 1.3) +
                  Path("M16 8C20 6 25 6 29 7.5V26C25 24.5 20 24.5 16 26Z", "#ffffff", kInk, 1.3);
  s += Stroke(16, 8, 16, 26, spine, 2.2);
  // The chevron lies on the right page and points right; it separates pairs such as 4161 and 4162.
  if (right) s += Path("M24 13l3 3-3 3", "none", kBlue, 1.4);
  return s;
}

std::string BookletGlyph(int id) {
  switch (id) {
    case 4160: return Book(kInk) + NoMark();
    case 4161: return Book(kBlue);
    case 4162: return Book(kBlue, true);
    case 4163: return Book(kBlue) + Stroke(6, 28, 26, 28, kInk, 1.4);
    case 4164: return Book(kAmber);
    case 4165: return Book(kInk) + Stroke(9, 11, 9, 21, kGrey, 1.2) + Stroke(23, 11, 23, 21, kGrey, 1.2);
    case 4166: return Book(kInk, true) + Stroke(9, 11, 9, 21, kGrey, 1.2);
    // The staples sit on the spine at x 16, so they must come after the book.
    case 4167: return Book(kGreen) + Staple(16, 12, 1) + Staple(16, 22, 1);
    case 4168: return Book(kGreen, true) + Staple(16, 12, 1) + Staple(16, 22, 1);
    case 4150: return Book(kInk) + NoMark();
    case 4151: return Book(kInk) + Stroke(3, 27.5, 29, 27.5, kBlue, 1.2);
    case 4152: return Book(kInk) + Block(3, 27, 26, 2.4, kBlue);
    default: break;
  }
  // Covers: front 4170-4174, back 4175-4179 (none, blank, printed on one side,
  // on the other, on both).
  if (id >= 4170 && id <= 4179) {
    // Both rows of five have the same order, so the remainder gives the kind for either: 4177 is a
    // back cover of kind 2.
    const bool front = id < 4175;
    const int kind = (id - 4170) % 5;
    // The cover is drawn first and the second sheet overlaps it by 8 units, so the cover shows at
    // the left for a front cover and at the right for a back cover. All kinds but 0 have a tinted
    // cover.
    std::string s = Sheet(front ? 4 : 12, 5, 16, 22, kind == 0 ? "#ffffff" : "#dbe7f7");
    s += Sheet(front ? 12 : 4, 5, 16, 22);
    const double x = front ? 6 : 14;
    if (kind == 0) s += NoMark();
    // Kind 4 meets this test and the next, so it gets the dark lines at the top as well as the
    // blue line below; kind 1 meets neither and keeps the bare tint.
    if (kind == 2 || kind == 4) s += Stroke(x, 10, x + 10, 10, kInk, 1.6) + Stroke(x, 14, x + 7, 14, kInk, 1.6);
    if (kind == 3 || kind == 4) s += Stroke(x, 21, x + 10, 21, kBlue, 1.6);
    return s;
  }
  if (id >= 4185 && id <= 4188) {
    // The top of the blue block by id, from 4185 to 4188: 4187 puts it at y 8. The range test
    // above keeps the index inside the four entries.
    const double y[] = {13, 21, 8, 16};
    return Page() + Block(10, y[id - 4185], 12, 6, kBlue);
  }
  return std::string();
}

// ---- sheets and their handling ----------------------------------------------------------

std::string DuplexGlyph(int id) {
  // The single sheet is handled first because the ids below all start from the pair of sheets.
  if (id == 4000) return Page() + TextLines();
  // The tinted back sheet goes first; the white front sheet covers x 12 to 28 and y 3 to 25, and
  // the marks below are placed against those edges.
  const std::string two = Sheet(4, 6, 16, 22, "#dbe7f7") + Sheet(12, 3, 16, 22);
  switch (id) {
    case 4002: return two + Path("M14 27q6 3 11-2", "none", kBlue, 1.5) + Path("M23 23l2 2-3 1", "none", kBlue, 1.5);
    case 4003: return two + Path("M29 10q3 6-2 11", "none", kBlue, 1.5) + Path("M25 19l2 2 1-3", "none", kBlue, 1.5);
    // Ids 4004 to 4007 put a bar 2.5 units thick on the front sheet's top, left, bottom and right
    // edge in turn.
    case 4004: return two + Block(12, 3, 16, 2.5, kBlue);
    case 4005: return two + Block(12, 3, 2.5, 22, kBlue);
    case 4006: return two + Block(12, 22.5, 16, 2.5, kBlue);
    case 4007: return two + Block(25.5, 3, 2.5, 22, kBlue);
    default: return std::string();
  }
}

// A sheet of the named colour.
std::string MediaColourGlyph(int id) {
  // Indexed by id - 6030. The two null entries stand for the sheets drawn by hand below, so those
  // tests must come before the lookup: a null pointer must not reach %s in Fmt.
  static const char* const kColours[] = {"#ffffff", "#7dc36b", "#6d9eeb", "#f4a6c8", "#e7c99a", "#daa520", "#fffff0",
                                         "#a0a0a0", "#d9403a", "#f7e15b", "#f39c34", nullptr, nullptr, "#9b59b6"};
  const int n = id - 6030;
  if (n < 0 || n > 13) return std::string();
  if (n == 11)  // clear: a light sheet with a shine
    return Sheet(7, 3, 18, 26, "#eef6fb") + Stroke(10, 12, 16, 6, "#9cc6e0", 1.5) + Stroke(10, 18, 20, 8, "#9cc6e0", 1.5);
  // Three stripes of 6 units fill the sheet's width of 18. The outline comes last and has no fill,
  // or it would hide them.
  if (n == 12)  // any colour: stripes of several
    return Block(7, 3, 6, 26, "#d9403a") + Block(13, 3, 6, 26, "#f7e15b") + Block(19, 3, 6, 26, "#6d9eeb") +
           Sheet(7, 3, 18, 26, "none");
  return Sheet(7, 3, 18, 26, kColours[n]);
}

// The switch only picks the grid; the cells are then drawn the same way for all the ids. 4320
// keeps the starting values, one plain cell, and 4322 is the same grid with a frame.
std::string NUpGlyph(int id) {
  int cols = 1, rows = 1;
  bool frames = false;
  switch (id) {
    case 4320: break;
    case 4322: cols = 1, rows = 1, frames = true; break;
    case 4323: cols = 1, rows = 2; break;
    case 4324: cols = 2, rows = 2; break;
    case 4326: cols = 2, rows = 3; break;
    case 4327: cols = 3, rows = 2; break;
    case 4328: cols = 3, rows = 3; break;
    case 4330: cols = 4, rows = 4; break;
    case 4333: cols = 2, rows = 2, frames = true; break;
    default: return std::string();
  }
  std::string s = Page();
  // The grid fills the sheet less a margin of 2 units on all sides, 14 x 22 starting at (9, 5):
  // two columns by three rows give cells of 7 x 7.33.
  const double w = 14.0 / cols, h = 22.0 / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const double x = 9 + c * w, y = 5 + r * h;
      // The inset keeps neighbouring cells apart: plain blocks have 1.2 units between them, so a
      // cell of the 4 x 4 grid, 3.5 x 5.5, is drawn as 2.3 x 4.3.
      s += frames ? Fmt("<rect x='%g' y='%g' width='%g' height='%g' fill='#dbe7f7' stroke='%s' stroke-width='0.8'/>", x + 0.5,
                        y + 0.5, w - 1, h - 1, kBlue)
                  : Block(x + 0.6, y + 0.6, w - 1.2, h - 1.2, "#b9cfee");
    }
  return s;
}

std::string OrientationGlyph(int id) {
  // A sheet with a mountain picture that shows which way is up.
  switch (id) {
    case 4290: return Page() + NoMark();
    case 4291: return LandscapePage() + Path("M6 22l6-8 4 5 3-3 7 6Z", "#b9cfee", kBlue, 1) + Dot(23, 12, 2, kAmber);
    case 4292: return Page() + Path("M10 24l4-7 3 4 2-2 4 5Z", "#b9cfee", kBlue, 1) + Dot(20, 9, 2, kAmber);
    default: return std::string();
  }
}

// A half-turn arrow over a sheet.
std::string RotateGlyph(int id) {
  // This has no empty result: an id it does not know still gets the arrow. IdGlyphSvg therefore
  // tests for the four ids itself and keeps this function out of its list of families.
  std::string s = Page() + TextLines();
  if (id == 4240) return s;
  s += Path("M11 22a6 6 0 1 0 6-6", "none", kBlue, 1.8) + Path("M15 13l3 3-3 3", "none", kBlue, 1.8);
  // The squares of 6046 and 6047 share their lower right corner at (26, 29) and differ in size, 5
  // units against 3.
  if (id == 6046) s += Block(21, 24, 5, 5, kInk);
  if (id == 6047) s += Block(23, 26, 3, 3, kInk);
  return s;
}

// Sheets in stacks: sorted, collated or grouped, with an offset where shifted.
std::string SortGlyph(int id) {
  const int n = id - 3200;
  if (n < 0 || n > 8) return std::string();
  if (n == 0) return Page() + NoMark();
  std::string s;
  const bool shifted = n == 7 || n == 8;
  // n runs from 0 to 8: 5 and 6 have three stacks, the others from 1 up have two.
  const int stacks = n == 5 || n == 6 ? 3 : 2;
  for (int i = 0; i < stacks; ++i) {
    // The stacks divide 24 units: two start at 0 and 12, three at 0, 8 and 16. In the shifted
    // kinds the second stack moves 2 units further right, to 14.
    const double dx = i * (24.0 / stacks) + (shifted && i % 2 ? 2 : 0);
    // Kinds 1, 2, 5 and 7 are marked by tinting the second stack; the remaining kinds keep white
    // sheets and get a blue line on top of the stacks instead.
    const char* fill = (n == 1 || n == 2 || n == 5 || n == 7) ? (i % 2 ? "#dbe7f7" : "#ffffff") : "#ffffff";
    s += Sheet(3 + dx, 8 + i * 2, 10, 14, fill);
    s += Sheet(5 + dx, 6 + i * 2, 10, 14, fill);
    if (n == 3 || n == 4 || n == 6 || n == 8) s += Stroke(7 + dx, 10 + i * 2, 12 + dx, 10 + i * 2, kBlue, 1.4);
  }
  // The base line separates 1 from 2 and 4 from 3, whose stacks are otherwise the same.
  if (n == 1 || n == 4) s += Stroke(4, 28, 28, 28, kInk, 1.4);
  return s;
}

// ---- where the job goes, and who sends it -----------------------------------------------------------

std::string DestinationGlyph(int id) {
  switch (id) {
    case 112: return Printer() + Path("M2 4q2 -2 4 0l1 4q-2 1 0 4l-1 3q-3 0 -4 -5Z", kInk);  // fax: a handset
    case 113: return Path("M6 4h17l4 4v20H6Z", kBlue) + Block(10, 4, 11, 8, "#ffffff") + Block(10, 18, 13, 10, "#dbe7f7");
    case 114: return Printer() + Path("M18 1l-5 8h4l-3 7 7-9h-4l3-6Z", kAmber, kInk, 0.8);
    case 115: return Path("M3 12l5-7h16l5 7v15H3Z", "#ffffff", kInk, 1.3) + Path("M3 12h8l2 4h6l2-4h8", "none", kInk, 1.3) +
                     Sheet(10, 7, 12, 8);
    case 116: return Printer();
    // The printer of 116 with a small closed lock over its lower right part, drawn last to stay in
    // front.
    case 117: return Printer() + Lock(true, 15, 12, 0.62);
    case 4834: return Path("M3 8h10l3 3h13v17H3Z", kAmber, "#8a6100", 1.2);
    default: return std::string();
  }
}

// Brightness: a sun, fuller for lighter settings.
std::string BrightnessGlyph(int id) {
  const int n = id - 4230;  // 0 lightest to 6 darkest
  if (n < 0 || n > 6) return std::string();
  std::string s;
  // Eight rays 45 degrees apart, from radius 9 to 13, clear of the ring at 6.5.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    s += Stroke(16 + 9 * std::cos(a), 16 + 9 * std::sin(a), 16 + 13 * std::cos(a), 16 + 13 * std::sin(a), kAmber, 2);
  }
  s += Ring(16, 16, 6.5, kInk, 1.4);
  // The share goes from 1 for 4230 to 0 for 4236 and sets the radius of the amber disc: 5.8 at the
  // lightest, which just reaches the ring's inner edge, and 3.3 for 4233. The 6.0 avoids an
  // integer division, which would give 0 for all but the lightest.
  const double fill = (6 - n) / 6.0;  // the lit share of the disc, from the bottom
  // At 0 the disc is left out; otherwise the constant 0.8 would still draw a dot at the darkest
  // setting.
  if (fill > 0) s += Dot(16, 16, 0.8 + 5 * fill, kAmber);
  return s;
}

// Trimming: a sheet with its cut edges marked.
std::string TrimGlyph(int id) {
  std::string s = Page() + TextLines();
  switch (id) {
    case 80: return s + NoMark();
    // The red dashes stand for cuts: one near the bottom here, the right side for 5003, and the
    // right side, top and bottom for 5004. The blue bar near the foot marks 5005 and 5006.
    case 81: return s + Dashed(4, 27, 28, 27, kRed);
    case 5003: return s + Dashed(28, 2, 28, 30, kRed);
    case 5004: return s + Dashed(28, 2, 28, 30, kRed) + Dashed(4, 1.5, 28, 1.5, kRed) + Dashed(4, 30.5, 28, 30.5, kRed);
    case 5005: return s + Dashed(28, 2, 28, 30, kRed) + Block(10, 24, 12, 2, kBlue);
    case 5006: return s + Dashed(28, 2, 28, 30, kRed) + Dashed(4, 1.5, 28, 1.5, kRed) + Block(10, 24, 12, 2, kBlue);
    default: return std::string();
  }
}

std::string PeopleGlyph(int id) {
  switch (id) {
    case 4001: return Person(16, 16, kBlue);
    // The figure moves 3 units left of its place in 4001 to make room for the card at its side.
    case 4010: return Person(13, 16, kBlue) + Sheet(20, 17, 10, 7, "#dbe7f7") + Stroke(22, 20.5, 28, 20.5, kInk, 1.2);
    case 4682: return Key();
    case 3912: return Page() + TextLines() + Path("M20 28l8-8 2 2-8 8h-2Z", kAmber, kInk, 0.8);  // instructions: a pen
    case 4260: return Path("M7 3h18v20l-6 6H7Z", "#fff7b0", kInk, 1.3) + TextLines();  // a note
    case 4263: return Page() + Path("M13 10v12l10-6Z", kGreen);  // resume: play
    default: return std::string();
  }
}

// The delivery pictures: a stack whose top sheet faces up or down, in order or reversed.
std::string DeliveryGlyph(int id, const wxSize& size) {
  (void)size;
  // The ids are tested one by one, so an id named in neither line, such as 4938, is drawn face
  // down with a downward arrow. The result is not empty for foreign ids, so the caller must check
  // the range.
  const bool faceUp = id == 4939 || id == 4943;
  const bool reverse = id == 4940 || id == 4943;
  std::string s = Sheet(5, 9, 18, 20, faceUp ? "#ffffff" : "#c9c9c9") + Sheet(9, 5, 18, 20, faceUp ? "#ffffff" : "#c9c9c9");
  // Only a stack that faces up shows text lines; they lie on the upper sheet.
  if (faceUp) s += Stroke(12, 10, 22, 10, kGrey, 1.2) + Stroke(12, 14, 20, 14, kGrey, 1.2);
  // This and 4942 have a picture of their own, so they return before the arrow and drop the stack
  // made above.
  if (id == 4937) return Page() + Info();
  if (id == 4942) return Path("M4 6h24l-6 6 6 6-6 6 6 6H4Z", "#ffffff", kInk, 1.3);
  // The arrow beside the stack points up for the reversed order and down otherwise.
  s += reverse ? Path("M24 27V18m-3 3l3-3 3 3", "none", kBlue, 1.6) : Path("M24 18v9m-3-3l3 3 3-3", "none", kBlue, 1.6);
  return s;
}

// The fallback: a sheet with a red cross, the picture of an unknown id.
std::string FallbackGlyph() { return Page() + Stroke(11, 10, 21, 22, kRed, 2.4) + Stroke(21, 10, 11, 22, kRed, 2.4); }

// The small triangles of an expanding list: pointing down (open) or right.
std::string Triangle(bool down, const wxSize& size) {
  // The points are computed from the picture's own size, so the result belongs in WrapPlain; Wrap
  // would scale it a second time. At 16 x 16 the right-pointing triangle has its base at x 4 and
  // its tip at (12.5, 8).
  const double w = size.x, h = size.y;
  return down ? Path(Fmt("M0.5 0.5H%gL%g %gZ", w - 0.5, w / 2, h - 0.5), kInk)
              : Path(Fmt("M%g 0.5L%g %gL%g %gZ", w / 4, w * 3 / 4 + 0.5, h / 2, w / 4, h - 0.5), kInk);
}

// An arrow in one of four directions (0 up, 1 down, 2 left, 3 right).
std::string Arrow(int way, const char* colour) {
  // way is used as an index without a check, so it must be 0 to 3.
  static const char* const kArrows[] = {"M16 5L27 18H20V27H12V18H5Z", "M16 27L27 14H20V5H12V14H5Z",
                                        "M5 16L18 5V12H27V20H18V27Z", "M27 16L14 5V12H5V20H14V27Z"};
  return Path(kArrows[way], colour, kInk, 1);
}

// A letter on the booklet pages' sample sheets, in strokes.
std::string Letter(bool b, const char* ink) {
  // False draws an A and true a B. As both are paths, the picture needs no font.
  if (!b) return Path("M10 25L16 7L22 25M12.4 19H19.6", "none", ink, 2.6);
  return Path("M11 7V25H17Q22 25 22 20Q22 16 17.5 16Q21 15.5 21 11.5Q21 7 16.5 7Z M11 16H17.5", "none", ink, 2.4);
}

// A booklet seen from the front, bound on the left; staples on the spine when stapled.
std::string ClosedBooklet(bool stapled, const char* cover) {
  // From back to front: a grey sheet 2 units further right, whose edge shows as the pages, then
  // the cover, then the spine band along its left side.
  std::string s = Sheet(9, 5, 17, 23, "#f0f0f0") + Sheet(7, 4, 17, 24, cover) + Block(7, 4, 2.4, 24, kInk);
  if (stapled) s += Staple(8.2, 10, 1) + Staple(8.2, 22, 1);
  return s;
}

// The booklet layouts of one binding (0 left, 1 top, 2 right), turned so that
// the spine lies on that side.
std::string Turned(const std::string& body, int binding) {
  // The turn is about (16, 16), so body must be in canvas units and not wrapped yet. In SVG a
  // positive angle turns clockwise: 90 degrees takes the left side to the top, and 180 takes it to
  // the right.
  if (binding == 0) return body;
  return Fmt("<g transform='rotate(%d 16 16)'>", binding == 1 ? 90 : 180) + body + "</g>";
}

}  // namespace

namespace qvimages {

// The ranges below cover positions 0 to 86 without a gap, which matches kBookletPictures; outside
// them the result is empty. A new picture needs that count changed as well.
std::string BookletGlyphSvg(int position, const wxSize& size) {
  if (position == 0)  // the wizard's picture: a stapled booklet above its open spread
    return Wrap(ClosedBooklet(true, "#dbe7f7") + "<g transform='translate(4 18) scale(0.75)'>" + Book(kBlue) + "</g>", size);
  // The position is also the number of staples, 1 to 3.
  if (position >= 1 && position <= 3) return Wrap(Page() + StaplesAlong('L', position, false), size);
  // Three neighbouring positions share a kind and differ in binding: position 12 gives n 8, so
  // kind 2 with binding 2, a green spine turned by 180 degrees.
  if (position >= 4 && position <= 21) {
    // Layouts: six kinds (saddle, saddle with cover, nested, perfect, 1-up perfect, speed), three bindings.
    const int n = position - 4, kind = n / 3, binding = n % 3;
    static const char* const kSpines[] = {kInk, kBlue, kGreen, kAmber, kRed, kGrey};
    std::string body = Book(kSpines[kind]);
    // The first three kinds are stapled; the others show their binding by the spine alone.
    if (kind == 0 || kind == 1 || kind == 2) body += Staple(16, 12, 1) + Staple(16, 22, 1);
    if (kind == 1) body += Path("M16 8C12 5 6 5 2 6.5V27C6 25.5 12 25.5 16 27", "none", kBlue, 1.4);
    if (kind == 2) body += Stroke(10, 27.5, 22, 27.5, kInk, 1.2);
    if (kind == 4) body += Block(13.5, 8, 5, 18, kAmber);
    return Wrap(Turned(body, binding), size);
  }
  if (position >= 22 && position <= 25) {
    // Odd positions show the B and even ones the A; 22 and 23 are on an upright sheet, 24 and 25
    // on a wide one. The letter itself is not turned.
    const bool b = position % 2 == 1;
    std::string sheet = position <= 23 ? Fmt("<rect x='5' y='1' width='22' height='30' fill='#a0cfcf' stroke='#3d7398' stroke-width='1'/>")
                                       : Fmt("<rect x='1' y='5' width='30' height='22' fill='#a0cfcf' stroke='#3d7398' stroke-width='1'/>");
    return Wrap(sheet + Letter(b, "#3d7398"), size);
  }
  if (position == 26 || position == 27)  // a spread of two pages, the second with its text
    return Wrap(Sheet(1, 6, 15, 20) + Sheet(16, 6, 15, 20) + (position == 27 ? TextLines() : Stroke(4, 10, 12, 10, kGrey, 1.2)),
                size);
  if (position == 28 || position == 29)  // a cover, blank or printed
    return Wrap(Sheet(6, 3, 20, 26, position == 29 ? "#dbe7f7" : "#ffffff") +
                    (position == 29 ? Block(9, 7, 14, 6, kBlue) : NoMark()),
                size);
  if (position == 30) {  // creep: nested sheets whose edges step out
    std::string s;
    // Each further sheet is drawn over the last, 2 units longer to the right and 3 units shorter
    // at top and bottom: the right edges are at x 22, 24, 26 and 28. The path is left open, so the
    // common side at x 4 has no line.
    for (int i = 0; i < 4; ++i) s += Path(Fmt("M4 %dH%dV%dH4", 6 + i * 3, 22 + i * 2, 26 - i * 3), "#ffffff", kInk, 1.1);
    return Wrap(s + Path("M25 10l3 3-3 3", "none", kBlue, 1.4), size);
  }
  // n is read as three digits of base 3: text lines and staples, then binding, then cover colour.
  // Position 45 gives n 14: three lines and staples, bound at the top, on the second cover colour.
  if (position >= 31 && position <= 57) {
    // Booklets in their finished form: stapled, glued, with cover, in three bindings.
    const int n = position - 31;
    static const char* const kCovers[] = {"#ffffff", "#dbe7f7", "#f4e3b0"};
    // Only the middle one of the three variants has no staples.
    std::string body = ClosedBooklet(n % 3 != 1, kCovers[n / 9 % 3]);
    // One, two or three lines tell the variants of a group apart.
    for (int i = 0; i < n % 3 + 1; ++i) body += Stroke(12, 10 + i * 4, 21, 10 + i * 4, kGrey, 1.1);
    return Wrap(Turned(body, n / 3 % 3), size);
  }
  // n holds three choices: one or two rows, the order of the tints, and the group, shown by dots.
  // Position 69 gives n 11: two rows, turned 2 and two dots. There are two columns in all cases,
  // so a single row carries two pages and two rows carry four.
  if (position >= 58 && position <= 81) {
    // Gang-up: a press sheet carrying two or four booklet pages, in order or turned.
    const int n = position - 58, across = n % 2 ? 2 : 1, turned = n / 2 % 3;
    std::string s = Sheet(2, 4, 28, 24, "#f7f7f7");
    for (int r = 0; r < across; ++r)
      for (int c = 0; c < 2; ++c)
        s += Sheet(4 + c * 12.5, 6 + r * (20.0 / across), 11.5, 20.0 / across - 2, (c + r + turned) % 2 ? "#dbe7f7" : "#ffffff");
    // One to four dots, one more for each block of six positions.
    for (int i = 0; i <= n / 6; ++i) s += Dot(6 + i * 3, 26, 0.9, kBlue);
    // The tints depend only on whether the sum is odd, so turned 0 and 2 colour the pages alike;
    // the red arc separates them.
    if (turned == 2) s += Path("M27 8a3 3 0 1 1 -3 -3", "none", kRed, 1.2);
    return Wrap(s, size);
  }
  // The frame follows the picture's size, but the pages have fixed places up to x 50 for single
  // pages and x 54 for spreads, so a narrower picture would cut them off.
  if (position == 82 || position == 83)  // content input: a strip of pages, single or spreads
    return WrapPlain(Fmt("<rect x='1' y='2' width='%d' height='%d' rx='2' fill='#ffffff' stroke='%s' stroke-width='1'/>",
                         size.x - 2, size.y - 4, kInk) +
                         Path(position == 82 ? "M8 6h10v8H8ZM24 6h10v8H24ZM40 6h10v8H40Z" : "M8 6h20v8H8ZM34 6h20v8H34Z",
                              "#dbe7f7", kBlue, 1),
                     size);
  // The marks are 4, 8 and 12 units wide, and the left edge moves back by half the added width, so
  // all three stay centred. The values under %g are doubles because of 2.0 and 4.0.
  if (position >= 84 && position <= 86)  // small spine marks: thin, medium, thick
    return WrapPlain(Fmt("<rect x='%g' y='1.5' width='%g' height='%d' rx='2' fill='#dbe7f7' stroke='%s' stroke-width='1.2'/>",
                         size.x / 2.0 - 2 - (position - 84) * 2, 4.0 + (position - 84) * 4, size.y - 2, kInk),
                     size);
  return std::string();
}

// Finds the drawing of an id: first the fallback, then the families, then the ranges that need the
// picture's size or a check here, and last the setting glyphs.
std::string IdGlyphSvg(int id, const wxSize& size) {
  if (id == 3050) return Wrap(FallbackGlyph(), size);
  // The first family with a drawing wins, so the order matters if two ever claim the same id.
  // Members must return an empty string for foreign ids; one that does not would hide all that
  // comes after it.
  for (auto* family : {&StapleGlyph, &PunchGlyph, &FoldGlyph, &BookletGlyph, &DuplexGlyph, &MediaColourGlyph, &NUpGlyph,
                       &OrientationGlyph, &SortGlyph, &DestinationGlyph, &BrightnessGlyph, &TrimGlyph, &PeopleGlyph}) {
    const std::string body = family(id);
    if (!body.empty()) return Wrap(body, size);
  }
  if (id == 4240 || id == 4241 || id == 6046 || id == 6047) return Wrap(RotateGlyph(id), size);
  // The range is tested here because DeliveryGlyph draws something for whatever id it is given.
  if (id >= 4937 && id <= 4943) return Wrap(DeliveryGlyph(id, size), size);
  if (id >= 10145 && id <= 10147) {
    // Text alignment: four lines of two lengths, flush left, centred or flush right.
    const int align = id - 10145;
    const double w = size.x;
    std::string body;
    for (int line = 0; line < 4; ++line) {
      // Even lines fill the width less 1 unit at either side, odd ones have 0.6 of that. At width
      // 20 the lengths are 18 and 10.8, and the short lines start at x 1, 4.6 or 8.2 by alignment.
      const double length = line % 2 == 0 ? w - 2 : (w - 2) * 0.6;
      const double x = align == 0 ? 1 : align == 1 ? (w - length) / 2 : w - 1 - length;
      // Spreads the four lines evenly from y 1.5 to 1.5 above the bottom edge, whatever the
      // height.
      const double y = 1.5 + line * (size.y - 3) / 3.0;
      body += Stroke(x, y, x + length, y, kInk, 1.3);
    }
    return WrapPlain(body, size);
  }
  if (id >= 10150 && id <= 10158) {
    // A tab's edge: a white tab whose text (dark bars, a red start) runs up,
    // down or across, at the tab's start, middle or end.
    const int rotation = (id - 10150) / 3, align = (id - 10150) % 3;
    // The tab takes the middle half of the width and leaves 2 units free above and below.
    const double w = size.x, h = size.y, tx = w / 4, tw = w / 2, ty = 2, th = h - 4;
    std::string body = Fmt("<rect width='%g' height='%g' fill='#ececec'/>", w, h) +
                       Fmt("<rect x='%g' y='%g' width='%g' height='%g' rx='2' fill='#ffffff' stroke='%s' stroke-width='1.2'/>",
                           tx, ty, tw, th, kInk);
    // Rotation 2 is the text that runs across; its bars are placed along the tab's width, while
    // the other two rotations are placed along its height further down.
    if (rotation == 2) {
      const double length = tw * 0.6;
      const double x = align == 0 ? tx + 3 : align == 1 ? tx + (tw - length) / 2 : tx + tw - 3 - length;
      for (int line = 0; line < 2; ++line) {
        const double y = ty + th / 2 - 3 + line * 5;
        // The red dot marks where the text starts, here the left end.
        body += Stroke(x, y, x + length, y, kInk, 1.8) + Dot(x, y, 1.3, kRed);
      }
      return WrapPlain(body, size);
    }
    const double length = th * 0.4;
    const bool up = rotation == 0;
    // Text running up starts at the bottom, so start and end change places between the two
    // directions: align 0 is at the bottom when running up and at the top when running down. Id
    // 10153 has rotation 1 and align 0, so its bars begin 4 units below the tab's top.
    const double y0 = align == 1 ? ty + (th - length) / 2 : ((align == 0) == up ? ty + th - 4 - length : ty + 4);
    for (int line = 0; line < 2; ++line) {
      const double x = tx + tw / 2 - 3 + line * 5;
      // The start is the lower end of a bar for text running up and the upper end for text running
      // down.
      body += Stroke(x, y0, x, y0 + length, kInk, 1.8) + Dot(x, up ? y0 + length : y0, 1.3, kRed);
    }
    return WrapPlain(body, size);
  }
  if (id >= 10100 && id <= 10103) {
    // The image-shift corners: a dark corner mark, upper left, upper right, lower left, lower right.
    const int n = id - 10100;
    // The low bit of n picks right over left and the high bit lower over upper; the half unit
    // keeps the corner off the picture's border.
    const double w = size.x, h = size.y, x = n % 2 ? w - 0.5 : 0.5, y = n / 2 ? h - 0.5 : 0.5;
    // The two legs run from the corner into the picture, 0.8 of its width and height: for 10102,
    // lower left, they go right and up.
    const double dx = n % 2 ? -w * 0.8 : w * 0.8, dy = n / 2 ? -h * 0.8 : h * 0.8;
    return WrapPlain(Path(Fmt("M%g %gH%gL%g %gZ", x, y, x + dx, x, y + dy), kBlue, kInk, 0.6), size);
  }
  // All other ids go to the setting glyphs; if these have no drawing, Wrap passes the empty string
  // on.
  return Wrap(SettingGlyph(id), size);
}

// Covers the positions 1 to 55. Position 0 has no case, so it gives the empty string, as does a
// position beyond the table.
std::string StateGlyphSvg(int position, const wxSize& size) {
  switch (position) {
    // Positions no window shows: the fallback picture at their size.
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
    case 13: case 14: case 15: case 16: return Wrap(FallbackGlyph(), size);
    case 17: return Wrap(Page() + TextLines(), size);
    case 18:  // the tab header's background: a soft vertical shade
      // The shade has to reach the picture's borders, so it is made in the picture's own units;
      // Wrap would confine it to a centred square.
      return WrapPlain("<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#fdfdfd'/>"
                       "<stop offset='1' stop-color='#d6dbe2'/></linearGradient></defs>" +
                           Fmt("<rect width='%d' height='%d' fill='url(#g)'/>", size.x, size.y),
                       size);
    case 19: return Wrap(Page() + TextLines() + Path("M19 24h6m-2-2l2 2-2 2", "none", kBlue, 1.3), size);
    // In the four arrow pairs the even position has a white arrow and the odd one a tinted arrow.
    case 20: case 21: return Wrap(Arrow(0, position == 20 ? "#ffffff" : "#dbe7f7"), size);
    case 22: case 23: return Wrap(Arrow(1, position == 22 ? "#ffffff" : "#dbe7f7"), size);
    case 24: case 25: return Wrap(Arrow(2, position == 24 ? "#ffffff" : "#dbe7f7"), size);
    case 26: case 27: return Wrap(Arrow(3, position == 26 ? "#ffffff" : "#dbe7f7"), size);
    case 28: case 42: case 43: return Wrap(Lock(true, 6, 2, 1), size);
    case 29: return Wrap(Warning(), size);
    case 30:  // mixed media: sheets of three kinds
      return Wrap(Sheet(3, 9, 14, 19, "#f4a6c8") + Sheet(9, 6, 14, 19, "#f7e15b") + Sheet(15, 3, 14, 19), size);
    case 31: return Wrap(Dot(12, 12, 7, "#00a0e0") + Dot(20, 12, 7, "#e0007a") + Dot(16, 20, 7, "#f0d000"), size);
    case 32: return Wrap(Dot(12, 12, 7, "#3a3a3a") + Dot(20, 12, 7, "#8a8a8a") + Dot(16, 20, 7, "#c8c8c8"), size);
    case 33: return Wrap(Sheet(9, 4, 14, 24, "#dbe7f7") + Path("M2 16h12m-4-4l4 4-4 4", "none", kBlue, 2.2), size);
    case 34: case 35: case 36: case 37: {
      // The N-up page orders: four cells and the path that visits them.
      static const char* const kOrders[] = {"M11 10H21L11 22H21", "M21 10H11L21 22H11", "M11 10V22L21 10V22",
                                            "M21 10V22L11 10V22"};
      // The red dot marks where the path begins: x 11 for the even positions and 21 for the odd
      // ones, which agrees with the first point of the orders above.
      return Wrap(Page() + Path(kOrders[position - 34], "none", kBlue, 1.8) + Dot(11 + (position % 2) * 10, 10, 1.8, kRed),
                  size);
    }
    // Here and for the open lock below, the odd position is the same picture with a blue ring
    // round it.
    case 38: case 39: return Wrap(Lock(true, 6, 2, 1) + (position == 39 ? Ring(16, 16, 15, kBlue, 1.4) : ""), size);
    case 40: case 41: return Wrap(Lock(false, 6, 2, 1) + (position == 41 ? Ring(16, 16, 15, kBlue, 1.4) : ""), size);
    // The frame follows the size, but the three lines are fixed and reach x 49 and y 22, so the
    // picture must be larger than that to hold them.
    case 44: return WrapPlain(Fmt("<rect x='1' y='1' width='%d' height='%d' rx='4' fill='#ffffff' stroke='%s' stroke-width='1.2'/>",
                                  size.x - 2, size.y - 2, kInk) + Path("M8 10h41M8 16h30M8 22h36", "none", kGrey, 1.6),
                              size);
    case 45: return Wrap(Printer(), size);
    case 46: return Wrap(Person(12, 17, kBlue) + Lock(true, 15, 10, 0.7), size);
    case 47: return Wrap(Ring(16, 16, 12, kInk, 1.6) + Stroke(10, 16, 22, 16, kInk, 2.4) + Stroke(16, 10, 16, 22, kInk, 2.4), size);
    case 48: return Wrap(Ring(16, 16, 12, kInk, 1.6) + Stroke(10, 16, 22, 16, kInk, 2.4), size);
    case 49: return WrapPlain(Triangle(true, size), size);
    case 50: return WrapPlain(Triangle(false, size), size);
    case 51: return Wrap(Info(), size);
    // The struck-out eye is 52 and 54, the open one 53 and 55, and the higher of each pair has the
    // blue ring. GetBitmapForFlag and GetAltBitmapForFlag rely on this: the flag picks the ringed
    // picture of the same eye.
    case 52: case 54: return Wrap(Eye(false) + (position == 54 ? Ring(16, 16, 15, kBlue, 1.2) : ""), size);
    case 53: case 55: return Wrap(Eye(true) + (position == 55 ? Ring(16, 16, 15, kBlue, 1.2) : ""), size);
    default: break;
  }
  return std::string();
}

wxBitmapBundle BundleOfSvg(const std::string& svg, const wxSize& size) {
  // Turns the empty string of the glyph functions into an invalid bundle, which callers detect
  // with IsOk.
  if (svg.empty()) return wxBitmapBundle();
  return wxBitmapBundle::FromSVG(svg.c_str(), size);
}

// Draws the SVG at the scaled pixel size instead of enlarging a finished bitmap, so edges stay
// sharp. The image is invalid when there is no drawing or no bitmap could be made.
wxImage RenderSvg(const std::string& svg, const wxSize& size, double scale) {
  const wxBitmapBundle bundle = BundleOfSvg(svg, size);
  if (!bundle.IsOk()) return wxImage();
  // Rounds to whole pixels and keeps at least one: 33 x 17 at scale 1.5 becomes 50 x 26, and a
  // very small scale still gives 1 x 1 and not an empty size.
  const wxSize target(std::max(1, int(std::lround(size.x * scale))), std::max(1, int(std::lround(size.y * scale))));
  const wxBitmap bitmap = bundle.GetBitmap(target);
  if (!bitmap.IsOk()) return wxImage();
  wxImage image = bitmap.ConvertToImage();
  // A valid result has an alpha channel even when the conversion gave none, so callers can read it
  // without a test.
  if (!image.HasAlpha()) image.InitAlpha();
  return image;
}

}  // namespace qvimages
