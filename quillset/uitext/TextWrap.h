// Breaking labels into lines that fit a width, the sort order of text lists,
// and the grey level of a colour.
#pragma once

#include <wx/string.h>

#include "quillset/uitext/TextMeasurer.h"

// Breaks the text into lines no wider than `width`, joined by line feeds. True
// when a break was needed; false (text unchanged) when it fits on one line.
// `lineLimit` -1 means no limit; otherwise the text ends after that many lines
// with "..." in place of its last characters. `breakAnywhere` is the rule of
// languages that break between any two characters.
bool WrapTextToWidth(const TextMeasurer& measurer, wxString& text, int width, int lineLimit,
                     bool breakAnywhere);
// Whether the current locale breaks between any two characters (Japanese or
// Chinese).
bool LocaleBreaksAnywhere();

// Sort order without case, then exact: negative, zero or positive.
int CompareTextNoCaseThenCase(const wxString& a, const wxString& b);

// Grey level 0 to 255 of a colour 0xRRGGBB.
int ColourToGrey(unsigned long colour);
