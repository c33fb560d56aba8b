#include "serverdatamanager/zqsdm/SDMData.h"

#include <algorithm>

namespace zqsdm {

void MergeStringPairs(const KeyValuePairList& source, KeyValuePairList& target, bool unique) {
  KeyValuePairList copy(source);  // the source may be the target
  for (const StringPair& p : copy) {
    if (unique && std::any_of(target.begin(), target.end(),
                              [&](const StringPair& t) { return t.key == p.key; }))
      continue;
    target.push_back(p);
  }
}

void SDMDeviceData::ClearData() {
  m_keyDefaults.clear();
  m_mapOutsidePPD.clear();
  m_mapHuecraftDynamic.clear();
  m_installedOptions.clear();
}

void CSDMData::Assign(const CSDMData& o) {
  if (this == &o) return;
  Clear();
  m_szAppSessionID = o.m_szAppSessionID;
  m_szLocale = o.m_szLocale;
  m_szEncoding = o.m_szEncoding;
  m_szServer = o.m_szServer;
  m_szUserName = o.m_szUserName;
  m_szPassword = o.m_szPassword;
  m_ppdLocations = o.m_ppdLocations;
  m_pddLocations = o.m_pddLocations;
  m_spclLocations = o.m_spclLocations;
  m_uiconfLocations = o.m_uiconfLocations;
  m_jobtagconfLocations = o.m_jobtagconfLocations;
  m_PCFavoriteLocations = o.m_PCFavoriteLocations;
  m_szControlScope = o.m_szControlScope;
  m_iDataFlags = o.m_iDataFlags;
  m_iPCChecksum = o.m_iPCChecksum;
  m_mapPCMedia = o.m_mapPCMedia;
  m_PCColumns = o.m_PCColumns;
  m_bPCPaperSize = o.m_bPCPaperSize;
  m_devices = o.m_devices;
  m_mapDatavaneMasters = o.m_mapDatavaneMasters;
  m_mapTrayRows = o.m_mapTrayRows;
  m_mapCurvePresets = o.m_mapCurvePresets;
  m_NColor = o.m_NColor;
  m_OutProfilesWithId = o.m_OutProfilesWithId;
  m_mapColorantProfiles = o.m_mapColorantProfiles;
  m_LCDKeys = o.m_LCDKeys;
  m_mapSizeCatalogInfo = o.m_mapSizeCatalogInfo;
  m_SizeCatalogOrder = o.m_SizeCatalogOrder;
  m_bPCFamilySupported = o.m_bPCFamilySupported;
}

void CSDMData::Clear() {
  m_szAppSessionID.clear();
  m_szLocale.clear();
  m_szEncoding.clear();
  m_szServer.clear();
  m_szUserName.clear();
  m_szPassword.clear();
  m_ppdLocations.clear();
  m_pddLocations.clear();
  m_spclLocations.clear();
  m_uiconfLocations.clear();
  m_jobtagconfLocations.clear();
  m_PCFavoriteLocations.clear();
  Reset(m_bPCPaperSize);
  m_mapTrayRows.clear();
  ClearDeviceData();
  m_mapCurvePresets.clear();
  m_OutProfilesWithId.clear();
  m_mapColorantProfiles.clear();
  ClearSizeCatalog();
}

void CSDMData::Reset(bool paperSize) {
  m_mapPCMedia.clear();
  m_PCColumns.clear();
  m_bPCPaperSize = paperSize;
  m_iPCChecksum = -1;
  m_bPCFamilySupported = false;
}

void CSDMData::SetPaperCatalog(const std::map<String, PCMediaEntry>& media,
                               KeyValuePairList& columns, int32_t checksum, bool paperSize) {
  Reset(paperSize);
  for (const auto& m : media) m_mapPCMedia.insert(m);
  m_PCColumns = columns;
  m_bPCPaperSize = paperSize;
  m_iPCChecksum = checksum;
  columns.clear();
}

void CSDMData::SetDevices(int32_t count, const String& deviceName) {
  for (auto* list : {&m_ppdLocations, &m_pddLocations, &m_spclLocations, &m_uiconfLocations,
                     &m_jobtagconfLocations, &m_PCFavoriteLocations})
    list->clear();
  for (int32_t i = 0; i < count; ++i) {
    if (m_devices.size() < static_cast<std::size_t>(i) + 1) {
      SDMDeviceData d;
      d.m_iDeviceID = i;
      d.m_szDeviceName = deviceName;
      m_devices.push_back(d);
    }
    for (auto* list : {&m_ppdLocations, &m_pddLocations, &m_spclLocations, &m_uiconfLocations,
                       &m_jobtagconfLocations, &m_PCFavoriteLocations})
      list->push_back(String());
  }
}

void CSDMData::ClearDeviceData() {
  for (SDMDeviceData& d : m_devices) d.ClearData();
}

const KeyValuePairList* CSDMData::FindDeviceKeyDefaults(int32_t deviceId) const {
  for (const SDMDeviceData& d : m_devices)
    if (d.m_iDeviceID == deviceId) return &d.m_keyDefaults;
  return nullptr;
}

}  // namespace zqsdm
