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
  virtual String GetDisplayUnit() const { return m_storedUnit; }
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

 private:
  bool EmptyAllowed() const;
  CNFloatSpinCtrl* m_spin = nullptr;
};
