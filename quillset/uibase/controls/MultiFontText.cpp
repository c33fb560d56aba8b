/*
 * Draws lines of styled text in a scrolled panel, either still or as a ticker driven by a timer. A
 * paint picks the drawing routine by the scroll mode; in the crawling modes it also starts the
 * timer, whose ticks move the offset by one pixel and invalidate a thin strip, which brings the
 * next paint. The crawling routines reset the offset once the text has left the panel. Still text
 * instead stores its measured extent in the sizer, which sets the scrollable area.
 */
#include "quillset/uibase/controls/MultiFontText.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/uibase/controls/ControlTimer.h"

wxBEGIN_EVENT_TABLE(CNText, wxScrolledWindow)
  EVT_PAINT(CNText::OnPaint)
  EVT_TIMER(wxID_ANY, CNText::OnTimer)
  EVT_ENTER_WINDOW(CNText::OnMouseEnter)
  EVT_LEAVE_WINDOW(CNText::OnMouseLeave)
wxEND_EVENT_TABLE()

CNText::CNText(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style) {
  Create(parent, id, pos, size, style, "panel");
  SetScrollRate(10, 10);
  SetSizer(new wxBoxSizer(wxVERTICAL));
}

CNText::~CNText() {
  if (m_pTimer) m_pTimer->Stop();
  delete m_pTimer;
}

void CNText::ClearLines() {
  wxSizer* sizer = GetSizer();
  if (sizer && sizer->GetItemCount() > 0) sizer->Clear(false);
  Refresh();
}

int CNText::CrawlLimit() const {
  const wxSize size = GetClientSize();
  return m_iScrollMode == kUpward ? size.y : size.x;
}

int CNText::ClampOffset() {
  const int limit = CrawlLimit();
  // The offset starts at 10000, so the first call pulls it in to the panel's edge: in an upward
  // crawl 200 pixels high it becomes 200, and the text enters from the bottom.
  if (m_iScrollPos > limit) m_iScrollPos = limit;
  return limit;
}

void CNText::StartScrolling() {
  if (m_iScrollMode == kStatic) return;
  ClampOffset();
  if (!m_pTimer) m_pTimer = MakeControlTimer(this, wxID_ANY);
  if (!m_pTimer->IsRunning()) m_pTimer->Start(kTickMilliseconds, wxTIMER_CONTINUOUS);
}

void CNText::StopScrolling() {
  if (m_pTimer) m_pTimer->Stop();
}

void CNText::MeasureLine(wxDC& dc, const wxString& line, wxSize& size) const {
  if (line.empty()) {
    size = wxSize(0, 6);
    return;
  }
  size = dc.GetTextExtent(line);
  size.y += 2;
}

bool CNText::IsShownWithParents(const wxWindow* window) {
  for (const wxWindow* w = window; w; w = w->GetParent()) {
    if (!w->IsShown()) return false;
    // The walk ends at the top-level window, so a dialog counts as shown even when its owner is
    // hidden.
    if (w->IsTopLevel()) break;
  }
  return true;
}

void CNText::ApplyRun(wxDC& dc, std::size_t& run, int line, bool pen) const {
  // `run` moves on only when its entry matches the line, so callers visit the lines in ascending
  // order from 0; an entry for a line already passed would hold back all later ones.
  if (run >= m_arrFonts.size() || m_arrFonts[run].line != line) return;
  const T_Fonts& style = m_arrFonts[run++];
  dc.SetFont(style.font);
  dc.SetTextForeground(style.colour);
  if (pen) dc.SetPen(wxPen(style.colour, 1, wxPENSTYLE_SOLID));
}

void CNText::OnPaint(wxPaintEvent& event) {
  event.Skip();
  wxPaintDC dc(this);
  DoPrepareDC(dc);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  if (m_iScrollMode == kStatic) {
    DrawStatic(dc);
    return;
  }
  StartScrolling();
  if (m_iScrollMode == kUpward)
    DrawScrollingUp(dc);
  else
    DrawScrollingLeft(dc);
}

void CNText::DrawStatic(wxDC& dc) {
  int y = 0, widest = 0;
  std::size_t run = 0;
  const int width = GetClientSize().x;
  for (std::size_t i = 0; i < m_arrLines.size(); ++i) {
    ApplyRun(dc, run, int(i), true);
    const wxString& line = m_arrLines[i];
    // The empty test comes first because the next branch reads the line's first character.
    if (line.empty()) {
      widest = std::max(widest, 10);
      y += 6;
    } else if (line[0] == wxUniChar(0)) {
      dc.DrawLine(10, y, width - 20, y);
      y += 6;
    } else {
      dc.DrawText(line, 10, y);
      wxSize size;
      MeasureLine(dc, line, size);
      widest = std::max(widest, size.x + 10);
      y += size.y;
    }
  }
  wxSizer* sizer = GetSizer();
  // An empty sizer means the extent is not known yet, as after ClearLines; filling it only then
  // spares later paints the layout.
  if (sizer && sizer->GetItemCount() == 0) {
    const int barWidth = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
    const int barHeight = std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
    sizer->Add(widest + (HasScrollbar(wxVERTICAL) ? barWidth : 0), y + (HasScrollbar(wxHORIZONTAL) ? barHeight : 0));
    sizer->FitInside(this);
  }
}

void CNText::DrawScrollingUp(wxDC& dc) {
  const int height = GetClientSize().y;
  int y = m_iScrollPos;
  int hidden = m_iScrollPos < 0 ? -m_iScrollPos : 0;
  bool drawn = false;
  std::size_t run = 0;
  for (std::size_t i = 0; i < m_arrLines.size(); ++i) {
    ApplyRun(dc, run, int(i), false);
    if (y > height) break;
    wxSize size;
    MeasureLine(dc, m_arrLines[i], size);
    if (hidden - size.y > 0) {
      hidden -= size.y;
    } else {
      dc.DrawText(m_arrLines[i], 10, y);
      drawn = true;
    }
    y += size.y;
  }
  if (!drawn) m_iScrollPos = height;
}

void CNText::DrawScrollingLeft(wxDC& dc) {
  int y = 0, widest = 0;
  std::size_t run = 0;
  for (std::size_t i = 0; i < m_arrLines.size(); ++i) {
    ApplyRun(dc, run, int(i), false);
    dc.DrawText(m_arrLines[i], m_iScrollPos, y);
    wxSize size;
    MeasureLine(dc, m_arrLines[i], size);
    widest = std::max(widest, m_arrLines[i].empty() ? 10 : size.x + 10);
    y += size.y;
  }
  if (-m_iScrollPos > widest) m_iScrollPos = GetClientSize().x;
}

void CNText::OnTimer(wxTimerEvent&) {
  if (!IsShownWithParents(this)) {
    // A hidden panel needs no ticks; its next paint starts the timer again.
    if (m_pTimer) m_pTimer->Stop();
    return;
  }
  const wxSize size = GetClientSize();
  if (m_iScrollMode == kUpward) {
    // The pixels on screen are shifted and only the exposed edge is redrawn, so the offset must
    // drop by the same one pixel for the new strip to line up.
    ScrollWindow(0, -1);
    --m_iScrollPos;
    RefreshRect(wxRect(0, size.y - 1, size.x + 1, 2), true);
  } else {
    ScrollWindow(-1, 0);
    --m_iScrollPos;
    RefreshRect(wxRect(size.x - 1, 0, 2, size.y + 1), true);
  }
}

void CNText::OnMouseEnter(wxMouseEvent& event) {
  if (m_pTimer) m_pTimer->Stop();
  event.Skip();
}

void CNText::OnMouseLeave(wxMouseEvent& event) {
  StartScrolling();
  event.Skip();
}
