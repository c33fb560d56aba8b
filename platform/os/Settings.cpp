#include "platform/os/Settings.h"

#include "platform/os/Folders.h"

#include <cstdlib>

#include <sys/stat.h>

#include <string>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include "platform/os/FileRead.h"

namespace qvos {

const char* const kVendorName = "Corvane";
const char* const kAppName = "Quillset";

namespace {
// Settings without a file: they read as empty and keep nothing.
std::unique_ptr<wxFileConfig> NoFile() {
  return std::unique_ptr<wxFileConfig>(new wxFileConfig(kAppName, kVendorName, wxString(), wxString(), 0));
}

// True when something other than a regular file stands at the path, which
// the settings neither read nor replace.
bool IsOtherThanFile(const wxString& path) {
  const wxScopedCharBuffer name = path.fn_str();
  struct stat st;
  return name.data() && ::stat(name.data(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::unique_ptr<wxFileConfig> OpenFile(const wxString& path) {
  // Without a user folder the settings live in memory only.
  if (path.empty() || PrivateSubFolder(wxFileName(path).GetPath(), wxString()).empty()) return NoFile();
  if (IsOtherThanFile(path)) return NoFile();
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

const char* SystemConfigFileName() {
  const char* v = std::getenv("QV_SYSTEM_CONFIG");
  return v && *v ? v : "/etc/quillset/system.ini";
}

wxString SystemConfigPath() { return wxString::FromUTF8(SystemConfigFileName()); }

std::unique_ptr<wxFileConfig> OpenUserSettings() { return OpenFile(UserConfigPath()); }

std::unique_ptr<wxFileConfig> OpenSystemSettings() {
  // A missing, unreadable or oversized machine-wide file reads as empty;
  // nothing is created for it. Its own size limit is the default one.
  std::string bytes;
  if (ReadWholeFile(std::string(SystemConfigFileName()), kDefaultFileSizeLimit, bytes) != FileReadResult::kOk)
    return NoFile();
  wxMemoryInputStream in(bytes.data(), bytes.size());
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
