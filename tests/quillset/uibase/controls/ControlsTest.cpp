// The query interface, the combo base, the drawn list, the popup host, the
// drop-down face and the relations a reader asks of a radio button.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <atk/atk.h>
#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "tests/quillset/uibase/controls/ButtonTestSupport.h"
#include "framework/DialogResult.h"
#include "tests/support/TestEnv.h"
#include "tests/support/WindowChecks.h"
#include "quillset/uibase/controls/ScreenPicture.h"
#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/BmpButton.h"
#include "quillset/uibase/controls/Calendar.h"
#include "quillset/uibase/controls/Combo.h"
#include "quillset/uibase/controls/GroupedList.h"
#include "quillset/uibase/controls/ImageCombo.h"
#include "quillset/uibase/controls/StaticBitmap.h"
#include "quillset/uibase/controls/VListBox.h"
#include "quillset/uibase/controls/ComboBase.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uibase/paint/ThemeColours.h"
#include "quillset/uibase/controls/Measure.h"
#include "quillset/uibase/controls/Popup.h"
#include "quillset/uibase/controls/ReaderName.h"
#include "quillset/uibase/controls/TextArrow.h"

using namespace uitest;

namespace {

// A choice over the combo base with the query template, as the drop-down
// combos are built.
class QueryCombo : public AUTLComboBoxT<QueryCombo, CNComboBoxBase> {
 public:
  // The width of 160 matches the button rectangle below, whose right edge is 140 + 20 = 160. The
  // info query further down reports exactly these two numbers.
  QueryCombo(wxWindow* parent, int id) { Create(parent, id, wxDefaultPosition, wxSize(160, 24)); }
  // The dropped state and the list window are plain fields, so a test sets them directly and the
  // queries answer from them without a popup being opened.
  bool AutlDropped() const { return dropped; }
  wxRect AutlButtonRect() const { return wxRect(140, 0, 20, 24); }
  wxWindow* AutlListWindow() const { return list; }
  bool dropped = false;
  wxWindow* list = nullptr;
};

// Answers the list queries from a real CNListBox. CNListBox is used directly, so what a query
// returns can be compared with the list's own selection, count and row height.
class QueryList : public AUTLListBoxT<QueryList, CNListBox> {
 public:
  using AUTLListBoxT::AUTLListBoxT;
  int AutlItemCount() const { return int(m_items.size()); }
  int AutlCurrentItem() const { return GetSelection(); }
  wxString AutlItemText(int i) const { return GetString(i); }
  int AutlTopIndex() const { return int(GetVisibleRowsBegin()); }
  // Places the item relative to the first visible row: with row 1 at the top, item 3 starts at
  // twice the item height. An item that is not visible returns false and leaves the rectangle as
  // it was.
  bool AutlItemRect(int i, wxRect& r) const {
    if (!IsRowVisible(size_t(i))) return false;
    r = wxRect(0, (i - int(GetVisibleRowsBegin())) * GetItemHeight(), GetClientSize().x, GetItemHeight());
    return true;
  }
};

// A panel with the query template laid over it. The class name test uses it to show that a panel
// does not answer the name query itself.
class MarkedPanel : public AUTLPanelT<MarkedPanel, UIBase_X> {};

// Copies up to the first zero unit, so the text must be terminated. Comparing strings rather than
// pointers makes the check look at the contents and print them on a mismatch.
std::u16string Units(const char16_t* text) { return std::u16string(text); }

}  // namespace

class Automation : public WindowTest {};

// Object 100 returns the class name. The first unit of the buffer is the capacity on the way in
// and the first letter on the way out, and the capacity counts the terminator: "ComboBox" has 8
// units, so 8 is refused and 9 is enough.
TEST_F(Automation, ClassNameCapacityIsTheBuffersFirstUnit) {
  // Serves only as the parent of the calendar in the table below.
  auto* popup = new CNPopup(panel, wxID_ANY);
  const struct {
    wxWindow* control;
    std::u16string name;
  } cases[] = {
      {new QueryCombo(panel, 700), u"ComboBox"},
      {new CNComboBox(panel, 701), u"ComboBox"},
      {new CNComboBoxImage(panel, 702), u"ComboBox"},
      {new CNVListBox(panel, 703), u"ListBox"},
      {new CBmpButton(panel, 704, wxBitmap(8, 8), wxSize(20, 20)), u"Button"},
      {new ZQNStaticBitmap(panel, 705, wxBitmap(8, 8)), u"Button"},
      {new CNVerticalHeaderCtrl(panel, 706, wxDefaultPosition, wxSize(100, 80), 0), u"ExpandListCtrl"},
      {new CNCalendarCtrl(popup, 707), u"ItemCtrl"},
  };
  const unsigned msg = autl::MessageId();
  for (const auto& c : cases) {
    const std::size_t length = c.name.size();
    // 32 units hold the longest name in the table, "ExpandListCtrl", with its terminator: 14 + 1 =
    // 15. The unit after it is still free to show whether anything was written too far.
    char16_t buffer[32];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    buffer[0] = char16_t(length);
    EXPECT_EQ(SendAutlQuery(c.control, msg, 100, 0, buffer, sizeof buffer), 0) << "no room for the terminator";
    EXPECT_EQ(buffer[1], u'#') << "nothing written";
    // The capacity is set again before each query in the loop that passes the buffer, because a
    // successful answer overwrites it with the first letter of the name.
    buffer[0] = char16_t(length + 1);
    EXPECT_EQ(SendAutlQuery(c.control, msg, 100, 0, buffer, sizeof buffer), 1);
    EXPECT_EQ(std::u16string(buffer), c.name);
    // The terminator stands at buffer[length], so buffer[length + 1] is the first unit that must
    // still hold the filler.
    EXPECT_EQ(buffer[length + 1], u'#') << "nothing past the terminator";

    // The buffer's own bytes would hold the name, but its first unit says less.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    buffer[0] = 2;
    EXPECT_EQ(SendAutlQuery(c.control, msg, 100, 0, buffer, sizeof buffer), 0) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(buffer[1], u'#');
    // A capacity beyond the buffer is refused too.
    buffer[0] = 200;
    // 200 units are claimed while the size passed along is 64 bytes, room for 32. Both limits have
    // to hold, so a large first unit cannot stretch the real buffer.
    EXPECT_EQ(SendAutlQuery(c.control, msg, 100, 0, buffer, sizeof buffer), 0);
    EXPECT_EQ(SendAutlQuery(c.control, msg, 100, 0, nullptr, 64), 0) << "no buffer";
  }
  // The first unit is 16, the true capacity of this buffer, so the refusal of 999 comes from the
  // unknown object number and not from a lack of room.
  char16_t buffer[16] = {16};
  EXPECT_EQ(SendAutlQuery(cases[0].control, msg, 999, 0, buffer, sizeof buffer), 0);
  auto* marked = new MarkedPanel;
  marked->Create(panel, "", wxID_ANY);
  EXPECT_EQ(SendAutlQuery(marked, msg, 100, 0, buffer, sizeof buffer), 0) << "panels answer as the toolkit does";
}

TEST_F(Automation, ComboQueriesAnswerFromTheItems) {
  auto* combo = new QueryCombo(panel, 701);
  combo->Append("Letter");
  combo->Append("A4", false);
  combo->Append("Legal");
  // The separator takes position 2 and pushes "Legal" to 3, which gives the four items Letter, A4,
  // separator, Legal that the indices below rely on.
  combo->InsertSeparators({2});
  // Item 1 was appended as disabled. Selecting it from code still works, as the current selection
  // query shows.
  combo->SetSelection(1);
  const unsigned msg = autl::MessageId();
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetCount, 0, 0), 4);
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetCurSel, 0, 0), 1);
  EXPECT_EQ(SendAutlQuery(combo, msg, 200, 2), 1) << "separator";
  EXPECT_EQ(SendAutlQuery(combo, msg, 200, 0), 0);
  EXPECT_EQ(SendAutlQuery(combo, msg, 200, 9), 0) << "outside the items";
  EXPECT_EQ(SendAutlQuery(combo, msg, 201, 1), 1) << "flagged off";
  EXPECT_EQ(SendAutlQuery(combo, msg, 201, 0), 0);
  EXPECT_EQ(SendAutlQuery(combo, msg, 201, -1), 0);

  char16_t text[16];
  std::fill(std::begin(text), std::end(text), u'#');
  // The result is the number of units without the terminator, 6 for "Letter", although 7 units are
  // needed to receive it.
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetLbText, 0, 0, text, sizeof text), 6);
  EXPECT_EQ(Units(text), u"Letter");
  std::fill(std::begin(text), std::end(text), u'#');
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetLbText, 4, 0, text, sizeof text), -1) << "index = count";
  // 6 units are 12 bytes, one unit short of "Letter" and its terminator. The query fails as a
  // whole and does not write a shortened text, so the filler is still there.
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetLbText, 0, 0, text, 6 * sizeof(char16_t)), -1) << "too small";
  EXPECT_EQ(text[0], u'#');
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetLbTextLen, 3, 0), 5);
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetLbTextLen, 4, 0), -1);

  char16_t find[] = u"Legal";
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbFindStringExact, 0, 0, find, sizeof find), 3);
  // The combo's search begins at the start index itself, so starting at 3 finds item 3. The list
  // box query starts one item later.
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbFindStringExact, 3, 0, find, sizeof find), 3) << "start included";
  char16_t lower[] = u"legal";
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbFindStringExact, 0, 0, lower, sizeof lower), -1) << "case counts";
  // Only the two units "Le" are declared, with no zero among them. The search must stop at the
  // declared size and fail, even though the array goes on.
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbFindStringExact, 0, 0, find, 2 * sizeof(char16_t)), -1)
      << "a text not ended inside the buffer";

  autl::ComboBoxInfo info;
  // Fills each byte with a known pattern, so a field the query leaves alone can be told from one
  // it sets to zero.
  std::memset(&info, 0x5A, sizeof info);
  // One byte less than the structure is refused outright, with no part of it filled in.
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetComboBoxInfo, 0, 0, &info, sizeof info - 1), 0);
  EXPECT_EQ(info.buttonState, 0x5A5A5A5Au);
  combo->dropped = true;
  combo->list = panel;
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetDroppedState, 0, 0), 1);
  EXPECT_EQ(SendAutlQuery(combo, autl::kCbGetComboBoxInfo, 0, 0, &info, sizeof info), 1);
  EXPECT_EQ(info.buttonState, 8u);
  EXPECT_EQ(info.button.left, 140);
  EXPECT_EQ(info.button.right, 160);
  // The item rectangle is written, not skipped: its right edge has changed from the fill pattern
  // to 0.
  EXPECT_EQ(info.item.right, 0);
  EXPECT_EQ(info.combo, autl::HandleOf(combo));
  EXPECT_EQ(info.list, autl::HandleOf(panel));
  EXPECT_EQ(info.itemWindow, 0x5A5A5A5A5A5A5A5Aull) << "left as the caller set it";
}

TEST_F(Automation, ListBoxFindWrapsAroundAndRowsAreChecked) {
  auto* list = new QueryList(panel, 702, wxPoint(10, 10), wxSize(150, 120));
  for (const char* t : {"One", "Two", "Three", "Four"}) list->Append(t);
  list->Rebuild(2);
  // The rectangle query depends on which rows are visible, so the list has to be shown and laid
  // out before it is asked.
  ShowAndSettle();
  char16_t two[] = u"TWO";
  // The search starts after the given item and goes round: from 2 it tries 3, then 0, then finds
  // "Two" at 1. Case is ignored here, unlike in the combo's exact search.
  EXPECT_EQ(SendAutlQuery(list, autl::kLbFindStringExact, 2, 0, two, sizeof two), 1) << "found after wrapping";
  EXPECT_EQ(SendAutlQuery(list, autl::kLbFindStringExact, 1, 0, two, sizeof two), -1)
      << "the start item itself is not tried";
  // A start index past the last item is not an error; the search still covers the items and finds
  // item 1.
  EXPECT_EQ(SendAutlQuery(list, autl::kLbFindStringExact, 99, 0, two, sizeof two), 1);
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetCurSel, 0, 0), 2);
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetCount, 0, 0), 4);
  autl::Rect32 r{};
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetItemRect, 1, 0, &r, sizeof r), 1);
  // Row 0 is at the top of the list, so item 1 begins one item height down.
  EXPECT_EQ(r.top, list->GetItemHeight());
  // Failure is -1 for this query, both for an index equal to the count and for a rectangle buffer
  // one byte too small.
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetItemRect, 4, 0, &r, sizeof r), -1);
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetItemRect, 1, 0, &r, sizeof r - 1), -1);
  char16_t name[16] = {16};
  EXPECT_EQ(SendAutlQuery(list, autl::MessageId(), 100, 0, name, sizeof name), 1);
  EXPECT_EQ(Units(name), u"ListBox");
}

class ComboBase : public WindowTest {
 protected:
  // The base set-up has to run first, because it provides the panel that becomes the combo's
  // parent. The panel destroys the combo with its other children, so nothing is deleted here.
  void SetUp() override {
    WindowTest::SetUp();
    combo = new QueryCombo(panel, 710);
  }
  QueryCombo* combo = nullptr;
};

TEST_F(ComboBase, ItemsSelectionAndStrings) {
  EXPECT_EQ(combo->Append("Apple"), 0);
  EXPECT_EQ(combo->Append("Banana"), 1);
  // Matching is case sensitive, and a text that is not found leaves the selection at -1.
  EXPECT_FALSE(combo->SetStringSelection("apple"));
  EXPECT_EQ(combo->GetSelectionIndex(), -1);
  EXPECT_EQ(combo->GetStringSelection(), "");
  EXPECT_TRUE(combo->SetStringSelection("Banana"));
  EXPECT_EQ(combo->GetStringSelection(), "Banana");
  // An index past the end appends: with two items, 5 lands at position 2. The new item is enabled
  // although false is passed.
  combo->SetString(5, "Cherry", false);
  EXPECT_EQ(combo->GetCount(), 3);
  EXPECT_EQ(combo->GetString(2), "Cherry");
  EXPECT_TRUE(combo->IsItemEnabled(2));
  // An index outside the items counts as disabled here. CNListBox answers the opposite way for
  // such an index.
  EXPECT_FALSE(combo->IsItemEnabled(3));
  combo->SetString(0, "Apricot", true);
  EXPECT_EQ(combo->GetString(0), "Apricot");
  EXPECT_EQ(combo->FindString("Cherry"), 2);
  EXPECT_EQ(combo->FindString("cherry"), -1);
}

TEST_F(ComboBase, SeparatorsFollowDeletions) {
  combo->Append("A fairly long text");
  combo->Append("B");
  const int widest = combo->GetMaxTextWidth();
  combo->InsertSeparators({1});
  const wxString sep = combo->GetString(1);
  EXPECT_TRUE(sep.StartsWith("---"));
  // The row of dashes is made at least as wide as the widest item, so the separator spans the
  // list. It depends on the items present when it is inserted.
  EXPECT_GE(GetTextExtentForWindow(combo, sep).x, widest);
  EXPECT_FALSE(combo->IsSelectable(1));
  EXPECT_TRUE(combo->IsSelectable(0));
  combo->InsertTitledSeparators({0, 1}, wxArrayString(1, "T"));
  EXPECT_EQ(combo->GetCount(), 3) << "lists of different lengths insert nothing";

  combo->Append("x");
  combo->Append("y");  // items: A, sep, B, x, y
  // Marking turns the existing item "y" into a separator without inserting anything, and the
  // earlier one at 1 stays, so the positions are now 1 and 4.
  combo->MarkSeparators({4});
  // Deleting an item in front moves both separators down by one, from 1 and 4 to 0 and 3. The next
  // deletion removes the separator at 0 itself, so its mark goes and 3 becomes 2.
  combo->Delete(0);
  EXPECT_EQ(combo->GetSeparators(), (std::vector<int>{0, 3}));
  combo->Delete(0);
  EXPECT_EQ(combo->GetSeparators(), (std::vector<int>{2}));
  combo->SetSelection(1);
  // Clearing drops items, separators and the measured width but not the selection index, so the
  // index can point past the items until the owner sets it again.
  combo->Clear();
  EXPECT_EQ(combo->GetCount(), 0);
  EXPECT_TRUE(combo->GetSeparators().empty());
  EXPECT_EQ(combo->GetMaxTextWidth(), 0);
  EXPECT_EQ(combo->GetSelectionIndex(), 1) << "the selection is left for the owner";
}

TEST_F(ComboBase, FindNextByInitialSkipsTheItemBeforeTheStart) {
  for (const char* t : {"Apple", "Banana", "Berry"}) combo->Append(t);
  // The search starts after the given index, wraps round and ignores case. From 0 it finds Banana
  // at 1, from 1 Berry at 2, and from 2 it passes Apple and returns to 1.
  EXPECT_EQ(combo->FindNextByInitial('b', 0), 1);
  EXPECT_EQ(combo->FindNextByInitial('b', 1), 2);
  EXPECT_EQ(combo->FindNextByInitial('b', 2), 1);
  EXPECT_EQ(combo->FindNextByInitial('z', 0), -1);
  combo->Clear();
  EXPECT_EQ(combo->FindNextByInitial('a', -1), -1) << "empty";
  combo->Append("Apple");
  combo->Append("Cherry");
  // With -1 the search starts at 0, and the item before that start, going round, is the last one.
  // It is left out as the current item would be, so "Cherry" at 1 is missed here and found when it
  // stands first.
  EXPECT_EQ(combo->FindNextByInitial('c', -1), -1) << "without a current item the last is not tried";
  combo->Clear();
  combo->Append("Cherry");
  combo->Append("Apple");
  EXPECT_EQ(combo->FindNextByInitial('c', -1), 0);
}

class DrawnList : public WindowTest {
 protected:
  // The four items cover a plain one, a disabled one, and a disabled one with its own colour,
  // which settles which of the two rules wins. Item 0 starts as the selection.
  void SetUp() override {
    WindowTest::SetUp();
    list = new CNListBox(panel, 720, wxPoint(20, 20), wxSize(200, 140));
    list->m_colDisabled = wxColour(128, 128, 128);
    std::vector<CNItem> items(4);
    const char* texts[] = {"Plain paper", "Coated (disabled)", "Red own colour", "Recycled"};
    for (int i = 0; i < 4; ++i) items[i].m_strText = texts[i];
    items[1].m_bEnabled = false;
    items[2].m_bEnabled = false;
    items[2].m_colText = *wxRED;
    list->SetItems(items, 0);
    ShowAndSettle();
  }
  CNListBox* list = nullptr;
};

TEST_F(DrawnList, ColoursKeysAndRebuild) {
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  EXPECT_EQ(list->GetShownTextColour(0), qvpaint::ThemeTextOn(window)) << "the theme's text";
  EXPECT_EQ(list->GetShownTextColour(1), qvpaint::ReadableText(wxColour(128, 128, 128), window));
  // Own colour wins over disabled, darkened as far as it must be to read.
  const wxColour red = list->GetShownTextColour(2);
  EXPECT_EQ(red, qvpaint::ReadableText(*wxRED, window));
  // The adjusted colour must still look red: its red part has to exceed twice the sum of green and
  // blue.
  EXPECT_GT(red.Red(), 2 * (red.Green() + red.Blue()));
  // Indices outside the list, -1 and 4 with four items, count as enabled, so a caller must check
  // the range separately.
  EXPECT_TRUE(list->IsItemEnabled(-1));
  EXPECT_TRUE(list->IsItemEnabled(4));
  EXPECT_FALSE(list->IsItemEnabled(1));

  // Hands the key straight to the list's handler, so the test does not depend on which window has
  // the keyboard focus.
  auto key = [&](int code) {
    wxKeyEvent e(wxEVT_CHAR);
    e.m_keyCode = code;
    list->GetEventHandler()->ProcessEvent(e);
  };
  key(WXK_UP);
  EXPECT_EQ(list->GetSelection(), 0) << "up at the first item";
  // The selection goes 0, 1, 2, 3 and then stays at 3. It stops on items 1 and 2 although both are
  // disabled, so the keys do not skip disabled items.
  key(WXK_DOWN);
  key(WXK_NUMPAD_DOWN);
  key(WXK_DOWN);
  key(WXK_DOWN);
  EXPECT_EQ(list->GetSelection(), 3) << "down at the last item";

  // Empties the item list behind the shown one. Rebuilding then does nothing: the four shown rows
  // stay and the requested selection 1 is ignored.
  list->m_items.clear();
  list->Rebuild(1);
  EXPECT_EQ(list->GetShownCount(), 4) << "an empty item list leaves the shown list";
  EXPECT_EQ(list->GetSelection(), 3);
  SaveScreenshot(list, "cnlistbox");
}

TEST_F(DrawnList, ClickInsideTellsTheParentOnceAndOutsideNot) {
  int closed = 0, id = 0;
  panel->Bind(EVT_CNPOPUP_CLOSED, [&](wxCommandEvent& e) {
    ++closed;
    id = e.GetId();
  });
  wxUIActionSimulator sim;
  // Moves the real pointer, because the release is judged by where the pointer is and not by the
  // event's coordinates. The target is two pixels into the fourth row.
  sim.MouseMove(list->ClientToScreen(wxPoint(30, list->GetItemHeight() * 3 + 2)));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return IsPointerInside(list); }, 5000));
  wxMouseEvent move(wxEVT_MOTION);
  move.m_y = list->GetItemHeight() * 3 + 2;
  list->GetEventHandler()->ProcessEvent(move);
  EXPECT_EQ(list->GetSelection(), 3) << "the item under the pointer is selected";
  wxMouseEvent up(wxEVT_LEFT_UP);
  list->GetEventHandler()->ProcessEvent(up);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return closed > 0; }));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(id, ID_DIALOG_OK);

  sim.MouseMove(frame->ClientToScreen(wxPoint(400, 300)));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !IsPointerInside(list); }, 5000));
  // The same event object is sent again. Only the pointer's position on the screen has changed,
  // and that alone decides that nothing is posted.
  list->GetEventHandler()->ProcessEvent(up);
  // Several rounds of event handling give a wrongly posted event time to arrive before the count
  // is checked.
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  EXPECT_EQ(closed, 1) << "released outside: nothing posted";
}

TEST_F(DrawnList, FitPopupRectOfAnEmptyList) {
  auto* empty = new CNListBox(panel, 721, wxPoint(0, 0), wxSize(10, 10));
  wxPoint pos(100, 100);
  wxSize size(0, 4);
  empty->FitPopupRect(pos, size, 20);
  // The max keeps a negative metric, which wxWidgets returns when it has no value for one, from
  // narrowing the list. The height stays at the 4 passed in, since there are no rows to add.
  EXPECT_EQ(size.x, 60 + std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, empty)) + 10);
  EXPECT_EQ(size.y, 4);
  // The popup goes directly below what it belongs to: top 100 plus height 20 gives 120.
  EXPECT_EQ(pos, wxPoint(100, 120));
}

namespace {

// Replaces the real keyboard and mouse state, so a test decides what the popup sees when it asks.
// It sends no events; Key and Button below do that.
class FakeInput : public PopupInputState {
 public:
  bool IsKeyDown(int code) const override { return (code == 13 && enter) || (code == WXK_ESCAPE && escape); }
  bool IsLeftDown() const override { return left; }
  wxPoint MousePosition() const override { return mouse; }
  bool enter = false, escape = false, left = false;
  wxPoint mouse;
};

// Makes a press outside start a delay instead of closing the popup at once.
class DelayedPopup : public CNPopup {
 public:
  using CNPopup::CNPopup;
  bool DelayDismiss() override { return true; }
};

}  // namespace

class PopupHost : public WindowTest {
 protected:
  template <class P = CNPopup>
  P* Open() {
    auto* p = new P(panel, 730, wxPoint(50, 50), wxSize(120, 80));
    auto owned = std::make_unique<FakeInput>();
    // Ownership passes to the popup on the next line, so this plain pointer is kept for the test
    // to change the state. It is valid only as long as that popup lives.
    input = owned.get();
    p->SetInputState(std::move(owned));
    // The pointer starts inside the popup. A test that needs it outside calls Outside before
    // StartWatching, since the capture is taken there.
    input->mouse = p->ClientToScreen(wxPoint(10, 10));
    ShowAndSettle();
    // The handler does not skip the event. When Open runs twice in one test, the newest binding
    // handles the event and stops it, so each close is recorded once.
    panel->Bind(EVT_CNPOPUP_CLOSED, [this](wxCommandEvent& e) { closed.push_back(e.GetId()); });
    return p;
  }
  // Changes only the state the popup can ask for. The popup is told of a press there when Button
  // is called with this point.
  void Outside() { input->mouse = frame->ClientToScreen(wxPoint(400, 300)); }
  // The closed event does not arrive within the call that causes it, so the tests let pending
  // events run before looking at the list, also when they expect it to be empty.
  void Pump() {
    for (int i = 0; i < 3; ++i) qvtest::PumpEvents();
  }
  FakeInput* input = nullptr;
  std::vector<int> closed;
};

namespace {

// A key's press (a repeat while it is held) or release, as the toolkit hands
// it to the popup.
void Key(CNPopup* p, int code, wxEventType type = wxEVT_CHAR_HOOK) {
  wxKeyEvent key(type);
  key.m_keyCode = code;
  key.SetEventObject(p);
  p->GetEventHandler()->ProcessEvent(key);
}

// A press or release of the left button at a point of the screen, as the
// popup receives it (with the mouse captured when the point is outside).
void Button(CNPopup* p, wxEventType type, const wxPoint& screen) {
  wxMouseEvent event(type);
  // The event carries client coordinates. A point outside gives values below zero or beyond the
  // popup's size, and that is how the popup can tell.
  event.SetPosition(p->ScreenToClient(screen));
  event.SetEventObject(p);
  p->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

TEST_F(PopupHost, HeldEnterDoesNotAcceptButANewPressDoes) {
  CNPopup* p = Open();
  // Enter has to be down before RememberKeysAndFocus runs, because that is where the popup notes
  // it. Presses are then taken as repeats until a release arrives.
  input->enter = true;
  wxCommandEvent shown;
  p->RememberKeysAndFocus(shown);
  p->StartWatching();
  Key(p, WXK_RETURN);
  Key(p, WXK_RETURN);
  Pump();
  EXPECT_TRUE(closed.empty()) << "the held key's repeats";
  // The release ends the held state, so the next press is a new one and accepts.
  Key(p, WXK_RETURN, wxEVT_KEY_UP);
  Key(p, WXK_RETURN);
  Pump();
  ASSERT_EQ(closed, std::vector<int>{ID_DIALOG_OK});
  EXPECT_TRUE(p->WasEndedByEnter());
  EXPECT_FALSE(p->IsWatching());
  SaveScreenshot(p, "cnpopup");
}

TEST_F(PopupHost, EveryPressOfEscapeOrEnterCountsAndOtherKeysPass) {
  for (const int code : {WXK_ESCAPE, WXK_NUMPAD_ENTER}) {
    closed.clear();
    CNPopup* p = Open();
    p->StartWatching();
    Key(p, 'A');
    Key(p, WXK_TAB);
    Pump();
    EXPECT_TRUE(closed.empty());
    Key(p, code);
    Pump();
    EXPECT_EQ(closed, std::vector<int>{code == WXK_ESCAPE ? ID_DIALOG_CANCEL : ID_DIALOG_OK}) << code;
    // The popup is destroyed before the next round opens another on the same panel. The input
    // pointer is dangling from here until Open sets it again.
    p->Destroy();
    Pump();
  }
}

TEST_F(PopupHost, EscapeCancelsEvenWithTheMouseOutside) {
  CNPopup* p = Open();
  Outside();
  p->StartWatching();
  EXPECT_EQ(wxWindow::GetCapture(), p) << "the pointer outside: its clicks come to the popup";
  Key(p, WXK_ESCAPE);
  Pump();
  EXPECT_EQ(closed, std::vector<int>{ID_DIALOG_CANCEL});
  // Closing gives the mouse capture back; otherwise later clicks would keep going to a popup that
  // has finished.
  EXPECT_NE(wxWindow::GetCapture(), p);
}

TEST_F(PopupHost, OnlyANewPressOutsideCloses) {
  CNPopup* p = Open();
  // This stays true for the whole test. The popup becomes armed through the release event, not by
  // asking for the button state again.
  input->left = true;  // held since before the popup opened
  p->StartWatching();
  EXPECT_FALSE(p->IsArmed());
  Outside();
  // A release outside does not close the popup but arms it, so the next press outside counts.
  Button(p, wxEVT_LEFT_UP, input->mouse);
  Pump();
  EXPECT_TRUE(closed.empty()) << "a held button released outside";
  EXPECT_TRUE(p->IsArmed());
  Button(p, wxEVT_LEFT_DOWN, p->ClientToScreen(wxPoint(10, 10)));
  Pump();
  EXPECT_TRUE(closed.empty()) << "a press inside";
  Button(p, wxEVT_LEFT_DOWN, input->mouse);
  Pump();
  EXPECT_EQ(closed, std::vector<int>{ID_DIALOG_CANCEL});
}

TEST_F(PopupHost, DelayedDismissClosesAtTheTimersTurn) {
  auto* p = Open<DelayedPopup>();
  p->StartWatching();
  // The timer exists only once a delayed dismissal is pending, so there is none right after the
  // start.
  EXPECT_EQ(p->GetWatchTimer(), nullptr) << "no sampling";
  Outside();
  Button(p, wxEVT_LEFT_DOWN, input->mouse);
  Pump();
  EXPECT_TRUE(closed.empty());
  ASSERT_TRUE(p->IsWatching());
  ASSERT_NE(p->GetWatchTimer(), nullptr);
  EXPECT_EQ(p->GetWatchTimer()->GetInterval(), 400);
  // Calling Tick directly stands for the timer running out, so the test need not wait the 400 ms.
  p->Tick();
  Pump();
  EXPECT_EQ(closed, std::vector<int>{ID_DIALOG_CANCEL});
}

TEST_F(PopupHost, DestroyedWhileWatchingLeavesNoCapture) {
  CNPopup* p = Open();
  Outside();
  p->StartWatching();
  EXPECT_EQ(wxWindow::GetCapture(), p);
  // wxWidgets requires a window to release the mouse capture before it is destroyed. The popup is
  // still watching here, so its destruction has to do this by itself.
  p->Destroy();
  Pump();
  EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(PopupHost, ListHandlerSwallowsTheWheelAndPassesKeys) {
  auto* list = new CNListBox(panel, 731, wxPoint(0, 0), wxSize(100, 60));
  // The handler is called directly and never pushed onto the list, so the list does not own it and
  // the test deletes it at the end.
  auto* handler = new CNPopupWindowEvtHandler(*list);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  EXPECT_TRUE(handler->ProcessEvent(wheel));
  wxKeyEvent key(wxEVT_KEY_DOWN);
  EXPECT_FALSE(handler->ProcessEvent(key)) << "keys are skipped on to the list";
  delete handler;
}

class DropFace : public WindowTest {};

TEST_F(DropFace, BordersBestSizeAndKeys) {
  auto* raised = new CNTextArrow(panel, 740, wxPoint(10, 10), wxDefaultSize, wxBORDER_RAISED);
  raised->SetLabel("A4 (210 x 297 mm)");
  wxPoint lt, rb;
  raised->GetBorderRect(lt, rb);
  EXPECT_EQ(lt, wxPoint(3, 3));
  EXPECT_EQ(rb, wxPoint(3, 3));
  wxSize arrow;
  raised->GetArrowSize(arrow);
  const wxSize text = GetTextExtentForWindow(raised, raised->GetLabel());
  // The 6 is the 3 pixel border on both sides. With a text 100 wide and an arrow 16 wide the width
  // is 2 + 100 + 2 + 16 + 6 = 126.
  EXPECT_EQ(raised->GetBestSize(), wxSize(2 + text.x + 2 + arrow.x + 6, std::max(text.y, arrow.y) + 6))
      << "the label with room before it and before the arrow";
  raised->SetSize(raised->GetBestSize());
  // With those numbers the arrow starts at 126 - 6 - 16 = 104, exactly where the label and its two
  // gaps end.
  EXPECT_EQ(raised->GetArrowRect(), wxRect(raised->GetSize().x - 6 - arrow.x, 0, arrow.x, arrow.y));

  EventLog& toggles = Log(EVT_CNTEXTARROW_TOGGLED);
  std::vector<int> passed;
  // wxWidgets does not pass key events up to the parent by itself, so a key recorded here was
  // handed on by the face.
  panel->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { passed.push_back(e.GetKeyCode()); });
  EXPECT_EQ(SendAutlQuery(raised, autl::kGetDlgCode, 0, 0), 129);
  wxKeyEvent down(wxEVT_KEY_DOWN);
  down.m_keyCode = WXK_DOWN;
  raised->GetEventHandler()->ProcessEvent(down);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return toggles.size() == 1; }));
  EXPECT_TRUE(raised->IsPressed());
  // The answer changes with the state: 129 at rest and 4 more while the face is pressed.
  EXPECT_EQ(SendAutlQuery(raised, autl::kGetDlgCode, 0, 0), 133);
  raised->GetEventHandler()->ProcessEvent(down);
  for (int i = 0; i < 3; ++i) qvtest::PumpEvents();
  EXPECT_EQ(toggles.size(), 1u) << "pressed: the key goes to the parent";
  // Only the second Down reached the panel; the face used up the first one to press itself.
  EXPECT_EQ(passed, std::vector<int>{WXK_DOWN});
  SaveScreenshot(raised, "cntextarrow");
}

// The face keeps the toolkit's defaults once asked: they stay the toolkit's
// answer, give way to a font of its own and come back when that is unset,
// and are asked again after a theme change or a move to another parent.
TEST_F(DropFace, KeptDefaultsStayTheToolkitsAndGiveWayToItsOwnFont) {
  auto* face = new CNTextArrow(panel, 744, wxPoint(10, 10), wxDefaultSize);
  face->SetLabel("Letter (8.5 x 11 in)");
  const auto expectToolkit = [](CNTextArrow* f, const char* when) {
    // The qualified call goes past any override in CNTextArrow and asks the toolkit anew, so the
    // face's kept answer is compared with a fresh one.
    const wxVisualAttributes asked = f->wxControl::GetDefaultAttributes();
    EXPECT_TRUE(f->GetFont() == asked.font) << when;
    EXPECT_EQ(f->GetForegroundColour(), asked.colFg) << when;
    EXPECT_EQ(f->GetBackgroundColour(), asked.colBg) << when;
  };
  for (int i = 0; i < 2; ++i) expectToolkit(face, "asked, then kept");
  const wxSize plain = face->GetBestSize();

  wxFont big = face->GetFont();
  big.SetPointSize(big.GetPointSize() * 2);
  face->SetFont(big);
  EXPECT_TRUE(face->GetFont() == big);
  EXPECT_GT(face->GetBestSize().x, plain.x) << "measured in its own font";
  face->SetFont(wxNullFont);
  expectToolkit(face, "its own font unset");
  // A best size measured in the large font must not outlive it: once the font is unset, the size
  // has to be the first one again.
  EXPECT_EQ(face->GetBestSize(), plain);

  wxSysColourChangedEvent themeChanged;
  face->GetEventHandler()->ProcessEvent(themeChanged);
  expectToolkit(face, "after a theme change");
  auto* other = new wxPanel(panel, wxID_ANY, wxPoint(0, 100), wxSize(200, 60));
  ASSERT_TRUE(face->Reparent(other));
  expectToolkit(face, "on another parent");
}

TEST_F(DropFace, ALongLabelStopsShortOfTheArrow) {
  ParkPointer();
  auto* full = new CNTextArrow(panel, 742, wxPoint(10, 10), wxSize(120, 26));
  full->SetLabel(wxString('W', 40));
  auto* empty = new CNTextArrow(panel, 743, wxPoint(10, 50), wxSize(120, 26));
  ShowAndSettle();
  const wxRect label = full->GetLabelRect();
  // GetRight is the last pixel of the label, so at least two pixels stay free: with the arrow at
  // 100 the label may end at 97, leaving 98 and 99.
  EXPECT_LE(label.GetRight() + 2, full->GetArrowRect().x - 1) << "a gap before the arrow";
  // Right of the label's room both faces look alike: the text is cut there.
  const wxImage a = CaptureOnScreen(full, 0), b = CaptureOnScreen(empty, 0);
  ASSERT_TRUE(a.IsOk() && b.IsOk());
  // Turns the client position into one counted from the window's outer corner, which differs by
  // the border, so that the strip is cut at the right column of the picture.
  const int from = full->ClientToScreen(wxPoint(label.GetRight() + 1, 0)).x - full->GetScreenPosition().x;
  const wxRect strip(from, 0, a.GetWidth() - from, a.GetHeight());
  EXPECT_TRUE(SamePixels(a.GetSubImage(strip), b.GetSubImage(strip)));
  // The label is too long on purpose, so the layout check has to report a problem here.
  EXPECT_FALSE(qvtest::CheckLayout(panel)) << "the layout check finds a label longer than its face";
}

TEST_F(DropFace, SkipNextPressAndUnchangedLabel) {
  auto* face = new CNTextArrow(panel, 741, wxPoint(10, 60), wxSize(200, 26));
  face->SetLabel("Tray 1");
  ShowAndSettle();
  EventLog& toggles = Log(EVT_CNTEXTARROW_TOGGLED);
  EventLog& texts = Log(wxEVT_TEXT);
  // The flag swallows exactly one press and then clears itself, so the same press sent a second
  // time toggles the face.
  face->SetSkipNextPress(true);
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.m_x = 5;
  press.m_y = 5;
  face->GetEventHandler()->ProcessEvent(press);
  for (int i = 0; i < 3; ++i) qvtest::PumpEvents();
  EXPECT_EQ(toggles.size(), 0u);
  EXPECT_FALSE(face->GetSkipNextPress());
  face->GetEventHandler()->ProcessEvent(press);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return toggles.size() == 1; }));
  face->SetLabel("Tray 1");
  EXPECT_EQ(texts.size(), 0u);
  face->SetLabel("Tray 2");
  // The text event is counted without running the event loop: it is sent inside SetLabel, whereas
  // the toggle has to be waited for. Setting the same label again sends nothing.
  EXPECT_EQ(texts.size(), 1u);
}

TEST(PopupPlacement, BelowAboveOrShortened) {
  const wxRect area(0, 0, 1000, 800);
  int h = 200;
  // The height is passed by reference and may be shortened. Here 100 + 20 + 200 = 320 fits into
  // 800, so it stays as it was.
  EXPECT_EQ(PlacePopupYInArea(area, 100, 20, h), 120);
  EXPECT_EQ(h, 200);
  h = 300;
  // Below, 720 + 300 would reach 1020, past the area's 800. Above there is room, so the top is 700
  // - 300 = 400.
  EXPECT_EQ(PlacePopupYInArea(area, 700, 20, h), 400) << "above";
  h = 750;
  // Neither side holds 750. Above offers 700 and below only 80, so the popup starts at 0 and is
  // cut to 700.
  EXPECT_EQ(PlacePopupYInArea(area, 700, 20, h), 0) << "too tall for the space above";
  EXPECT_EQ(h, 700);
  h = 750;
  // Below the control there are 800 - 220 = 580 pixels and above it only 200, so the larger side
  // is kept and the height cut to 580.
  EXPECT_EQ(PlacePopupYInArea(area, 200, 20, h), 220);
  EXPECT_EQ(h, 580) << "upper half: stays below, shortened";
  // The popup is pushed left until it fits: 1000 - 200 = 800. One wider than the area starts at
  // the left edge, because fitting its right edge would put it at -200.
  EXPECT_EQ(ClampPopupXInArea(area, 900, 200), 800);
  EXPECT_EQ(ClampPopupXInArea(area, -5, 200), 0);
  EXPECT_EQ(ClampPopupXInArea(area, 300, 1200), 0);
  EXPECT_EQ(ClampPopupXInArea(area, 300, 200), 300);
}

class ReaderRelations : public WindowTest {};

// A reader asks a radio button after its label (which the window library
// makes the button's mnemonic label) what names it and which group holds
// it, the first thing it asks of the button: the toolkit logs no critical,
// and the button is labelled by the label and a member of its whole group.
TEST_F(ReaderRelations, ARadioButtonAfterItsLabelTellsTheLabelAndItsGroup) {
  auto* label = new wxStaticText(panel, wxID_ANY, "&Mode:", wxPoint(10, 10));
  // wxRB_GROUP starts a new group and the next radio button without it joins, so "Grey" belongs to
  // the same group.
  auto* colour = new wxRadioButton(panel, wxID_ANY, "Colour", wxPoint(10, 40), wxDefaultSize, wxRB_GROUP);
  auto* grey = new wxRadioButton(panel, wxID_ANY, "Grey", wxPoint(10, 70));
  // The library describes the panel's windows.
  qvui::SetReaderName(panel, "Modes");
  ShowAndSettle();
  int criticals = 0;
  // The handler is in place only around the first request for relations. It must be removed before
  // this function ends, because it writes to a local counter.
  const guint handler = g_log_set_handler(
      "Atk", GLogLevelFlags(G_LOG_LEVEL_CRITICAL),
      [](const gchar*, GLogLevelFlags, const gchar*, gpointer count) { ++*static_cast<int*>(count); }, &criticals);
  AtkRelationSet* set = atk_object_ref_relation_set(gtk_widget_get_accessible(colour->GetHandle()));
  g_log_remove_handler("Atk", handler);
  EXPECT_EQ(criticals, 0);
  ASSERT_NE(set, nullptr);
  // Returns the targets sorted by address, so the comparison does not depend on the order in which
  // the toolkit lists them. A missing relation gives an empty list. The array belongs to the
  // relation and is not freed here.
  const auto targets = [set](AtkRelationType type) {
    std::vector<AtkObject*> out;
    if (AtkRelation* relation = atk_relation_set_get_relation_by_type(set, type)) {
      GPtrArray* array = atk_relation_get_target(relation);
      for (guint i = 0; i < array->len; ++i) out.push_back(ATK_OBJECT(g_ptr_array_index(array, i)));
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(targets(ATK_RELATION_LABELLED_BY), std::vector<AtkObject*>{gtk_widget_get_accessible(label->GetHandle())});
  std::vector<AtkObject*> group = {gtk_widget_get_accessible(colour->GetHandle()),
                                   gtk_widget_get_accessible(grey->GetHandle())};
  std::sort(group.begin(), group.end());
  EXPECT_EQ(targets(ATK_RELATION_MEMBER_OF), group);
  // The relation set was returned with a reference for the caller, which is given back here.
  g_object_unref(set);
}

// A reader still holds the objects of controls that are gone: whenever the
// classes of their objects were made, before the library first described a
// window or after it, each says it is gone and answers what a reader asks
// without a toolkit critical. Each order runs in a process of its own, where
// the classes are new.
class ReaderGoneControls : public WindowTest {
 protected:
  // The controls, made in the panel, with the objects a reader holds.
  void Make() {
    controls = {{"label", new wxStaticText(panel, wxID_ANY, "&Stock:", wxPoint(10, 10))},
                {"text field", new wxTextCtrl(panel, wxID_ANY, "Plain", wxPoint(10, 40))},
                {"number field", new wxSpinCtrl(panel, wxID_ANY, "3", wxPoint(10, 80))},
                {"check box", new wxCheckBox(panel, wxID_ANY, "Keep", wxPoint(10, 120))},
                {"radio button", new wxRadioButton(panel, wxID_ANY, "Colour", wxPoint(10, 150), wxDefaultSize,
                                                   wxRB_GROUP)},
                {"toggle button", new wxToggleButton(panel, wxID_ANY, "Hold", wxPoint(10, 180))},
                {"push button", new wxButton(panel, wxID_ANY, "Remove", wxPoint(10, 220))},
                {"drop-down list", new wxChoice(panel, wxID_ANY, wxPoint(10, 260))},
                {"list", new wxListBox(panel, wxID_ANY, wxPoint(200, 10), wxSize(120, 60))},
                {"slider", new wxSlider(panel, wxID_ANY, 2, 0, 10, wxPoint(200, 80), wxSize(120, -1))},
                {"window", new wxFrame(frame, wxID_ANY, "Second", wxPoint(80, 80), wxSize(200, 100))}};
    ShowAndSettle();
    for (auto& c : controls) {
      // The extra reference keeps the accessible object alive after its control is gone, as a
      // reader would. DestroyAndRead releases it.
      c.object = ATK_OBJECT(g_object_ref(gtk_widget_get_accessible(c.window->GetHandle())));
      c.widget = c.window->GetHandle();
      // GObject sets the widget field to null when the widget is finalised. It keeps the field's
      // address, so the vector must not grow or move its elements from here on.
      g_object_add_weak_pointer(G_OBJECT(c.widget), reinterpret_cast<gpointer*>(&c.widget));
    }
  }

  // Each control destroyed, then its object asked what the bridge asks of
  // every object it knows (not the children of one that is gone).
  void DestroyAndRead() {
    for (auto& c : controls) {
      c.window->Destroy();
      // Destroying a window may finish only later, as it does for the second frame, so the test
      // waits for the weak pointer to become null before asking the object anything.
      ASSERT_TRUE(qvtest::PumpUntil([&] { return !c.widget; })) << c.kind;
      int criticals = 0;
      {
        // The inner block ends the counting, and restores the log settings, before the count is
        // checked and the reference released.
        Criticals counted(criticals);
        AtkStateSet* states = atk_object_ref_state_set(c.object);
        EXPECT_TRUE(states && atk_state_set_contains_state(states, ATK_STATE_DEFUNCT)) << c.kind;
        if (states) g_object_unref(states);
        AtkRelationSet* relations = atk_object_ref_relation_set(c.object);
        EXPECT_TRUE(relations && atk_relation_set_get_n_relations(relations) == 0) << c.kind;
        if (relations) g_object_unref(relations);
        // The answers of these five calls are not looked at. They are made because asking a dead
        // control must not log a critical.
        atk_object_get_name(c.object);
        atk_object_get_description(c.object);
        atk_object_get_role(c.object);
        atk_object_get_parent(c.object);
        atk_object_get_index_in_parent(c.object);
      }
      EXPECT_EQ(criticals, 0) << c.kind;
      g_object_unref(c.object);
    }
  }

  // The library describes a window for the first time in this process.
  void Describe() { qvui::SetReaderName(panel, "Controls"); }

  // The object is held by a counted reference, the widget only by a weak pointer, so holding this
  // record does not keep the widget alive.
  struct Control {
    const char* kind;
    wxWindow* window;
    AtkObject* object = nullptr;
    GtkWidget* widget = nullptr;
  };
  std::vector<Control> controls;

 private:
  // Counts the criticals the toolkit logs while it lives (not fatal then).
  class Criticals {
   public:
    // Limits the fatal levels to GLib's own mask, so that a critical is reported by the test
    // instead of ending the process. The earlier setting is kept for the destructor.
    explicit Criticals(int& count) : m_was(g_log_set_always_fatal(GLogLevelFlags(G_LOG_FATAL_MASK))) {
      for (const char* domain : kDomains)
        m_handlers.push_back(g_log_set_handler(domain, G_LOG_LEVEL_CRITICAL, &Criticals::Count, &count));
    }
    ~Criticals() {
      // Handler i was registered for domain i, so both arrays must keep the same order.
      for (std::size_t i = 0; i < m_handlers.size(); ++i) g_log_remove_handler(kDomains[i], m_handlers[i]);
      g_log_set_always_fatal(m_was);
    }
    // A copy would remove the same handlers a second time and restore the fatal levels too early.
    Criticals(const Criticals&) = delete;
    Criticals& operator=(const Criticals&) = delete;

   private:
    // Each critical also becomes a test failure with its text, so the output shows what was logged
    // and not just how many there were.
    static void Count(const gchar*, GLogLevelFlags, const gchar* message, gpointer count) {
      ADD_FAILURE() << message;
      ++*static_cast<int*>(count);
    }
    // GLib registers log handlers per domain, so each library whose criticals should count needs
    // an entry here.
    static constexpr const char* kDomains[] = {"Atk", "Gtk", "Gdk", "GLib", "GLib-GObject"};
    GLogLevelFlags m_was;
    std::vector<guint> m_handlers;
  };
};

// In a process of its own (run by the test below).
TEST_F(ReaderGoneControls, DISABLED_ObjectsMadeAfterTheLibraryFirstDescribesAWindow) {
  // Describing comes before any control is made. The peek below returns null only while a type has
  // no class yet, so the test stops if an earlier step in the process already created one.
  Describe();
  // The classes of these objects are new to the process.
  for (GType type : {GTK_TYPE_LABEL_ACCESSIBLE, GTK_TYPE_ENTRY_ACCESSIBLE, GTK_TYPE_SPIN_BUTTON_ACCESSIBLE})
    ASSERT_EQ(g_type_class_peek(type), nullptr) << g_type_name(type) << " was made before";
  Make();
  DestroyAndRead();
}

TEST_F(ReaderGoneControls, DISABLED_ObjectsMadeBeforeTheLibraryFirstDescribesAWindow) {
  Make();
  // The controls and their accessible classes exist by now, which is the opposite order to the
  // test above.
  Describe();
  DestroyAndRead();
}

namespace {

// Runs one test of this program in a process of its own: it ran and passed.
::testing::AssertionResult RunAlone(const std::string& test) {
  // The folder has to last until the report has been read, so it lives for the whole function.
  qvtest::TempDir folder;
  const std::string report = folder.Utf8() + "/report.xml";
  std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=ReaderGoneControls." + test,
                                   "--gtest_also_run_disabled_tests", "--gtest_output=xml:" + report};
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which must not change until the process has been
  // started. Both this list and the environment end with a null pointer.
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  // The whole filter runs there, not a share of it.
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "GTEST_", 6) != 0) env.push_back(*e);
  env.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns an error number instead of setting errno, so anything but 0 means that no
  // process was started.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0)
    return ::testing::AssertionFailure() << "could not run " << test;
  int status = 0;
  pid_t done = 0;
  // Ten minutes at most, looked at every 20 ms.
  for (int i = 0; i < 30000 && (done = waitpid(pid, &status, WNOHANG)) == 0; ++i) usleep(20000);
  if (done == 0) {
    // The process is killed and then waited for, so that it does not remain as a zombie.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return ::testing::AssertionFailure() << test << " did not end";
  }
  const std::string xml = qvtest::ReadFile(wxString::FromUTF8(report));
  const std::size_t at = xml.find("<testcase name=\"" + test + "\"");
  // A filter that matches nothing also exits with 0, so the exit status alone does not prove that
  // the test ran. The search is limited to the opening tag of this test case, so another entry's
  // status cannot be mistaken for it.
  if (at == std::string::npos || xml.substr(at, xml.find('>', at) - at).find("status=\"run\"") == std::string::npos)
    return ::testing::AssertionFailure() << test << " did not run";
  // A process ended by a signal did not exit normally and counts as failed, as does any exit code
  // other than 0.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return ::testing::AssertionFailure() << test << " failed (wait status " << status << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace

// This suite's name differs from the one in the child's filter, so the child does not start
// further processes. The first result does not stop the second run, so both orders are always
// reported.
TEST(ReaderGoneControlsAlone, ObjectsTellTheyAreGoneWhateverTheLibraryDescribedFirst) {
  EXPECT_TRUE(RunAlone("DISABLED_ObjectsMadeAfterTheLibraryFirstDescribesAWindow"));
  EXPECT_TRUE(RunAlone("DISABLED_ObjectsMadeBeforeTheLibraryFirstDescribesAWindow"));
}
