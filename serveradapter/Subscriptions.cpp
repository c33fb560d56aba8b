// The handlers run when a connection is finished: event subscriptions and the
// connection monitor, each keeping its registration in the server's ticket,
// and the callbacks through which the client library delivers the events.
#include "corvane/cxp10.h"
#include "corvane/zqnm.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

CEventHandlerHolder* CComm_Corvane::EventHolder(int kind, const String& name, HolderMaker make,
                                                int& result) {
  CEventHandlerHolder* holder = nullptr;
  result = (CDataMgr::Instance()->*make)(name, &holder);
  if (result != 0) {
    delete holder;
    return nullptr;
  }
  std::lock_guard<std::mutex> guard(m_holderLock);
  auto key = std::make_pair(kind, name);
  if (holder) {
    // Holders stay until the adapter goes: a subscription of an earlier
    // connection may still deliver to one.
    m_holders.emplace_back(holder);
    m_currentHolders[key] = holder;
    return holder;
  }
  // The data manager makes some holders once per source: the earlier one
  // serves; without one the events arrive without a handler and are dropped.
  auto it = m_currentHolders.find(key);
  return it != m_currentHolders.end() ? it->second : nullptr;
}

int CComm_Corvane::SubscribeJobEvents(const String& name) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int result = 0;
  CEventHandlerHolder* holder = EventHolder(1, name, &CDataMgr::CreateJobEventHandler, result);
  if (result != 0) return result;
  return JOBM_getFilteredEvents(t->JobSession(), 1, 1, nullptr, &JobEventCallback, holder,
                                t->AddEventRecord(), 0);
}

int CComm_Corvane::SubscribeSpecialEvents(const String& name) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->JobSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int result = 0;
  CEventHandlerHolder* holder =
      EventHolder(2, name, &CDataMgr::CreateJobSummaryEventHandler, result);
  if (result != 0) return result;
  return SPECIAL_getEventsEx2(t->JobSession(), &SpecialEventCallback, holder, t->AddEventRecord(),
                              0);
}

int CComm_Corvane::SubscribeDeviceEvents(const String& name) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int result = 0;
  CEventHandlerHolder* holder = EventHolder(3, name, &CDataMgr::CreateDeviceEventHandler, result);
  if (result != 0) return result;
  return DEV_getEventsEx(t->Connection(), &DeviceEventCallback, holder, t->AddEventRecord(), 0);
}

int CComm_Corvane::SubscribeServerEvents(const String& name) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  int result = 0;
  CEventHandlerHolder* holder = EventHolder(4, name, &CDataMgr::CreateServerEventHandler, result);
  if (result != 0) return result;
  return SERVER_getEventsEx(t->Connection(), &ServerEventCallback, holder, t->AddEventRecord(), 0);
}

int CComm_Corvane::SubscribeAttributeEvents(const String& name) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  return ATTR_getEventsEx(t->Connection(), &AttributeEventCallback, t.get(), t->AddEventRecord(),
                          0);
}

int CComm_Corvane::MonitorServer(const String& name) {
  TicketUse t = UseTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  CorvaneTicket* record = t->AddEventRecord();
  int result = INIT_monitorServer(t->Connection(), 10, 20, record, 0);
  if (result == 0) result = NB_registerCallback(record, t.get(), &MonitorCallback);
  return result;
}

int CComm_Corvane::SubscribeAccountingEvents(const String& name) {
  TicketUse t = UseTicket(name);
  if (!t || !SessionHandle(t->AccountingSession())) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  return ACCT_getEventsWithSelectedAttributes(t->AccountingSession(), &AccountingEventCallback,
                                              t.get(), nullptr, t->AddEventRecord(), 0);
}

// ---------------------------------------------------------------------------
// Callbacks, on the client library's threads

void JobEventCallback(const CorvaneJobEvent* event, void* functor) {
  if (event && functor) CDataMgr::Instance()->OnJobEvent(event, functor);
}

void SpecialEventCallback(const CorvaneSpecialEvent* event, void* functor) {
  if (event && functor) CDataMgr::Instance()->OnJobSummaryEvent(event, functor);
}

void AccountingEventCallback(const CorvaneAccountingEvent* event, void* ticket) {
  if (event && ticket) CDataMgr::Instance()->OnAccountingEvent(event, ticket);
}

void DeviceEventCallback(const CorvaneDeviceEvent* event, void* functor) {
  if (event && functor) CDataMgr::Instance()->OnDeviceEvent(event, functor);
}

void AttributeEventCallback(const CorvaneAttributeEvent* event, void* ticket) {
  if (event && ticket) CDataMgr::Instance()->OnAttributeEvent(event, ticket);
}

void ServerEventCallback(const CorvaneServerEvent* event, void* functor) {
  if (event && functor) CDataMgr::Instance()->OnServerEvent(event, functor);
}

// The library passes the watched connection's server text (the address it
// was reached by, which is the data source's name) and the registered context.
void MonitorCallback(const char* serverText, void* context) {
  if (serverText) CDataMgr::Instance()->OnServerNotification(serverText);
}

}  // namespace zqn_ap_internal_framework
