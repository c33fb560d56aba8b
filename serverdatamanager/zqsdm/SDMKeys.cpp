// Device key requests on the cached record: server defaults of setting keys,
// the options of keys the printer description lacks, and the device-link
// colour profiles of a device.
#include <memory>
#include <mutex>

#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

// The state of the adapter as the key requests answer it: 0 when ready.
int32_t KeysState(CSDMToAP* adapter, bool hasRecord) {
  switch (adapter->State()) {
    case 0:
      return SDM_NOT_CONNECTED;
    case 1:
      return SDM_CONNECTING;
    case 3:
      return SDM_INIT_FAILED;
    // State 2 alone can answer 0, and only when the caller found a record. Without one it answers
    // SDM_NO_DATA, so a caller that goes on after 0 has had a record to copy from.
    case 2:
      return hasRecord ? 0 : SDM_NO_DATA;
    default:
      return SDM_NO_DATA;
  }
}

}  // namespace

// The request runs once as it is; only AP_ERROR_DATA_SOURCE_NOT_FOUND leads to a connection and a
// second run, so the request must bear being run twice. connectFailed tells a negative
// ConnectServer result from one of the request itself, since both come back as the return value.
int32_t CSDMToAP::WithTemporaryConnection(const String& user, const String& password,
                                          const std::function<int()>& request, bool& connectFailed) {
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  connectFailed = false;
  int rc = request();
  if (rc != AP_ERROR_DATA_SOURCE_NOT_FOUND) return rc;
  int connected = ap->ConnectServer(m_szServer, user, password, true, m_szLocale);
  if (connected < 0) {
    connectFailed = true;
    return connected;
  }
  rc = request();
  // The disconnect follows the second run whatever it returned, so that the connection opened here
  // does not stay behind after a failed request.
  ap->DisconnectServer(m_szServer, true);
  return rc;
}

// The work goes in three steps: copy credentials and defaults under the lock, ask the server
// without it, then write the answer to the caller's array and, under the lock again, to the
// record. Holding the lock across the request would block other users of the record for as long as
// the server takes.
int32_t CSDMToAP::UpdateKeysDefaultValues(int64_t device, KeyValueArray* keys) {
  if (!keys) return SDM_INVALID;
  if (m_szServer.empty()) return SDM_NO_SERVER;
  // Only what the request needs is copied out of the record (the whole
  // record of a long catalog would be held twice); the record takes the
  // answer in place, under the lock.
  bool hasRecord;
  std::size_t devices = 0;
  String user, password;
  KeyValuePairList defaults;
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    hasRecord = m_pSDMData != nullptr;
    if (hasRecord) {
      devices = m_pSDMData->m_devices.size();
      user = m_pSDMData->m_szUserName;
      password = m_pSDMData->m_szPassword;
      // A bad index must not reach the vector here; it leaves the defaults empty and is reported
      // after the lock is released.
      if (device >= 0 && device < static_cast<int64_t>(devices))
        defaults = m_pSDMData->m_devices[static_cast<std::size_t>(device)].m_keyDefaults;
    }
  }
  // The state is tested before the index: without a record the device count is 0, and each index
  // would be reported as SDM_BAD_DEVICE instead of the real cause.
  if (int32_t state = KeysState(this, hasRecord)) return state;
  if (device < 0 || device >= static_cast<int64_t>(devices)) return SDM_BAD_DEVICE;

  KeyValuePairList asked = FromKeyValueArray(keys);
  KeyDefaultsRequest request;
  request.deviceIndex = static_cast<int32_t>(device);
  {
    uint64_t count = keys->count;
    // Both bounds are needed: FromKeyValueArray gives an empty list for a null pair array, even
    // when the count is not 0.
    for (uint64_t i = 0; i < count && i < asked.size(); ++i) {
      const String& key = asked[i].key;
      // For a key listed twice the first entry decides which value is sent.
      if (request.keys.count(key)) continue;
      bool known = false;
      for (const StringPair& p : defaults)
        if (p.key == key) known = true;
      const bool given = keys->pairs && keys->pairs[i].value != nullptr;
      // The caller's value is sent only for a key the record already has and with a value pointer
      // that is not null. With "A" known, a pair "A"/"x" sends "x", while "B"/"x" with "B" unknown
      // sends an empty text.
      request.keys[key] = known && given ? asked[i].value : String();
    }
  }
  int rc = 0;
  bool answered = false;
  if (!request.keys.empty()) {
    bool connectFailed = false;
    rc = WithTemporaryConnection(user, password, [&] {
      return CApplicationProcessor::Instance()->BlockGetKeysDefaultValues(m_szServer, request);
    }, connectFailed);
    if (connectFailed) return TranslateResultCode(rc);
    if (rc == 0) {
      answered = true;
      // After a successful request the map holds the answers. They replace the values of known
      // keys in the copied defaults, and new keys are appended, so defaults of keys not asked for
      // are kept.
      for (const auto& k : request.keys) {
        bool found = false;
        for (StringPair& p : defaults)
          if (p.key == k.first) {
            p.value = k.second;
            found = true;
          }
        if (!found) defaults.push_back(StringPair(k.first, k.second));
      }
      // This walks the asked list and not the request map, so that a key listed twice gets a block
      // of its own in both entries; a shared block would have two owners.
      for (uint64_t i = 0; i < keys->count && i < asked.size(); ++i) {
        for (const StringPair& p : defaults) {
          if (p.key != asked[i].key) continue;
          QVChar16* block = nullptr;
          // The new text is allocated before the old value is freed, so a failed allocation leaves
          // the caller's old value in place. The other branch frees a copy that has no pair array
          // to go to, and does nothing for null.
          if (CopyTextToSdmBlock(p.value, &block) && keys->pairs) {
            SDMFreeTyped(keys->pairs[i].value);
            keys->pairs[i].value = block;
          } else {
            SDMFreeTyped(block);
          }
          break;
        }
      }
    }
  }
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    // The record of now (a refresh meanwhile may have replaced it) takes the
    // answer.
    if (answered && m_pSDMData && static_cast<std::size_t>(device) < m_pSDMData->m_devices.size())
      m_pSDMData->m_devices[static_cast<std::size_t>(device)].m_keyDefaults = std::move(defaults);
    // The update is taken as the record's text: it is no new server data
    // (its text, which nothing read, is no longer written and kept).
    m_bNewData = m_pSDMData == nullptr;
  }
  return TranslateResultCode(rc);
}

int32_t CSDMToAP::UpdateKeysOptionsOutsidePPD(const QVChar16* name, int32_t device, const QVChar16* keyTexts) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!keyTexts) return SDM_INVALID;
  if (int32_t state = StateTest()) return state;
  KeyOptionsRequest request;
  request.group = name ? std::string(qvtext::FromUtf16(name).mb_str(wxConvLibc)) : std::string();
  request.deviceIndex = device;
  // The keys come as texts that each end in a zero unit, with an empty text closing the list:
  // "A\0B\0\0" gives the keys "A" and "B", and an empty list gives none.
  for (const QVChar16* p = keyTexts; *p;) {
    std::u16string key;
    while (*p) key.push_back(*p++);
    // This steps over the terminator of the key just read; without it the loop would take that
    // zero for the end of the list.
    ++p;
    // Indexing alone creates the entry with no options yet, and a repeated key falls onto the same
    // entry.
    request.keys[String(qvtext::FromUtf16(key.c_str()))];
  }
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  int rc = ap->BlockGetKeysOptionsOutsidePPD(m_szServer, request, true);
  std::unique_ptr<CSDMData> copy(new CSDMData());
  CopySDMData(*copy);
  // The same connect, repeat and disconnect sequence as in WithTemporaryConnection, with the
  // credentials taken from the copied record.
  if (rc == AP_ERROR_DATA_SOURCE_NOT_FOUND) {
    int connected = ap->ConnectServer(m_szServer, copy->m_szUserName, copy->m_szPassword, true, m_szLocale);
    if (connected < 0) return TranslateResultCode(connected);
    rc = ap->BlockGetKeysOptionsOutsidePPD(m_szServer, request, true);
    ap->DisconnectServer(m_szServer, true);
  }
  // This result goes before the server's: an index outside the copied record answers
  // SDM_BAD_DEVICE whatever rc holds.
  if (device < 0 || static_cast<std::size_t>(device) >= copy->m_devices.size()) return SDM_BAD_DEVICE;
  std::map<String, SDMKeyOptions> map;
  for (const auto& k : request.keys) {
    // Keys that came back without options are left out, and GetKeysOptionsOutsidePPD then answers
    // SDM_NOTHING_FOUND for them.
    if (k.second.empty()) continue;
    SDMKeyOptions options;
    options.key = k.first;
    options.options.assign(k.second.begin(), k.second.end());
    map[k.first] = options;
  }
  // A non-empty answer replaces the device's whole map, while an empty one keeps the earlier map.
  // The index is tested again because the record may have changed since it was copied.
  if (!map.empty()) {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    if (m_pSDMData && static_cast<std::size_t>(device) < m_pSDMData->m_devices.size())
      m_pSDMData->m_devices[static_cast<std::size_t>(device)].m_mapOutsidePPD = map;
  }
  return TranslateResultCode(rc);
}

// Answers from the map that UpdateKeysOptionsOutsidePPD stored, so that call has to come first for
// the device and key.
int32_t CSDMToAP::GetKeysOptionsOutsidePPD(int32_t device, const QVChar16* key, KeyValueArray** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!key || !out) return SDM_INVALID;
  if (int32_t state = StateTest()) return state;
  std::map<String, SDMKeyOptions> map;
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    if (!m_pSDMData) return SDM_NO_DATA;
    if (device < 0 || static_cast<std::size_t>(device) >= m_pSDMData->m_devices.size()) return SDM_BAD_DEVICE;
    // The map is copied so that the lookup and the allocations of the result run without the lock.
    map = m_pSDMData->m_devices[static_cast<std::size_t>(device)].m_mapOutsidePPD;
  }
  auto it = map.find(qvtext::FromUtf16(key));
  if (it == map.end() || it->second.options.empty()) return SDM_NOTHING_FOUND;
  return ToKeyValueArray(it->second.options, out);
}

// The profiles are requested anew on each call and are not put into the record. On success the
// caller owns the array and frees it as one typed block.
int32_t CSDMToAP::GetDeviceLinkProfiles(int32_t device, KeyValueArray** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out) return SDM_INVALID;
  if (int32_t state = StateTest()) return state;
  StringPairList profiles;
  int rc = CApplicationProcessor::Instance()->GetDeviceLinkProfiles(m_szServer, device, profiles);
  if (rc != 0) return TranslateResultCode(rc);
  return ToKeyValueArray(profiles, out);
}

}  // namespace zqsdm
