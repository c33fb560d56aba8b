// The settings store that stands in for the registry: the toolkit's file
// configuration with the application "Quillset" and the maker's vendor name.
// User values live in the roaming application folder (Folders.h: by default
// ~/.config/quillset/Quillset.ini; in memory only when that folder is unknown),
// machine-wide values in QV_SYSTEM_CONFIG (default /etc/quillset/system.ini).
// Each file is read and parsed once and kept; it is read again only when it
// has changed since. A file that is no regular file, or is larger than
// kSettingsFileSizeLimit, reads as empty without being opened.
#pragma once

#include <wx/string.h>

namespace qvos {

extern const char* const kVendorName;
extern const char* const kAppName;

// Empty when the user's folders are unknown.
wxString UserConfigPath();
wxString SystemConfigPath();
// The same file as the environment names it (in the file-name encoding).
const char* SystemConfigFileName();

// `path` is a full entry path such as "/Driver/UIScope". Safe from any thread.
wxString ReadUserSetting(const wxString& path, const wxString& fallback = wxString());
// Stores the one value in the user's file as it is when written: under the
// file's update lock the file is read again and only this entry changes, so
// that values another process stored meanwhile stay. False when the value
// could not be kept (no user folder, something other than a readable file in
// the file's place, a failed write).
bool WriteUserSetting(const wxString& path, const wxString& value);
wxString ReadSystemSetting(const wxString& path, const wxString& fallback = wxString());

}  // namespace qvos
