// The print range: the Pages, Records and Sheets rows and the key's options.
#pragma once

#include <vector>

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/TextBinder.h"

class CNTextCtrl;
class wxRadioButton;

// The print range (qvui::kKindPageRange): a Pages, Records and Sheets row, each
// a radio with its field, and the key's options as further radios.
class QVUIPageRange : public QVUIBaseControl {
 public:
  QVUIPageRange(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindPageRange; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool ValidateValue() override;
  bool Validate(wxWindow** focusOnFailure) override;
  void EnableItems(bool enable) override;
  void OnRadioButton(wxCommandEvent& event) override;
  void OnKillFocus(wxFocusEvent& event) override;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  // Rows in the fixed order Pages, Records, Sheets.
  wxRadioButton* GetRowRadio(int row) const { return m_rowRadios[row]; }
  CNTextCtrl* GetRowField(int row) const { return m_rowFields[row]; }
  const std::vector<wxRadioButton*>& GetOptionRadios() const { return m_optionRadios; }
  void SetRowText(int row, const String& text);

 private:
  qvui::RangeRow SelectedRow() const;
  void RenewFieldStates();
  bool IsVariableData() const;
  bool IsLocked() const;
  // The rows' rule and what a commit writes, over the key as it is now.
  qvui::RangeBinder RangeBinding() const;
  void ClearRadios();
  std::vector<wxRadioButton*> m_optionRadios;
  wxRadioButton* m_rowRadios[3] = {nullptr, nullptr, nullptr};
  CNTextCtrl* m_rowFields[3] = {nullptr, nullptr, nullptr};
  // Hidden: on while no row and no option is chosen.
  wxRadioButton* m_noRow = nullptr;
};
