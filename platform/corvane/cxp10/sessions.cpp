// Job and accounting sessions and their event subscriptions.
#include "../sim/Family.h"
#include "corvane/control.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

extern "C" {

int JOBM_openSession(CorvaneConnection* handle, CorvaneSession* session, CorvaneTicket* ticket,
                     int32_t reserved) {
  Call call("JOBM_openSession");
  return OpenSessionCall(call, handle, session, ticket, SessionKind::Job);
}

int JOBM_closeSession(CorvaneSession* session, int32_t reserved) {
  Call call("JOBM_closeSession");
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  return CloseHandle(call, session->handle, SessionKind::Job);
}

int JOBM_getFilteredEvents(CorvaneSession* session, int32_t mode, int32_t scope,
                           const CorvaneKeyList* filter, CorvaneJobEventCallback callback,
                           void* context, CorvaneTicket* ticket, int32_t reserved) {
  Call call("JOBM_getFilteredEvents");
  return SubscribeThroughSession(call, session, SessionKind::Job, CORVANE_EVENT_JOB,
                                 reinterpret_cast<void*>(callback), context, ticket, filter);
}

int ACCT_openSession(CorvaneConnection* handle, CorvaneSession* session, CorvaneTicket* ticket,
                     int32_t reserved) {
  Call call("ACCT_openSession");
  return OpenSessionCall(call, handle, session, ticket, SessionKind::Accounting);
}

int ACCT_closeSession(CorvaneSession* session, int32_t reserved) {
  Call call("ACCT_closeSession");
  if (!session) return call.Done(CORVANE_E_ARGUMENT);
  return CloseHandle(call, session->handle, SessionKind::Accounting);
}

int ACCT_getEventsWithSelectedAttributes(CorvaneSession* session,
                                         CorvaneAccountingEventCallback callback, void* context,
                                         const CorvaneKeyList* selected, CorvaneTicket* ticket,
                                         int32_t reserved) {
  Call call("ACCT_getEventsWithSelectedAttributes");
  return SubscribeThroughSession(call, session, SessionKind::Accounting, CORVANE_EVENT_ACCOUNTING,
                                 reinterpret_cast<void*>(callback), context, ticket);
}

}  // extern "C"
