/*
 * Finds the file and folder of the module that holds an address, and wraps a dlopen handle in an
 * object that owns it. The lookups report failure as an empty string, Load as false with the
 * reason kept for Error. A handle has one owner: moves empty the source, and loading, move
 * assignment and destruction all release the old one through Unload.
 */
#include "platform/os/Module.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <utility>

namespace qvos {

wxString ModulePathOf(const void* address) {
  Dl_info info{};
  if (!address || dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname) return wxString();
  char resolved[PATH_MAX];
  if (!realpath(info.dli_fname, resolved)) return wxString();
  return wxString::FromUTF8(resolved);
}

wxString ModuleFolderOf(const void* address) {
  wxString path = ModulePathOf(address);
  if (path.empty()) return path;
  int slash = path.Find('/', true);
  if (slash == wxNOT_FOUND) return wxString();
  // Left(0) would be empty, which means unknown; "/usr/lib/a.so" has its last slash at 8 and gives
  // "/usr/lib".
  if (slash == 0) return "/";
  return path.Left(slash);
}

DynamicLibrary::~DynamicLibrary() { Unload(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : m_handle(other.m_handle), m_path(std::move(other.m_path)), m_error(std::move(other.m_error)) {
  other.m_handle = nullptr;
}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    Unload();
    m_handle = other.m_handle;
    m_path = std::move(other.m_path);
    m_error = std::move(other.m_error);
    other.m_handle = nullptr;
  }
  return *this;
}

bool DynamicLibrary::Load(const wxString& absolutePath) {
  // The old library goes even when the new path is then refused, and pointers got from Symbol go
  // with it.
  Unload();
  m_error.clear();
  if (absolutePath.empty() || absolutePath[0] != '/') {
    m_error = "refusing to load a library without an absolute path: " + absolutePath;
    return false;
  }
  m_handle = dlopen(absolutePath.utf8_str().data(), RTLD_NOW | RTLD_LOCAL);
  if (!m_handle) {
    const char* e = dlerror();
    m_error = e ? wxString::FromUTF8(e) : wxString("dlopen failed");
    return false;
  }
  m_path = absolutePath;
  return true;
}

void DynamicLibrary::Unload() {
  if (m_handle) dlclose(m_handle);
  m_handle = nullptr;
  m_path.clear();
}

void* DynamicLibrary::Symbol(const char* name) const {
  if (!m_handle || !name) return nullptr;
  return dlsym(m_handle, name);
}

}  // namespace qvos
