// The job manager's key/value lists of a job: the split of its stored
// settings, the lists it hands to the settings model and the loading of the
// jobs into the model, password settings deciphered on the way in.
#include <algorithm>
#include <iterator>
#include <set>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobKeyValues.h"
#include "quillset/Qvcc/ZQClasses/ZQPasswordCipher.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"

namespace {

enum : int32_t {
  kKindOPD = 0,
  kKindDriver = 1,
  kKindVP = 2,
  kKindDW = 3,
  kKindOPDMakeReady = 4,
  kKindDorAZ = 5,
  kKindServerPreset = 7,
  kKindVKR = 8,
  kKindOPDSummary = 9,
  kKindServerPresetExplicit = 11,
};

long SettingsIndexOf(const KeyValuePairList& list, const String& key) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].key == key) return static_cast<long>(i);
  return -1;
}

bool SettingsHas(const KeyValuePairList& list, const String& key) { return SettingsIndexOf(list, key) >= 0; }

void SettingsSet(KeyValuePairList& list, const String& key, const String& value) {
  if (!SetPairValue(list, StringPair(key, value))) list.emplace_back(key, value);
}

String SettingsStarred(const String& key) {
  String k = key;
  EnsureLeadingChar(k, '*');
  return k;
}

// Tokens of a comma list: an empty token between two commas counts, a
// trailing comma adds none.
std::vector<String> SettingsTokens(const String& text) {
  std::vector<String> tokens;
  if (text.empty()) return tokens;
  String current;
  for (wxUniChar c : text) {
    if (c == ',') {
      tokens.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty() || !text.EndsWith(L",")) tokens.push_back(current);
  return tokens;
}

// The chapters of value that the internal chapters do not hold, sorted.
String SettingsChapterDifference(const String& value, const String& internal) {
  std::vector<String> a = SettingsTokens(value), b = SettingsTokens(internal);
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<String> rest;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
  String joined;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (i) joined += L",";
    joined += rest[i];
  }
  return joined;
}

bool SettingsIsFalse(const String& value) { return value.CmpNoCase(L"False") == 0; }

}  // namespace

// ---- the split of a job's stored settings ------------------------------------------------------

void JobManager::SplitJobSettings(QVJob* job, KeyValuePairList& a, KeyValuePairList& b) {
  if (!job) return;
  ZQControlInfo* m = m_pControlInfo;
  KeyValuePairList w = job->m_szSettings;
  if (m) m->ApplyCustomPrintSize(w);

  String internalChapters;
  for (const StringPair& p : w)
    if (p.key == L"IntChapters") internalChapters = p.value;
  const bool hasChaptersOn = SettingsHas(w, L"ChaptersOn");

  for (const StringPair& p : w) {
    const String starred = SettingsStarred(p.key);
    if ((m && m->FindControl(starred)) || starred == L"*ZQPCMGID") {
      a.emplace_back(starred, p.value);
    } else if (m && m->GetMixedMediaInfo() && m->IsMixedMediaAttributeKey(p.key)) {
      b.push_back(p);
    } else if (p.key == L"ChaptersOn" || p.key == L"Chapters" || p.key == L"SubsetFinishing") {
      String value = p.value;
      if (p.key == L"Chapters" && !internalChapters.empty())
        value = SettingsChapterDifference(value, internalChapters);
      b.emplace_back(p.key, value);
      if (p.key == L"SubsetFinishing" && !hasChaptersOn) {
        m_strSubsetFinishing = value;
        m_bSubsetFinishingKept = true;
      }
    }
  }

  String docSize = FindPairValue(w, L"document size");
  if (docSize.StartsWith(L"Custom")) docSize = FindPairValue(w, L"CustomPageSize");

  if (SettingsHas(w, L"CustomPrintSize")) {
    const String custom = FindPairValue(w, L"CustomPrintSize");
    if (!SettingsIsFalse(custom)) {
      const long print = SettingsIndexOf(a, L"*ZQPrintSize");
      if (print >= 0) {
        if (!(m && m->IsCatalogSize(a[static_cast<std::size_t>(print)].value)))
          a[static_cast<std::size_t>(print)].value = L"CustomPrintSize";
      } else {
        a.emplace_back(L"*ZQPrintSize", L"CustomPrintSize");
      }
      a.emplace_back(L"*CustomPrintSize", custom);
    }
  }

  if (SettingsHas(w, L"CustomPageSize")) {
    const String custom = FindPairValue(w, L"CustomPageSize");
    if (!SettingsIsFalse(custom)) {
      SettingsSet(a, L"*PageSize", ZQControlInfo::GetCustomPageSizeOption());
      a.emplace_back(L"*CustomPageSize", custom);
    }
  }

  const String printSize = FindPairValue(w, L"ZQPrintSize");
  if (m && !m->FindControl(L"*ZQPrintSize") && !printSize.empty()) {
    if (printSize != L"CustomPrintSize") {
      if (m->ValidateValueForKey(StringPair(L"*PageSize", printSize)) >= 0) {
        SettingsSet(a, L"*PageSize", printSize);
        SettingsSet(a, L"*CustomPageSize", L"False");
      }
    } else {
      const String custom = FindPairValue(w, L"CustomPrintSize");
      if (!custom.empty()) SettingsSet(a, L"*CustomPageSize", custom);
      SettingsSet(a, L"*PageSize", ZQControlInfo::GetCustomPageSizeOption());
    }
  }

  if (m) {
    KeyValuePairList starredList = w;
    for (StringPair& p : starredList) p.key = SettingsStarred(p.key);
    m->ApplyUserPageSizeText(starredList);
    const String customUser = FindPairValue(starredList, L"*CustomUserPageSize");
    if (!m->IsCatalogSize(FindPairValue(starredList, L"*ZQUserPageSize")) &&
        SettingsHas(starredList, L"*CustomUserPageSize") && !SettingsIsFalse(customUser)) {
      SettingsSet(a, L"*ZQUserPageSize", L"CustomUserPageSize0");
      a.emplace_back(L"*CustomUserPageSize", customUser);
    }
  }
  if (!m_bSkipUserPageSize) ApplyUserPageSize(a);

  const String templateKey = ZQControlInfo::GetImposeTemplateKey();
  if (m_iHostKind == kKindVP) {
    const String name = FindPairValue(w, L"TmplDispName");
    if (!name.empty() && !IsEmptyString(name) && !SettingsHas(a, templateKey)) a.emplace_back(templateKey, name);
  } else {
    const String pathKey = ZQControlInfo::GetTemplatePathKey().Mid(1);
    if (SettingsHas(w, pathKey)) {
      const String path = FindPairValue(w, pathKey);
      if (!SettingsHas(a, templateKey))
        a.emplace_back(templateKey, path);
      else if (!path.empty())
        SetPairValue(a, StringPair(templateKey, path));
    }
  }

  if (job->m_bImposedJob) docSize.clear();
  job->SetDocSize(docSize, L"*PageSize", L"*CustomPageSize");
}

void JobManager::GetJobCatalogPairs(QVJob* job, KeyValuePairList& out) const {
  if (!job) return;
  std::vector<String> keys;
  ZQControlInfo::GetPaperCatalogKeys(keys);
  for (const StringPair& p : job->m_szSettings) {
    const String starred = SettingsStarred(p.key);
    if (std::find(keys.begin(), keys.end(), starred) != keys.end()) out.emplace_back(starred, p.value);
  }
  const String preset = FindPairValue(job->m_szSettings, L"PresetName");
  if (!preset.empty() && !IsEmptyString(preset)) job->GetPresetName() = preset;
}

// ---- assembling the lists --------------------------------------------------------------------------

bool JobManager::UsesBaseKeyList() const {
  const ZQControlInfo* m = m_pControlInfo;
  switch (m_iHostKind) {
    case kKindDriver:
    case kKindDorAZ: return m && m->m_bBidi;
    case kKindOPDMakeReady: return m && m->m_bMakeReady;
    case kKindDW:
    case kKindServerPresetExplicit: return false;
    default: return true;
  }
}

bool JobManager::OverlayKeyValues(const KeyValuePairList& first, const KeyValuePairList& base,
                                  KeyValuePairList& result) {
  const KeyValuePairList over = first;  // first may be result itself
  if (&result != &base) result = base;
  for (const StringPair& p : over) SettingsSet(result, p.key, p.value);
  return !over.empty();
}

bool JobManager::AddMissingKeys(const std::vector<String>& keys, const KeyValuePairList& given,
                                KeyValuePairList& result) const {
  bool added = false;
  for (const String& key : keys) {
    if (key.empty() || SettingsHas(result, key)) continue;
    String value;
    if (SettingsHas(given, key))
      value = FindPairValue(given, key);
    else if (m_pControlInfo)
      m_pControlInfo->GetPPDDefault(key, value);
    result.emplace_back(key, value);
    added = true;
  }
  return added;
}

void JobManager::AssembleJobKeyValues(QVJob* job, KeyValuePairList& result, KeyValuePairList& extra,
                                      const KeyValuePairList& base) {
  if (!job) return;
  KeyValuePairList own;
  SplitJobSettings(job, own, extra);

  const int32_t index = GetJobIndex(job->m_strID);
  if (index >= 0 && static_cast<std::size_t>(index) < m_customSizeTexts.size() && m_pControlInfo &&
      m_pControlInfo->GetCustomPageSizeInfo()) {
    const String& text = m_customSizeTexts[static_cast<std::size_t>(index)];
    std::vector<StringPair> sizes;
    if (!text.empty() && text != L"False") m_pControlInfo->GetCustomPageSizeInfo()->SizeTextToSettings(text, sizes);
    for (const StringPair& p : sizes)
      if (!SettingsHas(own, p.key)) own.push_back(p);
  }

  if (UsesBaseKeyList()) {
    KeyValuePairList copy = base;
    if (m_iHostKind == kKindOPD) copy.RemoveAll(L"*PageSize", false);
    OverlayKeyValues(own, copy, result);
  } else {
    result = own;
    if (m_pControlInfo && (m_iHostKind == kKindDW || m_iHostKind == kKindOPDMakeReady ||
                           m_iHostKind == kKindServerPresetExplicit)) {
      std::vector<String> keys;
      m_pControlInfo->GetGroupKeys(L"KDGale", keys, false);
      m_pControlInfo->GetGroupKeys(L"KDWorkflow", keys, false);
      keys.push_back(m_pControlInfo->GetImageUnitKey());
      String appe;
      m_pControlInfo->GetAPPEKey(appe);
      keys.push_back(appe);
      keys.push_back(m_pControlInfo->GetSubsetFinishingKey());
      AddMissingKeys(keys, base, result);
    }
  }
  EnsureImposeTemplateKey(result);
}

void JobManager::ApplyDescriptionDefaults(int32_t index, const KeyValuePairList& settings, bool alsoOriginal) {
  if (!m_pControlInfo) return;
  ZQControlInfo& m = *m_pControlInfo;
  std::set<String> carried;
  for (const StringPair& p : settings)
    if (!IsEmptyString(p.value)) carried.insert(p.key);
  std::vector<String> keys;
  m.GetAllKeys(keys, false);
  for (const String& key : keys) {
    if (carried.count(key)) continue;
    // What the model holds for the job (a value of its own) stands.
    StringPair pair(key, String());
    if (m.GetJobValue(index, pair) < 0 || !IsEmptyString(pair.value)) continue;
    if (!DescriptionDefault(key, pair.value)) continue;
    if (m.SetJobValue(index, pair) < 0) continue;
    if (alsoOriginal) m.SetJobOriginalValue(index, pair);
    String current;
    if (m.GetCurrentValue(key, current) >= 0 && (current.empty() || IsEmptyString(current)))
      m.SetCurrentValueOnly(key, pair.value);
  }
}

bool JobManager::DescriptionDefault(const String& key, String& value) const {
  if (!m_pControlInfo) return false;
  const ZQControlInfo& m = *m_pControlInfo;
  if (m.GetPPDDefault(key, value) < 0 || value.empty() || IsEmptyString(value)) return false;
  // A default the model does not offer (the printer's default on an online
  // server) gives way to the first option it offers.
  std::vector<String> offered;
  if (m.GetOptionKeys(key, offered) >= 0 && std::find(offered.begin(), offered.end(), value) == offered.end()) {
    if (offered.empty()) return false;
    value = offered.front();
  }
  return true;
}

void JobManager::ApplyDescriptionDefaultsWithoutJobs() {
  if (!m_pControlInfo || !m_jobs.empty()) return;
  ZQControlInfo& m = *m_pControlInfo;
  std::vector<String> keys;
  m.GetAllKeys(keys, false);
  for (const String& key : keys) {
    String current, value;
    if (m.GetCurrentValue(key, current) < 0 || !(current.empty() || IsEmptyString(current))) continue;
    if (DescriptionDefault(key, value)) m.SetCurrentValueOnly(key, value);
  }
}

void JobManager::BuildJobKeyValues(int32_t index, KeyValuePairList& result, const KeyValuePairList& base) {
  if (m_iHostKind == kKindOPDSummary) return;
  KeyValuePairList extra;
  AssembleJobKeyValues(FindJob(index), result, extra, base);
}

void JobManager::ApplyJobToModel(QVJob* job, KeyValuePairList& result, KeyValuePairList& mixedMedia,
                                 const KeyValuePairList& base) {
  if (!job) return;
  AssembleJobKeyValues(job, result, mixedMedia, base);
  if (!m_pControlInfo) return;
  m_pControlInfo->LoadMixedMediaSettings(mixedMedia);
  // The job's flat list carries its entries in the template form.
  if (const ZQMixedMediaInfo* mm = m_pControlInfo->GetMixedMediaInfo()) mm->ReadTemplateRanges(mixedMedia);
  m_pControlInfo->ApplySettingsLists(result, mixedMedia, false);
}

void JobManager::EnsureImposeTemplateKey(KeyValuePairList& list) {
  if (!m_bLoading) return;
  const String key = ZQControlInfo::GetImposeTemplateKey();
  String value = m_iHostKind == kKindDW ? MakeEmptyString() : String();
  if (SettingsHas(list, key)) {
    value = FindPairValue(list, key);
    if (value.empty() || IsEmptyString(value)) {
      value.clear();
      SetPairValue(list, StringPair(key, value));
    }
  } else {
    list.emplace_back(key, value);
  }
  if (!m_pControlInfo || !m_pControlInfo->FindControl(key)) return;
  String display;
  if (m_pControlInfo->ValueToDisplayWithSize(key, value, display, -1) < 0)
    m_pControlInfo->SetControlOptions(key, {StringPair(value, value)}, false);
}

void JobManager::AddPageSizeFromCatalog(int32_t index, KeyValuePairList& list) const {
  if (!m_pControlInfo || !SettingsHas(list, L"*ZQPCMID") || FindPairValue(list, L"*ZQPCMID") == L"-1" ||
      SettingsHas(list, L"*PageSize"))
    return;
  StringPair size(L"*PageSize");
  if (m_pControlInfo->GetJobValue(index, size) < 0 || IsEmptyString(size.value)) return;
  list.push_back(size);
  if (size.value == ZQControlInfo::GetCustomPageSizeOption() && m_pControlInfo->GetMultiJobInfo())
    NormalizeJobKeyValues(*m_pControlInfo->GetMultiJobInfo(), list, size.key, index);
}

void JobManager::BuildPresetKeyValues(QVJob* job, KeyValuePairList& result, const KeyValuePairList& given) {
  if (job) AssemblePresetKeyValues(job, result, given);
}

void JobManager::AssemblePresetKeyValues(QVJob* job, KeyValuePairList& result, const KeyValuePairList& given) {
  if (!job) return;
  KeyValuePairList own;
  GetJobCatalogPairs(job, own);
  std::vector<String> keys;
  ZQControlInfo::GetPaperCatalogKeys(keys);
  KeyValuePairList base;
  for (const String& key : keys) {
    const long i = SettingsIndexOf(given, key);
    if (i >= 0) base.push_back(given[static_cast<std::size_t>(i)]);
  }
  OverlayKeyValues(own, base, result);
  if (FindPairValue(result, L"*ZQPCMID") == L"-1") SettingsSet(result, L"*ZQPCName", Translate(L"Not defined"));
  if (m_pControlInfo && m_pControlInfo->GetHuecraftExpertInfo())
    m_pControlInfo->GetHuecraftExpertInfo()->LoadSettings(result);
}

// ---- forwarders ---------------------------------------------------------------------------------

void JobManager::ApplyPaperCatalogSelection(KeyValuePairList& list) const {
  if (m_pControlInfo) m_pControlInfo->ApplyPaperCatalogSelection(list);
}

void JobManager::ApplyPaperCatalogId(KeyValuePairList& list) const {
  if (m_pControlInfo) m_pControlInfo->ApplyPaperCatalogId(list);
}

void JobManager::ConvertToUserPageSize(KeyValuePairList& list) const {
  if (m_pControlInfo) m_pControlInfo->ConvertPageSizeToUserPageSize(list);
}

void JobManager::ApplyUserPageSize(KeyValuePairList& list) const {
  if (m_pControlInfo) m_pControlInfo->ApplyUserPageSize(list);
}

void JobManager::NormalizeSizeSettings(KeyValuePairList& list, bool flag) const {
  if (m_pControlInfo) m_pControlInfo->NormalizeSizeSettings(list, flag);
}

void JobManager::NormalizeCustomSizes(KeyValuePairList& list) const {
  if (m_pControlInfo) m_pControlInfo->NormalizeCustomSizes(list);
}

void JobManager::SaveMixedMediaSettings(KeyValuePairList& list) const {
  if (m_pControlInfo) m_pControlInfo->SaveMixedMediaSettings(list);
}

void JobManager::LoadMixedMediaSettings(KeyValuePairList& list) const {
  if (m_pControlInfo) m_pControlInfo->LoadMixedMediaSettings(list);
}

// ---- loading the jobs ---------------------------------------------------------------------------

void JobManager::DecipherPasswordSettings(KeyValuePairList& list) const {
  if (!m_pControlInfo || !m_pControlInfo->IsOEMUseQVEncrypt()) return;
  String selector, key, iv;
  m_pControlInfo->GetUseSpecialAlgorithm(selector);
  m_pControlInfo->GetEncryptKey(key);
  m_pControlInfo->GetEncryptIV(iv);
  const bool des = selector.CmpNoCase(L"1") == 0;
  const bool aes = selector.CmpNoCase(L"2") == 0;
  if (!des && !aes) return;
  for (StringPair& p : list) {
    if (p.value.empty() || !m_pControlInfo->HasFlag(p.key, L"Encrypt")) continue;
    String clear;
    if (des)
      DecryptTextDes(key, p.value, clear);
    else
      DecryptTextAes(key, iv, p.value, clear);
    if (!clear.empty()) p.value = clear;
  }
}

void JobManager::CarryTabEjectTray(const KeyValuePairList& list, int32_t index) {
  ZQMixedMediaInfo* mm = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  if (!mm || !mm->GetSettings() || list.empty()) return;
  std::vector<StringPair> tabs;
  mm->GetTabSetSettings(tabs, -1);
  const long from = SettingsIndexOf(list, L"*ZQTabEjectTray");
  for (StringPair& p : tabs)
    if (p.key == L"*ZQTabEjectTray") {
      if (from >= 0) p.value = list[static_cast<std::size_t>(from)].value;
      break;
    }
  mm->SetTabSetSettings(tabs, -1);
  mm->SetTabSetSettings(tabs, index);
}

void JobManager::LoadJob(QVJob* job, int32_t index, const KeyValuePairList& base) {
  CarryTabEjectTray(base, index);
  ZQControlInfo* m = m_pControlInfo;
  KeyValuePairList settings, extra;
  ApplyJobToModel(job, settings, extra, base);
  if (m) m->ApplyPaperCatalogId(settings);
  const bool driverType = m_iHostKind == kKindDriver || m_iHostKind == kKindDorAZ;
  DecipherPasswordSettings(settings);
  if (m) m->SetJobValues(index, settings, extra, !driverType);
  ApplyDescriptionDefaults(index, settings, !driverType);
  if (!job || !m) return;

  // A job with an imposition template takes its stored binding back into its
  // mixed-media covers.
  if (!FindPairValue(settings, ZQControlInfo::GetImposeTemplateKey()).empty())
    m->SetMixedMediaRange(index, GetImposeBinding(job->m_szSettings, L"ZQImpBinding"));

  const KeyValuePairList& stored = job->m_szSettings;
  m->StorePresetIdentity(index, stored);
  m->LoadOfficeSettings(stored);
  LoadMediaMapping(job, index);
  LoadVariableDataMapping(job, index);
  LoadPadBackCover(job, index);
  LoadCoverPage(job, index);
  LoadSlipSheet(job, index);

  if (driverType) {
    settings = base;
    extra.clear();
    m->ApplySettingsLists(settings, extra, false);
    m->SetJobOriginalValues(index, settings, extra);
    // The model holds one watermark list, which the session's end hands to
    // every job: the host's, kept with the first job.
    if (index == 0) m->LoadWatermarkValues(job->m_szWatermarks);
  }
  if (m_iHostKind == kKindVP || m_iHostKind == kKindServerPreset || m_iHostKind == kKindVKR) {
    m->SetLockedForKeys(job->m_szLocks, true, true);
    m->SetShownForKeys(job->m_szHiddenKeys, false, true);
    m->SetTabsLocked(job->m_szLockedTabs, true);
    m->SetTabsHidden(job->m_szHiddenTabs, true);
  }
}

void JobManager::LoadJobsWithoutEvaluation(const KeyValuePairList& base) {
  m_selected.clear();
  for (std::size_t i = 0; i < m_jobs.size(); ++i) {
    LoadJob(m_jobs[i], static_cast<int32_t>(i), base);
    m_selected.push_back(static_cast<int>(i));
  }
  if (m_pControlInfo) m_pControlInfo->SetSelectedJobs(m_selected);
}

void JobManager::LoadAllJobs(const KeyValuePairList& base, bool flag) {
  m_bLoading = flag;
  LoadJobsWithoutEvaluation(base);
  ApplyDescriptionDefaultsWithoutJobs();
  EvaluateJobs(m_selected);
  m_bLoading = false;
}
