// Session wrappers and the connection and discovery exports.
#include "hestor/Sessions.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "hestor/Text.h"

namespace hestor {

// An open that reported success but left a zero handle counts as unusable, though the wrapper is
// still closed later because m_open is set.
SessionRecord* CorvaneSession::Record() {
  return m_open && m_record.handle != 0 ? &m_record : nullptr;
}

int32_t CorvaneSession::Wait(CorvaneTicket* ticket) {
  return m_withTicket && m_context ? m_context->WaitForTicket(ticket) : 0;
}

// With a ticket the call is finished through Complete before the status is judged; without one its
// return value is the status. m_open becomes true for status 0 alone, and a missing export leaves
// it false, so CloseWith then does nothing.
template <class Open>
void CorvaneSession::OpenWith(Open open, void* connection, CorvaneTicket* ticket) {
  if (!open) return;
  int started = open(static_cast<CorvaneConnection*>(connection), &m_record, ticket, 0);
  int32_t status = ticket ? m_context->Complete(started, ticket) : started;
  m_open = status == 0;
}

template <class Close>
void CorvaneSession::CloseWith(Close close) {
  if (!m_open || !close) return;
  if (m_withTicket) {
    // A fresh ticket is needed because the one used for opening belongs to the caller and may be
    // gone by now. The wait keeps this local ticket and m_record in place until the close has
    // finished.
    CorvaneTicket ticket{};
    close(&m_record, &ticket);
    Wait(&ticket);
  } else {
    close(&m_record, nullptr);
  }
  m_open = false;
}

ATTRSession::ATTRSession(const ZQServerContext* context, void* connection, CorvaneTicket* ticket)
    : CorvaneSession(context, ticket != nullptr) {
  OpenWith(HESTOR_FN(context, ATTR_openSession), connection, ticket);
}

// Closing happens in the derived destructor because each kind of session has its own close export;
// the base destructor closes nothing. The context must still exist at this point, as the export is
// looked up in it.
ATTRSession::~ATTRSession() { CloseWith(HESTOR_FN(m_context, ATTR_closeSession)); }

LPSession::LPSession(const ZQServerContext* context, void* connection, CorvaneTicket* ticket)
    : CorvaneSession(context, ticket != nullptr) {
  OpenWith(HESTOR_FN(context, LP_openSession), connection, ticket);
}

LPSession::~LPSession() { CloseWith(HESTOR_FN(m_context, LP_closeSession)); }

namespace {
// Indexing the map creates an empty row for a new connection, which is then filled up to
// kSessionSlots null pointers. The slot numbers can therefore be used as indexes without a bounds
// check.
std::vector<CorvaneSession*>& RowOf(ZQServerContext* context, void* connection) {
  std::vector<CorvaneSession*>& row = context->sessions[connection];
  if (row.size() != kSessionSlots) {
    for (std::size_t i = kSessionSlots; i < row.size(); ++i) delete row[i];
    row.resize(kSessionSlots, nullptr);
  }
  return row;
}

template <class Wrapper>
SessionRecord* Lookup(ZQServerContext* context, void* connection, CorvaneTicket* ticket,
                      SessionSlot slot) {
  // A reference to the slot, so a new wrapper is stored in the row directly. The ticket counts
  // only for the call that creates the wrapper: later calls get the same record whatever they
  // pass, and the close waits or not according to that first call.
  CorvaneSession*& wrapper = RowOf(context, connection)[slot];
  if (!wrapper) wrapper = new (std::nothrow) Wrapper(context, connection, ticket);
  return wrapper ? wrapper->Record() : nullptr;
}
}  // namespace

SessionRecord* GetAttributeSession(ZQServerContext* context, void* connection,
                                   CorvaneTicket* ticket) {
  return Lookup<ATTRSession>(context, connection, ticket, kAttributeSlot);
}

SessionRecord* GetLogicalPrinterSession(ZQServerContext* context, void* connection,
                                        CorvaneTicket* ticket) {
  return Lookup<LPSession>(context, connection, ticket, kLogicalPrinterSlot);
}

void CloseConnectionSessions(ZQServerContext* context, void* connection) {
  // Uses find because indexing would add a row for a connection that never opened a session.
  auto it = context->sessions.find(connection);
  if (it == context->sessions.end()) return;
  // The row holds plain pointers, so erasing it alone would leave the sessions open; deleting its
  // null slots has no effect.
  for (CorvaneSession* wrapper : it->second) delete wrapper;
  context->sessions.erase(it);
}

}  // namespace hestor

using namespace hestor;

namespace {
// Room the discovery buffer grows by beyond what it needs.
constexpr std::size_t kDiscoverySlack = 512;

const char* TextOrEmpty(const char* text) { return text ? text : ""; }
}  // namespace

extern "C" {

HESTOR_API ZQServerStatus ZQServerConnect(ZQServerContext** context, const QVChar16* server,
                                          void* connection) {
  ZQServerContext* c = ContextOf(context);
  if (!c || !server || !connection) return ZQ_SERVER_FAILED;
  auto connect = HESTOR_FN(c, ZQNM_connect);
  if (!connect) return ZQ_SERVER_FAILED;
  NarrowText name(server);
  CorvaneTicket ticket{};
  int started = connect(name.Text(), 5, 2, static_cast<CorvaneConnection*>(connection), &ticket);
  // The outcome is taken from Complete, which gets the start result and the ticket, not from the
  // connect call alone.
  return c->Complete(started, &ticket) == 0 ? ZQ_SERVER_OK : ZQ_SERVER_FAILED;
}

HESTOR_API ZQServerStatus ZQServerDisconnect(ZQServerContext** context, void* connection) {
  ZQServerContext* c = ContextOf(context);
  if (!c) return ZQ_SERVER_FAILED;
  // Treated as nothing left to disconnect, hence success.
  if (!IsValidConnection(connection)) return ZQ_SERVER_OK;
  // Sessions are closed before the connection they were opened on is dropped.
  CloseConnectionSessions(c, connection);
  if (auto disconnect = HESTOR_FN(c, INIT_disconnectFromServer)) {
    CorvaneTicket ticket{};
    int started = disconnect(static_cast<CorvaneConnection*>(connection), &ticket);
    c->Complete(started, &ticket);
  }
  return ZQ_SERVER_OK;
}

HESTOR_API ZQServerStatus ZQServerDiscover(ZQServerContext** context, uint32_t* length,
                                           char** buffer, const QVChar16* first,
                                           const QVChar16* second, int32_t number) {
  ZQServerContext* c = ContextOf(context);
  if (!c) return ZQ_SERVER_FAILED;
  // Both outputs are reset ahead of the remaining checks, so after a later failure the caller
  // holds null and 0 and has nothing to free.
  if (buffer) *buffer = nullptr;
  if (length) *length = 0;
  if (!buffer || !length) return ZQ_SERVER_FAILED;
  auto discover = HESTOR_FN(c, DISCOV_getTolvaList);
  if (!discover) return ZQ_SERVER_FAILED;
  NarrowText from(first), to(second);
  // One filter text alone is no filter.
  bool filter = *from.Text() && *to.Text();
  CorvaneDiscoveredServer** list = nullptr;
  int32_t count = 0;
  if (discover(number, 0, filter ? from.Text() : nullptr, filter ? to.Text() : nullptr, 0, 0, 0,
               &list, &count, 0) != 0)
    return ZQ_SERVER_FAILED;
  auto release = HESTOR_FN(c, DISCOV_freeDiscoveredTolvaExList);
  // No servers is a success: the caller gets a one-byte buffer with the terminator alone, which it
  // frees like any other result.
  if (count <= 0) {
    char* empty = static_cast<char*>(std::malloc(1));
    if (list && release) release(list, count, 0);
    if (!empty) return ZQ_SERVER_FAILED;
    *empty = '\0';
    *buffer = empty;
    *length = 1;
    return ZQ_SERVER_OK;
  }
  std::size_t capacity = kDiscoverySlack, used = 0;
  char* out = static_cast<char*>(std::malloc(capacity));
  if (!out) {
    if (release) release(list, count, 0);
    return ZQ_SERVER_FAILED;
  }
  for (int32_t i = 0; i < count && list; ++i) {
    const CorvaneDiscoveredServer* server = list[i];
    if (!server) continue;
    const char* a = TextOrEmpty(server->name);
    const char* b = TextOrEmpty(server->address);
    std::size_t la = std::strlen(a), lb = std::strlen(b);
    // Two terminated texts plus one byte kept for the final terminator. For "ab" and "cde" that is
    // 2 + 1 + 3 + 1 + 1 = 8, of which this entry uses 7; the reserved byte is what lets the write
    // after the loop go unchecked.
    std::size_t room = la + 1 + lb + 1 + 1;
    if (used + room > capacity) {
      // With capacity 512, 500 bytes used and room 40, the new size is 512 + 40 + 512 = 1064, so
      // the entry fits and some slack remains.
      std::size_t grown = capacity + room + kDiscoverySlack;
      char* bigger = static_cast<char*>(std::malloc(grown));
      if (!bigger) {
        std::free(out);
        if (release) release(list, count, 0);
        return ZQ_SERVER_FAILED;
      }
      // Only the used bytes hold data, and out stays valid until they are copied.
      std::memcpy(bigger, out, used);
      std::free(out);
      out = bigger;
      capacity = grown;
    }
    std::memcpy(out + used, a, la + 1);
    used += la + 1;
    std::memcpy(out + used, b, lb + 1);
    used += lb + 1;
  }
  // An empty text ends the sequence: "ab" and "cde" alone give ab, NUL, cde, NUL, NUL and a length
  // of 8.
  out[used++] = '\0';
  if (release) release(list, count, 0);
  *buffer = out;
  *length = static_cast<uint32_t>(used);
  return ZQ_SERVER_OK;
}

HESTOR_API ZQServerStatus ZQServerFreeDiscover(ZQServerContext** context, char** buffer) {
  ZQServerContext* c = ContextOf(context);
  if (!c || !buffer || !*buffer) return ZQ_SERVER_FAILED;
  // ZQServerDiscover allocates the buffer with malloc, so it goes back through free and not
  // through the client library. Clearing the pointer makes a second call with the same variable
  // fail instead of freeing twice.
  std::free(*buffer);
  *buffer = nullptr;
  return ZQ_SERVER_OK;
}

}  // extern "C"
