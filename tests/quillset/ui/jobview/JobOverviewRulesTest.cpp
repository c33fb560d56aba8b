// The job overview's window-free rules: strip layout and hits, sheet sizes,
// text rows, the header's arrow, captions, and the marks of a sheet through
// a recording drawer.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "quillset/uitext/TextMeasurer.h"
#include "quillset/ui/jobview/JobOverviewRules.h"

using namespace qvjob;

namespace {

// These conversions stand in for the screen's DIP scaling. With kOne the expected numbers read
// directly as DIPs; kDouble shows which distances go through the conversion and which are already
// pixels.
const Dip kOne = [](int v) { return v; };
const Dip kDouble = [](int v) { return 2 * v; };

// Records each call as a line of text.
struct Marks : MarkDrawer {
  void Line(int x1, int y1, int x2, int y2, Pen pen) override {
    Add() << (pen == kEdge ? "edge " : "line ") << x1 << "," << y1 << "-" << x2 << "," << y2;
  }
  void Letter(int x, int y) override { Add() << "A " << x << "," << y; }
  void Hole(int x, int y) override { Add() << "hole " << x << "," << y; }
  void Frame(const PixelRect& r) override { Add() << "frame " << r.x << "," << r.y << " " << r.width << "x" << r.height; }
  void Arrow(int x, int y, int direction) override { Add() << "arrow" << direction << " " << x << "," << y; }
  void Corner(int x, int y, int image) override { Add() << "corner" << image << " " << x << "," << y; }
  // Flushes first, because the latest call is still in the open stream and would otherwise be
  // absent from the list. The list isn't emptied, so a later call returns the earlier marks as
  // well.
  std::vector<std::string> Calls() {
    Flush();
    return done;
  }

 private:
  // The caller writes the rest of its text after this returns, so an entry can't be stored yet.
  // It's stored by the next Add or by Calls.
  std::ostringstream& Add() {
    Flush();
    current = std::make_unique<std::ostringstream>();
    return *current;
  }
  // The reset keeps an entry from being stored twice when Flush runs again with nothing new.
  void Flush() {
    if (current) done.push_back(current->str());
    current.reset();
  }
  std::unique_ptr<std::ostringstream> current;
  std::vector<std::string> done;
};

// A fixed width per character makes the caption limits exact whatever fonts are installed.
struct TenPerChar : TextMeasurer {
  int TextWidth(const wxString& t) const override { return 10 * static_cast<int>(t.length()); }
};

}  // namespace

TEST(JobOverviewStrip, ThreeEqualSheetsLayOutWithHalfGapsAtTheEnds) {
  StripLayout strip;
  strip.Clear(20);
  for (int i = 0; i < 3; ++i) strip.Add({40, 58});
  // A full gap of 20 lies between sheets and half of it at each end, which gives 180.
  EXPECT_EQ(strip.Width(), 10 + 3 * 40 + 2 * 20 + 10);
  EXPECT_EQ(strip.Height(), 58);
  // Left edges step by 40 + 20. The extra last entry, 190, is where a fourth sheet would start,
  // beyond the strip's width of 180.
  EXPECT_EQ(strip.Edges(), (std::vector<int>{10, 70, 130, 190}));
  // A point in the gap before a sheet gives that sheet; right of the last, the count.
  EXPECT_EQ(strip.HitTestPage(0), 0);
  // Sheet 0 covers 10 to 49, so its right edge, 50, already belongs to the next sheet.
  EXPECT_EQ(strip.HitTestPage(49), 0);
  EXPECT_EQ(strip.HitTestPage(50), 1) << "the first sheet's right edge";
  EXPECT_EQ(strip.HitTestPage(55), 1) << "in the gap: the sheet after it";
  EXPECT_EQ(strip.HitTestPage(500), 3);
  PixelRect r{-1, -1, -1, -1};
  ASSERT_TRUE(strip.GetPageRect(1, {5, 7}, r));
  // The origin is added to the sheet's edge: 70 + 5.
  EXPECT_EQ(r.x, 75);
  EXPECT_EQ(r.y, 7);
  EXPECT_EQ(r.width, 40);
  EXPECT_EQ(r.height, 58);
  PixelRect untouched{1, 2, 3, 4};
  // Index 3 has an entry among the edges but is no sheet, so the call fails and leaves the
  // caller's rectangle as it was.
  EXPECT_FALSE(strip.GetPageRect(3, {0, 0}, untouched));
  EXPECT_EQ(untouched.x, 1);
  // Centred when narrower than the area; the room at least 2 DIP.
  const PixelSize origin = strip.Origin({400, 100}, 15, 2);
  EXPECT_EQ(origin.width, (400 - 180) / 2);
  EXPECT_EQ(origin.height, 100 - 58 - 15 - 2);
  // The height would be 60 - 58 - 15 - 2 = -15 and is raised to 2. The width would be (100 - 180)
  // / 2 = -40 and becomes 0.
  EXPECT_EQ(strip.Origin({100, 60}, 15, 2).height, 2);
  EXPECT_EQ(strip.Origin({100, 60}, 15, 2).width, 0);
}

TEST(JobOverviewStrip, SheetSizesForTabsAndDuplex) {
  EXPECT_EQ(SheetSize(40, 58, 0, 0, 4, 8).width, 40);
  EXPECT_EQ(SheetSize(40, 58, 7, 0, 4, 8).width, 48) << "a tab is 8 DIP wider";
  EXPECT_EQ(SheetSize(40, 58, 0, 1, 4, 8).width, 84) << "both sides 4 DIP apart";
  // Each side carries its own tab, so the tab's width counts twice and the space between the sides
  // once.
  EXPECT_EQ(SheetSize(40, 58, 7, 2, 4, 8).width, 2 * 48 + 4);
  EXPECT_EQ(SheetSize(40, 58, 7, 2, 4, 8).height, 58);
}

TEST(JobOverviewRows, RowsOutsideTheBandAdvanceLikeVisibleOnes) {
  // Text 10 high, rows 16 apart; 30 visible; no lock icons: the band starts at the offset.
  const std::vector<int> widths{50, 80, 20, 30, 40, 60, 70, 10};
  // The visible band runs from 40 to 70. Row 2 spans 32 to 48 and is cut by its upper edge, yet
  // counts as visible; row 7 starts at 112.
  const RowPlan plan = PlanRows(widths, 40, false, 10, 30, 10, kOne, nullptr);
  ASSERT_EQ(plan.rows.size(), widths.size());
  EXPECT_EQ(plan.height, 8 * 16);
  // The widest text is in row 1, which ends at 32, above the band. Hidden rows count too, so the
  // width doesn't change while scrolling.
  EXPECT_EQ(plan.widest, 10 + 80);
  EXPECT_FALSE(plan.rows[0].visible) << "above the band";
  EXPECT_TRUE(plan.rows[2].visible);
  EXPECT_FALSE(plan.rows[7].visible) << "below the band";
  for (size_t i = 0; i < plan.rows.size(); ++i) {
    EXPECT_EQ(plan.rows[i].textY, static_cast<int>(i) * 16 + 6 - 2);
    EXPECT_EQ(plan.rows[i].bottom, static_cast<int>(i + 1) * 16);
  }
  EXPECT_TRUE(PlanRows({}, 40, false, 10, 30, 10, kOne, nullptr).rows.empty());
  EXPECT_EQ(PlanRows({}, 40, false, 10, 30, 10, kOne, nullptr).height, 0);
  EXPECT_EQ(PlanRows({}, -20, true, 10, 30, 10, kOne, nullptr).height, -20) << "with icons the rows start at the offset";
  // With lock icons the text moves 18 DIP right and locked rows show the icon.
  const RowPlan locks = PlanRows({50, 50}, 0, true, 10, 100, 10, kDouble, [](int i) { return i == 1; });
  // The 18 DIP for the icon are doubled to 36, while the margin of 10 is added unscaled.
  EXPECT_EQ(locks.rows[0].textX, 36 + 10);
  EXPECT_FALSE(locks.rows[0].lockIcon);
  EXPECT_TRUE(locks.rows[1].lockIcon);
  // Row 0 is 12 + 10 high, since the text height is already in pixels; row 1's text then starts 12
  // - 4 below that, at 30.
  EXPECT_EQ(locks.rows[1].textY, 12 + 10 + 12 - 4);
}

TEST(JobOverviewRows, TheRowUnderTheMouseFollowsTheOffset) {
  EXPECT_EQ(HitTestRow(0, 0, 3, 10, kOne), 0);
  EXPECT_EQ(HitTestRow(15, 0, 3, 10, kOne), 0);
  EXPECT_EQ(HitTestRow(16, 0, 3, 10, kOne), 1);
  EXPECT_EQ(HitTestRow(48, 0, 3, 10, kOne), -1) << "below the last";
  // Integer division would turn -1 / 16 into 0, so a point above the list needs its own check to
  // avoid hitting the first row.
  EXPECT_EQ(HitTestRow(-1, 0, 3, 10, kOne), -1) << "above the first";
  EXPECT_EQ(HitTestRow(0, -32, 3, 10, kOne), 2) << "scrolled by two rows";
}

TEST(JobOverviewHeader, TheArrowAndItsHitArea) {
  const PixelRect a = HeaderArrowRect(24);
  EXPECT_EQ(a.x, 6);
  EXPECT_EQ(a.y, 7);
  EXPECT_EQ(a.width, 10);
  // The hit area extends the arrow by 4 on each side: x from 6 - 4 = 2 up to, but not including, 6
  // + 10 + 4 = 20.
  const PixelRect hit = HeaderArrowHitArea(24);
  EXPECT_TRUE(hit.Contains(2, 3));
  EXPECT_TRUE(hit.Contains(19, 20));
  EXPECT_FALSE(hit.Contains(20, 12));
  EXPECT_FALSE(hit.Contains(1, 12));
}

TEST(JobOverviewCaption, CutToWhatFits) {
  TenPerChar m;
  EXPECT_EQ(std::string(ShortenCaption(m, L"Cover", 50).utf8_str()), "Cover");
  // Five letters and three dots measure exactly 80, and a text as wide as the limit still fits.
  EXPECT_EQ(std::string(ShortenCaption(m, L"Front Cover", 80).utf8_str()), "Front...");
  EXPECT_EQ(std::string(ShortenCaption(m, L"Front Cover", 20).utf8_str()), "...") << "overflows when nothing fits";
}

TEST(JobOverviewMarks, StaplesByNumberAndSide) {
  Marks d;
  DrawStapleMarks(d, 4028, 40, 60, false, kOne);
  DrawStapleMarks(d, 4028, 40, 60, true, kOne);
  DrawStapleMarks(d, 4021, 40, 60, false, kOne);
  DrawStapleMarks(d, 4027, 40, 60, true, kOne);
  DrawStapleMarks(d, 4048, 40, 60, false, kOne);
  DrawStapleMarks(d, 4035, 40, 60, false, kOne);
  // One recorder takes all the calls, so the list is in call order. The back mirrors x within 0 to
  // 39: 5 becomes 34 and 12 becomes 27.
  EXPECT_EQ(d.Calls(), (std::vector<std::string>{"line 5,5-12,5", "line 34,5-27,5", "line 5,30-12,30", "line 34,30-27,30",
                                                 "A 27,5", "edge 1,13-13,1"}))
      << "4035 draws nothing";
  Marks four;
  DrawStapleMarks(four, 6016, 40, 60, false, kOne);
  EXPECT_EQ(four.Calls(), (std::vector<std::string>{"line 5,5-5,12", "line 5,55-5,48", "line 5,32-5,25", "line 5,35-5,28"}));
}

TEST(JobOverviewMarks, PunchRowsAndShiftMarks) {
  Marks d;
  DrawPunchMarks(d, 3212, 2, 40, 60, false, kOne);
  DrawPunchMarks(d, 3221, 2, 40, 60, false, kOne);
  // With a height of 61 the outer holes lie at 8 and 53, and the 45 between them splits evenly
  // into steps of 15. The outer pair is drawn before the inner one.
  DrawPunchMarks(d, 3211, 4, 40, 61, true, kOne);
  DrawPunchMarks(d, 9999, 4, 40, 60, false, kOne);
  EXPECT_EQ(d.Calls(), (std::vector<std::string>{"hole 8,8", "hole 32,8", "hole 8,8", "hole 32,8", "hole 20,8",
                                                 "hole 32,8", "hole 32,53", "hole 32,23", "hole 32,38"}));
  Marks s;
  DrawShiftMark(s, 0, {10, 10, 20, 30});
  DrawShiftMark(s, 2, {10, 10, 20, 30});
  DrawShiftMark(s, 5, {10, 10, 20, 30});
  // The rectangle's right side is 10 + 20 = 30, where the first line runs; the lines at 9 lie one
  // pixel outside its left and top.
  EXPECT_EQ(s.Calls(), (std::vector<std::string>{"frame 10,10 20x30", "line 30,10-30,40", "arrow2 37,23",
                                                 "frame 10,10 20x30", "line 9,10-9,40", "line 10,9-30,9",
                                                 "corner10100 2,2"}));
}

TEST(JobOverviewMarks, TheTabOutlineMirrorsOnTheBackAndFoldsForDuplex) {
  const std::vector<PixelSize> front = TabOutline(48, 60, false, false, kOne);
  // The sizes serve as points, width for x and height for y. The count is asserted first because
  // the indexing below relies on it.
  ASSERT_EQ(front.size(), 8u);
  EXPECT_EQ(front[0].width, 39);
  EXPECT_EQ(front[0].height, 60 - 1 - 8 - 24);
  EXPECT_EQ(front[1].width, 47);
  const std::vector<PixelSize> back = TabOutline(48, 60, true, false, kOne);
  EXPECT_EQ(back[1].width, 0) << "the tab on the left";
  const std::vector<PixelSize> folded = TabOutline(48, 60, false, true, kOne);
  ASSERT_EQ(folded.size(), 9u);
  // The fold adds a ninth point: this one stops at 29, ten short of the sheet edge at 39, and the
  // next lies ten down.
  EXPECT_EQ(folded[7].width, 29);
  EXPECT_EQ(folded[8].height, 10);
}
