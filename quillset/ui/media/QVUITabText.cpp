#include "quillset/ui/media/QVUITabText.h"

#include <algorithm>
#include <cstring>

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMMSetting.h"
#include "quillset/uitext/QVCtrlData.h"
#include "quillset/uitext/Translate.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/popup/QVUIPopup.h"
#include "quillset/ui/media/QVTabPresets.h"
#include "quillset/ui/media/QVUIMixedMediaListCtl.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/ReportList.h"
#include "quillset/uibase/controls/TabText.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "quillset/uibase/controls/KeptSize.h"

namespace {

constexpr int kHeaderHeight = 22;
const char* const kAttributeKeys[5] = {"*Font", "*Fontsize", "*Color", "*Rotation", "*Align"};

int ScrollBarHeight(const wxWindow* w) { return wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, w); }

wxFont GuiFont() { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT); }

wxBitmap BuiltinBitmap(int id) {
  return GetBuiltinImages().GetBitmapById(id);
}

// Three lines in a 4 x 4 box, pointing down.
void DrawSmallArrowDown(wxDC& dc, int x, int y) {
  dc.DrawLine(x, y, x + 5, y);
  dc.DrawLine(x + 1, y + 1, x + 4, y + 1);
  dc.DrawLine(x + 2, y + 2, x + 3, y + 2);
}

}  // namespace

QVUITabText::QVUITabText(int instance, wxWindow* parent, const wxArrayString& titles, const int widths[3],
                         int height, long style)
    : AUTLListCtrlT<QVUITabText, UIContainer_X>(parent, "QVUITabText", wxDefaultPosition,
                                                wxSize(-1, height + kHeaderHeight), style),
      m_instance(instance),
      m_height(height),
      m_titles(titles) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(parent->GetBackgroundColour());
  SetFont(GuiFont());
  BuildAttributeLabels();
  QVUISession* session = GetUISession(instance);
  ZQControlInfo* model = session ? session->GetControlInfo() : nullptr;
  m_colourNames = qvmedia::TabColourNames(model && model->m_bColorDevice);
  MakeBitmaps();
  SetScrollRate(10, 0);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(sizer);

  m_header = new CNListCtrl(this, wxID_ANY, wxPoint(0, 0), wxSize(std::max(parent->GetClientSize().x, 100), kHeaderHeight),
                            wxLC_REPORT | wxLC_NO_SORT_HEADER | wxBORDER_NONE);
  m_header->SetBackgroundColour(GetBackgroundColour());
  std::vector<int> given;
  for (int i = 0; i < 3; ++i) given.push_back(widths[i] > 0 ? widths[i] : 100);
  m_header->InsertColumns(m_titles, given, 100);
  m_header->Bind(wxEVT_LIST_COL_DRAGGING, &QVUITabText::OnHeaderResize, this);
  m_header->Bind(wxEVT_LIST_COL_END_DRAG, &QVUITabText::OnHeaderResize, this);
  ReadHeaderWidths(m_widths);

  const int sum = ColumnsWidth();
  m_rowsPanel = new wxPanel(this, wxID_ANY, wxPoint(0, kHeaderHeight), wxSize(sum + 2 * ScrollBarHeight(this), height),
                            wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  m_rowsPanel->SetBackgroundColour(GetBackgroundColour());
  // The panel is placed by hand under the header; the sizer holds only the
  // room the rows take when the editor scrolls by itself.
  sizer->Add(0, 0);

  Bind(wxEVT_LEFT_DOWN, &QVUITabText::OnLeftDown, this);
  Bind(wxEVT_PAINT, &QVUITabText::OnPaintBackground, this);
  Bind(wxEVT_SIZE, &QVUITabText::OnSize, this);
  m_rowsPanel->Bind(wxEVT_CHILD_FOCUS, &QVUITabText::OnRowFocus, this);
  for (const wxEventTypeTag<wxScrollWinEvent>& type :
       {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
        wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
    Bind(type, &QVUITabText::OnBarScroll, this);
}

QVUITabText::~QVUITabText() = default;

void QVUITabText::BuildAttributeLabels() {
  m_labels.clear();
  QVUISession* session = GetUISession(m_instance);
  wxMemoryDC dc;
  dc.SetFont(GuiFont());
  m_labelWidth = 0;
  for (const char* key : kAttributeKeys) {
    String label = key;
    if (session) session->GetKeyDisplayName(key, label);
    m_labels.push_back(label);
    m_labelWidth = std::max(m_labelWidth, dc.GetTextExtent(label).x);
  }
}

void QVUITabText::MakeBitmaps() {
  m_alignBitmaps.clear();
  m_previewBitmaps.clear();
  for (int id = 10145; id <= 10147; ++id) m_alignBitmaps.push_back(BuiltinBitmap(id));
  for (int id = 10150; id <= 10158; ++id) m_previewBitmaps.push_back(BuiltinBitmap(id));
}

int QVUITabText::ColumnsWidth() const {
  int sum = 0;
  for (int w : m_widths) sum += w;
  return sum;
}

int QVUITabText::GetRowHeight() const {
  return m_widgets.empty() ? 0 : qvmedia::TabRowHeight(m_widgets.front()->m_iCharHeight);
}

int QVUITabText::GetVisibleHeight() const {
  const int sum = ColumnsWidth();
  const wxSize client = GetClientSize();
  return qvmedia::VisibleRowsHeight(client.x, client.y, sum, ScrollBarHeight(this));
}

int QVUITabText::WidgetIndex(const wxWindow* widget) const {
  for (std::size_t k = 0; k < m_widgets.size(); ++k)
    if (m_widgets[k] == widget) return int(k);
  return -1;
}

// ---- rows ---------------------------------------------------------------------------------
UITabText* QVUITabText::NewRowWidget() {
  auto* widget = new UITabText(m_rowsPanel);
  widget->SetBackgroundColour(GetBackgroundColour());
  widget->LayoutColumns(m_widths);
  m_widgets.push_back(widget);
  return widget;
}

void QVUITabText::LoadRow(int k, int row) {
  if (k < 0 || k >= int(m_widgets.size()) || row < 0 || row >= int(m_rows.size())) return;
  UITabText* w = m_widgets[std::size_t(k)];
  const qvmedia::TabTextRow& r = m_rows[std::size_t(row)];
  w->m_bHasExtra = r.attributesShown;
  w->SetRowValues(r.tabNumber, r.pageNumber, r.before, r.tabText, r.style.m_szFontName, r.style.m_szFontSize,
                  r.style.m_iRotation, r.style.m_iAlign, r.style.m_iColor);
}

void QVUITabText::StoreRow(int k, int row) {
  if (k < 0 || k >= int(m_widgets.size()) || row < 0 || row >= int(m_rows.size())) return;
  UITabText* w = m_widgets[std::size_t(k)];
  qvmedia::TabTextRow& r = m_rows[std::size_t(row)];
  int tab = 0, rotation = 0, align = 0, colour = 0;
  wxString page, text, font, size;
  bool before = true;
  w->GetRowValues(tab, page, before, text, font, size, rotation, align, colour);
  r.tabNumber = tab;
  r.tabText = text;
  r.pageNumber = page;
  r.before = before;
  if (w->m_bHasExtra) {
    TabTextLine line;
    line.SetTextAndStyle(text, font, size, rotation, align, colour);
    r.tabText = line.m_szText;
    r.style = line.m_Style;
  }
}

void QVUITabText::StoreShownRows() {
  for (std::size_t k = 0; k < m_widgets.size(); ++k) StoreRow(int(k), m_top + int(k));
}

const std::vector<qvmedia::TabTextRow>& QVUITabText::GetRows() {
  StoreShownRows();
  return m_rows;
}

void QVUITabText::EnsureRowWidgets() {
  if (m_rows.empty()) return;
  if (m_widgets.empty()) {
    NewRowWidget();
    LoadRow(0, m_top);
  }
  const int wanted = qvmedia::RowWidgetCount(m_height, GetRowHeight(), int(m_rows.size()));
  const int h = GetRowHeight();
  while (int(m_widgets.size()) < wanted) {
    const int k = int(m_widgets.size());
    UITabText* w = NewRowWidget();
    LoadRow(k, m_top + k);
    w->Move(0, qvmedia::RowWidgetTop(m_top, m_offset, k, h));
  }
}

void QVUITabText::AddRow(int pageNumber, const String& tabText, const std::vector<StringPair>& list,
                         bool attributesShown, bool before) {
  qvmedia::TabTextRow row;
  row.tabNumber = qvmedia::TabNumberFromList(list, m_tabsPerSet);
  row.tabText = tabText;
  row.pageNumber = IntToString(pageNumber);
  row.attributesShown = attributesShown;
  row.before = before;
  row.style.ReadSettings(list);
  m_rows.push_back(row);
  EnsureRowWidgets();
}

void QVUITabText::RefreshLayout() {
  ReadHeaderWidths(m_widths);
  const int sum = ColumnsWidth();
  m_rowsPanel->SetSize(sum + 2 * ScrollBarHeight(this), m_height);
  LayoutRows();
}

void QVUITabText::OnSize(wxSizeEvent& event) {
  event.Skip();
  // The rows fill the height the editor is given under its header.
  const int rows = std::max(GetClientSize().y - kHeaderHeight, 1);
  if (rows == m_height) {
    const int sum = ColumnsWidth();
    m_header->SetSize(std::max(sum, GetClientSize().x), kHeaderHeight);
    return;
  }
  m_height = rows;
  m_rowsPanel->SetSize(m_rowsPanel->GetSize().x, rows);
  EnsureRowWidgets();
  LayoutRows();
}

void QVUITabText::LayoutRows() {
  const int h = GetRowHeight();
  const int total = h * int(m_rows.size());
  const int sum = ColumnsWidth();
  m_rowsPanel->SetSize(wxSize(sum, m_rowsPanel->GetSize().y));
  // The header spans the columns, or the editor's width when that is more.
  m_header->SetSize(std::max(sum, GetClientSize().x), kHeaderHeight);
  for (UITabText* w : m_widgets) {
    w->LayoutColumns(m_widths);
    w->Refresh();
  }
  int spacer = 0;
  if (!m_scrollBar) {
    spacer = total;
    if (GetClientSize().x < sum) spacer += ScrollBarHeight(this);
  }
  wxSizer* sizer = GetSizer();
  if (sizer->GetItemCount() > 0) sizer->Remove(int(sizer->GetItemCount()) - 1);
  sizer->Add(sum, spacer);
  FitInside();
  if (m_scrollBar) UpdateScrollBar(total);
  ScrollToOffset(m_offset);
}

void QVUITabText::UpdateScrollBar(int total) {
  const int visible = GetVisibleHeight();
  m_scrollBar->SetVisibleLength(visible);
  m_scrollBar->Show(visible < total);
  m_scrollBar->SetScrollLength(total);
}

void QVUITabText::TellScrollBar(int offset) {
  if (!m_scrollBar) return;
  // The bar moves in steps of ten: its answer would round the offset the
  // rows already stand at.
  m_tellingBar = true;
  SendScrollThumbTrack(m_scrollBar, offset, wxVERTICAL);
  m_tellingBar = false;
}

void QVUITabText::ScrollToOffset(int offset) {
  const int h = GetRowHeight();
  if (h <= 0) return;
  const int top = qvmedia::TopRowForOffset(offset, h);
  if (top != m_top) {
    StoreShownRows();
    m_top = top;
    for (std::size_t k = 0; k < m_widgets.size(); ++k) LoadRow(int(k), m_top + int(k));
  }
  m_offset = offset;
  for (std::size_t k = 0; k < m_widgets.size(); ++k) {
    UITabText* w = m_widgets[k];
    if (m_top + int(k) >= int(m_rows.size())) {
      w->Hide();
      continue;
    }
    w->Move(0, qvmedia::RowWidgetTop(m_top, m_offset, int(k), h));
    w->Show();
    w->Refresh();
  }
}

void QVUITabText::ScrollToRow(int row) {
  const int offset = qvmedia::OffsetForRow(row, GetRowHeight(), GetVisibleHeight());
  ScrollToOffset(offset);
  TellScrollBar(offset);
}

void QVUITabText::EnsureRowVisible(int row) {
  if (row >= m_top && row < m_top + int(m_widgets.size())) return;
  ScrollToRow(row);
}

void QVUITabText::OnBarScroll(wxScrollWinEvent& event) {
  if (!m_scrollBar || event.GetEventObject() != m_scrollBar || event.GetOrientation() != wxVERTICAL) {
    event.Skip();
    return;
  }
  if (m_tellingBar) return;
  ScrollToOffset(m_scrollBar->GetViewStart().y * 10);
}

void QVUITabText::OnRowFocus(wxChildFocusEvent& event) {
  event.Skip();
  if (m_refocusing) return;
  // Keys walk through every tab: a row reached by Tab or Shift+Tab is
  // scrolled whole into view and keeps the focus in the same field.
  wxWindow* focus = wxWindow::FindFocus();
  // The row widget that holds the focused field, however far up the event
  // names it.
  wxWindow* holder = event.GetWindow();
  while (holder && holder->GetParent() != m_rowsPanel) holder = holder->GetParent();
  const int k = WidgetIndex(holder);
  const int h = GetRowHeight();
  if (k < 0 || h <= 0) return;
  UITabText* w = m_widgets[std::size_t(k)];
  const int row = m_top + k;
  const int top = qvmedia::RowWidgetTop(m_top, m_offset, k, h);
  const int visible = GetVisibleHeight();
  int offset = m_offset;
  if (top < 0)
    offset = row * h;
  else if (top + h > visible)
    offset = qvmedia::OffsetForRow(row, h, visible);
  if (offset == m_offset) return;
  ScrollToOffset(offset);
  TellScrollBar(offset);
  const int now = row - m_top;
  if (now == k || now < 0 || now >= int(m_widgets.size())) return;
  UITabText* target = m_widgets[std::size_t(now)];
  wxWindow* field = focus == w->m_pCheckBefore   ? static_cast<wxWindow*>(target->m_pCheckBefore)
                    : focus == w->m_pTabTextCtrl ? static_cast<wxWindow*>(target->m_pTabTextCtrl)
                                                 : static_cast<wxWindow*>(target->m_pPageCtrl);
  m_refocusing = true;
  field->SetFocus();
  m_refocusing = false;
}

void QVUITabText::OnHeaderResize(wxListEvent& event) {
  event.Skip();
  std::vector<int> widths;
  ReadHeaderWidths(widths);
  if (widths == m_widths) return;
  const int visible = GetVisibleHeight();
  m_widths = widths;
  LayoutRows();
  if (GetVisibleHeight() != visible && m_scrollBar) ScrollToOffset(m_scrollBar->GetViewStart().y * 10);
}

// ---- what the dialog reads and writes ----------------------------------------------------
void QVUITabText::SetTabNumbers(const std::vector<int>& absolute) {
  StoreShownRows();
  for (std::size_t i = 0; i < m_rows.size() && i < absolute.size(); ++i)
    m_rows[i].tabNumber = qvmedia::TabNumberInSet(absolute[i], m_tabsPerSet);
  for (std::size_t k = 0; k < m_widgets.size(); ++k) {
    const std::size_t row = std::size_t(m_top) + k;
    if (row >= m_rows.size()) continue;
    m_widgets[k]->m_iRow = m_rows[row].tabNumber;
    m_widgets[k]->Refresh();
  }
}

bool QVUITabText::AreAllStylesEqual() { return qvmedia::AreAllStylesEqual(GetRows()); }

void QVUITabText::GetRow(int index, std::vector<StringPair>& list, String& pageText, bool& before) {
  if (index >= m_top && index < m_top + int(m_widgets.size())) StoreRow(index - m_top, index);
  if (index < 0 || index >= int(m_rows.size())) {
    list.clear();
    return;
  }
  const qvmedia::TabTextRow& row = m_rows[std::size_t(index)];
  pageText = row.pageNumber;
  before = row.before;
  qvmedia::RowKeyList(index, m_tabsPerSet, row, list);
}

void QVUITabText::GetRowStyle(int index, std::vector<StringPair>& list) {
  if (index >= m_top && index < m_top + int(m_widgets.size())) StoreRow(index - m_top, index);
  if (index < 0 || index >= int(m_rows.size())) {
    TabTextStyle().WriteSettings(list);
    return;
  }
  m_rows[std::size_t(index)].style.WriteSettings(list);
}

void QVUITabText::ApplyStyleList(const std::vector<StringPair>& list) {
  TabTextStyle style;
  style.ReadSettings(list);
  StoreShownRows();
  for (qvmedia::TabTextRow& row : m_rows) row.style = style;
  ReloadVisibleRows();
}

void QVUITabText::ReloadVisibleRows() {
  for (std::size_t k = 0; k < m_widgets.size(); ++k) {
    LoadRow(int(k), m_top + int(k));
    m_widgets[k]->Refresh();
  }
}

void QVUITabText::EnableRows(bool enable) {
  for (UITabText* w : m_widgets) {
    w->m_pPageCtrl->Enable(enable);
    w->m_pCheckBefore->Enable(enable);
  }
}

void QVUITabText::GetPageReferences(std::vector<String>& out) {
  for (const qvmedia::TabTextRow& row : GetRows())
    out.push_back(ZQMMSetting::FormatInsertMarks(row.pageNumber, row.before, 1));
}

void QVUITabText::CapturePage(UITabText* widget) {
  const int k = WidgetIndex(widget);
  const int row = m_top + k;
  if (k < 0 || row >= int(m_rows.size())) return;
  wxString page;
  bool before = true;
  widget->GetPageAndBefore(page, before);
  m_rows[std::size_t(row)].pageNumber = page;
  m_rows[std::size_t(row)].before = before;
}

bool QVUITabText::ValidatePages(wxTextCtrl*& focus) {
  focus = nullptr;
  const int row = qvmedia::FirstInvalidPageRow(GetRows());
  if (row < 0) return true;
  qvos::ShowPrompt(Translate("Invalid Page Number."), Translate("Error"), wxOK | wxICON_ERROR, this);
  EnsureRowVisible(row);
  const int k = row - m_top;
  if (k >= 0 && k < int(m_widgets.size())) focus = m_widgets[std::size_t(k)]->m_pPageCtrl;
  return false;
}

void QVUITabText::ReadHeaderWidths(std::vector<int>& widths) {
  widths.clear();
  for (int c = 0; c < m_header->GetColumnCount(); ++c) widths.push_back(m_header->GetColumnWidth(c));
  while (widths.size() < 3) widths.push_back(100);
}

// ---- looks ---------------------------------------------------------------------------------
void QVUITabText::OnPaintBackground(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
}

void QVUITabText::DrawRow(wxDC& dc, wxWindow* row) {
  auto* widget = dynamic_cast<UITabText*>(row);
  if (!widget) return;
  dc.SetFont(GuiFont());
  DrawTabShape(dc, widget->GetSize().y, widget->m_iRow);
  if (widget->m_bHasExtra) DrawRowAttributes(dc, widget);
}

void QVUITabText::DrawTabShape(wxDC& dc, int rowHeight, int tabNumber) {
  const wxString number = wxString::Format("%d", tabNumber);
  const int textHeight = dc.GetTextExtent(number).y;
  const qvmedia::TabShape shape = qvmedia::ComputeTabShape(rowHeight, tabNumber, m_widths[0], m_widths[1], textHeight);
  wxFont font = dc.GetFont();
  font.SetWeight(wxFONTWEIGHT_BOLD);
  dc.SetFont(font);
  dc.SetTextForeground(*wxBLACK);
  dc.DrawRotatedText(number, shape.numberX, shape.numberY, 270.0);
  font.SetWeight(wxFONTWEIGHT_NORMAL);
  dc.SetFont(font);
  dc.SetPen(wxPen(wxColour("blue"), 2));
  for (const qvmedia::TabShape::Line& l : shape.lines) dc.DrawLine(l.x1, l.y1, l.x2, l.y2);
}

void QVUITabText::DrawRotationSample(wxDC& dc, int x, int y, int code) {
  wxFont bold = GuiFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  dc.SetFont(bold);
  const int ch = dc.GetCharHeight();
  double angle = 0;
  if (code == 0) {
    x += ch;
    angle = 270;
  } else if (code == 1) {
    x = std::max(x - 4, 0);
    // As tall as the code-0 sample.
    y += std::max(dc.GetTextExtent("AB").x, dc.GetTextExtent("AB").y);
    angle = 90;
  } else {
    y += 2;
  }
  dc.DrawRotatedText("AB", x, y, angle);
  dc.SetFont(GuiFont());
}

wxBitmap QVUITabText::MakeRotationBitmap(int code) {
  wxMemoryDC measure;
  wxFont bold = GuiFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  measure.SetFont(bold);
  const wxSize text = measure.GetTextExtent("AB");
  wxBitmap bitmap(std::max(text.x, 1), std::max(text.y, text.x) + 2);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  dc.SetTextForeground(*wxBLACK);
  DrawRotationSample(dc, 0, 0, code);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

void QVUITabText::DrawRowAttributes(wxDC& dc, UITabText* widget) {
  const int ch = dc.GetCharHeight();
  const int alignWidth = m_alignBitmaps.empty() ? 0 : m_alignBitmaps[0].GetWidth();
  const int previewWidth = m_previewBitmaps.empty() ? 0 : m_previewBitmaps[0].GetWidth();
  const qvmedia::AttributeLayout layout =
      qvmedia::ComputeAttributeLayout(m_widths[0], m_widths[1], m_widths[2], m_labelWidth, ch, alignWidth,
                                      widget->m_iExtraWidth, previewWidth);
  m_lineSpacing = layout.spacing;
  dc.SetTextForeground(*wxBLACK);
  for (int i = 0; i < 5 && i < int(m_labels.size()); ++i) dc.DrawText(m_labels[i], layout.x, 4 + i * layout.spacing);
  const int rotation = widget->m_iExtra1, align = widget->m_iExtra2, colour = widget->m_iExtra3;
  dc.DrawText(widget->m_strExtra1, layout.valueX, 4);
  dc.DrawText(widget->m_strExtra2, layout.valueX, layout.spacing + 4);
  if (colour >= 0 && std::size_t(colour) < m_colourNames.size())
    dc.DrawText(m_colourNames[std::size_t(colour)], layout.valueX, 2 * layout.spacing + 4);
  DrawRotationSample(dc, layout.valueX, 3 * layout.spacing + 4, rotation);
  if (align >= 0 && std::size_t(align) < m_alignBitmaps.size() && m_alignBitmaps[std::size_t(align)].IsOk())
    dc.DrawBitmap(m_alignBitmaps[std::size_t(align)], layout.valueX, 4 * layout.spacing + 6, true);
  dc.SetPen(wxPen(wxColour(170, 170, 170), 1));
  for (int i = 0; i < 5; ++i) {
    if (i == 2 && m_colourNames.size() <= 1) continue;
    DrawSmallArrowDown(dc, layout.arrowX, 4 + i * layout.spacing + 6);
  }
  const std::size_t preview = std::size_t(qvmedia::PreviewIndex(rotation, align));
  if (preview < m_previewBitmaps.size() && m_previewBitmaps[preview].IsOk())
    dc.DrawBitmap(m_previewBitmaps[preview], layout.previewX, -8, true);
}

void QVUITabText::OnLeftDown(wxMouseEvent& event) {
  auto* widget = dynamic_cast<UITabText*>(event.GetEventObject());
  if (!widget || WidgetIndex(widget) < 0 || !widget->m_bHasExtra) {
    event.Skip();
    return;
  }
  const int ch = GetCharHeightForWindow(this);
  const int attribute = qvmedia::AttributeAt(event.GetX(), event.GetY(), m_widths[0], m_widths[1], m_labelWidth,
                                             widget->m_iExtraWidth, ch, m_colourNames.size() > 1);
  if (attribute < 0) return;
  OpenChooser(widget, attribute, wxPoint(m_widths[0] + m_widths[1] + m_labelWidth + 8, 4 + attribute * (ch + 4)));
}

void QVUITabText::OpenChooser(UITabText* widget, int attribute, const wxPoint& point) {
  if (!widget || attribute < 0 || attribute > 4) return;
  m_chooserWidget = widget;
  m_chooserAttribute = attribute;
  int current = -1;
  switch (attribute) {
    case 0: current = qvmedia::IndexOfText(m_fontNames, widget->m_strExtra1); break;
    case 1: current = qvmedia::IndexOfText(m_fontSizes, widget->m_strExtra2); break;
    case 2: current = widget->m_iExtra3; break;
    case 3: current = widget->m_iExtra1; break;
    default: current = widget->m_iExtra2; break;
  }
  QVDlgPopup popup(this);
  const wxString title = attribute < int(m_labels.size()) ? m_labels[std::size_t(attribute)] : wxString();
  auto texts = [](const std::vector<String>& list) {
    wxArrayString out;
    for (const String& s : list) out.push_back(s);
    return out;
  };
  if (attribute == 0) popup.SetTextChoices(m_instance, title, texts(m_fontNames));
  else if (attribute == 1) popup.SetTextChoices(m_instance, title, texts(m_fontSizes));
  else if (attribute == 2) popup.SetTextChoices(m_instance, title, texts(m_colourNames));
  else if (attribute == 3) popup.SetBitmapChoices(m_instance, title, {MakeRotationBitmap(0), MakeRotationBitmap(1), MakeRotationBitmap(2)});
  else popup.SetBitmapChoices(m_instance, title, m_alignBitmaps);
  wxPoint at = widget->ClientToScreen(point);
  popup.PositionAt(at, GetCharHeight());
  popup.SelectChoice(current);
  const int result = popup.ShowModal();
  const int chosen = popup.GetChoice();
  m_chooserWidget = nullptr;
  m_chooserAttribute = -1;
  if (result != 5100 || chosen < 0) return;
  SetAttribute(widget, attribute, chosen);
  widget->MeasureExtraTexts();
  widget->Refresh();
  if (m_presets) m_presets->ApplySelectedPreset();
}

void QVUITabText::SetAttribute(UITabText* widget, int attribute, int index) {
  if (!widget || index < 0) return;
  switch (attribute) {
    case 0:
      if (std::size_t(index) < m_fontNames.size()) widget->m_strExtra1 = m_fontNames[std::size_t(index)];
      break;
    case 1:
      if (std::size_t(index) < m_fontSizes.size()) widget->m_strExtra2 = m_fontSizes[std::size_t(index)];
      break;
    case 2: widget->m_iExtra3 = index; break;
    case 3: widget->m_iExtra1 = index; break;
    case 4: widget->m_iExtra2 = index; break;
    default: return;
  }
  if (!m_sameForAll) return;
  SetStyleForAllRows(TabTextStyle(widget->m_strExtra1, widget->m_strExtra2, widget->m_iExtra1, widget->m_iExtra2,
                                  widget->m_iExtra3));
}

void QVUITabText::SetStyleForAllRows(const TabTextStyle& style) {
  qvmedia::ApplyStyleToRows(m_rows, style);
  ReloadVisibleRows();
}

void QVUITabText::SetSameAttributesForAll(bool on) {
  m_sameForAll = on;
  StoreShownRows();
  qvmedia::SetSameAttributesForAll(m_rows, on);
  for (std::size_t k = 0; k < m_widgets.size(); ++k) {
    LoadRow(int(k), m_top + int(k));
    m_widgets[k]->Refresh();
  }
}

// ---- the automation view -------------------------------------------------------------------
bool QVUITabText::ReadCell(int item, int column, wxString& text) const {
  if (item < 0 || item >= int(m_widgets.size())) return false;
  UITabText* w = m_widgets[std::size_t(item)];
  if (column >= 3 && column <= 7) {
    const TabTextStyle style(w->m_strExtra1, w->m_strExtra2, w->m_iExtra1, w->m_iExtra2, w->m_iExtra3);
    text = qvmedia::AutomationCellText(column, style, m_colourNames);
    return true;
  }
  wxListItem cell;
  cell.SetColumn(column);
  cell.SetMask(wxLIST_MASK_TEXT);
  if (!w->GetItem(cell)) return false;
  text = cell.GetText();
  return true;
}

namespace {
// Copies a text into the caller's room after a record, cut to its size and
// always terminated.
void CopyAfterRecord(const wxString& text, void* buffer, std::size_t bytes, std::size_t record, int textMax) {
  if (bytes < record + sizeof(char16_t) || textMax <= 0) return;
  const std::size_t room = std::min<std::size_t>((bytes - record) / sizeof(char16_t), std::size_t(textMax));
  if (room == 0) return;
  const std::u16string units = qvtext::ToUtf16(text);
  const std::size_t n = std::min(units.size(), room - 1);
  auto* out = reinterpret_cast<char16_t*>(static_cast<char*>(buffer) + record);
  std::memcpy(out, units.data(), n * sizeof(char16_t));
  out[n] = u'\0';
}
}  // namespace

long QVUITabText::AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) {
  if (message == autl::kHdmGetItemCount) return qvmedia::kTabAutomationColumns;
  if (message == autl::kLvmGetHeader) return long(autl::HandleOf(m_header ? m_header->GetHeaderHandle() : nullptr));
  return AUTLListCtrlT<QVUITabText, UIContainer_X>::AutlQuery(message, wParam, lParam, buffer, bytes);
}

long QVUITabText::AutlListViewQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,
                                    std::size_t bytes, bool& handled) {
  handled = true;
  const long items = long(m_widgets.size());
  const bool valid = long(wParam) >= 0 && long(wParam) < items;
  switch (message) {
    case autl::kLvmGetItemCount: return items;
    case autl::kLvmGetTopIndex:
    case autl::kLvmGetSelectedCount: return 0;
    case autl::kLvmGetItemRect:
      if (!valid || !buffer || bytes < sizeof(autl::Rect32)) break;
      return autl::WriteRect(wxRect(ScreenToClient(m_widgets[wParam]->GetScreenPosition()),
                                    m_widgets[wParam]->GetSize()),
                             buffer, bytes);
    case autl::kLvmGetItemState: {
      if (!valid) break;
      wxListItem cell;
      cell.SetColumn(1);
      cell.SetMask(wxLIST_MASK_STATE);
      m_widgets[wParam]->GetItem(cell);
      const long state = cell.GetState();
      std::uint32_t native = 0;
      if (state & wxLIST_STATE_DROPHILITED) native |= autl::kLvisDropHilited;
      if (state & wxLIST_STATE_FOCUSED) native |= autl::kLvisFocused;
      if (state & wxLIST_STATE_SELECTED) native |= autl::kLvisSelected;
      if (state & wxLIST_STATE_CUT) native |= autl::kLvisCut;
      return long(native & std::uint32_t(lParam));
    }
    case autl::kLvmGetSubItemRect: {
      if (!valid || !buffer || bytes < sizeof(autl::Rect32)) break;
      autl::Rect32 asked;
      std::memcpy(&asked, buffer, sizeof asked);
      UITabText* w = m_widgets[wParam];
      const wxPoint origin = ScreenToClient(w->GetScreenPosition());
      wxRect r(origin, w->GetSize());
      const int column = asked.top - 1;
      if (column >= 0 && column <= 2) {
        if (!w->GetItemRect(column, r)) break;
        r.SetPosition(ScreenToClient(r.GetPosition()));
      } else if (column >= 3 && column <= 7) {
        const int spacing = m_lineSpacing > 0 ? m_lineSpacing : GetCharHeight() + 4;
        r = wxRect(m_widths[0] + m_widths[1] + m_labelWidth + 8, origin.y + (column - 3) * spacing,
                   m_labelWidth + 4, spacing);
      } else if (asked.top != 0) {
        break;
      }
      return autl::WriteRect(r, buffer, bytes);
    }
    case autl::kLvmGetItemW: {
      if (!buffer || bytes < sizeof(autl::ListViewItem)) break;
      autl::ListViewItem record;
      std::memcpy(&record, buffer, sizeof record);
      wxString text;
      if (!ReadCell(record.item, record.subItem, text)) break;
      if (record.mask & 1) CopyAfterRecord(text, buffer, bytes, sizeof record, record.textMax);
      std::memcpy(buffer, &record, sizeof record);
      return 1;
    }
    case 0x1050: if (valid) return qvmedia::kTabAutomationColumns; break;
    case 0x1051: if (valid) return long(qvmedia::AutomationColumnCode(int(lParam))); break;
    case autl::kLvmGetColumnW: {
      if (long(wParam) < 0 || wParam > 7 || !buffer || bytes < sizeof(autl::ListViewColumn)) break;
      autl::ListViewColumn column;
      std::memcpy(&column, buffer, sizeof column);
      const int c = int(wParam);
      const wxString title = c == 0   ? (m_titles.size() > 0 ? m_titles[0] : wxString())
                             : c == 1 ? Translate("Before")
                             : c == 2 ? (m_titles.size() > 1 ? m_titles[1] : wxString())
                                      : (std::size_t(c - 3) < m_labels.size() ? m_labels[std::size_t(c - 3)] : wxString());
      if (column.mask & 4) CopyAfterRecord(title, buffer, bytes, sizeof column, column.textMax);
      if (column.mask & 1) column.format = 2;
      if (column.mask & 2) column.width = 0;
      std::memcpy(buffer, &column, sizeof column);
      return 1;
    }
    default: break;
  }
  handled = false;
  return 0;
}

// ---- the container --------------------------------------------------------------------------
QVTabTextContainer::QVTabTextContainer(int instance, wxWindow* parent, const wxArrayString& titles, int height,
                                       const wxSize& size) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, wxID_ANY, wxDefaultPosition, size, wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL | wxBORDER_SUNKEN, "panel");
  SetBackgroundColour(parent->GetBackgroundColour());
  int widths[3] = {70, 160, 250};
  QVUISession* session = GetUISession(instance);
  QVUIConfig* config = session ? session->GetUIConfig() : nullptr;
  if (config) {
    std::copy(std::begin(config->m_mixedMediaTabHeader), std::end(config->m_mixedMediaTabHeader), widths);
    if (widths[2] == -1) {
      const int sizerWidth = parent->GetSizer() ? parent->GetSizer()->GetSize().x : parent->GetClientSize().x;
      widths[2] = sizerWidth - ScrollBarHeight(this) - widths[0] - widths[1] - 24;
      config->m_mixedMediaTabHeader[2] = widths[2];
    }
  }
  // The page column holds the "Before" box whole.
  auto* probe = MakeKept<wxCheckBox>(this, wxID_ANY, Translate("Before"));
  widths[0] = std::max(widths[0], probe->GetBestSize().x + 6);
  probe->Destroy();
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  m_editor = new QVUITabText(instance, this, titles, widths, height + ScrollBarHeight(this), wxTAB_TRAVERSAL);
  m_scrollBar = new UIScroll(this, wxPoint(0, kHeaderHeight), wxSize(-1, height), wxVERTICAL);
  sizer->Add(m_editor, 1, wxEXPAND | wxRIGHT, m_scrollBar->GetSize().x + 2);
  SetSizer(sizer);
  m_scrollBar->SetTarget(m_editor);
  m_editor->SetScrollBar(m_scrollBar);
  m_scrollBar->Hide();
  Bind(wxEVT_SIZE, &QVTabTextContainer::OnSize, this);
  Bind(wxEVT_PAINT, &QVTabTextContainer::OnPaintBackground, this);
}

void QVTabTextContainer::OnSize(wxSizeEvent& event) {
  // The bar stands at the right edge, in the room the editor leaves it.
  if (m_scrollBar) m_scrollBar->Move(GetClientSize().x - m_scrollBar->GetSize().x - 2, kHeaderHeight);
  event.Skip();
}

void QVTabTextContainer::OnPaintBackground(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
}
