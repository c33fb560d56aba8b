#include "quillset/ui/mainwindow/QVSummaryUI.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "quillset/registry/QVCtrlData.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/qvmanager/QVResourceManager.h"
#include "quillset/qvmanager/QVUIConfig.h"
#include "quillset/session/QVUISession.h"
#include "quillset/ui/mainwindow/SummaryRules.h"
#include "quillset/uibase/controls/Floater.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uitext/Translate.h"

namespace {

const wxColour kItemRowColour(240, 240, 240);
const wxColour kGridGrey(170, 170, 170);

// The header's cell of an item and column, made when missing.
void PutCell(CNGroupRecord& g, int column, size_t item, const wxString& text, bool flag) {
  if (g.cellTexts.size() <= item) g.cellTexts.resize(item + 1);
  if (g.cellFlags.size() <= item) g.cellFlags.resize(item + 1);
  auto& texts = g.cellTexts[item];
  auto& flags = g.cellFlags[item];
  if (texts.size() <= static_cast<size_t>(column)) texts.resize(static_cast<size_t>(column) + 1);
  if (flags.size() <= static_cast<size_t>(column)) flags.resize(static_cast<size_t>(column) + 1, false);
  texts[static_cast<size_t>(column)] = text;
  flags[static_cast<size_t>(column)] = flag;
}

bool IsWhite(const wxColour& c) { return c.Red() == 255 && c.Green() == 255 && c.Blue() == 255; }

// The widest group title and setting label of every group, open or closed,
// as the header draws them (an item's label starts 26 pixels in).
int WidestLabel(CNVerticalHeaderCtrl& header) {
  wxClientDC dc(&header);
  int widest = 0;
  for (std::size_t g = 0; g < header.groups.size(); ++g) {
    dc.SetFont(header.groupFont.IsOk() ? header.groupFont : header.GetFont());
    const CNBitmapExpandButton* button = header.GetGroupButton(static_cast<int>(g));
    const wxSize arrow = button ? button->GetSize() : wxSize(0, 0);
    widest = std::max(widest, dc.GetTextExtent(header.groups[g].title).x + arrow.x + arrow.y + 5);
    dc.SetFont(header.GetFont());
    for (const CNGroupItem& item : header.groups[g].items) widest = std::max(widest, dc.GetTextExtent(item.text).x + 26);
  }
  return widest;
}

}  // namespace

// The grouped header of the panel: every change of a group's state, by its
// button or by the panel, reaches the panel's list.
class QVSummaryHeader : public CNVerticalHeaderCtrl {
 public:
  QVSummaryHeader(QVSummaryUI* panel) : CNVerticalHeaderCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 20),
                                        m_panel(panel) {}
  // The keyboard works the rows on the panel's list beside the labels (move,
  // fold, open a value): Tab passes the labels by.
  bool AcceptsFocusFromKeyboard() const override { return false; }
  // A click on a label gives the labels the focus: a reader hears the row
  // there as on the list, its label and then its values.
  wxString ReaderRowText(int row) const override {
    return qvui::ReaderListRowText(m_panel->GetList(), row, CNVerticalHeaderCtrl::ReaderRowText(row));
  }

 protected:
  void OnGroupToggled(int group) override {
    CNVerticalHeaderCtrl::OnGroupToggled(group);
    m_panel->ToggleGroup(group);
    // The rows' values came with the list's rows.
    qvui::ReaderRowsChanged(this);
  }

 private:
  QVSummaryUI* m_panel;
};

// ---- QVSummaryListCtrl ---------------------------------------------------------
QVSummaryListCtrl::QVSummaryListCtrl(QVSummaryUI* panel, long style)
    : CNListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, style), m_panel(panel) {
  wxWindow* rows = GetRowsWindow();
  wxWindow* target = rows ? rows : this;
  for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                           wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,
                           wxEVT_AUX1_UP, wxEVT_AUX1_DCLICK, wxEVT_AUX2_DOWN, wxEVT_AUX2_UP, wxEVT_AUX2_DCLICK,
                           wxEVT_MOTION, wxEVT_LEAVE_WINDOW, wxEVT_ENTER_WINDOW, wxEVT_MOUSEWHEEL, wxEVT_MAGNIFY})
    target->Bind(type, &QVSummaryListCtrl::OnMouse, this);
}

void QVSummaryListCtrl::OnMouse(wxMouseEvent& event) {
  event.Skip();
  // The panel reads the event in the list's coordinates.
  wxMouseEvent passed(event);
  passed.SetEventObject(this);
  m_panel->GetEventHandler()->ProcessEvent(passed);
}

void QVSummaryListCtrl::MeasureRows() {
  wxRect rect;
  if (GetItemCount() > 0 && GetItemRect(0, rect) && rect.height > 0) rowHeight = rect.height;
  wxWindow* header = GetHeaderHandle();
  headerRowHeight = header && header->IsShown() ? header->GetSize().y : 0;
}

void QVSummaryListCtrl::RememberFirstRow() {
  wxRect rect;
  if (GetItemCount() > 0 && GetItemRect(0, rect)) {
    firstRowTop = rect.y;
    firstRowHeight = rect.height;
  }
}

bool QVSummaryListCtrl::GetRowRect(long row, wxRect& rect) {
  if (!GetItemRect(row, rect)) return false;
  // The list answers in its own coordinates, below its header row; the
  // marks and lines are drawn on the rows' window.
  if (wxWindow* rows = GetRowsWindow()) rect.y -= rows->GetPosition().y;
  return true;
}

bool QVSummaryListCtrl::IsRowWhite(long row) {
  if (row < 0 || row >= GetItemCount()) return false;
  return IsWhite(GetItemBackgroundColour(row));
}

void QVSummaryListCtrl::DrawMark(wxDC& dc, int x, int width, int y, int kind) {
  switch (kind) {
    case 1:
    case 2: {
      if (width < 4) return;
      const int size = width - 3;
      dc.SetPen(wxPen(kGridGrey));
      dc.SetBrush(wxBrush(kGridGrey));
      wxPoint points[3];
      if (kind == 1)
        points[0] = {x, y}, points[1] = {x + size, y}, points[2] = {x + size / 2, y + size / 2};
      else
        points[0] = {x, y}, points[1] = {x, y + size}, points[2] = {x + size / 2, y + size / 2};
      dc.DrawPolygon(3, points);
      return;
    }
    case 3:
      if (width <= 1) return;
      dc.SetPen(wxPen(kGridGrey));
      for (int i = 0; i < 4; ++i) dc.DrawLine(x, y + i, x + width - 2, y + i);
      return;
    default:
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(kItemRowColour));
      dc.DrawRectangle(x - 1, y - 1, 6, 5);
  }
}

void QVSummaryListCtrl::DrawRowMarks(wxDC& dc) {
  if (!groupRowMarks) return;
  const wxSize client = GetClientSize();
  std::vector<int> edges;
  wxRect first;
  int x = (GetItemCount() > 0 && GetRowRect(0, first) ? first.x : 0) - 4;
  const int left = first.x;
  for (int c = 0; c < GetColumnCount(); ++c) {
    x += GetColumnWidth(c);
    if (x >= client.x + 10) break;
    if (x >= -9) edges.push_back(x);
  }
  const long top = GetTopItem();
  const long end = std::min<long>(GetItemCount(), top + GetCountPerPage() + 1);
  for (long row = std::max(0L, top); row < end; ++row) {
    wxRect rect;
    if (IsRowWhite(row) || !GetRowRect(row, rect)) continue;
    const int kind = std::clamp(m_panel->GetRowValue(row), 0, 3);
    for (size_t c = 0; c < edges.size(); ++c) {
      const int markX = std::max(edges[c] - 6, left);
      // The list has just painted the row: an unmarked cell needs no clearing.
      if (m_panel->GetRowFlag(row, static_cast<int>(c))) DrawMark(dc, markX, edges[c] - markX, rect.y + 6, kind);
    }
  }
}

void QVSummaryListCtrl::OnPaint(wxPaintEvent& event) {
  PaintNatively(event);
  // However the list came to scroll, the labels beside it follow.
  m_panel->SyncHeaderScroll();
  if (!(gridFlags & (kVerticalLines | kHorizontalLines))) return;
  wxWindow* rows = GetRowsWindow();
  if (!rows) return;
  wxPaintDC dc(rows);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  const wxPen grey(kGridGrey, 1), white(*wxWHITE, 1);
  const wxSize client = rows->GetClientSize();
  const long count = GetItemCount();
  wxRect last;
  const int bottom = count > 0 && GetRowRect(count - 1, last) ? std::min(client.y, last.GetBottom() + 1) : 0;
  wxRect first;
  const int topY = count > 0 && GetRowRect(GetTopItem(), first) ? first.y : 0;
  if ((gridFlags & kVerticalLines) && count > 0) {
    dc.SetPen(grey);
    int x = -GetScrollPos(wxHORIZONTAL);
    for (int c = 0; c < GetColumnCount(); ++c) {
      x += GetColumnWidth(c);
      if (x < 0) continue;
      if (x > client.x) break;
      dc.DrawLine(x - 4, topY, x - 4, bottom);
    }
  }
  if (gridFlags & kHorizontalLines) {
    const long top = std::max(0L, GetTopItem());
    const long end = std::min<long>(count, top + GetCountPerPage() + 2);
    for (long row = top; row < end; ++row) {
      wxRect rect;
      if (!GetRowRect(row, rect)) continue;
      const bool rowWhite = IsRowWhite(row);
      if (rowWhite) {
        dc.SetPen(white);
        for (int y = rect.y + 1; y < rect.GetBottom(); ++y) dc.DrawLine(0, y, client.x, y);
      }
      dc.SetPen(rowWhite || IsRowWhite(row - 1) ? grey : white);
      dc.DrawLine(0, rect.y, client.x, rect.y);
      if (row == count - 1) {
        dc.SetPen(grey);
        dc.DrawLine(0, rect.GetBottom(), client.x, rect.GetBottom());
      }
    }
    DrawRowMarks(dc);
  }
}

// ---- QVSummaryUI ------------------------------------------------------------------
QVSummaryUI::QVSummaryUI(int session, wxWindow* parent, bool headerRow, int iconIndex)
    : m_headerRow(headerRow), m_session(session) {
  Create(parent, wxString(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  QVUISession* s = GetUISession(session);
  if (s && s->GetResourceManager()) m_controlId = static_cast<int>(s->GetResourceManager()->NewControlID());
  if (iconIndex != -1) {
    m_images = std::make_unique<wxImageList>(14, 14, true, 1);
    wxBitmap icon = GetBuiltinImages().GetBitmap(iconIndex);
    if (icon.IsOk() && (icon.GetWidth() != 14 || icon.GetHeight() != 14))
      icon = wxBitmap(icon.ConvertToImage().Rescale(14, 14, wxIMAGE_QUALITY_HIGH));
    if (icon.IsOk()) m_images->Add(icon);
  }
  m_header = new QVSummaryHeader(this);
  wxFont font(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
              QVResourceManager::GetFontFaceName(), QVResourceManager::GetFontEncoding());
  m_header->SetFont(font);
  m_header->groupFont = font.Bold();
  m_header->lineColour = kGridGrey;
  m_header->headerColour = *wxWHITE;
  long style = wxBORDER_NONE | wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_SORT_HEADER | wxLC_HRULES | wxLC_VRULES;
  if (!headerRow) style |= wxLC_NO_HEADER;
  m_list = new QVSummaryListCtrl(this, style);
  m_list->SetBackgroundColour(kItemRowColour);
  if (m_images) m_list->SetImageList(m_images.get(), wxIMAGE_LIST_SMALL);
  // A reader hears each row by its label beside the list: a group's title,
  // a setting's name, then its values; on the labels as on the list. The
  // label column is told apart from the list by what it lists.
  qvui::SetReaderName(m_header, Translate(L"Summary") + ", " + Translate(L"Settings"));
  qvui::SetReaderName(m_list, Translate(L"Summary"));
  qvui::TellReaderListRows(m_list, m_list->GetRowsWindow(), [this](long row) {
    int group = -1, item = -1;
    GetRowPosition(row, group, item);
    if (group < 0) return wxString();
    return item < 0 ? wxString(m_header->groups[static_cast<size_t>(group)].title)
                    : wxString(GetGroupItem(group, item).value);
  });
  Bind(wxEVT_SIZE, &QVSummaryUI::OnSize, this);
  Bind(wxEVT_BUTTON, &QVSummaryUI::OnHeaderButton, this);
  for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION, wxEVT_LEAVE_WINDOW})
    Bind(type, &QVSummaryUI::OnListMouse, this);
  // The list scrolls the header along.
  m_list->Bind(wxEVT_SCROLLWIN_THUMBTRACK, [this](wxScrollWinEvent& e) { e.Skip(); CallAfter([this] { SyncHeaderScroll(); }); });
  m_list->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) { e.Skip(); CallAfter([this] { SyncHeaderScroll(); }); });
  // From the keyboard: Enter or Space toggles the selected group, Left
  // collapses it, Right expands it; on a setting's row they go to the owner
  // as the list's key on that row (to open its value, as a click does), and
  // press no button of the window.
  m_list->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    int group = -1, item = -1;
    if (row >= 0) GetRowPosition(row, group, item);
    const int code = e.GetKeyCode();
    const bool toggle = code == WXK_RETURN || code == WXK_NUMPAD_ENTER || code == WXK_SPACE;
    if (toggle && e.GetModifiers() == wxMOD_NONE && group >= 0 && item >= 0) {
      wxListEvent key(wxEVT_LIST_KEY_DOWN, m_list->GetId());
      key.SetEventObject(m_list);
      key.m_itemIndex = row;
      key.m_item.m_itemId = row;
      key.m_code = code;
      m_list->GetEventHandler()->ProcessEvent(key);
      return;
    }
    if (item >= 0) group = -1;
    const bool open = code == WXK_RIGHT, close = code == WXK_LEFT;
    if (group < 0 || !(toggle || (open && !IsGroupExpanded(group)) || (close && IsGroupExpanded(group)))) {
      e.Skip();
      return;
    }
    m_header->ToggleGroup(group);
    m_list->SetItemState(GroupRow(group), wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  });
}

QVSummaryUI::~QVSummaryUI() {
  if (m_list) m_list->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

int QVSummaryUI::RowsBefore(int group) const { return m_header->CountRows(group); }

int QVSummaryUI::GroupRow(int group) const { return RowsBefore(group); }

int QVSummaryUI::GetGroupCount() const { return static_cast<int>(m_header->groups.size()); }

bool QVSummaryUI::IsGroupExpanded(int group) const {
  return group >= 0 && group < GetGroupCount() && m_header->groups[static_cast<size_t>(group)].expanded;
}

void QVSummaryUI::AddGroup(const String& title, const std::vector<StringPair>& items,
                           const std::vector<String>& cells, const std::vector<bool>& flags, bool expanded) {
  const int group = m_header->AddGroup(String(), title, expanded);
  SetGroupItems(group, items, cells, flags);
}

void QVSummaryUI::SetGroupItems(int group, const std::vector<StringPair>& items, const std::vector<String>& cells,
                                const std::vector<bool>& flags) {
  if (group < 0 || group >= GetGroupCount()) return;
  CNGroupRecord& g = m_header->groups[static_cast<size_t>(group)];
  if (g.expanded)
    for (size_t i = 0; i < g.items.size(); ++i) m_list->DeleteItem(GroupRow(group) + 1);
  std::vector<CNGroupItem> headerItems;
  for (const StringPair& p : items) headerItems.push_back({p.key, p.value});
  m_header->SetGroupItems(group, headerItems, std::vector<bool>(items.size(), false),
                          std::vector<int>(items.size(), 0));
  g.cellTexts.assign(items.size(), {});
  g.cellFlags.assign(items.size(), {});
  for (size_t i = 0; i < items.size(); ++i)
    PutCell(g, 0, i, i < cells.size() ? cells[i] : String(), i < flags.size() && flags[i]);
}

void QVSummaryUI::InsertRow(const StringPair& heading, const std::vector<StringPair>& entries, bool flag) {
  if (heading.key.StartsWith(L"*")) m_settingKeys = true;
  const String title = heading.value.empty() ? heading.key : heading.value;
  AddGroup(title, entries, {}, {}, flag);
}

void QVSummaryUI::AddColumn(const String& header) {
  m_list->InsertColumn(m_list->GetColumnCount(), header, wxLIST_FORMAT_LEFT);
}

void QVSummaryUI::StoreCells(int group, int column, const std::vector<String>& texts,
                             const std::vector<bool>& flags) {
  CNGroupRecord& g = m_header->groups[static_cast<size_t>(group)];
  for (size_t i = 0; i < g.items.size(); ++i)
    PutCell(g, column, i, i < texts.size() ? texts[i] : String(), i < flags.size() && flags[i]);
}

void QVSummaryUI::SetCell(int group, int column, const std::vector<String>& texts, const std::vector<bool>& flags) {
  if (group < 0 || group >= GetGroupCount() || column < 0) return;
  if (column == 0) {
    const long row = m_list->InsertItem(m_list->GetItemCount(), wxString());
    m_list->SetItemBackgroundColour(row, *wxWHITE);
  }
  StoreCells(group, column, texts, flags);
  RefreshCells(group, column, false);
}

void QVSummaryUI::SetCellTexts(int group, int column, const std::vector<String>& texts,
                               const std::vector<bool>& flags) {
  if (group < 0 || group >= GetGroupCount() || column < 0) return;
  StoreCells(group, column, texts, flags);
  RefreshCells(group, column, true);
}

void QVSummaryUI::RefreshCells(int group, int column, bool fill) {
  if (!IsGroupExpanded(group) || column >= m_list->GetColumnCount()) return;
  const CNGroupRecord& g = m_header->groups[static_cast<size_t>(group)];
  const int before = RowsBefore(group);
  for (size_t i = 0; i < g.items.size(); ++i) {
    wxString text;
    bool flag = false;
    m_header->GetItemCell(group, column, static_cast<int>(i), text, flag);
    const long row = before + static_cast<long>(i) + 1;
    const int image = flag && m_images ? 0 : -1;
    if (column != 0 || fill) {
      if (row < m_list->GetItemCount()) m_list->SetItem(row, column, text, image);
    } else {
      m_list->InsertItem(row, text, image);
      m_list->SetItemBackgroundColour(row, kItemRowColour);
    }
  }
}

void QVSummaryUI::UpdateLayout() {
  SyncHeaderScroll();
  m_header->UpdateVirtualSize(m_header->style);
  m_header->PositionButtons();
  Relayout();
}

void QVSummaryUI::SetLabelColumnWidth(int32_t width) {
  // Unless the user set it, wide enough for every label, so that a group
  // opened later shows its labels whole.
  m_labelWidthSet = width > 0;
  m_labelWidth = width > 0 ? width : WidestLabel(*m_header) + 2;
  Relayout();
}

void QVSummaryUI::WidenLabelColumn() {
  if (m_labelWidthSet) return;
  const int widest = WidestLabel(*m_header) + 2;
  if (widest <= m_labelWidth) return;
  m_labelWidth = widest;
  Relayout();
}

void QVSummaryUI::StoreGroupCells(int group, int column, const std::vector<String>& texts,
                                  const std::vector<bool>& flags) {
  if (group < 0 || group >= GetGroupCount() || column < 0) return;
  StoreCells(group, column, texts, flags);
}

void QVSummaryUI::SyncHeaderScroll() {
  if (!m_header || !m_list) return;
  // The list's rows as the toolkit lays them out now: its header row grows
  // once the list is shown.
  m_list->MeasureRows();
  m_list->RememberFirstRow();
  const int top = static_cast<int>(std::max(0L, m_list->GetTopItem()));
  // The labels start where the list's first row starts (below its header
  // row and the toolkit's margin), counted as if the list were not scrolled.
  const int firstRow =
      m_list->GetItemCount() > 0 ? m_list->firstRowTop + top * m_list->rowHeight : m_list->headerRowHeight;
  const bool moved = m_header->rowHeight != m_list->rowHeight || m_header->firstRowY != firstRow ||
                     m_header->clipTop != m_list->headerRowHeight;
  m_header->rowHeight = m_list->rowHeight;
  m_header->firstRowY = firstRow;
  m_header->clipTop = m_list->headerRowHeight;
  if (moved) {
    m_header->UpdateVirtualSize(m_header->style);
    m_header->Refresh();
  }
  if (moved || m_header->scrollOffset != top * m_header->rowHeight) {
    m_header->SetScrollOffset(top);
    m_header->PositionButtons();
  }
}

void QVSummaryUI::FitColumns(int total) {
  std::vector<int> measured;
  for (int c = 0; c < m_list->GetColumnCount(); ++c)
    measured.push_back(m_list->GetTextExtent(L"W" + m_list->GetColumnTitle(c) + L"W").x);
  const std::vector<int> widths = qvmain::FitSummaryColumns(total, measured);
  for (size_t c = 0; c < widths.size(); ++c) m_list->SetColumnWidth(static_cast<int>(c), widths[c]);
}

bool QVSummaryUI::UpdateSettingRows(const StringPair& pair, int column, bool flag) {
  bool found = false;
  for (int g = 0; g < GetGroupCount(); ++g) {
    const int item = m_header->FindItemIndex(pair.key, g);
    if (item < 0) continue;
    found = true;
    PutCell(m_header->groups[static_cast<size_t>(g)], column, static_cast<size_t>(item), pair.value, flag);
    if (IsGroupExpanded(g) && column < m_list->GetColumnCount())
      m_list->SetItem(RowsBefore(g) + item + 1, column, pair.value, flag && m_images ? 0 : -1);
  }
  return found;
}

bool QVSummaryUI::SetItemAttribute(const String& key, int attribute, const String& value) {
  bool found = false;
  for (int g = 0; g < GetGroupCount(); ++g) {
    const int item = m_header->FindItemIndex(key, g);
    if (item < 0) continue;
    found = true;
    CNGroupRecord& rec = m_header->groups[static_cast<size_t>(g)];
    if (rec.flagSets.size() <= static_cast<size_t>(attribute)) rec.flagSets.resize(static_cast<size_t>(attribute) + 1);
    m_header->SetFlag(g, attribute, item, value == L"1");
  }
  return found;
}

void QVSummaryUI::ToggleGroup(int group) {
  if (group < 0 || group >= GetGroupCount()) return;
  if (m_header->groups[static_cast<size_t>(group)].expanded && m_groupFiller) {
    m_groupFiller(group);
    m_header->UpdateVirtualSize(m_header->style);
  }
  const CNGroupRecord& g = m_header->groups[static_cast<size_t>(group)];
  const int groupRow = GroupRow(group);
  if (g.expanded) {
    for (int c = 0; c < m_list->GetColumnCount(); ++c) RefreshCells(group, c, false);
  } else {
    for (size_t i = 0; i < g.items.size() && groupRow + 1 < m_list->GetItemCount(); ++i)
      m_list->DeleteItem(groupRow + 1);
  }
  // The list takes its new height first: scrolled while still short, it
  // would stay scrolled past rows it has room for.
  Relayout();
  if (g.expanded) {
    const int visible = std::max(1, m_list->GetCountPerPage());
    const int last = groupRow + std::min(static_cast<int>(g.items.size()) + 1, visible) - 1;
    if (last < m_list->GetItemCount()) m_list->EnsureVisible(last);
    m_list->EnsureVisible(groupRow);
  }
  SyncHeaderScroll();
  StoreExpanded(group);
}

void QVSummaryUI::StoreExpanded(int group) {
  const CNGroupRecord& g = m_header->groups[static_cast<size_t>(group)];
  const String id = qvmain::SummaryGroupConfigId(g.title);
  QVUISession* s = GetUISession(m_session);
  QVUIConfig* config = s ? s->GetUIConfig() : nullptr;
  if (id.empty() || !config) return;
  config->GetFlag(id);  // makes the entry
  config->SetFlag(id, g.expanded);
}

void QVSummaryUI::Relayout() {
  if (m_relayoutHeld) return;
  const wxSize size = GetSize();
  SetSize(size.x, size.y + 1);
  SetSize(size);
  wxSizeEvent event(GetSize(), GetId());
  event.SetEventObject(this);
  OnSize(event);
  m_list->Refresh();
  m_header->Refresh();
}

void QVSummaryUI::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (!m_list || !m_header) return;
  const wxSize size = GetClientSize();
  const int w = size.x, h = size.y;
  int content = 0;
  for (const CNGroupRecord& g : m_header->groups) content += m_header->rowHeight * g.VisibleRows();
  m_header->SetSize(2, 0, m_labelWidth, h);
  m_header->fixedWidth = m_labelWidth;
  m_header->fixedHeight = h;
  const int listHeight = std::min(m_list->headerRowHeight + content + 2, h);
  m_list->SetSize(m_labelWidth + 2, 0, std::max(0, w - m_labelWidth - 2), std::max(0, listHeight));
  SyncHeaderScroll();
  if (!m_headerRow && m_list->GetColumnCount() > 0) {
    const int bar = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
    m_list->SetColumnWidth(0, std::max(20, w - m_labelWidth - bar - 6));
  }
  m_header->PositionButtons();
}

void QVSummaryUI::OnHeaderButton(wxCommandEvent& event) {
  // The header has toggled the group already, and told the panel.
  if (event.GetEventObject() != m_header) event.Skip();
}

void QVSummaryUI::EndSplitter(int x) {
  m_splitter->Destroy();
  m_splitter = nullptr;
  m_labelWidth = std::max(1, x - 2);
  m_labelWidthSet = true;
  QVUISession* s = GetUISession(m_session);
  if (QVUIConfig* config = s ? s->GetUIConfig() : nullptr) config->m_summaryGroupHeaderWidth = m_labelWidth;
  Relayout();
}

void QVSummaryUI::OnListMouse(wxMouseEvent& event) {
  if (event.GetEventObject() == m_splitter && event.GetEventType() == wxEVT_LEFT_UP) {
    EndSplitter(m_splitter->GetPosition().x);
    return;
  }
  if (event.GetEventObject() != m_list) {
    event.Skip();
    return;
  }
  const int x = event.GetX();
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_MOTION) {
    if (m_splitter) {
      // The pointer stays with the list while the button is down.
      const int at = std::clamp(m_list->GetPosition().x + x, m_splitter->minPos, m_splitter->maxPos);
      m_splitter->Move(at, m_splitter->GetPosition().y);
      return;
    }
    m_list->GetRowsWindow()->SetCursor(wxCursor(x < 2 ? wxCURSOR_SIZEWE : wxCURSOR_ARROW));
  } else if (type == wxEVT_LEFT_DOWN) {
    if (x >= 2) {
      m_list->SetFocus();
      return;
    }
    const wxSize client = GetClientSize();
    m_splitter = new UIFloater(this, UIFloater::kBarMode, wxPoint(m_list->GetPosition().x, m_list->headerRowHeight),
                               m_controlId);
    m_splitter->SetBar(wxVERTICAL, client.y - m_list->headerRowHeight, 20, client.x - 30);
    m_splitter->Move(m_list->GetPosition().x, m_list->headerRowHeight);
    m_splitter->Raise();
  } else if (type == wxEVT_LEFT_UP) {
    if (m_splitter) EndSplitter(m_splitter->GetPosition().x);
    m_list->GetRowsWindow()->SetCursor(wxCursor(wxCURSOR_ARROW));
  } else if (type == wxEVT_LEAVE_WINDOW) {
    if (!m_splitter) m_list->GetRowsWindow()->SetCursor(wxCursor(wxCURSOR_ARROW));
  } else if (type == wxEVT_LEFT_DCLICK) {
    int flags = 0;
    const long row = m_list->HitTest(event.GetPosition(), flags);
    if (row < 0 || !IsGroupRow(row)) return;
    int group = -1, item = -1;
    GetRowPosition(row, group, item);
    if (group < 0) return;
    m_header->SetCurrentGroup(group);
    m_header->ToggleGroup(group);
  }
}

// ---- queries -------------------------------------------------------------------------
void QVSummaryUI::GetRowPosition(long row, int& group, int& item) const {
  group = item = -1;
  int first = 0;
  for (int g = 0; g < GetGroupCount(); ++g) {
    const int rows = m_header->groups[static_cast<size_t>(g)].VisibleRows();
    if (row < first + rows) {
      group = g;
      item = static_cast<int>(row - first) - 1;
      return;
    }
    first += rows;
  }
}

StringPair QVSummaryUI::GetGroupItem(int group, int item) const {
  if (group < 0 || group >= GetGroupCount()) return {};
  const CNGroupRecord& g = m_header->groups[static_cast<size_t>(group)];
  if (item < 0 || static_cast<size_t>(item) >= g.items.size()) return {};
  return {g.items[static_cast<size_t>(item)].key, g.items[static_cast<size_t>(item)].text};
}

int QVSummaryUI::GetRowValue(long row) const {
  int group = -1, item = -1;
  GetRowPosition(row, group, item);
  if (group < 0 || item < 0) return 0;
  const CNGroupRecord& g = m_header->groups[static_cast<size_t>(group)];
  return static_cast<size_t>(item) < g.itemData.size() ? g.itemData[static_cast<size_t>(item)] : 0;
}

bool QVSummaryUI::GetRowFlag(long row, int column) const {
  int group = -1, item = -1;
  GetRowPosition(row, group, item);
  if (group < 0 || item < 0) return false;
  wxString text;
  bool flag = false;
  m_header->GetItemCell(group, column, item, text, flag);
  return flag;
}

int QVSummaryUI::GetRowHeight() const { return m_header->rowHeight; }
bool QVSummaryUI::HasFirstItem() const { return m_header->HasFirstItemKey(); }
int QVSummaryUI::GetColumnCount() const { return m_list->GetColumnCount(); }
bool QVSummaryUI::IsGroupRow(long row) const { return m_list->IsRowWhite(row); }

// ---- the host's panel ----------------------------------------------------------------
QVSummaryPanel* NewSummaryUI(int session, wxWindow* parent) { return new QVSummaryUI(session, parent, false, -1); }
