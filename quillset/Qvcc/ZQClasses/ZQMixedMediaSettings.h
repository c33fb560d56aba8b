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

 private:
  void Bind(ZQMMRangeList& list);
  // The selected jobs' lists, then the shared list, for -1; the job's list
  // otherwise. False when the index names no list.
  bool ForAll(int job, const std::function<void(ZQMMRangeList&)>& work);
  // The selected jobs' lists first, then the shared list; the result is the
  // shared list's.
  int32_t ForAllStatus(int job, const std::function<int32_t(ZQMMRangeList&)>& work);

  ZQMixedMediaInfo* m_pOwner;
  ZQMMRangeList m_SharedList;
  ZQMMRangeList m_SavedSharedList;
  ZQMMRangeList m_BackupList;
  std::vector<ZQMMRangeList> m_vJobLists;
  std::vector<ZQMMRangeList> m_vSavedJobLists;
  std::vector<ZQMMSetting*> m_vDefaultEntries;  // owned
  ZQMMFinishing m_Finishing;
};
