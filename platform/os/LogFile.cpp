#include "platform/os/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <wx/datetime.h>

#include "platform/os/Folders.h"
#include "platform/os/Settings.h"

namespace qvos {

bool LoggingOn() {
  const char* asked = std::getenv("QV_LOG");
  if (asked && *asked) return std::string(asked) != "0";
  return ReadUserSetting("/Quillset/Logging") == "1";
}

wxString LogFilePath(const wxString& application) {
  if (!LoggingOn()) return wxString();
  wxString app = application;
  // A name that is no single folder name keeps the log in QVLogs itself.
  if (app.Find('/') != wxNOT_FOUND || app == "." || app == "..") app.clear();
  const wxString folder = PrivateSubFolder(RoamingFolder(), app.empty() ? wxString("QVLogs") : "QVLogs/" + app);
  return folder.empty() ? wxString() : folder + "/quillset.log";
}

LogFile::LogFile(const wxString& path) : m_path(path) {}

LogFile::~LogFile() {
  if (m_fd >= 0) ::close(m_fd);
}

void LogFile::DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) {
  if (m_path.empty() || m_failed) return;
  if (m_fd < 0) {
    // A link in the file's place is refused (O_NOFOLLOW), and so is anything
    // but a regular file of the user's; an existing log is made private.
    m_fd = ::open(m_path.fn_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        ((st.st_mode & 07777) != 0600 && ::fchmod(m_fd, 0600) != 0)) {
      if (m_fd >= 0) ::close(m_fd);
      m_fd = -1;
      m_failed = true;
      return;
    }
  }
  const char* kind = level <= wxLOG_Error ? "error" : level == wxLOG_Warning ? "warning" : "info";
  const std::string line =
      std::string((wxDateTime(info.timestamp).FormatISOCombined(' ') + " " + kind + ": " + text + "\n").utf8_str());
  if (::write(m_fd, line.data(), line.size()) < 0) m_failed = true;
}

}  // namespace qvos
