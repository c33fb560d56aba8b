// The settings store that stands in for the registry: the toolkit's file
// configuration with the application "Quillset" and the maker's vendor name.
// User values live in the roaming application folder (Folders.h: by default
// ~/.config/quillset/Quillset.ini; in memory only when that folder is unknown),
// machine-wide values in QV_SYSTEM_CONFIG (default /etc/quillset/system.ini).
#pragma once

#include <memory>

#include <wx/string.h>

class wxFileConfig;

namespace qvos {

extern const char* const kVendorName;
extern const char* const kAppName;

// Empty when the user's folders are unknown.
wxString UserConfigPath();
wxString SystemConfigPath();
// The same file as the environment names it (in the file-name encoding).
const char* SystemConfigFileName();

// Opens the user's settings (created on first write); never null.
std::unique_ptr<wxFileConfig> OpenUserSettings();
// Opens the machine-wide settings read-only in effect; never null.
std::unique_ptr<wxFileConfig> OpenSystemSettings();

// Convenience readers; `path` is a full entry path such as "/Driver/UIScope".
wxString ReadUserSetting(const wxString& path, const wxString& fallback = wxString());
// False when the value could not be kept (no user folder, a failed write).
bool WriteUserSetting(const wxString& path, const wxString& value);
wxString ReadSystemSetting(const wxString& path, const wxString& fallback = wxString());

}  // namespace qvos
