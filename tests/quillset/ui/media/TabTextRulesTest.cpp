// The tab-text editor's window-free rules: tab numbers per set, row widgets
// and scrolling, a row's keys, styles, the page check, the tab picture and
// attribute column geometry, and the automation view's cells.
#include <gtest/gtest.h>

#include <string>

#include "quillset/ui/media/TabTextRules.h"

using namespace qvmedia;

namespace tabtexttest {

// Turns the program's string into UTF-8, so that a check compares by content with a plain literal
// and a failure prints readable text.
std::string TU(const String& s) { return std::string(s.utf8_str()); }

// The page stays text, so that a test can pass one that is no number. Attributes not given here
// keep the defaults of TabTextRow.
TabTextRow TRow(int tab, const wchar_t* page, const wchar_t* font = L"Arial") {
  TabTextRow row;
  row.tabNumber = tab;
  row.pageNumber = page;
  // The numbers are rotation code, alignment and colour index, in that order: 2 reads as 0
  // degrees, 1 as center.
  row.style = TabTextStyle(font, L"12", 2, 1, 0);
  return row;
}

}  // namespace tabtexttest

using namespace tabtexttest;

TEST(TabTextRules, TabNumbersWithinTheirSet) {
  // The expected values follow (absolute - 1) % perSet + 1, with a set size below one raised to
  // one first. Tab 5 in sets of 3 gives 4 % 3 + 1 = 2. For 0 the remainder keeps its sign, so sets
  // of 3 give -1 + 1 = 0, while in sets of one the remainder is 0 and the result 1.
  struct Case {
    int absolute, perSet, expected;
  } cases[] = {
      {7, 3, 1}, {5, 3, 2}, {3, 3, 3}, {1, 1, 1}, {9, 1, 1},
      {0, 3, 0},   // a missing number gives 0 within a set of several
      {0, 1, 1},   // and 1 within a set of one
      {4, 0, 1},   // a set below one counts as one
      {4, -2, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TabNumberInSet(c.absolute, c.perSet), c.expected) << c.absolute << " in sets of " << c.perSet;
  EXPECT_EQ(TabNumberFromList({StringPair(L"*TabNum", L"7")}, 3), 1);
  // A missing or unreadable number counts as absolute number 0. Sets of 3 let that show as 0; sets
  // of one would turn it into 1.
  EXPECT_EQ(TabNumberFromList({StringPair(L"*Text", L"x")}, 3), 0) << "missing";
  EXPECT_EQ(TabNumberFromList({StringPair(L"*TabNum", L"seven")}, 3), 0) << "not a number";
}

TEST(TabTextRules, RowWidgetsCoverTheVisibleHeightAndFollowTheOffset) {
  EXPECT_EQ(TabRowHeight(15), 99);
  // The spare widget is needed between row boundaries: 300 pixels at offset 50 show parts of rows
  // 0 and 3 with rows 1 and 2 whole, four widgets in all.
  EXPECT_EQ(RowWidgetCount(250, 100, 40), 4) << "2 whole rows, a part row and one more";
  EXPECT_EQ(RowWidgetCount(300, 100, 40), 4) << "3 whole rows and one more";
  EXPECT_EQ(RowWidgetCount(250, 100, 3), 3) << "never more than the rows";
  EXPECT_EQ(RowWidgetCount(250, 0, 5), 1) << "one until the row height is known";
  EXPECT_EQ(RowWidgetCount(250, 100, 0), 0);

  // The top row is (offset - 1) / height, and widget k stands at (top + k) * height - offset. At
  // offset 150 that is row 1, at 100 - 150 = -50.
  EXPECT_EQ(TopRowForOffset(150, 100), 1);
  EXPECT_EQ(RowWidgetTop(1, 150, 0, 100), -50) << "row 1 at y = -50";
  EXPECT_EQ(RowWidgetTop(1, 150, 1, 100), 50);
  EXPECT_EQ(TopRowForOffset(0, 100), 0);
  // On an exact boundary the row just scrolled out is still the top one. Its widget stands at
  // -100, and the spare widget still fills the bottom of the view.
  EXPECT_EQ(TopRowForOffset(100, 100), 0);
  EXPECT_EQ(TopRowForOffset(101, 100), 1);
  // A row height of 0, not yet known, must give row 0 and not a division by zero.
  EXPECT_EQ(TopRowForOffset(50, 0), 0);

  // Both results take 22 off the height of 400. The bar's 15 come off as well only when the width,
  // 400 here, is below the 500 needed.
  EXPECT_EQ(VisibleRowsHeight(600, 400, 500, 15), 378);
  EXPECT_EQ(VisibleRowsHeight(400, 400, 500, 15), 363) << "less the horizontal bar";
  // The offset puts the row's lower edge at the bottom of the view: (5 + 1) * 100 - 378 = 222. Row
  // 1 would give -178, which is held at 0.
  EXPECT_EQ(OffsetForRow(5, 100, 378), 222);
  EXPECT_EQ(OffsetForRow(1, 100, 378), 0);
}

TEST(TabTextRules, ARowsKeysCarryItsNumberTextAndStyle) {
  std::vector<StringPair> keys;
  TabTextRow row = TRow(2, L"12");
  row.tabText = L"Chapter";
  RowKeyList(4, 3, row, keys);
  ASSERT_GE(keys.size(), 8u);
  EXPECT_EQ(TU(keys[0].key), "*TabNum");
  // The absolute number is rebuilt from the row's set and its number within it: 4 / 3 = 1 full
  // set, so 1 * 3 + 2 = 5.
  EXPECT_EQ(TU(keys[0].value), "5") << "row 4 of sets of 3 with tab number 2";
  EXPECT_EQ(TU(keys[1].key), "*Text");
  EXPECT_EQ(TU(keys[1].value), "Chapter");
  const char* styleKeys[] = {"*Font", "*Fontsize", "*Color", "*CSpace", "*Rotation", "*Align"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(TU(keys[std::size_t(2 + i)].key), styleKeys[i]);
  EXPECT_EQ(TU(FindPairValue(keys, L"*Font")), "Arial");

  // The list still holds the previous row's keys. The call must replace them, or the first key
  // would still read 5.
  RowKeyList(6, 1, TRow(1, L"3"), keys);
  EXPECT_EQ(TU(keys[0].value), "7") << "sets of one: the index plus one";
  RowKeyList(6, 0, TRow(1, L"3"), keys);
  EXPECT_EQ(TU(keys[0].value), "7") << "a set size of 0 counts as 1";
}

TEST(TabTextRules, StylesPagesAndOneLookForAll) {
  std::vector<TabTextRow> rows;
  EXPECT_TRUE(AreAllStylesEqual(rows));
  rows = {TRow(1, L"1")};
  EXPECT_TRUE(AreAllStylesEqual(rows)) << "one row";
  // Tab and page numbers differ here, yet only the style counts for the comparison.
  rows = {TRow(1, L"1"), TRow(2, L"4"), TRow(3, L"0"), TRow(1, L"x")};
  EXPECT_TRUE(AreAllStylesEqual(rows));
  rows[1].style.m_szFontSize = L"14";
  EXPECT_FALSE(AreAllStylesEqual(rows));
  rows[1].style.m_szFontSize = L"12";
  rows[1].style.m_szFontName = L"arial";
  EXPECT_FALSE(AreAllStylesEqual(rows)) << "texts compare with case";

  EXPECT_EQ(FirstInvalidPageRow(rows), 2) << "the first failing row, though row 3 fails too";
  // Leading digits are enough: "12b" reads as 12 and passes, so the search moves on to row 3.
  rows[2].pageNumber = L"12b";
  EXPECT_EQ(FirstInvalidPageRow(rows), 3);
  rows[3].pageNumber = L"";
  EXPECT_EQ(FirstInvalidPageRow(rows), 3) << "empty reads as 0";
  rows[3].pageNumber = L"8";
  EXPECT_EQ(FirstInvalidPageRow(rows), -1);

  rows[0].style = TabTextStyle(L"Courier", L"9", 0, 2, 3);
  rows[0].attributesShown = true;
  // Row 0 is the source: its style goes to the other rows, whose own attribute lines are then
  // hidden.
  SetSameAttributesForAll(rows, true);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_FALSE(rows[i].attributesShown);
    EXPECT_EQ(TU(rows[i].style.m_szFontName), "Courier");
  }
  EXPECT_TRUE(AreAllStylesEqual(rows));
  rows[2].style.m_szFontName = L"Times";  // a later change of one row
  SetSameAttributesForAll(rows, false);
  for (const TabTextRow& row : rows) EXPECT_TRUE(row.attributesShown);
  EXPECT_EQ(TU(rows[2].style.m_szFontName), "Times") << "switching off keeps every style";
  ApplyStyleToRows(rows, TabTextStyle(L"Mono", L"8", 1, 0, 0));
  EXPECT_TRUE(AreAllStylesEqual(rows));
  // The constructor takes no colour space, so this is its default, carried along with the copied
  // style.
  EXPECT_EQ(TU(rows[3].style.m_szColorSpace), "RGB");
}

TEST(TabTextRules, ColourNamesFollowTheDevice) {
  EXPECT_EQ(TabColourNames(false), std::vector<String>{L"Black"});
  EXPECT_EQ(TabColourNames(true).size(), 4u);
  // A style stores its colour as an index into this list, so the order of the names matters as
  // much as their spelling.
  EXPECT_EQ(IndexOfText(TabColourNames(true), L"Blue"), 3);
  EXPECT_EQ(IndexOfText(TabColourNames(true), L"blue"), -1);
}

TEST(TabTextRules, TheTabPictureAndTheAttributeColumn) {
  const TabShape seven = ComputeTabShape(100, 7, 70, 160, 14);
  const TabShape twelve = ComputeTabShape(100, 12, 70, 160, 14);
  EXPECT_EQ(seven.numberY, twelve.numberY + 2) << "one digit is drawn 2 pixels lower";
  EXPECT_EQ(seven.numberX, 70 + 160 - 19 + 13);
  ASSERT_EQ(seven.lines.size(), 6u);
  EXPECT_EQ(seven.lines[0].y1, 94);
  EXPECT_EQ(seven.lines[3].x1 - seven.lines[2].x1, 12) << "the tab sticks out 12 pixels";
  EXPECT_EQ(seven.lines[2].y1 - seven.lines[4].y1, 26) << "26 pixels tall";

  // The column starts 4 pixels past the first two: 70 + 160 + 4 = 234. The values follow the 60
  // pixel labels after another 4, and the line spacing is the text height of 14 plus 4.
  AttributeLayout wide = ComputeAttributeLayout(70, 160, 250, 60, 14, 14, 50, 52);
  EXPECT_EQ(wide.x, 234);
  EXPECT_EQ(wide.valueX, 298);
  EXPECT_EQ(wide.spacing, 18);
  EXPECT_EQ(wide.arrowX, 234 + 60 + 50 + 12 - 4);
  EXPECT_EQ(wide.previewX, 234 + 250 - 52 - 4);
  AttributeLayout narrow = ComputeAttributeLayout(70, 160, 100, 60, 14, 14, 50, 52);
  // The arrow would stand at 352 after the value, but is held 16 pixels inside the column's right
  // edge: 234 + 100 - 16 = 318. With a width of 12 that limit falls left of the column, so the
  // column's start wins.
  EXPECT_EQ(narrow.arrowX, narrow.x + 100 - 16) << "a narrow third column";
  AttributeLayout tiny = ComputeAttributeLayout(70, 160, 12, 60, 14, 14, 50, 52);
  EXPECT_EQ(tiny.arrowX, tiny.x) << "below 16 pixels";

  // The same 298 as valueX above; hit testing and drawing must agree on it, or clicks would miss
  // the value shown.
  const int left = 70 + 160 + 60 + 8;
  EXPECT_EQ(AttributeAt(left + 1, 5, 70, 160, 60, 50, 14, true), 0);
  // Line i starts at 4 + 18 * i, so y = 41 gives (41 - 4) / 18 = 2, the colour line.
  EXPECT_EQ(AttributeAt(left + 1, 4 + 2 * 18 + 1, 70, 160, 60, 50, 14, true), 2);
  EXPECT_EQ(AttributeAt(left + 1, 4 + 2 * 18 + 1, 70, 160, 60, 50, 14, false), -1)
      << "a monochrome printer's colour line opens nothing";
  EXPECT_EQ(AttributeAt(left + 1, 4 + 3 * 18 + 1, 70, 160, 60, 50, 14, false), 3);
  EXPECT_EQ(AttributeAt(left - 1, 5, 70, 160, 60, 50, 14, true), -1);
  EXPECT_EQ(AttributeAt(left + 62, 5, 70, 160, 60, 50, 14, true), -1);
  // The index is 3 * first + second, here 3 + 2 = 5. A first value of 3 would lead to 9, and gives
  // 0 instead.
  EXPECT_EQ(PreviewIndex(1, 2), 5);
  EXPECT_EQ(PreviewIndex(3, 0), 0);
}

TEST(TabTextRules, AutomationCells) {
  const std::vector<String> colours = TabColourNames(true);
  TabTextStyle style(L"Arial", L"12", 2, 1, 3);
  EXPECT_EQ(TU(AutomationCellText(3, style, colours)), "Arial");
  EXPECT_EQ(TU(AutomationCellText(4, style, colours)), "12");
  EXPECT_EQ(TU(AutomationCellText(5, style, colours)), "Blue");
  // The rotation code is not in order of degrees: 0 is 270, 1 is 90 and 2 is 0. Alignment runs
  // left, center, right from 0.
  EXPECT_EQ(TU(AutomationCellText(6, style, colours)), "0") << "rotation code 2";
  EXPECT_EQ(TU(AutomationCellText(7, style, colours)), "center");
  style.m_iRotation = 0;
  style.m_iAlign = 2;
  EXPECT_EQ(TU(AutomationCellText(6, style, colours)), "270");
  EXPECT_EQ(TU(AutomationCellText(7, style, colours)), "right");
  style.m_iRotation = 1;
  style.m_iAlign = 0;
  style.m_iColor = 3;
  EXPECT_EQ(TU(AutomationCellText(6, style, colours)), "90");
  EXPECT_EQ(TU(AutomationCellText(7, style, colours)), "left");
  // Colour index 3 is kept in the style although a monochrome device has one name, so the lookup
  // must check the range and give an empty text.
  EXPECT_EQ(TU(AutomationCellText(5, style, TabColourNames(false))), "") << "no name beyond the list";
  EXPECT_EQ(AutomationColumnCode(0), 0x80000009u);
  EXPECT_EQ(AutomationColumnCode(2), 0x80000009u);
  EXPECT_EQ(AutomationColumnCode(1), 0x80000003u);
  EXPECT_EQ(AutomationColumnCode(5), 2u);
  // Columns run from 0 to 7, so 8 is the first one past the end.
  EXPECT_EQ(AutomationColumnCode(8), 0u);
}
