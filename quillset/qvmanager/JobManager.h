// The jobs of one settings session: the records lent by the server record,
// the session's settings model and host kind, the questions about the jobs,
// the split and assembly of their key/value lists, their loading into the
// model and storing back (password settings deciphered and enciphered), and
// the per-job feature and key lists.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

class QVJob;
class ZQControlInfo;

class JobManager {
 public:
  JobManager(ZQControlInfo* model, int32_t hostKind);
  virtual ~JobManager();
  JobManager(const JobManager&) = delete;
  JobManager& operator=(const JobManager&) = delete;

  // ---- the list --------------------------------------------------------------------
  std::vector<QVJob*>& Jobs() { return m_jobs; }
  // Whether a job manager other than `self` holds the record (sessions of one
  // server share the records it lends); every manager of the process counts.
  static bool IsHeldByAnother(const QVJob* job, const JobManager* self);
  const ZQControlInfo* GetControlInfo() const { return m_pControlInfo; }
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

  // ---- per-job feature lists ------------------------------------------------------------
  // Append the feature model's list of the job index to list.
  void GetMediaMapping(int32_t index, KeyValuePairList& list) const;
  void GetOutputMapping(int32_t index, KeyValuePairList& list) const;
  void GetMappingSettings(int32_t index, KeyValuePairList& list) const;
  // The mapping's keys move to the end of list with the model's values; the
  // list keeps its own "*ZQEnhancedDV".
  void GetVariableDataMapping(int32_t index, KeyValuePairList& list) const;
  void GetPadBackCover(int32_t index, KeyValuePairList& list) const;
  void GetCoverPage(int32_t index, KeyValuePairList& list) const;
  void GetSlipSheet(int32_t index, KeyValuePairList& list) const;
  // False when the cover page takes the job's own catalog entry.
  static bool IsCoverPageOwnCatalog(const KeyValuePairList& list);
  void LoadMediaMapping(const QVJob* job, int32_t index);
  void LoadVariableDataMapping(const QVJob* job, int32_t index);
  void LoadPadBackCover(const QVJob* job, int32_t index);
  void LoadCoverPage(const QVJob* job, int32_t index);
  void LoadSlipSheet(const QVJob* job, int32_t index);

  // ---- the jobs' key lists from the model ---------------------------------------------------
  void RefreshLocks();
  void RefreshHiddenKeys();
  void RefreshLockedTabs();
  void RefreshHiddenTabs();
  void RefreshWatermarks();

  // ---- assembling a job's key/value lists --------------------------------------------------
  // Settings the model knows go to settings (every key with "*"), mixed-media
  // and chapter entries to extra; the server's own size and template words
  // become the printer description's settings. The job must be present.
  void SplitJobSettings(QVJob* job, KeyValuePairList& settings, KeyValuePairList& extra);
  // The job's pairs of paper-catalog keys (with "*"); also keeps its preset name.
  void GetJobCatalogPairs(QVJob* job, KeyValuePairList& out) const;
  void AssembleJobKeyValues(QVJob* job, KeyValuePairList& result, KeyValuePairList& extra,
                            const KeyValuePairList& base);
  void BuildJobKeyValues(int32_t index, KeyValuePairList& result, const KeyValuePairList& base);
  // The job's lists into the model: its settings and, catalog families
  // restored, its mixed-media entries. Nothing for a null job.
  void ApplyJobToModel(QVJob* job, KeyValuePairList& result, KeyValuePairList& mixedMedia,
                       const KeyValuePairList& base);
  void BuildPresetKeyValues(QVJob* job, KeyValuePairList& result, const KeyValuePairList& given);
  void AssemblePresetKeyValues(QVJob* job, KeyValuePairList& result, const KeyValuePairList& given);
  // result = base with first laid over it; true when first was not empty.
  static bool OverlayKeyValues(const KeyValuePairList& first, const KeyValuePairList& base, KeyValuePairList& result);
  bool AddMissingKeys(const std::vector<String>& keys, const KeyValuePairList& given, KeyValuePairList& result) const;
  void AddPageSizeFromCatalog(int32_t index, KeyValuePairList& list) const;
  void EnsureImposeTemplateKey(KeyValuePairList& list);
  void SetCustomSizeTexts(const std::vector<String>& texts) { m_customSizeTexts = texts; }
  bool UsesBaseKeyList() const;

  // The job's lists as the host receives them: first and third go to the
  // multi-job collection (changed values only, with the mixed-media entries).
  void GetJobKeyValues(int32_t index, KeyValuePairList& settings, KeyValuePairList& mixedMedia, bool first,
                       bool second, bool third);
  // The scale's printer-default keyword, handed in and still meant, goes
  // back as it came (the model holds it as the default's number).
  void KeepScaleDefaultKeyword(int32_t index, KeyValuePairList& settings) const;
  void KeepEmptyTexts(int32_t index, const KeyValuePairList& handed, KeyValuePairList& settings) const;

  // A job as the server hands it in carries only some of its settings: each
  // setting its loaded list leaves without a value, and that the model holds
  // no value of its own for, takes the printer description's default as the
  // job's value (and original value with the flag); a setting whose current
  // value is empty takes it as well.
  void ApplyDescriptionDefaults(int32_t index, const KeyValuePairList& settings, bool alsoOriginal);
  // Without any job (a host that handed none in) each setting whose current
  // value is empty shows the description's default.
  void ApplyDescriptionDefaultsWithoutJobs();
  // The description's default of the setting, or the first option the model
  // offers when it does not offer that one; false when there is none.
  bool DescriptionDefault(const String& key, String& value) const;

  // ---- storing jobs ----------------------------------------------------------------------------
  // The model's values of the job back into its record, password settings
  // enciphered when the description asks for it. False when a password could
  // not be enciphered: the job then holds no password value.
  bool SaveJob(int32_t index, bool editorKind);
  bool SaveJobForPlanning(int32_t index, bool editorKind);
  bool SaveAllJobs(bool editorKind);
  bool SaveAllJobsForPlanning(bool editorKind);

  // ---- forwarders to the model ---------------------------------------------------------------
  void ApplyPaperCatalogSelection(KeyValuePairList& list) const;
  void ApplyPaperCatalogId(KeyValuePairList& list) const;
  void ConvertToUserPageSize(KeyValuePairList& list) const;
  void ApplyUserPageSize(KeyValuePairList& list) const;
  void NormalizeSizeSettings(KeyValuePairList& list, bool flag) const;
  void NormalizeCustomSizes(KeyValuePairList& list) const;
  void SaveMixedMediaSettings(KeyValuePairList& list) const;
  void LoadMixedMediaSettings(KeyValuePairList& list) const;

  // ---- loading jobs into the model ------------------------------------------------------------
  // The loading flag holds the given flag while the jobs load.
  void LoadAllJobs(const KeyValuePairList& base, bool flag);
  void LoadJobsWithoutEvaluation(const KeyValuePairList& base);
  void LoadJob(QVJob* job, int32_t index, const KeyValuePairList& base);
  void CarryTabEjectTray(const KeyValuePairList& list, int32_t index);
  // With the model's password cipher switched on, each non-empty password
  // setting of the list is deciphered; a value that does not decipher stays.
  void DecipherPasswordSettings(KeyValuePairList& list) const;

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
