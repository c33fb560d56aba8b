#include "quillset/ui/mainwindow/ZQTabMenuButton.h"

#include <wx/image.h>
#include <wx/sizer.h>

#include <cstring>

#include <gtk/gtk.h>

namespace {

// The theme draws a button under the pointer or pressed with a frame and a
// light line along its top, on the theme's own background; over the strip's
// colours, and cut by the picture's and label's own background, it showed as
// broken lines. The entry shows its state by its colours alone.
void DrawWithoutThemeFrame(wxWindow* button) {
  static GtkCssProvider* const provider = [] {
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "button { border-color: transparent; box-shadow: none; }", -1, nullptr);
    return css;
  }();
  if (GtkWidget* widget = button->GetHandle())
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

// A tool without a picture keeps the picture's room, blank.
wxBitmap BlankPicture() {
  wxImage image(32, 32);
  image.InitAlpha();
  memset(image.GetAlpha(), 0, 32 * 32);
  return wxBitmap(image);
}

}  // namespace

ZQTabMenuButton::ZQTabMenuButton(wxWindow* parent, wxWindowID buttonId, const wxBitmap& bitmap, const wxSize& size,
                                 const wxString& label, bool toggleEntry)
    : m_toggleEntry(toggleEntry) {
  Create(parent, wxID_ANY, wxDefaultPosition, size, 0, "panel");
  const wxBitmap picture = bitmap.IsOk() ? bitmap : BlankPicture();
  m_button = new wxBitmapButton(this, buttonId, picture, wxDefaultPosition, wxSize(int(picture.GetLogicalWidth()), -1),
                                wxBORDER_NONE | wxBU_LEFT, wxDefaultValidator, "button");
  m_button->SetToolTip(label);
  DrawWithoutThemeFrame(m_button);
  // The toolkit's bitmap button takes no text of its own; this one shows
  // its label beside the picture.
  m_button->SetWindowStyleFlag(m_button->GetWindowStyleFlag() & ~wxBU_NOTEXT);
  m_button->SetLabelText(label);
  m_button->SetBitmapLabel(picture);
  m_button->SetBitmapPressed(picture);
  m_button->SetBitmapPosition(wxLEFT);
  if (!m_toggleEntry) m_button->SetBitmapFocus(picture);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_button, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(10));
  SetSizer(sizer);
  Layout();
  Bind(wxEVT_LEFT_DOWN, &ZQTabMenuButton::OnLeftDown, this);
}

ZQTabMenuButton::~ZQTabMenuButton() = default;

bool ZQTabMenuButton::AcceptsFocusFromKeyboard() const {
  return m_keyboardStop && wxNavigationEnabled<wxWindow>::AcceptsFocusFromKeyboard();
}

void ZQTabMenuButton::SetBitmaps(std::vector<wxBitmap> bitmaps) {
  for (size_t i = 0; i < bitmaps.size() && i < 4; ++i) m_bitmaps[i] = bitmaps[i];
}

void ZQTabMenuButton::ShowStateBitmap(bool state) {
  if (!m_button) return;
  const wxBitmap& bitmap = m_bitmaps[state ? 0 : 1];
  if (bitmap.IsOk()) {
    m_button->SetBitmapLabel(bitmap);
    m_button->SetBitmapPosition(wxLEFT);
  }
}

bool ZQTabMenuButton::SetNormalBitmap(const wxBitmap& bitmap) {
  if (m_button && bitmap.IsOk()) {
    m_button->SetBitmapLabel(bitmap);
    m_button->SetBitmapPosition(wxLEFT);
  }
  return true;
}

const wxBitmap& ZQTabMenuButton::GetSlotBitmap(int slot) const {
  return slot >= 0 && slot < 4 ? m_bitmaps[slot] : wxNullBitmap;
}

bool ZQTabMenuButton::SetBackgroundColour(const wxColour& colour) {
  wxWindow::SetBackgroundColour(colour);
  if (m_button) m_button->SetBackgroundColour(colour);
  Refresh();
  return true;
}

void ZQTabMenuButton::SetLabel(const wxString& label) {
  if (m_button) m_button->SetLabel(label);
}

void ZQTabMenuButton::OnLeftDown(wxMouseEvent& event) {
  // A press on the button itself is the button's own click; this is one on
  // the margin around it.
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(event.GetEventObject());
  click.ResumePropagation(wxEVENT_PROPAGATE_MAX);
  GetEventHandler()->AddPendingEvent(click);
}
