// Result descriptions of the main client library.
#pragma once

#include "corvane/cxp_export.h"

#ifdef __cplusplus
extern "C" {
#endif

// A static English description of a client-library result code; never null.
CXP_API const char* trpc_enum_CorvaneResult_get_description(int code);

#ifdef __cplusplus
}
#endif
