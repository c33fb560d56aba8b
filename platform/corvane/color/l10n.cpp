// Language sessions of the colour library, named by device name.
#include "../sim/Family.h"
#include "corvane/cxp10_result.h"
#include "corvane/zqn_color.h"

using namespace corvanesim;

extern "C" {

int L10N_openSession(CorvaneConnection* handle, const char* device, const char* locale,
                     const char* encoding, CorvaneLocaleSession* session, int32_t reserved) {
  Call call("L10N_openSession", "device=" + Narrow(device) + " locale=" + Narrow(locale));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!device || !session) return call.Done(CORVANE_E_ARGUMENT);
  int index = -1;
  for (int i = 0; i < c->server->DeviceCount(); ++i) {
    const Json& d = c->server->Device(i);
    if (d["name"].Str() == device || d["prettyName"].Str() == device) index = i;
  }
  if (index < 0) return call.Done(CORVANE_E_ARGUMENT);
  if (!c->server->OffersLocale(Narrow(locale))) return call.Done(CORVANE_E_LANGUAGE);
  uint64_t id = Sim::Get().OpenSession(SessionKind::Language, c->id, index);
  Session* s = Sim::Get().FindSession(id);
  s->locale = Narrow(locale);
  s->encoding = Narrow(encoding);
  session->handle = id;
  session->device = index;
  return call.Done(0);
}

int L10N_closeSession(CorvaneLocaleSession* session, int32_t reserved) {
  Call call("L10N_closeSession");
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  return CloseHandle(call, session->handle, SessionKind::Language);
}

int L10N_getString(CorvaneLocaleSession* session, const char* key, char** text,
                   int32_t reserved) {
  Call call("L10N_getString", "key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Session* s = call.Locale(session, SessionKind::Language);
  if (!s) return call.Error();
  if (!key || !text) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  const Json* table = server->Strings(s->locale);
  const Json* t = table ? (*table)["L10N"].Find(key) : nullptr;
  if (!t) t = table ? (*table)[""].Find(key) : nullptr;
  if (!t) return call.Done(CORVANE_E_NO_DATA);
  *text = Sim::Get().NewText(Sim::Encode(t->Str(), s->encoding));
  return call.Done(0);
}

}  // extern "C"
