// User authentication against the fixture's users and their print rights.
#include "../sim/Family.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

extern "C" {

CORVANE_SESSION_CALLS(AUTH, Authentication)

int AUTH_verifyPasswordUTF8(CorvaneConnection* handle, const char* user, const char* password,
                            int32_t reserved) {
  // The log names the user only: no password is ever written.
  Call call("AUTH_verifyPasswordUTF8", "user=" + Narrow(user));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!user || !password) return call.Done(CORVANE_E_ARGUMENT);
  const Json* u = c->server->Root()["users"].Find(user);
  if (!u || (*u)["password"].Str() != password) return call.Done(CORVANE_E_LOGIN);
  return call.Done(0);
}

int AUTH_getUserRights(CorvaneSession* session, const char* user, char*** rights,
                       int32_t* count, int32_t reserved) {
  Call call("AUTH_getUserRights", "user=" + Narrow(user));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Authentication);
  if (!s) return call.Error();
  if (!user || !rights || !count) return call.Done(CORVANE_E_ARGUMENT);
  const Json* u = ServerOf(s)->Root()["users"].Find(user);
  if (!u) return call.Done(CORVANE_E_NOT_FOUND);
  std::vector<std::string> list = Texts((*u)["rights"]);
  *rights = TextArray(list);
  *count = static_cast<int32_t>(list.size());
  return call.Done(0);
}

}  // extern "C"
