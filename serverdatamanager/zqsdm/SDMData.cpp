/*
 * Copies, moves, fills and empties the record of one server's login, file locations, paper
 * catalogue and per-device data, and merges key/value lists. Both Assign overloads share
 * AssignFields, which clears the target and then takes the fields one by one, so a new field has
 * to be added there by hand. Clear is built from smaller resets that can also run alone. Devices
 * outlive a Clear: their contents go, but their entries stay until an Assign replaces the list.
 * Nothing here locks, so callers must serialise access to a shared record.
 */
#include "serverdatamanager/zqsdm/SDMData.h"

#include <algorithm>
#include <utility>

namespace zqsdm {

// With unique set, the first value of a key wins: merging a=2, b=3 into a=1 gives a=1, b=3, and
// without it a=1, a=2, b=3. The test runs against the growing target, so duplicates within the
// source collapse too.
void MergeStringPairs(const KeyValuePairList& source, KeyValuePairList& target, bool unique) {
  KeyValuePairList copy(source);  // the source may be the target
  for (const StringPair& p : copy) {
    if (unique && std::any_of(target.begin(), target.end(),
                              [&](const StringPair& t) { return t.key == p.key; }))
      continue;
    target.push_back(p);
  }
}

// Leaves the device's id and name alone, so FindDeviceKeyDefaults still finds it and returns an
// empty list.
void SDMDeviceData::ClearData() {
  m_keyDefaults.clear();
  m_mapOutsidePPD.clear();
  m_mapHuecraftDynamic.clear();
  m_installedOptions.clear();
}

namespace {

// Every field Assign takes, copied from a record or moved from one about to go.
template <typename Source>
void AssignFields(CSDMData& to, Source&& o) {
  to.Clear();
  // Forwarding the same record again for each field is sound because only the named member is
  // moved from, and each member is taken once. A const source is copied instead.
  to.m_szAppSessionID = std::forward<Source>(o).m_szAppSessionID;
  to.m_szLocale = std::forward<Source>(o).m_szLocale;
  to.m_szEncoding = std::forward<Source>(o).m_szEncoding;
  to.m_szServer = std::forward<Source>(o).m_szServer;
  to.m_szUserName = std::forward<Source>(o).m_szUserName;
  to.m_szPassword = std::forward<Source>(o).m_szPassword;
  to.m_ppdLocations = std::forward<Source>(o).m_ppdLocations;
  to.m_pddLocations = std::forward<Source>(o).m_pddLocations;
  to.m_spclLocations = std::forward<Source>(o).m_spclLocations;
  to.m_uiconfLocations = std::forward<Source>(o).m_uiconfLocations;
  to.m_jobtagconfLocations = std::forward<Source>(o).m_jobtagconfLocations;
  to.m_PCFavoriteLocations = std::forward<Source>(o).m_PCFavoriteLocations;
  to.m_szControlScope = std::forward<Source>(o).m_szControlScope;
  to.m_iDataFlags = std::forward<Source>(o).m_iDataFlags;
  to.m_iPCChecksum = std::forward<Source>(o).m_iPCChecksum;
  to.m_mapPCMedia = std::forward<Source>(o).m_mapPCMedia;
  to.m_PCColumns = std::forward<Source>(o).m_PCColumns;
  to.m_bPCPaperSize = std::forward<Source>(o).m_bPCPaperSize;
  to.m_devices = std::forward<Source>(o).m_devices;
  to.m_mapDatavaneMasters = std::forward<Source>(o).m_mapDatavaneMasters;
  to.m_mapTrayRows = std::forward<Source>(o).m_mapTrayRows;
  to.m_mapCurvePresets = std::forward<Source>(o).m_mapCurvePresets;
  to.m_NColor = std::forward<Source>(o).m_NColor;
  to.m_OutProfilesWithId = std::forward<Source>(o).m_OutProfilesWithId;
  to.m_mapColorantProfiles = std::forward<Source>(o).m_mapColorantProfiles;
  to.m_LCDKeys = std::forward<Source>(o).m_LCDKeys;
  to.m_mapSizeCatalogInfo = std::forward<Source>(o).m_mapSizeCatalogInfo;
  to.m_SizeCatalogOrder = std::forward<Source>(o).m_SizeCatalogOrder;
  to.m_bPCFamilySupported = std::forward<Source>(o).m_bPCFamilySupported;
}

}  // namespace

void CSDMData::Assign(const CSDMData& o) {
  // AssignFields clears its target first, so without this test assigning a record to itself would
  // wipe it.
  if (this != &o) AssignFields(*this, o);
}

// The source's strings and containers are left valid but with unspecified contents. Clear or
// refill them before using that record again.
void CSDMData::Assign(CSDMData&& o) {
  if (this != &o) AssignFields(*this, std::move(o));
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
  // Passes the current flag back in, so the paper catalogue is emptied while the paper-size
  // setting survives.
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

// Takes over the columns: the caller's list is empty on return. Neither argument may be this
// record's own member, since Reset empties those before they are read. Reset also turns
// m_bPCFamilySupported off, so it has to be set again after this call.
void CSDMData::SetPaperCatalog(const std::map<String, PCMediaEntry>& media,
                               KeyValuePairList& columns, int32_t checksum, bool paperSize) {
  Reset(paperSize);
  for (const auto& m : media) m_mapPCMedia.insert(m);
  m_PCColumns = columns;
  m_bPCPaperSize = paperSize;
  m_iPCChecksum = checksum;
  columns.clear();
}

// Leaves each of the six location lists with exactly count empty entries, one per device index.
// The device list only grows: with one device and count 3, ids 1 and 2 are added under the given
// name and device 0 keeps its name and data, while with three devices and count 1 all three
// remain.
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

// Searches by id, not by position, and gives null for an unknown one. The pointer leads into
// m_devices, so it must not be kept across SetDevices or Assign, which can reallocate or replace
// that list.
const KeyValuePairList* CSDMData::FindDeviceKeyDefaults(int32_t deviceId) const {
  for (const SDMDeviceData& d : m_devices)
    if (d.m_iDeviceID == deviceId) return &d.m_keyDefaults;
  return nullptr;
}

}  // namespace zqsdm
