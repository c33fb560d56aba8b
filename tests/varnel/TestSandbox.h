// A simulated Windows system in a temporary folder for the removal tool's
// tests: built with a few helpers, opened in-process or handed to the program,
// and read back.
#pragma once

#include <string>
#include <vector>

#include "platform/winsim/WinSim.h"
#include "tests/support/TestEnv.h"

namespace vtest {

using winsim::WString;
using winsim::W;

const WString kPrintersKey = u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers";
const WString kX64Drivers =
    u"SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows x64\\Drivers\\Version-3";
const WString kX86Drivers =
    u"SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\Version-3";
const WString kCsrServers =
    u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\Client Side Rendering Print Provider\\Servers";
const WString kUserTemp = u"C:\\Users\\user\\AppData\\Local\\Temp";
const WString kWindowsTemp = u"C:\\Windows\\Temp";
const WString kSpoolX64 = u"C:\\Windows\\System32\\spool\\drivers\\x64";
const WString kSpoolX86 = u"C:\\Windows\\System32\\spool\\drivers\\w32x86";
const WString kInstall = u"C:\\Program Files (x86)\\VRN";
const WString kSavedCopy = u"C:\\Program Files (x86)\\VRN_temp";
const WString kAppData = u"C:\\Users\\user\\AppData\\Roaming";
const WString kLogFile = u"C:\\Tools\\Varnel_CL.log";

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class TestSandbox {
 public:
  // A 64-bit Windows 10 machine with a running spooler, the temp, spool and
  // program folders, and no printers.
  TestSandbox();
  ~TestSandbox();

  winsim::SystemState state;

  const std::string& Folder() const { return m_folder; }

  // A local printer; its spooler key records the driver, and a hardware ID
  // when one is given.
  winsim::Printer& AddLocalPrinter(const WString& name, const WString& driver,
                                   const WString& hardwareId = WString());
  // A connection "\\server\printer" whose client-side data records csrDriver.
  winsim::Printer& AddConnection(const WString& server, const WString& printer,
                                 const WString& driver, const WString& csrDriver = WString());
  // A 64-bit driver with its key (data file, package path) in every control set.
  winsim::Driver& AddDriver(const WString& name, const WString& dataFile,
                            const WString& environment = u"Windows x64");
  // The dialog tests' system: the drivers "Tolva PS" and "Generic", the local
  // printers "Office" and "Lab" on the first and "Hall" on the second.
  void AddOfficeLabAndHall();
  void SetValue(winsim::RegRoot root, const WString& key, const WString& name,
                const winsim::RegValue& value);
  void AddKey(winsim::RegRoot root, const WString& key);
  bool KeyExists(winsim::RegRoot root, const WString& key) const;
  bool ValueExists(winsim::RegRoot root, const WString& key, const WString& name) const;

  void WriteFile(const WString& path, const std::string& bytes = "x", bool readOnly = false);
  void MakeFolder(const WString& path);
  bool Exists(const WString& path) const;
  std::string ReadFile(const WString& path) const;
  std::string Host(const WString& path) const;

  // Writes the state and opens the sandbox in this process.
  void Open();
  // Writes the state (for a run of the program).
  void Save();
  // Reads the state back from the sandbox.
  void Reload();
  // Runs the program on the sandbox with the arguments (after Save).
  RunResult Run(const std::vector<std::string>& args, bool viaEnvironment = false);
  std::string Log() const { return ReadFile(kLogFile); }

  // Journal entries that begin with prefix.
  std::vector<std::string> Journal(const std::string& prefix) const;

 private:
  qvtest::TempDir m_dir;
  std::string m_folder;
};

// What a read-back state holds.
bool HasPrinter(const winsim::SystemState& s, const WString& name);
bool HasDriver(const winsim::SystemState& s, const WString& name);
bool HasProcess(const winsim::SystemState& s, winsim::DWORD pid);

// The program's path (built beside the tests).
std::string VarnelProgram();

}  // namespace vtest
