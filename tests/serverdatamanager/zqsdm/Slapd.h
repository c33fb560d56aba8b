// A slapd that a test starts on 127.0.0.1 in a temporary folder, with its
// own configuration, CA, server certificate and the users alice and carol.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"

namespace sdmtest {

// Binding with port 0 lets the kernel pick an unused port, and getsockname reads the number back.
// If either call fails the result stays -1. The socket is closed first, so that slapd can bind the
// same number itself.
inline int FreePort() {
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

// One TCP connect to the loopback address, closed at once. Success means that something listens on
// the port; no LDAP request is sent.
inline bool Accepts(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

inline bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// A slapd in a temporary folder: its CA and certificate for 127.0.0.1 (or no
// TLS at all), the suffix dc=example,dc=test and the users alice and carol.
class Slapd {
 public:
  // Each step needs the one before it, and a failed step returns at once with m_ready still false.
  // The constructor reports nothing else, so a test has to ask Ready() before it uses the port.
  explicit Slapd(bool tls) {
    const std::string d = m_dir.Utf8();
    if (!Run("mkdir -p '" + d + "/db'")) return;
    if (tls) {
      // ca.pem signs the server certificate, whose subjectAltName carries the IP address because
      // clients connect by number. other-ca.pem is self-signed and signed nothing else, so a
      // client that trusts only that one cannot verify this server.
      if (!Run("cd '" + d + "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 "
                            "-subj '/CN=Test CA' && openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr "
                            "-subj '/CN=127.0.0.1' && printf 'subjectAltName=IP:127.0.0.1\\n' > ext.cnf && "
                            "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem "
                            "-days 2 -extfile ext.cnf && openssl req -x509 -newkey rsa:2048 -nodes -keyout other.key "
                            "-out other-ca.pem -days 2 -subj '/CN=Other CA'"))
        return;
    }
    // The schema order matters: inetorgperson builds on cosine and core. The back_mdb module has
    // to be loaded before the "database mdb" line further down.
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
    // slapadd writes the database files directly, so it runs before the server starts. In the LDIF
    // the suffix entry stands before the users below it.
    if (!Run("slapadd -f '" + d + "/slapd.conf' -l '" + d + "/data.ldif'")) return;
    m_port = FreePort();
    if (m_port <= 0) return;
    const std::string url = "ldap://127.0.0.1:" + std::to_string(m_port) + "/";
    const std::string confPath = d + "/slapd.conf";
    // "-d 0" keeps slapd in the foreground, so m_pid is the server itself and not a parent that
    // has already exited. If execl fails, _exit ends the child without running the test program's
    // exit handlers.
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
    // The guard matters beyond skipping work: kill with 0 or -1 would signal the whole process
    // group or every process the user may signal.
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    // waitpid also reaps the child. A server that outlasts ten seconds is killed and then waited
    // for, so it is gone before m_dir is destroyed.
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

}  // namespace sdmtest
