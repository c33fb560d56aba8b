/*
 * Loads a shared library by path, carries text and key/value arrays over its border in memory from
 * the library's own allocator, and runs a server-data session through its exports. Text goes in
 * through U16 and MakeText, arrays through MakeArray, and answers come back as a map through
 * TakeArray. Release goes through the exports too, so the Library must stay loaded until the last
 * block, array and session is gone: Start, Refresh, Stop, then Unload.
 */
#include "demo/HostDriver.h"

#include "platform/text/Utf8Append.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>

namespace qvhost {

// Unloads first, so a failed load leaves no library. The slash is required because dlopen searches
// the system's folders for a bare name. RTLD_NOW makes an unresolved function fail here, not at a
// later call.
bool Library::Load(const std::string& absolutePath) {
  Unload();
  if (absolutePath.empty() || absolutePath[0] != '/') {
    m_error = "not an absolute path: " + absolutePath;
    return false;
  }
  m_handle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle) {
    const char* e = dlerror();
    m_error = e ? e : "dlopen failed";
    return false;
  }
  return true;
}

void Library::Unload() {
  if (m_handle) dlclose(m_handle);
  m_handle = nullptr;
}

// The lead byte gives the number of continuation bytes, each adding six bits: C3 A9 gives 3, then
// (3 << 6) | 0x29 = E9. From 0x10000 on, a surrogate pair is written: 1F600 less 0x10000 is F600,
// giving D83D DE00.
std::u16string U16(const std::string& utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = utf8[i];
    uint32_t cp = c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) cp = c & (0x3F >> extra);
    ++i;
    for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) cp = (cp << 6) | (utf8[i] & 0x3F);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf8(const QVChar16* text) {
  std::string out;
  for (; text && *text; ++text) {
    uint32_t cp = *text;
    // At the end of the text text[1] is the terminator, which fails the test, so a last high
    // surrogate is passed on alone.
    if (cp >= 0xD800 && cp < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[1] - 0xDC00);
      ++text;
    }
    qvtext::AppendUtf8(out, cp);
  }
  return out;
}

QVChar16* MakeText(const Library& lib, const std::string& utf8) {
  const std::u16string text = U16(utf8);
  void* block = nullptr;
  // One unit more than the text, for the terminator; an empty text still gets a block.
  if (QVHOST_FN(lib, QV1_1Alloc)(&block, (text.size() + 1) * sizeof(QVChar16)) != 0) return nullptr;
  std::memcpy(block, text.c_str(), (text.size() + 1) * sizeof(QVChar16));
  return static_cast<QVChar16*>(block);
}

KeyValueArray* MakeArray(const Library& lib, const std::vector<std::pair<std::string, std::string>>& pairs) {
  auto alloc = QVHOST_FN(lib, QV1_1Alloc);
  void* header = nullptr;
  if (alloc(&header, sizeof(KeyValueArray)) != 0) return nullptr;
  auto* array = static_cast<KeyValueArray*>(header);
  array->count = 0;
  array->pairs = nullptr;
  if (pairs.empty()) return array;
  void* block = nullptr;
  if (alloc(&block, pairs.size() * sizeof(SDMKeyValue)) != 0) return array;
  array->pairs = static_cast<SDMKeyValue*>(block);
  for (const auto& p : pairs) {
    array->pairs[array->count].key = MakeText(lib, p.first);
    array->pairs[array->count].value = MakeText(lib, p.second);
    ++array->count;
  }
  return array;
}

void FreeArray(const Library& lib, KeyValueArray*& array) {
  if (!array) return;
  auto release = QVHOST_FN(lib, QV1_1Free);
  // Texts go before the pairs block, which holds the pointers to them.
  for (uint64_t i = 0; array->pairs && i < array->count; ++i) {
    void* key = array->pairs[i].key;
    void* value = array->pairs[i].value;
    release(&key);
    release(&value);
  }
  void* pairs = array->pairs;
  release(&pairs);
  void* header = array;
  release(&header);
  array = nullptr;
}

std::map<std::string, std::string> TakeArray(const Library& lib, KeyValueArray*& array) {
  std::map<std::string, std::string> out;
  if (!array) return out;
  // A key that occurs twice keeps its last value. The copies must be made before the release
  // below.
  for (uint64_t i = 0; array->pairs && i < array->count; ++i)
    out[Utf8(array->pairs[i].key)] = Utf8(array->pairs[i].value);
  void* block = array;
  QVHOST_FN(lib, QV1_1Free)(&block);
  array = nullptr;
  return out;
}

bool ServerData::Start(const std::string& address, const std::string& user, const std::string& password,
                       const std::string& folder, int seconds, std::string& error) {
  auto allocate = m_lib.Get<std::remove_pointer_t<SDMAllocateFuncListFn>>("SDMAllocateFuncList");
  auto initialize = m_lib.Get<std::remove_pointer_t<SDMInitializeFn>>("SDMInitialize");
  if (!allocate || !initialize) {
    error = "the library lacks the server-data exports";
    return false;
  }
  if (allocate(&m_table) != 0 || !m_table) {
    error = "no entry table";
    return false;
  }
  std::memset(m_table, 0, sizeof *m_table);
  m_table->version = 25;
  SDMConnectParams p;
  // Zeroed first and filled to one byte short of each field, so a longer text is cut but still
  // terminated.
  std::memset(&p, 0, sizeof p);
  std::strncpy(p.server, address.c_str(), sizeof p.server - 1);
  std::strncpy(p.userName, user.c_str(), sizeof p.userName - 1);
  std::strncpy(p.password, password.c_str(), sizeof p.password - 1);
  std::strncpy(p.tempFolder, folder.c_str(), sizeof p.tempFolder - 1);
  std::strncpy(p.locale, "en", sizeof p.locale - 1);
  std::strncpy(p.encoding, "ISO8859_1", sizeof p.encoding - 1);
  p.dataFlags = SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS;
  p.requestLimit = 64;
  SDMInitStatus status{};
  const int32_t rc = initialize(&p, m_table, &status, &m_handle);
  if (rc != 0 || !m_handle) {
    error = "SDMInitialize answered " + std::to_string(rc);
    return false;
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // Done when the worker has cleared its busy mark after a final progress.
  auto done = [&] {
    const int32_t progress = __atomic_load_n(&status.progress, __ATOMIC_ACQUIRE);
    return __atomic_load_n(&status.busy, __ATOMIC_ACQUIRE) == 0 && (progress == 100 || progress == -1);
  };
  while (!done()) {
    // Tested after done(), so data that has arrived counts even past the deadline.
    if (std::chrono::steady_clock::now() > end) {
      error = "the server data did not arrive in time";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A progress of -1 ends the wait too; only 100 is success.
  if (status.progress != 100) {
    error = "the server data failed: " + std::to_string(status.result);
    return false;
  }
  return true;
}

int32_t ServerData::Refresh() const {
  constexpr std::size_t kRefreshOffset = 160;
  constexpr std::size_t kFirstEntry = offsetof(SDMFuncList, entries);
  if (!m_table || m_table->version < 1) return -1;
  // The byte offset becomes an index into entries. The call takes the table's own handle, not
  // m_handle.
  auto refresh = reinterpret_cast<int32_t (*)(void*)>(m_table->entries[(kRefreshOffset - kFirstEntry) / sizeof(void*)]);
  return refresh ? refresh(m_table->handle) : -1;
}

// Also clears up after a failed Start, which leaves its table and handle in place. The session
// ends before the table it was given. Nulling both lets the destructor follow an explicit Stop.
void ServerData::Stop() {
  if (m_handle) m_lib.Get<std::remove_pointer_t<SDMTerminateFn>>("SDMTerminate")(m_handle);
  m_handle = nullptr;
  if (m_table) m_lib.Get<std::remove_pointer_t<SDMDeAllocateFuncListFn>>("SDMDeAllocateFuncList")(&m_table);
  m_table = nullptr;
}

}  // namespace qvhost
