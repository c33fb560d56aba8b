#include "platform/os/Settings.h"

#include "platform/os/Folders.h"

#include <cstdlib>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

namespace qvos {

const char* const kVendorName = "Corvane";
const char* const kAppName = "Quillset";

namespace {
wxString FromEnv(const char* name) {
  const char* v = std::getenv(name);
  return (v && *v) ? wxString::FromUTF8(v) : wxString();
}

std::unique_ptr<wxFileConfig> OpenFile(const wxString& path) {
  // Without a user folder the settings live in memory only.
  if (path.empty() || PrivateSubFolder(wxFileName(path).GetPath(), wxString()).empty())
    return std::unique_ptr<wxFileConfig>(new wxFileConfig(kAppName, kVendorName, wxString(), wxString(), 0));
  auto config = std::unique_ptr<wxFileConfig>(new wxFileConfig(kAppName, kVendorName, path, wxString(),
                                                               wxCONFIG_USE_LOCAL_FILE));
  // The file is the user's alone (written 0600, replaced whole).
  config->SetUmask(077);
  return config;
}
}  // namespace

wxString UserConfigPath() {
  const wxString dir = RoamingFolder();
  return dir.empty() ? wxString() : dir + "/" + kAppName + ".ini";
}

wxString SystemConfigPath() {
  wxString file = FromEnv("QV_SYSTEM_CONFIG");
  return file.empty() ? wxString("/etc/quillset/system.ini") : file;
}

std::unique_ptr<wxFileConfig> OpenUserSettings() { return OpenFile(UserConfigPath()); }

std::unique_ptr<wxFileConfig> OpenSystemSettings() {
  wxString path = SystemConfigPath();
  if (!wxFileName::FileExists(path)) {
    // A missing machine-wide file reads as empty; nothing is created for it.
    return std::unique_ptr<wxFileConfig>(new wxFileConfig(kAppName, kVendorName, wxString(),
                                                          wxString(), 0));
  }
  wxFileInputStream in(path);
  return std::unique_ptr<wxFileConfig>(new wxFileConfig(in));
}

wxString ReadUserSetting(const wxString& path, const wxString& fallback) {
  auto cfg = OpenUserSettings();
  return cfg->Read(path, fallback);
}

bool WriteUserSetting(const wxString& path, const wxString& value) {
  // Nothing can be kept without the user's folder.
  if (UserConfigPath().empty()) return false;
  auto cfg = OpenUserSettings();
  return cfg->Write(path, value) && cfg->Flush();
}

wxString ReadSystemSetting(const wxString& path, const wxString& fallback) {
  auto cfg = OpenSystemSettings();
  return cfg->Read(path, fallback);
}

}  // namespace qvos
