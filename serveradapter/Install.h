// Makes this server adapter the one the application processor creates.
#pragma once

#include <memory>

#include "framework/Comm.h"

namespace zqn_ap_internal_framework {

// A new CComm_Corvane.
std::unique_ptr<CComm> MakeCorvaneAdapter();
// Gives the processor the factory of this adapter (before its Initialize).
void InstallCorvaneAdapter();

}  // namespace zqn_ap_internal_framework
