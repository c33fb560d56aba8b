// The directory login check against a real slapd that the test starts on
// 127.0.0.1 with its own configuration, CA, server certificate and users.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "SdmTestEnv.h"
#include "serverdatamanager/zqsdm/SDMLdap.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

bool Accepts(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A slapd in a temporary folder: its CA and certificate for 127.0.0.1 (or no
// TLS at all), the suffix dc=example,dc=test and the users alice and carol.
class Slapd {
 public:
  explicit Slapd(bool tls) {
    const std::string d = m_dir.Utf8();
    if (!Run("mkdir -p '" + d + "/db'")) return;
    if (tls) {
      if (!Run("cd '" + d + "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 "
                            "-subj '/CN=Test CA' && openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr "
                            "-subj '/CN=127.0.0.1' && printf 'subjectAltName=IP:127.0.0.1\\n' > ext.cnf && "
                            "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem "
                            "-days 2 -extfile ext.cnf && openssl req -x509 -newkey rsa:2048 -nodes -keyout other.key "
                            "-out other-ca.pem -days 2 -subj '/CN=Other CA'"))
        return;
    }
    std::string conf =
        "include /etc/ldap/schema/core.schema\ninclude /etc/ldap/schema/cosine.schema\n"
        "include /etc/ldap/schema/inetorgperson.schema\nmodulepath /usr/lib/ldap\nmoduleload back_mdb\n"
        "pidfile " + d + "/slapd.pid\n";
    if (tls)
      conf += "TLSCACertificateFile " + d + "/ca.pem\nTLSCertificateFile " + d +
              "/server.pem\nTLSCertificateKeyFile " + d + "/server.key\n";
    conf += "database mdb\nmaxsize 10485760\nsuffix \"dc=example,dc=test\"\nrootdn \"cn=admin,dc=example,dc=test\"\n"
            "directory " + d + "/db\n";
    qvtest::WriteFile(m_dir.File("slapd.conf"), conf);
    qvtest::WriteFile(m_dir.File("data.ldif"),
                      "dn: dc=example,dc=test\nobjectClass: dcObject\nobjectClass: organization\no: Example\n"
                      "dc: example\n\n"
                      "dn: uid=alice,dc=example,dc=test\nobjectClass: inetOrgPerson\nuid: alice\ncn: Alice\n"
                      "sn: A\nuserPassword: alice-pw\n\n"
                      "dn: uid=carol,dc=example,dc=test\nobjectClass: inetOrgPerson\nuid: carol\ncn: Carol\n"
                      "sn: C\nuserPassword: carol-pw\n");
    if (!Run("slapadd -f '" + d + "/slapd.conf' -l '" + d + "/data.ldif'")) return;
    m_port = FreePort();
    if (m_port <= 0) return;
    const std::string url = "ldap://127.0.0.1:" + std::to_string(m_port) + "/";
    const std::string confPath = d + "/slapd.conf";
    m_pid = ::fork();
    if (m_pid == 0) {
      ::execl("/usr/sbin/slapd", "slapd", "-f", confPath.c_str(), "-h", url.c_str(), "-d", "0",
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (m_pid < 0) return;
    m_ready = WaitFor([this] { return Accepts(m_port); }, std::chrono::seconds(15));
  }
  ~Slapd() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    bool ended = WaitFor([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, std::chrono::seconds(10));
    if (!ended) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, &status, 0);
    }
  }
  bool Ready() const { return m_ready; }
  int Port() const { return m_port; }
  std::string Ca() const { return m_dir.Utf8() + "/ca.pem"; }
  std::string OtherCa() const { return m_dir.Utf8() + "/other-ca.pem"; }

 private:
  qvtest::TempDir m_dir;
  pid_t m_pid = -1;
  int m_port = -1;
  bool m_ready = false;
};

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
