#include "platform/os/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>


#include "platform/os/Settings.h"

namespace qvos {

const char* const kFileSizeLimitSetting = "/Quillset/Files/MaxFileSize";

namespace {

FileReadResult OpenFault(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileReadResult::kMissing;
    case EACCES:
    case EPERM:
      return FileReadResult::kDenied;
    case ENXIO:
    case ENODEV:
      return FileReadResult::kNotRegular;
    default:
      return FileReadResult::kFailed;
  }
}

// The open file's status. On x86-64 the plain fstat call, whose status is the
// C library's: the library's fstat asks for it by an empty path, which the
// kernel looks up first.
int StatOpenFile(int fd, struct stat* st) {
#if defined(__x86_64__) && !defined(__ILP32__) && defined(SYS_fstat)
  return static_cast<int>(::syscall(SYS_fstat, fd, st));
#else
  return ::fstat(fd, st);
#endif
}

class FileHandle {
 public:
  explicit FileHandle(int fd) : m_fd(fd) {}
  ~FileHandle() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

// The whole number the text is, digits only; false for anything else.
bool ParseByteCount(const wxString& text, std::uint64_t& value) {
  if (text.empty()) return false;
  std::uint64_t n = 0;
  for (wxUniChar c : text) {
    const wxUint32 u = c.GetValue();
    if (u < '0' || u > '9') return false;
    if (n > (std::numeric_limits<std::uint64_t>::max() - (u - '0')) / 10) return false;
    n = n * 10 + (u - '0');
  }
  value = n;
  return true;
}

// The most bytes a read may hold: the caller's own limit and, once the file
// is seen to be larger than the least limit in force, the limit in force.
class ReadBound {
 public:
  explicit ReadBound(std::uint64_t own) : m_own(own), m_limit(std::min(own, kLeastFileSizeLimit)) {}
  std::uint64_t Limit() const { return m_limit; }
  // Whether `size` bytes are within the bound; the setting is looked up the
  // first time a size is past the least limit.
  bool Holds(std::uint64_t size) {
    if (size > m_limit && !m_inForce) {
      m_inForce = true;
      if (m_own > kLeastFileSizeLimit) m_limit = std::min(m_own, FileSizeLimit());
    }
    return size <= m_limit;
  }

 private:
  std::uint64_t m_own;
  std::uint64_t m_limit;
  bool m_inForce = false;
};

// One byte past the limit shows a file that grew beyond it.
std::uint64_t ReadRoomLimit(std::uint64_t limit) {
  return std::min<std::uint64_t>(limit, std::numeric_limits<std::size_t>::max() - 1) + 1;
}

FileReadResult ReadAt(const char* path, std::uint64_t limit, const FileReadRoom& room, std::size_t& count) {
  count = 0;
  if (!*path) return FileReadResult::kMissing;
  // Opening a FIFO for reading waits for a writer unless it is asked not to.
  FileHandle file(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) return OpenFault(errno);
  struct stat st;
  if (StatOpenFile(file.Get(), &st) != 0) return FileReadResult::kFailed;
  if (!S_ISREG(st.st_mode)) return FileReadResult::kNotRegular;
  ReadBound bound(limit);
  if (st.st_size < 0 || !bound.Holds(static_cast<std::uint64_t>(st.st_size))) return FileReadResult::kTooLarge;
  // The flag only served the open: reads of a regular file ignore it on
  // local file systems, and it is cleared where a read refuses for it.
  bool blocking = false;
  const std::size_t size = static_cast<std::size_t>(st.st_size);

  std::uint64_t most = ReadRoomLimit(bound.Limit());
  // One byte more than the size, so that the end is seen in one read.
  std::size_t capacity = static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t(st.st_size) + 1, most));
  char* data = room(capacity, 0);
  if (!data) return FileReadResult::kFailed;
  for (;;) {
    if (count == capacity) {
      if (capacity >= most) {
        // Past the bound: a file that grew beyond the least limit may still
        // be within the limit in force.
        if (!bound.Holds(capacity)) {
          count = 0;
          return FileReadResult::kTooLarge;
        }
        most = ReadRoomLimit(bound.Limit());
      }
      // The file grew while it was read.
      const std::size_t bigger =
          static_cast<std::size_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(capacity * 2, 65536), most));
      data = room(bigger, count);
      if (!data) {
        count = 0;
        return FileReadResult::kFailed;
      }
      capacity = bigger;
    }
    const std::size_t asked = capacity - count;
    const ssize_t n = ::read(file.Get(), data + count, asked);
    if (n < 0) {
      if (errno == EINTR) continue;
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && !blocking) {
        blocking = true;
        const int flags = ::fcntl(file.Get(), F_GETFL);
        if (flags >= 0 && ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) == 0) continue;
      }
      count = 0;
      return FileReadResult::kFailed;
    }
    if (n == 0) break;
    count += static_cast<std::size_t>(n);
    // A short read that ends where the size said the file ends is its end:
    // no further read is needed to see it.
    if (static_cast<std::size_t>(n) < asked && count == size) break;
  }
  if (!bound.Holds(count)) {
    count = 0;
    return FileReadResult::kTooLarge;
  }
  return FileReadResult::kOk;
}

FileReadResult ReadAt(const char* path, std::uint64_t limit, std::string& bytes) {
  bytes.clear();
  std::size_t count = 0;
  const FileReadResult result = ReadAt(
      path, limit,
      [&bytes](std::size_t size, std::size_t) -> char* {
        bytes.resize(size);
        return &bytes[0];
      },
      count);
  bytes.resize(result == FileReadResult::kOk ? count : 0);
  return result;
}

}  // namespace

std::uint64_t FileSizeLimit() {
  // Asked for by reads of files past the least limit only: the machine-wide
  // settings are read once and kept (one look at the file's name tells they
  // are unchanged, or that there is no such file, the usual case).
  static const wxString kName = wxString::FromAscii(kFileSizeLimitSetting);
  std::uint64_t limit = 0;
  if (ParseByteCount(ReadSystemSetting(kName), limit) && limit > 0) return std::max(limit, kLeastFileSizeLimit);
  return kDefaultFileSizeLimit;
}

FileReadResult ReadWholeFile(const std::string& path, std::uint64_t limit, const FileReadRoom& room,
                             std::size_t& count) {
  return ReadAt(path.c_str(), limit, room, count);
}

FileReadResult ReadWholeFile(const std::string& path, std::uint64_t limit, std::string& bytes) {
  return ReadAt(path.c_str(), limit, bytes);
}

FileReadResult ReadWholeFile(const wxString& path, std::string& bytes) {
  bytes.clear();
  const wxScopedCharBuffer name = path.fn_str();
  if (!name.data() || !*name.data()) return FileReadResult::kMissing;
  return ReadWholeFile(std::string(name.data()), kLimitInForce, bytes);
}

bool IsRegularFile(const wxString& path) {
  const wxScopedCharBuffer name = path.fn_str();
  struct stat st;
  return name.data() && *name.data() && ::stat(name.data(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace qvos
