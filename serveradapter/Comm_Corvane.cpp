// The adapter object: its step names, service flags and subscriptions,
// the ticket map, the request protocol (CheckTicket, ComputeProgress), the
// release of call tickets and the ticket accessors.
#include "serveradapter/Comm_Corvane.h"

#include <algorithm>
#include <climits>
#include <thread>

#include "corvane/cxp10.h"
#include "framework/ApplicationProcessor.h"
#include "framework/ResultCodes.h"
#include "serveradapter/ConnectSteps.h"
#include "serveradapter/Threads.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

// ---------------------------------------------------------------------------
// Construction

CComm_Corvane::CComm_Corvane() {
  for (int step = kStepError; step < kConnectStepCount; ++step)
    m_stepNames.emplace(step, String(ConnectStepName(step)));
  m_timings.sleep = [](std::chrono::milliseconds period) { std::this_thread::sleep_for(period); };
}

CComm_Corvane::~CComm_Corvane() {
  ClearSubscriptions();
  ReleaseDesktopPlugin();
  // Release workers finish their one ticket; none is abandoned.
  {
    std::lock_guard<std::mutex> guard(m_releaseLock);
    for (auto& worker : m_releaseWorkers) worker->Join();
    m_releaseWorkers.clear();
  }
  std::map<String, TicketRef> tickets;
  {
    std::lock_guard<std::mutex> guard(m_ticketLock);
    tickets.swap(m_tickets);
  }
  tickets.clear();
}

void CComm_Corvane::Sleep(std::chrono::milliseconds period) {
  if (m_timings.sleep) m_timings.sleep(period);
}

CallTicketWait CComm_Corvane::CallWait(bool bounded) const {
  CallTicketWait wait;
  wait.sleep = m_timings.sleep;
  wait.period = m_timings.callPeriod;
  wait.rounds = bounded ? m_timings.queueCallRounds : -1;
  return wait;
}

// ---------------------------------------------------------------------------
// Service flags and the handlers run when a connection is finished

int CComm_Corvane::SetServiceFlags(uint64_t flags) {
  m_serviceFlags = flags;
  ClearSubscriptions();
  auto bind = [this](int (CComm_Corvane::*handler)(const String&)) {
    return ConnectionHandler([this, handler](const String& name) { return (this->*handler)(name); });
  };
  if (flags & kServiceJobEvents) m_subscriptions.push_back(bind(&CComm_Corvane::SubscribeJobEvents));
  if (flags & kServiceSpecialEvents)
    m_subscriptions.push_back(bind(&CComm_Corvane::SubscribeSpecialEvents));
  if (flags & kServiceDeviceEvents)
    m_subscriptions.push_back(bind(&CComm_Corvane::SubscribeDeviceEvents));
  if (flags & kServiceServerEvents)
    m_subscriptions.push_back(bind(&CComm_Corvane::SubscribeServerEvents));
  if (flags & kServiceAttributeEvents)
    m_subscriptions.push_back(bind(&CComm_Corvane::SubscribeAttributeEvents));
  if (!(flags & kServiceDirect)) {
    int (CComm_Corvane::*monitor)(const String&) = &CComm_Corvane::MonitorServer;
    m_subscriptions.push_back(bind(monitor));
  }
  if (flags & kServiceAccounting) m_accounting = bind(&CComm_Corvane::SubscribeAccountingEvents);
  return AP_OK;
}

void CComm_Corvane::ClearSubscriptions() {
  m_subscriptions.clear();
  m_accounting = nullptr;
}

int CComm_Corvane::RunSubscriptions(const String& name) {
  int result = 0;
  for (const ConnectionHandler& handler : m_subscriptions) {
    long r = handler(name);
    if (r != 0) result = static_cast<int>(r);
  }
  return result;
}

// ---------------------------------------------------------------------------
// Tickets

bool CComm_Corvane::AddServerTicket(const String& name, const std::string& address,
                                    const std::string& user, const std::string& password,
                                    const std::string& clientType, int timeout) {
  TicketRef ticket;
  {
    std::lock_guard<std::mutex> guard(m_ticketLock);
    if (m_tickets.count(name)) return false;
    ticket = std::make_shared<CServerTicket>();
    ticket->SetServerName(name);
    ticket->SetUserValueReader([](const String& server, const String& key, String& value) {
      CProcessSingleton<CApplicationProcessor>::Use processor;
      return processor && processor->GetDataSourceUserValue(server, key, value) == 1;
    });
    m_tickets.emplace(name, ticket);
  }
  if (!(m_serviceFlags & kServiceDirect))
    ticket->StartConnectThread(address, user, password, clientType, timeout);
  return true;
}

void CComm_Corvane::RemoveServerTicket(const String& name) {
  TicketRef removed;
  std::lock_guard<std::mutex> guard(m_ticketLock);
  auto it = m_tickets.find(name);
  if (it == m_tickets.end()) return;
  removed = std::move(it->second);
  m_tickets.erase(it);
}

TicketRef CComm_Corvane::FindTicket(const String& name) const {
  std::lock_guard<std::mutex> guard(m_ticketLock);
  auto it = m_tickets.find(name);
  return it == m_tickets.end() ? nullptr : it->second;
}

CComm_Corvane::TicketUse::TicketUse(TicketRef ticket) : m_ticket(std::move(ticket)) {
  if (!m_ticket) return;
  m_lock = std::shared_lock<std::shared_mutex>(m_ticket->UseLock());
  if (m_ticket->IsClosed()) {
    m_lock.unlock();
    m_ticket.reset();
  }
}

CComm_Corvane::TicketUse CComm_Corvane::UseTicket(const String& name) const {
  return TicketUse(FindTicket(name));
}

// ---------------------------------------------------------------------------
// Request protocol

int CComm_Corvane::CheckTicket(CUserRequest& request) {
  if (request.stepFinished.load()) {
    request.stepFinished = false;
    request.stepProgress = 100;
    return AP_OK;
  }
  auto* action = dynamic_cast<CDataActionCorvane*>(request.actionTicket.get());
  if (!action) return AP_ERROR_REQUEST_DATA_NULL;
  if (request.state.load() == kRequestCancelled) {
    ReleaseTicket(action->TicketHolder(), true);
    request.actionTicket.reset();
    if (request.completionHandler) request.completionHandler(request);
    return AP_ERROR_REQUEST_CANCELED;
  }
  action->result = 0;
  float percent = 0;
  int32_t ticketResult = 0;
  int status = NB_checkTicket(action->Ticket(), &percent, 0, &ticketResult);
  if (status == 0) status = ticketResult;
  int whole = percent > 100.0f ? 100 : static_cast<int>(percent);
  if (whole > 100) whole = 100;
  if (status != 0) action->result = status;
  if (action->result == -101) request.stepProgress = 99;
  else request.stepProgress = whole == 0 ? 1 : whole;
  return AP_OK;
}

int CComm_Corvane::ComputeProgress(CUserRequest& request) {
  int count = request.stepCount.load();
  if (count < 1) count = 1;
  long long progress =
      (static_cast<long long>(request.stepIndex.load()) * 100 + request.stepProgress.load()) / count;
  request.overallProgress = progress >= 100 ? 99 : static_cast<int>(progress);
  return AP_OK;
}

int CComm_Corvane::ReleaseTicket(std::unique_ptr<CorvaneTicket>& holder, bool cancel) {
  if (!cancel) {
    if (holder) NB_cancel_block_destroy(holder.get());
    return AP_OK;
  }
  auto worker = std::make_unique<CReleaseCorvaneTicket>(std::move(holder));
  holder.reset(new CorvaneTicket());
  if (worker->Start()) worker->WaitDone(m_timings.releaseWait);
  std::lock_guard<std::mutex> guard(m_releaseLock);
  // Finished workers are joined now; the others when the adapter goes.
  m_releaseWorkers.erase(std::remove_if(m_releaseWorkers.begin(), m_releaseWorkers.end(),
                                        [](const std::unique_ptr<CReleaseCorvaneTicket>& w) {
                                          if (!w->IsDone()) return false;
                                          w->Join();
                                          return true;
                                        }),
                         m_releaseWorkers.end());
  if (worker->IsDone()) worker->Join();
  else m_releaseWorkers.push_back(std::move(worker));
  return AP_OK;
}

// ---------------------------------------------------------------------------
// Server state and accessors

bool CComm_Corvane::IsServerReady(const String& name) {
  TicketUse t = UseTicket(name);
  return t && t->Connection() && INIT_serverIsReady(t->Connection(), 0) == 0;
}

int CComm_Corvane::AddServerReference(const String& name) {
  TicketRef t = FindTicket(name);
  if (!t) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  t->AddUsage(1);
  return AP_OK;
}

int CComm_Corvane::ReleaseServerReference(const String& name) {
  TicketRef t = FindTicket(name);
  if (!t) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  t->AddUsage(-1);
  return AP_OK;
}

int CComm_Corvane::GetServerSessionHandle(const String& name, CorvaneConnection** handle) {
  if (!handle) return AP_ERROR_NULL_PARAMETER;
  *handle = nullptr;
  TicketRef t = FindTicket(name);
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  *handle = t->Connection();
  return AP_OK;
}

int CComm_Corvane::GetSessionHandle(const String& server, void** handle) {
  if (!handle) return AP_ERROR_NULL_PARAMETER;
  CorvaneConnection* h = nullptr;
  int r = GetServerSessionHandle(server, &h);
  *handle = h;
  return r;
}

void* CComm_Corvane::GetConnectionHandle(const String& server) {
  TicketRef t = FindTicket(server);
  return t ? t->Connection() : nullptr;
}

IServerSession* CComm_Corvane::FindServerSession(const String& server) {
  return FindTicket(server).get();
}

int CComm_Corvane::GetServerLocale(const String& server, String& locale) {
  locale = GetLanguage(server);
  return AP_OK;
}

int CComm_Corvane::ConvertJobAttributes(IServerSession* session,
                                        const StringPairList& attributes,
                                        std::vector<std::string>& keys,
                                        std::vector<std::string>& values) {
  auto* ticket = dynamic_cast<CServerTicket*>(session);
  if (!ticket) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  ticket->EncodeJobAttributes(attributes, keys, values);
  return AP_OK;
}

int CComm_Corvane::SetConnectResult(const String& name, int code) {
  TicketRef t = FindTicket(name);
  if (!t) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  t->SetConnectResult(code);
  return AP_OK;
}

int CComm_Corvane::GetConnectResult(const String& name) {
  TicketRef t = FindTicket(name);
  return t ? t->ConnectResult() : AP_ERROR_DATA_SOURCE_NOT_FOUND;
}

String CComm_Corvane::GetFontEncodingName(const String& name) {
  TicketRef t = FindTicket(name);
  return t ? t->FontEncodingName() : String();
}

int CComm_Corvane::GetEncodingNumber(const String& name) {
  TicketRef t = FindTicket(name);
  return t ? t->EncodingNumber() : 49;
}

const wxMBConv& CComm_Corvane::GetServerConverter(const String& name) {
  TicketRef t = FindTicket(name);
  return t ? t->ServerConverter() : SystemConverter();
}

String CComm_Corvane::GetLanguage(const String& name) {
  TicketRef t = FindTicket(name);
  return t ? t->Language() : String("en");
}

const String& CComm_Corvane::GetProcessorEncodingName() {
  std::lock_guard<std::mutex> guard(m_noteLock);
  if (m_noteText.empty()) {
    CProcessSingleton<CApplicationProcessor>::Use processor;
    if (processor) m_noteText = processor->GetEncodingName();
  }
  return m_noteText;
}

// ---------------------------------------------------------------------------
// Outstanding calls

void CComm_Corvane::AddOutstandingCall(CorvaneTicket* ticket) {
  if (!ticket) return;
  std::lock_guard<std::mutex> guard(m_outstandingLock);
  m_outstanding.push_back(ticket);
}

void CComm_Corvane::RemoveOutstandingCall(CorvaneTicket* ticket) {
  std::lock_guard<std::mutex> guard(m_outstandingLock);
  m_outstanding.erase(std::remove(m_outstanding.begin(), m_outstanding.end(), ticket),
                      m_outstanding.end());
}

void CComm_Corvane::CancelOutstandingCalls() {
  std::vector<CorvaneTicket*> tickets;
  {
    std::lock_guard<std::mutex> guard(m_outstandingLock);
    tickets.swap(m_outstanding);  // each is destroyed once
  }
  for (CorvaneTicket* t : tickets)
    if (t) NB_cancel_block_destroy(t);
}

}  // namespace zqn_ap_internal_framework
