/*
 * Holds one process-wide language number in an atomic, so threads set and read it without a lock.
 */
#include "platform/os/UILanguage.h"

#include <atomic>

#include <wx/intl.h>

namespace qvos {

namespace {
std::atomic<int> g_language{wxLANGUAGE_DEFAULT};
}  // namespace

void SetUILanguage(int language) { g_language.store(language); }

int UILanguage() { return g_language.load(); }

wxString UILanguageCanonicalName() {
  // Loaded once, so the check and the lookup see the same language.
  const int language = g_language.load();
  if (language == wxLANGUAGE_DEFAULT) return wxString();
  const wxLanguageInfo* info = wxLocale::GetLanguageInfo(language);
  return info ? info->CanonicalName : wxString();
}

}  // namespace qvos
