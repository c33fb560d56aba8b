// The job-settings model of one printer and its jobs: it owns the group tree
// and through it every setting control, and the records beside them. Every
// part of the system reads and writes a job's settings through it by key.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <utility>
#include <vector>

#include <wx/strconv.h>

#include "framework/OwnedPtr.h"
#include "framework/StoredRecords.h"
#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQLocTexts.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionConflicts.h"
#include "quillset/Qvcc/ZQClasses/ZQPairTable.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/Qvcc/ZQClasses/ZQSeldomMembers.h"
#include "quillset/Qvcc/ZQClasses/ZQServerRecord.h"

class ZQConstraint;
class ZQConstraintHandler;
class ZQControl;
class ZQControlKey;
class ZQCustomSizeInfo;
class ZQGroupControl;
class ZQHuecraftExpertInfo;
class ZQIconInfo;
class ZQMixedMediaInfo;
class ZQMultiJobInfo;
class ZQOfficeCtlInfo;
class ZQOption;
class ZQOptionControl;
class ZQPaperCatalogBase;
class ZQPaperCatalogFamilyInfo;
class ZQParser;
class ZQSettingControl;
class ZQSizeCatalogInfo;
class ZQValueControl;
class ZQCoverPageInfo;
class ZQEnDVMappingInfo;
class ZQPadBackCoverInfo;
class ZQSlipSheetInfo;
class ZQSPDMappingInfo;
class ZQTrayInfo;
class ZQSizeNameItems;
class wxBitmap;
class ZQWatermarkInfo;
class wxXmlDocument;
struct ZQFixedKey;
struct ZQIconEntry;
struct ZQPresetRecord;
struct ZQOfficePresetSetting;
struct ZQTrayEntry;
class ZQJobTemplateInfo;
class ZQWatermark;

// Splits the text at its first blank and reads each side as a number of points
// in thousandths; without a blank the height is not written. False when a side
// is not a number (its output is then 0).
bool ParseSizePair(int32_t& width, int32_t& height, const String& text);

// One object made in its owner's own room, not on the heap, with a pointer's
// use (get, ->, a test); reset ends it. Made and ended where T is complete,
// which must fit in Bytes.
template <class T, std::size_t Bytes>
class ZQInPlace {
 public:
  ZQInPlace() = default;
  ZQInPlace(const ZQInPlace&) = delete;
  ZQInPlace& operator=(const ZQInPlace&) = delete;
  ~ZQInPlace() { reset(); }

  template <class... Args>
  T& emplace(Args&&... args) {
    static_assert(sizeof(T) <= Bytes && alignof(T) <= alignof(std::max_align_t), "the room holds the object");
    reset();
    m_p = ::new (static_cast<void*>(m_room)) T(std::forward<Args>(args)...);
    return *m_p;
  }
  void reset() noexcept {
    if (T* p = m_p) {
      m_p = nullptr;
      p->~T();
    }
  }
  T* get() const noexcept { return m_p; }
  T* operator->() const noexcept { return m_p; }
  T& operator*() const noexcept { return *m_p; }
  explicit operator bool() const noexcept { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
  alignas(std::max_align_t) unsigned char m_room[Bytes];
};

class ZQControlInfo {
 public:
  // The three numbers are read once and copied.
  ZQControlInfo(bool convert, bool bidi, int& scope, int& pdl, int& lang, bool makeReady);
  virtual ~ZQControlInfo();
  ZQControlInfo(const ZQControlInfo&) = delete;
  ZQControlInfo& operator=(const ZQControlInfo&) = delete;

  // The seldom-used members: Seldom() reads them (until this model writes one,
  // an empty record that every model shares), EditSeldom() makes the model's
  // own record on first use, which then stays.
  const ZQSeldomMembers& Seldom() const { return m_pSeldom ? *m_pSeldom : NoSeldomMembers(); }
  ZQSeldomMembers& EditSeldom();
  static const ZQSeldomMembers& NoSeldomMembers();

  // ---- Loading and initialisation ----
  // Reads the printer description by the path's extension ("ppd", "pdd" or
  // "xml", ignoring case); ZQ_FAILED for another or a failed read.
  ZQResult LoadPrinterDescription(const String& path, const wxMBConv& converter);
  ZQResult InitializeAfterLoad();
  ZQResult ReadXmlKeyValues(const String& path, std::vector<StringPair>& pairs);
  ZQResult ResetJobSettings();
  ZQResult ResetAllControls();
  ZQResult RestoreControlStates();
  ZQResult AddKeyValue(const String& key, const String& value);
  ZQResult AddPPDHeaderValue(const String& key, const String& value);
  ZQResult SetMaxCopies(int32_t number);
  // 1 "ppd", 2 "pdd", 3 "xml", 0 otherwise.
  static int GetDescriptionFileKind(const String& path);
  // Custom size options, copies, scale, masters, page ranges and the driver's
  // fixed panes, right after reading.
  void FixUpLoadedSettings();
  ZQResult AddCopiesSetting();
  // None, and the option setting kept, when it has too few enabled options.
  std::unique_ptr<ZQValueControl> BuildScaleValueSetting(ZQOptionControl* optionSetting);
  ZQResult ExtendMasterOptions();
  bool SetMasterOptionTexts(const String& key, const std::vector<StringPair>& names, const String& fallback);
  void DisableJobsByMask(const std::vector<int>& jobs, const std::vector<String>& keys,
                         const std::vector<bool>& mask);
  void ExchangeValueRanges(const std::vector<String>& keys, int32_t rangeA[2], int32_t rangeB[2]);
  ZQResult SetSettingTypeCode(const String& key, uint32_t code, const String& unit);
  void AssignSpecialTypeCodes();
  ZQResult PrepareInstallableOptions();
  ZQResult PrepareImageShift();
  ZQResult PrepareHalftoneScreen();
  ZQResult CreateSizeCatalog();
  const ZQSizeCatalogInfo* GetSizeCatalogInfo() const { return m_pSizeCatalogInfo.get(); }
  ZQSizeCatalogInfo* GetSizeCatalogInfo() { return m_pSizeCatalogInfo.get(); }

  // ---- Controls and the group tree ----
  // A const model answers with const controls.
  const ZQControl* FindControl(const String& key) const { return LookUpControl(key); }
  const ZQControl* FindControl(const wchar_t* key) const { return LookUpControl(key); }
  const ZQControl* FindControl(ZQFixedKey key) const;
  ZQControl* FindControl(const String& key) { return LookUpControl(key); }
  ZQControl* FindControl(const wchar_t* key) { return LookUpControl(key); }
  ZQControl* FindControl(ZQFixedKey key);
  // The control when it carries values (kind not 0), else none.
  const ZQSettingControl* FindSettingControl(const String& key) const { return LookUpSettingControl(key); }
  const ZQSettingControl* FindSettingControl(const wchar_t* key) const { return LookUpSettingControl(key); }
  const ZQSettingControl* FindSettingControl(ZQFixedKey key) const;
  ZQSettingControl* FindSettingControl(const String& key) { return LookUpSettingControl(key); }
  ZQSettingControl* FindSettingControl(const wchar_t* key) { return LookUpSettingControl(key); }
  ZQSettingControl* FindSettingControl(ZQFixedKey key);
  const ZQOptionControl* FindOptionControl(const String& key) const { return LookUpOptionControl(key); }
  const ZQOptionControl* FindOptionControl(const wchar_t* key) const { return LookUpOptionControl(key); }
  const ZQOptionControl* FindOptionControl(ZQFixedKey key) const;
  ZQOptionControl* FindOptionControl(const String& key) { return LookUpOptionControl(key); }
  ZQOptionControl* FindOptionControl(const wchar_t* key) { return LookUpOptionControl(key); }
  ZQOptionControl* FindOptionControl(ZQFixedKey key);
  bool HasSettingKind(const ZQControl* control) const;
  // Type codes 1, 2, 4, 5, 17, 31: option setting; 3, 6: value setting; 7: note
  // (1024 characters). None for another code, or when the key is registered
  // already (the new control is then discarded).
  ZQControl* CreateSettingControl(const String& group, uint32_t typeCode, const String& flagWords,
                                  const ZQControlKey& key, bool atFront);
  // False, the control staying with the caller, when the key is taken.
  bool RegisterSettingControl(ZQControl* control, bool atFront);
  // The registered control, or none (the control destroyed) when the key is
  // taken.
  template <class T>
  T* AdoptSettingControl(std::unique_ptr<T> control, bool atFront) {
    if (!control || !RegisterSettingControl(control.get(), atFront)) return nullptr;
    return control.release();
  }
  // Puts the new control in the old one's place (same key) and deletes the old.
  void ReplaceSettingControl(ZQControl* oldControl, std::unique_ptr<ZQControl> newControl);
  ZQResult AddControlToGroup(const StringPair& nameTitle, bool atFront);
  ZQResult AddControlToGroup(const String& name, const String& title, bool atFront);
  ZQResult AddFixedPane(int32_t id, const String& title, bool atFront);
  ZQResult AddSubGroup(const String& group, const StringPair& nameTitle, const String& parent);
  // A sub-pane of a group; the driver's user-authentication pane first gets
  // its two switches.
  ZQResult AddSubPane(const String& group, const StringPair& nameTitle, const String& extra);
  ZQResult RemoveGroup(const String& group);
  ZQResult RemoveControl(const String& key);
  bool HasGroup(const String& group) const;
  ZQResult GetGroupKeys(const String& group, std::vector<String>& keys, bool onlyMainPane) const;
  ZQResult GetGroupOfKey(const String& key, String& group) const;
  ZQResult MoveKeyToGroup(const String& key, const String& group, const String& subPane);
  ZQResult GetVisibleGroups(std::vector<StringPair>& groups, bool withFixedPanes) const;
  ZQResult GetSubGroupKeys(const String& group, const String& subGroup, std::vector<String>& keys) const;
  ZQResult GetSubGroupText(const String& group, const String& subGroup, String& text) const;
  ZQResult GetSubGroups(const String& group, std::vector<StringPair>& subGroups) const;
  ZQResult GetSubGroupExtra(String& text, const String& group, const String& subGroup) const;
  // Every control of the group tree; const from a const model.
  ZQResult GetAllControls(std::vector<const ZQControl*>& controls) const;
  ZQResult GetAllControls(std::vector<ZQControl*>& controls);
  // Every key with values; the installable options only when asked.
  ZQResult GetAllKeys(std::vector<String>& keys, bool withInstallable) const;
  ZQResult GetKeysWithFlag(std::vector<String>& keys, const String& word) const;
  ZQResult AssignPaneIds();
  const ZQGroupControl* GetGroupControl() const { return m_pGroupControl.get(); }
  ZQGroupControl* GetGroupControl() { return m_pGroupControl.get(); }
  char GetGroupLetter(const String& group) const;

  // ---- Values by key ----
  ZQResult GetCurrentValue(const String& key, String& value) const;
  // Also writes every selected job, stopping at the first failure.
  ZQResult SetCurrentValue(const String& key, const String& value);
  ZQResult SetCurrentValueOnly(const String& key, const String& value);
  ZQResult GetDefaultValue(const String& key, String& value) const;
  ZQResult SetDefaultValue(const String& key, const String& value);
  ZQResult GetPPDDefault(const String& key, String& value) const;
  ZQResult GetPPDDefaults(std::vector<StringPair>& pairs) const;
  // Only into an empty output or one that holds the no-value marker.
  ZQResult GetPageSizePPDDefault(String& value) const;
  ZQResult AddDefaultOption(const String& key);
  ZQResult GetConsumableTypeName(String& value) const;
  void HideSPDMappingKeys(bool keep);
  ZQResult ValidateValueForKey(const StringPair& keyValue) const;
  ZQResult IsEnabled(const String& key, bool& enabled) const;
  ZQResult SetEnabled(const String& key, bool enabled);
  bool IsSyntheticSetting(const String& key) const;
  // True for an unknown key.
  bool IsHiddenInDriverUI(const String& key) const;
  ZQResult SetHiddenInDriverUI(const String& key, bool hidden);
  ZQResult SetResettable(const String& key, bool resettable);
  bool GetHiddenAndType(const String& key, bool& hidden, uint32_t& type) const;
  uint32_t GetSettingType(const String& key) const;
  uint32_t GetNoteMaxLength(const String& key) const;
  ZQResult IsShown(const String& key, bool& shown) const;
  ZQResult SetShown(const String& key, bool shown);
  ZQResult IsShownByHost(const String& key, bool& shown) const;
  ZQResult SetShownByHost(const String& key, bool shown);
  ZQResult IsLocked(const String& key, bool& locked) const;
  ZQResult SetLocked(const String& key, bool locked);
  ZQResult IsLockedByHost(const String& key, bool& locked) const;
  ZQResult SetLockedByHost(const String& key, bool locked);
  ZQResult SetKeyText(const String& key, const String& text);
  ZQResult GetKeyText(const String& key, String& text) const;
  String GetFlags(const String& key) const;
  bool HasFlag(const String& key, const String& word) const;
  bool IsInSubPane(const String& key, const String& subPane) const;
  ZQResult GetValueRange(const String& key, String& minimum, String& maximum, int32_t* step = nullptr,
                         uint32_t* decimals = nullptr) const;
  ZQResult SetValueRange(const String& key, const StringPair& range);
  ZQResult ValueToDisplay(const String& key, const String& value, String& display) const;
  ZQResult ValueToDisplayWithSize(const String& key, const String& value, String& display, int job) const;
  ZQResult DisplayToValue(const String& key, const String& display, String& value, bool flag, int index) const;
  // The text a window shows for a value of the setting: the display text of
  // its option or size; for a value an option setting does not list, the
  // setting's ZQOptionControl::UnlistedValueText; else the value itself.
  String ShownValueText(const String& key, const String& value, int job) const;
  // The print server's localised texts, as its server record lends them: a
  // key's text within a context, empty for none. Without them (a model no
  // server made) every text is empty.
  using ServerTextLookup = std::function<String(const String& context, const String& key)>;
  void SetServerTextLookup(ServerTextLookup lookup);
  // The server's text of the key within the context; each pair is asked
  // for once (the server's texts stay while it lives).
  String GetServerText(const String& context, const String& key) const;
  ZQResult GetOptionCount(const String& key, int& count) const;
  ZQResult GetOptionKeyAt(const String& key, int index, String& keyword) const;
  ZQResult GetOptionKeys(const String& key, std::vector<String>& keys) const;
  ZQResult GetUnconstrainedOptionKeys(const String& key, std::vector<String>& keys) const;
  ZQResult GetOptionDisplayTexts(const String& key, std::vector<String>& texts) const;
  ZQResult SetOptionDisplayText(const String& key, const String& option, const String& text);
  ZQResult IsOptionAvailable(const String& key, const String& option, bool& available) const;
  ZQResult SetOptionAvailable(const String& key, const String& option, bool available);
  ZQResult GetOptionConflicts(const StringPair& keyValue, std::vector<StringPair>& conflicts) const;
  // Gives the target the constraints of the option, except those whose other
  // side has one of the excluded keys.
  ZQResult CopyOptionConstraints(ZQOption* target, const StringPair& keyValue,
                                 const std::vector<String>& excludedKeys);
  ZQResult SetOptions(const String& key, const std::vector<StringPair>& options,
                      std::vector<ZQOptionConflicts>& saved, bool merge);
  ZQResult SetControlOptions(const String& key, const std::vector<StringPair>& options, bool remember);
  ZQResult ReplaceControlOptions(const String& key, const std::vector<StringPair>& options);
  ZQResult SetDefaultOptionAvailable(const String& key, bool available);
  static String MakeDefaultKey(const String& key);
  ZQResult IsJobValueChanged(const String& key, int job, bool& changed) const;
  ZQResult GetDependentSettings(const String& key, std::vector<StringPair>& pairs) const;
  ZQResult AddDependentSetting(const String& key, const StringPair& pair);

  // ---- All settings ----
  ZQResult SetLockedForKeys(const std::vector<String>& keys, bool locked, bool byHost);
  ZQResult SetShownForKeys(const std::vector<String>& keys, bool shown, bool byHost);
  ZQResult SetAllLocked(bool locked);
  ZQResult SetAllShown(bool shown);
  bool AreAllHidden() const;
  void GetLockedKeys(std::vector<String>& keys) const;
  void GetHiddenKeys(std::vector<String>& keys) const;
  // 0 when at least one pair is not applicable, 1 otherwise.
  int CollectInapplicableSettings(const std::vector<StringPair>& pairs, std::vector<StringPair>& refused) const;
  bool IsSettingApplicable(const StringPair& keyValue) const;

  // ---- Settings lists ----
  // The pairs of the list impose no constraints on each other while it is
  // applied; refused values go to `rejected` with their conflicts.
  ZQResult ApplySettings(const std::vector<StringPair>& settings, bool onlyApplicable, bool toPoints,
                         std::vector<StringPair>& rejected, std::map<String, std::vector<StringPair>>& conflicts);
  void ApplyPageSizeSettings(std::vector<StringPair>& settings);
  ZQResult CollectCurrentValues(const std::vector<String>& keys, std::vector<StringPair>& settings) const;
  ZQResult GetAllCurrentValues(std::vector<StringPair>& settings) const;

  // ---- Jobs of a multi-job edit ----
  ZQResult CreateMultiJobInfo();
  ZQResult AddJob();
  void SetSelectedJobs(const std::vector<int>& jobs);
  void GetSelectedJobs(std::vector<int>& jobs) const;
  // The same list in place (empty without jobs).
  const std::vector<int>& GetSelectedJobList() const;
  // Merges the selected jobs' values into every setting and records the jobs
  // as the merged-job list.
  ZQResult MergeSelectedJobValues();
  const std::vector<int>& GetMergedJobs() const { return m_vecSelectedJobs; }
  ZQResult GetJobValue(int job, StringPair& keyValue) const;
  // The state record's two plan flags; with both set the main window offers
  // Plan in place of Print. Both clear until the host sets them.
  void SetPlanFlags(bool first, bool second) {
    m_bPlanFirst = first;
    m_bPlanSecond = second;
  }
  bool ArePlanFlagsSet() const { return m_bPlanFirst && m_bPlanSecond; }
  ZQResult GetJobOriginalValue(int job, StringPair& keyValue) const;
  ZQResult SetJobValue(int job, const StringPair& keyValue);
  // A value the job's setting held before (a dialog's Cancel puts it back):
  // taken whether or not an option offers it.
  ZQResult RestoreJobValue(int job, const StringPair& keyValue);
  ZQResult SetJobOriginalValue(int job, const StringPair& keyValue);

  // ---- Constraints ----
  // Blocks B while A holds its option (any real option for an empty one); with
  // bothWays also A while B holds its option.
  ZQResult AddUIConstraint(const StringPair& a, const StringPair& b, bool bothWays, uint8_t tag);
  // Pairs of entries, then the extra book conditions once more.
  ZQResult AddUIConstraintPairs(const std::vector<StringPair>& pairs);
  ZQResult LinkOptionConstraint(const String& keyA, const String& keyB, bool suspend);
  // LinkOptionConstraint of the key with every other option setting.
  void SuspendConstraintsWithAll(const String& key, bool suspend);
  // The page-size constraints are suspended while a toner profile
  // ("*ZQTUProfileBody", "*ZQTUProfileCover") is off its default.
  void UpdateTonerProfiles();
  ZQResult AddConstraintsFromList(const String& key, const ZQOptionConflicts& record, const String& prefix);
  // Root 0 is the refused choice, root 1 the constraint that refused it. A
  // temporary root belongs to the model; a shared one is held by one reference.
  void SetConstraintPair(ZQConstraint* requested, ZQConstraint* blocking);
  void SetConstraintPairFromKeys(const StringPair& blocking, const StringPair& requested);
  void ClearConstraints();
  const ZQConstraint* GetConstraintRoot(int index) const;
  ZQConstraint* GetConstraintRoot(int index);
  // Resolves the conflict of the roots: false unless both are set.
  bool CheckConstraints(std::vector<StringPair>& conflicts, std::vector<StringPair>& changes);
  ZQResult CheckValueConstrained(const StringPair& keyValue, std::vector<StringPair>& changes, bool& constrained);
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
  // The same question with the given jobs as the merged jobs (the
  // constraints in force are theirs); the merged-job list is given back.
  ZQResult IsOptionConstrainedForJobs(const StringPair& keyValue, const std::vector<int>& jobs, bool& constrained);
  ZQResult IsOptionConstrainedBy(const StringPair& p, const StringPair& q, bool& constrained) const;
  ZQResult IsOptionConstrainedByAny(const StringPair& p, const std::vector<StringPair>& list, bool& constrained) const;
  ZQResult HasConstraintInForce(const StringPair& keyValue, bool& inForce) const;
  ZQResult AreOtherOptionsRuledOut(const String& key, bool& ruledOut) const;
  ZQResult IsOptionInMixedMediaUse(const StringPair& keyValue, bool& used, int job) const;
  ZQResult MarkOptionConstraints(const StringPair& keyValue);
  ZQResult DropConstraintsAfterMark(const StringPair& keyValue);
  ZQResult CopyOptionConstraints(const StringPair& target, const StringPair& source);
  ZQResult SwapConstraintState(const StringPair& a, const StringPair& b, bool& state, bool flip);
  uint8_t GetConstraintTag(const StringPair& keyValue, const StringPair& constraining) const;
  // No constraint and no root refers to the option afterwards.
  ZQResult RemoveConstraintsOnOption(const ZQOption* option);
  ZQResult DuplicateConstraintsOfOption(ZQOption* newOption, const ZQOption* oldOption);
  int GetPreferenceIndex(int& index) const;

  // ---- Extra book conditions and paper-catalog constraints ----
  ZQResult ParseBookExtraConditions();
  void StoreExtraConditionLists(const std::vector<std::vector<StringPair>>& lists, const std::vector<bool>& covers);
  void GetExtraConditionCurrentValues(std::vector<StringPair>& values) const;
  ZQResult CheckExtraConditions(std::vector<StringPair>& a, std::vector<StringPair>& b, std::vector<bool>& f) const;
  ZQResult AddPaperCatalogConstraints();
  bool GetConstraintTextColour(uint32_t& colour) const;

  // ---- Custom sizes ----
  ZQResult CreateCustomPageSizeInfo();
  ZQResult CreateCustomDocumentSizeInfo();
  const ZQCustomSizeInfo* GetCustomPageSizeInfo() const { return m_pCustomPageSizeInfo.get(); }
  ZQCustomSizeInfo* GetCustomPageSizeInfo() { return m_pCustomPageSizeInfo.get(); }
  const ZQCustomSizeInfo* GetCustomPrintSizeInfo() const { return m_pCustomPrintSizeInfo.get(); }
  ZQCustomSizeInfo* GetCustomPrintSizeInfo() { return m_pCustomPrintSizeInfo.get(); }
  static String GetCustomPageSizeOption() { return L"CustomPageSize0"; }
  static String GetCustomPageSizeKey() { return L"*CustomPageSize"; }
  String GetCustomWidthKey() const;
  String GetCustomHeightKey() const;
  String GetCustomUnitsKey() const;
  String GetCustomPrintWidthKey() const;
  String GetCustomPrintHeightKey() const;
  String GetCustomPrintUnitsKey() const;
  String GetCustomUnits() const;
  String GetDisplayUnits() const;
  // The measurement unit of the job's settings, for both size records.
  void SetCustomSizeUnit(const String& unit);
  void SetSizeUnits(const String& unit) { SetCustomSizeUnit(unit); }
  bool IsPageSizeKey(const StringPair& keyValue) const;
  static bool IsCustomPrintSizeSetting(const StringPair& keyValue);
  void GetCustomWidthRange(int32_t& minimum, int32_t& maximum) const;
  void GetCustomHeightRange(int32_t& minimum, int32_t& maximum) const;
  void GetCustomPrintWidthRange(int32_t& minimum, int32_t& maximum) const;
  void GetCustomPrintHeightRange(int32_t& minimum, int32_t& maximum) const;
  bool IsCustomPageSizeInRange(const String& size) const;
  bool IsCustomPrintSizeInRange(const String& size) const;
  bool IsSizeInCustomRange(const String& size) const;
  String FormatCustomPageSize(int job) const;
  String FormatCustomPrintSize(int job) const;
  void SetCustomPageSize(const String& size);
  void SetCustomPrintSize(const String& size);
  void SetCustomPageSizeDefaults(const String& size);
  void SetCustomPrintSizeDefaults(const String& size);
  bool PageSizeValueToDisplay(const StringPair& keyValue, String& display, int job) const;
  ZQResult GetCustomSizeInfo(const String& name, int32_t& width, int32_t& height, const String& unit) const;
  ZQResult GetOrientedPaperSize(const String& name, int32_t& width, int32_t& height, const String& unit) const;
  ZQResult FindPaperSizeName(int32_t width, int32_t height, String& name) const;
  bool IsShortEdgeFeed(const String& name) const;
  ZQResult GetImageableAreaUpperRight(const String& name, int32_t& x, int32_t& y, const String& unit) const;
  // ZQ_FAILED, with zeros, when the area of the size cannot be read.
  ZQResult GetImageableArea(const String& name, int32_t& llx, int32_t& lly, int32_t& urx, int32_t& ury,
                            const String& unit) const;

  // ---- Size keys, ranges, image shift and key checks ----
  String GetPageSizeKey() const;
  void GetPageSizeKeyCopy(String& key) const { key = GetPageSizeKey(); }
  String GetCustomSizeKey() const;
  String GetCustomSizeOption() const;
  String GetPageRangeKey() const;
  bool IsPageRangeKey(const String& key) const;
  String GetImageUnitKey() const;
  bool IsImageUnitKey(const String& key) const;
  static String GetImageOffsetPartner(const String& key);
  static bool IsImageOffsetKey(const String& key);
  bool IsImageShiftKey(const String& key) const;
  bool IsSplitToRecordOn(int job) const;
  ZQResult GetVVPreferenceIndex(int& index) const;
  ZQResult SetOptionTableBits(const StringPair& keyValue, uint32_t mask);
  bool GetDuplexSecondOption(String& option) const;
  static void AppendPrintRangeKeys(std::vector<String>& keys);
  static void AppendClearDryInkRangeKeys(std::vector<String>& keys);
  void GetImageShiftKeys(std::vector<String>& keys) const;
  void GetImageShiftValueKeys(std::vector<String>& keys) const;
  void GetSplitToRecordKeys(std::vector<String>& keys) const;
  void DisableSplitToRecordKeys(const std::vector<int>& jobs, const std::vector<bool>& mask);
  bool GetPrintRangeText(String& text, int job) const;
  void GetImageShiftUnitName(String& name) const;
  void ExchangeCustomPageSizeRanges(int32_t width[2], int32_t height[2]);
  void ExchangeCustomPrintSizeRanges(int32_t width[2], int32_t height[2]);
  bool AreKeyValuesValid(const std::vector<StringPair>& settings) const;

  // ---- Keys the model names, tab sets and small operations ----
  static void GetAccountingKeys(std::vector<String>& keys);
  static void GetAccountingKeysShort(std::vector<String>& keys);
  void GetLockedTabs(std::vector<String>& tabs) const;
  void GetHiddenTabs(std::vector<String>& tabs) const;
  void SetTabLocked(const String& tab, bool on);
  void SetTabHidden(const String& tab, bool on);
  bool IsTabLocked(const String& tab) const { return Seldom().m_setLockedTabs.count(tab) != 0; }
  bool IsTabHidden(const String& tab) const { return Seldom().m_setHiddenTabs.count(tab) != 0; }
  void SetTabsLocked(const std::vector<String>& tabs, bool on);
  void SetTabsHidden(const std::vector<String>& tabs, bool on);
  bool IsTabInitiallyLocked(const String& tab) const { return Seldom().m_setInitiallyLockedTabs.count(tab) != 0; }
  bool IsTabInitiallyHidden(const String& tab) const { return Seldom().m_setInitiallyHiddenTabs.count(tab) != 0; }
  void SetHasCustomPrintSize(bool has) { m_bHasCustomPrintSize = has; }
  bool HasCustomPrintSize() const { return m_bHasCustomPrintSize; }
  static String GetBookTrimTypeKey() { return L"*ZQBookTrimType"; }
  static String GetRIPBookletKey() { return L"*ZQRIPBooklet"; }
  static String GetDuplexKey() { return L"*ZQDuplex"; }
  static String GetLayoutPaneName() { return L"KDLayout"; }
  static String GetPageSizeName() { return L"*PageSize"; }
  static String GetPrintSizeName() { return L"*ZQPrintSize"; }
  static String GetSizeNameKey() { return L"*ZQSizeName"; }
  static String GetCustomPrintSizeKey() { return L"*CustomPrintSize"; }
  static String GetCustomPrintSizeOption() { return L"CustomPrintSize"; }
  String GetSubsetFinishingKey() const;
  static bool IsCustomPageSizeKey(const String& key) { return key == L"*CustomPageSize"; }
  static bool IsCustomPageSizeOption(const String& option) { return option == L"CustomPageSize0"; }
  // Printer attribute flags and the keys the model chooses by printer.
  int32_t GetTabMaxCut() const;
  int32_t GetTabMaxNum() const;
  bool IsConsumableHideToner() const;
  bool ShowDocumentSizeUI() const;
  bool IsGaleGroupKey(const String& key) const;
  void ClearLocStrings() { m_szLocStrings.clear(); }
  String FindKeyValue(const String& key, const String& value) const;
  ZQResult AddOnOffSetting(const String& group, const String& subPane, const String& key, const String& keyText);
  bool IsSubsetFinishingInUse(int job) const;
  void ResetSubsetFinishingJobs(int job);
  bool IsSubsetFinishingInList(const std::vector<StringPair>& settings) const;
  void FindSubsetFinishingKeys(const std::vector<StringPair>& settings, std::vector<size_t>& positions) const;
  void BlankSubsetFinishingKeys(std::vector<StringPair>& out, const std::vector<StringPair>& settings) const;
  String GetScalingKey() const;
  String GetBookMarginKey() const;
  String GetBookSpineKey() const;
  void GetMasterKeys(std::vector<String>& keys) const;
  int32_t GetNumberOfDatavaneMasters() const;
  ZQResult TrimMasterOptions();
  String GetCDIMaxN() const { return FindPairValue(m_szZQSpecialOptions, L"*ZQCDI_MaxN"); }
  // The colorant slots "*ZQCDI_MaxN" gives, as a count of 0 to kMaxColorantSlots.
  int32_t GetColorantCount() const;
  static constexpr int32_t kMaxColorantSlots = 1000;
  String GetCDIVersion() const { return FindPairValue(m_szZQSpecialOptions, L"*ZQCDI_Version"); }
  // The description's shortcut keys (the Quick Access page's), in order.
  const std::vector<String>& GetShortCutKeys() const { return m_szZQShortCutKeys; }
  void RemoveWatermarkName(const String& name);
  // The printer description's file name (*PCFileName) as the description gives it.
  const String& GetDescriptionFileName() const { return m_strPPDName; }
  // The factory presets of the simplified view beside the library.
  String GetBriskFactoryPresetsFilePath() const;
  // The description's file name without folders and extension: the prefix
  // of the simplified view's files of this printer (empty for none).
  String GetBriskFileStem() const;
  bool HasBriskFactoryPresetsFile() const;

  // ---- Set-up steps after loading: model-made settings and feature rules ----
  ZQResult CreatePrintRangeSettings();
  ZQResult CreateImposeTemplateSetting();
  ZQResult BuildColourPanes();
  // The root element is named by the first pair's key; the other pairs are
  // written as settings. Texts are escaped, a key that is no legal element
  // name is written as the "Control" attribute of a "Key" element, and
  // credential keys are never written.
  ZQResult WriteSettingsXml(const String& path, const std::vector<StringPair>& settings) const;
  // The same file shared with other sessions: under the file's update lock
  // it is read again and merged by key with `stored` (the values this session
  // last read from or wrote to it), so that values another session saved
  // meanwhile stay unless this session changed them (a repeated key is a
  // list: its n-th value is merged with the n-th). A file that stands there
  // but is no settings file of the same root is left as it is (ZQ_FAILED). On
  // success `stored` holds what was written.
  ZQResult UpdateSettingsXml(const String& path, const std::vector<StringPair>& settings,
                             zqn_ap_internal_framework::StoredRecords& stored) const;
  // Keys whose values are secrets: those of GetCredentialKeys, compared
  // without regard to case, blanks or the leading "*", and every key naming a
  // password. The key half of IsCredential, for lists without a model.
  static bool IsCredentialKey(const String& key);
  // The credential rule: a setting whose value is a secret, because the
  // printer description flags it "Password" (the key taken with or without
  // its "*") or its key is a known login or password key (IsCredentialKey).
  // Every writer asks it: no presets file, export, template, summary, server
  // preset, saved job or answer file holds such a value.
  bool IsCredential(const String& key) const;
  // IsCredential of the model; without one, IsCredentialKey.
  static bool IsCredentialOf(const ZQControlInfo* model, const String& key);
  // Removes every pair IsCredential names.
  void RemoveCredentials(KeyValuePairList& settings) const;
  void AddDummyCrease();
  void CopySaddleCreaseConstraints();
  void AddThreeWayTrimSettings();
  void AddSizeNameSetting();
  void AddSpecialtyColorantOption();
  void SetUpSplitToRecord();
  void SetUpEnhancedDVDependents();
  bool IsCreaseUnitValueKey(const String& key, const String& group, const String& subPane) const;
  bool GetCreaseUnitValueKeys(const String& group, const String& subPane, std::vector<String>& keys) const;
  // The paper catalog is offered to the host this model serves.
  bool IsPaperCatalogOffered() const;
  // Finishing feature rules.
  static void GetOffsetKeys(std::vector<String>& keys);
  static void GetSlipSheetKeys(std::vector<String>& keys);
  static void GetSlipSheetJobBoundaries(std::vector<String>& values);
  static void GetBannerPageKeys(std::vector<String>& keys);
  static void GetPadPrintingKeys(std::vector<String>& keys);
  String GetPadCoverKey() const;
  bool HasPadCoverMedia() const;
  void SetUpCoverPageRules();
  void SetUpSlipSheetRules();
  void SetUpOffsetRules();
  void DisableSlipSheetPaneForJobs(const std::vector<int>& jobs, const std::vector<bool>& mask);
  void DisableCoverPagePaneForJobs(const std::vector<int>& jobs, const std::vector<bool>& mask);
  void DisablePadPrintingPaneForJobs(const std::vector<int>& jobs, const std::vector<bool>& mask);
  void UpdateSquareFoldFinishWidth();
  // Settings shown or hidden by the server's features.
  void HideFeatureOptions();
  void ShowGraphicArtsOptions(bool firstPackage, bool secondPackage, bool spotColour, bool trapping, bool ignored,
                              bool halftone);
  void ShowPackageOptions();
  void ShowSettingsForValue(const String& key);
  // Booklet maker.
  void SetUpBookletMaker();
  void ReadBookletMakerVersion();
  void LinkNUpToScalingOff();
  void MarkBookletDuplexConstraints();
  void CopyCoverTrayConstraints();
  void AddCoverInputTypeConstraints();
  String GetCenteringKey() const;
  String GetBookSheetsKey() const;
  static void GetBookCoverKeys(std::vector<String>& keys);
  bool IsBookletMakerKey(const String& key) const;
  void DisableBookletMakerKeys(const std::vector<int>& jobs, const std::vector<bool>& mask);
  String GetBookletCoverSize(const String& defaultPageSize, int job) const;
  void SetBookletCoverMedia(int job);
  void ResetOtherBookletKeys(int job);
  bool IsPerfectBindingBodyFirst() const;
  bool IsSaddleCoverStatic() const;
  // Masters, clear coat, CDI and colorants.
  void DisableMasterKeys(const std::vector<int>& jobs, const std::vector<bool>& mask);
  bool UpdateMasterNames(const std::vector<StringPair>& names, const String& defaultName);
  bool IsUseMasterSet(int job) const;
  ZQResult NarrowMasterOptions(int job);
  static void GetClearCoatKeys(std::vector<String>& keys);
  static void GetUserAuthKeys(std::vector<String>& keys);
  static void GetAccountKeys(std::vector<String>& keys);
  void AddCDIHelpTexts(std::vector<String>& keys, const std::vector<String>& texts);
  void GetCDIHelpText(const String& text, String& help) const;
  void ReadCurrentValue(const String& key, String& value) const;
  bool IsClearCoatKey(const String& key) const;
  bool IsEnhanceImageKey(const String& key) const;
  void HideColorantRipKeys();
  void CopyColorantOptionsToJobs();
  // Colorant area texts, tone curves and the server's colour lists.
  void AppendKeyValuePairs(const std::vector<String>& keys, const std::vector<String>& values);
  void GetPendingKeyValue(const String& key, String& value) const;
  bool IsPendingKeyValuesEmpty() const { return Seldom().m_szPendingKeyValues.empty(); }
  void ApplyColorantAreaTexts(int colorant, const String& name);
  void SetCurvePresets(const std::map<String, std::vector<StringPair>>& presets);
  void ClearCurvePresets();
  void UpdateCurveAdjustOptions();
  void SetAllCurveAdjustOptions();
  void SetNColorOptions(const std::map<String, ZQServerRecord>& records);
  void GetNColorOption(const String& name, std::vector<StringPair>& list, String& text) const;
  void SetServerKeyValues(const std::vector<StringPair>& list) { m_szServerKeyValues = list; }
  void SetOutputProfileTexts(const std::vector<StringPair>& list);
  std::vector<StringPair>& GetOutputProfileTexts(std::vector<StringPair>& out) const;
  void SetOutputProfileServerList(const std::vector<StringPair>& list);
  std::vector<StringPair>& GetOutputProfileList(std::vector<StringPair>& out) const;
  String GetSpotPrioritySettingPair(StringPair& pair) const;
  void HideHuecraftSettings();
  // Finishing sub-pane key sets, value icons and group ids.
  bool CoverPagePaneHasBannerPage(const String& subPane) const;
  static bool IsTonegradeRangeValueKey(const String& key) { return key == L"*ZQTonegrade_RangeValue"; }
  bool IsCreaseOrEdgeTrimKey(const String& key) const;
  bool IsTrimSubPaneKey(const String& key) const;
  bool IsColorGradationSubPaneKey(const String& key) const;
  void GetTrimmerKeys(std::vector<String>& keys) const;
  void GetCrossProcessTrimmerKeys(std::vector<String>& keys) const;
  void GetTrimPaneTrimmerKeys(std::vector<String>& keys) const;
  void GetCreaseOrEdgeTrimValueKeys(std::vector<String>& keys) const;
  ZQResult GetValueIconId(const String& key, const String& value, int& id) const;
  ZQResult HasValueIcons(const String& key, bool& has) const;
  ZQResult GetGroupId(const String& group, int32_t& id) const;
  // Settings state XML: one element "ControlInfo<index>" below the root of a
  // document the caller owns.
  void WriteStateXml(wxXmlDocument& document, int index) const;
  bool ReadStateXml(const wxXmlDocument& document, int index);
  // Files of the simplified view, beside the library.
  String GetBriskUIFilePath() const;
  static String GetBriskUIIconsFilePath();
  // 1 "FACTORY", 2 "CUSTOM", 3 "SERVER" (exact); 0 for another text or
  // outside the simplified view.
  int ParsePresetOrigin(const String& origin) const;
  // Presets files: job presets and the simplified view's preset tiles.
  ZQResult ReadPresetsFile(const String& path, std::vector<ZQPresetRecord>& presets);
  // Office presets: a preset read from a file goes to the office record
  // unless a constraint in force refuses one of its settings
  // (ZQ_CONSTRAINED); ZQ_FAILED outside the simplified view. The office
  // settings are the view's state values that travel with the job.
  ZQResult AddOfficePreset(const String& title, const String& id, const String& description,
                           const std::vector<ZQOfficePresetSetting>& settings, int origin, const String& iconName);
  void GetOfficeSettings(std::vector<StringPair>& settings) const;
  void SetOfficeSettings(const std::vector<StringPair>& settings);
  // The per-job feature records, owned by the model. The set-up offers each
  // one and it is made on its first use: until then its member is null and
  // what reads it answers as a new, empty record does. Each accessor makes
  // the offered record (none when not offered); a record dropped after it was
  // made stays dropped until it is offered again. A const model lends them
  // const.
  const ZQCoverPageInfo* GetCoverPageInfo() const;
  ZQCoverPageInfo* GetCoverPageInfo();
  const ZQSlipSheetInfo* GetSlipSheetInfo() const;
  ZQSlipSheetInfo* GetSlipSheetInfo();
  const ZQSPDMappingInfo* GetSPDMappingInfo() const;
  ZQSPDMappingInfo* GetSPDMappingInfo();
  const ZQEnDVMappingInfo* GetEnDVMappingInfo() const;
  ZQEnDVMappingInfo* GetEnDVMappingInfo();
  const ZQTrayInfo* GetTrayInfo() const;
  ZQTrayInfo* GetTrayInfo();
  const ZQPadBackCoverInfo* GetPadBackCoverInfo() const;
  ZQPadBackCoverInfo* GetPadBackCoverInfo();
  // The simplified view's record (none outside that view).
  const ZQOfficeCtlInfo* GetOfficeCtlInfo() const { return m_pOfficeCtlInfo.get(); }
  ZQOfficeCtlInfo* GetOfficeCtlInfo() { return m_pOfficeCtlInfo.get(); }
  // Each replaces (and deletes) the record held; an empty one drops it.
  void AdoptRecord(std::unique_ptr<ZQCoverPageInfo> record);
  void AdoptRecord(std::unique_ptr<ZQSlipSheetInfo> record);
  void AdoptRecord(std::unique_ptr<ZQSPDMappingInfo> record);
  void AdoptRecord(std::unique_ptr<ZQEnDVMappingInfo> record);
  void AdoptRecord(std::unique_ptr<ZQTrayInfo> record);
  void AdoptRecord(std::unique_ptr<ZQPadBackCoverInfo> record);
  void AdoptRecord(std::unique_ptr<ZQWatermarkInfo> record);
  void AdoptRecord(std::unique_ptr<ZQOfficeCtlInfo> record);

  // ---- Colour expert, icons, mixed media, paper catalog ----
  ZQResult PrepareColorMode();
  const ZQHuecraftExpertInfo* GetHuecraftExpertInfo() const { return m_pHuecraftExpertInfo.get(); }
  ZQHuecraftExpertInfo* GetHuecraftExpertInfo() { return m_pHuecraftExpertInfo.get(); }
  String GetColorModeKey() const;
  ZQResult GetPressStandards(const String& key, std::vector<StringPair>& list) const;
  bool IsBravaPrinter() const;
  ZQResult AddSpecialOption(const String& key, const String& value);
  ZQResult GetIcons(const StringPair& keyText, std::vector<ZQIconEntry>& icons) const;
  // The aliases the built-in icon table (which outlives every model) is
  // consulted with, a list that outlives the model; null once the table is
  // no longer consulted.
  const std::vector<StringPair>* GetIconAliases() const;
  // A const model lends its mixed-media and multi-job records const.
  const ZQMixedMediaInfo* GetMixedMediaInfo() const { return m_pMixedMediaInfo.get(); }
  ZQMixedMediaInfo* GetMixedMediaInfo() { return m_pMixedMediaInfo.get(); }
  const ZQMultiJobInfo* GetMultiJobInfo() const { return m_pMultiJobInfo.get(); }
  ZQMultiJobInfo* GetMultiJobInfo() { return m_pMultiJobInfo.get(); }
  // Booklet making ("*ZQRIPBooklet") is on for the job (-1: the current value).
  bool IsBookletOn(int job) const;
  // Takes ownership; replaces (and deletes) any earlier model.
  void SetMixedMediaInfo(ZQMixedMediaInfo* info);
  String GetMixedMediaKey() const;
  void SetPaperCatalogFamilyInfo(ZQPaperCatalogBase* info);
  ZQResult GetPaperCatalogSizes(const String& familyId, const String& sizeName,
                                std::vector<StringPair>& settings) const;
  // ---- Mixed-media and paper-catalog set-up ----
  // The facade, when the server offers mixed media to this host; ZQ_FAILED
  // (and none) otherwise.
  ZQResult CreateMixedMediaInfo();
  ZQResult PrepareMixedMedia();
  ZQResult PrepareMixedMediaCover();
  ZQResult PreparePaperCatalog();
  // A new record of the kind the configuration mode selects; none for
  // another mode. Not stored.
  ZQPaperCatalogBase* CreatePaperCatalogRecord() const;
  // A model-made setting: enabled (now and at reset) as `on` says, hidden in
  // the driver, synthetic, and its marks kept at reset; none for an unknown key.
  ZQControl* SetInternalMarks(const String& key, bool on);
  // The mixed-media entries of a template's list into their template form;
  // nothing without a mixed-media model.
  void ReadMixedMediaTemplateEntries(KeyValuePairList& list) const;
  bool IsConfigModeOn() const { return m_iConfigMode == 1; }
  bool IsOnline() const { return m_bBidi; }
  bool IsDriverScope() const { return m_Scope == 1; }
  const std::vector<StringPair>& GetLocStrings() const { return m_szLocStrings; }

  // ==== Jobs, outgoing and incoming lists, catalog selections, templates ====
  // A job index outside the multi-job edit is refused with ZQ_FAILED.
  bool IsJobIndexValid(int job) const;
  ZQResult SetEnabledForJob(int job, const String& key, bool enabled);
  ZQResult IsEnabledForJob(int job, const String& key, bool& enabled) const;
  // Unknown keys are skipped; with onlyDisable a set bit leaves its job alone.
  ZQResult SetEnabledForJobs(const std::vector<int>& jobs, const String& key, const std::vector<bool>& bits,
                             bool onlyDisable);
  ZQResult SetJobOriginalValues(int job, const KeyValuePairList& settings, const KeyValuePairList& mixedMedia);
  ZQResult SetJobValues(int job, const KeyValuePairList& settings, const KeyValuePairList& mixedMedia,
                        bool alsoOriginal);
  ZQResult GetJobSettings(int job, KeyValuePairList& settings, KeyValuePairList& mixedMedia, bool changedOnly,
                          bool withMixedMedia) const;
  // The merge for these keys over the record's selected jobs; the merged-job
  // list stays as it is.
  void MergeSelectedJobValuesForKeys(const std::vector<String>& keys);
  void UpdateMixedMediaForJobs(const std::vector<int>& jobs);
  bool NeedsRerip(int job) const;
  ZQResult GetChangedKeys(std::vector<String>& keys, int job) const;
  ZQResult ConvertValueFromPoints(const String& key, String& value) const;
  ZQResult ConvertValueToPoints(const String& key, String& value) const;
  // The mixed-media range definitions into `mixedMedia` (an open first range
  // "1-" written out as "1-999999" when asked), then the list finished.
  void CollectSettings(KeyValuePairList& settings, KeyValuePairList& mixedMedia, bool openRange);

  // Page size, size names and disabling conditions. An option inherits the
  // constraints of another: copies of them, and links back from the options
  // they name.
  void CopyPageSizeConstraintsToPrintSize(const String& pageSizeOption);
  void RemovePageSizeConstraintsFromPrintSize(const String& pageSizeOption);
  void CopyPageSizeConstraintsToSizeNames();
  void RemovePageSizeConstraintsFromSizeNames();
  ZQResult SetPaperCatalogEnablingForJobs(const std::vector<int>& jobs, const std::vector<bool>& bits);
  ZQResult SetSizeNameEnablingForJobs(const std::vector<int>& jobs, const std::vector<bool>& bits);
  std::vector<StringPair> GetDisablingConditions(const String& key) const;
  void SetDisablingConditions(const String& key, const std::vector<StringPair>& conditions);

  // Outgoing lists: keys with "*", values in points, custom sizes as their
  // unit, width and height, server defaults for "Dynamic" placeholders.
  bool IsInstallableOption(const String& key) const;
  void FinishCollectedSettings(KeyValuePairList& settings) const;
  // The job's settings as they leave the model; only *kind 2 (a job template)
  // changes what is taken out.
  void BuildJobSettings(KeyValuePairList& settings, KeyValuePairList& mixedMedia, const KeyValuePairList& attributes,
                        int* kind, int job) const;
  // Keys that hold passwords, user names and document-server logins: they
  // never go into a template or a presets file.
  static void GetCredentialKeys(std::vector<String>& keys);
  // Removes every pair whose key IsCredentialKey names (RemoveCredentials
  // where a model is at hand).
  static void RemoveCredentialKeys(KeyValuePairList& settings);

  // Size keys at the model's borders. A printer that names its page size
  // "*ZQUserPageSize" gets a "*PageSize" copy of it inside the model.
  void InitUserPageSizeSetting();
  ZQSettingControl* CloneSettingControl(ZQSettingControl* source, const String& key);
  void SetSizeCatalogData(const std::map<String, KeyValuePairList>& entries, const std::vector<String>& names);
  void FillSizeCatalog(KeyValuePairList& out, bool publishedOnly) const;
  void ConvertPageSizeToUserPageSize(KeyValuePairList& settings) const;
  void ApplyUserPageSize(KeyValuePairList& settings) const;
  void NormalizeSizeSettings(KeyValuePairList& settings, bool keepPageSize) const;
  void NormalizeCustomSizes(KeyValuePairList& settings) const;
  void ApplyUserPageSizeText(KeyValuePairList& settings) const;
  void ApplyCustomPrintSize(KeyValuePairList& settings) const;
  // The size the window's page-size choice stands for, applied as a custom
  // size when the server does not publish it; ZQ_FAILED when nothing applies.
  ZQResult ApplyUserPageSizeChoice();
  ZQResult ApplyPaperCatalogCustomSize(const String& dimension, KeyValuePairList& settings) const;

  // Paper-catalog families: member ids out, family ids in.
  void ApplyPaperCatalogSelection(KeyValuePairList& settings) const;
  // The custom-size form of the page size that the settings, the family or
  // its member of the size name require; nothing without a catalog.
  void FillPaperCatalogSizeNames(const String& id, KeyValuePairList& settings, const String& sizeName) const;
  // Appends the family's size names that match the page size (ranges in
  // thousandths of a point); nothing without a catalog.
  void GetPaperCatalogSizeNames(const String& id, const StringPair& pageSize, bool bySize,
                                const std::pair<uint32_t, uint32_t>& width, const std::pair<uint32_t, uint32_t>& height,
                                bool checkSize, std::vector<String>& names) const;
  void ApplyPaperCatalogId(KeyValuePairList& settings) const;

  // Catalog adjustments: forwards to the paper-catalog record.
  // The page-size and custom-size pairs of an entry's list for a size name;
  // nothing without a catalog.
  void AdjustCatalogKeyValues(const String& id, KeyValuePairList& settings, const String& sizeName) const;
  // Whether a member of the family has the pair (by size: the same paper
  // size), within the ranges when checkSize is set; false without a family
  // record.
  bool MatchPaperCatalogSize(const String& id, const StringPair& pair, bool bySize,
                             const std::pair<uint32_t, uint32_t>& width, const std::pair<uint32_t, uint32_t>& height,
                             bool checkSize, const String& memberId) const;
  // The same check; the plain catalog answers false, and so does a model
  // without a catalog.
  bool CheckPaperCatalogSizeRange(const String& id, const StringPair& pair, bool bySize,
                                  const std::pair<uint32_t, uint32_t>& width,
                                  const std::pair<uint32_t, uint32_t>& height, bool checkSize,
                                  const String& memberId) const;

  void SetSizeNameOptions(const std::vector<String>& names, bool addCustom);
  void FillSizeNamesFromCatalog(bool addCustom);
  void UpdatePaperCatalogSelection(const String& familyId, const String& sizeName, String& memberId) const;
  void GetPaperCatalogFamilyId(const String& memberId, String& familyId) const;
  void GetPaperCatalogSizeText(const String& familyId, const String& memberId, String& sizeName) const;
  void SetSizeNameFromMember(const String& familyId, const String& memberId, KeyValuePairList& settings) const;
  void SetPaperCatalogDisplayName(const String& kind);
  ZQResult ResetPaperCatalogSelection();
  ZQResult SetDynamicKeyValues(const KeyValuePairList& values);

  // Paper catalog: forwards to the catalog record; without one each answers
  // as noted (most with ZQ_FAILED, false or an empty text).
  bool IsPaperCatalogIdFree(const String& id) const;
  bool IsPaperCatalogMemberIdFree(const String& memberId) const;
  // True for an id the catalog does not hold and without a catalog.
  bool IsPaperCatalogEntryShortEdgeFed(const String& id, const String& memberId) const;
  String GetPaperCatalogEntryId(int index) const;
  String GetPaperCatalogMemberId(int index) const;
  int FindPaperCatalogEntry(const String& id) const;
  int FindPaperCatalogMember(const String& id) const;
  ZQResult GetPaperCatalogFavorites(std::vector<StringPair>& columns) const;
  // The server's catalog: columns, entries and fetch flag; with reload the
  // "*ZQPCMID" options are rebuilt and the entries' constraints added, the
  // callback asked before each entry.
  ZQResult SetPaperCatalogData(const std::vector<StringPair>& columns, std::map<String, PCMediaEntry*>& entries,
                               bool fetched, bool reload, bool (*callback)(void*), void* server);
  // The same with the entries taken from a source of `count` entries
  // (ZQCatalogSource, ZQPaperCatalogBase::TakeEntries).
  ZQResult SetPaperCatalogData(const std::vector<StringPair>& columns,
                               const std::function<bool(String& id, PCMediaEntry*& record)>& entries,
                               std::size_t count, bool fetched, bool reload, bool (*callback)(void*), void* server);
  // The rest of a catalog's load: the fetch flag, then with reload the
  // options and constraints.
  ZQResult FinishPaperCatalogData(ZQPaperCatalogBase& catalog, bool fetched, bool reload, bool (*callback)(void*),
                                  void* server);
  ZQResult GetPaperCatalogEntries(KeyValuePairList& out) const;
  ZQResult GetPaperCatalogAttribute(const String& id, String& size, bool& custom, const String& extra) const;
  ZQResult GetPaperCatalogEntryForKey(const String& key, KeyValuePairList& out) const;
  ZQResult GetPaperCatalogSizesList(std::vector<std::vector<String>>& rows) const;
  int GetPaperCatalogCount() const;
  ZQResult LoadPaperCatalogEntry(const String& id, KeyValuePairList& out) const;
  ZQResult QueryPaperCatalog(const String& id, String& size, bool& custom) const;
  ZQResult GetPaperCatalogMediaColor(const String& id, String& out) const;
  ZQResult GetPaperCatalogEntryValue(const String& id, String& out) const;
  ZQResult GetPaperCatalogEntrySetting(const String& id, const String& key, String& out) const;
  ZQResult GetPaperCatalogEntryAttributeValue(const String& id, const String& key, String& out) const;
  bool GetPaperCatalogMode() const;
  void ApplyPaperCatalogSelectionList(const std::vector<int>& indices);
  // The catalog's display order (entry indices, as a sorted list shows them)
  // for the record's "*ZQPCMID" choice; nothing without a record.
  void SetPaperCatalogOrder(const std::vector<int>& indices);
  void SetPaperCatalogMode(bool hold);
  bool IsPaperCatalogMediaKey(const String& key, const String& value) const;
  void SetPaperCatalogNumber(int32_t number);
  int32_t GetPaperCatalogVersion() const;
  void SetPaperCatalogTrayList(const std::vector<String>& names);
  void GetPaperCatalogTrayList(std::vector<String>& names) const;
  ZQResult GetPaperCatalogEntrySettingsForKey(const String& key, KeyValuePairList& out) const;
  void SetPaperCatalogMarkedIds(const std::vector<String>& ids);
  void GetPaperCatalogMarkedIds(std::vector<String>& ids) const;
  void RebuildPaperCatalogIndex();
  bool IsPaperCatalogEntryFlagged(const String& id) const;
  ZQResult SetPaperCatalogSelection(bool suspendSizeConstraints);
  bool GetPaperCatalogEntryFlag(const String& key, const String& value) const;
  // The constraint tests answer true (constrained) without a catalog.
  bool IsPaperCatalogSizeConstrained(const String& memberId) const;
  bool IsPaperCatalogEntryConstrained(int number) const;
  bool IsPaperCatalogEntryConstrainedAt(int index) const;
  bool IsPaperCatalogMemberConstrained(const String& memberId) const;
  // A duplex option the mixed-media entry (kind 3) can take in place of
  // `option`; false when `option` does not conflict with the entry.
  bool FindAllowedDuplexOption(int32_t entryId, const String& option, String& alternative) const;
  void GetCurrentFamilySizeNames(std::vector<String>& names, String& current) const;
  void ForwardFamilySizeNames(const String& familyId, std::vector<String>& names, String& current,
                              const String& printSize) const;
  void SetSizeCatalogNameList(const std::vector<String>& names);
  // The size catalog's "PaperDimension" of the size; empty when unknown.
  void GetSizeCatalogName(String& dimension, const String& size) const;
  // A size the size catalog lacks or marks custom; false without a catalog.
  bool IsSizeInCatalog(const String& size) const;
  // The size catalog's published mark and feed direction of a size; false
  // and empty without a catalog.
  bool IsCatalogSizePublished(const String& size) const;
  String GetCatalogFeedDirection(const String& size) const;
  // A named size of the page-size setting in use by its feed edge; any other
  // value as a custom size in points, short edge first when narrower than high.
  bool IsSizeShortEdgeFirst(const String& value) const;
  // The family catalog fills the choice with the family's size names and
  // selects the current one; the plain catalog leaves it alone.
  void FillSizeNameItems(ZQSizeNameItems& items, const String& familyId, const String& sizeName,
                         const String& printSize) const;

  // Server-dynamic settings and host feature words.
  void CollectDynamicKeyNames();
  void GetDynamicKeyNames(std::vector<String>& names) const;
  ZQResult ApplyDynamicVisibility();
  String GetHostWord() const;
  String GetFeatureHostWord(const String& feature) const;
  bool DisableMediaKeysWhenPCSelected() const;
  bool IsTUCoverForAllJobTypes() const;
  bool IsStoredOptionNotNo() const;

  // Per-job feature lists.
  bool IsSPDMediaMappingOn(int job) const;
  void ClearSPDMappings(bool withOriginals);
  bool GetSPDMediaMapping(int job, KeyValuePairList& list) const;
  bool SetSPDMediaMapping(int job, const KeyValuePairList& list);
  bool GetSPDOutputMapping(int job, KeyValuePairList& list) const;
  bool SetSPDOutputMapping(int job, const KeyValuePairList& list);
  void StoreSPDMappingsFromJob(int job, const KeyValuePairList& keyValues);
  void RestoreSPDMappings(bool media);
  void ClearSPDMappingsForSelectedJobs();
  void SetSPDMappingEnabledForJobs(const std::vector<int>& jobs, const std::vector<bool>& bits);
  void SetSPDMappingsForSelectedJob(const KeyValuePairList& keyValues);
  void ClearVariableDataMappings();
  void ResetVariableDataMappingPages(int job);
  int GetVariableDataMapping(int job, KeyValuePairList& settings) const;
  bool SetVariableDataMapping(int job, const KeyValuePairList& settings);
  void SetVariableDataMappingOn(int job, bool on);
  void StoreVariableDataMappingFromJob(int job, const KeyValuePairList& keyValues);
  void RestoreVariableDataMappings(bool restore);
  void SetVariableDataMappingForSelectedJob(const KeyValuePairList& keyValues);
  // The job's entry, when it has one, rebuilt from the job's values of the
  // mapping settings the model has; the entry keeps what no setting holds.
  void RefreshDVMapping(const int* job);
  void ClearSlipSheetSettings(bool withOriginals);
  bool GetSlipSheetSettings(int job, KeyValuePairList& list) const;
  bool SetSlipSheetSettings(int job, const KeyValuePairList& list);
  void StoreSlipSheetSettingsFromJob(int job, const KeyValuePairList& keyValues);
  void RestoreSlipSheetSettings(bool restore);
  void ClearSlipSheetSettingsForSelectedJobs();
  void SetSlipSheetSettingsForSelectedJobs(const KeyValuePairList& keyValues);
  void ExportSlipSheetSettings(KeyValuePairList& list) const;
  void ClearCoverPageSettings(bool withOriginals);
  bool GetCoverPageSettings(int job, KeyValuePairList& list) const;
  bool SetCoverPageSettings(int job, const KeyValuePairList& list);
  void StoreCoverPageSettingsFromJob(int job, const KeyValuePairList& keyValues);
  void RestoreCoverPageSettings(bool restore);
  void ClearCoverPageSettingsForSelectedJobs();
  void SetCoverPageSettingsForSelectedJobs(const KeyValuePairList& keyValues);
  void ExportCoverPageSettings(KeyValuePairList& list) const;
  static void RemovePlaceholderSettings(KeyValuePairList& list);
  ZQResult CreatePadBackCoverInfo();
  void ClearPadBackCoverSettings(bool withOriginals);
  bool GetPadBackCoverSettings(int job, KeyValuePairList& list) const;
  bool SetPadBackCoverSettings(int job, const KeyValuePairList& list);
  void StorePadBackCoverSettingsFromJob(int job, const KeyValuePairList& keyValues);
  void SnapshotPadBackCoverSettings();
  void SetPadBackCoverSettingsForSelectedJobs(const KeyValuePairList& keyValues);
  void RestorePadBackCoverSettings(bool restore);
  void ClearPadBackCoverSettingsForSelectedJobs();
  void ExportPadBackCoverSettings(KeyValuePairList& list) const;
  static void AddPadCoverPrefix(KeyValuePairList& list);
  // The printer's trays by id; -2 ("-2") for an unknown tray.
  void SetTrays(const std::map<int32_t, ZQTrayEntry>& trays);
  void GetTrayText(int32_t tray, String& text) const;
  void GetTrayNumber(int32_t tray, int32_t& number) const;
  // Each enabled catalog entry whose option text is current gets the picture
  // number of its tray and fill level.
  void AssignPaperCatalogTrayIcons();
  // The tray picture of the number; the toolkit's null bitmap for an unknown
  // number or without a tray record. Defined in the picture library.
  wxBitmap GetTrayIcon(int32_t number) const;
  // ZQ_FAILED without a catalog; -1 for an id no entry has.
  int32_t GetPaperCatalogTrayIcon(const String& id) const;
  // The catalog's tray id of the entry; unchanged when it has none.
  void GetPaperCatalogTrayNo(const String& id, int32_t& number) const;
  static void RemovePadCoverPrefix(KeyValuePairList& list);

  // Printer attribute flags of the special options.
  bool IsAddLetterHeadMediaType() const;
  bool IsDisplayDeviceStatus() const;
  bool IsDispUIStrForSpecTonerFromPPDKey() const;
  bool IsOEMUseQVEncrypt() const;
  void GetUseSpecialAlgorithm(String& value) const;
  bool IsShowMultiPunchDescription() const;
  bool IsCodeBaseAbove5() const;
  int32_t GetCodeBase() const;
  double GetSpecialOptionNumber(const String& key) const;
  bool IsMailMakingKey(const String& key) const;

  // Job templates and the preset identity of each job.
  ZQResult BeginTemplateSnapshot();
  ZQResult RestoreTemplateSnapshot();
  ZQResult WritePresetsFile(const String& path) const;
  ZQResult GetTemplateNamesOfKind(std::vector<String>& names, int kind) const;
  bool HasKindTwoTemplate(const String& name) const;
  ZQResult SaveJobTemplate(const String& name, const String& timeStamp, int32_t deviceIndex,
                           const KeyValuePairList& settings, bool withoutMixedMedia, int& kind);
  void PrepareTemplateSettings(KeyValuePairList& settings, KeyValuePairList& mixedMedia) const;
  ZQResult AddJobTemplate(const String& name, const KeyValuePairList& settings, const KeyValuePairList& mixedMedia);
  ZQResult AddTemplate(const String& name, const KeyValuePairList& settings, const KeyValuePairList& mixedMedia,
                       int& kind);
  ZQResult ReplaceTemplate(const String& name, const KeyValuePairList& settings, const KeyValuePairList& mixedMedia,
                           int& kind);
  ZQResult RenameTemplate(const String& newName, const String& oldName, int& kind);
  // An unknown name changes nothing; kind 3 always means the server preset.
  ZQResult RemoveTemplate(const String& name, int& kind);
  ZQResult GetTemplateSettings(const String& name, KeyValuePairList& settings, int& kind) const;
  ZQResult GetTemplateMixedMedia(const String& name, KeyValuePairList& list, int& kind) const;
  ZQResult GetTemplateTimeStamp(const String& name, String& timeStamp) const;
  void StorePresetIdentity(int job, const KeyValuePairList& settings);
  bool StoreSettingsSnapshot(int index, const KeyValuePairList& settings);
  bool GetSettingsSnapshot(int index, KeyValuePairList& settings) const;
  void ClearJobPresetInfo();
  void ClearSettingsSnapshots() {
    if (m_pSeldom) m_pSeldom->m_mapSettingsSnapshots.clear();
  }
  void CollectChapterSettings(const KeyValuePairList& settings, KeyValuePairList& out) const;
  void GetAPPEKey(String& key) const;
  bool UsesSpecialAlgorithm() const;
  bool IsMixedMediaInUseForJob(int job) const;

  ZQResult WritePresetElementsFile(const String& path) const;
  ZQResult SetServerPreset(const String& name, String& timeStamp, const KeyValuePairList& settings,
                           const KeyValuePairList& unused, const KeyValuePairList& preserve,
                           const KeyValuePairList& attributes, int& kind);
  // As SetServerPreset, the new server preset also keeping the two further
  // server lists.
  ZQResult SetServerPresetWithExtras(const String& name, String& timeStamp, const KeyValuePairList& settings,
                                     const KeyValuePairList& unused, const KeyValuePairList& preserve,
                                     const KeyValuePairList& attributes, const KeyValuePairList& first,
                                     const KeyValuePairList& third, int& kind);
  ZQResult GetTemplateField(const String& name, int& kind, int32_t& value) const;

  // Templates, icons and colour
  // An empty owner names a setting's key text, or else a group's title;
  // "*ZQ_WATERMARK" a watermark option ("[text]"); another owner an option of
  // that setting, or else a sub-pane of the group of that name.
  void SetOptionDisplayTextEx(const String& owner, const String& item, const String& text);
  // The template's raw mixed-media list, as it was given.
  ZQResult GetTemplateKeyList(const String& name, KeyValuePairList& list, int& kind) const;
  // The template's settings as they are applied to a job, without the
  // excluded keys.
  ZQResult GetTemplateJobSettings(KeyValuePairList& settings, const String& name, int& kind,
                                  const std::vector<String>& excludedKeys) const;
  ZQResult GetSimulationOptions(const String& key, std::vector<StringPair>& list) const;
  // "*ZQOutProfile" and the record's output profile (keyword, display text);
  // empty, the pair untouched, without a colour-expert record.
  String GetOutputProfileSetting(StringPair& pair) const;
  ZQResult GetIconListForKey(const String& name, std::vector<ZQIconEntry>& icons) const;
  // Mixed-media ranges of the template form: member ids out, family ids in,
  // and the members each family's ranges use; only in the family mode.
  void ConvertMixedMediaIdsOut(KeyValuePairList& list) const;
  void ConvertMixedMediaIdsIn(KeyValuePairList& list) const;
  void CollectMixedMediaCatalogSelections(const KeyValuePairList& list,
                                          std::map<String, std::vector<StringPair>>& families) const;
  // The colour-expert record's device links, by (source, output) profile.
  void SetHuecraftAttributes(const std::vector<StringPair>& list);
  bool GetHuecraftAttribute(const String& source, const String& output, String& name) const;
  // Server attribute names to setting keys, server values to options.
  void TranslateHuecraftSettings(std::vector<StringPair>& list) const;
  // Mixed media of the jobs; job -1 is the shared list.
  bool IsMixedMediaKey(const String& key) const;
  bool IsMixedMediaAttributeKey(const String& key) const;
  void BuildMixedMediaConstraints(int job, bool saved);
  void DropMixedMediaConstraints();
  bool AreMixedMediaTabsEnabled() const;
  // Only turns the tabs off: ZQ_FAILED, nothing changed, for a false flag.
  ZQResult DisableMixedMediaTabs(bool disable);
  bool IsPerfectBindingMixedMedia() const;
  // "*ZQMMInUse", respectively "*ZQSubsetFinishingInUse", of every selected
  // job and then of the shared list.
  ZQResult UpdateMixedMediaInUseKeys();
  void UpdateSubsetFinishingKeys();
  ZQResult RestoreMixedMediaJob(int job);
  // Ids -3 and -4 are the covers.
  ZQResult RemoveMixedMediaEntries(const std::vector<int32_t>& ids, int job);
  ZQResult GetMixedMediaSetting(int job, std::vector<StringPair>& out) const;
  void SortMixedMediaTabs(int job);
  // The job's imposition binding and duplex applied to the shared list's
  // covers, then the shared list copied into the job's list (job -1: only
  // the shared list); nothing without mixed media.
  void SetMixedMediaCoverValues(int job, int32_t binding, bool duplex);
  // The job's list (job -1: the shared list) re-read for the binding: its
  // imposition covers back as covers, ranges on tab stock as tab ranges.
  void SetMixedMediaRange(int job, int32_t binding);
  // Resets the job's list (with resetCoversOnly only its covers) and writes
  // its in-use key; only while "*ZQMMInUse" is enabled for the job. Job -1:
  // every selected job, then the shared list; a job whose own switch refuses
  // has its list reset all the same, so that it keeps what the shared list
  // keeps.
  ZQResult SetMixedMediaInUse(int job, bool resetCoversOnly);
  // Entries lose page sizes that no longer follow the job's own.
  ZQResult ResetMixedMedia(int job);
  // The shared list's entries by 1-based number in display order: the
  // entry's position (-1 for none), and its kind, text and settings (with
  // media: its media's kind and page size).
  int32_t GetMixedMediaEntryPosition(int32_t number) const;
  bool GetMixedMediaEntryText(int32_t& kind, String& text, std::vector<StringPair>& settings, int32_t number,
                              bool media) const;

  // Colour expert, scaling and the description's version word.
  bool IsCMYKValue(const String& value) const;
  void GetHuecraftKeys(std::vector<String>& keys, bool dynamicOnly) const;
  void GetHuecraftKeysWithFlag(std::vector<String>& keys, const String& word) const;
  ZQResult LoadHuecraftSettings(std::vector<StringPair>& settings) const;
  bool IsScalingKey(const String& key) const;
  String GetKeyValueVersion() const;

  // Watermarks by 1-based index.
  bool IsWatermarkColorDevice() const;
  bool IsWatermarkPDLFlagSet() const;
  ZQResult GetWatermarkValue(int index, String& value) const;
  // The caller owns the new watermark.
  ZQWatermark* NewWatermark() const;
  const ZQWatermark* GetWatermark(int index) const;
  ZQWatermark* GetWatermark(int index);
  // The watermark list (none without one); const from a const model.
  const ZQWatermarkInfo* GetWatermarkInfo() const { return m_pWatermarkInfo.get(); }
  ZQWatermarkInfo* GetWatermarkInfo() { return m_pWatermarkInfo.get(); }
  void AddWatermarkValues(const std::vector<String>& values);
  // The watermarks become those of the values: a job's list, which the model
  // hands back whole (a second session of the model must not add it twice).
  void LoadWatermarkValues(const std::vector<String>& values);
  // Takes ownership.
  void AddWatermark(ZQWatermark* watermark);
  void RemoveWatermarkOption(int index);
  void RenewWatermarkOption(int index);
  void SetWatermarkOptionText(int index);
  // The options afterwards: "0" (none), then 1 to n.
  void DeleteWatermark(int index);

  // Job manager support
  // Whether the list holds the mixed-media in-use key (with or without its
  // "*") with the value "True".
  bool IsMixedMediaInUse(const KeyValuePairList& list) const;
  // Without an in-use key nothing; otherwise each mixed-media key of the job's
  // settings gets an empty value in the list (without its "*"), appended when
  // missing.
  void ClearMixedMediaKeys(KeyValuePairList& list, const KeyValuePairList& jobSettings) const;
  static String GetImposeTemplateKey() { return L"*ZQImposeTemplate"; }
  static String GetTemplatePathKey() { return L"*ZQTemplatePath"; }
  // The password cipher's key and chain texts that the server gave at run
  // time; never stored anywhere else.
  void SetEncryptKeys(const String& key, const String& iv);
  void GetEncryptKey(String& key) const;
  void GetEncryptIV(String& iv) const;
  // Whether the size is one of the size catalog's entries (IsSizeInCatalog
  // answers the catalog's custom-size test instead).
  bool IsCatalogSize(const String& name) const;
  // Appends the keys that a paper-catalog entry carries.
  static void GetPaperCatalogKeys(std::vector<String>& keys);
  // The mixed-media list's ranges go to the mixed-media model (an open first
  // range "1-" as "1-999999" when asked); then each setting of the list, last
  // to first, takes its value, the installable options dropped from the list
  // while online; then the page and print sizes are reconciled.
  void ApplySettingsLists(KeyValuePairList& settings, const KeyValuePairList& mixedMedia, bool openRange);
  // Appends the job settings' finishing-subset pairs, then its "ChaptersOn",
  // "Chapters" and "SubsetFinishing" pairs.
  void CollectSubsetFinishingPairs(const KeyValuePairList& jobSettings, KeyValuePairList& out) const;
  // ---- end of job manager support

  // Job loading helpers
  // The job's stored settings to the simplified view's state values; nothing
  // without the office record.
  void LoadOfficeSettings(const std::vector<StringPair>& settings);
  // Rebuilds the "*ZQPCMID" options from the paper catalog; nothing without one.
  void RefreshMediaIdOptions();
  // Mixed-media settings lists
  // A template's or job's mixed media in the template form as it is stored
  // (Save: each range's family id becomes the member id of its size, the
  // family id kept beside it) and as it is read back (Load: the family id
  // returns). Only in the paper-catalog family mode and with a mixed-media
  // model; otherwise the list passes unchanged.
  void SaveMixedMediaSettings(KeyValuePairList& list) const;
  void LoadMixedMediaSettings(KeyValuePairList& list) const;

  // The preset store (none until one is made); const from a const model.
  const ZQJobTemplateInfo* GetJobTemplateInfo() const { return m_pJobTemplateInfo.get(); }
  ZQJobTemplateInfo* GetJobTemplateInfo() { return m_pJobTemplateInfo.get(); }
  // Replaces (and deletes) the preset store; an empty one drops it.
  void AdoptRecord(std::unique_ptr<ZQJobTemplateInfo> templates);

 private:
  // The model's records, here for the order they are made and freed in; a
  // const model lends each const through its accessor.
  OwnedPtr<ZQJobTemplateInfo> m_pJobTemplateInfo;
  OwnedPtr<ZQJobTemplateInfo> m_pSavedJobTemplateInfo;

 public:
  // ==== end of jobs, lists, catalog selections, templates ====

  // Members that the server object, the reader and the settings XML set and read.
  // The process-wide icon record of the layout (read only), until
  // InitializeAfterLoad ends icons for settings made after it.
  const ZQIconInfo* m_pIconInfo = nullptr;
  // The paper catalog (none without one); const from a const model.
  const ZQPaperCatalogBase* GetPaperCatalogInfo() const { return m_pPaperCatalogFamilyInfo.get(); }
  ZQPaperCatalogBase* GetPaperCatalogInfo() { return m_pPaperCatalogFamilyInfo.get(); }

 private:
  OwnedPtr<ZQMixedMediaInfo> m_pMixedMediaInfo;
  OwnedPtr<ZQHuecraftExpertInfo> m_pHuecraftExpertInfo;
  OwnedPtr<ZQCustomSizeInfo> m_pCustomPageSizeInfo;
  OwnedPtr<ZQCustomSizeInfo> m_pCustomPrintSizeInfo;
  OwnedPtr<ZQPaperCatalogBase> m_pPaperCatalogFamilyInfo;
  OwnedPtr<ZQMultiJobInfo> m_pMultiJobInfo;
  OwnedPtr<ZQSizeCatalogInfo> m_pSizeCatalogInfo;

 public:
  std::vector<StringPair> m_szZQSpecialOptions;
  std::vector<StringPair> m_szPPDHeaderInfo;
  std::vector<String> m_szZQShortCutKeys;
  std::vector<String> m_szWatermarks;
  String m_strDefaultFont;
  String m_strPPDName;

 private:
  ZQConstraint* m_pConstraintRoots[2] = {nullptr, nullptr};

 public:
  String m_strHWMargin;
  String m_strWidthOffset;
  String m_strHeightOffset;
  String m_strOrientation;
  ZQPairTable m_szPaperDimensions;
  std::vector<StringPair> m_szShortEdgeFeed;
  ZQPairTable m_szImageableAreas;
  std::vector<StringPair> m_szZQKeyValues;
  ZQLocTexts m_szLocStrings;
  // The server's key defaults, as the server record last handed them over.
  std::vector<StringPair> m_szServerKeyValues;
  std::vector<int> m_vecSelectedJobs;
  // The group control (made and ended in the constructor's and destructor's
  // bodies) is the model's last member.

 private:
  // The blocks that hold the print-range notes (CreatePrintRangeSettings),
  // linked by their first word; freed after the settings have gone.
  void* m_pNoteRooms = nullptr;
  // The preference setting as last looked up, and the group control's
  // registration count then.
  mutable ZQOptionControl* m_pPreferenceSetting = nullptr;
  mutable uint64_t m_uPreferenceLookup = ~uint64_t(0);
  ServerTextLookup m_serverTexts;
  // The server's answers so far, by (context, key); an empty text for none.
  mutable std::map<std::pair<String, String>, String> m_serverTextsAsked;

 public:
  String m_strOEM;
  String m_strOutputPaperSizeKeys;
  int32_t m_szCoverWidth[2] = {0, 0};
  int32_t m_szCoverHeight[2] = {0, 0};
  int32_t m_szBodyWidth[2] = {0, 0};
  int32_t m_szBodyHeight[2] = {0, 0};
  int m_zqPDL;
  int m_Scope;
  int m_zqLang;
  int32_t m_iBMVersion = 0;
  int m_iConfigMode = 0;
  bool m_bColorDevice = false;
  bool m_isDynamic0 = false;
  bool m_isDynamic1 = false;
  bool m_bConvert;
  bool m_bBidi;
  bool m_bMakeReady;
  bool m_bPlanFirst = false;
  bool m_bPlanSecond = false;
  bool m_bUpdateDatavane = false;
  bool m_bServerPDFSupport = false;
  bool m_bEngineKickout = false;
  bool m_bClearCoat = false;
  bool m_bMixedMediaBooklet = false;
  bool m_bColorantWhiteFirst = false;
  bool m_bUserPageSize = false;
  bool m_bSubstrateSizeByWidth = false;
  bool m_bHasCustomPrintSize = false;

  // Imposition and UI configuration
  // Refreshes every control of the group tree, hidden ones included.
  void UpdateControls();
  // Server data
  // Replaces (with merge: adds to) the options of an option setting and
  // appends the option records this made; ZQ_FAILED when the key names no
  // option setting. Replacing drops the marks of the old options.
  ZQResult SetOptions(const String& key, const std::vector<StringPair>& options, bool merge,
                      std::vector<ZQOption*>& made);
  // Marks an option of the key's setting with a text (the server's added
  // options carry "EFBBBF"); the marks live until the options are replaced.
  // RegisterOption leaves an option that is marked already as it is.
  ZQResult RegisterOptionWithMarker(const String& key, const ZQOption* option, const String& marker);
  ZQResult RegisterOption(const String& key, const ZQOption* option, const String& marker);
  // False when the option carries no mark.
  bool GetOptionMarker(const String& key, const String& option, String& marker) const;
  // The colour expert: simulation rules for the conversion flag, the values of
  // its settings for the current colour mode, and the device's key defaults
  // and colour-service properties; the setters answer ZQ_FAILED without it.
  void RecomputeColourExpert();
  void UpdateColorSettings();
  ZQResult SetColourDefaults(const KeyValuePairList& defaults);
  ZQResult SetColourProperties(const KeyValuePairList& properties);
  const KeyValuePairList& GetColourDefaults() const { return Seldom().m_szColourDefaults; }
  const KeyValuePairList& GetColourProperties() const { return Seldom().m_szColourProperties; }
  // Each pair whose key names a setting with a type sets that setting's value.
  ZQResult ApplyDefaults(const KeyValuePairList& defaults);
  // Presets under names the model does not hold yet; existing ones stay.
  void AddCurvePresets(const std::map<String, std::vector<StringPair>>& presets);
  // The job's settings as the server takes them: `main` the pairs that name a
  // setting (keys with "*"), `extra` its mixed-media pairs. *mode enters as 3
  // and stays above 0 when the job's keys carry no "*" (0 otherwise).
  void GetJobSettingsForServer(KeyValuePairList& main, KeyValuePairList& extra, const KeyValuePairList& job,
                               int* mode, int device) const;

 private:
  // The model's own look-ups: writable controls, also from its const members.
  ZQControl* LookUpControl(const String& key) const;
  ZQControl* LookUpControl(const wchar_t* key) const;
  ZQControl* LookUpControl(ZQFixedKey key) const;
  ZQSettingControl* LookUpSettingControl(const String& key) const;
  ZQSettingControl* LookUpSettingControl(const wchar_t* key) const;
  ZQSettingControl* LookUpSettingControl(ZQFixedKey key) const;
  ZQOptionControl* LookUpOptionControl(const String& key) const;
  ZQOptionControl* LookUpOptionControl(const wchar_t* key) const;
  ZQOptionControl* LookUpOptionControl(ZQFixedKey key) const;
  void SetRoot(int slot, ZQConstraint* constraint);
  void DropRootsOf(const ZQControl* control, const ZQOption* option);
  // Takes every constraint that refers to the control or its options out of
  // the model before the control is deleted.
  void UnlinkControl(ZQControl* control);
  void ApplyRemoveForBodyRule(const std::vector<StringPair>& entries);
  void GetJobsOf(int job, std::vector<int>& jobs) const;
  bool ReadKeyForJob(const String& key, int job, String& value) const;
  void ReplaceWithPageRangeControl(ZQFixedKey key);
  void ApplyFixedPanes();
  // The imposition template setting made, or none when its key is taken.
  ZQOptionControl* MakeImposeTemplateSetting();
  // Settings of every group in group order, without the installable options
  // while the server supplies them.
  void GetListedSettings(std::vector<ZQSettingControl*>& settings) const;
  // The feature records, as bits: offering drops the records made before, so
  // that the next use makes new ones.
  enum FeatureRecord : uint8_t {
    kCoverPageRecord = 1,
    kSlipSheetRecord = 2,
    kSPDMappingRecord = 4,
    kEnDVMappingRecord = 8,
    kTrayRecord = 16,
    kPadBackCoverRecord = 32
  };
  void OfferRecords(uint8_t records);

  bool m_bLastSearchCutOff = false;
  mutable OwnedPtr<ZQCoverPageInfo> m_pCoverPageInfo;
  mutable OwnedPtr<ZQSlipSheetInfo> m_pSlipSheetInfo;
  mutable OwnedPtr<ZQSPDMappingInfo> m_pSPDMappingInfo;
  mutable OwnedPtr<ZQEnDVMappingInfo> m_pEnDVMappingInfo;
  mutable OwnedPtr<ZQTrayInfo> m_pTrayInfo;
  mutable OwnedPtr<ZQPadBackCoverInfo> m_pPadBackCoverInfo;
  OwnedPtr<ZQWatermarkInfo> m_pWatermarkInfo;
  OwnedPtr<ZQOfficeCtlInfo> m_pOfficeCtlInfo;
  // The feature records offered and not made yet.
  mutable uint8_t m_uOfferedRecords = 0;
  uint64_t m_uConstraintSearchBudget;
  uint64_t m_uLastSearchTries = 0;
  OwnedPtr<ZQSeldomMembers> m_pSeldom;

  // The group control lives in the model: a model takes one allocation for
  // both. The room is the group control's size on 64-bit systems; last, so
  // that the model's own members lie together.
  static constexpr std::size_t kGroupControlBytes = 3472;
  ZQInPlace<ZQGroupControl, kGroupControlBytes> m_pGroupControl;
};
