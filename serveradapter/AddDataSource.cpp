// The request "AddDataSrc": the server is confirmed by a discovery of its
// address before it becomes a data source.
#include "corvane/cxp10.h"
#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ConnectSteps.h"
#include "serveradapter/DataActions.h"

namespace zqn_ap_internal_framework {

using namespace connect_steps;

namespace {

const int32_t kDiscoverySearchMode = 15;

// The discovery's list and count, written by the library when its call ends.
class CDataActionAddDataSrc : public CDataActionCorvane {
 public:
  CDataActionAddDataSrc() : CDataActionCorvane(false) {}
  ~CDataActionAddDataSrc() override {
    EndCall();
    FreeList();
  }
  // An empty list is an allocation too.
  void FreeList() {
    if (list) DISCOV_freeTolvaList(list, count > 0 ? count : 0, 0);
    list = nullptr;
    count = 0;
  }
  CorvaneDiscoveredServer** list = nullptr;
  int32_t count = 0;
};

}  // namespace

int CComm_Corvane::AddDataSource(CUserRequest& r) {
  r.state = kRequestStarted;
  int result = AP_OK;
  const int step = r.stepIndex.load();
  if (step == 0 && !Action<CDataActionAddDataSrc>(r)) {
    r.stepCount = 3;
    auto* payload = r.GetActionData<CDataTransAddDataSrc>();
    if (!payload) {
      r.state = kRequestFailed;
      return AP_ERROR_REQUEST_DATA_NULL;
    }
    auto* a = new CDataActionAddDataSrc();
    r.actionTicket.reset(a);
    result = CApplicationProcessor::Instance()->CheckIPv4Address(r.dataSource, payload->address);
    if (result == AP_OK) {
      const char* address = payload->address.c_str();
      result = DISCOV_getTolvaListEx(kDiscoverySearchMode, &a->list, &a->count, address, address,
                                     a->Ticket());
      if (result == AP_OK) Advance(r);
    }
  } else if (step <= 1) {
    r.state = kRequestWaiting;
    r.stepFinished = true;
    auto* a = Action<CDataActionAddDataSrc>(r);
    if (!a) {
      r.state = kRequestFailed;
      return AP_ERROR_REQUEST_DATA_NULL;
    }
    ReleaseTicket(a->TicketHolder(), false);  // the call has ended: list and count are written
    const int32_t count = a->count;
    result = a->result;
    a->FreeList();
    if (result == AP_OK) {
      if (count == 0) result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
      else if (count < 0) result = AP_ERROR_MULTIPLE_DATA_SOURCES;
      else result = CDataMgr::Instance()->AddDataSource(r.dataSource);
    }
    r.actionTicket.reset();
    if (result == AP_OK) {
      r.stepProgress = 100;
      Advance(r);
      r.state = kRequestFinished;
    }
  } else {
    r.overallProgress = 100;
    return AP_OK;
  }
  if (result != AP_OK) r.state = kRequestFailed;
  return result;
}

}  // namespace zqn_ap_internal_framework
