/*
 * Stores each distinct text once in a std::set and builds the key/value lists from pointers into
 * those sets. Set elements do not move when others are inserted, and nothing here erases one, so
 * the lists and the callers can hold the addresses while the dictionary exists. CDictionaryList
 * has no lock of its own; CDictionary takes m_lock around its use.
 */
#include "framework/Dictionary.h"

#include "framework/ResultCodes.h"

namespace zqn_ap_internal_framework {

// Compares texts, not addresses, and stores the pointers alone, so both texts must outlive the
// list. Setting "a" to "1" and then to "2" leaves one pair, "2", at its first position.
int CDictionaryList::Set(const std::string* key, const String* value) {
  for (std::size_t i = 0; i < m_keys.size(); ++i) {
    if (*m_keys[i] == *key) {
      m_keys[i] = key;
      m_values[i] = value;
      return AP_OK;
    }
  }
  m_keys.push_back(key);
  m_values.push_back(value);
  return AP_OK;
}

int CDictionaryList::Find(const std::string& key, String& value) const {
  for (std::size_t i = 0; i < m_keys.size(); ++i) {
    if (*m_keys[i] == key) {
      value = *m_values[i];
      return AP_OK;
    }
  }
  return AP_ERROR_ATTRIBUTE_KEY_NOT_FOUND;
}

int CDictionaryList::FindKey(const String& value, std::string& key) const {
  for (std::size_t i = 0; i < m_values.size(); ++i) {
    if (*m_values[i] == value) {
      key = *m_keys[i];
      return AP_OK;
    }
  }
  return AP_ERROR_ATTRIBUTE_KEY_NOT_FOUND;
}

const std::string* CDictionary::InternText(const std::string& text) {
  // Needs no lock, since m_emptyNarrow is const.
  if (text.empty()) return &m_emptyNarrow;
  std::lock_guard<std::mutex> guard(m_lock);
  return &*m_narrowTexts.insert(text).first;
}

// The caller must hold m_lock. For a text already present, insert returns the existing element,
// which gives equal texts one address. Either output may be null.
void CDictionary::InternLocked(const std::string& key, const String& value,
                               const std::string** keyOut, const String** valueOut) {
  const std::string* k = &*m_narrowTexts.insert(key).first;
  const String* v = &*m_wideTexts.insert(value).first;
  if (keyOut) *keyOut = k;
  if (valueOut) *valueOut = v;
}

int CDictionary::InternPair(const std::string& key, const String& value,
                            const std::string** keyOut, const String** valueOut) {
  std::lock_guard<std::mutex> guard(m_lock);
  InternLocked(key, value, keyOut, valueOut);
  return AP_OK;
}

int CDictionary::Add(const std::string& context, const std::string& key, const String& value,
                     const std::string** keyOut, const String** valueOut) {
  std::lock_guard<std::mutex> guard(m_lock);
  const std::string* k = nullptr;
  const String* v = nullptr;
  InternLocked(key, value, &k, &v);
  // operator[] creates the context with its first pair.
  if (context.empty())
    m_global.Set(k, v);
  else
    m_contexts[context].Set(k, v);
  if (keyOut) *keyOut = k;
  if (valueOut) *valueOut = v;
  return AP_OK;
}

int CDictionary::AddGlobal(const std::string& key, const String& value,
                           const std::string** keyOut, const String** valueOut) {
  return Add(std::string(), key, value, keyOut, valueOut);
}

int CDictionary::Find(const std::string& key, String& value) const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_global.Find(key, value);
}

int CDictionary::FindInContext(const std::string& context, const std::string& key,
                               String& value) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_contexts.find(context);
  // A missing context and a missing key give different errors, and the global pairs are not
  // searched as a fallback.
  if (it == m_contexts.end()) return AP_ERROR_CONTEXT_KEY_NOT_FOUND;
  return it->second.Find(key, value);
}

}  // namespace zqn_ap_internal_framework
