/*
 * Supports the removal code with log lines, one cached operating-system record, the translation of
 * structured exceptions and the check on names that go into paths. The record is shared under a
 * mutex and filled on first use; the other functions keep no state between calls.
 */
#include "varnel/Helpers.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <mutex>
#include <sstream>

namespace varnel {

namespace {
const char kLogFile[] = "Varnel_CL.log";
const char kLogText[] = "\t Tolva Varnel Command Line  ------> \t";
}  // namespace

std::string FormatLogTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream out;
  // The classic locale makes %X give hours:minutes:seconds whatever the global locale is: 19
  // characters in all with a four-digit year, well within the limit of 79.
  out.imbue(std::locale::classic());
  out << std::put_time(&local, "%Y-%m-%d.%X");
  std::string text = out.str();
  if (text.size() > 79) text.resize(79);
  return text;
}

void WriteLogLine(const std::string& message) {
  const WString path = winsim::sys::CurrentFolder() + u"\\" + winsim::W(kLogFile);
  winsim::fs::AppendFile(path, "\n " + FormatLogTime() + kLogText + message);
}

// A null message logs an empty text, since std::string cannot be built from a null pointer.
void WriteLogLine(const char* message) { WriteLogLine(std::string(message ? message : "")); }

namespace {
std::mutex g_versionMutex;
OsVersionRecord g_version;
}  // namespace

const OsVersionRecord& GetOsVersion() {
  std::lock_guard<std::mutex> lock(g_versionMutex);
  if (!g_version.filled) {
    g_version.size = 276;
    g_version.version = winsim::sys::GetVersion();
    g_version.systemInfo = winsim::sys::GetSystemInfo();
    g_version.filled = true;
  }
  // The caller gets the shared record itself, so ResetOsVersionRecord also changes what is read
  // through references handed out earlier.
  return g_version;
}

void ResetOsVersionRecord() {
  std::lock_guard<std::mutex> lock(g_versionMutex);
  g_version = OsVersionRecord();
}

void TranslateStructuredException(unsigned code, const winsim::ExceptionPointers* pointers) {
  winsim::ExceptionRecord record;
  winsim::ContextRecord context;
  // Absent details leave a default record or context; code replaces the record's own in either
  // case.
  if (pointers && pointers->record) record = *pointers->record;
  if (pointers && pointers->context) context = *pointers->context;
  record.code = code;
  throw CSE(record, context);
}

bool IsSafeNamePart(const WString& name) {
  // An empty name would make a joined path mean the parent folder itself. Two dots are refused
  // anywhere, so a..b fails too.
  if (name.empty() || name.find(u"..") != WString::npos) return false;
  for (char16_t c : name) {
    if (c < 0x20 || c == 0x7F) return false;
    switch (c) {
      case u'\\': case u'/': case u':': case u'*': case u'?': case u'"': case u'<':
      case u'>': case u'|':
        return false;
      default:
        break;
    }
  }
  return true;
}

std::string ToNarrow(const WString& text) { return winsim::sys::ToAnsi(text); }

WString Decimal(unsigned long long value) { return winsim::W(std::to_string(value)); }

}  // namespace varnel
