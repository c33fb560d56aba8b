/*
 * Paints the header strip and turns a release on the arrow, a double click and the Space key into
 * one signal: a left-up mouse event sent to the parent with this header as its event object. The
 * header does not flip its own arrow on that signal. The arrow changes only through SetArrowState,
 * so whoever folds the panes has to call it afterwards. Painting and hit testing both take the
 * arrow's place from the qvjob rules, which keeps the two aligned at any header height.
 */
#include "quillset/ui/jobview/JobOverviewHeader.h"

#include <wx/dcbuffer.h>

#include "quillset/ui/jobview/JobOverviewRules.h"
#include "quillset/ui/jobview/JobViewLook.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

using qvjobview::SwissFont;

}  // namespace

QVJobOverviewPanelHeader::QVJobOverviewPanelHeader(wxWindow* parent, const String& title)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_text(title) {
  // wxAutoBufferedPaintDC in OnPaint requires this style; the handler then has to fill the whole
  // background itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(wxSize(-1, FromDIP(22)));
  // It opens and closes its job's panel, as a button would.
  qvui::SetReaderName(this, title, qvui::ReaderRole::PushButton);
  Bind(wxEVT_PAINT, &QVJobOverviewPanelHeader::OnPaint, this);
  Bind(wxEVT_LEFT_UP, &QVJobOverviewPanelHeader::OnLeftUp, this);
  Bind(wxEVT_MOTION, &QVJobOverviewPanelHeader::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &QVJobOverviewPanelHeader::OnMotion, this);
  // A double click anywhere and Space toggle as a release on the arrow does.
  auto toggle = [this] {
    // This event goes straight to the parent, so it skips the arrow test in OnLeftUp and needs no
    // position.
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(this);
    if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(up);
    Refresh();
  };
  Bind(wxEVT_LEFT_DCLICK, [toggle](wxMouseEvent&) { toggle(); });
  Bind(wxEVT_KEY_UP, [toggle](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_SPACE) toggle();
    else e.Skip();
  });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { Refresh(); e.Skip(); });
}

bool QVJobOverviewPanelHeader::AcceptsFocus() const { return true; }

void QVJobOverviewPanelHeader::SetArrowState(bool expanded) {
  // 4 draws the arrow pointing down, any other value draws it pointing right.
  m_arrow = expanded ? 4 : 2;
  m_hovered = false;
  Refresh();
}

void QVJobOverviewPanelHeader::SetText(const String& text) {
  m_text = text;
  qvui::SetReaderName(this, text);
  Refresh();
}

wxRect QVJobOverviewPanelHeader::GetArrowHitArea() const {
  const qvjob::PixelRect r = qvjob::HeaderArrowHitArea(GetClientSize().y);
  return wxRect(r.x, r.y, r.width, r.height);
}

void QVJobOverviewPanelHeader::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(wxColour(225, 228, 234)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(200, 200, 200)));
  dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
  // The arrow: down when expanded, right when collapsed.
  const qvjob::PixelRect a = qvjob::HeaderArrowRect(size.y);
  dc.SetPen(*wxBLACK_PEN);
  // Five lines whose spans shrink by 2 px, 9, 7, 5, 3 and 1, build the triangle.
  for (int i = 0; i < 5; ++i) {
    if (m_arrow == 4)
      dc.DrawLine(a.x + i, a.y + 2 + i, a.x + 9 - i, a.y + 2 + i);
    else
      dc.DrawLine(a.x + 2 + i, a.y + i, a.x + 2 + i, a.y + 9 - i);
  }
  // The icon (a little stack of sheets) and the text from x 22.
  int x = 22;
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(x + 3, (size.y - 12) / 2, 9, 12);
  dc.DrawRectangle(x, (size.y - 12) / 2 + 2, 9, 12);
  x += 18;
  dc.SetFont(SwissFont(true));
  dc.SetTextForeground(*wxBLACK);
  const wxSize t = dc.GetTextExtent(m_text);
  dc.DrawText(m_text, x, (size.y - t.y) / 2);
  if (HasFocus()) {
    dc.SetPen(wxPen(wxColour(60, 60, 60), 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(x - 2, (size.y - t.y) / 2 - 1, t.x + 4, t.y + 2);
  }
}

void QVJobOverviewPanelHeader::OnLeftUp(wxMouseEvent& event) {
  if (!GetArrowHitArea().Contains(event.GetPosition())) {
    event.Skip();
    return;
  }
  // Mouse events do not travel up to parents by themselves, so a copy is sent with the header as
  // its source.
  wxMouseEvent up(event);
  up.SetEventObject(this);
  if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(up);
  Refresh();
}

void QVJobOverviewPanelHeader::OnMotion(wxMouseEvent& event) {
  // A leave event counts as not hovered whatever position it carries.
  const bool hovered = event.GetEventType() != wxEVT_LEAVE_WINDOW && GetArrowHitArea().Contains(event.GetPosition());
  if (hovered != m_hovered) {
    m_hovered = hovered;
    Refresh();
  }
  event.Skip();
}
