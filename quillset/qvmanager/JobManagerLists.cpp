// The job manager's per-job feature lists and the refresh of the jobs' key
// lists from the settings model.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"

namespace {

bool ListsHaveKey(const std::vector<String>& keys, const String& key) {
  for (const String& k : keys)
    if (k == key) return true;
  return false;
}

void ListsAppendMissing(std::vector<String>& keys, const String& key) {
  if (!ListsHaveKey(keys, key)) keys.push_back(key);
}

void ListsAppend(KeyValuePairList& to, const KeyValuePairList& from) { to.insert(to.end(), from.begin(), from.end()); }

}  // namespace

// ---- per-job feature lists ------------------------------------------------------------------

void JobManager::GetMediaMapping(int32_t index, KeyValuePairList& list) const {
  if (!m_pControlInfo) return;
  KeyValuePairList feature;
  m_pControlInfo->GetSPDMediaMapping(index, feature);
  ListsAppend(list, feature);
}

void JobManager::GetOutputMapping(int32_t index, KeyValuePairList& list) const {
  if (!m_pControlInfo) return;
  KeyValuePairList feature;
  m_pControlInfo->GetSPDOutputMapping(index, feature);
  ListsAppend(list, feature);
}

void JobManager::GetMappingSettings(int32_t index, KeyValuePairList& list) const {
  GetMediaMapping(index, list);
  GetOutputMapping(index, list);
}

void JobManager::GetVariableDataMapping(int32_t index, KeyValuePairList& list) const {
  if (!m_pControlInfo) return;
  KeyValuePairList feature;
  m_pControlInfo->GetVariableDataMapping(index, feature);
  if (feature.empty()) return;
  feature.RemoveAll(L"*ZQEnhancedDV", false);
  for (const StringPair& p : feature)
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].key == p.key) {
        list.Erase(i);
        break;
      }
  ListsAppend(list, feature);
}

void JobManager::GetPadBackCover(int32_t index, KeyValuePairList& list) const {
  if (!m_pControlInfo) return;
  KeyValuePairList feature;
  m_pControlInfo->GetPadBackCoverSettings(index, feature);
  if (feature.empty()) return;
  m_pControlInfo->ExportPadBackCoverSettings(feature);
  ListsAppend(list, feature);
}

void JobManager::GetCoverPage(int32_t index, KeyValuePairList& list) const {
  if (!m_pControlInfo) return;
  KeyValuePairList feature;
  m_pControlInfo->GetCoverPageSettings(index, feature);
  if (feature.empty()) return;
  m_pControlInfo->ExportCoverPageSettings(feature);
  ListsAppend(list, feature);
}

void JobManager::GetSlipSheet(int32_t index, KeyValuePairList& list) const {
  if (!m_pControlInfo) return;
  KeyValuePairList feature;
  m_pControlInfo->GetSlipSheetSettings(index, feature);
  if (feature.empty()) return;
  m_pControlInfo->ExportSlipSheetSettings(feature);
  ListsAppend(list, feature);
}

bool JobManager::IsCoverPageOwnCatalog(const KeyValuePairList& list) {
  for (const StringPair& p : list)
    if (p.key == L"*ZQCoverPagePaperCatalog") return p.value.CmpNoCase(L"SameAsJob") != 0;
  return true;
}

void JobManager::LoadMediaMapping(const QVJob* job, int32_t index) {
  if (m_pControlInfo && job) m_pControlInfo->StoreSPDMappingsFromJob(index, KeyValuePairList(job->m_szSettings));
}

void JobManager::LoadVariableDataMapping(const QVJob* job, int32_t index) {
  if (m_pControlInfo && job)
    m_pControlInfo->StoreVariableDataMappingFromJob(index, KeyValuePairList(job->m_szSettings));
}

void JobManager::LoadPadBackCover(const QVJob* job, int32_t index) {
  if (m_pControlInfo && job)
    m_pControlInfo->StorePadBackCoverSettingsFromJob(index, KeyValuePairList(job->m_szSettings));
}

void JobManager::LoadCoverPage(const QVJob* job, int32_t index) {
  if (m_pControlInfo && job) m_pControlInfo->StoreCoverPageSettingsFromJob(index, KeyValuePairList(job->m_szSettings));
}

void JobManager::LoadSlipSheet(const QVJob* job, int32_t index) {
  if (m_pControlInfo && job) m_pControlInfo->StoreSlipSheetSettingsFromJob(index, KeyValuePairList(job->m_szSettings));
}

// ---- the jobs' key lists ----------------------------------------------------------------------

void JobManager::RefreshLocks() {
  if (!m_pControlInfo) return;
  ZQControlInfo& m = *m_pControlInfo;
  for (std::size_t j = 0; j < m_jobs.size(); ++j) {
    QVJob* job = m_jobs[j];
    if (!job) continue;
    std::vector<String> locks;
    m.GetLockedKeys(locks);
    if (ListsHaveKey(locks, L"*ZQScale")) locks.push_back(m.GetScalingKey());
    if (m.IsBookletOn(static_cast<int>(j))) {
      ListsAppendMissing(locks, m.GetPageSizeKey());
      for (const wchar_t* key : {L"*ZQPCMID", L"*ZQRIPBooklet", L"*ZQDuplex"}) ListsAppendMissing(locks, key);
      std::vector<String> pane;
      m.GetSubGroupKeys(L"KDLayout", L"KDBookletMaker", pane);
      for (const String& key : pane) ListsAppendMissing(locks, key);
    } else {
      for (std::size_t i = locks.size(); i-- > 0;)
        if (m.IsBookletMakerKey(locks[i])) locks.erase(locks.begin() + static_cast<long>(i));
    }
    if (m.m_bUserPageSize && ListsHaveKey(locks, L"*PageSize")) {
      for (auto it = locks.begin(); it != locks.end(); ++it)
        if (*it == L"*PageSize") {
          locks.erase(it);
          break;
        }
      locks.push_back(L"*ZQUserPageSize");
      ListsAppendMissing(locks, L"*ZQPrintSize");
    }
    if (ListsHaveKey(locks, L"*PageSize")) ListsAppendMissing(locks, L"*ZQPrintSize");
    if (m.IsConfigModeOn() && ListsHaveKey(locks, L"*ZQPCMID")) {
      ListsAppendMissing(locks, L"*ZQPCName");
      ListsAppendMissing(locks, L"*ZQPCMGID");
    }
    job->m_szLocks = locks;
  }
}

void JobManager::RefreshHiddenKeys() {
  if (!m_pControlInfo) return;
  std::vector<String> keys;
  m_pControlInfo->GetHiddenKeys(keys);
  for (QVJob* job : m_jobs)
    if (job) job->m_szHiddenKeys = keys;
}

void JobManager::RefreshLockedTabs() {
  if (!m_pControlInfo) return;
  std::vector<String> tabs;
  m_pControlInfo->GetLockedTabs(tabs);
  for (QVJob* job : m_jobs)
    if (job) job->m_szLockedTabs = tabs;
}

void JobManager::RefreshHiddenTabs() {
  if (!m_pControlInfo) return;
  std::vector<String> tabs;
  m_pControlInfo->GetHiddenTabs(tabs);
  for (QVJob* job : m_jobs)
    if (job) job->m_szHiddenTabs = tabs;
}

void JobManager::RefreshWatermarks() {
  // A model without a watermark list (not of the driver's scope) holds none
  // of the jobs' watermarks: their lists stay as the host handed them in.
  if (!m_pControlInfo || !m_pControlInfo->GetWatermarkInfo()) return;
  std::vector<String> marks;
  for (int n = 1;; ++n) {
    String text;
    if (m_pControlInfo->GetWatermarkValue(n, text) < 0) break;
    marks.push_back(text);
  }
  for (QVJob* job : m_jobs)
    if (job) job->m_szWatermarks = marks;
}
