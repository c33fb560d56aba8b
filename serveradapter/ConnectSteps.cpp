// The "Connect" request: its numbered steps, one per handler call. A step
// either finishes at once (the step-finished mark) or starts one non-blocking
// client call whose ticket the request protocol polls before the next step.
#include <climits>
#include <cstring>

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

using namespace connect_steps;

// ---------------------------------------------------------------------------
// Login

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
  if (TicketRef t = FindTicket(r.dataSource)) TakeConnection(*t, *action, owns);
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
                                   bool owns) {
  if (t.Connection()) return;
  t.SetConnection(action.ReleaseHandle(), owns);
  char* encoding = nullptr;
  if (t.Connection() && LOCL_getDefaultEncoding(t.Connection(), &encoding, 0) == 0 && encoding)
    t.SetFontEncoding(String::FromNarrow(encoding, std::strlen(encoding), SystemConverter()));
  corvane_free(encoding);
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

// ---------------------------------------------------------------------------
// The dispatcher

int CComm_Corvane::Connect(CUserRequest& request) { return RunConnectStep(request); }

int CComm_Corvane::RunConnectStep(CUserRequest& r) {
  ConnectSteps s{*this, r};
  int result = 0;
  bool again = true;
  while (again) {
    again = false;
    int step = r.stepIndex.load();
    if (m_stepObserver) m_stepObserver(step);
    switch (step) {
      case 0:
        r.state = kRequestStarted;
        r.stepCount = 63;
        if (!m_cancelFunctor)
          m_cancelFunctor = [this](CUserRequest& q) { return CancelConnect(q); };
        r.completionHandler = m_cancelFunctor;
        result = StepConnect(r);
        break;
      case 1: {
        r.stepFinished = true;
        r.state = kRequestWaiting;
        auto* a = Action<CDataActionCorvaneConnect>(r);
        if (!a) return AP_ERROR_REQUEST_DATA_NULL;
        ReleaseTicket(a->TicketHolder(), false);
        result = a->result;
        if (result == 0) {
          a->timeout = 20;
          result = INIT_setTimeout(a->handle, 20, 0);
        }
        TicketRef t = FindTicket(r.dataSource);
        if (!t) result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
        else TakeConnection(*t, *a, a->ownsHandle);
        r.actionTicket.reset();
        if (result == 0) Advance(r);
        break;
      }
      case 2:
        if (s.Flag(kServiceAttributes)) {
          result = s.StepOpenSessionATTR();
        } else {
          r.stepIndex = 39;
          again = true;
        }
        break;
      case 3:
      case 48:
      case 52:
        result = s.FinalizeAndDestroy();
        break;
      case 4: result = s.StepGetDeviceCount(); break;
      case 5: result = s.StepGetDeviceCountFinalize(); break;
      case 6: result = s.StepOpenSessionLOCL(); break;
      case 7:
      case 9: result = s.StepFinalize(); break;
      case 8: result = s.StepGetDeviceInfo(); break;
      case 10:
        if (s.Flag(kServiceMixedMedia)) {
          result = s.ReadDeviceAttributeKey("ZQMixedMedia");
        } else {
          r.stepIndex = 22;
          again = true;
        }
        break;
      case 11: result = s.StepGetDeviceMixedMediaVersionFinalize(); break;
      case 12: result = s.ReadDeviceAttributeKey("ZQEnableChapter"); break;
      case 14: result = s.ReadDeviceAttributeKey("ZQEnableSubsetFinishing"); break;
      case 16: result = s.ReadDeviceAttributeKey("ZQEnableMixedMediaInsertion"); break;
      case 18: result = s.ReadDeviceAttributeKey("ZQEnableMixedMediaTabs"); break;
      case 20: result = s.ReadDeviceAttributeKey("ZQChapterSep"); break;
      case 13: result = s.CapabilityFinalize(0x2); break;
      case 15: result = s.CapabilityFinalize(0x4); break;
      case 17: result = s.CapabilityFinalize(0x8); break;
      case 19: result = s.CapabilityFinalize(0x40); break;
      case 21: result = s.CapabilityFinalize(0xE); break;
      case 22:
        if (s.Flag(kServiceAttributes)) {
          result = s.SupportPhone();
        } else {
          r.stepIndex = 39;
          again = true;
        }
        break;
      case 23:
        r.stepFinished = true;
        s.Release();
        Advance(r);
        result = 0;
        break;
      case 24:
        if (s.Flag(kServiceMediaTypes)) {
          result = s.ReadDeviceAttributeKey("ZQTabMedia");
        } else {
          r.stepIndex = 26;
          again = true;
        }
        break;
      case 25: result = s.StepReadMediaTypeInfoFinalize(); break;
      case 26:
        if (s.Flag(kServiceColumns)) {
          result = s.StepGetColumns();
        } else {
          r.stepIndex = 28;
          again = true;
        }
        break;
      case 27: result = s.ColumnsFinalize(); break;
      case 28: result = s.StepBuildDeviceDictionaryLUT(); break;
      case 29: result = s.DictionaryFinalize(); break;
      case 30: result = s.OptionKeys(again); break;
      case 31: result = s.OptionKeysFinalize(); break;
      case 32: result = s.StepGetInstallableOptionsDefaultValues(); break;
      case 33: result = s.StepGetInstallableOptionsDefaultValuesFinalize(); break;
      case 34: result = s.StepGetInstallableOptionsDefaultValue(); break;
      case 35: result = s.StepGetInstallableOptionsDefaultValueFinalize(); break;
      case 36: result = s.StepGetDeviceMsg(); break;
      case 37: result = s.DeviceMessagesFinalize(); break;
      case 38: result = s.StepSetDeviceDataFinalize(); break;
      case 39: result = s.StepGetServerData(); break;
      case 40: result = s.StepGetServerDataFinalize(); break;
      case 41:
        if (s.Flag(kServiceRips)) {
          result = s.RipCount();
        } else {
          r.stepIndex = 45;
          again = true;
        }
        break;
      case 42: result = s.RipCountFinalize(); break;
      case 43: result = s.RipInfo(); break;
      case 44: result = s.StepGetRipInfoFinalize(); break;
      case 45:
        if (s.Flag(kServiceFeatures)) {
          result = s.StepGetFeatureList();
        } else {
          r.stepIndex = 47;
          again = true;
        }
        break;
      case 46: result = s.StepGetFeatureListFinalize(); break;
      case 47:
        if (s.Flag(kServiceJobSession) || s.Flag(kServiceSpecialEvents)) {
          result = s.StepOpenSessionJOBM();
        } else {
          r.stepIndex = 49;
          again = true;
        }
        break;
      case 49:
        if (s.Flag(kServiceInstalledOptions)) {
          result = s.StepGetInstalledOptions();
        } else {
          r.stepIndex = 51;
          again = true;
        }
        break;
      case 50: result = s.StepGetInstalledOptionsFinalize(); break;
      case 51:
        if (s.Flag(kServiceAccounting)) {
          bool finished = false;
          result = s.StepOpenSessionACCT(finished);
          if (finished) return result;
        } else {
          r.stepIndex = 53;
          again = true;
        }
        break;
      case 53:
        if (s.Flag(kServiceSpecialEvents)) {
          result = s.OpenFileTransfer();
        } else {
          r.stepIndex = 63;
          again = true;
        }
        break;
      case 54: result = s.StepFinalize(); break;
      case 55: result = s.ListRoot(); break;
      case 56: result = s.StepCheckIfMediaServerFinalize(); break;
      case 57: result = s.StepGetLogo(); break;
      case 58: result = s.GetLogoFinalize(); break;
      case 59: result = s.CloseFileTransfer(); break;
      case 60: result = s.CloseFileTransferFinalize(); break;
      case 61:
      case 62:
        Advance(r);
        r.stepFinished = true;
        result = 0;
        break;
      case 63:
        return FinishConnection(r);
      case -1:
        r.state = kRequestFailed;
        return AP_ERROR_STEP_OUT_OF_ORDER;
      default:
        if (step > 63) {
          r.overallProgress = 100;
          return 0;
        }
        Advance(r);
        r.stepFinished = true;
        result = 0;
        break;
    }
  }
  if (result != 0) r.state = kRequestFailed;
  return result;
}

}  // namespace zqn_ap_internal_framework
