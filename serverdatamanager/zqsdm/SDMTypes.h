// The server-data interface's binary records and its C entry points: what a
// driver host compiles against. Layouts are fixed (pinned below); wide text is
// UTF-16 in QVChar16 units.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/text/Utf16.h"

extern "C" {

// Set-up record of SDMInitialize. Texts are NUL-terminated within their field.
struct SDMConnectParams {
  char server[64];          // local code page; empty: offline session
  char userName[512];
  char password[512];
  char tempFolder[512];     // UTF-8, else the C library's conversion, else ISO-8859-1
  char locale[64];
  char encoding[64];        // "ISO8859_1", "UTF8", "SJIS", ...
  int32_t dataFlags;
  int32_t requestLimit;
  char ppdFile[512];        // seeds device 0's printer description
  char pddFile[512];        // seeds device 0's second description and speciality file
};

// Connection record of a reconnection with new parameters.
struct SDMConnectRecord {
  char tempFolder[512];
  char locale[64];
  char encoding[64];
  int32_t dataFlags;
  int32_t requestLimit;
};

struct SDMInitStatus;
typedef void (*SDMInitCallback)(SDMInitStatus* status);

// Optional progress record of SDMInitialize; the caller owns it.
struct SDMInitStatus {
  uint8_t busy;
  uint8_t reserved[3];
  int32_t progress;  // 1 running, 100 done, -1 failed
  int32_t result;
  int32_t reserved2;
  SDMInitCallback callback;
  void* context;
};

// The versioned table of entry points (800 bytes).
struct SDMFuncList {
  int32_t version;
  int32_t reserved;
  void* handle;
  void* entries[98];  // byte offsets 16 ... 792
};

// A key/value pair of text blocks, and the "K" block that holds a count of them.
struct SDMKeyValue {
  QVChar16* key;
  QVChar16* value;
};
struct KeyValueArray {
  uint64_t count;
  SDMKeyValue* pairs;  // a plain block, null when count is 0
};

// The "F" block: a count and a block of pairs (a font's name and its sizes).
typedef KeyValueArray SDMPairList;

// One job of a server's job list (1620 bytes).
struct SDMJobListEntry {
  QVChar16 title[128];
  QVChar16 userName[160];
  QVChar16 serverName[128];
  QVChar16 time[128];
  QVChar16 date[128];
  QVChar16 jobId[128];
  uint32_t formats;
  uint32_t states;
  int32_t size;
  int32_t queueId;
  int32_t reserved;
};

// The "J" block: a count and a plain block of entries.
struct SDMJobList {
  uint64_t count;
  SDMJobListEntry* entries;
};

// "Y" tray list and its 72-byte records, "T" supply list and its 40-byte records.
struct SDMTrayRecord {
  QVChar16* texts[8];
  int32_t level;
  int32_t maximum;
};
struct SDMTrayList {
  SDMTrayRecord* records;
  int32_t count;
};
struct SDMSupplyRecord {
  QVChar16* colorant;
  int32_t level;
  int32_t present;
  QVChar16* name;
  int32_t values[3];
  int32_t reserved;
};
struct SDMSupplyList {
  SDMSupplyRecord* records;
  int32_t count;
};
// "Z": two blocks.
struct SDMBlockPair {
  void* first;
  void* second;
};

typedef int32_t (*SDMServerDataCallback)(void* context, const QVChar16* xml);
typedef void (*SDMDeviceEventCallback)(void* context, int32_t kind, const QVChar16* text,
                                       const char* narrowText);

}  // extern "C"

static_assert(offsetof(SDMConnectParams, userName) == 64, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, password) == 576, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, tempFolder) == 1088, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, locale) == 1600, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, encoding) == 1664, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, dataFlags) == 1728, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, requestLimit) == 1732, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, ppdFile) == 1736, "SDMConnectParams layout");
static_assert(offsetof(SDMConnectParams, pddFile) == 2248, "SDMConnectParams layout");
static_assert(sizeof(SDMConnectParams) == 2760, "SDMConnectParams layout");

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
static_assert(sizeof(SDMJobListEntry) == 1620, "SDMJobListEntry layout");
static_assert(sizeof(SDMJobList) == 16, "SDMJobList layout");

static_assert(sizeof(SDMTrayRecord) == 72 && offsetof(SDMTrayRecord, level) == 64,
              "SDMTrayRecord layout");
static_assert(sizeof(SDMTrayList) == 16, "SDMTrayList layout");
static_assert(offsetof(SDMSupplyRecord, level) == 8 && offsetof(SDMSupplyRecord, name) == 16 &&
                  offsetof(SDMSupplyRecord, values) == 24 && sizeof(SDMSupplyRecord) == 40,
              "SDMSupplyRecord layout");
static_assert(sizeof(SDMSupplyList) == 16 && sizeof(SDMBlockPair) == 16, "block layouts");

// Result codes of the interface.
enum SDMResult : int32_t {
  SDM_OK = 0,
  SDM_PLAIN_FAILURE = 4096,
  SDM_CONNECTING = 6096,
  SDM_NOT_CONNECTED = 6097,
  SDM_INIT_FAILED = 6098,
  SDM_NO_DATA = 6107,
  SDM_NOTHING_FOUND = 6108,
  SDM_NO_SERVER = 7099,
  SDM_INVALID = 7100,
  SDM_NO_JOB_HANDLE = 7110,
  SDM_OUT_OF_MEMORY = 7115,
  SDM_BAD_DEVICE = 7132,
  SDM_PC_UNCHANGED = 7170,
  SDM_PPD_NOT_FOUND = 7546,
  SDM_PDD_MISSING = 7547,
  SDM_PPD_FAILED = 7548,
  SDM_JSON_FAILED = 7549,
  SDM_WAITED_INIT_FAILED = -4000,
};

// Data flags of a session.
enum SDMDataFlag : int32_t {
  SDM_FLAG_FILES = 0x1,
  SDM_FLAG_MASTERS = 0x2,
  SDM_FLAG_DYNAMIC = 0x4,
  SDM_FLAG_INSTALLABLE = 0x8,
  SDM_FLAG_PAPER_CATALOG = 0x10,
  SDM_FLAG_POLL = 0x20,
  SDM_FLAG_TRAYS = 0x80,
  SDM_FLAG_ALL = 0xffff,
};
