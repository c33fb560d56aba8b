/*
 * Shows one job's page in single-job mode and the job names otherwise. DrawContent has the media
 * view draw the page and fill m_body, which HitTestEntry later tests; in name mode the rows start
 * from the offset given to SetListOffset.
 */
#include "quillset/ui/jobview/JobViewSheetPane.h"

#include <wx/dcmemory.h>

#include "quillset/ui/jobview/JobViewLook.h"

namespace {

using qvjobview::SwissFont;

}  // namespace

QVUIJobViewPanel1::QVUIJobViewPanel1(int session, wxWindow* parent, const wxSize& size, PageGeometry* geometry)
    : QVUIJobViewBase(session, parent, size, geometry) {}

void QVUIJobViewPanel1::SetListOffset(int offset) {
  if (IsSingleJobMode() || offset == m_listOffset) return;
  m_listOffset = offset;
  Refresh();
  GetDrawingPanel()->Refresh();
}

void QVUIJobViewPanel1::DrawContent(wxDC& dc) {
  if (IsSingleJobMode()) {
    const int width = MediaView().DrawJobPage(dc, GetDrawingPanel()->GetClientSize(), m_body);
    SetContentExtent(width, -1);
    return;
  }
  dc.SetFont(SwissFont(true));
  DrawRows(dc, GetJobNames(), m_listOffset, true);
}

bool QVUIJobViewPanel1::HitTestEntry(const wxPoint& point, int& index) {
  index = -1;
  return m_body.Contains(point);
}

bool QVUIJobViewPanel1::HitTestRow(const wxPoint& point, String& text) {
  const int row = qvjob::HitTestRow(point.y, m_listOffset, static_cast<int>(GetJobNames().size()), m_rowTextHeight, Dips());
  if (row < 0) return false;
  wxBitmap probe(1, 1);
  wxMemoryDC dc(probe);
  dc.SetFont(SwissFont(true));
  const String& name = GetJobNames()[static_cast<size_t>(row)];
  // Only a name too wide for the pane yields text. At 100% scaling the margin, 14 and 4 add up to
  // 28 pixels, so in a 200 pixel pane a 172 pixel name returns false and a 173 pixel one returns
  // true.
  if (dc.GetTextExtent(name).x + FromDIP(GetContentMargin()) + FromDIP(14) + FromDIP(4) <= GetClientSize().x)
    return false;
  m_toolTipSet = row != m_hoveredRow;
  m_hoveredRow = row;
  text = name;
  return true;
}

void QVUIJobViewPanel1::ClearToolTip() {
  m_hoveredRow = -1;
  QVUIJobViewBase::ClearToolTip();
}

void QVUIJobViewPanel1::UpdateScrollbars(int width, int height) {
  // The name list passes no height, since its rows move by m_listOffset.
  QVUIJobViewBase::UpdateScrollbars(width, IsSingleJobMode() ? height : 0);
}
