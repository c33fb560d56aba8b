// Helpers shared by the families of calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Sim.h"
#include "corvane/cxp10_result.h"

namespace corvanesim {

// The server of a session's connection (the session is known to be live).
inline std::shared_ptr<Server> ServerOf(const Session* session) {
  Connection* c = Sim::Get().ConnectionById(session->connection);
  return c ? c->server : nullptr;
}

inline std::string DeviceDetail(int32_t device) { return "device=" + std::to_string(device); }

// Names of an object's members, or the texts of an array.
inline std::vector<std::string> Texts(const Json& list) {
  std::vector<std::string> out;
  if (list.IsObject())
    for (const auto& m : list.Members()) out.push_back(m.first);
  else
    for (const Json& e : list.Elements()) out.push_back(e.Str());
  return out;
}

// One entry of an attribute record: a name, a value (or none), a flag byte
// and, when `nested`, a nested record of its own.
struct Attr {
  std::string name;
  std::string value;
  bool noValue = false;
  unsigned char flag = 0;
  bool nested = false;
  std::vector<Attr> children;
};
// An attribute record in an arena.
CXP_API CorvaneKeyList* BuildKeyList(Arena& arena, const std::vector<Attr>& entries);
// An attribute record the caller frees with freeCorvaneAttributes.
CXP_API CorvaneKeyList* NewAttributes(const std::vector<Attr>& entries);
// The entries of a fixture object: a string member is a value, null no value,
// an object member a nested record.
CXP_API std::vector<Attr> AttrsOf(const Json& object);
// The entries of a caller's record (null names skipped).
CXP_API std::vector<Attr> ReadKeyList(const CorvaneKeyList* list);
// A caller's record as a fixture object (see AttrsOf).
CXP_API Json JsonOf(const CorvaneKeyList* list);
// The element of an array whose member `field` has the text `value`, or null.
CXP_API Json* FindElement(Json& array, const std::string& field, const std::string& value);
// A job of the session's job list ("jobs" of server.json), or null.
inline Json* FindJob(Server& server, const std::string& id) {
  return FindElement(server.Section("jobs"), "id", id);
}
CXP_API bool EqualNoCase(const std::string& a, const std::string& b);
// A text array (corvane_free each and the array, or freeStringList).
inline char** TextArray(const std::vector<std::string>& texts) {
  return Sim::Get().NewTextArray(texts);
}

// Opens a session of a kind on a connection (blocking or ticketed).
CXP_API int OpenSessionCall(Call& call, CorvaneConnection* handle, CorvaneSession* session,
                            CorvaneTicket* ticket, SessionKind kind);
// Closes a session block of a kind: now (null ticket) or when the ticket ends.
CXP_API int CloseSessionCall(Call& call, CorvaneSession* session, CorvaneTicket* ticket,
                             SessionKind kind);

// The open and close calls of a session family that do no more than start and
// end a session (the open with or without a call ticket), inside extern "C".
#define CORVANE_CLOSE_SESSION_CALL(prefix, kind)                                            \
  int prefix##_closeSession(CorvaneSession* session, int32_t) {                             \
    corvanesim::Call call(#prefix "_closeSession");                                          \
    if (!session) return call.Done(CORVANE_E_ARGUMENT);                                      \
    return corvanesim::CloseHandle(call, session->handle, corvanesim::SessionKind::kind);    \
  }
#define CORVANE_SESSION_CALLS(prefix, kind)                                                 \
  int prefix##_openSession(CorvaneConnection* handle, CorvaneSession* session, int32_t) {  \
    corvanesim::Call call(#prefix "_openSession");                                          \
    return corvanesim::OpenSessionCall(call, handle, session, nullptr,                      \
                                       corvanesim::SessionKind::kind);                      \
  }                                                                                         \
  CORVANE_CLOSE_SESSION_CALL(prefix, kind)
#define CORVANE_TICKETED_SESSION_CALLS(prefix, kind)                                        \
  int prefix##_openSession(CorvaneConnection* handle, CorvaneSession* session,              \
                           CorvaneTicket* ticket, int32_t) {                                \
    corvanesim::Call call(#prefix "_openSession");                                          \
    return corvanesim::OpenSessionCall(call, handle, session, ticket,                       \
                                       corvanesim::SessionKind::kind);                      \
  }                                                                                         \
  CORVANE_CLOSE_SESSION_CALL(prefix, kind)
// Subscribes to events of a kind through an open session.
// `filter` (job events): only events whose attributes hold every entry's
// value reach the callback; the filter is read at each delivery, so it must
// live as long as the subscription.
CXP_API int SubscribeThroughSession(Call& call, CorvaneSession* session, SessionKind kind,
                                    int eventKind, void* callback, void* context,
                                    CorvaneTicket* ticket,
                                    const CorvaneKeyList* filter = nullptr);

}  // namespace corvanesim
