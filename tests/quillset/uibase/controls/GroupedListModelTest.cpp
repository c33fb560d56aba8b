// The grouped list's rows, flat indices, selection, deletion and input rules,
// without a window.
#include <gtest/gtest.h>

#include "quillset/uibase/controls/GroupedListModel.h"

namespace {

// The model with its view kept by the model and its reports counted.
class CountingModel : public CNGroupedListModel {
 public:
  using CNGroupedListModel::CNGroupedListModel;
  // Counts the model's selection reports, so a test can tell a call that changes nothing from one
  // that reports.
  void NotifySelection() override { ++notified; }
  int notified = 0;
};

// Groups of 2, 0 and 3 items; the first and third expanded.
void FillThreeGroups(CNGroupedListModel& m) {
  // Gives eight rows: 0 Paper, 1 Plain, 2 Coated, 3 Empty, 4 Finishing, 5 Staple, 6 Punch, 7 Fold.
  // The row numbers in the tests below come from this list, so a change here shifts them.
  m.AddGroup("k0", "Paper", true);
  m.AddGroup("k1", "Empty", false);
  m.AddGroup("k2", "Finishing", true);
  m.AddItem("Paper", "Plain", "plain");
  m.AddItem("Paper", "Coated", "coated");
  m.AddItem("Finishing", "Staple", "staple");
  // The empty key is needed by the lookup test, which finds this item by its text instead.
  m.AddItem("Finishing", "Punch", "");
  m.AddItem("Finishing", "Fold", "fold");
}

// Keeps order, duplicates and out-of-range values as given, so DeleteRows has to cope with them
// itself.
wxArrayInt Flat(std::initializer_list<int> indices) {
  wxArrayInt out;
  for (int i : indices) out.push_back(i);
  return out;
}

// The numbers are flat indices, which also count the items of collapsed groups. With
// FillThreeGroups they equal row numbers while groups 0 and 2 are expanded, because the collapsed
// group 1 is empty.
std::vector<int> Selected(const CNGroupedListModel& m) {
  wxArrayInt out;
  m.GetSelections(out);
  return std::vector<int>(out.begin(), out.end());
}

}  // namespace

TEST(GroupedListModel, RowsMapToGroupsAndItems) {
  CNGroupedListModel m;
  FillThreeGroups(m);
  EXPECT_EQ(m.GetRowCount(), 8);
  // The argument is a number of groups, counted from the first: groups 0 and 1 have 3 + 1 = 4
  // rows. Zero and negative counts give 0.
  EXPECT_EQ(m.CountRows(2), 4);
  EXPECT_EQ(m.CountRows(0), 0);
  EXPECT_EQ(m.CountRows(-3), 0);
  struct Case {
    int row, group, item;
  } cases[] = {{0, 0, -1}, {2, 0, 1}, {3, 1, -1}, {4, 2, -1}, {5, 2, 0}, {7, 2, 2}, {8, 3, -1}, {-1, 3, -1}};
  for (const Case& c : cases) {
    // Starting at -9 shows that both outputs are written even for a row outside the list, which
    // gives the group count, 3, and item -1.
    int g = -9, i = -9;
    m.RowToGroupItem(c.row, g, i);
    EXPECT_EQ(g, c.group) << "row " << c.row;
    EXPECT_EQ(i, c.item) << "row " << c.row;
  }
  // The limits here are the running row totals 3, 4 and 8, each still belonging to its group: 3
  // gives group 0, although RowToGroupItem puts row 3 in group 1. The two calls therefore can't be
  // fed the same number.
  EXPECT_EQ(m.GroupOfRow(0), 0);
  EXPECT_EQ(m.GroupOfRow(3), 0);
  EXPECT_EQ(m.GroupOfRow(4), 1);
  EXPECT_EQ(m.GroupOfRow(8), 2);
  EXPECT_EQ(m.GroupOfRow(9), -1);
}

TEST(GroupedListModel, LookupByTitleTextAndKey) {
  CNGroupedListModel m;
  FillThreeGroups(m);
  EXPECT_EQ(m.FindGroup("Finishing"), 2);
  EXPECT_EQ(m.FindGroup("finishing"), -1);
  // The group argument goes in as the place to start the search and comes back as the group found,
  // so it is set again before each later call.
  int g = 0;
  EXPECT_EQ(m.FindItemRow("Punch", g), 6);
  EXPECT_EQ(g, 2);
  g = 2;
  EXPECT_EQ(m.FindItemRow("Punch", g), 2) << "counted from the given group's header";
  // The search runs forward from the given group and does not wrap: Plain is in group 0 and is
  // missed from group 2.
  g = 2;
  EXPECT_EQ(m.FindItemRow("Plain", g), -1);
  m.ToggleGroup(0);
  g = 0;
  EXPECT_EQ(m.FindItemRow("Coated", g), 2) << "a collapsed group's item is found where it would be";
  // Punch has an empty key, so its text is compared instead, and that comparison is
  // case-sensitive.
  EXPECT_EQ(m.FindItemIndex("punch", 2), -1);
  EXPECT_EQ(m.FindItemIndex("Punch", 2), 1) << "an item without a key is found by its text";
  EXPECT_EQ(m.FindItemIndex("fold", 2), 2);
  EXPECT_EQ(m.FindItemIndex("fold", 7), -1);
  EXPECT_TRUE(m.HasFirstItemKey());
}

TEST(GroupedListModel, AddItemWithoutTextStillMakesTheGroup) {
  CNGroupedListModel m;
  m.AddItem("Layout", "", "k");
  ASSERT_EQ(m.groups.size(), 1u);
  EXPECT_TRUE(m.groups[0].items.empty());
  EXPECT_TRUE(m.groups[0].expanded);
  EXPECT_TRUE(m.groups[0].key.empty());
  EXPECT_FALSE(m.HasFirstItemKey());
  // The group already exists, so this fills it instead of adding a second one.
  m.AddItem("Layout", "2-up", "");
  EXPECT_FALSE(m.HasFirstItemKey()) << "the first item has no key";
}

TEST(GroupedListModel, FlatIndicesNameEntriesByPosition) {
  CNGroupedListModel m;
  FillThreeGroups(m);
  m.AddItem("Empty", "Plain", "plain-2");  // the same text as an item of group 0
  // Adding an item to an existing group leaves it collapsed; the toggle is what shows it.
  m.ToggleGroup(1);                        // expanded now
  // Flat: 0 Paper, 1 Plain, 2 Coated, 3 Empty, 4 Plain(2), 5 Finishing, 6..8 items.
  EXPECT_EQ(m.GetFlatRowText(0), "Paper") << "a header's index names its title";
  EXPECT_EQ(m.GetFlatRowEntry(4), std::make_pair(wxString("plain-2"), wxString("Plain")))
      << "the second item of that text, not the first";
  EXPECT_EQ(m.GetFlatRowEntry(3), std::make_pair(wxString("k1"), wxString("Empty")));
  EXPECT_EQ(m.GetFlatRowText(8), "Fold");
  EXPECT_EQ(m.GetFlatRowText(9), "");
  EXPECT_EQ(m.GetFlatRowText(-1), "");
  // With group 0 collapsed, visible row 2 is the Plain of group 1, but flat index 2 is still
  // Coated. Flat indices survive folding; row numbers don't.
  m.ToggleGroup(0);
  EXPECT_EQ(m.GetFlatRowText(2), "Coated") << "items of collapsed groups keep their indices";
}

TEST(GroupedListModel, DeleteRowsRemovesTheNamedItemsWithTheirData) {
  CNGroupedListModel m(CNGroupedListModel::kStyleMultiSelect);
  m.AddGroup("", "A", true);
  m.AddGroup("", "B", true);
  for (const char* t : {"Same", "Other", "Same"}) m.AddItem("A", t, "");
  m.AddItem("B", "Last", "");
  // Every item gets values of its own in the parallel arrays, so an array that deletion forgets,
  // or cuts at the wrong place, shows up below. The third item is the one marked true.
  for (int i = 0; i < 3; ++i) {
    m.SetItemCells(0, i, {wxString::Format("cell%d", i)}, {i == 2});
    m.groups[0].itemData[i] = 10 + i;
  }
  m.SetFlagSet(0, 0, {false, false, true});
  m.SetRowSelected(3, true);  // the second "Same"
  m.currentRow = 3;
  // Flat: 0 A, 1 Same, 2 Other, 3 Same, 4 B, 5 Last. Header 4 comes before 3 in
  // processing order, and 3 is named twice.
  m.DeleteRows(Flat({3, 4, 3, 99}));
  ASSERT_EQ(m.groups[0].items.size(), 2u);
  EXPECT_EQ(m.groups[0].items[0].text, "Same");
  EXPECT_EQ(m.groups[0].items[1].text, "Other");
  EXPECT_EQ(m.groups[1].items.size(), 1u) << "headers are not deleted";
  EXPECT_EQ(m.groups[0].selected, (std::vector<bool>{false, false})) << "the deleted item's flag went with it";
  EXPECT_EQ(m.groups[0].itemData, (std::vector<int>{10, 11}));
  ASSERT_EQ(m.groups[0].cellTexts.size(), 2u);
  EXPECT_EQ(m.groups[0].cellTexts[1][0], "cell1");
  EXPECT_EQ(m.groups[0].cellFlags[1], std::vector<bool>{false});
  EXPECT_EQ(m.groups[0].flagSets[0], (std::vector<bool>{false, false}));
  // The anchor was the deleted row, so it is cleared instead of being left on whatever moves into
  // its place.
  EXPECT_EQ(m.currentRow, -1);

  // Both indices refer to the list as it was before the call. Removing 1 first and then looking up
  // 2 afresh would hit header B and leave Other behind.
  m.DeleteRows(Flat({1, 2}));
  EXPECT_TRUE(m.groups[0].items.empty());
  EXPECT_EQ(m.GetRowCount(), 3);
}

TEST(GroupedListModel, CellsNumbersAndFlagSets) {
  CNGroupedListModel m;
  FillThreeGroups(m);
  EXPECT_FALSE(m.SetItemCells(0, 0, {"a", "b"}, {true, false})) << "appended";
  EXPECT_TRUE(m.SetItemCells(0, 0, {"c", "d"}, {false, true})) << "replaced";
  // The column comes before the item here, while SetItemCells takes the item directly after the
  // group. This changes column 1 of item 0, so its cells become c and e.
  m.SetItemCell(0, 1, 0, "e", false);
  m.SetItemCell(0, 5, 0, "x", true);  // no such column
  m.SetItemCell(-1, 0, 0, "x", true);
  wxString text;
  // Starts true so that the false read back below must have been written by GetItemCell.
  bool flag = true;
  ASSERT_TRUE(m.GetItemCell(0, 1, 0, text, flag));
  EXPECT_EQ(text, "e");
  EXPECT_FALSE(flag);
  EXPECT_FALSE(m.GetItemCell(0, 2, 0, text, flag));
  EXPECT_FALSE(m.GetItemCell(0, 0, 1, text, flag)) << "the item has no cells";
  std::vector<wxString> texts;
  std::vector<bool> flags;
  m.GetItemCells(0, 0, texts, flags);
  EXPECT_EQ(texts, (std::vector<wxString>{"c", "e"}));

  m.SetFlagSet(2, 0, {false, true, false});
  m.SetFlagSet(2, 7, {true});  // appended as set 1
  // Set 0 becomes false, true, true, which rows 5, 6 and 7 then show as items 0, 1 and 2 of group
  // 2.
  m.SetFlag(2, 0, 2, true);
  m.SetFlag(2, 0, 3, true);  // past the set
  EXPECT_TRUE(m.GetRowFlag(6, 0));
  EXPECT_TRUE(m.GetRowFlag(7, 0));
  EXPECT_FALSE(m.GetRowFlag(5, 0));
  EXPECT_TRUE(m.GetRowFlag(5, 1));
  EXPECT_FALSE(m.GetRowFlag(6, 1)) << "past the set's size";
  EXPECT_FALSE(m.GetRowFlag(4, 0)) << "a header";
  EXPECT_FALSE(m.GetRowFlag(2, 0)) << "a group without sets";

  // One selection flag for three items: the list is filled up to the item count, so the per-item
  // arrays stay equally long.
  m.SetGroupItems(0, {{"x", "X"}, {"y", "Y"}, {"z", "Z"}}, {true}, {});
  EXPECT_EQ(m.groups[0].selected.size(), 3u);
  EXPECT_EQ(m.GetItemData(3), 0);
  m.groups[0].itemData[2] = 42;
  EXPECT_EQ(m.GetItemData(3), 42);
  EXPECT_EQ(m.GetItemData(0), 0) << "a header";
  m.Clear();
  EXPECT_EQ(m.GetRowCount(), 0);
}

TEST(GroupedListModel, SelectionRangesAndCollapsing) {
  CountingModel m(CNGroupedListModel::kStyleMultiSelect);
  FillThreeGroups(m);
  EXPECT_FALSE(m.IsRowSelected(0)) << "headers are never selected";
  m.SelectRange(6, false);
  EXPECT_EQ(Selected(m), std::vector<int>{6}) << "with nothing selected only the row";
  EXPECT_EQ(m.notified, 1);
  // SelectRange measures from currentRow and doesn't need a click to have set it, so the test
  // places the anchor by hand.
  m.currentRow = 6;
  m.SelectRange(1, false);
  EXPECT_EQ(Selected(m), (std::vector<int>{1, 2, 5, 6})) << "rows 1 to 6, headers skipped";
  m.currentRow = 2;
  // With true the range is added to what is selected: rows 2 to 5 cover just 2 and 5, yet 1 and 6
  // stay.
  m.SelectRange(5, true);
  EXPECT_EQ(Selected(m), (std::vector<int>{1, 2, 5, 6}));
  EXPECT_EQ(m.GetSelectedCount(), 4);

  m.ToggleGroup(2);
  EXPECT_EQ(Selected(m), (std::vector<int>{1, 2})) << "collapsing drops its items' selection";
  // Expanding again does not bring the dropped selection back.
  m.ToggleGroup(2);
  EXPECT_FALSE(m.IsRowSelected(5));
  m.SelectOnly(7);
  EXPECT_EQ(Selected(m), std::vector<int>{7});

  CNGroupedListModel single;
  FillThreeGroups(single);
  single.SetRowSelected(1, true);
  wxArrayInt out;
  EXPECT_EQ(single.GetSelections(out), 0) << "single-selection lists report none";
  // Without multiple selection the current group can't be set either, so it stays at -1.
  single.SetCurrentGroup(0);
  EXPECT_EQ(single.GetCurrentGroup(), -1);
}

TEST(GroupedListModel, ClicksSelectAndMoveTheCurrentGroup) {
  CountingModel m(CNGroupedListModel::kStyleMultiSelect);
  FillThreeGroups(m);
  m.ClickRow(4, false, false);
  EXPECT_EQ(m.GetCurrentGroup(), 2) << "a header makes its group current";
  EXPECT_EQ(m.notified, 0);
  m.ClickRow(5, true, false);
  EXPECT_EQ(Selected(m), std::vector<int>{5}) << "Shift with nothing selected: only that row";
  EXPECT_EQ(m.notified, 2);
  EXPECT_EQ(m.currentRow, -1) << "Shift keeps the anchor";
  m.ClickRow(1, false, false);
  EXPECT_EQ(m.currentRow, 1);
  // A Ctrl-click also moves the anchor, even when it deselects. After the second one row 5 is
  // unselected but still the anchor, so Shift on row 7 takes 5 to 7 and drops row 1.
  m.ClickRow(5, false, true);
  EXPECT_EQ(Selected(m), (std::vector<int>{1, 5}));
  m.ClickRow(5, false, true);
  EXPECT_EQ(Selected(m), std::vector<int>{1}) << "Ctrl inverts";
  m.ClickRow(7, true, false);
  EXPECT_EQ(Selected(m), (std::vector<int>{5, 6, 7})) << "from the last row clicked with Ctrl";
  m.ClickRow(20, false, false);
  EXPECT_EQ(m.GetCurrentGroup(), -1) << "past the end: no current group";
}

TEST(GroupedListModel, KeysMoveTheSelection) {
  CountingModel m(CNGroupedListModel::kStyleMultiSelect);
  FillThreeGroups(m);
  m.fixedHeight = 40;
  m.rowHeight = 10;  // four visible rows
  // The result says whether the key was consumed, not whether anything changed: Down is taken here
  // without moving anything.
  EXPECT_TRUE(m.HandleKey(WXK_DOWN, false));
  EXPECT_EQ(m.notified, 0) << "no anchor and no current group: nothing";
  EXPECT_TRUE(m.HandleKey(WXK_SPACE, false)) << "Space without a current group does nothing";
  EXPECT_TRUE(m.groups[0].expanded);
  // Gives Down a place to start from: with no anchor it moves from the header of the current
  // group, row 0, to row 1.
  m.SetCurrentGroup(0);
  EXPECT_TRUE(m.HandleKey(WXK_DOWN, false));
  EXPECT_EQ(Selected(m), std::vector<int>{1});
  EXPECT_EQ(m.currentRow, 1);
  m.HandleKey(WXK_NUMPAD_DOWN, true);
  EXPECT_EQ(Selected(m), (std::vector<int>{1, 2}));
  m.HandleKey(WXK_UP, true);
  EXPECT_EQ(Selected(m), std::vector<int>{1}) << "Shift back onto a selected row shrinks";
  EXPECT_EQ(m.currentRow, 1);
  m.HandleKey(WXK_UP, false);
  m.HandleKey(WXK_UP, false);
  EXPECT_EQ(m.currentRow, 0) << "the header row, the top";
  EXPECT_TRUE(Selected(m).empty());
  const int before = m.notified;
  m.HandleKey(WXK_UP, false);
  EXPECT_EQ(m.notified, before) << "no row above";

  m.HandleKey(WXK_END, false);
  EXPECT_EQ(Selected(m), std::vector<int>{7});
  // Four rows fit, so row 7 is the last one in view when the first is 7 - 4 + 1 = 4.
  EXPECT_EQ(m.GetScrollRow(), 4) << "the last row is brought into view";
  m.HandleKey(WXK_HOME, true);
  EXPECT_EQ(Selected(m), (std::vector<int>{1, 2, 5, 6, 7}));
  EXPECT_EQ(m.GetScrollRow(), 0);
  EXPECT_EQ(m.currentRow, 0);

  // Scrolled to 0 with four rows in view, the page ends at row 3, which is the Empty header: the
  // anchor can rest on a header although it is never selected.
  m.HandleKey(WXK_PAGEDOWN, false);
  EXPECT_EQ(m.currentRow, 3) << "the page's last row";
  EXPECT_FALSE(m.HandleKey('a', false));

  m.SetCurrentGroup(2);
  m.HandleKey(WXK_SPACE, false);
  EXPECT_FALSE(m.groups[2].expanded);
}

TEST(GroupedListModel, PageKeysJumpFurtherFromASelectedRow) {
  CNGroupedListModel m(CNGroupedListModel::kStyleMultiSelect);
  m.AddGroup("", "G", true);
  for (int i = 0; i < 20; ++i) m.AddItem("G", wxString::Format("Item %d", i), "");
  m.fixedHeight = 50;
  m.rowHeight = 10;  // five visible rows
  // Needs neither an anchor nor a current group, unlike Down, because the target comes from the
  // scroll position: 0 + 5 - 1 = 4.
  m.HandleKey(WXK_PAGEDOWN, false);
  EXPECT_EQ(m.currentRow, 4);
  EXPECT_EQ(m.GetScrollRow(), 0);
  // Row 4 is already selected, so the jump is a page less one row: 4 + 4 = 8, with the view
  // starting at 8 - 5 + 1 = 4. The old last row stays visible as the new first one.
  m.HandleKey(WXK_PAGEDOWN, false);
  EXPECT_EQ(m.currentRow, 8) << "the page's last row is selected: one page on";
  EXPECT_EQ(m.GetScrollRow(), 4);
  m.HandleKey(WXK_PAGEUP, false);
  EXPECT_EQ(m.currentRow, 4) << "first visible row, not selected";
  m.HandleKey(WXK_PAGEUP, false);
  EXPECT_EQ(m.currentRow, 0) << "selected: a page up, not below 0";
  m.HandleKey(WXK_END, false);
  EXPECT_EQ(m.currentRow, 20);
  // Header and 20 items make rows 0 to 20; the jump from 20 would reach 24 and is held at 20.
  m.HandleKey(WXK_PAGEDOWN, false);
  EXPECT_EQ(m.currentRow, 20) << "at most the last row";
}

TEST(GroupedListModel, TipTargets) {
  CNGroupedListModel m;
  FillThreeGroups(m);
  m.rowHeight = 10;
  m.firstRowY = 20;
  struct Case {
    int y, group, item;
  } cases[] = {{5, -1, -1}, {25, -1, -1}, {35, 0, 0}, {59, 1, -1}, {75, 2, 0}, {99, 2, 2}, {500, -1, -1}};
  for (const Case& c : cases) {
    // Starting at 9 shows that both outputs are reset to -1 when there is no target, as for an
    // expanded header at y 25. Rows follow from (y - 20) / 10, so 59 is row 3, the collapsed
    // header.
    int g = 9, i = 9;
    m.FindTipTarget(c.y, g, i);
    EXPECT_EQ(g, c.group) << "y " << c.y;
    EXPECT_EQ(i, c.item) << "y " << c.y;
  }
  // The offset is added before dividing: (35 - 20 + 40) / 10 gives row 5, the first item of group
  // 2.
  m.scrollOffset = 40;
  int g, i;
  m.FindTipTarget(35, g, i);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(i, 0) << "the owner's offset counts";
}
