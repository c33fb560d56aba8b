// The processor's end while its workers, waiters and event posts are busy,
// and queue workers that fail to start or end on their own. Run under
// ThreadSanitizer too.
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "tests/framework/ProcessorFixture.h"
#include "framework/ResultCodes.h"
#include "framework/WorkingThread.h"

namespace fake {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kDeadline{10};

// Polls `done` until it holds or the deadline passes.
bool Eventually(const std::function<bool()>& done) {
  const Clock::time_point end = Clock::now() + kDeadline;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs `call` on a thread of its own and gives its result, or false when it
// has not returned by the deadline (the thread is then left behind).
class Background {
 public:
  explicit Background(std::function<int()> call) : m_state(std::make_shared<State>()) {
    std::shared_ptr<State> state = m_state;
    std::thread([state, call] {
      int result = call();
      std::lock_guard<std::mutex> g(state->lock);
      state->result = result;
      state->done = true;
      state->cv.notify_all();
    }).detach();
  }
  bool Finish(int& result) {
    std::unique_lock<std::mutex> lock(m_state->lock);
    if (!m_state->cv.wait_for(lock, kDeadline, [&] { return m_state->done; })) return false;
    result = m_state->result;
    return true;
  }

 private:
  struct State {
    std::mutex lock;
    std::condition_variable cv;
    bool done = false;
    int result = 0;
  };
  std::shared_ptr<State> m_state;
};

// The fake adapter with probes into the teardown.
class ProbeComm : public FakeComm {
 public:
  ~ProbeComm() override {
    // Destroyed by the processor's teardown after its workers stopped: the
    // data-source manager and the dictionary must still be there.
    if (exitProbe && (!CProcessSingleton<CDataMgr>::Current() ||
                      !CProcessSingleton<CDictionary>::Current()))
      std::_Exit(3);
  }
  // Every turn of a wait in WaitForRequest asks for the connection result.
  int GetConnectionResult(const String& name) override {
    ++(name == "srv" ? waitTurns : otherWaitTurns);
    return FakeComm::GetConnectionResult(name);
  }
  int PollRequestStep(CUserRequest& r) override {
    if (teardownProbe && !probed.exchange(true)) {
      // Holds the pass until the processor is being destroyed, then takes a
      // path that asks for the processor.
      polling = true;
      Eventually([] { return CProcessSingleton<CApplicationProcessor>::Current() == nullptr; });
      String path;
      *probeResult = CDataMgr::Instance()->MakeLogoFilePath(r.dataSource, path);
    }
    return FakeComm::PollRequestStep(r);
  }
  int GetDeviceKeysStep(CUserRequest& r) override {
    if (exitWorker) pthread_exit(nullptr);  // the worker thread ends under the handler
    return FakeComm::GetDeviceKeysStep(r);
  }

  std::atomic<int> waitTurns{0}, otherWaitTurns{0};
  std::atomic<bool> teardownProbe{false}, probed{false}, polling{false};
  std::shared_ptr<std::atomic<int>> probeResult = std::make_shared<std::atomic<int>>(1);
  std::atomic<bool> exitWorker{false};
  bool exitProbe = false;
};

class TeardownTest : public ProcessorTest {
 protected:
  void SetUp() override {
    ProcessorTest::SetUp();
    CApplicationProcessor::SetCommFactory([this]() -> std::unique_ptr<CComm> {
      std::unique_ptr<ProbeComm> c(new ProbeComm());
      c->config = config;
      probe = c.get();
      comm = c.get();
      return std::unique_ptr<CComm>(std::move(c));
    });
  }
  void TearDown() override {
    detail::SetThreadCreator(nullptr);
    ProcessorTest::TearDown();
  }

  ProbeComm* probe = nullptr;
};

TEST_F(TeardownTest, WaitersAreWokenAndLeaveWhileEventsArrive) {
  config.pollsPerStep = 1 << 30;  // the connect never finishes
  ASSERT_EQ(Init(1 | kOptionQueueUpdates), 0);
  EventSink sink;
  Subscribe(sink, 15);
  ASSERT_EQ(CDataMgr::Instance()->AddDataSource("srv"), 0);
  ASSERT_EQ(CDataMgr::Instance()->AddDataSource("srv2"), 0);
  CApplicationProcessor* p = processor;
  Background waiter([p] { return p->ConnectServer("srv", "u", "p", true); });
  Background second([p] { return p->ConnectServer("srv2", "u", "p", true); });
  ASSERT_TRUE(Eventually([&] { return probe->waitTurns.load() > 0 && probe->otherWaitTurns.load() > 0; }));

  // A client-library thread keeps publishing through the teardown.
  std::atomic<bool> stop{false};
  std::thread events([&] {
    CEvent e;
    e.SetId(15);
    e.SetName("srv");
    while (!stop.load()) {
      CApplicationProcessor::PostUpdateEventToRunning(e);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  ASSERT_TRUE(sink.Wait(1));

  EXPECT_TRUE(CApplicationProcessor::DestroyInstance());
  int result = 0;
  ASSERT_TRUE(waiter.Finish(result)) << "the wait did not end";
  EXPECT_EQ(result, AP_ERROR_TERMINATING);
  ASSERT_TRUE(second.Finish(result));
  EXPECT_EQ(result, AP_ERROR_TERMINATING);
  stop = true;
  events.join();
  CEvent late;
  EXPECT_EQ(CApplicationProcessor::PostUpdateEventToRunning(late), AP_ERROR_NOT_INITIALIZED);
}

TEST_F(TeardownTest, HandlersDuringTheTeardownMakeNoSecondProcessor) {
  config.pollsPerStep = 1 << 30;
  ASSERT_EQ(Init(), 0);
  probe->teardownProbe = true;
  ASSERT_EQ(CDataMgr::Instance()->AddDataSource("srv"), 0);
  ASSERT_GT(processor->ConnectServer("srv", "u", "p", false), 0);
  ASSERT_TRUE(Eventually([&] { return probe->polling.load(); }));
  std::shared_ptr<std::atomic<int>> result = probe->probeResult;

  EXPECT_TRUE(CApplicationProcessor::DestroyInstance());
  EXPECT_EQ(CProcessSingleton<CApplicationProcessor>::Current(), nullptr)
      << "a handler made a second processor";
  EXPECT_EQ(result->load(), AP_ERROR_NOT_INITIALIZED);
}

TEST_F(TeardownTest, AQueueWorkerThatCannotStartFailsInitialize) {
  static std::atomic<int> starts{0}, failing{0};
  detail::ThreadCreator creator = [](pthread_t* t, const pthread_attr_t* a, void* (*f)(void*),
                                     void* arg) {
    return ++starts == failing.load() ? EAGAIN : pthread_create(t, a, f, arg);
  };
  for (int which : {1, 2}) {  // the request worker, then the update worker
    SCOPED_TRACE(which);
    starts = 0;
    failing = which;
    detail::SetThreadCreator(creator);
    EXPECT_EQ(Init(), AP_ERROR_CREATE_THREAD);
    detail::SetThreadCreator(nullptr);
    EXPECT_FALSE(processor->IsInitialized());
    EXPECT_EQ(processor->AddDataSource("srv", true, true), AP_ERROR_NOT_INITIALIZED);
    // Nothing is left half started: a second try runs requests.
    ASSERT_EQ(Init(), 0);
    EXPECT_EQ(processor->AddDataSource("srv", true, true), 0);
    CApplicationProcessor::DestroyInstance();
  }
}

TEST_F(TeardownTest, AWorkerThatEndsOnItsOwnLeavesNoRequestWithoutAResult) {
  config.pollsPerStep = 1 << 30;
  ASSERT_EQ(Init(), 0);
  ASSERT_EQ(CDataMgr::Instance()->AddDataSource("srv"), 0);
  CApplicationProcessor* p = processor;
  Background waiter([p] { return p->ConnectServer("srv", "u", "p", true); });
  ASSERT_TRUE(Eventually([&] { return probe->waitTurns.load() >= 1; }));

  probe->exitWorker = true;
  ASSERT_GT(processor->GetDeviceKeys("srv", 1, false), 0);
  int result = 0;
  ASSERT_TRUE(waiter.Finish(result)) << "the waiter was left without a result";
  EXPECT_EQ(result, AP_ERROR_REQUEST_CANCELED);
  EXPECT_EQ(processor->GetDeviceKeys("srv", 1, true), AP_ERROR_TERMINATING)
      << "no worker runs requests any more";
}

// At a plain process exit the processor's exit hook ends its workers before
// the data-source manager and the dictionary go, whichever was made first.
TEST_F(TeardownTest, AtProcessExitTheWorkersStopFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        config.pollsPerStep = 1 << 30;
        if (Init() != 0) std::_Exit(2);
        probe->exitProbe = true;
        CDataMgr::Instance()->AddDataSource("srv");
        CDictionary::Instance()->InternText("text");
        processor->ConnectServer("srv", "u", "p", false);  // keeps the request worker busy
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace fake
