/*
 * Filters one-line text entry in two stages: key presses and pastes are tested before the native
 * control acts on them, and OnText then tests the whole resulting text. OnText is the stage that
 * holds the rule: accepted text is kept in lastValidText, and rejected text is replaced from it.
 * PassesFilter judges single characters for both stages, with ActiveFilter adding the include-list
 * bit when the validator holds a list. Focus loss and wheel turns are also reported to parent
 * windows.
 */
#include "quillset/uibase/controls/TextCtrl.h"

#include <cwctype>

#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/valtext.h>

#include "platform/os/UILanguage.h"
#include "quillset/uitext/Translate.h"

wxBEGIN_EVENT_TABLE(CNTextCtrl, wxTextCtrl)
  EVT_CHAR(CNTextCtrl::OnChar)
  EVT_KILL_FOCUS(CNTextCtrl::OnKillFocus)
  EVT_TEXT(wxID_ANY, CNTextCtrl::OnText)
  EVT_MOUSEWHEEL(CNTextCtrl::ForwardWheel)
  EVT_TEXT_PASTE(wxID_ANY, CNTextCtrl::OnPaste)
wxEND_EVENT_TABLE()

CNTextCtrl::CNTextCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  Create(parent, id, wxString(), pos, size, style, wxDefaultValidator, "text");
}

CNTextCtrl::~CNTextCtrl() = default;

void CNTextCtrl::SetCharFilter(const wxArrayString& extra) {
  wxString chars;
  // The strings are joined into one set of characters, so "-" and "." give "-.0123456789".
  for (const wxString& s : extra) chars += s;
  chars += "0123456789";
  wxTextValidator validator(wxFILTER_INCLUDE_CHAR_LIST);
  validator.SetCharIncludes(chars);
  SetValidator(validator);
}

wxString CNTextCtrl::GetIncludeList() const {
  auto* validator = dynamic_cast<wxTextValidator*>(const_cast<CNTextCtrl*>(this)->GetValidator());
  if (!validator || !validator->HasFlag(wxFILTER_INCLUDE_CHAR_LIST)) return wxString();
  return validator->GetCharIncludes();
}

wxString CNTextCtrl::MaxLengthToolTip(int count, int style) {
  const wxString number = wxString::Format("%d", count);
  if (style == kDigits) return number + " " + Translate("numeric allowed.");
  if (qvos::UILanguageCanonicalName().StartsWith("ru")) return Translate("chars allowed.") + " " + number;
  return number + " " + Translate("chars allowed.");
}

int CNTextCtrl::ActiveFilter() const {
  // An installed character list filters pasted and set text as well as typed.
  return GetIncludeList().empty() ? filterStyle : filterStyle | kIncludeList;
}

bool CNTextCtrl::PassesFilter(wxUniChar c, int filter, const wxString& list) const {
  // An include list overrides the class bits. Without one, a character must satisfy every bit that
  // is set, so kAlphaNumeric with kDigits lets only digits through, and a filter of 0 lets
  // everything through.
  if (filter & kIncludeList) return list.Find(c) != wxNOT_FOUND;
  const wint_t w = wint_t(c.GetValue());
  if ((filter & kAlpha) && !std::iswalpha(w)) return false;
  if ((filter & kDigits) && !std::iswdigit(w)) return false;
  if ((filter & kAlphaNumeric) && !std::iswalnum(w)) return false;
  return true;
}

int CNTextCtrl::FindFirstInvalidChar(const wxString& text) const {
  // The whole text is checked, however long, so nothing rejected slips through.
  const int filter = ActiveFilter();
  const wxString list = GetIncludeList();
  for (std::size_t i = 0; i < text.length(); ++i)
    if (!PassesFilter(text[i], filter, list)) return int(i);
  return -1;
}

bool CNTextCtrl::HasRejectedChar(const wxString& text) const {
  const int filter = ActiveFilter();
  const wxString list = GetIncludeList();
  for (wxUniChar c : text) {
    if (c == '\r' || c == '\n') return true;
    // Once a filter is active, allowSpace alone decides about spaces, even when the include list
    // contains one.
    if (c == ' ') {
      if (filter != 0 && !allowSpace) return true;
    } else if (!PassesFilter(c, filter, list)) {
      return true;
    }
  }
  return false;
}

void CNTextCtrl::OnChar(wxKeyEvent& event) {
  const int k = event.GetKeyCode();
  enterPressed = k == WXK_RETURN;
  if (enterPressed) return;
  // Codes below 32, such as Backspace, and codes above 300 pass untested so that editing and
  // navigation keep working. Code 0 is tested because characters without a key code arrive that
  // way, with their value in GetUnicodeKey.
  const bool tested = ((filterStyle & ~kIncludeList) != 0 && k >= 32 && k <= 300 && k != WXK_DELETE) || k == 0;
  // The include list's characters are left to the installed validator.
  if (tested && !PassesFilter(event.GetUnicodeKey(), filterStyle & ~kIncludeList, wxString())) return;
  event.Skip();
}

void CNTextCtrl::OnText(wxCommandEvent& event) {
  if (restoring) {
    event.Skip();
    return;
  }
  // Every change is checked whole: typed, pasted (also by the middle
  // button, which raises no paste event) or set by program.
  const wxString text = event.GetString();
  const bool bad = HasRejectedChar(text);
  if (bad) {
    // SetValue raises another text event before it returns; the flag lets that one through without
    // a second check. The selection is read first because SetValue resets it.
    restoring = true;
    long from = 0, to = 0;
    GetSelection(&from, &to);
    SetValue(lastValidText);
    SetSelection(from, to);
    restoring = false;
    return;
  }
  lastValidText = text;
  event.Skip();
}

void CNTextCtrl::OnPaste(wxClipboardTextEvent& event) {
  wxString text;
  if (wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) text = data.GetText();
    wxTheClipboard->Close();
  }
  // Without Skip the native paste does not happen, so refused text never enters the control.
  if (ActiveFilter() == 0 || FindFirstInvalidChar(text) == -1) event.Skip();
}

void CNTextCtrl::OnKillFocus(wxFocusEvent& event) {
  // The parent gets a queued copy and handles it after this event is finished; Skip lets the
  // native control do its own focus work.
  if (GetParent()) GetParent()->GetEventHandler()->AddPendingEvent(event);
  event.Skip();
}

bool ForwardKeyToFocusParent(int keyCode) {
  wxWindow* focused = wxWindow::FindFocus();
  if (!focused || !focused->GetParent()) return false;
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = keyCode;
  key.SetEventObject(focused);
  return focused->GetParent()->GetEventHandler()->ProcessEvent(key);
}

void CNTextCtrl::OnMouseWheel(wxMouseEvent& event) {
  wxWindow* focused = wxWindow::FindFocus();
  // The wheel turn is offered to the focused window's parent as a key-down with code 0. If it is
  // processed there, focus is put back and the text control does not scroll; otherwise the event
  // may climb at most two parent levels.
  if (ForwardKeyToFocusParent(0)) {
    if (focused) focused->SetFocus();
    event.StopPropagation();
    event.ResumePropagation(2);
    return;
  }
  event.Skip();
  event.StopPropagation();
  event.ResumePropagation(2);
}
