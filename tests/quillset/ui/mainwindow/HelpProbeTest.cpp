// Help's connectivity probe as it runs on a computer: the proxy the
// environment names (http_proxy, no_proxy) takes the probe's request; without
// one the probe connects to the address itself. Every server here is the
// test's own, on 127.0.0.1 and a port it chose: nothing leaves loopback.
#include <gtest/gtest.h>
#include <wx/filename.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "quillset/ui/mainwindow/HelpLauncher.h"
#include "tests/support/TestEnv.h"

using namespace qvhelp;

namespace help_probe_test {
namespace {

std::string U(const String& s) { return std::string(s.utf8_str()); }

// A TCP socket on 127.0.0.1 and a port of its own. Listening, it records what
// each connection sends up to the end of its headers and answers `answer`;
// not listening, connections to its port are refused. Stop() takes the
// connections still waiting to be accepted into the count.
class LoopbackServer {
 public:
  explicit LoopbackServer(bool listens, std::string answer = std::string()) {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    m_port = ntohs(address.sin_port);
    if (listens && listen(m_fd, 4) == 0) m_thread = std::thread([this, answer] { Serve(answer); });
  }
  ~LoopbackServer() {
    Stop();
    if (m_fd >= 0) close(m_fd);
  }
  void Stop() {
    m_stop = true;
    if (!m_thread.joinable()) return;
    m_thread.join();
    for (int c; (c = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
      ++m_connections;
      char buffer[1024];
      const ssize_t n = recv(c, buffer, sizeof buffer, 0);
      if (n > 0) m_received.append(buffer, static_cast<std::size_t>(n));
      close(c);
    }
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
  int Connections() const { return m_connections.load(); }
  std::string Received() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_received;
  }

 private:
  void Serve(const std::string& answer) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (!m_stop && Clock::now() < deadline) {
      pollfd waiting{m_fd, POLLIN, 0};
      if (poll(&waiting, 1, 20) != 1) continue;
      const int c = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      ++m_connections;
      std::string got;
      while (got.find("\r\n\r\n") == std::string::npos && !m_stop && Clock::now() < deadline) {
        pollfd reading{c, POLLIN, 0};
        if (poll(&reading, 1, 20) != 1) continue;
        char buffer[1024];
        const ssize_t n = recv(c, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
      }
      {
        std::lock_guard<std::mutex> hold(m_lock);
        m_received += got;
      }
      if (!got.empty() && !answer.empty()) send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(c);
    }
  }

  int m_fd = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  mutable std::mutex m_lock;
  std::string m_received;
  std::thread m_thread;
};

const char kAnswer[] = "HTTP/1.1 403 Forbidden\r\nContent-Length: 5\r\nConnection: close\r\n\r\nnope\n";

// The proxy settings of the environment for one test: no desktop session, so
// the desktop's resolver reads the environment.
class ProxyEnvironment {
 public:
  ProxyEnvironment(const std::string& proxy, const std::string& bypass) {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY", "XDG_CURRENT_DESKTOP"}) {
      const char* old = std::getenv(name);
      m_saved.push_back({name, old ? old : "", old != nullptr});
      unsetenv(name);
    }
    if (!proxy.empty()) setenv("http_proxy", ("http://" + proxy).c_str(), 1);
    if (!bypass.empty()) setenv("no_proxy", bypass.c_str(), 1);
  }
  ~ProxyEnvironment() {
    for (const Saved& s : m_saved) {
      if (s.had)
        setenv(s.name.c_str(), s.value.c_str(), 1);
      else
        unsetenv(s.name.c_str());
    }
  }

 private:
  struct Saved {
    std::string name, value;
    bool had;
  };
  std::vector<Saved> m_saved;
};

}  // namespace

// The first Help request probes through the proxy: the proxy gets the GET of
// the probe address, and its answer (any status) means online, so the page
// of the redirect service opens.
TEST(HelpProbe, TheRequestGoesThroughTheProxyTheEnvironmentNames) {
  LoopbackServer proxy(true, kAnswer);
  ProxyEnvironment environment(proxy.Address(), "");
  InternetProbe probe;
  std::function<void()> answer;
  std::vector<std::string> opened;
  HelpLauncher launcher(
      probe, HelpSettings{L"help.test.example", L"http://probe.test.example/start"}, L"/opt/qv/lib",
      [&answer](std::function<void()> call) { answer = std::move(call); },
      [&opened](const String& address) {
        opened.push_back(U(address));
        return true;
      },
      [](const String&) { return false; });
  launcher.OpenOnlineHelp(L"", L"MacDriver", L"de_DE");
  launcher.Join();
  ASSERT_TRUE(answer) << "the probe posts its answer";
  answer();
  EXPECT_EQ(launcher.GetState(), HelpLauncher::kOnline);
  EXPECT_EQ(opened, std::vector<std::string>{"https://help.test.example/tolvadrivermac/7.0/de-de/"});
  const std::string request = proxy.Received();
  EXPECT_EQ(request.rfind("GET http://probe.test.example/start HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nHost: probe.test.example\r\n"), std::string::npos) << request;
  EXPECT_NE(request.find("\r\nUser-Agent: test\r\n"), std::string::npos) << request;
  EXPECT_EQ(proxy.Connections(), 1);
}

// Which way the probe goes and what it makes of the answer: through a proxy
// that refuses or a direct connection that is refused, offline; a bypassed
// address, a name without a dot or no proxy named, straight to the
// address's host.
TEST(HelpProbe, ProxyBypassAndDirectConnections) {
  struct Case {
    const char* name;
    bool proxyListens;   // the proxy the environment names: listening, or refusing
    bool bypassed;       // no_proxy names the probe's host
    bool proxyNamed;     // http_proxy is set at all
    bool targetListens;  // the probe address's own host
    bool online;
    const char* host;  // of the probe address
  } cases[] = {
      {"refusing proxy", false, false, true, true, false, "127.0.0.1"},
      {"bypassed proxy", true, true, true, true, true, "127.0.0.1"},
      {"local name", true, false, true, true, true, "localhost"},
      {"no proxy", true, false, false, true, true, "127.0.0.1"},
      {"no proxy, refused", true, false, false, false, false, "127.0.0.1"},
  };
  for (const Case& c : cases) {
    LoopbackServer proxy(c.proxyListens, kAnswer);
    LoopbackServer target(c.targetListens);
    ProxyEnvironment environment(c.proxyNamed ? proxy.Address() : std::string(), c.bypassed ? "127.0.0.1" : "");
    InternetProbe probe;
    const std::string port = target.Address().substr(target.Address().find(':'));
    EXPECT_EQ(probe.IsOnline(String("http://" + std::string(c.host) + port + "/")), c.online) << c.name;
    proxy.Stop();
    target.Stop();
    const bool direct = !c.proxyNamed || c.bypassed || std::string(c.host) == "localhost";
    EXPECT_EQ(proxy.Connections(), !direct && c.proxyListens ? 1 : 0) << c.name;
    EXPECT_EQ(target.Connections(), direct && c.targetListens ? 1 : 0) << c.name;
    EXPECT_EQ(target.Received(), "") << c.name << ": a connection, no request";
  }
}

// Offline, Help opens the help page the installation put in its data folder
// when none lies beside the library or above it.
TEST(HelpProbe, OfflineTheInstalledLocalPageOpens) {
  qvtest::TempDir root;
  // <root>/lib/<arch>/ holds the library; its data folder is found from there.
  const wxString library = root.Path() + "/lib/x86_64-linux-gnu";
  ASSERT_TRUE(wxFileName::Mkdir(library, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  LoopbackServer refusing(false);
  ProxyEnvironment environment(refusing.Address(), "");
  InternetProbe probe;
  std::function<void()> answer;
  std::vector<std::string> opened;
  HelpLauncher launcher(
      probe, HelpSettings{L"help.test.example", L"http://probe.test.example/"}, library,
      [&answer](std::function<void()> call) { answer = std::move(call); },
      [&opened](const String& address) {
        opened.push_back(U(address));
        return true;
      },
      [](const String& path) { return wxFileName::FileExists(path); });
  launcher.OpenOnlineHelp(L"", L"MacDriver", L"en_US");
  launcher.Join();
  ASSERT_TRUE(answer);
  answer();
  EXPECT_EQ(launcher.GetState(), HelpLauncher::kOffline);
  EXPECT_TRUE(opened.empty()) << "no page installed yet";
  const String data =
      FindLocalHelpPage(library, [](const String& p) { return U(p).find("/share/") != std::string::npos; });
  ASSERT_NE(U(data).find("/share/quillset/LocalHelpPage.html"), std::string::npos) << U(data);
  ASSERT_TRUE(wxFileName::Mkdir(wxFileName(data).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
  ASSERT_TRUE(qvtest::WriteFile(data, "<html></html>\n"));
  launcher.OpenOnlineHelp(L"", L"MacDriver", L"en_US");
  EXPECT_EQ(opened, std::vector<std::string>{U(data)});
}

}  // namespace help_probe_test
