// The base of the drop-down panels: once shown it follows the mouse and the
// keyboard by their events and closes itself as a native drop-down does
// (Enter accepts, Escape cancels, a new click outside closes it): every key
// and click counts, however short.
#pragma once

#include <memory>

#include <wx/timer.h>

#include "quillset/uibase/controls/UIBase.h"

class CNListBox;

// Where the popup reads the keyboard and the mouse; the toolkit's state by
// default, a test's own in tests.
class PopupInputState {
 public:
  virtual ~PopupInputState() = default;
  virtual bool IsKeyDown(int keyCode) const;
  virtual bool IsLeftDown() const;
  virtual wxPoint MousePosition() const;  // screen coordinates
};

class CNPopup : public UIBase_X {
 public:
  CNPopup();
  CNPopup(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
          long style = 0);
  ~CNPopup() override;
  bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = 0);

  void StartWatching();
  void StopWatching();
  void RememberKeysAndFocus(wxEvent& event);
  void ClearKeyFlag(int keyCode);
  bool IsNewKeyPress(int keyCode);
  bool DismissIfMouseOutside();

  // Operations that derived popups override, in this order.
  virtual void Dismiss(wxWindow* owner, int id);
  virtual bool HandleTick();
  virtual bool CancelOnOutsideClick();
  virtual bool DelayDismiss();
  virtual bool WasKeyDown(int keyCode);

  // A key pressed in the popup's window (its top-level window hands it on):
  // Enter accepts, Escape cancels, unless held since the popup came up.
  void TakeKey(const wxKeyEvent& event);
  // The watch timer's turn: a dismiss put off by DelayDismiss closes now.
  void Tick();
  bool IsWatching() const { return m_watching; }
  wxTimer* GetWatchTimer() const { return m_timer; }
  bool WasEndedByEnter() const { return m_endedByEnter; }
  void ClearEndedByEnter() { m_endedByEnter = false; }
  // Set at the first look with the left button up: the click that opened the
  // popup does not act on it.
  bool IsArmed() const { return m_mouseReleased; }
  // Replaces where the input is read (the popup keeps it); none restores the toolkit's.
  void SetInputState(std::unique_ptr<PopupInputState> state);

 private:
  bool IsMouseInside() const;
  bool IsInside(const wxPoint& screen) const;
  void CloseOnOutsideClick();
  void OnTimer(wxTimerEvent& event);
  // The pointer outside the popup: its clicks come here (the mouse is
  // captured); inside, they go to the popup's controls.
  void FollowPointer(const wxPoint& screen);
  void OnKey(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnPointerMoved(wxMouseEvent& event);
  // The pointer's leaving of each of the popup's windows is followed, and
  // the release of a key held since the popup came up.
  void FollowLeaving(wxWindow* window);
  void Init();

  wxTimer* m_timer = nullptr;
  bool m_watching = false;
  bool m_enterDown = false;
  bool m_escapeDown = false;
  bool m_mouseDown = true;
  bool m_mouseReleased = false;
  bool m_dismissPending = false;
  bool m_endedByEnter = false;
  std::unique_ptr<PopupInputState> m_input;

  wxDECLARE_EVENT_TABLE();
};

// Pushed on a combo's handler chain while its list is open: lets keys pass and
// swallows the mouse wheel so the window behind does not scroll.
class CNPopupWindowEvtHandler : public wxEvtHandler {
 public:
  explicit CNPopupWindowEvtHandler(wxWindow& list) : m_list(list) {}
  virtual void OnMouseWheel(wxMouseEvent& event);

 private:
  void OnKey(wxKeyEvent& event) { event.Skip(); }
  void ForwardWheel(wxMouseEvent& event) { OnMouseWheel(event); }
  wxWindow& m_list;

  wxDECLARE_EVENT_TABLE();
};
