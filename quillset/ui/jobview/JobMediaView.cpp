#include "quillset/ui/jobview/JobMediaView.h"

#include <algorithm>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/TextMeasurer.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/jobview/JobViewLook.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"

namespace {

using qvjobview::kGreyText;
using qvjobview::kPaneBackground;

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
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (model && model->GetMixedMediaInfo() && s->GetJobManager()) {
    const int jobs = static_cast<int>(s->GetJobManager()->Jobs().size());
    for (int job = 0; job < jobs; ++job) s->States().RemoveDocumentEntries(job);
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
  int width = front.GetLogicalSize().x;
  if (sheet.m_iDuplex != 0) {
    const wxBitmap back = RenderSide(sheet, true);
    dc.DrawBitmap(back, at.x + front.GetLogicalSize().x + Dip(4), at.y, true);
    width += Dip(4) + back.GetLogicalSize().x;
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
  dc.DrawText(caption, at.x + (width - t.x) / 2, at.y + front.GetLogicalSize().y + Dip(2));
}

wxBitmap QVJobMediaView::RenderSide(const SheetGeometry& sheet, bool back) const {
  int32_t w = 0, h = 0;
  if (m_geometry) m_geometry->ScaledPageSize(w, h, sheet, 58);
  const bool tab = sheet.m_iKind == 7 || sheet.m_iMediaClass == 4;
  const int width = std::max(4, Dip(w) + (tab ? Dip(8) : 0)), height = std::max(4, Dip(h));
  wxBitmap bitmap;
  bitmap.CreateWithDIPSize(wxSize(width, height), m_dpi ? std::max(1.0, m_dpi->GetContentScaleFactor()) : 1.0);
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
