// The job's mixed-media model as the rest of the system sees it: which
// mixed-media features the server allows, the entry lists of the selected
// jobs and the shared list (through ZQMixedMediaSettings), the in-use key
// "*ZQMMInUse", and whether a setting's option conflicts with the entries.
#pragma once

#include <cstdint>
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
  ZQMixedMediaSettings* GetSettings() const { return m_pSettings; }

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

  // Writes "*ZQSubsetFinishingInUse" of the job (-1: the current value) from
  // whether one of its entries carries subset finishing.
  void UpdateSubsetFinishingInUse(int job);
  // Positions of the settings whose key, less its "*", begins with PageRange,
  // SheetRange, StapleSet, FoldSet or PunchSet or is FinishDef,
  // FinishPageRange, FinishSheetRange or FinishCount.
  static void FindSubsetFinishingKeys(const std::vector<StringPair>& settings, std::vector<std::size_t>& positions);
  // The display text of a mixed-media key; ZQ_FAILED when unknown.
  ZQResult GetKeyText(const String& key, String& text) const;
  void SetKeyText(const String& key, const String& text);

  bool m_bEnableChapter = false;
  bool m_bEnableSubsetFinishing = false;
  bool m_bFinishingReady = false;
  bool m_bEnableCoverPages = false;
  bool m_bEnableTabs = false;
  bool m_bEnableInsertion = false;
  bool m_bEnforceConstraints = false;
  bool m_bBookletMixedMedia = false;
  ZQControlInfo* m_pControlInfo = nullptr;  // not owned
  ZQMixedMediaSettings* m_pSettings = nullptr;

 private:
  void CreateInUseSetting();
  String ResolveValue(const String& key, int job) const;

  std::vector<StringPair> m_szTestValues;
  std::vector<StringPair> m_vKeyTexts;
};
