/*
 * Offers a key's options as radio buttons and translates between button index, label and option
 * value. The index links them: button i stands for item i of the ChoiceBinder, so both must list
 * the options in the same order. The selection lives in the buttons themselves, and CommitValue
 * looks it up there when it writes the key.
 */
#include "quillset/ui/controls/QVUIRadioButton.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "quillset/uitext/Translate.h"

QVUIRadioButton::QVUIRadioButton(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
  std::vector<String> options;
  GetOptions(options, false);
  m_buttons = AddRadioGroup(options, style, 0);
  if (!m_buttons.empty()) SetInner(m_buttons.front());
  SetItemCount(int(m_buttons.size()));
  RefreshState();
}

// Tries the labels first, with mnemonics stripped, so "Left" finds a button labelled "&Left".
// After that the option texts decide by index, which covers labels that differ from their option.
void QVUIRadioButton::SetValueText(const wxString& text) {
  for (wxRadioButton* b : m_buttons) b->SetValue(false);
  for (wxRadioButton* b : m_buttons)
    if (MnemonicsStripped(b->GetLabel()) == text) {
      b->SetValue(true);
      return;
    }
  const int at = OptionsBinding().IndexOfText(text);
  if (at >= 0 && std::size_t(at) < m_buttons.size()) m_buttons[std::size_t(at)]->SetValue(true);
}

qvui::ChoiceBinder QVUIRadioButton::OptionsBinding() const { return qvui::ChoiceBinder(GetModel(), GetKey()); }

void QVUIRadioButton::GetValueText(wxString& out) {
  const int index = GetSelectedIndex();
  if (index < 0) {
    out.clear();
    return;
  }
  out = MnemonicsStripped(m_buttons[std::size_t(index)]->GetLabel());
  // A button whose label is not its option's text reads as the option.
  const qvui::ChoiceBinder binder = OptionsBinding();
  const std::vector<String> options = binder.Items();
  if (binder.IndexOfText(String(out)) < 0 && std::size_t(index) < options.size()) out = options[std::size_t(index)];
}

void QVUIRadioButton::SelectIndex(int index) {
  for (wxRadioButton* b : m_buttons) b->SetValue(false);
  if (index >= 0 && std::size_t(index) < m_buttons.size()) m_buttons[std::size_t(index)]->SetValue(true);
}

int QVUIRadioButton::GetSelectedIndex() {
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i]->GetValue()) return int(i);
  return -1;
}

ZQResult QVUIRadioButton::CommitValue() {
  if (IsUpdating()) return 0;
  String value;
  // When ValueAt finds no option for the index, as may be with -1 for no selection, nothing is
  // written.
  if (!OptionsBinding().ValueAt(GetSelectedIndex(), value)) return 0;
  return SetKeyValue(value);
}

bool QVUIRadioButton::SetOptionSubControls(const std::vector<wxWindow*>& windows) {
  // Stops at the shorter of the two lists; a null entry leaves its option without a window.
  for (std::size_t i = 0; i < windows.size() && i < m_buttons.size(); ++i) {
    wxWindow* w = windows[i];
    wxRadioButton* button = m_buttons[i];
    wxSizer* sizer = button->GetContainingSizer();
    if (!w || !sizer) continue;
    // A window may belong to one sizer at a time, so it leaves the old one before the insert.
    if (wxSizer* old = w->GetContainingSizer()) old->Detach(w);
    if (w->GetParent() != this) w->Reparent(this);
    // Ends one past the button's place: for the third item at becomes 3, the index right behind
    // it.
    std::size_t at = 0;
    for (const wxSizerItem* item : sizer->GetChildren()) {
      ++at;
      if (item->GetWindow() == button) break;
    }
    sizer->Insert(at, w, 0, wxLEFT, FromDIP(20));
    w->MoveAfterInTabOrder(button);
  }
  InvalidateBestSize();
  Layout();
  return true;
}
