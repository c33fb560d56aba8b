// The session's paper-catalog rules: a catalog entry's settings, the enabled
// state of the settings the catalog decides, the size-name choices, and the
// values of jobs and applied sets whose options come from server data.
#include <algorithm>
#include <iterator>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/uitext/TextWrap.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVControlKinds.h"
#include "quillset/session/QVUISession.h"
#include "serverdatamanager/zqsdm/SDMData.h"

namespace {

// Keeps option lists and control states in step with the chosen paper catalog entry. Job settings
// or an applied set are sorted into a CatalogValueLists, which RebuildFromCatalogValues turns into
// new option lists through the control info and the server. HasPaperCatalogFamilies splits the
// work: with families, ids and size names are filed under their group; without them a flat list of
// ids is enough. Key states are worked out for the selected jobs from the current id and size
// name, and the keys involved are mentioned to m_changes.
const wchar_t kCatalogIdKey[] = L"*ZQPCMID";
const wchar_t kCatalogGroupKey[] = L"*ZQPCMGID";
const wchar_t kCatalogSizeNameKey[] = L"*ZQSizeName";
const wchar_t kCatalogCustomSize[] = L"custom_size_overide";

// In the model's order.
const wchar_t* const kCatalogDependentKeys[] = {
    L"*ZQPCMGID",      L"*ZQPCMID",         L"*ZQPCName",        L"*ZQSizeName",    L"*ZQCreateMaster",
    L"*ZQUseMaster",   L"*ZQOutProfile",    L"*ZQOutProfileNonSpot", L"*ZQRGBOverride", L"*ZQSimulation",
    L"*ZQGrayOverride", L"*ZQSpotPriority", L"*ZQCurveAdjust",   L"*ZQControlBar",  L"*ZQBannerTemplates",
    L"*ZQTUProfileBody", L"*ZQTUProfileCover",
};

// Exactly one space counts as blank. Nothing is trimmed, so two spaces are an ordinary value.
bool CatalogIsBlank(const String& v) { return v == L" "; }
bool CatalogEmptyOrBlank(const String& v) { return v.empty() || CatalogIsBlank(v); }
bool CatalogContains(const String& text, const wchar_t* part) { return text.Find(part) != wxNOT_FOUND; }

// Keeps the order of first arrival and drops later duplicates, comparing with case.
void CatalogAddText(std::vector<String>& list, const String& text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

bool CatalogHasPair(const KeyValuePairList& list, const String& key, const String& value) {
  return std::any_of(list.begin(), list.end(), [&](const StringPair& p) { return p.key == key && p.value == value; });
}

// Master values without one of these two markers are left out of the collected lists. The search
// respects case.
bool CatalogIsMasterValue(const String& value) {
  return CatalogContains(value, L"formC") || CatalogContains(value, L"formU");
}

// Matches by substring, so text before or after the name does not matter. The plain "*ZQPCMID"
// does not match, because it has an asterisk where the first pattern needs an underscore; callers
// compare that key separately.
bool CatalogIsIdKey(const String& key) { return CatalogContains(key, L"_ZQPCMID") || CatalogContains(key, L"ZQSPD_PCMID"); }
bool CatalogIsGroupKey(const String& key) {
  return CatalogContains(key, L"_ZQPCMGID") || CatalogContains(key, L"ZQSPD_PCMGID");
}
bool CatalogIsSizeNameKey(const String& key) {
  return CatalogContains(key, L"_ZQSizeName") || CatalogContains(key, L"ZQSPD_SizeName");
}

// An empty id and "-1" both mean that no catalog entry is selected.
bool CatalogIsChosen(const String& id) { return !id.empty() && id.CmpNoCase(L"-1") != 0; }

void CatalogRemoveKey(KeyValuePairList& list, const wchar_t* key) {
  list.erase(std::remove_if(list.begin(), list.end(), [key](const StringPair& p) { return p.key == key; }),
             list.end());
}

// Stored settings: a pair of keys carrying the id, group and size name files
// the three once all are known and none is blank.
void CatalogScanGroupTriples(const KeyValuePairList& pairs, QVUISession::CatalogGroupMap& groups) {
  // The three parts may come in any order, and a repeated part overwrites the earlier one until
  // the triple is complete. For example, id 7, group G1, size A4 followed by id 9, group G1, size
  // A4 leaves G1 with id 7, size A4 and id 9.
  String id, group, size;
  for (const StringPair& p : pairs) {
    if (CatalogIsIdKey(p.key))
      id = p.value;
    else if (CatalogIsGroupKey(p.key))
      group = p.value;
    else if (CatalogIsSizeNameKey(p.key))
      size = p.value;
    if (id.empty() || group.empty() || size.empty() || CatalogIsBlank(id) || CatalogIsBlank(group) ||
        CatalogIsBlank(size))
      continue;
    auto it = groups.find(group);
    if (it == groups.end()) {
      groups[group] = KeyValuePairList{StringPair(kCatalogIdKey, id), StringPair(kCatalogSizeNameKey, size)};
    } else {
      if (!CatalogHasPair(it->second, kCatalogIdKey, id)) it->second.emplace_back(kCatalogIdKey, id);
      if (!CatalogHasPair(it->second, kCatalogSizeNameKey, size)) it->second.emplace_back(kCatalogSizeNameKey, size);
    }
    // Starting again from empty keeps a part of this triple from completing the next one.
    id.clear();
    group.clear();
    size.clear();
  }
}

// The mixed-media ranges' groups into the map: a group it lacks comes with
// its list, a held group gains the pairs whose value it lacks.
void CatalogMergeRangeGroups(const ZQControlInfo& model, const KeyValuePairList& source,
                             QVUISession::CatalogGroupMap& groups) {
  std::map<String, std::vector<StringPair>> ranges;
  model.CollectMixedMediaCatalogSelections(source, ranges);
  for (const auto& r : ranges) {
    auto it = groups.find(r.first);
    if (it == groups.end()) {
      groups[r.first] = KeyValuePairList(r.second.begin(), r.second.end());
      continue;
    }
    for (const StringPair& p : r.second) {
      const bool held = std::any_of(it->second.begin(), it->second.end(),
                                    [&p](const StringPair& q) { return q.value == p.value; });
      if (!held) it->second.push_back(p);
    }
  }
}

}  // namespace

ZQPaperCatalogFamilyInfo* QVUISession::GetCatalogFamilyRecord() const {
  // The cast gives null when the catalog info is of another class, so the result has to be tested
  // even when control info exists.
  return m_pControlInfo ? dynamic_cast<ZQPaperCatalogFamilyInfo*>(m_pControlInfo->GetPaperCatalogInfo())
                        : nullptr;
}

bool QVUISession::HasPaperCatalogFamilies() const { return m_pControlInfo && m_pControlInfo->IsConfigModeOn(); }

// These six keys share the colorOutput list, because UpdateColorOutputOptions hands them to the
// server in a single call.
bool QVUISession::IsColorOutputKey(const String& key) {
  for (const wchar_t* k : {L"*ZQOutProfile", L"*ZQRGBOverride", L"*ZQSimulation", L"*ZQGrayOverride",
                           L"*ZQSpotPriority", L"*ZQOutProfileNonSpot"})
    if (key == k) return true;
  return false;
}

// ---- a catalog entry's settings ------------------------------------------------------

int32_t QVUISession::GetPaperCatalogKeyValues(const String& id, KeyValuePairList& list) const {
  if (!m_pControlInfo) return ZQ_FAILED;
  const ZQResult result = m_pControlInfo->LoadPaperCatalogEntry(id, list);
  // A failed load returns before the print size mapping. Any result that is not negative is
  // reported as 0.
  if (result < 0) return result;
  ApplyDriverPrintSizeMapping(list);
  return 0;
}

int32_t QVUISession::GetPaperCatalogSizeKeyValues(const String& id, const String& sizeName,
                                                  KeyValuePairList& list) const {
  if (!m_pControlInfo) return ZQ_FAILED;
  std::vector<StringPair> settings;
  const ZQResult result = m_pControlInfo->GetPaperCatalogSizes(id, sizeName, settings);
  if (result < 0) return result;
  // The caller's list is replaced only after the lookup succeeded; on failure its old content
  // stays.
  list.assign(settings.begin(), settings.end());
  ApplyDriverPrintSizeMapping(list);
  return 0;
}

int32_t QVUISession::GetPaperCatalogRecordKeyValues(const String& id, KeyValuePairList& list) const {
  if (!m_pControlInfo) return ZQ_FAILED;
  const ZQResult result = m_pControlInfo->GetPaperCatalogEntrySettingsForKey(id, list);
  // Unlike the two methods above, this one passes a positive result code on to the caller
  // unchanged.
  if (result >= 0) ApplyDriverPrintSizeMapping(list);
  return result;
}

void QVUISession::GetPaperCatalogSizeText(const String& familyId, const String& memberId, String& text) const {
  if (m_pControlInfo) m_pControlInfo->GetPaperCatalogSizeText(familyId, memberId, text);
}

// ---- key states and size names ----------------------------------------------------------

void QVUISession::ReenablePaperCatalogKeys() {
  if (!HasPaperCatalogFamilies()) return;
  KeyValuePairList keys;
  m_pControlInfo->GetPaperCatalogEntries(keys);
  // In a driver host the enabled state of "*PageSize" is not decided by the catalog, so the key is
  // taken out before the loop.
  if (IsDriverHost()) CatalogRemoveKey(keys, L"*PageSize");
  const String pageSizeKey = m_pControlInfo->GetPageSizeKey();
  // An imposed job keeps its page size locked, unless the page size is the
  // model's own copy of the user page size without stored option text.
  const bool keepLocked = !(m_pControlInfo->m_bUserPageSize && !m_pControlInfo->IsStoredOptionNotNo());
  std::vector<int> jobs;
  m_pControlInfo->GetSelectedJobs(jobs);
  for (int job : jobs) {
    // The flag is asked for with a list of one job, so that the answer concerns this job alone.
    const bool imposed = m_pJobManager->GetJobsImposeFlag(std::vector<int>{job});
    for (const StringPair& k : keys) {
      if (imposed && keepLocked && k.key.CmpNoCase(pageSizeKey) == 0) continue;
      m_pControlInfo->SetEnabled(k.key, true);
    }
  }
}

void QVUISession::UpdatePaperCatalogKeyStates() {
  if (!HasPaperCatalogFamilies()) return;
  KeyValuePairList keys;
  m_pControlInfo->GetPaperCatalogEntries(keys);
  std::vector<String> locks;
  if (IsDriverHost()) {
    CatalogRemoveKey(keys, L"*PageSize");
    // Locks are read from job 0 only, and only if that job exists; otherwise the list stays empty
    // and locks nothing.
    if (m_pJobManager->GetJob(0)) locks = m_pJobManager->GetLocks(0);
  }
  String id, sizeName;
  // The selection is read once, before the loop, and serves all selected jobs.
  m_pControlInfo->GetCurrentValue(kCatalogIdKey, id);
  m_pControlInfo->GetCurrentValue(kCatalogSizeNameKey, sizeName);
  const bool chosen = CatalogIsChosen(id);
  const String pageSizeKey = m_pControlInfo->GetPageSizeKey();
  const bool stored = m_pControlInfo->IsStoredOptionNotNo();
  const bool imposeUI = m_pUIConfig && m_pUIConfig->m_bImpositionUI;
  QVSessionFrame* frame = GetMainUI();
  // Every key's controls show their new state once.
  qvchange::ChangeSink::Batch batch = BeginChange();

  std::vector<int> jobs;
  m_pControlInfo->GetSelectedJobs(jobs);
  for (int job : jobs) {
    const bool readOnly = IsJobReadOnly(job);
    const bool imposed = m_pJobManager->GetJobsImposeFlag(std::vector<int>{job});
    for (const StringPair& k : keys) {
      const bool isSizeName = k.key.CmpNoCase(kCatalogSizeNameKey) == 0;
      const bool isPageSize = k.key.CmpNoCase(pageSizeKey) == 0;
      bool enabled = true;
      // With an entry chosen, the size name stays open while the other keys follow the stored
      // option: without it they are disabled, with it DisableMediaKeysWhenPCSelected decides. The
      // custom size then reopens the page size. For example, with id "12", no stored option and
      // the custom size selected, the page size goes from disabled to enabled, while the other
      // keys except the size name stay disabled.
      if (chosen) {
        if (!isSizeName) enabled = stored ? !m_pControlInfo->DisableMediaKeysWhenPCSelected() : false;
        if (isPageSize && sizeName == kCatalogCustomSize) enabled = true;
      } else if (isSizeName || m_pControlInfo->HasFlag(k.key, L"GrayedOut")) {
        enabled = false;
      }
      // From here on the tests can only take the enabled state away. They must follow the catalog
      // rules, or the custom size exception would reopen a page size that imposition or a lock has
      // closed.
      if (!imposeUI && imposed && isPageSize && stored) enabled = false;
      if (GetHostKind() == kHostDorAZ && std::find(locks.begin(), locks.end(), k.key) != locks.end())
        enabled = false;
      // A read-only job overrides every rule above. The model and the frame's controls receive the
      // same state.
      const bool state = enabled && !readOnly;
      m_pControlInfo->SetEnabled(k.key, state);
      if (frame) frame->EnableKeyControls(k.key, state);
      m_changes.Mention(k.key);
    }
  }
}

void QVUISession::UpdateSizeOptionList() {
  if (!HasPaperCatalogFamilies()) return;
  std::vector<String> names;
  String id, current;
  m_pControlInfo->GetCurrentValue(kCatalogIdKey, id);
  // With id "-1" the names stay empty, and the calls below then clear the size name choices.
  if (id.CmpNoCase(L"-1") != 0) m_pControlInfo->GetCurrentFamilySizeNames(names, current);
  // A custom size is offered only beside at least one real size name.
  const bool custom = m_pServer && m_pServer->IsCustomSizeWithPaperCatalog() && !names.empty();

  // The constraints are taken off before the size names are replaced and copied again afterwards,
  // so that they are built for the new names. Keep these three calls in this order.
  m_pControlInfo->RemovePageSizeConstraintsFromSizeNames();
  m_pControlInfo->SetSizeNameOptions(names, custom);
  m_pControlInfo->CopyPageSizeConstraintsToSizeNames();

  // The model got the plain names and a flag; only this copy for the controls carries the
  // translated custom entry.
  std::vector<String> choices = names;
  if (custom) choices.push_back(Translate(L"Custom"));
  // The custom entry is sorted in among the names and has no fixed place at the end.
  std::sort(choices.begin(), choices.end(),
            [](const String& a, const String& b) { return CompareTextNoCaseThenCase(a, b) < 0; });
  if (QVSessionFrame* frame = GetMainUI()) frame->SetKeyChoices(kCatalogSizeNameKey, choices);
}

void QVUISession::UpdatePageSizeOptions() {
  if (!m_pControlInfo || !IsDriverHost()) return;
  const String key = ZQControlInfo::GetPageSizeName();
  std::vector<String> choices;
  // A negative result leaves the choices shown so far untouched.
  if (m_pControlInfo->GetOptionDisplayTexts(key, choices) < 0) return;
  if (QVSessionFrame* frame = GetMainUI()) frame->SetKeyChoices(key, choices);
}

void QVUISession::UpdatePaperSizeControls() {
  if (!HasPaperCatalogFamilies()) return;
  // The constraints are renewed before the key states are worked out, in the same remove and copy
  // order as in UpdateSizeOptionList.
  m_pControlInfo->RemovePageSizeConstraintsFromSizeNames();
  m_pControlInfo->CopyPageSizeConstraintsToSizeNames();
  UpdatePaperCatalogKeyStates();
  m_changes.Mention(std::vector<String>{ZQControlInfo::GetPageSizeName(), kCatalogSizeNameKey});
}

// The outcome does not depend on the two arguments; the names come from the model's own catalog.
void QVUISession::UpdateSizeNameOptions(const String& /*first*/, const String& /*second*/) {
  if (m_pControlInfo) m_pControlInfo->FillSizeNamesFromCatalog(m_pServer && m_pServer->IsCustomSizeWithPaperCatalog());
}

// ---- collecting the catalog dependent values -----------------------------------------------

void QVUISession::CollectServerDataValue(const StringPair& p, CatalogValueLists& lists) {
  // Both master keys feed one list, so a form named under either key is kept once. A key that none
  // of the branches knows is ignored.
  if (p.key == L"*ZQCreateMaster" || p.key == L"*ZQUseMaster") {
    if (CatalogIsMasterValue(p.value)) CatalogAddText(lists.masters, p.value);
  } else if (IsColorOutputKey(p.key)) {
    if (!CatalogHasPair(lists.colorOutput, p.key, p.value)) lists.colorOutput.push_back(p);
  } else if (p.key == L"*ZQControlBar") {
    CatalogAddText(lists.controlBars, p.value);
  } else if (p.key == L"*ZQCurveAdjust") {
    CatalogAddText(lists.curves, p.value);
  } else if (p.key == L"*ZQTUProfileBody") {
    CatalogAddText(lists.tuBody, p.value);
  } else if (p.key == L"*ZQTUProfileCover") {
    CatalogAddText(lists.tuCover, p.value);
  }
}

void QVUISession::CollectCatalogValues(const KeyValuePairList& stored, const KeyValuePairList& job,
                                       const KeyValuePairList& mixedMedia, CatalogValueLists& lists) const {
  // Three sources feed one id list. Job and mixed-media settings are compared with the exact id
  // key, while stored settings are searched by substring because their keys carry more text around
  // the name.
  for (const StringPair& p : job) {
    if (CatalogEmptyOrBlank(p.value)) continue;
    if (p.key == kCatalogIdKey) {
      CatalogAddText(lists.catalogIds, p.value);
    } else {
      CollectServerDataValue(p, lists);
    }
  }
  for (const StringPair& p : stored)
    if (!CatalogEmptyOrBlank(p.value) && CatalogIsIdKey(p.key)) CatalogAddText(lists.catalogIds, p.value);
  for (const StringPair& p : mixedMedia)
    if (!CatalogEmptyOrBlank(p.value) && p.key == kCatalogIdKey) CatalogAddText(lists.catalogIds, p.value);
}

void QVUISession::CollectCatalogFamilyValues(const KeyValuePairList& stored, const KeyValuePairList& job,
                                             CatalogValueLists& lists) const {
  String current;
  // Files an id or size name under the group read last, so the group has to come before its
  // members in the settings. A value met before any group opens a group named after itself: id
  // "-1" alone gives the group "-1" holding that id. The current group is local, so each job
  // starts without one.
  auto file = [&lists, &current](const wchar_t* key, const String& value) {
    auto it = lists.groups.find(current);
    if (it != lists.groups.end())
      it->second.emplace_back(key, value);
    else if (lists.groups.find(value) == lists.groups.end())
      lists.groups[value] = KeyValuePairList{StringPair(key, value)};
  };
  for (const StringPair& p : job) {
    if (p.key == kCatalogGroupKey) {
      if (CatalogEmptyOrBlank(p.value)) continue;
      // emplace leaves a group that an earlier job opened as it is, and the values of this job are
      // then added to it.
      lists.groups.emplace(p.value, KeyValuePairList());
      current = p.value;
    } else if (p.key == kCatalogIdKey) {
      file(kCatalogIdKey, p.value);
    } else if (p.key == kCatalogSizeNameKey) {
      file(kCatalogSizeNameKey, p.value);
    } else if (p.key == L"*ZQBannerTemplates") {
      CatalogAddText(lists.bannerTemplates, p.value);
    } else {
      CollectServerDataValue(p, lists);
    }
  }
  // The stored settings are added last and bring in only pairs that the groups do not hold yet.
  CatalogScanGroupTriples(stored, lists.groups);
  if (m_pControlInfo) CatalogMergeRangeGroups(*m_pControlInfo, stored, lists.groups);
}

void QVUISession::CollectAppliedCatalogValues(const KeyValuePairList& applied, const KeyValuePairList& second,
                                              CatalogValueLists& lists) const {
  for (const StringPair& given : applied) {
    if (CatalogEmptyOrBlank(given.value)) continue;
    StringPair p = given;
    // Applied keys may come without the asterisk. The copy gets one, so that "ZQPCMID" and
    // "*ZQPCMID" take the same branch.
    EnsureLeadingChar(p.key, '*');
    if (p.key == kCatalogIdKey) {
      CollectOptionKeys(p, lists.catalogIds);
    } else if (p.key == L"*ZQCreateMaster" || p.key == L"*ZQUseMaster") {
      // One key answers for its whole set here: "*ZQCreateMaster" for both master keys, and
      // "*ZQRGBOverride" below for all six color keys. Values are collected only while that data
      // is pending.
      if (IsKeyDataPending(L"*ZQCreateMaster") && CatalogIsMasterValue(p.value)) CatalogAddText(lists.masters, p.value);
    } else if (IsColorOutputKey(p.key)) {
      if (IsKeyDataPending(L"*ZQRGBOverride")) CollectOptionPairs(p, lists.colorOutput);
    } else if (p.key == L"*ZQControlBar") {
      if (IsKeyDataPending(L"*ZQControlBar")) CollectOptionKeys(p, lists.controlBars);
    } else if (p.key == L"*ZQCurveAdjust") {
      if (IsKeyDataPending(L"*ZQCurveAdjust")) CollectOptionKeys(p, lists.curves);
    } else if (CatalogIsIdKey(p.key)) {
      // The pair is rebuilt with the plain id key, because CollectOptionKeys looks the options up
      // under the key it is given.
      CollectOptionKeys(StringPair(kCatalogIdKey, p.value), lists.catalogIds);
    } else if (p.key == L"*ZQTUProfileBody") {
      if (IsKeyDataPending(L"*ZQTUProfileBody")) CollectOptionKeys(p, lists.tuBody);
    } else if (p.key == L"*ZQTUProfileCover") {
      if (IsKeyDataPending(L"*ZQTUProfileCover")) CollectOptionKeys(p, lists.tuCover);
    }
  }
  // The second list contributes catalog ids and nothing else.
  for (const StringPair& given : second) {
    if (CatalogEmptyOrBlank(given.value)) continue;
    String key = given.key;
    EnsureLeadingChar(key, '*');
    if (key == kCatalogIdKey) CollectOptionKeys(StringPair(kCatalogIdKey, given.value), lists.catalogIds);
  }
}

void QVUISession::CollectAppliedFamilyValues(const KeyValuePairList& applied, CatalogValueLists& lists) const {
  const ZQPaperCatalogFamilyInfo* record = GetCatalogFamilyRecord();
  // An id and a size name may come in either order, and the one that arrives second files the
  // selection. With id "12" of family "5" and size "A3", the id sets the group to "5" and the size
  // files the pair; if the size comes first, the id files it.
  String id, size, group;
  bool sizeSeen = false, groupKnown = false, idSeen = false;
  for (const StringPair& given : applied) {
    StringPair p = given;
    EnsureLeadingChar(p.key, '*');
    if (p.key == kCatalogIdKey) {
      id = p.value;
      if (record) {
        group.clear();
        record->GetFamily(p.value, group);
        // The id "-1" for no selection belongs to no family, so it serves as its own group and can
        // still be filed.
        if (group.empty() && p.value == L"-1") group = p.value;
      }
      if (!group.empty()) groupKnown = true;
      // While no group has been found, the id is only remembered and nothing is filed from this
      // pair.
      if (group.empty() && !groupKnown) {
        idSeen = true;
        continue;
      }
      if (sizeSeen) AddCatalogGroupSelection(lists.groups, group, id, size);
      idSeen = true;
    } else if (p.key == kCatalogSizeNameKey) {
      size = p.value;
      sizeSeen = true;
      if (groupKnown && idSeen) AddCatalogGroupSelection(lists.groups, group, id, size);
    } else if (p.key == L"*ZQCreateMaster" || p.key == L"*ZQUseMaster") {
      if (IsKeyDataPending(L"*ZQCreateMaster") && CatalogIsMasterValue(p.value)) CatalogAddText(lists.masters, p.value);
    } else if (IsColorOutputKey(p.key)) {
      if (IsKeyDataPending(L"*ZQRGBOverride")) CollectOptionPairs(p, lists.colorOutput);
    } else {
      // Each of these keys is tested for its own pending data, and the member pointer names the
      // list that receives its options.
      static const struct {
        const wchar_t* key;
        std::vector<String> CatalogValueLists::*list;
      } kLists[] = {{L"*ZQControlBar", &CatalogValueLists::controlBars},
                    {L"*ZQCurveAdjust", &CatalogValueLists::curves},
                    {L"*ZQBannerTemplates", &CatalogValueLists::bannerTemplates},
                    {L"*ZQTUProfileBody", &CatalogValueLists::tuBody},
                    {L"*ZQTUProfileCover", &CatalogValueLists::tuCover}};
      for (const auto& l : kLists)
        if (p.key == l.key && IsKeyDataPending(l.key)) CollectOptionKeys(p, lists.*(l.list));
    }
  }
  // This has to follow the loop: AddCatalogGroupSelection clears the map whenever it runs, so
  // triples and range groups added earlier would be lost.
  CatalogScanGroupTriples(applied, lists.groups);
  if (m_pControlInfo) CatalogMergeRangeGroups(*m_pControlInfo, applied, lists.groups);
}

bool QVUISession::CollectOptionKeys(const StringPair& pair, std::vector<String>& list) const {
  // The model's options first, each text once.
  std::vector<String> options;
  if (m_pControlInfo) m_pControlInfo->GetOptionKeys(pair.key, options);
  for (const String& o : options) CatalogAddText(list, o);
  // The pair's own value goes last unless the options already had it, so the list holds at least
  // that value afterwards.
  CatalogAddText(list, pair.value);
  return true;
}

bool QVUISession::CollectOptionPairs(const StringPair& pair, KeyValuePairList& list) const {
  if (m_pControlInfo) {
    std::vector<String> keywords, texts;
    m_pControlInfo->GetOptionKeys(pair.key, keywords);
    m_pControlInfo->GetOptionDisplayTexts(pair.key, texts);
    // Keywords are taken only when there is one display text for each; otherwise the model adds
    // nothing.
    if (!keywords.empty() && keywords.size() == texts.size())
      for (const String& k : keywords) list.emplace_back(pair.key, k);
  }
  // A value the model does not offer is added only to a list that already has entries. If the list
  // is still empty it stays so, and UpdateColorOutputOptions then leaves the existing options
  // alone instead of replacing them with a single value.
  if (!list.empty() && !CatalogHasPair(list, pair.key, pair.value)) list.push_back(pair);
  return true;
}

void QVUISession::AddCatalogGroupSelection(CatalogGroupMap& groups, const String& group, const String& id,
                                           const String& sizeName) const {
  // Each call starts over: the map is emptied, filled by the family record and then completed with
  // this selection, so a selection from an earlier call does not remain. An empty id or size name
  // leaves the map empty.
  groups.clear();
  if (id.empty() || sizeName.empty()) return;
  if (const ZQPaperCatalogFamilyInfo* record = GetCatalogFamilyRecord()) record->FillGroupMap(groups);
  auto it = groups.find(group);
  if (it == groups.end()) {
    groups[group] = KeyValuePairList{StringPair(kCatalogIdKey, id), StringPair(kCatalogSizeNameKey, sizeName)};
    return;
  }
  if (!CatalogHasPair(it->second, kCatalogSizeNameKey, sizeName)) it->second.emplace_back(kCatalogSizeNameKey, sizeName);
  if (!CatalogHasPair(it->second, kCatalogIdKey, id)) it->second.emplace_back(kCatalogIdKey, id);
}

void QVUISession::SetCatalogFamilyValueLists(const KeyValuePairList& pairs) const {
  ZQCatalogGroups lists;
  for (const StringPair& p : pairs) {
    // The first pair of a key counts and later ones are skipped.
    if (lists.count(p.key)) continue;
    std::vector<String>& pieces = lists[p.key];
    std::size_t start = 0;
    // Splits at commas and keeps empty pieces inside the text: "a,,b" gives "a", "" and "b". A
    // comma at the end adds no piece, so "a," gives only "a", and an empty value leaves the key
    // with an empty list.
    while (start < p.value.length()) {
      const std::size_t comma = p.value.find(L',', start);
      if (comma == String::npos) {
        pieces.push_back(p.value.substr(start));
        break;
      }
      pieces.push_back(p.value.substr(start, comma - start));
      start = comma + 1;
    }
  }
  if (ZQPaperCatalogFamilyInfo* record = GetCatalogFamilyRecord()) record->SetValueLists(lists);
}

void QVUISession::AdjustCatalogKeyValues(const String& id, KeyValuePairList& list, const String& sizeName) const {
  if (m_pControlInfo) m_pControlInfo->AdjustCatalogKeyValues(id, list, sizeName);
}

bool QVUISession::ApplyPageSizePair(const String& id, const StringPair& pair, bool bySize,
                                    const std::pair<uint32_t, uint32_t>& width,
                                    const std::pair<uint32_t, uint32_t>& height, bool checkSize,
                                    const String& memberId) const {
  if (!m_pControlInfo) return false;
  StringPair matched = pair;
  // In a driver host the print size is matched under the page size key. The change is made on a
  // copy, so the caller's pair keeps its key.
  if (IsDriverHost() && matched.key == L"*ZQPrintSize") matched.key = L"*PageSize";
  return m_pControlInfo->MatchPaperCatalogSize(id, matched, bySize, width, height, checkSize, memberId);
}

// ---- rebuilding options from the collected values ---------------------------------------------

void QVUISession::RebuildPaperCatalogOptions() {
  if (!m_pJobManager || !m_pControlInfo || !m_pControlInfo->IsOnline()) return;
  const KeyValuePairList entry = GetJobEntry();
  const std::vector<QVJob*> jobs = m_pJobManager->Jobs();
  const bool families = HasPaperCatalogFamilies();
  // One set of lists gathers the values of all jobs, and the options are rebuilt once after the
  // loop. Rebuilding inside the loop would leave out the values of the jobs still to come.
  CatalogValueLists lists;
  for (QVJob* job : jobs) {
    if (!job) continue;
    KeyValuePairList mixedMedia;
    // The split is needed only without families; the family collector finds the mixed-media groups
    // itself, from the stored settings.
    if (!families) {
      KeyValuePairList prepared;
      m_pJobManager->SplitJobSettings(job, prepared, mixedMedia);
    }
    KeyValuePairList settings, extra;
    m_pJobManager->AssembleJobKeyValues(job, settings, extra, entry);
    const KeyValuePairList stored = job->m_szSettings;
    if (families)
      CollectCatalogFamilyValues(stored, settings, lists);
    else
      CollectCatalogValues(stored, settings, mixedMedia, lists);
  }
  RebuildFromCatalogValues(lists, false);
}

bool QVUISession::ApplyPaperCatalogKeyValues(const KeyValuePairList& applied, const KeyValuePairList& second) {
  if (!m_pControlInfo || !m_pControlInfo->IsOnline()) return false;
  CatalogValueLists lists;
  // The second list is used only without families.
  if (HasPaperCatalogFamilies())
    CollectAppliedFamilyValues(applied, lists);
  else
    CollectAppliedCatalogValues(applied, second, lists);
  RebuildFromCatalogValues(lists, true);
  // All the dependent keys are mentioned, including those for which nothing was collected.
  m_changes.Mention(std::vector<String>(std::begin(kCatalogDependentKeys), std::end(kCatalogDependentKeys)));
  return true;
}

void QVUISession::RebuildFromCatalogValues(CatalogValueLists& lists, bool applied) {
  // The control bars on a full rebuild only while "*ZQControlBar" is a
  // choice list; an applied set always rebuilds them.
  if (HasPaperCatalogFamilies())
    RebuildCatalogFamilies(lists.groups);
  else
    RebuildCatalogEntries(lists.catalogIds);
  // The collected lists are passed on even when empty. The color and TU profile updates return
  // without changes for an empty list; the other calls are made regardless.
  RebuildMasterOptions(lists.masters);
  UpdateColorOutputOptions(lists.colorOutput);
  if (applied || GetControlKind(L"*ZQControlBar") == qvui::kKindCombo) RebuildControlBarOptions(lists.controlBars);
  RebuildCurveOptions(lists.curves);
  UpdateTUProfileOptions(lists.tuBody, lists.tuCover);
}

void QVUISession::UpdateColorOutputOptions(const KeyValuePairList& pairs) {
  if (!m_pServer || !m_pControlInfo || pairs.empty()) return;
  std::vector<String> texts;
  // Texts and pairs are read by the same index below, so their counts must agree. If the server
  // has no text for any pair, the current options stay.
  if (GetServerDisplayTexts(pairs, texts, false) != 0 || texts.size() != pairs.size()) return;
  StringPair spot, profile;
  const String spotKey = m_pControlInfo->GetSpotPrioritySettingPair(spot);
  const String profileKey = m_pControlInfo->GetOutputProfileSetting(profile);
  std::map<String, zqsdm::SDMKeyOptions> options;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const StringPair& p = pairs[i];
    String text = texts[i];
    // In these setting pairs the key field is compared with the option value and the value field
    // supplies the text to show. They fill in only where the server gave no text, so a server text
    // takes precedence.
    if (text.empty() && !spotKey.empty() && p.key == spotKey && p.value == spot.key) text = spot.value;
    if (text.empty() && !profileKey.empty() && p.key == profileKey && p.value == profile.key) text = profile.value;
    // Pairs with the same key gather in one entry, in the order they were collected.
    zqsdm::SDMKeyOptions& list = options[p.key];
    list.key = p.key;
    list.options.emplace_back(p.value, text);
  }
  m_pServer->ApplyOutputProfiles(options, true, true);
}

void QVUISession::UpdateTUProfileOptions(const std::vector<String>& body, const std::vector<String>& cover) {
  if (!m_pControlInfo || !m_pServer) return;
  // Sends the list of one key to the server's sessions, with the name as the option value and its
  // translation as the text shown.
  auto replace = [this](const wchar_t* key, const std::vector<String>& names) {
    std::map<String, zqsdm::SDMKeyOptions> options;
    zqsdm::SDMKeyOptions& list = options[key];
    list.key = key;
    for (const String& n : names) list.options.emplace_back(n, Translate(n));
    m_pServer->ApplyOptionListsToSessions(options);
  };
  if (!body.empty()) {
    if (!m_pControlInfo->FindControl(L"*ZQTUProfileBody")) return;
    replace(L"*ZQTUProfileBody", body);
  }
  if (!cover.empty() && m_pControlInfo->FindControl(L"*ZQTUProfileCover")) replace(L"*ZQTUProfileCover", cover);
}

int32_t QVUISession::GetServerDisplayTexts(const KeyValuePairList& pairs, std::vector<String>& texts,
                                           bool strip) const {
  if (!m_pServer) return ZQ_FAILED;
  std::vector<String> keys, values;
  for (const StringPair& p : pairs) {
    // Only the key sent to the server loses its asterisk; the texts keep the order of the pairs.
    keys.push_back(strip && p.key.StartsWith(L"*") ? String(p.key.Mid(1)) : p.key);
    values.push_back(p.value);
  }
  // The text cache answers one text per pair, empty where it has none.
  m_pServer->GetLocalizedTexts(keys, values, texts, m_iJobIndex);
  // Returns 0 when at least one text was found and 1 when all are empty, which includes an empty
  // list of pairs. Callers must test for 0, since 1 is not a negative failure code.
  return std::any_of(texts.begin(), texts.end(), [](const String& t) { return !t.empty(); }) ? 0 : 1;
}
