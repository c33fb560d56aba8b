/*
 * Keeps the mixed-media range lists of a print dialog: a working and a saved list for each job, a
 * shared list with its saved twin for the selected jobs, and a backup. MergeSelectedJobs fills the
 * shared list with what the selected jobs have in common. Job number -1 addresses the shared list,
 * and many changes made there are carried on to the selected jobs, while any other number reaches
 * one job. Entry ids differ between lists, so a shared entry is found in a job's list by its kind
 * and place. AddJob must have run before a job number can be used.
 */
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMTabText.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

// The keys of the flag that the list does not hold yet: a setting with both
// flags is one key of the kind.
void AppendKeysWithFlag(const ZQControlInfo& model, std::vector<String>& keys, const wchar_t* flag) {
  // The model's keys go to a separate vector first, so that each can be checked against the list
  // before it is added; the existing order of the list stays.
  std::vector<String> more;
  model.GetKeysWithFlag(more, flag);
  for (const String& key : more)
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

// A copy of the entry, with an id of the list, placed at the list's end.
void PlaceCopy(ZQMMRangeList& list, const ZQMMSetting& entry) {
  // The copy would otherwise carry the source entry's id, which may already be taken in the target
  // list.
  std::unique_ptr<ZQMMSetting> copy(new ZQMMSetting(entry));
  copy->m_iEntryID = list.TakeNextEntryId();
  list.PlaceAtEnd(std::move(copy));
}

}  // namespace

// Key groups are read from the model once, by flag, and later model changes do not reach them. The
// default entries and the finishing data must be ready before the lists are bound, since Bind
// hands both over.
ZQMixedMediaSettings::ZQMixedMediaSettings(ZQMixedMediaInfo* owner) : m_pOwner(owner) {
  ZQControlInfo* model = m_pOwner ? m_pOwner->m_pControlInfo : nullptr;
  if (model) {
    model->GetKeysWithFlag(m_vMixedMediaKeys, L"MixedMedia");
    model->GetKeysWithFlag(m_vInsertKeys, L"MMInsertion");
    AppendKeysWithFlag(*model, m_vInsertKeys, L"MMBlank");
    if (m_pOwner->m_bFinishingReady) {
      model->GetKeysWithFlag(m_vFinishKeys, L"MMFinish");
      // If finishing cannot be set up, the owner's flag is cleared too, so the owner stops
      // treating finishing as available.
      if (!m_Finishing.Init(model)) m_pOwner->m_bFinishingReady = false;
    }
    if (m_pOwner->m_bEnableCoverPages) model->GetKeysWithFlag(m_vCoverKeys, L"MMCover");
    if (m_pOwner->m_bEnableTabs) {
      // Tabs take the insertion keys first and then those marked "MMTab"; a key with both flags
      // appears once, at its insertion place.
      model->GetKeysWithFlag(m_vTabMediaKeys, L"MMInsertion");
      AppendKeysWithFlag(*model, m_vTabMediaKeys, L"MMTab");
      CollectTabTextKeys();
    }
    AddPaperCatalogKey();
  }
  // Runs even without a model, so the lists have their default entries to be bound to in that case
  // as well.
  BuildDefaultEntries();
  Bind(m_SharedList);
  Bind(m_SavedSharedList);
  Bind(m_BackupList);
}

// Order matters: the lists were bound to the default entries, so they let go of their own entries
// before the defaults, which this class owns, are deleted.
ZQMixedMediaSettings::~ZQMixedMediaSettings() {
  m_alive.reset();
  ReleaseJobLists();
  m_SharedList.ReleaseEntries();
  m_SavedSharedList.ReleaseEntries();
  m_BackupList.ReleaseEntries();
  for (ZQMMSetting* e : m_vDefaultEntries) delete e;
  m_vDefaultEntries.clear();
}

// Every list needs this before use, including a new job's list; it connects the list to the
// default entries, the finishing data and the m_alive token.
void ZQMixedMediaSettings::Bind(ZQMMRangeList& list) { list.BindOwner(m_vDefaultEntries, &m_Finishing, m_alive); }

// The job lists disappear while the three fixed lists are only reset, so job numbers are valid
// again only after new AddJob calls.
void ZQMixedMediaSettings::ResetAll() {
  ReleaseJobLists();
  m_SharedList.Reset();
  m_SavedSharedList.Reset();
  m_BackupList.Reset();
}

// Both vectors are emptied together because one job number indexes both.
void ZQMixedMediaSettings::ReleaseJobLists() {
  for (ZQMMRangeList& l : m_vJobLists) l.ReleaseEntries();
  for (ZQMMRangeList& l : m_vSavedJobLists) l.ReleaseEntries();
  m_vJobLists.clear();
  m_vSavedJobLists.clear();
}

// Adds a working and a saved list in step, so that both vectors keep the same length. The return
// value is a status, 0, and not the new job's number. Growing the vectors can move the lists, so
// pointers obtained from GetList earlier must not be used afterwards.
int32_t ZQMixedMediaSettings::AddJob() {
  ZQControlInfo* model = m_pOwner ? m_pOwner->m_pControlInfo : nullptr;
  const bool tabShift = model && model->FindControl(L"*ZQEngTabShift");
  for (std::vector<ZQMMRangeList>* v : {&m_vJobLists, &m_vSavedJobLists}) {
    ZQMMRangeList list;
    Bind(list);
    list.m_bEngineTabShift = tabShift;
    v->push_back(std::move(list));
  }
  return 0;
}

// -1 gives the shared list and an unknown number gives null, which callers must test. The pointer
// leads into a vector and holds only until job lists are added or released.
ZQMMRangeList* ZQMixedMediaSettings::GetList(int job) {
  if (job == -1) return &m_SharedList;
  if (job < 0 || job >= GetJobCount()) return nullptr;
  return &m_vJobLists[static_cast<size_t>(job)];
}

const ZQMMRangeList* ZQMixedMediaSettings::GetList(int job) const {
  return const_cast<ZQMixedMediaSettings*>(this)->GetList(job);
}

ZQMMRangeList* ZQMixedMediaSettings::GetSavedList(int job) {
  if (job == -1) return &m_SavedSharedList;
  if (job < 0 || job >= GetJobCount()) return nullptr;
  return &m_vSavedJobLists[static_cast<size_t>(job)];
}

// Works for real jobs only; -1 is refused and leaves the shared list as it is.
void ZQMixedMediaSettings::RestoreJobList(int job) {
  if (job < 0 || job >= GetJobCount()) return;
  m_vJobLists[static_cast<size_t>(job)].Assign(m_vSavedJobLists[static_cast<size_t>(job)]);
}

// Compares by content with the saved list; -1 compares the shared list with the state stored by
// the last merge. An unknown job counts as unmodified.
bool ZQMixedMediaSettings::IsJobModified(int job) const {
  const ZQMMRangeList* current = GetList(job);
  const ZQMMRangeList* saved = const_cast<ZQMixedMediaSettings*>(this)->GetSavedList(job);
  return current && saved && !saved->IsEqual(*current);
}

// Only the shared list is backed up; RestoreBackup can still write that state into any job, and
// with -1 into all selected ones.
void ZQMixedMediaSettings::SaveBackup() { m_BackupList.Assign(m_SharedList); }

void ZQMixedMediaSettings::RestoreBackup(int job) {
  ForAll(job, [this](ZQMMRangeList& l) {
    if (&l != &m_BackupList) l.Assign(m_BackupList);
  });
}

void ZQMixedMediaSettings::CopyListFrom(const ZQMMRangeList& list, int job) {
  ForAll(job, [&list](ZQMMRangeList& l) {
    // The source may itself be among the targets, for instance the shared list with job -1: the
    // selected jobs then take its content and the shared list is passed over.
    if (&l != &list) l.CopyFrom(list);
  });
}

// For -1 the work runs on the selected jobs' lists first and on the shared list last; otherwise on
// one list. False means the job number is unknown and no work was done.
bool ZQMixedMediaSettings::ForAll(int job, const std::function<void(ZQMMRangeList&)>& work) {
  if (job == -1) {
    std::vector<int> jobs;
    if (m_pOwner && m_pOwner->m_pControlInfo) m_pOwner->m_pControlInfo->GetSelectedJobs(jobs);
    // A selected number of -1 is left out here because the shared list gets its turn below and
    // must not be worked on twice.
    for (int j : jobs)
      if (ZQMMRangeList* l = GetList(j); l && j != -1) work(*l);
  }
  ZQMMRangeList* list = GetList(job);
  if (!list) return false;
  work(*list);
  return true;
}

// The last list worked on sets the status, so for -1 the caller gets the shared list's result and
// not those of the jobs.
int32_t ZQMixedMediaSettings::ForAllStatus(int job, const std::function<int32_t(ZQMMRangeList&)>& work) {
  int32_t result = kMMFailed;
  if (!ForAll(job, [&](ZQMMRangeList& l) { result = work(l); })) return kMMFailed;
  return result;
}

int32_t ZQMixedMediaSettings::AddEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                                       bool insertBefore, int32_t insertCount, int job) {
  return ForAllStatus(job, [&](ZQMMRangeList& l) { return l.AddEntry(kind, settings, rangeText, insertBefore, insertCount); });
}

// Touches just the addressed list: with -1 the selected jobs do not receive the copy.
int32_t ZQMixedMediaSettings::AddEntryCopy(const ZQMMSetting& entry, int job) {
  ZQMMRangeList* list = GetList(job);
  if (!list) return kMMFailed;
  PlaceCopy(*list, entry);
  return 0;
}

// Finds the entry of another list that stands for a shared entry. Ids cannot serve, as each list
// numbers its own. Returns -1 when the shared list has no entry there or the other list has too
// few of that sort.
int32_t ZQMixedMediaSettings::MatchingIndex(const ZQMMRangeList& list, int32_t index) const {
  if (&list == &m_SharedList) return index;
  const int32_t kind = m_SharedList.GetEntryKind(index);
  if (kind == 0) return -1;
  // Aligned lists (the usual case) need no walk.
  const bool document = kind == MMDocument;
  // Equal length and equal kind at the index are taken as proof that both lists run parallel.
  if (list.GetEntryCount() == m_SharedList.GetEntryCount() && list.GetEntryKind(index) == kind) return index;
  // The place of the entry among the shared list's entries of its sort...
  int32_t place = 0;
  // Document entries are counted apart from the others. With shared kinds tab, document, tab and
  // index 2 the place is 1; in a list document, document, tab, tab the second non-document entry,
  // index 3, is the match.
  for (int32_t i = 0; i < index; ++i) place += (m_SharedList.GetEntryKind(i) == MMDocument) == document;
  // ... is its place in the other list.
  for (int32_t i = 0, n = static_cast<int32_t>(list.GetEntryCount()); i < n; ++i)
    if ((list.GetEntryKind(i) == MMDocument) == document && place-- == 0) return i;
  return -1;
}

// Gives the MatchingIndex answer for every shared index in one pass, which spares a fresh walk per
// entry when many are needed. The result is as long as the shared list, with -1 where the other
// list has no counterpart.
std::vector<int32_t> ZQMixedMediaSettings::MatchingIndexes(const ZQMMRangeList& list) const {
  const int32_t shared = static_cast<int32_t>(m_SharedList.GetEntryCount());
  const int32_t count = static_cast<int32_t>(list.GetEntryCount());
  std::vector<int32_t> at(static_cast<size_t>(shared), -1);
  if (&list == &m_SharedList) {
    for (int32_t i = 0; i < shared; ++i) at[static_cast<size_t>(i)] = i;
    return at;
  }
  // The list's entries of each sort (others, document entries) in order.
  std::vector<int32_t> own[2];
  for (int32_t i = 0; i < count; ++i) own[list.GetEntryKind(i) == MMDocument].push_back(i);
  size_t place[2] = {0, 0};
  for (int32_t i = 0; i < shared; ++i) {
    const int32_t kind = m_SharedList.GetEntryKind(i);
    const int sort = kind == MMDocument;
    // The place advances before the kind is tested, so a slot of kind 0 still uses up one place
    // among the non-document entries, just as MatchingIndex counts it.
    const size_t p = place[sort]++;
    if (kind == 0) continue;
    if (count == shared && list.GetEntryKind(i) == kind)
      at[static_cast<size_t>(i)] = i;
    else if (p < own[sort].size())
      at[static_cast<size_t>(i)] = own[sort][p];
  }
  return at;
}

// Leaves out the shared list, so callers handle that one themselves, in most cases after the jobs.
// The pointers share the short life of those from GetList.
std::vector<ZQMMRangeList*> ZQMixedMediaSettings::SelectedJobLists() {
  std::vector<int> jobs;
  if (m_pOwner && m_pOwner->m_pControlInfo) m_pOwner->m_pControlInfo->GetSelectedJobs(jobs);
  std::vector<ZQMMRangeList*> lists;
  for (int j : jobs)
    if (ZQMMRangeList* l = j == -1 ? nullptr : GetList(j); l && l != &m_SharedList) lists.push_back(l);
  return lists;
}

// The indexes are the shared list's; one that is out of range or names an empty slot, such as -1
// from a failed addition, is skipped. Each copy goes to the end of the job's list under an id of
// that list.
void ZQMixedMediaSettings::CopyEntriesToJobs(const std::vector<int32_t>& indexes) {
  const ZQMMEntryList& entries = m_SharedList.Entries().Own();
  for (ZQMMRangeList* list : SelectedJobLists())
    for (int32_t i : indexes)
      if (i >= 0 && static_cast<size_t>(i) < entries.size() && entries[static_cast<size_t>(i)])
        PlaceCopy(*list, *entries[static_cast<size_t>(i)]);
}

int32_t ZQMixedMediaSettings::ForEntry(int32_t index, int job,
                                       const std::function<int32_t(ZQMMRangeList&, int32_t)>& work) {
  // With a real job number the index is already that list's own, so no matching takes place.
  if (job != -1) {
    ZQMMRangeList* list = GetList(job);
    return list ? work(*list, index) : kMMFailed;
  }
  // Every place first: a change to one list may move the others' entries.
  std::vector<std::pair<ZQMMRangeList*, int32_t>> places;
  for (ZQMMRangeList* l : SelectedJobLists()) places.emplace_back(l, MatchingIndex(*l, index));
  for (const auto& place : places)
    if (place.second >= 0) work(*place.first, place.second);
  // The shared list comes last and supplies the status. A selected job without a counterpart was
  // passed over and does not show in the result.
  return work(m_SharedList, index);
}

// Hands the content of one shared entry to its counterparts in the selected jobs. The place passed
// on is -1 for a job that has none, so TakeEntryContent has to accept that value.
void ZQMixedMediaSettings::SyncEntryToJobs(int32_t index) {
  const ZQMMEntryList& entries = m_SharedList.Entries().Own();
  if (index < 0 || static_cast<size_t>(index) >= entries.size() || !entries[static_cast<size_t>(index)]) return;
  const ZQMMSetting* shared = entries[static_cast<size_t>(index)].get();
  const ZQMMSetting copy(*shared);
  for (ZQMMRangeList* l : SelectedJobLists()) l->TakeEntryContent(MatchingIndex(*l, index), copy);
}

int32_t ZQMixedMediaSettings::UpdateEntry(int32_t index, const std::vector<StringPair>& settings,
                                          const String& rangeText, bool insertBefore, int32_t insertCount,
                                          bool clearPageRange, int job) {
  return ForEntry(index, job, [&](ZQMMRangeList& l, int32_t at) {
    return l.UpdateEntry(at, settings, rangeText, insertBefore, insertCount, clearPageRange);
  });
}

void ZQMixedMediaSettings::RemoveEntry(int32_t index, int job) {
  ForEntry(index, job, [](ZQMMRangeList& l, int32_t at) {
    l.RemoveEntryAt(at);
    return 0;
  });
}

// Working and saved lists lose their document entries alike, so that this removal alone does not
// set a job apart from its saved state. With -1 this covers the selected jobs' saved lists and
// then the shared one's.
void ZQMixedMediaSettings::RemoveDocumentEntries(int job) {
  ForAll(job, [](ZQMMRangeList& l) { l.RemoveDocumentEntries(); });
  if (job == -1) {
    std::vector<int> jobs;
    if (m_pOwner && m_pOwner->m_pControlInfo) m_pOwner->m_pControlInfo->GetSelectedJobs(jobs);
    for (int j : jobs)
      if (ZQMMRangeList* l = j == -1 ? nullptr : GetSavedList(j)) l->RemoveDocumentEntries();
  }
  if (ZQMMRangeList* saved = GetSavedList(job)) saved->RemoveDocumentEntries();
}

// Acts on the one addressed list, so -1 does not reach the selected jobs. With coversOnly both
// covers are switched off and the other entries stay.
void ZQMixedMediaSettings::ResetJobList(int job, bool coversOnly) {
  ZQMMRangeList* list = GetList(job);
  if (!list) return;
  if (!coversOnly) {
    list->Clear(true);
    return;
  }
  list->SetCover(MMFrontCover, false);
  list->SetCover(MMBackCover, false);
}

bool ZQMixedMediaSettings::ReadEntry(int32_t index, int32_t& kind, std::vector<StringPair>& settings,
                                     String& rangeText, bool& insertBefore, int32_t& insertCount, int job) const {
  const ZQMMRangeList* list = GetList(job);
  if (!list) return false;
  int32_t k = 0, count = 0;
  std::vector<StringPair> s;
  String mainText, pageText;
  bool before = false, outOfRange = false;
  // Everything is read into locals first, so a failed read leaves the caller's variables
  // unchanged.
  if (list->ReadEntry(index, k, s, mainText, pageText, before, count, outOfRange) != 0) return false;
  kind = k;
  settings = s;
  // The list's mode decides which of the two texts the caller sees: the page text in page-range
  // mode, the main text otherwise.
  rangeText = list->m_bPageRangeMode ? pageText : mainText;
  insertBefore = before;
  insertCount = count;
  return true;
}

int32_t ZQMixedMediaSettings::GetEntryId(int32_t index, int job) const {
  const ZQMMRangeList* list = GetList(job);
  return list ? list->GetEntryId(index) : -1;
}

bool ZQMixedMediaSettings::HasFrontCover(int job) const {
  const ZQMMRangeList* list = GetList(job);
  return list && list->HasEntryOfKind(MMFrontCover);
}

bool ZQMixedMediaSettings::HasBackCover(int job) const {
  const ZQMMRangeList* list = GetList(job);
  return list && list->HasEntryOfKind(MMBackCover);
}

int32_t ZQMixedMediaSettings::SetFrontCover(bool on, int job) {
  return ForAllStatus(job, [on](ZQMMRangeList& l) {
    l.SetCover(MMFrontCover, on);
    return 0;
  });
}

int32_t ZQMixedMediaSettings::SetBackCover(bool on, int job) {
  return ForAllStatus(job, [on](ZQMMRangeList& l) {
    l.SetCover(MMBackCover, on);
    return 0;
  });
}

void ZQMixedMediaSettings::SetChapterText(const String& text, int job) {
  ForAll(job, [&text](ZQMMRangeList& l) { l.m_szChapters = text; });
}

void ZQMixedMediaSettings::SetSubsetFinishing(bool flag, int job) {
  ForAll(job, [flag](ZQMMRangeList& l) { l.m_bSubsetFinishing = flag; });
}

int32_t ZQMixedMediaSettings::GetTabSetSettings(std::vector<StringPair>& out, int job) const {
  const ZQMMRangeList* list = GetList(job);
  if (!list) return kMMFailed;
  out = list->m_vTabSetSettings;
  return 0;
}

int32_t ZQMixedMediaSettings::SetTabSetSettings(const std::vector<StringPair>& settings, int job) {
  return ForAllStatus(job, [&settings](ZQMMRangeList& l) {
    l.m_vTabSetSettings = settings;
    return 0;
  });
}

// Fills a single working list, even for -1; ReadSavedDefinition, by contrast, spreads -1 over the
// saved lists of the selected jobs.
int32_t ZQMixedMediaSettings::ReadDefinition(const std::vector<StringPair>& pairs, int job) {
  ZQMMRangeList* list = GetList(job);
  return list ? list->ReadDefinition(pairs) : kMMFailed;
}

int32_t ZQMixedMediaSettings::ReadSavedDefinition(const std::vector<StringPair>& pairs, int job) {
  if (job == -1) {
    std::vector<int> jobs;
    if (m_pOwner && m_pOwner->m_pControlInfo) m_pOwner->m_pControlInfo->GetSelectedJobs(jobs);
    for (int j : jobs)
      if (ZQMMRangeList* l = j == -1 ? nullptr : GetSavedList(j)) l->ReadDefinition(pairs);
  }
  // The saved list of the addressed job comes last and gives the status; for -1 that is the saved
  // shared list.
  ZQMMRangeList* saved = GetSavedList(job);
  return saved ? saved->ReadDefinition(pairs) : kMMFailed;
}

int32_t ZQMixedMediaSettings::WriteDefinition(std::vector<StringPair>& out, int job, bool withIds) const {
  const ZQMMRangeList* list = GetList(job);
  return list ? list->WriteDefinition(out, withIds) : kMMFailed;
}

bool ZQMixedMediaSettings::IsListInUse(int job) const {
  const ZQMMRangeList* list = GetList(job);
  return list && list->IsInUse();
}

bool ZQMixedMediaSettings::HasSubsetFinishingEntry(int job) const {
  const ZQMMRangeList* list = GetList(job);
  return list && list->HasSubsetFinishingRange();
}

// ---- The shared list of the selected jobs ----

int32_t ZQMixedMediaSettings::MergeSelectedJobs(const std::vector<int>& jobs) {
  std::vector<int> valid;
  for (int j : jobs)
    if (j >= 0 && j < GetJobCount()) valid.push_back(j);
  // The shared list is always cleared, so with no valid job number it ends up holding just what
  // Clear leaves. Numbers below 0 or past the last job were dropped above, which lets the helpers
  // index the job lists directly.
  m_SharedList.Clear(true);
  if (!valid.empty()) {
    m_SharedList.m_szChapters = CommonChapterText(valid);
    m_SharedList.m_bSubsetFinishing = CommonSubsetFinishing(valid);
    // Only done when tabs are enabled; jobs whose tab sets differ give the default tab set here.
    if (m_pOwner && m_pOwner->m_bEnableTabs) m_SharedList.m_vTabSetSettings = CommonSettingsOfKind(MMTabMedia, valid);
    MergeEntriesOfJobs(valid);
  }
  // Merged entries keep their jobs' ids; later entries must not reuse them.
  m_SharedList.UpdateNextEntryId();
  // The merged state is the baseline: IsJobModified(-1) reports a change only once the shared list
  // is edited after this point.
  m_SavedSharedList.Assign(m_SharedList);
  return 0;
}

// The first job is the reference: one of its entries is kept when each other job holds an equal
// one, in the reference's order. If job 0 has document, blank, tab and job 1 has document, tab,
// the shared list gets document and tab. The numbers in jobs must be valid.
void ZQMixedMediaSettings::MergeEntriesOfJobs(const std::vector<int>& jobs) {
  if (jobs.empty()) return;
  const ZQMMRangeList& reference = m_vJobLists[static_cast<size_t>(jobs[0])];
  // A single job needs no comparison; its list is taken over whole.
  if (jobs.size() == 1) {
    m_SharedList.Assign(reference);
    return;
  }
  bool sameChapters = true, sameSubset = true;
  for (int j : jobs) {
    const ZQMMRangeList& l = m_vJobLists[static_cast<size_t>(j)];
    sameChapters = sameChapters && l.HasChapterText(reference.m_szChapters);
    sameSubset = sameSubset && l.HasSubsetFinishingFlag(reference.m_bSubsetFinishing);
  }
  if (sameChapters) m_SharedList.m_szChapters = reference.m_szChapters;
  if (sameSubset) m_SharedList.m_bSubsetFinishing = reference.m_bSubsetFinishing;
  // Each other job, once: whether its tab-set settings hold every key of the
  // reference job's, and its entries by hash (only entries that hash alike
  // can be equal).
  struct Other {
    bool tabKeys = true;
    std::unordered_map<size_t, std::vector<const ZQMMSetting*>> entries;
  };
  std::vector<Other> others(jobs.size() - 1);
  for (size_t i = 1; i < jobs.size(); ++i) {
    const ZQMMRangeList& list = m_vJobLists[static_cast<size_t>(jobs[i])];
    Other& o = others[i - 1];
    // Keys alone are compared here, not values. One missing key bars the reference job's tab
    // inserts from the merge.
    for (const StringPair& p : reference.m_vTabSetSettings)
      o.tabKeys = o.tabKeys && ZQMMSetting::FindValue(list.m_vTabSetSettings, p.key) != nullptr;
    o.entries.reserve(list.GetEntryCount());
    for (const ZQMMSetting* e : list.Entries())
      if (e) o.entries[e->EqualityHash()].push_back(e);
  }
  // The hash only narrows the search; IsEqual has the last word, so two different entries with the
  // same hash are not confused. The stored pointers stay good because the merge does not change
  // the job lists.
  auto holdsEqual = [](const Other& o, const ZQMMSetting& entry) {
    auto it = o.entries.find(entry.EqualityHash());
    if (it == o.entries.end()) return false;
    for (const ZQMMSetting* e : it->second)
      if (entry.IsEqual(e)) return true;
    return false;
  };
  // The reference job's own document entry takes the place of the one the
  // cleared list holds; further document entries (subset finishing) follow.
  const ZQMMSetting* jobDocument = nullptr;
  for (const ZQMMSetting* e : reference.Entries()) {
    if (e && e->m_iKind == MMDocument) {
      jobDocument = e;
      break;
    }
  }
  for (const ZQMMSetting* entry : reference.Entries()) {
    if (!entry) continue;
    bool common = true;
    for (size_t i = 0; i < others.size() && common; ++i) {
      // Equal tab inserts are not enough: the other job's tab set must also have the keys they
      // rely on.
      if (entry->m_iKind == MMTabInsert && !others[i].tabKeys) common = false;
      common = common && holdsEqual(others[i], *entry);
    }
    if (!common) continue;
    if (entry == jobDocument) {
      auto doc = std::find_if(m_SharedList.Entries().begin(), m_SharedList.Entries().end(),
                              [](const auto& e) { return e && e->m_iKind == MMDocument; });
      if (doc != m_SharedList.Entries().end()) {
        // Replacing the entry inside its slot keeps its position and prevents a second document
        // entry beside the one left by Clear.
        doc->reset(new ZQMMSetting(*entry));
        continue;
      }
    }
    // The copy is added directly and keeps the job's id, which is why MergeSelectedJobs has to
    // update the next free id afterwards.
    m_SharedList.Entries().emplace_back(new ZQMMSetting(*entry));
  }
}

// Only these three kinds have settings stored on the list itself; for any other kind out is left
// alone and kMMFailed returned.
int32_t ZQMixedMediaSettings::GetListSettingsOfKind(const ZQMMRangeList& list, int32_t kind,
                                                    std::vector<StringPair>& out) {
  switch (kind) {
    case MMFrontCover: out = list.m_vFrontCoverSettings; return 0;
    case MMBackCover: out = list.m_vBackCoverSettings; return 0;
    case MMTabMedia: out = list.m_vTabSetSettings; return 0;
    default: return kMMFailed;
  }
}

// All or nothing: if one job's settings differ from the first job's, the whole set falls back to
// the defaults, with no merging key by key. No jobs, or a kind without list settings, give the
// defaults too.
std::vector<StringPair> ZQMixedMediaSettings::CommonSettingsOfKind(int32_t kind, const std::vector<int>& jobs) const {
  std::vector<StringPair> result, defaults;
  m_SharedList.GetDefaultSettings(kind, defaults);
  if (jobs.empty()) return defaults;
  if (GetListSettingsOfKind(m_vJobLists[static_cast<size_t>(jobs[0])], kind, result) != 0) return defaults;
  for (int j : jobs) {
    std::vector<StringPair> settings;
    GetListSettingsOfKind(m_vJobLists[static_cast<size_t>(j)], kind, settings);
    if (!ZQMMSetting::AreSettingsEqual(settings, result)) return defaults;
  }
  return result;
}

// Jobs with "3,7" and "3,7" give "3,7"; "3,7" and "3" give an empty text, as no partial overlap is
// worked out.
String ZQMixedMediaSettings::CommonChapterText(const std::vector<int>& jobs) const {
  if (jobs.empty()) return String();
  const String& text = m_vJobLists[static_cast<size_t>(jobs[0])].m_szChapters;
  for (int j : jobs)
    if (m_vJobLists[static_cast<size_t>(j)].m_szChapters != text) return String();
  return text;
}

// False can mean that the jobs agree on false or that they differ.
bool ZQMixedMediaSettings::CommonSubsetFinishing(const std::vector<int>& jobs) const {
  if (jobs.empty()) return false;
  const bool flag = m_vJobLists[static_cast<size_t>(jobs[0])].m_bSubsetFinishing;
  for (int j : jobs)
    if (m_vJobLists[static_cast<size_t>(j)].m_bSubsetFinishing != flag) return false;
  return flag;
}

// ---- Entries by index or id ----

void ZQMixedMediaSettings::RemoveEntries(const std::vector<int32_t>& ids, int job) {
  if (job != -1) {
    if (ZQMMRangeList* list = GetList(job)) list->RemoveEntriesById(ids);
    return;
  }
  // The ids are the shared list's: each job loses the entry standing for it.
  const std::unordered_map<int32_t, int32_t> at = m_SharedList.IndexById();
  std::vector<int32_t> indexes;
  for (int32_t id : ids) {
    const int32_t index = m_SharedList.FindEntryById(id, at);
    if (index >= 0) indexes.push_back(index);
  }
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  // Removal runs from the back so that the remaining indexes stay valid. Ids found at 4, 1 and 4
  // become 1, 4 after sorting and removing duplicates; 4 goes first, then 1. Without the duplicate
  // step, index 4 would be removed twice and take a neighbour along.
  for (size_t i = indexes.size(); i-- > 0;) RemoveEntry(indexes[i], -1);
}

// False marks the end of the list, which AttachEntryConstraints uses to stop its loop; out is then
// unchanged.
bool ZQMixedMediaSettings::GetEntrySettings(int32_t index, std::vector<StringPair>& out, int job, bool saved) const {
  auto* self = const_cast<ZQMixedMediaSettings*>(this);
  const ZQMMRangeList* list = saved ? self->GetSavedList(job) : GetList(job);
  const ZQMMSetting* e = list ? list->GetEntry(index) : nullptr;
  if (!e) return false;
  out = e->m_vSettings;
  return true;
}

// Replaces the settings in one list only, so -1 does not reach the selected jobs, whereas
// SetEntrySetting does carry a change over to them.
bool ZQMixedMediaSettings::SetEntrySettings(int32_t index, const std::vector<StringPair>& settings, int job) {
  ZQMMRangeList* list = GetList(job);
  ZQMMSetting* e = list ? list->GetEntry(index) : nullptr;
  if (!e) return false;
  e->m_vSettings = settings;
  return true;
}

void ZQMixedMediaSettings::SetEntryOutOfRange(int32_t index, bool flag, int job) {
  ForEntry(index, job, [flag](ZQMMRangeList& l, int32_t at) {
    l.SetEntryOutOfRange(at, flag);
    return 0;
  });
}

void ZQMixedMediaSettings::SetEntryEdgeMark(int32_t index, const String& text, int job) {
  ForEntry(index, job, [&text](ZQMMRangeList& l, int32_t at) {
    l.SetEntryEdgeMark(at, text);
    return 0;
  });
}

int32_t ZQMixedMediaSettings::FindEntryIndex(int32_t id, int job) const {
  const ZQMMRangeList* list = GetList(job);
  return list ? list->FindEntryById(id) : -1;
}

bool ZQMixedMediaSettings::GetEntrySettingsById(int32_t id, std::vector<StringPair>& out) const {
  return m_SharedList.GetEntrySettingsById(id, out);
}

bool ZQMixedMediaSettings::SetEntrySetting(int32_t id, const StringPair& pair) {
  const int32_t index = m_SharedList.FindEntryById(id);
  if (index < 0) return false;
  // The status tested is the shared list's, and the comparison relies on kMMFailed being negative.
  return ForEntry(index, -1, [&pair](ZQMMRangeList& l, int32_t at) { return l.SetEntrySettingAt(at, pair) ? 0 : kMMFailed; }) >= 0;
}

int32_t ZQMixedMediaSettings::AddFixedRangeEntry(int32_t kind, const std::vector<StringPair>& settings,
                                                 const String& text, int32_t index) {
  // One id a host's range: the entry is marked so that no range joins it.
  const int32_t added = m_SharedList.AppendEntryFrom(kind, settings, text, index);
  // The mark is set before the entry is copied to the jobs, so the copies carry it as well.
  if (ZQMMSetting* e = m_SharedList.GetEntry(added)) e->m_bFixedRange = true;
  CopyEntriesToJobs({added});
  return added;
}

bool ZQMixedMediaSettings::AppendRangesById(const std::vector<StringPair>& pairs) {
  // The ids are the shared list's; each job's entry standing for the shared
  // one takes the text too.
  const std::unordered_map<int32_t, int32_t> byId = m_SharedList.IndexById();
  std::vector<std::pair<int32_t, const String*>> ranges;
  for (const StringPair& p : pairs) {
    // In a pair the key is the range text and the value starts with the entry id: ("5-8", "12")
    // adds 5-8 to the entry with id 12. Ids the shared list does not know are skipped, and the
    // call still returns true.
    const int32_t index = m_SharedList.FindEntryById(ReadLeadingInt(p.value), byId);
    if (index >= 0) ranges.emplace_back(index, &p.key);
  }
  for (ZQMMRangeList* list : SelectedJobLists()) {
    const std::vector<int32_t> at = MatchingIndexes(*list);
    for (const auto& r : ranges)
      if (at[static_cast<size_t>(r.first)] >= 0) list->AddRangeToEntry(at[static_cast<size_t>(r.first)], *r.second);
  }
  // The shared list is changed last, because the places in the job lists are worked out from it.
  for (const auto& r : ranges) m_SharedList.AddRangeToEntry(r.first, *r.second);
  return true;
}

// Replaces the ranges where AppendRangesById extends them: the texts of the shared list and the
// selected jobs are cleared first. An entry that pairs does not name therefore ends without a
// range text.
bool ZQMixedMediaSettings::ResetRangesById(const std::vector<StringPair>& pairs) {
  ForAll(-1, [](ZQMMRangeList& l) { l.ClearRangeTexts(); });
  return AppendRangesById(pairs);
}

bool ZQMixedMediaSettings::RebuildEntries(const std::vector<StringPair>& pairs) {
  // The indexes are the shared list's: each job's list splits its own
  // entries standing for them.
  std::vector<std::pair<String, std::vector<int32_t>>> splits;
  splits.reserve(pairs.size());
  // Here the value holds entry indexes and not an id, unlike in AppendRangesById.
  for (const StringPair& p : pairs) splits.emplace_back(p.key, ZQMMRangeList::ReadEntryIndexes(p.value));
  const size_t shared = m_SharedList.GetEntryCount();
  for (ZQMMRangeList* list : SelectedJobLists()) {
    const std::vector<int32_t> at = MatchingIndexes(*list);
    std::vector<std::pair<String, std::vector<int32_t>>> own;
    own.reserve(splits.size());
    for (const auto& split : splits) {
      // A split gets its slot even if the job has none of its entries, so own always lines up with
      // splits.
      own.emplace_back(split.first, std::vector<int32_t>());
      for (int32_t i : split.second)
        if (i >= 0 && static_cast<size_t>(i) < shared && at[static_cast<size_t>(i)] >= 0)
          own.back().second.push_back(at[static_cast<size_t>(i)]);
    }
    list->RebuildEntriesAt(own);
  }
  // The shared list is split only after the jobs, since their places were looked up in its old
  // layout.
  m_SharedList.RebuildEntriesAt(splits);
  return true;
}

// The shared list decides which entries are new and which existing ones take the text; the jobs
// then follow through added and joined. If it refuses, no job list is touched.
bool ZQMixedMediaSettings::AddEntries(int32_t kind, const String& text, std::vector<int32_t>* tabNumbers, bool flag) {
  std::vector<int32_t> added, joined;
  if (!m_SharedList.AddEntries(kind, text, tabNumbers, flag, &added, &joined)) return false;
  // The selected jobs' lists are the ones a job is stored from: they take
  // the tab set the entries belong to, copies of the new entries and the
  // texts of the entries the new ones joined.
  for (ZQMMRangeList* list : SelectedJobLists()) {
    list->m_iTabKind = m_SharedList.m_iTabKind;
    if (kind == MMTabInsert || kind == MMAnyTab) list->m_vTabSetSettings = m_SharedList.m_vTabSetSettings;
  }
  CopyEntriesToJobs(added);
  for (int32_t i : joined) SyncEntryToJobs(i);
  return true;
}

// Each selected job must accept the text; with no job selected the answer is true. Index -1 stands
// for a new entry, which has no range of its own to pass along.
bool ZQMixedMediaSettings::CheckRangeText(const String& text, int32_t index) const {
  std::vector<int> jobs;
  if (m_pOwner && m_pOwner->m_pControlInfo) m_pOwner->m_pControlInfo->GetSelectedJobs(jobs);
  for (int j : jobs) {
    const ZQMMRangeList* list = GetList(j);
    if (!list) continue;
    String own;
    if (index != -1) {
      const ZQMMSetting* e = list->GetEntry(index);
      if (!e) continue;
      own = e->m_szPaperRange;
    }
    int32_t code = 0;
    if (!list->CheckRangeText(text, code, own)) {
      // The code of the first refusal is kept on the shared list, and the remaining jobs are not
      // asked.
      m_SharedList.m_iLastCheckCode = code;
      return false;
    }
  }
  return true;
}

// The first entry holding the key wins, and settings then holds that entry's full set. On failure
// settings is empty and kind unchanged.
int32_t ZQMixedMediaSettings::FindImposeCoverEntry(int32_t& kind, std::vector<StringPair>& settings, int job) const {
  const ZQMMRangeList* list = GetList(job);
  settings.clear();
  if (!list) return kMMFailed;
  const String key = String(L"*") + L"ImposeMMCover";
  for (const ZQMMSetting* e : list->Entries()) {
    if (!e) continue;
    settings = e->m_vSettings;
    for (const StringPair& p : settings) {
      if (p.key == key) {
        kind = e->m_iKind;
        return 0;
      }
    }
    settings.clear();
  }
  return kMMFailed;
}

// ---- Covers ----

int32_t ZQMixedMediaSettings::GetFrontCoverSettings(std::vector<StringPair>& out, int job) const {
  const ZQMMRangeList* list = GetList(job);
  if (!list) return kMMFailed;
  out = list->m_vFrontCoverSettings;
  return 0;
}

int32_t ZQMixedMediaSettings::GetBackCoverSettings(std::vector<StringPair>& out, int job) const {
  const ZQMMRangeList* list = GetList(job);
  if (!list) return kMMFailed;
  out = list->m_vBackCoverSettings;
  return 0;
}

int32_t ZQMixedMediaSettings::SetFrontCoverSettings(const std::vector<StringPair>& settings, int job) {
  return ForAllStatus(job, [&](ZQMMRangeList& l) {
    l.m_vFrontCoverSettings = settings;
    return 0;
  });
}

int32_t ZQMixedMediaSettings::SetBackCoverSettings(const std::vector<StringPair>& settings, int job) {
  return ForAllStatus(job, [&](ZQMMRangeList& l) {
    l.m_vBackCoverSettings = settings;
    return 0;
  });
}

bool ZQMixedMediaSettings::ApplyBookCoverSides(int job, const std::vector<StringPair>& pairs) {
  ZQMMRangeList* list = GetList(job);
  if (!list) return false;
  list->ApplyBookCoverSides(pairs);
  return true;
}

// The conversion is done on the shared list only; a real job then gets its list by copying the
// shared one, and its own entries are not converted. With -1 no job list changes.
bool ZQMixedMediaSettings::CoversToImposeCovers(int job, int32_t binding, bool flag) {
  const bool result = m_SharedList.CoversToImposeCovers(binding, flag);
  if (job != -1)
    if (ZQMMRangeList* list = GetList(job)) list->CopyFrom(m_SharedList);
  return result;
}

int32_t ZQMixedMediaSettings::FindPadBackCover(int job) const {
  const ZQMMRangeList* list = GetList(job);
  return list ? list->FindPadBackCover() : -1;
}

bool ZQMixedMediaSettings::SetPadCover(bool on, int job) {
  ZQMMRangeList* list = GetList(job);
  return list && list->SetPadCover(on);
}

// ---- Tabs ----

bool ZQMixedMediaSettings::IsTabOrderFirstToLast(int job) const {
  const ZQMMRangeList* list = GetList(job);
  return list && list->IsTabOrderFirstToLast();
}

int32_t ZQMixedMediaSettings::GetTabCutCount(int job) const {
  const ZQMMRangeList* list = GetList(job);
  return list ? list->m_iTabCuts : kMMFailed;
}

int32_t ZQMixedMediaSettings::SetTabCutCount(int32_t count, int job) {
  return ForAllStatus(job, [count](ZQMMRangeList& l) {
    l.m_iTabCuts = count;
    return 0;
  });
}

void ZQMixedMediaSettings::RenumberTabs(int job) {
  ForAll(job, [](ZQMMRangeList& l) { l.RenumberTabs(); });
}

void ZQMixedMediaSettings::SortTabsByNumber(int job) {
  ForAll(job, [](ZQMMRangeList& l) { l.SortTabsByNumber(); });
}

// Changes the shared list only; the selected jobs' lists keep their tab numbers.
void ZQMixedMediaSettings::SetTabNumbersById(const std::vector<int32_t>& numbers, const std::vector<int32_t>& ids) {
  m_SharedList.SetTabNumbersById(numbers, ids);
}

// The flag is only ever raised, so the caller sets it to false before the first call. Once it is
// true, the remaining lists are not examined.
void ZQMixedMediaSettings::HasTabInsertOrPage(bool& flag, int job) {
  ForAll(job, [&flag](ZQMMRangeList& l) {
    if (!flag && l.HasTabInsertOrPage()) flag = true;
  });
}

// ---- Definition and limits ----

void ZQMixedMediaSettings::WriteDefinitionExpanded(std::vector<StringPair>& out, int job) {
  if (ZQMMRangeList* list = GetList(job)) list->WriteDefinitionExpanded(out);
}

bool ZQMixedMediaSettings::SetMaxNumPapers(int job, int32_t number, bool pages) {
  // The conditional yields the member itself, so the assignment lands in the page limit or the
  // sheet limit. The shared list gets the number whatever the job; an unknown job is ignored and
  // the result is still true.
  auto apply = [=](ZQMMRangeList& l) { (pages ? l.m_iPageLimit : l.m_iSheetLimit) = number; };
  apply(m_SharedList);
  if (job != -1)
    if (ZQMMRangeList* list = GetList(job)) apply(*list);
  return true;
}

// ---- Tab layout, display order and entry conversions ----

void ZQMixedMediaSettings::LayOutTabs(int job) {
  ZQMMRangeList* list = GetList(job);
  if (!list) return;
  // The layout is built from the shared list's tab set even when a single job's list is being laid
  // out.
  const ZQMMTabLayout layout(m_pOwner ? m_pOwner->m_pControlInfo : nullptr, m_SharedList.m_vTabSetSettings);
  layout.LayOutTabs(*list, m_SharedList);
}

bool ZQMixedMediaSettings::ReadDisplayedEntry(int32_t& kind, String& text, std::vector<StringPair>& settings,
                                              int32_t position, bool media) const {
  return m_DisplayOrder.ReadDisplayedEntry(m_SharedList, m_pOwner ? m_pOwner->m_pControlInfo : nullptr, kind, text,
                                           settings, position, media);
}

bool ZQMixedMediaSettings::ConvertLegacyTabs() {
  ZQControlInfo* model = m_pOwner ? m_pOwner->m_pControlInfo : nullptr;
  const bool tabShift = m_pOwner && m_pOwner->UsesTabShift({});
  ZQMixedMediaInfo* owner = m_pOwner;
  // Passed as a callback so that the conversion can ask for a key's options without knowing the
  // owner. It returns false when there is no owner or the query fails, and out is then left as it
  // was.
  auto options = [owner](const String& key, bool shift, std::vector<String>& out) {
    std::vector<StringPair> pairs;
    if (!owner || owner->GetEntryOptions(key, pairs, shift) < 0) return false;
    for (const StringPair& p : pairs) out.push_back(p.key);
    return true;
  };
  // The leading :: is needed: inside the class the plain name finds this member, which takes no
  // arguments, and hides the free function.
  return ::ConvertLegacyTabs(m_SharedList, m_DisplayOrder, model, tabShift, options);
}

void ZQMixedMediaSettings::MarkTabStockRanges(int job, int32_t binding) {
  if (ZQMMRangeList* list = GetList(job)) ::MarkTabStockRanges(*list, m_pOwner ? m_pOwner->m_pControlInfo : nullptr, binding);
}
