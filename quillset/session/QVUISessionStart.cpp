// The session's full start over the server's job entry, its preparation for
// a host's window, the saved window arrangement, the job saves by host kind
// and the small queries beside them.
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/RecordMerge.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"

namespace {

// OPD hosts and VKR store a job's values in the editor's form.
bool StartEditorKind(int32_t kind) { return kind == kHostOPD || kind == kHostOPD2 || kind == kHostVKR; }

void StartHide(ZQControlInfo& model, const String& key) { model.SetHiddenInDriverUI(key, true); }

}  // namespace

bool QVUISession::HasCustomImposition(int32_t position) const {
  if (!m_pControlInfo || position < 0) return false;
  std::vector<int> selected;
  m_pControlInfo->GetSelectedJobs(selected);
  if (static_cast<std::size_t>(position) >= selected.size()) return false;
  QVJob* job = m_pJobManager->GetJob(selected[position]);
  return job && job->IsImposedWithoutTemplate();
}

void QVUISession::SaveJobs() {
  const int32_t kind = GetHostKind();
  m_pJobManager->SaveAllJobs(StartEditorKind(kind));
  if (kind == kHostVP || kind == kHostServerPreset || kind == kHostVKR) m_pJobManager->RefreshLocks();
  if (kind == kHostVKR) {
    m_pJobManager->RefreshHiddenKeys();
    m_pJobManager->RefreshLockedTabs();
    m_pJobManager->RefreshHiddenTabs();
  } else if (kind == kHostDriver || kind == kHostDorAZ) {
    m_pJobManager->RefreshWatermarks();
  }
}

void QVUISession::UpdateJobs() {
  if (!m_pServer) return;
  const int32_t kind = GetHostKind();
  // Saving for planning also marks each job's make-ready state.
  m_pJobManager->SaveAllJobsForPlanning(StartEditorKind(kind));
  if (kind == kHostVP || kind == kHostServerPreset)
    m_pJobManager->RefreshLocks();
  else if (IsDriverHost())
    m_pJobManager->RefreshWatermarks();
  HandJobListToServer();
}

void QVUISession::LoadJobSettings() {
  if (!m_pServer || !m_pControlInfo) return;
  ZQControlInfo& model = *m_pControlInfo;
  ApplyJobEntry();
  m_pServer->RefreshJobSettings();
  // The start-up noted whether the server offers tabs.
  if (m_pServer->JobFlags()[5]) model.DisableMixedMediaTabs(true);
  // The server keeps owning the records it handed in; the job manager shares them.
  SyncJobList();
  const int32_t kind = GetHostKind();
  std::vector<String> sizes;
  UpdateCustomPrintSize(sizes);
  if (kind == kHostDorAZ) UpdateCustomDocumentSize();
  m_pJobManager->SetCustomSizeTexts(sizes);
  RebuildPaperCatalogOptions();
  const bool impose = kind != kHostVKR && IsImpositionHost() && m_pServer->IsImposePluginInstalled();
  m_pJobManager->LoadAllJobs(GetJobEntry(), impose);
  UpdateColorantNames();

  const bool serverBound = model.IsOnline();
  if (kind != kHostOPD2) ApplyGraphicArtsRules();
  if (IsDriverHost()) {
    // The customisation host edits what the job hides: there the keys stay
    // in the window, marked not shown by the job's load.
    if (QVJob* first = kind != kHostVKR ? m_pJobManager->GetJob(0) : nullptr)
      for (const String& key : first->m_szHiddenKeys) StartHide(model, key);
    if (!serverBound) {
      StartHide(model, L"*ZQCurveAdjust");
      StartHide(model, L"*ZQSizeName");
    }
  }
  model.HideColorantRipKeys();
  model.CopyColorantOptionsToJobs();
  StartHide(model, L"*ZQColorantHelpKey");
  StartHide(model, L"*ZQColorantDispString");
  if (!serverBound) model.HideHuecraftSettings();
  if (!serverBound || !IsTrimmerProfileOn()) {
    StartHide(model, L"*ZQEngageTU510");
    std::vector<String> keys;
    model.GetSubGroupKeys(L"KDFinishing", L"KDFinisherProfile", keys);
    for (const String& key : keys) StartHide(model, key);
  }
}

void QVUISession::ApplyGraphicArtsRules() {
  ZQControlInfo& model = *m_pControlInfo;
  QVServer& server = *m_pServer;
  const bool bound = model.IsOnline();
  auto attribute = [&model](const wchar_t* key) { return FindPairValue(model.m_szZQSpecialOptions, key) == L"True"; };
  auto feature = [&server, bound](const char* name) { return bound && server.IsFeatureEnabled(name); };

  bool trapping = true;
  if (bound) {
    String value;
    trapping = server.JobFlags()[3] || (model.GetCurrentValue(L"*ZQTrappingOpt", value) >= 0 && value == L"True");
  }
  model.HideFeatureOptions();
  const bool describedTintpoint = !bound && attribute(L"*ZQTintpointAvailable");
  const bool expertShown = attribute(L"*ZQShowStandardPackageControls");
  if (expertShown) ShowColorExpertKeys();
  const bool first = feature("GA_FEATURE_SET"), second = feature("GA2_FEATURE_SET");
  const bool halftone = !feature("BlackAndWhite") && (feature("GA1_HALFTONE") || feature("GA2_HALFTONE"));
  const bool tintpoint = server.JobFlags()[4] || describedTintpoint;
  model.ShowGraphicArtsOptions(first, second, tintpoint, trapping, true, halftone);
  if ((feature("GA_EMBEDDED_PLUS") || feature("GA_EMBEDDED")) && !expertShown)
    model.SetHiddenInDriverUI(L"*ZQMltClrPrntMap", false);
  if (bound && model.IsHiddenInDriverUI(L"*ZQMltClrPrntMap") && server.IsMultiColorMap())
    model.SetHiddenInDriverUI(L"*ZQMltClrPrntMap", false);
  if (bound && model.IsHiddenInDriverUI(L"*ZQSubstColors") && server.IsFeatureEnabled("GA2_SUBSTITUTECOLOR"))
    model.SetHiddenInDriverUI(L"*ZQSubstColors", false);
  model.ShowPackageOptions();
  model.ShowSettingsForValue(L"*ZQEmbeddedPackageOpt");
  model.ShowSettingsForValue(L"*ZQGAEmbeddedFeatureOpt");
  model.ApplyDynamicVisibility();
  const int32_t kind = GetHostKind();
  if (kind == kHostDriver || kind == kHostDorAZ) {
    StringPair page(L"*PageSize", String());
    if (model.GetJobValue(0, page) >= 0) model.CopyPageSizeConstraintsToPrintSize(page.value);
  }
  model.HideSPDMappingKeys(server.IsSpdMappingEnabled());
}

bool QVUISession::GetMailboxNames(KeyValuePairList& names) const {
  if (!m_pControlInfo || !m_pControlInfo->FindControl(L"*ZQMailboxNum") || !m_pServer) return false;
  // The server's entry for the device's localised mailbox names.
  return m_pServer->GetLocalizedStrings(m_iJobIndex, names) == 0;
}

void QVUISession::LoadUIConfiguration() {
  if (!m_pUIConfig || !m_pResourceManager) return;
  // The resource manager's folder is one sanitised component below the data folder.
  const String path = m_pResourceManager->GetUIConfigPath();
  std::vector<StringPair> pairs;
  const bool read = m_pControlInfo && m_pControlInfo->ReadXmlKeyValues(path, pairs) >= 0;
  std::error_code error;
  const std::filesystem::path file(std::string(path.utf8_str()));
  const auto kind = std::filesystem::symlink_status(file, error).type();
  m_bUIConfigWritable = read || kind == std::filesystem::file_type::not_found ||
                        (kind == std::filesystem::file_type::regular && std::filesystem::file_size(file, error) == 0);
  m_uiConfigStored.clear();
  zqn_ap_internal_framework::RecordIds ids;
  for (const StringPair& p : pairs) m_uiConfigStored.emplace(ids.Next(p.key.ToStdWstring()), p.value);
  m_pUIConfig->Reset();
  m_pUIConfig->LoadFrom(KeyValuePairList(pairs.begin(), pairs.end()));
  uint32_t colour = 0;
  if (m_pControlInfo && m_pControlInfo->GetConstraintTextColour(colour)) {
    m_pUIConfig->m_themeColour.red = static_cast<uint8_t>(colour & 0xFF);
    m_pUIConfig->m_themeColour.green = static_cast<uint8_t>((colour >> 8) & 0xFF);
    m_pUIConfig->m_themeColour.blue = static_cast<uint8_t>((colour >> 16) & 0xFF);
    m_pUIConfig->m_themeColour.alpha = 255;
  }
}

void QVUISession::ShowMasterName(void* parent, const String& option) const {
  // The server reads the master options from the model.
  if (!m_pServer || !m_pControlInfo) return;
  QVSessionFrame* frame = GetMainUI();
  if (!frame) return;
  frame->ShowMasterPreview(parent, m_pServer->GetMasterNameForOption(m_pControlInfo, option), true, true);
}

// ---- a host's session prepared for its window ---------------------------------

namespace {

// The job entry the session works on: its own index, else the first job.
QVJob* EntryOfSession(QVServer& server, int32_t index) {
  std::vector<QVJob*>& jobs = server.Jobs();
  if (jobs.empty()) return nullptr;
  if (index >= 0 && static_cast<std::size_t>(index) < jobs.size() && jobs[index]) return jobs[index];
  return jobs[0];
}

void SetEntryValue(QVJob& job, const String& key, const String& value) {
  if (key.empty()) return;
  for (StringPair& p : job.m_szSettings)
    if (p.key == key) {
      p.value = value;
      return;
    }
  job.m_szSettings.push_back(StringPair(key, value));
}

}  // namespace

void QVUISession::PrepareForHost(const String& unit, const String& hostDialogName, bool firstTime) {
  QVServer* server = m_pServer;
  ZQControlInfo* model = m_pControlInfo;
  // The unit reaches the job's load through its entry; the entry the host
  // reads back gets its own unit pairs (or none) again once the job is loaded.
  QVJob* entry = server && model ? EntryOfSession(*server, m_iJobIndex) : nullptr;
  KeyValuePairList handedUnits;
  if (entry)
    for (const StringPair& p : entry->m_szSettings)
      if (p.key == model->GetCustomPrintUnitsKey() || p.key == model->GetCustomUnitsKey()) handedUnits.push_back(p);
  if (server && model) {
    model->SetSizeUnits(unit);
    if (entry) {
      SetEntryValue(*entry, model->GetCustomPrintUnitsKey(), unit);
      SetEntryValue(*entry, model->GetCustomUnitsKey(), unit);
    }
  }
  if (m_pUIManager) m_pUIManager->SetHostDialogName(hostDialogName);
  if (firstTime)
    SyncJobList();
  else
    LoadJobSettings();
  if (entry && server && EntryOfSession(*server, m_iJobIndex) == entry) {
    entry->m_szSettings.RemoveAll(model->GetCustomPrintUnitsKey(), false);
    entry->m_szSettings.RemoveAll(model->GetCustomUnitsKey(), false);
    entry->m_szSettings.insert(entry->m_szSettings.end(), handedUnits.begin(), handedUnits.end());
  }
  // A host's session edits the jobs it handed in: without a selection (the
  // job list of a window makes one) every job is selected and merged.
  std::vector<int> selected;
  if (model) model->GetSelectedJobs(selected);
  if (model && selected.empty() && server && !server->Jobs().empty() && model->GetMultiJobInfo()) {
    for (std::size_t i = 0; i < server->Jobs().size(); ++i) selected.push_back(static_cast<int>(i));
    model->SetSelectedJobs(selected);
  }
  // A custom page size given as its text becomes the size's settings.
  if (model && server) QVServer::TakeCustomSizeTexts(*model, server->Jobs());
  // The selected jobs' values are the model's: its constraints are those of
  // the host's job (unmerged, no value of a job would be in effect).
  if (model && !selected.empty() && model->GetMergedJobs().empty()) {
    QVServer::KeepShownValuesOfUnnamedSettings(*model, selected);
    model->MergeSelectedJobValues();
  }
  // A job as the server hands it in names only some settings: the others
  // show the server's or the description's default, not "no value".
  if (model && server) QVServer::FillNoValueSettings(*model);
}

bool QVUISession::ApplyHostJobSettings(KeyValuePairList list) {
  ZQControlInfo* model = m_pControlInfo;
  if (!model) return false;
  for (StringPair& p : list)
    if (!p.key.StartsWith(L"*")) p.key.Prepend(L"*");
  if (GetHostKind() == kHostDorAZ) {
    std::vector<int> jobs;
    model->GetSelectedJobs(jobs);
    for (int job : jobs) ApplyPageSizeList(list, job, false, true);
    model->ApplyPaperCatalogId(list);
  }
  if (SetKeyValueList(list, false, true) < 0) return false;
  if (QVMainFrame* frame = m_pUIManager ? m_pUIManager->GetMainUI() : nullptr) frame->RefreshFromSettings();
  return true;
}
