/*
 * Draws a link-like text and, on a click, derives the server page's address from the session and
 * hands it to the session's frame to open. Only the session number is stored, so session, server
 * and frame are looked up anew each time and may be absent.
 */
#include "quillset/ui/mainwindow/HyperTextCtrl.h"

#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/SummaryRules.h"

QVHyperTextCtrl::QVHyperTextCtrl(wxWindow* parent, int session, const wxString& label)
    : wxGenericStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "staticText"), m_session(session) {
  wxFont font = GetFont();
  font.SetUnderlined(true);
  SetFont(font);
  SetForegroundColour(wxColour(0, 0, 255));
  SetCursor(wxCursor(wxCURSOR_HAND));
  Bind(wxEVT_SET_CURSOR, &QVHyperTextCtrl::OnSetCursor, this);
  Bind(wxEVT_LEFT_UP, &QVHyperTextCtrl::OnLeftUp, this);
}

String QVHyperTextCtrl::GetAddress() const {
  QVUISession* session = GetUISession(m_session);
  // Without a session or server the key is an empty string, so there is one path through
  // ServerPageAddress.
  QVServer* server = session ? session->GetServer() : nullptr;
  return qvmain::ServerPageAddress(server ? server->GetServerKey() : String());
}

void QVHyperTextCtrl::OnSetCursor(wxSetCursorEvent& event) { event.SetCursor(wxCursor(wxCURSOR_HAND)); }

void QVHyperTextCtrl::OnLeftUp(wxMouseEvent& event) {
  // Only a release over the text opens the page (the pointer stays with the
  // text while the button is down); the address is read at every click.
  if (!wxRect(GetClientSize()).Contains(event.GetPosition())) return;
  // Both the address and the frame can be missing; the click then does nothing.
  const String address = GetAddress();
  QVFrameBase* frame = FrameOfSession(m_session);
  if (!address.empty() && frame) frame->OpenHelpFile(address);
}
