// A processor built on the fake adapter, with short polling periods and a
// private working folder; destroyed (with the data-source manager and the
// dictionary) after every test.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "tests/framework/FakeComm.h"
#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/Dictionary.h"
#include "tests/support/TestEnv.h"

namespace fake {

// Collects delivered events; Wait blocks until `count` have arrived. Handlers
// share the sink's state, so deliveries still running when a test ends are safe.
class EventSink {
 public:
  EventHandlerRef Handler() {
    std::shared_ptr<State> state = m_state;
    return std::make_shared<const EventHandler>([state](const CEvent& e) {
      std::lock_guard<std::mutex> g(state->lock);
      state->events.push_back(e);
      state->cv.notify_all();
    });
  }
  bool Wait(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::unique_lock<std::mutex> lock(m_state->lock);
    return m_state->cv.wait_for(lock, timeout, [&] { return m_state->events.size() >= count; });
  }
  std::vector<CEvent> Events() {
    std::lock_guard<std::mutex> g(m_state->lock);
    return m_state->events;
  }

 private:
  struct State {
    std::mutex lock;
    std::condition_variable cv;
    std::vector<CEvent> events;
  };
  std::shared_ptr<State> m_state = std::make_shared<State>();
};

class ProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CApplicationProcessor::SetCommFactory([this]() -> std::unique_ptr<CComm> {
      std::unique_ptr<FakeComm> c(new FakeComm());
      c->config = config;
      comm = c.get();
      return std::unique_ptr<CComm>(std::move(c));
    });
  }
  void TearDown() override {
    CApplicationProcessor::DestroyInstance();
    CApplicationProcessor::SetCommFactory(nullptr);
    CDataMgr::DestroyInstance();
    CDictionary::DestroyInstance();
  }

  int Init(uint64_t flags = 1, const String& encoding = "ISO8859_1") {
    processor = CApplicationProcessor::Instance();
    processor->SetTimings(timings);
    CProcessorSettings s;
    s.workingFolder = tmp.Path();
    s.optionFlags = flags;
    s.encoding = encoding;
    return processor->Initialize(&s);
  }

  // Subscribes the sink to one event type.
  void Subscribe(EventSink& sink, uint32_t kind) {
    std::unique_ptr<CSubscriber> s(new CSubscriber(kind));
    CSubscription sub;
    sub.callback = sink.Handler();
    sub.kind = static_cast<int32_t>(kind);
    s->AddSubscription(sub);
    processor->AddSubscriber(std::move(s));
  }

  // Adds and connects a server through the queue.
  void Connect(const String& name, const String& password = "secret") {
    ASSERT_EQ(CDataMgr::Instance()->AddDataSource(name), 0);
    ASSERT_EQ(processor->ConnectServer(name, "operator", password, true), 0);
  }

  int32_t State(const String& name) {
    int32_t state = -1;
    CDataMgr::Instance()->GetServerState(name, state);
    return state;
  }

  FakeComm::Config config;
  ProcessorTimings timings{std::chrono::milliseconds(1), std::chrono::milliseconds(5)};
  FakeComm* comm = nullptr;
  CApplicationProcessor* processor = nullptr;
  qvtest::TempDir tmp;
};

}  // namespace fake
