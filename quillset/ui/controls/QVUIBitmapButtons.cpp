/*
 * Shows a key's options as picture buttons and translates between the selected button and the
 * option's value. Image buttons and drawn buttons sit in separate lists, and once an image button
 * exists, index lookups use the image buttons alone. Button positions also index m_values, so a
 * button and its value have to be appended together. Clicks arrive in OnButton, which settles the
 * pressed states; GetValueText then reads the selection back from the buttons.
 */
#include "quillset/ui/controls/QVUIBitmapButtons.h"

#include <wx/sizer.h>

QVUIBitmapButtons::QVUIBitmapButtons(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
}

void QVUIBitmapButtons::AddButtonsFromPictures(const std::vector<String>& values, const std::vector<wxBitmap>& pictures) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // A value without a picture still gets a button: with three values and two pictures, the third
    // button has an empty bitmap and size 0 by 0, so indexes keep matching m_values.
    const wxBitmap picture = i < pictures.size() ? pictures[i] : wxBitmap();
    const wxSize size = picture.IsOk() ? picture.GetSize() : wxSize(0, 0);
    auto* button = new CUBitmapButton(this, wxID_ANY, picture, size);
    m_buttons.push_back(button);
    m_values.push_back(values[i]);
    row->Add(button, 0, wxRIGHT | wxTOP | wxBOTTOM, FromDIP(2));
  }
  if (!m_buttons.empty()) SetInner(m_buttons.front());
  AddSizer(row, 0, 0);
}

CBmpButton* QVUIBitmapButtons::AddDrawnButton(int id, const wxSize& size, const String& value, const wxBitmap& picture,
                                              wxSizer* sizer) {
  auto* button = new CBmpButton(this, id, picture, size);
  m_drawn.push_back(button);
  m_values.push_back(value);
  if (sizer) sizer->Add(button);
  return button;
}

CBmpButton* QVUIBitmapButtons::GetButton(int index) const { return dynamic_cast<CBmpButton*>(ButtonAt(index)); }

wxWindow* QVUIBitmapButtons::ButtonAt(int index) const {
  if (!IsValidIndex(index)) return nullptr;
  if (!m_buttons.empty()) return m_buttons[std::size_t(index)];
  return m_drawn[std::size_t(index)];
}

void QVUIBitmapButtons::SetValueText(const wxString& text) {
  String value;
  DisplayToValue(text, value);
  int at = -1;
  // Without a break the last equal value wins. An empty value matches nothing, and the remaining
  // -1 releases the whole row.
  for (std::size_t i = 0; i < m_values.size(); ++i)
    if (!value.empty() && m_values[i] == value) at = int(i);
  SelectIndex(at);
}

void QVUIBitmapButtons::GetValueText(wxString& out) {
  const int index = GetSelectedIndex();
  out.clear();
  if (index < 0 || std::size_t(index) >= m_values.size() || m_values[std::size_t(index)].empty()) return;
  String text;
  ValueToDisplay(m_values[std::size_t(index)], text);
  out = text;
}

void QVUIBitmapButtons::SelectIndex(int index) {
  // An index no button has, such as -1, leaves no image button pressed. Drawn buttons are not
  // touched.
  for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->SetPressed(int(i) == index);
}

int QVUIBitmapButtons::GetSelectedIndex() {
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i]->IsPressed()) return int(i);
  if (m_buttons.empty())
    for (std::size_t i = 0; i < m_drawn.size(); ++i)
      if (m_drawn[i]->IsSelected()) return int(i);
  return -1;
}

void QVUIBitmapButtons::EnableItems(bool enable) {
  QVUIBaseControl::EnableItems(enable);
  for (CUBitmapButton* b : m_buttons) {
    b->Enable(enable);
    b->Refresh();
  }
  if (m_buttons.empty())
    for (CBmpButton* b : m_drawn) {
      b->Enable(enable);
      b->UpdateHoverState();
    }
}

void QVUIBitmapButtons::OnButton(wxCommandEvent& event) {
  // The event travels on only after this handler returns, so later handlers see the new pressed
  // states.
  event.Skip();
  for (CUBitmapButton* b : m_buttons) {
    if (b == event.GetEventObject()) {
      // A lone button works as a toggle, while in a longer row clicking the pressed button keeps
      // it pressed.
      if (m_buttons.size() == 1 && b->IsPressed()) {
        b->SetPressed(false);
        break;
      }
      b->SetPressed(true);
    } else if (b->IsPressed()) {
      b->SetPressed(false);
    }
  }
}

void QVUIBitmapButtons::SetButtonText(int index, const wxString& text) {
  wxWindow* button = ButtonAt(index);
  if (!button) return;
  button->SetToolTip(text);
  button->SetLabel(text);
}

void QVUIBitmapButtons::SetButtonEnabled(int index, bool enable) {
  wxWindow* button = ButtonAt(index);
  if (!button) return;
  button->Enable(enable);
  // An image button's face follows by itself.
  if (auto* drawn = dynamic_cast<CBmpButton*>(button)) drawn->UpdateHoverState();
}
