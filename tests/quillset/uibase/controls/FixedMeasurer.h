// A measurer that gives every character the same width, and one that gives
// chosen characters their own widths.
#pragma once

#include <initializer_list>
#include <map>

#include <wx/arrstr.h>

#include "quillset/uitext/TextMeasurer.h"

namespace uitest {

class FixedMeasurer : public TextMeasurer {
 public:
  explicit FixedMeasurer(int charWidth = 10, std::map<wxUniChar, int> widths = {})
      : m_char(charWidth), m_widths(std::move(widths)) {}
  int TextWidth(const wxString& text) const override {
    int w = 0;
    for (wxUniChar c : text) {
      auto it = m_widths.find(c);
      w += it == m_widths.end() ? m_char : it->second;
    }
    return w;
  }

 private:
  int m_char;
  std::map<wxUniChar, int> m_widths;
};

inline wxArrayString Strings(std::initializer_list<const char*> texts) {
  wxArrayString out;
  for (const char* t : texts) out.push_back(wxString::FromUTF8(t));
  return out;
}

}  // namespace uitest
