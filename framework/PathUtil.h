// File-system helpers: plain names, private folders and the files that hold
// settings (platform/os/PrivateFiles.h holds the one implementation, in the
// file system's encoding; these take the framework's text).
#pragma once

#include <string>

#include "framework/String.h"
#include "platform/os/PrivateFiles.h"

namespace zqn_ap_internal_framework {

// True for a name usable as exactly one path component: not empty, not "." or
// "..", and without "/", "\" or control characters.
bool IsSinglePathComponent(const String& name);
// Makes the folder (mode 0700) when missing, its missing parents too when
// `parents` is set; an existing folder of the current user is made 0700.
// False when it cannot be made, or is a link, no folder or another user's.
// Every folder the library makes for itself goes through here.
bool EnsurePrivateFolder(const String& folder, bool parents = false);
bool FolderExists(const String& folder);
// Removes the folder with everything in it; links are removed, not followed.
void RemoveTree(const String& folder);

// The files that hold settings: replaced whole with mode 0600, never through
// a link (qvos::WritePrivateFile); read only when plain files (qvos::ReadPlainFile).
bool WritePrivateFile(const String& path, const std::string& bytes);
bool ReadPlainFile(const String& path, std::string& bytes, std::size_t limit = qvos::kPlainFileLimit);
bool RemovePlainFile(const String& path);
bool IsPlainFile(const String& path);

// The path in the file system's encoding; empty when it has none.
std::string NativePath(const String& path);

}  // namespace zqn_ap_internal_framework
