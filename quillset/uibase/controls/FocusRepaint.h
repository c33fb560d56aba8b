// A drawn control that paints its own focus ring paints again when the
// focus comes or goes, so the ring shows where the keyboard is.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

namespace qvui {

inline void RepaintOnFocusChange(wxWindow* window) {
  auto repaint = [window](wxFocusEvent& event) {
    window->Refresh();
    event.Skip();
  };
  window->Bind(wxEVT_SET_FOCUS, repaint);
  window->Bind(wxEVT_KILL_FOCUS, repaint);
}

}  // namespace qvui
