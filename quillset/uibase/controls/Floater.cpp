/*
 * Reads the mouse in screen coordinates through the input state and moves either the panel itself
 * or its parent. SetBar draws the line once into a bitmap and sets the axis and range that later
 * mouse moves obey; painting only copies that bitmap. Dragging as a handle needs no SetBar: it
 * works from the difference to the last mouse position, first taken in the constructor.
 */
#include "quillset/uibase/controls/Floater.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include "quillset/uibase/controls/Popup.h"

wxBEGIN_EVENT_TABLE(UIFloater, wxPanel)
  EVT_MOTION(UIFloater::OnMouseMove)
  EVT_LEFT_UP(UIFloater::OnLeftUp)
  EVT_PAINT(UIFloater::OnPaint)
wxEND_EVENT_TABLE()

UIFloater::UIFloater(wxWindow* parent, int mode, const wxPoint& pos, int id)
    : wxPanel(parent, id, pos, wxDefaultSize, wxBORDER_NONE, "panel"),
      owner(parent),
      mode(mode),
      m_input(new PopupInputState) {
  lastMouse = m_input->MousePosition();
}

UIFloater::~UIFloater() = default;

void UIFloater::SetInputState(std::unique_ptr<PopupInputState> state) {
  m_input = state ? std::move(state) : std::unique_ptr<PopupInputState>(new PopupInputState);
}

void UIFloater::SetBar(int orient, int length, int minimum, int maximum) {
  orientation = orient;
  minPos = minimum;
  maxPos = maximum;
  const bool vertical = orient == wxVERTICAL;
  if (length < 1) length = 1;  // a bitmap needs a pixel
  auto* sizer = new wxBoxSizer(vertical ? wxVERTICAL : wxHORIZONTAL);
  SetSizer(sizer);
  wxBitmap bar(vertical ? 2 : length, vertical ? length : 2);
  {
    wxMemoryDC dc(bar);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(0, 0, vertical ? 0 : length, vertical ? length : 0);
    // The bitmap must leave this DC before another DC may draw it.
    dc.SelectObject(wxNullBitmap);
  }
  bitmap = bar;
  sizer->Add(bitmap.GetWidth(), bitmap.GetHeight());
  sizer->Fit(this);
  Layout();
  SetCursor(wxCursor(vertical ? wxCURSOR_SIZEWE : wxCURSOR_SIZENS));
}

void UIFloater::OnMouseMove(wxMouseEvent& event) {
  const wxPoint mouse = m_input->MousePosition();
  if (mode == kBarMode) {
    wxWindow* parent = GetParent();
    if (!parent) return;
    const wxPoint at = parent->ScreenToClient(mouse);
    const bool vertical = orientation == wxVERTICAL;
    int value = vertical ? at.x : at.y;
    // The limits are in the parent's client coordinates: with a range of 50 to 300, a mouse at 20
    // puts the bar at 50.
    if (value < minPos) value = minPos;
    if (value > maxPos) value = maxPos;
    const wxPoint now = GetPosition();
    Move(vertical ? wxPoint(value, now.y) : wxPoint(now.x, value));
  } else if (mode == kHandleMode) {
    // The parent carries this panel along as it moves, so only a change in screen position counts
    // as a drag.
    if (mouse == lastMouse) return;
    if (wxWindow* parent = GetParent()) parent->Move(parent->GetPosition() + (mouse - lastMouse));
    lastMouse = mouse;
    if (!owner) return;
    // The owner gets the event with the position in its own client area, not in this panel's.
    const wxPoint inOwner = owner->ScreenToClient(mouse);
    event.m_x = inOwner.x;
    event.m_y = inOwner.y;
    owner->GetEventHandler()->ProcessEvent(event);
  }
}

void UIFloater::OnLeftUp(wxMouseEvent& event) {
  if (owner) owner->GetEventHandler()->ProcessEvent(event);
}

void UIFloater::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (bitmap.IsOk()) dc.DrawBitmap(bitmap, 0, 0, false);
}
