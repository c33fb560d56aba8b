// The simulated Windows system: the spooler, registry, service control,
// process snapshots, shell file operations, special folders, console and
// locale calls that the printer-removal tool makes, served from a sandbox
// folder (see SystemState.h). Every path is a Windows path that maps into the
// sandbox's "fs/" folder; nothing outside the sandbox is read or changed.
//
// Calls are safe from any thread. Calls that change the system save its state
// to the sandbox at once and note what they did in its journal.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/winsim/SystemState.h"

namespace winsim {

// The platform's error numbers used here.
enum : DWORD {
  kErrorSuccess = 0,
  kErrorFileNotFound = 2,
  kErrorPathNotFound = 3,
  kErrorAccessDenied = 5,
  kErrorSharingViolation = 32,
  kErrorFileExists = 80,
  kErrorInvalidParameter = 87,
  kErrorInvalidName = 123,
  kErrorDirNotEmpty = 145,
  kErrorAlreadyExists = 183,
  kErrorDirectory = 267,
  kErrorDependentServicesRunning = 1051,
  kErrorServiceDatabaseLocked = 1055,
  kErrorServiceAlreadyRunning = 1056,
  kErrorServiceDoesNotExist = 1060,
  kErrorServiceCannotAcceptControl = 1061,
  kErrorServiceNotActive = 1062,
  kErrorUnknownPrinterDriver = 1797,
  kErrorInvalidPrinterName = 1801,
  kErrorInvalidEnvironment = 1805,
  kErrorInvalidFormName = 1902,
  kErrorPrinterDriverInUse = 3001,
  kErrorPrinterDriverPackageInUse = 3015,
  kErrorNotReady = 21,
};

constexpr DWORD kStillActive = 259;
constexpr DWORD kArchitectureIntel = 0;
constexpr DWORD kArchitectureArm = 5;
constexpr DWORD kArchitectureAmd64 = 9;
constexpr DWORD kArchitectureArm64 = 12;

// ---------------------------------------------------------------- sandbox

// Opens the sandbox folder: it must hold a readable system.json. False with a
// message otherwise. A sandbox stays open until CloseSandbox.
bool OpenSandbox(const std::string& folder, std::string* error);
void CloseSandbox();
bool IsSandboxOpen();
std::string SandboxFolder();
// A copy of the current state (tests and tools read it back).
SystemState Snapshot();

// ---------------------------------------------------------------- structured exceptions

// What a faulting platform call hands to the thread's translator.
struct ExceptionRecord {
  DWORD code = 0;
  DWORD flags = 0;
  const void* address = nullptr;
};
struct ContextRecord {
  std::uint64_t instructionPointer = 0;
  std::uint64_t stackPointer = 0;
};
struct ExceptionPointers {
  const ExceptionRecord* record;
  const ContextRecord* context;
};
using SeTranslator = void (*)(unsigned code, const ExceptionPointers* pointers);

// Installs the calling thread's translator and returns the previous one. A
// fault on a thread without a translator ends the process, as an unhandled
// structured exception does.
SeTranslator SetSeTranslator(SeTranslator translator);

// ---------------------------------------------------------------- registry

namespace reg {

// Reads a value. kErrorFileNotFound when the key or the value is missing.
DWORD QueryValue(RegRoot root, const WString& path, const WString& name, RegValue* out);
DWORD KeyExists(RegRoot root, const WString& path);
DWORD EnumSubkeys(RegRoot root, const WString& path, std::vector<WString>* names);
DWORD EnumValues(RegRoot root, const WString& path, std::vector<WString>* names);
// Deletes the named direct subkey of a key with everything below it; the name
// is taken as one name, never as a path.
DWORD DeleteSubkeyTree(RegRoot root, const WString& path, const WString& subkey);
// Deletes a key with all its subkeys and values. A hive's root is never deleted.
DWORD DeleteTree(RegRoot root, const WString& path);
DWORD DeleteValue(RegRoot root, const WString& path, const WString& name);
DWORD SetValue(RegRoot root, const WString& path, const WString& name, const RegValue& value);

}  // namespace reg

// ---------------------------------------------------------------- spooler

namespace spool {

struct PrinterInfo2 {
  WString serverName, printerName, shareName, driverName;
};
struct DriverInfo2 {
  WString name, environment;
};
struct FormInfo1 {
  WString name;
  DWORD flags = 0;
};
struct JobInfo3 {
  DWORD jobId = 0;
};

constexpr DWORD kFormUser = 0;
constexpr DWORD kFormBuiltin = 1;
constexpr DWORD kFormPrinter = 2;
constexpr DWORD kDeleteUnusedFiles = 1;  // DPD_DELETE_UNUSED_FILES

// Local printers and printer connections, in the spooler's order.
DWORD EnumPrinters(std::vector<PrinterInfo2>* out);
DWORD EnumDrivers(const WString& environment, std::vector<DriverInfo2>* out);
// Printers are opened by their exact name, with full access.
DWORD OpenPrinter(const WString& printer);
DWORD EnumForms(const WString& printer, std::vector<FormInfo1>* out);
DWORD EnumJobs(const WString& printer, DWORD first, DWORD count, std::vector<JobInfo3>* out);
DWORD DeletePrinter(const WString& printer);
DWORD DeletePrinterConnection(const WString& name);
DWORD DeleteForm(const WString& printer, const WString& form);
DWORD DeletePrinterDriverEx(const WString& environment, const WString& driver, DWORD flags,
                            DWORD version);

// The package delete is looked up at run time; null when the spooler lacks it.
using DeletePackageFn = DWORD (*)(const WString& infPath, const WString& environment);
DeletePackageFn LookupDeletePrinterDriverPackage();

}  // namespace spool

// ---------------------------------------------------------------- services

namespace svc {

// Opens the service control manager, with the lock right only or with full
// access. kErrorAccessDenied when refused.
DWORD OpenManager(bool lockRightOnly);
// Locks the service database: 0, kErrorServiceDatabaseLocked when another
// holds it, kErrorAccessDenied when refused.
DWORD LockDatabase();
void UnlockDatabase();

DWORD OpenService(const WString& name);
// A pending change moves on with each status query.
DWORD QueryStatus(const WString& name, ServiceState* state);
DWORD ControlStop(const WString& name);
DWORD Start(const WString& name);
// The dependents that are not stopped, in the manager's order.
DWORD EnumActiveDependents(const WString& name, std::vector<WString>* out);

}  // namespace svc

// ---------------------------------------------------------------- processes

namespace proc {

struct Entry {
  DWORD pid = 0;
  WString exeFile;  // the executable's file name
};

// False when no snapshot can be taken.
bool Snapshot(std::vector<Entry>* out);
DWORD QueryImagePath(DWORD pid, WString* path);
DWORD GetExitCode(DWORD pid, DWORD* code);
DWORD Terminate(DWORD pid, DWORD exitCode);

}  // namespace proc

// ---------------------------------------------------------------- files

namespace fs {

constexpr DWORD kAttributeReadOnly = 0x1;
constexpr DWORD kAttributeDirectory = 0x10;
constexpr DWORD kAttributeNormal = 0x80;

struct FindEntry {
  WString name;
  bool directory = false;
};

// The full form of an absolute path on a drive: upper-case drive letter,
// backslashes, no empty, "." or ".." parts (".." goes up, never above the
// drive). False for a path that is not absolute or holds a character that
// names cannot hold.
bool NormalizePath(const WString& path, WString* out);
// True when path lies inside folder (or is it), compared without regard to case.
bool IsPathInside(const WString& path, const WString& folder);

bool Exists(const WString& path);
bool IsDirectory(const WString& path);
DWORD GetAttributes(const WString& path, DWORD* attributes);
DWORD SetAttributes(const WString& path, DWORD attributes);
DWORD CreateDirectory(const WString& path);
DWORD CopyFile(const WString& from, const WString& to, bool failIfExists);
DWORD DeleteFile(const WString& path);
DWORD RemoveDirectory(const WString& path);
// Deletes a file or a folder with everything in it (the shell's silent delete).
DWORD DeleteTree(const WString& path);
// Entries that match the last part of the pattern ("*" and "?"), not "." or "..".
DWORD FindFiles(const WString& pattern, std::vector<FindEntry>* out);
DWORD ReadFile(const WString& path, bool forWriting, std::string* bytes);
DWORD AppendFile(const WString& path, const std::string& bytes);

// Where a Windows path lies in the sandbox (for tests and tools that build or
// read the sandbox). Empty when the path does not map.
std::string HostPath(const std::string& sandboxFolder, const WString& path);

}  // namespace fs

// ---------------------------------------------------------------- machine

namespace sys {

struct OsVersion {
  DWORD major = 0, minor = 0, build = 0, platformId = 2;
};
struct SystemInfo {
  DWORD processorArchitecture = 0;
  DWORD numberOfProcessors = 1;
};

OsVersion GetVersion();
SystemInfo GetSystemInfo();
SystemInfo GetNativeSystemInfo();
// How often the two calls above were answered (tests).
int VersionQueries();

WString SystemDirectory();
WString WindowsDirectory();
// The current user's roaming application data folder; false when not known.
bool AppDataFolder(WString* out);
// Expands %NAME% references into at most capacity units (terminator included).
bool ExpandEnvironmentStrings(const WString& text, std::size_t capacity, WString* out);
// The system locale's three-letter language abbreviation into a buffer of
// capacity units; false when it cannot be read or does not fit.
bool LocaleAbbrevLangName(std::size_t capacity, WString* out);
DWORD ThreadAnsiCodePage();
// Converts with the thread's ANSI code page; characters it lacks become '?'.
std::string ToAnsi(const WString& text);

WString ModuleFileName();
WString CurrentFolder();
bool AttachParentConsole();

// The simulated clock: Sleep advances it without waiting.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

// A resource-only module (a language module): a UTF-8 text file whose lines
// are "STRING <id> <text>", "CAPTION <dialog> <text>" or
// "CONTROL <dialog> <control> <text>", texts in double quotes with \n, \t,
// \" and \\ escapes; blank lines and lines starting with ';' are skipped.
struct ResourceModule {
  WString path;
  std::map<int, WString> strings;
  std::map<int, WString> captions;
  std::map<std::pair<int, int>, WString> controlTexts;
};
// False when the file is missing or not such a module.
bool LoadResourceModule(const WString& path, ResourceModule* out);

}  // namespace sys

}  // namespace winsim
