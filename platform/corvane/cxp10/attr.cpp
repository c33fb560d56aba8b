// Attribute calls: sessions, keys with options, groups, values and defaults.
#include <algorithm>

#include "../sim/Family.h"
#include "corvane/cxp10.h"
#include "corvane/control.h"

using namespace corvanesim;

extern "C" {

int ATTR_openSession(CorvaneConnection* handle, CorvaneSession* session, CorvaneTicket* ticket,
                     int32_t reserved) {
  Call call("ATTR_openSession");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  uint32_t id = c->id;
  return call.Run(ticket, id, [=] {
    session->handle = Sim::Get().OpenSession(SessionKind::Attribute, id, 0);
    return 0;
  });
}

int ATTR_closeSession(CorvaneSession* session, CorvaneTicket* ticket) {
  Call call("ATTR_closeSession");
  return CloseSessionCall(call, session, ticket, SessionKind::Attribute);
}

int ATTR_getAttributeKey(CorvaneSession* session, int32_t device, const char* name,
                         CorvaneKey** key, char** value, CorvaneTicket* ticket,
                         int32_t reserved) {
  Call call("ATTR_getAttributeKey", DeviceDetail(device) + " key=" + Narrow(name));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Attribute);
  if (!s) return call.Error();
  auto server = ServerOf(s);
  if (!name || !key || device < 0 || device >= server->DeviceCount())
    return call.Done(CORVANE_E_ARGUMENT);
  std::string keyName = name;
  return call.Run(ticket, s->connection, [=] {
    const Json* fixture = server->Device(device)["keys"].Find(keyName);
    if (!fixture) return CORVANE_E_NOT_FOUND;
    *key = NewKey(keyName, *fixture);
    if (value) *value = Sim::Get().NewText((*fixture)["value"].Str());
    return 0;
  });
}

int ATTR_getAttributeKeys(CorvaneSession* session, int32_t device, const char* group,
                          char*** keys, char*** types, int32_t** flags, int32_t* count,
                          CorvaneTicket* ticket) {
  Call call("ATTR_getAttributeKeys", DeviceDetail(device) + " group=" + Narrow(group));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Attribute);
  if (!s) return call.Error();
  auto server = ServerOf(s);
  if (!group || !keys || !count || device < 0 || device >= server->DeviceCount())
    return call.Done(CORVANE_E_ARGUMENT);
  // A group the device does not have is refused at once.
  const Json* group_list = server->Device(device)["groups"].Find(group);
  if (!group_list) return call.Done(CORVANE_E_NO_DATA);
  std::vector<std::string> names = Texts(*group_list);
  return call.Run(ticket, s->connection, [=] {
    Sim& sim = Sim::Get();
    const Json& fixture = server->Device(device)["keys"];
    *keys = sim.NewTextArray(names);
    if (types) {
      char** t = static_cast<char**>(sim.NewBlock(sizeof(char*) * (names.size() + 1)));
      for (std::size_t i = 0; i < names.size(); ++i)
        if (const Json* type = fixture[names[i]].Find("type")) t[i] = sim.NewText(type->Str());
      *types = t;
    }
    if (flags) {
      int32_t* f = static_cast<int32_t*>(sim.NewBlock(sizeof(int32_t) * (names.size() + 1)));
      for (std::size_t i = 0; i < names.size(); ++i)
        f[i] = static_cast<int32_t>(fixture[names[i]]["flags"].Int(0));
      *flags = f;
    }
    *count = static_cast<int32_t>(names.size());
    return 0;
  });
}

int ATTR_getAttributeKeysEx(CorvaneSession* session, int32_t device, const char* group,
                            CorvaneKey*** keys, char*** auxiliary, int32_t* count,
                            CorvaneTicket* ticket, int32_t reserved) {
  Call call("ATTR_getAttributeKeysEx", DeviceDetail(device) + " group=" + Narrow(group));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Attribute);
  if (!s) return call.Error();
  auto server = ServerOf(s);
  if (!group || !keys || !count || device < 0 || device >= server->DeviceCount())
    return call.Done(CORVANE_E_ARGUMENT);
  std::string g = group;
  return call.Run(ticket, s->connection, [=] {
    const Json& dev = server->Device(device);
    const Json* list = dev["groups"].Find(g);
    if (!list) return CORVANE_E_NO_DATA;
    std::vector<std::string> names = Texts(*list);
    Sim& sim = Sim::Get();
    CorvaneKey** array =
        static_cast<CorvaneKey**>(sim.NewBlock(sizeof(CorvaneKey*) * (names.size() + 1)));
    for (std::size_t i = 0; i < names.size(); ++i) array[i] = NewKey(names[i], dev["keys"][names[i]]);
    *keys = array;
    if (auxiliary) {
      char** aux = static_cast<char**>(sim.NewBlock(sizeof(char*) * (names.size() + 1)));
      for (std::size_t i = 0; i < names.size(); ++i)
        aux[i] = sim.NewText(dev["keys"][names[i]]["value"].Str());
      *auxiliary = aux;
    }
    *count = static_cast<int32_t>(names.size());
    return 0;
  });
}

int ATTR_getAttributeValues(CorvaneSession* session, int32_t device, const char* key,
                            char*** values, int32_t** flags, int32_t* count,
                            CorvaneTicket* ticket) {
  Call call("ATTR_getAttributeValues", DeviceDetail(device) + " key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Attribute);
  if (!s) return call.Error();
  auto server = ServerOf(s);
  if (!key || !values || !count || device < 0 || device >= server->DeviceCount())
    return call.Done(CORVANE_E_ARGUMENT);
  std::string k = key;
  return call.Run(ticket, s->connection, [=] {
    const Json* list = server->Device(device)["values"].Find(k);
    if (!list) return CORVANE_E_NOT_FOUND;
    Sim& sim = Sim::Get();
    std::vector<char*> texts;
    for (const Json& v : list->Elements()) {
      const Json& text = v.IsObject() ? v["value"] : v;
      texts.push_back(text.IsNull() ? nullptr : sim.NewText(text.Str()));
    }
    char** array = static_cast<char**>(sim.NewBlock(sizeof(char*) * (texts.size() + 1)));
    std::copy(texts.begin(), texts.end(), array);
    *values = array;
    if (flags) {
      int32_t* f = static_cast<int32_t*>(sim.NewBlock(sizeof(int32_t) * (texts.size() + 1)));
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const Json& v = (*list)[i];
        f[i] = static_cast<int32_t>(v["flags"].Int(v["current"].Bool() ? 1 : 0));
      }
      *flags = f;
    }
    *count = static_cast<int32_t>(texts.size());
    return 0;
  });
}

int ATTR_getDefault(CorvaneSession* session, int32_t device, const char* key, char** value,
                    CorvaneTicket* ticket, int32_t reserved) {
  Call call("ATTR_getDefault", DeviceDetail(device) + " key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Attribute);
  if (!s) return call.Error();
  auto server = ServerOf(s);
  if (!key || !value || device < 0 || device >= server->DeviceCount())
    return call.Done(CORVANE_E_ARGUMENT);
  std::string k = key;
  return call.Run(ticket, s->connection, [=] {
    const Json* d = server->Device(device)["defaults"].Find(k);
    if (!d) return CORVANE_E_NO_DATA;
    *value = Sim::Get().NewText(d->Str());
    return 0;
  });
}

int ATTR_getMultipleDefaults(CorvaneSession* session, int32_t device, char** keys,
                             char*** values, int32_t keyCount, int32_t* valueCount,
                             CorvaneTicket* ticket) {
  Call call("ATTR_getMultipleDefaults", DeviceDetail(device));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Attribute);
  if (!s) return call.Error();
  auto server = ServerOf(s);
  if ((!keys && keyCount > 0) || keyCount < 0 || !values || !valueCount || device < 0 ||
      device >= server->DeviceCount())
    return call.Done(CORVANE_E_ARGUMENT);
  std::vector<std::string> names;
  for (int32_t i = 0; i < keyCount; ++i) names.push_back(Narrow(keys[i]));
  return call.Run(ticket, s->connection, [=] {
    if (!server->Root()["multipleDefaults"].Bool(true)) return CORVANE_E_NO_DATA;
    Sim& sim = Sim::Get();
    const Json& defaults = server->Device(device)["defaults"];
    // A server may answer more values than it was asked for.
    const Json& extra = server->Root()["extraMultipleDefaults"];
    std::size_t n = names.size() + extra.Size();
    char** out = static_cast<char**>(sim.NewBlock(sizeof(char*) * (n + 1)));
    for (std::size_t i = 0; i < names.size(); ++i)
      if (const Json* d = defaults.Find(names[i])) out[i] = sim.NewText(d->Str());
    for (std::size_t i = 0; i < extra.Size(); ++i) out[names.size() + i] = sim.NewText(extra[i].Str());
    *values = out;
    *valueCount = static_cast<int32_t>(n);
    return 0;
  });
}

int ATTR_freeKey(uint64_t session, CorvaneKey* key, int32_t reserved) {
  if (!key) return CORVANE_E_ARGUMENT;
  return Sim::Get().Release(key, Kind::Key) ? 0 : CORVANE_E_ARGUMENT;
}

int ATTR_getEventsEx(CorvaneConnection* handle, CorvaneAttributeEventCallback callback,
                     void* context, CorvaneTicket* ticket, int32_t reserved) {
  Call call("ATTR_getEventsEx");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!ticket || !callback) return call.Done(CORVANE_E_ARGUMENT);
  return call.Done(Sim::Get().Subscribe(ticket, c->id, CORVANE_EVENT_ATTRIBUTE,
                                        reinterpret_cast<void*>(callback), context));
}

}  // extern "C"
