/* The C interface of libqv2.so, the job-settings library: every function it
 * exports, as a host compiles against it in C or C++. The records are in
 * qv2_types.h. Wide text is UTF-16 (QVChar16); narrow text in the job record
 * is UTF-8. Blocks the library hands out are released with the free function
 * of their family (QV1_1Free, SDMFreeMemory, QVWFreeMemory, QVW2QVFree,
 * QVW2SDMFree).
 *
 * A host finds the library with pkg-config (`pkg-config --cflags --libs qv2`)
 * or CMake (`find_package(qv2)`, target qv2::qv2), or loads it by its path.
 *
 * Threads: every export but the SDM family is called on the host's
 * user-interface thread, the one that starts the toolkit (QV1_1BeginSession,
 * Init); the windows run there. The QV1_1 exports serialise on one lock of
 * the library; the QV2 and QVW2 families take none beyond their look-ups, so
 * a host never ends a session or a server from another thread while one of
 * their calls runs. The SDM exports may be called from any thread, several
 * at once; they take no lock of their own but the one the library's toolkit
 * starts and stops hold, so the first start of the toolkit ends before
 * another thread uses it.
 *
 * Indices and handles: a server index freed by QV1_1EndSession is handed to
 * the next QV1_1BeginSession, and a session index freed by
 * QV1_1DeleteUISession (or with its server) to the next session, so a host
 * never keeps an index past its end. A handle, host record, table or block
 * that was ended or freed, or an address that is none of them, is refused by
 * every call and nothing of it is read: SDM 7100 (SDMGetServerJobList 7110;
 * the truth values SDMGetServerFeatureValue, SDMGetServerInfo and
 * SDMGetServerFontEncoding 0), also a table's entries and
 * SDMDeAllocateFuncList; the QVW family -1; QVW2 4112 or 4096 (the truth
 * value QVW2ServerReady 0); QV1_1Free 1; the embedding calls 0. A later one
 * may take the same address, so a host keeps none past its end either.
 *
 * Ending a server-data handle (SDMTerminate, from any thread or from its own
 * start report) or freeing its table first lets every settings server that
 * reads it go of it: the server keeps its index and its jobs and answers
 * without server data until QV1_1EndSession. A server whose begin answered 1
 * needs no QV1_1EndSession.
 *
 * A session's window ends only through its own buttons: QV1_1DeleteUISession
 * and QV1_1EndSession called from inside that window's loop (a timer, a
 * connection-lost handler) answer 1 and end nothing, QV1_1OpenUI for the same
 * server answers 1 and opens nothing, and QVWEndSession answers -1 while a
 * QVWOpenUI of its session runs (waiting for its server or with its window
 * open). Embedding: Init2 with a window id that names no window (one the
 * host destroyed, or one that never was) answers 0 and keeps no window;
 * Run on a record whose panel runs already, or without a window, or whose
 * window the host destroyed after Init2, answers 0; Term without Term2 ends
 * the panel first; a host window destroyed before Term2 leaves the job as
 * the person left it. The library starts and ends only its own toolkit
 * application: a host that is a toolkit application keeps its own. */
#ifndef QV2_QV2_H
#define QV2_QV2_H

#include "qv2_types.h"

#if defined(__GNUC__) || defined(__clang__)
#define QV2_API __attribute__((visibility("default")))
#else
#define QV2_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- job-settings exports ---- */
QV2_API int32_t QV1_1DllEnd(void);
/* Each server-data state is handed out once: before a new QV1_1BeginSession
 * on the same table a host calls the table's refresh entry (entry 160,
 * RefreshServerData), otherwise the begin answers 1 ("InitInfo Err 0xA003"). */
QV2_API int32_t QV1_1BeginSession(SDMFuncList* table, uint64_t* serverIndex);
QV2_API int32_t QV1_1IsServerReady(uint64_t serverIndex);
QV2_API int32_t QV1_1SetJobKeyValues(uint64_t serverIndex, const KeyValueArray* pairs);
QV2_API int32_t QV1_1BeginUISession(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, int32_t* session);
QV2_API int32_t QV1_1OpenUI(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, QVNativeWindow parent,
                    int32_t* result);
/* `parent` is a toolkit window of the library (the embedding exports pass theirs). */
QV2_API int32_t QV1_1CreateDrvUI(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, void* parent,
                         int32_t* result);
QV2_API int32_t QV1_1SaveDrvUI(void* unused);
/* A summary panel of the job's settings on `parent` (a toolkit window of the
 * library); from `pairs` (groups ended by an empty pair) or, without them, from
 * the session's model. Only a panel made here is refreshed or deleted. */
QV2_API int32_t QV1_1CreateSummaryUI(uint64_t serverIndex, void* parent, const QVJobRecord* job, int32_t hostMode,
                             const KeyValueArray* pairs, void** panel);
QV2_API int32_t QV1_1UpdateSummaryUI(uint64_t serverIndex, void* panel, const KeyValueArray* pairs);
QV2_API int32_t QV1_1DeleteSummaryUI(void* panel);
QV2_API int32_t QV1_1DestroyDrvUI(void* unused);
QV2_API int32_t QVSaveJobs(int32_t session);
QV2_API int32_t QVCreateUISession(uint64_t serverIndex, int32_t* session);
QV2_API int32_t QV1_1DeleteUISession(int32_t session);
QV2_API int32_t QV1_1GetJobCount(uint64_t serverIndex, uint64_t* count);
QV2_API int32_t QV1_1GetJobKeyValues(uint64_t serverIndex, int32_t job, QVChar16** jobId, KeyValueArray** pairs);
QV2_API int32_t QV1_1GetWatermarks(uint64_t serverIndex, KeyValueArray** watermarks);
QV2_API int32_t QV1_1SetWatermarks(uint64_t serverIndex, const KeyValueArray* watermarks);
QV2_API int32_t QV1_1SetJobLockedKeys(uint64_t serverIndex, const KeyValueArray* keys);
QV2_API int32_t QVSetJobReadOnlyKeys(uint64_t serverIndex, const KeyValueArray* keys);
QV2_API int32_t QV1_1GetJobLockedKeys(uint64_t serverIndex, KeyValueArray** keys);
QV2_API int32_t QV1_1GetJobHiddenKeys(uint64_t serverIndex, KeyValueArray** keys);
QV2_API int32_t QV1_1SetJobHiddenKeys(uint64_t serverIndex, const KeyValueArray* keys);
QV2_API int32_t QV1_1GetJobLockedTabs(uint64_t serverIndex, KeyValueArray** tabs);
QV2_API int32_t QV1_1SetJobLockedTabs(uint64_t serverIndex, const KeyValueArray* tabs);
QV2_API int32_t QV1_1GetJobHiddenTabs(uint64_t serverIndex, KeyValueArray** tabs);
QV2_API int32_t QV1_1SetJobHiddenTabs(uint64_t serverIndex, const KeyValueArray* tabs);
QV2_API int32_t QV1_1SetJobVeiledKeys(uint64_t serverIndex, const KeyValueArray* keys);
QV2_API int32_t setDisConnectServer(uint64_t serverIndex);
QV2_API int32_t QV1_1EndSession(uint64_t serverIndex);
QV2_API int32_t QV1_1Free(void** block);
QV2_API int32_t QV1_1Alloc(void** block, uint64_t size);
/* `pair` points to a key and a value text; both stay the caller's. */
QV2_API int32_t IsKeyValueConstrained(uint64_t serverIndex, void* parent, int32_t hostMode, QVChar16** pair, int32_t job,
                              int32_t show);
QV2_API int32_t QV1_1SetJobControlsSettings(uint64_t serverIndex, const KeyValueArray* pairs);
QV2_API int32_t QV1_1RegisterNotificationList(uint64_t serverIndex, QVNotificationRecord* record);
QV2_API int32_t QV1_1UnRegisterNotificationList(uint64_t serverIndex);
QV2_API int32_t QV1_1CreateNotificationList(QVNotificationRecord** record);
QV2_API int32_t QV1_1DestroyNotificationList(QVNotificationRecord** record);
QV2_API int32_t QV1_1ValidateSettings(uint64_t serverIndex);
QV2_API int32_t QV1_1SetServerData(uint64_t serverIndex, const QVChar16* text);
QV2_API int32_t QV1_1IsBookletKey(uint64_t serverIndex, const QVChar16* key);
QV2_API int32_t QV1_1GetBriskDriverPopUpMenuKeys(void* unused, QVChar16*** keys, int32_t* count);

/* ---- session exports ---- */
QV2_API int32_t QVGetSheetSizeInfo(int32_t session, int32_t kind, const QVChar16* const* values, KeyValueArray** out,
                           int32_t flag);
QV2_API int32_t QVGetControlInfo(int32_t session, const QVChar16* key, QVChar16** current, KeyValueArray** options,
                         QVChar16** displayName);
QV2_API int32_t QV22GetInstalledControlInfo(int32_t session, const QVChar16* key, QVChar16** current,
                                    KeyValueArray** options, QVChar16** displayName);
QV2_API int32_t QV2GetControlOptionNames(int32_t session, int32_t count, const QVChar16* const* keys,
                                 const QVChar16* const* options, KeyValueArray** names);
QV2_API int32_t QV2GetControlConstraintFreeOptions(int32_t session, const QVChar16* key, const QVChar16* option,
                                           KeyValueArray** out);
QV2_API int32_t QV2GetQuillset(int32_t session, const QVChar16* jobId, KeyValueArray** out);
/* `conflict`: 0 applies the list as a batch; otherwise each value is set in
 * turn and the byte comes back 1 when a value was refused. */
QV2_API int32_t QV2SetQuillset(int32_t session, const QVChar16* jobId, const KeyValueArray* pairs, uint8_t* conflict);
QV2_API int32_t QV2SetJobControlSetting(int32_t session, const QVChar16* jobId, const QVChar16* key,
                                const QVChar16* option);
QV2_API int32_t QV2IsOptionConstrained(int32_t session, const QVChar16* key, const QVChar16* option);
QV2_API int32_t QV2IsTabMedia(int32_t session, int32_t media);
QV2_API int32_t QV2GetPDFTabMediaOptions(int32_t session, const QVChar16* key, KeyValueArray** out, int32_t* count);
QV2_API int32_t QV2ChangingPDFTabMedia(int32_t session, const QVChar16* key, const QVChar16* option,
                               const KeyValueArray* settings, QVChar16** conflicts, KeyValueArray** out,
                               int32_t* count);
QV2_API int32_t QV2IsMediaAvailable(int32_t session, const QVChar16* media);
QV2_API int32_t QV2GetPaperCatalogItemIndex(int32_t session, const QVChar16* key, int32_t* index);
QV2_API int32_t QV2GetPaperCatalogItemKey(int32_t session, int32_t index, QVChar16** key);
QV2_API int32_t QV2ResetBooklet(int32_t session);
QV2_API int32_t QV2MixedMediaConstraintDuplex(int32_t session, int32_t kind, const QVChar16* option, QVChar16** out);
QV2_API int32_t QV22GetFinishSubGroups(int32_t session, KeyValueArray** out);
QV2_API int32_t QV22GetKeysInSubGroup(int32_t session, const QVChar16* group, KeyValueArray** out);
QV2_API int32_t QV22GetFinishType(int32_t session, const QVChar16* key, const QVChar16* option, int32_t* type);
QV2_API int32_t QV22GetFinishIDFromSettings(int32_t session, int32_t* id, const KeyValueArray* settings, int32_t flag);
QV2_API int32_t QV22GetSettingsFromFinishID(int32_t session, int32_t id, KeyValueArray** out);
QV2_API int32_t QV22SetFinishSets(int32_t session, const KeyValueArray* sets);
QV2_API int32_t QV22GetFinishSets(int32_t session, KeyValueArray** out);
QV2_API int32_t QV22GetMediaIDFromFinishID(int32_t session, int32_t id, int32_t* media);
QV2_API int32_t QV22GetZFoldPPDSheetSizeInfo(int32_t session, const QVChar16* key, QVChar16** out, uint8_t* flag);
QV2_API int32_t QV22CheckNonUIFinishingConstraints(int32_t session, int32_t kind, const KeyValueArray* settings,
                                           int32_t* result);
QV2_API int32_t QV24GetOEMName(int32_t session, QVChar16** name);
/* The imposition plug-in's sessions: a UI session with a hidden window
 * (session -1 on failure), its parent window, and the job settings the
 * plug-in saves or changes (0, or 1 on failure). */
QV2_API int32_t QV2PrepareRNXUI(uint64_t serverIndex, QVNativeWindow parent, const QVJobRecord* block, int32_t* session);
QV2_API int32_t QV2SetRNXParentWnd(int32_t session, QVNativeWindow window);
QV2_API int32_t QV2SaveImposeJob(int32_t session, const QVChar16* jobId, const KeyValueArray* settings);
QV2_API int32_t QV2UpdateImposeJob(int32_t session, const QVChar16* jobId, const KeyValueArray* settings);
QV2_API int32_t QV2OpenUI(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, QVNativeWindow parent,
                  int32_t* result);

/* ---- mixed media: the media dialogs and the entries ----
 * 0 for success, 1 for failure. A dialog's cancelled flag is 0 when its result
 * was applied and 1 when not; it is left alone when the dialog could not be
 * opened (no main window or no mixed-media panel). Id lists are a count
 * followed by that many ids. An index that names no session with a main
 * window (none begun, one deleted, or that of a QV1_1OpenUI window once it
 * ended) is refused: 1, or nothing done by the exports that always answer 0,
 * and no out-argument written. */
QV2_API int32_t QV2OpenGlobalMediaUI(int32_t session, QVNativeWindow parent, int32_t* cancelled);
QV2_API int32_t QV2OpenCoverMediaUI(int32_t session, QVNativeWindow parent, const int32_t* values, int32_t* cancelled,
                            int32_t back);
QV2_API int32_t QV2OpenPageMediaUI(int32_t session, QVNativeWindow parent, int32_t* id, int32_t* cancelled);
QV2_API int32_t QV2OpenBlankMediaUI(int32_t session, QVNativeWindow parent, int32_t* id, int32_t* cancelled);
QV2_API int32_t QV2OpenTabMediaUI(int32_t session, QVNativeWindow parent, int32_t* cancelled);
QV2_API int32_t QV2OpenTabAttributeUI(int32_t session, QVNativeWindow parent, const int32_t* ids, int32_t* cancelled);
QV2_API int32_t QV2OpenMediaExceptionUI(int32_t session, QVNativeWindow parent, int32_t* cancelled);
QV2_API int32_t QV2OpenPaperCatalogUI(int32_t session, QVNativeWindow parent, const QVChar16* kind, int32_t* index,
                              int32_t* cancelled);
QV2_API int32_t QV2SetMaxNumPapers(int32_t session, int32_t number, int32_t second);
QV2_API int32_t QV2SetMediaUIInfo(int32_t session, int32_t kind, const QVChar16* range, const QVChar16* duplex);
QV2_API int32_t QV2SetCoversOn(int32_t session, int32_t on);
QV2_API int32_t QV2GetCoversDefined(int32_t session, int32_t* front, int32_t* back);
QV2_API int32_t QV2SetCoversDefined(int32_t session, int32_t front, int32_t back);
QV2_API int32_t QV2GetMediaRanges(int32_t session, KeyValueArray** out);
QV2_API int32_t QV2SetMediaRanges(int32_t session, const KeyValueArray* ranges, int32_t replace, const KeyValueArray* added);
/* A null kind is "Page". A range text that the page-range dialog refuses
   (null or empty, a page 0, a range ending before it starts, an empty item,
   no number, more than nine digits, a page another range holds) answers 1
   and adds nothing; the id slots are left as they were. */
QV2_API int32_t QV2AddMediaRanges(int32_t session, const QVChar16* kind, const QVChar16* ranges, int32_t* ids);
QV2_API int32_t QV2GetMMSetting(int32_t session, int32_t id, KeyValueArray** out);
QV2_API int32_t QV2SetMMSetting(int32_t session, const KeyValueArray* settings, int32_t id);
QV2_API int32_t QV2GetMMRangeString(int32_t session, const int32_t* numbers, int64_t count, int32_t mode, QVChar16** out);
QV2_API int32_t QV2GetMMProperties(int32_t session, const QVChar16* kind, KeyValueArray** out);
QV2_API int32_t QV2SetChapterStarts(int32_t session, const QVChar16* chapters);
QV2_API int32_t QV2GetPageDuplexRange(int32_t session, QVChar16** out);
/* The duplex values that QV2SetMediaUIInfo handed in go to the pages of its
   range text (value non-zero: the range counts sheets). */
QV2_API int32_t QV2SetPageDuplexRange(int32_t session, int32_t value);
/* Always 0. */
QV2_API int32_t QV2ResetTabNums(int32_t session, const int32_t* numbers, const int32_t* ids);
/* Always 0: ids that name no entry (one removed already) are passed over, a
   negative count reads no ids. */
QV2_API int32_t QVResetMixedMedia(int32_t session, int32_t all, const int32_t* ids);
/* The tool tip of the mixed-media entry with that id (an unknown id: the
   job's geometry keys); `text` (may be null) is added as the sides' value.
   The out text is freed with QV1_1Free. */
QV2_API int32_t QVGetMixedMediaToolTips(int32_t session, int32_t id, const QVChar16* text, QVChar16** out);
/* Nine capability bytes, each may be null. */
QV2_API int32_t QVGetMixedMediaInfo(int32_t session, uint8_t* covers, uint8_t* inserts, uint8_t* tabs, uint8_t* tabShift,
                            uint8_t* chapters, uint8_t* subsets, uint8_t* rangeDuplex, uint8_t* subsetsReady,
                            uint8_t* notWrapCover);

/* ---- embedding in a host window ---- */
QV2_API QVHostRecord* Init(void);
QV2_API int32_t Init2(QVHostRecord* record, QVNativeWindow window);
QV2_API int32_t Run(QVHostRecord* record, uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, void* unused,
            int32_t* result);
QV2_API int32_t Term2(QVHostRecord* record);
QV2_API int32_t Term(QVHostRecord* record);

/* ---- server data ---- */
QV2_API int32_t SDMInitialize(const SDMConnectParams* params, SDMFuncList* table,
                                 SDMInitStatus* status, void** handle);
QV2_API int32_t SDMTerminate(void* handle);
QV2_API int32_t SDMDllEnd(void);
QV2_API int32_t SDMDllEndEx(void);
QV2_API int32_t SDMGetServerIp(void* handle, QVChar16** out);
QV2_API int32_t SDMFreeMemory(void* handle, void** block);
QV2_API int32_t SDMAllocMemory(void* handle, void** out, uint64_t length);
QV2_API int32_t SDMSetUserData(void* handle, void* data);
QV2_API int32_t SDMGetUserData(void* handle, void** out);
QV2_API int32_t SDMAllocateFuncList(SDMFuncList** out);
QV2_API int32_t SDMDeAllocateFuncList(SDMFuncList** table);
QV2_API int32_t SDMGetServerData(void* handle, QVChar16** out);
QV2_API int32_t SDMGetServerConnectionXML(void* handle, QVChar16** out);
QV2_API int32_t SDMGetCorvaneServerHandle(void* handle, void** out);
QV2_API uint8_t SDMGetServerFeatureValue(void* handle, const QVChar16* name, QVChar16** out);
QV2_API uint8_t SDMGetServerInfo(void* handle, int32_t id, QVChar16** out);
QV2_API uint8_t SDMGetServerFontEncoding(void* handle, int32_t* out);
QV2_API int32_t SDMGetQueueAttributes(void* handle, const QVChar16* queue, KeyValueArray** first,
                                         KeyValueArray** second);
QV2_API int32_t SDMGetQuillset(void* handle, const char* jobIdUtf8, KeyValueArray** out);
QV2_API int32_t SDMSaveQuillset(void* handle, const QVChar16* jobId, const KeyValueArray* pairs);
/* The filter is not used. */
QV2_API int32_t SDMGetServerJobList(void* handle, SDMJobList** out, int32_t filter);

/* ---- server-session wrappers: the QVW session family and the QVW2 server
 * sessions (also reached through the QVW2 entry table, whose slot 0 is the
 * session handle) ---- */
QV2_API void* QVWDllLoad(void);
QV2_API void* QVWDllUnLoad(void);
QV2_API int32_t QVWBeginSession(const QVChar16* connection, void** handle);
QV2_API int32_t QVWOpenUI(void* handle, uint64_t parent, const QVChar16* jobData, int32_t* resultCode,
                             QVChar16** resultText);
QV2_API int32_t QVWDisconnect(void* handle);
QV2_API int32_t QVWEndSession(void* handle);
QV2_API int32_t QVWFreeMemory(int32_t flag, void* block);

QV2_API void* QVW2DllLoad(void);
QV2_API void* QVW2DllUnLoad(void);
QV2_API int32_t QVW2APFInfo(void);
QV2_API int32_t QVW2SDMFree(void* block);
QV2_API int32_t QVW2QVFree(void* block);
QV2_API int32_t QVW2BeginServerSession(const QVChar16* connection, void** handle, void*** table, void* unused);
QV2_API int32_t QVW2EndServerSession(void* handle);
QV2_API int32_t QVW2EndAllServerSession(void);
QV2_API uint8_t QVW2ServerReady(void* handle);
QV2_API int32_t QVW2DownloadJob(void* handle, const QVChar16* action, QVChar16** jobId);
QV2_API int32_t QVW2RegisterServerConnectionLostCallback(void* handle, void (*callback)(void*), void* context);

QV2_API int32_t QVW2GetServerData(void* handle, QVChar16** out);
QV2_API int32_t QVW2GetPPDSheetInfo(void* handle, KeyValueArray** options, QVChar16** displayName,
                                       KeyValueArray** sheets);
QV2_API int32_t QVW2GetPPDControlInfo(void* handle, const QVChar16* key, QVChar16** current,
                                         KeyValueArray** options, QVChar16** displayName);
QV2_API int32_t QVW2GetServerJobList(void* handle, SDMJobList** out, int32_t flags);
QV2_API int32_t QVW2GetCorvaneServerHandle(void* handle, void** out);
QV2_API int32_t QVW2GetServerFeatureValue(void* handle, const QVChar16* name, QVChar16** out);
QV2_API int32_t QVW2GetServerInfo(void* handle, int32_t id, QVChar16** out);
QV2_API int32_t QVW2GetServerFontEncoding(void* handle, int32_t* out);
QV2_API int32_t QVW2NewQVJob(void* handle, const QVChar16* jobId);
QV2_API int32_t QVW2IsOptionConstrained(void* handle, const QVChar16* key, const QVChar16* option);
QV2_API int32_t QVW2IsMixedMediaConstrained(void* handle);
QV2_API int32_t QVW2SetJobControlSetting(void* handle, const QVChar16* jobId, const QVChar16* key,
                                            const QVChar16* option);
QV2_API int32_t QVW2SetQuillset(void* handle, const QVChar16* jobId, const KeyValueArray* pairs,
                                   uint8_t* conflict);
QV2_API int32_t QVW2GetVPImposeTemplate(void* handle, const QVChar16* name, KeyValueArray** out);
QV2_API int32_t QVW2GetQuillset(void* handle, const QVChar16* jobId, KeyValueArray** out);
QV2_API int32_t QVW2GetJobInfo(void* handle, const QVChar16* jobId, int32_t kind, QVChar16** out,
                                  KeyValueArray** pairs);
QV2_API int32_t QVW2GetControlOptionNames(void* handle, int32_t count, const QVChar16* const* keys,
                                             const QVChar16* const* options, KeyValueArray** names);
QV2_API int32_t QVW2ChangingPDFTabMedia(void* handle, const QVChar16* key, const QVChar16* option,
                                           const KeyValueArray* settings, QVChar16** conflicts, KeyValueArray** out,
                                           int32_t* count);
QV2_API int32_t QVW2MixedMediaConstraintDuplex(void* handle, int32_t kind, const QVChar16* option,
                                                  QVChar16** out);
QV2_API int32_t QVW2SetFinishSets(void* handle, const QVW2FinishSet* set);
QV2_API int32_t QVW2CheckNonUIFinishingConstraints(void* handle, int32_t kind, const KeyValueArray* settings,
                                                      int32_t* result);
QV2_API int32_t QVW2GetControlConstraintFreeOptions(void* handle, const QVChar16* key, const QVChar16* option,
                                                       KeyValueArray** out);
QV2_API int32_t QVW2PrepareRNXUI(void* handle, uint64_t parent, int32_t unit);
QV2_API int32_t QVW2SetRNXParentWnd(void* handle, uint64_t window);
QV2_API int32_t QVW2SaveJob(void* handle, const QVChar16* job, const KeyValueArray* pairs);
QV2_API int32_t QVW2UpdateJob(void* handle, const QVChar16* job, const KeyValueArray* pairs);
QV2_API int32_t QVW2CloseUISession(void* handle);
QV2_API int32_t QVW2IsTabMedia(void* handle, int32_t media);
QV2_API int32_t QVW2ResetBooklet(void* handle);
QV2_API int32_t QVW2GetFinishSubGroups(void* handle, KeyValueArray** out);
QV2_API int32_t QVW2GetKeysInSubGroup(void* handle, const QVChar16* group, KeyValueArray** out);
QV2_API int32_t QVW2GetFinishType(void* handle, const QVChar16* key, const QVChar16* option, int32_t* type);
QV2_API int32_t QVW2GetFinishIDFromSettings(void* handle, int32_t* id, const KeyValueArray* settings,
                                               int32_t flag);
QV2_API int32_t QVW2GetSettingsFromFinishID(void* handle, int32_t id, KeyValueArray** out);
QV2_API int32_t QVW2GetFinishSets(void* handle, KeyValueArray** out);
QV2_API int32_t QVW2GetMediaIDFromFinishID(void* handle, int32_t id, int32_t* media);
QV2_API int32_t QVW2GetZFoldPPDSheetSizeInfo(void* handle, const QVChar16* key, QVChar16** out, uint8_t* flag);
QV2_API int32_t QVW2GetInstalledPPDControlInfo(void* handle, const QVChar16* key, KeyValueArray** options,
                                                  QVChar16** displayName);
QV2_API int32_t QVW2GetPDFTabMediaOptions(void* handle, const QVChar16* key, KeyValueArray** out,
                                             int32_t* count);
QV2_API int32_t QVW2IsMediaAvailable(void* handle, const QVChar16* media);
QV2_API int32_t QVW2GetPaperCatalogItemIndex(void* handle, const QVChar16* key, int32_t* index);
QV2_API int32_t QVW2GetPaperCatalogItemKey(void* handle, int32_t index, QVChar16** key);
QV2_API int32_t QVW2GetServerHandle(void* handle, QVChar16** out);
QV2_API int32_t QVW2GetPPDSheetInfoWithSource(void* handle);
QV2_API int32_t QVW2IsPaperShortEdgeFeed(void* handle);
QV2_API int32_t QVW2SetTabBlankPageKO(void* handle);

/* The mixed-media family: forwards to the settings library's media exports. */
QV2_API int32_t QVW2ResetMixedMedia(void* handle, int32_t all, const int32_t* ids);
QV2_API int32_t QVW2GetMixedMediaInfo(void* handle, int32_t* word);
QV2_API int32_t QVW2GetMixedMediaToolTips(void* handle, int32_t id, const QVChar16* text, QVChar16** out);
QV2_API int32_t QVW2SetMediaUIInfo(void* handle, int32_t kind, const QVChar16* range, const QVChar16* duplex);
QV2_API int32_t QVW2SetMaxNumPapers(void* handle, int32_t number, int32_t second);
QV2_API int32_t QVW2SetCoversOn(void* handle, int32_t on);
QV2_API int32_t QVW2GetCoversDefined(void* handle, int32_t* front, int32_t* back);
QV2_API int32_t QVW2SetCoversDefined(void* handle, int32_t front, int32_t back);
/* Kinds are single bits: 1 global media, 2 and 4 front and back cover, 8 page, */
/* 16 blank, 32 tab media, 64 tab attributes, 128 exceptions, 256-2048 the */
/* paper catalog for all, blank, range and tab entries. */
QV2_API int32_t QVW2OpenMediaUI(void* handle, uint64_t parent, int32_t kind, int32_t* value, int32_t* result);
QV2_API int32_t QVW2GetMMRangeString(void* handle, const int32_t* numbers, int64_t count, int32_t mode,
                                        QVChar16** out);
QV2_API int32_t QVW2SetSheetMedia(void* handle, int32_t sheet, int32_t media);
QV2_API int32_t QVW2SetSheetMediaRanges(void* handle, const QVW2SheetMediaRange* records, int32_t count,
                                           int32_t kind, const KeyValueArray* added);
QV2_API int32_t QVW2AddMediaRanges(void* handle, const QVChar16* kind, const QVChar16* ranges, int32_t* ids);
QV2_API int32_t QVW2GetMMSetting(void* handle, int32_t id, KeyValueArray** out);
QV2_API int32_t QVW2SetMMSetting(void* handle, const KeyValueArray* settings, int32_t id);
QV2_API int32_t QVW2GetMediaRanges(void* handle, KeyValueArray** out);
QV2_API int32_t QVW2GetMMProperties(void* handle, const QVChar16* kind, KeyValueArray** out);
QV2_API int32_t QVW2SetChapterStarts(void* handle, const QVChar16* chapters);
QV2_API int32_t QVW2GetPageDuplexRange(void* handle, QVChar16** out);
QV2_API int32_t QVW2SetPageDuplexRange(void* handle, int32_t value);
QV2_API int32_t QVW2ResetTabNums(void* handle, const int32_t* numbers, const int32_t* ids);

#ifdef __cplusplus
}  /* extern "C" */
#endif

/* The layouts as the library has them, checked where the compiler can. */
#if defined(__cplusplus) && __cplusplus >= 201103L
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
