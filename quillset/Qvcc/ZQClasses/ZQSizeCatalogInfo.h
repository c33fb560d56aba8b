// The server's named paper sizes of a printer in user-page-size mode, with the
// page sizes of its printer description.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQControlInfo;

class ZQSizeCatalogInfo {
 public:
  explicit ZQSizeCatalogInfo(ZQControlInfo* owner) : m_pOwner(owner) {}
  virtual ~ZQSizeCatalogInfo() = default;

  // Replaces the entries; the keys' display order is the given list.
  void Load(const std::map<String, KeyValuePairList>& entries, const std::vector<String>& order);
  void Clear();
  void SetPrinterPageSizes(const std::vector<String>& names) { m_vPrinterPageSizes = names; }
  void SetPrinterPageSizes(std::vector<String>&& names) { m_vPrinterPageSizes = std::move(names); }
  const std::vector<String>& GetPrinterPageSizes() const { return m_vPrinterPageSizes; }
  // A second list of size names, kept beside the server's order.
  void SetNameList(const std::vector<String>& names) { m_vNameList = names; }
  const std::vector<String>& GetNameList() const { return m_vNameList; }
  void FillSizeList(KeyValuePairList& out, bool publishedOnly, bool withSameAsPageSize) const;
  String GetName(const String& key) const;
  String GetFeedDirection(const String& key) const;
  // "w h" in points; a long-edge-fed named size has its numbers exchanged.
  String GetPaperDimension(const String& key) const;
  bool IsCustomSize(const String& key) const;
  bool IsSizePublished(const String& key) const;
  bool IsKnownSize(const String& key) const;
  // The published size within three points each way (thousandths of a point).
  ZQResult FindSizeByDimensions(int32_t width, int32_t height, String& name) const;
  void SetSizePairs(const KeyValuePairList& pairs) { m_SizePairs = pairs; }
  const KeyValuePairList& GetSizePairs() const { return m_SizePairs; }
  static void Unquote(String& text);

 private:
  const KeyValuePairList* Entry(const String& key) const;

  std::map<String, KeyValuePairList> m_mapEntries;
  std::vector<String> m_vPrinterPageSizes;
  ZQControlInfo* m_pOwner;
  KeyValuePairList m_SizePairs;
  std::vector<String> m_vDisplayOrder;
  std::vector<String> m_vNameList;
};
