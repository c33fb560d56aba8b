/*
 * Holds an integer field to valid text and stretches arrow steps to spinStep. Changed text arrives
 * in OnText, which stores it in lastValidText or puts the stored text back, and tells the parent
 * unless a longer step ends it. An arrow step raises the spin event before the text changes, so
 * the pending flag set there tells OnText that a step caused the change.
 */
#include "quillset/uibase/controls/SpinCtrl.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/NumberText.h"

wxBEGIN_EVENT_TABLE(CNSpinCtrl, CNSpinCompositeBase)
  EVT_SET_FOCUS(CNSpinCtrl::OnSetFocus)
  EVT_KILL_FOCUS(CNSpinCtrl::OnKillFocus)
  EVT_TEXT(wxID_ANY, CNSpinCtrl::OnText)
  EVT_SPIN_UP(wxID_ANY, CNSpinCtrl::OnSpinUp)
  EVT_SPIN_DOWN(wxID_ANY, CNSpinCtrl::OnSpinDown)
wxEND_EVENT_TABLE()

CNSpinCtrl::CNSpinCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  // Value 0 behind an empty field, as made.
  CreateComposite(parent, id, wxString(), pos, size, style, "wxSpinCtrl");
  SetDoubleRange(0, 100);
}

CNSpinCtrl::~CNSpinCtrl() = default;

// Without checkedWhenLeft, empty text passes and the range counts only for the minus sign: with 0
// to 100, "250" is valid and "-5" is not.
bool CNSpinCtrl::IsValidNumberText(const wxString& text) const {
  if (checkedWhenLeft) return qvnum::IsTypedNumber(text, 0);
  if (maxTextLength != -1 && int(text.length()) > maxTextLength) return false;
  for (wxUniChar c : text) {
    if (c == '-') {
      if (GetMin() >= 0) return false;
    } else if (!std::iswdigit(wint_t(c.GetValue()))) {
      return false;
    }
  }
  return true;
}

// Refused text leaves the field as it is but empties lastValidText. The flag is restored, not
// cleared, because OnText calls this with it already set.
void CNSpinCtrl::SetValueText(const wxString& text) {
  if (IsValidNumberText(text)) {
    lastValidText = text;
    bool was = selfUpdating;
    selfUpdating = true;
    ChangeTextSilently(text);
    selfUpdating = was;
  } else {
    lastValidText.clear();
  }
}

// Tests the stored text, not the field, and counts empty or unreadable text as 0. With a range of
// 1 to 10 and "25" stored, it sets 10, puts "10" in out and returns true.
bool CNSpinCtrl::ClampLastText(wxString& out) {
  long number = 0;
  if (!lastValidText.ToLong(&number)) number = 0;
  if (number >= GetMin() && number <= GetMax()) return false;
  const long clamped = number < GetMin() ? GetMin() : GetMax();
  selfUpdating = true;
  SetValue(int(clamped));
  selfUpdating = false;
  out = wxString::Format("%ld", clamped);
  return true;
}

bool CNSpinCtrl::StepUp() {
  if (spinStep < 2) return true;
  SetValue(GetValue() + (spinStep - 1));
  return false;
}

bool CNSpinCtrl::StepDown() {
  if (spinStep < 2) return true;
  SetValue(GetValue() - (spinStep - 1));
  return false;
}

void CNSpinCtrl::OnSetFocus(wxFocusEvent& event) {
  if (GetParent()) {
    wxNotifyEvent notify(EVT_CNSPIN_SETFOCUS, 0);
    notify.SetEventObject(this);
    notify.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    GetParent()->GetEventHandler()->ProcessEvent(notify);
  }
  event.Skip();
}

void CNSpinCtrl::OnKillFocus(wxFocusEvent& event) {
  if (GetParent()) GetParent()->GetEventHandler()->AddPendingEvent(event);
  event.Skip();
}

void CNSpinCtrl::OnText(wxCommandEvent& event) {
  if (selfUpdating) return;
  wxString text = event.GetString();
  if (spinUpPending || spinDownPending) ClampLastText(text);
  if (IsValidNumberText(text) && (IsEnabled() || lastValidText.empty())) {
    selfUpdating = true;
    lastValidText = text;
    // Only a text put in place here moves the caret (to its end); a typed
    // one keeps it where the person types.
    if (GetTextValue() != text) {
      ChangeTextSilently(text);
      SetTextSelection(long(text.length()), -1);
    }
    selfUpdating = false;
  } else {
    // A refused change (a paste; typed characters are refused before they
    // land) puts the last text back with the caret where it stood before.
    const long caret = GetInsertionPoint() - (long(GetTextValue().length()) - long(lastValidText.length()));
    // With "12" stored and "1ab2" shown, a caret at 3 goes back by the two extra characters to 1.
    selfUpdating = true;
    SetValueText(lastValidText);
    SetInsertionPoint(std::max(0L, std::min(caret, long(GetTextValue().length()))));
    selfUpdating = false;
  }
  if (spinUpPending) {
    spinUpPending = spinDownPending = false;
    // The base has already moved by its increment, 1 by default, so only the rest is added: with
    // spinStep 5, 10 became 11 and now goes to 15.
    if (spinStep > 1) {
      SetValue(GetValue() + (spinStep - 1));
      return;
    }
  } else if (spinDownPending) {
    spinUpPending = spinDownPending = false;
    if (spinStep > 1) {
      SetValue(GetValue() - (spinStep - 1));
      return;
    }
  }
  // The field's event is not skipped, so it stops here and the parent gets it under this control's
  // id instead.
  event.SetId(GetId());
  event.SetEventObject(this);
  event.SetString(GetTextValue());
  if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(event);
}

void CNSpinCtrl::OnSpinUp(wxSpinEvent& event) {
  event.Skip();
  spinUpPending = true;
}

void CNSpinCtrl::OnSpinDown(wxSpinEvent& event) {
  event.Skip();
  spinDownPending = true;
}
