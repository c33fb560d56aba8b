// The steps of the "Connect" request, by name, and their bodies, shared by the
// asynchronous dispatcher and the blocking connections (which run them with
// synchronous actions). The dispatcher's table and the session steps are in
// ConnectSteps.cpp, the other bodies by group in ConnectDeviceSteps.cpp,
// ConnectServerSteps.cpp, ConnectFileSteps.cpp and ConnectLogin.cpp.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <string>

#include "serveradapter/Comm_Corvane.h"

namespace zqn_ap_internal_framework {

// Small helpers of the adapter's stepped requests.
namespace connect_steps {
// The next step (-1, the error step, once the index leaves its range).
inline void Advance(CUserRequest& r, int by = 1) {
  long long next = static_cast<long long>(r.stepIndex.load()) + by;
  if (r.stepIndex.load() == -1 || next >= INT_MAX || next <= 0) r.stepIndex = -1;
  else r.stepIndex = static_cast<int>(next);
}

template <class T>
T* Action(CUserRequest& r) {
  return dynamic_cast<T*>(r.actionTicket.get());
}

inline CDataTransConnect* Transaction(CUserRequest& r) { return r.GetActionData<CDataTransConnect>(); }

// The user name of a login without an account.
constexpr char kGuest[] = "Guest";
}  // namespace connect_steps

using namespace connect_steps;

// The steps in the order the request runs them; the value is the request's
// step index.
enum ConnectStep : int {
  kStepError = -1,
  kStepConnect = 0,
  kStepConnectFinalize,
  kStepOpenSessionATTR,
  kStepOpenSessionATTRFinalize,
  kStepGetDeviceCount,
  kStepGetDeviceCountFinalize,
  kStepOpenSessionLOCL,
  kStepOpenSessionLOCLFinalize,
  kStepGetDeviceInfo,
  kStepGetDeviceInfoFinalize,
  kStepGetDeviceMixedMediaVersion,
  kStepGetDeviceMixedMediaVersionFinalize,
  kStepGetDeviceEnableChapter,
  kStepGetDeviceEnableChapterFinalize,
  kStepGetDeviceEnableSubsetFinishing,
  kStepGetDeviceEnableSubsetFinishingFinalize,
  kStepGetDeviceEnableMixedMediaInsertion,
  kStepGetDeviceEnableMixedMediaInsertionFinalize,
  kStepGetDeviceEnableMixedMediaTabs,
  kStepGetDeviceEnableMixedMediaTabsFinalize,
  kStepGetDeviceChapterSeparation,
  kStepGetDeviceChapterSeparationFinalize,
  kStepGetDeviceSupportPhone,
  kStepGetDeviceSupportPhoneFinalize,
  kStepReadMediaTypeInfo,
  kStepReadMediaTypeInfoFinalize,
  kStepGetColumns,
  kStepGetColumnsFinalize,
  kStepBuildDeviceDictionaryLUT,
  kStepBuildDeviceDictionaryLUTFinalize,
  kStepGetDeviceInstallableOptionsKeys,
  kStepGetDeviceInstallableOptionsKeysFinalize,
  kStepGetDeviceInstallableOptionsDefaultValues,
  kStepGetDeviceInstallableOptionsDefaultValuesFinalize,
  kStepGetDeviceInstallableOptionsDefaultValue,
  kStepGetDeviceInstallableOptionsDefaultValueFinalize,
  kStepGetDeviceMsg,
  kStepGetDeviceMsgFinalize,
  kStepSetDeviceDataFinalize,
  kStepGetServerData,
  kStepGetServerDataFinalize,
  kStepGetRipCount,
  kStepGetRipCountFinalize,
  kStepGetRipInfo,
  kStepGetRipInfoFinalize,
  kStepGetFeatureList,
  kStepGetFeatureListFinalize,
  kStepOpenSessionJOBM,
  kStepOpenSessionJOBMFinalize,
  kStepGetInstalledOptions,
  kStepGetInstalledOptionsFinalize,
  kStepOpenSessionACCT,
  kStepOpenSessionACCTFinalize,
  kStepOpenSessionFT,
  kStepOpenSessionFTFinalize,
  kStepCheckIfMediaServer,
  kStepCheckIfMediaServerFinalize,
  kStepGetLogo,
  kStepGetLogoFinalize,
  kStepCloseSessionFT,
  kStepCloseSessionFTFinalize,
  kStepOpenSessionSCAN,
  kStepOpenSessionSCANFinalize,
  kStepConnectTransactionFinalize,
};
constexpr int kConnectStepCount = 64;

// The name of a step ("kStepGetServerData"), or null outside the table.
const char* ConnectStepName(int step);

// The step bodies, with the adapter's internals at hand.
struct ConnectSteps {
  CComm_Corvane& comm;
  CUserRequest& r;
  bool sync = false;  // the blocking connections: no tickets

  bool Flag(uint64_t bit) const;
  CComm_Corvane::TicketUse Ticket() const;

  // The login (first step) and its end, the last step, and a step that goes
  // on at once.
  int StepStart();
  int StepConnectFinalize(bool& done);
  int Finish();
  int Skip();
  // StepFinalize: mark, release the ticket, advance, take the action's result.
  int StepFinalize();
  void Release();
  CDataActionCorvaneDevInfo* Dev();

  // ---- sessions ---------------------------------------------------------------
  // A session that is open already (a second connect on a live connection)
  // is kept: the step finishes without a call.
  int KeepOpenSession();
  int OpenSession(int (*open)(CorvaneConnection*, CorvaneSession*, CorvaneTicket*, int32_t),
                  CorvaneSession* (CServerTicket::*block)(), bool advanceAlways);
  int StepOpenSessionATTR();
  int StepOpenSessionJOBM();
  int FinalizeAndDestroy();

  // ---- device steps --------------------------------------------------------------
  int StepGetDeviceCount();
  int StepGetDeviceCountFinalize();
  int StepOpenSessionLOCL();
  int StepGetDeviceInfo();
  int ReadDeviceAttributeKey(const char* name);
  int StepGetDeviceMixedMediaVersionFinalize();
  int CapabilityFinalize(int32_t bits);
  int SupportPhone();
  int SupportPhoneFinalize();
  int StepReadMediaTypeInfoFinalize();
  int StepGetColumns();
  int ColumnsFinalize();
  int StepBuildDeviceDictionaryLUT();
  int DictionaryFinalize();

  // Answers true when it moved on to the device messages at once.
  int OptionKeys(bool& jumped);
  std::map<std::string, std::string>& DeviceMap(CDataActionCorvaneDevInfo* a);
  int OptionKeysFinalize();
  int StepGetInstallableOptionsDefaultValues();
  int StepGetInstallableOptionsDefaultValuesFinalize();
  int StepGetInstallableOptionsDefaultValue();
  int StepGetInstallableOptionsDefaultValueFinalize();
  int StepGetDeviceMsg();
  int DeviceMessagesFinalize();
  int StepSetDeviceDataFinalize();

  // ---- server, RIPs, features, options --------------------------------------------
  int StepGetServerData();
  int StepGetServerDataFinalize();
  int RipCount();
  int RipCountFinalize();
  int RipInfo();
  int StepGetRipInfoFinalize();
  int StepGetFeatureList();
  int StepGetFeatureListFinalize();
  int StepGetInstalledOptions();
  int StepGetInstalledOptionsFinalize();
  int StepOpenSessionACCT(bool& finished);

  // ---- file transfer, media server and logo ---------------------------------------
  int OpenFileTransfer();
  int ListRoot();
  int StepCheckIfMediaServerFinalize();
  int StepGetLogo();
  int GetLogoFinalize();
  int CloseFileTransfer();
  int CloseFileTransferFinalize();
};

}  // namespace zqn_ap_internal_framework
