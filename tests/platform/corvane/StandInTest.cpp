// The client-library stand-ins against the demo server and scratch fixtures:
// logins, the data each family serves, ownership of hand-outs, texts and files.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/platform/corvane/CorvaneTestEnv.h"
#include "corvane/pcat.h"
#include "corvane/scan.h"
#include "corvane/zqn_color.h"
#include "corvane/zqnm.h"

using namespace corvanetest;

namespace {

class Logins : public StandInTest {};

TEST_F(Logins, UserLoginIsCheckedAgainstTheServersUsers) {
  CorvaneConnection* h = nullptr;
  struct Case {
    const char* address;
    const char* user;
    const char* password;
    int result;
  } cases[] = {
      {kDemo, "admin", "demo-admin", 0},
      {kDemo, "admin", "wrong", CORVANE_E_LOGIN},
      {kDemo, "nobody", "demo-admin", CORVANE_E_LOGIN},
      {"10.9.9.9", "admin", "demo-admin", CORVANE_E_UNREACHABLE},
  };
  for (const Case& c : cases) {
    h = nullptr;
    EXPECT_EQ(INIT_connectUTF8(c.address, c.user, c.password, "OPD5_client", "k", "opd4", -1, -1,
                               20, -1, 0, &h, 0),
              c.result)
        << c.user << "/" << c.password;
    EXPECT_EQ(h != nullptr, c.result == 0);
    if (h) {
      EXPECT_STREQ(h->serverName, kDemo);
      EXPECT_EQ(INIT_handleIsValid(h, 0), 0);
      EXPECT_EQ(INIT_disconnectFromServer(h, 0), 0);
    }
  }
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
  // The log names calls and addresses, never a password.
  EXPECT_EQ(CallLog().find("demo-admin"), std::string::npos);
  EXPECT_EQ(CallLog().find("wrong"), std::string::npos);
  EXPECT_TRUE(LogHas("INIT_connectUTF8 address=192.168.10.20 -> -8"));
}

// Without a servers file named, the installed ones count, the user's data
// folder before the system's; with none, every address is unreachable and
// the log says that no server is configured.
TEST_F(Logins, TheServersFileIsOneNamedOrInstalledElseNone) {
  struct Saved {
    const char* name;
    std::string value;
    bool had;
  } saved[] = {{"QV_CORVANE_SERVERS", "", false}, {"XDG_DATA_HOME", "", false}, {"XDG_DATA_DIRS", "", false}};
  for (Saved& v : saved) {
    const char* old = std::getenv(v.name);
    v.had = old != nullptr;
    if (old) v.value = old;
  }
  qvtest::TempDir user, system;
  const std::string demo = std::string(QV_FIXTURES_DIR) + "/servers/demo";
  auto install = [&](const qvtest::TempDir& dir, const char* address) {
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("quillset/servers"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(
        qvtest::WriteFile(dir.File("quillset/servers/servers.txt"), std::string(address) + " " + demo + "\n"));
  };
  install(user, "10.20.0.1");
  install(system, "10.20.0.2");
  qvtest::TempDir empty;
  struct Case {
    const char* named;  // QV_CORVANE_SERVERS
    std::string home, dirs;
    const char* reached;
  } cases[] = {
      {nullptr, user.Utf8(), system.Utf8(), "10.20.0.1"},
      {nullptr, empty.Utf8(), "relative:" + system.Utf8(), "10.20.0.2"},
      {"", empty.Utf8(), empty.Utf8(), nullptr},
  };
  for (const Case& c : cases) {
    if (c.named)
      setenv("QV_CORVANE_SERVERS", c.named, 1);
    else
      unsetenv("QV_CORVANE_SERVERS");
    setenv("XDG_DATA_HOME", c.home.c_str(), 1);
    setenv("XDG_DATA_DIRS", c.dirs.c_str(), 1);
    corvane_ctl_set_servers_file(nullptr);
    for (const char* address : {"10.20.0.1", "10.20.0.2", kDemo}) {
      CorvaneConnection* h = nullptr;
      const bool reached = c.reached && std::string(address) == c.reached;
      EXPECT_EQ(INIT_connectUTF8(address, "admin", "demo-admin", "OPD5_client", "k", "opd4", -1, -1, 20, -1, 0,
                                 &h, 0),
                reached ? 0 : CORVANE_E_UNREACHABLE)
          << address << " from " << (c.reached ? c.reached : "none");
      if (h) EXPECT_EQ(INIT_disconnectFromServer(h, 0), 0);
    }
  }
  EXPECT_TRUE(LogHas("no print server is configured"));
  for (const Saved& v : saved) {
    if (v.had)
      setenv(v.name, v.value.c_str(), 1);
    else
      unsetenv(v.name);
  }
  corvane_ctl_set_servers_file(nullptr);
}

TEST_F(Logins, ClientKeysAndApplicationsOfTheFixtureAreEnforced) {
  ScratchServer s("10.0.0.5", R"({"name": "Keyed", "clientKeys": ["00112233445566778899AABBCCDDEEFF"],
                                  "applications": {"Quillset": "QV"}, "devices": []})");
  CorvaneConnection* h = nullptr;
  EXPECT_EQ(INIT_connectUTF8(s.Address(), "u", "p", "OPD5_client", "FFFF", "opd4", -1, -1, 20, -1,
                             0, &h, 0),
            CORVANE_E_CLIENT_KEY);
  ASSERT_EQ(INIT_connectUTF8(s.Address(), "u", "p", "OPD5_client",
                             "00112233445566778899AABBCCDDEEFF", "opd4", -1, -1, 20, -1, 0, &h, 0),
            0);
  EXPECT_EQ(INIT_disconnect(h, 0), 0);
  EXPECT_EQ(ZQNM_connectUTF8(s.Address(), "", "Quillset", "XX", 20, -1, &h, 0),
            CORVANE_E_CLIENT_KEY);
  ASSERT_EQ(ZQNM_connectUTF8(s.Address(), "", "Quillset", "QV", 20, -1, &h, 0), 0);
  EXPECT_EQ(INIT_disconnect(h, 0), 0);
}

TEST_F(Logins, OlderLoginsFillCallerStorage) {
  CorvaneConnection record;
  std::memset(&record, 0xAB, sizeof record);
  ASSERT_EQ(INIT_connectToNonStandardServer(kDemo, "admin", "demo-admin", "opd4", -1, -1, 30,
                                            &record, 0),
            0);
  EXPECT_STREQ(record.serverName, kDemo);
  EXPECT_STREQ(record.identity, "admin");
  ASSERT_NE(record.credential, nullptr);
  EXPECT_EQ(std::string(record.credential).find("demo-admin"), std::string::npos);
  int32_t timeout = 0;
  EXPECT_EQ(INIT_getTimeout(&record, &timeout, 0), 0);
  EXPECT_EQ(timeout, 30);
  EXPECT_EQ(INIT_disconnectFromServer(&record, 0), 0);
  // Ended: the storage stays the caller's, the handle is no longer valid.
  EXPECT_NE(INIT_handleIsValid(&record, 0), 0);
  CorvaneConnection app{};
  ASSERT_EQ(ZQNM_connect(kDemo, 20, -1, &app, 0), 0);
  EXPECT_EQ(INIT_disconnect(&app, 0), 0);
}

class Families : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    h = Connect();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(ATTR_openSession(h, &attr, nullptr, 0), 0);
    ASSERT_NE(attr.handle, 0u);
  }
  void TearDown() override {
    if (attr.handle) {
      EXPECT_EQ(ATTR_closeSession(&attr, 0), 0);
    }
    EXPECT_EQ(attr.handle, 0u);
    EXPECT_EQ(INIT_disconnectFromServer(h, 0), 0);
    EXPECT_EQ(corvane_ctl_open_sessions(), 0);
    StandInTest::TearDown();
  }
  CorvaneConnection* h = nullptr;
  CorvaneSession attr{};
};

TEST_F(Families, DevicesComeFromTheFixture) {
  int32_t count = 0;
  ASSERT_EQ(DEV_getNumDevices(h, &count, nullptr, 0), 0);
  EXPECT_EQ(count, 3);
  char** names = nullptr;
  int32_t n = 0;
  ASSERT_EQ(DEV_getDeviceNameList(h, &names, &n, 0), 0);
  ASSERT_EQ(n, 3);
  EXPECT_STREQ(names[0], "Press1");
  EXPECT_STREQ(names[2], "Proof");
  for (int i = 0; i < n; ++i) corvane_free(names[i]);
  corvane_free(names);
  ASSERT_EQ(DEV_getPrettyDeviceNameList(h, &names, &n, 0), 0);
  EXPECT_STREQ(names[1], "Monochrome Production Press");
  freeStringList(names, n);

  CorvaneDeviceInfo* info = nullptr;
  ASSERT_EQ(DEV_getInfo(h, 1, &info, nullptr, 0), 0);
  EXPECT_EQ(info->id, 2);
  EXPECT_EQ(info->kind, 1);
  EXPECT_EQ(info->number1, 600);
  EXPECT_STREQ(info->name, "Press2");
  EXPECT_EQ(DEV_freeInfo(h, info, 0), 0);
  EXPECT_EQ(DEV_getInfo(h, 3, &info, nullptr, 0), CORVANE_E_ARGUMENT);

  char* first = nullptr;
  char* second = reinterpret_cast<char*>(1);
  ASSERT_EQ(DEV_getMessages(h, 1, &first, &second, nullptr, 0), 0);
  EXPECT_STREQ(first, "Ready");
  EXPECT_EQ(second, nullptr);
  corvane_free(first);
}

TEST_F(Families, AttributeKeysAreLaidOutAsCallersReadThem) {
  CorvaneKey* key = nullptr;
  char* value = nullptr;
  ASSERT_EQ(ATTR_getAttributeKey(&attr, 0, "ZQTabMedia", &key, &value, nullptr, 0), 0);
  const char* base = reinterpret_cast<const char*>(key);
  // Byte offsets of the 64-bit layout (the 32-bit build packs pointers of 4).
  const std::size_t p = sizeof(void*);
  EXPECT_STREQ(*reinterpret_cast<char* const*>(base), "ZQTabMedia");
  const int32_t* flags = *reinterpret_cast<int32_t* const*>(base + 3 * p);
  CorvaneOption* const* options = *reinterpret_cast<CorvaneOption* const* const*>(base + 4 * p);
  EXPECT_EQ(*reinterpret_cast<const int32_t*>(base + 5 * p), 4);
  EXPECT_STREQ(options[1]->name, "Tab5");
  EXPECT_STREQ(options[1]->value, "5-bank tabs");
  EXPECT_EQ(flags[1], CORVANE_OPTION_DEFAULT);
  EXPECT_EQ(flags[2], CORVANE_OPTION_PREFERRED);
  ASSERT_NE(options[3]->attributes, nullptr);
  EXPECT_EQ(options[3]->attributes->count, 3);
  EXPECT_STREQ(options[3]->attributes->names[2], "polymorphic");
  EXPECT_EQ(options[0]->attributes, nullptr);
  EXPECT_STREQ(value, "Tab5");
  EXPECT_EQ(ATTR_freeKey(attr.handle, key, 0), 0);
  corvane_free(value);

  EXPECT_EQ(ATTR_getAttributeKey(&attr, 2, "ZQMixedMedia", &key, nullptr, nullptr, 0),
            CORVANE_E_NOT_FOUND);
}

TEST_F(Families, GroupsDefaultsAndValues) {
  char** keys = nullptr;
  int32_t n = 0;
  ASSERT_EQ(ATTR_getAttributeKeys(&attr, 0, "kdinstallableoptions", &keys, nullptr, nullptr, &n,
                                  nullptr),
            0);
  ASSERT_EQ(n, 3);
  EXPECT_STREQ(keys[1], "Inserter");
  char** values = nullptr;
  int32_t vn = 0;
  ASSERT_EQ(ATTR_getMultipleDefaults(&attr, 0, keys, &values, n, &vn, nullptr), 0);
  ASSERT_EQ(vn, 3);
  EXPECT_STREQ(values[0], "BookletFinisher");
  freeStringList(values, vn);
  freeStringList(keys, n);
  EXPECT_EQ(ATTR_getAttributeKeys(&attr, 2, "kdinstallableoptions", &keys, nullptr, nullptr, &n,
                                  nullptr),
            CORVANE_E_NO_DATA);

  char* v = nullptr;
  ASSERT_EQ(ATTR_getDefault(&attr, 0, "support_contact_phone", &v, nullptr, 0), 0);
  EXPECT_STREQ(v, "+1 555 0100");
  corvane_free(v);
  EXPECT_EQ(ATTR_getDefault(&attr, 0, "NoSuchKey", &v, nullptr, 0), CORVANE_E_NO_DATA);

  int32_t* flags = nullptr;
  ASSERT_EQ(ATTR_getAttributeValues(&attr, 0, "ZQNSYSVER", &values, &flags, &vn, 0), 0);
  ASSERT_EQ(vn, 2);
  EXPECT_STREQ(values[1], "5.2.4");
  EXPECT_EQ(flags[0] & 1, 0);
  EXPECT_EQ(flags[1] & 1, 1);
  freeStringList(values, vn);
  corvane_free(flags);
}

TEST_F(Families, TheControlInterfaceEditsARunningServersFixture) {
  // A live session sees the edit at once; members on the way are made.
  ASSERT_EQ(corvane_ctl_set_value(kDemo, 0, "defaults/support_contact_phone", "\"+1 555 0199\""), 0);
  ASSERT_EQ(corvane_ctl_set_value(kDemo, 0, "defaults/NewKey", "7"), 0);
  char* v = nullptr;
  ASSERT_EQ(ATTR_getDefault(&attr, 0, "support_contact_phone", &v, nullptr, 0), 0);
  EXPECT_STREQ(v, "+1 555 0199");
  corvane_free(v);
  ASSERT_EQ(ATTR_getDefault(&attr, 0, "NewKey", &v, nullptr, 0), 0);
  EXPECT_STREQ(v, "7");
  corvane_free(v);
  ASSERT_EQ(corvane_ctl_set_value(kDemo, -1, "paperCatalog/trays/1/level", "5"), 0);
  const struct {
    const char* address;
    int device;
    const char* path;
    const char* json;
  } refused[] = {{"10.9.9.9", 0, "defaults/x", "1"},      {kDemo, 9, "defaults/x", "1"},
                 {kDemo, -1, "paperCatalog/trays/99", "1"}, {kDemo, -1, "name/x", "1"},
                 {kDemo, 0, "defaults/x", "{not json"}};
  for (const auto& r : refused) EXPECT_EQ(corvane_ctl_set_value(r.address, r.device, r.path, r.json), -1) << r.path;
  corvane_ctl_reload_servers();  // the fixture as it was, for the next tests
}

TEST_F(Families, ServerFeaturesRipsAndDictionary) {
  CorvaneServerInfo* info = nullptr;
  ASSERT_EQ(SERVER_getInfo(h, &info, nullptr, 0), 0);
  EXPECT_STREQ(info->version, "5.2.0");
  EXPECT_STREQ(info->text5, "demo-server.local");
  EXPECT_EQ(info->number5, 34359738368LL);
  EXPECT_EQ(SERVER_freeInfo(h, info, 0), 0);
  int32_t rips = 0;
  ASSERT_EQ(SERVER_getNumRips(h, &rips, nullptr, 0), 0);
  ASSERT_EQ(rips, 2);
  CorvaneRipInfo* rip = nullptr;
  ASSERT_EQ(SERVER_getRipInfo(h, 1, &rip, nullptr, 0), 0);
  EXPECT_EQ(rip->kind, 1);
  EXPECT_STREQ(rip->text2, "Monochrome RIP");
  EXPECT_EQ(SERVER_freeRipInfo(h, rip, 0), 0);

  char** names = nullptr;
  char** values = nullptr;
  int32_t n = 0;
  ASSERT_EQ(FEAT_getFeatureList(h, &names, &values, &n, nullptr, 0), 0);
  ASSERT_GE(n, 1);
  EXPECT_STREQ(names[0], "UTF8_VERSION");
  EXPECT_STREQ(values[0], "5");
  for (int i = 0; i < n; ++i) {
    corvane_free(names[i]);
    corvane_free(values[i]);
  }
  corvane_free(names);
  corvane_free(values);
  ASSERT_EQ(FEAT_getFeatureOptions(h, &names, &values, &n, nullptr, 0), 0);
  EXPECT_EQ(n, 3);
  freeStringList(names, n);
  freeStringList(values, n);

  char* text = nullptr;
  ASSERT_EQ(ZQNM_dictRead(h, "QM4_SYSTEM", "DEFAULTDEVICE", &text, 0), 0);
  EXPECT_STREQ(text, "Press1");
  corvane_free(text);
  EXPECT_EQ(ZQNM_dictRead(h, "QM4_SYSTEM", "Missing", &text, 0), CORVANE_E_NO_DATA);
  ASSERT_EQ(PCAT_getSysConfigProperty(h, "OptionalPaperSize", &text, 0), 0);
  EXPECT_STREQ(text, "yes");
  corvane_free(text);
  ASSERT_EQ(PCAT_getSysConfigProperty(h, "Missing", &text, 0), 0);
  EXPECT_EQ(text, nullptr);
  int64_t a = 0, b = 0;
  ASSERT_EQ(SERVER_getDiskInfo(h, &a, &b, 0), 0);
  EXPECT_EQ(a, 536870912000LL);
}

TEST_F(Families, LocalisationByLocaleEncodingAndContext) {
  CorvaneLocaleSession de{};
  ASSERT_EQ(LOCL_openSession(h, 0, "de", "ISO8859_1", &de, nullptr, 0), 0);
  char* text = nullptr;
  ASSERT_EQ(LOCL_getString(&de, "BookletFinisher", &text, nullptr, 0), 0);
  EXPECT_STREQ(text, "Brosch\xFCrenfinisher");  // the session's encoding
  corvane_free(text);
  ASSERT_EQ(LOCL_getStringWithContext(&de, "ZQTabMedia", "Tab5", &text, nullptr, 0), 0);
  EXPECT_STREQ(text, "Registerpapier mit 5 Taben");
  corvane_free(text);
  EXPECT_EQ(LOCL_getStringWithContext(&de, "ZQTabMedia", "Ready", &text, nullptr, 0),
            CORVANE_E_NO_CONTEXT);
  EXPECT_EQ(LOCL_getString(&de, "Nothing", &text, nullptr, 0), CORVANE_E_NO_DATA);
  EXPECT_EQ(LOCL_closeSession(&de, 0), 0);

  CorvaneLocaleSession utf8{};
  ASSERT_EQ(LOCL_openSession(h, 1, "de_DE", "UTF8", &utf8, nullptr, 0), 0);
  ASSERT_EQ(LOCL_getString(&utf8, "BookletFinisher", &text, nullptr, 0), 0);
  EXPECT_STREQ(text, "Brosch\xC3\xBCrenfinisher");
  corvane_free(text);
  EXPECT_EQ(LOCL_closeSession(&utf8, 0), 0);

  CorvaneLocaleSession fr{};
  EXPECT_EQ(LOCL_openSession(h, 0, "fr", "UTF8", &fr, nullptr, 0), CORVANE_E_LANGUAGE);
  corvane_ctl_refuse_language(kDemo, "de");
  EXPECT_EQ(LOCL_openSession(h, 0, "de", "UTF8", &fr, nullptr, 0), CORVANE_E_LANGUAGE);
  EXPECT_EQ(fr.handle, 0u);

  CorvaneLocaleSession l10n{};
  ASSERT_EQ(L10N_openSession(h, "Colour Production Press", "en", "UTF8", &l10n, 0), 0);
  ASSERT_EQ(L10N_getString(&l10n, "NON_TOLVA_CALIBRATION", &text, 0), 0);
  EXPECT_STREQ(text, "Calibrated with the press's own tools");
  corvane_free(text);
  EXPECT_EQ(L10N_closeSession(&l10n, 0), 0);

  char* encoding = nullptr;
  ASSERT_EQ(LOCL_getDefaultEncoding(h, &encoding, 0), 0);
  EXPECT_STREQ(encoding, "ISO8859_1");
  corvane_free(encoding);
}

TEST_F(Families, FilesAreListedAndCopied) {
  CorvaneSession ft{};
  ASSERT_EQ(FT_openSession(h, &ft, nullptr, 0), 0);
  CorvaneDirList* list = nullptr;
  ASSERT_EQ(FT_dirList(&ft, "/not-scsi0/OPD", &list, nullptr, 0), 0);
  ASSERT_EQ(list->count, 2);
  EXPECT_STREQ(list->entries[0].name, "PaperCatalogFavorites.json");
  EXPECT_EQ(list->entries[0].flags & CORVANE_DIR_FOLDER, 0u);
  EXPECT_STREQ(list->entries[1].name, "bitmaps");
  EXPECT_EQ(list->entries[1].flags & CORVANE_DIR_FOLDER, static_cast<uint32_t>(CORVANE_DIR_FOLDER));
  EXPECT_EQ(FT_freeDirList(h, list, 0), 0);

  qvtest::TempDir dir;
  std::string local = dir.Utf8() + "/logo.bmp";
  ASSERT_EQ(FT_getFile(&ft, "/not-scsi0/OPD/bitmaps/oemlogo2.bmp", local.c_str(), nullptr, 0), 0);
  EXPECT_EQ(qvtest::ReadFile(wxString::FromUTF8(local)).substr(0, 2), "BM");
  EXPECT_EQ(FT_getFile(&ft, "/not-scsi0/none.bmp", local.c_str(), nullptr, 0), CORVANE_E_NOT_FOUND);
  // A server path never leaves the fixture's files folder.
  EXPECT_EQ(FT_getFile(&ft, "/../server.json", local.c_str(), nullptr, 0), CORVANE_E_NOT_FOUND);
  EXPECT_EQ(FT_closeSession(&ft, nullptr, 0), 0);
  EXPECT_EQ(ft.handle, 0u);
}

TEST_F(Families, SessionsOfEachKindOpenAndClose) {
  CorvaneSession job{}, acct{}, scan{};
  ASSERT_EQ(JOBM_openSession(h, &job, nullptr, 0), 0);
  ASSERT_EQ(ACCT_openSession(h, &acct, nullptr, 0), 0);
  ASSERT_EQ(SCAN_openSession(h, &scan, nullptr, 0), 0);
  EXPECT_EQ(corvane_ctl_open_sessions(), 4);
  // A block of another kind is not a session of this kind.
  EXPECT_EQ(JOBM_closeSession(&acct, 0), CORVANE_E_NO_SESSION);
  EXPECT_EQ(JOBM_closeSession(&job, 0), 0);
  EXPECT_EQ(ACCT_closeSession(&acct, 0), 0);
  EXPECT_EQ(SCAN_closeSession(&scan, 0), 0);
  EXPECT_EQ(JOBM_closeSession(&job, 0), CORVANE_E_NO_SESSION);
}

class Memory : public StandInTest {};

TEST_F(Memory, FreesThroughTheWrongFunctionAreCounted) {
  CorvaneConnection* h = Connect();
  CorvaneDeviceInfo* info = nullptr;
  ASSERT_EQ(DEV_getInfo(h, 0, &info, nullptr, 0), 0);
  long before = corvane_ctl_outstanding_allocations();
  corvane_free(info);  // a record, not a text
  EXPECT_EQ(corvane_ctl_bad_frees(), 1);
  EXPECT_EQ(DEV_freeInfo(h, info, 0), 0);
  EXPECT_EQ(corvane_ctl_outstanding_allocations(), before - 1);
  EXPECT_NE(DEV_freeInfo(h, info, 0), 0);  // twice
  EXPECT_EQ(corvane_ctl_bad_frees(), 2);
  void* block = corvane_calloc(4, 8);
  ASSERT_NE(block, nullptr);
  corvane_free(block);
  EXPECT_EQ(INIT_disconnectFromServer(h, 0), 0);
  corvane_ctl_reset();  // the deliberate bad frees
}

class Misc : public StandInTest {};

TEST_F(Misc, HostsAndDirectoryNames) {
  int32_t local = 0;
  ASSERT_EQ(DISCOV_isHostLocal("localhost", &local, 0), 0);
  EXPECT_EQ(local, 1);
  ASSERT_EQ(DISCOV_isHostLocal("192.168.10.20", &local, 0), 0);
  EXPECT_EQ(local, 0);
  char* name = nullptr;
  ASSERT_EQ(AUTH_setLdapNameEx("jane", "example.org", &name), 0);
  EXPECT_STREQ(name, "jane@example.org");
  corvane_free(name);
  ASSERT_EQ(AUTH_setLdapNameEx("jane", "", &name), 0);
  EXPECT_STREQ(name, "jane");
  corvane_free(name);
  EXPECT_STREQ(trpc_enum_CorvaneResult_get_description(CORVANE_E_LANGUAGE),
               "Language not supported by the server");
}

TEST_F(Misc, ABrokenFixtureMakesTheServerUnreachable) {
  ScratchServer s("10.0.0.6", R"({"name": "Broken", "devices": ["devices/missing.json"]})");
  CorvaneConnection* h = nullptr;
  EXPECT_EQ(INIT_connectUTF8(s.Address(), "u", "p", "c", "k", "opd4", -1, -1, 20, -1, 0, &h, 0),
            CORVANE_E_UNREACHABLE);
  ScratchServer bad("10.0.0.7", R"({"name": "Bad" "devices": []})");
  EXPECT_EQ(INIT_connectUTF8(bad.Address(), "u", "p", "c", "k", "opd4", -1, -1, 20, -1, 0, &h, 0),
            CORVANE_E_UNREACHABLE);
}

}  // namespace
