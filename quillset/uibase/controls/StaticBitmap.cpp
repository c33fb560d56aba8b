/*
 * Shows a picture that changes with the mouse, selection and enabled state, and sends a button
 * event when clicked. OnMouse keeps the state in m_nState, and the setters replace pictures or
 * flags; both call Redraw when the look may change, which marks the buffer dirty. OnPaint has
 * DrawBuffer fill that buffer again only when it is dirty or the size has changed, then copies it
 * to the window. MakeDisabledBitmap supplies the disabled picture until the owner sets one. Three
 * shared fonts are made here too.
 */
#include "quillset/uibase/controls/StaticBitmap.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace {

// a x wa + b x wb per channel, truncated.
wxColour MixStaticBitmapColours(const wxColour& a, double wa, const wxColour& b, double wb) {
  // Truncation drops the fraction: 100 and 201 at half weight each give 150, not 151.
  auto ch = [&](unsigned char x, unsigned char y) { return (unsigned char)(int(x * wa + y * wb)); };
  return wxColour(ch(a.Red(), b.Red()), ch(a.Green(), b.Green()), ch(a.Blue(), b.Blue()));
}

// Leaves its pen in the dc, so DrawBuffer sets a pen again before it draws its next line.
void DrawStaticBitmapPixel(wxDC& dc, int x, int y, const wxColour& colour) {
  dc.SetPen(wxPen(colour, 1));
  dc.DrawPoint(x, y);
}

}  // namespace

wxBEGIN_EVENT_TABLE(ZQNStaticBitmap, wxControl)
  EVT_SYS_COLOUR_CHANGED(ZQNStaticBitmap::OnSysColourChanged)
  EVT_ERASE_BACKGROUND(ZQNStaticBitmap::OnEraseBackground)
  EVT_PAINT(ZQNStaticBitmap::OnPaint)
  EVT_MOVE(ZQNStaticBitmap::OnMove)
  EVT_MOUSE_EVENTS(ZQNStaticBitmap::OnMouse)
  EVT_KILL_FOCUS(ZQNStaticBitmap::OnKillFocus)
  EVT_MOUSE_CAPTURE_LOST(ZQNStaticBitmap::OnCaptureLost)
wxEND_EVENT_TABLE()

ZQNStaticBitmap::ZQNStaticBitmap(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos,
                                 const wxSize& size, long style, const wxString&)
    : m_bmpNormal(bitmap) {
  // The style bit only asks for the frame drawn here, so it is taken out and the native border
  // turned off before the base sees the style.
  m_bFrame = (style & wxBU_AUTODRAW) != 0;
  if (m_bFrame) style = (style & ~long(wxBU_AUTODRAW)) | wxBORDER_NONE;
  wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, "control");
  SetBitmap(bitmap);
  SetInitialSize(size);
}

ZQNStaticBitmap::~ZQNStaticBitmap() {
  // A window must not be destroyed while it still holds the mouse capture.
  if (HasCapture()) ReleaseMouse();
  delete m_pBuffer;
}

void ZQNStaticBitmap::Redraw() {
  m_bDirty = true;
  Refresh(true);
}

void ZQNStaticBitmap::RegreyDisabled() {
  // The disabled picture has the background colour mixed in, so it must be made again whenever
  // that colour or the normal picture changes. One set by the owner is left alone.
  if (!m_bHasDisabledBitmap) m_bmpDisabled = MakeDisabledBitmap(m_bmpNormal, GetBackgroundColour(), 0.5f);
}

void ZQNStaticBitmap::SetFrame(bool frame) {
  if (frame == m_bFrame) return;
  m_bFrame = frame;
  // Setting the same picture again also drops the cached best size, which the frame makes larger.
  SetBitmap(m_bmpNormal);
}

void ZQNStaticBitmap::SetBitmap(const wxBitmap& bitmap) {
  m_bmpNormal = bitmap;
  RegreyDisabled();
  InvalidateBestSize();
  Redraw();
}

void ZQNStaticBitmap::SetHoverBitmap(const wxBitmap& bitmap) {
  m_bmpHover = bitmap;
  InvalidateBestSize();
  if (m_nState == kHover) Redraw();
}

void ZQNStaticBitmap::SetPressedBitmap(const wxBitmap& bitmap) {
  m_bmpPressed = bitmap;
  InvalidateBestSize();
  if (m_nState == kPressed) Redraw();
}

void ZQNStaticBitmap::SetSelectedBitmap(const wxBitmap& bitmap) {
  m_bmpSelected = bitmap;
  InvalidateBestSize();
  if (m_bSelected) Redraw();
}

void ZQNStaticBitmap::SetDisabledBitmap(const wxBitmap& bitmap) {
  // From here on RegreyDisabled no longer replaces the disabled picture, even if the bitmap given
  // is an invalid one.
  m_bHasDisabledBitmap = true;
  m_bmpDisabled = bitmap;
  InvalidateBestSize();
  if (m_nState == kNormal && !IsEnabled()) Redraw();
}

void ZQNStaticBitmap::SetBackgroundBitmap(const wxBitmap& bitmap) {
  m_bmpBackground = bitmap;
  m_bTileBackground = true;
}

void ZQNStaticBitmap::SetSelected(bool selected) {
  if (selected == m_bSelected) return;
  m_bSelected = selected;
  Redraw();
}

bool ZQNStaticBitmap::Disable() {
  const bool done = Enable(false);
  Redraw();
  return done;
}

bool ZQNStaticBitmap::Enable(bool enable) {
  const bool done = wxControl::Enable(enable);
  Redraw();
  return done;
}

bool ZQNStaticBitmap::SetBackgroundColour(const wxColour& colour) {
  const bool done = wxControl::SetBackgroundColour(colour);
  RegreyDisabled();
  Redraw();
  return done;
}

void ZQNStaticBitmap::OnSysColourChanged(wxSysColourChangedEvent& event) {
  RegreyDisabled();
  Redraw();
  event.Skip();
}

// Nothing is erased because OnPaint covers the whole client area from the buffer; erasing first
// would flicker.
void ZQNStaticBitmap::OnEraseBackground(wxEraseEvent&) {}

void ZQNStaticBitmap::OnMove(wxMoveEvent& event) { event.Skip(); }

void ZQNStaticBitmap::OnKillFocus(wxFocusEvent& event) { event.Skip(); }

// A capture taken away changes nothing; the toolkit asks that its loss be handled.
void ZQNStaticBitmap::OnCaptureLost(wxMouseCaptureLostEvent&) {}

// Width and height grow separately: pictures of 16x16 and 20x12 give 20x16, and with a frame 24x22
// at normal scale. The result is cached, so a setter that changes a picture must call
// InvalidateBestSize.
wxSize ZQNStaticBitmap::DoGetBestSize() const {
  wxSize best(0, 0);
  for (const wxBitmap* b : {&m_bmpNormal, &m_bmpDisabled, &m_bmpHover, &m_bmpPressed})
    if (b->IsOk()) best.IncTo(b->GetSize());
  if (m_bFrame) best += FromDIP(wxSize(4, 6));
  CacheBestSize(best);
  return best;
}

void ZQNStaticBitmap::SendClick() {
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  InitCommandEvent(click);
  // Through the control's own handlers, then up to its parents.
  HandleWindowEvent(click);
}

// Asks for the real pointer position, since a captured mouse also reports from outside the window.
// The far edges are outside: a width of 20 takes x from 0 to 19.
bool ZQNStaticBitmap::PointerInside() const {
  const wxPoint p = ScreenToClient(wxGetMousePosition());
  const wxSize size = GetSize();
  return p.x >= 0 && p.x < size.x && p.y >= 0 && p.y < size.y;
}

// Follows the fallback from pressed to hover to normal picture, so that OnMouse can skip a redraw
// that would change nothing. Without a pressed picture, going from hover to pressed looks the
// same.
int ZQNStaticBitmap::ShownLook(int state) const {
  if (state == kPressed && !m_bmpPressed.IsOk()) state = kHover;
  if (state == kHover && !m_bmpHover.IsOk()) state = kNormal;
  return state;
}

// A press takes the capture, so the drag is followed outside the window: leaving sets the state to
// normal, coming back sets it to pressed again. A release therefore clicks only when the pointer
// is still inside. While disabled, only leaving changes the state.
void ZQNStaticBitmap::OnMouse(wxMouseEvent& event) {
  const int old = m_nState;
  int now = old;
  const wxEventType type = event.GetEventType();
  if (!IsEnabled()) {
    now = type == wxEVT_LEAVE_WINDOW ? kNormal : old;
  } else if (type == wxEVT_ENTER_WINDOW) {
    now = event.LeftIsDown() && HasCapture() ? kPressed : kHover;
  } else if (type == wxEVT_LEAVE_WINDOW) {
    now = kNormal;
  } else if (type == wxEVT_LEFT_DOWN) {
    if (!HasCapture()) CaptureMouse();
    now = kPressed;
  } else if (type == wxEVT_LEFT_UP) {
    // The capture is given up before the click is sent, so a handler that opens a window does not
    // find the mouse still held.
    if (HasCapture()) ReleaseMouse();
    if (old == kPressed) SendClick();
    now = PointerInside() ? kHover : kNormal;
  } else if (type == wxEVT_LEFT_DCLICK) {
    // The second press of a quick pair comes as a double click and counts as a click of its own.
    // Setting hover keeps the release that follows from sending another.
    SendClick();
    now = kHover;
  } else if (event.LeftIsDown() && HasCapture()) {
    const bool inside = PointerInside();
    if (old == kNormal && inside)
      now = kPressed;
    else if (old != kNormal && !inside)
      now = kNormal;
  }
  if (now != old) {
    m_nState = now;
    // A frame can differ between states that share a picture, so a framed control is redrawn at
    // each change.
    if (m_bFrame || ShownLook(old) != ShownLook(now)) Redraw();
  }
  event.Skip();
}

// Disabled comes before selected, and selected before hover and pressed. A picture made for the
// state replaces the drawn frame; the frame appears only where the normal picture has to stand in,
// and not at all when idle.
void ZQNStaticBitmap::DrawBuffer(wxDC& dc, int w, int h, bool& framed) {
  wxBitmap picture = m_bmpNormal;
  bool frame = m_bFrame;
  bool pushed = m_bSelected && m_bFrame;
  if (!IsEnabled()) {
    if (m_bmpDisabled.IsOk()) {
      picture = m_bmpDisabled;
      frame = false;
    }
  } else if (pushed) {
    if (m_bmpSelected.IsOk() || m_bmpPressed.IsOk()) {
      picture = m_bmpSelected.IsOk() ? m_bmpSelected : m_bmpPressed;
      frame = false;
    }
  } else if (m_nState == kHover) {
    if (m_bmpHover.IsOk()) {
      picture = m_bmpHover;
      frame = false;
    }
  } else if (m_nState == kPressed) {
    pushed = true;
    if (m_bmpPressed.IsOk() || m_bmpHover.IsOk()) {
      picture = m_bmpPressed.IsOk() ? m_bmpPressed : m_bmpHover;
      frame = false;
    }
  } else {
    frame = false;
  }

  const auto sys = [](wxSystemColour c) { return wxSystemSettings::GetColour(c); };
  // c1 to c2 is the fill from top to bottom, c3 the top and left edge, c4 the bottom and right
  // edge.
  wxColour c1, c2, c3, c4;
  if (!pushed) {
    c1 = sys(wxSYS_COLOUR_BTNHIGHLIGHT);
    c2 = sys(wxSYS_COLOUR_ACTIVEBORDER);
    c3 = sys(wxSYS_COLOUR_BTNSHADOW);
    c4 = sys(wxSYS_COLOUR_3DDKSHADOW);
  } else if (!m_bSelected) {
    c1 = c2 = sys(wxSYS_COLOUR_BTNSHADOW);
    c3 = sys(wxSYS_COLOUR_3DDKSHADOW);
    c4 = sys(wxSYS_COLOUR_BTNFACE);
  } else {
    c1 = c2 = sys(wxSYS_COLOUR_BTNHIGHLIGHT);
    c3 = sys(wxSYS_COLOUR_3DDKSHADOW);
    c4 = sys(wxSYS_COLOUR_3DLIGHT);
  }

  const wxColour bg = GetBackgroundColour();
  dc.SetBackground(wxBrush(bg));
  dc.Clear();
  if (frame) {
    dc.SetBrush(wxBrush(c1));
    dc.SetPen(wxPen(bg, 1));
    dc.DrawRoundedRectangle(0, 0, w, h, 4.0);
    for (int y = 1; y <= h - 2; ++y) {
      // Squaring keeps the top colour longer: halfway down, only a quarter of c2 is mixed in.
      const double v = (double(y) / h) * (double(y) / h);
      // The fill follows the rounded corners: at h = 20, rows 1 and 2 are inset by 3 and 2, rows
      // 17 and 18 by 2 and 3, and those between by 1.
      const int inset = y == 1 ? 3 : y == 2 ? 2 : y > h - 4 ? y - h + 5 : 1;
      dc.SetPen(wxPen(MixStaticBitmapColours(c1, 1 - v, c2, v), 1));
      dc.DrawLine(inset, y, w - inset, y);
    }
  }
  // Centred over the fill but under the edge lines. A picture larger than the control gets a
  // negative offset and is cut on both sides.
  if (picture.IsOk()) dc.DrawBitmap(picture, (w - picture.GetWidth()) / 2, (h - picture.GetHeight()) / 2, true);
  if (frame) {
    dc.SetPen(wxPen(c3, 1));
    dc.DrawLine(3, 0, w - 3, 0);
    // g moves the edge pixels inwards at the corners. The mixed colours turn c3 gradually into c4
    // at the top right and bottom left, where the two edges meet.
    for (int y = 1; y <= h - 2; ++y) {
      int g = 0;
      wxColour left = c3, right = c4;
      if (y == 1) {
        g = 2;
        right = MixStaticBitmapColours(c3, 0.5, c4, 0.5);
      } else if (y == 2) {
        g = 1;
        right = MixStaticBitmapColours(c3, 0.25, c4, 0.75);
      } else if (y == h - 3) {
        g = 1;
        left = MixStaticBitmapColours(c3, 0.75, c4, 0.25);
      } else if (y == h - 2) {
        g = 2;
        left = MixStaticBitmapColours(c3, 0.5, c4, 0.5);
      }
      DrawStaticBitmapPixel(dc, g, y, left);
      DrawStaticBitmapPixel(dc, w - g - 1, y, right);
    }
    dc.SetPen(wxPen(c4, 1));
    dc.DrawLine(3, h - 1, w - 3, h - 1);
    // The four corner pixels are half background, which softens the curve.
    const wxColour m = MixStaticBitmapColours(c3, 0.5, c4, 0.5);
    DrawStaticBitmapPixel(dc, w - 2, 1, MixStaticBitmapColours(bg, 0.5, m, 0.5));
    DrawStaticBitmapPixel(dc, 1, h - 2, MixStaticBitmapColours(bg, 0.5, m, 0.5));
    DrawStaticBitmapPixel(dc, 1, 1, MixStaticBitmapColours(bg, 0.5, c3, 0.5));
    DrawStaticBitmapPixel(dc, w - 2, h - 2, MixStaticBitmapColours(bg, 0.5, c4, 0.5));
  }
  framed = frame;
}

void ZQNStaticBitmap::OnPaint(wxPaintEvent&) {
  // A paint handler must create its wxPaintDC even when it draws nothing, so this comes before the
  // early return.
  wxPaintDC dc(this);
  const wxSize client = GetClientSize();
  if (!IsShown() || client.x < 1 || client.y < 1) return;
  // A new buffer has no defined content, so it is marked dirty and filled before it is copied.
  if (!m_pBuffer || !m_pBuffer->IsOk() || m_pBuffer->GetSize() != client) {
    delete m_pBuffer;
    m_pBuffer = new wxBitmap(client);
    m_bDirty = true;
  }
  bool framed = false;
  if (m_bDirty) {
    // The inner block lets go of the buffer at its end; a bitmap can be selected into only one
    // memory dc at a time.
    wxMemoryDC memory(*m_pBuffer);
    DrawBuffer(memory, client.x, client.y, framed);
    m_bDirty = false;
  }
  if (m_bTileBackground && !framed) {
    wxMemoryDC memory(*m_pBuffer);
    CUPaintDC::bitmapRepeat(&memory, m_bmpBackground, wxRect(client), false, true);
    if (m_bmpNormal.IsOk())
      memory.DrawBitmap(m_bmpNormal, (client.x - m_bmpNormal.GetWidth()) / 2,
                        (client.y - m_bmpNormal.GetHeight()) / 2, true);
  }
  dc.DrawBitmap(*m_pBuffer, 0, 0, false);
}

// Blends towards the background rather than removing colour; weight is the share the source keeps.
// If a step fails, the source itself comes back.
wxBitmap MakeDisabledBitmap(const wxBitmap& source, const wxColour& background, float weight) {
  if (!source.IsOk()) return source;
  const wxImage image = source.ConvertToImage();
  if (!image.IsOk() || !image.GetData()) return source;
  const int w = image.GetWidth(), h = image.GetHeight();
  wxImage grey(w, h, false);
  // The weight becomes 0 to 256 so that a shift by 8 can divide: 0.5 gives 128, and 200 over a
  // background of 100 becomes 150.
  const unsigned c = (unsigned short)(std::min(std::max(weight, 0.0f), 1.0f) * 256 + 0.5);
  const unsigned char bg[3] = {background.Red(), background.Green(), background.Blue()};
  const unsigned char* from = image.GetData();
  unsigned char* to = grey.GetData();
  for (int i = 0; i < w * h; ++i)
    for (int k = 0; k < 3; ++k) to[i * 3 + k] = (unsigned char)((c * from[i * 3 + k] + (256 - c) * bg[k]) >> 8);
  if (image.HasAlpha()) {
    // Transparency is copied unblended, so the picture keeps its outline.
    grey.SetAlpha();
    std::copy(image.GetAlpha(), image.GetAlpha() + w * h, grey.GetAlpha());
  }
  wxBitmap result(grey);
  return result.IsOk() ? result : source;
}

namespace {

// Makes a new font at each call and nothing here deletes it, so callers keep the reference in a
// static.
const wxFont& SharedStaticBitmapFont(int size, wxFontWeight weight) {
  return *new wxFont(size, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, weight, false, "Tahoma", wxFONTENCODING_DEFAULT);
}

}  // namespace

// Made at the first call, not at program start; later calls return the same font.
const wxFont& FontNormal() {
  static const wxFont& font = SharedStaticBitmapFont(8, wxFONTWEIGHT_NORMAL);
  return font;
}

const wxFont& FontNormalBold() {
  static const wxFont& font = SharedStaticBitmapFont(8, wxFONTWEIGHT_BOLD);
  return font;
}

const wxFont& FontLargeBold() {
  static const wxFont& font = SharedStaticBitmapFont(10, wxFONTWEIGHT_BOLD);
  return font;
}
