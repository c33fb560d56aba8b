// The context exports, loading and binding of the client libraries, and the
// wait on a ticket.
#include "hestor/Context.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <unordered_set>

#include "hestor/Sessions.h"

namespace hestor {

const char* const kLibraryFiles[kLibraries] = {
    "libcorvanecxp10.so",  "libcorvanecxp_zqnm.so", "libcorvanecxp_zqn_color.so",
    "libcorvanecxp_ctp.so", "libcorvanecxp_pcat.so",
};

namespace {
struct Binding {
  const char* name;
  Library library;
};

const Binding kBindings[kEntryPoints] = {
#define HESTOR_BINDING(name, library) {#name, library},
    HESTOR_ENTRY_POINTS(HESTOR_BINDING)
#undef HESTOR_BINDING
};

}  // namespace

std::string ClientFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  // A shared object's extension is ".so" with its version numbers after it
  // (libhestor.so.1 and libhestor.so both give libhestor).
  for (std::size_t at = path.find(".so", name); at != std::string::npos; at = path.find(".so", at + 1)) {
    std::size_t end = at + 3;
    while (end < path.size() && path[end] == '.' && end + 1 < path.size() &&
           std::isdigit(static_cast<unsigned char>(path[end + 1]))) {
      ++end;
      while (end < path.size() && std::isdigit(static_cast<unsigned char>(path[end]))) ++end;
    }
    if (end == path.size() && at > name) return path.substr(0, at);
  }
  const std::size_t dot = path.rfind('.');
  return dot != std::string::npos && dot > name ? path.substr(0, dot) : path;
}

namespace {

// The folder of the client libraries: this library's own file name without
// its extension. Empty when it cannot be found.
std::string LibraryFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&ZQServerInitialize), &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  if (!realpath(info.dli_fname, resolved)) return {};
  return ClientFolderOf(resolved);
}

// Joins a file name to the folder; empty when the result would not fit.
std::string Join(const std::string& folder, const char* file) {
  std::string path = folder + "/" + file;
  return path.size() < PATH_MAX ? path : std::string();
}

// The pause after the main library has been stopped, in milliseconds
// (QV_HESTOR_UNLOAD_PAUSE_MS may shorten it).
long UnloadPauseMs() {
  const char* v = std::getenv("QV_HESTOR_UNLOAD_PAUSE_MS");
  if (v && *v) {
    char* end = nullptr;
    long ms = std::strtol(v, &end, 10);
    if (end && !*end && ms >= 0) return ms;
  }
  return 1000;
}

void LoadAndBind(ZQServerContext& context) {
  std::string folder = LibraryFolder();
  if (folder.empty()) return;
  std::string paths[kLibraries];
  for (int i = 0; i < kLibraries; ++i) {
    paths[i] = Join(folder, kLibraryFiles[i]);
    if (paths[i].empty()) return;
  }
  // Each library finds its own dependencies beside it (its run path).
  for (int i = 0; i < kLibraries; ++i)
    context.modules[i] = dlopen(paths[i].c_str(), RTLD_NOW | RTLD_LOCAL);
  for (int i = 0; i < kEntryPoints; ++i) {
    void* module = context.modules[kBindings[i].library];
    context.entryPoints[i] = module ? dlsym(module, kBindings[i].name) : nullptr;
  }
}
}  // namespace

const char* EntryPointName(EntryPoint e) {
  return e >= 0 && e < kEntryPoints ? kBindings[e].name : "";
}

}  // namespace hestor

using namespace hestor;

int32_t ZQServerContext::WaitForTicket(CorvaneTicket* ticket) const {
  if (!ticket) return 0;
  // A status the library never writes is no success.
  int32_t status = kNoStatus;
  if (auto block = HESTOR_FN(this, NB_block)) block(ticket);
  if (auto check = HESTOR_FN(this, NB_checkTicket)) {
    float percent = 0;
    check(ticket, &percent, 0, &status);
  }
  if (auto destroy = HESTOR_FN(this, NB_destroy)) destroy(ticket);
  return status;
}

int32_t ZQServerContext::Complete(int started, CorvaneTicket* ticket) const {
  int32_t status = WaitForTicket(ticket);
  return started != 0 ? started : status;
}

bool IsValidConnection(const void* connection) {
  if (!connection) return false;
  uint32_t self;
  memcpy(&self, static_cast<const unsigned char*>(connection) + CORVANE_CONNECTION_SELF_OFFSET,
         sizeof self);
  return self == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(connection));
}

namespace {
// The contexts ZQServerInitialize made that are not terminated yet.
std::mutex g_liveLock;
std::unordered_set<const ZQServerContext*>& LiveContexts() {
  static auto* live = new std::unordered_set<const ZQServerContext*>;
  return *live;
}
}  // namespace

bool IsLiveContext(const ZQServerContext* context) {
  if (!context) return false;
  std::lock_guard<std::mutex> guard(g_liveLock);
  return LiveContexts().count(context) != 0;
}

extern "C" {

HESTOR_API ZQServerStatus ZQServerInitialize(ZQServerContext** context) {
  if (!context) return ZQ_SERVER_FAILED;
  ZQServerContext* created = new (std::nothrow) ZQServerContext();
  if (!created) return ZQ_SERVER_FAILED;
  {
    std::lock_guard<std::mutex> guard(g_liveLock);
    LiveContexts().insert(created);
  }
  *context = created;  // the caller's from here on, whatever the result
  LoadAndBind(*created);
  auto load = HESTOR_FN(created, corvane_load);
  if (!load) {
    // A context that did not start calls nothing.
    for (void*& slot : created->entryPoints) slot = nullptr;
    return ZQ_SERVER_FAILED;
  }
  load();
  return ZQ_SERVER_OK;
}

HESTOR_API ZQServerStatus ZQServerTerminate(ZQServerContext** context) {
  ZQServerContext* c = ContextOf(context);
  if (!c) return ZQ_SERVER_FAILED;
  {
    // A context ends once: a copy of the pointer kept by the caller is refused.
    std::lock_guard<std::mutex> guard(g_liveLock);
    if (!LiveContexts().erase(c)) return ZQ_SERVER_FAILED;
  }
  if (auto unload = HESTOR_FN(c, corvane_unload)) unload();
  std::this_thread::sleep_for(std::chrono::milliseconds(UnloadPauseMs()));
  for (void*& slot : c->entryPoints) slot = nullptr;
  for (int i = kLibraries - 1; i >= 0; --i) {
    if (c->modules[i]) dlclose(c->modules[i]);
    c->modules[i] = nullptr;
  }
  // Sessions still open are dropped with their rows: with no entry point
  // left, a wrapper closes nothing.
  for (auto& row : c->sessions)
    for (hestor::CorvaneSession* wrapper : row.second) delete wrapper;
  delete c;
  *context = nullptr;
  return ZQ_SERVER_OK;
}

}  // extern "C"
