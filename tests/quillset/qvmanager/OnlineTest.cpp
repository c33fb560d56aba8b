// End to end against the simulated demo server: the manager adds a server for
// a table that the server data manager filled, the start-up reads the server
// data through it and builds one settings model per device, a poll's server
// data reaches the server record and its models, and the constraint question
// is answered about the jobs a host hands in.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "framework/ApplicationProcessor.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQTrayInfo.h"
#include "quillset/qvmanager/JobManager.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/registry/QVCtrlData.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "quillset/qvmanager/QVUIManager.h"
#include "quillset/qvmanager/TolvaLocaleResource.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"
#include "serverdatamanager/zqsdm/SDMEntries.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"
#include "tests/quillset/qvmanager/OnlineServerEnv.h"
#include "tests/support/HostJob.h"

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

// The constraint question without a window, about the jobs a driver host
// hands in (QV1_1SetJobKeyValues: the description's defaults, the driver's
// settings and the host's own), as the exports ask it.
class ConstraintQuestion : public OnlineServer {
 protected:
  // Job 0 on transparencies, job 1 on plain paper, job 2 on heavy plain
  // paper, job 3 without a media setting.
  QVServer* Start(const std::string& address) {
    m_demo = std::make_unique<DemoCopy>(address);
    QVServer* server =
        StartServer(*m_demo, SDM_FLAG_FILES | SDM_FLAG_DYNAMIC | SDM_FLAG_INSTALLABLE | SDM_FLAG_TRAYS, m_table,
                    m_session, m_index);
    if (!server) return nullptr;
    for (const qvtest::TextPairs& own : {qvtest::TextPairs{{"ZQMediaType", "Transparency"}},
                                         qvtest::TextPairs{{"ZQMediaType", "Plain"}},
                                         qvtest::TextPairs{{"ZQMediaWeight", "177-300"}}}) {
      qvtest::TextPairs settings = qvtest::DemoDriverSettings();
      settings.insert(settings.end(), own.begin(), own.end());
      KeyValueArray* pairs = nullptr;
      qvmgr::KeyValueVectorToSdmArray(qvtest::ToKeyValues(qvtest::HostJob(qvtest::DemoDescription(), settings)),
                                      &pairs);
      server->AddJob(GetCtrlData().FindFreeSessionSlot(), pairs, nullptr);
      zqsdm::SDMFreeTyped(pairs);
    }
    // A job that names only some settings.
    KeyValueArray* pairs = nullptr;
    qvmgr::KeyValueVectorToSdmArray(
        qvtest::ToKeyValues({{"ID", "job-4"}, {"title", "Letter"}, {"ZQDuplex", "None"}}), &pairs);
    server->AddJob(GetCtrlData().FindFreeSessionSlot(), pairs, nullptr);
    zqsdm::SDMFreeTyped(pairs);
    EXPECT_EQ(server->Jobs().size(), 4u);
    return server;
  }
  void TearDown() override {
    if (m_index) Remove(m_index);
    OnlineServer::TearDown();
  }
  // The registry's answer with the window flag clear.
  int Ask(int hostMode, const char* key, const char* option, int job) {
    std::lock_guard<std::recursive_mutex> guard(GetCtrlData().Lock());
    std::u16string k = U(key), o = U(option);
    QVChar16* pair[2] = {k.data(), o.data()};
    return GetCtrlData().IsKeyValueConstrained(m_index, nullptr, &hostMode, pair, job, false);
  }

  std::unique_ptr<DemoCopy> m_demo;
  Table m_table{25};
  Session m_session;
  uint64_t m_index = 0;
};

TEST_F(ConstraintQuestion, EveryHostKindAsksAboutTheJobsOwnValues) {
  QVServer* server = Start("192.168.10.71");
  ASSERT_NE(server, nullptr);
  ZQControlInfo* model = server->GetControlInfos()[0];
  struct Row {
    const char* key;
    const char* option;
    int job;
    int answer;
  };
  // In this order: a job's question after another job's finds none of the
  // other job's values.
  const Row rows[] = {
      {"ZQMediaWeight", "177-300", 0, 1},
      {"*ZQMediaWeight", "177-300", 0, 1},
      {"ZQMediaWeight", "177-300", 1, 0},
      {"*ZQMediaWeight", "177-300", 1, 0},
      {"ZQMediaWeight", "60-90", 0, 0},
      {"ZQDuplex", "DuplexTumble", 0, 1},
      {"ZQDuplex", "DuplexTumble", 1, 0},
      {"ZQMediaType", "Transparency", 2, 1},
      {"*ZQMediaType", "Transparency", 1, 0},
      {"ZQMediaType", "Gloss", 2, 0},
      {"ZQMediaWeight", "177-300", 0, 1},
      {"ZQMediaWeight", "177-300", 3, 0},
      {"ZQMediaWeight", "177-300", 0, 1},
      {"ZQMediaWeight", "177-300", -1, 0},
      {"ZQMediaWeight", "177-300", 4, 0},
      {"NoSuchKey", "177-300", 0, 0},
  };
  // Host modes of every kind: OPD 0, OPD 4, Driver, DW, VP, DorAZ, Profiler,
  // ServerPreset, ServerPresetExplicit, VP's variant, OPD 9 and VKR.
  for (int mode : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11, 12}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << "host mode " << mode << ", job " << row.job << ", " << row.key << " "
                                      << row.option);
      EXPECT_EQ(Ask(mode, row.key, row.option, row.job), row.answer);
      // The model is left for the next session: no selection, no job's values.
      std::lock_guard<std::recursive_mutex> guard(GetCtrlData().Lock());
      EXPECT_TRUE(model->GetSelectedJobList().empty());
      EXPECT_TRUE(model->GetMergedJobs().empty());
      String type;
      model->GetCurrentValue(L"*ZQMediaType", type);
      EXPECT_NE(type, L"Transparency");
    }
  }
}

// A session edits the model's jobs (they are its jobs, selected and merged):
// the question reads the job's values there, loads nothing, and the session
// keeps its selection, its merged jobs and its values.
TEST_F(ConstraintQuestion, ASessionsJobsAreAskedAboutInPlace) {
  QVServer* server = Start("192.168.10.72");
  ASSERT_NE(server, nullptr);
  std::lock_guard<std::recursive_mutex> guard(GetCtrlData().Lock());
  ZQControlInfo* model = server->GetControlInfos()[0];
  JobManager session(model, kHostDriver);
  session.Jobs() = server->Jobs();
  for (std::size_t i = 0; i < server->Jobs().size(); ++i) model->AddJob();
  session.LoadAllJobs(server->GetDeviceDefaults(0), false);
  model->SetSelectedJobs({1, 2});
  model->MergeSelectedJobValues();
  const std::vector<int> selected = model->GetSelectedJobList();
  ASSERT_EQ(selected, (std::vector<int>{1, 2}));
  String shownType, shownWeight;
  model->GetCurrentValue(L"*ZQMediaType", shownType);
  model->GetCurrentValue(L"*ZQMediaWeight", shownWeight);
  for (int mode : {3, 5}) {  // Driver and VP
    SCOPED_TRACE(mode);
    EXPECT_EQ(Ask(mode, "ZQMediaWeight", "177-300", 0), 1);
    EXPECT_EQ(Ask(mode, "ZQMediaWeight", "177-300", 1), 0);
    EXPECT_EQ(Ask(mode, "*ZQMediaType", "Transparency", 2), 1);
    EXPECT_EQ(Ask(mode, "ZQMediaType", "Transparency", 1), 0);
    EXPECT_EQ(model->GetSelectedJobList(), selected);
    EXPECT_EQ(model->GetMergedJobs(), selected);
    StringPair type(L"*ZQMediaType");
    model->GetJobValue(0, type);
    EXPECT_EQ(type.value, L"Transparency");
    String now;
    model->GetCurrentValue(L"*ZQMediaType", now);
    EXPECT_EQ(now, shownType);
    model->GetCurrentValue(L"*ZQMediaWeight", now);
    EXPECT_EQ(now, shownWeight);
  }
}

}  // namespace
