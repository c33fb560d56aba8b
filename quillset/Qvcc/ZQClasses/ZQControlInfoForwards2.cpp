// The model's forwards to its template, icon, colour-expert and mixed-media
// records, and the display texts that the server sends for settings, options
// and panes.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQIconInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"

// ---- Display texts ----

void ZQControlInfo::SetOptionDisplayTextEx(const String& owner, const String& item, const String& text) {
  if (owner.empty()) {
    if (ZQControl* c = FindControl(item))
      c->SetKeyText(text);
    else if (m_pGroupControl)
      m_pGroupControl->SetGroupTitle(item, text);
    return;
  }
  if (owner == L"*ZQ_WATERMARK") {
    ZQOptionControl* watermarks = FindOptionControl(owner);
    if (watermarks && !watermarks->GetOptions().empty()) watermarks->SetOptionText(item, L"[" + text + L"]");
    return;
  }
  if (SetOptionDisplayText(owner, item, text) < 0 && m_pGroupControl)
    m_pGroupControl->SetSubGroupTitle(owner, item, text);
}

// ---- Templates ----

ZQResult ZQControlInfo::GetTemplateKeyList(const String& name, KeyValuePairList& list, int& kind) const {
  if (!m_pJobTemplateInfo) return ZQ_FAILED;
  return m_pJobTemplateInfo->GetTemplateMixedMediaList(m_pJobTemplateInfo->FindTemplate(name, kind), list, kind);
}

ZQResult ZQControlInfo::GetTemplateJobSettings(KeyValuePairList& settings, const String& name, int& kind,
                                               const std::vector<String>& excludedKeys) const {
  if (!m_pJobTemplateInfo) return ZQ_FAILED;
  return m_pJobTemplateInfo->PrepareTemplateSettings(excludedKeys, m_pJobTemplateInfo->FindTemplate(name, kind), kind,
                                                     settings);
}

// ---- Colour expert and icons ----

ZQResult ZQControlInfo::GetSimulationOptions(const String& key, std::vector<StringPair>& list) const {
  if (!m_pHuecraftExpertInfo) return ZQ_FAILED;
  m_pHuecraftExpertInfo->GetPressStandards(key, list);
  return ZQ_OK;
}

String ZQControlInfo::GetOutputProfileSetting(StringPair& pair) const {
  if (!m_pHuecraftExpertInfo) return String();
  pair = m_pHuecraftExpertInfo->GetDefaultOutputProfile();
  return L"*ZQOutProfile";
}

ZQResult ZQControlInfo::GetIconListForKey(const String& name, std::vector<ZQIconEntry>& icons) const {
  return m_pIconInfo ? m_pIconInfo->GetIcons(name, icons) : ZQ_FAILED;
}

void ZQControlInfo::SetHuecraftAttributes(const std::vector<StringPair>& list) {
  if (m_pHuecraftExpertInfo) m_pHuecraftExpertInfo->SetDeviceLinks(list);
}

bool ZQControlInfo::GetHuecraftAttribute(const String& source, const String& output, String& name) const {
  return m_pHuecraftExpertInfo && m_pHuecraftExpertInfo->FindDeviceLink(source, output, name);
}

void ZQControlInfo::TranslateHuecraftSettings(std::vector<StringPair>& list) const {
  if (m_pHuecraftExpertInfo) m_pHuecraftExpertInfo->AttributesToSettings(list);
}

// ---- Paper-catalog families of mixed-media ranges ----

void ZQControlInfo::ConvertMixedMediaIdsOut(KeyValuePairList& list) const {
  if (IsConfigModeOn() && m_pMixedMediaInfo) m_pMixedMediaInfo->ResolveRangeCatalogMembers(list);
}

void ZQControlInfo::ConvertMixedMediaIdsIn(KeyValuePairList& list) const {
  if (IsConfigModeOn() && m_pMixedMediaInfo) m_pMixedMediaInfo->RestoreRangeCatalogFamilies(list);
}

void ZQControlInfo::CollectMixedMediaCatalogSelections(const KeyValuePairList& list,
                                                       std::map<String, std::vector<StringPair>>& families) const {
  if (IsConfigModeOn() && m_pMixedMediaInfo) m_pMixedMediaInfo->CollectRangeCatalogFamilies(list, families);
}

// ---- Mixed media of the jobs ----

bool ZQControlInfo::IsMixedMediaKey(const String& key) const {
  if (!m_pMixedMediaInfo) return false;
  for (const wchar_t* k : {L"PaperRange", L"Front", L"Back", L"Chapters", L"SubsetFinishing"})
    if (key == k) return true;
  return false;
}

bool ZQControlInfo::IsMixedMediaAttributeKey(const String& key) const {
  if (!m_pMixedMediaInfo) return false;
  // Numbered forms ("RangeNum1", "MM_A0_Type") are range keys too.
  for (const wchar_t* k : {L"RangeNum", L"RangeProp", L"MM_A", L"SheetRange", L"PageRange"})
    if (key.StartsWith(k)) return true;
  return false;
}

void ZQControlInfo::BuildMixedMediaConstraints(int job, bool saved) {
  if (m_pMixedMediaInfo) m_pMixedMediaInfo->AttachEntryConstraints(job, saved);
}

void ZQControlInfo::DropMixedMediaConstraints() {
  if (m_pMixedMediaInfo) m_pMixedMediaInfo->DetachEntryConstraints();
}

bool ZQControlInfo::AreMixedMediaTabsEnabled() const { return m_pMixedMediaInfo && m_pMixedMediaInfo->m_bEnableTabs; }

ZQResult ZQControlInfo::DisableMixedMediaTabs(bool disable) {
  if (!m_pMixedMediaInfo || !disable) return ZQ_FAILED;
  m_pMixedMediaInfo->m_bEnableTabs = false;
  return ZQ_OK;
}

bool ZQControlInfo::IsPerfectBindingMixedMedia() const {
  return m_pMixedMediaInfo && m_pMixedMediaInfo->m_bBookletMixedMedia;
}

ZQResult ZQControlInfo::UpdateMixedMediaInUseKeys() {
  if (!m_pMultiJobInfo || !m_pMixedMediaInfo) return ZQ_OK;
  for (int job : m_pMultiJobInfo->m_vecSelectedJobs) m_pMixedMediaInfo->UpdateInUseKey(job);
  m_pMixedMediaInfo->UpdateInUseKey(ZQMixedMediaInfo::kSharedList);
  return ZQ_OK;
}

void ZQControlInfo::UpdateSubsetFinishingKeys() {
  if (!m_pMultiJobInfo || !m_pMixedMediaInfo) return;
  for (int job : m_pMultiJobInfo->m_vecSelectedJobs) m_pMixedMediaInfo->UpdateSubsetFinishingInUse(job);
  m_pMixedMediaInfo->UpdateSubsetFinishingInUse(ZQMixedMediaInfo::kSharedList);
}

ZQResult ZQControlInfo::RestoreMixedMediaJob(int job) {
  if (!m_pMixedMediaInfo || !m_pMixedMediaInfo->GetSettings()) return ZQ_FAILED;
  m_pMixedMediaInfo->GetSettings()->RestoreJobList(job);
  return ZQ_OK;
}

ZQResult ZQControlInfo::RemoveMixedMediaEntries(const std::vector<int32_t>& ids, int job) {
  if (!m_pMixedMediaInfo || !m_pMixedMediaInfo->GetSettings()) return ZQ_FAILED;
  m_pMixedMediaInfo->GetSettings()->RemoveEntries(ids, job);
  if (job == ZQMixedMediaInfo::kSharedList)
    UpdateMixedMediaInUseKeys();
  else
    m_pMixedMediaInfo->UpdateInUseKey(job);
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetMixedMediaSetting(int job, std::vector<StringPair>& out) const {
  if (!m_pMixedMediaInfo || !m_pMixedMediaInfo->GetSettings()) return ZQ_FAILED;
  m_pMixedMediaInfo->GetSettings()->WriteDefinition(out, job, false);
  return ZQ_OK;
}

void ZQControlInfo::SortMixedMediaTabs(int job) {
  if (m_pMixedMediaInfo && m_pMixedMediaInfo->GetSettings()) m_pMixedMediaInfo->GetSettings()->SortTabsByNumber(job);
}

ZQResult ZQControlInfo::SetMixedMediaInUse(int job, bool resetCoversOnly) {
  if (job == ZQMixedMediaInfo::kSharedList) {
    if (!m_pMultiJobInfo) return ZQ_FAILED;
    const std::vector<int> jobs = m_pMultiJobInfo->m_vecSelectedJobs;
    // A job whose own switch refuses (its in-use key is locked while it came
    // with entries) still follows the shared list the window shows: the job
    // is stored from its own list, so the two must not disagree.
    for (int j : jobs)
      if (SetMixedMediaInUse(j, resetCoversOnly) < 0 && m_pMixedMediaInfo)
        m_pMixedMediaInfo->ResetEntries(j, resetCoversOnly);
    if (m_pMixedMediaInfo) m_pMixedMediaInfo->ResetEntries(ZQMixedMediaInfo::kSharedList, resetCoversOnly);
    UpdateMixedMediaInUseKeys();
    UpdateSubsetFinishingKeys();
    return ZQ_OK;
  }
  bool enabled = false;
  if (!m_pMixedMediaInfo || !FindSettingControl(L"*ZQMMInUse") || IsEnabledForJob(job, L"*ZQMMInUse", enabled) < 0 ||
      !enabled)
    return ZQ_FAILED;
  m_pMixedMediaInfo->ResetEntries(job, resetCoversOnly);
  m_pMixedMediaInfo->UpdateInUseKey(job);
  return ZQ_OK;
}

ZQResult ZQControlInfo::ResetMixedMedia(int job) {
  if (!m_pMixedMediaInfo) return ZQ_FAILED;
  m_pMixedMediaInfo->ResetEntryPageSizes(job);
  UpdateMixedMediaInUseKeys();
  return ZQ_OK;
}

int32_t ZQControlInfo::GetMixedMediaEntryPosition(int32_t number) const {
  ZQMixedMediaSettings* s = m_pMixedMediaInfo ? m_pMixedMediaInfo->GetSettings() : nullptr;
  if (!s) return -1;
  s->BuildDisplayOrder();
  return s->GetDisplayedEntryIndex(number);
}

bool ZQControlInfo::GetMixedMediaEntryText(int32_t& kind, String& text, std::vector<StringPair>& settings,
                                           int32_t number, bool media) const {
  ZQMixedMediaSettings* s = m_pMixedMediaInfo ? m_pMixedMediaInfo->GetSettings() : nullptr;
  if (!s) return false;
  s->BuildDisplayOrder();
  return s->ReadDisplayedEntry(kind, text, settings, number, media);
}
