// The skin images beside the library: PNG files in its skin folder, each
// with a twice as large "@2x" file for screens of a higher scale.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

namespace qvfiles {
// <module folder>/Resources/skins/default/
wxString GetSkinFolder(const wxString& moduleFolder);
// The installed data folder's skin folder for a library installed in the
// module folder (<data folder>/Resources/skins/default/); empty without one.
wxString GetInstalledSkinFolder(const wxString& moduleFolder);
// The skin file of that name beside the library, else the installed one;
// empty when neither is there or the name is no plain file name (a folder
// part, "." or "..").
wxString FindSkinFile(const wxString& moduleFolder, const wxString& fileName);
// "name@2x.png" for "name.png": the same picture at twice the pixels.
wxString DoubleSizeSkinFileName(const wxString& fileName);
}  // namespace qvfiles

// The PNG of that name in the skin folder (FindSkinFile); an invalid image
// when it is missing or no PNG.
wxImage LoadSkinImage(const wxString& moduleFolder, const wxString& fileName);
// The same in the registry's module folder, as a bitmap; an empty bitmap
// without a picture or without windows.
wxBitmap LoadSkinBitmap(const wxString& fileName);
// The same for a window of that content scale: above 1 made from the "@2x"
// file at the scale's pixels and marked with the scale, so that it paints
// at the plain file's logical size (the plain file when there is no "@2x").
wxBitmap LoadSkinBitmap(const wxString& fileName, double scale);
wxBitmap LoadSkinBitmap(const wxString& moduleFolder, const wxString& fileName, double scale);
