// The Internet proxy look-up through the desktop's proxy resolver (GIO).
#include <string>

#include <gio/gio.h>

#include "quillset/officeview/model/OfficeSeams.h"

namespace officeview {

namespace {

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

bool DesktopProxyLookup::Lookup(const String& address, String& proxy, String& user, String& password) {
  Fails(proxy, user, password);
  const std::string target(wxString(address).utf8_str());
  if (!(target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) || m_timeoutMs <= 0) return false;
  // The resolver is made on the process's main context, which tells it of
  // changed desktop settings. The look-up may fetch and evaluate an automatic
  // configuration: it runs on a context of its own and is cancelled at the
  // deadline.
  GProxyResolver* resolver = g_proxy_resolver_get_default();
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  GCancellable* cancel = g_cancellable_new();
  struct Answer {
    bool done = false;
    gchar** proxies = nullptr;
  } answer;
  g_proxy_resolver_lookup_async(
      resolver, target.c_str(), cancel,
      [](GObject* resolver, GAsyncResult* result, gpointer data) {
        auto* a = static_cast<Answer*>(data);
        a->proxies = g_proxy_resolver_lookup_finish(G_PROXY_RESOLVER(resolver), result, nullptr);
        a->done = true;
      },
      &answer);
  const gint64 deadline = g_get_monotonic_time() + gint64(m_timeoutMs) * 1000;
  while (!answer.done) {
    if (g_get_monotonic_time() >= deadline && !g_cancellable_is_cancelled(cancel)) g_cancellable_cancel(cancel);
    g_main_context_iteration(context, FALSE);
    if (!answer.done) g_usleep(1000);
  }
  g_object_unref(cancel);
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
  String found;
  for (gchar** p = answer.proxies; p && *p; ++p) {
    const std::string entry(*p);
    if (entry.rfind("direct://", 0) == 0) break;
    found = String(wxString::FromUTF8(entry.c_str()));
    break;
  }
  g_strfreev(answer.proxies);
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
