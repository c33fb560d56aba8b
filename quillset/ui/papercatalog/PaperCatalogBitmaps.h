// Bitmap helpers of the owner-drawn controls: one bitmap blended over
// another, alpha un-premultiplied, an icon bundle read from the host
// program's icon resources, and a small arrow triangle. The text bitmap is
// the widget library's MakeTextBitmap.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/bitmap.h>
#include <wx/iconbndl.h>
#include <wx/image.h>

#include "framework/String.h"

class wxDC;
class wxWindow;

// The overlay's pixels blended over the base's with alpha, the overlay's
// top-left corner at `offset` (wxDefaultPosition: the origin); a copy of the
// base when they do not overlap; invalid when either bitmap is.
wxBitmap BlendBitmapOver(const wxBitmap& base, const wxBitmap& overlay, const wxPoint& offset);
void UnpremultiplyAlpha(wxImage& image);

// The host program's icon resources: a group directory by name and an
// icon's image data (a PNG or BMP file's bytes) by id.
class IconResources {
 public:
  virtual ~IconResources() = default;
  virtual bool FindGroup(const String& name, std::vector<uint8_t>& blob) const = 0;
  virtual bool FindIcon(uint16_t id, std::vector<uint8_t>& bits) const = 0;
};
// The resources LoadIconBundle reads (not owned); none: every bundle is empty.
void SetIconResources(const IconResources* resources);
// The group's icons (only those of the bit depth when it is above 0); an
// entry whose data is missing, of another size than the directory says or
// unreadable is left out.
wxIconBundle LoadIconBundle(const String& name, int bitDepth);

// Pictures the program ships as PNG files: the folder that holds them
// (default: "images" beside the library, `images/` here) and one file of it; an empty bitmap
// when the file is missing or unreadable, or the name leaves the folder.
void SetImageFolder(const wxString& folder);
wxString GetImageFolder();
wxBitmap LoadPngImage(const String& name);

// A left-pointing triangle 10 deep and 20 high at the middle of the right
// edge, when `show` is set.
void DrawArrowTriangle(wxWindow& window, wxDC& dc, bool show);
void PaintArrowTriangle(wxWindow& window, bool show);
void RedrawArrowTriangle(wxWindow& window, bool show);
