/*
 * Shows a column of picture buttons that act as one radio group and reports the chosen view
 * through a signal. A click arrives as a radio-button event and OnButton emits the view stored in
 * the button; SelectView reaches the same signal from code, while CheckView only moves the mark.
 * The map from view number to button serves both of these. Each button paints itself from its
 * state, its pictures and its colours.
 */
#include "quillset/officeview/ui/OfficeNavigationPanel.h"
#include "quillset/officeview/ui/DriverUIControls.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/officeview/model/OfficeDriverPresetsModel.h"
#include "quillset/officeview/ui/OfficeBitmaps.h"
#include "quillset/uibase/controls/ReaderName.h"

// ---- the button ---------------------------------------------------------------

OfficeDriverNavigationPanelButton::OfficeDriverNavigationPanelButton(wxWindow* parent, wxWindowID id,
                                                                     const wxString& key, const wxPoint& pos,
                                                                     const wxSize& size, long style,
                                                                     const wxValidator& validator,
                                                                     const wxString& name)
    : OfficeRadioControl(parent, id, wxEmptyString, pos, size, style, name), m_key(key), m_side(size) {
  SetValidator(validator);
  Bind(wxEVT_PAINT, &OfficeDriverNavigationPanelButton::OnPaint, this);
}

OfficeDriverNavigationPanelButton::~OfficeDriverNavigationPanelButton() = default;

// Sets the picture for all three states, so the setters for the checked and hover pictures have to
// run after it, as they do in AddButton; otherwise their pictures are overwritten.
void OfficeDriverNavigationPanelButton::SetBitmaps(const wxBitmap& image) { m_checked = m_normal = m_hover = image; }

// Checked wins over hover. AddButton gives both states the same picture, so there the fill colour
// painted behind it is what tells them apart.
const wxBitmap& OfficeDriverNavigationPanelButton::CurrentBitmap() const {
  if (GetValue()) return m_checked;
  return IsPointerOver() ? m_hover : m_normal;
}

void OfficeDriverNavigationPanelButton::OnPaint(wxPaintEvent&) {
  // A paint handler must create this object even when it draws little, or Windows keeps the area
  // marked as needing paint and sends the event again.
  wxPaintDC dc(this);
  const wxSize size = dc.GetSize();
  const wxColour fill = GetValue() ? m_checkedColour : GetBackgroundColour();
  const wxBrush oldBrush = dc.GetBrush();
  const wxPen oldPen = dc.GetPen();
  dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
  // The pen takes the fill colour too, so the square has no outline of another colour.
  dc.SetPen(wxPen(fill, 1, wxPENSTYLE_SOLID));
  dc.DrawRectangle(0, 0, size.x, size.y);
  const wxBitmap& image = CurrentBitmap();
  // A missing picture counts as size 0 and is not drawn, which leaves a plain coloured square that
  // still works as a button.
  const int iw = image.IsOk() ? image.GetWidth() : 0;
  const int ih = image.IsOk() ? image.GetHeight() : 0;
  // Centres the picture: one 24 pixels wide in a 50 pixel square starts at (50 - 24) / 2 = 13.
  if (image.IsOk()) dc.DrawBitmap(image, (size.x - iw) / 2, (size.y - ih) / 2, false);
  // The keyboard focus shows as a light frame inside the square.
  if (HasFocus()) {
    // With a solid brush the rectangle would be filled and cover the picture just drawn.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(230, 230, 230), 1, wxPENSTYLE_DOT));
    // An inset of 2 on each side: a 50 pixel square gets a frame 46 wide that starts at 2.
    dc.DrawRectangle(2, 2, size.x - 4, size.y - 4);
  }
  dc.SetBrush(oldBrush);
  dc.SetPen(oldPen);
}

// ---- the panel ---------------------------------------------------------------------

OfficeDriverNavigationPanel::OfficeDriverNavigationPanel(wxWindow* parent,
                                                         std::shared_ptr<OfficeDriverPresetsModel> model,
                                                         wxWindowID id, const wxPoint& pos, const wxSize& size,
                                                         long style, const wxString& name)
    : m_model(std::move(model)) {
  Create(parent, id, pos, size, style, name);
}

// The map only points at the buttons; they are child windows, which the wxPanel base deletes.
OfficeDriverNavigationPanel::~OfficeDriverNavigationPanel() {
  m_buttons.clear();
  m_viewSignal.disconnect_all_slots();
}

bool OfficeDriverNavigationPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style, const wxString& name) {
  if (!wxPanel::Create(parent, id, pos, size, style, name)) return false;
  // Has to come before the buttons are added, because AddButton copies the panel's background
  // colour to each of them.
  officeui::SetColours(this, wxColour(51, 51, 51));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  struct Entry {
    int view;
    const char* key;
    const wchar_t* tip;
    const wchar_t* checked;
    const wchar_t* normal;
  };
  static const Entry kTop[] = {
      {kViewPresets, "presets", L"Presets", L"printer-active.png", L"printer-normal.png"},
      {kViewPresetSettings, "preset_settings", L"Preset settings", L"Preset-settings-active.png",
       L"Preset-settings-normal.png"},
      {kViewUserAuthentication, "user_authentication", L"User Authentication", L"User-active.png",
       L"User-normal.png"},
  };
  static const Entry kBottom[] = {
      {kViewAbout, "about", L"About", L"About-active.png", L"About-normal.png"},
      {kViewPreferences, "preferences", L"Preferences", L"Preferences-active.png", L"Preferences-normal.png"},
      {kViewTools, "tools", L"Tools", L"Resources-active.png", L"Resources-normal.png"},
  };
  // Only the very first button carries wxRB_GROUP. The three at the bottom pass false, so all six
  // belong to one group and checking one at the bottom clears one at the top.
  bool first = true;
  for (const Entry& e : kTop) {
    sizer->Add(AddButton(e.view, e.key, e.tip, e.checked, e.normal, first), 0, wxALIGN_CENTER_HORIZONTAL);
    first = false;
  }
  // An empty stretching item takes the spare height and pushes the second set of buttons to the
  // lower end.
  sizer->Add(0, 0, 1);
  for (const Entry& e : kBottom)
    sizer->Add(AddButton(e.view, e.key, e.tip, e.checked, e.normal, false), 0, wxALIGN_CENTER_HORIZONTAL);
  SetSizer(sizer);
  Layout();
  return true;
}

OfficeDriverNavigationPanelButton* OfficeDriverNavigationPanel::AddButton(int view, const wxString& key,
                                                                          const String& tip,
                                                                          const String& checkedImage,
                                                                          const String& normalImage, bool first) {
  wxBitmap checked, normal;
  // Without a model or its resource manager the pictures stay invalid; the buttons are still made,
  // with tooltip and reader name.
  if (m_model && m_model->GetResourceManager()) {
    checked = officeui::GetScaledBitmap(*m_model->GetResourceManager(), checkedImage, this);
    normal = officeui::GetScaledBitmap(*m_model->GetResourceManager(), normalImage, this);
  }
  // The buttons are as wide as the panel, and as high as they are wide. A panel that has no width
  // yet uses 50 DIP instead.
  const int side = GetSize().x > 0 ? GetSize().x : FromDIP(50);
  auto* button = new OfficeDriverNavigationPanelButton(this, wxID_ANY, key, wxDefaultPosition, wxSize(side, side),
                                                       first ? wxRB_GROUP : 0, wxDefaultValidator,
                                                       "OfficeDriverNavigationPanelButton");
  button->SetMinSize(wxSize(side, side));
  button->SetBitmaps(normal);
  button->SetCheckedBitmap(checked);
  button->SetHoverBitmap(checked);
  button->SetCheckedColour(wxColour(0, 116, 224));
  officeui::SetColours(button, GetBackgroundColour());
  button->SetView(view);
  button->SetToolTip(Translate(tip));
  // The button is built with an empty label, so its name for screen readers has to be set
  // separately.
  qvui::SetReaderName(button, Translate(tip));
  button->Bind(wxEVT_RADIOBUTTON, &OfficeDriverNavigationPanel::OnButton, this);
  // A second button added for the same view would replace the first in this map, though both would
  // remain as windows.
  m_buttons[view] = button;
  return button;
}

OfficeDriverNavigationPanelButton* OfficeDriverNavigationPanel::GetButton(int view) const {
  auto found = m_buttons.find(view);
  return found == m_buttons.end() ? nullptr : found->second;
}

bool OfficeDriverNavigationPanel::CheckView(int view) {
  OfficeDriverNavigationPanelButton* button = GetButton(view);
  if (!button) return false;
  button->SetValue(true);
  return true;
}

// The button is checked before the signal goes out, because the slot runs at once and may refuse
// the view and move the mark back with CheckView. In the other order the refused button would end
// up checked. A number without a button moves the focus but emits nothing.
void OfficeDriverNavigationPanel::SelectView(int view) {
  SetFocus();
  if (CheckView(view)) m_viewSignal(static_cast<OfficePresetViews>(view));
}

void OfficeDriverNavigationPanel::OnButton(wxCommandEvent& event) {
  // One handler serves all the buttons, so the view is read from the button that sent the event;
  // any other sender is ignored.
  auto* button = dynamic_cast<OfficeDriverNavigationPanelButton*>(event.GetEventObject());
  if (!button) return;
  m_viewSignal(static_cast<OfficePresetViews>(button->GetView()));
}
