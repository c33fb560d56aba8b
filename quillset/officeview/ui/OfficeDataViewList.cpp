/*
 * Keeps a data view list's selection across repaints and answers list-view style queries about its
 * rows and columns. Selection changes, whether they arrive as events or through this class's own
 * methods, are copied into m_cache; a paint of the row window compares the live selection with
 * that cache and puts it back if they differ. AutlQuery answers two messages itself and passes the
 * rest to the base class. AutlListViewQuery checks row, column and buffer size, copies a record
 * out of the caller's buffer, fills it in and copies it back.
 */
#include "quillset/officeview/ui/OfficeDataViewList.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <wx/headerctrl.h>

namespace {

// Native and toolkit state bits: selected is 2 natively, 4 here.
constexpr std::uint32_t kToolkitSelected = 4;

// The text with its zero into `capacity` UTF-16 units, cut to fit.
void CopyCut(const wxString& text, char16_t* out, std::size_t capacity) {
  // With capacity 0, capacity - 1 would wrap to the largest size_t and the closing zero would land
  // outside the buffer.
  if (capacity == 0) return;
  const std::u16string units = qvtext::ToUtf16(text);
  // One unit is kept for the zero: with capacity 4, "Paper" gives n = 3 and is stored as "Pap"
  // plus the zero.
  const std::size_t n = std::min(units.size(), capacity - 1);
  std::copy(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(n), out);
  out[n] = u'\0';
}

// Writes the text after a record of `head` bytes, within the record's own
// capacity and the caller's buffer.
void WriteTextAfter(const wxString& text, void* buffer, std::size_t bytes, std::size_t head, int32_t capacity) {
  if (capacity <= 0 || bytes <= head) return;
  // Bytes become UTF-16 units here: 100 bytes with a 60-byte head leave room for 20 units, and a
  // capacity of 10 then limits the text to 10.
  const std::size_t room = (bytes - head) / sizeof(char16_t);
  const std::size_t units = std::min<std::size_t>(room, static_cast<std::size_t>(capacity));
  if (units == 0) return;
  // Built in a vector and copied bytewise, since the place after the head need not be aligned for
  // char16_t. The zero fill also clears the rest of the text area.
  std::vector<char16_t> area(units, u'\0');
  CopyCut(text, area.data(), units);
  std::memcpy(static_cast<char*>(buffer) + head, area.data(), units * sizeof(char16_t));
}

}  // namespace

OfficeDriverDataViewListCtrl::OfficeDriverDataViewListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                           const wxSize& size, long style,
                                                           const wxValidator& validator, const wxString& name)
    : AUTLDataViewListCtrlT(parent, id, pos, size, style, validator) {
  // The base constructor is given no name, so it is set here.
  SetName(name);
  if (wxHeaderCtrl* header = FindHeader()) {
    auto repaint = [header](wxHeaderCtrlEvent& event) {
      header->Refresh(true);
      event.Skip();
    };
    header->Bind(wxEVT_HEADER_RESIZING, repaint);
    header->Bind(wxEVT_HEADER_END_RESIZE, repaint);
  }
  Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, [this](wxDataViewEvent& event) {
    CacheSelection();
    event.Skip();
  });
  wxWindow* rows = GetMainWindow();
  // Runs ahead of the control's own painting, so the rows are drawn with the restored selection.
  // Without Skip the control's paint handler would not run and the rows would stay undrawn.
  rows->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
    RestoreSelection();
    event.Skip();
  });
  rows->Bind(wxEVT_LEFT_DOWN, &OfficeDriverDataViewListCtrl::OnMouseDown, this);
  rows->Bind(wxEVT_RIGHT_DOWN, &OfficeDriverDataViewListCtrl::OnMouseDown, this);
}

OfficeDriverDataViewListCtrl::~OfficeDriverDataViewListCtrl() = default;

// Reaches only the columns that exist at the time of the call, so call it again after adding more.
void OfficeDriverDataViewListCtrl::ApplyColumnMinWidths() {
  for (unsigned i = 0; i < GetColumnCount(); ++i)
    if (wxDataViewColumn* column = GetColumn(i)) column->SetMinWidth(10);
}

wxHeaderCtrl* OfficeDriverDataViewListCtrl::FindHeader() const {
  for (wxWindow* child : GetChildren())
    if (auto* header = dynamic_cast<wxHeaderCtrl*>(child)) return header;
  return nullptr;
}

wxWindow* OfficeDriverDataViewListCtrl::GetHeaderCtrl() const {
  wxHeaderCtrl* header = FindHeader();
  // The result is the single window inside the header, not the header itself; with no child or
  // several the answer is null.
  if (!header || header->GetChildren().size() != 1) return nullptr;
  return header->GetChildren().front();
}

void OfficeDriverDataViewListCtrl::CacheSelection() {
  m_cache.clear();
  wxDataViewListCtrl::GetSelections(m_cache);
}

// Each method here that changes the selection updates the cache after the base call. If one did
// not, the next paint could find a difference and RestoreSelection would undo the change.
void OfficeDriverDataViewListCtrl::SetSelections(const wxDataViewItemArray& items) {
  wxDataViewListCtrl::SetSelections(items);
  CacheSelection();
}
void OfficeDriverDataViewListCtrl::Select(const wxDataViewItem& item) {
  wxDataViewListCtrl::Select(item);
  CacheSelection();
}
void OfficeDriverDataViewListCtrl::Unselect(const wxDataViewItem& item) {
  wxDataViewListCtrl::Unselect(item);
  CacheSelection();
}
void OfficeDriverDataViewListCtrl::SelectAll() {
  wxDataViewListCtrl::SelectAll();
  CacheSelection();
}
void OfficeDriverDataViewListCtrl::UnselectAll() {
  wxDataViewListCtrl::UnselectAll();
  m_cache.clear();
}

void OfficeDriverDataViewListCtrl::RestoreSelection() {
  // The cache holds row positions; rows that are gone are dropped.
  wxDataViewItemArray wanted;
  for (const wxDataViewItem& item : m_cache) {
    const int row = ItemToRow(item);
    if (row != wxNOT_FOUND) wanted.push_back(RowToItem(row));
  }
  wxDataViewItemArray current;
  wxDataViewListCtrl::GetSelections(current);
  // Equal size plus every wanted item being present means the same set in any order: rows 2, 5 and
  // 5, 2 match, while 2 alone against 2, 5 does not.
  bool same = current.size() == wanted.size();
  for (const wxDataViewItem& item : wanted)
    if (std::find(current.begin(), current.end(), item) == current.end()) same = false;
  // Called only on a difference, because this runs inside painting and changing the selection can
  // itself ask for a repaint. The base version is used so that m_cache is not rewritten.
  if (!same) wxDataViewListCtrl::SetSelections(wanted);
}

bool OfficeDriverDataViewListCtrl::IsOnCell(const wxPoint& at) const {
  wxPoint point = at;
  // The mouse position is relative to the row window, while HitTest counts from the top of the
  // list, header included: with a header 24 high, y = 10 becomes 34.
  if (wxHeaderCtrl* header = FindHeader()) point.y += header->GetClientSize().y;
  wxDataViewItem item;
  wxDataViewColumn* column = nullptr;
  HitTest(point, item, column);
  if (!item.IsOk() || !column) return false;
  const wxRect cell = GetItemRect(item, column);
  return point.x < cell.x + cell.width;
}

void OfficeDriverDataViewListCtrl::OnMouseDown(wxMouseEvent& event) {
  // A press beside the cells is not skipped, so it ends here and the list's own mouse handling
  // cannot change the selection because of it.
  if (IsOnCell(event.GetPosition())) event.Skip();
}

bool OfficeDriverDataViewListCtrl::IsRow(unsigned long row) const {
  // The unsigned comparison rejects negative rows too: -1 turns into 4294967295, which is not
  // below the count. An empty list has no valid row.
  return static_cast<std::uint32_t>(row) < static_cast<std::uint32_t>(GetItemCount());
}

int OfficeDriverDataViewListCtrl::ColumnFormat(unsigned column) const {
  const wxAlignment align = GetColumn(column)->GetAlignment();
  if (align & wxALIGN_CENTER_HORIZONTAL) return 2;
  if (align & wxALIGN_RIGHT) return 1;
  // wxALIGN_LEFT is zero and cannot be tested as a bit, so left is what remains after centre and
  // right.
  return 0;
}

long OfficeDriverDataViewListCtrl::AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer,
                                             std::size_t bytes) {
  if (message == autl::kLvmGetHeader) return static_cast<long>(autl::HandleOf(GetHeaderCtrl()));
  if (message == autl::kHdmGetItemCount) return static_cast<long>(GetColumnCount());
  return AUTLDataViewListCtrlT::AutlQuery(message, wParam, lParam, buffer, bytes);
}

long OfficeDriverDataViewListCtrl::AutlListViewQuery(unsigned message, unsigned long wParam, long lParam,
                                                     void* buffer, std::size_t bytes, bool& handled) {
  // Cases that have an answer return directly with `handled` true; a `break` leads to the end,
  // where it becomes false. The caller needs the flag to tell a real 0 from no answer.
  handled = true;
  const unsigned columns = GetColumnCount();
  switch (message) {
    case autl::kLvmGetItemCount:
      return GetItemCount();
    case autl::kLvmGetTopIndex:
      return GetItemCount() > 0 ? 0 : -1;
    case autl::kLvmGetSelectedCount:
      return GetSelectedItemsCount();
    case autl::kLvmGetItemRect:
      if (IsRow(wParam) && buffer && bytes >= sizeof(autl::Rect32))
        return autl::WriteRect(GetItemRect(RowToItem(static_cast<int>(wParam))), buffer, bytes);
      break;
    case autl::kLvmGetSubItemRect: {
      if (!IsRow(wParam) || !buffer || bytes < sizeof(autl::Rect32)) break;
      autl::Rect32 r;
      // The buffer is input first and output afterwards: the column has to be read from it before
      // WriteRect puts the rectangle in the same place.
      std::memcpy(&r, buffer, sizeof r);
      // The column is 1-based in the record's top; none outside the columns.
      if (r.top < 1 || static_cast<unsigned>(r.top) > columns) break;
      return autl::WriteRect(GetItemRect(RowToItem(static_cast<int>(wParam)), GetColumn(static_cast<unsigned>(r.top - 1))),
                             buffer, bytes);
    }
    case autl::kLvmGetItemState:
      if (IsRow(wParam)) {
        const std::uint32_t state = IsRowSelected(static_cast<int>(wParam)) ? kToolkitSelected : 0;
        // The mask is tested with the toolkit's bit and the answer is the native one: for a
        // selected row, lParam 4 yields kLvisSelected; for an unselected row the result is 0.
        return (state & static_cast<std::uint32_t>(lParam) & kToolkitSelected) ? std::uint32_t(autl::kLvisSelected) : 0u;
      }
      break;
    case autl::kLvmHasRow:
      if (IsRow(wParam)) return static_cast<long>(columns);
      break;
    case autl::kLvmRowQuery:
      if (IsRow(wParam)) return 0;
      break;
    case autl::kLvmGetItemW: {
      if (!buffer || bytes < sizeof(autl::ListViewItem)) break;
      autl::ListViewItem record;
      std::memcpy(&record, buffer, sizeof record);
      if (!IsRow(static_cast<unsigned long>(static_cast<std::uint32_t>(record.item))) ||
          static_cast<std::uint32_t>(record.subItem) >= columns)
        break;
      wxString text;
      // Text wins over state: with both bits set only the text is delivered. A request for state
      // alone on an unselected row goes to the last branch and counts as not handled.
      if (record.mask & 1) {
        wxVariant value;
        GetValue(value, static_cast<unsigned>(record.item), static_cast<unsigned>(record.subItem));
        // A cell holding something other than a string yields an empty text, and the request still
        // succeeds.
        if (value.GetType() == "string") text = value.GetString();
        WriteTextAfter(text, buffer, bytes, sizeof record, record.textMax);
      } else if ((record.mask & 8) && IsRowSelected(record.item)) {
        record.state |= autl::kLvisSelected;
        record.stateMask |= autl::kLvisSelected;
      } else {
        break;
      }
      std::memcpy(buffer, &record, sizeof record);
      return 1;
    }
    case autl::kLvmGetColumnW: {
      if (!buffer || bytes < sizeof(autl::ListViewColumn) || static_cast<std::uint32_t>(wParam) >= columns) break;
      autl::ListViewColumn record;
      std::memcpy(&record, buffer, sizeof record);
      const unsigned index = static_cast<unsigned>(wParam);
      // Unlike the item query, the three bits are independent: a mask of 7 fills title, format and
      // width in one call, and a mask of 0 returns 1 with the record unchanged.
      if (record.mask & 4) WriteTextAfter(GetColumn(index)->GetTitle(), buffer, bytes, sizeof record, record.textMax);
      if (record.mask & 1) record.format = ColumnFormat(index);
      if (record.mask & 2) record.width = GetColumn(index)->GetWidth();
      std::memcpy(buffer, &record, sizeof record);
      return 1;
    }
    default:
      break;
  }
  handled = false;
  return 0;
}
