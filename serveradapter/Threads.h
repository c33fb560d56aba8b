// The adapter's worker threads: the second (file-transfer) connection of a
// server ticket, and the release of a cancelled request's call ticket.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "corvane/types.h"
#include "framework/WorkingThread.h"

namespace zqn_ap_internal_framework {

// Opens a ticket's second connection once: waits a moment, then connects under
// the ticket's mutex. Its copy of the password is wiped as soon as the connect
// call returns. Destroying it stops and joins the thread.
class CThreadConnect : public CWorkingThread<CThreadConnect> {
 public:
  CThreadConnect(const std::string& address, const std::string& user, const std::string& password,
                 const std::string& clientType, int timeout, CorvaneConnection* second,
                 std::mutex* lock);
  ~CThreadConnect() override;

  void Run();
  // True once the copy of the password is wiped.
  bool PasswordWiped() const { return m_wiped.load(); }
  // The pause before connecting; tests set 0.
  static void SetStartDelay(std::chrono::milliseconds delay);

 private:
  void WipePassword();

  std::string m_address;
  std::string m_user;
  std::string m_password;
  std::string m_clientType;
  int m_timeout;
  CorvaneConnection* m_second;
  std::mutex* m_lock;
  std::atomic<bool> m_wiped{false};
};

// Ends one call ticket on a thread of its own (NB_cancel_block_destroy when the
// library still holds it) and frees it.
class CReleaseCorvaneTicket : public CWorkingThread<CReleaseCorvaneTicket> {
 public:
  explicit CReleaseCorvaneTicket(std::unique_ptr<CorvaneTicket> ticket);
  ~CReleaseCorvaneTicket() override;

  void Run();
  // Waits at most `limit` for the release to be done; true when it is.
  bool WaitDone(std::chrono::milliseconds limit);
  bool IsDone();

 private:
  std::unique_ptr<CorvaneTicket> m_ticket;
  std::mutex m_doneLock;
  std::condition_variable m_doneSignal;
  bool m_done = false;
};

}  // namespace zqn_ap_internal_framework
