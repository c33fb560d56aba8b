// A decimal setting in a decimal spin.
#pragma once

#include <cstdint>

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/NumberBinder.h"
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
  String GetDisplayUnit() const { return m_binder.ShownUnit(); }
  // The unit's word beside the field and beside a bound in the range
  // message ("mm", "in"); none for a number shown without a unit.
  String ShownUnitWord() const { return m_binder.UnitWord(); }
  // A bound of the shown range as the range message names it: the number in
  // the field's format and, with a unit, the unit's word.
  String ShownBound(int64_t shown) const { return NumberBinding().Bound(shown); }
  // The text of a stored value in the display unit and the unit's name.
  String FormatWithUnit(const String& value);
  CNFloatSpinCtrl* GetSpin() const { return m_spin; }
  // The spin's number format ("%.02f": two decimals, step 0.01); values
  // with more decimals are shown rounded to the format's.
  void SetNumberFormat(const wxString& format);
  wxUniChar DecimalPoint() const;
  void UpdateRange();
  // The stored range (scaled by 10 per stored decimal place), applied at once.
  void SetStoredRange(int64_t minimum, int64_t maximum);
  // The decimals shown, which may differ from the stored value's.
  void SetShownScale(unsigned scale);
  unsigned GetShownScale() const { return m_binder.ShownDecimals(); }
  // The range as the field shows it (scaled by its shown decimals).
  int64_t GetShownMin() const { return m_binder.ShownMin(); }
  int64_t GetShownMax() const { return m_binder.ShownMax(); }
  // The conversions, range and check of the field, with the locale's
  // decimal point.
  const qvui::NumberBinder& NumberBinding() const;
  static wxString FormatOfScale(unsigned scale);

 protected:
  // The binder to set the stored and shown sides on.
  qvui::NumberBinder& EditBinder() { return m_binder; }

 private:
  bool EmptyAllowed() const;
  void AdoptKeyUnit();
  // Refused: the message, then the nearer bound is written and the field
  // holds it, with the focus and its text selected.
  void RejectBeyondRange(int64_t bound);
  bool FocusStaysInField(wxWindow* next) override;
  // A text that is no value the field takes gives way to the job's value
  // (the focus went to Cancel, where nothing is checked).
  void DropRefusedText() override;
  // After an accepted text: the field shows the job's value as the field
  // formats it.
  void ShowTheJobsValue();
  CNFloatSpinCtrl* m_spin = nullptr;
  mutable qvui::NumberBinder m_binder;
};
