/*
 * Holds a setting's state for each job beside its current value: the job's value, the value it was
 * loaded with and an enabled flag, kept by job index. Writes for the selected jobs go to the
 * current value first and then to each job, while merging goes the other way and makes the current
 * value from the jobs. Enabling depends on the stored flags and, in some queries, on conditions
 * over other settings, which are read through the owner.
 */
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"

ZQSettingControl::ZQSettingControl(ZQControlInfo* owner, const String& groupName, const ZQControlKey& key,
                                   uint32_t typeCode, const String& flagWords)
    : ZQControl(owner, groupName, key, typeCode, flagWords),
      m_pPPDDefaultValue(&ZQTextPool::NoValue()),
      m_pPPDDefaultText(&ZQTextPool::Empty()) {
  if (owner) m_pIconAliases = owner->GetIconAliases();
}

void ZQSettingControl::Reset() {
  ZQControl::Reset();
  m_vJobs.clear();
  m_bLocked = false;
  m_bSavedLocked = false;
  m_bShown = true;
  m_bSavedShown = true;
}

ZQResult ZQSettingControl::GetDefaultValue(String& value) {
  value = MakeEmptyString();
  return ZQ_OK;
}

ZQResult ZQSettingControl::ValueToDisplay(const String& value, String& display) {
  display = value;
  return ZQ_OK;
}

ZQResult ZQSettingControl::DisplayToValue(const String& display, String& value, int occurrence) {
  value = display;
  return ZQ_OK;
}

// The current value is the answer only for an empty job list. Jobs with A4 and A4 give A4; A4, A4
// and A3 give the empty value. An invalid index counts as a job with an empty text.
String ZQSettingControl::GetMergedJobValue(String& value, const std::vector<int>& jobs) const {
  GetCurrentValue(value);
  bool first = true;
  for (int job : jobs) {
    String v = IsValidJobIndex(job) ? m_vJobs[job].value : String();
    if (first) {
      value = v;
      first = false;
    } else if (!AreValuesEqual(v, value)) {
      value = MakeEmptyString();
      return value;
    }
  }
  return value;
}

ZQResult ZQSettingControl::IsEnabledForJob(int job, bool& enabled) {
  if (!IsValidJobIndex(job)) return ZQ_FAILED;
  enabled = AreEnableConditionsMet(job) && m_vJobs[job].enabled;
  return ZQ_OK;
}

// A refused value leaves the job's old one in place, and the check's code is returned.
ZQResult ZQSettingControl::SetJobValue(int job, const String& value) {
  if (!IsValidJobIndex(job)) return ZQ_FAILED;
  ZQResult r = CheckValue(value);
  if (r >= 0) AssignValue(value, m_vJobs[job].value);
  return r;
}

// Unlike SetJobValue, this stores the value without checking it.
ZQResult ZQSettingControl::SetJobLoadedValue(int job, const String& value) {
  if (!IsValidJobIndex(job)) return ZQ_FAILED;
  AssignValue(value, m_vJobs[job].loaded);
  return ZQ_OK;
}

ZQResult ZQSettingControl::SetForJobs(ZQResult (ZQSettingControl::*whole)(const String&),
                                      ZQResult (ZQSettingControl::*perJob)(int, const String&),
                                      const String& value) {
  // An option remembered from an earlier write must not be taken for this value's.
  m_pCheckedOption = nullptr;
  ZQResult r = (this->*whole)(value);
  if (r < 0) return r;
  // The per-job checks repeat the whole write's, for the same value.
  struct Window {
    ZQSettingControl* s;
    // The destructor ends the window on every way out, including the early return when a job
    // refuses the value; jobs written before that keep the new value.
    ~Window() {
      s->m_bWritingCheckedValue = false;
      s->m_pCheckedOption = nullptr;
    }
  } window{this};
  m_bWritingCheckedValue = perJob == &ZQSettingControl::SetJobValue;
  // A copy of the selected jobs, on the stack for the usual few.
  static const std::vector<int> kNone;
  const std::vector<int>& selected = m_pOwner ? m_pOwner->GetSelectedJobList() : kNone;
  // Up to 16 jobs fit the array and 17 go to the vector. The loop reads only the copy, so a change
  // of the selection during the writes does not disturb it.
  int few[16];
  std::vector<int> many;
  const int* jobs = few;
  const size_t count = selected.size();
  if (count <= sizeof few / sizeof few[0]) {
    std::copy(selected.begin(), selected.end(), few);
  } else {
    many = selected;
    jobs = many.data();
  }
  for (size_t i = 0; i < count; ++i) {
    r = (this->*perJob)(jobs[i], value);
    if (r < 0) return r;
  }
  return ZQ_OK;
}

ZQResult ZQSettingControl::SetDefaultValueForJobs(const String& value) {
  return SetForJobs(&ZQSettingControl::SetDefaultValue, &ZQSettingControl::SetJobLoadedValue, value);
}

ZQResult ZQSettingControl::SetValueForJobs(const String& value) {
  // The cast is valid only if HasDirectOptionWrites is true for nothing but a ZQOptionControl.
  if (HasDirectOptionWrites()) return static_cast<ZQOptionControl*>(this)->SetOptionForJobs(value);
  return SetForJobs(&ZQSettingControl::SetCurrentValue, &ZQSettingControl::SetJobValue, value);
}

ZQResult ZQSettingControl::AddJob() {
  String value;
  GetDefaultValue(value);
  // Value and loaded value start equal, so a new job does not count as changed by that comparison.
  m_vJobs.push_back(JobState{value, value, m_bEnabled});
  return ZQ_OK;
}

ZQResult ZQSettingControl::RemoveJob(int job) {
  if (!IsValidJobIndex(job)) return ZQ_FAILED;
  // Later jobs move down by one: after job 1 is removed, the former job 3 is job 2.
  m_vJobs.erase(m_vJobs.begin() + job);
  return ZQ_OK;
}

ZQResult ZQSettingControl::GetJobValue(int job, String& value) const {
  if (!IsValidJobIndex(job)) return ZQ_FAILED;
  value = m_vJobs[job].value;
  return ZQ_OK;
}

ZQResult ZQSettingControl::GetJobLoadedValue(int job, String& value) const {
  if (!IsValidJobIndex(job)) return ZQ_FAILED;
  value = m_vJobs[job].loaded;
  return ZQ_OK;
}

// The loaded values count too, so a text can be found that no job has as its present value.
bool ZQSettingControl::HasJobValue(const String& text) const {
  for (const JobState& j : m_vJobs)
    if (j.value == text || j.loaded == text) return true;
  return false;
}

ZQResult ZQSettingControl::SetJobEnabled(int job, bool enable) {
  if (!IsValidJobIndex(job)) return ZQ_FAILED;
  // A job cannot be enabled while the setting itself is disabled; the call still returns ZQ_OK.
  m_vJobs[job].enabled = enable && m_bEnabled;
  return ZQ_OK;
}

// This looks at the stored flags alone, where IsEnabledForJob also asks the enable conditions.
bool ZQSettingControl::AreJobsEnabled(const std::vector<int>& jobs) {
  if (jobs.empty()) return IsEnabled();
  for (int job : jobs)
    if (!IsValidJobIndex(job) || !m_vJobs[job].enabled) return false;
  return true;
}

ZQResult ZQSettingControl::MergeJobValues(const std::vector<int>& jobs) {
  String merged;
  SetCurrentValue(GetMergedJobValue(merged, jobs));
  if (jobs.empty()) {
    m_bEnabled = IsEnabled();
  } else {
    bool all = true;
    for (int job : jobs)
      if (!IsValidJobIndex(job) || !m_vJobs[job].enabled) all = false;
    // One disabled or invalid job disables the whole setting. AddJob and SetJobEnabled read this
    // flag afterwards, so the merge also affects what they store.
    m_bEnabled = all;
  }
  return ZQ_OK;
}

ZQResult ZQSettingControl::IsJobValueChanged(int job, bool& changed) {
  changed = false;
  if (!IsValidJobIndex(job)) return ZQ_FAILED;
  const String& v = m_vJobs[job].value;
  const String& o = m_vJobs[job].loaded;
  // An empty value is not a change, even when the loaded one was A4. A custom page size keeps the
  // same option text whatever its dimensions are, so for that option the size record is asked
  // instead.
  if (!IsEmptyString(v) && v != o) {
    changed = true;
  } else if (GetKey() == L"*PageSize" && m_pOwner && m_pOwner->GetCustomPageSizeInfo() &&
             v == ZQControlInfo::GetCustomPageSizeOption()) {
    changed = m_pOwner->GetCustomPageSizeInfo()->IsJobSizeChanged(job);
  }
  return ZQ_OK;
}

const std::vector<ZQIconEntry>& ZQSettingControl::GetIconList() const {
  // The shared empty list lets the function return a reference when there are no icons.
  static const std::vector<ZQIconEntry> kNone;
  const std::vector<ZQIconEntry>* icons = m_pIconAliases ? ZQIconInfo::FindBuiltIn(GetKey(), m_pIconAliases) : nullptr;
  return icons ? *icons : kNone;
}

ZQResult ZQSettingControl::GetValueIconId(const String& value, int& id) const {
  const std::vector<ZQIconEntry>& icons = GetIconList();
  if (icons.empty()) return ZQ_FAILED;
  for (const ZQIconEntry& e : icons) {
    // The first match wins and "*" fits any value, so entries behind a "*" are never reached. When
    // nothing matches, the first entry's icon is used.
    if (e.value == value || e.value == L"*") {
      id = e.id;
      return ZQ_OK;
    }
  }
  id = icons.front().id;
  return ZQ_OK;
}

// Each condition names a state that disables the setting, so the result is true when none of them
// holds. Job -1 stands for the current values.
bool ZQSettingControl::AreEnableConditionsMet(int job) {
  for (const StringPair& condition : m_vEnableConditions) {
    String x = condition.value;
    if (m_pOwner) {
      if (job == -1) {
        m_pOwner->GetCurrentValue(condition.key, x);
      } else {
        StringPair p(condition.key, x);
        // When the job's value cannot be read, x keeps the condition's own value.
        if (m_pOwner->GetJobValue(job, p) >= 0) x = p.value;
      }
    }
    bool holds;
    if (IsEmptyString(x))
      holds = false;
    else if (condition.value.empty())
      holds = !IsOffKeyword(x);
    else
      holds = x == condition.value;
    if (holds) return false;
  }
  return true;
}
