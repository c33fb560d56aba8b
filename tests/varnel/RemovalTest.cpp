// The spooler operations, the driver-file cleanup and the command-line
// engine's removal of one printer, run in this process on a sandbox.
#include <gtest/gtest.h>

#include "tests/varnel/TestSandbox.h"
#include "varnel/DriverFiles.h"
#include "varnel/Inventory.h"
#include "varnel/Registry.h"
#include "varnel/Spooler.h"

using namespace vtest;
using namespace varnel;
using winsim::RegRoot;

namespace {




const WString kDriverFolder = kSpoolX64 + u"\\3";

}  // namespace

TEST(Spooler, RestartStopsDependentsFirstAndStartsOnlyTheSpooler) {
  TestSandbox sb;
  sb.state.services[0].dependents = {u"Fax", u"Scan"};
  sb.state.services[0].pendingPolls = 3;
  sb.state.services.push_back(winsim::Service{u"Fax", winsim::ServiceState::Running, {}, 1, false, 0});
  sb.state.services.push_back(winsim::Service{u"Scan", winsim::ServiceState::Stopped, {}, 0, false, 0});
  sb.Open();
  RestartSpooler();
  sb.Reload();
  EXPECT_EQ(sb.Journal(""), (std::vector<std::string>{"StopService Fax", "StopService Spooler",
                                                      "StartService Spooler"}));
  EXPECT_EQ(sb.state.services[0].state, winsim::ServiceState::Running);
  EXPECT_EQ(sb.state.services[1].state, winsim::ServiceState::Stopped);
}

TEST(Spooler, RestartGivesUpOnAServiceThatNeverStops) {
  TestSandbox sb;
  sb.state.services[0].stuck = true;
  sb.Open();
  const winsim::DWORD start = winsim::sys::GetTickCount();
  RestartSpooler();
  const winsim::DWORD waited = winsim::sys::GetTickCount() - start;
  EXPECT_GT(waited, 10000u);
  EXPECT_LE(waited, 10200u);
  sb.Reload();
  EXPECT_TRUE(sb.Journal("StartService").empty());

  // Without full access to the service manager nothing is touched.
  TestSandbox locked;
  locked.state.managerAccess = winsim::ManagerAccess::LockOnly;
  locked.Open();
  RestartSpooler();
  locked.Reload();
  EXPECT_TRUE(locked.state.journal.empty());
}

TEST(Spooler, DriverAndPackageRemoval) {
  TestSandbox sb;
  sb.AddDriver(u"X64 Only", u"A.PPD");
  sb.AddDriver(u"In Use", u"B.PPD");
  sb.AddLocalPrinter(u"P", u"In Use");
  sb.Open();
  EXPECT_EQ(DeleteDriverAndPackage(u"X64 Only"), 0u);
  bool failed = false;
  EXPECT_EQ(DeleteDriverAndPackage(u"In Use", &failed), winsim::kErrorPrinterDriverInUse);
  EXPECT_TRUE(failed);
  sb.Reload();
  EXPECT_FALSE(HasDriver(sb.state, u"X64 Only"));
  ASSERT_EQ(sb.state.packages.size(), 1u);
  EXPECT_EQ(sb.state.packages[0].infPath, sb.state.drivers[0].infPath);

  // Without the spooler's package call the driver still goes.
  sb.state.machine.driverPackageApi = false;
  sb.state.printers.clear();
  sb.Open();
  EXPECT_EQ(DeleteDriverAndPackage(u"In Use"), 0u);
  sb.Reload();
  EXPECT_TRUE(sb.state.drivers.empty());
  EXPECT_EQ(sb.state.packages.size(), 1u);
}

TEST(Spooler, FormsJobsAndBusyTest) {
  TestSandbox sb;
  sb.AddLocalPrinter(u"Busy", u"D").jobs.push_back(winsim::Job{u"paused one", true});
  sb.AddLocalPrinter(u"Idle", u"D");
  sb.AddLocalPrinter(u"Closed", u"D").openDenied = true;
  sb.state.printers.back().jobs.push_back(winsim::Job{u"j", false});
  sb.state.forms = {{u"Letter", 1}, {u"User", 0}, {u"Printer", 2}};
  sb.Open();
  EXPECT_TRUE(IsPrinterBusy(u"Busy"));
  EXPECT_FALSE(IsPrinterBusy(u"Idle"));
  EXPECT_FALSE(IsPrinterBusy(u"Closed"));
  EXPECT_FALSE(IsPrinterBusy(u"Missing"));
  std::vector<FormEntry> forms = EnumeratePrinterForms(u"Idle");
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[0].name, u"User");
  EXPECT_EQ(forms[1].name, u"Printer");
  EXPECT_TRUE(EnumeratePrinterForms(u"Closed").empty());
  // A built-in form marked for deletion is never deleted.
  DeleteMarkedForms(u"Idle", {{u"Letter", 1, 1}, {u"User", 0, 0}, {u"Printer", 2, 1}});
  sb.Reload();
  ASSERT_EQ(sb.state.forms.size(), 2u);
  EXPECT_EQ(sb.state.forms[0].name, u"Letter");
  EXPECT_EQ(sb.state.forms[1].name, u"User");
  // Empty names never fall back to another printer.
  EXPECT_NE(DeletePrinterByName(u""), 0u);
  sb.Reload();
  EXPECT_EQ(sb.state.printers.size(), 3u);
}

TEST(DriverFiles, InstallFoldersFollowTheNativeArchitecture) {
  struct Case {
    winsim::DWORD arch;
    const char16_t* install;
  } cases[] = {{winsim::kArchitectureAmd64, u"C:\\Program Files (x86)\\VRN"},
               {winsim::kArchitectureArm64, u"C:\\Program Files\\VRN"},
               {winsim::kArchitectureIntel, u"C:\\Program Files\\VRN"}};
  for (const Case& c : cases) {
    TestSandbox sb;
    sb.state.machine.nativeArchitecture = c.arch;
    sb.Open();
    EXPECT_EQ(GetInstallFolders().install, c.install);
    EXPECT_EQ(GetInstallFolders().savedCopy, WString(c.install) + u"_temp");
  }
}

TEST(DriverFiles, UpdaterProgramIsSavedAndRestored) {
  TestSandbox sb;
  sb.WriteFile(kInstall + u"\\Kestrum.exe", "updater");
  sb.Open();
  CopyUpdaterProgram(false);
  EXPECT_EQ(sb.ReadFile(kSavedCopy + u"\\Kestrum.exe"), "updater");
  DeleteTree(kInstall);
  CopyUpdaterProgram(true);
  EXPECT_EQ(sb.ReadFile(kInstall + u"\\Kestrum.exe"), "updater");

  // Restoring from an empty saved copy makes the install folder and copies nothing.
  TestSandbox empty;
  empty.MakeFolder(kSavedCopy);
  empty.Open();
  CopyUpdaterProgram(true);
  EXPECT_TRUE(empty.Exists(kInstall));
  EXPECT_FALSE(empty.Exists(kInstall + u"\\Kestrum.exe"));
}

TEST(DriverFiles, ConnectionTempFilesGoByTheirExactName) {
  TestSandbox sb;
  for (const WString& t : {kUserTemp, kWindowsTemp}) {
    sb.WriteFile(t + u"\\,,srv,p1.tmp", "x", true);
    sb.WriteFile(t + u"\\,,srv,p10.tmp");
  }
  sb.MakeFolder(kUserTemp + u"\\,,srv,p2.tmp");
  sb.Open();
  PrinterRecord connection;
  connection.serverName = u"\\\\srv";
  DeleteConnectionTempFiles(u"\\\\srv\\p1", connection);
  DeleteConnectionTempFiles(u"\\\\srv\\p2", connection);
  DeleteConnectionTempFiles(u"\\\\srv\\*", connection);
  PrinterRecord local;
  DeleteConnectionTempFiles(u"\\\\srv\\p10", local);
  for (const WString& t : {kUserTemp, kWindowsTemp}) {
    EXPECT_FALSE(sb.Exists(t + u"\\,,srv,p1.tmp"));
    EXPECT_TRUE(sb.Exists(t + u"\\,,srv,p10.tmp"));
  }
  EXPECT_TRUE(sb.Exists(kUserTemp + u"\\,,srv,p2.tmp"));
}

TEST(DriverFiles, DriverLeftoversGoAndNamesCannotWidenWhatGoes) {
  TestSandbox sb;
  for (const WString& t : {kUserTemp, kWindowsTemp}) {
    sb.WriteFile(t + u"\\ZQ01.wmk");
    sb.WriteFile(t + u"\\Tolva PS.tmp");
    sb.WriteFile(t + u"\\,,Tolva PS.tmp");
    sb.WriteFile(t + u"\\other.tmp");
  }
  sb.WriteFile(u"C:\\Users\\user\\AppData\\Important.tmp");
  for (const WString& s : {kSpoolX64, kSpoolX86}) {
    sb.WriteFile(s + u"\\ZQN_Tolva\\a.dll");
    sb.WriteFile(s + u"\\ZQN_Tolva\\b.gpd", "x", true);
    sb.WriteFile(s + u"\\3\\keep.dll");
  }
  sb.MakeFolder(kSpoolX64 + u"\\ZQN_Tolva\\sub");
  sb.WriteFile(kAppData + u"\\ZQN\\QVData\\VKR_ZQ01.PPD\\BriskPresets\\preferences");
  sb.WriteFile(kAppData + u"\\ZQN\\QVData\\DorAZ_ZQ01.PPD\\BriskPresets\\preferences");
  sb.Open();

  // Names from remote servers and the registry that would reach further.
  for (const WString bad : {u"..\\..\\Important", u"*", u"", u"a\\b"})
    DeleteDriverFiles(bad, bad, bad);
  EXPECT_TRUE(sb.Exists(u"C:\\Users\\user\\AppData\\Important.tmp"));
  EXPECT_TRUE(sb.Exists(kUserTemp + u"\\other.tmp"));
  EXPECT_TRUE(sb.Exists(kSpoolX64 + u"\\3\\keep.dll"));

  DeleteDriverFiles(u"ZQ01", u"Tolva PS", u"ZQN_Tolva");
  for (const WString& t : {kUserTemp, kWindowsTemp}) {
    EXPECT_FALSE(sb.Exists(t + u"\\ZQ01.wmk"));
    EXPECT_FALSE(sb.Exists(t + u"\\Tolva PS.tmp"));
    EXPECT_FALSE(sb.Exists(t + u"\\,,Tolva PS.tmp"));
    EXPECT_TRUE(sb.Exists(t + u"\\other.tmp"));
  }
  EXPECT_FALSE(sb.Exists(kSpoolX86 + u"\\ZQN_Tolva"));
  // A folder inside the hardware folder keeps it in place.
  EXPECT_TRUE(sb.Exists(kSpoolX64 + u"\\ZQN_Tolva\\sub"));
  EXPECT_FALSE(sb.Exists(kSpoolX64 + u"\\ZQN_Tolva\\b.gpd"));
  // Of the two preferences files only the first kind goes.
  EXPECT_FALSE(sb.Exists(kAppData + u"\\ZQN\\QVData\\VKR_ZQ01.PPD\\BriskPresets\\preferences"));
  EXPECT_TRUE(sb.Exists(kAppData + u"\\ZQN\\QVData\\DorAZ_ZQ01.PPD\\BriskPresets\\preferences"));
}

TEST(DriverFiles, SpoolFoldersKeepTheirVersionFolders) {
  TestSandbox sb;
  for (const WString& s : {kSpoolX64, kSpoolX86}) {
    sb.WriteFile(s + u"\\loose.dll");
    sb.WriteFile(s + u"\\3\\kept.dll");
  }
  sb.WriteFile(kUserTemp + u"\\ZQUserAuth");
  sb.WriteFile(kUserTemp + u"\\Spoolscope\\job1.xml");
  sb.Open();
  ClearSpoolDriverFolders();
  for (const WString& s : {kSpoolX64, kSpoolX86}) {
    EXPECT_FALSE(sb.Exists(s + u"\\loose.dll"));
    EXPECT_TRUE(sb.Exists(s + u"\\3\\kept.dll"));
  }
  EXPECT_FALSE(sb.Exists(kUserTemp + u"\\ZQUserAuth"));
  EXPECT_FALSE(sb.Exists(kUserTemp + u"\\Spoolscope"));
}

TEST(DriverFiles, OnlyTheDriversOwnProcessIsEnded) {
  TestSandbox sb;
  sb.state.processes = {
      {10, u"C:\\Users\\user\\Downloads\\ZQ01.srv", false},   // the same name elsewhere
      {11, kDriverFolder + u"\\zq01.srv", false},              // another letter case
      {12, kDriverFolder + u"\\..\\..\\..\\..\\ZQ01.srv", false},
      {13, kDriverFolder + u"\\ZQ01.srv", false},
      {14, kDriverFolder + u"\\ZQ01.srv", false},
  };
  sb.Open();
  EXPECT_TRUE(EndDriverProcess(u"ZQ01.srv", true));
  EXPECT_FALSE(EndDriverProcess(u"Other.srv", true));
  sb.Reload();
  EXPECT_EQ(sb.Journal("TerminateProcess"),
            (std::vector<std::string>{"TerminateProcess 13 " + winsim::ToUtf8(kDriverFolder) + "\\ZQ01.srv 259"}));
  EXPECT_TRUE(HasProcess(sb.state, 14)) << "the walk stops at the first match";
}

class CommandLineRemoval : public ::testing::Test {
 protected:
  void SetUp() override {
    sb.AddDriver(u"Tolva PS", u"ZQ01.PPD");
    sb.AddDriver(u"Tolva PS", u"ZQ01.PPD", u"Windows NT x86");
    sb.AddLocalPrinter(u"Office", u"Tolva PS", u"USBPRINT\\ZQN-Tolva");
    sb.AddLocalPrinter(u"Lab", u"Tolva PS");
    sb.state.processes.push_back(winsim::ProcessEntry{20, kDriverFolder + u"\\ZQ01.srv", false});
    sb.WriteFile(kInstall + u"\\Kestrum.exe", "updater");
    sb.WriteFile(kSpoolX64 + u"\\ZQN_Tolva\\a.dll");
    sb.AddKey(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\ZQ01");
    for (const WString p : {u"Office", u"Lab"})
      sb.AddKey(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Watermark\\" + p);
    sb.state.forms = {{u"Letter", 1}, {u"Proof", 0}};
  }

  TestSandbox sb;
};

TEST_F(CommandLineRemoval, PrinterSharingItsDriverLeavesTheDriver) {
  sb.Open();
  PrinterInventory inv;
  ASSERT_EQ(inv.printers.size(), 2u);
  EXPECT_TRUE(inv.RemovePrinter(0));
  sb.Reload();
  EXPECT_FALSE(HasPrinter(sb.state, u"Office"));
  EXPECT_TRUE(HasDriver(sb.state, u"Tolva PS"));
  EXPECT_TRUE(HasProcess(sb.state, 20));
  EXPECT_TRUE(sb.Journal("StopService").empty());
  EXPECT_TRUE(sb.Exists(kSpoolX64 + u"\\ZQN_Tolva\\a.dll"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Watermark\\Office"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Watermark\\Lab"));
  EXPECT_EQ(sb.state.forms.size(), 2u) << "forms go with the last local printer only";
  // Another family printer stays: the install folder stays, its updater saved.
  EXPECT_TRUE(sb.Exists(kInstall + u"\\Kestrum.exe"));
  EXPECT_EQ(sb.ReadFile(kSavedCopy + u"\\Kestrum.exe"), "updater");
  EXPECT_EQ(inv.printers[0].removed, 1);
  EXPECT_EQ(inv.snapshot[0].removed, 1);
}

TEST_F(CommandLineRemoval, LastPrinterTakesDriverPackageFilesAndFolders) {
  sb.Open();
  PrinterInventory inv;
  EXPECT_TRUE(inv.RemovePrinter(1));
  EXPECT_TRUE(inv.RemovePrinter(0));
  sb.Reload();
  EXPECT_TRUE(sb.state.printers.empty());
  EXPECT_TRUE(sb.state.drivers.empty());
  EXPECT_TRUE(sb.state.packages.empty());
  EXPECT_EQ(sb.Journal("DeletePrinterDriverPackage").size(), 2u);
  EXPECT_EQ(sb.Journal("StartService Spooler").size(), 1u);
  EXPECT_FALSE(HasProcess(sb.state, 20));
  EXPECT_FALSE(sb.Exists(kSpoolX64 + u"\\ZQN_Tolva"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\ZQ01"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::LocalMachine,
                            u"SYSTEM\\ControlSet002\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\Version-3\\Tolva PS"));
  // The last local printer took its user and printer forms, not the built-in ones.
  ASSERT_EQ(sb.state.forms.size(), 1u);
  EXPECT_EQ(sb.state.forms[0].name, u"Letter");
  // No family printer remains: the install folder and its saved copy go.
  EXPECT_FALSE(sb.Exists(kInstall));
  EXPECT_FALSE(sb.Exists(kSavedCopy));
}

TEST_F(CommandLineRemoval, BusyPrinterCountsAsStaying) {
  sb.state.printers[0].jobs.push_back(winsim::Job{u"j", false});
  sb.Open();
  PrinterInventory inv;
  EXPECT_FALSE(inv.RemovePrinter(0));
  EXPECT_EQ(inv.printers[0].selected, 0);
  EXPECT_TRUE(inv.RemovePrinter(1));
  EXPECT_EQ(inv.printers[1].driverFree, 0);
  sb.Reload();
  EXPECT_TRUE(HasPrinter(sb.state, u"Office"));
  EXPECT_TRUE(HasDriver(sb.state, u"Tolva PS"));
  EXPECT_TRUE(HasProcess(sb.state, 20));
}

TEST_F(CommandLineRemoval, DriverTheSpoolerKeepsKeepsItsFilesAndKeys) {
  sb.state.drivers[0].deleteError = winsim::kErrorAccessDenied;
  sb.Open();
  PrinterInventory inv;
  EXPECT_TRUE(inv.RemovePrinter(0));
  EXPECT_TRUE(inv.RemovePrinter(1));
  sb.Reload();
  EXPECT_TRUE(sb.state.printers.empty());
  EXPECT_EQ(sb.state.drivers.size(), 1u);
  EXPECT_TRUE(sb.KeyExists(RegRoot::LocalMachine, kX64Drivers + u"\\Tolva PS"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\ZQ01"));
  EXPECT_TRUE(sb.Exists(kSpoolX64 + u"\\ZQN_Tolva\\a.dll"));
}

TEST_F(CommandLineRemoval, SavedCopyRestoresAMissingInstallFolder) {
  sb.AddDriver(u"Tolva Mono", u"ZQ02.PPD");
  sb.AddLocalPrinter(u"Mono", u"Tolva Mono");
  sb.WriteFile(kSavedCopy + u"\\Kestrum.exe", "saved");
  sb.Open();
  DeleteTree(kInstall);
  PrinterInventory inv;
  EXPECT_TRUE(inv.RemovePrinter(2));
  sb.Reload();
  EXPECT_FALSE(HasDriver(sb.state, u"Tolva Mono"));
  EXPECT_EQ(sb.ReadFile(kInstall + u"\\Kestrum.exe"), "saved");
  EXPECT_FALSE(sb.Exists(kSavedCopy));
}

TEST_F(CommandLineRemoval, EmptyDataFileLeavesEveryDriversSettings) {
  // A driver key without "Data File" gives an empty data file name.
  sb.state.hklm.Find(kX64Drivers + u"\\Tolva PS")->RemoveValue(u"Data File");
  sb.AddKey(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\Other");
  sb.Open();
  PrinterInventory inv;
  EXPECT_TRUE(inv.RemovePrinter(0));
  EXPECT_TRUE(inv.RemovePrinter(1));
  sb.Reload();
  EXPECT_TRUE(sb.state.drivers.empty());
  EXPECT_TRUE(sb.KeyExists(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\Other"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\ZQ01"));
  EXPECT_TRUE(HasProcess(sb.state, 20)) << "no data file, no process name";
}

TEST(Inventory, DriverFreedomAndFamilyCount) {
  TestSandbox sb;
  sb.AddDriver(u"Shared", u"zq01.ppd");
  sb.AddDriver(u"Single", u"Z.ppd");
  sb.AddLocalPrinter(u"A", u"Shared");
  sb.AddLocalPrinter(u"B", u"Shared");
  sb.AddLocalPrinter(u"C", u"shared");
  sb.AddLocalPrinter(u"D", u"Single");
  sb.Open();
  PrinterInventory inv;
  inv.printers[0].selected = 1;
  EXPECT_EQ(inv.IsDriverFreeAfterRemoval(0), 0);
  inv.printers[1].selected = 1;
  EXPECT_EQ(inv.IsDriverFreeAfterRemoval(0), 1) << "shared only with printers that go";
  EXPECT_EQ(inv.IsDriverFreeAfterRemoval(2), 1) << "driver names differing in case are other drivers";
  inv.remainingDataFiles = inv.CollectRemainingDataFiles();
  EXPECT_EQ(inv.remainingDataFiles, (std::vector<WString>{u"zq01", u"zq01", u"zq01", u"Z"}));
  EXPECT_EQ(inv.CountFamilyDataFiles(), 3);
  inv.snapshot[0].removed = 1;
  inv.remainingDataFiles = inv.CollectRemainingDataFiles();
  EXPECT_EQ(inv.CountFamilyDataFiles(), 2);
}
