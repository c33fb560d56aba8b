// The thumbnail view's window-free rules: rows, row height, the slot ring,
// page groups and the visible range, the page records and the preview files.
#include <gtest/gtest.h>

#include "quillset/ui/jobview/PageGroups.h"
#include "quillset/ui/jobview/PageRecords.h"
#include "quillset/ui/jobview/PreviewFiles.h"
#include "quillset/ui/jobview/ThumbnailRules.h"

using namespace qvjob;

namespace {

// A bitmap stand-in: 0 is the null bitmap.
struct Bmp {
  int id = 0;
  bool IsOk() const { return id != 0; }
};

// Stands in for the window that a group asks for its measurements. Groups are given its address,
// so a View has to be declared before them and outlive them.
struct View : ThumbnailViewMetrics {
  View(std::vector<PixelSize> s, int client, int orientation = kVertical)
      : sizes(std::move(s)), width(client), layout(orientation, 20, 20) {}
  const std::vector<PixelSize>& PageSizes() const override { return sizes; }
  int RowHeight() const override { return rowHeight; }
  const LayoutInfo& RowLayout() const override { return layout; }
  int ClientWidth() const override { return width; }
  std::vector<PixelSize> sizes;
  int width;
  int rowHeight = 160;
  LayoutInfo layout;
};

// With the 20 pixel gap used throughout, a default page takes up 120 pixels of a row, the figure
// behind most of the numbers below.
std::vector<PixelSize> Pages(int n, int w = 100, int h = 130) { return std::vector<PixelSize>(size_t(n), {w, h}); }

}  // namespace

TEST(ThumbnailLayout, RowsBreakBeforeTheLimitAndOverWidePagesStandAlone) {
  struct Case {
    const char* what;
    std::vector<PixelSize> sizes;
    int client;
    int orientation;
    std::vector<int> rows;
    int widest;
  };
  // In the upright cases the limit is the client width less 12. The widest row may exceed the
  // client, as 500 + 20 = 520 does in 300, and a group without pages still has one row, holding 0
  // pages.
  const Case cases[] = {
      // limit 388: 3 x 120 = 360 < 388, a fourth would make 480
      {"three per row", Pages(7), 400, kVertical, {3, 3, 1}, 360},
      // limit 268: 120 + 148 = 268 is not below the limit
      {"exactly the limit does not join", {{100, 1}, {128, 1}}, 280, kVertical, {1, 1}, 148},
      {"an over-wide page sits alone", {{50, 1}, {500, 1}, {50, 1}}, 300, kVertical, {1, 1, 1}, 520},
      {"a group without pages", {}, 300, kVertical, {0}, 0},
      {"one sideways row", Pages(4), 300, kHorizontal, {4}, 480},
      {"one sideways row of none", {}, 300, kHorizontal, {0}, 0},
  };
  for (const Case& c : cases) {
    LayoutInfo layout(c.orientation, 20, 20);
    // A stale value, so that the zero expected below shows that LayoutGroup resets the total.
    layout.m_totalHeight = 99;
    layout.LayoutGroup(c.sizes, c.client, static_cast<int>(c.sizes.size()), 0);
    EXPECT_EQ(layout.m_pagesPerRow, c.rows) << c.what;
    EXPECT_EQ(layout.m_widestRow, c.widest) << c.what;
    EXPECT_EQ(layout.m_totalHeight, 0) << c.what;
  }
}

TEST(ThumbnailLayout, RowHeightCountsTheShownCaptionLines) {
  UIInfo ui;
  EXPECT_EQ(ui.UpdateRowHeight(20, 16 + 6), 110 + 22);
  // The return value is the 110 base plus one 22 pixel line for the caption, which is on by
  // default. The stored row height adds the gap of 20 and a further 8, giving the 160 that View
  // reports.
  EXPECT_EQ(ui.m_iRowHeight, 20 + 8 + 110 + 22);
  ui.m_bShowSubCaption = true;
  ui.UpdateRowHeight(20, 22);
  EXPECT_EQ(ui.m_iCaptionArea, 44);
  ui.m_bShowCaption = ui.m_bShowSubCaption = false;
  EXPECT_EQ(ui.UpdateRowHeight(20, 22), 110);
}

TEST(SlotRing, TheWindowFollowsTheVisiblePagesAndReusesSlots) {
  BufferInfo b(100);
  ASSERT_TRUE(b.EnsureWindow(10, 14));
  // Five visible pages get 25 slots, beginning five pages ahead of the first visible one: pages 5
  // to 29.
  EXPECT_EQ(b.m_start, 5);
  EXPECT_EQ(b.m_length, 25);
  EXPECT_EQ(b.m_head, 0);
  for (int s = 0; s < 25; ++s) b.m_loaded[size_t(s)] = true;
  EXPECT_FALSE(b.EnsureWindow(20, 24)) << "inside the window";
  ASSERT_TRUE(b.EnsureWindow(28, 32));
  EXPECT_EQ(b.m_start, 23);
  // The start moved 18 pages on, so the head moves 18 slots on. Pages 23 to 29 keep slots 18 to 24
  // with their flags, and the new pages 30 to 47 take over slots 0 to 17, whose flags are cleared.
  EXPECT_EQ(b.m_head, 18);
  for (int s = 0; s < 25; ++s) EXPECT_EQ(b.m_loaded[size_t(s)], s >= 18) << "slot " << s;
  EXPECT_EQ(b.PageOf(18), 23);
  // A page's slot is the head plus its distance from the start, modulo the length: (18 + 30 - 23)
  // mod 25 = 0.
  EXPECT_EQ(b.SlotOf(30), 0) << "slot 0 held page 5, now page 30";
  // Backward: the pages new to the window lose their flags.
  for (int s = 0; s < 25; ++s) b.m_loaded[size_t(s)] = true;
  ASSERT_TRUE(b.EnsureWindow(20, 24));
  EXPECT_EQ(b.m_start, 15);
  for (int p = 15; p < 23; ++p) EXPECT_FALSE(b.m_loaded[size_t(b.SlotOf(p))]) << "page " << p;
  for (int p = 23; p < 40; ++p) EXPECT_TRUE(b.m_loaded[size_t(b.SlotOf(p))]) << "page " << p;

  BufferInfo end(100);
  end.EnsureWindow(95, 99);
  // Beginning five pages early would mean 90 and run past the last page, so the start is pulled
  // back to 100 - 25 = 75 and the length is kept.
  EXPECT_EQ(end.m_start, 75);
  EXPECT_EQ(end.m_start + end.m_length - 1, 99);
  BufferInfo small(3);
  small.EnsureWindow(0, 2);
  // The length is capped at the page count.
  EXPECT_EQ(small.m_length, 3);
  EXPECT_EQ(small.DesiredLength(1), 3) << "never shrinks";
}

TEST(SlotRing, GrowingAndInsertingKeepTheRingStartOnItsSlot) {
  BufferInfo b(50);
  // The second argument is the last page, not a count: pages 0 to 3 make four slots, which Grow(2)
  // turns into six.
  b.ResetWindow(0, 3);
  b.m_head = 2;
  b.Grow(2);
  EXPECT_EQ(b.m_length, 6);
  EXPECT_EQ(b.m_head, 4) << "(2 + 2) mod 6";
  b.Grow(0);
  EXPECT_EQ(b.m_length, 6);

  BufferInfo r(50);
  r.ResetWindow(0, 3);
  r.m_head = 2;
  r.m_loaded = {true, true, true, true};
  r.InsertSlot(2);  // at the ring start: the new slot is the first page's
  EXPECT_EQ(r.m_head, 2);
  EXPECT_FALSE(r.m_loaded[2]);
  // The flags go from T T F T T to T F T F T T. The head must follow the slot it pointed at,
  // otherwise each page would be looked up one slot off.
  r.InsertSlot(1);  // below it: the start moves up
  EXPECT_EQ(r.m_head, 3);
  EXPECT_EQ(r.m_length, 6);
  r.InsertSlot(6);  // at the end
  EXPECT_EQ(r.m_loaded, (std::vector<bool>{true, false, true, false, true, true, false}));
  r.InsertSlot(9);  // past the end: refused
  EXPECT_EQ(r.m_length, 7);
}

TEST(PageGroup, VisibleRowsFromOffsetsAndPageRectangles) {
  View view(Pages(9), 400);  // three per row
  GroupInfo<Bmp> g(&view, 9, 0, true);
  LayoutInfo layout(kVertical, 20, 20);
  g.Layout(layout);
  ASSERT_EQ(g.m_iRowCount, 3);
  EXPECT_EQ(g.m_iHeight, 480);
  // A row is skipped only when the offset exceeds its height, so 160 still yields row 0 and 161
  // yields row 1, whose first page is 3.
  EXPECT_EQ(g.FirstVisibleFromTop(160, 160), 0) << "exactly one row height: row 0";
  EXPECT_EQ(g.FirstVisibleFromTop(161, 160), 1);
  EXPECT_EQ(g.m_visiblePages.first, 3);
  // Clears the range's end, so that the values checked next come from LastVisibleFromBottom.
  g.m_visiblePages.second = g.m_visibleRows.second = -1;
  g.LastVisibleFromBottom(160, 160);
  EXPECT_EQ(g.m_visiblePages.second, 8) << "a gap of one row height keeps the last row";
  g.LastVisibleFromBottom(161, 160);
  // One pixel more drops row 2, and the last page of row 1 is 2 x 3 - 1 = 5.
  EXPECT_EQ(g.m_visiblePages.second, 5);
  EXPECT_EQ(g.m_visibleRows.second, 1);
  std::vector<int> counts;
  EXPECT_EQ(g.CollectVisibleRowCounts(counts), 1);
  EXPECT_EQ(counts, (std::vector<int>{3}));

  g.m_iTop = 5;
  // Page 4 lies one page across and one row down. The group's own top is added to y, so rectangles
  // are relative to the content and not to the group.
  const PixelRect r = g.PageRect(4);  // row 1, second page
  EXPECT_EQ(r.x, 20 + 100 + 20);
  EXPECT_EQ(r.y, 20 + 5 + 160);
  EXPECT_EQ(r.width, 100);
  EXPECT_EQ(r.height, 130);
}

TEST(PageGroup, TheBufferCachesDeliveredBitmapsOnlyInsideItsWindow) {
  View view(Pages(100), 400);
  GroupInfo<Bmp> g(&view, 100, 0, true);
  LayoutInfo layout(kVertical, 20, 20);
  g.Layout(layout);
  // The visible range has to be set before FillBuffer, which places the window around it: pages 5
  // to 29, of which 20 are not visible.
  g.SetVisiblePages({10, 14});
  ASSERT_TRUE(g.FillBuffer());
  ASSERT_EQ(g.m_bitmaps.size(), 25u);
  std::vector<int> visible, ahead;
  g.CollectMissing(visible, ahead);
  EXPECT_EQ(visible, (std::vector<int>{10, 11, 12, 13, 14}));
  EXPECT_EQ(ahead.size(), 20u);
  g.StoreBitmap(12, Bmp{7});
  g.StoreBitmap(13, Bmp{});  // a failed picture: loaded, still null
  g.StoreBitmap(60, Bmp{9});  // outside the window: dropped
  EXPECT_EQ(g.FetchBitmap(12).id, 7);
  EXPECT_FALSE(g.FetchBitmap(13).IsOk());
  // A page outside the window and a failed picture both come back as a null bitmap, so a null
  // alone does not say whether to ask again.
  EXPECT_FALSE(g.FetchBitmap(60).IsOk());
  visible.clear();
  ahead.clear();
  g.CollectMissing(visible, ahead);
  // Page 13 is not asked for again although its bitmap is null: what is missing is judged by the
  // loaded flag, which keeps a failed page from being requested endlessly.
  EXPECT_EQ(visible, (std::vector<int>{10, 11, 14}));
  g.Reset(false);
  EXPECT_TRUE(g.m_bitmaps.empty());
  EXPECT_EQ(g.OnScreenHeight(), kCollapsedGroupHeight);
}

TEST(PageGroup, TheVisibleRangeSidewaysAndDownwards) {
  View side(Pages(10), 400, kHorizontal);
  GroupInfo<Bmp> g(&side, 10, 0, true);
  LayoutInfo layout(kHorizontal, 20, 20);
  g.Layout(layout);
  std::vector<GroupInfo<Bmp>*> groups{&g};
  UIInfo ui;
  ui.m_clientSize = {400, 300};
  ui.m_scrollPos = {250, 0};
  PixelSize origin;
  // Each page needs 120: page 2 spans 240 .. 360 and reaches past 250.
  EXPECT_EQ(ComputeVisibleRange(groups, side, ui, false, origin), std::make_pair(2, 5));
  EXPECT_EQ(origin.width, 240);
  EXPECT_EQ(g.m_visiblePages, std::make_pair(2, 5));

  View down(Pages(9), 400);
  GroupInfo<Bmp> d(&down, 9, 0, true);
  LayoutInfo vertical(kVertical, 20, 20);
  d.Layout(vertical);
  std::vector<GroupInfo<Bmp>*> column{&d};
  ui.m_clientSize = {400, 200};
  ui.m_scrollPos = {0, 170};
  // Scrolling by 170 passes row 0, which ends at 160, so page 3 is first. The view ends at 370,
  // inside row 2 (320 to 480), so page 8 is last.
  EXPECT_EQ(ComputeVisibleRange(column, down, ui, true, origin), std::make_pair(3, 8));
  EXPECT_EQ(origin.height, 160);
  ui.m_scrollPos = {0, 5000};
  // An empty range is written with its end below its start, so a loop from first to last does not
  // run.
  EXPECT_EQ(ComputeVisibleRange(column, down, ui, true, origin), std::make_pair(0, -1)) << "past the content";
}

TEST(PageRecords, DuplexSecondSizeAndCopies) {
  PageProps props;
  props.m_pageSize = props.m_secondSize = SizeInfo(61200, 79200);
  struct Case {
    const char* value;
    bool duplex;
  };
  // The comparison is case-sensitive: "False" and the empty value mean single-sided, while "false"
  // counts as duplex. A missing setting reads as empty and so gives single-sided too.
  for (const Case& c : {Case{"True", true}, Case{"false", true}, Case{"False", false}, Case{"", false}}) {
    props.m_settings = {StringPair(L"*ZQDuplex", c.value)};
    EXPECT_EQ(PageInfo(PageSource(), 0, props).IsDuplex(), c.duplex) << c.value;
  }
  props.m_settings.clear();
  EXPECT_FALSE(PageInfo(PageSource(), 0, props).IsDuplex());
  // A second size equal to the page size is reported as 0 x 0, meaning there is no separate one; a
  // differing size comes back as given.
  EXPECT_EQ(PageInfo(PageSource(), 0, props).GetSecondSize(), SizeInfo(0, 0));
  props.m_secondSize = SizeInfo(1, 2);
  props.m_bMarked = true;
  PageInfo marked(PageSource(L"/p/0.jpg", 3), 0, props);
  EXPECT_EQ(marked.GetSecondSize(), SizeInfo(1, 2));
  EXPECT_TRUE(marked.m_props.m_bMarked);
  PageInfo copy(marked);
  EXPECT_FALSE(copy.m_props.m_bMarked) << "a copy is never marked";
  // The mark is dropped by the copy, but the source with its pending turns is carried over.
  EXPECT_EQ(copy.m_source.m_cQuarterTurns, 3);
  EXPECT_EQ(copy.GetSettingValue(L"*ZQDuplex"), L"");
}

TEST(PreviewFiles, OnlyNumberedPicturesCountAndTheGapsAreFetched) {
  struct Case {
    const char* name;
    int number;
  };
  // The stem must be digits alone and the suffix one of the accepted picture types in either case.
  // The directory plays no part, and -1 stands for "not a preview", which is also what the name
  // "-1.jpg" gets.
  for (const Case& c : {Case{"/f/3.jpg", 3}, Case{"/f/12.JPEG", 12}, Case{"/f/0.png", 0}, Case{"/f/7.Bmp", 7},
                        Case{"/f/page.jpg", -1}, Case{"/f/.jpg", -1}, Case{"/f/3a.jpg", -1}, Case{"/f/3.gif", -1},
                        Case{"/f/3.jpg.tmp", -1}, Case{"/f/3", -1}, Case{"/x.BMP/3.jpg", 3}, Case{"/f/-1.jpg", -1}}) {
    EXPECT_EQ(PreviewFileNumber(c.name), c.number) << c.name;
  }
  // Listed out of order, with a gap (2) and stray files.
  const PreviewPlan plan = PlanPreviewPages({L"/f/3.jpg", L"/f/.hidden", L"/f/1.jpg", L"/f/notes.txt", L"/f/0.jpg"}, 5);
  ASSERT_EQ(plan.paths.size(), 5u);
  EXPECT_EQ(plan.paths[0], L"/f/0.jpg");
  EXPECT_EQ(plan.paths[3], L"/f/3.jpg");
  EXPECT_TRUE(plan.paths[2].empty());
  // Page 2 is a gap and page 4 lies past the highest file, yet both are fetched. A path's index is
  // its page number, so a missing page keeps an empty entry instead of shifting the later ones.
  EXPECT_EQ(plan.fetch, (std::vector<int>{2, 4}));
  // More pictures than the server counts: all shown, nothing fetched.
  const PreviewPlan more = PlanPreviewPages({L"/f/0.jpg", L"/f/1.jpg", L"/f/2.jpg"}, 2);
  EXPECT_EQ(more.paths.size(), 3u);
  EXPECT_TRUE(more.fetch.empty());
  EXPECT_TRUE(PlanPreviewPages({}, 0).paths.empty());
  // The list is indexed by file number, so accepting this name would stretch it to a hundred
  // million entries.
  EXPECT_EQ(PlanPreviewPages({L"/f/99999999.jpg"}, 1).paths.size(), 1u) << "an absurd number is ignored";
}
