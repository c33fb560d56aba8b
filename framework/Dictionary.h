// The process-wide attribute dictionary: interns texts (equal texts share one
// stored copy whose address never changes, so interned texts compare by
// pointer) and keeps key/value pairs, globally or per context key. Every
// operation holds the dictionary's lock; returned pointers need none.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "framework/String.h"

namespace zqn_ap_internal_framework {

// Pairs in insertion order: interned narrow keys and interned wide values.
class CDictionaryList {
 public:
  // Replaces the pair whose key text equals the key's text, else appends.
  int Set(const std::string* key, const String* value);
  // 0 and the value of the first pair with that key; AP_ERROR_ATTRIBUTE_KEY_NOT_FOUND when none.
  int Find(const std::string& key, String& value) const;
  // 0 and the key of the first pair with that value; AP_ERROR_ATTRIBUTE_KEY_NOT_FOUND when none.
  int FindKey(const String& value, std::string& key) const;
  std::size_t Size() const { return m_keys.size(); }

 private:
  std::vector<const std::string*> m_keys;
  std::vector<const String*> m_values;
};

class CDictionary {
 public:
  static CDictionary* Instance() { return CProcessSingleton<CDictionary>::Instance(); }
  static void MakeInstance() { CProcessSingleton<CDictionary>::MakeInstance(); }
  // Destroys the dictionary when it exists; true when it did.
  static bool DestroyInstance() { return CProcessSingleton<CDictionary>::Destroy(); }

  // The interned copy; the empty text gives the shared empty text.
  const std::string* InternText(const std::string& text);
  int InternPair(const std::string& key, const String& value, const std::string** keyOut,
                 const String** valueOut);
  // An empty context key stores the pair globally.
  int Add(const std::string& context, const std::string& key, const String& value,
          const std::string** keyOut, const String** valueOut);
  int AddGlobal(const std::string& key, const String& value, const std::string** keyOut,
                const String** valueOut);
  int Find(const std::string& key, String& value) const;
  // AP_ERROR_CONTEXT_KEY_NOT_FOUND when the context does not exist.
  int FindInContext(const std::string& context, const std::string& key, String& value) const;

  const std::string* EmptyText() const { return &m_emptyNarrow; }

 private:
  friend class CProcessSingleton<CDictionary>;
  CDictionary() = default;
  ~CDictionary() = default;

  void InternLocked(const std::string& key, const String& value, const std::string** keyOut,
                    const String** valueOut);

  mutable std::mutex m_lock;
  std::map<std::string, CDictionaryList> m_contexts;
  CDictionaryList m_global;
  std::set<std::string> m_narrowTexts;
  std::set<String> m_wideTexts;
  const std::string m_emptyNarrow;
  const String m_emptyWide{};
};

}  // namespace zqn_ap_internal_framework
