// The server's default values of setting keys in four passes (attribute
// defaults, colour-management defaults with the hold queue's values first,
// the control-bar and trapping feature classes, the mixed-media colour
// default), and the colour default of one key.
#include <cstring>

#include "corvane/cxp10.h"
#include "corvane/gasetup.h"
#include "corvane/zqn_color.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/DataActions.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
// The key text of a client-default key buffer (its name follows a marker).
std::string KeyOfBuffer(const char* buffer) {
  // The buffer holds at most 32 characters and may lack a terminator, so the length is bounded.
  // Text "*ABC" has length 4 and gives "ABC"; an empty buffer or a lone marker gives an empty key.
  std::size_t n = strnlen(buffer, 32);
  return n > 1 ? std::string(buffer + 1, n - 1) : std::string();
}

// The first text of a feature class value is exactly "YES".
bool FeatureClassEnabled(CorvaneSession* session, const char* featureClass, bool& read) {
  // The return value alone is ambiguous: false means "not enabled" as well as "could not be read".
  // Callers must test read before they act on it, as pass 3 does.
  char** texts = nullptr;
  int32_t count = 0;
  read = GA_getFeatureClassValue(session, featureClass, "ENABLED", &texts, &count, 0) == 0 &&
         texts != nullptr;
  bool yes = read && count > 0 && texts[0] && std::strcmp(texts[0], "YES") == 0;
  // Freed only after the comparison, because texts[0] points into this list.
  if (texts) freeStringList(texts, count);
  return yes;
}
}  // namespace

// Runs the passes in order on the same key map, so a later pass overwrites what an earlier one
// stored. The return code comes from the device list and becomes 0 once the colour walk has run; a
// failed attribute read in pass 1 does not change it.
int CComm_Corvane::BlockGetKeysDefaultValues(const String& name, KeyDefaultsRequest& request) {
  TicketUse t = UseTicket(name);
  if (!t) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneSession* attr = t->AttributeSession();
  if (!attr->handle) return AP_ERROR_SERVER_HANDLE_NULL;
  const wxMBConv& converter = t->ServerConverter();

  // Pass 1: attribute defaults, all keys at once or key by key.
  CDataActionCorvaneKeysDefaultValues action(request.keys, true);
  char** auxiliary = nullptr;
  int read = ATTR_getAvailableDefaults(attr, request.deviceIndex, action.keyTexts.data(),
                                       &action.values, &auxiliary, action.keyCount,
                                       &action.valueCount, 0);
  if (read == 0) {
    // Keys and values correspond by position, and the two counts can differ, so the loop stops at
    // the shorter one.
    for (int32_t i = 0; i < action.keyCount && i < action.valueCount; ++i) {
      const char* key = action.keyTexts[i];
      const char* value = action.values ? action.values[i] : nullptr;
      if (!key || !value) continue;
      auto it = request.keys.find(FromSystemText(key));
      if (it == request.keys.end()) continue;
      // The encoding depends on the key: profile keys go through the ICC name conversion, keys the
      // ticket lists as UTF-8 are decoded as such, and the rest use the server's converter.
      if (IsColourProfileKey(key)) it->second = IccNameFromServerText(value, converter);
      else if (t->IsUtf8Attribute(key)) it->second = FromUtf8(value);
      else it->second = StringFromServerText(value, converter);
    }
  } else if (read == CORVANE_E_NO_DATA) {
    // The bulk read had no data, so each key is asked for on its own. A key whose read fails keeps
    // the value the caller passed in.
    for (auto& entry : request.keys) {
      std::string key = entry.first.ToStdString();
      char* value = nullptr;
      if (ATTR_getDefault(attr, request.deviceIndex, key.c_str(), &value, nullptr, 0) == 0 && value)
        entry.second = StringFromServerText(value, converter);
      corvane_free(value);
    }
  }
  // The list is freed with the count the server returned, and the pointer is cleared so that
  // action does not go on holding a freed list.
  if (action.values) freeStringList(action.values, action.valueCount);
  action.values = nullptr;
  corvane_free(auxiliary);

  // Pass 2: colour-management defaults; a value on the hold queue comes first.
  CorvaneConnection* handle = t->Connection();
  if (!handle) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CDeviceNames devices(handle, false);
  int result = devices.Result();
  // A device index outside the list has no device name.
  std::string device = devices.Ok() ? devices.At(request.deviceIndex) : std::string();
  if (devices.Ok() && !device.empty()) {
    // Both numbers start at -1 and must have been changed by the version query, otherwise the walk
    // is skipped and result keeps the device list's code.
    int32_t major = -1, minor = -1;
    CLDF_query_api_version(handle, &major, &minor, 0);
    CorvaneSession colour{};
    CLDF_openSession(handle, device.c_str(), nullptr, nullptr, nullptr, nullptr, 2, &colour, 0);
    if (major != -1 && minor != -1) {
      CorvaneSession queue{};
      bool queueOpen = LP_openSession(handle, &queue, nullptr, 0) == 0;
      while (true) {
        // The walk advances first and then reads the key it stands on. A non-zero code from either
        // call ends the loop, which is also how the end of the keys shows.
        int walk = CLDF_setNextKey(&colour, 0);
        char buffer[32] = {0};
        if (walk == 0) walk = CLDF_getCurrentKey(&colour, buffer, 0);
        if (walk != 0) break;
        std::string key = KeyOfBuffer(buffer);
        char* candidate = nullptr;
        if (queueOpen) {
          char* held = nullptr;
          // An empty held text counts as no held value: it is freed and the colour default is read
          // instead. A non-empty one is handed to candidate, so the single free below covers both
          // sources.
          if (LP_getAttribute(&queue, "hold", key.c_str(), &held, 0) == 0 && held &&
              !FromUtf8(held).empty()) {
            candidate = held;
          } else {
            corvane_free(held);
            walk = CLDF_getDefaultValue(&colour, &candidate, 0);
          }
        }
        auto it = request.keys.find(FromUtf8(key.c_str()));
        if (walk == 0 && candidate && it != request.keys.end())
          it->second = IsColourProfileKey(key.c_str()) ? IccNameFromServerText(candidate, converter)
                                                      : StringFromServerText(candidate, converter);
        corvane_free(candidate);
        // Tested after the free, so a failed default read ends the walk without leaking its text.
        if (walk != 0) break;
      }
      if (queueOpen) LP_closeSession(&queue, 0);
      result = 0;
    }
    CLDF_closeSession(&colour, 0);
  }

  // Pass 3: the control-bar and trapping switches.
  CorvaneSession features{};
  if (GA_openSession(handle, &features, 0) == 0) {
    bool read = false;
    bool enabled = FeatureClassEnabled(&features, "CONTROLBAR", read);
    auto bar = request.keys.find("ZQControlBar");
    // Only an entry that already reads True or False, in whatever letter case, is replaced. An
    // entry with another text, such as an empty one, stays as it is.
    if (read && bar != request.keys.end() &&
        (CmpNoCaseChars(bar->second, L"False") == 0 || CmpNoCaseChars(bar->second, L"True") == 0))
      bar->second = enabled ? "True" : "False";
    enabled = FeatureClassEnabled(&features, "TRAPPING", read);
    // Indexing the map adds ZQTrapping even if the caller did not ask for it, unlike the
    // control-bar key, which is only updated.
    if (read) request.keys["ZQTrapping"] = enabled ? "True" : "False";
    GA_closeSession(&features, 0);
  }

  // Pass 4: the mixed-media colour default.
  auto mixed = request.keys.find("USEMIXEDMEDIA");
  if (mixed != request.keys.end()) {
    CorvaneSession colour{};
    CLDF_openSession(handle, device.c_str(), nullptr, nullptr, nullptr, nullptr, 2, &colour, 0);
    // The session is placed directly on the one key instead of walking to it. If the key or its
    // default cannot be read, the value from the earlier passes stays.
    if (CLDF_setCurrentKey(&colour, "USEMIXEDMEDIA", 0) == 0) {
      char* text = nullptr;
      if (CLDF_getDefaultValue(&colour, &text, 0) == 0 && text)
        mixed->second = StringFromServerText(text, converter);
      corvane_free(text);
    }
    CLDF_closeSession(&colour, 0);
  }
  return result;
}

// The return code tells only whether the colour session opened. When the key is unknown or has no
// default, value is left untouched and the code is still 0, so the caller should preset value.
int CComm_Corvane::BlockGetColourDefaultValue(const String& name, int device, String& value,
                                              const String& key) {
  TicketUse t = UseTicket(name);
  CorvaneConnection* handle = t ? t->Connection() : nullptr;
  CDeviceNames devices(handle, false);
  if (!devices.Ok() || devices.Count() == 0) return 9;
  std::string deviceName = devices.At(device, true);
  CorvaneSession colour{};
  int opened =
      CLDF_openSession(handle, deviceName.c_str(), nullptr, nullptr, nullptr, nullptr, 0, &colour, 0);
  if (opened == 0) {
    std::string k = ToSystemText(key);
    if (CLDF_setCurrentKey(&colour, k.c_str(), 0) == 0) {
      char* text = nullptr;
      if (CLDF_getDefaultValue(&colour, &text, 0) == 0 && text) value = FromSystemText(text);
      corvane_free(text);
    }
  }
  CLDF_closeSession(&colour, 0);
  return opened;
}

}  // namespace zqn_ap_internal_framework
