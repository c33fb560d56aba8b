/*
 * Finds PNG skin pictures on disk and turns them into bitmaps fitted to a window's content scale.
 * The shorter bitmap overloads end in the three-argument one, which tries the double-size file
 * first and then the plain one, both through the same folder search and PNG loader. A missing or
 * unreadable picture comes back as an invalid image or empty bitmap. Nothing is kept between
 * calls, so a repeated load reads the file again.
 */
#include "quillset/images/QVSkins.h"

#include <algorithm>
#include <cmath>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "platform/os/Folders.h"
#include "quillset/uitext/LanguageFolders.h"

namespace {

bool IsPlainSkinName(const wxString& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == wxString::npos;
}

wxImage LoadSkinPng(const wxString& path) {
  if (path.empty()) return wxImage();
  // wxImage takes ownership of the handler; the check avoids registering a second one.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  // Silences wxWidgets' log until the return, so a damaged file gives no message.
  wxLogNull quiet;
  wxImage image;
  if (!image.LoadFile(path, wxBITMAP_TYPE_PNG)) return wxImage();
  return image;
}

bool SkinsHaveWindows() {
  wxAppConsole* app = wxAppConsole::GetInstance();
  return app && app->IsGUI();
}

}  // namespace

wxString qvfiles::GetSkinFolder(const wxString& moduleFolder) { return moduleFolder + "/Resources/skins/default/"; }

wxString qvfiles::GetInstalledSkinFolder(const wxString& moduleFolder) {
  const wxString data = qvos::InstalledDataFolder(moduleFolder);
  return data.empty() ? wxString() : data + "/Resources/skins/default/";
}

wxString qvfiles::FindSkinFile(const wxString& moduleFolder, const wxString& fileName) {
  if (moduleFolder.empty() || !IsPlainSkinName(fileName)) return wxString();
  // The order decides: a file beside the library hides the installed one of the same name.
  for (const wxString& folder : {GetSkinFolder(moduleFolder), GetInstalledSkinFolder(moduleFolder)})
    if (!folder.empty() && wxFileName::FileExists(folder + fileName)) return folder + fileName;
  return wxString();
}

wxString qvfiles::DoubleSizeSkinFileName(const wxString& fileName) {
  wxFileName name(fileName);
  name.SetName(name.GetName() + "@2x");
  return name.GetFullName();
}

wxImage LoadSkinImage(const wxString& moduleFolder, const wxString& fileName) {
  return LoadSkinPng(qvfiles::FindSkinFile(moduleFolder, fileName));
}

wxBitmap LoadSkinBitmap(const wxString& fileName) { return LoadSkinBitmap(fileName, 1.0); }

wxBitmap LoadSkinBitmap(const wxString& fileName, double scale) {
  return LoadSkinBitmap(GetLanguageFolders().moduleFolder, fileName, scale);
}

wxBitmap LoadSkinBitmap(const wxString& moduleFolder, const wxString& fileName, double scale) {
  if (!SkinsHaveWindows() || !IsPlainSkinName(fileName)) return wxBitmap();
  // A scale past any screen's (or no number) is taken as 1.
  if (scale > 1 && scale <= 8) {
    wxImage twice = LoadSkinImage(moduleFolder, qvfiles::DoubleSizeSkinFileName(fileName));
    if (twice.IsOk()) {
      // The logical size is half the "@2x" file's; other scales than 2 get
      // the pixels they need from it.
      const int w = std::max(1, static_cast<int>(std::lround(twice.GetWidth() / 2.0 * scale)));
      const int h = std::max(1, static_cast<int>(std::lround(twice.GetHeight() / 2.0 * scale)));
      if (w != twice.GetWidth() || h != twice.GetHeight()) twice.Rescale(w, h, wxIMAGE_QUALITY_HIGH);
      return wxBitmap(twice, -1, scale);
    }
  }
  const wxImage image = LoadSkinImage(moduleFolder, fileName);
  return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
