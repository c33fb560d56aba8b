// Pictures, pixels and synthetic input for the picture-button tests.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "tests/support/GuiTest.h"

namespace uitest {

inline wxBitmap SolidBitmap(const wxColour& c, int w = 16, int h = 16) {
  wxImage image(w, h);
  image.SetRGB(wxRect(0, 0, w, h), c.Red(), c.Green(), c.Blue());
  return wxBitmap(image);
}

// The colour at (x, y); no colour outside the bitmap.
inline wxColour PixelOf(const wxBitmap& bitmap, int x, int y) {
  if (!bitmap.IsOk() || !wxRect(bitmap.GetSize()).Contains(x, y)) return wxColour();
  const wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Hands the window a mouse event as the toolkit would deliver it.
inline void SendMouse(wxWindow* window, wxEventType type, const wxPoint& at = wxPoint(4, 4), bool leftHeld = false) {
  wxMouseEvent event(type);
  event.SetPosition(at);
  event.SetLeftDown(leftHeld);
  event.SetEventObject(window);
  event.SetId(window->GetId());
  window->GetEventHandler()->ProcessEvent(event);
}

inline void SendKey(wxWindow* window, wxEventType type, int code) {
  wxKeyEvent event(type);
  event.m_keyCode = code;
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

inline bool PointerInside(const wxWindow* window) {
  return wxRect(window->GetScreenRect()).Contains(wxGetMousePosition());
}

// Moves the real pointer and waits (bounded) until it is there.
inline bool MovePointerTo(const wxPoint& screen) {
  wxUIActionSimulator sim;
  sim.MouseMove(screen);
  return qvtest::PumpUntil([&] { return wxGetMousePosition() == screen; }, 5000);
}

// Moves the real pointer out of the way of the controls under test.
inline bool ParkPointer() { return MovePointerTo(wxPoint(1260, 1010)); }

// Puts a test's frame where the other window tests' frames (at the top left
// of the shared display) do not cover it, and parks the pointer.
inline void MoveAsideForPointer(wxWindow* frame) {
  frame->Move(700, 560);
  frame->Raise();
  for (int i = 0; i < 10; ++i) qvtest::PumpEvents();
  ParkPointer();
}

// Lets go of the simulated left button when a test ends, also when it fails
// with the button held.
struct ReleaseButtonAtEnd {
  ~ReleaseButtonAtEnd() {
    if (wxGetMouseState().LeftIsDown()) {
      wxUIActionSimulator().MouseUp();
      for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
    }
  }
};

}  // namespace uitest
