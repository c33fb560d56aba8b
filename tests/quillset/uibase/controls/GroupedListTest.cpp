// The grouped list window: clicks, keys, focus, arrow buttons, tool tips and
// the list-view answers, with the reports its parent receives.
#include <cstring>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "tests/support/ReaderWalk.h"
#include "tests/support/WindowChecks.h"
#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/ReaderName.h"

using namespace uitest;

// Events made by the helpers go straight to the list's handler and are finished when the call
// returns, so a test can check the result on the next line. Tests that use the simulator or real
// keys go through the event loop and have to wait instead.
class GroupedList : public WindowTest {
 protected:
  // The customisation dialog's list: multiple selection, check marks,
  // scrolling by rows.
  CNVerticalHeaderCtrl* MakeList(int style = 0x63) {
    // The panel is the parent, so it owns the list and destroys it; the tests don't delete it.
    auto* list = new CNVerticalHeaderCtrl(panel, 900, wxPoint(10, 10), wxSize(160, 280), style);
    list->textColour = *wxBLACK;
    list->AddGroup("media", "Media", true);
    list->AddGroup("layout", "Layout", false);
    list->AddGroup("finish", "Finishing", true);
    list->AddItem("Media", "Paper size", "size");
    list->AddItem("Media", "Paper type", "type");
    list->AddItem("Layout", "N-up", "nup");
    list->AddItem("Layout", "Booklet", "booklet");
    list->AddItem("Finishing", "Staple", "staple");
    list->AddItem("Finishing", "Punch", "punch");
    // Comes after the rows are added, since the scrollable size depends on how many are shown, and
    // before the window is shown and settled.
    list->UpdateVirtualSize(list->style);
    ShowAndSettle();
    return list;
  }
  // Rows: 0 Media, 1 Paper size, 2 Paper type, 3 Layout, 4 Finishing, 5 Staple, 6 Punch.
  void Click(CNVerticalHeaderCtrl* list, int row, bool shift = false, bool ctrl = false) {
    wxMouseEvent e(wxEVT_LEFT_DOWN);
    // Aims at the middle of the row, counted from the top of the view, so the row number is right
    // while the list is not scrolled.
    e.m_y = row * list->rowHeight + list->rowHeight / 2;
    e.m_x = 40;
    e.SetShiftDown(shift);
    e.SetControlDown(ctrl);
    list->GetEventHandler()->ProcessEvent(e);
  }
  void Key(CNVerticalHeaderCtrl* list, int code, bool shift = false) {
    wxKeyEvent e(wxEVT_CHAR);
    e.m_keyCode = code;
    e.SetShiftDown(shift);
    list->GetEventHandler()->ProcessEvent(e);
  }
  // Takes a pixel position instead of a row, so that a test can choose the spot within a row.
  void Hover(CNVerticalHeaderCtrl* list, int y) {
    wxMouseEvent e(wxEVT_MOTION);
    e.m_x = 40;
    e.m_y = y;
    list->GetEventHandler()->ProcessEvent(e);
  }
  // Returns flat indices, which count the two hidden items of Layout: Staple is row 5 but flat 7,
  // Punch row 6 but flat 8. Click takes rows, so the two numbers differ below Layout.
  static std::vector<int> Selected(CNVerticalHeaderCtrl* list) {
    wxArrayInt out;
    list->GetSelections(out);
    return std::vector<int>(out.begin(), out.end());
  }
};

TEST_F(GroupedList, ClicksSelectAndReportToTheParent) {
  auto* list = MakeList();
  EventLog& changes = Log(wxEVT_LISTBOX);
  Click(list, 1);
  EXPECT_EQ(Selected(list), std::vector<int>{1});
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes.ids[0], 0);
  // Rows 0 to 4 plus the hidden N-up and Booklet put Staple at flat index 7. The click also makes
  // Staple the anchor for the Shift-click that follows.
  Click(list, 5, false, true);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 7})) << "flat index of Staple counts Layout's items";
  EXPECT_EQ(changes.size(), 3u) << "a Ctrl-click reports twice";
  // The range runs over rows 2 to 5, of which 3 and 4 are headers, leaving Paper type and Staple.
  // Paper size is outside it and is dropped.
  Click(list, 2, true);
  EXPECT_EQ(Selected(list), (std::vector<int>{2, 7})) << "Shift: from the anchor (Staple) up, headers skipped";
  EXPECT_EQ(changes.size(), 5u);
  Click(list, 4);
  EXPECT_EQ(list->GetCurrentGroup(), 2) << "a header click makes its group current";
  EXPECT_EQ(changes.size(), 5u) << "and reports nothing";
  wxBitmap tick(10, 10);
  {
    // The inner block ends the DC before the bitmap is handed to the list, since a bitmap should
    // not be drawn while it is still selected into a memory DC.
    wxMemoryDC dc(tick);
    dc.SetBackground(*wxGREEN_BRUSH);
    dc.Clear();
  }
  list->checkBitmap = tick;
  list->Refresh();
  SaveScreenshot(list, "grouped_list_selection");
}

TEST_F(GroupedList, FocusSpaceAndArrowKeys) {
  auto* list = MakeList();
  EventLog& changes = Log(wxEVT_LISTBOX);
  Key(list, WXK_SPACE);
  EXPECT_TRUE(list->groups[0].expanded) << "no current group: Space does nothing";
  // Focus is what gives the list a current group; before it, Space had nothing to fold. The event
  // is sent by hand, so this does not depend on the window really getting the focus.
  wxFocusEvent focus(wxEVT_SET_FOCUS);
  list->GetEventHandler()->ProcessEvent(focus);
  EXPECT_EQ(list->GetCurrentGroup(), 0);
  // Starts from the header of group 0, so the first Down lands on row 1, and Shift with the second
  // extends to row 2. Each of the two keys reports once.
  Key(list, WXK_DOWN);
  Key(list, WXK_DOWN, true);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 2}));
  EXPECT_EQ(changes.size(), 2u);
  // Moving through the items left group 0 current, so Space folds that group and its two rows go:
  // 7 - 2 = 5.
  Key(list, WXK_SPACE);
  EXPECT_FALSE(list->groups[0].expanded);
  EXPECT_FALSE(list->GetGroupButton(0)->IsExpanded()) << "the arrow follows";
  EXPECT_TRUE(Selected(list).empty()) << "collapsing dropped the selection";
  EXPECT_EQ(list->GetRowCount(), 5);
  // The last row is now row 4, but the flat index is still 8, as the items of both collapsed
  // groups count.
  Key(list, WXK_END);
  EXPECT_EQ(Selected(list), std::vector<int>{8});
  wxFocusEvent blur(wxEVT_KILL_FOCUS);
  list->GetEventHandler()->ProcessEvent(blur);
  EXPECT_EQ(list->GetCurrentGroup(), -1);
  // Losing the focus cleared the current group, and getting it back starts at group 0 again
  // although the selected row is in group 2.
  list->GetEventHandler()->ProcessEvent(focus);
  EXPECT_EQ(list->GetCurrentGroup(), 0);
}

TEST_F(GroupedList, ArrowButtonTogglesAndTellsTheParentTheGroup) {
  auto* list = MakeList();
  std::vector<int> ids;
  std::vector<wxObject*> sources;
  // Bound on the panel, not on the list, to see what reaches the parent: the event carries the
  // group's index as its id and the list, not the arrow, as its source.
  panel->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
    ids.push_back(e.GetId());
    sources.push_back(e.GetEventObject());
  });
  // The sizer's minimum height is what the scrolling goes by, so it has to equal the height of the
  // rows and follow when a group is folded or expanded.
  const int heightBefore = list->GetSizer()->GetMinSize().y;
  EXPECT_EQ(heightBefore, list->GetTotalHeight());
  CNBitmapExpandButton* arrow = list->GetGroupButton(1);
  ASSERT_TRUE(arrow);
  // The button must be in its final place before its screen position is read, otherwise the
  // simulated click would miss it. Layout's header is row 3, hence the wait for that height.
  list->Refresh();
  // Painting places the buttons on their header rows.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return arrow->GetPosition().y == 3 * list->rowHeight + 1; }, 5000));
  wxUIActionSimulator sim;
  {
    const wxPoint target = arrow->GetScreenPosition() + wxPoint(4, 4);
    // The pointer moves asynchronously, so the test waits until it has arrived before pressing.
    sim.MouseMove(target);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return wxGetMousePosition() == target; }, 5000));
  }
  sim.MouseClick();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !ids.empty(); }, 5000));
  EXPECT_EQ(ids, std::vector<int>{1});
  EXPECT_EQ(sources[0], list);
  EXPECT_TRUE(list->groups[1].expanded);
  EXPECT_TRUE(arrow->IsExpanded());
  // Layout holds two items, so expanding it adds exactly two rows to the height.
  EXPECT_EQ(list->GetSizer()->GetMinSize().y, heightBefore + 2 * list->rowHeight) << "two more rows to scroll";
  SaveScreenshot(list, "grouped_list_expanded");
}

TEST_F(GroupedList, ToolTipsForCollapsedHeadersAndShortenedItems) {
  auto* list = MakeList();
  list->AddItem("Finishing", "A rather long finishing option that cannot fit", "long");
  const int rh = list->rowHeight;
  // One pixel into row 3, the collapsed Layout header.
  Hover(list, 3 * rh + 1);
  wxString tip = list->GetToolTipText();
  // Spaces are removed before comparing, so the check covers the items and the line breaks but not
  // any padding around the names.
  tip.Replace(" ", "");
  EXPECT_EQ(tip, "N-up\nBooklet") << "the collapsed group's items, one a line";
  EXPECT_EQ(list->tipGroup, 1);
  EXPECT_EQ(list->tipItem, -1);
  // Moving from a row with a tip to one without must take the old tip away, not just skip setting
  // a new one.
  Hover(list, 0 * rh + 1);
  EXPECT_EQ(list->GetToolTipText(), "") << "an expanded group's header";
  Hover(list, 1 * rh + 1);
  EXPECT_EQ(list->GetToolTipText(), "") << "an item that fits";
  // The added item follows Punch and is row 7. Its tip is the full text, because the drawn text is
  // cut short.
  Hover(list, 7 * rh + 1);
  EXPECT_EQ(list->GetToolTipText(), "A rather long finishing option that cannot fit");
  // Leaving clears the text and also the remembered target, so no row counts as being under the
  // pointer any more.
  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  list->GetEventHandler()->ProcessEvent(leave);
  EXPECT_EQ(list->GetToolTipText(), "");
  EXPECT_EQ(list->tipGroup, -1);
}

TEST_F(GroupedList, WithoutMultipleSelectionInputGoesToTheParent) {
  auto* list = MakeList(0x14);
  int parentClicks = 0;
  // Mouse events don't travel up to the parent by themselves in wxWidgets, so a count here shows
  // that the list passed the click on.
  panel->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) { ++parentClicks; });
  EventLog& changes = Log(wxEVT_LISTBOX);
  Click(list, 1);
  EXPECT_EQ(parentClicks, 1);
  for (int code : {int(WXK_DOWN), int(WXK_END), int(WXK_SPACE)}) {
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = code;
    list->GetEventHandler()->ProcessEvent(key);
  }
  wxKeyEvent letter(wxEVT_CHAR);
  letter.m_keyCode = 'x';
  // ProcessEvent returns false when no handler kept the event, which is how skipped keys show.
  EXPECT_FALSE(list->GetEventHandler()->ProcessEvent(letter)) << "keys are skipped";
  EXPECT_TRUE(list->groups[0].expanded);
  EXPECT_TRUE(Selected(list).empty());
  EXPECT_EQ(changes.size(), 0u);
}

TEST_F(GroupedList, HeaderRoleHidesButtonsAboveTheClipLine) {
  auto* list = MakeList(0x14);
  // The owner sets the geometry here. Buttons then sit at x 3 and at 24 + row * 20 + 3: header 0
  // at 27, and Finishing, which is row 4, at 107.
  list->rowHeight = 20;
  list->firstRowY = 24;
  list->clipTop = 24;
  list->PositionButtons();
  EXPECT_EQ(list->GetGroupButton(0)->GetPosition(), wxPoint(3, 27));
  EXPECT_EQ(list->GetGroupButton(2)->GetPosition(), wxPoint(3, 24 + 4 * 20 + 3));
  // Header 0 now starts at 24 - 10 = 14, above the clip line at 24, so its button is moved to -20,
  // out of view. Layout, in row 3, just moves up by 10 to 77.
  list->scrollOffset = 10;  // the first header is half under the clip line
  list->PositionButtons();
  EXPECT_EQ(list->GetGroupButton(0)->GetPosition(), wxPoint(3, -20));
  EXPECT_EQ(list->GetGroupButton(1)->GetPosition(), wxPoint(3, 24 + 60 - 10 + 3));
  list->SetScrollOffset(0);
  EXPECT_EQ(list->scrollOffset, 0);
  list->SetFont(list->GetFont());
  EXPECT_EQ(list->rowHeight, 20) << "the same font keeps the owner's row height";
  wxFont large = list->GetFont();
  large.SetPointSize(large.GetPointSize() * 2);
  // A font that really differs makes the list measure its row height again, replacing the owner's
  // 20; the owner has to set its own value once more afterwards, as is done below.
  list->SetFont(large);
  EXPECT_EQ(list->rowHeight, GetCharHeightForWindow(list));
  EXPECT_NE(list->rowHeight, 20);
  list->rowHeight = 20;
  list->SetSize(300, 50);
  // The size is read after a few rounds of event handling, so the list has dealt with the resize
  // by then.
  for (int i = 0; i < 3; ++i) qvtest::PumpEvents();
  EXPECT_EQ(list->GetSize(), wxSize(160, 280)) << "the list keeps its size";
  SaveScreenshot(list, "grouped_list_header_role");
}

TEST_F(GroupedList, ListViewQueriesAnswerFromTheRows) {
  auto* list = MakeList();
  Click(list, 2);
  // The first element goes in as 32, the length of the array, and is overwritten by the text that
  // comes back.
  char16_t name[32] = {32};
  EXPECT_EQ(SendAutlQuery(list, autl::MessageId(), 100, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"ExpandListCtrl");
  // Headers count as rows, the items of the collapsed group don't: three headers and four shown
  // items.
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetItemCount, 0, 0), 7);
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetSelectedCount, 0, 0), 1);
  // There is no separate header window to name, yet the list itself answers the header's item
  // count with one column.
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetHeader, 0, 0), 0);
  EXPECT_EQ(SendAutlQuery(list, autl::kHdmGetItemCount, 0, 0), 1);
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmIsRowEntry, 1, 0), 1);
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmIsRowEntry, 0, 0), 0) << "a header";
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmIsRowEntry, 7, 0), 0);
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmHasRow, 6, 0), 1);
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmHasRow, 7, 0), 0);

  // Bits 24 and 25 mark headers, the second one just when expanded. They come back although the
  // mask 0xFF does not cover them; the selected bit, in contrast, is filtered by the mask.
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetItemState, 3, 0xFF), (1 << 24)) << "collapsed header";
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetItemState, 0, 0xFF), (1 << 24) | (1 << 25)) << "expanded header";
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetItemState, 2, autl::kLvisSelected), 2);
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetItemState, 2, autl::kLvisFocused), 0) << "masked";
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetItemState, 9, 0xFF), 0);

  autl::Rect32 r{};
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetItemRect, 2, 0, &r, sizeof r), 1);
  EXPECT_EQ(r.top, 2 * list->rowHeight);
  EXPECT_EQ(r.bottom - r.top, list->rowHeight);
  EXPECT_EQ(r.right, list->GetClientSize().x);
  // A buffer even one byte short is refused instead of being partly filled.
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetItemRect, 2, 0, &r, sizeof r - 1), 0) << "record too small";
  // The record carries the request in and the rectangle out, so it has to be filled again before
  // the next query.
  autl::Rect32 sub{4, 0, 0, 0};
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetSubItemRect, 3, 0, &sub, sizeof sub), 1);
  const wxWindow* arrow = list->GetGroupButton(1);
  EXPECT_EQ(sub.left, arrow->GetPosition().x);
  EXPECT_EQ(sub.right, arrow->GetPosition().x + arrow->GetSize().x) << "the arrow button's span";
  sub = autl::Rect32{0, 2, 0, 0};
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetSubItemRect, 3, 0, &sub, sizeof sub), 0) << "sub-item 2";

  // The text buffer directly follows the item in one block, and the whole block is passed, so the
  // answer can write both.
  struct {
    autl::ListViewItem item;
    char16_t text[8];
  } record{};
  record.item.mask = 1 | 8;
  // The row is named inside the record; the query's own first argument stays 0.
  record.item.item = 3;
  record.item.stateMask = 0xFF;
  record.item.textMax = 8;
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetItemW, 0, 0, &record, sizeof record), 1);
  EXPECT_EQ(std::u16string(record.text), u"Layout");
  EXPECT_EQ(record.item.state, 1u << 24);
  record.item.item = 1;
  // Room for six characters includes the closing zero, so five remain of the text.
  record.item.textMax = 6;  // "Paper size" is cut to fit
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetItemW, 0, 0, &record, sizeof record), 1);
  EXPECT_EQ(std::u16string(record.text), u"Paper");
  // Past the last row the query is answered with 0.
  record.item.item = 40;
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetItemW, 0, 0, &record, sizeof record), 0);

  struct {
    autl::ListViewColumn column;
    char16_t text[16];
  } column{};
  column.column.mask = 1 | 2 | 4;
  column.column.textMax = 16;
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetColumnW, 0, 0, &column, sizeof column), 1);
  EXPECT_EQ(std::u16string(column.text), u"Group");
  EXPECT_EQ(column.column.format, 2);
  EXPECT_EQ(column.column.width, 0);
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetColumnW, 1, 0, &column, sizeof column), 0) << "column 1 passed on";
}

TEST_F(GroupedList, DeletingSelectedRowsFromTheWindow) {
  auto* list = MakeList();
  list->AddItem("Media", "Paper size", "size-2");  // the same text again
  // Index 9 is past the end, so each call appends a line of cells: first for item 0, second for
  // item 1, third for the item about to be deleted.
  for (const char* cell : {"first", "second", "third"}) list->SetItemCells(0, 9, {cell}, {true});
  Click(list, 3);  // the second "Paper size"
  wxArrayInt chosen;
  ASSERT_EQ(list->GetSelections(chosen), 1);
  // GetSelections and DeleteRows both use flat indices, so the selection can be passed on as it
  // is. Looking the item up by its text would hit the first Paper size instead.
  list->DeleteRows(chosen);
  ASSERT_EQ(list->groups[0].items.size(), 2u);
  EXPECT_EQ(list->groups[0].items[0].key, "size") << "the first item of that text stays";
  EXPECT_EQ(list->groups[0].items[1].key, "type");
  ASSERT_EQ(list->groups[0].cellTexts.size(), 2u) << "its cells went with it";
  EXPECT_EQ(list->groups[0].cellTexts[0][0], "first");
  EXPECT_EQ(list->groups[0].cellTexts[1][0], "second");
  EXPECT_EQ(list->currentRow, -1);
  list->Clear();
  EXPECT_EQ(list->GetRowCount(), 0);
  // The arrow buttons go with their groups, so a pointer kept from before Clear must not be used
  // afterwards.
  EXPECT_EQ(list->GetGroupButton(0), nullptr);
}

TEST_F(GroupedList, KeysScrollTheRowsIntoView) {
  auto* list = MakeList();
  for (int i = 0; i < 40; ++i) list->AddItem("Finishing", wxString::Format("Option %d", i), "");
  // The list grew to 47 rows after MakeList had set the size, so the scrollable height has to be
  // brought up to date before the keys scroll.
  list->UpdateVirtualSize(list->style);
  ShowAndSettle();
  wxFocusEvent focus(wxEVT_SET_FOCUS);
  list->GetEventHandler()->ProcessEvent(focus);
  const int last = list->GetRowCount() - 1;
  Key(list, WXK_END);
  EXPECT_GT(list->GetScrollRow(), 0);
  EXPECT_LT(last, list->GetScrollRow() + list->GetVisibleRowCount()) << "the last row is in view";
  EXPECT_EQ(SendAutlQuery(list, autl::kLvmGetTopIndex, 0, 0), list->GetScrollRow());
  autl::Rect32 r{};
  ASSERT_EQ(SendAutlQuery(list, autl::kLvmGetItemRect, last, 0, &r, sizeof r), 1);
  // Rectangles are relative to the view, not to the whole list: the first visible row is at 0, so
  // the scroll row is subtracted.
  EXPECT_EQ(r.top, (last - list->GetScrollRow()) * list->rowHeight) << "rows are placed in the view";
  Key(list, WXK_HOME);
  EXPECT_EQ(list->GetScrollRow(), 0);
  SaveScreenshot(list, "grouped_list_scrolled");
}

TEST_F(GroupedList, ARealClickSelectsAndTakesTheFocus) {
  auto* list = MakeList();
  EventLog& changes = Log(wxEVT_LISTBOX);
  // Uses the system's pointer instead of an event sent to the handler, which also tests that the
  // click reaches the window and gives it the focus.
  wxUIActionSimulator sim;
  {
    const wxPoint target = list->ClientToScreen(wxPoint(60, list->rowHeight * 2 + list->rowHeight / 2));
    sim.MouseMove(target);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return wxGetMousePosition() == target; }, 5000));
  }
  sim.MouseClick();
  // Waits for the report, since the click arrives through the event loop; the focus is awaited
  // separately below.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return changes.size() == 1; }, 5000));
  EXPECT_EQ(Selected(list), std::vector<int>{2});
  EXPECT_EQ(list->currentRow, 2);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return wxWindow::FindFocus() == list; }, 5000));
}

TEST_F(GroupedList, TabReachesTheListAndLeavesIt) {
  auto* list = MakeList();
  // The x position of 200 keeps the buttons clear of the list, which ends at 10 + 160 = 170. Both
  // are made after the list, and so follow it in the Tab order.
  auto* before = new wxButton(panel, wxID_ANY, "Before", wxPoint(200, 10));
  auto* after = new wxButton(panel, wxID_ANY, "After", wxPoint(200, 60));
  // The list comes first among the panel's windows.
  ShowAndSettle();
  ASSERT_TRUE(qvtest::FocusWithKeyboard(after));
  // Tab from the last button wraps round to the list and then goes to Before. The second walk runs
  // backwards: from Before to the list and round to After.
  EXPECT_TRUE(qvtest::WalkTab({{list, "grouped list"}, {before, "Before"}}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(before));
  EXPECT_TRUE(qvtest::WalkTab({{list, "grouped list"}, {after, "After"}}, false));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(list));
  EXPECT_TRUE(qvtest::SaveScreenshot(list, "uibase", "cnverticalheaderctrl", "focused"));
}

// A screen reader, over the bus, on the list a person reaches by Tab: it is
// named and has a row per header and shown item, none selected; as Down and
// Shift+Down move the selection, it hears each new row become the active
// descendant and take the focus, and the selection change; Space folds the
// group: the reader reads its rows again, the header said collapsed.
TEST_F(GroupedList, AReaderHearsTheRowsAndTheSelectionAsTheKeysMoveIt) {
  auto* list = MakeList();
  qvui::SetReaderName(list, "Available Shortcuts");
  // Real keyboard focus makes the first group current, which is where the first Down starts.
  ASSERT_TRUE(qvtest::FocusWithKeyboard(list));
  const std::vector<wxString> rows = {"Media", "Paper size", "Paper type", "Layout", "Finishing", "Staple", "Punch"};
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Available Shortcuts", rows, -1));
  // Listening covers just the two key presses in the callback, so what was said when the list took
  // the focus is not mixed in.
  const std::vector<qvtest::ReaderEvent> heard = qvtest::ListenOverTheBus([] {
    qvtest::PressKey(WXK_DOWN);
    qvtest::PressKey(WXK_DOWN);
  });
  const qvtest::HeardOnList on = qvtest::HeardOf(heard, "Available Shortcuts");
  EXPECT_EQ(on.active, (std::vector<wxString>{"Paper size", "Paper type"}));
  EXPECT_EQ(on.focused, (std::vector<wxString>{"Paper size", "Paper type"}));
  EXPECT_EQ(on.selected, (std::vector<wxString>{"Paper size", "Paper type"}));
  EXPECT_EQ(on.selections, 2);
  // The last argument is the row expected to be selected: 2 for Paper type, and -1 for none, as
  // before the keys and after folding.
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Available Shortcuts", rows, 2));
  qvtest::PressKey(WXK_SPACE);
  ASSERT_FALSE(list->groups[0].expanded);
  EXPECT_TRUE(qvtest::CheckFocusedListOverTheBus("Available Shortcuts",
                                                 {"Media", "Layout", "Finishing", "Staple", "Punch"}, -1));
  // Starts false, so the check also fails when no list item named Media is found. The header must
  // say collapsed and must no longer say expanded.
  bool collapsed = false;
  for (const qvtest::ReaderObject& o : qvtest::ReadWindowOverTheBus(list))
    if (o.role == "list item" && o.name == "Media") collapsed = o.Has("collapsed") && !o.Has("expanded");
  EXPECT_TRUE(collapsed) << "the folded group's header";
}
