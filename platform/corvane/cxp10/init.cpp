// Library start, memory, connections, tickets, discovery and directory names.
#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "../sim/Sim.h"
#include "corvane/control.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

namespace {
int g_loads = 0;
}  // namespace

extern "C" {

int corvane_load(void) {
  Call call("corvane_load");
  ++g_loads;
  return call.Done(0);
}

int corvane_unload(void) {
  Call call("corvane_unload");
  if (g_loads > 0) --g_loads;
  return call.Done(0);
}

void* corvane_calloc(size_t count, size_t size) {
  if (size && count > SIZE_MAX / size) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  return Sim::Get().NewBlock(count * size);
}

void corvane_free(void* block) {
  if (block) Sim::Get().Release(block, Kind::Block, Kind::Attributes);
}

void freeStringList(char** list, int32_t count) {
  if (!list) return;
  for (int32_t i = 0; i < count; ++i)
    if (list[i]) Sim::Get().Release(list[i], Kind::Block);
  Sim::Get().Release(list, Kind::Block);
}

void freeCorvaneAttributes(CorvaneKeyList* attributes) {
  if (attributes) Sim::Get().Release(attributes, Kind::Attributes);
}

int INIT_connectUTF8(const char* address, const char* user, const char* password,
                     const char* clientName, const char* clientKey, const char* protocol,
                     int32_t port, int32_t secondaryPort, int32_t timeout, int32_t retries,
                     int32_t options, CorvaneConnection** handle, int32_t reserved) {
  Call call("INIT_connectUTF8", "address=" + Narrow(address));
  if (handle) *handle = nullptr;
  std::string key = Narrow(clientKey);
  return ConnectServer(call, address, Narrow(user), Narrow(password), false, std::string(),
                       std::string(), &key, timeout, nullptr, handle);
}

int INIT_connectToNonStandardServer(const char* address, const char* user, const char* password,
                                    const char* protocol, int32_t port, int32_t secondaryPort,
                                    int32_t timeout, CorvaneConnection* handle,
                                    int32_t reserved) {
  Call call("INIT_connectToNonStandardServer", "address=" + Narrow(address));
  if (!handle) return call.Done(CORVANE_E_ARGUMENT);
  return ConnectServer(call, address, Narrow(user), Narrow(password), false, std::string(),
                       std::string(), nullptr, timeout, handle, nullptr);
}

static int DisconnectCall(const char* name, CorvaneConnection* handle, CorvaneTicket* ticket) {
  Call call(name);
  if (call.Fault()) return call.Fault();
  if (!Sim::Get().FindConnection(handle)) return call.Done(CORVANE_E_INVALID_HANDLE);
  return call.Run(ticket, 0, [=] {
    Connection* c = Sim::Get().FindConnection(handle);
    if (!c) return CORVANE_E_INVALID_HANDLE;
    int lost = c->lost;
    Sim::Get().Disconnect(handle);
    return lost;
  });
}

int INIT_disconnect(CorvaneConnection* handle, int32_t reserved) {
  return DisconnectCall("INIT_disconnect", handle, nullptr);
}

int INIT_disconnectFromServer(CorvaneConnection* handle, CorvaneTicket* ticket) {
  return DisconnectCall("INIT_disconnectFromServer", handle, ticket);
}

int INIT_setTimeout(CorvaneConnection* handle, int32_t seconds, int32_t reserved) {
  Call call("INIT_setTimeout", "seconds=" + std::to_string(seconds));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  c->timeout = seconds;
  handle->timeout = seconds;
  return call.Done(0);
}

int INIT_getTimeout(CorvaneConnection* handle, int32_t* seconds, int32_t reserved) {
  Call call("INIT_getTimeout");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!seconds) return call.Done(CORVANE_E_ARGUMENT);
  *seconds = c->timeout;
  return call.Done(0);
}

int INIT_handleIsValid(CorvaneConnection* handle, int32_t reserved) {
  Call call("INIT_handleIsValid");
  if (call.Fault()) return call.Fault();
  return call.Conn(handle) ? call.Done(0) : call.Error();
}

int INIT_serverIsReady(CorvaneConnection* handle, int32_t reserved) {
  Call call("INIT_serverIsReady");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (c->server->notReadyPolls > 0) {
    --c->server->notReadyPolls;
    return call.Done(CORVANE_E_NOT_READY);
  }
  return call.Done(0);
}

int INIT_monitorServer(CorvaneConnection* handle, int32_t interval, int32_t timeout,
                       CorvaneTicket* ticket, int32_t reserved) {
  Call call("INIT_monitorServer");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!ticket) return call.Done(CORVANE_E_ARGUMENT);
  return call.Done(Sim::Get().Subscribe(ticket, c->id, CORVANE_EVENT_MONITOR, nullptr, nullptr));
}

int NB_checkTicket(CorvaneTicket* ticket, float* percent, int32_t reserved, int32_t* result) {
  Sim& sim = Sim::Get();
  std::lock_guard<std::recursive_mutex> lock(sim.Mutex());
  int fault = 0, onTicket = 0;
  sim.TakeFault("NB_checkTicket", fault, onTicket);
  if (fault) {
    sim.Log("NB_checkTicket -> " + std::to_string(fault), "NB_checkTicket");
    return fault;
  }
  return sim.CheckTicket(ticket, percent, result);
}

int NB_cancel_block_destroy(CorvaneTicket* ticket) {
  {
    Call call("NB_cancel_block_destroy");
    if (call.Fault()) return call.Fault();
    if (!ticket) return call.Done(CORVANE_E_ARGUMENT);
    call.Done(0);
  }
  return Sim::Get().DestroyTicket(ticket);
}

int NB_block(CorvaneTicket* ticket) {
  Sim& sim = Sim::Get();
  {
    std::lock_guard<std::recursive_mutex> lock(sim.Mutex());
    int fault = 0, onTicket = 0;
    sim.TakeFault("NB_block", fault, onTicket);
    if (fault) {
      sim.Log("NB_block -> " + std::to_string(fault), "NB_block");
      return fault;
    }
  }
  int result = sim.BlockTicket(ticket);
  std::lock_guard<std::recursive_mutex> lock(sim.Mutex());
  sim.Log("NB_block -> " + std::to_string(result), "NB_block");
  return result;
}

int NB_destroy(CorvaneTicket* ticket) {
  {
    Call call("NB_destroy");
    if (call.Fault()) return call.Fault();
    if (!ticket) return call.Done(CORVANE_E_ARGUMENT);
    call.Done(0);
  }
  return Sim::Get().DestroyTicket(ticket);
}

int NB_registerCallback(CorvaneTicket* ticket, void* context, CorvaneMonitorCallback callback) {
  Call call("NB_registerCallback");
  if (call.Fault()) return call.Fault();
  return call.Done(Sim::Get().RegisterMonitorCallback(ticket, context, callback));
}

int DISCOV_isHostLocal(const char* host, int32_t* local, int32_t reserved) {
  Call call("DISCOV_isHostLocal");
  if (call.Fault()) return call.Fault();
  if (!host || !local) return call.Done(CORVANE_E_ARGUMENT);
  std::string h = host;
  char name[HOST_NAME_MAX + 1] = {0};
  gethostname(name, sizeof name - 1);
  bool yes = h == "." || strcasecmp(h.c_str(), "localhost") == 0 || h == "::1" ||
             h.compare(0, 4, "127.") == 0 || (name[0] && strcasecmp(h.c_str(), name) == 0);
  *local = yes ? 1 : 0;
  return call.Done(0);
}

int AUTH_setLdapNameEx(const char* user, const char* domain, char** name) {
  Call call("AUTH_setLdapNameEx");
  if (call.Fault()) return call.Fault();
  if (!user || !name) return call.Done(CORVANE_E_ARGUMENT);
  std::string d = Narrow(domain);
  *name = Sim::Get().NewText(d.empty() ? std::string(user) : std::string(user) + "@" + d);
  return call.Done(0);
}

}  // extern "C"
