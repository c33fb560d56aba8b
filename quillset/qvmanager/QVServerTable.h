// Calls through a host's server-data table: an entry is reached only when the
// table is there, its version covers the entry and the entry is not null.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/String.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace qvmgr {

// Byte offsets of the entries the managers call.
enum TableOffset : std::size_t {
  kGetChangedServerData = 32,
  kGetKeyDefaults = 40,
  kGetFontList = 72,
  kGetColorProfileName = 80,
  kIsFeatureEnabled = 88,
  kGetServerFeatureValue = 96,
  kGetJobPreview = 104,
  kGetJobPageCount = 112,
  kSetNotifyCallback = 144,
  kFreeMemory = 152,
  kGetDeviceStatus = 168,
  kGetInputTrays = 176,
  kGetMarkerSupplies = 184,
  kIsLocalHost = 192,
  kGetMastersData = 200,
  kGetDeviceDefaultsData = 208,
  kImposeSetJobHandle = 224,
  kImposeOpenTemplateUI = 232,
  kImposeOpenUI = 240,
  kImposeEnumerateTemplate = 248,
  kImposeSetTemplate = 256,
  kImposeUploadFileToServer = 264,
  kIsImposePluginInstalled = 272,
  kImposeGetFinishSizeType = 280,
  kGetServerInfo = 288,
  kValidateUser = 304,
  kReserved312 = 312,
  kGetCorvaneServerHandle = 320,
  kGetCalibrationInfo = 328,
  kGetDeviceAttribute = 336,
  kQueryServerAttribute = 344,
  kSetNotifyCallback2 = 352,
  kGetServerString = 360,
  kGetResourceList = 368,
  kGetResourceSettings = 376,
  kGetResourceSettingsEx = 384,
  kGetResourceFile = 392,
  kSaveResource = 400,
  kGetCalibrationList = 408,
  kImposeSetCustomTemplateFolder = 416,
  kGetColorantHelp = 424,
  kGetNonTolvaCalibrationInfo = 432,
  kGetColorProperties = 440,
  kGetServerFeatureList = 448,
  kGetServerInfoList = 456,
  kGetOutputProfiles = 472,
  kGetProfileList = 480,
  kGetAttributeValue = 496,
  kGetAttributeValues = 504,
  kGetDeviceDefaults = 512,
  kGetHoldQueueAttributes = 520,
  kGetColorProperty = 528,
  kReserved552 = 552,
  kGetPaperCatalogIds = 560,
  kGetPaperCatalogFamilyIds = 568,
  kGetLocalizedContextStrings = 576,
  kGetMasterJobs = 584,
  kGetPaperCatalogPPDKeys = 592,
  kGetPaperCatalogPPDValues = 600,
  kGetCustomSizeKeys = 608,
  kLoadPaperCatalog = 616,
  kLoadPaperCatalogFamily = 624,
  kGetPaperCatalogChecksum = 632,
  kLoadPaperCatalogTrays = 640,
  kLoadCurvePresets = 648,
  kLoadMasters = 656,
  kLoadControlBarOptions = 664,
  kLoadNColorOptions = 672,
  kGetResourceSetting = 680,
  kServerFileExists = 688,
  kGetResourceListByKind = 704,
  kGetLocalizedStrings = 712,
};

// The entry at the offset as a function of type F; null when the table is
// missing, older than minVersion, or holds no entry there.
template <class F>
F TableEntry(const SDMFuncList* table, std::size_t offset, int32_t minVersion) {
  if (!table || table->version < minVersion || table->version <= 0) return nullptr;
  return reinterpret_cast<F>(table->entries[(offset - 16) / sizeof(void*)]);
}

// Frees a block the table handed out (through its FreeMemory entry, or the
// allocator itself when the table offers none) and clears the pointer.
void FreeTableBlock(const SDMFuncList* table, void** block);
template <class T>
void FreeTableBlock(const SDMFuncList* table, T** block) {
  FreeTableBlock(table, reinterpret_cast<void**>(block));
}
// Copies a returned text (null as empty) and frees its block.
String TakeTableText(const SDMFuncList* table, QVChar16** text);

// UTF-16 of a text for a call.
inline std::u16string Wide(const wxString& text) { return qvtext::ToUtf16(text); }

}  // namespace qvmgr
