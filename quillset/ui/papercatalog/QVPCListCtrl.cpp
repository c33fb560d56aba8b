/*
 * Draws the small pictures of the table, sorts its rows from the header and lets columns be
 * removed and put back. A header click goes to SortBy, which asks m_columns for the new state,
 * redraws the arrows, builds a key per entry and reorders the rows. A right click keeps its column
 * in m_menuColumn, which the menu handler reads once an item is picked. Row data halved is the
 * entry index that links a row to its key, whatever position the row has.
 */
#include "quillset/ui/papercatalog/QVPCListCtrl.h"

#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>
#include <wx/utils.h>

#include "quillset/uitext/Translate.h"
#include "quillset/ui/papercatalog/PaperCatalogBitmaps.h"

namespace {

constexpr int kImageSize = 16;

// Draws on a 16 x 16 picture whose white-free background is its mask.
template <class Draw>
wxBitmap Picture(Draw draw) {
  wxBitmap bitmap(kImageSize, kImageSize, 24);
  {
    // The inner scope ends this context, and so releases the bitmap, before the mask is made from
    // it.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    draw(dc);
  }
  // Black becomes transparent, so a shape drawn in pure black would vanish.
  bitmap.SetMask(new wxMask(bitmap, *wxBLACK));
  return bitmap;
}

wxBitmap Triangle(bool up) {
  return Picture([up](wxDC& dc) {
    // Pointing up, the tip is at y 4 and the base at y 11; pointing down, the two heights swap.
    const wxPoint tip(8, up ? 4 : 11), left(3, up ? 11 : 4), right(13, up ? 11 : 4);
    dc.SetPen(wxPen(wxColour(0xA0, 0xA0, 0xA4)));
    dc.DrawLine(left, tip);
    dc.DrawLine(right, left);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(tip, right);
  });
}

wxBitmap InTray() {
  return Picture([](wxDC& dc) {
    dc.SetPen(wxPen(wxColour(0x80, 0x80, 0x80)));
    dc.SetBrush(wxBrush(wxColour(0xC0, 0xC0, 0xC0)));
    const wxPoint tray[4] = {{1, 10}, {3, 14}, {12, 14}, {14, 10}};
    dc.DrawPolygon(4, tray);
    dc.SetPen(wxPen(wxColour(0, 0xA0, 0)));
    dc.SetBrush(wxBrush(wxColour(0, 0xC0, 0)));
    dc.DrawRectangle(6, 1, 4, 6);
    const wxPoint head[3] = {{4, 7}, {11, 7}, {7, 11}};
    dc.DrawPolygon(3, head);
  });
}

wxBitmap Favourite() {
  wxBitmap picture = LoadPngImage(L"PCFavorite.png");
  // A missing file gives a fully transparent picture, so the image list still gets its fourth
  // entry.
  if (!picture.IsOk()) return Picture([](wxDC&) {});
  if (picture.GetWidth() == kImageSize && picture.GetHeight() == kImageSize) return picture;
  return wxBitmap(picture.ConvertToImage().Rescale(kImageSize, kImageSize));
}

}  // namespace

QVPCListCtrl::QVPCListCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : CNListCtrl(parent, id, pos, size, style) {
  if (!(style & wxLC_NO_SORT_HEADER)) {
    // The order of the Add calls must match the kImage enum, since cells and headers refer to
    // pictures by index.
    m_images = new wxImageList(kImageSize, kImageSize, true);
    m_images->Add(Triangle(true));
    m_images->Add(Triangle(false));
    m_images->Add(InTray());
    m_images->Add(Favourite());
    SetImageList(m_images, wxIMAGE_LIST_SMALL);
  }
  Bind(wxEVT_LIST_COL_CLICK, &QVPCListCtrl::OnColumnClick, this);
  Bind(wxEVT_LIST_COL_RIGHT_CLICK, &QVPCListCtrl::OnColumnRightClick, this);
  Bind(wxEVT_MENU, &QVPCListCtrl::OnMenu, this);
}

QVPCListCtrl::~QVPCListCtrl() {
  // SetImageList leaves ownership with this class, so the list is detached first and then deleted.
  // Without sort headers m_images is null and the delete does nothing.
  SetImageList(nullptr, wxIMAGE_LIST_SMALL);
  delete m_images;
}

void QVPCListCtrl::GetColumnTitles(wxArrayString& titles) {
  for (int c = 0; c < GetColumnCount(); ++c) titles.Add(GetColumnTitle(c));
}

// Appends to the vector without clearing it. Row data 6 and 7 both give entry 3.
void QVPCListCtrl::GetItemEntryIndices(std::vector<int>& indices) const {
  for (long row = 0; row < GetItemCount(); ++row) indices.push_back(int(GetItemData(row) / 2));
}

long QVPCListCtrl::FindItemByEntryIndex(int index) const {
  for (long row = 0; row < GetItemCount(); ++row)
    if (int(GetItemData(row) / 2) == index) return row;
  return -1;
}

int QVPCListCtrl::CellImage(long row, int column) const {
  wxListItem item;
  item.SetId(row);
  item.SetColumn(column);
  item.SetMask(wxLIST_MASK_IMAGE);
  return GetItem(item) ? item.GetImage() : -1;
}

void QVPCListCtrl::ShowSortArrows() {
  for (int c = 0; c < GetColumnCount(); ++c) {
    wxListItem header;
    header.SetMask(wxLIST_MASK_IMAGE);
    // A column beyond the end of the states counts as unsorted and shows no arrow.
    const int state = std::size_t(c) < m_columns.states.size() ? m_columns.states[std::size_t(c)] : 0;
    header.SetImage(state == 1 ? kImageAscending : state == -1 ? kImageDescending : -1);
    SetColumn(c, header);
  }
  if (wxWindow* headerWindow = GetHeaderHandle()) headerWindow->Refresh();
}

void QVPCListCtrl::SortBy(int column) {
  if (!m_columns.Click(column)) return;
  ShowSortArrows();
  m_sorted = true;
  // Keys are stored by entry index, not by row, so the comparison can find them from row data
  // while rows move. An entry index at or above the row count gets no key and compares as equal.
  m_sortKeys.assign(std::size_t(GetItemCount()), String());
  for (long row = 0; row < GetItemCount(); ++row) {
    const std::size_t entry = std::size_t(GetItemData(row) / 2);
    if (entry >= m_sortKeys.size()) continue;
    const int image = CellImage(row, column);
    m_sortKeys[entry] =
        qvpc::CatalogSortKey(GetCellText(column, row), image == kImageInTray || image == kImageFavourite);
  }
  // Sorting clears the list's selection; the selected entries stay selected.
  std::vector<wxUIntPtr> selected;
  // Row numbers change in the sort, so the selection is remembered by row data and looked up again
  // afterwards.
  for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
       row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    selected.push_back(GetItemData(row));
  // The callback has no captures, so the list reaches it as the third argument.
  SortItems(
      [](wxIntPtr a, wxIntPtr b, wxIntPtr self) -> int {
        auto* list = reinterpret_cast<QVPCListCtrl*>(self);
        const std::size_t ia = std::size_t(a / 2), ib = std::size_t(b / 2);
        if (ia >= list->m_sortKeys.size() || ib >= list->m_sortKeys.size()) return 0;
        const int c = qvpc::CompareCatalogSortKeys(list->m_sortKeys[ia], list->m_sortKeys[ib],
                                                   list->CurrentSortDirection());
        // Equal keys keep the entries' order.
        return c != 0 ? c : (ia < ib ? -1 : ia > ib ? 1 : 0);
      },
      reinterpret_cast<wxIntPtr>(this));
  for (wxUIntPtr data : selected) {
    const long row = FindItem(-1, data);
    if (row < 0) continue;
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
  }
}

void QVPCListCtrl::Resort() {
  // The stored direction is the state before a click: 0 or -1 sorts
  // ascending, 1 descending.
  SortBy(m_columns.sortColumn);
}

void QVPCListCtrl::OnColumnClick(wxListEvent& event) { SortBy(event.GetColumn()); }

wxMenu* QVPCListCtrl::BuildColumnMenu() {
  // Column 0 gets no menu, so it can be neither deleted nor pushed aside by an added column. The
  // caller owns the returned menu.
  if (!m_columnMenu || m_menuColumn == 0) return nullptr;
  auto* menu = new wxMenu;
  const bool add = !m_columns.removed.empty();
  if (add) {
    auto* sub = new wxMenu;
    for (std::size_t n = 0; n < m_columns.removed.size(); ++n) sub->Append(kAddFirst + int(n), m_columns.removed[n]);
    menu->AppendSubMenu(sub, TranslateLabel("&Add"));
  }
  if (m_menuColumn >= 0 && m_menuColumn < GetColumnCount()) {
    // Position 1 is right after the Add submenu, which is item 0.
    if (add) menu->InsertSeparator(1);
    menu->Append(kDeleteColumn, TranslateLabel("De&lete"));
  }
  return menu;
}

void QVPCListCtrl::OnColumnRightClick(wxListEvent& event) {
  const wxPoint at = ScreenToClient(wxGetMousePosition());
  m_menuColumn = ColumnAtX(at.x);
  wxMenu* menu = BuildColumnMenu();
  if (!menu) return;
  // PopupMenu returns after the menu has closed, so the menu can be deleted next.
  PopupMenu(menu, at);
  delete menu;
  (void)event;
}

void QVPCListCtrl::OnMenu(wxCommandEvent& event) {
  const int id = event.GetId();
  // Id 502 stands for removed title 2. The title leaves the removed list through Restore, after
  // the parent has handled the event, so the parent can still look it up by the same id.
  if (id >= kAddFirst && std::size_t(id - kAddFirst) < m_columns.removed.size() && m_menuColumn >= 0) {
    const std::size_t n = std::size_t(id - kAddFirst);
    InsertColumn(m_menuColumn, m_columns.removed[n], wxLIST_FORMAT_LEFT);
    // The dialog fills the new column.
    if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(event);
    String title;
    m_columns.Restore(n, m_menuColumn, title);
  } else if (id == kDeleteColumn && m_menuColumn >= 0 && m_menuColumn < GetColumnCount()) {
    // The title must be read before DeleteColumn, which shifts the later columns to the left.
    m_columns.Remove(m_menuColumn, String(GetColumnTitle(m_menuColumn)));
    DeleteColumn(m_menuColumn);
    ShowSortArrows();
  }
  Refresh();
}

void QVPCListCtrl::OnSize(wxSizeEvent& event) {
  CNListCtrl::OnSize(event);
  if (wxWindow* parent = GetParent()) parent->Refresh();
}
