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

 private:
  ZQControlInfo* m_pOwner;
  std::map<std::pair<String, String>, std::vector<StringPair>> m_mapMembers;
};
