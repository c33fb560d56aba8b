// The paper-catalog picker's entry states: constraints, size ranges, the
// opener's filter events, the opening control's options and tray names.
#include <map>

#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "quillset/session/QVPaperCatalogStates.h"
#include "tests/quillset/session/PickerFixture.h"

using namespace sessiontest;

namespace {

// Each pair is an item's text and whether the item is enabled.
typedef std::initializer_list<std::pair<const char*, bool>> ComboItems;

// Stands in for the opening control's list. The order of the pairs is the item index, which
// matters where flags are matched by position.
class ComboDouble : public QVPaperCatalogItems {
 public:
  explicit ComboDouble(ComboItems items) {
    for (const auto& i : items) m_items.emplace_back(String(i.first), i.second);
  }
  int GetCount() const override { return static_cast<int>(m_items.size()); }
  String GetString(int index) const override { return Inside(index) ? m_items[index].first : String(); }
  bool IsItemEnabled(int index) const override { return Inside(index) && m_items[index].second; }

 private:
  // Both getters go through this check, so an index of -1 or one equal to the count gives an empty
  // text or a disabled item instead of reading outside the vector.
  bool Inside(int index) const { return index >= 0 && index < GetCount(); }
  std::vector<std::pair<String, bool>> m_items;
};

// Answers each filter event from a table of row number to answer.
class FilterHandlerDouble : public wxEvtHandler {
 public:
  explicit FilterHandlerDouble(std::map<int, int> answers) : m_answers(std::move(answers)) {
    Bind(PaperCatalogFilterEvent, [this](QVPaperCatalogFilterEvent& e) {
      // The number is recorded before an answer replaces it, so the list holds the rows asked
      // about and not the replies. A row without a table entry leaves the event's number as it
      // came.
      asked.push_back(e.GetInt());
      auto it = m_answers.find(e.GetInt());
      if (it != m_answers.end()) e.SetInt(it->second);
    });
  }
  std::vector<int> asked;

 private:
  std::map<int, int> m_answers;
};

// An opener whose handlers and ranges the tests set directly. Left as constructed it has no
// handler on either side and reports no size ranges.
class OpenerDouble : public QVPaperCatalogOpener {
 public:
  wxEvtHandler* GetFilterHandler() override { return own; }
  wxEvtHandler* GetParentFilterHandler() override { return parent; }
  bool GetSizeRanges(QVSizeRange& w, QVSizeRange& h, bool& t) const override {
    w = width;
    h = height;
    t = turn;
    // One bound other than 0 is enough to count as having ranges, so a width of {0, 700000} does.
    // The out parameters are written in either case, also when the result is false.
    return width.first || width.second || height.first || height.second;
  }
  wxEvtHandler* own = nullptr;
  wxEvtHandler* parent = nullptr;
  QVSizeRange width{0, 0}, height{0, 0};
  bool turn = false;
};

// ---- constraint states -------------------------------------------------------------------

TEST_F(PickerStatesTest, LoadingGivesEachRowClearStatesAndAppends) {
  StartFlatCatalog();
  auto session = Open(kModeVP);
  QVPaperCatalog catalog = Loaded(*session);
  ASSERT_EQ(catalog.m_vRows.size(), 3u);
  EXPECT_FALSE(catalog.m_vCatalogAttributes.empty());
  EXPECT_EQ(Bits(catalog.m_abHidden), "000");
  EXPECT_EQ(Bits(catalog.m_abDisabled), "000");
  // Set by hand so that the check further down proves InitEntryStates clears it.
  catalog.m_bStatesFromOptions = true;

  // The bits are appended to those already there.
  catalog.m_abDisabled.assign(3, true);
  catalog.InitEntryStates(*session, true);
  EXPECT_EQ(Bits(catalog.m_abDisabled), "111000");
  EXPECT_FALSE(catalog.m_bStatesFromOptions);
  // Three bits come from loading and three from the second InitEntryStates call. A caller that
  // wants fresh states for the same rows must therefore empty the vectors first.
  EXPECT_EQ(catalog.m_abHidden.size(), 6u);
}

TEST_F(PickerStatesTest, WithoutACatalogEveryEntryIsConstrained) {
  StartFlatCatalog();
  auto session = Open(kModeVP);
  Model().SetPaperCatalogFamilyInfo(nullptr);
  QVPaperCatalog catalog;
  // The rows are made by hand since there is no catalog to load from. InitEntryStates adds one bit
  // for each row, so two rows give two bits.
  catalog.m_vRows.resize(2);
  catalog.InitEntryStates(*session, false);
  EXPECT_EQ(Bits(catalog.m_abDisabled), "11");
}

TEST_F(PickerStatesTest, FamilyMembersWithoutConflictsAreFreeAndMissingOnesConstrained) {
  StartFamilyCatalog();
  auto session = Open(kModeVP);
  QVPaperCatalog catalog;
  // Nothing conflicts with the members; index 3 names no member.
  const bool expected[] = {false, false, false, true};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(catalog.IsEntryConstrained(*session, i), expected[i]) << i;
}

// ---- size ranges ---------------------------------------------------------------------------

TEST_F(PickerStatesTest, SizeRangesHideEntriesOutsideThem) {
  StartFlatCatalog();
  auto session = Open(kModeVP);
  // The ranges are in thousandths of the catalog's points: A4 is measured as 595000 x 842000 and
  // Letter as 612000 x 792000. In the first case 842000 exceeds the height limit of 800000, so
  // only P1 is hidden. In the second case each sheet lies exactly on a limit in both directions
  // and stays listed.
  struct Case {
    const char* name;
    QVSizeRange width, height;
    bool turn;
    int32_t customMaxWidth;  // the printer's custom-size limits: 100000 to this
    const char* hidden;
  } cases[] = {
      {"A4's height is above the range", {0, 700000}, {0, 800000}, false, 900000, "100"},
      {"bounds are inclusive", {595000, 612000}, {792000, 842000}, false, 900000, "000"},
      {"a width range turned around lists all", {700000, 0}, {0, 1}, false, 900000, "000"},
      {"a height range turned around lists all", {0, 1}, {9, 8}, true, 900000, "000"},
      // P2 is fed short edge first and 792 x 612 is a custom size: turned, too wide.
      {"usable entry turned within custom limits", {0, 700000}, {0, 800000}, true, 900000, "110"},
      // Outside the custom limits the feed of Letter decides: not short edge.
      {"turned size outside the custom limits", {0, 700000}, {0, 800000}, true, 700000, "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Model().m_szBodyWidth[0] = Model().m_szBodyHeight[0] = 100000;
    // This limit decides whether P2 counts as turned. Its turned width of 792000 fits under
    // 900000, so it is measured that way and exceeds the range's 700000. With a limit of 700000 it
    // does not fit, so it keeps its width of 612000 and stays listed.
    Model().m_szBodyWidth[1] = c.customMaxWidth;
    Model().m_szBodyHeight[1] = 900000;
    QVPaperCatalog catalog = Loaded(*session);
    // Starting with all rows hidden makes a "0" in the result meaningful: the call has to clear
    // the bits of entries that fit, not just set those of entries that don't.
    catalog.m_abHidden.assign(3, true);
    catalog.HideEntriesOutsideSizeRange(*session, c.width, c.height, c.turn);
    EXPECT_EQ(Bits(catalog.m_abHidden), c.hidden);
  }
}

TEST_F(PickerStatesTest, FamilyMembersAreMeasuredByTheirOwnSizes) {
  StartFamilyCatalog();
  auto session = Open(kModeVP);
  QVPaperCatalog catalog;
  // One row for each family member, since these tests fill the states without loading the catalog.
  catalog.m_vRows.resize(3);
  catalog.InitEntryStates(*session, true);
  catalog.m_abHidden.assign(3, true);
  // Member 11 is A4 (595 x 842, too tall), 12 and 21 are Letter (612 x 792).
  catalog.HideEntriesOutsideSizeRange(*session, {0, 700000}, {0, 800000}, false);
  EXPECT_EQ(Bits(catalog.m_abHidden), "100");
}

// ---- filter events ---------------------------------------------------------------------------

TEST_F(PickerStatesTest, HandlerAnswersHideOnlyTheRowsAnsweredMinusOne) {
  QVPaperCatalog catalog;
  catalog.m_vRows.resize(5);
  // Row 1 answers 7 to show that a reply other than -1 leaves the row visible. Rows 0, 2 and 4 are
  // not in the table and stay visible too.
  FilterHandlerDouble handler(std::map<int, int>{{3, -1}, {1, 7}});
  QVPaperCatalogFilterEvent event(PaperCatalogFilterEvent);
  catalog.HideEntriesByEvent(handler, event);
  EXPECT_EQ(Bits(catalog.m_abHidden), "00010");
  // Each row is asked about once, in ascending order.
  EXPECT_EQ(handler.asked, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PickerStatesTest, TheParentsAnswerChoosesSizeRangesOrTheControlsHandler) {
  StartFlatCatalog();
  auto session = Open(kModeVP);
  struct Case {
    const char* name;
    int parentAnswer;
    bool ranges;
    const char* hidden;
  } cases[] = {
      {"-2 with ranges filters by size", -2, true, "100"},
      {"-2 without ranges asks the control", -2, false, "010"},
      {"another answer asks the control", 0, true, "010"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parent's reply for row 0 settles the filter for the whole catalog; the last check in the
    // loop confirms that it is asked about no further row.
    FilterHandlerDouble parent(std::map<int, int>{{0, c.parentAnswer}});
    // The control's handler hides row 1, while the size ranges below hide row 0 (A4, 842000 high
    // against 800000). The result therefore tells which way was taken: "010" for the handler and
    // "100" for the ranges.
    FilterHandlerDouble own(std::map<int, int>{{1, -1}});
    OpenerDouble opener;
    opener.parent = &parent;
    opener.own = &own;
    // Without this step the opener's bounds stay 0 and GetSizeRanges returns false, which is what
    // sends the second case to the control's handler despite the answer -2.
    if (c.ranges) {
      opener.width = {0, 700000};
      opener.height = {0, 800000};
    }
    QVPaperCatalog catalog = Loaded(*session);
    catalog.FilterEntriesFor(*session, opener);
    EXPECT_EQ(Bits(catalog.m_abHidden), c.hidden);
    EXPECT_EQ(parent.asked, (std::vector<int>{0}));
  }
}

// ---- options of the opening control ------------------------------------------------------------

TEST_F(PickerStatesTest, ComboItemsHideMissingSizesAndDisableDisabledOnes) {
  StartFlatCatalog();
  auto session = Open(kModeVP);
  // P1 is A4, P2 and P3 are Letter. With A4 enabled and Letter disabled, the bit of P1 is cleared
  // and those of P2 and P3 are set, giving "011". With nothing offered no size matches, so all
  // rows are hidden and keep the bits they had.
  struct Case {
    const char* name;
    ComboDouble combo;
    bool tabOnly;
    const char* hidden;
    const char* disabled;
  } cases[] = {
      // A hidden entry keeps its disabled bit.
      {"only Letter offered", ComboDouble({{"Letter", true}}), false, "100", "100"},
      {"Letter offered but disabled", ComboDouble({{"A4", true}, {"Letter", false}}), false, "000", "011"},
      // No entry is tab stock: all keep their states.
      {"tab only", ComboDouble({{"Letter", true}}), true, "000", "111"},
      {"nothing offered", ComboDouble(ComboItems()), false, "111", "111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVPaperCatalog catalog = Loaded(*session);
    // All rows start disabled, so a "0" afterwards comes from an enabled item and a "1" on a
    // hidden row shows that its bit was left alone.
    catalog.m_abDisabled.assign(3, true);
    catalog.MarkEntriesByComboItems(*session, c.combo, c.tabOnly, false);
    EXPECT_EQ(Bits(catalog.m_abHidden), c.hidden);
    EXPECT_EQ(Bits(catalog.m_abDisabled), c.disabled);
    EXPECT_TRUE(catalog.m_bStatesFromOptions);
  }
}

TEST_F(PickerStatesTest, CatalogIdKeywordsTakeTheirFlagsByPosition) {
  StartFlatCatalog();
  auto session = Open(kModeVP);
  QVPaperCatalog catalog = Loaded(*session);
  catalog.m_abDisabled.assign(3, true);
  // The keywords name the catalog entries and the items only lend their enabled flags: P2 takes
  // that of "x" (enabled) and P3 that of "y" (disabled). The item texts match no entry, which
  // shows that they are not compared here.
  catalog.MarkEntriesByComboKeys(*session, ComboDouble({{"x", true}, {"y", false}}), {"P2", "P3"}, true, false,
                                 false);
  EXPECT_EQ(Bits(catalog.m_abHidden), "100");
  EXPECT_EQ(Bits(catalog.m_abDisabled), "101");  // P1 hidden keeps its bit

  // Options beyond the flags count as enabled.
  QVPaperCatalog more = Loaded(*session);
  // One flag for three options: P1 takes the 0 and becomes disabled, while P2 and P3 find no flag.
  more.MarkEntriesByOptions(*session, {"P1", "P2", "P3"}, {0}, true, false, false, true);
  EXPECT_EQ(Bits(more.m_abHidden), "000");
  EXPECT_EQ(Bits(more.m_abDisabled), "100");
}

TEST_F(PickerStatesTest, FamilyMembersMatchByTheirPageSize) {
  StartFamilyCatalog();
  auto session = Open(kModeVP);
  QVPaperCatalog catalog;
  catalog.m_vRows.resize(3);
  catalog.InitEntryStates(*session, true);
  // Letter is the one size offered and it is disabled. Member 11 is A4 and gets hidden; 12 and 21
  // match and become disabled. Going by *ZQSizeName instead, 21 would count as A4 and be hidden as
  // well.
  catalog.MarkEntriesByComboItems(*session, ComboDouble({{"Letter", false}}), false, false);
  EXPECT_EQ(Bits(catalog.m_abHidden), "100");
  EXPECT_EQ(Bits(catalog.m_abDisabled), "011");
}

TEST_F(PickerStatesTest, ByCatalogIdOnlyFamilyMembersOfTheCurrentSizeTakeTheirFamilysFlag) {
  StartFamilyCatalog();
  // The match below depends on the model's current page size, so the test stops here if Letter is
  // refused.
  ASSERT_GE(Model().SetCurrentValue(L"*PageSize", L"Letter"), 0);
  auto session = Open(kModeVP);
  QVPaperCatalog catalog;
  catalog.m_vRows.resize(3);
  catalog.InitEntryStates(*session, true);
  // Needed to tell member 11 from 12. Both belong to F1, whose flag is enabled, so only a bit set
  // beforehand shows that 11 did not take the flag.
  catalog.m_abDisabled.assign(3, true);
  // Member 11 is A4: no match, its bits stay; 12 and 21 are Letter and
  // take the flags of F1 (enabled) and F2 (disabled).
  catalog.MarkEntriesByOptions(*session, {"F1", "F2"}, {1, 0}, true, false, false, true);
  // Member 11 does not match and still stays visible, unlike in the test by page size above, where
  // it is hidden.
  EXPECT_EQ(Bits(catalog.m_abHidden), "000");
  EXPECT_EQ(Bits(catalog.m_abDisabled), "101");
}

// ---- tray names ---------------------------------------------------------------------------------

TEST_F(PickerStatesTest, TrayNamesComeFromTheModelsTrays) {
  StartFlatCatalog();
  auto session = Open(kModeVP);
  ZQTrayEntry tray;
  // Name and label differ so that the check shows the label is what comes back.
  tray.name = L"Tray3";
  tray.label = L"Tray 3 (Letter)";
  Model().SetTrays({{3, tray}});
  String text;
  GetPaperCatalogTrayName(*session, 3, text);
  EXPECT_EQ(text, L"Tray 3 (Letter)");
  // The text still holds the label of tray 3, so this also shows that an unknown tray number
  // replaces it instead of leaving the old text.
  GetPaperCatalogTrayName(*session, 4, text);
  EXPECT_EQ(text, L"-2");
}

}  // namespace
