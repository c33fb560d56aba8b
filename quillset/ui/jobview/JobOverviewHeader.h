// The job overview's "Job View" header: its text and the arrow that folds
// the panes.
#pragma once

#include <wx/panel.h>

#include "framework/String.h"

// The header with its arrow (4 expanded, 2 collapsed).
class QVJobOverviewPanelHeader : public wxPanel {
 public:
  QVJobOverviewPanelHeader(wxWindow* parent, const String& title);
  bool AcceptsFocus() const override;
  void SetArrowState(bool expanded);
  int GetArrowState() const { return m_arrow; }
  void SetText(const String& text);
  const String& GetText() const { return m_text; }
  wxRect GetArrowHitArea() const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  String m_text;
  int m_arrow = 4;
  bool m_hovered = false;
};
