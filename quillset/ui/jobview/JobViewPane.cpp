/*
 * Gives the overview's panes their common frame: a title band on top and a scrolled panel below
 * that hands painting and mouse events back to its owner. Painting drives the layout: DrawRows
 * plans the rows, draws them and reports their extent, which resizes the scroll area only when it
 * has changed. Hits are tested in unscrolled coordinates. Double clicks and menu commands leave
 * the pane, the first as a choice event to the overview's parent, the second as calls on the
 * session's frame and its mixed-media panel.
 */
#include "quillset/ui/jobview/JobViewPane.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/jobview/JobViewLook.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "quillset/uibase/controls/ReaderName.h"

namespace {

using qvjobview::kGreyText;
using qvjobview::kPaneBackground;
using qvjobview::kScrollUnit;
using qvjobview::SwissFont;

}  // namespace

QVJobViewPanel::QVJobViewPanel(QVUIJobViewBase* owner, const wxSize& size)
    : wxScrolledWindow(owner, wxID_ANY, wxDefaultPosition, size, wxBORDER_NONE | wxHSCROLL | wxVSCROLL, "panel"),
      m_owner(owner) {
  SetBackgroundColour(kPaneBackground);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Pixel offsets elsewhere are worked out as scroll position times kScrollUnit, so the rate must
  // stay equal to it.
  SetScrollRate(kScrollUnit, kScrollUnit);
  SetSizer(new wxBoxSizer(wxVERTICAL));
  qvui::SetReaderName(this, Translate(L"Job View"), qvui::ReaderRole::Canvas);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Shifts the DC by the scroll position, so DrawContent works in content coordinates.
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(kPaneBackground));
    dc.Clear();
    m_owner->DrawContent(dc);
  });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& e) { m_owner->OnPanelDoubleClick(e); });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) {
    e.Skip();
    m_owner->OnContextMenu(e);
  });
  Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { m_owner->OnPanelMotion(e); });
}

QVUIJobViewBase::QVUIJobViewBase(int session, wxWindow* parent, const wxSize& size, PageGeometry* geometry)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel"), m_session(session) {
  SetBackgroundColour(kPaneBackground);
  m_rowTextHeight = GetCharHeight();
  m_panel = new QVJobViewPanel(this, size);
  m_media = std::make_unique<QVJobMediaView>(session, geometry, this);
  QVUISession* s = GetUISession(session);
  // Without a session or its manager the host counts as kHostOPD, so the pane starts in multi-job
  // mode.
  const int32_t host = s && s->GetUIManager() ? s->GetUIManager()->GetKind() : kHostOPD;
  m_single = host == kHostDriver || host == kHostDorAZ || host == kHostVKR;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // Keeps the band free for the title, which this window paints itself; the panel would otherwise
  // cover it.
  sizer->Insert(0, 0, FromDIP(qvjob::kTitleBandDip));
  sizer->Add(m_panel, 1, wxEXPAND);
  SetSizer(sizer);
  Fit();
  Bind(wxEVT_PAINT, &QVUIJobViewBase::OnPaint, this);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    m_panel->Refresh();
    e.Skip();
  });
  Bind(wxEVT_MENU, &QVUIJobViewBase::OnMenu, this);
}

QVUIJobViewBase::~QVUIJobViewBase() = default;

bool QVUIJobViewBase::OnSettingChanged(const String& key, const String& value) {
  return m_media->ApplySetting(key, value);
}

bool QVUIJobViewBase::ReloadContent() { return m_media->RefreshGeometry(); }

void QVUIJobViewBase::ClearToolTip() {
  if (!m_toolTipSet) return;
  m_toolTipSet = false;
  m_panel->SetToolTip(wxString());
}

// Where content starts relative to the panel's left edge: a 10 px margin scrolled by 3 units gives
// 10 - 30 = -20.
int QVUIJobViewBase::GetContentOrigin() {
  return FromDIP(GetContentMargin()) - m_panel->GetScrollPos(wxHORIZONTAL) * kScrollUnit;
}

// The old mode's extent is dropped here, and the next paint through DrawRows measures it again.
void QVUIJobViewBase::SetSingleJobMode(bool single) {
  if (single == m_single) return;
  m_single = single;
  m_contentWidth = m_contentHeight = m_listOffset = 0;
}

// Passing -1 keeps that dimension. The early return matters because DrawRows calls this while
// painting: a Refresh on an unchanged extent would make the pane repaint without end.
void QVUIJobViewBase::SetContentExtent(int width, int height) {
  const int w = width == -1 ? m_contentWidth : width, h = height == -1 ? m_contentHeight : height;
  if (w == m_contentWidth && h == m_contentHeight) return;
  m_contentWidth = w;
  m_contentHeight = h;
  UpdateScrollbars(-1, -1);
  Refresh();
}

// Passing -1 means the content's own size, and for the height also adds room for the horizontal
// scrollbar. Content 190 high with a 17 px bar and 13 px text gives a virtual height of 194.
void QVUIJobViewBase::UpdateScrollbars(int width, int height) {
  if (width == -1) width = m_contentWidth;
  if (height == -1) height = m_contentHeight + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  m_panel->SetVirtualSize(width, std::max(0, height - m_rowTextHeight));
  // A new virtual size can move the view, so a saved position is put back; -1 means there is none.
  // Scroll sends no scroll event, so a thumb-track event is sent by hand for the handlers that
  // follow the position.
  const int saved = GetSavedScrollPosition();
  if (saved != -1) {
    m_panel->Scroll(saved, -1);
    wxScrollWinEvent track(wxEVT_SCROLLWIN_THUMBTRACK, saved, wxHORIZONTAL);
    track.SetEventObject(m_panel);
    m_panel->GetEventHandler()->ProcessEvent(track);
  }
  m_panel->Refresh();
}

void QVUIJobViewBase::DrawTitle(wxDC& dc) {
  const wxSize t = dc.GetTextExtent(m_title);
  dc.DrawText(m_title, FromDIP(10), (FromDIP(qvjob::kTitleBandDip) - t.y) / 2);
}

void QVUIJobViewBase::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetFont(SwissFont(false));
  dc.SetTextForeground(kGreyText);
  DrawTitle(dc);
  dc.SetPen(*wxWHITE_PEN);
  // The white line takes the last pixel row of the band, 21 at one pixel per DIP, just above the
  // panel.
  const int y = FromDIP(qvjob::kTitleBandDip) - 1;
  dc.DrawLine(0, y, GetClientSize().x, y);
}

// Widths are measured with the font already set in the DC, so the caller has to select it first.
// PlanRows decides all positions; this method only carries them out.
void QVUIJobViewBase::DrawRows(wxDC& dc, const std::vector<String>& texts, int offset, bool withLockIcons) {
  std::vector<int> widths;
  for (const String& t : texts) widths.push_back(dc.GetTextExtent(t).x);
  const int margin = withLockIcons ? FromDIP(GetContentMargin()) : GetContentMargin();
  // The DC is shifted by the scroll position, so separators need that much more length to reach
  // the right edge: a 300 px view scrolled by 50 draws to 350.
  const int overhang = m_panel->GetScrollPos(wxHORIZONTAL) * kScrollUnit;
  const wxSize visible = m_panel->GetClientSize();
  QVUISession* s = GetUISession(m_session);
  JobManager* jobs = s ? s->GetJobManager() : nullptr;
  // Rows are matched to jobs by index, so the texts must be in the job manager's order when locks
  // are shown. The padlock needs both a ripped job and a read-only one.
  auto locked = [&](int i) {
    if (!s || !jobs || i < 0 || i >= static_cast<int>(jobs->Jobs().size())) return false;
    const QVJob* job = jobs->Jobs()[static_cast<size_t>(i)];
    return job && job->m_bRippedJob && s->IsJobReadOnly(i);
  };
  const qvjob::RowPlan plan =
      qvjob::PlanRows(widths, offset, withLockIcons, margin, visible.y, m_rowTextHeight, Dips(), locked);
  dc.SetTextForeground(qvpaint::TextColourOf(m_panel));
  for (size_t i = 0; i < plan.rows.size(); ++i) {
    const qvjob::RowPlan::Row& row = plan.rows[i];
    if (row.visible) {
      // Starts 18 DIP before the text, in the inset PlanRows adds when lock icons are on.
      if (row.lockIcon) {
        // A small padlock in front of the name.
        const int lx = row.textX - FromDIP(4) - FromDIP(14), ly = row.textY;
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawArc(lx + 9, ly + 6, lx + 3, ly + 6, lx + 6, ly + 6);
        dc.SetBrush(wxBrush(wxColour(200, 160, 40)));
        dc.DrawRectangle(lx + 2, ly + 6, 9, 7);
      }
      dc.DrawText(texts[i], row.textX, row.textY);
    }
    if (row.separator) {
      dc.SetPen(*wxWHITE_PEN);
      dc.DrawLine(0, row.bottom, visible.x + overhang, row.bottom);
    }
  }
  // Hidden rows are included, so scrolling alone leaves the extent as it was.
  SetContentExtent(plan.widest, plan.height);
}

String QVUIJobViewBase::GetEntryToolTip(int entry) {
  // The page geometry describes the job (0) or the entry (from 1).
  String text;
  if (PageGeometry* geometry = m_media->Geometry()) geometry->BuildToolTip(this, entry, String(), text);
  return text;
}

// Sends two events, horizontal first, each with its position and orientation. The pane is the
// event object, which lets a handler tell which one scrolled.
void QVUIJobViewBase::SendScrollPositions(int horizontal, int vertical) {
  wxWindow* parent = GetParent();
  if (!parent) return;
  wxScrollWinEvent h(wxEVT_SCROLLWIN_TOP, horizontal, wxHORIZONTAL);
  h.SetEventObject(this);
  parent->GetEventHandler()->ProcessEvent(h);
  wxScrollWinEvent v(wxEVT_SCROLLWIN_TOP, vertical, wxVERTICAL);
  v.SetEventObject(this);
  parent->GetEventHandler()->ProcessEvent(v);
}

void QVUIJobViewBase::OnPanelMotion(wxMouseEvent& event) {
  event.Skip();
  QVUISession* s = GetUISession(m_session);
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  std::vector<int> selected;
  if (model) model->GetSelectedJobs(selected);
  const bool several = selected.size() > 1;
  // Shows no tip while the pane's mode and the selection disagree, that is single mode with
  // several jobs selected or multi-job mode with one or none.
  if (m_single == several) {
    ClearToolTip();
    return;
  }
  const wxPoint at = m_panel->CalcUnscrolledPosition(event.GetPosition());
  String text;
  if (!several) {
    int n = -1;
    if (!HitTestEntry(at, n)) {
      ClearToolTip();
      return;
    }
    // Hits count from 0 but tooltip entries from 1, because 0 stands for the job itself.
    text = GetEntryToolTip(n + 1);
  } else if (!HitTestRow(at, text)) {
    ClearToolTip();
    return;
  }
  if (!m_toolTipSet) {
    m_toolTipSet = true;
    m_panel->SetToolTip(text);
  }
}

// Repeats the row layout, a 6 DIP gap and then the text, so a change to the row step in PlanRows
// has to be made here too. With 13 px names and no offset the rectangles start at y 6 and 25. An
// index past the end gives an empty rectangle, which contains no point.
wxRect QVUIJobViewBase::JobNameRect(size_t job) {
  // The tiny bitmap only gives the memory DC something to be selected on while it measures text.
  wxBitmap probe(1, 1);
  wxMemoryDC dc(probe);
  dc.SetFont(SwissFont(true));
  const int x = GetContentOrigin() + 18;
  int y = m_listOffset;
  for (size_t i = 0; i < m_jobNames.size(); ++i) {
    y += FromDIP(qvjob::kRowGapDip);
    const wxSize t = dc.GetTextExtent(m_jobNames[i]);
    if (i == job) return wxRect(x, y, t.x + 1, t.y + 1);
    y += t.y;
  }
  return wxRect();
}

void QVUIJobViewBase::OnPanelDoubleClick(wxMouseEvent& event) {
  if (!CanActivateRows()) return;
  const wxPoint at = m_panel->CalcUnscrolledPosition(event.GetPosition());
  for (size_t i = 0; i < m_jobNames.size(); ++i) {
    // Only the name itself reacts, not the rest of its row.
    if (!JobNameRect(i).Contains(at)) continue;
    // The main window edits that job.
    if (wxWindow* frame = GetParent() ? GetParent()->GetParent() : nullptr) {
      wxCommandEvent choice(wxEVT_CHOICE, 0);
      choice.SetInt(static_cast<int>(i));
      frame->GetEventHandler()->ProcessEvent(choice);
    }
    return;
  }
}

// The command carries no entry, so m_contextEntry must be set before the menu's command arrives.
void QVUIJobViewBase::OnMenu(wxCommandEvent& event) { RunMenuItem(event.GetId(), m_contextEntry); }

// Command 200 shows the entry on its page and 201 edits it. Both need the frame and a media panel
// that really is a QVUIMixedMedia; the cast gives null for any other kind or for no panel.
void QVUIJobViewBase::RunMenuItem(int id, int entry) {
  QVFrameBase* frame = FrameOfSession(m_session);
  QVUISession* s = GetUISession(m_session);
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  QVSessionMediaPanel* sessionPanel = frame ? frame->GetMediaPanel() : nullptr;
  auto* panel = dynamic_cast<QVUIMixedMedia*>(sessionPanel);
  if (!frame || !panel) return;
  // The strip counts its entries from 1 in display order; the panel's list
  // holds them in the mixed-media list's order.
  const int32_t index = model ? model->GetMixedMediaEntryPosition(entry + 1) : -1;
  // A negative index still opens the page for 200 but selects nothing, while 201 does nothing at
  // all.
  if (id == 200) {
    QVGroupContainer* pages = frame->GetGroupContainer();
    int page = pages ? pages->FindPageIndex(L"KDMixedMedia") : -1;
    // If no page is found under that name, the page that holds the panel is used.
    if (page < 0 && pages) page = pages->PageIndexOfWindow(panel);
    if (page < 0) return;
    frame->SelectTab(page);
    // Climbs from the panel and stops at the nearest container, so outer ones are not scrolled.
    for (wxWindow* w = panel->GetParent(); w; w = w->GetParent())
      if (auto* container = dynamic_cast<QVUIContainer*>(w)) {
        container->ScrollToShow(panel);
        break;
      }
    if (index >= 0) {
      panel->SelectEntries({index});
      // The list row is looked up because it may differ from the entry's index, and it is checked
      // against the item count before scrolling to it.
      const int32_t row = panel->RowOfEntry(index);
      if (wxListCtrl* list = panel->GetList())
        if (row >= 0 && row < list->GetItemCount()) list->EnsureVisible(row);
    }
  } else if (id == 201 && index >= 0) {
    panel->EditEntry(index, frame->GetFrameWindow());
  }
}
