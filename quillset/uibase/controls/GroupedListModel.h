// The rows of the grouped expandable list: groups with a header row and, when
// expanded, one row per item; the owner's per-item cells, numbers and flag
// sets; the selection, the current group and the keyboard and mouse rules
// that change them. Free of windows: the list window derives from it and
// supplies the view (scroll position, visible rows) and the repaints.
#pragma once

#include <utility>
#include <vector>

#include <wx/dynarray.h>
#include <wx/string.h>

struct CNGroupItem {
  wxString key;
  wxString text;
};

struct CNGroupRecord {
  wxString key;
  wxString title;
  std::vector<CNGroupItem> items;
  std::vector<std::vector<wxString>> cellTexts;
  std::vector<std::vector<bool>> cellFlags;
  std::vector<int> itemData;
  std::vector<std::vector<bool>> flagSets;
  std::vector<bool> selected;
  bool expanded = true;
  bool current = false;

  int VisibleRows() const { return expanded ? int(items.size()) + 1 : 1; }
};

class CNGroupedListModel {
 public:
  // Style bits.
  enum : int {
    kStyleBorder = 0x01,
    kStyleMultiSelect = 0x02,
    kStyleSeparators = 0x04,
    kStyleCheckMarks = 0x10,
    kStyleHScroll = 0x20,
    kStyleVScroll = 0x40,
  };

  explicit CNGroupedListModel(int style = 0) : style(style) {}
  virtual ~CNGroupedListModel() = default;

  // Content.
  int AddGroup(const wxString& key, const wxString& title, bool expanded);
  void AddItem(const wxString& groupTitle, const wxString& text, const wxString& key);
  void SetGroupItems(int group, const std::vector<CNGroupItem>& items, const std::vector<bool>& selected,
                     const std::vector<int>& data);
  bool SetItemCells(int group, int item, const std::vector<wxString>& texts, const std::vector<bool>& flags);
  void GetItemCells(int group, int item, std::vector<wxString>& texts, std::vector<bool>& flags) const;
  void SetItemCell(int group, int column, int item, const wxString& text, bool flag);
  bool GetItemCell(int group, int column, int item, wxString& text, bool& flag) const;
  void SetFlagSet(int group, int set, const std::vector<bool>& flags);
  void SetFlag(int group, int set, int item, bool value);
  bool GetRowFlag(int row, int set) const;
  int GetItemData(int row) const;
  virtual void Clear();
  bool HasFirstItemKey() const;

  // Lookup. Visible rows count a header per group and the items of expanded
  // groups; flat indices count a header per group and every item.
  int FindGroup(const wxString& title) const;
  int FindItemRow(const wxString& text, int& group) const;
  int FindItemIndex(const wxString& key, int group) const;
  void RowToGroupItem(int row, int& group, int& item) const;
  int GetRowCount() const;
  int CountRows(int groupCount) const;
  int GroupOfRow(int n) const;
  // The group and item (-1 for a header) at a flat index; false past the end.
  bool FlatToGroupItem(int flat, int& group, int& item) const;
  wxString GetFlatRowText(int flat) const;
  std::pair<wxString, wxString> GetFlatRowEntry(int flat) const;

  // Selection, by visible row.
  bool IsRowSelected(int row) const;
  void ToggleRow(int row);
  void SetRowSelected(int row, bool value);
  void ClearSelection();
  void SelectOnly(int row);
  void SelectRange(int row, bool keep);
  void SetCurrentGroup(int group);
  int GetCurrentGroup() const;
  bool IsInCurrentGroup(int row) const;
  int GetSelections(wxArrayInt& out) const;
  int GetSelectedCount() const;
  void ToggleGroup(int group);
  // Deletes the items at the flat indices (headers and indices past the end
  // are skipped), each with its selection flag, cells, number and flags.
  void DeleteRows(const wxArrayInt& flatIndices);

  // Input rules. A click at a visible row (past the end allowed); a key code
  // with Shift, false when the key is not the list's; the tool-tip target
  // under a y in window coordinates (item -1: a collapsed group's header;
  // group -1: none).
  void ClickRow(int row, bool shift, bool ctrl);
  bool HandleKey(int keyCode, bool shift);
  void FindTipTarget(int y, int& group, int& item) const;

  // The view. The window answers from its scroll bars; the model alone keeps
  // a first visible row of its own.
  virtual int GetScrollRow() const { return m_scrollRow; }
  virtual int GetVisibleRowCount() const;
  void EnsureRowVisible(int row);
  // The vertical offset of the content in pixels.
  int GetScrollPixels() const;

  // Told after every selection change.
  virtual void NotifySelection() {}

  std::vector<CNGroupRecord> groups;
  int clipTop = 0;
  int firstRowY = 0;
  int rowHeight = 1;
  int scrollOffset = 0;
  int fixedWidth = 0;
  int fixedHeight = 0;
  int style = 0;
  int currentRow = -1;
  int tipGroup = -1;
  int tipItem = -1;

 protected:
  virtual void ScrollToRow(int row) { m_scrollRow = row; }
  virtual void Repaint() {}
  virtual void OnGroupAdded(int group) {}
  // A group's items were added or replaced.
  virtual void OnItemsChanged(int group) {}
  virtual void OnGroupToggled(int group) {}
  virtual void OnRowsDeleted() {}
  int RowHeightOrOne() const { return rowHeight > 0 ? rowHeight : 1; }

 private:
  bool ItemAt(int row, int& group, int& item) const;
  int m_scrollRow = 0;
};
