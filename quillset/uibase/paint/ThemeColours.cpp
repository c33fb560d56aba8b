#include "quillset/uibase/paint/ThemeColours.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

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

namespace {

// Labels drawn on their parent's background (the toolkit's labels, check
// and radio boxes, box frames) that were made before it was set; a window
// with a background of its own keeps its texts.
void GiveLabels(wxWindow* window, const wxColour& text) {
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel() || child->UseBackgroundColour()) continue;
    const bool label = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxCheckBox*>(child) ||
                       dynamic_cast<wxRadioButton*>(child) || dynamic_cast<wxStaticBox*>(child);
    if (label && !child->UseForegroundColour()) child->SetForegroundColour(text);
    GiveLabels(child, text);
  }
}

}  // namespace

void SetColours(wxWindow* window, const wxColour& background) {
  window->SetBackgroundColour(background);
  const wxColour text = ThemeTextOn(background);
  window->SetForegroundColour(text);
  GiveLabels(window, text);
}

void KeepThemeField(wxWindow* field) {
  if (field) field->SetForegroundColour(ThemeTextOn(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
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
