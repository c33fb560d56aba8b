/*
 * Sends a report list's paint, size and column-drag events to virtual methods that derived lists
 * can override, and answers questions about its columns and cells. A paint of the rows window
 * reaches PaintHook first, which calls the list's OnPaint; PaintNatively then hands the event back
 * through the hook to the rows window's own handling. The hook is pushed in the constructor and
 * stays until the destructor pops it.
 */
#include "quillset/uibase/controls/ReportList.h"

#include <wx/settings.h>

#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/ReaderName.h"

// Sits first on the rows window's handler chain, so that each paint of the
// rows goes through the list's OnPaint.
class CNListCtrl::PaintHook : public wxEvtHandler {
 public:
  explicit PaintHook(CNListCtrl& list) : m_list(list) {}
  bool ProcessEvent(wxEvent& event) override {
    // While OnPaint runs, m_inside sends a further paint event down the normal chain, so OnPaint
    // is not entered a second time.
    if (event.GetEventType() != wxEVT_PAINT || m_inside) return wxEvtHandler::ProcessEvent(event);
    m_inside = true;
    m_list.OnPaint(static_cast<wxPaintEvent&>(event));
    m_inside = false;
    // Reported as handled even when OnPaint skips the event; otherwise the rows window would paint
    // again after the list has.
    return true;
  }
  // The rows window's own handling of the paint.
  void PaintRows(wxPaintEvent& event) {
    if (wxEvtHandler* rows = GetNextHandler()) rows->ProcessEvent(event);
  }

 private:
  CNListCtrl& m_list;
  bool m_inside = false;
};

wxBEGIN_EVENT_TABLE(CNListCtrl, wxListCtrl)
  EVT_SIZE(CNListCtrl::ForwardSize)
  EVT_LIST_COL_BEGIN_DRAG(wxID_ANY, CNListCtrl::ForwardColumnDrag)
  EVT_LIST_COL_DRAGGING(wxID_ANY, CNListCtrl::ForwardColumnDrag)
  EVT_LIST_COL_END_DRAG(wxID_ANY, CNListCtrl::ForwardColumnDrag)
wxEND_EVENT_TABLE()

CNListCtrl::CNListCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style, wxDefaultValidator, "listCtrl") {
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  if (wxWindow* rows = GetRowsWindow()) {
    qvui::SetReaderRole(rows, qvui::ReaderRole::List);
    m_paintHook = new PaintHook(*this);
    rows->PushEventHandler(m_paintHook);
  }
}

CNListCtrl::~CNListCtrl() {
  // Popped while the rows window still exists: the base destructor destroys it later, and
  // wxWidgets wants pushed handlers gone by then. Passing true also deletes the hook.
  if (m_paintHook) GetRowsWindow()->PopEventHandler(true);
}

wxWindow* CNListCtrl::ChildAt(const void* address) {
  // The list's parts are plain windows; find them among the children.
  if (!address) return nullptr;
  for (wxWindow* child : GetChildren())
    if (static_cast<const void*>(child) == address) return child;
  return nullptr;
}

wxWindow* CNListCtrl::GetRowsWindow() { return ChildAt(m_mainWin); }

wxWindow* CNListCtrl::GetHeaderHandle() { return ChildAt(m_headerWin); }

void CNListCtrl::InsertColumns(const wxArrayString& titles, const std::vector<int>& widths, int defaultWidth) {
  for (std::size_t i = 0; i < titles.size(); ++i) {
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
    column.SetText(titles[i]);
    column.SetAlign(wxLIST_FORMAT_LEFT);
    InsertColumn(long(i), column);
    // A missing, zero or negative width falls back to the default: widths {80, 0} with default 120
    // give three titles 80, 120 and 120. A default of -1 leaves the toolkit's own width.
    const int width = i < widths.size() && widths[i] > 0 ? widths[i] : defaultWidth;
    if (width != -1) SetColumnWidth(int(i), width);
  }
}

int CNListCtrl::ColumnAtX(int x) {
  wxPoint origin(0, 0);
  if (GetItemCount() > 0) GetItemPosition(0, origin);
  // The first row's position carries the horizontal scroll. With widths 100 and 50 and an origin
  // of -30, x = 80 becomes 110, which is column 1.
  const int offset = x - origin.x;
  const int count = GetColumnCount();
  int sum = 0;
  for (int i = 0; i < count; ++i) {
    const int width = GetColumnWidth(i);
    if (offset < sum + width) return i;
    sum += width;
  }
  return count;
}

void CNListCtrl::ColumnLeft(long row, int column, wxPoint& point) {
  GetItemPosition(row, point);
  for (int i = 0; i < column && i < GetColumnCount(); ++i) point.x += GetColumnWidth(i);
  // A column that starts left of the visible area is reported at the left edge, so -50 becomes 0.
  if (point.x < 0) point.x = 0;
}

wxString CNListCtrl::GetColumnTitle(int column) {
  if (column < 0 || column >= GetColumnCount()) return wxString();
  wxListItem item;
  item.SetMask(wxLIST_MASK_TEXT);
  if (!GetColumn(column, item)) return wxString();
  return item.GetText();
}

wxString CNListCtrl::GetCellText(int column, long row) {
  if (column < 0 || column >= GetColumnCount() || row < 0 || row >= GetItemCount()) return wxString();
  return GetItemText(row, column);
}

void CNListCtrl::PaintNatively(wxPaintEvent& event) {
  if (m_paintHook) m_paintHook->PaintRows(event);
}

void CNListCtrl::OnPaint(wxPaintEvent& event) {
  PaintNatively(event);
  event.Skip();
  if (!notifyPaint || !GetParent()) return;
  wxCommandEvent painted(EVT_CNLIST_PAINTED, -1);
  painted.SetEventObject(this);
  GetParent()->GetEventHandler()->ProcessEvent(painted);
}

void CNListCtrl::OnSize(wxSizeEvent& event) {
  Refresh(true);
  // A list not on screen (a page being built) is laid out and painted when
  // it shows; laying it out for each size it passes through is wasted.
  if (IsShownOnScreen()) Update();
  event.Skip();
}

void CNListCtrl::OnColumnDrag(wxListEvent& event) {
  Refresh(true);
  Update();
  event.Skip();
}
