#include "Sim.h"

#include <dirent.h>
#include <ftw.h>
#include <iconv.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <thread>

#include "corvane/cxp10_result.h"
#include "corvane/control.h"

#ifndef CORVANE_DEFAULT_SERVERS
#define CORVANE_DEFAULT_SERVERS ""
#endif

namespace corvanesim {

namespace {
const uint32_t kConnectionMagic = 0x436F7276u;  // "Corv"
const uintptr_t kTicketOwner = static_cast<uintptr_t>(0x436F72765469636BULL);
const std::size_t kLogLimit = 20000;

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
// Server

Server::Server(const std::string& address, const std::string& folder)
    : m_address(address), m_folder(folder) {}

bool Server::Load(std::string& error) {
  if (!Json::Load(m_folder + "/server.json", m_root, error)) return false;
  if (!m_root.IsObject()) {
    error = m_folder + "/server.json: not an object";
    return false;
  }
  for (const Json& d : m_root["devices"].Elements()) {
    if (d.IsString()) {
      Json device;
      if (!Json::Load(m_folder + "/" + d.Str(), device, error)) return false;
      m_devices.push_back(std::move(device));
    } else {
      m_devices.push_back(d);
    }
  }
  notReadyPolls = static_cast<int>(m_root["notReadyPolls"].Int(0));
  return true;
}

const Json& Server::Device(int index) const {
  static const Json kNone;
  if (index < 0 || index >= DeviceCount()) return kNone;
  return m_devices[index];
}

const Json* Server::Strings(const std::string& locale) {
  for (const std::string& name : {locale, LanguageOf(locale)}) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
      continue;
    auto it = m_strings.find(name);
    if (it != m_strings.end()) return &it->second;
    Json table;
    std::string error;
    if (Json::Load(m_folder + "/strings/" + name + ".json", table, error))
      return &(m_strings[name] = std::move(table));
  }
  return nullptr;
}

bool Server::OffersLocale(const std::string& locale) const {
  if (locale.empty()) return false;
  if (m_refused.count(locale) || m_refused.count(LanguageOf(locale))) return false;
  const Json& languages = m_root["languages"];
  if (!languages.IsArray()) return true;
  for (const Json& l : languages.Elements())
    if (l.Str() == locale || l.Str() == LanguageOf(locale)) return true;
  return false;
}

std::string Server::Encoding() const { return m_root["encoding"].Str("ISO8859_1"); }

namespace {
// "a/b/c" for a server path; false for one that would leave the root.
bool Normalise(const std::string& remote, std::string& out) {
  out.clear();
  std::stringstream parts(remote);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") return false;
    out += (out.empty() ? "" : "/") + part;
  }
  return true;
}

bool Exists(const std::string& path, bool* folder = nullptr) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return false;
  if (folder) *folder = S_ISDIR(st.st_mode);
  return true;
}

void MakeFolders(const std::string& path) {
  for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
    mkdir(path.substr(0, at).c_str(), 0700);
  mkdir(path.c_str(), 0700);
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void RemoveTree(const std::string& path) {
  if (!path.empty()) nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void ListLocal(const std::string& path, std::set<std::string>& names) {
  DIR* dir = path.empty() ? nullptr : opendir(path.c_str());
  if (!dir) return;
  while (dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(dir);
}
}  // namespace

Server::~Server() { RemoveTree(m_overlay); }

std::string Server::FilePath(const std::string& remote) const {
  std::string normal;
  if (!Normalise(remote, normal)) return std::string();
  return m_folder + "/files" + (normal.empty() ? "" : "/" + normal);
}

// A fixture path shows unless it or a folder above it was deleted.
static bool Hidden(const std::set<std::string>& deleted, const std::string& normal) {
  for (std::string p = normal;; p = p.substr(0, p.rfind('/'))) {
    if (deleted.count(p)) return true;
    if (p.find('/') == std::string::npos) return deleted.count(std::string()) != 0;
  }
}

std::string Server::ReadPath(const std::string& remote) const {
  std::string normal;
  if (!Normalise(remote, normal)) return std::string();
  std::string suffix = normal.empty() ? "" : "/" + normal;
  if (!m_overlay.empty() && Exists(m_overlay + suffix)) return m_overlay + suffix;
  if (Hidden(m_deleted, normal)) return std::string();
  std::string fixture = m_folder + "/files" + suffix;
  return Exists(fixture) ? fixture : std::string();
}

bool Server::IsFolder(const std::string& remote) const {
  bool folder = false;
  return Exists(ReadPath(remote), &folder) && folder;
}

std::string Server::WritePath(const std::string& remote) {
  std::string normal;
  if (!Normalise(remote, normal) || normal.empty()) return std::string();
  if (m_overlay.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvane-files-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return std::string();
    m_overlay = buffer.data();
  }
  std::string path = m_overlay + "/" + normal;
  MakeFolders(path.substr(0, path.rfind('/')));
  return path;
}

bool Server::RemovePath(const std::string& remote, bool recursive) {
  std::string normal;
  if (!Normalise(remote, normal)) return false;
  bool folder = false;
  if (!Exists(ReadPath(remote), &folder)) return false;
  if (folder && !recursive) return false;
  if (!m_overlay.empty()) RemoveTree(m_overlay + (normal.empty() ? "" : "/" + normal));
  m_deleted.insert(normal);
  return true;
}

bool Server::ListFolder(const std::string& remote, std::vector<std::string>& out) const {
  std::string normal;
  if (!Normalise(remote, normal) || !IsFolder(remote)) return false;
  std::string suffix = normal.empty() ? "" : "/" + normal;
  std::set<std::string> names;
  if (!m_overlay.empty()) ListLocal(m_overlay + suffix, names);
  std::set<std::string> fixture;
  ListLocal(m_folder + "/files" + suffix, fixture);
  for (const std::string& name : fixture)
    if (!Hidden(m_deleted, normal.empty() ? name : normal + "/" + name)) names.insert(name);
  out.assign(names.begin(), names.end());
  return true;
}

Json& Server::Section(const std::string& name) {
  if (Json* s = m_state.FindMutable("section:" + name)) return *s;
  return m_state.Set("section:" + name, m_root[name]);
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
// Event delivery on the library's own thread

struct Subscription {
  uint64_t id = 0;
  int kind = 0;
  uint32_t connection = 0;
  void* callback = nullptr;
  void* context = nullptr;
  const CorvaneKeyList* filter = nullptr;  // the caller's, read at each delivery
};

struct QueuedEvent {
  std::vector<Subscription> targets;
  int kind = 0;
  int number = 0;
  int code = 0;
  std::string text1;
  std::string text2;
  std::string dataSource;
  // Server information and a RIP of the server's fixture (server events).
  std::vector<std::string> infoTexts;
  uint32_t infoNumbers[4] = {0, 0, 0, 0};
  uint64_t infoValues[2] = {0, 0};
  bool hasInfo = false;
  std::string ripName, ripText;
  uint32_t ripId = 0, ripNumber = 0;
  int32_t ripStatus = 0;
  bool hasRip = false;
};

namespace {
// "key=value" lines as an attribute record; null for no lines.
CorvaneKeyList* LinesToKeyList(Arena& arena, const std::string& text) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::stringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    entries.emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  return entries.empty() ? nullptr : arena.KeyList(entries);
}
}  // namespace

class Sim::Dispatcher {
 public:
  ~Dispatcher() { Stop(); }

  void Post(QueuedEvent event) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_final) return;
    if (!m_thread.joinable()) {
      m_stop = false;
      m_thread = std::thread([this] { Loop(); });
    }
    m_queue.push_back(std::move(event));
    m_wake.notify_all();
  }

  // Ends a subscription; once it returns no callback of it runs (unless the
  // caller is that callback itself).
  void Remove(uint64_t id) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_removed.insert(id);
    if (std::this_thread::get_id() == m_thread.get_id()) return;
    m_idle.wait(lock, [&] { return m_current != id; });
  }

  bool IsRemoved(uint64_t id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_removed.count(id) != 0;
  }

  void WaitIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (std::this_thread::get_id() == m_thread.get_id()) return;
    m_idle.wait(lock, [&] { return m_queue.empty() && !m_busy; });
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
      m_final = true;
      m_queue.clear();
      m_wake.notify_all();
    }
    if (m_thread.joinable() && std::this_thread::get_id() != m_thread.get_id()) m_thread.join();
  }

 private:
  void Loop() {
    pthread_setname_np(pthread_self(), "corvane-events");
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
      m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
      if (m_stop) break;
      QueuedEvent event = std::move(m_queue.front());
      m_queue.pop_front();
      m_busy = true;
      for (const Subscription& s : event.targets) {
        if (m_removed.count(s.id) || !s.callback) continue;
        m_current = s.id;
        lock.unlock();
        Deliver(s, event);
        lock.lock();
        m_current = 0;
        m_idle.notify_all();
      }
      m_busy = false;
      m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
  }

  // Every entry of the filter names an attribute and the value it must have.
  static bool PassesFilter(const CorvaneKeyList* filter, const CorvaneKeyList* attributes) {
    if (!filter) return true;
    for (int32_t i = 0; i < filter->count; ++i) {
      const char* name = filter->names ? filter->names[i] : nullptr;
      const char* wanted = filter->values ? filter->values[i] : nullptr;
      if (!name) continue;
      bool found = false;
      for (int32_t k = 0; attributes && k < attributes->count; ++k)
        if (attributes->names[k] && std::strcmp(attributes->names[k], name) == 0)
          found = !wanted || (attributes->values[k] && std::strcmp(attributes->values[k], wanted) == 0);
      if (!found) return false;
    }
    return true;
  }

  static void Deliver(const Subscription& s, const QueuedEvent& e) {
    Arena arena;
    const char* t1 = e.text1.c_str();
    const char* t2 = e.text2.c_str();
    const char* source = e.dataSource.c_str();
    switch (e.kind) {
      case CORVANE_EVENT_JOB: {
        CorvaneJobEvent r{};
        r.type = e.number;
        r.jobId = e.text1.empty() ? nullptr : t1;
        r.attributes = LinesToKeyList(arena, e.text2);
        r.dataSource = &source;
        if (!PassesFilter(s.filter, r.attributes)) break;
        reinterpret_cast<CorvaneJobEventCallback>(s.callback)(&r, s.context);
        break;
      }
      case CORVANE_EVENT_ACCOUNTING: {
        CorvaneAccountingEvent r{};
        r.kind = e.number;
        r.entry = static_cast<uint64_t>(e.code);
        r.attributes = LinesToKeyList(arena, e.text1);
        r.dataSource = &source;
        reinterpret_cast<CorvaneAccountingEventCallback>(s.callback)(&r, s.context);
        break;
      }
      case CORVANE_EVENT_SPECIAL: {
        CorvaneSpecialEvent r{};
        reinterpret_cast<CorvaneSpecialEventCallback>(s.callback)(&r, s.context);
        break;
      }
      case CORVANE_EVENT_DEVICE: {
        CorvaneDeviceReference device{t2};
        CorvaneDeviceEvent r{};
        r.type = e.code;
        r.text = t1;
        r.device = &device;
        reinterpret_cast<CorvaneDeviceEventCallback>(s.callback)(&r, s.context);
        break;
      }
      case CORVANE_EVENT_SERVER: {
        CorvaneServerInfoBlock info{};
        CorvaneRipBlock rip{};
        CorvaneServerEvent r{};
        r.type = e.number;
        if (e.hasInfo) {
          for (int i = 0; i < 5 && i < static_cast<int>(e.infoTexts.size()); ++i)
            info.texts[i] = e.infoTexts[i].c_str();
          std::memcpy(info.numbers, e.infoNumbers, sizeof info.numbers);
          std::memcpy(info.values, e.infoValues, sizeof info.values);
          r.info = &info;
        }
        if (e.hasRip) {
          rip.id = e.ripId;
          rip.status = e.ripStatus;
          rip.name = e.ripName.c_str();
          rip.number = e.ripNumber;
          rip.text = e.ripText.c_str();
          r.rip = &rip;
        }
        reinterpret_cast<CorvaneServerEventCallback>(s.callback)(&r, s.context);
        break;
      }
      case CORVANE_EVENT_ATTRIBUTE: {
        CorvaneAttributeEvent r{e.number, e.code, t1, t2};
        reinterpret_cast<CorvaneAttributeEventCallback>(s.callback)(&r, s.context);
        break;
      }
      case CORVANE_EVENT_MONITOR:
        reinterpret_cast<CorvaneMonitorCallback>(s.callback)(t1, s.context);
        break;
      case CORVANE_EVENT_UTILITY:
        reinterpret_cast<CorvaneUtilityEventCallback>(s.callback)(&t1, s.context);
        break;
      default:
        break;
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<QueuedEvent> m_queue;
  std::set<uint64_t> m_removed;
  uint64_t m_current = 0;
  bool m_busy = false;
  bool m_stop = false;
  bool m_final = false;
  std::thread m_thread;
};

// ---------------------------------------------------------------------------
// Pending calls and subscriptions held by tickets

struct Sim::Pending {
  uint64_t id = 0;
  std::string name;
  bool subscription = false;
  Subscription sub;
  uint32_t connection = 0;
  Work work;
  int needed = 1;
  int polls = 0;
  long long start = 0;
  long duration = 0;
  bool done = false;
  int result = 0;
  float finalPercent = 100.0f;
  int ticketFault = 0;
};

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

std::string Sim::ServersFile() const {
  if (!m_serversFile.empty()) return m_serversFile;
  const char* env = std::getenv("QV_CORVANE_SERVERS");
  if (env && *env) return env;
  return CORVANE_DEFAULT_SERVERS;
}

void Sim::LoadServersFile() {
  if (m_serversLoaded) return;
  m_serversLoaded = true;
  m_folders.clear();
  std::string file = ServersFile();
  if (file.empty()) return;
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

// ---- tickets

int Sim::StartTicket(const std::string& name, CorvaneTicket* ticket, uint32_t connection,
                     int ticketFault, Work work) {
  if (ticket->call != 0) {
    auto held = m_pending.find(ticket->call);
    if (held != m_pending.end()) {
      ++m_ticketReuses;
      if (!held->second->done || held->second->subscription) return CORVANE_E_ARGUMENT;
      m_pending.erase(held);
    }
  }
  auto p = std::make_unique<Pending>();
  p->id = m_nextId++;
  p->name = name;
  p->connection = connection;
  p->work = std::move(work);
  auto slow = m_slow.find(name);
  p->needed = slow != m_slow.end() ? slow->second : m_defaultPolls;
  p->duration = m_durationMs;
  p->start = NowMs();
  auto pct = m_finalPercent.find(name);
  if (pct != m_finalPercent.end()) p->finalPercent = pct->second;
  p->ticketFault = ticketFault;
  ticket->owner = kTicketOwner;
  ticket->call = p->id;
  m_pending[p->id] = std::move(p);
  return 0;
}

int Sim::CheckTicket(CorvaneTicket* ticket, float* percent, int32_t* result) {
  if (!ticket) return CORVANE_E_FAILED;
  float pct = 100.0f;
  int32_t res = 0;
  if (ticket->call != 0) {
    auto it = m_pending.find(ticket->call);
    if (it == m_pending.end()) return CORVANE_E_FAILED;
    Pending& p = *it->second;
    if (!p.subscription && !p.done) {
      ++p.polls;
      bool finished;
      if (p.duration > 0) {
        long long elapsed = NowMs() - p.start;
        finished = elapsed >= p.duration;
        pct = finished ? 100.0f : static_cast<float>(elapsed * 100.0 / p.duration);
      } else {
        finished = p.polls >= p.needed;
        pct = static_cast<float>(p.polls * 100.0 / p.needed);
      }
      if (finished) {
        Connection* c = p.connection ? ConnectionById(p.connection) : nullptr;
        if (p.connection && !c) {
          p.result = CORVANE_E_CONNECTION_LOST;
        } else if (c && c->lost) {
          p.result = c->lost;
        } else if (p.ticketFault) {
          p.result = p.ticketFault;
        } else {
          p.result = p.work ? p.work() : 0;
        }
        p.work = nullptr;
        p.done = true;
        Log(p.name + " done -> " + std::to_string(p.result), std::string());
      }
    }
    if (p.subscription || p.done) {
      pct = p.subscription ? 100.0f : p.finalPercent;
      res = p.subscription ? 0 : p.result;
    } else {
      if (pct >= 100.0f) pct = 99.0f;
      res = CORVANE_E_IN_PROGRESS;
    }
  }
  if (percent) *percent = pct;
  if (result) *result = res;
  return 0;
}

int Sim::DestroyTicket(CorvaneTicket* ticket) {
  if (!ticket) return CORVANE_E_ARGUMENT;
  uint64_t sub = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (ticket->call == 0) return 0;
    auto it = m_pending.find(ticket->call);
    if (it != m_pending.end()) {
      if (it->second->subscription) sub = it->second->id;
      m_pending.erase(it);
    }
    ticket->owner = 0;
    ticket->call = 0;
  }
  // Waits, without the simulation's lock, for a callback of it to return.
  if (sub) m_dispatcher->Remove(sub);
  return 0;
}

int Sim::BlockTicket(CorvaneTicket* ticket) {
  std::unique_lock<std::recursive_mutex> lock(m_mutex);
  if (!ticket) return CORVANE_E_ARGUMENT;
  while (ticket->call != 0) {
    auto it = m_pending.find(ticket->call);
    if (it == m_pending.end()) return CORVANE_E_FAILED;
    Pending& p = *it->second;
    if (p.subscription || p.done) break;
    CheckTicket(ticket, nullptr, nullptr);
    if (p.done || p.duration <= 0) continue;
    long long left = p.duration - (NowMs() - p.start);
    if (m_manualClock) {
      m_clockMoved.wait(lock);
    } else if (left > 0) {
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(left < 5 ? left : 5));
      lock.lock();
    }
  }
  return 0;
}

long Sim::CallDelay(const std::string& name) const {
  auto it = m_delays.find(name);
  return it == m_delays.end() ? 0 : it->second;
}

int Sim::SpendCallTime(const std::string& name, int32_t timeoutSeconds) {
  long delay = CallDelay(name);
  if (delay <= 0) return 0;
  long limit = timeoutSeconds > 0 ? timeoutSeconds * 1000L : delay;
  long spent = delay < limit ? delay : limit;
  if (m_manualClock) {
    m_manualMs += spent;
    m_clockMoved.notify_all();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(spent));
  }
  return delay > limit ? CORVANE_E_UNREACHABLE : 0;
}

void Sim::AdvanceClock(long ms) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_manualMs += ms;
  m_clockMoved.notify_all();
}

int Sim::Subscribe(CorvaneTicket* ticket, uint32_t connection, int kind, void* callback,
                   void* context, const CorvaneKeyList* filter) {
  int r = StartTicket(kind == CORVANE_EVENT_MONITOR ? "monitor" : "events", ticket, connection, 0,
                      nullptr);
  if (r != 0) return r;
  Pending& p = *m_pending[ticket->call];
  p.subscription = true;
  p.done = true;
  p.sub.id = p.id;
  p.sub.kind = kind;
  p.sub.connection = connection;
  p.sub.callback = callback;
  p.sub.context = context;
  p.sub.filter = filter;
  return 0;
}

int Sim::RegisterMonitorCallback(CorvaneTicket* ticket, void* context,
                                 CorvaneMonitorCallback callback) {
  if (!ticket || ticket->call == 0) return CORVANE_E_ARGUMENT;
  auto it = m_pending.find(ticket->call);
  if (it == m_pending.end() || !it->second->subscription ||
      it->second->sub.kind != CORVANE_EVENT_MONITOR)
    return CORVANE_E_ARGUMENT;
  it->second->sub.callback = reinterpret_cast<void*>(callback);
  it->second->sub.context = context;
  return 0;
}

int Sim::PostEvent(const std::string& address, int kind, int number, int code,
                   const std::string& text1, const std::string& text2) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  QueuedEvent e;
  e.kind = kind;
  e.number = number;
  e.code = code;
  e.text1 = text1;
  e.text2 = text2;
  e.dataSource = address;
  if (kind == CORVANE_EVENT_SERVER) {
    std::shared_ptr<Server> server = FindServer(address);
    if (server && number == 0) {
      const Json& info = server->Root()["info"];
      e.hasInfo = true;
      e.infoTexts = {info["name"].Str(server->Root()["name"].Str()), info["version"].Str(),
                     info["texts"][0].Str(), info["texts"][1].Str(), info["texts"][2].Str()};
      for (int i = 0; i < 4; ++i) e.infoNumbers[i] = static_cast<uint32_t>(info["numbers"][i].Int());
      for (int i = 0; i < 2; ++i) e.infoValues[i] = static_cast<uint64_t>(info["numbers"][4 + i].Int());
    } else if (server && number >= 1 && number <= 3) {
      const Json& rip = server->Root()["rips"][static_cast<std::size_t>(code)];
      e.hasRip = !rip.IsNull();
      e.ripId = static_cast<uint32_t>(rip["id"].Int());
      e.ripStatus = static_cast<int32_t>(rip["kind"].Int());
      e.ripNumber = static_cast<uint32_t>(rip["number"].Int());
      e.ripName = rip["texts"][0].Str();
      e.ripText = rip["texts"][1].Str();
    }
  }
  for (auto& entry : m_pending) {
    Pending& p = *entry.second;
    if (!p.subscription || p.sub.kind != kind || !p.sub.callback) continue;
    Connection* c = ConnectionById(p.connection);
    if (!c || c->server->Address() != address) continue;
    e.targets.push_back(p.sub);
  }
  int n = static_cast<int>(e.targets.size());
  if (n) m_dispatcher->Post(std::move(e));
  return n;
}

void Sim::WaitEvents() { m_dispatcher->WaitIdle(); }

int Sim::Subscriptions(const std::string& address, int kind) const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  int n = 0;
  for (const auto& entry : m_pending) {
    const Pending& p = *entry.second;
    if (!p.subscription || (kind && p.sub.kind != kind)) continue;
    auto c = m_connections.find(p.connection);
    if (c != m_connections.end() && c->second.server->Address() == address) ++n;
  }
  return n;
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

// ---- log, faults, control

void Sim::Log(const std::string& line, const std::string& name) {
  if (m_log.size() >= kLogLimit) m_log.erase(m_log.begin(), m_log.begin() + kLogLimit / 2);
  m_log.push_back(line);
  if (!name.empty()) ++m_counts[name];
}

void Sim::TakeFault(const std::string& name, int& immediate, int& onTicket) {
  immediate = onTicket = 0;
  auto it = m_faults.find(name);
  if (it == m_faults.end()) return;
  Fault& f = it->second;
  if (f.flags & CORVANE_FAULT_ON_TICKET) onTicket = f.code;
  else immediate = f.code;
  if (f.times > 0 && --f.times == 0) m_faults.erase(it);
}

void Sim::FailCall(const std::string& name, int code, int times, int flags) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (times == 0) {
    m_faults.erase(name);
    return;
  }
  m_faults[name] = Fault{code, times, flags};
}

void Sim::Reset() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_log.clear();
  m_counts.clear();
  m_faults.clear();
  m_slow.clear();
  m_delays.clear();
  m_finalPercent.clear();
  // Sessions of connections that have ended belong to no later test.
  for (auto it = m_sessions.begin(); it != m_sessions.end();)
    it = m_connections.count(it->second.connection) ? std::next(it) : m_sessions.erase(it);
  m_badFrees = 0;
  m_ticketReuses = 0;
  m_defaultPolls = 2;
  m_durationMs = 0;
  m_manualClock = false;
  if (const char* polls = std::getenv("QV_CORVANE_TICKET_POLLS")) SetTicketPolls(std::atoi(polls));
  if (const char* ms = std::getenv("QV_CORVANE_TICKET_MS")) SetTicketDuration(std::atol(ms));
}

std::string Sim::LogText() const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  std::string text;
  for (const std::string& line : m_log) text += line + "\n";
  return text;
}

void Sim::ClearLog() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_log.clear();
  m_counts.clear();
}

int Sim::CallCount(const std::string& name) const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  auto it = m_counts.find(name);
  return it == m_counts.end() ? 0 : it->second;
}

// ---------------------------------------------------------------------------
// Call

Call::Call(const char* name, const std::string& detail)
    : m_lock(Sim::Get().Mutex()), m_name(name), m_detail(detail) {
  Sim::Get().TakeFault(m_name, m_fault, m_ticketFault);
  if (m_fault) Done(m_fault);
}

Call::~Call() {
  if (!m_logged) Done(m_error);
}

int Call::SpendTime(int32_t timeoutSeconds) {
  if (m_timed) return 0;
  m_timed = true;
  return Sim::Get().SpendCallTime(m_name, timeoutSeconds);
}

Connection* Call::Conn(const CorvaneConnection* handle) {
  Connection* c = Sim::Get().FindConnection(handle);
  if (!c) {
    m_error = CORVANE_E_INVALID_HANDLE;
    return nullptr;
  }
  if (c->lost) {
    m_error = c->lost;
    return nullptr;
  }
  // A slowed call takes its time once; past the connection's time-out it fails.
  if (int late = SpendTime(c->timeout)) {
    m_error = late;
    return nullptr;
  }
  return c;
}

Session* Call::Sess(const CorvaneSession* block, SessionKind kind) {
  if (!block) {
    m_error = CORVANE_E_ARGUMENT;
    return nullptr;
  }
  const uintptr_t handle = __atomic_load_n(&block->handle, __ATOMIC_ACQUIRE);
  Session* s = handle ? Sim::Get().FindSession(handle) : nullptr;
  if (!s || s->kind != kind) {
    m_error = CORVANE_E_NO_SESSION;
    return nullptr;
  }
  Connection* c = Sim::Get().ConnectionById(s->connection);
  if (!c || c->lost) {
    m_error = c ? c->lost : CORVANE_E_CONNECTION_LOST;
    return nullptr;
  }
  return s;
}

Session* Call::Locale(const CorvaneLocaleSession* record, SessionKind kind) {
  if (!record) {
    m_error = CORVANE_E_ARGUMENT;
    return nullptr;
  }
  CorvaneSession block{0, static_cast<uintptr_t>(record->handle)};
  return Sess(&block, kind);
}

int Call::Run(CorvaneTicket* ticket, uint32_t connection, Work work) {
  if (!ticket) {
    if (m_ticketFault) return Done(m_ticketFault);
    return Done(work());
  }
  int r = Sim::Get().StartTicket(m_name, ticket, connection, m_ticketFault, std::move(work));
  if (r != 0) return Done(r);
  m_logged = true;
  Sim::Get().Log(m_name + (m_detail.empty() ? "" : " " + m_detail) + " -> pending", m_name);
  return 0;
}

int Call::Done(int result) {
  if (!m_logged) {
    m_logged = true;
    Sim::Get().Log(m_name + (m_detail.empty() ? "" : " " + m_detail) + " -> " +
                       std::to_string(result),
                   m_name);
  }
  m_error = result;
  return result;
}

}  // namespace corvanesim
