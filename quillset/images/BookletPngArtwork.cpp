// The booklet pages' embedded pictures: the cover source options and their
// arrow (4 to 7), the type page's binding pictures (11 to 25) and the cover
// sheet's panels, spines and page blocks (26 to 38), drawn on a clear
// ground from the table's sizes.
#include <algorithm>
#include <cmath>

#include <wx/image.h>

#include "quillset/images/BuiltinImages.h"

namespace {

const wxColour kBkBlue(84, 141, 212), kBkBlueEdge(40, 86, 150), kBkGrey(196, 196, 196), kBkGreyEdge(120, 120, 120);
const wxColour kBkPage(252, 252, 252), kBkInk(150, 150, 150), kBkDark(70, 70, 70);

wxImage BkClear(const wxSize& size) {
  wxImage image(size);
  image.InitAlpha();
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      image.SetRGB(x, y, 255, 255, 255);
      image.SetAlpha(x, y, 0);
    }
  return image;
}

void BkPixel(wxImage& image, int x, int y, const wxColour& c) {
  if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) return;
  image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
  image.SetAlpha(x, y, 255);
}

void BkFill(wxImage& image, const wxRect& r, const wxColour& c) {
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) BkPixel(image, x, y, c);
}

void BkFrame(wxImage& image, const wxRect& r, const wxColour& c) {
  BkFill(image, wxRect(r.x, r.y, r.width, 1), c);
  BkFill(image, wxRect(r.x, r.y + r.height - 1, r.width, 1), c);
  BkFill(image, wxRect(r.x, r.y, 1, r.height), c);
  BkFill(image, wxRect(r.x + r.width - 1, r.y, 1, r.height), c);
}

// A sheet: filled, framed, with grey text lines inside.
void BkSheet(wxImage& image, const wxRect& r, const wxColour& fill, const wxColour& edge, bool lines) {
  BkFill(image, r, fill);
  BkFrame(image, r, edge);
  if (!lines || r.width < 12 || r.height < 12) return;
  for (int y = r.y + 6; y < r.y + r.height - 5; y += 5) BkFill(image, wxRect(r.x + 4, y, r.width - 8, 1), kBkInk);
}

wxColour BkShade(const wxColour& c, double f) {
  auto ch = [f](unsigned char v) { return (unsigned char)std::max(0.0, std::min(255.0, v * f)); };
  return wxColour(ch(c.Red()), ch(c.Green()), ch(c.Blue()));
}

// A cover panel: curved panels darken towards the spine edge.
wxImage BkPanel(const wxSize& size, bool printed, bool curved, bool spineOnLeft) {
  wxImage image = BkClear(size);
  const wxColour fill = printed ? kBkBlue : kBkGrey, edge = printed ? kBkBlueEdge : kBkGreyEdge;
  for (int x = 0; x < size.x; ++x) {
    const double towards = spineOnLeft ? 1.0 - double(x) / size.x : double(x) / size.x;
    const double f = curved ? 1.0 - 0.25 * std::pow(towards, 3) : 1.0;
    BkFill(image, wxRect(x, 0, 1, size.y), BkShade(fill, f));
  }
  BkFrame(image, wxRect(size), edge);
  return image;
}

wxImage BkSpine(const wxSize& size, bool printed) {
  wxImage image = BkClear(size);
  const wxColour fill = printed ? kBkBlue : kBkGrey, edge = printed ? kBkBlueEdge : kBkGreyEdge;
  BkFill(image, wxRect(size), BkShade(fill, 0.85));
  BkFrame(image, wxRect(size), edge);
  for (int x = 4; x < size.x - 3; x += 6) BkFill(image, wxRect(x, 3, 1, size.y - 6), BkShade(fill, 0.7));
  return image;
}

// The book's pages seen from the edge: page edges fanning up from a base.
wxImage BkFannedEdge(const wxSize& size) {
  wxImage image = BkClear(size);
  const int rows = size.y;
  for (int y = 0; y < rows; ++y) {
    const double t = double(y) / std::max(1, rows - 1);  // 0 top, 1 bottom
    const int inset = int((1.0 - t) * size.x * 0.12);
    const wxColour c = y % 4 == 0 ? kBkInk : kBkPage;
    BkFill(image, wxRect(inset, y, size.x - 2 * inset, 1), c);
    BkPixel(image, inset, y, kBkGreyEdge);
    BkPixel(image, size.x - 1 - inset, y, kBkGreyEdge);
  }
  return image;
}

// The pages opened at the fold: a narrow block of page edges in the middle.
wxImage BkFannedOpen(const wxSize& size) {
  wxImage image = BkClear(size);
  const int cx = size.x / 2;
  for (int k = 0; k < 6; ++k) {
    const int half = 6 + k * 5;
    const int top = 4 + k * 3;
    for (int y = top; y < size.y - 4; ++y) {
      BkPixel(image, cx - half, y, kBkGreyEdge);
      BkPixel(image, cx + half, y, kBkGreyEdge);
    }
  }
  BkFill(image, wxRect(cx - 5, 4, 11, size.y - 8), kBkPage);
  BkFill(image, wxRect(cx, 4, 1, size.y - 8), kBkDark);
  return image;
}

// A book for a binding edge (0 left, 1 top, 2 right) and picture group.
wxImage BkBinding(const wxSize& size, int group, int binding) {
  wxImage image = BkClear(size);
  const bool top = binding == 1;
  const int w = top ? 80 : 64, h = top ? 64 : 80;
  const wxRect page((size.x - w) / 2, (size.y - h) / 2, w, h);
  auto spineOf = [&](const wxRect& r, int thick) {
    if (binding == 0) return wxRect(r.x, r.y, thick, r.height);
    if (binding == 1) return wxRect(r.x, r.y, r.width, thick);
    return wxRect(r.x + r.width - thick, r.y, thick, r.height);
  };
  // The pages stick out a little from under the cover, away from the spine.
  const wxPoint away = binding == 0 ? wxPoint(3, 3) : binding == 1 ? wxPoint(3, 3) : wxPoint(-3, 3);
  switch (group) {
    case 0:  // saddle, plain pages
    case 1:  // saddle with a cover
      for (int k = 3; k >= 1; --k)
        BkSheet(image, wxRect(page.x + away.x * k / 2, page.y + away.y * k / 2, w, h), kBkPage, kBkGreyEdge, false);
      BkSheet(image, page, group == 1 ? kBkBlue : kBkPage, group == 1 ? kBkBlueEdge : kBkGreyEdge, group == 0);
      BkFill(image, spineOf(page, 4), group == 1 ? kBkBlueEdge : kBkInk);
      break;
    case 2:  // nested saddle: two booklets, one inside the other
      BkSheet(image, wxRect(page.x + away.x * 3, page.y + away.y * 3, w, h), kBkPage, kBkGreyEdge, true);
      BkFill(image, spineOf(wxRect(page.x + away.x * 3, page.y + away.y * 3, w, h), 2), kBkDark);
      BkSheet(image, page, kBkPage, kBkGreyEdge, true);
      BkFill(image, spineOf(page, 2), kBkDark);
      BkSheet(image, wxRect(page.x + w / 4, page.y + h / 4, w / 2, h / 2), kBkPage, kBkGreyEdge, false);
      break;
    case 3:  // loose sheets
      for (int k = 4; k >= 0; --k)
        BkSheet(image, wxRect(page.x + k * 3 - 6, page.y - k * 2 + 4, w, h), kBkPage, kBkGreyEdge, k == 0);
      BkFill(image, spineOf(page, 4), kBkInk);
      break;
    default:  // bound book with a cover and a spine
      for (int k = 3; k >= 1; --k)
        BkSheet(image, wxRect(page.x + away.x * k / 2, page.y + away.y * k / 2, w, h), kBkPage, kBkGreyEdge, false);
      BkSheet(image, page, kBkBlue, kBkBlueEdge, false);
      BkFill(image, spineOf(page, 8), kBkBlueEdge);
      break;
  }
  return image;
}

// The cover source options: separate pages, a spread of the document, a
// pre-printed cover.
wxImage BkSourceOption(const wxSize& size, int which) {
  wxImage image = BkClear(size);
  const int h = size.y - 12, w = h * 3 / 4;
  if (which == 4) {
    for (int k = 2; k >= 0; --k)
      BkSheet(image, wxRect((size.x - w) / 2 + k * 6 - 6, 6 + k * 3 - 3, w, h - 6), kBkPage, kBkGreyEdge, k == 0);
    return image;
  }
  const wxRect sheet((size.x - 2 * w) / 2, 6, 2 * w, h);
  if (which == 5) {
    BkSheet(image, sheet, kBkPage, kBkGreyEdge, false);
    for (int side = 0; side < 2; ++side)
      for (int y = sheet.y + 8; y < sheet.y + sheet.height - 6; y += 5)
        BkFill(image, wxRect(sheet.x + 6 + side * w, y, w - 12, 1), kBkInk);
    for (int y = sheet.y + 2; y < sheet.y + sheet.height - 2; y += 4) BkFill(image, wxRect(sheet.x + w, y, 1, 2), kBkDark);
    return image;
  }
  BkSheet(image, sheet, kBkBlue, kBkBlueEdge, false);
  BkFill(image, wxRect(sheet.x + w - 3, sheet.y, 6, sheet.height), kBkBlueEdge);
  BkFill(image, wxRect(sheet.x + w + 12, sheet.y + 12, w - 24, 6), kBkPage);
  return image;
}

wxImage BkArrowDown(const wxSize& size) {
  wxImage image = BkClear(size);
  for (int y = 0; y < size.y; ++y) BkFill(image, wxRect(y, y, size.x - 2 * y, 1), kBkDark);
  return image;
}

}  // namespace

namespace qvimages {

wxImage BookletPngArtwork(int position, const wxSize& size) {
  if (position >= 4 && position <= 6) return BkSourceOption(size, position);
  if (position == 7) return BkArrowDown(size);
  if (position >= 11 && position <= 25) return BkBinding(size, (position - 11) % 5, (position - 11) / 5);
  switch (position) {
    case 26: case 27: return BkPanel(size, position == 27, true, true);    // outside, right of the spine
    case 28: case 29: return BkPanel(size, position == 29, true, false);   // outside, left of the spine
    case 30: case 31: return BkPanel(size, position == 31, false, false);  // inside, left of the fold
    case 32: case 33: return BkPanel(size, position == 33, false, true);   // inside, right of the fold
    case 34: case 35: return BkSpine(size, position == 35);
    case 36: return BkSpine(size, false);
    case 37: return BkFannedEdge(size);
    case 38: return BkFannedOpen(size);
    default: return wxImage();
  }
}

}  // namespace qvimages
