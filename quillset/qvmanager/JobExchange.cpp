// The server record's side of the host's job exchange: jobs handed in, their
// settings read back or saved on the server, and the key, tab and watermark
// lists stored on the job records.
#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/text/Utf16.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVJobInfo.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

using namespace qvmgr;

namespace {

// The save methods start with this status and still return it when the server table has no save
// entry or there are no pairs to send. As an int32_t it is -2147483648.
constexpr int32_t kExchangeNotCalled = static_cast<int32_t>(0x80000000);

// Works on a copy, so the caller's key keeps its form. Control lookups in this file ask the model
// for the starred name, while pairs from the host or a job's extra settings may come without it.
String ExchangeWithAsterisk(const String& key) {
  String k = key;
  EnsureLeadingChar(k, '*');
  return k;
}

// Takes off one star at most, so "**A" becomes "*A". The test for an empty key has to come before
// key[0] is read.
String ExchangeWithoutAsterisk(const String& key) {
  return !key.empty() && key[0] == '*' ? String(key.Mid(1)) : key;
}

// A value that can stand for a setting in the host's job: neither empty, the
// no-value marker nor the "any" text.
bool ExchangeUsableValue(const String& value) { return !value.empty() && !IsEmptyString(value) && value != L"*"; }

// The match includes the star, so callers must ask while the list is still in the right form:
// "*ZQImposeTemplate" before the stars are stripped, "PageSize" before they are added.
bool ExchangeHasKey(const KeyValuePairList& list, const String& key) {
  for (const StringPair& p : list)
    if (p.key == key) return true;
  return false;
}

bool ExchangeHasKey(const std::vector<String>& list, const String& key) {
  for (const String& k : list)
    if (k == key) return true;
  return false;
}

// A second copy of the key further on stays in the list. The method returns right after the erase
// because the iterator is no longer valid then.
void ExchangeRemoveFirst(std::vector<String>& list, const String& key) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == key) {
      list.erase(it);
      return;
    }
}

KeyValuePairList ExchangePairs(const KeyValueArray* array) {
  KeyValuePairList pairs;
  AppendKeyValueArray(array, pairs);
  return pairs;
}

// A driver host names the custom page size "CustomPageSize"; the model's
// option name replaces it in the first "PageSize" pair only when `firstOnly`.
void ExchangeMapCustomPageSize(KeyValuePairList& pairs, bool firstOnly) {
  // Only the unstarred name matches, so this has to run before the keys get their stars. With
  // `firstOnly` the loop ends at the first "PageSize" pair even when its value was something else.
  for (StringPair& p : pairs) {
    if (p.key != L"PageSize") continue;
    if (p.value == L"CustomPageSize") p.value = ZQControlInfo::GetCustomPageSizeOption();
    if (firstOnly) break;
  }
}

// The values are dropped; order and duplicates are kept.
std::vector<String> ExchangeKeys(const KeyValuePairList& pairs, bool withAsterisk) {
  std::vector<String> keys;
  keys.reserve(pairs.size());
  for (const StringPair& p : pairs) keys.push_back(withAsterisk ? ExchangeWithAsterisk(p.key) : p.key);
  return keys;
}

// A key-list array of the texts, a leading "*" taken off when asked.
void ExchangeKeyArray(const std::vector<String>& texts, bool stripAsterisk, KeyValueArray** out) {
  std::vector<String> keys;
  keys.reserve(texts.size());
  for (const String& t : texts) keys.push_back(stripAsterisk ? ExchangeWithoutAsterisk(t) : t);
  *out = NewKeyArray(keys);
}

// A new job list: the records a live session's job manager still holds stay
// on it (that session hands them back when it ends), the rest are freed once.
void ExchangeStartNewJobList(std::vector<QVJob*>& jobs) {
  // The two lists also record which pointers were already seen. A record listed twice is therefore
  // deleted or kept once, and null entries fall out.
  std::vector<QVJob*> kept;
  std::vector<QVJob*> freed;
  for (QVJob* job : jobs) {
    if (!job || std::find(kept.begin(), kept.end(), job) != kept.end() ||
        std::find(freed.begin(), freed.end(), job) != freed.end())
      continue;
    // With a null `self` no manager is excluded, so a record in the list of any live manager
    // counts as held.
    if (JobManager::IsHeldByAnother(job, nullptr)) {
      kept.push_back(job);
    } else {
      freed.push_back(job);
      delete job;
    }
  }
  // Kept records move to the front and still take up indexes: with one kept record, the next job
  // added gets index 1, not 0.
  jobs.swap(kept);
}

}  // namespace

// The negative test comes first because a cast to std::size_t would turn -1 into a huge index. The
// caller borrows the record; the server's list goes on holding it.
QVJob* QVServer::ExchangeJob(int32_t job) const {
  if (job < 0 || static_cast<std::size_t>(job) >= m_jobs.size()) return nullptr;
  return m_jobs[static_cast<std::size_t>(job)];
}

ZQControlInfo* QVServer::ExchangeModel(int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_models.size()) return nullptr;
  return m_models[static_cast<std::size_t>(index)];
}

// Appends one job record built from the host's attributes. When no record can be created, `index`
// is not written and nothing is appended, but a pending reset of the list has already taken place.
void QVServer::AddJob(int32_t sessionId, const KeyValueArray* pairs, int32_t* index) {
  // The flag is cleared at once, so only the first job after a reset starts a new list; the jobs
  // that follow are appended to it.
  if (m_bResetJobs) {
    m_bResetJobs = false;
    ExchangeStartNewJobList(m_jobs);
  }
  KeyValuePairList attributes;
  AppendKeyValueArray(pairs, attributes);
  QVJob* job = JobInfo().CreateJob(sessionId, attributes, m_pSDMData->m_szUserName, m_bJobFlags);
  if (!job) return;
  // Must be read before the push: the size at this point is the position the new job will take.
  if (index) *index = static_cast<int32_t>(m_jobs.size());
  m_jobs.push_back(job);

  if (job->m_bPCLJob) {
    // The device index is normally the position the next model will take; a last model that
    // already has a PDL description is used itself. With three models the index is 3, or 2 when
    // the third has the description.
    std::size_t n = m_models.size();
    if (n > 0 && m_models.back()) {
      const QVModelExtras* extras = GetModelExtras(m_models.back());
      if (extras && extras->pdlDescription) --n;
    }
    job->m_iDevIndex = static_cast<int32_t>(n);
    // Grows by one entry only when the index lies just past the end, so jobs that share a device
    // index share its entry.
    if (n == m_perRequest.size()) m_perRequest.push_back(true);
  }
  if (job->m_bDVMasterJob && IsFeatureEnabled(L"NoVDPImposeUI_ForDV1")) job->m_bVDPJob = false;
}

// Builds the plain-named settings that both readers below start from: the job's own settings
// first, then the extra settings laid over them. No-value markers are left in, since only one of
// the two readers replaces them.
void QVServer::CollectJobKeyValues(int32_t index, KeyValuePairList& w) {
  QVJob* job = ExchangeJob(index);
  if (!job) return;
  w = job->m_szSettings;
  // Has to come before the stars are stripped, as it looks up the starred name; the added path
  // pair then loses its star with the rest.
  if (ExchangeHasKey(w, L"*ZQImposeTemplate"))
    w.emplace_back(L"*ZQTemplatePath", FindPairValue(w, L"*ZQImposeTemplate"));
  for (StringPair& p : w) p.key = ExchangeWithoutAsterisk(p.key);

  KeyValuePairList x = job->m_szExtraSettings;
  ZQControlInfo* m = ExchangeModel(job->m_iDevIndex);
  // Without a model the extra settings cannot be sorted, so the list keeps the job's own settings
  // alone.
  if (!m) return;
  // The print size and custom page size are taken out of the copied extras, so they cannot replace
  // the sizes in the job's own settings.
  x.RemoveAll(L"ZQPrintSize", false);
  x.RemoveAll(L"CustomPrintSize", false);
  x.RemoveAll(ExchangeWithoutAsterisk(ZQControlInfo::GetCustomPageSizeKey()), false);
  // An extra setting that is a control of the model is skipped, so the job's own value for it
  // stands. Any other one replaces the pair of the same plain name, or is appended when there is
  // none.
  for (const StringPair& p : x) {
    if (m->FindControl(ExchangeWithAsterisk(p.key))) continue;
    const StringPair plain(ExchangeWithoutAsterisk(p.key), p.value);
    if (!SetPairValue(w, plain)) w.push_back(plain);
  }
  // Comes last because the check must see the merged list. The job's untouched, starred settings
  // go along as the second list.
  if (!m->IsMixedMediaInUse(w)) m->ClearMixedMediaKeys(w, job->m_szSettings);
}

// Looks first in the model's server values and then asks for the PPD default. A server value that
// is empty, the marker or "*" is passed over and the search goes on; an empty result means there
// is no default.
String QVServer::DefaultForNoValue(const ZQControlInfo& model, const String& key) {
  const String starred = ExchangeWithAsterisk(key);
  for (const StringPair& d : model.m_szServerKeyValues)
    if (d.key == starred && ExchangeUsableValue(d.value)) return d.value;
  String value;
  if (model.GetPPDDefault(starred, value) < 0 || !ExchangeUsableValue(value)) value.clear();
  return value;
}

void QVServer::ReplaceNoValueMarkers(const ZQControlInfo* model, KeyValuePairList& pairs) {
  // Runs from the back so that erasing entry i moves only entries already handled. The test `i-- >
  // 0` also lets the unsigned counter stop after entry 0.
  for (std::size_t i = pairs.size(); i-- > 0;) {
    StringPair& p = pairs[i];
    if (!IsEmptyString(p.value)) continue;
    const String value = model ? DefaultForNoValue(*model, p.key) : String();
    // Without a default a text setting holds the empty text; a setting of
    // options has no empty one and is left out.
    const String starred = ExchangeWithAsterisk(p.key);
    const bool text = model && model->FindControl(starred) && !model->FindOptionControl(starred);
    if (!value.empty() || text)
      p.value = value;
    else
      pairs.Erase(i);
  }
}

// Gives a default to settings that show no value, and returns how many the model accepted. A
// setting is left alone as soon as one selected job has a value of its own for it.
int QVServer::FillNoValueSettings(ZQControlInfo& model) {
  std::vector<String> keys;
  model.GetAllKeys(keys, false);
  std::vector<int> jobs;
  model.GetSelectedJobs(jobs);
  // With no selection job 0 stands in. This job is asked for its stored value only when the
  // current value is empty.
  const int job = jobs.empty() ? 0 : jobs.front();
  int filled = 0;
  for (const String& key : keys) {
    // The marker itself, or a choice that shows nothing for the job's marker.
    String current;
    if (model.GetCurrentValue(key, current) < 0) continue;
    StringPair held(key);
    const bool none =
        IsEmptyString(current) || (current.empty() && model.GetJobValue(job, held) >= 0 && IsEmptyString(held.value));
    if (!none) continue;
    // Selected jobs that differ merge to the marker too; the current value
    // goes to every selected job, so a value of a job's own keeps the marker.
    const bool ownValue = std::any_of(jobs.begin(), jobs.end(), [&model, &key](int j) {
      StringPair own(key);
      return model.GetJobValue(j, own) >= 0 && !own.value.empty() && !IsEmptyString(own.value);
    });
    if (ownValue) continue;
    const String value = DefaultForNoValue(model, key);
    // A default the job's other values refuse stays unset.
    if (!value.empty() && model.SetCurrentValue(key, value) >= 0) ++filled;
  }
  return filled;
}

// Writes the value the model shows into each given job that still holds the marker. It sets job by
// job, not through the current value, so jobs with a value of their own keep it.
void QVServer::KeepShownValuesOfUnnamedSettings(ZQControlInfo& model, const std::vector<int>& jobs) {
  std::vector<String> keys;
  model.GetAllKeys(keys, false);
  for (const String& key : keys) {
    String current;
    if (model.GetCurrentValue(key, current) < 0 || current.empty() || IsEmptyString(current)) continue;
    for (int job : jobs) {
      StringPair held(key);
      if (model.GetJobValue(job, held) >= 0 && IsEmptyString(held.value)) model.SetJobValue(job, StringPair(key, current));
    }
  }
}

// Turns a size text such as "8.5 11" into the model's width and height values in thousandths: 8500
// and 11000. Position i in `jobs` must be the model's job index i, which is why null entries are
// skipped and not removed.
void QVServer::TakeCustomSizeTexts(ZQControlInfo& model, const std::vector<QVJob*>& jobs) {
  // The page size's custom size as the job's settings read back name it:
  // the document size in the driver's scope, else the custom page size.
  const bool driver = model.IsDriverScope();
  const String widthKey = driver ? model.GetCustomPrintWidthKey() : model.GetCustomWidthKey();
  const String heightKey = driver ? model.GetCustomPrintHeightKey() : model.GetCustomHeightKey();
  if (widthKey.empty() || heightKey.empty()) return;
  bool taken = false;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    if (!jobs[i]) continue;
    // Among the job's settings or its extra settings, with or without the "*";
    // a job that gives the size's own settings keeps them.
    String text, page;
    // The first non-empty text of each name wins, and the job's settings are read before its extra
    // settings. Finding a width or height setting in either list sets `own` and leaves the job as
    // it is.
    bool own = false;
    for (const KeyValuePairList* list : {&jobs[i]->m_szSettings, &jobs[i]->m_szExtraSettings})
      for (const StringPair& p : *list) {
        const String key = ExchangeWithoutAsterisk(p.key);
        if (text.empty() && key == L"CustomPageSize") text = p.value;
        if (page.empty() && key == L"PageSize") page = p.value;
        own = own || key == ExchangeWithoutAsterisk(widthKey) || key == ExchangeWithoutAsterisk(heightKey);
      }
    // Splits at the first space. Without a space the height is empty, fails to parse, and the job
    // is skipped.
    wxString width = text.BeforeFirst(' '), height = text.AfterFirst(' ');
    double w = 0, h = 0;
    // ToCDouble reads a decimal point whatever the user's locale, and it refuses trailing text
    // such as "11in". Zero and negative sizes are refused too.
    if (own || !width.ToCDouble(&w) || !height.Trim(false).Trim().ToCDouble(&h) || w <= 0 || h <= 0) continue;
    const int job = static_cast<int>(i);
    // Adding 0.5 rounds to the nearest whole number; the cast alone would cut 8499.9996 down to
    // 8499.
    model.SetJobValue(job, StringPair(widthKey, IntToString(static_cast<int>(w * 1000 + 0.5))));
    model.SetJobValue(job, StringPair(heightKey, IntToString(static_cast<int>(h * 1000 + 0.5))));
    // The job's page size names the custom size: the model's custom option
    // (the job's loading may have given it a default in its place).
    if (page == L"CustomPageSize" || page == ZQControlInfo::GetCustomPageSizeOption())
      model.SetJobValue(job, StringPair(L"*PageSize", ZQControlInfo::GetCustomPageSizeOption()));
    taken = true;
  }
  // The values were set on single jobs, so the merged values of these three keys are renewed once
  // at the end, and only if some job changed.
  if (taken) model.MergeSelectedJobValuesForKeys({L"*PageSize", widthKey, heightKey});
}

// The reading for the host: markers give way to defaults here, whereas JobKeyValuesForServer
// passes them on as they are. For an unknown job neither output is written, so callers should set
// them to null beforehand.
void QVServer::GetJobKeyValues(int32_t index, QVChar16** id, KeyValueArray** pairs) {
  QVJob* job = ExchangeJob(index);
  if (!job) return;
  KeyValuePairList w;
  CollectJobKeyValues(index, w);
  ReplaceNoValueMarkers(ExchangeModel(job->m_iDevIndex), w);
  if (id) *id = CopyWStringToSdm(job->m_strID);
  if (pairs) KeyValueVectorToSdmArray(w, pairs);
}

void QVServer::JobKeyValuesForServer(int32_t index, QVChar16** id, KeyValueArray** pairs) {
  QVJob* job = ExchangeJob(index);
  if (!job) return;
  KeyValuePairList w;
  CollectJobKeyValues(index, w);
  if (id) *id = CopyWStringToSdm(job->m_strID);
  if (pairs) KeyValueVectorToSdmArray(w, pairs);
}

// -1 means that no action follows. 4014 and 4016 have an action either way; the others need
// `confirm`, so 4011 gives 8 with it and -1 without.
int32_t QVServer::JobActionOfPrintAction(int32_t printAction, bool confirm) {
  switch (printAction) {
    case 4011: return confirm ? 8 : -1;
    case 4012: return confirm ? 9 : -1;
    case 4013: return confirm ? 13 : -1;
    case 4014: return 6;
    case 4015: return confirm ? 14 : -1;
    case 4016: return 3;
    default: return -1;
  }
}

// Saves under the id the caller gives, so the job's own id is not asked for. An unknown job leaves
// `pairs` null and the save entry is not called.
int32_t QVServer::SaveJobSettings(int32_t job, const String& id) {
  KeyValueArray* pairs = nullptr;
  JobKeyValuesForServer(job, nullptr, &pairs);
  int32_t status = kExchangeNotCalled;
  auto save = TableEntry<zqsdm::kSlotSaveQuillset, 1>(m_pTable);
  if (save && pairs) status = save(m_pTable->handle, Wide(id).c_str(), pairs);
  zqsdm::SDMFreeTyped(pairs);
  return status;
}

int32_t QVServer::SaveJobSettingsEx(int32_t job, bool followUp, uint8_t /*flag*/) {
  QVChar16* id = nullptr;
  KeyValueArray* pairs = nullptr;
  JobKeyValuesForServer(job, &id, &pairs);
  int32_t status = kExchangeNotCalled;
  auto save = TableEntry<zqsdm::kSlotSaveQuillset, 1>(m_pTable);
  if (save && id && pairs) {
    status = save(m_pTable->handle, id, pairs);
    // The entry takes the job id only; the flag has nowhere to go.
    auto act = TableEntry<zqsdm::kSlotPerformJobActionType8, 1>(m_pTable);
    // The follow-up runs only after a save that returned 0. Its own result is not passed on: the
    // status returned is that of the save.
    if (followUp && status == 0 && act) act(m_pTable->handle, id);
  }
  zqsdm::SDMFreeTyped(id);
  zqsdm::SDMFreeTyped(pairs);
  return status;
}

int32_t QVServer::SaveJobAndPerformAction(int32_t job, int32_t printAction, bool confirm) {
  QVChar16* id = nullptr;
  KeyValueArray* pairs = nullptr;
  JobKeyValuesForServer(job, &id, &pairs);
  int32_t status = kExchangeNotCalled;
  auto save = TableEntry<zqsdm::kSlotSaveQuillset, 1>(m_pTable);
  if (save && id && pairs) {
    status = save(m_pTable->handle, id, pairs);
    // An action of -1 still leaves the settings saved; only the step after the save is left out.
    const int32_t action = JobActionOfPrintAction(printAction, confirm);
    auto perform =
        TableEntry<zqsdm::kSlotPerformJobAction, 1>(m_pTable);
    if (status == 0 && action >= 0 && perform) perform(m_pTable->handle, id, action, 1);
  }
  zqsdm::SDMFreeTyped(id);
  zqsdm::SDMFreeTyped(pairs);
  return status;
}

// Hands the keys out without their star, the reverse of how the setters store them. Without a job,
// `*keys` is left as it was.
void QVServer::GetJobLockedKeys(int32_t job, KeyValueArray** keys) {
  QVJob* j = ExchangeJob(job);
  if (keys && j) ExchangeKeyArray(j->m_szLocks, true, keys);
}

void QVServer::GetJobHiddenKeys(int32_t job, KeyValueArray** keys) {
  QVJob* j = ExchangeJob(job);
  if (keys && j) ExchangeKeyArray(j->m_szHiddenKeys, true, keys);
}

// Tab names are no setting keys, so they are passed on exactly as stored.
void QVServer::GetJobLockedTabs(int32_t job, KeyValueArray** tabs) {
  QVJob* j = ExchangeJob(job);
  if (tabs && j) ExchangeKeyArray(j->m_szLockedTabs, false, tabs);
}

void QVServer::GetJobHiddenTabs(int32_t job, KeyValueArray** tabs) {
  QVJob* j = ExchangeJob(job);
  if (tabs && j) ExchangeKeyArray(j->m_szHiddenTabs, false, tabs);
}

void QVServer::SetJobLockedKeys(const KeyValueArray* array, int32_t job) {
  if (!array) return;
  KeyValuePairList pairs = ExchangePairs(array);
  std::vector<String> keys = ExchangeKeys(pairs, true);
  if (ZQControlInfo* m = ExchangeModel(job)) {
    ExchangeRemoveFirst(keys, m->GetScalingKey());
    // The user page size is locked through "*PageSize", which is added only once:
    // "*ZQUserPageSize", "*ZQPrintSize" becomes "*ZQPrintSize", "*PageSize".
    if (ExchangeHasKey(keys, L"*ZQUserPageSize")) {
      ExchangeRemoveFirst(keys, L"*ZQUserPageSize");
      if (!ExchangeHasKey(keys, L"*PageSize")) keys.push_back(L"*PageSize");
    }
    if (ExchangeHasKey(keys, L"*ZQPrintSize") && !ExchangeHasKey(keys, L"*PageSize")) keys.push_back(L"*PageSize");
  }
  if (QVJob* j = ExchangeJob(job)) j->m_szLocks = keys;
}

void QVServer::SetJobHiddenKeys(const KeyValueArray* array, int32_t job) {
  if (!array) return;
  KeyValuePairList pairs = ExchangePairs(array);
  std::vector<String> keys = ExchangeKeys(pairs, true);
  if (ZQControlInfo* m = ExchangeModel(job)) ExchangeRemoveFirst(keys, m->GetScalingKey());
  if (QVJob* j = ExchangeJob(job)) j->m_szHiddenKeys = keys;
}

// Unlike SetJobLockedKeys, this also disables the controls in the model and stores nothing when
// there is no model. Both write the same lock list, so the later call replaces the earlier one's
// keys.
void QVServer::SetJobReadOnlyKeys(const KeyValueArray* array, int32_t job) {
  if (!array) return;
  ZQControlInfo* m = ExchangeModel(job);
  if (!m) return;
  KeyValuePairList pairs = ExchangePairs(array);
  if (m->IsDriverScope()) {
    // In the driver's scope the page size and the print size are locked together, whichever the
    // host named. These tests use plain names and so must come before the stars are added.
    if (!ExchangeHasKey(pairs, L"PageSize") && ExchangeHasKey(pairs, L"ZQPrintSize"))
      pairs.emplace_back(L"PageSize", String());
    ExchangeMapCustomPageSize(pairs, true);
    if (ExchangeHasKey(pairs, L"PageSize")) pairs.emplace_back(L"*ZQPrintSize", String());
  }
  std::vector<String> keys = ExchangeKeys(pairs, true);
  for (const String& k : keys)
    if (m->FindControl(k)) m->SetEnabled(k, false);
  // The whole list is stored, including keys for which the model has no control.
  if (QVJob* j = ExchangeJob(job)) j->m_szLocks = keys;
}

// Marks the controls hidden in the driver's UI and keeps the names in a list apart from the hidden
// keys. A key without a control is only stored.
void QVServer::SetJobVeiledKeys(const KeyValueArray* array, int32_t job) {
  if (!array) return;
  ZQControlInfo* m = ExchangeModel(job);
  if (!m) return;
  KeyValuePairList pairs = ExchangePairs(array);
  if (m->IsDriverScope()) ExchangeMapCustomPageSize(pairs, false);
  std::vector<String> keys = ExchangeKeys(pairs, true);
  for (const String& k : keys)
    if (m->FindControl(k)) m->SetHiddenInDriverUI(k, true);
  if (QVJob* j = ExchangeJob(job)) j->m_szVeiledKeys = keys;
}

void QVServer::SetJobLockedTabs(const KeyValueArray* array, int32_t job) {
  if (!array) return;
  KeyValuePairList pairs = ExchangePairs(array);
  if (QVJob* j = ExchangeJob(job)) j->m_szLockedTabs = ExchangeKeys(pairs, false);
}

void QVServer::SetJobHiddenTabs(const KeyValueArray* array, int32_t job) {
  if (!array) return;
  KeyValuePairList pairs = ExchangePairs(array);
  if (QVJob* j = ExchangeJob(job)) j->m_szHiddenTabs = ExchangeKeys(pairs, false);
}

// Replaces the first job's watermark texts as a whole. A null array clears them; with no job there
// is nothing to store and the answer is still true.
bool QVServer::SetWatermarks(const KeyValueArray* array) {
  QVJob* j = ExchangeJob(0);
  if (!j) return true;
  // Checked before any memory is reserved, so an oversized count from the host is refused without
  // an allocation.
  if (array && array->pairs && array->count > kMaxWatermarks) return false;
  try {
    std::vector<String> watermarks;
    if (array && array->pairs) {
      watermarks.reserve(static_cast<std::size_t>(array->count));
      for (uint64_t i = 0; i < array->count; ++i) {
        std::size_t length = 0;
        if (!qvtext::HostTextLength(array->pairs[i].value, length, kMaxWatermarkText)) return false;
        watermarks.push_back(qvtext::FromUtf16(array->pairs[i].value, length));
      }
    }
    // The new list is swapped in only when complete; a text that is refused or an allocation that
    // fails leaves the old watermarks in place.
    j->m_szWatermarks.swap(watermarks);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

// Each text is keyed by its position, "0", "1" and so on. Without a job an empty list is
// converted, and the result is true only if an array came back.
bool QVServer::GetWatermarks(KeyValueArray** out) {
  if (!out) return false;
  *out = nullptr;
  try {
    KeyValuePairList pairs;
    if (QVJob* j = ExchangeJob(0)) {
      pairs.reserve(j->m_szWatermarks.size());
      for (std::size_t i = 0; i < j->m_szWatermarks.size(); ++i)
        pairs.emplace_back(wxString::Format(L"%zu", i), j->m_szWatermarks[i]);
    }
    KeyValueVectorToSdmArray(pairs, out);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return *out != nullptr;
}

bool QVServer::IsBookletKey(const QVChar16* key) {
  ZQControlInfo* m = ExchangeModel(0);
  return m && m->IsBookletMakerKey(qvtext::FromUtf16(key));
}
