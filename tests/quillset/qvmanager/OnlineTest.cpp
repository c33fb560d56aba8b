// End to end against the simulated demo server: the manager adds a server for
// a table that the server data manager filled, the start-up reads the server
// data through it and builds one settings model per device, and a poll's
// server data reaches the server record and its models.
#include <gtest/gtest.h>

#include <mutex>

#include "framework/ApplicationProcessor.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "quillset/qvmanager/TolvaLocaleResource.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"
#include "serverdatamanager/zqsdm/SDMEntries.h"
#include "tests/quillset/qvmanager/OnlineServerEnv.h"

using namespace sdmtest;

namespace {

const ::testing::Environment* const kQuickProcessor = ::testing::AddGlobalTestEnvironment(new QuickProcessor);

class OnlineServer : public OnlineServerTest {
 protected:
  void TearDown() override {
    zqsdm::SetPollClock(nullptr);
    OnlineServerTest::TearDown();
  }
};

TEST_F(OnlineServer, AStartedServerHasAModelPerDeviceAndTakesPolledData) {
  auto clock = std::make_shared<ManualClock>();
  zqsdm::SetPollClock(clock);
  DemoCopy demo("192.168.10.61");
  Table t(25);
  Session s;
  uint64_t index = 0;
  QVServer* server = StartServer(
      demo, SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_POLL | SDM_FLAG_TRAYS, t, s, index);
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->GetStatus(), 0);
  EXPECT_EQ(server->GetServerKey(), wxString(demo.Address()));
  EXPECT_EQ(server->GetHostMode(), 1);  // the data was prepared for the driver
  const auto& models = server->GetControlInfos();
  ASSERT_EQ(models.size(), 3u);
  for (std::size_t i = 0; i < models.size(); ++i) {
    ASSERT_NE(models[i], nullptr);
    EXPECT_TRUE(models[i]->IsOnline()) << i;
    EXPECT_NE(models[i]->FindControl(L"*PageSize"), nullptr) << i;
    EXPECT_EQ(server->GetModelExtras(models[i])->descriptionFile, server->ServerData().m_ppdLocations[i]);
  }
  // One device record per device; the refresh asks the key-defaults entry and
  // the model and its device record then hold the same defaults.
  ASSERT_EQ(server->ServerData().m_devices.size(), 3u);
  server->RefreshServerSettings();
  EXPECT_FALSE(server->ServerData().m_devices[0].m_keyDefaults.empty());
  EXPECT_EQ(FindPairValue(models[0]->m_szServerKeyValues, L"*PageSize"),
            server->GetDeviceDefaultValue(L"*PageSize", 0));

  // Resource reads through the entries the server data manager provides.
  KeyValuePairList ids;
  server->GetPaperCatalogIds(ids);
  EXPECT_FALSE(ids.empty());
  zqsdm::CSDMData catalog;
  const int32_t loaded = server->LoadPaperCatalog(&catalog);
  EXPECT_TRUE(loaded == 0 || loaded == SDM_PC_UNCHANGED) << loaded;
  EXPECT_EQ(catalog.m_szServer, server->ServerData().m_szServer);
  KeyValuePairList hold;
  server->GetHoldQueueAttributes(hold);
  for (const StringPair& p : hold) EXPECT_TRUE(p.key.StartsWith(L"*")) << p.key;
  KeyValuePairList features;
  EXPECT_FALSE(server->ReadFeatureListArray(features));  // not provided: answered 7100
  EXPECT_FALSE(server->ReadInfoListArray(features));
  String info;
  EXPECT_TRUE(server->GetServerInfo(17, info));
  void* handle = nullptr;
  EXPECT_TRUE(server->GetCorvaneServerHandle(&handle));
  EXPECT_NE(handle, nullptr);
  EXPECT_FALSE(server->GetFavoritesLocation(0).empty());
  EXPECT_TRUE(server->GetFavoritesLocation(3).empty());
  zqsdm::CSDMData trays;
  EXPECT_EQ(server->LoadPaperCatalogTrays(&trays), 0);
  EXPECT_FALSE(trays.m_mapTrayRows.empty());

  // A poll: the server data manager calls the manager's handler with the new
  // data, which the server record takes into its data and its models.
  ASSERT_TRUE(WaitFor([&] { return clock->WaiterAhead(); }));
  clock->Advance(std::chrono::seconds(50));
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::recursive_mutex> guard(GetCtrlData().Lock());
    return !server->GetServerDataText().empty();
  }));
  server->ServerData().m_mapTrayRows.clear();
  EXPECT_TRUE(server->ApplyServerDataText());
  EXPECT_FALSE(server->ServerData().m_mapTrayRows.empty());
  EXPECT_EQ(server->ServerData().m_ppdLocations.size(), 3u);
  Remove(index);
}

TEST_F(OnlineServer, ServerSideChangesReachTheOpenModelsAtTheNextPoll) {
  auto clock = std::make_shared<ManualClock>();
  zqsdm::SetPollClock(clock);
  DemoCopy demo("192.168.10.64");
  Table t(25);
  Session s;
  uint64_t index = 0;
  QVServer* server = StartServer(demo, SDM_FLAG_ALL, t, s, index);
  ASSERT_NE(server, nullptr);
  ZQControlInfo* model = server->GetControlInfo(0);
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->GetTrayInfo(), nullptr);
  // The start gave the model the server's key defaults, every key of it.
  const std::size_t keys = server->ServerData().m_devices[0].m_keyDefaults.size();
  ASSERT_GT(keys, 20u);
  EXPECT_EQ(FindPairValue(server->GetInstalledOptions(0), L"Finisher"), L"BookletFinisher");

  // Meanwhile on the server: an installed option's default and a tray's level.
  ASSERT_EQ(corvane_ctl_set_value(demo.Address().c_str(), 0, "defaults/Finisher", "\"None\""), 0);
  ASSERT_EQ(corvane_ctl_set_value(demo.Address().c_str(), -1, "paperCatalog/trays/0/level", "15"), 0);
  const String before = [&] {
    std::lock_guard<std::recursive_mutex> guard(GetCtrlData().Lock());
    return server->GetServerDataText();
  }();
  ASSERT_TRUE(WaitFor([&] { return clock->WaiterAhead(); }));
  clock->Advance(std::chrono::seconds(50));
  // The poll's notice is handled on the event loop (WaitFor runs it).
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::recursive_mutex> guard(GetCtrlData().Lock());
    int32_t now = 0;
    model->GetTrayInfo()->GetTrayLevel(1, now);
    return now == 15;
  }));
  std::lock_guard<std::recursive_mutex> guard(GetCtrlData().Lock());
  EXPECT_NE(server->GetServerDataText(), before);
  EXPECT_EQ(FindPairValue(server->GetInstalledOptions(0), L"Finisher"), L"None");
  EXPECT_EQ(server->ServerData().m_devices[0].m_keyDefaults.size(), keys);
  Remove(index);
}

TEST_F(OnlineServer, TakingPolledDataKeepsEveryCachedKeyDefault) {
  DemoCopy demo("192.168.10.65");
  Table t(25);
  Session s;
  uint64_t index = 0;
  QVServer* server = StartServer(demo, SDM_FLAG_FILES | SDM_FLAG_INSTALLABLE, t, s, index);
  ASSERT_NE(server, nullptr);
  std::lock_guard<std::recursive_mutex> guard(GetCtrlData().Lock());
  auto defaults = [server]() -> const KeyValuePairList& { return server->ServerData().m_devices[0].m_keyDefaults; };
  const std::size_t keys = defaults().size();
  ASSERT_GT(keys, 20u);
  // The server's text names a few defaults of the device; the others stay.
  zqsdm::CSDMData fresh;
  fresh.Assign(server->ServerData());
  fresh.m_devices[0].m_keyDefaults = {StringPair(L"*ZQDuplex", L"Short"), StringPair(L"*NewKey", L"1")};
  String text;
  ASSERT_EQ(zqsdm::CSDMDataXMLWriter(&fresh).WriteToText(text, zqsdm::kMaskServerData, -1), 0);
  zqsdm::CSDMData read;
  ASSERT_EQ(zqsdm::CSDMDataXMLReader(&read).ReadText(text), 0);
  server->MergeServerData(read);
  EXPECT_EQ(defaults().size(), keys + 1);
  EXPECT_EQ(FindPairValue(defaults(), L"*ZQDuplex"), L"Short");
  EXPECT_EQ(FindPairValue(defaults(), L"*NewKey"), L"1");
  // Taking the text as a whole (which reads the defaults again) keeps them too.
  server->SetServerDataText(text);
  ASSERT_TRUE(server->ApplyServerDataText());
  EXPECT_GE(defaults().size(), keys);
  Remove(index);
}

TEST_F(OnlineServer, ServerCallsReachTheFilledTableWithItsOwnArguments) {
  DemoCopy demo("192.168.10.68");
  Table t(25);
  Session s;
  uint64_t index = 0;
  QVServer* server = StartServer(demo, SDM_FLAG_FILES | SDM_FLAG_INSTALLABLE, t, s, index);
  ASSERT_NE(server, nullptr);
  // The descriptions go in counted by the count's address.
  KeyValuePairList profiles;
  ASSERT_EQ(server->GetOutputProfiles({L"Coated FOGRA39", L"Uncoated FOGRA29"}, profiles), 0);
  EXPECT_FALSE(FindPairValue(profiles, L"Coated FOGRA39").empty());
  EXPECT_LE(profiles.size(), 2u);
  String a, b, c, d;
  EXPECT_TRUE(server->ReadDeviceStatus(a, b, c, d));
  for (const char* attribute : {"vidInput1Name", "vidInput1MaxCapacity", "vidInput1CurrentLevel"}) {
    const std::string value = std::string(attribute).find("Name") != std::string::npos ? "\"Tray1\"" : "\"500\"";
    ASSERT_EQ(corvane_ctl_set_value(demo.Address().c_str(), 0, (std::string("values/") + attribute).c_str(),
                                    ("[{\"value\": " + value + ", \"current\": true}]").c_str()),
              0);
  }
  std::vector<String> slots, sizes, types, weights;
  std::vector<int32_t> levels;
  EXPECT_TRUE(server->GetInputTrays(slots, sizes, types, weights, levels));
  EXPECT_EQ(levels, std::vector<int32_t>{100});
  // The logo the connection downloaded (4 by 4, red), decoded by the server
  // data manager; other kinds and missing outs answer false.
  void* logo = nullptr;
  int32_t width = -1, height = -1, depth = -1;
  ASSERT_TRUE(server->CallServerEntry312(&logo, &width, &height, &depth, 0));
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(std::vector<int32_t>({width, height, depth}), std::vector<int32_t>({4, 4, 24}));
  const auto* rgb = static_cast<const unsigned char*>(logo);
  EXPECT_EQ(std::vector<unsigned char>(rgb + 15 * 3, rgb + 16 * 3), std::vector<unsigned char>({255, 0, 0}));
  EXPECT_FALSE(server->CallServerEntry312(&logo, &width, &height, &depth, 1));
  EXPECT_FALSE(server->CallServerEntry312(nullptr, &width, &height, &depth, 0));
  // The look-up by context and key: the selector as the first value.
  ASSERT_NE(server->GetLocaleResource(), nullptr);
  const std::vector<String> texts = server->GetLocaleResource()->GetStrings({L"ZQTabMedia"}, {L"Tab5"});
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], L"5-bank tab stock");
  Remove(index);
}

TEST_F(OnlineServer, ARemovedServersDataNeverReachesItsReusedSlot) {
  DemoCopy demo("192.168.10.69");
  Table t(25);
  Session s;
  uint64_t index = 0;
  ASSERT_NE(StartServer(demo, SDM_FLAG_FILES | SDM_FLAG_INSTALLABLE, t, s, index), nullptr);
  Remove(index);
  // Another host session takes the slot; the ended server's data changes.
  Table other(25);
  const uint64_t reused = Add(other.table);
  ASSERT_EQ(reused, index);
  QVServer* next = GetServerManager().GetServer(reused);
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(zqsdm::TableEntry<zqsdm::kSlotRefreshServerData>(t.table)(s.handle), 0);
  std::lock_guard<std::recursive_mutex> guard(GetCtrlData().Lock());
  EXPECT_TRUE(next->GetServerDataText().empty());
  GetServerManager().RemoveServer(reused);
}

}  // namespace
