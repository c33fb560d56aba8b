// The open sandbox, structured exceptions, registry, services, processes and
// machine facts of the simulated system.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include <wx/string.h>

#include "platform/text/CodePage.h"
#include "platform/text/Utf16.h"
#include "platform/winsim/Runtime.h"
#include "platform/winsim/WinSim.h"

namespace winsim {
namespace detail {

// Initialised on the first call, which the language makes thread-safe. The object is never
// deleted, so a static destructor or a thread still running at exit can lock its mutex without
// touching a destroyed object.
Runtime& R() {
  static Runtime* runtime = new Runtime;  // lives for the process
  return *runtime;
}

// A failed write is printed and not returned: the calling function still reports its own success,
// and the state in memory stays ahead of system.json until a later Save succeeds.
void Save(Runtime& r) {
  std::string error;
  if (!r.state.Save(r.folder, &error)) std::fprintf(stderr, "winsim: %s\n", error.c_str());
}

// Appends in memory only. The line reaches the disk with the next Save, which is why callers
// journal first and save afterwards.
void Journal(Runtime& r, const std::string& line) { r.state.journal.push_back(line); }

namespace {
// Kept per thread, so a translator installed on one thread does not handle faults raised on
// another.
thread_local SeTranslator t_translator = nullptr;
}

// The record and context live on this stack frame, so the pointers handed to the translator are
// valid only during its call. The mutex must be free here because std::mutex is not recursive: a
// translator that called back into the simulation would deadlock.
void RaiseFault(DWORD code) {
  ExceptionRecord record;
  record.code = code;
  // There is no real faulting instruction, so this function's own address is used, and the
  // context's instruction pointer repeats it so that both agree.
  record.address = reinterpret_cast<const void*>(&RaiseFault);
  ContextRecord context;
  context.instructionPointer = reinterpret_cast<std::uintptr_t>(record.address);
  ExceptionPointers pointers{&record, &context};
  // A translator leaves by throwing. If it returns, or if none is installed, control falls through
  // to the message and the abort.
  if (t_translator) t_translator(code, &pointers);
  std::fprintf(stderr, "Unhandled exception 0x%08X in a platform call\n", static_cast<unsigned>(code));
  std::abort();
}

}  // namespace detail

using detail::R;
using detail::Runtime;

// Returns the previous translator so that a caller can put it back later; nullptr means none was
// installed on this thread.
SeTranslator SetSeTranslator(SeTranslator translator) {
  SeTranslator old = detail::t_translator;
  detail::t_translator = translator;
  return old;
}

// ---------------------------------------------------------------- sandbox

bool OpenSandbox(const std::string& folder, std::string* error) {
  struct stat st;
  // stat follows symbolic links, so a link to a folder is accepted as well.
  if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (error) *error = "the sandbox folder \"" + folder + "\" does not exist";
    return false;
  }
  // Loads into a local object before taking the lock. A failed load therefore leaves a sandbox
  // that is already open untouched, and reading the file does not block other calls.
  SystemState state;
  if (!state.Load(folder, error)) return false;
  Runtime& r = R();
  // Folder, state and flag change under one lock, so no other locked call sees the new folder with
  // the old state. The tick and the version query counter are not reset.
  std::lock_guard<std::mutex> lock(r.mutex);
  r.folder = folder;
  r.state = std::move(state);
  r.open = true;
  return true;
}

// Writes nothing to disk: the registry, service and process calls below save after each change
// they make. The tick and the version query counter carry on.
void CloseSandbox() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.open = false;
  r.folder.clear();
  r.state = SystemState();
}

bool IsSandboxOpen() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.open;
}

std::string SandboxFolder() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.folder;
}

// Returns a copy made under the lock, so the caller can read it without locking and does not see
// later changes.
SystemState Snapshot() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.state;
}

// ---------------------------------------------------------------- registry

namespace reg {

namespace {
// Needs the lock held. The pointer leads into r.state and must not be used after the lock is
// released, since another call may delete the key. Null covers both a closed sandbox and a missing
// key, so callers report the two alike.
const RegKey* FindKey(Runtime& r, RegRoot root, const WString& path) {
  if (!r.open) return nullptr;
  return r.state.Root(root).Find(path);
}
}  // namespace

// A closed sandbox, a missing key and a missing value give the same error code. On failure *out is
// left as it was.
DWORD QueryValue(RegRoot root, const WString& path, const WString& name, RegValue* out) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const RegKey* key = FindKey(r, root, path);
  if (!key) return kErrorFileNotFound;
  const RegValue* v = key->Value(name);
  if (!v) return kErrorFileNotFound;
  *out = *v;
  return kErrorSuccess;
}

DWORD KeyExists(RegRoot root, const WString& path) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return FindKey(r, root, path) ? kErrorSuccess : kErrorFileNotFound;
}

// On failure *names keeps its old content; it is not cleared, so callers must look at the result
// first.
DWORD EnumSubkeys(RegRoot root, const WString& path, std::vector<WString>* names) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const RegKey* key = FindKey(r, root, path);
  if (!key) return kErrorFileNotFound;
  *names = key->SubkeyNames();
  return kErrorSuccess;
}

DWORD EnumValues(RegRoot root, const WString& path, std::vector<WString>* names) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const RegKey* key = FindKey(r, root, path);
  if (!key) return kErrorFileNotFound;
  *names = key->ValueNames();
  return kErrorSuccess;
}

DWORD DeleteSubkeyTree(RegRoot root, const WString& path, const WString& subkey) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!r.open) return kErrorFileNotFound;
  RegKey* key = r.state.Root(root).Find(path);
  // An empty subkey name is refused, so this call cannot remove the key at path itself; DeleteTree
  // does that. Nothing is saved unless something was removed.
  if (!key || subkey.empty() || !key->RemoveChild(subkey)) return kErrorFileNotFound;
  detail::Save(r);
  return kErrorSuccess;
}

DWORD DeleteTree(RegRoot root, const WString& path) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!r.open) return kErrorFileNotFound;
  // The parent path and the last part, with empty parts skipped as on the platform.
  WString trimmed = path;
  while (!trimmed.empty() && trimmed.back() == u'\\') trimmed.pop_back();
  // A path that is empty or made only of backslashes names the root itself, which cannot be
  // deleted.
  if (trimmed.empty()) return kErrorAccessDenied;
  std::size_t cut = trimmed.rfind(u'\\');
  WString parentPath = cut == WString::npos ? WString() : trimmed.substr(0, cut);
  WString last = cut == WString::npos ? trimmed : trimmed.substr(cut + 1);
  RegKey* parent = r.state.Root(root).Find(parentPath);
  if (!parent || !parent->RemoveChild(last)) return kErrorFileNotFound;
  detail::Save(r);
  return kErrorSuccess;
}

DWORD DeleteValue(RegRoot root, const WString& path, const WString& name) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!r.open) return kErrorFileNotFound;
  RegKey* key = r.state.Root(root).Find(path);
  if (!key || !key->RemoveValue(name)) return kErrorFileNotFound;
  detail::Save(r);
  return kErrorSuccess;
}

DWORD SetValue(RegRoot root, const WString& path, const WString& name, const RegValue& value) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!r.open) return kErrorFileNotFound;
  // Uses Create where the other calls use Find, so a key that does not exist yet is not an error
  // here.
  r.state.Root(root).Create(path)->SetValue(name, value);
  detail::Save(r);
  return kErrorSuccess;
}

}  // namespace reg

// ---------------------------------------------------------------- services

namespace svc {

namespace {

// Matches names without regard to case and returns the first match. The pointer leads into
// r.state.services, so it is good only under the lock and while that list is unchanged.
Service* FindService(Runtime& r, const WString& name) {
  for (Service& s : r.state.services)
    if (EqualNoCase(s.name, name)) return &s;
  return nullptr;
}

// These are the states that QueryStatus moves on and in which ControlStop refuses a request.
bool IsPending(ServiceState s) {
  return s == ServiceState::StartPending || s == ServiceState::StopPending ||
         s == ServiceState::ContinuePending || s == ServiceState::PausePending;
}

}  // namespace

DWORD OpenManager(bool lockRightOnly) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!r.open) return kErrorAccessDenied;
  switch (r.state.managerAccess) {
    case ManagerAccess::Full: return kErrorSuccess;
    // With LockOnly, a caller that asks for just the lock right gets in, and one that asks for
    // more is denied.
    case ManagerAccess::LockOnly: return lockRightOnly ? kErrorSuccess : kErrorAccessDenied;
    case ManagerAccess::None: break;
  }
  return kErrorAccessDenied;
}

// Reports the configured lock condition and records nothing, so repeated calls give the same
// answer while the state is unchanged.
DWORD LockDatabase() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  switch (r.state.databaseLock) {
    case DatabaseLock::Free: return kErrorSuccess;
    case DatabaseLock::HeldByOther: return kErrorServiceDatabaseLocked;
    case DatabaseLock::Refused: break;
  }
  return kErrorAccessDenied;
}

// Empty because LockDatabase takes nothing that would have to be released.
void UnlockDatabase() {}

DWORD OpenService(const WString& name) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return FindService(r, name) ? kErrorSuccess : kErrorServiceDoesNotExist;
}

// Polling is what moves a service along. With pollsLeft at 2, the first two queries still report
// the pending state while the count goes to 1 and 0, and the third reports the final state. A
// stuck service stays pending however often it is polled.
DWORD QueryStatus(const WString& name, ServiceState* state) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  Service* s = FindService(r, name);
  if (!s) return kErrorServiceDoesNotExist;
  if (IsPending(s->state) && !s->stuck) {
    if (s->pollsLeft > 0) {
      --s->pollsLeft;
    } else {
      // StopPending ends in Stopped and PausePending in Paused; the two that remain, StartPending
      // and ContinuePending, both end in Running.
      s->state = s->state == ServiceState::StopPending    ? ServiceState::Stopped
                 : s->state == ServiceState::PausePending ? ServiceState::Paused
                                                          : ServiceState::Running;
    }
    // Saved although this is a query, because the countdown is part of the state; a later run on
    // the same folder picks it up where it stopped.
    detail::Save(r);
  }
  *state = s->state;
  return kErrorSuccess;
}

DWORD ControlStop(const WString& name) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  Service* s = FindService(r, name);
  if (!s) return kErrorServiceDoesNotExist;
  // After this test and the next, only a running or paused service can be stopped.
  if (s->state == ServiceState::Stopped) return kErrorServiceNotActive;
  if (IsPending(s->state)) return kErrorServiceCannotAcceptControl;
  // Any dependent that is not fully stopped blocks the stop, even one already stopping. A
  // dependent name without a service entry is ignored.
  for (const WString& dep : s->dependents) {
    Service* d = FindService(r, dep);
    if (d && d->state != ServiceState::Stopped) return kErrorDependentServicesRunning;
  }
  // Only begins the stop; QueryStatus completes it. With pendingPolls at 0 and the service not
  // stuck, the very next query reports Stopped.
  s->state = ServiceState::StopPending;
  s->pollsLeft = s->pendingPolls;
  detail::Journal(r, "StopService " + ToUtf8(s->name));
  detail::Save(r);
  return kErrorSuccess;
}

DWORD Start(const WString& name) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  Service* s = FindService(r, name);
  if (!s) return kErrorServiceDoesNotExist;
  // Every state but Stopped is answered this way, including StopPending, so a restart must wait
  // until QueryStatus has reported Stopped.
  if (s->state != ServiceState::Stopped) return kErrorServiceAlreadyRunning;
  s->state = ServiceState::StartPending;
  s->pollsLeft = s->pendingPolls;
  detail::Journal(r, "StartService " + ToUtf8(s->name));
  detail::Save(r);
  return kErrorSuccess;
}

// Applies the same test as ControlStop, so the services listed are the ones that block a stop.
// Only direct dependents are listed, not the dependents of those. *out is cleared only once the
// service has been found.
DWORD EnumActiveDependents(const WString& name, std::vector<WString>* out) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  Service* s = FindService(r, name);
  if (!s) return kErrorServiceDoesNotExist;
  out->clear();
  for (const WString& dep : s->dependents) {
    Service* d = FindService(r, dep);
    // Returns the service's own spelling of its name, which may differ in case from the one in the
    // dependents list.
    if (d && d->state != ServiceState::Stopped) out->push_back(d->name);
  }
  return kErrorSuccess;
}

}  // namespace svc

// ---------------------------------------------------------------- processes

namespace proc {

namespace {
ProcessEntry* FindProcess(Runtime& r, DWORD pid) {
  for (ProcessEntry& p : r.state.processes)
    if (p.pid == pid) return &p;
  return nullptr;
}

// Accepts both separators: C:\Tools\app.exe and C:/Tools/app.exe both give app.exe. A path without
// a separator is returned whole.
WString FileNameOf(const WString& path) {
  std::size_t cut = path.find_last_of(u"\\/");
  return cut == WString::npos ? path : path.substr(cut + 1);
}
}  // namespace

// False means that the sandbox is closed or the machine is set up without process snapshots; *out
// is empty then. Protected processes are listed too, although the calls below refuse them.
bool Snapshot(std::vector<Entry>* out) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  out->clear();
  if (!r.open || !r.state.machine.processSnapshot) return false;
  for (const ProcessEntry& p : r.state.processes) out->push_back(Entry{p.pid, FileNameOf(p.image)});
  return true;
}

DWORD QueryImagePath(DWORD pid, WString* path) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  ProcessEntry* p = FindProcess(r, pid);
  if (!p) return kErrorInvalidParameter;
  if (p->protectedProcess) return kErrorAccessDenied;
  *path = p->image;
  return kErrorSuccess;
}

// A listed process counts as running, so the code is the still-active one. Terminate removes the
// entry, and asking again after that gives kErrorInvalidParameter, not the exit code.
DWORD GetExitCode(DWORD pid, DWORD* code) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  ProcessEntry* p = FindProcess(r, pid);
  if (!p) return kErrorInvalidParameter;
  if (p->protectedProcess) return kErrorAccessDenied;
  *code = kStillActive;
  return kErrorSuccess;
}

DWORD Terminate(DWORD pid, DWORD exitCode) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  ProcessEntry* p = FindProcess(r, pid);
  if (!p) return kErrorInvalidParameter;
  if (p->protectedProcess) return kErrorAccessDenied;
  // Must come before the erase, because p points at the element being removed.
  detail::Journal(r, "TerminateProcess " + std::to_string(pid) + " " + ToUtf8(p->image) + " " +
                         std::to_string(exitCode));
  for (auto it = r.state.processes.begin(); it != r.state.processes.end(); ++it) {
    if (it->pid == pid) {
      r.state.processes.erase(it);
      // Leaves at once because the erase has made the iterator invalid.
      break;
    }
  }
  detail::Save(r);
  return kErrorSuccess;
}

}  // namespace proc

// ---------------------------------------------------------------- machine

namespace sys {

OsVersion GetVersion() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  ++r.versionQueries;
  OsVersion v;
  v.major = r.state.machine.osMajor;
  v.minor = r.state.machine.osMinor;
  v.build = r.state.machine.osBuild;
  return v;
}

SystemInfo GetSystemInfo() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  ++r.versionQueries;
  SystemInfo info;
  // A 32-bit view on a 64-bit machine would see x86; the tool runs natively here.
  info.processorArchitecture = r.state.machine.nativeArchitecture;
  return info;
}

SystemInfo GetNativeSystemInfo() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  SystemInfo info;
  info.processorArchitecture = r.state.machine.nativeArchitecture;
  return info;
}

// The counter is atomic, so no lock is needed. GetVersion and GetSystemInfo add to it;
// GetNativeSystemInfo does not.
int VersionQueries() { return R().versionQueries.load(); }

WString SystemDirectory() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.state.machine.systemFolder;
}

WString WindowsDirectory() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.state.machine.windowsFolder;
}

bool AppDataFolder(WString* out) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  // An empty folder in the state stands for a machine where the lookup fails.
  if (r.state.machine.appData.empty()) return false;
  *out = r.state.machine.appData;
  return true;
}

// Replaces %name% in a single pass; text that comes from a variable is not expanded again. *out is
// written only on success.
bool ExpandEnvironmentStrings(const WString& text, std::size_t capacity, WString* out) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  WString result;
  std::size_t i = 0;
  while (i < text.size()) {
    // For an unknown name only the opening percent sign is copied, so its closing one can still
    // open the next name. With just TEMP defined as X, %a%TEMP% becomes %aX.
    if (text[i] == u'%') {
      std::size_t end = text.find(u'%', i + 1);
      if (end != WString::npos) {
        WString name = text.substr(i + 1, end - i - 1);
        const WString* value = nullptr;
        // Names match without regard to case, and a later duplicate wins because the loop does not
        // stop at a match. An empty name never matches, so %% stays %%.
        for (const auto& e : r.state.machine.environment)
          if (!name.empty() && EqualNoCase(e.first, name)) value = &e.second;
        if (value) {
          result += *value;
          i = end + 1;
          continue;
        }
      }
    }
    result.push_back(text[i]);
    ++i;
  }
  // Capacity includes the terminating null: a result of 9 units needs a capacity of at least 10.
  if (result.size() + 1 > capacity) return false;
  *out = result;
  return true;
}

bool LocaleAbbrevLangName(std::size_t capacity, WString* out) {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  const WString& code = r.state.machine.localeAbbrev;
  // Capacity counts the terminating null here too, so a three-letter code needs 4.
  if (code.empty() || code.size() + 1 > capacity) return false;
  *out = code;
  return true;
}

DWORD ThreadAnsiCodePage() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.state.machine.ansiCodePage;
}

std::string ToAnsi(const WString& text) {
  // This call locks and unlocks by itself. ToAnsi must not hold the mutex around it, and the rest
  // of the work uses locals only.
  const DWORD cp = ThreadAnsiCodePage();
  const wxString name = cp == 65001 ? wxString("UTF-8") : qvtext::CodePageName(cp);
  wxString wide = qvtext::FromUtf16(text);
  std::string out;
  // Tries the whole text at once; only when that fails is it converted character by character.
  if (!name.empty() && qvtext::EncodeCodePage(wide, name, out)) return out;
  out.clear();
  // ASCII is copied as it is, other characters are encoded one at a time, and those that cannot be
  // encoded become a question mark. When the code page has no name, é1 becomes ?1.
  for (wxString::const_iterator it = wide.begin(); it != wide.end(); ++it) {
    std::string one;
    wxString ch(*it);
    unsigned v = static_cast<unsigned>((*it).GetValue());
    if (v < 0x80) {
      out.push_back(static_cast<char>(v));
    } else if (!name.empty() && qvtext::EncodeCodePage(ch, name, one) && !one.empty()) {
      out += one;
    } else {
      out.push_back('?');
    }
  }
  return out;
}

WString ModuleFileName() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.state.process.imagePath;
}

WString CurrentFolder() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  // A folder set in the state wins; otherwise the program's own folder is used, so
  // C:\Tools\app.exe gives C:\Tools.
  if (!r.state.process.currentFolder.empty()) return r.state.process.currentFolder;
  const WString& image = r.state.process.imagePath;
  std::size_t cut = image.rfind(u'\\');
  return cut == WString::npos ? image : image.substr(0, cut);
}

bool AttachParentConsole() {
  Runtime& r = R();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.state.process.parentConsole;
}

DWORD GetTickCount() { return R().tick.load(); }

// Returns at once and moves the simulated clock instead of waiting: from the initial 100000,
// Sleep(250) takes the tick to 100250. The addition is atomic, so threads that sleep at the same
// time each add their full share.
void Sleep(DWORD milliseconds) { R().tick.fetch_add(milliseconds); }

namespace {

// Reads one quoted string after optional blanks and moves *pos past the closing quote. Escapes are
// resolved on bytes before the UTF-8 decoding, which works because a quote or backslash byte never
// occurs inside a multi-byte sequence.
bool ParseQuoted(const std::string& line, std::size_t* pos, WString* out) {
  std::size_t i = *pos;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i >= line.size() || line[i] != '"') return false;
  std::string text;
  for (++i; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      *pos = i + 1;
      return FromUtf8(text, out);
    }
    if (c == '\\') {
      if (++i >= line.size()) return false;
      switch (line[i]) {
        case 'n': text.push_back('\n'); break;
        case 't': text.push_back('\t'); break;
        case '"': text.push_back('"'); break;
        case '\\': text.push_back('\\'); break;
        default: return false;
      }
    } else {
      text.push_back(c);
    }
  }
  // The line ended without a closing quote; a string cannot run on to the next line.
  return false;
}

bool ParseNumber(const std::string& line, std::size_t* pos, int* out) {
  std::size_t i = *pos;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::size_t start = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  // At most six digits are accepted, so the value, 999999 at the largest, fits an int. Signs are
  // not accepted.
  if (i == start || i - start > 6) return false;
  *out = std::atoi(line.substr(start, i - start).c_str());
  *pos = i;
  return true;
}

}  // namespace

// Parses into a local module and hands it over at the end, so one bad line fails the whole load
// and leaves *out untouched.
bool LoadResourceModule(const WString& path, ResourceModule* out) {
  std::string bytes;
  if (fs::ReadFile(path, false, &bytes) != kErrorSuccess) return false;
  ResourceModule module;
  module.path = path;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // After a last line without a newline, start goes past the end to stop the loop. A file that
    // ends in a newline yields one more, empty, line, which is skipped below.
    start = end == std::string::npos ? bytes.size() + 1 : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] == ';') continue;
    std::size_t wordEnd = line.find_first_of(" \t", i);
    // Each kind of entry needs operands, so a word alone on its line is an error.
    if (wordEnd == std::string::npos) return false;
    std::string word = line.substr(i, wordEnd - i);
    std::size_t pos = wordEnd;
    int a = 0, b = 0;
    WString text;
    if (word == "STRING") {
      if (!ParseNumber(line, &pos, &a) || !ParseQuoted(line, &pos, &text)) return false;
      // A repeated number replaces the earlier text, so the last line wins; captions and control
      // texts behave the same.
      module.strings[a] = text;
    } else if (word == "CAPTION") {
      if (!ParseNumber(line, &pos, &a) || !ParseQuoted(line, &pos, &text)) return false;
      module.captions[a] = text;
    } else if (word == "CONTROL") {
      if (!ParseNumber(line, &pos, &a) || !ParseNumber(line, &pos, &b) ||
          !ParseQuoted(line, &pos, &text))
        return false;
      module.controlTexts[{a, b}] = text;
    } else {
      return false;
    }
    // Nothing but blanks may follow the closing quote, so a comment needs a line of its own.
    if (line.find_first_not_of(" \t", pos) != std::string::npos) return false;
  }
  *out = std::move(module);
  return true;
}

}  // namespace sys

}  // namespace winsim
