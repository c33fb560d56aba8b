// A small borderless panel floating over its parent. As a bar it is a thin
// black line that follows the mouse along one axis within a range, and hands
// the left-button release to its owner; as a handle it drags its parent with
// the mouse and passes each move on to the owner.
#pragma once

#include <memory>

#include <wx/bitmap.h>
#include <wx/panel.h>

class PopupInputState;

class UIFloater : public wxPanel {
 public:
  enum { kBarMode = 0, kHandleMode = 1 };

  UIFloater(wxWindow* parent, int mode, const wxPoint& pos, int id);
  ~UIFloater() override;

  // Moved by the mouse only: not a Tab stop.
  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

  // orientation: wxVERTICAL (8, a vertical line moving left and right) or
  // any other value (a horizontal line moving up and down).
  void SetBar(int orientation, int length, int minPos, int maxPos);
  // Where the mouse is read; none restores the toolkit's.
  void SetInputState(std::unique_ptr<PopupInputState> state);

  wxWindow* owner;
  int orientation = 0;
  int mode;
  int minPos = 0;
  int maxPos = 0;
  wxPoint lastMouse;
  wxBitmap bitmap;

 private:
  void OnMouseMove(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnPaint(wxPaintEvent& event);

  std::unique_ptr<PopupInputState> m_input;

  wxDECLARE_EVENT_TABLE();
};
