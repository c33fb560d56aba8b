#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"

ZQMixedMediaInfo::ZQMixedMediaInfo(ZQControlInfo* owner) : m_pOwner(owner) {}

bool ZQMixedMediaInfo::CheckConstraint(ZQOption* option, ZQSettingControl* setting, ZQConstraint** constraint,
                                       int mode) {
  if (!option || !m_pOwner) return false;
  std::vector<int> jobs;
  m_pOwner->GetSelectedJobs(jobs);
  if (jobs.size() == 1) jobs[0] = kSharedList;
  for (int job : jobs)
    if (job != kSharedList && CheckEntriesAgainstOption(option, job, setting, constraint, mode)) return true;
  return CheckEntriesAgainstOption(option, kSharedList, setting, constraint, mode);
}

bool ZQMixedMediaInfo::GetEntry(std::size_t index, ZQMMSetting& entry, int job) const {
  auto it = m_mapEntries.find(job);
  if (it == m_mapEntries.end() || index >= it->second.size()) return false;
  entry = it->second[index];
  return true;
}

String ZQMixedMediaInfo::ResolveValue(const String& key, int job) const {
  for (const StringPair& p : m_szTestValues)
    if (p.key == key) return p.value;
  String value;
  if (job == kSharedList) {
    m_pOwner->GetCurrentValue(key, value);
  } else {
    StringPair p(key, String());
    if (m_pOwner->GetJobValue(job, p) >= 0) value = p.value;
  }
  return value;
}

bool ZQMixedMediaInfo::CheckEntriesAgainstOption(ZQOption* option, int job, ZQSettingControl* setting,
                                                 ZQConstraint** constraint, int mode) {
  if (!option || !m_pOwner) return false;
  ZQMMSetting entry;
  for (std::size_t index = 0; GetEntry(index, entry, job); ++index) {
    if (entry.displayText.empty()) continue;
    // An entry that sets the changed setting itself decides by its own value.
    bool ownsSetting = false;
    for (const StringPair& p : entry.settings) {
      ZQOptionControl* c = m_pOwner->FindOptionControl(p.key);
      if (c && c->OwnsOption(option)) ownsSetting = true;
    }
    if (ownsSetting && mode == 0) continue;
    for (const StringPair& p : entry.settings) {
      ZQOptionControl* c = m_pOwner->FindOptionControl(p.key);
      if (!c || c->OwnsOption(option)) continue;
      const String value = p.value == "*" ? ResolveValue(p.key, job) : p.value;
      ZQOption* other = c->FindOption(value);
      ZQConstraint* blocking = nullptr;
      if (other && option->IsBlockedBy(other, &blocking)) {
        if (constraint && blocking) *constraint = blocking;
        return true;
      }
    }
  }
  return false;
}

bool ZQMixedMediaInfo::IsConstraintCheckOn() const {
  return m_bEnforceConstraints && m_pOwner && m_pOwner->GetOptionFlag("*ZQMMInUse");
}

bool ZQMixedMediaInfo::IsInUseKeyOn() const {
  String value;
  return m_pOwner && m_pOwner->GetCurrentValue("*ZQMMInUse", value) >= 0 && value == "True";
}
