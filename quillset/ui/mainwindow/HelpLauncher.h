// Online help: the page for a help topic and the user-interface language on
// the help redirect service when the Internet can be reached, else the help
// page installed beside the library. Reachability is probed once per
// launcher, on a worker thread; its answer comes back to the user-interface
// thread through the poster.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "framework/String.h"

namespace qvhelp {

// "/tolvadrivermac/7.0/" and the others; the Windows driver's for any other topic.
String TopicPath(const String& topic);
// From the locale's canonical name ("de_DE", "zh_TW", ...).
String HelpLanguage(const String& canonicalLocale);
// <library>/LocalHelpPage.html, else the same name one folder up, else in
// the installation's data folder (the one folder up is returned when none
// exists).
String FindLocalHelpPage(const String& libraryFolder, const std::function<bool(const String&)>& exists);

// Whether the probe address can be reached; called on the worker thread.
class Probe {
 public:
  virtual ~Probe();
  virtual bool IsOnline(const String& probeAddress) = 0;
};
// The proxy the computer's Internet settings give for an address ("host" or
// "host:port", empty for a direct connection) and its login.
using ProxyLookup = std::function<String(const String& address, String& user, String& password)>;
// The desktop's, as the office view model finds it (the desktop's proxy
// settings or the environment's http_proxy, https_proxy and no_proxy).
String DesktopProxyFor(const String& address, String& user, String& password);

// Over HTTP (libcurl): with a proxy for the probe address, a GET of the
// address sent through that proxy (online once an answer came, whatever its
// status); without one, or for a host name without a dot, a connection to
// the address's host (port 80 by default). Every step has a deadline.
class InternetProbe : public Probe {
 public:
  explicit InternetProbe(ProxyLookup proxyFor = DesktopProxyFor, long timeoutMs = 5000)
      : m_proxyFor(std::move(proxyFor)), m_timeoutMs(timeoutMs) {}
  bool IsOnline(const String& probeAddress) override;

 private:
  ProxyLookup m_proxyFor;
  long m_timeoutMs;
};

struct HelpSettings {
  String redirectHost;  // the help redirect service, reached by HTTPS
  String probeAddress;  // an HTTP address of a well-known site
};
// The machine's settings "/Help/RedirectHost" and "/Help/ProbeAddress".
HelpSettings ReadHelpSettings();

class HelpLauncher {
 public:
  enum State : int { kUnknown = 0, kOnline = 1, kOffline = 2 };
  using Poster = std::function<void(std::function<void()>)>;
  using Opener = std::function<bool(const String& address)>;

  HelpLauncher(Probe& probe, HelpSettings settings, String libraryFolder, Poster toUiThread, Opener open,
               std::function<bool(const String&)> exists);
  // Waits for the probe.
  ~HelpLauncher();
  HelpLauncher(const HelpLauncher&) = delete;
  HelpLauncher& operator=(const HelpLauncher&) = delete;

  // On the user-interface thread. The first request starts the probe and
  // is answered when it ends; one made before the probe began is dropped,
  // one made while it runs opens the local page.
  void OpenOnlineHelp(const String& context, const String& topic, const String& canonicalLocale);
  // The address a request would open now; empty when none.
  String AddressFor(const String& topic, const String& canonicalLocale) const;
  int GetState() const { return m_state.load(); }
  // Tests: waits for the probe thread.
  void Join();

 private:
  Probe& m_probe;
  const HelpSettings m_settings;
  const String m_libraryFolder;
  Poster m_post;
  Opener m_open;
  std::function<bool(const String&)> m_exists;
  std::atomic<int> m_state{kUnknown};
  bool m_started = false;
  std::thread m_thread;
};

}  // namespace qvhelp
