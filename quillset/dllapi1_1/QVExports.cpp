// The job-settings exports: each takes the registry lock (all but
// QV1_1DllEnd, QV1_1Alloc and QV1_1Free; QVSaveJobs and setDisConnectServer
// only for their look-up), calls its registry or server operation and maps
// the result to its return code.
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <wx/log.h>
#include <wx/toplevel.h>

#include "quillset/registry/QVCtrlData.h"
#include "quillset/registry/QVLocalFiles.h"
#include "quillset/dllapi1_1/QVMinimalMainUI.h"
#include "quillset/dllapi1_1/QVToolkit.h"
#include "quillset/dllapi1_1/Qv2Module.h"
#include "qv2/qv2.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uitext/LanguageFolders.h"
#include "serverdatamanager/zqsdm/SDMExports.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace {

typedef std::lock_guard<std::recursive_mutex> Hold;
std::recursive_mutex& RegistryLock() { return GetCtrlData().Lock(); }

QVServer* Server(uint64_t index) { return GetServerManager().GetServer(index); }

// The notification record is the session's host record.
static_assert(sizeof(QVNotificationRecord) == sizeof(QVHostNotification), "one notification record");
static_assert(offsetof(QVNotificationRecord, callback) == offsetof(QVHostNotification, callback),
              "one notification record");

// Unloading ends what the host left (QVCtrlData::EndAll: no toolkit call,
// the toolkit has ended by then) while the lock still exists.
struct EndAtUnload {
  // Made first, so they outlive this object: the registry, the servers and
  // the job managers' list that a session's end leaves.
  EndAtUnload() {
    GetCtrlData();
    GetServerManager();
    JobManager::IsHeldByAnother(nullptr, nullptr);
  }
  ~EndAtUnload() { GetCtrlData().EndAll(); }
} g_endAtUnload;

// A server-data table goes, or its handle ends: the servers that read it let
// go of it first (whatever thread ends it: under the registry lock).
void DetachServersOfTable(const SDMFuncList* table, const void* handle) {
  Hold hold(RegistryLock());
  GetServerManager().DetachTable(table, handle);
}
struct InstallTableEndHook {
  InstallTableEndHook() { zqsdm::SetTableEndHook(&DetachServersOfTable); }
} g_installTableEndHook;

// Whether a window of one of the server's sessions runs (its loop is below).
bool WindowOfServerRuns(uint64_t server) {
  QVCtrlData& data = GetCtrlData();
  QVServer* record = Server(server);
  for (int i = 0; record && i < QVCtrlData::kSessionSlots; ++i)
    if (data.GetSession(i) && data.GetSession(i)->GetServer() == record && data.IsSessionWindowRunning(i)) return true;
  return false;
}

// The session of the driver panel QV1_1CreateDrvUI made last, -1 for none.
int g_driverPanelSession = -1;

int BeginUISession(uint64_t server, const QVJobRecord* job, int32_t hostMode) {
  QVCtrlData& data = GetCtrlData();
  const int index = data.BeginSession(server, &hostMode);
  if (index >= 0) data.PrepareSession(index, job, false);
  return index;
}

}  // namespace

QV_EXPORT int32_t QV1_1DllEnd(void) {
  zqsdm::ReleaseDeferredToolkitReferences();
  qvtoolkit::Stop();
  return 0;
}

QV_EXPORT int32_t QV1_1BeginSession(SDMFuncList* table, uint64_t* serverIndex) {
  Hold hold(RegistryLock());
  qvtoolkit::Start(false, true);
  QVCtrlData& data = GetCtrlData();
  const uint64_t index = data.AddServer(table);
  if (serverIndex) *serverIndex = index;
  return data.InitServer(index) ? 0 : 1;
}

QV_EXPORT int32_t QV1_1IsServerReady(uint64_t serverIndex) {
  Hold hold(RegistryLock());
  return GetCtrlData().IsServerReady(serverIndex) ? 1 : 0;
}

QV_EXPORT int32_t QV1_1SetJobKeyValues(uint64_t serverIndex, const KeyValueArray* pairs) {
  Hold hold(RegistryLock());
  if (QVServer* server = Server(serverIndex)) server->AddJob(GetCtrlData().FindFreeSessionSlot(), pairs, nullptr);
  return 0;
}

QV_EXPORT int32_t QV1_1BeginUISession(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode,
                                      int32_t* session) {
  Hold hold(RegistryLock());
  const int index = BeginUISession(serverIndex, job, hostMode);
  if (session) *session = index;
  return index < 0 ? 1 : 0;
}

QV_EXPORT int32_t QV1_1OpenUI(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, QVNativeWindow parent,
                              int32_t* result) {
  Hold hold(RegistryLock());
  if (result) *result = 1;
  // From inside a window of the same server (its loop below): refused.
  if (WindowOfServerRuns(serverIndex)) return 1;
  QVCtrlData& data = GetCtrlData();
  const int index = data.BeginSession(serverIndex, &hostMode);
  if (index < 0) return 1;
  InstallMainUIFactory();
  QVWindowHandleHolder holder;
  wxTopLevelWindow* wrapper = holder.SetupHandle(parent, false);
  data.PrepareSession(index, job, false);
  int shown = 1;
  data.ShowSessionDialog(index, job, wrapper, &shown, nullptr);
  if (result) *result = shown;
  data.DeleteSession(index);
  holder.Release();
  return 0;
}

QV_EXPORT int32_t QV1_1CreateDrvUI(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, void* parent,
                                   int32_t* result) {
  Hold hold(RegistryLock());
  const int index = BeginUISession(serverIndex, job, hostMode);
  if (index < 0) return 1;
  InstallMainUIFactory();
  g_driverPanelSession = index;
  int shown = 1;
  GetCtrlData().CreateDriverPanel(index, job, static_cast<wxWindow*>(parent), &shown);
  if (result) *result = shown;
  return 0;
}

// Both act on the driver panel's own session, whichever slot it took.
QV_EXPORT int32_t QV1_1SaveDrvUI(void*) {
  Hold hold(RegistryLock());
  GetCtrlData().SaveDriverPanel(g_driverPanelSession);
  return 0;
}

QV_EXPORT int32_t QV1_1DestroyDrvUI(void*) {
  Hold hold(RegistryLock());
  GetCtrlData().DeleteSession(g_driverPanelSession);
  g_driverPanelSession = -1;
  return 0;
}

QV_EXPORT int32_t QVSaveJobs(int32_t session) {
  QVUISession* found = GetUISession(session);
  if (found) found->SaveJobs();
  return 0;
}

QV_EXPORT int32_t QVCreateUISession(uint64_t serverIndex, int32_t* session) {
  Hold hold(RegistryLock());
  if (!session) return 0;
  QVCtrlData& data = GetCtrlData();
  if (!data.GetSession(*session)) {
    int hostMode = 1;
    *session = data.BeginSession(serverIndex, &hostMode);
  }
  data.PrepareSession(*session, nullptr, true);
  return 0;
}

// 1, the session left as it is, while its window runs (called from the
// window's own loop).
QV_EXPORT int32_t QV1_1DeleteUISession(int32_t session) {
  Hold hold(RegistryLock());
  if (!GetCtrlData().DeleteSession(session)) return 1;
  if (session == g_driverPanelSession) g_driverPanelSession = -1;
  return 0;
}

QV_EXPORT int32_t QV1_1GetJobCount(uint64_t serverIndex, uint64_t* count) {
  Hold hold(RegistryLock());
  QVServer* server = Server(serverIndex);
  if (server && count) *count = server->Jobs().size();
  return 0;
}

QV_EXPORT int32_t QV1_1GetJobKeyValues(uint64_t serverIndex, int32_t job, QVChar16** jobId, KeyValueArray** pairs) {
  Hold hold(RegistryLock());
  if (QVServer* server = Server(serverIndex)) server->GetJobKeyValues(job, jobId, pairs);
  return 0;
}

// A list that cannot be kept or handed back whole answers 1.
QV_EXPORT int32_t QV1_1GetWatermarks(uint64_t serverIndex, KeyValueArray** watermarks) {
  Hold hold(RegistryLock());
  if (QVServer* server = Server(serverIndex)) return server->GetWatermarks(watermarks) ? 0 : 1;
  return 0;
}

QV_EXPORT int32_t QV1_1SetWatermarks(uint64_t serverIndex, const KeyValueArray* watermarks) {
  Hold hold(RegistryLock());
  if (QVServer* server = Server(serverIndex)) return server->SetWatermarks(watermarks) ? 0 : 1;
  return 0;
}

// The key and tab lists of job 0.
#define QV_JOB_LIST_EXPORT(name, call, Arg)                          \
  QV_EXPORT int32_t name(uint64_t serverIndex, Arg list) {           \
    Hold hold(RegistryLock());                                       \
    if (QVServer* server = Server(serverIndex)) server->call(list);  \
    return 0;                                                        \
  }
QV_JOB_LIST_EXPORT(QV1_1SetJobLockedKeys, SetJobLockedKeys, const KeyValueArray*)
QV_JOB_LIST_EXPORT(QVSetJobReadOnlyKeys, SetJobReadOnlyKeys, const KeyValueArray*)
QV_JOB_LIST_EXPORT(QV1_1GetJobLockedKeys, GetJobLockedKeys, KeyValueArray**)
QV_JOB_LIST_EXPORT(QV1_1GetJobHiddenKeys, GetJobHiddenKeys, KeyValueArray**)
QV_JOB_LIST_EXPORT(QV1_1SetJobHiddenKeys, SetJobHiddenKeys, const KeyValueArray*)
QV_JOB_LIST_EXPORT(QV1_1GetJobLockedTabs, GetJobLockedTabs, KeyValueArray**)
QV_JOB_LIST_EXPORT(QV1_1SetJobLockedTabs, SetJobLockedTabs, const KeyValueArray*)
QV_JOB_LIST_EXPORT(QV1_1GetJobHiddenTabs, GetJobHiddenTabs, KeyValueArray**)
QV_JOB_LIST_EXPORT(QV1_1SetJobHiddenTabs, SetJobHiddenTabs, const KeyValueArray*)
QV_JOB_LIST_EXPORT(QV1_1SetJobVeiledKeys, SetJobVeiledKeys, const KeyValueArray*)
#undef QV_JOB_LIST_EXPORT

QV_EXPORT int32_t setDisConnectServer(uint64_t serverIndex) {
  // The wait runs without the lock: the server's start-up may need it to end.
  { Hold hold(RegistryLock()); }
  GetCtrlData().DisconnectServer(serverIndex);
  return 0;
}

// 1, nothing ended, while a window of one of the server's sessions runs.
QV_EXPORT int32_t QV1_1EndSession(uint64_t serverIndex) {
  Hold hold(RegistryLock());
  return GetCtrlData().EndServer(serverIndex) ? 0 : 1;
}

QV_EXPORT int32_t QV1_1Free(void** block) {
  // A block already freed, or an address that is no block, is left alone.
  if (!block || !*block || !zqsdm::SDMFreeBlock(*block)) return 1;
  *block = nullptr;
  return 0;
}

QV_EXPORT int32_t QV1_1Alloc(void** block, uint64_t size) {
  if (!block || size == 0) return 1;
  void* made = zqsdm::SDMAllocTyped(size, zqsdm::kBlockPlain);
  if (!made) return 1;
  *block = made;
  return 0;
}

QV_EXPORT int32_t IsKeyValueConstrained(uint64_t serverIndex, void* parent, int32_t hostMode, QVChar16** pair,
                                        int32_t job, int32_t show) {
  Hold hold(RegistryLock());
  return GetCtrlData().IsKeyValueConstrained(serverIndex, static_cast<wxWindow*>(parent), &hostMode, pair, job,
                                             show != 0);
}

QV_EXPORT int32_t QV1_1SetJobControlsSettings(uint64_t serverIndex, const KeyValueArray* pairs) {
  Hold hold(RegistryLock());
  return GetCtrlData().SetJobControlsSettings(serverIndex, pairs) ? 0 : 1;
}

QV_EXPORT int32_t QV1_1RegisterNotificationList(uint64_t serverIndex, QVNotificationRecord* record) {
  Hold hold(RegistryLock());
  return GetCtrlData().RegisterNotificationList(serverIndex, record) ? 0 : 1;
}

QV_EXPORT int32_t QV1_1UnRegisterNotificationList(uint64_t serverIndex) {
  Hold hold(RegistryLock());
  return GetCtrlData().UnRegisterNotificationList(serverIndex) ? 0 : 1;
}

QV_EXPORT int32_t QV1_1CreateNotificationList(QVNotificationRecord** record) {
  Hold hold(RegistryLock());
  if (!record) return 1;
  *record = static_cast<QVNotificationRecord*>(std::calloc(1, sizeof(QVNotificationRecord)));
  return *record ? 0 : 1;
}

QV_EXPORT int32_t QV1_1DestroyNotificationList(QVNotificationRecord** record) {
  Hold hold(RegistryLock());
  if (!record || !*record) return 1;
  // A session that still holds the record forgets it first.
  for (int i = 0; i < QVCtrlData::kSessionSlots; ++i)
    if (QVUISession* session = GetCtrlData().GetSession(i))
      if (session->NotificationCell() == *record) session->ClearNotificationTarget();
  std::free(*record);
  *record = nullptr;
  return 0;
}

QV_EXPORT int32_t QV1_1ValidateSettings(uint64_t serverIndex) {
  Hold hold(RegistryLock());
  return GetCtrlData().ValidateSettings(serverIndex) ? 1 : 0;
}

QV_EXPORT int32_t QV1_1SetServerData(uint64_t serverIndex, const QVChar16* text) {
  Hold hold(RegistryLock());
  return GetCtrlData().SetServerData(serverIndex, text);
}

QV_EXPORT int32_t QV1_1IsBookletKey(uint64_t serverIndex, const QVChar16* key) {
  Hold hold(RegistryLock());
  QVServer* server = Server(serverIndex);
  return server && key && server->IsBookletKey(key) ? 1 : 0;
}

QV_EXPORT int32_t QV1_1GetBriskDriverPopUpMenuKeys(void*, QVChar16*** keys, int32_t* count) {
  Hold hold(RegistryLock());
  QVCtrlData& data = GetCtrlData();
  const QVLanguageFolders& folders = GetLanguageFolders();
  if (!qvfiles::IsBriskUIScope(folders.moduleFolder, folders.userDataFolder)) return 1;
  QVOfficeSessionLink* office = data.GetOfficeSession();
  if (!office || !keys || !count) return 1;
  std::vector<wxString> list;
  office->GetPopUpMenuKeys(list);
  *keys = nullptr;
  *count = static_cast<int32_t>(list.size());
  if (list.empty()) return 1;
  auto** array = static_cast<QVChar16**>(std::calloc(list.size(), sizeof(QVChar16*)));
  if (!array) {
    *count = 0;
    return 1;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::u16string text = qvtext::ToUtf16(list[i]);
    array[i] = static_cast<QVChar16*>(std::calloc(text.size() + 1, sizeof(QVChar16)));
    if (array[i]) std::memcpy(array[i], text.data(), text.size() * sizeof(QVChar16));
  }
  *keys = array;
  return 0;
}
