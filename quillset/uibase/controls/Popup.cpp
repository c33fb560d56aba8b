#include "quillset/uibase/controls/Popup.h"

#include <wx/event.h>
#include <wx/timer.h>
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

CNPopup::CNPopup() : m_input(new PopupInputState) { Init(); }

CNPopup::CNPopup(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : m_input(new PopupInputState) {
  Init();
  Create(parent, id, pos, size, style);
}

CNPopup::~CNPopup() { StopWatching(); }

void CNPopup::Init() {
  Bind(wxEVT_CHAR_HOOK, &CNPopup::OnKey, this);
  Bind(wxEVT_LEFT_DOWN, &CNPopup::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CNPopup::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CNPopup::OnPointerMoved, this);
  Bind(wxEVT_LEAVE_WINDOW, &CNPopup::OnPointerMoved, this);
  Bind(wxEVT_KEY_DOWN, &CNPopup::OnKey, this);
  Bind(wxEVT_KEY_UP, &CNPopup::OnKeyUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}

bool CNPopup::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  return UIBase_X::Create(parent, wxString(), id, pos, size, style);
}

void CNPopup::SetInputState(std::unique_ptr<PopupInputState> state) {
  m_input = state ? std::move(state) : std::unique_ptr<PopupInputState>(new PopupInputState);
}

void CNPopup::StartWatching() {
  if (!m_watching) {
    m_watching = true;
    // The click that opened the popup does not act on it: its release arms
    // the popup, or the popup is armed at once when the button is up.
    m_mouseDown = m_input->IsLeftDown();
    m_mouseReleased = !m_mouseDown;
    for (wxWindow* child : GetChildren()) FollowLeaving(child);
    // A popup's first look (a panel measured once on the screen).
    CallAfter([this] {
      if (!m_watching) return;
      HandleTick();
      FollowPointer(m_input->MousePosition());
    });
  }
  // A held button's release comes here wherever the pointer is.
  if (m_mouseDown && !HasCapture() && IsShownOnScreen()) CaptureMouse();
  FollowPointer(m_input->MousePosition());
}

void CNPopup::StopWatching() {
  m_watching = false;
  m_dismissPending = false;
  if (m_timer) {
    m_timer->Stop();
    delete m_timer;
    m_timer = nullptr;
  }
  if (HasCapture()) ReleaseMouse();
}

void CNPopup::FollowLeaving(wxWindow* window) {
  if (!window || window->IsTopLevel()) return;
  window->Bind(wxEVT_LEAVE_WINDOW, [this, window](wxMouseEvent& event) {
    event.Skip();
    if (m_watching) FollowPointer(window->ClientToScreen(event.GetPosition()));
  });
  window->Bind(wxEVT_KEY_UP, &CNPopup::OnKeyUp, this);
  // The press itself, as the window with the focus has it.
  window->Bind(wxEVT_KEY_DOWN, &CNPopup::OnKey, this);
  for (wxWindow* child : window->GetChildren()) FollowLeaving(child);
}

void CNPopup::OnKeyUp(wxKeyEvent& event) {
  event.Skip();
  // A key held since the popup came up is let go: its next press counts.
  const int code = event.GetKeyCode();
  if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) ClearKeyFlag(13);
  if (code == WXK_ESCAPE) ClearKeyFlag(WXK_ESCAPE);
}

void CNPopup::FollowPointer(const wxPoint& screen) {
  if (!m_watching) return;
  const bool inside = IsInside(screen);
  if (!inside && !HasCapture() && IsShownOnScreen()) CaptureMouse();
  if (inside && HasCapture() && !m_mouseDown) ReleaseMouse();
}

void CNPopup::OnPointerMoved(wxMouseEvent& event) {
  event.Skip();
  if (m_watching) FollowPointer(ClientToScreen(event.GetPosition()));
}

void CNPopup::OnLeftDown(wxMouseEvent& event) {
  if (!m_watching || HandleTick()) {
    event.Skip();
    return;
  }
  m_mouseDown = true;
  // With the mouse captured, a press outside the popup comes here.
  if (!IsInside(ClientToScreen(event.GetPosition()))) {
    CloseOnOutsideClick();
    return;
  }
  event.Skip();
}

void CNPopup::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (!m_watching) return;
  m_mouseDown = false;
  m_mouseReleased = true;
  FollowPointer(ClientToScreen(event.GetPosition()));
}

void CNPopup::OnKey(wxKeyEvent& event) {
  // The key goes on to the control with the focus and the dialog as ever.
  event.Skip();
  TakeKey(event);
}

void CNPopup::TakeKey(const wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  const bool enter = code == WXK_RETURN || code == WXK_NUMPAD_ENTER;
  if (!m_watching || (!enter && code != WXK_ESCAPE) || HandleTick()) return;
  // A key held since the popup came up repeats until it is let go; a new
  // press counts.
  if (WasKeyDown(enter ? 13 : WXK_ESCAPE)) return;
  if (enter) m_endedByEnter = true;
  Dismiss(GetParent(), enter ? ID_DIALOG_OK : ID_DIALOG_CANCEL);
}

void CNPopup::RememberKeysAndFocus(wxEvent& event) {
  m_enterDown = m_input->IsKeyDown(13);
  m_escapeDown = m_input->IsKeyDown(WXK_ESCAPE);
  SetFocus();
  // Shown now: where the pointer stands decides where its clicks go.
  FollowPointer(m_input->MousePosition());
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

bool CNPopup::IsInside(const wxPoint& screen) const { return HitTest(ScreenToClient(screen)) == wxHT_WINDOW_INSIDE; }

bool CNPopup::IsMouseInside() const { return IsInside(m_input->MousePosition()); }

void CNPopup::CloseOnOutsideClick() {
  if (DelayDismiss()) {
    m_dismissPending = true;
    if (!m_timer) m_timer = new wxTimer(this, wxID_ANY);
    m_timer->StartOnce(400);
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
  if (!m_dismissPending) return;
  m_dismissPending = false;
  Dismiss(GetParent(), CancelOnOutsideClick() ? ID_DIALOG_CANCEL : ID_DIALOG_OK);
}

wxBEGIN_EVENT_TABLE(CNPopupWindowEvtHandler, wxEvtHandler)
  EVT_KEY_DOWN(CNPopupWindowEvtHandler::OnKey)
  EVT_KEY_UP(CNPopupWindowEvtHandler::OnKey)
  EVT_CHAR(CNPopupWindowEvtHandler::OnKey)
  EVT_MOUSEWHEEL(CNPopupWindowEvtHandler::ForwardWheel)
wxEND_EVENT_TABLE()

void CNPopupWindowEvtHandler::OnMouseWheel(wxMouseEvent&) {}
