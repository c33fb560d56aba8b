// The presets model's other data: watermarks, accounting and job information,
// user authentication, text rules, information, device status, the updater
// and the tools lists.
#include <sys/stat.h>

#include <cstdlib>

#include <wx/filename.h>

#include "tests/quillset/officeview/model/OfficeTestEnv.h"
#include "platform/os/Settings.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"

using namespace officetest;

TEST_F(OfficeTest, WatermarksAreAddedEditedAndDeletedAsConfirmed) {
  Start();
  // With one watermark the setting offers a choice and the view shows it.
  String first;
  dialogs.editWatermark = [](ZQWatermark& w) { w.m_strText = L"COPY"; };
  dialogs.answers = {officeview::kAnswerOK};
  ASSERT_TRUE(office->AddWatermark(first));
  dialogs.editWatermark = nullptr;
  auto model = MakeModel();
  std::shared_ptr<PresetControlSettings> record = model->GetPresetControlSettings(L"*ZQ_WATERMARK");
  ASSERT_TRUE(record);
  const int32_t kind = record->GetControlKind();
  const std::size_t before = record->GetOptionKeys().size();

  String name = L"untouched";
  EXPECT_FALSE(model->AddWatermark(name));  // cancelled
  EXPECT_EQ(name, L"untouched");
  dialogs.editWatermark = [](ZQWatermark& w) { w.m_strText = L"DRAFT"; };
  dialogs.answers = {officeview::kAnswerOK};
  ASSERT_TRUE(model->AddWatermark(name));
  EXPECT_EQ(name, L"DRAFT");
  EXPECT_EQ(dialogs.shown.back(), "watermark|Add Watermark");
  EXPECT_EQ(record->GetOptionKeys().size(), before + 1);
  EXPECT_EQ(record->GetControlKind(), kind);
  const int number = static_cast<int>(before);  // options are "0" (none), then 1 to n
  ASSERT_NE(Model().GetWatermark(number), nullptr);

  // Cancel restores every field the dialog changed.
  const ZQWatermark saved = *Model().GetWatermark(number);
  dialogs.editWatermark = [](ZQWatermark& w) {
    w.m_strText = L"FINAL";
    w.m_iAngle = 45;
    w.m_iSize = 12;
    w.m_bFlag7 = !w.m_bFlag7;
  };
  EXPECT_FALSE(model->EditWatermark(number, name));
  const ZQWatermark* after = Model().GetWatermark(number);
  EXPECT_EQ(after->m_strText, saved.m_strText);
  EXPECT_EQ(after->m_iAngle, saved.m_iAngle);
  EXPECT_EQ(after->m_iSize, saved.m_iSize);
  EXPECT_EQ(after->m_bFlag7, saved.m_bFlag7);
  const std::size_t shown = dialogs.shown.size();
  EXPECT_FALSE(model->EditWatermark(-1, name));
  EXPECT_FALSE(office->EditWatermark(0, name));
  EXPECT_FALSE(office->DeleteWatermark(0));
  EXPECT_EQ(dialogs.shown.size(), shown);
  EXPECT_TRUE(prompts.empty());

  // Delete asks once; No keeps it.
  qvos::PromptHook hook = qvos::SetPromptHook([this](const qvos::PromptRequest& r) {
    prompts.push_back(std::string(r.message.utf8_str()));
    return wxNO;
  });
  EXPECT_FALSE(model->DeleteWatermark(number));
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], "Are you sure that you want to delete the watermark \"DRAFT\"?");
  qvos::SetPromptHook([](const qvos::PromptRequest&) { return wxYES; });
  EXPECT_TRUE(model->DeleteWatermark(number));
  EXPECT_EQ(record->GetOptionKeys().size(), before);
  qvos::SetPromptHook(hook);
}

TEST_F(OfficeTest, AccountingAndJobInformationAreCollected) {
  Start(sessiontest::Pairs({{"*ZQAccountSetting", "Project"}}));
  auto model = MakeModel();
  EXPECT_TRUE(model->IsAccountingAvailable());
  EXPECT_TRUE(model->HasAccountingPanel());
  String title;
  model->GetAccountingTitle(title);
  EXPECT_EQ(title, L"Accounting");
  OfficeSettingEntry entry;
  KeyValuePairList options;
  ASSERT_TRUE(model->GetAccountSettingEntry(entry, options));
  EXPECT_EQ(entry.value, L"Project");
  EXPECT_EQ(entry.kind, 2);  // a combo box after a check box takes its kind
  EXPECT_EQ(options.size(), 3u);
  ASSERT_TRUE(model->GetJobTrackingEntry(entry));
  EXPECT_EQ(entry.kind, 2);
  ASSERT_TRUE(model->GetAccountShowLastEntry(entry));
  EXPECT_EQ(entry.value, L"True");

  OfficeSettingGroups groups;
  ASSERT_TRUE(model->GetJobInformationGroups(groups));
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].first, L"Notes");
  ASSERT_EQ(groups[0].second.size(), 3u);
  EXPECT_EQ(groups[0].second[1].key, L"*ZQJobOwner");
  EXPECT_EQ(groups[0].second[1].kind, 4);
  EXPECT_EQ(groups[0].second[1].iconName, L"owner.png");
  EXPECT_EQ(groups[0].second[0].iconName, L"");  // no icon table entry: fallback asked, none given

  OfficeChangedSettings changed;
  ASSERT_TRUE(model->ChangeSetting(L"*ZQJobOwner", L"anna", changed));
  model->GetJobInformationGroups(groups);
  EXPECT_EQ(groups[0].second[1].value, L"anna");
  OfficeChangedSettings values = {{L"*ZQAccountSetting", L"Personal"}};
  model->ApplyAccountingValues(values);
  EXPECT_EQ(Current(L"*ZQAccountSetting"), L"Personal");
}

TEST_F(OfficeTest, TheLoginModeAndCredentialsComeFromTheJob) {
  struct Case {
    const char* windows;
    const char* guest;
    int mode;
  } cases[] = {{"True", "True", 0}, {"False", "False", 1}, {"False", "True", 2},
               // A host's "TRUE" is no option of the setting: refused, so
               // the setting keeps its "False".
               {"TRUE", "False", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TearDown();
    SetUp();
    Start(sessiontest::Pairs({{"*QVUserAuthWindows", c.windows}, {"*QVUserAuthGuest", c.guest},
                              {"*ZQUserAuthName", "anna"}, {"*ZQUserAuthPwd", "secret"}}));
    auto model = MakeModel();
    EXPECT_EQ(model->GetUserAuthMode(), c.mode);
    String name = L"x", password = L"y";
    model->GetUserAuthCredentials(1, name, password);
    EXPECT_EQ(name, L"anna");
    EXPECT_EQ(password, L"secret");
    model->GetUserAuthCredentials(2, name, password);
    EXPECT_EQ(name, L"guest");
    EXPECT_EQ(password, L"");
    model->GetUserAuthCredentials(3, name, password);
    EXPECT_EQ(name, L"guest");
  }
}


TEST_F(OfficeTest, TheCheckAlwaysVerifiesAPasswordAndNeverSendsThePlaceholder) {
  officeview::SetLogonNameSource([] { return String(L"ops\\anna"); });
  Start();
  m_table->Set<zqsdm::kSlotValidateUser>(&RecordingValidateUser);
  auto model = MakeModel();
  model->SetUserAuthMode(0);
  String name, placeholder;
  model->GetUserAuthCredentials(0, name, placeholder);
  EXPECT_EQ(name, L"ops\\anna");
  ASSERT_EQ(placeholder.length(), 8u);
  LastCheck() = RecordedCheck();
  int32_t level = -1;
  EXPECT_FALSE(model->ValidateUser(name, placeholder, level));
  EXPECT_EQ(LastCheck().calls, 0);
  EXPECT_EQ(level, -1);
  struct Case {
    int32_t rights;
    int32_t level;
  } cases[] = {{3, 2}, {2, 2}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    LastCheck().rights = c.rights;
    ASSERT_TRUE(model->ValidateUser(name, L"secret", level));
    EXPECT_EQ(LastCheck().verify, 1);
    EXPECT_EQ(level, c.level);
  }
  EXPECT_FALSE(model->ValidateUser(name, L"wrong", level));
  EXPECT_EQ(level, 0);

  // The placeholder is never stored; the password is the job's only.
  model->ApplyUserAuth(name, placeholder, L"True");
  EXPECT_EQ(Current(L"*QVUserAuthWindows"), L"True");
  EXPECT_EQ(Current(L"*QVUserAuthGuest"), L"False");
  EXPECT_EQ(Current(L"*ZQUserAuthName"), L"ops\\anna");
  EXPECT_EQ(Current(L"*ZQUserAuthPwd"), L"");
  EXPECT_EQ(Current(L"*ZQAllow3rdPartyUserAuth"), L"True");
  model->SetUserAuthMode(1);
  model->ApplyUserAuth(L"anna", L"secret", L"False");
  EXPECT_EQ(Current(L"*QVUserAuthWindows"), L"False");
  EXPECT_EQ(Current(L"*ZQUserAuthPwd"), L"secret");
  EXPECT_FALSE(model->HasUnsavedChanges());
  std::pair<String, std::vector<OfficeSettingEntry>> section;
  ASSERT_TRUE(model->GetThirdPartyAuthSection(section));
  EXPECT_EQ(section.first, L"Other Sign-in");
  EXPECT_EQ(section.second.at(0).key, L"*ZQAllow3rdPartyUserAuth");
  String nameLabel, passwordLabel;
  model->GetUserAuthLabels(nameLabel, passwordLabel);
  EXPECT_EQ(nameLabel, L"User Name");
  uint32_t nameMax = 0, passwordMax = 0;
  model->GetUserAuthMaxLengths(nameMax, passwordMax);
  EXPECT_EQ(nameMax, 32u);
  EXPECT_EQ(passwordMax, 16u);
  officeview::SetLogonNameSource(nullptr);
}

TEST_F(OfficeTest, TextRulesFollowTheFlagWords) {
  Start();
  auto model = MakeModel();
  EXPECT_TRUE(model->IsPasswordKey(L"*ZQDSPassword"));
  EXPECT_FALSE(model->IsPasswordKey(L"*ZQJobOwner"));
  EXPECT_EQ(model->GetValidatorStyle(L"*ZQJobOwner"), 8);
  EXPECT_EQ(model->GetValidatorStyle(L"*ZQDSPassword"), 32);
  EXPECT_EQ(model->GetValidatorStyle(L"*ZQDuplex"), 0);
  officeview::TextValidatorRules rules = model->GetTextValidatorRules(L"*ZQJobOwner");
  ASSERT_EQ(rules.includes.size(), 3u + 62u + 4u);
  EXPECT_EQ(rules.includes[0], L"_");
  EXPECT_EQ(rules.includes[1], L"-");
  EXPECT_EQ(rules.includes[2], L".");  // NoComma
  EXPECT_EQ(rules.includes[3], L"a");
  EXPECT_EQ(rules.includes.back(), L",");
  EXPECT_TRUE(model->GetTextValidatorRules(L"*ZQDSPassword").includes.empty());
  EXPECT_EQ(model->MakeTextValidator(L"*ZQJobOwner"), nullptr);  // no windows layer here
  uint32_t max = 0;
  model->GetMaxLength(L"*ZQJobOwner", max);
  EXPECT_EQ(max, 24u);

  struct Case {
    const char* key;
    const char* value;
    bool ok;
  } cases[] = {{"*ZQDSPassword", "123", false}, {"*zqdspassword", "12", false}, {"*ZQDSPassword", "", true},
               {"*ZQDSPassword", "1234", true}, {"*ZQDSPassword", "123456789", true}, {"*ZQJobOwner", "1", true}};
  for (const Case& c : cases) {
    String message = L"kept";
    EXPECT_EQ(OfficeDriverPresetsModel::CheckDocumentServerPassword(c.key, c.value, message), c.ok) << c.key << c.value;
    EXPECT_EQ(message == L"kept", c.ok);
  }
  std::vector<String> list;
  OfficeDriverPresetsModel::AppendCharacterRange(list, 97, 122);
  EXPECT_EQ(list.size(), 26u);
  OfficeDriverPresetsModel::AppendCharacterRange(list, 5, 4);
  EXPECT_EQ(list.size(), 26u);
}

TEST_F(OfficeTest, InformationRowsAndTheirFigures) {
  Start();
  Model().m_bBidi = true;  // talks to the server
  m_table->server.info = {{0, "Demo server"}, {1, "2.1"}, {13, "YES"}, {14, "no"}, {5, "2147483648"},
                          {6, "1099511627776"}, {7, "8388608"}, {17, "16384"}};
  auto model = MakeModel();
  const KeyValuePairList& server = model->GetServerInformation();
  ASSERT_EQ(server.size(), 10u);
  EXPECT_EQ(server[0], StringPair(L"Server", L"Demo server"));
  EXPECT_EQ(server[4], StringPair(L"PCL Support", L"Yes"));
  EXPECT_EQ(server[5], StringPair(L"PS Support", L"No"));
  EXPECT_EQ(server[8], StringPair(L"Disk Space", L"2 / 1024 GB"));
  EXPECT_EQ(server[9], StringPair(L"Memory", L"8192 / 16384 MB"));
  m_table->server.info[5] = "lots";
  EXPECT_EQ(model->FormatDiskSpace(), L"");
  const KeyValuePairList& driver = model->GetDriverInformation();
  ASSERT_EQ(driver.size(), 3u);
  EXPECT_EQ(driver[1].value, L"3.5.2.015");
  EXPECT_EQ(driver[2].value, L"office.ppd 1.0");

  Model().m_bBidi = false;
  EXPECT_TRUE(MakeModel()->GetServerInformation().empty());
}

TEST_F(OfficeTest, TheToolsListDependsOnTheServer) {
  Start();
  EXPECT_EQ(MakeModel()->GetToolsList().size(), 2u);
  EXPECT_EQ(MakeModel()->GetResourcesList().size(), 3u);
  Model().m_bBidi = true;
  auto three = MakeModel();
  ASSERT_EQ(three->GetToolsList().size(), 3u);
  EXPECT_EQ(three->GetToolsList()[2].title, L"Netpanel");
  EXPECT_EQ(three->GetToolsList()[2].link, L"https://" + m_server->GetServerKey());
  m_table->server.features["FEAT_ENABLE_MARKHUE_APP"] = "yes";
  auto four = MakeModel();
  ASSERT_EQ(four->GetToolsList().size(), 4u);
  EXPECT_TRUE(four->GetToolsList()[0].link.EndsWith(L"/markhuehome"));
  EXPECT_TRUE(four->GetToolsList()[1].link.EndsWith(L"/orb"));
}

TEST_F(OfficeTest, TheUpdaterRunsOnlyFromARootOwnedSettingAndFile) {
  const std::string program = m_dir->Utf8() + "/updater";
  ASSERT_TRUE(qvtest::WriteFile(program, "#!/bin/sh\n"));
  ::chmod(program.c_str(), 0755);
  const std::string config = m_dir->Utf8() + "/system.ini";
  ASSERT_TRUE(qvtest::WriteFile(config, "[Quillset/Updater]\nProgram=" + program + "\n"));
  ::chmod(config.c_str(), 0644);
  const char* old = std::getenv("QV_SYSTEM_CONFIG");
  const std::string saved = old ? old : "";
  setenv("QV_SYSTEM_CONFIG", config.c_str(), 1);
  if (::geteuid() == 0) {
    EXPECT_EQ(OfficeDriverPresetsModel::FindUpdaterPath(), String(program));
    ::chmod(program.c_str(), 0757);
    EXPECT_EQ(OfficeDriverPresetsModel::FindUpdaterPath(), L"");
    ::chmod(program.c_str(), 0755);
    ::chmod(config.c_str(), 0666);
    EXPECT_EQ(OfficeDriverPresetsModel::FindUpdaterPath(), L"");
  } else {
    EXPECT_EQ(OfficeDriverPresetsModel::FindUpdaterPath(), L"");  // not root-owned
  }
  if (old)
    setenv("QV_SYSTEM_CONFIG", saved.c_str(), 1);
  else
    unsetenv("QV_SYSTEM_CONFIG");

  std::vector<String> started;
  officeview::SetProgramStarter([&](const std::vector<String>& argv) {
    started = argv;
    return true;
  });
  EXPECT_TRUE(officeview::StartProgram({L"/opt/x y/updater; rm -rf"}));
  EXPECT_EQ(started, (std::vector<String>{L"/opt/x y/updater; rm -rf"}));
  officeview::SetProgramStarter(nullptr);
}

TEST_F(OfficeTest, DeviceStatusReachesThePanelsOnlyThroughTheUiThread) {
  Start();
  auto model = MakeModel();
  std::vector<std::pair<int, std::string>> heard;
  model->GetDeviceStatusSignal().connect(
      [&](TolvaDeviceStatus s, const String& text) { heard.push_back(std::make_pair(int(s), Utf8(text))); });
  office->EmitStatus(L"Idle", L"Paper low", L"");
  office->EmitStatus(L"Busy", L"Paper low", L"");
  EXPECT_TRUE(heard.empty());
  RunPosted();
  EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{1, "Paper low"}}));
  office->EmitStatus(L"", L"Paper low", L"Jam");
  RunPosted();
  EXPECT_EQ(heard.back(), std::make_pair(2, std::string("Jam")));
  EXPECT_EQ(model->GetCurrentDeviceStatus(), kDeviceError);
  office->EmitStatus(L"", L"", L"");
  model.reset();  // the queued call finds no model
  RunPosted();
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(OfficeDriverPresetsModel::GetDeviceStatus(L"", L""), kDeviceNoNotification);
}

TEST_F(OfficeTest, TheProxyPasswordGoesToTheCallerOnly) {
  // The look-up is asked for the address the caller fetches.
  static String asked;
  class FixedLookup : public officeview::InternetProxyLookup {
   public:
    bool Lookup(const String& address, String& proxy, String& user, String& password) override {
      asked = address;
      proxy = L"proxy:8080";
      user = L"net";
      password = L"pw";
      return true;
    }
  };
  officeview::SetProxyLookupFactory([] { return std::unique_ptr<officeview::InternetProxyLookup>(new FixedLookup); });
  Start();
  auto model = MakeModel();
  String proxy, user = L"old", password = L"old";
  model->GetInternetProxy(L"https://updates.example.com/driver", proxy, user, password);
  EXPECT_EQ(asked, L"https://updates.example.com/driver");
  EXPECT_EQ(proxy, L"proxy:8080");
  EXPECT_EQ(user, L"net");
  EXPECT_EQ(password, L"pw");
  // A look-up that finds none: whatever it left in its outs goes nowhere.
  class NoProxy : public officeview::InternetProxyLookup {
   public:
    bool Lookup(const String&, String& proxy, String& user, String& password) override {
      proxy = user = password = L"stale";
      return false;
    }
  };
  officeview::SetProxyLookupFactory([] { return std::unique_ptr<officeview::InternetProxyLookup>(new NoProxy); });
  model->GetInternetProxy(L"https://updates.example.com/driver", proxy, user, password);
  EXPECT_EQ(proxy, L"");
  EXPECT_EQ(password, L"");
  officeview::SetProxyLookupFactory(nullptr);
}

TEST(ProxyText, AddressesAndLoginsComeOutOfTheTextAndMalformedOnesAreRefused) {
  const struct {
    const char* text;
    const char* proxy;
    const char* user;
    const char* password;
  } accepted[] = {
      {"proxy:8080", "proxy:8080", "", ""},
      {"  cache  ", "cache", "", ""},
      {"http://net:p%40ss%3A1@proxy.example:3128/", "proxy.example:3128", "net", "p@ss:1"},
      {"user@host", "host", "user", ""},
      {"socks5://[::1]:1080", "[::1]:1080", "", ""},
      {"https://[fe80::2]/pac", "[fe80::2]", "", ""},
  };
  for (const auto& c : accepted) {
    String proxy, user, password;
    EXPECT_TRUE(officeview::ParseProxyText(String(c.text), proxy, user, password)) << c.text;
    EXPECT_EQ(proxy, String(c.proxy)) << c.text;
    EXPECT_EQ(user, String(c.user)) << c.text;
    EXPECT_EQ(password, String(c.password)) << c.text;
  }
  for (const char* text : {"", "http://", "host:", "host:0", "host:65536", "host:80x", "ho st", "a:b:c", "[::1",
                           "[::1]x", "http://u:%zz@h", "http://u:p@", "host\t:80"}) {
    String proxy = L"x", user = L"x", password = L"x";
    EXPECT_FALSE(officeview::ParseProxyText(String(text), proxy, user, password)) << text;
    EXPECT_TRUE(proxy.empty() && user.empty() && password.empty()) << text;
  }
}

// Sets (or, with null, removes) an environment variable for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    if (old) m_old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (m_had)
      setenv(m_name.c_str(), m_old.c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }

 private:
  std::string m_name, m_old;
  bool m_had = false;
};

TEST_F(OfficeTest, TheProxyIsTheDesktopsForTheAddressFetched) {
  officeview::SetProxyLookupFactory(nullptr);
  ScopedEnv config("QV_CONFIG_DIR", m_dir->Utf8().c_str());
  const std::string systemFile = m_dir->Utf8() + "/system.ini";
  ScopedEnv system("QV_SYSTEM_CONFIG", systemFile.c_str());
  // No desktop session here: the resolver reads the environment's proxies.
  ScopedEnv desktop("XDG_CURRENT_DESKTOP", nullptr);
  std::vector<std::unique_ptr<ScopedEnv>> cleared;
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY",
                           "no_proxy", "NO_PROXY"})
    cleared.push_back(std::make_unique<ScopedEnv>(name, nullptr));
  Start();
  auto model = MakeModel();
  String proxy = L"old", user = L"old", password = L"old";
  model->GetInternetProxy(L"http://updates.example.com/", proxy, user, password);
  EXPECT_EQ(proxy + user + password, L"");  // none configured

  ScopedEnv plain("http_proxy", "http://plain:3128");
  ScopedEnv secure("https_proxy", "http://net:pw@secure:8443/");
  ScopedEnv bypass("no_proxy", "intranet.example.com");
  // Each address gets its own proxy, whatever a probe address says.
  ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(systemFile.c_str()),
                                "[Help]\nProbeAddress=https://help.example.com/\n"));
  model->GetInternetProxy(L"http://updates.example.com/", proxy, user, password);
  EXPECT_EQ(proxy, L"plain:3128");
  EXPECT_EQ(user + password, L"");
  model->GetInternetProxy(L"https://updates.example.com/", proxy, user, password);
  EXPECT_EQ(proxy, L"secure:8443");
  EXPECT_EQ(user, L"net");
  EXPECT_EQ(password, L"pw");
  model->GetInternetProxy(L"https://intranet.example.com/", proxy, user, password);
  EXPECT_EQ(proxy + user + password, L"");
  // An address that is not a web address gets none.
  model->GetInternetProxy(L"ftp://updates.example.com/", proxy, user, password);
  EXPECT_EQ(proxy + user + password, L"");
}

TEST_F(OfficeTest, TheTwinAsksForTheSpecialAlgorithm) {
  Start(KeyValuePairList(), "office_special.ppd");
  EXPECT_TRUE(MakeModel()->UsesSpecialAlgorithm());
  std::vector<ZQOfficePreset*> presets;
  EXPECT_EQ(office->GetFactoryPresets(presets), 0);
}
