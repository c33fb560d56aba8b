// Settings by key, settings lists, tab sets and the model's small key rules.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"

namespace {

StringPair* FindPair(std::vector<StringPair>& list, const String& key) {
  for (StringPair& p : list)
    if (p.key == key) return &p;
  return nullptr;
}

void SetOrAppend(std::vector<StringPair>& list, const StringPair& pair) {
  if (StringPair* p = FindPair(list, pair.key))
    p->value = pair.value;
  else
    list.push_back(pair);
}

void EraseFirst(std::vector<StringPair>& list, const String& key) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].key == key) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

}  // namespace

// ---- One setting ----

bool ZQControlInfo::HasSettingKind(const ZQControl* control) const {
  return control && control->GetKind() != ZQControl::kPlain;
}

ZQResult ZQControlInfo::GetPPDDefaults(std::vector<StringPair>& pairs) const {
  for (StringPair& p : pairs)
    if (ZQSettingControl* s = LookUpSettingControl(p.key)) s->GetPPDDefault(p.value);
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetPageSizePPDDefault(String& value) const {
  if (!value.empty() && !IsEmptyString(value)) return ZQ_FAILED;
  ZQSettingControl* s = LookUpSettingControl(GetPageSizeName());
  return s ? s->GetPPDDefault(value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::AddDefaultOption(const String& key) {
  ZQOptionControl* o = FindOptionControl(key);
  return o ? o->AddPPDDefaultOption() : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetConsumableTypeName(String& value) const {
  value = FindPairValue(m_szZQSpecialOptions, L"*ZQConsumableTypeName");
  return ZQ_OK;
}

void ZQControlInfo::HideSPDMappingKeys(bool keep) {
  if (keep) return;
  for (const wchar_t* key : {L"*ZQUseSPDMediaMapping", L"*ZQUseSPDOutputMapping"})
    if (ZQControl* c = FindControl(key)) c->m_bHiddenInDriver = true;
}

ZQResult ZQControlInfo::IsEnabled(const String& key, bool& enabled) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  if (!s) return ZQ_FAILED;
  enabled = s->IsEnabled();
  return ZQ_OK;
}

ZQResult ZQControlInfo::SetEnabled(const String& key, bool enabled) {
  ZQControl* c = FindControl(key);
  if (!c) return ZQ_FAILED;
  c->m_bEnabled = enabled;
  ZQSettingControl* s = FindSettingControl(key);
  if (!s) return ZQ_OK;
  std::vector<int> jobs;
  GetSelectedJobs(jobs);
  for (int job : jobs)
    if (s->IsValidJobIndex(job)) s->SetJobEnabled(job, enabled);
  return ZQ_OK;
}

bool ZQControlInfo::IsSyntheticSetting(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c && c->m_bSynthetic;
}

bool ZQControlInfo::IsHiddenInDriverUI(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return !c || c->m_bHiddenInDriver;
}

ZQResult ZQControlInfo::SetHiddenInDriverUI(const String& key, bool hidden) {
  ZQControl* c = FindControl(key);
  if (!c) return ZQ_FAILED;
  c->m_bHiddenInDriver = hidden;
  return ZQ_OK;
}

ZQResult ZQControlInfo::SetResettable(const String& key, bool resettable) {
  ZQControl* c = FindControl(key);
  if (!c) return ZQ_FAILED;
  c->m_bResettable = resettable;
  return ZQ_OK;
}

bool ZQControlInfo::GetHiddenAndType(const String& key, bool& hidden, uint32_t& type) const {
  ZQControl* c = LookUpControl(key);
  if (!c) return false;
  hidden = c->m_bHiddenInDriver;
  type = c->GetTypeCode();
  return true;
}

uint32_t ZQControlInfo::GetSettingType(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c ? c->GetTypeCode() : 0;
}

uint32_t ZQControlInfo::GetNoteMaxLength(const String& key) const {
  ZQNoteControl* n = dynamic_cast<ZQNoteControl*>(LookUpControl(key));
  return n ? n->GetMaxLength() : 0;
}

#define QV_FLAG_ACCESSORS(Getter, Setter, member)                      \
  ZQResult ZQControlInfo::Getter(const String& key, bool& flag) const { \
    const ZQSettingControl* s = FindSettingControl(key);                \
    if (!s) return ZQ_FAILED;                                           \
    flag = s->member;                                                   \
    return ZQ_OK;                                                       \
  }                                                                     \
  ZQResult ZQControlInfo::Setter(const String& key, bool flag) {        \
    ZQSettingControl* s = FindSettingControl(key);                      \
    if (!s) return ZQ_FAILED;                                           \
    s->member = flag;                                                   \
    return ZQ_OK;                                                       \
  }

QV_FLAG_ACCESSORS(IsShown, SetShown, m_bShown)
QV_FLAG_ACCESSORS(IsShownByHost, SetShownByHost, m_bSavedShown)
QV_FLAG_ACCESSORS(IsLocked, SetLocked, m_bLocked)
QV_FLAG_ACCESSORS(IsLockedByHost, SetLockedByHost, m_bSavedLocked)
#undef QV_FLAG_ACCESSORS

ZQResult ZQControlInfo::SetKeyText(const String& key, const String& text) {
  ZQControl* c = FindControl(key);
  if (!c) return ZQ_FAILED;
  c->SetKeyText(text);
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetKeyText(const String& key, String& text) const {
  if (!key.empty()) {
    if (ZQControl* c = LookUpControl(key)) {
      text = c->GetKeyText();
      return ZQ_OK;
    }
  }
  return m_pMixedMediaInfo ? m_pMixedMediaInfo->GetKeyText(key, text) : ZQ_FAILED;
}

String ZQControlInfo::GetFlags(const String& key) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  return s ? s->GetFlagWords() : String();
}

bool ZQControlInfo::IsInSubPane(const String& key, const String& subPane) const {
  ZQControl* c = LookUpControl(key);
  return c && c->GetSubGroupName() == subPane;
}

ZQResult ZQControlInfo::SetValueRange(const String& key, const StringPair& range) {
  ZQValueControl* v = dynamic_cast<ZQValueControl*>(FindControl(key));
  if (!v) return ZQ_FAILED;
  v->SetLimits(ReadLeadingInt(range.key), ReadLeadingInt(range.value));
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetUnconstrainedOptionKeys(const String& key, std::vector<String>& keys) const {
  ZQOptionControl* o = LookUpOptionControl(key);
  if (!o) return ZQ_FAILED;
  for (ZQOption* option : o->GetOptions())
    if (option && option->m_bAvailable && !option->IsBlocked(o, nullptr, nullptr)) keys.push_back(option->GetKeyword());
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetOptionDisplayTexts(const String& key, std::vector<String>& texts) const {
  ZQOptionControl* o = LookUpOptionControl(key);
  return o ? o->GetAvailableOptionTexts(texts) : ZQ_FAILED;
}

ZQResult ZQControlInfo::SetOptionDisplayText(const String& key, const String& option, const String& text) {
  ZQOptionControl* o = FindOptionControl(key);
  return o ? o->SetOptionText(option, text) : ZQ_FAILED;
}

ZQResult ZQControlInfo::IsOptionAvailable(const String& key, const String& option, bool& available) const {
  ZQOptionControl* o = LookUpOptionControl(key);
  return o ? o->IsOptionAvailable(option, available) : ZQ_FAILED;
}

ZQResult ZQControlInfo::GetOptionConflicts(const StringPair& keyValue, std::vector<StringPair>& conflicts) const {
  ZQOptionControl* o = LookUpOptionControl(keyValue.key);
  return o ? o->GetOptionConflicts(keyValue.value, conflicts) : ZQ_FAILED;
}

ZQResult ZQControlInfo::CopyOptionConstraints(ZQOption* target, const StringPair& keyValue,
                                              const std::vector<String>& excludedKeys) {
  ZQOptionControl* o = FindOptionControl(keyValue.key);
  if (!o || !target) return ZQ_FAILED;
  return o->AddConstraintsOf(keyValue.value, target, excludedKeys);
}

ZQResult ZQControlInfo::SetOptions(const String& key, const std::vector<StringPair>& options,
                                   std::vector<ZQOptionConflicts>& saved, bool merge) {
  ZQOptionControl* o = FindOptionControl(key);
  if (!o) return ZQ_FAILED;
  return merge ? o->MergeOptions(options, saved) : o->ReplaceOptions(options, saved);
}

ZQResult ZQControlInfo::ReplaceControlOptions(const String& key, const std::vector<StringPair>& options) {
  if (!FindControl(key)) return ZQ_FAILED;
  ZQOptionControl* o = FindOptionControl(key);
  if (!o) return ZQ_FAILED;
  // Constraints that name a deleted option go with it, so none is left behind
  // pointing at it.
  if (o->RemoveAllOptions(true) < 0) return ZQ_FAILED;
  return o->AppendOptions(options);
}

ZQResult ZQControlInfo::GetDependentSettings(const String& key, std::vector<StringPair>& pairs) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  if (!s) return ZQ_FAILED;
  pairs = s->m_vDependentSettings;
  return ZQ_OK;
}

ZQResult ZQControlInfo::AddDependentSetting(const String& key, const StringPair& pair) {
  ZQSettingControl* s = FindSettingControl(key);
  return s ? s->AddDependentSetting(pair.key, pair.value) : ZQ_FAILED;
}

ZQResult ZQControlInfo::MoveKeyToGroup(const String& key, const String& group, const String& subPane) {
  ZQControl* c = FindControl(key);
  if (!c) return ZQ_FAILED;
  ZQGroupControl::Entry e = m_pGroupControl->FindEntryOfControl(c);
  m_pGroupControl->RemoveEntryFromGroup(e);
  c->SetGroupName(group);
  m_pGroupControl->AddEntryToGroup(e, false);
  c->SetSubGroupName(subPane);
  return ZQ_OK;
}

char ZQControlInfo::GetGroupLetter(const String& group) const { return m_pGroupControl->GetGroupLetter(group); }

// ---- All settings ----

void ZQControlInfo::GetListedSettings(std::vector<ZQSettingControl*>& settings) const {
  std::vector<String> keys;
  GetAllKeys(keys, !m_bBidi);
  for (const String& key : keys)
    if (ZQSettingControl* s = LookUpSettingControl(key)) settings.push_back(s);
}

ZQResult ZQControlInfo::SetLockedForKeys(const std::vector<String>& keys, bool locked, bool byHost) {
  for (const String& key : keys) {
    ZQSettingControl* s = FindSettingControl(key);
    if (!s) continue;
    s->m_bLocked = locked;
    if (byHost) s->m_bSavedLocked = locked;
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::SetShownForKeys(const std::vector<String>& keys, bool shown, bool byHost) {
  for (const String& key : keys) {
    ZQSettingControl* s = FindSettingControl(key);
    if (!s) continue;
    s->m_bShown = shown;
    if (byHost) s->m_bSavedShown = shown;
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::SetAllLocked(bool locked) {
  std::vector<ZQSettingControl*> settings;
  GetListedSettings(settings);
  for (ZQSettingControl* s : settings)
    if (!s->m_bSynthetic) s->m_bLocked = locked;
  return ZQ_OK;
}

ZQResult ZQControlInfo::SetAllShown(bool shown) {
  std::vector<ZQSettingControl*> settings;
  GetListedSettings(settings);
  for (ZQSettingControl* s : settings)
    if (!s->m_bSynthetic) s->m_bShown = shown;
  return ZQ_OK;
}

bool ZQControlInfo::AreAllHidden() const {
  std::vector<ZQSettingControl*> settings;
  GetListedSettings(settings);
  for (ZQSettingControl* s : settings)
    if (!s->m_bSynthetic && s->m_bShown) return false;
  return true;
}

void ZQControlInfo::GetLockedKeys(std::vector<String>& keys) const {
  std::vector<ZQSettingControl*> settings;
  GetListedSettings(settings);
  for (ZQSettingControl* s : settings)
    if (!s->m_bSynthetic && s->m_bLocked) keys.push_back(s->GetKey());
}

void ZQControlInfo::GetHiddenKeys(std::vector<String>& keys) const {
  std::vector<ZQSettingControl*> settings;
  GetListedSettings(settings);
  for (ZQSettingControl* s : settings)
    if (!s->m_bSynthetic && !s->m_bShown) keys.push_back(s->GetKey());
}

bool ZQControlInfo::IsSettingApplicable(const StringPair& keyValue) const {
  if (keyValue.key == L"*CustomPageSize") return true;
  if (IsDriverScope() && keyValue.key == L"*CustomPrintSize") return true;
  ZQSettingControl* s = LookUpSettingControl(keyValue.key);
  if (!s) return true;
  if (ZQOptionControl* o = dynamic_cast<ZQOptionControl*>(s)) {
    ZQOption* option = o->FindOption(keyValue.value);
    if (option && !option->m_bAvailable) return false;
  }
  for (int job : m_vecSelectedJobs) {
    bool enabled = false;
    if (s->IsEnabledForJob(job, enabled) < 0) enabled = s->IsEnabled();
    if (enabled) continue;
    String value;
    if (s->GetJobValue(job, value) < 0) s->GetCurrentValue(value);
    if (value != keyValue.value) return false;
  }
  return true;
}

int ZQControlInfo::CollectInapplicableSettings(const std::vector<StringPair>& pairs,
                                               std::vector<StringPair>& refused) const {
  int result = 1;
  for (const StringPair& p : pairs) {
    if (IsSettingApplicable(p)) continue;
    result = 0;
    if (FindPair(refused, p.key)) continue;
    String display;
    if (p.key == GetCustomPageSizeKey() && m_pCustomPageSizeInfo)
      m_pCustomPageSizeInfo->ValueToDisplay(p.value, display);
    else if (ZQSettingControl* s = LookUpSettingControl(p.key))
      s->ValueToDisplay(p.value, display);
    refused.push_back(StringPair(p.key, display));
  }
  return result;
}

// ---- Settings lists ----

ZQResult ZQControlInfo::ApplySettings(const std::vector<StringPair>& settings, bool onlyApplicable, bool toPoints,
                                      std::vector<StringPair>& rejected,
                                      std::map<String, std::vector<StringPair>>& conflicts) {
  std::vector<String> keys;
  keys.reserve(settings.size());
  for (const StringPair& p : settings) keys.push_back(p.key);
  std::vector<bool> flags;
  SetOptionFlagForKeys(keys, flags, false);
  ZQResult result = ZQ_OK;
  for (const StringPair& original : settings) {
    StringPair pair = original;
    if (onlyApplicable && !IsSettingApplicable(pair)) {
      result = ZQ_FAILED;
      continue;
    }
    ZQSettingControl* s = FindSettingControl(pair.key);
    if (s) {
      if (toPoints) s->ConvertValueToPoints(pair.value);
      if (ZQIsConflict(SetCurrentValue(pair.key, pair.value))) {
        rejected.push_back(pair);
        std::vector<StringPair> changes;
        if (m_pConstraintRoots[0] && m_pConstraintRoots[1]) {
          std::vector<StringPair> involved;
          CheckConstraints(involved, changes);
        }
        conflicts[pair.key] = changes;
      }
    }
    if (IsPageSizeKey(pair)) {
      String size = FindPairValue(settings, GetCustomPageSizeKey());
      if (size.empty()) size = FindPairValue(settings, GetCustomPrintSizeKey());
      if (!size.empty() && m_pCustomPageSizeInfo) m_pCustomPageSizeInfo->SetSize(size, L"Point", -1);
    }
  }
  RestoreOptionFlagForKeys(keys, flags);
  return result;
}

void ZQControlInfo::ApplyPageSizeSettings(std::vector<StringPair>& settings) {
  if (!m_pCustomPageSizeInfo || !m_pCustomPrintSizeInfo || !IsDriverScope() || !FindControl(GetPrintSizeName()))
    return;
  StringPair* page = FindPair(settings, GetPageSizeName());
  if (!page) return;
  const String value = page->value;
  if (value != GetCustomPageSizeOption() && value.CmpNoCase(L"custom") != 0 && value.CmpNoCase(L"custompagesize") != 0)
    return;
  StringPair* custom = FindPair(settings, GetCustomPageSizeKey());
  if (!custom) return;
  const String size = custom->value;
  std::vector<StringPair> sizeSettings;
  if (m_pCustomPrintSizeInfo->SizeTextToSettings(size, sizeSettings)) {
    for (const StringPair& p : sizeSettings) SetOrAppend(settings, p);
    SetOrAppend(settings, StringPair(GetPageSizeName(), GetCustomPageSizeOption()));
  }
  String display;
  if (m_pCustomPageSizeInfo->ValueToDisplay(size, display) >= 0) {
    SetOrAppend(settings, StringPair(GetPageSizeName(), GetCustomPageSizeOption()));
    ZQSettingControl* ps = FindSettingControl(GetPageSizeName());
    String probe;
    if (ps && ps->ValueToDisplay(GetCustomPageSizeOption(), probe) >= 0) {
      String text;
      ValueToDisplayWithSize(GetCustomPageSizeKey(), size, text, -1);
      SetOptionDisplayText(GetPageSizeName(), GetCustomPageSizeOption(), text);
      SetCurrentValue(GetPageSizeName(), GetCustomPageSizeOption());
    } else if (ZQOptionControl* o = FindOptionControl(GetPageSizeName())) {
      o->AddOption(StringPair(GetCustomPageSizeOption(), size), false);
    }
  }
  EraseFirst(settings, GetPageSizeName());
  EraseFirst(settings, GetCustomPageSizeKey());
}

ZQResult ZQControlInfo::CollectCurrentValues(const std::vector<String>& keys,
                                             std::vector<StringPair>& settings) const {
  for (const String& key : keys) {
    ZQControl* c = LookUpControl(key);
    if (!c || c->m_bSynthetic || c->GetKind() == ZQControl::kPlain) continue;
    String value;
    if (GetCurrentValue(key, value) < 0 || IsEmptyString(value)) continue;
    const StringPair pair(key, value);
    settings.push_back(pair);
    if (!IsPageSizeKey(pair)) continue;
    if (IsDriverScope() && key == GetPrintSizeName() && value == GetCustomPrintSizeOption())
      settings.push_back(StringPair(GetCustomPrintSizeKey(), FormatCustomPageSize(-1)));
    else if (IsDriverScope())
      settings.push_back(StringPair(GetCustomPageSizeKey(), FormatCustomPrintSize(-1)));
    else
      settings.push_back(StringPair(GetCustomPageSizeKey(), FormatCustomPageSize(-1)));
  }
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetAllCurrentValues(std::vector<StringPair>& settings) const {
  std::vector<String> keys;
  GetAllKeys(keys, !m_bBidi);
  return CollectCurrentValues(keys, settings);
}

// ---- Accounting keys and sub-panes ----

namespace {

const wchar_t* const kAccountingKeys[] = {
    L"*DeptPassword",       L"*ZQAccountNum",      L"*ZQAccountNumUse",       L"*ZQAccountType",
    L"*ZQAccountingSystem", L"*ZQDestination",     L"*ZQCopyProtectionMode",  L"*ZQDocServer",
    L"*ZQEngBanner",        L"*ZQEngineFB",        L"*ZqnPrintTime",          L"*ZQLockJob",
    L"*ZQLockJobNum",       L"*ZQMailboxName",     L"*ZQMailboxNum",          L"*ZQPSError",
    L"*ZQPersAccountCode",  L"*ZQPersUserID",      L"*ZQPersUserID2",         L"*ZQPersUserPWD",
    L"*ZQProjectCode",      L"*ZQProjectPwd",      L"*ZQDSFileName",          L"*ZQDSPassword",
    L"*ZQDSUserName",       L"*ZQSecuredPasswd",   L"*ZQServerAuthName",      L"*ZQUserAuthName",
    L"*ZQUserAuthPwd",      L"*Resume",            L"*QVUserAuthWindows",     L"*QVUserAuthGuest",
    L"*ZQProtectionPassword", L"*ZQDisplayJobTracking", L"*ZQAccountSetting", L"*ZQAccountShowLast"};

const wchar_t* const kNotInShortSet[] = {L"*ZQDocServer",  L"*ZQPersAccountCode", L"*ZQPersUserID2",
                                      L"*ZQDSFileName", L"*ZQDSPassword",      L"*ZQDSUserName"};

}  // namespace

void ZQControlInfo::GetAccountingKeys(std::vector<String>& keys) {
  for (const wchar_t* k : kAccountingKeys) keys.push_back(k);
}

void ZQControlInfo::GetAccountingKeysShort(std::vector<String>& keys) {
  for (const wchar_t* k : kAccountingKeys) {
    bool left = false;
    for (const wchar_t* n : kNotInShortSet) left = left || String(k) == n;
    if (!left) keys.push_back(k);
  }
}

ZQResult ZQControlInfo::AddSubPane(const String& group, const StringPair& nameTitle, const String& extra) {
  if (nameTitle.key == L"KDUserAuthentication" && IsDriverScope()) {
    AddOnOffSetting(L"KDJobInfo", nameTitle.key, L"*QVUserAuthWindows", L"Use Windows Login");
    AddOnOffSetting(L"KDJobInfo", nameTitle.key, L"*QVUserAuthGuest", L"I'm a Guest");
  }
  return AddSubGroup(group, nameTitle, extra);
}

ZQResult ZQControlInfo::AddOnOffSetting(const String& group, const String& subPane, const String& key,
                                        const String& keyText) {
  m_szLocStrings.push_back(StringPair(key, keyText));
  auto c = std::make_unique<ZQOptionControl>(this, group, StringPair(key, keyText), 2, L"Column|Opsdesk|Impose|Spooler");
  c->SetSubGroupName(subPane);
  if (key == L"*QVUserAuthWindows")
    c->SetPPDDefault(L"True", L"On");
  else
    c->SetPPDDefault(L"False", L"Off");
  c->AddOption(StringPair(L"False", L"Off"), false);
  c->AddOption(StringPair(L"True", L"On"), false);
  return AdoptSettingControl(std::move(c), false) ? ZQ_OK : ZQ_FAILED;
}

// ---- Printer attribute flags ----

int32_t ZQControlInfo::GetTabMaxCut() const {
  const String text = FindPairValue(m_szZQSpecialOptions, L"*ZQTabMaxCut");
  return text.empty() ? 15 : ReadLeadingInt(text);
}

int32_t ZQControlInfo::GetTabMaxNum() const {
  const String text = FindPairValue(m_szZQSpecialOptions, L"*ZQTabMaxNum");
  return text.empty() ? 99 : ReadLeadingInt(text);
}

bool ZQControlInfo::IsConsumableHideToner() const {
  return FindPairValue(m_szZQSpecialOptions, L"*ZQConsumableHideToner") == L"True";
}

bool ZQControlInfo::ShowDocumentSizeUI() const {
  return FindPairValue(m_szZQSpecialOptions, L"*ZQShowDocumentSizeUI") == L"True";
}

bool ZQControlInfo::IsGaleGroupKey(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c && c->GetGroupName() == L"KDGale";
}

String ZQControlInfo::FindKeyValue(const String& key, const String& value) const {
  for (const StringPair& p : m_szZQKeyValues)
    if (p.key == key && p.value.CmpNoCase(value) == 0) return value;
  return String();
}

void ZQControlInfo::RemoveWatermarkName(const String& name) {
  for (size_t i = 0; i < m_szWatermarks.size(); ++i) {
    if (m_szWatermarks[i].CmpNoCase(name) == 0) {
      m_szWatermarks.erase(m_szWatermarks.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// ---- Subset finishing ----

bool ZQControlInfo::IsBookletOn(int job) const {
  String value;
  // "False" and "None" both say the setting is off.
  if (!ReadKeyForJob(L"*ZQRIPBooklet", job, value) || value == L"False" || value == L"None") return false;
  // Any other value counts only when the setting knows it as one of its options.
  ZQSettingControl* s = LookUpSettingControl(L"*ZQRIPBooklet");
  String display;
  return !value.empty() && s && s->ValueToDisplay(value, display) >= 0;
}

String ZQControlInfo::GetSubsetFinishingKey() const {
  return m_pMixedMediaInfo ? String(L"*ZQSubsetFinishingInUse") : String();
}

void ZQControlInfo::GetJobsOf(int job, std::vector<int>& jobs) const {
  if (job == -1) {
    if (m_pMultiJobInfo) jobs = m_pMultiJobInfo->m_vecSelectedJobs;
  } else {
    jobs.push_back(job);
  }
}

bool ZQControlInfo::ReadKeyForJob(const String& key, int job, String& value) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  if (!s) return false;
  return (job == -1 ? s->GetCurrentValue(value) : s->GetJobValue(job, value)) >= 0;
}

bool ZQControlInfo::IsSubsetFinishingInUse(int job) const {
  std::vector<int> jobs;
  GetJobsOf(job, jobs);
  const String key = GetSubsetFinishingKey();
  for (int j : jobs) {
    String value;
    if (ReadKeyForJob(key, j, value) && value == L"True") return true;
  }
  return false;
}

void ZQControlInfo::ResetSubsetFinishingJobs(int job) {
  if (!m_pMixedMediaInfo) return;
  std::vector<int> jobs;
  GetJobsOf(job, jobs);
  for (int j : jobs) {
    String value;
    if (!ReadKeyForJob(L"*ZQSubsetFinishingInUse", j, value) || value != L"True") continue;
    m_pMixedMediaInfo->ResetEntries(j);
    m_pMixedMediaInfo->UpdateSubsetFinishingInUse(j);
  }
}

bool ZQControlInfo::IsSubsetFinishingInList(const std::vector<StringPair>& settings) const {
  String key = GetSubsetFinishingKey();
  for (int pass = 0; pass < 2; ++pass) {
    for (const StringPair& p : settings)
      if (p.key == key) return p.value == L"True";
    if (!key.StartsWith(L"*")) break;
    key.Remove(0, 1);
  }
  return false;
}

void ZQControlInfo::FindSubsetFinishingKeys(const std::vector<StringPair>& settings,
                                            std::vector<size_t>& positions) const {
  if (m_pMixedMediaInfo) ZQMixedMediaInfo::FindSubsetFinishingKeys(settings, positions);
}

void ZQControlInfo::BlankSubsetFinishingKeys(std::vector<StringPair>& out,
                                             const std::vector<StringPair>& settings) const {
  if (!m_pMixedMediaInfo) return;
  std::vector<size_t> positions;
  FindSubsetFinishingKeys(settings, positions);
  for (size_t i : positions) {
    String key = settings[i].key;
    if (key.StartsWith(L"*")) key.Remove(0, 1);
    SetOrAppend(out, StringPair(key, String()));
  }
}

// ---- Tab sets ----

void ZQControlInfo::GetLockedTabs(std::vector<String>& tabs) const {
  const std::set<String>& locked = Seldom().m_setLockedTabs;
  tabs.insert(tabs.end(), locked.begin(), locked.end());
}

void ZQControlInfo::GetHiddenTabs(std::vector<String>& tabs) const {
  const std::set<String>& hidden = Seldom().m_setHiddenTabs;
  tabs.insert(tabs.end(), hidden.begin(), hidden.end());
}

void ZQControlInfo::SetTabLocked(const String& tab, bool on) {
  if (on)
    EditSeldom().m_setLockedTabs.insert(tab);
  else if (m_pSeldom)
    m_pSeldom->m_setLockedTabs.erase(tab);
}

void ZQControlInfo::SetTabHidden(const String& tab, bool on) {
  if (on)
    EditSeldom().m_setHiddenTabs.insert(tab);
  else if (m_pSeldom)
    m_pSeldom->m_setHiddenTabs.erase(tab);
}

void ZQControlInfo::SetTabsLocked(const std::vector<String>& tabs, bool on) {
  for (const String& tab : tabs) {
    SetTabLocked(tab, on);
    if (on) EditSeldom().m_setInitiallyLockedTabs.insert(tab);
  }
}

void ZQControlInfo::SetTabsHidden(const std::vector<String>& tabs, bool on) {
  for (const String& tab : tabs) {
    SetTabHidden(tab, on);
    if (on) EditSeldom().m_setInitiallyHiddenTabs.insert(tab);
  }
}
