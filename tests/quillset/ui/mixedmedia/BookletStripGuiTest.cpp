// The booklet sheet strip under a display: an 8-page duplex wrap-cover job,
// an insert before page 5 and a chapter at 7, walked by mouse and keys; its
// list answers; pictures in screenshots/mixedmedia.
#include <gtest/gtest.h>

#include <cstring>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>

#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/QVJob.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/mixedmedia/QVUIBookletMixedMedia.h"
#include "quillset/uibase/controls/BmpButton.h"
#include "quillset/uibase/controls/TextCtrl.h"
#include "tests/support/GuiTest.h"
#include "tests/support/WindowChecks.h"
#include "tests/quillset/ui/controls/UiControlsEnv.h"

using namespace uictest;

namespace {

// The condition is never true, so PumpUntil runs to its time limit and gives late events a chance
// to arrive after the first pump.
void StripPump() {
  qvtest::PumpEventsInAnyLoop();
  qvtest::PumpUntil([] { return false; }, 20);
}

// Clicks with the real pointer, in the middle of the window unless a point is given. The simulator
// works in screen coordinates, and the move is pumped before the click so the window has seen the
// pointer arrive.
void StripClick(wxWindow* window, wxPoint at = wxDefaultPosition) {
  if (at == wxDefaultPosition) at = wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
  wxUIActionSimulator sim;
  sim.MouseMove(window->ClientToScreen(at));
  StripPump();
  sim.MouseClick();
  StripPump();
}

// The owner panel stands in for the window that would receive the strip's button events; it
// records the ids in the order they come.
class BookletStripGui : public ControlsTest {
 protected:
  // Destroy() on a frame only schedules its deletion, so events are pumped to let the window go
  // before the base class takes its environment down.
  void TearDown() override {
    if (window) window->Destroy();
    qvtest::PumpEvents();
    ControlsTest::TearDown();
  }
  // The order matters: the session starts first, then the printer's options and values are set,
  // and only then is the panel built and shown.
  QVUIBookletMixedMedia* Open() {
    Start(sessiontest::kModeOPD, 1);
    // A printer whose booklet offers a wrapped cover printed as a spread.
    for (const auto& o : {StringPair(L"*ZQRIPBooklet", L"WrapCoverBook"), StringPair(L"*ZQBookCoverInType", L"TwoPageSpread")})
      if (ZQOptionControl* c = M().FindOptionControl(o.key); c && !c->FindOption(o.value))
        c->AddOption(StringPair(o.value, o.value), false);
    M().SetCurrentValueOnly(L"*ZQRIPBooklet", L"WrapCoverBook");
    M().SetCurrentValueOnly(L"*ZQDuplex", L"DuplexNoTumble");
    M().SetCurrentValueOnly(L"*ZQBookCoverInType", L"TwoPageSpread");
    window = new wxFrame(nullptr, wxID_ANY, "booklet", wxPoint(30, 30), wxSize(760, 360));
    owner = new wxPanel(window);
    owner->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { ownerIds.push_back(e.GetId()); });
    panel = new QVUIBookletMixedMedia(kInstance, window, true);
    // The four ids belong to the action buttons 0 to 3 in order, so button 1 reports 702.
    panel->SetOwner(owner, {{701, 702, 703, 704}});
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    sizer->Add(owner, 0);
    window->SetSizer(sizer);
    window->Show();
    window->Raise();
    qvtest::PumpEvents();
    m_session->GetJobManager()->GetJob(0)->m_iOriginalNumPages = 8;
    // The page count was changed on the job after the panel was built, so the panel has to read it
    // again.
    panel->RefreshBooklet();
    EXPECT_EQ(panel->Map().jobPageCount, 8) << "the job's own count";
    StripPump();
    return panel;
  }
  // Sends one list query to the strip's window and returns its numeric answer; the buffer carries
  // data in and out.
  long Ask(unsigned message, unsigned long wParam, void* buffer, std::size_t bytes) {
    return SendAutlQuery(panel->GetStrip(), message, wParam, 0, buffer, bytes);
  }
  wxFrame* window = nullptr;
  wxPanel* owner = nullptr;
  QVUIBookletMixedMedia* panel = nullptr;
  std::vector<int> ownerIds;
};

// Arrow indexes run first, previous, next, last, and the action buttons run New Page Range, then
// 1, Edit and Delete. The steps build on each other: the insert and the chapter typed early decide
// the sheet numbers checked later.
TEST_F(BookletStripGui, AJobsPagesOnSheetsWalkedByMouseAndKeys) {
  Open();
  BookletSheetMap& map = panel->Map();
  ASSERT_TRUE(panel->IsActive());
  EXPECT_EQ(map.sheetCount, 4);
  EXPECT_FALSE(panel->GetScrollBar()->IsShown()) << "eight cells fit";
  EXPECT_TRUE(qvtest::SaveScreenshot(panel, "mixedmedia", "bookletstrip", "normal"));

  // An insert before page 5 (as the owner hands it over) and a chapter at 7
  // typed into the chapters field.
  ASSERT_TRUE(map.SetInserts({L"^5"}, 8, {0}));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(panel->GetChaptersField()));
  StripPump();
  qvtest::TypeText("7x");
  StripPump();
  // The x is refused as it is typed, so only the digit reaches the field and the chapter list.
  EXPECT_EQ(panel->GetChaptersField()->GetValue(), "7");
  EXPECT_EQ(map.chapterStarts, std::vector<int>{7});
  // The insert adds one sheet to the four. The chapter adds none, because page 7 already begins a
  // sheet.
  EXPECT_EQ(map.sheetCount, 5);

  StripClick(panel->GetArrow(0));
  EXPECT_EQ(map.selectedNumber, 5) << "first is the cover, numbered after the body";
  StripClick(panel->GetArrow(2));
  EXPECT_EQ(map.selectedNumber, 1);
  // Sheet 1 still has the cover before it, so previous stays enabled.
  EXPECT_TRUE(panel->GetArrow(1)->IsEnabled());
  ASSERT_TRUE(qvtest::FocusWithKeyboard(panel->GetNumberField()));
  StripPump();
  qvtest::TypeText("3");
  // Return hands the typed number to the map.
  qvtest::PressKey(WXK_RETURN);
  StripPump();
  EXPECT_EQ(map.selectedNumber, 3);
  EXPECT_TRUE(qvtest::SaveScreenshot(panel, "mixedmedia", "bookletstrip", "selected"));
  // The arrows from the keyboard: Enter on "last" (the last body sheet, the
  // cover coming first), Space on "previous".
  ASSERT_TRUE(qvtest::FocusWithKeyboard(panel->GetArrow(3)));
  StripPump();
  qvtest::PressKey(WXK_RETURN);
  StripPump();
  EXPECT_EQ(map.selectedNumber, 4);
  // Sheet 4 is the end of the walk even though the cover carries number 5, so last has nowhere to
  // go and shows its disabled picture.
  EXPECT_FALSE(panel->GetArrow(3)->IsEnabled());
  EXPECT_TRUE(panel->GetArrow(3)->GetCurrentBitmap().IsSameAs(panel->GetArrow(3)->m_bmpDisabled));
  ASSERT_TRUE(qvtest::FocusWithKeyboard(panel->GetArrow(1)));
  StripPump();
  qvtest::PressKey(WXK_SPACE);
  StripPump();
  EXPECT_EQ(map.selectedNumber, 3);

  // The pages tab switches the view.
  const StripRect tab = map.pagesTabRect;
  // The tab is an area of the panel and not a control of its own, so the click goes to the middle
  // of its rectangle.
  StripClick(panel, wxPoint(tab.x + tab.width / 2, tab.y + tab.height / 2));
  EXPECT_EQ(map.viewMode, 1);
  EXPECT_TRUE(qvtest::SaveScreenshot(panel, "mixedmedia", "bookletstrip", "pages"));

  // The actions reach the owner with its ids.
  StripClick(panel->GetActionButton(1));
  StripClick(panel->GetActionButton(0));
  EXPECT_EQ(ownerIds, (std::vector<int>{702, 701}));
  EXPECT_FALSE(panel->GetActionButton(2)->IsEnabled()) << "the owner enables Edit";
  EXPECT_TRUE(panel->GetActionButton(2)->GetCurrentBitmap().IsSameAs(panel->GetActionButton(2)->m_bmpDisabled));
  StripClick(panel->GetActionButton(3));
  // The count stays at the two earlier clicks.
  EXPECT_EQ(ownerIds.size(), 2u) << "a disabled action sends nothing";
  panel->EnableActionButton(2, true);
  // Enabling a button must also change its picture, not just its state.
  EXPECT_FALSE(panel->GetActionButton(2)->GetCurrentBitmap().IsSameAs(panel->GetActionButton(2)->m_bmpDisabled));
  EXPECT_EQ(panel->GetActionButton(0)->GetToolTipText(), "New Page Range");
  EXPECT_EQ(panel->GetActionButton(3)->GetToolTipText(), "Delete");
  EXPECT_EQ(panel->GetActionButtons()->GetName(), "Buttons");
}

// Each query states its capacity, and the answers are checked against it: the class name is
// refused whole when it does not fit, while a column title is cut short.
TEST_F(BookletStripGui, ListAnswersStayWithinTheCallersBuffer) {
  Open();
  // The first element carries the capacity in characters going in and is overwritten by the
  // answer. "ListCtrl" needs nine with its terminator, so 16 is enough and 8 below is not.
  char16_t name[16] = {16};
  EXPECT_EQ(Ask(autl::MessageId(), autl::kQueryClassName, name, sizeof name), 1);
  EXPECT_EQ(std::u16string(name), u"ListCtrl");
  char16_t small[8] = {8, 0x7777};
  // The 0x7777 is a mark that would be lost if a refused query wrote part of the name.
  EXPECT_EQ(Ask(autl::MessageId(), autl::kQueryClassName, small, sizeof small), 0);
  EXPECT_EQ(small[1], 0x7777) << "nothing written";
  EXPECT_EQ(Ask(autl::kLvmGetItemCount, 0, nullptr, 0), 2);
  // The header has one column for each of the eight cells, and the list has two rows.
  EXPECT_EQ(Ask(autl::kHdmGetItemCount, 0, nullptr, 0), 8);
  EXPECT_EQ(Ask(autl::kLvmHasRow, 0, nullptr, 0), 8);

  // The text buffer follows the item in one block, so a single call carries both.
  struct {
    autl::ListViewItem item;
    char16_t text[8];
  } record{};
  auto item = [&](int row, int cell, int textMax) {
    // Filling with 0x55 leaves no zero in the text beforehand, so the string checks rely on the
    // terminator the answer writes.
    std::memset(&record, 0x55, sizeof record);
    record.item = autl::ListViewItem{1, row, cell, 0, 0, textMax, 0, 0, 0};
    return Ask(autl::kLvmGetItemW, 0, &record, sizeof record);
  };
  // The sheet view: the top row's cell 0 is the cover's sheet number, the
  // bottom row's its first page.
  ASSERT_EQ(item(0, 0, 8), 1);
  EXPECT_EQ(std::u16string(record.text), u"4");
  ASSERT_EQ(item(1, 1, 8), 1);
  EXPECT_EQ(std::u16string(record.text), u"2");
  EXPECT_EQ(item(2, 0, 8), 0) << "a third row is left to the default";
  EXPECT_EQ(item(0, 99, 8), 0) << "beyond the map";

  struct {
    autl::ListViewColumn column;
    char16_t text[4];
  } col{};
  // Format 0 and width 99 are values the answer has to replace, and the capacity of 4 leaves room
  // for three characters and the terminator.
  col.column = autl::ListViewColumn{7, 0, 99, 4};
  ASSERT_EQ(Ask(autl::kLvmGetColumnW, 1, &col, sizeof col), 1);
  EXPECT_EQ(std::u16string(col.text), u"123") << "cut to the capacity, terminated";
  // The mask goes in as 7 and comes back as 3, so only the bit of value 4 is dropped for the cut
  // text.
  EXPECT_EQ(col.column.mask, 3u) << "the text bit only when it fitted whole";
  EXPECT_EQ(col.column.format, 2);
  EXPECT_EQ(col.column.width, 0);
  // Columns count from 0, so eight pages end at column 7.
  EXPECT_EQ(Ask(autl::kLvmGetColumnW, 8, &col, sizeof col), 0) << "beyond the page count";
}

}  // namespace
