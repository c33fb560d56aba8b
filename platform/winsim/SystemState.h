// State of the simulated Windows system that stands in for the spooler,
// registry, service control, processes and machine facts. It is stored as
// "system.json" in a sandbox folder; files live under the folder's "fs/".
// The simulation's own calls (WinSim.h) read and change it; tests and the demo
// build it with these types and read it back.
//
// system.json, every member optional (tests/fixtures/varnel/office is an example):
//   "machine":   nativeArchitecture (9 x64, 0 x86, 12 ARM64), osVersion [major,
//                minor, build], localeAbbrev, ansiCodePage, windowsFolder,
//                systemFolder, appData, environment {NAME: value},
//                driverPackageApi, processSnapshot
//   "process":   imagePath, currentFolder (where Varnel_CL.log goes), parentConsole
//   "security":  managerAccess "full" | "lock" | "none",
//                databaseLock "free" | "held" | "refused"
//   "services":  [{name, state "running" | "stopped" | ..., dependents [names],
//                pendingPolls, stuck}]
//   "spooler":   printers [{name, server, share, driver, jobs [{document, paused}],
//                openDenied, deleteError, deleteFault}], drivers [{name,
//                environment, version, infPath, files [paths], deleteError,
//                deleteFault}], packages [{infPath, environment}], forms [{name, flags}]
//   "processes": [{pid, image, protected}]
//   "registry":  {"HKLM\\key\\path": {value name: value}} with HKLM, HKCU or HKU;
//                a key's parents exist with it. Values: "text" (REG_SZ),
//                ["a", "b"] (REG_MULTI_SZ), 5 (REG_DWORD), {"expand": "%X%\\y"},
//                {"binary": "00ff"}
//   "journal":   what the system did, one line each ("DeletePrinter P1",
//                "StopService Spooler", "TerminateProcess 12 C:\\x.srv 259", ...)
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace winsim {

using WString = std::u16string;
using DWORD = std::uint32_t;

// Registry value.
struct RegValue {
  enum class Type : DWORD { String = 1, ExpandString = 2, Binary = 3, Dword = 4, MultiString = 7 };
  Type type = Type::String;
  std::vector<WString> strings;  // one for String/ExpandString, all for MultiString
  DWORD number = 0;
  std::string bytes;

  static RegValue Text(const WString& text);
  static RegValue Expand(const WString& text);
  static RegValue Multi(const std::vector<WString>& strings);
  static RegValue Number(DWORD value);
};

// Registry key. Key and value names compare without regard to case, as on the
// platform; names keep the case they were created with.
class RegKey {
 public:
  explicit RegKey(const WString& name = WString()) : m_name(name) {}

  const WString& Name() const { return m_name; }

  RegKey* Child(const WString& name);
  const RegKey* Child(const WString& name) const;
  RegKey* CreateChild(const WString& name);
  bool RemoveChild(const WString& name);

  // Paths are relative, parts separated by backslashes; empty parts are skipped.
  RegKey* Find(const WString& path);
  const RegKey* Find(const WString& path) const;
  RegKey* Create(const WString& path);

  const RegValue* Value(const WString& name) const;
  void SetValue(const WString& name, const RegValue& value);
  bool RemoveValue(const WString& name);

  std::vector<WString> SubkeyNames() const;
  std::vector<WString> ValueNames() const;
  const std::vector<RegKey>& Subkeys() const { return m_children; }
  const std::vector<std::pair<WString, RegValue>>& Values() const { return m_values; }

 private:
  WString m_name;
  std::vector<std::pair<WString, RegValue>> m_values;
  std::vector<RegKey> m_children;
};

enum class RegRoot { LocalMachine, CurrentUser, Users };

struct Job {
  WString document;
  bool paused = false;
};

// A local printer (empty server) or a printer connection ("\\server\printer").
struct Printer {
  WString name;
  WString server;
  WString share;
  WString driver;
  std::vector<Job> jobs;
  bool openDenied = false;   // the printer cannot be opened
  DWORD deleteError = 0;     // the delete call fails with this code
  DWORD deleteFault = 0;     // the delete call raises this structured exception
};

struct Driver {
  WString name;
  WString environment;  // "Windows NT x86", "Windows x64"
  DWORD version = 3;
  WString infPath;
  std::vector<WString> files;  // deleted with the driver when no other driver lists them
  DWORD deleteError = 0;
  DWORD deleteFault = 0;
};

struct DriverPackage {
  WString infPath;
  WString environment;
};

struct Form {
  WString name;
  DWORD flags = 0;  // 0 user, 1 built-in, 2 printer
};

enum class ServiceState : DWORD {
  Stopped = 1,
  StartPending = 2,
  StopPending = 3,
  Running = 4,
  ContinuePending = 5,
  PausePending = 6,
  Paused = 7
};

struct Service {
  WString name;
  ServiceState state = ServiceState::Running;
  std::vector<WString> dependents;  // services that depend on this one
  int pendingPolls = 0;  // status queries a pending change takes before it completes
  bool stuck = false;    // a pending change never completes
  int pollsLeft = 0;     // of the change under way
};

struct ProcessEntry {
  DWORD pid = 0;
  WString image;  // full path of the executable
  bool protectedProcess = false;  // cannot be opened for termination
};

enum class ManagerAccess { Full, LockOnly, None };
enum class DatabaseLock { Free, HeldByOther, Refused };

struct Machine {
  DWORD nativeArchitecture = 9;  // PROCESSOR_ARCHITECTURE_AMD64
  DWORD osMajor = 10, osMinor = 0, osBuild = 19045;
  WString localeAbbrev = u"ENU";  // empty: the locale query fails
  DWORD ansiCodePage = 1252;
  WString windowsFolder = u"C:\\Windows";
  WString systemFolder = u"C:\\Windows\\System32";
  WString appData = u"C:\\Users\\user\\AppData\\Roaming";  // empty: not known
  std::vector<std::pair<WString, WString>> environment = {
      {u"USERPROFILE", u"C:\\Users\\user"}, {u"SystemRoot", u"C:\\Windows"}};
  bool driverPackageApi = true;  // the spooler exports its package delete function
  bool processSnapshot = true;   // process snapshots can be taken
};

struct ProcessInfo {
  WString imagePath = u"C:\\Tools\\Varnel.exe";
  WString currentFolder = u"C:\\Tools";
  bool parentConsole = true;
};

struct SystemState {
  Machine machine;
  ProcessInfo process;
  ManagerAccess managerAccess = ManagerAccess::Full;
  DatabaseLock databaseLock = DatabaseLock::Free;
  std::vector<Service> services;
  std::vector<Printer> printers;
  std::vector<Driver> drivers;
  std::vector<DriverPackage> packages;
  std::vector<Form> forms;
  std::vector<ProcessEntry> processes;
  RegKey hklm, hkcu, hku;
  std::vector<std::string> journal;  // what the simulated system did, in order

  RegKey& Root(RegRoot root);
  const RegKey& Root(RegRoot root) const;

  // JSON form (UTF-8). Load fails with a message for malformed input.
  bool FromJson(const std::string& text, std::string* error);
  std::string ToJson() const;

  // "<folder>/system.json".
  bool Load(const std::string& folder, std::string* error);
  bool Save(const std::string& folder, std::string* error) const;
};

// Text helpers shared by the simulation and its users.
std::string ToUtf8(const WString& text);           // unpaired surrogates become U+FFFD
bool FromUtf8(const std::string& text, WString* out);  // false for malformed UTF-8
WString W(const std::string& utf8);                // for literals and trusted text
// Case-insensitive equality as the platform's names use it.
bool EqualNoCase(const WString& a, const WString& b);
char16_t FoldCase(char16_t c);

}  // namespace winsim
