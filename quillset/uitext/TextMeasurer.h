// The one seam through which text is measured for wrapping, shortening and
// fitting, so the rules run the same over a device context or a fixed width.
#pragma once

#include <wx/string.h>

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of the text in pixels.
  virtual int TextWidth(const wxString& text) const = 0;
};
