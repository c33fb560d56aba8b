// The multi-font text panel: style runs, separators, the measured scroll area
// and the crawl driven tick by tick.
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "tests/quillset/uibase/controls/ManualTimer.h"
#include "quillset/uibase/controls/MultiFontText.h"

using namespace uitest;

namespace {

wxArrayString Lines(std::initializer_list<const char*> texts) {
  wxArrayString lines;
  for (const char* t : texts) lines.push_back(t);
  return lines;
}

// Measures with the toolkit directly, so the expected sizes do not come from the panel under test.
// The one-pixel bitmap only gives the memory DC a surface to select; a text extent does not depend
// on its size.
wxSize ExtentIn(const wxFont& font, const wxString& text) {
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  dc.SetFont(font);
  return dc.GetTextExtent(text);
}

T_Fonts StyleRun(int line, const wxFont& font, const wxColour& colour) {
  T_Fonts run;
  run.line = line;
  run.font = font;
  run.colour = colour;
  return run;
}

}  // namespace

class MultiFontText : public WindowTest {
 protected:
  // Shows and settles the panel while it has no lines and its scroll mode is still as constructed.
  // Tests then change lines, runs and mode on a live panel, so they must force a repaint through
  // Measured or Crawled before they read a result.
  CNText* Make(const wxSize& size = wxSize(300, 200), long style = 0) {
    auto* text = new CNText(panel, 940, wxDefaultPosition, wxDefaultSize, style);
    text->SetSize(wxRect(wxPoint(10, 10), size));
    ShowAndSettle();
    return text;
  }
  // Repaints and waits (bounded) until the static panel has measured its lines.
  static bool Measured(CNText* text) {
    // An item left in the sizer from an earlier measurement would end this wait at once and hand
    // back the old area, so tests call ClearLines first.
    text->Refresh();
    return qvtest::PumpUntil([&] { return text->GetSizer()->GetItemCount() > 0; });
  }
  // Repaints and waits (bounded) until a crawling panel has painted: each
  // paint starts its timer.
  static bool Crawled(CNText* text) {
    // The flag is lowered by hand because an earlier paint may have left it true; when it is true
    // again, a new paint has started the timer. Before the first crawling paint there may be no
    // timer at all, hence the null checks here and in the wait.
    if (ManualTimer* timer = ManualTimers::Last()) timer->running = false;
    text->Refresh();
    return qvtest::PumpUntil([&] { return ManualTimers::Last() && ManualTimers::Last()->running; });
  }
  // The scroll area the panel measured: its sizer's one spacer.
  static wxSize Area(CNText* text) { return text->GetSizer()->GetItemCount() ? text->GetSizer()->CalcMin() : wxSize(); }
  // Lets queued paints happen (bounded), for what must not change.
  static void Settle() {
    // There is no condition to wait for when nothing should change, so this runs a fixed 30
    // rounds, at least 90 ms of sleep in all.
    for (int i = 0; i < 30; ++i) {
      qvtest::PumpEvents();
      wxMilliSleep(3);
    }
  }
  // Scroll bars that always show, so the measured area counts them alike.
  static constexpr long kBars = wxALWAYS_SHOW_SB | wxHSCROLL | wxVSCROLL;
  // Constructed with the fixture, so the manual maker is installed before a test body creates its
  // CNText. The crawl tests rely on this to find their timer through ManualTimers::Last().
  ManualTimers timers;
};

TEST_F(MultiFontText, TheScrollAreaFollowsTheLinesAfterClearLines) {
  // Small enough that the text overflows it with or without the longer line.
  CNText* text = Make(wxSize(200, 100), kBars);
  text->m_arrLines = Lines({"short", "a line"});
  text->ClearLines();
  ASSERT_TRUE(Measured(text));
  const wxSize before = Area(text);
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  const wxString longer = "a considerably longer line than before";
  text->m_arrLines.push_back(longer);
  // A line made of a single NUL character is a separator: it takes height but adds nothing to the
  // width.
  text->m_arrLines.push_back(wxString(wxUniChar(0)));
  text->Refresh();
  Settle();
  EXPECT_EQ(Area(text), before) << "measured once per ClearLines";
  // ClearLines leaves m_arrLines as it is and only makes the panel measure again: the height
  // checked below grows by the new line and the separator alone, so the two old lines still count.
  text->ClearLines();
  ASSERT_TRUE(Measured(text));
  const wxSize after = Area(text);
  const int widestBefore = std::max(ExtentIn(gui, "short").x, ExtentIn(gui, "a line").x);
  // Only differences are compared, so whatever fixed margins the area includes cancel out. If the
  // longer line were 17 pixels high, the height would have to grow by 17 + 2 + 6 = 25.
  EXPECT_EQ(after.x - before.x, ExtentIn(gui, longer).x - widestBefore);
  EXPECT_EQ(after.y - before.y, ExtentIn(gui, longer).y + 2 + 6) << "a separator adds 6 pixels";
  SaveScreenshot(text, "multifont_text_static");
}

TEST_F(MultiFontText, OneRunAppliesPerLineAndAMissedRunStopsTheRest) {
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  const wxFont big = gui.Scaled(2.0f), huge = gui.Scaled(4.0f);
  CNText* text = Make(wxSize(200, 100), kBars);
  text->m_arrLines = Lines({"First", "Second", "Third"});
  text->ClearLines();
  ASSERT_TRUE(Measured(text));
  const int plain = Area(text).y;
  text->m_arrFonts = {StyleRun(0, big, *wxBLUE), StyleRun(0, gui, *wxBLACK), StyleRun(2, huge, *wxRED)};
  text->ClearLines();
  ASSERT_TRUE(Measured(text));
  const int h = ExtentIn(big, "First").y + 2 + ExtentIn(big, "Second").y + 2 + ExtentIn(big, "Third").y + 2;
  EXPECT_EQ(Area(text).y - plain,
            h - (ExtentIn(gui, "First").y + ExtentIn(gui, "Second").y + ExtentIn(gui, "Third").y + 6))
      << "all three lines in the first run's font";
  SaveScreenshot(text, "multifont_text_runs");
}

TEST_F(MultiFontText, AnEmptyUpwardCrawlWrapsToTheBottomOnEveryPaint) {
  CNText* text = Make();
  text->m_iScrollMode = CNText::kUpward;
  ASSERT_TRUE(Crawled(text));
  EXPECT_EQ(text->m_iScrollPos, text->GetClientSize().y);
  ASSERT_NE(ManualTimers::Last(), nullptr);
  EXPECT_TRUE(ManualTimers::Last()->running);
  EXPECT_EQ(ManualTimers::Last()->interval, 60);
  // Any position above the top will do: with no lines there is no text height to scroll through,
  // so the next paint puts the position back at the client height.
  text->m_iScrollPos = -50;
  ASSERT_TRUE(Crawled(text));
  EXPECT_EQ(text->m_iScrollPos, text->GetClientSize().y);
}

TEST_F(MultiFontText, TicksMoveOnePixelAndThePointerPausesTheCrawl) {
  CNText* text = Make();
  text->m_iScrollMode = CNText::kUpward;
  text->m_arrLines = Lines({"About", "", "Version 1"});
  ASSERT_TRUE(Crawled(text));
  ManualTimer* timer = ManualTimers::Last();
  ASSERT_NE(timer, nullptr);
  // Read after the first paint, because painting may itself place the position.
  const int start = text->m_iScrollPos;
  // Fire calls Notify directly, so the three ticks are handled before the next line runs, without
  // pumping events: from 200 the position would be 197.
  for (int i = 0; i < 3; ++i) timer->Fire();
  EXPECT_EQ(text->m_iScrollPos, start - 3);

  // The enter and leave events are made up and handed straight to the handler, so the result does
  // not depend on where the real pointer is.
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  text->GetEventHandler()->ProcessEvent(enter);
  EXPECT_FALSE(timer->running);
  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  text->GetEventHandler()->ProcessEvent(leave);
  EXPECT_TRUE(timer->running);
  EXPECT_EQ(text->m_iScrollPos, start - 3) << "it goes on from where it stopped";
  text->m_iScrollPos = 40;
  ASSERT_TRUE(Crawled(text));
  SaveScreenshot(text, "multifont_text_crawl");
}

TEST_F(MultiFontText, TextThatHasPassedComesInAgain) {
  CNText* text = Make();
  text->m_iScrollMode = CNText::kUpward;
  text->m_arrLines = Lines({"One", "Two"});
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  const int total = ExtentIn(gui, "One").y + 2 + ExtentIn(gui, "Two").y + 2;
  // Each line counts its height plus 2. With 17-pixel lines the total is 38: at -37 one pixel is
  // left and the position stays, at -39 everything has passed and it returns to the bottom edge.
  text->m_iScrollPos = -(total - 1);
  ASSERT_TRUE(Crawled(text));
  EXPECT_EQ(text->m_iScrollPos, -(total - 1)) << "the last line still shows";
  text->m_iScrollPos = -(total + 1);
  ASSERT_TRUE(Crawled(text));
  EXPECT_EQ(text->m_iScrollPos, text->GetClientSize().y);

  text->m_iScrollMode = wxHORIZONTAL;
  // Sideways, the limit is the widest line plus 10, and the limit itself does not wrap yet: for a
  // 30-pixel line -40 stays, while -41 returns to the right edge.
  const int widest = std::max(ExtentIn(gui, "One").x, ExtentIn(gui, "Two").x) + 10;
  text->m_iScrollPos = -widest;
  ASSERT_TRUE(Crawled(text));
  EXPECT_EQ(text->m_iScrollPos, -widest);
  text->m_iScrollPos = -widest - 1;
  ASSERT_TRUE(Crawled(text));
  EXPECT_EQ(text->m_iScrollPos, text->GetClientSize().x);
  ManualTimer* timer = ManualTimers::Last();
  ASSERT_NE(timer, nullptr);
  timer->Fire();
  EXPECT_EQ(text->m_iScrollPos, text->GetClientSize().x - 1);
}

TEST_F(MultiFontText, ACrawlInAHiddenPageStopsAtTheNextTick) {
  auto* page = new wxPanel(panel, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
  auto* text = new CNText(page, 941, wxPoint(0, 0), wxSize(300, 200));
  text->m_iScrollMode = CNText::kUpward;
  text->m_arrLines = Lines({"Moving"});
  ShowAndSettle();
  text->StartScrolling();
  ManualTimer* timer = ManualTimers::Last();
  ASSERT_NE(timer, nullptr);
  const int at = text->m_iScrollPos;
  // Hides the parent, not the text. The text's own shown flag stays set, so the crawl stops only
  // because the tick looks at the parents too, as IsShownWithParents does.
  page->Hide();
  timer->Fire();
  EXPECT_FALSE(timer->running);
  EXPECT_EQ(text->m_iScrollPos, at);
  EXPECT_FALSE(CNText::IsShownWithParents(text));
  page->Show();
  EXPECT_TRUE(CNText::IsShownWithParents(text));
}
