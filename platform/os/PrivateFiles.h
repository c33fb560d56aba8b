// Folders and files of the user's own: folders the library makes for itself
// are 0700 and never reached through a link; files that hold settings are
// written 0600 and replaced whole (written beside, synced, renamed over), never
// through a link; files are read only when they are plain files. Paths are in
// the file system's encoding.
#pragma once

#include <cstddef>
#include <string>

namespace qvos {

// Makes the folder (mode 0700) when missing, with its missing parents when
// `parents` is set (each made 0700 too; parents that exist are used as they
// are). An existing folder of the current user is made 0700. False, nothing
// changed, for "" or "/", or when the folder (or a parent this call makes) is
// a link, something other than a folder, or another user's, or cannot be made
// private.
bool EnsurePrivateFolder(const std::string& folder, bool parents = false);

// Replaces the file with `bytes`, mode 0600: a new file beside it in the same
// folder (never through a link), synced, then renamed over the old name. False,
// the old file as it was, when the name is a link, a folder, a FIFO or device,
// or when any step fails.
bool WritePrivateFile(const std::string& path, const std::string& bytes);

// Reads a plain file whole, at most `limit` bytes. False for a missing file, a
// link, a FIFO, a device or a folder (none of them is opened in a way that can
// block), and for a longer file.
constexpr std::size_t kPlainFileLimit = 64u << 20;
bool ReadPlainFile(const std::string& path, std::string& bytes, std::size_t limit = kPlainFileLimit);

// Removes the file when it is a plain file; a link or anything else stays.
// True when nothing is left under the name; false when something other than a
// plain file is there, or it could not be removed.
bool RemovePlainFile(const std::string& path);

// Whether the name is a plain file (not followed through a link).
bool IsPlainFile(const std::string& path);

}  // namespace qvos
