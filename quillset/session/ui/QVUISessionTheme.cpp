/*
 * Gives every ThemeConfig its own copy of three default colours, which the getters return and the
 * setters replace for that object alone.
 */
#include "quillset/session/ui/ThemeConfig.h"

namespace {

// The process-wide defaults, made once from their colour texts.
const wxColour& ThemeDefaultFirst() {
  // Built on the first call, not at load time, so no colour text is parsed before a theme is
  // needed. The constructor copies from the reference, and later calls reuse the same object.
  static const wxColour colour("#282C37");
  return colour;
}
const wxColour& ThemeDefaultSecond() {
  static const wxColour colour("#FFFFFF");
  return colour;
}
const wxColour& ThemeDefaultThird() {
  static const wxColour colour("#6CADE5");
  return colour;
}

}  // namespace

ThemeConfig::ThemeConfig()
    : m_firstColour(ThemeDefaultFirst()), m_secondColour(ThemeDefaultSecond()), m_thirdColour(ThemeDefaultThird()) {}

ThemeConfig::~ThemeConfig() = default;

wxColour ThemeConfig::GetFirstColour() const { return m_firstColour; }
void ThemeConfig::SetFirstColour(const wxColour& colour) { m_firstColour = colour; }
wxColour ThemeConfig::GetSecondColour() const { return m_secondColour; }
void ThemeConfig::SetSecondColour(const wxColour& colour) { m_secondColour = colour; }
wxColour ThemeConfig::GetThirdColour() const { return m_thirdColour; }
void ThemeConfig::SetThirdColour(const wxColour& colour) { m_thirdColour = colour; }
