// The facade's forwarders to the lists of the selected jobs, entry-key labels,
// the imposition cover, the finishing-limit check of a document entry, the
// finishing-definition pairs and the page-size reset.
#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"

// ---- Forwarders ----

ZQResult ZQMixedMediaInfo::GetKeysForKind(int32_t kind, std::vector<String>& keys) const {
  // The caller's vector is overwritten even when the kind has no keys; an empty result counts as a
  // failure.
  if (!m_pSettings) return ZQ_FAILED;
  keys = m_pSettings->GetKeysForKind(kind);
  return keys.empty() ? ZQ_FAILED : ZQ_OK;
}

ZQResult ZQMixedMediaInfo::GetRangeKeys(std::vector<String>& keys) const {
  if (!m_pSettings) return ZQ_FAILED;
  keys = m_pSettings->m_vMixedMediaKeys;
  return ZQ_OK;
}

// Each bit of groups selects one key list: 2 mixed media, 1 covers, 4 inserts, 8 tab media. The
// order of the table decides the order of the result, not the value of the bits, so groups = 5
// gives the cover keys and then the insert keys. Keys are appended to what the vector already
// holds, each one once.
void ZQMixedMediaInfo::GetGroupKeys(std::vector<String>& keys, uint32_t groups, bool asText) const {
  if (!m_pSettings) return;
  const std::pair<uint32_t, const std::vector<String>*> order[] = {{2u, &m_pSettings->m_vMixedMediaKeys},
                                                                   {1u, &m_pSettings->m_vCoverKeys},
                                                                   {4u, &m_pSettings->m_vInsertKeys},
                                                                   {8u, &m_pSettings->m_vTabMediaKeys}};
  for (const auto& group : order) {
    if ((groups & group.first) == 0) continue;
    for (const String& k : *group.second)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  }
  // Translation comes last because the duplicate test above compares keys, not texts. It covers
  // the entries the caller passed in as well, and a key without a text stays a key.
  if (!asText || !m_pControlInfo) return;
  for (String& k : keys) {
    String text;
    if (m_pControlInfo->GetKeyText(k, text) >= 0) k = text;
  }
}

void ZQMixedMediaInfo::RemoveDocumentEntries(int job) {
  if (m_pSettings) m_pSettings->RemoveDocumentEntries(job);
}

// Chapter access depends on m_bEnableChapter: while it is off, the getter fails with text
// untouched and the two setters below do nothing, without telling the caller.
ZQResult ZQMixedMediaInfo::GetChapterText(String& text) const {
  if (!m_pSettings || !m_bEnableChapter) return ZQ_FAILED;
  text = m_pSettings->GetSharedList().m_szChapters;
  return ZQ_OK;
}

void ZQMixedMediaInfo::SetSharedChapterText(const String& text) {
  if (m_pSettings && m_bEnableChapter) m_pSettings->SetSharedChapterText(text);
}

void ZQMixedMediaInfo::SetChapterText(const String& text, int job) {
  if (m_pSettings && m_bEnableChapter) m_pSettings->SetChapterText(text, job);
}

// Same gate as for chapters, here with m_bEnableSubsetFinishing; the value read is that of the
// shared list, while the setter takes a job.
ZQResult ZQMixedMediaInfo::GetSubsetFinishingFlag(bool& flag) const {
  if (!m_pSettings || !m_bEnableSubsetFinishing) return ZQ_FAILED;
  flag = m_pSettings->GetSharedList().m_bSubsetFinishing;
  return ZQ_OK;
}

void ZQMixedMediaInfo::SetSubsetFinishingFlag(bool flag, int job) {
  if (m_pSettings && m_bEnableSubsetFinishing) m_pSettings->SetSubsetFinishing(flag, job);
}

// A nonzero result means the list gave no cover settings; the defaults of a front cover are then
// filled in, but the nonzero code is still returned. A caller can therefore use the settings and
// yet tell defaults from stored values. Without m_pSettings nothing is filled in.
int32_t ZQMixedMediaInfo::GetFrontCoverSettings(std::vector<StringPair>& out, int job) const {
  if (!m_pSettings) return kMMFailed;
  const int32_t r = m_pSettings->GetFrontCoverSettings(out, job);
  if (r != 0) m_pSettings->BuildDefaultEntrySettings(MMFrontCover, out);
  return r;
}

int32_t ZQMixedMediaInfo::GetBackCoverSettings(std::vector<StringPair>& out, int job) const {
  if (!m_pSettings) return kMMFailed;
  const int32_t r = m_pSettings->GetBackCoverSettings(out, job);
  if (r != 0) m_pSettings->BuildDefaultEntrySettings(MMBackCover, out);
  return r;
}

// Writes go to the shared list, whereas the getter above can read the list of one job.
int32_t ZQMixedMediaInfo::SetFrontCoverSettings(const std::vector<StringPair>& settings) {
  return m_pSettings ? m_pSettings->SetFrontCoverSettings(settings, kSharedList) : kMMFailed;
}

int32_t ZQMixedMediaInfo::SetBackCoverSettings(const std::vector<StringPair>& settings) {
  return m_pSettings ? m_pSettings->SetBackCoverSettings(settings, kSharedList) : kMMFailed;
}

int32_t ZQMixedMediaInfo::GetTabSetSettings(std::vector<StringPair>& out, int job) const {
  return m_pSettings ? m_pSettings->GetTabSetSettings(out, job) : kMMFailed;
}

int32_t ZQMixedMediaInfo::SetTabSetSettings(const std::vector<StringPair>& settings, int job) {
  return m_pSettings ? m_pSettings->SetTabSetSettings(settings, job) : kMMFailed;
}

// ReadEntry also reports the kind, the position flag and the count; these are dropped here, as the
// caller gets only settings and range.
bool ZQMixedMediaInfo::GetSharedEntry(int32_t index, std::vector<StringPair>& settings, String& rangeText) const {
  int32_t kind = 0, count = 0;
  bool before = false;
  return m_pSettings && m_pSettings->ReadEntry(index, kind, settings, rangeText, before, count, kSharedList);
}

bool ZQMixedMediaInfo::GetEntrySettings(int32_t id, std::vector<StringPair>& settings) const {
  return m_pSettings && m_pSettings->GetEntrySettingsById(id, settings);
}

bool ZQMixedMediaInfo::SetSharedEntrySetting(int32_t id, const StringPair& pair) {
  return m_pSettings && m_pSettings->SetEntrySetting(id, pair);
}

// Without settings the result is -1 and not kMMFailed, since the return value is an index.
int32_t ZQMixedMediaInfo::FindOrAddSharedEntry(int32_t kind, const std::vector<StringPair>& settings,
                                               const String& rangeText, int32_t index) {
  return m_pSettings ? m_pSettings->AddFixedRangeEntry(kind, settings, rangeText, index) : -1;
}

int32_t ZQMixedMediaInfo::FindOrAddFinishEntry(int32_t& id, const std::vector<StringPair>& settings, bool add) {
  return m_pSettings ? m_pSettings->FindOrAddFinishEntry(id, settings, add) : kMMFailed;
}

bool ZQMixedMediaInfo::AppendRangesById(const std::vector<StringPair>& pairs) {
  return m_pSettings && m_pSettings->AppendRangesById(pairs);
}

bool ZQMixedMediaInfo::ResetRangesById(const std::vector<StringPair>& pairs) {
  return m_pSettings && m_pSettings->ResetRangesById(pairs);
}

bool ZQMixedMediaInfo::RebuildSharedEntries(const std::vector<StringPair>& pairs) {
  return m_pSettings && m_pSettings->RebuildEntries(pairs);
}

bool ZQMixedMediaInfo::GetCoversPaired() const { return m_pSettings && m_pSettings->GetCoversPaired(); }

void ZQMixedMediaInfo::SetCoversPaired(bool flag) {
  if (m_pSettings) m_pSettings->SetCoversPaired(flag);
}

bool ZQMixedMediaInfo::GetSameTabTextAttributes() const { return m_pSettings && m_pSettings->GetTabDialogFlag(); }

void ZQMixedMediaInfo::SetSameTabTextAttributes(bool flag) {
  if (m_pSettings) m_pSettings->SetTabDialogFlag(flag);
}

void ZQMixedMediaInfo::SetTabCutCount(int32_t count) {
  if (m_pSettings) m_pSettings->SetTabCutCount(count, kSharedList);
}

void ZQMixedMediaInfo::CopyListToAllJobs(const ZQMMRangeList& list) {
  if (m_pSettings) m_pSettings->CopyListFrom(list, kSharedList);
}

bool ZQMixedMediaInfo::ApplyDocumentRangePairs(const std::vector<StringPair>& pairs) {
  return m_pSettings && m_pSettings->ApplyDocumentRangePairs(pairs);
}

bool ZQMixedMediaInfo::WriteFinishSets(std::vector<StringPair>& out, bool flag) const {
  return m_pSettings && m_pSettings->WriteFinishSets(out, flag);
}

bool ZQMixedMediaInfo::WriteFinishKeys(std::vector<StringPair>& out) const {
  return m_pSettings && m_pSettings->WriteFinishKeys(out);
}

bool ZQMixedMediaInfo::ConvertLegacyTabs() { return m_pSettings && m_pSettings->ConvertLegacyTabs(); }

// ---- Labels, imposition covers, finishing limits ----

ZQResult ZQMixedMediaInfo::GetEntryKeyLabel(const String& key, String& label) {
  static const wchar_t* const kLabels[][2] = {{L"*TabNum", L"Tab Cut"},
                                              {L"*Text", L"Tab Text"},
                                              {L"*Font", L"Font"},
                                              {L"*Fontsize", L"Size"},
                                              {L"*Color", L"Color"},
                                              {L"*Rotation", L"Text Rotation"},
                                              {L"*Align", L"Text Alignment"},
                                              {L"TotalCuts", L"Number of tabs in a set"}};
  for (const auto& row : kLabels) {
    if (key == row[0]) {
      label = row[1];
      return 1;
    }
  }
  return ZQ_FAILED;
}

// The call below reports success as 0, which is turned into true here.
bool ZQMixedMediaInfo::FindImposeCoverEntry(int32_t& kind, std::vector<StringPair>& settings, int job) const {
  return m_pSettings && m_pSettings->FindImposeCoverEntry(kind, settings, job) == 0;
}

// Checks the finishing limits on the entry's stored settings, completed by the settings passed in.
// A stored value wins over a passed one with the same key: stored *PageSize=A4 and passed
// *PageSize=A3 are checked as A4, while a passed key the entry lacks is added.
bool ZQMixedMediaInfo::CheckDocumentFinishConstraints(int32_t id, std::vector<StringPair> settings,
                                                      int32_t& flags) const {
  if (!m_pSettings) return false;
  int32_t index = m_pSettings->FindEntryIndex(id, kSharedList);
  // An unknown id falls back to the first entry.
  if (index < 0) index = 0;
  int32_t kind = 0;
  std::vector<StringPair> merged;
  String text;
  // When no entry can be read, anything partly filled in is dropped and the passed settings are
  // checked alone.
  if (!GetEntry(index, kind, merged, text, kSharedList)) merged.clear();
  for (const StringPair& p : settings) {
    // merged grows inside the loop, so a key that occurs twice in the passed settings counts with
    // its first value only.
    bool has = false;
    for (const StringPair& q : merged) has = has || q.key == p.key;
    if (!has) merged.push_back(p);
  }
  return m_pSettings->GetFinishing().CheckFinishConstraints(merged, flags);
}

// An empty key list stands for the keys of a tab range. Without m_pSettings the empty list is
// searched as it is, and the answer is false.
bool ZQMixedMediaInfo::UsesTabShift(const std::vector<String>& keys) const {
  const std::vector<String> used = !keys.empty() || !m_pSettings ? keys : m_pSettings->GetKeysForKind(MMTabRange);
  return std::find(used.begin(), used.end(), String(L"*ZQEngTabShift")) != used.end();
}

// The positions are indexes into pairs, converted from size_t to int32_t for the callers.
std::vector<int32_t> ZQMixedMediaInfo::FindFinishingDefinitionPairs(const std::vector<StringPair>& pairs) {
  std::vector<std::size_t> positions;
  FindSubsetFinishingKeys(pairs, positions);
  return std::vector<int32_t>(positions.begin(), positions.end());
}

// Removes from the entries every page size of their own that no longer fits the job's page, so
// that they follow the job again. With page Letter and no folding partner, an entry with A4 loses
// its size, while entries with Letter, with "*" or without a size stay as they are.
void ZQMixedMediaInfo::ResetEntryPageSizes(int job) {
  if (!m_pSettings || !m_pControlInfo) return;
  // *PageSize, and the size key in use when it is another (a driver's print
  // size), each with its custom-size key.
  std::vector<std::pair<String, String>> keys = {{L"*PageSize", ZQControlInfo::GetCustomPageSizeKey()}};
  const String inUse = m_pControlInfo->GetPageSizeKey();
  // The second pair is added only when it differs; otherwise the same keys would be gone through
  // twice.
  if (inUse != keys.front().first) keys.emplace_back(inUse, m_pControlInfo->GetCustomSizeKey());
  for (const auto& key : keys) {
    String page;
    // The shared list is measured against the current value in the model, a single job against its
    // own job value. If that cannot be read, page starts out empty.
    if (job == kSharedList) {
      m_pControlInfo->GetCurrentValue(key.first, page);
    } else {
      StringPair p(key.first, String());
      if (m_pControlInfo->GetJobValue(job, p) >= 0) page = p.value;
    }
    String partner;
    bool folded = false;
    // A Z-folded sheet may have a second size that belongs to the page; entries of that size are
    // kept too. An empty partner matches nothing, since an empty own size is already passed over
    // below.
    if (!m_pSettings->GetFinishing().GetZFoldSheetSize(&page, partner, folded)) partner.clear();
    for (int32_t i = static_cast<int32_t>(m_pSettings->GetSharedList().GetEntryCount()); i-- > 0;) {
      std::vector<StringPair> settings;
      if (!m_pSettings->GetEntrySettings(i, settings, job, false)) continue;
      const String own = FindPairValue(settings, key.first);
      if (own.empty() || own == L"*" || own == partner || own == page) continue;
      // The custom-size value goes together with the size key, because it has a meaning only
      // beside it. All pairs of either key are erased, duplicates included.
      for (const String& k : {key.first, key.second})
        settings.erase(std::remove_if(settings.begin(), settings.end(), [&k](const StringPair& p) { return p.key == k; }),
                       settings.end());
      m_pSettings->SetEntrySettings(i, settings, job);
    }
  }
}
