#include "serverdatamanager/zqsdm/SDMFuncList.h"

#include <wx/defs.h>
#include <wx/filename.h>

#include "framework/ApplicationProcessor.h"
#include "platform/os/Prompt.h"
#include "serverdatamanager/zqsdm/SDMEntries.h"
#include "serverdatamanager/zqsdm/SDMImpose.h"
#include "serverdatamanager/zqsdm/SDMInternal.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

int32_t CheckContext(void* ctx) {
  const AdapterHold adapter(ctx);
  return adapter ? 0 : SDM_INVALID;
}

int32_t GetChangedServerData(void* ctx, QVChar16** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetServerData(out);
}

uint8_t IsFeatureEnabled(void* ctx, const QVChar16* name) {
  const AdapterHold adapter(ctx);
  return adapter && name && adapter->IsServerFeatureEnabled(qvtext::FromUtf16(name)) ? 1 : 0;
}

uint8_t GetServerFeatureValue(void* ctx, const QVChar16* name, QVChar16** out) {
  const AdapterHold adapter(ctx);
  return adapter && adapter->GetServerFeatureValue(name, out) ? 1 : 0;
}

int32_t SetNotifyCallback(void* ctx, uint64_t callback, uint64_t user) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  adapter->SetServerDataCallback(reinterpret_cast<SDMServerDataCallback>(callback), reinterpret_cast<void*>(user));
  return 0;
}

int32_t SetNotifyCallback2(void* ctx, uint64_t callback, uint64_t user) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->SetDeviceEventCallback(reinterpret_cast<SDMDeviceEventCallback>(callback),
                                         reinterpret_cast<void*>(user));
}

int32_t FreeMemory(void** block) {
  if (!block || !*block || !SDMFreeBlock(*block)) return SDM_INVALID;
  *block = nullptr;
  return 0;
}

int32_t RefreshServerData(void* ctx) {
  const AdapterHold adapter(ctx);
  return adapter ? adapter->RefreshServerData() : SDM_INVALID;
}

uint8_t IsLocalHost(void* ctx, const QVChar16* host) {
  const AdapterHold adapter(ctx);
  return adapter && adapter->IsLocalHost(host) ? 1 : 0;
}

uint8_t GetServerInfo(void* ctx, int32_t id, QVChar16** out) {
  const AdapterHold adapter(ctx);
  return adapter && adapter->GetServerInfo(id, out) ? 1 : 0;
}

uint8_t GetServerEncoding(void* ctx, const void** converter) {
  const AdapterHold adapter(ctx);
  if (!adapter || adapter->WaitForConnection() != 0) return 0;
  if (converter) *converter = &CApplicationProcessor::Instance()->GetServerConverter(adapter->Server());
  return 1;
}

int32_t ValidateUser(void* ctx, int32_t verify, const QVChar16* user, const QVChar16* password,
                     int32_t* rights) {
  const AdapterHold adapter(ctx);
  if (rights) *rights = 0;
  if (!adapter) return SDM_INVALID;
  return adapter->ValidateUser(verify, user, password, rights);
}

int32_t Reserved(void*) { return 0; }

uint8_t GetServerPicture(void* ctx, void** handle, int32_t* width, int32_t* height, int32_t* depth, int32_t kind) {
  const AdapterHold adapter(ctx);
  return adapter && adapter->GetServerPicture(kind, handle, width, height, depth) ? 1 : 0;
}

int32_t GetCorvaneServerHandle(void* ctx, void** handle) {
  const AdapterHold adapter(ctx);
  if (!handle) return SDM_INVALID;
  *handle = nullptr;
  if (!adapter) return SDM_INVALID;
  return adapter->GetCorvaneServerHandle(handle);
}

int32_t GetDeviceAttribute(void* ctx, int32_t device, uint8_t* out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetDeviceAttribute(device, out);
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
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetHoldQueueAttributes(first, second);
}

int32_t StartMonitoring(void* ctx) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  adapter->StartServerMonitor(adapter->Server());
  return 0;
}

int32_t StopMonitoring(void* ctx) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->StopServerMonitor();
}

int32_t GetPaperCatalogIds(void* ctx, KeyValueArray** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetPaperCatalogMIDs(out);
}

int32_t GetPaperCatalogFamilyIds(void* ctx, KeyValueArray** families, KeyValueArray** members) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetPaperCatalogFamilyMIDs(families, members);
}

int32_t GetPaperCatalogPPDKeys(void* ctx, QVChar16*** out, int32_t* count) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetPaperCatalogPPDKeys(out, count);
}

int32_t LoadPaperCatalog(void* ctx, CSDMData* record, int32_t cached) {
  const AdapterHold adapter(ctx);
  if (!adapter || !record) return SDM_INVALID;
  return adapter->UpdatePaperCatalog(record, cached);
}

int32_t LoadPaperCatalogFamily(void* ctx, CSDMData* record, int32_t cached) {
  const AdapterHold adapter(ctx);
  if (!adapter || !record) return SDM_INVALID;
  return adapter->UpdatePaperCatalogFamily(record, cached);
}

uint8_t GetPaperCatalogChecksum(void* ctx, int32_t cached, int32_t newChecksum, int32_t code) {
  const AdapterHold adapter(ctx);
  if (!adapter) return 0;
  return adapter->IsPaperCatalogUpdateNeeded(adapter->Server(), cached, &newChecksum, &code) ? 1 : 0;
}

int32_t LoadPaperCatalogTrays(void* ctx, CSDMData* record) {
  const AdapterHold adapter(ctx);
  if (!adapter || !record) return SDM_INVALID;
  return adapter->UpdateTrayInfo(record);
}

int32_t GetJobPreview(void* ctx, const QVChar16* jobId, int32_t page, QVChar16** path, int32_t* rotation) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetJobPagePreview(jobId, page, path, rotation);
}

int32_t GetJobPageCount(void* ctx, const QVChar16* jobId, int32_t* count) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetJobPageCount(jobId, count);
}

int32_t PerformJobAction(void* ctx, const QVChar16* jobId, int32_t action, int32_t wait) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->PerformJobAction(jobId, action, wait != 0);
}

int32_t PerformJobActionType8(void* ctx, const QVChar16* jobId) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  if (int32_t wait = adapter->WaitForConnection()) return wait;
  return adapter->PerformJobAction(jobId, 8, true);
}

int32_t SaveQuillset(void* ctx, const QVChar16* jobId, const KeyValueArray* pairs) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->SaveJobSettings(jobId, pairs);
}

uint8_t ServerFileExists(void* ctx, const QVChar16* path) {
  const AdapterHold adapter(ctx);
  return adapter && adapter->FileExists(path) ? 1 : 0;
}

int32_t DeleteServerFile(void* ctx, const QVChar16* path) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->DeleteServerFile(path);
}

int32_t GetJobAttribute(void* ctx, const QVChar16* jobId, const QVChar16* key, QVChar16** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetJobAttributeValue(jobId, key, out);
}

int32_t GetKeyDefaults(void* ctx, int64_t device, KeyValueArray* keys) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->UpdateKeysDefaultValues(device, keys);
}

int32_t LoadKeyOptions(void* ctx, const QVChar16* name, int32_t device, const QVChar16* keys) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->UpdateKeysOptionsOutsidePPD(name, device, keys);
}

int32_t GetKeyOptions(void* ctx, int32_t device, const QVChar16* key, KeyValueArray** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetKeysOptionsOutsidePPD(device, key, out);
}

int32_t GetColorProperties(void* ctx, int32_t device, KeyValueArray** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetDeviceLinkProfiles(device, out);
}

int32_t GetDeviceStatus(void* ctx, int32_t device, QVChar16** key1, QVChar16** text1, QVChar16** key2,
                        QVChar16** text2) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetDeviceStatus(device, key1, text1, key2, text2);
}

int32_t GetInputTrays(void* ctx, int32_t device, SDMTrayList** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetInputTrays(device, out);
}

int32_t GetMarkerSupplies(void* ctx, int32_t device, SDMSupplyList** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetMarkerSupplies(device, out);
}

int32_t GetMastersData(void* ctx, QVChar16** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetDatavaneNamesXML(out);
}

int32_t GetDeviceDefaultsData(void* ctx, int32_t device, QVChar16** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetHuecraftKeysXML(device, out);
}

int32_t LoadCurvePresets(void* ctx, CSDMData* record) {
  const AdapterHold adapter(ctx);
  if (!adapter || !record) return SDM_INVALID;
  return adapter->UpdateCurvePreset(record);
}

// The device comes first, as the server record passes it.
int32_t LoadControlBarOptions(void* ctx, int32_t device, CSDMData* record) {
  const AdapterHold adapter(ctx);
  if (!adapter || !record) return SDM_INVALID;
  return adapter->UpdateControlBarOptions(record, device);
}

int32_t LoadMasters(void* ctx, CSDMData* record) {
  const AdapterHold adapter(ctx);
  if (!adapter || !record) return SDM_INVALID;
  return adapter->UpdateDatavaneMasters(record->m_szServer, record->m_mapDatavaneMasters);
}

int32_t GetDeviceAttributeValue(void* ctx, int32_t device, QVChar16** out, const QVChar16* name) {
  const AdapterHold adapter(ctx);
  if (!adapter) return 0;
  return adapter->GetAttributeSingleAsText(device, out, name);
}

int32_t GetMasterJobs(void* ctx, int32_t, KeyValueArray* pairs, QVChar16*** out, int32_t* count) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->BlockGetDatavaneMasters(pairs, out, count);
}

int32_t GetResourceSetting(void* ctx, int32_t, const QVChar16* kind, const QVChar16* name,
                           const QVChar16* setting, QVChar16** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetResourceSetting(kind, name, setting, out);
}

int32_t GetServerTexts(void* ctx, QVChar16** first, QVChar16** second) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetConnectionTexts(first, second);
}

int32_t LoadFonts(void* ctx, int32_t kind) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->LoadServerFontList(kind);
}

int32_t GetFontList(void* ctx, SDMPairList** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetServerFontList(out);
}

int32_t GetResourceList(void* ctx, QVChar16*** out, int32_t* count, int32_t device) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetServerPresetNames(out, count, device);
}

int32_t GetResourceSettings(void* ctx, const QVChar16* name, KeyValueArray** job, KeyValueArray** impose,
                            KeyValueArray** others) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetServerPresetSettings(name, job, impose, others);
}

int32_t GetResourceFile(void* ctx, const QVChar16* name, const QVChar16* path) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->DownloadPresetTemplate(name, path);
}

int32_t SaveResource(void* ctx, const QVChar16* name, const KeyValueArray* pairs, int32_t device) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->CreateServerPreset(name, pairs, device);
}

int32_t GetCalibrationInfo(void* ctx, const QVChar16* key, QVChar16** first, QVChar16** second) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetCalibrationInfo(key, first, second);
}

int32_t GetCalibrationList(void* ctx, const QVChar16* profile, int32_t ripped, QVChar16*** names, QVChar16*** values,
                         int32_t** numbers, int32_t* count) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetCalibrationEx(profile, ripped, names, values, numbers, count);
}

int32_t GetProfileList(void* ctx, const QVChar16* mode, QVChar16*** out, int32_t* count,
                                   QVChar16** current) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetColorModeOutputProfiles(mode, out, count, current);
}

int32_t GetDeviceDefaults(void* ctx, int32_t device, KeyValueArray** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetSourceProfileDefaults(device, out);
}

int32_t GetKeyOptionsList(void* ctx, const QVChar16* kind, KeyValueArray** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->BlockGetGetAttrKeyValues(kind, out);
}

int32_t GetColorantHelp(void* ctx, int32_t device, const QVChar16* const* contexts, const QVChar16* const* keys,
                        QVChar16*** out, int32_t* count) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetJoinedHelpTexts(device, contexts, keys, out, count);
}

int32_t GetLocalizedContextStrings(void* ctx, int32_t device, const QVChar16* const* contexts,
                                   const QVChar16* const* keys, QVChar16*** out, int32_t* count) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetLocalizedStrings(device, contexts, keys, out, count);
}

int32_t GetNonTolvaCalibrationInfo(void* ctx, QVChar16** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetNonTolvaCalibrationInfo(out);
}

// The count tells how many descriptions the caller's array holds.
int32_t GetOutputProfiles(void* ctx, const QVChar16* const* descriptions, KeyValueArray** out, int32_t* count) {
  const AdapterHold adapter(ctx);
  if (!adapter || !count) return SDM_INVALID;
  return adapter->MapProfileDescriptions(descriptions, out, *count);
}

int32_t GetColorProperty(void* ctx, const QVChar16* name, QVChar16** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetSystemColorProperty(name, out);
}

int32_t GetColorProfileName(void* ctx, int32_t device, const QVChar16* const* source,
                            const QVChar16* const* output, QVChar16** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetDeviceLinkProfile(device, source, output, out);
}

int32_t QueryServerAttribute(void* ctx, int32_t device, QVChar16** out, const QVChar16* key) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetServerDefault(device, out, key, true);
}

int32_t GetDynamicKeyOptions(void* ctx, int32_t device, KeyValueArray** out, int32_t* count) {
  const AdapterHold adapter(ctx);
  if (!adapter) return 0;
  return adapter->GetOpsdeskDynamicValues(device, out, count);
}

int32_t GetCustomSizeKeys(void* ctx, const QVChar16* key, int32_t device, CSDMData* record) {
  const AdapterHold adapter(ctx);
  if (!adapter || !record) return SDM_INVALID;
  return adapter->UpdateSizeCatalog(record, key ? String(qvtext::FromUtf16(key)) : String(), device, true);
}

int32_t LoadNColorOptions(void* ctx, int32_t device, CSDMData* record) {
  const AdapterHold adapter(ctx);
  if (!adapter || !record) return SDM_INVALID;
  return adapter->UpdateColorKeyOptions(record, device);
}

int32_t GetResourceListByKind(void* ctx, int32_t flag, QVChar16*** out, int32_t* count, int32_t device) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->BlockGetPublicResourceNames(flag, out, count, device);
}

int32_t GetLocalizedStrings(void* ctx, int32_t device, KeyValueArray** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->BlockGetMailboxNumberNames(device, out);
}

int32_t GetPluginList(void* ctx, int32_t number, KeyValueArray** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetPluginKeyValues(number, out);
}

int32_t GetPluginListFor(void* ctx, int32_t number, const QVChar16* name, KeyValueArray** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetPluginKeyValuesForName(number, name, out);
}

int32_t GetPluginValue(void* ctx, int32_t, const QVChar16* name, int32_t* out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetPluginNumber(name, out);
}

int32_t GetPluginListFor2(void* ctx, int32_t number, const QVChar16* name, KeyValueArray** out) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetPluginKeyValueLists(number, name, out);
}

int32_t GetDeviceDefaultValue(void* ctx, int32_t device, QVChar16** out, const QVChar16* key) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->BlockGetColourDefaultValue(device, out, key);
}

// Job ids and their count, the action, and an array of count results that
// each receive the action's status. The plug-in form uses its first mode; the
// plain form waits for the action.
int32_t JobsActionResults(int32_t status, int32_t count, int32_t* results) {
  for (int32_t i = 0; results && i < count; ++i) results[i] = status;
  return status;
}

int32_t PerformJobsActionByPlugin(void* ctx, const QVChar16* const* jobIds, int32_t count, int32_t action,
                                  int32_t* results) {
  const AdapterHold adapter(ctx);
  if (!adapter || (count > 0 && !jobIds)) return SDM_INVALID;
  return JobsActionResults(adapter->PerformJobsActionByPlugin(jobIds, action, 0, count), count, results);
}

int32_t PerformJobsAction(void* ctx, const QVChar16* const* jobIds, int32_t count, int32_t action,
                          int32_t* results) {
  const AdapterHold adapter(ctx);
  if (!adapter || (count > 0 && !jobIds)) return SDM_INVALID;
  return JobsActionResults(adapter->PerformJobsAction(jobIds, action, true, count), count, results);
}

uint8_t GetAttributeValue(void* ctx, int32_t device, const QVChar16* name, QVChar16** out) {
  const AdapterHold adapter(ctx);
  return adapter && adapter->ReadAttributeSingle(device, name, out) ? 1 : 0;
}

uint8_t GetAttributeValues(void* ctx, int32_t device, const QVChar16* name, QVChar16** out, QVChar16*** list,
                           int32_t* count) {
  const AdapterHold adapter(ctx);
  return adapter && adapter->ReadAttributeValues(device, name, out, list, count) ? 1 : 0;
}

int32_t GetResourceSettingsEx(void* ctx, const QVChar16* name, KeyValueArray** job, KeyValueArray** flaggedJob,
                              KeyValueArray** impose, KeyValueArray** flaggedImpose, KeyValueArray** others) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  return adapter->GetServerPresetSettingsByFlag(name, job, flaggedJob, impose, flaggedImpose, others);
}

int32_t GetPaperCatalogPPDValues(void* ctx, CSDMData* record, uint8_t inUse) {
  const AdapterHold adapter(ctx);
  if (!adapter || !record) return SDM_INVALID;
  return adapter->UpdatePaperCatalogPPDValues(record, inUse != 0);
}

// ---- imposition: the session's user object carries the operations ----------

String Text(const QVChar16* text) { return text ? String(qvtext::FromUtf16(text)) : String(); }

// 7100 for a session without a user object that carries imposition
// operations; otherwise the operation's status, or (mapped) 0 and 4096.
template <class Call>
int32_t Impose(void* ctx, bool mapped, Call call) {
  const AdapterHold adapter(ctx);
  if (!adapter) return SDM_INVALID;
  void* user = nullptr;
  if (int32_t rc = adapter->GetUserData(&user)) return rc;
  SDMImposeOperations* operations = user ? FindImposeOperations(user) : nullptr;
  if (!operations) return SDM_INVALID;
  const int32_t status = call(*operations);
  return mapped ? (status == 0 ? 0 : SDM_PLAIN_FAILURE) : status;
}

int32_t ImposeSetJobHandle(void* ctx, const QVChar16* jobFile) {
  return Impose(ctx, true, [&](SDMImposeOperations& o) { return o.SetJobHandle(Text(jobFile)); });
}

int32_t ImposeOpenTemplateUI(void* ctx, void* window, int32_t first, int32_t second, int64_t a, int64_t b,
                             int32_t last) {
  return Impose(ctx, true, [&](SDMImposeOperations& o) { return o.OpenTemplateUI(window, first, second, a, b, last); });
}

int32_t ImposeOpenUI(void* ctx, void* window, int32_t a, int32_t b) {
  return Impose(ctx, true, [&](SDMImposeOperations& o) { return o.OpenUI(window, a, b); });
}

int32_t ImposeEnumerateTemplate(void* ctx, const QVChar16* jobId, const QVChar16* text, KeyValueArray** out) {
  if (out) *out = nullptr;
  return Impose(ctx, false, [&](SDMImposeOperations& o) {
    KeyValuePairList templates;
    int32_t status = o.EnumerateTemplates(Text(jobId), Text(text), templates);
    if (status != 0 || !out) return status;
    return ToKeyValueArray(templates, out);
  });
}

int32_t ImposeSetTemplate(void* ctx, const QVChar16* jobId, const QVChar16* name) {
  return Impose(ctx, false, [&](SDMImposeOperations& o) { return o.SetTemplate(Text(jobId), Text(name)); });
}

int32_t ImposeUploadFileToServer(void* ctx, const QVChar16* jobId, const QVChar16* file) {
  return Impose(ctx, false, [&](SDMImposeOperations& o) { return o.UploadFile(Text(jobId), file); });
}

int32_t ImposeSetCustomTemplateFolder(void* ctx, const QVChar16* jobId, const QVChar16* folder) {
  return Impose(ctx, false, [&](SDMImposeOperations& o) { return o.SetCustomTemplateFolder(Text(jobId), Text(folder)); });
}

int32_t ImposeGetFinishSizeType(void* ctx, int32_t* out) {
  return Impose(ctx, false, [&](SDMImposeOperations& o) { return o.GetFinishSizeType(out); });
}

int32_t IsImposePluginInstalled(void*) {
  const String module = ImposePluginModulePath();
  return !module.empty() && wxFileName::FileExists(module) ? 0 : SDM_PLAIN_FAILURE;
}

struct Entry {
  std::size_t offset;
  int32_t version;
  void* function;
};

// An entry only in its slot's own type.
template <std::size_t Offset>
Entry In(typename Slot<Offset>::Fn function) {
  return {Offset, Slot<Offset>::kVersion, reinterpret_cast<void*>(function)};
}

const Entry kEntries[] = {
    In<kSlotCheckContext>(&CheckContext),
    In<kSlotCheckContext2>(&CheckContext),
    In<kSlotGetChangedServerData>(&GetChangedServerData),
    In<kSlotGetKeyDefaults>(&GetKeyDefaults),
    In<kSlotLoadKeyOptions>(&LoadKeyOptions),
    In<kSlotGetKeyOptions>(&GetKeyOptions),
    In<kSlotLoadFonts>(&LoadFonts),
    In<kSlotGetFontList>(&GetFontList),
    In<kSlotGetColorProfileName>(&GetColorProfileName),
    In<kSlotIsFeatureEnabled>(&IsFeatureEnabled),
    In<kSlotGetServerFeatureValue>(&GetServerFeatureValue),
    In<kSlotGetJobPreview>(&GetJobPreview),
    In<kSlotGetJobPageCount>(&GetJobPageCount),
    In<kSlotPerformJobAction>(&PerformJobAction),
    In<kSlotPerformJobActionType8>(&PerformJobActionType8),
    In<kSlotSaveQuillset>(&SaveQuillset),
    In<kSlotSetNotifyCallback>(&SetNotifyCallback),
    In<kSlotFreeMemory>(&FreeMemory),
    In<kSlotRefreshServerData>(&RefreshServerData),
    In<kSlotGetDeviceStatus>(&GetDeviceStatus),
    In<kSlotGetInputTrays>(&GetInputTrays),
    In<kSlotGetMarkerSupplies>(&GetMarkerSupplies),
    In<kSlotIsLocalHost>(&IsLocalHost),
    In<kSlotGetMastersData>(&GetMastersData),
    In<kSlotGetDeviceDefaultsData>(&GetDeviceDefaultsData),
    In<kSlotImposeSetJobHandle>(&ImposeSetJobHandle),
    In<kSlotImposeOpenTemplateUI>(&ImposeOpenTemplateUI),
    In<kSlotImposeOpenUI>(&ImposeOpenUI),
    In<kSlotImposeEnumerateTemplate>(&ImposeEnumerateTemplate),
    In<kSlotImposeSetTemplate>(&ImposeSetTemplate),
    In<kSlotImposeUploadFileToServer>(&ImposeUploadFileToServer),
    In<kSlotIsImposePluginInstalled>(&IsImposePluginInstalled),
    In<kSlotImposeGetFinishSizeType>(&ImposeGetFinishSizeType),
    In<kSlotGetServerInfo>(&GetServerInfo),
    In<kSlotGetServerEncoding>(&GetServerEncoding),
    In<kSlotValidateUser>(&ValidateUser),
    In<kSlotGetServerPicture>(&GetServerPicture),
    In<kSlotGetCorvaneServerHandle>(&GetCorvaneServerHandle),
    In<kSlotGetCalibrationInfo>(&GetCalibrationInfo),
    In<kSlotGetDeviceAttribute>(&GetDeviceAttribute),
    In<kSlotQueryServerAttribute>(&QueryServerAttribute),
    In<kSlotSetNotifyCallback2>(&SetNotifyCallback2),
    In<kSlotGetServerString>(&GetServerString),
    In<kSlotGetResourceList>(&GetResourceList),
    In<kSlotGetResourceSettings>(&GetResourceSettings),
    In<kSlotGetResourceSettingsEx>(&GetResourceSettingsEx),
    In<kSlotGetResourceFile>(&GetResourceFile),
    In<kSlotSaveResource>(&SaveResource),
    In<kSlotGetCalibrationList>(&GetCalibrationList),
    In<kSlotImposeSetCustomTemplateFolder>(&ImposeSetCustomTemplateFolder),
    In<kSlotGetColorantHelp>(&GetColorantHelp),
    In<kSlotGetNonTolvaCalibrationInfo>(&GetNonTolvaCalibrationInfo),
    In<kSlotGetColorProperties>(&GetColorProperties),
    In<kSlotGetServerFeatureList>(&GetServerList),
    In<kSlotGetServerInfoList>(&GetServerList),
    In<kSlotGetDeviceAttributeValue>(&GetDeviceAttributeValue),
    In<kSlotGetOutputProfiles>(&GetOutputProfiles),
    In<kSlotGetProfileList>(&GetProfileList),
    In<kSlotGetDynamicKeyOptions>(&GetDynamicKeyOptions),
    In<kSlotGetAttributeValue>(&GetAttributeValue),
    In<kSlotGetAttributeValues>(&GetAttributeValues),
    In<kSlotGetDeviceDefaults>(&GetDeviceDefaults),
    In<kSlotGetHoldQueueAttributes>(&GetHoldQueueAttributes),
    In<kSlotGetColorProperty>(&GetColorProperty),
    In<kSlotStartMonitoring>(&StartMonitoring),
    In<kSlotStopMonitoring>(&StopMonitoring),
    In<kSlotReserved552>(&Reserved),
    In<kSlotGetPaperCatalogIds>(&GetPaperCatalogIds),
    In<kSlotGetPaperCatalogFamilyIds>(&GetPaperCatalogFamilyIds),
    In<kSlotGetLocalizedContextStrings>(&GetLocalizedContextStrings),
    In<kSlotGetMasterJobs>(&GetMasterJobs),
    In<kSlotGetPaperCatalogPPDKeys>(&GetPaperCatalogPPDKeys),
    In<kSlotGetPaperCatalogPPDValues>(&GetPaperCatalogPPDValues),
    In<kSlotGetCustomSizeKeys>(&GetCustomSizeKeys),
    In<kSlotLoadPaperCatalog>(&LoadPaperCatalog),
    In<kSlotLoadPaperCatalogFamily>(&LoadPaperCatalogFamily),
    In<kSlotGetPaperCatalogChecksum>(&GetPaperCatalogChecksum),
    In<kSlotLoadPaperCatalogTrays>(&LoadPaperCatalogTrays),
    In<kSlotLoadCurvePresets>(&LoadCurvePresets),
    In<kSlotLoadMasters>(&LoadMasters),
    In<kSlotLoadControlBarOptions>(&LoadControlBarOptions),
    In<kSlotLoadNColorOptions>(&LoadNColorOptions),
    In<kSlotGetResourceSetting>(&GetResourceSetting),
    In<kSlotServerFileExists>(&ServerFileExists),
    In<kSlotGetKeyOptionsList>(&GetKeyOptionsList),
    In<kSlotGetResourceListByKind>(&GetResourceListByKind),
    In<kSlotGetLocalizedStrings>(&GetLocalizedStrings),
    In<kSlotGetPluginList>(&GetPluginList),
    In<kSlotGetPluginListFor>(&GetPluginListFor),
    In<kSlotGetPluginValue>(&GetPluginValue),
    In<kSlotGetPluginListFor2>(&GetPluginListFor2),
    In<kSlotGetServerTexts>(&GetServerTexts),
    In<kSlotDeleteServerFile>(&DeleteServerFile),
    In<kSlotGetDeviceDefaultValue>(&GetDeviceDefaultValue),
    In<kSlotGetJobAttribute>(&GetJobAttribute),
    In<kSlotPerformJobsActionByPlugin>(&PerformJobsActionByPlugin),
    In<kSlotPerformJobsAction>(&PerformJobsAction),
};

}  // namespace

int32_t SDMFillFuncList(SDMFuncList* table) {
  if (!table) return SDM_INVALID;
  const int32_t version = table->version;
  for (const Entry& e : kEntries)
    if (version >= e.version) TableField(table, e.offset) = e.function;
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
