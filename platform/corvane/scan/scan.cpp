// Scan sessions.
#include "../sim/Family.h"
#include "corvane/cxp10_result.h"
#include "corvane/scan.h"

using namespace corvanesim;

extern "C" {

int SCAN_openSession(CorvaneConnection* handle, CorvaneSession* session, CorvaneTicket* ticket,
                     int32_t reserved) {
  Call call("SCAN_openSession");
  return OpenSessionCall(call, handle, session, ticket, SessionKind::Scan);
}

int SCAN_closeSession(CorvaneSession* session, int32_t reserved) {
  Call call("SCAN_closeSession");
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  return CloseHandle(call, session->handle, SessionKind::Scan);
}

}  // extern "C"
