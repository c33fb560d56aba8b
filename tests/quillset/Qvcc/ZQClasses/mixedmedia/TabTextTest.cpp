// Tab text style and the placement of tab text on the tab sheet.
#include <gtest/gtest.h>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"
#include "quillset/Qvcc/ZQClasses/ZQMMTabText.h"

using mmtest::Pairs;

namespace {

// ---- Style ----

TEST(TabTextStyle, DefaultWritesTheSixPairs) {
  // The whole vector is compared, so the order of the six pairs is checked as well as their
  // values.
  Pairs out;
  TabTextStyle().WriteSettings(out);
  EXPECT_EQ(out, (Pairs{{"*Font", "Helvetica"},
                        {"*Fontsize", "12"},
                        {"*Color", "0.00:0.00:0.00"},
                        {"*CSpace", "RGB"},
                        {"*Rotation", "270"},
                        {"*Align", "center"}}));
}

// WriteSettings does not look for keys already in the list. One old pair plus six new ones make
// seven, and the old "*Font" stays in front. A caller that wants replacement has to start from an
// empty list.
TEST(TabTextStyle, WritingAppendsEvenWhenTheKeysArePresent) {
  Pairs out{{"*Font", "Times"}};
  TabTextStyle().WriteSettings(out);
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[0], StringPair("*Font", "Times"));
  EXPECT_EQ(out[1], StringPair("*Font", "Helvetica"));
}

// Components are compared as numbers, so "1.0" and "1" match "1.00". One that cannot be read
// counts as zero, which makes "x:y:1" blue, index 3. A colour outside the known set gives 0, the
// same index as black.
TEST(TabTextStyle, ColorText) {
  const struct {
    const char* text;
    const char* index;
  } cases[] = {{"0.00:1.00:0.00", "2"}, {"1.00:1.00:1.00", "1"}, {"0.50:0.50:0.50", "0"}, {"0.00:0.00:1.00", "3"},
               {"0.2:0.4:0.6", "0"},    {"", "0"},               {"x:y:1", "3"},          {"::1.0", "3"}};
  for (const auto& c : cases) EXPECT_EQ(TabTextStyle::ColorTextToIndex(c.text), String(c.index)) << c.text;
}

// Reading and writing back can change a value. 180 is kept as the raw number but has no written
// form and comes out as 270. "Left" differs from "left" in case, so it falls back to 1, which is
// written as center.
TEST(TabTextStyle, ReadUnusualValuesAndWriteBack) {
  TabTextStyle style;
  style.ReadSettings({{"*Rotation", "180"}, {"*Align", "Left"}, {"*Color", "0.2:0.4:0.6"}});
  EXPECT_EQ(style.m_iRotation, 180);
  EXPECT_EQ(style.m_iAlign, 1);
  EXPECT_EQ(style.m_iColor, 0);
  Pairs out;
  style.WriteSettings(out);
  EXPECT_EQ(FindPairValue(out, "*Rotation"), String("270"));
  EXPECT_EQ(FindPairValue(out, "*Align"), String("center"));
  EXPECT_EQ(FindPairValue(out, "*Color"), String("0.00:0.00:0.00"));
}

// Reading an empty list is not the same as keeping the defaults: font, size and colour space lose
// their initial values and become empty. Colour and alignment fall back to black and center.
TEST(TabTextStyle, AbsentKeysFallBack) {
  TabTextStyle style;
  style.ReadSettings({});
  EXPECT_EQ(style.m_szFontName, String());
  EXPECT_EQ(style.m_szFontSize, String());
  EXPECT_EQ(style.m_szColorSpace, String());
  EXPECT_EQ(style.m_iColor, 0);
  EXPECT_EQ(style.m_iRotation, 2);
  EXPECT_EQ(style.m_iAlign, 1);
}

// The input lists use the order in which WriteSettings emits its pairs, because the comparison
// covers order too. The values must also be spelled exactly as they are written, such as
// "0.00:0.00:1.00".
TEST(TabTextStyle, CompleteListRoundTrips) {
  const Pairs lists[] = {
      {{"*Font", "Times"}, {"*Fontsize", "9"}, {"*Color", "0.00:0.00:1.00"}, {"*CSpace", "CMYK"},
       {"*Rotation", "0"}, {"*Align", "right"}},
      {{"*Font", "Arial"}, {"*Fontsize", "14"}, {"*Color", "1.00:0.00:0.00"}, {"*CSpace", "RGB"},
       {"*Rotation", "90"}, {"*Align", "left"}},
  };
  for (const Pairs& in : lists) {
    TabTextStyle style;
    style.ReadSettings(in);
    Pairs out;
    style.WriteSettings(out);
    EXPECT_EQ(out, in);
  }
}

// The numbers stand for rotation, alignment and colour in that order: 1 is written as 90, 2 as
// right and 3 as blue. The call takes no colour space, yet the CMYK set beforehand turns into RGB,
// so nothing of the former style survives.
TEST(TabTextStyle, LineSetsTextAndWholeStyle) {
  TabTextLine line;
  line.m_Style.m_szColorSpace = "CMYK";
  line.SetTextAndStyle("Chapter", "Times", "10", 1, 2, 3);
  EXPECT_EQ(line.m_szText, String("Chapter"));
  Pairs out;
  line.m_Style.WriteSettings(out);
  EXPECT_EQ(out, (Pairs{{"*Font", "Times"},
                        {"*Fontsize", "10"},
                        {"*Color", "0.00:0.00:1.00"},
                        {"*CSpace", "RGB"},
                        {"*Rotation", "90"},
                        {"*Align", "right"}}));
}

// ---- Geometry ----

struct Placement {
  // One row of the table: the arguments for PlaceTabText, then the expected result. Where placed
  // is false, x and y are only fillers and are not compared. Tabs are spaced by the long side less
  // the indent at both ends, divided by the cuts: (792 - 2 * 36) / 5 = 144, so tab 1 is at 677,
  // tab 2 at 533 and tab 5 at 101. Unrotated, left alignment starts 36 in from the edge (576),
  // right ends at the margin (600) and center is halfway (588).
  int32_t cuts, tab, width, height, align, rotation, fontSize, indent;
  bool firstToLast;
  int32_t margin, lines;
  bool placed;
  int32_t x, y;
};

// Letter, right margin 12, indent 36 unless a case says otherwise.
const Placement kPlacements[] = {
    {5, 1, 612, 792, 0, 0, 12, 36, true, 12, 1, true, 576, 677},
    {5, 6, 612, 792, 0, 0, 12, 36, true, 12, 1, true, 576, 677},    // second set starts over
    {5, 1, 792, 612, 0, 0, 12, 36, true, 12, 1, true, 576, 677},    // landscape: long and short sides
    {5, 5, 612, 792, 0, 0, 12, 36, true, 12, 1, true, 576, 101},
    {5, 1, 612, 792, 0, 0, 12, 36, false, 12, 1, true, 576, 101},   // last to first: tab 1 at position 5
    {5, 5, 612, 792, 0, 0, 12, 36, false, 12, 1, true, 576, 677},
    {5, -2, 612, 792, 0, 0, 12, 36, true, 12, 1, true, 576, 533},   // sign ignored
    {5, 2, 612, 792, 0, 0, 12, 36, true, 12, 1, true, 576, 533},
    {5, 1, 612, 792, 1, 0, 12, 36, true, 12, 1, true, 588, 677},
    {5, 1, 612, 792, 2, 0, 12, 36, true, 12, 1, true, 600, 677},
    {3, 2, 612, 792, 0, 0, 12, 36, true, 12, 1, true, 576, 390},
    {1, 3, 612, 792, 0, 0, 12, 36, false, 12, 1, true, 576, 390},
    {5, 1, 612, 792, 0, 0, 12, 18, true, 12, 1, true, 576, 691},
    {5, 1, 612, 792, 0, 90, 12, 36, true, 12, 1, true, 600, 626},
    {5, 1, 612, 792, 0, 450, 12, 36, true, 12, 1, true, 600, 626},  // like 90
    {5, 1, 612, 792, 0, -270, 12, 36, true, 12, 1, true, 600, 626},
    {5, 1, 612, 792, 0, 270, 12, 36, true, 12, 1, true, 588, 741},
    {5, 1, 612, 792, 0, -90, 12, 36, true, 12, 1, true, 588, 741},  // like 270
    {5, 1, 612, 792, 0, 180, 12, 36, true, 12, 1, true, 600, 692},
    {5, 1, 612, 792, 0, 90, 20, 36, true, 12, 1, true, 596, 626},   // text wider than the tab
    {5, 1, 612, 792, 0, 90, 9, 36, true, 12, 2, true, 587, 626},    // small font, two lines
    {0, 1, 612, 792, 0, 0, 12, 36, true, 12, 1, false, 0, 0},       // no cuts: nothing to divide by
    {-3, 1, 612, 792, 0, 0, 12, 36, false, 12, 1, false, 0, 0},
    {5, 1, 612, 792, 3, 0, 12, 36, true, 12, 1, false, 0, 0},
    {5, 1, 612, 792, -1, 0, 12, 36, true, 12, 1, false, 0, 0},
    {5, 0, 612, 792, 0, 0, 12, 36, true, 12, 1, false, 0, 0},
    {5, 1, -1, 792, 0, 0, 12, 36, true, 12, 1, false, 0, 0},
};

TEST(TabPlacement, TableOfCases) {
  for (const Placement& c : kPlacements) {
    // The start value -7 is not an expected position in any row, so a refused call that still
    // wrote to x or y would be noticed.
    int32_t x = -7, y = -7;
    const bool placed = ZQMMTabLayout::PlaceTabText(c.cuts, c.tab, c.width, c.height, c.align, c.rotation, x, y,
                                                    c.fontSize, c.indent, c.firstToLast, c.margin, c.lines);
    // All rows share the same EXPECT lines, so without this trace a failure would not tell which
    // row caused it.
    SCOPED_TRACE(testing::Message() << "cuts " << c.cuts << " tab " << c.tab << " align " << c.align
                                    << " rotation " << c.rotation << " font " << c.fontSize
                                    << (c.firstToLast ? " first-to-last" : " last-to-first"));
    EXPECT_EQ(placed, c.placed);
    if (c.placed) {
      EXPECT_EQ(x, c.x);
      EXPECT_EQ(y, c.y);
    } else {
      EXPECT_EQ(x, -7);
      EXPECT_EQ(y, -7);
    }
  }
}

TEST(TabPlacement, PositionBeyond32BitsIsRefused) {
  int32_t x = -7, y = -7;
  // The lowest value is built by subtraction because 2147483648 does not fit in a 32-bit int
  // before the minus sign is applied. Right alignment subtracts the margin from the width, here
  // 2147483647 + 2147483648, which is far beyond int32_t.
  const int32_t big = 2147483647, low = -2147483647 - 1;
  EXPECT_FALSE(ZQMMTabLayout::PlaceTabText(5, 1, big, big, 2, 0, x, y, 12, 36, true, low, 1));
  EXPECT_EQ(x, -7);
  EXPECT_EQ(y, -7);
}

// A newline at the very end closes a line and does not open another, so "A\nB\n" has 2 lines.
// Blank lines in between count, and empty text still counts as one line.
TEST(TabPlacement, LinesOfText) {
  const struct {
    const char* text;
    int32_t lines;
  } cases[] = {{"", 1}, {"A", 1}, {"A\nB", 2}, {"A\nB\n", 2}, {"A\n\nB", 3}, {"\n", 1}, {"\n\n", 2}};
  for (const auto& c : cases) EXPECT_EQ(ZQMMTabLayout::CountTextLines(c.text), c.lines) << c.text;
}

// The accepted range is 1 to 50. A value outside it becomes 5, not the nearest bound, so 51 does
// not turn into 50.
TEST(TabPlacement, CutCountsAreClamped) {
  EXPECT_EQ(ZQMMTabLayout::ClampTabCuts(1), 1);
  EXPECT_EQ(ZQMMTabLayout::ClampTabCuts(50), 50);
  for (int32_t n : {0, -1, 51, 2147483647}) EXPECT_EQ(ZQMMTabLayout::ClampTabCuts(n), 5) << n;
}

// ---- Layout of a list over a printer description ----

const char kTabPpd[] = R"(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*ModelName: "Tab Printer"
*HWMargins: 12 12 12 12
*OpenUI *PageSize/Paper Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: ""
*PageSize Tabloid/Tabloid: ""
*CloseUI: *PageSize
*ImageableArea Letter/Letter: "12 12 600 780"
*ImageableArea Tabloid/Tabloid: "12 12 780 1212"
*PaperDimension Letter/Letter: "612 792"
*PaperDimension Tabloid/Tabloid: "792 1224"
*CustomPageSize True: ""
*ParamCustomPageSize Width: 1 points 216 1000
*ParamCustomPageSize Height: 2 points 216 1400
*ParamCustomPageSize WidthOffset: 3 points 0 0
*ParamCustomPageSize HeightOffset: 4 points 0 0
*ParamCustomPageSize Orientation: 5 int 0 3
)";

// Lays out small lists against a model loaded from kTabPpd. A test fills a list with AddTab, then
// LayOut runs ZQMMTabLayout on it and returns one "x:y" text per entry. GoogleTest builds a new
// fixture for each test, so a page size set on the model in one test does not reach the next.
class TabLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zqtest::ModelOptions options;
    options.initialize = true;
    model = zqtest::LoadPpd(kTabPpd, options);
  }
  // A list without its document entry.
  static ZQMMRangeList EmptyList() {
    ZQMMRangeList list;
    // With the initial entry gone, results and Entries() indexes line up with the order of the
    // AddTab calls.
    list.Entries().clear();
    return list;
  }
  static void AddTab(ZQMMRangeList& list, const Pairs& settings, int32_t kind = MMTabInsert) {
    list.Entries().emplace_back(new ZQMMSetting(kind, settings, "3", true, 1));
  }
  // "*Coord" of each entry, empty where there is none.
  std::vector<String> LayOut(ZQMMRangeList& list, const Pairs& sharedTabSet, int32_t cuts = 5) {
    // This second list only supplies the cut count. The page size comes from sharedTabSet, and
    // order and indent come from the list being laid out.
    ZQMMRangeList shared;
    shared.m_iTabCuts = cuts;
    ZQMMTabLayout(model.get(), sharedTabSet).LayOutTabs(list, shared);
    std::vector<String> out;
    for (const auto& e : list.Entries()) out.push_back(e->GetSetting("*Coord"));
    return out;
  }
  std::unique_ptr<ZQControlInfo> model;
};

// The order of the pairs matters: tests change the alignment through back() and the tab number
// through index 0.
const Pairs kTab1{{"*TabNum", "1"}, {"*Text", "One"}, {"*Fontsize", "12"}, {"*Rotation", "0"}, {"*Align", "left"}};

// The imageable area ends at 600 on a 612 wide sheet, so the right margin is 12 and right-aligned
// text goes to 600. Font size "12.5" lands where 12 does, and the MMPageRange entry gets no
// coordinate although it carries the same settings.
TEST_F(TabLayoutTest, NamedSizeTakesItsImageableMargin) {
  ZQMMRangeList list = EmptyList();
  AddTab(list, kTab1);
  Pairs right = kTab1;
  right.back().value = "right";
  AddTab(list, right);
  AddTab(list, {{"*TabNum", "2"}, {"*Text", "Two"}, {"*Fontsize", "12.5"}, {"*Rotation", "0"}, {"*Align", "left"}});
  AddTab(list, kTab1, MMPageRange);
  EXPECT_EQ(LayOut(list, {{"*PageSize", "Letter"}}),
            (std::vector<String>{"576:677", "600:677", "576:533", ""}));
}

// Both settings are read from the list's own m_vTabSetSettings, not from the set passed to the
// layout. Last to first puts tab 1 at position 5: 677 - 4 * 144 = 101. That list names no indent
// and is placed as with 36.
TEST_F(TabLayoutTest, OrderAndIndentComeFromTheLaidOutList) {
  ZQMMRangeList list = EmptyList();
  list.m_vTabSetSettings = {{"*ZQMMTabOrder", "LastToFirst"}};
  AddTab(list, kTab1);
  EXPECT_EQ(LayOut(list, {{"*PageSize", "Letter"}}), std::vector<String>{"576:101"});

  ZQMMRangeList indented = EmptyList();
  indented.m_vTabSetSettings = {{"*ZQMMTabIndent", "18"}, {"*ZQMMTabOrder", "FirstToLast"}};
  AddTab(indented, kTab1);
  EXPECT_EQ(LayOut(indented, {{"*PageSize", "Letter"}}), std::vector<String>{"576:691"});
}

// Only the first "*Coord" is overwritten, in its old place. A second one stays as it was, and no
// new pair is appended.
TEST_F(TabLayoutTest, ExistingCoordIsReplaced) {
  ZQMMRangeList list = EmptyList();
  Pairs settings = kTab1;
  settings.push_back({"*Coord", "1:1"});
  settings.push_back({"*Coord", "2:2"});
  AddTab(list, settings);
  LayOut(list, {{"*PageSize", "Letter"}});
  const Pairs& out = list.Entries()[0]->m_vSettings;
  EXPECT_EQ(out[out.size() - 2], StringPair("*Coord", "576:677"));
  EXPECT_EQ(out.back(), StringPair("*Coord", "2:2"));
}

TEST_F(TabLayoutTest, WildcardTakesTheJobSize) {
  ZQMMRangeList list = EmptyList();
  AddTab(list, kTab1);
  // The "*" is resolved from the model's current value, so the size must be set before LayOut
  // runs. The left-aligned x is again 36 in from the edge: 792 - 36 = 756.
  ASSERT_GE(model->SetCurrentValue("*PageSize", "Tabloid"), 0);
  // Tabloid: 792 x 1224, right margin 12.
  EXPECT_EQ(LayOut(list, {{"*PageSize", "*"}}), std::vector<String>{"756:1067"});
}

// The dimensions come from "*CustomPageSize" and the margin is 0, so right-aligned text reaches
// the edge at 612, where Letter stops at 600. The height is the same, and so is y.
TEST_F(TabLayoutTest, CustomSizeHasNoMargin) {
  ZQMMRangeList list = EmptyList();
  Pairs right = kTab1;
  right.back().value = "right";
  AddTab(list, right);
  EXPECT_EQ(LayOut(list, {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "612 792"}}),
            std::vector<String>{"612:677"});
}

TEST_F(TabLayoutTest, UnknownSizeWritesNothing) {
  // Covers a size name the model does not know and a tab set without any "*PageSize".
  for (const Pairs& tabSet : {Pairs{{"*PageSize", "Bogus"}}, Pairs{}}) {
    ZQMMRangeList list = EmptyList();
    AddTab(list, kTab1);
    EXPECT_EQ(LayOut(list, tabSet), std::vector<String>{""});
    // LayOut returns an empty text both for a missing "*Coord" and for an empty one, so the full
    // settings are compared to show that no pair was added.
    EXPECT_EQ(list.Entries()[0]->m_vSettings, kTab1);
  }
}

// Tab 6 is chosen because with five cuts it starts a second set and lands at position 1, y 677. If
// 0 cuts were used as given, the placement would be refused and the coordinate would be missing.
TEST_F(TabLayoutTest, CutCountOutOfRangeCountsAsFive) {
  for (int32_t cuts : {0, -4, 51}) {
    ZQMMRangeList list = EmptyList();
    Pairs tab6 = kTab1;
    tab6[0].value = "6";
    AddTab(list, tab6);
    EXPECT_EQ(LayOut(list, {{"*PageSize", "Letter"}}, cuts), std::vector<String>{"576:677"}) << cuts;
  }
}

}  // namespace
