/*
 * Builds paths below the folder that holds the user's settings file and deletes a session's folder
 * on request. The configuration name is made into a folder name once, in the constructor.
 */
#include "quillset/session/QVResourceManager.h"

#include <filesystem>
#include <system_error>

#include <wx/filename.h>

#include "platform/os/Settings.h"

String QVResourceManager::SafeFolderName(const String& name) {
  String safe;
  for (wxUniChar c : name) {
    const auto v = c.GetValue();
    safe += (v < 0x20 || v == 0x7f || v == '/' || v == '\\' || v == ':') ? wxUniChar('_') : c;
  }
  // "a/b" has become "a_b" by now; an empty name becomes "_" and ".." becomes "_..".
  if (safe.empty() || safe == L"." || safe == L"..") safe = L"_" + safe;
  return safe;
}

QVResourceManager::QVResourceManager(const String& configName) {
  wxFileName settings(qvos::UserConfigPath());
  m_strFolder = settings.GetPath() + L"/" + SafeFolderName(configName);
}

void QVResourceManager::GetUIConfigPath(String& path) const { path = m_strFolder + L"/uiconfig.xml"; }

String QVResourceManager::GetSessionFolder(int32_t sessionIndex) const {
  return m_strFolder + L"/" + IntToString(sessionIndex);
}

void QVResourceManager::RemoveSessionFolder(int32_t sessionIndex) const {
  const std::filesystem::path folder(GetSessionFolder(sessionIndex).ToStdString());
  std::error_code ec;
  // symlink_status looks at the link itself, so a session folder that is a link is left alone.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec))) return;
  std::filesystem::remove_all(folder, ec);
}
