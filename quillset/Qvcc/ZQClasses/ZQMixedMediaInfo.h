// The job's mixed-media model as the settings controls see it: the entries of
// each job and of the shared list, and whether a setting's option conflicts
// with them.
#pragma once

#include <map>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQConstraint;
class ZQControlInfo;
class ZQOption;
class ZQSettingControl;

class ZQMixedMediaInfo {
 public:
  static const int kSharedList = -1;

  explicit ZQMixedMediaInfo(ZQControlInfo* owner);
  virtual ~ZQMixedMediaInfo() = default;

  // Whether the option of the setting conflicts with the entries of a selected
  // job or, failing that, of the shared list.
  bool CheckConstraint(ZQOption* option, ZQSettingControl* setting, ZQConstraint** constraint, int mode);
  bool CheckEntriesAgainstOption(ZQOption* option, int job, ZQSettingControl* setting,
                                 ZQConstraint** constraint, int mode);
  // The check switch, and the constraints of "*ZQMMInUse" in force.
  bool IsMixedMediaCheckActive() const;
  // "*ZQMMInUse" reads "True".
  bool IsMixedMediaInUse() const;

  // While not empty, these values stand in for the current values of their
  // keys when entries are evaluated.
  void SetTestValues(const std::vector<StringPair>& values) { m_szTestValues = values; }
  void ClearTestValues() { m_szTestValues.clear(); }
  const std::vector<StringPair>& GetTestValues() const { return m_szTestValues; }

  // Appends a copy of the entry to the job's list (-1: the shared list); it
  // takes the list's next id. Entry settings with the value "*" take the
  // job's own value of that key.
  void AddEntry(int job, const ZQMMSetting& entry);
  void ResetEntries(int job) { m_mapEntries.erase(job); }
  // Every job's entries and the shared list, for a new job.
  void Reset() {
    m_mapEntries.clear();
    m_szTestValues.clear();
  }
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
  bool GetEntry(std::size_t index, ZQMMSetting& entry, int job) const;

  bool m_bEnforceConstraints = true;

 private:
  String ResolveValue(const String& key, int job) const;

  ZQControlInfo* m_pOwner;
  std::map<int, ZQMMRangeList> m_mapEntries;
  std::vector<StringPair> m_szTestValues;
  std::vector<StringPair> m_vKeyTexts;
};
