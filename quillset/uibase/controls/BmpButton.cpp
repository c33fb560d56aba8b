/*
 * Shows one of five pictures, chosen in GetCurrentBitmap from m_bSelected and m_nState. Mouse
 * handlers move m_nState and ask for a repaint; a press followed by a release on the button sends
 * wxEVT_BUTTON to the parent. Keys other than plain Tab are handed to the parent.
 */
#include "quillset/uibase/controls/BmpButton.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

wxBEGIN_EVENT_TABLE(CBmpButton, wxControl)
  EVT_LEFT_DOWN(CBmpButton::OnLeftDown)
  EVT_LEFT_UP(CBmpButton::OnLeftUp)
  EVT_ENTER_WINDOW(CBmpButton::OnEnterWindow)
  EVT_LEAVE_WINDOW(CBmpButton::OnLeaveWindow)
  EVT_PAINT(CBmpButton::OnPaint)
  EVT_KEY_DOWN(CBmpButton::OnKey)
  EVT_KEY_UP(CBmpButton::OnKey)
  EVT_NAVIGATION_KEY(CBmpButton::OnNavigationKey)
wxEND_EVENT_TABLE()

CBmpButton::CBmpButton(wxWindow* parent, int id, const wxBitmap& bitmap, const wxSize& size) {
  Create(parent, id, bitmap, size);
}

CBmpButton::~CBmpButton() = default;

// Every look starts as the same picture, so the button can be drawn before its owner sets others.
// It runs before the window exists and therefore does not repaint.
void CBmpButton::Init(const wxBitmap& bitmap) {
  m_bmpNormal = m_bmpPressed = m_bmpHover = m_bmpSelected = m_bmpDisabled = bitmap;
  m_bSelected = false;
  m_nState = kNormal;
}

bool CBmpButton::Create(wxWindow* parent, int id, const wxBitmap& bitmap, const wxSize& size) {
  Init(bitmap);
  return wxControl::Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, wxDefaultValidator, "control");
}

void CBmpButton::SetSelected(bool selected) {
  if (selected == m_bSelected) return;
  m_bSelected = selected;
  Repaint();
}

void CBmpButton::UpdateHoverState() {
  m_nState = kNormal;
  if (!IsEnabled() && m_bmpDisabled.IsOk()) m_nState = kDisabled;
  Repaint();
}

wxBitmap CBmpButton::GetCurrentBitmap() const {
  // Selection outranks the state, so a selected button looks the same hovered, pressed or
  // disabled.
  if (m_bSelected) return m_bmpSelected;
  switch (m_nState) {
    case kHover: return m_bmpHover;
    case kPressed: return m_bmpPressed;
    case kDisabled: return m_bmpDisabled;
    default: return m_bmpNormal;
  }
}

void CBmpButton::Reset() {
  m_bSelected = false;
  m_nState = kNormal;
}

void CBmpButton::SendClickEvent() {
  wxWindow* parent = GetParent();
  if (!parent) return;
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  parent->GetEventHandler()->ProcessEvent(click);
}

void CBmpButton::OnLeftDown(wxMouseEvent&) {
  m_nState = kPressed;
  Repaint();
}

void CBmpButton::OnLeftUp(wxMouseEvent& event) {
  // Leaving the button resets the state, so a press dragged off it sends no click on release.
  if (IsEnabled() && m_nState == kPressed) {
    // Set before the click goes out, so a state the handler sets, for instance through
    // UpdateHoverState, is kept.
    m_nState = kHover;
    SendClickEvent();
    Repaint();
  }
  event.Skip();
}

void CBmpButton::OnEnterWindow(wxMouseEvent& event) {
  // A pointer dragged in with the button held does not light the picture up.
  if (!IsEnabled() || event.LeftIsDown()) return;
  if (!m_bSelected) m_nState = kHover;
  Repaint();
}

void CBmpButton::OnLeaveWindow(wxMouseEvent&) { UpdateHoverState(); }

void CBmpButton::OnPaint(wxPaintEvent& event) {
  const wxBitmap bitmap = GetCurrentBitmap();
  if (!bitmap.IsOk()) {
    // With no valid picture the default painting is left to run.
    event.Skip();
    return;
  }
  wxPaintDC dc(this);
  PrepareDC(dc);
  dc.DrawBitmap(bitmap, 0, 0, true);
}

void CBmpButton::OnKey(wxKeyEvent& event) {
  // Tab moves on, as from any button; other keys are the parent's.
  if (event.GetEventType() == wxEVT_KEY_DOWN && event.GetKeyCode() == WXK_TAB && !event.ControlDown() &&
      !event.AltDown()) {
    Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    return;
  }
  // Both key down and key up arrive here, so the parent also gets the release of a Tab whose press
  // was used for navigation.
  if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(event);
}

void CBmpButton::OnNavigationKey(wxNavigationKeyEvent& event) { event.Skip(); }
