#include "serverdatamanager/zqsdm/SDMExports.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>

#include <wx/init.h>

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

bool TakeToolkitReference() { return wxInitialize(); }
void ReleaseToolkitReference(bool taken) {
  if (taken) wxUninitialize();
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
  return adapter->Initialize(params, table, status);
}

SDM_EXPORT int32_t SDMTerminate(void* handle) {
  if (!handle) return SDM_INVALID;
  bool taken = false;
  {
    std::lock_guard<std::mutex> guard(g_referenceLock);
    auto it = References().find(handle);
    if (it != References().end()) {
      taken = it->second;
      References().erase(it);
    }
  }
  delete Adapter(handle);
  ReleaseToolkitReference(taken);
  return 0;
}

SDM_EXPORT int32_t SDMDllEnd(void) {
  if (!g_ended.exchange(true)) CApplicationProcessor::DestroyInstance();
  corvane_unload();
  return 0;
}

SDM_EXPORT int32_t SDMDllEndEx(void) { return SDMDllEnd(); }

SDM_EXPORT int32_t SDMGetServerIp(void* handle, QVChar16** out) {
  if (!handle || !out) return SDM_INVALID;
  return Adapter(handle)->GetServerIp(out);
}

SDM_EXPORT int32_t SDMFreeMemory(void* handle, void** block) {
  if (!handle || !block) return SDM_INVALID;
  SDMFreeTyped(*block);
  return 0;
}

SDM_EXPORT int32_t SDMAllocMemory(void* handle, void** out, uint64_t length) {
  if (!handle || !out || length == 0) return SDM_INVALID;
  *out = SDMAllocTyped(length, kBlockPlain);
  return *out ? 0 : SDM_OUT_OF_MEMORY;
}

SDM_EXPORT int32_t SDMSetUserData(void* handle, void* data) {
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->SetUserData(data);
}

SDM_EXPORT int32_t SDMGetUserData(void* handle, void** out) {
  if (!handle || !out) return SDM_INVALID;
  return Adapter(handle)->GetUserData(out);
}

SDM_EXPORT int32_t SDMAllocateFuncList(SDMFuncList** out) {
  if (!out) return SDM_INVALID;
  *out = static_cast<SDMFuncList*>(std::malloc(sizeof(SDMFuncList)));
  return *out ? 0 : SDM_OUT_OF_MEMORY;
}

SDM_EXPORT int32_t SDMDeAllocateFuncList(SDMFuncList** table) {
  if (!table) return SDM_INVALID;
  std::free(*table);
  *table = nullptr;
  return 0;
}

SDM_EXPORT int32_t SDMGetServerData(void* handle, QVChar16** out) {
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->GetServerData(out);
}

SDM_EXPORT int32_t SDMGetServerConnectionXML(void* handle, QVChar16** out) {
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->GetServerConnectionXML(out);
}

SDM_EXPORT int32_t SDMGetCorvaneServerHandle(void* handle, void** out) {
  if (!handle || !out) return SDM_INVALID;
  return Adapter(handle)->GetCorvaneServerHandle(out);
}

SDM_EXPORT uint8_t SDMGetServerFeatureValue(void* handle, const QVChar16* name, QVChar16** out) {
  return handle && Adapter(handle)->GetServerFeatureValue(name, out) ? 1 : 0;
}

SDM_EXPORT uint8_t SDMGetServerInfo(void* handle, int32_t id, QVChar16** out) {
  return handle && Adapter(handle)->GetServerInfo(id, out) ? 1 : 0;
}

SDM_EXPORT uint8_t SDMGetServerFontEncoding(void* handle, int32_t* out) {
  return handle && Adapter(handle)->GetServerFontEncoding(out) ? 1 : 0;
}

SDM_EXPORT int32_t SDMGetQueueAttributes(void* handle, const QVChar16* queue, KeyValueArray** first,
                                         KeyValueArray** second) {
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (!handle || !queue || !first || !second) return SDM_INVALID;
  CSDMToAP* adapter = Adapter(handle);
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
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->GetJobSettings(jobIdUtf8, out);
}

SDM_EXPORT int32_t SDMSaveQuillset(void* handle, const QVChar16* jobId, const KeyValueArray* pairs) {
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->SaveJobSettings(jobId, pairs);
}

SDM_EXPORT int32_t SDMGetServerJobList(void* handle, SDMJobList** out, int32_t) {
  if (!handle) return SDM_NO_JOB_HANDLE;
  return Adapter(handle)->GetServerJobList(out);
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
  if (!handle) return SDM_INVALID;
  bool connected = DropReferenceFor(ConnectReferences(), handle);
  bool created = DropReferenceFor(CreateReferences(), handle);
  delete Adapter(handle);
  ReleaseToolkitReference(connected);
  ReleaseToolkitReference(created);
  return 0;
}

int32_t SDMConnect(void* handle, const SDMConnectRecord* connection, const char* user,
                   const char* password, SDMInitStatus* status) {
  if (!handle) return SDM_INVALID;
  TakeReferenceFor(ConnectReferences(), handle);
  if (!Adapter(handle)->Server().empty()) corvane_load();
  return Adapter(handle)->Connect(connection, user, password, status);
}

int32_t SDMDisconnect(void* handle) {
  if (!handle) return SDM_INVALID;
  int32_t rc = Adapter(handle)->Disconnect();
  ReleaseToolkitReference(DropReferenceFor(ConnectReferences(), handle));
  return rc;
}

int32_t SDMFillTable(void* handle, SDMFuncList* table) {
  if (!handle) return SDM_INVALID;
  if (table) table->handle = handle;
  return Adapter(handle)->FillFunctionTable(table);
}

int32_t SDMSetHandle(void* handle, SDMFuncList* record) {
  if (!handle) return SDM_INVALID;
  if (!record) return SDM_INVALID;
  record->handle = handle;
  return Adapter(handle)->SetTableHandle(record);
}

int32_t SDMJobAction(void* handle, const QVChar16* jobId, int32_t action) {
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->PerformJobAction(jobId, action, true);
}

int32_t SDMSetJobAttributes(void* handle, const QVChar16* jobId, const KeyValueArray* pairs) {
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->SetJobAttributes(jobId, FromKeyValueArray(pairs));
}

int32_t SDMGetJobAttribute(void* handle, const QVChar16* jobId, const QVChar16* key, QVChar16** out) {
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->GetJobAttribute(jobId, key, out);
}

int32_t SDMGetJobAttributeValues(void* handle, const char* jobIdUtf8, int32_t count,
                                 const QVChar16* const* names, KeyValueArray** out) {
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->GetJobAttributeValues(jobIdUtf8, count, names, out);
}

int32_t SDMPutServerFile(void* handle, const QVChar16* localPath, const QVChar16* serverPath, uint8_t wait) {
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->PutServerFile(localPath, serverPath, wait != 0);
}

int32_t SDMSendFileToQueue(void* handle, const KeyValuePairList& list, QVChar16** jobId) {
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->SendFileToQueue(list, jobId);
}

int32_t SDMGetLogicalPrinterLists(void* handle, const QVChar16* name, KeyValueArray** attributes,
                                  KeyValueArray** templates) {
  if (!handle) return SDM_INVALID;
  return Adapter(handle)->GetLogicalPrinterLists(name, attributes, templates);
}

int32_t SDMGetJobInfo(void* handle, const char* jobIdUtf8, int32_t kind, QVChar16** text, KeyValueArray** pairs) {
  if (!handle) {
    if (text) *text = nullptr;
    if (pairs) *pairs = nullptr;
    return SDM_INVALID;
  }
  return Adapter(handle)->GetJobInfo(jobIdUtf8, kind, text, pairs);
}

}  // namespace zqsdm
