// Device calls: count, names, information, messages and device events.
#include "../sim/Family.h"
#include "corvane/control.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

namespace {
int NameList(const char* name, CorvaneConnection* handle, char*** names, int32_t* count,
             bool pretty) {
  Call call(name);
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!names || !count) return call.Done(CORVANE_E_ARGUMENT);
  std::vector<std::string> texts;
  for (int i = 0; i < c->server->DeviceCount(); ++i) {
    const Json& d = c->server->Device(i);
    texts.push_back(pretty && d.Has("prettyName") ? d["prettyName"].Str() : d["name"].Str());
  }
  *names = Sim::Get().NewTextArray(texts);
  *count = static_cast<int32_t>(texts.size());
  return call.Done(0);
}
}  // namespace

extern "C" {

int DEV_getNumDevices(CorvaneConnection* handle, int32_t* count, CorvaneTicket* ticket,
                      int32_t reserved) {
  Call call("DEV_getNumDevices");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!count) return call.Done(CORVANE_E_ARGUMENT);
  auto server = c->server;
  return call.Run(ticket, c->id, [=] {
    *count = server->DeviceCount();
    return 0;
  });
}

int DEV_getDeviceNameList(CorvaneConnection* handle, char*** names, int32_t* count,
                          int32_t reserved) {
  return NameList("DEV_getDeviceNameList", handle, names, count, false);
}

int DEV_getPrettyDeviceNameList(CorvaneConnection* handle, char*** names, int32_t* count,
                                int32_t reserved) {
  return NameList("DEV_getPrettyDeviceNameList", handle, names, count, true);
}

int DEV_getInfo(CorvaneConnection* handle, int32_t device, CorvaneDeviceInfo** info,
                CorvaneTicket* ticket, int32_t reserved) {
  Call call("DEV_getInfo", DeviceDetail(device));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  auto server = c->server;
  if (!info || device < 0 || device >= server->DeviceCount()) return call.Done(CORVANE_E_ARGUMENT);
  return call.Run(ticket, c->id, [=] {
    const Json& d = server->Device(device);
    const Json& i = d["info"];
    auto arena = std::make_unique<Arena>();
    CorvaneDeviceInfo* r = arena->New<CorvaneDeviceInfo>();
    r->id = static_cast<int32_t>(i["id"].Int(device));
    r->kind = static_cast<int32_t>(i["kind"].Int(0));
    r->number1 = static_cast<int32_t>(i["numbers"][0].Int(0));
    r->number2 = static_cast<int32_t>(i["numbers"][1].Int(0));
    r->name = arena->Text(d["name"].Str());
    r->description = arena->Text(i["description"].Str());
    Sim::Get().TrackRecord(r, Kind::DeviceInfo, std::move(arena));
    *info = r;
    return 0;
  });
}

int DEV_freeInfo(CorvaneConnection* handle, CorvaneDeviceInfo* info, int32_t reserved) {
  if (!info) return CORVANE_E_ARGUMENT;
  return Sim::Get().Release(info, Kind::DeviceInfo) ? 0 : CORVANE_E_ARGUMENT;
}

int DEV_getMessages(CorvaneConnection* handle, int32_t device, char** first, char** second,
                    CorvaneTicket* ticket, int32_t reserved) {
  Call call("DEV_getMessages", DeviceDetail(device));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  auto server = c->server;
  if (!first || !second || device < 0 || device >= server->DeviceCount())
    return call.Done(CORVANE_E_ARGUMENT);
  return call.Run(ticket, c->id, [=] {
    const Json& m = server->Device(device)["messages"];
    *first = m[0].IsNull() ? nullptr : Sim::Get().NewText(m[0].Str());
    *second = m[1].IsNull() ? nullptr : Sim::Get().NewText(m[1].Str());
    return 0;
  });
}

int DEV_getEventsEx(CorvaneConnection* handle, CorvaneDeviceEventCallback callback,
                    void* context, CorvaneTicket* ticket, int32_t reserved) {
  Call call("DEV_getEventsEx");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!ticket || !callback) return call.Done(CORVANE_E_ARGUMENT);
  return call.Done(Sim::Get().Subscribe(ticket, c->id, CORVANE_EVENT_DEVICE,
                                        reinterpret_cast<void*>(callback), context));
}

int DEV_getEvents2(CorvaneConnection* handle, CorvaneDeviceEventCallback callback, void* context,
                   int32_t mode, CorvaneTicket* ticket, int32_t reserved) {
  Call call("DEV_getEvents2");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!ticket || !callback) return call.Done(CORVANE_E_ARGUMENT);
  return call.Done(Sim::Get().Subscribe(ticket, c->id, CORVANE_EVENT_DEVICE,
                                        reinterpret_cast<void*>(callback), context));
}

int DEV_getCurrentEvents2(CorvaneConnection* handle, int32_t mode, int32_t** codes, char*** texts,
                          int32_t* count, int32_t flags, int32_t reserved) {
  Call call("DEV_getCurrentEvents2");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!codes || !texts || !count) return call.Done(CORVANE_E_ARGUMENT);
  // "currentMessages": [{"code", "text"}] of the server, in its order.
  const Json& list = c->server->Root()["currentMessages"];
  Sim& sim = Sim::Get();
  std::size_t n = list.Size();
  auto* numbers = static_cast<int32_t*>(sim.NewBlock(sizeof(int32_t) * (n ? n : 1)));
  auto* array = static_cast<char**>(sim.NewBlock(sizeof(char*) * (n ? n : 1)));
  for (std::size_t i = 0; i < n; ++i) {
    numbers[i] = static_cast<int32_t>(list[i]["code"].Int(0));
    if (!list[i]["text"].IsNull()) array[i] = sim.NewText(list[i]["text"].Str());
  }
  *codes = numbers;
  *texts = array;
  *count = static_cast<int32_t>(n);
  return call.Done(0);
}

}  // extern "C"
