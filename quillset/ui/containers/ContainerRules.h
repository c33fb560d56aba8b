// The window-free rules of the settings containers and dialogs: how a
// model's status is handled, the initial-value maps and their restore, the
// pass that re-validates keys job by job, the content and choices of the
// conflict dialog, the dialogs' placement and the nesting count of modal
// dialogs over an embedded host.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "framework/String.h"
#include "quillset/uibase/controls/DialogRules.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class QVUISession;
class ZQControlInfo;
namespace qvchange {
class StateWriter;
class ValueWriter;
}  // namespace qvchange

namespace qvui {

// ---- statuses ----------------------------------------------------------------
enum class CommitOutcome {
  Accepted,          // non-negative
  PreferredPrinter,  // ZQ_EXCLUDED_BY_PREFERENCE: the notice, then the control reloads
  Conflict,          // ZQ_CONSTRAINED: the conflict dialog
  Refused,           // any other negative status: the control reloads
};
CommitOutcome ClassifyStatus(ZQResult status);

// ---- initial-value maps --------------------------------------------------------
// Key -> its values before the first change: one per selected job, or the
// single current value without selected jobs. Visited in key order.
using InitialValueMap = std::map<String, std::vector<String>>;

void RecordInitialValue(const ZQControlInfo& model, const String& key, InitialValueMap& map);
// Entries of `other` whose keys `map` lacks; present entries keep their values.
void MergeInitialValues(const InitialValueMap& other, InitialValueMap& map);
std::vector<String> RecordedKeys(const InitialValueMap& map);
// Writes every entry back through `writer` without conflict handling: value
// i to the i-th selected job, or the first value as the current value. The
// last write's status; `written` (when given) gets each key that took, once.
ZQResult WriteInitialValues(const ZQControlInfo& model, qvchange::ValueWriter& writer, const InitialValueMap& map,
                            std::vector<String>* written = nullptr);
// Writes the map back through `writer` with the option flags of its keys
// cleared meanwhile. A write ending in a conflict asks `resolve`; when that
// refuses, the values found at the start are written back and the result is
// false. The per-job values are merged and `notify` hears the keys in every
// case.
bool RestoreInitialValues(const ZQControlInfo& model, qvchange::ValueWriter& writer, qvchange::StateWriter& states,
                          const InitialValueMap& map, const std::function<bool()>& resolve,
                          const std::function<void(const std::vector<String>&)>& notify);

// ---- page size and print size --------------------------------------------------------
// Whether job 0 has "*PageSize" enabled.
bool IsPageSizeEnabledForFirstJob(const ZQControlInfo& model);
// The display text of job 0's original "*PageSize" value
// (ZQControlInfo::ShownValueText).
String OriginalPageSizeText(const ZQControlInfo& model);
// Moves the print-size constraints mirrored from the page size: forward from
// the current "*PageSize" value to job 0's original one, backward the other
// way. Nothing unless `keys` holds "*PageSize" and job 0 has it enabled.
void SwapPageSizeConstraints(const ZQControlInfo& model, qvchange::StateWriter& states, const std::vector<String>& keys,
                             bool forward);

// ---- the multi-job pass ----------------------------------------------------------
struct MultiJobHooks {
  int32_t hostKind = 0;
  // A conflict of one job: true with the chosen pairs when the user accepts.
  std::function<bool(int job, const String& key, std::vector<StringPair>& chosen)> askConflict;
};
// The pass writes the jobs' values through `writer`.
// Writes the job's original value of the key again; the model's status.
ZQResult ReapplyJobValue(const ZQControlInfo& model, qvchange::ValueWriter& writer, const String& key, int job);
bool ReapplyMixedMediaForJob(const ZQControlInfo& model, qvchange::ValueWriter& writer, qvchange::StateWriter& states,
                             int job, std::vector<String>& changed, const MultiJobHooks& hooks);
bool ReapplyKeysToJob(const ZQControlInfo& model, qvchange::ValueWriter& writer, qvchange::StateWriter& states,
                      const std::vector<String>& keys, int job, std::vector<String>& changed,
                      const MultiJobHooks& hooks);
// Each selected job alone, then the full selection back; the keys with the
// ones that changed appended (once each) come out; true when any changed.
bool ApplyMediaKeysToJobs(const ZQControlInfo& model, qvchange::ValueWriter& writer, qvchange::StateWriter& states,
                          std::vector<String>& keys, const MultiJobHooks& hooks);
// The keys of the container's controls completed with what the media rules
// need: the custom size keys with the page size (the print ones too in the
// DorAZ host while job 0 has "*PageSize" enabled), the clear-ink and page
// range partners and, on a tab page, the mixed-media key.
void CompleteMediaKeys(const ZQControlInfo& model, int32_t hostKind, bool onPage, std::vector<String>& keys);

// ---- the conflict dialog's content ------------------------------------------------
// The value shown for a setting in the conflict dialog and the job overview:
// a value of a setting flagged "Password" (or naming a credential) is a fixed
// mask, never the value or its length; any other value reads as the model
// shows it (ZQControlInfo::ShownValueText: a value the options lack by the
// server's text of it).
String DisplayValueForPrompt(const ZQControlInfo& model, const String& key, const String& value,
                             const String& pageSizeText);

struct ConflictItem {
  String key;
  String name;
  String current;
  String proposed;
};

class ConflictContent {
 public:
  // From the session's pending conflict (filtered by the session's key list).
  void LoadPending(QVUISession& session, const String& pageSizeText);
  // From the caller's lists (a single change is shown).
  void LoadGiven(QVUISession& session, const std::vector<StringPair>& changes, const std::vector<StringPair>& rows,
                 const String& pageSizeText);

  // New selections of every item, then the user's own change.
  std::vector<StringPair> GetChosenValues() const;
  const std::vector<StringPair>& Changes() const { return m_changes; }
  const std::vector<StringPair>& Rows() const { return m_rows; }
  const std::vector<ConflictItem>& Items() const { return m_items; }
  // The user's change rows as (name, value) shown above the list.
  std::vector<StringPair> ChangeRows() const;
  // The cell after the rows when the model's conflict has one change:
  // "Custom" and the page size's name; empty otherwise.
  const String& ExtraChangeCell() const { return m_extraCell; }
  bool IsOkPossible() const { return m_okPossible; }
  bool IsValid() const { return m_valid; }
  bool IsAutoResolve() const { return m_autoResolve; }
  bool IsSingleChange() const { return m_single; }

 private:
  void Build(QVUISession& session);

  std::vector<StringPair> m_changes;
  std::vector<StringPair> m_rows;
  std::vector<ConflictItem> m_items;
  std::vector<StringPair> m_changeRows;
  String m_pageSizeText;
  String m_extraCell;
  bool m_okPossible = false;
  bool m_valid = true;
  bool m_autoResolve = false;
  bool m_single = false;
};

struct ApplyChoiceHooks {
  // The key's values before the choice is written (the dialog's map).
  std::function<void(const String& key)> recordKey;
  // "All mixed media settings will be deleted!": true to go on.
  std::function<bool()> confirmMixedMediaOff;
};
// Writes the chosen pairs through the session; false (nothing written) when
// the mixed-media warning was cancelled or there is no session.
bool ApplyChoices(const ZQControlInfo& model, QVUISession* session, const std::vector<StringPair>& chosen,
                  const ApplyChoiceHooks& hooks);

}  // namespace qvui
