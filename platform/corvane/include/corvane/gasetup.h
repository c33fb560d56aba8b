// The feature-class library (libcorvanecxp_gasetup.so). Conventions as in cxp10.h.
#pragma once

#include "corvane/cxp_export.h"
#include "corvane/types.h"

#ifdef __cplusplus
extern "C" {
#endif

CXP_API int GA_openSession(CorvaneConnection* handle, CorvaneSession* session, int32_t reserved);
CXP_API int GA_closeSession(CorvaneSession* session, int32_t reserved);
// The texts of a value of a feature class ("CONTROLBAR", "TRAPPING", ... with
// "ENABLED"): freeStringList; -100 when the server has none.
CXP_API int GA_getFeatureClassValue(CorvaneSession* session, const char* featureClass,
                                    const char* name, char*** texts, int32_t* count,
                                    int32_t reserved);

#ifdef __cplusplus
}
#endif
