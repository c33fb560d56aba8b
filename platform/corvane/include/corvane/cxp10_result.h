// Result codes of the client libraries and their descriptions.
#pragma once

#include "corvane/cxp_export.h"

#define CORVANE_OK 0
#define CORVANE_E_FAILED -1
#define CORVANE_E_ARGUMENT -2
#define CORVANE_E_MEMORY -3
#define CORVANE_E_LOGIN -8
#define CORVANE_E_CONNECTION_LOST -9
#define CORVANE_E_INVALID_HANDLE -12
#define CORVANE_E_CLIENT_KEY -16
#define CORVANE_E_NO_SESSION -20
#define CORVANE_E_NO_CONTEXT -33
#define CORVANE_E_LANGUAGE -34
#define CORVANE_E_NO_DATA -100
#define CORVANE_E_IN_PROGRESS -101
#define CORVANE_E_UNREACHABLE -102
#define CORVANE_E_CANCELLED -103
#define CORVANE_E_NOT_READY -104
#define CORVANE_E_NOT_FOUND -110
#define CORVANE_E_EXISTS -1004
// CLDF_getNextValue: the value returned is the last one.
#define CORVANE_CLDF_LAST_VALUE 5

#ifdef __cplusplus
extern "C" {
#endif

// A static English description of a client-library result code; never null.
CXP_API const char* trpc_enum_CorvaneResult_get_description(int code);

#ifdef __cplusplus
}
#endif
