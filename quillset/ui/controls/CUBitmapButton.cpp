#include "quillset/ui/controls/CUBitmapButton.h"

#include <algorithm>


CUBitmapButton::CUBitmapButton(wxWindow* parent, int id, const wxBitmap& picture, const wxSize& size) {
  const wxSize face(std::max(size.x, 1), std::max(size.y, 1));
  const wxColour grey(192, 192, 192);
  const wxBitmap normal = CreateButtonBitmap(face, *wxWHITE, picture, wxBitmap(), kFaceOutline);
  CreateWithBitmap(parent, id, normal, face);
  m_normal = normal;
  m_pressed = CreateButtonBitmap(face, grey, picture, wxBitmap(), kFaceSunken);
  m_hover = CreateButtonBitmap(face, grey, picture, wxBitmap(), kFaceOutline);
  m_disabled = CreateButtonBitmap(face, parent->GetBackgroundColour(), picture, wxBitmap(), kFaceOutline);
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
