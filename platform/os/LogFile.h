// Where the library's messages go: the toolkit's log functions write to this
// target while the library holds the toolkit. With logging on (the user
// setting "/Quillset/Logging" is 1, or QV_LOG is set and not 0) each message
// is a line of "<roaming>/QVLogs/<application>/quillset.log" (0600, an existing
// one made so; appended; a link or anything but the user's regular file in its
// place is refused); otherwise messages are dropped. Nothing goes to the host's
// standard output or error.
#pragma once

#include <wx/log.h>

namespace qvos {

bool LoggingOn();

class LogFile : public wxLog {
 public:
  // `path` empty: every message is dropped.
  explicit LogFile(const wxString& path);
  ~LogFile() override;
  const wxString& GetPath() const { return m_path; }

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override;

 private:
  wxString m_path;
  int m_fd = -1;
  bool m_failed = false;
};

// The log file of the application (its executable's name), made private
// below the roaming folder; empty when logging is off or no folder is known.
wxString LogFilePath(const wxString& application);

}  // namespace qvos
