// What the server record hands the model: options it adds to settings and
// their marks, the colour expert's server data, defaults and curve presets,
// and the job's settings as the server takes them.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"

namespace {

// The keys of a job's mixed-media entries.
bool IsJobMixedMediaKeyForServer(const String& key) {
  // The key is tested as the job spells it, without a leading star: "RangeNum2" matches,
  // "*RangeNum2" does not.
  for (const wchar_t* prefix : {L"RangeNum", L"RangeProp", L"MM_A", L"SheetRange", L"PageRange"})
    if (key.StartsWith(prefix)) return true;
  return false;
}

}  // namespace

// Adds to the setting's options or replaces them, and appends to `made` the options the caller has
// to treat as new: after a merge only those not in the list before, after a replacement the whole
// list. `made` is not cleared first, and it is filled whatever result is returned.
ZQResult ZQControlInfo::SetOptions(const String& key, const std::vector<StringPair>& options, bool merge,
                                   std::vector<ZQOption*>& made) {
  ZQOptionControl* control = FindOptionControl(key);
  if (!control) return ZQ_FAILED;
  // These pointers are only compared, never followed, so it does not matter if the change below
  // deletes the options behind them.
  std::vector<const ZQOption*> before(control->GetOptions().begin(), control->GetOptions().end());
  std::vector<ZQOptionConflicts> saved;
  ZQResult r = merge ? control->MergeOptions(options, saved) : control->ReplaceOptions(options, saved);
  // Marks are kept by option keyword, so after a replacement the old ones could attach themselves
  // to new options of the same name.
  if (!merge && m_pSeldom) m_pSeldom->m_mapOptionMarkers.erase(key);
  for (ZQOption* o : control->GetOptions())
    if (!merge || std::find(before.begin(), before.end(), o) == before.end()) made.push_back(o);
  return r;
}

// The option must be in the setting's current list, compared by address. The mark is stored under
// its keyword, and a second call for that keyword overwrites the first.
ZQResult ZQControlInfo::RegisterOptionWithMarker(const String& key, const ZQOption* option, const String& marker) {
  ZQOptionControl* control = FindOptionControl(key);
  if (!control || !option) return ZQ_FAILED;
  const auto& options = control->GetOptions();
  if (std::find(options.begin(), options.end(), option) == options.end()) return ZQ_FAILED;
  std::vector<StringPair>& marks = EditSeldom().m_mapOptionMarkers[key];
  for (StringPair& p : marks)
    if (p.key == option->GetKeyword()) {
      p.value = marker;
      return ZQ_OK;
    }
  marks.push_back(StringPair(option->GetKeyword(), marker));
  return ZQ_OK;
}

// Unlike RegisterOptionWithMarker, this keeps a mark that is already there: registering with "A"
// and then with "B" leaves "A", and both calls succeed.
ZQResult ZQControlInfo::RegisterOption(const String& key, const ZQOption* option, const String& marker) {
  if (!option || !FindOptionControl(key)) return ZQ_FAILED;
  String existing;
  if (GetOptionMarker(key, option->GetKeyword(), existing)) return ZQ_OK;
  return RegisterOptionWithMarker(key, option, marker);
}

// `marker` is written only when the result is true.
bool ZQControlInfo::GetOptionMarker(const String& key, const String& option, String& marker) const {
  const std::map<String, std::vector<StringPair>>& markers = Seldom().m_mapOptionMarkers;
  auto it = markers.find(key);
  if (it == markers.end()) return false;
  for (const StringPair& p : it->second)
    if (p.key == option) {
      marker = p.value;
      return true;
    }
  return false;
}

void ZQControlInfo::RecomputeColourExpert() {
  if (m_pHuecraftExpertInfo) m_pHuecraftExpertInfo->PrepareSimulationOptions(m_bConvert);
}

void ZQControlInfo::UpdateColorSettings() {
  if (!m_pHuecraftExpertInfo) return;
  std::vector<String> keys;
  m_pHuecraftExpertInfo->GetKeys(keys, false);
  const String modeKey = GetColorModeKey();
  // The colour mode goes first when the expert does not list it, so its value is always among
  // those handed over.
  if (std::find(keys.begin(), keys.end(), modeKey) == keys.end()) keys.insert(keys.begin(), modeKey);
  std::vector<StringPair> values;
  CollectCurrentValues(keys, values);
  const std::vector<StringPair> before = values;
  m_pHuecraftExpertInfo->LoadSettings(values);
  // The expert changes the values in place. Only those that differ from the copy are written back,
  // matched by position, so the entries must keep their order.
  for (std::size_t i = 0; i < values.size() && i < before.size(); ++i)
    if (values[i].value != before[i].value) SetCurrentValueOnly(values[i].key, values[i].value);
}

ZQResult ZQControlInfo::SetColourDefaults(const KeyValuePairList& defaults) {
  if (!m_pHuecraftExpertInfo) return ZQ_FAILED;
  EditSeldom().m_szColourDefaults = defaults;
  // The expert resolves its settings' default markers with these.
  KeyValuePairList copy = defaults;
  // SaveSettings takes a list it may change, so it gets the copy and the stored defaults stay as
  // they were given.
  return m_pHuecraftExpertInfo->SaveSettings(copy);
}

ZQResult ZQControlInfo::SetColourProperties(const KeyValuePairList& properties) {
  if (!m_pHuecraftExpertInfo) return ZQ_FAILED;
  EditSeldom().m_szColourProperties = properties;
  return ZQ_OK;
}

ZQResult ZQControlInfo::ApplyDefaults(const KeyValuePairList& defaults) {
  for (const StringPair& p : defaults)
    if (GetSettingType(p.key) != 0) SetCurrentValue(p.key, p.value);
  return ZQ_OK;
}

void ZQControlInfo::AddCurvePresets(const std::map<String, std::vector<StringPair>>& presets) {
  // An insert does not overwrite, so a list already stored under the same name stays.
  for (const auto& entry : presets) EditSeldom().m_mapServerKeyLists.insert(entry);
}


void ZQControlInfo::GetJobSettingsForServer(KeyValuePairList& main, KeyValuePairList& extra,
                                            const KeyValuePairList& job, int* mode, int device) const {
  (void)device;
  // The first entry alone decides whether the job's keys count as plain, that is, without a star.
  // Only then is a positive mode kept; otherwise it becomes 0.
  const bool plainKeys = !job.empty() && !job.front().key.StartsWith(L"*");
  if (mode) *mode = plainKeys && *mode > 0 ? *mode : 0;
  // An entry "PageSize" is looked up as "*PageSize" and, if the model has that setting, goes to
  // `main` with the star. Mixed-media entries go to `extra` with their key unchanged, provided
  // there is a mixed-media record. Other entries are dropped.
  for (const StringPair& p : job) {
    String key = p.key;
    if (!key.StartsWith(L"*")) key.Prepend(L"*");
    if (FindControl(key))
      main.push_back(StringPair(key, p.value));
    else if (m_pMixedMediaInfo && IsJobMixedMediaKeyForServer(p.key))
      extra.push_back(p);
  }
}
