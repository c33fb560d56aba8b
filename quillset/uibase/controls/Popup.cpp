#include "quillset/uibase/controls/Popup.h"

#include <wx/utils.h>
#include <wx/window.h>

#include "quillset/uibase/controls/Events.h"

bool PopupInputState::IsKeyDown(int keyCode) const {
  return wxGetKeyState(keyCode == 13 ? WXK_RETURN : static_cast<wxKeyCode>(keyCode));
}

bool PopupInputState::IsLeftDown() const { return wxGetMouseState().LeftIsDown(); }

wxPoint PopupInputState::MousePosition() const { return wxGetMousePosition(); }

wxBEGIN_EVENT_TABLE(CNPopup, UIBase_X)
  EVT_TIMER(wxID_ANY, CNPopup::OnTimer)
wxEND_EVENT_TABLE()

CNPopup::CNPopup() : m_input(new PopupInputState) {}

CNPopup::CNPopup(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : m_input(new PopupInputState) {
  Create(parent, id, pos, size, style);
}

CNPopup::~CNPopup() { StopWatching(); }

bool CNPopup::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  return UIBase_X::Create(parent, wxString(), id, pos, size, style);
}

void CNPopup::SetInputState(std::unique_ptr<PopupInputState> state) {
  m_input = state ? std::move(state) : std::unique_ptr<PopupInputState>(new PopupInputState);
}

void CNPopup::StartWatching() {
  if (!m_timer) {
    m_timer = new wxTimer(this, wxID_ANY);
    m_mouseDown = true;
  }
  if (!m_timer->IsRunning()) m_timer->Start(60);
}

void CNPopup::StopWatching() {
  if (m_timer) {
    m_timer->Stop();
    delete m_timer;
    m_timer = nullptr;
  }
  if (HasCapture()) ReleaseMouse();
}

void CNPopup::RememberKeysAndFocus(wxEvent& event) {
  m_enterDown = m_input->IsKeyDown(13);
  m_escapeDown = m_input->IsKeyDown(WXK_ESCAPE);
  SetFocus();
  event.Skip();
}

void CNPopup::ClearKeyFlag(int keyCode) {
  if (keyCode == 13) m_enterDown = false;
  if (keyCode == WXK_ESCAPE) m_escapeDown = false;
}

bool CNPopup::IsNewKeyPress(int keyCode) {
  if (m_input->IsKeyDown(keyCode)) return !WasKeyDown(keyCode);
  ClearKeyFlag(keyCode);
  return false;
}

bool CNPopup::IsMouseInside() const {
  const wxPoint p = ScreenToClient(m_input->MousePosition());
  return HitTest(p) == wxHT_WINDOW_INSIDE;
}

void CNPopup::CloseOnOutsideClick() {
  if (DelayDismiss()) {
    m_dismissPending = true;
    if (m_timer) m_timer->Start(400);
  } else {
    Dismiss(GetParent(), CancelOnOutsideClick() ? ID_DIALOG_CANCEL : ID_DIALOG_OK);
  }
}

bool CNPopup::DismissIfMouseOutside() {
  if (IsMouseInside()) return true;
  CloseOnOutsideClick();
  return false;
}

void CNPopup::Dismiss(wxWindow* owner, int id) {
  StopWatching();
  if (!owner) return;
  wxCommandEvent event(EVT_CNPOPUP_CLOSED, id);
  event.SetEventObject(this);
  event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
  owner->GetEventHandler()->AddPendingEvent(event);
}

bool CNPopup::HandleTick() { return false; }

bool CNPopup::CancelOnOutsideClick() { return true; }

bool CNPopup::DelayDismiss() { return false; }

bool CNPopup::WasKeyDown(int keyCode) {
  if (keyCode == 13) return m_enterDown;
  if (keyCode == WXK_ESCAPE) return m_escapeDown;
  return false;
}

void CNPopup::OnTimer(wxTimerEvent&) { Tick(); }

void CNPopup::Tick() {
  if (m_dismissPending) {
    m_dismissPending = false;
    Dismiss(GetParent(), CancelOnOutsideClick() ? ID_DIALOG_CANCEL : ID_DIALOG_OK);
    return;
  }
  if (HandleTick()) {
    m_enterDown = m_escapeDown = m_mouseDown = true;
    return;
  }
  const bool inside = IsMouseInside();
  if (!inside && !HasCapture() && IsShownOnScreen()) CaptureMouse();
  if (inside && HasCapture()) ReleaseMouse();

  const bool left = m_input->IsLeftDown();
  if (m_mouseDown && !left) {
    m_mouseDown = false;
    m_mouseReleased = true;
  } else if (!m_mouseDown && left) {
    m_mouseDown = true;
    if (!inside) {
      CloseOnOutsideClick();
      if (!m_timer) return;  // closed
    }
  }

  const bool escape = m_input->IsKeyDown(WXK_ESCAPE);
  if (!escape) {
    m_escapeDown = false;
  } else if (!WasKeyDown(WXK_ESCAPE)) {
    Dismiss(GetParent(), ID_DIALOG_CANCEL);
    return;
  }
  const bool enter = m_input->IsKeyDown(13);
  if (enter && !WasKeyDown(13)) {
    m_endedByEnter = true;
    Dismiss(GetParent(), ID_DIALOG_OK);
  } else if (!enter) {
    m_enterDown = false;
  }
}

wxBEGIN_EVENT_TABLE(CNPopupWindowEvtHandler, wxEvtHandler)
  EVT_KEY_DOWN(CNPopupWindowEvtHandler::OnKey)
  EVT_KEY_UP(CNPopupWindowEvtHandler::OnKey)
  EVT_CHAR(CNPopupWindowEvtHandler::OnKey)
  EVT_MOUSEWHEEL(CNPopupWindowEvtHandler::ForwardWheel)
wxEND_EVENT_TABLE()

void CNPopupWindowEvtHandler::OnMouseWheel(wxMouseEvent&) {}
