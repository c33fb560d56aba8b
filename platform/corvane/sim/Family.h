// Helpers shared by the families of calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Sim.h"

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

// Opens a session of a kind on a connection (blocking or ticketed).
CXP_API int OpenSessionCall(Call& call, CorvaneConnection* handle, CorvaneSession* session,
                            CorvaneTicket* ticket, SessionKind kind);
// Closes a session block of a kind: now (null ticket) or when the ticket ends.
CXP_API int CloseSessionCall(Call& call, CorvaneSession* session, CorvaneTicket* ticket,
                             SessionKind kind);
// Subscribes to events of a kind through an open session.
CXP_API int SubscribeThroughSession(Call& call, CorvaneSession* session, SessionKind kind,
                                    int eventKind, void* callback, void* context,
                                    CorvaneTicket* ticket);

}  // namespace corvanesim
