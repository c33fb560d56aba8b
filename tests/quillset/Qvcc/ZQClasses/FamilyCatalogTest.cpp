// The family catalog's page sizes, size matching, custom-size writing, group
// map and member export, over a small model with custom-size limits.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

// Holds column names and values as literals. The list does not own its elements, so it is good
// only for the duration of the call it is written in; Make copies it into the entry at once.
typedef std::initializer_list<std::pair<const char*, const char*>> FamilyColumns;

// A model of the family kind whose custom page size runs from 100 to 900
// points wide and 100 to 1200 points high, and the server data it loads.
struct FamilyFixture {
  // The entries in "owned" live as long as the fixture, and "media" and the children lists only
  // borrow pointers to them. Each entry has its own allocation, so references from Make stay valid
  // while the vector grows.
  std::unique_ptr<ZQControlInfo> m = MakeModel(0, false);
  std::map<String, PCMediaEntry*> media;
  std::vector<std::unique_ptr<PCMediaEntry>> owned;

  FamilyFixture() {
    // Set before CreatePaperCatalogRecord is called below. The last test's plain model skips this
    // mode, and its record matches no size.
    m->m_iConfigMode = 1;
    m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
    AddOptions(*m, "*PageSize", "KDMedia", {"A4", "A3", "Letter", "Tabloid", "CustomPageSize0"}, "MediaKey");
    AddOptions(*m, "*ZQMediaType", "KDMedia", {"Plain", "Heavy"}, "MediaKey");
    AddOptions(*m, "*ZQSizeName", "KDMedia", {"A4", "A3"}, "MediaKey");
    AddOptions(*m, "*ZQPCMID", "KDMedia", {"-1"});
    // The limits are in thousandths of a point, so 100000 to 900000 stands for 100 to 900 points.
    // The size ranges in the tests use the same unit, while size texts are in points.
    AddValue(*m, "*ZQCustomPrintSizeWidth", "KDMedia", 100000, 900000);
    AddValue(*m, "*ZQCustomPrintSizeHeight", "KDMedia", 100000, 1200000);
    m->CreateCustomPageSizeInfo();
    // Tabloid is an option but is left out of both lists on purpose: the tests use it as the page
    // size whose dimensions are unknown.
    m->m_szPaperDimensions = {{"A4", "595.276 841.890"}, {"A3", "841.890 1190.551"}, {"Letter", "612 792"}};
    m->m_szShortEdgeFeed = {{"A4", "1"}, {"Letter", "1"}, {"A3", "0"}};
    m->SetPaperCatalogFamilyInfo(m->CreatePaperCatalogRecord());
  }
  // Builds an entry that belongs to no family yet. Family and Member decide where it hangs.
  PCMediaEntry& Make(FamilyColumns columns, KeyValuePairList settings) {
    owned.emplace_back(new PCMediaEntry);
    PCMediaEntry& e = *owned.back();
    for (const auto& c : columns) e.columns[c.first] = StringPair(c.first, c.second);
    e.values = settings;
    return e;
  }
  // Registers the entry as a top-level family. The map orders families by id, not by the order of
  // the calls, and that order shifts the member positions the tests use.
  PCMediaEntry& Family(const char* id, KeyValuePairList settings) {
    PCMediaEntry& e = Make({{"DescriptiveName", id}}, settings);
    media[id] = &e;
    return e;
  }
  // Hangs the entry below its family only; it never enters "media", so the load reaches it through
  // the family. Member ids need to be unique within one family but may repeat across families.
  void Member(PCMediaEntry& family, const char* id, FamilyColumns columns, KeyValuePairList settings) {
    family.children[id] = &Make(columns, settings);
  }
  // Call after the families and members are in place, and again after changing an entry. EXPECT is
  // used because ASSERT needs a function returning void. The cast relies on the constructor having
  // given the model a record of the family kind.
  ZQPaperCatalogFamilyInfo& Load() {
    EXPECT_EQ(m->SetPaperCatalogData({}, media, true, true, nullptr, nullptr), ZQ_OK);
    return *dynamic_cast<ZQPaperCatalogFamilyInfo*>(m->GetPaperCatalogInfo());
  }
};

// One family "F" of sized members: A4 fed short edge first, A4 fed long edge
// first, a custom size and a second A4 member in another size name.
ZQPaperCatalogFamilyInfo& LoadSizedFamily(FamilyFixture& x) {
  // Adds "F" to whatever families the test registered before and then loads them all, so the
  // test's own Family and Member calls come first.
  PCMediaEntry& f = x.Family("F", {{"*ZQMediaType", "Plain"}, {"*ZQSizeName", "A4"}});
  // Without a feed column the model's short-edge list decides, and it marks A4 with 1. M2 has the
  // same page size but states the opposite edge, which lets the tests tell the two apart.
  x.Member(f, "M1", {{"TrayNo", "1"}}, {{"*ZQSizeName", "A4"}, {"*PageSize", "A4"}});
  x.Member(f, "M2", {{"InternalFeedDirection", "LEF"}}, {{"*ZQSizeName", "A4L"}, {"*PageSize", "A4"}});
  x.Member(f, "M3", {{"InternalFeedDirection", "SEF"}},
           {{"*ZQSizeName", "Poster"}, {"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "300 600"}});
  x.Member(f, "M4", {{"TrayNo", ""}}, {{"*ZQSizeName", "Letter"}, {"*PageSize", "Letter"}});
  return x.Load();
}

}  // namespace

// Each row gets its own model with the single member M. The size text, the custom flag and the
// feed edge are checked together because a custom size is written to suit the edge: 300 by 600 fed
// "LEF" comes out as 600 by 300.
TEST(FamilyCatalog, PageSizesFollowTheFeedEdgeAndTheLimits) {
  const struct {
    // Compared without regard to case, as the "lef" row shows. An empty text still creates the
    // column, so those rows cover an empty cell rather than an absent one.
    const char* feed;
    KeyValuePairList settings;
    const char* size;
    bool custom;
    bool longEdge;
  } cases[] = {
      {"LEF", {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "300 600"}}, "600.000 300.000", true, true},
      {"lef", {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "300 600"}}, "600.000 300.000", true, true},
      {"SEF", {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "300 600"}}, "300.000 600.000", true, false},
      // 2 points below the minimum width is raised to it; 4 points is not,
      // and the size is then written turned.
      {"SEF", {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "98 300"}}, "100.000 300.000", true, false},
      {"SEF", {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "96 300"}}, "300.000 96.000", true, false},
      // Without a feed column the custom size's own proportions decide.
      {"", {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "700 500"}}, "700.000 500.000", true, true},
      // A named size: its dimensions; the model's short-edge list decides.
      {"", {{"*PageSize", "A4"}}, "595.276 841.890", false, false},
      {"", {{"*PageSize", "A3"}}, "841.890 1190.551", false, true},
      {"", {{"*PageSize", "Tabloid"}}, "Tabloid", false, true},  // unknown dimensions: the option name
  };
  for (const auto& c : cases) {
    FamilyFixture x;
    PCMediaEntry& f = x.Family("F", {{"*ZQMediaType", "Plain"}});
    x.Member(f, "M", {{"InternalFeedDirection", c.feed}}, c.settings);
    ZQPaperCatalogFamilyInfo& pc = x.Load();
    // The text starts as a wrong value and the flag as the opposite of the expected one, so a call
    // that succeeds without setting them fails the row.
    String size = L"old";
    bool custom = !c.custom;
    ASSERT_EQ(pc.GetEntryPageSize(L"F", size, custom, L"M"), ZQ_OK) << c.feed;
    // The index picks the custom size for the message when there are two settings (1 % 2 is 1) and
    // the only setting when there is one (1 % 1 is 0).
    EXPECT_EQ(size, c.size) << c.feed << " " << c.settings[1 % c.settings.size()].value;
    EXPECT_EQ(custom, c.custom) << c.size;
    // The catalog is asked by position and the model by family and member id. Both must mean the
    // same member, and the model's answer is the opposite one.
    EXPECT_EQ(pc.IsLongEdgeFeed(0, L"M"), c.longEdge) << c.size;
    EXPECT_EQ(x.m->IsPaperCatalogEntryShortEdgeFed(L"F", L"M"), !c.longEdge) << c.size;
  }
}

TEST(FamilyCatalog, CustomSizeOnlyDirectlyBehindTheCustomOption) {
  FamilyFixture x;
  ZQPaperCatalogFamilyInfo& pc = LoadSizedFamily(x);
  // The media type stands between the option and its size, so the size does not count as belonging
  // to the option. The copy below proves that the refused call changes nothing.
  KeyValuePairList apart = {{"*PageSize", "CustomPageSize0"}, {"*ZQMediaType", "Plain"}, {"*CustomPageSize", "600 300"}};
  const KeyValuePairList before = apart;
  EXPECT_FALSE(pc.NormaliseCustomPageSize(0, apart, String()));
  EXPECT_EQ(apart, before);
  // A negative side counts as 0; the size fits nowhere and comes out turned.
  KeyValuePairList negative = {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "-5 300"}};
  EXPECT_TRUE(pc.NormaliseCustomPageSize(0, negative, String()));
  EXPECT_EQ(negative[1].value, L"300.000 0.000");
  String size;
  bool custom = true;
  EXPECT_EQ(pc.GetEntryPageSize(L"F", size, custom, L"M9"), ZQ_FAILED);  // no such member
  // "-1" is an option of "*ZQPCMID" in the model, yet no family carries that id, so it fails like
  // an unknown one.
  EXPECT_EQ(pc.GetEntryPageSize(L"-1", size, custom, String()), ZQ_FAILED);
  // F's members hold positions 0 to 3, so 4 is the first position past the end and answers false.
  EXPECT_FALSE(pc.IsLongEdgeFeed(4, String()));
}

TEST(FamilyCatalog, MemberSizesAndTheMemberTable) {
  FamilyFixture x;
  PCMediaEntry& bare = x.Family("B", {{"*ZQMediaType", "Heavy"}});
  // B1 has a size name but no page size, and a size name alone gives no dimensions. "B" also sorts
  // before "F", which makes B1 the first row of the table.
  x.Member(bare, "B1", {{"TrayNo", "2"}}, {{"*ZQSizeName", "A4"}});
  ZQPaperCatalogFamilyInfo& pc = LoadSizedFamily(x);

  KeyValuePairList sizes;
  ASSERT_EQ(x.m->GetPaperCatalogEntryForKey(L"F", sizes), ZQ_OK);
  // M2 is listed upright although it is fed long edge first: a named size keeps its dimensions as
  // the model holds them.
  EXPECT_EQ(sizes, (KeyValuePairList{{"M1", "595.276 841.890"},
                                     {"M2", "595.276 841.890"},
                                     {"M3", "300.000 600.000"},
                                     {"M4", "612.000 792.000"}}));
  // The stale pair shows that a failing call still empties the list.
  sizes = {{"old", ""}};
  EXPECT_EQ(pc.GetEntryForKey(L"B", sizes), ZQ_FAILED);  // no member has a size
  EXPECT_TRUE(sizes.empty());
  EXPECT_EQ(pc.GetEntryForKey(L"X", sizes), ZQ_FAILED);

  // The dimension column shows the custom member's size as the model shows
  // a custom size; other cells are the members' column values.
  pc.SetColumns({{"TrayNo", "Tray"}, {"Dimension", "Size"}});
  ZQCatalogRows rows;
  ASSERT_EQ(pc.GetTableRows(rows), ZQ_OK);
  ASSERT_EQ(rows.size(), 5u);  // B1, then M1 to M4
  String display;
  // The expected cell comes from the model itself, so the test does not depend on how the model
  // words a size. The check for an empty text keeps the last comparison from passing on a blank
  // cell.
  ASSERT_EQ(x.m->ValueToDisplayWithSize(L"*CustomPageSize", L"300.000 600.000", display, -1), ZQ_OK);
  ASSERT_FALSE(display.empty());
  // Two columns give three cells, as every row starts with an empty one. The size cell of B1, and
  // of M1 with its named A4, is blank because only a custom size is shown there.
  EXPECT_EQ(rows[0], (std::vector<String>{"", "2", ""}));
  EXPECT_EQ(rows[1], (std::vector<String>{"", "1", ""}));
  // Row 3 is M3, after B1, M1 and M2; cell 2 is the size column.
  EXPECT_EQ(rows[3][2], display);
}

// Sides agree when they round to the same hundredth of an inch. 612 points are 850 hundredths;
// 612.3 is about 850.4 and rounds to 850, while 612.5 is about 850.7 and rounds to 851. Names are
// first turned into their dimensions, and a name without any matches nothing.
TEST(FamilyCatalog, SizesAreEquivalentWithinRounding) {
  FamilyFixture x;
  ZQPaperCatalogFamilyInfo& pc = LoadSizedFamily(x);
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"612 792", "612 792", true},       {"612 792", "612.3 792", true},  // same hundredths of an inch
      {"612 792", "613 792", false},      {"612 792", "612 793", false},   // a point apart
      {"612 792", "612.5 792", false},    {"Letter", "612.000 792.000", true},
      {"Nonsense", "612 792", false},     {"612 792", "Nonsense", false},
  };
  for (const auto& c : cases) EXPECT_EQ(pc.AreSizesEquivalent(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(FamilyCatalog, MatchingSizesByPairBySizeAndByRange) {
  FamilyFixture x;
  PCMediaEntry& t = x.Family("T", {{"*ZQMediaType", "Plain"}});
  // Tabloid has no dimensions in the model, so T1 can match by its pair but cannot be measured.
  x.Member(t, "T1", {{"TrayNo", "1"}}, {{"*ZQSizeName", "Tab"}, {"*PageSize", "Tabloid"}});
  ZQPaperCatalogFamilyInfo& pc = LoadSizedFamily(x);
  // "any" reaches 2000 points, "none" only 1 point, which no member here fits.
  const ZQCatalogSizeRange any(0, 2000000), none(0, 1000);
  // A member not fed long edge first is measured turned when it fits so.
  const ZQCatalogSizeRange a4Width(841000, 842000), a4Height(595000, 596000);
  // With bySize false the pair must be one of the member's settings; with true, only the sizes are
  // compared. The ranges count only when checkSize is true, which is why several rows match with
  // "none". An empty member id asks about the whole family.
  const struct {
    const char* what;
    StringPair pair;
    bool bySize;
    ZQCatalogSizeRange width, height;
    bool checkSize;
    const char* member;
    bool match;
  } cases[] = {
      {"pair", {"*PageSize", "A4"}, false, none, none, false, "", true},
      {"pair absent, sizes would fit", {"*PageSize", "A3"}, false, any, any, true, "", false},
      {"pair within ranges", {"*PageSize", "A4"}, false, a4Width, a4Height, true, "", true},
      {"pair outside ranges", {"*PageSize", "A4"}, false, none, none, true, "", false},
      {"pair of another member", {"*PageSize", "Letter"}, false, any, any, false, "M1", false},
      {"equivalent size", {"*PageSize", "595.5 842"}, true, none, none, false, "", true},
      // Fed long edge first, M2's A4 compares turned.
      {"turned size", {"*PageSize", "842 595.3"}, true, none, none, false, "M2", true},
      {"unturned", {"*PageSize", "595.276 841.890"}, true, none, none, false, "M2", false},
      {"custom size as it is", {"*PageSize", "300 600"}, true, none, none, false, "M3", true},
      {"unknown size", {"*PageSize", "Tabloid"}, true, any, any, false, "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pc.HasMatchingSize(L"F", c.pair, c.bySize, c.width, c.height, c.checkSize, c.member), c.match) << c.what;
  }
  // An unknown family matches nothing, even with a range that would take every readable size.
  EXPECT_FALSE(pc.HasMatchingSize(L"X", StringPair("*PageSize", "A4"), false, any, any, false, String()));
  // A member whose size cannot be read lies in no range, not even one from 0.
  EXPECT_TRUE(pc.HasMatchingSize(L"T", StringPair("*PageSize", "Tabloid"), false, any, any, false, String()));
  EXPECT_FALSE(pc.HasMatchingSize(L"T", StringPair("*PageSize", "Tabloid"), false, any, any, true, String()));

  // A name is added for each matching member, in member order. An empty pair value switches off
  // the filter and the range check with it: the first row asks for "none" and still gets all four
  // names. In the A4 range row M1 is measured turned, 841.890 wide, and fits 841 to 842, while M2
  // stays 595.276 wide and drops out.
  const struct {
    StringPair pair;
    bool bySize;
    ZQCatalogSizeRange width, height;
    bool checkSize;
    std::vector<String> names;
  } lists[] = {
      {{"*PageSize", ""}, false, none, none, true, {"A4", "A4L", "Poster", "Letter"}},  // no filter
      {{"*PageSize", "A4"}, false, any, any, false, {"A4", "A4L"}},
      {{"*PageSize", "A4"}, false, a4Width, a4Height, true, {"A4"}},  // M2, fed long edge first, stays upright
      {{"*PageSize", "612.2 792"}, true, none, none, false, {"Letter"}},
  };
  for (const auto& c : lists) {
    // The call appends to the caller's list, so the name already there must stay in front.
    std::vector<String> names = {"kept"};
    x.m->GetPaperCatalogSizeNames(L"F", c.pair, c.bySize, c.width, c.height, c.checkSize, names);
    std::vector<String> expected = {"kept"};
    expected.insert(expected.end(), c.names.begin(), c.names.end());
    EXPECT_EQ(names, expected) << c.pair.value;
  }
}

// The cases show an order of sources. A page size that is already custom stays. One held by the
// size catalog is settled there, so "Shown" and "Blank" stay as they are even though Poster could
// supply a size. Other page sizes take the custom size of the member with the given size name, or
// the family's own when that name is empty.
TEST(FamilyCatalog, CustomSizeWrittenIntoSettings) {
  FamilyFixture x;
  x.m->CreateSizeCatalog();
  x.m->SetSizeCatalogData({{L"Hidden", {{"PaperDimension", "500 700"}, {"bUnpublish", "True"}}},
                           {L"Shown", {{"PaperDimension", "400 500"}, {"bUnpublish", "False"}}},
                           {L"Blank", {{"bUnpublish", "True"}}}},
                          {"Hidden", "Shown", "Blank"});
  // The family has a custom size of its own and its only member has none, so a result of 200 by
  // 250 can only come from the family.
  PCMediaEntry& own = x.Family("C", {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "200 250"},
                                     {"*ZQSizeName", "A4"}});
  x.Member(own, "C1", {{"TrayNo", "1"}}, {{"*ZQSizeName", "A4"}, {"*PageSize", "A4"}});
  LoadSizedFamily(x);
  const struct {
    const char* what;
    const char* id;
    KeyValuePairList settings;
    const char* sizeName;
    // A catalog size is copied as its text stands, "500 700", whereas a size from the family is
    // written with three decimals. The unpublished case names the unknown family "X" to show that
    // this path needs no family.
    KeyValuePairList result;
  } cases[] = {
      {"already custom", "F", {{"*PageSize", "CustomPageSize0"}}, "Poster", {{"*PageSize", "CustomPageSize0"}}},
      {"unpublished catalog size", "X", {{"*PageSize", "Hidden"}}, "",
       {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "500 700"}}},
      {"published catalog size", "F", {{"*PageSize", "Shown"}}, "Poster", {{"*PageSize", "Shown"}}},
      {"unpublished size without dimensions", "F", {{"*PageSize", "Blank"}}, "Poster", {{"*PageSize", "Blank"}}},
      {"member of the size name", "F", {{"*PageSize", "A4"}, {"*CustomPageSize", "1 1"}}, "Poster",
       {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "300.000 600.000"}}},
      {"member without a custom size", "F", {{"*PageSize", "A4"}}, "A4", {{"*PageSize", "A4"}}},
      // The family's own custom size; a list without a page size only gains it.
      {"family's own size", "C", {{"*ZQMediaType", "Plain"}}, "",
       {{"*ZQMediaType", "Plain"}, {"*CustomPageSize", "200.000 250.000"}}},
      {"family without a custom size", "F", {{"*PageSize", "A4"}}, "", {{"*PageSize", "A4"}}},
      {"unknown family", "X", {{"*PageSize", "A4"}}, "Poster", {{"*PageSize", "A4"}}},
  };
  for (const auto& c : cases) {
    // The call edits the list in place, so each row works on a copy of its constant settings.
    KeyValuePairList settings = c.settings;
    x.m->FillPaperCatalogSizeNames(c.id, settings, c.sizeName);
    EXPECT_EQ(settings, c.result) << c.what;
  }
  // This model was given neither a size catalog nor family data, so even the unpublished name from
  // above stays untouched.
  auto none = MakeModel(0, false);
  KeyValuePairList settings = {{"*PageSize", "Hidden"}};
  none->FillPaperCatalogSizeNames(L"F", settings, String());
  EXPECT_EQ(settings, (KeyValuePairList{{"*PageSize", "Hidden"}}));
}

TEST(FamilyCatalog, SizeKeysBecomeThePageSize) {
  FamilyFixture x;
  PCMediaEntry& f = x.Family("P", {{"*ZQMediaType", "Plain"}, {"*ZQSizeName", "A4"}});
  // The print size differs from the page size, so the results show which of the two was taken.
  x.Member(f, "P1", {{"TrayNo", "1"}}, {{"*ZQSizeName", "A4"}, {"*PageSize", "A4"}, {"*ZQPrintSize", "A3"}});
  ZQPaperCatalogFamilyInfo& pc = x.Load();
  KeyValuePairList out;
  // With true the print size takes the place of the page size and its own key disappears; with
  // false both keys stay. The list is replaced each time, not extended, so "out" can be reused.
  ASSERT_EQ(pc.GetEntrySettingsFor(L"P1", out, true), ZQ_OK);
  EXPECT_EQ(out, (KeyValuePairList{{"*PageSize", "A3"}, {"*ZQSizeName", "A4"}}));
  ASSERT_EQ(pc.GetEntrySettingsFor(L"P1", out, false), ZQ_OK);
  EXPECT_EQ(out, (KeyValuePairList{{"*PageSize", "A4"}, {"*ZQPrintSize", "A3"}, {"*ZQSizeName", "A4"}}));
  // An unknown member or size name fails, yet the given list is normalised.
  const KeyValuePairList given = {{"*ZQPrintSize", "A4"}, {"*PageSize", "Letter"}, {"*CustomPrintSize", "1 2"}};
  // The print size A4 wins over the page size Letter, and the custom print size is dropped,
  // although the lookup itself fails.
  out = given;
  EXPECT_EQ(pc.GetEntrySettingsFor(L"P9", out, true), ZQ_FAILED);
  EXPECT_EQ(out, (KeyValuePairList{{"*PageSize", "A4"}}));
  out = given;
  EXPECT_EQ(pc.GetSizes(L"P", L"A3", out), ZQ_FAILED);
  EXPECT_EQ(out, (KeyValuePairList{{"*PageSize", "A4"}}));
  // The second argument is a size name, not a page size: P1 is named A4, so "A3" found nothing
  // above. On success the caller's list is replaced by the page size alone, here A3 from P1's
  // print size.
  ASSERT_EQ(pc.GetSizes(L"P", L"A4", out), ZQ_OK);
  EXPECT_EQ(out, (KeyValuePairList{{"*PageSize", "A3"}}));

  // With a "*ZQUserPageSize" setting the lists keep their size keys.
  AddOptions(*x.m, "*ZQUserPageSize", "KDMedia", {"A4"});
  // The setting takes effect without a reload: the same call with the same flag now keeps both
  // keys.
  ASSERT_EQ(pc.GetEntrySettingsFor(L"P1", out, true), ZQ_OK);
  EXPECT_EQ(out, (KeyValuePairList{{"*PageSize", "A4"}, {"*ZQPrintSize", "A3"}, {"*ZQSizeName", "A4"}}));
}

TEST(FamilyCatalog, EntryValuesCountsAndKeys) {
  FamilyFixture x;
  PCMediaEntry& f = x.Family("G", {{"*ZQMediaType", "Plain"}});
  // Family sets only the descriptive name, so the count column is added to the entry directly.
  f.columns["MediaSetCount"] = StringPair("MediaSetCount", "3 sets");
  x.Member(f, "G1", {{"TrayNo", "1"}}, {{"*ZQSizeName", "A4"}});
  ZQPaperCatalogFamilyInfo& pc = x.Load();
  // The number is read from the start of the text: a leading blank, a sign and trailing words are
  // accepted. A text without a leading number, or one beyond 32 bits, is refused and leaves the
  // caller's 7 in place.
  const struct {
    const char* value;
    bool read;
    int32_t count;
  } counts[] = {{"3 sets", true, 3}, {" -2", true, -2}, {"x3", false, 7}, {"", false, 7}, {"99999999999", false, 7}};
  for (const auto& c : counts) {
    // The entry is changed at its source and loaded again. "pc" is used across these loads, so the
    // test relies on a load refilling the same catalog object.
    x.media["G"]->columns["MediaSetCount"].value = c.value;
    x.Load();
    int32_t count = 7;
    EXPECT_EQ(pc.GetMediaSetCount(L"G", count), c.read) << c.value;
    EXPECT_EQ(count, c.count) << c.value;
  }
  int32_t count = 7;
  EXPECT_FALSE(pc.GetMediaSetCount(L"-1", count));

  FamilyFixture empty;
  ZQPaperCatalogFamilyInfo& none = empty.Load();
  // One name comes with the asterisk and one without, and both are listed with it. The two then
  // read alike but are not merged, and with no family loaded every key has an empty value.
  none.SetKeyNames({"*ZQMediaType", "ZQMediaType"});
  KeyValuePairList keys;
  ASSERT_EQ(empty.m->GetPaperCatalogEntries(keys), ZQ_OK);
  EXPECT_EQ(keys, (KeyValuePairList{{"*ZQSizeName", ""}, {"*ZQMediaType", ""}, {"*ZQMediaType", ""}}));
}

TEST(FamilyCatalog, GroupsExportAndFavourites) {
  FamilyFixture x;
  PCMediaEntry& g = x.Family("G", {{"*ZQMediaType", "Heavy"}, {"*ZQSizeName", "A3"}});
  x.Member(g, "M1", {{"TrayNo", "1"}}, {{"*ZQMediaType", "Heavy"}});  // the same member id in a second family
  ZQPaperCatalogFamilyInfo& pc = LoadSizedFamily(x);

  const ZQCatalogGroups groups = {{"F", {"M1", "M2", "M3", "M4"}}, {"G", {"M1"}}};
  pc.SetGroups(groups);
  ZQCatalogGroups copy;
  pc.GetGroups(copy);
  EXPECT_EQ(copy, groups);
  EXPECT_EQ(pc.FindGroup(L"M1"), L"F");  // key order
  EXPECT_EQ(pc.FindGroup(L"M9"), L"");
  // Restricting by member positions offers each member's group once.
  x.m->ApplyPaperCatalogSelectionList({2, 0, 3, 9});
  // Positions run through the members of all families in id order: 0 to 3 are F's, 4 is G's M1,
  // and 9 does not exist and is skipped. Positions 2, 0 and 3 all lead to F, which is offered once
  // behind the "-1" option.
  std::vector<String> keys;
  x.m->GetOptionKeys(L"*ZQPCMID", keys);
  EXPECT_EQ(keys, (std::vector<String>{"-1", "F"}));

  // The pair already under "G" shows that the export appends to a family's list.
  std::map<String, KeyValuePairList> exported = {{"G", {{"kept", "1"}}}};
  pc.ExportMemberSettings(exported);
  // M1 has no size name in this family, yet the pair is written with an empty value, so each
  // member has one.
  EXPECT_EQ(exported["G"], (KeyValuePairList{{"kept", "1"}, {"*ZQMediaType", "Heavy"}, {"*ZQPCMID", "M1"},
                                             {"*ZQSizeName", ""}}));
  // Each of the four members gives its page size, its id and its size name, which makes 12, and
  // M3's custom size is the thirteenth.
  ASSERT_EQ(exported["F"].size(), 4u * 3u + 1u);  // M3 has a custom size pair too
  EXPECT_EQ(KeyValuePairList(exported["F"].begin(), exported["F"].begin() + 3),
            (KeyValuePairList{{"*PageSize", "A4"}, {"*ZQPCMID", "M1"}, {"*ZQSizeName", "A4"}}));

  // A member's flag is its family's at the last refresh; the later family
  // holding the id decides.
  pc.SetFavorites({"F"});
  pc.MarkFavorites();
  EXPECT_TRUE(pc.IsFavorite(L"M2"));
  // M1 belongs to F and G. G is the later family and is not marked, so it overrules F here; once G
  // is marked instead, the flag turns true after the refresh.
  EXPECT_FALSE(pc.IsFavorite(L"M1"));
  pc.SetFavorites({"G"});
  EXPECT_TRUE(pc.IsFavorite(L"F"));  // flags change only on refresh
  pc.MarkFavorites();
  EXPECT_TRUE(pc.IsFavorite(L"M1"));
  EXPECT_FALSE(pc.IsFavorite(L"M9"));
}

TEST(FamilyCatalog, OversizedCustomFamilyConstrainsItselfOnlyInTheFullRegistration) {
  FamilyFixture x;
  // At 2000 by 3000 points the size exceeds both the 900 width limit and the 1200 height limit.
  PCMediaEntry& f = x.Family("W", {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", "2000 3000"}});
  x.Member(f, "W1", {{"TrayNo", "1"}}, {{"*ZQSizeName", "A4"}});
  ZQPaperCatalogFamilyInfo& pc = x.Load();  // the loading form: no custom-size check
  // The conflict looked for is the family's entry listed against itself, which rules it out on its
  // own, whatever else is selected.
  const StringPair entry(L"*ZQPCMID", L"W");
  std::vector<StringPair> conflicts;
  x.m->GetOptionConflicts(entry, conflicts);
  EXPECT_TRUE(std::find(conflicts.begin(), conflicts.end(), entry) == conflicts.end());
  ASSERT_EQ(pc.BuildConstraints(), ZQ_OK);
  // Emptied first so that the entry can only come from the second query.
  conflicts.clear();
  x.m->GetOptionConflicts(entry, conflicts);
  EXPECT_TRUE(std::find(conflicts.begin(), conflicts.end(), entry) != conflicts.end());
}

TEST(FamilyCatalog, GroupMapFromTheMemberListsAndTheModelsCatalogForwards) {
  FamilyFixture x;
  ZQPaperCatalogFamilyInfo& pc = LoadSizedFamily(x);
  // A listed member the record does not hold keeps its place, without a name.
  pc.SetValueLists({{"F", {"M4", "M9"}}, {"G", {}}});
  // The group is found through the lists just set, so it works even for a member the record does
  // not hold.
  EXPECT_EQ(pc.FindGroup(L"M9"), L"F");
  std::map<String, KeyValuePairList> groups = {{"F", {{"old", "1"}}}, {"H", {{"kept", "1"}}}};
  // Families in the member lists have their pairs replaced, so F loses "old" and G appears with an
  // empty list. H is not listed and keeps what it had.
  pc.FillGroupMap(groups);
  EXPECT_EQ(groups, (std::map<String, KeyValuePairList>{
                        {"F", {{"*ZQPCMID", "M4"}, {"*ZQSizeName", "Letter"}, {"*ZQPCMID", "M9"}, {"*ZQSizeName", ""}}},
                        {"G", {}},
                        {"H", {{"kept", "1"}}}}));

  const ZQCatalogSizeRange any(0, 2000000), none(0, 1000);
  const StringPair letter(L"*PageSize", L"Letter");
  EXPECT_TRUE(x.m->MatchPaperCatalogSize(L"F", letter, false, any, any, true, L"M4"));
  EXPECT_FALSE(x.m->MatchPaperCatalogSize(L"F", letter, false, none, none, true, L"M4"));
  // M1 is an A4 member, so the pair fails before any range matters; the first call finds the same
  // pair in M4.
  EXPECT_FALSE(x.m->MatchPaperCatalogSize(L"F", letter, false, any, any, false, L"M1"));
  EXPECT_TRUE(x.m->CheckPaperCatalogSizeRange(L"F", letter, false, any, any, true, String()));
  EXPECT_FALSE(x.m->CheckPaperCatalogSizeRange(L"F", letter, false, none, none, true, String()));
  KeyValuePairList settings = {{"*PageSize", "A4"}, {"*ZQMediaType", "Plain"}};
  // The page size is replaced where it stands, while the custom size, which had no pair yet, goes
  // to the end behind the media type.
  x.m->AdjustCatalogKeyValues(L"F", settings, L"Poster");
  EXPECT_EQ(settings, (KeyValuePairList{{"*PageSize", "CustomPageSize0"},
                                        {"*ZQMediaType", "Plain"},
                                        {"*CustomPageSize", "300.000 600.000"}}));

  // The plain catalog and a model without a catalog match nothing and leave
  // the list alone.
  auto plain = MakeModel(0, false);
  // The first pass runs without a catalog and the second with the plain one. The model is shared
  // and keeps its record once set, so false has to come first.
  for (bool withRecord : {false, true}) {
    if (withRecord) plain->SetPaperCatalogFamilyInfo(plain->CreatePaperCatalogRecord());
    EXPECT_FALSE(plain->MatchPaperCatalogSize(L"F", letter, false, any, any, false, String())) << withRecord;
    EXPECT_FALSE(plain->CheckPaperCatalogSizeRange(L"F", letter, false, any, any, false, String())) << withRecord;
    KeyValuePairList list = {{"*PageSize", "A4"}};
    plain->AdjustCatalogKeyValues(L"F", list, L"Poster");
    EXPECT_EQ(list, (KeyValuePairList{{"*PageSize", "A4"}})) << withRecord;
  }
}
