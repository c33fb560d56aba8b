// File transfer: sessions on a connection, folder listings and copies between
// the server's file system (the fixture's files folder under the session's
// overlay, see Server::ReadPath) and local paths, deletions and existence
// tests.
#include <sys/stat.h>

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

// Entries of a server folder in name order; the fixture's "directoryFlags"
// (name -> flag bits) adds flags, a leading dot hides an entry.
bool ListFolder(const Server& server, const std::string& remote, std::vector<Entry>& out) {
  std::vector<std::string> names;
  if (!server.ListFolder(remote, names)) return false;
  const Json& extra = server.Root()["directoryFlags"];
  for (const std::string& name : names) {
    struct stat st {};
    if (stat(server.ReadPath(remote + "/" + name).c_str(), &st) != 0) continue;
    uint32_t flags = S_ISDIR(st.st_mode) ? CORVANE_DIR_FOLDER : 0;
    if (name[0] == '.') flags |= CORVANE_DIR_HIDDEN;
    flags |= static_cast<uint32_t>(extra[name].Int(0));
    out.push_back(Entry{name, flags, static_cast<int64_t>(st.st_size)});
  }
  return true;
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << in.rdbuf();
  return static_cast<bool>(out);
}

// A server file to a local path.
int Download(const char* name, CorvaneSession* session, const char* remote, const char* local,
             CorvaneTicket* ticket) {
  Call call(name, "remote=" + Narrow(remote));
  if (call.Fault()) return call.Fault();
  call.Pace();
  Session* s = call.Sess(session, SessionKind::FileTransfer);
  if (!s) return call.Error();
  if (!remote || !local || !*local) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  std::string from = remote, to = local;
  return call.Run(ticket, s->connection, [=] {
    std::string path = server->ReadPath(from);
    if (!IsFile(path)) return CORVANE_E_NOT_FOUND;
    return CopyFile(path, to) ? 0 : CORVANE_E_FAILED;
  });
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
  return Download("FT_getFile", session, remote, local, ticket);
}

int FT_getFileEx(CorvaneSession* session, const char* remote, const char* local, int32_t mode,
                 CorvaneTicket* ticket, int32_t reserved) {
  return Download("FT_getFileEx", session, remote, local, ticket);
}

int FT_putFile(CorvaneSession* session, const char* remote, const char* local,
               CorvaneTicket* ticket, int32_t reserved) {
  Call call("FT_putFile", "remote=" + Narrow(remote));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::FileTransfer);
  if (!s) return call.Error();
  if (!remote || !*remote || !local || !*local) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  std::string to = remote, from = local;
  return call.Run(ticket, s->connection, [=] {
    if (!IsFile(from)) return CORVANE_E_NOT_FOUND;
    std::string path = server->WritePath(to);
    if (path.empty()) return CORVANE_E_ARGUMENT;
    return CopyFile(from, path) ? 0 : CORVANE_E_FAILED;
  });
}

int FT_delete(CorvaneSession* session, const char* remote, CorvaneTicket* ticket,
              int32_t reserved) {
  Call call("FT_delete", "remote=" + Narrow(remote));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::FileTransfer);
  if (!s) return call.Error();
  if (!remote) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  std::string path = remote;
  return call.Run(ticket, s->connection, [=] {
    if (!IsFile(server->ReadPath(path))) return CORVANE_E_NOT_FOUND;
    return server->RemovePath(path, false) ? 0 : CORVANE_E_FAILED;
  });
}

int FT_fileExists(CorvaneSession* session, const char* remote, int32_t* exists,
                  CorvaneTicket* ticket, int32_t reserved) {
  Call call("FT_fileExists", "remote=" + Narrow(remote));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::FileTransfer);
  if (!s) return call.Error();
  if (!remote) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  std::string path = remote;
  return call.Run(ticket, s->connection, [=] {
    bool found = IsFile(server->ReadPath(path));
    if (exists) *exists = found ? 1 : 0;
    // Blocking callers read the answer; a ticket reports it as its status.
    return found || !ticket ? 0 : CORVANE_E_NOT_FOUND;
  });
}

int FT_rmrfdir(CorvaneSession* session, const char* remote, int32_t reserved) {
  Call call("FT_rmrfdir", "remote=" + Narrow(remote));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::FileTransfer);
  if (!s) return call.Error();
  if (!remote || !*remote) return call.Done(CORVANE_E_ARGUMENT);
  auto server = ServerOf(s);
  if (!server->IsFolder(remote)) return call.Done(CORVANE_E_NOT_FOUND);
  return call.Done(server->RemovePath(remote, true) ? 0 : CORVANE_E_FAILED);
}

}  // extern "C"
