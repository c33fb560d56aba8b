/*
 * Searches for a set of changes that lets a refused option be chosen. The constructor collects the
 * conflicts of the trigger, holds off the constraints of the settings concerned and runs Resolve,
 * first over available options and, if that fails, over the others too. Resolve gives one level to
 * each conflict, tries the keywords of its setting depth-first and adds levels when a candidate
 * runs into further conflicts. TakeResult then moves conflicts and changes out, while the
 * destructor gives the settings their flags back.
 */
#include "quillset/Qvcc/ZQClasses/ZQConstraintHandler.h"

#include <iterator>
#include <utility>

#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

int FindKey(const std::vector<StringPair>& list, const String& key) {
  for (size_t i = 0; i < list.size(); ++i)
    if (ZQSameText(list[i].key, key)) return static_cast<int>(i);
  return -1;
}

int FindLastKey(const std::vector<StringPair>& list, const String& key) {
  for (size_t i = list.size(); i-- > 0;)
    if (ZQSameText(list[i].key, key)) return static_cast<int>(i);
  return -1;
}

// The changes that name a value: a level the search backed out of keeps its
// entry with an empty value, which proposes nothing.
size_t CountProposed(const std::vector<StringPair>& changes) {
  size_t n = 0;
  for (const StringPair& c : changes)
    if (!c.value.empty()) ++n;
  return n;
}

const String& SizeNameKey() {
  static const String key(L"*ZQSizeName");
  return key;
}

}  // namespace

ZQConstraintHandler::ZQConstraintHandler(ZQControlInfo* model, ZQConstraint* trigger, ZQConstraint* blocker,
                                         uint64_t searchBudget)
    : m_pModel(model), m_uBudget(searchBudget) {
  m_pair[0] = trigger;
  m_pair[1] = blocker;
  // With a null argument, or both constraints on one setting, nothing is searched: m_bResolvable
  // stays false and TakeResult yields just the trigger's pair.
  if (!model || !trigger || !blocker || trigger->GetOwner() == blocker->GetOwner()) return;
  m_bResolvable = blocker->m_bResolvable;
  if (!CollectConflicts(trigger->GetOwner(), trigger->GetOption(), m_vConflicts)) m_bResolvable = false;
  // It can happen that none of the trigger option's rules is in force; the blocker's own pair then
  // gives the search something to work on.
  if (m_vConflicts.empty()) m_vConflicts.push_back(StringPair(blocker->GetKey(), blocker->GetOptionValue()));
  m_uInitialConflicts = m_vConflicts.size();
  // IsInForce is false for a constraint whose owner is held off. Without this step the present
  // values of the settings about to change would block the candidates.
  SuspendConflictKeys();
  // Both passes draw on the same m_uTries, so a first pass that used up the budget leaves nothing
  // for the second.
  if (!Resolve(true)) Resolve(false);
}

ZQConstraintHandler::~ZQConstraintHandler() { RestoreSuspendedKeys(); }

StringPair ZQConstraintHandler::TriggerPair() const { return m_pair[0] ? m_pair[0]->GetKeyValue() : StringPair(); }

const ZQConstraintHandler::TriggerLookUp& ZQConstraintHandler::Trigger() {
  if (m_bTriggerFound) return m_trigger;
  m_bTriggerFound = true;
  // By the texts of TriggerPair, without copies.
  static const String kNone;
  const ZQConstraint* t = m_pair[0];
  const String& key = t && t->GetOwner() ? t->GetOwner()->GetKey() : kNone;
  const String& keyword = t && t->GetOption() ? t->GetOption()->GetKeyword() : kNone;
  ZQOptionControl* setting = m_pModel->FindOptionControl(key);
  m_trigger.option = setting ? setting->FindOption(keyword) : nullptr;
  if (m_trigger.option && key == L"*ZQVVPreference") setting->GetOptionIndex(m_trigger.option, m_trigger.preference);
  return m_trigger;
}

ZQControl* ZQConstraintHandler::FindControl(const String& key) const { return m_pModel->FindControl(key); }

ZQResult ZQConstraintHandler::GetCurrentValue(const String& key, String& value) const {
  return m_pModel->GetCurrentValue(key, value);
}

bool ZQConstraintHandler::IsBlockedBy(const StringPair& a, const StringPair& b) const {
  bool blocked = false;
  m_pModel->IsOptionConstrainedBy(a, b, blocked);
  return blocked;
}

// Appends to list without clearing it. False means no option to examine or at least one rule in
// force that cannot be resolved; a rule counts for this even when its key is already listed and
// adds no pair.
bool ZQConstraintHandler::CollectConflicts(ZQControl* control, ZQOption* option, std::vector<StringPair>& list) {
  if (!control || !option) return false;
  bool resolvable = true;
  // Testing a rule changes no option's list.
  for (ZQConstraint* c : option->GetConstraints()) {
    if (!c || !c->IsInForce()) continue;
    AddConflictPair(c, list);
    if (!c->m_bResolvable) resolvable = false;
  }
  ZQConstraint* mixed = nullptr;
  if (option->CheckMixedMediaConflict(control, m_pModel->GetMixedMediaInfo(), &mixed) && mixed) {
    AddConflictPair(mixed, list);
    // The constraint was created for this call and is owned here. AddConflictPair has copied its
    // texts, so it can go.
    delete mixed;
  }
  return resolvable;
}

bool ZQConstraintHandler::CollectConflictsForPair(const StringPair& pair, std::vector<StringPair>& list) {
  ZQControl* control = FindControl(pair.key);
  ZQOptionControl* options = control ? control->AsOptionControl() : nullptr;
  return CollectConflicts(control, options ? options->FindOption(pair.value) : nullptr, list);
}

ZQResult ZQConstraintHandler::AddConflictPair(const ZQConstraint* constraint, std::vector<StringPair>& list) {
  if (!constraint) return ZQ_FAILED;
  // AddPairIfKeyAbsent without a pair made first: the texts are copied only
  // when the key is new.
  static const String kNoKey;
  const String& key = constraint->GetOwner() ? constraint->GetOwner()->GetKey() : kNoKey;
  if (FindKey(list, key) >= 0) return ZQ_FAILED;
  if (list.size() == list.capacity()) list.reserve(list.empty() ? 8 : 2 * list.size());
  list.emplace_back();
  list.back().key = key;
  list.back().value = constraint->GetOptionValue();
  return ZQ_OK;
}

ZQResult ZQConstraintHandler::AddPairIfKeyAbsent(const StringPair& pair, std::vector<StringPair>& list) {
  if (FindKey(list, pair.key) >= 0) return ZQ_FAILED;
  list.push_back(pair);
  return ZQ_OK;
}

// Appends pointers to keywords held by the options, so the options must outlive the list. Left out
// are options blocked by the trigger, the value the conflict already has and, with onlyEnabled,
// unavailable ones.
void ZQConstraintHandler::GetCandidates(const StringPair& conflict, Candidates& values, bool onlyEnabled) {
  ZQControl* control = FindControl(conflict.key);
  if (!control || (onlyEnabled && !control->IsEnabled())) return;
  ZQOptionControl* options = control->AsOptionControl();
  if (!options) return;
  // IsBlockedBy(option of this setting, trigger) for every option.
  const TriggerLookUp& trigger = Trigger();
  const ZQOption* triggerOption = trigger.option;
  const int preference = trigger.preference;
  values.reserve(values.size() + options->GetOptions().size());
  for (const ZQOption* o : options->GetOptions()) {
    if (!o || (onlyEnabled && !o->m_bAvailable)) continue;
    if (triggerOption) {
      // The first option of the keyword answers, as a look-up by keyword does.
      const ZQOption* first = options->FindOption(o->GetKeyword());
      // The trigger's preference index asks for one bit of the mask: index 5 tests bit 4, and a
      // clear bit blocks the option. At -1 the mask is not read.
      bool blocked = first && first->IsBlockedBy(triggerOption, nullptr);
      // The first choice tests bit 31; the choices after the 32nd own no bit.
      if (!blocked && first && preference >= 0 && preference <= 32)
        blocked = (first->m_uPreferenceMask & (1u << ((preference - 1) & 31))) == 0;
      if (blocked) continue;
    }
    if (ZQSameText(o->GetKeyword(), conflict.value)) continue;
    values.push_back(&o->GetKeyword());
  }
}

ZQConstraintHandler::Candidates ZQConstraintHandler::SearchCandidates(const StringPair& conflict, bool onlyEnabled) {
  Candidates values;
  GetCandidates(conflict, values, onlyEnabled);
  // Static because the list keeps its address beyond this call. Added last, it is tried after the
  // real sizes.
  static const String kNoSize(L"-1");
  if (m_pModel->IsConfigModeOn() && ZQSameText(conflict.key, SizeNameKey())) values.push_back(&kNoSize);
  return values;
}

bool ZQConstraintHandler::BuildCandidates(const std::vector<StringPair>& conflicts,
                                          std::vector<Candidates>& candidates, std::vector<int>& positions,
                                          bool onlyEnabled) {
  if (conflicts.empty()) return false;
  bool all = true;
  for (const StringPair& conflict : conflicts) {
    Candidates values = SearchCandidates(conflict, onlyEnabled);
    if (values.empty()) {
      // The conflict gets no list, and later lists would no longer share their index with their
      // conflicts. Resolve therefore gives up on a false result.
      all = false;
      continue;
    }
    candidates.push_back(std::move(values));
    positions.push_back(-1);
  }
  return all;
}

bool ZQConstraintHandler::IsCandidateBlocked(const StringPair& pair) {
  bool constrained = false;
  m_pModel->IsOptionConstrained(pair, constrained);
  if (constrained) return true;
  const std::vector<StringPair>& mixed = m_pModel->Seldom().m_szMMSettings;
  int entry = FindKey(mixed, pair.key);
  // A definite mixed media value for the same setting lets the candidate pass; with "*" or no
  // entry it is tested against the listed pairs.
  if (entry >= 0 && mixed[entry].value != L"*") return false;
  for (const StringPair& m : mixed)
    if (IsBlockedBy(pair, m)) return true;
  return false;
}

bool ZQConstraintHandler::AddChangeIfCompatible(const StringPair& pair) {
  // The test runs one way: an earlier change must not be blocked by the new pair. Entries with the
  // same key are passed over because the new value replaces theirs.
  for (const StringPair& change : m_vChanges)
    if (!ZQSameText(change.key, pair.key) && IsBlockedBy(change, pair)) return false;
  int last = FindLastKey(m_vChanges, pair.key);
  if (last >= 0)
    m_vChanges[last].value = pair.value;
  else
    m_vChanges.push_back(pair);
  return true;
}

void ZQConstraintHandler::SuspendConflictKeys() {
  m_vSuspended.clear();
  m_vSuspended.reserve(m_vConflicts.size() + 1);
  auto suspend = [this](const String& key) {
    ZQControl* c = FindControl(key);
    m_vSuspended.push_back(Suspended{c, c && c->AreConstraintsInForce()});
    if (c) c->SetConstraintsInForce(false);
  };
  static const String kNoKey;
  const ZQControl* triggerSetting = m_pair[0] ? m_pair[0]->GetOwner() : nullptr;
  suspend(triggerSetting ? triggerSetting->GetKey() : kNoKey);
  for (const StringPair& p : m_vConflicts) suspend(p.key);
}

void ZQConstraintHandler::RestoreSuspendedKeys() {
  // Last first, so that a key listed twice gets back the flag it had before
  // the first suspension.
  for (std::size_t i = m_vSuspended.size(); i-- > 0;)
    if (m_vSuspended[i].control) m_vSuspended[i].control->SetConstraintsInForce(m_vSuspended[i].inForce);
  m_vSuspended.clear();
}

bool ZQConstraintHandler::Resolve(bool onlyEnabled) {
  if (m_vConflicts.empty()) return false;
  std::vector<Candidates> lists;
  std::vector<int> positions;
  lists.reserve(m_vConflicts.size());
  positions.reserve(m_vConflicts.size());
  if (!BuildCandidates(m_vConflicts, lists, positions, onlyEnabled)) return false;
  // TriggerPair(), made when a blocked candidate first asks for it.
  StringPair trigger;
  bool haveTrigger = false;
  size_t target = m_vConflicts.size();
  size_t d = 0;
  while (d < lists.size()) {
    // The step that finds a list used up counts as well, so three failing candidates cost four
    // tries.
    if (m_uTries >= m_uBudget) {
      m_bBudgetExhausted = true;
      m_vChanges.clear();
      return false;
    }
    ++m_uTries;
    ++positions[d];
    if (positions[d] >= static_cast<int>(lists[d].size())) {
      if (d == 0) {
        m_vChanges.clear();
        return false;
      }
      // The level is used up: its value is emptied, its position and the deeper ones return to -1
      // to start afresh, and the level above moves to its next candidate.
      int change = FindLastKey(m_vChanges, m_vConflicts[d].key);
      if (change >= 0) m_vChanges[change].value.clear();
      for (size_t k = d; k < positions.size(); ++k) positions[k] = -1;
      --d;
      continue;
    }
    const StringPair candidate(m_vConflicts[d].key, *lists[d][positions[d]]);
    if (!AddChangeIfCompatible(candidate)) continue;
    if (!IsCandidateBlocked(candidate)) {
      ++d;
      if (CountProposed(m_vChanges) == target) break;
      continue;
    }
    std::vector<StringPair> blocking;
    const bool resolvable = CollectConflictsForPair(candidate, blocking);
    if (!haveTrigger) {
      trigger = TriggerPair();
      haveTrigger = true;
    }
    int own = FindKey(blocking, trigger.key);
    // The trigger's setting is to hold the trigger's value, so it cannot become a further
    // conflict. If that value blocks the candidate, the next one is tried; otherwise the entry is
    // dropped.
    if (own >= 0) {
      if (IsBlockedBy(candidate, trigger)) continue;
      blocking.erase(blocking.begin() + own);
    }
    if (!resolvable) m_bResolvable = false;
    if (blocking.empty()) continue;

    // The flags go back before the list grows. SuspendConflictKeys starts its record anew, and
    // suspending twice in a row would note false as the earlier state and lose the real one.
    RestoreSuspendedKeys();
    const std::vector<StringPair> savedConflicts = m_vConflicts;
    const std::vector<Candidates> savedLists = lists;
    const std::vector<int> savedPositions = positions;
    size_t appended = 0;
    for (const StringPair& b : blocking) {
      if (FindKey(m_vConflicts, b.key) >= 0) continue;
      m_vConflicts.push_back(b);
      ++appended;
    }
    SuspendConflictKeys();
    target = m_vConflicts.size();
    bool allCandidates = true;
    // Just the new conflicts get lists, in the order they were appended, which keeps lists[i] in
    // step with m_vConflicts[i]. With two conflicts and one more, i starts at 2 and target is 3.
    for (size_t i = m_vConflicts.size() - appended; i < m_vConflicts.size(); ++i) {
      Candidates values = SearchCandidates(m_vConflicts[i], onlyEnabled);
      if (values.empty()) {
        allCandidates = false;
        break;
      }
      lists.push_back(values);
      positions.push_back(-1);
    }
    if (allCandidates) {
      ++d;
      if (CountProposed(m_vChanges) == target) break;
      continue;
    }
    // A new conflict without candidates cannot be solved. The lists return to their copies, whose
    // position for this level has already advanced, so the loop goes on with the next candidate.
    RestoreSuspendedKeys();
    if (!m_vChanges.empty()) m_vChanges.pop_back();
    m_vConflicts = savedConflicts;
    lists = savedLists;
    positions = savedPositions;
    target = m_vConflicts.size();
    SuspendConflictKeys();
  }
  ApplyMixedMediaStep();
  return true;
}

void ZQConstraintHandler::ApplyMixedMediaStep() {
  // The key is there exactly when the mixed media are.
  ZQMixedMediaInfo* mixed = m_pModel->GetMixedMediaInfo();
  if (!mixed) return;
  const String key = m_pModel->GetMixedMediaKey();
  if (key.empty() || FindKey(m_vChanges, key) < 0) return;
  // Finds out whether the mixed media change is needed: the other changes and the trigger are
  // tested without it.
  std::vector<StringPair> tested = m_vChanges;
  tested.push_back(TriggerPair());
  for (size_t i = tested.size(); i-- > 0;)
    if (tested[i].key == key) tested.erase(tested.begin() + static_cast<std::ptrdiff_t>(i));
  mixed->SetTestValues(tested);
  bool blocked = false;
  for (const StringPair& p : tested) {
    bool used = false;
    m_pModel->IsOptionInMixedMediaUse(p, used, 0);
    if (IsBlockedBy(p, StringPair(key, L"True")) || used) {
      blocked = true;
      break;
    }
  }
  // No tested value needs mixed media, so its change is dropped. The check at the start found the
  // key in m_vChanges, so the index is not -1.
  if (!blocked) m_vChanges.erase(m_vChanges.begin() + FindKey(m_vChanges, key));
  mixed->ClearTestValues();
}

bool ZQConstraintHandler::TakeResult(std::vector<StringPair>& conflicts, std::vector<StringPair>& changes) {
  int sizeChange = FindKey(m_vChanges, SizeNameKey());
  if (sizeChange >= 0) {
    const String sizeName = m_vChanges[sizeChange].value;
    String catalogId;
    // When the size change names a real size and a paper catalog is set, the catalog's page size
    // replaces the one the search picked.
    if (!sizeName.empty() && sizeName != L"-1" && GetCurrentValue(L"*ZQPCMID", catalogId) >= 0 &&
        !catalogId.empty() && !IsEmptyString(catalogId) && catalogId != L"-1") {
      std::vector<StringPair> settings;
      if (m_pModel->GetPaperCatalogSizes(catalogId, sizeName, settings) >= 0) {
        int page = FindKey(settings, L"*PageSize");
        int pageChange = FindKey(m_vChanges, L"*PageSize");
        if (page >= 0 && pageChange >= 0) m_vChanges[pageChange].value = settings[page].value;
      }
    }
  }
  changes.reserve(changes.size() + 2 * m_vChanges.size());
  for (StringPair& change : m_vChanges) {
    // (key, current value; empty when there is none), then the change.
    changes.emplace_back();
    // A change of A to x becomes (A, current value), (A, x), so a reader steps by two.
    changes.back().key = change.key;
    GetCurrentValue(change.key, changes.back().value);
    changes.push_back(std::move(change));
  }
  m_vChanges.clear();
  conflicts.clear();
  conflicts.reserve(m_uInitialConflicts + 1);
  conflicts.push_back(TriggerPair());
  // Conflicts the search appended are left out: just the trigger's own follow its pair.
  std::move(m_vConflicts.begin(), m_vConflicts.begin() + m_uInitialConflicts, std::back_inserter(conflicts));
  m_vConflicts.clear();
  // Says whether the rules met were resolvable; the search may have found no changes even when it
  // is true.
  return m_bResolvable;
}
