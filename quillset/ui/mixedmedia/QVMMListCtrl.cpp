#include "quillset/ui/mixedmedia/QVMMListCtrl.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

QVMMListCtrl::QVMMListCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : CNListCtrl(parent, id, pos, size, style) {
  // The focus frame of a list without a focused row comes and goes with the focus.
  if (wxWindow* rows = GetRowsWindow()) {
    auto refresh = [rows](wxFocusEvent& event) {
      rows->Refresh(false);
      event.Skip();
    };
    rows->Bind(wxEVT_SET_FOCUS, refresh);
    rows->Bind(wxEVT_KILL_FOCUS, refresh);
  }
}

void QVMMListCtrl::SetEmptyText(const wxString& text) {
  if (text == m_emptyText) return;
  m_emptyText = text;
  Refresh();
}

void QVMMListCtrl::SetRows(std::vector<long> entries, std::vector<std::vector<String>> cells) {
  cells.resize(entries.size());
  const long count = static_cast<long>(entries.size());
  const bool resized = count != GetItemCount();
  // Rows that show other texts than before are painted again.
  long first = -1, last = -1;
  for (long row = 0; row < count && row < static_cast<long>(m_cells.size()); ++row) {
    const size_t r = static_cast<size_t>(row);
    if (m_cells[r] == cells[r] && m_entries[r] == entries[r]) continue;
    if (first < 0) first = row;
    last = row;
  }
  m_entries = std::move(entries);
  m_cells = std::move(cells);
  if (resized) {
    SetItemCount(count);
    Refresh();
  } else if (first >= 0) {
    RefreshItems(first, last);
  }
}

wxUIntPtr QVMMListCtrl::GetItemData(long item) const {
  if (!IsVirtual()) return wxListCtrl::GetItemData(item);
  if (item < 0 || static_cast<size_t>(item) >= m_entries.size()) return 0;
  return static_cast<wxUIntPtr>(m_entries[static_cast<size_t>(item)]);
}

bool QVMMListCtrl::DeleteItem(long item) {
  // The toolkit reads the row's texts while it deletes it.
  if (!wxListCtrl::DeleteItem(item)) return false;
  if (IsVirtual() && item >= 0 && static_cast<size_t>(item) < m_entries.size()) {
    m_entries.erase(m_entries.begin() + item);
    m_cells.erase(m_cells.begin() + item);
  }
  return true;
}

bool QVMMListCtrl::DeleteAllItems() {
  m_entries.clear();
  m_cells.clear();
  return wxListCtrl::DeleteAllItems();
}

wxString QVMMListCtrl::OnGetItemText(long item, long column) const {
  if (item < 0 || static_cast<size_t>(item) >= m_cells.size()) return wxString();
  const std::vector<String>& row = m_cells[static_cast<size_t>(item)];
  if (column < 0 || static_cast<size_t>(column) >= row.size()) return wxString();
  return row[static_cast<size_t>(column)];
}

void QVMMListCtrl::OnPaint(wxPaintEvent& event) {
  PaintNatively(event);
  wxWindow* rows = GetRowsWindow();
  if (!rows) return;
  // A centred text leaves no traces once rows come and go: the whole list
  // is painted again once after its row count changed (each time would
  // paint it on and on).
  if (!m_emptyText.empty() && GetItemCount() < 2 && GetItemCount() != m_paintedRows) Refresh(false);
  m_paintedRows = GetItemCount();
  const bool emptyText = !m_emptyText.empty() && GetItemCount() == 0;
  // With the focus but no focused row (none at all, say) the list shows the
  // focus round its rows' area.
  const bool focusFrame = rows->HasFocus() && GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) < 0;
  if (!emptyText && !focusFrame) return;
  wxPaintDC dc(rows);
  const wxSize client = rows->GetClientSize();
  if (focusFrame) wxRendererNative::Get().DrawFocusRect(rows, dc, wxRect(client).Deflate(1));
  if (!emptyText) return;
  rows->PrepareDC(dc);
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  dc.SetTextForeground(wxColour(140, 140, 140));
  const wxSize text = dc.GetTextExtent(m_emptyText);
  dc.DrawText(m_emptyText, (client.x - text.x) / 2, (client.y - text.y) / 2);
}

void QVMMListCtrl::OnSize(wxSizeEvent& event) {
  event.Skip();
  if (!m_emptyText.empty() && GetItemCount() == 0) Refresh(true);
}
