// The model's operations for the job manager: the mixed-media keys of a job's
// outgoing list and the password cipher's run-time texts.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"

namespace {

String JobSupportPlainKey(const String& key) { return !key.empty() && key[0] == '*' ? String(key.Mid(1)) : key; }

}  // namespace

bool ZQControlInfo::IsMixedMediaInUse(const KeyValuePairList& list) const {
  const String key = GetMixedMediaKey();
  if (key.empty()) return false;
  const String plain = JobSupportPlainKey(key);
  for (const StringPair& p : list)
    if (p.key == key || p.key == plain) return p.value == L"True";
  return false;
}

void ZQControlInfo::ClearMixedMediaKeys(KeyValuePairList& list, const KeyValuePairList& jobSettings) const {
  if (GetMixedMediaKey().empty()) return;
  for (const StringPair& p : jobSettings) {
    const String key = JobSupportPlainKey(p.key);
    if (!IsMixedMediaAttributeKey(key)) continue;
    if (!SetPairValue(list, StringPair(key, String()))) list.emplace_back(key, String());
  }
}

void ZQControlInfo::SetEncryptKeys(const String& key, const String& iv) {
  ZQSeldomMembers& seldom = EditSeldom();
  seldom.m_strEncryptKey = key;
  seldom.m_strEncryptIV = iv;
}

void ZQControlInfo::GetEncryptKey(String& key) const {
  const String& stored = Seldom().m_strEncryptKey;
  if (&key != &stored) key = stored;
}

void ZQControlInfo::GetEncryptIV(String& iv) const {
  const String& stored = Seldom().m_strEncryptIV;
  if (&iv != &stored) iv = stored;
}

bool ZQControlInfo::IsCatalogSize(const String& name) const {
  return m_pSizeCatalogInfo && !name.empty() && m_pSizeCatalogInfo->IsKnownSize(name);
}

void ZQControlInfo::GetPaperCatalogKeys(std::vector<String>& keys) {
  for (const wchar_t* key :
       {L"*ZQPCMGID", L"*ZQPCMID", L"*ZQPCName", L"*ZQSizeName", L"*ZQCreateMaster", L"*ZQUseMaster", L"*ZQOutProfile",
        L"*ZQOutProfileNonSpot", L"*ZQRGBOverride", L"*ZQSimulation", L"*ZQGrayOverride", L"*ZQSpotPriority",
        L"*ZQCurveAdjust", L"*ZQControlBar", L"*ZQBannerTemplates", L"*ZQTUProfileBody", L"*ZQTUProfileCover"})
    keys.push_back(key);
}

void ZQControlInfo::ApplySettingsLists(KeyValuePairList& settings, const KeyValuePairList& mixedMedia,
                                       bool openRange) {
  if (m_pMixedMediaInfo && m_pMixedMediaInfo->GetSettings()) {
    KeyValuePairList ranges = mixedMedia;
    if (openRange)
      for (StringPair& p : ranges)
        if (p.key == L"PaperRange" && p.value == L"1-") p.value = L"1-999999";
    m_pMixedMediaInfo->GetSettings()->ReadDefinition(ranges, -1);
  }
  for (std::size_t i = settings.size(); i-- > 0;) {
    ZQControl* c = FindControl(settings[i].key);
    if (!c) continue;
    if (m_bBidi && c->GetGroupName() == L"ZQPPInstallableOptions") {
      settings.Erase(i);
      continue;
    }
    if (c->GetKind() != ZQControl::kPlain) SetCurrentValue(settings[i].key, settings[i].value);
  }
  ApplyPageSizeSettings(settings);
}

void ZQControlInfo::CollectSubsetFinishingPairs(const KeyValuePairList& jobSettings, KeyValuePairList& out) const {
  std::vector<size_t> positions;
  FindSubsetFinishingKeys(jobSettings, positions);
  for (size_t i : positions)
    if (i < jobSettings.size()) out.push_back(jobSettings[i]);
  for (const wchar_t* key : {L"ChaptersOn", L"Chapters", L"SubsetFinishing"})
    for (const StringPair& p : jobSettings)
      if (p.key == key) {
        out.push_back(p);
        break;
      }
}
