// The wrapper exports of libqv2.so, as the library defines them and a host
// (which loads the library by path) types them: the QVW session family and the QVW2
// server-session family (also reached through the QVW2 entry table, whose
// slot 0 is the session handle).
#pragma once

#include <cstdint>

// Inside the library the records come from the server-data interface; a
// host gets them from the public header (it sees the job list only by name).
#include "quillset/dllapi1_1/include/qv2/qv2.h"
// An incomplete type is enough here because QVW2GetServerJobList deals in pointers to it. Code
// that reads its fields needs the full definition.
struct SDMJobList;

// C linkage keeps the names unmangled, so a host can look them up as written, and default
// visibility keeps them exported when the library hides its other symbols. Such names carry no
// parameter types: if a signature changes here, a host built against the old one still finds the
// symbol and calls it wrongly.
#define QVW_EXPORT extern "C" __attribute__((visibility("default")))

QVW_EXPORT void* QVWDllLoad(void);
QVW_EXPORT void* QVWDllUnLoad(void);
// The session comes back as an untyped pointer, and the QVW2 family uses the same type. The
// compiler therefore accepts a handle of one family in a call of the other.
QVW_EXPORT int32_t QVWBeginSession(const QVChar16* connection, void** handle);
// The parent window travels as a 64-bit integer, so no window toolkit's types are needed to call
// this. The outcome has two outputs of its own, apart from the return value.
QVW_EXPORT int32_t QVWOpenUI(void* handle, uint64_t parent, const QVChar16* jobData, int32_t* resultCode,
                             QVChar16** resultText);
QVW_EXPORT int32_t QVWDisconnect(void* handle);
QVW_EXPORT int32_t QVWEndSession(void* handle);
QVW_EXPORT int32_t QVWFreeMemory(int32_t flag, void* block);

QVW_EXPORT void* QVW2DllLoad(void);
QVW_EXPORT void* QVW2DllUnLoad(void);
QVW_EXPORT int32_t QVW2APFInfo(void);
// This and QVW2QVFree have the same signature, so the compiler cannot notice a block given to the
// wrong one of the two.
QVW_EXPORT int32_t QVW2SDMFree(void* block);
QVW_EXPORT int32_t QVW2QVFree(void* block);
// The table argument is the address of the caller's own void** variable. Since slot 0 holds the
// session handle, functions can start at slot 1 at the earliest, and each entry must be cast to
// its exact signature before it is called.
QVW_EXPORT int32_t QVW2BeginServerSession(const QVChar16* connection, void** handle, void*** table, void* unused);
QVW_EXPORT int32_t QVW2EndServerSession(void* handle);
QVW_EXPORT int32_t QVW2EndAllServerSession(void);
// The result is one byte. A host that types this entry as returning int32_t would also read
// register bits that the calling convention leaves undefined.
QVW_EXPORT uint8_t QVW2ServerReady(void* handle);
QVW_EXPORT int32_t QVW2DownloadJob(void* handle, const QVChar16* action, QVChar16** jobId);
// A plain function pointer cannot carry state, so a capturing lambda does not fit. Whatever the
// callback needs goes through context, which must stay valid for as long as the callback can run.
QVW_EXPORT int32_t QVW2RegisterServerConnectionLostCallback(void* handle, void (*callback)(void*), void* context);

QVW_EXPORT int32_t QVW2GetServerData(void* handle, QVChar16** out);
QVW_EXPORT int32_t QVW2GetPPDSheetInfo(void* handle, KeyValueArray** options, QVChar16** displayName,
                                       KeyValueArray** sheets);
QVW_EXPORT int32_t QVW2GetPPDControlInfo(void* handle, const QVChar16* key, QVChar16** current,
                                         KeyValueArray** options, QVChar16** displayName);
QVW_EXPORT int32_t QVW2GetServerJobList(void* handle, SDMJobList** out, int32_t flags);
// Yields a raw pointer, whereas QVW2GetServerHandle further down yields a text. The two are not
// interchangeable.
QVW_EXPORT int32_t QVW2GetCorvaneServerHandle(void* handle, void** out);
QVW_EXPORT int32_t QVW2GetServerFeatureValue(void* handle, const QVChar16* name, QVChar16** out);
QVW_EXPORT int32_t QVW2GetServerInfo(void* handle, int32_t id, QVChar16** out);
QVW_EXPORT int32_t QVW2GetServerFontEncoding(void* handle, int32_t* out);
QVW_EXPORT int32_t QVW2NewQVJob(void* handle, const QVChar16* jobId);
// The answer shares its type with the status codes of the neighbouring calls, so the signature
// alone does not separate a yes from an error.
QVW_EXPORT int32_t QVW2IsOptionConstrained(void* handle, const QVChar16* key, const QVChar16* option);
QVW_EXPORT int32_t QVW2IsMixedMediaConstrained(void* handle);
QVW_EXPORT int32_t QVW2SetJobControlSetting(void* handle, const QVChar16* jobId, const QVChar16* key,
                                            const QVChar16* option);
// The conflict output is a single byte. The address of an int cast to fit would have just one of
// its bytes written.
QVW_EXPORT int32_t QVW2SetQuillset(void* handle, const QVChar16* jobId, const KeyValueArray* pairs,
                                   uint8_t* conflict);
QVW_EXPORT int32_t QVW2GetVPImposeTemplate(void* handle, const QVChar16* name, KeyValueArray** out);
QVW_EXPORT int32_t QVW2GetQuillset(void* handle, const QVChar16* jobId, KeyValueArray** out);
QVW_EXPORT int32_t QVW2GetJobInfo(void* handle, const QVChar16* jobId, int32_t kind, QVChar16** out,
                                  KeyValueArray** pairs);
// One count serves both arrays: with count 3, keys[0] to keys[2] and options[0] to options[2] must
// exist.
QVW_EXPORT int32_t QVW2GetControlOptionNames(void* handle, int32_t count, const QVChar16* const* keys,
                                             const QVChar16* const* options, KeyValueArray** names);
QVW_EXPORT int32_t QVW2ChangingPDFTabMedia(void* handle, const QVChar16* key, const QVChar16* option,
                                           const KeyValueArray* settings, QVChar16** conflicts, KeyValueArray** out,
                                           int32_t* count);
QVW_EXPORT int32_t QVW2MixedMediaConstraintDuplex(void* handle, int32_t kind, const QVChar16* option,
                                                  QVChar16** out);
// Fields in order: second range text, a word not read, first range text, finish id.
struct QVW2FinishSet {
  // The second range comes before the first, so a brace initialiser reads { second, nullptr,
  // first, id }. Swapped ranges would compile without a warning, both being the same type.
  const QVChar16* secondRange;
  // Has to stay although it is not read: on a 64-bit build it keeps firstRange at offset 16 and
  // finishId at 24.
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
// The output id stands before the settings it is derived from, while most neighbours put outputs
// last. QVW2GetSettingsFromFinishID goes the other way and takes the id by value.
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
// Goes from key to index. The next call takes an index and hands back the key.
QVW_EXPORT int32_t QVW2GetPaperCatalogItemIndex(void* handle, const QVChar16* key, int32_t* index);
QVW_EXPORT int32_t QVW2GetPaperCatalogItemKey(void* handle, int32_t index, QVChar16** key);
QVW_EXPORT int32_t QVW2GetServerHandle(void* handle, QVChar16** out);
// This call and the two after it take nothing but the session handle, so their int32_t is all the
// caller gets back.
QVW_EXPORT int32_t QVW2GetPPDSheetInfoWithSource(void* handle);
QVW_EXPORT int32_t QVW2IsPaperShortEdgeFeed(void* handle);
QVW_EXPORT int32_t QVW2SetTabBlankPageKO(void* handle);
