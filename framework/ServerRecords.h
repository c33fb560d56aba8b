// Records exchanged with the server adapter's blocking operations (CComm). The
// caller creates them, the adapter fills them; the processor passes them on.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/String.h"

namespace zqn_ap_internal_framework {

// Keys of one attribute group (or category such as "dynamic") of a device:
// setting key (without "*") to its options as (option value, display text).
struct KeyOptionsRequest {
  std::string group;
  std::map<String, StringPairList> keys;
  int32_t deviceIndex = 0;
};
typedef KeyOptionsRequest KeysOptionsRequest;

// Server defaults of setting keys: key (without "*") to value, filled in place.
struct KeyDefaultsRequest {
  std::map<String, String> keys;
  int32_t deviceIndex = 0;
};

// Paper catalog: entry id (decimal text) to an entry the map's holder owns.
typedef std::map<String, PCMediaEntry*> PCMediaMap;
// Entries with nested member entries (families, or media with their rows).
struct PCMediaTree : PCMediaMap {};

struct PCTrayRow {
  int32_t level = -1;
  int32_t entryId = -1;  // the media id loaded in the tray
  String ppdKey;
  String trayName;
};
// Tray number to a row the map's holder owns.
typedef std::map<int32_t, PCTrayRow*> PCTrayMap;

// Deletes the entries of a catalog map with their member entries and empties
// it. A member that several families list is one entry: it is deleted once.
inline void ReleasePCMediaMap(PCMediaMap& map) {
  std::set<PCMediaEntry*> members;
  for (auto& item : map)
    if (item.second)
      for (auto& member : item.second->children)
        if (member.second) members.insert(member.second);
  for (auto& item : map) {
    members.erase(item.second);
    delete item.second;
  }
  for (PCMediaEntry* member : members) delete member;
  map.clear();
}

inline void ReleasePCTrayMap(PCTrayMap& map) {
  for (auto& item : map) delete item.second;
  map.clear();
}

// Variable-data masters: job id to (name, number, title).
struct DatavaneMaster {
  String name;
  String number;
  String title;
};
typedef std::map<String, DatavaneMaster> DatavaneMasterMap;

// Colour mode (or N-colour name) to its curve presets (name, display name).
typedef std::map<String, StringPairList> CurvePresetMap;

// N-colour name to its output profiles and the current one.
struct NColorProfileRecord {
  String currentProfile;
  std::vector<String> profiles;
};
typedef std::map<String, NColorProfileRecord> NColorOptionMap;

// One attribute default of a device.
struct AttributeDefaultRecord {
  String key;
  String value;
};

// A job-attribute write: narrow keys and values (position i belongs together)
// and the narrow job id.
struct JobAttributesRecord {
  std::vector<std::string> keys;
  std::vector<std::string> values;
  std::string jobId;
};

// Per-option properties of a device key: option to (property, value) pairs.
typedef std::map<String, StringPairList> KeyOptionMap;

// Plain callbacks handed to the client library (event record, context).
typedef void (*ClientEventCallback)(const void* event, void* context);
// The connection monitor's callback (notification text, context).
typedef void (*ClientNotificationCallback)(const char* text, void* context);

}  // namespace zqn_ap_internal_framework
