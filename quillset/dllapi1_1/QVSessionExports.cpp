// The session exports: each looks its session up under the registry lock
// (for the look-up only), copies its texts and calls the session. 0/1 rows
// answer 0 for success; the questions answer their truth value.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/dllapi1_1/Qv2Module.h"
#include "qv2/qv2.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/session/QVUISession.h"

namespace {

// A host text; null reads as empty.
String Text(const QVChar16* text) { return text ? String(qvtext::FromUtf16(text)) : String(); }

// For the exports where 0 means success. Those that answer a truth value write "? 1 : 0" instead,
// so the two forms are not interchangeable.
int32_t Code(bool ok) { return ok ? 0 : 1; }

// A host that does not want a text passes null for it, and no copy is made then.
void StoreText(const String& text, QVChar16** out) {
  if (out) *out = qvmgr::CopyWStringToSdm(text);
}

// A null array gives an empty list whatever the count, and so does a count of zero or less. A null
// entry keeps its place as an empty text: three entries "a", null, "b" give "a", "", "b", so
// positions still match the host's.
std::vector<String> Texts(int32_t count, const QVChar16* const* texts) {
  std::vector<String> list;
  for (int32_t i = 0; texts && i < count; ++i) list.push_back(Text(texts[i]));
  return list;
}

}  // namespace

QV_EXPORT int32_t QVGetSheetSizeInfo(int32_t session, int32_t kind, const QVChar16* const* values,
                                     KeyValueArray** out, int32_t flag) {
  QVUISession* s = GetUISession(session);
  if (!s) return 1;
  // The kind doubles as the number of values read, so the host's array must hold at least that
  // many entries.
  const std::vector<String> texts = Texts(kind, values);
  // An empty list is sent as nullptr, since data() on an empty vector need not be null and the
  // session could not tell it from a real array.
  return Code(s->GetSheetSizeInfo(kind, texts.empty() ? nullptr : texts.data(), out, flag != 0));
}

// Shared body of the two exports below, which differ only in the installed flag they pass to the
// session.
static int32_t ControlInfo(int32_t session, const QVChar16* key, QVChar16** current, KeyValueArray** options,
                           QVChar16** displayName, bool installed) {
  QVUISession* s = GetUISession(session);
  if (!s) return 1;
  // Name and value are collected in locals because the host may leave out either text. They are
  // copied out only after the session succeeds, so a failure leaves current and displayName
  // untouched; options is handed straight to the session.
  String name, value;
  if (!s->GetControlInfo(Text(key), &name, options, &value, installed)) return 1;
  StoreText(value, current);
  StoreText(name, displayName);
  return 0;
}

QV_EXPORT int32_t QVGetControlInfo(int32_t session, const QVChar16* key, QVChar16** current, KeyValueArray** options,
                                   QVChar16** displayName) {
  return ControlInfo(session, key, current, options, displayName, false);
}

QV_EXPORT int32_t QV22GetInstalledControlInfo(int32_t session, const QVChar16* key, QVChar16** current,
                                              KeyValueArray** options, QVChar16** displayName) {
  return ControlInfo(session, key, current, options, displayName, true);
}

QV_EXPORT int32_t QV2GetControlOptionNames(int32_t session, int32_t count, const QVChar16* const* keys,
                                           const QVChar16* const* options, KeyValueArray** names) {
  QVUISession* s = GetUISession(session);
  // A negative count is refused here because Texts would quietly turn it into empty lists while
  // the session still received the negative number. Zero is let through, with nullptr for both
  // arrays.
  if (!s || count < 0) return 1;
  const std::vector<String> k = Texts(count, keys), o = Texts(count, options);
  // Key i belongs with option i. Both lists have count entries unless their host array was null,
  // in which case the session gets nullptr for that one.
  return Code(s->GetControlOptionNames(count, k.empty() ? nullptr : k.data(), o.empty() ? nullptr : o.data(), names));
}

QV_EXPORT int32_t QV2GetControlConstraintFreeOptions(int32_t session, const QVChar16* key, const QVChar16* option,
                                                     KeyValueArray** out) {
  QVUISession* s = GetUISession(session);
  if (!s) return 1;
  const String second = Text(option);
  // An option left out is passed as nullptr and an empty one as an empty text; the local keeps the
  // address valid during the call.
  return Code(s->GetConstraintFreeOptions(Text(key), option ? &second : nullptr, out));
}

QV_EXPORT int32_t QV2GetQuillset(int32_t session, const QVChar16* jobId, KeyValueArray** out) {
  QVUISession* s = GetUISession(session);
  // The job id goes on as the host's raw pointer, so a null id is still null when it reaches the
  // session. The same holds for the two setters below.
  return Code(s && s->GetQuillset(jobId, out));
}

QV_EXPORT int32_t QV2SetQuillset(int32_t session, const QVChar16* jobId, const KeyValueArray* pairs,
                                 uint8_t* conflict) {
  QVUISession* s = GetUISession(session);
  return Code(s && s->SetQuillset(jobId, pairs, conflict));
}

QV_EXPORT int32_t QV2SetJobControlSetting(int32_t session, const QVChar16* jobId, const QVChar16* key,
                                          const QVChar16* option) {
  QVUISession* s = GetUISession(session);
  return Code(s && s->SetJobControlSetting(jobId, Text(key), Text(option)));
}

QV_EXPORT int32_t QV2IsOptionConstrained(int32_t session, const QVChar16* key, const QVChar16* option) {
  QVUISession* s = GetUISession(session);
  // A question has no failure code: an unknown session or one without a model answers 0, the same
  // as an option that is not constrained.
  if (!s || !s->GetControlInfo()) return 0;
  bool constrained = false;
  // A negative result from the model means the flag is not to be used, so it also reads as not
  // constrained.
  if (s->GetControlInfo()->IsOptionConstrained(StringPair(Text(key), Text(option)), constrained) < 0) return 0;
  return constrained ? 1 : 0;
}

QV_EXPORT int32_t QV2IsTabMedia(int32_t session, int32_t media) {
  QVUISession* s = GetUISession(session);
  return s && s->IsTabMedia(media) ? 1 : 0;
}

QV_EXPORT int32_t QV2GetPDFTabMediaOptions(int32_t session, const QVChar16* key, KeyValueArray** out,
                                           int32_t* count) {
  QVUISession* s = GetUISession(session);
  // Here 1 means success and 0 failure, the opposite of the rows that go through Code. The calls
  // down to QV2MixedMediaConstraintDuplex answer in this way too.
  return s && s->GetPDFTabMediaOptions(Text(key), out, count) ? 1 : 0;
}

QV_EXPORT int32_t QV2ChangingPDFTabMedia(int32_t session, const QVChar16* key, const QVChar16* option,
                                         const KeyValueArray* settings, QVChar16** conflicts, KeyValueArray** out,
                                         int32_t* count) {
  QVUISession* s = GetUISession(session);
  return s && s->ChangingPDFTabMedia(Text(key), Text(option), settings, conflicts, out, count) ? 1 : 0;
}

QV_EXPORT int32_t QV2IsMediaAvailable(int32_t session, const QVChar16* media) {
  QVUISession* s = GetUISession(session);
  return s && s->IsMediaAvailable(Text(media)) ? 1 : 0;
}

QV_EXPORT int32_t QV2GetPaperCatalogItemIndex(int32_t session, const QVChar16* key, int32_t* index) {
  QVUISession* s = GetUISession(session);
  return s && s->GetPaperCatalogItemIndex(Text(key), index) ? 1 : 0;
}

QV_EXPORT int32_t QV2GetPaperCatalogItemKey(int32_t session, int32_t index, QVChar16** key) {
  QVUISession* s = GetUISession(session);
  return s && s->GetPaperCatalogItemKey(index, key) ? 1 : 0;
}

QV_EXPORT int32_t QV2ResetBooklet(int32_t session) {
  QVUISession* s = GetUISession(session);
  return s && s->ResetBooklet() ? 1 : 0;
}

QV_EXPORT int32_t QV2MixedMediaConstraintDuplex(int32_t session, int32_t kind, const QVChar16* option,
                                                QVChar16** out) {
  QVUISession* s = GetUISession(session);
  return s && s->MixedMediaConstraintDuplex(kind, Text(option), out) ? 1 : 0;
}

QV_EXPORT int32_t QV22GetFinishSubGroups(int32_t session, KeyValueArray** out) {
  QVUISession* s = GetUISession(session);
  return Code(s && s->GetFinishSubGroups(out));
}

QV_EXPORT int32_t QV22GetKeysInSubGroup(int32_t session, const QVChar16* group, KeyValueArray** out) {
  QVUISession* s = GetUISession(session);
  if (!s) return 1;
  const String text = Text(group);
  // A null group is kept apart from an empty one, as the session takes a pointer; the converted
  // text must outlive the call.
  return Code(s->GetKeysInSubGroup(group ? &text : nullptr, out));
}

QV_EXPORT int32_t QV22GetFinishType(int32_t session, const QVChar16* key, const QVChar16* option, int32_t* type) {
  QVUISession* s = GetUISession(session);
  // Walks from session to model to mixed-media data to settings, carrying null along, so one test
  // at the end catches a gap at any step.
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  const ZQMixedMediaInfo* mixed = model ? model->GetMixedMediaInfo() : nullptr;
  const ZQMixedMediaSettings* settings = mixed ? mixed->GetSettings() : nullptr;
  if (!settings || !type) return 1;
  // The finishing data writes straight into the host's type, which is why a null type is refused
  // above. The 0 that follows says only that the settings were there to ask.
  settings->GetFinishing().GetFinishType(Text(key), Text(option), type);
  return 0;
}

QV_EXPORT int32_t QV22GetFinishIDFromSettings(int32_t session, int32_t* id, const KeyValueArray* settings,
                                              int32_t flag) {
  QVUISession* s = GetUISession(session);
  return Code(s && s->GetFinishIDFromSettings(id, settings, flag != 0));
}

QV_EXPORT int32_t QV22GetSettingsFromFinishID(int32_t session, int32_t id, KeyValueArray** out) {
  QVUISession* s = GetUISession(session);
  // Calls the same session method as QV2GetMMSetting but answers 1 for success, where that export
  // answers 0. Hosts of the two must test them differently.
  return s && s->GetMMSetting(id, out) ? 1 : 0;
}

QV_EXPORT int32_t QV22SetFinishSets(int32_t session, const KeyValueArray* sets) {
  QVUISession* s = GetUISession(session);
  return Code(s && s->SetFinishSets(sets));
}

QV_EXPORT int32_t QV22GetFinishSets(int32_t session, KeyValueArray** out) {
  QVUISession* s = GetUISession(session);
  return Code(s && s->GetFinishSets(out));
}

QV_EXPORT int32_t QV22GetMediaIDFromFinishID(int32_t session, int32_t id, int32_t* media) {
  QVUISession* s = GetUISession(session);
  return Code(s && s->GetMediaIDFromFinishID(id, media));
}

QV_EXPORT int32_t QV22GetZFoldPPDSheetSizeInfo(int32_t session, const QVChar16* key, QVChar16** out, uint8_t* flag) {
  QVUISession* s = GetUISession(session);
  if (!s) return 1;
  const String size = Text(key);
  // The session fills a 32-bit number while the host supplies a single byte, so the value lands in
  // this local first and is narrowed afterwards.
  int32_t first = 0;
  if (!s->GetZFoldSheetSizeInfo(key ? &size : nullptr, out, &first)) return 1;
  // Reached only after success, so a failed call leaves the host's flag as it was; a null flag is
  // skipped.
  if (flag) *flag = static_cast<uint8_t>(first);
  return 0;
}

QV_EXPORT int32_t QV22CheckNonUIFinishingConstraints(int32_t session, int32_t kind, const KeyValueArray* settings,
                                                     int32_t* result) {
  QVUISession* s = GetUISession(session);
  return Code(s && s->CheckNonUIFinishingConstraints(kind, settings, result));
}

QV_EXPORT int32_t QV24GetOEMName(int32_t session, QVChar16** name) {
  QVUISession* s = GetUISession(session);
  return Code(s && s->GetOEMName(name));
}

QV_EXPORT int32_t QV2OpenUI(uint64_t serverIndex, const QVJobRecord* job, int32_t hostMode, QVNativeWindow parent,
                            int32_t* result) {
  // The answer is whatever QV1_1OpenUI returns, passed through unchanged and not mapped by Code.
  // No session index is involved: this call starts from a server index and a job.
  return QV1_1OpenUI(serverIndex, job, hostMode, parent, result);
}
