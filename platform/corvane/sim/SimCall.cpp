// One stand-in call: its log line, its faults, the resolution of its
// connection and session arguments, and its blocking or ticketed run.
#include "Sim.h"

#include "corvane/cxp10_result.h"

namespace corvanesim {

Call::Call(const char* name, const std::string& detail)
    : m_lock(Sim::Get().Mutex()), m_name(name), m_detail(detail) {
  Sim::Get().TakeFault(m_name, m_fault, m_ticketFault);
  if (m_fault) Done(m_fault);
}

Call::~Call() {
  if (!m_logged) Done(m_error);
}

int Call::SpendTime(int32_t timeoutSeconds) {
  if (m_timed) return 0;
  m_timed = true;
  return Sim::Get().SpendCallTime(m_name, timeoutSeconds);
}

void Call::Pace() {
  const long ms = Sim::Get().CallPace(m_name);
  if (ms > 0) Sim::Get().WaitOutsideLock(m_lock, ms);
}

Connection* Call::Conn(const CorvaneConnection* handle) {
  Connection* c = Sim::Get().FindConnection(handle);
  if (!c) {
    m_error = CORVANE_E_INVALID_HANDLE;
    return nullptr;
  }
  if (c->lost) {
    m_error = c->lost;
    return nullptr;
  }
  // A slowed call takes its time once; past the connection's time-out it fails.
  if (int late = SpendTime(c->timeout)) {
    m_error = late;
    return nullptr;
  }
  return c;
}

Session* Call::Sess(const CorvaneSession* block, SessionKind kind) {
  if (!block) {
    m_error = CORVANE_E_ARGUMENT;
    return nullptr;
  }
  const uintptr_t handle = __atomic_load_n(&block->handle, __ATOMIC_ACQUIRE);
  Session* s = handle ? Sim::Get().FindSession(handle) : nullptr;
  if (!s || s->kind != kind) {
    m_error = CORVANE_E_NO_SESSION;
    return nullptr;
  }
  Connection* c = Sim::Get().ConnectionById(s->connection);
  if (!c || c->lost) {
    m_error = c ? c->lost : CORVANE_E_CONNECTION_LOST;
    return nullptr;
  }
  return s;
}

Session* Call::Locale(const CorvaneLocaleSession* record, SessionKind kind) {
  if (!record) {
    m_error = CORVANE_E_ARGUMENT;
    return nullptr;
  }
  CorvaneSession block{0, static_cast<uintptr_t>(record->handle)};
  return Sess(&block, kind);
}

int Call::Run(CorvaneTicket* ticket, uint32_t connection, Work work) {
  if (!ticket) {
    if (m_ticketFault) return Done(m_ticketFault);
    return Done(work());
  }
  int r = Sim::Get().StartTicket(m_name, ticket, connection, m_ticketFault, std::move(work));
  if (r != 0) return Done(r);
  m_logged = true;
  Sim::Get().Log(m_name + (m_detail.empty() ? "" : " " + m_detail) + " -> pending", m_name);
  return 0;
}

int Call::Done(int result) {
  if (!m_logged) {
    m_logged = true;
    Sim::Get().Log(m_name + (m_detail.empty() ? "" : " " + m_detail) + " -> " +
                       std::to_string(result),
                   m_name);
  }
  m_error = result;
  return result;
}

}  // namespace corvanesim
