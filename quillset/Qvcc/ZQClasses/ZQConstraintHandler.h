// Resolution of a refused change: the settings in the way and the changes that
// clear the conflict.
#pragma once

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

  bool CollectResult(std::vector<StringPair>& conflicts, std::vector<StringPair>& changes);

  bool CollectConflicts(ZQControl* control, ZQOption* option, std::vector<StringPair>& list);
  bool CollectConflictsForPair(const StringPair& pair, std::vector<StringPair>& list);
  static ZQResult AddConflictPair(const ZQConstraint* constraint, std::vector<StringPair>& list);
  static ZQResult AddPairIfKeyAbsent(const StringPair& pair, std::vector<StringPair>& list);
  bool BuildCandidates(const std::vector<StringPair>& conflicts, std::vector<std::vector<String>>& candidates,
                       std::vector<int>& positions, bool onlyEnabled);
  void GetCandidates(const StringPair& conflict, std::vector<String>& values, bool onlyEnabled);
  bool IsCandidateBlocked(const StringPair& pair);
  bool AddChangeIfCompatible(const StringPair& pair);
  bool Resolve(bool onlyEnabled);
  void SuspendConflictKeys(const std::vector<StringPair>& list);
  void RestoreSuspendedKeys();
  void RestoreSuspendedKey(const String& key);
  ZQControl* FindControl(const String& key) const;
  ZQResult GetCurrentValue(const String& key, String& value) const;
  bool IsBlockedBy(const StringPair& a, const StringPair& b) const;

  bool IsResolvable() const { return m_bResolvable; }
  // True when a search ran out of budget before it ended by itself.
  bool IsBudgetExhausted() const { return m_bBudgetExhausted; }
  uint64_t GetCandidateTries() const { return m_uTries; }
  const std::vector<StringPair>& GetChanges() const { return m_vChanges; }
  const std::vector<StringPair>& GetConflicts() const { return m_vConflicts; }

 private:
  void ApplyMixedMediaStep();
  StringPair TriggerPair() const;
  String TriggerKey() const;

  ZQConstraint* m_pair[2];
  std::vector<StringPair> m_vChanges;
  std::vector<StringPair> m_vConflicts;
  std::vector<StringPair> m_vInitialConflicts;
  ZQControlInfo* m_pModel;
  bool m_bResolvable = false;
  std::vector<bool> m_vSavedFlags;
  std::vector<String> m_vSuspendedKeys;
  uint64_t m_uBudget;
  uint64_t m_uTries = 0;
  bool m_bBudgetExhausted = false;
};
