#include "serverdatamanager/zqsdm/SDMFuncList.h"

#include <wx/defs.h>

#include "framework/ApplicationProcessor.h"
#include "platform/os/Prompt.h"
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

int32_t GetDeviceLinkProfiles(void* ctx, int32_t device, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetDeviceLinkProfiles(device, out);
}

int32_t GetDeviceStatus(void* ctx, int64_t device, QVChar16** key1, QVChar16** text1, QVChar16** key2,
                        QVChar16** text2) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetDeviceStatus(static_cast<int32_t>(device), key1, text1, key2, text2);
}

int32_t GetInputTrays(void* ctx, int64_t device, SDMTrayList** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetInputTrays(static_cast<int32_t>(device), out);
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
int32_t UpdateControlBarOptions(void* ctx, int32_t device, CSDMData* record) {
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

int32_t GetMasterJobs(void* ctx, int64_t, KeyValueArray* pairs, QVChar16*** out, int32_t* count) {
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

int32_t GetCalibrationEx(void* ctx, const QVChar16* profile, int32_t ripped, QVChar16*** names, QVChar16*** values,
                         int32_t** numbers, int32_t* count) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetCalibrationEx(profile, ripped, names, values, numbers, count);
}

int32_t GetColorModeOutputProfiles(void* ctx, const QVChar16* mode, QVChar16*** out, int32_t* count,
                                   QVChar16** current) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetColorModeOutputProfiles(mode, out, count, current);
}

int32_t GetSourceProfileDefaults(void* ctx, int32_t device, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetSourceProfileDefaults(device, out);
}

int32_t GetAttrKeyValues(void* ctx, const QVChar16* kind, KeyValueArray** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->BlockGetGetAttrKeyValues(kind, out);
}

int32_t GetJoinedHelpTexts(void* ctx, int32_t device, const QVChar16* const* contexts, const QVChar16* const* keys,
                           QVChar16*** out, int32_t* count) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetJoinedHelpTexts(device, contexts, keys, out, count);
}

int32_t GetLocalizedStrings(void* ctx, int32_t device, const QVChar16* const* contexts, const QVChar16* const* keys,
                            QVChar16*** out, int32_t* count) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetLocalizedStrings(device, contexts, keys, out, count);
}

int32_t GetNonTolvaCalibrationInfo(void* ctx, QVChar16** out) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->GetNonTolvaCalibrationInfo(out);
}

int32_t GetOutputProfiles(void* ctx, const QVChar16* const* descriptions, KeyValueArray** out, int32_t count) {
  if (!ctx) return SDM_INVALID;
  return Adapter(ctx)->MapProfileDescriptions(descriptions, out, count);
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

int32_t GetMailboxNames(void* ctx, int32_t device, KeyValueArray** out) {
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

// Job ids, the action, the mode (plug-in) or wait flag, and the address of the
// job count.
int32_t PerformJobsActionByPlugin(void* ctx, const QVChar16* const* jobIds, int32_t action, int32_t mode,
                                  const int32_t* count) {
  if (!ctx || !count) return SDM_INVALID;
  return Adapter(ctx)->PerformJobsActionByPlugin(jobIds, action, mode, *count);
}

int32_t PerformJobsAction(void* ctx, const QVChar16* const* jobIds, int32_t action, int32_t wait,
                          const int32_t* count) {
  if (!ctx || !count) return SDM_INVALID;
  return Adapter(ctx)->PerformJobsAction(jobIds, action, wait != 0, *count);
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
    {kEntryGetKeyDefaults, 1, Fn(&GetKeyDefaults)},
    {kEntryLoadKeyOptions, 1, Fn(&LoadKeyOptions)},
    {kEntryGetKeyOptions, 1, Fn(&GetKeyOptions)},
    {kEntryLoadFonts, 1, Fn(&LoadFonts)},
    {kEntryGetFontList, 1, Fn(&GetFontList)},
    {kEntryIsFeatureEnabled, 1, Fn(&IsFeatureEnabled)},
    {kEntryGetServerFeatureValue, 1, Fn(&GetServerFeatureValue)},
    {kEntryGetJobPreview, 1, Fn(&GetJobPreview)},
    {kEntryGetJobPageCount, 1, Fn(&GetJobPageCount)},
    {kEntryPerformJobAction, 1, Fn(&PerformJobAction)},
    {kEntryPerformJobActionType8, 1, Fn(&PerformJobActionType8)},
    {kEntrySaveQuillset, 1, Fn(&SaveQuillset)},
    {kEntrySetNotifyCallback, 1, Fn(&SetNotifyCallback)},
    {kEntryFreeMemory, 1, Fn(&FreeMemory)},
    {kEntryRefreshServerData, 1, Fn(&RefreshServerData)},
    {kEntryGetDeviceStatus, 1, Fn(&GetDeviceStatus)},
    {kEntryGetInputTrays, 1, Fn(&GetInputTrays)},
    {kEntryGetMarkerSupplies, 1, Fn(&GetMarkerSupplies)},
    {kEntryIsLocalHost, 1, Fn(&IsLocalHost)},
    {kEntryGetMastersData, 1, Fn(&GetMastersData)},
    {kEntryGetDeviceDefaultsData, 1, Fn(&GetDeviceDefaultsData)},
    {kEntryGetServerInfo, 1, Fn(&GetServerInfo)},
    {kEntryGetServerEncoding, 1, Fn(&GetServerEncoding)},
    {kEntryValidateUser, 1, Fn(&ValidateUser)},
    {kEntryReserved312, 1, Fn(&Reserved)},
    {kEntryGetCorvaneServerHandle, 1, Fn(&GetCorvaneServerHandle)},
    {kEntryGetCalibrationInfo, 1, Fn(&GetCalibrationInfo)},
    {kEntrySetNotifyCallback2, 2, Fn(&SetNotifyCallback2)},
    {kEntryGetDeviceAttribute, 3, Fn(&GetDeviceAttribute)},
    {kEntryGetCalibrationEx, 8, Fn(&GetCalibrationEx)},
    {kEntryGetJoinedHelpTexts, 11, Fn(&GetJoinedHelpTexts)},
    {kEntryGetNonTolvaCalibrationInfo, 12, Fn(&GetNonTolvaCalibrationInfo)},
    {kEntryGetLocalizedStrings, 18, Fn(&GetLocalizedStrings)},
    {kEntryGetColorModeOutputProfiles, 14, Fn(&GetColorModeOutputProfiles)},
    {kEntryGetSourceProfileDefaults, 16, Fn(&GetSourceProfileDefaults)},
    {kEntryGetAttrKeyValues, 19, Fn(&GetAttrKeyValues)},
    {kEntryGetColorProperties, 13, Fn(&GetDeviceLinkProfiles)},
    {kEntryGetServerString, 3, Fn(&GetServerString)},
    {kEntryGetResourceList, 4, Fn(&GetResourceList)},
    {kEntryGetResourceSettings, 4, Fn(&GetResourceSettings)},
    {kEntryGetResourceFile, 5, Fn(&GetResourceFile)},
    {kEntrySaveResource, 7, Fn(&SaveResource)},
    {kEntryGetServerFeatureList, 14, Fn(&GetServerList)},
    {kEntryGetServerInfoList, 14, Fn(&GetServerList)},
    {kEntryGetDeviceAttributeValue, 15, Fn(&GetDeviceAttributeValue)},
    {kEntryGetOutputProfiles, 14, Fn(&GetOutputProfiles)},
    {kEntryGetHoldQueueAttributes, 16, Fn(&GetHoldQueueAttributes)},
    {kEntryGetColorProperty, 17, Fn(&GetColorProperty)},
    {kEntryStartMonitoring, 18, Fn(&StartMonitoring)},
    {kEntryStopMonitoring, 18, Fn(&StopMonitoring)},
    {kEntryGetPaperCatalogIds, 18, Fn(&GetPaperCatalogIds)},
    {kEntryGetPaperCatalogFamilyIds, 18, Fn(&GetPaperCatalogFamilyIds)},
    {kEntryGetMasterJobs, 18, Fn(&GetMasterJobs)},
    {kEntryGetPaperCatalogPPDKeys, 18, Fn(&GetPaperCatalogPPDKeys)},
    {kEntryLoadPaperCatalog, 18, Fn(&LoadPaperCatalog)},
    {kEntryLoadPaperCatalogFamily, 18, Fn(&LoadPaperCatalogFamily)},
    {kEntryGetPaperCatalogChecksum, 18, Fn(&GetPaperCatalogChecksum)},
    {kEntryLoadPaperCatalogTrays, 18, Fn(&LoadPaperCatalogTrays)},
    {kEntryLoadCurvePresets, 18, Fn(&LoadCurvePresets)},
    {kEntryUpdateControlBarOptions, 18, Fn(&UpdateControlBarOptions)},
    {kEntryLoadMasters, 18, Fn(&LoadMasters)},
    {kEntryGetResourceSetting, 18, Fn(&GetResourceSetting)},
    {kEntryServerFileExists, 18, Fn(&ServerFileExists)},
    {kEntryGetServerTexts, 24, Fn(&GetServerTexts)},
    {kEntryDeleteServerFile, 24, Fn(&DeleteServerFile)},
    {kEntryGetJobAttribute, 24, Fn(&GetJobAttribute)},
    {kEntryReserved552, 25, Fn(&Reserved)},
    {kEntryGetColorProfileName, 1, Fn(&GetColorProfileName)},
    {kEntryQueryServerAttribute, 6, Fn(&QueryServerAttribute)},
    {kEntryGetDynamicKeyOptions, 17, Fn(&GetDynamicKeyOptions)},
    {kEntryGetCustomSizeKeys, 18, Fn(&GetCustomSizeKeys)},
    {kEntryLoadNColorOptions, 18, Fn(&LoadNColorOptions)},
    {kEntryGetResourceListByKind, 20, Fn(&GetResourceListByKind)},
    {kEntryGetMailboxNames, 21, Fn(&GetMailboxNames)},
    {kEntryGetPluginList, 22, Fn(&GetPluginList)},
    {kEntryGetPluginListFor, 22, Fn(&GetPluginListFor)},
    {kEntryGetPluginValue, 22, Fn(&GetPluginValue)},
    {kEntryGetPluginListFor2, 22, Fn(&GetPluginListFor2)},
    {kEntryGetDeviceDefaultValue, 24, Fn(&GetDeviceDefaultValue)},
    {kEntryPerformJobsActionByPlugin, 24, Fn(&PerformJobsActionByPlugin)},
    {kEntryPerformJobsAction, 24, Fn(&PerformJobsAction)},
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
