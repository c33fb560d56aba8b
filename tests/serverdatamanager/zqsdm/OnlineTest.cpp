// Online sessions against the simulated server: the start with and without a
// status block, the files it downloads, repeated reads, polling on a clock the
// test drives, server events and the registration marks.
#include <wx/dir.h>

#include "tests/serverdatamanager/zqsdm/SdmTestEnv.h"
#include "framework/ApplicationProcessor.h"
#include "serverdatamanager/zqsdm/SDMFuncList.h"

using namespace sdmtest;
using namespace zqsdm;

namespace {

// Runs whole sessions against a simulated server, from SDMInitialize through reads, polls and
// events to the end of the session. Each test declares its server copy before its Session, so the
// session is destroyed first. Work on other threads is awaited with Finished, WaitFor or
// corvane_ctl_wait_events before its results are checked. The environment is registered by a
// static initialiser so that it is known before the tests run, and GoogleTest takes ownership of
// it.
const ::testing::Environment* const kFastProcessor = ::testing::AddGlobalTestEnvironment(new QuickProcessor);

class Online : public ServerTest {};

// Adds one to the int behind the context pointer. That int must outlive the start, which may call
// this from a later point than SDMInitialize's return.
void Count(SDMInitStatus* status) { ++*static_cast<int*>(status->context); }

TEST_F(Online, AStartDownloadsTheServersFilesAndHandsOutItsData) {
  DemoCopy server("192.168.10.31");
  SDMConnectParams p = Params(server.Address(), Folder(), SDM_FLAG_FILES | SDM_FLAG_PAPER_CATALOG);
  int completions = 0;
  SDMInitStatus status{};
  status.callback = &Count;
  status.context = &completions;
  Session s;
  // With a status block a return of 0 means only that the start is under way. The outcome arrives
  // in status, so nothing below may be read before Finished.
  ASSERT_EQ(SDMInitialize(&p, nullptr, &status, &s.handle), 0);
  ASSERT_TRUE(Finished(status));
  EXPECT_EQ(status.progress, 100);
  EXPECT_EQ(status.result, 0);
  EXPECT_EQ(completions, 1);

  QVChar16* xml = nullptr;
  ASSERT_EQ(SDMGetServerData(s.handle, &xml), 0);
  // The text is copied into a String first, because the next line gives the block back.
  String text = qvtext::FromUtf16(xml);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
  EXPECT_TRUE(text.StartsWith("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"));
  EXPECT_EQ(text.Find("demo-admin"), wxNOT_FOUND);  // no password leaves the library
  CSDMData record;
  ASSERT_EQ(ReadRecord(record, text), 0);
  EXPECT_EQ(record.m_szServer, server.Address());
  ASSERT_EQ(record.m_devices.size(), 3u);
  const wxString folder = m_temp.Path();
  for (const String& ppd : record.m_ppdLocations) {
    EXPECT_TRUE(ppd.StartsWith(folder + "/SDMTmp") && ppd.EndsWith(".ppd")) << ppd;
    EXPECT_TRUE(wxFileExists(ppd)) << ppd;
  }
  ASSERT_EQ(record.m_pddLocations.size(), 3u);
  EXPECT_TRUE(record.m_pddLocations[0].EndsWith(".pdd"));
  for (const auto* list : {&record.m_spclLocations, &record.m_uiconfLocations, &record.m_jobtagconfLocations,
                           &record.m_PCFavoriteLocations}) {
    ASSERT_EQ(list->size(), 3u);
    EXPECT_TRUE((*list)[0].StartsWith(folder + "/")) << (*list)[0];
    EXPECT_TRUE(wxFileExists((*list)[0])) << (*list)[0];
  }
  // The server address is part of the file name, which keeps the files of different servers apart
  // in one folder.
  EXPECT_EQ(record.m_uiconfLocations[0], folder + "/UIConfig_192.168.10.31.json");
  EXPECT_EQ(qvtest::ReadFile(record.m_jobtagconfLocations[0]), "{\"tags\": []}");
  EXPECT_FALSE(record.m_PCColumns.empty());  // the paper catalog's headers

  // Each state of the data is handed out once.
  EXPECT_EQ(SDMGetServerData(s.handle, &xml), SDM_NO_DATA);
  QVChar16* ip = nullptr;
  ASSERT_EQ(SDMGetServerIp(s.handle, &ip), 0);
  EXPECT_EQ(Utf8(ip), "192.168.10.31");
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&ip));
  QVChar16* info = nullptr;
  ASSERT_TRUE(SDMGetServerInfo(s.handle, 17, &info));
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&info));
  // A refused index returns false and leaves nothing to free, unlike index 17 above.
  EXPECT_FALSE(SDMGetServerInfo(s.handle, 19, &info));
  EXPECT_FALSE(SDMGetServerInfo(s.handle, 22, &info));

  EXPECT_EQ(SDMTerminate(s.handle), 0);
  // Clearing the handle keeps Session from holding on to one that has already been terminated.
  s.handle = nullptr;
  // The printer descriptions are removed with the session, so paths taken from the record are good
  // only while it is open.
  for (const String& ppd : record.m_ppdLocations) EXPECT_FALSE(wxFileExists(ppd)) << ppd;
}

TEST_F(Online, AStartWithoutAStatusBlockWaitsForItsResult) {
  DemoCopy server("192.168.10.32");
  SDMConnectParams p = Params(server.Address(), Folder(), 0);
  Session s;
  // Without a status block the call blocks until the connection is decided, so state 2 and the
  // data can be checked straight away.
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
  EXPECT_EQ(Adapter(s.handle)->State(), 2);
  QVChar16* xml = nullptr;
  ASSERT_EQ(SDMGetServerData(s.handle, &xml), 0);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
}

TEST_F(Online, AFailedStartReleasesItsWaiterAndRequestsAnswerFailure) {
  // No server answers at this address.
  SDMConnectParams p = Params("192.168.250.250", Folder(), SDM_FLAG_FILES);
  Session blocking;
  // The handle is filled in even though the start fails. The state, 3, and later requests are
  // still answered through it, and it still has to be released.
  EXPECT_NE(SDMInitialize(&p, nullptr, nullptr, &blocking.handle), 0);
  EXPECT_EQ(Adapter(blocking.handle)->State(), 3);
  QVChar16* xml = nullptr;
  EXPECT_EQ(SDMGetServerData(blocking.handle, &xml), SDM_INIT_FAILED);

  int completions = 0;
  SDMInitStatus status{};
  status.callback = &Count;
  status.context = &completions;
  Session s;
  // The same unreachable address returns 0 here, because the failure is known only later and is
  // reported through status.
  ASSERT_EQ(SDMInitialize(&p, nullptr, &status, &s.handle), 0);
  ASSERT_TRUE(Finished(status));
  // Progress -1 together with a non-zero result marks a failed start, and the callback still comes
  // exactly once.
  EXPECT_EQ(status.progress, -1);
  EXPECT_NE(status.result, 0);
  EXPECT_EQ(completions, 1);
}

TEST_F(Online, PollsComeEveryFiftySecondsOfTheClockUntilTheServerEndsThem) {
  auto clock = std::make_shared<ManualClock>();
  // The clock has to be in place before the session starts, so that the polling thread waits on it
  // and not on real time.
  SetPollClock(clock);
  DemoCopy server("192.168.10.33");
  SDMConnectParams p = Params(server.Address(), Folder(), SDM_FLAG_POLL | SDM_FLAG_TRAYS);
  Table t(25);
  SDMFuncList* table = t.table;
  Session s;
  SDMInitStatus status{};
  ASSERT_EQ(SDMInitialize(&p, table, &status, &s.handle), 0);
  ASSERT_TRUE(Finished(status));
  ASSERT_EQ(status.progress, 100);

  // The callback runs on the polling thread while the test reads the list, so both sides take the
  // lock.
  struct Seen {
    std::mutex lock;
    std::vector<std::string> texts;
  } seen;
  // The unary plus turns the lambda into a plain function pointer that can be cast to an integer.
  // It works only without captures, so the state travels through context.
  auto callback = +[](void* context, const QVChar16* text) -> int32_t {
    Seen* s = static_cast<Seen*>(context);
    std::lock_guard<std::mutex> guard(s->lock);
    s->texts.push_back(Utf8(text));
    return 0;
  };
  auto setNotify = TableEntry<kSlotSetNotifyCallback>(table);
  ASSERT_EQ(setNotify(s.handle, reinterpret_cast<uint64_t>(callback), reinterpret_cast<uint64_t>(&seen)), 0);
  auto count = [&] {
    std::lock_guard<std::mutex> guard(seen.lock);
    return seen.texts.size();
  };

  // Just short of fifty seconds: the thread waits for its last step, no poll yet.
  ASSERT_TRUE(WaitFor([&] { return clock->WaiterAhead(); }));
  // 49950 ms now and 50 ms further down add up to exactly the 50000 ms interval.
  clock->Advance(std::chrono::milliseconds(49950));
  ASSERT_TRUE(WaitFor([&] { return clock->WaiterAhead(); }));
  // A condition that is never true makes this a fixed pause of 100 ms in real time, long enough
  // for a poll that came too early to show up.
  WaitFor([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(count(), 0u);
  clock->Advance(std::chrono::milliseconds(50));
  ASSERT_TRUE(WaitFor([&] { return count() == 1; }));
  {
    std::lock_guard<std::mutex> guard(seen.lock);
    EXPECT_NE(seen.texts[0].find("<TrayInfo>"), std::string::npos);
    EXPECT_NE(seen.texts[0].find("encoding=\"UTF-16\""), std::string::npos);
  }
  clock->Advance(std::chrono::seconds(50));
  ASSERT_TRUE(WaitFor([&] { return count() == 2; }));

  // A server event of kind 7 ends polling: no further poll arrives.
  ASSERT_EQ(Adapter(s.handle)->RegisterServerEvents(server.Address()), 0);
  // The event reaches the session only because of the registration just above; the post must find
  // at least one receiver.
  ASSERT_GE(corvane_ctl_post_event(server.Address().c_str(), CORVANE_EVENT_SERVER, 7, 0, "", ""), 1);
  // Delivery has to finish before the clock moves, or a poll could still slip in ahead of the end
  // of polling.
  corvane_ctl_wait_events();
  // Three full intervals would bring the count to 5 if polling were still running.
  for (int i = 0; i < 3; ++i) clock->Advance(std::chrono::seconds(50));
  WaitFor([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(count(), 2u);
}

TEST_F(Online, NewDataStaysMarkedUntilItIsDelivered) {
  DemoCopy server("192.168.10.34");
  SDMConnectParams p = Params(server.Address(), Folder(), 0);
  Table t(25);
  SDMFuncList* table = t.table;
  Session s;
  ASSERT_EQ(SDMInitialize(&p, table, nullptr, &s.handle), 0);
  QVChar16* xml = nullptr;
  ASSERT_EQ(SDMGetServerData(s.handle, &xml), 0);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
  // A refresh without a callback must leave the new data for the next read.
  auto refresh = TableEntry<kSlotRefreshServerData>(table);
  ASSERT_EQ(refresh(s.handle), 0);
  ASSERT_EQ(SDMGetServerData(s.handle, &xml), 0);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
  EXPECT_EQ(SDMGetServerData(s.handle, &xml), SDM_NO_DATA);
  // A copy that cannot be made is not counted as delivered either.
  ASSERT_EQ(refresh(s.handle), 0);
  SDMFailAllocationsAfter(0);
  EXPECT_EQ(SDMGetServerData(s.handle, &xml), SDM_OUT_OF_MEMORY);
  // With allocation working again, the next read must return the very data the failed read could
  // not copy.
  SDMFailAllocationsAfter(-1);
  ASSERT_EQ(SDMGetServerData(s.handle, &xml), 0);
  SDMFreeMemory(s.handle, reinterpret_cast<void**>(&xml));
}

TEST_F(Online, RegistrationsAreMarkedOnlyWhenTheyWereMade) {
  DemoCopy server("192.168.10.35");
  SDMConnectParams p = Params(server.Address(), Folder(), 0);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
  CSDMToAP* adapter = Adapter(s.handle);
  // The failure is used up by one call, so the second registration goes through.
  corvane_ctl_fail_call("SERVER_getEventsEx", -12, 1, 0);
  EXPECT_NE(adapter->RegisterServerEvents(server.Address()), 0);
  // The count is taken after the failed attempt, so before + 1 stands for the retry alone. The
  // third registration returns 0 without asking the server.
  int before = corvane_ctl_call_count("SERVER_getEventsEx");
  EXPECT_EQ(adapter->RegisterServerEvents(server.Address()), 0);
  EXPECT_EQ(corvane_ctl_call_count("SERVER_getEventsEx"), before + 1);
  EXPECT_EQ(adapter->RegisterServerEvents(server.Address()), 0);
  EXPECT_EQ(corvane_ctl_call_count("SERVER_getEventsEx"), before + 1);  // once registered, never again
}

TEST_F(Online, ValidatingAPrintServerUserGivesRightsOnlyAfterItsPassword) {
  DemoCopy server("192.168.10.36");
  SDMConnectParams p = Params(server.Address(), Folder(), 0);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
  CSDMToAP* adapter = Adapter(s.handle);
  std::u16string user = U("operator"), right = U("demo-operator"), wrong = U("nope"), empty = U("");
  // Starting at -1 tells a written 0 or 1 apart from an output that was never touched.
  int32_t rights = -1;
  EXPECT_EQ(adapter->ValidateUser(1, user.c_str(), right.c_str(), &rights), 0);
  EXPECT_EQ(rights, 1);
  EXPECT_NE(adapter->ValidateUser(1, user.c_str(), wrong.c_str(), &rights), 0);
  // The 1 from the successful call is still in the variable, so this proves that a refusal
  // overwrites it with 0.
  EXPECT_EQ(rights, 0);
  EXPECT_NE(adapter->ValidateUser(1, user.c_str(), empty.c_str(), &rights), 0);
  EXPECT_EQ(rights, 0);
  // Without the password check nothing is granted.
  EXPECT_NE(adapter->ValidateUser(0, user.c_str(), right.c_str(), &rights), 0);
  EXPECT_EQ(rights, 0);
}

}  // namespace

namespace {

TEST_F(Online, ALostConnectionPostsTheNoticeToTheEventLoop) {
  DemoCopy server("192.168.10.37");
  SDMConnectParams p = Params(server.Address(), Folder(), 0);
  Table t(25);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, t.table, nullptr, &s.handle), 0);
  std::atomic<int> notices{0};
  std::atomic<bool> onMainThread{false};
  SetConnectionLostNotice([&] {
    // The thread flag is stored before the counter goes up, so whoever sees a notice also sees the
    // matching flag.
    onMainThread = wxIsMainThread();
    ++notices;
  });
  auto start = TableEntry<kSlotStartMonitoring>(t.table);
  ASSERT_EQ(start(s.handle), 0);
  ASSERT_EQ(start(s.handle), 0);  // monitoring once
  corvane_ctl_drop_connection(server.Address().c_str(), -9);
  corvane_ctl_wait_events();
  // The number of notices for one lost connection is left open; one is enough.
  EXPECT_TRUE(WaitFor([&] { return notices.load() >= 1; }));
  EXPECT_TRUE(onMainThread.load());
  // The notice captures local variables by reference, so it must be removed before they go out of
  // scope.
  SetConnectionLostNotice(nullptr);
}

TEST_F(Online, ATagsNotificationRefreshesTheJobTagFileInTheBackground) {
  DemoCopy server("192.168.10.38");
  SDMConnectParams p = Params(server.Address(), Folder(), SDM_FLAG_FILES);
  Session s;
  ASSERT_EQ(SDMInitialize(&p, nullptr, nullptr, &s.handle), 0);
  CSDMToAP* adapter = Adapter(s.handle);
  const wxString local = m_temp.File("JobTag_192.168.10.38.json");
  // The start has already downloaded the old content. This baseline ties the later change to the
  // notification.
  ASSERT_EQ(qvtest::ReadFile(local), "{\"tags\": []}");
  // The server's file changes before the event is posted, because the event carries only the name
  // "Tags" and the refresh reads the content from the server.
  server.Write("files/not-scsi0/OPD/TagsInfo", "{\"tags\": [\"new\"]}");
  ASSERT_EQ(adapter->SubscribeUtilityEvents(server.Address()), 0);
  ASSERT_GE(corvane_ctl_post_event(server.Address().c_str(), CORVANE_EVENT_UTILITY, 0, 0, "Tags", ""), 1);
  corvane_ctl_wait_events();
  EXPECT_TRUE(WaitFor([&] { return qvtest::ReadFile(local) == "{\"tags\": [\"new\"]}"; }));
  // Other texts (and other letter case) start nothing.
  adapter->OnUtilityEvent("tags");
  // A null text has to be tolerated and counts as no match.
  adapter->OnUtilityEvent(nullptr);
}

}  // namespace
