#include "quillset/ui/controls/CUBitmapButton.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

CUBitmapButton::CUBitmapButton(wxWindow* parent, int id, const wxBitmap& picture, const wxSize& size) {
  const wxSize face(std::max(size.x, 1), std::max(size.y, 1));
  const wxColour grey(192, 192, 192);
  const wxBitmap normal = CreateButtonBitmap(face, *wxWHITE, picture, wxBitmap(), kFaceOutline);
  CreateWithBitmap(parent, id, normal, face);
  m_normal = normal;
  m_pressed = CreateButtonBitmap(face, grey, picture, wxBitmap(), kFaceSunken);
  m_hover = CreateButtonBitmap(face, grey, picture, wxBitmap(), kFaceOutline);
  m_disabled = CreateButtonBitmap(face, parent->GetBackgroundColour(), picture, wxBitmap(), kFaceOutline);
  // Painted here: the face, and the focus over it.
  Bind(wxEVT_PAINT, &CUBitmapButton::OnPaint, this);
  UpdateFace();
}

void CUBitmapButton::SetPressed(bool pressed) {
  SetLatched(pressed);
  UpdateFace();
}

void CUBitmapButton::DoEnable(bool enable) {
  CNBitmapButtonBase::DoEnable(enable);
  UpdateFace();
}

void CUBitmapButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxBitmap& face = GetShownFace();
  if (face.IsOk()) dc.DrawBitmap(face, 0, 0, true);
  if (!HasFocus()) return;
  // The keyboard focus: a frame in the selection colour inside the edge,
  // whichever face is on show (a pressed one shows no hover face).
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), 2));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(wxRect(GetClientSize()).Deflate(2));
}
