// The directory login check against a real slapd that the test starts on
// 127.0.0.1 with its own configuration, CA, server certificate and users.
#include "tests/serverdatamanager/zqsdm/Slapd.h"
#include "serverdatamanager/zqsdm/SDMLdap.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

class Directory : public SdmTest {
 protected:
  static void SetUpTestSuite() { s_slapd = new Slapd(true); }
  static void TearDownTestSuite() {
    delete s_slapd;
    s_slapd = nullptr;
  }
  void SetUp() override {
    SdmTest::SetUp();
    if (!s_slapd->Ready()) GTEST_SKIP() << "slapd could not be started on 127.0.0.1";
    TrustCa(s_slapd->Ca());
    m_server.reset(new DemoCopy("192.168.10.51"));
    PointAt(s_slapd->Port());
  }
  // Connects a session to the print server as its fixture stands now.
  void Start() {
    SDMConnectParams p = Params(m_server->Address(), Folder(), 0);
    ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &m_session.handle), 0);
    adapter = static_cast<CSDMToAP*>(m_session.handle);
  }
  void TrustCa(const std::string& path) {
    qvtest::WriteFile(m_config.File("system.ini"),
                      path.empty() ? std::string() : "[Quillset/Directory]\nCACertificate=" + path + "\n");
  }
  void PointAt(int port) {
    m_server->SetDeviceDefault("LDAP_server", "127.0.0.1");
    m_server->SetDeviceDefault("LDAP_port", std::to_string(port));
  }
  int32_t Validate(const char* user, const char* password, int32_t& rights, int32_t verify = 1) {
    std::u16string u = U(user), p = U(password);
    rights = -1;
    return adapter->ValidateUser(verify, u.c_str(), p.c_str(), &rights);
  }

  static Slapd* s_slapd;
  std::unique_ptr<DemoCopy> m_server;
  Session m_session;
  CSDMToAP* adapter = nullptr;
};
Slapd* Directory::s_slapd = nullptr;

TEST_F(Directory, TheRightPasswordGivesTheUsersRights) {
  Start();
  int32_t rights = -1;
  EXPECT_EQ(Validate("example.test\\alice", "alice-pw", rights), 0);
  EXPECT_EQ(rights, 3);
  EXPECT_EQ(Validate("example.test\\carol", "carol-pw", rights), 0);
  EXPECT_EQ(rights, 2);  // colour only
  EXPECT_EQ(CheckDirectoryLogin(m_server->Address(), "example.test", "alice", "alice-pw"), 0);
}

TEST_F(Directory, NothingIsGrantedWithoutASuccessfulBind) {
  Start();
  int32_t rights = -1;
  EXPECT_EQ(Validate("example.test\\alice", "wrong", rights), -1);
  EXPECT_EQ(rights, 0);
  EXPECT_EQ(Validate("example.test\\alice", "", rights), -1);
  EXPECT_EQ(rights, 0);
  EXPECT_EQ(Validate("example.test\\alice", "alice-pw", rights, 0), -1);
  EXPECT_EQ(rights, 0);
  EXPECT_EQ(Validate("example.test\\nobody", "alice-pw", rights), -1);
  // A name that tries to reach another entry is taken as one value.
  EXPECT_EQ(Validate("example.test\\alice,dc=example", "alice-pw", rights), -1);
  EXPECT_EQ(rights, 0);
  EXPECT_EQ(adapter->ValidateUser(1, nullptr, nullptr, &rights), SDM_INVALID);
}

TEST_F(Directory, TheServerCertificateMustBeTrusted) {
  Start();
  int32_t rights = -1;
  TrustCa(s_slapd->OtherCa());
  EXPECT_EQ(Validate("example.test\\alice", "alice-pw", rights), -1);
  TrustCa("");
  EXPECT_EQ(Validate("example.test\\alice", "alice-pw", rights), -1);
  EXPECT_EQ(rights, 0);
}

TEST_F(Directory, WithoutADirectoryServerTheCheckFails) {
  m_server->RemoveDeviceDefault("LDAP_server");
  Start();
  int32_t rights = -1;
  EXPECT_EQ(Validate("example.test\\alice", "alice-pw", rights), -1);
  EXPECT_EQ(rights, 0);
  EXPECT_EQ(CheckDirectoryLogin(m_server->Address(), "example.test", "alice", "alice-pw"), -1);
}

TEST_F(Directory, ADirectoryThatDoesNotAnswerIsARefusal) {
  PointAt(FreePort());  // nothing listens there
  Start();
  int32_t rights = -1;
  EXPECT_EQ(Validate("example.test\\alice", "alice-pw", rights), -1);
  EXPECT_EQ(rights, 0);
}

TEST_F(Directory, ADirectoryWithoutTlsNeverSeesThePassword) {
  Slapd plain(false);
  if (!plain.Ready()) GTEST_SKIP() << "a second slapd could not be started";
  PointAt(plain.Port());
  Start();
  int32_t rights = -1;
  EXPECT_EQ(Validate("example.test\\alice", "alice-pw", rights), -1);
  EXPECT_EQ(rights, 0);
}

TEST(DirectorySettings, ThePortDefaultsOnlyForAnEnabledDirectory) {
  struct Case {
    const char* enable;
    const char* port;
    const char* expected;
  };
  for (const Case& c : {Case{"YES", nullptr, "389"}, Case{"yes", nullptr, ""}, Case{"YES", "636", "636"}}) {
    std::vector<StringPair> pairs = {StringPair("LDAP_enable", c.enable), StringPair("LDAP_server", "h")};
    if (c.port) pairs.push_back(StringPair("LDAP_port", c.port));
    LDAPSettings s;
    ParseLDAPSettings(pairs, s);
    EXPECT_EQ(s.port, c.expected) << c.enable;
  }
  EXPECT_EQ(DirectoryBindName("uid", "example.test", "a,b+c\"d"), "uid=a\\,b\\+c\\\"d,dc=example,dc=test");
  EXPECT_EQ(DirectoryBindName("uid", "example..test", "a"), "");
  EXPECT_EQ(DirectoryBindName("uid=x", "example.test", "a"), "");
  EXPECT_EQ(BindLDAPUser("host/../x", nullptr, "uid=a,dc=b", "pw"), -1);
}

}  // namespace
