// The Internet proxy look-up over this platform's settings and environment,
// with the configuration script read as text.
#include <cstdlib>

#include "platform/os/Settings.h"
#include "quillset/officeview/model/OfficeSeams.h"

namespace officeview {

namespace {

constexpr const char* kProxySetting = "/Quillset/Internet/ProxyServer";
constexpr const char* kBypassSetting = "/Quillset/Internet/ProxyBypass";
constexpr const char* kScriptSetting = "/Quillset/Internet/AutoConfigURL";
constexpr const char* kDetectSetting = "/Quillset/Internet/AutoDetect";

int HexValue(wxUniChar c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c.GetValue() - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c.GetValue() - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c.GetValue() - 'A' + 10);
  return -1;
}

// Percent-decoding of UTF-8 bytes; false for a broken escape.
bool Decode(const wxString& text, String& out) {
  std::string bytes;
  const std::string utf8(text.utf8_str());
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '%') {
      bytes += utf8[i];
      continue;
    }
    if (i + 2 >= utf8.size()) return false;
    const int high = HexValue(utf8[i + 1]), low = HexValue(utf8[i + 2]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  out = String(wxString::FromUTF8(bytes.data(), bytes.size()));
  return bytes.empty() || !out.empty();
}

bool Fails(String& proxy, String& user, String& password) {
  proxy.clear();
  user.clear();
  password.clear();
  return false;
}

// The user's value, else the machine's.
wxString ReadSetting(const char* path) {
  wxString text = qvos::ReadUserSetting(path);
  if (text.empty()) text = qvos::ReadSystemSetting(path);
  return text;
}

wxString ReadEnvironment(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (const char* value = std::getenv(name))
      if (*value) return wxString::FromUTF8(value);
  return wxString();
}

bool IsOn(const wxString& text) { return text == "1" || text.CmpNoCase("true") == 0 || text.CmpNoCase("yes") == 0; }

}  // namespace

bool ParseProxyText(const String& text, String& proxy, String& user, String& password) {
  Fails(proxy, user, password);
  wxString rest = wxString(text).Trim(true).Trim(false);
  for (wxUniChar c : rest)
    if (c <= ' ' || c == 0x7f) return false;
  const int scheme = rest.Find("://");
  if (scheme != wxNOT_FOUND) rest = rest.Mid(static_cast<size_t>(scheme) + 3);
  rest = rest.BeforeFirst('/');
  const int at = rest.Find('@', true);
  if (at != wxNOT_FOUND) {
    const wxString login = rest.Left(static_cast<size_t>(at));
    rest = rest.Mid(static_cast<size_t>(at) + 1);
    if (!Decode(login.BeforeFirst(':'), user) || !Decode(login.Contains(":") ? login.AfterFirst(':') : wxString(), password))
      return Fails(proxy, user, password);
  }
  // The host, then an optional port; a bracketed IPv6 address keeps its colons.
  wxString host = rest, port;
  if (rest.StartsWith("[")) {
    const int close = rest.Find(']');
    if (close == wxNOT_FOUND) return Fails(proxy, user, password);
    host = rest.Left(static_cast<size_t>(close) + 1);
    const wxString tail = rest.Mid(static_cast<size_t>(close) + 1);
    if (!tail.empty() && !tail.StartsWith(":", &port)) return Fails(proxy, user, password);
    if (tail == ":") return Fails(proxy, user, password);
  } else if (rest.Contains(":")) {
    host = rest.BeforeLast(':');
    port = rest.AfterLast(':');
    if (host.Contains(":") || port.empty()) return Fails(proxy, user, password);
  }
  if (host.empty() || host == "[]") return Fails(proxy, user, password);
  if (!port.empty()) {
    unsigned long number = 0;
    if (port.length() > 5 || !port.ToULong(&number) || number < 1 || number > 65535 || !port.IsNumber())
      return Fails(proxy, user, password);
  }
  proxy = port.empty() ? host : host + ":" + port;
  return true;
}

ProxyOptions ReadProxyOptions() {
  ProxyOptions options;
  options.server = ReadSetting(kProxySetting);
  if (options.server.empty())
    options.server = ReadEnvironment({"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"});
  options.bypass = ReadSetting(kBypassSetting);
  if (options.bypass.empty()) options.bypass = ReadEnvironment({"no_proxy", "NO_PROXY"});
  options.scriptUrl = ReadSetting(kScriptSetting);
  options.flags = kProxyDirect;
  if (!options.server.empty()) options.flags |= kProxyManual;
  if (!options.scriptUrl.empty()) options.flags |= kProxyScript;
  if (IsOn(ReadSetting(kDetectSetting))) options.flags |= kProxyDetect;
  return options;
}

String ScanProxyScript(const String& script) {
  String proxy;
  wxString text = script;
  text.Replace("\r\n", "\n");
  text.Replace("\r", "\n");
  size_t start = 0;
  while (start <= text.length()) {
    size_t end = text.find('\n', start);
    if (end == wxString::npos) end = text.length();
    const wxString line = text.Mid(start, end - start);
    const int at = line.Find("PROXY ");
    if (at != wxNOT_FOUND) {
      wxString entry = line.Mid(static_cast<size_t>(at) + 6);
      entry = entry.BeforeFirst('"');
      entry = entry.BeforeFirst(';');
      proxy = entry;
    }
    start = end + 1;
  }
  return proxy;
}

SettingsProxyLookup::SettingsProxyLookup() : m_options(ReadProxyOptions()) {}
SettingsProxyLookup::SettingsProxyLookup(ProxyOptions options, ScriptLimits limits)
    : m_options(std::move(options)), m_limits(limits) {}

bool SettingsProxyLookup::Lookup(String& proxy, String& user, String& password) {
  Fails(proxy, user, password);
  String found;
  if ((m_options.flags & kProxyManual) && !m_options.server.empty()) {
    found = m_options.server;
  } else if (m_options.flags & kProxyDetect) {
    // Automatic detection finds no script here; the configured one is not
    // tried in its place.
  } else if (m_options.flags & kProxyScript) {
    String script;
    if (FetchProxyScript(m_options.scriptUrl, m_limits, script)) found = ScanProxyScript(script);
  }
  // The login is the proxy text's user part; nothing else keeps one.
  String name, secret;
  if (!found.empty() && ParseProxyText(found, proxy, name, secret)) {
    user = name;
    password = secret;
    secret.clear();
    return true;
  }
  return Fails(proxy, user, password);
}

}  // namespace officeview
