// The simulated server's call log, fault injection and the reset of its
// state between tests.
#include "Sim.h"

#include "SimDispatcher.h"
#include "SimPending.h"
#include "corvane/control.h"

namespace corvanesim {

namespace {
const std::size_t kLogLimit = 20000;
}  // namespace

void Sim::Log(const std::string& line, const std::string& name) {
  if (m_log.size() >= kLogLimit) m_log.erase(m_log.begin(), m_log.begin() + kLogLimit / 2);
  m_log.push_back(line);
  if (!name.empty()) ++m_counts[name];
}

void Sim::TakeFault(const std::string& name, int& immediate, int& onTicket) {
  immediate = onTicket = 0;
  auto it = m_faults.find(name);
  if (it == m_faults.end()) return;
  Fault& f = it->second;
  if (f.flags & CORVANE_FAULT_ON_TICKET) onTicket = f.code;
  else immediate = f.code;
  if (f.times > 0 && --f.times == 0) m_faults.erase(it);
}

void Sim::FailCall(const std::string& name, int code, int times, int flags) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (times == 0) {
    m_faults.erase(name);
    return;
  }
  m_faults[name] = Fault{code, times, flags};
}

void Sim::Reset() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_log.clear();
  m_counts.clear();
  m_faults.clear();
  m_slow.clear();
  m_delays.clear();
  m_paces.clear();
  m_finalPercent.clear();
  // Sessions of connections that have ended belong to no later test.
  for (auto it = m_sessions.begin(); it != m_sessions.end();)
    it = m_connections.count(it->second.connection) ? std::next(it) : m_sessions.erase(it);
  m_badFrees = 0;
  m_ticketReuses = 0;
  m_defaultPolls = 2;
  m_durationMs = 0;
  m_manualClock = false;
  if (const char* polls = std::getenv("QV_CORVANE_TICKET_POLLS")) SetTicketPolls(std::atoi(polls));
  if (const char* ms = std::getenv("QV_CORVANE_TICKET_MS")) SetTicketDuration(std::atol(ms));
  PacePreviewsFromEnvironment();
}

std::string Sim::LogText() const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  std::string text;
  for (const std::string& line : m_log) text += line + "\n";
  return text;
}

void Sim::ClearLog() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_log.clear();
  m_counts.clear();
}

int Sim::CallCount(const std::string& name) const {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  auto it = m_counts.find(name);
  return it == m_counts.end() ? 0 : it->second;
}

}  // namespace corvanesim
