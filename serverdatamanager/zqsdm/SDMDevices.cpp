// Device attribute requests: single attribute values, the input trays with
// their media and fill levels, the colorant supplies with their levels and
// specialty-toner data, and the device's status lines.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

String DevicesFormat(const char* pattern, int n) { return String::Format(pattern, n); }

// Decimal from the start of the text (blanks skipped); 0 when none.
// The first value flagged current, else the first value.
String ChosenAttributeValue(const std::vector<String>& values, const std::vector<int>& flags) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (i < flags.size() && (flags[i] & 1)) return values[i];
  return values.empty() ? String() : values[0];
}

int32_t DevicesNumber(const String& text) {
  return static_cast<int32_t>(std::strtol(text.ToStdString().c_str(), nullptr, 10));
}

}  // namespace

int32_t CSDMToAP::GetAttributeSingleAsString(const String& attribute, int32_t device, String& out,
                                             bool waitFirst) {
  if (waitFirst)
    if (int32_t wait = WaitForConnection()) return wait;
  out = String();
  std::vector<int> flags;
  std::vector<String> values;
  int rc = CApplicationProcessor::Instance()->GetAttributeValues(m_szServer, device, attribute, values, flags);
  if (rc != 0) return TranslateResultCode(rc);
  out = ChosenAttributeValue(values, flags);
  return 0;
}

int32_t CSDMToAP::GetAttributeValues(const String& attribute, int32_t device, String& out,
                                     std::vector<String>& values) {
  if (int32_t wait = WaitForConnection()) return wait;
  out = String();
  std::vector<int> flags;
  int rc = CApplicationProcessor::Instance()->GetAttributeValues(m_szServer, device, attribute, values, flags);
  if (rc != 0) return TranslateResultCode(rc);
  out = ChosenAttributeValue(values, flags);
  return 0;
}

bool CSDMToAP::ReadAttributeSingle(int32_t device, const QVChar16* name, QVChar16** out) {
  if (!out) return false;
  String text;
  if (GetAttributeSingleAsString(name ? String(qvtext::FromUtf16(name)) : String(), device, text, true) != 0)
    return false;
  return CopyTextToSdmBlock(text, out);
}

bool CSDMToAP::ReadAttributeValues(int32_t device, const QVChar16* name, QVChar16** out, QVChar16*** list,
                                   int32_t* count) {
  if (!out || !list || !count) return false;
  String text;
  std::vector<String> values;
  if (GetAttributeValues(name ? String(qvtext::FromUtf16(name)) : String(), device, text, values) != 0) return false;
  *count = static_cast<int32_t>(values.size());
  *list = nullptr;
  // The array and its texts come from the C heap; the caller frees them.
  if (!values.empty() && !(*list = NewHeapTexts(values))) {
    *count = 0;
    return false;
  }
  if (!CopyTextToSdmBlock(text, out)) {
    FreeHeapTexts(*list, static_cast<std::size_t>(*count));
    *list = nullptr;
    *count = 0;
    return false;
  }
  return true;
}

int32_t CSDMToAP::GetAttributeSingleAsNumber(const String& attribute, int32_t device, int32_t& out) {
  String text;
  int32_t rc = GetAttributeSingleAsString(attribute, device, text, true);
  if (rc == 0 && !text.empty()) out = DevicesNumber(text);
  return rc;
}

int32_t CSDMToAP::GetAttributeSingleAsText(int32_t device, QVChar16** out, const QVChar16* name) {
  if (int32_t wait = WaitForConnection()) return wait;
  String text;
  int32_t rc = GetAttributeSingleAsString(name ? String(qvtext::FromUtf16(name)) : String(), device, text, true);
  if (rc != 0) return rc;
  return CopyTextToSdmBlock(text, out) ? 0 : SDM_OUT_OF_MEMORY;
}

int32_t CSDMToAP::GetInputTrays(int32_t device, SDMTrayList** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out) return SDM_INVALID;
  *out = nullptr;
  int count = 0;
  for (;; ++count) {
    String name;
    if (GetAttributeSingleAsString(DevicesFormat("vidInput%dName", count + 1), device, name, true) != 0) break;
  }
  if (count == 0) return SDM_NOTHING_FOUND;
  void* list = SDMAllocTyped(sizeof(SDMTrayList), kBlockTrays);
  if (!list) return SDM_OUT_OF_MEMORY;
  void* records = SDMAllocTyped(sizeof(SDMTrayRecord) * static_cast<uint64_t>(count), kBlockPlain);
  if (!records) {
    SDMFreeTyped(list);
    return SDM_OUT_OF_MEMORY;
  }
  std::memset(records, 0, sizeof(SDMTrayRecord) * static_cast<std::size_t>(count));
  SDMTrayList header{static_cast<SDMTrayRecord*>(records), count};
  std::memcpy(list, &header, sizeof header);
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  auto text = [&](const char* pattern, int n) {
    String value;
    GetAttributeSingleAsString(DevicesFormat(pattern, n), device, value, true);
    return value;
  };
  auto display = [&](const char* context, const String& key) {
    String shown = key;
    ap->GetKeyOptionDisplayString(m_szServer, 0, context, key, shown);
    if (shown.empty()) shown = key;
    return shown;
  };
  for (int i = 0; i < count; ++i) {
    const int n = i + 1;
    SDMTrayRecord r{};
    String name = text("vidInput%dName", n);
    String size = text("vidInput%dMediaName", n);
    String sizeShown = display("PageSize", size);
    String orientation;
    if (GetAttributeSingleAsString(DevicesFormat("vidInput%dOrientation", n), device, orientation, true) == 0) {
      size += " " + orientation;
      sizeShown += " " + orientation;
    }
    String type = text("vidInput%dMediaType", n);
    String weight = text("vidInput%dMediaWeight", n);
    const String texts[8] = {name, display("InputSlot", name), size, sizeShown,
                             type, display("ZQMediaType", type), weight, display("ZQMediaWeight", weight)};
    for (int t = 0; t < 8; ++t) CopyTextToSdmBlock(texts[t], &r.texts[t]);
    int32_t capacity = 0, level = 0;
    GetAttributeSingleAsNumber(DevicesFormat("vidInput%dMaxCapacity", n), device, capacity);
    GetAttributeSingleAsNumber(DevicesFormat("vidInput%dCurrentLevel", n), device, level);
    if (level >= 0) {
      double percent = capacity > 0 ? static_cast<double>(level) / capacity * 100.0 : 0.0;
      if (percent > 100.0) percent = 100.0;
      r.level = static_cast<int32_t>(std::floor(percent + 0.5));
    } else {
      r.level = level;
    }
    r.maximum = 100;
    std::memcpy(static_cast<SDMTrayRecord*>(records) + i, &r, sizeof r);
  }
  *out = static_cast<SDMTrayList*>(list);
  return 0;
}

int32_t CSDMToAP::SupplyPercent(int32_t level, int32_t capacity) {
  if (level == 0 || level == -2) return level;
  if (level == -3) return 5;
  if (capacity == -2) return level == 1 ? 25 : 100;
  if (capacity == -3) return 5;
  if (capacity == 0) return -2;
  if (capacity < 0 || level < 0) return 100;
  return static_cast<int32_t>(static_cast<float>(level) * 100.0f / static_cast<float>(capacity));
}

int32_t CSDMToAP::GetMarkerSupplies(int32_t device, SDMSupplyList** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out) return SDM_INVALID;
  *out = nullptr;
  int32_t count = 0;
  GetAttributeSingleAsNumber("vidMarkerColorantNumOfColorants", device, count);
  if (count < 1) return SDM_NOTHING_FOUND;
  void* list = SDMAllocTyped(sizeof(SDMSupplyList), kBlockSupplies);
  if (!list) return SDM_OUT_OF_MEMORY;
  void* records = SDMAllocTyped(sizeof(SDMSupplyRecord) * static_cast<uint64_t>(count), kBlockPlain);
  if (!records) {
    SDMFreeTyped(list);
    return SDM_OUT_OF_MEMORY;
  }
  std::memset(records, 0, sizeof(SDMSupplyRecord) * static_cast<std::size_t>(count));
  SDMSupplyList header{static_cast<SDMSupplyRecord*>(records), count};
  std::memcpy(list, &header, sizeof header);
  for (int32_t i = 0; i < count; ++i) {
    const int n = i + 1;
    SDMSupplyRecord r{};
    String colorant;
    GetAttributeSingleAsString(DevicesFormat("vidMarkerColorant%dValue", n), device, colorant, true);
    CopyTextToSdmBlock(colorant, &r.colorant);
    int32_t capacity = 0, level = 0;
    GetAttributeSingleAsNumber(DevicesFormat("vidMarkerSupply%dMaxCapacity", n), device, capacity);
    GetAttributeSingleAsNumber(DevicesFormat("vidMarkerSupply%dLevel", n), device, level);
    r.level = SupplyPercent(level, capacity);
    r.present = 100;
    if (GetSpecialTonerAbbreviation(device, &r.name, colorant, n) != 0) r.name = nullptr;
    GetSpecialTonerColour(colorant, n, r.values);
    std::memcpy(static_cast<SDMSupplyRecord*>(records) + i, &r, sizeof r);
  }
  *out = static_cast<SDMSupplyList*>(list);
  return 0;
}

bool CSDMToAP::IsSpecialToner(int32_t device, int supply) {
  String description;
  GetAttributeSingleAsString(DevicesFormat("vidMarkerSupply%dDescription", supply), device, description, true);
  return description.CmpNoCase("Special Toner") == 0;
}

int32_t CSDMToAP::GetSpecialTonerAbbreviation(int32_t device, QVChar16** out, const String& colorant, int supply) {
  if (!IsSpecialToner(device, supply)) return -3226;
  String abbreviation;
  int rc = CApplicationProcessor::Instance()->GetSpecialtyTonerAbbreviation(m_szServer, device, abbreviation, colorant);
  if (rc != 0) return TranslateResultCode(rc);
  if (abbreviation.empty()) return -3227;
  return CopyTextToSdmBlock(abbreviation, out) ? 0 : SDM_OUT_OF_MEMORY;
}

int32_t CSDMToAP::GetSpecialTonerRGBValues(int32_t device, std::vector<String>& values, const String& colorant,
                                           int supply) {
  if (!IsSpecialToner(device, supply)) return -3226;
  return TranslateResultCode(
      CApplicationProcessor::Instance()->GetSpecialtyTonerRGBValues(m_szServer, device, values, colorant));
}

void CSDMToAP::GetSpecialTonerColour(const String& colorant, int supply, int32_t rgb[3]) {
  rgb[0] = rgb[1] = rgb[2] = -1;
  std::vector<String> values;
  if (GetSpecialTonerRGBValues(0, values, colorant, supply) != 0) return;
  for (std::size_t i = 0; i < values.size() && i < 3; ++i) rgb[i] = DevicesNumber(values[i]);
}

int32_t CSDMToAP::GetDeviceStatus(int32_t device, QVChar16** key1, QVChar16** text1, QVChar16** key2,
                                  QVChar16** text2) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!text1 || !text2) return AP_ERROR_NULL_PARAMETER;
  String k1, t1, k2, t2;
  int rc = CApplicationProcessor::Instance()->GetDeviceCurrentEvent(m_szServer, device, k1, t1, k2, t2);
  if (rc != 0) return rc;
  QVChar16** outs[4] = {key1, text1, key2, text2};
  const String* texts[4] = {&k1, &t1, &k2, &t2};
  for (int i = 0; i < 4; ++i) {
    if (!outs[i] || texts[i]->empty()) continue;
    if (!CopyTextToSdmBlock(*texts[i], outs[i])) return SDM_OUT_OF_MEMORY;
  }
  return 0;
}

}  // namespace zqsdm

namespace zqsdm {

int32_t CSDMToAP::BlockGetDatavaneMasters(KeyValueArray* pairs, QVChar16*** out, int32_t* count) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (m_szServer.empty()) return SDM_NO_SERVER;
  if (!pairs) return SDM_INVALID;
  KeyValuePairList asked = FromKeyValueArray(pairs);
  StringPairList list;
  for (const StringPair& p : asked) list.push_back(StringPair(p.key, String()));
  std::vector<String> texts;
  int rc = CApplicationProcessor::Instance()->GetDatavaneMasters(m_szServer, list, texts);
  if (out) *out = nullptr;
  if (rc == 0) {
    for (std::size_t i = 0; i < asked.size() && i < list.size() && pairs->pairs; ++i) {
      bool named = false;
      for (const StringPair& p : list) named = named || p.key == asked[i].key;
      if (!named) continue;
      QVChar16* block = nullptr;
      if (!CopyTextToSdmBlock(list[i].value, &block)) return SDM_OUT_OF_MEMORY;
      pairs->pairs[i].value = block;
    }
    if (!texts.empty() && texts.size() == list.size() && out) {
      void* array = SDMAllocTyped(sizeof(QVChar16*) * texts.size(), kBlockPlain);
      if (!array) return SDM_OUT_OF_MEMORY;
      QVChar16** slots = static_cast<QVChar16**>(array);
      std::memset(slots, 0, sizeof(QVChar16*) * texts.size());
      *out = slots;
      for (std::size_t i = 0; i < texts.size(); ++i)
        if (!CopyTextToSdmBlock(texts[i], &slots[i])) return SDM_OUT_OF_MEMORY;
      if (count) *count = static_cast<int32_t>(texts.size());
    }
  }
  return TranslateResultCode(rc);
}

int32_t CSDMToAP::GetResourceSetting(const QVChar16* kind, const QVChar16* name, const QVChar16* setting,
                                     QVChar16** out) {
  auto text = [](const QVChar16* t) { return t ? String(qvtext::FromUtf16(t)) : String(); };
  String value;
  int rc = CApplicationProcessor::Instance()->GetResourceSetting(m_szServer, text(kind), text(name), text(setting),
                                                                 value);
  if (rc == 0 && out && !CopyTextToSdmBlock(value, out)) return SDM_OUT_OF_MEMORY;
  return rc;
}

int32_t CSDMToAP::GetConnectionTexts(QVChar16** first, QVChar16** second) {
  if (int32_t wait = WaitForConnection()) return wait;
  String a, b;
  int rc = CApplicationProcessor::Instance()->GetServerHandleTexts(m_szServer, a, b);
  if (rc == 0 && first && CopyTextToSdmBlock(a, first) && second) CopyTextToSdmBlock(b, second);
  return TranslateResultCode(rc);
}

}  // namespace zqsdm
