/*
 * Keeps the groups, their items and the selection, and works out what clicks and keys do to them,
 * leaving drawing and scrolling to hooks that a derived class fills in. Positions come in three
 * forms: a visible row, which counts the items of open groups only; a flat index, which counts the
 * items of closed groups too; and a pair of group and item, where item -1 is the header. Most
 * methods turn a row or flat index into such a pair first. The selection and other per-item data
 * lie in lists parallel to the items, so a change to one must be matched in the others.
 */
#include "quillset/uibase/controls/GroupedListModel.h"

#include <algorithm>

#include <wx/defs.h>

namespace {

// The sign is tested before the cast, which would turn -1 into a huge number.
bool GroupedIndexOk(int index, std::size_t size) { return index >= 0 && std::size_t(index) < size; }

}  // namespace

int CNGroupedListModel::AddGroup(const wxString& key, const wxString& title, bool expanded) {
  CNGroupRecord group;
  group.key = key;
  group.title = title;
  group.expanded = expanded;
  groups.push_back(group);
  const int index = int(groups.size()) - 1;
  // The hook runs after the group is stored, so it can already read the record at this index.
  OnGroupAdded(index);
  return index;
}

void CNGroupedListModel::AddItem(const wxString& groupTitle, const wxString& text, const wxString& key) {
  int group = FindGroup(groupTitle);
  if (group < 0) group = AddGroup(wxString(), groupTitle, true);
  // An empty text adds no item, but the group has been created by now, so this can be used to add
  // an empty group.
  if (text.empty()) return;
  // The reference is taken only after AddGroup, since growing the list may move the records.
  CNGroupRecord& g = groups[group];
  g.items.push_back(CNGroupItem{key, text});
  g.selected.push_back(false);
  g.itemData.push_back(0);
  OnItemsChanged(group);
}

void CNGroupedListModel::SetGroupItems(int group, const std::vector<CNGroupItem>& items,
                                       const std::vector<bool>& selected, const std::vector<int>& data) {
  if (!GroupedIndexOk(group, groups.size())) return;
  CNGroupRecord& g = groups[group];
  g.items = items;
  g.selected = selected;
  g.itemData = data;
  // Every item has a flag and a number, whatever the owner handed over.
  if (g.selected.size() < items.size()) g.selected.resize(items.size(), false);
  if (g.itemData.size() < items.size()) g.itemData.resize(items.size(), 0);
  OnItemsChanged(group);
}

// Returns true when existing cells were replaced. A new entry goes to the end whatever its number:
// with 2 entries, item 7 is stored as entry 2 and false is returned. False also stands for a bad
// group.
bool CNGroupedListModel::SetItemCells(int group, int item, const std::vector<wxString>& texts,
                                      const std::vector<bool>& flags) {
  if (!GroupedIndexOk(group, groups.size())) return false;
  CNGroupRecord& g = groups[group];
  if (item >= 0 && std::size_t(item) < g.cellTexts.size()) {
    g.cellTexts[item] = texts;
    if (std::size_t(item) < g.cellFlags.size())
      g.cellFlags[item] = flags;
    return true;
  }
  g.cellTexts.push_back(texts);
  g.cellFlags.push_back(flags);
  return false;
}

void CNGroupedListModel::GetItemCells(int group, int item, std::vector<wxString>& texts,
                                      std::vector<bool>& flags) const {
  // The results are emptied first, so a bad group or item gives empty lists and not the caller's
  // old values.
  texts.clear();
  flags.clear();
  if (!GroupedIndexOk(group, groups.size())) return;
  const CNGroupRecord& g = groups[group];
  if (GroupedIndexOk(item, g.cellTexts.size())) texts = g.cellTexts[item];
  if (GroupedIndexOk(item, g.cellFlags.size())) flags = g.cellFlags[item];
}

// Changes a cell that exists and never adds one. The flag is stored only if the item's flag list
// reaches that column.
void CNGroupedListModel::SetItemCell(int group, int column, int item, const wxString& text, bool flag) {
  if (!GroupedIndexOk(group, groups.size())) return;
  CNGroupRecord& g = groups[group];
  if (!GroupedIndexOk(item, g.cellTexts.size()) || !GroupedIndexOk(column, g.cellTexts[item].size())) return;
  g.cellTexts[item][column] = text;
  if (GroupedIndexOk(item, g.cellFlags.size()) && GroupedIndexOk(column, g.cellFlags[item].size()))
    g.cellFlags[item][column] = flag;
}

bool CNGroupedListModel::GetItemCell(int group, int column, int item, wxString& text, bool& flag) const {
  if (!GroupedIndexOk(group, groups.size())) return false;
  const CNGroupRecord& g = groups[group];
  if (!GroupedIndexOk(item, g.cellTexts.size()) || !GroupedIndexOk(column, g.cellTexts[item].size())) return false;
  text = g.cellTexts[item][column];
  // The text alone is enough for success; where no flag is stored, the caller's value stays as it
  // was.
  if (GroupedIndexOk(item, g.cellFlags.size()) && GroupedIndexOk(column, g.cellFlags[item].size()))
    flag = g.cellFlags[item][column];
  return true;
}

void CNGroupedListModel::SetFlagSet(int group, int set, const std::vector<bool>& flags) {
  if (!GroupedIndexOk(group, groups.size())) return;
  CNGroupRecord& g = groups[group];
  // A set number that does not exist yet appends the flags as the next set.
  if (GroupedIndexOk(set, g.flagSets.size()))
    g.flagSets[set] = flags;
  else
    g.flagSets.push_back(flags);
}

void CNGroupedListModel::SetFlag(int group, int set, int item, bool value) {
  if (!GroupedIndexOk(group, groups.size())) return;
  CNGroupRecord& g = groups[group];
  if (!GroupedIndexOk(set, g.flagSets.size()) || !GroupedIndexOk(item, g.flagSets[set].size())) return;
  g.flagSets[set][item] = value;
}

bool CNGroupedListModel::GetRowFlag(int row, int set) const {
  int group, item;
  // A header or a row outside the list has no flag of its own, so it reads as false.
  if (!ItemAt(row, group, item)) return false;
  const CNGroupRecord& g = groups[group];
  return GroupedIndexOk(set, g.flagSets.size()) && GroupedIndexOk(item, g.flagSets[set].size()) &&
         g.flagSets[set][item];
}

int CNGroupedListModel::GetItemData(int row) const {
  int group, item;
  if (!ItemAt(row, group, item)) return 0;
  const CNGroupRecord& g = groups[group];
  return GroupedIndexOk(item, g.itemData.size()) ? g.itemData[item] : 0;
}

void CNGroupedListModel::Clear() {
  groups.clear();
  currentRow = -1;
  tipGroup = tipItem = -1;
}

bool CNGroupedListModel::HasFirstItemKey() const {
  return !groups.empty() && !groups[0].items.empty() && !groups[0].items[0].key.empty();
}

int CNGroupedListModel::FindGroup(const wxString& title) const {
  for (std::size_t i = 0; i < groups.size(); ++i)
    if (groups[i].title == title) return int(i);
  return -1;
}

// The group argument works both ways: the search starts there, with a negative value meaning the
// first group, and on success it names the group of the match. If nothing matches it is unchanged.
int CNGroupedListModel::FindItemRow(const wxString& text, int& group) const {
  int row = 0;
  for (int g = std::max(group, 0); g < int(groups.size()); ++g) {
    const CNGroupRecord& record = groups[g];
    for (std::size_t i = 0; i < record.items.size(); ++i) {
      if (record.items[i].text == text) {
        group = g;
        return row + 1 + int(i);
      }
    }
    row += record.VisibleRows();
  }
  return -1;
}

int CNGroupedListModel::FindItemIndex(const wxString& key, int group) const {
  if (!GroupedIndexOk(group, groups.size())) return -1;
  const std::vector<CNGroupItem>& items = groups[group].items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // An item without a key is known by its text.
    const wxString& own = items[i].key.empty() ? items[i].text : items[i].key;
    if (own == key) return int(i);
  }
  return -1;
}

// Walks the groups, taking off the rows of each one passed. With groups showing 4, 1 and 3 rows,
// row 6 becomes 2, then 1, and so is item 0 of group 2. A row outside the list, negative or too
// large, gives a group equal to the number of groups and item -1; callers must check the group
// before using it.
void CNGroupedListModel::RowToGroupItem(int row, int& group, int& item) const {
  item = -1;
  if (row >= 0) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const int rows = groups[g].VisibleRows();
      if (row < rows) {
        group = int(g);
        item = row - 1;
        return;
      }
      row -= rows;
    }
  }
  group = int(groups.size());
}

bool CNGroupedListModel::ItemAt(int row, int& group, int& item) const {
  RowToGroupItem(row, group, item);
  return group < int(groups.size()) && item >= 0;
}

int CNGroupedListModel::GetRowCount() const { return CountRows(int(groups.size())); }

// Called with a group's index, this gives the row of that group's header. A count beyond the last
// group is the same as all groups.
int CNGroupedListModel::CountRows(int groupCount) const {
  int rows = 0;
  for (int g = 0; g < groupCount && g < int(groups.size()); ++g) rows += groups[g].VisibleRows();
  return rows;
}

// Here n counts rows from 1, unlike the row numbers elsewhere: with groups showing 4 and 1 rows, 4
// is still group 0 and 5 is group 1.
int CNGroupedListModel::GroupOfRow(int n) const {
  if (n <= 0) return 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    n -= groups[g].VisibleRows();
    if (n <= 0) return int(g);
  }
  return -1;
}

// Counts each header and item whether or not the group is open, so a flat index stays the same
// when groups open and close. On failure the results are left untouched.
bool CNGroupedListModel::FlatToGroupItem(int flat, int& group, int& item) const {
  if (flat < 0) return false;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const int entries = int(groups[g].items.size()) + 1;
    if (flat < entries) {
      group = int(g);
      item = flat - 1;
      return true;
    }
    flat -= entries;
  }
  return false;
}

wxString CNGroupedListModel::GetFlatRowText(int flat) const { return GetFlatRowEntry(flat).second; }

std::pair<wxString, wxString> CNGroupedListModel::GetFlatRowEntry(int flat) const {
  int group, item;
  if (!FlatToGroupItem(flat, group, item)) return {};
  const CNGroupRecord& g = groups[group];
  if (item < 0) return {g.key, g.title};
  return {g.items[item].key, g.items[item].text};
}

bool CNGroupedListModel::IsRowSelected(int row) const {
  int group, item;
  if (!ItemAt(row, group, item)) return false;
  const std::vector<bool>& selected = groups[group].selected;
  return GroupedIndexOk(item, selected.size()) && selected[item];
}

// A header has item -1, which the index test rejects, so toggling it changes nothing. A row
// outside the list takes away the current group instead.
void CNGroupedListModel::ToggleRow(int row) {
  int group, item;
  RowToGroupItem(row, group, item);
  if (group >= int(groups.size())) {
    SetCurrentGroup(-1);
    return;
  }
  std::vector<bool>& selected = groups[group].selected;
  if (GroupedIndexOk(item, selected.size())) selected[item] = !selected[item];
}

void CNGroupedListModel::SetRowSelected(int row, bool value) {
  int group, item;
  RowToGroupItem(row, group, item);
  if (group >= int(groups.size())) {
    SetCurrentGroup(-1);
    return;
  }
  std::vector<bool>& selected = groups[group].selected;
  if (GroupedIndexOk(item, selected.size())) selected[item] = value;
}

void CNGroupedListModel::ClearSelection() {
  for (CNGroupRecord& g : groups) std::fill(g.selected.begin(), g.selected.end(), false);
}

void CNGroupedListModel::SelectOnly(int row) {
  ClearSelection();
  ToggleRow(row);
  NotifySelection();
}

// Selects from currentRow to the given row, either way round. It does not move currentRow; the
// callers do that if they want to, so repeated calls can extend from the same row.
void CNGroupedListModel::SelectRange(int row, bool keep) {
  // This must be read before the selection is cleared, as it decides between a range and a single
  // row.
  const bool hadSelection = GetSelectedCount() > 0;
  if (!keep) ClearSelection();
  if (hadSelection) {
    // With no current row (-1) the range starts at 0. Headers inside it are passed over by
    // SetRowSelected.
    const int from = std::max(0, std::min(currentRow, row));
    const int to = std::max(currentRow, row);
    for (int r = from; r <= to; ++r) SetRowSelected(r, true);
  } else {
    SetRowSelected(row, true);
  }
  NotifySelection();
}

// Makes one group current and all others not; -1, or any index that no group has, leaves none
// current.
void CNGroupedListModel::SetCurrentGroup(int group) {
  if (!(style & kStyleMultiSelect)) return;
  for (std::size_t g = 0; g < groups.size(); ++g) groups[g].current = int(g) == group;
  Repaint();
}

int CNGroupedListModel::GetCurrentGroup() const {
  for (std::size_t g = 0; g < groups.size(); ++g)
    if (groups[g].current) return int(g);
  return -1;
}

bool CNGroupedListModel::IsInCurrentGroup(int row) const {
  int group, item;
  RowToGroupItem(row, group, item);
  return group < int(groups.size()) && groups[group].current;
}

// Appends flat indices, the form DeleteRows takes, without emptying the list first. With groups of
// 2 and 3 items, the first item of the second group is 4: header 0, items 1 and 2, header 3.
int CNGroupedListModel::GetSelections(wxArrayInt& out) const {
  if (!(style & kStyleMultiSelect)) return 0;
  int count = 0, flat = 0;
  for (const CNGroupRecord& g : groups) {
    ++flat;  // the header
    for (std::size_t i = 0; i < g.items.size(); ++i, ++flat) {
      if (i < g.selected.size() && g.selected[i]) {
        out.push_back(flat);
        ++count;
      }
    }
  }
  return count;
}

int CNGroupedListModel::GetSelectedCount() const {
  int count = 0;
  for (const CNGroupRecord& g : groups) count += int(std::count(g.selected.begin(), g.selected.end(), true));
  return count;
}

void CNGroupedListModel::ToggleGroup(int group) {
  if (!GroupedIndexOk(group, groups.size())) return;
  CNGroupRecord& g = groups[group];
  g.expanded = !g.expanded;
  // Items that go out of sight are deselected, so no selection stays hidden in a closed group.
  if ((style & kStyleMultiSelect) && !g.expanded) std::fill(g.selected.begin(), g.selected.end(), false);
  OnGroupToggled(group);
}

void CNGroupedListModel::DeleteRows(const wxArrayInt& flatIndices) {
  // Every index names an entry of the list as it was before the call: delete
  // from the last position to the first, each position once.
  std::vector<int> order(flatIndices.begin(), flatIndices.end());
  std::sort(order.begin(), order.end(), [](int a, int b) { return a > b; });
  order.erase(std::unique(order.begin(), order.end()), order.end());
  for (int flat : order) {
    int group, item;
    // Headers cannot be deleted this way, and indices outside the list are passed over.
    if (!FlatToGroupItem(flat, group, item) || item < 0) continue;
    CNGroupRecord& g = groups[group];
    // Each parallel list is tested by itself, since the cells and flag sets may be shorter than
    // the items.
    const auto drop = [item](auto& entries) {
      if (GroupedIndexOk(item, entries.size())) entries.erase(entries.begin() + item);
    };
    drop(g.items);
    drop(g.selected);
    drop(g.cellTexts);
    drop(g.cellFlags);
    drop(g.itemData);
    for (std::vector<bool>& set : g.flagSets) drop(set);
  }
  // The old row number could now name a different entry.
  currentRow = -1;
  OnRowsDeleted();
}

void CNGroupedListModel::ClickRow(int row, bool shift, bool ctrl) {
  int group, item;
  RowToGroupItem(row, group, item);
  if (item < 0) {
    // A click on a header only changes the current group. Below the last row the group equals the
    // number of groups, which matches none, so no group stays current.
    SetCurrentGroup(group);
    return;
  }
  if (shift) {
    // The current row is left alone here, so a second click with Shift measures its range from the
    // same start.
    SelectRange(row, ctrl);
  } else {
    if (!ctrl) {
      ClearSelection();
      SetRowSelected(row, true);
    } else {
      ToggleRow(row);
      NotifySelection();
    }
    currentRow = row;
  }
  NotifySelection();
}

// Returns true when the key is used up, even if nothing changed. The arrow keys finish inside the
// switch; Home, End and the page keys only choose a target, which is selected after it.
bool CNGroupedListModel::HandleKey(int keyCode, bool shift) {
  if (!(style & kStyleMultiSelect)) return false;
  const int last = GetRowCount() - 1;
  int target = -1;
  switch (keyCode) {
    case WXK_SPACE: {
      const int current = GetCurrentGroup();
      if (current >= 0) ToggleGroup(current);
      return true;
    }
    case WXK_HOME:
    case WXK_NUMPAD_HOME: target = 0; break;
    case WXK_END:
    case WXK_NUMPAD_END: target = last; break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: {
      // The first press goes to the top visible row; if that is already selected or in the current
      // group, it goes a page further up: from top row 20 with 10 visible rows, to row 10.
      target = GetScrollRow();
      if (IsRowSelected(target) || IsInCurrentGroup(target)) {
        target = std::max(0, target - GetVisibleRowCount());
        if (target == currentRow) return true;
      }
      break;
    }
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: {
      const int page = GetVisibleRowCount() - 1;
      // A page is one row less than fits, so a row stays in view: with top row 20 and 10 visible
      // rows the target is 29, and from there 38. It stops at the last row.
      target = std::min(GetScrollRow() + page, last);
      if (IsRowSelected(target) || IsInCurrentGroup(target)) {
        target = std::min(target + page, last);
        if (target == currentRow) return true;
      }
      break;
    }
    case WXK_UP:
    case WXK_NUMPAD_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: {
      const int step = keyCode == WXK_UP || keyCode == WXK_NUMPAD_UP ? -1 : 1;
      int from = currentRow;
      // Without a current row the keys move from the header of the current group, so Down goes to
      // its first item if it is open.
      if (from == -1) {
        const int current = GetCurrentGroup();
        if (current < 0) return true;
        from = CountRows(current);
      }
      const int row = from + step;
      if (row < 0 || row > last) return true;
      if (!shift) {
        ClearSelection();
        SetRowSelected(row, true);
      } else if (IsRowSelected(row)) {
        // Going back over selected rows with Shift shrinks the selection: with rows 3 to 5
        // selected and 5 current, Up deselects 5 and moves to 4.
        if (currentRow >= 0) SetRowSelected(currentRow, false);
      } else {
        SetRowSelected(row, true);
      }
      currentRow = row;
      EnsureRowVisible(row);
      NotifySelection();
      return true;
    }
    default: return false;
  }
  if (target < 0) return true;  // no rows
  if (shift)
    SelectRange(target, false);
  else
    SelectOnly(target);
  EnsureRowVisible(target);
  // This is set last because SelectRange above still needs the old row as the start of its range.
  currentRow = target;
  return true;
}

int CNGroupedListModel::GetScrollPixels() const {
  // Both ways of scrolling come out in pixels here, so RowRect and FindTipTarget need not tell
  // them apart.
  return (style & kStyleVScroll) ? GetScrollRow() * rowHeight : scrollOffset;
}

void CNGroupedListModel::FindTipTarget(int y, int& group, int& item) const {
  group = item = -1;
  if (y < firstRowY) return;
  // With firstRowY 20, 30 pixels scrolled and rows of 15, a mouse at y 52 is on row 62 / 15, which
  // is 4.
  const int row = (y - firstRowY + GetScrollPixels()) / RowHeightOrOne();
  int g, i;
  RowToGroupItem(row, g, i);
  if (g >= int(groups.size())) return;
  if (i < 0 && groups[g].expanded) return;  // the header of an open group
  group = g;
  item = i;
}

int CNGroupedListModel::GetVisibleRowCount() const { return fixedHeight / RowHeightOrOne(); }

// Scrolls as little as needed: up until the row is the first one shown, or down until it is the
// last. With top row 10 and 8 visible rows, row 18 scrolls to 11, while row 17 asks for 10 and so
// stays put.
void CNGroupedListModel::EnsureRowVisible(int row) {
  if (row < 0) return;
  const int top = GetScrollRow();
  const int visible = GetVisibleRowCount();
  if (row < top)
    ScrollToRow(row);
  else if (row >= top + visible - 1)
    ScrollToRow(std::max(0, row - visible + 1));
}
