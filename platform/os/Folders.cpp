#include "platform/os/Folders.h"

#include <cstdlib>
#include <string>

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include "platform/os/PrivateFiles.h"

namespace qvos {

namespace {

wxString Env(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? wxString::FromUTF8(v) : wxString();
}

// The XDG folder `variable` names (absolute paths only, as the basedir rules
// ask), else `fallback` below $HOME; then "quillset".
wxString XdgFolder(const char* variable, const char* fallback) {
  wxString moved = Env("QV_CONFIG_DIR");
  while (moved.length() > 1 && moved.EndsWith("/")) moved.RemoveLast();
  // The root is nobody's application folder.
  if (!moved.empty()) return moved.StartsWith("/") && moved != "/" ? moved : wxString();
  wxString base = Env(variable);
  if (!base.StartsWith("/")) {
    const wxString home = Env("HOME");
    if (!home.StartsWith("/")) return wxString();
    base = home + "/" + fallback;
  }
  while (base.length() > 1 && base.EndsWith("/")) base.RemoveLast();
  return base == "/" ? wxString() : base + "/quillset";
}

// One level, through the one private-folder helper: made 0700 when missing,
// an open folder of the user's made 0700, a link or another user's refused.
bool MakeLevel(const wxString& path) {
  const wxScopedCharBuffer bytes = path.fn_str();
  return bytes.data() && EnsurePrivateFolder(std::string(bytes.data(), bytes.length()));
}

// The application folder: the folders above it are the user's (made
// private when missing, followed when they are links); the application
// folder itself is never a link.
bool MakeBase(const wxString& base) {
  if (!base.StartsWith("/")) return false;
  const wxScopedCharBuffer bytes = base.fn_str();
  return bytes.data() && EnsurePrivateFolder(std::string(bytes.data(), bytes.length()), true);
}

}  // namespace

wxString RoamingFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }
wxString CacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

wxString FolderError() {
  if (!RoamingFolder().empty()) return wxString();
  return "the user's folders are unknown: HOME is not set (nor XDG_CONFIG_HOME, XDG_CACHE_HOME or QV_CONFIG_DIR)";
}

wxString PrivateSubFolder(const wxString& base, const wxString& name) {
  if (base.empty() || !MakeBase(base)) return wxString();
  wxString folder = base;
  wxStringTokenizer levels(name, "/", wxTOKEN_STRTOK);
  while (levels.HasMoreTokens()) {
    const wxString level = levels.GetNextToken();
    if (level == "." || level == "..") return wxString();
    folder += "/" + level;
    if (!MakeLevel(folder)) return wxString();
  }
  return folder;
}

wxString UserDataFolder() { return PrivateSubFolder(RoamingFolder(), "Zqn/QVData"); }

wxString InstalledDataFolder(const wxString& moduleFolder) {
  if (moduleFolder.empty()) return wxString();
  wxFileName folder = wxFileName::DirName(moduleFolder + "/" + QV_DATA_FROM_LIBDIR);
  folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
  return folder.GetPath();
}

}  // namespace qvos
