/*
 * Runs two one-shot jobs on threads of their own: opening a server ticket's second connection, and
 * ending and freeing a call ticket. The connect job pauses, takes the ticket's mutex and connects
 * into storage the ticket holds, so the object must be destroyed before that storage and mutex.
 * Both destructors stop the thread first, while the members that Run uses still exist. The release
 * job reports its end through a flag and a condition variable that share one mutex.
 */
#include "serveradapter/Threads.h"

#include <algorithm>

#include "corvane/cxp10.h"

namespace zqn_ap_internal_framework {

namespace {
std::atomic<long long> g_startDelayMs{50};

void Wipe(std::string& secret) {
  // Writes through a volatile pointer must be kept by the compiler, which could otherwise drop
  // them as stores to memory about to be freed.
  volatile char* p = secret.empty() ? nullptr : &secret[0];
  for (std::size_t i = 0; i < secret.size(); ++i) p[i] = '\0';
  secret.clear();
  secret.shrink_to_fit();
}
}  // namespace

CThreadConnect::CThreadConnect(const std::string& address, const std::string& user,
                               const std::string& password, const std::string& clientType,
                               int timeout, CorvaneConnection* second, std::mutex* lock)
    : m_address(address),
      m_user(user),
      m_password(password),
      m_clientType(clientType),
      m_timeout(timeout),
      m_second(second),
      m_lock(lock) {}

CThreadConnect::~CThreadConnect() {
  StopThread();
  m_second = nullptr;
  WipePassword();
}

void CThreadConnect::SetStartDelay(std::chrono::milliseconds delay) {
  g_startDelayMs = delay.count();
}

void CThreadConnect::WipePassword() {
  Wipe(m_password);
  m_wiped = true;
}

void CThreadConnect::Run() {
  SetDebuggerThreadName(-1, "CThreadConnect");
  if (!WaitForStop(std::chrono::milliseconds(g_startDelayMs.load()))) {
    std::lock_guard<std::mutex> guard(*m_lock);
    // Tested again because a stop may arrive while the thread waits for the mutex; null storage
    // skips the connect too.
    if (!IsStopRequested() && m_second) {
      try {
        INIT_connectToNonStandardServer(m_address.c_str(), m_user.c_str(), m_password.c_str(),
                                        m_clientType.c_str(), -1, -1, m_timeout, m_second, 0);
      } catch (...) {
      }
    }
    WipePassword();
  }
  SetFinished();
}

CReleaseCorvaneTicket::CReleaseCorvaneTicket(std::unique_ptr<CorvaneTicket> ticket)
    : m_ticket(std::move(ticket)) {}

CReleaseCorvaneTicket::~CReleaseCorvaneTicket() { StopThread(); }

void CReleaseCorvaneTicket::Run() {
  SetDebuggerThreadName(-1, "CReleaseCorvaneTicket");
  if (m_ticket) {
    // A ticket the library still holds is ended before its block is freed.
    if (m_ticket->call != 0) {
      try {
        NB_cancel_block_destroy(m_ticket.get());
      } catch (...) {
        m_ticket->owner = 0;
        m_ticket->call = 0;
      }
    }
    m_ticket.reset();
  }
  {
    std::lock_guard<std::mutex> guard(m_doneLock);
    m_done = true;
  }
  m_doneSignal.notify_all();
  SetFinished();
}

bool CReleaseCorvaneTicket::WaitDone(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(m_doneLock);
  // The predicate is tested before waiting, so a release that is already done returns true at
  // once.
  return m_doneSignal.wait_for(lock, limit, [this] { return m_done; });
}

bool CReleaseCorvaneTicket::IsDone() {
  std::lock_guard<std::mutex> guard(m_doneLock);
  return m_done;
}

}  // namespace zqn_ap_internal_framework
