/*
 * Turns each state write of the session into one call on the model, on the model's mixed-media
 * record, or on the entry lists behind that record. The session's model cell is read afresh on
 * each call, so a model put there later is picked up without rebuilding the editor. Locking,
 * showing or enabling one key and offering one option also report the key to the sink; the other
 * writes leave the sink alone, and a caller that needs a refresh after them must arrange it.
 * Resetting the mixed-media entries runs the installed hook instead.
 */
#include "quillset/session/StateEditor.h"

#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

namespace qvchange {

namespace {

using StateSetter = ZQResult (ZQControlInfo::*)(const String&, bool);

// One state of one key; the key when the model took it.
WriteResult WriteState(ZQControlInfo* model, StateSetter setter, const String& key, bool on) {
  WriteResult result;
  // Returning here leaves `changed` empty, so the caller's report to the sink names no key.
  if (!model) {
    result.status = ZQ_FAILED;
    return result;
  }
  // The setter is a member pointer, so locking, showing and enabling share this one path and treat
  // status and key alike.
  result.status = (model->*setter)(key, on);
  // Zero and positive statuses both count as taken. A status of 1 still lists the key, while a
  // negative one leaves the list empty and goes back to the caller unchanged.
  if (result.status >= 0) result.changed.push_back(key);
  return result;
}

ZQMixedMediaInfo* MediaOf(ZQControlInfo* model) { return model ? model->GetMixedMediaInfo() : nullptr; }

// Null when any step is missing: the model, its mixed-media record, or the record's settings. One
// test of the result therefore covers all three.
ZQMixedMediaSettings* ListsOf(ZQControlInfo* model) {
  ZQMixedMediaInfo* media = MediaOf(model);
  return media ? media->GetSettings() : nullptr;
}

}  // namespace

// Hands the status back unchanged so that a call can be wrapped inside a return expression. It
// suits model calls that give a bare status instead of a WriteResult.
int32_t StateEditor::Recorded(const String& key, int32_t status) {
  if (status >= 0) m_sink.Record(key);
  return status;
}

WriteResult StateEditor::LockKey(const String& key, bool locked) {
  WriteResult result = WriteState(m_model, &ZQControlInfo::SetLocked, key, locked);
  // Runs after a refusal too, but the list is then empty; on success it holds just this key.
  m_sink.Record(result.changed);
  return result;
}

WriteResult StateEditor::ShowKey(const String& key, bool shown) {
  WriteResult result = WriteState(m_model, &ZQControlInfo::SetShown, key, shown);
  m_sink.Record(result.changed);
  return result;
}

WriteResult StateEditor::EnableKey(const String& key, bool enabled) {
  WriteResult result = WriteState(m_model, &ZQControlInfo::SetEnabled, key, enabled);
  m_sink.Record(result.changed);
  return result;
}

int32_t StateEditor::LockAllKeys(bool locked) {
  // `m_model` is a reference to the session's pointer, so the local copy makes the test and the
  // call use the same pointer. No key is recorded, because the model's bulk call returns only a
  // status.
  ZQControlInfo* model = m_model;
  return model ? model->SetAllLocked(locked) : ZQ_FAILED;
}

int32_t StateEditor::ShowAllKeys(bool shown) {
  ZQControlInfo* model = m_model;
  return model ? model->SetAllShown(shown) : ZQ_FAILED;
}

// Without a model `saved` gains no flags. The flags carry no key names, so the restore needs the
// same keys in the same order.
void StateEditor::SuspendOptionFlags(const std::vector<String>& keys, std::vector<bool>& saved, bool on) {
  if (ZQControlInfo* model = m_model) model->SetOptionFlagForKeys(keys, saved, on);
}

void StateEditor::RestoreOptionFlags(const std::vector<String>& keys, const std::vector<bool>& saved) {
  if (ZQControlInfo* model = m_model) model->RestoreOptionFlagForKeys(keys, saved);
}

void StateEditor::SelectJobs(const std::vector<int>& jobs) {
  if (ZQControlInfo* model = m_model) model->SetSelectedJobs(jobs);
}

// Takes no job list: the merge works on the selection the model already holds, so SelectJobs has
// to come first.
int32_t StateEditor::MergeSelectedJobs() {
  ZQControlInfo* model = m_model;
  return model ? model->MergeSelectedJobValues() : ZQ_FAILED;
}

void StateEditor::MergeSelectedJobs(const std::vector<String>& keys) {
  if (ZQControlInfo* model = m_model) model->MergeSelectedJobValuesForKeys(keys);
}

void StateEditor::SetCustomPageSize(const String& size) {
  if (ZQControlInfo* model = m_model) model->SetCustomPageSize(size);
}

void StateEditor::SetCustomPrintSize(const String& size) {
  if (ZQControlInfo* model = m_model) model->SetCustomPrintSize(size);
}

int32_t StateEditor::ResetMixedMediaEntries(int job, bool coversOnly) {
  ZQControlInfo* model = m_model;
  const int32_t status = model ? model->SetMixedMediaInUse(job, coversOnly) : ZQ_FAILED;
  // The hook is optional, and calling an empty std::function would throw, hence the second test.
  // It runs before the status is returned, so the display is already told when the caller
  // continues.
  if (status >= 0 && m_entriesReset) m_entriesReset();
  return status;
}

void StateEditor::LockTab(const String& tab, bool locked) {
  if (ZQControlInfo* model = m_model) model->SetTabLocked(tab, locked);
}

void StateEditor::HideTab(const String& tab, bool hidden) {
  if (ZQControlInfo* model = m_model) model->SetTabHidden(tab, hidden);
}

int32_t StateEditor::OfferOption(const String& key, const String& option, bool available) {
  ZQControlInfo* model = m_model;
  // The sink gets the setting's key, not the option, and nothing at all when the model is absent
  // or refuses.
  return model ? Recorded(key, model->SetOptionAvailable(key, option, available)) : ZQ_FAILED;
}

// The editor does not remember which option was lent, so the caller names it again to take the
// constraints back.
void StateEditor::LendPageSizeConstraints(const String& pageSizeOption, bool lend) {
  ZQControlInfo* model = m_model;
  if (!model) return;
  if (lend)
    model->CopyPageSizeConstraintsToPrintSize(pageSizeOption);
  else
    model->RemovePageSizeConstraintsFromPrintSize(pageSizeOption);
}

void StateEditor::BuildMixedMediaConstraints(int job, bool saved) {
  if (ZQControlInfo* model = m_model) model->BuildMixedMediaConstraints(job, saved);
}

void StateEditor::DropMixedMediaConstraints() {
  if (ZQControlInfo* model = m_model) model->DropMixedMediaConstraints();
}

int32_t StateEditor::RestoreMixedMediaJob(int job) {
  ZQControlInfo* model = m_model;
  return model ? model->RestoreMixedMediaJob(job) : ZQ_FAILED;
}

int32_t StateEditor::ClearInsertType() {
  ZQMixedMediaInfo* media = MediaOf(m_model);
  return media ? media->ClearInsertType() : ZQ_FAILED;
}

bool StateEditor::TurnMixedMediaOn() {
  ZQMixedMediaInfo* media = MediaOf(m_model);
  return media && media->TurnInUseKeyOn();
}

void StateEditor::RestoreMixedMediaLists(const std::vector<ZQMMRangeList>& lists) {
  ZQMixedMediaSettings* all = ListsOf(m_model);
  if (!all) return;
  size_t at = 0;
  // Job -1 is the shared list. `at` moves on only when a job has a list, so `lists` must have been
  // gathered with the same skipping. With jobs 0 and 1 where job 0 has no list, lists[0] goes to
  // -1 and lists[1] to job 1. A short vector ends the loop early and leaves the remaining jobs as
  // they are.
  for (int job = -1; job < all->GetJobCount() && at < lists.size(); ++job)
    if (all->GetList(job)) all->CopyListFrom(lists[at++], job);
}

void StateEditor::RemoveDocumentEntries(int job) {
  if (ZQMixedMediaInfo* media = MediaOf(m_model)) media->RemoveDocumentEntries(job);
}

int32_t StateEditor::AddMixedMediaEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                                        bool insertBefore, int32_t insertCount) {
  ZQMixedMediaInfo* media = MediaOf(m_model);
  return media ? media->AddEntry(kind, settings, rangeText, insertBefore, insertCount) : ZQ_FAILED;
}

bool StateEditor::AddMixedMediaRanges(int32_t kind, const String& rangeText, std::vector<int32_t>* tabs, bool tabPage) {
  ZQMixedMediaInfo* media = MediaOf(m_model);
  // `tabs` stays untouched when there is no record, and the false result looks the same as when no
  // entry was added.
  return media && media->AddSharedEntries(kind, rangeText, tabs, tabPage);
}

int32_t StateEditor::FindOrAddMixedMediaEntry(int32_t kind, const std::vector<StringPair>& settings,
                                              const String& rangeText, int32_t index) {
  ZQMixedMediaInfo* media = MediaOf(m_model);
  // The result is an index and not a status, so -1 stands for no entry here instead of ZQ_FAILED.
  return media ? media->FindOrAddSharedEntry(kind, settings, rangeText, index) : -1;
}

int32_t StateEditor::UpdateMixedMediaEntry(int32_t index, const std::vector<StringPair>& settings,
                                           const String& rangeText, bool insertBefore, int32_t insertCount,
                                           bool clearPageRange, int job) {
  ZQMixedMediaInfo* media = MediaOf(m_model);
  return media ? media->UpdateEntry(index, settings, rangeText, insertBefore, insertCount, clearPageRange, job)
               : ZQ_FAILED;
}

bool StateEditor::SetMixedMediaEntrySetting(int32_t id, const StringPair& setting) {
  ZQMixedMediaInfo* media = MediaOf(m_model);
  return media && media->SetSharedEntrySetting(id, setting);
}

void StateEditor::RemoveMixedMediaEntry(int32_t index) {
  if (ZQMixedMediaInfo* media = MediaOf(m_model)) media->RemoveEntry(index);
}

void StateEditor::MarkEntryOutOfRange(int32_t index, bool outside, int job) {
  if (ZQMixedMediaSettings* lists = ListsOf(m_model)) lists->SetEntryOutOfRange(index, outside, job);
}

void StateEditor::SetEntryEdgeMark(int32_t index, const String& text, int job) {
  if (ZQMixedMediaSettings* lists = ListsOf(m_model)) lists->SetEntryEdgeMark(index, text, job);
}

void StateEditor::SaveMixedMediaBackup() {
  // The editor keeps no copy of the lists; the backup is held behind the settings object, which
  // RestoreMixedMediaBackup asks again.
  if (ZQMixedMediaSettings* lists = ListsOf(m_model)) lists->SaveBackup();
}

void StateEditor::RestoreMixedMediaBackup(int job) {
  if (ZQMixedMediaSettings* lists = ListsOf(m_model)) lists->RestoreBackup(job);
}

int32_t StateEditor::SetCoverSettings(bool back, const std::vector<StringPair>& settings) {
  ZQMixedMediaInfo* media = MediaOf(m_model);
  if (!media) return ZQ_FAILED;
  return back ? media->SetBackCoverSettings(settings) : media->SetFrontCoverSettings(settings);
}

// Switching a cover goes to the entry lists, whereas SetCoverSettings goes to the record. This
// call therefore also fails when a record exists but has no settings object.
int32_t StateEditor::SetCoverOn(bool back, bool on, int job) {
  ZQMixedMediaSettings* lists = ListsOf(m_model);
  if (!lists) return ZQ_FAILED;
  return back ? lists->SetBackCover(on, job) : lists->SetFrontCover(on, job);
}

void StateEditor::SetCoversPaired(bool paired) {
  if (ZQMixedMediaInfo* media = MediaOf(m_model)) media->SetCoversPaired(paired);
}

int32_t StateEditor::SetTabSetSettings(const std::vector<StringPair>& settings, int job) {
  ZQMixedMediaInfo* media = MediaOf(m_model);
  return media ? media->SetTabSetSettings(settings, job) : ZQ_FAILED;
}

void StateEditor::SetTabCutCount(int32_t count) {
  if (ZQMixedMediaInfo* media = MediaOf(m_model)) media->SetTabCutCount(count);
}

void StateEditor::SetSameTabTextAttributes(bool same) {
  if (ZQMixedMediaInfo* media = MediaOf(m_model)) media->SetSameTabTextAttributes(same);
}

void StateEditor::RenumberTabs(int job) {
  if (ZQMixedMediaSettings* lists = ListsOf(m_model)) lists->RenumberTabs(job);
}

void StateEditor::SetSharedChapterText(const String& text) {
  if (ZQMixedMediaInfo* media = MediaOf(m_model)) media->SetSharedChapterText(text);
}

void StateEditor::SetChapterText(const String& text, int job) {
  if (ZQMixedMediaInfo* media = MediaOf(m_model)) media->SetChapterText(text, job);
}

void StateEditor::SetSubsetFinishingFlag(bool flag, int job) {
  if (ZQMixedMediaInfo* media = MediaOf(m_model)) media->SetSubsetFinishingFlag(flag, job);
}

void StateEditor::SetPageRangeMode(bool on) {
  if (ZQMixedMediaSettings* lists = ListsOf(m_model)) lists->SetPageRangeMode(on);
}

}  // namespace qvchange
