// The paper-catalog controls' window-free rules over the real settings model
// and session: the catalog list's groups and rows, the page-size check, size
// names, the size and booklet tests, and the custom-size dialog's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/quillset/ui/papercatalog/PaperCatalogEnv.h"
#include "quillset/session/QVHostKinds.h"
#include "quillset/ui/papercatalog/PaperCatalogRules.h"

using namespace pctest;

namespace {

std::string Joined(const std::vector<String>& items) {
  std::string out;
  for (const String& s : items) out += (out.empty() ? "" : "|") + U(s);
  return out;
}

std::vector<String> Ids(ZQControlInfo& m) {
  std::vector<String> ids;
  m.GetOptionKeys(L"*ZQPCMID", ids);
  return ids;
}

}  // namespace

TEST_F(CatalogTest, TrayEntriesComeFirstByTrayNumberThenFavouritesThenTheRest) {
  StartCatalog(sessiontest::kModeVP);
  const std::vector<String> ids = Ids(M());
  ASSERT_EQ(Joined(ids), "-1|F1|F2|F3|F4|F5|F6");
  std::vector<String> texts;
  M().GetOptionDisplayTexts(L"*ZQPCMID", texts);
  const qvpc::ModelCatalogFacts facts(&M());
  // "Bypass" is no "Tray..." name: number 0, before "Tray3".
  int32_t number = -9;
  ASSERT_TRUE(facts.GetTrayNumber(L"F2", number));
  EXPECT_EQ(number, 0);
  ASSERT_TRUE(facts.GetTrayNumber(L"F1", number));
  EXPECT_EQ(number, 3);
  // Flagged in a tray but no member names one: green, yet not in the group.
  EXPECT_TRUE(facts.IsInTray(L"F6"));
  EXPECT_FALSE(facts.GetTrayNumber(L"F6", number));
  const qvpc::CatalogList list = qvpc::GroupCatalog(facts, ids, texts, false);
  EXPECT_EQ(Joined(list.ids), "-1|F2|F1|F3|F4|F5|F6") << "F2 is a favourite too, but only in the tray group";
  EXPECT_EQ(list.inTray, 2);
  EXPECT_EQ(list.favourites, 1);
  EXPECT_EQ(U(list.texts[1]), "Plain");
  EXPECT_EQ(U(list.texts[3]), "Bond");

  // Given lists with "Document Setting" lead with two entries.
  std::vector<String> given{L"-1", L"*", L"F4", L"F3", L"F1"};
  const qvpc::CatalogList two = qvpc::GroupCatalog(facts, given, std::vector<String>(5, L"t"), true);
  EXPECT_EQ(Joined(two.ids), "-1|*|F1|F3|F4");
  EXPECT_EQ(two.lead, 2);
}

TEST_F(CatalogTest, WithoutACatalogRecordTheListIsTheKeysOptions) {
  StartCatalog(sessiontest::kModeVP, false);
  const std::vector<String> ids = Ids(M());
  const qvpc::ModelCatalogFacts facts(&M());
  const qvpc::CatalogList list = qvpc::GroupCatalog(facts, ids, ids, false);
  EXPECT_EQ(Joined(list.ids), Joined(ids));
  EXPECT_EQ(list.inTray + list.favourites, 0);
  int32_t number = 0;
  EXPECT_FALSE(facts.GetTrayNumber(L"101", number));
  EXPECT_FALSE(qvpc::ModelCatalogFacts(nullptr).IsFavourite(L"101"));
}

TEST(PaperCatalogRows, SeparatorsStandAfterTheLeadAndEachGroup) {
  const struct {
    int lead, inTray, favourites;
    std::vector<std::pair<int, std::string>> rows;
  } cases[] = {
      {1, 0, 0, {{1, ""}}},
      {1, 2, 1, {{1, "In Tray"}, {4, "Favorites"}, {6, ""}}},
      {1, 0, 2, {{1, "Favorites"}, {4, ""}}},
      {1, 3, 0, {{1, "In Tray"}, {5, ""}}},
      {2, 1, 0, {{2, "In Tray"}, {4, ""}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<int, std::string>> got;
    for (const qvpc::SeparatorRow& r : qvpc::SeparatorRows(c.lead, c.inTray, c.favourites))
      got.emplace_back(r.row, std::string(wxString(r.label).utf8_str()));
    EXPECT_EQ(got, c.rows) << c.lead << " " << c.inTray << " " << c.favourites;
  }
}

TEST(PaperCatalogRows, SeparatorRowsAndTrailingRowsMapToNoEntry) {
  // -1 | In Tray | F2 F1 | Favorites | F3 | --- | F4 F5 | trailing two
  const std::vector<int> separators = qvpc::SeparatorRowNumbers(qvpc::SeparatorRows(1, 2, 1));
  const int expected[] = {0, -1, 1, 2, -1, 3, -1, 4, 5, -1, -1};
  for (int row = 0; row < 11; ++row)
    EXPECT_EQ(qvpc::RowToEntryIndex(row, separators, 11, true), expected[row]) << row;
  EXPECT_EQ(qvpc::RowToEntryIndex(9, separators, 11, false), 6);
  EXPECT_EQ(qvpc::RowToEntryIndex(-1, separators, 11, false), -1);
  for (int index = 0; index < 7; ++index) {
    const int row = qvpc::EntryIndexToRow(index, separators);
    EXPECT_EQ(qvpc::RowToEntryIndex(row, separators, 11, false), index) << index;
  }
  EXPECT_EQ(qvpc::EntryIndexToRow(-1, separators), -1);
}

TEST(PaperCatalogRules, OnlyDriverTypeHostsPassAnEntryRefusedForItsPageSizeAlone) {
  const KeyValuePairList page = sessiontest::Pairs({{"*PageSize", "A4"}});
  const KeyValuePairList print = sessiontest::Pairs({{"*ZQPrintSize", "A4"}});
  const KeyValuePairList more = sessiontest::Pairs({{"*PageSize", "A4"}, {"*ZQMediaType", "Coated"}});
  const struct {
    int32_t host;
    const KeyValuePairList* refused;
    bool passes;
  } cases[] = {
      {kHostDriver, &page, true},   {kHostDorAZ, &page, true}, {kHostVKR, &page, true},
      {kHostDriver, &print, true},  // the page size as those hosts hand it
      {kHostVP, &page, false},      {kHostDW, &print, false},  {kHostDriver, &more, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qvpc::IsPageSizeOnlyRefusal(c.host, *c.refused), c.passes) << c.host << " " << c.refused->size();
  EXPECT_FALSE(qvpc::IsPageSizeOnlyRefusal(kHostDriver, KeyValuePairList()));
}

TEST(PaperCatalogRules, SizeNamesSortWithoutCaseThenWithCase) {
  std::vector<String> names{L"letter", L"b", L"A4", L"Letter", L"a4", L"B"};
  qvpc::SortSizeNames(names);
  EXPECT_EQ(Joined(names), "A4|a4|B|b|Letter|letter");
  EXPECT_EQ(U(qvpc::ResolveSizeName(kHostDriver, L"SameAsPageSize", L"A4")), "A4");
  EXPECT_EQ(U(qvpc::ResolveSizeName(kHostVKR, L"SameAsPageSize", L"A4")), "A4");
  EXPECT_EQ(U(qvpc::ResolveSizeName(kHostVP, L"SameAsPageSize", L"A4")), "SameAsPageSize");
}

TEST_F(CatalogTest, SizeTextsMatchByPointsThenWholeInchesThenMillimetres) {
  StartCatalog(sessiontest::kModeVP);
  const struct {
    const char *a, *b;
    bool match;
  } cases[] = {
      {"612 792", "612 792", true},
      {"612 792", "612.1 792.1", true},    // same hundredths of an inch
      {"2.51 792", "2.52 792", true},      // inches differ, millimetres agree
      {"612 792", "613 792", false},       // a whole point apart
      {"612 792", "Letter", true},         // a size the model names
      {"612 792", "Nope", false},          // unknown to the model
  };
  for (const auto& c : cases) EXPECT_EQ(qvpc::SizeTextsMatch(M(), c.a, c.b), c.match) << c.a << " / " << c.b;
}

TEST_F(CatalogTest, AnEntryMatchesItsSettingItsSizeAndTheRange) {
  QVUISession& s = StartCatalog(sessiontest::kModeVP);
  const qvpc::SizeRange none;
  EXPECT_TRUE(qvpc::EntryMatches(M(), s, L"F1", StringPair(L"*ZQMediaType", L"Coated"), false, none));
  EXPECT_FALSE(qvpc::EntryMatches(M(), s, L"F1", StringPair(L"*ZQMediaType", L"Plain"), false, none));
  // A key the entry does not set compares with the empty text.
  EXPECT_TRUE(qvpc::EntryMatches(M(), s, L"F1", StringPair(L"*ZQNothing", L""), false, none));
  EXPECT_FALSE(qvpc::EntryMatches(M(), s, L"F1", StringPair(L"*ZQNothing", L"x"), false, none));

  String size;
  bool custom = false;
  ASSERT_GE(M().QueryPaperCatalog(L"F3", size, custom), 0);
  // Oriented by the entry's feed edge: short edge first is portrait.
  EXPECT_EQ(U(size), "595.000 842.000");
  const bool shortEdge = M().IsPaperCatalogEntryShortEdgeFed(L"F3", String());
  EXPECT_TRUE(qvpc::EntrySizeMatches(M(), L"F3", shortEdge ? L"595 842" : L"842 595")) << shortEdge;
  EXPECT_FALSE(qvpc::EntrySizeMatches(M(), L"F3", shortEdge ? L"842 595" : L"595 842")) << shortEdge;
  EXPECT_FALSE(qvpc::EntrySizeMatches(M(), L"F3", L"100 100"));
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ParseSizePair(w, h, size)) << U(size);
  qvpc::SizeRange range;
  range.limit = true;
  range.width = {uint32_t(std::min(w, h)) - 1000, uint32_t(std::max(w, h)) + 1000};
  range.height = range.width;
  EXPECT_TRUE(qvpc::EntryMatches(M(), s, L"F3", StringPair(L"*ZQMediaType", L"Plain"), false, range));
  range.width = {1000, 2000};
  EXPECT_FALSE(qvpc::EntryMatches(M(), s, L"F3", StringPair(L"*ZQMediaType", L"Plain"), false, range));
  range.limit = false;  // a range without its limit flag is not in force
  EXPECT_TRUE(qvpc::EntryMatches(M(), s, L"F3", StringPair(L"*ZQMediaType", L"Plain"), false, range));
}

TEST_F(CatalogTest, WithoutAWrapCoverOptionNoBookletIsOneUpPerfect) {
  StartCatalog(sessiontest::kModeVP);
  const auto& table = qvpc::BookletStyleTable(M());
  ASSERT_EQ(table.size(), 4u);
  // The demo printer's booklets: None, Saddle, Perfect.
  EXPECT_EQ(U(table[0].second), "");
  EXPECT_EQ(U(table[1].second), "");
  EXPECT_EQ(U(table[2].second), "Perfect");
  EXPECT_EQ(U(table[3].second), "") << "this printer has no WrapCoverBook option";
  EXPECT_EQ(&qvpc::BookletStyleTable(M()), &table) << "one table per process";
  for (const wchar_t* booklet : {L"None", L"Saddle", L"Perfect"}) {
    ASSERT_GE(M().SetCurrentValue(L"*ZQRIPBooklet", booklet), 0);
    EXPECT_FALSE(qvpc::IsOneUpPerfectBooklet(M()));
  }
  EXPECT_FALSE(qvpc::IsCoverBookletJob(M()));
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverEnabled", L"true"), 0);
  EXPECT_FALSE(qvpc::IsCoverBookletJob(M())) << "only \"True\" with its case";
  ASSERT_GE(M().SetCurrentValue(L"*ZQBookCoverEnabled", L"True"), 0);
  EXPECT_TRUE(qvpc::IsCoverBookletJob(M()));

  const struct {
    const char *keyword, *style, *name;
  } kinds[] = {{"TwoUpSaddle", "TwoUp", "Saddle"},
               {"NestSaddle", "NestSaddle", "Nested Saddle"},
               {"PerfectBind", "Perfect", "Perfect"},
               {"WrapCoverBookPerfect", "Perfect", "Perfect"},  // the first rule that matches
               {"WrapCoverBook", "WrapCoverBook", "1-up Perfect"}};
  for (const auto& k : kinds) {
    String style, name;
    ASSERT_TRUE(qvpc::ClassifyBookletOption(k.keyword, style, name)) << k.keyword;
    EXPECT_EQ(U(style), k.style);
    EXPECT_EQ(U(name), k.name);
  }
  String style, name;
  EXPECT_FALSE(qvpc::ClassifyBookletOption(L"None", style, name));
}

TEST(PaperCatalogRules, TheCustomSizeDialogLinesUpItsFieldsAndCentresItsUnits) {
  EXPECT_EQ(qvpc::CustomSizeFieldBorders(50, 50), std::make_pair(10, 10));
  EXPECT_EQ(qvpc::CustomSizeFieldBorders(50, 80), std::make_pair(40, 10));
  EXPECT_EQ(qvpc::CustomSizeFieldBorders(80, 50), std::make_pair(10, 40));
  EXPECT_EQ(qvpc::UnitColumnSpacers(25, 40), std::make_pair(16, 16));
  EXPECT_EQ(qvpc::UnitColumnSpacers(25, 41), std::make_pair(15, 16));
  EXPECT_EQ(U(qvpc::RangeText(L"4.00", L"18.00")), "(4.00 - 18.00) ");
}

TEST(PaperCatalogRules, DocumentSizeRowsAndNames) {
  EXPECT_TRUE(qvpc::ReadsAsTwoNumbers(L"612.000 792.000"));
  EXPECT_TRUE(qvpc::ReadsAsTwoNumbers(L"8.5 11"));
  EXPECT_FALSE(qvpc::ReadsAsTwoNumbers(L"Poster"));
  EXPECT_FALSE(qvpc::ReadsAsTwoNumbers(L"12 x 18"));
  EXPECT_FALSE(qvpc::IsDocumentSizeRowEnabled(L"SameAsPageSize", true));
  EXPECT_TRUE(qvpc::IsDocumentSizeRowEnabled(L"SameAsPageSize", false));
  EXPECT_TRUE(qvpc::IsDocumentSizeRowEnabled(L"A4", true));
  EXPECT_EQ(U(qvpc::PrintSizeOptionFor(L"CustomPageSize0")), "CustomPrintSize");
  EXPECT_EQ(U(qvpc::PrintSizeOptionFor(L"A4")), "A4");
}

TEST(PaperCatalogRules, TheLibrarysEventsAreDistinctAndRiseWithoutLimit) {
  const wxEventType types[] = {QVEVT_CHECK_CUSTOM_SIZE, QVEVT_CHECK_CATALOG_ENTRY, QVEVT_CATALOG_RELOADED};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = i + 1; j < 3; ++j) EXPECT_NE(types[i], types[j]);
    QVCatalogEvent e = MakeRisingEvent(types[i], 7, nullptr);
    EXPECT_EQ(e.GetId(), 7);
    EXPECT_EQ(e.StopPropagation(), wxEVENT_PROPAGATE_MAX);
  }
}

namespace {

std::vector<uint8_t> IconGroup(std::vector<std::array<int, 4>> entries, int type = 1) {
  // (width, bit count, bytes, id) per entry
  std::vector<uint8_t> blob{0, 0, uint8_t(type), 0, uint8_t(entries.size()), 0};
  for (const auto& e : entries) {
    const uint8_t row[14] = {uint8_t(e[0]), uint8_t(e[0]), 0, 0, 1, 0, uint8_t(e[1]), 0,
                             uint8_t(e[2] & 0xff), uint8_t(e[2] >> 8), 0, 0, uint8_t(e[3]), 0};
    blob.insert(blob.end(), row, row + 14);
  }
  return blob;
}

}  // namespace

TEST(PaperCatalogRules, AnIconGroupIsReadOnlyWhenItsEntriesFitTheBlob) {
  std::vector<qvpc::IconGroupEntry> entries;
  ASSERT_TRUE(qvpc::ParseIconGroup(IconGroup({{16, 32, 300, 1}, {0, 8, 70, 2}}), entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].width, 16);
  EXPECT_EQ(entries[0].bitCount, 32);
  EXPECT_EQ(entries[0].bytes, 300u);
  EXPECT_EQ(entries[1].width, 256) << "a stored 0 is 256";
  EXPECT_EQ(entries[1].id, 2);
  std::vector<uint8_t> shortBlob = IconGroup({{16, 32, 300, 1}, {16, 8, 70, 2}});
  shortBlob.resize(shortBlob.size() - 1);
  EXPECT_FALSE(qvpc::ParseIconGroup(shortBlob, entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(qvpc::ParseIconGroup({0, 0, 1}, entries));
  EXPECT_FALSE(qvpc::ParseIconGroup(IconGroup({{16, 32, 300, 1}}, 2), entries)) << "a cursor group";
  EXPECT_FALSE(qvpc::ParseIconGroup(IconGroup({{16, 32, 0, 1}}), entries)) << "no bytes";
  EXPECT_FALSE(qvpc::ParseIconGroup(IconGroup({{16, 32, 10, 0}}), entries)) << "no id";
  EXPECT_TRUE(qvpc::ParseIconGroup(IconGroup({}), entries));
  EXPECT_TRUE(entries.empty());
}

TEST_F(CatalogTest, TheCustomSizeLimitsAreExchangedAndASecondExchangeRestoresThem) {
  QVUISession& session = StartCatalog(sessiontest::kModeVP, false);
  const auto limits = [this](bool width) {
    std::pair<int32_t, int32_t> range(-1, -1);
    if (width) M().GetCustomWidthRange(range.first, range.second);
    else M().GetCustomHeightRange(range.first, range.second);
    return range;
  };
  const auto width = limits(true), height = limits(false);
  ASSERT_NE(width, height) << "the fixture's two settings have limits of their own";
  std::pair<int32_t, int32_t> w(300, 400), h(500, 600);
  session.GetCustomSizeKeys(w, h);
  EXPECT_EQ(limits(true), std::make_pair(300, 400));
  EXPECT_EQ(limits(false), std::make_pair(500, 600));
  EXPECT_EQ(w, width);
  EXPECT_EQ(h, height);
  EXPECT_FALSE(M().IsCustomPageSizeInRange(L"612 792")) << "the exchanged limits are the ones applied";
  session.GetCustomSizeKeys(w, h);
  EXPECT_EQ(limits(true), width);
  EXPECT_EQ(limits(false), height);
  EXPECT_EQ(w, std::make_pair(300, 400));
}

TEST_F(CatalogTest, MediaKeyMarkersAreKeptPerSelectedJob) {
  QVUISession& session = StartCatalog(sessiontest::kModeVP, false, 2);
  M().SetSelectedJobs({0, 1});
  session.SetMediaKeyMarker(QVUISession::kMarkSlipsheet, true);
  session.SetMediaKeyMarker(QVUISession::kMarkPadCover, true);
  M().SetSelectedJobs({1});
  session.SetMediaKeyMarker(QVUISession::kMarkSlipsheet, false);
  EXPECT_TRUE(session.IsMediaKeyMarked(0, QVUISession::kMarkSlipsheet)) << "job 0 was not selected";
  EXPECT_FALSE(session.IsMediaKeyMarked(1, QVUISession::kMarkSlipsheet));
  EXPECT_TRUE(session.IsMediaKeyMarked(1, QVUISession::kMarkPadCover)) << "markers are separate";
  EXPECT_FALSE(session.IsMediaKeyMarked(1, QVUISession::kMarkEnhancedDV));
  EXPECT_FALSE(session.IsMediaKeyMarked(5, QVUISession::kMarkPadCover)) << "an unknown job has none";
}

TEST(PaperCatalogRules, CatalogColumnsSortAscendingDescendingAndKeepTheirSortColumnWhenColumnsMove) {
  qvpc::CatalogColumns columns;
  columns.states = {0, 0, 0};
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(columns.Click(1));
    seen.push_back(columns.CurrentDirection());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, -1, 1}));
  ASSERT_TRUE(columns.Click(2));
  EXPECT_EQ(columns.states, (std::vector<int>{0, 0, 1})) << "another column starts ascending, the first loses its arrow";
  EXPECT_FALSE(columns.Click(3));
  EXPECT_FALSE(columns.Click(-1));
  EXPECT_EQ(columns.sortColumn, -1) << "only the sort column changes";
  EXPECT_EQ(columns.states, (std::vector<int>{0, 0, 1}));

  columns.Click(2);  // descending
  columns.Remove(0, L"Name");
  EXPECT_EQ(columns.sortColumn, 1) << "a column deleted left of it moves it";
  EXPECT_EQ(columns.CurrentDirection(), -1);
  String title;
  ASSERT_TRUE(columns.Restore(0, 1, title));
  EXPECT_EQ(U(title), "Name");
  EXPECT_EQ(columns.sortColumn, 2) << "a column added at it moves it right";
  EXPECT_EQ(columns.states, (std::vector<int>{0, 0, -1}));
  EXPECT_TRUE(columns.removed.empty());
  EXPECT_FALSE(columns.Restore(0, 1, title)) << "no removed title left";
  columns.Remove(2, L"Weight");
  EXPECT_EQ(columns.sortColumn, -1) << "deleting the sort column leaves none sorted";
  EXPECT_EQ(columns.CurrentDirection(), 0);
}

TEST(PaperCatalogRules, CatalogSortKeysPutPictureOnlyCellsBetweenEmptyAndTextAndBreakTiesByCase) {
  std::vector<String> keys = {L"b", qvpc::CatalogSortKey(L"", true), L"A4", L"", L"1", L"a4",
                              qvpc::CatalogSortKey(L"", false)};
  std::stable_sort(keys.begin(), keys.end(),
                   [](const String& a, const String& b) { return qvpc::CompareCatalogSortKeys(a, b, 1) < 0; });
  EXPECT_EQ(keys, (std::vector<String>{L"", L"", L"*", L"1", L"A4", L"a4", L"b"}));
  EXPECT_EQ(qvpc::CompareCatalogSortKeys(L"a4", L"A4", 1), 1);
  EXPECT_EQ(qvpc::CompareCatalogSortKeys(L"a4", L"A4", -1), -1);
  EXPECT_EQ(qvpc::CompareCatalogSortKeys(L"x", L"x", -1), 0);
  EXPECT_EQ(U(qvpc::CatalogSortKey(L"Tray 2", true)), "Tray 2") << "a cell with text keeps it";
}
