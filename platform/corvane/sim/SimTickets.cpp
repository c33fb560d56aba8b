// The simulated server's tickets: non-blocking calls and their progress,
// the call clock, subscriptions and posted events.
#include "Sim.h"

#include <chrono>
#include <thread>

#include "SimDispatcher.h"
#include "SimPending.h"
#include "corvane/control.h"
#include "corvane/cxp10_result.h"

namespace corvanesim {

namespace {
const uintptr_t kTicketOwner = static_cast<uintptr_t>(0x436F72765469636BULL);
}  // namespace

int Sim::StartTicket(const std::string& name, CorvaneTicket* ticket, uint32_t connection,
                     int ticketFault, Work work) {
  if (ticket->call != 0) {
    auto held = m_pending.find(ticket->call);
    if (held != m_pending.end()) {
      ++m_ticketReuses;
      if (!held->second->done || held->second->subscription) return CORVANE_E_ARGUMENT;
      m_pending.erase(held);
    }
  }
  auto p = std::make_unique<Pending>();
  p->id = m_nextId++;
  p->name = name;
  p->connection = connection;
  p->work = std::move(work);
  auto slow = m_slow.find(name);
  p->needed = slow != m_slow.end() ? slow->second : m_defaultPolls;
  p->duration = m_durationMs;
  p->start = NowMs();
  auto pct = m_finalPercent.find(name);
  if (pct != m_finalPercent.end()) p->finalPercent = pct->second;
  p->ticketFault = ticketFault;
  ticket->owner = kTicketOwner;
  ticket->call = p->id;
  m_pending[p->id] = std::move(p);
  return 0;
}

int Sim::CheckTicket(CorvaneTicket* ticket, float* percent, int32_t* result) {
  if (!ticket) return CORVANE_E_FAILED;
  float pct = 100.0f;
  int32_t res = 0;
  if (ticket->call != 0) {
    auto it = m_pending.find(ticket->call);
    if (it == m_pending.end()) return CORVANE_E_FAILED;
    Pending& p = *it->second;
    if (!p.subscription && !p.done) {
      ++p.polls;
      bool finished;
      if (p.duration > 0) {
        long long elapsed = NowMs() - p.start;
        finished = elapsed >= p.duration;
        pct = finished ? 100.0f : static_cast<float>(elapsed * 100.0 / p.duration);
      } else {
        finished = p.polls >= p.needed;
        pct = static_cast<float>(p.polls * 100.0 / p.needed);
      }
      if (finished) {
        Connection* c = p.connection ? ConnectionById(p.connection) : nullptr;
        if (p.connection && !c) {
          p.result = CORVANE_E_CONNECTION_LOST;
        } else if (c && c->lost) {
          p.result = c->lost;
        } else if (p.ticketFault) {
          p.result = p.ticketFault;
        } else {
          p.result = p.work ? p.work() : 0;
        }
        p.work = nullptr;
        p.done = true;
        Log(p.name + " done -> " + std::to_string(p.result), std::string());
      }
    }
    if (p.subscription || p.done) {
      pct = p.subscription ? 100.0f : p.finalPercent;
      res = p.subscription ? 0 : p.result;
    } else {
      if (pct >= 100.0f) pct = 99.0f;
      res = CORVANE_E_IN_PROGRESS;
    }
  }
  if (percent) *percent = pct;
  if (result) *result = res;
  return 0;
}

int Sim::DestroyTicket(CorvaneTicket* ticket) {
  if (!ticket) return CORVANE_E_ARGUMENT;
  uint64_t sub = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (ticket->call == 0) return 0;
    auto it = m_pending.find(ticket->call);
    if (it != m_pending.end()) {
      if (it->second->subscription) sub = it->second->id;
      m_pending.erase(it);
    }
    ticket->owner = 0;
    ticket->call = 0;
  }
  // Waits, without the simulation's lock, for a callback of it to return.
  if (sub) m_dispatcher->Remove(sub);
  return 0;
}

int Sim::BlockTicket(CorvaneTicket* ticket) {
  std::unique_lock<std::recursive_mutex> lock(m_mutex);
  if (!ticket) return CORVANE_E_ARGUMENT;
  while (ticket->call != 0) {
    auto it = m_pending.find(ticket->call);
    if (it == m_pending.end()) return CORVANE_E_FAILED;
    Pending& p = *it->second;
    if (p.subscription || p.done) break;
    CheckTicket(ticket, nullptr, nullptr);
    if (p.done || p.duration <= 0) continue;
    long long left = p.duration - (NowMs() - p.start);
    if (m_manualClock) {
      m_clockMoved.wait(lock);
    } else if (left > 0) {
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(left < 5 ? left : 5));
      lock.lock();
    }
  }
  return 0;
}

long Sim::CallDelay(const std::string& name) const {
  auto it = m_delays.find(name);
  return it == m_delays.end() ? 0 : it->second;
}

long Sim::CallPace(const std::string& name) const {
  auto it = m_paces.find(name);
  return it == m_paces.end() ? 0 : it->second;
}

void Sim::WaitOutsideLock(std::unique_lock<std::recursive_mutex>& lock, long ms) {
  if (ms <= 0) return;
  // The caller's lock may be held more than once (a call made inside a
  // call); only its own hold is given up, so a nested call waits as it is.
  ++m_pacedWaiting;
  if (m_manualClock) {
    // Until the clock has moved that far, or is no longer driven by hand.
    const long long until = m_manualMs + ms;
    while (m_manualMs < until && m_manualClock) m_clockMoved.wait(lock);
  } else {
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    lock.lock();
  }
  --m_pacedWaiting;
}

int Sim::SpendCallTime(const std::string& name, int32_t timeoutSeconds) {
  long delay = CallDelay(name);
  if (delay <= 0) return 0;
  long limit = timeoutSeconds > 0 ? timeoutSeconds * 1000L : delay;
  long spent = delay < limit ? delay : limit;
  if (m_manualClock) {
    m_manualMs += spent;
    m_clockMoved.notify_all();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(spent));
  }
  return delay > limit ? CORVANE_E_UNREACHABLE : 0;
}

void Sim::AdvanceClock(long ms) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_manualMs += ms;
  m_clockMoved.notify_all();
}

int Sim::Subscribe(CorvaneTicket* ticket, uint32_t connection, int kind, void* callback,
                   void* context, const CorvaneKeyList* filter) {
  int r = StartTicket(kind == CORVANE_EVENT_MONITOR ? "monitor" : "events", ticket, connection, 0,
                      nullptr);
  if (r != 0) return r;
  Pending& p = *m_pending[ticket->call];
  p.subscription = true;
  p.done = true;
  p.sub.id = p.id;
  p.sub.kind = kind;
  p.sub.connection = connection;
  p.sub.callback = callback;
  p.sub.context = context;
  p.sub.filter = filter;
  return 0;
}

int Sim::RegisterMonitorCallback(CorvaneTicket* ticket, void* context,
                                 CorvaneMonitorCallback callback) {
  if (!ticket || ticket->call == 0) return CORVANE_E_ARGUMENT;
  auto it = m_pending.find(ticket->call);
  if (it == m_pending.end() || !it->second->subscription ||
      it->second->sub.kind != CORVANE_EVENT_MONITOR)
    return CORVANE_E_ARGUMENT;
  it->second->sub.callback = reinterpret_cast<void*>(callback);
  it->second->sub.context = context;
  return 0;
}

int Sim::PostEvent(const std::string& address, int kind, int number, int code,
                   const std::string& text1, const std::string& text2) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  QueuedEvent e;
  e.kind = kind;
  e.number = number;
  e.code = code;
  e.text1 = text1;
  e.text2 = text2;
  e.dataSource = address;
  if (kind == CORVANE_EVENT_SERVER) {
    std::shared_ptr<Server> server = FindServer(address);
    if (server && number == 0) {
      const Json& info = server->Root()["info"];
      e.hasInfo = true;
      e.infoTexts = {info["name"].Str(server->Root()["name"].Str()), info["version"].Str(),
                     info["texts"][0].Str(), info["texts"][1].Str(), info["texts"][2].Str()};
      for (int i = 0; i < 4; ++i) e.infoNumbers[i] = static_cast<uint32_t>(info["numbers"][i].Int());
      for (int i = 0; i < 2; ++i) e.infoValues[i] = static_cast<uint64_t>(info["numbers"][4 + i].Int());
    } else if (server && number >= 1 && number <= 3) {
      const Json& rip = server->Root()["rips"][static_cast<std::size_t>(code)];
      e.hasRip = !rip.IsNull();
      e.ripId = static_cast<uint32_t>(rip["id"].Int());
      e.ripStatus = static_cast<int32_t>(rip["kind"].Int());
      e.ripNumber = static_cast<uint32_t>(rip["number"].Int());
      e.ripName = rip["texts"][0].Str();
      e.ripText = rip["texts"][1].Str();
    }
  }
  for (auto& entry : m_pending) {
    Pending& p = *entry.second;
    if (!p.subscription || p.sub.kind != kind || !p.sub.callback) continue;
    Connection* c = ConnectionById(p.connection);
    if (!c || c->server->Address() != address) continue;
    e.targets.push_back(p.sub);
  }
  int n = static_cast<int>(e.targets.size());
  if (n) m_dispatcher->Post(std::move(e));
  return n;
}

void Sim::WaitEvents() { m_dispatcher->WaitIdle(); }

int Sim::Subscriptions(const std::string& address, int kind) const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  int n = 0;
  for (const auto& entry : m_pending) {
    const Pending& p = *entry.second;
    if (!p.subscription || (kind && p.sub.kind != kind)) continue;
    auto c = m_connections.find(p.connection);
    if (c != m_connections.end() && c->second.server->Address() == address) ++n;
  }
  return n;
}

}  // namespace corvanesim
