// The scan library (libcorvanecxp_scan.so). Conventions as in cxp10.h.
#pragma once

#include "corvane/cxp_export.h"
#include "corvane/types.h"

#ifdef __cplusplus
extern "C" {
#endif

CXP_API int SCAN_openSession(CorvaneConnection* handle, CorvaneSession* session,
                             CorvaneTicket* ticket, int32_t reserved);
CXP_API int SCAN_closeSession(CorvaneSession* session, int32_t reserved);

#ifdef __cplusplus
}
#endif
