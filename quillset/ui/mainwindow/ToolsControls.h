// The tools tab's content: one tile per server application (picture,
// title, description and a "Launch" button that opens the application's
// page on the connected server over HTTPS): the brand-colour application
// when the server enables it, the server's web tools always.
#pragma once

#include <wx/panel.h>

#include "framework/String.h"

class wxBitmap;
class wxSizer;

enum : int { kIdMarkhueLaunch = 10001, kIdNetpanelLaunch = 10002 };

class QVToolsControls : public wxPanel {
 public:
  // The icons come from the skin folder of the library in `libraryFolder`
  // (or its installed one); built at once.
  QVToolsControls(int session, wxWindow* parent, const String& libraryFolder);
  // The address a tile's button opens; empty when the connection text is no
  // plain host (the button then opens nothing).
  String LaunchAddress(int id) const;

 private:
  void AddAppTile(const wxBitmap& bitmap, const wxString& title, const wxString& description, int id,
                  const wxString& label, wxSizer* sizer);
  void OnLaunch(wxCommandEvent& event);
  int m_session;
};
