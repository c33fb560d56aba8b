// Where a job's settings leave the session: the reset lists behind "Factory
// Default" and "Default", the submission of the edited jobs (with a job
// action), the host's change notification and the server's status texts.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"

void QVUISession::HandJobListToServer() {
  if (!m_pServer || !m_pJobManager) return;
  // The server's list becomes the manager's, in its order, each record once:
  // the records are shared, and those the manager dropped are freed unless
  // another session of the server still holds them (the server keeps those
  // after its own).
  std::vector<QVJob*>& serverJobs = m_pServer->Jobs();
  const std::vector<QVJob*>& mine = m_pJobManager->Jobs();
  std::vector<QVJob*> list;
  for (QVJob* job : mine)
    if (job && std::find(list.begin(), list.end(), job) == list.end()) list.push_back(job);
  std::vector<QVJob*> freed;
  for (QVJob* job : serverJobs) {
    if (!job || std::find(list.begin(), list.end(), job) != list.end() ||
        std::find(freed.begin(), freed.end(), job) != freed.end())
      continue;
    if (JobManager::IsHeldByAnother(job, m_pJobManager.get())) {
      list.push_back(job);
    } else {
      freed.push_back(job);
      delete job;
    }
  }
  serverJobs.swap(list);
}

void QVUISession::GetFactoryDefaultKeyValues(KeyValuePairList& out) {
  out = GetJobEntry();
  if (!m_pControlInfo) return;
  ZQControlInfo& model = *m_pControlInfo;
  if (m_pServer) {
    KeyValuePairList server;
    m_pServer->ReadDeviceDefaults(m_iJobIndex, server);
    std::vector<StringPair> adjusted(server.begin(), server.end());
    model.TranslateHuecraftSettings(adjusted);
    // Only keys the job entry has take the server's value.
    for (const StringPair& p : adjusted) SetPairValue(out, p);
  }
  model.ApplyPaperCatalogId(out);
  model.ApplyUserPageSize(out);
  KeyValuePairList scratch;
  model.CollectSettings(out, scratch, false);
  ApplyPaperCatalogKeyValues(out, scratch);
  model.ApplyPaperCatalogId(out);
}

void QVUISession::GetServerDefaultKeyValues(KeyValuePairList& out) {
  out = GetJobEntry();
  if (!m_pControlInfo) return;
  ZQControlInfo& model = *m_pControlInfo;
  for (const String& key : {String(L"*PageSize"), String(L"*ZQPrintSize"), model.GetCustomHeightKey(),
                            model.GetCustomWidthKey()})
    out.RemoveAll(key, false);
  if (m_pServer) {
    KeyValuePairList defaults;
    m_pServer->GetHoldQueueAttributes(defaults);
    for (const StringPair& p : defaults)
      if (!SetPairValue(out, p)) out.push_back(p);
  }
  model.ApplyPaperCatalogId(out);
  model.ApplyUserPageSize(out);
  model.NormalizeCustomSizes(out);
  KeyValuePairList scratch;
  model.CollectSettings(out, scratch, false);
  ApplyPaperCatalogKeyValues(out, scratch);
  model.ApplyPaperCatalogId(out);
}

void QVUISession::SubmitJobs() {
  if (!m_pServer) return;
  SaveJobs();
  HandJobListToServer();
  for (int job : SelectedJobs())
    if (m_pJobManager->GetJob(job))
      m_pServer->SaveJobSettingsEx(job, m_pJobManager->IsJobPrintable(job), IsReripNeeded(job));
}

void QVUISession::SubmitJobsWithAction(int32_t menuId) {
  if (!m_pServer) return;
  SaveJobs();
  HandJobListToServer();
  for (int job : SelectedJobs())
    if (m_pJobManager->GetJob(job)) m_pServer->SaveJobAndPerformAction(job, menuId, m_pJobManager->IsJobPrintable(job));
}

void QVUISession::NotifyHost(uint8_t kind, KeyValuePairList changes) const {
  const auto* record = static_cast<const QVHostNotification*>(*m_pNotificationCell);
  if (!record || !record->callback) return;
  KeyValueArray* array = nullptr;
  if (m_pServer) qvmgr::KeyValueVectorToSdmArray(changes, &array);
  record->callback(record->userData, kind, array);
}

void QVUISession::GetServerStatusTexts(String& state, String& detail, String& third) const {
  if (m_pServer) m_pServer->GetStatusTexts(state, detail, third);
}
