// The "Connect" request's device steps: the device count and records, the
// devices' mixed-media capabilities, media types, columns, dictionary,
// installable options and messages.
#include <cstring>
#include <map>
#include <string>

#include "corvane/cxp10.h"
#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ConnectSteps.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
constexpr const char* kColumnSets[] = {"column", "static_sans_ppd_overlap", "joblog"};
}  // namespace

int ConnectSteps::StepGetDeviceCount() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvaneDevInfo(sync);
  a->connection = t->Connection();
  r.actionTicket.reset(a);
  int result = DEV_getNumDevices(t->Connection(), &a->deviceCount, a->Ticket(), 0);
  if (result != 0) return result;
  char** names = nullptr;
  int32_t n = 0;
  result = DEV_getDeviceNameList(t->Connection(), &names, &n, 0);
  if (result != 0) return result;
  for (int32_t i = 0; i < n; ++i) a->deviceNames.push_back(names[i] ? names[i] : "");
  for (int32_t i = 0; i < n; ++i) corvane_free(names[i]);
  corvane_free(names);
  Advance(r);
  return 0;
}

int ConnectSteps::StepGetDeviceCountFinalize() {
  r.stepFinished = true;
  auto* a = Dev();
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  Release();
  int result = a->result;
  // The names count only when they match the count the server reported.
  if (static_cast<int32_t>(a->deviceNames.size()) != a->deviceCount) a->deviceNames.clear();
  if (a->deviceCount > 0) {
    int count = r.stepCount.load() + 14 * (a->deviceCount - 1);
    r.stepCount = count < 1 ? 1 : count;
    Advance(r);
  } else {
    r.stepIndex = kStepGetServerData;
    r.actionTicket.reset();
  }
  return result;
}

int ConnectSteps::StepOpenSessionLOCL() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !t->Connection() || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  // Pass k opens the session of device k.
  int32_t device = static_cast<int32_t>(a->deviceInfo.size());
  if (t->LocaleSession(device)) {
    r.stepFinished = true;
    Advance(r);
    return 0;
  }
  while (true) {
    a->locale = ToUtf8(t->Language());
    a->encoding = ToUtf8(t->FontEncodingName());
    auto block = std::make_unique<CorvaneLocaleSession>();
    int result = LOCL_openSession(t->Connection(), device, a->locale.c_str(),
                                  a->encoding.c_str(), block.get(), a->Ticket(), 0);
    if (result == 0) {
      t->AddLocaleSession(std::move(block));
      Advance(r);
      return 0;
    }
    if (result != CORVANE_E_LANGUAGE || a->locale == "en") return result;
    t->SetLanguage("en");
  }
}

int ConnectSteps::StepGetDeviceInfo() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !t->Connection() || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  a->deviceInfo.push_back(nullptr);
  a->deviceIndex = static_cast<int32_t>(a->deviceInfo.size() - 1);
  int result = DEV_getInfo(t->Connection(), a->deviceIndex, &a->deviceInfo.back(), a->Ticket(), 0);
  if (result == 0) Advance(r);
  return result;
}

int ConnectSteps::ReadDeviceAttributeKey(const char* name) {
  r.state = kRequestWaiting;
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !SessionHandle(t->AttributeSession()) || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  a->FreeAttributeKey(SessionHandle(t->AttributeSession()));
  int result = ATTR_getAttributeKey(t->AttributeSession(), a->deviceIndex, name,
                                    &a->attributeKey, &a->attributeValue, a->Ticket(), 0);
  if (result == 0) Advance(r);
  return result;
}

int ConnectSteps::StepGetDeviceMixedMediaVersionFinalize() {
  r.stepFinished = true;
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !SessionHandle(t->AttributeSession()) || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int32_t word = 0;
  if (a->result == 0 && a->attributeKey) {
    word = 0x1;
    CorvaneKey* key = a->attributeKey;
    for (int32_t i = 0; i < key->optionCount; ++i) {
      CorvaneOption* o = key->options ? key->options[i] : nullptr;
      if (!o || !o->name || std::strcmp(o->name, "version") != 0) continue;
      const char* v = o->value ? o->value : "";
      word = std::strcmp(v, "12") == 0 ? 0x10 : std::strcmp(v, "13") == 0 ? 0x20 : 0x1;
      break;
    }
  }
  a->capabilities.push_back(word);
  r.stepIndex = (word & 0x30)   ? kStepGetDeviceEnableChapter
                 : word == 0x1 ? kStepGetDeviceChapterSeparation
                               : kStepGetDeviceSupportPhone;
  a->FreeAttributeKey(SessionHandle(t->AttributeSession()));
  Release();
  return 0;
}

int ConnectSteps::CapabilityFinalize(int32_t bits) {
  r.stepFinished = true;
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !SessionHandle(t->AttributeSession()) || !a) {
    r.state = kRequestFailed;
    return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  }
  if (a->result == 0 && a->attributeKey && !a->capabilities.empty()) a->capabilities.back() |= bits;
  a->FreeAttributeKey(SessionHandle(t->AttributeSession()));
  Release();
  Advance(r);
  return 0;
}

int ConnectSteps::SupportPhone() {
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !SessionHandle(t->AttributeSession()) || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  while (a->telephones.size() <= static_cast<std::size_t>(a->deviceIndex))
    a->telephones.push_back(nullptr);
  Advance(r);
  return ATTR_getDefault(t->AttributeSession(), a->deviceIndex, "support_contact_phone",
                         &a->telephones[a->deviceIndex], a->Ticket(), 0);
}

int ConnectSteps::StepReadMediaTypeInfoFinalize() {
  r.stepFinished = true;
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !SessionHandle(t->AttributeSession()) || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  std::size_t device = static_cast<std::size_t>(a->deviceIndex);
  if (a->tabMediaNames.size() <= device) {
    a->tabMediaNames.resize(device + 1);
    a->tabMediaValues.resize(device + 1);
    a->defaultTabMedia.resize(device + 1);
  }
  if (a->result == 0 && a->attributeKey) {
    CorvaneKey* key = a->attributeKey;
    bool found = false;
    for (int32_t i = 0; i < key->optionCount; ++i) {
      CorvaneOption* o = key->options ? key->options[i] : nullptr;
      if (!o || !o->name || o->name[0] == '0') continue;
      CorvaneKeyList* attrs = o->attributes;
      if (attrs && attrs->count == 3 && attrs->names && attrs->names[0] && attrs->names[1] &&
          attrs->names[2] && std::strcmp(attrs->names[0], "type") == 0 &&
          std::strcmp(attrs->names[1], "editable") == 0 &&
          std::strcmp(attrs->names[2], "polymorphic") == 0)
        continue;
      a->tabMediaNames[device].push_back(o->name);
      a->tabMediaValues[device].push_back(o->value ? o->value : "");
      int32_t flags = key->optionFlags ? key->optionFlags[i] : 0;
      if (flags & 0x1) {
        a->defaultTabMedia[device] = o->name;
        found = true;
      } else if ((flags & 0x2) && !found) {
        a->defaultTabMedia[device] = o->name;
      }
    }
  }
  a->FreeAttributeKey(SessionHandle(t->AttributeSession()));
  r.stepIndex = kStepGetColumns;
  Release();
  return 0;
}

int ConnectSteps::StepGetColumns() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !SessionHandle(t->AttributeSession()) || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  a->result = 0;
  std::size_t device = static_cast<std::size_t>(a->deviceIndex);
  if (a->columnSets.size() <= device) {
    a->columnSets.resize(device + 1);
    a->columnCursor.resize(device + 1, 0);
  }
  if (a->columnSets[device].empty())
    for (const char* name : kColumnSets) a->columnSets[device].push_back(ColumnSet{name});
  std::size_t cursor = a->columnCursor[device];
  if (cursor >= a->columnSets[device].size()) return AP_ERROR_INDEX_OUT_OF_BOUNDS;
  ColumnSet& set = a->columnSets[device][cursor];
  int result = ATTR_getAttributeKeys(t->AttributeSession(), a->deviceIndex, set.name.c_str(),
                                     &set.keys, nullptr, nullptr, &set.count, a->Ticket());
  if (result == 0) Advance(r);
  return result;
}

int ConnectSteps::ColumnsFinalize() {
  r.stepFinished = true;
  auto* a = Dev();
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  std::size_t device = static_cast<std::size_t>(a->deviceIndex);
  Release();
  if (a->columnCursor[device] + 1 < a->columnSets[device].size()) {
    ++a->columnCursor[device];
    r.stepIndex = kStepGetColumns;
  } else {
    Advance(r);
  }
  return 0;
}

int ConnectSteps::StepBuildDeviceDictionaryLUT() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  a->result = 0;
  a->dictionaries.push_back(a->deviceIndex);
  CorvaneLocaleSession* session = t->LocaleSession(a->deviceIndex);
  if (!session) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int result = LOCL_cacheStrings(session, a->Ticket(), 0);
  if (result == 0) Advance(r);
  return result;
}

int ConnectSteps::DictionaryFinalize() {
  r.stepFinished = true;
  auto* a = Dev();
  if (!a || a->dictionaries.size() <= static_cast<std::size_t>(a->deviceIndex)) {
    r.state = kRequestFailed;
    return AP_ERROR_INDEX_OUT_OF_BOUNDS;
  }
  return StepFinalize();
}

int ConnectSteps::OptionKeys(bool& jumped) {
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !SessionHandle(t->AttributeSession()) || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  a->FreeOptionKeys();
  for (const std::string& category : a->optionCategories) {
    if (ATTR_getAttributeKeys(t->AttributeSession(), a->deviceIndex, category.c_str(),
                              &a->optionKeys, nullptr, nullptr, &a->optionKeyCount,
                              a->Ticket()) == 0) {
      a->result = 0;
      Advance(r);
      return 0;
    }
  }
  r.stepIndex = kStepGetDeviceMsg;
  jumped = true;
  return 0;
}

std::map<std::string, std::string>& ConnectSteps::DeviceMap(CDataActionCorvaneDevInfo* a) {
  CDataTransConnect* trans = Transaction(r);
  // One map per device, so that a map always belongs to its device.
  while (trans->valueMaps.size() <= static_cast<std::size_t>(a->deviceIndex))
    trans->valueMaps.emplace_back();
  return trans->valueMaps[a->deviceIndex];
}

int ConnectSteps::OptionKeysFinalize() {
  r.stepFinished = true;
  auto* a = Dev();
  if (!a || !Transaction(r)) return AP_ERROR_REQUEST_DATA_NULL;
  if (a->result != 0) {
    r.stepIndex = kStepGetDeviceMsg;
  } else {
    DeviceMap(a);
    if (a->optionKeyCount >= 1) {
      a->optionCursor = 0;
      Advance(r);
    } else {
      r.stepIndex = kStepGetDeviceMsg;
    }
  }
  Release();
  return 0;
}

int ConnectSteps::StepGetInstallableOptionsDefaultValues() {
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !SessionHandle(t->AttributeSession()) || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  a->result = ATTR_getMultipleDefaults(t->AttributeSession(), a->deviceIndex, a->optionKeys,
                                       &a->optionValues, a->optionKeyCount,
                                       &a->optionValueCount, a->Ticket());
  Advance(r);
  return 0;
}

int ConnectSteps::StepGetInstallableOptionsDefaultValuesFinalize() {
  r.stepFinished = true;
  auto* a = Dev();
  if (!a || !Transaction(r)) return AP_ERROR_REQUEST_DATA_NULL;
  Release();
  if (a->result == CORVANE_E_NO_DATA) {
    Advance(r);  // one key at a time
    return 0;
  }
  if (a->result != 0) return a->result;
  auto& map = DeviceMap(a);
  for (int32_t i = 0; i < a->optionKeyCount; ++i) {
    const char* value =
        i < a->optionValueCount && a->optionValues ? a->optionValues[i] : nullptr;
    map[a->optionKeys[i] ? a->optionKeys[i] : ""] = value ? value : "";
  }
  freeStringList(a->optionValues, a->optionValueCount);
  a->optionValues = nullptr;
  a->optionValueCount = 0;
  a->FreeOptionKeys();
  r.stepIndex = kStepGetDeviceMsg;
  return 0;
}

int ConnectSteps::StepGetInstallableOptionsDefaultValue() {
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !SessionHandle(t->AttributeSession()) || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (a->optionKeys && a->optionCursor < a->optionKeyCount) {
    a->result = ATTR_getDefault(t->AttributeSession(), a->deviceIndex,
                                a->optionKeys[a->optionCursor], &a->optionValue, a->Ticket(), 0);
  }
  Advance(r);
  if (a->result != 0) a->FreeOptionKeys();
  return 0;
}

int ConnectSteps::StepGetInstallableOptionsDefaultValueFinalize() {
  r.stepFinished = true;
  auto* a = Dev();
  if (!a || !Transaction(r)) return AP_ERROR_REQUEST_DATA_NULL;
  if (a->result != 0) {
    Release();
    return a->result;
  }
  if (a->optionKeys && a->optionCursor < a->optionKeyCount) {
    const char* name = a->optionKeys[a->optionCursor];
    DeviceMap(a)[name ? name : ""] = a->optionValue ? a->optionValue : "";
  }
  corvane_free(a->optionValue);
  a->optionValue = nullptr;
  ++a->optionCursor;
  if (a->optionCursor >= a->optionKeyCount) {
    a->FreeOptionKeys();
    Advance(r);
  } else {
    r.stepIndex = kStepGetDeviceInstallableOptionsDefaultValue;
  }
  Release();
  return a->result;
}

int ConnectSteps::StepGetDeviceMsg() {
  r.state = kRequestStarted;
  auto t = Ticket();
  auto* a = Dev();
  if (!t || !t->Connection() || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (Transaction(r)) DeviceMap(a);
  std::size_t device = static_cast<std::size_t>(a->deviceIndex);
  while (a->firstMessages.size() <= device) a->firstMessages.push_back(nullptr);
  while (a->secondMessages.size() <= device) a->secondMessages.push_back(nullptr);
  a->result = DEV_getMessages(t->Connection(), a->deviceIndex, &a->firstMessages[device],
                              &a->secondMessages[device], a->Ticket(), 0);
  Advance(r);
  return a->result;
}

int ConnectSteps::DeviceMessagesFinalize() {
  r.stepFinished = true;
  auto* a = Dev();
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  if (a->result == 0 && a->deviceIndex < a->deviceCount - 1) r.stepIndex = kStepOpenSessionLOCL;
  else Advance(r);
  Release();
  return 0;
}

int ConnectSteps::StepSetDeviceDataFinalize() {
  r.stepFinished = true;
  Advance(r);
  auto t = Ticket();
  auto* a = Dev();
  CDataTransConnect* trans = Transaction(r);
  if (!t || !t->Connection() || !a || !trans) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto text = [](const char* s) { return std::string(s ? s : ""); };
  for (std::size_t i = 0; i < a->deviceInfo.size(); ++i) {
    CDeviceEntry entry;
    if (i < a->columnSets.size()) {
      for (ColumnSet& set : a->columnSets[i]) {
        for (int32_t k = 0; k < set.count; ++k)
          entry.columns.AddColumn(String(set.name), String(text(set.keys ? set.keys[k] : nullptr)));
        freeStringList(set.keys, set.count);
        set.keys = nullptr;
        set.count = 0;
      }
    }
    entry.mediaTypes.SetName(String(a->mediaTypeName));
    if (i < a->tabMediaNames.size()) {
      for (std::size_t j = 0; j < a->tabMediaNames[i].size(); ++j)
        entry.mediaTypes.AddMediaType(String(a->tabMediaNames[i][j]),
                                      String(a->tabMediaValues[i][j]));
      if (!a->defaultTabMedia[i].empty()) {
        String def(a->defaultTabMedia[i]);
        String value;
        for (std::size_t j = 0; j < a->tabMediaNames[i].size(); ++j)
          if (a->tabMediaNames[i][j] == a->defaultTabMedia[i]) value = String(a->tabMediaValues[i][j]);
        entry.mediaTypes.SetCurrent(def, value);
      }
    }
    if (CorvaneDeviceInfo* info = a->deviceInfo[i]) {
      entry.id = static_cast<uint32_t>(info->id);
      entry.status = info->kind >= 0 && info->kind <= 2 ? info->kind : 0;
      entry.number = static_cast<uint32_t>(info->number1);
      entry.value = static_cast<uint64_t>(static_cast<uint32_t>(info->number2));
      entry.name = text(info->name);
      entry.texts[0] = text(info->description);
    }
    if (i < a->firstMessages.size()) entry.texts[1] = text(a->firstMessages[i]);
    if (i < a->secondMessages.size()) entry.texts[2] = text(a->secondMessages[i]);
    if (i < a->telephones.size()) entry.texts[3] = text(a->telephones[i]);
    trans->devices.push_back(std::move(entry));
    trans->deviceTexts.push_back("???");
  }
  r.actionTicket.reset();  // frees the device information and texts
  return 0;
}

}  // namespace zqn_ap_internal_framework
