// A margin with its unit radios.
#pragma once

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIUnitSize.h"

class wxRadioButton;

// A length stored in points (or the key's own unit) and shown in millimetres
// with one decimal or inches with three (qvui::kKindMargin). Its unit radios
// switch the partner margins whose window ids its attribute list names.
class QVUIMargin : public QVUIUnitSize {
 public:
  enum : long { kStyleNoUnitRadios = qvui::kStyleMarginNoUnits, kStyleRadiosBelow = 0x8, kStyleRadiosInRow = 0x1 };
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
