// The session's editor of a setting's other state (locked, shown, enabled,
// option flags, the selected jobs, the custom sizes, the mixed-media entry
// lists): it writes the session's model and hands the keys it changed to the
// session's sink. Without a model nothing is written (ZQ_FAILED where a
// status is returned).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "framework/String.h"
#include "quillset/session/ChangeSink.h"
#include "quillset/session/StateWriter.h"

class ZQControlInfo;
class ZQMMRangeList;

namespace qvchange {

class StateEditor final : public StateWriter {
 public:
  // `model` is the session's model cell, read at each write (it may be
  // empty); both outlive the editor.
  StateEditor(ZQControlInfo* const& model, ChangeSink& sink) : m_model(model), m_sink(sink) {}
  StateEditor(const StateEditor&) = delete;
  StateEditor& operator=(const StateEditor&) = delete;

  // Runs after the mixed-media entries were reset (the status was not a
  // failure), for the one who shows them.
  void SetEntriesResetHook(std::function<void()> hook) { m_entriesReset = std::move(hook); }

  WriteResult LockKey(const String& key, bool locked) override;
  WriteResult ShowKey(const String& key, bool shown) override;
  WriteResult EnableKey(const String& key, bool enabled) override;
  int32_t LockAllKeys(bool locked) override;
  int32_t ShowAllKeys(bool shown) override;
  void SuspendOptionFlags(const std::vector<String>& keys, std::vector<bool>& saved, bool on) override;
  void RestoreOptionFlags(const std::vector<String>& keys, const std::vector<bool>& saved) override;
  void SelectJobs(const std::vector<int>& jobs) override;
  int32_t MergeSelectedJobs() override;
  void MergeSelectedJobs(const std::vector<String>& keys) override;
  void SetCustomPageSize(const String& size) override;
  void SetCustomPrintSize(const String& size) override;
  int32_t ResetMixedMediaEntries(int job, bool coversOnly) override;
  void LockTab(const String& tab, bool locked) override;
  void HideTab(const String& tab, bool hidden) override;
  void LendPageSizeConstraints(const String& pageSizeOption, bool lend) override;
  void BuildMixedMediaConstraints(int job, bool saved) override;
  void DropMixedMediaConstraints() override;
  int32_t RestoreMixedMediaJob(int job) override;
  int32_t OfferOption(const String& key, const String& option, bool available) override;
  int32_t ClearInsertType() override;
  bool TurnMixedMediaOn() override;
  void RestoreMixedMediaLists(const std::vector<ZQMMRangeList>& lists) override;
  void RemoveDocumentEntries(int job) override;
  int32_t AddMixedMediaEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                             bool insertBefore, int32_t insertCount) override;
  bool AddMixedMediaRanges(int32_t kind, const String& rangeText, std::vector<int32_t>* tabs, bool tabPage) override;
  int32_t FindOrAddMixedMediaEntry(int32_t kind, const std::vector<StringPair>& settings, const String& rangeText,
                                   int32_t index) override;
  int32_t UpdateMixedMediaEntry(int32_t index, const std::vector<StringPair>& settings, const String& rangeText,
                                bool insertBefore, int32_t insertCount, bool clearPageRange, int job) override;
  bool SetMixedMediaEntrySetting(int32_t id, const StringPair& setting) override;
  void RemoveMixedMediaEntry(int32_t index) override;
  void MarkEntryOutOfRange(int32_t index, bool outside, int job) override;
  void SetEntryEdgeMark(int32_t index, const String& text, int job) override;
  void SaveMixedMediaBackup() override;
  void RestoreMixedMediaBackup(int job) override;
  int32_t SetCoverSettings(bool back, const std::vector<StringPair>& settings) override;
  int32_t SetCoverOn(bool back, bool on, int job) override;
  void SetCoversPaired(bool paired) override;
  int32_t SetTabSetSettings(const std::vector<StringPair>& settings, int job) override;
  void SetTabCutCount(int32_t count) override;
  void SetSameTabTextAttributes(bool same) override;
  void RenumberTabs(int job) override;
  void SetSharedChapterText(const String& text) override;
  void SetChapterText(const String& text, int job) override;
  void SetSubsetFinishingFlag(bool flag, int job) override;
  void SetPageRangeMode(bool on) override;

 private:
  // The key goes to the sink when the status says the model took it; the
  // status.
  int32_t Recorded(const String& key, int32_t status);

  ZQControlInfo* const& m_model;
  ChangeSink& m_sink;
  std::function<void()> m_entriesReset;
};

}  // namespace qvchange
