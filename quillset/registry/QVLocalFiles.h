// The library's own files beside its module and in the user's settings
// folder: the user data folder, the per-printer folder, the simplified
// edition's factory-presets marker and preferences file with its UI scope,
// the skin images and the paper-catalog favourites files.
#pragma once

#include <wx/string.h>

class QVUISession;

namespace qvfiles {

// <user settings folder>/Zqn/QVData, each level made when missing (private);
// empty, nothing made, when the settings folder is empty or the root.
wxString GetUserDataFolder();
// The module folder's last component.
wxString GetModuleFolderName(const wxString& moduleFolder);
// <parent of the module folder>/<module folder name>briskfactorypresets.xml,
// the simplified (office) edition's marker; installed, the same name in the
// data folder (share/quillset) when it is there and not beside the module.
wxString GetBriskFactoryPresetsPath(const wxString& moduleFolder);
// <user data folder>/DorAZ_<module folder name>.PPD/BriskPresets/preferences;
// the two folders are made only when the marker exists.
wxString GetBriskPreferencesPath(const wxString& moduleFolder, const wxString& userDataFolder);
// The stored scope (1 brisk, else 0); true when a value was found or, with the
// marker, created. A file without the key keeps its other lines.
bool ReadUIScopePreference(const wxString& moduleFolder, const wxString& userDataFolder, int& scope);
// "UIScope=brisk|default" first, then every other line; false when the file
// cannot be written.
bool WriteUIScopePreference(const wxString& moduleFolder, const wxString& userDataFolder, int scope);
// The UI scope cache: -1 until known. Setting it tells the session's host
// (kind 1, no keys); the file is not written.
void SetUIScope(int scope, QVUISession* session = nullptr);
int GetUIScopeCache();
void ResetUIScopeCache();
// Reads the stored scope while the cache is unknown; true for brisk.
bool IsBriskUIScope(const wxString& moduleFolder, const wxString& userDataFolder);
// Writes the cache when it differs from the stored value; true when written.
bool SaveUIScope(const wxString& moduleFolder, const wxString& userDataFolder);
// A favourites name is one plain file-name component: no separator, not "."
// or "..", no NUL, not empty.
bool IsPlainFileName(const wxString& name);
// <user data folder>/DorAZ_<module folder name>.PPD/PCFavorites_<name>.json,
// every folder made on the way; empty for a name that is no plain component.
wxString GetPaperCatalogFavoritesPath(const wxString& moduleFolder, const wxString& userDataFolder,
                                      const wxString& name);

}  // namespace qvfiles
