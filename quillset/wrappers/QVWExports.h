// The wrapper exports of libqv2.so, as the library defines them and a host
// (which loads the library by path) types them: the QVW session family and the QVW2
// server-session family (also reached through the QVW2 entry table, whose
// slot 0 is the session handle).
#pragma once

#include <cstdint>

// Inside the library the records come from the server-data interface; a
// host gets them from the public header (it sees the job list only by name).
#include "quillset/dllapi1_1/include/qv2/qv2.h"
struct SDMJobList;

#define QVW_EXPORT extern "C" __attribute__((visibility("default")))

QVW_EXPORT void* QVWDllLoad(void);
QVW_EXPORT void* QVWDllUnLoad(void);
QVW_EXPORT int32_t QVWBeginSession(const QVChar16* connection, void** handle);
QVW_EXPORT int32_t QVWOpenUI(void* handle, uint64_t parent, const QVChar16* jobData, int32_t* resultCode,
                             QVChar16** resultText);
QVW_EXPORT int32_t QVWDisconnect(void* handle);
QVW_EXPORT int32_t QVWEndSession(void* handle);
QVW_EXPORT int32_t QVWFreeMemory(int32_t flag, void* block);

QVW_EXPORT void* QVW2DllLoad(void);
QVW_EXPORT void* QVW2DllUnLoad(void);
QVW_EXPORT int32_t QVW2APFInfo(void);
QVW_EXPORT int32_t QVW2SDMFree(void* block);
QVW_EXPORT int32_t QVW2QVFree(void* block);
QVW_EXPORT int32_t QVW2BeginServerSession(const QVChar16* connection, void** handle, void*** table, void* unused);
QVW_EXPORT int32_t QVW2EndServerSession(void* handle);
QVW_EXPORT int32_t QVW2EndAllServerSession(void);
QVW_EXPORT uint8_t QVW2ServerReady(void* handle);
QVW_EXPORT int32_t QVW2DownloadJob(void* handle, const QVChar16* action, QVChar16** jobId);
QVW_EXPORT int32_t QVW2RegisterServerConnectionLostCallback(void* handle, void (*callback)(void*), void* context);

QVW_EXPORT int32_t QVW2GetServerData(void* handle, QVChar16** out);
QVW_EXPORT int32_t QVW2GetPPDSheetInfo(void* handle, KeyValueArray** options, QVChar16** displayName,
                                       KeyValueArray** sheets);
QVW_EXPORT int32_t QVW2GetPPDControlInfo(void* handle, const QVChar16* key, QVChar16** current,
                                         KeyValueArray** options, QVChar16** displayName);
QVW_EXPORT int32_t QVW2GetServerJobList(void* handle, SDMJobList** out, int32_t flags);
QVW_EXPORT int32_t QVW2GetCorvaneServerHandle(void* handle, void** out);
QVW_EXPORT int32_t QVW2GetServerFeatureValue(void* handle, const QVChar16* name, QVChar16** out);
QVW_EXPORT int32_t QVW2GetServerInfo(void* handle, int32_t id, QVChar16** out);
QVW_EXPORT int32_t QVW2GetServerFontEncoding(void* handle, int32_t* out);
QVW_EXPORT int32_t QVW2NewQVJob(void* handle, const QVChar16* jobId);
QVW_EXPORT int32_t QVW2IsOptionConstrained(void* handle, const QVChar16* key, const QVChar16* option);
QVW_EXPORT int32_t QVW2IsMixedMediaConstrained(void* handle);
QVW_EXPORT int32_t QVW2SetJobControlSetting(void* handle, const QVChar16* jobId, const QVChar16* key,
                                            const QVChar16* option);
QVW_EXPORT int32_t QVW2SetQuillset(void* handle, const QVChar16* jobId, const KeyValueArray* pairs,
                                   uint8_t* conflict);
QVW_EXPORT int32_t QVW2GetVPImposeTemplate(void* handle, const QVChar16* name, KeyValueArray** out);
QVW_EXPORT int32_t QVW2GetQuillset(void* handle, const QVChar16* jobId, KeyValueArray** out);
QVW_EXPORT int32_t QVW2GetJobInfo(void* handle, const QVChar16* jobId, int32_t kind, QVChar16** out,
                                  KeyValueArray** pairs);
QVW_EXPORT int32_t QVW2GetControlOptionNames(void* handle, int32_t count, const QVChar16* const* keys,
                                             const QVChar16* const* options, KeyValueArray** names);
QVW_EXPORT int32_t QVW2ChangingPDFTabMedia(void* handle, const QVChar16* key, const QVChar16* option,
                                           const KeyValueArray* settings, QVChar16** conflicts, KeyValueArray** out,
                                           int32_t* count);
QVW_EXPORT int32_t QVW2MixedMediaConstraintDuplex(void* handle, int32_t kind, const QVChar16* option,
                                                  QVChar16** out);
// Fields in order: second range text, a word not read, first range text, finish id.
struct QVW2FinishSet {
  const QVChar16* secondRange;
  void* unused;
  const QVChar16* firstRange;
  int32_t finishId;
};
QVW_EXPORT int32_t QVW2SetFinishSets(void* handle, const QVW2FinishSet* set);
QVW_EXPORT int32_t QVW2CheckNonUIFinishingConstraints(void* handle, int32_t kind, const KeyValueArray* settings,
                                                      int32_t* result);
QVW_EXPORT int32_t QVW2GetControlConstraintFreeOptions(void* handle, const QVChar16* key, const QVChar16* option,
                                                       KeyValueArray** out);
QVW_EXPORT int32_t QVW2PrepareRNXUI(void* handle, uint64_t parent, int32_t unit);
QVW_EXPORT int32_t QVW2SetRNXParentWnd(void* handle, uint64_t window);
QVW_EXPORT int32_t QVW2SaveJob(void* handle, const QVChar16* job, const KeyValueArray* pairs);
QVW_EXPORT int32_t QVW2UpdateJob(void* handle, const QVChar16* job, const KeyValueArray* pairs);
QVW_EXPORT int32_t QVW2CloseUISession(void* handle);
QVW_EXPORT int32_t QVW2IsTabMedia(void* handle, int32_t media);
QVW_EXPORT int32_t QVW2ResetBooklet(void* handle);
QVW_EXPORT int32_t QVW2GetFinishSubGroups(void* handle, KeyValueArray** out);
QVW_EXPORT int32_t QVW2GetKeysInSubGroup(void* handle, const QVChar16* group, KeyValueArray** out);
QVW_EXPORT int32_t QVW2GetFinishType(void* handle, const QVChar16* key, const QVChar16* option, int32_t* type);
QVW_EXPORT int32_t QVW2GetFinishIDFromSettings(void* handle, int32_t* id, const KeyValueArray* settings,
                                               int32_t flag);
QVW_EXPORT int32_t QVW2GetSettingsFromFinishID(void* handle, int32_t id, KeyValueArray** out);
QVW_EXPORT int32_t QVW2GetFinishSets(void* handle, KeyValueArray** out);
QVW_EXPORT int32_t QVW2GetMediaIDFromFinishID(void* handle, int32_t id, int32_t* media);
QVW_EXPORT int32_t QVW2GetZFoldPPDSheetSizeInfo(void* handle, const QVChar16* key, QVChar16** out, uint8_t* flag);
QVW_EXPORT int32_t QVW2GetInstalledPPDControlInfo(void* handle, const QVChar16* key, KeyValueArray** options,
                                                  QVChar16** displayName);
QVW_EXPORT int32_t QVW2GetPDFTabMediaOptions(void* handle, const QVChar16* key, KeyValueArray** out,
                                             int32_t* count);
QVW_EXPORT int32_t QVW2IsMediaAvailable(void* handle, const QVChar16* media);
QVW_EXPORT int32_t QVW2GetPaperCatalogItemIndex(void* handle, const QVChar16* key, int32_t* index);
QVW_EXPORT int32_t QVW2GetPaperCatalogItemKey(void* handle, int32_t index, QVChar16** key);
QVW_EXPORT int32_t QVW2GetServerHandle(void* handle, QVChar16** out);
QVW_EXPORT int32_t QVW2GetPPDSheetInfoWithSource(void* handle);
QVW_EXPORT int32_t QVW2IsPaperShortEdgeFeed(void* handle);
QVW_EXPORT int32_t QVW2SetTabBlankPageKO(void* handle);

// The mixed-media family: forwards to the settings library's media exports.
QVW_EXPORT int32_t QVW2ResetMixedMedia(void* handle, int32_t all, const int32_t* ids);
QVW_EXPORT int32_t QVW2GetMixedMediaInfo(void* handle, int32_t* word);
QVW_EXPORT int32_t QVW2GetMixedMediaToolTips(void* handle, int32_t id, const QVChar16* text, QVChar16** out);
QVW_EXPORT int32_t QVW2SetMediaUIInfo(void* handle, int32_t kind, const QVChar16* range, const QVChar16* duplex);
QVW_EXPORT int32_t QVW2SetMaxNumPapers(void* handle, int32_t number, int32_t second);
QVW_EXPORT int32_t QVW2SetCoversOn(void* handle, int32_t on);
QVW_EXPORT int32_t QVW2GetCoversDefined(void* handle, int32_t* front, int32_t* back);
QVW_EXPORT int32_t QVW2SetCoversDefined(void* handle, int32_t front, int32_t back);
// Kinds are single bits: 1 global media, 2 and 4 front and back cover, 8 page,
// 16 blank, 32 tab media, 64 tab attributes, 128 exceptions, 256-2048 the
// paper catalog for all, blank, range and tab entries.
QVW_EXPORT int32_t QVW2OpenMediaUI(void* handle, uint64_t parent, int32_t kind, int32_t* value, int32_t* result);
QVW_EXPORT int32_t QVW2GetMMRangeString(void* handle, const int32_t* numbers, int64_t count, int32_t mode,
                                        QVChar16** out);
QVW_EXPORT int32_t QVW2SetSheetMedia(void* handle, int32_t sheet, int32_t media);
// Fields in order: range text (null counts as empty), number.
struct QVW2SheetMediaRange {
  const QVChar16* range;
  int32_t number;
};
QVW_EXPORT int32_t QVW2SetSheetMediaRanges(void* handle, const QVW2SheetMediaRange* records, int32_t count,
                                           int32_t kind, const KeyValueArray* added);
QVW_EXPORT int32_t QVW2AddMediaRanges(void* handle, const QVChar16* kind, const QVChar16* ranges, int32_t* ids);
QVW_EXPORT int32_t QVW2GetMMSetting(void* handle, int32_t id, KeyValueArray** out);
QVW_EXPORT int32_t QVW2SetMMSetting(void* handle, const KeyValueArray* settings, int32_t id);
QVW_EXPORT int32_t QVW2GetMediaRanges(void* handle, KeyValueArray** out);
QVW_EXPORT int32_t QVW2GetMMProperties(void* handle, const QVChar16* kind, KeyValueArray** out);
QVW_EXPORT int32_t QVW2SetChapterStarts(void* handle, const QVChar16* chapters);
QVW_EXPORT int32_t QVW2GetPageDuplexRange(void* handle, QVChar16** out);
QVW_EXPORT int32_t QVW2SetPageDuplexRange(void* handle, int32_t value);
QVW_EXPORT int32_t QVW2ResetTabNums(void* handle, const int32_t* numbers, const int32_t* ids);
