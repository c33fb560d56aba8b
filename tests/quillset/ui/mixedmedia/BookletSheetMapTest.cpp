// The booklet sheet strip's segments and sheet map, window-free: an 8-page
// duplex wrap-cover job, its cover layouts, inserts, chapters and ranges,
// and the strip's navigation and list texts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "quillset/ui/mixedmedia/BookletSheetMap.h"

namespace {

// utf8_str() hands back a temporary buffer, so the bytes are copied into a std::string that
// outlives the expression.
std::string Utf(const String& s) { return std::string(s.utf8_str()); }

// Records what a segment or row draws, one line per call.
class RecordingPainter : public StripPainter {
 public:
  // Rectangles go through Add, which keeps only x and width; a wrong y or height would not show in
  // the recorded lines.
  void Cell(const StripRect& r) override { Add("cell", r); }
  void ChapterMarker(int x, int y) override { calls.push_back("marker " + std::to_string(x) + "," + std::to_string(y)); }
  void CentredText(const String& t, const StripRect& r) override {
    calls.push_back("text " + Utf(t) + " @" + std::to_string(r.x) + " w" + std::to_string(r.width));
  }
  void DottedBox(const StripRect& r) override { Add("dotted", r); }
  // Lines are left out of the record, so indexes such as calls[1] in the tests count only the
  // other kinds of drawing.
  void Line(int, int, int, int) override {}
  void BlankSheet(const StripRect& r) override { Add("yellow", r); }
  void FoldedSheet(const StripRect& r) override { Add("folded", r); }
  void SelectionFrame(const StripRect& r) override { Add("frame", r); }
  // Counts by prefix because each recorded line goes on with its position: "dotted" matches
  // "dotted @48 w48".
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls) n += c.compare(0, prefix.size(), prefix) == 0;
    return n;
  }
  std::vector<std::string> calls;

 private:
  void Add(const char* what, const StripRect& r) {
    calls.push_back(std::string(what) + " @" + std::to_string(r.x) + " w" + std::to_string(r.width));
  }
};

// Turns the labels into plain strings so that a failed comparison prints readable text. An empty
// string stands for a side without a page number.
std::vector<std::string> Labels(const InsertPagination& s) {
  std::vector<std::string> out;
  for (const String& l : s.m_arrLabels) out.push_back(Utf(l));
  return out;
}

// "C4[1,2] 1[3,4,5,6] ..." : each segment's first sheet and labels, a cover
// marked C, blank inserts I.
std::string MapText(const BookletSheetMap& m) {
  std::string out;
  for (const auto& s : m.segments) {
    if (!out.empty()) out += " ";
    // The cover test comes first, so a cover that is also blank still reads C and never I.
    out += (s->IsCover() ? "C" : s->IsBlank() ? "I" : "") + std::to_string(s->m_iFirstSheet) + "[";
    for (size_t i = 0; i < s->m_arrLabels.size(); ++i) out += (i ? "," : "") + Utf(s->m_arrLabels[i]);
    out += "]";
    // A trailing s marks a body segment with one side per sheet: "2[4,,5,]s" is pages 4 and 5 on
    // sheets 2 and 3, each with an empty back.
    if (!s->IsCover() && !s->IsBlank() && s->m_iSidesPerSheet == 1) out += "s";
  }
  return out;
}

}  // namespace

// Every sheet owns two labels whatever its printing. Three simplex pages therefore give six labels
// on three sheets, while three duplex pages give four labels on two sheets, the last one empty.
TEST(PaginationSegments, LabelsSheetsAndSearches) {
  Pagination simplex(1, 3, 1, false), duplex(1, 3, 2, false), chapter(1, 3, 2, true);
  EXPECT_EQ(Labels(simplex), (std::vector<std::string>{"1", "", "2", "", "3", ""}));
  EXPECT_EQ(simplex.GetSheetCount(), 3);
  EXPECT_EQ(Labels(duplex), (std::vector<std::string>{"1", "2", "3", ""}));
  EXPECT_EQ(duplex.GetSheetCount(), 2);
  EXPECT_EQ(chapter.m_arrLabels[0], L"^1");
  int i = -1;
  ASSERT_TRUE(chapter.FindLabel(1, i));
  EXPECT_EQ(i, 0);
  // The two searches answer in different units. For page 2 of the simplex segment FindSide gives
  // 1, the second printed side, and FindLabel gives 2, its index among labels that include the
  // empty backs.
  ASSERT_TRUE(simplex.FindSide(2, i));
  EXPECT_EQ(i, 1) << "one side per sheet counts printed sides";
  ASSERT_TRUE(simplex.FindLabel(2, i));
  EXPECT_EQ(i, 2);
  EXPECT_FALSE(simplex.FindLabel(4, i));

  InsertPagination blank(2, 2);
  EXPECT_EQ(Labels(blank), (std::vector<std::string>(4, "")));
  EXPECT_TRUE(blank.IsBlank());
  std::vector<String> collected;
  EXPECT_EQ(duplex.CollectLabelsFrom(1, 5, collected), 2);
  // Starting at index 1 of "1", "2", "3", "" leaves three entries, the empty back included.
  EXPECT_EQ(collected.size(), 3u);

  CoverPagination cover({0, 0}, 2);
  EXPECT_TRUE(cover.IsCover());
  EXPECT_EQ(cover.GetSheetCount(), 1);
  // Sheets inside a segment count from 0, and both sides of this cover lie on its single sheet.
  EXPECT_EQ(cover.GetSheetOfSide(1), 0);
  EXPECT_FALSE(cover.IsBlank()) << "the owner marks a cover blank";
}

// Each draw call takes a rectangle whose x is the pen position, a limit on the right, the side to
// start from and a list that receives the page or sheet numbers shown.
TEST(PaginationSegments, Drawing) {
  // Blank sheets: dotted sides, no page numbers; yellow sheets numbered on.
  InsertPagination blank(2, 2);
  blank.m_iFirstSheet = 3;
  RecordingPainter p;
  StripRect r{0, 0, 0, 60};
  std::vector<int> numbers;
  EXPECT_TRUE(blank.DrawPages(p, r, 1000, 0, numbers));
  EXPECT_EQ(p.Count("dotted"), 4);
  EXPECT_TRUE(numbers.empty());
  // The caller's rectangle is moved on past what was drawn, here four sides of 48, so the next
  // segment can start at 192.
  EXPECT_EQ(r.x, 4 * 48);
  p.calls.clear();
  r = StripRect{0, 64, 0, 60};
  EXPECT_TRUE(blank.DrawSheets(p, r, 1000, 0, numbers));
  EXPECT_EQ(p.Count("yellow"), 2);
  EXPECT_EQ(numbers, (std::vector<int>{3, 4}));

  // A chapter start shows the marker and the plain number.
  Pagination chapter(7, 8, 2, true);
  p.calls.clear();
  // The number list is emptied between checks so that the expected values can only come from the
  // draw that follows.
  numbers.clear();
  r = StripRect{0, 0, 0, 60};
  chapter.DrawPages(p, r, 1000, 0, numbers);
  EXPECT_EQ(p.calls[1], "marker 4,-1");
  // The label itself is "^7"; the caret becomes the marker call and only the digit reaches the
  // text.
  EXPECT_EQ(p.calls[2], "text 7 @0 w48");
  EXPECT_EQ(numbers, (std::vector<int>{7, 8}));

  // A blank cover reads "Cover", 96 wide; an unmarked one its sheet number.
  CoverPagination cover({0, 0}, 2);
  cover.m_iFirstSheet = 4;
  cover.m_bBlank = true;
  p.calls.clear();
  r = StripRect{0, 0, 0, 60};
  cover.DrawSheets(p, r, 1000, 0, numbers);
  // The yellow sheet sits one unit inside the 96-wide cover on both sides, hence x 1 and width 94.
  EXPECT_EQ(p.calls[0], "yellow @1 w94");
  EXPECT_EQ(p.calls[1], "text Cover @0 w96");
  // After the cover, x also skips a gap of 12, so the body starts at 108.
  EXPECT_EQ(r.x, 96 + 12);
  cover.m_bBlank = false;
  p.calls.clear();
  r = StripRect{0, 0, 0, 60};
  cover.DrawSheets(p, r, 1000, 0, numbers);
  EXPECT_EQ(p.calls[1], "text 4 Cover @0 w96");

  // From side 1 of a body segment the first sheet is cut and not recorded.
  Pagination body(1, 4, 2, false);
  body.m_iFirstSheet = 1;
  p.calls.clear();
  numbers.clear();
  r = StripRect{0, 0, 0, 60};
  EXPECT_TRUE(body.DrawSheets(p, r, 1000, 1, numbers));
  // Starting at side 1 puts the sheet's left edge one cell (48) before the pen, so only its right
  // half is in view. Its number 1 stays out of the list, leaving 2.
  EXPECT_EQ(p.calls[0], "folded @-48 w96");
  EXPECT_EQ(numbers, (std::vector<int>{2}));
  // At or beyond the limit nothing is drawn.
  p.calls.clear();
  // The pen already stands on the limit of 200, which counts as out of room. The false result
  // tells the caller so.
  r = StripRect{200, 0, 0, 60};
  EXPECT_FALSE(body.DrawPages(p, r, 200, 0, numbers));
  EXPECT_FALSE(body.DrawSheets(p, r, 200, 0, numbers));
  EXPECT_TRUE(p.calls.empty());
}

// A caret before the page means leading, one after it or none means not leading, and "n*" or "*n"
// gives the count. In "*^9" the star has no number beside it, so it stays in the page text and the
// count is 1.
TEST(InsertPositionTexts, CountAndForm) {
  const struct {
    const wchar_t* text;
    const char* page;
    bool leading;
    int count;
  } cases[] = {{L"2*^5", "5", true, 2}, {L"5^*3", "5", false, 3}, {L"^01", "01", true, 1},
               {L"-1^", "-1", false, 1}, {L"7", "7", false, 1},  {L"*^9", "*9", true, 1}};
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so the check passes only if the call really
    // sets it.
    bool leading = !c.leading;
    int count = 1;
    EXPECT_EQ(Utf(SplitTabNumberText(c.text, leading, count)), c.page) << Utf(c.text);
    EXPECT_EQ(leading, c.leading) << Utf(c.text);
    EXPECT_EQ(count, c.count) << Utf(c.text);
  }
}

// The two callbacks write into maps keyed by entry id, which lets the tests see both what was
// reported and, through count(), what was not.
class SheetMapTest : public ::testing::Test {
 protected:
  // An 8-page duplex job, the strip 600 wide.
  void SetUp() override {
    m.jobPageCount = 8;
    m.stripRect.width = 600;
    m.ReadDuplex(L"DuplexNoTumble");
    m.setEntryFlag = [this](int e, bool f) { flags[e] = f; };
    m.setPositionText = [this](int e, const String& t) { positions[e] = Utf(t); };
  }
  // ReadCoverLayout comes before RebuildSheetMap because the segments are laid out from the cover
  // layout it reads.
  void Layout(const wchar_t* type, const wchar_t* front = L"", const wchar_t* back = L"", bool spine = false) {
    m.ReadCoverLayout(type, front, back, spine);
    m.RebuildSheetMap();
  }
  BookletSheetMap m;
  std::map<int, bool> flags;
  std::map<int, std::string> positions;
};

// Each row gives the cover pages first, and the body gets the rest. For "SinglePageSpread" the
// cover takes page 1, pages 2 to 8 fill four duplex sheets with one empty back, and the cover
// makes five. With coverFirst the cover gets the last number, 5, and without it number 1. In the
// spine row pages 6 to 8 go to the cover too, so BackCoverStart is 6 and the body is 3 to 5.
TEST_F(SheetMapTest, CoverLayoutsAndTheCoversNumber) {
  const struct {
    const wchar_t* type;
    const wchar_t* front;
    const wchar_t* back;
    bool spine;
    bool coverFirst;
    const char* map;
    int sheets, firstBody, backStart;
  } cases[] = {
      {L"TwoPageSpread", L"", L"", false, true, "C4[1,2] 1[3,4,5,6,7,8]", 4, 3, 9},
      {L"TwoPageSpread", L"", L"", false, false, "C1[1,2] 2[3,4,5,6,7,8]", 4, 3, 9},
      {L"SinglePageSpread", L"", L"", false, true, "C5[1,] 1[2,3,4,5,6,7,8,]", 5, 2, 9},
      {L"PrePrinted", L"", L"", false, true, "C5[,] 1[1,2,3,4,5,6,7,8]", 5, 1, 9},
      {L"MultiPageNoSpine", L"Both", L"Both", true, true, "C3[1,2,8,6,7] 1[3,4,5,]", 3, 3, 6},
      {L"MultiPageNoSpine", L"Side2", L"Side1", false, true, "C4[,1,8,] 1[2,3,4,5,6,7]", 4, 2, 8},
  };
  for (const auto& c : cases) {
    // A new map for each row keeps one layout's state from reaching the next.
    BookletSheetMap fresh;
    fresh.jobPageCount = 8;
    fresh.stripRect.width = 600;
    fresh.ReadDuplex(L"True");
    fresh.coverFirst = c.coverFirst;
    fresh.ReadCoverLayout(c.type, c.front, c.back, c.spine);
    fresh.RebuildSheetMap();
    EXPECT_EQ(MapText(fresh), c.map) << Utf(c.type);
    EXPECT_EQ(fresh.sheetCount, c.sheets) << Utf(c.type);
    // With no pages on the back cover this is one past the last page, 9 for eight pages.
    EXPECT_EQ(fresh.BackCoverStart(), c.backStart) << Utf(c.type);
    EXPECT_EQ(fresh.FirstBodyPage(), c.firstBody) << Utf(c.type);
    EXPECT_EQ(fresh.sheetsTabLabel, String::Format(L"Sheets(%d)", c.sheets));
    EXPECT_EQ(fresh.pagesTabLabel, L"Pages(8)");
  }
  // No cover layout: a blank cover.
  Layout(L"None");
  EXPECT_TRUE(m.noCoverLayout);
  // Here the map is the owner that marks the cover blank, as no layout gives it pages.
  EXPECT_TRUE(m.segments[0]->IsBlank());
  EXPECT_EQ(m.FirstBodyPage(), 1);
}

// The return value says whether the layout changed, so a caller can tell when there is something
// to redraw. Repeating the same value gives false.
TEST_F(SheetMapTest, ASpineChangeOnlyTouchesAFiveEntryLayout) {
  Layout(L"TwoPageSpread");
  const std::vector<int> before = m.coverLayout;
  EXPECT_FALSE(m.ReadSpineContent(true));
  EXPECT_EQ(m.coverLayout, before);
  Layout(L"MultiPageNoSpine", L"Both", L"Both", false);
  EXPECT_TRUE(m.ReadSpineContent(true));
  EXPECT_EQ(m.coverLayout[4], 1);
  // The map is read directly after the spine change, with no RebuildSheetMap call in between.
  EXPECT_EQ(MapText(m), "C3[1,2,8,6,7] 1[3,4,5,]");
  EXPECT_FALSE(m.ReadSpineContent(true));
}

TEST_F(SheetMapTest, InsertsChaptersAndRanges) {
  Layout(L"TwoPageSpread");
  // Two sheets before page 5, one after the front cover, one before the back
  // cover, one on a cover page.
  ASSERT_TRUE(m.SetInserts({L"2*^5", L"2", L"^9", L"^2"}, 8, {10, 11, 12, 13}));
  // Positions are kept sorted, each as the page the sheet goes before. "2" has no caret and means
  // after page 2, so it becomes 3; "2*^5" gives 5 twice; "^9" lies just past the last of eight
  // pages.
  EXPECT_EQ(m.insertPositions, (std::vector<int>{2, 3, 5, 5, 9}));
  EXPECT_EQ(positions[10], "");
  // Position 3 is the first body page, shown as "^01"; position 9 is where the back cover starts,
  // shown as "-1^".
  EXPECT_EQ(positions[11], "^01");
  EXPECT_EQ(positions[12], "-1^");
  // Page 2 is printed on the cover, so entry 13 is flagged. Entry 10 gets no flag call at all.
  EXPECT_TRUE(flags[13]);
  EXPECT_EQ(flags.count(10), 0u);
  EXPECT_FALSE(m.SetInserts({L"2*^5", L"2", L"^9", L"^2"}, 8, {10, 11, 12, 13}));

  m.ParseChapterStarts(L"7");
  m.RebuildSheetMap();
  // The insert at 2 gets no segment, since that page is on the cover. The others take sheets 1, 3
  // to 4 and 7, the body takes 2, 5 and 6, and the cover comes last as 8.
  EXPECT_EQ(MapText(m), "C8[1,2] I1[,] 2[3,4] I3[,,,] 5[5,6] 6[^7,8] I7[,]");
  EXPECT_EQ(m.sheetCount, 8);

  // The entry labels count back from the page.
  m.entryTexts.clear();
  m.entryLabels.clear();
  m.AddEntryTexts(L"2*^5", L"Insert 5", 2);
  EXPECT_EQ(m.entryLabels, (std::vector<String>{L"2^ 5", L"1^ 5"}));
  EXPECT_EQ(m.entryTexts, (std::vector<String>{L"Insert 5", L"Insert 5"}));

  // A simplex range in the duplex job prints each back blank.
  ASSERT_TRUE(m.SetPageRanges({L"4-5", L"7"}, {1, 0}));
  // Inserts and chapters are removed so that the segments below are split by the ranges alone.
  m.insertPositions.clear();
  m.chapterStarts.clear();
  m.RebuildSheetMap();
  // A range starts on a new sheet, so page 3 is left alone on sheet 1. Pages 4 and 5 take sheets 2
  // and 3, and page 6 is alone because 7 starts its own range.
  EXPECT_EQ(MapText(m), "C7[1,2] 1[3,] 2[4,,5,]s 4[6,] 5[7,] 6[8,]");

  EXPECT_TRUE(m.ParseChapterStarts(L"3,,7,x"));
  // Empty and non-numeric parts are skipped. The next call compares the resulting list, not the
  // text, so "3,7" counts as no change.
  EXPECT_EQ(m.chapterStarts, (std::vector<int>{3, 7}));
  EXPECT_FALSE(m.ParseChapterStarts(L"3,7"));
}

TEST_F(SheetMapTest, RangesOfOneTextThatTouchAreMerged) {
  ASSERT_TRUE(m.SetPageRanges({L"2-3,4-5,8"}, {1}));
  // 3 and 4 are neighbours, so the first two parts join into 2 to 5, while 8 stays apart because 6
  // and 7 lie between. The flag 1 marks the whole text as other-sided.
  EXPECT_EQ(m.mediaRanges, (std::vector<BookletSheetMap::Range>{{2, 5}, {8, 8}}));
  EXPECT_EQ(m.otherSidedRanges, m.mediaRanges);
  EXPECT_FALSE(m.SetPageRanges({L"2-5,8"}, {1}));
  EXPECT_EQ(m.SplitAtMediaRanges(1, 6), (std::vector<BookletSheetMap::Range>{{1, 1}, {2, 5}, {6, 6}}));
  // The first piece is cut to the asked start, 3, and page 9 comes back although the job has eight
  // pages: the split goes by its arguments only.
  EXPECT_EQ(m.SplitAtMediaRanges(3, 9), (std::vector<BookletSheetMap::Range>{{3, 5}, {6, 7}, {8, 8}, {9, 9}}));
}

// The walk follows the strip's order, not the numbers: cover 4, then sheets 1, 2 and 3. That is
// why last gives 3 and not 4.
TEST_F(SheetMapTest, ArrowsWalkTheCoverAfterTheBody) {
  Layout(L"TwoPageSpread");
  // Nothing selected: only first and last.
  EXPECT_TRUE(m.arrows.first);
  EXPECT_TRUE(m.arrows.last);
  EXPECT_FALSE(m.arrows.previous);
  EXPECT_FALSE(m.arrows.next);
  m.OnArrow(BookletSheetMap::kFirst);
  EXPECT_EQ(m.selectedNumber, 4) << "first is the cover, numbered last";
  EXPECT_EQ(m.highlightCell, 0);
  m.OnArrow(BookletSheetMap::kNext);
  EXPECT_EQ(m.selectedNumber, 1);
  m.OnArrow(BookletSheetMap::kNext);
  EXPECT_EQ(m.selectedNumber, 2);
  // Cells count sides: 0 and 1 are the cover, 2 and 3 sheet 1, so sheet 2 begins at cell 4.
  EXPECT_EQ(m.highlightCell, 4);
  m.OnArrow(BookletSheetMap::kPrevious);
  m.OnArrow(BookletSheetMap::kPrevious);
  EXPECT_EQ(m.selectedNumber, 4) << "before sheet 1 comes the cover";
  m.OnArrow(BookletSheetMap::kLast);
  EXPECT_EQ(m.selectedNumber, 3);

  // The number field: 0 or beyond the view's limit changes nothing.
  for (const wchar_t* text : {L"0", L"5", L"", L"12"}) {
    m.OnNumberEnter(text);
    EXPECT_EQ(m.selectedNumber, 3) << Utf(text);
  }
  m.OnNumberEnter(L"1");
  EXPECT_EQ(m.selectedNumber, 1);
}

TEST_F(SheetMapTest, ScrollBarDraggingAndTheShownRows) {
  Layout(L"TwoPageSpread");
  // 8 cells: 12 + 384 fits in 600.
  EXPECT_FALSE(m.scrollShown);
  // One unit less than the 396 the cells need, the widest strip that must show the bar.
  m.stripRect.width = 12 + 48 * 8 - 1;
  m.UpdateScrollRange();
  EXPECT_TRUE(m.scrollShown);
  EXPECT_EQ(m.scrollVirtualWidth, 12 + 48 * 8 - 13);

  m.stripRect.width = 150;
  m.UpdateScrollRange();
  m.dragStartX = 100;
  EXPECT_FALSE(m.DragTo(60)) << "less than one cell";
  EXPECT_EQ(m.firstCell, 0);
  // The refused drag leaves the start at 100, so this move counts as 50, just over one cell of 48.
  // Dragging left moves the strip forward.
  EXPECT_TRUE(m.DragTo(50));
  EXPECT_EQ(m.firstCell, 1);

  // A page the page row already shows is selected without scrolling.
  RecordingPainter p;
  m.SwitchView(1);
  m.ScrollTo(0);
  // Drawing fills pagesDrawn, which the number field's check for pages already in view relies on.
  m.DrawRow(p, false, 0);
  ASSERT_FALSE(m.pagesDrawn.empty());
  const int shown = m.pagesDrawn.front();
  m.OnNumberEnter(String::Format(L"%d", shown));
  EXPECT_EQ(m.selectedNumber, shown);
  EXPECT_EQ(m.firstCell, 0);
  m.OnNumberEnter(L"8");
  EXPECT_EQ(m.selectedNumber, 8);
  // Page 8 sits in cell 7, far beyond a strip of 150, so the strip has to scroll to it.
  EXPECT_GT(m.firstCell, 0);
}

TEST_F(SheetMapTest, ViewsSplitAndJoinTheCoverAndKeepTheEntry) {
  Layout(L"MultiPageNoSpine", L"Both", L"Both", true);
  ASSERT_TRUE(m.SwitchView(1));
  // The pages view puts the cover's back part after the body in reading order. Both parts keep
  // sheet number 3, as they are one sheet.
  EXPECT_EQ(MapText(m), "C3[1,2] 1[3,4,5,] C3[6,7,8]");
  // Two front cover cells, four body cells with the empty back, then pages 6 and 7 come before
  // page 8.
  EXPECT_EQ(m.PageToCell(8), 2 + 4 + 2);
  ASSERT_TRUE(m.SwitchView(0));
  EXPECT_EQ(MapText(m), "C3[1,2,8,6,7] 1[3,4,5,]");
  EXPECT_FALSE(m.SwitchView(0));

  // Entry 0 has two insert texts, entry 1 a range: switching views while the
  // second text of entry 0 is current keeps entry 0.
  m.entryTexts = {L"Insert", L"Insert", L"4-5"};
  m.entryLabels = {L"2^ 4", L"1^ 4", L""};
  // Holds the index of each entry's first text: entry 0 owns texts 0 and 1, entry 1 owns text 2. A
  // switch returns to the first text of the current entry, so 1 becomes 0 and 2 stays.
  m.entryFirstText = {0, 2};
  m.currentText = 1;
  m.SwitchView(1);
  EXPECT_EQ(m.currentText, 0);
  m.currentText = 2;
  m.SwitchView(0);
  EXPECT_EQ(m.currentText, 2);
  EXPECT_EQ(m.selectionKind, 1);
}

// Row 0 answers with sheet numbers and row 1 with page labels, both by cell.
TEST_F(SheetMapTest, ListRowsAndCells) {
  Layout(L"TwoPageSpread");
  m.ParseChapterStarts(L"5");
  m.RebuildSheetMap();
  String t;
  ASSERT_TRUE(m.GetCellText(0, 0, t));
  EXPECT_EQ(t, L"4") << "the cover's sheet number";
  ASSERT_TRUE(m.GetCellText(1, 1, t));
  EXPECT_EQ(t, L"2");
  // Cell 3 is the second side of the first body sheet; both sides of a sheet give the same number.
  ASSERT_TRUE(m.GetCellText(0, 3, t));
  EXPECT_EQ(t, L"1");
  ASSERT_TRUE(m.GetCellText(1, 4, t));
  EXPECT_EQ(t, L" ") << "a chapter label reads as blank";
  EXPECT_FALSE(m.GetCellText(2, 0, t));
  // Cells count from 0, so TotalCells() is the first index out of range.
  EXPECT_FALSE(m.GetCellText(0, m.TotalCells(), t));
  Layout(L"PrePrinted");
  ASSERT_TRUE(m.GetCellText(1, 0, t));
  EXPECT_EQ(t, L" ");
}
