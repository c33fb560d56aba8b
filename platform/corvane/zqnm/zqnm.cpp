// Application logins, the system dictionary and special events.
#include "../sim/Family.h"
#include "corvane/control.h"
#include "corvane/cxp10_result.h"
#include "corvane/zqnm.h"

using namespace corvanesim;

extern "C" {

int ZQNM_connectUTF8(const char* address, const char* user, const char* application,
                     const char* identity, int32_t timeout, int32_t port,
                     CorvaneConnection** handle, int32_t reserved) {
  Call call("ZQNM_connectUTF8", "address=" + Narrow(address));
  if (handle) *handle = nullptr;
  return ConnectServer(call, address, Narrow(user), std::string(), true, Narrow(application),
                       Narrow(identity), nullptr, timeout, nullptr, handle);
}

int ZQNM_connect(const char* address, int32_t timeout, int32_t port, CorvaneConnection* handle,
                 int32_t reserved) {
  Call call("ZQNM_connect", "address=" + Narrow(address));
  if (!handle) return call.Done(CORVANE_E_ARGUMENT);
  return ConnectServer(call, address, std::string(), std::string(), true, std::string(),
                       std::string(), nullptr, timeout, handle, nullptr);
}

int ZQNM_dictRead(CorvaneConnection* handle, const char* section, const char* key, char** value,
                  int32_t reserved) {
  Call call("ZQNM_dictRead", "section=" + Narrow(section) + " key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!section || !key || !value) return call.Done(CORVANE_E_ARGUMENT);
  const Json* v = c->server->Root()["dictionary"][section].Find(key);
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  *value = Sim::Get().NewText(v->Str());
  return call.Done(0);
}

int SPECIAL_getEventsEx2(CorvaneSession* jobSession, CorvaneSpecialEventCallback callback,
                         void* context, CorvaneTicket* ticket, int32_t reserved) {
  Call call("SPECIAL_getEventsEx2");
  return SubscribeThroughSession(call, jobSession, SessionKind::Job, CORVANE_EVENT_SPECIAL,
                                 reinterpret_cast<void*>(callback), context, ticket);
}

}  // extern "C"
