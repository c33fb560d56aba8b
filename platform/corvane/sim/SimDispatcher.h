// The event delivery of the simulated server: the subscriptions, the queued
// events and the thread that delivers them to the callers' callbacks.
#pragma once

#include <stdint.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Sim.h"

namespace corvanesim {

struct Subscription {
  uint64_t id = 0;
  int kind = 0;
  uint32_t connection = 0;
  void* callback = nullptr;
  void* context = nullptr;
  const CorvaneKeyList* filter = nullptr;  // the caller's, read at each delivery
};

struct QueuedEvent {
  std::vector<Subscription> targets;
  int kind = 0;
  int number = 0;
  int code = 0;
  std::string text1;
  std::string text2;
  std::string dataSource;
  // Server information and a RIP of the server's fixture (server events).
  std::vector<std::string> infoTexts;
  uint32_t infoNumbers[4] = {0, 0, 0, 0};
  uint64_t infoValues[2] = {0, 0};
  bool hasInfo = false;
  std::string ripName, ripText;
  uint32_t ripId = 0, ripNumber = 0;
  int32_t ripStatus = 0;
  bool hasRip = false;
};

class Sim::Dispatcher {
 public:
  ~Dispatcher();
  void Post(QueuedEvent event);

  // Ends a subscription; once it returns no callback of it runs (unless the
  // caller is that callback itself).
  void Remove(uint64_t id);
  bool IsRemoved(uint64_t id);
  void WaitIdle();
  void Stop();

 private:
  void Loop();

  // Every entry of the filter names an attribute and the value it must have.
  static bool PassesFilter(const CorvaneKeyList* filter, const CorvaneKeyList* attributes);
  static void Deliver(const Subscription& s, const QueuedEvent& e);

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<QueuedEvent> m_queue;
  std::set<uint64_t> m_removed;
  uint64_t m_current = 0;
  bool m_busy = false;
  bool m_stop = false;
  bool m_final = false;
  std::thread m_thread;
};

}  // namespace corvanesim
