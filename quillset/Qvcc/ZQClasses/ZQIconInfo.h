// Built-in table of the image ids of setting values.
#pragma once

#include <map>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

struct ZQIconEntry {
  String value;  // an option keyword, "*" for any value, or empty
  int32_t id = 0;
  ZQIconEntry() = default;
  ZQIconEntry(const String& v, int32_t i) : value(v), id(i) {}
};

class ZQIconInfo {
 public:
  ZQIconInfo();
  virtual ~ZQIconInfo() = default;

  // The entries of the key (after one alias replacement); ZQ_FAILED and the
  // list untouched when the table does not hold it.
  ZQResult GetIcons(const String& key, std::vector<ZQIconEntry>& icons) const;
  // The same entries in place: the table lives as long as the process.
  const std::vector<ZQIconEntry>* FindIcons(const String& key) const { return FindBuiltIn(key, m_pAliases); }
  // The entries of the built-in table for the key after one replacement
  // through aliases (null: none); null when the table does not hold it.
  static const std::vector<ZQIconEntry>* FindBuiltIn(const String& key, const std::vector<StringPair>* aliases);
  // (table key, alias key) pairs; the list must outlive the record.
  void SetAliases(const std::vector<StringPair>* aliases) { m_pAliases = aliases; }
  // The pairs given to SetAliases, never null: an empty list without them.
  const std::vector<StringPair>& GetAliases() const;
  std::size_t GetKeyCount() const { return m_pIcons->size(); }

 private:
  typedef std::map<String, std::vector<ZQIconEntry>, ZQKeyLess> IconMap;
  static const IconMap& BuiltInTable();

  const IconMap* m_pIcons;
  const std::vector<StringPair>* m_pAliases = nullptr;
};
