/*
 * Serves media dialogs that have no panel behind them by reading the session's mixed-media model
 * afresh on each call, so no model pointer is held between calls. The edited entries are
 * remembered by id and turned back into model indexes on demand. Keys and options come from model
 * queries chosen by entry kind. Row changes end in one callback that the opener may set, and
 * without it they do nothing.
 */
#include "quillset/ui/media/QVMediaDialogOwner.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/media/MediaRules.h"

QVMediaEntryOwner::QVMediaEntryOwner(int instance) : m_instance(instance) {}

const ZQControlInfo* QVMediaEntryOwner::Model() const {
  QVUISession* s = GetUISession(m_instance);
  return s ? s->GetControlInfo() : nullptr;
}

String QVMediaEntryOwner::GetWildcardText() const { return Translate("Document Setting"); }

// The old ids go first, so without a model the owner ends up editing nothing. An index for which
// the list gives a negative id is dropped here and does not count as an entry removed later.
void QVMediaEntryOwner::SetEditEntries(const std::vector<int32_t>& entries) {
  m_editIds.clear();
  const ZQControlInfo* model = Model();
  const ZQMixedMediaInfo* mm = model ? model->GetMixedMediaInfo() : nullptr;
  const ZQMixedMediaSettings* lists = mm ? mm->GetSettings() : nullptr;
  if (!lists) return;
  for (int32_t index : entries) {
    const int32_t id = lists->GetSharedList().GetEntryId(index);
    if (id >= 0) m_editIds.push_back(id);
  }
}

// Ids that no longer resolve are skipped, so the result keeps the order of m_editIds but may be
// shorter. IsEditedEntryRemoved compares the two sizes and relies on this.
std::vector<int32_t> QVMediaEntryOwner::GetEditEntries() const {
  std::vector<int32_t> entries;
  const ZQControlInfo* model = Model();
  const ZQMixedMediaInfo* mm = model ? model->GetMixedMediaInfo() : nullptr;
  const ZQMixedMediaSettings* lists = mm ? mm->GetSettings() : nullptr;
  if (!lists) return entries;
  for (int32_t id : m_editIds) {
    const int32_t index = lists->GetSharedList().FindEntryById(id);
    if (index >= 0) entries.push_back(index);
  }
  return entries;
}

const ZQMixedMediaInfo* QVMediaEntryOwner::GetMixedMediaInfo() {
  const ZQControlInfo* model = Model();
  return model ? model->GetMixedMediaInfo() : nullptr;
}

ZQResult QVMediaEntryOwner::GetEntryMedia(int entryKind, const String& key, std::vector<String>& texts,
                                          std::vector<String>& ids) {
  const ZQMixedMediaInfo* mm = GetMixedMediaInfo();
  if (!mm) return ZQ_FAILED;
  // A kind not listed here, kTab among them, fails with both lists untouched.
  switch (entryKind) {
    case qvmedia::kPageRange:
    case qvmedia::kTabPage:
    case qvmedia::kImposeRange:
      return mm->GetOptionsForKind(key, texts, ids, entryKind);
    case qvmedia::kBlankInsert:
      return mm->GetBlankInsertOptions(key, texts, ids);
    case qvmedia::kTabInsert:
      return mm->GetTabOptions(key, texts, ids);
    case qvmedia::kFrontCover:
    case qvmedia::kBackCover:
    case qvmedia::kImposeCover:
      return mm->GetCoverOptions(key, texts, ids);
    default:
      return ZQ_FAILED;
  }
}

// Appends to `keys` without clearing it, and the duplicate test also covers what the caller put
// in. True means that the model listed keys for the kind, even if the filters below then drop them
// all.
bool QVMediaEntryOwner::GetEntryMediaKeys(int32_t entryKind, std::vector<String>& keys) {
  const ZQMixedMediaInfo* mm = GetMixedMediaInfo();
  const ZQControlInfo* model = Model();
  std::vector<String> found;
  if (!mm || !model || mm->GetKeysForKind(entryKind, found) < 0 || found.empty()) return false;
  for (const String& key : found) {
    if ((entryKind == qvmedia::kFrontCover || entryKind == qvmedia::kBackCover) && key == L"*ZQBookCoverInType")
      continue;
    if (key == L"*ZQSizeName" && !model->IsConfigModeOn()) continue;
    // A key the model lists under two of the kind's groups gets one control.
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    keys.push_back(key);
  }
  return true;
}

bool QVMediaEntryOwner::IsBlankInsertKey(const String& key) {
  std::vector<String> keys;
  if (!GetEntryMediaKeys(qvmedia::kBlankInsert, keys)) return false;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool QVMediaEntryOwner::IsSheetMode() const {
  QVUISession* s = GetUISession(m_instance);
  return s && s->GetUIManager() && s->GetUIManager()->m_bJobsImposed;
}

void QVMediaEntryOwner::Reload(bool) {
  if (m_listChanged) m_listChanged(-1);
}

void QVMediaEntryOwner::InsertEntryRow(int32_t index, int) {
  if (m_listChanged) m_listChanged(index);
}

void QVMediaEntryOwner::UpdateEntryRow(int32_t index) {
  if (m_listChanged) m_listChanged(index);
}

// Neither the kind nor the settings are looked at. If the in-use key is already on there is
// nothing to switch, otherwise the session's attempt to turn it on decides.
bool QVMediaEntryOwner::ResolveAndApplyInsertType(wxWindow*, int32_t, std::vector<StringPair>&) {
  const ZQMixedMediaInfo* mm = GetMixedMediaInfo();
  QVUISession* s = GetUISession(m_instance);
  if (!mm || !s) return false;
  if (mm->IsInUseKeyOn()) return true;
  // The switch answers true when a conflict refused it.
  return !s->States().TurnMixedMediaOn();
}

String QVMediaEntryOwner::GetRangeErrorText(int32_t code) const { return qvmedia::RangeErrorText(code, IsSheetMode()); }

void QVMediaDialogOwner::ListTabEntries(std::vector<int32_t>& indexes, std::vector<String>& texts) {
  const ZQMixedMediaInfo* mm = GetMixedMediaInfo();
  if (!mm) return;
  // The loop has no count to go by and ends at the first index GetEntry refuses. Both lists grow
  // together: with a page range at 0 and tabs at 1 and 2, `indexes` gains 1 and 2 and `texts`
  // their two texts.
  for (int32_t i = 0;; ++i) {
    int32_t kind = 0;
    std::vector<StringPair> settings;
    String text;
    if (!mm->GetEntry(i, kind, settings, text, -1)) break;
    if (kind != qvmedia::kTab) continue;
    indexes.push_back(i);
    texts.push_back(text);
  }
}

bool QVMediaEntryOwner::IsImposition() const {
  QVUISession* s = GetUISession(m_instance);
  return s && s->GetUIConfig() && s->GetUIConfig()->m_bImpositionUI;
}
