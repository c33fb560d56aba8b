/*
 * Connects the text-fitting rules to real fonts and draws text into bitmaps with transparency. The
 * wrapping and shortening functions build a temporary measurer around the window or device context
 * and hand over to the overloads that do the work. MakeTextBitmap finds a font size that fits,
 * draws in black and white, then turns the drawn brightness into alpha; the other bitmap functions
 * prepare its input.
 */
#include "quillset/uibase/controls/TextFitWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/anybutton.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/window.h>

#include "platform/os/UILanguage.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/StaticBitmap.h"

// A null m_font makes GetTextExtent use the window's own font. The measurer keeps only a reference
// and a pointer, so the window and the font must outlive it.
int WindowFontMeasurer::TextWidth(const wxString& text) const {
  int w = 0, h = 0;
  m_window.GetTextExtent(text, &w, &h, nullptr, nullptr, m_font);
  return w;
}

int WindowFontMeasurer::TextHeight(const wxString& text) const {
  int w = 0, h = 0;
  m_window.GetTextExtent(text, &w, &h, nullptr, nullptr, m_font);
  return h;
}

wxString EllipsizeText(const wxString& text, int mode, const wxWindow* window, int maxWidth, wxDC* dc,
                       const wxFont* font) {
  if (window) return EllipsizeText(text, mode, WindowFontMeasurer(*window, font), maxWidth);
  if (dc) return EllipsizeText(text, mode, DCTextMeasurer(*dc), maxWidth);
  return text;
}

wxString WrapTextByCharacters(const wxString& text, const wxWindow& window, int width, int heightLimit) {
  return WrapTextByCharacters(text, WindowFontMeasurer(window), width, heightLimit);
}

wxString WrapTextAtSpaces(const wxString& text, const wxWindow& window, int width, const wxFont* font) {
  return WrapTextAtSpaces(text, WindowFontMeasurer(window, font), width);
}

wxString WrapParagraphs(const wxString& text, const wxWindow& window, int width, const wxFont* font) {
  return WrapParagraphs(text, WindowFontMeasurer(window, font), width);
}

// A name without an underscore is returned whole, so "de" stays "de".
wxString CurrentLocaleLanguage() { return qvos::UILanguageCanonicalName().BeforeFirst('_'); }

wxString WrapTextWithDC(const wxString& text, const wxWindow& window, int width) {
  return WrapTextWithDC(text, WindowFontMeasurer(window), width, CurrentLocaleLanguage());
}

wxBitmap MakeTextBitmap(const wxSize& box, const wxPoint& pos, const wxFont& font, const wxArrayString& lines,
                        const wxColour& colour, int align, int spacing) {
  // Light text is drawn white on black, dark text black on white; the
  // drawn grey becomes the opacity of the text colour.
  const bool light = 0.3 * colour.Red() + 0.59 * colour.Green() + 0.11 * colour.Blue() >= 127.5;
  // A memory device context needs a bitmap selected into it before use; one pixel is enough for
  // measuring.
  wxBitmap scratch(1, 1);
  wxMemoryDC measure(scratch);
  wxFont fitted = font;
  int widest = 0, total = 0;
  std::vector<wxSize> sizes;
  // The sizes are rebuilt on each round so that they match the font finally used. With a box 100
  // wide, a widest line of 104 exceeds 98 and the next smaller size is tried. At 7 points the loop
  // ends even if the text is still too wide.
  for (int points = font.GetPointSize();; --points) {
    fitted.SetPointSize(points);
    measure.SetFont(fitted);
    widest = total = 0;
    sizes.clear();
    for (const wxString& line : lines) {
      // An empty line borrows the height of "i" but counts as 0 wide, so it keeps its place
      // without widening the bitmap.
      wxSize extent = measure.GetTextExtent(line.empty() ? wxString("i") : line);
      if (line.empty()) extent.x = 0;
      sizes.push_back(extent);
      widest = std::max(widest, extent.x);
      total += extent.y + spacing;
    }
    if (box.x == -1 || widest <= box.x - 2 || points <= 7) break;
  }
  measure.SelectObject(wxNullBitmap);
  const int width = box.x == -1 ? widest : box.x;
  const int height = box.y == -1 ? total : box.y;
  // No lines with an automatic width give width 0, which ends here with an invalid bitmap.
  if (width <= 0 || height <= 0) return wxBitmap();
  wxBitmap ink(width, height);
  if (!ink.IsOk()) return ink;
  wxMemoryDC dc(ink);
  dc.SetBackground(light ? *wxBLACK_BRUSH : *wxWHITE_BRUSH);
  dc.Clear();
  if (!lines.empty()) {
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(light ? *wxWHITE : *wxBLACK);
    dc.SetFont(fitted);
    int x = pos.x;
    if (x == -1) x = (align & wxALIGN_CENTER_HORIZONTAL) ? width / 2 : (align & wxALIGN_RIGHT) ? width : 0;
    int y = pos.y;
    if (y == -1)
      y = (align & wxALIGN_CENTER_VERTICAL) ? height / 2 - total / 2 : (align & wxALIGN_BOTTOM) ? height - total : 0;
    else
      y = (align & wxALIGN_CENTER_VERTICAL) ? y - total / 2 : (align & wxALIGN_BOTTOM) ? y - total : y;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int lw = sizes[i].x;
      const int at = (align & wxALIGN_CENTER_HORIZONTAL) ? x - lw / 2 : (align & wxALIGN_RIGHT) ? x - lw : x;
      if (!lines[i].empty()) dc.DrawText(lines[i], at, y);
      y += sizes[i].y + spacing;
    }
  }
  // The bitmap must be released from the device context before its pixels are read.
  dc.SelectObject(wxNullBitmap);
  wxImage image = ink.ConvertToImage();
  image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (int i = 0; i < width * height; ++i) {
    // On the dark-text path a grey of 64 becomes alpha 191; on the light-text path it stays 64.
    // Writing the plain colour into every pixel keeps black or white from the drawing out of the
    // soft edges.
    const int grey = int(std::lround(0.3 * rgb[i * 3] + 0.59 * rgb[i * 3 + 1] + 0.11 * rgb[i * 3 + 2]));
    alpha[i] = (unsigned char)(light ? grey : 255 - grey);
    rgb[i * 3] = colour.Red();
    rgb[i * 3 + 1] = colour.Green();
    rgb[i * 3 + 2] = colour.Blue();
  }
  return wxBitmap(image);
}

wxBitmap MakeTextBitmapFromText(const wxSize& box, const wxPoint& pos, const wxFont& font, const wxString& text,
                                const wxColour& colour, int align, int spacing) {
  // An empty line between two breaks stays; a final break adds none.
  wxArrayString lines;
  wxString line;
  for (wxUniChar c : text) {
    if (c == '\n') {
      lines.Add(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // "a\n\nb\n" gives the three lines "a", "" and "b".
  if (!line.empty()) lines.Add(line);
  return MakeTextBitmap(box, pos, font, lines, colour, align, spacing);
}

wxBitmap MakeTextBitmap(const wxSize& size, const wxPoint& pos, const wxFont& font, const wxString& text,
                        const wxColour& colour) {
  if (size.x <= 0 || size.y <= 0) return wxBitmap();
  return MakeTextBitmapFromText(size, pos, font, text, colour, 0, 0);
}

void MakeTextButtonFaces(const wxString& label, wxWindow& measureWindow, wxAnyButton& button) {
  const wxFont& font = FontNormalBold();
  measureWindow.SetFont(font);
  int lw = 0, lh = 0;
  measureWindow.GetTextExtent(label, &lw, &lh);
  // The window is left with the toolkit's normal font, whatever font it had on entry.
  measureWindow.SetFont(*wxNORMAL_FONT);
  const int narrowest = measureWindow.FromDIP(80), pad = measureWindow.FromDIP(10), height = measureWindow.FromDIP(15);
  const int width = lw < narrowest ? narrowest : lw + pad;
  // At a scale of 1, a label 50 wide gets an 80-wide face and starts at 15, while a label 100 wide
  // gets a 110-wide face and starts at 5.
  const wxPoint at(lw < narrowest ? (narrowest - lw) / 2 : pad / 2, (height - lh) / 2);
  button.SetBitmap(MakeTextBitmap(wxSize(width, height), at, font, label, *wxBLACK));
  button.SetBitmapDisabled(MakeTextBitmap(wxSize(width, height), at, font, label, wxColour(190, 190, 190, 255)));
}
