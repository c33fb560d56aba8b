// Session wrappers: the attribute and logical-printer sessions of each
// connection, opened on first use and closed when it is disconnected.
#pragma once

#include "hestor/Context.h"

namespace hestor {

// The client library's two-word session record.
using SessionRecord = ::CorvaneSession;

// Base of the session wrappers.
class CorvaneSession {
 public:
  virtual ~CorvaneSession() = default;
  CorvaneSession(const CorvaneSession&) = delete;
  CorvaneSession& operator=(const CorvaneSession&) = delete;

  // The session record while the session is open and usable, else null.
  virtual SessionRecord* Record();
  virtual bool OpenedWithTicket() const { return m_withTicket; }
  // Waits on a ticket when the wrapper was opened with one; else 0.
  virtual int32_t Wait(CorvaneTicket* ticket);

 protected:
  CorvaneSession(const ZQServerContext* context, bool withTicket)
      : m_context(context), m_withTicket(withTicket) {}
  // Opens with `open` (connection, record, ticket or none, 0).
  template <class Open>
  void OpenWith(Open open, void* connection, CorvaneTicket* ticket);
  // Closes with `close` (record, a new ticket of its own or none).
  template <class Close>
  void CloseWith(Close close);

  SessionRecord m_record{};
  bool m_open = false;
  const ZQServerContext* m_context;
  bool m_withTicket;
};

class ATTRSession : public CorvaneSession {
 public:
  ATTRSession(const ZQServerContext* context, void* connection, CorvaneTicket* ticket);
  ~ATTRSession() override;
};

class LPSession : public CorvaneSession {
 public:
  LPSession(const ZQServerContext* context, void* connection, CorvaneTicket* ticket);
  ~LPSession() override;
};

// Slots of a connection's row.
enum SessionSlot { kLogicalPrinterSlot = 1, kAttributeSlot = 2, kSessionSlots = 9 };

// The session record of the connection's attribute (logical-printer) session,
// opened now when the connection has none; null when it is not usable. A
// wrapper that failed to open stays until the connection is disconnected.
SessionRecord* GetAttributeSession(ZQServerContext* context, void* connection,
                                   CorvaneTicket* ticket);
SessionRecord* GetLogicalPrinterSession(ZQServerContext* context, void* connection,
                                        CorvaneTicket* ticket);
// Destroys the wrappers of the connection's row (closing what is open) and
// removes the row.
void CloseConnectionSessions(ZQServerContext* context, void* connection);

}  // namespace hestor
