#include "Sim.h"

#include <dirent.h>
#include <dlfcn.h>
#include <iconv.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "corvane/cxp10_result.h"
#include "corvane/control.h"
#include "SimDispatcher.h"
#include "SimPending.h"

#ifndef CORVANE_INSTALLED_SERVERS
#define CORVANE_INSTALLED_SERVERS ""
#endif

namespace corvanesim {

namespace {
const uint32_t kConnectionMagic = 0x436F7276u;  // "Corv"

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string DirName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

char* DupText(const std::string& s) {
  char* p = static_cast<char*>(std::malloc(s.size() + 1));
  if (p) std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}
}  // namespace

std::string Narrow(const char* text) { return text ? std::string(text) : std::string(); }

std::string LanguageOf(const std::string& locale) {
  std::size_t cut = locale.find_first_of("_-");
  return cut == std::string::npos ? locale : locale.substr(0, cut);
}

int CloseSessionWord(Call& call, uint64_t& handle, SessionKind kind) {
  if (call.Fault()) return call.Fault();
  Sim& sim = Sim::Get();
  Session* s = handle ? sim.FindSession(handle) : nullptr;
  if (!s || s->kind != kind) return call.Done(CORVANE_E_NO_SESSION);
  Connection* c = sim.ConnectionById(s->connection);
  int result = !c ? CORVANE_E_CONNECTION_LOST : c->lost;
  sim.CloseSession(handle);
  handle = 0;
  return call.Done(result);
}

CorvaneKey* NewKey(const std::string& name, const Json& key) {
  auto arena = std::make_unique<Arena>();
  CorvaneKey* k = arena->New<CorvaneKey>();
  k->name = arena->Text(name);
  if (key.Has("value")) k->value = arena->Text(key["value"].Str());
  if (key.Has("type")) k->type = arena->Text(key["type"].Str());
  const Json& options = key["options"];
  std::size_t n = options.Size();
  k->optionFlags = arena->New<int32_t>(n);
  k->options = arena->New<CorvaneOption*>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Json& o = options[i];
    k->optionFlags[i] = static_cast<int32_t>(o["flags"].Int(0));
    if (o.IsNull()) continue;  // a null entry stays null
    CorvaneOption* option = arena->New<CorvaneOption>();
    if (o.IsString()) {
      option->name = arena->Text(o.Str());
    } else {
      if (o.Has("name")) option->name = arena->Text(o["name"].Str());
      if (o.Has("value")) option->value = arena->Text(o["value"].Str());
      if (o["attributes"].IsObject()) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& m : o["attributes"].Members()) entries.emplace_back(m.first, m.second.Str());
        option->attributes = arena->KeyList(entries);
      }
    }
    k->options[i] = option;
  }
  k->optionCount = static_cast<int32_t>(n);
  Sim::Get().TrackRecord(k, Kind::Key, std::move(arena));
  return k;
}

// ---------------------------------------------------------------------------
// Arena

Arena::~Arena() {
  for (void* p : m_blocks) std::free(p);
}

char* Arena::Text(const std::string& text) {
  char* p = DupText(text);
  m_blocks.push_back(p);
  return p;
}

void* Arena::Zeroed(std::size_t bytes) {
  void* p = std::calloc(1, bytes ? bytes : 1);
  m_blocks.push_back(p);
  return p;
}

CorvaneKeyList* Arena::KeyList(const std::vector<std::pair<std::string, std::string>>& entries) {
  CorvaneKeyList* list = New<CorvaneKeyList>();
  std::size_t n = entries.size();
  list->names = New<char*>(n);
  list->values = New<char*>(n);
  list->flags = New<unsigned char>(n);
  list->children = New<CorvaneKeyList*>(n);
  for (std::size_t i = 0; i < n; ++i) {
    list->names[i] = Text(entries[i].first);
    list->values[i] = Text(entries[i].second);
  }
  list->count = static_cast<int32_t>(n);
  return list;
}

// ---------------------------------------------------------------------------
// Sim

Sim& Sim::Get() {
  // Never destroyed: stand-in calls may come from other libraries' static
  // destructors. The event thread, idle by then, ends with the process.
  static Sim* sim = new Sim();
  return *sim;
}

Sim::Sim() : m_dispatcher(new Dispatcher()) {
  if (const char* polls = std::getenv("QV_CORVANE_TICKET_POLLS")) SetTicketPolls(std::atoi(polls));
  if (const char* ms = std::getenv("QV_CORVANE_TICKET_MS")) SetTicketDuration(std::atol(ms));
  PacePreviewsFromEnvironment();
}

void Sim::PacePreviewsFromEnvironment() {
  const char* ms = std::getenv("QV_CORVANE_PREVIEW_MS");
  if (!ms) return;
  for (const char* name : {"JOBM_getPreviewFilename2", "JOBM_getPreviewFilename", "FT_getFile"})
    PaceCall(name, std::atol(ms));
}

Sim::~Sim() = default;

std::recursive_mutex& Sim::Mutex() { return m_mutex; }

long long Sim::NowMs() const {
  if (m_manualClock) return m_manualMs;
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Sim::UseManualClock(bool on) {
  if (on && !m_manualClock) m_manualMs = NowMs();
  m_manualClock = on;
  m_clockMoved.notify_all();
}

namespace {
const char kServersFile[] = "quillset/servers/servers.txt";

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The user's data folder, the installation's (found from this library's own
// folder), then the system's data folders, as the XDG base directories give
// them; relative entries do not count.
std::vector<std::string> InstalledServersFiles() {
  std::vector<std::string> files;
  const char* home = std::getenv("HOME");
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/')
    files.push_back(std::string(dataHome) + "/" + kServersFile);
  else if (home && home[0] == '/')
    files.push_back(std::string(home) + "/.local/share/" + kServersFile);
  Dl_info info;
  if (*CORVANE_INSTALLED_SERVERS && dladdr(reinterpret_cast<const void*>(&Sim::Get), &info) && info.dli_fname) {
    const std::string own(info.dli_fname);
    const std::size_t slash = own.rfind('/');
    if (slash != std::string::npos) files.push_back(own.substr(0, slash + 1) + CORVANE_INSTALLED_SERVERS);
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
  std::string dir;
  while (std::getline(list, dir, ':'))
    if (!dir.empty() && dir[0] == '/') files.push_back(dir + (dir.back() == '/' ? "" : "/") + kServersFile);
  return files;
}
}  // namespace

std::string Sim::ServersFile() const {
  if (!m_serversFile.empty()) return m_serversFile;
  const char* env = std::getenv("QV_CORVANE_SERVERS");
  if (env && *env) return env;
  for (const std::string& file : InstalledServersFiles())
    if (IsRegularFile(file)) return file;
  return std::string();
}

void Sim::LoadServersFile() {
  if (m_serversLoaded) return;
  m_serversLoaded = true;
  m_folders.clear();
  std::string file = ServersFile();
  if (file.empty()) {
    // Said once: no address reaches a server until one is configured.
    if (!m_noServersSaid) {
      m_noServersSaid = true;
      std::string looked;
      for (const std::string& f : InstalledServersFiles()) looked += "\n  " + f;
      std::fprintf(stderr,
                   "corvane: no print server is configured: QV_CORVANE_SERVERS names no servers file and "
                   "none is installed (the Demo component installs the demo server's); looked for:%s\n",
                   looked.c_str());
      Log("no print server is configured", "");
    }
    return;
  }
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "corvane: servers file %s cannot be read\n", file.c_str());
    return;
  }
  std::string base = DirName(file);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (line.empty()) continue;
    std::size_t space = line.find_first_of(" \t");
    if (space == std::string::npos) continue;
    std::string address = line.substr(0, space);
    std::string folder = Trim(line.substr(space));
    if (folder.empty()) continue;
    if (folder[0] != '/') folder = base + "/" + folder;
    m_folders[address] = folder;
  }
}

std::shared_ptr<Server> Sim::FindServer(const std::string& address) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  auto cached = m_servers.find(address);
  if (cached != m_servers.end()) return cached->second;
  LoadServersFile();
  std::string folder;
  auto extra = m_extraFolders.find(address);
  if (extra != m_extraFolders.end()) {
    folder = extra->second;
  } else {
    auto it = m_folders.find(address);
    if (it == m_folders.end()) return nullptr;
    folder = it->second;
  }
  auto server = std::make_shared<Server>(address, folder);
  std::string error;
  if (!server->Load(error)) {
    std::fprintf(stderr, "corvane: server %s: %s\n", address.c_str(), error.c_str());
    return nullptr;
  }
  m_servers[address] = server;
  return server;
}

void Sim::SetServersFile(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_serversFile = path;
  m_serversLoaded = false;
  m_servers.clear();
}

void Sim::AddServer(const std::string& address, const std::string& folder) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_extraFolders[address] = folder;
  m_servers.erase(address);
}

void Sim::ReloadServers() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_servers.clear();
  m_serversLoaded = false;
}

std::vector<std::string> Sim::KnownAddresses() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  LoadServersFile();
  std::set<std::string> addresses;
  for (const auto& f : m_folders) addresses.insert(f.first);
  for (const auto& f : m_extraFolders) addresses.insert(f.first);
  return std::vector<std::string>(addresses.begin(), addresses.end());
}

Connection* Sim::Connect(const std::shared_ptr<Server>& server, CorvaneConnection* record,
                         const std::string& user, bool application, int32_t timeout) {
  bool owned = record == nullptr;
  if (owned) {
    auto arena = std::make_unique<Arena>();
    record = arena->New<CorvaneConnection>();
    TrackRecord(record, Kind::Connection, std::move(arena));
  } else {
    std::memset(record, 0, sizeof *record);
  }
  Connection c;
  c.id = m_nextConnection++;
  c.server = server;
  c.user = user;
  c.application = application;
  c.timeout = timeout;
  c.record = record;
  c.libraryOwned = owned;
  record->serverName = DupText(server->Address());
  record->identity = DupText(user);
  char token[32];
  std::snprintf(token, sizeof token, "session-%u", c.id);
  record->credential = DupText(token);
  record->magic = kConnectionMagic;
  record->id = c.id;
  record->timeout = timeout;
  record->flags = owned ? 1u : 0u;
  record->self = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record));
  c.texts[0] = record->serverName;
  c.texts[1] = record->identity;
  c.texts[2] = record->credential;
  return &(m_connections[c.id] = c);
}

Connection* Sim::FindConnection(const CorvaneConnection* record) {
  if (!record || record->magic != kConnectionMagic) return nullptr;
  auto it = m_connections.find(record->id);
  if (it == m_connections.end() || it->second.record != record) return nullptr;
  return &it->second;
}

Connection* Sim::ConnectionById(uint32_t id) {
  auto it = m_connections.find(id);
  return it == m_connections.end() ? nullptr : &it->second;
}

bool Sim::Disconnect(CorvaneConnection* record) {
  Connection* c = FindConnection(record);
  if (!c) return false;
  bool owned = c->libraryOwned;
  std::free(record->serverName);
  std::free(record->identity);
  std::free(record->credential);
  record->serverName = record->identity = record->credential = nullptr;
  record->magic = 0;
  record->id = 0;
  record->self = 0;
  // Sessions of a lost connection went with it; sessions left open on a
  // connection that is ended stay counted as open (a client that forgot them).
  if (c->lost) {
    for (auto it = m_sessions.begin(); it != m_sessions.end();)
      it = it->second.connection == c->id ? m_sessions.erase(it) : std::next(it);
  }
  m_connections.erase(c->id);
  if (owned) Release(record, Kind::Connection);
  return true;
}

uint64_t Sim::OpenSession(SessionKind kind, uint32_t connection, int32_t device) {
  Session s;
  s.id = m_nextId++;
  s.kind = kind;
  s.connection = connection;
  s.device = device;
  m_sessions[s.id] = s;
  return s.id;
}

Session* Sim::FindSession(uint64_t id) {
  auto it = m_sessions.find(id);
  return it == m_sessions.end() ? nullptr : &it->second;
}

bool Sim::CloseSession(uint64_t id) { return m_sessions.erase(id) != 0; }

void Sim::DropConnections(const std::string& address, int code) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  std::vector<uint32_t> dropped;
  for (auto& entry : m_connections) {
    Connection& c = entry.second;
    if (c.server->Address() != address || c.lost) continue;
    c.lost = code ? code : CORVANE_E_CONNECTION_LOST;
    dropped.push_back(c.id);
  }
  for (auto& entry : m_pending) {
    Pending& p = *entry.second;
    if (!p.subscription || p.sub.kind != CORVANE_EVENT_MONITOR) continue;
    for (uint32_t id : dropped) {
      if (p.connection != id) continue;
      QueuedEvent e;
      e.kind = CORVANE_EVENT_MONITOR;
      e.code = m_connections[id].lost;
      const CorvaneConnection* r = m_connections[id].record;
      e.text1 = r && r->serverName ? r->serverName : address;
      e.targets.push_back(p.sub);
      m_dispatcher->Post(std::move(e));
    }
  }
}

char* Sim::NewText(const std::string& text) {
  char* p = DupText(text);
  m_tracked[p] = Track{Kind::Block, nullptr};
  return p;
}

char** Sim::NewTextArray(const std::vector<std::string>& texts) {
  char** array = static_cast<char**>(NewBlock(sizeof(char*) * (texts.size() ? texts.size() : 1)));
  for (std::size_t i = 0; i < texts.size(); ++i) array[i] = NewText(texts[i]);
  return array;
}

void* Sim::NewBlock(std::size_t bytes) {
  void* p = std::calloc(1, bytes ? bytes : 1);
  m_tracked[p] = Track{Kind::Block, nullptr};
  return p;
}

void Sim::TrackRecord(void* record, Kind kind, std::unique_ptr<Arena> arena) {
  m_tracked[record] = Track{kind, std::move(arena)};
}

bool Sim::Release(void* p, Kind kind) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  auto it = m_tracked.find(p);
  if (it == m_tracked.end() || it->second.kind != kind) {
    ++m_badFrees;
    std::fprintf(stderr, "corvane: bad free of %p\n", p);
    return false;
  }
  if (!it->second.arena) std::free(p);
  m_tracked.erase(it);  // frees the arena and so the record
  return true;
}

bool Sim::Release(void* p, Kind kind, Kind alternative) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  auto it = m_tracked.find(p);
  return Release(p, it != m_tracked.end() && it->second.kind == alternative ? alternative : kind);
}

long Sim::Outstanding() const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  long n = 0;
  for (const auto& t : m_tracked) {
    if (t.second.kind != Kind::Connection) {
      ++n;
      continue;
    }
    // A library record of a lost connection counts as reclaimed by the library.
    bool lost = false;
    for (const auto& c : m_connections)
      if (c.second.record == t.first && c.second.lost) lost = true;
    if (!lost) ++n;
  }
  return n;
}

int Sim::OpenConnections() const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  int n = 0;
  for (const auto& c : m_connections)
    if (!c.second.lost) ++n;
  return n;
}

int Sim::OpenSessions() const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  int n = 0;
  for (const auto& s : m_sessions) {
    auto c = m_connections.find(s.second.connection);
    if (c == m_connections.end() || !c->second.lost) ++n;
  }
  return n;
}

int Sim::ConnectionTimeout(const std::string& address) const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  for (const auto& c : m_connections)
    if (c.second.server->Address() == address && !c.second.lost) return c.second.timeout;
  return -1;
}

// ---- text

std::string Sim::Encode(const std::string& utf8, const std::string& encoding) {
  if (utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) return utf8;
  std::string target;
  if (encoding.empty() || encoding == "UTF8" || encoding == "UTF-8") return utf8;
  if (encoding == "ISO8859_1" || encoding == "ISO8859-1") target = "ISO-8859-1";
  else if (encoding == "MacRoman") target = "MACINTOSH";
  else if (encoding == "SJIS") target = "CP932";
  else if (encoding == "GBK") target = "CP936";
  else if (encoding == "Big5") target = "CP950";
  else target = encoding;
  iconv_t cd = iconv_open(target.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string out;
  std::vector<char> in(utf8.begin(), utf8.end());
  char* src = in.data();
  std::size_t left = in.size();
  char buffer[256];
  while (left > 0) {
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    std::size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, dst - buffer);
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += '?';  // a character the encoding lacks
      ++src;
      --left;
      while (left > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80) {
        ++src;
        --left;
      }
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace corvanesim
