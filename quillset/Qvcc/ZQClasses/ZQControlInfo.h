// The job-settings model of one printer and its jobs: it owns the group tree
// and through it every setting control, and the records beside them. Every
// part of the system reads and writes a job's settings through it by key.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQConstraint;
class ZQConstraintHandler;
class ZQControl;
class ZQCustomSizeInfo;
class ZQGroupControl;
class ZQHuecraftExpertInfo;
class ZQIconInfo;
class ZQMixedMediaInfo;
class ZQMultiJobInfo;
class ZQOption;
class ZQOptionControl;
class ZQPaperCatalogFamilyInfo;
class ZQSettingControl;
struct ZQIconEntry;

// Splits the text at its first blank and reads each side as a number of points
// in thousandths; without a blank the height is not written. False when a side
// is not a number (its output is then 0).
bool ParseSizePair(int32_t& width, int32_t& height, const String& text);

class ZQControlInfo {
 public:
  // The three numbers are read once and copied.
  ZQControlInfo(bool convert, bool bidi, int& scope, int& pdl, int& lang, bool makeReady);
  virtual ~ZQControlInfo();
  ZQControlInfo(const ZQControlInfo&) = delete;
  ZQControlInfo& operator=(const ZQControlInfo&) = delete;

  // ---- Controls and the group tree ----
  ZQControl* FindControl(const String& key) const;
  // The control when it carries values (kind not 0), else none.
  ZQSettingControl* FindSettingControl(const String& key) const;
  ZQOptionControl* FindOptionControl(const String& key) const;
  // Type codes 1, 2, 4, 5, 17, 31: option setting; 3, 6: value setting; 7: note
  // (1024 characters). None for another code, or when the key is registered
  // already (the new control is then discarded).
  ZQControl* CreateSettingControl(const String& group, uint32_t typeCode, const String& flagWords,
                                  const StringPair& keyPair, bool atFront);
  // False, the control staying with the caller, when the key is taken.
  bool RegisterSettingControl(ZQControl* control, bool atFront);
  ZQResult AddControlToGroup(const StringPair& nameTitle, bool atFront);
  ZQResult AddFixedPane(int32_t id, const String& title, bool atFront);
  ZQResult AddSubGroup(const String& group, const StringPair& nameTitle, const String& parent);
  ZQResult RemoveGroup(const String& group);
  ZQResult RemoveControl(const String& key);
  bool HasGroup(const String& group) const;
  ZQResult GetGroupKeys(const String& group, std::vector<String>& keys, bool onlyMainPane) const;
  ZQResult GetGroupOfKey(const String& key, String& group) const;
  ZQResult GetVisibleGroups(std::vector<StringPair>& groups, bool withFixedPanes) const;
  ZQResult GetSubGroupKeys(const String& group, const String& subGroup, std::vector<String>& keys) const;
  ZQResult GetSubGroupText(const String& group, const String& subGroup, String& text) const;
  ZQResult GetSubGroups(const String& group, std::vector<StringPair>& subGroups) const;
  ZQResult GetSubGroupExtra(String& text, const String& group, const String& subGroup) const;
  ZQResult GetAllControls(std::vector<ZQControl*>& controls) const;
  // Every key with values; the installable options only when asked.
  ZQResult GetAllKeys(std::vector<String>& keys, bool withInstallable) const;
  ZQResult GetKeysWithFlag(std::vector<String>& keys, const String& word) const;
  ZQResult AssignPaneIds();
  ZQGroupControl* GetGroupControl() const { return m_pGroupControl; }

  // ---- Values by key ----
  ZQResult GetCurrentValue(const String& key, String& value) const;
  // Also writes every selected job, stopping at the first failure.
  ZQResult SetCurrentValue(const String& key, const String& value);
  ZQResult SetCurrentValueOnly(const String& key, const String& value);
  ZQResult GetDefaultValue(const String& key, String& value) const;
  ZQResult SetDefaultValue(const String& key, const String& value);
  ZQResult GetPPDDefault(const String& key, String& value) const;
  ZQResult ValidateValueForKey(const StringPair& keyValue) const;
  bool HasFlag(const String& key, const String& word) const;
  ZQResult GetValueRange(const String& key, String& minimum, String& maximum, int32_t* step = nullptr,
                         uint32_t* decimals = nullptr) const;
  ZQResult ValueToDisplay(const String& key, const String& value, String& display) const;
  ZQResult ValueToDisplayWithSize(const String& key, const String& value, String& display, int job) const;
  ZQResult DisplayToValue(const String& key, const String& display, String& value, bool flag, int index) const;
  ZQResult GetOptionCount(const String& key, int& count) const;
  ZQResult GetOptionKeyAt(const String& key, int index, String& keyword) const;
  ZQResult GetOptionKeys(const String& key, std::vector<String>& keys) const;
  ZQResult SetOptionAvailable(const String& key, const String& option, bool available);
  ZQResult SetControlOptions(const String& key, const std::vector<StringPair>& options, bool remember);
  ZQResult SetDefaultOptionAvailable(const String& key, bool available);
  static String MakeDefaultKey(const String& key);
  ZQResult IsJobValueChanged(const String& key, int job, bool& changed) const;

  // ---- Jobs of a multi-job edit ----
  ZQResult CreateMultiJobInfo();
  ZQResult AddJob();
  void SetSelectedJobs(const std::vector<int>& jobs);
  void GetSelectedJobs(std::vector<int>& jobs) const;
  // Merges the selected jobs' values into every setting and records the jobs
  // as the merged-job list.
  ZQResult MergeSelectedJobValues();
  const std::vector<int>& GetMergedJobs() const { return m_vecSelectedJobs; }
  ZQResult GetJobValue(int job, StringPair& keyValue) const;
  ZQResult GetJobOriginalValue(int job, StringPair& keyValue) const;
  ZQResult SetJobValue(int job, const StringPair& keyValue);
  ZQResult SetJobOriginalValue(int job, const StringPair& keyValue);

  // ---- Constraints ----
  // Blocks B while A holds its option (any real option for an empty one); with
  // bothWays also A while B holds its option.
  ZQResult AddUIConstraint(const StringPair& a, const StringPair& b, bool bothWays, uint8_t tag);
  ZQResult AddUIConstraintPairs(const std::vector<StringPair>& pairs);
  // Root 0 is the refused choice, root 1 the constraint that refused it. A
  // temporary root belongs to the model; a shared one is held by one reference.
  void SetConstraintPair(ZQConstraint* requested, ZQConstraint* blocking);
  void SetConstraintPairFromKeys(const StringPair& blocking, const StringPair& requested);
  void ClearConstraints();
  ZQConstraint* GetConstraintRoot(int index) const;
  // Resolves the conflict of the roots: false unless both are set.
  bool CheckConstraints(std::vector<StringPair>& conflicts, std::vector<StringPair>& changes);
  void SetConstraintSearchBudget(uint64_t budget) { m_uConstraintSearchBudget = budget; }
  uint64_t GetConstraintSearchBudget() const { return m_uConstraintSearchBudget; }
  // Candidate tries of the last resolution, and whether it ran out of budget.
  uint64_t GetLastConstraintSearchTries() const { return m_uLastSearchTries; }
  bool WasLastConstraintSearchCutOff() const { return m_bLastSearchCutOff; }
  bool GetOptionFlag(const String& key) const;
  bool SetOptionFlag(const String& key, bool on);
  void SetOptionFlagForKeys(const std::vector<String>& keys, std::vector<bool>& bits, bool on);
  void RestoreOptionFlagForKeys(const std::vector<String>& keys, const std::vector<bool>& bits);
  ZQResult IsOptionConstrained(const StringPair& keyValue, bool& constrained) const;
  ZQResult IsOptionConstrainedBy(const StringPair& p, const StringPair& q, bool& constrained) const;
  ZQResult IsOptionInMixedMediaUse(const StringPair& keyValue, bool& used, int job) const;
  // No constraint and no root refers to the option afterwards.
  ZQResult RemoveConstraintsOnOption(const ZQOption* option);
  ZQResult DuplicateConstraintsOfOption(ZQOption* newOption, const ZQOption* oldOption);
  int GetPreferenceIndex(int& index) const;

  // ---- Custom sizes ----
  ZQResult CreateCustomPageSizeInfo();
  ZQResult CreateCustomDocumentSizeInfo();
  ZQCustomSizeInfo* GetCustomPageSizeInfo() const { return m_pCustomPageSizeInfo; }
  ZQCustomSizeInfo* GetCustomPrintSizeInfo() const { return m_pCustomPrintSizeInfo; }
  static String GetCustomPageSizeOption() { return "CustomPageSize0"; }
  static String GetCustomPageSizeKey() { return "*CustomPageSize"; }
  String GetCustomWidthKey() const;
  String GetCustomHeightKey() const;
  String GetCustomUnitsKey() const;
  String GetCustomUnits() const;
  String GetDisplayUnits() const;
  // The measurement unit of the job's settings, for both size records.
  void SetCustomSizeUnit(const String& unit);

  // ---- Colour expert, icons, mixed media, paper catalog ----
  ZQResult PrepareColorMode();
  ZQHuecraftExpertInfo* GetHuecraftExpertInfo() const { return m_pHuecraftExpertInfo; }
  String GetColorModeKey() const;
  ZQResult GetPressStandards(const String& key, std::vector<StringPair>& list) const;
  bool IsBravaPrinter() const;
  ZQResult AddSpecialOption(const String& key, const String& value);
  ZQResult GetIcons(const StringPair& keyText, std::vector<ZQIconEntry>& icons) const;
  ZQMixedMediaInfo* GetMixedMediaInfo() const { return m_pMixedMediaInfo; }
  // Takes ownership; replaces (and deletes) any earlier model.
  void SetMixedMediaInfo(ZQMixedMediaInfo* info);
  String GetMixedMediaKey() const;
  void SetPaperCatalogFamilyInfo(ZQPaperCatalogFamilyInfo* info);
  ZQResult GetPaperCatalogSizes(const String& familyId, const String& sizeName,
                                std::vector<StringPair>& settings) const;
  bool IsConfigModeOn() const { return m_iConfigMode == 1; }
  bool IsOnline() const { return m_bBidi; }
  bool IsDriverScope() const { return m_Scope == 1; }
  const std::vector<StringPair>& GetLocStrings() const { return m_szLocStrings; }

  // Members that the server object, the reader and the settings XML set and read.
  ZQIconInfo* m_pIconInfo = nullptr;
  ZQMixedMediaInfo* m_pMixedMediaInfo = nullptr;
  ZQHuecraftExpertInfo* m_pHuecraftExpertInfo = nullptr;
  ZQCustomSizeInfo* m_pCustomPageSizeInfo = nullptr;
  ZQCustomSizeInfo* m_pCustomPrintSizeInfo = nullptr;
  ZQPaperCatalogFamilyInfo* m_pPaperCatalogFamilyInfo = nullptr;
  ZQMultiJobInfo* m_pMultiJobInfo = nullptr;
  std::vector<StringPair> m_szZQSpecialOptions;
  int m_zqPDL;
  std::vector<ZQConstraint*> m_vecConstraintRoots;
  std::vector<StringPair> m_szMMSettings;
  bool m_isDynamic0 = false;
  bool m_isDynamic1 = false;
  std::vector<StringPair> m_szLocStrings;
  int32_t m_szBodyWidth[2] = {0, 0};
  int32_t m_szBodyHeight[2] = {0, 0};
  int m_Scope;
  int m_zqLang;
  std::vector<int> m_vecSelectedJobs;
  bool m_bConvert;
  bool m_bBidi;
  bool m_bMakeReady;
  ZQGroupControl* m_pGroupControl = nullptr;
  int m_iConfigMode = 0;

 private:
  void SetRoot(int slot, ZQConstraint* constraint);
  void DropRootsOf(const ZQControl* control, const ZQOption* option);
  // Takes every constraint that refers to the control or its options out of
  // the model before the control is deleted.
  void UnlinkControl(ZQControl* control);

  uint64_t m_uConstraintSearchBudget;
  uint64_t m_uLastSearchTries = 0;
  bool m_bLastSearchCutOff = false;
};
