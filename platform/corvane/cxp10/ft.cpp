// File transfer: sessions on a connection, folder listings of the fixture's
// files folder and copies of server files to local paths.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "../sim/Family.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

namespace {
struct Entry {
  std::string name;
  uint32_t flags;
  int64_t size;
};

// Entries of a fixture folder in name order; the fixture's "directoryFlags"
// (name -> flag bits) adds flags, a leading dot hides an entry.
bool ListFolder(const Server& server, const std::string& remote, std::vector<Entry>& out) {
  std::string path = server.FilePath(remote);
  if (path.empty()) return false;
  DIR* dir = opendir(path.c_str());
  if (!dir) return false;
  const Json& extra = server.Root()["directoryFlags"];
  while (dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (stat((path + "/" + name).c_str(), &st) != 0) continue;
    uint32_t flags = S_ISDIR(st.st_mode) ? CORVANE_DIR_FOLDER : 0;
    if (name[0] == '.') flags |= CORVANE_DIR_HIDDEN;
    flags |= static_cast<uint32_t>(extra[name].Int(0));
    out.push_back(Entry{name, flags, static_cast<int64_t>(st.st_size)});
  }
  closedir(dir);
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return true;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << in.rdbuf();
  return static_cast<bool>(out);
}
}  // namespace

extern "C" {

int FT_openSession(CorvaneConnection* handle, CorvaneSession* session, CorvaneTicket* ticket,
                   int32_t reserved) {
  Call call("FT_openSession");
  return OpenSessionCall(call, handle, session, ticket, SessionKind::FileTransfer);
}

int FT_closeSession(CorvaneSession* session, CorvaneTicket* ticket, int32_t reserved) {
  Call call("FT_closeSession");
  if (call.Fault()) return call.Fault();
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  Session* s = Sim::Get().FindSession(session->handle);
  if (!s || s->kind != SessionKind::FileTransfer) return call.Done(CORVANE_E_NO_SESSION);
  uintptr_t* word = &session->handle;
  return call.Run(ticket, 0, [=] {
    Sim::Get().CloseSession(*word);
    *word = 0;
    return 0;
  });
}

int FT_dirList(CorvaneSession* session, const char* folder, CorvaneDirList** list,
               CorvaneTicket* ticket, int32_t reserved) {
  Call call("FT_dirList", "folder=" + Narrow(folder));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::FileTransfer);
  if (!s) return call.Error();
  if (!folder || !list) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  std::string remote = folder;
  return call.Run(ticket, s->connection, [=] {
    std::vector<Entry> entries;
    if (!ListFolder(*server, remote, entries)) return CORVANE_E_NOT_FOUND;
    auto arena = std::make_unique<Arena>();
    CorvaneDirList* r = arena->New<CorvaneDirList>();
    r->entries = arena->New<CorvaneDirEntry>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      r->entries[i].name = arena->Text(entries[i].name);
      r->entries[i].flags = entries[i].flags;
      r->entries[i].size = entries[i].size;
    }
    r->count = static_cast<int32_t>(entries.size());
    Sim::Get().TrackRecord(r, Kind::DirList, std::move(arena));
    *list = r;
    return 0;
  });
}

int FT_freeDirList(CorvaneConnection* handle, CorvaneDirList* list, int32_t reserved) {
  if (!list) return CORVANE_E_ARGUMENT;
  return Sim::Get().Release(list, Kind::DirList) ? 0 : CORVANE_E_ARGUMENT;
}

int FT_getFile(CorvaneSession* session, const char* remote, const char* local,
               CorvaneTicket* ticket, int32_t reserved) {
  Call call("FT_getFile", "remote=" + Narrow(remote));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::FileTransfer);
  if (!s) return call.Error();
  if (!remote || !local || !*local) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  std::string from = server->FilePath(remote), to = local;
  return call.Run(ticket, s->connection, [=] {
    struct stat st {};
    if (from.empty() || stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      return CORVANE_E_NOT_FOUND;
    return CopyFile(from, to) ? 0 : CORVANE_E_FAILED;
  });
}

}  // extern "C"
