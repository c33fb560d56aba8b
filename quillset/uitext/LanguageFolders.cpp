#include "quillset/uitext/LanguageFolders.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <set>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>

#include "platform/os/Folders.h"
#include "platform/os/UILanguage.h"
#include "quillset/uitext/Translate.h"

namespace {

struct LanguageRow {
  int language;
  const char* code;
};

// By language index.
const LanguageRow kLanguages[] = {
    {wxLANGUAGE_ENGLISH_US, "en"},          {wxLANGUAGE_ENGLISH_UK, "en"},
    {wxLANGUAGE_FRENCH, "fr"},              {wxLANGUAGE_ITALIAN, "it"},
    {wxLANGUAGE_GERMAN, "de"},              {wxLANGUAGE_SPANISH, "es"},
    {wxLANGUAGE_PORTUGUESE_BRAZILIAN, "pt_BR"}, {wxLANGUAGE_DUTCH, "nl"},
    {wxLANGUAGE_JAPANESE, "ja"},            {wxLANGUAGE_CHINESE_SIMPLIFIED, "zh_CN"},
    {wxLANGUAGE_CHINESE_TRADITIONAL, "zh_TW"}, {wxLANGUAGE_SWEDISH, "sv"},
    {wxLANGUAGE_NORWEGIAN_BOKMAL, "nb"},    {wxLANGUAGE_FINNISH, "fi"},
    {wxLANGUAGE_DANISH, "da"},              {wxLANGUAGE_RUSSIAN, "ru"},
    {wxLANGUAGE_TURKISH, "tr"},             {wxLANGUAGE_POLISH, "pl"},
    {wxLANGUAGE_KOREAN, "ko_KR"},           {wxLANGUAGE_CZECH, "cs_CZ"},
    {wxLANGUAGE_VIETNAMESE, "en"},          {wxLANGUAGE_MALAY, "en"},
    {wxLANGUAGE_INDONESIAN, "en"},          {wxLANGUAGE_THAI, "en"},
};

// Catalog lookup prefixes stay registered for the process; each is added once.
std::set<wxString>& CatalogPrefixes() {
  static std::set<wxString> prefixes;
  return prefixes;
}

int g_anchor;

// Folder of the library's own file (no trailing separator), worked out once;
// empty when it cannot be found.
wxString LibraryFolder() {
  static std::once_flag once;
  static wxString folder;
  std::call_once(once, [] {
    Dl_info info{};
    char resolved[PATH_MAX];
    if (dladdr(&g_anchor, &info) == 0 || !info.dli_fname || !realpath(info.dli_fname, resolved)) return;
    wxString path = wxString::FromUTF8(resolved);
    int slash = path.Find('/', true);
    if (slash > 0) folder = path.Left(slash);
  });
  return folder;
}

}  // namespace

int LanguageOfIndex(int index) {
  if (index < 0 || index >= int(sizeof kLanguages / sizeof kLanguages[0])) return wxLANGUAGE_ENGLISH;
  return kLanguages[index].language;
}

wxString LanguageCodeOf(int language) {
  for (const auto& row : kLanguages)
    if (row.language == language) return row.code;
  return "en";
}

QVLanguageFolders::QVLanguageFolders() : language(wxLANGUAGE_DEFAULT) {}

std::vector<wxString> QVLanguageFolders::ResourceFolders() const {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  std::vector<wxString> folders;
  if (moduleFolder.empty()) return folders;
  folders.push_back(moduleFolder + "/Resources/");
  const wxString data = qvos::InstalledDataFolder(moduleFolder);
  if (!data.empty() && data != moduleFolder) folders.push_back(data + "/Resources/");
  return folders;
}

void QVLanguageFolders::SetUILanguage(int index) {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  wxLogNull quiet;
  if (moduleFolder.empty()) moduleFolder = LibraryFolder();
  language = LanguageOfIndex(index);
  qvos::SetUILanguage(language);
  // The toolkit's translations of the language, made afresh for each
  // language. The process's locale (setlocale) stays the host's: the toolkit's
  // locale object would set it, so none is made.
  auto* translations = new wxTranslations;
  translations->SetLanguage(static_cast<wxLanguage>(language));
  wxTranslations::Set(translations);
  if (language == wxLANGUAGE_ENGLISH || language == wxLANGUAGE_ENGLISH_UK ||
      language == wxLANGUAGE_ENGLISH_US) {
    ClearTranslations();
    return;
  }
  // The language file beside the library, else in the installed data folder;
  // without a folder of our own there is no file to read: stay in English.
  const std::vector<wxString> folders = ResourceFolders();
  UILanguageManager manager;
  bool loaded = false;
  for (const wxString& resources : folders) {
    if (!loaded) loaded = manager.LoadLanguageFile(resources, language);
    if (CatalogPrefixes().insert(resources).second) wxFileTranslationsLoader::AddCatalogLookupPathPrefix(resources);
  }
  if (folders.empty()) ClearTranslations();
  translations->AddStdCatalog();
  translations->AddCatalog("Tintkit", wxLANGUAGE_ENGLISH_US);
}

int QVLanguageFolders::GetLanguage() const {
  std::lock_guard<std::recursive_mutex> hold(m_lock);
  return language;
}

wxString QVLanguageFolders::GetLanguageCode() const { return LanguageCodeOf(GetLanguage()); }

QVLanguageFolders& GetLanguageFolders() {
  static QVLanguageFolders folders;
  return folders;
}

bool UsesTwelveHourClock() {
  static std::once_flag once;
  static bool twelve = false;
  std::call_once(once, [] {
    const int language = GetLanguageFolders().GetLanguage();
    twelve = language == wxLANGUAGE_ENGLISH_US || language == wxLANGUAGE_CHINESE_TRADITIONAL ||
             language == wxLANGUAGE_JAPANESE || language == wxLANGUAGE_KOREAN;
  });
  return twelve;
}
