// Owner of every setting control of a model: the key map and the feature groups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQBlockPool.h"
#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQKeyIndex.h"
#include "quillset/Qvcc/ZQClasses/ZQLazyList.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"

// The read-only tables of a layout, shared by its models.
struct ZQGroupLayoutTables;

class ZQGroupControl {
 public:
  // A registered control as groups list it: the control itself, valid while
  // it is registered.
  typedef ZQControl* Entry;

  struct SubGroup {
    String name;
    String title;
    String parent;
  };
  // A group's name or title: one pointer. A model's built-in groups refer to
  // texts of process-wide tables, which no model changes; giving one a
  // different text gives that group a copy of its own (the pointer's low bit
  // marks it), so other models keep theirs.
  class GroupText {
   public:
    GroupText() : m_bits(EmptyBits()) {}
    GroupText(const String& text) : GroupText() { *this = text; }
    GroupText(const GroupText& o) : m_bits(o.m_bits) {
      if (o.Owned()) m_bits = Own(o.str());
    }
    GroupText(GroupText&& o) noexcept : m_bits(o.m_bits) { o.m_bits = EmptyBits(); }
    GroupText& operator=(const GroupText& o) {
      if (this != &o) {
        if (o.Owned()) return *this = o.str();
        Release();
        m_bits = o.m_bits;
      }
      return *this;
    }
    GroupText& operator=(GroupText&& o) noexcept {
      std::swap(m_bits, o.m_bits);
      return *this;
    }
    GroupText& operator=(const String& text) {
      if (Owned()) {
        if (text.empty()) {
          Release();
          m_bits = EmptyBits();
        } else {
          *const_cast<String*>(&str()) = text;
        }
      } else if (str() != text) {
        m_bits = text.empty() ? EmptyBits() : Own(text);
      }
      return *this;
    }
    ~GroupText() { Release(); }
    // text must live as long as the process and never change.
    static GroupText Shared(const String& text) { return GroupText(reinterpret_cast<uintptr_t>(&text)); }
    const String& str() const { return *reinterpret_cast<const String*>(m_bits & ~uintptr_t(1)); }
    // Whether the text is the shared String text itself (never so for a copy
    // of its own).
    bool IsShared(const String& text) const { return m_bits == reinterpret_cast<uintptr_t>(&text); }
    operator const String&() const { return str(); }

   private:
    explicit GroupText(uintptr_t bits) : m_bits(bits) {}
    static_assert(alignof(String) > 1, "the low bit of a String's address is free");
    static uintptr_t EmptyBits() { return reinterpret_cast<uintptr_t>(&ZQTextPool::Empty()); }
    bool Owned() const { return m_bits & 1; }
    static uintptr_t Own(const String& text) { return reinterpret_cast<uintptr_t>(new String(text)) | 1; }
    void Release() {
      if (Owned()) delete &const_cast<String&>(str());
    }
    uintptr_t m_bits;
  };
  // A group's members: up to eight in a block of the group control's pool.
  typedef std::vector<Entry, ZQPoolAllocator<Entry>> Members;
  struct Group {
    explicit Group(ZQBlockPool* memberBlocks) : members(ZQPoolAllocator<Entry>(memberBlocks)) {}
    // A group whose name and title are shared texts (see GroupText::Shared).
    Group(ZQBlockPool* memberBlocks, const String& sharedName, const String& sharedTitle)
        : name(GroupText::Shared(sharedName)),
          title(GroupText::Shared(sharedTitle)),
          members(ZQPoolAllocator<Entry>(memberBlocks)) {}

    GroupText name;
    GroupText title;
    ZQLazyList<SubGroup> subGroups;
    Members members;
    int32_t id = -1;
    char letter = 0;

    bool IsFixedPane() const;
    int IndexOf(Entry entry) const;
  };
  // The groups; the first ones in the group control's own room.
  typedef std::vector<Group, ZQRoomAllocator<Group>> Groups;

  explicit ZQGroupControl(bool standardLayout);
  virtual ~ZQGroupControl();
  ZQGroupControl(const ZQGroupControl&) = delete;
  ZQGroupControl& operator=(const ZQGroupControl&) = delete;

  ZQControl* FindControl(const String& key) const {
    const Entry* e = m_mapIndex.find(std::wstring_view(key.wc_str(), key.length()));
    return e ? *e : nullptr;
  }
  ZQControl* FindControl(const wchar_t* key) const {
    const Entry* e = m_mapIndex.find(std::wstring_view(key ? key : L""));
    return e ? *e : nullptr;
  }
  // Most fixed keys the model asks for are of settings a description does
  // not have.
  ZQControl* FindControl(ZQFixedKey key) const {
    const Entry* e = m_mapIndex.FindMostlyMissing(key.View(), key.hash);
    return e ? *e : nullptr;
  }
  // False, and the control left with the caller, for a null control or a key
  // that is registered already (or that the key order does not tell apart
  // from a registered one).
  bool RegisterControl(ZQControl* control, bool atFront);
  ZQResult RemoveControl(const String& key);
  // Puts the new control in the old one's place, in every group that lists
  // it and for its key, and hands the old one back; nothing changes (the new
  // one is handed back) when the old one is not a member of its group, or the
  // new one is null or has another key.
  std::unique_ptr<ZQControl> ReplaceControl(ZQControl* control, std::unique_ptr<ZQControl> newControl);
  ZQResult AddGroup(const StringPair& nameTitle, bool atFront);
  ZQResult AddGroup(const String& name, const String& title, bool atFront);
  ZQResult AddGroupRecord(const String& name, const String& title, bool atFront);
  ZQResult AddFixedPane(int32_t id, const String& title, bool atFront);
  void RemoveGroup(const String& group);
  int FindGroupIndex(const String& group) const;
  int GroupIndexOfControl(const ZQControl* control) const;
  ZQResult GetGroupId(const String& group, int32_t& id) const;
  char GetGroupLetter(const String& group) const;
  void SetGroupIdAndLetter(const String& group, int32_t id, char letter);
  ZQResult SetGroupTitle(const String& group, const String& title);
  ZQResult GetGroupOfKey(const String& key, String& group) const;
  ZQResult GetGroupKeys(const String& group, std::vector<String>& keys, bool onlyOutsideSubGroups) const;
  void GetGroupSettingKeys(const String& group, std::vector<String>& keys, bool withInstallable) const;
  void GetAllKeys(std::vector<String>& keys, bool withInstallable) const;
  void GetKeysWithFlag(std::vector<String>& keys, const String& flag) const;
  void CollectControls(std::vector<ZQControl*>& controls) const;
  // Every registered control in key order, listed in a group or not.
  void GetRegisteredControls(std::vector<ZQControl*>& controls) const;
  // visit(control) for each of the same controls, in the same order, without
  // a list; visit registers, removes and replaces none.
  template <typename Visit>
  void VisitRegisteredControls(Visit visit) const {
    for (const std::unique_ptr<ZQControl>& c : m_vControls) visit(c.get());
  }
  void GetDisplayGroups(std::vector<StringPair>& groups, bool withFixedPanes) const;
  ZQResult AddSubGroup(const String& group, const StringPair& nameTitle, const String& parent);
  ZQResult HasSubGroup(const String& group, const String& subGroup) const;
  void GetSubGroups(const String& group, std::vector<StringPair>& subGroups) const;
  ZQResult GetSubGroupTitle(const String& group, const String& subGroup, String& title) const;
  ZQResult SetSubGroupTitle(const String& group, const String& subGroup, const String& title);
  String GetSubGroupParent(const String& group, const String& subGroup) const;
  ZQResult GetSubGroupKeys(const String& group, const String& subGroup, std::vector<String>& keys) const;
  ZQResult GetSubGroupOfKey(const String& key, String& group, StringPair& subGroup) const;
  ZQResult AssignKeysToSubGroup(const String& group, const StringPair& nameTitle,
                                const std::vector<String>& keys);
  ZQResult ApplyStandardLayout();
  ZQResult AddColorSubGroups(const std::vector<String>& inputKeys, const std::vector<String>& settingKeys);
  // The group a sub-group name stands for (a text of the layout's table), or
  // the name itself.
  const String& ResolvePaneName(const String& name) const;
  void GetImageShiftKeys(std::vector<String>& keys) const;
  // The same keys, in a table that lives as long as the process.
  const std::vector<String>& ImageShiftKeys() const;
  // The same keys with their hashes.
  const std::vector<ZQFixedKey>& ImageShiftFixedKeys() const;
  static void GetUserAuthKeys(std::vector<String>& keys);
  static void GetAccountKeys(std::vector<String>& keys);
  static void GetClearCoatKeys(std::vector<String>& keys);
  // (table key, alias key) pairs of the icon table; the table lives as long
  // as the process.
  const std::vector<StringPair>& GetLinkedKeyPairs() const;
  // The control's entry, EndEntry() when the control is not registered.
  Entry FindEntryOfControl(const ZQControl* control);
  // Puts the control in the entry's place, as ReplaceControl does, and
  // deletes the entry's old control; the entry is then the new control. A
  // null control or one of another key changes nothing (and is deleted).
  void SetEntryControl(Entry entry, std::unique_ptr<ZQControl> control);
  Entry EndEntry() { return nullptr; }
  void AddEntryToGroup(Entry entry, bool atFront);
  void RemoveEntryFromGroup(Entry entry);
  void DeleteEntries(const std::vector<Entry>& entries);

  // Changes whenever a control is registered, removed or replaced, so that a
  // control found by key may be kept until then.
  uint64_t GetRegistrationCount() const { return m_uRegistrations; }
  bool IsStandardLayout() const { return m_bStandardLayout; }
  bool HasSubGroupsAdded() const { return m_bSubGroupsAdded; }
  const Groups& GetGroups() const { return m_vGroups; }
  // The texts the registered controls share; they live as long as this.
  ZQTextPool& SharedTexts() { return m_texts; }
  // The blocks of the registered option settings' options; they live as
  // long as this.
  ZQBlockPool& OptionBlocks() { return m_optionBlocks; }
  std::size_t GetControlCount() const { return m_vControls.size(); }

 private:
  static constexpr std::size_t kMembersInBlock = 8;
  // Controls in key order, and keys against them.
  struct ControlKeyLess {
    using is_transparent = void;
    bool operator()(const std::unique_ptr<ZQControl>& a, const std::unique_ptr<ZQControl>& b) const {
      return ZQKeyLess()(a->GetKey(), b->GetKey());
    }
    bool operator()(const std::unique_ptr<ZQControl>& a, const String& key) const {
      return ZQKeyLess()(a->GetKey(), key);
    }
    bool operator()(const String& key, const std::unique_ptr<ZQControl>& b) const {
      return ZQKeyLess()(key, b->GetKey());
    }
  };
  // A sorted array: a place in the order is found by halving, and
  // registering or removing a control moves the pointers after it, which
  // for a description's few hundred settings costs less than a tree's node
  // for each.
  typedef std::vector<std::unique_ptr<ZQControl>, ZQRoomAllocator<std::unique_ptr<ZQControl>>> Controls;

  // The first control whose key is not before key in the key order.
  Controls::iterator Position(const String& key);
  // Puts the new control in the registered entry's place (same key) and
  // hands the old one back; the new one back when it cannot.
  std::unique_ptr<ZQControl> Swap(Entry entry, std::unique_ptr<ZQControl> newControl);
  // AssignKeysToSubGroup over keys of either kind that FindControl takes.
  template <typename Keys>
  ZQResult AssignToSubGroup(const String& group, const StringPair& nameTitle, const Keys& keys);
  Group* FindGroup(const String& name);
  const Group* FindGroup(const String& name) const;
  bool IsMemberHidden(Entry entry) const;

  // A small model's first groups, registered controls, member lists and
  // options take no allocation of their own: the group control holds room
  // for them (the pools' first chunks, the first arrays of the two lists).
  static constexpr std::size_t kGroupsInRoom = 12;
  static constexpr std::size_t kControlsInRoom = 16;
  static constexpr std::size_t kMemberBlocksInRoom = 4;
  static constexpr std::size_t kOptionsInRoom = 12;
  ZQRoomOf<kGroupsInRoom * sizeof(Group)> m_groupRoom;
  ZQRoomOf<kControlsInRoom * sizeof(std::unique_ptr<ZQControl>)> m_controlRoom;
  alignas(std::max_align_t) unsigned char m_memberRoom[kMemberBlocksInRoom * kMembersInBlock * sizeof(Entry)];
  alignas(std::max_align_t) unsigned char m_optionRoom[kOptionsInRoom * sizeof(ZQOption)];
  // Before the controls, which hold its texts.
  ZQTextPool m_texts;
  // Before the groups, whose member lists take their first room from it.
  ZQBlockPool m_memberBlocks{kMembersInBlock * sizeof(Entry), m_memberRoom, sizeof(m_memberRoom)};
  Groups m_vGroups{ZQRoomAllocator<Group>(&m_groupRoom)};
  // Before the controls, whose options take their blocks from it.
  ZQBlockPool m_optionBlocks{sizeof(ZQOption), m_optionRoom, sizeof(m_optionRoom)};
  // Every registered control, owned, in key order (ZQKeyLess).
  Controls m_vControls{ZQRoomAllocator<std::unique_ptr<ZQControl>>(&m_controlRoom)};
  // The same controls by key text, for look-ups.
  struct EntryKey {
    std::wstring_view operator()(Entry e) const {
      return std::wstring_view(e->GetKey().wc_str(), e->GetKey().length());
    }
  };
  ZQKeyIndex<Entry, EntryKey, true> m_mapIndex;
  bool m_bSubGroupsAdded = false;
  // The sub-pane lists (of ApplyStandardLayout) with a key that was ever
  // registered, one bit each.
  std::uint8_t m_uSubPaneKeys = 0;
  uint64_t m_uRegistrations = 0;
  bool m_bStandardLayout;
  // Where the last registered control went in the key order: the next one
  // is tried next to it first.
  std::size_t m_uLastPlace = 0;
  const ZQGroupLayoutTables& m_layout;
};
