// The setting keys that each kind of mixed-media entry carries, the default
// values of a new entry, and the default entry of each kind that every list
// of the job shares.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"

namespace {

const wchar_t kMMCatalogKey[] = L"*ZQPCMID";

void AppendMMKeyOnce(std::vector<String>& keys, const String& key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

void RemoveMMKey(std::vector<String>& keys, const String& key) {
  keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
}

}  // namespace

std::vector<String> ZQMixedMediaSettings::GetKeysForKind(int32_t kind) const {
  ZQControlInfo* model = m_pOwner ? m_pOwner->m_pControlInfo : nullptr;
  switch (kind) {
    case MMPageRange:
    case MMTabRange:
      return m_vMixedMediaKeys;
    case MMBlankInsert:
      return m_vInsertKeys;
    case MMTabMedia:
      return m_vTabMediaKeys;
    case MMTabInsert:
      return m_vTabTextKeys;
    case MMAnyTab: {
      std::vector<String> keys = m_vTabMediaKeys;
      for (const String& k : m_vMixedMediaKeys)
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
      RemoveMMKey(keys, L"*ZQFold");
      return keys;
    }
    case MMImposeMedia: {
      std::vector<String> keys;
      if (model) model->GetKeysWithFlag(keys, L"ImposeMixedMedia");
      return keys;
    }
    case MMImposeCover: {
      std::vector<String> keys;
      if (model) model->GetKeysWithFlag(keys, L"ImposeMMCover");
      const bool onlyCatalog =
          std::all_of(keys.begin(), keys.end(), [](const String& k) { return k == kMMCatalogKey; });
      if (onlyCatalog && model && model->m_iBMVersion >= 30) {
        keys = m_vCoverKeys;
        RemoveMMKey(keys, L"*ZQMMCover");
      }
      return keys;
    }
    case MMDocument:
      return m_vFinishKeys;
    default:
      return m_vCoverKeys;
  }
}

StringPair ZQMixedMediaSettings::DefaultPairForKey(const String& key) const {
  ZQControlInfo* model = m_pOwner ? m_pOwner->m_pControlInfo : nullptr;
  if (key == kMMCatalogKey || !model || !model->IsSyntheticSetting(key)) return StringPair(key, L"*");
  String value;
  if (model->GetPPDDefault(key, value) >= 0)
    if (ZQSettingControl* s = model->FindSettingControl(key)) s->ConvertValueToPoints(value);
  return StringPair(key, value);
}

void ZQMixedMediaSettings::BuildDefaultEntrySettings(int32_t kind, std::vector<StringPair>& settings) const {
  if (kind == MMTabInsert) {
    BuildTabTextDefaults(settings);
    return;
  }
  const String pageSizeKey = m_pOwner ? m_pOwner->GetPageSizeKey() : String(L"*PageSize");
  const String customKey = m_pOwner ? m_pOwner->GetCustomSizeKey() : String(L"*CustomPageSize");
  for (const String& key : GetKeysForKind(kind)) {
    settings.push_back(DefaultPairForKey(key));
    if (key == pageSizeKey) settings.push_back(StringPair(customKey, L"False"));
  }
  if (kind == MMImposeCover) {
    settings.insert(settings.begin(), StringPair(L"*ZQMMCover", L"PrintBoth"));
    settings.insert(settings.begin(), StringPair(L"*ImposeMMCover", L"True"));
  }
  if (kind == MMTabMedia) {
    for (StringPair& p : settings) {
      if (p.key != L"*ZQDuplex") continue;
      if (p.value == L"*") p.value = L"False";
      break;
    }
  }
}

void ZQMixedMediaSettings::BuildTabTextDefaults(std::vector<StringPair>& settings) const {
  ZQControlInfo* model = m_pOwner ? m_pOwner->m_pControlInfo : nullptr;
  String font = model ? model->m_strDefaultFont : String();
  if (font.empty()) font = L"Helvetica";
  settings.push_back(StringPair(L"*TabNum", IntToString(m_SharedList.CountEntriesOfKind(MMTabInsert) + 1)));
  settings.push_back(StringPair(L"*Text", String()));
  settings.push_back(StringPair(L"*Font", font));
  settings.push_back(StringPair(L"*Fontsize", L"12"));
  settings.push_back(StringPair(L"*Color", L"0.00:0.00:0.00"));
  settings.push_back(StringPair(L"*CSpace", L"RGB"));
  settings.push_back(StringPair(L"*Rotation", L"270"));
  settings.push_back(StringPair(L"*Align", L"center"));
  settings.push_back(StringPair(L"*Coord", String()));
}

void ZQMixedMediaSettings::CollectTabTextKeys() {
  std::vector<StringPair> scratch;
  BuildTabTextDefaults(scratch);
  for (const StringPair& p : scratch) m_vTabTextKeys.push_back(p.key);
}

void ZQMixedMediaSettings::AddPaperCatalogKey() {
  ZQControlInfo* model = m_pOwner ? m_pOwner->m_pControlInfo : nullptr;
  if (!model || !model->GetPaperCatalogInfo()) return;
  if (model->IsHiddenInDriverUI(kMMCatalogKey)) return;
  if (!model->FindKeyValue(L"ZQPaperCatalog", L"NoMixedMedia").empty()) return;
  for (std::vector<String>* keys : {&m_vCoverKeys, &m_vMixedMediaKeys, &m_vInsertKeys, &m_vTabMediaKeys})
    AppendMMKeyOnce(*keys, kMMCatalogKey);
}

void ZQMixedMediaSettings::BuildDefaultEntries() {
  ZQControlInfo* model = m_pOwner ? m_pOwner->m_pControlInfo : nullptr;
  if (m_pOwner && m_pOwner->m_bEnableCoverPages) {
    AddDefaultEntry(MMFrontCover);
    AddDefaultEntry(MMBackCover);
  }
  AddDefaultEntry(MMPageRange);
  AddDefaultEntry(MMBlankInsert);
  if (m_pOwner && m_pOwner->m_bEnableTabs) {
    AddDefaultEntry(MMTabMedia);
    AddDefaultEntry(MMTabInsert);
  }
  const bool tabShift = model && model->FindControl(L"*ZQMMTabShift");
  const bool engineShift = model && model->FindControl(L"*ZQEngTabShift");
  if (tabShift || engineShift) {
    AddDefaultEntry(MMTabRange);
    if (tabShift && engineShift) m_vDefaultEntries.back()->ReplaceSetting(StringPair(L"*ZQEngTabShift", L"True"));
  }
  AddDefaultEntry(MMImposeMedia);
  AddDefaultEntry(MMImposeCover);
  if (m_pOwner && m_pOwner->m_bFinishingReady) AddDefaultEntry(MMDocument);
}

void ZQMixedMediaSettings::AddDefaultEntry(int32_t kind) {
  std::vector<StringPair> settings;
  BuildDefaultEntrySettings(kind, settings);
  m_vDefaultEntries.push_back(new ZQMMSetting(kind, settings, String(), false, 1));
}

bool ZQMixedMediaSettings::HasMMCoverKey(const std::vector<StringPair>& settings) {
  for (const StringPair& p : settings)
    if (p.key == L"*ZQMMCover") return true;
  return false;
}
