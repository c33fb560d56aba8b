// The small setting-bound controls the booklet pages build for themselves:
// a choice and a check box bound to a pseudo key that no printer setting
// carries ("CoverInput", "CoverFor", "CreepComp"), and the margin control
// whose range the book trim calculator sets.
#pragma once

#include <vector>

#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIRanges.h"

class wxCheckBox;

// A choice of given texts under a pseudo key: it writes nothing and keeps
// its selection when the page reloads its controls; the page reads it by
// its shown text.
class BmPseudoChoice : public QVUIComboBox {
 public:
  BmPseudoChoice(int instance, wxWindow* parent, const String& key, const String& label,
                 const std::vector<String>& items, long style);
  bool LoadValue() override { return false; }
  ZQResult CommitValue() override { return 0; }
  bool ReadCurrentValue(String& value) override;
  void RefreshItems(bool) override {}
  void RefreshState() override {}
};

// A setting's choice showing a given subset of its options: it commits the
// option its shown text stands for (not the item's position).
class BmTextChoice : public QVUIComboBox {
 public:
  BmTextChoice(int instance, wxWindow* parent, const String& key, const String& label,
               const std::vector<String>& items, long style)
      : QVUIComboBox(instance, parent, key, label, items, style) {}
  ZQResult CommitValue() override;
};

// The same under a pseudo key as radio buttons.
class BmPseudoRadios : public QVUIBaseControl {
 public:
  BmPseudoRadios(int instance, wxWindow* parent, const String& key, const String& label,
                 const std::vector<String>& items, long style);
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  bool LoadValue() override { return false; }
  ZQResult CommitValue() override { return 0; }
  bool ReadCurrentValue(String& value) override;
  void RefreshState() override {}
  int GetControlKind() const override { return qvui::kKindRadio; }
  const std::vector<wxRadioButton*>& GetButtons() const { return m_buttons; }

 private:
  std::vector<String> m_items;
  std::vector<wxRadioButton*> m_buttons;
};

// The units radio group of the custom-size unit key: "Millimeters" writes
// "MM", "Inches" writes "Inch"; a stored "MM" selects the first, any other
// value the second.
class BmUnitsRadio : public BmPseudoRadios {
 public:
  BmUnitsRadio(int instance, wxWindow* parent, const String& key, const String& label, long style);
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool ReadCurrentValue(String& value) override { return QVUIBaseControl::ReadCurrentValue(value); }
};

// A check box under a pseudo key ("CreepComp"): on is index 1.
class BmPseudoCheckBox : public QVUIBaseControl {
 public:
  BmPseudoCheckBox(int instance, wxWindow* parent, const String& key, const String& label, long style);
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  void EnableItems(bool enable) override;
  bool LoadValue() override { return false; }
  ZQResult CommitValue() override { return 0; }
  bool ReadCurrentValue(String& value) override;
  void RefreshState() override {}
  int GetControlKind() const override { return qvui::kKindCheckBox; }
  wxCheckBox* GetCheckBox() const { return m_check; }

 private:
  wxCheckBox* m_check = nullptr;
};

// The margin control of the trim and finish values: the calculator's
// answers set its range in the stored scale.
class BmMargin : public QVUIMargin {
 public:
  BmMargin(int instance, wxWindow* parent, const String& key, long style, bool showRange = false);
  // The stored range (scaled by 10 per decimal place), applied at once.
  void SetStoredRange(int64_t minimum, int64_t maximum);
  int64_t GetStoredMin() const { return NumberBinding().StoredMin(); }
  int64_t GetStoredMax() const { return NumberBinding().StoredMax(); }
  // The stored value's decimal places.
  unsigned GetDecimals() const { return NumberBinding().StoredDecimals(); }
  // The shown number set on the spin only (the setting is not written).
  void ShowNumber(double number);
  // The range the field allows as it shows numbers, "low-high" (its tool
  // tip's range).
  String ShownRangeText() const;
  // Once a field whose range check is off (a range shown beside it checks
  // it) is left, a text it did not take ("abc", "-1", a number out of range
  // or in another form) gives way to the job's value: the field never keeps
  // showing what was refused.
  void ShowTheJobsValueIfRefused();
  // A refusal names the field as the picture beside it labels it (the
  // finish height is "Finish Width" beside a left binding).
  String GetControlLabel() const override {
    return GetCaption().empty() ? QVUIMargin::GetControlLabel() : String(GetCaption());
  }
};

// The decimal places of a margin control: its own when it is the pages'
// margin, else the key's in the settings model.
unsigned DecimalsOf(QVUIBase* control);
