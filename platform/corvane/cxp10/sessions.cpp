// Job and accounting sessions and their event subscriptions.
#include "../sim/Family.h"
#include "corvane/control.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

extern "C" {

CORVANE_TICKETED_SESSION_CALLS(JOBM, Job)

int JOBM_getFilteredEvents(CorvaneSession* session, int32_t mode, int32_t scope,
                           const CorvaneKeyList* filter, CorvaneJobEventCallback callback,
                           void* context, CorvaneTicket* ticket, int32_t reserved) {
  Call call("JOBM_getFilteredEvents");
  return SubscribeThroughSession(call, session, SessionKind::Job, CORVANE_EVENT_JOB,
                                 reinterpret_cast<void*>(callback), context, ticket, filter);
}

CORVANE_TICKETED_SESSION_CALLS(ACCT, Accounting)

int ACCT_getEventsWithSelectedAttributes(CorvaneSession* session,
                                         CorvaneAccountingEventCallback callback, void* context,
                                         const CorvaneKeyList* selected, CorvaneTicket* ticket,
                                         int32_t reserved) {
  Call call("ACCT_getEventsWithSelectedAttributes");
  return SubscribeThroughSession(call, session, SessionKind::Accounting, CORVANE_EVENT_ACCOUNTING,
                                 reinterpret_cast<void*>(callback), context, ticket);
}

}  // extern "C"
