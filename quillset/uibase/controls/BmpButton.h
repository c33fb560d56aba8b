// A borderless push button made of pictures only: one bitmap per look
// (normal, hover, pressed, disabled) and a latched selected picture.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include "quillset/uibase/controls/Automation.h"

class CBmpButton : public AUTLButtonT<CBmpButton, wxControl> {
 public:
  enum { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };

  CBmpButton() = default;
  CBmpButton(wxWindow* parent, int id, const wxBitmap& bitmap, const wxSize& size);
  ~CBmpButton() override;
  bool Create(wxWindow* parent, int id, const wxBitmap& bitmap, const wxSize& size);

  void SetSelected(bool selected);
  bool IsSelected() const { return m_bSelected; }
  // The normal look, or the disabled one when disabled and a disabled picture
  // exists; repaints. Owners call it after enabling or disabling the button.
  void UpdateHoverState();
  wxBitmap GetCurrentBitmap() const;
  // Clears the selection and the look without repainting.
  void Reset();
  int GetState() const { return m_nState; }
  bool AcceptsFocus() const override { return true; }

  virtual void SendClickEvent();
  // Shares the picture as the hover look unless it is that picture already.
  void SetHoverBitmap(const wxBitmap& bitmap) {
    if (!m_bmpHover.IsSameAs(bitmap)) m_bmpHover = bitmap;
  }

  // Owners may replace any picture after construction; nothing repaints.
  wxBitmap m_bmpNormal;
  wxBitmap m_bmpPressed;
  wxBitmap m_bmpHover;
  wxBitmap m_bmpSelected;
  wxBitmap m_bmpDisabled;

 private:
  void Init(const wxBitmap& bitmap);
  void Repaint() { Refresh(true); }
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnEnterWindow(wxMouseEvent& event);
  void OnLeaveWindow(wxMouseEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnNavigationKey(wxNavigationKeyEvent& event);

  bool m_bSelected = false;
  int m_nState = kNormal;

  wxDECLARE_EVENT_TABLE();
};
