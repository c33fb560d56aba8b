/*
 * Reads an encoded image buffer through wxImage into a bitmap, with null or empty input giving an
 * invalid bitmap at once.
 */
#include "quillset/uibase/controls/BitmapFromMemory.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

wxBitmap BitmapFromMemory(const void* data, std::size_t size) {
  if (!data || size == 0) return wxBitmap();
  // wxImage takes ownership of the handler, so it is not deleted here.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream stream(data, size);
  wxImage image;
  {
    wxLogNull quiet;  // an undecodable buffer is no error to report
    if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY, -1)) return wxBitmap();
  }
  return wxBitmap(image, -1);
}
