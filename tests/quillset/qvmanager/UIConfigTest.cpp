// The user-interface configuration: its pairs in and out, panel flags and the
// paper-catalog column entries.
#include <gtest/gtest.h>

#include "quillset/qvmanager/QVUIConfig.h"

namespace {

String ValueOf(const KeyValuePairList& list, const String& key) { return FindPairValue(list, key); }

int CountOf(const KeyValuePairList& list, const String& key) {
  int n = 0;
  for (const StringPair& p : list) n += p.key == key;
  return n;
}

TEST(UIConfig, ANewConfigurationSavesItsDefaultsInResetOrder) {
  QVUIConfig config;
  EXPECT_EQ(config.m_themeColour, (UIColour{140, 140, 140, 255}));
  KeyValuePairList out;
  config.SaveTo(out, false);
  ASSERT_EQ(out.size(), 19u);
  EXPECT_EQ(out[0], StringPair(L"UIConfig", L""));
  EXPECT_EQ(out[1], StringPair(L"QVUILocSize", L"60,60,700,580,0"));
  EXPECT_EQ(out[2], StringPair(L"CustomPageSize", L""));
  EXPECT_EQ(ValueOf(out, L"MixedMediaShowAll"), L"1");
  EXPECT_EQ(ValueOf(out, L"MixedMediaShowTabs"), L"0");
  EXPECT_EQ(ValueOf(out, L"MixedMediaTabHeaderTextAttrWidth"), L"250");
  EXPECT_EQ(ValueOf(out, L"QVPaperCatalogUISize"), L"-1,-1,700,460");
  EXPECT_EQ(ValueOf(out, L"MixedMediaDlgLoc"), L"-1,-1,-1,-1,-1,-1,-1,-1,600,460");
  EXPECT_EQ(ValueOf(out, L"BookletMakerDlgLoc"), L"-1,-1");
  EXPECT_EQ(out.back(), StringPair(L"SummaryGroupHeaderWidth", L"-1"));
}

TEST(UIConfig, LoadingReadsFieldsAndListsAndKeepsUnknownPairsInOrder) {
  QVUIConfig config;
  config.LoadFrom({{L"QVUILocSize", L"5,6"},
                   {L"Mystery", L"a"},
                   {L"MixedMediaShowAll", L"5"},
                   {L"MixedMediaShowCovers", L"x"},
                   {L"QVUIActivePanel", L"3"},
                   {L"QVBasicControlKey", L"*ZQDuplex"},
                   {L"QVBasicControlKey", L"*PageSize"},
                   {L"QVMixedMeidaHeaderWidth", L"44"},
                   {L"CustomPageSize", L"100x200"},
                   {L"CustomDocumentSize", L"90x80"},
                   {L"Other", L"b"}});
  EXPECT_EQ(config.m_window[0], 5);
  EXPECT_EQ(config.m_window[1], 6);
  EXPECT_EQ(config.m_window[2], 700);  // missing values leave their fields
  EXPECT_TRUE(config.m_mixedMediaShow[0]);
  EXPECT_FALSE(config.m_mixedMediaShow[1]);  // not a number reads as 0
  EXPECT_EQ(config.m_basicControlKeys, (std::vector<String>{L"*ZQDuplex", L"*PageSize"}));
  EXPECT_EQ(config.m_customDocumentSize, L"90x80");

  KeyValuePairList out;
  config.SaveTo(out, false);
  EXPECT_EQ(ValueOf(out, L"QVUILocSize"), L"5,6,700,580,0");
  EXPECT_EQ(ValueOf(out, L"MixedMediaShowAll"), L"1");
  EXPECT_EQ(ValueOf(out, L"QVUIActivePanel"), L"3");
  EXPECT_EQ(ValueOf(out, L"CustomPageSize"), L"100x200");
  EXPECT_EQ(CountOf(out, L"CustomDocumentSize"), 0);  // only with the colours
  // The unknown pairs follow the reset keys, unchanged and in order, then
  // the list pairs.
  ASSERT_EQ(out.size(), 19u + 2u + 3u);
  EXPECT_EQ(out[19], StringPair(L"Mystery", L"a"));
  EXPECT_EQ(out[20], StringPair(L"Other", L"b"));
  EXPECT_EQ(out[21], StringPair(L"QVBasicControlKey", L"*ZQDuplex"));
  EXPECT_EQ(out[22], StringPair(L"QVBasicControlKey", L"*PageSize"));
  EXPECT_EQ(out[23], StringPair(L"QVMixedMeidaHeaderWidth", L"44"));

  // The appended pairs stay: a second save without a reset repeats them.
  config.SaveTo(out, false);
  EXPECT_EQ(CountOf(out, L"QVBasicControlKey"), 4);
  config.Reset();
  config.SaveTo(out, false);
  EXPECT_EQ(out.size(), 19u);
  EXPECT_EQ(ValueOf(out, L"QVUILocSize"), L"5,6,700,580,0");  // reset keeps the numbers
}

TEST(UIConfig, CustomColoursRoundTripAndOutOfRangeIndicesAreIgnored) {
  QVUIConfig config;
  const UIColour before = config.m_colourData.custom[15];
  config.LoadFrom({{L"CustomColor3", L"255"},
                   {L"CustomColor12", L"65536"},
                   {L"CustomColor16", L"255"},
                   {L"CustomColor99", L"255"},
                   {L"CustomColorX", L"1"}});
  EXPECT_EQ(config.m_colourData.custom[3], (UIColour{255, 0, 0, 255}));
  EXPECT_EQ(config.m_colourData.custom[12], (UIColour{0, 0, 1, 255}));
  EXPECT_EQ(config.m_colourData.custom[15], before);
  KeyValuePairList out;
  config.SaveTo(out, true);
  EXPECT_EQ(ValueOf(out, L"CustomColor3"), L"255");
  EXPECT_EQ(ValueOf(out, L"CustomColor12"), L"65536");
  EXPECT_EQ(CountOf(out, L"CustomColor16"), 0);
  EXPECT_EQ(out.back().key, L"CustomDocumentSize");
  EXPECT_EQ(out[out.size() - 17].key, L"CustomColor0");
}

TEST(UIConfig, FlagsDefaultByKeyAndOnlyKnownKeysChange) {
  QVUIConfig config;
  EXPECT_FALSE(config.GetSummaryFlag(L"Media"));
  EXPECT_FALSE(config.GetFlag(L"KDColorInput"));
  EXPECT_TRUE(config.GetFlag(L"KDLayoutPanel"));
  KeyValuePairList out;
  config.SaveTo(out, false);
  EXPECT_EQ(ValueOf(out, L"SummaryMedia"), L"0");
  EXPECT_EQ(ValueOf(out, L"KDLayoutPanel"), L"1");

  config.SetSummaryFlag(L"Media", true);
  EXPECT_TRUE(config.GetSummaryFlag(L"Media"));
  config.SetFlag(L"NeverSeen", false);  // not among the pairs: nothing
  config.SaveTo(out, false);
  EXPECT_EQ(CountOf(out, L"NeverSeen"), 0);
  config.LoadFrom({{L"KDFinishingPanel", L"0"}});
  EXPECT_FALSE(config.GetFlag(L"KDFinishingPanel"));
}

TEST(UIConfig, PaperCatalogColumnEntries) {
  QVUIConfig config;
  config.LoadFrom({{L"QVPaperCatalogHeaderKey", L"0120,Weight,0"}});
  config.AddPaperCatalogColumn(L"Name, long", 250, true, true);
  config.AddPaperCatalogColumn(L"Colour", 80, true, true);
  std::vector<String> names;
  config.GetPaperCatalogColumnNames(names);
  EXPECT_EQ(names, (std::vector<String>{L"Weight", L"Name, long", L"Colour"}));
  QVPaperCatalogColumn column;
  ASSERT_TRUE(config.FindPaperCatalogColumn(L"Weight", column));
  EXPECT_FALSE(column.shown);
  EXPECT_EQ(column.width, 120);
  EXPECT_FALSE(column.sorted);
  ASSERT_TRUE(config.FindPaperCatalogColumn(L"Name, long", column));
  EXPECT_TRUE(column.shown && column.sorted);
  EXPECT_EQ(column.width, 250);
  EXPECT_FALSE(config.FindPaperCatalogColumn(L"Missing", column));
  EXPECT_EQ(config.GetPaperCatalogSortColumn(), L"Name, long");

  KeyValuePairList out;
  config.SaveTo(out, false);
  EXPECT_EQ(CountOf(out, L"QVPaperCatalogHeaderKey"), 3);
  EXPECT_EQ(out.back(), StringPair(L"QVPaperCatalogHeaderKey", L"180,Colour,1"));
}

TEST(UIConfig, EntryParser) {
  struct {
    const wchar_t* entry;
    const wchar_t* text;
    bool marked;
  } cases[] = {{L"a,b,c,1", L"b,c", true}, {L"a,b,10", L"b", true}, {L"a,b,0", L"b", false},
               {L"a,b,", L"b", false},     {L"a,1", L"", true},     {L"none", L"", false}};
  for (const auto& c : cases) {
    bool marked = !c.marked;
    EXPECT_EQ(QVUIConfig::ParseEntry(c.entry, marked), c.text) << c.entry;
    EXPECT_EQ(marked, c.marked) << c.entry;
  }
}

}  // namespace
