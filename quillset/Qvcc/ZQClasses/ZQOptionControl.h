// Settings whose value is one of a list of options, and the page-range kind.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQOptionConflicts.h"
#include "quillset/Qvcc/ZQClasses/ZQSettingControl.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"

// A setting's options in order: a vector's reading side (and a copy as one),
// with room for the usual few options inside the list itself. Beyond that
// room the pointers are on the heap, growing by doubling as a vector does.
// The list changes only through its own operations, so that a long list
// finds an option by its keyword through an index that follows them: made
// by the first look-up, an option added at the end joins it, any other
// change drops it until the next look-up.
class ZQOptionList {
 public:
  typedef ZQOption* value_type;
  typedef ZQOption* const* const_iterator;
  typedef std::reverse_iterator<const_iterator> const_reverse_iterator;

  ZQOptionList() = default;
  ~ZQOptionList() {
    if (m_pItems != m_inline) delete[] m_pItems;
    DropIndex();
  }
  ZQOptionList(const ZQOptionList&) = delete;
  ZQOptionList& operator=(const ZQOptionList&) = delete;
  operator std::vector<ZQOption*>() const { return std::vector<ZQOption*>(begin(), end()); }

  std::size_t size() const { return m_uSize; }
  bool empty() const { return m_uSize == 0; }
  ZQOption* operator[](std::size_t i) const { return m_pItems[i]; }
  ZQOption* back() const { return m_pItems[m_uSize - 1]; }
  const_iterator begin() const { return m_pItems; }
  const_iterator end() const { return m_pItems + m_uSize; }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  void push_back(ZQOption* o) {
    if (m_uSize == m_uCapacity) Move(m_uSize ? 2 * std::size_t(m_uSize) : 1);
    m_pItems[m_uSize++] = o;
    if (m_pIndex) IndexAppended(o);
  }
  void insert(const_iterator at, ZQOption* o) {
    const std::size_t i = static_cast<std::size_t>(at - m_pItems);
    if (m_uSize == m_uCapacity) Move(m_uSize ? 2 * std::size_t(m_uSize) : 1);
    std::copy_backward(m_pItems + i, m_pItems + m_uSize, m_pItems + m_uSize + 1);
    m_pItems[i] = o;
    ++m_uSize;
    DropIndex();
  }
  void erase(const_iterator at) {
    const std::size_t i = static_cast<std::size_t>(at - m_pItems);
    std::copy(m_pItems + i + 1, m_pItems + m_uSize, m_pItems + i);
    --m_uSize;
    DropIndex();
  }
  void swap(std::size_t i, std::size_t j) {
    std::swap(m_pItems[i], m_pItems[j]);
    DropIndex();
  }
  void reserve(std::size_t n) {
    if (n > m_uCapacity) Move(n);
  }
  // The heap's room down to the options, or back into the list's own room.
  void shrink_to_fit() {
    if (m_pItems != m_inline && m_uSize < m_uCapacity) Move(m_uSize);
  }

  // The first option of the keyword; none.
  ZQOption* Find(const String& keyword) const;

 private:
  static constexpr std::uint32_t kInline = 3;
  // Lists up to this long are searched from the front.
  static constexpr std::size_t kIndexedFrom = 16;
  struct Index;
  // The pointers into room for n (at least the count): the list's own when
  // it holds them.
  void Move(std::size_t n) {
    ZQOption** to = n <= kInline ? m_inline : new ZQOption*[n];
    if (to == m_pItems) return;
    std::copy(begin(), end(), to);
    if (m_pItems != m_inline) delete[] m_pItems;
    m_pItems = to;
    m_uCapacity = static_cast<std::uint32_t>(n <= kInline ? kInline : n);
  }
  void IndexAppended(ZQOption* o);
  void DropIndex() {
    if (m_pIndex) DeleteIndex();
  }
  void DeleteIndex();

  ZQOption** m_pItems = m_inline;
  std::uint32_t m_uSize = 0;
  std::uint32_t m_uCapacity = kInline;
  ZQOption* m_inline[kInline];
  mutable Index* m_pIndex = nullptr;
};

// The options of a const setting, each lent const.
class ZQConstOptionList {
 public:
  typedef const ZQOption* value_type;
  typedef const ZQOption* const* const_iterator;
  typedef std::reverse_iterator<const_iterator> const_reverse_iterator;

  explicit ZQConstOptionList(const ZQOptionList& list) : m_list(list) {}
  std::size_t size() const { return m_list.size(); }
  bool empty() const { return m_list.empty(); }
  const ZQOption* operator[](std::size_t i) const { return m_list[i]; }
  const ZQOption* back() const { return m_list.back(); }
  const_iterator begin() const { return m_list.begin(); }
  const_iterator end() const { return m_list.end(); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  const ZQOption* Find(const String& keyword) const { return m_list.Find(keyword); }

 private:
  const ZQOptionList& m_list;
};

// A setting's value: a fixed text of the text pool (ZQTextPool::IsFixed),
// which lives as long as the process, is held itself; any other is copied
// into the holder's own String.
class ZQHeldText {
 public:
  ZQHeldText() = default;
  ZQHeldText(const ZQHeldText&) = delete;
  ZQHeldText& operator=(const ZQHeldText&) = delete;
  const String& Get() const { return *m_pText; }
  void Set(const String& text) {
    if (ZQTextPool::IsFixed(text)) {
      m_pText = &text;
      return;
    }
    ZQAssignText(m_own, text);
    m_pText = &m_own;
  }

 private:
  String m_own;
  const String* m_pText = &m_own;
};

class ZQOptionControl : public ZQSettingControl {
 public:
  ZQOptionControl(ZQControlInfo* owner, const String& groupName, const ZQControlKey& key,
                  uint32_t typeCode, const String& flagWords);
  ~ZQOptionControl() override;

  void Reset() override;
  int GetKind() const override { return kOption; }
  bool HasOptions() const override { return true; }
  ZQOptionControl* AsOptionControl() override { return this; }
  const ZQOptionControl* AsOptionControl() const override { return this; }
  bool IsOptionInEffect(ZQOption* option, String& keyword) override;
  void SetConstraintsInForce(bool inForce) override { m_bConstraintsInForce = inForce; }
  bool AreConstraintsInForce() const override { return m_bConstraintsInForce; }
  bool OwnsOption(const ZQOption* option) const override;
  ZQResult RemoveConstraintsFor(const ZQOption* option) override;
  ZQResult CopyConstraintsTo(ZQOption* newOption, const ZQOption* oldOption) override;
  ZQResult CollectExcludedOptions(std::vector<ZQOption*>& options, uint32_t preferenceBits) override;
  ZQResult GetDefaultValue(String& value) override {
    value = m_strDefaultValue.Get();
    return ZQ_OK;
  }
  ZQResult SetDefaultValue(const String& value) override {
    m_strDefaultValue.Set(value);
    return ZQ_OK;
  }
  ZQResult ValueToDisplay(const String& value, String& display) override;
  ZQResult DisplayToValue(const String& display, String& value, int occurrence) override;
  // The text shown for a value the options do not list (a job's value that
  // the description or the server's list lacks): the server's display text
  // of it, named under the setting's key with or without its "*", else the
  // value as it stands. Only the text: the setting keeps the value.
  String UnlistedValueText(const String& value) const;
  ZQResult SetCurrentValue(const String& value) override;
  ZQResult GetCurrentValue(String& value) const override {
    value = m_strCurrentValue.Get();
    return ZQ_OK;
  }
  const String& CurrentValue() const { return m_strCurrentValue.Get(); }
  String GetMergedJobValue(String& value, const std::vector<int>& jobs) const override;
  ZQResult CheckValue(const String& value) final;
  // SetValueForJobs of this class (its subclasses take the general path):
  // a value whose check cannot refuse it is written at once.
  ZQResult SetOptionForJobs(const String& value);
  // Called by an option of this setting whenever its constraints change.
  void NoteOptionRulesChanged() { m_eOptionRules = kRulesUnknown; }
  ZQResult SetJobValue(int job, const String& value) override;
  void AssignValue(const String& source, String& target) final { ZQSettingControl::AssignValue(source, target); }
  ZQResult IsValidValue(const String& value) override { return FindOption(value) ? ZQ_OK : ZQ_FAILED; }
  // Whether the model's setters may write the value: no value (empty or the
  // no-value marker), one of the options, or the model's own custom-size
  // choice. A setting without options, or one the model holds a free value
  // in (SetTakesAnyValue), takes any; a page range also takes a range text
  // it can add.
  virtual bool TakesValue(const String& value) const;
  void SetTakesAnyValue() { m_bTakesAnyValue = true; }

  void ClearValues();
  ZQResult GetOptionCount(int& count) const {
    count = static_cast<int>(m_vOptions.size());
    return ZQ_OK;
  }
  // A const setting lends its options const; the writable look-ups are the
  // model's own.
  const ZQOption* GetOptionAt(int index) const { return IsValidOptionIndex(index) ? m_vOptions[index] : nullptr; }
  ZQOption* GetOptionAt(int index) { return IsValidOptionIndex(index) ? m_vOptions[index] : nullptr; }
  ZQResult GetOptionKeyAt(int index, String& keyword) const;
  bool IsValidOptionIndex(int index) const { return index >= 0 && index < static_cast<int>(m_vOptions.size()); }
  const ZQOption* FindOption(const String& keyword) const { return m_vOptions.Find(keyword); }
  ZQOption* FindOption(const String& keyword) { return m_vOptions.Find(keyword); }
  const ZQOption* FindOptionByDisplayText(const String& text, int occurrence) const {
    return OptionByDisplayText(text, occurrence);
  }
  ZQOption* FindOptionByDisplayText(const String& text, int occurrence) {
    return OptionByDisplayText(text, occurrence);
  }
  const ZQOption* FindOptionContaining(const String& text) const { return OptionContaining(text); }
  ZQOption* FindOptionContaining(const String& text) { return OptionContaining(text); }
  ZQResult GetOptionIndex(const ZQOption* option, int& index) const;
  ZQResult GetCurrentOptionIndex(int& index) const;
  ZQResult AddOption(const StringPair& keywordText, bool atFront);
  // The same with the two texts apart: a fixed text of the text pool given
  // itself is shared without a look-up.
  ZQResult AddOption(const String& keyword, const String& text, bool atFront);
  // The same, taking the texts over.
  ZQResult AddOption(StringPair&& keywordText, bool atFront);
  ZQResult AppendOptions(const std::vector<StringPair>& options);
  ZQResult MergeOptions(const std::vector<StringPair>& options, std::vector<ZQOptionConflicts>& saved);
  ZQResult ReplaceOptions(const std::vector<StringPair>& options, std::vector<ZQOptionConflicts>& saved);
  ZQResult RemoveAllOptions(bool unregister);
  ZQResult RemoveOption(int index, bool unregister);
  ZQResult SwapOptions(int i, int j);
  ZQResult SetOptionText(const String& keyword, const String& text);
  ZQResult IsOptionAvailable(const String& keyword, bool& available) const;
  ZQResult SetOptionAvailable(const String& keyword, bool available);
  ZQResult SetOptionPreferenceMask(const String& keyword, uint32_t mask);
  ZQResult GetAvailableOptionKeys(std::vector<String>& keys) const;
  ZQResult GetSelectableOptionKeys(std::vector<String>& keys) const;
  ZQResult GetAvailableOptionTexts(std::vector<String>& texts) const;
  ZQResult AddPPDDefaultOption();
  ZQResult IsOnlyPPDDefaultSelectable(bool& only) const;
  bool IsSelectedInMergedJobs(const ZQOption* option);
  ZQResult IsOptionConstrained(const String& keyword, bool& blocked, ZQConstraint** blocking);
  ZQResult IsOptionBlockedBy(const String& keyword, const ZQOption* candidate, bool& blocked) const;
  ZQResult IsOptionExcludedByPreference(const String& keyword, bool& excluded) const;
  bool IsExcludedByPreference(const ZQOption* option) const;
  ZQResult IsOptionDisabledByInstallable(const String& keyword, bool& disabled) const;
  ZQResult GetOptionConflicts(const String& keyword, std::vector<StringPair>& pairs) const;
  ZQResult CollectConflicts(std::vector<ZQOptionConflicts>& saved) const;
  ZQResult RestoreOptionConflicts(const ZQOptionConflicts& saved, const String& prefix);
  ZQResult ConstrainOptionsBy(ZQControl* setting, ZQOption* option);
  ZQResult AddConstraintsOf(const String& keyword, ZQOption* target, const std::vector<String>& excludedKeys);
  ZQResult ShareConstraints(const String& keyword, const ZQOptionControl* other, const String& otherKeyword);
  ZQResult MarkOptionConstraints(const String& keyword);
  ZQResult DropOptionConstraintsAfterMark(const String& keyword);
  ZQResult SetConstraintsFromKeyActive(const String& key, bool suppress);

  // Const options from a const setting; the model's own code reaches them
  // writable (the list itself changes through the setting alone).
  ZQConstOptionList GetOptions() const { return ZQConstOptionList(m_vOptions); }
  const ZQOptionList& GetOptions() { return m_vOptions; }
  // The pool of the model's options' blocks; null without a model or while
  // its settings go.
  ZQBlockPool* OptionBlocks() const;
  // Room for n options in all, when the count is known before they are added.
  void ReserveOptions(std::size_t n) { m_vOptions.reserve(n); }
  // The option list's room down to its options (once loaded).
  void ReleaseSpareOptionRoom() { m_vOptions.shrink_to_fit(); }

 private:
  ZQOption* OptionByDisplayText(const String& text, int occurrence) const;
  ZQOption* OptionContaining(const String& text) const;
  ZQResult IsOptionConstrained(ZQOption* o, bool& blocked, ZQConstraint** blocking);
  // True when whether the option may be chosen does not depend on this
  // setting's own values (see m_pCheckedOption).
  bool IsVerdictFreeOfOwnValues(const ZQOption* o) const;
  // No constraints, no preference bits cleared and outside the mixed-media
  // check: never blocked, whatever this or any other setting holds.
  bool IsNeverBlocked(const ZQOption* o) const;
  // True when no option has constraints or cleared preference bits; worked
  // out again only after an option's constraints or bits changed.
  bool HasNoOptionRules();
  // Whether CheckValue could refuse the value or check it again per job.
  bool NeedsCheckedWrite(const String& value);
  // A new option of the keyword and the display text, not yet this
  // setting's; a text the model's pool does not hold yet is taken from
  // `taken` when given (the text itself).
  ZQOption* MakeOption(String&& keyword, const String* text, String* taken);
  // MakeOption with a fixed keyword (ZQTextPool::IsFixed), held by the option.
  ZQOption* MakeFixedOption(const String& keyword, const String* text);
  // Hands the option to this setting, which is then told of its changes.
  ZQOption* Adopt(ZQOption* option) {
    option->m_pSetting = this;
    return option;
  }

 protected:
  ZQHeldText m_strDefaultValue;
  ZQHeldText m_strCurrentValue;
  ZQOptionList m_vOptions;
  bool m_bConstraintsInForce = true;

 private:
  bool m_bTakesAnyValue = false;
  // Whether every option is free of constraints and cleared preference bits,
  // worked out again after a change.
  enum OptionRules : uint8_t { kRulesUnknown, kRulesNone, kRulesSome };
  OptionRules m_eOptionRules = kRulesUnknown;
};

// The option setting of a page-range key: a valid range text becomes an option.
class ZQPageRangeControl : public ZQOptionControl {
 public:
  // Takes the place of `source` in its model.
  explicit ZQPageRangeControl(ZQOptionControl& source);

  void Reset() override;
  ZQResult SetCurrentValue(const String& value) override;
  ZQResult SetJobValue(int job, const String& value) override;
  ZQResult SetJobLoadedValue(int job, const String& value) override;

  ZQResult AddRangeOption(const String& rangeText);
  bool IsValueAcceptable(const String& text) const;
  // Its own setters refuse a text that is no option and no page range.
  bool TakesValue(const String&) const override { return true; }
  int GetBaseOptionCount() const { return m_iBaseOptionCount; }

 private:
  int32_t m_iBaseOptionCount = 0;
};
