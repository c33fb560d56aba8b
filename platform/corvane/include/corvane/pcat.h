// The paper-catalog library (libcorvanecxp_pcat.so). Conventions as in cxp10.h.
#pragma once

#include "corvane/cxp_export.h"
#include "corvane/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// A system-configuration property (*value: corvane_free; null when unset).
CXP_API int PCAT_getSysConfigProperty(CorvaneConnection* handle, const char* name, char** value,
                                      int32_t reserved);

#ifdef __cplusplus
}
#endif
