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
  kEntryIsFeatureEnabled = 88,
  kEntryGetServerFeatureValue = 96,
  kEntrySetNotifyCallback = 144,
  kEntryFreeMemory = 152,
  kEntryRefreshServerData = 160,
  kEntryIsLocalHost = 192,
  kEntryGetServerInfo = 288,
  kEntryGetServerEncoding = 296,
  kEntryValidateUser = 304,
  kEntryReserved312 = 312,
  kEntryGetCorvaneServerHandle = 320,
  kEntryGetDeviceAttribute = 336,
  kEntrySetNotifyCallback2 = 352,
  kEntryGetServerString = 360,
  kEntryGetServerFeatureList = 448,
  kEntryGetServerInfoList = 456,
  kEntryGetHoldQueueAttributes = 520,
  kEntryStartMonitoring = 536,
  kEntryStopMonitoring = 544,
  kEntryReserved552 = 552,
  kEntryGetPaperCatalogIds = 560,
  kEntryGetPaperCatalogFamilyIds = 568,
  kEntryGetPaperCatalogPPDKeys = 592,
  kEntryLoadPaperCatalog = 616,
  kEntryLoadPaperCatalogFamily = 624,
  kEntryGetPaperCatalogChecksum = 632,
  kEntryLoadPaperCatalogTrays = 640,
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
