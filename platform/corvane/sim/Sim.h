// The simulated print server behind the client-library stand-ins: servers
// loaded from fixture folders, live connections and sessions, non-blocking
// tickets, hand-outs and their free functions, the call log, fault injection
// and event delivery. Every stand-in library calls into this one instance.
//
// A family of calls lives in its own source file of its library and uses
// Call (log, faults, argument resolution, blocking or ticketed run), Arena
// (records handed out) and the Server's fixture data.
#pragma once

#include <stdint.h>

#include <functional>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Json.h"
#include "corvane/cxp_export.h"
#include "corvane/types.h"

namespace corvanesim {

// What a hand-out is, and so which free function takes it back.
enum class Kind {
  Block,
  Key,
  DeviceInfo,
  ServerInfo,
  RipInfo,
  DirList,
  Attributes,
  Connection,
  TrayInfo,
  FamilyAttributes,
  Rows,
  FontList,
  ObjectList,
  GlobalJobs,
  Discovery
};

enum class SessionKind {
  Attribute,
  Job,
  Accounting,
  Scan,
  FileTransfer,
  Locale,
  Language,
  ClientDefaults,
  Colour,
  Resource,
  LogicalPrinter,
  Authentication,
  Download,
  Font,
  GlobalObject,
  FeatureClass,
};

// One simulated server: its fixture and its run-time state.
class CXP_API Server {
 public:
  Server(const std::string& address, const std::string& folder);
  ~Server();  // removes the overlay
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  bool Load(std::string& error);

  const std::string& Address() const { return m_address; }
  const std::string& Folder() const { return m_folder; }
  // server.json
  const Json& Root() const { return m_root; }
  // The live fixture, for the control interface's edits.
  Json& MutableRoot() { return m_root; }
  Json* MutableDevice(int index) { return index >= 0 && index < DeviceCount() ? &m_devices[index] : nullptr; }
  int DeviceCount() const { return static_cast<int>(m_devices.size()); }
  // A device's fixture; the null value out of range.
  const Json& Device(int index) const;
  // The localised strings of a locale ("de_DE" falls back to "de"), or null.
  const Json* Strings(const std::string& locale);
  bool OffersLocale(const std::string& locale) const;
  void RefuseLocale(const std::string& locale) { m_refused.insert(locale); }
  // The server's narrow encoding name ("ISO8859_1" unless the fixture says).
  std::string Encoding() const;
  // Absolute path of a server path under the fixture's files folder; empty
  // when the path would leave it.
  std::string FilePath(const std::string& remote) const;
  // The server's file system for the session: the fixture's files folder
  // under an overlay of files written since the servers were loaded, without
  // what was deleted since. Paths that would leave it are refused (empty or
  // false).
  // The local path to read a server file from; empty when there is none.
  std::string ReadPath(const std::string& remote) const;
  bool IsFolder(const std::string& remote) const;
  // The local path a server file is written to (its folders are made).
  std::string WritePath(const std::string& remote);
  // Deletes a file, or a folder with everything in it when `recursive`.
  bool RemovePath(const std::string& remote, bool recursive);
  // Entry names of a folder (fixture and overlay merged), sorted.
  bool ListFolder(const std::string& remote, std::vector<std::string>& names) const;
  // Run-time state that families keep for the session (an object).
  Json& State() { return m_state; }
  // A member of server.json copied into the state on first use, so that
  // calls can change it for the session.
  Json& Section(const std::string& name);

  int notReadyPolls = 0;

 private:
  std::string m_address;
  std::string m_folder;
  Json m_root;
  std::vector<Json> m_devices;
  std::map<std::string, Json> m_strings;
  std::set<std::string> m_refused;
  Json m_state;
  std::string m_overlay;                 // folder of written files (made on first write)
  std::set<std::string> m_deleted;       // normalised paths deleted from the fixture
};

struct Connection {
  uint32_t id = 0;
  std::shared_ptr<Server> server;
  std::string user;
  bool application = false;
  int32_t timeout = 0;
  int lost = 0;  // the code calls answer once the connection is lost
  CorvaneConnection* record = nullptr;
  bool libraryOwned = false;
  // The texts the library put in the record, freed by the disconnect (a
  // client may free its own record of a lost connection without one).
  const char* texts[3] = {nullptr, nullptr, nullptr};
};

struct Session {
  uint64_t id = 0;
  SessionKind kind = SessionKind::Attribute;
  uint32_t connection = 0;
  int32_t device = 0;
  std::string locale;
  std::string encoding;
  bool cached = false;
  // Family state of a session: a device or object name, a category, cursors.
  std::string name;
  std::string category;
  int cursor = -1;
  int valueCursor = 0;
  Json data;
};

// Memory of one record handed out: every piece is freed with the arena.
class CXP_API Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena();
  char* Text(const std::string& text);
  void* Zeroed(std::size_t bytes);
  template <class T>
  T* New(std::size_t count = 1) {
    return static_cast<T*>(Zeroed(sizeof(T) * (count ? count : 1)));
  }
  // An attribute record of the given names and values.
  CorvaneKeyList* KeyList(const std::vector<std::pair<std::string, std::string>>& entries);

 private:
  std::vector<void*> m_blocks;
};

using Work = std::function<int()>;

// One client call: holds the simulation's lock for its lifetime, logs the call
// and its result, applies injected faults and resolves handles.
class CXP_API Call {
 public:
  explicit Call(const char* name, const std::string& detail = std::string());
  ~Call();
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  // An injected immediate fault: the result to return at once (0: none).
  int Fault() const { return m_fault; }
  // The live connection of a handle, or null with the error set (-12 for an
  // unknown handle, the loss code for a lost connection).
  Connection* Conn(const CorvaneConnection* handle);
  // An open session of the kind, or null with the error set.
  Session* Sess(const CorvaneSession* block, SessionKind kind);
  Session* Locale(const CorvaneLocaleSession* record, SessionKind kind = SessionKind::Locale);
  int Error() const { return m_error; }

  // Runs `work` now (null ticket) or when the ticket finishes. A ticketed call
  // answers 0 once started; at completion the work does not run and the
  // ticket reports the loss code when the connection has been lost meanwhile.
  int Run(CorvaneTicket* ticket, uint32_t connection, Work work);
  // Logs and returns a result.
  int Done(int result);
  const std::string& Name() const { return m_name; }
  // Spends the time a delayed call takes (once); its failure code, or 0.
  int SpendTime(int32_t timeoutSeconds);
  // Takes the time a paced call takes, letting other calls run meanwhile.
  void Pace();

 private:
  std::unique_lock<std::recursive_mutex> m_lock;
  std::string m_name;
  std::string m_detail;
  int m_fault = 0;
  int m_ticketFault = 0;
  int m_error = 0;
  bool m_logged = false;
  bool m_timed = false;
};

// The whole simulation. Its members are used under its mutex (Call takes it).
class CXP_API Sim {
 public:
  static Sim& Get();
  std::recursive_mutex& Mutex();

  // ---- servers
  std::shared_ptr<Server> FindServer(const std::string& address);
  void SetServersFile(const std::string& path);
  void AddServer(const std::string& address, const std::string& folder);
  void ReloadServers();
  // Every address the servers file and the run-time servers name.
  std::vector<std::string> KnownAddresses();

  // ---- connections and sessions
  // Fills `record` (caller storage) or a new library record (`record` null).
  Connection* Connect(const std::shared_ptr<Server>& server, CorvaneConnection* record,
                      const std::string& user, bool application, int32_t timeout);
  Connection* FindConnection(const CorvaneConnection* record);
  Connection* ConnectionById(uint32_t id);
  // Ends a connection; a library record is released. False for an unknown one.
  bool Disconnect(CorvaneConnection* record);
  uint64_t OpenSession(SessionKind kind, uint32_t connection, int32_t device);
  Session* FindSession(uint64_t id);
  bool CloseSession(uint64_t id);
  void DropConnections(const std::string& address, int code);

  // ---- hand-outs
  char* NewText(const std::string& text);
  char** NewTextArray(const std::vector<std::string>& texts);
  void* NewBlock(std::size_t bytes);
  // Tracks a record whose memory the arena holds.
  void TrackRecord(void* record, Kind kind, std::unique_ptr<Arena> arena);
  // False (and a bad free counted) when `p` is not a live hand-out of `kind`.
  bool Release(void* p, Kind kind);
  // The same for a hand-out that either of two free functions takes back.
  bool Release(void* p, Kind kind, Kind alternative);

  // ---- tickets
  int CheckTicket(CorvaneTicket* ticket, float* percent, int32_t* result);
  int DestroyTicket(CorvaneTicket* ticket);
  // Returns once the ticket's call has ended: polls a poll-paced call to its
  // end, waits for a clock-paced one (the manual clock moves only by
  // AdvanceClock). Takes and releases the simulation's lock itself.
  int BlockTicket(CorvaneTicket* ticket);
  // Registers a subscription on a ticket; delivered by the event thread.
  int Subscribe(CorvaneTicket* ticket, uint32_t connection, int kind, void* callback,
                void* context, const CorvaneKeyList* filter = nullptr);
  int RegisterMonitorCallback(CorvaneTicket* ticket, void* context,
                              CorvaneMonitorCallback callback);

  // ---- text
  // UTF-8 fixture text in a server encoding name ("UTF8", "MacRoman", ...).
  static std::string Encode(const std::string& utf8, const std::string& encoding);

  // ---- control
  void Reset();
  std::string LogText() const;
  void ClearLog();
  int CallCount(const std::string& name) const;
  long Outstanding() const;
  long BadFrees() const { return m_badFrees; }
  int OpenConnections() const;
  int OpenSessions() const;
  int HeldTickets() const { return static_cast<int>(m_pending.size()); }
  int TicketReuses() const { return m_ticketReuses; }
  int ConnectionTimeout(const std::string& address) const;
  void SetTicketPolls(int polls) { m_defaultPolls = polls < 1 ? 1 : polls; }
  void SetTicketDuration(long ms) { m_durationMs = ms < 0 ? 0 : ms; }
  void UseManualClock(bool on);
  void AdvanceClock(long ms);
  void FailCall(const std::string& name, int code, int times, int flags);
  void SlowCall(const std::string& name, int polls) { m_slow[name] = polls; }
  // A call of the name (a login, or a call on a connection) takes
  // `ms` of the library's clock; past the time-out it fails.
  void DelayCall(const std::string& name, long ms) { m_delays[name] = ms; }
  long CallDelay(const std::string& name) const;
  // A call of the name takes `ms` before it answers, while the library's
  // other calls go on (the preview calls); 0 ends the pacing.
  void PaceCall(const std::string& name, long ms) { m_paces[name] = ms < 0 ? 0 : ms; }
  long CallPace(const std::string& name) const;
  // QV_CORVANE_PREVIEW_MS paces the preview calls (their name and file).
  void PacePreviewsFromEnvironment();
  // Waits `ms` of the library's clock (the manual clock: until it has moved
  // that far) without holding the simulation's lock, which the caller holds
  // through `lock` and has back afterwards.
  void WaitOutsideLock(std::unique_lock<std::recursive_mutex>& lock, long ms);
  // Calls waiting in their pace now.
  int PacedCallsWaiting() const { return m_pacedWaiting; }
  // Spends a delayed call's time (moving the manual clock, or sleeping);
  // CORVANE_E_UNREACHABLE when it is longer than the time-out (seconds, 0 or
  // less: none), after the time-out has passed.
  int SpendCallTime(const std::string& name, int32_t timeoutSeconds);
  void SetFinalPercent(const std::string& name, float percent) { m_finalPercent[name] = percent; }
  int PostEvent(const std::string& address, int kind, int number, int code,
                const std::string& text1, const std::string& text2);
  void WaitEvents();
  int Subscriptions(const std::string& address, int kind) const;

  // Used by Call.
  void Log(const std::string& line, const std::string& name);
  void TakeFault(const std::string& name, int& immediate, int& onTicket);
  int StartTicket(const std::string& name, CorvaneTicket* ticket, uint32_t connection,
                  int ticketFault, Work work);

 private:
  Sim();
  ~Sim();
  struct Pending;
  struct Fault {
    int code = 0;
    int times = 0;
    int flags = 0;
  };
  struct Track {
    Kind kind;
    std::unique_ptr<Arena> arena;  // null for plain blocks
  };
  long long NowMs() const;
  std::string ServersFile() const;
  void LoadServersFile();

  mutable std::recursive_mutex m_mutex;
  std::condition_variable_any m_clockMoved;
  std::string m_serversFile;
  bool m_serversLoaded = false;
  bool m_noServersSaid = false;
  std::map<std::string, std::string> m_folders;
  std::map<std::string, std::string> m_extraFolders;
  std::map<std::string, std::shared_ptr<Server>> m_servers;

  uint32_t m_nextConnection = 1;
  uint64_t m_nextId = 1;
  std::map<uint32_t, Connection> m_connections;
  std::vector<CorvaneConnection*> m_lostRecords;  // library records of lost connections
  std::map<uint64_t, Session> m_sessions;
  std::map<uint64_t, std::unique_ptr<Pending>> m_pending;
  std::map<void*, Track> m_tracked;

  std::vector<std::string> m_log;
  std::map<std::string, int> m_counts;
  std::map<std::string, Fault> m_faults;
  std::map<std::string, int> m_slow;
  std::map<std::string, long> m_delays;
  std::map<std::string, long> m_paces;
  int m_pacedWaiting = 0;
  std::map<std::string, float> m_finalPercent;
  long m_badFrees = 0;
  int m_ticketReuses = 0;
  int m_defaultPolls = 2;
  long m_durationMs = 0;
  bool m_manualClock = false;
  long long m_manualMs = 0;
  class Dispatcher;
  std::unique_ptr<Dispatcher> m_dispatcher;
};

// Small helpers of the families.
CXP_API std::string Narrow(const char* text);
// Closes the session of a handle word of the kind and clears the word; the
// loss code when its connection is lost (the session still ends).
CXP_API int CloseSessionWord(Call& call, uint64_t& handle, SessionKind kind);
template <class Word>
int CloseHandle(Call& call, Word& handle, SessionKind kind) {
  uint64_t word = handle;
  int result = CloseSessionWord(call, word, kind);
  handle = static_cast<Word>(word);
  return result;
}
// A login: checks the user (or the application and its identity) and the
// client key (when given) against the fixture and connects into `record` or a
// new library record stored in *out.
CXP_API int ConnectServer(Call& call, const char* address, const std::string& user,
                          const std::string& password, bool application,
                          const std::string& applicationName, const std::string& identity,
                          const std::string* clientKey, int32_t timeout,
                          CorvaneConnection* record, CorvaneConnection** out);
// The login behind ConnectServer, for calls that connect through a ticket:
// the result code, the connection made into `record` or *out.
CXP_API int Login(const std::string& address, const std::string& user,
                  const std::string& password, bool application,
                  const std::string& applicationName, const std::string& identity,
                  const std::string* clientKey, int32_t timeout, CorvaneConnection* record,
                  CorvaneConnection** out);
// Fills an attribute-key record from a key's fixture (see the fixture README).
CXP_API CorvaneKey* NewKey(const std::string& name, const Json& key);
// "de_DE" -> "de"
CXP_API std::string LanguageOf(const std::string& locale);

}  // namespace corvanesim
