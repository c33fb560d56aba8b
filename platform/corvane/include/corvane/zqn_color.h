// The colour library (libcorvanecxp_zqn_color.so). Conventions as in cxp10.h.
#pragma once

#include "corvane/cxp_export.h"
#include "corvane/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// A language session of a device, named by the device's name.
CXP_API int L10N_openSession(CorvaneConnection* handle, const char* device, const char* locale,
                             const char* encoding, CorvaneLocaleSession* session,
                             int32_t reserved);
CXP_API int L10N_closeSession(CorvaneLocaleSession* session, int32_t reserved);
// *text: corvane_free.
CXP_API int L10N_getString(CorvaneLocaleSession* session, const char* key, char** text,
                           int32_t reserved);

#ifdef __cplusplus
}
#endif
