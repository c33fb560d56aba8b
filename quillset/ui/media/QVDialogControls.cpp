/*
 * Wraps plain toolkit widgets as dialog controls with one interface of selected index and value
 * text. Each constructor draws an id, creates the wrapper under it, ties key and id together and
 * only then adds the child widgets. The values live in the widgets themselves, so reading a
 * control asks its widget and setting one goes straight to it. Only the drop-down keeps state of
 * its own: the original texts and an enabled flag per position. Indexes outside a list and texts
 * that do not fit leave the current value as it is.
 */
#include "quillset/ui/media/QVDialogControls.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"

// Works without a session and with a session that has no resource manager. Each call uses up an
// id, so the constructors keep the result in a variable and pass that on.
int NewDialogControlId(int instance) {
  QVUISession* s = GetUISession(instance);
  if (s && s->GetResourceManager()) return int(s->GetResourceManager()->NewControlID());
  return wxWindow::NewControlId();
}

// ---- check box ---------------------------------------------------------------------------

QVUIDialogCheck::QVUIDialogCheck(int instance, wxWindow* parent, const String& key, const wxString& label) {
  const int id = NewDialogControlId(instance);
  CreatePlain(instance, parent, id, key);
  SetKeyAndId(key, id);
  m_check = MakeKept<wxCheckBox>(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
  SetInner(m_check);
  AddWindow(m_check, 0);
}

bool QVUIDialogCheck::IsChecked() const { return m_check->GetValue(); }

// The toolkit sends no check-box event for a value set in code, so a call from here does not look
// like a click by the user.
void QVUIDialogCheck::SetChecked(bool on) { m_check->SetValue(on); }

// ---- choice --------------------------------------------------------------------------------

QVUIDialogChoice::QVUIDialogChoice(int instance, wxWindow* parent, const String& key, const wxString& label,
                                   const wxArrayString& texts)
    : m_texts(texts), m_enabled(texts.size(), true) {
  // The flags start with one true per text, and the widget is filled from the same texts, so one
  // index fits the texts, the flags and the list.
  const int id = NewDialogControlId(instance);
  CreatePlain(instance, parent, id, key);
  SetKeyAndId(key, id);
  if (!label.empty()) {
    auto* text = MakeKept<wxStaticText>(this, wxID_ANY, label);
    GetMainSizer()->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  }
  m_choice = new wxChoice(this, id, wxDefaultPosition, wxDefaultSize, texts);
  qvui::ReportFocusAsOwn(m_choice);
  if (!label.empty()) qvui::SetReaderName(m_choice, label);
  SetInner(m_choice);
  GetMainSizer()->Add(m_choice, 0, wxALIGN_CENTER_VERTICAL);
  // With texts the index is 0 from the start; an empty list stays without a selection and reports
  // -1.
  if (!texts.empty()) m_choice->SetSelection(0);
}

// An index of -1 is ignored like any other outside the list, so a selection cannot be cleared this
// way.
void QVUIDialogChoice::SelectIndex(int index) {
  if (index >= 0 && index < int(m_choice->GetCount())) m_choice->SetSelection(index);
}

int QVUIDialogChoice::GetSelectedIndex() { return m_choice->GetSelection(); }

// Gives the text as shown, which for a disabled position includes the parentheses; empty when
// nothing is selected.
void QVUIDialogChoice::GetValueText(wxString& out) { out = m_choice->GetStringSelection(); }

void QVUIDialogChoice::SetValueText(const wxString& text) {
  const int at = m_choice->FindString(text);
  if (at != wxNOT_FOUND) m_choice->SetSelection(at);
}

// The shown text is built from the stored original, not from the list, so disabling "Front" twice
// still gives "(Front)", and enabling it gives "Front" again.
void QVUIDialogChoice::EnablePosition(int index, bool on) {
  if (index < 0 || std::size_t(index) >= m_enabled.size()) return;
  m_enabled[std::size_t(index)] = on;
  // The plain choice cannot grey one item: the text says it.
  m_choice->SetString(unsigned(index), on ? m_texts[std::size_t(index)] : "(" + m_texts[std::size_t(index)] + ")");
}

// A position outside the list counts as enabled, so a choice with nothing selected (-1) is not
// taken for one on a greyed item.
bool QVUIDialogChoice::IsPositionEnabled(int index) const {
  return index < 0 || std::size_t(index) >= m_enabled.size() || m_enabled[std::size_t(index)];
}

// ---- radios --------------------------------------------------------------------------------

QVUIDialogRadio::QVUIDialogRadio(int instance, wxWindow* parent, const String& key, const wxString& label,
                                 const wxArrayString& texts) {
  const int id = NewDialogControlId(instance);
  CreatePlain(instance, parent, id, key);
  SetKeyAndId(key, id);
  // A label of nothing but blanks gets no text widget and so leaves no gap before the buttons.
  if (!label.IsEmpty() && !label.Strip(wxString::both).empty()) {
    auto* text = MakeKept<wxStaticText>(this, wxID_ANY, label);
    GetMainSizer()->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  }
  // The buttons take the ids after the first while the session hands them
  // out in a row: the group owns exactly the ids it claims, and a later
  // control's id is never taken for one of its buttons.
  int owned = 1;
  // With first id 500 and three texts, ids 501 and 502 make three owned ids. If the second button
  // is handed 510 instead, it gets a toolkit id, the count stays 1, and the third button asks for
  // none because the row is already broken.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    int buttonId = i == 0 ? id : wxID_ANY;
    if (i > 0 && owned == int(i)) {
      const int next = NewDialogControlId(instance);
      if (next == id + int(i)) {
        buttonId = next;
        ++owned;
      }
    }
    // Only the first button opens a group; the later ones join it and exclude one another.
    auto* button = MakeKept<wxRadioButton>(this, buttonId, texts[i], wxDefaultPosition, wxDefaultSize,
                                     i == 0 ? wxRB_GROUP : 0, wxDefaultValidator, "radioButton");
    m_buttons.push_back(button);
    GetMainSizer()->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(10));
  }
  if (!m_buttons.empty()) SetInner(m_buttons.front());
  // This is the length of the unbroken id row, which can be less than the number of buttons; a
  // group without buttons still claims its own id.
  SetItemCount(m_buttons.empty() ? 1 : owned);
}

void QVUIDialogRadio::SelectIndex(int index) {
  if (index >= 0 && index < int(m_buttons.size())) m_buttons[std::size_t(index)]->SetValue(true);
}

int QVUIDialogRadio::GetSelectedIndex() {
  for (std::size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i]->GetValue()) return int(i);
  return -1;
}

void QVUIDialogRadio::GetValueText(wxString& out) {
  const int index = GetSelectedIndex();
  out = index < 0 ? wxString() : m_buttons[std::size_t(index)]->GetLabel();
}

// The buttons are switched one by one, since only the first was handed over as the inner widget.
void QVUIDialogRadio::EnableItems(bool enable) {
  QVUIBase::EnableItems(enable);
  for (wxRadioButton* b : m_buttons) b->Enable(enable);
}

// ---- spin ----------------------------------------------------------------------------------

QVUIDialogSpin::QVUIDialogSpin(int instance, wxWindow* parent, const String& key, const wxString& label,
                               int minimum, int maximum, int value) {
  const int id = NewDialogControlId(instance);
  CreatePlain(instance, parent, id, key);
  SetKeyAndId(key, id);
  m_labelText = MakeKept<wxStaticText>(this, wxID_ANY, label);
  GetMainSizer()->Add(m_labelText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
  m_spin = new wxSpinCtrl(this, id, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS | wxSP_VERTICAL,
                          minimum, maximum, value);
  SetInner(m_spin);
  qvui::SetReaderName(m_spin, label);
  GetMainSizer()->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL);
}

// The index of a spin is its number, not an offset from the minimum: in a range of 1 to 99 the
// value 5 has index 5.
void QVUIDialogSpin::SelectIndex(int index) { m_spin->SetValue(index); }

int QVUIDialogSpin::GetSelectedIndex() { return m_spin->GetValue(); }

void QVUIDialogSpin::GetValueText(wxString& out) {
  // The text as typed: an emptied field reads empty.
  out = m_spin->GetTextValue();
}

// The whole text must read as a number; an empty text or "5x" leaves the value unchanged.
void QVUIDialogSpin::SetValueText(const wxString& text) {
  long value = 0;
  if (text.ToLong(&value)) m_spin->SetValue(int(value));
}

void QVUIDialogSpin::SetRange(int minimum, int maximum) { m_spin->SetRange(minimum, maximum); }

// ---- label ---------------------------------------------------------------------------------

QVUIDialogLabel::QVUIDialogLabel(int instance, wxWindow* parent, const String& key, const wxString& label) {
  const int id = NewDialogControlId(instance);
  CreatePlain(instance, parent, id, key);
  SetKeyAndId(key, id);
  m_labelText = MakeKept<wxStaticText>(this, wxID_ANY, label);
  AddWindow(m_labelText, 0);
  // A text to read, not a stop for the focus.
  m_container.DisableSelfFocus();
}
