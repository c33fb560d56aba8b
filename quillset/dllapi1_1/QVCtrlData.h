// The process-wide registry: here its user-interface language, the toolkit
// locale of that language and the library's folders.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include <wx/string.h>

class QVUISession;
class wxLocale;

class QVCtrlData {
 public:
  QVCtrlData();
  virtual ~QVCtrlData();
  QVCtrlData(const QVCtrlData&) = delete;
  QVCtrlData& operator=(const QVCtrlData&) = delete;

  // Picks the toolkit language of the language index (0 to 23; anything else is
  // plain English), makes its locale, loads the language file and adds the
  // toolkit's catalogs.
  void SetUILanguage(int index);
  // "en", "fr", "pt_BR", ... for the current language; "en" for any other.
  wxString GetLanguageCode() const;
  int GetLanguage() const { return language; }

  // The registry lock: one re-entrant critical section.
  std::recursive_mutex& Lock() { return m_lock; }

  // The settings sessions by instance index; a window keeps only the index
  // and looks its session up on every use. Not owned.
  void RegisterUISession(int index, QVUISession* session);
  void UnregisterUISession(int index);
  QVUISession* FindUISession(int index);

  // Filled by the first SetUILanguage (or session) when still empty.
  wxString moduleFolder;
  wxString userDataFolder;

 private:
  int language;
  std::unique_ptr<wxLocale> locale;
  std::recursive_mutex m_lock;
  std::map<int, QVUISession*> m_sessions;
};

// The process's registry.
QVCtrlData& GetCtrlData();

// The session of the instance index, or none; the registry lock is held for
// the look-up alone.
QVUISession* GetUISession(int index);

// Whether the language shows times on a 12-hour clock: English (U.S.), Chinese
// (Traditional), Japanese or Korean. Worked out at the first call and kept.
bool UsesTwelveHourClock();

// The toolkit language identifier of a language index, and its code.
int LanguageOfIndex(int index);
wxString LanguageCodeOf(int language);
