#include <algorithm>
#include <memory>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/session/QVUISession.h"

namespace {

using StateSetter = ZQResult (ZQControlInfo::*)(const String&, bool);

// One state of one key; the key when the model took it.
qvchange::WriteResult WriteState(ZQControlInfo* model, StateSetter setter, const String& key, bool on) {
  qvchange::WriteResult result;
  if (!model) {
    result.status = ZQ_FAILED;
    return result;
  }
  result.status = (model->*setter)(key, on);
  if (result.status >= 0) result.changed.push_back(key);
  return result;
}

}  // namespace

qvchange::WriteResult QVUISession::LockKey(const String& key, bool locked) {
  return WriteState(GetControlInfo(), &ZQControlInfo::SetLocked, key, locked);
}

qvchange::WriteResult QVUISession::ShowKey(const String& key, bool shown) {
  return WriteState(GetControlInfo(), &ZQControlInfo::SetShown, key, shown);
}

qvchange::WriteResult QVUISession::EnableKey(const String& key, bool enabled) {
  return WriteState(GetControlInfo(), &ZQControlInfo::SetEnabled, key, enabled);
}

int32_t QVUISession::LockAllKeys(bool locked) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->SetAllLocked(locked) : ZQ_FAILED;
}

int32_t QVUISession::ShowAllKeys(bool shown) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->SetAllShown(shown) : ZQ_FAILED;
}

void QVUISession::SuspendOptionFlags(const std::vector<String>& keys, std::vector<bool>& saved, bool on) {
  if (ZQControlInfo* model = GetControlInfo()) model->SetOptionFlagForKeys(keys, saved, on);
}

void QVUISession::RestoreOptionFlags(const std::vector<String>& keys, const std::vector<bool>& saved) {
  if (ZQControlInfo* model = GetControlInfo()) model->RestoreOptionFlagForKeys(keys, saved);
}

void QVUISession::SelectJobs(const std::vector<int>& jobs) {
  if (ZQControlInfo* model = GetControlInfo()) model->SetSelectedJobs(jobs);
}

int32_t QVUISession::MergeSelectedJobs() {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->MergeSelectedJobValues() : ZQ_FAILED;
}

void QVUISession::MergeSelectedJobs(const std::vector<String>& keys) {
  if (ZQControlInfo* model = GetControlInfo()) model->MergeSelectedJobValuesForKeys(keys);
}

void QVUISession::SetCustomPageSize(const String& size) {
  if (ZQControlInfo* model = GetControlInfo()) model->SetCustomPageSize(size);
}

void QVUISession::SetCustomPrintSize(const String& size) {
  if (ZQControlInfo* model = GetControlInfo()) model->SetCustomPrintSize(size);
}

void QVUISession::LockTab(const String& tab, bool locked) {
  if (ZQControlInfo* model = GetControlInfo()) model->SetTabLocked(tab, locked);
}

void QVUISession::HideTab(const String& tab, bool hidden) {
  if (ZQControlInfo* model = GetControlInfo()) model->SetTabHidden(tab, hidden);
}

int32_t QVUISession::OfferOption(const String& key, const String& option, bool available) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->SetOptionAvailable(key, option, available) : ZQ_FAILED;
}

int32_t QVUISession::SetOptionText(const String& key, const String& option, const String& text) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->SetOptionDisplayText(key, option, text) : ZQ_FAILED;
}

int32_t QVUISession::SetKeyRange(const String& key, const StringPair& range) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->SetValueRange(key, range) : ZQ_FAILED;
}

void QVUISession::SetDisablingConditions(const String& key, const std::vector<StringPair>& conditions) {
  if (ZQControlInfo* model = GetControlInfo()) model->SetDisablingConditions(key, conditions);
}

int32_t QVUISession::LinkConstraints(const String& first, const String& second, bool suspend) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->LinkOptionConstraint(first, second, suspend) : ZQ_FAILED;
}

void QVUISession::HoldPaperCatalogMode(bool hold) {
  if (ZQControlInfo* model = GetControlInfo()) model->SetPaperCatalogMode(hold);
}

int32_t QVUISession::SuspendCatalogSizeConstraints(bool suspend) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->SetPaperCatalogSelection(suspend) : ZQ_FAILED;
}

int32_t QVUISession::UpdateMixedMediaInUseKeys() {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->UpdateMixedMediaInUseKeys() : ZQ_FAILED;
}

void QVUISession::UpdateTonerProfiles() {
  if (ZQControlInfo* model = GetControlInfo()) model->UpdateTonerProfiles();
}

void QVUISession::LendPageSizeConstraints(const String& pageSizeOption, bool lend) {
  ZQControlInfo* model = GetControlInfo();
  if (!model) return;
  if (lend)
    model->CopyPageSizeConstraintsToPrintSize(pageSizeOption);
  else
    model->RemovePageSizeConstraintsFromPrintSize(pageSizeOption);
}

void QVUISession::BuildMixedMediaConstraints(int job, bool saved) {
  if (ZQControlInfo* model = GetControlInfo()) model->BuildMixedMediaConstraints(job, saved);
}

void QVUISession::DropMixedMediaConstraints() {
  if (ZQControlInfo* model = GetControlInfo()) model->DropMixedMediaConstraints();
}

int32_t QVUISession::RestoreMixedMediaJob(int job) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->RestoreMixedMediaJob(job) : ZQ_FAILED;
}

void QVUISession::ClearSelectedJobsMediaSettings() {
  ZQControlInfo* model = GetControlInfo();
  if (!model) return;
  model->ClearSPDMappingsForSelectedJobs();
  model->ClearPadBackCoverSettingsForSelectedJobs();
  model->ClearCoverPageSettingsForSelectedJobs();
  model->ClearSlipSheetSettingsForSelectedJobs();
}

void QVUISession::UpdateSquareFoldFinishWidth() {
  if (ZQControlInfo* model = GetControlInfo()) model->UpdateSquareFoldFinishWidth();
}

void QVUISession::StoreSelectedJobsSnapshot(const KeyValuePairList& settings) {
  ZQControlInfo* model = GetControlInfo();
  if (!model) return;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  for (int job : jobs) model->StoreSettingsSnapshot(job, settings);
}

void QVUISession::ClearJobPreset() {
  if (ZQControlInfo* model = GetControlInfo()) model->ClearJobPresetInfo();
}

int32_t QVUISession::RemovePreset(const String& name, int& kind) {
  ZQControlInfo* model = GetControlInfo();
  if (!model) return ZQ_FAILED;
  const ZQResult status = model->RemoveTemplate(name, kind);
  if (status == 0) model->ClearJobPresetInfo();
  return status;
}

bool QVUISession::RemoveCachedServerPreset() {
  ZQControlInfo* model = GetControlInfo();
  if (!model || !model->m_pJobTemplateInfo || model->m_pJobTemplateInfo->RemoveTemplate(-1) != 0) return false;
  model->ClearJobPresetInfo();
  return true;
}

int32_t QVUISession::RestorePresetSnapshot() {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->RestoreTemplateSnapshot() : ZQ_FAILED;
}

void QVUISession::ResolvePaperCatalogId(KeyValuePairList& settings) const {
  if (const ZQControlInfo* model = GetControlInfo()) model->ApplyPaperCatalogId(settings);
}

void QVUISession::AddWatermark(std::unique_ptr<ZQWatermark> record) {
  if (ZQControlInfo* model = GetControlInfo()) model->AddWatermark(record.release());
}

bool QVUISession::ReplaceWatermark(int position, const ZQWatermark& record) {
  ZQControlInfo* model = GetControlInfo();
  ZQWatermark* stored = model ? model->GetWatermark(position) : nullptr;
  if (!stored) return false;
  stored->CopyFrom(&record);
  model->SetWatermarkOptionText(position);
  return true;
}

bool QVUISession::SetWatermarkTransparent(int position, bool transparent) {
  ZQControlInfo* model = GetControlInfo();
  ZQWatermark* stored = model ? model->GetWatermark(position) : nullptr;
  if (!stored) return false;
  stored->m_bFlag7 = transparent;
  return true;
}

namespace {

using InsertSetter = bool (ZQControlInfo::*)(int, const KeyValuePairList&);

bool SetForSelectedJobs(ZQControlInfo* model, InsertSetter setter, const KeyValuePairList& settings) {
  if (!model) return false;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  bool all = true;
  for (int job : jobs) all = (model->*setter)(job, settings) && all;
  return all;
}

}  // namespace

bool QVUISession::SetSelectedJobsPadBackCover(const KeyValuePairList& settings) {
  return SetForSelectedJobs(GetControlInfo(), &ZQControlInfo::SetPadBackCoverSettings, settings);
}

bool QVUISession::SetSelectedJobsCoverPage(const KeyValuePairList& settings) {
  return SetForSelectedJobs(GetControlInfo(), &ZQControlInfo::SetCoverPageSettings, settings);
}

bool QVUISession::SetSelectedJobsSlipSheet(const KeyValuePairList& settings) {
  return SetForSelectedJobs(GetControlInfo(), &ZQControlInfo::SetSlipSheetSettings, settings);
}

int32_t QVUISession::AddFixedTab(int32_t iconId, const String& title, bool atFront) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->AddFixedPane(iconId, title, atFront) : ZQ_FAILED;
}

void QVUISession::SetPaperCatalogOrder(const std::vector<int>& order) {
  if (ZQControlInfo* model = GetControlInfo()) model->SetPaperCatalogOrder(order);
}

int32_t QVUISession::AddDependentKey(const String& key, const String& dependent) {
  ZQControlInfo* model = GetControlInfo();
  if (!model) return ZQ_FAILED;
  std::vector<StringPair> dependents;
  model->GetDependentSettings(key, dependents);
  const StringPair pair(dependent, String());
  if (std::find(dependents.begin(), dependents.end(), pair) != dependents.end()) return ZQ_OK;
  return model->AddDependentSetting(key, pair);
}

int32_t QVUISession::SavePreset(const String& name, const String& timeStamp, int32_t deviceIndex,
                                const KeyValuePairList& settings, bool withoutMixedMedia, int& kind) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->SaveJobTemplate(name, timeStamp, deviceIndex, settings, withoutMixedMedia, kind) : ZQ_FAILED;
}

int32_t QVUISession::RenamePreset(const String& newName, const String& oldName, int& kind) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->RenameTemplate(newName, oldName, kind) : ZQ_FAILED;
}

int32_t QVUISession::ImportPreset(const String& title, const KeyValuePairList& settings,
                                  const KeyValuePairList& mixedMedia) {
  ZQControlInfo* model = GetControlInfo();
  if (!model || !model->m_pJobTemplateInfo) return ZQ_FAILED;
  return model->m_pJobTemplateInfo->AddJobTemplate(title, settings, mixedMedia, false);
}

int32_t QVUISession::ReplacePreset(const String& name, const KeyValuePairList& settings,
                                   const KeyValuePairList& mixedMedia, int& kind) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->ReplaceTemplate(name, settings, mixedMedia, kind) : ZQ_FAILED;
}

void QVUISession::DeleteWatermark(int position) {
  if (ZQControlInfo* model = GetControlInfo()) model->DeleteWatermark(position);
}

int32_t QVUISession::BeginPresetSnapshot() {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->BeginTemplateSnapshot() : ZQ_FAILED;
}

int32_t QVUISession::ReadPresetsFile(const String& path) {
  ZQControlInfo* model = GetControlInfo();
  return model && model->m_pJobTemplateInfo ? model->m_pJobTemplateInfo->ReadPresetsFile(path) : ZQ_FAILED;
}

void QVUISession::ExchangeCustomPrintSizeRanges(int32_t width[2], int32_t height[2]) {
  if (ZQControlInfo* model = GetControlInfo()) model->ExchangeCustomPrintSizeRanges(width, height);
}

void QVUISession::ExchangeCustomPageSizeRanges(int32_t width[2], int32_t height[2]) {
  if (ZQControlInfo* model = GetControlInfo()) model->ExchangeCustomPageSizeRanges(width, height);
}

int32_t QVUISession::ReplaceOptions(const String& key, const std::vector<StringPair>& options) {
  ZQControlInfo* model = GetControlInfo();
  return model ? model->ReplaceControlOptions(key, options) : ZQ_FAILED;
}

void QVUISession::SetVariableDataMappingOn(int job, bool on) {
  if (ZQControlInfo* model = GetControlInfo()) model->SetVariableDataMappingOn(job, on);
}

bool QVUISession::SetVariableDataMapping(int job, const KeyValuePairList& mapping) {
  ZQControlInfo* model = GetControlInfo();
  return model && model->SetVariableDataMapping(job, mapping);
}

void QVUISession::SetEnableCondition(const String& key, const StringPair& condition) {
  ZQControlInfo* model = GetControlInfo();
  if (ZQSettingControl* setting = model ? model->FindSettingControl(key) : nullptr)
    setting->m_vEnableConditions = {condition};
}

void QVUISession::AddEnableCondition(const String& key, const StringPair& condition) {
  ZQControlInfo* model = GetControlInfo();
  ZQSettingControl* setting = model ? model->FindSettingControl(key) : nullptr;
  if (!setting) return;
  const ZQPairList& conditions = setting->m_vEnableConditions;
  if (std::find(conditions.begin(), conditions.end(), condition) == conditions.end())
    setting->m_vEnableConditions.push_back(condition);
}

// ---- the mixed-media record's entry lists ----

namespace {

ZQMixedMediaInfo* MediaOf(ZQControlInfo* model) { return model ? model->GetMixedMediaInfo() : nullptr; }

ZQMixedMediaSettings* ListsOf(ZQControlInfo* model) {
  ZQMixedMediaInfo* media = MediaOf(model);
  return media ? media->GetSettings() : nullptr;
}

}  // namespace

int32_t QVUISession::ClearInsertType() {
  ZQMixedMediaInfo* media = MediaOf(GetControlInfo());
  return media ? media->ClearInsertType() : ZQ_FAILED;
}

bool QVUISession::TurnMixedMediaOn() {
  ZQMixedMediaInfo* media = MediaOf(GetControlInfo());
  return media && media->TurnInUseKeyOn();
}

void QVUISession::RestoreMixedMediaLists(const std::vector<ZQMMRangeList>& lists) {
  ZQMixedMediaSettings* all = ListsOf(GetControlInfo());
  if (!all) return;
  size_t at = 0;
  for (int job = -1; job < all->GetJobCount() && at < lists.size(); ++job)
    if (all->GetList(job)) all->CopyListFrom(lists[at++], job);
}

void QVUISession::RemoveDocumentEntries(int job) {
  if (ZQMixedMediaInfo* media = MediaOf(GetControlInfo())) media->RemoveDocumentEntries(job);
}

int32_t QVUISession::AddMixedMediaEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                                        bool insertBefore, int32_t insertCount) {
  ZQMixedMediaInfo* media = MediaOf(GetControlInfo());
  return media ? media->AddEntry(kind, settings, rangeText, insertBefore, insertCount) : ZQ_FAILED;
}

bool QVUISession::AddMixedMediaRanges(int32_t kind, const String& rangeText, std::vector<int32_t>* tabs,
                                      bool tabPage) {
  ZQMixedMediaInfo* media = MediaOf(GetControlInfo());
  return media && media->AddSharedEntries(kind, rangeText, tabs, tabPage);
}

int32_t QVUISession::FindOrAddMixedMediaEntry(int32_t kind, const std::vector<StringPair>& settings,
                                              const String& rangeText, int32_t index) {
  ZQMixedMediaInfo* media = MediaOf(GetControlInfo());
  return media ? media->FindOrAddSharedEntry(kind, settings, rangeText, index) : -1;
}

int32_t QVUISession::UpdateMixedMediaEntry(int32_t index, const std::vector<StringPair>& settings,
                                           const String& rangeText, bool insertBefore, int32_t insertCount,
                                           bool clearPageRange, int job) {
  ZQMixedMediaInfo* media = MediaOf(GetControlInfo());
  return media ? media->UpdateEntry(index, settings, rangeText, insertBefore, insertCount, clearPageRange, job)
               : ZQ_FAILED;
}

bool QVUISession::SetMixedMediaEntrySetting(int32_t id, const StringPair& setting) {
  ZQMixedMediaInfo* media = MediaOf(GetControlInfo());
  return media && media->SetSharedEntrySetting(id, setting);
}

void QVUISession::RemoveMixedMediaEntry(int32_t index) {
  if (ZQMixedMediaInfo* media = MediaOf(GetControlInfo())) media->RemoveEntry(index);
}

void QVUISession::MarkEntryOutOfRange(int32_t index, bool outside, int job) {
  if (ZQMixedMediaSettings* lists = ListsOf(GetControlInfo())) lists->SetEntryOutOfRange(index, outside, job);
}

void QVUISession::SetEntryEdgeMark(int32_t index, const String& text, int job) {
  if (ZQMixedMediaSettings* lists = ListsOf(GetControlInfo())) lists->SetEntryEdgeMark(index, text, job);
}

void QVUISession::SaveMixedMediaBackup() {
  if (ZQMixedMediaSettings* lists = ListsOf(GetControlInfo())) lists->SaveBackup();
}

void QVUISession::RestoreMixedMediaBackup(int job) {
  if (ZQMixedMediaSettings* lists = ListsOf(GetControlInfo())) lists->RestoreBackup(job);
}

int32_t QVUISession::SetCoverSettings(bool back, const std::vector<StringPair>& settings) {
  ZQMixedMediaInfo* media = MediaOf(GetControlInfo());
  if (!media) return ZQ_FAILED;
  return back ? media->SetBackCoverSettings(settings) : media->SetFrontCoverSettings(settings);
}

int32_t QVUISession::SetCoverOn(bool back, bool on, int job) {
  ZQMixedMediaSettings* lists = ListsOf(GetControlInfo());
  if (!lists) return ZQ_FAILED;
  return back ? lists->SetBackCover(on, job) : lists->SetFrontCover(on, job);
}

void QVUISession::SetCoversPaired(bool paired) {
  if (ZQMixedMediaInfo* media = MediaOf(GetControlInfo())) media->SetCoversPaired(paired);
}

int32_t QVUISession::SetTabSetSettings(const std::vector<StringPair>& settings, int job) {
  ZQMixedMediaInfo* media = MediaOf(GetControlInfo());
  return media ? media->SetTabSetSettings(settings, job) : ZQ_FAILED;
}

void QVUISession::SetTabCutCount(int32_t count) {
  if (ZQMixedMediaInfo* media = MediaOf(GetControlInfo())) media->SetTabCutCount(count);
}

void QVUISession::SetSameTabTextAttributes(bool same) {
  if (ZQMixedMediaInfo* media = MediaOf(GetControlInfo())) media->SetSameTabTextAttributes(same);
}

void QVUISession::RenumberTabs(int job) {
  if (ZQMixedMediaSettings* lists = ListsOf(GetControlInfo())) lists->RenumberTabs(job);
}

void QVUISession::SetSharedChapterText(const String& text) {
  if (ZQMixedMediaInfo* media = MediaOf(GetControlInfo())) media->SetSharedChapterText(text);
}

void QVUISession::SetChapterText(const String& text, int job) {
  if (ZQMixedMediaInfo* media = MediaOf(GetControlInfo())) media->SetChapterText(text, job);
}

void QVUISession::SetSubsetFinishingFlag(bool flag, int job) {
  if (ZQMixedMediaInfo* media = MediaOf(GetControlInfo())) media->SetSubsetFinishingFlag(flag, job);
}

void QVUISession::SetPageRangeMode(bool on) {
  if (ZQMixedMediaSettings* lists = ListsOf(GetControlInfo())) lists->SetPageRangeMode(on);
}
