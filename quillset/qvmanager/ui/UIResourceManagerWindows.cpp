// The window side of the resource manager: bitmaps from files and the
// user-interface font of the language.
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/settings.h>

#include "quillset/qvmanager/QVResourceManager.h"

wxBitmap UIResourceManager::LoadBitmap(const String& path, const wxSize& size, long type) {
  if (path.empty()) return wxBitmap();
  if (!wxImage::FindHandler(static_cast<wxBitmapType>(type))) wxInitAllImageHandlers();
  wxImage image;
  {
    wxLogNull quiet;
    if (!image.LoadFile(path, static_cast<wxBitmapType>(type)) || !image.IsOk()) return wxBitmap();
  }
  if (size != wxDefaultSize) image.Rescale(size.GetWidth(), size.GetHeight());
  return wxBitmap(image);
}

void UIResourceManager::SetLanguageFont(int language) {
  if (language == wxLANGUAGE_CHINESE || language == wxLANGUAGE_CHINESE_SIMPLIFIED) {
    SetFontValues(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFaceName(), wxFONTENCODING_CP936);
  } else if (language == wxLANGUAGE_JAPANESE) {
    // A face that covers code page 932 (Debian's fonts-noto-cjk).
    SetFontValues(L"Noto Sans CJK JP", wxFONTENCODING_CP932);
  }
}
