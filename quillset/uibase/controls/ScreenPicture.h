// Pictures of windows as they stand on the screen, for the demo host's gallery
// and the window tests.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxWindow;

// Where a window stands on screen with `margin` pixels around it, kept within
// its top-level window.
wxRect ScreenRectWithMargin(wxWindow* window, int margin);
// What the screen shows there; an empty image when the window is not shown.
wxImage CaptureOnScreen(wxWindow* window, int margin = 4);
// Whether every pixel has the same colour (an empty image counts as one).
bool IsOneColour(const wxImage& image);
// Both images are valid, of one size and alike in every pixel.
bool SamePixels(const wxImage& a, const wxImage& b);
// The control a focused window belongs to: the composite control it is a
// part of, else the window itself.
wxWindow* ControlOfFocus(wxWindow* focused);
// Has the toolkit work out the Tab stops among `window`, its siblings and
// everything inside it anew (on the next idle): a container or composite
// control counts as one only while it is enabled, and an order worked out
// while a window around it was disabled passes it by once it is enabled.
void RenewTabStops(wxWindow* window);
// The window with the keyboard focus: the toolkit's answer, or, where the
// toolkit keeps none (a native choice on GTK takes it in an inner widget it
// does not track), the window whose native widget holds the focus.
wxWindow* KeyboardFocusWindow();
