// The paper catalog from the simulated server: media, rows and trays,
// families row by row and from the catalog database, the id, key and column
// lists and the value updates.
#include <clocale>

#include "tests/serveradapter/AdapterHarness.h"

using namespace adaptertest;

namespace {

class Catalog : public AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    ASSERT_EQ(Connected(), 0) << CallLog();
    corvane_ctl_clear_log();
  }
  void TearDown() override {
    ReleasePCMediaMap(media);
    ReleasePCTrayMap(trays);
    AdapterTest::TearDown();
  }
  PCMediaTree media;
  PCTrayMap trays;
  StringPairList columns;
};

TEST_F(Catalog, SmallReads) {
  String version;
  EXPECT_EQ(comm->GetPaperCatalogVersionString(kDemo, version), 0);
  EXPECT_EQ(version, "3.2.1");
  String checksum;
  EXPECT_EQ(comm->GetPaperCatalogChecksum(kDemo, checksum), 0);
  EXPECT_EQ(checksum, "4711");
  String value;
  EXPECT_EQ(comm->GetPaperCatalogProperty(kDemo, "IsFamilySupportedServer", value), 0);
  EXPECT_EQ(value, "true");
  EXPECT_EQ(comm->GetPaperCatalogProperty("10.99.0.1", "IsFamilySupportedServer", value), -3003);
}

TEST_F(Catalog, MediaWithoutAConnectionIsAFailure) {
  // Not an empty catalog: the caller must not take it for one.
  EXPECT_EQ(comm->BlockGetPCData("10.99.0.1", media, columns), -3003);
  EXPECT_TRUE(media.empty());
  EXPECT_EQ(CallLog(), "");
}

TEST_F(Catalog, PublishedMediaWithTheirValuesRowsAndTrays) {
  ASSERT_EQ(comm->BlockGetPCData(kDemo, media, columns), 0) << CallLog();
  EXPECT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[0], StringPair("MediaName", "Media name"));
  // "Test stock" is not published.
  EXPECT_EQ(media.count("3"), 0u);
  ASSERT_EQ(media.size(), 5u);
  const PCMediaEntry& plain = *media.at("1");
  EXPECT_EQ(plain.name, "Plain A4");
  EXPECT_EQ(plain.values, (KeyValuePairList{{"PageSize", "A4"}, {"ZQMediaType", "Plain"},
                                            {"ZQMediaWeight", "80"}}));
  // A long-edge-first custom size has width and height exchanged.
  const PCMediaEntry& sra3 = *media.at("2");
  ASSERT_EQ(sra3.values.size(), 4u);
  EXPECT_EQ(sra3.values[1], StringPair("CustomPageSize", CComm_Corvane::CustomPageSize(
                                                             "907.087 1275.591", "LEF")));
  char expected[64];
  std::snprintf(expected, sizeof expected, "%f %f", 1275.591f, 907.087f);
  EXPECT_EQ(sra3.values[1].value, String(expected));

  ASSERT_EQ(comm->BlockGetFullPCData(kDemo, media), 0);
  EXPECT_TRUE(sra3.flag);  // in trays 2 and 5
  EXPECT_EQ(sra3.columns.at("TrayNo").value, "2,5");
  EXPECT_TRUE(plain.flag);
  EXPECT_EQ(plain.columns.at("MediaWeight").value, "80");
  EXPECT_EQ(plain.columns.at("InternalFeedDirection").value, "SEF");
  EXPECT_EQ(media.at("4")->columns.at("MediaSetCount").value, "2");
  EXPECT_FALSE(media.at("4")->flag);  // its row says tray 3, the tray table does not

  ASSERT_EQ(comm->BlockGetAllPCTrayInfo(kDemo, trays), 0);
  ASSERT_EQ(trays.size(), 3u);
  EXPECT_EQ(trays.at(2)->entryId, 2);
  EXPECT_EQ(trays.at(2)->level, 40);
  EXPECT_EQ(trays.at(5)->ppdKey, "Tray5");
  EXPECT_EQ(trays.at(1)->trayName, "Tray 1");
}

TEST_F(Catalog, WithoutTheTrayTableTheRowDecides) {
  ASSERT_EQ(comm->BlockGetPCData(kDemo, media, columns), 0);
  corvane_ctl_fail_call("PCAT_getAllTrayInfo", -1, -1, 0);
  ASSERT_EQ(comm->BlockGetFullPCData(kDemo, media), 0);
  EXPECT_TRUE(media.at("1")->flag);
  EXPECT_FALSE(media.at("2")->flag);  // empty tray number
  EXPECT_TRUE(media.at("4")->flag);
  EXPECT_EQ(media.at("4")->columns.at("TrayNo").value, "3");
}

TEST_F(Catalog, FewerValuesThanKeysLeaveAMediumWithoutValues) {
  ScratchServer s("10.6.3.1", ServerJson({DeviceJson("D1")}, R"("paperCatalog": {
      "columns": [], "ppdKeys": ["PageSize", "ZQMediaType"],
      "media": [{"id": 9, "name": "Short", "ppd": {"PageSize": "A4"}, "ppdCount": 1}]})"));
  Source(s.Name());
  ASSERT_EQ(Connected(s.Name()), 0) << CallLog();
  ASSERT_EQ(comm->BlockGetPCData(s.Name(), media, columns), 0) << CallLog();
  ASSERT_EQ(media.count("9"), 1u);
  EXPECT_TRUE(media.at("9")->values.empty());
}

TEST_F(Catalog, FamiliesShareTheirMemberEntries) {
  ScratchServer s("10.6.3.2", ServerJson({DeviceJson("D1")}, R"("paperCatalog": {
      "columns": [{"name": "TrayNo", "display": {"en": "Tray"}}], "ppdKeys": ["PageSize"],
      "media": [
        {"id": 1, "name": "m1", "ppd": {"PageSize": "CustomPageSize0"},
         "internal": {"SizeName": "S1", "FeedDirection": "LEF", "Dimension": "8.5 11"},
         "row": {"TrayNo": "x"}},
        {"id": 2, "name": "m2", "ppd": {"PageSize": "A4"}, "internal": {"SizeName": "A4"}, "row": {}}],
      "families": [{"id": 10, "name": "First", "members": [7, 1, 2]},
                   {"id": 11, "name": "Second", "members": [1]}],
      "trays": [{"number": 1, "key": "T1", "name": "T1", "level": 1, "mid": 1},
                {"number": 3, "key": "T3", "name": "T3", "level": 1, "mid": 1}]})"));
  Source(s.Name());
  ASSERT_EQ(Connected(s.Name()), 0) << CallLog();
  ASSERT_EQ(comm->BlockGetPCFamilyData(s.Name(), media, columns), 0) << CallLog();
  ASSERT_EQ(media.size(), 2u);
  PCMediaEntry& first = *media.at("10");
  // Member 7 has no row: the family copies from member 1.
  EXPECT_EQ(first.children.count("7"), 0u);
  ASSERT_EQ(first.children.size(), 2u);
  EXPECT_EQ(FindPairValue(first.values, "ZQSizeName"), "S1");
  char expected[64];
  std::snprintf(expected, sizeof expected, "%f %f", 11.0f, 8.5f);
  EXPECT_EQ(FindPairValue(first.values, "CustomPageSize"), String(expected));
  // The member listed twice is one entry, named after its first family.
  EXPECT_EQ(first.children.at("1"), media.at("11")->children.at("1"));
  EXPECT_EQ(first.children.at("1")->name, "First");

  ASSERT_EQ(comm->BlockGetFullPCFamilyData(s.Name(), media, columns), 0) << CallLog();
  EXPECT_TRUE(first.flag);
  EXPECT_EQ(first.children.at("1")->columns.at("TrayNo").value, "1,3");
  EXPECT_FALSE(first.children.at("2")->flag);
  // ReleasePCMediaMap (TearDown) frees the shared member once.
}

TEST_F(Catalog, TheServerChoosesTheDatabaseForm) {
  ScratchServer s("10.6.3.3", ServerJson({DeviceJson("D1")}, R"("dictionary": {"QM4_SYSTEM":
      {"PCAT_GETDB_INTERNALFIX": "yes"}}, "paperCatalog": {
      "columns": [{"name": "MediaWeight", "display": {"en": "Weight"}}, {"name": "Gone", "display": {"en": "Gone"}}],
      "ppdKeys": ["PageSize"], "internalColumns": ["SizeName", "MediaSetCount"],
      "media": [{"id": 1, "name": "m1", "ppd": {"PageSize": "A4"},
                 "internal": {"SizeName": "A4", "MediaSetCount": "3"}, "row": {"MediaWeight": "90"}}],
      "families": [{"id": 10, "name": "F", "members": [1]}]})"));
  Source(s.Name());
  ASSERT_EQ(Connected(s.Name()), 0) << CallLog();
  ASSERT_EQ(comm->BlockGetPCFamilyData(s.Name(), media, columns), 0) << CallLog();
  EXPECT_EQ(corvane_ctl_call_count("PCAT_getPCDataBase"), 1);
  EXPECT_EQ(corvane_ctl_call_count("PCAT_getRowForMID"), 0);
  PCMediaEntry& member = *media.at("10")->children.at("1");
  EXPECT_EQ(member.columns.at("MediaSetCount").value, "3");
  ASSERT_EQ(comm->BlockGetFullPCFamilyData(s.Name(), media, columns), 0) << CallLog();
  EXPECT_EQ(member.columns.at("MediaWeight").value, "90");
  EXPECT_EQ(member.columns.at("Gone").value, "");  // a column the row lacks
}

TEST_F(Catalog, IdKeyAndColumnLists) {
  StringPairList ids;
  ASSERT_EQ(comm->GetPaperCatalogMIDs(kDemo, ids), 0);
  EXPECT_EQ(ids.size(), 6u);
  EXPECT_EQ(ids[1], StringPair("2", "Coated SRA3"));
  StringPairList families, members;
  ASSERT_EQ(comm->GetPaperCatalogFamilyMIDs(kDemo, families, members), 0);
  EXPECT_EQ(families.size(), 3u);
  // The empty family is no member entry.
  EXPECT_EQ(members, (StringPairList{{"100", "2,4,"}, {"101", "1,"}}));
  std::vector<String> keys;
  ASSERT_EQ(comm->GetPaperCatalogPPDKeys(kDemo, keys), 0);
  EXPECT_EQ(keys.size(), 3u);
  // A failed key read is reported.
  corvane_ctl_fail_call("PCAT_getPPDKeys", -1, 1, 0);
  keys.clear();
  EXPECT_EQ(comm->GetPaperCatalogPPDKeys(kDemo, keys), -1);
  EXPECT_TRUE(keys.empty());

  comm->FindTicket(kDemo)->SetLanguage("ZH");
  StringPairList names;
  ASSERT_EQ(comm->GetPaperCatalogColumnNames(kDemo, names), 0);
  EXPECT_EQ(names[0].value, String::FromUTF8("\xe4\xbb\x8b\xe8\xb4\xa8\xe5\x90\x8d\xe7\xa7\xb0"));
}

TEST_F(Catalog, ValueUpdates) {
  PCMediaMap empty;
  EXPECT_EQ(comm->UpdatePaperCatalogPPDValues(kDemo, empty), 0);
  auto* entry = new PCMediaEntry();
  entry->values = {{"PageSize", ""}, {"ZQMediaType", ""}, {"ZQMediaWeight", ""}};
  media["2"] = entry;
  ASSERT_EQ(comm->UpdatePaperCatalogPPDValues(kDemo, media), 0) << CallLog();
  EXPECT_EQ(entry->values[0].value, "CustomPageSize0");
  EXPECT_EQ(entry->values[2].value, "170");
  ASSERT_EQ(entry->values.size(), 4u);
  EXPECT_EQ(entry->values[3].key, "CustomPageSize");

  // A member in use is reported unless the server allows in-use updates.
  PCMediaMap families;
  auto* family = new PCMediaEntry();
  family->values = {{"PageSize", ""}, {"ZQMediaType", ""}, {"ZQMediaWeight", ""}};
  auto* member = new PCMediaEntry();
  member->values = family->values;
  family->children["4"] = member;
  families["100"] = family;
  EXPECT_EQ(comm->UpdatePaperCatalogPPDValuesInUse(kDemo, families), -1200);
  EXPECT_EQ(member->values[0].value, "");
  ReleasePCMediaMap(families);
}

}  // namespace
