// Registry reads and the cleanup of printer and driver traces.
#include <gtest/gtest.h>

#include "tests/varnel/TestSandbox.h"
#include "varnel/Registry.h"

using namespace vtest;
using namespace varnel;
using winsim::RegRoot;
using winsim::RegValue;

namespace {
const WString kCcs001X64 =
    u"SYSTEM\\ControlSet001\\Control\\Print\\Environments\\Windows x64\\Drivers\\Version-3";
const WString kWatermark = u"SYSTEM\\CurrentControlSet\\Control\\Print\\Watermark";
}  // namespace

TEST(Registry, HardwareIdNamesTheDriverFolder) {
  struct Case {
    const char16_t* id;
    const char16_t* folder;
  } cases[] = {
      {u"USBPRINT\\ZQN-Tolva&Color.5", u"ZQN_Tolva_Color_5"},
      {u"ZQ-1.2&3", u"ZQ_1_2_3"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    TestSandbox sb;
    sb.AddLocalPrinter(u"P", u"D", c.id);
    sb.Open();
    EXPECT_EQ(ReadPnpHardwareId(u"P"), c.folder) << winsim::ToUtf8(c.id);
  }
}

TEST(Registry, DataFileByArchitecture) {
  TestSandbox sb;
  sb.AddDriver(u"Dot", u"ZQ01.PPD");
  sb.AddDriver(u"NoDot", u"ZQ01");
  sb.AddDriver(u"Two", u"zq.v2.ppd");
  sb.AddDriver(u"Old", u"OLD.PPD", u"Windows NT x86");
  sb.Open();
  EXPECT_EQ(ReadDriverDataFile(u"Dot"), u"ZQ01");
  EXPECT_EQ(ReadDriverDataFile(u"NoDot"), u"");
  EXPECT_EQ(ReadDriverDataFile(u"Two"), u"zq");
  EXPECT_EQ(ReadDriverDataFile(u"Old"), u"") << "the x64 environment is read on AMD64";
  EXPECT_EQ(ReadDriverDataFile(u"Missing"), u"");
  for (const char16_t* arch : {u"ARM64", u"x86"}) {
    sb.state.hklm.Find(u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment")
        ->SetValue(u"PROCESSOR_ARCHITECTURE", RegValue::Text(arch));
    sb.Open();
    EXPECT_EQ(ReadDriverDataFile(u"Dot"), u"");
    EXPECT_EQ(ReadDriverDataFile(u"Old"), WString(arch) == u"x86" ? u"OLD" : u"");
  }
}

TEST(Registry, SpoolerDriverNameOfLocalPrintersAndConnections) {
  TestSandbox sb;
  sb.AddLocalPrinter(u"Local", u"D1");
  sb.AddConnection(u"srv", u"p1", u"D1", u"Remote Name");
  sb.SetValue(RegRoot::LocalMachine,
              u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Providers\\LanMan Print "
              u"Services\\Servers\\srv\\Printers\\p1\\PrinterDriverData",
              u"driverName", RegValue::Text(u"Old Name"));
  sb.Open();
  EXPECT_EQ(ReadSpoolerDriverName(u"Local", u""), u"D1");
  EXPECT_EQ(ReadSpoolerDriverName(u"\\\\srv\\p1", u"\\\\srv"), u"Remote Name");
  sb.state.machine.osMajor = 5;
  sb.Open();
  EXPECT_EQ(ReadSpoolerDriverName(u"\\\\srv\\p1", u"\\\\srv"), u"Old Name");
}

TEST(Registry, PrinterKeysGoAndOtherPrintersKeepTheirWatermarks) {
  TestSandbox sb;
  for (const WString p : {u"P1", u"P2"}) {
    sb.AddKey(RegRoot::CurrentUser, u"Printers\\Settings\\Printers\\" + p);
    sb.AddKey(RegRoot::Users, u".DEFAULT\\Printers\\Settings\\Printers\\" + p);
    sb.SetValue(RegRoot::CurrentUser, u"Printers\\Settings", p, RegValue::Text(u"x"));
    sb.AddKey(RegRoot::LocalMachine, u"Software\\ZQN\\Spoolscope\\printers\\" + p);
    sb.AddKey(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\LocalWaterMarkData\\Printers\\" + p);
    sb.SetValue(RegRoot::LocalMachine, kWatermark + u"\\" + p, u"Text", RegValue::Text(u"DRAFT"));
  }
  sb.Open();
  DeletePrinterRegistryKeys(u"P1");
  sb.Reload();
  EXPECT_FALSE(sb.KeyExists(RegRoot::CurrentUser, u"Printers\\Settings\\Printers\\P1"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::Users, u".DEFAULT\\Printers\\Settings\\Printers\\P1"));
  EXPECT_FALSE(sb.ValueExists(RegRoot::CurrentUser, u"Printers\\Settings", u"P1"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::LocalMachine, u"Software\\ZQN\\Spoolscope\\printers\\P1"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\LocalWaterMarkData\\Printers\\P1"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::LocalMachine, kWatermark + u"\\P1"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::LocalMachine, kWatermark + u"\\P2"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::CurrentUser, u"Printers\\Settings\\Printers\\P2"));
  EXPECT_TRUE(sb.ValueExists(RegRoot::CurrentUser, u"Printers\\Settings", u"P2"));
}

TEST(Registry, NamesThatAreNotOnePlainNameDeleteNothing) {
  TestSandbox sb;
  sb.AddKey(RegRoot::CurrentUser, u"Printers\\Settings\\Printers\\srv\\p1");
  sb.AddKey(RegRoot::CurrentUser, u"Printers\\Settings\\Printers\\Other");
  sb.AddKey(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\ZQ01");
  sb.AddKey(RegRoot::CurrentUser, u"Printers\\VKRDevMode\\Keep");
  sb.AddKey(RegRoot::LocalMachine, kX64Drivers + u"\\Other Driver");
  sb.Open();
  // A connection's name holds backslashes; empty names would name the parent keys.
  for (const WString name : {u"\\\\srv\\p1", u"", u"..", u"*"}) {
    DeletePrinterRegistryKeys(name);
    DeleteDriverRegistryKeys(name, name, name);
  }
  sb.Reload();
  EXPECT_TRUE(sb.KeyExists(RegRoot::CurrentUser, u"Printers\\Settings\\Printers\\srv\\p1"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::CurrentUser, u"Printers\\Settings\\Printers\\Other"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\ZQ01"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::CurrentUser, u"Printers\\VKRDevMode\\Keep"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::LocalMachine, kX64Drivers + u"\\Other Driver"));
}

TEST(Registry, DriverKeysAreFoundByTheDriversName) {
  TestSandbox sb;
  sb.AddDriver(u"Tolva PS", u"ZQ01.PPD");
  // Another driver that happens to bear the printer's name.
  sb.AddDriver(u"Office", u"OFFICE.PPD");
  sb.AddKey(RegRoot::CurrentUser, u"Printers\\VKRDevMode\\Office");
  sb.AddKey(RegRoot::CurrentUser, u"Printers\\VKRDevMode\\Lab");
  sb.AddKey(RegRoot::Users, u"Printers\\VKRDevMode\\Office");
  sb.AddKey(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\ZQ01");
  sb.AddKey(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\ZQ02");
  sb.Open();
  DeleteDriverRegistryKeys(u"Office", u"Tolva PS", u"ZQ01");
  sb.Reload();
  for (const WString set : {u"CurrentControlSet", u"ControlSet001", u"ControlSet002", u"ControlSet003"}) {
    const WString folder = u"SYSTEM\\" + set + u"\\Control\\Print\\Environments\\Windows x64\\Drivers\\Version-3\\";
    EXPECT_FALSE(sb.KeyExists(RegRoot::LocalMachine, folder + u"Tolva PS")) << winsim::ToUtf8(set);
    EXPECT_TRUE(sb.KeyExists(RegRoot::LocalMachine, folder + u"Office")) << winsim::ToUtf8(set);
  }
  EXPECT_FALSE(sb.KeyExists(RegRoot::CurrentUser, u"Printers\\VKRDevMode\\Office"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::Users, u"Printers\\VKRDevMode\\Office"));
  // The folder stays while another printer's data is in it, and goes once it is empty.
  EXPECT_TRUE(sb.KeyExists(RegRoot::CurrentUser, u"Printers\\VKRDevMode\\Lab"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\ZQ01"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::CurrentUser, u"Software\\ZQN\\Quillset\\Driver\\ZQ02"));
  sb.Open();
  DeleteDriverRegistryKeys(u"Lab", u"Nothing", u"ZQ02");
  sb.Reload();
  EXPECT_FALSE(sb.KeyExists(RegRoot::CurrentUser, u"Printers\\VKRDevMode"));
}

TEST(Registry, AllTracesGoWhenEveryDriverGoes) {
  TestSandbox sb;
  sb.SetValue(RegRoot::CurrentUser, u"Printers\\Settings\\Wizard", u"Driver Name", RegValue::Text(u"D"));
  sb.SetValue(RegRoot::CurrentUser, u"Printers\\Settings\\Wizard", u"Other", RegValue::Text(u"o"));
  for (int i = 0; i < 50; ++i)
    sb.AddKey(RegRoot::LocalMachine, kCsrServers + u"\\srv" + W(std::to_string(i)) + u"\\Printers");
  sb.AddKey(RegRoot::LocalMachine, u"SYSTEM\\ControlSet002\\Control\\Print\\Watermark\\P1");
  sb.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\PPML\\PostScript", u"a", RegValue::Number(1));
  sb.SetValue(RegRoot::LocalMachine, u"SOFTWARE\\PPML\\PostScript", u"b", RegValue::Number(2));
  sb.AddKey(RegRoot::Users, u"S-1-5-18\\Printers\\Settings\\Printers\\P1");
  sb.SetValue(RegRoot::Users, u".DEFAULT\\Printers\\DevModes2", u"P1", RegValue::Text(u"x"));
  sb.AddDriver(u"D1", u"D1.PPD");
  sb.Open();
  DeleteAllPrinterRegistryTraces();
  sb.Reload();
  EXPECT_FALSE(sb.ValueExists(RegRoot::CurrentUser, u"Printers\\Settings\\Wizard", u"Driver Name"));
  EXPECT_TRUE(sb.ValueExists(RegRoot::CurrentUser, u"Printers\\Settings\\Wizard", u"Other"));
  std::vector<WString> left;
  ASSERT_NE(sb.state.hklm.Find(kCsrServers), nullptr);
  EXPECT_TRUE(sb.state.hklm.Find(kCsrServers)->SubkeyNames().empty());
  EXPECT_FALSE(sb.KeyExists(RegRoot::LocalMachine, u"SYSTEM\\ControlSet002\\Control\\Print\\Watermark"));
  EXPECT_TRUE(sb.state.hklm.Find(u"SOFTWARE\\PPML\\PostScript")->ValueNames().empty());
  EXPECT_FALSE(sb.KeyExists(RegRoot::Users, u"S-1-5-18\\Printers\\Settings\\Printers\\P1"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::Users, u"S-1-5-18\\Printers\\Settings\\Printers"));
  EXPECT_FALSE(sb.ValueExists(RegRoot::Users, u".DEFAULT\\Printers\\DevModes2", u"P1"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::LocalMachine, kX64Drivers + u"\\D1"));
  EXPECT_TRUE(sb.KeyExists(RegRoot::LocalMachine, kCcs001X64 + u"\\D1"));
}

TEST(Registry, UserTempFolderAndForms) {
  TestSandbox sb;
  sb.SetValue(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Forms", u"Proof",
              RegValue::Text(u"x"));
  sb.AddKey(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Forms\\Proof");
  sb.Open();
  EXPECT_EQ(GetUserTempFolder(), kUserTemp);
  DeleteFormRegistryEntry(u"Proof");
  DeleteFormRegistryEntry(u"");
  sb.Reload();
  EXPECT_TRUE(sb.KeyExists(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Forms"));
  EXPECT_FALSE(sb.ValueExists(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Forms", u"Proof"));
  EXPECT_FALSE(sb.KeyExists(RegRoot::LocalMachine, u"SYSTEM\\CurrentControlSet\\Control\\Print\\Forms\\Proof"));

  sb.state.hkcu.Find(u"Environment")->RemoveValue(u"Temp");
  sb.Open();
  EXPECT_EQ(GetUserTempFolder(), u"");
}
