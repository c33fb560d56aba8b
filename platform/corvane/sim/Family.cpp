// Routines the families of several libraries share: the logins of the connect
// calls (checked against the fixture), session opening and subscriptions.
#include "Family.h"

#include <cctype>
#include "corvane/control.h"
#include "corvane/cxp10_result.h"

using namespace corvanesim;

namespace {
// The user login's checks against the fixture.
int CheckUser(const Server& server, const std::string& user, const std::string& password) {
  const Json& users = server.Root()["users"];
  if (!users.IsObject()) return 0;
  const Json* u = users.Find(user);
  if (!u || (*u)["password"].Str() != password) return CORVANE_E_LOGIN;
  return 0;
}

int CheckKey(const Json& accepted, const std::string& key) {
  if (!accepted.IsArray()) return 0;
  for (const Json& k : accepted.Elements())
    if (k.Str() == key) return 0;
  return CORVANE_E_CLIENT_KEY;
}

int CheckApplication(const Server& server, const std::string& application,
                     const std::string& identity) {
  const Json& apps = server.Root()["applications"];
  if (!apps.IsObject()) return 0;
  const Json* a = apps.Find(application);
  return a && a->Str() == identity ? 0 : CORVANE_E_CLIENT_KEY;
}
}  // namespace

namespace corvanesim {
int ConnectServer(Call& call, const char* address, const std::string& user,
                          const std::string& password, bool application,
                          const std::string& applicationName, const std::string& identity,
                          const std::string* clientKey, int32_t timeout,
                          CorvaneConnection* record, CorvaneConnection** out) {
  if (call.Fault()) return call.Fault();
  if (!address || (!record && !out)) return call.Done(CORVANE_E_ARGUMENT);
  if (int late = call.SpendTime(timeout)) return call.Done(late);
  return call.Done(Login(address, user, password, application, applicationName, identity,
                         clientKey, timeout, record, out));
}

int Login(const std::string& address, const std::string& user, const std::string& password,
          bool application, const std::string& applicationName, const std::string& identity,
          const std::string* clientKey, int32_t timeout, CorvaneConnection* record,
          CorvaneConnection** out) {
  std::shared_ptr<Server> server = Sim::Get().FindServer(address);
  if (!server) return CORVANE_E_UNREACHABLE;
  // The older application login names no application: a server that checks
  // applications refuses it.
  int check = !application ? CheckUser(*server, user, password)
              : applicationName.empty()
                  ? (server->Root()["applications"].IsObject() ? CORVANE_E_CLIENT_KEY : 0)
                  : CheckApplication(*server, applicationName, identity);
  // A server that asks for client keys refuses the older user login, which
  // carries none.
  if (check == 0 && !application)
    check = CheckKey(server->Root()["clientKeys"], clientKey ? *clientKey : std::string());
  if (check != 0) return check;
  Connection* c = Sim::Get().Connect(server, record, user, application, timeout);
  if (out) *out = c->record;
  return 0;
}
}  // namespace corvanesim


namespace corvanesim {
// Opens a session of a kind on a connection (blocking or ticketed).
int OpenSessionCall(Call& call, CorvaneConnection* handle, CorvaneSession* session,
                            CorvaneTicket* ticket, SessionKind kind) {
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  uint32_t id = c->id;
  return call.Run(ticket, id, [=] {
    // The caller may test the record from other threads meanwhile.
    __atomic_store_n(&session->handle, Sim::Get().OpenSession(kind, id, 0), __ATOMIC_RELEASE);
    return 0;
  });
}

int CloseSessionCall(Call& call, CorvaneSession* session, CorvaneTicket* ticket,
                     SessionKind kind) {
  if (call.Fault()) return call.Fault();
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  const uintptr_t handle = __atomic_load_n(&session->handle, __ATOMIC_ACQUIRE);
  if (!ticket) {
    uintptr_t word = handle;
    const int result = CloseHandle(call, word, kind);
    __atomic_store_n(&session->handle, word, __ATOMIC_RELEASE);
    return result;
  }
  Session* s = handle ? Sim::Get().FindSession(handle) : nullptr;
  if (!s || s->kind != kind) return call.Done(CORVANE_E_NO_SESSION);
  uintptr_t* word = &session->handle;
  return call.Run(ticket, 0, [=] {
    Sim& sim = Sim::Get();
    const uintptr_t current = __atomic_load_n(word, __ATOMIC_ACQUIRE);
    Session* open = sim.FindSession(current);
    Connection* c = open ? sim.ConnectionById(open->connection) : nullptr;
    int result = !open ? CORVANE_E_NO_SESSION : !c ? CORVANE_E_CONNECTION_LOST : c->lost;
    sim.CloseSession(current);
    __atomic_store_n(word, uintptr_t{0}, __ATOMIC_RELEASE);
    return result;
  });
}

// Subscribes to events of a kind through an open session.
int SubscribeThroughSession(Call& call, CorvaneSession* session, SessionKind kind,
                                    int eventKind, void* callback, void* context,
                                    CorvaneTicket* ticket, const CorvaneKeyList* filter) {
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, kind);
  if (!s) return call.Error();
  if (!ticket || !callback) return call.Done(CORVANE_E_ARGUMENT);
  return call.Done(Sim::Get().Subscribe(ticket, s->connection, eventKind, callback, context, filter));
}
}  // namespace corvanesim


namespace corvanesim {

CorvaneKeyList* BuildKeyList(Arena& arena, const std::vector<Attr>& entries) {
  CorvaneKeyList* list = arena.New<CorvaneKeyList>();
  std::size_t n = entries.size();
  list->names = arena.New<char*>(n);
  list->values = arena.New<char*>(n);
  list->flags = arena.New<unsigned char>(n);
  list->children = arena.New<CorvaneKeyList*>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Attr& a = entries[i];
    list->names[i] = arena.Text(a.name);
    if (!a.noValue) list->values[i] = arena.Text(a.value);
    list->flags[i] = a.flag;
    if (a.nested) list->children[i] = BuildKeyList(arena, a.children);
  }
  list->count = static_cast<int32_t>(n);
  return list;
}

CorvaneKeyList* NewAttributes(const std::vector<Attr>& entries) {
  auto arena = std::make_unique<Arena>();
  CorvaneKeyList* list = BuildKeyList(*arena, entries);
  Sim::Get().TrackRecord(list, Kind::Attributes, std::move(arena));
  return list;
}

std::vector<Attr> AttrsOf(const Json& object) {
  std::vector<Attr> out;
  for (const auto& m : object.Members()) {
    Attr a;
    a.name = m.first;
    if (m.second.IsObject()) {
      a.noValue = true;
      a.nested = true;
      a.children = AttrsOf(m.second);
    } else if (m.second.IsNull()) {
      a.noValue = true;
    } else {
      a.value = m.second.Str();
    }
    out.push_back(std::move(a));
  }
  return out;
}

std::vector<Attr> ReadKeyList(const CorvaneKeyList* list) {
  std::vector<Attr> out;
  if (!list || list->count <= 0 || !list->names) return out;
  for (int32_t i = 0; i < list->count; ++i) {
    if (!list->names[i]) continue;
    Attr a;
    a.name = list->names[i];
    const char* v = list->values ? list->values[i] : nullptr;
    a.noValue = v == nullptr;
    if (v) a.value = v;
    a.flag = list->flags ? list->flags[i] : 0;
    const CorvaneKeyList* child = list->children ? list->children[i] : nullptr;
    if (child) {
      a.nested = true;
      a.children = ReadKeyList(child);
    }
    out.push_back(std::move(a));
  }
  return out;
}

namespace {
Json JsonOfAttrs(const std::vector<Attr>& entries) {
  Json out = Json::MakeObject();
  for (const Attr& a : entries) {
    if (a.nested) out.Set(a.name, JsonOfAttrs(a.children));
    else if (a.noValue) out.Set(a.name, Json());
    else out.Set(a.name, Json::MakeString(a.value));
  }
  return out;
}
}  // namespace

Json JsonOf(const CorvaneKeyList* list) { return JsonOfAttrs(ReadKeyList(list)); }

Json* FindElement(Json& array, const std::string& field, const std::string& value) {
  if (!array.IsArray()) return nullptr;
  for (Json& e : array.MutableElements())
    if (e[field].Str() == value) return &e;
  return nullptr;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace corvanesim
