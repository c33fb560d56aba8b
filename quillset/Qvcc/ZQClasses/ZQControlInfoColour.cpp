// Masters, clear coat, colorant keys, the server's colour texts and lists, and
// the finishing sub-pane key sets and value icons.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

String ColourKey(int n, const wchar_t* suffix) { return String(L"*ZQColorant") + ZQIntText(n) + suffix; }

bool ColourIsNoMaster(const String& value) { return IsEmptyString(value) || value == L"None"; }

String ColourJobValue(const ZQControlInfo& model, const String& key, int job, bool& read) {
  String value;
  read = false;
  const ZQSettingControl* s = model.FindSettingControl(key);
  if (!s) return value;
  read = (job == -1 ? s->GetCurrentValue(value) : s->GetJobValue(job, value)) >= 0;
  return value;
}

// The keys of the sub-pane that qualify as crease values (empty when the
// sub-pane has no shown key other than the crease unit).
bool ColourCreaseValueKeys(const ZQControlInfo& model, const String& subPane, std::vector<String>& out) {
  std::vector<String> keys;
  model.GetGroupControl()->GetSubGroupKeys(L"KDFinishing", subPane, keys);
  bool qualifies = false;
  for (const String& k : keys) {
    const ZQControl* c = model.FindControl(k);
    if (k.CmpNoCase(L"*ZQCreaseUnit") != 0 && c && !c->m_bHiddenInDriver) {
      qualifies = true;
      break;
    }
  }
  if (!qualifies) return false;
  for (const String& k : keys) {
    const ZQControl* c = model.FindControl(k);
    if (c && !c->m_bHiddenInDriver && c->GetTypeCode() == 6) out.push_back(k);
  }
  return true;
}

// All or nothing: the whole list is emptied when one of the keys is missing.
void ColourAppendAllOrNothing(const ZQControlInfo& model, std::vector<String>& keys,
                              std::initializer_list<const wchar_t*> added) {
  for (const wchar_t* k : added) keys.push_back(k);
  for (const String& k : keys) {
    if (!model.FindControl(k)) {
      keys.clear();
      return;
    }
  }
}

}  // namespace

// ---- Masters ----

void ZQControlInfo::DisableMasterKeys(const std::vector<int>& jobs, const std::vector<bool>& mask) {
  std::vector<String> keys;
  GetMasterKeys(keys);
  DisableJobsByMask(jobs, keys, mask);
}

bool ZQControlInfo::UpdateMasterNames(const std::vector<StringPair>& names, const String& defaultName) {
  if (!m_bUpdateDatavane) return false;
  std::vector<String> keys;
  GetMasterKeys(keys);
  bool changed = false;
  for (const String& key : keys)
    if (SetMasterOptionTexts(key, names, defaultName)) changed = true;
  m_bUpdateDatavane = false;
  return changed;
}

bool ZQControlInfo::IsUseMasterSet(int job) const {
  bool read = false;
  const String value = ColourJobValue(*this, L"*ZQUseMaster", job, read);
  return read && !ColourIsNoMaster(value);
}

ZQResult ZQControlInfo::NarrowMasterOptions(int job) {
  std::vector<String> keys;
  GetMasterKeys(keys);
  for (const String& key : keys) {
    bool read = false;
    const String value = ColourJobValue(*this, key, job, read);
    if (!read || ColourIsNoMaster(value) || value.StartsWith(L"formC") || value.StartsWith(L"formU")) continue;
    ZQOptionControl* o = FindOptionControl(key);
    if (!o) return ZQ_FAILED;
    std::vector<StringPair> single(1, StringPair(value, value));
    std::vector<ZQOptionConflicts> saved;
    return o->ReplaceOptions(single, saved);
  }
  return ZQ_FAILED;
}

void ZQControlInfo::GetClearCoatKeys(std::vector<String>& keys) { ZQGroupControl::GetClearCoatKeys(keys); }

void ZQControlInfo::GetUserAuthKeys(std::vector<String>& keys) { ZQGroupControl::GetUserAuthKeys(keys); }

void ZQControlInfo::GetAccountKeys(std::vector<String>& keys) { ZQGroupControl::GetAccountKeys(keys); }

// ---- CDI and colorants ----

void ZQControlInfo::AddCDIHelpTexts(std::vector<String>& keys, const std::vector<String>& texts) {
  const bool paired = keys.size() == texts.size();
  for (size_t i = 0; i < keys.size(); ++i)
    EditSeldom().m_szCDIHelpKeyValues.push_back(StringPair(keys[i], paired ? texts[i] : String()));
  keys.clear();
}

void ZQControlInfo::GetCDIHelpText(const String& text, String& help) const {
  for (const StringPair& p : Seldom().m_szCDIHelpKeyValues) {
    if (p.key.Find(text) != wxNOT_FOUND) {
      help = p.value;
      return;
    }
  }
}

void ZQControlInfo::ReadCurrentValue(const String& key, String& value) const {
  if (ZQSettingControl* s = LookUpSettingControl(key)) s->GetCurrentValue(value);
}

bool ZQControlInfo::IsClearCoatKey(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c && c->GetSubGroupName() == L"KDClearCoat";
}

bool ZQControlInfo::IsEnhanceImageKey(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c && c->GetSubGroupName() == L"KDEnhanceImage";
}

int32_t ZQControlInfo::GetColorantCount() const {
  // A count beyond reason from a damaged description must not make every
  // walk over the colorant slots endless.
  return std::max<int32_t>(0, std::min(ReadLeadingInt(GetCDIMaxN()), kMaxColorantSlots));
}

void ZQControlInfo::HideColorantRipKeys() {
  const int32_t n = GetColorantCount();
  for (int32_t i = 1; i <= n; ++i)
    if (ZQControl* c = FindControl(ColourKey(i, L"Rip"))) c->m_bHiddenInDriver = true;
}

void ZQControlInfo::CopyColorantOptionsToJobs() {
  if (!m_pMultiJobInfo) return;
  const int32_t n = GetColorantCount();
  for (int job : m_pMultiJobInfo->m_vecSelectedJobs) {
    for (int32_t i = 1; i <= n; ++i) {
      if (!FindControl(ColourKey(i, L"Opt"))) continue;
      String value;
      ReadCurrentValue(ColourKey(i, L"Opt"), value);
      if (ZQSettingControl* rip = FindSettingControl(ColourKey(i, L"Rip"))) rip->SetJobValue(job, value);
    }
  }
}

// ---- Server colour texts and lists ----

void ZQControlInfo::AppendKeyValuePairs(const std::vector<String>& keys, const std::vector<String>& values) {
  // A shorter value list gives empty values rather than reading past its end.
  for (size_t i = 0; i < keys.size(); ++i)
    EditSeldom().m_szPendingKeyValues.push_back(StringPair(keys[i], i < values.size() ? values[i] : String()));
}

void ZQControlInfo::GetPendingKeyValue(const String& key, String& value) const {
  for (const StringPair& p : Seldom().m_szPendingKeyValues) {
    if (p.key.CmpNoCase(key) == 0) {
      value = p.value;
      return;
    }
  }
}

void ZQControlInfo::ApplyColorantAreaTexts(int colorant, const String& name) {
  const String n = ZQIntText(colorant);
  auto lookUp = [this](const String& key) {
    String text;
    GetPendingKeyValue(key, text);
    return text;
  };
  auto label = [this](const String& key, const String& text) {
    if (text.empty()) return;
    if (ZQControl* c = FindControl(key)) c->SetKeyText(text);
  };
  const String area = ColourKey(colorant, L"Area");
  label(area, lookUp(L"ZQColorantArea_" + name));
  if (ZQOptionControl* o = FindOptionControl(area)) {
    std::vector<String> options;
    o->GetAvailableOptionKeys(options);
    for (const String& option : options) {
      const String text = lookUp(L"ZQColorantArea_" + option + L"_" + name);
      if (!text.empty()) o->SetOptionText(option, text);
    }
  }
  String coverage = lookUp(L"ZQColorant_LimitCoverage_" + name);
  if (coverage.empty()) coverage = lookUp(L"ZQColorantArea_LimitCoverage_" + name);
  label(L"*ZQColorant" + n + L"_LimitCoverage", coverage);
  label(L"*ZQColorant" + n + L"Enable", lookUp(L"ZQColorantArea_Enable_" + name));
  label(L"*ZQColorant" + n + L"Invert", lookUp(L"ZQColorantArea_Invert_" + name));
  label(L"*ZQColorant" + n + L"NonBlankKO", lookUp(L"ZQColorantArea_NonBlankKO_" + name));
  label(L"*ZQColorant" + n + L"Knockout", lookUp(L"ZQColorantArea_Knockout_" + name));
}

void ZQControlInfo::SetCurvePresets(const std::map<String, std::vector<StringPair>>& presets) {
  ClearCurvePresets();
  for (const auto& entry : presets) EditSeldom().m_mapServerKeyLists.insert(entry);
}

void ZQControlInfo::ClearCurvePresets() {
  if (m_pSeldom) m_pSeldom->m_mapServerKeyLists.clear();
}

void ZQControlInfo::UpdateCurveAdjustOptions() {
  String mode;
  ReadCurrentValue(L"*ZQColorMode", mode);
  if (mode.CmpNoCase(L"CMYKPLUS") == 0 && FindControl(L"*ZQProcessNColorants")) {
    mode.clear();
    ReadCurrentValue(L"*ZQProcessNColorants", mode);
  }
  std::vector<StringPair> curves;
  const std::map<String, std::vector<StringPair>>& lists = Seldom().m_mapServerKeyLists;
  auto it = lists.find(mode);
  if (it != lists.end()) curves = it->second;
  ZQOptionControl* curve = FindOptionControl(L"*ZQCurveAdjust");
  if (!curve) return;
  std::vector<ZQOptionConflicts> saved;
  curve->ReplaceOptions(curves, saved);
}

void ZQControlInfo::SetAllCurveAdjustOptions() {
  std::vector<StringPair> curves;
  for (const auto& entry : Seldom().m_mapServerKeyLists)
    curves.insert(curves.end(), entry.second.begin(), entry.second.end());
  ZQOptionControl* curve = FindOptionControl(L"*ZQCurveAdjust");
  if (curves.empty() || !curve) return;
  std::vector<ZQOptionConflicts> saved;
  curve->ReplaceOptions(curves, saved);
}

void ZQControlInfo::SetNColorOptions(const std::map<String, ZQServerRecord>& records) {
  for (const auto& entry : records) EditSeldom().m_mapServerRecords.insert(entry);
}

void ZQControlInfo::GetNColorOption(const String& name, std::vector<StringPair>& list, String& text) const {
  const std::map<String, ZQServerRecord>& records = Seldom().m_mapServerRecords;
  auto it = records.find(name);
  if (it == records.end()) return;
  list = it->second.values;
  text = it->second.text;
}

// ---- Colour-expert forwards ----

void ZQControlInfo::SetOutputProfileTexts(const std::vector<StringPair>& list) {
  if (m_pHuecraftExpertInfo) m_pHuecraftExpertInfo->SetOutputProfileOptions(list);
}

std::vector<StringPair>& ZQControlInfo::GetOutputProfileTexts(std::vector<StringPair>& out) const {
  if (m_pHuecraftExpertInfo) out = m_pHuecraftExpertInfo->GetOutputProfileOptions();
  return out;
}

void ZQControlInfo::SetOutputProfileServerList(const std::vector<StringPair>& list) {
  if (m_pHuecraftExpertInfo) m_pHuecraftExpertInfo->SetServerProfileNames(list);
}

std::vector<StringPair>& ZQControlInfo::GetOutputProfileList(std::vector<StringPair>& out) const {
  if (m_pHuecraftExpertInfo) out = m_pHuecraftExpertInfo->GetServerProfileNames();
  return out;
}

String ZQControlInfo::GetSpotPrioritySettingPair(StringPair& pair) const {
  if (!m_pHuecraftExpertInfo) return String();
  pair = StringPair(L"Default", m_pHuecraftExpertInfo->GetDefaultSpotPriority().value);
  return L"*ZQSpotPriority";
}

void ZQControlInfo::HideHuecraftSettings() {
  if (!m_pHuecraftExpertInfo) return;
  for (const String& key : m_pHuecraftExpertInfo->GetColorKeys())
    if (ZQControl* c = FindControl(key)) c->m_bHiddenInDriver = true;
}

// ---- Finishing sub-pane key sets, value icons and group ids ----

bool ZQControlInfo::CoverPagePaneHasBannerPage(const String& subPane) const {
  if (subPane != L"KDCoverPage") return false;
  std::vector<String> keys;
  m_pGroupControl->GetSubGroupKeys(L"KDFinishing", L"KDCoverPage", keys);
  for (const String& k : keys)
    if (k == L"*ZQBannerPage") return true;
  return false;
}

bool ZQControlInfo::IsCreaseOrEdgeTrimKey(const String& key) const {
  if (key == L"*ZQCreaseUnit") return true;
  for (const wchar_t* subPane : {L"KDCrease", L"KDEdgeTrim"}) {
    ZQControl* c = LookUpControl(key);
    if (!c || c->GetSubGroupName() != subPane) continue;
    std::vector<String> values;
    ColourCreaseValueKeys(*this, subPane, values);
    for (const String& v : values)
      if (v == key) return true;
  }
  return false;
}

bool ZQControlInfo::IsTrimSubPaneKey(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c && c->GetSubGroupName() == L"KDTrim";
}

bool ZQControlInfo::IsColorGradationSubPaneKey(const String& key) const {
  ZQControl* c = LookUpControl(key);
  return c && c->GetSubGroupName() == L"KDColorGradation";
}

void ZQControlInfo::GetTrimmerKeys(std::vector<String>& keys) const {
  ColourAppendAllOrNothing(*this, keys,
                           {L"*ZQTrimmer", L"*ZQSpineBurnishing", L"*ZQSquareFinishWidth", L"*ZQTrimFinishFloatWidth"});
}

void ZQControlInfo::GetCrossProcessTrimmerKeys(std::vector<String>& keys) const {
  ColourAppendAllOrNothing(*this, keys, {L"*ZQTrimmerCrossProcess", L"*ZQTrimTop", L"*ZQ3WayFinishWidth",
                                         L"*ZQTrimBottom", L"*ZQ3WayTrimAdjustment"});
}

void ZQControlInfo::GetTrimPaneTrimmerKeys(std::vector<String>& keys) const {
  std::vector<String> pane;
  m_pGroupControl->GetSubGroupKeys(L"KDFinishing", L"KDTrim", pane);
  if (pane.size() != 3) return;
  for (const wchar_t* k : {L"*ZQTrimmer", L"*ZQTrimmingAdjustment", L"*ZQTrimmingAdjustmentUnit"}) keys.push_back(k);
  for (const String& k : keys) {
    ZQControl* c = LookUpControl(k);
    if (!c || (k == L"*ZQTrimmer" && c->GetTypeCode() != 2)) {
      keys.clear();
      return;
    }
  }
}

void ZQControlInfo::GetCreaseOrEdgeTrimValueKeys(std::vector<String>& keys) const {
  if (!ColourCreaseValueKeys(*this, L"KDCrease", keys)) ColourCreaseValueKeys(*this, L"KDEdgeTrim", keys);
}

ZQResult ZQControlInfo::GetValueIconId(const String& key, const String& value, int& id) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  return s ? s->GetValueIconId(value, id) : ZQ_FAILED;
}

ZQResult ZQControlInfo::HasValueIcons(const String& key, bool& has) const {
  ZQSettingControl* s = LookUpSettingControl(key);
  if (!s) return ZQ_FAILED;
  has = !s->GetIconList().empty();
  return ZQ_OK;
}

ZQResult ZQControlInfo::GetGroupId(const String& group, int32_t& id) const {
  return m_pGroupControl ? m_pGroupControl->GetGroupId(group, id) : ZQ_FAILED;
}
