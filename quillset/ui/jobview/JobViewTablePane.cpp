/*
 * Draws one job's media strip, or a table with a column per setting of the current tab and a row
 * per job. SetTabContainer chooses the tab, ReloadContent fills m_values, and MeasureColumns then
 * derives m_widths from them. Both arrays follow the order of GetColumnKeys, so an index means the
 * same column in drawing, titles and setting changes. m_columnOrigin is the x position shared by
 * the content and the title band, and GetContentMargin returns it.
 */
#include "quillset/ui/jobview/JobViewTablePane.h"

#include <algorithm>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/session/QVUISession.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/ui/containers/QVUIContainer.h"
#include "quillset/ui/jobview/JobViewLook.h"
#include "quillset/ui/mainwindow/QVFrameBase.h"
#include "quillset/ui/mainwindow/QVGroupPanel.h"
#include "quillset/ui/mixedmedia/PageGeometry.h"
#include "quillset/ui/tabs/QVDetailsTab.h"

namespace {

using qvjobview::kScrollUnit;
using qvjobview::SwissFont;

}  // namespace

QVUIJobViewPanel2::QVUIJobViewPanel2(int session, wxWindow* parent, const wxSize& size, PageGeometry* geometry)
    : QVUIJobViewBase(session, parent, size, geometry), m_columnOrigin(FromDIP(10)) {}

void QVUIJobViewPanel2::SetContentExtent(int width, int height) {
  // In table mode a caller's width becomes -1 and leaves the field alone, because DrawTable sets
  // the width from the columns.
  QVUIJobViewBase::SetContentExtent(IsSingleJobMode() ? width : -1, height);
}

String QVUIJobViewPanel2::TabId() const {
  // An empty id means that no position can be kept: SaveScrollPosition skips it, so
  // GetSavedScrollPosition finds no match and returns -1.
  if (!m_container) return String();
  if (auto* page = dynamic_cast<QVGroupPanel*>(m_container)) return page->GetGroupName();
  return String();
}

void QVUIJobViewPanel2::SetTabContainer(QVUIContainer* container) {
  // The strip belongs to no tab. Without a container GetColumnKeys returns nothing and
  // MeasureColumns leaves no widths.
  if (IsSingleJobMode()) {
    m_container = nullptr;
    return;
  }
  if (container != m_container) {
    // The table keeps each tab's horizontal position.
    SaveScrollPosition(GetDrawingPanel()->GetScrollPos(wxHORIZONTAL));
    // The container may change only after the save, which files the position under the TabId of
    // the tab being left.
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
  // An x of -60 gives -50 at 100% scaling, so the first title starts left of the pane's edge. Only
  // the title band needs repainting.
  m_columnOrigin = x + FromDIP(10);
  RefreshRect(wxRect(0, 0, GetClientSize().x, FromDIP(qvjob::kTitleBandDip)));
}

std::vector<String> QVUIJobViewPanel2::GetColumnKeys() {
  std::vector<String> keys, out;
  QVUISession* s = GetUISession(GetSession());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (!m_container || !model) return out;
  m_container->CollectKeys(keys);
  // Keys without a control in the session's model get no column, so a position in this result can
  // differ from one in the container's own list.
  for (const String& k : keys)
    if (model->FindControl(k)) out.push_back(k);
  return out;
}

String QVUIJobViewPanel2::JobValueText(int job, const String& key) {
  // As the Details tab shows it. The Driver and DorAZ windows, the only ones
  // with the overview, have no such tab: their cells are worded the same way
  // from the window alone.
  QVFrameBase* frame = FrameOfSession(GetSession());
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
    // Values are stored by column, then job: two keys and three jobs give two vectors of three
    // texts. With no jobs the columns still exist, but are empty.
    m_values.clear();
    QVUISession* s = GetUISession(GetSession());
    const int jobs = s && s->GetJobManager() ? static_cast<int>(s->GetJobManager()->Jobs().size()) : 0;
    for (const String& key : GetColumnKeys()) {
      std::vector<String> column;
      for (int j = 0; j < jobs; ++j) column.push_back(JobValueText(j, key));
      m_values.push_back(column);
    }
  }
  // Measuring comes last because a column is as wide as its widest value or its label.
  MeasureColumns();
  return changed;
}

// Expects the default GUI font in dc and leaves it set, so one dc serves column after column.
// Values of 40 and 55 pixels under a 70 pixel label give 70.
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
  if (QVFrameBase* frame = FrameOfSession(GetSession())) frame->GetKeyLabel(key, label);
  dc.SetFont(SwissFont(false));
  width = std::max(width, dc.GetTextExtent(label).x);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  return width;
}

void QVUIJobViewPanel2::MeasureColumns() {
  m_widths.clear();
  if (!m_container) return;
  // The memory DC needs a bitmap to measure text; nothing is drawn on it, so one pixel is enough.
  wxBitmap probe(1, 1);
  wxMemoryDC dc(probe);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  const std::vector<String> keys = GetColumnKeys();
  for (size_t i = 0; i < keys.size(); ++i)
    m_widths.push_back(MeasureColumn(dc, keys[i], i < m_values.size() ? m_values[i] : std::vector<String>()));
}

void QVUIJobViewPanel2::DrawTable(wxDC& dc) {
  if (!m_container) return;
  // The origin advances per column, as DrawRows is not given an x position. At 100% scaling,
  // widths 50 and 30 put columns at 10 and 70, and the final 110 is the table's width.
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
  // The title band lies outside the scrolled panel, so its origin has to follow the strip's scroll
  // position and the band be repainted.
  m_columnOrigin = FromDIP(10) - scroll;
  RefreshRect(wxRect(0, 0, GetClientSize().x, FromDIP(qvjob::kTitleBandDip)));
}

void QVUIJobViewPanel2::DrawTitle(wxDC& dc) {
  if (IsSingleJobMode() || !m_container) {
    QVUIJobViewBase::DrawTitle(dc);
    return;
  }
  // Titles advance by the same gap and width as DrawTable's columns, which keeps them aligned. A
  // local x leaves m_columnOrigin unchanged while the band is painted.
  int x = m_columnOrigin;
  const std::vector<String> keys = GetColumnKeys();
  QVFrameBase* frame = FrameOfSession(GetSession());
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
  // A setting that is not a column of this tab, or whose column has not been loaded, changes
  // nothing here.
  if (c < 0 || c >= static_cast<int>(m_values.size())) return false;
  const String text = JobValueText(0, key);
  for (String& cell : m_values[static_cast<size_t>(c)]) cell = text;
  QVUISession* s = GetUISession(GetSession());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  if (model && key == model->GetImageUnitKey()) {
    std::vector<String> shift;
    model->GetImageShiftValueKeys(shift);
    // The shift columns are refreshed along with their unit. The nested call reads each text
    // afresh through JobValueText; the recursion ends as long as the shift keys do not include the
    // unit key itself.
    for (const String& k : shift) OnSettingChanged(k, value);
  }
  wxBitmap probe(1, 1);
  wxMemoryDC dc(probe);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  // One column's texts changed, so the other widths stay valid.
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
  // The point arrives unscrolled. Subtracting the panel's own scroll offset gives the position on
  // screen, and adding s turns that into a strip position.
  const wxPoint p(point.x - GetDrawingPanel()->CalcUnscrolledPosition(wxPoint(0, 0)).x + s, point.y);
  // The walk starts at the page under the left edge and stops when there is no further page or the
  // next one begins beyond the right edge.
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
  // HitTestEntry expects unscrolled coordinates, while the event's are relative to the visible
  // panel.
  const wxPoint at = GetDrawingPanel()->CalcUnscrolledPosition(event.GetPosition());
  if (!HitTestEntry(at, e)) return;
  ClearToolTip();
  m_contextEntry = e;
  wxMenu menu;
  menu.Append(200, Translate(L"Go To") + L" " + Translate(L"Mixed Media"));
  String edit = Translate(L"Edit");
  String tip;
  // The geometry counts entries from 1, the strip from 0. The first line of the tip names the
  // entry in the menu; without a geometry the tip stays empty and the item has no entry name.
  if (PageGeometry* geometry = MediaView().Geometry()) geometry->BuildToolTip(this, e + 1, String(), tip);
  menu.Append(201, edit + L" " + tip.BeforeFirst(L'\n') + L"...");
  QVUISession* s = GetUISession(GetSession());
  const ZQControlInfo* model = s ? s->GetControlInfo() : nullptr;
  // Editing stays disabled when there is no session or model to ask.
  bool enabled = false;
  if (model) model->IsEnabled(model->GetMixedMediaKey(), enabled);
  menu.Enable(201, enabled);
  // The menu is positioned relative to the pane, so the panel's position is added to the event's.
  PopupMenu(&menu, GetDrawingPanel()->GetPosition() + event.GetPosition());
}
