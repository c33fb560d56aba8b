#include "quillset/uibase/controls/TextCtrl.h"

#include <cwctype>

#include <wx/clipbrd.h>
#include <wx/intl.h>
#include <wx/valtext.h>

#include "quillset/dllapi1_1/Translate.h"

wxBEGIN_EVENT_TABLE(CNTextCtrl, wxTextCtrl)
  EVT_CHAR(CNTextCtrl::OnChar)
  EVT_KILL_FOCUS(CNTextCtrl::OnKillFocus)
  EVT_TEXT(wxID_ANY, CNTextCtrl::OnText)
  EVT_MOUSEWHEEL(CNTextCtrl::ForwardWheel)
  EVT_TEXT_PASTE(wxID_ANY, CNTextCtrl::OnPaste)
wxEND_EVENT_TABLE()

CNTextCtrl::CNTextCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxTextCtrl(parent, id, wxString(), pos, size, style, wxDefaultValidator, "text") {}

CNTextCtrl::~CNTextCtrl() = default;

void CNTextCtrl::SetCharFilter(const wxArrayString& extra) {
  wxString chars;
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
  const wxLocale* locale = wxGetLocale();
  if (locale && locale->GetCanonicalName().StartsWith("ru")) return Translate("chars allowed.") + " " + number;
  return number + " " + Translate("chars allowed.");
}

int CNTextCtrl::FindFirstInvalidChar(const wxString& text) const {
  // The whole text is checked, however long, so nothing rejected slips through.
  if (filterStyle & kIncludeList) {
    const wxString list = GetIncludeList();
    for (std::size_t i = 0; i < text.length(); ++i)
      if (list.Find(text[i]) == wxNOT_FOUND) return int(i);
    return -1;
  }
  for (std::size_t i = 0; i < text.length(); ++i) {
    const wint_t c = wint_t(text[i].GetValue());
    if ((filterStyle & kAlpha) && !std::iswalpha(c)) return int(i);
    if ((filterStyle & kDigits) && !std::iswdigit(c)) return int(i);
    if ((filterStyle & kAlphaNumeric) && !std::iswalnum(c)) return int(i);
  }
  return -1;
}

void CNTextCtrl::OnChar(wxKeyEvent& event) {
  const int k = event.GetKeyCode();
  enterPressed = k == WXK_RETURN;
  if (enterPressed) return;
  const bool tested = ((filterStyle & ~kIncludeList) != 0 && k >= 32 && k <= 300 && k != WXK_DELETE) || k == 0;
  if (tested) {
    const wint_t c = wint_t(event.GetUnicodeKey());
    if ((filterStyle & kAlpha) && !std::iswalpha(c)) return;
    if ((filterStyle & kDigits) && !std::iswdigit(c)) return;
    if ((filterStyle & kAlphaNumeric) && !std::iswalnum(c)) return;
  }
  event.Skip();
}

void CNTextCtrl::OnText(wxCommandEvent& event) {
  if (restoring) {
    event.Skip();
    return;
  }
  const wxString text = event.GetString();
  bool bad = false;
  for (wxUniChar c : text) {
    if (c == '\r' || c == '\n' || (c == ' ' && filterStyle != 0 && !allowSpace)) {
      bad = true;
      break;
    }
  }
  if (bad) {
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
  if (filterStyle == 0 || FindFirstInvalidChar(text) == -1) event.Skip();
}

void CNTextCtrl::OnKillFocus(wxFocusEvent& event) {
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
