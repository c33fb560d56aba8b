// The face of the drop-down controls: a one-line label with a drop-down arrow
// at its right end. Pressing it tells the parent, which opens or closes the
// drop-down. Also the placing of a drop-down below or above its face.
#pragma once

#include <wx/control.h>

#include "quillset/uibase/controls/Automation.h"

class CNTextArrow : public wxControl, public AutlQueryTarget {
 public:
  CNTextArrow(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = 0);
  ~CNTextArrow() override;

  void GetBorderRect(wxPoint& leftTop, wxPoint& rightBottom) const;
  void GetArrowSize(wxSize& out) const;
  wxRect GetArrowRect() const;
  // Where the label is drawn: left of the arrow, with a gap before it.
  wxRect GetLabelRect() const;
  // The width the face needs to show the text whole beside its arrow.
  int WidthFor(const wxString& text) const;
  bool IsMouseOverArrow() const;
  void SetPressed(bool pressed);
  bool IsPressed() const { return m_pressed; }
  // The open flag alone, as the drop-down owner keeps it (no event).
  void SetOpenFlag(bool open) { m_pressed = open; }
  // The arrow drawn as under the pointer.
  void SetHover() {
    m_arrowState = kArrowHover;
    Refresh();
  }
  void ReleaseArrow();
  void DrawArrow(wxDC& dc);
  int GetArrowState() const { return m_arrowState; }
  void SetSkipNextPress(bool skip) { m_skipNextPress = skip; }
  bool GetSkipNextPress() const { return m_skipNextPress; }

  void SetLabel(const wxString& text) override;
  // The face paints its own text: its colour is kept for painting alone,
  // without restyling the native window (a style sheet parsed each time).
  bool SetForegroundColour(const wxColour& colour) override;
  bool Enable(bool enable = true) override;
  bool AcceptsFocus() const override { return true; }
  // The dialog-code question: all keys while pressed, characters and arrows else.
  long AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) override;

  enum { kArrowNormal = 8, kArrowHover = 16, kArrowPressed = 4 };

  // The toolkit's colours and font for the face, asked once and kept until
  // the theme changes or the face moves to another parent: every measuring
  // and painting device context asks for them, and asking the toolkit costs
  // more than the measuring. Faces whose parents set no colours of their own
  // get the same answer, so they share the one asked first.
  wxVisualAttributes GetDefaultAttributes() const override;
  bool Reparent(wxWindowBase* parent) override;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  int BorderWidth() const;
  // The text's size in the face's font, as its device context measures it
  // (kept for the process, by font and text).
  wxSize LabelExtent(const wxString& text) const;
  // WidthFor, given the text's measured width.
  int WidthForTextWidth(int textWidth) const;
  void OnFocusChange(wxFocusEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMouseLeave(wxMouseEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnPaint(wxPaintEvent& event);

  int m_arrowState = kArrowNormal;
  bool m_pressed = false;
  bool m_skipNextPress = false;
  bool m_forceLabelUpdate = false;
  mutable wxVisualAttributes m_defaults;
  mutable bool m_haveDefaults = false;

  wxDECLARE_EVENT_TABLE();
};

// The display area containing the point (the primary display when none does).
wxRect GetDisplayArea(const wxPoint& point);
void GetDisplayExtent(const wxPoint& point, int& left, int& width);
int ClampPopupX(int x, int width);
int PlacePopupY(int x, int y, int faceHeight, int& popupHeight);
// The same rules within a given display area.
int ClampPopupXInArea(const wxRect& area, int x, int width);
int PlacePopupYInArea(const wxRect& area, int y, int faceHeight, int& popupHeight);
