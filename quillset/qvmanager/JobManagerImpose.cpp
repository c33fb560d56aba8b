// The jobs' imposition settings: gathering, clearing, restoring and
// re-applying the extra settings, the binding code and the preset tests.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVUIManager.h"

namespace {

const wchar_t* const kImposeLayoutKeys[] = {L"ZQCreepDir",    L"ZQFrontCover",  L"ZQBackCover",    L"ZQGangupStyle",
                                            L"ZQDeliverySeq", L"ZQDeliverySur", L"ZQDeliveryNSSeq"};

String ImposeWithoutAsterisk(const String& key) { return key.StartsWith(L"*") ? String(key.Mid(1)) : key; }

bool IsImposeKey(const String& key) { return ImposeWithoutAsterisk(key).StartsWith(L"ZQImp"); }

// The first extra settings list stored while the job is new also becomes its
// default extra settings.
void ImposeStoreExtra(QVJob& job, const KeyValuePairList& list) {
  job.m_szExtraSettings = list;
  if (job.m_bInit) {
    job.m_szDefaultExtraSettings = list;
    job.m_bInit = false;
  }
}

}  // namespace

void JobManager::GetJobImposeSettings(int32_t index, KeyValuePairList& list) {
  QVJob* job = FindJob(index);
  if (!job) return;
  const bool extraWasEmpty = job->m_szExtraSettings.empty();
  const KeyValuePairList source = extraWasEmpty ? job->m_szSettings : job->m_szExtraSettings;
  KeyValuePairList collected;
  for (const StringPair& p : source)
    if (IsImposeKey(p.key)) collected.push_back(p);
  list.insert(list.end(), collected.begin(), collected.end());
  if (extraWasEmpty) ImposeStoreExtra(*job, collected);
}

int32_t JobManager::GetImposeBinding(const KeyValuePairList& list, const String& key) const {
  String value = FindPairValue(list, key);
  if (value.empty()) value = FindPairValue(list, ImposeWithoutAsterisk(key));
  if (!value.empty()) return ReadLeadingInt(value);
  String booklet = FindPairValue(list, L"*ZQRIPBooklet");
  if (booklet.empty()) booklet = FindPairValue(list, L"ZQRIPBooklet");
  return booklet.Contains(L"TwoUp") ? 3 : 1;
}

void JobManager::ClearImposeSettings(const std::vector<int>& jobs) {
  for (int index : jobs) {
    QVJob* job = FindJob(index);
    if (!job) continue;
    KeyValuePairList working = job->m_szExtraSettings;
    if (working.empty()) {
      for (const StringPair& p : job->m_szSettings) {
        if (!p.key.StartsWith(L"ZQ") || p.key.CmpNoCase(L"ZQPCName") == 0 || p.key.CmpNoCase(L"ZQPCMGID") == 0)
          continue;
        if (m_pControlInfo && m_pControlInfo->FindControl(String(L"*" + p.key))) continue;
        working.emplace_back(p.key, String());
      }
    }
    const bool removeAll = m_iHostKind == kHostVP || m_iHostKind == kHostDW || m_iHostKind == kHostServerPresetExplicit;
    for (size_t i = working.size(); i-- > 0;) {
      if (removeAll)
        working.Erase(i);
      else
        working[i].value.clear();
    }
    for (const wchar_t* key : kImposeLayoutKeys)
      if (!SetPairValue(working, StringPair(key, String()))) working.emplace_back(key, String());
    ImposeStoreExtra(*job, working);
  }
}

void JobManager::RefreshJobs(const std::vector<int>& jobs) {
  for (int index : jobs)
    if (QVJob* job = FindJob(index)) job->UpdateImposedFlag();
  if (m_pControlInfo) m_pControlInfo->UpdateControls();
  EvaluateJobs(jobs);
}

void JobManager::RestoreDefaultExtraSettings(int32_t index) {
  if (QVJob* job = FindJob(index)) job->m_szExtraSettings = job->m_szDefaultExtraSettings;
}

void JobManager::ApplyExtraSettings(int32_t index) {
  QVJob* job = FindJob(index);
  if (!job || !m_pControlInfo) return;
  const KeyValuePairList extra = job->m_szExtraSettings;
  // A refused value leaves the job's value as it was; the next pair goes on.
  for (const StringPair& p : extra) m_pControlInfo->SetJobValue(index, p);
}

bool JobManager::IsPresetNameChanged(int32_t index) const {
  QVJob* job = FindJob(index);
  if (!job) return true;
  KeyValuePairList snapshot;
  if (m_pControlInfo) m_pControlInfo->GetSettingsSnapshot(index, snapshot);
  return FindPairValue(job->m_szSettings, L"PresetName") != FindPairValue(snapshot, L"PresetName");
}

bool JobManager::GetServerPresetTemplate(int32_t index, String& templateText) const {
  QVJob* job = FindJob(index);
  if (!job) return false;
  if (FindPairValue(job->m_szSettings, L"PresetType").CmpNoCase(L"SERVER") != 0) return false;
  templateText = FindPairValue(job->m_szSettings, L"ZQImposeTemplate");
  return templateText.empty();
}
