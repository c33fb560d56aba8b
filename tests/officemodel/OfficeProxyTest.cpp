// The proxy look-up: the options' order of precedence, and the configuration
// script fetched from a loopback HTTP server of the test's own, read as text
// and never run.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dir.h>

#include "quillset/officeview/model/OfficeSeams.h"
#include "support/TestEnv.h"

namespace {

// Serves one canned answer per path on 127.0.0.1; a path it does not know
// gets 404, the path "/hold" an answer that never comes (until the server
// stops).
class LoopbackServer {
 public:
  explicit LoopbackServer(std::map<std::string, std::string> answers) : m_answers(std::move(answers)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 8) != 0)
      return;
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Run(); });
  }
  ~LoopbackServer() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    ::close(m_listen);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
  }

 private:
  void Run() {
    while (!m_stop) {
      pollfd p{m_listen, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int client = ::accept(m_listen, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[2048];
      while (request.find("\r\n\r\n") == std::string::npos && !m_stop) {
        pollfd c{client, POLLIN, 0};
        if (::poll(&c, 1, 20) <= 0) continue;
        const ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      const size_t start = request.find(' ') + 1;
      const std::string path = request.substr(start, request.find(' ', start) - start);
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(path);
      }
      if (path == "/hold") {
        while (!m_stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else {
        auto found = m_answers.find(path);
        const std::string answer =
            found != m_answers.end() ? found->second : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
        size_t done = 0;
        while (done < answer.size()) {
          const ssize_t n = ::write(client, answer.data() + done, answer.size() - done);
          if (n <= 0) break;
          done += static_cast<size_t>(n);
        }
      }
      ::close(client);
    }
  }

  std::map<std::string, std::string> m_answers;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::mutex m_mutex;
  std::vector<std::string> m_requests;
};

std::string Ok(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string Redirect(const std::string& to) {
  return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

const char kScript[] =
    "function FindProxyForURL(url, host) {\n"
    "  if (isPlainHostName(host)) return \"DIRECT\";\n"
    "  if (shExpMatch(host, \"*.lab\")) return \"PROXY lab-proxy:8080\";\n"
    "  return \"PROXY office-proxy:3128; DIRECT\";\n"
    "}\n";

// The temporary folder is the test's own, so that a file left behind shows.
class ProxyScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("TMPDIR");
    if (previous) m_previous = previous;
    m_had = previous != nullptr;
    ::setenv("TMPDIR", m_temp.Utf8().c_str(), 1);
  }
  void TearDown() override {
    if (m_had)
      ::setenv("TMPDIR", m_previous.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }
  bool TempFolderIsEmpty() const {
    wxArrayString files;
    wxDir::GetAllFiles(m_temp.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    return files.empty();
  }
  static bool Look(const officeview::ProxyOptions& options, String& proxy, String& user, String& password,
                   officeview::ScriptLimits limits = {}) {
    officeview::SettingsProxyLookup lookup(options, limits);
    return lookup.Lookup(proxy, user, password);
  }

 private:
  qvtest::TempDir m_temp;
  std::string m_previous;
  bool m_had = false;
};

officeview::ProxyOptions ScriptOptions(const std::string& url, int extra = 0) {
  officeview::ProxyOptions options;
  options.flags = officeview::kProxyDirect | officeview::kProxyScript | extra;
  options.scriptUrl = String(wxString::FromUTF8(url.c_str()));
  return options;
}

// A manual proxy wins over the script, also with detection on; detection on
// finds nothing and the configured script is then not fetched.
TEST_F(ProxyScriptTest, AManualProxyWinsAndDetectionNeverFallsBackToTheScript) {
  LoopbackServer server({{"/proxy.pac", Ok(kScript)}});
  String proxy, user, password;
  officeview::ProxyOptions manual = ScriptOptions(server.Url("/proxy.pac"),
                                                  officeview::kProxyManual | officeview::kProxyDetect);
  manual.server = L"http://alice:s%40cret@manual-proxy:8000/";
  EXPECT_TRUE(Look(manual, proxy, user, password));
  EXPECT_EQ(proxy, L"manual-proxy:8000");
  EXPECT_EQ(user, L"alice");
  EXPECT_EQ(password, L"s@cret");

  EXPECT_FALSE(Look(ScriptOptions(server.Url("/proxy.pac"), officeview::kProxyDetect), proxy, user, password));
  EXPECT_TRUE(proxy.empty());
  EXPECT_TRUE(server.Requests().empty()) << "neither look-up fetched the script";

  EXPECT_TRUE(Look(ScriptOptions(server.Url("/proxy.pac")), proxy, user, password));
  EXPECT_EQ(proxy, L"office-proxy:3128") << "the last PROXY line, cut before \" and ;";
  EXPECT_TRUE(user.empty());
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/proxy.pac"});
  EXPECT_TRUE(TempFolderIsEmpty());
}

// Every failure gives no proxy and leaves no temporary file: an error
// status, a redirect to another scheme, a script over the size limit, one
// that does not arrive in time, a script naming no proxy or a malformed one.
TEST_F(ProxyScriptTest, AnyFailureIsNoProxyAndTheTemporaryFileIsGone) {
  LoopbackServer server({
      {"/direct.pac", Ok("function FindProxyForURL(u, h) { return \"DIRECT\"; }\n")},
      {"/big.pac", Ok(std::string(4096, ' ') + "PROXY big:1\n")},
      {"/to-ftp", Redirect("ftp://127.0.0.1/proxy.pac")},
      {"/to-file", Redirect("file:///etc/passwd")},
      {"/bad.pac", Ok("return \"PROXY evil host:80\";\n")},
      {"/port.pac", Ok("return \"PROXY host:99999\";\n")},
  });
  officeview::ScriptLimits limits;
  limits.maxBytes = 1024;
  limits.timeoutMs = 300;
  const struct {
    const char* path;
    const char* why;
  } cases[] = {{"/missing.pac", "404"},        {"/direct.pac", "no PROXY line"}, {"/big.pac", "over the size limit"},
               {"/to-ftp", "redirect to ftp"}, {"/to-file", "redirect to file"}, {"/hold", "too slow"},
               {"/bad.pac", "a blank in the host"}, {"/port.pac", "a port out of range"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    String proxy = L"x", user = L"x", password = L"x";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(Look(ScriptOptions(server.Url(c.path)), proxy, user, password, limits));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "bounded in time";
    EXPECT_TRUE(proxy.empty());
    EXPECT_TRUE(user.empty());
    EXPECT_TRUE(password.empty());
    EXPECT_TRUE(TempFolderIsEmpty());
  }
}

// Only an absolute http or https address with a host is fetched.
TEST_F(ProxyScriptTest, OnlyHttpAddressesWithAHostAreFetched) {
  String script;
  for (const char* url : {"ftp://127.0.0.1/proxy.pac", "file:///etc/passwd", "http:///proxy.pac", "proxy.pac", "",
                          "gopher://127.0.0.1:70/"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(officeview::FetchProxyScript(String(url), officeview::ScriptLimits(), script));
    EXPECT_TRUE(script.empty());
  }
  EXPECT_TRUE(TempFolderIsEmpty());
}

// A redirect that keeps the scheme is followed; a UTF-16 script is read by
// its byte-order mark.
TEST_F(ProxyScriptTest, SameSchemeRedirectsAreFollowedAndTheEncodingIsDetected) {
  std::string utf16 = "\xff\xfe";
  for (char c : std::string("return \"PROXY wide-proxy:81\";\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  LoopbackServer server({{"/wide.pac", Ok(utf16)}, {"/moved", Redirect("/wide.pac")}});
  String proxy, user, password;
  EXPECT_TRUE(Look(ScriptOptions(server.Url("/moved")), proxy, user, password));
  EXPECT_EQ(proxy, L"wide-proxy:81");
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/moved", "/wide.pac"}));
  EXPECT_TRUE(TempFolderIsEmpty());
}

TEST(ProxyScriptText, TheLastProxyLineWinsCutAtAQuoteOrASemicolon) {
  const struct {
    const char* script;
    const wchar_t* proxy;
  } cases[] = {
      {"", L""},
      {"return \"DIRECT\";", L""},
      {"a PROXY one:1\nb PROXY two:2\n", L"two:2"},
      {"return \"PROXY q:1\" ;", L"q:1"},
      {"PROXY s:2; PROXY t:3", L"s:2"},
      {"proxy lower:1\n", L""},
      {"PROXY a:1\r\nno entry here\r\n", L"a:1"},
  };
  for (const auto& c : cases) EXPECT_EQ(officeview::ScanProxyScript(String(c.script)), String(c.proxy)) << c.script;
}

// The options come from the environment when the settings name none.
TEST(ProxyOptionsTest, TheEnvironmentFillsWhatTheSettingsLeaveOpen) {
  qvtest::TempDir home;
  const char* names[] = {"QV_CONFIG_DIR", "QV_SYSTEM_CONFIG", "https_proxy", "HTTPS_PROXY", "http_proxy",
                         "HTTP_PROXY",    "all_proxy",        "ALL_PROXY",   "no_proxy",    "NO_PROXY"};
  std::map<std::string, std::string> saved;
  for (const char* n : names)
    if (const char* v = std::getenv(n)) saved[n] = v;
  for (const char* n : names) ::unsetenv(n);
  ::setenv("QV_CONFIG_DIR", home.Utf8().c_str(), 1);
  ::setenv("QV_SYSTEM_CONFIG", (home.Utf8() + "/none.ini").c_str(), 1);
  officeview::ProxyOptions none = officeview::ReadProxyOptions();
  EXPECT_EQ(none.flags, officeview::kProxyDirect);
  ::setenv("http_proxy", "http://env-proxy:8080", 1);
  ::setenv("no_proxy", "localhost,.lab", 1);
  officeview::ProxyOptions env = officeview::ReadProxyOptions();
  EXPECT_EQ(env.flags, officeview::kProxyDirect | officeview::kProxyManual);
  EXPECT_EQ(env.server, L"http://env-proxy:8080");
  EXPECT_EQ(env.bypass, L"localhost,.lab");
  for (const char* n : names) ::unsetenv(n);
  for (const auto& s : saved) ::setenv(s.first.c_str(), s.second.c_str(), 1);
}

}  // namespace
