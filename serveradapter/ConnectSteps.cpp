// The "Connect" request: its named steps, one per handler call, the bodies of
// its session steps and the dispatcher's table (the device, server and
// file-transfer steps and the login are in the Connect*.cpp files beside it).
// A step either finishes at once (the step-finished mark) or starts one
// non-blocking client call whose ticket the request protocol polls before the
// next step.
#include <climits>
#include <cstring>
#include <map>
#include <string>

#include "corvane/cxp10.h"
#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "framework/ResultCodes.h"
#include "serveradapter/Comm_Corvane.h"
#include "serveradapter/ConnectSteps.h"
#include "serveradapter/Threads.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

// ---------------------------------------------------------------------------
// Step bodies

bool ConnectSteps::Flag(uint64_t bit) const { return (comm.m_serviceFlags & bit) != 0; }

CComm_Corvane::TicketUse ConnectSteps::Ticket() const { return comm.UseTicket(r.dataSource); }

int ConnectSteps::StepFinalize() {
  r.stepFinished = true;
  auto* a = Action<CDataActionCorvane>(r);
  if (!a) return AP_ERROR_REQUEST_DATA_NULL;
  comm.ReleaseTicket(a->TicketHolder(), false);
  Advance(r);
  return a->result;
}

void ConnectSteps::Release() {
  if (auto* a = Action<CDataActionCorvane>(r)) comm.ReleaseTicket(a->TicketHolder(), false);
}

CDataActionCorvaneDevInfo* ConnectSteps::Dev() { return Action<CDataActionCorvaneDevInfo>(r); }

int ConnectSteps::KeepOpenSession() {
  r.actionTicket.reset(new CDataActionCorvane(sync));
  r.stepFinished = true;
  Advance(r);
  return 0;
}

int ConnectSteps::OpenSession(
    int (*open)(CorvaneConnection*, CorvaneSession*, CorvaneTicket*, int32_t),
    CorvaneSession* (CServerTicket::*block)(), bool advanceAlways) {
  r.state = kRequestWaiting;
  auto t = Ticket();
  if (!t || !t->Connection()) return AP_ERROR_DATA_SOURCE_NOT_FOUND;
  if (((*t).*block)()->handle) return KeepOpenSession();
  auto* a = new CDataActionCorvane(sync);
  r.actionTicket.reset(a);
  int result = open(t->Connection(), ((*t).*block)(), a->Ticket(), 0);
  if (result == 0 || advanceAlways) Advance(r);
  return result;
}

int ConnectSteps::StepOpenSessionATTR() {
  return OpenSession(&ATTR_openSession, &CServerTicket::AttributeSession, false);
}

int ConnectSteps::StepOpenSessionJOBM() {
  return OpenSession(&JOBM_openSession, &CServerTicket::JobSession, true);
}

int ConnectSteps::FinalizeAndDestroy() {
  int result = StepFinalize();
  r.actionTicket.reset();
  return result;
}

// ---------------------------------------------------------------------------
// The dispatcher

int ConnectSteps::StepStart() {
  r.state = kRequestStarted;
  r.stepCount = kStepConnectTransactionFinalize;
  if (!comm.m_cancelFunctor) {
    CComm_Corvane* adapter = &comm;
    comm.m_cancelFunctor = [adapter](CUserRequest& q) { return adapter->CancelConnect(q); };
  }
  r.completionHandler = comm.m_cancelFunctor;
  return comm.StepConnect(r);
}

int ConnectSteps::StepConnectFinalize(bool& done) {
  r.stepFinished = true;
  r.state = kRequestWaiting;
  auto* a = Action<CDataActionCorvaneConnect>(r);
  const CDataTransConnect* trans = Transaction(r);
  if (!a) {
    done = true;
    return AP_ERROR_REQUEST_DATA_NULL;
  }
  comm.ReleaseTicket(a->TicketHolder(), false);
  int result = a->result;
  if (result == 0) {
    a->timeout = 20;
    result = INIT_setTimeout(a->handle, 20, 0);
  }
  TicketRef t = comm.FindTicket(r.dataSource);
  if (!t) result = AP_ERROR_DATA_SOURCE_NOT_FOUND;
  else comm.TakeConnection(*t, *a, a->ownsHandle, trans ? trans->language : std::string());
  r.actionTicket.reset();
  if (result == 0) Advance(r);
  return result;
}

int ConnectSteps::SupportPhoneFinalize() {
  r.stepFinished = true;
  Release();
  Advance(r);
  return 0;
}

int ConnectSteps::Skip() {
  Advance(r);
  r.stepFinished = true;
  return 0;
}

int ConnectSteps::Finish() { return comm.FinishConnection(r); }

namespace {
// One handler call of the dispatcher at a step.
struct StepRun {
  ConnectSteps& s;
  bool again = false;  // the step moved on to another at once: run that one too
  bool done = false;   // the step's result is the handler's as it stands
  bool Flag(uint64_t bit) const { return s.Flag(bit); }
  int Jump(ConnectStep to) {
    s.r.stepIndex = to;
    again = true;
    return 0;
  }
};

struct StepEntry {
  ConnectStep step;
  const char* name;
  int (*run)(StepRun&);
};

#define QV_STEP(step, body) {step, #step, [](StepRun& x) -> int { body }}

// Every step by its index: what the dispatcher does there. A step whose
// service is off moves on to the next step that runs.
const StepEntry kSteps[] = {
    QV_STEP(kStepConnect, return x.s.StepStart();),
    QV_STEP(kStepConnectFinalize, return x.s.StepConnectFinalize(x.done);),
    QV_STEP(kStepOpenSessionATTR, return x.Flag(kServiceAttributes) ? x.s.StepOpenSessionATTR()
                                                                     : x.Jump(kStepGetServerData);),
    QV_STEP(kStepOpenSessionATTRFinalize, return x.s.FinalizeAndDestroy();),
    QV_STEP(kStepGetDeviceCount, return x.s.StepGetDeviceCount();),
    QV_STEP(kStepGetDeviceCountFinalize, return x.s.StepGetDeviceCountFinalize();),
    QV_STEP(kStepOpenSessionLOCL, return x.s.StepOpenSessionLOCL();),
    QV_STEP(kStepOpenSessionLOCLFinalize, return x.s.StepFinalize();),
    QV_STEP(kStepGetDeviceInfo, return x.s.StepGetDeviceInfo();),
    QV_STEP(kStepGetDeviceInfoFinalize, return x.s.StepFinalize();),
    QV_STEP(kStepGetDeviceMixedMediaVersion,
            return x.Flag(kServiceMixedMedia) ? x.s.ReadDeviceAttributeKey("ZQMixedMedia")
                                              : x.Jump(kStepGetDeviceSupportPhone);),
    QV_STEP(kStepGetDeviceMixedMediaVersionFinalize,
            return x.s.StepGetDeviceMixedMediaVersionFinalize();),
    QV_STEP(kStepGetDeviceEnableChapter, return x.s.ReadDeviceAttributeKey("ZQEnableChapter");),
    QV_STEP(kStepGetDeviceEnableChapterFinalize, return x.s.CapabilityFinalize(0x2);),
    QV_STEP(kStepGetDeviceEnableSubsetFinishing,
            return x.s.ReadDeviceAttributeKey("ZQEnableSubsetFinishing");),
    QV_STEP(kStepGetDeviceEnableSubsetFinishingFinalize, return x.s.CapabilityFinalize(0x4);),
    QV_STEP(kStepGetDeviceEnableMixedMediaInsertion,
            return x.s.ReadDeviceAttributeKey("ZQEnableMixedMediaInsertion");),
    QV_STEP(kStepGetDeviceEnableMixedMediaInsertionFinalize, return x.s.CapabilityFinalize(0x8);),
    QV_STEP(kStepGetDeviceEnableMixedMediaTabs,
            return x.s.ReadDeviceAttributeKey("ZQEnableMixedMediaTabs");),
    QV_STEP(kStepGetDeviceEnableMixedMediaTabsFinalize, return x.s.CapabilityFinalize(0x40);),
    QV_STEP(kStepGetDeviceChapterSeparation, return x.s.ReadDeviceAttributeKey("ZQChapterSep");),
    QV_STEP(kStepGetDeviceChapterSeparationFinalize, return x.s.CapabilityFinalize(0xE);),
    QV_STEP(kStepGetDeviceSupportPhone, return x.Flag(kServiceAttributes)
                                                   ? x.s.SupportPhone()
                                                   : x.Jump(kStepGetServerData);),
    QV_STEP(kStepGetDeviceSupportPhoneFinalize, return x.s.SupportPhoneFinalize();),
    QV_STEP(kStepReadMediaTypeInfo, return x.Flag(kServiceMediaTypes)
                                               ? x.s.ReadDeviceAttributeKey("ZQTabMedia")
                                               : x.Jump(kStepGetColumns);),
    QV_STEP(kStepReadMediaTypeInfoFinalize, return x.s.StepReadMediaTypeInfoFinalize();),
    QV_STEP(kStepGetColumns, return x.Flag(kServiceColumns) ? x.s.StepGetColumns()
                                                            : x.Jump(kStepBuildDeviceDictionaryLUT);),
    QV_STEP(kStepGetColumnsFinalize, return x.s.ColumnsFinalize();),
    QV_STEP(kStepBuildDeviceDictionaryLUT, return x.s.StepBuildDeviceDictionaryLUT();),
    QV_STEP(kStepBuildDeviceDictionaryLUTFinalize, return x.s.DictionaryFinalize();),
    QV_STEP(kStepGetDeviceInstallableOptionsKeys, return x.s.OptionKeys(x.again);),
    QV_STEP(kStepGetDeviceInstallableOptionsKeysFinalize, return x.s.OptionKeysFinalize();),
    QV_STEP(kStepGetDeviceInstallableOptionsDefaultValues,
            return x.s.StepGetInstallableOptionsDefaultValues();),
    QV_STEP(kStepGetDeviceInstallableOptionsDefaultValuesFinalize,
            return x.s.StepGetInstallableOptionsDefaultValuesFinalize();),
    QV_STEP(kStepGetDeviceInstallableOptionsDefaultValue,
            return x.s.StepGetInstallableOptionsDefaultValue();),
    QV_STEP(kStepGetDeviceInstallableOptionsDefaultValueFinalize,
            return x.s.StepGetInstallableOptionsDefaultValueFinalize();),
    QV_STEP(kStepGetDeviceMsg, return x.s.StepGetDeviceMsg();),
    QV_STEP(kStepGetDeviceMsgFinalize, return x.s.DeviceMessagesFinalize();),
    QV_STEP(kStepSetDeviceDataFinalize, return x.s.StepSetDeviceDataFinalize();),
    QV_STEP(kStepGetServerData, return x.s.StepGetServerData();),
    QV_STEP(kStepGetServerDataFinalize, return x.s.StepGetServerDataFinalize();),
    QV_STEP(kStepGetRipCount,
            return x.Flag(kServiceRips) ? x.s.RipCount() : x.Jump(kStepGetFeatureList);),
    QV_STEP(kStepGetRipCountFinalize, return x.s.RipCountFinalize();),
    QV_STEP(kStepGetRipInfo, return x.s.RipInfo();),
    QV_STEP(kStepGetRipInfoFinalize, return x.s.StepGetRipInfoFinalize();),
    QV_STEP(kStepGetFeatureList, return x.Flag(kServiceFeatures) ? x.s.StepGetFeatureList()
                                                                 : x.Jump(kStepOpenSessionJOBM);),
    QV_STEP(kStepGetFeatureListFinalize, return x.s.StepGetFeatureListFinalize();),
    QV_STEP(kStepOpenSessionJOBM,
            return x.Flag(kServiceJobSession) || x.Flag(kServiceSpecialEvents)
                       ? x.s.StepOpenSessionJOBM()
                       : x.Jump(kStepGetInstalledOptions);),
    QV_STEP(kStepOpenSessionJOBMFinalize, return x.s.FinalizeAndDestroy();),
    QV_STEP(kStepGetInstalledOptions, return x.Flag(kServiceInstalledOptions)
                                                 ? x.s.StepGetInstalledOptions()
                                                 : x.Jump(kStepOpenSessionACCT);),
    QV_STEP(kStepGetInstalledOptionsFinalize, return x.s.StepGetInstalledOptionsFinalize();),
    QV_STEP(kStepOpenSessionACCT, if (!x.Flag(kServiceAccounting)) return x.Jump(kStepOpenSessionFT);
            return x.s.StepOpenSessionACCT(x.done);),
    QV_STEP(kStepOpenSessionACCTFinalize, return x.s.FinalizeAndDestroy();),
    QV_STEP(kStepOpenSessionFT, return x.Flag(kServiceSpecialEvents)
                                           ? x.s.OpenFileTransfer()
                                           : x.Jump(kStepConnectTransactionFinalize);),
    QV_STEP(kStepOpenSessionFTFinalize, return x.s.StepFinalize();),
    QV_STEP(kStepCheckIfMediaServer, return x.s.ListRoot();),
    QV_STEP(kStepCheckIfMediaServerFinalize, return x.s.StepCheckIfMediaServerFinalize();),
    QV_STEP(kStepGetLogo, return x.s.StepGetLogo();),
    QV_STEP(kStepGetLogoFinalize, return x.s.GetLogoFinalize();),
    QV_STEP(kStepCloseSessionFT, return x.s.CloseFileTransfer();),
    QV_STEP(kStepCloseSessionFTFinalize, return x.s.CloseFileTransferFinalize();),
    QV_STEP(kStepOpenSessionSCAN, return x.s.Skip();),
    QV_STEP(kStepOpenSessionSCANFinalize, return x.s.Skip();),
    QV_STEP(kStepConnectTransactionFinalize, x.done = true; return x.s.Finish();),
};
#undef QV_STEP
static_assert(sizeof kSteps / sizeof kSteps[0] == kConnectStepCount, "one entry per step");
}  // namespace

const char* ConnectStepName(int step) {
  if (step == kStepError) return "kStepError";
  return step >= 0 && step < kConnectStepCount ? kSteps[step].name : nullptr;
}

int CComm_Corvane::Connect(CUserRequest& request) { return RunConnectStep(request); }

int CComm_Corvane::RunConnectStep(CUserRequest& r) {
  ConnectSteps s{*this, r};
  int result = 0;
  for (bool again = true; again;) {
    int step = r.stepIndex.load();
    if (m_stepObserver) m_stepObserver(step);
    if (step == kStepError) {
      r.state = kRequestFailed;
      return AP_ERROR_STEP_OUT_OF_ORDER;
    }
    if (step >= kConnectStepCount) {
      r.overallProgress = 100;
      return 0;
    }
    if (step < 0) {
      result = s.Skip();
      break;
    }
    StepRun run{s};
    result = kSteps[step].run(run);
    if (run.done) return result;
    again = run.again;
  }
  if (result != 0) r.state = kRequestFailed;
  return result;
}

}  // namespace zqn_ap_internal_framework
