// The cache of texts that the print server localises, by key and by context.
// Misses with a context ask the server; answers stay for the server's life.
#pragma once

#include <memory>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "framework/String.h"

class QVServer;
class TolvaLocaleResource;

struct TolvaTextHash {
  std::size_t operator()(const String& s) const;
};

struct LocaleStringCache {
  std::shared_mutex plainLock;
  std::unordered_map<String, String, TolvaTextHash> plain;
  std::shared_mutex contextLock;  // held across the server request
  std::unordered_map<String, std::unordered_map<String, String, TolvaTextHash>, TolvaTextHash> context;
  TolvaLocaleResource* owner = nullptr;
  QVServer* server = nullptr;
};

class TolvaLocaleResource {
 public:
  explicit TolvaLocaleResource(QVServer* server);
  virtual ~TolvaLocaleResource();

  virtual std::vector<String> GetLanguages();
  virtual String GetString(const String& key);
  // One text per context; only as many as both lists have.
  virtual std::vector<String> GetStrings(const std::vector<String>& contexts, const std::vector<String>& keys);
  virtual String GetContextString(const String& key, const String& context);

 private:
  std::vector<String> FetchContextStrings(const std::vector<String>& contexts, const std::vector<String>& keys);
  std::unique_ptr<LocaleStringCache> m_cache;
};
