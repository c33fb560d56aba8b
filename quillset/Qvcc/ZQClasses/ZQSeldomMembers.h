// The members of a settings model that most descriptions and hosts leave
// empty (ZQControlInfo::Seldom).
#pragma once

#include <map>
#include <set>
#include <vector>

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQServerRecord.h"

class ZQControlInfo;

// The members of a model that most descriptions and hosts leave empty, kept in
// one record that the model makes when one of them is first written.
class ZQSeldomMembers {
 public:
  std::vector<StringPair> m_szCDIHelpKeyValues;
  std::vector<StringPair> m_szMMSettings;
  std::vector<std::vector<StringPair>> m_vecExtraConditionLists;
  std::vector<std::vector<StringPair>> m_vecExtraConditionResults;
  std::vector<bool> m_vecExtraConditionFlags;
  std::map<String, std::vector<StringPair>> m_mapSettingsSnapshots;
  std::vector<StringPair> m_szExtraConstraintConditions;
  std::vector<StringPair> m_szConstraintControlOptions;
  std::vector<StringPair> m_szCustomPageSizeMaps;
  std::vector<StringPair> m_szPendingKeyValues;
  // N-colour options by name, as the server object hands them over.
  std::map<String, ZQServerRecord> m_mapServerRecords;
  std::map<String, std::vector<StringPair>> m_mapServerKeyLists;
  std::vector<StringPair> m_szDynamicOptions;
  std::vector<String> m_vecDynamicOptionKeys;
  std::vector<StringPair> m_szDynamicKeyValues;
  std::set<String> m_setLockedTabs;
  std::set<String> m_setHiddenTabs;
  std::set<String> m_setInitiallyLockedTabs;
  std::set<String> m_setInitiallyHiddenTabs;
  std::map<String, std::vector<StringPair>> m_mapOptionMarkers;  // key -> (option, marker)
  KeyValuePairList m_szColourDefaults;
  KeyValuePairList m_szColourProperties;

 private:
  friend class ZQControlInfo;
  // The password cipher's texts (ZQControlInfo::SetEncryptKeys).
  String m_strEncryptKey;
  String m_strEncryptIV;
};
