// The blocking connections: a shorter run of the connection steps on the
// caller's thread, every client call made without a ticket.
#include <thread>

#include "corvane/cxp10.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ConnectSteps.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

namespace {
std::string AddressOf(const CDataTransConnect& trans) {
  return trans.dataSourceUtf8.empty() ? trans.dataSource.ToStdString() : trans.dataSourceUtf8;
}

// Takes a started step's result into its action, as a ticket would.
int Started(CUserRequest& r, int result) {
  if (auto* a = dynamic_cast<CDataActionCorvane*>(r.actionTicket.get())) a->result = result;
  return result;
}
}  // namespace

int CComm_Corvane::BlockConnect(CUserRequest& r, int& deviceCount, String& firstDevice,
                                const String& language) {
  CDataTransConnect* trans = r.GetActionData<CDataTransConnect>();
  if (!trans) return AP_ERROR_REQUEST_DATA_NULL;
  r.stepFinished = true;
  r.state = kRequestWaiting;
  bool direct = (m_serviceFlags & kServiceDirect) != 0;
  auto action = std::make_unique<CDataActionCorvaneConnect>(true);
  if (direct) action->timeout = m_processorTimeout;
  bool owns = false;
  int connected = ConnectToServer(trans->userName, trans, action.get(), owns);
  if (connected != 0) {
    r.state = kRequestFailed;
    CDataMgr::Instance()->SetServerState(r.dataSource, 0);
    return connected;
  }
  AddConnectionTicket(r.dataSource, AddressOf(*trans), trans->userName, trans->password,
                      action->clientType, action->timeout);
  TicketRef ticket = FindTicket(r.dataSource);
  if (!ticket) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  ticket->SetConnectResult(action->result);
  action->timeout = m_processorTimeout;
  action->result = INIT_setTimeout(action->handle, action->timeout, 0);
  TakeConnection(*ticket, *action, owns, trans->language);
  if (!language.empty()) ticket->SetLanguage(language);
  action.reset();

  ConnectSteps s{*this, r, true};
  int result = Started(r, s.StepOpenSessionATTR());
  if (result == 0) result = s.FinalizeAndDestroy();
  if (result == 0 && !SessionHandle(ticket->AttributeSession())) result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (result != 0) return result;

  result = Started(r, s.StepGetDeviceCount());
  if (result == 0) result = s.StepGetDeviceCountFinalize();
  auto* dev = s.Dev();
  deviceCount = dev ? dev->deviceCount : 0;
  if (dev && deviceCount > 0 && !dev->deviceNames.empty()) firstDevice = String(dev->deviceNames[0]);
  int failure = result;
  for (int32_t i = 0; dev && failure == 0 && i < dev->deviceCount; ++i) {
    dev->deviceIndex = i;
    int step = Started(r, s.StepOpenSessionLOCL());
    if (step == 0) step = s.StepFinalize();
    if (step == 0) step = Started(r, s.StepGetDeviceInfo());
    if (step == 0) step = s.StepFinalize();
    if (step != 0) {
      failure = step;
      break;
    }
    bool none = false;
    s.OptionKeys(none);
    if (none) {
      s.DeviceMap(dev);
      continue;
    }
    s.OptionKeysFinalize();
    if (!dev->optionKeys || dev->optionKeyCount < 1) continue;
    s.StepGetInstallableOptionsDefaultValues();
    int multiple = dev->result;
    if (multiple == 0) multiple = s.StepGetInstallableOptionsDefaultValuesFinalize();
    else s.Release();
    if (multiple != 0 || dev->optionKeys) {
      while (dev->optionKeys && dev->optionCursor < dev->optionKeyCount) {
        s.StepGetInstallableOptionsDefaultValue();
        if (s.StepGetInstallableOptionsDefaultValueFinalize() != 0) break;
      }
      dev->FreeOptionKeys();
    }
  }
  if (failure != 0) return failure;
  if (dev) {
    result = s.StepSetDeviceDataFinalize();
    if (result != 0) return result;
  }
  result = Started(r, s.StepGetServerData());
  if (result == 0) result = s.StepGetServerDataFinalize();
  if (result == 0) result = Started(r, s.StepGetFeatureList());
  if (result == 0) result = s.StepGetFeatureListFinalize();
  if (result == 0) result = Started(r, s.StepOpenSessionJOBM());
  if (result == 0) result = s.FinalizeAndDestroy();
  if (result == 0) {
    s.StepGetInstalledOptions();
    result = s.StepGetInstalledOptionsFinalize();
  }
  if (result == 0) result = FinishConnection(r);
  return result;
}

int CComm_Corvane::BlockConnectWithTimeout(CUserRequest& r, int timeout) {
  CDataTransConnect* trans = r.GetActionData<CDataTransConnect>();
  if (!trans) return AP_ERROR_REQUEST_DATA_NULL;
  r.stepFinished = true;
  r.state = kRequestWaiting;
  auto action = std::make_unique<CDataActionCorvaneConnect>(true);
  action->timeout = timeout;
  bool owns = false;
  int result = ConnectToServer(trans->userName, trans, action.get(), owns);
  if (result != 0) {
    r.state = kRequestFailed;
    CDataMgr::Instance()->SetServerState(r.dataSource, 0);
    return result;
  }
  // Wait for the server, at most readyRounds times readyPeriod.
  for (int round = 0; round < m_timings.readyRounds; ++round) {
    if (INIT_serverIsReady(action->handle, 0) == 0) break;
    std::this_thread::yield();
    Sleep(m_timings.readyPeriod);
  }
  AddConnectionTicket(r.dataSource, AddressOf(*trans), trans->userName, trans->password,
                      action->clientType, action->timeout);
  TicketRef ticket = FindTicket(r.dataSource);
  if (!ticket) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  ticket->SetConnectResult(action->result);
  INIT_setTimeout(action->handle, timeout, 0);
  TakeConnection(*ticket, *action, owns, trans->language);
  action.reset();

  ConnectSteps s{*this, r, true};
  result = Started(r, s.StepOpenSessionATTR());
  if (result == 0) result = s.FinalizeAndDestroy();
  if (result == 0 && SessionHandle(ticket->AttributeSession())) {
    result = Started(r, s.StepGetDeviceCount());
    if (result == 0) result = s.StepGetDeviceCountFinalize();
  }
  if (result == 0) {
    if (auto* dev = s.Dev()) dev->deviceIndex = 0;
    result = Started(r, s.StepOpenSessionLOCL());
    if (result == 0) {
      s.Release();
      result = FinishConnection(r);
    }
  }
  r.actionTicket.reset();
  return result;
}

int CComm_Corvane::ConnectDirect(CUserRequest& request, int& deviceCount, String& text,
                                 std::string& narrowText) {
  // The narrow text carries the language the caller wants ("en" when empty).
  String language = narrowText.empty() ? String("en") : String(narrowText);
  return BlockConnect(request, deviceCount, text, language);
}

}  // namespace zqn_ap_internal_framework
