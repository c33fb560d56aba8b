// The server record's reads of server data, features and capability flags, and
// its thin calls of single table entries.
#include <cstdlib>

#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"

using namespace qvmgr;

namespace {

int32_t LeadingNumber(const String& text) {
  int32_t n = 0;
  zqsdm::StringToInt(text, n);
  return n;
}

bool IsYesOrTrue(const String& text) { return text.CmpNoCase(L"YES") == 0 || text.CmpNoCase(L"TRUE") == 0; }

bool StartsWithDigit(const String& text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

}  // namespace

// Server data from the entry table reads by the host's rule.
bool ParseServerDataXml(const QVChar16* text, zqsdm::CSDMData* record) {
  return record && zqsdm::ReadHostServerData(text, *record);
}

// ---- server data and feature values ---------------------------------------------

bool QVServer::LoadServerData() {
  auto get = TableEntry<zqsdm::kSlotGetChangedServerData, 1>(m_pTable);
  if (!get) return false;
  QVChar16* text = nullptr;
  get(m_pTable->handle, &text);
  if (!text) return false;
  // The demo form is told by its first units: server data is read as it
  // is handed out, not widened first.
  const bool demo = text[0] == u'D' && text[1] == u'e' && text[2] == u'm' && text[3] == u'o';
  bool ok;
  if (!demo) {
    ok = ParseServerDataXml(text, m_pSDMData.get());
  } else {
    const String data = qvtext::FromUtf16(text);
    m_pSDMData->m_devices.emplace_back();
    m_pSDMData->m_ppdLocations.push_back(data.length() > 5 ? data.Mid(5) : String());
    m_pSDMData->m_szControlScope = data.length() > 4 && data[4] == '1' ? L"OPD" : L"Driver";
    ok = true;
  }
  FreeTableBlock(m_pTable, &text);
  return ok;
}

bool QVServer::GetServerFeatureValue(const String& name, String& value) {
  auto get = TableEntry<zqsdm::kSlotGetServerFeatureValue, 1>(m_pTable);
  if (!get) return false;
  std::u16string wide = Wide(name);
  QVChar16* text = nullptr;
  bool answer = get(m_pTable->handle, wide.c_str(), &text) != 0;
  if (text) value = TakeTableText(m_pTable, &text);
  return answer;
}

int32_t QVServer::GetBookletVersion() {
  String value;
  return GetServerFeatureValue("BOOKLETVERSION", value) ? LeadingNumber(value) : 0;
}

bool QVServer::IsUtf8Server() {
  String value;
  return GetServerFeatureValue("UTF8_VERSION", value) && LeadingNumber(value) >= 4;
}

void QVServer::ReadMaxCopies() {
  String value;
  if (IsFeatureEnabled("MAXCOPIES") && GetServerFeatureValue("MAXCOPIES", value)) m_iMaxCopies = LeadingNumber(value);
}

void QVServer::ReadFeatureFlags() {
  if (!TableEntry<zqsdm::kSlotIsFeatureEnabled, 1>(m_pTable)) return;
  // Job flags: 0 VUDAZEDIDIRE, 1 VDPImpose, 2 NoVDPImposeUI_ForDV1, 3 GA1_TRAPPING,
  // 4 GA1_TINTPOINT, 5 no tabs, 6 PRODUCTION1_MM_PREVIEWS, 7 no print schedule,
  // 8 PCLOwnerInfoEnable.
  m_bJobFlags[3] = IsFeatureEnabled("GA1_TRAPPING");
  m_bJobFlags[4] = IsFeatureEnabled("GA1_TINTPOINT");
  m_bJobFlags[5] = !IsFeatureEnabled("PRODUCTION1_TABS");
  m_bJobFlags[6] = IsFeatureEnabled("PRODUCTION1_MM_PREVIEWS");
  m_bJobFlags[7] = !IsFeatureEnabled("PrintSchedule");
  m_bJobFlags[2] = IsFeatureEnabled("NoVDPImposeUI_ForDV1");
  m_bJobFlags[8] = IsFeatureEnabled("PCLOwnerInfoEnable");
  m_bFurtherFlags[0] = IsFeatureEnabled("PRINT_AND_DELETE");
  m_bFurtherFlags[1] = IsFeatureEnabled("PROOF_PRINT_ENABLED");
  m_bFurtherFlags[2] = IsFeatureEnabled("JOB_PRESET");
  String value;
  if (GetServerFeatureValue("VUDAZEDIDIRE", value)) m_bJobFlags[0] = LeadingNumber(value) >= 26;
  value.clear();
  if (GetServerFeatureValue("VDPImpose", value)) m_bJobFlags[1] = LeadingNumber(value) >= 21;
}

// ---- features and capability flags -------------------------------------------------

bool QVServer::IsFeatureEnabled(const String& name) {
  auto is = TableEntry<zqsdm::kSlotIsFeatureEnabled, 1>(m_pTable);
  if (!is) return false;
  std::u16string wide = Wide(name);
  return is(m_pTable->handle, wide.c_str()) != 0;
}

// The text of a server attribute; false when the entry is missing or answers
// a failure (top bit set).
bool QVServer::QueryAttributeText(int32_t device, const char* name, String& out) {
  auto query =
      TableEntry<zqsdm::kSlotQueryServerAttribute, 6>(m_pTable);
  if (!query) return false;
  std::u16string wide = Wide(name);
  QVChar16* text = nullptr;
  int32_t result = query(m_pTable->handle, device, &text, wide.c_str());
  String value = TakeTableText(m_pTable, &text);
  if (result < 0) return false;
  out = value;
  return true;
}

void QVServer::ReadSpdMappingEnable(int32_t device) {
  String text;
  bool on = QueryAttributeText(device, "SPD_MAPPING_ENABLE", text) && (IsYesOrTrue(text) || text == L"1");
  m_uSpdMapping = on ? 1 : 0;
}

void QVServer::ReadAllowCustomSizeWithPaperCatalog(const int32_t* device) {
  String text;
  if (!device || !QueryAttributeText(*device, "AllowCustomSizeWithPaperCatalog", text)) return;
  m_uCustomSizeWithPC = IsYesOrTrue(text) || text == L"1" ? 1 : 0;
}

bool QVServer::IsSubstrateHeightToLength() {
  String text;
  return QueryAttributeText(GetFirstJobDeviceIndex(), "SUBSTRATE_HEIGHT_TO_LENGTH", text) && IsYesOrTrue(text);
}

void QVServer::ReadAppeFlag(int32_t device) {
  auto get = TableEntry<zqsdm::kSlotGetDeviceAttribute, 3>(m_pTable);
  uint8_t value = 0;
  if (get) get(m_pTable->handle, device, &value);
  m_uAppeFlag = value;
}

void QVServer::ReadMultiColorMapSeparations() {
  auto get = TableEntry<zqsdm::kSlotGetColorProperty, 17>(m_pTable);
  if (!get) return;
  std::u16string name = Wide("SPOT.MULTICOLORMAP.NSEPARATIONS");
  QVChar16* text = nullptr;
  int32_t result = get(m_pTable->handle, name.c_str(), &text);
  String value = TakeTableText(m_pTable, &text);
  if (result >= 0 && value == L"2") m_uMultiColorMap = 1;
}

bool QVServer::IsNewServerGeneration() {
  String info;
  if (GetServerInfo(18, info) && !info.empty() && LeadingNumber(info) >= 11) return true;
  info.clear();
  if (!GetServerInfo(1, info) || info.length() <= 7) return false;
  return info.Left(7).CmpNoCase(L"B_TALON") == 0 && info[7] > '3' && info[7] <= '9';
}

int32_t QVServer::GetSheetwrightTabVersion() {
  String value;
  if (!GetServerFeatureValue("SheetwrightTabVersion", value) || !StartsWithDigit(value)) return 0;
  int32_t n = LeadingNumber(value);
  return n == 1 || n == 2 ? n : 0;
}

bool QVServer::IsServerInfo20NotOff() {
  String info;
  return GetServerInfo(20, info) && info != L"OFF";
}

bool QVServer::IsReserved552Set() {
  auto call = TableEntry<zqsdm::kSlotReserved552, 25>(m_pTable);
  return call && call(m_pTable->handle) != 0;
}

// ---- single entries ----------------------------------------------------------------

bool QVServer::GetServerInfo(uint32_t id, String& out) {
  auto get = TableEntry<zqsdm::kSlotGetServerInfo, 1>(m_pTable);
  if (!get) return false;
  QVChar16* text = nullptr;
  if (!get(m_pTable->handle, static_cast<int32_t>(id), &text)) return false;
  out = TakeTableText(m_pTable, &text);
  return true;
}

bool QVServer::GetServerString(int32_t id, String& out) {
  auto get = TableEntry<zqsdm::kSlotGetServerString, 3>(m_pTable);
  if (!get) return false;
  QVChar16* text = nullptr;
  int32_t status = get(m_pTable->handle, id, &text);
  if (status == 0 && text) out = qvtext::FromUtf16(text);
  return status == 0;
}

int32_t QVServer::GetColorProperties(int32_t device, KeyValuePairList& out) {
  auto get = TableEntry<zqsdm::kSlotGetColorProperties, 13>(m_pTable);
  if (!get) return static_cast<int32_t>(0x80000000u);
  KeyValueArray* array = nullptr;
  int32_t status = get(m_pTable->handle, device, &array);
  if (status == 0) AppendKeyValueArray(array, out);
  FreeTableBlock(m_pTable, &array);
  return status == 0 ? 0 : static_cast<int32_t>(0x80000000u);
}

int32_t QVServer::CallServerEntry328(const String& key, String& a, String& b) {
  auto get = TableEntry<zqsdm::kSlotGetCalibrationInfo, 1>(m_pTable);
  if (!get) return static_cast<int32_t>(0x80000000u);
  std::u16string wide = Wide(key);
  QVChar16 *first = nullptr, *second = nullptr;
  int32_t status = get(m_pTable->handle, wide.c_str(), &first, &second);
  if (status != 0) {
    FreeTableBlock(m_pTable, &first);
    FreeTableBlock(m_pTable, &second);
    return static_cast<int32_t>(0x80000000u);
  }
  a = TakeTableText(m_pTable, &first);
  b = TakeTableText(m_pTable, &second);
  return 0;
}

bool QVServer::ReadDeviceStatus(String& a, String& b, String& c, String& d) {
  auto get = TableEntry<zqsdm::kSlotGetDeviceStatus, 1>(m_pTable);
  if (!get) return false;
  QVChar16* texts[4] = {nullptr, nullptr, nullptr, nullptr};
  int32_t status = get(m_pTable->handle, GetFirstJobDeviceIndex(), &texts[0], &texts[1], &texts[2], &texts[3]);
  String* outs[4] = {&a, &b, &c, &d};
  for (int i = 0; i < 4; ++i)
    if (texts[i]) *outs[i] = TakeTableText(m_pTable, &texts[i]);
  SetStatus(0, a, b);
  SetStatus(1, String(), d);
  return status == 0;
}

int32_t QVServer::GetOutsideCalibrationInfo(String& out) {
  auto get = TableEntry<zqsdm::kSlotGetNonTolvaCalibrationInfo, 12>(m_pTable);
  if (!get) return 4096;
  QVChar16* text = nullptr;
  int32_t status = get(m_pTable->handle, &text);
  String info = TakeTableText(m_pTable, &text);
  if (status == 0) {
    // Every part between backslashes is one line; a final backslash ends the last one.
    std::size_t start = 0;
    while (start < info.length()) {
      std::size_t end = info.find('\\', start);
      if (end == String::npos) end = info.length();
      out += info.Mid(start, end - start) + "\n";
      start = end + 1;
    }
  }
  return status;
}

bool QVServer::GetJobPreview(const String& jobId, int32_t page, const String& file, int32_t* value) {
  auto get = TableEntry<zqsdm::kSlotGetJobPreview, 1>(m_pTable);
  if (!get) return false;
  std::u16string id = Wide(jobId);
  QVChar16* copy = CopyWStringToSdm(file);
  QVChar16* name = copy;
  int32_t status = get(m_pTable->handle, id.c_str(), page, &name, value);
  FreeTableBlock(m_pTable, &copy);
  return status == 0;
}

int32_t QVServer::GetJobPageCount(const String& jobId) {
  auto get = TableEntry<zqsdm::kSlotGetJobPageCount, 1>(m_pTable);
  if (!get) return 0;  // a null entry is a missing one
  std::u16string id = Wide(jobId);
  int32_t count = 0;
  get(m_pTable->handle, id.c_str(), &count);
  return count;
}

bool QVServer::GetInputTrays(std::vector<String>& slots, std::vector<String>& sizes, std::vector<String>& types,
                             std::vector<String>& weights, std::vector<int32_t>& levels) {
  auto get = TableEntry<zqsdm::kSlotGetInputTrays, 1>(m_pTable);
  if (!get) return false;
  SDMTrayList* list = nullptr;
  get(m_pTable->handle, 0, &list);
  if (!list) return false;
  for (int32_t i = 0; list->records && i < list->count; ++i) {
    const SDMTrayRecord& r = list->records[i];
    slots.push_back(qvtext::FromUtf16(r.texts[1]));
    sizes.push_back(qvtext::FromUtf16(r.texts[3]));
    types.push_back(qvtext::FromUtf16(r.texts[5]));
    weights.push_back(qvtext::FromUtf16(r.texts[7]));
    levels.push_back(r.maximum != 0 ? r.level : -1);
  }
  FreeTableBlock(m_pTable, &list);
  return true;
}

bool QVServer::GetMarkerSupplies(std::vector<String>& names, std::vector<int32_t>& levels,
                                 std::map<String, std::vector<int32_t>>& values, std::vector<bool>& named) {
  auto get = TableEntry<zqsdm::kSlotGetMarkerSupplies, 1>(m_pTable);
  if (!get) return false;
  SDMSupplyList* list = nullptr;
  get(m_pTable->handle, 0, &list);
  if (!list) return false;
  for (int32_t i = 0; list->records && i < list->count; ++i) {
    const SDMSupplyRecord& r = list->records[i];
    const String name = qvtext::FromUtf16(r.name);
    String letter;
    if (r.name) {
      letter = name;
      named.push_back(true);
    } else {
      const String colorant = qvtext::FromUtf16(r.colorant);
      if (!colorant.empty()) {
        int v = colorant.Find('V', true);
        const String number = v == wxNOT_FOUND ? colorant : String(colorant.Mid(v + 1));
        switch (LeadingNumber(number)) {
          case 2: letter = "W"; break;
          case 3: letter = "R"; break;
          case 4: letter = "G"; break;
          case 5: letter = "B"; break;
          case 6: letter = "C"; break;
          case 7: letter = "M"; break;
          case 8: letter = "Y"; break;
          case 12: letter = "O"; break;
          case 13: letter = "L"; break;
          case 30: letter = "F"; break;
          default: letter = "K"; break;
        }
      }
      // A colorant without a code is black, as an unknown code is.
      if (letter.empty()) letter = "K";
      named.push_back(false);
    }
    names.push_back(letter);
    levels.push_back(r.present ? r.level : -1);
    if (r.name && !values.count(name)) values[name] = {r.values[0], r.values[1], r.values[2]};
  }
  FreeTableBlock(m_pTable, &list);
  return true;
}

bool QVServer::GetMarkerSupplies(String& letters, std::vector<int32_t>& levels,
                                 std::map<String, std::vector<int32_t>>& values, std::vector<bool>& named) {
  std::vector<String> names;
  if (!GetMarkerSupplies(names, levels, values, named)) return false;
  for (const String& n : names) letters += n;
  return true;
}

int32_t QVServer::QueryServerAttribute(int32_t id, QVChar16** data, const String& name) {
  auto query =
      TableEntry<zqsdm::kSlotQueryServerAttribute, 6>(m_pTable);
  if (!query) return static_cast<int32_t>(0x80000000u);
  std::u16string wide = Wide(name);
  return query(m_pTable->handle, id, data, wide.c_str()) & static_cast<int32_t>(0x80000000u);
}

int32_t QVServer::ValidateUser(int32_t kind, const QVChar16* user, const QVChar16* password, int32_t* rights) {
  auto validate = TableEntry<zqsdm::kSlotValidateUser, 1>(m_pTable);
  if (!validate) return -1;
  return validate(m_pTable->handle, kind, user, password, rights);
}

int32_t QVServer::GetColorProfileName(int32_t device, const StringPair& a, const StringPair& b, String& out) {
  auto get = TableEntry<zqsdm::kSlotGetColorProfileName, 1>(m_pTable);
  if (!get) return static_cast<int32_t>(0x80000000u);
  QVChar16* first[2] = {CopyWStringToSdm(a.key), CopyWStringToSdm(a.value)};
  QVChar16* second[2] = {CopyWStringToSdm(b.key), CopyWStringToSdm(b.value)};
  QVChar16* text = nullptr;
  int32_t status = get(m_pTable->handle, device, first, second, &text);
  String name = TakeTableText(m_pTable, &text);
  for (QVChar16* copy : {first[0], first[1], second[0], second[1]}) FreeTableBlock(m_pTable, &copy);
  if (status != 0) return static_cast<int32_t>(0x80000000u);
  out = name;
  return 0;
}

bool QVServer::CallServerEntry312(void** handle, int32_t* width, int32_t* height, int32_t* depth, int32_t kind) {
  auto call = TableEntry<zqsdm::kSlotGetServerPicture, 1>(m_pTable);
  return call && call(m_pTable->handle, handle, width, height, depth, kind) != 0;
}

int32_t QVServer::GetServerLogo(void** handle, int32_t* width, int32_t* height, int32_t* depth, int32_t index) {
  auto call = TableEntry<zqsdm::kSlotGetServerPicture, 1>(m_pTable);
  return call ? call(m_pTable->handle, handle, width, height, depth, index) : 0;
}

int32_t QVServer::GetCalibrationList(const String& device, int32_t flag, std::vector<String>& names,
                                     std::vector<String>& values, std::vector<int32_t>& ids) {
  auto get = TableEntry<zqsdm::kSlotGetCalibrationList, 8>(m_pTable);
  if (!get) return 4096;
  std::u16string wide = Wide(device);
  QVChar16 **nameList = nullptr, **valueList = nullptr;
  int32_t* idList = nullptr;
  int32_t count = 0;
  int32_t status = get(m_pTable->handle, wide.c_str(), flag, &nameList, &valueList, &idList, &count);
  for (int32_t i = 0; status == 0 && i < count; ++i) {
    names.push_back(qvtext::FromUtf16(nameList ? nameList[i] : nullptr));
    values.push_back(qvtext::FromUtf16(valueList ? valueList[i] : nullptr));
    if (idList) ids.push_back(idList[i]);
  }
  for (int32_t i = 0; i < count; ++i) {
    if (nameList) std::free(nameList[i]);
    if (valueList) std::free(valueList[i]);
  }
  std::free(nameList);
  std::free(valueList);
  std::free(idList);
  return status;
}

int32_t QVServer::GetOutputProfiles(const std::vector<String>& names, KeyValuePairList& out) {
  auto get = TableEntry<zqsdm::kSlotGetOutputProfiles, 16>(m_pTable);
  if (!get) return 4096;
  auto** copies = static_cast<QVChar16**>(std::calloc(names.size() + 1, sizeof(QVChar16*)));
  if (!copies) return 0;
  for (std::size_t i = 0; i < names.size(); ++i) copies[i] = CopyWStringToSdm(names[i]);
  KeyValueArray* array = nullptr;
  int32_t count = static_cast<int32_t>(names.size());
  int32_t status = get(m_pTable->handle, copies, &array, &count);
  if (status == 0) AppendKeyValueArray(array, out);
  FreeTableBlock(m_pTable, &array);
  for (std::size_t i = 0; i < names.size(); ++i) FreeTableBlock(m_pTable, &copies[i]);
  std::free(copies);
  return status;
}

int32_t QVServer::GetProfileList(const String& name, std::vector<String>& items, String& defaultName) {
  auto get = TableEntry<zqsdm::kSlotGetProfileList, 16>(m_pTable);
  if (!get) return 4096;
  std::u16string wide = Wide(name);
  QVChar16** list = nullptr;
  int32_t count = 0;
  QVChar16* text = nullptr;
  int32_t status = get(m_pTable->handle, wide.c_str(), &list, &count, &text);
  for (int32_t i = 0; list && i < count; ++i) {
    if (status == 0) items.push_back(qvtext::FromUtf16(list[i]));
    std::free(list[i]);
  }
  std::free(list);
  String value = TakeTableText(m_pTable, &text);
  if (status == 0 && count > 0) defaultName = value;
  return status;
}
