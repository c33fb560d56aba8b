/*
 * Limits are held as scaled integers, while the control underneath works with doubles;
 * ScaledToDouble and DoubleToScaled convert between the two. The number format decides the
 * decimals, the step, the text of the limits and the width, so SetFormat and SetRange both fit the
 * width again. Range text goes either into the label or into the tool tip, depending on the label
 * format. A minimum above zero is kept by OnSpinDown and by the owner's check on leaving the
 * field.
 */
#include "quillset/uibase/controls/FloatSpin.h"

#include <cmath>
#include <cwctype>

#include <wx/stattext.h>

#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/NumberText.h"
#include "quillset/uibase/controls/UIBase.h"

wxBEGIN_EVENT_TABLE(CNFloatSpinCtrl, CNSpinCompositeBase)
  EVT_KILL_FOCUS(CNFloatSpinCtrl::OnKillFocus)
wxEND_EVENT_TABLE()

namespace {

// printf of a number format given by the owner; only the one conversion it
// names is used, so a format never reads a missing argument.
wxString ApplyFormat(const wxString& format, double value, bool integer) {
  if (!integer) return wxString::Format(format, value);
  // The argument's type must match the conversion: "%ld" reads a long, "%d" an int.
  if (format.Find("ld") != wxNOT_FOUND) return wxString::Format(format, long(value));
  return wxString::Format(format, int(value));
}

}  // namespace

CNFloatSpinCtrl::CNFloatSpinCtrl(wxWindow* parent, int id, int min, int max, const wxString& format,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_strFormat(format), m_nMin(min), m_nMax(max) {
  CreateComposite(parent, id, wxString(), pos, size, style | wxSP_ARROW_KEYS, "wxSpinCtrlDouble");
  SetDoubleRange(-99999.0, 99999.0);
  DoSetValue(0.0);
  SetIncrement(1.0);
  m_hiddenPanel = new UIBase_X;
  m_hiddenPanel->Create(this, wxString(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  m_hiddenPanel->Hide();
  // Made before any call that sets the label, since those use the pointer unchecked.
  m_pLabel = CreateStaticText(parent, wxString(), false);
  SetDigits(2);
  SetIncrement(1.0 / std::pow(10.0, 2));
  // The width the text needs, beside the arrow button.
  SetInitialSize(wxSize(GetBestWidth() + GetArrowsBestSize().x, -1));
  Bind(wxEVT_SPIN_DOWN, &CNFloatSpinCtrl::OnSpinDown, this);
}

CNFloatSpinCtrl::~CNFloatSpinCtrl() = default;

double CNFloatSpinCtrl::Scale() const { return std::pow(10.0, double(m_nPower)); }

double CNFloatSpinCtrl::SetFormat(const wxString& format) {
  m_strFormat = format;
  m_nDigits = GetDigitsOfFormat();
  int scale = int(Scale());
  // Scaled units per step: "%.1f" gives 100 / 10 = 10 and an increment of 0.1. With three decimals
  // the division reaches 0, and the next line lifts it to 1.
  for (int i = 0; i < m_nDigits && scale > 0; ++i) scale /= 10;
  m_nStepScale = scale < 1 ? 1 : scale;
  SetDigits(unsigned(m_nDigits));
  SetIncrement(1.0 / std::pow(10.0, m_nDigits));
  // More decimals need more room.
  FitToRange();
  return std::pow(10.0, m_nDigits);
}

void CNFloatSpinCtrl::FitToRange() {
  const int width = GetBestWidth() + GetArrowsBestSize().x;
  SetMinSize(wxSize(width, GetMinSize().y));
  SetSize(width, GetSize().y);
}

// Reads the digits right after the point, so "%.2f" gives 2; a format without a point gives 0.
int CNFloatSpinCtrl::GetDigitsOfFormat() const {
  int dot = m_strFormat.Find('.');
  if (dot == wxNOT_FOUND) return 0;
  wxString after = m_strFormat.Mid(dot + 1);
  std::size_t n = 0;
  while (n < after.length() && std::iswdigit(wint_t(after[n].GetValue()))) ++n;
  long digits = 0;
  after.Left(n).ToLong(&digits);
  return int(digits);
}

void CNFloatSpinCtrl::SetRange(int min, int max) {
  m_nMin = min;
  m_nMax = max;
  // Judged after rounding by the format: a minimum of 4 under "%.1f" reads back as 0.0 and does
  // not count as positive.
  m_bPositiveMin = ScaledToDouble(min) > 0;
  // With a positive minimum the control's own range starts at 0: limits of 50 and 1000 give 0.0 to
  // 10.0.
  SetDoubleRange(m_bPositiveMin ? 0.0 : ScaledToDouble(min), ScaledToDouble(max));
  FitToRange();
  UpdateLabel();
}

void CNFloatSpinCtrl::GetRange(int* min, int* max) const {
  if (min) *min = m_nMin;
  if (max) *max = m_nMax;
}

void CNFloatSpinCtrl::SetValueScaled(int value) {
  // With limits of 50 and 1000, a value of 2000 becomes 1000 and is shown as 10.
  const int clamped = value < m_nMin ? m_nMin : value > m_nMax ? m_nMax : value;
  DoSetValue(ScaledToDouble(clamped));
  if (clamped == m_nMin || clamped == m_nMax) SetInsertionPoint(0);
}

void CNFloatSpinCtrl::SetLabelFormat(const wxString& text) {
  m_strLabelFormat = text;
  UpdateLabel();
}

void CNFloatSpinCtrl::SetLabelText(const wxString& text) { m_pLabel->SetLabel(text); }

void CNFloatSpinCtrl::UpdateToolTip() { SetToolTip(m_strToolTipPrefix + GetRangeText()); }

wxString CNFloatSpinCtrl::GetRangeText() const {
  const wxString minText = FormatScaled(m_nMin), maxText = FormatScaled(m_nMax);
  if (m_strLabelFormat.Find("%s") == wxNOT_FOUND) return "(" + minText + "-" + maxText + ")";
  // The owner's label format: its two placeholders are filled as plain text.
  wxString out, rest = m_strLabelFormat;
  const wxString* fill[] = {&minText, &maxText};
  for (const wxString* f : fill) {
    // The search goes on behind the last placeholder filled, so inserted text is not scanned. With
    // one "%s" only the minimum appears, and a third one stays as it is.
    int at = rest.Find("%s");
    if (at == wxNOT_FOUND) break;
    out += rest.Left(at) + *f;
    rest = rest.Mid(at + 2);
  }
  return out + rest;
}

void CNFloatSpinCtrl::UpdateLabel() {
  UnsetToolTip();
  const wxString text = m_strToolTipPrefix + GetRangeText();
  // Without a placeholder the label shows its format unchanged and the range moves to the tool
  // tip; otherwise the label carries the range and the tool tip stays unset.
  if (m_strLabelFormat.Find("%s") == wxNOT_FOUND) {
    m_pLabel->SetLabel(m_strLabelFormat);
    SetToolTip(text);
  } else {
    m_pLabel->SetLabel(text);
  }
  RefreshParentLayout(m_pLabel);
}

bool CNFloatSpinCtrl::IsRejectedText(const wxString& text) const {
  // Its owner checks range and sign when the field is left: any number text
  // a person types is taken (qvnum::IsTypedNumber), either point included.
  return !qvnum::IsTypedNumber(text, unsigned(m_nDigits));
}

double CNFloatSpinCtrl::ScaledToDouble(int v) const {
  double x = v / Scale();
  if (m_strFormat.Find('.') != wxNOT_FOUND) {
    double back = 0;
    // Going through the text makes the result equal what is displayed: 127 under "%.1f" gives 1.3,
    // not 1.27. If the text does not parse as a number, the plain quotient is used.
    if (ApplyFormat(m_strFormat, x, false).ToDouble(&back)) return back;
  }
  return x;
}

int CNFloatSpinCtrl::DoubleToScaled(double x) const {
  const double s = Scale();
  // Rounds to the nearest unit, halves away from zero, because the int cast alone would cut
  // towards zero.
  return int(x >= 0 ? s * (x + 0.5 / s) : s * (x - 0.5 / s));
}

// Drops the fraction, so 0.29 gives 28, as 100 * 0.29 falls just under 29 in binary. NudgeHalfUnit
// applied first makes it 29.
int CNFloatSpinCtrl::ToScaledTruncated(double x) const { return int(int(Scale()) * x); }

void CNFloatSpinCtrl::NudgeHalfUnit(double& x) const {
  const double half = 0.5 / Scale();
  x = x >= 0 ? x + half : x - half;
}

bool CNFloatSpinCtrl::ParseDouble(const wxString& text, double* out) { return text.ToDouble(out); }

wxString CNFloatSpinCtrl::FormatScaled(int v) const {
  const double s = Scale();
  const double x = v / s;
  if (m_strFormat.Find('.') != wxNOT_FOUND) return ApplyFormat(m_strFormat, x, false);
  // The half unit keeps a quotient just under a whole number from losing 1 in the cast. Real
  // fractions are still dropped: 250 becomes 2.505 and prints as 2.
  const double guarded = x > 0 ? x + 0.5 / s : x - 0.5 / s;
  return ApplyFormat(m_strFormat, double(long(guarded)), true);
}

int CNFloatSpinCtrl::GetBestWidth() const {
  // The added nines leave room for two more digits: a maximum of 1000 under "%.2f" is measured as
  // "910.009".
  wxString text = "9" + FormatScaled(m_nMax) + "9";
  if (m_nMin < 0) text.Prepend("-");
  return GetTextExtentForWindow(this, text).x + 20;
}

// The queued copy reaches the parent from the event loop, after this handler has returned.
void CNFloatSpinCtrl::OnKillFocus(wxFocusEvent& event) {
  // Every range is checked when the focus leaves, also one that reaches down
  // to zero or below: the owner gets a copy of the event.
  if (GetParent()) GetParent()->GetEventHandler()->AddPendingEvent(event);
  event.Skip();
}

void CNFloatSpinCtrl::OnSpinDown(wxSpinEvent& event) {
  double shown = 0;
  if (m_bPositiveMin && ReadShownValue(shown) && shown <= ScaledToDouble(m_nMin)) {
    const double min = ScaledToDouble(m_nMin);
    // The control's range reaches down to 0 here, so the arrow could step below the minimum.
    // Setting the value is deferred until the current event is done, so that its step cannot
    // overwrite the minimum.
    CallAfter([this, min] { DoSetValue(min); });
  }
  event.Skip();
}
