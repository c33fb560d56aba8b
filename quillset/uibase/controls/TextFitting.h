// Fitting texts to pixel widths and building two-column tool-tip texts, over
// the measuring seam so the rules run the same on any measurer.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "quillset/uitext/TextMeasurer.h"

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
// The fewest blanks at least `width` wide; none when no text is narrower, or
// when a blank has no width. Runs of blanks are taken to grow with their
// length, so a few runs are measured rather than every one.
wxString BlanksToWidth(const TextMeasurer& measurer, int width);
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

// A measurer that also gives heights, for the rules that count lines.
class TextExtentMeasurer : public TextMeasurer {
 public:
  virtual int TextHeight(const wxString& text) const = 0;
};

// How EllipsizeText shortens: at the end ("..."), before the last three
// characters ("...."), or in the middle ("...").
enum : int { kEllipsizeEnd = 0, kEllipsizeBeforeLastThree = 1, kEllipsizeMiddle = 2 };
// Shortens the text until it is strictly narrower than `maxWidth`, as the
// mode says. The empty text when even the shortest form is too wide; any other
// mode leaves the text as it is.
wxString EllipsizeText(const wxString& text, int mode, const TextMeasurer& measurer, int maxWidth);
// Appends the first n lines of a text of more than n lines to `out`, the last
// of them ending in "..." and the text's closing quotation marks or full stops.
// Appends nothing for a text of at most n lines (or n below 1).
void LimitTextLines(const wxString& text, int n, wxString& out);
// Breaks before the character that would make a line reach the width; a
// character as wide as the width alone gets a line of its own. With a height
// limit (-1: none), stops at the first line that would pass it.
wxString WrapTextByCharacters(const wxString& text, const TextExtentMeasurer& measurer, int width,
                              int heightLimit);
// Breaks between words; a word wider than the width is broken by characters.
wxString WrapTextAtSpaces(const wxString& text, const TextMeasurer& measurer, int width);
// Wraps each paragraph at spaces and keeps at most 2 of its lines (3 when the
// text has fewer than five line feeds); every paragraph ends with "\n".
wxString WrapParagraphs(const wxString& text, const TextMeasurer& measurer, int width);
// Breaks between words, or by characters for a text without spaces, for the
// languages "zh" and "ja", and whenever one word alone does not fit.
wxString WrapTextWithDC(const wxString& text, const TextExtentMeasurer& measurer, int width,
                        const wxString& language);
