// Events from foreign threads while requests run: the data-source manager's
// map, records and text pool, the job stores and the queues are reached from
// every side at once. Run under ThreadSanitizer too.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "framework/EventRecords.h"
#include "tests/framework/ProcessorFixture.h"
#include "framework/ResultCodes.h"

namespace fake {
namespace {

constexpr int kServers = 3;
constexpr int kRounds = 150;

std::string ServerName(int i) { return "server" + std::to_string(i); }

struct Holders {
  CEventHandlerHolder* job = nullptr;
  CEventHandlerHolder* device = nullptr;
  CEventHandlerHolder* server = nullptr;
  CEventHandlerHolder* summary = nullptr;
  ~Holders() {
    delete job;
    delete device;
    delete server;
    delete summary;
  }
};

// One client-library event thread of one server.
void DeliverEvents(int server, Holders& h, std::atomic<bool>& go) {
  while (!go.load()) std::this_thread::yield();
  CDataMgr* dm = CDataMgr::Instance();
  std::string name = ServerName(server);
  const char* source = name.c_str();
  char* names[] = {const_cast<char*>("status"), const_cast<char*>("title")};
  char* values[] = {const_cast<char*>("printing"), const_cast<char*>("T")};
  CorvaneKeyList list{names, values, nullptr, nullptr, 2};
  DeviceReference engine{"Engine1"};
  for (int i = 0; i < kRounds; ++i) {
    std::string id = std::to_string(i);
    JobEventRecord job{};
    job.type = 0;
    job.jobId = id.c_str();
    job.attributes = &list;
    job.dataSource = &source;
    dm->OnJobEvent(&job, h.job);
    job.type = 3;
    dm->OnJobEvent(&job, h.job);
    if (i % 2) {
      job.type = 2;
      dm->OnJobEvent(&job, h.job);
    }
    std::string text = "tray " + id;
    DeviceEventRecord device{i % 2 ? 51 : 52, 0, text.c_str(), &engine};
    dm->OnDeviceEvent(&device, h.device);
    RipBlock rip{1, 1, "rip0", static_cast<uint32_t>(i), 0, "t"};
    ServerInfoBlock info{{source, "v", "", "", ""}, {1, 2, 3, 4}, {5, 6}};
    ServerEventRecord serverEvent{i % 4 == 0 ? 0 : 3, 0, &info, &rip};
    dm->OnServerEvent(&serverEvent, h.server);
    JobSummaryEntry1 entry{{"a", "b", "c"}};
    JobSummaryEventRecord summary{&entry, nullptr, nullptr, nullptr, {1, 0, 0, 0}};
    dm->OnJobSummaryEvent(&summary, h.summary);
    dm->InternText(String("pooled ") + String(id));
    if (i % 10 == 0) dm->OnServerNotification("unrelated-server");
  }
}

TEST_F(ProcessorTest, EventsFromForeignThreadsWhileRequestsRun) {
  ASSERT_EQ(Init(1 | kOptionQueueUpdates), 0);
  EventSink jobs, data;
  Subscribe(jobs, kEventJobs);
  Subscribe(data, kEventServerData);
  CDataMgr* dm = CDataMgr::Instance();
  Holders holders[kServers];
  for (int s = 0; s < kServers; ++s) {
    Connect(ServerName(s));
    ASSERT_EQ(dm->CreateJobEventHandler(ServerName(s), &holders[s].job), 0);
    ASSERT_EQ(dm->CreateDeviceEventHandler(ServerName(s), &holders[s].device), 0);
    ASSERT_EQ(dm->CreateServerEventHandler(ServerName(s), &holders[s].server), 0);
    ASSERT_EQ(dm->CreateJobSummaryEventHandler(ServerName(s), &holders[s].summary), 0);
  }

  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int s = 0; s < kServers; ++s)
    threads.emplace_back(DeliverEvents, s, std::ref(holders[s]), std::ref(go));
  go = true;

  // Meanwhile: requests through the queue, copies of records, job lists, and
  // servers coming and going.
  for (int i = 0; i < 20; ++i) {
    String server = ServerName(i % kServers);
    EXPECT_EQ(processor->GetDeviceKeys(server, static_cast<uint64_t>(i), true), 0);
    String answer;
    EXPECT_EQ(processor->ReadDisplayStringFromDataSrc(server, "c", "k", answer), 0);
    CDataSourceUserInfo info;
    EXPECT_EQ(processor->GetServerUserInfo(server, info), 0);
    EXPECT_EQ(info.devices.size(), 1u);
    std::vector<std::vector<String>> rows;
    CJobListView view{"title", "ViewTypeAll", true};
    dm->Jobs().GetJobList("", {"title", "status"}, rows, view);
    String extra = "extra" + IntToString(i);
    ASSERT_EQ(dm->AddDataSource(extra), 0);
    EXPECT_EQ(processor->ConnectServer(extra, "u", "p", true), 0);
    EXPECT_EQ(processor->DisconnectServer(extra, true), 0);
    EXPECT_EQ(dm->RemoveDataSource(extra), 0);
  }
  for (std::thread& t : threads) t.join();

  for (int s = 0; s < kServers; ++s) {
    EXPECT_EQ(dm->Jobs().CountJobs(ServerName(s)), kRounds / 2) << "odd jobs were removed";
    CDataSourceUserInfo info;
    ASSERT_EQ(dm->GetServerUserInfo(ServerName(s), info), 0);
    ASSERT_EQ(info.rips.size(), 1u);
    EXPECT_EQ(info.rips[0].number, static_cast<uint32_t>(kRounds - 1));
    ASSERT_TRUE(info.jobSummary);
    EXPECT_EQ(info.jobSummary->first.size(), 1u);
  }
  EXPECT_TRUE(jobs.Wait(1));
  EXPECT_TRUE(data.Wait(1));
}

}  // namespace
}  // namespace fake
