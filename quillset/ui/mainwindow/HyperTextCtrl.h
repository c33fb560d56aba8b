// A one-line text that acts as a link to the print server's web page: blue,
// underlined, the hand cursor; a left-button release over it opens the page.
#pragma once

#include <wx/generic/stattextg.h>

#include "framework/String.h"

// A drawn static text: the toolkit's native one gets no mouse events.
class QVHyperTextCtrl : public wxGenericStaticText {
 public:
  QVHyperTextCtrl(wxWindow* parent, int session, const wxString& label);
  // "http://" + the server's connection text; empty when that is no plain
  // host (the click then opens nothing).
  String GetAddress() const;

 private:
  void OnSetCursor(wxSetCursorEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  int m_session;
};
