/*
 * Hands out built-in pictures as bitmaps kept by position in three lists, or as bundles and scaled
 * bitmaps that are not kept here. The position getters first ensure the lists exist, then fill an
 * empty entry on its first request and return a reference to it. Preloading runs through the same
 * getters ahead of need. Bitmaps for a display scale are rendered from bundles and marked with
 * that scale, so their logical size stays the same.
 */
#include "quillset/images/BuiltinImages.h"

#include <algorithm>

#include <wx/log.h>
#include <wx/window.h>

#include "quillset/uibase/controls/BitmapButtonBase.h"
#include "quillset/uibase/controls/BitmapFromMemory.h"

namespace {

// What a position outside a cache gives: an empty bitmap that callers may
// not keep anything in.
wxBitmap& OutsideBuiltinCache() {
  // Never deleted, and emptied on each call, so whatever a caller assigned through an earlier
  // reference is dropped.
  static wxBitmap* none = new wxBitmap;
  *none = wxBitmap();
  return *none;
}

bool InBuiltinCache(const std::vector<wxBitmap>& cache, int index) {
  return index >= 0 && std::size_t(index) < cache.size();
}

wxBitmap BitmapOfBuiltinImage(const wxImage& image) { return image.IsOk() ? wxBitmap(image) : wxBitmap(); }

}  // namespace

void AppendEmptyBitmaps(int count, std::vector<wxBitmap>& cache) {
  for (int i = 0; i < count; ++i) cache.emplace_back();
}

void QVBuiltinImages::MakeCaches() {
  // Position 0 is drawn here and the empty entries follow it, so state images start at position 1.
  // Everything is appended: a second run would lengthen the lists and could invalidate references
  // already handed out.
  bitmapCache.push_back(
      CreateButtonBitmap(GetIconSize(), wxColour(240, 240, 240, 255), wxBitmap(), wxBitmap(), kFaceOutline));
  AppendEmptyBitmaps(kStateImages, bitmapCache);
  AppendEmptyBitmaps(kBookletPictures, bookletBitmaps);
  AppendEmptyBitmaps(kPngPictures, pngBitmaps);
}

wxBitmap& QVBuiltinImages::GetBitmap(int index) {
  wxLogNull quiet;
  EnsureCaches();
  if (!InBuiltinCache(bitmapCache, index)) return OutsideBuiltinCache();
  wxBitmap& entry = bitmapCache[index];
  // An image that could not be made leaves the entry empty, so the next request tries again.
  if (!entry.IsOk()) entry = BitmapOfBuiltinImage(qvimages::StateImage(index));
  return entry;
}

wxBitmap& QVBuiltinImages::GetBuiltinBitmap(int index) {
  EnsureCaches();
  if (!InBuiltinCache(bookletBitmaps, index)) return OutsideBuiltinCache();
  wxBitmap& entry = bookletBitmaps[index];
  if (!entry.IsOk()) entry = BitmapOfBuiltinImage(qvimages::BookletPicture(index));
  return entry;
}

wxBitmap& QVBuiltinImages::GetPngBitmap(int index) {
  EnsureCaches();
  if (!InBuiltinCache(pngBitmaps, index)) return OutsideBuiltinCache();
  wxBitmap& entry = pngBitmaps[index];
  if (!entry.IsOk()) {
    const std::vector<unsigned char> bytes = qvimages::PngPicture(index);
    entry = BitmapFromMemory(bytes.data(), bytes.size());
  }
  return entry;
}

wxBitmap QVBuiltinImages::GetBitmapById(int id) const {
  wxLogNull quiet;
  wxImage image = qvimages::IdImage(id);
  // An unknown id shows the fallback picture; if that fails too, the result is an empty bitmap.
  if (!image.IsOk()) image = qvimages::IdImage(kFallbackId);
  return BitmapOfBuiltinImage(image);
}

wxBitmapBundle QVBuiltinImages::GetBundle(int index) { return qvimages::StateBundle(index); }

wxBitmapBundle QVBuiltinImages::GetBookletBundle(int index) { return qvimages::BookletBundle(index); }

wxBitmapBundle QVBuiltinImages::GetPngBundle(int index) { return qvimages::PngBundle(index); }

wxBitmapBundle QVBuiltinImages::GetBundleById(int id) {
  wxBitmapBundle bundle = qvimages::IdBundle(id);
  return bundle.IsOk() ? bundle : qvimages::IdBundle(kFallbackId);
}

wxBitmap QVBuiltinImages::BitmapAtScale(const wxBitmapBundle& bundle, const wxSize& logical, double scale) {
  if (!bundle.IsOk() || logical.x <= 0 || logical.y <= 0) return wxBitmap();
  if (scale <= 0) scale = 1.0;
  // Rounds to the nearest pixel and keeps at least one: 15 at scale 1.25 is 18.75, giving 19.
  const wxSize pixels(std::max(1, int(logical.x * scale + 0.5)), std::max(1, int(logical.y * scale + 0.5)));
  wxBitmap bitmap = bundle.GetBitmap(pixels);
  if (bitmap.IsOk() && scale != 1.0) bitmap.SetScaleFactor(scale);
  return bitmap;
}

wxBitmap QVBuiltinImages::BitmapForWindow(const wxBitmapBundle& bundle, const wxWindow* window) {
  if (!bundle.IsOk()) return wxBitmap();
  if (!window) return bundle.GetBitmap(bundle.GetDefaultSize());
  // FromDIP gives the size in the window's own units, and the content scale then turns that into
  // physical pixels.
  return BitmapAtScale(bundle, window->FromDIP(bundle.GetDefaultSize()), window->GetContentScaleFactor());
}

wxBitmapBundle QVBuiltinImages::BundleOfBitmap(const wxBitmap& bitmap) {
  if (!bitmap.IsOk()) return wxBitmapBundle();
  if (bitmap.GetScaleFactor() <= 1.0) return wxBitmapBundle::FromBitmap(bitmap);
  const wxSize logical = bitmap.GetLogicalSize();
  if (logical.x <= 0 || logical.y <= 0) return wxBitmapBundle();
  wxImage small = bitmap.ConvertToImage();
  small.Rescale(logical.x, logical.y, wxIMAGE_QUALITY_HIGH);
  // The reduced copy serves normal displays and the original dense ones: 48 pixels at factor 2
  // gives a bundle of 24 and 48.
  return wxBitmapBundle::FromBitmaps(wxBitmap(small), bitmap);
}

wxBitmap QVBuiltinImages::GetBitmapForScale(int index, double scale) {
  wxBitmap& entry = GetBitmap(index);
  // The cached bitmap is enough up to scale 1, and is also the fallback when no sharper one can be
  // made.
  if (scale <= 1.0 || !entry.IsOk()) return entry;
  const wxBitmapBundle bundle = GetBundle(index);
  if (!bundle.IsOk()) return entry;
  const wxSize size = bundle.GetDefaultSize();
  wxBitmap sharp = bundle.GetBitmap(wxSize(int(size.x * scale + 0.5), int(size.y * scale + 0.5)));
  if (!sharp.IsOk()) return entry;
  sharp.SetScaleFactor(scale);
  return sharp;
}

void QVBuiltinImages::PreloadBitmaps(BitmapPreloadServer* server) {
  wxLogNull quiet;
  if (server) server->SetLoadingBitmaps(true);
  // Asked before each picture, so loading ends early once the server is being destroyed; without a
  // server it never stops.
  const auto stopped = [server] { return server && server->IsBeingDestroyed(); };
  EnsureCaches();
  // Position 55 is left to its first use.
  for (int i = 1; i <= 54 && !stopped(); ++i)
    if (!bitmapCache[i].IsOk()) GetBitmap(i);
  if (server) {
    const int level = server->GetBookletMakerLevel();
    // Level 30 loads the booklet pictures and levels from 40 the PNG ones; at any other level,
    // such as 35, both wait for first use.
    if (level == 30 && !bookletBitmaps.empty()) {
      for (int i = 0; i < kBookletPictures && !stopped(); ++i)
        if (!bookletBitmaps[i].IsOk()) GetBuiltinBitmap(i);
    } else if (level > 39 && !pngBitmaps.empty()) {
      for (int i = 0; i < kPngPictures && !stopped(); ++i)
        if (!pngBitmaps[i].IsOk()) GetPngBitmap(i);
    }
    server->SetLoadingBitmaps(false);
  }
}

QVBuiltinImages& GetBuiltinImages() {
  // Never deleted, so no bitmap is destroyed during static destruction, when the toolkit may
  // already be gone.
  static QVBuiltinImages* images = new QVBuiltinImages;
  return *images;
}
