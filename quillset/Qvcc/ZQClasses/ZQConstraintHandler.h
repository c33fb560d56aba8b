// Resolution of a refused change: the settings in the way and the changes that
// clear the conflict.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQConstraint;
class ZQControl;
class ZQControlInfo;
class ZQOption;

class ZQConstraintHandler {
 public:
  // The search tries candidates depth-first in a fixed order; it is exhaustive
  // within the budget, a count of candidate tries over the handler's life.
  static const uint64_t kDefaultSearchBudget = 100000;

  // Runs the whole resolution over the model's conflict pair (trigger, blocker).
  ZQConstraintHandler(ZQControlInfo* model, ZQConstraint* trigger, ZQConstraint* blocker,
                      uint64_t searchBudget = kDefaultSearchBudget);
  virtual ~ZQConstraintHandler();
  ZQConstraintHandler(const ZQConstraintHandler&) = delete;
  ZQConstraintHandler& operator=(const ZQConstraintHandler&) = delete;

  // Hands the result over (once: the handler keeps no changes or conflicts).
  bool TakeResult(std::vector<StringPair>& conflicts, std::vector<StringPair>& changes);

  bool CollectConflicts(ZQControl* control, ZQOption* option, std::vector<StringPair>& list);
  bool CollectConflictsForPair(const StringPair& pair, std::vector<StringPair>& list);
  static ZQResult AddConflictPair(const ZQConstraint* constraint, std::vector<StringPair>& list);
  static ZQResult AddPairIfKeyAbsent(const StringPair& pair, std::vector<StringPair>& list);
  // A conflict's candidate values are the keywords of its setting's options,
  // which the search reads in place: it changes no option list.
  typedef std::vector<const String*> Candidates;
  bool BuildCandidates(const std::vector<StringPair>& conflicts, std::vector<Candidates>& candidates,
                       std::vector<int>& positions, bool onlyEnabled);
  void GetCandidates(const StringPair& conflict, Candidates& values, bool onlyEnabled);
  // GetCandidates, with "-1" for the size name in the configuration mode.
  Candidates SearchCandidates(const StringPair& conflict, bool onlyEnabled);
  bool IsCandidateBlocked(const StringPair& pair);
  bool AddChangeIfCompatible(const StringPair& pair);
  bool Resolve(bool onlyEnabled);
  // Holds off the constraints of the trigger's setting and of every conflict's.
  void SuspendConflictKeys();
  void RestoreSuspendedKeys();
  ZQControl* FindControl(const String& key) const;
  ZQResult GetCurrentValue(const String& key, String& value) const;
  bool IsBlockedBy(const StringPair& a, const StringPair& b) const;

  bool IsResolvable() const { return m_bResolvable; }
  // True when a search ran out of budget before it ended by itself.
  bool IsBudgetExhausted() const { return m_bBudgetExhausted; }
  uint64_t GetCandidateTries() const { return m_uTries; }

 private:
  // The trigger's option in its setting as found by key and keyword, and the
  // index of that option when the setting is the preference (else -1).
  struct TriggerLookUp {
    const ZQOption* option = nullptr;
    int preference = -1;
  };

  void ApplyMixedMediaStep();
  StringPair TriggerPair() const;
  // Looked up at the first call: the search changes no setting or option.
  const TriggerLookUp& Trigger();

  // A setting whose constraints the search holds off (none when its key has
  // no setting), with whether they were in force before.
  struct Suspended {
    ZQControl* control;
    bool inForce;
  };

  ZQConstraint* m_pair[2];
  std::vector<StringPair> m_vChanges;
  // The conflicts the search works on; the first m_uInitialConflicts are the
  // trigger's own, which it never changes.
  std::vector<StringPair> m_vConflicts;
  std::size_t m_uInitialConflicts = 0;
  ZQControlInfo* m_pModel;
  bool m_bResolvable = false;
  std::vector<Suspended> m_vSuspended;
  TriggerLookUp m_trigger;
  bool m_bTriggerFound = false;
  uint64_t m_uBudget;
  uint64_t m_uTries = 0;
  bool m_bBudgetExhausted = false;
};
