// Choices outside the printer description fetched into a server-data record
// against the demo server: control bars, N-colour options, output profiles and
// the press-queue and colorant-set display texts.
#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"
#include "serverdatamanager/zqsdm/SDMData.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"
#include "serverdatamanager/zqsdm/SDMToAP.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

// Fetches option lists and display texts from a demo server into a record and checks how they are
// merged, and in several tests what is left once the connection drops. Start opens a blocking
// session and gives m_record the server address and two devices, so it must run before Adapter or
// the record is used. Some tests open their own Session instead. TearDown lets pending events
// finish before it resets the simulator, while m_session lives on until the fixture is destroyed.
class Outside : public SdmTest {
 protected:
  void TearDown() override {
    corvane_ctl_wait_events();
    corvane_ctl_reset();
    SdmTest::TearDown();
  }
  // A failing assertion in here leaves only this helper, not the calling test, and the record then
  // stays without server and devices.
  void Start(DemoCopy& server) {
    SDMConnectParams p = Params(server.Address(), Folder(), 0);
    ASSERT_EQ(SDMInitialize(&p, m_table.table, nullptr, &m_session.handle), 0);
    m_record.m_szServer = Adapter()->Server();
    m_record.SetDevices(2, String());
  }
  CSDMToAP* Adapter() { return static_cast<CSDMToAP*>(m_session.handle); }
  // Declared ahead of m_session, so the function table is destroyed after the session that was
  // started with it.
  Table m_table{25};
  Session m_session;
  CSDMData m_record;
};

TEST_F(Outside, ControlBarsJoinTheServersTrueAndFalse) {
  DemoCopy server("192.168.10.91");
  // The device is edited before Start so that the session already sees the changed description.
  server.EditDevice([](Json::Value& d) {
    Json::Value options(Json::arrayValue);
    for (const char* name : {"True", "false", "Auto"}) {
      Json::Value o;
      o["name"] = name;
      options.append(o);
    }
    d["keys"]["ZQControlBar"]["options"] = options;
    d["groups"]["dynamic"].append("ZQControlBar");
  });
  Start(server);
  auto& first = m_record.m_devices[0].m_mapHuecraftDynamic;
  // The stale entry shows that the update replaces the list and does not append to it.
  first["ZQControlBar"] = SDMKeyOptions{"ZQControlBar", {StringPair("Stale", "Stale")}};
  auto update = TableEntry<kSlotLoadControlBarOptions>(m_table.table);
  ASSERT_EQ(update(m_session.handle, 0, &m_record), 0) << CallLog();
  const KeyValuePairList& options = first["ZQControlBar"].options;
  // Of the server's three names "True" and "false" are kept in their own spelling and "Auto" is
  // dropped. The two control bars follow, which makes 2 + 2 = 4.
  ASSERT_EQ(options.size(), 4u);
  EXPECT_EQ(options[0].key, "True");
  EXPECT_EQ(options[1].key, "false");
  EXPECT_EQ(options[2], StringPair("Standard bar", "Standard bar"));
  EXPECT_EQ(options[3], StringPair("Press2 bar", "Press2 bar"));

  // A device without the key is left alone.
  ASSERT_EQ(update(m_session.handle, 1, &m_record), 0);
  // The map must stay empty: looking the key up with operator[] would have created it.
  EXPECT_TRUE(m_record.m_devices[1].m_mapHuecraftDynamic.empty());
  EXPECT_EQ(update(m_session.handle, 0, nullptr), SDM_INVALID);
  EXPECT_EQ(update(nullptr, 0, &m_record), SDM_INVALID);

  // A lost connection: the server's answer, and the options stay.
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(update(m_session.handle, 0, &m_record), 0);
  EXPECT_EQ(first["ZQControlBar"].options.size(), 4u);
}

TEST_F(Outside, NColourOptionsAndOutputProfiles) {
  DemoCopy server("192.168.10.92");
  Start(server);
  ASSERT_EQ(Adapter()->UpdateNColorOptions(&m_record), 0) << CallLog();
  EXPECT_FALSE(m_record.m_NColor.empty());

  // The fixture's record is filled by hand, not by the session's start, so the profile options
  // have to be put in before the update.
  m_record.m_devices[0].m_mapHuecraftDynamic["ZQOutProfile"] =
      SDMKeyOptions{"ZQOutProfile", {StringPair("Coated FOGRA39", "Coated"), StringPair("Uncoated FOGRA29", "Uncoated")}};
  Adapter()->UpdateOutputProfiles(&m_record);
  EXPECT_EQ(m_record.m_OutProfilesWithId.size(), 2u) << CallLog();
  ASSERT_EQ(m_record.m_mapColorantProfiles.count("CMYK+Orange"), 1u);
  EXPECT_EQ(m_record.m_mapColorantProfiles["CMYK+Orange"].profileIds.size(), 2u);

  EXPECT_EQ(Adapter()->UpdateNColorOptions(nullptr), SDM_INVALID);
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(Adapter()->UpdateNColorOptions(&m_record), 0);
  // A failed update empties this list, whereas the control bar options above survive a lost
  // connection.
  EXPECT_TRUE(m_record.m_NColor.empty());
}

TEST_F(Outside, DisplayTextsOfPressQueueActionsOnlyWithTheFeature) {
  for (bool pressQueue : {false, true}) {
    SCOPED_TRACE(pressQueue);
    DemoCopy server(pressQueue ? "192.168.10.93" : "192.168.10.94");
    // The value is "NO" and the actions still appear: what counts is that the feature entry is
    // present, not what it says.
    if (pressQueue) server.EditServer([](Json::Value& s) { s["features"]["PRESS_QUEUE_SUPPORT"] = "NO"; });
    Start(server);
    EXPECT_EQ(Adapter()->UpdateLCDKeysOptions(nullptr), SDM_INVALID);
    ASSERT_EQ(Adapter()->UpdateLCDKeysOptions(&m_record), 0);
    const KeyValuePairList& keys = m_record.m_LCDKeys;
    // The colorant sets give 11 entries. With the feature, two press-queue actions come in front
    // of them, making 13, and the first key changes while the last stays the same.
    ASSERT_EQ(keys.size(), pressQueue ? 13u : 11u) << CallLog();
    EXPECT_EQ(keys[0].key, pressQueue ? "OPD_SEND_PRINT" : "Cyan_Magenta_Yellow_Black");
    EXPECT_EQ(keys.back().key, "Cyan_Magenta_Yellow_Black_SystemColorants");
    // The fixture has a single session, so it is closed and its handle cleared before the next
    // round starts against another server.
    SDMTerminate(m_session.handle);
    m_session.handle = nullptr;
  }
}

TEST_F(Outside, LocalisedTextsOfTheDevice) {
  DemoCopy server("192.168.10.95");
  Start(server);
  String text;
  ASSERT_EQ(Adapter()->GetKeyOptionDisplayString("ZQTrimMode", "On", text, 0), 0) << CallLog();
  EXPECT_EQ(text, "Trim on");
  std::vector<String> texts;
  // The two lists are read in parallel: the context and the key at the same index make one
  // request, and the answers keep that order.
  ASSERT_EQ(Adapter()->GetContextStrings({"ZQTrimMode", "ZQTrimMode"}, {"On", "Off"}, texts, 0), 0) << CallLog();
  EXPECT_EQ(texts, (std::vector<String>{"Trim on", "Trim off"}));
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  EXPECT_NE(Adapter()->GetKeyOptionDisplayString("ZQTrimMode", "On", text, 0), 0);
  EXPECT_NE(Adapter()->GetContextStrings({"ZQTrimMode"}, {"On"}, texts, 0), 0);
}

TEST_F(Outside, TheStartAndTheRefreshFillTheRecord) {
  DemoCopy server("192.168.10.96");
  server.EditDevice([](Json::Value& d) {
    Json::Value option;
    option["name"] = "True";
    d["keys"]["ZQControlBar"]["options"].append(option);
    d["groups"]["dynamic"].append("ZQControlBar");
  });
  for (int32_t flags : {int32_t(SDM_FLAG_DYNAMIC), int32_t(SDM_FLAG_ALL)}) {
    SCOPED_TRACE(flags);
    Session s;
    SDMConnectParams p = Params(server.Address(), Folder(), flags);
    ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
    CSDMToAP* adapter = static_cast<CSDMToAP*>(s.handle);
    ASSERT_EQ(adapter->WaitForConnection(), 0);
    CSDMData record;
    adapter->CopySDMData(record);
    EXPECT_FALSE(record.m_NColor.empty());
    // The display texts are loaded under the full set of flags only, while the N-colour options
    // above are there in both rounds.
    EXPECT_EQ(record.m_LCDKeys.size(), flags == SDM_FLAG_ALL ? 11u : 0u);
    ASSERT_FALSE(record.m_devices.empty());
    if (flags != SDM_FLAG_DYNAMIC) continue;
    // The refresh adds the server's control bars to the key's options.
    EXPECT_EQ(record.m_devices[0].m_mapHuecraftDynamic["ZQControlBar"].options.size(), 1u);
    ASSERT_EQ(adapter->RefreshServerData(), 0);
    adapter->CopySDMData(record);
    // Taken only after the second copy, since copying into the record may replace the lists an
    // earlier reference pointed to.
    const KeyValuePairList& bars = record.m_devices[0].m_mapHuecraftDynamic["ZQControlBar"].options;
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[1], StringPair("Standard bar", "Standard bar"));
  }
}

// Frees the texts before the array, because the array holds the only pointers to them. The array
// pointer is passed by value, so the caller's own variable still holds the old address afterwards.
void FreeTexts(void* handle, QVChar16** texts, int32_t count) {
  for (int32_t i = 0; i < count; ++i) SDMFreeMemory(handle, reinterpret_cast<void**>(&texts[i]));
  SDMFreeMemory(handle, reinterpret_cast<void**>(&texts));
}

TEST_F(Outside, LocalisedStringsAndJoinedHelpTexts) {
  DemoCopy server("192.168.10.97");
  server.EditJson("strings/en.json", [](Json::Value& s) {
    // A help text is a count followed by that many keys, which are looked up under the empty
    // context and joined without a separator. The space between the two sentences comes from the
    // end of the first text.
    s["ZQTrimMode"]["Help"] = "2 HELP_TRIM_1 HELP_TRIM_2";
    s["ZQFoldMode"]["Help"] = "no count";
    s[""]["HELP_TRIM_1"] = "Trims the sheet. ";
    s[""]["HELP_TRIM_2"] = "Off by default.";
  });
  Start(server);
  auto localized = TableEntry<kSlotGetLocalizedContextStrings>(m_table.table);
  auto help = TableEntry<kSlotGetColorantHelp>(m_table.table);
  std::u16string c[] = {U("ZQTrimMode"), U("ZQTrimMode"), U("ZQFoldMode")};
  // The unknown key in the middle must not fail the call or shift its neighbours: "Half fold" is
  // still expected at index 2.
  std::u16string k[] = {U("On"), U("NoSuchKey"), U("Half")};
  // These arrays only borrow from the strings above, which must stay alive and unchanged through
  // every call that uses them.
  const QVChar16* contexts[] = {c[0].c_str(), c[1].c_str(), c[2].c_str()};
  const QVChar16* keys[] = {k[0].c_str(), k[1].c_str(), k[2].c_str()};
  QVChar16** texts = nullptr;
  // The count goes in as the number of requests and comes back as the number of texts handed out.
  int32_t count = 3;
  ASSERT_EQ(localized(m_session.handle, 0, contexts, keys, &texts, &count), 0) << CallLog();
  ASSERT_EQ(count, 3);
  EXPECT_EQ(Utf8(texts[0]), "Trim on");
  EXPECT_EQ(Utf8(texts[2]), "Half fold");
  FreeTexts(m_session.handle, texts, count);
  // A missing count is answered with SDM_OUT_OF_MEMORY, not with SDM_INVALID as for the null
  // arguments elsewhere.
  EXPECT_EQ(localized(m_session.handle, 0, contexts, keys, &texts, nullptr), SDM_OUT_OF_MEMORY);

  std::u16string helpKey = U("Help");
  const QVChar16* helpContexts[] = {c[0].c_str(), c[2].c_str()};
  const QVChar16* helpKeys[] = {helpKey.c_str(), helpKey.c_str()};
  texts = nullptr;
  count = 2;
  ASSERT_EQ(help(m_session.handle, 0, helpContexts, helpKeys, &texts, &count), 0) << CallLog();
  ASSERT_EQ(count, 2);
  EXPECT_EQ(Utf8(texts[0]), "Trims the sheet. Off by default.");
  EXPECT_EQ(Utf8(texts[1]), "");  // a text without a count names no keys
  FreeTexts(m_session.handle, texts, count);
  EXPECT_EQ(help(m_session.handle, 0, helpContexts, helpKeys, &texts, nullptr), SDM_OUT_OF_MEMORY);

  // A lost connection is reported and nothing is handed out.
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  // The pointer still holds the address freed above. It is reset so that the null checks can show
  // that nothing was handed out.
  texts = nullptr;
  count = 2;
  EXPECT_NE(help(m_session.handle, 0, helpContexts, helpKeys, &texts, &count), 0);
  EXPECT_EQ(texts, nullptr);
  count = 3;
  EXPECT_NE(localized(m_session.handle, 0, contexts, keys, &texts, &count), 0);
  EXPECT_EQ(texts, nullptr);
}

}  // namespace
