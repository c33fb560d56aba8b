// ThemeConfig: the three themed colours that skinned bitmap buttons inherit.
#pragma once

#include <cstdint>

#include <wx/colour.h>

class ThemeConfig {
 public:
  // "#282C37", white and "#6CADE5".
  ThemeConfig();
  ThemeConfig(const ThemeConfig&) = default;
  ThemeConfig& operator=(const ThemeConfig&) = default;

  virtual wxColour GetFirstColour() const;
  virtual void SetFirstColour(const wxColour& colour);
  virtual wxColour GetSecondColour() const;
  virtual void SetSecondColour(const wxColour& colour);
  virtual wxColour GetThirdColour() const;
  virtual void SetThirdColour(const wxColour& colour);
  virtual ~ThemeConfig();

 protected:
  int32_t m_iThemeKind = 1;
  wxColour m_firstColour;
  wxColour m_secondColour;
  wxColour m_thirdColour;
};
