// Global objects ("globalObjects" of server.json: a tree of objects whose
// leaves are job lists [{"id", "title", "number", "master"}]).
#include "../sim/Family.h"
#include "corvane/cxp10_result.h"
#include "corvane/globobj.h"

using namespace corvanesim;

namespace {
// The node at a path, or null.
const Json* Node(const Server& server, const CorvaneObjectPath* path) {
  const Json* node = &server.Root()["globalObjects"];
  for (int32_t i = 0; i < path->count; ++i) {
    if (!path->names || !path->names[i]) return nullptr;
    node = node->Find(path->names[i]);
    if (!node) return nullptr;
  }
  return node;
}

bool ValidPath(const CorvaneObjectPath* path) {
  return path && path->count >= 0 && path->count <= 3 && (path->count == 0 || path->names);
}

bool AnyMaster(const Json& node, long long number) {
  if (node.IsArray()) {
    for (const Json& j : node.Elements())
      if (j["number"].Int(-1) == number && j["master"].Bool(false)) return true;
    return false;
  }
  for (const auto& m : node.Members())
    if (AnyMaster(m.second, number)) return true;
  return false;
}
}  // namespace

extern "C" {

CORVANE_SESSION_CALLS(GLOBOBJ, GlobalObject)

int GLOBOBJ_GetObjList(CorvaneSession* session, const CorvaneObjectPath* path,
                       CorvaneObjectList** objects, int32_t reserved) {
  Call call("GLOBOBJ_GetObjList");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::GlobalObject);
  if (!s) return call.Error();
  if (!ValidPath(path) || !objects) return call.Done(CORVANE_E_ARGUMENT);
  const Json* node = Node(*ServerOf(s), path);
  if (!node || !node->IsObject()) return call.Done(CORVANE_E_NOT_FOUND);
  auto arena = std::make_unique<Arena>();
  CorvaneObjectList* list = arena->New<CorvaneObjectList>();
  list->names = arena->New<char*>(node->Size());
  int32_t n = 0;
  for (const auto& m : node->Members()) list->names[n++] = arena->Text(m.first);
  list->count = n;
  Sim::Get().TrackRecord(list, Kind::ObjectList, std::move(arena));
  *objects = list;
  return call.Done(0);
}

int GLOBOBJ_FreeList(CorvaneConnection* handle, CorvaneObjectList* objects, int32_t reserved) {
  if (!objects) return CORVANE_E_ARGUMENT;
  return Sim::Get().Release(objects, Kind::ObjectList) ? 0 : CORVANE_E_ARGUMENT;
}

int GLOBOBJ_GetJobsEx2(CorvaneSession* session, const CorvaneObjectPath* path,
                       CorvaneObjectJobs** jobs, int32_t reserved) {
  Call call("GLOBOBJ_GetJobsEx2");
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::GlobalObject);
  if (!s) return call.Error();
  if (!ValidPath(path) || !jobs) return call.Done(CORVANE_E_ARGUMENT);
  const Json* node = Node(*ServerOf(s), path);
  if (!node || !node->IsArray()) return call.Done(CORVANE_E_NOT_FOUND);
  auto arena = std::make_unique<Arena>();
  CorvaneObjectJobs* list = arena->New<CorvaneObjectJobs>();
  list->jobs = arena->New<CorvaneObjectJob>(node->Size());
  for (std::size_t i = 0; i < node->Size(); ++i) {
    const Json& j = (*node)[i];
    list->jobs[i].id = arena->Text(j["id"].Str());
    list->jobs[i].title = arena->Text(j["title"].Str());
    list->jobs[i].number = static_cast<int32_t>(j["number"].Int(-1));
  }
  list->count = static_cast<int32_t>(node->Size());
  Sim::Get().TrackRecord(list, Kind::GlobalJobs, std::move(arena));
  *jobs = list;
  return call.Done(0);
}

int GLOBOBJ_FreeJobsEx2(CorvaneConnection* handle, CorvaneObjectJobs* jobs, int32_t reserved) {
  if (!jobs) return CORVANE_E_ARGUMENT;
  return Sim::Get().Release(jobs, Kind::GlobalJobs) ? 0 : CORVANE_E_ARGUMENT;
}

int GLOBOBJ_JobIsMasterEx(CorvaneConnection* handle, int32_t job, int32_t reserved) {
  Call call("GLOBOBJ_JobIsMasterEx", "job=" + std::to_string(job));
  if (call.Fault()) return call.Fault();
  Connection* c = call.Conn(handle);
  if (!c) return call.Error();
  return call.Done(AnyMaster(c->server->Root()["globalObjects"], job) ? 0 : 1);
}

int GLOBOBJ_FreePath(CorvaneConnection* handle, CorvaneObjectPath* path, int32_t reserved) {
  if (!path) return CORVANE_E_ARGUMENT;
  std::lock_guard<std::recursive_mutex> lock(Sim::Get().Mutex());
  if (path->names) {
    for (int32_t i = 0; i < path->count; ++i)
      if (path->names[i]) Sim::Get().Release(path->names[i], Kind::Block);
    Sim::Get().Release(path->names, Kind::Block);
  }
  path->names = nullptr;
  path->count = 0;
  return 0;
}

}  // extern "C"
