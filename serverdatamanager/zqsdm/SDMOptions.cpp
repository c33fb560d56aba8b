// Device options the printer description lacks (installed options, dynamic
// and colour-management keys), variable-data masters and curve presets,
// merged into a server-data record; and the two requests that hand the
// colour-management keys of one device and the masters out as XML text.
#include <memory>

#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

constexpr int32_t kOptionsWriterFailed = 7151;

// Fetched keys replace the option lists of the keys they name; others stay.
void OptionsMerge(const std::map<String, StringPairList>& fetched, std::map<String, SDMKeyOptions>& target) {
  // With A and B in the target and B and C fetched, A stays, B gets the new list and C is added. A
  // key fetched with an empty list ends up with no options.
  for (const auto& k : fetched) {
    SDMKeyOptions& entry = target[k.first];
    entry.key = k.first;
    entry.options.assign(k.second.begin(), k.second.end());
  }
}

int32_t OptionsHandOut(CSDMData& record, int32_t mask, int32_t device, QVChar16** out) {
  String text;
  CSDMDataXMLWriter writer(&record);
  if (writer.WriteToText(text, mask, device) != 0) return kOptionsWriterFailed;
  // CopyTextToSdmBlock stores UTF-16 units, so the XML declaration has to name that encoding, or a
  // parser would misread the block.
  text.Replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
  text.Replace("encoding=\"utf-8\"", "encoding=\"UTF-16\"");
  return CopyTextToSdmBlock(text, out) ? 0 : SDM_OUT_OF_MEMORY;
}

}  // namespace

// Works on a record of its own, so the shared one is not changed and its lock is held only to copy
// the server name, not during the request. On success the caller owns the block and frees it with
// SDMFreeTyped.
int32_t CSDMToAP::GetHuecraftKeysXML(int32_t device, QVChar16** out) {
  if (!out || device < 0) return SDM_INVALID;
  CSDMData fresh;
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    if (!m_pSDMData) return SDM_INVALID;
    fresh.m_szServer = m_pSDMData->m_szServer;
  }
  // The index must exist in the fresh record: for device 2, three devices are asked for, with
  // indices 0 to 2.
  fresh.SetDevices(device + 1, String());
  if (int32_t rc = UpdateHuecraftOptions(&fresh, device)) return rc;
  return OptionsHandOut(fresh, kMaskDeviceDefaults, device, out);
}

int32_t CSDMToAP::GetDatavaneNamesXML(QVChar16** out) {
  if (!out) return SDM_INVALID;
  CSDMData fresh;
  String server;
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    if (!m_pSDMData) return SDM_INVALID;
    server = m_pSDMData->m_szServer;
  }
  if (int32_t rc = UpdateDatavaneMasters(server, fresh.m_mapDatavaneMasters)) return rc;
  // This request concerns no single device, so -1 stands in for the index.
  return OptionsHandOut(fresh, kMaskServerData, -1, out);
}

int32_t CSDMToAP::UpdateInstallableOptions(CSDMData* record, bool readDefaults) {
  if (!record) return SDM_INVALID;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  CDataSourceUserInfo info;
  // A failure here or while the defaults are read returns before the record is touched.
  int rc = ap->GetServerUserInfo(record->m_szServer, info);
  if (rc != 0) return TranslateResultCode(rc);
  // The defaults come from the server each time, so a lost connection shows
  // here (untranslated: the callers look for -9 and -102).
  for (std::size_t j = 0; readDefaults && j < info.valueMaps.size(); ++j)
    if (int read = ap->GetInstallableOptionDefaults(record->m_szServer, static_cast<int>(j), info.valueMaps[j]))
      return read;
  // Device i takes value map i. With three devices and two maps the third device ends with an
  // empty list, since each list is cleared before the check; clearing also keeps a repeated call
  // from doubling the entries.
  for (std::size_t i = 0; i < record->m_devices.size(); ++i) {
    KeyValuePairList& installed = record->m_devices[i].m_installedOptions;
    installed.clear();
    if (i >= info.valueMaps.size()) continue;
    for (const auto& entry : info.valueMaps[i])
      installed.push_back(StringPair(String::FromUtf8(entry.first), String::FromUtf8(entry.second)));
  }
  return 0;
}

// Stops at the first device that fails: devices before it have their new map, while it and those
// after it keep the old one.
int32_t CSDMToAP::UpdateDynamicOptions(CSDMData* record) {
  if (!record || record->m_devices.empty()) return SDM_INVALID;
  for (std::size_t i = 0; i < record->m_devices.size(); ++i) {
    KeyOptionsRequest request;
    request.deviceIndex = static_cast<int32_t>(i);
    int rc = CApplicationProcessor::Instance()->BlockGetDynamicKeysOptions(record->m_szServer, request);
    if (rc != 0) return TranslateResultCode(rc);
    std::map<String, SDMKeyOptions>& map = record->m_devices[i].m_mapHuecraftDynamic;
    // The whole map is rebuilt, not merged. Keys put there by UpdateHuecraftOptions,
    // UpdateColorKeyOptions or UpdateTUProfileOptions are lost, so those have to run after this
    // method.
    map.clear();
    for (const auto& k : request.keys) {
      // A key without options gets no entry at all.
      if (k.second.empty()) continue;
      SDMKeyOptions& entry = map[k.first];
      entry.key = k.first;
      entry.options.assign(k.second.begin(), k.second.end());
    }
  }
  return 0;
}

// Fetches options and default values in one request. The options go through OptionsMerge, the
// defaults into the device's own list; an error code is returned as the server call gave it, with
// the record unchanged.
int32_t CSDMToAP::UpdateHuecraftOptions(CSDMData* record, int32_t device) {
  if (!record || device < 0 || static_cast<std::size_t>(device) >= record->m_devices.size()) return SDM_INVALID;
  KeyOptionsRequest request;
  request.deviceIndex = device;
  std::map<String, String> defaults;
  int rc = CApplicationProcessor::Instance()->BlockGetHuecraftKeys(record->m_szServer, request, defaults);
  if (rc != 0) return rc;
  SDMDeviceData& entry = record->m_devices[static_cast<std::size_t>(device)];
  OptionsMerge(request.keys, entry.m_mapHuecraftDynamic);
  for (const auto& d : defaults) {
    bool found = false;
    // An existing default is changed in place, which keeps its position in the list; a new key
    // goes to the end, so no key is added twice.
    for (StringPair& p : entry.m_keyDefaults)
      if (p.key == d.first) {
        p.value = d.second;
        found = true;
        break;
      }
    if (!found) entry.m_keyDefaults.push_back(StringPair(d.first, d.second));
  }
  return 0;
}

// A device that fails does not stop the loop, and the code returned is that of the last device.
int32_t CSDMToAP::UpdateHuecraftOptionsAllDevices(CSDMData* record) {
  if (!record || record->m_devices.empty()) return SDM_INVALID;
  int32_t rc = 0;
  for (std::size_t i = 0; i < record->m_devices.size(); ++i)
    rc = UpdateHuecraftOptions(record, static_cast<int32_t>(i));
  return rc;
}

// Merges into the same map as the dynamic options, replacing only the keys the answer names.
int32_t CSDMToAP::UpdateColorKeyOptions(CSDMData* record, int32_t device) {
  if (!record || device < 0 || static_cast<std::size_t>(device) >= record->m_devices.size()) return SDM_INVALID;
  KeyOptionsRequest request;
  request.deviceIndex = device;
  int rc = CApplicationProcessor::Instance()->GetOutputProfileOptions(record->m_szServer, request);
  if (rc != 0) return rc;
  OptionsMerge(request.keys, record->m_devices[static_cast<std::size_t>(device)].m_mapHuecraftDynamic);
  return 0;
}

// Takes a bare device list, so the names are asked of the adapter's own server and not of a
// record's.
int32_t CSDMToAP::UpdateTUProfileOptions(std::vector<SDMDeviceData>* devices, int32_t device, bool waitFirst) {
  if (!devices || device < 0 || static_cast<std::size_t>(device) >= devices->size()) return SDM_INVALID;
  if (waitFirst)
    if (int32_t wait = WaitForConnection()) return wait;
  std::vector<String> names;
  int rc = CApplicationProcessor::Instance()->GetFimResourceNames(m_szServer, false, names, device);
  if (rc != 0) return rc;
  SDMDeviceData& entry = (*devices)[static_cast<std::size_t>(device)];
  // Both keys get the same names, each serving as key and as display value. The entries are made
  // when absent, and the lists are emptied first so that a second call adds no duplicates.
  for (const char* key : {"ZQTUProfileBody", "ZQTUProfileCover"}) {
    SDMKeyOptions& options = entry.m_mapHuecraftDynamic[key];
    options.key = key;
    options.options.clear();
    for (const String& name : names) options.options.push_back(StringPair(name, name));
  }
  return 0;
}

int32_t CSDMToAP::UpdateTUProfileOptionsAllDevices(std::vector<SDMDeviceData>* devices, bool waitFirst) {
  // Held through all the requests, and through the waits for the connection if those are asked
  // for; other threads that need the server data wait as long.
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  if (!devices || devices->empty()) return SDM_INVALID;
  int32_t rc = 0;
  for (std::size_t i = 0; i < devices->size(); ++i)
    rc = UpdateTUProfileOptions(devices, static_cast<int32_t>(i), waitFirst);
  return rc;
}

// The names are fetched into a local map without the lock, and the masters are exchanged under it.
// A failed request therefore leaves the old masters, and the lock is not held while the server
// answers.
int32_t CSDMToAP::UpdateDatavaneMasters(const String& server, std::map<String, SDMDatavaneMaster>& masters) {
  DatavaneMasterMap fetched;
  int rc = CApplicationProcessor::Instance()->BlockGetDatavaneNames(server, fetched);
  if (rc != 0) return rc;
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  masters.clear();
  for (const auto& m : fetched) {
    SDMDatavaneMaster& entry = masters[m.first];
    entry.name = m.second.name;
    entry.number = m.second.number;
    entry.title = m.second.title;
  }
  return rc;
}

int32_t CSDMToAP::CopyDatavaneMasters(CSDMData* record) {
  if (!record) return SDM_INVALID;
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  // Makes no request; it takes over what the shared record already has. Without a shared record,
  // or when given that very record, nothing is copied and the result is still 0.
  if (m_pSDMData && m_pSDMData != record) record->m_mapDatavaneMasters = m_pSDMData->m_mapDatavaneMasters;
  return 0;
}

int32_t CSDMToAP::UpdateCurvePreset(CSDMData* record) {
  if (!record) return SDM_INVALID;
  // The old presets go before the request, so after a failure the record holds only what the call
  // delivered, not the earlier state.
  record->ClearCurvePresets();
  CurvePresetMap presets;
  int rc = CApplicationProcessor::Instance()->BlockGetCurvePreset(record->m_szServer, presets);
  for (const auto& p : presets) record->m_mapCurvePresets[p.first].assign(p.second.begin(), p.second.end());
  return TranslateResultCode(rc);
}

}  // namespace zqsdm
