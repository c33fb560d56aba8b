// The entry lists of every job of a (multi-)job edit, their saved copies, the
// shared list that stands for all selected jobs together, and the finishing
// model the lists use.
//
// Job indexes: -1 names the shared list ("all" operations first apply to the
// list of every selected job, then to the shared list); 0 or more names that
// job's list. An index that names no list fails with kMMFailed and reads
// nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQMMDisplayOrder.h"
#include "quillset/Qvcc/ZQClasses/ZQMMFinishing.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"

class ZQMixedMediaInfo;

class ZQMixedMediaSettings {
 public:
  explicit ZQMixedMediaSettings(ZQMixedMediaInfo* owner);
  virtual ~ZQMixedMediaSettings();
  ZQMixedMediaSettings(const ZQMixedMediaSettings&) = delete;
  ZQMixedMediaSettings& operator=(const ZQMixedMediaSettings&) = delete;

  // ---- Lifecycle and copies ----
  void ResetAll();
  void ReleaseJobLists();
  int32_t AddJob();
  int32_t GetJobCount() const { return static_cast<int32_t>(m_vJobLists.size()); }
  // The list itself; null for an index that names no list.
  ZQMMRangeList* GetList(int job);
  const ZQMMRangeList* GetList(int job) const;
  ZQMMRangeList* GetSavedList(int job);
  void RestoreJobList(int job);
  bool IsJobModified(int job) const;
  void SaveBackup();
  void RestoreBackup(int job);
  void CopyListFrom(const ZQMMRangeList& list, int job);

  // ---- Entries ----
  int32_t AddEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText, bool insertBefore,
                   int32_t insertCount, int job);
  int32_t AddEntryToAll(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                        bool insertBefore, int32_t insertCount) {
    return AddEntry(kind, settings, rangeText, insertBefore, insertCount, -1);
  }
  // Appends a copy of the entry; it takes the list's next id.
  int32_t AddEntryCopy(const ZQMMSetting& entry, int job);
  int32_t UpdateEntry(int32_t index, const std::vector<StringPair>& settings, const String& rangeText,
                      bool insertBefore, int32_t insertCount, bool clearPageRange, int job);
  void RemoveEntry(int32_t index, int job);
  void RemoveDocumentEntries(int job);
  void ResetJobList(int job, bool coversOnly);
  // The range text given out is the entry's active range text.
  bool ReadEntry(int32_t index, int32_t& kind, std::vector<StringPair>& settings, String& rangeText,
                 bool& insertBefore, int32_t& insertCount, int job) const;
  int32_t GetEntryId(int32_t index, int job) const;
  bool HasFrontCover(int job) const;
  bool HasBackCover(int job) const;
  int32_t SetFrontCover(bool on, int job);
  int32_t SetBackCover(bool on, int job);
  void SetChapterText(const String& text, int job);
  void SetSubsetFinishing(bool flag, int job);
  int32_t GetTabSetSettings(std::vector<StringPair>& out, int job) const;
  int32_t SetTabSetSettings(const std::vector<StringPair>& settings, int job);
  int32_t ReadDefinition(const std::vector<StringPair>& pairs, int job);
  int32_t ReadSavedDefinition(const std::vector<StringPair>& pairs, int job);
  int32_t WriteDefinition(std::vector<StringPair>& out, int job, bool withIds) const;
  bool IsListInUse(int job) const;
  bool HasSubsetFinishingEntry(int job) const;

  // ---- The shared list of the selected jobs ----
  int32_t MergeSelectedJobs(const std::vector<int>& jobs);
  void MergeEntriesOfJobs(const std::vector<int>& jobs);
  std::vector<StringPair> CommonSettingsOfKind(int32_t kind, const std::vector<int>& jobs) const;
  static int32_t GetListSettingsOfKind(const ZQMMRangeList& list, int32_t kind, std::vector<StringPair>& out);
  String CommonChapterText(const std::vector<int>& jobs) const;
  bool CommonSubsetFinishing(const std::vector<int>& jobs) const;

  ZQMMRangeList& GetSharedList() { return m_SharedList; }
  const ZQMMRangeList& GetSharedList() const { return m_SharedList; }

  // ---- Entries by index or id ----
  void RemoveEntries(const std::vector<int32_t>& ids, int job);
  bool GetEntrySettings(int32_t index, std::vector<StringPair>& out, int job, bool saved) const;
  bool SetEntrySettings(int32_t index, const std::vector<StringPair>& settings, int job);
  void SetEntryOutOfRange(int32_t index, bool flag, int job);
  void SetEntryEdgeMark(int32_t index, const String& text, int job);
  int32_t FindEntryIndex(int32_t id, int job) const;
  bool GetEntrySettingsById(int32_t id, std::vector<StringPair>& out) const;
  bool SetEntrySetting(int32_t id, const StringPair& pair);
  // A range the host fixed, stored as a shared entry of its own (over the
  // settings of the entry at the index, -1 for none) and copied to the jobs'
  // lists; its index. No other range joins it.
  int32_t AddFixedRangeEntry(int32_t kind, const std::vector<StringPair>& settings, const String& text,
                             int32_t index);
  bool AppendRangesById(const std::vector<StringPair>& pairs);
  bool ResetRangesById(const std::vector<StringPair>& pairs);
  bool RebuildEntries(const std::vector<StringPair>& pairs);
  bool AddEntries(int32_t kind, const String& text, std::vector<int32_t>* tabNumbers, bool flag);
  // The text against every selected job's list (index -1: as a new range);
  // the first refusal's code goes to the shared list's m_iLastCheckCode.
  bool CheckRangeText(const String& text, int32_t index) const;
  int32_t FindImposeCoverEntry(int32_t& kind, std::vector<StringPair>& settings, int job) const;
  static bool IsMixedMediaKey(const String& key) { return ZQMMSetting::IsRangeLabel(key); }

  // ---- Covers ----
  int32_t GetFrontCoverSettings(std::vector<StringPair>& out, int job) const;
  int32_t GetBackCoverSettings(std::vector<StringPair>& out, int job) const;
  int32_t SetFrontCoverSettings(const std::vector<StringPair>& settings, int job);
  int32_t SetBackCoverSettings(const std::vector<StringPair>& settings, int job);
  bool GetCoversPaired() const { return m_SharedList.m_bCoversPaired; }
  void SetCoversPaired(bool flag) { m_SharedList.m_bCoversPaired = flag; }
  bool ApplyBookCoverSides(int job, const std::vector<StringPair>& pairs);
  bool CoversToImposeCovers(int job, int32_t binding, bool flag);
  int32_t FindPadBackCover(int job) const;
  bool SetPadCover(bool on, int job);

  // ---- Tabs ----
  bool IsTabOrderFirstToLast(int job) const;
  int32_t GetTabCutCount(int job) const;
  int32_t SetTabCutCount(int32_t count, int job);
  void RenumberTabs(int job);
  void SortTabsByNumber(int job);
  void SetTabNumbersById(const std::vector<int32_t>& numbers, const std::vector<int32_t>& ids);
  static void NumberTabPositions(const std::vector<String>& texts, std::vector<int32_t>& numbers) {
    ZQMMRangeList::NumberTabPositions(texts, numbers);
  }
  void HasTabInsertOrPage(bool& flag, int job);
  bool GetTabDialogFlag() const { return m_SharedList.m_bSameTabTextAttributes; }
  void SetTabDialogFlag(bool flag) { m_SharedList.m_bSameTabTextAttributes = flag; }
  int32_t GetDefaultSettings(int32_t kind, std::vector<StringPair>& out) const {
    return m_SharedList.GetDefaultSettings(kind, out);
  }
  int32_t SetDefaultEntrySettings(int32_t kind, const std::vector<StringPair>& settings) {
    return m_SharedList.SetDefaultEntrySettings(kind, settings);
  }

  // ---- Definition, chapters, per-page values, limits ----
  void SetSharedChapterText(const String& text) { m_SharedList.m_szChapters = text; }
  void WriteDefinitionExpanded(std::vector<StringPair>& out, int job);
  bool GetDuplexRanges(String& out) { return m_SharedList.ExtractKeyRanges(out, L"*ZQDuplex"); }
  bool ApplyDuplexToPages(const String& pages, const String& value, bool flag) {
    return m_SharedList.ApplyKeyValuesToPages(pages, StringPair(L"*ZQDuplex", value), flag);
  }
  bool SetMaxNumPapers(int job, int32_t number, bool pages);
  void SetPageRangeMode(bool flag) { m_SharedList.m_bPageRangeMode = flag; }

  // ---- Finishing ----
  int32_t FindOrAddFinishEntry(int32_t& id, const std::vector<StringPair>& settings, bool add) {
    return m_SharedList.FindOrAddFinishEntry(id, settings, add);
  }
  bool ApplyDocumentRangePairs(const std::vector<StringPair>& pairs) {
    return m_SharedList.ApplyDocumentRangePairs(pairs);
  }
  bool WriteFinishSets(std::vector<StringPair>& out, bool flag) const {
    return m_SharedList.WriteFinishSets(out, flag);
  }
  bool WriteFinishKeys(std::vector<StringPair>& out) const { return m_SharedList.WriteFinishKeys(out); }
  int32_t GetFinishKind(const String& key) const { return m_Finishing.GetFinishKind(key); }
  void GetFinishSetKey(String& out, const String& key, int32_t number) const {
    out = m_Finishing.GetFinishSetKey(key, number);
  }
  void GetAllFinishKeys(std::vector<String>& keys) const { m_Finishing.GetAllFinishKeys(keys); }
  ZQMMFinishing& GetFinishing() { return m_Finishing; }
  const ZQMMFinishing& GetFinishing() const { return m_Finishing; }

  // ---- Tab layout, display order and entry conversions ----
  // "*Coord" of every tab entry of the job's list (-1: the shared list).
  void LayOutTabs(int job);
  void BuildDisplayOrder() { m_DisplayOrder.BuildDisplayOrder(m_SharedList); }
  int32_t GetDisplayedEntryIndex(int32_t position) const { return m_DisplayOrder.GetDisplayedEntryIndex(position); }
  bool ReadDisplayedEntry(int32_t& kind, String& text, std::vector<StringPair>& settings, int32_t position,
                          bool media) const;
  bool ConvertLegacyTabs();
  void MarkTabStockRanges(int job, int32_t binding);
  const ZQMMDisplayOrder& GetDisplayOrder() const { return m_DisplayOrder; }

  // ---- Key lists and default entries ----
  std::vector<String> GetKeysForKind(int32_t kind) const;
  StringPair DefaultPairForKey(const String& key) const;
  void BuildDefaultEntrySettings(int32_t kind, std::vector<StringPair>& settings) const;
  void BuildTabTextDefaults(std::vector<StringPair>& settings) const;
  void CollectTabTextKeys();
  void AddPaperCatalogKey();
  void BuildDefaultEntries();
  void AddDefaultEntry(int32_t kind);
  static bool HasMMCoverKey(const std::vector<StringPair>& settings);

  std::vector<String> m_vMixedMediaKeys;
  std::vector<String> m_vInsertKeys;
  std::vector<String> m_vCoverKeys;
  std::vector<String> m_vTabMediaKeys;
  std::vector<String> m_vTabTextKeys;
  std::vector<String> m_vFinishKeys;

 private:
  void Bind(ZQMMRangeList& list);
  // The selected jobs' lists, then the shared list, for -1; the job's list
  // otherwise. False when the index names no list.
  bool ForAll(int job, const std::function<void(ZQMMRangeList&)>& work);
  // The selected jobs' lists first, then the shared list; the result is the
  // shared list's.
  int32_t ForAllStatus(int job, const std::function<int32_t(ZQMMRangeList&)>& work);
  // The index, in the list, of the entry that stands for the shared list's
  // entry at `index`: the one at the same place among the entries of its
  // sort (document entries, or all others: a job's list may have lost its
  // document entries); -1 for none.
  int32_t MatchingIndex(const ZQMMRangeList& list, int32_t index) const;
  // MatchingIndex of every shared index, in one pass over both lists.
  std::vector<int32_t> MatchingIndexes(const ZQMMRangeList& list) const;
  // The selected jobs' own lists (not the shared list), in selection order.
  std::vector<ZQMMRangeList*> SelectedJobLists();
  // Each selected job's list takes a copy of the shared entries at these
  // indexes (each with an id of its own list).
  void CopyEntriesToJobs(const std::vector<int32_t>& indexes);
  // For -1: `work` on the entry standing for the shared entry at `index` in
  // every selected job's list, then on the shared entry itself; for a job,
  // on that list's entry at `index`. The result is the shared list's (or
  // the job's).
  int32_t ForEntry(int32_t index, int job, const std::function<int32_t(ZQMMRangeList&, int32_t)>& work);
  // The selected jobs' entries standing for the shared entry at `index`
  // take its content.
  void SyncEntryToJobs(int32_t index);

  ZQMixedMediaInfo* m_pOwner;
  // Lives while the default entries and the finishing model do: a list
  // bound here, and any copy of it, reads them only while it lives.
  std::shared_ptr<const void> m_alive = std::make_shared<int>(0);
  ZQMMRangeList m_SharedList;
  ZQMMRangeList m_SavedSharedList;
  ZQMMRangeList m_BackupList;
  std::vector<ZQMMRangeList> m_vJobLists;
  std::vector<ZQMMRangeList> m_vSavedJobLists;
  std::vector<ZQMMSetting*> m_vDefaultEntries;  // owned
  ZQMMDisplayOrder m_DisplayOrder;
  ZQMMFinishing m_Finishing;
};
