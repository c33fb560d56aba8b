// Measures for the office view's text wrapper in a window's font: widths of
// texts, and the window's character height as the line height.
#pragma once

#include <wx/window.h>

#include "quillset/uibase/controls/TextFitting.h"

class OfficeWindowMeasurer : public TextExtentMeasurer {
 public:
  explicit OfficeWindowMeasurer(const wxWindow& window) : m_window(window) {}
  int TextWidth(const wxString& text) const override { return m_window.GetTextExtent(text).x; }
  int TextHeight(const wxString&) const override { return m_window.GetCharHeight(); }

 private:
  const wxWindow& m_window;
};
