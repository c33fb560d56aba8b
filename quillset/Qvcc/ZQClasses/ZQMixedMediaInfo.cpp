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

void ZQMixedMediaInfo::AddEntry(int job, const ZQMMSetting& entry) {
  ZQMMRangeList& list = m_mapEntries[job];
  std::unique_ptr<ZQMMSetting> copy(new ZQMMSetting(entry));
  copy->m_iEntryID = list.m_iNextEntryID++;
  list.m_vEntries.push_back(std::move(copy));
}

bool ZQMixedMediaInfo::GetEntry(std::size_t index, ZQMMSetting& entry, int job) const {
  auto it = m_mapEntries.find(job);
  if (it == m_mapEntries.end() || index >= it->second.GetEntryCount()) return false;
  const ZQMMSetting* e = it->second.GetEntry(static_cast<int32_t>(index));
  if (!e) return false;
  entry = *e;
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
    if (entry.m_szPaperRange.empty() && entry.m_szPageRange.empty()) continue;
    // An entry that sets the changed setting itself decides by its own value.
    bool ownsSetting = false;
    for (const StringPair& p : entry.m_vSettings) {
      ZQOptionControl* c = m_pOwner->FindOptionControl(p.key);
      if (c && c->OwnsOption(option)) ownsSetting = true;
    }
    if (ownsSetting && mode == 0) continue;
    for (const StringPair& p : entry.m_vSettings) {
      ZQOptionControl* c = m_pOwner->FindOptionControl(p.key);
      if (!c || c->OwnsOption(option)) continue;
      const String value = p.value == L"*" ? ResolveValue(p.key, job) : p.value;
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

bool ZQMixedMediaInfo::IsMixedMediaCheckActive() const {
  return m_bEnforceConstraints && m_pOwner && m_pOwner->GetOptionFlag(L"*ZQMMInUse");
}

bool ZQMixedMediaInfo::IsMixedMediaInUse() const {
  String value;
  return m_pOwner && m_pOwner->GetCurrentValue(L"*ZQMMInUse", value) >= 0 && value == L"True";
}

void ZQMixedMediaInfo::FindSubsetFinishingKeys(const std::vector<StringPair>& settings,
                                               std::vector<std::size_t>& positions) {
  static const wchar_t* const kPrefixes[] = {L"PageRange", L"SheetRange", L"StapleSet", L"FoldSet", L"PunchSet"};
  static const wchar_t* const kNames[] = {L"FinishDef", L"FinishPageRange", L"FinishSheetRange", L"FinishCount"};
  for (std::size_t i = 0; i < settings.size(); ++i) {
    const String key = settings[i].key.StartsWith(L"*") ? String(settings[i].key.Mid(1)) : settings[i].key;
    bool found = false;
    for (const wchar_t* p : kPrefixes) found = found || key.StartsWith(p);
    for (const wchar_t* n : kNames) found = found || key == n;
    if (found) positions.push_back(i);
  }
}

void ZQMixedMediaInfo::UpdateSubsetFinishingInUse(int job) {
  if (!m_pOwner) return;
  bool inUse = false;
  auto it = m_mapEntries.find(job);
  if (it != m_mapEntries.end()) {
    for (const auto& entry : it->second.m_vEntries) {
      if (!entry) continue;
      std::vector<std::size_t> positions;
      FindSubsetFinishingKeys(entry->m_vSettings, positions);
      if (!positions.empty()) inUse = true;
    }
  }
  const StringPair pair(L"*ZQSubsetFinishingInUse", inUse ? L"True" : L"False");
  if (job == kSharedList)
    m_pOwner->SetCurrentValueOnly(pair.key, pair.value);
  else
    m_pOwner->SetJobValue(job, pair);
}

ZQResult ZQMixedMediaInfo::GetKeyText(const String& key, String& text) const {
  for (const StringPair& p : m_vKeyTexts) {
    if (p.key == key) {
      text = p.value;
      return ZQ_OK;
    }
  }
  return ZQ_FAILED;
}

void ZQMixedMediaInfo::SetKeyText(const String& key, const String& text) {
  for (StringPair& p : m_vKeyTexts) {
    if (p.key == key) {
      p.value = text;
      return;
    }
  }
  m_vKeyTexts.push_back(StringPair(key, text));
}
