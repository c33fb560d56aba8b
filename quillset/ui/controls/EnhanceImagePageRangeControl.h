// The image enhancement with the pages or sheets it applies to.
#pragma once

#include <vector>

#include "quillset/ui/controls/QVUIBase.h"
#include "quillset/ui/controls/QVUICheckBox.h"

class CNTextCtrl;
class wxRadioButton;

// "*ZQTonegradeRange" with the part of the job it applies to
// (qvui::kKindEnhanceImageRange): the switch, an all-pages, a pages and a
// sheets radio, the last two with a range field, of which only the one the job
// counts in is usable.
class EnhanceImagePageRangeControl : public QVUIBaseControl {
 public:
  EnhanceImagePageRangeControl(int instance, wxWindow* parent, const String& key, long style);
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void EnableItems(bool enable) override;
  bool Validate(wxWindow** focusOnFailure) override;
  void OnRadioButton(wxCommandEvent& event) override;
  void OnCheckBox(wxCommandEvent& event) override;
  void OnKillFocus(wxFocusEvent& event) override;
  bool LoadValue() override;
  ZQResult CommitValue() override;
  // Switch display texts pass through the switch's own conversions.
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;

  QVUICheckBox* GetSwitch() const { return m_check; }
  wxRadioButton* GetAllPagesRadio() const { return m_all; }
  wxRadioButton* GetPagesRadio() const { return m_pages; }
  wxRadioButton* GetSheetsRadio() const { return m_sheets; }
  CNTextCtrl* GetPagesField() const { return m_pagesField; }
  CNTextCtrl* GetSheetsField() const { return m_sheetsField; }
  bool UsesSheets() const;
  bool IsRangeLocked() const;
  bool IsRangeTextValid();

 private:
  void BuildLayout();
  void ApplyRange(const String& type, const String& text);
  void SelectPages(const String& text);
  void SelectSheets(const String& text);
  void SelectAllPages();
  void EnableUnit(wxRadioButton* button, CNTextCtrl* field, bool on);
  void SetFieldText(CNTextCtrl* field, const String& text);
  void UncheckAll();
  ZQResult WriteRange();
  void ResetRange();
  bool IsBookletOn() const;
  bool IsNUpOn() const;
  bool IsSwitchShown() const;
  String Current(const wchar_t* key) const;
  String GetCommonJobValue(const wchar_t* key) const;
  CNTextCtrl* GetActiveRangeField() const;
  void NotifyChange(const wchar_t* key, const String& before, const String& after);

  wxRadioButton* m_all = nullptr;
  wxRadioButton* m_pages = nullptr;
  wxRadioButton* m_sheets = nullptr;
  CNTextCtrl* m_pagesField = nullptr;
  CNTextCtrl* m_sheetsField = nullptr;
  std::vector<int> m_ids;
  QVUICheckBox* m_check = nullptr;
};
