// Threads: blocking requests on their callers' threads while the queue thread
// disconnects the server, and release workers that outlive their call.
#include <atomic>
#include <future>
#include <thread>

#include "tests/support/TestEnv.h"

#include "tests/serveradapter/AdapterHarness.h"

using namespace adaptertest;

namespace {

// Calls the adapter from several threads at once and checks the codes, and afterwards the
// subscriptions, sessions and connections left at the library. Threads that can fail a test count
// their failures in atomics, which the test thread checks after joining them. Overlap is arranged
// and not left to chance: by waiting for a number of requests, by making library calls take
// longer, or by a callback that blocks until it is released. Several tests end with a disconnect,
// since that is where what the threads opened must be given back.
class Concurrency : public AdapterTest {};

// Four threads each repeat a different request while the test thread disconnects. Until the
// disconnect has returned a request may succeed or find no data source; after that only the second
// is right.
TEST_F(Concurrency, RequestsHoldTheirTicketWhileTheDisconnectRuns) {
  ASSERT_EQ(Connected(), 0);
  std::atomic<bool> stop{false};
  std::atomic<int> before{0}, after{0}, unexpected{0};
  std::atomic<bool> disconnected{false};
  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i)
    callers.emplace_back([&, i] {
      while (!stop) {
        // Read before the request is made. A request that began before the disconnect ended may
        // still succeed, so only one that starts with the flag set is held to the stricter rule.
        bool gone = disconnected.load();
        String text;
        bool flag = false;
        int r = 0;
        switch (i) {
          case 0: r = comm->LookupContextString(kDemo, 0, "ZQTabMedia", "Tab5", text); break;
          case 1: r = comm->GetZQNServerNum(kDemo, text); break;
          case 2: r = comm->GetOptionalPaperSize(kDemo, flag); break;
          // This call answers with a bool, mapped here to the two codes the checks below
          // understand.
          default: r = comm->IsServerReady(kDemo) ? 0 : AP_ERROR_DATA_SOURCE_NOT_FOUND; break;
        }
        // These two results are not checked; the calls only have to withstand the disconnect
        // running beside them.
        comm->GetEncodingNumber(kDemo);
        comm->GetLanguage(kDemo);
        if (r != 0 && r != AP_ERROR_DATA_SOURCE_NOT_FOUND) ++unexpected;
        if (gone) {
          if (r != AP_ERROR_DATA_SOURCE_NOT_FOUND) ++unexpected;
          // The counter is shared by all threads and this return ends their loops: the thread that
          // reaches 201 leaves first, the others at 202, 203 and 204.
          if (++after > 200) return;
        } else {
          ++before;
        }
      }
    });
  while (before.load() < 100) std::this_thread::yield();
  CUserRequest r;
  r.dataSource = kDemo;
  EXPECT_EQ(comm->Disconnect(r), 0);
  // Set only after Disconnect has returned, which is what lets the callers demand a failure from
  // then on.
  disconnected = true;
  for (auto& t : callers) t.join();
  stop = true;
  EXPECT_EQ(unexpected.load(), 0);
  EXPECT_FALSE(comm->FindTicket(kDemo));
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
}

TEST_F(Concurrency, SubscriptionsAndPreviewsMayRunWhileTheConnectionIsMade) {
  qvtest::TempDir folder;
  const String preview = folder.File("p.jpg");
  std::atomic<bool> connected{false};
  std::atomic<int> rounds{0};
  // The plus sign turns the lambda, which captures nothing, into a plain function pointer that can
  // serve as a callback.
  auto ignore = +[](const void*, void*) {};
  // Results are ignored because calls made before the connection is up may fail. The loop counter
  // only grows once connected is set, so about 50 rounds also run against the finished connection.
  std::thread reader([&] {
    // Until the connection is up, and a while after it.
    for (int after = 0; after < 50; after += connected ? 1 : 0) {
      comm->SubscribeUtilityEvents(kDemo, ignore, nullptr);
      int rotation = 0;
      comm->DownloadPreview(kDemo, "1001", 0, preview, rotation);
      comm->GetEncodingNumber(kDemo);
      ++rounds;
    }
  });
  // Not a fatal check: returning here would destroy a thread that has not been joined, which ends
  // the whole program.
  EXPECT_EQ(Connected(), 0);
  connected = true;
  reader.join();
  EXPECT_GT(rounds.load(), 0);
  // What the reader subscribed ends with the connection.
  CUserRequest r;
  r.dataSource = kDemo;
  EXPECT_EQ(comm->Disconnect(r), 0);
  EXPECT_EQ(corvane_ctl_subscriptions(kDemo, 0), 0);
}

TEST_F(Concurrency, EventsReachTheDataManagerFromTheLibrarysThread) {
  ASSERT_EQ(Connected(), 0);
  // The return value is the number of subscriptions the event reached: 1 while connected, and 0
  // for the same event after the disconnect below.
  EXPECT_EQ(corvane_ctl_post_event(kDemo, CORVANE_EVENT_DEVICE, 0, 51, "Paper low", "Press2"), 1);
  EXPECT_EQ(corvane_ctl_post_event(kDemo, CORVANE_EVENT_SERVER, 0, 0, "", ""), 1);
  // Events are delivered on the library's own thread, so the data manager may be read only after
  // this wait.
  corvane_ctl_wait_events();
  CDataSourceUserInfo info;
  ASSERT_EQ(CDataMgr::Instance()->GetServerUserInfo(kDemo, info), 0);
  ASSERT_EQ(info.devices.size(), 3u);
  EXPECT_EQ(info.devices[1].texts[1], "Paper low");
  // The server event was posted with empty texts, yet the version is still there.
  EXPECT_EQ(info.serverInfo.texts[1], "5.2.0");
  // After the disconnect no event reaches a subscription.
  CUserRequest r;
  r.dataSource = kDemo;
  ASSERT_EQ(comm->Disconnect(r), 0);
  EXPECT_EQ(corvane_ctl_post_event(kDemo, CORVANE_EVENT_DEVICE, 0, 51, "late", "Press2"), 0);
}

// Goes through the application processor instead of calling the adapter directly. State 2 is a
// connected server and 4 a disconnected one.
TEST_F(Concurrency, TheProcessorConnectsAndDisconnectsThroughTheAdapter) {
  ScratchServer s("10.9.0.1", ServerJson({DeviceJson("D")}));
  Source(s.Name());
  CApplicationProcessor* processor = CApplicationProcessor::Instance();
  ASSERT_EQ(processor->ConnectServer(s.Name(), "admin", "secret", true), 0) << CallLog();
  EXPECT_EQ(State(s.Name()), 2);
  EXPECT_TRUE(processor->TestServerReady(s.Name()));
  CDataSourceUserInfo info;
  ASSERT_EQ(processor->GetServerUserInfo(s.Name(), info), 0);
  EXPECT_EQ(info.devices.size(), 1u);
  EXPECT_EQ(processor->DisconnectServer(s.Name(), true), 0);
  EXPECT_EQ(State(s.Name()), 4);
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
  // The password given to ConnectServer must not appear anywhere in the call log.
  EXPECT_EQ(CallLog().find("secret"), std::string::npos);
}

TEST_F(Concurrency, LookupsWhileTheConnectStepsFillTheTicket) {
  // Library calls need three polls to finish, which stretches the connect and gives the lookups
  // more half-filled states to meet.
  corvane_ctl_set_ticket_polls(3);
  comm->SetServiceFlags(kAllServices);
  auto r = ConnectRequest(kDemo);
  std::atomic<bool> connected{false};
  // The flag is set whatever the result, so a failed connect also ends the lookup loop; the result
  // itself is checked after the join.
  std::thread connect([&] {
    RunConnect(*r);
    connected = true;
  });
  long lookups = 0;
  // Bounded: the connect ends after a fixed number of steps.
  for (long i = 0; i < 2000000 && !connected.load(); ++i) {
    String text;
    comm->GetKeyOptionDisplayString(kDemo, 2, "ZQTabMedia", "Tab5", text);
    comm->GetLocalString(kDemo, "Ready", text);
    String name = comm->GetFontEncodingName(kDemo);
    // Asked for before a ticket may exist, so the reference has to be usable without a connection
    // too.
    const wxMBConv& converter = comm->GetServerConverter(kDemo);
    String::FromNarrow("caf\xe9", 4, converter);
    comm->GetEncodingNumber(kDemo);
    // The ticket is missing until the connect has added it. The reference keeps it alive while its
    // sessions are counted.
    if (TicketRef t = comm->FindTicket(kDemo)) t->LocaleSessionCount();
    ++lookups;
  }
  connect.join();
  EXPECT_EQ(r->result.load(), 0) << CallLog();
  EXPECT_GT(lookups, 0);
  EXPECT_EQ(comm->FindTicket(kDemo)->LocaleSessionCount(), 3u);
}

void NoEvent(const void*, void*) {}

TEST_F(Concurrency, SubscriptionsFromSeveralThreadsAreAllEnded) {
  ASSERT_EQ(Connected(), 0);
  // Connecting may already have subscribed to server events, so the test measures the increase: 4
  // threads with 25 calls each add 100.
  int before = corvane_ctl_subscriptions(kDemo, CORVANE_EVENT_SERVER);
  std::vector<std::thread> callers;
  std::atomic<int> failed{0};
  for (int i = 0; i < 4; ++i)
    callers.emplace_back([&] {
      for (int k = 0; k < 25; ++k)
        if (comm->RegisterServerEventCallback(kDemo, &NoEvent, nullptr) != 0) ++failed;
    });
  for (auto& t : callers) t.join();
  EXPECT_EQ(failed.load(), 0);
  EXPECT_EQ(corvane_ctl_subscriptions(kDemo, CORVANE_EVENT_SERVER), before + 100);
  CUserRequest r;
  r.dataSource = kDemo;
  ASSERT_EQ(comm->Disconnect(r), 0);
  EXPECT_EQ(corvane_ctl_subscriptions(kDemo, 0), 0);
}

TEST_F(Concurrency, TheFileTransferSessionOpensOnce) {
  ASSERT_EQ(Connected(), 0);
  qvtest::TempDir dir;
  // Leaves out the connect, whose steps may open a file-transfer session of their own.
  corvane_ctl_clear_log();
  std::vector<std::thread> callers;
  std::atomic<int> failed{0};
  for (int i = 0; i < 4; ++i)
    callers.emplace_back([&, i] {
      int rotation = 0;
      // Each thread writes to its own file, so the shared session is the only thing they compete
      // for.
      String local = dir.File("preview" + std::to_string(i) + ".jpg");
      if (comm->DownloadPreview(kDemo, "1001", 0, local, rotation) != 0) ++failed;
    });
  for (auto& t : callers) t.join();
  EXPECT_EQ(failed.load(), 0) << CallLog();
  EXPECT_EQ(corvane_ctl_call_count("FT_openSession"), 1);
  CUserRequest r;
  r.dataSource = kDemo;
  ASSERT_EQ(comm->Disconnect(r), 0);
  EXPECT_EQ(corvane_ctl_open_sessions(), 0);
}

// A handshake between the test and a callback: entered and done are set by the callback, release
// by the test. It lives on the test's stack, so the callback must have ended before the test
// returns.
struct SlowCallback {
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};
  std::atomic<bool> done{false};
};

// Holds the library's thread until the test sets release, which keeps the subscription from being
// ended in the meantime.
void OnSlowEvent(const CorvaneDeviceEvent*, void* context) {
  auto* s = static_cast<SlowCallback*>(context);
  s->entered = true;
  while (!s->release) std::this_thread::yield();
  s->done = true;
}

// A blocked callback keeps the release worker busy beyond the call that started it. Destroying the
// adapter must then wait for that worker.
TEST_F(Concurrency, AReleaseWorkerStillRunningIsJoinedByTheAdapter) {
  // Opened directly at the library and not through the adapter, so the test has to close it itself
  // at the end.
  CorvaneConnection* h = nullptr;
  ASSERT_EQ(INIT_connectUTF8(kDemo, "admin", "demo-admin", "c", "k", "opd4", -1, -1, 20, -1, 0,
                             &h, 0),
            0);
  SlowCallback slow;
  std::unique_ptr<CorvaneTicket> holder(new CorvaneTicket());
  ASSERT_EQ(DEV_getEventsEx(h, &OnSlowEvent, &slow, holder.get(), 0), 0);
  // Kept only for comparing addresses; the object behind it passes to the release.
  CorvaneTicket* handedOver = holder.get();
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_DEVICE, 0, 0, "", "");
  while (!slow.entered) std::this_thread::yield();

  AdapterTimings timings;
  // With no waiting time ReleaseTicket returns while the worker is still blocked, and the caller
  // gets a fresh ticket whose call is 0.
  timings.releaseWait = std::chrono::milliseconds(0);
  comm->SetTimings(timings);
  EXPECT_EQ(comm->ReleaseTicket(holder, true), 0);
  ASSERT_TRUE(holder);
  EXPECT_NE(holder.get(), handedOver);
  EXPECT_EQ(holder->call, 0u);
  // The worker is still ending the subscription (its callback runs).
  EXPECT_FALSE(slow.done.load());
  // Must come before the reset below: the reset waits for the worker, which waits for this
  // callback.
  slow.release = true;
  comm.reset();  // joins the worker
  EXPECT_TRUE(slow.done.load());
  EXPECT_EQ(corvane_ctl_subscriptions(kDemo, CORVANE_EVENT_DEVICE), 0);
  INIT_disconnectFromServer(h, 0);
}

TEST_F(Concurrency, ADeferredReleaseThatFinishesAtOnceDoesNotWait) {
  std::unique_ptr<CorvaneTicket> holder(new CorvaneTicket());
  // The release waits for its worker at most this long; an idle ticket's
  // worker ends at once, so the call returns well before the deadline.
  AdapterTimings timings;
  // The wait below allows 30 seconds. A release that sat out its full 60 would miss it, and one
  // that notices the end of its worker returns far sooner.
  timings.releaseWait = std::chrono::seconds(60);
  comm->SetTimings(timings);
  // Declared after holder and so destroyed before it: should the check below fail, the future
  // still waits for the call before the ticket it uses goes away.
  auto release = std::async(std::launch::async, [&] { return comm->ReleaseTicket(holder, true); });
  ASSERT_EQ(release.wait_for(std::chrono::seconds(30)), std::future_status::ready)
      << "the release waited for a worker that had nothing to end";
  EXPECT_EQ(release.get(), 0);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->call, 0u);
  std::unique_ptr<CorvaneTicket> none;
  // An empty holder is accepted and counts as released.
  EXPECT_EQ(comm->ReleaseTicket(none, false), 0);
  EXPECT_EQ(corvane_ctl_call_count("NB_cancel_block_destroy"), 0);
}

}  // namespace
