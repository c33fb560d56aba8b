// The server-data record: what the server data manager knows of one print
// server, handed to callers as the server-data XML. Plain values throughout;
// copies are deep.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "framework/String.h"

namespace zqsdm {


// Appends each pair of source to target in order; with unique, a pair whose
// key the target already holds is skipped.
void MergeStringPairs(const KeyValuePairList& source, KeyValuePairList& target, bool unique);

// A member of a paper-catalog family.
struct PCFamilyMember {
  std::map<String, StringPair> columns;  // column key -> (column key, value)
  KeyValuePairList values;               // printer-description key -> value
  String name;
};

// One paper-catalog medium.
struct PCMediaEntry {
  std::map<String, StringPair> columns;
  KeyValuePairList values;
  String name;
  bool inTray = false;
  std::map<String, PCFamilyMember> family;  // member media id -> member
};

struct SDMKeyOptions {
  String key;
  KeyValuePairList options;
};

struct SDMColorantProfiles {
  String defaultProfileId;
  std::vector<String> profileIds;
};

struct SDMTrayRow {
  int32_t level = -1;
  int32_t mediaId = -1;
  String ppdKey;
  String trayName;
};

struct SDMDatavaneMaster {
  String name;
  String number;
  String title;
};

struct SDMDeviceData {
  int32_t m_iDeviceID = 0;
  String m_szDeviceName;
  KeyValuePairList m_keyDefaults;
  std::map<String, SDMKeyOptions> m_mapOutsidePPD;
  std::map<String, SDMKeyOptions> m_mapHuecraftDynamic;
  KeyValuePairList m_installedOptions;

  void ClearData();
};

class CSDMData {
 public:
  CSDMData() = default;
  CSDMData(const CSDMData& other) { Assign(other); }
  CSDMData& operator=(const CSDMData& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  ~CSDMData() { Clear(); }

  void Assign(const CSDMData& other);
  // As the copy, taking other's contents; other is left to be destroyed.
  void Assign(CSDMData&& other);
  void Clear();
  void Reset(bool paperSize);
  void SetPaperCatalog(const std::map<String, PCMediaEntry>& media, KeyValuePairList& columns,
                       int32_t checksum, bool paperSize);
  void SetDevices(int32_t count, const String& deviceName);
  void ClearTrayRows() { m_mapTrayRows.clear(); }
  void ClearCurvePresets() { m_mapCurvePresets.clear(); }
  void ClearNColor() { m_NColor.clear(); }
  void ClearOutProfiles() { m_OutProfilesWithId.clear(); }
  void ClearColorantProfiles() { m_mapColorantProfiles.clear(); }
  void ClearLCDKeys() { m_LCDKeys.clear(); }
  void ClearSizeCatalog() {
    m_mapSizeCatalogInfo.clear();
    m_SizeCatalogOrder.clear();
  }
  void ClearDeviceData();
  // Null when no device has that id.
  const KeyValuePairList* FindDeviceKeyDefaults(int32_t deviceId) const;

  String m_szAppSessionID = "default";
  String m_szLocale = "en";
  String m_szEncoding;
  String m_szServer;
  String m_szUserName;
  String m_szPassword;  // memory only: never written out
  std::vector<String> m_ppdLocations;
  std::vector<String> m_pddLocations;
  std::vector<String> m_spclLocations;
  std::vector<String> m_uiconfLocations;
  std::vector<String> m_jobtagconfLocations;
  std::vector<String> m_PCFavoriteLocations;
  String m_szControlScope = "Driver";
  int32_t m_iDataFlags = 0;
  int32_t m_iPCChecksum = -1;
  std::map<String, PCMediaEntry> m_mapPCMedia;
  KeyValuePairList m_PCColumns;
  bool m_bPCPaperSize = true;
  std::vector<SDMDeviceData> m_devices;
  std::map<String, SDMDatavaneMaster> m_mapDatavaneMasters;
  std::map<uint32_t, SDMTrayRow> m_mapTrayRows;
  std::map<String, KeyValuePairList> m_mapCurvePresets;
  KeyValuePairList m_NColor;
  KeyValuePairList m_OutProfilesWithId;
  std::map<String, SDMColorantProfiles> m_mapColorantProfiles;
  KeyValuePairList m_LCDKeys;
  std::map<String, KeyValuePairList> m_mapSizeCatalogInfo;
  std::vector<String> m_SizeCatalogOrder;
  bool m_bPCFamilySupported = false;
};

}  // namespace zqsdm
