#include "platform/os/Settings.h"

#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/os/FileRead.h"
#include "platform/os/Folders.h"
#include "platform/os/PrivateFiles.h"

namespace qvos {

const char* const kVendorName = "Corvane";
const char* const kAppName = "Quillset";

namespace {

std::string Native(const wxString& path) {
  const wxScopedCharBuffer name = path.fn_str();
  return name.data() ? std::string(name.data(), name.length()) : std::string();
}

std::unique_ptr<wxFileConfig> Parse(const std::string& bytes) {
  wxLogNull quiet;
  wxMemoryInputStream in(bytes.data(), bytes.size());
  return std::make_unique<wxFileConfig>(in, wxConvUTF8);
}

// A file's identity as far as a change shows in it.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified = {0, 0}, changed = {0, 0};
  bool operator==(const Identity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

Identity IdentityOf(const struct stat& st) {
  Identity id;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.modified = st.st_mtim;
  id.changed = st.st_ctim;
  return id;
}

// One settings file, parsed once. It is trusted unread while its identity is
// the one it had when read, provided that it had been left alone for a while
// by then: a change within the file system's clock step of the read could
// otherwise keep the identity. Until then it is read again, and parsed again
// only when its bytes differ.
class CachedSettings {
 public:
  // The value at `entry`; the file at `path` is read again only when needed.
  wxString Read(const std::string& path, const wxString& entry, const wxString& fallback) {
    // No file there while nothing is kept, the usual case: reading again
    // would change nothing, and the lock is not taken.
    if (!m_holding.load(std::memory_order_acquire) && !Readable(path)) return fallback;
    std::lock_guard<std::mutex> hold(m_mutex);
    Refresh(path);
    m_holding.store(m_config != nullptr, std::memory_order_release);
    return m_config ? m_config->Read(entry, fallback) : fallback;
  }
  void Forget() {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_path.clear();
    m_bytes.clear();
    m_config.reset();
    m_settled = false;
    m_holding.store(false, std::memory_order_release);
  }

 private:
  static constexpr time_t kSettleSeconds = 2;

  // A regular file within the settings limit at `path`; `st` its status.
  static bool Readable(const std::string& path, struct stat& st) {
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           std::uint64_t(st.st_size) <= kSettingsFileSizeLimit;
  }
  static bool Readable(const std::string& path) {
    struct stat st;
    return Readable(path, st);
  }

  void Refresh(const std::string& path) {
    struct stat st;
    if (!Readable(path, st)) {
      // Nothing readable there: no value, and nothing opened.
      m_path = path;
      m_config.reset();
      m_bytes.clear();
      m_settled = false;
      return;
    }
    const Identity id = IdentityOf(st);
    if (path == m_path && m_config && m_settled && id == m_identity) return;
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::string bytes;
    if (ReadWholeFile(path, kSettingsFileSizeLimit, bytes) != FileReadResult::kOk) {
      m_path = path;
      m_config.reset();
      m_bytes.clear();
      m_settled = false;
      return;
    }
    if (!(path == m_path && m_config && bytes == m_bytes)) {
      m_config = Parse(bytes);
      m_bytes.swap(bytes);
    }
    m_path = path;
    m_identity = id;
    // Every change of the file moves its change time on.
    m_settled = now.tv_sec - id.changed.tv_sec > kSettleSeconds;
  }

  std::mutex m_mutex;
  std::string m_path;
  std::string m_bytes;
  Identity m_identity;
  bool m_settled = false;
  std::unique_ptr<wxFileConfig> m_config;
  // Whether m_config is set, for a look without the lock.
  std::atomic<bool> m_holding{false};
};

CachedSettings& UserSettings() {
  static CachedSettings* cache = new CachedSettings;
  return *cache;
}

CachedSettings& SystemSettings() {
  static CachedSettings* cache = new CachedSettings;
  return *cache;
}

}  // namespace

wxString UserConfigPath() {
  const wxString dir = RoamingFolder();
  return dir.empty() ? wxString() : dir + "/" + kAppName + ".ini";
}

const char* SystemConfigFileName() {
  const char* v = std::getenv("QV_SYSTEM_CONFIG");
  return v && *v ? v : "/etc/quillset/system.ini";
}

wxString SystemConfigPath() { return wxString::FromUTF8(SystemConfigFileName()); }

wxString ReadUserSetting(const wxString& path, const wxString& fallback) {
  return UserSettings().Read(Native(UserConfigPath()), path, fallback);
}

bool WriteUserSetting(const wxString& path, const wxString& value) {
  // Nothing can be kept without the user's folder.
  const wxString file = UserConfigPath();
  if (file.empty() || PrivateSubFolder(wxFileName(file).GetPath(), wxString()).empty()) return false;
  const std::string native = Native(file);
  if (native.empty()) return false;
  const bool written = UpdatePrivateFile(
      native, kSettingsFileSizeLimit, [&](FileReadResult found, const std::string& current, std::string& next) {
        // A file that cannot be read whole is not replaced by one value.
        if (found != FileReadResult::kOk && found != FileReadResult::kMissing) return false;
        std::unique_ptr<wxFileConfig> config = Parse(current);
        if (!config->Write(path, value)) return false;
        wxMemoryOutputStream out;
        if (!config->Save(out, wxConvUTF8)) return false;
        next.assign(out.GetSize(), '\0');
        if (!next.empty()) out.CopyTo(&next[0], next.size());
        return true;
      });
  UserSettings().Forget();
  return written;
}

wxString ReadSystemSetting(const wxString& path, const wxString& fallback) {
  // A missing, unreadable or oversized machine-wide file reads as empty;
  // nothing is created for it. Every file read asks for the size limit
  // here: the file's name is converted again only when it changes.
  thread_local std::string name, native;
  const char* now = SystemConfigFileName();
  if (name != now) {
    native = Native(wxString::FromUTF8(now));
    name = now;
  }
  return SystemSettings().Read(native, path, fallback);
}

}  // namespace qvos
