#include "quillset/images/QVSkins.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "quillset/uitext/QVCtrlData.h"

wxString qvfiles::GetSkinFolder(const wxString& moduleFolder) { return moduleFolder + "/Resources/skins/default/"; }

wxImage LoadSkinImage(const wxString& moduleFolder, const wxString& fileName) {
  if (moduleFolder.empty() || fileName.empty()) return wxImage();
  const wxString path = qvfiles::GetSkinFolder(moduleFolder) + fileName;
  if (!wxFileName::FileExists(path)) return wxImage();
  wxLogNull quiet;
  wxImage image;
  if (!image.LoadFile(path, wxBITMAP_TYPE_PNG)) return wxImage();
  return image;
}

wxBitmap LoadSkinBitmap(const wxString& fileName) {
  wxAppConsole* app = wxAppConsole::GetInstance();
  if (!app || !app->IsGUI()) return wxBitmap();
  const wxImage image = LoadSkinImage(GetCtrlData().moduleFolder, fileName);
  return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
