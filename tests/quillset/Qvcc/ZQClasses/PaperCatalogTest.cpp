/*
 * Runs ZQPaperCatalogInfo against a small model built in memory. Each test makes a Catalog, and
 * most add media records to its map and pass the map to LoadEntries; after that an entry is
 * reached by its id or by an index. The last two tests also call RebuildIdOptions, which turns the
 * loaded entries into options of *ZQPCMID, and then build constraints or filter those options. The
 * order matters: load, rebuild, then filter or constrain.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQOptionControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "tests/quillset/Qvcc/ZQClasses/ModelBuilder.h"

using namespace zqtest;

namespace {

// Members are destroyed in reverse order of declaration, after the destructor body has run. Keep m
// declared before pc: pc is built on a raw pointer to the model, so the model has to outlive it.
struct Catalog {
  std::unique_ptr<ZQControlInfo> m = MakeModel(0, false);
  std::map<String, PCMediaEntry*> media;
  std::unique_ptr<ZQPaperCatalogInfo> pc;

  Catalog() {
    m->AddControlToGroup(StringPair("KDMedia", "Media"), false);
    AddOptions(*m, "*PageSize", "KDMedia", {"A4", "Letter", "CustomPageSize0"});
    AddOptions(*m, "*ZQMediaType", "KDMedia", {"Plain", "Tab"});
    AddOptions(*m, "*ZQBookCoverTray", "KDMedia", {"Auto", "T1"});
    AddOptions(*m, "*ZQPCMID", "KDMedia", {"-1"});
    // This text comes back from GetIdChoices as the pair ("-1", "None"), ahead of the loaded
    // entries.
    m->SetOptionDisplayText(L"*ZQPCMID", L"-1", L"None");
    // The limits are in thousandths of a point: 100000 is 100 points, so widths run from 100 to
    // 900 points and heights from 100 to 1200.
    AddValue(*m, "*ZQCustomPrintSizeWidth", "KDMedia", 100000, 900000);
    AddValue(*m, "*ZQCustomPrintSizeHeight", "KDMedia", 100000, 1200000);
    m->CreateCustomPageSizeInfo();
    // Only A4 gets dimensions. GetEntryPageSize answers with this very text for a medium whose
    // *PageSize is A4.
    m->m_szPaperDimensions.push_back(StringPair(L"A4", L"595.276 841.890"));
    pc.reset(new ZQPaperCatalogInfo(m.get()));
  }
  ~Catalog() {
    // The map holds plain pointers from Add, so the fixture has to free the records itself.
    for (auto& e : media) delete e.second;
  }
  PCMediaEntry& Add(const char* id, std::initializer_list<std::pair<const char*, const char*>> columns,
                    KeyValuePairList settings) {
    // Taking the slot by reference creates it with a null pointer, which the next line fills. Add
    // each id once per Catalog, as the slot is simply overwritten.
    PCMediaEntry*& e = media[id];
    e = new PCMediaEntry;
    e->name = String(id) + " name";
    for (const auto& c : columns) e->columns[c.first] = StringPair(c.first, c.second);
    e->values = settings;
    return *e;
  }
};

}  // namespace

TEST(PaperCatalog, EmptyCatalog) {
  Catalog c;
  c.pc->LoadEntries(c.media);
  EXPECT_EQ(c.pc->GetEntryCount(), 0);
  std::vector<StringPair> choices;
  c.pc->GetIdChoices(choices);
  EXPECT_EQ(choices, (std::vector<StringPair>{{"-1", "None"}}));
  ZQCatalogRows rows;
  c.pc->GetTableRows(rows);
  EXPECT_TRUE(rows.empty());
  // The failed call must leave the caller's list alone, so "kept" survives it. The successful call
  // further down replaces the list, and "kept" is gone.
  KeyValuePairList keys = {{"kept", ""}};
  EXPECT_EQ(c.pc->GetSettingKeys(keys), ZQ_FAILED);
  EXPECT_EQ(keys.size(), 1u);
  // One name lacks the leading star and one has it; both come back with exactly one.
  c.pc->SetKeyNames({"ZQMediaType", "*PageSize"});
  EXPECT_EQ(c.pc->GetSettingKeys(keys), ZQ_OK);
  EXPECT_EQ(keys, (KeyValuePairList{{"*ZQMediaType", ""}, {"*PageSize", ""}}));
  // No entry has the id "-1", so the id itself serves as the name.
  EXPECT_EQ(c.pc->GetEntryName(L"-1"), L"-1");
  // 77 is a marker: without a matching entry the output argument is not written.
  int32_t tray = 77;
  c.pc->GetTrayNumber(L"-1", tray);
  EXPECT_EQ(tray, 77);

  // A column list without PCFavorite gets it put in front with the title "Favorite". A list that
  // already has it keeps its own position and title, as the second call shows.
  c.pc->SetColumns({{"Name", "Name"}});
  EXPECT_EQ(c.pc->GetColumns(), (std::vector<StringPair>{{"PCFavorite", "Favorite"}, {"Name", "Name"}}));
  c.pc->SetColumns({{"Name", "Name"}, {"PCFavorite", "Fav"}});
  EXPECT_EQ(c.pc->GetColumns(), (std::vector<StringPair>{{"Name", "Name"}, {"PCFavorite", "Fav"}}));
}

TEST(PaperCatalog, LoadsEntriesAndTheirMarks) {
  Catalog c;
  // The key without a star, the empty *PageSize and the tray number "3x" are deliberate: the
  // checks below follow how each is cleaned up or read.
  PCMediaEntry& plain = c.Add("M1", {{"DescriptiveName", "Plain 80"}, {"TrayNo", "3x"}, {"MediaSetCount", "2"}},
                              {{"ZQMediaType", "Plain"}, {"*PageSize", ""}});
  plain.flag = true;
  c.Add("M2", {{"DescriptiveName", "Tabs"}, {"MediaColorName", "Blue"}, {"MediaSetCount", "99999999999"}},
        {{"*ZQMediaType", "Tab"}, {"*PageSize", "A4"}});
  c.Add("M3", {}, {{"*ZQMediaType", "Tab"}});                                   // no attributes
  c.Add("M4", {{"DescriptiveName", "Odd"}}, {{"*ZQMediaType", "Sideways"}});  // not a value of the setting
  c.pc->LoadEntries(c.media);
  ASSERT_EQ(c.pc->GetEntryCount(), 2);
  EXPECT_EQ(plain.values, (KeyValuePairList{{"*ZQMediaType", "Plain"}, {"*PageSize", ""}}));  // record changed too
  KeyValuePairList settings;
  EXPECT_EQ(c.pc->GetEntrySettings(L"M1", settings), ZQ_OK);
  // The empty *PageSize is left out here, although the record itself still holds it.
  EXPECT_EQ(settings, (KeyValuePairList{{"*ZQMediaType", "Plain"}}));
  EXPECT_EQ(c.pc->GetEntrySettings(L"M9", settings), ZQ_FAILED);

  String text;
  EXPECT_EQ(c.pc->GetEntryColorName(L"M2", text), ZQ_OK);
  EXPECT_EQ(text, L"Blue");
  // The setting's key is matched without regard to case.
  EXPECT_EQ(c.pc->GetEntrySettingValue(L"M2", L"*zqmediatype", text), ZQ_OK);
  EXPECT_EQ(text, L"Tab");
  EXPECT_EQ(c.pc->GetEntryAttribute(L"M2", L"Missing", text), ZQ_FAILED);
  int32_t n = 0;
  EXPECT_TRUE(c.pc->GetMediaSetCount(L"M1", n));
  EXPECT_EQ(n, 2);
  // 99999999999 exceeds 2147483647, so the call fails and n keeps the 2 read from M1.
  EXPECT_FALSE(c.pc->GetMediaSetCount(L"M2", n));  // beyond 32 bits
  EXPECT_EQ(n, 2);
  c.pc->GetTrayNumber(L"M1", n);
  // Reading stops at the first character that is not a digit, so "3x" gives 3.
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(c.pc->IsEntryInTray(L"M1"));
  EXPECT_FALSE(c.pc->IsEntryInTray(L"M2"));

  // M2 is listed twice and the first icon, 38, wins. An entry without an icon answers -1.
  c.pc->SetTrayIcons({{"M2", "38"}, {"M2", "1"}});
  EXPECT_EQ(c.pc->GetTrayIcon(L"M2"), 38);
  EXPECT_EQ(c.pc->GetTrayIcon(L"M1"), -1);
  c.pc->SetFavorites({"M2"});
  EXPECT_FALSE(c.pc->IsFavorite(L"M2"));  // until marked
  c.pc->MarkFavorites();
  EXPECT_TRUE(c.pc->IsFavorite(L"M2"));
  EXPECT_FALSE(c.pc->IsFavorite(L"M1"));

  std::vector<StringPair> choices;
  c.pc->GetIdChoices(choices);
  // The texts are the DescriptiveName columns, not the record names such as "M1 name".
  EXPECT_EQ(choices, (std::vector<StringPair>{{"-1", "None"}, {"M1", "Plain 80"}, {"M2", "Tabs"}}));
  String size;
  // Starts as true so that the check below proves the call cleared it.
  bool custom = true;
  EXPECT_EQ(c.pc->GetEntryPageSize(L"M2", size, custom, String()), ZQ_OK);
  EXPECT_EQ(size, L"595.276 841.890");
  EXPECT_FALSE(custom);
}

// The feed edge decides which side comes first: "lef" turns 612 x 792 into 792 x 612, "SEF" turns
// 792 x 612 into 612 x 792. Its case does not matter. A width of 98 is close enough to the minimum
// of 100 to be raised to it; 96 is not, and that size comes back with its longer side first.
TEST(PaperCatalog, CustomSizesFollowTheFeedEdgeAndTheLimits) {
  struct Case {
    const char* feed;
    const char* size;
    const char* expected;
  } cases[] = {
      {"lef", "612 792", "792.000 612.000"},
      {"SEF", "792 612", "612.000 792.000"},
      {"SEF", "98 300", "100.000 300.000"},  // 2 points below the minimum width: snapped
      {"SEF", "96 300", "300.000 96.000"},   // 4 points below: stays, and does not fit
      {"", "700 500", "700.000 500.000"},    // no feed edge: the size decides (wider: long edge)
  };
  for (const Case& k : cases) {
    Catalog c;
    c.Add("M1", {{"DescriptiveName", "x"}, {"InternalFeedDirection", k.feed}},
          {{"*PageSize", "CustomPageSize0"}, {"*CustomPageSize", k.size}});
    c.pc->LoadEntries(c.media);
    ASSERT_EQ(c.pc->GetEntryCount(), 1) << k.size;
    String size;
    bool custom = false;
    EXPECT_EQ(c.pc->GetEntryPageSize(L"M1", size, custom, String()), ZQ_OK);
    EXPECT_TRUE(custom);
    EXPECT_EQ(size, k.expected) << k.feed << " " << k.size;
  }
}

TEST(PaperCatalog, BuildsConstraintsAgainstConflictingSettings) {
  Catalog c;
  ASSERT_EQ(c.m->AddUIConstraint(StringPair(L"*ZQMediaType", L"Tab"), StringPair(L"*PageSize", L"Letter"), true, 0),
            ZQ_OK);
  ASSERT_EQ(c.m->AddUIConstraint(StringPair(L"*ZQMediaType", L"Tab"), StringPair(L"*ZQBookCoverTray", L"T1"), true, 0),
            ZQ_OK);
  c.Add("M1", {{"DescriptiveName", "Plain"}}, {{"*ZQMediaType", "Plain"}});
  c.Add("M2", {{"DescriptiveName", "Tabs"}}, {{"*ZQMediaType", "Tab"}, {"*PageSize", "A4"}});
  c.pc->LoadEntries(c.media);
  c.pc->RebuildIdOptions();
  std::vector<String> keys;
  c.m->GetOptionKeys(L"*ZQPCMID", keys);
  EXPECT_EQ(keys, (std::vector<String>{"-1", "M1", "M2"}));
  EXPECT_FALSE(c.pc->IsIdOptionsFiltered());

  bool stop = false;
  c.pc->BuildConstraintsWhile([](void* a) { return !*static_cast<bool*>(a); }, &stop);
  ASSERT_EQ(c.pc->GetSizeConstraintKeys(1).size(), 0u);
  c.pc->BuildConstraints();
  StartJob(*c.m);
  // These indices count the options of *ZQPCMID, where "-1" is 0, M1 is 1 and M2 is 2. FindEntry
  // counts the entries alone, so there M2 is 1.
  EXPECT_FALSE(c.pc->IsEntryConstrained(2));
  // Letter conflicts with the Tab media type that M2 sets. M1 sets Plain, which no constraint
  // names, so it stays free.
  ASSERT_EQ(c.m->SetCurrentValue(L"*PageSize", L"Letter"), ZQ_OK);
  EXPECT_TRUE(c.pc->IsEntryConstrained(2));
  EXPECT_FALSE(c.pc->IsEntryConstrained(1));
  EXPECT_FALSE(c.pc->IsEntryConstrained(0));
  c.pc->SetPerSettingCheck(true);
  EXPECT_FALSE(c.pc->IsEntryConstrained(0));

  // The book-cover tray never blocks a medium.
  c.m->SetCurrentValue(L"*PageSize", L"A4");
  // With *PageSize back at A4, the tray is the only conflict left that could block M2.
  ASSERT_EQ(c.m->SetCurrentValue(L"*ZQBookCoverTray", L"T1"), ZQ_OK);
  c.pc->SetPerSettingCheck(false);
  EXPECT_FALSE(c.pc->IsEntryConstrained(2));

  // Only two entries are loaded; an index past the end gives an empty id.
  EXPECT_TRUE(c.pc->GetEntryId(5).empty());
  EXPECT_EQ(c.pc->FindEntry(L"M2"), 1);
}

TEST(PaperCatalog, FilteringTheIdChoiceKeepsItsOptionsAlive) {
  Catalog c;
  std::vector<String> keys;
  // Index 0 matches no entry yet. Only "-1" remains, but the choice still counts as filtered.
  c.pc->FilterIdOptions({0});  // nothing to filter before the choice is built
  keys.clear();
  c.m->GetOptionKeys(L"*ZQPCMID", keys);
  EXPECT_EQ(keys, (std::vector<String>{"-1"}));
  EXPECT_TRUE(c.pc->IsIdOptionsFiltered());

  for (const char* id : {"M1", "M2", "M3"}) c.Add(id, {{"DescriptiveName", id}}, {{"*ZQMediaType", "Plain"}});
  c.pc->LoadEntries(c.media);
  c.pc->RebuildIdOptions();
  EXPECT_FALSE(c.pc->IsIdOptionsFiltered());
  // Out-of-range and repeated indices are skipped, so no option is listed twice.
  c.pc->FilterIdOptions({2, 0, 2, 7, -1});
  keys.clear();
  c.m->GetOptionKeys(L"*ZQPCMID", keys);
  // Index 2 gives M3 and 0 gives M1; the second 2, the 7 and the -1 are dropped. The options
  // follow the order of the indices, not that of the catalog.
  EXPECT_EQ(keys, (std::vector<String>{"-1", "M3", "M1"}));
  EXPECT_TRUE(c.pc->IsIdOptionsFiltered());
  c.pc->FilterIdOptions({1});
  keys.clear();
  c.m->GetOptionKeys(L"*ZQPCMID", keys);
  // A filter starts from all entries, not from the previous result: M2 was hidden a moment ago and
  // is back.
  EXPECT_EQ(keys, (std::vector<String>{"-1", "M2"}));

  c.pc->RebuildIdOptions();
  keys.clear();
  c.m->GetOptionKeys(L"*ZQPCMID", keys);
  // Rebuilding drops the filter and restores the catalog's order.
  EXPECT_EQ(keys, (std::vector<String>{"-1", "M1", "M2", "M3"}));
  EXPECT_FALSE(c.pc->IsIdOptionsFiltered());
  // Left filtered: the catalog hands every option back to the setting when it
  // goes, so none leaks and none is freed twice.
  c.pc->FilterIdOptions({0});
}
