/*
 * Builds a simulated Windows machine from a state object and a folder of host files, then gives it
 * to the code under test. Printers, drivers, services and the registry exist only in memory until
 * Save writes them, while files and folders reach the disk at once. Open saves and then opens the
 * sandbox in this process; Run saves, starts the program as a child process and reads the result
 * back. After in-process calls a test has to call Reload before it looks at the state, and that
 * replaces whatever was changed in memory since the last Save.
 */
#include "tests/varnel/TestSandbox.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "varnel/Helpers.h"
#include "varnel/Resources.h"
#include "varnel/Spooler.h"

// POSIX leaves this declaration to the program; Run copies the list for the child.
extern char** environ;

namespace vtest {

std::string VarnelProgram() {
#ifdef VARNEL_EXE
  return VARNEL_EXE;
#else
  // posix_spawn does not search PATH, so this bare name is taken from the current folder.
  return "varnel";
#endif
}

// Compares exactly, with case. A connection has to be given in full, as \\server\printer.
bool HasPrinter(const winsim::SystemState& s, const WString& name) {
  for (const winsim::Printer& p : s.printers)
    if (p.name == name) return true;
  return false;
}

bool HasDriver(const winsim::SystemState& s, const WString& name) {
  for (const winsim::Driver& d : s.drivers)
    if (d.name == name) return true;
  return false;
}

bool HasProcess(const winsim::SystemState& s, winsim::DWORD pid) {
  for (const winsim::ProcessEntry& p : s.processes)
    if (p.pid == pid) return true;
  return false;
}

// m_dir is declared before m_folder in the class and is therefore ready when its path is read
// here; swapping the two members would break this.
TestSandbox::TestSandbox() : m_folder(m_dir.Utf8()) {
  // The Spooler has to stay the first service, since tests reach it as services[0].
  state.services.push_back(winsim::Service{u"Spooler", winsim::ServiceState::Running, {}, 0, false, 0});
  state.hklm.Create(u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment")
      ->SetValue(u"PROCESSOR_ARCHITECTURE", winsim::RegValue::Text(u"AMD64"));
  // Stored as an expandable string, so the code under test has to resolve %USERPROFILE% to arrive
  // at kUserTemp.
  state.hkcu.Create(u"Environment")
      ->SetValue(u"Temp", winsim::RegValue::Expand(u"%USERPROFILE%\\AppData\\Local\\Temp"));
  // kInstall and kSavedCopy are not made here; a test that needs them creates them.
  for (const WString& f : {kUserTemp, kWindowsTemp, kSpoolX64, kSpoolX86, kAppData, WString(u"C:\\Tools"),
                           WString(u"C:\\Program Files (x86)"), WString(u"C:\\Program Files")})
    MakeFolder(f);
}

TestSandbox::~TestSandbox() {
  // Another sandbox may have been opened since, so only this object's own is closed. This runs
  // before the members are destroyed, while the folder is still there.
  if (winsim::IsSandboxOpen() && winsim::SandboxFolder() == m_folder) winsim::CloseSandbox();
}

// Adds the printer to the list and writes the matching registry keys, since both have to agree.
// The returned reference holds only until the next printer is added or the state is reloaded.
winsim::Printer& TestSandbox::AddLocalPrinter(const WString& name, const WString& driver,
                                              const WString& hardwareId) {
  winsim::Printer p;
  p.name = name;
  p.driver = driver;
  state.printers.push_back(p);
  winsim::RegKey* key = state.hklm.Find(kPrintersKey) ? state.hklm.Find(kPrintersKey)
                                                      : state.hklm.Create(kPrintersKey);
  winsim::RegKey* own = key->CreateChild(name);
  own->SetValue(u"Printer Driver", winsim::RegValue::Text(driver));
  own->CreateChild(u"DsSpooler")->SetValue(u"driverName", winsim::RegValue::Text(driver));
  // Without a hardware ID there is no PnPData key at all, not an empty value.
  if (!hardwareId.empty())
    own->CreateChild(u"PnPData")->SetValue(u"HardwareID", winsim::RegValue::Text(hardwareId));
  return state.printers.back();
}

winsim::Printer& TestSandbox::AddConnection(const WString& server, const WString& printer,
                                            const WString& driver, const WString& csrDriver) {
  winsim::Printer p;
  p.server = u"\\\\" + server;
  p.name = u"\\\\" + server + u"\\" + printer;
  p.driver = driver;
  state.printers.push_back(p);
  // Commas take the place of the backslashes, which would separate keys: \\srv\p2 becomes the key
  // ",,srv,p2".
  state.hkcu.Create(u"Printers\\Connections\\,," + server + u"," + printer)
      ->SetValue(u"Server", winsim::RegValue::Text(p.server));
  // A separate csrDriver makes the client-side record name another driver than the connection
  // itself; when it is empty both agree.
  state.hklm.Create(kCsrServers + u"\\" + server + u"\\Printers\\" + printer + u"\\PrinterDriverData")
      ->SetValue(u"driverName", winsim::RegValue::Text(csrDriver.empty() ? driver : csrDriver));
  return state.printers.back();
}

void TestSandbox::AddOfficeLabAndHall() {
  AddDriver(u"Tolva PS", u"ZQ01.PPD");
  AddDriver(u"Generic", u"GEN.PPD");
  AddLocalPrinter(u"Office", u"Tolva PS");
  AddLocalPrinter(u"Lab", u"Tolva PS");
  AddLocalPrinter(u"Hall", u"Generic");
}

winsim::Driver& TestSandbox::AddDriver(const WString& name, const WString& dataFile,
                                       const WString& environment) {
  winsim::Driver d;
  d.name = name;
  d.environment = environment;
  d.infPath = u"C:\\Windows\\System32\\DriverStore\\FileRepository\\" + name + u".inf";
  state.drivers.push_back(d);
  state.packages.push_back(winsim::DriverPackage{d.infPath, environment});
  const WString envFolder = u"\\Control\\Print\\Environments\\" + environment + u"\\Drivers\\Version-3\\";
  // The control sets are independent copies here, so a key deleted from one stays in the others
  // and has to be removed from each.
  for (const WString set : {u"CurrentControlSet", u"ControlSet001", u"ControlSet002", u"ControlSet003"}) {
    winsim::RegKey* key = state.hklm.Create(u"SYSTEM\\" + set + envFolder + name);
    key->SetValue(u"Data File", winsim::RegValue::Text(dataFile));
    key->SetValue(u"InfPath", winsim::RegValue::Text(d.infPath));
  }
  return state.drivers.back();
}

void TestSandbox::SetValue(winsim::RegRoot root, const WString& key, const WString& name,
                           const winsim::RegValue& value) {
  // Create also makes the missing parent keys, so a test can name a deep path straight away.
  state.Root(root).Create(key)->SetValue(name, value);
}

void TestSandbox::AddKey(winsim::RegRoot root, const WString& key) { state.Root(root).Create(key); }

bool TestSandbox::KeyExists(winsim::RegRoot root, const WString& key) const {
  return state.Root(root).Find(key) != nullptr;
}

bool TestSandbox::ValueExists(winsim::RegRoot root, const WString& key, const WString& name) const {
  const winsim::RegKey* k = state.Root(root).Find(key);
  return k && k->Value(name);
}

std::string TestSandbox::Host(const WString& path) const { return winsim::fs::HostPath(m_folder, path); }

void TestSandbox::MakeFolder(const WString& path) {
  wxFileName::Mkdir(wxString::FromUTF8(Host(path)), 0755, wxPATH_MKDIR_FULL);
}

void TestSandbox::WriteFile(const WString& path, const std::string& bytes, bool readOnly) {
  const std::string host = Host(path);
  // The folder comes first, then the file is made writable in case an earlier call left it
  // read-only. On a new file that chmod simply fails, and its result is not needed.
  wxFileName::Mkdir(wxFileName(wxString::FromUTF8(host)).GetPath(), 0755, wxPATH_MKDIR_FULL);
  ::chmod(host.c_str(), 0644);
  qvtest::WriteFile(wxString::FromUTF8(host), bytes);
  // Set only after the bytes are written, because the mode would otherwise block the write.
  if (readOnly) ::chmod(host.c_str(), 0444);
}

bool TestSandbox::Exists(const WString& path) const {
  struct stat st;
  // lstat looks at the entry itself, so a link counts as present even when its target is gone.
  return ::lstat(Host(path).c_str(), &st) == 0;
}

std::string TestSandbox::ReadFile(const WString& path) const {
  return qvtest::ReadFile(wxString::FromUTF8(Host(path)));
}

void TestSandbox::Save() {
  std::string error;
  // A failed assertion leaves only this method. The caller runs on, with the test already marked
  // as failed.
  ASSERT_TRUE(state.Save(m_folder, &error)) << error;
}

void TestSandbox::Open() {
  Save();
  std::string error;
  ASSERT_TRUE(winsim::OpenSandbox(m_folder, &error)) << error;
  // The version record, the service manager and the texts are shared by the whole process; without
  // these resets a test would see values from the sandbox before it.
  varnel::ResetOsVersionRecord();
  varnel::ServiceManager::Instance().Reset();
  varnel::Resources::Current().UseBuiltIn();
}

void TestSandbox::Reload() {
  std::string error;
  ASSERT_TRUE(state.Load(m_folder, &error)) << error;
}

RunResult TestSandbox::Run(const std::vector<std::string>& args, bool viaEnvironment) {
  Save();
  RunResult result;
  const std::string outFile = m_folder + "/stdout.txt", errFile = m_folder + "/stderr.txt";
  std::vector<std::string> argv = {VarnelProgram()};
  if (!viaEnvironment) argv.push_back("--sandbox=" + m_folder);
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  // These pointers lead into the strings of argv, so that list must not change from here until the
  // spawn. The null entry marks the end of the arguments.
  for (std::string& a : argv) cargv.push_back(&a[0]);
  cargv.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // An inherited VARNEL_SANDBOX could point the child at another sandbox, and without DISPLAY it
    // cannot open a window on an X desktop.
    if (entry.rfind("VARNEL_SANDBOX=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0) continue;
    env.push_back(entry);
  }
  if (viaEnvironment) env.push_back("VARNEL_SANDBOX=" + m_folder);
  std::vector<char*> cenv;
  for (std::string& e : env) cenv.push_back(&e[0]);
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Reading from standard input gives end of file at once, so the child cannot wait for a user.
  // Output goes to files because a full pipe would block the child while this process waits for
  // it.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  int rc = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(rc, 0) << "cannot start " << cargv[0];
  // posix_spawn returns the error number itself. No child exists in that case, so the exit code
  // stays -1.
  if (rc != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives 128 plus its number, as in a shell: signal 11 becomes 139.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = qvtest::ReadFile(wxString::FromUTF8(outFile));
  result.err = qvtest::ReadFile(wxString::FromUTF8(errFile));
  std::remove(outFile.c_str());
  std::remove(errFile.c_str());
  Reload();
  return result;
}

std::vector<std::string> TestSandbox::Journal(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& line : state.journal)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace vtest
