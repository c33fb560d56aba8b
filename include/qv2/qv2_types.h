/* The records of libqv2.so's C interface: the UTF-16 character type, the
 * server-data records a host hands in and gets back, their result codes and
 * flags, and the host's job and notification records. Plain C (C99 and later)
 * and C++ (C++98 and later); every layout is fixed and pinned in qv2.h. */
#ifndef QV2_QV2_TYPES_H
#define QV2_QV2_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One UTF-16 code unit: the library's wide text at its border (char16_t in
 * C++11 and later, the same 16 bits before). */
#if defined(__cplusplus) && __cplusplus >= 201103L
typedef char16_t QVChar16;
#else
typedef uint_least16_t QVChar16;
#endif

/* Set-up record of SDMInitialize. Texts are NUL-terminated within their field. */
typedef struct SDMConnectParams {
  char server[64];      /* local code page; empty: offline session */
  char userName[512];
  char password[512];
  char tempFolder[512]; /* UTF-8 */
  char locale[64];
  char encoding[64];    /* "ISO8859_1", "UTF8", "SJIS", ... */
  int32_t dataFlags;    /* SDM_FLAG_* */
  int32_t requestLimit;
  char ppdFile[512];    /* seeds device 0's printer description */
  char pddFile[512];    /* seeds device 0's second description and speciality file */
} SDMConnectParams;

/* Optional progress record of SDMInitialize; the caller owns it. */
typedef struct SDMInitStatus SDMInitStatus;
typedef void (*SDMInitCallback)(SDMInitStatus* status);
struct SDMInitStatus {
  uint8_t busy;
  uint8_t reserved[3];
  int32_t progress; /* 1 running, 100 done, -1 failed */
  int32_t result;
  int32_t reserved2;
  SDMInitCallback callback;
  void* context;
};

/* The versioned table of entry points (800 bytes) that SDMInitialize fills.
 * Each table hands out one server-data state: a second QV1_1BeginSession on
 * the same table needs the table's refresh entry first. */
typedef struct SDMFuncList {
  int32_t version;
  int32_t reserved;
  void* handle;
  void* entries[98]; /* byte offsets 16 ... 792 */
} SDMFuncList;

/* A key/value pair of text blocks, and the block that holds a count of them. */
typedef struct SDMKeyValue {
  QVChar16* key;
  QVChar16* value;
} SDMKeyValue;
typedef struct KeyValueArray {
  uint64_t count;
  SDMKeyValue* pairs; /* a plain block, null when count is 0 */
} KeyValueArray;

/* One job of a server's job list (1620 bytes), and the list. */
typedef struct SDMJobListEntry {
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
} SDMJobListEntry;
typedef struct SDMJobList {
  uint64_t count;
  SDMJobListEntry* entries;
} SDMJobList;

/* Result codes of the server-data interface. */
enum {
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
  SDM_WAITED_INIT_FAILED = -4000
};

/* Data flags of a session (SDMConnectParams.dataFlags). */
enum {
  SDM_FLAG_FILES = 0x1,
  SDM_FLAG_MASTERS = 0x2,
  SDM_FLAG_DYNAMIC = 0x4,
  SDM_FLAG_INSTALLABLE = 0x8,
  SDM_FLAG_PAPER_CATALOG = 0x10,
  SDM_FLAG_POLL = 0x20,
  SDM_FLAG_TRAYS = 0x80,
  SDM_FLAG_ALL = 0xffff
};

/* The host's record of a job, only read. Each text ends at its first NUL or
 * at the end of its field. */
typedef struct QVJobRecord {
  char title[256];      /* the window title */
  char secondText[256];
  uint32_t flags;       /* bits 12 and 13: 0x1000 inch, 0x2000 millimetre, else point */
  char reserved[256];
  char hostText[256];   /* kept by the session's user-interface manager */
} QVJobRecord;

/* Flags of QVJobRecord.flags. */
#define QV_JOB_UNIT_MASK 0x3000u
#define QV_JOB_UNIT_INCH 0x1000u
#define QV_JOB_UNIT_MM 0x2000u

/* The host's notification record (16 bytes), made by
 * QV1_1CreateNotificationList: the session calls `callback` with `userData`,
 * the kind and the changed settings, which then belong to the host. */
typedef void (*QVNotificationCallback)(void* userData, int32_t kind, KeyValueArray* changes);
typedef struct QVNotificationRecord {
  void* userData;
  QVNotificationCallback callback;
} QVNotificationRecord;

/* Host modes. */
#define QV_HOST_OPD 1
#define QV_HOST_DRIVER 3
#define QV_HOST_EMBEDDED 6

/* Results of QV1_1OpenUI's out-result. */
#define QV_UI_SAVED 0     /* OK: the settings went back to the jobs */
#define QV_UI_CANCELLED 1 /* no window, Cancel, or the embedded page */
#define QV_UI_PRINT 2     /* OK after the print action: nothing saved */
#define QV_UI_PLAN 3      /* OK after the plan action: nothing saved */

/* An X11 window id; 0 for none. */
typedef uint64_t QVNativeWindow;

/* Records of the wrapper exports (QVW2SetFinishSets, QVW2SetSheetMediaRanges). */
typedef struct QVW2FinishSet {
  const QVChar16* secondRange;
  void* unused;
  const QVChar16* firstRange;
  int32_t finishId;
} QVW2FinishSet;
typedef struct QVW2SheetMediaRange {
  const QVChar16* range; /* null counts as empty */
  int32_t number;
} QVW2SheetMediaRange;

/* The embedding exports' record of a host window. */
typedef struct QVHostRecord QVHostRecord;

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif /* QV2_QV2_TYPES_H */
