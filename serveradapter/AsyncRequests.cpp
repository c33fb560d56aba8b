// The named requests "GetPPDFile", "GetJSONFile" and "PerformJobAction": a
// step that starts (or makes) the call and the common finishing step; and
// the blocking job action.
#include "corvane/cxp10.h"
#include "corvane/zqnm.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ConnectSteps.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

using namespace connect_steps;

int CComm_Corvane::GetPPDFileFinalize(CUserRequest& r) {
  r.stepCount = 2;
  if (r.stepIndex.load() == 1) return FinishStep("GetPPDFile", r, true);
  if (r.stepIndex.load() > 1) {
    r.overallProgress = 100;
    return AP_OK;
  }
  return StartGetPPDFile(r);
}

int CComm_Corvane::StartGetPPDFile(CUserRequest& r) {
  r.state = kRequestWaiting;
  auto* payload = r.GetActionData<CDataTransFileTransfer>();
  TicketUse t = UseTicket(r.dataSource);
  if (!t || !t->Connection() || !payload) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  auto* a = new CDataActionCorvane(false);
  r.actionTicket.reset(a);
  int result = ZQNM_getPPDEx(t->Connection(), payload->deviceIndex, payload->pdl.c_str(),
                             payload->language.c_str(), payload->localPath.c_str(), a->Ticket());
  Advance(r);
  return result;
}

int CComm_Corvane::GetJSONFileFinalize(CUserRequest& r) {
  r.stepCount = 2;
  if (r.stepIndex.load() == 1) return FinishStep("GetJSONFile", r, true);
  if (r.stepIndex.load() > 1) {
    r.overallProgress = 100;
    return AP_OK;
  }
  return FetchJSONFile(r);
}

int CComm_Corvane::FetchJSONFile(CUserRequest& r) {
  r.state = kRequestWaiting;
  auto* a = new CDataActionCorvane(false);
  r.actionTicket.reset(a);
  auto* payload = r.GetActionData<CDataTransFTFileTransfer>();
  TicketUse t = UseTicket(r.dataSource);
  if (!t || !t->Connection() || !payload) {
    r.state = kRequestFailed;
    return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  }
  if (t->OpenFileTransferSession() != 0 || !SessionHandle(t->FileTransferSession())) {
    r.state = kRequestFailed;
    return AP_ERROR_SESSION_HANDLE_NULL;
  }
  std::string remote = payload->remoteFile.ToStdString();
  std::string local = LocalPathText(payload->localPath);
  int32_t exists = 0;
  FT_fileExists(t->FileTransferSession(), remote.c_str(), &exists, nullptr, 0);
  int result = AP_ERROR_FILE_TRANSFER_FAILED;
  if (exists && !local.empty()) {
    result = FT_getFileEx(t->FileTransferSession(), remote.c_str(), local.c_str(), 1, a->Ticket(), 0);
    if (result == 0) {
      int status = 0;
      // The copy's final status is the step's result.
      result = WaitForCallTicket(a->Ticket(), &status, CallWait(true))
                   ? status
                   : (status ? status : AP_ERROR_FILE_TRANSFER_FAILED);
    }
  }
  if (result != 0) r.state = kRequestFailed;
  Advance(r);
  return result;
}

int CComm_Corvane::PerformJobsAsyncActionFinalize(CUserRequest& r) {
  r.stepCount = 2;
  if (r.stepIndex.load() == 1) return FinishStep("PerformJobAction", r, true);
  if (r.stepIndex.load() > 1) {
    r.overallProgress = 100;
    return AP_OK;
  }
  return PerformJobsAsyncAction(r);
}

int CComm_Corvane::PerformJobsAsyncAction(CUserRequest& r) {
  r.state = kRequestWaiting;
  auto* a = new CDataActionCorvane(false);
  r.actionTicket.reset(a);
  auto* payload = r.GetActionData<CDataJobPerformAction>();
  if (!payload) return AP_ERROR_REQUEST_DATA_NULL;
  // The action runs on the user's own job session: no login of its own.
  int result = PerformJobAction(r.dataSource, payload->jobIds, payload->action);
  if (result != 0 && result != AP_ERROR_DATA_SOURCE_NOT_FOUND) result = AP_ERROR_FILE_TRANSFER_FAILED;
  if (result != 0) r.state = kRequestFailed;
  a->result = result;
  r.stepFinished = true;
  Advance(r);
  return result;
}

int CComm_Corvane::PerformJobAction(const String& name, const std::vector<std::string>& jobIds,
                                    int32_t action) {
  if (jobIds.empty()) {
    TicketUse t = UseTicket(name);
    return t && SessionHandle(t->JobSession()) ? AP_OK : AP_ERROR_DATA_SOURCE_NOT_FOUND;
  }
  return PerformJobsAction(name, jobIds, action);
}

}  // namespace zqn_ap_internal_framework
