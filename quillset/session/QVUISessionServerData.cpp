// Server data that the session reads only when a setting first needs it: the
// paper catalog, curves, masters, control bars, colour-output lists and TU
// profiles. Each kind is asked for at most once per session, whether the
// fetch succeeded or not; what was fetched goes into the server's cached
// record and from there to the models.
#include <algorithm>

#include <wx/defs.h>

#include "framework/Seam.h"
#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQValueControl.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"

namespace {

// The keys whose options depend on server data read on first use, in the
// model's order.
const wchar_t* const kServerDataDependentKeys[] = {
    L"*ZQPCMGID",        L"*ZQPCMID",      L"*ZQPCName",          L"*ZQSizeName",
    L"*ZQCreateMaster",  L"*ZQUseMaster",  L"*ZQOutProfile",      L"*ZQOutProfileNonSpot",
    L"*ZQRGBOverride",   L"*ZQSimulation", L"*ZQGrayOverride",    L"*ZQSpotPriority",
    L"*ZQCurveAdjust",   L"*ZQControlBar", L"*ZQBannerTemplates", L"*ZQTUProfileBody",
    L"*ZQTUProfileCover"};

// Any one of these keys triggers a single load that serves all six. A new key must also stand in
// the list above, because LoadKeyServerData tests that one first.
const wchar_t* const kServerDataColorOutputKeys[] = {L"*ZQOutProfile",   L"*ZQRGBOverride",  L"*ZQSimulation",
                                                     L"*ZQGrayOverride", L"*ZQSpotPriority", L"*ZQOutProfileNonSpot"};

// The array size is deduced from the argument, so lists of different lengths need no count. Keys
// are compared by their text.
template <std::size_t N>
bool ServerDataKeyIn(const String& key, const wchar_t* const (&keys)[N]) {
  return std::any_of(std::begin(keys), std::end(keys), [&key](const wchar_t* k) { return key == k; });
}

// One hook serves all sessions; while none is set, the busy calls do nothing.
qv::Seam<QVUISession::BusyCursorHook> g_serverDataBusyCursor;

void ServerDataBusy(bool busy) {
  if (g_serverDataBusyCursor) g_serverDataBusyCursor(busy);
}

// Device entries 0 to the job index, so that the server can fill the job's;
// only for a device the cached record has, so the index sizes nothing else.
bool ServerDataPrepareDevices(zqsdm::CSDMData& fresh, const zqsdm::CSDMData& cached, int32_t job) {
  // The negative test has to come before the cast, which would turn -1 into a huge index.
  if (job < 0 || static_cast<std::size_t>(job) >= cached.m_devices.size()) return false;
  // Job index 3 gives four entries, so that index 3 exists.
  fresh.m_devices.resize(static_cast<std::size_t>(job) + 1);
  return true;
}

}  // namespace

void QVUISession::SetBusyCursorHook(BusyCursorHook hook) { g_serverDataBusyCursor.Set(hook); }

// True on the first call with a marker, false afterwards. The loaders call it before the fetch, so
// a failed fetch is not repeated. Conditions that stand before it, such as a missing server, end
// the test early and leave the marker unused.
bool QVUISession::MarkKeyLoaded(const wchar_t* marker) {
  if (std::find(m_vLoadedKeys.begin(), m_vLoadedKeys.end(), marker) != m_vLoadedKeys.end()) return false;
  m_vLoadedKeys.push_back(marker);
  return true;
}

// Picks the loader for the key, then has the dependent settings updated or mentioned, but only if
// the load succeeded. It returns false for an offline model, for a key that is not listed and for
// data that was already asked for.
bool QVUISession::LoadKeyServerData(const String& key) {
  if (!m_pControlInfo || !m_pControlInfo->IsOnline()) return false;
  if (!ServerDataKeyIn(key, kServerDataDependentKeys)) return false;
  std::vector<const wchar_t*> changed;
  bool loaded = false;
  // Every path from here reaches the matching call at the end. A return added in between would
  // leave the busy state on.
  ServerDataBusy(true);
  if (key == L"*ZQCurveAdjust") {
    // The refresh of all sessions has given every model the new curves.
    loaded = LoadCurves();
    if (loaded) UpdateCurveAdjust(false, false);
  } else if (key == L"*ZQControlBar") {
    loaded = LoadControlBars();
    changed = {L"*ZQControlBar"};
  } else if (key == L"*ZQCreateMaster" || key == L"*ZQUseMaster") {
    loaded = LoadMasters();
    changed = {L"*ZQCreateMaster", L"*ZQUseMaster"};
  } else if (key == L"*ZQPCMID" || key == L"*ZQSizeName") {
    // Either key brings in the whole catalog, from which the size options are then rebuilt.
    loaded = FetchPaperCatalog();
    if (loaded) UpdateSizeOptionList();
  } else if (ServerDataKeyIn(key, kServerDataColorOutputKeys)) {
    loaded = LoadColorOutputData();
    if (loaded) {
      UpdateOutputProfileMaps();
      UpdateOutputProfiles(false, false);
      UpdateOutProfileNonSpot(false, true);
    }
    changed = {L"*ZQRGBOverride", L"*ZQSimulation", L"*ZQGrayOverride", L"*ZQSpotPriority"};
  } else if (key == L"*ZQTUProfileBody" || key == L"*ZQTUProfileCover") {
    // Body and cover profiles have their own markers and are fetched apart, so only the key that
    // was asked for is mentioned.
    const bool cover = key == L"*ZQTUProfileCover";
    loaded = LoadTUProfiles(cover);
    changed = {cover ? L"*ZQTUProfileCover" : L"*ZQTUProfileBody"};
  }
  // Their options came with the data.
  if (loaded) m_changes.Mention(std::vector<String>(changed.begin(), changed.end()));
  ServerDataBusy(false);
  return loaded;
}

// Accepts any key that LoadKeyServerData handles, not just those of the paper catalog.
bool QVUISession::UpdatePaperCatalogDependents(const String& key) { return LoadKeyServerData(key); }

bool QVUISession::IsKeyNotFiltered(const String& key) const {
  // With an empty filter every key passes.
  return std::find(m_vKeyFilter.begin(), m_vKeyFilter.end(), key) == m_vKeyFilter.end();
}

// Exchanges the ranges: the caller's become the limits of the two controls, and the former limits
// come back in the same pairs. A second call with these pairs therefore puts the old limits back.
void QVUISession::GetCustomSizeKeys(std::pair<int32_t, int32_t>& widthRange,
                                    std::pair<int32_t, int32_t>& heightRange) {
  if (!m_pControlInfo) return;
  const std::pair<String, std::pair<int32_t, int32_t>*> sides[2] = {
      {m_pControlInfo->GetCustomWidthKey(), &widthRange}, {m_pControlInfo->GetCustomHeightKey(), &heightRange}};
  for (const auto& side : sides) {
    // The cast gives null for a missing control as well as for one of another type; that side is
    // skipped and its pair stays unchanged.
    auto* v = dynamic_cast<ZQValueControl*>(m_pControlInfo->FindControl(side.first));
    if (!v) continue;
    // Read before SetLimits overwrites them. A control at 100 to 300 and a pair of 50 to 500 end
    // up with the control at 50 to 500 and the pair at 100 to 300.
    const std::pair<int32_t, int32_t> old(v->GetMinimum(), v->GetMaximum());
    v->SetLimits(side.second->first, side.second->second);
    *side.second = old;
  }
}

void QVUISession::SetMediaKeyMarker(MediaKeyMarker marker, bool flag) {
  if (!m_pControlInfo) return;
  std::vector<int> jobs;
  m_pControlInfo->GetSelectedJobs(jobs);
  const unsigned bit = 1u << marker;
  for (int job : jobs) {
    // A job seen for the first time starts with no bits set.
    unsigned& bits = m_mediaKeyMarkers[job];
    // The other markers of the job are kept. With bits 1 and a marker of value 2, whose bit is 4,
    // setting gives 5 and clearing gives 1 again.
    bits = flag ? (bits | bit) : (bits & ~bit);
  }
}

bool QVUISession::IsMediaKeyMarked(int job, MediaKeyMarker marker) const {
  const auto it = m_mediaKeyMarkers.find(job);
  // A job without an entry counts as unmarked.
  return it != m_mediaKeyMarkers.end() && (it->second & (1u << marker));
}

bool QVUISession::LoadTUProfiles(bool cover) {
  const wchar_t* marker = cover ? L"*ZQTUProfileCover" : L"*ZQTUProfileBody";
  if (!m_pServer || !m_pControlInfo || !MarkKeyLoaded(marker)) return false;
  std::vector<String> names;
  // The server lists body profiles as resource kind 0, cover profiles as 1.
  if (m_pServer->ListResourcesByKind(cover ? 1 : 0, names, m_iJobIndex) != 0 || names.empty()) return false;
  std::map<String, zqsdm::SDMKeyOptions> lists;
  zqsdm::SDMKeyOptions& options = lists[marker];
  options.key = marker;
  // The server's name is the option's value; only the text shown for it is translated.
  for (const String& name : names) options.options.push_back(StringPair(name, String(Translate(name))));
  // The list goes to this session's model alone and is not put into the server's cached record.
  m_pServer->ApplyOptionListsToModel(m_pControlInfo, lists, false);
  return true;
}

bool QVUISession::LoadCurves() {
  if (!m_pServer || !MarkKeyLoaded(L"*ZQCurveAdjust")) return false;
  zqsdm::CSDMData fresh;
  // The fetch fills a separate record, so the cached curves survive a failure.
  if (m_pServer->LoadCurvePresets(&fresh) != 0) return false;
  zqsdm::CSDMData& cached = m_pServer->ServerData();
  cached.ClearCurvePresets();
  cached.m_mapCurvePresets = fresh.m_mapCurvePresets;
  m_pServer->RefreshSessions(7, false);
  return true;
}

bool QVUISession::LoadMasters() {
  // One marker covers *ZQCreateMaster and *ZQUseMaster, since both are served by the same data.
  if (!m_pServer || !MarkKeyLoaded(L"*ZQCreateMaster")) return false;
  zqsdm::CSDMData fresh;
  if (m_pServer->LoadMasters(&fresh) != 0) return false;
  m_pServer->ServerData().m_mapDatavaneMasters = fresh.m_mapDatavaneMasters;
  m_pServer->RefreshSessions(1, false);
  return true;
}

bool QVUISession::LoadControlBars() {
  if (!m_pServer || !m_pControlInfo || !MarkKeyLoaded(L"*ZQControlBar")) return false;
  // The device map uses the key without the leading asterisk that the marker and the control key
  // have.
  const String lookUp = L"ZQControlBar";
  zqsdm::CSDMData fresh;
  if (!ServerDataPrepareDevices(fresh, m_pServer->ServerData(), m_iJobIndex)) return false;
  // The server fills only a key that is already there.
  auto& freshMap = fresh.m_devices[m_iJobIndex].m_mapHuecraftDynamic;
  freshMap[lookUp].key = lookUp;
  if (m_pServer->LoadControlBarOptions(m_iJobIndex, &fresh) != 0) return false;
  zqsdm::CSDMData& cached = m_pServer->ServerData();
  // The cached record is tested again after the server call, before the index is used on it.
  if (static_cast<std::size_t>(m_iJobIndex) >= cached.m_devices.size()) return false;
  auto& cachedMap = cached.m_devices[m_iJobIndex].m_mapHuecraftDynamic;
  zqsdm::SDMKeyOptions& cachedList = cachedMap[lookUp];
  cachedList.key = lookUp;
  auto entry = freshMap.find(lookUp);
  // If the answer no longer holds the key, the cached options stay as they were and the model is
  // not touched.
  if (entry != freshMap.end()) {
    cachedList.options = entry->second.options;
    if (m_pControlInfo) m_pServer->ApplyOptionListsToModel(m_pControlInfo, freshMap, false);
  }
  return true;
}

bool QVUISession::LoadColorOutputData() {
  // This marker stands for all six colour-output keys, whichever of them was asked for first.
  if (!m_pServer || !MarkKeyLoaded(L"*ZQRGBOverride")) return false;
  zqsdm::CSDMData fresh;
  if (!ServerDataPrepareDevices(fresh, m_pServer->ServerData(), m_iJobIndex)) return false;
  if (m_pServer->LoadNColorOptions(m_iJobIndex, &fresh) != 0) return false;
  zqsdm::CSDMData& cached = m_pServer->ServerData();
  if (static_cast<std::size_t>(m_iJobIndex) >= cached.m_devices.size()) return false;
  std::map<String, zqsdm::SDMKeyOptions>& freshMap = fresh.m_devices[m_iJobIndex].m_mapHuecraftDynamic;
  auto& cachedMap = cached.m_devices[m_iJobIndex].m_mapHuecraftDynamic;
  // Merged key by key: a fetched list replaces the one with the same key, and other cached lists
  // of the device stay.
  for (const auto& entry : freshMap) cachedMap[entry.first] = entry.second;
  m_pServer->ApplyOutputProfiles(freshMap, false, false);
  return true;
}

bool QVUISession::FetchPaperCatalog() {
  if (!m_pServer || !MarkKeyLoaded(L"*ZQPCMID")) return false;
  // The marker is used up by now, so a catalog reported as unchanged is not asked about again in
  // this session.
  if (!m_pServer->IsPaperCatalogChanged()) return false;
  // The prompt appears from 500 upwards.
  if (m_pControlInfo && m_pControlInfo->GetPaperCatalogVersion() > 499) {
    String text;
    GetCatalogLabel(text,
                    L"Retrieving Paper Catalog database. This process may take some time. Please click OK "
                    L"to continue.");
    qvos::ShowPrompt(Translate(text), Translate(L"Warning"), wxOK | wxICON_WARNING);
    // Switched on again after the prompt so that the busy state holds during the loads;
    // LoadKeyServerData ends it.
    ServerDataBusy(true);
  }
  // Settled before any load, because it picks the loader and later decides whether member lists
  // are built.
  const bool families = GetCatalogFamilyRecord() != nullptr;
  zqsdm::CSDMData fresh;
  // Both loads fill the same fresh record, but their results are kept apart: the catalog and the
  // trays are each taken over only if their own fetch succeeded.
  const int32_t catalog = families ? m_pServer->LoadPaperCatalogFamily(&fresh) : m_pServer->LoadPaperCatalog(&fresh);
  const int32_t trays = m_pServer->LoadPaperCatalogTrays(&fresh);
  zqsdm::CSDMData& cached = m_pServer->ServerData();
  if (catalog == 0) {
    // Columns and flags stay as the start-up read them; a cache that never
    // held the catalog takes the fetched columns, or its media would have none.
    if (cached.m_PCColumns.empty()) cached.m_PCColumns = fresh.m_PCColumns;
    cached.m_mapPCMedia = fresh.m_mapPCMedia;
    cached.m_iPCChecksum = fresh.m_iPCChecksum;
    m_pServer->RefreshSessions(3, false);
    // The refresh gives each model a new catalog record: the count and the
    // member lists go in after.
    if (m_pControlInfo) m_pControlInfo->SetPaperCatalogNumber(static_cast<int32_t>(cached.m_mapPCMedia.size()));
    if (families) {
      ZQCatalogGroups lists;
      // Each family id gets the ids of its members, in the order of the fetched record.
      for (const auto& media : fresh.m_mapPCMedia) {
        std::vector<String>& members = lists[media.first];
        for (const auto& member : media.second.family) members.push_back(member.first);
      }
      // The record is looked up again because the refresh above has replaced the one tested at the
      // start.
      if (ZQPaperCatalogFamilyInfo* record = GetCatalogFamilyRecord())
        record->SetValueLists(lists);
    }
    if (m_pControlInfo && !m_pControlInfo->GetPaperCatalogMode())
      if (QVSessionFrame* frame = GetMainUI()) frame->ReloadPaperCatalog(families);
  }
  // A failed tray fetch keeps the tray rows the server had.
  if (trays == 0) {
    cached.ClearTrayRows();
    cached.m_mapTrayRows = fresh.m_mapTrayRows;
  }
  // Reached even if a fetch failed, as is the true result: it tells the caller that loading was
  // attempted, not that new data arrived.
  m_pServer->RefreshSessions(6, false);
  m_pServer->RefreshSessions(8, false);
  if (m_pControlInfo) m_pControlInfo->RebuildPaperCatalogIndex();
  return true;
}
