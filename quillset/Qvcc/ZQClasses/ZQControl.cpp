/*
 * Builds settings and their options, edits the list of rules that block an option and answers
 * whether it is blocked. A setting takes its key texts from a pool or from its own block, and an
 * option shows its keyword, a shared text or a copy of its own; flags record which, and the
 * destructors act on them. Constraints are shared between options: AddConstraint counts a
 * reference, a removal is followed by ReleaseConstraint, and the last release deletes. IsBlocked
 * asks about the values in effect, IsBlockedBy about one supposed option.
 */
#include "quillset/Qvcc/ZQClasses/ZQControl.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "quillset/Qvcc/ZQClasses/ZQBlockPool.h"
#include "quillset/Qvcc/ZQClasses/ZQConstraint.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"

ZQControl::ZQControl(ZQControlInfo* owner, const String& groupName, const ZQControlKey& key, uint32_t typeCode,
                     const String& flagWords)
    : m_pOwner(owner), m_uTypeCode(typeCode) {
  m_pGroupName = &Share(groupName);
  m_pFlagWords = &Share(flagWords);
  m_pSubGroupName = &ZQTextPool::Empty();
  if (owner && owner->IsDriverScope())
    m_bHiddenInDriver = HasFlag(L"NoTolvaDriverUI") || HasFlag(L"DriverUserDisplayHidden");
  // A key without room has its texts pooled. With room, the two strings are built in that memory
  // and m_bTextsInBlock tells the destructor to end them.
  if (!key.m_pRoom) {
    m_pKey = &Share(key.Key());
    m_pKeyText = &Share(key.Text());
    return;
  }
  // Last, when nothing can throw any more (see Make).
  String* own = static_cast<String*>(key.m_pRoom);
  ::new (own) String;
  ::new (own + 1) String;
  ZQTakeText(own[0], key.m_pTaken->key);
  ZQTakeText(own[1], key.m_pTaken->value);
  m_pKey = own;
  m_pKeyText = own + 1;
  m_bTextsInBlock = true;
}

ZQControl::~ZQControl() {
  // Pooled texts belong to the pool. Strings in the block are ended by hand, last built first, and
  // their memory is not freed here.
  if (!m_bTextsInBlock) return;
  const_cast<String*>(m_pKeyText)->~String();
  const_cast<String*>(m_pKey)->~String();
}

void ZQControl::SetKeyText(const String& text) {
  // The block's own text is written over; a shared one is replaced.
  if (m_bTextsInBlock)
    *const_cast<String*>(m_pKeyText) = text;
  else
    m_pKeyText = &Share(text);
}

namespace {

// Out of line: a setting without an owner makes its pool once.
[[gnu::noinline]] ZQTextPool& MakeOwnTexts(std::unique_ptr<ZQTextPool>& texts) {
  texts = std::make_unique<ZQTextPool>();
  return *texts;
}

}  // namespace

// Used only here: inlined into Share and ShareTaking.
inline ZQTextPool& ZQControl::Texts() {
  if (m_pOwner && m_pOwner->GetGroupControl()) return m_pOwner->GetGroupControl()->SharedTexts();
  return m_pOwnTexts ? *m_pOwnTexts : MakeOwnTexts(m_pOwnTexts);
}

const String& ZQControl::Share(const String& text) {
  // A fixed text is its own share: no pool needed.
  if (ZQTextPool::IsFixed(text)) return text;
  if (text.empty()) return ZQTextPool::Empty();
  return Texts().InternOther(text);
}

const String& ZQControl::ShareTaking(String& text) {
  if (ZQTextPool::IsFixed(text)) return text;
  if (text.empty()) return ZQTextPool::Empty();
  return Texts().InternOtherTaking(text);
}

void ZQControl::Reset() {
  m_bEnabled = m_bInitialEnabled;
  if (m_bResettable) {
    m_bHiddenInDriver = false;
    m_bSynthetic = false;
  }
}

// A hit counts only as a whole item between '|' signs, blanks around it ignored. In "AB | A|C" the
// search for A rejects index 0, where B follows, and takes index 5: separator 3, begin 5, end 6.
// For a first item separator is -1.
bool ZQControl::LocateListValue(const String& word, int& separator, int& begin, int& end) const {
  const String& list = *m_pFlagWords;
  const int n = static_cast<int>(list.length());
  const int m = static_cast<int>(word.length());
  if (m == 0) return false;
  size_t from = 0;
  while (true) {
    size_t found = list.find(word, from);
    if (found == String::npos) return false;
    int b = static_cast<int>(found);
    int i = b - 1;
    while (i >= 0 && list[i] == ' ') --i;
    int j = b + m;
    while (j < n && list[j] == ' ') ++j;
    if ((i == -1 || list[i] == '|') && (j == n || list[j] == '|')) {
      separator = i;
      begin = b;
      end = b + m;
      return true;
    }
    from = static_cast<size_t>(b + m);
  }
}

int ZQControl::FindListValue(const String& word) const {
  int separator, begin, end;
  if (!LocateListValue(word, separator, begin, end)) return -1;
  // The first item has no separator and yields 0, so a caller must test for -1 rather than for 0.
  return separator >= 0 ? separator : 0;
}

void ZQControl::AppendListValue(const String& word) {
  if (word.empty()) return;
  // The edit is made on a copy because the present text may be shared with other settings. An
  // empty list becomes "|A", which LocateListValue reads as item A with separator 0.
  String words = *m_pFlagWords;
  words += L"|";
  words += word;
  SetFlagWords(words);
}

bool ZQControl::RemoveListValue(const String& word) {
  int separator, begin, end;
  if (!LocateListValue(word, separator, begin, end)) return false;
  String words = *m_pFlagWords;
  // From "A|B|C", removing B erases two characters at index 1 and leaves "A|C".
  if (separator >= 0) {
    // The separator in front through the end of the word.
    words.erase(static_cast<size_t>(separator), static_cast<size_t>(end - separator));
  } else {
    // The first word: it and the separator that follows it.
    size_t stop = static_cast<size_t>(end);
    while (stop < words.length() && words[stop] == ' ') ++stop;
    // For "A |B" stop is 2, on the separator, and moves to 3, which leaves "B". At the end of the
    // list there is no separator to take.
    if (stop < words.length()) ++stop;
    words.erase(0, stop);
  }
  SetFlagWords(words);
  return true;
}

bool ReleaseConstraint(ZQConstraint* constraint) {
  if (!constraint) return false;
  // A count of 1, or of 0 for a constraint never attached, leads to deletion; true tells the
  // caller that the pointer is dead.
  if (constraint->m_iRefCount > 1) {
    --constraint->m_iRefCount;
    return false;
  }
  delete constraint;
  return true;
}

ZQOption::ZQOption(const String& keyword, const String& displayText)
    : m_strKeyword(keyword), m_pDisplayText(&ZQTextPool::Empty()) {
  SetDisplayText(displayText);
}

// The toolkit's string has no move of its own: the keyword is taken over
// through its standard string.
ZQOption::ZQOption(String&& keyword) : m_pDisplayText(&ZQTextPool::Empty()) {
  ZQTakeText(m_strKeyword, keyword);
}

// Keeps the address alone, so the fixed keyword must outlive the option.
ZQOption::ZQOption(const String* fixedKeyword) : m_pDisplayText(&ZQTextPool::Empty()), m_pKeyword(fixedKeyword) {}

template <class Text>
ZQOption* ZQOption::MakeWith(String&& keyword, Text&& displayText) {
  // Settled before the keyword is moved out below, since the comparison needs its text.
  const bool same = displayText.empty() || ZQSameText(displayText, keyword);
  const String* fixed = same ? nullptr : ZQTextPool::FindFixed(displayText);
  const bool own = !same && !fixed;
  // A text of its own is placed right behind the option in the same allocation, which saves a
  // second one; other options ask for no extra room.
  void* block = ::operator new(sizeof(ZQOption) + (own ? sizeof(String) : 0));
  ZQOption* o = new (block) ZQOption(std::move(keyword));
  if (own) {
    o->m_pDisplayText = new (o->TextInBlock()) String(std::forward<Text>(displayText));
    o->m_eOwnText = kTextInBlock;
  } else if (fixed) {
    o->m_pDisplayText = fixed;
  } else if (!displayText.empty()) {
    o->m_pDisplayText = &o->m_strKeyword;
  }
  return o;
}

ZQOption* ZQOption::Make(const String& keyword, const String& displayText) {
  return MakeWith(String(keyword), displayText);
}

ZQOption* ZQOption::Make(String&& keyword, String&& displayText) {
  return MakeWith(std::move(keyword), std::move(displayText));
}

ZQOption* ZQOption::MakeSharing(String&& keyword, const String* text, ZQBlockPool* blocks) {
  void* block = blocks ? blocks->Take() : ::operator new(sizeof(ZQOption));
  ZQOption* o = new (block) ZQOption(std::move(keyword));
  // The shared text is not owned and must outlive the option; null falls back on the keyword.
  o->m_pDisplayText = text ? text : &o->m_strKeyword;
  o->m_bPoolBlock = blocks != nullptr;
  return o;
}

ZQOption* ZQOption::MakeSharingFixed(const String& keyword, const String* text, ZQBlockPool* blocks) {
  void* block = blocks ? blocks->Take() : ::operator new(sizeof(ZQOption));
  ZQOption* o = new (block) ZQOption(&keyword);
  o->m_pDisplayText = text ? text : &keyword;
  o->m_bPoolBlock = blocks != nullptr;
  return o;
}

void ZQOption::Delete(ZQOption* option, ZQBlockPool* blocks) {
  if (!option) return;
  // A pool block must not go through delete. Its option is ended by hand and the memory handed
  // back; without a pool argument just the destructor runs.
  if (!option->m_bPoolBlock) {
    delete option;
    return;
  }
  option->~ZQOption();
  if (blocks) blocks->Give(option);
}

static_assert(sizeof(void*) != 8 || sizeof(ZQOption) == 96, "an option's fields fill its block without gaps");

ZQOption::~ZQOption() {
  for (std::size_t i = m_uConstraintCount; i-- > 0;) ReleaseConstraint(m_ppConstraints[i]);
  delete[] m_ppConstraints;
  if (m_eOwnText == kTextInBlock)
    TextInBlock()->~String();
  else if (m_eOwnText == kTextOnHeap)
    delete m_pDisplayText;
}

const String* ZQOption::SharedText(const String& text) const {
  if (text.empty()) return &ZQTextPool::Empty();
  if (ZQSameText(text, *m_pKeyword)) return m_pKeyword;
  return ZQTextPool::FindFixed(text);
}

void ZQOption::SetDisplayText(const String& text) {
  if (const String* shared = SharedText(text)) {
    // The option's heap text goes; text in the block stays for a later one.
    if (m_eOwnText == kTextOnHeap) {
      delete m_pDisplayText;
      m_eOwnText = kNoOwnText;
    }
    m_pDisplayText = shared;
    return;
  }
  if (m_eOwnText == kTextInBlock) {
    *TextInBlock() = text;
    // The pointer may be on a shared text from an earlier call, so it is set back to the block.
    m_pDisplayText = TextInBlock();
  } else if (m_eOwnText == kTextOnHeap) {
    *const_cast<String*>(m_pDisplayText) = text;
  } else {
    m_pDisplayText = new String(text);
    m_eOwnText = kTextOnHeap;
  }
}

// Case is ignored for six switch words: "on" matches "On", but "glossy" does not match "Glossy".
bool ZQOption::MatchesDisplayText(const String& text) const {
  if (text == GetDisplayText()) return true;
  static const wchar_t* const kWords[] = {L"True", L"False", L"On", L"Off", L"Yes", L"No"};
  for (const wchar_t* w : kWords)
    if (text.CmpNoCase(w) == 0) return GetDisplayText().CmpNoCase(text) == 0;
  return false;
}

ZQResult ZQOption::AddConstraint(ZQConstraint* constraint) {
  if (!constraint) return ZQ_FAILED;
  ++constraint->m_iRefCount;
  const uint32_t n = m_uConstraintCount;
  // No capacity is stored; the count tells when to grow. At n = 4, 4 & 3 is 0 and the room becomes
  // 8, while n = 5 still fits. After removals the room may be larger than the count suggests,
  // which costs at most an early copy.
  if ((n & (n - 1)) == 0) {
    // Full at 0 and at every power of two: twice the room.
    ZQConstraint** grown = new ZQConstraint*[n ? 2 * std::size_t(n) : 1];
    std::copy(m_ppConstraints, m_ppConstraints + n, grown);
    delete[] m_ppConstraints;
    m_ppConstraints = grown;
  }
  m_ppConstraints[m_uConstraintCount++] = constraint;
  // Once set, the flag stays through later additions; IsDisabledByInstallableOption uses it to
  // skip its scan.
  if (!m_bBlockedByInstallable) m_bBlockedByInstallable = constraint->IsInstallableOption();
  NoteConstraintsChanged();
  return ZQ_OK;
}

void ZQOption::NoteConstraintsChanged() {
  if (m_pSetting) m_pSetting->NoteOptionRulesChanged();
}

ZQResult ZQOption::AddConstraints(const std::vector<ZQConstraint*>& constraints) {
  for (ZQConstraint* c : constraints) AddConstraint(c);
  return ZQ_OK;
}

void ZQOption::RemoveConstraintAt(std::size_t i) {
  // Closes the gap but releases no reference: callers fetch the pointer first and release it
  // afterwards.
  std::copy(m_ppConstraints + i + 1, m_ppConstraints + m_uConstraintCount, m_ppConstraints + i);
  if (--m_uConstraintCount == 0) {
    delete[] m_ppConstraints;
    m_ppConstraints = nullptr;
  }
  NoteConstraintsChanged();
}

ZQResult ZQOption::CopyConstraintFor(ZQOption* newOption, const ZQOption* oldOption) {
  for (std::size_t i = m_uConstraintCount; i-- > 0;) {
    ZQConstraint* c = m_ppConstraints[i];
    if (c && c->IsForOption(oldOption)) {
      // The last match is the one copied. The copy starts active, resolvable and without
      // conditions, whatever the original has. Returning at once matters, since the addition may
      // have replaced the array.
      AddConstraint(new ZQConstraint(c->GetOwner(), newOption, true, true, false));
      return ZQ_OK;
    }
  }
  return ZQ_FAILED;
}

ZQResult ZQOption::RemoveConstraintsFor(const ZQOption* option) {
  // Last to first, because a removal shifts the later entries down and a forward loop would skip
  // one.
  for (size_t i = m_uConstraintCount; i-- > 0;) {
    ZQConstraint* c = m_ppConstraints[i];
    if (c && c->IsForOption(option)) {
      RemoveConstraintAt(i);
      ReleaseConstraint(c);
    }
  }
  return ZQ_OK;
}

ZQResult ZQOption::RemoveConstraintsFromKey(const String& key) {
  for (size_t i = m_uConstraintCount; i-- > 0;) {
    ZQConstraint* c = m_ppConstraints[i];
    if (c && c->GetOwner() && c->GetOwner()->GetKey() == key) {
      RemoveConstraintAt(i);
      ReleaseConstraint(c);
    }
  }
  return ZQ_OK;
}

const ZQConstraint* ZQOption::FindConstraint(const StringPair& keyValue) const {
  for (const ZQConstraint* c : GetConstraints()) {
    if (!c || c->GetKey() != keyValue.key) continue;
    if (!c->GetOption() || c->GetOption()->HasKey(keyValue.value)) return c;
  }
  return nullptr;
}

ZQConstraint* ZQOption::FindConstraint(const StringPair& keyValue) {
  // The list holds writable constraints: a writable option lends them so.
  return const_cast<ZQConstraint*>(static_cast<const ZQOption*>(this)->FindConstraint(keyValue));
}

bool ZQOption::HasConstraint(const ZQControl* control, const ZQOption* option) const {
  // Compares pointers exactly: a constraint without an option is found by a null option, not by a
  // named one.
  for (const ZQConstraint* c : GetConstraints())
    if (c && c->IsForOption(option) && c->GetOwner() == control) return true;
  return false;
}

void ZQOption::SetConstraintsFromKeyActive(const String& key, bool suppress) {
  for (ZQConstraint* c : GetConstraints())
    if (c && c->GetKey() == key) c->m_bActive = !suppress;
}

ZQResult ZQOption::SwapConstraintState(ZQOption* other, bool& state, bool toggle, bool mirror) {
  bool found = false;
  for (ZQConstraint* c : GetConstraints()) {
    if (!c || !c->IsForOption(other)) continue;
    found = true;
    // The caller gets the old flag back in state: active true and state false end as false and
    // true, so with one match a second call undoes the first.
    std::swap(c->m_bActive, state);
    if (toggle) c->m_bHasConditions = !c->m_bHasConditions;
    if (mirror && other) {
      // The reverse constraints get the same flag through a local copy, which spares the caller's
      // state, and mirror false ends the recursion.
      bool written = c->m_bActive;
      other->SwapConstraintState(this, written, toggle, false);
    }
  }
  return found ? ZQ_OK : ZQ_FAILED;
}

ZQResult ZQOption::MarkConstraints() {
  m_iConstraintMark = static_cast<int32_t>(m_uConstraintCount);
  return ZQ_OK;
}

ZQResult ZQOption::DropConstraintsAfterMark() {
  // With a mark of 3 and five entries the last two go; a mark of 0 or below clears the list. It
  // relies on additions at the end and no removals since the mark.
  const size_t mark = m_iConstraintMark > 0 ? static_cast<size_t>(m_iConstraintMark) : 0;
  while (m_uConstraintCount > mark) {
    ZQConstraint* c = m_ppConstraints[m_uConstraintCount - 1];
    RemoveConstraintAt(m_uConstraintCount - 1);
    ReleaseConstraint(c);
  }
  return ZQ_OK;
}

void ZQOption::AppendConflictPairs(std::vector<StringPair>& pairs, bool onlyActive) const {
  for (const ZQConstraint* c : GetConstraints())
    if (c && (!onlyActive || c->m_bActive)) c->AppendConflictPairs(pairs);
}

void ZQOption::CollectConflicts(std::vector<std::pair<String, std::vector<StringPair>>>& conflicts) const {
  std::vector<StringPair> pairs;
  AppendConflictPairs(pairs, false);
  if (!pairs.empty()) conflicts.emplace_back(*m_pKeyword, pairs);
}

bool ZQOption::IsDisabledByInstallableOption() const {
  if (!m_bBlockedByInstallable) return false;
  for (ZQConstraint* c : OwnConstraints())
    if (c && c->IsInstallableOption() && c->IsInForce()) return true;
  return false;
}

// A constraint returned from the list stays with the options, while one from the mixed media check
// is new and the caller's to delete.
bool ZQOption::IsBlocked(ZQControl* owner, ZQMixedMediaInfo* mixedMedia, ZQConstraint** blocking) {
  for (ZQConstraint* c : GetConstraints()) {
    if (c && c->IsInForce()) {
      if (blocking) *blocking = c;
      return true;
    }
  }
  return CheckMixedMediaConflict(owner, mixedMedia, blocking);
}

// Asks whether candidate would block this option if it were chosen, so it reads the active flag
// and neither present values nor conditions.
bool ZQOption::IsBlockedBy(const ZQOption* candidate, ZQConstraint** blocking) const {
  if (!candidate) return false;
  for (ZQConstraint* c : OwnConstraints()) {
    if (!c || !c->m_bActive) continue;
    bool blocks = c->IsForOption(candidate);
    if (!blocks && !c->GetOption() && c->GetOwner() && c->GetOwner()->OwnsOption(candidate))
      blocks = !IsOffKeyword(candidate->GetKeyword());
    if (blocks) {
      if (blocking) *blocking = c;
      return true;
    }
  }
  return false;
}

bool ZQOption::IsCheckedByMixedMedia(const ZQControl* owner, const ZQMixedMediaInfo* mixedMedia) {
  if (owner->GetKey() == L"*ZQMMInUse" || !mixedMedia->IsInUseKeyOn()) return false;
  return mixedMedia->IsConstraintCheckOn() && owner->GetKey() != L"*ZQMMInsType";
}

bool ZQOption::CheckMixedMediaConflict(ZQControl* owner, ZQMixedMediaInfo* mixedMedia, ZQConstraint** created) {
  if (!IsMixedMediaChecked(owner, mixedMedia)) return false;
  ZQSettingControl* setting = dynamic_cast<ZQSettingControl*>(owner);
  ZQConstraint* scratch = nullptr;
  if (!setting || !mixedMedia->CheckConstraint(this, setting, &scratch, 0)) return false;
  // Without a place for the result, the answer costs no new constraint.
  if (!created) return true;
  ZQControlInfo* model = owner->GetOwner();
  ZQOptionControl* inUse = model ? model->FindOptionControl(L"*ZQMMInUse") : nullptr;
  ZQOption* on = nullptr;
  if (inUse) {
    // The in-use option goes by ON or else by True; if neither exists the constraint has no
    // option.
    on = inUse->FindOption(L"ON");
    if (!on) on = inUse->FindOption(L"True");
  }
  *created = new ZQConstraint(inUse, on, true, true, true);
  return true;
}
