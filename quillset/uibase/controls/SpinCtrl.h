// The integer spin control: digits only (and a minus sign when the range
// allows negatives), an optional length limit, arrows that move by a larger
// step, and the last valid text put back after an invalid edit.
#pragma once

#include "quillset/uibase/controls/SpinBase.h"

class CNSpinCtrl : public CNSpinCompositeBase {
 public:
  CNSpinCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxSP_ARROW_KEYS);
  ~CNSpinCtrl() override;

  int GetValue() const { return int(std::lround(GetDoubleValue())); }
  // Sets the value without any event.
  void SetValue(int value) { DoSetValue(value); }
  using CNSpinCompositeBase::SetValue;
  void SetRange(int min, int max) { SetDoubleRange(min, max); }
  int GetMin() const { return int(GetDoubleMin()); }
  int GetMax() const { return int(GetDoubleMax()); }

  void SetValueText(const wxString& text);
  bool IsValidNumberText(const wxString& text) const;
  // Typed digits (and a minus sign where the range allows one) only; with
  // checkedWhenLeft any number text (qvnum::IsTypedNumber).
  bool AcceptsTypedText(const wxString& text) const override { return IsValidNumberText(text); }
  bool ClampLastText(wxString& out);
  bool IsTextEmpty() const { return lastValidText.empty(); }
  bool StepUp();
  bool StepDown();

  int spinStep = 1;
  bool spinUpPending = false;
  bool spinDownPending = false;
  wxString lastValidText;
  int maxTextLength = -1;
  bool selfUpdating = false;
  // The owner checks the number when the field is left and says what it
  // refuses: the field then takes whatever number text a person types (a
  // sign, a separator, more digits than the range needs), so that nothing
  // typed is dropped without a word; maxTextLength and the minus rule do
  // not apply.
  bool checkedWhenLeft = false;

 private:
  void OnSetFocus(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnText(wxCommandEvent& event);
  void OnSpinUp(wxSpinEvent& event);
  void OnSpinDown(wxSpinEvent& event);

  wxDECLARE_EVENT_TABLE();
};
