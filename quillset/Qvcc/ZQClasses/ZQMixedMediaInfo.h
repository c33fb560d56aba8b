// The job's mixed-media model as the rest of the system sees it: which
// mixed-media features the server allows, the entry lists of the selected
// jobs and the shared list (through ZQMixedMediaSettings), the in-use key
// "*ZQMMInUse", and whether a setting's option conflicts with the entries.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQConstraint;
class ZQControlInfo;
class ZQMixedMediaSettings;
class ZQOption;
class ZQSettingControl;

// One numbered range of the template form while it is read: its label pair
// ("PaperRange", range text) and its settings and group markers.
struct ZQMMTemplateRecord {
  StringPair paperRange;
  bool hasRange = false;
  std::vector<StringPair> properties;
};
typedef std::map<int32_t, ZQMMTemplateRecord> ZQMMTemplateRecords;

class ZQMixedMediaInfo {
 public:
  static const int kSharedList = -1;

  // features: (name, host word or empty) for "ZQEnableChapter",
  // "ZQEnableSubsetFinishing", "ZQEnableMixedMediaCoverPages",
  // "ZQEnableMixedMediaInsertion", "ZQEnableMixedMediaTabs" and
  // "ZQMixedMediaEnforceConstraints"; a feature is on when its value is not
  // empty. Creates "*ZQMMInUse" (False/True, default "False") when the model
  // has no such setting.
  ZQMixedMediaInfo(ZQControlInfo* owner, const std::vector<StringPair>& features = {});
  virtual ~ZQMixedMediaInfo();
  ZQMixedMediaInfo(const ZQMixedMediaInfo&) = delete;
  ZQMixedMediaInfo& operator=(const ZQMixedMediaInfo&) = delete;

  String GetPageSizeKey() const;
  String GetCustomSizeKey() const;
  const ZQMixedMediaSettings* GetSettings() const { return m_pSettings; }
  ZQMixedMediaSettings* GetSettings() { return m_pSettings; }

  // ---- In-use key ----
  // Whether the job's list (-1: the shared list) counts as mixed media.
  bool IsMixedMediaInUse(int job) const;
  // Writes the in-use decision as the original value (-1: the default, then
  // each selected job's original value) or as the current value.
  ZQResult UpdateInUseKeyDefault(int job);
  ZQResult UpdateInUseKey(int job);

  // ---- Constraint check ----
  // Whether the option of the setting conflicts with the entries of a selected
  // job or, failing that, of the shared list.
  bool CheckConstraint(ZQOption* option, ZQSettingControl* setting, ZQConstraint** constraint, int mode);
  bool CheckEntriesAgainstOption(ZQOption* option, int job, ZQSettingControl* setting,
                                 ZQConstraint** constraint, int mode);
  // The enforcement feature, and the option flag of "*ZQMMInUse".
  bool IsConstraintCheckOn() const;
  // "*ZQMMInUse" reads "True".
  bool IsInUseKeyOn() const;
  // True when setting "*ZQMMInUse" to "True" was refused by a conflict.
  bool TurnInUseKeyOn();

  // While not empty, these values stand in for the current values of their
  // keys when entries are evaluated.
  void SetTestValues(const std::vector<StringPair>& values) { m_szTestValues = values; }
  void ClearTestValues() { m_szTestValues.clear(); }
  const std::vector<StringPair>& GetTestValues() const { return m_szTestValues; }

  // ---- Entries ----
  // The entry's kind, settings and active range text; inserts carry their
  // insertion marks. False past the last entry or for an unknown job.
  bool GetEntry(int32_t index, int32_t& kind, std::vector<StringPair>& settings, String& text, int job) const;
  bool GetEntry(std::size_t index, ZQMMSetting& entry, int job) const;
  // Adds to every selected job's list and the shared list.
  int32_t AddEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText, bool insertBefore,
                   int32_t insertCount);
  // Appends a copy of the entry to one list; it takes the list's next id.
  int32_t AddEntry(int job, const ZQMMSetting& entry);
  int32_t UpdateEntry(int32_t index, const std::vector<StringPair>& settings, const String& rangeText,
                      bool insertBefore, int32_t insertCount, bool clearPageRange, int job);
  void RemoveEntry(int32_t index);
  void ResetEntries(int job, bool coversOnly = false);
  void ResetAllLists();
  bool ReadEntry(int32_t index, std::vector<StringPair>& settings, String& rangeText, bool& insertBefore,
                 int32_t& insertCount, int job) const;
  bool HasFrontCover(int job) const;
  bool HasBackCover(int job) const;
  // Every list and the test values, for a new job.
  void Reset();

  // Writes "*ZQSubsetFinishingInUse" of the job (-1: the current value and
  // every selected job) from whether a document entry of its list has a range.
  ZQResult UpdateSubsetFinishingInUse(int job);
  // Positions of the settings whose key, less its "*", begins with PageRange,
  // SheetRange, StapleSet, FoldSet or PunchSet or is FinishDef,
  // FinishPageRange, FinishSheetRange or FinishCount.
  static void FindSubsetFinishingKeys(const std::vector<StringPair>& settings, std::vector<std::size_t>& positions);
  // The display text of a mixed-media key; ZQ_FAILED when unknown.
  ZQResult GetKeyText(const String& key, String& text) const;
  void SetKeyText(const String& key, const String& text);

  // ---- Forwarders to the lists of the selected jobs ----
  ZQResult GetKeysForKind(int32_t kind, std::vector<String>& keys) const;
  ZQResult GetRangeKeys(std::vector<String>& keys) const;
  // Bits: 2 range entries, 1 covers, 4 blank inserts, 8 tab media.
  void GetGroupKeys(std::vector<String>& keys, uint32_t groups, bool asText) const;
  void RemoveDocumentEntries(int job);
  ZQResult GetChapterText(String& text) const;
  void SetSharedChapterText(const String& text);
  void SetChapterText(const String& text, int job);
  ZQResult GetSubsetFinishingFlag(bool& flag) const;
  void SetSubsetFinishingFlag(bool flag, int job);
  int32_t GetFrontCoverSettings(std::vector<StringPair>& out, int job) const;
  int32_t GetBackCoverSettings(std::vector<StringPair>& out, int job) const;
  int32_t SetFrontCoverSettings(const std::vector<StringPair>& settings);
  int32_t SetBackCoverSettings(const std::vector<StringPair>& settings);
  int32_t GetTabSetSettings(std::vector<StringPair>& out, int job) const;
  int32_t SetTabSetSettings(const std::vector<StringPair>& settings, int job);
  bool GetSharedEntry(int32_t index, std::vector<StringPair>& settings, String& rangeText) const;
  bool GetEntrySettings(int32_t id, std::vector<StringPair>& settings) const;
  bool SetSharedEntrySetting(int32_t id, const StringPair& pair);
  // The entry of a range the host fixed: always a new shared entry, which
  // no other range joins (ZQMixedMediaSettings::AddFixedRangeEntry).
  int32_t FindOrAddSharedEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                               int32_t index);
  int32_t FindOrAddFinishEntry(int32_t& id, const std::vector<StringPair>& settings, bool add);
  bool AppendRangesById(const std::vector<StringPair>& pairs);
  bool ResetRangesById(const std::vector<StringPair>& pairs);
  bool RebuildSharedEntries(const std::vector<StringPair>& pairs);
  bool GetCoversPaired() const;
  void SetCoversPaired(bool flag);
  bool GetSameTabTextAttributes() const;
  void SetSameTabTextAttributes(bool flag);
  void SetTabCutCount(int32_t count);
  void CopyListToAllJobs(const ZQMMRangeList& list);
  bool ApplyDocumentRangePairs(const std::vector<StringPair>& pairs);
  bool WriteFinishSets(std::vector<StringPair>& out, bool flag) const;
  bool WriteFinishKeys(std::vector<StringPair>& out) const;
  bool ConvertLegacyTabs();

  // ---- Labels, imposition covers, finishing limits ----
  // 1 with the label of a key that is no setting of its own, else ZQ_FAILED.
  static ZQResult GetEntryKeyLabel(const String& key, String& label);
  bool FindImposeCoverEntry(int32_t& kind, std::vector<StringPair>& settings, int job) const;
  bool CheckDocumentFinishConstraints(int32_t id, std::vector<StringPair> settings, int32_t& flags) const;
  bool UsesTabShift(const std::vector<String>& keys) const;
  static std::vector<int32_t> FindFinishingDefinitionPairs(const std::vector<StringPair>& pairs);
  // Entries whose own page size is neither the job's nor its Z-fold partner
  // lose it and follow the job again.
  void ResetEntryPageSizes(int job);

  // ---- Job-level settings and the insert type ----
  static void GetJobKeyDefaults(std::vector<StringPair>& out);
  // Appends the job's values of the job-level mixed-media settings that have
  // one. They are synthetic settings and so not in the job's ordinary list.
  void GetKeyValues(std::vector<StringPair>& out, int job) const;
  // Appends the finish-set groups of the job's list (finishing sets, no ids).
  bool GetFinishSet(std::vector<StringPair>& out, int job) const;
  void ApplyJobKeyDefaults();
  const ZQOption* FindInsertTypeOption(const String& keyword) const;
  ZQResult SetInsertType(const String& value, bool optionFlag);
  ZQResult ClearInsertType() { return SetInsertType(L"None", true); }

  // ---- Option availability and conflicts of entries ----
  // Appends the options an entry may take ("*"/"-1" stands for the job's own
  // value); ZQ_FAILED when the key names no option setting.
  ZQResult GetAllowedOptions(const String& key, std::vector<String>& texts, std::vector<String>& keywords,
                             const ZQOption* constraining, bool configuration) const;
  const ZQOption* GetTabConflictOption(const String& key) const;
  bool EntryConflictsWithOption(ZQOption* option, ZQSettingControl* setting, const std::vector<StringPair>& entry,
                                ZQConstraint** constraint, bool verdict, bool mode) const;
  // Lends the constraints of the entries' options to "*ZQMMInUse" "True"
  // until DetachEntryConstraints.
  void AttachEntryConstraints(int job, bool saved);
  void DetachEntryConstraints();

  // ---- Entry option lists and tab page sizes ----
  bool IsTabPageSize(const StringPair& size) const;
  ZQResult GetOptionsForKind(const String& key, std::vector<String>& texts, std::vector<String>& keywords,
                             int32_t kind) const;
  ZQResult GetBlankInsertOptions(const String& key, std::vector<String>& texts, std::vector<String>& keywords) const;
  ZQResult GetCoverOptions(const String& key, std::vector<String>& texts, std::vector<String>& keywords) const;
  ZQResult GetTabOptions(const String& key, std::vector<String>& texts, std::vector<String>& keywords) const;
  ZQResult GetEntryOptions(const String& key, std::vector<StringPair>& out, bool tabShift) const;

  // ---- Fitting entry settings and the constraint-free choice ----
  ZQResult FitEntrySettings(int32_t kind, std::vector<StringPair>& settings, bool preferDefault) const;
  ZQResult FitTabMediaSettings(std::vector<StringPair>& settings, int32_t height) const;
  ZQResult FindConstraintFreeValues(const std::vector<std::vector<String>>& candidates, std::vector<int>& positions,
                                    std::vector<StringPair>& settings) const;
  bool AddSharedEntries(int32_t kind, const String& rangeText, std::vector<int32_t>* tabs, bool flag);
  bool RefreshDefaultMedia(int32_t kind);
  String GetTabstockMediaType() const;
  String FindTabPageSize(int32_t height) const;

  // ---- Template form ----
  // "RangeNum", "RangeProp", "MM_A", "SheetRange" or "PageRange" at the start.
  static bool IsTemplateKey(const String& key);
  // Replaces the template-form list by definition pairs.
  void ReadTemplateRanges(std::vector<StringPair>& pairs) const;
  void AttachGroupSettings(ZQMMTemplateRecords& records, const std::vector<StringPair>& groups) const;
  // Records in ascending range number; a number that had no "RangeNum" pair
  // names no range and is left out.
  void EmitRangesAsList(ZQMMTemplateRecords& records, std::vector<StringPair>& out) const;
  void NormalizeCustomPageSize(std::vector<StringPair>& settings) const;
  // The family id of a range's "*ZQPCMGID" goes back into its "*ZQPCMID";
  // empty and wildcard settings are dropped and properties renumbered.
  void RestoreRangeCatalogFamilies(std::vector<StringPair>& pairs) const;
  // The other way: a range's family id and size name become the member id,
  // the family id kept as "ZQPCMGID".
  void ResolveRangeCatalogMembers(std::vector<StringPair>& pairs) const;
  // Per family id, the member ids and size names that the ranges use.
  void CollectRangeCatalogFamilies(const std::vector<StringPair>& pairs,
                                   std::map<String, std::vector<StringPair>>& families) const;
  // Replaces the definition pairs by the template form.
  void WriteTemplateRanges(std::vector<StringPair>& pairs) const;
  static bool MovePrePrintedCoverTypeLast(std::vector<StringPair>& pairs, size_t count, size_t start);
  static String MakeRangeNumKey(int32_t& counter);
  static String MakeRangePropKey(int32_t range, int32_t& property);
  // The key without its first character, ":" and the value; an empty key
  // gives the value alone.
  static String MakeRangePropValue(const String& key, const String& value);
  static bool IsTabTextKey(const String& key);
  static String MakeGroupKey(int32_t group);
  static String MakeGroupSettingKey(const String& key, int32_t group);
  static int32_t FindRangePropEnd(int32_t range, const std::vector<StringPair>& pairs);
  // Kickout ranges for the cuts that the written tabs leave empty in their
  // last set.
  void CompleteTabSet(int32_t tabs, int32_t cuts, int32_t counter, int32_t mediaRange, const StringPair& eject,
                      const String& pagesText, std::vector<StringPair>& pairs) const;

  // ---- Page sizes of wrap-cover booklets ----
  void UpdateWrapCoverSizes(const String& key, std::vector<String>& sizes) const;
  void BuildWrapCoverSizes(const String& key, std::vector<String>& sizes) const;

  bool m_bEnableChapter = false;
  bool m_bEnableSubsetFinishing = false;
  bool m_bFinishingReady = false;
  bool m_bEnableCoverPages = false;
  bool m_bEnableTabs = false;
  bool m_bEnableInsertion = false;
  bool m_bEnforceConstraints = false;
  bool m_bBookletMixedMedia = false;

 private:
  // The owner and the lists stay behind GetSettings: a const record lends
  // neither writable.
  friend class ZQMixedMediaSettings;
  ZQControlInfo* m_pControlInfo = nullptr;  // not owned
  ZQMixedMediaSettings* m_pSettings = nullptr;

  void CreateInUseSetting();

  std::vector<StringPair> m_szTestValues;
  std::vector<StringPair> m_vKeyTexts;
};
