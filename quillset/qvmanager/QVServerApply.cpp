// Applying the server's data to settings models, and re-applying it when the
// server data changes.
#include <algorithm>
#include <memory>

#include <wx/filename.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "quillset/qvmanager/ZQJSONParser.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

using namespace qvmgr;

// Carries the server data cached in m_pSDMData into the settings models and repeats that when the
// data changes. PrepareControlInfo makes the first full pass for one model, while RefreshSessions
// re-applies a single part, chosen by its kind number, to the models in m_models. Fresh server
// text is parsed into a local record first and reaches the cache through MergeServerData or
// ReplaceMasters, so a text that does not parse changes neither cache nor models. Option lists go
// through ApplyOptionListsToModel, which also marks the options it added. The loops over m_models
// use a model's position as its device number, so the order of that vector matters.
bool ParseServerDataXml(const QVChar16* text, zqsdm::CSDMData* record);

namespace {

// The mark of the options that server data adds to a setting.
const wchar_t* const kServerOptionMarker = L"EFBBBF";

// The model's tray information takes copies of the tray rows.
void ApplyTrayRowsToModel(ZQControlInfo* model, const std::map<uint32_t, zqsdm::SDMTrayRow>& rows) {
  std::map<int32_t, ZQTrayEntry> trays;
  // The entry is filled by position (level, media id, PPD key, tray name), so this list must
  // follow the member order of ZQTrayEntry.
  for (const auto& row : rows)
    trays[static_cast<int32_t>(row.first)] = ZQTrayEntry{row.second.level, row.second.mediaId, row.second.ppdKey,
                                                         row.second.trayName};
  model->SetTrays(trays);
}

// The local favourites file for a server name: "PCFavorites_<name>.json" in
// the user's data folder, the name without a leading "DorAZ_" and a trailing
// ".PPD". The name comes from the server: it is reduced to a plain file-name
// part, and an unusable one gives no path.
String LocalFavoritesPath(const String& folder, const String& serverName) {
  // Prefix and suffix come off before the clean-up, while the name still has the server's own
  // spelling. With the folder "/u", "DorAZ_Press5.PPD" gives "/u/PCFavorites_Press5.json",
  // provided the clean-up leaves "Press5" as it is.
  String name = serverName;
  if (name.StartsWith(L"DorAZ_")) name = name.Mid(6);
  if (name.EndsWith(L".PPD")) name.RemoveLast(4);
  name = zqsdm::SafeNameComponent(name);
  // A name can end up empty here: "DorAZ_.PPD" loses both its parts and yields no path.
  if (name.empty() || folder.empty()) return String();
  return folder + L"/PCFavorites_" + name + L".json";
}

// Works on a copy because EnsureLeadingChar edits its argument in place, and the callers pass map
// keys that must not change.
String StarKey(const String& key) {
  String k(key);
  EnsureLeadingChar(k, '*');
  return k;
}

}  // namespace

// The result says whether preparation may go on, not whether data was applied: false means no
// model or a server that is closing. m_bClosing is polled between the steps so that a shutdown
// need not wait for the whole sequence; a model left half-way has only the earlier parts.
bool QVServer::PrepareControlInfo(ZQControlInfo* model, int32_t device) {
  if (!model) return false;
  QVModelExtras* extras = GetModelExtras(model);
  // An offline model, or one built from a printer-language description, takes nothing from the
  // server and counts as prepared.
  if (!model->IsOnline() || (extras && extras->pdlDescription)) return true;
  // This must come before the lookup below, which needs at least one device record to index.
  if (m_pSDMData->m_devices.empty()) return !m_bClosing;
  zqsdm::SDMDeviceData& record = m_pSDMData->m_devices[DeviceRecordIndex(device)];
  if (m_bClosing) return false;
  if (!model->IsBravaPrinter()) {
    if (ZQHuecraftExpertInfo* expert = model->GetHuecraftExpertInfo()) {
      // The record is a reference into the cache, so a selection inserted here stays in the cached
      // list and is seen by later refreshes too.
      RecordColourSelection(record.m_mapHuecraftDynamic, L"*ZQOutProfile", expert->GetDefaultOutputProfile());
      RecordColourSelection(record.m_mapHuecraftDynamic, L"*ZQSpotPriority", expert->GetDefaultSpotPriority());
    }
    // The filter writes to a separate map, which keeps the lists it drops in the cache.
    std::map<String, zqsdm::SDMKeyOptions> filtered;
    FilterColourOptions(model, record.m_mapHuecraftDynamic, filtered);
    ApplyOptionListsToModel(model, filtered, false);
    if (m_bClosing) return false;
    ApplyProcessColorants(model, m_pSDMData->m_NColor);
  }
  // Unlike the colour lists above, these options go to Brava printers as well.
  ApplyOptionListsToModel(model, record.m_mapOutsidePPD, false);
  model->RecomputeColourExpert();
  if (m_bClosing) return false;
  ApplyPaperCatalogToModel(model, m_pSDMData->m_PCColumns, m_pSDMData->m_mapPCMedia, m_pSDMData->m_bPCPaperSize);
  if (m_bClosing) return false;
  std::vector<String> ppdKeys;
  // Status 0 is success; with another status the model keeps the tray list it has.
  if (GetPaperCatalogPPDKeys(ppdKeys) == 0) model->SetPaperCatalogTrayList(ppdKeys);
  if (m_bClosing) return false;
  // The font map belongs to the server, not to this model. The load status is ignored, so missing
  // fonts do not make the preparation fail.
  if (model->AreMixedMediaTabsEnabled()) LoadFontMap();
  return !m_bClosing;
}

// Feeds the model through a callback that yields one catalog entry per call. The same entry object
// is refilled each time, so the pointer handed out holds its content only until the next call.
ZQResult QVServer::ApplyPaperCatalogToModel(ZQControlInfo* model, const KeyValuePairList& columns,
                                            const std::map<String, zqsdm::PCMediaEntry>& media, bool fetched) {
  if (!model) return ZQ_FAILED;
  // The model's record takes (and re-keys) the entries it is handed, one at
  // a time: each is a copy made as it is asked for, members included, whose
  // texts move into the record; a long catalog is never copied whole. Of a
  // column the record reads its name and value only.
  PCMediaEntry entry;
  // A pool of member records that grows to the largest family met and is then reused: families of
  // 2, 5 and 3 members allocate 5 records in total. Holding them by pointer keeps their addresses
  // stable when the vector grows, which entry.children relies on.
  std::vector<std::unique_ptr<PCMediaEntry>> members;
  const auto fill = [](PCMediaEntry& e, const std::map<String, StringPair>& cols, const KeyValuePairList& values,
                       const String& name) {
    // Everything is rebuilt for each entry, since the model may have moved the texts out or
    // re-keyed the columns of the previous one. The source map is already sorted, so the hint at
    // the end makes each insertion cheap.
    e.columns.clear();
    for (const auto& c : cols) e.columns.emplace_hint(e.columns.end(), c.first, StringPair(String(), c.second.value));
    e.values = values;
    e.name = name;
  };
  auto at = media.begin();
  const auto next = [&](String& id, PCMediaEntry*& record) {
    if (at == media.end()) return false;
    const zqsdm::PCMediaEntry& from = at->second;
    id = at->first;
    fill(entry, from.columns, from.values, from.name);
    entry.flag = from.inTray;
    // The pool is reused, so members of the previous medium would otherwise remain listed under
    // this one.
    entry.children.clear();
    if (members.size() < from.family.size()) members.resize(from.family.size());
    std::size_t n = 0;
    for (const auto& member : from.family) {
      if (!members[n]) members[n] = std::make_unique<PCMediaEntry>();
      fill(*members[n], member.second.columns, member.second.values, member.second.name);
      entry.children.emplace_hint(entry.children.end(), member.first, members[n].get());
      ++n;
    }
    record = &entry;
    ++at;
    return true;
  };
  // The callback refers to locals of this method and may not be kept after the call. The size
  // passed counts the top-level media, not their family members.
  const ZQResult result =
      model->SetPaperCatalogData(columns, next, media.size(), fetched, true, &QVServer::IsServerOpen, this);
  // The entries come without tray pictures: those of the trays the model has.
  model->AssignPaperCatalogTrayIcons();
  return result;
}

void QVServer::ApplyOptionListsToModel(ZQControlInfo* model, const std::map<String, zqsdm::SDMKeyOptions>& lists,
                                       bool merge) {
  // The added options are marked once every list is in, by keyword: a later
  // list for the same setting may have replaced them.
  std::vector<std::pair<String, std::vector<String>>> added;
  // Two entries can address one setting: "PageSize" and "*PageSize" both become "*PageSize".
  for (const auto& entry : lists) {
    std::vector<ZQOption*> made;
    const String key = StarKey(entry.first);
    model->SetOptions(key, entry.second.options, merge, made);
    // Keywords are noted instead of the option pointers, because a later SetOptions on the same
    // setting can replace the options behind those pointers.
    std::vector<String> keywords;
    for (const ZQOption* o : made) keywords.push_back(o->GetKeyword());
    added.emplace_back(key, keywords);
  }
  for (const auto& entry : added) {
    // The options are looked up afresh by keyword; a setting without a control, or a keyword a
    // later list removed, is passed over without a marker.
    ZQOptionControl* control = model->FindOptionControl(entry.first);
    for (const String& keyword : entry.second)
      if (const ZQOption* o = control ? control->FindOption(keyword) : nullptr)
        model->RegisterOptionWithMarker(entry.first, o, kServerOptionMarker);
  }
}

// Keeps the model's own selection available when the server's list does not contain it. The key
// must come with its star, since the first character is cut off for the lookup: "*ZQOutProfile" is
// searched as "ZQOutProfile".
void QVServer::RecordColourSelection(std::map<String, zqsdm::SDMKeyOptions>& lists, const String& key,
                                     const StringPair& pair) {
  if (pair.value.empty() || key.empty()) return;
  auto it = lists.find(key.Mid(1));
  // A setting the server sent no list for stays without one; no list is created for the selection
  // alone.
  if (it == lists.end()) return;
  KeyValuePairList& options = it->second.options;
  // Only the keys are compared, so an option already listed keeps its place and the server's text.
  // A missing one goes to the front.
  for (const StringPair& p : options)
    if (p.key == pair.key) return;
  options.insert(options.begin(), pair);
}

// Drops the lists of settings flagged HucrftExp but not Dynamic. A setting with both flags, or
// without HucrftExp, passes.
void QVServer::FilterColourOptions(ZQControlInfo* model, const std::map<String, zqsdm::SDMKeyOptions>& lists,
                                   std::map<String, zqsdm::SDMKeyOptions>& out) {
  for (const auto& entry : lists) {
    const String key = StarKey(entry.first);
    if (model->HasFlag(key, L"HucrftExp") && !model->HasFlag(key, L"Dynamic")) continue;
    // insert does not overwrite, so an entry already in the output map would win;
    // PrepareControlInfo hands in an empty map.
    out.insert(entry);
  }
}

void QVServer::ApplyProcessColorants(ZQControlInfo* model, const KeyValuePairList& list) {
  std::vector<ZQOption*> made;
  model->SetOptions(L"*ZQProcessNColorants", list, false, made);
  // Only the first option made is registered, and an empty list makes none, hence the test before
  // front().
  if (!made.empty()) model->RegisterOption(L"*ZQProcessNColorants", made.front(), String());
}

void QVServer::ApplyUserSizeCatalog(ZQControlInfo* model, const std::map<String, KeyValuePairList>& catalog,
                                    const std::vector<String>& sizes) {
  QVModelExtras* extras = GetModelExtras(model);
  // Models without user-defined sizes and Brava printers keep the page sizes they were built with.
  if (!model || !extras || !extras->userDefinedSize || model->IsBravaPrinter()) return;
  // The catalog must be in the model before FillSizeCatalog turns it into option pairs.
  model->SetSizeCatalogData(catalog, sizes);
  KeyValuePairList pairs;
  model->FillSizeCatalog(pairs, true);
  std::vector<ZQOption*> userOptions, pageOptions;
  model->SetOptions(L"*ZQUserPageSize", pairs, false, userOptions);
  const String pageKey = model->GetPageSizeKey();
  // Scope 1 is the driver, whose custom entry is the print-size option; the other scopes use the
  // page-size one.
  const String custom =
      model->m_Scope == 1 ? ZQControlInfo::GetCustomPrintSizeOption() : ZQControlInfo::GetCustomPageSizeOption();
  // The custom entry is added only after the user page size has taken its options, so just the
  // page size offers it. A catalog that already lists it does not get it twice.
  bool hasCustom = false;
  for (const StringPair& p : pairs) hasCustom = hasCustom || p.key == custom;
  if (!hasCustom) pairs.push_back(StringPair(custom, String()));
  model->SetOptions(pageKey, pairs, false, pageOptions);
  for (const ZQOption* o : userOptions) model->RegisterOption(L"*ZQUserPageSize", o, kServerOptionMarker);
  for (const ZQOption* o : pageOptions) model->RegisterOption(pageKey, o, kServerOptionMarker);
}

// A table without this entry gives 0, the same answer as a successful load, so callers cannot tell
// the two apart.
int32_t QVServer::LoadFontMap() {
  auto get = TableEntry<zqsdm::kSlotGetFontList, 1>(m_pTable);
  if (!get) return 0;
  KeyValueArray* block = nullptr;
  const int32_t status = get(m_pTable->handle, &block);
  if (status == 0 && block) {
    for (uint64_t i = 0; i < block->count && block->pairs; ++i) {
      const String name = qvtext::FromUtf16(block->pairs[i].key);
      // A font already in the map keeps its texts, which lets the load run once per model without
      // doubling them. Within one block the first of two equal names counts.
      if (m_fontMap.count(name)) continue;
      std::vector<String>& texts = m_fontMap[name];
      // Each font's value is a key/value block of its texts (the keys).
      const auto* list = reinterpret_cast<const KeyValueArray*>(block->pairs[i].value);
      for (uint64_t j = 0; list && list->pairs && j < list->count; ++j)
        texts.push_back(qvtext::FromUtf16(list->pairs[j].key));
    }
  }
  // Runs for a failing status too, as the table may have set the block all the same.
  FreeTableBlock(m_pTable, &block);
  return status;
}

// The data is either the server's cache or a record just parsed from the table, and selections are
// inserted into whichever was handed in.
void QVServer::RefreshColourSettings(ZQControlInfo* model, zqsdm::CSDMData& data, int32_t device,
                                     bool withProperties) {
  if (model->IsBravaPrinter() || data.m_devices.empty()) return;
  const int32_t count = static_cast<int32_t>(data.m_devices.size());
  // A device outside the range falls back to the first record: with two records, both -1 and 5 use
  // record 0.
  zqsdm::SDMDeviceData& record = data.m_devices[device < 0 || device >= count ? 0 : device];
  if (ZQHuecraftExpertInfo* expert = model->GetHuecraftExpertInfo()) {
    RecordColourSelection(record.m_mapHuecraftDynamic, L"*ZQOutProfile", expert->GetDefaultOutputProfile());
    RecordColourSelection(record.m_mapHuecraftDynamic, L"*ZQSpotPriority", expert->GetDefaultSpotPriority());
  }
  ApplyOptionListsToModel(model, record.m_mapHuecraftDynamic, false);
  model->RecomputeColourExpert();
  if (!withProperties) return;
  // A copy takes the stars, so the keys in the record keep their spelling.
  KeyValuePairList defaults = record.m_keyDefaults;
  for (StringPair& p : defaults) EnsureLeadingChar(p.key, '*');
  model->SetColourDefaults(defaults);
  KeyValuePairList properties;
  GetColorProperties(0, properties);  // always the first device's
  model->SetColourProperties(properties);
}

// Rebuilds the cached default list of one device in place and hands it to the model. Values come
// from the table where it has the entry, otherwise from the printer description.
void QVServer::RefreshKeyDefaults(ZQControlInfo* model, int32_t device, bool applyToValues) {
  if (!model || m_pSDMData->m_devices.empty()) return;
  const int32_t a = DeviceRecordIndex(device);
  const bool bravaDriver = model->IsBravaPrinter() && model->m_Scope == 1;
  // A Brava driver model fills the record of the first job's device. The flags read at the end
  // still belong to the device passed in, so the two indexes must not be mixed up.
  const int32_t b = bravaDriver ? DeviceRecordIndex(GetFirstJobDeviceIndex()) : a;
  KeyValuePairList& defaults = m_pSDMData->m_devices[b].m_keyDefaults;

  std::vector<String> all, keys;
  model->GetAllKeys(all, false);
  for (const String& key : all) {
    bool shown = true;
    // Visibility is asked only for offline models outside the driver; the others keep all their
    // keys.
    if (model->m_Scope != 1 && !model->IsOnline()) model->IsShown(key, shown);
    if (shown) keys.push_back(key);
  }
  // The list is a reference into the cache, so the old defaults are gone from here on and each
  // branch below has to refill it.
  defaults.clear();
  auto get = TableEntry<zqsdm::kSlotGetKeyDefaults, 1>(m_pTable);
  auto ppdDefault = [&](const String& key) {
    String value;
    model->GetPPDDefault(key, value);
    return value;
  };
  if (bravaDriver || !get) {
    for (const String& key : keys) defaults.push_back(StringPair(key, ppdDefault(key)));
  } else {
    // In the driver only Dynamic settings of an online model are asked from the server; the rest
    // enter the list with an empty value.
    if (model->m_Scope == 1) {
      std::vector<String> kept;
      for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        if (model->IsOnline() && model->HasFlag(*it, L"Dynamic"))
          kept.push_back(*it);
        else
          defaults.push_back(StringPair(*it, String()));
      }
      // At this point the list holds only the settings that are not asked from the server; the
      // answers are appended further down.
      if (applyToValues) model->ApplyDefaults(defaults);
      keys = kept;
    }
    // Asked besides the model's own keys. It has no star here, but StarKey stores it as
    // "*USEMIXEDMEDIA".
    keys.push_back(L"USEMIXEDMEDIA");
    QVModelExtras* extras = GetModelExtras(model);
    if (extras && extras->paperCatalogFamilies) keys.push_back(L"*ZQPCMGID");
    std::vector<String> plain;
    // The table takes keys without their star. The order is kept, so plain[i] and array->pairs[i]
    // stay the same setting.
    for (const String& key : keys) plain.push_back(key.StartsWith(L"*") ? String(key.Mid(1)) : key);
    KeyValueArray* array = NewKeyArray(plain);
    if (array) {
      get(m_pTable->handle, b, array);
      for (std::size_t i = 0; i < array->count; ++i) {
        String value = qvtext::FromUtf16(array->pairs[i].value);
        // An empty answer or a lone "*" counts as no default: if "PageSize" is answered with "*",
        // the list gets "*PageSize" with the description's default.
        if (value.empty() || value == L"*") value = ppdDefault(StarKey(plain[i]));
        defaults.push_back(StringPair(StarKey(plain[i]), value));
        // Each value is a block of its own and has to be freed before the array that holds the
        // pointers to it.
        FreeTableBlock(m_pTable, &array->pairs[i].value);
      }
      FreeTableBlock(m_pTable, &array);
    }
  }
  // An empty media group id is stored as "-1", whichever branch above produced it.
  for (StringPair& p : defaults)
    if (p.key == L"*ZQPCMGID" && p.value.empty()) p.value = L"-1";
  QVModelExtras* extras = GetModelExtras(model);
  if (extras && extras->userDefinedSize) {
    const String user = FindPairValue(defaults, L"*ZQUserPageSize");
    // Looks for the key itself, because an empty value from FindPairValue does not show whether
    // the setting is there. If it is, its value, even an empty one, replaces that of "*PageSize".
    bool hasUser = false;
    for (const StringPair& p : defaults) hasUser = hasUser || p.key == L"*ZQUserPageSize";
    if (hasUser) SetPairValue(defaults, StringPair(L"*PageSize", user));
  }
  model->SetColourDefaults(defaults);
  model->SetServerKeyValues(defaults);
  // These read for the device's own record, also when the defaults went to the first job's device.
  ReadAppeFlag(a);
  ReadSpdMappingEnable(a);
}

// ---- refresh of open models ---------------------------------------------------------

bool QVServer::ApplyMasterList(ZQControlInfo* model, const std::map<String, zqsdm::SDMDatavaneMaster>& masters) {
  model->m_bUpdateDatavane = true;
  std::vector<StringPair> list;
  // Masters without a number are left out; a title "Cover" with number "3" becomes the pair
  // "Cover", "3".
  for (const auto& m : masters)
    if (!m.second.number.empty()) list.push_back(StringPair(m.second.title, m.second.number));
  return model->UpdateMasterNames(list, Translate(wxString("Not Created")));
}

void QVServer::RefreshJobSettings() {
  for (ZQControlInfo* model : m_models)
    if (model) model->UpdateMixedMediaInUseKeys();
}

// Applies one part of the cached data to every open model and fetches nothing itself, except that
// kind 2 with the flag set also reads the colour properties. The flag has no effect on the other
// kinds, and an unknown kind does nothing.
void QVServer::RefreshSessions(int32_t kind, bool flag) {
  for (std::size_t i = 0; i < m_models.size(); ++i) {
    ZQControlInfo* model = m_models[i];
    // A null model is skipped but still takes up its position, so the device numbers of those
    // after it do not shift.
    if (!model) continue;
    switch (kind) {
      case 1: ApplyMasterList(model, m_pSDMData->m_mapDatavaneMasters); break;
      case 2: RefreshColourSettings(model, *m_pSDMData, static_cast<int32_t>(i), flag); break;
      case 3:
        ApplyPaperCatalogToModel(model, m_pSDMData->m_PCColumns, m_pSDMData->m_mapPCMedia,
                                 m_pSDMData->m_bPCPaperSize);
        break;
      case 4: ApplyUserSizeCatalog(model, m_pSDMData->m_mapSizeCatalogInfo, m_pSDMData->m_SizeCatalogOrder); break;
      case 5: ApplyProcessColorants(model, m_pSDMData->m_NColor); break;
      case 6:
        // The in-tray entries' pictures follow the trays' levels.
        ApplyTrayRowsToModel(model, m_pSDMData->m_mapTrayRows);
        model->AssignPaperCatalogTrayIcons();
        break;
      // The temporary map converts the cached one to the type the model takes and leaves the cache
      // untouched.
      case 7: model->AddCurvePresets(std::map<String, std::vector<StringPair>>(
                  m_pSDMData->m_mapCurvePresets.begin(), m_pSDMData->m_mapCurvePresets.end()));
        break;
      case 8: model->RefreshMediaIdOptions(); break;
      default: break;
    }
  }
}

bool QVServer::ApplyMasters(ZQControlInfo* model) {
  return model && m_pSDMData && ApplyMasterList(model, m_pSDMData->m_mapDatavaneMasters);
}

void QVServer::ApplyPaperCatalogToSessions(const zqsdm::CSDMData* record) {
  if (!record) return;
  for (ZQControlInfo* model : m_models)
    if (model) ApplyPaperCatalogToModel(model, m_pSDMData->m_PCColumns, record->m_mapPCMedia, m_pSDMData->m_bPCPaperSize);
}

void QVServer::ApplyOptionListsToSessions(const std::map<String, zqsdm::SDMKeyOptions>& lists) {
  for (ZQControlInfo* model : m_models)
    if (model) ApplyOptionListsToModel(model, lists, false);
}

// Changes the cache only; the models see the new masters at the next ApplyMasters or
// RefreshSessions(1).
bool QVServer::ReplaceMasters(const zqsdm::CSDMData* record) {
  if (!record || !m_pSDMData) return false;
  m_pSDMData->m_mapDatavaneMasters = record->m_mapDatavaneMasters;
  return true;
}

bool QVServer::RefreshMasters(ZQControlInfo* model) {
  auto get = TableEntry<zqsdm::kSlotGetMastersData, 1>(m_pTable);
  if (!get) return false;
  QVChar16* text = nullptr;
  get(m_pTable->handle, &text);
  if (!text) return false;
  zqsdm::CSDMData record;
  // The cached masters change only when the model took a changed list.
  const bool changed = ParseServerDataXml(text, &record) && ApplyMasterList(model, record.m_mapDatavaneMasters);
  if (changed) ReplaceMasters(&record);
  FreeTableBlock(m_pTable, &text);
  return changed;
}

bool QVServer::RefreshDeviceDefaults(ZQControlInfo* model, int32_t device) {
  auto get = TableEntry<zqsdm::kSlotGetDeviceDefaultsData, 1>(m_pTable);
  if (!get) return false;
  QVChar16* text = nullptr;
  get(m_pTable->handle, device, &text);
  if (!text) return false;
  zqsdm::CSDMData record;
  bool ok = ParseServerDataXml(text, &record);
  // The parsed record is a local one whose first device is used, whatever device number was asked
  // for. The cache keeps its old defaults, as the record ends with this call.
  if (ok) RefreshColourSettings(model, record, 0, true);
  FreeTableBlock(m_pTable, &text);
  return ok;
}

// Empties the record as it goes: the media, trays, presets, profiles and sizes are swapped out of
// it, while columns, masters and devices are copied. A caller should not read the swapped parts
// afterwards.
void QVServer::MergeServerData(zqsdm::CSDMData& n) {
  zqsdm::CSDMData& c = *m_pSDMData;
  c.Reset(n.m_bPCPaperSize);
  c.m_PCColumns = n.m_PCColumns;
  c.m_mapPCMedia.swap(n.m_mapPCMedia);
  n.m_mapPCMedia.clear();
  c.m_iPCChecksum = n.m_iPCChecksum;
  c.m_bPCFamilySupported = n.m_bPCFamilySupported;
  c.m_mapDatavaneMasters = n.m_mapDatavaneMasters;
  // The devices come from the new data; their key defaults, which the record
  // gathered key by key for its models, keep every key and take the new values.
  std::vector<zqsdm::SDMDeviceData> devices = n.m_devices;
  // Devices are matched by position. Cached defaults A=1, B=2 and new ones B=3, C=4 give A=1, B=3,
  // C=4. A new device beyond the cached count keeps just its own defaults.
  for (std::size_t i = 0; i < devices.size() && i < c.m_devices.size(); ++i) {
    KeyValuePairList defaults = c.m_devices[i].m_keyDefaults;
    for (const StringPair& p : devices[i].m_keyDefaults)
      if (!SetPairValue(defaults, p)) defaults.push_back(p);
    devices[i].m_keyDefaults.swap(defaults);
  }
  c.m_devices.swap(devices);
  // Clearing before each swap means the old content is dropped here and not handed back in the
  // caller's record.
  c.ClearTrayRows();
  c.m_mapTrayRows.swap(n.m_mapTrayRows);
  c.ClearCurvePresets();
  c.m_mapCurvePresets.swap(n.m_mapCurvePresets);
  c.ClearNColor();
  c.m_NColor.swap(n.m_NColor);
  c.ClearOutProfiles();
  c.m_OutProfilesWithId.swap(n.m_OutProfilesWithId);
  c.ClearColorantProfiles();
  c.m_mapColorantProfiles.swap(n.m_mapColorantProfiles);
  c.ClearSizeCatalog();
  c.m_mapSizeCatalogInfo.swap(n.m_mapSizeCatalogInfo);
  c.m_SizeCatalogOrder.swap(n.m_SizeCatalogOrder);
}

bool QVServer::ApplyServerDataText() {
  if (m_szServerDataText.empty()) return false;
  zqsdm::CSDMData record;
  if (zqsdm::CSDMDataXMLReader(&record).ReadText(m_szServerDataText) != 0) return false;
  // Both values must be taken before the merge, which overwrites them in the cache.
  const int32_t checksum = m_pSDMData->m_iPCChecksum;
  const std::size_t media = m_pSDMData->m_mapPCMedia.size();
  MergeServerData(record);
  // Masters, colour settings, process colorants, trays and curve presets, in that order. The flag
  // is false, so the colour properties are not read from the server again.
  for (int32_t kind : {1, 2, 5, 6, 7}) RefreshSessions(kind, false);
  // The catalog is rebuilt in the models only when the data brought another.
  if (m_pSDMData->m_iPCChecksum != checksum || m_pSDMData->m_mapPCMedia.size() != media) {
    // The media id options are refreshed after the catalog they follow. A change from 120 to 121
    // media is enough to get here, even with an equal checksum.
    RefreshSessions(3, false);
    RefreshSessions(8, false);
  }
  // A poll may land while a session edits its jobs in a model: the new
  // defaults must not replace the values the host and the window set.
  RefreshServerSettings(false);
  return true;
}

// False does not mean that the refresh failed: sizes and defaults are renewed even when no
// favourites file is found. Only a closing server skips everything.
bool QVServer::RefreshServerSettings(bool applyToValues) {
  if (m_bClosing) return false;
  RefreshCustomSizeKeys();
  for (std::size_t i = 0; i < m_models.size(); ++i)
    RefreshKeyDefaults(m_models[i], static_cast<int32_t>(i), applyToValues);
  return LoadPaperCatalogFavorites();
}

bool QVServer::LoadPaperCatalogFavorites() {
  const int32_t device = GetFirstJobDeviceIndex();
  if (device < 0 || static_cast<std::size_t>(device) >= m_models.size() || !m_models[device]) return false;
  ZQControlInfo* model = m_models[device];
  String path = GetFavoritesLocation(device);
  // The server's own location comes first; the local file is a fallback that needs both the flag
  // and mode 1.
  if (path.empty()) {
    const QVModelExtras* extras = GetModelExtras(model);
    if (extras && extras->localFavorites && extras->favoritesMode == 1)
      path = LocalFavoritesPath(m_strUserDataFolder, m_pSDMData->m_szServer);
  }
  if (path.empty() || !wxFileName::FileExists(path)) return false;
  ZQJSONParser parser(model, model->GetOfficeCtlInfo(), model->GetPaperCatalogInfo());
  // A file that does not read leaves the favourites as they were.
  if (parser.ParseFile(path, ZQJSONParser::kFavorites) != 0) return false;
  // The parser writes into the model's catalog directly, so the index is rebuilt afterwards to
  // match the new favourites.
  model->RebuildPaperCatalogIndex();
  return true;
}

void QVServer::RefreshCustomSizeKeys() {
  String key = L"ZQUserPageSize";
  for (ZQControlInfo* model : m_models) {
    QVModelExtras* extras = GetModelExtras(model);
    // One model without user-defined sizes, or a null one, ends the refresh for the whole server
    // before anything is read.
    if (!model || !extras || !extras->userDefinedSize) return;
    // The size catalog is shared, so a single model with this option set switches the key for all
    // of them.
    if (model->IsStoredOptionNotNo()) key = L"ZQPrintSize";
  }
  // Reading into a separate record leaves the cached catalog as it is when the read fails.
  zqsdm::CSDMData record;
  record.m_szServer = m_pSDMData->m_szServer;
  if (ReadCustomSizeKeys(key, &record) != 0) return;
  m_pSDMData->ClearSizeCatalog();
  m_pSDMData->m_mapSizeCatalogInfo = record.m_mapSizeCatalogInfo;
  m_pSDMData->m_SizeCatalogOrder = record.m_SizeCatalogOrder;
  RefreshSessions(4, false);
}

// The map is changed along the way: a selection inserted for one model stays in it and is offered
// to the models after it as well.
void QVServer::ApplyOutputProfiles(std::map<String, zqsdm::SDMKeyOptions>& lists, bool withProperties, bool merge) {
  for (ZQControlInfo* model : m_models) {
    if (!model) continue;
    // This leaves the loop instead of skipping the model: with a Brava printer in second place,
    // the third model gets nothing either.
    if (model->IsBravaPrinter()) return;
    if (const ZQHuecraftExpertInfo* expert = model->GetHuecraftExpertInfo())
      RecordColourSelection(lists, L"*ZQOutProfile", expert->GetDefaultOutputProfile());
    StringPair spot;
    // The model names its own spot-priority setting; an empty key means there is no selection to
    // record.
    const String spotKey = model->GetSpotPrioritySettingPair(spot);
    if (!spotKey.empty()) RecordColourSelection(lists, spotKey, spot);
    ApplyOptionListsToModel(model, lists, merge);
    // Comes after the new option lists are in, so that the colour settings are worked out from
    // them.
    model->UpdateColorSettings();
    if (withProperties) {
      KeyValuePairList properties;
      GetColorProperties(0, properties);
      model->SetColourProperties(properties);
    }
  }
}

