// The system-dictionary, resource and special-event library
// (libcorvanecxp_zqnm.so). Conventions as in cxp10.h.
#pragma once

#include "corvane/cxp_export.h"
#include "corvane/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// Application login; the library allocates the handle (*handle), which
// INIT_disconnect or INIT_disconnectFromServer releases.
CXP_API int ZQNM_connectUTF8(const char* address, const char* user, const char* application,
                             const char* identity, int32_t timeout, int32_t port,
                             CorvaneConnection** handle, int32_t reserved);
// Older application login into caller-owned storage of CORVANE_CONNECTION_SIZE
// bytes; with a ticket the login's result comes through it.
CXP_API int ZQNM_connect(const char* address, int32_t timeout, int32_t port,
                         CorvaneConnection* handle, CorvaneTicket* ticket);
// A value of the server's system dictionary (*value: corvane_free).
CXP_API int ZQNM_dictRead(CorvaneConnection* handle, const char* section, const char* key,
                          char** value, int32_t reserved);
// Writes a device's printer description to a local file (kind and locale
// are logged; every kind gets the fixture's description); -100 when the
// device has none.
CXP_API int ZQNM_getPPDEx(CorvaneConnection* handle, int32_t device, const char* kind,
                          const char* locale, const char* path, CorvaneTicket* ticket);
CXP_API int SPECIAL_getEventsEx2(CorvaneSession* jobSession, CorvaneSpecialEventCallback callback,
                                 void* context, CorvaneTicket* ticket, int32_t reserved);

#ifdef __cplusplus
}
#endif
