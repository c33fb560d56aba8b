// The report list, the floater and the virtual list box, driven by events
// and simulated input.
#include <wx/dcmemory.h>
#include <wx/uiaction.h>

#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "quillset/uibase/controls/Automation.h"
#include "quillset/uibase/controls/Events.h"
#include "quillset/uibase/controls/Floater.h"
#include "quillset/uibase/controls/ListBox.h"
#include "quillset/uibase/controls/Popup.h"
#include "quillset/uibase/controls/ReportList.h"
#include "quillset/uibase/controls/VListBox.h"

using namespace uitest;

namespace {

// Counts the paints that reach the list's OnPaint.
class CountingReportList : public CNListCtrl {
 public:
  using CNListCtrl::CNListCtrl;
  // Counts first, then paints as usual, so a test can wait for paints to leave 0 and know the base
  // class has been given the event.
  void OnPaint(wxPaintEvent& event) override {
    ++paints;
    CNListCtrl::OnPaint(event);
  }
  int paints = 0;
};

wxArrayString Titles(std::initializer_list<const char*> texts) {
  wxArrayString out;
  for (const char* t : texts) out.Add(t);
  return out;
}

}  // namespace

class ReportList : public WindowTest {};

TEST_F(ReportList, ColumnsTitlesAndCells) {
  auto* list = new CNListCtrl(panel, 800, wxPoint(10, 10), wxSize(300, 150), wxLC_REPORT | wxLC_SINGLE_SEL);
  EXPECT_EQ(list->GetBackgroundColour(), *wxWHITE);
  EXPECT_FALSE(list->notifyPaint);
  // The width list may be shorter than the titles: column 0 takes its 120, and column 1, which has
  // no entry, takes the default of 80.
  list->InsertColumns(Titles({"Setting", "Value"}), {120}, 80);
  EXPECT_EQ(list->GetColumnWidth(0), 120);
  EXPECT_EQ(list->GetColumnWidth(1), 80);
  EXPECT_EQ(list->GetColumnTitle(1), "Value");
  EXPECT_EQ(list->GetColumnTitle(2), "");
  EXPECT_EQ(list->GetColumnTitle(-1), "");
  list->InsertItem(0, "Copies");
  list->SetItem(0, 1, "2");
  // GetCellText takes the column first and the row second, the reverse of SetItem, so the cell set
  // with (0, 1) is read back with (1, 0). A column or row that does not exist gives an empty text.
  EXPECT_EQ(list->GetCellText(1, 0), "2");
  EXPECT_EQ(list->GetCellText(0, 0), "Copies");
  EXPECT_EQ(list->GetCellText(2, 0), "");
  EXPECT_EQ(list->GetCellText(0, 5), "");
  EXPECT_NE(list->GetHeaderHandle(), nullptr);

  auto* other = new CNListCtrl(panel, 801, wxPoint(10, 170), wxSize(300, 100), wxLC_REPORT | wxLC_NO_HEADER);
  // A plain wxListCtrl supplies the expected width, because the toolkit's default can differ
  // between platforms. A listed width of 0 must end up at that same default.
  auto* fresh = new wxListCtrl(panel, wxID_ANY, wxPoint(330, 10), wxSize(120, 80), wxLC_REPORT);
  fresh->InsertColumn(0, "x");
  const int toolkitWidth = fresh->GetColumnWidth(0);
  other->InsertColumns(Titles({"A", "B"}), {0, 50}, -1);
  EXPECT_EQ(other->GetColumnWidth(0), toolkitWidth) << "the toolkit's own width";
  EXPECT_EQ(other->GetColumnWidth(1), 50);
  EXPECT_EQ(other->GetHeaderHandle(), nullptr);
  ShowAndSettle();
  SaveScreenshot(list, "report_list");
}

TEST_F(ReportList, ColumnUnderAnXAndWhereAColumnStarts) {
  auto* list = new CNListCtrl(panel, 802, wxPoint(10, 10), wxSize(300, 150));
  list->InsertColumns(Titles({"A", "B"}), {100, 50}, 80);
  EXPECT_EQ(list->ColumnAtX(120), 1) << "no rows: the origin is the left edge";
  list->InsertItem(0, "row");
  // With widths 100 and 50, column 0 covers x 0 to 99 and column 1 covers 100 to 149. From 150 on
  // the answer is 2, the number of columns, so callers must not use it as an index unchecked. An x
  // left of the origin counts as column 0.
  struct {
    int x, column;
  } cases[] = {{0, 0}, {99, 0}, {100, 1}, {149, 1}, {150, 2}, {900, 2}, {-5, 0}};
  for (const auto& c : cases) EXPECT_EQ(list->ColumnAtX(c.x), c.column) << "x " << c.x;
  wxPoint origin, at;
  list->GetItemPosition(0, origin);
  list->ColumnLeft(0, 0, at);
  EXPECT_EQ(at, origin);
  // The index one past the last column is accepted too and gives the right edge of the columns:
  // the row's origin plus 100 + 50.
  list->ColumnLeft(0, 2, at);
  EXPECT_EQ(at.x, origin.x + 150);
}

TEST_F(ReportList, PaintNotesReachTheParentOncePerPaint) {
  auto* list = new CountingReportList(panel, 803, wxPoint(10, 10), wxSize(300, 150));
  list->InsertColumns(Titles({"Setting"}), {}, 120);
  list->InsertItem(0, "Copies");
  // The log is bound to the panel, so it sees only notes that get from the list up to its parent.
  EventLog& painted = Log(EVT_CNLIST_PAINTED);
  ShowAndSettle();
  list->Refresh();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return list->paints > 0; }, 5000));
  EXPECT_EQ(painted.size(), 0u) << "not asked for";

  list->notifyPaint = true;
  // Paints are handled while events are pumped, so resetting the count here, right after the
  // switch, makes both counts start from the same paint.
  list->paints = 0;
  list->Refresh();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return list->paints > 0; }, 5000));
  // Any note still queued is delivered before the two counts are compared.
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  EXPECT_EQ(painted.size(), std::size_t(list->paints));
  // The notes carry the id -1 and not the list's own 803, so a handler bound to the list's id
  // would miss them.
  EXPECT_EQ(painted.ids[0], -1);

  // Resizing and dragging a divider repaint the whole list.
  list->paints = 0;
  list->SetSize(320, 160);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return list->paints > 0; }, 5000));
  list->paints = 0;
  // No divider really moves: the event is handed straight to the list, so the repaint has to come
  // from how the list handles it.
  wxListEvent drag(wxEVT_LIST_COL_DRAGGING, list->GetId());
  drag.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(drag);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return list->paints > 0; }, 5000));
}

namespace listtest {

// The mouse position the floater reads.
class FloaterMouse : public PopupInputState {
 public:
  wxPoint MousePosition() const override { return at; }
  // Holds screen coordinates; MoveTo converts a point in the area before storing it here.
  wxPoint at;
};

}  // namespace listtest

using listtest::FloaterMouse;

class Floater : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    area = new wxPanel(panel, wxID_ANY, wxPoint(20, 20), wxSize(450, 300));
    area->SetBackgroundColour(wxColour(230, 230, 230));
    ShowAndSettle();
  }
  // The floater takes ownership of the input state, while mouse keeps a plain pointer to it that
  // is valid only as long as the floater holds that object. Another call points mouse at the
  // newest floater's state, so MoveTo no longer steers the earlier ones.
  UIFloater* Make(int mode) {
    auto* floater = new UIFloater(area, mode, wxPoint(50, 10), 810);
    auto owned = std::make_unique<FloaterMouse>();
    mouse = owned.get();
    floater->SetInputState(std::move(owned));
    return floater;
  }
  void MoveTo(UIFloater* floater, const wxPoint& inArea) {
    // Set before the event is sent, because the motion event itself carries no useful position and
    // the floater reads this one.
    mouse->at = area->ClientToScreen(inArea);
    wxMouseEvent move(wxEVT_MOTION);
    floater->GetEventHandler()->ProcessEvent(move);
  }
  wxPanel* area = nullptr;
  FloaterMouse* mouse = nullptr;
};

TEST_F(Floater, VerticalBarFollowsTheMouseWithinItsRange) {
  UIFloater* bar = Make(UIFloater::kBarMode);
  // The bar is 200 long and its x is held between 20 and 400: a mouse at 5 gives 20, one at 900
  // gives 400, and 123 is kept. The y of 10 comes from the position given in Make.
  bar->SetBar(wxVERTICAL, 200, 20, 400);
  EXPECT_EQ(bar->GetSize(), wxSize(2, 200));
  ASSERT_TRUE(bar->bitmap.IsOk());
  MoveTo(bar, wxPoint(5, 150));
  EXPECT_EQ(bar->GetPosition(), wxPoint(20, 10));
  MoveTo(bar, wxPoint(900, 0));
  EXPECT_EQ(bar->GetPosition(), wxPoint(400, 10)) << "its y never changes";
  MoveTo(bar, wxPoint(123, 77));
  EXPECT_EQ(bar->GetPosition(), wxPoint(123, 10));
  int released = 0;
  // Mouse events do not climb to the parent by themselves as command events do, so the count rises
  // only if the floater passes the release on.
  area->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent&) { ++released; });
  wxMouseEvent up(wxEVT_LEFT_UP);
  bar->GetEventHandler()->ProcessEvent(up);
  EXPECT_EQ(released, 1) << "the owner gets the release";
  ShowAndSettle();
  SaveScreenshot(area, "floater_bar");
}

TEST_F(Floater, HorizontalBarAndTheUnsetBar) {
  UIFloater* bar = Make(UIFloater::kBarMode);
  MoveTo(bar, wxPoint(70, 90));
  // An unset bar already moves along y only: x stays at 50 while the mouse's 90 is cut down to 0.
  EXPECT_EQ(bar->GetPosition(), wxPoint(50, 0)) << "before SetBar the range is 0 to 0";
  EXPECT_FALSE(bar->bitmap.IsOk());
  // For a horizontal bar the range limits y instead, here 10 to 200, so 120 is kept and 250
  // becomes 200.
  bar->SetBar(wxHORIZONTAL, 150, 10, 200);
  EXPECT_EQ(bar->GetSize(), wxSize(150, 2));
  MoveTo(bar, wxPoint(300, 120));
  EXPECT_EQ(bar->GetPosition(), wxPoint(50, 120));
  MoveTo(bar, wxPoint(0, 250));
  EXPECT_EQ(bar->GetPosition(), wxPoint(50, 200));
  UIFloater* flat = Make(UIFloater::kBarMode);
  flat->SetBar(wxVERTICAL, 0, 0, 10);
  EXPECT_EQ(flat->GetSize(), wxSize(2, 1)) << "a bar of no length is one pixel long";
}

TEST_F(Floater, HandleDragsItsParentAndPassesMovesOn) {
  mouse = nullptr;
  auto* floater = new UIFloater(area, UIFloater::kHandleMode, wxPoint(0, 0), 811);
  auto owned = std::make_unique<FloaterMouse>();
  FloaterMouse* input = owned.get();
  // Starting from the floater's own last position makes the first move a step of zero, which must
  // neither shift the area nor be passed on.
  input->at = floater->lastMouse;
  floater->SetInputState(std::move(owned));
  std::vector<wxPoint> moves;
  area->Bind(wxEVT_MOTION, [&](wxMouseEvent& e) { moves.push_back(e.GetPosition()); });
  const wxPoint start = area->GetPosition();
  wxMouseEvent move(wxEVT_MOTION);
  floater->GetEventHandler()->ProcessEvent(move);
  EXPECT_TRUE(moves.empty()) << "no change of position";
  EXPECT_EQ(area->GetPosition(), start);
  input->at += wxPoint(7, -3);
  floater->GetEventHandler()->ProcessEvent(move);
  EXPECT_EQ(area->GetPosition(), start + wxPoint(7, -3));
  ASSERT_EQ(moves.size(), 1u);
  // The area has already moved when ScreenToClient runs here, so the point passed on is expected
  // relative to the area's new place.
  EXPECT_EQ(moves[0], area->ScreenToClient(input->at)) << "in the owner's coordinates";
  EXPECT_EQ(floater->lastMouse, input->at);
}

class VirtualList : public WindowTest {
 protected:
  // Pictures have to be added before SetItems, which works out the row height. Row 1 is disabled,
  // row 0 is selected, and row 3 holds the text marked as current, so the tests can tell these
  // states apart.
  CNVListBox* Make(bool pictures) {
    auto* list = new CNVListBox(panel, 820, wxPoint(20, 20), wxSize(200, 120));
    list->m_colDisabled = wxColour(128, 128, 128);
    std::vector<CNItem> items(4);
    const char* texts[] = {"Tray 1", "Tray 2 (off)", "Paper & film", "Manual"};
    for (int i = 0; i < 4; ++i) items[i].m_strText = texts[i];
    items[1].m_bEnabled = false;
    if (pictures) {
      const wxColour colours[] = {*wxRED, *wxGREEN, *wxBLUE, wxColour(200, 160, 0)};
      for (const wxColour& c : colours) {
        wxBitmap picture(16, 16);
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(c));
        dc.Clear();
        // A bitmap must leave its DC before other code uses it, so it is released before the list
        // receives it.
        dc.SelectObject(wxNullBitmap);
        list->AddImage(picture);
      }
    }
    list->SetItems(items, 0);
    list->m_strCurrent = "Manual";
    ShowAndSettle();
    return list;
  }
  // Sends the key straight to the list's handler, so the list needs no keyboard focus.
  void Key(CNVListBox* list, int code) {
    wxKeyEvent e(wxEVT_CHAR);
    e.m_keyCode = code;
    list->GetEventHandler()->ProcessEvent(e);
  }
};

TEST_F(VirtualList, RowsTextsAndPictures) {
  CNVListBox* plain = Make(false);
  wxBitmap one(1, 1);
  wxMemoryDC dc(one);
  dc.SetFont(plain->m_font);
  EXPECT_EQ(plain->m_nItemHeight, dc.GetCharHeight() + 2);
  EXPECT_EQ(plain->GetTextOffset(0), 4);
  EXPECT_FALSE(plain->GetImage(0).IsOk());
  EXPECT_EQ(plain->m_items[2].m_strText, "Paper && film") << "ampersands are doubled";
  plain->Destroy();

  CNVListBox* list = Make(true);
  // The 16 pixel pictures give a row height and picture column of 16 + 2 = 18, and text then
  // starts at 18 + 4 = 22.
  EXPECT_EQ(list->m_nItemHeight, 18);
  EXPECT_EQ(list->m_nImageWidth, 18);
  EXPECT_EQ(list->GetTextOffset(0), 22);
  EXPECT_EQ(list->GetTextOffset(3), 2) << "the shown item's text starts at the edge";
  EXPECT_FALSE(list->GetImage(4).IsOk());
  EXPECT_FALSE(list->GetImage(-1).IsOk());
  list->AddImage(wxBitmap(30, 30));
  EXPECT_EQ(list->m_nItemHeight, 18) << "a new picture waits for the next SetItems";

  // The first element goes in as 16, the length of the array, and the reply overwrites it with the
  // text.
  char16_t name[16] = {16};
  EXPECT_EQ(SendAutlQuery(list, autl::MessageId(), 100, 0, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"ListBox");
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetCount, 0, 0), 4);
  char16_t text[32];
  // The count covers the stored text with its doubled ampersand, 13 characters where the original
  // has 12, and leaves out the closing zero.
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetText, 2, 0, text, sizeof text), 13);
  EXPECT_EQ(std::u16string(text), u"Paper && film");
  autl::Rect32 r{};
  EXPECT_EQ(SendAutlQuery(list, autl::kLbGetItemRect, 2, 0, &r, sizeof r), 1);
  // Row 2 starts below two rows of 18, at 36, and ends at 36 + 18 = 54.
  EXPECT_EQ(r.top, 36);
  EXPECT_EQ(r.bottom, 54);
  SaveScreenshot(list, "cnvlistbox");
}

// The list as it draws one row.
class DrawnRows : public CNVListBox {
 public:
  using CNVListBox::CNVListBox;
  using CNVListBox::OnDrawItem;
};

TEST_F(VirtualList, AnAmpersandIsShownOnce) {
  auto* list = new DrawnRows(panel, 822, wxPoint(20, 20), wxSize(200, 120));
  std::vector<CNItem> items(2);
  items[0].m_strText = "Tray 1";
  items[1].m_strText = "Paper & film";
  list->SetItems(items, 0);
  EXPECT_EQ(list->GetShownText(1), "Paper & film");
  const wxRect row(0, 0, 200, list->m_nItemHeight);
  // Draws row 1 in one of two ways on equal white bitmaps: through the list when text is null,
  // otherwise with DrawText, which gives ampersands no special meaning. Equal pixels then show
  // that the doubled ampersand in the stored item is drawn as one.
  auto draw = [&](const wxString* text) {
    wxBitmap bitmap(row.width, row.height);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (text) {
      dc.SetFont(list->m_font);
      dc.SetTextForeground(*wxBLACK);
      dc.DrawText(*text, list->GetTextOffset(1), 0);
    } else {
      list->OnDrawItem(dc, row, 1);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
  };
  const wxString once = "Paper & film";
  EXPECT_TRUE(SamePixels(draw(nullptr), draw(&once)));
}

TEST_F(VirtualList, KeysStayInsideTheRows) {
  CNVListBox* list = Make(false);
  Key(list, WXK_UP);
  EXPECT_EQ(list->GetSelection(), 0);
  // Five presses are more than the three steps from row 0 to row 3, so the surplus must leave the
  // selection on the last row.
  for (int i = 0; i < 5; ++i) Key(list, i % 2 ? WXK_DOWN : WXK_NUMPAD_DOWN);
  EXPECT_EQ(list->GetSelection(), 3);
  wxKeyEvent other(wxEVT_CHAR);
  other.m_keyCode = 'a';
  // ProcessEvent returns false for a skipped event, which leaves the key free for other handlers.
  EXPECT_FALSE(list->GetEventHandler()->ProcessEvent(other)) << "other keys are skipped";

  list->SetItems(list->m_items, -5);
  EXPECT_EQ(list->GetSelection(), wxNOT_FOUND) << "a selection outside the rows selects none";
  auto* empty = new CNVListBox(panel, 821, wxPoint(240, 20), wxSize(100, 60));
  // With no rows the index 2 cannot be selected, and a later Down must not select anything either.
  empty->SetItems({}, 2);
  Key(empty, WXK_DOWN);
  EXPECT_EQ(empty->GetSelection(), wxNOT_FOUND);
}

TEST_F(VirtualList, HoverSelectsAndAClickInsideClosesOnce) {
  CNVListBox* list = Make(true);
  std::vector<int> closed;
  panel->Bind(EVT_CNPOPUP_CLOSED, [&](wxCommandEvent& e) { closed.push_back(e.GetId()); });
  wxUIActionSimulator sim;
  {
    // The real pointer is moved because IsPointerInside is checked against it, while the motion
    // and release events are made by hand. With rows of 18, y = 18 * 2 + 5 = 41 lies in row 2,
    // which spans 36 to 53.
    const wxPoint target = list->ClientToScreen(wxPoint(40, 18 * 2 + 5));
    sim.MouseMove(target);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return wxGetMousePosition() == target; }, 5000));
  }
  ASSERT_TRUE(qvtest::PumpUntil([&] { return IsPointerInside(list); }, 5000));
  wxMouseEvent move(wxEVT_MOTION);
  move.m_y = 18 * 2 + 5;
  list->GetEventHandler()->ProcessEvent(move);
  EXPECT_EQ(list->GetSelection(), 2);
  wxMouseEvent up(wxEVT_LEFT_UP);
  list->GetEventHandler()->ProcessEvent(up);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !closed.empty(); }, 5000));
  // The closing event carries ID_DIALOG_OK as its id, not the list's own 820.
  EXPECT_EQ(closed, std::vector<int>{ID_DIALOG_OK});

  {
    const wxPoint target = frame->ClientToScreen(wxPoint(450, 300));
    sim.MouseMove(target);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return wxGetMousePosition() == target; }, 5000));
  }
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !IsPointerInside(list); }, 5000));
  list->GetEventHandler()->ProcessEvent(move);
  EXPECT_EQ(list->GetSelection(), 2);
  list->GetEventHandler()->ProcessEvent(up);
  // Gives a wrongly posted closing event time to arrive; the count must still be the 1 from the
  // release inside.
  for (int i = 0; i < 5; ++i) qvtest::PumpEvents();
  EXPECT_EQ(closed.size(), 1u) << "released outside: nothing posted";
}
