#include "serverdatamanager/zqsdm/SDMExports.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <set>

#include <wx/init.h>
#include <wx/thread.h>

#include "corvane/cxp10.h"
#include "framework/ApplicationProcessor.h"
#include "serverdatamanager/zqsdm/SDMInternal.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

using namespace zqsdm;
using zqn_ap_internal_framework::CApplicationProcessor;

namespace {

// The toolkit reference each live handle took; released with that handle only.
std::mutex g_referenceLock;
std::map<void*, bool>& References() {
  static std::map<void*, bool> references;
  return references;
}

// The toolkit starts and ends on its own main thread only: a reference let
// go of on another thread (an end on the host's worker thread, or on the
// start's own thread) is released by the next call on the main thread.
std::atomic<int> g_deferredReleases{0};
void ReleaseDeferred() {
  std::lock_guard<std::recursive_mutex> hold(ToolkitStartLock());
  if (!wxIsMainThread()) return;
  for (int n = g_deferredReleases.exchange(0); n > 0; --n) wxUninitialize();
}
bool TakeToolkitReference() {
  std::lock_guard<std::recursive_mutex> hold(ToolkitStartLock());
  ReleaseDeferred();
  return wxInitialize();
}
void ReleaseToolkitReference(bool taken) {
  if (!taken) return;
  std::lock_guard<std::recursive_mutex> hold(ToolkitStartLock());
  if (!wxIsMainThread()) {
    ++g_deferredReleases;
    return;
  }
  wxUninitialize();
}

// The tables SDMAllocateFuncList made and SDMDeAllocateFuncList has not freed.
std::mutex g_tableLock;
std::set<const SDMFuncList*>& Tables() {
  static std::set<const SDMFuncList*> tables;
  return tables;
}

std::atomic<TableEndHook> g_tableEndHook{nullptr};
void BeforeTableEnds(const SDMFuncList* table, const void* handle) {
  if (TableEndHook hook = g_tableEndHook.load()) hook(table, handle);
}

// The references the wrapper's create and connect calls took, per handle.
std::map<void*, bool>& CreateReferences() {
  static std::map<void*, bool> references;
  return references;
}
std::map<void*, bool>& ConnectReferences() {
  static std::map<void*, bool> references;
  return references;
}
bool TakeReferenceFor(std::map<void*, bool>& map, void* handle) {
  bool taken = TakeToolkitReference();
  std::lock_guard<std::mutex> guard(g_referenceLock);
  auto it = map.find(handle);
  if (it != map.end()) {
    // One reference per handle and call kind: a repeated take gives its own back.
    ReleaseToolkitReference(taken);
    return it->second;
  }
  map[handle] = taken;
  return taken;
}
bool DropReferenceFor(std::map<void*, bool>& map, void* handle) {
  std::lock_guard<std::mutex> guard(g_referenceLock);
  auto it = map.find(handle);
  if (it == map.end()) return false;
  bool taken = it->second;
  map.erase(it);
  return taken;
}

std::atomic<bool> g_ended{false};

}  // namespace

namespace zqsdm {
std::recursive_mutex& ToolkitStartLock() {
  static std::recursive_mutex lock;
  return lock;
}
void SetTableEndHook(TableEndHook hook) { g_tableEndHook = hook; }
void ReleaseDeferredToolkitReferences() { ReleaseDeferred(); }
}  // namespace zqsdm

SDM_EXPORT int32_t SDMInitialize(const SDMConnectParams* params, SDMFuncList* table,
                                 SDMInitStatus* status, void** handle) {
  if (!params || !handle) return SDM_INVALID;
  bool taken = TakeToolkitReference();
  CSDMToAP* adapter = new (std::nothrow) CSDMToAP(params);
  if (!adapter) {
    ReleaseToolkitReference(taken);
    return SDM_OUT_OF_MEMORY;
  }
  {
    std::lock_guard<std::mutex> guard(g_referenceLock);
    References()[adapter] = taken;
  }
  *handle = adapter;
  if (!adapter->Server().empty()) corvane_load();
  // The start's report may end the handle: the adapter stays until the start returns.
  const AdapterHold hold(adapter);
  return adapter->Initialize(params, table, status);
}

SDM_EXPORT int32_t SDMTerminate(void* handle) {
  // A handle ends once: a second end, or a value that is no live handle,
  // changes nothing.
  if (!CSDMToAP::FromHandle(handle)) return SDM_INVALID;
  // The settings servers that read through the handle let go of it first.
  BeforeTableEnds(nullptr, handle);
  bool taken = false;
  {
    std::lock_guard<std::mutex> guard(g_referenceLock);
    auto it = References().find(handle);
    if (it != References().end()) {
      taken = it->second;
      References().erase(it);
    }
  }
  if (!CSDMToAP::End(handle, [taken] { ReleaseToolkitReference(taken); })) return SDM_INVALID;
  return 0;
}

SDM_EXPORT int32_t SDMDllEnd(void) {
  CSDMToAP::FinishEnds();
  ReleaseDeferred();
  if (!g_ended.exchange(true)) CApplicationProcessor::DestroyInstance();
  corvane_unload();
  return 0;
}

SDM_EXPORT int32_t SDMDllEndEx(void) { return SDMDllEnd(); }

SDM_EXPORT int32_t SDMGetServerIp(void* handle, QVChar16** out) {
  const AdapterHold adapter(handle);
  if (!adapter || !out) return SDM_INVALID;
  return adapter->GetServerIp(out);
}

SDM_EXPORT int32_t SDMFreeMemory(void* handle, void** block) {
  const AdapterHold adapter(handle);
  if (!adapter || !block) return SDM_INVALID;
  // A block already freed, or an address that is no block, is left alone.
  if (*block && !SDMFreeBlock(*block)) return SDM_INVALID;
  return 0;
}

SDM_EXPORT int32_t SDMAllocMemory(void* handle, void** out, uint64_t length) {
  const AdapterHold adapter(handle);
  if (!adapter || !out || length == 0) return SDM_INVALID;
  *out = SDMAllocTyped(length, kBlockPlain);
  return *out ? 0 : SDM_OUT_OF_MEMORY;
}

SDM_EXPORT int32_t SDMSetUserData(void* handle, void* data) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->SetUserData(data);
}

SDM_EXPORT int32_t SDMGetUserData(void* handle, void** out) {
  const AdapterHold adapter(handle);
  if (!adapter || !out) return SDM_INVALID;
  return adapter->GetUserData(out);
}

SDM_EXPORT int32_t SDMAllocateFuncList(SDMFuncList** out) {
  if (!out) return SDM_INVALID;
  *out = static_cast<SDMFuncList*>(std::malloc(sizeof(SDMFuncList)));
  if (!*out) return SDM_OUT_OF_MEMORY;
  std::lock_guard<std::mutex> guard(g_tableLock);
  Tables().insert(*out);
  return 0;
}

SDM_EXPORT int32_t SDMDeAllocateFuncList(SDMFuncList** table) {
  if (!table) return SDM_INVALID;
  if (!*table) return 0;
  {
    // A table freed already, or one this library did not make, is left alone.
    std::lock_guard<std::mutex> guard(g_tableLock);
    if (!Tables().count(*table)) return SDM_INVALID;
  }
  // The settings servers that read the table let go of it first.
  BeforeTableEnds(*table, nullptr);
  {
    std::lock_guard<std::mutex> guard(g_tableLock);
    if (!Tables().erase(*table)) return SDM_INVALID;
  }
  std::free(*table);
  *table = nullptr;
  return 0;
}

SDM_EXPORT int32_t SDMGetServerData(void* handle, QVChar16** out) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->GetServerData(out);
}

SDM_EXPORT int32_t SDMGetServerConnectionXML(void* handle, QVChar16** out) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->GetServerConnectionXML(out);
}

SDM_EXPORT int32_t SDMGetCorvaneServerHandle(void* handle, void** out) {
  const AdapterHold adapter(handle);
  if (!adapter || !out) return SDM_INVALID;
  return adapter->GetCorvaneServerHandle(out);
}

SDM_EXPORT uint8_t SDMGetServerFeatureValue(void* handle, const QVChar16* name, QVChar16** out) {
  const AdapterHold adapter(handle);
  return adapter && adapter->GetServerFeatureValue(name, out) ? 1 : 0;
}

SDM_EXPORT uint8_t SDMGetServerInfo(void* handle, int32_t id, QVChar16** out) {
  const AdapterHold adapter(handle);
  return adapter && adapter->GetServerInfo(id, out) ? 1 : 0;
}

SDM_EXPORT uint8_t SDMGetServerFontEncoding(void* handle, int32_t* out) {
  const AdapterHold adapter(handle);
  return adapter && adapter->GetServerFontEncoding(out) ? 1 : 0;
}

SDM_EXPORT int32_t SDMGetQueueAttributes(void* handle, const QVChar16* queue, KeyValueArray** first,
                                         KeyValueArray** second) {
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  const AdapterHold adapter(handle);
  if (!adapter || !queue || !first || !second) return SDM_INVALID;
  if (int32_t wait = adapter->WaitForConnection()) return wait;
  if (int32_t state = adapter->StateTest()) return state;
  StringPairList a, b;
  int rc = CApplicationProcessor::Instance()->BlockGetQueueAttributes(adapter->Server(), qvtext::FromUtf16(queue), a, b);
  if (rc != 0) return CSDMToAP::TranslateResultCode(rc);
  if (int32_t r = ToKeyValueArray(a, first)) return r;
  if (int32_t r = ToKeyValueArray(b, second)) {
    SDMFreeTyped(*first);
    *first = nullptr;
    return r;
  }
  return 0;
}

SDM_EXPORT int32_t SDMGetQuillset(void* handle, const char* jobIdUtf8, KeyValueArray** out) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->GetJobSettings(jobIdUtf8, out);
}

SDM_EXPORT int32_t SDMSaveQuillset(void* handle, const QVChar16* jobId, const KeyValueArray* pairs) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->SaveJobSettings(jobId, pairs);
}

SDM_EXPORT int32_t SDMGetServerJobList(void* handle, SDMJobList** out, int32_t) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_NO_JOB_HANDLE;
  return adapter->GetServerJobList(out);
}

namespace zqsdm {

int32_t SDMCreate(const SDMConnectParams* params, void** handle) {
  if (!handle) return SDM_INVALID;
  bool taken = TakeToolkitReference();
  CSDMToAP* adapter = new (std::nothrow) CSDMToAP(params);
  if (!adapter) {
    ReleaseToolkitReference(taken);
    return SDM_OUT_OF_MEMORY;
  }
  {
    std::lock_guard<std::mutex> guard(g_referenceLock);
    CreateReferences()[adapter] = taken;
  }
  *handle = adapter;
  return 0;
}

int32_t SDMDestroy(void* handle) {
  if (!CSDMToAP::FromHandle(handle)) return SDM_INVALID;
  BeforeTableEnds(nullptr, handle);
  bool connected = DropReferenceFor(ConnectReferences(), handle);
  bool created = DropReferenceFor(CreateReferences(), handle);
  if (!CSDMToAP::End(handle, [connected, created] {
        ReleaseToolkitReference(connected);
        ReleaseToolkitReference(created);
      }))
    return SDM_INVALID;
  return 0;
}

int32_t SDMConnect(void* handle, const SDMConnectRecord* connection, const char* user,
                   const char* password, SDMInitStatus* status) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  TakeReferenceFor(ConnectReferences(), handle);
  if (!adapter->Server().empty()) corvane_load();
  return adapter->Connect(connection, user, password, status);
}

int32_t SDMDisconnect(void* handle) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  int32_t rc = adapter->Disconnect();
  ReleaseToolkitReference(DropReferenceFor(ConnectReferences(), handle));
  return rc;
}

int32_t SDMFillTable(void* handle, SDMFuncList* table) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  if (table) table->handle = handle;
  return adapter->FillFunctionTable(table);
}

int32_t SDMSetHandle(void* handle, SDMFuncList* record) {
  const AdapterHold adapter(handle);
  if (!adapter || !record) return SDM_INVALID;
  record->handle = handle;
  return adapter->SetTableHandle(record);
}

int32_t SDMJobAction(void* handle, const QVChar16* jobId, int32_t action) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->PerformJobAction(jobId, action, true);
}

int32_t SDMSetJobAttributes(void* handle, const QVChar16* jobId, const KeyValueArray* pairs) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->SetJobAttributes(jobId, FromKeyValueArray(pairs));
}

int32_t SDMGetJobAttribute(void* handle, const QVChar16* jobId, const QVChar16* key, QVChar16** out) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->GetJobAttribute(jobId, key, out);
}

int32_t SDMGetJobAttributeValues(void* handle, const char* jobIdUtf8, int32_t count,
                                 const QVChar16* const* names, KeyValueArray** out) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->GetJobAttributeValues(jobIdUtf8, count, names, out);
}

int32_t SDMPutServerFile(void* handle, const QVChar16* localPath, const QVChar16* serverPath, uint8_t wait) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->PutServerFile(localPath, serverPath, wait != 0);
}

int32_t SDMSendFileToQueue(void* handle, const KeyValuePairList& list, QVChar16** jobId) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->SendFileToQueue(list, jobId);
}

int32_t SDMGetLogicalPrinterLists(void* handle, const QVChar16* name, KeyValueArray** attributes,
                                  KeyValueArray** templates) {
  const AdapterHold adapter(handle);
  if (!adapter) return SDM_INVALID;
  return adapter->GetLogicalPrinterLists(name, attributes, templates);
}

int32_t SDMGetJobInfo(void* handle, const char* jobIdUtf8, int32_t kind, QVChar16** text, KeyValueArray** pairs) {
  const AdapterHold adapter(handle);
  if (!adapter) {
    if (text) *text = nullptr;
    if (pairs) *pairs = nullptr;
    return SDM_INVALID;
  }
  return adapter->GetJobInfo(jobIdUtf8, kind, text, pairs);
}

}  // namespace zqsdm
