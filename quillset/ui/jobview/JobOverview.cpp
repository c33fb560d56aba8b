#include "quillset/ui/jobview/JobOverview.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/uitext/QVCtrlData.h"
#include "quillset/uitext/TextMeasurer.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/tabs/QVDetailsTab.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/mainwindow/QVGroupContainer.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"

namespace {

const wxColour kPaneBackground(240, 240, 240);
const wxColour kGreyText(140, 140, 140);
constexpr int kScrollUnit = 10;

wxFont SwissFont(bool bold, bool italic = false) {
  return wxFont(8, wxFONTFAMILY_SWISS, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
}

QVFrameBase* OverviewFrame(int session) { return FrameOfSession(session); }

// The marks of a sheet side on a device context.
class DCMarks : public qvjob::MarkDrawer {
 public:
  DCMarks(wxDC& dc, wxWindow* dpi) : m_dc(dc), m_dpi(dpi) {}
  void Line(int x1, int y1, int x2, int y2, Pen pen) override {
    m_dc.SetPen(pen == kEdge ? wxPen(wxColour(204, 204, 224), 2) : *wxBLACK_PEN);
    m_dc.DrawLine(x1, y1, x2, y2);
  }
  void Letter(int x, int y) override {
    m_dc.SetFont(wxFont(6, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    m_dc.SetTextForeground(*wxBLACK);
    m_dc.DrawText(L"A", x, y);
  }
  void Hole(int x, int y) override {
    m_dc.SetPen(*wxBLACK_PEN);
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_dc.DrawPoint(x, y);
    m_dc.DrawCircle(x, y, 1);
    m_dc.DrawCircle(x, y, 2);
  }
  void Frame(const qvjob::PixelRect& r) override {
    m_dc.SetPen(wxPen(wxColour(0, 255, 255), 1, wxPENSTYLE_DOT));
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    m_dc.DrawRectangle(r.x, r.y, r.width, r.height);
  }
  void Arrow(int x, int y, int direction) override {
    // A 4 x 4 box, 5 pixels long.
    m_dc.SetPen(*wxBLACK_PEN);
    m_dc.SetBrush(*wxBLACK_BRUSH);
    wxPoint p[3];
    switch (direction) {
      case 1: p[0] = {x, y + 2}; p[1] = {x + 4, y}; p[2] = {x + 4, y + 4}; break;
      case 2: p[0] = {x + 4, y + 2}; p[1] = {x, y}; p[2] = {x, y + 4}; break;
      case 3: p[0] = {x + 2, y}; p[1] = {x, y + 4}; p[2] = {x + 4, y + 4}; break;
      default: p[0] = {x + 2, y + 4}; p[1] = {x, y}; p[2] = {x + 4, y}; break;
    }
    m_dc.DrawPolygon(3, p);
  }
  void Corner(int x, int y, int image) override {
    // A small right angle pointing to its corner (the shift's direction).
    m_dc.SetPen(*wxBLACK_PEN);
    const bool left = image == 10100 || image == 10101, top = image == 10100 || image == 10102;
    const int cx = left ? x + 1 : x + 7, cy = top ? y + 1 : y + 7;
    m_dc.DrawLine(cx, cy, cx + (left ? 6 : -6), cy);
    m_dc.DrawLine(cx, cy, cx, cy + (top ? 6 : -6));
    m_dc.DrawLine(cx, cy, cx + (left ? 5 : -5), cy + (top ? 5 : -5));
  }

 private:
  wxDC& m_dc;
  wxWindow* m_dpi;
};

}  // namespace

// ---- QVJobMediaView ----------------------------------------------------------------------
QVJobMediaView::QVJobMediaView(int session, PageGeometry* geometry, wxWindow* dpi)
    : m_session(session), m_geometry(geometry), m_dpi(dpi), m_notDefined(Translate(L"Not defined")) {}

QVJobMediaView::~QVJobMediaView() = default;

int QVJobMediaView::Dip(int v) const { return m_dpi ? m_dpi->FromDIP(v) : v; }

bool QVJobMediaView::ApplySetting(const String& key, const String& value) {
  return m_geometry && m_geometry->UpdateSetting(key, value);
}

bool QVJobMediaView::IsGeometryKey(const String& key) const { return m_geometry && m_geometry->IsRelevantKey(key); }

bool QVJobMediaView::RefreshGeometry() { return m_geometry && m_geometry->RefreshAll(); }

wxSize QVJobMediaView::SheetPixels(const SheetGeometry& sheet) const {
  int32_t w = 0, h = 0;
  if (m_geometry) m_geometry->ScaledPageSize(w, h, sheet, 58);
  const qvjob::PixelSize s = qvjob::SheetSize(w, h, sheet.m_iKind, sheet.m_iDuplex, 4, 8);
  return wxSize(Dip(s.width), Dip(s.height));
}

void QVJobMediaView::LayoutStrip() {
  m_strip.Clear(Dip(qvjob::kStripGapDip));
  if (!m_geometry) return;
  QVUISession* s = GetUISession(m_session);
  ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (model && model->GetMixedMediaInfo() && s->GetJobManager()) {
    const int jobs = static_cast<int>(s->GetJobManager()->Jobs().size());
    for (int job = 0; job < jobs; ++job) model->GetMixedMediaInfo()->RemoveDocumentEntries(job);
  }
  m_geometry->ResetEntry();
  wxSize last;
  SheetGeometry previous;
  for (int n = 1; n < 10000 && m_geometry->LoadEntry(n, true); ++n) {
    const SheetGeometry& sheet = m_geometry->m_EntrySheet;
    if (n == 1 || sheet.m_strPageSize != previous.m_strPageSize || sheet.m_iDuplex != previous.m_iDuplex ||
        sheet.m_iKind != previous.m_iKind)
      last = SheetPixels(sheet);
    previous = sheet;
    m_strip.Add({last.x, last.y});
  }
  m_geometry->ResetEntry();
}

wxPoint QVJobMediaView::GetStripOrigin(const wxSize& area, bool scrollbar) const {
  const int bar = scrollbar ? wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, m_dpi) : 0;
  const qvjob::PixelSize o = m_strip.Origin({area.x, area.y}, bar, Dip(2));
  return wxPoint(o.width, o.height);
}

bool QVJobMediaView::GetPageRect(int index, const wxPoint& origin, wxRect& out) const {
  qvjob::PixelRect r;
  if (!m_strip.GetPageRect(index, {origin.x, origin.y}, r)) return false;
  out = wxRect(r.x, r.y, r.width, r.height);
  return true;
}

int QVJobMediaView::DrawStrip(wxDC& dc, const wxSize& area, int scroll, bool scrollbar) {
  if (!m_geometry) return m_strip.Width();
  m_geometry->ResetEntry();
  const int bar = scrollbar ? wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, m_dpi) : 0;
  const int room = m_strip.VerticalRoom({area.x, area.y}, bar, Dip(2));
  const int top = (room - dc.GetCharHeight()) / 2;
  const int offset = m_strip.Width() < area.x ? (area.x - m_strip.Width()) / 2 : 0;
  const int first = m_strip.HitTestPage(scroll) + 1;
  if (first <= m_strip.Count() && m_geometry->LoadEntry(first, false)) {
    for (int n = first; n <= m_strip.Count(); ++n) {
      const int edge = m_strip.Edges()[static_cast<size_t>(n - 1)];
      if (edge > scroll + area.x) break;
      if (n != first && !m_geometry->LoadEntry(n, false)) break;
      DrawPage(dc, m_geometry->m_EntrySheet, wxPoint(edge + offset, top), n);
    }
  } else {
    dc.SetTextForeground(kGreyText);
    const wxSize t = dc.GetTextExtent(m_notDefined);
    dc.DrawText(m_notDefined, scroll + (area.x - t.x) / 2, (area.y - t.y) / 2);
  }
  m_geometry->ResetEntry();
  return m_strip.Width();
}

int QVJobMediaView::DrawJobPage(wxDC& dc, const wxSize& area, wxRect& out) {
  if (!m_geometry) return 0;
  const SheetGeometry& sheet = m_geometry->m_JobSheet;
  const wxSize size = SheetPixels(sheet);
  const int x = area.x - size.x < 4 ? Dip(2) : (area.x - size.x) / 2;
  const int y = area.y - size.y < 4 ? Dip(2) : (area.y - size.y) / 2;
  DrawPage(dc, sheet, wxPoint(x, y), 0);
  out = wxRect(x, y, size.x, size.y);
  return x + size.x;
}

void QVJobMediaView::DrawPage(wxDC& dc, const SheetGeometry& sheet, const wxPoint& at, int entry) {
  const wxBitmap front = RenderSide(sheet, false);
  dc.DrawBitmap(front, at.x, at.y, true);
  int width = front.GetWidth();
  if (sheet.m_iDuplex != 0) {
    const wxBitmap back = RenderSide(sheet, true);
    dc.DrawBitmap(back, at.x + front.GetWidth() + Dip(4), at.y, true);
    width += Dip(4) + back.GetWidth();
  }
  if (sheet.m_strText.empty() || sheet.m_strText == L"X") return;
  String caption = sheet.m_strText;
  if (sheet.m_iKind == 5 || sheet.m_iKind == 7) {
    caption = L"[" + caption + L"]";
  } else if (m_geometry && entry > 0) {
    String tip;
    if (m_geometry->BuildToolTip(m_dpi, entry, String(), tip) && !tip.empty()) caption = tip.BeforeFirst(L'\n');
  }
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(*wxBLACK);
  struct DCMeasurer : TextMeasurer {
    explicit DCMeasurer(wxDC& d) : dc(d) {}
    int TextWidth(const wxString& t) const override { return dc.GetTextExtent(t).x; }
    wxDC& dc;
  } measurer(dc);
  caption = qvjob::ShortenCaption(measurer, caption, width);
  const wxSize t = dc.GetTextExtent(caption);
  dc.DrawText(caption, at.x + (width - t.x) / 2, at.y + front.GetHeight() + Dip(2));
}

wxBitmap QVJobMediaView::RenderSide(const SheetGeometry& sheet, bool back) const {
  int32_t w = 0, h = 0;
  if (m_geometry) m_geometry->ScaledPageSize(w, h, sheet, 58);
  const bool tab = sheet.m_iKind == 7 || sheet.m_iMediaClass == 4;
  const int width = std::max(4, Dip(w) + (tab ? Dip(8) : 0)), height = std::max(4, Dip(h));
  wxBitmap bitmap(width, height);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(kPaneBackground));
  dc.Clear();
  const qvjob::Dip dip = [this](int v) { return Dip(v); };
  if (tab) {
    const std::vector<qvjob::PixelSize> outline = qvjob::TabOutline(width, height, back, sheet.m_iDuplex != 0, dip);
    std::vector<wxPoint> points;
    for (const qvjob::PixelSize& p : outline) points.emplace_back(p.width, p.height);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 255, 180)));
    dc.DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
  } else {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, width, height);
  }
  // The media look.
  switch (sheet.m_iMediaClass) {
    case 1:
      dc.SetPen(wxPen(wxColour(204, 204, 224), 2));
      for (int k = 9; k < 2 * height; k += 9) dc.DrawLine(1, k, k, 1);
      break;
    case 2:
      dc.SetPen(*wxBLACK_PEN);
      dc.DrawLine(20, 16, 36, 10);
      dc.DrawLine(16, 30, 36, 17);
      dc.DrawLine(width - 20, height - 16, width - 36, height - 10);
      dc.DrawLine(width - 16, height - 30, width - 36, height - 17);
      break;
    case 3:
      dc.SetPen(*wxBLACK_PEN);
      dc.SetBrush(wxBrush(wxColour(180, 250, 180)));
      dc.DrawRectangle(0, 0, tab ? width - Dip(8) : width, height);
      break;
    default: break;
  }
  if (!tab && !(sheet.m_strText != L"X" && sheet.m_strText.Contains(L"^"))) {
    // The page picture: a heading bar and text lines, upside down on a
    // turned side; the image-shift mark around it.
    const bool turned = (back && sheet.m_iDuplex == 2) != (sheet.m_bRotate180 != 0);
    const int pw = std::max(6, width - Dip(16)), ph = std::max(6, height - Dip(20));
    const int px = (width - pw) / 2, py = (height - ph) / 2;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(70, 110, 190)));
    const int barH = std::max(2, ph / 6);
    dc.DrawRectangle(px, turned ? py + ph - barH : py, pw, barH);
    dc.SetBrush(wxBrush(wxColour(160, 160, 160)));
    for (int line = 1; line < 5; ++line) {
      const int ly = py + barH + line * (ph - barH) / 5;
      dc.DrawRectangle(px, turned ? py + ph - (ly - py) - 1 : ly, line % 2 ? pw : pw * 2 / 3, 1);
    }
    DCMarks marks(dc, m_dpi);
    qvjob::DrawShiftMark(marks, back ? sheet.m_iBackShift : sheet.m_iFrontShift,
                         {px + 3, py + 3, pw - 6, ph - 6});
  }
  if (!tab) {
    DCMarks marks(dc, m_dpi);
    qvjob::DrawStapleMarks(marks, sheet.m_iStaplerIcon, width, height, back, dip);
    qvjob::DrawPunchMarks(marks, sheet.m_iPunchIcon, sheet.m_iHoles, width, height, back, dip);
  }
  dc.SelectObject(wxNullBitmap);
  bitmap.SetMask(new wxMask(bitmap, kPaneBackground));
  return bitmap;
}

// ---- QVJobViewPanel ----------------------------------------------------------------------
QVJobViewPanel::QVJobViewPanel(QVUIJobViewBase* owner, const wxSize& size)
    : wxScrolledWindow(owner, wxID_ANY, wxDefaultPosition, size, wxBORDER_NONE | wxHSCROLL | wxVSCROLL, "panel"),
      m_owner(owner) {
  SetBackgroundColour(kPaneBackground);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetScrollRate(kScrollUnit, kScrollUnit);
  SetSizer(new wxBoxSizer(wxVERTICAL));
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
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

// ---- QVUIJobViewBase ---------------------------------------------------------------------
QVUIJobViewBase::QVUIJobViewBase(int session, wxWindow* parent, const wxSize& size, PageGeometry* geometry)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel"), m_session(session) {
  SetBackgroundColour(kPaneBackground);
  m_rowTextHeight = GetCharHeight();
  m_panel = new QVJobViewPanel(this, size);
  m_media = std::make_unique<QVJobMediaView>(session, geometry, this);
  QVUISession* s = GetUISession(session);
  const int32_t host = s && s->GetUIManager() ? s->GetUIManager()->GetKind() : kHostOPD;
  m_single = host == kHostDriver || host == kHostDorAZ || host == kHostVKR;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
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

int QVUIJobViewBase::GetContentOrigin() {
  return FromDIP(GetContentMargin()) - m_panel->GetScrollPos(wxHORIZONTAL) * kScrollUnit;
}

void QVUIJobViewBase::SetSingleJobMode(bool single) {
  if (single == m_single) return;
  m_single = single;
  m_contentWidth = m_contentHeight = m_listOffset = 0;
}

void QVUIJobViewBase::SetContentExtent(int width, int height) {
  const int w = width == -1 ? m_contentWidth : width, h = height == -1 ? m_contentHeight : height;
  if (w == m_contentWidth && h == m_contentHeight) return;
  m_contentWidth = w;
  m_contentHeight = h;
  UpdateScrollbars(-1, -1);
  Refresh();
}

void QVUIJobViewBase::UpdateScrollbars(int width, int height) {
  if (width == -1) width = m_contentWidth;
  if (height == -1) height = m_contentHeight + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  m_panel->SetVirtualSize(width, std::max(0, height - m_rowTextHeight));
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
  const int y = FromDIP(qvjob::kTitleBandDip) - 1;
  dc.DrawLine(0, y, GetClientSize().x, y);
}

void QVUIJobViewBase::DrawRows(wxDC& dc, const std::vector<String>& texts, int offset, bool withLockIcons) {
  std::vector<int> widths;
  for (const String& t : texts) widths.push_back(dc.GetTextExtent(t).x);
  const int margin = withLockIcons ? FromDIP(GetContentMargin()) : GetContentMargin();
  const int overhang = m_panel->GetScrollPos(wxHORIZONTAL) * kScrollUnit;
  const wxSize visible = m_panel->GetClientSize();
  QVUISession* s = GetUISession(m_session);
  JobManager* jobs = s ? s->GetJobManager() : nullptr;
  auto locked = [&](int i) {
    if (!s || !jobs || i < 0 || i >= static_cast<int>(jobs->Jobs().size())) return false;
    const QVJob* job = jobs->Jobs()[static_cast<size_t>(i)];
    return job && job->m_bRippedJob && s->IsJobReadOnly(i);
  };
  const qvjob::RowPlan plan =
      qvjob::PlanRows(widths, offset, withLockIcons, margin, visible.y, m_rowTextHeight, Dips(), locked);
  dc.SetTextForeground(*wxBLACK);
  for (size_t i = 0; i < plan.rows.size(); ++i) {
    const qvjob::RowPlan::Row& row = plan.rows[i];
    if (row.visible) {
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
  SetContentExtent(plan.widest, plan.height);
}

String QVUIJobViewBase::GetEntryToolTip(int entry) {
  // The page geometry describes the job (0) or the entry (from 1).
  String text;
  if (PageGeometry* geometry = m_media->Geometry()) geometry->BuildToolTip(this, entry, String(), text);
  return text;
}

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
  ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  std::vector<int> selected;
  if (model) model->GetSelectedJobs(selected);
  const bool several = selected.size() > 1;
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

wxRect QVUIJobViewBase::JobNameRect(size_t job) {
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

void QVUIJobViewBase::OnMenu(wxCommandEvent& event) { RunMenuItem(event.GetId(), m_contextEntry); }

void QVUIJobViewBase::RunMenuItem(int id, int entry) {
  QVFrameBase* frame = OverviewFrame(m_session);
  QVUISession* s = GetUISession(m_session);
  ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  QVSessionMediaPanel* sessionPanel = frame ? frame->GetMediaPanel() : nullptr;
  auto* panel = dynamic_cast<QVUIMixedMedia*>(sessionPanel);
  if (!frame || !panel) return;
  // The strip counts its entries from 1 in display order; the panel's list
  // holds them in the mixed-media list's order.
  const int32_t index = model ? model->GetMixedMediaEntryPosition(entry + 1) : -1;
  if (id == 200) {
    QVGroupContainer* pages = frame->GetGroupContainer();
    int page = pages ? pages->FindPageIndex(L"KDMixedMedia") : -1;
    if (page < 0 && pages) page = pages->PageIndexOfWindow(panel);
    if (page < 0) return;
    frame->SelectTab(page);
    for (wxWindow* w = panel->GetParent(); w; w = w->GetParent())
      if (auto* container = dynamic_cast<QVUIContainer*>(w)) {
        container->ScrollToShow(panel);
        break;
      }
    if (index >= 0) {
      panel->SelectEntries({index});
      const int32_t row = panel->RowOfEntry(index);
      if (wxListCtrl* list = panel->GetList())
        if (row >= 0 && row < list->GetItemCount()) list->EnsureVisible(row);
    }
  } else if (id == 201 && index >= 0) {
    panel->EditEntry(index, frame->GetFrameWindow());
  }
}

// ---- QVUIJobViewPanel1 ----------------------------------------------------------------------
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
  QVUIJobViewBase::UpdateScrollbars(width, IsSingleJobMode() ? height : 0);
}

// ---- QVUIJobViewPanel2 ----------------------------------------------------------------------
QVUIJobViewPanel2::QVUIJobViewPanel2(int session, wxWindow* parent, const wxSize& size, PageGeometry* geometry)
    : QVUIJobViewBase(session, parent, size, geometry), m_columnOrigin(FromDIP(10)) {}

void QVUIJobViewPanel2::SetContentExtent(int width, int height) {
  QVUIJobViewBase::SetContentExtent(IsSingleJobMode() ? width : -1, height);
}

String QVUIJobViewPanel2::TabId() const {
  if (!m_container) return String();
  if (auto* page = dynamic_cast<QVGroupPanel*>(m_container)) return page->GetGroupName();
  return String();
}

void QVUIJobViewPanel2::SetTabContainer(QVUIContainer* container) {
  if (IsSingleJobMode()) {
    m_container = nullptr;
    return;
  }
  if (container != m_container) {
    // The table keeps each tab's horizontal position.
    SaveScrollPosition(GetDrawingPanel()->GetScrollPos(wxHORIZONTAL));
    m_container = container;
    m_columnOrigin = FromDIP(10);
    ReloadContent();
  }
  Refresh();
  GetDrawingPanel()->Refresh();
}

void QVUIJobViewPanel2::SaveScrollPosition(int position) {
  const String id = TabId();
  if (id.empty()) return;
  for (StringPair& p : m_saved)
    if (p.key == id) {
      p.value = wxString::Format("%d", position);
      return;
    }
  m_saved.emplace_back(id, wxString::Format("%d", position));
}

int QVUIJobViewPanel2::GetSavedScrollPosition() {
  const String id = TabId();
  for (const StringPair& p : m_saved) {
    long v = 0;
    if (p.key == id && p.value.ToLong(&v, 10)) return static_cast<int>(v);
  }
  return -1;
}

void QVUIJobViewPanel2::SetHeaderOrigin(int x) {
  m_columnOrigin = x + FromDIP(10);
  RefreshRect(wxRect(0, 0, GetClientSize().x, FromDIP(qvjob::kTitleBandDip)));
}

std::vector<String> QVUIJobViewPanel2::GetColumnKeys() {
  std::vector<String> keys, out;
  QVUISession* s = GetUISession(GetSession());
  ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (!m_container || !model) return out;
  m_container->CollectKeys(keys);
  for (const String& k : keys)
    if (model->FindControl(k)) out.push_back(k);
  return out;
}

String QVUIJobViewPanel2::JobValueText(int job, const String& key) {
  // As the Details tab shows it. The Driver and DorAZ windows, the only ones
  // with the overview, have no such tab: their cells are worded the same way
  // from the window alone.
  QVFrameBase* frame = OverviewFrame(GetSession());
  String text;
  if (QVDetailsControls* details = frame ? frame->GetDetailsControls() : nullptr)
    details->GetJobValueText(GetSession(), job, key, text);
  else if (frame)
    QVDetailsControls::GetFrameCellText(*frame, GetSession(), job, key, text);
  return text;
}

bool QVUIJobViewPanel2::ReloadContent() {
  bool changed = false;
  if (IsSingleJobMode()) {
    MediaView().LayoutStrip();
    changed = QVUIJobViewBase::ReloadContent();
  } else if (m_container) {
    m_values.clear();
    QVUISession* s = GetUISession(GetSession());
    const int jobs = s && s->GetJobManager() ? static_cast<int>(s->GetJobManager()->Jobs().size()) : 0;
    for (const String& key : GetColumnKeys()) {
      std::vector<String> column;
      for (int j = 0; j < jobs; ++j) column.push_back(JobValueText(j, key));
      m_values.push_back(column);
    }
  }
  MeasureColumns();
  return changed;
}

int QVUIJobViewPanel2::MeasureColumn(wxDC& dc, const String& key, const std::vector<String>& values) {
  int width = 0;
  for (const String& v : values) {
    if (v.empty()) {
      dc.SetFont(SwissFont(false, true));
      width = std::max(width, dc.GetTextExtent(L" ").x);
      dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    } else {
      width = std::max(width, dc.GetTextExtent(v).x);
    }
  }
  String label;
  if (QVFrameBase* frame = OverviewFrame(GetSession())) frame->GetKeyLabel(key, label);
  dc.SetFont(SwissFont(false));
  width = std::max(width, dc.GetTextExtent(label).x);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  return width;
}

void QVUIJobViewPanel2::MeasureColumns() {
  m_widths.clear();
  if (!m_container) return;
  wxBitmap probe(1, 1);
  wxMemoryDC dc(probe);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const std::vector<String> keys = GetColumnKeys();
  for (size_t i = 0; i < keys.size(); ++i)
    m_widths.push_back(MeasureColumn(dc, keys[i], i < m_values.size() ? m_values[i] : std::vector<String>()));
}

void QVUIJobViewPanel2::DrawTable(wxDC& dc) {
  if (!m_container) return;
  m_columnOrigin = FromDIP(10);
  const int vertical = GetDrawingPanel()->GetScrollPos(wxVERTICAL) * kScrollUnit;
  for (size_t i = 0; i < m_values.size() && i < m_widths.size(); ++i) {
    DrawRows(dc, m_values[i], vertical, false);
    m_columnOrigin += FromDIP(10) + m_widths[i];
  }
  // The table's width is the columns'; set on the base, not through the filter.
  QVUIJobViewBase::SetContentExtent(m_columnOrigin, -1);
  SendScrollPositions(-GetDrawingPanel()->GetScrollPos(wxHORIZONTAL) * kScrollUnit, -vertical);
}

void QVUIJobViewPanel2::DrawContent(wxDC& dc) {
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  if (!IsSingleJobMode()) {
    DrawTable(dc);
    return;
  }
  const wxSize area = GetDrawingPanel()->GetClientSize();
  const int scroll = GetDrawingPanel()->GetScrollPos(wxHORIZONTAL) * kScrollUnit;
  const int width = MediaView().DrawStrip(dc, area, scroll, MediaView().Strip().Width() > area.x);
  SetContentExtent(width, 0);
  m_columnOrigin = FromDIP(10) - scroll;
  RefreshRect(wxRect(0, 0, GetClientSize().x, FromDIP(qvjob::kTitleBandDip)));
}

void QVUIJobViewPanel2::DrawTitle(wxDC& dc) {
  if (IsSingleJobMode() || !m_container) {
    QVUIJobViewBase::DrawTitle(dc);
    return;
  }
  int x = m_columnOrigin;
  const std::vector<String> keys = GetColumnKeys();
  QVFrameBase* frame = OverviewFrame(GetSession());
  for (size_t i = 0; i < keys.size() && i < m_widths.size(); ++i) {
    String label;
    if (frame) frame->GetKeyLabel(keys[i], label);
    const wxSize t = dc.GetTextExtent(label);
    dc.DrawText(label, x, (FromDIP(qvjob::kTitleBandDip) - t.y) / 2);
    x += FromDIP(10) + m_widths[i];
  }
}

bool QVUIJobViewPanel2::OnSettingChanged(const String& key, const String& value) {
  if (IsSingleJobMode()) {
    if (QVUIJobViewBase::OnSettingChanged(key, value) || MediaView().IsGeometryKey(key)) {
      MediaView().LayoutStrip();
      return true;
    }
    return false;
  }
  const std::vector<String> keys = GetColumnKeys();
  const auto at = std::find(keys.begin(), keys.end(), key);
  const int c = at == keys.end() ? -1 : static_cast<int>(at - keys.begin());
  if (c < 0 || c >= static_cast<int>(m_values.size())) return false;
  const String text = JobValueText(0, key);
  for (String& cell : m_values[static_cast<size_t>(c)]) cell = text;
  QVUISession* s = GetUISession(GetSession());
  ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (model && key == model->GetImageUnitKey()) {
    std::vector<String> shift;
    model->GetImageShiftValueKeys(shift);
    for (const String& k : shift) OnSettingChanged(k, value);
  }
  wxBitmap probe(1, 1);
  wxMemoryDC dc(probe);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  if (static_cast<size_t>(c) < m_widths.size())
    m_widths[static_cast<size_t>(c)] = MeasureColumn(dc, key, m_values[static_cast<size_t>(c)]);
  return true;
}

bool QVUIJobViewPanel2::HitTestEntry(const wxPoint& point, int& index) {
  index = -1;
  const wxSize area = GetDrawingPanel()->GetClientSize();
  wxPoint origin = MediaView().GetStripOrigin(area, MediaView().Strip().Width() > area.x);
  origin.y = (origin.y - GetCharHeight()) / 2;
  const int s = GetDrawingPanel()->GetScrollPos(wxHORIZONTAL) * kScrollUnit;
  const wxPoint p(point.x - GetDrawingPanel()->CalcUnscrolledPosition(wxPoint(0, 0)).x + s, point.y);
  for (int e = MediaView().HitTestPage(s);; ++e) {
    wxRect r;
    if (!MediaView().GetPageRect(e, origin, r) || s + area.x < r.x) break;
    if (r.Contains(p)) {
      index = e;
      return true;
    }
  }
  return false;
}

void QVUIJobViewPanel2::OnContextMenu(wxMouseEvent& event) {
  if (!IsSingleJobMode()) return;
  int e = -1;
  const wxPoint at = GetDrawingPanel()->CalcUnscrolledPosition(event.GetPosition());
  if (!HitTestEntry(at, e)) return;
  ClearToolTip();
  m_contextEntry = e;
  wxMenu menu;
  menu.Append(200, Translate(L"Go To") + L" " + Translate(L"Mixed Media"));
  String edit = Translate(L"Edit");
  String tip;
  if (PageGeometry* geometry = MediaView().Geometry()) geometry->BuildToolTip(this, e + 1, String(), tip);
  menu.Append(201, edit + L" " + tip.BeforeFirst(L'\n') + L"...");
  QVUISession* s = GetUISession(GetSession());
  ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  bool enabled = false;
  if (model) model->IsEnabled(model->GetMixedMediaKey(), enabled);
  menu.Enable(201, enabled);
  PopupMenu(&menu, GetDrawingPanel()->GetPosition() + event.GetPosition());
}

// ---- QVJobOverviewPanelHeader -------------------------------------------------------------
QVJobOverviewPanelHeader::QVJobOverviewPanelHeader(wxWindow* parent, const String& title)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_text(title) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetMinSize(wxSize(-1, FromDIP(22)));
  Bind(wxEVT_PAINT, &QVJobOverviewPanelHeader::OnPaint, this);
  Bind(wxEVT_LEFT_UP, &QVJobOverviewPanelHeader::OnLeftUp, this);
  Bind(wxEVT_MOTION, &QVJobOverviewPanelHeader::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &QVJobOverviewPanelHeader::OnMotion, this);
  // A double click anywhere and Space toggle as a release on the arrow does.
  auto toggle = [this] {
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
  m_arrow = expanded ? 4 : 2;
  m_hovered = false;
  Refresh();
}

void QVJobOverviewPanelHeader::SetText(const String& text) {
  m_text = text;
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
  wxMouseEvent up(event);
  up.SetEventObject(this);
  if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(up);
  Refresh();
}

void QVJobOverviewPanelHeader::OnMotion(wxMouseEvent& event) {
  const bool hovered = event.GetEventType() != wxEVT_LEAVE_WINDOW && GetArrowHitArea().Contains(event.GetPosition());
  if (hovered != m_hovered) {
    m_hovered = hovered;
    Refresh();
  }
  event.Skip();
}

// ---- QVUIJobOverview -----------------------------------------------------------------------
QVUIJobOverview::QVUIJobOverview(int session, wxWindow* parent, bool expanded)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_expanded(!expanded),
      m_session(session) {
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  grid->AddGrowableCol(0, 1);
  SetSizer(grid);
  m_header = new QVJobOverviewPanelHeader(this, Translate(L"Job View"));
  grid->Add(m_header, 1, wxEXPAND);
  grid->Add(0, 0);
  m_panes = new wxBoxSizer(wxHORIZONTAL);
  const wxSize bodySize(2 * FromDIP(10) + 2 * FromDIP(102), FromDIP(100));
  const wxSize mediaSize(-1, FromDIP(100));
  int rowHeight = 0;
  {
    wxBitmap probe(1, 1);
    wxMemoryDC dc(probe);
    dc.SetFont(SwissFont(true));
    rowHeight = dc.GetTextExtent(L" ").y;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    rowHeight = std::max(rowHeight, dc.GetTextExtent(L" ").y);
  }
  m_geometry = std::make_unique<PageGeometry>(session);
  m_body = new QVUIJobViewPanel1(session, this, bodySize, m_geometry.get());
  m_body->SetRowTextHeight(rowHeight);
  m_body->SetTitle(String());
  m_media = new QVUIJobViewPanel2(session, this, mediaSize, m_geometry.get());
  m_media->SetRowTextHeight(rowHeight);
  m_panes->Add(m_body, 0, wxRIGHT, FromDIP(1));
  m_panes->Add(m_media, 1, wxEXPAND);
  grid->Add(m_panes, 0, wxEXPAND);
  Bind(wxEVT_LEFT_UP, &QVUIJobOverview::OnHeaderUp, this);
  Bind(wxEVT_SCROLLWIN_TOP, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &QVUIJobOverview::OnScroll, this);
  Bind(wxEVT_PAINT, &QVUIJobOverview::OnPaint, this);
  ToggleExpanded();
}

QVUIJobOverview::~QVUIJobOverview() {
  // The panes' media views read the geometry: they go first.
  DestroyChildren();
}

String QVUIJobOverview::JobsTitle() { return Translate(L"Jobs") + Translate(L": "); }

void QVUIJobOverview::SetSingleJob(bool single) {
  m_body->SetTitle(single ? String(Translate(L"Body + Finishing")) : JobsTitle());
  m_media->SetTitle(single ? String(Translate(L"Media Exceptions")) : String());
  for (QVUIJobViewBase* pane : {static_cast<QVUIJobViewBase*>(m_body), static_cast<QVUIJobViewBase*>(m_media)}) {
    pane->SetSingleJobMode(single);
    pane->UpdateScrollbars(-1, -1);
    pane->Refresh();
  }
}

void QVUIJobOverview::SetJobNames(const std::vector<String>& names) { m_body->SetJobNames(names); }

void QVUIJobOverview::SetTabContainer(QVUIContainer* container) { m_media->SetTabContainer(container); }

void QVUIJobOverview::OnSettingChanged(const String& key, const String& value) {
  if (!key.empty()) {
    if (m_body->OnSettingChanged(key, value)) m_body->GetDrawingPanel()->Refresh();
    if (m_media->OnSettingChanged(key, value)) m_media->GetDrawingPanel()->Refresh();
    return;
  }
  m_body->ReloadContent();
  m_media->ReloadContent();
  m_body->Refresh();
  m_body->GetDrawingPanel()->Refresh();
  m_media->Refresh();
  m_media->GetDrawingPanel()->Refresh();
}

void QVUIJobOverview::ReloadMediaExceptions() {
  if (!m_media->IsSingleJobMode()) return;
  m_media->ReloadContent();
  Refresh();
}

void QVUIJobOverview::ReloadTable() {
  if (m_media->IsSingleJobMode()) return;
  m_media->ReloadContent();
  Refresh();
}

void QVUIJobOverview::UpdateTitle() {
  QVFrameBase* frame = OverviewFrame(m_session);
  const String page = frame && frame->GetGroupContainer() ? frame->GetGroupContainer()->GetCurrentPageTitle() : String();
  m_header->SetText(Translate(L"Job View") + Translate(L": ") + page);
}

void QVUIJobOverview::ToggleExpanded() {
  m_expanded = !m_expanded;
  m_header->SetArrowState(m_expanded);
  m_panes->ShowItems(m_expanded);
  if (GetParent()) GetParent()->Layout();
  m_body->Refresh();
}

void QVUIJobOverview::OnHeaderUp(wxMouseEvent& event) {
  if (event.GetEventObject() == m_header) ToggleExpanded();
  event.Skip();
}

void QVUIJobOverview::OnScroll(wxScrollWinEvent& event) {
  if (event.GetEventObject() == m_media) {
    if (event.GetOrientation() == wxVERTICAL)
      m_body->SetListOffset(event.GetPosition());
    else
      m_media->SetHeaderOrigin(event.GetPosition());
  }
  event.Skip();
}

void QVUIJobOverview::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetPen(*wxWHITE_PEN);
  const int x = m_body->GetSize().x;
  dc.DrawLine(x, FromDIP(22), x, m_body->GetSize().y + FromDIP(4) + FromDIP(22));
}

void InstallJobOverview() {
  SetJobOverviewMaker([](int session, wxWindow* parent, bool expanded) -> QVJobOverviewPane* {
    return new QVUIJobOverview(session, parent, expanded);
  });
}
