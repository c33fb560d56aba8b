// A two-state setting as a check box.
#pragma once

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"

class wxCheckBox;

// A two-state setting (qvui::kKindCheckBox): checked is the setting's on
// option.
class QVUICheckBox : public QVUIBaseControl {
 public:
  QVUICheckBox(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindCheckBox; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void EnableItems(bool enable) override;
  void OnCheckBox(wxCommandEvent& event) override;
  // Only stores the flag. The child buttons follow from the next value change, click or
  // EnableItems call.
  void SetCheckMode(bool buttonsFollow) { m_buttonsFollow = buttonsFollow; }
  wxCheckBox* GetCheckBox() const { return m_check; }
  const String& GetOnValue() const { return m_on; }
  const String& GetOffValue() const { return m_off; }

 private:
  // Leaves the buttons alone while m_buttonsFollow is false.
  void ApplyButtonRule();
  // Created in the constructor as a child window, so wxWidgets destroys it together with this
  // control.
  wxCheckBox* m_check = nullptr;
  // Option values rather than display texts; GetValueText converts them for display.
  String m_on, m_off;
  bool m_buttonsFollow = false;
};
