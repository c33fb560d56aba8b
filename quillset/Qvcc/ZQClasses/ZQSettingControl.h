// A setting that carries values: current, default, per job and the printer
// description's default, with its enabling conditions and display flags.
#pragma once

#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQIconInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQLazyList.h"

// A setting's enabling conditions or dependents: most settings have none.
typedef ZQLazyList<StringPair> ZQPairList;

class ZQSettingControl : public ZQControl {
 public:
  ZQSettingControl(ZQControlInfo* owner, const String& groupName, const ZQControlKey& key,
                   uint32_t typeCode, const String& flagWords);
  ~ZQSettingControl() override = default;

  void Reset() override;
  bool IsEnabled() override { return AreEnableConditionsMet(-1) && m_bEnabled; }

  virtual ZQResult GetDefaultValue(String& value);
  virtual ZQResult SetDefaultValue(const String& value) { return ZQ_FAILED; }
  virtual ZQResult ValueToDisplay(const String& value, String& display);
  virtual ZQResult DisplayToValue(const String& display, String& value, int occurrence);
  virtual ZQResult SetCurrentValue(const String& value) { return ZQ_FAILED; }
  // Writes the whole value, or fails and leaves it as it was.
  virtual ZQResult GetCurrentValue(String& value) const { return ZQ_FAILED; }
  virtual String GetMergedJobValue(String& value, const std::vector<int>& jobs) const;
  // 0 when the value may be set; option settings refuse a value in conflict.
  virtual ZQResult CheckValue(const String& value) { return ZQ_OK; }
  virtual ZQResult IsEnabledForJob(int job, bool& enabled);
  virtual ZQResult SetJobValue(int job, const String& value);
  virtual ZQResult SetJobLoadedValue(int job, const String& value);
  virtual bool AreValuesEqual(const String& a, const String& b) const { return a == b; }
  virtual void AssignValue(const String& source, String& target) { ZQAssignText(target, source); }
  virtual ZQResult IsValidValue(const String& value) { return ZQ_OK; }
  virtual ZQResult ConvertValueFromPoints(String& value) const { return ZQ_FAILED; }
  virtual ZQResult ConvertValueToPoints(String& value) { return ZQ_FAILED; }

  ZQResult SetDefaultValueForJobs(const String& value);
  ZQResult SetValueForJobs(const String& value);
  ZQResult AddJob();
  ZQResult RemoveJob(int job);
  ZQResult GetJobValue(int job, String& value) const;
  ZQResult GetJobLoadedValue(int job, String& value) const;
  bool HasJobValue(const String& text) const;
  bool IsValidJobIndex(int job) const { return job >= 0 && job < static_cast<int>(m_vJobs.size()); }
  int GetJobCount() const { return static_cast<int>(m_vJobs.size()); }
  ZQResult SetJobEnabled(int job, bool enable);
  bool AreJobsEnabled(const std::vector<int>& jobs);
  ZQResult MergeJobValues(const std::vector<int>& jobs);
  ZQResult IsJobValueChanged(int job, bool& changed);
  ZQResult GetValueIconId(const String& value, int& id) const;
  ZQResult GetPPDDefault(String& value) const {
    value = *m_pPPDDefaultValue;
    return ZQ_OK;
  }
  ZQResult GetPPDDefaultPair(StringPair& pair) const {
    pair = StringPair(*m_pPPDDefaultValue, *m_pPPDDefaultText);
    return ZQ_OK;
  }
  ZQResult SetPPDDefault(const String& value, const String& text) {
    m_pPPDDefaultValue = &Share(value);
    m_pPPDDefaultText = &Share(text);
    return ZQ_OK;
  }
  bool AreEnableConditionsMet(int job);
  ZQResult AddDependentSetting(const String& key, const String& value) {
    m_vDependentSettings.push_back(StringPair(key, value));
    return ZQ_OK;
  }

  const std::vector<ZQIconEntry>& GetIconList() const;

  // In the room after the base's small fields.
  bool m_bLocked = false;
  bool m_bSavedLocked = false;
  bool m_bShown = true;
  bool m_bSavedShown = true;

 protected:
  // While SetValueForJobs writes to the selected jobs the value whose check
  // the whole-setting write just passed: the option of that value when the
  // check's verdict cannot change with this setting's own values (none
  // otherwise), so that the jobs' writes need not repeat it.
  bool m_bWritingCheckedValue = false;

 public:
  ZQPairList m_vEnableConditions;
  ZQPairList m_vDependentSettings;

 protected:
  // The whole-setting write, then the same for every selected job.
  ZQResult SetForJobs(ZQResult (ZQSettingControl::*whole)(const String&),
                      ZQResult (ZQSettingControl::*perJob)(int, const String&), const String& value);

  // The option of the value being written (see m_bWritingCheckedValue).
  const ZQOption* m_pCheckedOption = nullptr;
  // The aliases the built-in icon table (which outlives every setting) is
  // read with for this key, when its owner consulted the table as it was
  // made (see ZQControlInfo::GetIconAliases); null: no icons. The entries are
  // looked up when asked for.
  const std::vector<StringPair>* m_pIconAliases = nullptr;
  // The description's default value and its text, shared (see Share).
  const String* m_pPPDDefaultValue;
  const String* m_pPPDDefaultText;
  // Each job's value, its value as loaded and whether it is enabled, in one
  // list.
  struct JobState {
    String value;
    String loaded;
    bool enabled;
  };
  std::vector<JobState> m_vJobs;
};
