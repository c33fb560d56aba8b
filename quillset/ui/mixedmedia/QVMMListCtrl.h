// The report list of mixed-media entries: while it has no rows it shows a
// grey text in its middle ("Not defined" and the like, set by its owner).
// Made with wxLC_VIRTUAL it keeps its rows itself, each an entry number and
// the texts of its cells, and the toolkit reads the texts of the rows it
// paints only: filling it costs no text measures.
#pragma once

#include <vector>

#include <wx/string.h>

#include "framework/String.h"
#include "quillset/uibase/controls/ReportList.h"

class QVMMListCtrl : public CNListCtrl {
 public:
  QVMMListCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
  void SetEmptyText(const wxString& text);
  const wxString& GetEmptyText() const { return m_emptyText; }

  // ---- a list that keeps its rows (wxLC_VIRTUAL) ----
  // The rows' entries and cells, as SetRows left them.
  const std::vector<long>& GetRowEntries() const { return m_entries; }
  const std::vector<std::vector<String>>& GetRowCells() const { return m_cells; }
  // Puts in the rows: the list shows as many, repainting those that changed.
  void SetRows(std::vector<long> entries, std::vector<std::vector<String>> cells);
  // The row's entry; the toolkit's item data for a list without the style.
  // (The toolkit's own call, through a wxListCtrl, gives 0 for a list that
  // keeps its rows.)
  wxUIntPtr GetItemData(long item) const;
  // Remove rows with their entries and cells.
  bool DeleteItem(long item);
  bool DeleteAllItems();

  void OnPaint(wxPaintEvent& event) override;
  void OnSize(wxSizeEvent& event) override;

 protected:
  wxString OnGetItemText(long item, long column) const override;

 private:
  wxString m_emptyText;
  // The row count at the last paint.
  long m_paintedRows = -1;
  std::vector<long> m_entries;
  std::vector<std::vector<String>> m_cells;
};
