// The mapping dialogs' window-free rules: accepted and red media rows, the
// trays' bins by key, the variable-data page maps' text form, the
// variable-data rows with their moves and buttons, the page-count checks and
// the column-title strip.
#include <gtest/gtest.h>

#include <string>

#include "quillset/ui/media/MappingRules.h"

using namespace qvmedia;

namespace mappingtest {

// Gives gtest a plain UTF-8 std::string to compare and print, so a failed check shows readable
// text.
std::string MU(const String& s) { return std::string(s.utf8_str()); }

SPDMediaMappingRow R(const wchar_t* type, const wchar_t* colour, const wchar_t* id) {
  return SPDMediaMappingRow{type, colour, id};
}

// Folds the paint list into one letter a row, '-' for skipped, 'b' for black and 'r' for what is
// left, so one string compare covers every row: skipped, black, red gives "-br".
std::string Paints(const std::vector<RowPaint>& paints) {
  std::string out;
  for (RowPaint p : paints) out += p == RowPaint::Skipped ? '-' : p == RowPaint::Black ? 'b' : 'r';
  return out;
}

}  // namespace mappingtest

using namespace mappingtest;

TEST(SpdMediaRows, IgnoreIgnoreTheSeparatorAndCustomAreRefused) {
  const String custom = L"Personnalisé...";
  // Ignore is refused only when type and colour both say it, in whatever letter case; one Ignore
  // beside a real value passes. The separator and the custom label are refused even though their
  // other half is legal.
  struct Case {
    const wchar_t* type;
    const wchar_t* colour;
    bool legal;
  } cases[] = {
      {L"Ignore", L"Ignore", false},  {L"IGNORE", L"ignore", false}, {L"Ignore", L"White", true},
      {L"Plain", L"Ignore", true},    {L"---------------------", L"White", false},
      {L"Plain", L"Personnalisé...", false}, {L"Plain", L"White", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsLegalCombination(R(c.type, c.colour, L"1"), custom), c.legal) << MU(c.type) << "/" << MU(c.colour);
}

// The same two vectors go into every call, so the checks also need each call to start its output
// afresh: the third call expects three marks where the second left seven.
TEST(SpdMediaRows, LaterClashesTurnRedAndRemovedRowsAreSkipped) {
  std::vector<SPDMediaMappingRow> accepted;
  std::vector<RowPaint> paints;
  EXPECT_TRUE(ValidateMappingRows({}, L"Custom...", accepted, paints)) << "no rows";
  EXPECT_TRUE(accepted.empty());

  // Rows 0 and 2 share type and colour; row 3 shares row 1's entry; row 4
  // differs from row 0 only in letter case.
  std::vector<std::optional<SPDMediaMappingRow>> rows = {
      R(L"Plain", L"White", L"1"), R(L"Heavy", L"Blue", L"2"), R(L"Plain", L"White", L"3"),
      R(L"Labels", L"Red", L"2"), R(L"plain", L"White", L"5"), std::nullopt, R(L"Ignore", L"IGNORE", L"7")};
  // Row 4 stays black, so the clash check tells "plain" from "Plain", while row 6 turns red
  // because the Ignore check does not look at case. One red row is enough for false.
  EXPECT_FALSE(ValidateMappingRows(rows, L"Custom...", accepted, paints));
  EXPECT_EQ(Paints(paints), "bbrrb-r");
  // Only the black rows 0, 1 and 4 are accepted, so index 2 here is row 4 and no longer a row
  // number.
  ASSERT_EQ(accepted.size(), 3u);
  EXPECT_EQ(MU(accepted[2].mediaType), "plain");

  // Two rows without a catalog entry both carry "-1".
  rows = {std::nullopt, R(L"Plain", L"White", L"-1"), R(L"Heavy", L"White", L"-1")};
  // The types differ, so only the shared id can turn the second row red: "-1" is no exception to
  // the clash check on ids.
  EXPECT_FALSE(ValidateMappingRows(rows, L"Custom...", accepted, paints));
  EXPECT_EQ(Paints(paints), "-br");

  // Nothing past row 999 is looked at.
  rows.assign(1001, std::nullopt);
  // Index 1000 is the 1001st row. Its pair is refused anywhere below the limit, so a true result
  // shows that it was not judged.
  rows[1000] = R(L"Ignore", L"Ignore", L"1");
  EXPECT_TRUE(ValidateMappingRows(rows, L"Custom...", accepted, paints));
}

TEST(SpdOutputTrays, BinsAreReadByTheirKeyAndWrittenInTrayOrder) {
  // Both converters know two names and return false without writing for the rest, which shows what
  // the caller does with a bin it cannot convert.
  auto toDisplay = [](const String& in, String& out) {
    if (in == L"Top") out = L"Top Tray";
    else if (in == L"Stacker") out = L"Stacker";
    else return false;
    return true;
  };
  auto toValue = [](const String& in, String& out) {
    if (in == L"Top Tray") out = L"Top";
    else if (in == L"Stacker") out = L"Stacker";
    else return false;
    return true;
  };
  // Tray 2 has no bin pair: later trays keep theirs.
  KeyValuePairList stored = {
      {L"ZQSPD_TraySwitch_00", L"Tray1"}, {L"ZQSPD_OutputBin_00", L"Stacker"}, {L"ZQSPD_TraySwitch_01", L"Tray2"},
      {L"ZQSPD_TraySwitch_02", L"Tray3"}, {L"ZQSPD_OutputBin_02", L"Top"},     {L"ZQSPD_TraySwitch_03", L"Tray4"},
      {L"ZQSPD_OutputBin_03", L"Gone"}};
  // Four switch keys give four slots although only three bins are stored. The number in the key
  // pairs them, so the bin of _02 lands at index 2 and does not move up into the gap at 1.
  std::vector<std::optional<String>> bins = ReadTrayBins(stored, toDisplay);
  ASSERT_EQ(bins.size(), 4u);
  EXPECT_EQ(MU(bins[0].value_or(L"?")), "Stacker");
  EXPECT_FALSE(bins[1].has_value()) << "a missing pair moves no tray";
  EXPECT_EQ(MU(bins[2].value_or(L"?")), "Top Tray");
  EXPECT_EQ(MU(bins[3].value_or(L"?")), "Gone") << "a bin that does not convert stays as stored";

  const KeyValuePairList written = CollectTrayMappings({String(L"Top Tray"), String(L"Stacker"), String(L""),
                                                        String(L"Stacker")},
                                                       toValue);
  // Three trays give a switch and a bin and the third its switch alone: 2 + 2 + 1 + 2 = 7 pairs,
  // which puts the fourth tray's switch at index 5.
  ASSERT_EQ(written.size(), 7u);
  EXPECT_EQ(MU(written[0].key), "ZQSPD_TraySwitch_00");
  EXPECT_EQ(MU(written[0].value), "Tray1");
  EXPECT_EQ(MU(written[1].key), "ZQSPD_OutputBin_00");
  EXPECT_EQ(MU(written[1].value), "Top");
  EXPECT_EQ(MU(written[4].key), "ZQSPD_TraySwitch_02") << "a bin that does not convert gives its switch only";
  EXPECT_EQ(MU(written[5].key), "ZQSPD_TraySwitch_03");
  EXPECT_EQ(MU(written[6].value), "Stacker");
  // No value differs from an empty string: the empty string above fails to convert and still
  // writes its switch, a tray without a value writes nothing.
  EXPECT_EQ(CollectTrayMappings({std::nullopt, std::nullopt, std::nullopt, std::nullopt}, toValue).size(), 0u);
}

TEST(DatavanePageMaps, TextFormRoundTripsAndBadPiecesReadAsMinusOne) {
  EnhancedDVPageMaps maps;
  maps.variablePages = {1, 0, 2};
  maps.masterPages = {1, 2, 1};
  String v, m;
  maps.ToText(v, m);
  // The last number has its space too, so reading this text back must not make a further entry out
  // of the trailing blank.
  EXPECT_EQ(MU(v), "1 0 2 ");
  EXPECT_EQ(MU(m), "1 2 1 ");
  EnhancedDVPageMaps back;
  // A bad piece keeps its place as -1, so later pages do not shift, while -2 is read as the number
  // it is. The two lists may differ in length.
  back.FromText(L"  3   0 x 4-  -2 ", L"1 2");
  EXPECT_EQ(back.variablePages, (std::vector<int32_t>{3, 0, -1, -1, -2}));
  EXPECT_EQ(back.masterPages, (std::vector<int32_t>{1, 2}));
  back.FromText(v, m);
  EXPECT_EQ(back.variablePages, maps.variablePages);
  EXPECT_EQ(back.masterPages, maps.masterPages);
  // Both lists still hold three numbers from the read before, so the empty results show that
  // reading clears them first.
  back.FromText(L"", L"   ");
  EXPECT_TRUE(back.variablePages.empty());
  EXPECT_TRUE(back.masterPages.empty());
  EnhancedDVPageMaps::ParseNumberList(L"99999999999", back.variablePages);
  EXPECT_EQ(back.variablePages, (std::vector<int32_t>{-1})) << "beyond 32 bits";
}

TEST(DatavaneRowsTest, BuildMovesButtonsAndResults) {
  DatavaneRows rows;
  rows.Build(1, 3, {}, {});
  ASSERT_EQ(rows.RowCount(), 3);
  EXPECT_EQ(rows.PageAt(0), 1);
  EXPECT_EQ(rows.PageAt(1), 0);
  rows.UpdateEndButtons({}, 1, 3);
  EXPECT_TRUE(rows.IsUpEnabled(1));
  EXPECT_TRUE(rows.IsDownEnabled(1));
  EXPECT_TRUE(rows.IsUpEnabled(2));
  EXPECT_FALSE(rows.IsDownEnabled(2)) << "the last row's down button";
  EXPECT_FALSE(rows.IsUpEnabled(0)) << "a variable cell has no buttons";

  int from = -1, to = -1;
  // Move takes a cell number and reports rows, while the button queries go by row. Cell 1 goes
  // from row 1 to row 0 and pushes page 1 down a row, hence 0, 1, 0.
  ASSERT_TRUE(rows.Move(1, true, from, to));
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 0);
  EXPECT_EQ(rows.ResultVariablePages(), (std::vector<int32_t>{0, 1, 0}));
  EXPECT_FALSE(rows.IsUpEnabled(0)) << "the cell on the first row";
  EXPECT_TRUE(rows.IsDownEnabled(0));
  EXPECT_FALSE(rows.Move(1, true, from, to)) << "no move above the first row";
  EXPECT_FALSE(rows.Move(0, true, from, to)) << "a variable cell does not move";
  EXPECT_FALSE(rows.Move(2, false, from, to)) << "no move past the last row";
  EXPECT_FALSE(rows.Move(7, false, from, to)) << "no such cell";
  ASSERT_TRUE(rows.Move(1, false, from, to));
  ASSERT_TRUE(rows.Move(1, false, from, to));
  EXPECT_EQ(rows.RowOfCell(1), 2);
  EXPECT_FALSE(rows.IsDownEnabled(2));
  EXPECT_TRUE(rows.IsDownEnabled(1)) << "the cell it passed";
  EXPECT_EQ(rows.ResultVariablePages(), (std::vector<int32_t>{1, 0, 0}));

  // V = T: every row carries a page.
  rows.Build(3, 3, {}, {});
  EXPECT_EQ(rows.ResultVariablePages(), (std::vector<int32_t>{1, 2, 3}));

  // Stored lists shorter than T: only their rows, and moves stop there.
  rows.Build(1, 5, {0, 1, 0}, {1, 1, 2});
  ASSERT_EQ(rows.RowCount(), 3);
  rows.UpdateEndButtons({0, 1, 0}, 1, 5);
  EXPECT_FALSE(rows.IsUpEnabled(0));
  EXPECT_FALSE(rows.IsDownEnabled(2));
  EXPECT_FALSE(rows.Move(2, false, from, to)) << "the built rows end at 3";
  EXPECT_EQ(rows.ResultVariablePages().size(), 3u);
  // The stored 5 only marks the row as carrying a page; the number itself is dealt out again from
  // 1.
  rows.Build(2, 2, {5, 7}, {1});
  EXPECT_EQ(rows.RowCount(), 1) << "the shorter list decides";
  EXPECT_EQ(rows.ResultVariablePages(), (std::vector<int32_t>{1})) << "pages are numbered down the rows";

  EXPECT_EQ(DefaultMasterIndex(4, 2), 0);
  EXPECT_EQ(DefaultMasterIndex(3, 2), 1);
  EXPECT_EQ(DefaultMasterIndex(3, 0), 0);
}

TEST(DatavaneRowsTest, PageCountChecks) {
  EXPECT_EQ(CheckPageCounts(1, 3), PageCountError::None);
  EXPECT_EQ(CheckPageCounts(3, 3), PageCountError::None);
  EXPECT_EQ(CheckPageCounts(0, 3), PageCountError::VariableZero);
  // A zero total is reported ahead of the comparison, although 2 is also more than 0.
  EXPECT_EQ(CheckPageCounts(2, 0), PageCountError::TotalZero);
  EXPECT_EQ(CheckPageCounts(0, 0), PageCountError::BothZero);
  EXPECT_EQ(CheckPageCounts(5, 3), PageCountError::TooManyVariable);
  EXPECT_EQ(PageCountOf(L"12"), 12);
  EXPECT_EQ(PageCountOf(L"x"), 0);
  EXPECT_EQ(PageCountOf(L""), 0);
  EXPECT_EQ(PageCountOf(L"-4"), 0);
}

TEST(MappingHeaderStrip, TitlesWithinTheWidthAndTheirPositions) {
  std::map<int, HeaderColumn> columns;
  EXPECT_TRUE(HeaderTitlesToPaint(columns, 3, 500).empty()) << "an empty map paints nothing";
  columns[0] = {0, L"Total Pages", 100, 0};
  columns[1] = {1, L"Variable Pages", 150, 100};
  columns[2] = {2, L"Master Pages", 200, 250};
  EXPECT_TRUE(HeaderTitlesToPaint(columns, 0, 500).empty()) << "a count of 0";
  std::vector<HeaderPaint> painted = HeaderTitlesToPaint(columns, 3, 500);
  ASSERT_EQ(painted.size(), 3u);
  // A title is painted 4 to the right of its column's left edge: 100 + 4 = 104.
  EXPECT_EQ(painted[1].x, 104);
  EXPECT_EQ(MU(painted[2].title), "Master Pages");
  EXPECT_EQ(HeaderTitlesToPaint(columns, 3, 251).size(), 2u) << "column 2 begins at the edge (1 + 250)";
  EXPECT_EQ(HeaderTitlesToPaint(columns, 3, 252).size(), 3u);
  columns.erase(1);
  painted = HeaderTitlesToPaint(columns, 3, 500);
  ASSERT_EQ(painted.size(), 3u);
  EXPECT_EQ(MU(painted[1].title), "Total Pages") << "a missing column repeats the one before";

  EXPECT_EQ(HeaderLeftPositions({5, 100, 250}), (std::vector<int>{5, 100, 250}));
  // A first position below zero moves to 0 and the others shift by the same 30, so 70 gives 100
  // and 220 gives 250. A positive first position is kept.
  EXPECT_EQ(HeaderLeftPositions({-30, 70, 220}), (std::vector<int>{0, 100, 250}));
}
