// The paper catalog grouped in families: each entry is one stock (a family,
// chosen by "*ZQPCMID"), each with member sizes told apart by "*ZQSizeName".
#pragma once

#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQPaperCatalogFamilyInfo : public ZQPaperCatalogBase {
 public:
  struct Member {
    String id;
    String name;
    KeyValuePairList columns;
    KeyValuePairList settings;  // its "*ZQSizeName" pair, when it has one, last
    bool inTray = false;
    bool favorite = false;
  };
  struct Family {
    String id;
    String name;
    KeyValuePairList columns;
    KeyValuePairList settings;  // as a member's
    std::vector<Member> members;
    bool inTray = false;
    int32_t number = -1;
    bool favorite = false;
  };

  explicit ZQPaperCatalogFamilyInfo(ZQControlInfo* owner) : m_pOwner(owner) {}
  // The indexes point into the families and the group map.
  ZQPaperCatalogFamilyInfo(const ZQPaperCatalogFamilyInfo&) = delete;
  ZQPaperCatalogFamilyInfo& operator=(const ZQPaperCatalogFamilyInfo&) = delete;

  // Appends a member to the family with that id (made when missing, with
  // the member's settings as its own); its size name is its "*ZQSizeName".
  void AddMember(const String& familyId, const String& memberId, const KeyValuePairList& settings);
  const std::vector<Family>& GetFamilies() const { return m_vFamilies; }

 protected:
  ZQControl* FindControl(const String& key) const override;

 public:
  void RebuildIdOptions() override;
  String GetEntryName(const String& id) const override;
  const std::vector<StringPair>& GetColumns() const override { return m_vColumns; }
  int GetEntryCount() const override { return static_cast<int>(m_vFamilies.size()); }
  ZQResult GetEntrySettings(const String& id, KeyValuePairList& out) const override;
  // The family's (or its member's) page size as "w h" in points, custom
  // sizes turned to the feed edge; the option name when the model does not
  // know the size.
  ZQResult GetEntryPageSize(const String& id, String& size, bool& custom, const String& memberId) const override;
  ZQResult GetEntryColorName(const String& id, String& out) const override;
  ZQResult GetEntrySettingValue(const String& id, const String& key, String& out) const override;
  ZQResult GetEntryAttribute(const String& id, const String& name, String& out) const override;
  bool GetMediaSetCount(const String& id, int32_t& count) const override;
  bool IsEntryInTray(const String& id) const override;
  bool IsMemberInTray(const String& id) const override;
  ZQResult GetTableRows(ZQCatalogRows& rows) const override;
  ZQResult GetIdChoices(std::vector<StringPair>& choices) const override;
  void SetColumns(const std::vector<StringPair>& columns) override;
  void LoadEntries(std::map<String, PCMediaEntry*>& media) override;
  void TakeEntries(const ZQCatalogSource& next, std::size_t count) override { Load(next, count, true); }
  bool IsMemberConstrained(const String& id) const override;
  bool IsEntryConstrained(int position) const override;
  bool IsFamilyConstrained(int index) const override;
  // Constraints between each family and the settings that conflict with
  // its settings; a family whose custom size the printer cannot take
  // constrains itself.
  ZQResult BuildConstraints() override { return RegisterConstraints(nullptr, nullptr, true); }
  // The same without the custom-size check, the callback asked before each
  // family.
  ZQResult BuildConstraintsWhile(ZQCatalogContinue callback, void* argument) {
    return RegisterConstraints(callback, argument, false);
  }
  String GetEntryId(int index) const override;
  String GetMemberId(int index) const override;
  int FindEntry(const String& id) const override;
  int FindMember(const String& id) const override;
  bool IsIdOptionsFiltered() const override { return m_bFiltered; }
  void FilterIdOptions(const std::vector<int>& memberPositions) override;
  ZQResult GetSettingKeys(KeyValuePairList& out) const override;
  bool IsLongEdgeFeed(int index, const String& memberId) const override;
  void SuspendSizeConstraints(bool suspend) override;
  void SetTrayIcons(const std::vector<StringPair>& icons) override;
  void GetTrayNumber(const String& id, int32_t& number) const override;
  int32_t GetTrayIcon(const String& id) const override;
  void SetPerSettingCheck(bool perSetting) override { m_bPerSettingCheck = perSetting; }
  void SetLoadFlag(bool flag) override { m_bPaperSizeFlag = flag; }
  bool IsEntryMediaKey(const String& key, const String& id) const override;
  void UpdateSizeNameChoices(const String& id, std::vector<String>& names, String& selected,
                             const String& printSize) const override;
  void FillSizeNameItems(ZQSizeNameItems& items, const String& id, const String& sizeName,
                         const String& printSize) const override;
  void GetSizeText(const String& id, const String& memberId, String& sizeName) const override;
  void UpdateSelection(const String& id, const String& sizeName, String& memberId) const override;
  void GetFamily(const String& memberId, String& id) const override;
  ZQResult GetSizes(const String& id, const String& sizeName, KeyValuePairList& out) const override;
  void CollectSizeNames(KeyValuePairList& out) const override;
  // The member's settings, its custom size turned; with normalise its user
  // and print sizes as the page size (also when it fails).
  ZQResult GetEntrySettingsFor(const String& memberId, KeyValuePairList& out, bool normalise) const override;
  void SetRecordCount(int32_t count) override { m_iRecordCount = count; }
  int32_t GetRecordCount() const override { return m_iRecordCount; }
  void SetKeyNames(const std::vector<String>& names) override { m_vKeyNames = names; }
  void GetKeyNames(std::vector<String>& names) const override { names = m_vKeyNames; }
  void SetGroups(const ZQCatalogGroups& groups) override;
  void GetGroups(ZQCatalogGroups& groups) const override { groups = m_mapGroups; }
  String FindGroup(const String& memberId) const override;
  // The server's member lists (family id -> member ids) become the group map.
  void SetValueLists(const ZQCatalogGroups& lists) { SetGroups(lists); }
  // Each family of the group map with ("*ZQPCMID", member) and ("*ZQSizeName",
  // its size name; empty when no loaded member has one) for every member.
  void FillGroupMap(std::map<String, KeyValuePairList>& groups) const;
  void ExportMemberSettings(std::map<String, KeyValuePairList>& out) const override;
  bool HasMatchingSize(const String& id, const StringPair& pair, bool bySize, const ZQCatalogSizeRange& width,
                       const ZQCatalogSizeRange& height, bool checkSize, const String& memberId) const override;
  void GetMatchingSizeNames(const String& id, const StringPair& pageSize, bool bySize, const ZQCatalogSizeRange& width,
                            const ZQCatalogSizeRange& height, bool checkSize,
                            std::vector<String>& names) const override;
  ZQResult GetEntryForKey(const String& id, KeyValuePairList& out) const override;
  void SetFavorites(const std::vector<String>& ids) override { m_vFavorites = ids; }
  void GetFavorites(std::vector<String>& ids) const override { ids = m_vFavorites; }
  void MarkFavorites() override;
  bool IsFavorite(const String& id) const override;
  void ApplyCustomSize(const String& id, KeyValuePairList& settings, const String& sizeName) const override;

  // The custom page size of the list (the custom option directly followed by
  // "*CustomPageSize") turned and fitted; false, list unchanged, when none.
  bool NormaliseCustomPageSize(int index, KeyValuePairList& settings, const String& memberId) const;
  // Width and height in thousandths of a point; false when they do not fit.
  bool OrientCustomSize(int index, int32_t& width, int32_t& height, const String& memberId) const;
  // Without a "*ZQUserPageSize" setting: user and print sizes become the
  // list's page size, their custom keys go.
  void NormaliseSizeKeys(KeyValuePairList& settings) const;
  // The same paper size within rounding to hundredths of an inch or a mm.
  bool AreSizesEquivalent(const String& a, const String& b) const { return AreSizesEquivalent(m_pOwner, a, b); }
  // The same with no record: it needs only the model, which it reads.
  static bool AreSizesEquivalent(const ZQControlInfo* model, const String& a, const String& b);

 private:
  // Where a member id is first found (its family, its place there and its
  // position in the whole list) and the last family that holds it.
  struct MemberPlace {
    int family = -1;
    int member = -1;
    int position = -1;
    int lastFamily = -1;
  };
  using TextIndex = std::unordered_map<std::wstring_view, int, ZQTextViewHash>;
  static std::wstring_view View(const String& text) { return std::wstring_view(text.wc_str(), text.length()); }
  // The indexes made again from the families, after they change.
  void Reindex();
  void Load(const ZQCatalogSource& next, std::size_t count, bool take);
  const MemberPlace* FindPlace(const String& memberId) const;
  // The family's member of that id; none.
  const Member* MemberOf(int family, const String& memberId) const;
  const Family* FindIndexed(const String& id) const;
  ZQResult RegisterConstraints(ZQCatalogContinue callback, void* argument, bool checkCustomSize);
  bool ReadSize(const String& text, int32_t& width, int32_t& height) const {
    return ReadSize(m_pOwner, text, width, height);
  }
  static bool ReadSize(const ZQControlInfo* model, const String& text, int32_t& width, int32_t& height);
  bool OrientForComparison(int index, const String& memberId, const String& size, bool custom, int32_t& width,
                           int32_t& height) const;
  bool FamilyHasEquivalentSize(const String& id, const String& pageSize, const String& memberId) const;
  bool MemberHasEquivalentSize(const String& id, const String& memberId, const String& pageSize) const;
  bool MemberInSizeRanges(int index, const String& memberId, const StringPair& pair, const ZQCatalogSizeRange& width,
                          const ZQCatalogSizeRange& height) const;
  bool MemberMatchesSizeRanges(const String& id, const String& memberId, const String& sizeName,
                               const StringPair& pair, const ZQCatalogSizeRange& width,
                               const ZQCatalogSizeRange& height, bool checkSize) const;
  const Family* Find(const String& id) const;
  const Member* FindMemberRecord(const String& memberId) const;
  bool FilterSettings(KeyValuePairList& settings) const;

  ZQControlInfo* m_pOwner;
  std::vector<StringPair> m_vColumns;
  std::vector<Family> m_vFamilies;
  // Each family by its id's text, each member id by its text (the first
  // member of the id), and the position of each family's first member.
  TextIndex m_mapFamilyIndex;
  std::unordered_map<std::wstring_view, MemberPlace, ZQTextViewHash> m_mapMemberIndex;
  std::vector<int> m_vFirstPositions;
  std::vector<ZQOption*> m_vIdOptions;
  std::vector<StringPair> m_vIdChoices;
  std::vector<std::vector<String>> m_vSizeConstraintKeys;
  bool m_bFiltered = false;
  bool m_bPerSettingCheck = false;
  bool m_bPaperSizeFlag = true;
  int32_t m_iRecordCount = 0;
  std::vector<String> m_vKeyNames;
  std::vector<String> m_vFavorites;
  ZQCatalogGroups m_mapGroups;
  // The first group of the map that lists each member id.
  std::unordered_map<std::wstring_view, const String*, ZQTextViewHash> m_mapGroupOf;
};
