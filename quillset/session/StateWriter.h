// The writes of a setting's other state (locked, shown, enabled, option
// flags, the selected jobs, the custom sizes, the mixed-media entries) that a
// window or a window-free rule makes: the session carries them out, so that
// neither writes the model itself.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "quillset/session/ValueWriter.h"

class ZQMMRangeList;

namespace qvchange {

class StateWriter {
 public:
  // The model's status and, when it took, the key: the window then shows the
  // key's new state.
  virtual WriteResult LockKey(const String& key, bool locked) = 0;
  virtual WriteResult ShowKey(const String& key, bool shown) = 0;
  virtual WriteResult EnableKey(const String& key, bool enabled) = 0;
  // Every setting at once; the model's status.
  virtual int32_t LockAllKeys(bool locked) = 0;
  virtual int32_t ShowAllKeys(bool shown) = 0;
  // Each key's option flag becomes `on`; the flag it had is appended to
  // `saved`, in key order, for RestoreOptionFlags.
  virtual void SuspendOptionFlags(const std::vector<String>& keys, std::vector<bool>& saved, bool on) = 0;
  virtual void RestoreOptionFlags(const std::vector<String>& keys, const std::vector<bool>& saved) = 0;
  virtual void SelectJobs(const std::vector<int>& jobs) = 0;
  // The selected jobs' values merged into every setting (the model's
  // status), or into the listed ones.
  virtual int32_t MergeSelectedJobs() = 0;
  virtual void MergeSelectedJobs(const std::vector<String>& keys) = 0;
  virtual void SetCustomPageSize(const String& size) = 0;
  virtual void SetCustomPrintSize(const String& size) = 0;
  // The job's mixed-media entries (the covers alone with `coversOnly`) are
  // reset; job -1 is every selected job and the shared list. The model's
  // status.
  virtual int32_t ResetMixedMediaEntries(int job, bool coversOnly) = 0;
  // A tab's own locked or hidden mark (its settings keep their states).
  virtual void LockTab(const String& tab, bool locked) = 0;
  virtual void HideTab(const String& tab, bool hidden) = 0;
  // The page-size option's constraints lent to the print size (`lend`) or
  // taken back.
  virtual void LendPageSizeConstraints(const String& pageSizeOption, bool lend) = 0;
  // The job's mixed-media entries lend their constraints to the in-use
  // setting (the saved entries with `saved`) until they are dropped; the job's
  // entries as it held them before.
  virtual void BuildMixedMediaConstraints(int job, bool saved) = 0;
  virtual void DropMixedMediaConstraints() = 0;
  virtual int32_t RestoreMixedMediaJob(int job) = 0;
  // One option of the setting offered or withdrawn; the model's status.
  virtual int32_t OfferOption(const String& key, const String& option, bool available) = 0;

  // ---- The mixed-media record's entry lists ----
  // Without a mixed-media record nothing changes: a status is ZQ_FAILED (an
  // entry index -1), a flag false.
  // The insert type back to "None"; the model's status.
  virtual int32_t ClearInsertType() = 0;
  // "*ZQMMInUse" to "True"; true when a conflict refused it (false when it
  // was on already).
  virtual bool TurnMixedMediaOn() = 0;
  // The shared list, then each job's, back as a rule copied them before.
  virtual void RestoreMixedMediaLists(const std::vector<ZQMMRangeList>& lists) = 0;
  virtual void RemoveDocumentEntries(int job) = 0;
  // An entry added to every selected job's list and the shared list; the
  // model's status.
  virtual int32_t AddMixedMediaEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                                     bool insertBefore, int32_t insertCount) = 0;
  // The entries of the range text with the kind's default media (the tab
  // numbers recorded in `tabs`); false when none was added.
  virtual bool AddMixedMediaRanges(int32_t kind, const String& rangeText, std::vector<int32_t>* tabs,
                                   bool tabPage) = 0;
  // The shared entry of the kind with these settings that takes the range,
  // or a new one over the settings of the entry at `index`; its index.
  virtual int32_t FindOrAddMixedMediaEntry(int32_t kind, const std::vector<StringPair>& settings,
                                           const String& rangeText, int32_t index) = 0;
  virtual int32_t UpdateMixedMediaEntry(int32_t index, const std::vector<StringPair>& settings,
                                        const String& rangeText, bool insertBefore, int32_t insertCount,
                                        bool clearPageRange, int job) = 0;
  // One setting of the shared entry of the id.
  virtual bool SetMixedMediaEntrySetting(int32_t id, const StringPair& setting) = 0;
  virtual void RemoveMixedMediaEntry(int32_t index) = 0;
  // The booklet strip's marks of an entry: outside the document, and its
  // position text.
  virtual void MarkEntryOutOfRange(int32_t index, bool outside, int job) = 0;
  virtual void SetEntryEdgeMark(int32_t index, const String& text, int job) = 0;
  // The lists kept while the panel edits, and put back (job -1: all).
  virtual void SaveMixedMediaBackup() = 0;
  virtual void RestoreMixedMediaBackup(int job) = 0;
  // The shared list's cover settings, and the cover of the job's list
  // (-1: every selected job's and the shared one) on or off; the model's
  // status.
  virtual int32_t SetCoverSettings(bool back, const std::vector<StringPair>& settings) = 0;
  virtual int32_t SetCoverOn(bool back, bool on, int job) = 0;
  virtual void SetCoversPaired(bool paired) = 0;
  virtual int32_t SetTabSetSettings(const std::vector<StringPair>& settings, int job) = 0;
  virtual void SetTabCutCount(int32_t count) = 0;
  virtual void SetSameTabTextAttributes(bool same) = 0;
  virtual void RenumberTabs(int job) = 0;
  // The chapter starts of the shared list alone, or of the job's list.
  virtual void SetSharedChapterText(const String& text) = 0;
  virtual void SetChapterText(const String& text, int job) = 0;
  virtual void SetSubsetFinishingFlag(bool flag, int job) = 0;
  // The shared list's page-range mode.
  virtual void SetPageRangeMode(bool on) = 0;

 protected:
  ~StateWriter() = default;
};

}  // namespace qvchange
