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

bool EnsurePrivateFolder(const String& folder) {
  std::string path = folder.ToStdString();
  if (path.empty()) return false;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    if (::mkdir(path.c_str(), 0700) != 0) return false;
    if (::lstat(path.c_str(), &st) != 0) return false;
  }
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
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
