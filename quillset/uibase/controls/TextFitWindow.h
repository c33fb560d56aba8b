// The text-fitting rules measured in a window (its font, or a given one) or a
// device context, and the faces of text bitmap buttons.
#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "quillset/uibase/controls/TextFitting.h"

class wxAnyButton;
class wxDC;
class wxWindow;

// Measures in the window, with `font` in place of the window's font when given.
class WindowFontMeasurer : public TextExtentMeasurer {
 public:
  WindowFontMeasurer(const wxWindow& window, const wxFont* font = nullptr) : m_window(window), m_font(font) {}
  int TextWidth(const wxString& text) const override;
  int TextHeight(const wxString& text) const override;

 private:
  const wxWindow& m_window;
  const wxFont* m_font;
};

// Measured in the window when one is given, else in the device context; with
// neither, the text is returned as it is.
wxString EllipsizeText(const wxString& text, int mode, const wxWindow* window, int maxWidth, wxDC* dc,
                       const wxFont* font);
wxString WrapTextByCharacters(const wxString& text, const wxWindow& window, int width, int heightLimit);
wxString WrapTextAtSpaces(const wxString& text, const wxWindow& window, int width, const wxFont* font);
wxString WrapParagraphs(const wxString& text, const wxWindow& window, int width, const wxFont* font);
// In the window's font, by the rule of the toolkit locale's language.
wxString WrapTextWithDC(const wxString& text, const wxWindow& window, int width);
// The language part of the toolkit's current locale ("zh" for "zh_CN"); empty without one.
wxString CurrentLocaleLanguage();

// A bitmap of the lines in the font and colour on a transparent ground: every
// pixel has the colour, the text's coverage is the alpha. A box width of -1
// is the widest line; with a width the font shrinks a point at a time down to
// 7 points while the widest line is wider than the width less 2; a height of
// -1 is the lines' height. -1 for a position places the text by the
// alignment bits (wxALIGN_CENTER_HORIZONTAL, wxALIGN_RIGHT,
// wxALIGN_CENTER_VERTICAL, wxALIGN_BOTTOM; centring wins).
wxBitmap MakeTextBitmap(const wxSize& box, const wxPoint& pos, const wxFont& font, const wxArrayString& lines,
                        const wxColour& colour, int align, int spacing);
// The same for a text split at "\n".
wxBitmap MakeTextBitmapFromText(const wxSize& box, const wxPoint& pos, const wxFont& font, const wxString& text,
                                const wxColour& colour, int align, int spacing);
// A text bitmap of a given size (none for an empty size).
wxBitmap MakeTextBitmap(const wxSize& size, const wxPoint& pos, const wxFont& font, const wxString& text,
                        const wxColour& colour);
// The normal (black) and disabled (grey) faces of a text button, 15 pixels
// high and at least 80 wide, with the label in the shared bold font.
void MakeTextButtonFaces(const wxString& label, wxWindow& measureWindow, wxAnyButton& button);
