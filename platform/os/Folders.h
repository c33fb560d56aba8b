// The user's own folders, as a Linux desktop keeps them: the roaming
// application folder $XDG_CONFIG_HOME/quillset (settings, "Zqn/QVData",
// "ImposePresetTemplates", "QVLogs") and the cache $XDG_CACHE_HOME/quillset
// (the downloaded server files), each with the XDG default below $HOME when
// its variable is unset. QV_CONFIG_DIR moves both into one folder (tests).
// Without HOME and without the variable a folder is unknown: empty, never a
// shared folder.
#pragma once

#include <wx/string.h>

namespace qvos {

wxString RoamingFolder();
wxString CacheFolder();
// Why RoamingFolder or CacheFolder is empty; empty when it is known.
wxString FolderError();

// The folder `name` ("a/b" for nested levels) below `base`, each level made
// private (0700) when missing; a level that is a link or no folder is
// refused. Empty when `base` is empty or a level cannot be had.
wxString PrivateSubFolder(const wxString& base, const wxString& name);

// The user data folder: <roaming>/Zqn/QVData, made privately.
wxString UserDataFolder();

// The installed data folder of the library whose module is `moduleFolder`:
// <datadir>/quillset as the installation lays it out beside <libdir>
// (share/quillset); empty when the module folder is empty.
wxString InstalledDataFolder(const wxString& moduleFolder);

}  // namespace qvos
