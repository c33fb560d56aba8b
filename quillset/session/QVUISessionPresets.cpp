// Presets in the session: applying a local or server preset, the server's
// presets and the preset each job carries, the settings that conflicted, and
// the questions about the selected jobs that the preset and range controls
// ask.
#include <algorithm>

#include <wx/defs.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"

namespace {

const int32_t kPresetServerKind = 3;
const wchar_t kPresetStampKey[] = L"resman timestamp modified";
// Stands for the value of a setting that holds a credential.
const wchar_t kPresetHiddenValue[] = L"********";

struct PresetIdentity {
  String type, name, stamp;
};

PresetIdentity PresetIdentityOf(const ZQControlInfo& model, int job) {
  KeyValuePairList snapshot;
  model.GetSettingsSnapshot(job, snapshot);
  return {FindPairValue(snapshot, L"PresetType"), FindPairValue(snapshot, L"PresetName"),
          FindPairValue(snapshot, L"PresetTimestampModified")};
}

bool PresetIsServerType(const String& type) { return !type.empty() && type.CmpNoCase(L"SERVER") == 0; }

// The format's first two "%s" filled in; other "%" sequences of a translation
// stay as they are.
String PresetFillTwo(const String& format, const String& first, const String& second) {
  String out = format;
  std::size_t at = out.find(L"%s");
  if (at == String::npos) return out;
  out.replace(at, 2, first);
  at = out.find(L"%s", at + first.length());
  if (at != String::npos) out.replace(at, 2, second);
  return out;
}

}  // namespace

std::vector<int> QVUISession::SelectedJobs() const {
  std::vector<int> jobs;
  if (m_pControlInfo) m_pControlInfo->GetSelectedJobs(jobs);
  return jobs;
}

// ---- applying presets -----------------------------------------------------------------------

void QVUISession::StoreServerPresetIdentity(const String& name, const String& timeStamp) {
  const KeyValuePairList identity = {StringPair(L"PresetName", name),
                                     StringPair(L"PresetTimestampModified", timeStamp),
                                     StringPair(L"PresetType", L"SERVER")};
  for (int job : SelectedJobs()) m_pControlInfo->StoreSettingsSnapshot(job, identity);
}

int32_t QVUISession::ApplyServerPreset(const String& name, int32_t* kind) {
  if (!m_pControlInfo || !kind) return ZQ_FAILED;
  int presetKind = *kind;
  String timeStamp;
  ZQResult status = ZQ_FAILED;
  if (GetHostKind() == kHostVP) {
    KeyValuePairList settings, firstLocked, impose, secondLocked, attributes;
    GetServerPresetDataEx(name, settings, firstLocked, impose, secondLocked, attributes);
    settings.insert(settings.end(), firstLocked.begin(), firstLocked.end());
    settings.insert(settings.end(), impose.begin(), impose.end());
    settings.insert(settings.end(), secondLocked.begin(), secondLocked.end());
    status = m_pControlInfo->SetServerPresetWithExtras(name, timeStamp, settings, KeyValuePairList(), impose,
                                                       attributes, firstLocked, secondLocked, presetKind);
    if (status >= 0) {
      std::vector<String> locked;
      for (const KeyValuePairList* list : {&firstLocked, &secondLocked})
        for (const StringPair& p : *list) {
          String key = p.key;
          EnsureLeadingChar(key, '*');
          locked.push_back(key);
        }
      m_pControlInfo->SetLockedForKeys(locked, true, true);
      StoreServerPresetIdentity(name, timeStamp);
    }
    *kind = presetKind;
    return status;
  }

  KeyValuePairList settings, impose, attributes;
  GetServerPresetData(name, settings, impose, attributes);
  String imposeTemplate;
  if (IsDriverHost()) {
    ApplyPresetCopies(settings);
  } else {
    if (ResolvePresetImposeTemplate(name, impose)) imposeTemplate = FindPairValue(impose, L"ZQImposeTemplate");
    settings.insert(settings.end(), impose.begin(), impose.end());
  }
  status = m_pControlInfo->SetServerPreset(name, timeStamp, settings, KeyValuePairList(), impose, attributes,
                                           presetKind);
  if (status >= 0) StoreServerPresetIdentity(name, timeStamp);
  *kind = presetKind;
  // The template follows the preset even when the model refused the preset.
  if (!IsDriverHost()) ApplyImposeTemplate(imposeTemplate);
  return status;
}

int32_t QVUISession::ApplyPreset(const String& name, bool apply, int32_t* kind) {
  if (!m_pControlInfo || !kind) return ZQ_FAILED;
  ZQControlInfo& model = *m_pControlInfo;
  KeyValuePairList settings, mixedMedia, conflicts;
  ZQResult status;
  if (*kind == kPresetServerKind) {
    ApplyServerPreset(name, kind);
    int presetKind = *kind;
    model.GetTemplateSettings(name, settings, presetKind);
    status = model.GetTemplateMixedMedia(name, mixedMedia, presetKind);
    ApplyPaperCatalogKeyValues(settings, mixedMedia);
    if (IsDriverHost()) {
      std::vector<String> locks;
      const std::vector<int> jobs = SelectedJobs();
      if (!jobs.empty() && m_pJobManager->GetJob(jobs.front())) locks = m_pJobManager->GetLocks(jobs.front());
      int32_t report = 0;
      model.GetTemplateField(name, presetKind, report);
      status = model.GetJobTemplateInfo() ? model.GetJobTemplateInfo()->ApplyTemplate(
                                              locks, model.GetJobTemplateInfo()->FindTemplate(name, presetKind), apply,
                                              presetKind, conflicts)
                                        : ZQ_FAILED;
      if (report == 1 && !conflicts.empty()) ReportPresetConflicts(conflicts);
    }
    return status;
  }

  model.ClearJobPresetInfo();
  int presetKind = *kind, mixedKind = 2;
  model.GetTemplateSettings(name, settings, presetKind);
  model.GetTemplateMixedMedia(name, mixedMedia, mixedKind);
  if (HasPaperCatalogFamilies()) {
    mixedMedia.clear();
    if (model.GetTemplateKeyList(name, mixedMedia, presetKind) >= 0)
      settings.insert(settings.end(), mixedMedia.begin(), mixedMedia.end());
  }
  ApplyPaperCatalogKeyValues(settings, mixedMedia);
  if (!model.GetJobTemplateInfo()) return ZQ_FAILED;
  const int index = model.GetJobTemplateInfo()->FindTemplate(name, presetKind);
  if (IsDriverHost()) return model.GetJobTemplateInfo()->ApplyTemplate({}, index, apply, presetKind, conflicts);

  String imposeTemplate = FindPairValue(settings, L"*ZQImposeTemplate");
  // Mixed media in use keeps the enabled state of its in-use key.
  const String inUseKey = model.GetMixedMediaKey();
  bool wasEnabled = false, disabled = false;
  if (!inUseKey.empty() && (model.IsSubsetFinishingInUse(-1) || model.IsMixedMediaInUseForJob(-1))) {
    model.IsEnabled(inUseKey, wasEnabled);
    model.SetEnabled(inUseKey, false);
    disabled = true;
  }
  status = model.GetJobTemplateInfo()->ApplyTemplate({}, index, apply, presetKind, conflicts);
  if (disabled) model.SetEnabled(inUseKey, wasEnabled);
  if (!imposeTemplate.empty()) ApplyImposeTemplate(imposeTemplate);
  return status;
}

String QVUISession::BuildPresetConflictMessage(const KeyValuePairList& conflicts) const {
  String joined;
  for (const StringPair& p : conflicts) {
    String name;
    if (GetKeyDisplayName(p.key, name) < 0) name = p.key;
    String value;
    if (ZQControlInfo::IsCredentialOf(m_pControlInfo, p.key))
      value = kPresetHiddenValue;
    else
      value = m_pControlInfo ? m_pControlInfo->ShownValueText(p.key, p.value, -1) : p.value;
    joined += PresetFillTwo(Translate(L"%s: %s"), name, value) + Translate(L", ");
  }
  joined.Trim(true);
  if (!joined.empty()) joined.RemoveLast();
  return Translate(L"The preset was applied, except for these settings that conflict with settings in your job:") +
         L"\n\n" + joined;
}

void QVUISession::ReportPresetConflicts(const KeyValuePairList& conflicts) const {
  QVSessionFrame* frame = GetMainUI();
  qvos::ShowPrompt(BuildPresetConflictMessage(conflicts), Translate(L"Warning"), wxOK | wxICON_WARNING,
                   frame ? frame->GetPromptParent() : nullptr);
}

// ---- the server's presets ---------------------------------------------------------------------

int32_t QVUISession::GetServerPresetNames(std::vector<String>& names, bool all) const {
  return m_pServer ? m_pServer->ListServerPresets(names, all ? 0 : m_iJobIndex) : 0;
}

void QVUISession::GetServerPresetData(const String& name, KeyValuePairList& settings, KeyValuePairList& impose,
                                      KeyValuePairList& attributes) const {
  if (m_pServer) m_pServer->GetServerPresetSettings(name, settings, impose, attributes);
}

void QVUISession::GetServerPresetDataEx(const String& name, KeyValuePairList& settings, KeyValuePairList& firstLocked,
                                        KeyValuePairList& impose, KeyValuePairList& secondLocked,
                                        KeyValuePairList& attributes) const {
  if (m_pServer) m_pServer->GetServerPresetSettingsEx(name, settings, firstLocked, impose, secondLocked, attributes);
}

int32_t QVUISession::DownloadServerPresetTemplate(const String& name, const String& path) const {
  return m_pServer ? m_pServer->GetServerPresetFile(name, path) : ZQ_FAILED;
}

bool QVUISession::IsServerPresetModified(const String& name, const String& timeStamp) const {
  KeyValuePairList settings, impose, attributes;
  GetServerPresetData(name, settings, impose, attributes);
  return FindPairValue(attributes, kPresetStampKey) != timeStamp;
}

bool QVUISession::GetCommonServerPreset(String& name, String& timeStamp) const {
  if (!m_pControlInfo || m_pJobManager->Jobs().empty()) return false;
  const PresetIdentity first = PresetIdentityOf(*m_pControlInfo, 0);
  const std::size_t count = m_pJobManager->Jobs().size();
  for (std::size_t i = 1; i < count; ++i) {
    if (!m_pJobManager->Jobs()[i]) continue;
    const PresetIdentity other = PresetIdentityOf(*m_pControlInfo, static_cast<int>(i));
    if (!PresetIsServerType(other.type) || other.name != first.name) return false;
  }
  if (!PresetIsServerType(first.type)) return false;
  name = first.name;
  timeStamp = first.stamp;
  return true;
}

// ---- the selected jobs ------------------------------------------------------------------------

bool QVUISession::IsNonAdminJob() const {
  const std::vector<int> jobs = SelectedJobs();
  if (jobs.empty()) return true;
  QVJob* record = m_pJobManager->GetJob(jobs.front());
  return !record || !record->m_bAdminJob;
}

bool QVUISession::AreSelectedJobsImposed() const { return m_pJobManager->GetJobsImposeFlag(SelectedJobs()); }

bool QVUISession::AreSelectedJobsVariableData() const { return m_pJobManager->GetJobsVDPFlag(SelectedJobs()); }

bool QVUISession::IsVDPImposeSupported() const { return m_pServer && m_pServer->JobFlags()[1]; }

bool QVUISession::GetJobTextList(std::vector<String>& texts, int32_t job) const {
  if (!IsDriverHost()) return false;
  QVJob* record = m_pJobManager->GetJob(job);
  if (!record) return false;
  texts = record->m_szVeiledKeys;
  return !texts.empty();
}

bool QVUISession::IsPresetKeyAllowed(const String& key) {
  return key.CmpNoCase(L"*num copies") != 0 && key.CmpNoCase(L"*ZQ_COPIES") != 0 && key.CmpNoCase(L"*PageSize") != 0;
}

bool QVUISession::ApplyPresetCopies(KeyValuePairList& preset) const {
  const std::vector<int> jobs = SelectedJobs();
  QVJob* record = jobs.empty() ? nullptr : m_pJobManager->GetJob(jobs.front());
  if (!record) return true;
  const String copies = FindPairValue(record->m_szSettings, L"num copies");
  if (!copies.empty()) SetPairValue(preset, StringPair(L"num copies", copies));
  preset.RemoveAll(L"PageSize", false);
  preset.RemoveAll(L"CustomPageSize", false);
  return true;
}
