#include "quillset/ui/mainwindow/HelpLauncher.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/uri.h>

#include "platform/os/Settings.h"

namespace qvhelp {

Probe::~Probe() = default;

String TopicPath(const String& topic) {
  if (topic == L"MacDriver") return L"/tolvadrivermac/7.0/";
  if (topic == L"MacBriskDriver") return L"/tolvadriverbriskmac/7.0/";
  if (topic == L"BookletMaker") return L"/KV.bookletmaker/7.x/";
  return L"/tolvadriverwin/7.0/";
}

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
  parent.RemoveLastDir();
  return parent.GetFullPath();
}

bool SocketProbe::IsOnline(const String& probeAddress) {
  wxURI uri(probeAddress);
  const std::string host(uri.GetServer().utf8_str());
  const std::string port = uri.HasPort() ? std::string(uri.GetPort().utf8_str()) : std::string("80");
  if (host.empty()) return false;
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return false;
  bool online = false;
  for (addrinfo* a = found; a && !online; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      online = true;
    } else {
      pollfd p{fd, POLLOUT, 0};
      int error = 0;
      socklen_t size = sizeof error;
      // Three seconds at most.
      online = poll(&p, 1, 3000) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    close(fd);
  }
  freeaddrinfo(found);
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

HelpLauncher::~HelpLauncher() { Join(); }

void HelpLauncher::Join() {
  if (m_thread.joinable()) m_thread.join();
}

String HelpLauncher::AddressFor(const String& topic, const String& locale) const {
  switch (m_state.load()) {
    case kOnline: return L"https://" + m_settings.redirectHost + TopicPath(topic) + HelpLanguage(locale) + L"/";
    case kOffline: {
      const String page = FindLocalHelpPage(m_libraryFolder, m_exists);
      return m_exists(page) ? page : String();
    }
    default: return String();
  }
}

void HelpLauncher::OpenOnlineHelp(const String& context, const String& topic, const String& locale) {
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
    m_state.store(kOffline);
    if (m_probe.IsOnline(String::FromUTF8(probeAddress.c_str()))) m_state.store(kOnline);
    m_post([this, c, t, l] { OpenOnlineHelp(String(c), String(t), String(l)); });
  });
}

}  // namespace qvhelp
