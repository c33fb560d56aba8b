// The table of entry points: which entries exist from which table version, and
// the filler that installs them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace zqsdm {

// Byte offsets of the entries this library provides.
enum SDMEntryOffset : std::size_t {
  kEntryCheckContext = 16,
  kEntryCheckContext2 = 24,
  kEntryGetChangedServerData = 32,
  kEntryGetKeyDefaults = 40,
  kEntryLoadKeyOptions = 48,
  kEntryGetKeyOptions = 56,
  kEntryLoadFonts = 64,
  kEntryGetFontList = 72,
  kEntryIsFeatureEnabled = 88,
  kEntryGetJobPreview = 104,
  kEntryGetJobPageCount = 112,
  kEntryPerformJobAction = 120,
  kEntryPerformJobActionType8 = 128,
  kEntrySaveQuillset = 136,
  kEntryGetServerFeatureValue = 96,
  kEntrySetNotifyCallback = 144,
  kEntryFreeMemory = 152,
  kEntryRefreshServerData = 160,
  kEntryGetDeviceStatus = 168,
  kEntryGetInputTrays = 176,
  kEntryGetMarkerSupplies = 184,
  kEntryIsLocalHost = 192,
  kEntryGetMastersData = 200,
  kEntryGetDeviceDefaultsData = 208,
  kEntryGetServerInfo = 288,
  kEntryGetServerEncoding = 296,
  kEntryValidateUser = 304,
  kEntryReserved312 = 312,
  kEntryGetCorvaneServerHandle = 320,
  kEntryGetCalibrationInfo = 328,
  kEntryGetDeviceAttribute = 336,
  kEntryGetCalibrationEx = 408,
  kEntryGetJoinedHelpTexts = 424,
  kEntryGetNonTolvaCalibrationInfo = 432,
  kEntryGetColorProperties = 440,
  kEntrySetNotifyCallback2 = 352,
  kEntryGetServerString = 360,
  kEntryGetResourceList = 368,
  kEntryGetResourceSettings = 376,
  kEntryGetResourceFile = 392,
  kEntrySaveResource = 400,
  kEntryGetServerFeatureList = 448,
  kEntryGetServerInfoList = 456,
  kEntryGetDeviceAttributeValue = 464,
  kEntryGetOutputProfiles = 472,
  kEntryGetColorModeOutputProfiles = 480,
  kEntryGetSourceProfileDefaults = 512,
  kEntryGetHoldQueueAttributes = 520,
  kEntryGetColorProperty = 528,
  kEntryStartMonitoring = 536,
  kEntryStopMonitoring = 544,
  kEntryReserved552 = 552,
  kEntryGetPaperCatalogIds = 560,
  kEntryGetPaperCatalogFamilyIds = 568,
  kEntryGetLocalizedStrings = 576,
  kEntryGetMasterJobs = 584,
  kEntryGetPaperCatalogPPDKeys = 592,
  kEntryLoadPaperCatalog = 616,
  kEntryLoadPaperCatalogFamily = 624,
  kEntryGetPaperCatalogChecksum = 632,
  kEntryLoadPaperCatalogTrays = 640,
  kEntryLoadCurvePresets = 648,
  kEntryLoadMasters = 656,
  kEntryUpdateControlBarOptions = 664,
  kEntryGetResourceSetting = 680,
  kEntryServerFileExists = 688,
  kEntryGetAttrKeyValues = 696,
  kEntryGetServerTexts = 752,
  kEntryDeleteServerFile = 760,
  kEntryGetJobAttribute = 776,
  kEntryGetColorProfileName = 80,
  kEntryQueryServerAttribute = 344,
  kEntryGetDynamicKeyOptions = 488,
  kEntryGetCustomSizeKeys = 608,
  kEntryLoadNColorOptions = 672,
  kEntryGetResourceListByKind = 704,
  kEntryGetMailboxNames = 712,
  kEntryGetPluginList = 720,
  kEntryGetPluginListFor = 728,
  kEntryGetPluginValue = 736,
  kEntryGetPluginListFor2 = 744,
  kEntryGetDeviceDefaultValue = 768,
  kEntryPerformJobsActionByPlugin = 784,
  kEntryPerformJobsAction = 792,
};

// The entry at a byte offset of the table.
inline void*& EntryAt(SDMFuncList* table, std::size_t offset) {
  return table->entries[(offset - 16) / sizeof(void*)];
}

// 7100 without a table; otherwise installs every provided entry whose lowest
// version the table's version reaches and leaves every other field alone.
int32_t SDMFillFuncList(SDMFuncList* table);
// The lowest table version of an entry; 0 for an entry this library does not provide.
int32_t EntryMinimumVersion(std::size_t offset);

}  // namespace zqsdm
