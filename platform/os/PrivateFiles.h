// Folders and files of the user's own: folders the library makes for itself
// are 0700 and never reached through a link; files that hold settings are
// written 0600 and replaced whole (written beside, synced, renamed over), never
// through a link; files are read only when they are plain files. Paths are in
// the file system's encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/os/FileRead.h"

namespace qvos {

// Makes the folder (mode 0700) when missing, with its missing parents when
// `parents` is set (each made 0700 too; parents that exist are used as they
// are). An existing folder of the current user is made 0700. False, nothing
// changed, for "" or "/", or when the folder (or a parent this call makes) is
// a link, something other than a folder, or another user's, or cannot be made
// private.
bool EnsurePrivateFolder(const std::string& folder, bool parents = false);

// Replaces the file with `bytes`, mode 0600: a new file beside it in the same
// folder (never through a link), "<name>.~<pid>-<n>", synced, then renamed
// over the old name. False, the old file as it was, when the name is a link, a
// folder, a FIFO or device, or when any step fails. Files of that temporary
// form whose process no longer runs (a save that was killed) are removed first.
bool WritePrivateFile(const std::string& path, const std::string& bytes);

// How long an update waits for the one another process or thread is making.
constexpr int kUpdateLockWaitMilliseconds = 10000;

// What an update finds under the name before it writes: kOk with the bytes,
// kMissing for no file, kTooLarge for a file over the update's limit, kFailed
// when it could not be read.
using UpdateMerge = std::function<bool(FileReadResult found, const std::string& current, std::string& next)>;

// Replaces the file as WritePrivateFile does, holding an advisory lock (flock)
// on the file's folder for the whole read, merge and write, so that two
// sessions (processes or threads) updating the same file come one after the
// other and each builds on what the other wrote. `merge`
// is given what the file holds now and gives the bytes to write; false from it
// writes nothing; it must not update a file of the same folder itself. False,
// the old file as it was, when the name is a link or no regular file, the lock
// is not had within the wait, the merge refuses or the write fails.
bool UpdatePrivateFile(const std::string& path, std::uint64_t limit, const UpdateMerge& merge,
                       int waitMilliseconds = kUpdateLockWaitMilliseconds);

// A file of records that several sessions update (presets, settings), as a
// reader finds it: kNone when there is no file or an empty one (no records),
// kRead when `parse` took its bytes, kUnreadable when something is there that
// does not read: a file over the limit or not readable whole, something
// other than a plain file, or bytes that `parse` refuses.
enum class RecordsFileState { kNone, kRead, kUnreadable };
using RecordsParse = std::function<bool(const std::string& bytes)>;
RecordsFileState ReadRecordsFile(const std::string& path, std::uint64_t limit, const RecordsParse& parse);

// What an update does with an unreadable file of records: leaves it as it is
// and writes nothing, or keeps it aside and writes as if there were none.
enum class UnreadableRecords { kLeave, kKeepAside };

// Updates a file of records as UpdatePrivateFile does: `parse` is given what
// the file holds (not called for no file or an empty one), then `build`
// gives the bytes to write. A plain file that does not read (as
// ReadRecordsFile says) is left as it was, nothing written (kLeave), or
// first renamed to "<name>.damaged-<n>", n the first free number from 1 (a
// name that is there is never replaced), and made 0600: `keptAs` then names
// it and `build` follows as for no file (kKeepAside). Anything but a plain
// file is never written over nor moved. Bytes from `build` over `limit` are
// not written (false): the file's readers read within the same limit.
bool UpdateRecordsFile(const std::string& path, std::uint64_t limit, UnreadableRecords unreadable,
                       const RecordsParse& parse, const std::function<bool(std::string& next)>& build,
                       std::string* keptAs = nullptr, int waitMilliseconds = kUpdateLockWaitMilliseconds);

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
