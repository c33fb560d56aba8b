/*
 * Draws shapes, bitmaps, gradients and text on a context the caller owns, through static functions
 * that keep no state between calls. A null context raises a debug assertion and nothing is drawn.
 * For slices, repeats, gradients, dotted frames and shortened text, helper functions work out the
 * geometry or the string first, and the code here just puts the result on the context.
 */
#include "quillset/uibase/paint/CUPaintDC.h"

#include <wx/dcmemory.h>
#include <wx/debug.h>

#include "quillset/uibase/paint/PaintRules.h"

namespace {

// Puts the pen and brush back when it goes.
class SavedPenBrush {
 public:
  // Reads the context at once, so the null check must come before the guard is made. The pen and
  // brush are held as copies because the context's own change with SetPen and SetBrush.
  explicit SavedPenBrush(wxDC* dc) : m_dc(dc), m_pen(dc->GetPen()), m_brush(dc->GetBrush()) {}
  ~SavedPenBrush() {
    m_dc->SetPen(m_pen);
    m_dc->SetBrush(m_brush);
  }

 private:
  // Not owned; the context must outlive the guard, whose destructor writes to it.
  wxDC* m_dc;
  wxPen m_pen;
  wxBrush m_brush;
};

// Source and target have the same size in each piece, so nothing is scaled. With useMask, pixels
// masked out in the bitmap leave the target as it was.
void Blit(wxDC* dc, wxMemoryDC& source, const std::vector<BitmapPiece>& pieces, bool useMask) {
  for (const BitmapPiece& p : pieces)
    dc->Blit(p.x, p.y, p.width, p.height, &source, p.srcX, p.srcY, wxCOPY, useMask);
}

}  // namespace

void CUPaintDC::FillSolidRect(wxDC* dc, const wxRect& rect, const wxColour& colour, bool topLine) {
  wxCHECK_RET(dc, "CUPaintDC::FillSolidRect: pDC");
  SavedPenBrush saved(dc);
  // DrawRectangle outlines with the current pen; a transparent one keeps the caller's pen colour
  // off the edge.
  dc->SetPen(*wxTRANSPARENT_PEN);
  dc->SetBrush(wxBrush(colour));
  dc->DrawRectangle(rect);
  if (topLine) {
    dc->SetPen(*wxBLACK_PEN);
    dc->DrawLine(rect.x, rect.y, rect.x + rect.width - 1, rect.y);
  }
}

// This form has no topLine argument and draws the black top line; call the wxRect form with false
// to get a plain fill.
void CUPaintDC::FillSolidRect(wxDC* dc, int x, int y, int width, int height, const wxColour& colour) {
  FillSolidRect(dc, wxRect(x, y, width, height), colour, true);
}

void CUPaintDC::Draw3dRect(wxDC* dc, const wxRect& r, const wxColour& topLeft, const wxColour& bottomRight) {
  wxCHECK_RET(dc, "CUPaintDC::Draw3dRect: pDC");
  SavedPenBrush saved(dc);
  dc->SetBrush(*wxTRANSPARENT_BRUSH);
  dc->SetPen(wxPen(topLeft, 1));
  dc->DrawLine(r.x, r.y, r.x + r.width - 1, r.y);
  dc->DrawLine(r.x, r.y, r.x, r.y + r.height - 1);
  // The last column is x + width - 1: x 10 and width 5 give 14. The second pair of lines starts on
  // the ends of the first pair, so the top-right and bottom-left corners take the bottomRight
  // colour.
  dc->SetPen(wxPen(bottomRight, 1));
  dc->DrawLine(r.x, r.y + r.height - 1, r.x + r.width - 1, r.y + r.height - 1);
  dc->DrawLine(r.x + r.width - 1, r.y, r.x + r.width - 1, r.y + r.height - 1);
}

void CUPaintDC::Draw3dRect(wxDC* dc, int x, int y, int width, int height, const wxColour& topLeft,
                           const wxColour& bottomRight) {
  Draw3dRect(dc, wxRect(x, y, width, height), topLeft, bottomRight);
}

// Text uses the font and text colour rather than pen and brush, so those two are saved by hand.
// The -1 underlines no character. For any angle but 0, in degrees, the alignment and the
// rectangle's size are ignored and bounds is not filled in.
void CUPaintDC::DrawText(wxDC* dc, const wxString& text, const wxRect& rect, int alignment, const wxFont& font,
                         const wxColour& colour, wxRect* bounds, double angle) {
  wxCHECK_RET(dc, "CUPaintDC::DrawText: pDC");
  wxFont oldFont = dc->GetFont();
  wxColour oldColour = dc->GetTextForeground();
  dc->SetFont(font);
  dc->SetTextForeground(colour);
  if (angle == 0.0)
    dc->DrawLabel(text, wxNullBitmap, rect, alignment, -1, bounds);
  else
    dc->DrawRotatedText(text, rect.x, rect.y, angle);
  dc->SetFont(oldFont);
  dc->SetTextForeground(oldColour);
}

// The bitmap comes by value because wxMemoryDC needs one that is not const to select. An invalid
// bitmap or an empty piece list leaves the context untouched.
void CUPaintDC::bitmapFill(wxDC* dc, wxBitmap bitmap, const wxRect& rect, bool useMask, bool horizontal) {
  wxCHECK_RET(dc, "CUPaintDC::bitmapFill: pDC");
  if (!bitmap.IsOk()) return;
  auto pieces =
      ThreeSlicePieces(bitmap.GetWidth(), bitmap.GetHeight(), rect.x, rect.y, rect.width, rect.height, horizontal);
  if (pieces.empty()) return;
  wxMemoryDC source(bitmap);
  Blit(dc, source, pieces, useMask);
}

// Takes the same path as bitmapFill; only the rule that cuts the pieces differs.
void CUPaintDC::bitmapRepeat(wxDC* dc, wxBitmap bitmap, const wxRect& rect, bool useMask, bool horizontal) {
  wxCHECK_RET(dc, "CUPaintDC::bitmapRepeat: pDC");
  if (!bitmap.IsOk()) return;
  auto pieces = RepeatPieces(bitmap.GetWidth(), bitmap.GetHeight(), rect.x, rect.y, rect.width, rect.height, horizontal);
  if (pieces.empty()) return;
  wxMemoryDC source(bitmap);
  Blit(dc, source, pieces, useMask);
}

// Mind the parameter order: the end colour comes before the start colour, and GradientStrips takes
// them the same way round.
void CUPaintDC::GradientFill(wxDC* dc, const wxRect& rect, const wxColour& end, const wxColour& start,
                             int direction) {
  wxCHECK_RET(dc, "CUPaintDC::GradientFill: pDC");
  bool across = direction == wxLEFT || direction == wxRIGHT;
  int n = across ? rect.width : rect.height;
  // The toolkit's direction flags are the rule's directions.
  auto strips =
      GradientStrips(n, {end.Red(), end.Green(), end.Blue()}, {start.Red(), start.Green(), start.Blue()}, direction);
  SavedPenBrush saved(dc);
  // Strip i is one pixel thick at offset i, a column for left and right and a row for up and down.
  // The pen needs the strip's colour as well as the brush, since a rectangle one pixel thick is
  // all outline.
  for (int i = 0; i < static_cast<int>(strips.size()); ++i) {
    wxColour c(strips[i].r, strips[i].g, strips[i].b);
    dc->SetPen(wxPen(c));
    dc->SetBrush(wxBrush(c));
    if (across)
      dc->DrawRectangle(rect.x + i, rect.y, 1, rect.height);
    else
      dc->DrawRectangle(rect.x, rect.y + i, rect.width, 1);
  }
}

// Sets no pen, so the dots take the colour of the one the caller has selected.
void CUPaintDC::DrawDottedRect(wxDC* dc, int x1, int y1, int x2, int y2) {
  wxCHECK_RET(dc, "CUPaintDC::DrawDottedRect: pDC");
  for (const DotLine& d : DottedFrame(x1, y1, x2, y2)) dc->DrawLine(d.x1, d.y1, d.x2, d.y2);
}

wxString CUPaintDC::ShortenTextToWidth(wxDC* dc, const wxString& text, const wxRect& rect, bool middle) {
  wxCHECK_MSG(dc, text, "CUPaintDC::ShortenTextToWidth: pDC");
  // The leading :: picks the free function; without it the name would find this member. Candidates
  // are measured in the context's current font, so set the font before calling. Only the
  // rectangle's width counts.
  return ::ShortenTextToWidth(text, rect.width, middle, [dc](const String& t) { return dc->GetTextExtent(t).x; });
}

// Measures and draws with the same current font, so the shortened text fits as measured; the
// alignment then places the shortened text.
void CUPaintDC::DrawShortenedText(wxDC* dc, const wxString& text, const wxRect& rect, int alignment, bool middle) {
  wxCHECK_RET(dc, "CUPaintDC::DrawShortenedText: pDC");
  dc->DrawLabel(ShortenTextToWidth(dc, text, rect, middle), rect, alignment);
}
