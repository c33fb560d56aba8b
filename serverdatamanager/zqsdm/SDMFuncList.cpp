#include "serverdatamanager/zqsdm/SDMFuncList.h"

#include <wx/defs.h>

#include "framework/ApplicationProcessor.h"
#include "platform/os/Prompt.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

CSDMToAP* Adapter(void* context) { return static_cast<CSDMToAP*>(context); }

int32_t CheckContext(void* ctx) { return ctx ? 0 : SDM_INVALID; }

int32_t GetChangedServerData(void* ctx, QVChar16** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetServerData(out);
}

uint8_t IsFeatureEnabled(void* ctx, const QVChar16* name) {
  return ctx && name && Adapter(ctx)->IsServerFeatureEnabled(qvtext::FromUtf16(name)) ? 1 : 0;
}

uint8_t GetServerFeatureValue(void* ctx, const QVChar16* name, QVChar16** out) {
  return ctx && Adapter(ctx)->GetServerFeatureValue(name, out) ? 1 : 0;
}

int32_t SetNotifyCallback(void* ctx, uint64_t callback, uint64_t user) {
  if (!ctx) return SDM_INVALID;
  Adapter(ctx)->SetServerDataCallback(reinterpret_cast<SDMServerDataCallback>(callback),
                                      reinterpret_cast<void*>(user));
  return 0;
}

int32_t SetNotifyCallback2(void* ctx, uint64_t callback, uint64_t user) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->SetDeviceEventCallback(reinterpret_cast<SDMDeviceEventCallback>(callback),
                                              reinterpret_cast<void*>(user));
}

int32_t FreeMemory(void** block) {
  if (!block || !*block) return SDM_INVALID;
  SDMFreeTyped(*block);
  *block = nullptr;
  return 0;
}

int32_t RefreshServerData(void* ctx) { return ctx ? Adapter(ctx)->RefreshServerData() : SDM_INVALID; }

uint8_t IsLocalHost(void* ctx, const QVChar16* host) {
  return ctx && Adapter(ctx)->IsLocalHost(host) ? 1 : 0;
}

uint8_t GetServerInfo(void* ctx, int32_t id, QVChar16** out) {
  return ctx && Adapter(ctx)->GetServerInfo(id, out) ? 1 : 0;
}

uint8_t GetServerEncoding(void* ctx, const void** converter) {
  if (!ctx || Adapter(ctx)->WaitForConnection() != 0) return 0;
  if (converter) *converter = &CApplicationProcessor::Instance()->GetServerConverter(Adapter(ctx)->Server());
  return 1;
}

int32_t ValidateUser(void* ctx, int32_t verify, const QVChar16* user, const QVChar16* password,
                     int32_t* rights) {
  if (rights) *rights = 0;
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->ValidateUser(verify, user, password, rights);
}

int32_t Reserved(void*) { return 0; }

int32_t GetCorvaneServerHandle(void* ctx, void** handle) {
  if (!handle) return SDM_INVALID;
  *handle = nullptr;
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetCorvaneServerHandle(handle);
}

int32_t GetDeviceAttribute(void* ctx, int32_t device, uint8_t* out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetDeviceAttribute(device, out);
}

int32_t GetServerString(void*, int32_t, QVChar16** out) {
  if (out) *out = nullptr;
  return SDM_INVALID;
}

int32_t GetServerList(void*, KeyValueArray** out) {
  if (out) *out = nullptr;
  return SDM_INVALID;
}

int32_t GetHoldQueueAttributes(void* ctx, KeyValueArray** first, KeyValueArray** second) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetHoldQueueAttributes(first, second);
}

int32_t StartMonitoring(void* ctx) {
  if (!ctx) return SDM_INVALID;
  Adapter(ctx)->StartServerMonitor(Adapter(ctx)->Server());
  return 0;
}

int32_t StopMonitoring(void* ctx) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->StopServerMonitor();
}

int32_t GetPaperCatalogIds(void* ctx, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetPaperCatalogMIDs(out);
}

int32_t GetPaperCatalogFamilyIds(void* ctx, KeyValueArray** families, KeyValueArray** members) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetPaperCatalogFamilyMIDs(families, members);
}

int32_t GetPaperCatalogPPDKeys(void* ctx, QVChar16*** out, int32_t* count) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetPaperCatalogPPDKeys(out, count);
}

int32_t LoadPaperCatalog(void* ctx, CSDMData* record, int32_t cached) {
  if (!ctx || !record) return SDM_INVALID;
  return Adapter(ctx)->UpdatePaperCatalog(record, cached);
}

int32_t LoadPaperCatalogFamily(void* ctx, CSDMData* record, int32_t cached) {
  if (!ctx || !record) return SDM_INVALID;
  return Adapter(ctx)->UpdatePaperCatalogFamily(record, cached);
}

uint8_t GetPaperCatalogChecksum(void* ctx, int32_t cached, int32_t newChecksum, int32_t code) {
  if (!ctx) return 0;
  return Adapter(ctx)->IsPaperCatalogUpdateNeeded(Adapter(ctx)->Server(), cached, &newChecksum, &code) ? 1 : 0;
}

int32_t LoadPaperCatalogTrays(void* ctx, CSDMData* record) {
  if (!ctx || !record) return SDM_INVALID;
  return Adapter(ctx)->UpdateTrayInfo(record);
}

struct Entry {
  std::size_t offset;
  int32_t version;
  void* function;
};

template <typename F>
void* Fn(F f) {
  return reinterpret_cast<void*>(f);
}

const Entry kEntries[] = {
    {kEntryCheckContext, 1, Fn(&CheckContext)},
    {kEntryCheckContext2, 1, Fn(&CheckContext)},
    {kEntryGetChangedServerData, 1, Fn(&GetChangedServerData)},
    {kEntryIsFeatureEnabled, 1, Fn(&IsFeatureEnabled)},
    {kEntryGetServerFeatureValue, 1, Fn(&GetServerFeatureValue)},
    {kEntrySetNotifyCallback, 1, Fn(&SetNotifyCallback)},
    {kEntryFreeMemory, 1, Fn(&FreeMemory)},
    {kEntryRefreshServerData, 1, Fn(&RefreshServerData)},
    {kEntryIsLocalHost, 1, Fn(&IsLocalHost)},
    {kEntryGetServerInfo, 1, Fn(&GetServerInfo)},
    {kEntryGetServerEncoding, 1, Fn(&GetServerEncoding)},
    {kEntryValidateUser, 1, Fn(&ValidateUser)},
    {kEntryReserved312, 1, Fn(&Reserved)},
    {kEntryGetCorvaneServerHandle, 1, Fn(&GetCorvaneServerHandle)},
    {kEntrySetNotifyCallback2, 2, Fn(&SetNotifyCallback2)},
    {kEntryGetDeviceAttribute, 3, Fn(&GetDeviceAttribute)},
    {kEntryGetServerString, 3, Fn(&GetServerString)},
    {kEntryGetServerFeatureList, 14, Fn(&GetServerList)},
    {kEntryGetServerInfoList, 14, Fn(&GetServerList)},
    {kEntryGetHoldQueueAttributes, 16, Fn(&GetHoldQueueAttributes)},
    {kEntryStartMonitoring, 18, Fn(&StartMonitoring)},
    {kEntryStopMonitoring, 18, Fn(&StopMonitoring)},
    {kEntryGetPaperCatalogIds, 18, Fn(&GetPaperCatalogIds)},
    {kEntryGetPaperCatalogFamilyIds, 18, Fn(&GetPaperCatalogFamilyIds)},
    {kEntryGetPaperCatalogPPDKeys, 18, Fn(&GetPaperCatalogPPDKeys)},
    {kEntryLoadPaperCatalog, 18, Fn(&LoadPaperCatalog)},
    {kEntryLoadPaperCatalogFamily, 18, Fn(&LoadPaperCatalogFamily)},
    {kEntryGetPaperCatalogChecksum, 18, Fn(&GetPaperCatalogChecksum)},
    {kEntryLoadPaperCatalogTrays, 18, Fn(&LoadPaperCatalogTrays)},
    {kEntryReserved552, 25, Fn(&Reserved)},
};

}  // namespace

int32_t EntryMinimumVersion(std::size_t offset) {
  for (const Entry& e : kEntries)
    if (e.offset == offset) return e.version;
  return 0;
}

int32_t SDMFillFuncList(SDMFuncList* table) {
  if (!table) return SDM_INVALID;
  const int32_t version = table->version;
  for (const Entry& e : kEntries)
    if (version >= e.version) EntryAt(table, e.offset) = e.function;
  return 0;
}

int32_t CSDMToAP::FillFunctionTable(SDMFuncList* table) {
  if (!table) return SDM_INVALID;
  if (table->version < 7)
    qvos::ShowPrompt("This is not compatible Driver with QV, Please recompile with latest QV2.3 headers",
                     "QV2.3 Error", wxOK | wxCENTRE);
  table->handle = this;
  return SDMFillFuncList(table);
}

}  // namespace zqsdm
