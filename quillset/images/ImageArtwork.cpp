// The embedded artwork. The tables bind each image's id or position and its
// size; each picture is its drawing rendered at that size.
#include <mutex>
#include <string>

#include <wx/mstream.h>

#include "quillset/images/BuiltinImages.h"
#include "quillset/images/Glyphs.h"
#include "quillset/images/PngGlyphs.h"

namespace {

// Turns an image id or a position into a picture, as a wxImage at its table size, as a bundle that
// can be drawn at other scales, or as PNG bytes. The public functions first refuse an unknown id
// or position with an invalid or empty result, then look up the size, ask the matching glyph
// function for an SVG at that size, and render it. A known picture whose drawing is empty gets the
// fallback drawing instead, so an invalid result mostly means there is no such picture. The size
// tables are constant; the one thing changed outside a call is wxWidgets' list of image handlers.
struct IdRange {
  // Both ends are inclusive, so a single id is written with first equal to last.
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

// The tests run in ascending order and each relies on the earlier ones having failed, so a new
// range must go in at its place. A negative position would match the second test; callers check
// the range first.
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
  // Grows evenly over 27 pictures, from 111 x 120 at 31 to 161 x 179 at 57. Multiplying before the
  // integer division keeps the steps: position 44 gives 111 + 13 * 50 / 26 = 136 and 120 + 13 * 59
  // / 26 = 149, the half dropped.
  if (position <= 57) return {111 + (position - 31) * 50 / 26, 120 + (position - 31) * 59 / 26};
  if (position <= 81) return {115, 91};
  if (position <= 83) return {110, 20};
  return {18, 33};
}

// The ranges must agree with the cases of PngGlyphSvg, which draws the same positions. As in
// BookletSize, the order of the tests matters.
wxSize PngSize(int position) {
  if (position <= 2) return {16, 16};
  if (position == 3) return {1, 36};
  if (position == 4) return {90, 85};
  if (position <= 6) return {135, 85};
  if (position == 7) return {7, 4};
  if (position <= 10) return {16, 16};
  // Five bindings for each of three spine sides. They are drawn on a 115 x 115 canvas, so at this
  // size the drawing's scale is 1.
  if (position <= 25) return {115, 115};
  if (position <= 33) return {150, 171};
  if (position <= 35) return {40, 149};
  if (position == 36) return {42, 171};
  if (position == 37) return {296, 58};
  return {273, 188};
}

// The drawing of a picture of the given size, or the fallback picture (a
// sheet with a red cross) drawn at that size where the drawing is missing.
std::string DrawingOrFallback(const std::string& svg, const wxSize& size) {
  // The fallback is drawn at the missing picture's size, so layouts that count on that size hold.
  return svg.empty() ? qvimages::IdGlyphSvg(QVBuiltinImages::kFallbackId, size) : svg;
}

wxImage Rendered(const std::string& svg, const wxSize& size) { return qvimages::RenderSvg(DrawingOrFallback(svg, size), size); }

wxBitmapBundle Bundled(const std::string& svg, const wxSize& size) {
  return qvimages::BundleOfSvg(DrawingOrFallback(svg, size), size);
}

}  // namespace

namespace qvimages {

namespace {

// The id's row: its size, or false when the table has no row for it; a row
// without an image has the size 0 x 0.
bool IdRow(int id, wxSize& size) {
  for (const IdRange& range : kIdRanges) {
    // An id in a gap, such as 82, fails every row and leaves size untouched.
    if (id < range.first || id > range.last) continue;
    size = wxSize(range.width, range.height);
    return true;
  }
  return false;
}

}  // namespace

wxImage IdImage(int id) {
  wxSize size;
  // The row test comes first, so size is read only once filled in. Id 4960 has a row of width 0
  // and yields an invalid image, not the fallback.
  if (!IdRow(id, size) || size.x == 0) return wxImage();
  return Rendered(IdGlyphSvg(id, size), size);
}

wxBitmapBundle IdBundle(int id) {
  wxSize size;
  if (!IdRow(id, size) || size.x == 0) return wxBitmapBundle();
  return Bundled(IdGlyphSvg(id, size), size);
}

wxImage StateImage(int position) {
  // Positions count from 1, hence the - 1 below. kStateImages must not exceed the entries of
  // kStateSizes, or the lookup reads past its end.
  if (position < 1 || position > QVBuiltinImages::kStateImages) return wxImage();
  const wxSize size = kStateSizes[position - 1];
  // Positions 13 and 14 take this path and get the fallback at its own size from the id table, as
  // there is no state size to draw at.
  if (size.x == 0) return IdImage(QVBuiltinImages::kFallbackId);
  return Rendered(StateGlyphSvg(position, size), size);
}

wxBitmapBundle StateBundle(int position) {
  if (position < 1 || position > QVBuiltinImages::kStateImages) return wxBitmapBundle();
  const wxSize size = kStateSizes[position - 1];
  if (size.x == 0) return IdBundle(QVBuiltinImages::kFallbackId);
  return Bundled(StateGlyphSvg(position, size), size);
}

wxImage BookletPicture(int position) {
  // Unlike the state images, these count from 0, so the upper bound is excluded.
  if (position < 0 || position >= QVBuiltinImages::kBookletPictures) return wxImage();
  const wxSize size = BookletSize(position);
  return Rendered(BookletGlyphSvg(position, size), size);
}

wxBitmapBundle BookletBundle(int position) {
  if (position < 0 || position >= QVBuiltinImages::kBookletPictures) return wxBitmapBundle();
  const wxSize size = BookletSize(position);
  return Bundled(BookletGlyphSvg(position, size), size);
}

wxBitmapBundle PngBundle(int position) {
  if (position < 0 || position >= QVBuiltinImages::kPngPictures) return wxBitmapBundle();
  const wxSize size = PngSize(position);
  return Bundled(PngGlyphSvg(position, size), size);
}

std::vector<unsigned char> PngPicture(int position) {
  if (position < 0 || position >= QVBuiltinImages::kPngPictures) return {};
  // Saving as PNG needs a registered handler. The list belongs to the whole program, so one is
  // added only if none is there yet, and wxWidgets then owns it. The flag keeps simultaneous first
  // calls from adding two.
  static std::once_flag once;
  std::call_once(once, [] {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  });
  const wxSize size = PngSize(position);
  // Rendered at scale 1, so the PNG's pixels equal the table size, such as 90 x 85 for position 4.
  wxImage art = Rendered(PngGlyphSvg(position, size), size);
  wxMemoryOutputStream out;
  // A failed rendering or encoding gives an empty vector, the same result as a position out of
  // range.
  if (!art.IsOk() || !art.SaveFile(out, wxBITMAP_TYPE_PNG)) return {};
  std::vector<unsigned char> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace qvimages
