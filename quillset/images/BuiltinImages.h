// The library's built-in icons and pictures: images by id (made afresh for
// each request) and three caches of ready bitmaps by position (the small state
// and button images, the booklet maker's pictures and its newer PNG pictures),
// each entry made at its first use or ahead by a server's preload.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;

// What the preload reads and marks on the server it runs for.
class BitmapPreloadServer {
 public:
  virtual ~BitmapPreloadServer() = default;
  // Set first by the server's destructor; the preload stops at its next entry.
  virtual bool IsBeingDestroyed() const = 0;
  // Set while the preload runs; the server's destructor waits while it is set.
  virtual void SetLoadingBitmaps(bool loading) = 0;
  // The highest booklet-maker level of the server's jobs (20, 30, 40 and up; 0 for none).
  virtual int GetBookletMakerLevel() const = 0;
};

// Appends `count` empty bitmaps to the cache.
void AppendEmptyBitmaps(int count, std::vector<wxBitmap>& cache);

class QVBuiltinImages {
 public:
  enum { kStateImages = 55, kBookletPictures = 87, kPngPictures = 39, kFallbackId = 3050 };

  static wxSize GetIconSize() { return wxSize(32, 32); }

  // Entry 0 is the plain light grey button face; 1 to 55 the state images.
  wxBitmap& GetBitmap(int index);
  wxBitmap& GetBitmapFrom28(unsigned char n) { return GetBitmap(28 + n); }
  wxBitmap& GetBitmapFrom38(unsigned char n) { return GetBitmap(38 + n); }
  wxBitmap& GetBitmapFrom40(unsigned char n) { return GetBitmap(40 + n); }
  wxBitmap& GetBitmapFrom49(unsigned char n) { return GetBitmap(49 + n); }
  wxBitmap& GetBitmapForFlag(bool flag) { return GetBitmap(flag ? 54 : 52); }
  wxBitmap& GetAltBitmapForFlag(bool flag) { return GetBitmap(flag ? 55 : 53); }
  wxBitmap& GetBuiltinBitmap(int index);
  wxBitmap& GetPngBitmap(int index);
  // A new bitmap of the id's image; the fallback image for an id without one.
  wxBitmap GetBitmapById(int id) const;
  // The drawn state image of a position (1 to 55), the image of an id, a
  // booklet picture or a PNG table picture, as a bundle of the table's size
  // that stays sharp at every scale; invalid outside the tables.
  static wxBitmapBundle GetBundle(int index);
  static wxBitmapBundle GetBundleById(int id);
  static wxBitmapBundle GetBookletBundle(int index);
  static wxBitmapBundle GetPngBundle(int index);
  // A bundle's picture for a window: `logical` window pixels, made at the
  // window's content scale and marked with it, so that it paints at the
  // logical size with the screen's pixels; invalid for an invalid bundle or
  // an empty size.
  static wxBitmap BitmapAtScale(const wxBitmapBundle& bundle, const wxSize& logical, double scale);
  // A bundle's picture for a window: its default size in the window's
  // pixels (FromDIP), at the window's content scale.
  static wxBitmap BitmapForWindow(const wxBitmapBundle& bundle, const wxWindow* window);
  // A bundle that shows a bitmap at its logical size: the bitmap itself at
  // its scale, and a copy at scale 1.
  static wxBitmapBundle BundleOfBitmap(const wxBitmap& bitmap);
  // The state image of a position for a window's content scale: at scale 1
  // the cached entry; above it the drawing made at the scale's pixels, marked
  // with that scale so that it paints at the table's size.
  wxBitmap GetBitmapForScale(int index, double scale);

  // Makes the caches when they do not exist yet, then makes ahead the state
  // images 1 to 54 and, for a server, the pictures of its booklet generation.
  void PreloadBitmaps(BitmapPreloadServer* server);

  // The caches (empty until made).
  std::vector<wxBitmap> bitmapCache;
  std::vector<wxBitmap> bookletBitmaps;
  std::vector<wxBitmap> pngBitmaps;

 private:
  void MakeCaches();
  void EnsureCaches() {
    if (bitmapCache.empty()) MakeCaches();
  }
};

// The process's images.
QVBuiltinImages& GetBuiltinImages();

// The embedded artwork: the image of an id (invalid when the table has no
// image for it) and the images by position of the three positional tables
// (invalid outside them).
namespace qvimages {
wxImage IdImage(int id);
wxImage StateImage(int position);
wxImage BookletPicture(int position);
// The drawn images as bundles (invalid outside the tables).
wxBitmapBundle StateBundle(int position);
wxBitmapBundle IdBundle(int id);
wxBitmapBundle BookletBundle(int position);
wxBitmapBundle PngBundle(int position);
// The PNG bytes of a picture; empty outside the table.
std::vector<unsigned char> PngPicture(int position);
}  // namespace qvimages
