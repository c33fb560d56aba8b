// Application logins, the system dictionary, printer descriptions and special
// events.
#include <fstream>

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
                 CorvaneTicket* ticket) {
  Call call("ZQNM_connect", "address=" + Narrow(address));
  if (call.Fault()) return call.Fault();
  if (!handle || !address) return call.Done(CORVANE_E_ARGUMENT);
  if (!ticket)
    return ConnectServer(call, address, std::string(), std::string(), true, std::string(),
                         std::string(), nullptr, timeout, handle, nullptr);
  std::string a = address;
  return call.Run(ticket, 0, [=] {
    return Login(a, std::string(), std::string(), true, std::string(), std::string(), nullptr,
                 timeout, handle, nullptr);
  });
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

int ZQNM_getPPDEx(CorvaneConnection* handle, int32_t device, const char* kind,
                  const char* locale, const char* path, CorvaneTicket* ticket) {
  Call call("ZQNM_getPPDEx", DeviceDetail(device) + " kind=" + Narrow(kind) +
                                 " locale=" + Narrow(locale));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  auto server = c->server;
  if (!path || !*path || device < 0 || device >= server->DeviceCount())
    return call.Done(CORVANE_E_ARGUMENT);
  std::string target = path;
  return call.Run(ticket, c->id, [=] {
    const Json& ppd = server->Device(device)["ppd"];
    if (!ppd.IsString()) return CORVANE_E_NO_DATA;
    std::ifstream in(server->Folder() + "/" + ppd.Str(), std::ios::binary);
    if (!in) return CORVANE_E_NO_DATA;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return CORVANE_E_FAILED;
    out << in.rdbuf();
    return out ? 0 : CORVANE_E_FAILED;
  });
}

int SPECIAL_getEventsEx2(CorvaneSession* jobSession, CorvaneSpecialEventCallback callback,
                         void* context, CorvaneTicket* ticket, int32_t reserved) {
  Call call("SPECIAL_getEventsEx2");
  return SubscribeThroughSession(call, jobSession, SessionKind::Job, CORVANE_EVENT_SPECIAL,
                                 reinterpret_cast<void*>(callback), context, ticket);
}

}  // extern "C"
