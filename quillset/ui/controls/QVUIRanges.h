// Number and range controls: the schedule date and time, the gloss level
// under its adjustment switch, the image enhancement with the pages or sheets
// it applies to, and the margin with its unit radios.
#pragma once

#include <map>
#include <vector>

#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/ui/controls/QVUIControls.h"

class CNDateTime;
class CNTextCtrl;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;

// A moment in seconds since 1970 (kind 15): a check box turns the schedule
// on, the picker beside it holds the moment. Past moments are confirmed once
// per job before the settings are accepted.
class QVUIDateTime : public QVUIBaseControl {
 public:
  QVUIDateTime(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindDateTime; }
  // Empty while the picker is off; else its seconds, "-1" for no moment.
  void GetValueText(wxString& out) override;
  void SetValueText(const wxString& text) override {}
  bool ApplyValueText(const String& value) override;
  ZQResult CommitValue() override;
  // Display texts are date-and-time texts.
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  bool Validate(wxWindow** focusOnFailure) override;
  void OnCheckBox(wxCommandEvent& event) override;
  void OnNavigationKey(wxNavigationKeyEvent& event) override;
  void OnValueChanged() override;
  void ReloadControl() override;
  void RefreshButtonState() override;
  virtual void EnablePicker(bool on);
  bool IsAskingPast() const { return m_askPast; }
  wxCheckBox* GetCheckBox() const { return m_check; }
  CNDateTime* GetPicker() const { return m_picker; }

 private:
  wxCheckBox* m_check = nullptr;
  CNDateTime* m_picker = nullptr;
  bool m_askPast = true;
};

// The gloss level under its adjustment switch: the level is editable only
// while the adjustment is on, and goes back to its default when it is off.
class QVUIGlossLevel : public QVUISpinCtrl {
 public:
  QVUIGlossLevel(int instance, wxWindow* parent, const String& adjustmentKey);
  // Builds the adjustment, the spin with its range and the note.
  virtual void BuildSubControls(std::vector<String> keys);
  void EnableItems(bool enable) override;
  bool LoadValue() override;
  QVUIBase* GetAdjustment() const;
  wxStaticText* GetRangeLabel() const { return m_rangeLabel; }
  const String& GetAdjustmentKey() const { return m_adjustmentKey; }

 protected:
  virtual QVUIBase* MakeAdjustment(CNSpinCtrl* spin) = 0;
  void CommitAdjustment(wxCommandEvent& event);

 private:
  String m_adjustmentKey;
  std::map<String, QVUIBase*> m_subControls;
  wxStaticText* m_rangeLabel = nullptr;
};

class QVUIGlossLevelCheckBox : public QVUIGlossLevel {
 public:
  QVUIGlossLevelCheckBox(int instance, wxWindow* parent);
  void OnCheckBox(wxCommandEvent& event) override;

 protected:
  QVUIBase* MakeAdjustment(CNSpinCtrl* spin) override;
};

class QVUIGlossLevelComboBox : public QVUIGlossLevel {
 public:
  QVUIGlossLevelComboBox(int instance, wxWindow* parent);

 protected:
  QVUIBase* MakeAdjustment(CNSpinCtrl* spin) override;
};

// "*ZQGlossAdjustment": usable only while no paper-catalog entry is chosen.
class QVUICheckBoxGlossLevelAdj : public QVUICheckBox {
 public:
  QVUICheckBoxGlossLevelAdj(int instance, QVUIGlossLevel* owner, const String& key, CNSpinCtrl* spin, long style);
  bool LoadValue() override;
  bool SetValueSet(bool set) override;

 private:
  CNSpinCtrl* m_spin;
  QVUIGlossLevel* m_owner;
};

// "*ZQGlossAdjustmentD": only "True" makes the level editable.
class QVUIComboBoxGlossLevelAdj : public QVUIComboBox {
 public:
  QVUIComboBoxGlossLevelAdj(int instance, QVUIGlossLevel* owner, const String& key, CNSpinCtrl* spin, long style);
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool SetValueSet(bool set) override;

 private:
  void ApplyLevelRule();
  CNSpinCtrl* m_spin;
  QVUIGlossLevel* m_owner;
};

// "*ZQTonegradeRange" with the part of the job it applies to (kind 27): the
// switch, an all-pages, a pages and a sheets radio, the last two with a range
// field, of which only the one the job counts in is usable.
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

// A length stored in points (or the key's own unit) and shown in millimetres
// with one decimal or inches with three (kind 20). Its unit radios switch the
// partner margins whose window ids its attribute list names.
class QVUIMargin : public QVUIUnitSize {
 public:
  enum : long { kStyleNoUnitRadios = 0x8000, kStyleRadiosBelow = 0x8, kStyleRadiosInRow = 0x1 };
  // Attribute type of the partners' window ids.
  static constexpr int kPartnerAttribute = -1;

  QVUIMargin(int instance, wxWindow* parent, const String& key, long style, bool showRange);
  int GetControlKind() const override { return qvui::kKindMargin; }
  // The shown unit: "Inch" shows inches, any other text millimetres.
  void SetDisplayUnit(const String& unit) override;
  void OnRadioButton(wxCommandEvent& event) override;
  bool IsMillimetresChosen() const;
  wxRadioButton* GetMillimetresRadio() const { return m_mm; }
  wxRadioButton* GetInchesRadio() const { return m_inches; }

 private:
  void CreateUnitChoice(bool showRange, long style, const String& unit);
  void ShowUnit(const String& unit);
  void UseMillimetres();
  void UseInches();
  void NotifyJobOverview();

  wxRadioButton* m_mm = nullptr;
  wxRadioButton* m_inches = nullptr;
};
