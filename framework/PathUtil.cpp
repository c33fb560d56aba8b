#include "framework/PathUtil.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace zqn_ap_internal_framework {

bool IsSinglePathComponent(const String& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (wxUniChar c : name) {
    wxUint32 v = c.GetValue();
    if (v == '/' || v == '\\' || v < 0x20 || v == 0x7F) return false;
  }
  return !name.ToStdString().empty();
}

bool FolderExists(const String& folder) {
  struct stat st;
  return ::stat(folder.ToStdString().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EnsurePrivateFolder(const String& folder, bool parents) {
  const std::string path = NativePath(folder);
  return !path.empty() && qvos::EnsurePrivateFolder(path, parents);
}

std::string NativePath(const String& path) {
  const wxScopedCharBuffer name = path.fn_str();
  return name.data() ? std::string(name.data(), name.length()) : std::string();
}

bool WritePrivateFile(const String& path, const std::string& bytes) {
  const std::string name = NativePath(path);
  return !name.empty() && qvos::WritePrivateFile(name, bytes);
}

bool ReadPlainFile(const String& path, std::string& bytes, std::size_t limit) {
  bytes.clear();
  const std::string name = NativePath(path);
  return !name.empty() && qvos::ReadPlainFile(name, bytes, limit);
}

bool RemovePlainFile(const String& path) {
  const std::string name = NativePath(path);
  return !name.empty() && qvos::RemovePlainFile(name);
}

bool IsPlainFile(const String& path) {
  const std::string name = NativePath(path);
  return !name.empty() && qvos::IsPlainFile(name);
}

namespace {
void RemovePath(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    if (DIR* dir = ::opendir(path.c_str())) {
      while (struct dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        RemovePath(path + "/" + name);
      }
      ::closedir(dir);
    }
    ::rmdir(path.c_str());
  } else {
    ::unlink(path.c_str());
  }
}
}  // namespace

void RemoveTree(const String& folder) {
  std::string path = folder.ToStdString();
  if (!path.empty()) RemovePath(path);
}

}  // namespace zqn_ap_internal_framework
