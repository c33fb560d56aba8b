// Non-blocking tickets, fault injection, lost connections and events that
// arrive on the library's own thread.
#include <atomic>
#include <mutex>
#include <thread>

#include "tests/platform/corvane/CorvaneTestEnv.h"
#include "corvane/zqnm.h"

using namespace corvanetest;

namespace {

class Tickets : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    h = Connect();
    ASSERT_NE(h, nullptr);
  }
  void TearDown() override {
    if (h) INIT_disconnectFromServer(h, 0);
    EXPECT_EQ(corvane_ctl_held_tickets(), 0);
    StandInTest::TearDown();
  }
  CorvaneConnection* h = nullptr;
};

TEST_F(Tickets, ProgressMovesPerPollAndOutputsArriveAtTheEnd) {
  corvane_ctl_set_ticket_polls(4);
  CorvaneTicket t{};
  int32_t count = -1;
  ASSERT_EQ(DEV_getNumDevices(h, &count, &t, 0), 0);
  EXPECT_NE(t.call, 0u);
  float pct = 0;
  int32_t r = 0;
  for (float expected : {25.f, 50.f, 75.f}) {
    ASSERT_EQ(NB_checkTicket(&t, &pct, 0, &r), 0);
    EXPECT_EQ(r, CORVANE_E_IN_PROGRESS);
    EXPECT_FLOAT_EQ(pct, expected);
    EXPECT_EQ(count, -1) << "written before the ticket finished";
  }
  ASSERT_EQ(NB_checkTicket(&t, &pct, 0, &r), 0);
  EXPECT_EQ(r, 0);
  EXPECT_FLOAT_EQ(pct, 100.f);
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(LogHas("DEV_getNumDevices -> pending"));
  EXPECT_TRUE(LogHas("DEV_getNumDevices done -> 0"));
  // A finished ticket keeps its answer until it is destroyed.
  ASSERT_EQ(NB_checkTicket(&t, &pct, 0, &r), 0);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(corvane_ctl_held_tickets(), 1);
  EXPECT_EQ(NB_cancel_block_destroy(&t), 0);
  EXPECT_EQ(t.call, 0u);
  EXPECT_EQ(corvane_ctl_held_tickets(), 0);
}

TEST_F(Tickets, ZeroedAndUnknownTickets) {
  CorvaneTicket zero{};
  float pct = 0;
  int32_t r = 7;
  EXPECT_EQ(NB_checkTicket(&zero, &pct, 0, &r), 0);
  EXPECT_FLOAT_EQ(pct, 100.f);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(NB_cancel_block_destroy(&zero), 0);
  CorvaneTicket stale{1, 987654321};
  EXPECT_EQ(NB_checkTicket(&stale, &pct, 0, &r), -1);
}

TEST_F(Tickets, ACancelledCallNeverWritesItsOutputs) {
  CorvaneTicket t{};
  int32_t count = -1;
  ASSERT_EQ(DEV_getNumDevices(h, &count, &t, 0), 0);
  EXPECT_EQ(NB_cancel_block_destroy(&t), 0);
  EXPECT_EQ(count, -1);
  float pct = 0;
  int32_t r = 0;
  EXPECT_EQ(NB_checkTicket(&t, &pct, 0, &r), 0);  // zeroed now
  EXPECT_EQ(count, -1);
}

TEST_F(Tickets, ATicketThatStillHoldsACallIsRefused) {
  CorvaneTicket t{};
  int32_t a = 0, b = 0;
  ASSERT_EQ(DEV_getNumDevices(h, &a, &t, 0), 0);
  EXPECT_EQ(DEV_getNumDevices(h, &b, &t, 0), CORVANE_E_ARGUMENT);
  EXPECT_EQ(corvane_ctl_ticket_reuses(), 1);
  EXPECT_EQ(Finish(t), 0);
  EXPECT_EQ(a, 3);
  NB_cancel_block_destroy(&t);
}

TEST_F(Tickets, ClockPacedTicketsFollowTheManualClock) {
  corvane_ctl_use_manual_clock(1);
  corvane_ctl_set_ticket_duration(1000);
  CorvaneTicket t{};
  int32_t count = 0;
  ASSERT_EQ(DEV_getNumDevices(h, &count, &t, 0), 0);
  float pct = 0;
  int32_t r = 0;
  for (int i = 0; i < 5; ++i) NB_checkTicket(&t, &pct, 0, &r);
  EXPECT_EQ(r, CORVANE_E_IN_PROGRESS);
  EXPECT_FLOAT_EQ(pct, 0.f);
  corvane_ctl_advance_clock(400);
  NB_checkTicket(&t, &pct, 0, &r);
  EXPECT_FLOAT_EQ(pct, 40.f);
  corvane_ctl_advance_clock(600);
  NB_checkTicket(&t, &pct, 0, &r);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(count, 3);
  NB_cancel_block_destroy(&t);
}

TEST_F(Tickets, InjectedFaults) {
  int32_t count = 0;
  // Immediate, twice.
  corvane_ctl_fail_call("DEV_getNumDevices", -77, 2, 0);
  EXPECT_EQ(DEV_getNumDevices(h, &count, nullptr, 0), -77);
  EXPECT_EQ(DEV_getNumDevices(h, &count, nullptr, 0), -77);
  EXPECT_EQ(DEV_getNumDevices(h, &count, nullptr, 0), 0);
  // Through the ticket.
  corvane_ctl_fail_call("DEV_getNumDevices", -78, 1, CORVANE_FAULT_ON_TICKET);
  CorvaneTicket t{};
  count = -1;
  ASSERT_EQ(DEV_getNumDevices(h, &count, &t, 0), 0);
  EXPECT_EQ(Finish(t), -78);
  EXPECT_EQ(count, -1);
  NB_cancel_block_destroy(&t);
  // Slow, and a final percent above 100.
  corvane_ctl_slow_call("DEV_getNumDevices", 5);
  corvane_ctl_set_final_percent("DEV_getNumDevices", 150.f);
  ASSERT_EQ(DEV_getNumDevices(h, &count, &t, 0), 0);
  float pct = 0;
  int32_t r = 0;
  int polls = 0;
  do {
    NB_checkTicket(&t, &pct, 0, &r);
    ++polls;
  } while (r == CORVANE_E_IN_PROGRESS);
  EXPECT_EQ(polls, 5);
  EXPECT_FLOAT_EQ(pct, 150.f);
  NB_cancel_block_destroy(&t);
  EXPECT_EQ(corvane_ctl_call_count("DEV_getNumDevices"), 5);
}

TEST_F(Tickets, ServerReadyAfterSomePolls) {
  corvane_ctl_set_not_ready(kDemo, 2);
  EXPECT_EQ(INIT_serverIsReady(h, 0), CORVANE_E_NOT_READY);
  EXPECT_EQ(INIT_serverIsReady(h, 0), CORVANE_E_NOT_READY);
  EXPECT_EQ(INIT_serverIsReady(h, 0), 0);
}

struct Seen {
  std::mutex lock;
  std::vector<std::string> texts;
  std::vector<std::thread::id> threads;
  void Add(const std::string& text) {
    std::lock_guard<std::mutex> g(lock);
    texts.push_back(text);
    threads.push_back(std::this_thread::get_id());
  }
};

void OnMonitor(const char* server, void* context) { static_cast<Seen*>(context)->Add(server); }
void OnDevice(const CorvaneDeviceEvent* e, void* context) {
  static_cast<Seen*>(context)->Add(std::string(e->device->name) + ":" + std::to_string(e->type) +
                                   ":" + e->text);
}

TEST_F(Tickets, ALostConnectionFailsCallsAndTellsTheMonitor) {
  Seen seen;
  CorvaneTicket monitor{};
  ASSERT_EQ(INIT_monitorServer(h, 10, 20, &monitor, 0), 0);
  ASSERT_EQ(NB_registerCallback(&monitor, &seen, &OnMonitor), 0);
  CorvaneTicket pending{};
  int32_t count = -1;
  ASSERT_EQ(DEV_getNumDevices(h, &count, &pending, 0), 0);

  corvane_ctl_drop_connection(kDemo, CORVANE_E_CONNECTION_LOST);
  corvane_ctl_wait_events();
  {
    std::lock_guard<std::mutex> g(seen.lock);
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_EQ(seen.texts[0], kDemo);
    EXPECT_NE(seen.threads[0], std::this_thread::get_id());
  }
  EXPECT_EQ(INIT_handleIsValid(h, 0), CORVANE_E_CONNECTION_LOST);
  EXPECT_EQ(DEV_getNumDevices(h, &count, nullptr, 0), CORVANE_E_CONNECTION_LOST);
  EXPECT_EQ(Finish(pending), CORVANE_E_CONNECTION_LOST);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(corvane_ctl_open_connections(), 0);
  NB_cancel_block_destroy(&pending);
  NB_cancel_block_destroy(&monitor);
  // The library record of a lost connection is released when it is ended.
  EXPECT_EQ(INIT_disconnectFromServer(h, 0), CORVANE_E_CONNECTION_LOST);
  h = nullptr;
  // A new connection works again.
  h = Connect();
  EXPECT_EQ(INIT_handleIsValid(h, 0), 0);
}

TEST_F(Tickets, EventsArriveOnTheLibrarysThreadUntilTheTicketIsDestroyed) {
  Seen seen;
  CorvaneTicket sub{};
  ASSERT_EQ(DEV_getEventsEx(h, &OnDevice, &seen, &sub, 0), 0);
  EXPECT_EQ(corvane_ctl_subscriptions(kDemo, CORVANE_EVENT_DEVICE), 1);
  float pct = 0;
  int32_t r = 1;
  EXPECT_EQ(NB_checkTicket(&sub, &pct, 0, &r), 0);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(corvane_ctl_post_event(kDemo, CORVANE_EVENT_DEVICE, 0, 51, "Paper low", "Press1"), 1);
  EXPECT_EQ(corvane_ctl_post_event(kDemo, CORVANE_EVENT_SERVER, 7, 0, "x", ""), 0);
  corvane_ctl_wait_events();
  {
    std::lock_guard<std::mutex> g(seen.lock);
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_EQ(seen.texts[0], "Press1:51:Paper low");
    EXPECT_NE(seen.threads[0], std::this_thread::get_id());
  }
  EXPECT_EQ(NB_cancel_block_destroy(&sub), 0);
  EXPECT_EQ(corvane_ctl_post_event(kDemo, CORVANE_EVENT_DEVICE, 1, 51, "late", ""), 0);
  corvane_ctl_wait_events();
  std::lock_guard<std::mutex> g(seen.lock);
  EXPECT_EQ(seen.texts.size(), 1u);
}

void OnJob(const CorvaneJobEvent* e, void* context) {
  std::string text = std::to_string(e->type) + ":" + (e->jobId ? e->jobId : "-") + ":" +
                     *e->dataSource;
  for (int32_t i = 0; e->attributes && i < e->attributes->count; ++i)
    text += std::string(":") + e->attributes->names[i] + "=" + e->attributes->values[i];
  static_cast<Seen*>(context)->Add(text);
}
void OnServer(const CorvaneServerEvent* e, void* context) {
  std::string text = std::to_string(e->type);
  if (e->info) text += std::string(":") + e->info->texts[1] + ":" + std::to_string(e->info->values[0]);
  if (e->rip) text += std::string(":") + e->rip->name + ":" + std::to_string(e->rip->status);
  static_cast<Seen*>(context)->Add(text);
}

TEST_F(Tickets, EventRecordsCarryTheirFields) {
  Seen seen;
  CorvaneSession job{};
  ASSERT_EQ(JOBM_openSession(h, &job, nullptr, 0), 0);
  CorvaneTicket jobs{}, server{};
  ASSERT_EQ(JOBM_getFilteredEvents(&job, 1, 1, nullptr, &OnJob, &seen, &jobs, 0), 0);
  ASSERT_EQ(SERVER_getEventsEx(h, &OnServer, &seen, &server, 0), 0);
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_JOB, 3, 0, "1042", "title=Brochure\ncopies=2");
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_JOB, 2, 0, "", "");
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_SERVER, 0, 0, "", "");
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_SERVER, 3, 1, "", "");
  corvane_ctl_wait_events();
  std::vector<std::string> expected = {"3:1042:192.168.10.20:title=Brochure:copies=2",
                                       "2:-:192.168.10.20", "0:5.2.0:34359738368", "3:RIP 2:1"};
  {
    std::lock_guard<std::mutex> g(seen.lock);
    EXPECT_EQ(seen.texts, expected);
  }
  NB_cancel_block_destroy(&jobs);
  NB_cancel_block_destroy(&server);
  JOBM_closeSession(&job, 0);
}

// Ending a subscription while its callback runs waits for the callback.
struct Slow {
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};
  std::atomic<bool> done{false};
};
void OnSlowDevice(const CorvaneDeviceEvent*, void* context) {
  Slow* s = static_cast<Slow*>(context);
  s->entered = true;
  while (!s->release) std::this_thread::yield();
  s->done = true;
}

TEST_F(Tickets, DestroyingASubscriptionWaitsForItsRunningCallback) {
  Slow slow;
  CorvaneTicket sub{};
  ASSERT_EQ(DEV_getEventsEx(h, &OnSlowDevice, &slow, &sub, 0), 0);
  corvane_ctl_post_event(kDemo, CORVANE_EVENT_DEVICE, 0, 0, "", "");
  while (!slow.entered) std::this_thread::yield();
  std::thread releaser([&] {
    std::this_thread::yield();
    slow.release = true;
  });
  EXPECT_EQ(NB_cancel_block_destroy(&sub), 0);
  EXPECT_TRUE(slow.done.load());
  releaser.join();
}

TEST_F(Tickets, CallsFromManyThreadsAreSafe) {
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&] {
      for (int k = 0; k < 50; ++k) {
        CorvaneTicket t{};
        int32_t count = 0;
        if (DEV_getNumDevices(h, &count, &t, 0) != 0 || Finish(t) != 0 || count != 3) ++failures;
        NB_cancel_block_destroy(&t);
        char* text = nullptr;
        if (ZQNM_dictRead(h, "QM4_SYSTEM", "DEFAULTDEVICE", &text, 0) != 0) ++failures;
        corvane_free(text);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
