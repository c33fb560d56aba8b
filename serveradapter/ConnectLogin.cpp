// The "Connect" request's login: the connection to the server, its ticket
// and the finished connection.
#include <cstring>
#include <string>

#include "corvane/cxp10.h"
#include "corvane/zqnm.h"
#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "platform/os/Settings.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ConnectSteps.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {

// The two client application keys live in the machine-wide settings.
inline std::string ClientKey() {
  return std::string(qvos::ReadSystemSetting("/Quillset/ServerAdapter/ClientKey").utf8_str());
}
inline std::string ApplicationKey() {
  return std::string(qvos::ReadSystemSetting("/Quillset/ServerAdapter/ApplicationKey").utf8_str());
}

inline int SetServerState(const String& name, int state) {
  return CDataMgr::Instance()->SetServerState(name, state);
}

}  // namespace

int CComm_Corvane::ConnectToServer(const std::string& user, CDataTransConnect* transaction,
                                 CDataActionCorvaneConnect* action, bool& ownsHandle) {
  if (!transaction || !action) return 0;
  ownsHandle = false;
  const std::string address = transaction->dataSourceUtf8.empty()
                                  ? transaction->dataSource.ToStdString()
                                  : transaction->dataSourceUtf8;
  bool other = m_actAsOtherApp.load();
  bool application = user.empty() || other;
  CorvaneConnection* handle = nullptr;
  int result;
  if (application) {
    std::string login = other ? "admin" : user;
    std::string name = other ? "other_ZQN_app" : "Quillset";
    std::string identity = other ? ApplicationKey() : "QV";
    result = ZQNM_connectUTF8(address.c_str(), login.c_str(), name.c_str(), identity.c_str(),
                              action->timeout, -1, &handle, 0);
  } else {
    std::string key = ClientKey();
    result = INIT_connectUTF8(address.c_str(), user.c_str(), transaction->GetPasswordA(),
                              "OPD5_client", key.c_str(), action->clientType.c_str(), -1, -1,
                              action->timeout, -1, 0, &handle, 0);
  }
  if (result != 0 || GetServerUtf8Version(handle) < 2) {
    if (handle) INIT_disconnect(handle, 0);
    handle = static_cast<CorvaneConnection*>(std::calloc(1, CORVANE_CONNECTION_SIZE));
    ownsHandle = true;
    if (application)
      result = ZQNM_connect(address.c_str(), action->timeout, -1, handle, 0);
    else
      result = INIT_connectToNonStandardServer(address.c_str(), user.c_str(),
                                               transaction->GetPasswordA(),
                                               action->clientType.c_str(), -1, -1,
                                               action->timeout, handle, 0);
  }
  action->handle = handle;
  action->ownsHandle = ownsHandle;
  action->result = result;
  return result;
}

int CComm_Corvane::StepConnect(CUserRequest& r) {
  bool direct = (m_serviceFlags & kServiceDirect) != 0;
  CDataTransConnect* trans = Transaction(r);
  if (!trans) return AP_ERROR_REQUEST_DATA_NULL;
  if (direct) r.stepFinished = true;
  r.state = kRequestWaiting;
  auto* action = new CDataActionCorvaneConnect();
  if (direct) action->timeout = 10;
  r.actionTicket.reset(action);
  bool owns = false;
  int result = ConnectToServer(trans->userName, trans, action, owns);
  if (result != 0) {
    r.state = kRequestFailed;
    SetServerState(r.dataSource, 0);
    return result;
  }
  std::string address =
      trans->dataSourceUtf8.empty() ? trans->dataSource.ToStdString() : trans->dataSourceUtf8;
  AddConnectionTicket(r.dataSource, address, trans->userName, trans->password,
                      action->clientType, action->timeout);
  if (!direct) {
    Advance(r);
    return 0;
  }
  result = INIT_setTimeout(action->handle, 20, 0);
  if (TicketRef t = FindTicket(r.dataSource)) TakeConnection(*t, *action, owns, trans->language);
  r.actionTicket.reset();
  if (result == 0) Advance(r, 2);
  return result;
}

// A ticket whose connection is gone (lost, or no longer valid) gives way to
// the new connection; its users carry over. A live ticket stays.
bool CComm_Corvane::AddConnectionTicket(const String& name, const std::string& address,
                                        const std::string& user, const std::string& password,
                                        const std::string& clientType, int timeout) {
  int usage = 0;
  if (TicketRef old = FindTicket(name)) {
    {
      std::unique_lock<std::shared_mutex> exclusive(old->UseLock());
      int code = old->ConnectResult();
      CorvaneConnection* handle = old->Connection();
      bool gone = code == CORVANE_E_CONNECTION_LOST || code == CORVANE_E_UNREACHABLE ||
                  (handle && INIT_handleIsValid(handle, 0) != 0);
      if (!gone) return false;
      // The dead connection is neither closed nor disconnected when it goes.
      if (code != CORVANE_E_UNREACHABLE) old->SetConnectResult(CORVANE_E_CONNECTION_LOST);
      old->MarkClosed();
      usage = old->UsageCount();
    }
    RemoveServerTicket(name);
  }
  if (!AddServerTicket(name, address, user, password, clientType, timeout)) return false;
  if (usage > 0)
    if (TicketRef t = FindTicket(name)) t->AddUsage(usage);
  return true;
}

// The ticket takes the new connection when it has none (a live ticket keeps
// its own; the action then ends the new one) and reads the server's encoding.
void CComm_Corvane::TakeConnection(CServerTicket& t, CDataActionCorvaneConnect& action,
                                   bool owns, const std::string& language) {
  if (t.Connection()) return;
  t.SetConnection(action.ReleaseHandle(), owns);
  if (!t.Connection()) return;
  char* encoding = nullptr;
  if (LOCL_getDefaultEncoding(t.Connection(), &encoding, 0) == 0 && encoding)
    t.SetFontEncoding(String::FromNarrow(encoding, std::strlen(encoding), SystemConverter()));
  corvane_free(encoding);
  std::string chosen = SessionLanguageOf(language);
  if (chosen.empty()) {
    char* locale = nullptr;
    if (LOCL_getDefaultLocale(t.Connection(), &locale, 0) == 0 && locale) chosen = SessionLanguageOf(locale);
    corvane_free(locale);
  }
  if (!chosen.empty()) t.SetLanguage(String(chosen));
}

int CComm_Corvane::FinishConnection(CUserRequest& r) {
  r.stepFinished = true;
  CDataTransConnect* trans = Transaction(r);
  int result = CDataMgr::Instance()->StoreConnectionData(r.dataSource, trans);
  // A connection subscribes once; a second connect on it subscribes nothing.
  TicketRef ticket = FindTicket(r.dataSource);
  bool first = ticket && ticket->MarkSubscribed();
  int handlers = first ? RunSubscriptions(r.dataSource) : 0;
  if (handlers != 0) result = handlers;
  int state;
  if (first && trans && trans->userName != kGuest && m_accounting) {
    long a = m_accounting(r.dataSource);
    if (a != 0) result = static_cast<int>(a);
  }
  state = result == 0 ? 2 : 0;
  if (result != 0) r.state = kRequestFailed;
  if (TicketRef t = FindTicket(r.dataSource)) t->SetConnectResult(result);
  SetServerState(r.dataSource, state);
  r.overallProgress = 100;
  return result;
}

}  // namespace zqn_ap_internal_framework
