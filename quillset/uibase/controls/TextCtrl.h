// The library's one-line text entry: keeps what is typed, pasted or set within
// a character filter, undoes rejected changes and leaves the Enter key to its
// owner.
#pragma once

#include <wx/arrstr.h>
#include <wx/textctrl.h>

#include "quillset/uibase/controls/KeptSize.h"

class CNTextCtrl : public KeptSize<wxTextCtrl> {
 public:
  // Filter bits (the toolkit's text-validator style values).
  enum { kAlpha = 0x04, kAlphaNumeric = 0x08, kDigits = 0x20, kIncludeList = 0x80 };

  CNTextCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = 0);
  ~CNTextCtrl() override;

  // Only the characters of the strings and the digits may be typed.
  void SetCharFilter(const wxArrayString& extra);
  static wxString MaxLengthToolTip(int count, int style);
  int FindFirstInvalidChar(const wxString& text) const;
  // Whether the text holds a line break, a space the filter refuses, or a
  // character the filter refuses: the check of every change of the text.
  bool HasRejectedChar(const wxString& text) const;
  // The characters the include list allows (empty without one).
  wxString GetIncludeList() const;

  virtual void OnMouseWheel(wxMouseEvent& event);

  bool restoring = false;
  wxString lastValidText;
  int filterStyle = 0;
  bool enterPressed = false;
  bool allowSpace = false;

 private:
  // The filter bits, with the include list's bit when a list is installed.
  int ActiveFilter() const;
  bool PassesFilter(wxUniChar c, int filter, const wxString& list) const;
  void OnChar(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnText(wxCommandEvent& event);
  void OnPaste(wxClipboardTextEvent& event);
  void ForwardWheel(wxMouseEvent& event) { OnMouseWheel(event); }

  wxDECLARE_EVENT_TABLE();
};

// Sends a key-down of the code to the focused window's parent; true when it
// was processed there.
bool ForwardKeyToFocusParent(int keyCode);
