// Shared helpers of the removal tool: the command-line log, the process-wide
// operating-system version record, the fault exception, and the checks that
// names from the spooler and the registry pass before they name what is deleted.
#pragma once

#include <string>

#include "platform/winsim/WinSim.h"

namespace varnel {

using winsim::DWORD;
using winsim::WString;

// Appends one line to "Varnel_CL.log" in the current folder: a newline, a
// blank, the time stamp, the fixed text and the message. A log that cannot be
// opened loses the line.
void WriteLogLine(const char* message);
void WriteLogLine(const std::string& message);
// Local time as "%Y-%m-%d.%X" in the default locale.
std::string FormatLogTime();

struct OsVersionRecord {
  DWORD size = 0;  // 276 once filled
  winsim::sys::OsVersion version;
  winsim::sys::SystemInfo systemInfo;
  bool filled = false;
};
// Filled on the first call, the same record afterwards.
const OsVersionRecord& GetOsVersion();
// Empties the record so that the next call asks again (a new sandbox in tests).
void ResetOsVersionRecord();

// A structured exception carried as a C++ exception.
class CSE {
 public:
  CSE(const winsim::ExceptionRecord& record, const winsim::ContextRecord& context)
      : m_record(record), m_context(context) {}
  DWORD Code() const { return m_record.code; }
  const winsim::ExceptionRecord& Record() const { return m_record; }
  const winsim::ContextRecord& Context() const { return m_context; }

 private:
  winsim::ExceptionRecord m_record;
  winsim::ContextRecord m_context;
};

// The structured-exception translator: throws a CSE.
void TranslateStructuredException(unsigned code, const winsim::ExceptionPointers* pointers);

// Installs the translator on the calling thread for the lifetime of the object.
class ScopedSeTranslator {
 public:
  ScopedSeTranslator() : m_previous(winsim::SetSeTranslator(&TranslateStructuredException)) {}
  ~ScopedSeTranslator() { winsim::SetSeTranslator(m_previous); }
  ScopedSeTranslator(const ScopedSeTranslator&) = delete;
  ScopedSeTranslator& operator=(const ScopedSeTranslator&) = delete;

 private:
  winsim::SeTranslator m_previous;
};

// A name that came from the spooler or the registry may name one file or key
// below a folder or key only when it is one plain name: not empty, no path
// separators, no "..", no wildcards, no control characters.
bool IsSafeNamePart(const WString& name);

// Narrow text with the thread's ANSI code page.
std::string ToNarrow(const WString& text);
WString Decimal(unsigned long long value);

}  // namespace varnel
