/*
 * Carries setting values between the selected jobs and the containers that edit them: it records
 * values and puts them back, reapplies original values job by job, and builds and applies the
 * content of a conflict prompt. Reads go through the const model, while changes go through the
 * value writer, the state writer or the session. Passes that write several related keys suspend
 * those keys' option flags first and restore them afterwards with the same key list. Conflict rows
 * come in pairs, the current setting at an even position and the proposed one after it.
 * GetChosenValues flattens them into the list that ApplyChoices writes in order.
 */
#include "quillset/ui/containers/ContainerRules.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/session/StateWriter.h"
#include "quillset/session/ValueWriter.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/uitext/Translate.h"

namespace qvui {

namespace {

bool Contains(const std::vector<String>& list, const String& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

void AddOnce(std::vector<String>& list, const String& key) {
  if (!Contains(list, key)) list.push_back(key);
}

}  // namespace

// The two named codes are picked out before the general case, so any other negative status ends as
// Refused.
CommitOutcome ClassifyStatus(ZQResult status) {
  if (status >= 0) return CommitOutcome::Accepted;
  if (status == ZQ_EXCLUDED_BY_PREFERENCE) return CommitOutcome::PreferredPrinter;
  if (status == ZQ_CONSTRAINED) return CommitOutcome::Conflict;
  return CommitOutcome::Refused;
}

// ---- initial-value maps --------------------------------------------------------

void RecordInitialValue(const ZQControlInfo& model, const String& key, InitialValueMap& map) {
  // The first recording of a key wins, so calling this again after an edit keeps the value from
  // before the edit.
  if (key.empty() || map.count(key)) return;
  std::vector<int> jobs;
  model.GetSelectedJobs(jobs);
  std::vector<String> values;
  // One value is stored per selected job, in selection order; without a selection the single
  // current value is stored instead. WriteEntry relies on this layout.
  if (jobs.empty()) {
    String value;
    model.GetCurrentValue(key, value);
    values.push_back(value);
  } else {
    for (int job : jobs) {
      StringPair pair(key, String());
      model.GetJobValue(job, pair);
      values.push_back(pair.value);
    }
  }
  map.emplace(key, std::move(values));
}

// Entries already in `map` win: if it holds A for a key and `other` holds B, A stays.
void MergeInitialValues(const InitialValueMap& other, InitialValueMap& map) {
  for (const auto& entry : other) map.emplace(entry.first, entry.second);
}

std::vector<String> RecordedKeys(const InitialValueMap& map) {
  std::vector<String> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

namespace {

// One entry back: value i to the i-th selected job (never past the recorded
// values), or the first value as the current value. What a job held is put
// back as held, also a value no option offers.
ZQResult WriteEntry(qvchange::ValueWriter& writer, const std::vector<int>& jobs, const String& key,
                    const std::vector<String>& values, std::vector<String>* written) {
  if (values.empty()) return ZQ_OK;
  bool took = false;
  ZQResult status = ZQ_OK;
  if (jobs.empty()) {
    const qvchange::WriteResult r = writer.WriteValue(key, values.front());
    status = r.status;
    took = !r.changed.empty();
  }
  // Values are matched by position and not by job number, so the selection must be the one that
  // was in force when they were recorded. With three recorded values and two jobs, the third value
  // is left unused.
  for (std::size_t i = 0; i < jobs.size() && i < values.size(); ++i) {
    const qvchange::WriteResult r = writer.RestoreJobValue(jobs[i], key, values[i]);
    status = r.status;
    took = took || !r.changed.empty();
  }
  // The key is reported once if at least one job's write changed something; a write that changed
  // nothing does not count.
  if (took && written) AddOnce(*written, key);
  return status;
}

}  // namespace

// Writes the entries without asking about conflicts or suspending flags, unlike
// RestoreInitialValues. An empty map gives ZQ_OK.
ZQResult WriteInitialValues(const ZQControlInfo& model, qvchange::ValueWriter& writer, const InitialValueMap& map,
                            std::vector<String>* written) {
  std::vector<int> jobs;
  model.GetSelectedJobs(jobs);
  ZQResult status = ZQ_OK;
  for (const auto& entry : map) status = WriteEntry(writer, jobs, entry.first, entry.second, written);
  return status;
}

bool RestoreInitialValues(const ZQControlInfo& model, qvchange::ValueWriter& writer, qvchange::StateWriter& states,
                          const InitialValueMap& map, const std::function<bool()>& resolve,
                          const std::function<void(const std::vector<String>&)>& notify) {
  const std::vector<String> keys = RecordedKeys(map);
  std::vector<bool> flags;
  // The flags of all keys are suspended before the first write, so that an entry is not written
  // while a later one still has its flags in force.
  states.SuspendOptionFlags(keys, flags, false);
  std::vector<int> jobs;
  model.GetSelectedJobs(jobs);
  // The values before this restore, to undo it when a conflict is refused.
  InitialValueMap before;
  // Recorded under the same selection as `jobs`, so the positions in `before` fit the write-back
  // below.
  for (const String& key : keys) RecordInitialValue(model, key, before);
  bool result = true;
  for (const auto& entry : map) {
    const ZQResult status = WriteEntry(writer, jobs, entry.first, entry.second, nullptr);
    // An accepted resolution lets the loop go on with the next entry. A missing `resolve` counts
    // as a refusal.
    if (ZQIsConflict(status) && !(resolve && resolve())) {
      // Writes back the full set, including keys the loop had not reached; those simply get the
      // value they still hold.
      for (const auto& back : before) WriteEntry(writer, jobs, back.first, back.second, nullptr);
      result = false;
      break;
    }
  }
  // Reached on success and after an undo alike, so flags are restored, jobs merged and `notify`
  // called even when the result is false.
  states.RestoreOptionFlags(keys, flags);
  states.MergeSelectedJobs(keys);
  if (notify) notify(keys);
  return result;
}

// ---- page size and print size --------------------------------------------------------

bool IsPageSizeEnabledForFirstJob(const ZQControlInfo& model) {
  bool enabled = false;
  return model.IsEnabledForJob(0, L"*PageSize", enabled) >= 0 && enabled;
}

String OriginalPageSizeText(const ZQControlInfo& model) {
  StringPair original(L"*PageSize", String());
  model.GetJobOriginalValue(0, original);
  return model.ShownValueText(L"*PageSize", original.value, -1);
}

// Moves the lent page-size constraints from one size to the other. With Letter current and A4
// original, forward withdraws Letter's and lends A4's; backward withdraws A4's and lends those of
// the size current at that time. Both values are read anew on each call, and nothing happens
// unless the page size is among the keys and enabled for job 0.
void SwapPageSizeConstraints(const ZQControlInfo& model, qvchange::StateWriter& states, const std::vector<String>& keys,
                             bool forward) {
  if (!Contains(keys, L"*PageSize") || !IsPageSizeEnabledForFirstJob(model)) return;
  String current;
  model.GetCurrentValue(L"*PageSize", current);
  StringPair original(L"*PageSize", String());
  model.GetJobOriginalValue(0, original);
  const String& from = forward ? current : original.value;
  const String& to = forward ? original.value : current;
  states.LendPageSizeConstraints(from, false);
  states.LendPageSizeConstraints(to, true);
}

// Extends `keys` in place with settings that have to travel with the ones already there, so that a
// page size is not reapplied without its custom width and height, or a page range without its type
// and units.
void CompleteMediaKeys(const ZQControlInfo& model, int32_t hostKind, bool onPage, std::vector<String>& keys) {
  const String pageKey = model.GetPageSizeKey();
  if (!pageKey.empty() && Contains(keys, pageKey)) {
    keys.push_back(model.GetCustomWidthKey());
    keys.push_back(model.GetCustomHeightKey());
    // The print dimensions follow only for this host kind, and only where the first job has its
    // page size enabled.
    if (hostKind == kHostDorAZ && IsPageSizeEnabledForFirstJob(model)) {
      keys.push_back(model.GetCustomPrintWidthKey());
      keys.push_back(model.GetCustomPrintHeightKey());
    }
  }
  if (Contains(keys, L"*ZQClearDryInk_RangeType")) {
    keys.push_back(L"*ZQClearDryInk_RangeType");
    keys.push_back(L"*ZQClearDryInk_RangeValue");
  }
  const String rangeKey = model.GetPageRangeKey();
  if (!rangeKey.empty() && Contains(keys, rangeKey))
    for (const wchar_t* k : {L"*ZQInpPrintRange", L"*ZQInpPrintUnits", L"*ZQOutPrintRange", L"*ZQOutPrintUnits"})
      keys.push_back(k);
  if (onPage) {
    const String mmKey = model.GetMixedMediaKey();
    if (!mmKey.empty()) keys.push_back(mmKey);
  }
}

// ---- the multi-job pass ----------------------------------------------------------

ZQResult ReapplyJobValue(const ZQControlInfo& model, qvchange::ValueWriter& writer, const String& key, int job) {
  // Writes the job's original value over its present one. If the original cannot be read, the read
  // status is returned and nothing is written.
  StringPair pair(key, String());
  const ZQResult read = model.GetJobOriginalValue(job, pair);
  if (read < 0) return read;
  return writer.WriteJobValue(job, pair.key, pair.value).status;
}

// True means the job may keep what was reapplied, which includes having no such key or an original
// value other than "True". Only a conflict that is not resolved gives false.
bool ReapplyMixedMediaForJob(const ZQControlInfo& model, qvchange::ValueWriter& writer, qvchange::StateWriter& states,
                             int job, std::vector<String>& changed, const MultiJobHooks& hooks) {
  const String mmKey = model.GetMixedMediaKey();
  if (mmKey.empty()) return true;
  StringPair current(mmKey, String()), original(mmKey, String());
  // Read before any write, since this is the value put back when the conflict is declined.
  model.GetJobValue(job, current);
  model.GetJobOriginalValue(job, original);
  if (original.value != L"True") {
    states.RestoreMixedMediaJob(job);
    return true;
  }
  // The entries lend their constraints to the in-use key while it is written.
  states.BuildMixedMediaConstraints(job, true);
  const ZQResult status = ReapplyJobValue(model, writer, mmKey, job);
  bool ok = true;
  if (ZQIsConflict(status)) {
    std::vector<StringPair> chosen;
    if (hooks.askConflict && hooks.askConflict(job, mmKey, chosen)) {
      for (const StringPair& pair : chosen) {
        writer.WriteJobValue(job, pair.key, pair.value);
        AddOnce(changed, pair.key);
      }
    } else {
      writer.WriteJobValue(job, current.key, current.value);
      ok = false;
    }
  }
  // Dropped on both outcomes, because the constraints were lent only for the write. The job's
  // entries are restored after that, and only if the key was accepted.
  states.DropMixedMediaConstraints();
  if (ok) states.RestoreMixedMediaJob(job);
  return ok;
}

// Only a declined mixed-media conflict makes this return false and undo the job. A declined
// conflict on another key merely skips that key. `changed` collects the keys set through the
// conflict prompt, not each key written.
bool ReapplyKeysToJob(const ZQControlInfo& model, qvchange::ValueWriter& writer, qvchange::StateWriter& states,
                      const std::vector<String>& keys, int job, std::vector<String>& changed,
                      const MultiJobHooks& hooks) {
  const String mmKey = model.GetMixedMediaKey();
  const bool dorAZ = hooks.hostKind == kHostDorAZ;
  // Done before the first write, so that the original page size's constraints are the ones lent
  // while the keys are reapplied.
  if (dorAZ) SwapPageSizeConstraints(model, states, keys, true);
  std::vector<StringPair> backup;
  std::vector<String> clearedKeys;
  std::vector<bool> clearedFlags;
  bool hadMixedMedia = false;
  for (const String& key : keys) {
    // Held back until the loop is over, so it is written after the other keys wherever it stands
    // in the list.
    if (!mmKey.empty() && key == mmKey) {
      hadMixedMedia = true;
      continue;
    }
    StringPair before(key, String());
    model.GetJobValue(job, before);
    const ZQResult status = ReapplyJobValue(model, writer, key, job);
    if (!ZQIsConflict(status)) {
      backup.push_back(before);
      continue;
    }
    std::vector<StringPair> chosen;
    if (!hooks.askConflict || !hooks.askConflict(job, key, chosen)) continue;
    for (const StringPair& pair : chosen) {
      writer.WriteJobValue(job, pair.key, pair.value);
      if (!mmKey.empty() && pair.key == mmKey) states.ResetMixedMediaEntries(job, false);
      backup.push_back(pair);
    }
    std::vector<String> others;
    // The conflicting key itself is left out, and a key chosen twice is taken once. The flags of
    // the rest stay suspended until the end of the pass, so later keys in the loop are written
    // under the same terms.
    for (const StringPair& pair : chosen)
      if (pair.key != key && !Contains(others, pair.key)) others.push_back(pair.key);
    states.SuspendOptionFlags(others, clearedFlags, false);
    clearedKeys.insert(clearedKeys.end(), others.begin(), others.end());
    for (const String& k : others) AddOnce(changed, k);
  }
  bool ok = true;
  if (hadMixedMedia) ok = ReapplyMixedMediaForJob(model, writer, states, job, changed, hooks);
  if (ok) {
    // For these hosts each key's lock and visibility are set again from the model. A key whose
    // query fails keeps the state it has.
    if (hooks.hostKind == kHostVP || hooks.hostKind == kHostServerPreset || hooks.hostKind == kHostVKR) {
      for (const String& key : keys) {
        bool locked = false, shown = true;
        if (model.IsLocked(key, locked) >= 0) states.LockKey(key, locked);
        if (model.IsShown(key, shown) >= 0) states.ShowKey(key, shown);
      }
    }
  } else {
    // The constraints go back before the values do, so the rollback is written under the lending
    // that goes with the current size.
    if (dorAZ) SwapPageSizeConstraints(model, states, keys, false);
    std::vector<String> backupKeys;
    for (const StringPair& pair : backup) backupKeys.push_back(pair.key);
    std::vector<bool> flags;
    states.SuspendOptionFlags(backupKeys, flags, false);
    for (const StringPair& pair : backup) writer.WriteJobValue(job, pair.key, pair.value);
    states.RestoreOptionFlags(backupKeys, flags);
  }
  // Comes after the rollback's own suspend and restore, so the two nested brackets close in
  // reverse order, and it runs on both outcomes.
  states.RestoreOptionFlags(clearedKeys, clearedFlags);
  return ok;
}

// The result says whether conflict choices changed settings in a job that went through, not
// whether the writes succeeded. With no conflicts it is false even though each job was rewritten.
bool ApplyMediaKeysToJobs(const ZQControlInfo& model, qvchange::ValueWriter& writer, qvchange::StateWriter& states,
                          std::vector<String>& keys, const MultiJobHooks& hooks) {
  std::vector<bool> flags;
  states.SuspendOptionFlags(keys, flags, false);
  std::vector<int> selected;
  model.GetSelectedJobs(selected);
  bool anyChanged = false;
  std::vector<String> changed;
  for (int job : selected) {
    // Each job is selected alone while its keys are written; the full selection comes back after
    // the loop.
    states.SelectJobs(std::vector<int>{job});
    std::vector<String> jobChanged;
    if (ReapplyKeysToJob(model, writer, states, keys, job, jobChanged, hooks)) {
      for (const String& k : jobChanged) {
        anyChanged = true;
        AddOnce(changed, k);
      }
    }
  }
  states.SelectJobs(selected);
  // Must run before `keys` grows below, because the saved flags belong to the list as it was when
  // they were suspended.
  states.RestoreOptionFlags(keys, flags);
  if (anyChanged) {
    for (const String& k : changed) AddOnce(keys, k);
    states.MergeSelectedJobs(keys);
  }
  return anyChanged;
}

// ---- the conflict dialog's content ------------------------------------------------

String DisplayValueForPrompt(const ZQControlInfo& model, const String& key, const String& value,
                             const String& pageSizeText) {
  // Tested first, so a secret value does not reach the text lookups. The mask is the same for each
  // non-empty value and gives away no length; an empty one shows as empty.
  if (IsSecretSetting(model, key))
    return value.empty() ? String() : String(kSecretMask);
  // Shows the actual size in place of the keyword. Without a page-size text the keyword goes
  // through the normal lookup.
  if (value == L"SameAsPageSize" && !pageSizeText.empty()) return pageSizeText;
  return model.ShownValueText(key, value, -1);
}

namespace {

String DisplayName(QVUISession& session, const String& key) {
  String name;
  if (session.GetKeyDisplayName(key, name) < 0 || name.empty()) name = key;
  return name;
}

}  // namespace

// Takes the changes and rows from the session, whose answer decides whether OK is possible.
// `m_single` has to be set before Build, which reads it.
void ConflictContent::LoadPending(QVUISession& session, const String& pageSizeText) {
  m_single = false;
  m_pageSizeText = pageSizeText;
  m_changes.clear();
  m_rows.clear();
  m_okPossible = session.GetFilteredKeyValues(m_changes, m_rows);
  Build(session);
}

// The caller's rows are taken as given, so OK is possible without asking the session.
void ConflictContent::LoadGiven(QVUISession& session, const std::vector<StringPair>& changes,
                                const std::vector<StringPair>& rows, const String& pageSizeText) {
  m_single = true;
  m_pageSizeText = pageSizeText;
  m_changes = changes;
  m_rows = rows;
  m_okPossible = true;
  Build(session);
}

void ConflictContent::Build(QVUISession& session) {
  const ZQControlInfo& model = *session.GetControlInfo();
  // A catalog entry of none proposes no size name either.
  if (model.IsConfigModeOn()) {
    for (std::size_t i = 0; i + 1 < m_rows.size(); i += 2) {
      // With a proposed "-1" for this key, the proposed size name is emptied in `m_rows` itself,
      // so both the prompt and GetChosenValues see the empty value.
      if (m_rows[i].key == L"*ZQPCMID" && m_rows[i + 1].value.CmpNoCase(L"-1") == 0) {
        for (std::size_t j = 0; j + 1 < m_rows.size(); j += 2)
          if (m_rows[j].key == L"*ZQSizeName") m_rows[j + 1].value.clear();
      }
    }
  }
  m_items.clear();
  m_changeRows.clear();
  for (const StringPair& change : m_changes)
    m_changeRows.push_back(
        StringPair(DisplayName(session, change.key),
                   DisplayValueForPrompt(model, change.key, change.value, m_pageSizeText)));
  m_extraCell.clear();
  // Only a lone pending change gets the extra cell; content given by the caller does not.
  if (m_changes.size() == 1 && !m_single)
    m_extraCell = Translate("Custom") + L" " + DisplayName(session, ZQControlInfo::GetPageSizeName());
  m_valid = true;
  m_autoResolve = !m_rows.empty();
  const StringPair trigger = m_changes.empty() ? StringPair() : m_changes.front();
  // Catalog rows are tested against page-size options rebuilt for them.
  bool catalogRows = false;
  if (model.IsConfigModeOn() && model.IsStoredOptionNotNo())
    for (const StringPair& row : m_rows)
      if (row.key == L"*ZQPCMID" || row.key == L"*ZQSizeName") catalogRows = true;
  // The bound needs a full pair, so a last row without a partner is passed over.
  for (std::size_t i = 0; i + 1 < m_rows.size(); i += 2) {
    const StringPair& now = m_rows[i];
    const StringPair& proposed = m_rows[i + 1];
    ConflictItem item;
    item.key = now.key;
    item.name = DisplayName(session, now.key);
    item.current = DisplayValueForPrompt(model, now.key, now.value, m_pageSizeText);
    item.proposed = DisplayValueForPrompt(model, proposed.key, proposed.value, m_pageSizeText);
    m_items.push_back(item);
    // A constraint marked for resolving without asking, either way round.
    if (model.GetConstraintTag(trigger, now) != 1 && model.GetConstraintTag(now, trigger) != 1)
      m_autoResolve = false;
    // The item is already listed at this point, so the person still sees a conflict without a
    // proposal, but the content as a whole is no longer valid.
    if (proposed.key.empty()) {
      m_valid = false;
      continue;
    }
    // The options are rebuilt before each test and the paper-size controls updated after it, so
    // the applicability test runs between the two.
    if (catalogRows) session.UpdatePageSizeOptions();
    if (!model.IsSettingApplicable(proposed)) m_valid = false;
    if (catalogRows) session.UpdatePaperSizeControls();
  }
}

// For rows A=1, A=2, B=3, B=4 and the change C=5 this gives A=2, B=4, C=5. The triggering change
// goes last, so ApplyChoices writes the resolution before the value that needed it.
std::vector<StringPair> ConflictContent::GetChosenValues() const {
  std::vector<StringPair> chosen;
  for (std::size_t i = 1; i < m_rows.size(); i += 2) chosen.push_back(m_rows[i]);
  if (!m_changes.empty()) chosen.push_back(m_changes.front());
  return chosen;
}

std::vector<StringPair> ConflictContent::ChangeRows() const { return m_changeRows; }

bool ApplyChoices(const ZQControlInfo& model, QVUISession* session, const std::vector<StringPair>& chosen,
                  const ApplyChoiceHooks& hooks) {
  if (!session) return false;
  std::vector<String> keys;
  for (const StringPair& pair : chosen) keys.push_back(pair.key);
  const String mmKey = model.GetMixedMediaKey();
  // Asked before flags are suspended or values written, so a refusal returns with the job
  // untouched. Without a hook the choice counts as confirmed.
  for (const StringPair& pair : chosen) {
    if (!mmKey.empty() && pair.key == mmKey && pair.value == L"False") {
      if (hooks.confirmMixedMediaOff && !hooks.confirmMixedMediaOff()) return false;
      break;
    }
  }
  // The size name may be emptied below although nobody chose it, so its flags have to be suspended
  // with the others.
  if (model.IsConfigModeOn() && Contains(keys, L"*ZQPCMID")) AddOnce(keys, L"*ZQSizeName");
  std::vector<bool> flags;
  session->States().SuspendOptionFlags(keys, flags, false);
  for (const StringPair& pair : chosen) {
    if (!mmKey.empty() && pair.key == mmKey && pair.value == L"False") {
      // The reset turns the key off without a write.
      session->States().ResetMixedMediaEntries(-1, false);
      // No ApplyChange runs for this key, so the change is mentioned here explicitly.
      session->Changes().Mention(mmKey);
      continue;
    }
    // Called before the write, while the job still holds the value about to be replaced.
    if (hooks.recordKey) hooks.recordKey(pair.key);
    // The person's choice and the size name it empties: the writes alone.
    session->ApplyChange(QVUISession::Change::Alone(pair.key, pair.value));
    if (model.IsConfigModeOn() && (pair.key == L"*ZQPCMID" || pair.key == L"*ZQSizeName")) {
      // The options are rebuilt for the new choice before the size name is emptied, and the size
      // list and paper controls follow once both values are in place. A chosen "-1" thus ends with
      // an empty size name.
      session->UpdatePageSizeOptions();
      if (pair.value == L"-1") {
        if (hooks.recordKey) hooks.recordKey(L"*ZQSizeName");
        session->ApplyChange(QVUISession::Change::Alone(L"*ZQSizeName", String()));
      }
      session->UpdateSizeOptionList();
      session->UpdatePaperSizeControls();
    }
  }
  session->States().RestoreOptionFlags(keys, flags);
  return true;
}

}  // namespace qvui
