/*
 * Drives a picture button: input handlers pick a face through ShowFace, OnPaintFace draws it from
 * m_shown, and clicks leave through SendClick as wxEVT_BUTTON for the parent. A press starts a
 * timer that runs in two stages, first the long delay, then the short repeat, with
 * m_repeatDelayPending telling OnTimer which stage it is in. The button owns that timer and ends
 * it through StopRepeat. The window must exist before the arrow faces are built, since they depend
 * on its scaling and enabled state. Two free functions at the end paint flat button faces and need
 * no window.
 */
#include "quillset/uibase/controls/BitmapButtonBase.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/image.h>

#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/ControlTimer.h"
#include "quillset/uibase/controls/ReaderName.h"

wxBEGIN_EVENT_TABLE(CNBitmapButtonBase, wxGenericStaticBitmap)
  EVT_LEFT_DOWN(CNBitmapButtonBase::OnLeftDown)
  EVT_LEFT_UP(CNBitmapButtonBase::OnLeftUp)
  EVT_TIMER(wxID_ANY, CNBitmapButtonBase::OnTimer)
  EVT_ENTER_WINDOW(CNBitmapButtonBase::OnEnter)
  EVT_LEAVE_WINDOW(CNBitmapButtonBase::OnLeave)
  EVT_SET_FOCUS(CNBitmapButtonBase::OnFocus)
  EVT_KILL_FOCUS(CNBitmapButtonBase::OnFocus)
  EVT_KEY_UP(CNBitmapButtonBase::OnKeyUp)
  EVT_KEY_DOWN(CNBitmapButtonBase::OnKeyDown)
wxEND_EVENT_TABLE()

CNBitmapButtonBase::CNBitmapButtonBase() = default;

CNBitmapButtonBase::CNBitmapButtonBase(wxWindow* parent, int id, const wxBitmap& bitmap, const wxSize& size) {
  CreateWithBitmap(parent, id, bitmap, size);
}

// The timer is a raw pointer owned here, and it must not outlive the button it reports to.
CNBitmapButtonBase::~CNBitmapButtonBase() { StopRepeat(); }

bool CNBitmapButtonBase::CreateWithBitmap(wxWindow* parent, int id, const wxBitmap& bitmap, const wxSize& size) {
  m_normal = m_hover = m_pressed = m_disabled = bitmap;
  m_shown = bitmap;
  if (!wxGenericStaticBitmap::Create(parent, id, bitmap, wxDefaultPosition, size, 0, "staticBitmap")) return false;
  // A background that Create stored beforehand is kept; otherwise the new window's own colour is
  // taken, which is why this follows the base Create.
  if (!m_background.IsOk()) m_background = GetBackgroundColour();
  qvui::SetReaderRole(this, qvui::ReaderRole::PushButton);
  qvui::SetReaderName(this, GetLabel());
  // Painted here: the face, and the keyboard focus over it.
  Bind(wxEVT_PAINT, &CNBitmapButtonBase::OnPaintFace, this);
  return true;
}

void CNBitmapButtonBase::DoSetToolTip(wxToolTip* tip) {
  wxGenericStaticBitmap::DoSetToolTip(tip);
  // Without a label, the tip says what the button does.
  if (tip && GetLabel().empty()) qvui::SetReaderName(this, tip->GetTip());
}

void CNBitmapButtonBase::SetLabel(const wxString& label) {
  wxGenericStaticBitmap::SetLabel(label);
  qvui::SetReaderName(this, label);
}

// The event is not skipped, so a paint handler of the base class does not run afterwards and draw
// over the frame.
void CNBitmapButtonBase::OnPaintFace(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (m_shown.IsOk()) dc.DrawBitmap(m_shown, 0, 0, true);
  if (!HasFocus()) return;
  // The focus shows whichever face is on: a frame in the selection colour,
  // inside the edge of a button large enough, on it for a small one.
  wxRect area(GetClientSize());
  // At 100% scaling a 24 by 24 button gets a 2 pixel frame on a rectangle of 20 by 20 starting at
  // (2, 2); a 10 by 10 one gets a 1 pixel frame along its edge.
  const bool large = std::min(area.width, area.height) >= FromDIP(20);
  dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), large ? 2 : 1));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  if (large) area.Deflate(2);
  dc.DrawRectangle(area);
}

bool CNBitmapButtonBase::Create(wxWindow* parent, int id, int direction, const wxSize& size, int arrowSize,
                                const wxSize& stem, const wxColour& colour, const wxColour& background) {
  // Stored before the window is made, so that CreateWithBitmap finds a valid colour and leaves it
  // alone.
  if (background != m_background) m_background = background;
  if (!CreateWithBitmap(parent, id, m_normal)) return false;
  SetupArrowBitmap(false, direction, size, arrowSize, colour, stem);
  return true;
}

// The normal face is coloured for the enabled state at the moment of the call, so a later change
// of that state shows in it after another call. The size is kept unscaled for GetArrowFaceSize,
// while the faces use the scaled one.
void CNBitmapButtonBase::SetupArrowBitmap(bool flag, int direction, const wxSize& size, int arrowSize,
                                          const wxColour& colour, const wxSize& stem) {
  m_arrowFlag = flag;
  SetBackgroundColour(m_background);
  m_arrowDirection = direction;
  m_arrowFaceSize = size;
  m_arrowSize = arrowSize;
  const wxSize scaled = FromDIP(size);
  m_normal = CNArrowBitmap(direction, IsEnabled(), scaled, arrowSize, colour, m_background, stem).GetBitmap();
  m_hover = CNArrowBitmap(direction, true, scaled, arrowSize, *wxBLACK, m_background, stem).GetBitmap();
  m_pressed = CNArrowBitmap(direction, true, scaled, arrowSize, *wxBLACK, m_background, stem).GetBitmap();
  m_disabled =
      CNArrowBitmap(direction, true, scaled, arrowSize, wxColour(220, 220, 220), m_background, stem).GetBitmap();
  // A focused button shows its hover face, as OnFocus does, so rebuilding the arrows keeps that
  // look.
  ShowFace(HasFocus() ? m_hover : m_normal);
}

// Faces are changed through here so that the bitmap OnPaintFace draws and the one the base class
// holds stay the same.
void CNBitmapButtonBase::ShowFace(const wxBitmap& face) {
  m_shown = face;
  SetBitmap(face);
}

// A disabled button without a disabled face keeps whatever face was on show.
void CNBitmapButtonBase::UpdateFace() {
  if (IsEnabled())
    ShowFace(m_latched ? m_pressed : m_normal);
  else if (m_disabled.IsOk())
    ShowFace(m_disabled);
  Refresh();
}

// May be called with no timer running. Clearing the pointer matters: GetRepeatTimer reports null
// as "not held".
void CNBitmapButtonBase::StopRepeat() {
  m_repeatDelayPending = false;
  if (m_timer) {
    m_timer->Stop();
    delete m_timer;
    m_timer = nullptr;
  }
}

// Overwrites m_timer, so the caller must have deleted the previous timer first.
void CNBitmapButtonBase::StartRepeatTimer(int milliseconds) {
  m_timer = MakeControlTimer(this);
  m_timer->Start(milliseconds, wxTIMER_CONTINUOUS);
}

// The event starts at the parent's handler, so handlers bound on the button itself do not see it;
// unhandled, it climbs on through the parent's ancestors.
void CNBitmapButtonBase::SendClick() {
  wxWindow* parent = GetParent();
  if (!parent) return;
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  click.ResumePropagation(wxEVENT_PROPAGATE_MAX);
  parent->GetEventHandler()->ProcessEvent(click);
}

void CNBitmapButtonBase::OnLeftDown(wxMouseEvent&) {
  if (!IsEnabled()) return;
  // Comes before the flag is set, because StopRepeat clears it, and before a new timer replaces
  // the pointer.
  StopRepeat();
  m_repeatDelayPending = true;
  StartRepeatTimer(kRepeatDelay);
  ShowFace(m_pressed);
  if (m_focusOnClick) SetFocus();
  Refresh();
}

void CNBitmapButtonBase::OnLeftUp(wxMouseEvent& event) {
  if (!IsEnabled()) return;
  // The pointer grab of this platform brings the release here even when the
  // pointer has left the button; released outside, it is no click.
  const bool inside = wxRect(GetSize()).Contains(event.GetPosition());
  // The timer ends before the click goes out; a handler that opens a modal dialog would otherwise
  // keep receiving repeats.
  StopRepeat();
  if (inside) SendClick();
  Refresh();
  event.Skip();
}

// The first tick sends no click, it just swaps the delay timer for the repeat timer. With
// auto-repeat on, a button held for 620 ms clicks at about 550 and 600 ms, and the release inside
// adds a third click. With it off, the ticks do nothing.
void CNBitmapButtonBase::OnTimer(wxTimerEvent&) {
  if (m_repeatDelayPending) {
    m_repeatDelayPending = false;
    delete m_timer;
    m_timer = nullptr;
    StartRepeatTimer(kRepeatInterval);
    return;
  }
  if (m_autoRepeat) SendClick();
}

void CNBitmapButtonBase::OnEnter(wxMouseEvent&) {
  if (!IsEnabled()) return;
  if (!m_latched) ShowFace(m_hover);
  Refresh();
}

// Leaving ends the repeat, and coming back does not resume it, since OnEnter starts no timer.
void CNBitmapButtonBase::OnLeave(wxMouseEvent&) {
  if (!IsEnabled()) return;
  StopRepeat();
  UpdateFace();
}

void CNBitmapButtonBase::OnFocus(wxFocusEvent& event) {
  if (!IsEnabled()) return;
  event.Skip();
  if (event.GetEventType() == wxEVT_SET_FOCUS) {
    if (!m_latched) ShowFace(m_hover);
    if (wxWindow* parent = GetParent()) {
      // Focus events do not travel up to parents by themselves. The parent gets a copy, so its
      // handling cannot change the skip state of the original; losing the focus is not passed on.
      wxFocusEvent copy(event);
      parent->GetEventHandler()->ProcessEvent(copy);
    }
  } else if (!m_latched) {
    ShowFace(m_normal);
  }
  Refresh();
}

void CNBitmapButtonBase::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (ClicksOnEnter() && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && IsEnabled()) {
    SendClick();
    // Not skipped, so the Enter that clicked is not processed further as a key.
    return;
  }
  event.Skip();
}

void CNBitmapButtonBase::OnKeyUp(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_SPACE) SendClick();
  event.Skip();
}

// One offset, taken from red alone, is subtracted from each channel: red 240 gives 240 / 120 * 10
// + 20 = 40, so 240 becomes 200. A channel smaller than the offset wraps round to the light end:
// black has offset 20 and yields 236.
wxColour ButtonOutlineColour(const wxColour& background) {
  const int o = int(background.Red() / 120.0 * 10 + 20);
  auto less = [o](int channel) { return (channel - o + 256 * 2) % 256; };
  return wxColour(less(background.Red()), less(background.Green()), less(background.Blue()));
}

wxBitmap CreateButtonBitmap(const wxSize& size, const wxColour& background, const wxBitmap& image,
                            const wxBitmap& cornerImage, int borderStyle) {
  const int w = size.x, h = size.y;
  if (w <= 0 || h <= 0) return wxBitmap();
  wxBitmap face(w, h);
  wxMemoryDC dc(face);
  dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
  dc.Clear();
  // Two pixels from the top and right edges: a corner image 8 wide on a face 40 wide starts at 30.
  if (cornerImage.IsOk()) dc.DrawBitmap(cornerImage, w - cornerImage.GetWidth() - 2, 2, true);
  if (image.IsOk()) {
    wxBitmap drawn = image;
    if (image.HasAlpha()) {
      wxImage masked = image.ConvertToImage();
      // With the threshold at 255, just the fully opaque pixels are drawn; partly transparent ones
      // drop out instead of blending.
      masked.ConvertAlphaToMask(255);
      drawn = wxBitmap(masked);
    }
    // An image larger than the face gets a negative offset and is cropped on both sides.
    dc.DrawBitmap(drawn, (w - drawn.GetWidth()) / 2, (h - drawn.GetHeight()) / 2, true);
  }
  switch (borderStyle) {
    case kFaceNoBorder:
      break;
    case kFaceOutline:
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.SetPen(wxPen(ButtonOutlineColour(background), 1, wxPENSTYLE_SOLID));
      dc.DrawRoundedRectangle(0, 0, w, h, 1);
      break;
    default: {
      const bool sunken = borderStyle == kFaceSunken;
      const wxColour upper = sunken ? wxColour(60, 60, 60) : wxColour(200, 200, 200);
      const wxColour lower = sunken ? *wxWHITE : wxColour(60, 60, 60);
      dc.SetPen(wxPen(upper, 1));
      dc.DrawLine(0, 0, w, 0);
      dc.DrawLine(0, 0, 0, h);
      // Drawn after the upper lines, so the top right and bottom left corner pixels take the lower
      // colour.
      dc.SetPen(wxPen(lower, 1));
      dc.DrawLine(w - 1, 0, w - 1, h - 1);
      dc.DrawLine(0, h - 1, w - 1, h - 1);
      break;
    }
  }
  // The bitmap must be released from the DC before the caller can select or draw it elsewhere.
  dc.SelectObject(wxNullBitmap);
  return face;
}
