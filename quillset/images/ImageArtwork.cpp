// The embedded artwork. The tables bind each image's id or position and its
// size; the pictures themselves are drawn here from those sizes.
#include <algorithm>
#include <cmath>
#include <mutex>

#include <wx/mstream.h>

#include "quillset/images/BuiltinImages.h"
#include "quillset/images/Glyphs.h"

namespace {

struct IdRange {
  int first, last, width, height;  // width 0: the rows have no image
};

// The id table, in row order.
const IdRange kIdRanges[] = {
    {80, 81, 32, 32},       {112, 117, 32, 32},     {3000, 3001, 32, 32},   {3050, 3050, 32, 32},
    {3200, 3208, 32, 32},   {3210, 3214, 32, 32},   {3220, 3222, 32, 32},   {3230, 3236, 32, 32},
    {3240, 3242, 32, 32},   {3912, 3912, 32, 32},   {3989, 3994, 32, 32},   {4000, 4007, 32, 32},
    {4010, 4010, 32, 32},   {4020, 4042, 32, 32},   {4044, 4054, 32, 32},   {4056, 4059, 32, 32},
    {4062, 4063, 32, 32},   {4066, 4071, 32, 32},   {4080, 4080, 32, 32},   {4082, 4092, 32, 32},
    {4095, 4095, 32, 32},   {4098, 4099, 32, 32},   {4106, 4106, 32, 32},   {4108, 4108, 32, 32},
    {4110, 4116, 32, 32},   {4123, 4124, 32, 32},   {4127, 4128, 32, 32},   {4130, 4131, 32, 32},
    {4136, 4154, 32, 32},   {4160, 4168, 32, 32},   {4170, 4179, 32, 32},   {4185, 4188, 32, 32},
    {4230, 4236, 32, 32},   {4240, 4241, 32, 32},   {4245, 4248, 32, 32},   {4255, 4256, 32, 32},
    {4258, 4261, 32, 32},   {4263, 4263, 32, 32},   {4266, 4269, 32, 32},   {4271, 4272, 32, 32},
    {4275, 4276, 32, 32},   {4278, 4281, 32, 32},   {4290, 4292, 32, 32},   {4300, 4305, 32, 32},
    {4320, 4320, 32, 32},   {4322, 4324, 32, 32},   {4326, 4328, 32, 32},   {4330, 4330, 32, 32},
    {4333, 4333, 32, 32},   {4506, 4509, 32, 32},   {4682, 4682, 32, 32},   {4717, 4728, 20, 22},
    {4834, 4834, 32, 32},   {4898, 4899, 20, 22},   {4900, 4900, 32, 32},   {4937, 4940, 59, 67},
    {4942, 4943, 19, 21},   {4956, 4956, 30, 30},   {4957, 4957, 26, 31},   {4958, 4958, 26, 26},
    {4959, 4962, 0, 0},     {4963, 4963, 32, 32},   {5003, 5006, 32, 32},   {6000, 6048, 32, 32},
    {6053, 6055, 32, 32},   {6100, 6100, 32, 32},   {10100, 10103, 8, 8},   {10145, 10147, 14, 11},
    {10150, 10158, 52, 101},
};

// Sizes of the state images, positions 1 to 55; 0 x 0 stands for the fallback image.
const wxSize kStateSizes[] = {
    {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20},  // 1-10
    {20, 20}, {20, 20}, {0, 0},   {0, 0},   {20, 20}, {24, 24}, {29, 29}, {4, 35},  {60, 60}, {16, 16},  // 11-20
    {16, 16}, {16, 16}, {16, 16}, {16, 16}, {16, 16}, {16, 16}, {16, 16}, {14, 14}, {20, 20}, {32, 32},  // 21-30
    {32, 32}, {32, 32}, {12, 12}, {16, 16}, {16, 16}, {16, 16}, {16, 16}, {12, 12}, {12, 12}, {12, 12},  // 31-40
    {12, 12}, {20, 20}, {14, 14}, {57, 32}, {29, 25}, {32, 32}, {16, 16}, {16, 16}, {9, 6},   {9, 6},    // 41-50
    {24, 24}, {12, 12}, {12, 12}, {12, 12}, {12, 12},                                                    // 51-55
};

wxSize BookletSize(int position) {
  if (position == 0) return {148, 212};
  if (position <= 3) return {12, 14};
  if (position <= 21) return {127, 108};
  if (position <= 23) return {72, 100};
  if (position <= 25) return {100, 72};
  if (position == 26) return {128, 80};
  if (position == 27) return {129, 81};
  if (position <= 29) return {65, 72};
  if (position == 30) return {99, 62};
  if (position <= 57) return {111 + (position - 31) * 50 / 26, 120 + (position - 31) * 59 / 26};
  if (position <= 81) return {115, 91};
  if (position <= 83) return {110, 20};
  return {18, 33};
}

wxSize PngSize(int position) {
  if (position <= 2) return {16, 16};
  if (position == 3) return {1, 36};
  if (position == 4) return {90, 85};
  if (position <= 6) return {135, 85};
  if (position == 7) return {7, 4};
  if (position <= 10) return {16, 16};
  if (position <= 25) return {115, 115};
  if (position <= 33) return {150, 171};
  if (position <= 35) return {40, 149};
  if (position == 36) return {42, 171};
  if (position == 37) return {296, 58};
  return {273, 188};
}

// A steady colour for a seed.
wxColour ArtworkHue(unsigned seed) {
  static const unsigned char kPalette[][3] = {{52, 101, 164}, {78, 154, 6},  {196, 160, 0}, {206, 92, 0},
                                              {117, 80, 123}, {164, 0, 0},   {0, 128, 128}, {85, 87, 83}};
  const auto& c = kPalette[seed % 8];
  return wxColour(c[0], c[1], c[2]);
}

void FillArtwork(wxImage& image, const wxRect& r, const wxColour& c) {
  const wxRect clipped = r.Intersect(wxRect(image.GetSize()));
  if (clipped.IsEmpty()) return;
  image.SetRGB(clipped, c.Red(), c.Green(), c.Blue());
}

void FrameArtwork(wxImage& image, const wxRect& r, const wxColour& c) {
  FillArtwork(image, wxRect(r.x, r.y, r.width, 1), c);
  FillArtwork(image, wxRect(r.x, r.GetBottom(), r.width, 1), c);
  FillArtwork(image, wxRect(r.x, r.y, 1, r.height), c);
  FillArtwork(image, wxRect(r.GetRight(), r.y, 1, r.height), c);
}

wxColour Darker(const wxColour& c) { return wxColour(c.Red() * 3 / 5, c.Green() * 3 / 5, c.Blue() * 3 / 5); }
wxColour Lighter(const wxColour& c) {
  return wxColour(255 - (255 - c.Red()) / 3, 255 - (255 - c.Green()) / 3, 255 - (255 - c.Blue()) / 3);
}

// An icon: a coloured tile with a dark edge and a light mark in the middle.
wxImage DrawIcon(const wxSize& size, unsigned seed) {
  wxImage image(size);
  const wxColour hue = ArtworkHue(seed);
  FillArtwork(image, wxRect(size), hue);
  FrameArtwork(image, wxRect(size), Darker(hue));
  const int w = size.x, h = size.y;
  if (w >= 6 && h >= 6) {
    const int mw = std::max(2, w / 3), mh = std::max(2, h / 3);
    const int shift = int(seed / 8 % 3) - 1;  // left, middle or right
    FillArtwork(image, wxRect((w - mw) / 2 + shift * (w / 5), (h - mh) / 2, mw, mh), Lighter(hue));
  }
  return image;
}

// A booklet page: a white sheet, a coloured band and grey text lines.
wxImage DrawPage(const wxSize& size, unsigned seed) {
  wxImage image(size);
  FillArtwork(image, wxRect(size), wxColour(250, 250, 250));
  FrameArtwork(image, wxRect(size), wxColour(90, 90, 90));
  const int w = size.x, h = size.y;
  FillArtwork(image, wxRect(3, 3, w - 6, std::max(1, h / 6)), ArtworkHue(seed));
  for (int y = h / 6 + 6; y < h - 4; y += 5) FillArtwork(image, wxRect(5, y, w - 10, 1), wxColour(170, 170, 170));
  return image;
}

// A picture on a clear ground: a coloured round shape.
wxImage DrawClear(const wxSize& size, unsigned seed) {
  wxImage image(size);
  image.InitAlpha();
  const wxColour hue = ArtworkHue(seed);
  const double cx = (size.x - 1) / 2.0, cy = (size.y - 1) / 2.0;
  const double rx = std::max(0.5, size.x / 2.0), ry = std::max(0.5, size.y / 2.0);
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const double d = std::pow((x - cx) / rx, 2) + std::pow((y - cy) / ry, 2);
      image.SetRGB(x, y, hue.Red(), hue.Green(), hue.Blue());
      image.SetAlpha(x, y, d <= 1.0 ? 255 : 0);
    }
  return image;
}

// The wizard's step icons on a clear ground: a light grey ring (0, a step to
// come), a blue dot (1, the current step) and a blue check mark (2, a step
// passed). Edges are smoothed by the distance to the shape.
wxImage DrawStepIcon(const wxSize& size, int kind) {
  wxImage image(size);
  image.InitAlpha();
  const double cx = (size.x - 1) / 2.0, cy = (size.y - 1) / 2.0;
  const double r = std::min(size.x, size.y) / 2.0 - 1.0;
  const wxColour grey(176, 176, 176), blue(38, 110, 196);
  const wxColour& ink = kind == 0 ? grey : blue;
  // The check's two strokes, in units of the icon's side.
  const double s = std::min(size.x, size.y);
  const double ax = 0.18 * s, ay = 0.52 * s, bx = 0.42 * s, by = 0.76 * s, ex = 0.84 * s, ey = 0.26 * s;
  auto segment = [](double px, double py, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0, dy = y1 - y0;
    double t = ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy);
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
  };
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      double cover = 0;
      const double d = std::hypot(x - cx, y - cy);
      if (kind == 0) {
        cover = 1.0 - std::fabs(d - (r - 0.8)) / 1.3;
      } else if (kind == 1) {
        cover = r - d + 0.5;
      } else {
        const double half = s / 10.0;
        cover = half - std::min(segment(x, y, ax, ay, bx, by), segment(x, y, bx, by, ex, ey)) + 0.5;
      }
      cover = std::max(0.0, std::min(1.0, cover));
      image.SetRGB(x, y, ink.Red(), ink.Green(), ink.Blue());
      image.SetAlpha(x, y, static_cast<unsigned char>(cover * 255 + 0.5));
    }
  return image;
}

}  // namespace

namespace qvimages {

wxImage IdImage(int id) {
  for (const IdRange& range : kIdRanges) {
    if (id < range.first || id > range.last) continue;
    if (range.width == 0) return wxImage();
    const wxSize size(range.width, range.height);
    const wxImage drawn = RenderSvg(IdGlyphSvg(id, size), size);
    return drawn.IsOk() ? drawn : DrawIcon(size, unsigned(id));
  }
  return wxImage();
}

wxImage StateImage(int position) {
  if (position < 1 || position > QVBuiltinImages::kStateImages) return wxImage();
  const wxSize size = kStateSizes[position - 1];
  if (size.x == 0) return IdImage(QVBuiltinImages::kFallbackId);
  const wxImage drawn = RenderSvg(StateGlyphSvg(position, size), size);
  return drawn.IsOk() ? drawn : DrawIcon(size, unsigned(position * 7));
}

wxBitmapBundle StateBundle(int position) {
  if (position < 1 || position > QVBuiltinImages::kStateImages) return wxBitmapBundle();
  wxSize size = kStateSizes[position - 1];
  if (size.x == 0) return IdBundle(QVBuiltinImages::kFallbackId);
  return BundleOfSvg(StateGlyphSvg(position, size), size);
}

wxBitmapBundle BookletBundle(int position) {
  if (position < 0 || position >= QVBuiltinImages::kBookletPictures) return wxBitmapBundle();
  return BundleOfSvg(BookletGlyphSvg(position, BookletSize(position)), BookletSize(position));
}

wxBitmapBundle IdBundle(int id) {
  for (const IdRange& range : kIdRanges) {
    if (id < range.first || id > range.last) continue;
    if (range.width == 0) return wxBitmapBundle();
    const wxSize size(range.width, range.height);
    return BundleOfSvg(IdGlyphSvg(id, size), size);
  }
  return wxBitmapBundle();
}

wxImage BookletPicture(int position) {
  if (position < 0 || position >= QVBuiltinImages::kBookletPictures) return wxImage();
  const wxSize size = BookletSize(position);
  const wxImage drawn = RenderSvg(BookletGlyphSvg(position, size), size);
  return drawn.IsOk() ? drawn : DrawPage(size, unsigned(position));
}

std::vector<unsigned char> PngPicture(int position) {
  if (position < 0 || position >= QVBuiltinImages::kPngPictures) return {};
  static std::once_flag once;
  std::call_once(once, [] {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  });
  wxMemoryOutputStream out;
  wxImage art = position <= 2 ? DrawStepIcon(PngSize(position), position) : BookletPngArtwork(position, PngSize(position));
  if (!art.IsOk()) art = DrawClear(PngSize(position), unsigned(position * 3));
  if (!art.SaveFile(out, wxBITMAP_TYPE_PNG)) return {};
  std::vector<unsigned char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace qvimages
