// Paper-catalog calls: system-configuration properties.
#include "../sim/Family.h"
#include "corvane/cxp10_result.h"
#include "corvane/pcat.h"

using namespace corvanesim;

extern "C" {

int PCAT_getSysConfigProperty(CorvaneConnection* handle, const char* name, char** value,
                              int32_t reserved) {
  Call call("PCAT_getSysConfigProperty", "name=" + Narrow(name));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  if (!name || !value) return call.Done(CORVANE_E_ARGUMENT);
  const Json* v = c->server->Root()["sysconfig"].Find(name);
  *value = v ? Sim::Get().NewText(v->Str()) : nullptr;
  return call.Done(0);
}

}  // extern "C"
