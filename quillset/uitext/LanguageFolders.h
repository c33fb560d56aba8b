// The user-interface language with the toolkit's translations, and the
// library's folders: what the texts, pictures and windows read of the
// process's set-up. The registry fills the folders when a server starts and
// sets the language the server asks for.
#pragma once

#include <mutex>
#include <vector>

#include <wx/string.h>

class QVLanguageFolders {
 public:
  QVLanguageFolders();
  QVLanguageFolders(const QVLanguageFolders&) = delete;
  QVLanguageFolders& operator=(const QVLanguageFolders&) = delete;

  // Picks the toolkit language of the language index (0 to 23; anything else is
  // plain English), makes the toolkit's translations of it, loads the language
  // file and adds the toolkit's catalogs. The process's locale is left as the
  // host set it.
  void SetUILanguage(int index);
  // The folders a language file and the catalogs are looked for in, in turn:
  // "Resources/" beside the library, then in the installed data folder; none
  // while the module folder is unknown.
  std::vector<wxString> ResourceFolders() const;
  // "en", "fr", "pt_BR", ... for the current language; "en" for any other.
  wxString GetLanguageCode() const;
  int GetLanguage() const;

  // Held while the folders are filled or the language changes (re-entrant).
  std::recursive_mutex& Lock() const { return m_lock; }

  // Filled by the first SetUILanguage (or server, or session) when still
  // empty.
  wxString moduleFolder;
  wxString userDataFolder;

 private:
  int language;
  mutable std::recursive_mutex m_lock;
};

// The process's language and folders.
QVLanguageFolders& GetLanguageFolders();

// Whether the language shows times on a 12-hour clock: English (U.S.), Chinese
// (Traditional), Japanese or Korean. Worked out at the first call and kept.
bool UsesTwelveHourClock();

// The toolkit language identifier of a language index, and its code.
int LanguageOfIndex(int index);
wxString LanguageCodeOf(int language);
