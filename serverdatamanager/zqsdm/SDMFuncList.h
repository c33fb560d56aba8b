// The filler of the table of entry points (the slots are SDMEntries.h).
#pragma once

#include <cstdint>

#include "serverdatamanager/zqsdm/SDMEntries.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace zqsdm {

// 7100 without a table; otherwise installs every entry whose lowest version
// the table's version reaches and leaves every other field alone.
int32_t SDMFillFuncList(SDMFuncList* table);

}  // namespace zqsdm
