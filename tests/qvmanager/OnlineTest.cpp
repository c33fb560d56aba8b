// End to end against the simulated demo server: the manager adds a server for
// a table that the server data manager filled, the start-up reads the server
// data through it and builds one settings model per device, and a poll's
// server data reaches the server record and its models.
#include <gtest/gtest.h>

#include <mutex>

#include "framework/ApplicationProcessor.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/dllapi1_1/QVCtrlData.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "qvmanager/OnlineServerEnv.h"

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
  EXPECT_TRUE(server->GetCorvaneServerHandle(&handle, 0, 0));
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

}  // namespace
