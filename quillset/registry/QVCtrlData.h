// The process-wide registry: the servers hosts registered, up to ten settings
// sessions and the office view's session (QVRegistry.cpp); the exports take
// the registry lock around its operations. The user-interface language and
// the library's folders are the texts' own (uitext/LanguageFolders.h).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <wx/string.h>

#include "platform/text/Utf16.h"

class wxWindow;
class QVServer;
class QVUISession;
struct KeyValueArray;
struct SDMFuncList;
struct QVJobRecord;
struct QVNotificationRecord;

// The registry's hold on the simplified office view's session (bound to one
// settings session), made through the maker the office view installs.
class QVOfficeSessionLink {
 public:
  virtual ~QVOfficeSessionLink() = default;
  // The status signal: the three status texts, in the order they were read.
  virtual void EmitStatus(const wxString& state, const wxString& detail, const wxString& third) = 0;
  // The control keys of the simplified driver's pop-up menu.
  virtual void GetPopUpMenuKeys(std::vector<wxString>& keys) = 0;
};
typedef QVOfficeSessionLink* (*QVOfficeSessionMaker)(QVUISession& session);
// None until the office view installs its maker: no office session is made.
void SetOfficeSessionMaker(QVOfficeSessionMaker maker);
// Runs after a server's start-up, on the starting thread (the images' preload).
typedef void (*QVServerStartHook)(QVServer* server);
void SetServerStartHook(QVServerStartHook hook);

class QVCtrlData {
 public:
  QVCtrlData();
  virtual ~QVCtrlData();
  QVCtrlData(const QVCtrlData&) = delete;
  QVCtrlData& operator=(const QVCtrlData&) = delete;

  // The registry lock: one re-entrant critical section.
  std::recursive_mutex& Lock() { return m_lock; }

  // Puts a session made elsewhere into slot `index` (0 to 9) or empties the
  // slot; for hosts of the registry's windows that make their own sessions
  // (tests). Not owned.
  void RegisterUISession(int index, QVUISession* session);
  void UnregisterUISession(int index) { RegisterUISession(index, nullptr); }

  // ---- sessions and servers (QVRegistry.cpp) ----
  enum { kSessionSlots = 10 };
  // Slot `index`; null outside 0 to 9 or for an empty slot.
  QVUISession* GetSession(int index) const;
  // First empty slot, -1 when all ten are taken.
  int FindFreeSessionSlot() const;
  // The first session, in slot order, of that server; -1 for none.
  int FindSessionOfServer(uint64_t server) const;
  uint64_t AddServer(SDMFuncList* table);
  // False when the index names no server; else the server's start-up (and,
  // after it, the preload of the images it needs).
  bool InitServer(uint64_t server);
  bool IsServerReady(uint64_t server) const;
  // Ends the server's sessions, then the server; false, nothing ended, while
  // one of its sessions' windows runs (see DeleteSession).
  bool EndServer(uint64_t server);
  // 0, or 1 for a text that is no server data (nothing is stored then).
  int SetServerData(uint64_t server, const QVChar16* text);
  // A new session for a server whose status is 0; -1 otherwise or when all
  // ten slots are taken.
  int BeginSession(uint64_t server, const int* hostMode);
  void PrepareSession(int session, const QVJobRecord* job, bool firstTime);
  void ShowSessionDialog(int session, const QVJobRecord* job, wxWindow* parent, int* result,
                         const KeyValueArray* pairs);
  void CreateDriverPanel(int session, const QVJobRecord* job, wxWindow* parent, int* result);
  void SaveDriverPanel(int session);
  // False, and the session stays, while its window runs (the window's own
  // loop is on the stack: a timer or handler in it asked); true otherwise.
  bool DeleteSession(int session);
  // Whether the session's window runs now (ShowSessionDialog has not
  // returned for it).
  bool IsSessionWindowRunning(int session) const;
  // Waits, without the lock, until every session's server work has stopped.
  void DisconnectServer(uint64_t server);
  int OnServerStatus(uint64_t server, int32_t status, const wxString& id, const wxString& text);
  bool SetJobControlsSettings(uint64_t server, const KeyValueArray* pairs);
  bool RegisterNotificationList(uint64_t server, QVNotificationRecord* record);
  bool UnRegisterNotificationList(uint64_t server);
  bool ValidateSettings(uint64_t server);
  // The pair's texts are copied; the caller keeps its own.
  int IsKeyValueConstrained(uint64_t server, wxWindow* parent, const int* hostMode, QVChar16** pair, int job,
                            bool show);
  QVOfficeSessionLink* GetOfficeSession() const { return officeSession.get(); }
  // The library's unload: ends what can be ended without the toolkit, which
  // has ended by then (at the process's exit the toolkit's objects made while
  // it ran, its per-thread records among them, are destroyed before the
  // library's; a library unloaded otherwise has let go of the toolkit), so
  // nothing here calls it. Every server no session reads is freed; the
  // sessions the host did not end, their servers and the office session stay
  // for the process's end.
  void EndAll();

 private:
  QVUISession* sessions[kSessionSlots] = {};
  std::unique_ptr<QVOfficeSessionLink> officeSession;
  // The office session EndAll left (not owned any more: never destroyed).
  QVOfficeSessionLink* leftOfficeSession = nullptr;
  // Whether one of the sessions reads the server.
  bool IsServerOfSession(const QVServer* server) const;
  // The library's and the user's data folders when still unknown.
  static void FillFolders();
  // The slot of the settings session the office session is bound to; the
  // office session goes with that session.
  int officeSlot = -1;
  // How deep each session's ShowSessionDialog runs now.
  int windowRuns[kSessionSlots] = {};
  std::recursive_mutex m_lock;
};

// The process's registry.
QVCtrlData& GetCtrlData();
// The session of the index (0 to 9) or null, and the office session, each
// looked up under the registry lock; the caller uses them without it.
QVUISession* GetUISession(int index);
QVOfficeSessionLink* GetOfficeSession();

// The measurement unit of a job record's flags word: "Inch", "MM" or "Point".
const char* UnitOfJobFlags(uint32_t flags);
// A narrow text of a host record read within its field (UTF-8, NUL or the
// field's end ends it).
wxString FieldText(const char* field, std::size_t size);
