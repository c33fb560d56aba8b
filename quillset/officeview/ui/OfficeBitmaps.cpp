/*
 * Loads PNG pictures by name from a resource folder and hands out references to cached bitmaps.
 * GetScaledBitmap falls through to GetBitmap when scaling is off or there is no window; otherwise
 * it enlarges the plain bitmap and keeps the result in a second map under the same full path. Both
 * maps and the scaling decision are static state shared by all callers, meant for the GUI thread
 * like wxBitmap itself.
 */
#include "quillset/officeview/ui/OfficeBitmaps.h"

#include <algorithm>
#include <unordered_map>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/window.h>

#include "framework/Seam.h"
#include "quillset/officeview/model/OfficeDriverPresetsModel.h"

namespace officeui {

namespace {

// An unordered_map keeps references to its values valid while it grows, so callers can hold a
// returned bitmap reference while more pictures are loaded.
struct Caches {
  std::unordered_map<std::wstring, wxBitmap> plain;
  std::unordered_map<std::wstring, wxBitmap> scaled;
};

// Keyed by the full path: managers of one folder share the pictures, which
// live as long as the process.
Caches& TheCaches() {
  static Caches caches;
  return caches;
}

qv::Seam<ScalingDecision>& InstalledDecision() {
  static qv::Seam<ScalingDecision> decision;
  return decision;
}

int g_scaling = -1;  // -1 undecided, 0 off, 1 on

bool DecideScaling(wxWindow* window) {
  if (g_scaling < 0) {
    if (InstalledDecision())
      g_scaling = InstalledDecision()(window) ? 1 : 0;
    else
      g_scaling = window && ScalingWanted(window->FromDIP(50)) ? 1 : 0;
  }
  return g_scaling == 1;
}

std::wstring FullPath(const OfficeDriverResourceManager& manager, const String& name) {
  wxFileName file(manager.GetFolder(), name);
  return file.GetFullPath().ToStdWstring();
}

}  // namespace

// For example 57 pixels give 14 % and no scaling, 58 give 16 % and scaling. The 50.0 matters: in
// integer division 8 / 50 would be 0.
bool ScalingWanted(int pixels) { return (pixels - 50) / 50.0 * 100.0 > 15.0; }

void SetScalingDecision(ScalingDecision decision) {
  InstalledDecision().Set(std::move(decision));
  g_scaling = -1;
  // Ends the life of every enlarged bitmap, so a reference into this map must not be used after
  // the call.
  TheCaches().scaled.clear();
}

const wxBitmap& PlaceholderBitmap() {
  // 32 x 32 and fully transparent: a missing picture keeps its room and shows
  // nothing (an unfilled bitmap drew as a black square).
  static const wxBitmap placeholder = [] {
    wxImage image(32, 32);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), 32 * 32, static_cast<unsigned char>(0));
    return wxBitmap(image);
  }();
  return placeholder;
}

const wxBitmap& GetBitmap(const OfficeDriverResourceManager& manager, const String& name) {
  wxLogNull quiet;
  Caches& caches = TheCaches();
  // A name with a folder part stays inside the folder: the placeholder.
  if (manager.GetImagePath(name).empty()) return PlaceholderBitmap();
  const std::wstring key = FullPath(manager, name);
  auto found = caches.plain.find(key);
  if (found != caches.plain.end()) return found->second;
  // LoadFile needs a registered PNG handler. The search avoids adding a second one, and wxImage
  // takes ownership of the new handler.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage image;
  if (wxFileName::FileExists(key) && image.LoadFile(key, wxBITMAP_TYPE_PNG) && image.IsOk())
    return caches.plain.emplace(key, wxBitmap(image)).first->second;
  return PlaceholderBitmap();
}

const wxBitmap& GetScaledBitmap(const OfficeDriverResourceManager& manager, const String& name, wxWindow* window) {
  // The window is tested as well because an installed decision may say yes to a null window, which
  // FromDIP below could not use.
  if (!DecideScaling(window) || !window) return GetBitmap(manager, name);
  wxLogNull quiet;
  Caches& caches = TheCaches();
  const std::wstring key = FullPath(manager, name);
  auto found = caches.scaled.find(key);
  if (found != caches.scaled.end()) return found->second;
  const wxBitmap& plain = GetBitmap(manager, name);
  const int w = plain.GetWidth(), h = plain.GetHeight();
  if (w <= 0 || h <= 0) return plain;
  const wxSize big = window->FromDIP(wxSize(w, h));
  // The smaller ratio keeps the proportions and fits both sides: 32 x 32 that becomes 48 x 48
  // gives f = 1.5.
  const double f = std::min(static_cast<double>(big.x) / w, static_cast<double>(big.y) / h);
  wxImage image = plain.ConvertToImage();
  image.Rescale(static_cast<int>(w * f), static_cast<int>(h * f), wxIMAGE_QUALITY_HIGH);
  return caches.scaled.emplace(key, wxBitmap(image)).first->second;
}

const OfficeDriverResourceManager& ResourcesOf(const OfficeDriverPresetsModel* model) {
  // Static because a reference to it is returned; a plain local would be gone by then.
  static const OfficeDriverResourceManager none{String()};
  return model && model->GetResourceManager() ? *model->GetResourceManager() : none;
}

}  // namespace officeui
