// The mixed-media exports: each looks its session up under the registry lock
// (for the look-up only), copies its texts and calls the session; 0 for
// success, 1 for failure.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/dllapi1_1/Qv2Module.h"
#include "qv2/qv2.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"

namespace {

// Turns flat host calls into calls on a session's mixed-media methods: dialogs, ranges, covers,
// tabs, settings and tool tips. The three helpers convert texts, results and window handles at
// this border, and a null text becomes an empty one. State is kept by the session, found again by
// its index on every call, so the exports share none themselves. The tool tip export does more
// than forward: it gathers the session's model and window first and builds the text with a
// PageGeometry.
String MediaText(const QVChar16* text) { return text ? String(qvtext::FromUtf16(text)) : String(); }
int32_t MediaCode(bool ok) { return ok ? 0 : 1; }
// The handle arrives as a number, so it is first brought to pointer width through uintptr_t and
// only then reinterpreted as the pointer the session's dialogs take.
void* MediaWindow(QVNativeWindow window) { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }

}  // namespace

QV_EXPORT int32_t QV2OpenGlobalMediaUI(int32_t session, QVNativeWindow parent, int32_t* cancelled) {
  QVUISession* s = GetUISession(session);
  // The test of s comes first because && stops there: an unknown session gives false, hence 1, and
  // cancelled is then left unwritten. The exports of this shape below rely on the same order.
  return MediaCode(s && s->OpenGlobalMediaUI(MediaWindow(parent), cancelled));
}

QV_EXPORT int32_t QV2OpenCoverMediaUI(int32_t session, QVNativeWindow parent, const int32_t* values,
                                      int32_t* cancelled, int32_t back) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->OpenCoverMediaUI(MediaWindow(parent), values, cancelled, back));
}

QV_EXPORT int32_t QV2OpenPageMediaUI(int32_t session, QVNativeWindow parent, int32_t* id, int32_t* cancelled) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->OpenPageMediaUI(MediaWindow(parent), id, cancelled));
}

QV_EXPORT int32_t QV2OpenBlankMediaUI(int32_t session, QVNativeWindow parent, int32_t* id, int32_t* cancelled) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->OpenBlankMediaUI(MediaWindow(parent), id, cancelled));
}

QV_EXPORT int32_t QV2OpenTabMediaUI(int32_t session, QVNativeWindow parent, int32_t* cancelled) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->OpenTabMediaUI(MediaWindow(parent), cancelled));
}

QV_EXPORT int32_t QV2OpenTabAttributeUI(int32_t session, QVNativeWindow parent, const int32_t* ids,
                                        int32_t* cancelled) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->OpenTabAttributeUI(MediaWindow(parent), ids, cancelled));
}

QV_EXPORT int32_t QV2OpenMediaExceptionUI(int32_t session, QVNativeWindow parent, int32_t* cancelled) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->OpenMediaExceptionUI(MediaWindow(parent), cancelled));
}

QV_EXPORT int32_t QV2OpenPaperCatalogUI(int32_t session, QVNativeWindow parent, const QVChar16* kind,
                                        int32_t* index, int32_t* cancelled) {
  QVUISession* s = GetUISession(session);
  // A null kind reaches the session as an empty text, so the two cannot be told apart there.
  // QV2GetMMProperties, by contrast, keeps them distinct.
  return MediaCode(s && s->OpenPaperCatalogUI(MediaWindow(parent), MediaText(kind), index, cancelled));
}

QV_EXPORT int32_t QV2SetMaxNumPapers(int32_t session, int32_t number, int32_t second) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->SetMaxNumPapers(number, second != 0));
}

QV_EXPORT int32_t QV2SetMediaUIInfo(int32_t session, int32_t kind, const QVChar16* range, const QVChar16* duplex) {
  QVUISession* s = GetUISession(session);
  // The session takes the range before the kind, while the export takes the kind first; keep the
  // swap when changing either signature.
  return MediaCode(s && s->SetMediaUIInfo(MediaText(range), kind, MediaText(duplex)));
}

QV_EXPORT int32_t QV2SetCoversOn(int32_t session, int32_t on) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->SetCoversOn(on != 0));
}

QV_EXPORT int32_t QV2GetCoversDefined(int32_t session, int32_t* front, int32_t* back) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->GetCoversDefined(front, back));
}

QV_EXPORT int32_t QV2SetCoversDefined(int32_t session, int32_t front, int32_t back) {
  QVUISession* s = GetUISession(session);
  // Both values go through as plain integers, not reduced to true or false as QV2SetCoversOn does
  // with its switch.
  return MediaCode(s && s->SetCoversDefined(front, back));
}

QV_EXPORT int32_t QV2GetMediaRanges(int32_t session, KeyValueArray** out) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->GetMediaRanges(out));
}

QV_EXPORT int32_t QV2SetMediaRanges(int32_t session, const KeyValueArray* ranges, int32_t replace,
                                    const KeyValueArray* added) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->SetMediaRanges(ranges, replace != 0, added));
}

QV_EXPORT int32_t QV2AddMediaRanges(int32_t session, const QVChar16* kind, const QVChar16* ranges, int32_t* ids) {
  QVUISession* s = GetUISession(session);
  if (!s) return 1;
  // The texts are held in named locals because the session takes their addresses, which must stay
  // valid until the call returns.
  const String k = MediaText(kind), r = MediaText(ranges);
  // MediaText turns null into an empty text, so the original pointers are tested again here. A
  // null kind arrives as nullptr, an empty kind as the address of an empty String.
  return MediaCode(s->AddMediaRanges(kind ? &k : nullptr, ranges ? &r : nullptr, ids));
}

QV_EXPORT int32_t QV2GetMMSetting(int32_t session, int32_t id, KeyValueArray** out) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->GetMMSetting(id, out));
}

QV_EXPORT int32_t QV2SetMMSetting(int32_t session, const KeyValueArray* settings, int32_t id) {
  QVUISession* s = GetUISession(session);
  // Settings come before the id here, the reverse of QV2GetMMSetting, in both the export and the
  // session call.
  return MediaCode(s && s->SetMMSetting(settings, id));
}

QV_EXPORT int32_t QV2GetMMRangeString(int32_t session, const int32_t* numbers, int64_t count, int32_t mode,
                                      QVChar16** out) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->GetMMRangeString(numbers, count, mode, out));
}

QV_EXPORT int32_t QV2GetMMProperties(int32_t session, const QVChar16* kind, KeyValueArray** out) {
  QVUISession* s = GetUISession(session);
  if (!s) return 1;
  const String k = MediaText(kind);
  return MediaCode(s->GetMMProperties(kind ? &k : nullptr, out));
}

QV_EXPORT int32_t QV2SetChapterStarts(int32_t session, const QVChar16* chapters) {
  QVUISession* s = GetUISession(session);
  if (!s) return 1;
  const String text = MediaText(chapters);
  // The session gets an address even for null chapters: that case arrives as an empty text, not as
  // nullptr.
  return MediaCode(s->SetChapterStarts(&text));
}

QV_EXPORT int32_t QV2GetPageDuplexRange(int32_t session, QVChar16** out) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->GetPageDuplexRange(out));
}

QV_EXPORT int32_t QV2SetPageDuplexRange(int32_t session, int32_t value) {
  QVUISession* s = GetUISession(session);
  return MediaCode(s && s->SetPageDuplexRange(value));
}

QV_EXPORT int32_t QV2ResetTabNums(int32_t session, const int32_t* numbers, const int32_t* ids) {
  if (QVUISession* s = GetUISession(session)) s->ResetTabNums(numbers, ids);
  // Both resets answer 0 whether or not the session exists; a missing one simply means nothing is
  // reset.
  return 0;
}

QV_EXPORT int32_t QVResetMixedMedia(int32_t session, int32_t all, const int32_t* ids) {
  if (QVUISession* s = GetUISession(session)) s->ResetMixedMedia(all != 0, ids);
  return 0;
}

QV_EXPORT int32_t QVGetMixedMediaInfo(int32_t session, uint8_t* covers, uint8_t* inserts, uint8_t* tabs,
                                      uint8_t* tabShift, uint8_t* chapters, uint8_t* subsets, uint8_t* rangeDuplex,
                                      uint8_t* subsetsReady, uint8_t* notWrapCover) {
  QVUISession* s = GetUISession(session);
  // The position in this array is the only thing that tells the session which flag is which:
  // covers is 0, tabShift is 3, notWrapCover is 8. Keep the order in step with GetMixedMediaInfo.
  // Null pointers are passed on as they come.
  uint8_t* out[9] = {covers, inserts, tabs, tabShift, chapters, subsets, rangeDuplex, subsetsReady, notWrapCover};
  return MediaCode(s && s->GetMixedMediaInfo(out));
}

QV_EXPORT int32_t QVGetMixedMediaToolTips(int32_t session, int32_t id, const QVChar16* text, QVChar16** out) {
  QVUISession* s = GetUISession(session);
  // Each step yields null when the one before it did, so the single test below covers the whole
  // chain.
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  const ZQMixedMediaInfo* media = model ? model->GetMixedMediaInfo() : nullptr;
  QVSessionFrame* frame = s ? s->GetMainUI() : nullptr;
  wxWindow* window = frame ? frame->GetPromptParent() : nullptr;
  // The last term may use s without a test of its own, because media is non-null only when s was.
  // Nothing is written to out on this path.
  if (!out || !media || !media->GetSettings() || !window || !s->GetServer()) return 1;
  PageGeometry geometry(session);
  // The second argument, -1, is passed as the fallback, and the code below treats a negative index
  // as no entry.
  const int32_t index = media->GetSettings()->FindEntryIndex(id, -1);
  String tip;
  // Entries are numbered from 1 for the tool tip, with 0 kept for no entry: index 0 becomes 1,
  // index 4 becomes 5, and -1 becomes 0. The tip is built in a local, so out is set only after
  // success.
  if (!geometry.BuildToolTip(window, index < 0 ? 0 : index + 1, MediaText(text), tip)) return 1;
  *out = qvmgr::CopyWStringToSdm(tip);
  return 0;
}
