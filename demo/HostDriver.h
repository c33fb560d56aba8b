// A driver host's view of libqv2.so: the library loaded by absolute path
// (dlopen, RTLD_NOW) and its exports looked up by name, typed by the public
// header. Nothing else of the library is reached. Also the host's helpers
// for UTF-16 at the border and for key/value arrays the host builds.
#pragma once

#include <dlfcn.h>

#include <map>
#include <string>
#include <vector>

#include "qv2/qv2.h"

namespace qvhost {

// The server-data exports a host calls (SDMExports.h declares them inside
// the library; a host only has the records).
typedef int32_t (*SDMInitializeFn)(const SDMConnectParams*, SDMFuncList*, SDMInitStatus*, void**);
typedef int32_t (*SDMTerminateFn)(void*);
typedef int32_t (*SDMAllocateFuncListFn)(SDMFuncList**);
typedef int32_t (*SDMDeAllocateFuncListFn)(SDMFuncList**);

class Library {
 public:
  // False, with the loader's message in Error(), when the path is not
  // absolute or the library does not load.
  bool Load(const std::string& absolutePath);
  void Unload();
  ~Library() { Unload(); }
  const std::string& Error() const { return m_error; }
  void* Symbol(const char* name) const { return m_handle ? dlsym(m_handle, name) : nullptr; }
  template <typename F> F* Get(const char* name) const { return reinterpret_cast<F*>(Symbol(name)); }

 private:
  void* m_handle = nullptr;
  std::string m_error;
};

// The export of that name with the type the header declares for it.
#define QVHOST_FN(lib, name) ((lib).Get<decltype(name)>(#name))

std::u16string U16(const std::string& utf8);
std::string Utf8(const QVChar16* text);

// A key/value array built with the library's allocator (QV1_1Alloc), as the
// exports expect; released with QV1_1Free.
KeyValueArray* MakeArray(const Library& lib, const std::vector<std::pair<std::string, std::string>>& pairs);
// Releases an array made by MakeArray: each text, the pairs, the header.
void FreeArray(const Library& lib, KeyValueArray*& array);
// The array's pairs (UTF-8), then the array released with QV1_1Free (an
// array the library made, which owns its texts).
std::map<std::string, std::string> TakeArray(const Library& lib, KeyValueArray*& array);
// A text made with QV1_1Alloc.
QVChar16* MakeText(const Library& lib, const std::string& utf8);

// Server data for a simulated server through the library's own SDM exports:
// the table and the session handle, ready when Start returns true.
class ServerData {
 public:
  explicit ServerData(const Library& lib) : m_lib(lib) {}
  ~ServerData() { Stop(); }
  // Connects as the user and waits up to `seconds` for the data.
  bool Start(const std::string& address, const std::string& user, const std::string& password,
             const std::string& folder, int seconds, std::string& error);
  void Stop();
  SDMFuncList* Table() const { return m_table; }
  // The table's refresh entry (offset 160), as the 50-second poll ends: the
  // server's data read again and handed to the library; its status, -1
  // without the entry.
  int32_t Refresh() const;

 private:
  const Library& m_lib;
  SDMFuncList* m_table = nullptr;
  void* m_handle = nullptr;
};

}  // namespace qvhost
