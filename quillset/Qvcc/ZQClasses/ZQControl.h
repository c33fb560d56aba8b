// Base of every job setting and the selectable option with its constraints.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

class ZQControlInfo;
class ZQConstraint;
class ZQMixedMediaInfo;
class ZQOption;
class ZQBlockPool;
class ZQOptionControl;
class ZQSettingControl;
class ZQTextPool;

// The key and key text a setting is made with. Each is shared through the
// setting's model (a text the model names itself: the process-wide one; any
// other: the model's pool), or, through ZQControl::Make, taken over into the
// setting's own block.
class ZQControlKey {
 public:
  ZQControlKey(const StringPair& keyText) : m_pKey(&keyText.key), m_pText(&keyText.value) {}
  ZQControlKey(const String& key, const String& text) : m_pKey(&key), m_pText(&text) {}
  const String& Key() const { return *m_pKey; }
  const String& Text() const { return *m_pText; }

 private:
  friend class ZQControl;
  // The texts of `taken`, to be swapped into the two Strings' room at `room`.
  ZQControlKey(StringPair& taken, void* room)
      : m_pKey(&taken.key), m_pText(&taken.value), m_pTaken(&taken), m_pRoom(room) {}

  const String* m_pKey;
  const String* m_pText;
  StringPair* m_pTaken = nullptr;
  void* m_pRoom = nullptr;
};

// One setting of the model, identified by its key ("*ZQDuplex"). Owned by the
// model's group control.
class ZQControl {
 public:
  ZQControl(ZQControlInfo* owner, const String& groupName, const ZQControlKey& key, uint32_t typeCode,
            const String& flagWords);
  virtual ~ZQControl();
  ZQControl(const ZQControl&) = delete;
  ZQControl& operator=(const ZQControl&) = delete;
  // A setting of type T (made with these arguments) whose key and key text
  // are taken over from keyText into its own block: the file's settings,
  // whose texts are their own.
  template <class T, class... Args>
  static std::unique_ptr<T> Make(ZQControlInfo* owner, const String& groupName, StringPair&& keyText,
                                 Args&&... args);
  // Frees the block of either kind of allocation.
  static void operator delete(void* p) { ::operator delete(p); }

  virtual void Reset();
  // What the control is: a plain control, an option or page-range setting,
  // a value setting or a note.
  enum Kind : int { kPlain = 0, kOption = 1, kValue = 2, kNote = 3 };
  virtual int GetKind() const { return kPlain; }
  virtual bool HasOptions() const { return false; }
  // This control as an option setting (of any kind), or null: the answer of
  // a dynamic cast, without the run-time type walk.
  virtual ZQOptionControl* AsOptionControl() { return nullptr; }
  virtual const ZQOptionControl* AsOptionControl() const { return nullptr; }
  virtual bool IsOptionInEffect(ZQOption* option, String& keyword) { return true; }
  virtual void SetConstraintsInForce(bool inForce) {}
  virtual bool AreConstraintsInForce() const { return false; }
  virtual void Refresh() {}
  virtual bool OwnsOption(const ZQOption* option) const { return false; }
  virtual ZQResult RemoveConstraintsFor(const ZQOption* option) { return ZQ_OK; }
  virtual ZQResult CopyConstraintsTo(ZQOption* newOption, const ZQOption* oldOption) { return ZQ_OK; }
  virtual ZQResult CollectExcludedOptions(std::vector<ZQOption*>& options, uint32_t preferenceBits) {
    return ZQ_FAILED;
  }
  virtual bool IsEnabled() { return m_bEnabled; }
  // An option setting whose writes are its class's own: SetValueForJobs is
  // then ZQOptionControl::SetOptionForJobs.
  bool HasDirectOptionWrites() const { return m_bDirectOptionWrites; }

  bool HasFlag(const String& word) const { return FindListValue(word) >= 0; }
  // Position of the separator in front of the whole word, 0 when only spaces
  // precede it, -1 when the word is not held.
  int FindListValue(const String& word) const;
  void AppendListValue(const String& word);
  bool RemoveListValue(const String& word);

  // The model; const from a const setting.
  const ZQControlInfo* GetOwner() const { return m_pOwner; }
  ZQControlInfo* GetOwner() { return m_pOwner; }
  const String& GetGroupName() const { return *m_pGroupName; }
  void SetGroupName(const String& name) { m_pGroupName = &Share(name); }
  const String& GetKey() const { return *m_pKey; }
  const String& GetKeyText() const { return *m_pKeyText; }
  void SetKeyText(const String& text);
  uint32_t GetTypeCode() const { return m_uTypeCode; }
  void SetTypeCode(uint32_t code) { m_uTypeCode = code; }
  const String& GetFlagWords() const { return *m_pFlagWords; }
  void SetFlagWords(const String& words) { m_pFlagWords = &Share(words); }
  const String& GetSubGroupName() const { return *m_pSubGroupName; }
  void SetSubGroupName(const String& name) { m_pSubGroupName = &Share(name); }

 protected:
  // The owner's shared copy of the text (the control's own pool without an
  // owner): the many settings of one pane or with the same flags share one.
  const String& Share(const String& text);
  // The same, taking a text the pool does not hold yet over from `text`.
  const String& ShareTaking(String& text);

  ZQControlInfo* m_pOwner;

 private:
  ZQTextPool& Texts();
  // Start and end (exclusive) of the whole-word occurrence, -1 when absent.
  bool LocateListValue(const String& word, int& separator, int& begin, int& end) const;

  // The key and key text: shared, or the two Strings after the setting in its
  // block (m_bTextsInBlock).
  const String* m_pKey;
  const String* m_pKeyText;
  // Shared texts (see Share).
  const String* m_pGroupName;
  const String* m_pFlagWords;
  const String* m_pSubGroupName;
  std::unique_ptr<ZQTextPool> m_pOwnTexts;

  // The small fields last, so that those of the derived settings fill the
  // room after them.
 protected:
  uint32_t m_uTypeCode;

 public:
  bool m_bInitialEnabled = true;
  bool m_bEnabled = true;
  bool m_bHiddenInDriver = false;
  bool m_bSynthetic = false;
  bool m_bResettable = true;

 protected:
  bool m_bDirectOptionWrites = false;

 private:
  bool m_bTextsInBlock = false;
};

template <class T, class... Args>
std::unique_ptr<T> ZQControl::Make(ZQControlInfo* owner, const String& groupName, StringPair&& keyText,
                                   Args&&... args) {
  static_assert(std::is_base_of<ZQControl, T>::value && sizeof(T) % alignof(String) == 0,
                "the texts' room follows the setting");
  void* block = ::operator new(sizeof(T) + 2 * sizeof(String));
  try {
    // The texts are the setting's from the end of ZQControl's constructor:
    // a throw before leaves them with the caller, one after destroys them.
    const ZQControlKey key(keyText, static_cast<char*>(block) + sizeof(T));
    return std::unique_ptr<T>(::new (block) T(owner, groupName, key, std::forward<Args>(args)...));
  } catch (...) {
    ::operator delete(block);
    throw;
  }
}

// Releases one counted reference; deletes the constraint at the last one.
// True when it was deleted.
bool ReleaseConstraint(ZQConstraint* constraint);

// The constraints of one option as a read-only sequence (what
// ZQOption::GetConstraints hands out); valid until the option's list changes.
// C is const ZQConstraint for a const option's list.
template <class C>
class ZQConstraintListOf {
 public:
  ZQConstraintListOf(C* const* items, std::size_t count) : m_pItems(items), m_uCount(count) {}
  C* const* begin() const { return m_pItems; }
  C* const* end() const { return m_pItems + m_uCount; }
  std::size_t size() const { return m_uCount; }
  bool empty() const { return m_uCount == 0; }
  C* operator[](std::size_t i) const { return m_pItems[i]; }
  operator std::vector<C*>() const { return std::vector<C*>(begin(), end()); }

 private:
  C* const* m_pItems;
  std::size_t m_uCount;
};
using ZQConstraintList = ZQConstraintListOf<ZQConstraint>;
using ZQConstConstraintList = ZQConstraintListOf<const ZQConstraint>;

// One selectable value of an option setting, with the constraints that can
// block it. Each list entry holds one counted reference.
// Final and without virtual functions: no pointer to a function table per option.
// The display text is held once: an empty text, one equal to the keyword and
// a fixed text of the text pool are shared; only another text is the option's
// own (in the option's block when made by Make, else on the heap).
class ZQOption final {
 public:
  ZQOption(const String& keyword, const String& displayText);
  ~ZQOption();
  ZQOption(const ZQOption&) = delete;
  ZQOption& operator=(const ZQOption&) = delete;
  // An option on the heap, its own display text (if any) in the same block.
  static ZQOption* Make(const String& keyword, const String& displayText);
  static ZQOption* Make(String&& keyword, String&& displayText);
  // An option whose display text is `*text`, a String that outlives the
  // option (a text of its setting's pool), or the keyword when `text` is
  // null: the block holds no text. Its block is one of `blocks` (blocks of
  // sizeof(ZQOption) bytes) when given; such an option ends by Delete.
  static ZQOption* MakeSharing(String&& keyword, const String* text, ZQBlockPool* blocks = nullptr);
  // The same with a keyword that is one of the text pool's fixed texts
  // (ZQTextPool::IsFixed): the option holds that String, not a copy.
  static ZQOption* MakeSharingFixed(const String& keyword, const String* text, ZQBlockPool* blocks = nullptr);
  // Ends the option. A block of a pool goes back to `blocks`, that pool,
  // when given; without it the block stays until the pool goes (as its
  // model's settings go).
  static void Delete(ZQOption* option, ZQBlockPool* blocks);
  // Frees the block of either kind of allocation.
  static void operator delete(void* p) { ::operator delete(p); }

  bool HasKey(const String& text) const { return ZQSameText(*m_pKeyword, text); }
  bool MatchesDisplayText(const String& text) const;
  bool IsExcludedByPreference(uint32_t bits) const { return (m_uPreferenceMask & bits) == 0; }

  ZQResult AddConstraint(ZQConstraint* constraint);
  ZQResult AddConstraints(const std::vector<ZQConstraint*>& constraints);
  ZQResult CopyConstraintFor(ZQOption* newOption, const ZQOption* oldOption);
  ZQResult RemoveConstraintsFor(const ZQOption* option);
  ZQResult RemoveConstraintsFromKey(const String& key);
  // A const option lends its constraints const.
  const ZQConstraint* FindConstraint(const StringPair& keyValue) const;
  ZQConstraint* FindConstraint(const StringPair& keyValue);
  bool HasConstraint(const ZQControl* control, const ZQOption* option) const;
  void SetConstraintsFromKeyActive(const String& key, bool suppress);
  ZQResult SwapConstraintState(ZQOption* other, bool& state, bool toggle, bool mirror);
  ZQResult MarkConstraints();
  ZQResult DropConstraintsAfterMark();
  void AppendConflictPairs(std::vector<StringPair>& pairs, bool onlyActive) const;
  void CollectConflicts(std::vector<std::pair<String, std::vector<StringPair>>>& conflicts) const;
  bool IsDisabledByInstallableOption() const;
  // Blocked by a constraint in force, or by the job's mixed media. A mixed-media
  // conflict hands out a new temporary constraint that the caller deletes.
  bool IsBlocked(ZQControl* owner, ZQMixedMediaInfo* mixedMedia, ZQConstraint** blocking);
  bool IsBlockedBy(const ZQOption* candidate, ZQConstraint** blocking) const;
  bool CheckMixedMediaConflict(ZQControl* owner, ZQMixedMediaInfo* mixedMedia, ZQConstraint** created);
  // True when CheckMixedMediaConflict would ask the job's mixed media: the
  // same for every option of the setting.
  static bool IsMixedMediaChecked(const ZQControl* owner, const ZQMixedMediaInfo* mixedMedia) {
    return mixedMedia && owner && IsCheckedByMixedMedia(owner, mixedMedia);
  }

  const String& GetKeyword() const { return *m_pKeyword; }
  const String& GetDisplayText() const { return *m_pDisplayText; }
  void SetDisplayText(const String& text);
  ZQConstConstraintList GetConstraints() const { return ZQConstConstraintList(m_ppConstraints, m_uConstraintCount); }
  ZQConstraintList GetConstraints() { return ZQConstraintList(m_ppConstraints, m_uConstraintCount); }
  // Adds the other option's constraints to this one's list (shared, counted).
  ZQResult AddConstraintsOf(const ZQOption& other) { return AddConstraints(other.OwnConstraints()); }

  bool m_bAvailable = true;
  bool m_bBlockedByInstallable = false;

 private:
  // The option's own code: its constraints writable, also from its const members.
  ZQConstraintList OwnConstraints() const { return ZQConstraintList(m_ppConstraints, m_uConstraintCount); }
  // Where the option's own display text is.
  enum OwnText : uint8_t { kNoOwnText, kTextInBlock, kTextOnHeap };
  // Here and below, in the room that the public fields leave.
  OwnText m_eOwnText = kNoOwnText;
  // The block is a pool's (see MakeSharing).
  bool m_bPoolBlock = false;

 public:
  int32_t m_iConstraintMark = 0;
  // Written through ZQOptionControl::SetOptionPreferenceMask, which the
  // setting's note of its options' rules follows.
  uint32_t m_uPreferenceMask = 0xFFFFFFFFu;

 private:
  // The list's room is the count rounded up to a power of two: it grows by
  // doubling, as a vector does, without a capacity of its own.
  uint32_t m_uConstraintCount = 0;
  // The option's own keyword, empty when it holds a fixed one.
  String m_strKeyword;
  const String* m_pDisplayText;
  ZQConstraint** m_ppConstraints = nullptr;
  // The setting that added the option (none for an option made alone); told
  // of every change to the option's constraints.
  ZQOptionControl* m_pSetting = nullptr;
  // m_strKeyword or a fixed text of the text pool; in the room a pool's
  // block has beyond the fields above.
  const String* m_pKeyword = &m_strKeyword;
  friend class ZQOptionControl;

  // The keyword taken over, the display text empty.
  explicit ZQOption(String&& keyword);
  // The fixed keyword held, the display text empty.
  explicit ZQOption(const String* fixedKeyword);
  template <class Text>
  static ZQOption* MakeWith(String&& keyword, Text&& displayText);
  // The shared String equal to the text, or null when the text needs its own.
  const String* SharedText(const String& text) const;
  String* TextInBlock() { return reinterpret_cast<String*>(this + 1); }
  void RemoveConstraintAt(std::size_t i);

  // IsMixedMediaChecked with both pointers set.
  static bool IsCheckedByMixedMedia(const ZQControl* owner, const ZQMixedMediaInfo* mixedMedia);
  // Tells the setting that the constraints changed.
  void NoteConstraintsChanged();
};

// "None" and "False" mean off and never count as a choice.
inline bool IsOffKeyword(const String& keyword) {
  const std::size_t n = keyword.length();
  return (n == 4 && ZQSameChars(keyword.wc_str(), L"None", 4)) || (n == 5 && ZQSameChars(keyword.wc_str(), L"False", 5));
}
