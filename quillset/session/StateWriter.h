// The writes of a setting's other state (locked, shown, enabled, option
// flags, the selected jobs, the custom sizes, the mixed-media entries) that a
// window or a window-free rule makes: the session carries them out, so that
// neither writes the model itself.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "quillset/session/ValueWriter.h"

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

 protected:
  ~StateWriter() = default;
};

}  // namespace qvchange
