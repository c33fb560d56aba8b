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
// The keys and values of a job's preparse data (freeStringList on both).
CXP_API int ZQNM_getJobPreparse(CorvaneConnection* handle, const char* job, char*** names,
                                char*** values, int32_t* count, int32_t reserved);
// The job's print-queue-manager number (left as it was when the server has none).
CXP_API int ZQNM_getPQMId(CorvaneConnection* handle, const char* job, int32_t* id,
                          int32_t reserved);
// Writes a device's printer description to a local file (kind and locale
// are logged; every kind gets the fixture's description); -100 when the
// device has none.
CXP_API int ZQNM_getPPDEx(CorvaneConnection* handle, int32_t device, const char* kind,
                          const char* locale, const char* path, CorvaneTicket* ticket);
CXP_API int SPECIAL_getUtilityEvents(CorvaneConnection* handle,
                                     CorvaneUtilityEventCallback callback, void* context,
                                     CorvaneTicket* ticket, int32_t reserved);
CXP_API int SPECIAL_getEventsEx2(CorvaneSession* jobSession, CorvaneSpecialEventCallback callback,
                                 void* context, CorvaneTicket* ticket, int32_t reserved);

// ---- Resources (RESMAN_) ----------------------------------------------------------
// Resources have a type ("preset", "curvepreset", "controlbar", "fim"), a
// name, attributes (selected by RESMAN_getResourcesWithSelectedAttributes),
// settings and files; what is created, edited or added persists for the
// session.
CXP_API int RESMAN_openSession(CorvaneConnection* handle, CorvaneSession* session,
                               int32_t reserved);
CXP_API int RESMAN_closeSession(CorvaneSession* session, int32_t reserved);
// The resource types with an attribute record each (corvane_free each type
// and the arrays, freeCorvaneAttributes each record).
CXP_API int RESMAN_getResourceTypes(CorvaneSession* session, char*** types,
                                    CorvaneKeyList*** attributes, int32_t* count,
                                    int32_t reserved);
// Resources of a type whose attributes hold every selected value: names and
// attribute records, freed as above.
CXP_API int RESMAN_getResourcesWithSelectedAttributes(CorvaneSession* session, const char* type,
                                                      const CorvaneKeyList* selection,
                                                      char*** names,
                                                      CorvaneKeyList*** attributes,
                                                      int32_t* count, int32_t reserved);
// A resource's record: its attributes, with "jobsettings" and
// "imposesettings" as nested records (freeCorvaneAttributes).
CXP_API int RESMAN_getResourceSettings(CorvaneSession* session, const char* type,
                                       const char* name, CorvaneKeyList** record,
                                       int32_t reserved);
// One setting ("displayName", "/resman file/curvepreset/path", ...).
CXP_API int RESMAN_getResourceSetting(CorvaneSession* session, const char* type, const char* name,
                                      const char* setting, char** text, int32_t reserved);
// -1004 when a resource of that name exists.
CXP_API int RESMAN_createResource(CorvaneSession* session, const char* type, const char* name,
                                  const CorvaneKeyList* record, int32_t reserved);
CXP_API int RESMAN_editResourceSettings(CorvaneSession* session, const char* type,
                                        const char* name, const CorvaneKeyList* record,
                                        int32_t reserved);
// Files of a resource, by file kind ("template file").
CXP_API int RESMAN_getFileEx(CorvaneSession* session, const char* type, const char* name,
                             const char* local, int32_t mode, const char* fileKind,
                             int32_t reserved);
CXP_API int RESMAN_addFileEx(CorvaneSession* session, const char* type, const char* name,
                             const char* local, int32_t mode, const char* fileKind,
                             uint64_t* fileId, int32_t reserved);
CXP_API int RESMAN_updateFileEx(CorvaneSession* session, const char* type, const char* name,
                                const char* fileKind, int32_t mode, const char* local,
                                int32_t reserved);
CXP_API int RESMAN_deleteFile(CorvaneSession* session, const char* type, const char* name,
                              const char* fileKind, int32_t reserved);

#ifdef __cplusplus
}
#endif
