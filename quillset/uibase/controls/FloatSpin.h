// The decimal spin control: its owner keeps values as integers scaled by 100,
// gives a number format that fixes the digits shown, and gets a range label
// and a tool tip telling the allowed range.
#pragma once

#include "quillset/uibase/controls/SpinBase.h"

class UIBase_X;
class wxStaticText;

class CNFloatSpinCtrl : public CNSpinCompositeBase {
 public:
  CNFloatSpinCtrl(wxWindow* parent, int id, int min, int max, const wxString& format,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
  ~CNFloatSpinCtrl() override;

  double SetFormat(const wxString& format);
  int GetDigitsOfFormat() const;
  void SetRange(int min, int max);
  void GetRange(int* min, int* max) const;
  void SetValueScaled(int value);
  void SetLabelFormat(const wxString& text);
  void SetLabelText(const wxString& text);
  void UpdateToolTip();
  // Whether a text is no number a person may type (qvnum::IsTypedNumber
  // with the format's decimals); the owner checks range and sign when the
  // field is left.
  bool IsRejectedText(const wxString& text) const;
  // A typed character that makes the text one IsRejectedText refuses is
  // refused.
  bool AcceptsTypedText(const wxString& text) const override { return !IsRejectedText(text); }
  wxString GetRangeText() const;
  void UpdateLabel();

  double ScaledToDouble(int v) const;
  int DoubleToScaled(double x) const;
  int ToScaledTruncated(double x) const;
  void NudgeHalfUnit(double& x) const;
  static bool ParseDouble(const wxString& text, double* out);
  wxString FormatScaled(int v) const;
  int GetBestWidth() const;
  // As wide as the widest value of the range in the current format needs.
  void FitToRange();

  wxStaticText* GetRangeLabel() const { return m_pLabel; }
  // The decimals of the scaled values the spin takes and gives.
  int GetPower() const { return m_nPower; }
  const wxString& GetToolTipPrefix() const { return m_strToolTipPrefix; }
  void SetToolTipPrefix(const wxString& prefix) { m_strToolTipPrefix = prefix; }
  bool HasPositiveMin() const { return m_bPositiveMin; }
  int GetStepScale() const { return m_nStepScale; }

 private:
  double Scale() const;
  void OnKillFocus(wxFocusEvent& event);
  void OnSpinDown(wxSpinEvent& event);

  wxStaticText* m_pLabel = nullptr;
  wxString m_strFormat;
  wxString m_strLabelFormat;
  int m_nMin = 0, m_nMax = 0;
  int m_nDigits = 2;
  int m_nStepScale = 1;
  int m_nPower = 2;
  wxString m_strToolTipPrefix;
  bool m_bPositiveMin = false;
  UIBase_X* m_hiddenPanel = nullptr;

  wxDECLARE_EVENT_TABLE();
};
