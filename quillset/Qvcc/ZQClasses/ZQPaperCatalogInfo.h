// The server's paper catalog as the settings model offers it: the choice
// "*ZQPCMID" ("-1" for none, then one option per medium), the catalog list's
// rows, each medium's settings and marks, and the constraints between a
// medium and the settings that cannot go with it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

class ZQControl;
class ZQControlInfo;
class ZQOption;

typedef std::vector<std::vector<String>> ZQCatalogRows;
// A size range in thousandths of a point: (minimum, maximum), bounds included.
typedef std::pair<uint32_t, uint32_t> ZQCatalogSizeRange;
// Family id -> the ids of its members.
typedef std::map<String, std::vector<String>> ZQCatalogGroups;
// Hands a catalog its entries one at a time: the next entry's id and record,
// whose texts the catalog may take (both are the source's until its next
// call); false when there are no more.
typedef std::function<bool(String& id, PCMediaEntry*& record)> ZQCatalogSource;
// Asked before each medium by BuildConstraintsWhile; false stops the build.
typedef bool (*ZQCatalogContinue)(void* argument);

// The window's size-name choice as the catalog fills it.
class ZQSizeNameItems {
 public:
  virtual ~ZQSizeNameItems() = default;
  virtual void Clear() = 0;
  virtual void Append(const String& text) = 0;
  // -1 selects no item.
  virtual void Select(int index) = 0;
};

// The interface of the catalog variants; every operation but GetColumns has
// a body that answers as a catalog without that feature.
class ZQOptionControl;

// The entries of the map in its order, as a source.
ZQCatalogSource ZQCatalogMapSource(std::map<String, PCMediaEntry*>& media);

// The id choice of both catalog kinds. The setting owns its options:
// rebuilding makes the full choice; narrowing makes the kept choices again
// with their constraints. Both point ids (one per full choice) at the
// setting's options, null for those not shown.
bool ZQCatalogRebuildIdOptions(ZQControlInfo& owner, ZQOptionControl& setting, const String& key,
                               const std::vector<StringPair>& choices, std::vector<ZQOption*>& ids);
void ZQCatalogNarrowIdOptions(ZQOptionControl& setting, const std::vector<StringPair>& kept,
                              const std::vector<StringPair>& choices, std::vector<ZQOption*>& ids);

class ZQPaperCatalogBase {
 protected:
  // The catalog's own look-up of a setting of its model, which it writes.
  virtual ZQControl* FindControl(const String& key) const { return nullptr; }

 public:
  virtual ~ZQPaperCatalogBase() = default;
  virtual void RebuildIdOptions() {}
  virtual String GetEntryName(const String& id) const { return String(); }
  virtual const std::vector<StringPair>& GetColumns() const = 0;
  virtual int GetEntryCount() const { return -1; }
  virtual ZQResult GetEntrySettings(const String& id, KeyValuePairList& out) const { return ZQ_OK; }
  virtual ZQResult GetEntryPageSize(const String& id, String& size, bool& custom, const String& unused) const {
    return ZQ_OK;
  }
  virtual ZQResult GetEntryColorName(const String& id, String& out) const { return ZQ_OK; }
  virtual ZQResult GetEntrySettingValue(const String& id, const String& key, String& out) const { return ZQ_OK; }
  virtual ZQResult GetEntryAttribute(const String& id, const String& name, String& out) const { return ZQ_OK; }
  virtual bool GetMediaSetCount(const String& id, int32_t& count) const { return false; }
  virtual bool IsEntryInTray(const String& id) const { return false; }
  virtual bool IsMemberInTray(const String& id) const { return false; }
  virtual ZQResult GetTableRows(ZQCatalogRows& rows) const { return ZQ_OK; }
  virtual ZQResult GetIdChoices(std::vector<StringPair>& choices) const { return ZQ_OK; }
  virtual void SetColumns(const std::vector<StringPair>& columns) {}
  virtual void LoadEntries(std::map<String, PCMediaEntry*>& media) {}
  // The same from a source of `count` entries, one at a time: their texts
  // move into the catalog, so that a long catalog is not held twice.
  virtual void TakeEntries(const ZQCatalogSource& next, std::size_t count) {}
  virtual bool IsMemberConstrained(const String& id) const { return false; }
  virtual bool IsEntryConstrained(int position) const { return false; }
  virtual bool IsFamilyConstrained(int index) const { return false; }
  virtual ZQResult BuildConstraints() { return ZQ_OK; }
  virtual String GetEntryId(int index) const { return String(); }
  virtual String GetMemberId(int index) const { return String(); }
  virtual int FindEntry(const String& id) const { return -1; }
  virtual int FindMember(const String& id) const { return -1; }
  virtual String GetIdKey() const { return L"*ZQPCMID"; }
  virtual bool IsIdOptionsFiltered() const { return false; }
  // Narrows the "*ZQPCMID" options to the entries at these indices (the
  // family kind: to the families of the members at these positions).
  virtual void FilterIdOptions(const std::vector<int>& indices) {}
  virtual ZQResult GetSettingKeys(KeyValuePairList& out) const { return ZQ_OK; }
  virtual bool IsLongEdgeFeed(int index, const String& unused) const { return false; }
  virtual void SuspendSizeConstraints(bool suspend) {}
  virtual void SetTrayIcons(const std::vector<StringPair>& icons) {}
  virtual void GetTrayNumber(const String& id, int32_t& number) const {}
  virtual int32_t GetTrayIcon(const String& id) const { return -1; }
  virtual void SetPerSettingCheck(bool perSetting) {}
  virtual void SetLoadFlag(bool load) {}
  virtual bool IsEntryMediaKey(const String& key, const String& id) const { return false; }
  // Families only: the size names of a family's members (a set print-size
  // filter keeps the members of that print size), the selected name updated.
  virtual void UpdateSizeNameChoices(const String& id, std::vector<String>& names, String& selected,
                                     const String& printSize) const {}
  // Families only: the choice gets the size names of the family's members
  // (filtered as UpdateSizeNameChoices does) with the current one selected.
  virtual void FillSizeNameItems(ZQSizeNameItems& items, const String& id, const String& sizeName,
                                 const String& printSize) const {}
  // Families only: a member's "*ZQSizeName"; out unchanged when none.
  virtual void GetSizeText(const String& id, const String& memberId, String& sizeName) const {}
  // Families only: the member of the family in that size ("-1" for the
  // custom size); out unchanged when none.
  virtual void UpdateSelection(const String& id, const String& sizeName, String& memberId) const {}
  // Families only: the family holding the member; out unchanged when none.
  virtual void GetFamily(const String& memberId, String& id) const {}
  virtual ZQResult GetSizes(const String& id, const String& size, KeyValuePairList& out) const { return ZQ_FAILED; }
  // Families only: ("*ZQSizeName", name) of every member in catalog order.
  virtual void CollectSizeNames(KeyValuePairList& out) const {}
  virtual ZQResult GetEntrySettingsFor(const String& id, KeyValuePairList& out, bool flag) const { return ZQ_OK; }
  virtual void SetRecordCount(int32_t count) {}
  virtual int32_t GetRecordCount() const { return -1; }
  virtual void SetKeyNames(const std::vector<String>& names) {}
  virtual void GetKeyNames(std::vector<String>& names) const {}
  // Families only: the group map, and the first family whose members hold the
  // id (empty when none).
  virtual void SetGroups(const ZQCatalogGroups& groups) {}
  virtual void GetGroups(ZQCatalogGroups& groups) const {}
  virtual String FindGroup(const String& memberId) const { return String(); }
  // Families only: per family, each member's settings, ("*ZQPCMID", member)
  // and ("*ZQSizeName", its size name).
  virtual void ExportMemberSettings(std::map<String, KeyValuePairList>& out) const {}
  // Families only: whether a member of the family has the pair (or, by size,
  // the same paper size), within the ranges when checkSize is set.
  virtual bool HasMatchingSize(const String& id, const StringPair& pair, bool bySize, const ZQCatalogSizeRange& width,
                               const ZQCatalogSizeRange& height, bool checkSize, const String& memberId) const {
    return false;
  }
  // Families only: appends the size names of the members that match the page
  // size (all of them when its value is empty).
  virtual void GetMatchingSizeNames(const String& id, const StringPair& pageSize, bool bySize,
                                    const ZQCatalogSizeRange& width, const ZQCatalogSizeRange& height,
                                    bool checkSize, std::vector<String>& names) const {}
  // Families only: the member sizes of a family as (member id, "w h").
  virtual ZQResult GetEntryForKey(const String& id, KeyValuePairList& out) const { return ZQ_OK; }
  virtual void SetFavorites(const std::vector<String>& ids) {}
  virtual void GetFavorites(std::vector<String>& ids) const {}
  virtual void MarkFavorites() {}
  virtual bool IsFavorite(const String& id) const { return false; }
  // Families only: writes the custom-size form of the page size that the
  // settings, the family or its member of that size name require.
  virtual void ApplyCustomSize(const String& id, KeyValuePairList& settings, const String& sizeName) const {}
};

class ZQPaperCatalogInfo : public ZQPaperCatalogBase {
 public:
  struct Entry {
    String id;
    String name;
    // (name, value) per column value, the name by its place in the
    // catalog's attribute names: a long catalog holds each name once.
    std::vector<std::pair<uint32_t, String>> attributes;
    KeyValuePairList settings;
    bool inTray = false;
    int32_t trayIcon = -1;
    bool favorite = false;
  };

  explicit ZQPaperCatalogInfo(ZQControlInfo* owner) : m_pOwner(owner) {}
  // The index of the entries points into them.
  ZQPaperCatalogInfo(const ZQPaperCatalogInfo&) = delete;
  ZQPaperCatalogInfo& operator=(const ZQPaperCatalogInfo&) = delete;

 protected:
  ZQControl* FindControl(const String& key) const override;

 public:
  void RebuildIdOptions() override;
  String GetEntryName(const String& id) const override;
  const std::vector<StringPair>& GetColumns() const override { return m_vColumns; }
  int GetEntryCount() const override { return static_cast<int>(m_vEntries.size()); }
  ZQResult GetEntrySettings(const String& id, KeyValuePairList& out) const override;
  ZQResult GetEntryPageSize(const String& id, String& size, bool& custom, const String& unused) const override;
  ZQResult GetEntryColorName(const String& id, String& out) const override;
  ZQResult GetEntrySettingValue(const String& id, const String& key, String& out) const override;
  ZQResult GetEntryAttribute(const String& id, const String& name, String& out) const override;
  bool GetMediaSetCount(const String& id, int32_t& count) const override;
  bool IsEntryInTray(const String& id) const override;
  ZQResult GetTableRows(ZQCatalogRows& rows) const override;
  ZQResult GetIdChoices(std::vector<StringPair>& choices) const override;
  void SetColumns(const std::vector<StringPair>& columns) override;
  void LoadEntries(std::map<String, PCMediaEntry*>& media) override;
  void TakeEntries(const ZQCatalogSource& next, std::size_t count) override { Load(next, count, true); }
  bool IsEntryConstrained(int position) const override;
  ZQResult BuildConstraints() override;
  ZQResult BuildConstraintsWhile(ZQCatalogContinue callback, void* argument);
  String GetEntryId(int index) const override;
  int FindEntry(const String& id) const override;
  bool IsIdOptionsFiltered() const override { return m_bFiltered; }
  // "*ZQPCMID" offers "-1" and the media of the given entry indices, in that
  // order; an index out of range or given before is skipped.
  void FilterIdOptions(const std::vector<int>& indices) override;
  ZQResult GetSettingKeys(KeyValuePairList& out) const override;
  bool IsLongEdgeFeed(int index, const String& unused) const override;
  void SuspendSizeConstraints(bool suspend) override;
  void SetTrayIcons(const std::vector<StringPair>& icons) override;
  void GetTrayNumber(const String& id, int32_t& number) const override;
  int32_t GetTrayIcon(const String& id) const override;
  void SetPerSettingCheck(bool perSetting) override { m_bPerSettingCheck = perSetting; }
  void SetLoadFlag(bool) override {}
  bool IsEntryMediaKey(const String& key, const String& id) const override;
  ZQResult GetEntrySettingsFor(const String& id, KeyValuePairList& out, bool) const override {
    return GetEntrySettings(id, out);
  }
  void SetRecordCount(int32_t count) override { m_iRecordCount = count; }
  int32_t GetRecordCount() const override { return m_iRecordCount; }
  void SetKeyNames(const std::vector<String>& names) override { m_vKeyNames = names; }
  void GetKeyNames(std::vector<String>& names) const override { names = m_vKeyNames; }
  void SetFavorites(const std::vector<String>& ids) override { m_vFavorites = ids; }
  void GetFavorites(std::vector<String>& ids) const override { ids = m_vFavorites; }
  void MarkFavorites() override;
  bool IsFavorite(const String& id) const override;

  // The custom page size of the settings turned to the medium's feed edge and
  // fitted to the page custom-size limits; false when the list has none.
  bool NormalizeCustomSize(int index, KeyValuePairList& settings) const;
  // Width and height in thousandths of a point; false when they do not fit.
  bool OrientCustomSize(int index, int32_t& width, int32_t& height) const;
  const std::vector<String>& GetSizeConstraintKeys(int index) const { return m_vSizeConstraintKeys.at(index); }

 private:
  void Load(const ZQCatalogSource& next, std::size_t count, bool take);
  const Entry* Find(const String& id) const;
  // The value of the entry's first attribute of the name; none.
  const String* Attribute(const Entry& e, const String& name, bool noCase) const;
  void CollectConflicts(const Entry& e, KeyValuePairList& settingConflicts, KeyValuePairList& sizeConflicts) const;
  void ConstrainEntry(int index, bool blockOutOfRange);

  ZQControlInfo* m_pOwner;
  std::vector<StringPair> m_vColumns;
  std::vector<Entry> m_vEntries;
  std::vector<String> m_vAttributeNames;
  // The first entry of each id, by the id's text in m_vEntries.
  std::unordered_map<std::wstring_view, int, ZQTextViewHash> m_mapEntryIndex;
  std::vector<ZQOption*> m_vIdOptions;
  // Whether the options were made from the entries' choices.
  bool m_bIdChoicesMade = false;
  std::vector<std::vector<String>> m_vSizeConstraintKeys;
  bool m_bFiltered = false;
  bool m_bPerSettingCheck = false;
  int32_t m_iRecordCount = 0;
  std::vector<String> m_vKeyNames;
  std::vector<String> m_vFavorites;
};
