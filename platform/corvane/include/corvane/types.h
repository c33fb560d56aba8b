// Records the client libraries share with their callers, laid out as the
// callers read them. Pointer-sized fields follow the build's pointer size, so
// the same header serves 64-bit and 32-bit builds.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// A key list: a tree of named narrow texts. Every array has `count` entries; a
// null name marks an entry to skip, a null value a key without value, a null
// child a key without children; `children` itself may be null.
typedef struct CorvaneKeyList {
  char** names;
  char** values;
  unsigned char* flags;
  struct CorvaneKeyList** children;
  int32_t count;
} CorvaneKeyList;

// A non-blocking call's ticket: two pointer-sized words the caller owns and
// zeroes. The library writes `call` while it holds the call and clears it when
// the ticket is destroyed (NB_cancel_block_destroy, NB_destroy). A null ticket
// makes a call block.
typedef struct CorvaneTicket {
  uintptr_t owner;
  uintptr_t call;
} CorvaneTicket;

// A session block: two pointer-sized words the caller owns; the open call sets
// `handle`, the matching close call clears it. The session is open while
// `handle` is set.
typedef struct CorvaneSession {
  uintptr_t ticket;
  uintptr_t handle;
} CorvaneSession;

// A localisation session record (caller-owned, filled by LOCL_openSession).
typedef struct CorvaneLocaleSession {
  uint64_t handle;
  int32_t device;
  int32_t reserved;
} CorvaneLocaleSession;

// A connection handle: 80 bytes. The connect calls either fill storage the
// caller provides or hand out storage of their own. The first three members
// are texts of the library: the server's name (the address it was reached
// by), then the two identity texts that colour sessions take. The 32-bit word
// at byte 48 holds the (low 32 bits of the) record's own address while it is
// connected, and is cleared on disconnect. The rest is the library's.
#define CORVANE_CONNECTION_SIZE 80
#define CORVANE_CONNECTION_SELF_OFFSET 48
typedef struct CorvaneConnection {
  char* serverName;
  char* identity;
  char* credential;
  uint32_t magic;
  uint32_t id;
  int32_t timeout;
  uint32_t flags;
  unsigned char reserved0[CORVANE_CONNECTION_SELF_OFFSET - 3 * sizeof(char*) - 16];
  uint32_t self;
  unsigned char reserved1[CORVANE_CONNECTION_SIZE - CORVANE_CONNECTION_SELF_OFFSET - 4];
} CorvaneConnection;

// A server found by discovery: its address and its name. Lists of them are
// arrays of pointers, released with their discovery call's free function.
typedef struct CorvaneDiscoveredServer {
  char* address;
  char* name;
} CorvaneDiscoveredServer;

// An option of an attribute key.
typedef struct CorvaneOption {
  char* name;
  CorvaneKeyList* attributes;  // may be null
  char* value;                 // may be null
} CorvaneOption;

// Option flag bits of a key record.
#define CORVANE_OPTION_DEFAULT 0x1
#define CORVANE_OPTION_PREFERRED 0x2
#define CORVANE_OPTION_UNPUBLISHED 0x8
#define CORVANE_OPTION_CUSTOM_SIZE 0x10

// An attribute key as ATTR_getAttributeKey and ATTR_getAttributeKeysEx hand it
// out; released with ATTR_freeKey.
typedef struct CorvaneKey {
  char* name;
  char* value;  // the key's current value, or null
  char* type;   // the key's type text, or null
  int32_t* optionFlags;
  CorvaneOption** options;  // entries may be null
  int32_t optionCount;
} CorvaneKey;

// Device information (DEV_getInfo; released with DEV_freeInfo).
typedef struct CorvaneDeviceInfo {
  int32_t id;
  int32_t kind;  // 0, 1 or 2
  int32_t number1;
  int32_t number2;
  char* name;
  char* description;
} CorvaneDeviceInfo;

// Server information (SERVER_getInfo; released with SERVER_freeInfo).
typedef struct CorvaneServerInfo {
  char* name;
  char* version;
  char* text3;
  char* text4;
  char* text5;
  int32_t number1;
  int32_t number2;
  int32_t number3;
  int32_t number4;
  int64_t number5;
  int64_t number6;
} CorvaneServerInfo;

// One RIP (SERVER_getRipInfo; released with SERVER_freeRipInfo).
typedef struct CorvaneRipInfo {
  int32_t id;
  int32_t kind;  // 0, 1 or 2
  int32_t number;
  int32_t reserved;
  char* text1;
  char* text2;
} CorvaneRipInfo;

// Entry flag bits of a directory listing.
#define CORVANE_DIR_FOLDER 0x8
#define CORVANE_DIR_LINK 0x10
#define CORVANE_DIR_VOLUME 0x20
#define CORVANE_DIR_MEDIA 0x40
#define CORVANE_DIR_READONLY 0x80
#define CORVANE_DIR_HIDDEN 0x100

typedef struct CorvaneDirEntry {
  char* name;
  uint32_t flags;
  uint32_t reserved;
  int64_t size;
} CorvaneDirEntry;

// A directory listing (FT_dirList; released with FT_freeDirList).
typedef struct CorvaneDirList {
  CorvaneDirEntry* entries;
  int32_t count;
} CorvaneDirList;

// A job id buffer.
#define CORVANE_JOB_ID_SIZE 64

// An attribute selection of a job list: names with the wanted value each
// (null: any value) and a number each (not read).
typedef struct CorvaneSelection {
  char** names;
  char** values;
  int32_t* numbers;
  int32_t count;
} CorvaneSelection;

// Orientation codes of a page preview.
#define CORVANE_ORIENTATION_UPRIGHT 1
#define CORVANE_ORIENTATION_RIGHT 2
#define CORVANE_ORIENTATION_LEFT 3
#define CORVANE_ORIENTATION_UPSIDE_DOWN 4

// Job actions of JOBM_performAction. The server knows the codes 0 to 19; the
// simulation gives these four their effect and records every code it takes as
// the job's "last action".
#define CORVANE_JOB_ACTION_PROCESS 0
#define CORVANE_JOB_ACTION_PRINT 1
#define CORVANE_JOB_ACTION_DELETE 2
#define CORVANE_JOB_ACTION_PRINT_AND_DELETE 16
#define CORVANE_JOB_ACTION_LAST 19

// Message codes of DEV_getCurrentEvents2: plain texts of the first and the
// second message, and localisation keys of them.
#define CORVANE_MESSAGE_FIRST_TEXT 51
#define CORVANE_MESSAGE_SECOND_TEXT 52
#define CORVANE_MESSAGE_FIRST_KEY 76
#define CORVANE_MESSAGE_SECOND_KEY 77

// A font of FONT_getFontList.
#define CORVANE_FONT_FLAG_FIRST 0x1
#define CORVANE_FONT_FLAG_SECOND 0x2
typedef struct CorvaneFont {
  char* name;
  int16_t value1;
  int16_t reserved0;
  uint32_t flags;
  int16_t value2;
  int16_t reserved1;
  int32_t number1;
  int32_t number2;
  int32_t reserved2;
  char* text;
} CorvaneFont;

// A paper-catalog tray (PCAT_getAllTrayInfo; PCAT_freeTrayInfo).
typedef struct CorvaneTray {
  int32_t number;
  int32_t reserved0;
  char* ppdKey;
  char* name;
  uint64_t reserved1[2];
  int32_t level;
  int32_t reserved2[6];
  int32_t loadedMid;
} CorvaneTray;

// The members of one paper-catalog family (PCAT_getFMIDs; an array of them is
// released with PCAT_freeFamilyAttributes).
typedef struct CorvaneFamilyAttributes {
  void* reserved;
  int32_t* members;
  int32_t count;
} CorvaneFamilyAttributes;

// One row of the paper-catalog database: a value text per column.
typedef struct CorvaneCatalogRow {
  char** values;
  void* reserved;
} CorvaneCatalogRow;

// Global objects: a path of up to three names (texts from corvane_calloc,
// released with GLOBOBJ_FreePath), a list of object names and a list of jobs.
typedef struct CorvaneObjectPath {
  char** names;
  int32_t count;
} CorvaneObjectPath;
typedef struct CorvaneObjectList {
  char** names;
  int32_t count;
} CorvaneObjectList;
typedef struct CorvaneObjectJob {
  char* id;
  char* title;
  uint64_t reserved[2];
  int32_t number;
  int32_t reserved1;
} CorvaneObjectJob;
typedef struct CorvaneObjectJobs {
  CorvaneObjectJob* jobs;
  int32_t count;
} CorvaneObjectJobs;

// Event records. They belong to the library and are valid only while the
// callback that receives them runs; fields named reserved are not filled.
// A job event: type 0 to 9, the job (may be null), its attributes (may be
// null) and the data source's name.
typedef struct CorvaneJobEvent {
  int32_t type;
  int32_t reserved0;
  const char* jobId;
  const void* reserved1;
  const void* reserved2;
  const CorvaneKeyList* attributes;
  const char* const* dataSource;
} CorvaneJobEvent;

// An accounting (job log) event: kind 0 new entry, 1 and 2 other changes.
typedef struct CorvaneAccountingEvent {
  int32_t kind;
  int32_t reserved0;
  const CorvaneKeyList* attributes;
  const void* reserved1;
  uint64_t entry;
  const char* const* dataSource;
} CorvaneAccountingEvent;

// Job-summary (special) events: four lists of entries with their counts.
typedef struct CorvaneSummaryEntry1 {
  const char* texts[3];
} CorvaneSummaryEntry1;
typedef struct CorvaneSummaryEntry2 {
  int32_t number;
  int32_t reserved;
  const char* texts[3];
} CorvaneSummaryEntry2;
typedef struct CorvaneSummaryEntry3 {
  const char* texts[3];
  int32_t number;
  int32_t reserved0;
  const char* text;
  int32_t numbers[5];
  int32_t reserved1;
  const unsigned char* block;
  int32_t blockLength;
  int32_t reserved2;
} CorvaneSummaryEntry3;
typedef struct CorvaneSummaryEntry4 {
  const char* texts[3];
  int32_t number;
  int32_t reserved0;
  const char* text;
  int32_t numbers[4];
} CorvaneSummaryEntry4;
typedef struct CorvaneSpecialEvent {
  const CorvaneSummaryEntry1* first;
  const CorvaneSummaryEntry2* second;
  const CorvaneSummaryEntry3* third;
  const CorvaneSummaryEntry4* fourth;
  int32_t counts[4];
} CorvaneSpecialEvent;

// A device event: type 51 or 52, the new text, the device.
typedef struct CorvaneDeviceReference {
  const char* name;
} CorvaneDeviceReference;
typedef struct CorvaneDeviceEvent {
  int32_t type;
  int32_t reserved;
  const char* text;
  const CorvaneDeviceReference* device;
} CorvaneDeviceEvent;

// A server event: type 0 server information, 1 and 2 RIP removed, 3 RIP changed.
typedef struct CorvaneServerInfoBlock {
  const char* texts[5];
  uint32_t numbers[4];
  uint64_t values[2];
} CorvaneServerInfoBlock;
typedef struct CorvaneRipBlock {
  uint32_t id;
  int32_t status;
  const char* name;
  uint32_t number;
  uint32_t reserved;
  const char* text;
} CorvaneRipBlock;
typedef struct CorvaneServerEvent {
  int32_t type;
  int32_t reserved;
  const CorvaneServerInfoBlock* info;
  const CorvaneRipBlock* rip;
} CorvaneServerEvent;

// An attribute event: the device and the key that changed.
typedef struct CorvaneAttributeEvent {
  int32_t device;
  int32_t code;
  const char* key;
  const char* value;
} CorvaneAttributeEvent;

typedef void (*CorvaneJobEventCallback)(const CorvaneJobEvent* event, void* context);
typedef void (*CorvaneDeviceEventCallback)(const CorvaneDeviceEvent* event, void* context);
typedef void (*CorvaneServerEventCallback)(const CorvaneServerEvent* event, void* context);
typedef void (*CorvaneSpecialEventCallback)(const CorvaneSpecialEvent* event, void* context);
typedef void (*CorvaneAttributeEventCallback)(const CorvaneAttributeEvent* event, void* context);
typedef void (*CorvaneAccountingEventCallback)(const CorvaneAccountingEvent* event, void* context);
// Connection monitor: the text is the server name of the watched connection.
typedef void (*CorvaneMonitorCallback)(const char* serverText, void* context);
// Utility events: the address of the event's text ("Tags", "PCFavorites", ...).
typedef void (*CorvaneUtilityEventCallback)(const char* const* text, void* context);

#ifdef __cplusplus
}
#endif

#if defined(__cplusplus)
#define CORVANE_LAYOUT(rec, field, off64, off32)                                        \
  static_assert(offsetof(rec, field) == (sizeof(void*) == 8 ? (off64) : (off32)), \
                #rec " layout")
CORVANE_LAYOUT(CorvaneKeyList, names, 0, 0);
CORVANE_LAYOUT(CorvaneKeyList, values, 8, 4);
CORVANE_LAYOUT(CorvaneKeyList, flags, 16, 8);
CORVANE_LAYOUT(CorvaneKeyList, children, 24, 12);
CORVANE_LAYOUT(CorvaneKeyList, count, 32, 16);
static_assert(sizeof(CorvaneTicket) == 2 * sizeof(void*), "ticket is two pointer-sized words");
static_assert(sizeof(CorvaneSession) == 2 * sizeof(void*), "session block is two pointer-sized words");
CORVANE_LAYOUT(CorvaneSession, handle, 8, 4);
static_assert(sizeof(CorvaneConnection) == CORVANE_CONNECTION_SIZE, "connection handle is 80 bytes");
CORVANE_LAYOUT(CorvaneConnection, serverName, 0, 0);
CORVANE_LAYOUT(CorvaneConnection, identity, 8, 4);
CORVANE_LAYOUT(CorvaneConnection, credential, 16, 8);
CORVANE_LAYOUT(CorvaneConnection, self, 48, 48);
CORVANE_LAYOUT(CorvaneDiscoveredServer, name, 8, 4);
CORVANE_LAYOUT(CorvaneOption, name, 0, 0);
CORVANE_LAYOUT(CorvaneOption, attributes, 8, 4);
CORVANE_LAYOUT(CorvaneKey, name, 0, 0);
CORVANE_LAYOUT(CorvaneKey, optionFlags, 24, 12);
CORVANE_LAYOUT(CorvaneKey, options, 32, 16);
CORVANE_LAYOUT(CorvaneKey, optionCount, 40, 20);
CORVANE_LAYOUT(CorvaneServerInfo, number1, 40, 20);
CORVANE_LAYOUT(CorvaneRipInfo, text1, 16, 16);
CORVANE_LAYOUT(CorvaneJobEvent, jobId, 8, 8);
CORVANE_LAYOUT(CorvaneJobEvent, attributes, 32, 20);
CORVANE_LAYOUT(CorvaneJobEvent, dataSource, 40, 24);
CORVANE_LAYOUT(CorvaneAccountingEvent, attributes, 8, 8);
CORVANE_LAYOUT(CorvaneAccountingEvent, entry, 24, 16);
CORVANE_LAYOUT(CorvaneAccountingEvent, dataSource, 32, 24);
static_assert(sizeof(CorvaneSummaryEntry1) == (sizeof(void*) == 8 ? 24 : 12), "summary layout");
CORVANE_LAYOUT(CorvaneSummaryEntry2, texts, 8, 8);
CORVANE_LAYOUT(CorvaneSummaryEntry3, number, 24, 12);
CORVANE_LAYOUT(CorvaneSummaryEntry3, text, 32, 20);
CORVANE_LAYOUT(CorvaneSummaryEntry3, numbers, 40, 24);
CORVANE_LAYOUT(CorvaneSummaryEntry3, block, 64, 48);
CORVANE_LAYOUT(CorvaneSummaryEntry3, blockLength, 72, 52);
CORVANE_LAYOUT(CorvaneSummaryEntry4, text, 32, 20);
CORVANE_LAYOUT(CorvaneSummaryEntry4, numbers, 40, 24);
CORVANE_LAYOUT(CorvaneSpecialEvent, counts, 32, 16);
CORVANE_LAYOUT(CorvaneDeviceEvent, text, 8, 8);
CORVANE_LAYOUT(CorvaneDeviceEvent, device, 16, 12);
CORVANE_LAYOUT(CorvaneServerInfoBlock, numbers, 40, 20);
CORVANE_LAYOUT(CorvaneServerInfoBlock, values, 56, 36);
CORVANE_LAYOUT(CorvaneRipBlock, name, 8, 8);
CORVANE_LAYOUT(CorvaneRipBlock, number, 16, 12);
CORVANE_LAYOUT(CorvaneRipBlock, text, 24, 20);
CORVANE_LAYOUT(CorvaneServerEvent, info, 8, 8);
CORVANE_LAYOUT(CorvaneServerEvent, rip, 16, 12);
CORVANE_LAYOUT(CorvaneFont, value1, 8, 4);
CORVANE_LAYOUT(CorvaneFont, flags, 12, 8);
CORVANE_LAYOUT(CorvaneFont, value2, 16, 12);
CORVANE_LAYOUT(CorvaneFont, number1, 20, 16);
CORVANE_LAYOUT(CorvaneFont, number2, 24, 20);
CORVANE_LAYOUT(CorvaneFont, text, 32, 28);
CORVANE_LAYOUT(CorvaneTray, ppdKey, 8, 8);
CORVANE_LAYOUT(CorvaneTray, name, 16, 12);
CORVANE_LAYOUT(CorvaneTray, level, 40, 32);
CORVANE_LAYOUT(CorvaneTray, loadedMid, 68, 60);
static_assert(sizeof(CorvaneFamilyAttributes) == (sizeof(void*) == 8 ? 24 : 12), "family layout");
CORVANE_LAYOUT(CorvaneFamilyAttributes, members, 8, 4);
CORVANE_LAYOUT(CorvaneFamilyAttributes, count, 16, 8);
static_assert(sizeof(CorvaneCatalogRow) == (sizeof(void*) == 8 ? 16 : 8), "row layout");
static_assert(sizeof(CorvaneObjectJob) == (sizeof(void*) == 8 ? 40 : 32), "job entry layout");
CORVANE_LAYOUT(CorvaneObjectJob, title, 8, 4);
CORVANE_LAYOUT(CorvaneObjectJob, number, 32, 24);
#undef CORVANE_LAYOUT
#endif
