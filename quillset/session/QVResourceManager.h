// The settings files of one configuration name and the working folders of its
// sessions, below the user's settings folder.
#pragma once

#include <cstdint>

#include "framework/String.h"

class QVResourceManager {
 public:
  // The name becomes one folder name: separators, "." and ".." and control
  // characters cannot lead outside the settings folder.
  explicit QVResourceManager(const String& configName);
  QVResourceManager(const QVResourceManager&) = delete;
  QVResourceManager& operator=(const QVResourceManager&) = delete;

  // <user settings folder>/<name>
  const String& GetFolder() const { return m_strFolder; }
  // The configuration's "uiconfig.xml".
  void GetUIConfigPath(String& path) const;
  // <folder>/<index>
  String GetSessionFolder(int32_t sessionIndex) const;
  // Deletes the session's working folder with everything in it; links are
  // removed, never followed. Nothing when it does not exist.
  void RemoveSessionFolder(int32_t sessionIndex) const;

  // The folder name made of a configuration name.
  static String SafeFolderName(const String& name);

 private:
  String m_strFolder;
};
