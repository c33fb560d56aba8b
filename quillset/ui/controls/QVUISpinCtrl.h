// A whole-number setting in an integer spin.
#pragma once

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/NumberBinder.h"
#include "quillset/ui/controls/QVUIBase.h"

class CNSpinCtrl;

// A whole number in the key's range (qvui::kKindSpin). A key without a range
// gets 0..1, so the control always has its box.
class QVUISpinCtrl : public QVUIBaseControl {
 public:
  QVUISpinCtrl(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindSpin; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  ZQResult CommitValue() override;
  bool Validate(wxWindow** focusOnFailure) override;
  void OnKillFocus(wxFocusEvent& event) override;
  void ReloadControl() override;
  CNSpinCtrl* GetSpin() const { return m_spin; }
  // The check and message of the spin's range as it is now.
  qvui::NumberBinder NumberBinding() const;

 protected:
  // The check covers the number: other parts of the control (radios beside
  // it) are elsewhere.
  bool FocusStaysInField(wxWindow* next) override;
  // For controls that build and place their spin themselves (MakeSpin).
  struct DeferSpin {};
  QVUISpinCtrl(int instance, wxWindow* parent, const String& key, long style, DeferSpin);
  // The spin for the key's range (0..1 without one), not placed in a sizer.
  CNSpinCtrl* MakeSpin(long spinStyle);
  void DropRefusedText() override;

 private:
  bool EmptyAllowed() const;
  void SetRangeToolTip();
  CNSpinCtrl* m_spin = nullptr;
  bool m_validateOnFocusLoss = true;
};
