// The simulated server's fixture: its folder, devices, localised texts and
// files, with a writable overlay for the files written in a session.
#include "Sim.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace corvanesim {

Server::Server(const std::string& address, const std::string& folder)
    : m_address(address), m_folder(folder) {}

bool Server::Load(std::string& error) {
  if (!Json::Load(m_folder + "/server.json", m_root, error)) return false;
  if (!m_root.IsObject()) {
    error = m_folder + "/server.json: not an object";
    return false;
  }
  for (const Json& d : m_root["devices"].Elements()) {
    if (d.IsString()) {
      Json device;
      if (!Json::Load(m_folder + "/" + d.Str(), device, error)) return false;
      m_devices.push_back(std::move(device));
    } else {
      m_devices.push_back(d);
    }
  }
  notReadyPolls = static_cast<int>(m_root["notReadyPolls"].Int(0));
  return true;
}

const Json& Server::Device(int index) const {
  static const Json kNone;
  if (index < 0 || index >= DeviceCount()) return kNone;
  return m_devices[index];
}

const Json* Server::Strings(const std::string& locale) {
  for (const std::string& name : {locale, LanguageOf(locale)}) {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
      continue;
    auto it = m_strings.find(name);
    if (it != m_strings.end()) return &it->second;
    Json table;
    std::string error;
    if (Json::Load(m_folder + "/strings/" + name + ".json", table, error))
      return &(m_strings[name] = std::move(table));
  }
  return nullptr;
}

bool Server::OffersLocale(const std::string& locale) const {
  if (locale.empty()) return false;
  if (m_refused.count(locale) || m_refused.count(LanguageOf(locale))) return false;
  const Json& languages = m_root["languages"];
  if (!languages.IsArray()) return true;
  for (const Json& l : languages.Elements())
    if (l.Str() == locale || l.Str() == LanguageOf(locale)) return true;
  return false;
}

std::string Server::Encoding() const { return m_root["encoding"].Str("ISO8859_1"); }

namespace {
// "a/b/c" for a server path; false for one that would leave the root.
bool Normalise(const std::string& remote, std::string& out) {
  out.clear();
  std::stringstream parts(remote);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") return false;
    out += (out.empty() ? "" : "/") + part;
  }
  return true;
}

bool Exists(const std::string& path, bool* folder = nullptr) {
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return false;
  if (folder) *folder = S_ISDIR(st.st_mode);
  return true;
}

void MakeFolders(const std::string& path) {
  for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
    mkdir(path.substr(0, at).c_str(), 0700);
  mkdir(path.c_str(), 0700);
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void RemoveTree(const std::string& path) {
  if (!path.empty()) nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void ListLocal(const std::string& path, std::set<std::string>& names) {
  DIR* dir = path.empty() ? nullptr : opendir(path.c_str());
  if (!dir) return;
  while (dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(dir);
}
}  // namespace

Server::~Server() { RemoveTree(m_overlay); }

std::string Server::FilePath(const std::string& remote) const {
  std::string normal;
  if (!Normalise(remote, normal)) return std::string();
  return m_folder + "/files" + (normal.empty() ? "" : "/" + normal);
}

// A fixture path shows unless it or a folder above it was deleted.
static bool Hidden(const std::set<std::string>& deleted, const std::string& normal) {
  for (std::string p = normal;; p = p.substr(0, p.rfind('/'))) {
    if (deleted.count(p)) return true;
    if (p.find('/') == std::string::npos) return deleted.count(std::string()) != 0;
  }
}

std::string Server::ReadPath(const std::string& remote) const {
  std::string normal;
  if (!Normalise(remote, normal)) return std::string();
  std::string suffix = normal.empty() ? "" : "/" + normal;
  if (!m_overlay.empty() && Exists(m_overlay + suffix)) return m_overlay + suffix;
  if (Hidden(m_deleted, normal)) return std::string();
  std::string fixture = m_folder + "/files" + suffix;
  return Exists(fixture) ? fixture : std::string();
}

bool Server::IsFolder(const std::string& remote) const {
  bool folder = false;
  return Exists(ReadPath(remote), &folder) && folder;
}

std::string Server::WritePath(const std::string& remote) {
  std::string normal;
  if (!Normalise(remote, normal) || normal.empty()) return std::string();
  if (m_overlay.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvane-files-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return std::string();
    m_overlay = buffer.data();
  }
  std::string path = m_overlay + "/" + normal;
  MakeFolders(path.substr(0, path.rfind('/')));
  return path;
}

bool Server::RemovePath(const std::string& remote, bool recursive) {
  std::string normal;
  if (!Normalise(remote, normal)) return false;
  bool folder = false;
  if (!Exists(ReadPath(remote), &folder)) return false;
  if (folder && !recursive) return false;
  if (!m_overlay.empty()) RemoveTree(m_overlay + (normal.empty() ? "" : "/" + normal));
  m_deleted.insert(normal);
  return true;
}

bool Server::ListFolder(const std::string& remote, std::vector<std::string>& out) const {
  std::string normal;
  if (!Normalise(remote, normal) || !IsFolder(remote)) return false;
  std::string suffix = normal.empty() ? "" : "/" + normal;
  std::set<std::string> names;
  if (!m_overlay.empty()) ListLocal(m_overlay + suffix, names);
  std::set<std::string> fixture;
  ListLocal(m_folder + "/files" + suffix, fixture);
  for (const std::string& name : fixture)
    if (!Hidden(m_deleted, normal.empty() ? name : normal + "/" + name)) names.insert(name);
  out.assign(names.begin(), names.end());
  return true;
}

Json& Server::Section(const std::string& name) {
  if (Json* s = m_state.FindMutable("section:" + name)) return *s;
  return m_state.Set("section:" + name, m_root[name]);
}

}  // namespace corvanesim
