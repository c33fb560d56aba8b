#include "platform/os/PrivateFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace qvos {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  bool Close() {
    const int fd = m_fd;
    m_fd = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int m_fd;
};

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The folder made when missing, then opened without following a link and
// made 0700; false when it is no folder of the current user's.
bool MakeOwnFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st;
  if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  return (st.st_mode & 07777) == 0700 || ::fchmod(fd.Get(), 0700) == 0;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

void SyncFolderOf(const std::string& path) {
  Descriptor fd(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) ::fsync(fd.Get());
}

// The process number of a temporary name "<name>.~<pid>-<n>" of the file; 0
// for any other name.
pid_t TemporaryOwner(const std::string& entry, const std::string& name) {
  const std::string prefix = name + ".~";
  if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::size_t dash = entry.find('-', prefix.size());
  if (dash == std::string::npos || dash == prefix.size() || dash + 1 == entry.size()) return 0;
  const auto digits = [&](std::size_t from, std::size_t to) {
    return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(from), entry.begin() + static_cast<std::ptrdiff_t>(to),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(prefix.size(), dash) || !digits(dash + 1, entry.size()) || dash - prefix.size() > 9) return 0;
  return static_cast<pid_t>(std::atol(entry.substr(prefix.size(), dash - prefix.size()).c_str()));
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Removes the temporary files of the name that a process which no longer runs
// left behind (a save killed between writing and renaming).
void RemoveAbandonedTemporaries(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder = FolderOf(path);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> abandoned;
  while (const dirent* e = ::readdir(dir)) {
    const pid_t owner = TemporaryOwner(e->d_name, name);
    if (owner > 0 && owner != ::getpid() && !ProcessRuns(owner)) abandoned.push_back(folder + "/" + e->d_name);
  }
  ::closedir(dir);
  for (const std::string& file : abandoned) {
    struct stat st;
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(file.c_str());
  }
}

// An advisory lock on the file's folder, held while the object lives: the
// lock of every update of a file in that folder. A folder (unlike a file
// beside it) is neither replaced by the update nor left behind by it.
class UpdateLock {
 public:
  UpdateLock(const std::string& path, int waitMilliseconds)
      : m_fd(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (m_fd.Get() < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    long pause = 1;
    for (;;) {
      if (::flock(m_fd.Get(), LOCK_EX | LOCK_NB) == 0) {
        m_held = true;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      if (std::chrono::steady_clock::now() >= deadline) return;
      const struct timespec nap = {0, pause * 1000000L};
      ::nanosleep(&nap, nullptr);
      pause = std::min(pause * 2, 20L);
    }
  }
  ~UpdateLock() {
    if (m_held) ::flock(m_fd.Get(), LOCK_UN);
  }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
  bool Held() const { return m_held; }

 private:
  Descriptor m_fd;
  bool m_held = false;
};

}  // namespace

bool EnsurePrivateFolder(const std::string& given, bool parents) {
  const std::string folder = WithoutTrailingSlashes(given);
  // Only a rooted folder below "/": a relative one would land wherever the
  // process happens to be.
  if (folder.size() < 2 || folder[0] != '/') return false;
  if (parents) {
    for (std::size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1)) {
      const std::string part = folder.substr(0, at);
      if (part.back() == '/') continue;
      struct stat st;
      if (::lstat(part.c_str(), &st) == 0) {
        // A parent that is there is the user's choice, a link included.
        if (::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        continue;
      }
      if (errno != ENOENT || !MakeOwnFolder(part)) return false;
    }
  }
  return MakeOwnFolder(folder);
}

bool IsPlainFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool WritePrivateFile(const std::string& path, const std::string& bytes) {
  if (path.empty() || path.back() == '/') return false;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
  } else if (errno != ENOENT) {
    return false;
  }
  RemoveAbandonedTemporaries(path);
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int made = -1;
  for (int attempt = 0; made < 0 && attempt < 100; ++attempt) {
    temp = path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    made = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0 && errno != EEXIST) return false;
  }
  if (made < 0) return false;
  Descriptor fd(made);
  // The umask may take bits away, never add them; 0600 whatever it says.
  bool ok = ::fchmod(fd.Get(), 0600) == 0 && WriteAll(fd.Get(), bytes.data(), bytes.size()) && ::fsync(fd.Get()) == 0;
  ok = fd.Close() && ok;
  // rename replaces the name itself: a link planted since the check above is
  // replaced, not followed.
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

bool UpdatePrivateFile(const std::string& path, std::uint64_t limit, const UpdateMerge& merge, int waitMilliseconds) {
  if (path.empty() || path.back() == '/' || !merge) return false;
  UpdateLock lock(path, waitMilliseconds);
  if (!lock.Held()) return false;
  FileReadResult found = FileReadResult::kMissing;
  std::string current;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
    found = ReadWholeFile(path, limit, current);
    if (found == FileReadResult::kMissing || found == FileReadResult::kDenied || found == FileReadResult::kNotRegular)
      found = FileReadResult::kFailed;
  } else if (errno != ENOENT) {
    return false;
  }
  std::string next;
  return merge(found, current, next) && WritePrivateFile(path, next);
}

namespace {

// The damaged file renamed to the first free "<path>.damaged-<n>": the new
// name is never one that is there (the move fails rather than replace it).
bool KeepAside(const std::string& path, std::string& keptAs) {
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    bool moved = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0;
    if (!moved && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without the flag: a second name, then the first goes.
      moved = ::link(path.c_str(), aside.c_str()) == 0;
      if (moved && ::unlink(path.c_str()) != 0) {
        ::unlink(aside.c_str());
        return false;
      }
    }
    if (!moved) {
      if (errno == EEXIST) continue;
      return false;
    }
    Descriptor fd(::open(aside.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() >= 0) ::fchmod(fd.Get(), 0600);
    SyncFolderOf(path);
    keptAs = aside;
    return true;
  }
  return false;
}

}  // namespace

RecordsFileState ReadRecordsFile(const std::string& path, std::uint64_t limit, const RecordsParse& parse) {
  std::string bytes;
  switch (ReadWholeFile(path, limit, bytes)) {
    case FileReadResult::kMissing:
      return RecordsFileState::kNone;
    case FileReadResult::kOk:
      if (bytes.empty()) return RecordsFileState::kNone;
      return parse(bytes) ? RecordsFileState::kRead : RecordsFileState::kUnreadable;
    default:
      return RecordsFileState::kUnreadable;
  }
}

bool UpdateRecordsFile(const std::string& path, std::uint64_t limit, UnreadableRecords unreadable,
                       const RecordsParse& parse, const std::function<bool(std::string& next)>& build,
                       std::string* keptAs, int waitMilliseconds) {
  if (keptAs) keptAs->clear();
  return UpdatePrivateFile(
      path, limit,
      [&](FileReadResult found, const std::string& current, std::string& next) {
        const bool none = found == FileReadResult::kMissing || (found == FileReadResult::kOk && current.empty());
        if (!none && (found != FileReadResult::kOk || !parse(current))) {
          // The lock is held: nobody writes the name between the move and
          // the write.
          std::string aside;
          if (unreadable == UnreadableRecords::kLeave || !KeepAside(path, aside)) return false;
          if (keptAs) *keptAs = aside;
        }
        // What the next read would refuse is not written.
        return build(next) && next.size() <= limit;
      },
      waitMilliseconds);
}

bool ReadPlainFile(const std::string& path, std::string& bytes, std::size_t limit) {
  bytes.clear();
  if (path.empty()) return false;
  // O_NONBLOCK: a FIFO in the file's place is never waited on.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st;
  if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<unsigned long long>(st.st_size) > limit) return false;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bytes.clear();
      return false;
    }
    if (n == 0) return true;
    if (bytes.size() + static_cast<std::size_t>(n) > limit) {
      bytes.clear();
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

bool RemovePlainFile(const std::string& path) {
  if (path.empty()) return false;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode)) return false;
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace qvos
