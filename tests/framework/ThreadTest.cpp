#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "framework/Event.h"
#include "framework/WorkingThread.h"

using namespace zqn_ap_internal_framework;

namespace {

// Waits (with a deadline) until the loop has started.
bool Started(const std::atomic<int>& alive) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (alive.load() == 0)
    if (std::chrono::steady_clock::now() > end) return false;
    else std::this_thread::yield();
  return true;
}

// A loop that runs until stopped, counting its passes.
class Looper : public CWorkingThread<Looper> {
 public:
  explicit Looper(std::atomic<int>& alive) : alive_(alive) {}
  ~Looper() override {
    StopThread();
    EXPECT_FALSE(running_.load()) << "loop still running while its object is destroyed";
  }
  void Run() {
    SetDebuggerThreadName(-1, "CThreadProcessRequestQueue");
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    threadName = name;
    running_ = true;
    ++alive_;
    while (!WaitForStop(std::chrono::milliseconds(50))) ++passes;
    --alive_;
    running_ = false;
    SetFinished();
  }
  std::atomic<int> passes{0};
  std::string threadName;

 private:
  std::atomic<int>& alive_;
  std::atomic<bool> running_{false};
};

TEST(WorkingThread, DestructorJoinsARunningLoop) {
  std::atomic<int> alive{0};
  {
    Looper w(alive);
    ASSERT_TRUE(w.Start());
    EXPECT_FALSE(w.Start()) << "a started worker starts only once";
    ASSERT_TRUE(Started(alive));
  }
  EXPECT_EQ(alive.load(), 0);
}

TEST(WorkingThread, LongThreadNamesAreCutTo15) {
  std::atomic<int> alive{0};
  Looper w(alive);
  ASSERT_TRUE(w.Start());
  ASSERT_TRUE(Started(alive));
  w.StopThread();
  EXPECT_TRUE(w.IsFinished());
  EXPECT_EQ(w.threadName, "CThreadProcessR");
}

TEST(WorkingThread, NeverStartedWorkerJoinsNothing) {
  std::atomic<int> alive{0};
  {
    Looper w(alive);
    w.StopThread();  // no thread to join: returns without one
    EXPECT_FALSE(w.IsStarted());
    EXPECT_FALSE(w.IsFinished());
  }
  EXPECT_EQ(alive.load(), 0);
}

TEST(WorkingThread, AThreadThatCannotBeCreatedIsNotStarted) {
  std::atomic<int> alive{0};
  detail::SetThreadCreator([](pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) {
    return EAGAIN;
  });
  Looper w(alive);
  bool started = w.Start();
  detail::SetThreadCreator(nullptr);
  EXPECT_FALSE(started);
  EXPECT_FALSE(w.IsStarted());
  ASSERT_TRUE(w.Start()) << "a later start may succeed";
  ASSERT_TRUE(Started(alive));
}

TEST(WorkingThread, AThreadThatExitsUnwindsAndIsJoined) {
  // pthread_exit unwinds through the thread procedure's catch-all.
  struct Exiter : CWorkingThread<Exiter> {
    ~Exiter() override { StopThread(); }
    void Run() {
      struct Mark {
        std::atomic<bool>& unwound;
        ~Mark() { unwound = true; }
      } mark{unwound};
      pthread_exit(nullptr);
    }
    std::atomic<bool> unwound{false};
  } w;
  ASSERT_TRUE(w.Start());
  w.Join();
  EXPECT_TRUE(w.unwound.load());
}

TEST(WorkingThread, ThreadProcCatchesAndIgnoresNull) {
  EXPECT_EQ(detail::ThreadProc(nullptr), 0u);
  std::function<void()> thrower = [] { throw std::runtime_error("boom"); };
  EXPECT_EQ(detail::ThreadProc(&thrower), 0u);
}

CEvent SampleEvent() {
  CEvent e;
  e.SetId(7);
  e.SetName("server1");
  e.SetText("text");
  e.SetValue(3);
  return e;
}

TEST(Event, AccessorsAndEntryKinds) {
  CEvent e = SampleEvent();
  EXPECT_TRUE(e.HasId(7));
  EXPECT_FALSE(e.HasId(8));
  String copy = e.GetName();
  copy += "x";
  EXPECT_EQ(e.GetName(), "server1");
  e.SetName(e.GetName());
  EXPECT_EQ(e.GetName(), "server1");

  e.AddEntryKind1(1, "n1", "t1");
  e.AddEntryKind2(2, "n2", "t2");
  e.AddEntryKind3(3, "n3", "t3");
  e.AddEntryKind4(4, 5);
  const auto& en = e.Entries();
  ASSERT_EQ(en.size(), 4u);
  EXPECT_EQ(en[0].kind, 1);
  EXPECT_EQ(en[0].firstCode, 1);
  EXPECT_EQ(en[0].firstName, "n1");
  EXPECT_EQ(en[0].secondCode, -1);
  EXPECT_EQ(en[1].firstCode, -1);
  EXPECT_EQ(en[1].secondCode, 2);
  EXPECT_EQ(en[1].secondText, "t2");
  EXPECT_EQ(en[2].firstCode, 3);
  EXPECT_EQ(en[2].secondName, "n3");
  EXPECT_TRUE(en[2].firstName.empty());
  EXPECT_EQ(en[3].firstCode, 4);
  EXPECT_EQ(en[3].secondCode, 5);
  EXPECT_TRUE(en[3].firstText.empty() && en[3].secondText.empty());
}

TEST(Event, CopyIsDeep) {
  CEvent e = SampleEvent();
  e.AddEntryKind1(1, "n", "t");
  CEventEntry child;
  child.firstName = "c1";
  e.Entries()[0].children.push_back(child);
  child.firstName = "c2";
  e.Entries()[0].children.push_back(child);
  CEvent c(e);
  e.Entries()[0].children[0].firstName = "changed";
  ASSERT_EQ(c.Entries().size(), 1u);
  ASSERT_EQ(c.Entries()[0].children.size(), 2u);
  EXPECT_EQ(c.Entries()[0].children[0].firstName, "c1");
  EXPECT_EQ(c.Entries()[0].children[1].firstName, "c2");
  EXPECT_EQ(c.GetValue(), 3);
}

TEST(PublishThread, DeliversInOrderAndStopsAtAThrowingHandler) {
  std::vector<int> seen;
  std::mutex m;
  auto record = [&](int n) {
    return std::make_shared<const EventHandler>([&, n](const CEvent& ev) {
      std::lock_guard<std::mutex> g(m);
      seen.push_back(n * 100 + ev.GetId());
    });
  };
  auto thrower = std::make_shared<const EventHandler>([](const CEvent&) { throw 1; });
  CPublishThread p({record(1), record(2), thrower, record(3)}, SampleEvent());
  ASSERT_TRUE(p.Start());
  p.Join();
  EXPECT_TRUE(p.IsFinished());
  EXPECT_EQ(seen, (std::vector<int>{107, 207}));
}

TEST(PublishThread, StopBeforeRunCallsNoHandler) {
  std::atomic<int> calls{0};
  auto handler = std::make_shared<const EventHandler>([&](const CEvent&) { ++calls; });
  CPublishThread p({handler}, SampleEvent());
  p.RequestStop();
  p.Run();  // the loop body, on this thread, after the stop request
  EXPECT_TRUE(p.IsFinished());
  EXPECT_EQ(calls.load(), 0);
}

TEST(PublishThread, HandlerOutlivesItsSubscription) {
  std::atomic<int> calls{0};
  auto handler = std::make_shared<const EventHandler>([&](const CEvent&) { ++calls; });
  CPublishThread p({handler}, SampleEvent());
  handler.reset();  // the subscription goes away; the delivery keeps its reference
  ASSERT_TRUE(p.Start());
  p.Join();
  EXPECT_EQ(calls.load(), 1);
}

}  // namespace
