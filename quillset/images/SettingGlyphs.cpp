// The pictures of the settings without a family of their own. Each setting
// has its own drawing of what it does; its values are variants of it, the
// "off" value crossed out with the no-mark in the lower right corner.
#include "quillset/images/SettingGlyphs.h"

#include "quillset/images/GlyphShapes.h"

namespace qvimages {
namespace settingglyphs {
namespace {

using namespace qvimages::glyph;

const char* const kLight = "#dbe7f7";
const char* const kSky = "#b9cfee";
const char* const kCyan = "#00a0e0";
const char* const kMagenta = "#e0007a";
const char* const kYellow = "#f0d000";
const char* const kBlack = "#1a1a1a";

// ---- small marks ------------------------------------------------------------------------

// A round mark in a corner (the no-mark's place by default), ringed in white
// so that it stands off the sheet and the background alike.
std::string Badge(const char* fill, double x = 23, double y = 23) {
  return Dot(x, y, 5.5, fill) + Ring(x, y, 5.5, "#ffffff", 1);
}
std::string PauseBadge() {
  return Badge(kAmber) + Block(20.5, 20.2, 1.9, 5.6, "#ffffff") + Block(23.6, 20.2, 1.9, 5.6, "#ffffff");
}
std::string PlayBadge(double x = 23, double y = 23) {
  return Badge(kGreen, x, y) + Path(Fmt("M%g %gl5 3-5 3Z", x - 1.8, y - 3), "#ffffff");
}
std::string DeleteBadge() {
  return Badge(kRed) + Stroke(20.8, 20.8, 25.2, 25.2, "#ffffff", 1.6) + Stroke(25.2, 20.8, 20.8, 25.2, "#ffffff", 1.6);
}
// The printer's default: a small printer on a grey mark.
std::string DefaultBadge() {
  return Badge(kGrey) + Block(20.8, 19.6, 4.4, 2, "#ffffff") + Block(19.4, 21.8, 7.2, 3.2, "#ffffff") +
         Block(20.8, 25.4, 4.4, 1.6, "#ffffff");
}
// Check mark in a blue badge (a report that all went well).
std::string CheckBadge() { return Badge(kBlue) + Path("M20.4 23l1.9 2 3.4-4", "none", "#ffffff", 1.6); }

// A digit 1 to 4 in strokes, `h` high, its top left corner at (x, y).
std::string Digit(int n, double x, double y, double h, const char* colour) {
  static const char* const kDigits[] = {
      "M0.9 1.4L2.4 0V6",
      "M0.3 1.5Q0.5 0 2 0Q3.7 0 3.7 1.6Q3.7 2.8 0.3 6H3.8",
      "M0.4 0.6Q1 0 2 0Q3.6 0 3.6 1.5Q3.6 2.9 1.6 2.9Q3.8 2.9 3.8 4.4Q3.8 6 2 6Q0.8 6 0.2 5.3",
      "M2.9 6V0L0.2 4.2H3.9",
  };
  const double s = h / 6;
  return Fmt("<g transform='translate(%g %g) scale(%g)'>", x, y, s) + Path(kDigits[(n - 1) % 4], "none", colour, 1.0 / s * 1.3) +
         "</g>";
}

// A picture on the sheet: sky, a hill and the sun.
std::string Photo(double x = 9.5, double y = 6, double w = 13, double h = 11) {
  return Fmt("<rect x='%g' y='%g' width='%g' height='%g' fill='%s' stroke='%s' stroke-width='0.8'/>", x, y, w, h, kLight, kBlue) +
         Path(Fmt("M%g %gl%g %g %g %g %g %g %g %gZ", x, y + h, w * 0.35, -h * 0.55, w * 0.2, h * 0.3, w * 0.15, -h * 0.15,
                  w * 0.3, h * 0.4),
              kBlue) +
         Dot(x + w * 0.75, y + h * 0.3, h * 0.13, kAmber);
}

// A four-pointed sparkle.
std::string Sparkle(double x, double y, double r, const char* colour = kAmber) {
  return Path(Fmt("M%g %gQ%g %g %g %gQ%g %g %g %gQ%g %g %g %gQ%g %g %g %gZ", x, y - r, x, y, x + r, y, x, y, x, y + r, x, y,
                  x - r, y, x, y, x, y - r),
              colour, kInk, 0.4);
}

// A glossy shine: two bright slanted streaks.
std::string Shine(double x, double y, double size, const char* colour = "#ffffff") {
  return Stroke(x, y + size, x + size, y, colour, 1.8) + Stroke(x + size * 0.45, y + size * 1.2, x + size * 1.2, y + size * 0.45,
                                                                 colour, 1.2);
}

// Raster: a pixel grid, a blocky triangle on it.
std::string Raster() {
  std::string s;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) s += Block(10 + c * 3, 6 + r * 3, 2.6, 2.6, c <= r ? kBlue : kSky);
  return s;
}

// A halftone screen on the sheet: `cols` dots a row, growing left to right
// from light to dark tone; coarser screens have fewer, larger dots.
std::string HalfTone(int cols) {
  std::string s;
  const double step = 15.0 / cols;
  const int rows = int(19 / step);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const double radius = step * (0.15 + 0.33 * c / (cols - 1.0));
      s += Dot(8.5 + step * (c + 0.5), 5.5 + step * (r + 0.5), radius, kInk);
    }
  return s;
}

// A quality meter: `count` of `of` rising bars lit.
std::string Bars(int count, int of, double x = 9, double y = 27, double w = 14, double h = 8) {
  std::string s;
  const double bw = w / of;
  for (int i = 0; i < of; ++i) {
    const double bh = h * (i + 1) / of;
    s += Block(x + i * bw + 0.4, y - bh, bw - 0.8, bh, i < count ? kBlue : "#cfcfcf");
  }
  return s;
}

// Stroke letters for text and for "auto".
std::string LetterA(double x, double y, double h, const char* colour, double width) {
  return Path(Fmt("M%g %gL%g %gL%g %gM%g %gH%g", x, y + h, x + h * 0.35, y, x + h * 0.7, y + h, x + h * 0.13, y + h * 0.65,
                  x + h * 0.57),
              "none", colour, width);
}

// A colour swatch.
std::string Swatch(double x, double y, double w, double h, const char* colour) {
  return Fmt("<rect x='%g' y='%g' width='%g' height='%g' rx='0.8' fill='%s' stroke='%s' stroke-width='0.9'/>", x, y, w, h, colour,
             kInk);
}
std::string RightArrow(double x, double y, double length, const char* colour = kBlue) {
  return Stroke(x, y, x + length, y, colour, 1.5) +
         Path(Fmt("M%g %gl2.4 2.4-2.4 2.4", x + length - 2.2, y - 2.4), "none", colour, 1.5);
}

// ---- the settings -----------------------------------------------------------------------

// Output order: three sheets of a stack, numbered from the back to the
// front, rising (normal) or falling (reverse), and the arrow of the order.
std::string OutputOrder(bool reverse) {
  std::string s;
  for (int i = 0; i < 3; ++i) {
    s += Sheet(5, 3 + i * 6, 17, 14);
    const int n = reverse ? 3 - i : i + 1;
    s += Digit(n, 7.5, 4.8 + i * 6, 3.6, kInk) + Stroke(12.5, 6.6 + i * 6, 19, 6.6 + i * 6, kGrey, 1.1);
  }
  s += reverse ? Path("M27 26V6m-3 3l3-3 3 3", "none", kBlue, 1.8) : Path("M27 6v20m-3-3l3 3 3-3", "none", kBlue, 1.8);
  return s;
}

std::string RasterGlyph(int id) {
  switch (id) {
    case 3989: return Page() + Raster() + NoMark();                              // not ripped
    case 3990: return Page() + Raster() + PauseBadge();                          // ripped, then held
    case 3991: return Page() + Raster() + PlayBadge();                           // ripped and printed
    case 3992: return Page() + Raster() + DefaultBadge();                        // the printer's default
    case 3993: return Page() + TextLines() + PauseBadge();                       // held as sent
    case 3994: return Page() + Raster() + PlayBadge(12, 23) + DeleteBadge();     // printed, then deleted
    default: return std::string();
  }
}

// Slip sheets: a coloured sheet between the sets, sticking out; with an
// offset, the sets shifted apart.
std::string SlipSheets(bool slip, bool offset) {
  std::string s = Sheet(4, 14, 17, 14);
  if (slip) s += offset ? Sheet(2, 10.5, 28, 4.5, "#f39c34") : Sheet(6, 10, 24, 4, "#f39c34");
  s += Sheet(offset ? 11 : 4, 3, 17, 9);
  if (offset) s += Path("M5 8h4m-2-2-2 2 2 2", "none", kBlue, 1.3);
  return s;
}

// Pure black: one solid black field; off: black mixed of the three colours.
std::string PureBlack(bool on) {
  if (on) return Page() + Block(10, 7, 12, 11, kBlack) + Dot(16, 23, 2.4, kBlack);
  return Page() + Dot(13.5, 11, 4, kCyan) + Dot(18.5, 11, 4, kMagenta) + Dot(16, 15.5, 4, kYellow) + NoMark();
}

// Trapping: two colour fields that meet; trapped, they overlap in a dark
// band; untrapped, a white gap shows between them.
std::string Trapping(bool on) {
  std::string s = Page() + Block(9.5, 7, 7, 15, kCyan) + Block(on ? 15.5 : 17.5, 7, 7, 15, kMagenta);
  if (on) return s + Block(15.5, 7, 1.6, 15, "#3b2a8a");
  return s + NoMark();
}

std::string ScreenGlyph(int id) {
  switch (id) {
    case 4066: {  // continuous tone: a smooth shade, no dots
      std::string s = Page();
      for (int i = 0; i < 12; ++i) {
        const int grey = 250 - i * 17;
        s += Block(9 + i * 14.0 / 12, 6, 14.0 / 12 + 0.05, 20, Fmt("#%02x%02x%02x", grey, grey, grey).c_str());
      }
      return s;
    }
    case 4067: return Page() + HalfTone(3);                                          // newsprint: coarse
    case 4068:                                                                       // as the application sets it
      return Page() + HalfTone(4) + Sheet(17, 18, 11, 9) + Block(17.6, 18.6, 9.8, 2, kBlue);
    case 4069: return Page() + HalfTone(4);
    case 4070: return Page() + HalfTone(5);
    case 4071: return Page() + HalfTone(6);
    case 4080: return Page() + HalfTone(4) + DefaultBadge();
    default: return std::string();
  }
}

// Separations: one sheet per ink, fanned; off: one sheet in all colours.
std::string Separations(bool on) {
  if (!on) return Page() + Dot(13.5, 11, 3.5, kCyan) + Dot(18.5, 11, 3.5, kMagenta) + Dot(16, 15.5, 3.5, kYellow) + NoMark();
  static const char* const kInks[] = {kCyan, kMagenta, kYellow, kBlack};
  std::string s;
  for (int i = 0; i < 4; ++i) s += Sheet(3 + i * 4, 3 + i * 3.5, 13, 17) + Dot(9.5 + i * 4, 11 + i * 3.5, 3, kInks[i]);
  return s;
}

// Image smoothing: a curve on the sheet, stepped when off, smooth when on;
// from a resolution on, with the resolution's bars.
std::string Smoothing(int id) {
  const std::string smooth = Path("M9 22C12 8 18 8 23 12", "none", kBlue, 2);
  switch (id) {
    case 4110: return Page() + Path("M9 22V18H11V14H13V11H16V10H19V11H23", "none", kBlue, 1.6) + NoMark();
    case 4111: return Page() + smooth;
    case 4112: return Page() + smooth + Badge(kBlue) + LetterA(20.5, 20, 6, "#ffffff", 1.4);
    default: break;
  }
  if (id >= 4113 && id <= 4116) return Page() + smooth + Bars(id - 4112, 4, 10, 27, 12, 7);  // from 90, 150, 200, 300 dpi
  return std::string();
}

// Image flag: a picture with a flag raised on it.
std::string ImageFlag(bool on) {
  std::string s = Page() + Photo(9.5, 12, 13, 11);
  if (on) return s + Stroke(11, 11, 11, 3.5, kInk, 1.2) + Path("M11 3.5h8l-2 2.2 2 2.2h-8Z", kRed);
  return s + NoMark();
}

// Toner saving: a drop of toner, pale and with a leaf when saving.
std::string TonerSave(bool on) {
  const std::string drop = "M15 4C15 4 8 13 8 18.5a7 7 0 0 0 14 0C22 13 15 4 15 4Z";
  if (on) return Path(drop, "#c8c8c8", kInk, 1.3) + Path("M20 27c0-6 4-9 9-9 0 6-4 9-9 9Zm0 0 5-5", kGreen, "#1d5c2b", 0.8);
  return Path(drop, kBlack, kInk, 1.3) + NoMark();
}

// Interleaving: clear sheets with paper sheets between them.
std::string Interleave(bool on) {
  std::string s;
  for (int i = 0; i < 4; ++i) {
    const bool paper = on && i % 2 == 1;
    s += Sheet(4 + i * 3, 3 + i * 4, 17, 13, paper ? "#ffffff" : "#d6eaf5");
    if (!paper) s += Stroke(6 + i * 3, 9 + i * 4, 10 + i * 3, 5 + i * 4, "#9cc6e0", 1.2);
  }
  return on ? s : s + NoMark();
}

// A master: a form sheet kept on the server, made from this job or laid
// under it.
std::string Form(double x, double y) {
  return Sheet(x, y, 14, 18, kLight) + Block(x + 2, y + 2.5, 10, 2.4, kBlue) +
         Fmt("<rect x='%g' y='%g' width='10' height='8' fill='none' stroke='%s' stroke-width='0.8'/>", x + 2, y + 7, kBlue) +
         Stroke(x + 2, y + 11, x + 12, y + 11, kBlue, 0.8);
}
std::string Master(int id) {
  // A store: a drum on the right.
  const std::string store = Path("M21 17v9a5 2 0 0 0 10 0v-9", "#e4e4e4", kInk, 1.1) +
                            Fmt("<ellipse cx='26' cy='17' rx='5' ry='2' fill='#ffffff' stroke='%s' stroke-width='1.1'/>", kInk);
  switch (id) {
    case 4245: return Form(3, 3) + store + Path("M15 12q6 0 9 4", "none", kGrey, 1.4) + NoMark();
    case 4246: return Form(3, 3) + store + Path("M15 11q7 0 10 3.5m-3 .5 3-.5 .3-3", "none", kBlue, 1.6);
    case 4247: return Form(16, 3) + Sheet(3, 10, 14, 18) + Stroke(6, 16, 14, 16, kGrey, 1.1) + NoMark();
    case 4248:
      return Form(16, 3) + Sheet(3, 10, 14, 18) + Stroke(6, 24, 14, 24, kGrey, 1.1) + Block(5, 12.5, 10, 2.4, kBlue) +
             Path("M19 22q-2 4-6 4", "none", kBlue, 1.4);
    default: return std::string();
  }
}

// Image alignment: a picture between the crop marks it is aligned to.
std::string ImageAlign(bool on) {
  std::string s = Page() + Photo(on ? 10 : 12, on ? 9 : 6, 12, 11);
  if (!on) return s + NoMark();
  for (const double x : {9.0, 23.0})
    for (const double y : {7.0, 22.0}) s += Stroke(x - 2, y, x + 2, y, kRed, 0.9) + Stroke(x, y - 2, x, y + 2, kRed, 0.9);
  return s;
}

// The control bar: a strip of ink patches along the sheet's foot.
std::string ControlBar(int id) {
  std::string s = Page() + TextLines();
  static const char* const kPatches[] = {kCyan, kMagenta, kYellow, kBlack, "#9a9a9a"};
  std::string bar;
  for (int i = 0; i < 5; ++i) bar += Block(9 + i * 2.9, 24, 2.6, 3, kPatches[i]);
  switch (id) {
    case 4258: return s + Dashed(9, 25.5, 17, 25.5, kGrey) + NoMark();
    case 4259: return s + bar;
    case 4261: return Page() + bar + Block(9, 20, 14, 2, kGrey) + Block(9, 6, 14, 10, kLight);  // the bar under a job's label
    default: return std::string();
  }
}

// Colour substitution: one colour swapped for another on the way to the sheet.
std::string SubstColors(bool on) {
  std::string s = Swatch(3, 5, 8, 8, "#d9403a") + Sheet(17, 4, 12, 22);
  if (!on) return s + Block(19, 7, 8, 8, "#d9403a") + NoMark();
  return s + RightArrow(6, 18, 10) + Swatch(3, 19, 8, 8, "#2e8540") + Block(19, 7, 8, 8, "#2e8540");
}

// Composite overprint: two inks over each other, mixed where they overlap
// when on, the upper one knocking the lower out when off.
std::string CompOverprint(bool on) {
  std::string s = Page() + Block(9, 7, 10, 10, kCyan);
  if (on) return s + Block(13, 12, 10, 10, kYellow) + Block(13, 12, 6, 5, kGreen);
  return s + Block(13, 12, 10, 10, kYellow) + NoMark();
}

// Multi-colour print map: swatches mapped to the inks of the printer.
std::string ColourMap(int id) {
  if (id != 4271 && id != 4272 && id != 4275 && id != 4276) return std::string();
  std::string s;
  static const char* const kSwatches[] = {"#f39c34", "#9b59b6", "#7dc36b"};
  static const char* const kTargets[] = {kCyan, kMagenta, kYellow};
  const bool spot = id == 4275 || id == 4276;  // one spot colour mapped
  const bool on = id == 4272 || id == 4276;
  const int count = spot ? 1 : 3;
  for (int i = 0; i < count; ++i) {
    const double y = spot ? 12 : 4 + i * 8.5;
    s += Swatch(3, y, 7, 7, kSwatches[i]) + Swatch(22, y, 7, 7, on ? kTargets[i] : "#ffffff");
    if (on) s += RightArrow(11.5, y + 3.5, 9);
  }
  if (spot) s += Stroke(6.5, 20, 6.5, 27, kInk, 1.2) + Stroke(4, 27, 9, 27, kInk, 1.2);
  return on ? s : s + NoMark();
}

// Face down: a sheet turned over (its grey back up), or lying face up.
std::string FaceDown(int id) {
  const std::string up = Page() + TextLines();
  const std::string down = Sheet(7, 3, 18, 26, "#c9c9c9") + Path("M10 22a6 6 0 0 1 10-6m-3-1 3 1 .4-3", "none", kBlue, 1.6);
  switch (id) {
    case 4278: return up + Path("M9 27l3-3 3 3", "none", kBlue, 1.5) + NoMark();  // face up
    case 4279: return down;
    // The rows next to them: a stack delivered face down or face up.
    case 4280:
      return Sheet(3, 9, 18, 20, "#c9c9c9") + Sheet(7, 5, 18, 20, "#c9c9c9") + Sheet(11, 1, 18, 20, "#c9c9c9") +
             Path("M20 15v9m-3-3 3 3 3-3", "none", kBlue, 1.6);
    case 4281:
      return Sheet(3, 9, 18, 20) + Sheet(7, 5, 18, 20) + Sheet(11, 1, 18, 20) + Stroke(14, 6, 25, 6, kGrey, 1.2) +
             Stroke(14, 10, 22, 10, kGrey, 1.2) + Path("M20 24v-9m-3 3 3-3 3 3", "none", kBlue, 1.6);
    default: return std::string();
  }
}

// Text and graphics quality: a letter and a shape over a meter of five bars.
std::string TextGraphicsQuality(int id) {
  static const int kLevels[] = {3, 5, 0, 4, 1, 2};  // Normal, Best, off, High, Low, Medium
  const int level = kLevels[id - 4300];
  std::string s = Page() + LetterA(9.5, 6, 9, kInk, 1.8) + Ring(20, 10.5, 3.2, kBlue, 1.6);
  if (level == 0) return s + Bars(0, 5, 9, 27, 9, 7) + NoMark();
  return s + Bars(level, 5, 9, 27, 14, 8);
}

// Four rows the tables leave unnamed: a sheet with the choice's number.
std::string NumberedChoice(int n) { return Page() + TextLines() + Badge(kBlue) + Digit(n, 21.3, 20, 6, "#ffffff"); }

// Mixed paper sizes: a letter sheet on a ledger (twice its width) or legal
// (taller) sheet, lined up at the left or right edge (the blue edge).
std::string MixedSizes(int id) {
  const bool ledger = id <= 4726, right = id % 2 == 0;
  std::string s;
  if (ledger) {
    s = Sheet(2, 8, 28, 18, "#f4e3b0") + Sheet(right ? 16 : 2, 8, 14, 18);
    s += Block(right ? 28 : 2, 8, 2, 18, kBlue);
  } else {
    s = Sheet(8, 2, 16, 28, "#f4e3b0") + Sheet(8, 2, 16, 21);
    s += Block(right ? 22 : 8, 2, 2, 28, kBlue);
  }
  return s;
}

// Compression: a sheet squeezed from both sides, with the quality kept.
std::string Compression(int id) {
  if (id == 4898) return Page() + TextLines() + NoMark();
  const std::string squeezed = Sheet(10, 3, 12, 20) + Stroke(12.5, 8, 19.5, 8, kGrey, 1.1) +
                               Stroke(12.5, 12, 17.5, 12, kGrey, 1.1) +
                               Path("M2 13h5m-2-2 2 2-2 2M30 13h-5m2-2-2 2 2 2", "none", kBlue, 1.5);
  return squeezed + Bars(id == 4899 ? 2 : 3, 3, 10, 30, 12, 5);
}

// Post-flight: the report on the job, long or short; progressives: the
// proofs that build up the colours ink by ink.
std::string Report(int lines) {
  std::string s = Page() + Block(10, 6, 12, 2.4, kBlue);
  for (int i = 0; i < lines; ++i) s += Stroke(10, 11 + i * 2.6, i % 2 ? 18 : 21, 11 + i * 2.6, kGrey, 1.1);
  return s;
}
std::string PostFlight(int id) {
  switch (id) {
    case 4956: return Report(2) + NoMark();
    case 4957: return Report(5) + CheckBadge();
    case 4958: return Report(2) + CheckBadge();
    case 4963: {
      static const char* const kInks[] = {kCyan, kMagenta, kYellow};
      std::string s;
      for (int i = 0; i < 3; ++i) {
        s += Sheet(2 + i * 10, 8, 9, 14);
        for (int k = 0; k <= i; ++k) s += Block(3.5 + i * 10, 10 + k * 3.5, 6, 3, kInks[k]);
      }
      return s + Stroke(4, 26, 28, 26, kBlue, 1.3) + Path("M25.5 23.5l2.5 2.5-2.5 2.5", "none", kBlue, 1.3);
    }
    default: return std::string();
  }
}

// Clear coat: a glossy layer over the whole sheet or only over what is
// printed on it; none, or not to be applied.
std::string ClearCoat(int id) {
  const std::string printed =
      Page() + Photo(10, 6, 12, 9) + Stroke(10, 19, 22, 19, kGrey, 1.2) + Stroke(10, 22.5, 18, 22.5, kGrey, 1.2);
  const char* const coat =
      "<rect x='%g' y='%g' width='%g' height='%g' fill='#7fd0ff' fill-opacity='0.35' stroke='#1f8fd0' stroke-width='1.2'/>";
  switch (id) {
    case 6000: return printed + NoMark();
    case 6001: return printed + Fmt(coat, 5.5, 1.5, 21.0, 29.0) + Shine(18, 4, 5);
    case 6002: return printed + Fmt(coat, 9.0, 5.0, 14.0, 11.0) + Shine(16, 6.5, 3.5);
    case 6003:
      return printed + Fmt("<rect x='5.5' y='1.5' width='21' height='29' fill='none' stroke='#1f8fd0' stroke-width='1.2' "
                           "stroke-dasharray='2.5 1.5'/>") +
             DeleteBadge();
    default: return std::string();
  }
}

// Tray alignment: a sheet pushed against the tray's guide.
std::string TrayAlignment(bool on) {
  std::string s = Path("M2 10v18h28V10", "#e4e4e4", kInk, 1.4) + Sheet(on ? 9 : 6, 12, 17, 14);
  if (on) return s + Block(26.5, 11, 2, 16, kBlue) + Path("M3 19h5m-2-2 2 2-2 2", "none", kBlue, 1.5);
  return s + NoMark();
}

// Wire-comb binding: punched slots along an edge and the wire loops through
// them; on the named edge, that edge drawn in blue.
std::string WireComb(char edge, bool loops, bool marked) {
  std::string s = Page();
  const bool across = edge == 'T';
  for (int i = 0; i < 6; ++i) {
    const double t = 5.5 + i * 4.2;
    if (across) {
      const double x = 9 + i * 2.9;
      s += Block(x - 0.5, 5, 1.2, 2.4, kInk);
      if (loops) s += Path(Fmt("M%g 6.2a2.2 3 0 0 1 0 -5", x), "none", kGrey, 1.3);
    } else {
      const double x = edge == 'L' ? 9.5 : 22.5;
      s += Block(x - 1.2, t - 0.5, 2.4, 1.2, kInk);
      if (loops) s += Path(Fmt(edge == 'L' ? "M%g %ga3 2.2 0 0 1 -5 0" : "M%g %ga3 2.2 0 0 0 5 0", x, t), "none", kGrey, 1.3);
    }
  }
  if (marked) s += across ? Block(7, 3, 18, 1.6, kBlue) : Block(edge == 'L' ? 7 : 23.4, 3, 1.6, 26, kBlue);
  return s;
}
std::string WireCombGlyph(int id) {
  switch (id) {
    case 6007: return WireComb('L', true, false) + NoMark();  // no binding
    case 6008: return WireComb('L', false, false);            // punched only
    case 6009: return WireComb('L', true, false);             // punched and bound
    case 6012: return WireComb('L', true, true);
    case 6013: return Page() + Dashed(9, 3, 9, 29, kGrey) + NoMark();  // no edge
    case 6014: return WireComb('R', true, true);
    case 6015: return WireComb('T', true, true);
    default: return std::string();
  }
}

// Scale: a sheet grown from a smaller one, corner to corner.
std::string ScaleGlyph() {
  return Page() + Fmt("<rect x='9' y='16' width='8' height='11' fill='%s' stroke='%s' stroke-width='1' stroke-dasharray='2 1'/>",
                      kLight, kBlue) +
         Path("M14 20l8-12m-4 0h4v4", "none", kBlue, 1.6);
}

// Image enhancement: a picture with the sparkle of enhancement.
std::string Enhance(int id) {
  const std::string photo = Page() + Photo(9.5, 8, 13, 11);
  switch (id) {
    case 6022: return photo + Sparkle(20, 7, 5) + Sparkle(12, 24, 3.5) + Sparkle(19, 24, 3.5);  // the row before them: strongest
    case 6023: return photo + Sparkle(20, 7, 5);
    case 6024: return photo + Sparkle(20, 7, 4) + DefaultBadge();
    case 6025: return photo + NoMark();
    default: return std::string();
  }
}

// Gloss adjustment: a sheet's shine, softer (standard) or stronger (glossy).
std::string Gloss(int id) {
  switch (id) {
    case 6026: return Page() + Shine(11, 8, 6, "#c8c8c8") + NoMark();
    case 6027:  // adjusted: the shine over a slider
      return Sheet(7, 3, 18, 26, "#eef6fb") + Shine(11, 6, 6, "#7fb4dc") + Stroke(10, 24, 22, 24, kInk, 1.2) +
             Dot(18, 24, 2.2, kBlue);
    case 6028: return Sheet(7, 3, 18, 26, "#f2f2f2") + Shine(11, 8, 6, "#6fa6d6");
    case 6029:
      return Sheet(7, 3, 18, 26, "#d6eaf7") + Shine(10, 6, 8, "#ffffff") + Shine(15, 14, 7, "#ffffff") +
             Sparkle(21, 8, 3.5, "#ffffff");
    default: return std::string();
  }
}

// RGB transparency kept: three see-through lights over a chequer; flattened
// when off.
std::string Transparency(bool on) {
  std::string s = Page();
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c)
      if ((r + c) % 2) s += Block(8 + c * 4.2, 4 + r * 4.2, 4.2, 4.2, "#d0d0d0");
  if (on)
    return s + Fmt("<g fill-opacity='0.6'><circle cx='13' cy='12' r='5' fill='#e02020'/>"
                   "<circle cx='19' cy='12' r='5' fill='#20b020'/>"
                   "<circle cx='16' cy='17' r='5' fill='#2050e0'/></g>");
  return s + Dot(13, 12, 5, "#e02020") + Dot(19, 12, 5, "#20b020") + Dot(16, 17, 5, "#2050e0") + NoMark();
}

// The mailbox name: a mail slot under its owner's name label.
std::string MailboxName() {
  return Path("M3 17l5-6h16l5 6v12H3Z", "#ffffff", kInk, 1.3) + Path("M3 17h8l2 3h6l2-3h8", "none", kInk, 1.3) +
         Sheet(5, 2, 22, 9, "#fff7b0") + Dot(9.5, 5.4, 1.7, kBlue) + Path("M6.6 10q2.9-4.2 5.8 0Z", kBlue) +
         Stroke(14.5, 6.5, 24, 6.5, kInk, 1.4);
}

}  // namespace
}  // namespace settingglyphs

std::string SettingGlyph(int id) {
  using namespace settingglyphs;
  switch (id) {
    case 3000: return OutputOrder(true);
    case 3001: return OutputOrder(false);
    case 4056: return SlipSheets(true, false);
    case 4057: return SlipSheets(false, false) + glyph::NoMark();
    case 6020: return SlipSheets(true, true);
    case 6021: return SlipSheets(false, true) + glyph::NoMark();
    case 4058: case 4059: return PureBlack(id == 4058);
    case 4062: case 4063: return Trapping(id == 4062);
    case 4106: case 4108: return Separations(id == 4108);
    case 4123: case 4124: return ImageFlag(id == 4124);
    case 4127: case 4128: return TonerSave(id == 4127);
    case 4130: case 4131: return Interleave(id == 4131);
    case 4255: case 4256: return ImageAlign(id == 4255);
    case 4266: case 4267: return SubstColors(id == 4267);
    case 4268: case 4269: return CompOverprint(id == 4269);
    case 6005: case 6006: return TrayAlignment(id == 6006);
    case 6019: return ScaleGlyph();
    case 6044: case 6045: return Transparency(id == 6044);
    case 6048: return MailboxName();
    default: break;
  }
  for (auto* family : {&RasterGlyph, &ScreenGlyph, &Smoothing, &Master, &ControlBar, &ColourMap, &FaceDown, &PostFlight,
                       &ClearCoat, &WireCombGlyph, &Enhance, &Gloss}) {
    const std::string body = family(id);
    if (!body.empty()) return body;
  }
  if (id >= 4300 && id <= 4305) return TextGraphicsQuality(id);
  if (id >= 4506 && id <= 4509) return NumberedChoice(id - 4505);
  if (id >= 4725 && id <= 4728) return MixedSizes(id);
  if (id >= 4898 && id <= 4900) return Compression(id);
  return std::string();
}

}  // namespace qvimages
