// The theme's colours for what the windows draw themselves, kept readable:
// a text colour given by a caller is moved just far enough to read on its
// background (Contrast.h), and texts without one take the theme's.
#pragma once

#include <wx/colour.h>
#include <wx/settings.h>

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
// Whether the theme's window background is dark.
bool IsDarkTheme();

}  // namespace qvpaint
