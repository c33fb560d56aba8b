// The settings session's resources: the folder of the user interface's
// settings files below the user data folder, per-session scratch folders,
// window ids for the controls the windows create, and the user-interface
// font of the language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/fontenc.h>

#include "framework/String.h"

class wxBitmap;
class wxSize;

class UIResourceManager {
 public:
  UIResourceManager() = default;
  virtual ~UIResourceManager();

  // The file at the path as the image type (wxBITMAP_TYPE_PNG, _BMP), scaled
  // when a size other than wxDefaultSize is asked; an empty bitmap for an
  // empty path or a file that cannot be read. Read afresh on every call.
  // Window side: defined in qv_qvmanager_ui.
  static wxBitmap LoadBitmap(const String& path, const wxSize& size, long type);
  // Chinese and Chinese (Simplified): code page 936 and the system's default
  // user-interface face; Japanese: code page 932 and a Japanese face; any
  // other language keeps the values. Window side: defined in qv_qvmanager_ui.
  static void SetLanguageFont(int language);

  // The process-wide face name ("Tahoma" at start) and encoding (the
  // toolkit's default at start) that the library's windows create fonts with.
  static String GetFontFaceName();
  static wxFontEncoding GetFontEncoding();
  static void SetFontValues(const String& face, wxFontEncoding encoding);
};

class QVResourceManager : public UIResourceManager {
 public:
  // The folder is the user data folder (the caller's) joined with the name,
  // made when missing (one level). A name that is no single plain folder name
  // (empty, "." or "..", or holding a separator) has those characters
  // replaced, so the folder always lies directly below the user data folder.
  // No user data folder, or a folder that is a link or cannot be made, is
  // refused: every path below is then empty.
  QVResourceManager(const String& userDataFolder, const String& subFolder);
  ~QVResourceManager() override;

  // Mode 1 draws from the high counter (30000 up), every other mode from the
  // low one (10000 to 29999, then again from 10000), so the ranges never meet.
  uint32_t NewControlID();
  // With reset the counter of the mode in force before the call restarts.
  void SetIDMode(int mode, bool reset);
  int GetIDMode() const { return m_iIDMode; }

  const String& GetFolder() const { return m_strFolder; }
  String GetUIConfigPath() const;
  String GetPresetsFolder() const;
  String GetPresetsPath() const;
  String GetTabPresetsPath() const;
  // Ends in a separator.
  String GetBriskPresetsFolder() const;
  String GetBriskCustomPresetsPath() const;
  String GetBriskPresetsOrderPath() const;
  String GetSpdCustomEntryPath() const;
  String GetSubFolderPath(const String& name) const;
  // <folder>/<session>/<name>, both made when missing.
  String GetSessionSubFolder(int session, const String& name) const;

  // Appends every file below <folder>/<session>/<name>, hidden files and
  // files in sub-folders included; nothing when the folder is missing.
  void ListSessionFiles(int session, const String& name, std::vector<String>& files) const;
  void RemoveSessionFolder(int session) const;
  // Removes the files directly in the folder, then each sub-folder that is
  // not hidden, then the folder itself. Only folders inside this manager's
  // folder are touched; links are removed, never followed.
  void RemoveFolderTree(const String& path) const;

 private:
  int m_iIDMode = 2;
  uint32_t m_uLowID = 10000;
  uint32_t m_uHighID = 30000;
  String m_strSubFolder;
  String m_strFolder;     // empty when the folder was refused
  std::string m_strRoot;  // the folder's canonical path, fixed at construction
};
