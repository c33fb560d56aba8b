// What the adapter's blocking requests share: text conversions, bounded
// copies into fixed buffers, the device-name lists, a temporary localisation
// session, the connection timeout held for one call, and attribute records the
// adapter builds for client calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "corvane/cxp10.h"
#include "framework/String.h"

namespace zqn_ap_internal_framework {

// Text from and to the client library.
String FromUtf8(const char* text);
// Strict UTF-8 (empty when a character cannot be encoded).
inline std::string ToUtf8(const String& text) { return text.ToStdString(); }
// A local file path as the client library and the file system take it
// (UTF-8), and back. Every local path goes through these.
std::string LocalPathText(const String& path);
String LocalPathFromText(const char* text);
String FromSystemText(const char* text);  // the system code page
String FromLocaleText(const char* text);  // the encoding of the C locale
std::string ToSystemText(const String& text);
// A text of at most `size` bytes that need not end with a NUL (a job-id buffer).
String FromUtf8Bounded(const char* text, std::size_t size);

// Copies text into a buffer of `size` bytes: at most size-1 bytes (never
// splitting a UTF-8 sequence) and a NUL. Returns the bytes copied.
std::size_t CopyBounded(char* buffer, std::size_t size, const std::string& text);
// Appends text to the NUL-terminated contents of such a buffer, bounded alike.
void AppendBounded(char* buffer, std::size_t size, const std::string& text);

// The device names of a connection, freed as the library asks: the plain list
// with corvane_free, the pretty list with freeStringList.
class CDeviceNames {
 public:
  CDeviceNames(CorvaneConnection* handle, bool pretty);
  ~CDeviceNames();
  CDeviceNames(const CDeviceNames&) = delete;
  CDeviceNames& operator=(const CDeviceNames&) = delete;
  int Result() const { return m_result; }
  bool Ok() const { return m_result == 0 && m_names; }
  int32_t Count() const { return m_count; }
  // The name at an index (the first when `firstWhenOutside` and the index is
  // outside the list); empty without one. Names are cut to 255 bytes.
  std::string At(int index, bool firstWhenOutside = false) const;

 private:
  char** m_names = nullptr;
  int32_t m_count = 0;
  int m_result = 0;
  bool m_pretty;
};

// A localisation session of one call: opened with a locale and "UTF8", closed
// at the end while the connection handle is valid.
class CTemporaryLocale {
 public:
  CTemporaryLocale(CorvaneConnection* handle, int device, const std::string& locale);
  ~CTemporaryLocale();
  CTemporaryLocale(const CTemporaryLocale&) = delete;
  CTemporaryLocale& operator=(const CTemporaryLocale&) = delete;
  int Result() const { return m_result; }
  bool IsOpen() const { return m_result == 0; }
  CorvaneLocaleSession* Session() { return &m_session; }

 private:
  CorvaneConnection* m_handle;
  CorvaneLocaleSession m_session{};
  int m_result;
};

// A resource session of one call, closed at the end when it opened.
class CResourceSession {
 public:
  explicit CResourceSession(CorvaneConnection* handle);
  ~CResourceSession();
  CResourceSession(const CResourceSession&) = delete;
  CResourceSession& operator=(const CResourceSession&) = delete;
  int Result() const { return m_result; }
  CorvaneSession* Get() { return &m_session; }

 private:
  CorvaneSession m_session{};
  int m_result;
};

// Sets a connection's timeout for one call and restores the previous one.
class CTimeoutScope {
 public:
  CTimeoutScope(CorvaneConnection* handle, int32_t seconds);
  ~CTimeoutScope();
  CTimeoutScope(const CTimeoutScope&) = delete;
  CTimeoutScope& operator=(const CTimeoutScope&) = delete;

 private:
  CorvaneConnection* m_handle;
  int32_t m_previous = 0;
  bool m_restore = false;
};

// An attribute record the adapter builds for a client call (selections,
// attribute writes, preset records). Its arrays and texts come from the
// client library's allocator (corvane_calloc) and go back to it (corvane_free)
// with the record.
class CClientRecord {
 public:
  CClientRecord() = default;
  ~CClientRecord();
  CClientRecord(const CClientRecord&) = delete;
  CClientRecord& operator=(const CClientRecord&) = delete;

  void Add(const std::string& name, const std::string& value, unsigned char flag = 0);
  // An entry whose value pointer is null.
  void AddWithoutValue(const std::string& name);
  // An entry with a nested record (owned by this one), returned to fill.
  CClientRecord& AddNested(const std::string& name, const std::string& value);
  void SetValue(std::size_t index, const std::string& value);
  std::size_t Size() const { return m_entries.size(); }
  // The record in the client's layout; rebuilt when entries changed.
  CorvaneKeyList* Get();
  // Null when the record has no entries.
  CorvaneKeyList* GetOrNull() { return m_entries.empty() ? nullptr : Get(); }

 private:
  struct Entry {
    std::string name;
    std::string value;
    bool hasValue = true;
    unsigned char flag = 0;
    std::unique_ptr<CClientRecord> nested;
  };
  void FreeArrays();
  std::vector<Entry> m_entries;
  CorvaneKeyList m_list{};
  bool m_built = false;
};

// A text made with corvane_calloc (the caller frees it with corvane_free).
char* ClientText(const std::string& text);

}  // namespace zqn_ap_internal_framework
