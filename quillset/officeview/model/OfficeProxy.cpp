// The Internet proxy look-up over this platform's settings and environment.
#include <cstdlib>

#include "platform/os/Settings.h"
#include "quillset/officeview/model/OfficeSeams.h"

namespace officeview {

namespace {

constexpr const char* kProxySetting = "/Quillset/Internet/ProxyServer";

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

bool SettingsProxyLookup::Lookup(String& proxy, String& user, String& password) {
  wxString text = qvos::ReadUserSetting(kProxySetting);
  if (text.empty()) text = qvos::ReadSystemSetting(kProxySetting);
  for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
    if (!text.empty()) break;
    if (const char* value = std::getenv(name)) text = wxString::FromUTF8(value);
  }
  if (text.empty()) return Fails(proxy, user, password);
  return ParseProxyText(String(text), proxy, user, password);
}

}  // namespace officeview
