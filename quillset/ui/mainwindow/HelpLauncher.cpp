/*
 * Turns a help request into a web address or a local page, depending on one reachability probe per
 * launcher. The first OpenOnlineHelp starts a thread that runs the probe, stores the answer in
 * m_state and posts the same request back; on the user-interface thread it then finds the state
 * known and opens what AddressFor gives. The thread writes m_state while the user interface reads
 * it, so it is atomic, whereas m_started is touched by the user-interface thread alone.
 */
#include "quillset/ui/mainwindow/HelpLauncher.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>
#include <string>

#include <wx/filename.h>

#include "platform/os/Folders.h"
#include "platform/os/Settings.h"
#include "quillset/officeview/model/OfficeDriverPresetsModel.h"

namespace qvhelp {

Probe::~Probe() = default;

// The comparison is exact and case-sensitive, so an empty topic also ends at the last path.
String TopicPath(const String& topic) {
  if (topic == L"MacDriver") return L"/tolvadrivermac/7.0/";
  if (topic == L"MacBriskDriver") return L"/tolvadriverbriskmac/7.0/";
  if (topic == L"BookletMaker") return L"/KV.bookletmaker/7.x/";
  return L"/tolvadriverwin/7.0/";
}

// Outside Chinese only the part before the underscore counts: "pt_PT" gives "pt-br" and a bare
// "de" gives "de-de". Chinese needs the whole name, so "zh_HK" or a bare "zh" gives "en-us", as
// does a language the table lacks.
String HelpLanguage(const String& locale) {
  const String part = locale.BeforeFirst(L'_');
  if (part == L"zh") {
    if (locale == L"zh_CN") return L"zh-cn";
    if (locale == L"zh_TW") return L"zh-tw";
    return L"en-us";
  }
  static const wchar_t* const table[][2] = {
      {L"fr", L"fr-fr"}, {L"id", L"id-id"}, {L"vi", L"vi-vn"}, {L"ms", L"ms-my"}, {L"th", L"th-th"},
      {L"it", L"it-it"}, {L"de", L"de-de"}, {L"es", L"es-es"}, {L"nl", L"nl-nl"}, {L"pl", L"pl-pl"},
      {L"ru", L"ru-ru"}, {L"pt", L"pt-br"}, {L"cs", L"cs-cz"}, {L"ja", L"ja-jp"}, {L"tr", L"tr-tr"},
      {L"ko", L"ko-kr"}, {L"no", L"no-no"}, {L"nb", L"no-no"}, {L"fi", L"fi-fi"}, {L"da", L"da-dk"},
      {L"sv", L"sv-se"}};
  for (const auto& row : table)
    if (part == row[0]) return row[1];
  return L"en-us";
}

String FindLocalHelpPage(const String& libraryFolder, const std::function<bool(const String&)>& exists) {
  wxFileName beside(libraryFolder, L"LocalHelpPage.html");
  if (exists(beside.GetFullPath())) return beside.GetFullPath();
  wxFileName parent = beside;
  // For a library folder /a/b the first try is /a/b/LocalHelpPage.html and this one
  // /a/LocalHelpPage.html.
  parent.RemoveLastDir();
  if (exists(parent.GetFullPath())) return parent.GetFullPath();
  const wxString data = qvos::InstalledDataFolder(libraryFolder);
  if (!data.empty()) {
    const wxFileName installed(data, L"LocalHelpPage.html");
    if (exists(installed.GetFullPath())) return installed.GetFullPath();
  }
  // This path was already found missing; it is a fallback name, which is why AddressFor checks the
  // result again.
  return parent.GetFullPath();
}

String DesktopProxyFor(const String& address, String& user, String& password) {
  String proxy;
  OfficeDriverPresetsModel::GetInternetProxy(address, proxy, user, password);
  return proxy;
}

namespace {

// The answer's body is not read: the probe ends once its headers came.
size_t SkipBody(char*, size_t, size_t, void*) { return 0; }

// A host name without a dot ("<local>" of the proxy's bypass list), reached
// directly.
bool IsLocalName(const std::string& address) {
  CURLU* url = curl_url();
  char* host = nullptr;
  bool local = false;
  if (url && curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK && host)
    local = host[0] != '[' && std::strchr(host, '.') == nullptr;
  // Both clean-up calls accept null, so every failed step above can end here.
  curl_free(host);
  curl_url_cleanup(url);
  return local;
}

}  // namespace

bool InternetProbe::IsOnline(const String& probeAddress) {
  const std::string address(probeAddress.utf8_str());
  // A prefix test: rfind from position 0 matches at the start only. Other schemes, and an empty
  // address, count as offline without any network access.
  if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) return false;
  String user, password;
  const String proxy = m_proxyFor && !IsLocalName(address) ? m_proxyFor(probeAddress, user, password) : String();
  static std::once_flag once;
  // libcurl's global set-up must run once before the first handle; call_once keeps that true for
  // probes on several threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its timeouts, which matters because the probe runs on a
  // worker thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_timeoutMs);
  // This limit covers the whole transfer, connecting included, so it also bounds how long Join
  // waits for the network part.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_timeoutMs);
  bool online = false;
  if (proxy.empty()) {
    // Reached directly: whether the host takes a connection.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    // Stops after the connection is made; no request is sent, so success says nothing about the
    // page itself.
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    online = curl_easy_perform(curl) == CURLE_OK;
  } else {
    // The look-up has applied the bypass list: this proxy, for this address.
    const std::string through = "http://" + std::string(proxy.utf8_str());
    std::string name(user.utf8_str()), secret(password.utf8_str());
    curl_easy_setopt(curl, CURLOPT_PROXY, through.c_str());
    // An empty list overrides the no_proxy environment variable, which could otherwise make
    // libcurl go past the chosen proxy.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
    // Without a user name no login is offered, even if a password was found.
    if (!name.empty()) {
      curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, name.c_str());
      curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, secret.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "test");
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, SkipBody);
    const CURLcode sent = curl_easy_perform(curl);
    // Sent and answered, whatever the status; a body, when one came, stopped the transfer.
    online = sent == CURLE_OK || sent == CURLE_WRITE_ERROR;
    secret.assign(secret.size(), '\0');
    password.clear();
  }
  curl_easy_cleanup(curl);
  return online;
}

HelpSettings ReadHelpSettings() {
  HelpSettings s;
  s.redirectHost = qvos::ReadSystemSetting(L"/Help/RedirectHost", L"help.quillset.example");
  s.probeAddress = qvos::ReadSystemSetting(L"/Help/ProbeAddress", L"http://www.example.com/");
  return s;
}

HelpLauncher::HelpLauncher(Probe& probe, HelpSettings settings, String libraryFolder, Poster toUiThread, Opener open,
                           std::function<bool(const String&)> exists)
    : m_probe(probe),
      m_settings(std::move(settings)),
      m_libraryFolder(std::move(libraryFolder)),
      m_post(std::move(toUiThread)),
      m_open(std::move(open)),
      m_exists(std::move(exists)) {}

// The thread uses this object and its probe, and destroying a joinable std::thread ends the
// program, so the destructor has to wait.
HelpLauncher::~HelpLauncher() { Join(); }

void HelpLauncher::Join() {
  if (m_thread.joinable()) m_thread.join();
}

String HelpLauncher::AddressFor(const String& topic, const String& locale) const {
  switch (m_state.load()) {
    // Topic "MacDriver" with locale "de_DE" gives the redirect host followed by
    // /tolvadrivermac/7.0/de-de/.
    case kOnline: return L"https://" + m_settings.redirectHost + TopicPath(topic) + HelpLanguage(locale) + L"/";
    case kOffline: {
      const String page = FindLocalHelpPage(m_libraryFolder, m_exists);
      return m_exists(page) ? page : String();
    }
    default: return String();
  }
}

void HelpLauncher::OpenOnlineHelp(const String& context, const String& topic, const String& locale) {
  // Once the state is known no further probe runs: the answer holds for the launcher's lifetime,
  // even if the connection changes later.
  if (m_state.load() != kUnknown) {
    const String address = AddressFor(topic, locale);
    if (!address.empty()) m_open(address);
    return;
  }
  if (m_started) return;  // the probe has not begun yet
  m_started = true;
  // The texts are copied for the thread; the answer goes back to the
  // user-interface thread, which opens the page.
  const std::wstring c = context.ToStdWstring(), t = topic.ToStdWstring(), l = locale.ToStdWstring();
  const std::string probeAddress(m_settings.probeAddress.utf8_str());
  m_thread = std::thread([this, c, t, l, probeAddress] {
    // Set before the probe so that a request made meanwhile gets the local page at once instead of
    // waiting for the network.
    m_state.store(kOffline);
    if (m_probe.IsOnline(String::FromUTF8(probeAddress.c_str()))) m_state.store(kOnline);
    // The state must be final before this post, since the repeated request chooses its address
    // from it.
    m_post([this, c, t, l] { OpenOnlineHelp(String(c), String(t), String(l)); });
  });
}

}  // namespace qvhelp
