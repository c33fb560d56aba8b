// Scan sessions.
#include "../sim/Family.h"
#include "corvane/cxp10_result.h"
#include "corvane/scan.h"

using namespace corvanesim;

extern "C" {

CORVANE_TICKETED_SESSION_CALLS(SCAN, Scan)

}  // extern "C"
