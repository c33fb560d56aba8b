#include "quillset/uibase/controls/TextFitWindow.h"

#include <algorithm>

#include <wx/anybutton.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/window.h>

#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/StaticBitmap.h"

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

wxString CurrentLocaleLanguage() {
  const wxLocale* locale = wxGetLocale();
  if (!locale) return wxString();
  return locale->GetCanonicalName().BeforeFirst('_');
}

wxString WrapTextWithDC(const wxString& text, const wxWindow& window, int width) {
  return WrapTextWithDC(text, WindowFontMeasurer(window), width, CurrentLocaleLanguage());
}

wxBitmap MakeTextBitmap(const wxSize& size, const wxPoint& pos, const wxFont& font, const wxString& text,
                        const wxColour& colour) {
  if (size.x <= 0 || size.y <= 0) return wxBitmap();
  const wxArrayString lines = wxSplit(text, '\n', '\0');
  wxBitmap ink(size);
  wxMemoryDC dc(ink);
  wxFont drawn = font;
  const auto widest = [&] {
    int w = 0;
    for (const wxString& line : lines) w = std::max(w, dc.GetTextExtent(line).x);
    return w;
  };
  dc.SetFont(drawn);
  while (widest() > size.x - 2 && drawn.GetPointSize() > 7) {
    drawn.SetPointSize(drawn.GetPointSize() - 1);
    dc.SetFont(drawn);
  }
  // Black on white, then the darkness becomes the opacity of the colour.
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetTextForeground(*wxBLACK);
  int y = pos.y;
  for (const wxString& line : lines) {
    dc.DrawText(line, pos.x, y);
    y += dc.GetTextExtent(line.empty() ? wxString("X") : line).y;
  }
  dc.SelectObject(wxNullBitmap);
  wxImage image = ink.ConvertToImage();
  image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (int i = 0; i < size.x * size.y; ++i) {
    const int grey = (rgb[i * 3] + rgb[i * 3 + 1] + rgb[i * 3 + 2]) / 3;
    alpha[i] = (unsigned char)((255 - grey) * colour.Alpha() / 255);
    rgb[i * 3] = colour.Red();
    rgb[i * 3 + 1] = colour.Green();
    rgb[i * 3 + 2] = colour.Blue();
  }
  return wxBitmap(image);
}

void MakeTextButtonFaces(const wxString& label, wxWindow& measureWindow, wxAnyButton& button) {
  const wxFont& font = FontNormalBold();
  measureWindow.SetFont(font);
  int lw = 0, lh = 0;
  measureWindow.GetTextExtent(label, &lw, &lh);
  measureWindow.SetFont(*wxNORMAL_FONT);
  const int width = lw < 80 ? 80 : lw + 10;
  const wxPoint at(lw < 80 ? (80 - lw) / 2 : 5, (15 - lh) / 2);
  button.SetBitmap(MakeTextBitmap(wxSize(width, 15), at, font, label, *wxBLACK));
  button.SetBitmapDisabled(MakeTextBitmap(wxSize(width, 15), at, font, label, wxColour(190, 190, 190, 255)));
}
