// Per-job enabling of the model's settings across the selected jobs: for
// which of the jobs each setting and feature group may be changed.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVUIManager.h"

namespace {

bool EnablingTypeIs(const QVJob& job, std::initializer_list<const wchar_t*> types) {
  for (const wchar_t* t : types)
    if (job.m_strType.CmpNoCase(t) == 0) return true;
  return false;
}

bool EnablingAnyTrue(const std::vector<bool>& bits) {
  for (bool b : bits)
    if (b) return true;
  return false;
}

// Position by position: a job may change the setting only where both allow it.
void EnablingAnd(std::vector<bool>& bits, const std::vector<bool>& editable) {
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = bits[i] && i < editable.size() && editable[i];
}

}  // namespace

// ---- the bit lists ---------------------------------------------------------------------

void JobManager::GetKeyEditableBits(const std::vector<int>& jobs, const String& key, std::vector<bool>& bits) const {
  bits.clear();
  const bool impose = m_pControlInfo && m_pControlInfo->HasFlag(key, L"Impose");
  const bool admin = m_pControlInfo && m_pControlInfo->HasFlag(key, L"Admin");
  for (int index : jobs) {
    QVJob* job = FindJob(index);
    bool allowed = !job || !job->IsKeyLocked(key, impose, admin);
    if (m_pControlInfo && m_pControlInfo->HasFlag(key, L"GrayedOut")) allowed = false;
    bits.push_back(allowed);
  }
}

void JobManager::GetMixedMediaBits(const std::vector<int>& jobs, std::vector<bool>& bits) const {
  bits.clear();
  for (int index : jobs) {
    QVJob* job = FindJob(index);
    bits.push_back(!job || (!job->m_bMMDisabled &&
                            !(m_pControlInfo && (m_pControlInfo->IsMixedMediaInUseForJob(index) ||
                                                 m_pControlInfo->IsSubsetFinishingInUse(index)))));
  }
}

void JobManager::GetSchedulePrintBits(const std::vector<int>& jobs, std::vector<bool>& bits) const {
  bits.clear();
  for (int index : jobs) {
    QVJob* job = FindJob(index);
    bits.push_back(!job || !job->m_bSchedulePrintingDisabled);
  }
}

void JobManager::GetPadPrintingBits(const std::vector<int>& jobs, std::vector<bool>& bits) const {
  bits.clear();
  for (int index : jobs) {
    QVJob* job = FindJob(index);
    bits.push_back(!job || !(job->m_bVDPJob || job->m_bDVMasterJob));
  }
}

void JobManager::GetCoverPageBits(const std::vector<int>& jobs, std::vector<bool>& bits) const {
  bits.assign(jobs.size(), true);
}

void JobManager::GetSlipSheetBits(const std::vector<int>& jobs, std::vector<bool>& bits) const {
  bits.assign(jobs.size(), true);
}

void JobManager::GetBookletMakerBits(const std::vector<int>& jobs, std::vector<bool>& bits) const {
  bits.clear();
  for (int index : jobs) {
    QVJob* job = FindJob(index);
    bits.push_back(!job ||
                   (!EnablingTypeIs(*job, {L"tiff", L"epsf"}) && !job->m_bDVMasterJob && !job->m_bVDPJob));
  }
}

void JobManager::GetVDPMasterBits(const std::vector<int>& jobs, std::vector<bool>& bits) const {
  bits.clear();
  for (int index : jobs) {
    QVJob* job = FindJob(index);
    bits.push_back(!job || !job->m_bDVDisabled);
  }
}

void JobManager::GetSplitToRecordBits(const std::vector<int>& jobs, std::vector<bool>& bits) const {
  bits.clear();
  for (int index : jobs) {
    QVJob* job = FindJob(index);
    bits.push_back(!job || job->m_bS2REnabled);
  }
}

void JobManager::GetNUpBits(const std::vector<int>& jobs, std::vector<bool>& bits) const {
  bits.clear();
  for (int index : jobs) {
    QVJob* job = FindJob(index);
    bits.push_back(!job || (!job->m_bVDPJob && !job->m_bDVMasterJob &&
                            !EnablingTypeIs(*job, {L"qdm", L"tiff", L"epsf"})));
  }
}

void JobManager::GetSPDMappingBits(const std::vector<int>& jobs, std::vector<bool>& bits) const {
  bits.clear();
  const bool presetHost = m_iHostKind == kHostVP || m_iHostKind == kHostDW || m_iHostKind == kHostServerPreset ||
                          m_iHostKind == kHostServerPresetExplicit;
  for (int index : jobs) {
    QVJob* job = FindJob(index);
    bits.push_back(!job || presetHost || job->m_bSPDMappingEnable);
  }
}

void JobManager::GetOutProfileNonSpotBits(const String& key, const std::vector<int>& jobs,
                                          std::vector<bool>& bits) const {
  bits.clear();
  for (int index : jobs) {
    QVJob* job = FindJob(index);
    bits.push_back(job && key == L"*ZQOutProfileNonSpot" && job->IsCmykPlusSpotColorantsOnly());
  }
}

// ---- the evaluation --------------------------------------------------------------------

void JobManager::EvaluateJobs(const std::vector<int>& jobs) {
  ZQControlInfo* model = m_pControlInfo;
  if (!model) return;
  std::vector<bool> bits, editable;

  std::vector<String> keys;
  model->GetAllKeys(keys, !model->m_bBidi);
  for (const String& key : keys) {
    GetKeyEditableBits(jobs, key, bits);
    model->SetEnabledForJobs(jobs, key, bits, false);
  }

  GetMixedMediaBits(jobs, bits);
  model->SetEnabledForJobs(jobs, model->GetMixedMediaInfo() ? String(L"*ZQMMInUse") : String(), bits, true);
  GetSchedulePrintBits(jobs, bits);
  model->SetEnabledForJobs(jobs, L"*ZQIPrintTime", bits, true);

  GetPadPrintingBits(jobs, bits);
  model->DisablePadPrintingPaneForJobs(jobs, bits);
  GetCoverPageBits(jobs, bits);
  model->DisableCoverPagePaneForJobs(jobs, bits);
  GetSlipSheetBits(jobs, bits);
  model->DisableSlipSheetPaneForJobs(jobs, bits);
  GetBookletMakerBits(jobs, bits);
  model->DisableBookletMakerKeys(jobs, bits);
  GetVDPMasterBits(jobs, bits);
  model->DisableMasterKeys(jobs, bits);
  GetSplitToRecordBits(jobs, bits);
  model->DisableSplitToRecordKeys(jobs, bits);

  GetNUpBits(jobs, bits);
  model->SetEnabledForJobs(jobs, L"*ZQNUpOption", bits, true);
  model->SetEnabledForJobs(jobs, L"*ZQNUpBoundingBox", bits, true);

  // The catalog's own operation reads an empty list as every job.
  bits.clear();
  GetKeyEditableBits(jobs, L"*ZQPCMID", bits);
  if (!jobs.empty()) model->SetPaperCatalogEnablingForJobs(jobs, bits);

  GetSPDMappingBits(jobs, bits);
  model->SetSPDMappingEnabledForJobs(jobs, bits);

  // The read-only, gradation and preset-host overwrites below never enable a
  // setting for a job whose lock (or the setting's "GrayedOut") forbids it.
  const String pageSizeKey = model->GetPageSizeKey();
  GetJobsReadOnlyFlags(jobs, bits);
  const std::vector<bool> readOnlyBits = bits;
  GetKeyEditableBits(jobs, pageSizeKey, editable);
  if (EnablingAnyTrue(editable)) {
    EnablingAnd(bits, editable);
    model->SetEnabledForJobs(jobs, pageSizeKey, bits, false);
  }
  // The catalog choice follows the same flags once the model has a catalog.
  if (model->GetPaperCatalogCount() > 0 || model->GetPaperCatalogVersion() != 0) {
    bits = readOnlyBits;
    GetKeyEditableBits(jobs, L"*ZQPCMID", editable);
    EnablingAnd(bits, editable);
    model->SetEnabledForJobs(jobs, L"*ZQPCMID", bits, false);
  }

  GetJobsGradationFlags(jobs, bits);
  GetKeyEditableBits(jobs, L"*ZQCorrection", editable);
  EnablingAnd(bits, editable);
  model->SetEnabledForJobs(jobs, L"*ZQCorrection", bits, false);

  const int kind = m_iHostKind;
  if (kind != kHostDriver && kind != kHostDorAZ) {
    if (kind != kHostVKR) model->SetHiddenInDriverUI(L"*ZQUserAuthName", true);
    if (kind == kHostServerPreset || kind == kHostServerPresetExplicit)
      model->SetHiddenInDriverUI(L"*ZQIPrintTime", true);
    if (kind == kHostVP || kind == kHostDW || kind == kHostServerPreset || kind == kHostServerPresetExplicit) {
      // The first job of a preset host always edits its page size.
      GetKeyEditableBits(jobs, L"*PageSize", editable);
      EnablingAnd(bits, editable);
      if (!bits.empty()) bits[0] = true;
      model->SetEnabledForJobs(jobs, L"*PageSize", bits, false);
    }
  }

  GetOutProfileNonSpotBits(L"*ZQOutProfileNonSpot", jobs, bits);
  model->SetEnabledForJobs(jobs, L"*ZQOutProfileNonSpot", bits, true);
}
