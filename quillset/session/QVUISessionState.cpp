/*
 * Carries writes from the print dialogs to the edit model, a ZQControlInfo that most methods here
 * fetch afresh through EditModel() and hold only for one call. When there is no model, a method
 * does nothing and reports it through its return type: ZQ_FAILED, false or a null pointer. Option
 * texts, value ranges, option lists, watermarks and the mixed media in-use value also leave a key
 * in m_changes, and only once the write has gone through. The other setters forward without
 * recording, so code that waits on m_changes will not hear of them. Preset calls reach either the
 * model or the ZQJobTemplateInfo it hands out through EditPresetStore().
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"

namespace {
const wchar_t kMixedMediaInUseKey[] = L"*ZQMMInUse";
// Shared by the watermark methods that add, replace, restyle, move or delete. The position is not
// part of the record, so a reader of m_changes learns that watermarks changed but not which one.
const wchar_t kWatermarkKey[] = L"*ZQ_WATERMARK";
}  // namespace

// A negative status means failure and leaves m_changes alone; zero and positive values both count
// as a write. The status comes back unchanged, so a setter can wrap its model call in this and
// return the result directly. No source window is passed on.
int32_t QVUISession::RecordKeyed(const String& key, int32_t status) {
  if (status >= 0) m_changes.Record(key);
  return status;
}

int32_t QVUISession::SetOptionText(const String& key, const String& option, const String& text) {
  ZQControlInfo* model = EditModel();
  return model ? RecordKeyed(key, model->SetOptionDisplayText(key, option, text)) : ZQ_FAILED;
}

int32_t QVUISession::SetKeyRange(const String& key, const StringPair& range) {
  ZQControlInfo* model = EditModel();
  return model ? RecordKeyed(key, model->SetValueRange(key, range)) : ZQ_FAILED;
}

void QVUISession::SetDisablingConditions(const String& key, const std::vector<StringPair>& conditions) {
  if (ZQControlInfo* model = EditModel()) model->SetDisablingConditions(key, conditions);
}

// The status goes straight back to the caller and neither key enters m_changes, unlike
// SetOptionText and SetKeyRange.
int32_t QVUISession::LinkConstraints(const String& first, const String& second, bool suspend) {
  ZQControlInfo* model = EditModel();
  return model ? model->LinkOptionConstraint(first, second, suspend) : ZQ_FAILED;
}

void QVUISession::HoldPaperCatalogMode(bool hold) {
  if (ZQControlInfo* model = EditModel()) model->SetPaperCatalogMode(hold);
}

int32_t QVUISession::SuspendCatalogSizeConstraints(bool suspend) {
  ZQControlInfo* model = EditModel();
  return model ? model->SetPaperCatalogSelection(suspend) : ZQ_FAILED;
}

int32_t QVUISession::UpdateMixedMediaInUseKeys(const wxWindow* source) {
  ZQControlInfo* model = EditModel();
  if (!model) return ZQ_FAILED;
  // Without a control for the key there is no value to compare, so the update still runs but
  // nothing is recorded.
  if (!model->FindControl(kMixedMediaInUseKey)) return model->UpdateMixedMediaInUseKeys();
  // A list shown again asks for this each time; only a value that moved is a
  // write to publish.
  String before, after;
  // Has to be read ahead of the update, which may overwrite the value. If both reads give the same
  // text, a successful update still records nothing.
  model->GetCurrentValue(kMixedMediaInUseKey, before);
  const int32_t status = model->UpdateMixedMediaInUseKeys();
  model->GetCurrentValue(kMixedMediaInUseKey, after);
  if (status >= 0 && after != before) m_changes.Record(kMixedMediaInUseKey, source);
  return status;
}

void QVUISession::UpdateTonerProfiles() {
  if (ZQControlInfo* model = EditModel()) model->UpdateTonerProfiles();
}

void QVUISession::ClearSelectedJobsMediaSettings() {
  ZQControlInfo* model = EditModel();
  if (!model) return;
  model->ClearSPDMappingsForSelectedJobs();
  model->ClearPadBackCoverSettingsForSelectedJobs();
  model->ClearCoverPageSettingsForSelectedJobs();
  model->ClearSlipSheetSettingsForSelectedJobs();
}

void QVUISession::UpdateSquareFoldFinishWidth() {
  if (ZQControlInfo* model = EditModel()) model->UpdateSquareFoldFinishWidth();
}

// Stores the same settings list once per selected job. An empty selection stores nothing.
void QVUISession::StoreSelectedJobsSnapshot(const KeyValuePairList& settings) {
  ZQControlInfo* model = EditModel();
  if (!model) return;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  for (int job : jobs) model->StoreSettingsSnapshot(job, settings);
}

void QVUISession::ClearJobPreset() {
  if (ZQControlInfo* model = EditModel()) model->ClearJobPresetInfo();
}

// Only a status of exactly 0 clears the model's job preset info; a positive status is returned
// with that info left in place, a stricter test than the one in RecordKeyed. Without a model, kind
// keeps the value the caller gave it.
int32_t QVUISession::RemovePreset(const String& name, int& kind) {
  ZQControlInfo* model = EditModel();
  if (!model) return ZQ_FAILED;
  const ZQResult status = model->RemoveTemplate(name, kind);
  if (status == 0) model->ClearJobPresetInfo();
  return status;
}

// Null covers two cases, no edit model and a model that returns no store, so callers need a single
// test.
ZQJobTemplateInfo* QVUISession::EditPresetStore() const {
  ZQControlInfo* model = EditModel();
  return model ? model->GetJobTemplateInfo() : nullptr;
}

bool QVUISession::RemoveCachedServerPreset() {
  ZQJobTemplateInfo* store = EditPresetStore();
  if (!store || store->RemoveTemplate(-1) != 0) return false;
  // The store was obtained through EditModel(), so a model is expected here and is used without a
  // second test. The preset info is cleared only after the removal returned 0.
  EditModel()->ClearJobPresetInfo();
  return true;
}

int32_t QVUISession::RestorePresetSnapshot() {
  ZQControlInfo* model = EditModel();
  return model ? model->RestoreTemplateSnapshot() : ZQ_FAILED;
}

// Reads through GetControlInfo() instead of EditModel(), since the model is only consulted as
// const. The caller's list is what gets passed for changing; without a model it stays as it was.
void QVUISession::ResolvePaperCatalogId(KeyValuePairList& settings) const {
  if (const ZQControlInfo* model = GetControlInfo()) model->ApplyPaperCatalogId(settings);
}

void QVUISession::AddWatermark(std::unique_ptr<ZQWatermark> record, const wxWindow* source) {
  ZQControlInfo* model = EditModel();
  // All conditions are tested while the unique_ptr still owns the record, so an early return
  // destroys it and records nothing.
  if (!model || !record || !model->GetWatermarkInfo()) return;
  // release() ends ownership on this side, and from here the model is responsible for the record.
  // Any new check that can return early belongs above this line, or the record would leak.
  model->AddWatermark(record.release());
  m_changes.Record(kWatermarkKey, source);
}

// Overwrites the stored watermark in place instead of swapping the object, so its position and
// address stay the same. The option text is refreshed afterwards by position alone, which is why
// the new contents are copied first.
bool QVUISession::ReplaceWatermark(int position, const ZQWatermark& record, const wxWindow* source) {
  ZQControlInfo* model = EditModel();
  ZQWatermark* stored = model ? model->GetWatermark(position) : nullptr;
  if (!stored) return false;
  stored->CopyFrom(&record);
  model->SetWatermarkOptionText(position);
  m_changes.Record(kWatermarkKey, source);
  return true;
}

bool QVUISession::SetWatermarkTransparent(int position, bool transparent, const wxWindow* source) {
  ZQControlInfo* model = EditModel();
  ZQWatermark* stored = model ? model->GetWatermark(position) : nullptr;
  if (!stored) return false;
  stored->m_bFlag7 = transparent;
  m_changes.Record(kWatermarkKey, source);
  return true;
}

// Coordinates and angle are stored as given, without clamping or conversion. A position with no
// watermark returns false and records nothing.
bool QVUISession::PlaceWatermark(int position, int32_t x, int32_t y, int32_t angle, const wxWindow* source) {
  ZQControlInfo* model = EditModel();
  ZQWatermark* stored = model ? model->GetWatermark(position) : nullptr;
  if (!stored) return false;
  stored->m_iX = x;
  stored->m_iY = y;
  stored->m_iAngle = angle;
  m_changes.Record(kWatermarkKey, source);
  return true;
}

namespace {

using InsertSetter = bool (ZQControlInfo::*)(int, const KeyValuePairList&);

// Applies one per-job setter to the whole selection. True means no call failed, so an empty
// selection also yields true, while a missing model yields false.
bool SetForSelectedJobs(ZQControlInfo* model, InsertSetter setter, const KeyValuePairList& settings) {
  if (!model) return false;
  std::vector<int> jobs;
  model->GetSelectedJobs(jobs);
  bool all = true;
  // The setter stands left of && so that it runs even after an earlier job failed. With results
  // true, false, true, all goes true, false, false, and the third job still receives its settings.
  for (int job : jobs) all = (model->*setter)(job, settings) && all;
  return all;
}

}  // namespace

// A false result does not say which job refused, and jobs already set are not rolled back. The
// same holds for the cover page and slip sheet variants.
bool QVUISession::SetSelectedJobsPadBackCover(const KeyValuePairList& settings) {
  return SetForSelectedJobs(EditModel(), &ZQControlInfo::SetPadBackCoverSettings, settings);
}

bool QVUISession::SetSelectedJobsCoverPage(const KeyValuePairList& settings) {
  return SetForSelectedJobs(EditModel(), &ZQControlInfo::SetCoverPageSettings, settings);
}

bool QVUISession::SetSelectedJobsSlipSheet(const KeyValuePairList& settings) {
  return SetForSelectedJobs(EditModel(), &ZQControlInfo::SetSlipSheetSettings, settings);
}

int32_t QVUISession::AddFixedTab(int32_t iconId, const String& title, bool atFront) {
  ZQControlInfo* model = EditModel();
  return model ? model->AddFixedPane(iconId, title, atFront) : ZQ_FAILED;
}

void QVUISession::SetPaperCatalogOrder(const std::vector<int>& order) {
  if (ZQControlInfo* model = EditModel()) model->SetPaperCatalogOrder(order);
}

int32_t QVUISession::AddDependentKey(const String& key, const String& dependent) {
  ZQControlInfo* model = EditModel();
  if (!model) return ZQ_FAILED;
  std::vector<StringPair> dependents;
  model->GetDependentSettings(key, dependents);
  const StringPair pair(dependent, String());
  // Equality covers both halves of the pair, so an entry with the same dependent but a different
  // second half does not count as a duplicate. Repeating a call returns ZQ_OK without adding a
  // second link.
  if (std::find(dependents.begin(), dependents.end(), pair) != dependents.end()) return ZQ_OK;
  return model->AddDependentSetting(key, pair);
}

int32_t QVUISession::SavePreset(const String& name, const String& timeStamp, int32_t deviceIndex,
                                const KeyValuePairList& settings, bool withoutMixedMedia, int& kind) {
  ZQControlInfo* model = EditModel();
  return model ? model->SaveJobTemplate(name, timeStamp, deviceIndex, settings, withoutMixedMedia, kind) : ZQ_FAILED;
}

int32_t QVUISession::RenamePreset(const String& newName, const String& oldName, int& kind) {
  ZQControlInfo* model = EditModel();
  return model ? model->RenameTemplate(newName, oldName, kind) : ZQ_FAILED;
}

// Goes to the preset store directly, where SavePreset and ReplacePreset go through the model and
// also hand back a kind.
int32_t QVUISession::ImportPreset(const String& title, const KeyValuePairList& settings,
                                  const KeyValuePairList& mixedMedia) {
  ZQJobTemplateInfo* store = EditPresetStore();
  return store ? store->AddJobTemplate(title, settings, mixedMedia, false) : ZQ_FAILED;
}

int32_t QVUISession::ReplacePreset(const String& name, const KeyValuePairList& settings,
                                   const KeyValuePairList& mixedMedia, int& kind) {
  ZQControlInfo* model = EditModel();
  return model ? model->ReplaceTemplate(name, settings, mixedMedia, kind) : ZQ_FAILED;
}

void QVUISession::DeleteWatermark(int position, const wxWindow* source) {
  ZQControlInfo* model = EditModel();
  // Looks the position up first, so a position without a watermark never produces a change record.
  if (!model || !model->GetWatermark(position)) return;
  model->DeleteWatermark(position);
  m_changes.Record(kWatermarkKey, source);
}

int32_t QVUISession::BeginPresetSnapshot() {
  ZQControlInfo* model = EditModel();
  return model ? model->BeginTemplateSnapshot() : ZQ_FAILED;
}

int32_t QVUISession::ReadPresetsFile(const String& path) {
  ZQJobTemplateInfo* store = EditPresetStore();
  return store ? store->ReadPresetsFile(path) : ZQ_FAILED;
}

// When there is no store, changed is not written, so callers should initialise it. The same goes
// for keptAs in WritePresetsFile.
int32_t QVUISession::RefreshPresetsFile(const String& path, bool* changed) {
  ZQJobTemplateInfo* store = EditPresetStore();
  return store ? store->RefreshPresetsFile(path, changed) : ZQ_FAILED;
}

int32_t QVUISession::WritePresetsFile(const String& path, String* keptAs) {
  ZQJobTemplateInfo* store = EditPresetStore();
  return store ? store->WritePresetsFile(path, keptAs) : ZQ_FAILED;
}

// Both parameters are plain pointers despite the [2], so the compiler does not check their size;
// each must refer to two elements.
void QVUISession::ExchangeCustomPrintSizeRanges(int32_t width[2], int32_t height[2]) {
  if (ZQControlInfo* model = EditModel()) model->ExchangeCustomPrintSizeRanges(width, height);
}

void QVUISession::ExchangeCustomPageSizeRanges(int32_t width[2], int32_t height[2]) {
  if (ZQControlInfo* model = EditModel()) model->ExchangeCustomPageSizeRanges(width, height);
}

int32_t QVUISession::ReplaceOptions(const String& key, const std::vector<StringPair>& options) {
  ZQControlInfo* model = EditModel();
  return model ? RecordKeyed(key, model->ReplaceControlOptions(key, options)) : ZQ_FAILED;
}

void QVUISession::SetVariableDataMappingOn(int job, bool on) {
  if (ZQControlInfo* model = EditModel()) model->SetVariableDataMappingOn(job, on);
}

bool QVUISession::SetVariableDataMapping(int job, const KeyValuePairList& mapping) {
  ZQControlInfo* model = EditModel();
  return model && model->SetVariableDataMapping(job, mapping);
}

// Replaces the whole list: with conditions A and B present, setting C leaves only C. An unknown
// key is ignored.
void QVUISession::SetEnableCondition(const String& key, const StringPair& condition) {
  ZQControlInfo* model = EditModel();
  if (ZQSettingControl* setting = model ? model->FindSettingControl(key) : nullptr)
    setting->m_vEnableConditions = {condition};
}

// Keeps what is there and appends only a new condition: adding A to A, B changes nothing, adding C
// gives A, B, C.
void QVUISession::AddEnableCondition(const String& key, const StringPair& condition) {
  ZQControlInfo* model = EditModel();
  ZQSettingControl* setting = model ? model->FindSettingControl(key) : nullptr;
  if (!setting) return;
  // A reference, not a copy, so the search sees the setting's live list and both iterators come
  // from the same container.
  const ZQPairList& conditions = setting->m_vEnableConditions;
  if (std::find(conditions.begin(), conditions.end(), condition) == conditions.end())
    setting->m_vEnableConditions.push_back(condition);
}
