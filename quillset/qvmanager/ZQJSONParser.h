// Reads the simplified view's layout and icon files and the paper-catalog
// favourites file (JSON) into a settings model's records.
#pragma once

#include <cstdint>

#include "framework/String.h"

class ZQControlInfo;
class ZQOfficeCtlInfo;
class ZQPaperCatalogBase;
namespace Json {
class Value;
}

class ZQJSONParser {
 public:
  enum FileKind { kLayout = 0, kIcons = 1, kFavorites = 5 };
  static constexpr int32_t kFailed = static_cast<int32_t>(0x80000000u);

  // office and catalog: the model's office control information and paper
  // catalog, or null when it has none.
  ZQJSONParser(ZQControlInfo* model, ZQOfficeCtlInfo* office, ZQPaperCatalogBase* catalog)
      : m_pModel(model), m_pOffice(office), m_pCatalog(catalog) {}
  virtual ~ZQJSONParser() = default;

  // 0, or kFailed for a file that is missing, unreadable or not of its kind.
  int32_t ParseFile(const String& path, int32_t kind);
  int32_t ParseLayout(const std::string& text);
  int32_t ParseIcons(const std::string& text);
  int32_t ParseFavorites(const std::string& text);

 private:
  struct LayoutParts;
  int32_t ReadUILayout(const Json::Value& value, LayoutParts& parts);
  int32_t ReadOemAuth(const Json::Value& value, LayoutParts& parts);
  int32_t ReadControlOptionIcons(const Json::Value& value);
  int32_t ReadFavorites(const Json::Value& value);

  ZQControlInfo* m_pModel;
  ZQOfficeCtlInfo* m_pOffice;
  ZQPaperCatalogBase* m_pCatalog;
};
