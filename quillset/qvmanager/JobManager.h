// The jobs of one settings session: the records lent by the server record,
// the session's settings model and host kind, the questions about the jobs,
// the password cipher of stored settings and the paper-catalog and colorant
// key steps of the settings split.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

class QVJob;
class ZQControlInfo;

class JobManager {
 public:
  JobManager(ZQControlInfo* model, int32_t hostKind);
  virtual ~JobManager() = default;
  JobManager(const JobManager&) = delete;
  JobManager& operator=(const JobManager&) = delete;

  // ---- the list --------------------------------------------------------------------
  std::vector<QVJob*>& Jobs() { return m_jobs; }
  ZQControlInfo* GetControlInfo() const { return m_pControlInfo; }
  int32_t GetHostKind() const { return m_iHostKind; }
  void SetImposeWindow(bool on) { m_bImposeWindow = on; }
  bool IsImposeWindow() const { return m_bImposeWindow; }
  bool IsLoading() const { return m_bLoading; }
  bool IsSkipUserPageSize() const { return m_bSkipUserPageSize; }
  const String& GetSubsetFinishingText() const { return m_strSubsetFinishing; }
  bool IsSubsetFinishingKept() const { return m_bSubsetFinishingKept; }

  int32_t GetJobOriginalNumPages(int32_t index) const;
  bool IsJobRippedById(const String& id) const;
  void ApplyImposeResult(int32_t index, const KeyValuePairList& extra);

  // ---- single job ------------------------------------------------------------------
  QVJob* GetJob(int32_t index) const;
  const String& GetJobID(int32_t index) const;
  const String& GetJobName(int32_t index) const;
  String GetJobFormat(int32_t index) const;
  bool IsJobPrintable(int32_t index) const;
  bool IsJobReadyToPlan(int32_t index) const;
  bool IsLocalArchivedJob(int32_t index) const;
  bool IsLocalArchivedJobExists(int32_t index) const;
  bool IsJobImposable(int32_t index) const;
  const std::vector<String>& GetLocks(int32_t index) const;
  const std::vector<String>& GetShowHideKeys(int32_t index) const;
  // -1: the selected jobs' common size, empty when they differ.
  String GetJobDocSize(int32_t index) const;
  bool IsImposeCanModifyJobUpdated(int32_t index) const;
  bool ImposeCanModifyJob(int32_t index) const;
  void SetImposeCanModifyJob(int32_t index, bool value);
  bool IsJobDVDisabled(int32_t index) const;
  // Case-sensitive; -1 when no job carries the id.
  int32_t GetJobIndex(const String& id) const;

  // ---- over index lists ------------------------------------------------------------
  bool GetJobsImposeFlag(const std::vector<int>& jobs) const;
  bool GetJobsVDPFlag(const std::vector<int>& jobs) const;
  bool IsAnyJobPrintable(const std::vector<int>& jobs) const;
  bool IsAnyJobReadyToPlan(const std::vector<int>& jobs) const;
  bool IsAnyJobRipped(const std::vector<int>& jobs) const;
  bool IsAnyLocalArchivedJob(const std::vector<int>& jobs) const;
  bool DoLocalArchivesExist(const std::vector<int>& jobs) const;
  void GetJobsReadOnlyFlags(const std::vector<int>& jobs, std::vector<bool>& flags) const;
  void GetJobsGradationFlags(const std::vector<int>& jobs, std::vector<bool>& flags) const;

  // ---- selected jobs ---------------------------------------------------------------
  void GetSelectedJobStatusText(String& text) const;
  bool HaveSelectedJobsSpineWidth() const;
  bool GetSelectedJobsSpineWidth(String& width) const;
  void GetJobPresetNames(std::vector<String>& names) const;

  // ---- stored settings --------------------------------------------------------------
  // With the model's password cipher switched on, every non-empty value of a
  // password setting in list is replaced by its cipher text, and the marker
  // pair "*ZQEngAuthPwdEncrypted" is appended when a password setting was
  // present. The key and chain block are the server's texts. False when a
  // password could not be enciphered (no usable key, an unknown algorithm, a
  // failing cipher): then no password value is left in the list at all.
  bool EncipherPasswordSettings(KeyValuePairList& list, const String& keyText, const String& chainText) const;

  // ---- the settings split's key steps -------------------------------------------------
  void AddPaperCatalogKeys(int32_t index, KeyValuePairList& list) const;
  void NormalizeSpecialtyColorantKeys(KeyValuePairList& list) const;

 private:
  QVJob* FindJob(int32_t index) const;

  ZQControlInfo* m_pControlInfo;
  int32_t m_iHostKind;
  bool m_bImposeWindow = false;
  std::vector<int> m_selected;
  std::vector<QVJob*> m_jobs;
  bool m_bSkipUserPageSize = false;
  bool m_bLoading = false;
  String m_strSubsetFinishing;
  bool m_bSubsetFinishingKept = false;
  std::vector<String> m_customSizeTexts;

  // Imposition and per-job enabling
 public:
  // Appends the job's imposition pairs (keys beginning with "ZQImp" after one
  // leading "*"); empty extra settings are first filled from the settings.
  void GetJobImposeSettings(int32_t index, KeyValuePairList& list);
  // The leading number of the key's value (tried again without its "*"), or
  // from the booklet setting: 3 for a "TwoUp" booklet, else 1.
  int32_t GetImposeBinding(const KeyValuePairList& list, const String& key) const;
  void ClearImposeSettings(const std::vector<int>& jobs);
  void RefreshJobs(const std::vector<int>& jobs);
  void RestoreDefaultExtraSettings(int32_t index);
  void ApplyExtraSettings(int32_t index);
  // True for an index that names no job.
  bool IsPresetNameChanged(int32_t index) const;
  // True for a server preset without a template text.
  bool GetServerPresetTemplate(int32_t index, String& templateText) const;

  // Sets the model's per-job enabled bits of every setting over the jobs.
  void EvaluateJobs(const std::vector<int>& jobs);
  // One bit per listed job, true where the setting may change for it.
  void GetKeyEditableBits(const std::vector<int>& jobs, const String& key, std::vector<bool>& bits) const;
  void GetMixedMediaBits(const std::vector<int>& jobs, std::vector<bool>& bits) const;
  void GetSchedulePrintBits(const std::vector<int>& jobs, std::vector<bool>& bits) const;
  void GetPadPrintingBits(const std::vector<int>& jobs, std::vector<bool>& bits) const;
  void GetCoverPageBits(const std::vector<int>& jobs, std::vector<bool>& bits) const;
  void GetSlipSheetBits(const std::vector<int>& jobs, std::vector<bool>& bits) const;
  void GetBookletMakerBits(const std::vector<int>& jobs, std::vector<bool>& bits) const;
  void GetVDPMasterBits(const std::vector<int>& jobs, std::vector<bool>& bits) const;
  void GetSplitToRecordBits(const std::vector<int>& jobs, std::vector<bool>& bits) const;
  void GetNUpBits(const std::vector<int>& jobs, std::vector<bool>& bits) const;
  void GetSPDMappingBits(const std::vector<int>& jobs, std::vector<bool>& bits) const;
  void GetOutProfileNonSpotBits(const String& key, const std::vector<int>& jobs, std::vector<bool>& bits) const;
};
