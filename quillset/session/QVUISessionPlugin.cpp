// Sessions of the imposition plug-in: the hidden window it runs its media
// dialogs on, and the job settings it saves or changes.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"

namespace {

String StripStar(const String& key) { return key.StartsWith("*") ? String(key.Mid(1)) : key; }

}  // namespace

bool QVUISession::PrepareRNXUI(void* window, const char* title) {
  if (!m_pServer || !m_pControlInfo) return false;
  const String mixedMedia = m_pControlInfo->GetMixedMediaKey();
  bool enabled = false;
  m_pControlInfo->IsEnabled(mixedMedia, enabled);
  m_bMixedMediaAllowed = enabled;
  m_pControlInfo->SetEnabled(mixedMedia, false);
  if (m_pJobManager) m_pJobManager->SetImposeWindow(true);
  if (m_pUIManager && m_pUIManager->GetMainUI()) return false;

  // A two-up booklet's cover goes into job 0's mixed-media list as its cover.
  StringPair coverEnabled(L"*ZQBookCoverEnabled", String());
  if (m_pControlInfo->GetJobValue(0, coverEnabled) >= 0 && coverEnabled.value == L"True") {
    StringPair booklet(L"*ZQRIPBooklet", String());
    if (m_pControlInfo->GetJobValue(0, booklet) >= 0 && booklet.value.length() > 4 && booklet.value.Contains(L"TwoUp"))
      m_pControlInfo->SetBookletCoverMedia(0);
  }
  // The plug-in edits booklet and mixed media together: their constraints
  // wait until the session closes.
  m_pControlInfo->LinkOptionConstraint(L"*ZQRIPBooklet", mixedMedia, true);
  KeyValuePairList job0 = GetJobList(0);
  m_pControlInfo->SetMixedMediaRange(0, m_pJobManager->GetImposeBinding(job0, L"*ZQImpBinding"));
  if (m_pUIConfig) m_pUIConfig->m_bImpositionUI = true;
  // The window is made, never shown: the plug-in's media dialogs run on it.
  if (m_pUIManager) m_pUIManager->OpenMainUI(m_iSessionIndex, title, static_cast<wxWindow*>(window), nullptr, true);
  UpdateSizeOptionList();
  if (QVJob* job = m_pJobManager->GetJob(0)) job->m_bRNXJob = true;
  m_pControlInfo->SetSelectedJobs({0});
  m_pControlInfo->MergeSelectedJobValues();
  return true;
}

void QVUISession::SetRNXParentWindow(void* handle) { SetImposeParentWindow(handle); }

void QVUISession::RestoreMixedMediaEnabled() {
  if (m_pControlInfo) m_pControlInfo->SetEnabled(m_pControlInfo->GetMixedMediaKey(), m_bMixedMediaAllowed);
}

bool QVUISession::SaveImposeJob(const QVChar16* id, const KeyValueArray* settings) {
  if (!m_pServer || !m_pControlInfo) return false;
  const String jobId = qvtext::FromUtf16(id);
  int32_t index = m_pJobManager->GetJobIndex(jobId);
  if (index < 0) index = 0;
  QVJob* job = m_pJobManager->GetJob(index);
  if (!job) return false;

  KeyValuePairList snapshot;
  if (m_pControlInfo->GetSettingsSnapshot(index, snapshot)) {
    const String type = FindPairValue(snapshot, "PresetType"), name = FindPairValue(snapshot, "PresetName");
    if (type.CmpNoCase("SERVER") == 0 && !name.empty()) m_pControlInfo->ClearJobPresetInfo();
  }
  // Saving the job rebuilds its mixed-media settings: its covers are kept aside.
  ZQMixedMediaInfo* media = m_pControlInfo->GetMixedMediaInfo();
  const bool front = media && media->HasFrontCover(-1), back = media && media->HasBackCover(-1);
  std::vector<StringPair> frontSettings, backSettings;
  if (front) media->GetFrontCoverSettings(frontSettings, index);
  if (back) media->GetBackCoverSettings(backSettings, index);

  KeyValuePairList list;
  qvmgr::AppendKeyValueArray(settings, list);
  for (StringPair& p : list) p.key = StripStar(p.key);
  job->SetExtraSettings(list);

  if (m_pControlInfo->IsMixedMediaInUseForJob(-1) && m_pServer->GetSheetwrightTabVersion() < 2) {
    String appe;
    m_pControlInfo->GetAPPEKey(appe);
    if (!appe.empty()) m_pControlInfo->SetJobValue(index, StringPair(appe, L"False"));
  }
  const int32_t kind = GetHostKind();
  m_pJobManager->SaveJob(index, kind == 0 || kind == 4 || kind == 8);
  HandJobListToServer();
  m_pServer->SaveJobSettings(index, jobId);

  if (media && media->GetSettings()) {
    if (front) {
      media->SetFrontCoverSettings(frontSettings);
      media->GetSettings()->SetFrontCover(true, -1);
    }
    if (back) {
      media->SetBackCoverSettings(backSettings);
      media->GetSettings()->SetBackCover(true, -1);
    }
  }
  return true;
}

bool QVUISession::UpdateImposeJob(const QVChar16* id, const KeyValueArray* settings) {
  if (!m_pServer || !m_pControlInfo) return false;
  const int32_t index = m_pJobManager->GetJobIndex(qvtext::FromUtf16(id));
  QVJob* job = index < 0 ? nullptr : m_pJobManager->GetJob(index);
  if (!job) return false;
  KeyValuePairList list;
  qvmgr::AppendKeyValueArray(settings, list);
  for (std::size_t i = list.size(); i-- > 0;) {
    const String given = list[i].key;
    list[i].key = StripStar(given);
    const bool custom = given == "*CustomPageSize";
    if (!custom && !m_pControlInfo->FindControl(given)) continue;
    if (!list[i].value.empty()) {
      if (custom) {
        std::vector<StringPair> sizes;
        ZQCustomSizeInfo* size = m_pControlInfo->GetCustomPageSizeInfo();
        if (size && size->SizeTextToSettings(list[i].value, sizes))
          for (const StringPair& s : sizes) m_pControlInfo->SetJobValue(index, s);
      } else {
        m_pControlInfo->SetJobValue(index, StringPair(given, list[i].value));
      }
    }
    list.Erase(i);
  }
  job->SetExtraSettings(list);
  return true;
}
