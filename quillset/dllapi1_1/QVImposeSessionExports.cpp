// The imposition plug-in's settings sessions: a hidden window for its media
// dialogs and the job settings it hands back.
#include "quillset/registry/QVCtrlData.h"
#include "quillset/dllapi1_1/Qv2Module.h"
#include "qv2/qv2.h"
#include "quillset/session/QVUISession.h"

// Opens a user-interface session for an imposition job and passes later calls on to it.
// QV2PrepareRNXUI must come first: it begins the session, prepares it, sets the parent window and
// hands out the index that the other three calls take. Those look the session up afresh by that
// index, and a failed save or update answers 1.
QV_EXPORT int32_t QV2PrepareRNXUI(uint64_t serverIndex, QVNativeWindow parent, const QVJobRecord* block,
                                  int32_t* session) {
  if (session) *session = -1;
  int32_t index = -1;
  if (QV1_1BeginUISession(serverIndex, block, QV_HOST_OPD, &index) != 0 || index < 0) return 1;
  QVUISession* s = GetUISession(index);
  const std::string title = block ? std::string(FieldText(block->title, sizeof block->title).utf8_str()) : "";
  if (!s || !s->PrepareRNXUI(nullptr, title.c_str())) {
    // A session the plug-in cannot use is not left behind.
    QV1_1DeleteUISession(index);
    return 1;
  }
  s->SetRNXParentWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent)));
  if (session) *session = index;
  return 0;
}

QV_EXPORT int32_t QV2SetRNXParentWnd(int32_t session, QVNativeWindow window) {
  if (QVUISession* s = GetUISession(session)) s->SetRNXParentWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(window)));
  // The answer is 0 even when no session has this index, so it does not prove that the window was
  // set.
  return 0;
}

QV_EXPORT int32_t QV2SaveImposeJob(int32_t session, const QVChar16* jobId, const KeyValueArray* settings) {
  QVUISession* s = GetUISession(session);
  return s && s->SaveImposeJob(jobId, settings) ? 0 : 1;
}

QV_EXPORT int32_t QV2UpdateImposeJob(int32_t session, const QVChar16* jobId, const KeyValueArray* settings) {
  QVUISession* s = GetUISession(session);
  return s && s->UpdateImposeJob(jobId, settings) ? 0 : 1;
}
