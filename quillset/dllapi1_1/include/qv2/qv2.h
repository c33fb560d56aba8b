/* The job-settings library's C interface (libqv2.so) as a host compiles
 * against it: the records a host hands in, and every QV1_1 export with the
 * embedding exports. Wide text is UTF-16 (QVChar16); narrow text in the job
 * record is UTF-8. Blocks the library hands out are released with QV1_1Free. */
#ifndef QV2_QV2_H
#define QV2_QV2_H

#include <stddef.h>
#include <stdint.h>

#ifdef QV2_BUILDING_LIBRARY
/* Inside the library the records come from the server-data interface. */
#include "serverdatamanager/zqsdm/SDMTypes.h"
#endif

#ifdef __cplusplus
extern "C" {
#endif

#ifndef QV2_BUILDING_LIBRARY
/* The server-data records a host hands to the exports (the same layouts as
 * the library's; pinned below). */
typedef char16_t QVChar16;
typedef struct SDMConnectParams {
  char server[64];
  char userName[512];
  char password[512];
  char tempFolder[512];
  char locale[64];
  char encoding[64];
  int32_t dataFlags;
  int32_t requestLimit;
  char ppdFile[512];
  char pddFile[512];
} SDMConnectParams;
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
typedef struct SDMFuncList {
  int32_t version;
  int32_t reserved;
  void* handle;
  void* entries[98];
} SDMFuncList;
typedef struct SDMKeyValue {
  QVChar16* key;
  QVChar16* value;
} SDMKeyValue;
typedef struct KeyValueArray {
  uint64_t count;
  SDMKeyValue* pairs;
} KeyValueArray;
enum { SDM_FLAG_FILES = 0x1, SDM_FLAG_MASTERS = 0x2, SDM_FLAG_DYNAMIC = 0x4, SDM_FLAG_INSTALLABLE = 0x8,
       SDM_FLAG_PAPER_CATALOG = 0x10, SDM_FLAG_POLL = 0x20, SDM_FLAG_TRAYS = 0x80, SDM_FLAG_ALL = 0xffff };
#endif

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

/* ---- job-settings exports ---- */
int32_t QV1_1DllEnd(void);
int32_t QV1_1BeginSession(SDMFuncList* table, uint64_t* serverIndex);
int32_t QV1_1IsServerReady(uint64_t serverIndex);
int32_t QV1_1SetJobKeyValues(uint64_t serverIndex, const KeyValueArray* pairs);
int32_t QV1_1BeginUISession(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, int32_t* session);
int32_t QV1_1OpenUI(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, QVNativeWindow parent,
                    int32_t* result);
/* `parent` is a toolkit window of the library (the embedding exports pass theirs). */
int32_t QV1_1CreateDrvUI(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, void* parent,
                         int32_t* result);
int32_t QV1_1SaveDrvUI(void* unused);
/* A summary panel of the job's settings on `parent` (a toolkit window of the
 * library); from `pairs` (groups ended by an empty pair) or, without them, from
 * the session's model. Only a panel made here is refreshed or deleted. */
int32_t QV1_1CreateSummaryUI(uint64_t serverIndex, void* parent, const QVJobRecord* job, int32_t hostMode,
                             const KeyValueArray* pairs, void** panel);
int32_t QV1_1UpdateSummaryUI(uint64_t serverIndex, void* panel, const KeyValueArray* pairs);
int32_t QV1_1DeleteSummaryUI(void* panel);
int32_t QV1_1DestroyDrvUI(void* unused);
int32_t QVSaveJobs(int32_t session);
int32_t QVCreateUISession(uint64_t serverIndex, int32_t* session);
int32_t QV1_1DeleteUISession(int32_t session);
int32_t QV1_1GetJobCount(uint64_t serverIndex, uint64_t* count);
int32_t QV1_1GetJobKeyValues(uint64_t serverIndex, int32_t job, QVChar16** jobId, KeyValueArray** pairs);
int32_t QV1_1GetWatermarks(uint64_t serverIndex, KeyValueArray** watermarks);
int32_t QV1_1SetWatermarks(uint64_t serverIndex, const KeyValueArray* watermarks);
int32_t QV1_1SetJobLockedKeys(uint64_t serverIndex, const KeyValueArray* keys);
int32_t QVSetJobReadOnlyKeys(uint64_t serverIndex, const KeyValueArray* keys);
int32_t QV1_1GetJobLockedKeys(uint64_t serverIndex, KeyValueArray** keys);
int32_t QV1_1GetJobHiddenKeys(uint64_t serverIndex, KeyValueArray** keys);
int32_t QV1_1SetJobHiddenKeys(uint64_t serverIndex, const KeyValueArray* keys);
int32_t QV1_1GetJobLockedTabs(uint64_t serverIndex, KeyValueArray** tabs);
int32_t QV1_1SetJobLockedTabs(uint64_t serverIndex, const KeyValueArray* tabs);
int32_t QV1_1GetJobHiddenTabs(uint64_t serverIndex, KeyValueArray** tabs);
int32_t QV1_1SetJobHiddenTabs(uint64_t serverIndex, const KeyValueArray* tabs);
int32_t QV1_1SetJobVeiledKeys(uint64_t serverIndex, const KeyValueArray* keys);
int32_t setDisConnectServer(uint64_t serverIndex);
int32_t QV1_1EndSession(uint64_t serverIndex);
int32_t QV1_1Free(void** block);
int32_t QV1_1Alloc(void** block, uint64_t size);
/* `pair` points to a key and a value text; both stay the caller's. */
int32_t IsKeyValueConstrained(uint64_t serverIndex, void* parent, int32_t hostMode, QVChar16** pair, int32_t job,
                              int32_t show);
int32_t QV1_1SetJobControlsSettings(uint64_t serverIndex, const KeyValueArray* pairs);
int32_t QV1_1RegisterNotificationList(uint64_t serverIndex, QVNotificationRecord* record);
int32_t QV1_1UnRegisterNotificationList(uint64_t serverIndex);
int32_t QV1_1CreateNotificationList(QVNotificationRecord** record);
int32_t QV1_1DestroyNotificationList(QVNotificationRecord** record);
int32_t QV1_1ValidateSettings(uint64_t serverIndex);
int32_t QV1_1SetServerData(uint64_t serverIndex, const QVChar16* text);
int32_t QV1_1IsBookletKey(uint64_t serverIndex, const QVChar16* key);
int32_t QV1_1GetBriskDriverPopUpMenuKeys(void* unused, QVChar16*** keys, int32_t* count);

/* ---- session exports ---- */
int32_t QVGetSheetSizeInfo(int32_t session, int32_t kind, const QVChar16* const* values, KeyValueArray** out,
                           int32_t flag);
int32_t QVGetControlInfo(int32_t session, const QVChar16* key, QVChar16** current, KeyValueArray** options,
                         QVChar16** displayName);
int32_t QV22GetInstalledControlInfo(int32_t session, const QVChar16* key, QVChar16** current,
                                    KeyValueArray** options, QVChar16** displayName);
int32_t QV2GetControlOptionNames(int32_t session, int32_t count, const QVChar16* const* keys,
                                 const QVChar16* const* options, KeyValueArray** names);
int32_t QV2GetControlConstraintFreeOptions(int32_t session, const QVChar16* key, const QVChar16* option,
                                           KeyValueArray** out);
int32_t QV2GetQuillset(int32_t session, const QVChar16* jobId, KeyValueArray** out);
/* `conflict`: 0 applies the list as a batch; otherwise each value is set in
 * turn and the byte comes back 1 when a value was refused. */
int32_t QV2SetQuillset(int32_t session, const QVChar16* jobId, const KeyValueArray* pairs, uint8_t* conflict);
int32_t QV2SetJobControlSetting(int32_t session, const QVChar16* jobId, const QVChar16* key,
                                const QVChar16* option);
int32_t QV2IsOptionConstrained(int32_t session, const QVChar16* key, const QVChar16* option);
int32_t QV2IsTabMedia(int32_t session, int32_t media);
int32_t QV2GetPDFTabMediaOptions(int32_t session, const QVChar16* key, KeyValueArray** out, int32_t* count);
int32_t QV2ChangingPDFTabMedia(int32_t session, const QVChar16* key, const QVChar16* option,
                               const KeyValueArray* settings, QVChar16** conflicts, KeyValueArray** out,
                               int32_t* count);
int32_t QV2IsMediaAvailable(int32_t session, const QVChar16* media);
int32_t QV2GetPaperCatalogItemIndex(int32_t session, const QVChar16* key, int32_t* index);
int32_t QV2GetPaperCatalogItemKey(int32_t session, int32_t index, QVChar16** key);
int32_t QV2ResetBooklet(int32_t session);
int32_t QV2MixedMediaConstraintDuplex(int32_t session, int32_t kind, const QVChar16* option, QVChar16** out);
int32_t QV22GetFinishSubGroups(int32_t session, KeyValueArray** out);
int32_t QV22GetKeysInSubGroup(int32_t session, const QVChar16* group, KeyValueArray** out);
int32_t QV22GetFinishType(int32_t session, const QVChar16* key, const QVChar16* option, int32_t* type);
int32_t QV22GetFinishIDFromSettings(int32_t session, int32_t* id, const KeyValueArray* settings, int32_t flag);
int32_t QV22GetSettingsFromFinishID(int32_t session, int32_t id, KeyValueArray** out);
int32_t QV22SetFinishSets(int32_t session, const KeyValueArray* sets);
int32_t QV22GetFinishSets(int32_t session, KeyValueArray** out);
int32_t QV22GetMediaIDFromFinishID(int32_t session, int32_t id, int32_t* media);
int32_t QV22GetZFoldPPDSheetSizeInfo(int32_t session, const QVChar16* key, QVChar16** out, uint8_t* flag);
int32_t QV22CheckNonUIFinishingConstraints(int32_t session, int32_t kind, const KeyValueArray* settings,
                                           int32_t* result);
int32_t QV24GetOEMName(int32_t session, QVChar16** name);
/* The imposition plug-in's sessions: a UI session with a hidden window
 * (session -1 on failure), its parent window, and the job settings the
 * plug-in saves or changes (0, or 1 on failure). */
int32_t QV2PrepareRNXUI(uint64_t serverIndex, QVNativeWindow parent, const QVJobRecord* block, int32_t* session);
int32_t QV2SetRNXParentWnd(int32_t session, QVNativeWindow window);
int32_t QV2SaveImposeJob(int32_t session, const QVChar16* jobId, const KeyValueArray* settings);
int32_t QV2UpdateImposeJob(int32_t session, const QVChar16* jobId, const KeyValueArray* settings);
int32_t QV2OpenUI(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, QVNativeWindow parent,
                  int32_t* result);

/* ---- mixed media: the media dialogs and the entries ----
 * 0 for success, 1 for failure. A dialog's cancelled flag is 0 when its result
 * was applied and 1 when not; it is left alone when the dialog could not be
 * opened (no main window or no mixed-media panel). Id lists are a count
 * followed by that many ids. */
int32_t QV2OpenGlobalMediaUI(int32_t session, QVNativeWindow parent, int32_t* cancelled);
int32_t QV2OpenCoverMediaUI(int32_t session, QVNativeWindow parent, const int32_t* values, int32_t* cancelled,
                            int32_t back);
int32_t QV2OpenPageMediaUI(int32_t session, QVNativeWindow parent, int32_t* id, int32_t* cancelled);
int32_t QV2OpenBlankMediaUI(int32_t session, QVNativeWindow parent, int32_t* id, int32_t* cancelled);
int32_t QV2OpenTabMediaUI(int32_t session, QVNativeWindow parent, int32_t* cancelled);
int32_t QV2OpenTabAttributeUI(int32_t session, QVNativeWindow parent, const int32_t* ids, int32_t* cancelled);
int32_t QV2OpenMediaExceptionUI(int32_t session, QVNativeWindow parent, int32_t* cancelled);
int32_t QV2OpenPaperCatalogUI(int32_t session, QVNativeWindow parent, const QVChar16* kind, int32_t* index,
                              int32_t* cancelled);
int32_t QV2SetMaxNumPapers(int32_t session, int32_t number, int32_t second);
int32_t QV2SetMediaUIInfo(int32_t session, int32_t kind, const QVChar16* range, const QVChar16* duplex);
int32_t QV2SetCoversOn(int32_t session, int32_t on);
int32_t QV2GetCoversDefined(int32_t session, int32_t* front, int32_t* back);
int32_t QV2SetCoversDefined(int32_t session, int32_t front, int32_t back);
int32_t QV2GetMediaRanges(int32_t session, KeyValueArray** out);
int32_t QV2SetMediaRanges(int32_t session, const KeyValueArray* ranges, int32_t replace, const KeyValueArray* added);
int32_t QV2AddMediaRanges(int32_t session, const QVChar16* kind, const QVChar16* ranges, int32_t* ids);
int32_t QV2GetMMSetting(int32_t session, int32_t id, KeyValueArray** out);
int32_t QV2SetMMSetting(int32_t session, const KeyValueArray* settings, int32_t id);
int32_t QV2GetMMRangeString(int32_t session, const int32_t* numbers, int64_t count, int32_t mode, QVChar16** out);
int32_t QV2GetMMProperties(int32_t session, const QVChar16* kind, KeyValueArray** out);
int32_t QV2SetChapterStarts(int32_t session, const QVChar16* chapters);
int32_t QV2GetPageDuplexRange(int32_t session, QVChar16** out);
/* The duplex values that QV2SetMediaUIInfo handed in go to the pages of its
   range text (value non-zero: the range counts sheets). */
int32_t QV2SetPageDuplexRange(int32_t session, int32_t value);
/* Always 0. */
int32_t QV2ResetTabNums(int32_t session, const int32_t* numbers, const int32_t* ids);
int32_t QVResetMixedMedia(int32_t session, int32_t all, const int32_t* ids);
/* The tool tip of the mixed-media entry with that id (an unknown id: the
   job's geometry keys); `text` (may be null) is added as the sides' value.
   The out text is freed with QV1_1Free. */
int32_t QVGetMixedMediaToolTips(int32_t session, int32_t id, const QVChar16* text, QVChar16** out);
/* Nine capability bytes, each may be null. */
int32_t QVGetMixedMediaInfo(int32_t session, uint8_t* covers, uint8_t* inserts, uint8_t* tabs, uint8_t* tabShift,
                            uint8_t* chapters, uint8_t* subsets, uint8_t* rangeDuplex, uint8_t* subsetsReady,
                            uint8_t* notWrapCover);

/* ---- embedding in a host window ---- */
typedef struct QVHostRecord QVHostRecord;
QVHostRecord* Init(void);
int32_t Init2(QVHostRecord* record, QVNativeWindow window);
int32_t Run(QVHostRecord* record, uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, void* unused,
            int32_t* result);
int32_t Term2(QVHostRecord* record);
int32_t Term(QVHostRecord* record);

#ifdef __cplusplus
}  // extern "C"

static_assert(sizeof(SDMFuncList) == 800, "entry table: 800 bytes");
static_assert(sizeof(SDMConnectParams) == 2760, "connect record");
static_assert(offsetof(SDMInitStatus, callback) == 16, "status record: callback at 16");
static_assert(sizeof(KeyValueArray) == 16 && sizeof(SDMKeyValue) == 16, "key/value array");
static_assert(offsetof(QVJobRecord, title) == 0, "job record: title at 0");
static_assert(offsetof(QVJobRecord, secondText) == 256, "job record: second text at 256");
static_assert(offsetof(QVJobRecord, flags) == 512, "job record: flags at 512");
static_assert(offsetof(QVJobRecord, hostText) == 772, "job record: host text at 772");
static_assert(sizeof(QVNotificationRecord) == 16, "notification record: 16 bytes");
static_assert(offsetof(QVNotificationRecord, userData) == 0, "notification record: user data at 0");
static_assert(offsetof(QVNotificationRecord, callback) == 8, "notification record: callback at 8");
#endif

#endif /* QV2_QV2_H */
