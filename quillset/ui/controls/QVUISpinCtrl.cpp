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
  // What the job holds as the person enters the field: a text refused when
  // it is left gives it back.
  m_spin->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    RememberEnteredValue();
    event.Skip();
  });
  SetInner(m_spin);
  SetRangeToolTip();
  return m_spin;
}

void QVUISpinCtrl::SetRangeToolTip() {
  m_spin->UnsetToolTip();
  m_spin->SetToolTip(qvui::FormatRangeText(m_spin->GetMin(), m_spin->GetMax()));
}

bool QVUISpinCtrl::EmptyAllowed() const { return IsMultiJobSelection() || NeedsExtraOption(); }

qvui::NumberBinder QVUISpinCtrl::NumberBinding() const { return qvui::IntegerBinder(m_spin->GetMin(), m_spin->GetMax()); }

void QVUISpinCtrl::SetValueText(const wxString& text) {
  const qvui::NumberBinder::Reading reading = NumberBinding().Read(text, false);
  if (!text.empty() && reading.accepted)
    SelectIndex(int(reading.shown));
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
  const qvui::NumberBinder binder = NumberBinding();
  const wxString text = m_spin->GetTextValue();
  // Only a number in range goes in while it is typed; the focus check
  // reports the rest.
  const qvui::NumberBinder::Reading reading = binder.Read(text, EmptyAllowed());
  if (!reading.accepted) return 0;
  return SetKeyValue(text.empty() ? String() : binder.Format(reading.shown));
}

bool QVUISpinCtrl::Validate(wxWindow** focusOnFailure) {
  if (!IsRangeCheckOn()) return true;
  const qvui::NumberBinder binder = NumberBinding();
  const wxString text = m_spin->GetTextValue();
  const qvui::NumberBinder::Reading reading = binder.Read(text, EmptyAllowed());
  if (reading.accepted) {
    // A number typed with its sign shows as the job holds it.
    if (reading.check == qvui::RangeCheck::InRange && text != wxString(binder.Format(reading.shown)))
      SelectIndex(int(reading.shown));
    return true;
  }
  if (qvui::IsNoNumber(reading.check)) {
    // No number at all, or a decimal: said (a decimal as no whole number),
    // and the field shows the job's value again.
    RejectNotANumber(binder.RefusalMessage(reading.check), m_spin->GetTextCtrl());
  } else {
    RejectOutOfRange(binder.RefusalMessage(), int(reading.shown), m_spin->GetTextCtrl());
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
  if (!NumberBinding().Read(m_spin->GetTextValue(), EmptyAllowed()).accepted) LoadValue();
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
  const ZQControlInfo* model = GetModel();
  if (!model) return;
  const qvui::SpinRange range = qvui::KeySpinRange(*model, GetKey());
  if (range.fromModel && (range.minimum != m_spin->GetMin() || range.maximum != m_spin->GetMax())) {
    m_spin->SetRange(int(range.minimum), int(range.maximum));
    SetRangeToolTip();
  }
}
