#include "quillset/uibase/paint/ThemeColours.h"

#include "quillset/uibase/paint/Contrast.h"

namespace qvpaint {

Rgb ToRgb(const wxColour& colour) { return Rgb{colour.Red(), colour.Green(), colour.Blue()}; }

wxColour ToColour(Rgb colour) { return wxColour(colour.r, colour.g, colour.b); }

wxColour ThemeTextOn(const wxColour& background, wxSystemColour role) {
  const wxColour theme = wxSystemSettings::GetColour(role);
  const wxColour behind = background.IsOk() ? background : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  if (IsReadable(ToRgb(theme), ToRgb(behind))) return theme;
  // A theme of the other kind (a dark one's light text on a fixed white):
  // the plain text of a light (or dark) background.
  return IsDark(ToRgb(behind)) ? *wxWHITE : *wxBLACK;
}

wxColour ReadableText(const wxColour& preferred, const wxColour& background, wxSystemColour role) {
  if (!preferred.IsOk()) return ThemeTextOn(background, role);
  const wxColour& text = preferred;
  const wxColour behind = background.IsOk() ? background : wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  return ToColour(ReadableOn(ToRgb(behind), ToRgb(text)));
}

void SetColours(wxWindow* window, const wxColour& background) {
  window->SetBackgroundColour(background);
  window->SetForegroundColour(ThemeTextOn(background));
}

wxColour BackgroundBehind(const wxWindow* window) {
  for (const wxWindow* w = window; w; w = w->GetParent())
    // A top-level window's own is the theme's.
    if (w->UseBackgroundColour() || w->IsTopLevel()) return w->GetBackgroundColour();
  return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
}

wxColour TextColourOf(const wxWindow* window) {
  const wxColour own = window->UseForegroundColour() ? window->GetForegroundColour() : wxNullColour;
  return ReadableText(own, BackgroundBehind(window), wxSYS_COLOUR_BTNTEXT);
}

bool IsDarkTheme() { return IsDark(ToRgb(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW))); }

}  // namespace qvpaint
