// The tray pictures: eleven fill-level PNG images and the unknown-tray XPM
// image, decoded with the toolkit's image handlers on first use.
#include <map>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"

namespace {

#include "quillset/Qvcc/ZQClasses/pictures/ZQTrayPictureData.inc"

// A tray outline with a question mark: the tray is not known.
const char* const kUnknownTray[] = {
    "16 16 4 1",
    "  c None",
    ". c #464650",
    "+ c #AAAFB9",
    "@ c #3060C0",
    "                ",
    "      @@@@      ",
    "     @@  @@     ",
    "         @@     ",
    "        @@      ",
    "       @@       ",
    "       @@       ",
    "                ",
    " .     @@     . ",
    " .            . ",
    " .            . ",
    " .            . ",
    " ++++++++++++++ ",
    " ++++++++++++++ ",
    " .............. ",
    "                ",
};

typedef std::map<int32_t, wxBitmap> PictureMap;

// The cache is held through an untyped pointer, so this cast must name the very type GetPicture
// allocates.
void FreePictures(void* pictures) { delete static_cast<PictureMap*>(pictures); }

wxBitmap DecodeLevel(int step) {
  // Silences the toolkit's log until return; a picture that fails to decode shows only as an
  // invalid bitmap.
  wxLogNull quiet;
  // The toolkit takes ownership of the handler, and the check avoids registering a second one.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream in(kTrayLevels[step], kTrayLevelSizes[step]);
  wxImage image;
  if (!image.LoadFile(in, wxBITMAP_TYPE_ANY)) image = wxImage();
  return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

}  // namespace

wxBitmap ZQTrayInfo::GetPicture(int32_t index) const {
  if (!m_pPictures) {
    PictureMap* pictures = new PictureMap;
    m_pPictures = pictures;
    m_pFreePictures = FreePictures;
  }
  PictureMap& pictures = *static_cast<PictureMap*>(m_pPictures);
  // Filled once: entry 177 goes in even when every decode fails, so failed levels are not retried.
  if (pictures.empty()) {
    wxBitmap levels[11];
    for (int step = 0; step < 11; ++step) levels[step] = DecodeLevel(step);
    // A picture's number is tray * 11 + step + 1: tray 2, step 3 gives 26, and tray 15, step 10
    // gives 176, just below the unknown tray's 177. The sixteen trays share the eleven decoded
    // bitmaps.
    int32_t number = 1;
    for (int tray = 0; tray <= 15; ++tray)
      for (int step = 0; step < 11; ++step) pictures.emplace(number++, levels[step]);
    pictures.emplace(177, wxBitmap(kUnknownTray));
  }
  // Looked up with find, since operator[] would add an entry for a number outside 1 to 177.
  auto it = pictures.find(index);
  return it == pictures.end() ? wxNullBitmap : it->second;
}

wxBitmap ZQControlInfo::GetTrayIcon(int32_t number) const {
  const ZQTrayInfo* trays = GetTrayInfo();
  return trays ? trays->GetPicture(number) : wxNullBitmap;
}
