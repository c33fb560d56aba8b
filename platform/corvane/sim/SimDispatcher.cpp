#include "SimDispatcher.h"

#include <pthread.h>

#include <cstring>
#include <sstream>

#include "corvane/control.h"

namespace corvanesim {

namespace {
// "key=value" lines as an attribute record; null for no lines.
CorvaneKeyList* LinesToKeyList(Arena& arena, const std::string& text) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::stringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    entries.emplace_back(line.substr(0, eq), line.substr(eq + 1));
  }
  return entries.empty() ? nullptr : arena.KeyList(entries);
}
}  // namespace

Sim::Dispatcher::~Dispatcher() { Stop(); }

void Sim::Dispatcher::Post(QueuedEvent event) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (m_final) return;
  if (!m_thread.joinable()) {
    m_stop = false;
    m_thread = std::thread([this] { Loop(); });
  }
  m_queue.push_back(std::move(event));
  m_wake.notify_all();
}

void Sim::Dispatcher::Remove(uint64_t id) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_removed.insert(id);
  if (std::this_thread::get_id() == m_thread.get_id()) return;
  m_idle.wait(lock, [&] { return m_current != id; });
}

bool Sim::Dispatcher::IsRemoved(uint64_t id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_removed.count(id) != 0;
}

void Sim::Dispatcher::WaitIdle() {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (std::this_thread::get_id() == m_thread.get_id()) return;
  m_idle.wait(lock, [&] { return m_queue.empty() && !m_busy; });
}

void Sim::Dispatcher::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
    m_final = true;
    m_queue.clear();
    m_wake.notify_all();
  }
  if (m_thread.joinable() && std::this_thread::get_id() != m_thread.get_id()) m_thread.join();
}

void Sim::Dispatcher::Loop() {
  pthread_setname_np(pthread_self(), "corvane-events");
  std::unique_lock<std::mutex> lock(m_mutex);
  while (true) {
    m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
    if (m_stop) break;
    QueuedEvent event = std::move(m_queue.front());
    m_queue.pop_front();
    m_busy = true;
    for (const Subscription& s : event.targets) {
      if (m_removed.count(s.id) || !s.callback) continue;
      m_current = s.id;
      lock.unlock();
      Deliver(s, event);
      lock.lock();
      m_current = 0;
      m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
  }
  m_busy = false;
  m_idle.notify_all();
}

bool Sim::Dispatcher::PassesFilter(const CorvaneKeyList* filter, const CorvaneKeyList* attributes) {
  if (!filter) return true;
  for (int32_t i = 0; i < filter->count; ++i) {
    const char* name = filter->names ? filter->names[i] : nullptr;
    const char* wanted = filter->values ? filter->values[i] : nullptr;
    if (!name) continue;
    bool found = false;
    for (int32_t k = 0; attributes && k < attributes->count; ++k)
      if (attributes->names[k] && std::strcmp(attributes->names[k], name) == 0)
        found = !wanted || (attributes->values[k] && std::strcmp(attributes->values[k], wanted) == 0);
    if (!found) return false;
  }
  return true;
}

void Sim::Dispatcher::Deliver(const Subscription& s, const QueuedEvent& e) {
  Arena arena;
  const char* t1 = e.text1.c_str();
  const char* t2 = e.text2.c_str();
  const char* source = e.dataSource.c_str();
  switch (e.kind) {
    case CORVANE_EVENT_JOB: {
      CorvaneJobEvent r{};
      r.type = e.number;
      r.jobId = e.text1.empty() ? nullptr : t1;
      r.attributes = LinesToKeyList(arena, e.text2);
      r.dataSource = &source;
      if (!PassesFilter(s.filter, r.attributes)) break;
      reinterpret_cast<CorvaneJobEventCallback>(s.callback)(&r, s.context);
      break;
    }
    case CORVANE_EVENT_ACCOUNTING: {
      CorvaneAccountingEvent r{};
      r.kind = e.number;
      r.entry = static_cast<uint64_t>(e.code);
      r.attributes = LinesToKeyList(arena, e.text1);
      r.dataSource = &source;
      reinterpret_cast<CorvaneAccountingEventCallback>(s.callback)(&r, s.context);
      break;
    }
    case CORVANE_EVENT_SPECIAL: {
      CorvaneSpecialEvent r{};
      reinterpret_cast<CorvaneSpecialEventCallback>(s.callback)(&r, s.context);
      break;
    }
    case CORVANE_EVENT_DEVICE: {
      CorvaneDeviceReference device{t2};
      CorvaneDeviceEvent r{};
      r.type = e.code;
      r.text = t1;
      r.device = &device;
      reinterpret_cast<CorvaneDeviceEventCallback>(s.callback)(&r, s.context);
      break;
    }
    case CORVANE_EVENT_SERVER: {
      CorvaneServerInfoBlock info{};
      CorvaneRipBlock rip{};
      CorvaneServerEvent r{};
      r.type = e.number;
      if (e.hasInfo) {
        for (int i = 0; i < 5 && i < static_cast<int>(e.infoTexts.size()); ++i)
          info.texts[i] = e.infoTexts[i].c_str();
        std::memcpy(info.numbers, e.infoNumbers, sizeof info.numbers);
        std::memcpy(info.values, e.infoValues, sizeof info.values);
        r.info = &info;
      }
      if (e.hasRip) {
        rip.id = e.ripId;
        rip.status = e.ripStatus;
        rip.name = e.ripName.c_str();
        rip.number = e.ripNumber;
        rip.text = e.ripText.c_str();
        r.rip = &rip;
      }
      reinterpret_cast<CorvaneServerEventCallback>(s.callback)(&r, s.context);
      break;
    }
    case CORVANE_EVENT_ATTRIBUTE: {
      CorvaneAttributeEvent r{e.number, e.code, t1, t2};
      reinterpret_cast<CorvaneAttributeEventCallback>(s.callback)(&r, s.context);
      break;
    }
    case CORVANE_EVENT_MONITOR:
      reinterpret_cast<CorvaneMonitorCallback>(s.callback)(t1, s.context);
      break;
    case CORVANE_EVENT_UTILITY:
      reinterpret_cast<CorvaneUtilityEventCallback>(s.callback)(&t1, s.context);
      break;
    default:
      break;
  }
}

}  // namespace corvanesim
