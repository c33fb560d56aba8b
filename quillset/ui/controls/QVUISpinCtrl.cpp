#include "quillset/ui/controls/QVUISpinCtrl.h"

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/uibase/controls/SpinCtrl.h"

QVUISpinCtrl::QVUISpinCtrl(int instance, wxWindow* parent, const String& key, long style) {
  Create(instance, parent, key, style);
  AddWindow(MakeSpin(wxSP_ARROW_KEYS), FromDIP(2));
  RefreshState();
}

QVUISpinCtrl::QVUISpinCtrl(int instance, wxWindow* parent, const String& key, long style, DeferSpin) {
  Create(instance, parent, key, style);
}

CNSpinCtrl* QVUISpinCtrl::MakeSpin(long spinStyle) {
  // A key without range still gets a spin, of 0 to 1.
  m_spin = CreateSpinForKey(spinStyle);
  if (!m_spin) m_spin = CreateSpinCtrl(0, 1, 1, spinStyle);
  // The field is checked when it is left (Validate), so it takes whatever
  // number a person types and says there what it refuses.
  m_spin->checkedWhenLeft = true;
  SetInner(m_spin);
  SetRangeToolTip();
  return m_spin;
}

void QVUISpinCtrl::SetRangeToolTip() {
  m_spin->UnsetToolTip();
  m_spin->SetToolTip(qvui::FormatRangeText(m_spin->GetMin(), m_spin->GetMax()));
}

bool QVUISpinCtrl::EmptyAllowed() const { return IsMultiJobSelection() || NeedsExtraOption(); }

void QVUISpinCtrl::SetValueText(const wxString& text) {
  long value = 0;
  if (!text.empty() && qvui::ParseIntegerInRange(text, m_spin->GetMin(), m_spin->GetMax(), false, value))
    SelectIndex(int(value));
  else
    m_spin->SetValueText(wxString());
}

void QVUISpinCtrl::GetValueText(wxString& out) { out = m_spin->GetTextValue(); }

void QVUISpinCtrl::SelectIndex(int index) {
  const bool disabled = !m_spin->IsEnabled();
  if (disabled) m_spin->Enable(true);
  m_spin->SetValueText(wxString::Format("%ld", long(index)));
  if (disabled) m_spin->Enable(false);
}

int QVUISpinCtrl::GetSelectedIndex() {
  long value = 0;
  m_spin->GetTextValue().ToLong(&value);
  return int(value);
}

ZQResult QVUISpinCtrl::CommitValue() {
  if (IsUpdating()) return 0;
  long value = 0;
  const wxString text = m_spin->GetTextValue();
  // Only a number in range goes in while it is typed; the focus check
  // reports the rest.
  if (!qvui::ParseIntegerInRange(text, m_spin->GetMin(), m_spin->GetMax(), EmptyAllowed(), value)) return 0;
  return SetKeyValue(text.empty() ? String() : String::Format(L"%ld", value));
}

bool QVUISpinCtrl::Validate(wxWindow** focusOnFailure) {
  if (!IsRangeCheckOn()) return true;
  long value = 0;
  qvui::RangeCheck check = qvui::RangeCheck::InRange;
  const wxString text = m_spin->GetTextValue();
  if (qvui::ParseIntegerInRange(text, m_spin->GetMin(), m_spin->GetMax(), EmptyAllowed(), value, &check)) {
    // A number typed with its sign shows as the job holds it.
    if (check == qvui::RangeCheck::InRange && text != wxString::Format("%ld", value)) SelectIndex(int(value));
    return true;
  }
  const String low = String::Format(L"%d", m_spin->GetMin()), high = String::Format(L"%d", m_spin->GetMax());
  if (check == qvui::RangeCheck::Invalid) {
    // No number at all: said with the range, and the field shows the job's
    // value again.
    RejectNotANumber(low, high, m_spin->GetTextCtrl());
  } else {
    RejectOutOfRange(low, high, int(value), m_spin->GetTextCtrl());
  }
  if (focusOnFailure) *focusOnFailure = m_spin->GetTextCtrl();
  return false;
}

bool QVUISpinCtrl::FocusStaysInField(wxWindow* next) {
  for (wxWindow* w = next; w; w = w->GetParent())
    if (w == m_spin) return true;
  return false;
}

void QVUISpinCtrl::DropRefusedText() {
  long value = 0;
  if (!qvui::ParseIntegerInRange(m_spin->GetTextValue(), m_spin->GetMin(), m_spin->GetMax(), EmptyAllowed(), value))
    LoadValue();
}

void QVUISpinCtrl::OnKillFocus(wxFocusEvent& event) {
  if (!m_validateOnFocusLoss || !GetParent() || !GetParent()->IsShown()) {
    event.Skip();
    return;
  }
  // Where the focus went is known once it has arrived there.
  ValidateWhenFocusSettles();
}

void QVUISpinCtrl::ReloadControl() {
  LoadValue();
  ZQControlInfo* model = GetModel();
  if (!model) return;
  const qvui::SpinRange range = qvui::KeySpinRange(*model, GetKey());
  if (range.fromModel && (range.minimum != m_spin->GetMin() || range.maximum != m_spin->GetMax())) {
    m_spin->SetRange(int(range.minimum), int(range.maximum));
    SetRangeToolTip();
  }
}
