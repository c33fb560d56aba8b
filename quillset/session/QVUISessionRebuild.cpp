// Rebuilding the paper-catalog, master, control-bar and curve options from the
// server's data behind the values the jobs use. Cached server data is
// replaced only after the server answered.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVUISession.h"

namespace {

// Asks the server about just those ids, masters or option values that the caller passes in, builds
// a record or option list from the answer and spreads it to the sessions. The two catalog methods
// send a record keyed by id and apply it once it is filled; the master and curve methods replace
// the server's cached map and then refresh the sessions. A false result means the sessions were
// not updated, though the catalog methods may already have set the record count and the family
// lists.
const wchar_t kRebuildNameColumn[] = L"DescriptiveName";
const wchar_t kRebuildIdKey[] = L"*ZQPCMID";

// A master's number in the four digits the server asks for; a longer
// number is sent as it is.
String RebuildPaddedMasterNumber(const String& number) {
  // "7" becomes "0007" and "12345" stays. Testing the length first also keeps the unsigned
  // subtraction from wrapping round.
  return number.length() >= 4 ? number : String(String(L'0', 4 - number.length()) + number);
}

// The column names of the model's catalog record.
std::vector<String> RebuildColumnNames(const ZQControlInfo& model) {
  // Without a catalog record in the model the list is empty, and the entries built from it carry
  // no values.
  std::vector<String> names;
  if (const ZQPaperCatalogBase* catalog = model.GetPaperCatalogInfo())
    for (const StringPair& column : catalog->GetColumns()) names.push_back(column.key);
  return names;
}

// Gives one pair for each column, in the model's column order, with the value left empty.
KeyValuePairList RebuildEmptyValues(const std::vector<String>& columns) {
  KeyValuePairList values;
  for (const String& column : columns) values.push_back(StringPair(column, String()));
  return values;
}

std::map<String, StringPair> RebuildNameColumns(const String& name) {
  return {{kRebuildNameColumn, StringPair(kRebuildNameColumn, name)}};
}

// The family record's member list of the family; empty without a record.
std::vector<String> RebuildFamilyMembers(const ZQPaperCatalogFamilyInfo* families, const String& familyId) {
  if (!families) return {};
  ZQCatalogGroups lists;
  families->GetGroups(lists);
  auto it = lists.find(familyId);
  return it != lists.end() ? it->second : std::vector<String>();
}

}  // namespace

bool QVUISession::RebuildCatalogEntries(const std::vector<String>& ids) {
  // Nothing is asked for unless the server reports the paper catalog as changed.
  if (!m_pServer || !m_pControlInfo || !m_pServer->IsPaperCatalogChanged()) return false;
  KeyValuePairList entries;
  m_pServer->GetPaperCatalogIds(entries);
  if (ZQPaperCatalogBase* catalog = m_pControlInfo->GetPaperCatalogInfo())
    catalog->SetRecordCount(static_cast<int32_t>(entries.size()));
  // An empty id list still renews the record count above; false tells the caller that no entry was
  // rebuilt.
  if (ids.empty()) return false;

  const std::vector<String> columns = RebuildColumnNames(*m_pControlInfo);
  zqsdm::CSDMData record;
  for (const String& id : ids) {
    if (id == L"-1") continue;
    auto entry = std::find_if(entries.begin(), entries.end(), [&id](const StringPair& p) { return p.key == id; });
    // An id that the server does not list is left out of the request instead of failing the
    // rebuild.
    if (entry == entries.end()) continue;
    zqsdm::PCMediaEntry media;
    media.columns = RebuildNameColumns(entry->value);
    media.name = entry->value;
    media.values = RebuildEmptyValues(columns);
    record.m_mapPCMedia.emplace(id, media);
  }
  // Zero is success. The record is also empty when none of the ids was found, and the sessions
  // then keep what they have.
  if (m_pServer->GetPaperCatalogPPDValues(&record, false) != 0 || record.m_mapPCMedia.empty()) return false;
  m_pServer->ApplyPaperCatalogToSessions(&record);
  return true;
}

// The groups are both input and output: a member id of "-1" is replaced in the caller's lists by a
// real member of that family where there is one.
bool QVUISession::RebuildCatalogFamilies(std::map<String, KeyValuePairList>& groups) {
  if (!m_pServer || !m_pControlInfo || !m_pServer->IsPaperCatalogChanged()) return false;
  KeyValuePairList families, members;
  m_pServer->GetPaperCatalogFamilyIds(families, members);
  if (ZQPaperCatalogBase* catalog = m_pControlInfo->GetPaperCatalogInfo())
    catalog->SetRecordCount(static_cast<int32_t>(families.size()));
  // Set ahead of the test for empty groups, so the member lists are renewed even if no family is
  // rebuilt.
  SetCatalogFamilyValueLists(members);
  if (groups.empty()) return false;

  const std::vector<String> columns = RebuildColumnNames(*m_pControlInfo);
  zqsdm::CSDMData record;
  for (auto& group : groups) {
    const String& familyId = group.first;
    auto family = std::find_if(families.begin(), families.end(),
                               [&familyId](const StringPair& p) { return p.key == familyId; });
    if (family == families.end() || familyId == L"-1") continue;
    // The work is done on a copy, which goes back to the caller only once an id pair has been
    // handled; a group without one stays as it was.
    KeyValuePairList copy = group.second;
    zqsdm::PCMediaEntry entry;
    entry.columns = RebuildNameColumns(family->value);
    entry.name = family->value;
    bool first = true;
    for (StringPair& pair : copy) {
      if (pair.key != kRebuildIdKey) continue;
      if (pair.value == L"-1") {
        // The first member other than "-1" is taken: from "-1", "12", "15" the pair gets "12". If
        // the family has no such member, the pair keeps "-1".
        for (const String& member : RebuildFamilyMembers(GetCatalogFamilyRecord(), familyId))
          if (member != L"-1") {
            pair.value = member;
            break;
          }
      }
      zqsdm::PCFamilyMember member;
      member.columns = entry.columns;
      member.name = entry.name;
      member.values = RebuildEmptyValues(columns);
      // The family's own entry takes the empty column values of its first member only.
      if (first) entry.values = member.values;
      first = false;
      entry.family.emplace(pair.value, member);
      // Written back here because the second pass below looks members up in the caller's list by
      // the replaced id; with the old "-1" it would not find them.
      group.second = copy;
    }
    record.m_mapPCMedia.emplace(familyId, entry);
  }
  if (m_pServer->GetPaperCatalogPPDValues(&record, true) != 0 || record.m_mapPCMedia.empty()) return false;

  // Each member's size name follows its id in the group's list.
  const String sizeKey = ZQControlInfo::GetSizeNameKey().Mid(1);
  for (auto& item : record.m_mapPCMedia) {
    auto group = groups.find(item.first);
    const KeyValuePairList list = group != groups.end() ? group->second : KeyValuePairList();
    bool first = true;
    for (auto& member : item.second.family) {
      auto it = std::find_if(list.begin(), list.end(), [&member](const StringPair& p) {
        return p.key == kRebuildIdKey && p.value == member.first;
      });
      // The size is read from the pair right after the id, so an id at the end of the list has
      // none and its member is skipped. With id "12" followed by a pair holding "A4", member "12"
      // gets "A4".
      if (it == list.end() || it + 1 == list.end()) continue;
      const StringPair size(sizeKey, (it + 1)->value);
      member.second.values.push_back(size);
      // The family's entry takes the size of the first member for which one was found.
      if (first) item.second.values.push_back(size);
      first = false;
    }
  }
  m_pServer->ApplyPaperCatalogToSessions(&record);
  return true;
}

bool QVUISession::RebuildMasterOptions(const std::vector<String>& masters) {
  if (!m_pServer || !m_pControlInfo || !m_pControlInfo->FindControl(L"*ZQCreateMaster") || masters.empty())
    return false;
  std::vector<String> numbers;
  KeyValuePairList request;
  for (const String& master : masters) {
    numbers.push_back(master.Mid(5));  // after "formC" or "formU"
    // Only the request is padded. "formC12" is asked for as "0012", while the cached master below
    // keeps "12".
    request.push_back(StringPair(RebuildPaddedMasterNumber(numbers.back()), String()));
  }
  std::vector<String> names;
  // The request list is passed on to be answered in place: its values are read below beside the
  // names, matched by position.
  if (!m_pServer->GetMasterJobs(m_iJobIndex, request, names)) return false;
  // Without an answer for every master (a table that cannot serve the
  // request answers nothing) the cached masters stay.
  if (numbers.size() != request.size() || numbers.size() != names.size()) return false;
  std::map<String, zqsdm::SDMDatavaneMaster>& cached = m_pServer->ServerData().m_mapDatavaneMasters;
  // Cleared only after the counts agree, so a refused request leaves the old masters in place.
  cached.clear();
  // A master without a name or without a value in the answer is left out. The map is keyed by
  // name, so the first of two equal names stays.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty() && !request[i].value.empty())
      cached.emplace(names[i], zqsdm::SDMDatavaneMaster{String(), numbers[i], request[i].value});
  m_pServer->RefreshSessions(1, true);
  return true;
}

bool QVUISession::RebuildControlBarOptions(const std::vector<String>& values) {
  if (values.empty() || !m_pControlInfo || !m_pServer || !m_pControlInfo->FindControl(L"*ZQControlBar")) return false;
  KeyValuePairList pairs;
  for (const String& value : values) pairs.push_back(StringPair(L"*ZQControlBar", value));
  std::vector<String> texts;
  // On failure no option list is applied, and the sessions keep their control bars.
  if (GetServerDisplayTexts(pairs, texts, true) != 0) return false;
  zqsdm::SDMKeyOptions options;
  options.key = L"*ZQControlBar";
  // Values and texts are paired by position, up to the end of the shorter list. An empty text is
  // replaced by the value itself, so no option shows as blank.
  for (std::size_t i = 0; i < texts.size() && i < values.size(); ++i)
    options.options.push_back(StringPair(values[i], texts[i].empty() ? values[i] : texts[i]));
  m_pServer->ApplyOptionListsToSessions({{options.key, options}});
  return true;
}

bool QVUISession::RebuildCurveOptions(const std::vector<String>& values) {
  if (!m_pServer || values.empty() || !m_pControlInfo || !m_pControlInfo->FindControl(L"*ZQCurveAdjust"))
    return false;
  KeyValuePairList requests;
  // Only values with ".file" in them and NoCorrection are sent for a display text; the others are
  // added below under their own names.
  for (const String& value : values)
    if (value.Find(L".file") != wxNOT_FOUND || value == L"NoCorrection")
      requests.push_back(StringPair(L"*ZQCurveAdjust", value));
  KeyValuePairList options;
  if (!requests.empty()) {
    std::vector<String> texts;
    // The counts must match because each text belongs to the request at the same position.
    if (GetServerDisplayTexts(requests, texts, true) != 0 || texts.size() != requests.size())
      return false;
    for (std::size_t i = 0; i < requests.size(); ++i)
      if (!texts[i].empty()) options.push_back(StringPair(requests[i].value, texts[i]));
  }
  // Adds every value that has no option yet, which also keeps repeated ones from being added
  // twice. Options with a server text come first: from "A" and "x.file", where the server names
  // the second "X", the list is "x.file" shown as "X", then "A".
  for (const String& value : values)
    if (std::none_of(options.begin(), options.end(), [&value](const StringPair& o) { return o.key == value; }))
      options.push_back(StringPair(value, value));

  // These three modes stand when the model has no *ZQProcessNColorants control.
  std::vector<String> modes = {L"RGB", L"CMYK", L"Grayscale"};
  if (m_pControlInfo->FindControl(L"*ZQProcessNColorants"))
    m_pControlInfo->GetOptionKeys(L"*ZQProcessNColorants", modes);
  std::map<String, KeyValuePairList>& cached = m_pServer->ServerData().m_mapCurvePresets;
  m_pServer->ServerData().ClearCurvePresets();
  // Each mode gets the same full option list.
  for (const String& mode : modes) cached.emplace(mode, options);
  m_pServer->RefreshSessions(7, true);
  return true;
}
