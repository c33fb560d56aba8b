// The simulated Windows system: its state file, paths that stay inside the
// sandbox, and the platform behaviour the removal relies on.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/varnel/TestSandbox.h"

using namespace vtest;
namespace fs = winsim::fs;
namespace reg = winsim::reg;
using winsim::RegRoot;

// Names with an accented letter and with a character that takes a surrogate pair in UTF-16, a list
// of strings, an empty key and a protected process are all included, so each of them has to
// survive the text form.
TEST(Simulation, StateRoundTripsThroughItsJson) {
  TestSandbox sb;
  sb.AddDriver(u"D\u00e9", u"ZQ01.PPD");
  // The helper returns a reference into the printer list, so the job is added at once; adding
  // another printer may move the list's elements.
  sb.AddLocalPrinter(u"P\U0001F5A8", u"D\u00e9", u"USB\\ZQ-1").jobs.push_back(winsim::Job{u"j", true});
  sb.SetValue(RegRoot::LocalMachine, kPrintersKey + u"\\P\U0001F5A8\\DsDriver", u"printMediaSupported",
              winsim::RegValue::Multi({u"A4", u"Letter"}));
  sb.SetValue(RegRoot::CurrentUser, u"Software\\Flags", u"On", winsim::RegValue::Number(7));
  sb.AddKey(RegRoot::Users, u".DEFAULT\\Empty");
  sb.state.forms.push_back(winsim::Form{u"Custom", 0});
  sb.state.processes.push_back(winsim::ProcessEntry{42, u"C:\\x\\a.exe", true});
  sb.state.machine.osMajor = 5;
  const std::string json = sb.state.ToJson();

  winsim::SystemState back;
  std::string error;
  ASSERT_TRUE(back.FromJson(json, &error)) << error;
  // Comparing the two texts covers fields that no check below names. A field that ToJson leaves
  // out would be missing from both texts, which is why single values are checked as well.
  EXPECT_EQ(back.ToJson(), json);
  ASSERT_EQ(back.printers.size(), 1u);
  EXPECT_EQ(back.printers[0].name, u"P\U0001F5A8");
  EXPECT_TRUE(back.printers[0].jobs[0].paused);
  const winsim::RegValue* media =
      back.hklm.Find(kPrintersKey + u"\\P\U0001F5A8\\DsDriver")->Value(u"printMediaSupported");
  ASSERT_NE(media, nullptr);
  EXPECT_EQ(media->strings, (std::vector<WString>{u"A4", u"Letter"}));
  // The key was written as Software\Flags and the value as On; finding them in another case shows
  // that loaded data keeps the case-insensitive lookup.
  EXPECT_EQ(back.hkcu.Find(u"software\\flags")->Value(u"ON")->number, 7u);
  EXPECT_NE(back.hku.Find(u".DEFAULT\\Empty"), nullptr);
  EXPECT_EQ(back.machine.osMajor, 5u);
  EXPECT_TRUE(back.processes[0].protectedProcess);
}

TEST(Simulation, MalformedStateIsRefusedWithAMessage) {
  // Each text breaks one rule: a cut-off object, an array at the top, a number as a name, an
  // unknown root, service state or access level, a binary value of three characters, and a version
  // with one element.
  const char* bad[] = {
      "{",
      "[]",
      "{\"spooler\": {\"printers\": [{\"name\": 5}]}}",
      "{\"registry\": {\"HKXX\\\\A\": {}}}",
      "{\"services\": [{\"name\": \"Spooler\", \"state\": \"asleep\"}]}",
      "{\"security\": {\"managerAccess\": \"root\"}}",
      "{\"registry\": {\"HKLM\\\\A\": {\"v\": {\"binary\": \"abc\"}}}}",
      "{\"machine\": {\"osVersion\": [10]}}",
  };
  for (const char* text : bad) {
    winsim::SystemState s;
    // The single printer is a marker: a load that cleared or partly filled the state before it
    // failed would change the count from 1.
    s.printers.push_back(winsim::Printer());
    std::string error;
    EXPECT_FALSE(s.FromJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(s.printers.size(), 1u) << "a failed load leaves the state as it was";
  }
  TestSandbox sb;
  // The file is written directly because Save would replace it with a valid state. The message has
  // to name the part that was wrong, here "machine".
  qvtest::WriteFile(wxString::FromUTF8(sb.Folder() + "/system.json"), "{\"machine\": 3}");
  std::string error;
  EXPECT_FALSE(winsim::OpenSandbox(sb.Folder(), &error));
  EXPECT_NE(error.find("machine"), std::string::npos) << error;
  EXPECT_FALSE(winsim::OpenSandbox(sb.Folder() + "/none", &error));
}

TEST(Simulation, PathsNormaliseAndNeverLeaveTheDrive) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {u"c:\\Windows\\.\\Temp\\", u"C:\\Windows\\Temp"},
      {u"C:/a//b", u"C:\\a\\b"},
      {u"C:\\a\\..\\..\\..\\b", u"C:\\b"},
      {u"C:\\", u"C:\\"},
  };
  for (const Case& c : cases) {
    WString out;
    ASSERT_TRUE(fs::NormalizePath(c.in, &out)) << winsim::ToUtf8(c.in);
    EXPECT_EQ(out, c.out);
  }
  WString out;
  // In order: no drive, a network share, a colon after the drive's own, a wildcard and a control
  // character. Each is refused, not repaired.
  for (const WString bad : {u"relative\\x", u"\\\\server\\share", u"C:\\a:b", u"C:\\a*", u"C:\\a\x01"})
    EXPECT_FALSE(fs::NormalizePath(bad, &out)) << winsim::ToUtf8(bad);

  EXPECT_TRUE(fs::IsPathInside(u"C:\\WINDOWS\\system32\\spool\\drivers\\x64\\3\\a.srv",
                               u"C:\\Windows\\System32\\spool\\drivers\\x64"));
  // The ".." parts count before the comparison: from x64 they lead up to drivers and then to
  // spool, so the file is really spool\a.srv, outside the folder.
  EXPECT_FALSE(fs::IsPathInside(u"C:\\Windows\\System32\\spool\\drivers\\x64\\..\\..\\a.srv",
                                u"C:\\Windows\\System32\\spool\\drivers\\x64"));
  // A plain prefix test would accept this path, since "x64evil" begins with "x64"; the match has
  // to end at a whole path part.
  EXPECT_FALSE(fs::IsPathInside(u"C:\\Windows\\System32\\spool\\drivers\\x64evil\\a.srv",
                                u"C:\\Windows\\System32\\spool\\drivers\\x64"));
  EXPECT_FALSE(fs::IsPathInside(u"D:\\Windows\\a", u"C:\\Windows"));
}

TEST(Simulation, FilesResolveWithoutCaseAndStayInTheSandbox) {
  TestSandbox sb;
  sb.WriteFile(u"C:\\Data\\Report.TXT", "r");
  sb.Open();
  // The host file system may tell upper from lower case, so the simulation has to match each path
  // part itself.
  EXPECT_TRUE(fs::Exists(u"c:\\data\\report.txt"));
  std::string bytes;
  EXPECT_EQ(fs::ReadFile(u"C:\\DATA\\REPORT.txt", false, &bytes), winsim::kErrorSuccess);
  EXPECT_EQ(bytes, "r");

  // A link inside the sandbox that leads out is never followed.
  const std::string outside = sb.Folder() + "/outside";
  ASSERT_EQ(::mkdir(outside.c_str(), 0755), 0);
  qvtest::WriteFile(wxString::FromUTF8(outside + "/keep.txt"), "k");
  ASSERT_EQ(::symlink(outside.c_str(), sb.Host(u"C:\\Data\\Link").c_str()), 0);
  // A path that passes through the link is refused. DeleteTree on the parent still succeeds,
  // because it removes the link itself and does not enter its target; keep.txt must therefore
  // still hold "k".
  EXPECT_EQ(fs::DeleteFile(u"C:\\Data\\Link\\keep.txt"), winsim::kErrorAccessDenied);
  EXPECT_EQ(fs::DeleteTree(u"C:\\Data"), winsim::kErrorSuccess);
  EXPECT_EQ(qvtest::ReadFile(wxString::FromUTF8(outside + "/keep.txt")), "k");
  EXPECT_FALSE(sb.Exists(u"C:\\Data"));

  // A drive is never deleted as a whole.
  EXPECT_EQ(fs::DeleteTree(u"C:\\"), winsim::kErrorAccessDenied);
  // C:\Tools is made by the TestSandbox constructor and shows that the refused call removed
  // nothing on the way.
  EXPECT_TRUE(sb.Exists(u"C:\\Tools"));
}

TEST(Simulation, FileDeletionFollowsThePlatform) {
  TestSandbox sb;
  sb.WriteFile(u"C:\\T\\ro.tmp", "x", true);
  sb.WriteFile(u"C:\\T\\held.srv");
  sb.WriteFile(u"C:\\T\\a.tmp");
  sb.MakeFolder(u"C:\\T\\b.tmp");
  // A running process holds its image file. The path here differs in case from the file written
  // above, so the sharing violation below also depends on a comparison without case.
  sb.state.processes.push_back(winsim::ProcessEntry{7, u"C:\\t\\HELD.srv", false});
  sb.Open();
  // A read-only file has to get normal attributes before it can be deleted, so the same call fails
  // first and succeeds after SetAttributes.
  EXPECT_EQ(fs::DeleteFile(u"C:\\T\\ro.tmp"), winsim::kErrorAccessDenied);
  EXPECT_EQ(fs::SetAttributes(u"C:\\T\\ro.tmp", fs::kAttributeNormal), winsim::kErrorSuccess);
  EXPECT_EQ(fs::DeleteFile(u"C:\\T\\ro.tmp"), winsim::kErrorSuccess);
  EXPECT_EQ(fs::DeleteFile(u"C:\\T\\held.srv"), winsim::kErrorSharingViolation);
  // DeleteFile refuses a folder, even an empty one.
  EXPECT_EQ(fs::DeleteFile(u"C:\\T\\b.tmp"), winsim::kErrorAccessDenied);
  std::vector<fs::FindEntry> found;
  EXPECT_EQ(fs::FindFiles(u"C:\\T\\*.TMP", &found), winsim::kErrorSuccess);
  // ro.tmp is already gone and held.srv does not match, which leaves the file a.tmp and the folder
  // b.tmp. A search by pattern returns folders too.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(fs::RemoveDirectory(u"C:\\T"), winsim::kErrorDirNotEmpty);
  EXPECT_EQ(fs::CreateDirectory(u"C:\\T"), winsim::kErrorAlreadyExists);
  // Only the last part of a path is created; C:\No does not exist, so nothing is made.
  EXPECT_EQ(fs::CreateDirectory(u"C:\\No\\Such"), winsim::kErrorPathNotFound);
}

TEST(Simulation, RegistryIsCaseInsensitiveAndKeepsItsRoots) {
  TestSandbox sb;
  sb.SetValue(RegRoot::Users, u".DEFAULT\\Printers\\Settings\\Printers\\P1", u"v", winsim::RegValue::Text(u"1"));
  sb.Open();
  winsim::RegValue v;
  EXPECT_EQ(reg::QueryValue(RegRoot::Users, u".Default\\printers\\SETTINGS\\Printers\\p1", u"V", &v),
            winsim::kErrorSuccess);
  // A child named with a backslash is one name, never a path.
  EXPECT_EQ(reg::DeleteSubkeyTree(RegRoot::Users, u".DEFAULT", u"Printers\\Settings"),
            winsim::kErrorFileNotFound);
  // A lone backslash names the root itself, which is refused, while a trailing backslash after a
  // key is accepted and deletes just that key's tree.
  EXPECT_EQ(reg::DeleteTree(RegRoot::Users, u"\\"), winsim::kErrorAccessDenied);
  EXPECT_EQ(reg::DeleteTree(RegRoot::Users, u".DEFAULT\\Printers\\"), winsim::kErrorSuccess);
  // The reg calls work on the opened sandbox, not on sb.state, which shows their effect only after
  // it is read back.
  sb.Reload();
  EXPECT_TRUE(sb.KeyExists(RegRoot::Users, u".DEFAULT"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::Users, u".DEFAULT\\Printers"));
}

TEST(Simulation, SpoolerKeepsItsRegistryDataInStep) {
  TestSandbox sb;
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.state.drivers.back().files = {u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\d1.dll"};
  sb.WriteFile(u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\d1.dll");
  sb.AddLocalPrinter(u"P1", u"D1");
  sb.AddConnection(u"srv", u"p2", u"D1");
  sb.Open();
  namespace spool = winsim::spool;
  // Both P1 and the connection \\srv\p2 use D1, so the driver stays locked until both are gone;
  // the same call succeeds further down.
  EXPECT_EQ(spool::DeletePrinterDriverEx(u"Windows x64", u"D1", 1, 3), winsim::kErrorPrinterDriverInUse);
  // A driver is looked up by environment and name together, and D1 is registered for Windows x64
  // only.
  EXPECT_EQ(spool::DeletePrinterDriverEx(u"Windows NT x86", u"D1", 1, 3), winsim::kErrorUnknownPrinterDriver);
  EXPECT_EQ(spool::DeletePrinter(u"P1"), winsim::kErrorSuccess);
  EXPECT_EQ(spool::DeletePrinter(u"P1"), winsim::kErrorInvalidPrinterName);
  // A connection is not a local printer: DeletePrinter does not accept its name, and
  // DeletePrinterConnection has to be used.
  EXPECT_EQ(spool::DeletePrinter(u"\\\\srv\\p2"), winsim::kErrorInvalidPrinterName);
  EXPECT_EQ(spool::DeletePrinterConnection(u"\\\\srv\\p2"), winsim::kErrorSuccess);
  EXPECT_EQ(spool::DeletePrinterDriverEx(u"Windows x64", u"D1", 1, 3), winsim::kErrorSuccess);
  sb.Reload();
  EXPECT_FALSE(sb.KeyExists(RegRoot::LocalMachine, kPrintersKey + u"\\P1"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::CurrentUser, u"Printers\\Connections\\,,srv,p2"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::LocalMachine, kX64Drivers + u"\\D1"));
  // The other control sets are the removal's to clean.
  EXPECT_TRUE(sb.KeyExists(RegRoot::LocalMachine,
                           u"SYSTEM\\ControlSet001\\Control\\Print\\Environments\\Windows x64\\Drivers\\Version-3\\D1"));
  EXPECT_FALSE(sb.Exists(u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\d1.dll"));
  // Only calls that succeeded are in the journal. The four refused ones, the two early driver
  // calls, the second P1 and the connection given to DeletePrinter, leave no entry.
  EXPECT_EQ(sb.Journal("Delete"), (std::vector<std::string>{
                                      "DeletePrinter P1", "DeletePrinterConnection \\\\srv\\p2",
                                      "DeletePrinterDriverEx Windows x64 D1"}));
}

TEST(Simulation, ServicesMoveThroughPendingStates) {
  TestSandbox sb;
  // services[0] is the Spooler that the constructor adds. With two pending polls, the first two
  // status queries after the stop report StopPending and the third reports Stopped.
  sb.state.services[0].pendingPolls = 2;
  sb.state.services.push_back(winsim::Service{u"Fax", winsim::ServiceState::Running, {}, 0, false, 0});
  sb.state.services[0].dependents = {u"Fax"};
  sb.Open();
  namespace svc = winsim::svc;
  // The Spooler cannot stop while Fax, which depends on it, is running, so a caller has to stop
  // the dependents first.
  EXPECT_EQ(svc::ControlStop(u"Spooler"), winsim::kErrorDependentServicesRunning);
  EXPECT_EQ(svc::ControlStop(u"Fax"), winsim::kErrorSuccess);
  winsim::ServiceState st;
  svc::QueryStatus(u"Fax", &st);
  EXPECT_EQ(st, winsim::ServiceState::Stopped);
  EXPECT_EQ(svc::ControlStop(u"Spooler"), winsim::kErrorSuccess);
  for (int i = 0; i < 2; ++i) {
    svc::QueryStatus(u"Spooler", &st);
    EXPECT_EQ(st, winsim::ServiceState::StopPending);
  }
  svc::QueryStatus(u"Spooler", &st);
  EXPECT_EQ(st, winsim::ServiceState::Stopped);
  const winsim::DWORD before = winsim::sys::GetTickCount();
  winsim::sys::Sleep(100);
  // The clock is simulated, so a sleep of 100 moves it by exactly 100; a real clock could run
  // over. The unsigned difference also holds if the counter wraps.
  EXPECT_EQ(winsim::sys::GetTickCount() - before, 100u);
}

TEST(Simulation, LanguageModulesAreResourceScripts) {
  TestSandbox sb;
  // The module is UTF-8 text despite its extension. A semicolon starts a comment line, and \" and
  // \n inside a text are escapes that the loader turns into a quote and a line break.
  sb.WriteFile(u"C:\\Tools\\VarnelDEU.dll",
               "; German texts\n"
               "STRING 102 \"Varnel DE\"\n"
               "CAPTION 102 \"Drucker entfernen\"\n"
               "CONTROL 102 1001 \"Ausgew\xC3\xA4hlte \\\"Drucker\\\" l\xC3\xB6schen\\n\"\n");
  // The identifier has to be a number, so this script fails to load just as the absent
  // VarnelFRA.dll does.
  sb.WriteFile(u"C:\\Tools\\VarnelBAD.dll", "STRING x \"a\"\n");
  sb.Open();
  winsim::sys::ResourceModule m;
  ASSERT_TRUE(winsim::sys::LoadResourceModule(u"C:\\Tools\\VarnelDEU.dll", &m));
  EXPECT_EQ(m.strings[102], u"Varnel DE");
  EXPECT_EQ(m.captions[102], u"Drucker entfernen");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((m.controlTexts[{102, 1001}]), u"Ausgew\u00e4hlte \"Drucker\" l\u00f6schen\n");
  EXPECT_FALSE(winsim::sys::LoadResourceModule(u"C:\\Tools\\VarnelBAD.dll", &m));
  EXPECT_FALSE(winsim::sys::LoadResourceModule(u"C:\\Tools\\VarnelFRA.dll", &m));
}
