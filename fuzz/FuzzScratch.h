// The scratch files of a fuzz target: one private folder per process
// (mkdtemp below $TMPDIR or /tmp, mode 0700), each file removed once its
// input has run, and the folder with whatever is left in it when the process
// ends.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qvfuzz {

inline void RemoveScratchFolder(const std::string& folder) {
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") ::unlink((folder + "/" + name).c_str());
    }
    ::closedir(dir);
  }
  ::rmdir(folder.c_str());
}

inline std::string& ScratchFolderPath() {
  static std::string path;
  return path;
}

// The process's folder, made at the first call; the process aborts when it
// cannot be made.
inline const std::string& ScratchFolder(const char* prefix) {
  std::string& folder = ScratchFolderPath();
  if (folder.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
    if (!::mkdtemp(&pattern[0])) std::abort();
    folder = pattern;
    std::atexit([] { RemoveScratchFolder(ScratchFolderPath()); });
  }
  return folder;
}

// A file of the scratch folder that holds the bytes while it lives.
class ScratchFile {
 public:
  ScratchFile(const char* prefix, const char* name) : m_path(ScratchFolder(prefix) + "/" + name) {}
  ~ScratchFile() { ::unlink(m_path.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Path() const { return m_path; }
  // Replaces the file's bytes; the process aborts when they cannot be written.
  void Write(const std::uint8_t* data, std::size_t size) const {
    FILE* f = std::fopen(m_path.c_str(), "wb");
    if (!f) std::abort();
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !ok) std::abort();
  }

 private:
  std::string m_path;
};

}  // namespace qvfuzz
