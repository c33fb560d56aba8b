// Reading a whole file without blocking and within a size limit. Every file
// the library reads as data (printer descriptions, the UI configuration,
// presets, server data, job documents, its settings files) comes through
// here: the file is opened without blocking, only a regular file is read
// (a FIFO, a device, a directory or a socket is refused, also behind a
// link), and a file larger than the limit is refused before anything is
// read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <wx/string.h>

namespace qvos {

enum class FileReadResult {
  kOk,
  kMissing,     // no such file, or a folder of its path is missing
  kDenied,      // the file or a folder of its path may not be read
  kNotRegular,  // a FIFO, a device, a folder or a socket
  kTooLarge,    // larger than the limit
  kFailed,      // any other open or read error, or no room for the bytes
};

// The limit when the machine-wide settings set none: a printer description
// with the maker's extensions or a server's data is a few megabytes at most.
constexpr std::uint64_t kDefaultFileSizeLimit = std::uint64_t(64) << 20;
// The library's own files are far smaller and have limits of their own: the
// settings files and the UI configuration hold a few dozen entries, the
// presets file some hundred presets.
constexpr std::uint64_t kSettingsFileSizeLimit = std::uint64_t(256) << 10;
constexpr std::uint64_t kPresetsFileSizeLimit = std::uint64_t(8) << 20;
// The machine-wide setting of the limit, in bytes:
//   [Quillset/Files]
//   MaxFileSize=67108864
extern const char* const kFileSizeLimitSetting;
// No limit in force is lower than this: a smaller setting counts as it. So a
// file no larger is read without a look at the setting, and the settings
// files themselves are read within their own limit alone.
constexpr std::uint64_t kLeastFileSizeLimit = kSettingsFileSizeLimit;
// The limit in force: the setting when it is a whole number from 1 on (at
// least kLeastFileSizeLimit), else the default.
std::uint64_t FileSizeLimit();
// A read with no limit of its caller's own: the limit in force alone.
constexpr std::uint64_t kLimitInForce = UINT64_MAX;

// Room for at least `size` bytes that holds the first `kept` bytes of the
// room given before; null when there is none.
using FileReadRoom = std::function<char*(std::size_t size, std::size_t kept)>;

// Reads the whole file at the path (in the file-name encoding) into the room
// it asks for; `count` is the number of bytes read. At most `limit` bytes are
// read, and no more than the limit in force (looked up only for a file larger
// than kLeastFileSizeLimit): a file that is larger, or grows past it while
// read, is kTooLarge.
FileReadResult ReadWholeFile(const std::string& path, std::uint64_t limit, const FileReadRoom& room,
                             std::size_t& count);
// The same into a string (emptied first; left empty unless kOk).
FileReadResult ReadWholeFile(const std::string& path, std::uint64_t limit, std::string& bytes);
// With the limit in force.
FileReadResult ReadWholeFile(const wxString& path, std::string& bytes);

// True when the path names a regular file (a link to one counts), found
// without opening it.
bool IsRegularFile(const wxString& path);

}  // namespace qvos
