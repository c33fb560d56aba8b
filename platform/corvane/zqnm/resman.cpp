// The server's resource store: resources of a type with a record (attributes
// and nested settings groups), single settings and files. Resources live in
// "resources" of server.json (type -> [{"name", "record", "settings",
// "files", "flagged"}]); what a session creates, edits or adds persists until
// the servers are reloaded.
#include <sys/stat.h>

#include <fstream>

#include "../sim/Family.h"
#include "corvane/cxp10_result.h"
#include "corvane/zqnm.h"

using namespace corvanesim;

namespace {
struct Store {
  Session* session = nullptr;
  std::shared_ptr<Server> server;
};

Store Open(Call& call, CorvaneSession* session) {
  Store s;
  s.session = call.Sess(session, SessionKind::Resource);
  if (s.session) s.server = ServerOf(s.session);
  return s;
}

Json& Resources(Server& server, const std::string& type) {
  Json& all = server.Section("resources");
  if (!all.IsObject()) all = Json::MakeObject();
  if (Json* list = all.FindMutable(type)) return *list;
  return all.Set(type, Json::MakeArray());
}

Json* FindResource(Server& server, const std::string& type, const std::string& name) {
  return FindElement(Resources(server, type), "name", name);
}

// The top-level entries of a record that hold a value: a resource's attributes.
std::vector<Attr> AttributesOf(const Json& resource) {
  std::vector<Attr> out;
  for (const Attr& a : AttrsOf(resource["record"]))
    if (!a.nested) out.push_back(a);
  return out;
}

// A record with the flags of "flagged" (group -> keys) on its nested entries.
std::vector<Attr> RecordOf(const Json& resource) {
  std::vector<Attr> entries = AttrsOf(resource["record"]);
  for (Attr& group : entries)
    for (Attr& a : group.children)
      for (const Json& k : resource["flagged"][group.name].Elements())
        if (k.Str() == a.name) a.flag = 1;
  return entries;
}

bool Matches(const Json& resource, const CorvaneKeyList* selection) {
  for (const Attr& want : ReadKeyList(selection)) {
    const Json* have = resource["record"].Find(want.name);
    if (!have || have->IsObject() || (!want.noValue && have->Str() != want.value)) return false;
  }
  return true;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Copy(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!in || !out) return false;
  out << in.rdbuf();
  return static_cast<bool>(out);
}

// Stores a local file as a resource's file of a kind.
int StoreFile(Server& server, Json& resource, const std::string& type, const std::string& kind,
              const std::string& local) {
  if (!IsFile(local)) return CORVANE_E_NOT_FOUND;
  std::string remote = "/not-scsi0/resman/" + type + "/" + resource["name"].Str() + "/" + kind;
  std::string path = server.WritePath(remote);
  if (path.empty() || !Copy(local, path)) return CORVANE_E_FAILED;
  Json* files = resource.FindMutable("files");
  if (!files) files = &resource.Set("files", Json::MakeObject());
  files->Set(kind, Json::MakeString(remote));
  return 0;
}

std::string Detail(const char* type, const char* name) {
  return "type=" + Narrow(type) + " name=" + Narrow(name);
}
}  // namespace

extern "C" {

CORVANE_SESSION_CALLS(RESMAN, Resource)

int RESMAN_getResourceTypes(CorvaneSession* session, char*** types, CorvaneKeyList*** attributes,
                            int32_t* count, int32_t reserved) {
  Call call("RESMAN_getResourceTypes");
  if (call.Fault()) return call.Fault();
  Store s = Open(call, session);
  if (!s.session) return call.Error();
  if (!types || !count) return call.Done(CORVANE_E_ARGUMENT);
  std::vector<std::string> names;
  const Json& all = s.server->Section("resources");
  for (const auto& m : all.Members()) names.push_back(m.first);
  *types = TextArray(names);
  if (attributes) {
    auto** array = static_cast<CorvaneKeyList**>(
        Sim::Get().NewBlock(sizeof(CorvaneKeyList*) * (names.size() ? names.size() : 1)));
    for (std::size_t i = 0; i < names.size(); ++i) array[i] = NewAttributes({});
    *attributes = array;
  }
  *count = static_cast<int32_t>(names.size());
  return call.Done(0);
}

int RESMAN_getResourcesWithSelectedAttributes(CorvaneSession* session, const char* type,
                                              const CorvaneKeyList* selection, char*** names,
                                              CorvaneKeyList*** attributes, int32_t* count,
                                              int32_t reserved) {
  Call call("RESMAN_getResourcesWithSelectedAttributes",
            "type=" + Narrow(type) + " selected=" +
                std::to_string(selection ? selection->count : -1));
  if (call.Fault()) return call.Fault();
  Store s = Open(call, session);
  if (!s.session) return call.Error();
  if (!type || !names || !count) return call.Done(CORVANE_E_ARGUMENT);
  std::vector<const Json*> found;
  for (const Json& r : Resources(*s.server, type).Elements())
    if (Matches(r, selection)) found.push_back(&r);
  std::vector<std::string> list;
  for (const Json* r : found) list.push_back((*r)["name"].Str());
  *names = TextArray(list);
  if (attributes) {
    auto** array = static_cast<CorvaneKeyList**>(
        Sim::Get().NewBlock(sizeof(CorvaneKeyList*) * (found.size() ? found.size() : 1)));
    for (std::size_t i = 0; i < found.size(); ++i) array[i] = NewAttributes(AttributesOf(*found[i]));
    *attributes = array;
  }
  *count = static_cast<int32_t>(found.size());
  return call.Done(0);
}

int RESMAN_getResourceSettings(CorvaneSession* session, const char* type, const char* name,
                               CorvaneKeyList** record, int32_t reserved) {
  Call call("RESMAN_getResourceSettings", Detail(type, name));
  if (call.Fault()) return call.Fault();
  Store s = Open(call, session);
  if (!s.session) return call.Error();
  if (!type || !name || !record) return call.Done(CORVANE_E_ARGUMENT);
  const Json* r = FindResource(*s.server, type, name);
  if (!r) return call.Done(CORVANE_E_NOT_FOUND);
  *record = NewAttributes(RecordOf(*r));
  return call.Done(0);
}

int RESMAN_getResourceSetting(CorvaneSession* session, const char* type, const char* name,
                              const char* setting, char** text, int32_t reserved) {
  Call call("RESMAN_getResourceSetting", Detail(type, name) + " setting=" + Narrow(setting));
  if (call.Fault()) return call.Fault();
  Store s = Open(call, session);
  if (!s.session) return call.Error();
  if (!type || !name || !setting || !text) return call.Done(CORVANE_E_ARGUMENT);
  const Json* r = FindResource(*s.server, type, name);
  if (!r) return call.Done(CORVANE_E_NOT_FOUND);
  const Json* v = (*r)["settings"].Find(setting);
  if (!v) return call.Done(CORVANE_E_NO_DATA);
  *text = Sim::Get().NewText(v->Str());
  return call.Done(0);
}

int RESMAN_createResource(CorvaneSession* session, const char* type, const char* name,
                          const CorvaneKeyList* record, int32_t reserved) {
  Call call("RESMAN_createResource", Detail(type, name));
  if (call.Fault()) return call.Fault();
  Store s = Open(call, session);
  if (!s.session) return call.Error();
  if (!type || !name || !*name || !record) return call.Done(CORVANE_E_ARGUMENT);
  if (FindResource(*s.server, type, name)) return call.Done(CORVANE_E_EXISTS);
  Json r = Json::MakeObject();
  r.Set("name", Json::MakeString(name));
  r.Set("record", JsonOf(record));
  Resources(*s.server, type).Append(r);
  return call.Done(0);
}

int RESMAN_editResourceSettings(CorvaneSession* session, const char* type, const char* name,
                                const CorvaneKeyList* record, int32_t reserved) {
  Call call("RESMAN_editResourceSettings", Detail(type, name));
  if (call.Fault()) return call.Fault();
  Store s = Open(call, session);
  if (!s.session) return call.Error();
  if (!type || !name || !record) return call.Done(CORVANE_E_ARGUMENT);
  Json* r = FindResource(*s.server, type, name);
  if (!r) return call.Done(CORVANE_E_NOT_FOUND);
  r->Set("record", JsonOf(record));
  r->Remove("flagged");
  return call.Done(0);
}

int RESMAN_getFileEx(CorvaneSession* session, const char* type, const char* name,
                     const char* local, int32_t mode, const char* fileKind, int32_t reserved) {
  Call call("RESMAN_getFileEx", Detail(type, name) + " file=" + Narrow(fileKind));
  if (call.Fault()) return call.Fault();
  Store s = Open(call, session);
  if (!s.session) return call.Error();
  if (!type || !name || !local || !*local || !fileKind) return call.Done(CORVANE_E_ARGUMENT);
  const Json* r = FindResource(*s.server, type, name);
  if (!r) return call.Done(CORVANE_E_NOT_FOUND);
  const Json* remote = (*r)["files"].Find(fileKind);
  std::string path = remote ? s.server->ReadPath(remote->Str()) : std::string();
  if (!IsFile(path)) return call.Done(CORVANE_E_NOT_FOUND);
  return call.Done(Copy(path, local) ? 0 : CORVANE_E_FAILED);
}

int RESMAN_addFileEx(CorvaneSession* session, const char* type, const char* name,
                     const char* local, int32_t mode, const char* fileKind, uint64_t* fileId,
                     int32_t reserved) {
  Call call("RESMAN_addFileEx", Detail(type, name) + " file=" + Narrow(fileKind));
  if (call.Fault()) return call.Fault();
  Store s = Open(call, session);
  if (!s.session) return call.Error();
  if (!type || !name || !local || !fileKind) return call.Done(CORVANE_E_ARGUMENT);
  Json* r = FindResource(*s.server, type, name);
  if (!r) return call.Done(CORVANE_E_NOT_FOUND);
  if ((*r)["files"].Has(fileKind)) return call.Done(CORVANE_E_EXISTS);
  int result = StoreFile(*s.server, *r, type, fileKind, local);
  if (result == 0 && fileId) *fileId = static_cast<uint64_t>(s.session->id);
  return call.Done(result);
}

int RESMAN_updateFileEx(CorvaneSession* session, const char* type, const char* name,
                        const char* fileKind, int32_t mode, const char* local,
                        int32_t reserved) {
  Call call("RESMAN_updateFileEx", Detail(type, name) + " file=" + Narrow(fileKind));
  if (call.Fault()) return call.Fault();
  Store s = Open(call, session);
  if (!s.session) return call.Error();
  if (!type || !name || !local || !fileKind) return call.Done(CORVANE_E_ARGUMENT);
  Json* r = FindResource(*s.server, type, name);
  if (!r) return call.Done(CORVANE_E_NOT_FOUND);
  if (!(*r)["files"].Has(fileKind)) return call.Done(CORVANE_E_NOT_FOUND);
  return call.Done(StoreFile(*s.server, *r, type, fileKind, local));
}

int RESMAN_deleteFile(CorvaneSession* session, const char* type, const char* name,
                      const char* fileKind, int32_t reserved) {
  Call call("RESMAN_deleteFile", Detail(type, name) + " file=" + Narrow(fileKind));
  if (call.Fault()) return call.Fault();
  Store s = Open(call, session);
  if (!s.session) return call.Error();
  if (!type || !name || !fileKind) return call.Done(CORVANE_E_ARGUMENT);
  Json* r = FindResource(*s.server, type, name);
  Json* files = r ? r->FindMutable("files") : nullptr;
  if (!files || !files->Has(fileKind)) return call.Done(CORVANE_E_NOT_FOUND);
  s.server->RemovePath((*files)[fileKind].Str(), false);
  files->Remove(fileKind);
  return call.Done(0);
}

}  // extern "C"
