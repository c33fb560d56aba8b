// Fitting texts to pixel widths and building two-column tool-tip texts, over
// the measuring seam so the rules run the same on any measurer.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "quillset/dllapi1_1/TextMeasurer.h"

// Shortens the text until it and "..." are narrower than `width`, then appends
// "...". False (text unchanged) when the text is already narrower.
bool ShortenText(const TextMeasurer& measurer, wxString& text, int width);
// Breaks the text at blanks, else commas, else after the character that does
// not fit; lines joined by "\n". With padLeft each line is led by blanks until
// it is wider than `width`. False (text unchanged) when no line was stored.
bool SplitTextIntoLines(const TextMeasurer& measurer, wxString& text, int width, bool padLeft);
// Appends blanks while the text with one more is not wider than `width`;
// returns the width of the first text that was too wide.
int PadTextToWidth(const TextMeasurer& measurer, wxString& text, int width);
// Largest width of the texts; 0 for none.
int GetMaxTextWidth(const TextMeasurer& measurer, const wxArrayString& texts);
// Pads every non-empty label to the widest label's width (measured with
// `widthMeasurer`, padded with `padMeasurer`); returns that width.
int PadLabels(const TextMeasurer& widthMeasurer, const TextMeasurer& padMeasurer, wxArrayString& labels);
// Label column and value column, one line per value; the first line is padded
// so the tip is as wide as the widest label plus the widest value. `labels`
// must hold at least as many entries as `values`.
wxString FormatToolTipText(const TextMeasurer& labelMeasurer, const TextMeasurer& padMeasurer,
                           const TextMeasurer& valueMeasurer, const wxArrayString& labels,
                           const wxArrayString& values);
