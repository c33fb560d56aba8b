// File-system helpers of the processor's local cache.
#pragma once

#include "framework/String.h"

namespace zqn_ap_internal_framework {

// True for a name usable as exactly one path component: not empty, not "." or
// "..", and without "/", "\" or control characters.
bool IsSinglePathComponent(const String& name);
// Makes the folder (one level, mode 0700) when missing. False when it cannot
// be made, or exists as something other than a folder of the current user (a
// symbolic link included).
bool EnsurePrivateFolder(const String& folder);
bool FolderExists(const String& folder);
// Removes the folder with everything in it; links are removed, not followed.
void RemoveTree(const String& folder);

}  // namespace zqn_ap_internal_framework
