// The paper catalog grouped in families: each entry is one stock (a family,
// chosen by "*ZQPCMID"), each with member sizes told apart by "*ZQSizeName".
#pragma once

#include <map>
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

  // Appends a member to the family with that id (made when missing, with
  // the member's settings as its own); its size name is its "*ZQSizeName".
  void AddMember(const String& familyId, const String& memberId, const KeyValuePairList& settings);
  const std::vector<Family>& GetFamilies() const { return m_vFamilies; }

  ZQControl* FindControl(const String& key) const override;
  void RebuildIdOptions() override;
  String GetEntryName(const String& id) const override;
  const std::vector<StringPair>& GetColumns() const override { return m_vColumns; }
  int GetEntryCount() const override { return static_cast<int>(m_vFamilies.size()); }
  ZQResult GetEntrySettings(const String& id, KeyValuePairList& out) const override;
  ZQResult GetEntryColorName(const String& id, String& out) const override;
  ZQResult GetEntrySettingValue(const String& id, const String& key, String& out) const override;
  ZQResult GetEntryAttribute(const String& id, const String& name, String& out) const override;
  bool IsEntryInTray(const String& id) const override;
  bool IsMemberInTray(const String& id) const override;
  ZQResult GetTableRows(ZQCatalogRows& rows) const override;
  ZQResult GetIdChoices(std::vector<StringPair>& choices) const override;
  void SetColumns(const std::vector<StringPair>& columns) override;
  void LoadEntries(std::map<String, PCMediaEntry*>& media) override;
  bool IsMemberConstrained(const String& id) const override;
  bool IsEntryConstrained(int position) const override;
  bool IsFamilyConstrained(int index) const override;
  ZQResult BuildConstraints() override { return BuildConstraintsWhile(nullptr, nullptr); }
  // Constraints between each family and the settings that conflict with
  // its settings; the callback is asked before each family.
  ZQResult BuildConstraintsWhile(ZQCatalogContinue callback, void* argument);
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
  void GetSizeText(const String& id, const String& memberId, String& sizeName) const override;
  void UpdateSelection(const String& id, const String& sizeName, String& memberId) const override;
  void GetFamily(const String& memberId, String& id) const override;
  ZQResult GetSizes(const String& id, const String& sizeName, KeyValuePairList& out) const override;
  void CollectSizeNames(KeyValuePairList& out) const override;
  ZQResult GetEntrySettingsFor(const String& memberId, KeyValuePairList& out, bool) const override;
  void SetRecordCount(int32_t count) override { m_iRecordCount = count; }
  int32_t GetRecordCount() const override { return m_iRecordCount; }
  void SetKeyNames(const std::vector<String>& names) override { m_vKeyNames = names; }
  void GetKeyNames(std::vector<String>& names) const override { names = m_vKeyNames; }
  ZQResult GetEntryForKey(const String& id, KeyValuePairList& out) const override;
  void SetFavorites(const std::vector<String>& ids) override { m_vFavorites = ids; }
  void GetFavorites(std::vector<String>& ids) const override { ids = m_vFavorites; }
  void MarkFavorites() override;
  bool IsFavorite(const String& id) const override;

 private:
  const Family* Find(const String& id) const;
  const Member* FindMemberRecord(const String& memberId) const;
  bool FilterSettings(KeyValuePairList& settings) const;

  ZQControlInfo* m_pOwner;
  std::vector<StringPair> m_vColumns;
  std::vector<Family> m_vFamilies;
  std::vector<ZQOption*> m_vIdOptions;
  std::vector<StringPair> m_vIdChoices;
  std::vector<std::vector<String>> m_vSizeConstraintKeys;
  bool m_bFiltered = false;
  bool m_bPerSettingCheck = false;
  bool m_bPaperSizeFlag = true;
  int32_t m_iRecordCount = 0;
  std::vector<String> m_vKeyNames;
  std::vector<String> m_vFavorites;
};
