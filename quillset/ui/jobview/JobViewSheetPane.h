// The job overview's left pane: one job's sheet (body and finishing), or the
// names of the jobs.
#pragma once

#include <wx/gdicmn.h>

#include "framework/String.h"
#include "quillset/ui/jobview/JobViewPane.h"

class PageGeometry;

// Body and finishing, or the job names.
class QVUIJobViewPanel1 : public QVUIJobViewBase {
 public:
  QVUIJobViewPanel1(int session, wxWindow* parent, const wxSize& size, PageGeometry* geometry);
  void SetListOffset(int offset);
  void DrawContent(wxDC& dc) override;
  bool HitTestEntry(const wxPoint& point, int& index) override;
  bool HitTestRow(const wxPoint& point, String& text) override;
  void ClearToolTip() override;
  void UpdateScrollbars(int width, int height) override;
  bool CanActivateRows() override { return !IsSingleJobMode(); }
  const wxRect& GetBodyRect() const { return m_body; }

 private:
  int m_hoveredRow = -1;
  wxRect m_body;
};
