// The request queue's passes, driven by hand (no worker threads).
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/framework/ProcessorFixture.h"
#include "framework/RequestQueue.h"
#include "framework/ResultCodes.h"

namespace fake {
namespace {

class QueueTest : public ProcessorTest {
 protected:
  void SetUp() override {
    ProcessorTest::SetUp();
    processor = CApplicationProcessor::Instance();
    queue.reset(new CRequestQueueManager(*processor, std::chrono::milliseconds(1)));
  }
  void TearDown() override {
    queue.reset();
    ProcessorTest::TearDown();
  }

  // A request whose step finishes at once after `steps` polls; it records its
  // handler calls in `log` under `name`.
  CUserRequestPtr Request(const std::string& name, int kind, int polls = 0) {
    CUserRequestPtr r = std::make_shared<CUserRequest>();
    r->queueKind = kind;
    std::shared_ptr<int> left = std::make_shared<int>(polls);
    r->stepHandler = [this, name, left](CUserRequest& q) {
      log.push_back(name + ".step");
      if (q.state.load() == kRequestNew) {
        q.state = kRequestStarted;
        if (*left == 0) q.overallProgress = 100;
      } else {
        q.overallProgress = 100;
      }
      return 0;
    };
    r->pollHandler = [this, name, left](CUserRequest& q) {
      log.push_back(name + ".poll");
      if (q.state.load() == kRequestCancelled) return static_cast<int>(AP_ERROR_REQUEST_CANCELED);
      if (--*left <= 0) q.stepProgress = 100;
      return 0;
    };
    r->progressHandler = [](CUserRequest&) { return 0; };
    return r;
  }

  std::unique_ptr<CRequestQueueManager> queue;
  std::vector<std::string> log;
};

TEST_F(QueueTest, ListOneBeforeListZeroAndRestartAfterARemoval) {
  CUserRequestPtr slow = Request("slow", 0, 5);
  CUserRequestPtr quick = Request("quick", 0, 1);
  CUserRequestPtr urgent = Request("urgent", 1, 0);
  ASSERT_EQ(queue->AddRequest(slow), 0);
  ASSERT_EQ(queue->AddRequest(quick), 0);
  ASSERT_EQ(queue->AddRequest(urgent), 0);
  queue->ProcessRequests();
  EXPECT_EQ(log, (std::vector<std::string>{"urgent.step", "slow.step", "quick.step"}));
  log.clear();
  queue->ProcessRequests();
  // quick finishes and leaves; the pass starts again at the front, so slow is
  // polled a second time in the same pass.
  EXPECT_EQ(log, (std::vector<std::string>{"slow.poll", "quick.poll", "quick.step", "slow.poll"}));
}

TEST_F(QueueTest, FailingStepIsRemovedAtOnceAndNeverPolled) {
  CUserRequestPtr r = Request("bad", 0);
  r->stepHandler = [this](CUserRequest& q) {
    log.push_back("bad.step");
    q.state = kRequestFailed;
    return -77;
  };
  ASSERT_EQ(queue->AddRequest(r), 0);
  queue->ProcessRequests();
  queue->ProcessRequests();
  EXPECT_EQ(log, (std::vector<std::string>{"bad.step"}));
  EXPECT_EQ(r->result.load(), -77);
}

TEST_F(QueueTest, RequestWithoutPollHandlerWaitsUntouched) {
  CUserRequestPtr r = Request("idle", 0);
  r->pollHandler = nullptr;
  ASSERT_EQ(queue->AddRequest(r), 0);
  queue->ProcessRequests();
  EXPECT_TRUE(log.empty());
  r->overallProgress = 100;  // set from outside: leaves on the next pass
  queue->ProcessRequests();
  EXPECT_EQ(r.use_count(), 1) << "the queue let go of it";
}

TEST_F(QueueTest, ThrowingHandlerEndsItsRequest) {
  CUserRequestPtr r = Request("throws", 0);
  r->stepHandler = [](CUserRequest&) -> int { throw std::runtime_error("boom"); };
  CUserRequestPtr next = Request("next", 0, 0);
  ASSERT_EQ(queue->AddRequest(r), 0);
  ASSERT_EQ(queue->AddRequest(next), 0);
  queue->ProcessRequests();
  EXPECT_EQ(r->result.load(), AP_ERROR_CLIENT_EXCEPTION);
  EXPECT_EQ(next->overallProgress.load(), 100) << "the pass goes on";
}

TEST_F(QueueTest, CancelThenPollDropsIt) {
  CUserRequestPtr r = Request("long", 0, 1000);
  ASSERT_EQ(queue->AddRequest(r), 0);
  queue->ProcessRequests();
  ASSERT_EQ(queue->CancelRequest(r), 0);
  EXPECT_EQ(r->state.load(), kRequestCancelled);
  queue->ProcessRequests();
  EXPECT_EQ(r->result.load(), AP_ERROR_REQUEST_CANCELED);
  EXPECT_EQ(r.use_count(), 1);
}

TEST_F(QueueTest, StoppedQueueRefusesAndCancelsWhatIsLeft) {
  CUserRequestPtr r = Request("left", 0, 1000);
  ASSERT_EQ(queue->AddRequest(r), 0);
  queue->Stop();
  EXPECT_EQ(r->state.load(), kRequestCancelled);
  EXPECT_EQ(r->result.load(), AP_ERROR_REQUEST_CANCELED) << "a waiter sees it end";
  EXPECT_EQ(queue->AddRequest(Request("late", 0)), AP_ERROR_TERMINATING);
  EXPECT_EQ(queue->AddUpdate(CEvent()), AP_ERROR_TERMINATING);
  EXPECT_EQ(queue->CancelRequest(r), AP_ERROR_TERMINATING);
}

TEST_F(QueueTest, UpdatesAreDeduplicatedAndDelivered) {
  ASSERT_EQ(Init(1 | kOptionQueueUpdates), 0);
  EventSink sink;
  Subscribe(sink, 15);
  CRequestQueueManager updates(*processor, std::chrono::milliseconds(1));
  CEvent e;
  e.SetId(15);
  e.SetName("srv");
  e.SetText("42");
  e.SetValue(129);
  EXPECT_EQ(updates.AddUpdate(e), 0);
  EXPECT_EQ(updates.AddUpdate(e), 0);
  CEvent other = e;
  other.SetValue(131);
  EXPECT_EQ(updates.AddUpdate(other), 0);
  CEvent unsubscribed = e;
  unsubscribed.SetId(16);
  EXPECT_EQ(updates.AddUpdate(unsubscribed), 0);
  updates.ProcessUpdates();
  ASSERT_TRUE(sink.Wait(2));
  updates.ProcessUpdates();
  std::vector<CEvent> events = sink.Events();
  EXPECT_EQ(events.size(), 2u) << "the duplicate once; the unsubscribed kind not at all";
}

TEST_F(ProcessorTest, UpdatesAreDroppedWithoutTheQueueFlag) {
  ASSERT_EQ(Init(), 0);
  EventSink sink;
  Subscribe(sink, 15);
  CEvent posted;
  posted.SetId(15);
  posted.SetName("srv");
  posted.SetText("posted");
  EXPECT_EQ(processor->PostUpdateEvent(posted), 0);
  CEvent direct = posted;
  direct.SetText("direct");
  EXPECT_EQ(processor->DeliverEvent(direct), 0);
  CEvent nobody = posted;
  nobody.SetId(99);
  EXPECT_EQ(processor->DeliverEvent(nobody), 0);
  ASSERT_TRUE(sink.Wait(1));
  // Let the update worker run a few passes: the posted event never comes.
  for (int i = 0; i < 3; ++i) processor->GetDeviceKeys("srv", 0, true);
  std::vector<CEvent> events = sink.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].GetText(), "direct");
}

}  // namespace
}  // namespace fake
