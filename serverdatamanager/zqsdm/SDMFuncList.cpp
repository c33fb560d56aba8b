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
  if (!block || !*block || !SDMFreeBlock(*block)) return SDM_INVALID;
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

uint8_t GetServerPicture(void* ctx, void** handle, int32_t* width, int32_t* height, int32_t* depth, int32_t kind) {
  return ctx && Adapter(ctx)->GetServerPicture(kind, handle, width, height, depth) ? 1 : 0;
}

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

int32_t GetJobPreview(void* ctx, const QVChar16* jobId, int32_t page, QVChar16** path, int32_t* rotation) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetJobPagePreview(jobId, page, path, rotation);
}

int32_t GetJobPageCount(void* ctx, const QVChar16* jobId, int32_t* count) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetJobPageCount(jobId, count);
}

int32_t PerformJobAction(void* ctx, const QVChar16* jobId, int32_t action, int32_t wait) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->PerformJobAction(jobId, action, wait != 0);
}

int32_t PerformJobActionType8(void* ctx, const QVChar16* jobId) {
  if (!ctx) return SDM_INVALID;
  if (int32_t wait = Adapter(ctx)->WaitForConnection()) return wait;
  return Adapter(ctx)->PerformJobAction(jobId, 8, true);
}

int32_t SaveQuillset(void* ctx, const QVChar16* jobId, const KeyValueArray* pairs) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->SaveJobSettings(jobId, pairs);
}

uint8_t ServerFileExists(void* ctx, const QVChar16* path) {
  return ctx && Adapter(ctx)->FileExists(path) ? 1 : 0;
}

int32_t DeleteServerFile(void* ctx, const QVChar16* path) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->DeleteServerFile(path);
}

int32_t GetJobAttribute(void* ctx, const QVChar16* jobId, const QVChar16* key, QVChar16** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetJobAttributeValue(jobId, key, out);
}

int32_t GetKeyDefaults(void* ctx, int64_t device, KeyValueArray* keys) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->UpdateKeysDefaultValues(device, keys);
}

int32_t LoadKeyOptions(void* ctx, const QVChar16* name, int32_t device, const QVChar16* keys) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->UpdateKeysOptionsOutsidePPD(name, device, keys);
}

int32_t GetKeyOptions(void* ctx, int32_t device, const QVChar16* key, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetKeysOptionsOutsidePPD(device, key, out);
}

int32_t GetColorProperties(void* ctx, int32_t device, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetDeviceLinkProfiles(device, out);
}

int32_t GetDeviceStatus(void* ctx, int32_t device, QVChar16** key1, QVChar16** text1, QVChar16** key2,
                        QVChar16** text2) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetDeviceStatus(device, key1, text1, key2, text2);
}

int32_t GetInputTrays(void* ctx, int32_t device, SDMTrayList** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetInputTrays(device, out);
}

int32_t GetMarkerSupplies(void* ctx, int32_t device, SDMSupplyList** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetMarkerSupplies(device, out);
}

int32_t GetMastersData(void* ctx, QVChar16** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetDatavaneNamesXML(out);
}

int32_t GetDeviceDefaultsData(void* ctx, int32_t device, QVChar16** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetHuecraftKeysXML(device, out);
}

int32_t LoadCurvePresets(void* ctx, CSDMData* record) {
  if (!ctx || !record) return SDM_INVALID;
  return Adapter(ctx)->UpdateCurvePreset(record);
}

// The device comes first, as the server record passes it.
int32_t LoadControlBarOptions(void* ctx, int32_t device, CSDMData* record) {
  if (!ctx || !record) return SDM_INVALID;
  return Adapter(ctx)->UpdateControlBarOptions(record, device);
}

int32_t LoadMasters(void* ctx, CSDMData* record) {
  if (!ctx || !record) return SDM_INVALID;
  return Adapter(ctx)->UpdateDatavaneMasters(record->m_szServer, record->m_mapDatavaneMasters);
}

int32_t GetDeviceAttributeValue(void* ctx, int32_t device, QVChar16** out, const QVChar16* name) {
  if (!ctx) return 0;
  return Adapter(ctx)->GetAttributeSingleAsText(device, out, name);
}

int32_t GetMasterJobs(void* ctx, int32_t, KeyValueArray* pairs, QVChar16*** out, int32_t* count) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->BlockGetDatavaneMasters(pairs, out, count);
}

int32_t GetResourceSetting(void* ctx, int32_t, const QVChar16* kind, const QVChar16* name,
                           const QVChar16* setting, QVChar16** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetResourceSetting(kind, name, setting, out);
}

int32_t GetServerTexts(void* ctx, QVChar16** first, QVChar16** second) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetConnectionTexts(first, second);
}

int32_t LoadFonts(void* ctx, int32_t kind) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->LoadServerFontList(kind);
}

int32_t GetFontList(void* ctx, SDMPairList** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetServerFontList(out);
}

int32_t GetResourceList(void* ctx, QVChar16*** out, int32_t* count, int32_t device) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetServerPresetNames(out, count, device);
}

int32_t GetResourceSettings(void* ctx, const QVChar16* name, KeyValueArray** job, KeyValueArray** impose,
                            KeyValueArray** others) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetServerPresetSettings(name, job, impose, others);
}

int32_t GetResourceFile(void* ctx, const QVChar16* name, const QVChar16* path) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->DownloadPresetTemplate(name, path);
}

int32_t SaveResource(void* ctx, const QVChar16* name, const KeyValueArray* pairs, int32_t device) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->CreateServerPreset(name, pairs, device);
}

int32_t GetCalibrationInfo(void* ctx, const QVChar16* key, QVChar16** first, QVChar16** second) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetCalibrationInfo(key, first, second);
}

int32_t GetCalibrationList(void* ctx, const QVChar16* profile, int32_t ripped, QVChar16*** names, QVChar16*** values,
                         int32_t** numbers, int32_t* count) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetCalibrationEx(profile, ripped, names, values, numbers, count);
}

int32_t GetProfileList(void* ctx, const QVChar16* mode, QVChar16*** out, int32_t* count,
                                   QVChar16** current) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetColorModeOutputProfiles(mode, out, count, current);
}

int32_t GetDeviceDefaults(void* ctx, int32_t device, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetSourceProfileDefaults(device, out);
}

int32_t GetKeyOptionsList(void* ctx, const QVChar16* kind, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->BlockGetGetAttrKeyValues(kind, out);
}

int32_t GetColorantHelp(void* ctx, int32_t device, const QVChar16* const* contexts, const QVChar16* const* keys,
                        QVChar16*** out, int32_t* count) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetJoinedHelpTexts(device, contexts, keys, out, count);
}

int32_t GetLocalizedContextStrings(void* ctx, int32_t device, const QVChar16* const* contexts,
                                   const QVChar16* const* keys, QVChar16*** out, int32_t* count) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetLocalizedStrings(device, contexts, keys, out, count);
}

int32_t GetNonTolvaCalibrationInfo(void* ctx, QVChar16** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetNonTolvaCalibrationInfo(out);
}

// The count tells how many descriptions the caller's array holds.
int32_t GetOutputProfiles(void* ctx, const QVChar16* const* descriptions, KeyValueArray** out, int32_t* count) {
  if (!ctx || !count) return SDM_INVALID;
  return Adapter(ctx)->MapProfileDescriptions(descriptions, out, *count);
}

int32_t GetColorProperty(void* ctx, const QVChar16* name, QVChar16** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetSystemColorProperty(name, out);
}

int32_t GetColorProfileName(void* ctx, int32_t device, const QVChar16* const* source,
                            const QVChar16* const* output, QVChar16** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetDeviceLinkProfile(device, source, output, out);
}

int32_t QueryServerAttribute(void* ctx, int32_t device, QVChar16** out, const QVChar16* key) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetServerDefault(device, out, key, true);
}

int32_t GetDynamicKeyOptions(void* ctx, int32_t device, KeyValueArray** out, int32_t* count) {
  if (!ctx) return 0;
  return Adapter(ctx)->GetOpsdeskDynamicValues(device, out, count);
}

int32_t GetCustomSizeKeys(void* ctx, const QVChar16* key, int32_t device, CSDMData* record) {
  if (!ctx || !record) return SDM_INVALID;
  return Adapter(ctx)->UpdateSizeCatalog(record, key ? String(qvtext::FromUtf16(key)) : String(), device, true);
}

int32_t LoadNColorOptions(void* ctx, int32_t device, CSDMData* record) {
  if (!ctx || !record) return SDM_INVALID;
  return Adapter(ctx)->UpdateColorKeyOptions(record, device);
}

int32_t GetResourceListByKind(void* ctx, int32_t flag, QVChar16*** out, int32_t* count, int32_t device) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->BlockGetPublicResourceNames(flag, out, count, device);
}

int32_t GetLocalizedStrings(void* ctx, int32_t device, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->BlockGetMailboxNumberNames(device, out);
}

int32_t GetPluginList(void* ctx, int32_t number, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetPluginKeyValues(number, out);
}

int32_t GetPluginListFor(void* ctx, int32_t number, const QVChar16* name, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetPluginKeyValuesForName(number, name, out);
}

int32_t GetPluginValue(void* ctx, int32_t, const QVChar16* name, int32_t* out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetPluginNumber(name, out);
}

int32_t GetPluginListFor2(void* ctx, int32_t number, const QVChar16* name, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetPluginKeyValueLists(number, name, out);
}

int32_t GetDeviceDefaultValue(void* ctx, int32_t device, QVChar16** out, const QVChar16* key) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->BlockGetColourDefaultValue(device, out, key);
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
  if (!ctx || (count > 0 && !jobIds)) return SDM_INVALID;
  return JobsActionResults(Adapter(ctx)->PerformJobsActionByPlugin(jobIds, action, 0, count), count, results);
}

int32_t PerformJobsAction(void* ctx, const QVChar16* const* jobIds, int32_t count, int32_t action,
                          int32_t* results) {
  if (!ctx || (count > 0 && !jobIds)) return SDM_INVALID;
  return JobsActionResults(Adapter(ctx)->PerformJobsAction(jobIds, action, true, count), count, results);
}

uint8_t GetAttributeValue(void* ctx, int32_t device, const QVChar16* name, QVChar16** out) {
  return ctx && Adapter(ctx)->ReadAttributeSingle(device, name, out) ? 1 : 0;
}

uint8_t GetAttributeValues(void* ctx, int32_t device, const QVChar16* name, QVChar16** out, QVChar16*** list,
                           int32_t* count) {
  return ctx && Adapter(ctx)->ReadAttributeValues(device, name, out, list, count) ? 1 : 0;
}

int32_t GetResourceSettingsEx(void* ctx, const QVChar16* name, KeyValueArray** job, KeyValueArray** flaggedJob,
                              KeyValueArray** impose, KeyValueArray** flaggedImpose, KeyValueArray** others) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetServerPresetSettingsByFlag(name, job, flaggedJob, impose, flaggedImpose, others);
}

int32_t GetPaperCatalogPPDValues(void* ctx, CSDMData* record, uint8_t inUse) {
  if (!ctx || !record) return SDM_INVALID;
  return Adapter(ctx)->UpdatePaperCatalogPPDValues(record, inUse != 0);
}

// ---- imposition: the session's user object carries the operations ----------

String Text(const QVChar16* text) { return text ? String(qvtext::FromUtf16(text)) : String(); }

// 7100 for a session without a user object that carries imposition
// operations; otherwise the operation's status, or (mapped) 0 and 4096.
template <class Call>
int32_t Impose(void* ctx, bool mapped, Call call) {
  if (!ctx) return SDM_INVALID;
  void* user = nullptr;
  if (int32_t rc = Adapter(ctx)->GetUserData(&user)) return rc;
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
