// Paper-catalog families: the settings of a catalog entry in each of its sizes.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQControlInfo;

class ZQPaperCatalogFamilyInfo {
 public:
  explicit ZQPaperCatalogFamilyInfo(ZQControlInfo* owner) : m_pOwner(owner) {}
  virtual ~ZQPaperCatalogFamilyInfo() = default;

  void SetMemberSettings(const String& familyId, const String& sizeName, const std::vector<StringPair>& settings) {
    m_mapMembers[std::make_pair(familyId, sizeName)] = settings;
  }
  // Appends the settings of the family's member in that size; ZQ_FAILED when
  // the catalog does not know it.
  ZQResult GetMemberSettingsBySize(const String& familyId, const String& sizeName,
                                   std::vector<StringPair>& settings) const {
    auto it = m_mapMembers.find(std::make_pair(familyId, sizeName));
    if (it == m_mapMembers.end()) return ZQ_FAILED;
    settings.insert(settings.end(), it->second.begin(), it->second.end());
    return ZQ_OK;
  }

  // A member of a family, in catalog order; its size name is its settings'
  // "*ZQSizeName".
  void AddMember(const String& familyId, const String& memberId, const std::vector<StringPair>& settings) {
    m_vMembers.push_back(Member{familyId, memberId, settings});
    SetMemberSettings(familyId, FindPairValue(settings, L"*ZQSizeName"), settings);
  }
  bool HasMembers() const { return !m_vMembers.empty(); }
  // "-1" for the custom size name; the first member of the family with the
  // size name otherwise. The out text stays as it was when none has it.
  void GetMemberId(const String& familyId, const String& sizeName, String& memberId) const {
    if (sizeName == L"custom_size_overide") {
      memberId = L"-1";
      return;
    }
    for (const Member& m : m_vMembers)
      if (m.familyId == familyId && FindPairValue(m.settings, L"*ZQSizeName") == sizeName) {
        memberId = m.memberId;
        return;
      }
  }
  void GetFamilyId(const String& memberId, String& familyId) const {
    for (const Member& m : m_vMembers)
      if (m.memberId == memberId) {
        familyId = m.familyId;
        return;
      }
  }
  void GetMemberSizeName(const String& familyId, const String& memberId, String& sizeName) const {
    for (const Member& m : m_vMembers)
      if (m.familyId == familyId && m.memberId == memberId) {
        sizeName = FindPairValue(m.settings, L"*ZQSizeName");
        return;
      }
  }
  // Appends the settings of the member with that id; ZQ_FAILED for none.
  ZQResult GetMemberSettings(const String& memberId, std::vector<StringPair>& settings) const {
    for (const Member& m : m_vMembers)
      if (m.memberId == memberId) {
        settings.insert(settings.end(), m.settings.begin(), m.settings.end());
        return ZQ_OK;
      }
    return ZQ_FAILED;
  }
  // ("*ZQSizeName", size name) of every member in order.
  void GetAllSizeNamePairs(std::vector<StringPair>& out) const {
    for (const Member& m : m_vMembers) out.push_back(StringPair(L"*ZQSizeName", FindPairValue(m.settings, L"*ZQSizeName")));
  }

 private:
  struct Member {
    String familyId;
    String memberId;
    std::vector<StringPair> settings;
  };
  std::vector<Member> m_vMembers;

  ZQControlInfo* m_pOwner;
  std::map<std::pair<String, String>, std::vector<StringPair>> m_mapMembers;
};
