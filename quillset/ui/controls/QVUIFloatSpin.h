// A decimal setting in a decimal spin.
#pragma once

#include <cstdint>

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"

class CNFloatSpinCtrl;

// A decimal setting stored as a scaled integer in its unit
// (qvui::kKindFloatSpin); the shown unit may differ (qvui::kKindUnitSize,
// QVUIUnitSize).
class QVUIFloatSpin : public QVUIBaseControl {
 public:
  QVUIFloatSpin(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindFloatSpin; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  ZQResult CommitValue() override;
  bool Validate(wxWindow** focusOnFailure) override;
  void OnKillFocus(wxFocusEvent& event) override;
  // The stored unit, or for a decimal length the description gives in
  // millimetres or inches (held in points), that unit.
  virtual String GetDisplayUnit() const { return m_keyUnit.empty() ? m_storedUnit : m_keyUnit; }
  // The unit's word beside the field and beside a bound in the range
  // message ("mm", "in"); none for a number shown without a unit.
  virtual String ShownUnitWord() const;
  // A bound of the shown range as the range message names it: the number in
  // the field's format and, with a unit, the unit's word.
  String ShownBound(int64_t shown) const;
  // The text of a stored value in the display unit and the unit's name.
  String FormatWithUnit(const String& value);
  CNFloatSpinCtrl* GetSpin() const { return m_spin; }
  // The spin's number format ("%.02f": two decimals, step 0.01); values
  // with more decimals are shown rounded to the format's.
  void SetNumberFormat(const wxString& format);
  wxUniChar DecimalPoint() const;
  void UpdateRange();
  // The decimals shown, which may differ from the stored value's.
  void SetShownScale(unsigned scale);
  unsigned GetShownScale() const { return m_shownScale; }
  // The range as the field shows it (scaled by its shown decimals).
  int64_t GetShownMin() const { return m_shownMin; }
  int64_t GetShownMax() const { return m_shownMax; }
  static wxString FormatOfScale(unsigned scale);

 protected:
  // Scaled values between the stored unit and decimals and the shown ones.
  int64_t ToShown(int64_t stored) const;
  int64_t ToStored(int64_t shown) const;
  // The range in the stored unit (scaled).
  int64_t m_min = 0, m_max = 1;
  unsigned m_scale = 0;
  unsigned m_shownScale = 0;
  String m_storedUnit = L"Point";
  // The range in the display unit.
  int64_t m_shownMin = 0, m_shownMax = 1;
  // The unit the description gives a decimal length in, when it is held in
  // points: the person sees and types the length in this unit.
  String m_keyUnit;

 private:
  bool EmptyAllowed() const;
  void AdoptKeyUnit();
  bool FocusStaysInField(wxWindow* next) override;
  // A text that is no value the field takes gives way to the job's value
  // (the focus went to Cancel, where nothing is checked).
  void DropRefusedText() override;
  // After an accepted text: the field shows the job's value as the field
  // formats it.
  void ShowTheJobsValue();
  CNFloatSpinCtrl* m_spin = nullptr;
};
