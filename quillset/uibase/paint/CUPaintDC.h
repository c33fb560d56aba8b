// The drawing helpers of the colour setup view, shared with the widget
// library: filled and framed rectangles, text in a rectangle, repeated,
// three-slice and gradient fills, dotted frames and shortened texts. Each
// draws on the context it is given and leaves its pen, brush, font and text
// colour as it found them.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// The palette the colour setup view's sources share.
namespace cupalette {
const wxColour kGrey(210, 210, 210);
const wxColour kLavender(210, 210, 255);
const wxColour kLightGrey(236, 236, 236);
const wxColour kLightCyan(210, 255, 255);
const wxColour kCharcoal(76, 76, 76);
const wxColour kLightGreen(210, 255, 210);
const wxColour kMagenta(255, 0, 255);
const wxColour kPink(255, 210, 255);
const wxColour kLightYellow(255, 255, 210);
}  // namespace cupalette

class CUPaintDC {
 public:
  static void FillSolidRect(wxDC* dc, const wxRect& rect, const wxColour& colour, bool topLine);
  static void FillSolidRect(wxDC* dc, int x, int y, int width, int height, const wxColour& colour);
  static void Draw3dRect(wxDC* dc, const wxRect& rect, const wxColour& topLeft, const wxColour& bottomRight);
  static void Draw3dRect(wxDC* dc, int x, int y, int width, int height, const wxColour& topLeft,
                         const wxColour& bottomRight);
  // At angle 0 laid out in the rectangle by the alignment flags; otherwise
  // rotated from its top-left corner.
  static void DrawText(wxDC* dc, const wxString& text, const wxRect& rect, int alignment, const wxFont& font,
                       const wxColour& colour, wxRect* bounds = nullptr, double angle = 0.0);
  // The bitmap spread in three slices, the middle one repeated.
  static void bitmapFill(wxDC* dc, wxBitmap bitmap, const wxRect& rect, bool useMask, bool horizontal);
  // The bitmap repeated along the rectangle, the last copy cut to what is left.
  static void bitmapRepeat(wxDC* dc, wxBitmap bitmap, const wxRect& rect, bool useMask, bool horizontal);
  // A linear gradient (direction wxLEFT, wxRIGHT, wxUP or wxDOWN): the start
  // colour at the left or top edge for right and down.
  static void GradientFill(wxDC* dc, const wxRect& rect, const wxColour& end, const wxColour& start, int direction);
  // A frame of one-pixel dots on every second pixel, corners left out.
  static void DrawDottedRect(wxDC* dc, int x1, int y1, int x2, int y2);
  // The text with "..." at its end (or in its middle) to fit the width, as
  // the context's font measures it.
  static wxString ShortenTextToWidth(wxDC* dc, const wxString& text, const wxRect& rect, bool middle);
  static void DrawShortenedText(wxDC* dc, const wxString& text, const wxRect& rect, int alignment, bool middle);
};
