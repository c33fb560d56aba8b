// Localisation calls: sessions per device and locale, strings with and without
// context, the server's default encoding and locale.
#include "../sim/Family.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

namespace {
// The text of a key in a context ("" for none): 0, -33 (only without
// context) or -100.
int Lookup(Server& server, const Session& s, const std::string& context, const std::string& key,
           std::string& text) {
  const Json* table = server.Strings(s.locale);
  if (!table) return CORVANE_E_NO_DATA;
  if (const Json* t = (*table)[context].Find(key)) {
    text = Sim::Encode(t->Str(), s.encoding.empty() ? server.Encoding() : s.encoding);
    return 0;
  }
  if (!context.empty() && (*table)[""].Find(key)) return CORVANE_E_NO_CONTEXT;
  return CORVANE_E_NO_DATA;
}

int GetString(const char* name, CorvaneLocaleSession* session, const char* context,
              const char* key, char** text, CorvaneTicket* ticket) {
  Call call(name, "key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Session* s = call.Locale(session);
  if (!s) return call.Error();
  if (!key || !text) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  uint64_t id = s->id;
  std::string c = Narrow(context), k = key;
  return call.Run(ticket, s->connection, [=] {
    Session* live = Sim::Get().FindSession(id);
    if (!live) return CORVANE_E_NO_SESSION;
    std::string out;
    int r = Lookup(*server, *live, c, k, out);
    if (r == 0) *text = Sim::Get().NewText(out);
    return r;
  });
}
}  // namespace

extern "C" {

int LOCL_openSession(CorvaneConnection* handle, int32_t device, const char* locale,
                     const char* encoding, CorvaneLocaleSession* session, CorvaneTicket* ticket,
                     int32_t reserved) {
  Call call("LOCL_openSession", DeviceDetail(device) + " locale=" + Narrow(locale));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  auto server = c->server;
  if (!session || device < 0 || device >= server->DeviceCount())
    return call.Done(CORVANE_E_ARGUMENT);
  std::string loc = Narrow(locale), enc = Narrow(encoding);
  if (!server->OffersLocale(loc)) return call.Done(CORVANE_E_LANGUAGE);
  uint32_t id = c->id;
  return call.Run(ticket, id, [=] {
    uint64_t handleWord = Sim::Get().OpenSession(SessionKind::Locale, id, device);
    Session* s = Sim::Get().FindSession(handleWord);
    s->locale = loc;
    s->encoding = enc;
    session->handle = handleWord;
    session->device = device;
    return 0;
  });
}

int LOCL_closeSession(CorvaneLocaleSession* session, int32_t reserved) {
  Call call("LOCL_closeSession");
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  return CloseHandle(call, session->handle, SessionKind::Locale);
}

int LOCL_getString(CorvaneLocaleSession* session, const char* key, char** text,
                   CorvaneTicket* ticket, int32_t reserved) {
  return GetString("LOCL_getString", session, nullptr, key, text, ticket);
}

int LOCL_getStringWithContext(CorvaneLocaleSession* session, const char* context,
                              const char* key, char** text, CorvaneTicket* ticket,
                              int32_t reserved) {
  return GetString("LOCL_getStringWithContext", session, context, key, text, ticket);
}

int LOCL_cacheStrings(CorvaneLocaleSession* session, CorvaneTicket* ticket, int32_t reserved) {
  Call call("LOCL_cacheStrings");
  if (call.Fault()) return call.Fault();
  Session* s = call.Locale(session);
  if (!s) return call.Error();
  uint64_t id = s->id;
  return call.Run(ticket, s->connection, [=] {
    Session* live = Sim::Get().FindSession(id);
    if (!live) return CORVANE_E_NO_SESSION;
    live->cached = true;
    return 0;
  });
}

int LOCL_getStringsWithContext(CorvaneLocaleSession* session, char** contexts, char** keys,
                               char*** texts, int32_t* count, int32_t reserved) {
  Call call("LOCL_getStringsWithContext", "count=" + std::to_string(count ? *count : -1));
  if (call.Fault()) return call.Fault();
  Session* s = call.Locale(session);
  if (!s) return call.Error();
  if (!keys || !contexts || !texts || !count || *count < 0) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  std::size_t n = static_cast<std::size_t>(*count);
  // "stringsLimit" of server.json cuts the answer short (a server that
  // answers fewer texts than it was asked for).
  const Json* limit = server->Root().Find("stringsLimit");
  if (limit && static_cast<std::size_t>(limit->Int(0)) < n) n = static_cast<std::size_t>(limit->Int(0));
  Sim& sim = Sim::Get();
  auto* out = static_cast<char**>(sim.NewBlock(sizeof(char*) * (n ? n : 1)));
  for (std::size_t i = 0; i < n; ++i) {
    if (!keys[i]) continue;
    std::string text;
    if (Lookup(*server, *s, Narrow(contexts[i]), keys[i], text) == 0) out[i] = sim.NewText(text);
  }
  *texts = out;
  *count = static_cast<int32_t>(n);
  return call.Done(0);
}

int LOCL_getDefaultEncoding(CorvaneConnection* handle, char** name, int32_t reserved) {
  Call call("LOCL_getDefaultEncoding");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!name) return call.Done(CORVANE_E_ARGUMENT);
  *name = Sim::Get().NewText(c->server->Encoding());
  return call.Done(0);
}

int LOCL_getDefaultLocale(CorvaneConnection* handle, char** locale, int32_t reserved) {
  Call call("LOCL_getDefaultLocale");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!locale) return call.Done(CORVANE_E_ARGUMENT);
  *locale = Sim::Get().NewText(c->server->Root()["defaultLocale"].Str("en_US"));
  return call.Done(0);
}

}  // extern "C"
