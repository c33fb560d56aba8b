/*
 * Looks up localised texts in two maps, each behind its own lock, and asks the print server's
 * function table for a text with a context that is not yet held. GetStrings goes through
 * GetContextString pair by pair, and that falls back to GetString when the context is empty.
 * FetchContextStrings does the request and touches no cache, leaving the storing to its caller,
 * which holds contextLock meanwhile.
 */
#include "quillset/qvmanager/TolvaLocaleResource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/text/Utf16.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerTable.h"

using namespace qvmgr;

// Strings that compare equal must give the same UTF-16 units here, or the maps would miss entries
// they hold.
std::size_t TolvaTextHash::operator()(const String& s) const {
  std::u16string units = qvtext::ToUtf16(s);
  return std::hash<std::u16string>()(units);
}

TolvaLocaleResource::TolvaLocaleResource(QVServer* server) : m_cache(new LocaleStringCache) {
  m_cache->owner = this;
  m_cache->server = server;
}

// No lock is taken, so no other thread may still be using the object.
TolvaLocaleResource::~TolvaLocaleResource() {
  m_cache->context.clear();
  m_cache->plain.clear();
}

std::vector<String> TolvaLocaleResource::GetLanguages() { return {}; }

String TolvaLocaleResource::GetString(const String& key) {
  {
    // Known keys need only the shared lock, so readers do not hold each other up. It is released
    // at the end of the block, because a shared_mutex cannot be upgraded and taking the exclusive
    // lock on top would deadlock.
    std::shared_lock<std::shared_mutex> read(m_cache->plainLock);
    auto it = m_cache->plain.find(key);
    if (it != m_cache->plain.end()) return it->second;
  }
  std::unique_lock<std::shared_mutex> write(m_cache->plainLock);
  // Another thread may have added the key between the two locks; emplace then leaves that entry
  // alone.
  m_cache->plain.emplace(key, String());
  return String();
}

String TolvaLocaleResource::GetContextString(const String& key, const String& context) {
  if (context.empty()) return GetString(key);
  // The exclusive lock covers lookup, request and storing, so two threads that miss the same text
  // cause one successful request. Nothing called during the request may come back here for a
  // context text, since the lock is not recursive.
  std::unique_lock<std::shared_mutex> guard(m_cache->contextLock);
  auto c = m_cache->context.find(context);
  if (c != m_cache->context.end()) {
    auto k = c->second.find(key);
    if (k != c->second.end()) return k->second;
  }
  std::vector<String> fetched = FetchContextStrings({context}, {key});
  String text = fetched.empty() ? String() : fetched[0];
  // An empty answer is not stored, so a failed request is tried again at the next call.
  if (!text.empty()) m_cache->context[context][key] = text;
  return text;
}

std::vector<String> TolvaLocaleResource::GetStrings(const std::vector<String>& contexts,
                                                    const std::vector<String>& keys) {
  std::vector<String> texts;
  const std::size_t n = std::min(contexts.size(), keys.size());
  for (std::size_t i = 0; i < n; ++i) texts.push_back(GetContextString(keys[i], contexts[i]));
  return texts;
}

std::vector<String> TolvaLocaleResource::FetchContextStrings(const std::vector<String>& contexts,
                                                             const std::vector<String>& keys) {
  std::vector<String> result;
  const SDMFuncList* table = m_cache->server ? m_cache->server->Table() : nullptr;
  auto get = TableEntry<zqsdm::kSlotGetLocalizedContextStrings, 18>(table);
  if (!get) return result;
  const std::size_t n = std::min(contexts.size(), keys.size());
  // The zeroed slots let the cleanup free every entry even when copying stops halfway. At least
  // one slot is requested because calloc may return null for size zero, which would look like a
  // failure.
  auto** keyArray = static_cast<QVChar16**>(std::calloc(n ? n : 1, sizeof(QVChar16*)));
  auto** contextArray = static_cast<QVChar16**>(std::calloc(n ? n : 1, sizeof(QVChar16*)));
  auto copy = [](const String& s) {
    std::u16string w = Wide(s);
    // The extra unit holds the terminator: "ab" takes three units.
    auto* c = static_cast<QVChar16*>(std::malloc((w.size() + 1) * sizeof(QVChar16)));
    if (c) std::memcpy(c, w.c_str(), (w.size() + 1) * sizeof(QVChar16));
    return c;
  };
  bool ok = keyArray && contextArray;
  for (std::size_t i = 0; ok && i < n; ++i) {
    keyArray[i] = copy(keys[i]);
    contextArray[i] = copy(contexts[i]);
    ok = keyArray[i] && contextArray[i];
  }
  if (ok) {
    QVChar16** texts = nullptr;
    // The count goes in as the number of pairs and is read back after the call, so the loop
    // follows what the server reports.
    int32_t count = static_cast<int32_t>(n);
    if (get(table->handle, 0, contextArray, keyArray, &texts, &count) == 0 && texts) {
      for (int32_t i = 0; i < count; ++i) result.push_back(TakeTableText(table, &texts[i]));
      FreeTableBlock(table, &texts);
    }
  }
  // The inputs came from calloc and malloc and go back through free, unlike the answer, which is
  // released through the table.
  for (std::size_t i = 0; i < n; ++i) {
    if (keyArray) std::free(keyArray[i]);
    if (contextArray) std::free(contextArray[i]);
  }
  std::free(keyArray);
  std::free(contextArray);
  return result;
}
