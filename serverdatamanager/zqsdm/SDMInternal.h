// Small helpers shared by the server data manager's own files.
#pragma once

#include "serverdatamanager/zqsdm/SDMToAP.h"

namespace zqsdm {

// The adapter behind a handle or an entry-table context.
inline CSDMToAP* Adapter(void* handle) { return static_cast<CSDMToAP*>(handle); }

// Whether a server call's result says the connection is gone.
inline bool IsLost(int code) { return code == -9 || code == -102; }

}  // namespace zqsdm
