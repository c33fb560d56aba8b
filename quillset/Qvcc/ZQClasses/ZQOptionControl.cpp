/*
 * Keeps the ordered options of a setting with its default and current value, and decides whether a
 * value may be written. A write goes through CheckValue, which finds the value's option, asks its
 * constraints, the mixed-media check and the preference choice, and reports a refusal to the owner
 * as a pair of constraints. SetOptionForJobs skips that work when NeedsCheckedWrite finds that
 * nothing could be refused. Options are made and freed with the block pool of the owner's group,
 * and each points back to its setting, so that a change of its rules voids the answer cached by
 * HasNoOptionRules. The page-range kind turns a new range text into an option before writing it
 * and removes such options again on reset.
 */
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"

#include <algorithm>
#include <string>

#include "quillset/Qvcc/ZQClasses/ZQBlockPool.h"
#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQKeyIndex.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRange.h"
#include "quillset/Qvcc/ZQClasses/ZQMultiJobInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"

// The index looks options up by a view of their own keyword text and holds no copy. It must
// therefore be dropped before an option it lists is freed, which erase() sees to.
struct ZQOptionList::Index {
  struct KeywordOf {
    std::wstring_view operator()(const ZQOption* o) const {
      return std::wstring_view(o->GetKeyword().wc_str(), o->GetKeyword().length());
    }
  };
  // The first option of each keyword.
  ZQKeyIndex<ZQOption*, KeywordOf> first;
};

// Both ways give the first option of a keyword when several share it, and both skip null entries.
// A list of 16 options is still scanned; with 17 the first look-up builds the index, which is
// mutable so that a const list can do so.
ZQOption* ZQOptionList::Find(const String& keyword) const {
  if (m_uSize <= kIndexedFrom) {
    for (ZQOption* o : *this)
      if (o && o->HasKey(keyword)) return o;
    return nullptr;
  }
  if (!m_pIndex) {
    m_pIndex = new Index;
    m_pIndex->first.reserve(m_uSize);
    for (ZQOption* o : *this)
      if (o) m_pIndex->first.emplace(o);
  }
  ZQOption* const* found = m_pIndex->first.find(std::wstring_view(keyword.wc_str(), keyword.length()));
  return found ? *found : nullptr;
}

// Needs an existing index, which push_back tests for. An option at the end can never come before
// an older one of the same keyword, so adding it is enough; an insertion, a removal or a swap can
// change which one is first, and those drop the index instead.
void ZQOptionList::IndexAppended(ZQOption* o) {
  if (o) m_pIndex->first.emplace(o);
}

// The pointer must go back to null, as that is what makes the next Find build a new index and
// push_back leave the index alone.
void ZQOptionList::DeleteIndex() {
  delete m_pIndex;
  m_pIndex = nullptr;
}

ZQOptionControl::ZQOptionControl(ZQControlInfo* owner, const String& groupName, const ZQControlKey& key,
                                 uint32_t typeCode, const String& flagWords)
    : ZQSettingControl(owner, groupName, key, typeCode, flagWords) {
  // ZQPageRangeControl turns this off again in its own constructor, because its setters first add
  // an option for a new range, a step SetOptionForJobs does not have.
  m_bDirectOptionWrites = true;
  ClearValues();
}

// Frees the options from last to first, with the pool asked for once. Unlike RemoveOption with
// `unregister`, this does not tell the owner to remove constraints on them.
ZQOptionControl::~ZQOptionControl() {
  ZQBlockPool* blocks = OptionBlocks();
  for (auto it = m_vOptions.rbegin(); it != m_vOptions.rend(); ++it) ZQOption::Delete(*it, blocks);
}

// The same pool must be named when an option is made and when it is freed, so both sides ask here
// rather than keep a pointer of their own.
ZQBlockPool* ZQOptionControl::OptionBlocks() const {
  ZQGroupControl* group = m_pOwner ? m_pOwner->GetGroupControl() : nullptr;
  return group ? &group->OptionBlocks() : nullptr;
}

void ZQOptionControl::ClearValues() {
  // The marker is a fixed text: both hold it, without a copy.
  const String& marker = ZQTextPool::NoValue();
  m_strDefaultValue.Set(marker);
  m_strCurrentValue.Set(marker);
}

// A setting that is not resettable keeps its values and skips the base's reset as well. For the
// others the default is cleared along with the current value, so it has to be set again
// afterwards.
void ZQOptionControl::Reset() {
  if (!m_bResettable) return;
  ClearValues();
  ZQSettingControl::Reset();
}

// An entry of the merged jobs that is no valid job index stands for the setting's current value.
// One matching job is enough, and an empty list of merged jobs gives false.
bool ZQOptionControl::IsSelectedInMergedJobs(const ZQOption* option) {
  if (!option || !m_pOwner) return false;
  for (int job : m_pOwner->GetMergedJobs())
    if (option->HasKey(IsValidJobIndex(job) ? m_vJobs[job].value : m_strCurrentValue.Get())) return true;
  return false;
}

// With an option given, only that one is tested, even if its keyword means off. With null, the
// first option in list order that is selected and not an off keyword is taken. `keyword` is
// written only when the answer is true.
bool ZQOptionControl::IsOptionInEffect(ZQOption* option, String& keyword) {
  bool r = false;
  if (option) {
    r = IsSelectedInMergedJobs(option);
  } else {
    for (ZQOption* o : m_vOptions) {
      if (!o || IsOffKeyword(o->GetKeyword())) continue;
      if (IsSelectedInMergedJobs(o)) {
        option = o;
        r = true;
        break;
      }
    }
  }
  if (r) ZQAssignText(keyword, option->GetKeyword());
  return r;
}

// Compares addresses, not keywords: an option of another setting with the same keyword is not
// owned here.
bool ZQOptionControl::OwnsOption(const ZQOption* option) const {
  for (const ZQOption* o : m_vOptions)
    if (o == option) return true;
  return false;
}

ZQResult ZQOptionControl::RemoveConstraintsFor(const ZQOption* option) {
  for (ZQOption* o : m_vOptions)
    if (o) o->RemoveConstraintsFor(option);
  return ZQ_OK;
}

ZQResult ZQOptionControl::CopyConstraintsTo(ZQOption* newOption, const ZQOption* oldOption) {
  for (ZQOption* o : m_vOptions)
    if (o) o->CopyConstraintFor(newOption, oldOption);
  return ZQ_OK;
}

// Appends to `options` without clearing it, so that a caller can gather from several settings in
// one list.
ZQResult ZQOptionControl::CollectExcludedOptions(std::vector<ZQOption*>& options, uint32_t preferenceBits) {
  for (ZQOption* o : m_vOptions)
    if (o && o->IsExcludedByPreference(preferenceBits)) options.push_back(o);
  return ZQ_OK;
}

// `display` is emptied before the look-up, so a failed call does not leave an old text in it.
ZQResult ZQOptionControl::ValueToDisplay(const String& value, String& display) {
  display.clear();
  ZQOption* o = FindOption(value);
  if (!o) return ZQ_FAILED;
  display = o->GetDisplayText();
  return ZQ_OK;
}

ZQResult ZQOptionControl::DisplayToValue(const String& display, String& value, int occurrence) {
  value.clear();
  ZQOption* o = FindOptionByDisplayText(display, occurrence);
  if (!o) return ZQ_FAILED;
  value = o->GetKeyword();
  return ZQ_OK;
}

String ZQOptionControl::UnlistedValueText(const String& value) const {
  if (!m_pOwner || value.empty() || IsEmptyString(value)) return value;
  const String& key = GetKey();
  String text = m_pOwner->GetServerText(key, value);
  if (text.empty() && key.StartsWith(L"*")) text = m_pOwner->GetServerText(key.Mid(1), value);
  return text.empty() ? value : text;
}

bool ZQOptionControl::TakesValue(const String& value) const {
  if (m_bTakesAnyValue || m_vOptions.empty() || value.empty() || IsEmptyString(value) || FindOption(value)) return true;
  return value == ZQControlInfo::GetCustomPageSizeOption() || value == ZQControlInfo::GetCustomPrintSizeOption();
}

// A negative result from the check leaves the old value in place. Any other result is handed on as
// it came, after the write.
ZQResult ZQOptionControl::SetCurrentValue(const String& value) {
  ZQResult r = CheckValue(value);
  if (r < 0) return r;
  m_strCurrentValue.Set(value);
  return r;
}

// Jobs that share the custom page-size choice may still differ in the width or height behind it.
// The choice counts as common only if both dimensions also merge to a value; if either comes back
// without one, the result becomes the no-value marker. A dimension setting that does not exist is
// not counted against it, and a single job needs no such test.
String ZQOptionControl::GetMergedJobValue(String& value, const std::vector<int>& jobs) const {
  ZQSettingControl::GetMergedJobValue(value, jobs);
  if (jobs.size() >= 2 && !IsEmptyString(value) && m_pOwner &&
      value == ZQControlInfo::GetCustomPageSizeOption()) {
    ZQSettingControl* width = m_pOwner->FindSettingControl(m_pOwner->GetCustomWidthKey());
    ZQSettingControl* height = m_pOwner->FindSettingControl(m_pOwner->GetCustomHeightKey());
    String merged;
    if ((width && IsEmptyString(width->GetMergedJobValue(merged, jobs))) ||
        (height && IsEmptyString(height->GetMergedJobValue(merged, jobs))))
      value = MakeEmptyString();
  }
  return value;
}

// Lets a value pass when there is no owner, no merged job or no option of that keyword. Otherwise
// the option's rules decide, and a refusal leaves the constraint pair with the owner.
// m_pCheckedOption remembers an option only if its verdict cannot change while the same value is
// written to further jobs.
ZQResult ZQOptionControl::CheckValue(const String& value) {
  // The remembered verdict serves only the same value and only during such a write. In every other
  // case it is forgotten first, so that none of the early returns below leaves an old option
  // behind.
  if (m_bWritingCheckedValue && m_pCheckedOption && m_pCheckedOption->HasKey(value)) return ZQ_OK;
  m_pCheckedOption = nullptr;
  if (!m_pOwner || m_pOwner->GetMergedJobs().empty()) return ZQ_OK;
  ZQOption* o = FindOption(value);
  if (!o) return ZQ_OK;
  if (IsNeverBlocked(o)) {
    m_pCheckedOption = o;
    return ZQ_OK;
  }
  bool blocked = false;
  // Must start as null: IsOptionConstrained leaves the pointer as it was when it finds no
  // constraint.
  ZQConstraint* blocking = nullptr;
  if (IsOptionConstrained(o, blocked, &blocking) < 0 || !blocked) {
    // A constraint can come back although the option is not blocked, namely when the current size
    // lifted the block. That verdict hangs on another value, so it is not remembered.
    if (!blocked && !blocking && IsVerdictFreeOfOwnValues(o)) m_pCheckedOption = o;
    // The option is let through and nobody else takes the constraint, so a temporary one ends
    // here.
    if (blocking && blocking->m_bTemporary) delete blocking;
    return ZQ_OK;
  }
  // `blocked` covers both reasons, so the preference is asked once more to choose the result. An
  // option that is constrained and excluded as well is reported as excluded.
  const bool excluded = IsExcludedByPreference(o);
  // Both constraints are passed to the owner and not deleted here. `blocking` is null when only
  // the preference excluded the option.
  ZQConstraint* trigger = new ZQConstraint(this, o, true, true, true);
  m_pOwner->SetConstraintPair(trigger, blocking);
  return excluded ? ZQ_EXCLUDED_BY_PREFERENCE : ZQ_CONSTRAINED;
}

// Needs an owner, which is used without a test; CheckValue and NeedsCheckedWrite return earlier
// when there is none.
bool ZQOptionControl::IsNeverBlocked(const ZQOption* o) const {
  return o->GetConstraints().empty() && o->m_uPreferenceMask == 0xFFFFFFFFu &&
         !ZQOption::IsMixedMediaChecked(this, m_pOwner->GetMixedMediaInfo());
}

// The cached answer must be voided with NoteOptionRulesChanged whenever constraints or masks
// change. An outdated kRulesSome costs only a look-up of the option, but an outdated kRulesNone
// would let SetOptionForJobs write a value that CheckValue would refuse.
bool ZQOptionControl::HasNoOptionRules() {
  if (m_eOptionRules == kRulesUnknown) {
    m_eOptionRules = kRulesNone;
    for (const ZQOption* o : m_vOptions) {
      if (o && (!o->GetConstraints().empty() || o->m_uPreferenceMask != 0xFFFFFFFFu)) {
        m_eOptionRules = kRulesSome;
        break;
      }
    }
  }
  return m_eOptionRules == kRulesNone;
}

// Mirrors the early returns of CheckValue. A new reason to refuse a value there has to be covered
// here too, or SetOptionForJobs would write past it.
bool ZQOptionControl::NeedsCheckedWrite(const String& value) {
  if (!m_pOwner || m_pOwner->GetMergedJobs().empty()) return false;
  // Without rules an option is blocked only by the mixed-media check, the
  // same for all of them: the value's option is looked for only then.
  if (HasNoOptionRules())
    return ZQOption::IsMixedMediaChecked(this, m_pOwner->GetMixedMediaInfo()) && FindOption(value);
  const ZQOption* o = FindOption(value);
  return o && !IsNeverBlocked(o);
}

ZQResult ZQOptionControl::SetOptionForJobs(const String& value) {
  // A value CheckValue would refuse or check again per job takes the
  // general path; any other passes every check, the setting's and each job's.
  if (NeedsCheckedWrite(value))
    return SetForJobs(&ZQSettingControl::SetCurrentValue, &ZQSettingControl::SetJobValue, value);
  m_strCurrentValue.Set(value);
  ZQResult r = ZQ_OK;
  if (const ZQMultiJobInfo* jobs = m_pOwner ? m_pOwner->GetMultiJobInfo() : nullptr) {
    // Stops at the first invalid index and undoes nothing. With jobs 0, 9 and 1 selected and 9
    // invalid, the current value and job 0 have the new value, job 1 keeps its old one and the
    // result is ZQ_FAILED.
    for (int job : jobs->m_vecSelectedJobs) {
      if (!IsValidJobIndex(job)) {
        r = ZQ_FAILED;
        break;
      }
      AssignValue(value, m_vJobs[job].value);
    }
  }
  // What the general path leaves behind.
  m_bWritingCheckedValue = false;
  m_pCheckedOption = nullptr;
  return r;
}

// The base's write, with the check and the copy called directly.
ZQResult ZQOptionControl::SetJobValue(int job, const String& value) {
  // Tested before the check, so that a job that does not exist never leads to a constraint pair
  // being reported to the owner.
  if (!IsValidJobIndex(job)) return ZQ_FAILED;
  const ZQResult r = CheckValue(value);
  if (r >= 0) AssignValue(value, m_vJobs[job].value);
  return r;
}

ZQResult ZQOptionControl::GetOptionKeyAt(int index, String& keyword) const {
  if (!IsValidOptionIndex(index) || !m_vOptions[index]) return ZQ_FAILED;
  keyword = m_vOptions[index]->GetKeyword();
  return ZQ_OK;
}

ZQOption* ZQOptionControl::OptionByDisplayText(const String& text, int occurrence) const {
  int n = 0;
  for (ZQOption* o : m_vOptions) {
    if (!o || !o->MatchesDisplayText(text)) continue;
    // `occurrence` counts matches from 0: if two options show the same text, 0 gives the first and
    // 1 the second. A negative number matches none.
    if (n++ == occurrence) return o;
  }
  return nullptr;
}

ZQOption* ZQOptionControl::OptionContaining(const String& text) const {
  for (ZQOption* o : m_vOptions)
    if (o && o->GetKeyword().find(text) != String::npos) return o;
  return nullptr;
}

ZQResult ZQOptionControl::GetOptionIndex(const ZQOption* option, int& index) const {
  index = -1;
  for (size_t i = 0; i < m_vOptions.size(); ++i) {
    // The test for null keeps a failed look-up, passed straight in by GetCurrentOptionIndex, from
    // matching an empty entry of the list.
    if (m_vOptions[i] == option && option) {
      index = static_cast<int>(i);
      return ZQ_OK;
    }
  }
  return ZQ_FAILED;
}

ZQResult ZQOptionControl::GetCurrentOptionIndex(int& index) const {
  return GetOptionIndex(FindOption(m_strCurrentValue.Get()), index);
}

// Three cases: an empty display text stays empty, one equal to the keyword is passed on as null,
// and any other is shared through the pool. `taken` may be the same String as `text`, so its
// content may be taken over only after both tests have read it.
ZQOption* ZQOptionControl::MakeOption(String&& keyword, const String* text, String* taken) {
  // A display text other than the keyword is the model's shared String: the
  // settings that offer options of the same texts (the page sizes and the
  // page regions, say) hold each text once.
  ZQBlockPool* blocks = OptionBlocks();
  if (text->empty()) return ZQOption::MakeSharing(std::move(keyword), &ZQTextPool::Empty(), blocks);
  if (ZQSameText(*text, keyword)) return ZQOption::MakeSharing(std::move(keyword), nullptr, blocks);
  return ZQOption::MakeSharing(std::move(keyword), taken ? &ShareTaking(*taken) : &Share(*text), blocks);
}

ZQOption* ZQOptionControl::MakeFixedOption(const String& keyword, const String* text) {
  ZQBlockPool* blocks = OptionBlocks();
  if (text->empty()) return ZQOption::MakeSharingFixed(keyword, &ZQTextPool::Empty(), blocks);
  if (ZQSameText(*text, keyword)) return ZQOption::MakeSharingFixed(keyword, nullptr, blocks);
  return ZQOption::MakeSharingFixed(keyword, &Share(*text), blocks);
}

ZQResult ZQOptionControl::AddOption(const StringPair& keywordText, bool atFront) {
  return AddOption(keywordText.key, keywordText.value, atFront);
}

ZQResult ZQOptionControl::AddOption(const String& keyword, const String& text, bool atFront) {
  if (keyword.empty()) return ZQ_FAILED;
  // A fixed keyword (the model's own options, the masters' numbers) is held,
  // not copied.
  ZQOption* o = Adopt(ZQTextPool::IsFixed(keyword) ? MakeFixedOption(keyword, &text)
                                                   : MakeOption(String(keyword), &text, nullptr));
  // A keyword that is already listed is not refused here; MergeOptions and AddPPDDefaultOption
  // look for it themselves. Put at the front, the new option shifts the index of every other one
  // and is the one FindOption returns from then on.
  if (atFront)
    m_vOptions.insert(m_vOptions.begin(), o);
  else
    m_vOptions.push_back(o);
  return ZQ_OK;
}

ZQResult ZQOptionControl::AddOption(StringPair&& keywordText, bool atFront) {
  if (keywordText.key.empty()) return ZQ_FAILED;
  // The display text is passed twice, once to be read and once as the String whose content may be
  // taken over. The pair's texts should not be relied on afterwards.
  ZQOption* o = Adopt(MakeOption(std::move(keywordText.key), &keywordText.value, &keywordText.value));
  if (atFront)
    m_vOptions.insert(m_vOptions.begin(), o);
  else
    m_vOptions.push_back(o);
  return ZQ_OK;
}

// Stops at the first empty keyword; the options added before it stay in the list.
ZQResult ZQOptionControl::AppendOptions(const std::vector<StringPair>& options) {
  m_vOptions.reserve(m_vOptions.size() + options.size());
  for (const StringPair& p : options)
    if (AddOption(p, false) < 0) return ZQ_FAILED;
  return ZQ_OK;
}

// The conflicts are collected before the list changes. Options already present keep their display
// text, and since each look-up sees the ones just added, repeats within `options` are dropped too:
// A, B merged with B, C, C gives A, B, C.
ZQResult ZQOptionControl::MergeOptions(const std::vector<StringPair>& options, std::vector<ZQOptionConflicts>& saved) {
  CollectConflicts(saved);
  for (const StringPair& p : options) {
    if (p.key.empty()) return ZQ_FAILED;
    if (!FindOption(p.key)) AddOption(p, false);
  }
  return ZQ_OK;
}

ZQResult ZQOptionControl::ReplaceOptions(const std::vector<StringPair>& options, std::vector<ZQOptionConflicts>& saved) {
  // Has to come before the removal, since the conflicts are read from the options that are about
  // to be freed. RestoreOptionConflicts can put them back on the new ones.
  CollectConflicts(saved);
  RemoveAllOptions(true);
  for (const StringPair& p : options)
    if (AddOption(p, false) < 0) break;
  return ZQ_OK;
}

// Removes from the end, so no remaining option has to move. The return on failure also ends the
// loop when an entry cannot be removed, which would otherwise be tried forever.
ZQResult ZQOptionControl::RemoveAllOptions(bool unregister) {
  while (!m_vOptions.empty()) {
    ZQResult r = RemoveOption(static_cast<int>(m_vOptions.size()) - 1, unregister);
    if (r < 0) return r;
  }
  return ZQ_OK;
}

ZQResult ZQOptionControl::RemoveOption(int index, bool unregister) {
  if (!IsValidOptionIndex(index) || !m_vOptions[index]) return ZQ_FAILED;
  ZQOption* o = m_vOptions[index];
  // The owner is told while the option still exists, because it is given the pointer. Only then
  // does the option leave the list, which also drops the keyword index, and it is freed last.
  if (unregister && m_pOwner) m_pOwner->RemoveConstraintsOnOption(o);
  m_vOptions.erase(m_vOptions.begin() + index);
  ZQOption::Delete(o, OptionBlocks());
  return ZQ_OK;
}

ZQResult ZQOptionControl::SwapOptions(int i, int j) {
  if (!IsValidOptionIndex(i) || !IsValidOptionIndex(j)) return ZQ_FAILED;
  m_vOptions.swap(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
  return ZQ_OK;
}

ZQResult ZQOptionControl::SetOptionText(const String& keyword, const String& text) {
  ZQOption* o = FindOption(keyword);
  if (!o) return ZQ_FAILED;
  o->SetDisplayText(text);
  return ZQ_OK;
}

ZQResult ZQOptionControl::IsOptionAvailable(const String& keyword, bool& available) const {
  const ZQOption* o = FindOption(keyword);
  if (!o) return ZQ_FAILED;
  available = o->m_bAvailable;
  return ZQ_OK;
}

ZQResult ZQOptionControl::SetOptionAvailable(const String& keyword, bool available) {
  ZQOption* o = FindOption(keyword);
  if (!o) return ZQ_FAILED;
  o->m_bAvailable = available;
  return ZQ_OK;
}

ZQResult ZQOptionControl::SetOptionPreferenceMask(const String& keyword, uint32_t mask) {
  ZQOption* o = FindOption(keyword);
  if (!o) return ZQ_FAILED;
  o->m_uPreferenceMask = mask;
  // Without this call HasNoOptionRules could go on answering from the old masks.
  NoteOptionRulesChanged();
  return ZQ_OK;
}

ZQResult ZQOptionControl::GetAvailableOptionKeys(std::vector<String>& keys) const {
  // Room for them all at once: the list never grows by copying its texts.
  // A list that is appended to again still grows at least twofold.
  std::size_t available = 0;
  for (const ZQOption* o : m_vOptions)
    if (o && o->m_bAvailable) ++available;
  // Say `keys` holds 10 texts with room for 10 and 3 are to be added: the room becomes max(13,
  // 20), that is 20. An empty list gets exactly the room it needs.
  if (keys.capacity() - keys.size() < available)
    keys.reserve(keys.empty() ? available : std::max(keys.size() + available, 2 * keys.size()));
  for (const ZQOption* o : m_vOptions)
    if (o && o->m_bAvailable) keys.push_back(o->GetKeyword());
  return ZQ_OK;
}

// Narrower than GetAvailableOptionKeys: an available option that an installable option disables is
// left out. Both append to what `keys` already holds.
ZQResult ZQOptionControl::GetSelectableOptionKeys(std::vector<String>& keys) const {
  for (const ZQOption* o : m_vOptions)
    if (o && o->m_bAvailable && !o->IsDisabledByInstallableOption()) keys.push_back(o->GetKeyword());
  return ZQ_OK;
}

ZQResult ZQOptionControl::GetAvailableOptionTexts(std::vector<String>& texts) const {
  for (const ZQOption* o : m_vOptions)
    if (o && o->m_bAvailable) texts.push_back(o->GetDisplayText());
  return ZQ_OK;
}

ZQResult ZQOptionControl::AddPPDDefaultOption() {
  if (FindOption(*m_pPPDDefaultValue)) return ZQ_FAILED;
  return AddOption(StringPair(*m_pPPDDefaultValue, *m_pPPDDefaultText), false);
}

// True unless some option other than the PPD default is free of an installable option's block, so
// an empty list gives true as well. The available flag plays no part.
ZQResult ZQOptionControl::IsOnlyPPDDefaultSelectable(bool& only) const {
  only = true;
  for (const ZQOption* o : m_vOptions)
    if (o && o->GetKeyword() != *m_pPPDDefaultValue && !o->IsDisabledByInstallableOption()) only = false;
  return ZQ_OK;
}

// The verdict is not free if a constraint belongs to this setting or has a condition on it:
// writing the value to one job could then change the answer for the next, and CheckValue has to
// ask again each time.
bool ZQOptionControl::IsVerdictFreeOfOwnValues(const ZQOption* o) const {
  for (const ZQConstraint* c : o->GetConstraints()) {
    if (!c) continue;
    if (c->GetOwner() == this) return false;
    for (const ZQConstraint::ConditionGroup& group : c->m_vConditionGroups)
      for (const ZQConstraint::Condition& condition : group)
        if (condition.control == this) return false;
  }
  // The preference setting's own choice decides which options it excludes.
  if (o->m_uPreferenceMask != 0xFFFFFFFFu && GetKey() == L"*ZQVVPreference") return false;
  return !o->IsMixedMediaChecked(this, m_pOwner ? m_pOwner->GetMixedMediaInfo() : nullptr);
}

ZQResult ZQOptionControl::IsOptionConstrained(const String& keyword, bool& blocked, ZQConstraint** blocking) {
  ZQOption* o = FindOption(keyword);
  if (!o) return ZQ_FAILED;
  return IsOptionConstrained(o, blocked, blocking);
}

// Constraints and mixed media are asked first, and the preference only if they do not block. For
// an option the preference alone excludes, `blocked` is therefore true while no constraint is
// returned.
ZQResult ZQOptionControl::IsOptionConstrained(ZQOption* o, bool& blocked, ZQConstraint** blocking) {
  blocked = false;
  ZQConstraint* found = nullptr;
  if (o->IsBlocked(this, m_pOwner ? m_pOwner->GetMixedMediaInfo() : nullptr, &found)) {
    blocked = true;
    // In config mode a block that comes from *ZQPCMID holds only if the option of the current
    // *ZQSizeName value blocks this option too. If it does not, `blocked` is withdrawn but `found`
    // stays set, which is how CheckValue recognises this case. Without a size value or its option,
    // the block stands.
    if (m_pOwner && m_pOwner->IsConfigModeOn() && found && found->GetKey() == L"*ZQPCMID") {
      String sizeName;
      if (m_pOwner->GetCurrentValue(L"*ZQSizeName", sizeName) >= 0 && !sizeName.empty() &&
          !IsEmptyString(sizeName)) {
        ZQOptionControl* sizes = m_pOwner->FindOptionControl(L"*ZQSizeName");
        ZQOption* size = sizes ? sizes->FindOption(sizeName) : nullptr;
        if (size && !o->IsBlockedBy(size, nullptr)) blocked = false;
      }
    }
  } else {
    blocked = IsExcludedByPreference(o);
  }
  // The caller's pointer is overwritten only if a constraint was found, so it has to be
  // initialised. The caller then also has to delete a temporary constraint; when no pointer was
  // given, that is done here.
  if (blocking)
    *blocking = found ? found : *blocking;
  else if (found && found->m_bTemporary)
    delete found;
  return ZQ_OK;
}

ZQResult ZQOptionControl::IsOptionBlockedBy(const String& keyword, const ZQOption* candidate, bool& blocked) const {
  const ZQOption* o = FindOption(keyword);
  if (!o || !candidate) return ZQ_FAILED;
  blocked = o->IsBlockedBy(candidate, nullptr);
  return ZQ_OK;
}

ZQResult ZQOptionControl::IsOptionExcludedByPreference(const String& keyword, bool& excluded) const {
  const ZQOption* o = FindOption(keyword);
  if (!o) return ZQ_FAILED;
  excluded = IsExcludedByPreference(o);
  return ZQ_OK;
}

// The limits on the choice also keep the shift between 0 and 31, since shifting a 32-bit value by
// 32 or more is undefined. Choice 3 asks about 1u << 2, which is 0x4. Without an owner or a
// preference index nothing is excluded.
bool ZQOptionControl::IsExcludedByPreference(const ZQOption* option) const {
  // Every choice's bit is set: nothing to look up.
  if (option->m_uPreferenceMask == 0xFFFFFFFFu) return false;
  int p = -1;
  if (!m_pOwner || m_pOwner->GetPreferenceIndex(p) < 0) return false;
  // Choice p of 1 to 32 owns bit p-1; the others own none.
  return p > 0 && p <= 32 && option->IsExcludedByPreference(1u << (p - 1));
}

ZQResult ZQOptionControl::IsOptionDisabledByInstallable(const String& keyword, bool& disabled) const {
  const ZQOption* o = FindOption(keyword);
  if (!o) return ZQ_FAILED;
  disabled = o->IsDisabledByInstallableOption();
  return ZQ_OK;
}

ZQResult ZQOptionControl::GetOptionConflicts(const String& keyword, std::vector<StringPair>& pairs) const {
  const ZQOption* o = FindOption(keyword);
  if (!o) return ZQ_FAILED;
  o->AppendConflictPairs(pairs, true);
  return ZQ_OK;
}

ZQResult ZQOptionControl::CollectConflicts(std::vector<ZQOptionConflicts>& saved) const {
  for (const ZQOption* o : m_vOptions)
    if (o) o->CollectConflicts(saved);
  return ZQ_OK;
}

// Puts saved conflicts back after the options were replaced. A saved option that no longer has a
// counterpart is passed over with ZQ_OK, as is a setting without an owner.
ZQResult ZQOptionControl::RestoreOptionConflicts(const ZQOptionConflicts& saved, const String& prefix) {
  std::vector<StringPair> standards;
  // For any other setting the list stays empty, and the translation below does nothing.
  if (GetKey() == L"*ZQSimulation" && m_pOwner) m_pOwner->GetPressStandards(GetKey(), standards);
  String q = saved.first;
  if (!FindOption(q)) {
    if (prefix.empty()) return ZQ_OK;
    // A saved keyword may be the value of a press standard, whose key is then searched for
    // instead. With prefix P and a standard of key K and value V, a saved V leads to a search for
    // an option containing PK.
    for (const StringPair& s : standards) {
      if (s.value == q) {
        q = s.key;
        break;
      }
    }
    ZQOption* match = FindOptionContaining(prefix + q);
    if (!match) return ZQ_OK;
  }
  if (!m_pOwner) return ZQ_OK;
  for (const StringPair& p : saved.second) m_pOwner->AddUIConstraint(p, StringPair(GetKey(), q), true, 0);
  return ZQ_OK;
}

// Each option gets a constraint object of its own. Off keywords are passed over, so this adds
// nothing that would prevent the setting from being turned off.
ZQResult ZQOptionControl::ConstrainOptionsBy(ZQControl* setting, ZQOption* option) {
  for (ZQOption* o : m_vOptions)
    if (o && !IsOffKeyword(o->GetKeyword())) o->AddConstraint(new ZQConstraint(setting, option, true, true, false));
  return ZQ_OK;
}

ZQResult ZQOptionControl::AddConstraintsOf(const String& keyword, ZQOption* target,
                                           const std::vector<String>& excludedKeys) {
  ZQOption* o = FindOption(keyword);
  if (!o || !target) return ZQ_FAILED;
  // Gathered first and added in one go, so that the list being walked does not change even when
  // `target` is the same option.
  std::vector<ZQConstraint*> chosen;
  for (ZQConstraint* c : o->GetConstraints()) {
    if (!c || !c->GetOwner()) continue;
    bool excluded = false;
    for (const String& k : excludedKeys)
      if (k == c->GetKey()) excluded = true;
    if (!excluded) chosen.push_back(c);
  }
  return target->AddConstraints(chosen);
}

ZQResult ZQOptionControl::ShareConstraints(const String& keyword, const ZQOptionControl* other,
                                           const String& otherKeyword) {
  // Both options are looked up before anything is added, so a failure leaves this setting's option
  // as it was.
  if (!other) return ZQ_FAILED;
  ZQOption* mine = FindOption(keyword);
  const ZQOption* theirs = other->FindOption(otherKeyword);
  if (!mine || !theirs) return ZQ_FAILED;
  return mine->AddConstraintsOf(*theirs);
}

ZQResult ZQOptionControl::MarkOptionConstraints(const String& keyword) {
  ZQOption* o = FindOption(keyword);
  return o ? o->MarkConstraints() : ZQ_FAILED;
}

ZQResult ZQOptionControl::DropOptionConstraintsAfterMark(const String& keyword) {
  ZQOption* o = FindOption(keyword);
  return o ? o->DropConstraintsAfterMark() : ZQ_FAILED;
}

ZQResult ZQOptionControl::SetConstraintsFromKeyActive(const String& key, bool suppress) {
  for (ZQOption* o : m_vOptions)
    if (o) o->SetConstraintsFromKeyActive(key, suppress);
  return ZQ_OK;
}

// Takes over the names, the flag words, the PPD default and the options' keywords and display
// texts. The constraints, preference masks, availability and values of `source` are not copied
// here.
ZQPageRangeControl::ZQPageRangeControl(ZQOptionControl& source)
    : ZQOptionControl(source.GetOwner(), source.GetGroupName(), StringPair(source.GetKey(), source.GetKeyText()), 3,
                      source.GetFlagWords()) {
  m_bDirectOptionWrites = false;
  SetSubGroupName(source.GetSubGroupName());
  StringPair ppd;
  source.GetPPDDefaultPair(ppd);
  SetPPDDefault(ppd.key, ppd.value);
  for (const ZQOption* o : source.GetOptions())
    if (o) AddOption(StringPair(o->GetKeyword(), o->GetDisplayText()), false);
  // Options from this index on count as added ranges, which Reset removes. The options taken over
  // must therefore stay at the front of the list.
  m_iBaseOptionCount = static_cast<int32_t>(m_vOptions.size());
}

void ZQPageRangeControl::Reset() {
  // Goes backwards so that a removal does not shift the indexes still to come: with 4 base options
  // and 6 in all, it removes 5 and then 4. This happens even if the setting is not resettable, as
  // that is tested only in the base's Reset.
  for (int i = static_cast<int>(m_vOptions.size()) - 1; i >= m_iBaseOptionCount && i >= 0; --i) RemoveOption(i, true);
  ZQOptionControl::Reset();
}

ZQResult ZQPageRangeControl::SetCurrentValue(const String& value) {
  // The order matters: only a real value that is not yet an option is parsed and added. A text
  // that is no range fails here, with the current value unchanged.
  if (IsEmptyString(value) || FindOption(value) || AddRangeOption(value) >= 0)
    return ZQOptionControl::SetCurrentValue(value);
  return ZQ_FAILED;
}

ZQResult ZQPageRangeControl::SetJobValue(int job, const String& value) {
  // The option has to exist before the base runs its check, because CheckValue passes a value
  // without an option and would not see the constraints a new range takes over.
  if (!IsEmptyString(value) && !FindOption(value)) AddRangeOption(value);
  return ZQOptionControl::SetJobValue(job, value);
}

ZQResult ZQPageRangeControl::SetJobLoadedValue(int job, const String& value) {
  if (!IsEmptyString(value) && !FindOption(value)) AddRangeOption(value);
  return ZQOptionControl::SetJobLoadedValue(job, value);
}

// Makes the text an option with itself as display text. The parsed pairs serve only to show that
// the text is a range.
ZQResult ZQPageRangeControl::AddRangeOption(const String& rangeText) {
  std::vector<ZQRangePair> pairs;
  if (ZQMMRange().ParseRangeText(rangeText, pairs, false) != 0) return ZQ_FAILED;
  // A new range is to obey the same rules as the Even option, or Odd if there is no Even. With
  // neither in the list it starts without constraints.
  ZQOption* source = FindOption(L"Even");
  if (!source) source = FindOption(L"Odd");
  std::vector<ZQConstraint*> constraints;
  if (source) constraints = source->GetConstraints();
  AddOption(StringPair(rangeText, rangeText), false);
  // Relies on the option having just been added at the end.
  ZQOption* added = m_vOptions.back();
  added->AddConstraints(constraints);
  // The first copy covers only the constraints the source option holds itself; the owner is asked
  // to duplicate the source's constraints for the new option as well.
  if (m_pOwner && source) m_pOwner->DuplicateConstraintsOfOption(added, source);
  return ZQ_OK;
}

// Adds nothing, unlike SetCurrentValue: a valid range text that is not yet an option gives false
// here.
bool ZQPageRangeControl::IsValueAcceptable(const String& text) const {
  return IsEmptyString(text) || FindOption(text) != nullptr;
}
