#include "quillset/qvmanager/QVResourceManager.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "framework/PathUtil.h"

namespace {

std::mutex& ResourceFontLock() {
  static std::mutex lock;
  return lock;
}

String& ResourceFontFace() {
  static String face = L"Tahoma";
  return face;
}

wxFontEncoding& ResourceFontEncoding() {
  static wxFontEncoding encoding = wxFONTENCODING_DEFAULT;
  return encoding;
}

// No folder gives no path: nothing is ever made at the file system's root.
String ResourceJoin(const String& a, const String& b) { return a.empty() ? String() : a + L"/" + b; }

// One plain folder name: separators and NUL characters become "_", and the
// names that step out of a folder ("", ".", "..") become underscores.
String ResourceSingleComponent(const String& name) {
  String out;
  for (wxUniChar c : name) out += (c == '/' || c == '\\' || c == 0) ? wxUniChar('_') : c;
  if (out.empty() || out == L"." || out == L"..") out = String(L'_', std::max<size_t>(1, out.length()));
  return out;
}

// Makes the folder private (0700), made when missing; false for a link or
// another user's folder in its place: no path below it is handed out.
bool ResourceEnsureFolder(const String& path) {
  return !path.empty() && zqn_ap_internal_framework::EnsurePrivateFolder(path);
}

std::string ResourceFsPath(const String& path) { return std::string(path.fn_str()); }

// The canonical form of an existing path; empty when it cannot be resolved.
std::string ResourceRealPath(const String& path) {
  char resolved[PATH_MAX];
  if (!realpath(ResourceFsPath(path).c_str(), resolved)) return std::string();
  return resolved;
}

bool ResourceIsRealFolder(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ResourceRemoveTree(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (!dir) return;
  std::vector<std::string> files, folders;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string full = path + "/" + name;
    if (ResourceIsRealFolder(full)) {
      if (name[0] != '.') folders.push_back(full);
    } else {
      files.push_back(full);
    }
  }
  closedir(dir);
  for (const std::string& f : files)
    if (unlink(f.c_str()) != 0) wxLogSysError(_("File '%s' couldn't be removed"), wxString(f.c_str(), wxConvFile));
  for (const std::string& d : folders) ResourceRemoveTree(d);
  if (rmdir(path.c_str()) != 0) wxLogSysError(_("Directory '%s' couldn't be deleted"), wxString(path.c_str(), wxConvFile));
}

}  // namespace

// ---- the process-wide font values -------------------------------------------------------

UIResourceManager::~UIResourceManager() = default;

String UIResourceManager::GetFontFaceName() {
  std::lock_guard<std::mutex> hold(ResourceFontLock());
  return ResourceFontFace();
}

wxFontEncoding UIResourceManager::GetFontEncoding() {
  std::lock_guard<std::mutex> hold(ResourceFontLock());
  return ResourceFontEncoding();
}

void UIResourceManager::SetFontValues(const String& face, wxFontEncoding encoding) {
  std::lock_guard<std::mutex> hold(ResourceFontLock());
  ResourceFontFace() = face;
  ResourceFontEncoding() = encoding;
}

// ---- the manager ----------------------------------------------------------------------

QVResourceManager::QVResourceManager(const String& data, const String& subFolder)
    : m_strSubFolder(ResourceSingleComponent(subFolder)) {
  m_strFolder = ResourceJoin(data, m_strSubFolder);
  // A folder that is a link (or no folder, or another user's) is refused: its
  // paths are empty and nothing below it is ever removed.
  const bool made = ResourceEnsureFolder(m_strFolder);
  const std::string root = data.empty() ? std::string() : ResourceRealPath(data);
  if (!made || root.empty() || !ResourceIsRealFolder(ResourceFsPath(m_strFolder))) {
    m_strFolder.clear();
    return;
  }
  m_strRoot = root + "/" + ResourceFsPath(m_strSubFolder);
}

QVResourceManager::~QVResourceManager() = default;

// The low counter stays below the high range: after 29999 it starts again at 10000.
uint32_t QVResourceManager::NewControlID() {
  if (m_iIDMode == 1) return m_uHighID++;
  if (m_uLowID >= 30000) m_uLowID = 10000;
  return m_uLowID++;
}

void QVResourceManager::SetIDMode(int mode, bool reset) {
  if (reset) {
    if (m_iIDMode == 1)
      m_uHighID = 30000;
    else
      m_uLowID = 10000;
  }
  m_iIDMode = mode;
}

String QVResourceManager::GetUIConfigPath() const { return ResourceJoin(m_strFolder, L"uiconfig.xml"); }

String QVResourceManager::GetPresetsFolder() const {
  const String folder = ResourceJoin(m_strFolder, L"Presets");
  return ResourceEnsureFolder(folder) ? folder : String();
}

String QVResourceManager::GetPresetsPath() const { return ResourceJoin(GetPresetsFolder(), L"presets.xml"); }

String QVResourceManager::GetTabPresetsPath() const { return ResourceJoin(GetPresetsFolder(), L"tabpresets.xml"); }

String QVResourceManager::GetBriskPresetsFolder() const {
  const String folder = ResourceJoin(m_strFolder, L"BriskPresets");
  return ResourceEnsureFolder(folder) ? String(folder + L"/") : String();
}

String QVResourceManager::GetBriskCustomPresetsPath() const {
  const String folder = GetBriskPresetsFolder();
  return folder.empty() ? folder : String(folder + L"briskcustompresets.xml");
}

String QVResourceManager::GetBriskPresetsOrderPath() const {
  const String folder = GetBriskPresetsFolder();
  return folder.empty() ? folder : String(folder + L"briskpresetsorder");
}

String QVResourceManager::GetSpdCustomEntryPath() const { return ResourceJoin(m_strFolder, L"spdcustomentry.txt"); }

// Names from callers are one plain component of the folder.
String QVResourceManager::GetSubFolderPath(const String& name) const {
  return ResourceJoin(m_strFolder, ResourceSingleComponent(name));
}

String QVResourceManager::GetSessionSubFolder(int session, const String& name) const {
  const String index = ResourceJoin(m_strFolder, wxString::Format("%d", session));
  if (!ResourceEnsureFolder(index)) return String();
  const String folder = ResourceJoin(index, ResourceSingleComponent(name));
  return ResourceEnsureFolder(folder) ? folder : String();
}

void QVResourceManager::ListSessionFiles(int session, const String& name, std::vector<String>& files) const {
  const String index = ResourceJoin(m_strFolder, wxString::Format("%d", session));
  const String folder = ResourceJoin(index, ResourceSingleComponent(name));
  if (folder.empty() || !wxDirExists(index) || !wxDirExists(folder)) return;
  wxArrayString found;
  wxDir::GetAllFiles(folder, &found, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN | wxDIR_NO_FOLLOW);
  for (const wxString& f : found) files.push_back(f);
}

void QVResourceManager::RemoveSessionFolder(int session) const {
  RemoveFolderTree(ResourceJoin(m_strFolder, wxString::Format("%d", session)));
}

// Only below the folder as it was fixed at construction (the data folder's
// own path, not wherever the folder's name leads now), and only while the
// folder is still a folder of its own.
void QVResourceManager::RemoveFolderTree(const String& path) const {
  if (m_strRoot.empty() || path.empty()) return;
  const std::string target = ResourceFsPath(path);
  if (!ResourceIsRealFolder(target) || !ResourceIsRealFolder(m_strRoot)) return;
  const std::string resolved = ResourceRealPath(path);
  if (resolved.empty() || resolved.compare(0, m_strRoot.size() + 1, m_strRoot + "/") != 0) return;
  ResourceRemoveTree(resolved);
}
