// Rebuilding the master, curve, control-bar and paper-catalog options from the
// server's answers: what is asked, what the cached server data and the models
// hold afterwards, and that a missing answer leaves the cache alone.
#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogFamilyInfo.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

// What the server entries of these tests were asked, and their answers.
struct RebuildServer {
  // Holds the numbers as the server received them, in order, so the zero padding can be checked.
  std::vector<std::string> masterRequests;
  // A nonzero value makes RebuildMasters return before it touches the request, the names or the
  // count.
  int32_t masterStatus = 0;
  KeyValuePairList catalogEntries;
  // Families pair an id with a name; members pair a family id with its member ids, joined by
  // commas as in "-1,12".
  KeyValuePairList families, members;
  int32_t fillStatus = 0;
  int fills = 0;
  // Tells the two users of RebuildFill apart: it is false after a plain catalog rebuild and true
  // after a family rebuild.
  bool fillFlag = false;
  // A copy of what the session sent, not of what the fill made of it.
  std::map<String, zqsdm::PCMediaEntry> filled;
};
// The slots are free functions and cannot capture the fixture, so they reach its answers through
// this pointer, which is valid between SetUp and TearDown.
RebuildServer* g_rebuild = nullptr;

// Answers in two places: the title replaces the value of each request pair, and the name goes into
// a separate array with the same index. Key 0042 gets the value "job 0042" and the name "Master
// 0042".
int32_t RebuildMasters(void*, int32_t, KeyValueArray* request, QVChar16*** names, int32_t* count) {
  if (g_rebuild->masterStatus != 0) return g_rebuild->masterStatus;
  for (uint64_t i = 0; i < request->count; ++i) {
    const std::string number = qvtest::FakeUtf8(request->pairs[i].key);
    g_rebuild->masterRequests.push_back(number);
    request->pairs[i].value = qvmgr::CopyWStringToSdm(wxString::FromUTF8(("job " + number).c_str()));
  }
  *count = static_cast<int32_t>(request->count);
  *names = static_cast<QVChar16**>(zqsdm::SDMAllocTyped(sizeof(QVChar16*) * (request->count + 1), 0));
  for (uint64_t i = 0; i < request->count; ++i)
    (*names)[i] = qvtest::FakeText("Master " + qvtest::FakeUtf8(request->pairs[i].key));
  return g_rebuild->masterStatus;
}

// Reports a change whatever it is asked, so a rebuild goes on to read the ids.
uint8_t RebuildChecksumChanged(void*, int32_t, int32_t, int32_t) { return 1; }

int32_t RebuildCatalogIds(void*, KeyValueArray** out) {
  qvmgr::KeyValueVectorToSdmArray(g_rebuild->catalogEntries, out);
  return 0;
}

int32_t RebuildFamilyIds(void*, KeyValueArray** families, KeyValueArray** members) {
  qvmgr::KeyValueVectorToSdmArray(g_rebuild->families, families);
  qvmgr::KeyValueVectorToSdmArray(g_rebuild->members, members);
  return 0;
}

// Records what it is asked to fill; each medium and member gets a page size.
int32_t RebuildFill(void*, zqsdm::CSDMData* record, uint8_t flag) {
  // Counted before the status is returned, so a fill that fails counts too.
  ++g_rebuild->fills;
  g_rebuild->fillFlag = flag != 0;
  // Has to come before the loop, which overwrites the values that the tests compare with the empty
  // columns.
  g_rebuild->filled = record->m_mapPCMedia;
  for (auto& media : record->m_mapPCMedia) {
    // Replaces the whole list, so the empty column values sent in are gone from the record. The
    // members get the same pair, which the family test later finds as *PageSize.
    media.second.values = {StringPair(L"PageSize", L"Letter")};
    for (auto& member : media.second.family) member.second.values = {StringPair(L"PageSize", L"Letter")};
  }
  return g_rebuild->fillStatus;
}

// Gives the values a new record should be sent with: each column key with an empty text, in column
// order. Call it after ChangedCatalog, which sets the columns.
KeyValuePairList RebuildEmptyColumns(const ZQPaperCatalogBase& catalog) {
  KeyValuePairList values;
  for (const StringPair& column : catalog.GetColumns()) values.push_back(StringPair(column.key, String()));
  return values;
}

// Starts a server with one job and opens a session on it. A test then fills in the answers and
// installs the slots it needs; a slot left out acts as a server that does not answer.
class RebuildTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    g_rebuild = &server;
    StartServer("ppd/session_ranges.ppd");
    AddServerJob({});
    session = Open(kModeOPD);
  }
  void TearDown() override {
    // The session was built on a pointer to the server, which the base TearDown destroys, so it
    // has to go first.
    session.reset();
    g_rebuild = nullptr;
    SessionTest::TearDown();
  }
  // A reference to the server's own record: writing through it seeds the cache, and reading it
  // later shows what a rebuild did.
  zqsdm::CSDMData& Cached() { return m_server->ServerData(); }
  // Joins keys and texts by index and stops at the shorter list.
  KeyValuePairList Options(const wchar_t* key) {
    std::vector<String> keys, texts;
    Model().GetOptionKeys(key, keys);
    Model().GetOptionDisplayTexts(key, texts);
    KeyValuePairList out;
    for (std::size_t i = 0; i < keys.size() && i < texts.size(); ++i) out.push_back(StringPair(keys[i], texts[i]));
    return out;
  }
  // A catalog the server has changed, and a record of it in the model.
  ZQPaperCatalogBase* ChangedCatalog(ZQPaperCatalogBase* record) {
    // Both id slots are installed, so the helper serves plain catalogs and families alike.
    m_table->Set<zqsdm::kSlotGetPaperCatalogChecksum>(&RebuildChecksumChanged);
    m_table->Set<zqsdm::kSlotGetPaperCatalogIds>(&RebuildCatalogIds);
    m_table->Set<zqsdm::kSlotGetPaperCatalogFamilyIds>(&RebuildFamilyIds);
    m_table->Set<zqsdm::kSlotGetPaperCatalogPPDValues>(&RebuildFill);
    record->SetColumns({StringPair(L"DescriptiveName", L"Name"), StringPair(L"MediaWeight", L"Weight")});
    // The model gets the raw pointer. The tests do not delete the record, they only go on reading
    // it through the returned pointer.
    Model().SetPaperCatalogFamilyInfo(record);
    return record;
  }

  RebuildServer server;
  std::unique_ptr<QVUISession> session;
};

// The text before the digits is dropped and the number padded to four digits: formC7 asks for
// 0007, while formC12345 is already longer and stays 12345.
TEST_F(RebuildTest, MasterNumbersAreAskedInFourDigitsAndReplaceTheCachedMasters) {
  m_table->Set<zqsdm::kSlotGetMasterJobs>(&RebuildMasters);
  // A leftover that must disappear, which shows that the answer replaces the map and is not merged
  // into it.
  Cached().m_mapDatavaneMasters[L"Old"] = zqsdm::SDMDatavaneMaster{L"", L"1", L"old"};
  ASSERT_TRUE(session->RebuildMasterOptions({L"formC7", L"formU42", L"formC123", L"formC1234", L"formC12345"}));
  EXPECT_EQ(server.masterRequests, (std::vector<std::string>{"0007", "0042", "0123", "1234", "12345"}));
  const auto& masters = Cached().m_mapDatavaneMasters;
  ASSERT_EQ(masters.size(), 5u);
  EXPECT_EQ(masters.count(L"Old"), 0u);
  // The padding is for the request only: the cache stores 42 under the name the server gave for
  // 0042.
  EXPECT_EQ(masters.at(L"Master 0042").number, L"42");
  EXPECT_EQ(masters.at(L"Master 0042").title, L"job 0042");
  EXPECT_EQ(masters.at(L"Master 12345").number, L"12345");
  EXPECT_EQ(masters.at(L"Master 0007").name, L"");
}

// Goes through four ways to get no masters; each returns false and leaves the one seeded entry.
TEST_F(RebuildTest, AMasterRequestWithoutAnswerKeepsTheCachedMasters) {
  Cached().m_mapDatavaneMasters[L"Old"] = zqsdm::SDMDatavaneMaster{L"", L"1", L"old"};
  // The table has no master entry: nothing comes back.
  EXPECT_FALSE(session->RebuildMasterOptions({L"formC7"}));
  EXPECT_EQ(Cached().m_mapDatavaneMasters.size(), 1u);
  // The server refuses.
  m_table->Set<zqsdm::kSlotGetMasterJobs>(&RebuildMasters);
  server.masterStatus = 5;
  EXPECT_FALSE(session->RebuildMasterOptions({L"formC7"}));
  EXPECT_EQ(Cached().m_mapDatavaneMasters.size(), 1u);
  // Nothing to ask: no values, or a printer without masters.
  server.masterStatus = 0;
  // With the status back at 0 a request would be recorded, so the empty list below proves that the
  // server was not asked.
  server.masterRequests.clear();
  EXPECT_FALSE(session->RebuildMasterOptions({}));
  // The slot is still installed, so only the missing control can stop the request now.
  Model().RemoveControl(L"*ZQCreateMaster");
  EXPECT_FALSE(session->RebuildMasterOptions({L"formC7"}));
  EXPECT_TRUE(server.masterRequests.empty());
  EXPECT_EQ(Cached().m_mapDatavaneMasters.size(), 1u);
}

TEST_F(RebuildTest, CurveOptionsGoUnderEveryColourModeWithTheirServerTexts) {
  // The fake looks texts up by option key and value, joined with a bar.
  m_table->server.localized["ZQCurveAdjust|NoCorrection"] = "No correction";
  m_table->server.localized["ZQCurveAdjust|B"] = "Bee";  // never asked: B is no curve file
  // The second A.file is dropped and NoCorrection moves to the front. A.file has no server text
  // and shows its own key, since the text for NoCorrection is enough for the rebuild to go on.
  ASSERT_TRUE(session->RebuildCurveOptions({L"A.file", L"NoCorrection", L"B", L"A.file"}));
  const KeyValuePairList expected = {StringPair(L"NoCorrection", L"No correction"), StringPair(L"A.file", L"A.file"),
                                     StringPair(L"B", L"B")};
  const auto& curves = Cached().m_mapCurvePresets;
  std::vector<String> modes;
  for (const auto& c : curves) {
    modes.push_back(c.first);
    EXPECT_EQ(c.second, expected) << c.first;
  }
  EXPECT_EQ(modes, (std::vector<String>{L"CMYK", L"CMYKOG", L"CMYKOGV", L"Grayscale", L"RGB"}));
}

// Both values are asked about and neither gets a text, so the rebuild is given up instead of
// falling back to the keys.
TEST_F(RebuildTest, CurvesWithoutServerTextsChangeNothing) {
  Cached().m_mapCurvePresets[L"RGB"] = {StringPair(L"Old", L"Old")};
  EXPECT_FALSE(session->RebuildCurveOptions({L"A.file", L"NoCorrection"}));
  EXPECT_EQ(Cached().m_mapCurvePresets.size(), 1u);
  // Values the server is not asked about need no texts.
  ASSERT_TRUE(session->RebuildCurveOptions({L"Plain"}));
  // The old pair is gone: a rebuild that succeeds replaces the list of a mode.
  EXPECT_EQ(Cached().m_mapCurvePresets.at(L"RGB"), (KeyValuePairList{StringPair(L"Plain", L"Plain")}));
}

TEST_F(RebuildTest, ControlBarOptionsAreReplacedWithTheServerTexts) {
  m_table->server.localized["ZQControlBar|bar1"] = "Bar One";
  ASSERT_TRUE(session->RebuildControlBarOptions({L"bar1", L"bar2"}));
  // One text is enough for the whole list; bar2 has none and shows its key. The result is read
  // from the model, not from the cached record.
  EXPECT_EQ(Options(L"*ZQControlBar"), (KeyValuePairList{StringPair(L"bar1", L"Bar One"), StringPair(L"bar2", L"bar2")}));
}

TEST_F(RebuildTest, ControlBarsWithoutAnyServerTextStayAsTheyWere) {
  EXPECT_FALSE(session->RebuildControlBarOptions({L"bar1", L"bar2"}));
  // Off is the option the model had before, so a refused rebuild must not empty the list first.
  EXPECT_EQ(Options(L"*ZQControlBar"), (KeyValuePairList{StringPair(L"Off", L"Off")}));
  EXPECT_FALSE(session->RebuildControlBarOptions({}));
}

TEST_F(RebuildTest, CatalogEntriesAreBuiltForTheUsedIdsOnly) {
  ZQPaperCatalogBase* catalog = ChangedCatalog(new ZQPaperCatalogInfo(&Model()));
  server.catalogEntries = {StringPair(L"3", L"Plain"), StringPair(L"-1", L"None"), StringPair(L"7", L"Gloss"),
                           StringPair(L"3", L"Plain again")};
  const KeyValuePairList columns = RebuildEmptyColumns(*catalog);
  // Of the five ids, "-1" is skipped, 9 is unknown to the server and the second 3 is a repeat,
  // which leaves 3 and 7.
  ASSERT_TRUE(session->RebuildCatalogEntries({L"3", L"-1", L"9", L"7", L"3"}));
  // Counts every entry of the server's list, "-1" and the repeated 3 included, not just the used
  // ones.
  EXPECT_EQ(catalog->GetRecordCount(), 4);
  EXPECT_FALSE(server.fillFlag);
  ASSERT_EQ(server.filled.size(), 2u);
  const zqsdm::PCMediaEntry& plain = server.filled.at(L"3");
  // The first of the two entries with id 3 wins over "Plain again".
  EXPECT_EQ(plain.name, L"Plain");
  EXPECT_EQ(plain.columns.at(L"DescriptiveName").value, L"Plain");
  EXPECT_EQ(plain.values, columns);
  EXPECT_EQ(server.filled.at(L"7").name, L"Gloss");
}

TEST_F(RebuildTest, CatalogEntriesOnlyForChangedCatalogsAndRealIds) {
  ZQPaperCatalogBase* catalog = ChangedCatalog(new ZQPaperCatalogInfo(&Model()));
  server.catalogEntries = {StringPair(L"3", L"Plain"), StringPair(L"7", L"Gloss")};
  // Only "-1": the count is stored, nothing is filled.
  EXPECT_FALSE(session->RebuildCatalogEntries({L"-1"}));
  EXPECT_EQ(catalog->GetRecordCount(), 2);
  // The fill entry is called even so, with a record that holds no media.
  EXPECT_EQ(server.fills, 1);
  EXPECT_TRUE(server.filled.empty());
  // A failed fill hands nothing on.
  server.fillStatus = 1;
  EXPECT_FALSE(session->RebuildCatalogEntries({L"3"}));
  // The fill was reached, so the false above comes from its status.
  EXPECT_EQ(server.fills, 2);
  // An unchanged catalog is not read at all.
  m_table->Clear(zqsdm::kSlotGetPaperCatalogChecksum);
  // Set to 0 because the count is still 2 from before; a new read would bring the 2 back.
  catalog->SetRecordCount(0);
  EXPECT_FALSE(session->RebuildCatalogEntries({L"3"}));
  EXPECT_EQ(catalog->GetRecordCount(), 0);
  EXPECT_EQ(server.fills, 2);
}

TEST_F(RebuildTest, AFamilyGroupsUnchosenMemberBecomesItsFirstRealMember) {
  auto* families = new ZQPaperCatalogFamilyInfo(&Model());
  // The unchosen member comes first, so the rebuild has to step over it to find 12.
  families->AddMember(L"F1", L"-1", {});
  families->AddMember(L"F1", L"12", {});
  ChangedCatalog(families);
  // F2 is used by no group: it counts in the record count but is not filled.
  server.families = {StringPair(L"F1", L"Family One"), StringPair(L"F2", L"Family Two")};
  server.members = {StringPair(L"F1", L"-1,12")};
  std::map<String, KeyValuePairList> groups = {
      {L"F1", {StringPair(L"*ZQPCMID", L"-1"), StringPair(L"*ZQSizeName", L"A4")}},
      {L"F9", {StringPair(L"*ZQPCMID", L"30")}},  // no such family
      {L"-1", {StringPair(L"*ZQPCMID", L"31")}},
  };
  const KeyValuePairList columns = RebuildEmptyColumns(*families);
  ASSERT_TRUE(session->RebuildCatalogFamilies(groups));
  // The groups are changed in place, and only the id pair: "-1" became 12 and the size name
  // stayed.
  EXPECT_EQ(groups.at(L"F1"), (KeyValuePairList{StringPair(L"*ZQPCMID", L"12"), StringPair(L"*ZQSizeName", L"A4")}));
  EXPECT_EQ(groups.at(L"F9"), (KeyValuePairList{StringPair(L"*ZQPCMID", L"30")}));
  EXPECT_TRUE(server.fillFlag);
  EXPECT_EQ(families->GetRecordCount(), 2);
  ASSERT_EQ(server.filled.size(), 1u);
  const zqsdm::PCMediaEntry& family = server.filled.at(L"F1");
  EXPECT_EQ(family.name, L"Family One");
  // The server listed "-1,12" for F1; just the real member is sent.
  ASSERT_EQ(family.family.size(), 1u);
  // The member list carries ids without names, so the member takes the name of its family.
  EXPECT_EQ(family.family.at(L"12").name, L"Family One");
  EXPECT_EQ(family.values, columns);

  // After the fill each member carries its size name: the models' family
  // record holds the member with it.
  const auto& loaded = families->GetFamilies();
  ASSERT_EQ(loaded.size(), 1u);
  ASSERT_EQ(loaded[0].members.size(), 1u);
  EXPECT_EQ(loaded[0].members[0].id, L"12");
  // The page size comes from RebuildFill, with a star put before its key; the size name comes from
  // the group.
  EXPECT_EQ(loaded[0].members[0].settings,
            (KeyValuePairList{StringPair(L"*PageSize", L"Letter"), StringPair(L"*ZQSizeName", L"A4")}));
}

}  // namespace
