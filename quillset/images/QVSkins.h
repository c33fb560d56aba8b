// The skin images beside the library: PNG files in its skin folder.
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

namespace qvfiles {
// <module folder>/Resources/skins/default/
wxString GetSkinFolder(const wxString& moduleFolder);
}  // namespace qvfiles

// The PNG of that name in <module folder>/Resources/skins/default/; an
// invalid image when it is missing or no PNG.
wxImage LoadSkinImage(const wxString& moduleFolder, const wxString& fileName);
// The same in the registry's module folder, as a bitmap; an empty bitmap
// without a picture or without windows.
wxBitmap LoadSkinBitmap(const wxString& fileName);
