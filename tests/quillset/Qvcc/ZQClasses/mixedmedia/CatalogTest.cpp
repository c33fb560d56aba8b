// Mixed-media entries on a paper catalog: the catalog's entries among an
// entry's options, an imposed cover's page size, the duplex suggestion, and
// the family ids of template ranges.
#include <gtest/gtest.h>

#include <map>

#include "tests/quillset/Qvcc/ZQClasses/mixedmedia/MixedMediaFixture.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQSizeCatalogInfo.h"

namespace mmtest {
namespace {

typedef std::vector<String> Keys;

// Catalog fixture with three entries keyed by id. The media map holds raw pointers made in Add,
// and TearDown deletes them while model still exists, because members are destroyed only after
// TearDown has run.
class OnCatalog : public ::testing::Test {
 protected:
  // An online production printer whose server offers a flat paper catalog.
  void SetUp() override {
    zqtest::ModelOptions online;
    online.scope = 2;
    online.bidi = true;
    model = zqtest::LoadFixture("mixedmedia/facade.ppd", online);
    // The catalog key goes in between loading and InitializeAfterLoad, so that the initialization
    // already finds it in the model.
    model->AddKeyValue("ZQPaperCatalog", "opd");
    model->InitializeAfterLoad();
    mm = model->GetMixedMediaInfo();
    ASSERT_NE(mm, nullptr);
    ASSERT_NE(model->GetPaperCatalogInfo(), nullptr);
    // The entries differ in what the tests need: P1 has an ordinary media type, P2 is tab stock,
    // and P3 names no media type at all, which is a case of its own when options are filtered for
    // tabs.
    Add("P1", "Bond", {{"*ZQMediaType", "Plain"}, {"*PageSize", "A4"}});
    Add("P2", "Tabs", {{"*ZQMediaType", "Tabstock"}, {"*PageSize", "Letter"}});
    Add("P3", "Card", {{"*PageSize", "Tabloid"}});
    ASSERT_EQ(model->SetPaperCatalogData({}, media, true, true, nullptr, nullptr), ZQ_OK);
    model->AddJob();
    // Index 0 is the job added just above, so the job has to exist before it is selected, and the
    // selection has to stand before its values are merged.
    model->SetSelectedJobs({0});
    model->MergeSelectedJobValues();
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when an ASSERT in SetUp fails, so this frees whatever was
    // added up to then, possibly nothing.
    for (auto& m : media) delete m.second;
  }
  // Each id may be added once per test: a second Add with the same id would replace the pointer in
  // the map, and the first entry would no longer be deleted.
  void Add(const char* id, const char* name, KeyValuePairList settings) {
    PCMediaEntry* e = new PCMediaEntry;
    e->columns["DescriptiveName"] = StringPair("DescriptiveName", name);
    e->values = settings;
    media[id] = e;
  }
  std::map<String, PCMediaEntry*> media;
  std::unique_ptr<ZQControlInfo> model;
  ZQMixedMediaInfo* mm = nullptr;
};

// Checks that the offered catalog entries follow the current values of the model. The same query
// runs twice, before and after long-edge duplex is set, and the second answer must lack P2.
TEST_F(OnCatalog, ConstrainedCatalogEntriesAreNotOffered) {
  Keys texts, keywords;
  ASSERT_EQ(mm->GetAllowedOptions("*ZQPCMID", texts, keywords, nullptr, false), ZQ_OK);
  EXPECT_EQ(keywords, (Keys{"-1", "P1", "P2", "P3"}));  // no wildcard for the catalog
  // P2's tab stock cannot go with long-edge duplex, so P2 is ruled out.
  ASSERT_EQ(model->SetCurrentValue("*ZQDuplex", "LongEdge"), ZQ_OK);
  // Both lists are emptied so that the second comparison sees the result of the second call alone.
  texts.clear();
  keywords.clear();
  ASSERT_EQ(mm->GetAllowedOptions("*ZQPCMID", texts, keywords, nullptr, false), ZQ_OK);
  EXPECT_EQ(keywords, (Keys{"-1", "P1", "P3"}));
  // Texts and keywords are parallel lists, so an entry that is ruled out has to vanish from both.
  EXPECT_EQ(texts.size(), keywords.size());
}

// The last argument of GetEntryOptions chooses between the options of a tab and those of other
// entries. For a tab, P1 drops out because its media type is Plain, while "-1" stays in the list.
TEST_F(OnCatalog, TabEntriesKeepOnlyTabStockOfTheCatalog) {
  Pairs pairs;
  ASSERT_EQ(mm->GetEntryOptions("*ZQPCMID", pairs, true), ZQ_OK);
  Keys ids;
  for (const StringPair& p : pairs) ids.push_back(p.key);
  EXPECT_EQ(ids, (Keys{"-1", "P2", "P3"}));  // Plain goes, no media type stays
  pairs.clear();
  ASSERT_EQ(mm->GetEntryOptions("*ZQPCMID", pairs, false), ZQ_OK);
  // Without the tab filter all four options return: "-1", P1, P2 and P3.
  EXPECT_EQ(pairs.size(), 4u);
}

// WriteTemplateRanges turns a cover's pairs into RangeProp values of the form "name:value",
// without the leading asterisk. For an imposed cover with P1, the A4 of the catalog entry replaces
// Letter and the custom size 612 792 is gone.
TEST_F(OnCatalog, AnImposedCoverTakesItsEntrysPageSize) {
  struct Case {
    const char* name;
    Pairs in;
    const char* pageSize;
    bool keepsCustomSize;  // the writer drops a custom size of "False"
  };
  // The second and third case each take away one condition, the catalog entry or the imposing, and
  // Letter stays in both. The third case has no custom size in its input, so none is expected in
  // the output.
  const Case cases[] = {
      {"catalog cover",
       {{"Front", ""}, {"*ImposeMMCover", "True"}, {"*ZQPCMID", "P1"}, {"*PageSize", "Letter"},
        {"*CustomPageSize", "612 792"}},
       "PageSize:A4", false},
      {"no catalog entry",
       {{"Front", ""}, {"*ImposeMMCover", "True"}, {"*ZQPCMID", "-1"}, {"*PageSize", "Letter"},
        {"*CustomPageSize", "612 792"}},
       "PageSize:Letter", true},
      {"not imposed",
       {{"Front", ""}, {"*ZQPCMID", "P1"}, {"*PageSize", "Letter"}},
       "PageSize:Letter", false},
  };
  for (const Case& c : cases) {
    Pairs list = c.in;
    mm->WriteTemplateRanges(list);
    Keys props;
    // The values are gathered without their keys, so the test fixes that a property is written but
    // not its number within the range.
    for (const StringPair& p : list)
      if (p.key.StartsWith("RangeProp")) props.push_back(p.value);
    EXPECT_NE(std::find(props.begin(), props.end(), String(c.pageSize)), props.end()) << c.name;
    EXPECT_EQ(std::find(props.begin(), props.end(), String("CustomPageSize:612 792")) != props.end(), c.keepsCustomSize)
        << c.name;
  }
}

// FindAllowedDuplexOption returns true and fills in the alternative only for a conflict. Here tab
// stock rules out LongEdge, and the suggestion is "False".
TEST_F(OnCatalog, DuplexSuggestionForARangeEntry) {
  ZQMixedMediaSettings& s = *mm->GetSettings();
  mm->AddEntry(MMPageRange, {{"*ZQMediaType", "Tabstock"}, {"*ZQDuplex", "LongEdge"}}, "2-3", false, 0);
  int32_t rangeId = -1, coverId = -1;
  // The entry ids are found by walking the list until GetEntry returns false. The range is
  // recognized by its kind together with its tab stock, since the fixture may hold other page
  // ranges.
  for (size_t i = 0;; ++i) {
    ZQMMSetting e;
    if (!mm->GetEntry(i, e, -1)) break;
    if (e.m_iKind == MMPageRange && FindPairValue(e.m_vSettings, "*ZQMediaType") == "Tabstock") rangeId = e.m_iEntryID;
    if (e.m_iKind == MMFrontCover) coverId = e.m_iEntryID;
  }
  ASSERT_GE(rangeId, 0);
  ASSERT_GE(s.FindEntryIndex(rangeId, -1), 0);
  String alternative = L"unchanged";
  EXPECT_TRUE(model->FindAllowedDuplexOption(rangeId, L"LongEdge", alternative));
  EXPECT_EQ(alternative, L"False");
  // The marker text is set again because the first call overwrote it. The calls that follow all
  // return false, and the last check shows that none of them touched it.
  alternative = L"unchanged";
  EXPECT_FALSE(model->FindAllowedDuplexOption(rangeId, L"False", alternative));  // no conflict
  EXPECT_FALSE(model->FindAllowedDuplexOption(rangeId, L"NoSuchOption", alternative));
  EXPECT_FALSE(model->FindAllowedDuplexOption(9999, L"LongEdge", alternative));
  // A front cover depends on the loaded fixture, so this part runs only when one was found.
  if (coverId >= 0) {
    EXPECT_FALSE(model->FindAllowedDuplexOption(coverId, L"LongEdge", alternative));
  }
  EXPECT_EQ(alternative, L"unchanged");
}

// Template ranges on a catalog of families: family 12 has members 57 (A4)
// and 58 (A3).
class OnFamilies : public ::testing::Test {
 protected:
  void SetUp() override {
    zqtest::ModelOptions options;
    options.initialize = true;
    options.scope = 2;
    model = zqtest::LoadFixture("mixedmedia/facade.ppd", options);
    mm = model->GetMixedMediaInfo();
    ASSERT_NE(mm, nullptr);
    model->m_iConfigMode = 1;
    // The family info is handed to the model and not deleted by the fixture, unlike the entries of
    // OnCatalog.
    auto* families = new ZQPaperCatalogFamilyInfo(model.get());
    families->AddMember("12", "57", {{"*ZQSizeName", "A4"}});
    families->AddMember("12", "58", {{"*ZQSizeName", "A3"}});
    model->SetPaperCatalogFamilyInfo(families);
  }
  std::unique_ptr<ZQControlInfo> model;
  ZQMixedMediaInfo* mm = nullptr;
};

// A range names a family, and its size picks the member: family 12 with A4 becomes 57. The family
// id is kept in a ZQPCMGID property, added under the next free number of that range.
TEST_F(OnFamilies, RangesGetTheMemberOfTheirSize) {
  struct Case {
    const char* name;
    Pairs in, out;
  };
  // An existing ZQPCMGID is rewritten where it stands. A custom size has no member, so the id
  // becomes -1 while the group stays 12. A size the family lacks leaves the range untouched,
  // without a group property. In the last case the RangeProp pairs move behind the other pairs,
  // range 0 before range 1.
  const Case cases[] = {
      {"member of the size",
       {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:12"}, {"RangeProp0_1", "ZQSizeName:A4"},
        {"RangeProp0_2", "ZQPrintSize:A4"}},
       {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:57"}, {"RangeProp0_1", "ZQSizeName:A4"},
        {"RangeProp0_2", "ZQPrintSize:A4"}, {"RangeProp0_3", "ZQPCMGID:12"}}},
      {"existing group property is rewritten",
       {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMGID:x"}, {"RangeProp0_1", "ZQPCMID:12"},
        {"RangeProp0_2", "ZQSizeName:A3"}, {"RangeProp0_3", "ZQPrintSize:A3"}},
       {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMGID:12"}, {"RangeProp0_1", "ZQPCMID:58"},
        {"RangeProp0_2", "ZQSizeName:A3"}, {"RangeProp0_3", "ZQPrintSize:A3"}}},
      {"custom size",
       {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:12"}, {"RangeProp0_1", "ZQSizeName:custom_size_overide"},
        {"RangeProp0_2", "ZQPrintSize:CustomPrintSize"}},
       {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:-1"}, {"RangeProp0_1", "ZQSizeName:custom_size_overide"},
        {"RangeProp0_2", "ZQPrintSize:CustomPrintSize"}, {"RangeProp0_3", "ZQPCMGID:12"}}},
      {"no catalog entry",
       {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:-1"}},
       {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:-1"}, {"RangeProp0_1", "ZQPCMGID:-1"}}},
      {"size unknown to the family stays",
       {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:12"}, {"RangeProp0_1", "ZQSizeName:Letter"},
        {"RangeProp0_2", "ZQPrintSize:Letter"}},
       {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPCMID:12"}, {"RangeProp0_1", "ZQSizeName:Letter"},
        {"RangeProp0_2", "ZQPrintSize:Letter"}}},
      {"other pairs first, ranges in order",
       {{"RangeProp1_0", "ZQPCMID:-1"}, {"Chapters", "1"}, {"RangeNum1", "5"}, {"PageRange1", "3"},
        {"RangeNum0", "2"}, {"RangeProp0_0", "ZQMediaType:*"}},
       {{"Chapters", "1"}, {"RangeNum1", "5"}, {"PageRange1", "3"}, {"RangeNum0", "2"},
        {"RangeProp0_0", "ZQMediaType:*"}, {"RangeProp1_0", "ZQPCMID:-1"}, {"RangeProp1_1", "ZQPCMGID:-1"}}},
  };
  for (const Case& c : cases) {
    Pairs list = c.in;
    mm->ResolveRangeCatalogMembers(list);
    EXPECT_EQ(list, c.out) << c.name;
  }
  // Read back, the family id returns.
  Pairs list = cases[0].in;
  // Restoring has to put 12 back in place of 57 and also remove the added RangeProp0_3, or the
  // list would differ from the input.
  mm->ResolveRangeCatalogMembers(list);
  mm->RestoreRangeCatalogFamilies(list);
  EXPECT_EQ(list, cases[0].in);
}

TEST_F(OnFamilies, UserSizesTakeTheCatalogDimension) {
  model->CreateSizeCatalog();
  // Big is marked as custom and A4 is not. That mark decides below which of the two gets a
  // CustomPrintSize.
  model->SetSizeCatalogData({{L"Big", {{"PaperDimension", "900.5 1200"}, {"bCustom", "True"}}},
                             {L"A4", {{"PaperDimension", "595.276 841.890"}}}},
                            {"Big", "A4"});
  String dimension;
  // The expected text is fetched from the model, so the test does not depend on how "900.5 1200"
  // is formatted.
  model->GetSizeCatalogName(dimension, L"Big");
  ASSERT_FALSE(dimension.empty());
  const Pairs big = {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPrintSize:Big"}, {"RangeProp0_1", "CustomPrintSize:1 2"}};
  Pairs list = big;
  mm->ResolveRangeCatalogMembers(list);
  EXPECT_EQ(list, big);  // the server allows no user sizes
  // The first call left the list as it was, so it can be used again with the flag switched on. Now
  // "1 2" gives way to the dimension of the catalog.
  model->m_bUserPageSize = true;
  mm->ResolveRangeCatalogMembers(list);
  EXPECT_EQ(FindPairValue(list, "RangeProp0_1"), "CustomPrintSize:" + dimension);
  list = {{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPrintSize:A4"}};
  mm->ResolveRangeCatalogMembers(list);
  EXPECT_EQ(list, (Pairs{{"RangeNum0", "2"}, {"RangeProp0_0", "ZQPrintSize:A4"}}));  // a published size
}

}  // namespace
}  // namespace mmtest
