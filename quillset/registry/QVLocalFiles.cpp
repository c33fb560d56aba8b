/*
 * Builds the paths of the per-printer files and keeps the UI scope in two places, a preferences
 * file and a process-wide cache. IsBriskUIScope fills the cache from the file on first need,
 * SetUIScope changes the cache alone, and SaveUIScope carries it back to the file. The
 * factory-presets marker decides whether folders and a first preference are created at all.
 */
#include "quillset/registry/QVLocalFiles.h"
#include "platform/os/Folders.h"

#include <atomic>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include "platform/os/PrivateFiles.h"
#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/session/QVUISession.h"

namespace qvfiles {
namespace {

const char kScopeKey[] = "UIScope";
// Holds -1, 0 or 1 and nothing else, since SetUIScope turns every number but 1 into 0.
std::atomic<int> g_scopeCache{-1};

// Makes one folder level privately (qvos::EnsurePrivateFolder); an existing
// link is never used.
bool MakeLevel(const wxString& path) {
  // The buffer has no data when the path cannot be converted to the file system's encoding; the
  // level then counts as not made.
  const wxScopedCharBuffer bytes = path.fn_str();
  return bytes.data() && qvos::EnsurePrivateFolder(std::string(bytes.data(), bytes.length()));
}

// Only composes the path and makes nothing: "/opt/q/lib" with "/u/data" gives
// "/u/data/DorAZ_lib.PPD".
wxString PerPrinterFolder(const wxString& moduleFolder, const wxString& userDataFolder) {
  return userDataFolder + "/DorAZ_" + GetModuleFolderName(moduleFolder) + ".PPD";
}

// Appends to lines, without their line ends; on false nothing has been added.
bool ReadLines(const wxString& path, std::vector<wxString>& lines) {
  if (!wxFileName::FileExists(path)) return false;
  wxTextFile file(path);
  if (!file.Open()) return false;
  for (size_t i = 0; i < file.GetLineCount(); ++i) lines.push_back(file.GetLine(i));
  file.Close();
  return true;
}

// Replaced whole, mode 0600, never through a link (qvos::WritePrivateFile).
bool WriteLines(const wxString& path, const std::vector<wxString>& lines) {
  std::string bytes;
  for (const wxString& line : lines) bytes += std::string((line + "\r\n").utf8_str());
  const wxScopedCharBuffer name = path.fn_str();
  return name.data() && qvos::WritePrivateFile(std::string(name.data(), name.length()), bytes);
}

}  // namespace

wxString GetUserDataFolder() {
  wxLogNull quiet;
  return qvos::UserDataFolder();
}

// A path without a slash is returned whole; one that ends in a slash gives an empty name.
wxString GetModuleFolderName(const wxString& moduleFolder) {
  const int slash = moduleFolder.Find('/', true);
  return slash == wxNOT_FOUND ? moduleFolder : moduleFolder.Mid(slash + 1);
}

wxString GetBriskFactoryPresetsPath(const wxString& moduleFolder) {
  const int slash = moduleFolder.Find('/', true);
  const wxString parent = slash == wxNOT_FOUND ? wxString() : moduleFolder.Left(slash);
  const wxString name = GetModuleFolderName(moduleFolder) + "briskfactorypresets.xml";
  const wxString beside = parent + "/" + name;
  // Installed, the office edition's marker lies in the data folder, as the
  // other files "above" the library do.
  const wxString data = qvos::InstalledDataFolder(moduleFolder);
  if (!wxFileName::FileExists(beside) && !data.empty() && wxFileName::FileExists(data + "/" + name))
    return data + "/" + name;
  // Also the answer when neither place has the marker, so callers must still test that the file
  // exists.
  return beside;
}

wxString GetBriskPreferencesPath(const wxString& moduleFolder, const wxString& userDataFolder) {
  const bool marker = wxFileName::FileExists(GetBriskFactoryPresetsPath(moduleFolder));
  wxString folder = PerPrinterFolder(moduleFolder, userDataFolder);
  // Nothing is made from the root: without a user data folder the path stays unmade.
  const bool make = marker && !userDataFolder.empty();
  // The outer folder comes first because MakeLevel makes a single level. A failure is not reported
  // here: the path is returned all the same, and a later write to it fails.
  if (make && !wxFileName::DirExists(folder)) MakeLevel(folder);
  folder += "/BriskPresets";
  if (make && !wxFileName::DirExists(folder)) MakeLevel(folder);
  return folder + "/preferences";
}

bool ReadUIScopePreference(const wxString& moduleFolder, const wxString& userDataFolder, int& scope) {
  wxLogNull quiet;
  const wxString path = GetBriskPreferencesPath(moduleFolder, userDataFolder);
  std::vector<wxString> lines;
  const bool existed = ReadLines(path, lines);
  wxString value;
  bool found = false;
  for (const wxString& line : lines) {
    // The first line that contains the key anywhere decides. Without "=" it still counts as found,
    // with an empty value, which means scope 0.
    if (line.Find(kScopeKey) == wxNOT_FOUND) continue;
    const int eq = line.Find('=');
    value = eq == wxNOT_FOUND ? wxString() : line.Mid(eq + 1);
    found = true;
    break;
  }
  // With the marker present, reading can therefore write: a file lacking the key gains
  // "UIScope=brisk". If that write fails, the result is false and scope 0.
  if (!found && !userDataFolder.empty() && wxFileName::FileExists(GetBriskFactoryPresetsPath(moduleFolder))) {
    // The file's other lines stay; the new line goes after them.
    if (!existed) lines.clear();
    lines.push_back(wxString(kScopeKey) + "=brisk");
    if (WriteLines(path, lines)) {
      value = "brisk";
      found = true;
    }
  }
  value.Trim(true);
  // Case is ignored and trailing blanks are already cut, so "UIScope=Brisk " gives 1.
  scope = value.IsSameAs("brisk", false) ? 1 : 0;
  return found;
}

bool WriteUIScopePreference(const wxString& moduleFolder, const wxString& userDataFolder, int scope) {
  wxLogNull quiet;
  if (userDataFolder.empty()) return false;
  const wxString path = GetBriskPreferencesPath(moduleFolder, userDataFolder);
  std::vector<wxString> old;
  ReadLines(path, old);
  // The new line goes first because ReadUIScopePreference stops at the first line with the key.
  // Old lines whose part before "=" equals the key in any case, such as "uiscope=default", are
  // dropped below.
  std::vector<wxString> lines{wxString(kScopeKey) + "=" + (scope == 1 ? "brisk" : "default")};
  for (const wxString& line : old)
    if (!line.BeforeFirst('=').IsSameAs(kScopeKey, false)) lines.push_back(line);
  return WriteLines(path, lines);
}

void SetUIScope(int scope, QVUISession* session) {
  // Cache and service flag change together and before the host is told, so a host that asks back
  // during the notice gets the new scope.
  g_scopeCache = scope == 1 ? 1 : 0;
  SetBriskUIScope(scope == 1);
  if (session) session->NotifyHost(1, KeyValuePairList());
}

int GetUIScopeCache() { return g_scopeCache.load(); }

void ResetUIScopeCache() {
  g_scopeCache = -1;
  SetBriskUIScope(false);
}

bool IsBriskUIScope(const wxString& moduleFolder, const wxString& userDataFolder) {
  if (g_scopeCache.load() == -1) {
    int scope = 0;
    // If no value is found the cache stays -1, so the answer is false and the next call reads the
    // file again.
    if (ReadUIScopePreference(moduleFolder, userDataFolder, scope)) SetUIScope(scope);
  }
  return g_scopeCache.load() == 1;
}

// Compares before writing: cache 1 with stored 0 writes "brisk", while cache 0 with no stored
// value writes nothing, as a missing value counts as 0. False can thus mean either no need to
// write or a failed write.
bool SaveUIScope(const wxString& moduleFolder, const wxString& userDataFolder) {
  int stored = 0;
  if (!ReadUIScopePreference(moduleFolder, userDataFolder, stored)) stored = 0;
  if (g_scopeCache.load() == -1) IsBriskUIScope(moduleFolder, userDataFolder);
  const int cache = g_scopeCache.load();
  // No scope known, none chosen: nothing to store.
  if (cache == -1 || stored == cache) return false;
  return WriteUIScopePreference(moduleFolder, userDataFolder, cache == 1 ? 1 : 0);
}

bool IsPlainFileName(const wxString& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Both slashes are refused on every platform, while dots inside a longer name are allowed.
  for (wxUniChar c : name)
    if (c == '/' || c == '\\' || c == 0) return false;
  return true;
}

wxString GetPaperCatalogFavoritesPath(const wxString& moduleFolder, const wxString& userDataFolder,
                                      const wxString& name) {
  wxLogNull quiet;
  // Checked before MakeLevel, so a refused name leaves no folder behind. An empty result also
  // covers a folder that could not be made; the favourites file itself is not created here.
  if (!IsPlainFileName(name) || userDataFolder.empty()) return wxString();
  const wxString folder = PerPrinterFolder(moduleFolder, userDataFolder);
  if (!MakeLevel(folder)) return wxString();
  return folder + "/PCFavorites_" + name + ".json";
}

}  // namespace qvfiles
