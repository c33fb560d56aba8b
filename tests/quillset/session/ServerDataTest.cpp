// Server data read on first use: once per session and kind, shared markers,
// the gates, what reaches the cached record and the window, the catalog warning.
#include <algorithm>
#include <cstdlib>

#include "quillset/Qvcc/ZQClasses/ZQPaperCatalogInfo.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "tests/quillset/session/SessionTestEnv.h"

using namespace sessiontest;

namespace {

// What the server's entries answer and how often they were asked.
struct ServerDataLog {
  // The slots are static functions without access to the fixture, so they share this one log. It
  // outlives a test, which is why SetUp assigns a new one.
  static ServerDataLog& Get() {
    static ServerDataLog log;
    return log;
  }
  std::map<std::string, int> calls;
  std::map<std::string, int32_t> status;  // per entry; 0 when absent
  bool catalogChanged = true;

  // Counts the call and gives the status set for the entry. The loaders write their data before
  // they call it, so a failing entry still leaves data in the record, and a test can check that
  // the session drops it.
  int32_t Answer(const char* entry) {
    ++calls[entry];
    auto it = status.find(entry);
    return it == status.end() ? 0 : it->second;
  }
  static int32_t Curves(void*, zqsdm::CSDMData* r) {
    r->m_mapCurvePresets[L"Gray"] = Pairs({{"Soft", "Soft curve"}});
    return Get().Answer("curves");
  }
  static int32_t Masters(void*, zqsdm::CSDMData* r) {
    r->m_mapDatavaneMasters[L"M1"] = zqsdm::SDMDatavaneMaster{L"M1", L"0001", L"Master one"};
    return Get().Answer("masters");
  }
  // Fills in the options only where the caller's record already has a ZQControlBar entry; without
  // one the call is counted and changes nothing. The record must also have room for the device,
  // since at() throws otherwise.
  static int32_t Bars(void*, int32_t device, zqsdm::CSDMData* r) {
    auto& map = r->m_devices.at(device).m_mapHuecraftDynamic;
    auto it = map.find(L"ZQControlBar");
    if (it != map.end()) it->second.options = Pairs({{"Bar1", "Bar one"}});
    return Get().Answer("bars");
  }
  // Unlike Bars, creates its entry itself; the record still has to contain the device.
  static int32_t Colour(void*, int32_t device, zqsdm::CSDMData* r) {
    r->m_devices.at(device).m_mapHuecraftDynamic[L"ZQRGBOverride"] = {L"ZQRGBOverride", Pairs({{"sRGB", "sRGB"}})};
    return Get().Answer("colour");
  }
  // Returns a flag and not a status, so it counts directly instead of going through Answer.
  static uint8_t Checksum(void*, int32_t, int32_t, int32_t) {
    ++Get().calls["checksum"];
    return Get().catalogChanged;
  }
  // Entry 7 lies in a tray and its TrayNo 2 matches the row that Trays delivers under key 2. Entry
  // 8 has neither, so the pair covers both cases of the tray pictures.
  static int32_t Catalog(void*, zqsdm::CSDMData* r, int32_t) {
    r->m_mapPCMedia[L"7"].name = L"Gloss";
    r->m_mapPCMedia[L"7"].columns[L"TrayNo"] = StringPair(L"TrayNo", L"2");
    r->m_mapPCMedia[L"7"].inTray = true;
    r->m_mapPCMedia[L"8"].name = L"Matte";
    // A value that can be recognised in the cache once the catalog has been merged.
    r->m_iPCChecksum = 42;
    r->m_PCColumns = Pairs({{"MediaName", "Media name"}});
    return Get().Answer("catalog");
  }
  // Body profiles are resource kind 0, cover profiles kind 1.
  std::map<int32_t, std::vector<std::string>> profiles;
  // Hands out a malloc'ed array of malloc'ed texts and keeps no pointer to them. The names are
  // delivered even when the status is a failure, so a refusal is tested with data at hand.
  static int32_t Profiles(void*, int32_t kind, QVChar16*** out, int32_t* count, int32_t device) {
    ServerDataLog& log = Get();
    log.profileDevices.push_back(device);
    // A kind the test has not set gets an empty list here, which is answered with a null array and
    // a count of 0.
    const std::vector<std::string>& names = log.profiles[kind];
    *count = static_cast<int32_t>(names.size());
    *out = names.empty() ? nullptr : static_cast<QVChar16**>(std::malloc(names.size() * sizeof(QVChar16*)));
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::u16string text = qvtext::ToUtf16(wxString::FromUTF8(names[i].c_str()));
      (*out)[i] = static_cast<QVChar16*>(std::malloc((text.size() + 1) * sizeof(QVChar16)));
      // One unit more than the size, so the terminating zero is copied too.
      std::copy(text.c_str(), text.c_str() + text.size() + 1, (*out)[i]);
    }
    return log.Answer(kind ? "cover profiles" : "body profiles");
  }
  // The device of each profile request, with both kinds in one list in the order asked.
  std::vector<int32_t> profileDevices;
  // What the busy-cursor hook was told, in order.
  std::string cursor;
  // Writes B for true and S for false, so a load that sets the cursor and puts it back reads "BS".
  static void Cursor(bool busy) { Get().cursor += busy ? "B" : "S"; }
  static int32_t Trays(void*, zqsdm::CSDMData* r) {
    zqsdm::SDMTrayRow row;
    row.trayName = L"Tray 2";
    row.ppdKey = L"Tray2";
    row.level = 43;
    r->m_mapTrayRows[2] = row;
    return Get().Answer("trays");
  }
};

// Runs sessions against a printer whose loaders all answer from ServerDataLog. A test sets answers
// and statuses in the log, opens a session, asks for keys, and then compares the call counts, the
// cached record and the published keys.
class ServerDataTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Drops the counts, statuses and profile names that the test before left in the shared log.
    ServerDataLog::Get() = ServerDataLog();
    // The added lines give the printer three more keys with one option each: Std for the two
    // profile keys and -1 for the catalog. A test can thus tell options that were kept from
    // options that were replaced.
    StartServer("ppd/session_printer.ppd", false,
                "\n*%ZqnFlags *ZQTUProfileBody Opsdesk\n*%ZqnGroup x KDMedia/Media:\n"
                "*OpenUI *ZQTUProfileBody/Body Profile: PickOne\n*DefaultZQTUProfileBody: Std\n"
                "*ZQTUProfileBody Std/Std: \"\"\n*CloseUI: *ZQTUProfileBody\n"
                "*%ZqnFlags *ZQTUProfileCover Opsdesk\n*%ZqnGroup x KDMedia/Media:\n"
                "*OpenUI *ZQTUProfileCover/Cover Profile: PickOne\n*DefaultZQTUProfileCover: Std\n"
                "*ZQTUProfileCover Std/Std: \"\"\n*CloseUI: *ZQTUProfileCover\n"
                "*%ZqnFlags *ZQPCMID Opsdesk\n*%ZqnGroup x KDMedia/Media:\n"
                "*OpenUI *ZQPCMID/Paper Catalog: PickOne\n*DefaultZQPCMID: -1\n"
                "*ZQPCMID -1/None: \"\"\n*CloseUI: *ZQPCMID\n");
    qvtest::FakeTable& t = *m_table;
    // The slots are set after the server has started, so its start adds nothing to the counts.
    t.Set<zqsdm::kSlotLoadCurvePresets>(&ServerDataLog::Curves);
    t.Set<zqsdm::kSlotLoadMasters>(&ServerDataLog::Masters);
    t.Set<zqsdm::kSlotLoadControlBarOptions>(&ServerDataLog::Bars);
    t.Set<zqsdm::kSlotLoadNColorOptions>(&ServerDataLog::Colour);
    t.Set<zqsdm::kSlotGetPaperCatalogChecksum>(&ServerDataLog::Checksum);
    t.Set<zqsdm::kSlotLoadPaperCatalog>(&ServerDataLog::Catalog);
    t.Set<zqsdm::kSlotLoadPaperCatalogTrays>(&ServerDataLog::Trays);
    t.Set<zqsdm::kSlotGetResourceListByKind>(&ServerDataLog::Profiles);
    // With this off the loaders ask nothing, as the first test shows.
    Model().m_bBidi = true;
    // Gives job 0 a device in the cache; without it the control bar and colour loads are not made.
    m_server->ServerData().m_devices.resize(1);
    QVUISession::SetBusyCursorHook(&ServerDataLog::Cursor);
  }
  void TearDown() override {
    // The hook belongs to the class and not to a session, so it would go on writing to the log in
    // later tests.
    QVUISession::SetBusyCursorHook(nullptr);
    SessionTest::TearDown();
  }
  // Looking up an entry that was not called adds it with a count of 0, so a test that expects the
  // map to be empty must check that before it uses this.
  int Calls(const char* entry) { return ServerDataLog::Get().calls[entry]; }
  ServerDataLog& Log() { return ServerDataLog::Get(); }
  std::vector<String> Options(const wchar_t* key) {
    std::vector<String> keys;
    Model().GetOptionKeys(key, keys);
    return keys;
  }
};

TEST_F(ServerDataTest, KeysOutsideTheListAnUnboundModelAndNoLoaderAskNothing) {
  auto session = Open(kModeVP);
  EXPECT_FALSE(session->LoadKeyServerData(L"*PageSize"));
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQBannerTemplates"));
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQPCName"));
  Model().m_bBidi = false;
  // Keys that do have a loader are turned down as well once the model is unbound.
  for (const wchar_t* key : {L"*ZQCurveAdjust", L"*ZQUseMaster", L"*ZQPCMID", L"*ZQRGBOverride"})
    EXPECT_FALSE(session->LoadKeyServerData(key)) << key;
  EXPECT_TRUE(Log().calls.empty());
  EXPECT_TRUE(session->LoadedKeys().empty());
  // The cursor turns busy only past the key checks, and back on every path.
  EXPECT_EQ(Log().cursor, "BSBS");
}

TEST_F(ServerDataTest, TUProfilesReachOnlyTheSessionsModelOncePerKind) {
  Log().profiles[0] = {"Fine", "Coarse"};
  Log().profiles[1] = {"Thick"};
  auto session = Open(kModeVP, 0);
  Published published(*session);
  EXPECT_TRUE(session->LoadKeyServerData(L"*ZQTUProfileBody"));
  // The first load left its marker, so this one returns false without asking the server.
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQTUProfileBody"));
  EXPECT_TRUE(session->LoadKeyServerData(L"*ZQTUProfileCover"));
  EXPECT_EQ(Calls("body profiles"), 1);
  EXPECT_EQ(Calls("cover profiles"), 1);
  // One entry for each kind, both with the job index given to Open.
  EXPECT_EQ(Log().profileDevices, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(Options(L"*ZQTUProfileBody"), (std::vector<String>{L"Fine", L"Coarse"}));
  EXPECT_EQ(Options(L"*ZQTUProfileCover"), (std::vector<String>{L"Thick"}));
  // The repeated body request publishes nothing: only a load that brought something is announced.
  EXPECT_EQ(published.entries,
            (std::vector<std::string>{"mentioned *ZQTUProfileBody", "mentioned *ZQTUProfileCover"}));
  // Nothing reaches the cached record.
  EXPECT_EQ(m_server->ServerData().m_devices.at(0).m_mapHuecraftDynamic.count(L"ZQTUProfileBody"), 0u);
  // Three requests make three pairs, so the repeated one passes through the busy cursor too.
  EXPECT_EQ(Log().cursor, "BSBSBS");
}

TEST_F(ServerDataTest, CatalogDependentsAreUpdatedOnceAndTheKeyFilterMatchesExactly) {
  Log().profiles[0] = {"Fine"};
  auto session = Open(kModeVP, 0);
  EXPECT_FALSE(session->UpdatePaperCatalogDependents(L"*PageSize")) << "no dependent key";
  EXPECT_TRUE(session->UpdatePaperCatalogDependents(L"*ZQTUProfileBody"));
  EXPECT_FALSE(session->UpdatePaperCatalogDependents(L"*ZQTUProfileBody")) << "nothing new the second time";
  // The second update found the marker and did not go back to the server.
  EXPECT_EQ(Calls("body profiles"), 1);
  EXPECT_TRUE(session->IsKeyNotFiltered(L"*ZQPCMID"));
  // The list is changed through the returned reference and takes effect with the next question.
  session->KeyFilterList() = {L"*ZQPCMID"};
  EXPECT_FALSE(session->IsKeyNotFiltered(L"*ZQPCMID"));
  // The comparison respects case, so the lower-case spelling is not caught by the entry.
  EXPECT_TRUE(session->IsKeyNotFiltered(L"*zqpcmid"));
  EXPECT_TRUE(session->IsKeyNotFiltered(L"*ZQSizeName"));
}

// Covers two ways to get nothing: the body request succeeds with an empty list, and the cover
// request has a name but a failing status.
TEST_F(ServerDataTest, NoTUProfileNamesOrARefusalKeepTheOptionsAndAreNotAskedAgain) {
  Log().status["cover profiles"] = 6107;
  // With a name on offer, only the status can keep Thick out of the options.
  Log().profiles[1] = {"Thick"};
  auto session = Open(kModeVP);
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQTUProfileBody"));  // no names
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQTUProfileCover"));
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQTUProfileCover"));
  EXPECT_EQ(Calls("cover profiles"), 1);
  EXPECT_EQ(Options(L"*ZQTUProfileBody"), (std::vector<String>{L"Std"}));
  EXPECT_EQ(Options(L"*ZQTUProfileCover"), (std::vector<String>{L"Std"}));
  // The attempt counts, not its success: a kind that brought no names is no longer pending.
  EXPECT_FALSE(session->IsKeyDataPending(L"*ZQTUProfileBody"));
}

// Loads the first key of each pair and then the second, which must find the marker already set.
// *ZQOutProfile, for example, fetches the colour data and marks *ZQRGBOverride, so *ZQSpotPriority
// returns false and the colour count stays 1.
TEST_F(ServerDataTest, EachKindIsFetchedOnceAndSharedKeysShareTheirMarker) {
  auto session = Open(kModeVP);
  struct Case {
    const wchar_t* first;
    const wchar_t* second;
    const char* entry;
    const wchar_t* marker;
  } cases[] = {
      {L"*ZQCreateMaster", L"*ZQUseMaster", "masters", L"*ZQCreateMaster"},
      {L"*ZQOutProfile", L"*ZQSpotPriority", "colour", L"*ZQRGBOverride"},
      {L"*ZQSizeName", L"*ZQPCMID", "checksum", L"*ZQPCMID"},
      {L"*ZQCurveAdjust", L"*ZQCurveAdjust", "curves", L"*ZQCurveAdjust"},
      {L"*ZQControlBar", L"*ZQControlBar", "bars", L"*ZQControlBar"},
  };
  // One session serves all the cases, so each needs a marker that no other case sets.
  for (const Case& c : cases) {
    EXPECT_TRUE(session->IsKeyDataPending(c.marker)) << c.marker;
    EXPECT_TRUE(session->LoadKeyServerData(c.first)) << c.first;
    EXPECT_FALSE(session->LoadKeyServerData(c.second)) << c.second;
    EXPECT_EQ(Calls(c.entry), 1) << c.entry;
    EXPECT_FALSE(session->IsKeyDataPending(c.marker)) << c.marker;
  }
}

TEST_F(ServerDataTest, AFailedFetchMergesNothingAndIsNotRepeated) {
  Log().status["curves"] = 6107;
  // A negative status counts as a failure just like the positive one above.
  Log().status["masters"] = static_cast<int32_t>(0x80000000u);
  m_server->ServerData().m_mapCurvePresets[L"Old"] = Pairs({{"Kept", "Kept"}});
  m_server->ServerData().m_mapDatavaneMasters[L"M0"] = zqsdm::SDMDatavaneMaster{L"M0", L"0009", L"Kept"};
  auto session = Open(kModeVP);
  Published published(*session);
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQCurveAdjust"));
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQCurveAdjust"));
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQUseMaster"));
  EXPECT_EQ(Calls("curves"), 1);
  EXPECT_EQ(Calls("masters"), 1);
  EXPECT_EQ(m_server->ServerData().m_mapCurvePresets.count(L"Old"), 1u);
  // Curves had written Gray before it failed. Its absence shows that a fetch fills a record of its
  // own, which is merged only on success.
  EXPECT_EQ(m_server->ServerData().m_mapCurvePresets.count(L"Gray"), 0u);
  EXPECT_EQ(m_server->ServerData().m_mapDatavaneMasters.size(), 1u);
  EXPECT_EQ(m_server->ServerData().m_mapDatavaneMasters.count(L"M0"), 1u);
  EXPECT_TRUE(published.entries.empty());
  EXPECT_FALSE(session->IsKeyDataPending(L"*ZQCurveAdjust"));
}

TEST_F(ServerDataTest, LoadedDataReachesTheCachedRecordAndTheWindowHearsTheKeys) {
  auto session = Open(kModeVP);
  Published published(*session);
  ASSERT_TRUE(session->LoadKeyServerData(L"*ZQUseMaster"));
  ASSERT_TRUE(session->LoadKeyServerData(L"*ZQCurveAdjust"));
  ASSERT_TRUE(session->LoadKeyServerData(L"*ZQControlBar"));
  // Any key of the colour group loads the whole group.
  ASSERT_TRUE(session->LoadKeyServerData(L"*ZQGrayOverride"));
  const zqsdm::CSDMData& cached = m_server->ServerData();
  EXPECT_EQ(cached.m_mapDatavaneMasters.at(L"M1").number, L"0001");
  EXPECT_EQ(cached.m_mapCurvePresets.at(L"Gray").at(0).key, L"Soft");
  const auto& device = cached.m_devices.at(0).m_mapHuecraftDynamic;
  // Bars fills only an entry that is already there, so these options also show that the session
  // prepared one in the record it passed.
  EXPECT_EQ(device.at(L"ZQControlBar").options, Pairs({{"Bar1", "Bar one"}}));
  EXPECT_EQ(device.at(L"ZQRGBOverride").options, Pairs({{"sRGB", "sRGB"}}));
  // Masters announce two keys, the control bar one and the colour group four. The curves were
  // loaded as well but announce none.
  EXPECT_EQ(published.entries,
            (std::vector<std::string>{"mentioned *ZQCreateMaster", "mentioned *ZQUseMaster", "mentioned *ZQControlBar",
                                      "mentioned *ZQRGBOverride", "mentioned *ZQSimulation",
                                      "mentioned *ZQGrayOverride", "mentioned *ZQSpotPriority"}));
}

// The job index sizes the fetch record only for a device the cache has, so a
// host's index far past the devices allocates nothing.
TEST_F(ServerDataTest, AJobBeyondTheCachedDevicesIsNeitherFetchedNorMerged) {
  // Takes away the device that SetUp added, so job 0 has no place in the cache.
  m_server->ServerData().m_devices.clear();
  auto session = Open(kModeVP);
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQControlBar"));
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQSimulation"));
  EXPECT_EQ(Calls("bars"), 0);
  EXPECT_EQ(Calls("colour"), 0);
  // The failed loads must not have grown the list to make room for the job.
  EXPECT_TRUE(m_server->ServerData().m_devices.empty());
}

TEST_F(ServerDataTest, AnUnchangedCatalogIsNotFetched) {
  // The checksum is asked first, and its answer alone decides whether the catalog and the trays
  // are read.
  Log().catalogChanged = false;
  auto session = Open(kModeVP);
  EXPECT_FALSE(session->LoadKeyServerData(L"*ZQPCMID"));
  EXPECT_EQ(Calls("catalog"), 0);
  EXPECT_EQ(Calls("trays"), 0);
}

TEST_F(ServerDataTest, ALargeCatalogIsAnnouncedBeforeItIsFetched) {
  // The two sides of the limit: 499 entries load silently, 500 bring the warning.
  for (int32_t count : {499, 500}) {
    prompts.clear();
    Log().cursor.clear();
    // A new session for each count, because the marker of the first would stop the second load.
    auto session = Open(kModeVP);
    Model().SetPaperCatalogFamilyInfo(Model().CreatePaperCatalogRecord());
    Model().SetPaperCatalogNumber(count);
    ASSERT_TRUE(session->LoadKeyServerData(L"*ZQPCMID")) << count;
    if (count < 500) {
      EXPECT_TRUE(prompts.empty());
      EXPECT_EQ(Log().cursor, "BS");
    } else {
      // The busy cursor comes back after the warning.
      EXPECT_EQ(Log().cursor, "BBS");
      ASSERT_EQ(prompts.size(), 1u);
      EXPECT_NE(prompts[0].find("Retrieving Paper Catalog database"), std::string::npos);
    }
    EXPECT_EQ(m_server->ServerData().m_iPCChecksum, 42);
    EXPECT_EQ(m_server->ServerData().m_mapPCMedia.at(L"8").name, L"Matte");
    EXPECT_EQ(Model().GetPaperCatalogVersion(), 2);
    EXPECT_EQ(m_server->ServerData().m_PCColumns, Pairs({{"MediaName", "Media name"}}));  // the cache had none
    // The trays come with the catalog; no key of their own was asked for.
    EXPECT_EQ(m_server->ServerData().m_mapTrayRows.at(2).trayName, L"Tray 2");
  }
}

TEST_F(ServerDataTest, FailedCatalogOrTrayFetchesKeepWhatTheServerHad) {
  Log().status["catalog"] = 6107;
  Log().status["trays"] = 6107;
  zqsdm::CSDMData& cached = m_server->ServerData();
  // One entry of each sort, with ids the fakes do not deliver, so kept and fetched data can be
  // told apart.
  cached.m_mapPCMedia[L"1"].name = L"Plain";
  cached.m_mapTrayRows[1].trayName = L"Tray 1";
  cached.m_PCColumns = Pairs({{"Weight", "Weight"}});
  auto session = Open(kModeVP);
  // The loader still reports the catalog as read: the lists were rebuilt.
  EXPECT_TRUE(session->LoadKeyServerData(L"*ZQPCMID"));
  EXPECT_EQ(cached.m_mapPCMedia.size(), 1u);
  EXPECT_EQ(cached.m_mapTrayRows.size(), 1u);
  EXPECT_EQ(cached.m_mapTrayRows.at(1).trayName, L"Tray 1");
  // The 42 that the failed fetch had put in its record did not reach the cache.
  EXPECT_EQ(cached.m_iPCChecksum, -1);
  // A fetched catalog keeps the cached columns.
  Log().status.clear();
  // The first session has its marker and would not ask again, so the second attempt needs a new
  // one.
  auto second = Open(kModeVP);
  EXPECT_TRUE(second->LoadKeyServerData(L"*ZQPCMID"));
  EXPECT_EQ(cached.m_PCColumns, Pairs({{"Weight", "Weight"}}));
  // Entries 7 and 8 replaced entry 1; a merge would have made three.
  EXPECT_EQ(cached.m_mapPCMedia.size(), 2u);
  EXPECT_EQ(cached.m_mapTrayRows.at(2).trayName, L"Tray 2");
}

TEST_F(ServerDataTest, TheCatalogsInTrayEntriesTakeTheirTraysPicturesAsTheCatalogAndTheTraysArrive) {
  auto session = Open(kModeVP);
  Model().SetPaperCatalogFamilyInfo(Model().CreatePaperCatalogRecord());
  ASSERT_TRUE(session->LoadKeyServerData(L"*ZQPCMID"));
  // Entry 7 lies in "Tray2" at 43 % (read as 40); entry 8 is in no tray.
  EXPECT_EQ(Model().GetPaperCatalogTrayIcon(L"7"), 11 * 2 + 4 + 1);
  EXPECT_EQ(Model().GetPaperCatalogTrayIcon(L"8"), -1);

  // The server record's refresh: the tray fills up, then the catalog comes
  // again (a new record) and keeps the picture of the tray as it is.
  zqsdm::CSDMData& cached = m_server->ServerData();
  cached.m_mapTrayRows[2].level = 100;
  m_server->RefreshSessions(6, false);
  // At 100 there are 10 tens, which gives 22 + 10 + 1 = 33.
  EXPECT_EQ(Model().GetPaperCatalogTrayIcon(L"7"), 11 * 2 + 10 + 1);
  m_server->RefreshSessions(3, false);
  EXPECT_EQ(Model().GetPaperCatalogTrayIcon(L"7"), 11 * 2 + 10 + 1);
  // A tray that went away gives the unknown-tray picture.
  cached.m_mapTrayRows.clear();
  m_server->RefreshSessions(6, false);
  // Entry 7 still says that it lies in a tray, so it does not get the -1 of entry 8, which never
  // did.
  EXPECT_EQ(Model().GetPaperCatalogTrayIcon(L"7"), 177);
}

}  // namespace
