// Client defaults of a device ("clientDefaults" of the device: [{"key",
// "marker", "default", "values"}]) walked key by key, and the library's
// interface version ("colour" of server.json: "clientDefaultsVersion").
#include <cstring>

#include "../sim/Family.h"
#include "corvane/zqn_color.h"

using namespace corvanesim;

namespace {
const Json& Keys(Session& s) { return ServerOf(&s)->Device(s.device)["clientDefaults"]; }

const Json* Current(Session& s) {
  const Json& keys = Keys(s);
  if (s.cursor < 0 || static_cast<std::size_t>(s.cursor) >= keys.Size()) return nullptr;
  return &keys[static_cast<std::size_t>(s.cursor)];
}
}  // namespace

extern "C" {

int CLDF_query_api_version(CorvaneConnection* handle, int32_t* major, int32_t* minor,
                           int32_t reserved) {
  Call call("CLDF_query_api_version");
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!major || !minor) return call.Done(CORVANE_E_ARGUMENT);
  const Json& v = c->server->Root()["colour"]["clientDefaultsVersion"];
  if (!v.IsArray()) return call.Done(CORVANE_E_NO_DATA);
  *major = static_cast<int32_t>(v[0].Int(-1));
  *minor = static_cast<int32_t>(v[1].Int(-1));
  return call.Done(0);
}

int CLDF_openSession(CorvaneConnection* handle, const char* device, const char* a, const char* b,
                     const char* c, const char* d, int32_t mode, CorvaneSession* session,
                     int32_t reserved) {
  Call call("CLDF_openSession", "device=" + Narrow(device) + " mode=" + std::to_string(mode));
  if (call.Fault()) return call.Fault();
  Connection* conn = call.Conn(handle);
  if (!conn) return call.Error();
  if (!device || !session) return call.Done(CORVANE_E_ARGUMENT);
  int index = -1;
  for (int i = 0; i < conn->server->DeviceCount(); ++i)
    if (conn->server->Device(i)["name"].Str() == device) index = i;
  if (index < 0) return call.Done(CORVANE_E_ARGUMENT);
  session->handle = Sim::Get().OpenSession(SessionKind::ClientDefaults, conn->id, index);
  return call.Done(0);
}

int CLDF_closeSession(CorvaneSession* session, int32_t reserved) {
  Call call("CLDF_closeSession");
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  return CloseHandle(call, session->handle, SessionKind::ClientDefaults);
}

int CLDF_setNextKey(CorvaneSession* session, int32_t reserved) {
  Call call("CLDF_setNextKey");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::ClientDefaults);
  if (!s) return call.Error();
  if (static_cast<std::size_t>(s->cursor + 1) >= Keys(*s).Size()) {
    s->cursor = static_cast<int>(Keys(*s).Size());
    return call.Done(CORVANE_E_NO_DATA);
  }
  ++s->cursor;
  s->valueCursor = 0;
  return call.Done(0);
}

int CLDF_setCurrentKey(CorvaneSession* session, const char* key, int32_t reserved) {
  Call call("CLDF_setCurrentKey", "key=" + Narrow(key));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::ClientDefaults);
  if (!s) return call.Error();
  if (!key) return call.Done(CORVANE_E_ARGUMENT);
  const Json& keys = Keys(*s);
  for (std::size_t i = 0; i < keys.Size(); ++i)
    if (keys[i]["key"].Str() == key) {
      s->cursor = static_cast<int>(i);
      s->valueCursor = 0;
      return call.Done(0);
    }
  return call.Done(CORVANE_E_NO_DATA);
}

int CLDF_getCurrentKey(CorvaneSession* session, char* buffer, int32_t reserved) {
  Call call("CLDF_getCurrentKey");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::ClientDefaults);
  if (!s) return call.Error();
  if (!buffer) return call.Done(CORVANE_E_ARGUMENT);
  const Json* k = Current(*s);
  if (!k) return call.Done(CORVANE_E_NO_DATA);
  std::string text = (*k)["marker"].Str("*") + (*k)["key"].Str();
  std::memset(buffer, 0, 32);
  std::strncpy(buffer, text.c_str(), 31);
  return call.Done(0);
}

int CLDF_getDefaultValue(CorvaneSession* session, char** text, int32_t reserved) {
  Call call("CLDF_getDefaultValue");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::ClientDefaults);
  if (!s) return call.Error();
  if (!text) return call.Done(CORVANE_E_ARGUMENT);
  const Json* k = Current(*s);
  if (!k || !k->Has("default") || (*k)["default"].IsNull()) return call.Done(CORVANE_E_NO_DATA);
  *text = Sim::Get().NewText((*k)["default"].Str());
  return call.Done(0);
}

int CLDF_getNextValue(CorvaneSession* session, char** text, int32_t reserved) {
  Call call("CLDF_getNextValue");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::ClientDefaults);
  if (!s) return call.Error();
  if (!text) return call.Done(CORVANE_E_ARGUMENT);
  const Json* k = Current(*s);
  if (!k) return call.Done(CORVANE_E_NO_DATA);
  const Json& values = (*k)["values"];
  if (static_cast<std::size_t>(s->valueCursor) >= values.Size()) return call.Done(CORVANE_E_NO_DATA);
  *text = Sim::Get().NewText(values[static_cast<std::size_t>(s->valueCursor)].Str());
  ++s->valueCursor;
  return call.Done(static_cast<std::size_t>(s->valueCursor) == values.Size() ? 5 : 0);
}

}  // extern "C"
