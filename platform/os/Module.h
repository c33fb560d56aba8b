// The folder of a loaded module and loading of shared libraries.
#pragma once

#include <string>

#include <wx/string.h>

namespace qvos {

// Absolute, resolved folder of the shared object (or program) that contains
// `address`, without a trailing separator; empty when it cannot be found.
wxString ModuleFolderOf(const void* address);
// Absolute resolved path of that module; empty when unknown.
wxString ModulePathOf(const void* address);

// A shared library loaded by absolute path (RTLD_NOW). Relative paths and bare
// names are refused so nothing is picked up from the current folder or the
// search path.
class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;

  bool Load(const wxString& absolutePath);
  void Unload();
  bool IsLoaded() const { return m_handle != nullptr; }
  void* Symbol(const char* name) const;
  template <typename F> F Function(const char* name) const {
    return reinterpret_cast<F>(Symbol(name));
  }
  const wxString& Error() const { return m_error; }
  const wxString& Path() const { return m_path; }

 private:
  void* m_handle = nullptr;
  wxString m_path;
  wxString m_error;
};

// ".so": the extension shared libraries carry here.
inline const char* SharedLibraryExtension() { return ".so"; }

}  // namespace qvos
