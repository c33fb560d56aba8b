/*
 * Pixel work is done on wxImage copies with straight alpha, so the bitmaps passed in are never
 * altered, and results go back to wxBitmap at the end. Icons and PNG pictures are read through two
 * settings, a resource source and a folder, that the setters store and the loaders consult on each
 * call. Loaders report failure as an empty bundle or an invalid bitmap, with wx's own log messages
 * suppressed while decoding. The arrow functions share one drawing routine and differ in the
 * device context they open.
 */
#include "quillset/ui/papercatalog/PaperCatalogBitmaps.h"

#include "platform/os/Folders.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/window.h>

#include "framework/Seam.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/ui/papercatalog/PaperCatalogRules.h"

void UnpremultiplyAlpha(wxImage& image) {
  if (!image.IsOk() || !image.HasAlpha()) return;
  unsigned char* rgb = image.GetData();
  const unsigned char* alpha = image.GetAlpha();
  const int n = image.GetWidth() * image.GetHeight();
  for (int i = 0; i < n; ++i) {
    // Zero alpha would divide by zero, so such a pixel keeps its colour bytes. Otherwise a
    // premultiplied 64 at alpha 128 becomes 64 * 255 / 128 = 127.
    if (!alpha[i]) continue;
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = (unsigned char)((rgb[i * 3 + c] * 255 / alpha[i]) & 0xff);
  }
}

namespace {

// Gives both blend inputs the same form, straight colour plus an alpha channel, so the mixing loop
// needs no special cases. The result can be invalid, which the caller has to test.
wxImage WithAlpha(const wxBitmap& bitmap) {
  wxImage image = bitmap.ConvertToImage();
  if (!image.IsOk()) return image;
  if (image.HasAlpha())
    UnpremultiplyAlpha(image);
  else
    image.InitAlpha();  // opaque
  return image;
}

}  // namespace

wxBitmap BlendBitmapOver(const wxBitmap& base, const wxBitmap& overlay, const wxPoint& offset) {
  if (!base.IsOk() || !overlay.IsOk()) return wxBitmap();
  // wxDefaultPosition is (-1, -1), so that exact offset cannot be used as a real shift; other
  // negative offsets crop the overlay's left or top.
  const wxPoint at = offset == wxDefaultPosition ? wxPoint(0, 0) : offset;
  // The overlap in base coordinates: a 40 wide overlay at x 80 on a 100 wide base gives 80 to 100,
  // and at x -10 it gives 0 to 30.
  const int x0 = std::max(at.x, 0), x1 = std::min(base.GetWidth(), overlay.GetWidth() + at.x);
  const int y0 = std::max(at.y, 0), y1 = std::min(base.GetHeight(), overlay.GetHeight() + at.y);
  wxBitmap result;
  if (x0 < x1 && y0 < y1) {
    wxImage b = WithAlpha(base), o = WithAlpha(overlay);
    if (b.IsOk() && o.IsOk()) {
      for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
          const int ox = px - at.x, oy = py - at.y;
          const double a = o.GetAlpha(ox, oy) / 255.0, ba = b.GetAlpha(px, py) / 255.0;
          // Source-over alpha. Colours are weighted by their own coverage and divided by this
          // total, so overlay 200 at alpha 128 over an opaque 100 gives about 150. It is zero only
          // where both pixels are fully transparent, and the test below keeps that case from
          // dividing by zero.
          const double out = (1 - a) * ba + a;
          if (out > 0) {
            const auto mix = [&](unsigned char bc, unsigned char oc) {
              return (unsigned char)std::lround((bc * ba * (1 - a) + oc * a) / out);
            };
            b.SetRGB(px, py, mix(b.GetRed(px, py), o.GetRed(ox, oy)), mix(b.GetGreen(px, py), o.GetGreen(ox, oy)),
                     mix(b.GetBlue(px, py), o.GetBlue(ox, oy)));
            b.SetAlpha(px, py, (unsigned char)std::lround(out * 255));
          } else {
            b.SetRGB(px, py, 0, 0, 0);
            b.SetAlpha(px, py, 0);
          }
        }
      result = wxBitmap(b);
    }
  }
  // Reached with no result when nothing overlaps or a conversion failed; the caller then still
  // gets the base picture.
  if (!result.IsOk()) result = base.GetSubBitmap(wxRect(0, 0, base.GetWidth(), base.GetHeight()));
  return result;
}

namespace {

// A function-local static is built on first use, so the setter works even when called during
// static initialisation.
qv::Seam<const IconResources*>& Resources() {
  static qv::Seam<const IconResources*> resources;
  return resources;
}

}  // namespace

void SetIconResources(const IconResources* resources) { Resources().Set(resources); }

wxIconBundle LoadIconBundle(const String& name, int bitDepth) {
  wxIconBundle bundle;
  const IconResources* resources = Resources().Get();
  std::vector<uint8_t> blob;
  std::vector<qvpc::IconGroupEntry> entries;
  if (!resources || !resources->FindGroup(name, blob) || !qvpc::ParseIconGroup(blob, entries)) return bundle;
  for (const qvpc::IconGroupEntry& e : entries) {
    if (bitDepth > 0 && e.bitCount != bitDepth) continue;
    std::vector<uint8_t> bits;
    // The directory's byte count must equal the data found, or the entry is skipped while the rest
    // of the group still loads.
    if (!resources->FindIcon(e.id, bits) || bits.size() != e.bytes) continue;
    wxMemoryInputStream stream(bits.data(), bits.size());
    wxImage image;
    {
      wxLogNull quiet;
      if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY)) continue;
    }
    // The decoded picture must have the size the directory states, where ParseIconGroup has
    // already turned a stored 0 into 256.
    if (image.GetWidth() != e.width || image.GetHeight() != e.height) continue;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    if (icon.IsOk()) bundle.AddIcon(icon);
  }
  return bundle;
}

void DrawArrowTriangle(wxWindow& window, wxDC& dc, bool show) {
  if (!show) return;
  const wxSize size = window.GetClientSize();
  // In a 200 by 100 client area the corners are (190, 50), (200, 40) and (200, 60).
  const wxPoint points[] = {{size.x - 10, size.y / 2}, {size.x, size.y / 2 - 10}, {size.x, size.y / 2 + 10}};
  dc.SetBrush(wxBrush(wxColour(253, 253, 254)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawPolygon(3, points, 0, 0, wxODDEVEN_RULE);
}

void PaintArrowTriangle(wxWindow& window, bool show) {
  // Built even when nothing is to be drawn: a paint handler must create a wxPaintDC, or on Windows
  // the area stays invalid and paint events keep coming. Call this only from a paint handler.
  wxPaintDC dc(&window);
  DrawArrowTriangle(window, dc, show);
}

// For use outside a paint event. With show false nothing is drawn and nothing is erased.
void RedrawArrowTriangle(wxWindow& window, bool show) {
  wxClientDC dc(&window);
  DrawArrowTriangle(window, dc, show);
}

namespace {

qv::Seam<wxString>& ImageFolder() {
  static qv::Seam<wxString> folder;
  return folder;
}

}  // namespace

void SetImageFolder(const wxString& folder) { ImageFolder().Set(folder); }

wxString GetImageFolder() {
  // Beside the library, which a host loads from its own folder.
  if (ImageFolder().Get().empty()) {
    // Beside the library in the build tree, in the data folder installed.
    const wxString module = GetModuleFolder();
    const wxString beside = module + wxFileName::GetPathSeparator() + "images";
    const wxString installed = qvos::InstalledDataFolder(module) + "/images";
    // The folder beside the library wins when it exists, and also when neither exists, so the
    // result is never empty.
    return wxFileName::DirExists(beside) || !wxFileName::DirExists(installed) ? beside : installed;
  }
  return ImageFolder().Get();
}

wxBitmap LoadPngImage(const String& name) {
  // Only a plain file name is accepted; a separator or a dot name could lead out of the image
  // folder.
  if (name.empty() || name.find_first_of(L"/\\") != String::npos || name == L"." || name == L"..") return wxBitmap();
  const wxString path = GetImageFolder() + wxFileName::GetPathSeparator() + wxString(name);
  if (!wxFileName::FileExists(path)) return wxBitmap();
  wxLogNull quiet;
  // wxImage takes ownership of the handler, and the lookup first avoids registering it twice.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image;
  if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk()) return wxBitmap();
  return wxBitmap(image);
}
