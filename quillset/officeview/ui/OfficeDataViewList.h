// The office view's list with columns: it keeps its selection across row
// changes, takes presses only on its cells, and answers the native list-view
// and header queries of automation tools (read-only).
#pragma once

#include <wx/dataview.h>

#include "quillset/uibase/controls/Automation.h"

class wxHeaderCtrl;

class OfficeDriverDataViewListCtrl
    : public AUTLDataViewListCtrlT<OfficeDriverDataViewListCtrl, wxDataViewListCtrl> {
 public:
  OfficeDriverDataViewListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                               const wxValidator& validator, const wxString& name);
  ~OfficeDriverDataViewListCtrl() override;

  // Every column's least width: 10 pixels.
  void ApplyColumnMinWidths();
  wxHeaderCtrl* FindHeader() const;
  // The header's one child window, or none.
  wxWindow* GetHeaderCtrl() const;

  void SetSelections(const wxDataViewItemArray& items) override;
  void Select(const wxDataViewItem& item) override;
  void Unselect(const wxDataViewItem& item) override;
  void SelectAll() override;
  void UnselectAll() override;
  // The rows the list means to have selected.
  const wxDataViewItemArray& GetSelectionCache() const { return m_cache; }
  // Selects the remembered rows again when the list's selection drifted.
  void RestoreSelection();
  // Whether a press at this point of the row area reaches the list.
  bool IsOnCell(const wxPoint& point) const;

  long AutlQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes) override;
  long AutlListViewQuery(unsigned message, unsigned long wParam, long lParam, void* buffer, std::size_t bytes,
                         bool& handled);

 private:
  void CacheSelection();
  void OnMouseDown(wxMouseEvent& event);
  bool IsRow(unsigned long row) const;
  int ColumnFormat(unsigned column) const;

  wxDataViewItemArray m_cache;
};
