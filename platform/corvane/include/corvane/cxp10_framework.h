// Calls of the main client library that the framework makes directly.
#pragma once

#include <stdint.h>

#include "corvane/cxp_export.h"

#ifdef __cplusplus
extern "C" {
#endif

struct CorvaneConnection;

// 0 when the connection's server is ready.
CXP_API int INIT_serverIsReady(struct CorvaneConnection* handle, int32_t reserved);
// Sets *local to non-zero when the host (narrow text) is this computer.
CXP_API int DISCOV_isHostLocal(const char* host, int32_t* local, int32_t reserved);
// The directory-service name of a user in a domain (UTF-8); release *name with
// corvane_free.
CXP_API int AUTH_setLdapNameEx(const char* user, const char* domain, char** name);
CXP_API void corvane_free(void* block);

#ifdef __cplusplus
}
#endif
