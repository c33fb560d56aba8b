// The theme's colours for what the windows draw themselves, kept readable:
// a text colour given by a caller is moved just far enough to read on its
// background (Contrast.h), and texts without one take the theme's.
#pragma once

#include <wx/colour.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "quillset/uibase/paint/PaintRules.h"

namespace qvpaint {

Rgb ToRgb(const wxColour& colour);
wxColour ToColour(Rgb colour);

// `preferred` (the theme's colour of `role` when not valid) as it reads on
// the background.
wxColour ReadableText(const wxColour& preferred, const wxColour& background,
                      wxSystemColour role = wxSYS_COLOUR_WINDOWTEXT);
// The theme's text colour of `role` where it reads on the background; else
// black on a light background, white on a dark one.
wxColour ThemeTextOn(const wxColour& background, wxSystemColour role = wxSYS_COLOUR_WINDOWTEXT);
// A window that keeps a background of its own in every theme: that
// background, and a text colour that reads on it (the theme's where it
// does), which its texts made after it inherit; labels made before it get
// it too.
void SetColours(wxWindow* window, const wxColour& background);
// A native field (text, spin) on a window of fixed colours keeps the theme's
// own face: its text is the theme's on that face, not the fixed window's
// text that it would inherit (black on a dark theme's field).
void KeepThemeField(wxWindow* field);
// What stands behind a window that paints on its parent: the background of
// the nearest window up its chain that has one of its own, else the
// theme's.
wxColour BackgroundBehind(const wxWindow* window);
// The colour for a text the window paints itself: its own foreground (the
// theme's text without one), readable on what stands behind it.
wxColour TextColourOf(const wxWindow* window);
// Whether the theme's window background is dark.
bool IsDarkTheme();

}  // namespace qvpaint
