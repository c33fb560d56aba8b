#include "serveradapter/Install.h"

#include "framework/ApplicationProcessor.h"
#include "serveradapter/Comm_Corvane.h"

namespace zqn_ap_internal_framework {

std::unique_ptr<CComm> MakeCorvaneAdapter() { return std::make_unique<CComm_Corvane>(); }

void InstallCorvaneAdapter() { CApplicationProcessor::SetCommFactory(&MakeCorvaneAdapter); }

}  // namespace zqn_ap_internal_framework
