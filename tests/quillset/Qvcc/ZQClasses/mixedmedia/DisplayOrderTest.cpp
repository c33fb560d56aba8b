// Display order of the shared list and the conversions of whole lists.
#include <gtest/gtest.h>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"
#include "quillset/Qvcc/ZQClasses/ZQMMDisplayOrder.h"

using mmtest::Pairs;

namespace {

// The two UIConstraints lines rule out Tabloid together with the insert type Tab in both
// directions, and the last case of the tab stock test rests on that. There is no *ZQMediaType
// setting in this description, so the conversion tests supply media values through their own
// callback.
const char kOrderPpd[] = R"(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*ModelName: "Tab Printer"
*OpenUI *PageSize/Paper Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: ""
*PageSize Tabloid/Tabloid: ""
*CloseUI: *PageSize
*PaperDimension Letter/Letter: "612 792"
*PaperDimension Tabloid/Tabloid: "792 1224"
*CustomPageSize True: ""
*ParamCustomPageSize Width: 1 points 216 1000
*ParamCustomPageSize Height: 2 points 216 1400
*ParamCustomPageSize WidthOffset: 3 points 0 0
*ParamCustomPageSize HeightOffset: 4 points 0 0
*ParamCustomPageSize Orientation: 5 int 0 3
*OpenUI *ZQDuplex/Duplex: PickOne
*DefaultZQDuplex: Simplex
*ZQDuplex Simplex/Simplex: ""
*ZQDuplex LongEdge/Long Edge: ""
*ZQDuplex ShortEdge/Short Edge: ""
*CloseUI: *ZQDuplex
*OpenUI *ZQMMInsType/Insert Type: PickOne
*DefaultZQMMInsType: None
*ZQMMInsType None/None: ""
*ZQMMInsType Blank/Blank: ""
*ZQMMInsType Tab/Tab: ""
*CloseUI: *ZQMMInsType
*UIConstraints: *PageSize Tabloid *ZQMMInsType Tab
*UIConstraints: *ZQMMInsType Tab *PageSize Tabloid
)";

class DisplayOrderTest : public mmtest::ListTest {
 protected:
  void SetUp() override {
    zqtest::ModelOptions options;
    options.initialize = true;
    model = zqtest::LoadPpd(kOrderPpd, options);
    shared = Bound();
    // Bound() returns a list that already holds a document entry. Emptying it makes the first Add
    // return index 0 and keeps the expected orders down to the entries a test adds itself.
    shared.Entries().clear();
  }
  // Puts the entry straight at the end of the vector, past the list's own AddEntry, so nothing is
  // sorted, joined or refused. The returned index is what the display order is expected to hold.
  int32_t Add(int32_t kind, const char* text, bool before = false, const Pairs& settings = {}, int32_t count = 1) {
    shared.Entries().emplace_back(new ZQMMSetting(kind, settings, text, before, count));
    return static_cast<int32_t>(shared.Entries().size()) - 1;
  }
  // Rebuilds the order and returns a copy of it. Tests that ignore the result still need the call,
  // because GetDisplayedEntryIndex and ReadDisplayedEntry work on the order kept in the member.
  std::vector<int32_t> Order() {
    order.BuildDisplayOrder(shared);
    return order.m_aDisplayOrder;
  }
  std::unique_ptr<ZQControlInfo> model;
  ZQMMRangeList shared;
  ZQMMDisplayOrder order;
};

// The entries are added out of order on purpose. The front cover leads, the document entry
// follows, then the pages ascend: 2-3, the insert before 5, and 5-8, which starts on that same
// page. The back cover closes the list.
TEST_F(DisplayOrderTest, CoversFramePageOrder) {
  const int32_t doc = Add(MMDocument, "");
  const int32_t back = Add(MMBackCover, "");
  const int32_t range58 = Add(MMPageRange, "5-8");
  const int32_t blank5 = Add(MMBlankInsert, "5", true);
  const int32_t range23 = Add(MMPageRange, "2-3");
  const int32_t front = Add(MMFrontCover, "");
  EXPECT_EQ(Order(), (std::vector<int32_t>{front, doc, range23, blank5, range58, back}));
}

// On page 4 the two inserts before it lead, in list order, then the two after it, and the range
// 4-6 comes last although it was added between them. The range on page 1 precedes them all.
TEST_F(DisplayOrderTest, InsertionsBeforeAPageComeFirstThenListOrder) {
  const int32_t after1 = Add(MMBlankInsert, "4");
  const int32_t after2 = Add(MMBlankInsert, "4");
  const int32_t before1 = Add(MMBlankInsert, "4", true);
  const int32_t range = Add(MMPageRange, "4-6");
  const int32_t before2 = Add(MMBlankInsert, "4", true);
  const int32_t early = Add(MMPageRange, "1");
  EXPECT_EQ(Order(), (std::vector<int32_t>{early, before1, before2, after1, after2, range}));
}

TEST_F(DisplayOrderTest, PositionsOutsideTheOrderAreRejected) {
  Add(MMPageRange, "2");
  const int32_t front = Add(MMFrontCover, "");
  Order();
  EXPECT_EQ(order.GetDisplayedEntryIndex(1), front);
  EXPECT_EQ(order.GetDisplayedEntryIndex(2), 0);
  // Positions count from 1, so with two entries 0 and 3 lie just outside. The last value is the
  // smallest 32-bit number, for which a plain "position - 1" would overflow.
  for (int32_t position : {0, -1, 3, -2147483647 - 1}) {
    EXPECT_EQ(order.GetDisplayedEntryIndex(position), -1) << position;
    // The odd start value shows that a refused read leaves the caller's kind untouched.
    int32_t kind = -9;
    String text = "in";
    Pairs settings;
    EXPECT_FALSE(order.ReadDisplayedEntry(shared, model.get(), kind, text, settings, position, false));
    EXPECT_FALSE(order.ReadDisplayedEntry(shared, model.get(), kind, text, settings, position, true));
    EXPECT_EQ(kind, -9);
  }
}

TEST_F(DisplayOrderTest, ReadForMediaGivesThePageSize) {
  // The tab set's settings stand in for those of a tab insert: case 2 expects Tabloid from here
  // and not the Letter of the entry itself. Case 1 turns a custom size into its dimensions, and
  // case 3 has no page size, so the text passed in stays.
  shared.m_vTabSetSettings = {{"*ZQMediaType", "Tabstock"}, {"*PageSize", "Tabloid"}};
  Add(MMPageRange, "2-3", false, {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "500 700"}});
  Add(MMTabInsert, "5", true, {{"*TabNum", "1"}, {"*PageSize", "Letter"}});
  Add(MMBlankInsert, "7", true, {{"*ZQMediaType", "Plain"}});
  Order();
  const struct {
    int32_t position, kind;
    const char* text;
    Pairs settings;
  } cases[] = {
      {1, MMPageRange, "500 700", {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "500 700"}}},
      {2, MMTabInsert, "Tabloid", shared.m_vTabSetSettings},
      {3, MMBlankInsert, "in", {{"*ZQMediaType", "Plain"}}},
  };
  for (const auto& c : cases) {
    int32_t kind = 0;
    String text = "in";
    Pairs settings;
    ASSERT_TRUE(order.ReadDisplayedEntry(shared, model.get(), kind, text, settings, c.position, true));
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(text, String(c.text)) << c.position;
    EXPECT_EQ(settings, c.settings) << c.position;
  }
}

TEST_F(DisplayOrderTest, ReadAsShownMarksInsertionsAndCompletesTabs) {
  shared.m_iTabCuts = 7;
  shared.m_vTabSetSettings = {{"*ZQMediaType", "Tabstock"}};
  Add(MMBlankInsert, "5", true, {}, 3);
  Add(MMTabInsert, "9", false, {{"*TabNum", "2"}, {"*Coord", "1:2"}, {"*Text", "B"}});
  Add(MMPageRange, "10-12", false, {{"*ZQDuplex", "LongEdge"}});
  Order();
  int32_t kind = 0;
  String text;
  Pairs settings;
  // Reading as shown works with a null model here. The text carries the insert marks: three sheets
  // before page 5 read as 3*^5, and one after page 9 as 9^.
  ASSERT_TRUE(order.ReadDisplayedEntry(shared, nullptr, kind, text, settings, 1, false));
  EXPECT_EQ(kind, MMBlankInsert);
  EXPECT_EQ(text, String("3*^5"));
  ASSERT_TRUE(order.ReadDisplayedEntry(shared, nullptr, kind, text, settings, 2, false));
  EXPECT_EQ(kind, MMTabInsert);
  EXPECT_EQ(text, String("9^"));
  // The cut count goes in front, *Coord is left out, and the tab set's settings follow the entry's
  // own.
  EXPECT_EQ(settings,
            (Pairs{{"TotalCuts", "7"}, {"*TabNum", "2"}, {"*Text", "B"}, {"*ZQMediaType", "Tabstock"}}));
  ASSERT_TRUE(order.ReadDisplayedEntry(shared, nullptr, kind, text, settings, 3, false));
  EXPECT_EQ(text, String("10-12"));
  EXPECT_EQ(settings, (Pairs{{"*ZQDuplex", "LongEdge"}}));
}

// A tab entry without *Type is of the old form. The one after page 7 becomes an insert before page
// 8, and the converted entries are numbered 1 and 2 in display order, whatever *TabNum they had.
// The typed entry between them is neither changed nor counted.
TEST_F(DisplayOrderTest, LegacyTabsBecomeNumberedInsertsBeforeTheNextPage) {
  const int32_t first = Add(MMTabInsert, "7", false, {{"*TabNum", "9"}, {"*Text", "A"}});
  const int32_t typed =
      Add(MMTabInsert, "8", true, {{"*TabNum", "4"}, {"*Type", "QVTabInsert"}, {"*ZQDuplex", "Bogus"}});
  const int32_t second = Add(MMTabInsert, "12", true,
                             {{"*TabNum", "3"}, {"*ZQMMInsType", "Bogus"}, {"*ZQMMTabShift", "On"}});
  Add(MMBlankInsert, "2", true);
  Order();
  ASSERT_FALSE(order.m_aDisplayOrder.empty());
  const ZQMMSetting typedBefore = At(shared, typed);
  ASSERT_GE(model->SetCurrentValue("*ZQMMInsType", "Blank"), 0);
  // Returning false means the key has no options to offer, and the converted entry then loses that
  // setting, as *ZQMMTabShift does below.
  auto options = [](const String& key, bool, std::vector<String>& out) {
    if (key == "*ZQMMInsType") out = {"Tab", "Blank"};
    else if (key == "*ZQMediaType") out = {"Tabstock"};
    else return false;
    return true;
  };
  EXPECT_TRUE(ConvertLegacyTabs(shared, order, model.get(), false, options));
  // The conversion empties the order, so it has to be built again before positions are used.
  EXPECT_TRUE(order.m_aDisplayOrder.empty());

  const ZQMMSetting& a = At(shared, first);
  EXPECT_EQ(a.m_szPaperRange, String("8"));
  EXPECT_EQ(a.m_szPageRange, String("8"));
  EXPECT_TRUE(a.m_bInsertBefore);
  EXPECT_EQ(a.GetSetting("*Type"), String("QVTabInsert"));
  EXPECT_EQ(a.GetSetting("*TabNum"), String("1"));

  EXPECT_TRUE(At(shared, typed).IsEqual(&typedBefore));
  EXPECT_EQ(At(shared, typed).m_vSettings, typedBefore.m_vSettings);

  const ZQMMSetting& b = At(shared, second);
  EXPECT_EQ(b.m_szPaperRange, String("12"));
  EXPECT_EQ(b.GetSetting("*TabNum"), String("2"));
  // The job's value is among the options, so it is taken.
  EXPECT_EQ(b.GetSetting("*ZQMMInsType"), String("Blank"));
  EXPECT_EQ(b.GetSetting("*ZQMMTabShift"), String());
  EXPECT_EQ(shared.m_iTabKind, MMTabRange);
}

TEST_F(DisplayOrderTest, LegacyTabOptionsWithoutTheJobValue) {
  Add(MMTabInsert, "3", true, {{"*ZQMMInsType", "Bogus"}, {"*ZQMediaType", "Plain"}, {"*ZQMMTabShift", "On"}});
  // Unlike the callback of the test above, this one returns true for unlisted keys with an empty
  // list, and then the entry's value is kept. Plain is not on offer, so the first media option,
  // Tabstock, replaces it.
  auto options = [](const String& key, bool, std::vector<String>& out) {
    if (key == "*ZQMMInsType") out = {"Tab", "Blank"};
    else if (key == "*ZQMediaType") out = {"Tabstock"};
    return true;
  };
  ASSERT_TRUE(ConvertLegacyTabs(shared, order, model.get(), true, options));
  const ZQMMSetting& e = At(shared, 0);
  EXPECT_EQ(e.GetSetting("*ZQMMInsType"), String("Tab"));  // the job's None is not offered
  EXPECT_EQ(e.GetSetting("*ZQMediaType"), String("Tabstock"));
  EXPECT_EQ(e.GetSetting("*ZQMMTabShift"), String("On"));  // no options listed: kept
}

TEST_F(DisplayOrderTest, NoLegacyTabsConvertsNothing) {
  Add(MMTabInsert, "3", true, {{"*Type", "TabInsert"}});
  Add(MMPageRange, "1-2");
  // The callback may be null here, since no untyped tab entry is there to ask it for values.
  EXPECT_FALSE(ConvertLegacyTabs(shared, order, model.get(), false, nullptr));
}

// Becoming a tab range takes a page size of the entry's own, one that goes with tab inserts, and a
// media type such as Tabstock160. Heavytabstock does not count, a missing *PageSize leaves the
// range as it is, and Tabloid fails on the constraint in the description.
TEST_F(DisplayOrderTest, RangesOnTabStockBecomeTabRanges) {
  const struct {
    Pairs settings;
    int32_t kind;
  } cases[] = {
      {{{"*PageSize", "Letter"}, {"*ZQMediaType", "Tabstock160"}}, MMTabRange},
      {{{"*PageSize", "Letter"}, {"*ZQMediaType", "Heavytabstock"}}, MMPageRange},
      {{{"*PageSize", "Letter"}, {"*ZQMediaType", "Plain"}}, MMPageRange},
      {{{"*ZQMediaType", "Tabstock160"}}, MMPageRange},
      {{{"*PageSize", "Tabloid"}, {"*ZQMediaType", "Tabstock160"}}, MMPageRange},
  };
  // The entries go in by case order, so index i in the list is case i when the kinds are compared.
  for (const auto& c : cases) Add(MMPageRange, "1-2", false, c.settings);
  const int32_t blank = Add(MMBlankInsert, "3", true, {{"*PageSize", "Letter"}, {"*ZQMediaType", "Tabstock"}});
  MarkTabStockRanges(shared, model.get(), 0);
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    EXPECT_EQ(At(shared, static_cast<int32_t>(i)).m_iKind, cases[i].kind) << i;
  EXPECT_EQ(At(shared, blank).m_iKind, MMBlankInsert);
}

}  // namespace
