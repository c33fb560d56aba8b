// The session object: host kinds, construction and destruction, control
// kinds, key names, the driver print-size mapping, the filtered conflict test,
// page-size lists and imposition-template editing.
#include <filesystem>
#include <fstream>

#include <wx/filefn.h>

#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

TEST(HostKind, GroupsOfKinds) {
  for (int32_t kind = 0; kind <= 11; ++kind) {
    EXPECT_EQ(IsDriverHostKind(kind), kind == 1 || kind == 5 || kind == 8) << kind;
    EXPECT_EQ(IsOPDHostKind(kind), kind == 0 || kind == 4) << kind;
    EXPECT_EQ(IsImpositionHostKind(kind), kind == 0 || kind == 2 || kind == 3 || kind == 4 || kind == 7 || kind == 11)
        << kind;
  }
}

TEST_F(SessionTest, ABravaPrinterTurnsTheFirstOPDModeIntoTheSecond) {
  StartServer("ppd/session_printer.ppd", false, "*%ZqnSpecialOption *Brava True\n");
  int mode = 1;
  QVUISession brava(m_server.get(), &mode, 0, L"s");
  EXPECT_EQ(brava.GetHostKind(), kHostOPD2);
  EXPECT_EQ(mode, 1);
  mode = 3;  // only mode 1 is swapped
  QVUISession driver(m_server.get(), &mode, 0, L"s");
  EXPECT_EQ(driver.GetHostKind(), kHostDriver);
}

TEST_F(SessionTest, FieldsStartAsAnUnregisteredSessionOnTheServersModel) {
  StartServer();
  auto session = Open(kModeOPD);
  EXPECT_EQ(session->GetHostKind(), kHostOPD);
  EXPECT_EQ(session->GetSessionIndex(), -1);
  EXPECT_EQ(session->GetControlInfo(), &Model());
  EXPECT_EQ(session->GetJobManager()->GetControlInfo(), &Model());
  EXPECT_EQ(session->GetJobManager()->GetHostKind(), kHostOPD);
  EXPECT_TRUE(session->IsMixedMediaAllowed());
  EXPECT_FALSE(session->IsImposeTemplateEditing());
  EXPECT_FALSE(session->IsBookletMakerOpen());
  EXPECT_EQ(session->GetImposeParentWindow(), nullptr);
  EXPECT_EQ(session->NotificationCell(), nullptr);
  EXPECT_EQ(session->GetName(), L"session");
  EXPECT_FALSE(Model().m_bMixedMediaBooklet);
}

TEST_F(SessionTest, TheConfigurationNameFollowsTheHost) {
  StartServer();
  m_server->ServerData().m_szAppSessionID = L"Office Desk";
  EXPECT_EQ(Open(kModeDriver)->GetConfigName(), L"Driver_SESSION.PPD");
  EXPECT_EQ(Open(kModeDorAZ)->GetConfigName(), L"DorAZ_SESSION.PPD");
  EXPECT_EQ(Open(kModeVKR)->GetConfigName(), L"VKR_SESSION.PPD");
  EXPECT_EQ(Open(kModeVP)->GetConfigName(), L"Office Desk");
  EXPECT_EQ(Open(kModeDW)->GetConfigName(), L"Office Desk");
}

TEST_F(SessionTest, WithoutAModelTheSessionIsNotUsable) {
  StartServer();
  int mode = kModeOPD;
  QVUISession session(m_server.get(), &mode, 4, L"s");  // an OPD host's device 4 does not exist
  EXPECT_FALSE(session.IsUsable());
  EXPECT_EQ(prompts, std::vector<std::string>{"Either controller failed to create or Dynamic data is corrupt"});
  String text;
  EXPECT_EQ(session.GetKeyDisplayName(L"*PageSize", text), ZQ_FAILED);
  EXPECT_EQ(session.GetControlKind(L"*PageSize"), 1);
  EXPECT_FALSE(session.HasTypeCodeOne(L"*PageSize"));
}

TEST_F(SessionTest, DestructionRemovesOnlyTheSessionFolderAndGivesTheModelBack) {
  StartServer();
  namespace fs = std::filesystem;
  const fs::path outside = fs::path(m_dir->Utf8()) / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "keep.txt") << "x";
  fs::path folder, other;
  {
    auto session = Open(kModeVP);
    session->SetSessionIndex(3);
    folder = session->GetResourceManager()->GetSubFolderPath(L"3").ToStdString();
    other = session->GetResourceManager()->GetSubFolderPath(L"4").ToStdString();
    fs::create_directories(folder / "sub");
    fs::create_directories(other);
    std::ofstream(folder / "sub" / "a.xml") << "x";
    fs::create_directory_symlink(outside, folder / "link");
    EXPECT_FALSE(m_server->IsResetJobs());
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(outside / "keep.txt"));  // the link went, not what it pointed to
  EXPECT_TRUE(m_server->IsResetJobs());           // the model was given back
}

TEST_F(SessionTest, AServerSuppliedNameStaysOneFolderBelowTheUserDataFolder) {
  StartServer();
  const wxString settings = m_dir->Path() + "/config/Zqn/QVData";
  for (const char* name : {"..", ".", "", "../../etc", "a/b", "c:\\x"}) {
    m_server->ServerData().m_szAppSessionID = String::FromUTF8(name);
    auto session = Open(kModeVP);
    const wxString folder = session->GetResourceManager()->GetFolder();
    EXPECT_TRUE(folder.StartsWith(settings + "/")) << name;
    const wxString last = folder.Mid(settings.length() + 1);
    EXPECT_FALSE(last.Contains("/")) << name;
    EXPECT_NE(last, "..") << name;
    EXPECT_NE(last, ".") << name;
    EXPECT_TRUE(wxDirExists(folder)) << name;  // the user data folder was made for it
  }
}

TEST_F(SessionTest, ControlKindsFollowTypeCodesAndFlagWords) {
  StartServer();
  auto vp = Open(kModeVP);
  auto driver = Open(kModeDorAZ);
  struct {
    const char* key;
    int32_t vp, driver;
  } flagged[] = {
      {"*ZQSides", 7, 7},          // type 1, two options
      {"*ZQMediaType", 3, 3},      // type 1, three options
      {"*ZQTray", 3, 3},           // type 1 with ComboBox, two options
      {"*ZQCollate", 5, 5},        // CheckBox wins over ComboBox
      {"*ZQStackSide", 7, 7},      // type 2 with RadioButton
      {"*ZQCrease", 5, 5},         // type 2
      {"*ZQUserAuthName", 11, 64},  // type 7
      {"*ZQNoSuchKey", 1, 1},
  };
  for (const auto& c : flagged) {
    EXPECT_EQ(vp->GetControlKind(c.key), c.vp) << c.key;
    EXPECT_EQ(driver->GetControlKind(c.key), c.driver) << c.key;
  }
  EXPECT_TRUE(vp->HasTypeCodeOne(L"*ZQTray"));
  EXPECT_FALSE(vp->HasTypeCodeOne(L"*ZQCrease"));
  EXPECT_FALSE(vp->HasTypeCodeOne(L"*ZQNoSuchKey"));

  struct {
    uint32_t type;
    int32_t kind;
  } codes[] = {{0, 0},   {3, 8},   {4, 3},   {5, 25},  {6, 9},   {8, 51},  {9, 19},  {10, 6},  {11, 15},
               {12, 22}, {13, 17}, {14, 12}, {15, 18}, {16, 16}, {17, 7},  {18, 20}, {19, 24}, {20, 28},
               {21, 26}, {22, 27}, {23, 29}, {24, 31}, {25, 32}, {26, 34}, {27, 66}, {28, 67}, {29, 35},
               {30, 68}, {31, 69}, {32, 33}, {33, 70}, {34, 34}, {99, 99}};
  for (const auto& c : codes) {
    ASSERT_EQ(Model().SetSettingTypeCode(L"*ZQDuplex", c.type, String()), ZQ_OK);
    EXPECT_EQ(vp->GetControlKind(L"*ZQDuplex"), c.kind) << c.type;
  }
  // A hidden setting is kind 1 whatever its type.
  Model().SetHiddenInDriverUI(L"*ZQCollate", true);
  EXPECT_EQ(vp->GetControlKind(L"*ZQCollate"), 1);
}

TEST_F(SessionTest, KeyNamesComeFromTheModelAndMixedMediaNamesAreTranslated) {
  StartServer("mixedmedia/facade.ppd");
  auto session = Open(kModeOPD);
  String text;
  EXPECT_EQ(session->GetKeyDisplayName(L"*ZQMediaType", text), 0);
  EXPECT_EQ(text, L"Media Type");
  ASSERT_NE(Model().GetMixedMediaInfo(), nullptr);
  std::string table = "Tab Cut\nOnglet\n";
  UILanguageManager::ParseBuffer(&table[0], table.size());
  text.clear();
  EXPECT_EQ(session->GetKeyDisplayName(L"*TabNum", text), 1);
  EXPECT_EQ(text, L"Onglet");
  ClearTranslations();
  EXPECT_EQ(session->GetKeyDisplayName(L"*NoSuchKey", text), ZQ_FAILED);
}

TEST_F(SessionTest, TheDriverPrintSizeMappingRenamesOnlyOnDriverHosts) {
  StartServer();
  auto driver = Open(kModeVKR);
  auto vp = Open(kModeVP);
  const KeyValuePairList plain = Pairs({{"*ZQMediaType", "Plain"}, {"*PageSize", "A4"}, {"*PageSize", "Letter"}});
  const KeyValuePairList custom =
      Pairs({{"*PageSize", "CustomPageSize0"}, {"*ZQDuplex", "None"}, {"*CustomPageSize", "600 800"}});
  KeyValuePairList list = plain;
  driver->ApplyDriverPrintSizeMapping(list);
  EXPECT_EQ(list, Pairs({{"*ZQMediaType", "Plain"}, {"*ZQPrintSize", "A4"}, {"*PageSize", "Letter"}}));
  list = custom;
  driver->ApplyDriverPrintSizeMapping(list);
  EXPECT_EQ(list, Pairs({{"*ZQPrintSize", "CustomPrintSize"}, {"*ZQDuplex", "None"}, {"*CustomPrintSize", "600 800"}}));
  for (const KeyValuePairList& original : {plain, custom}) {
    list = original;
    vp->ApplyDriverPrintSizeMapping(list);
    EXPECT_EQ(list, original);
  }
}

TEST_F(SessionTest, TheFilteredConflictTestLeavesFilteredKeysOut) {
  StartServer();
  AddServerJob({});
  auto session = Open(kModeOPD);
  StartJobs(*session);
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQDuplex", L"Long"), ZQ_OK);
  ASSERT_EQ(Model().SetCurrentValue(L"*ZQMediaType", L"Transparency"), ZQ_CONSTRAINED);

  std::vector<StringPair> conflicts, changes;
  EXPECT_TRUE(session->GetFilteredKeyValues(conflicts, changes));
  ASSERT_EQ(conflicts.size(), 2u);
  ASSERT_FALSE(changes.empty());

  // Filtering the media key leaves the duplex entry alone: the first
  // remaining change completes it.
  auto filtered = [&](const wchar_t* key) {
    session->KeyFilterList() = {key};
    conflicts.clear();
    changes.clear();
    EXPECT_EQ(Model().SetCurrentValue(L"*ZQMediaType", L"Transparency"), ZQ_CONSTRAINED);
    const bool remains = session->GetFilteredKeyValues(conflicts, changes);
    for (const StringPair& p : changes) EXPECT_NE(p.key, key);
    session->KeyFilterList().clear();
    return remains;
  };
  EXPECT_TRUE(filtered(L"*ZQMediaType"));
  ASSERT_EQ(conflicts.size(), 2u);
  EXPECT_EQ(conflicts[0].key, L"*ZQDuplex");
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(conflicts[1], changes.front());
  // Filtering the duplex key leaves only duplex changes, which go too: one
  // conflict entry is no conflict.
  EXPECT_FALSE(filtered(L"*ZQDuplex"));
  EXPECT_EQ(conflicts, std::vector<StringPair>{StringPair(L"*ZQMediaType", L"Transparency")});
  EXPECT_TRUE(changes.empty());

  // No refused change: no conflict.
  Model().ClearConstraints();
  conflicts.clear();
  EXPECT_FALSE(session->GetFilteredKeyValues(conflicts, changes));
}

TEST_F(SessionTest, NotificationsReachTheMainWindowOnlyWhenThereIsOne) {
  StartServer();
  auto session = Open(kModeOPD);
  session->NotifyShownChanged(L"*ZQDuplex", true);  // no window: nothing happens
  FrameDouble frame;
  {
    MainWindowDouble window(*session, frame);
    session->NotifyShownChanged(L"*ZQDuplex", false);
    session->NotifyLockedChanged(L"*ZQTray", true);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"shown *ZQDuplex off", "locked *ZQTray on"}));
  }
  // A main window that is no session window hears nothing.
  struct PlainFrame : QVMainFrame {
    bool InitUnitNames(void*) override { return true; }
    void CreateMixedMediaWindow(wxWindow*) override {}
    void AddKindEntries(const int32_t*) override {}
    int BuildLayout(const int32_t*) override { return 0; }
  } plain;
  MainWindowDouble window(*session, plain);
  ASSERT_NE(session->GetUIManager()->GetMainUI(), nullptr);
  EXPECT_EQ(session->GetMainUI(), nullptr);
  session->NotifyShownChanged(L"*ZQDuplex", true);
}

TEST_F(SessionTest, ImposeTemplateEditingSwitchesTheMixedMediaKey) {
  StartServer("mixedmedia/facade.ppd");
  AddServerJob({});
  auto session = Open(kModeOPD);
  StartJobs(*session);
  const String key = Model().GetMixedMediaKey();
  ASSERT_EQ(key, L"*ZQMMInUse");
  bool enabled = true;
  for (bool allowed : {true, false}) {
    session->SetMixedMediaAllowed(allowed);
    session->SetImposeTemplateEditing(true);
    EXPECT_TRUE(session->IsImposeTemplateEditing());
    String value;
    Model().GetCurrentValue(key, value);
    EXPECT_EQ(value, L"True");
    ASSERT_EQ(Model().IsEnabled(key, enabled), ZQ_OK);
    EXPECT_EQ(enabled, allowed);
    session->SetImposeTemplateEditing(false);
    EXPECT_FALSE(session->IsImposeTemplateEditing());
    Model().IsEnabled(key, enabled);
    EXPECT_FALSE(enabled);
  }
}

TEST_F(SessionTest, APageSizeListIsAppliedOnlyWithAPageSizeAndWhenApplicable) {
  StartServer("ppd/session_printer.ppd", true);
  AddServerJob({});
  auto session = Open(kModeDorAZ);
  StartJobs(*session);
  Model().SetOptionFlag(L"*PageSize", true);
  session->ApplyPageSizeList(Pairs({{"*ZQDuplex", "Long"}}), 0, true, false);
  EXPECT_TRUE(Model().GetOptionFlag(L"*PageSize"));  // no page size: nothing at all
  session->ApplyPageSizeList(Pairs({{"*PageSize", "Letter"}}), 0, true, false);
  EXPECT_FALSE(Model().GetOptionFlag(L"*PageSize"));
}

}  // namespace
