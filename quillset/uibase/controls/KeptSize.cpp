#include "quillset/uibase/controls/KeptSize.h"

#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include <wx/anybutton.h>
#include <wx/bitmap.h>
#include <wx/textctrl.h>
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

// Keys are made for every control made: numbers are written without the
// formatting machinery.
void AppendNumber(wxString& key, long long number) {
  wchar_t digits[24];
  wchar_t* end = digits + 24;
  wchar_t* at = end;
  const bool negative = number < 0;
  unsigned long long n = negative ? 0ULL - static_cast<unsigned long long>(number) : number;
  do {
    *--at = wchar_t(L'0' + n % 10);
    n /= 10;
  } while (n);
  if (negative) *--at = L'-';
  key.append(at, end - at);
  key << wxUniChar(0);
}

void AppendScale(wxString& key, double scale) { AppendNumber(key, std::llround(scale * 1000)); }

// What a parent hands down to the controls made in it: its fonts and its
// parents' up to the top-level window, that window's class and the scale.
void AppendParentKey(wxString& key, const wxWindow& parent) {
  for (const wxWindow* window = &parent; window; window = window->GetParent()) {
    const wxFont& own = OwnFontOf::Of(*window);
    if (own.IsOk()) key << wxUniChar(2) << MeasuringFontKey(own);
    if (window->IsTopLevel()) break;
  }
  const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&parent));
  key << wxUniChar(0) << (top ? top->GetClassInfo()->GetClassName() : L"") << wxUniChar(0);
  AppendScale(key, parent.GetContentScaleFactor());
}

wxString PartKey(const wxWindow& parent, const wxString& what) {
  wxString key(wxUniChar(1));
  key << what << wxUniChar(0);
  AppendParentKey(key, parent);
  return key;
}

#ifdef __WXGTK3__
void OnMapped(GtkWidget* widget, gpointer data) {
  auto* then = static_cast<std::function<void()>*>(data);
  std::function<void()> run = std::move(*then);
  // Disconnecting frees `then`.
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(&OnMapped), data);
  run();
}

void FreeThen(gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }
#endif

}  // namespace

wxSize KeptPartSize(const wxWindow& parent, const wxString& what) {
  auto found = Kept().find(PartKey(parent, what));
  return found == Kept().end() ? wxDefaultSize : found->second;
}

void KeepPartSize(const wxWindow& parent, const wxString& what, const wxSize& size) {
  auto& kept = Kept();
  if (kept.size() >= kLimit) kept.clear();
  kept[PartKey(parent, what)] = size;
}

void WhenFirstMapped(wxWindow& window, std::function<void()> then) {
#ifdef __WXGTK3__
  GtkWidget* widget = window.GetHandle();
  if (widget && !gtk_widget_get_mapped(widget)) {
    g_signal_connect_data(widget, "map", G_CALLBACK(&OnMapped), new std::function<void()>(std::move(then)),
                          &FreeThen, G_CONNECT_AFTER);
    return;
  }
#endif
  then();
}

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
  wxString key;
  key.reserve(160);
  // The class by its type's name (one name per type in the program).
  AppendNumber(key, static_cast<long long>(reinterpret_cast<uintptr_t>(typeid(control).name())));
  // The toolkit's styles hand a parent's font down to its children.
  if (const wxWindow* parent = control.GetParent(); parent && !control.IsTopLevel()) AppendParentKey(key, *parent);
  AppendNumber(key, control.GetWindowStyleFlag());
  AppendScale(key, control.GetContentScaleFactor());
  if (font.IsOk()) key << MeasuringFontKey(font);
  key << wxUniChar(0) << extra << wxUniChar(0) << control.GetLabel();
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
