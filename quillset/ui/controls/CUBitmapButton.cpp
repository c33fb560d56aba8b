#include "quillset/ui/controls/CUBitmapButton.h"

#include <algorithm>

#include <wx/dcmemory.h>

namespace {

wxBitmap Face(const wxBitmap& picture, const wxSize& size, const wxColour& background, bool sunken) {
  wxBitmap face(std::max(size.x, 1), std::max(size.y, 1));
  wxMemoryDC dc(face);
  dc.SetBackground(wxBrush(background));
  dc.Clear();
  if (picture.IsOk()) dc.DrawBitmap(picture, (size.x - picture.GetWidth()) / 2, (size.y - picture.GetHeight()) / 2, true);
  dc.SetPen(wxPen(sunken ? wxColour(96, 96, 96) : wxColour(160, 160, 160)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, size.x, size.y);
  dc.SelectObject(wxNullBitmap);
  return face;
}

}  // namespace

CUBitmapButton::CUBitmapButton(wxWindow* parent, int id, const wxBitmap& picture, const wxSize& size)
    : CBmpButton(parent, id, Face(picture, size, *wxWHITE, false), size) {
  m_bmpNormal = Face(picture, size, *wxWHITE, false);
  m_bmpSelected = Face(picture, size, wxColour(192, 192, 192), true);
  m_bmpPressed = m_bmpSelected;
  m_bmpHover = Face(picture, size, wxColour(192, 192, 192), false);
  m_bmpDisabled = Face(picture, size, parent->GetBackgroundColour(), false);
}

void CUBitmapButton::SetPressed(bool pressed) {
  SetSelected(pressed);
  Refresh();
}
