// Feature classes of the server ("featureClasses" of server.json: class ->
// name -> texts).
#include "../sim/Family.h"
#include "corvane/cxp10_result.h"
#include "corvane/gasetup.h"

using namespace corvanesim;

extern "C" {

CORVANE_SESSION_CALLS(GA, FeatureClass)

int GA_getFeatureClassValue(CorvaneSession* session, const char* featureClass, const char* name,
                            char*** texts, int32_t* count, int32_t reserved) {
  Call call("GA_getFeatureClassValue", "class=" + Narrow(featureClass) + " name=" + Narrow(name));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::FeatureClass);
  if (!s) return call.Error();
  if (!featureClass || !name || !texts || !count) return call.Done(CORVANE_E_ARGUMENT);
  const Json* v = ServerOf(s)->Root()["featureClasses"][featureClass].Find(name);
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  std::vector<std::string> list = v->IsArray() ? Texts(*v) : std::vector<std::string>{v->Str()};
  *texts = TextArray(list);
  *count = static_cast<int32_t>(list.size());
  return call.Done(0);
}

}  // extern "C"
