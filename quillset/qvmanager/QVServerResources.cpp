// Server presets, resource lists and localised strings.
#include <cstdlib>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "quillset/qvmanager/TolvaLocaleResource.h"

using namespace qvmgr;

int32_t QVServer::ListServerPresets(std::vector<String>& names, int32_t device) {
  auto get = TableEntry<zqsdm::kSlotGetResourceList, 4>(m_pTable);
  if (!get) return 0;
  QVChar16** list = nullptr;
  int32_t count = 0;
  if (get(m_pTable->handle, &list, &count, device) != 0) return count;
  for (int32_t i = 0; list && i < count; ++i) {
    names.push_back(qvtext::FromUtf16(list[i]));
    std::free(list[i]);
  }
  std::free(list);
  return count;
}

// The download's status is the caller's answer: a failure is not dropped.
int32_t QVServer::GetServerPresetFile(const String& presetId, const String& localPath) {
  auto get = TableEntry<zqsdm::kSlotGetResourceFile, 5>(m_pTable);
  if (!get) return static_cast<int32_t>(0x80000000u);
  std::u16string id = Wide(presetId), path = Wide(localPath);
  return get(m_pTable->handle, id.c_str(), path.c_str());
}

int32_t QVServer::GetPaperCatalogPPDKeys(std::vector<String>& keys) {
  auto get = TableEntry<zqsdm::kSlotGetPaperCatalogPPDKeys, 18>(m_pTable);
  if (!get) return static_cast<int32_t>(0x80000000u);
  QVChar16** list = nullptr;
  int32_t count = 0;
  int32_t status = get(m_pTable->handle, &list, &count);
  for (int32_t i = 0; list && i < count; ++i) keys.push_back(TakeTableText(m_pTable, &list[i]));
  FreeTableBlock(m_pTable, &list);
  return status;
}

int32_t QVServer::ReadCustomSizeKeys(const String& key, zqsdm::CSDMData* record) {
  auto get = TableEntry<zqsdm::kSlotGetCustomSizeKeys, 18>(m_pTable);
  if (!get) return static_cast<int32_t>(0x80000000u);
  std::u16string wide = Wide(key);
  return get(m_pTable->handle, wide.c_str(), GetFirstJobDeviceIndex(), record);
}

int32_t QVServer::GetLocalizedStrings(int32_t context, KeyValuePairList& list) {
  auto get = TableEntry<zqsdm::kSlotGetLocalizedStrings, 21>(m_pTable);
  if (!get) return 0;
  KeyValueArray* array = nullptr;
  int32_t status = get(m_pTable->handle, context, &array);
  if (status == 0 && array) {
    list.clear();
    AppendKeyValueArray(array, list);
  }
  FreeTableBlock(m_pTable, &array);
  return status;
}

bool QVServer::GetLocalizedTexts(const std::vector<String>& contexts, const std::vector<String>& keys,
                                 std::vector<String>& out, int32_t) {
  out = m_pLocaleResource->GetStrings(contexts, keys);
  return out.empty();
}

void QVServer::GetServerPresetSettings(const String& presetId, KeyValuePairList& a, KeyValuePairList& b,
                                       KeyValuePairList& c) {
  auto get = TableEntry<zqsdm::kSlotGetResourceSettings, 4>(m_pTable);
  if (!get) return;
  std::u16string id = Wide(presetId);
  KeyValueArray* arrays[3] = {nullptr, nullptr, nullptr};
  int32_t status = get(m_pTable->handle, id.c_str(), &arrays[0], &arrays[1], &arrays[2]);
  KeyValuePairList* lists[3] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    if (status == 0) AppendKeyValueArray(arrays[i], *lists[i]);
    FreeTableBlock(m_pTable, &arrays[i]);
  }
}

void QVServer::GetServerPresetSettingsEx(const String& presetId, KeyValuePairList& a, KeyValuePairList& b,
                                         KeyValuePairList& c, KeyValuePairList& d, KeyValuePairList& e) {
  auto get = TableEntry<zqsdm::kSlotGetResourceSettingsEx, 4>(m_pTable);
  if (!get) return;
  std::u16string id = Wide(presetId);
  KeyValueArray* arrays[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  int32_t status = get(m_pTable->handle, id.c_str(), &arrays[0], &arrays[1], &arrays[2], &arrays[3], &arrays[4]);
  KeyValuePairList* lists[5] = {&a, &b, &c, &d, &e};
  for (int i = 0; i < 5; ++i) {
    if (status == 0) AppendKeyValueArray(arrays[i], *lists[i]);
    FreeTableBlock(m_pTable, &arrays[i]);
  }
}

// The text list comes from the C heap, the first text from the server-data
// allocator.
bool QVServer::GetAttributeValues(int32_t device, const String& name, String& first, std::vector<String>& values) {
  auto get = TableEntry<zqsdm::kSlotGetAttributeValues, 16>(m_pTable);
  if (!get) return false;
  std::u16string wide = Wide(name);
  QVChar16* text = nullptr;
  QVChar16** list = nullptr;
  int32_t count = 0;
  const bool yes = get(m_pTable->handle, device, wide.c_str(), &text, &list, &count) != 0;
  String copied = TakeTableText(m_pTable, &text);
  if (yes) first = copied;
  for (int32_t i = 0; list && i < count; ++i) {
    if (yes) values.push_back(qvtext::FromUtf16(list[i]));
    std::free(list[i]);
  }
  std::free(list);
  return yes;
}

void QVServer::GetPaperCatalogIds(KeyValuePairList& ids) {
  auto get = TableEntry<zqsdm::kSlotGetPaperCatalogIds, 18>(m_pTable);
  if (!get) return;
  KeyValueArray* array = nullptr;
  if (get(m_pTable->handle, &array) == 0) AppendKeyValueArray(array, ids);
  FreeTableBlock(m_pTable, &array);
}

void QVServer::GetPaperCatalogFamilyIds(KeyValuePairList& families, KeyValuePairList& members) {
  auto get = TableEntry<zqsdm::kSlotGetPaperCatalogFamilyIds, 18>(m_pTable);
  if (!get) return;
  KeyValueArray *first = nullptr, *second = nullptr;
  if (get(m_pTable->handle, &first, &second) == 0) {
    AppendKeyValueArray(first, families);
    AppendKeyValueArray(second, members);
  }
  FreeTableBlock(m_pTable, &first);
  FreeTableBlock(m_pTable, &second);
}

namespace {

// The server data layer opens the record's server session from these.
void CopyConnectionTexts(const zqsdm::CSDMData& from, zqsdm::CSDMData* to) {
  to->m_szServer = from.m_szServer;
  to->m_szEncoding = from.m_szEncoding;
  to->m_szLocale = from.m_szLocale;
}

}  // namespace

int32_t QVServer::LoadPaperCatalog(zqsdm::CSDMData* record) {
  auto load = TableEntry<zqsdm::kSlotLoadPaperCatalog, 18>(m_pTable);
  if (!load) return static_cast<int32_t>(0x80000000u);
  if (record) CopyConnectionTexts(*m_pSDMData, record);
  return load(m_pTable->handle, record, m_pSDMData->m_iPCChecksum);
}

int32_t QVServer::LoadPaperCatalogFamily(zqsdm::CSDMData* record) {
  auto load = TableEntry<zqsdm::kSlotLoadPaperCatalogFamily, 18>(m_pTable);
  if (!load) return static_cast<int32_t>(0x80000000u);
  if (record) CopyConnectionTexts(*m_pSDMData, record);
  return load(m_pTable->handle, record, m_pSDMData->m_iPCChecksum);
}

bool QVServer::IsPaperCatalogChanged() {
  auto changed = TableEntry<zqsdm::kSlotGetPaperCatalogChecksum, 18>(m_pTable);
  const int32_t cached = m_pSDMData->m_iPCChecksum;
  return changed && changed(m_pTable->handle, cached, cached, -1) != 0;
}

int32_t QVServer::LoadPaperCatalogTrays(zqsdm::CSDMData* record) {
  auto load = TableEntry<zqsdm::kSlotLoadPaperCatalogTrays, 18>(m_pTable);
  if (!load) return static_cast<int32_t>(0x80000000u);
  if (record) CopyConnectionTexts(*m_pSDMData, record);
  return load(m_pTable->handle, record);
}

void QVServer::GetHoldQueueAttributes(KeyValuePairList& list) {
  auto get = TableEntry<zqsdm::kSlotGetHoldQueueAttributes, 18>(m_pTable);
  if (!get) return;
  KeyValueArray *first = nullptr, *second = nullptr;
  if (get(m_pTable->handle, &first, &second) == 0) {
    AppendKeyValueArray(first, list);
    for (StringPair& p : list)
      if (!p.key.StartsWith(L"*")) p.key = L"*" + p.key;
  }
  FreeTableBlock(m_pTable, &first);
  FreeTableBlock(m_pTable, &second);
}

void QVServer::ReadDeviceDefaults(int32_t device, KeyValuePairList& list) {
  auto get = TableEntry<zqsdm::kSlotGetDeviceDefaults, 19>(m_pTable);
  if (!get) return;
  KeyValueArray* array = nullptr;
  if (get(m_pTable->handle, device, &array) == 0) AppendKeyValueArray(array, list);
  FreeTableBlock(m_pTable, &array);
}

bool QVServer::GetColorProperty(const String& name, String& out) {
  auto get = TableEntry<zqsdm::kSlotGetColorProperty, 17>(m_pTable);
  if (!get) return false;
  std::u16string wide = Wide(name);
  QVChar16* text = nullptr;
  int32_t result = get(m_pTable->handle, wide.c_str(), &text);
  String value = TakeTableText(m_pTable, &text);
  if (result < 0) return false;
  out = value;
  return true;
}

namespace {

template <std::size_t Slot>
bool ReadListArray(const SDMFuncList* table, KeyValuePairList& list) {
  auto get = TableEntry<Slot, 14>(table);
  if (!get) return false;
  KeyValueArray* array = nullptr;
  if (get(table->handle, &array) != 0 || !array) return false;
  AppendKeyValueArray(array, list);
  FreeTableBlock(table, &array);
  return true;
}

}  // namespace

bool QVServer::ReadFeatureListArray(KeyValuePairList& list) { return ReadListArray<zqsdm::kSlotGetServerFeatureList>(m_pTable, list); }
bool QVServer::ReadInfoListArray(KeyValuePairList& list) { return ReadListArray<zqsdm::kSlotGetServerInfoList>(m_pTable, list); }

int32_t QVServer::SaveServerPreset(int32_t job, const String& presetId, ZQControlInfo* model) {
  if (!model || job < 0 || static_cast<std::size_t>(job) >= m_jobs.size() || !m_jobs[job])
    return static_cast<int32_t>(0x80000000u);
  KeyValuePairList settings = m_jobs[job]->m_szSettings;
  KeyValuePairList a, b;
  int mode = 3;
  model->GetJobSettingsForServer(a, b, settings, &mode, job);
  const bool plainKeys = mode > 0;
  if (model->m_iBMVersion >= 30) {
    const String pageSize = FindPairValue(a, L"*PageSize");
    if (!pageSize.empty()) {
      a.push_back(StringPair(L"*ZQPrintSize", pageSize != ZQControlInfo::GetCustomPageSizeOption()
                                                  ? pageSize
                                                  : ZQControlInfo::GetCustomPrintSizeOption()));
      const String custom = FindPairValue(a, ZQControlInfo::GetCustomPageSizeKey());
      if (!custom.empty()) a.push_back(StringPair(L"*CustomPrintSize", custom));
    }
  }
  a.insert(a.end(), b.begin(), b.end());
  for (StringPair& p : a)
    if (p.key.StartsWith(L"*")) p.key = p.key.Mid(1);
  for (String key : {String(L"*ZQPrintSize"), String(L"*CustomPrintSize"), ZQControlInfo::GetCustomPageSizeKey()})
    settings.RemoveAll(plainKeys ? String(key.Mid(1)) : key, false);
  for (const StringPair& p : settings) {
    String key = p.key;
    EnsureLeadingChar(key, '*');
    if (model->FindControl(key)) continue;
    key = key.Mid(1);
    if (!SetPairValue(a, StringPair(key, p.value))) a.push_back(StringPair(key, p.value));
  }
  if (!model->IsSubsetFinishingInList(a)) model->BlankSubsetFinishingKeys(a, settings);
  // A preset on the server is shared: the job's logins, passwords and PINs
  // (the model's credential rule, keys with or without their "*") stay home.
  model->RemoveCredentials(a);
  auto save = TableEntry<zqsdm::kSlotSaveResource, 7>(m_pTable);
  KeyValueArray* array = nullptr;
  KeyValueVectorToSdmArray(a, &array);
  int32_t status = static_cast<int32_t>(0x80000000u);
  if (save && array) {
    std::u16string id = Wide(presetId);
    status = save(m_pTable->handle, id.c_str(), array, GetFirstJobDeviceIndex());
  }
  FreeTableBlock(m_pTable, &array);
  return status;
}

namespace {

template <std::size_t Slot, class... A>
int32_t LoadInto(const SDMFuncList* table, const zqsdm::CSDMData& cached, zqsdm::CSDMData* record, A... before) {
  auto load = TableEntry<Slot, 18>(table);
  if (!load) return static_cast<int32_t>(0x80000000u);
  if (record) CopyConnectionTexts(cached, record);
  return load(table->handle, before..., record);
}

}  // namespace

int32_t QVServer::LoadCurvePresets(zqsdm::CSDMData* record) {
  return LoadInto<zqsdm::kSlotLoadCurvePresets>(m_pTable, *m_pSDMData, record);
}
int32_t QVServer::LoadMasters(zqsdm::CSDMData* record) { return LoadInto<zqsdm::kSlotLoadMasters>(m_pTable, *m_pSDMData, record); }
int32_t QVServer::LoadControlBarOptions(int32_t device, zqsdm::CSDMData* record) {
  return LoadInto<zqsdm::kSlotLoadControlBarOptions>(m_pTable, *m_pSDMData, record, device);
}
int32_t QVServer::LoadNColorOptions(int32_t device, zqsdm::CSDMData* record) {
  return LoadInto<zqsdm::kSlotLoadNColorOptions>(m_pTable, *m_pSDMData, record, device);
}

bool QVServer::ServerFileExists(const String& path) {
  auto exists = TableEntry<zqsdm::kSlotServerFileExists, 18>(m_pTable);
  if (!exists) return false;
  std::u16string wide = Wide(path);
  return exists(m_pTable->handle, wide.c_str()) != 0;
}

int32_t QVServer::ListResourcesByKind(int32_t kind, std::vector<String>& names, int32_t device) {
  auto get = TableEntry<zqsdm::kSlotGetResourceListByKind, 20>(m_pTable);
  if (!get) return static_cast<int32_t>(0x80000000u);
  QVChar16** list = nullptr;
  int32_t count = 0;
  int32_t status = get(m_pTable->handle, kind & 0xff, &list, &count, device);
  for (int32_t i = 0; status == 0 && list && i < count; ++i) names.push_back(qvtext::FromUtf16(list[i]));
  for (int32_t i = 0; list && i < count; ++i) std::free(list[i]);
  std::free(list);
  return status;
}

int32_t QVServer::GetResourceSetting(int32_t value, const String& a, const String& b, const String& c, String& out) {
  auto get = TableEntry<zqsdm::kSlotGetResourceSetting, 18>(m_pTable);
  if (!get) return static_cast<int32_t>(0x80000000u);
  std::u16string wa = Wide(a), wb = Wide(b), wc = Wide(c);
  QVChar16* text = nullptr;
  int32_t status = get(m_pTable->handle, value, wa.c_str(), wb.c_str(), wc.c_str(), &text);
  if (text) out = TakeTableText(m_pTable, &text);
  return status;
}

int32_t QVServer::GetPaperCatalogPPDValues(zqsdm::CSDMData* record, bool flag) {
  auto get = TableEntry<zqsdm::kSlotGetPaperCatalogPPDValues, 18>(m_pTable);
  if (!get) return static_cast<int32_t>(0x80000000u);
  return get(m_pTable->handle, record, flag ? 1 : 0);
}

bool QVServer::GetMasterJobs(int32_t device, KeyValuePairList& list, std::vector<String>& names) {
  auto get = TableEntry<zqsdm::kSlotGetMasterJobs, 18>(m_pTable);
  if (!get) return true;
  std::vector<String> keys;
  for (const StringPair& p : list) keys.push_back(p.key);
  KeyValueArray* array = NewKeyArray(keys);
  if (!array) return false;
  QVChar16** texts = nullptr;
  int32_t count = 0;
  int32_t status = get(m_pTable->handle, device, array, &texts, &count);
  if (status == 0) {
    list.clear();
    AppendKeyValueArray(array, list);
    for (int32_t i = 0; texts && i < count; ++i) names.push_back(TakeTableText(m_pTable, &texts[i]));
  }
  FreeTableBlock(m_pTable, &texts);
  FreeTableBlock(m_pTable, &array);
  return status == 0;
}

String QVServer::GetFavoritesLocation(int32_t device) const {
  const auto& list = m_pSDMData->m_PCFavoriteLocations;
  return device >= 0 && static_cast<std::size_t>(device) < list.size() ? list[device] : String();
}

bool QVServer::GetCorvaneServerHandle(void** handle) {
  if (!handle) return false;
  *handle = nullptr;
  auto get = TableEntry<zqsdm::kSlotGetCorvaneServerHandle, 1>(m_pTable);
  if (!get) return false;
  return get(m_pTable->handle, handle) == 0;
}
