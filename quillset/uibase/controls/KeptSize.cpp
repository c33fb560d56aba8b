#include "quillset/uibase/controls/KeptSize.h"

#include <typeinfo>
#include <unordered_map>

#include <wx/bitmap.h>
#include <wx/toplevel.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#include "quillset/uibase/controls/Measure.h"

namespace {

constexpr size_t kLimit = 4096;

std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual>& Kept() {
  static std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual> kept;
  return kept;
}

// A window's own font (invalid when it takes its class's default): read
// through the base's member, as no accessor tells whether one was set.
struct OwnFontOf : wxWindowBase {
  static const wxFont& Of(const wxWindowBase& window) { return window.*(&OwnFontOf::m_font); }
};

bool Mapped(const wxWindow& control) {
#ifdef __WXGTK3__
  GtkWidget* widget = control.GetHandle();
  return widget && gtk_widget_get_mapped(widget);
#else
  return control.IsShownOnScreen();
#endif
}

}  // namespace

bool KeptSizeExtra(const wxAnyButton& button, wxString& extra) {
  const wxBitmap bitmap = button.GetBitmap();
  if (!bitmap.IsOk()) return true;
  const wxSize margins = const_cast<wxAnyButton&>(button).GetBitmapMargins();
  extra << bitmap.GetWidth() << 'x' << bitmap.GetHeight() << '@' << bitmap.GetScaleFactor() << ' '
        << margins.x << ',' << margins.y;
  return true;
}

bool KeptSizeExtra(const wxTextCtrl& text, wxString& extra) {
  if (text.IsMultiLine()) return false;
  const wxPoint margins = text.GetMargins();
  extra << margins.x << ',' << margins.y;
  return true;
}

wxSize KeptBestSize(const wxWindow& control, const wxFont& font, const wxString& extra, bool& measured,
                    const std::function<wxSize()>& measure) {
  const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&control));
  wxString key = typeid(control).name();
  // The toolkit's styles hand a parent's font down to its children.
  for (const wxWindow* parent = control.GetParent(); parent; parent = parent->GetParent()) {
    const wxFont& own = OwnFontOf::Of(*parent);
    if (own.IsOk()) key << wxUniChar(2) << MeasuringFontKey(own);
    if (parent->IsTopLevel()) break;
  }
  key << wxUniChar(0) << (top ? top->GetClassInfo()->GetClassName() : L"") << wxUniChar(0)
      << control.GetWindowStyleFlag() << ' ' << control.GetContentScaleFactor() << wxUniChar(0)
      << (font.IsOk() ? MeasuringFontKey(font) : wxString()) << wxUniChar(0) << extra << wxUniChar(0)
      << control.GetLabel();
  auto& kept = Kept();
  auto found = kept.find(key);
  if (found != kept.end()) return found->second;
  const bool fresh = !measured && !Mapped(control);
  measured = true;
  const wxSize size = measure();
  if (!fresh) return size;
  if (kept.size() >= kLimit) kept.clear();
  kept.emplace(std::move(key), size);
  return size;
}

void ForgetKeptBestSizes() { Kept().clear(); }

size_t KeptBestSizeCount() { return Kept().size(); }
