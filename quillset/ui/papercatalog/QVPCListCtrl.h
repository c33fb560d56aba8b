// The paper-catalog table: sort arrows, in-tray and favourite pictures,
// sorting by any column from its header and a header menu that removes
// columns and adds removed ones back.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/imaglist.h>
#include <wx/menu.h>

#include "quillset/ui/papercatalog/PaperCatalogRules.h"
#include "quillset/uibase/controls/ReportList.h"

class QVPCListCtrl : public CNListCtrl {
 public:
  // Small images, in this order.
  enum { kImageAscending, kImageDescending, kImageInTray, kImageFavourite };
  // Menu ids: a removed title n is kAddFirst + n.
  enum { kDeleteColumn = 301, kAddFirst = 500 };

  QVPCListCtrl(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxLC_REPORT | wxLC_SINGLE_SEL);
  ~QVPCListCtrl() override;

  void AddSortColumn(int state) { m_columns.states.push_back(state); }
  void SetSortColumn(int column) { m_columns.sortColumn = column; }
  int GetSortColumn() const { return m_columns.sortColumn; }
  int GetMenuColumn() const { return m_menuColumn; }
  void EnableColumnMenu(bool on) { m_columnMenu = on; }
  bool IsSorted() const { return m_sorted; }
  const std::vector<String>& GetRemovedColumns() const { return m_columns.removed; }
  // A column offered by the header menu only.
  void AddHiddenColumn(const String& title) { m_columns.removed.push_back(title); }
  // Sorts again by the sort column.
  void Resort();
  void GetColumnTitles(wxArrayString& titles);
  int CurrentSortDirection() const { return m_columns.CurrentDirection(); }
  // Each row's entry index (its data halved), in display order.
  void GetItemEntryIndices(std::vector<int>& indices) const;
  long FindItemByEntryIndex(int index) const;
  // The header menu for the menu column; null when none is offered.
  wxMenu* BuildColumnMenu();

  void OnSize(wxSizeEvent& event) override;

 private:
  void OnColumnClick(wxListEvent& event);
  void OnColumnRightClick(wxListEvent& event);
  void OnMenu(wxCommandEvent& event);
  void SortBy(int column);
  void ShowSortArrows();
  int CellImage(long row, int column) const;

  int m_menuColumn = -1;
  bool m_columnMenu = false;
  bool m_sorted = false;
  qvpc::CatalogColumns m_columns;
  std::vector<String> m_sortKeys;
  wxImageList* m_images = nullptr;
};
