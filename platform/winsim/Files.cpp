// Files and folders of the simulated system: Windows paths map into the
// sandbox's "fs/<drive>/" folder. Names are matched without regard to case,
// as on the platform; symbolic links are never followed.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/winsim/Runtime.h"
#include "platform/winsim/WinSim.h"

namespace winsim {
namespace detail {

// Turns Windows paths into host paths below a sandbox folder and carries out file operations
// there, answering with system error codes. A path first goes through ParsePath, which reduces it
// to a drive letter and plain components; Resolve then walks these down the host folders, and a
// POSIX call or stream acts on the result. The fs functions that reach the disk hold the runtime's
// mutex from entry to return, and the detail helpers take no lock themselves. NormalizePath,
// IsPathInside and HostPath work on the text alone, with neither lock nor disk.
WString ParsedPath::Text() const {
  WString out;
  out.push_back(drive);
  out += u":\\";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Separators go only between parts, so a drive root keeps its single backslash: no parts give
    // "C:\", the parts a and b give "C:\a\b".
    if (i) out.push_back(u'\\');
    out += parts[i];
  }
  return out;
}

namespace {

// Separators need no test here, since ParsePath has already split at both kinds. The
// control-character test also keeps a NUL out of names that later become C strings.
bool IsInvalidNameChar(char16_t c, bool wildcards) {
  if (c < 0x20) return true;
  switch (c) {
    case u':': case u'"': case u'<': case u'>': case u'|': return true;
    case u'*': case u'?': return !wildcards;
    default: return false;
  }
}

}  // namespace

// Accepts absolute drive paths only and resolves "." and ".." by text, without looking at the
// disk: "c:/a/./b/../d" becomes drive C with the parts a and d. A bare root such as "C:\" succeeds
// with no parts, so callers that need a name must test for that. On failure *out is left
// untouched.
bool ParsePath(const WString& path, bool wildcardsInLast, ParsedPath* out) {
  if (path.size() < 3) return false;
  char16_t d = FoldCase(path[0]);
  if (d < u'A' || d > u'Z' || path[1] != u':' || (path[2] != u'\\' && path[2] != u'/'))
    return false;
  ParsedPath p;
  p.drive = d;
  std::vector<WString> raw;
  WString cur;
  // The loop runs one step past the end so that the last component is pushed too; a trailing
  // separator merely adds an empty one, skipped below.
  for (std::size_t i = 3; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == u'\\' || path[i] == u'/') {
      raw.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(path[i]);
    }
  }
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const WString& part = raw[i];
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      // At the root ".." has no effect, so no path climbs above its drive folder: "C:\..\x" is
      // "C:\x".
      if (!p.parts.empty()) p.parts.pop_back();
      continue;
    }
    // Empty and "." components after this one do not count, so in "C:\x\*.txt\" the pattern is
    // still last. A later ".." does count, and a wildcard before it is refused.
    bool last = true;
    for (std::size_t k = i + 1; k < raw.size(); ++k)
      if (!raw[k].empty() && raw[k] != u".") last = false;
    for (char16_t c : part)
      if (IsInvalidNameChar(c, wildcardsInLast && last)) return false;
    // Only whole surrogate pairs can be stored as file names.
    for (std::size_t k = 0; k < part.size(); ++k) {
      char16_t c = part[k];
      if (c >= 0xD800 && c <= 0xDBFF && k + 1 < part.size() && part[k + 1] >= 0xDC00 &&
          part[k + 1] <= 0xDFFF) {
        // Steps over the low half, which would otherwise be taken for a lone surrogate on the next
        // turn.
        ++k;
      } else if (c >= 0xD800 && c <= 0xDFFF) {
        return false;
      }
    }
    p.parts.push_back(part);
  }
  *out = std::move(p);
  return true;
}

namespace {

struct Resolved {
  std::string host;
  bool exists = false;
  bool directory = false;
  bool readOnly = false;
  DWORD error = kErrorSuccess;  // set when the path cannot be resolved at all
};

// Uses lstat, so a symbolic link to a folder does not count as a folder.
bool IsDirHost(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Entries of a host folder whose decoded names equal name without regard to case.
std::vector<std::string> FoldMatches(const std::string& folder, const WString& name) {
  std::vector<std::string> out;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return out;
  while (dirent* e = ::readdir(dir)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    WString w;
    if (FromUtf8(n, &w) && EqualNoCase(w, name)) out.push_back(n);
  }
  ::closedir(dir);
  return out;
}

// Finds the host entry for a parsed path, taking the spelling on disk where it differs in case. A
// missing path is no error: exists stays false and host tells where the entry would be created.
// When error is set, host is empty and must not be used.
Resolved Resolve(const Runtime& r, const ParsedPath& p) {
  Resolved res;
  std::string cur = r.folder + "/fs/" + static_cast<char>(p.drive);
  bool present = IsDirHost(cur);
  for (const WString& part : p.parts) {
    std::string name = ToUtf8(part);
    if (present) {
      std::string exact = cur + "/" + name;
      struct stat st;
      // An exact spelling wins before any folder scan, so entries "a" and "A" side by side are
      // each reachable by their exact names; only a third spelling is ambiguous.
      if (::lstat(exact.c_str(), &st) != 0) {
        std::vector<std::string> matches = FoldMatches(cur, part);
        if (matches.size() > 1) {
          res.error = kErrorInvalidName;  // two entries differ only in case
          return res;
        }
        if (matches.size() == 1) name = matches[0];
        else present = false;
      }
      cur += "/" + name;
      if (present) {
        if (::lstat(cur.c_str(), &st) != 0) present = false;
        else if (S_ISLNK(st.st_mode)) {
          res.error = kErrorAccessDenied;  // links could lead out of the sandbox
          // Also applies to the last component, so a link itself can be neither read nor deleted
          // through Resolve.
          return res;
        } else if (!S_ISDIR(st.st_mode) && &part != &p.parts.back()) {
          // A plain file in the middle of a path cannot be entered. The address comparison
          // recognises the last component even when an earlier one has the same text, and works
          // because the loop binds by reference.
          res.error = kErrorPathNotFound;
          return res;
        }
      }
    } else {
      // Below the first missing component nothing can exist, so the rest is appended as given:
      // with New absent, "C:\New\Sub" ends in "fs/C/New/Sub".
      cur += "/" + name;
    }
  }
  res.host = cur;
  struct stat st;
  if (present && ::lstat(cur.c_str(), &st) == 0) {
    res.exists = true;
    res.directory = S_ISDIR(st.st_mode);
    res.readOnly = !(st.st_mode & S_IWUSR);
  }
  return res;
}

// Tells a missing folder from a missing file before something is created. A drive root has no
// parent and gives false.
bool ParentExists(const Runtime& r, const ParsedPath& p) {
  if (p.parts.empty()) return false;
  ParsedPath parent = p;
  parent.parts.pop_back();
  if (parent.parts.empty()) return IsDirHost(r.folder + "/fs/" + static_cast<char>(p.drive));
  Resolved res = Resolve(r, parent);
  return res.error == kErrorSuccess && res.exists && res.directory;
}

// Compares normalized texts without regard to case, so an image recorded as "c:/app/x.exe" holds
// "C:\App\X.exe". Process images that do not parse as drive paths are passed over.
bool HeldByProcess(const Runtime& r, const ParsedPath& file) {
  WString path = file.Text();
  for (const ProcessEntry& pe : r.state.processes) {
    ParsedPath image;
    if (ParsePath(pe.image, false, &image) && EqualNoCase(image.Text(), path)) return true;
  }
  return false;
}

// Matches greedily and backs up only to the latest star, which avoids recursion. With "*.txt" and
// "a.b.txt" the star first takes nothing, then "a"; the dot fits but "b" is not "t", so the star
// grows to "a.b" and the rest matches.
bool WildcardMatch(const WString& pattern, const WString& name) {
  std::size_t p = 0, n = 0, star = WString::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      mark = n;
    } else if (star != WString::npos) {
      p = star + 1;
      // Lets the star swallow one more character and retries the pattern right behind it.
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // Trailing stars may match nothing; any other leftover in the pattern means the name was too
  // short.
  return p == pattern.size();
}

// Deletes a host tree without following links; false when something stayed.
bool RemoveHostTree(const Runtime& r, const std::string& host, const WString& winPath) {
  struct stat st;
  if (::lstat(host.c_str(), &st) != 0) return true;
  if (S_ISDIR(st.st_mode)) {
    bool ok = true;
    DIR* dir = ::opendir(host.c_str());
    if (!dir) return false;
    // Names are collected and the folder closed before anything is deleted, so entries do not
    // vanish during the listing and deep trees do not pile up open handles.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(dir);
    // The recursive call stands before "&& ok" so that the remaining siblings are still deleted
    // after one has failed. winPath grows in step with host because the process check below needs
    // the Windows form.
    for (const std::string& n : names) ok = RemoveHostTree(r, host + "/" + n, winPath + u"\\" + W(n)) && ok;
    return ok && ::rmdir(host.c_str()) == 0;
  }
  ParsedPath p;
  if (ParsePath(winPath, false, &p) && HeldByProcess(r, p)) return false;
  return ::unlink(host.c_str()) == 0;
}

std::string ReadHost(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// The caller must already hold r.mutex; DeleteFile takes it and then comes here, and locking a
// std::mutex twice in one thread is not allowed.
DWORD DeleteFileLocked(Runtime& r, const WString& path) {
  ParsedPath p;
  if (!r.open || !ParsePath(path, false, &p)) return kErrorInvalidName;
  Resolved res = Resolve(r, p);
  if (res.error) return res.error;
  if (!res.exists) return kErrorFileNotFound;
  if (res.directory || res.readOnly) return kErrorAccessDenied;
  if (HeldByProcess(r, p)) return kErrorSharingViolation;
  return ::unlink(res.host.c_str()) == 0 ? kErrorSuccess : kErrorAccessDenied;
}

}  // namespace detail

using detail::ParsedPath;
using detail::R;
using detail::Runtime;

namespace fs {

bool NormalizePath(const WString& path, WString* out) {
  ParsedPath p;
  if (!detail::ParsePath(path, false, &p)) return false;
  *out = p.Text();
  return true;
}

// Compares whole components, so "C:\App2" is not inside "C:\App", while a folder counts as inside
// itself. Text that does not parse gives false.
bool IsPathInside(const WString& path, const WString& folder) {
  ParsedPath p, f;
  if (!detail::ParsePath(path, false, &p) || !detail::ParsePath(folder, false, &f)) return false;
  if (p.drive != f.drive || p.parts.size() < f.parts.size()) return false;
  for (std::size_t i = 0; i < f.parts.size(); ++i)
    if (!EqualNoCase(p.parts[i], f.parts[i])) return false;
  return true;
}

namespace {
// Needs r.mutex held. *ok is false for a closed runtime, an unparsable path or a resolve error; a
// path that is merely absent leaves it true, so callers test exists separately.
detail::Resolved ResolveLocked(Runtime& r, const WString& path, bool* ok) {
  ParsedPath p;
  *ok = r.open && detail::ParsePath(path, false, &p);
  if (!*ok) return detail::Resolved();
  detail::Resolved res = detail::Resolve(r, p);
  if (res.error) *ok = false;
  return res;
}
}  // namespace

bool Exists(const WString& path) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  bool ok;
  detail::Resolved res = ResolveLocked(r, path, &ok);
  return ok && res.exists;
}

bool IsDirectory(const WString& path) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  bool ok;
  detail::Resolved res = ResolveLocked(r, path, &ok);
  return ok && res.exists && res.directory;
}

// A resolve error of any kind comes back as kErrorInvalidName. The directory attribute hides
// read-only, and *attributes is written only on success.
DWORD GetAttributes(const WString& path, DWORD* attributes) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  bool ok;
  detail::Resolved res = ResolveLocked(r, path, &ok);
  if (!ok) return kErrorInvalidName;
  if (!res.exists) return kErrorFileNotFound;
  *attributes = res.directory ? kAttributeDirectory : res.readOnly ? kAttributeReadOnly : kAttributeNormal;
  return kErrorSuccess;
}

DWORD SetAttributes(const WString& path, DWORD attributes) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  bool ok;
  detail::Resolved res = ResolveLocked(r, path, &ok);
  if (!ok) return kErrorInvalidName;
  if (!res.exists) return kErrorFileNotFound;
  struct stat st;
  if (::lstat(res.host.c_str(), &st) != 0) return kErrorFileNotFound;
  mode_t mode = st.st_mode & 07777;
  // Setting read-only drops the write bits of owner, group and others; clearing it gives back only
  // the owner's, the one Resolve looks at.
  mode = (attributes & kAttributeReadOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
  return ::chmod(res.host.c_str(), mode) == 0 ? kErrorSuccess : kErrorAccessDenied;
}

DWORD CreateDirectory(const WString& path) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  ParsedPath p;
  if (!r.open || !detail::ParsePath(path, false, &p) || p.parts.empty()) return kErrorInvalidName;
  detail::Resolved res = detail::Resolve(r, p);
  if (res.error) return res.error;
  if (res.exists) return kErrorAlreadyExists;
  // Only one level is made at a time; a missing parent is reported, not created.
  if (!detail::ParentExists(r, p)) return kErrorPathNotFound;
  return ::mkdir(res.host.c_str(), 0755) == 0 ? kErrorSuccess : kErrorAccessDenied;
}

DWORD CopyFile(const WString& from, const WString& to, bool failIfExists) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  ParsedPath pf, pt;
  if (!r.open || !detail::ParsePath(from, false, &pf) || !detail::ParsePath(to, false, &pt))
    return kErrorInvalidName;
  detail::Resolved src = detail::Resolve(r, pf), dst = detail::Resolve(r, pt);
  if (src.error) return src.error;
  if (dst.error) return dst.error;
  if (!src.exists) return kErrorFileNotFound;
  if (src.directory) return kErrorAccessDenied;
  if (dst.exists) {
    if (failIfExists) return kErrorFileExists;
    if (dst.directory || dst.readOnly) return kErrorAccessDenied;
  } else if (!detail::ParentExists(r, pt)) {
    return kErrorPathNotFound;
  }
  // The source is read whole before the target is opened, since opening truncates: copying a file
  // onto itself would otherwise empty it.
  std::string bytes = detail::ReadHost(src.host);
  std::ofstream out(dst.host, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out ? kErrorSuccess : kErrorAccessDenied;
}

DWORD DeleteFile(const WString& path) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return detail::DeleteFileLocked(r, path);
}

DWORD RemoveDirectory(const WString& path) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  bool ok;
  detail::Resolved res = ResolveLocked(r, path, &ok);
  if (!ok) return kErrorInvalidName;
  if (!res.exists) return kErrorFileNotFound;
  if (!res.directory) return kErrorDirectory;
  ParsedPath p;
  // Cannot fail here, as ResolveLocked has parsed the same text; it is repeated for the parts, to
  // refuse a drive root.
  detail::ParsePath(path, false, &p);
  if (p.parts.empty()) return kErrorAccessDenied;
  if (::rmdir(res.host.c_str()) != 0) return kErrorDirNotEmpty;
  return kErrorSuccess;
}

DWORD DeleteTree(const WString& path) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  ParsedPath p;
  if (!r.open || !detail::ParsePath(path, false, &p)) return kErrorInvalidName;
  if (p.parts.empty()) return kErrorAccessDenied;  // never a whole drive
  detail::Resolved res = detail::Resolve(r, p);
  if (res.error) return res.error;
  if (!res.exists) return kErrorFileNotFound;
  return detail::RemoveHostTree(r, res.host, p.Text()) ? kErrorSuccess : kErrorAccessDenied;
}

// Wildcards are allowed in the last component only, and a pattern without any finds that one name.
// Entries come in the order the host lists them, and no match at all is kErrorFileNotFound.
DWORD FindFiles(const WString& pattern, std::vector<FindEntry>* out) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  out->clear();
  ParsedPath p;
  if (!r.open || !detail::ParsePath(pattern, true, &p) || p.parts.empty()) return kErrorInvalidName;
  WString last = p.parts.back();
  ParsedPath folder = p;
  folder.parts.pop_back();
  std::string host;
  if (folder.parts.empty()) {
    host = r.folder + "/fs/" + static_cast<char>(p.drive);
    if (!detail::IsDirHost(host)) return kErrorPathNotFound;
  } else {
    detail::Resolved res = detail::Resolve(r, folder);
    if (res.error) return res.error;
    if (!res.exists || !res.directory) return kErrorPathNotFound;
    host = res.host;
  }
  DIR* dir = ::opendir(host.c_str());
  if (!dir) return kErrorPathNotFound;
  while (dirent* e = ::readdir(dir)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    WString w;
    if (!FromUtf8(n, &w) || !detail::WildcardMatch(last, w)) continue;
    FindEntry entry;
    entry.name = w;
    entry.directory = detail::IsDirHost(host + "/" + n);
    out->push_back(entry);
  }
  ::closedir(dir);
  return out->empty() ? kErrorFileNotFound : kErrorSuccess;
}

// forWriting writes nothing; it only makes a read-only file fail, as opening it for writing would.
DWORD ReadFile(const WString& path, bool forWriting, std::string* bytes) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  bool ok;
  detail::Resolved res = ResolveLocked(r, path, &ok);
  if (!ok) return kErrorInvalidName;
  if (!res.exists) return kErrorFileNotFound;
  if (res.directory || (forWriting && res.readOnly)) return kErrorAccessDenied;
  *bytes = detail::ReadHost(res.host);
  return kErrorSuccess;
}

DWORD AppendFile(const WString& path, const std::string& bytes) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  ParsedPath p;
  if (!r.open || !detail::ParsePath(path, false, &p)) return kErrorInvalidName;
  detail::Resolved res = detail::Resolve(r, p);
  if (res.error) return res.error;
  if (res.exists && (res.directory || res.readOnly)) return kErrorAccessDenied;
  if (!res.exists && !detail::ParentExists(r, p)) return kErrorPathNotFound;
  // Append mode creates a missing file, which is why the parent was checked first.
  std::ofstream out(res.host, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out ? kErrorSuccess : kErrorAccessDenied;
}

// Unlike Resolve it neither looks at the disk nor adapts case: "c:\Logs\a.txt" under "/tmp/s"
// gives "/tmp/s/fs/C/Logs/a.txt". Unparsable text gives an empty string.
std::string HostPath(const std::string& sandboxFolder, const WString& path) {
  ParsedPath p;
  if (!detail::ParsePath(path, false, &p)) return std::string();
  std::string out = sandboxFolder + "/fs/" + static_cast<char>(p.drive);
  for (const WString& part : p.parts) out += "/" + ToUtf8(part);
  return out;
}

}  // namespace fs
}  // namespace winsim
