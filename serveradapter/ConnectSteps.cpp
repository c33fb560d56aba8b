// The "Connect" request: its named steps, one per handler call, their bodies
// and the dispatcher's table. A step either finishes at once (the
// step-finished mark) or starts one non-blocking client call whose ticket the
// request protocol polls before the next step.
#include <climits>
#include <cstring>
#include <map>
#include <string>

#include "corvane/cxp10.h"
#include "corvane/zqnm.h"
#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "platform/os/Settings.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ConnectSteps.h"
#include "serveradapter/Threads.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
constexpr char kGuest[] = "Guest";
constexpr char kLogo[] = "/not-scsi0/OPD/bitmaps/oemlogo2.bmp";
constexpr const char* kColumnSets[] = {"column", "static_sans_ppd_overlap", "joblog"};

// The two client application keys live in the machine-wide settings.
inline std::string ClientKey() {
  return std::string(qvos::ReadSystemSetting("/Quillset/ServerAdapter/ClientKey").utf8_str());
}
inline std::string ApplicationKey() {
  return std::string(qvos::ReadSystemSetting("/Quillset/ServerAdapter/ApplicationKey").utf8_str());
}

inline int SetServerState(const String& name, int state) {
  return CDataMgr::Instance()->SetServerState(name, state);
}

}  // namespace

// ---------------------------------------------------------------------------
// Step bodies

bool ConnectSteps::Flag(uint64_t bit) const { return (comm.m_serviceFlags & bit) != 0; }

CComm_Corvane::TicketUse ConnectSteps::Ticket() const { return comm.UseTicket(r.dataSource); }

int ConnectSteps::StepFinalize() {
  r.stepFinished = true;
  auto* a = Action<CDataActionCorvane>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  comm.ReleaseTicket(a->TicketHolder(), false);
  Advance(r);
  return a->result;
}

void ConnectSteps::Release() {
  if (auto* a = Action<CDataActionCorvane>(r)) comm.ReleaseTicket(a->TicketHolder(), false);
}

CDataActionCorvaneDevInfo* ConnectSteps::Dev() { return Action<CDataActionCorvaneDevInfo>(r); }

int ConnectSteps::KeepOpenSession() {
  r.actionTicket.reset(new CDataActionCorvane(sync));
  r.stepFinished = true;
  Advance(r);
  return 0;
}

int ConnectSteps::OpenSession(
    int (*open)(CorvaneConnection*, CorvaneSession*, CorvaneTicket*, int32_t),
    CorvaneSession* (CServerTicket::*block)(), bool advanceAlways) {
  r.state = kRequestWaiting;
  auto t = Ticket();
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (((*t).*block)()->handle) return KeepOpenSession();
  auto* a = new CDataActionCorvane(sync);
  r.actionTicket.reset(a);
  int result = open(t->Connection(), ((*t).*block)(), a->Ticket(), 0);
  if (result == 0 || advanceAlways) Advance(r);
  return result;
}

int ConnectSteps::StepOpenSessionATTR() {
  return OpenSession(&ATTR_openSession, &CServerTicket::AttributeSession, false);
}

int ConnectSteps::StepOpenSessionJOBM() {
  return OpenSession(&JOBM_openSession, &CServerTicket::JobSession, true);
}

int ConnectSteps::FinalizeAndDestroy() {
  int result = StepFinalize();
  r.actionTicket.reset();
  return result;
}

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

int ConnectSteps::StepGetServerData() {
  r.state = kRequestStarted;
  auto t = Ticket();
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvaneServerInfo(sync);
  a->connection = t->Connection();
  r.actionTicket.reset(a);
  Advance(r);
  return SERVER_getInfo(t->Connection(), &a->info, a->Ticket(), 0);
}

int ConnectSteps::StepGetServerDataFinalize() {
  r.stepFinished = true;
  auto t = Ticket();
  auto* a = Action<CDataActionCorvaneServerInfo>(r);
  CDataTransConnect* trans = Transaction(r);
  if (!t || !t->Connection() || !a || !trans) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int result = 0;
  if (a->result != 0 || !a->info) {
    result = AP_ERROR_SERVER_INFO;
  } else {
    CorvaneServerInfo* i = a->info;
    const char* texts[5] = {i->name, i->version, i->text3, i->text4, i->text5};
    if (!trans->serverInfo) trans->serverInfo.reset(new CServerInfoRecord());
    for (int k = 0; k < 5; ++k) trans->serverInfo->texts[k] = texts[k] ? texts[k] : "";
    trans->serverInfo->numbers[0] = static_cast<uint32_t>(i->number1);
    trans->serverInfo->numbers[1] = static_cast<uint32_t>(i->number2);
    trans->serverInfo->numbers[2] = static_cast<uint32_t>(i->number3);
    trans->serverInfo->numbers[3] = static_cast<uint32_t>(i->number4);
    trans->serverInfo->values[0] = static_cast<uint64_t>(i->number5);
    trans->serverInfo->values[1] = static_cast<uint64_t>(i->number6);
    SERVER_freeInfo(t->Connection(), a->info, 0);
    a->info = nullptr;
  }
  Advance(r);
  Release();
  r.actionTicket.reset();
  return result;
}

int ConnectSteps::RipCount() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvaneRipInfo(sync);
  a->connection = t->Connection();
  r.actionTicket.reset(a);
  int result = SERVER_getNumRips(t->Connection(), &a->count, a->Ticket(), 0);
  if (result == 0) Advance(r);
  return result;
}

int ConnectSteps::RipCountFinalize() {
  r.stepFinished = true;
  auto* a = Action<CDataActionCorvaneRipInfo>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  Release();
  if (a->count < 1 || a->result != 0) {
    r.actionTicket.reset();
    r.stepIndex = kStepGetFeatureList;
  } else {
    int count = r.stepCount.load() + 2 * a->count - 2;
    r.stepCount = count < 1 ? 1 : count;
    r.stepIndex = kStepGetRipInfo;
  }
  return 0;
}

int ConnectSteps::RipInfo() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  auto* a = Action<CDataActionCorvaneRipInfo>(r);
  if (!t || !t->Connection() || !a) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  a->slots.emplace_back(new CorvaneRipInfo*(nullptr));
  int result = SERVER_getRipInfo(t->Connection(), static_cast<int32_t>(a->slots.size() - 1),
                                 a->slots.back().get(), a->Ticket(), 0);
  if (result == 0) Advance(r);
  return result;
}

int ConnectSteps::StepGetRipInfoFinalize() {
  r.stepFinished = true;
  auto t = Ticket();
  auto* a = Action<CDataActionCorvaneRipInfo>(r);
  CDataTransConnect* trans = Transaction(r);
  if (!t || !t->Connection() || !a || !trans) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (a->result != 0) {
    Advance(r);
    Release();
    return 0;
  }
  if (static_cast<int32_t>(a->slots.size()) < a->count) {
    r.stepIndex = r.stepIndex.load() - 1;
    Release();
    return 0;
  }
  Advance(r);
  for (auto& slot : a->slots) {
    CorvaneRipInfo* rip = *slot;
    if (!rip) continue;
    CRipEntry entry;
    entry.id = static_cast<uint32_t>(rip->id);
    entry.status = rip->kind >= 0 && rip->kind <= 2 ? rip->kind : 0;
    entry.number = static_cast<uint32_t>(rip->number);
    entry.name = rip->text1 ? rip->text1 : "";
    entry.text = rip->text2 ? rip->text2 : "";
    trans->rips.push_back(entry);
    SERVER_freeRipInfo(t->Connection(), rip, 0);
    *slot = nullptr;
  }
  Release();
  r.actionTicket.reset();
  return 0;
}

int ConnectSteps::StepGetFeatureList() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvaneFeatureList(sync);
  r.actionTicket.reset(a);
  Advance(r);
  return FEAT_getFeatureList(t->Connection(), &a->names, &a->values, &a->count, a->Ticket(), 0);
}

int ConnectSteps::StepGetFeatureListFinalize() {
  r.stepFinished = true;
  auto* a = Action<CDataActionCorvaneFeatureList>(r);
  CDataTransConnect* trans = Transaction(r);
  if (!a || !trans) return AP_ERROR_REQUEST_DATA_NULL;
  int result = a->result;
  if (result == 0) {
    for (int32_t i = 0; i < a->count; ++i) {
      if (!a->names || !a->names[i]) continue;
      const char* value = a->values ? a->values[i] : nullptr;
      trans->features[String(std::string(a->names[i]))] = String(std::string(value ? value : ""));
    }
  }
  a->Free();
  Release();
  Advance(r);
  r.actionTicket.reset();
  return result;
}

int ConnectSteps::StepGetInstalledOptions() {
  auto t = Ticket();
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvaneFeatureList(sync);
  r.actionTicket.reset(a);
  int32_t saved = 0;
  INIT_getTimeout(t->Connection(), &saved, 0);
  INIT_setTimeout(t->Connection(), 180, 0);
  a->result = FEAT_getFeatureOptions(t->Connection(), &a->names, &a->values, &a->count,
                                     a->Ticket(), 0);
  INIT_setTimeout(t->Connection(), saved, 0);
  Advance(r);
  return 0;
}

int ConnectSteps::StepGetInstalledOptionsFinalize() {
  r.stepFinished = true;
  auto* a = Action<CDataActionCorvaneFeatureList>(r);
  CDataTransConnect* trans = Transaction(r);
  if (!a || !trans) return AP_ERROR_REQUEST_DATA_NULL;
  int result = a->result;
  if (result == 0) {
    for (int32_t i = 0; i < a->count; ++i) {
      const char* n = a->names ? a->names[i] : nullptr;
      const char* v = a->values ? a->values[i] : nullptr;
      trans->optionPairs.emplace_back(n ? n : "", v ? v : "");
    }
  } else if (result != CORVANE_E_NO_DATA) {
    CDataMgr::Instance()->RemoveDataSource(r.dataSource);
    a->Free();
    Release();
    return result;
  }
  a->Free();
  Release();
  Advance(r);
  r.actionTicket.reset();
  return 0;
}

int ConnectSteps::StepOpenSessionACCT(bool& finished) {
  CDataTransConnect* trans = Transaction(r);
  if (trans && trans->userName == kGuest) {
    finished = true;
    return comm.FinishConnection(r);
  }
  return OpenSession(&ACCT_openSession, &CServerTicket::AccountingSession, false);
}

int ConnectSteps::OpenFileTransfer() {
  r.state = kRequestWaiting;
  auto t = Ticket();
  if (!t) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  // The second connection is used once its connect worker is done with it.
  if (CThreadConnect* worker = t->ConnectThread()) worker->Join();
  CorvaneConnection* second = t->GetTransferHandle();
  if (!second) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvaneFTInfo(sync);
  a->listingHandle = second;
  r.actionTicket.reset(a);
  int result = FT_openSession(second, a->session.get(), a->Ticket(), 0);
  Advance(r);
  return result;
}

int ConnectSteps::ListRoot() {
  r.state = kRequestWaiting;
  auto* a = Action<CDataActionCorvaneFTInfo>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  int result = FT_dirList(a->session.get(), a->folder.c_str(), &a->listing, a->Ticket(), 0);
  Advance(r);
  return result;
}

int ConnectSteps::StepCheckIfMediaServerFinalize() {
  r.stepFinished = true;
  auto t = Ticket();
  auto* a = Action<CDataActionCorvaneFTInfo>(r);
  CDataTransConnect* trans = Transaction(r);
  if (!t || !a || !trans) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (a->result != 0) {
    a->result = 0;
  } else if (a->listing) {
    for (int32_t i = 0; i < a->listing->count; ++i) {
      const CorvaneDirEntry& e = a->listing->entries[i];
      if ((e.flags & 0x100) || !e.name) continue;
      int kind = (e.flags & 0x8)    ? 2
                 : (e.flags & 0x10) ? 3
                 : (e.flags & 0x20) ? 4
                 : (e.flags & 0x40) ? 6
                 : (e.flags & 0x80) ? 5
                                    : 7;
      auto entry = std::make_unique<CFileEntry>();
      entry->name = String(std::string(e.name));
      entry->kind = kind;
      trans->files.push_back(std::move(entry));
    }
  }
  if (a->listing) {
    if (CorvaneConnection* handle = t->GetTransferHandle()) FT_freeDirList(handle, a->listing, 0);
    a->listing = nullptr;
  }
  Advance(r);
  Release();
  return 0;
}

int ConnectSteps::StepGetLogo() {
  r.state = kRequestWaiting;
  auto* a = Action<CDataActionCorvaneFTInfo>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  a->remoteName = kLogo;
  String local;
  a->localName.clear();
  int result = 0;
  // Without a local path there is no logo; the connection goes on.
  if (CDataMgr::Instance()->MakeLogoFilePath(r.dataSource, local) == 0) {
    a->localName = local;
    a->remoteNarrow = StringToServerText(a->remoteName, SystemConverter());
    a->localNarrow = LocalPathText(a->localName);
    result = FT_getFile(a->session.get(), a->remoteNarrow.c_str(), a->localNarrow.c_str(),
                        a->Ticket(), 0);
  }
  Advance(r);
  return result;
}

int ConnectSteps::GetLogoFinalize() {
  r.stepFinished = true;
  auto* a = Action<CDataActionCorvaneFTInfo>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  if (a->result != 0) a->result = 0;
  else if (!a->localName.empty()) CDataMgr::Instance()->SetLogoFilePath(r.dataSource, a->localName);
  Advance(r);
  Release();
  return 0;
}

int ConnectSteps::CloseFileTransfer() {
  auto* a = Action<CDataActionCorvaneFTInfo>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  int result = FT_closeSession(a->session.get(), a->Ticket(), 0);
  Advance(r);
  return result;
}

int ConnectSteps::CloseFileTransferFinalize() {
  r.stepFinished = true;
  Release();
  Advance(r);
  r.actionTicket.reset();
  return 0;
}

// ---------------------------------------------------------------------------
// Login

int CComm_Corvane::ConnectToServer(const std::string& user, CDataTransConnect* transaction,
                                 CDataActionCorvaneConnect* action, bool& ownsHandle) {
  if (!transaction || !action) return 0;
  ownsHandle = false;
  const std::string address = transaction->dataSourceUtf8.empty()
                                  ? transaction->dataSource.ToStdString()
                                  : transaction->dataSourceUtf8;
  bool other = m_actAsOtherApp.load();
  bool application = user.empty() || other;
  CorvaneConnection* handle = nullptr;
  int result;
  if (application) {
    std::string login = other ? "admin" : user;
    std::string name = other ? "other_ZQN_app" : "Quillset";
    std::string identity = other ? ApplicationKey() : "QV";
    result = ZQNM_connectUTF8(address.c_str(), login.c_str(), name.c_str(), identity.c_str(),
                              action->timeout, -1, &handle, 0);
  } else {
    std::string key = ClientKey();
    result = INIT_connectUTF8(address.c_str(), user.c_str(), transaction->GetPasswordA(),
                              "OPD5_client", key.c_str(), action->clientType.c_str(), -1, -1,
                              action->timeout, -1, 0, &handle, 0);
  }
  if (result != 0 || GetServerUtf8Version(handle) < 2) {
    if (handle) INIT_disconnect(handle, 0);
    handle = static_cast<CorvaneConnection*>(std::calloc(1, CORVANE_CONNECTION_SIZE));
    ownsHandle = true;
    if (application)
      result = ZQNM_connect(address.c_str(), action->timeout, -1, handle, 0);
    else
      result = INIT_connectToNonStandardServer(address.c_str(), user.c_str(),
                                               transaction->GetPasswordA(),
                                               action->clientType.c_str(), -1, -1,
                                               action->timeout, handle, 0);
  }
  action->handle = handle;
  action->ownsHandle = ownsHandle;
  action->result = result;
  return result;
}

int CComm_Corvane::StepConnect(CUserRequest& r) {
  bool direct = (m_serviceFlags & kServiceDirect) != 0;
  CDataTransConnect* trans = Transaction(r);
  if (!trans) return AP_ERROR_REQUEST_DATA_NULL;
  if (direct) r.stepFinished = true;
  r.state = kRequestWaiting;
  auto* action = new CDataActionCorvaneConnect();
  if (direct) action->timeout = 10;
  r.actionTicket.reset(action);
  bool owns = false;
  int result = ConnectToServer(trans->userName, trans, action, owns);
  if (result != 0) {
    r.state = kRequestFailed;
    SetServerState(r.dataSource, 0);
    return result;
  }
  std::string address =
      trans->dataSourceUtf8.empty() ? trans->dataSource.ToStdString() : trans->dataSourceUtf8;
  AddConnectionTicket(r.dataSource, address, trans->userName, trans->password,
                      action->clientType, action->timeout);
  if (!direct) {
    Advance(r);
    return 0;
  }
  result = INIT_setTimeout(action->handle, 20, 0);
  if (TicketRef t = FindTicket(r.dataSource)) TakeConnection(*t, *action, owns);
  r.actionTicket.reset();
  if (result == 0) Advance(r, 2);
  return result;
}

// A ticket whose connection is gone (lost, or no longer valid) gives way to
// the new connection; its users carry over. A live ticket stays.
bool CComm_Corvane::AddConnectionTicket(const String& name, const std::string& address,
                                        const std::string& user, const std::string& password,
                                        const std::string& clientType, int timeout) {
  int usage = 0;
  if (TicketRef old = FindTicket(name)) {
    {
      std::unique_lock<std::shared_mutex> exclusive(old->UseLock());
      int code = old->ConnectResult();
      CorvaneConnection* handle = old->Connection();
      bool gone = code == CORVANE_E_CONNECTION_LOST || code == CORVANE_E_UNREACHABLE ||
                  (handle && INIT_handleIsValid(handle, 0) != 0);
      if (!gone) return false;
      // The dead connection is neither closed nor disconnected when it goes.
      if (code != CORVANE_E_UNREACHABLE) old->SetConnectResult(CORVANE_E_CONNECTION_LOST);
      old->MarkClosed();
      usage = old->UsageCount();
    }
    RemoveServerTicket(name);
  }
  if (!AddServerTicket(name, address, user, password, clientType, timeout)) return false;
  if (usage > 0)
    if (TicketRef t = FindTicket(name)) t->AddUsage(usage);
  return true;
}

// The ticket takes the new connection when it has none (a live ticket keeps
// its own; the action then ends the new one) and reads the server's encoding.
void CComm_Corvane::TakeConnection(CServerTicket& t, CDataActionCorvaneConnect& action,
                                   bool owns) {
  if (t.Connection()) return;
  t.SetConnection(action.ReleaseHandle(), owns);
  char* encoding = nullptr;
  if (t.Connection() && LOCL_getDefaultEncoding(t.Connection(), &encoding, 0) == 0 && encoding)
    t.SetFontEncoding(String::FromNarrow(encoding, std::strlen(encoding), SystemConverter()));
  corvane_free(encoding);
}

int CComm_Corvane::FinishConnection(CUserRequest& r) {
  r.stepFinished = true;
  CDataTransConnect* trans = Transaction(r);
  int result = CDataMgr::Instance()->StoreConnectionData(r.dataSource, trans);
  // A connection subscribes once; a second connect on it subscribes nothing.
  TicketRef ticket = FindTicket(r.dataSource);
  bool first = ticket && ticket->MarkSubscribed();
  int handlers = first ? RunSubscriptions(r.dataSource) : 0;
  if (handlers != 0) result = handlers;
  int state;
  if (first && trans && trans->userName != kGuest && m_accounting) {
    long a = m_accounting(r.dataSource);
    if (a != 0) result = static_cast<int>(a);
  }
  state = result == 0 ? 2 : 0;
  if (result != 0) r.state = kRequestFailed;
  if (TicketRef t = FindTicket(r.dataSource)) t->SetConnectResult(result);
  SetServerState(r.dataSource, state);
  r.overallProgress = 100;
  return result;
}

// ---------------------------------------------------------------------------
// The dispatcher

int ConnectSteps::StepStart() {
  r.state = kRequestStarted;
  r.stepCount = kStepConnectTransactionFinalize;
  if (!comm.m_cancelFunctor) {
    CComm_Corvane* adapter = &comm;
    comm.m_cancelFunctor = [adapter](CUserRequest& q) { return adapter->CancelConnect(q); };
  }
  r.completionHandler = comm.m_cancelFunctor;
  return comm.StepConnect(r);
}

int ConnectSteps::StepConnectFinalize(bool& done) {
  r.stepFinished = true;
  r.state = kRequestWaiting;
  auto* a = Action<CDataActionCorvaneConnect>(r);
  if (!a) {
    done = true;
    return AP_ERROR_REQUEST_DATA_NULL;
  }
  comm.ReleaseTicket(a->TicketHolder(), false);
  int result = a->result;
  if (result == 0) {
    a->timeout = 20;
    result = INIT_setTimeout(a->handle, 20, 0);
  }
  TicketRef t = comm.FindTicket(r.dataSource);
  if (!t) result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
  else comm.TakeConnection(*t, *a, a->ownsHandle);
  r.actionTicket.reset();
  if (result == 0) Advance(r);
  return result;
}

int ConnectSteps::SupportPhoneFinalize() {
  r.stepFinished = true;
  Release();
  Advance(r);
  return 0;
}

int ConnectSteps::Skip() {
  Advance(r);
  r.stepFinished = true;
  return 0;
}

int ConnectSteps::Finish() { return comm.FinishConnection(r); }

namespace {
// One handler call of the dispatcher at a step.
struct StepRun {
  ConnectSteps& s;
  bool again = false;  // the step moved on to another at once: run that one too
  bool done = false;   // the step's result is the handler's as it stands
  bool Flag(uint64_t bit) const { return s.Flag(bit); }
  int Jump(ConnectStep to) {
    s.r.stepIndex = to;
    again = true;
    return 0;
  }
};

struct StepEntry {
  ConnectStep step;
  const char* name;
  int (*run)(StepRun&);
};

#define QV_STEP(step, body) {step, #step, [](StepRun& x) -> int { body }}

// Every step by its index: what the dispatcher does there. A step whose
// service is off moves on to the next step that runs.
const StepEntry kSteps[] = {
    QV_STEP(kStepConnect, return x.s.StepStart();),
    QV_STEP(kStepConnectFinalize, return x.s.StepConnectFinalize(x.done);),
    QV_STEP(kStepOpenSessionATTR, return x.Flag(kServiceAttributes) ? x.s.StepOpenSessionATTR()
                                                                     : x.Jump(kStepGetServerData);),
    QV_STEP(kStepOpenSessionATTRFinalize, return x.s.FinalizeAndDestroy();),
    QV_STEP(kStepGetDeviceCount, return x.s.StepGetDeviceCount();),
    QV_STEP(kStepGetDeviceCountFinalize, return x.s.StepGetDeviceCountFinalize();),
    QV_STEP(kStepOpenSessionLOCL, return x.s.StepOpenSessionLOCL();),
    QV_STEP(kStepOpenSessionLOCLFinalize, return x.s.StepFinalize();),
    QV_STEP(kStepGetDeviceInfo, return x.s.StepGetDeviceInfo();),
    QV_STEP(kStepGetDeviceInfoFinalize, return x.s.StepFinalize();),
    QV_STEP(kStepGetDeviceMixedMediaVersion,
            return x.Flag(kServiceMixedMedia) ? x.s.ReadDeviceAttributeKey("ZQMixedMedia")
                                              : x.Jump(kStepGetDeviceSupportPhone);),
    QV_STEP(kStepGetDeviceMixedMediaVersionFinalize,
            return x.s.StepGetDeviceMixedMediaVersionFinalize();),
    QV_STEP(kStepGetDeviceEnableChapter, return x.s.ReadDeviceAttributeKey("ZQEnableChapter");),
    QV_STEP(kStepGetDeviceEnableChapterFinalize, return x.s.CapabilityFinalize(0x2);),
    QV_STEP(kStepGetDeviceEnableSubsetFinishing,
            return x.s.ReadDeviceAttributeKey("ZQEnableSubsetFinishing");),
    QV_STEP(kStepGetDeviceEnableSubsetFinishingFinalize, return x.s.CapabilityFinalize(0x4);),
    QV_STEP(kStepGetDeviceEnableMixedMediaInsertion,
            return x.s.ReadDeviceAttributeKey("ZQEnableMixedMediaInsertion");),
    QV_STEP(kStepGetDeviceEnableMixedMediaInsertionFinalize, return x.s.CapabilityFinalize(0x8);),
    QV_STEP(kStepGetDeviceEnableMixedMediaTabs,
            return x.s.ReadDeviceAttributeKey("ZQEnableMixedMediaTabs");),
    QV_STEP(kStepGetDeviceEnableMixedMediaTabsFinalize, return x.s.CapabilityFinalize(0x40);),
    QV_STEP(kStepGetDeviceChapterSeparation, return x.s.ReadDeviceAttributeKey("ZQChapterSep");),
    QV_STEP(kStepGetDeviceChapterSeparationFinalize, return x.s.CapabilityFinalize(0xE);),
    QV_STEP(kStepGetDeviceSupportPhone, return x.Flag(kServiceAttributes)
                                                   ? x.s.SupportPhone()
                                                   : x.Jump(kStepGetServerData);),
    QV_STEP(kStepGetDeviceSupportPhoneFinalize, return x.s.SupportPhoneFinalize();),
    QV_STEP(kStepReadMediaTypeInfo, return x.Flag(kServiceMediaTypes)
                                               ? x.s.ReadDeviceAttributeKey("ZQTabMedia")
                                               : x.Jump(kStepGetColumns);),
    QV_STEP(kStepReadMediaTypeInfoFinalize, return x.s.StepReadMediaTypeInfoFinalize();),
    QV_STEP(kStepGetColumns, return x.Flag(kServiceColumns) ? x.s.StepGetColumns()
                                                            : x.Jump(kStepBuildDeviceDictionaryLUT);),
    QV_STEP(kStepGetColumnsFinalize, return x.s.ColumnsFinalize();),
    QV_STEP(kStepBuildDeviceDictionaryLUT, return x.s.StepBuildDeviceDictionaryLUT();),
    QV_STEP(kStepBuildDeviceDictionaryLUTFinalize, return x.s.DictionaryFinalize();),
    QV_STEP(kStepGetDeviceInstallableOptionsKeys, return x.s.OptionKeys(x.again);),
    QV_STEP(kStepGetDeviceInstallableOptionsKeysFinalize, return x.s.OptionKeysFinalize();),
    QV_STEP(kStepGetDeviceInstallableOptionsDefaultValues,
            return x.s.StepGetInstallableOptionsDefaultValues();),
    QV_STEP(kStepGetDeviceInstallableOptionsDefaultValuesFinalize,
            return x.s.StepGetInstallableOptionsDefaultValuesFinalize();),
    QV_STEP(kStepGetDeviceInstallableOptionsDefaultValue,
            return x.s.StepGetInstallableOptionsDefaultValue();),
    QV_STEP(kStepGetDeviceInstallableOptionsDefaultValueFinalize,
            return x.s.StepGetInstallableOptionsDefaultValueFinalize();),
    QV_STEP(kStepGetDeviceMsg, return x.s.StepGetDeviceMsg();),
    QV_STEP(kStepGetDeviceMsgFinalize, return x.s.DeviceMessagesFinalize();),
    QV_STEP(kStepSetDeviceDataFinalize, return x.s.StepSetDeviceDataFinalize();),
    QV_STEP(kStepGetServerData, return x.s.StepGetServerData();),
    QV_STEP(kStepGetServerDataFinalize, return x.s.StepGetServerDataFinalize();),
    QV_STEP(kStepGetRipCount,
            return x.Flag(kServiceRips) ? x.s.RipCount() : x.Jump(kStepGetFeatureList);),
    QV_STEP(kStepGetRipCountFinalize, return x.s.RipCountFinalize();),
    QV_STEP(kStepGetRipInfo, return x.s.RipInfo();),
    QV_STEP(kStepGetRipInfoFinalize, return x.s.StepGetRipInfoFinalize();),
    QV_STEP(kStepGetFeatureList, return x.Flag(kServiceFeatures) ? x.s.StepGetFeatureList()
                                                                 : x.Jump(kStepOpenSessionJOBM);),
    QV_STEP(kStepGetFeatureListFinalize, return x.s.StepGetFeatureListFinalize();),
    QV_STEP(kStepOpenSessionJOBM,
            return x.Flag(kServiceJobSession) || x.Flag(kServiceSpecialEvents)
                       ? x.s.StepOpenSessionJOBM()
                       : x.Jump(kStepGetInstalledOptions);),
    QV_STEP(kStepOpenSessionJOBMFinalize, return x.s.FinalizeAndDestroy();),
    QV_STEP(kStepGetInstalledOptions, return x.Flag(kServiceInstalledOptions)
                                                 ? x.s.StepGetInstalledOptions()
                                                 : x.Jump(kStepOpenSessionACCT);),
    QV_STEP(kStepGetInstalledOptionsFinalize, return x.s.StepGetInstalledOptionsFinalize();),
    QV_STEP(kStepOpenSessionACCT, if (!x.Flag(kServiceAccounting)) return x.Jump(kStepOpenSessionFT);
            return x.s.StepOpenSessionACCT(x.done);),
    QV_STEP(kStepOpenSessionACCTFinalize, return x.s.FinalizeAndDestroy();),
    QV_STEP(kStepOpenSessionFT, return x.Flag(kServiceSpecialEvents)
                                           ? x.s.OpenFileTransfer()
                                           : x.Jump(kStepConnectTransactionFinalize);),
    QV_STEP(kStepOpenSessionFTFinalize, return x.s.StepFinalize();),
    QV_STEP(kStepCheckIfMediaServer, return x.s.ListRoot();),
    QV_STEP(kStepCheckIfMediaServerFinalize, return x.s.StepCheckIfMediaServerFinalize();),
    QV_STEP(kStepGetLogo, return x.s.StepGetLogo();),
    QV_STEP(kStepGetLogoFinalize, return x.s.GetLogoFinalize();),
    QV_STEP(kStepCloseSessionFT, return x.s.CloseFileTransfer();),
    QV_STEP(kStepCloseSessionFTFinalize, return x.s.CloseFileTransferFinalize();),
    QV_STEP(kStepOpenSessionSCAN, return x.s.Skip();),
    QV_STEP(kStepOpenSessionSCANFinalize, return x.s.Skip();),
    QV_STEP(kStepConnectTransactionFinalize, x.done = true; return x.s.Finish();),
};
#undef QV_STEP
static_assert(sizeof kSteps / sizeof kSteps[0] == kConnectStepCount, "one entry per step");
}  // namespace

const char* ConnectStepName(int step) {
  if (step == kStepError) return "kStepError";
  return step >= 0 && step < kConnectStepCount ? kSteps[step].name : nullptr;
}

int CComm_Corvane::Connect(CUserRequest& request) { return RunConnectStep(request); }

int CComm_Corvane::RunConnectStep(CUserRequest& r) {
  ConnectSteps s{*this, r};
  int result = 0;
  for (bool again = true; again;) {
    int step = r.stepIndex.load();
    if (m_stepObserver) m_stepObserver(step);
    if (step == kStepError) {
      r.state = kRequestFailed;
      return AP_ERROR_STEP_OUT_OF_ORDER;
    }
    if (step >= kConnectStepCount) {
      r.overallProgress = 100;
      return 0;
    }
    if (step < 0) {
      result = s.Skip();
      break;
    }
    StepRun run{s};
    result = kSteps[step].run(run);
    if (run.done) return result;
    again = run.again;
  }
  if (result != 0) r.state = kRequestFailed;
  return result;
}

}  // namespace zqn_ap_internal_framework
