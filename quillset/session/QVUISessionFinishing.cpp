// Finishing behind the hosts' finishing calls: the finishing sub-groups and
// their keys, finish sets (document entries with finishing of their own) and
// their ids, the media of a Z-folded set and the finishing limits of settings
// the window never showed. The panel's mixed-media model is the one the user
// edits; the job's own answers the questions that need no window.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMFinishing.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/session/QVSessionPanels.h"
#include "quillset/session/QVUISession.h"

namespace {

// Answers the hosts' finishing calls by turning their pair arrays into lists, asking a mixed-media
// model and turning the result back into a host array. Calls that find, add or apply entries work
// on the media panel's model and so need the panel, while sub-groups, finish sets and limit checks
// read the job's model through the control info. A finish id names an entry of the panel's model,
// and -1 stands for the settings now being edited.
const int32_t kFinishPageRangeKind = 3;

// The pointer leads into the settings object of the mixed-media model, so it is good only as long
// as that object lives. Null covers both a missing model and a model without settings, which lets
// callers make one check.
const ZQMMFinishing* FinishingOf(const ZQMixedMediaInfo* mixedMedia) {
  return mixedMedia && mixedMedia->GetSettings() ? &mixedMedia->GetSettings()->GetFinishing() : nullptr;
}

KeyValuePairList FinishPairs(const KeyValueArray* array) {
  KeyValuePairList list;
  qvmgr::AppendKeyValueArray(array, list);
  return list;
}

}  // namespace

bool QVUISession::GetFinishSubGroups(KeyValueArray** out) const {
  const ZQMMFinishing* finishing = FinishingOf(m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr);
  if (!m_pServer || !finishing) return false;
  std::vector<StringPair> groups;
  finishing->GetFinishSubGroups(groups);
  qvmgr::KeyValueVectorToSdmArray(KeyValuePairList(groups.begin(), groups.end()), out);
  return true;
}

bool QVUISession::GetKeysInSubGroup(const String* subGroup, KeyValueArray** out) const {
  const ZQMMFinishing* finishing = FinishingOf(m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr);
  if (!m_pServer || !finishing) return false;
  // A null sub-group is passed on as an empty name, because the lookup is always given a valid
  // string here.
  const String name = subGroup ? *subGroup : String();
  std::vector<StringPair> keys;
  finishing->GetKeysInSubGroup(&name, keys);
  qvmgr::KeyValueVectorToSdmArray(KeyValuePairList(keys.begin(), keys.end()), out);
  return true;
}

// With create set, settings that match no entry get a new one, so the call can change the panel's
// model. The id is written only on success, and nothing is looked up while subset finishing is
// switched off.
bool QVUISession::GetFinishIDFromSettings(int32_t* id, const KeyValueArray* settings, bool create) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  ZQMixedMediaInfo* panelMedia = EditPanelMedia(panel);
  if (!m_pServer || !id || !panelMedia || !panelMedia->m_bEnableSubsetFinishing) return false;
  const KeyValuePairList list = FinishPairs(settings);
  int32_t found = -1;
  if (panelMedia->FindOrAddFinishEntry(found, std::vector<StringPair>(list.begin(), list.end()), create) < 0)
    return false;
  *id = found;
  return true;
}

bool QVUISession::GetSettingsFromFinishID(int32_t id, KeyValueArray** out) const { return GetMMSetting(id, out); }

bool QVUISession::GetMMSetting(int32_t id, KeyValueArray** out) const {
  QVSessionMediaPanel* panel = GetMediaPanel();
  if (!m_pServer || !m_pControlInfo || !panel) return false;
  std::vector<StringPair> settings;
  // For -1 the answer is put together from the current values of the keys the panel is editing;
  // any other id reads the stored entry.
  if (id == -1) {
    int32_t kind = kFinishPageRangeKind;
    std::vector<String> keys;
    if (!panel->GetEditedKeys(&kind, keys)) return false;
    // The two tab keys are taken out before the values are collected, so they do not appear in the
    // host's answer for -1.
    TextList::Remove(keys, L"*ZQMMTabShift");
    TextList::Remove(keys, L"*ZQMMTabImageX");
    if (m_pControlInfo->CollectCurrentValues(keys, settings) < 0) return false;
  } else {
    const ZQMixedMediaInfo* panelMedia = panel->GetMixedMediaInfo();
    if (!panelMedia || !panelMedia->GetEntrySettings(id, settings)) return false;
  }
  KeyValuePairList list(settings.begin(), settings.end());
  const String catalogId = FindPairValue(list, L"*ZQPCMID");
  String colour;
  // The colour is an extra pair that is not part of the stored settings. It is added only when the
  // settings name a catalog entry whose colour can be found.
  if (!catalogId.empty() && m_pControlInfo->GetPaperCatalogMediaColor(catalogId, colour) >= 0)
    list.push_back(StringPair(L"__PaperCatalogColor", colour));
  qvmgr::KeyValueVectorToSdmArray(list, out);
  return true;
}

bool QVUISession::SetFinishSets(const KeyValueArray* sets) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  ZQMixedMediaInfo* panelMedia = EditPanelMedia(panel);
  if (!m_pServer || !m_pControlInfo || !panelMedia) return false;
  const KeyValuePairList list = FinishPairs(sets);
  const bool applied = panelMedia->ApplyDocumentRangePairs(std::vector<StringPair>(list.begin(), list.end()));
  // The keys are updated even when the ranges were not applied, and the result still reports the
  // ranges alone.
  m_pControlInfo->UpdateSubsetFinishingKeys();
  return applied;
}

// Reads the job's model and not the panel's, so it works without a window.
bool QVUISession::GetFinishSets(KeyValueArray** out) const {
  ZQMixedMediaInfo* mixedMedia = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  if (!m_pServer || !mixedMedia) return false;
  std::vector<StringPair> sets;
  if (!mixedMedia->WriteFinishSets(sets, true)) return false;
  qvmgr::KeyValueVectorToSdmArray(KeyValuePairList(sets.begin(), sets.end()), out);
  return true;
}

// True with -1 means that no partner sheet applies; false means that the question could not be
// answered. The call is not const because it may add an entry to the panel's model.
bool QVUISession::GetMediaIDFromFinishID(int32_t id, int32_t* mediaId) {
  QVSessionMediaPanel* panel = GetMediaPanel();
  ZQMixedMediaInfo* panelMedia = EditPanelMedia(panel);
  const ZQMMFinishing* finishing = FinishingOf(panelMedia);
  if (!m_pControlInfo || !mediaId || !finishing) return false;
  std::vector<StringPair> settings;
  if (!panelMedia->GetEntrySettings(id, settings)) return false;
  // A missing fold and "False" both count as unfolded. The fold comes from the entry, the page
  // size from the model's current value.
  const String fold = FindPairValue(settings, L"*ZQFold");
  const String sizeKey = m_pControlInfo->GetPageSizeKey();
  String size, partner;
  m_pControlInfo->GetCurrentValue(sizeKey, size);
  bool first = false;
  if (!finishing->GetZFoldSheetSize(&size, partner, first)) return false;
  const bool folded = !fold.empty() && fold != L"False";
  // The partner is the media only when the fold fits the size: folded on the
  // pair's first size, unfolded on its second.
  if (folded != first) {
    *mediaId = -1;
    return true;
  }
  int32_t media = -1;
  // An entry holding nothing but the partner size is found or added, and its id is the media id.
  // If the lookup sets no id, the answer stays -1.
  panelMedia->FindOrAddFinishEntry(media, {StringPair(sizeKey, partner)}, true);
  *mediaId = media;
  return true;
}

bool QVUISession::GetZFoldSheetSizeInfo(const String* size, QVChar16** partner, int32_t* first) const {
  const ZQMMFinishing* finishing = FinishingOf(m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr);
  if (!m_pServer || !size || !finishing) return false;
  String other;
  bool isFirst = false;
  // A size without a partner is reported as false, and neither out value is written then. Both are
  // optional, so a caller may ask for just one.
  if (!finishing->GetZFoldSheetSize(size, other, isFirst) || other.empty()) return false;
  if (partner) *partner = qvmgr::CopyWStringToSdm(other);
  if (first) *first = isFirst ? 1 : 0;
  return true;
}

bool QVUISession::CheckNonUIFinishingConstraints(int32_t id, const KeyValueArray* settings, int32_t* flags) const {
  ZQMixedMediaInfo* mixedMedia = m_pControlInfo ? m_pControlInfo->GetMixedMediaInfo() : nullptr;
  if (!m_pServer || !mixedMedia || !flags) return false;
  // The host's pairs go in first; a job value is then added only where its key is not in the list
  // yet. The check thus sees a full set of settings even when the host sends a few.
  KeyValuePairList list = FinishPairs(settings);
  // The host's values win over the first job's.
  KeyValuePairList jobSettings, jobMixedMedia;
  m_pJobManager->GetJobKeyValues(0, jobSettings, jobMixedMedia, false, false, false);
  for (const StringPair& p : jobSettings)
    if (std::none_of(list.begin(), list.end(), [&p](const StringPair& q) { return q.key == p.key; }))
      list.push_back(p);
  return mixedMedia->CheckDocumentFinishConstraints(id, std::vector<StringPair>(list.begin(), list.end()), *flags);
}
