// The server-data interface's binary records: those a host compiles against
// come from the public header (qv2_types.h); these are the library's own.
// Layouts are fixed (pinned below); wide text is UTF-16 in QVChar16 units.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/text/Utf16.h"
#include "qv2/qv2_types.h"

extern "C" {

// Connection record of a reconnection with new parameters.
struct SDMConnectRecord {
  // The members run in the same order and sizes as the stretch of SDMConnectParams from tempFolder
  // to requestLimit. Each offset here is the one pinned there less 1088: locale sits at 1600 -
  // 1088 = 512, and dataFlags at 1728 - 1088 = 640.
  char tempFolder[512];
  char locale[64];
  char encoding[64];
  int32_t dataFlags;
  int32_t requestLimit;
};

// The "F" block: a count and a block of pairs (a font's name and its sizes).
typedef KeyValueArray SDMPairList;

// "Y" tray list and its 72-byte records, "T" supply list and its 40-byte records.
struct SDMTrayRecord {
  // Eight 8-byte pointers fill bytes 0 to 63, which puts level at 64 and the record's end at 72.
  // The pinned sizes therefore hold only in a 64-bit build.
  QVChar16* texts[8];
  int32_t level;
  int32_t maximum;
};
// The array carries no end mark, so a reader steps through records by count. The pointer and the
// count take 12 bytes, and alignment pads the struct to 16.
struct SDMTrayList {
  SDMTrayRecord* records;
  int32_t count;
};
// Field order matters here: the two 32-bit values after colorant fill bytes 8 to 15, so name lands
// on 16 with no gap.
struct SDMSupplyRecord {
  QVChar16* colorant;
  int32_t level;
  int32_t present;
  QVChar16* name;
  int32_t values[3];
  // Takes bytes 36 to 39, which would otherwise be unnamed padding before the 40-byte end.
  int32_t reserved;
};
struct SDMSupplyList {
  SDMSupplyRecord* records;
  int32_t count;
};
// "Z": two blocks.
struct SDMBlockPair {
  // Neither pointer carries a type or a length, so whoever reads the pair has to know both by
  // other means.
  void* first;
  void* second;
};

// Declared inside extern "C", so the function type has C linkage as well as plain C parameters.
typedef int32_t (*SDMServerDataCallback)(void* context, const QVChar16* xml);
typedef void (*SDMDeviceEventCallback)(void* context, int32_t kind, const QVChar16* text,
                                       const char* narrowText);

}  // extern "C"

// A failed check names only the record in its message; the line that fails tells which member
// moved.
static_assert(offsetof(SDMConnectParams, userName) == 64, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, password) == 576, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, tempFolder) == 1088, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, locale) == 1600, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, encoding) == 1664, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, dataFlags) == 1728, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, requestLimit) == 1732, "SDMConnectParams layout");
// Two 512-byte stretches close the record: 1736 + 512 = 2248, and 2248 + 512 = 2760.
static_assert(offsetof(SDMConnectParams, ppdFile) == 1736, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, pddFile) == 2248, "SDMConnectParams layout");
static_assert(sizeof(SDMConnectParams) == 2760, "SDMConnectParams layout");

// The three text arrays add up to 512 + 64 + 64 = 640, and two 32-bit values bring the total to
// 648.
static_assert(offsetof(SDMConnectRecord, dataFlags) == 640 && sizeof(SDMConnectRecord) == 648,
              "SDMConnectRecord layout");

static_assert(offsetof(SDMInitStatus, busy) == 0, "SDMInitStatus layout");
static_assert(offsetof(SDMInitStatus, progress) == 4, "SDMInitStatus layout");
static_assert(offsetof(SDMInitStatus, result) == 8, "SDMInitStatus layout");
static_assert(offsetof(SDMInitStatus, callback) == 16, "SDMInitStatus layout");
static_assert(offsetof(SDMInitStatus, context) == 24, "SDMInitStatus layout");
static_assert(sizeof(SDMInitStatus) == 32, "SDMInitStatus layout");

static_assert(offsetof(SDMFuncList, version) == 0, "SDMFuncList layout");
static_assert(offsetof(SDMFuncList, handle) == 8, "SDMFuncList layout");
// The entries take the remaining 800 - 16 = 784 bytes, room for 98 slots of eight bytes. Adding a
// slot changes the size pinned below.
static_assert(offsetof(SDMFuncList, entries) == 16, "SDMFuncList layout");
static_assert(sizeof(SDMFuncList) == 800, "SDMFuncList layout");

static_assert(sizeof(KeyValueArray) == 16, "KeyValueArray layout");
static_assert(sizeof(SDMKeyValue) == 16, "KeyValueArray layout");

static_assert(offsetof(SDMJobListEntry, userName) == 256, "SDMJobListEntry layout");
static_assert(offsetof(SDMJobListEntry, serverName) == 576, "SDMJobListEntry layout");
static_assert(offsetof(SDMJobListEntry, time) == 832, "SDMJobListEntry layout");
static_assert(offsetof(SDMJobListEntry, date) == 1088, "SDMJobListEntry layout");
static_assert(offsetof(SDMJobListEntry, jobId) == 1344, "SDMJobListEntry layout");
static_assert(offsetof(SDMJobListEntry, formats) == 1600, "SDMJobListEntry layout");
static_assert(offsetof(SDMJobListEntry, states) == 1604, "SDMJobListEntry layout");
static_assert(offsetof(SDMJobListEntry, size) == 1608, "SDMJobListEntry layout");
static_assert(offsetof(SDMJobListEntry, queueId) == 1612, "SDMJobListEntry layout");
// The entries of an array lie 1620 bytes apart. That is no multiple of eight, so a naturally
// aligned pointer member would change the size.
static_assert(sizeof(SDMJobListEntry) == 1620, "SDMJobListEntry layout");
static_assert(sizeof(SDMJobList) == 16, "SDMJobList layout");

static_assert(sizeof(SDMTrayRecord) == 72 && offsetof(SDMTrayRecord, level) == 64,
              "SDMTrayRecord layout");
static_assert(sizeof(SDMTrayList) == 16, "SDMTrayList layout");
static_assert(offsetof(SDMSupplyRecord, level) == 8 && offsetof(SDMSupplyRecord, name) == 16 &&
                  offsetof(SDMSupplyRecord, values) == 24 && sizeof(SDMSupplyRecord) == 40,
              "SDMSupplyRecord layout");
static_assert(sizeof(SDMSupplyList) == 16 && sizeof(SDMBlockPair) == 16, "block layouts");
