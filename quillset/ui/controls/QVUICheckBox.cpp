/*
 * Presents a two-state setting as a check box and converts its state to and from the setting's on
 * and off values. Changes through SetValueText, SelectIndex, EnableItems or a click also run
 * ApplyButtonRule, which can tie child buttons to the box.
 */
#include "quillset/ui/controls/QVUICheckBox.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uitext/Translate.h"

QVUICheckBox::QVUICheckBox(int instance, wxWindow* parent, const String& key, long style) {
  // The check box carries the control's label itself, so the separate label is suppressed.
  Create(instance, parent, key, style | qvui::kStyleNoLabel);
  GetOnOffTexts(m_on, m_off);
  m_check = MakeKept<wxCheckBox>(this, wxID_ANY, MnemonicsEscaped(GetControlLabel()), wxDefaultPosition, wxDefaultSize, 0L,
                                 wxDefaultValidator, wxString("check"));
  SetInner(m_check);
  m_mainSizer->Add(m_check, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM | wxRIGHT, FromDIP(2));
  if ((style & qvui::kStyleStateIcons) && HasStateIconFor()) {
    // The icons stand right of the box.
    BuildLabelRow(qvui::kStyleStateIcons | qvui::kStyleLabelBeside | qvui::kStyleNoLabel);
  }
  RefreshState();
}

void QVUICheckBox::SetValueText(const wxString& text) {
  String value;
  DisplayToValue(text, value);
  // A value other than m_on, including an empty one, clears the box.
  m_check->SetValue(value == m_on);
  ApplyButtonRule();
}

void QVUICheckBox::GetValueText(wxString& out) {
  String text;
  ValueToDisplay(m_check->GetValue() ? m_on : m_off, text);
  out = text;
}

void QVUICheckBox::SelectIndex(int index) {
  m_check->SetValue(index != 0);
  ApplyButtonRule();
}

int QVUICheckBox::GetSelectedIndex() { return m_check->GetValue() ? 1 : 0; }

void QVUICheckBox::EnableItems(bool enable) {
  QVUIBaseControl::EnableItems(enable);
  ApplyButtonRule();
}

void QVUICheckBox::OnCheckBox(wxCommandEvent& event) {
  ApplyButtonRule();
  event.Skip();
}

void QVUICheckBox::ApplyButtonRule() {
  // When the rule is on, child buttons need both a checked box and an enabled control.
  if (!m_buttonsFollow) return;
  for (wxWindow* child : GetChildren())
    if (auto* b = dynamic_cast<wxButton*>(child)) b->Enable(m_check->GetValue() && IsEnabled());
}
