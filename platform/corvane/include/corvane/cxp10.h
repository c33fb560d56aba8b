// The main client library (libcorvanecxp10.so): connections, non-blocking
// tickets, attributes, devices, localisation, server, features, jobs,
// accounting, file transfer, discovery, authentication and memory.
//
// Conventions: every call returns a 32-bit result, 0 for success, and ends with
// a reserved argument passed as 0. A non-blocking call takes a ticket as its
// last-but-one argument; with a null ticket it blocks. Out-arguments of a
// non-blocking call are written when its ticket completes (NB_checkTicket
// reports 100 percent), never after the ticket is destroyed. Memory the library
// hands out is released only with the free function named at the call.
// Texts are narrow: UTF-8, or the server's encoding where a call says so.
#pragma once

#include "corvane/cxp10_result.h"
#include "corvane/cxp_export.h"
#include "corvane/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- Library start and memory -------------------------------------------
CXP_API int corvane_load(void);
CXP_API int corvane_unload(void);
// A zeroed block, released with corvane_free.
CXP_API void* corvane_calloc(size_t count, size_t size);
// Releases a text, array or attribute record the library handed out; null is
// ignored.
CXP_API void corvane_free(void* block);
// Releases each of `count` texts and then the array.
CXP_API void freeStringList(char** list, int32_t count);
// Releases an attribute record the library handed out, with all it holds.
CXP_API void freeCorvaneAttributes(CorvaneKeyList* attributes);

// ---- Connections (INIT_) -------------------------------------------------
// User login. The library allocates the handle (*handle); INIT_disconnect or
// INIT_disconnectFromServer releases it.
CXP_API int INIT_connectUTF8(const char* address, const char* user, const char* password,
                             const char* clientName, const char* clientKey, const char* protocol,
                             int32_t port, int32_t secondaryPort, int32_t timeout,
                             int32_t retries, int32_t options, CorvaneConnection** handle,
                             int32_t reserved);
// Older login into caller-owned storage of CORVANE_CONNECTION_SIZE bytes.
CXP_API int INIT_connectToNonStandardServer(const char* address, const char* user,
                                            const char* password, const char* protocol,
                                            int32_t port, int32_t secondaryPort, int32_t timeout,
                                            CorvaneConnection* handle, int32_t reserved);
// Both end a connection; storage the library allocated is released, caller
// storage is only cleared.
// INIT_disconnectFromServer with a ticket disconnects when the ticket ends.
CXP_API int INIT_disconnect(CorvaneConnection* handle, int32_t reserved);
CXP_API int INIT_disconnectFromServer(CorvaneConnection* handle, CorvaneTicket* ticket);
CXP_API int INIT_setTimeout(CorvaneConnection* handle, int32_t seconds, int32_t reserved);
CXP_API int INIT_getTimeout(CorvaneConnection* handle, int32_t* seconds, int32_t reserved);
// 0 when the handle is a live connection.
CXP_API int INIT_handleIsValid(CorvaneConnection* handle, int32_t reserved);
// 0 when the server is ready.
CXP_API int INIT_serverIsReady(CorvaneConnection* handle, int32_t reserved);
// Watches the connection; the ticket holds the watch until destroyed. A
// callback is attached with NB_registerCallback.
CXP_API int INIT_monitorServer(CorvaneConnection* handle, int32_t interval, int32_t timeout,
                               CorvaneTicket* ticket, int32_t reserved);

// ---- Non-blocking tickets (NB_) --------------------------------------------
// Progress in percent and the call's result (-101 while it runs). A zeroed
// ticket holds nothing and reports 100 percent and 0. -1 for a ticket the
// library does not know.
CXP_API int NB_checkTicket(CorvaneTicket* ticket, float* percent, int32_t reserved,
                           int32_t* result);
// Ends whatever the ticket holds (a running call is cancelled, a subscription
// ends) and zeroes it; after it returns no callback of it runs.
CXP_API int NB_cancel_block_destroy(CorvaneTicket* ticket);
// Returns once the ticket's call has ended (at once for a zeroed ticket or a
// subscription); -1 for a ticket the library does not know.
CXP_API int NB_block(CorvaneTicket* ticket);
// Releases what the ticket holds, as NB_cancel_block_destroy.
CXP_API int NB_destroy(CorvaneTicket* ticket);
// Attaches a monitor callback to a ticket of INIT_monitorServer.
CXP_API int NB_registerCallback(CorvaneTicket* ticket, void* context,
                                CorvaneMonitorCallback callback);

// ---- Attributes (ATTR_) ----------------------------------------------------
CXP_API int ATTR_openSession(CorvaneConnection* handle, CorvaneSession* session,
                             CorvaneTicket* ticket, int32_t reserved);
// With a ticket the session closes when the ticket ends.
CXP_API int ATTR_closeSession(CorvaneSession* session, CorvaneTicket* ticket);
// One key with its options (*key: ATTR_freeKey) and its value text
// (*value: corvane_free; `value` may be null).
CXP_API int ATTR_getAttributeKey(CorvaneSession* session, int32_t device, const char* name,
                                 CorvaneKey** key, char** value, CorvaneTicket* ticket,
                                 int32_t reserved);
// The key names of an attribute group (freeStringList), with each key's type
// text (null when it has none; freeStringList) and flag word (corvane_free)
// when `types` and `flags` are given. -100 at once for a group the device
// lacks.
CXP_API int ATTR_getAttributeKeys(CorvaneSession* session, int32_t device, const char* group,
                                  char*** keys, char*** types, int32_t** flags, int32_t* count,
                                  CorvaneTicket* ticket);
// The key records of an attribute group: each key with ATTR_freeKey, each
// auxiliary text with corvane_free, both arrays with corvane_free.
CXP_API int ATTR_getAttributeKeysEx(CorvaneSession* session, int32_t device, const char* group,
                                    CorvaneKey*** keys, char*** auxiliary, int32_t* count,
                                    CorvaneTicket* ticket, int32_t reserved);
// Every value of a key with a flag word each (bit 0: the current value; a
// value may be null). Values: freeStringList; flags: corvane_free. -110 for a
// key without values.
CXP_API int ATTR_getAttributeValues(CorvaneSession* session, int32_t device, const char* key,
                                    char*** values, int32_t** flags, int32_t* count,
                                    CorvaneTicket* ticket);
CXP_API int ATTR_getDefault(CorvaneSession* session, int32_t device, const char* key,
                            char** value, CorvaneTicket* ticket, int32_t reserved);
// Defaults of several keys (freeStringList): value i answers key i (null
// without a default); a server may report more values than keys. -100 when
// the server does not answer several keys at once.
CXP_API int ATTR_getMultipleDefaults(CorvaneSession* session, int32_t device, char** keys,
                                     char*** values, int32_t keyCount, int32_t* valueCount,
                                     CorvaneTicket* ticket);
CXP_API int ATTR_freeKey(uint64_t session, CorvaneKey* key, int32_t reserved);
CXP_API int ATTR_getEventsEx(CorvaneConnection* handle, CorvaneAttributeEventCallback callback,
                             void* context, CorvaneTicket* ticket, int32_t reserved);

// ---- Devices (DEV_) -----------------------------------------------------
CXP_API int DEV_getNumDevices(CorvaneConnection* handle, int32_t* count, CorvaneTicket* ticket,
                              int32_t reserved);
// Names: each with corvane_free, then the array with corvane_free (or
// freeStringList).
CXP_API int DEV_getDeviceNameList(CorvaneConnection* handle, char*** names, int32_t* count,
                                  int32_t reserved);
CXP_API int DEV_getPrettyDeviceNameList(CorvaneConnection* handle, char*** names,
                                        int32_t* count, int32_t reserved);
CXP_API int DEV_getInfo(CorvaneConnection* handle, int32_t device, CorvaneDeviceInfo** info,
                        CorvaneTicket* ticket, int32_t reserved);
CXP_API int DEV_freeInfo(CorvaneConnection* handle, CorvaneDeviceInfo* info, int32_t reserved);
// The device's two current messages (each with corvane_free; null when none).
CXP_API int DEV_getMessages(CorvaneConnection* handle, int32_t device, char** first,
                            char** second, CorvaneTicket* ticket, int32_t reserved);
CXP_API int DEV_getEventsEx(CorvaneConnection* handle, CorvaneDeviceEventCallback callback,
                            void* context, CorvaneTicket* ticket, int32_t reserved);

// ---- Localisation (LOCL_) ---------------------------------------------------
// -34 when the server does not offer the locale. Texts of the session come in
// `encoding` ("UTF8", "ISO8859_1", "MacRoman", "SJIS", "GBK", "Big5"; empty:
// the server's encoding).
CXP_API int LOCL_openSession(CorvaneConnection* handle, int32_t device, const char* locale,
                             const char* encoding, CorvaneLocaleSession* session,
                             CorvaneTicket* ticket, int32_t reserved);
CXP_API int LOCL_closeSession(CorvaneLocaleSession* session, int32_t reserved);
// Texts: corvane_free. -100 when the key has no text.
CXP_API int LOCL_getString(CorvaneLocaleSession* session, const char* key, char** text,
                           CorvaneTicket* ticket, int32_t reserved);
// -33 when the context lacks the key but the key has a text without context.
CXP_API int LOCL_getStringWithContext(CorvaneLocaleSession* session, const char* context,
                                      const char* key, char** text, CorvaneTicket* ticket,
                                      int32_t reserved);
CXP_API int LOCL_cacheStrings(CorvaneLocaleSession* session, CorvaneTicket* ticket,
                              int32_t reserved);
CXP_API int LOCL_getDefaultEncoding(CorvaneConnection* handle, char** name, int32_t reserved);
CXP_API int LOCL_getDefaultLocale(CorvaneConnection* handle, char** locale, int32_t reserved);

// ---- Server (SERVER_) and features (FEAT_) ------------------------------------
CXP_API int SERVER_getInfo(CorvaneConnection* handle, CorvaneServerInfo** info,
                           CorvaneTicket* ticket, int32_t reserved);
CXP_API int SERVER_freeInfo(CorvaneConnection* handle, CorvaneServerInfo* info,
                            int32_t reserved);
CXP_API int SERVER_getNumRips(CorvaneConnection* handle, int32_t* count, CorvaneTicket* ticket,
                              int32_t reserved);
CXP_API int SERVER_getRipInfo(CorvaneConnection* handle, int32_t index, CorvaneRipInfo** info,
                              CorvaneTicket* ticket, int32_t reserved);
CXP_API int SERVER_freeRipInfo(CorvaneConnection* handle, CorvaneRipInfo* info,
                               int32_t reserved);
CXP_API int SERVER_getDiskInfo(CorvaneConnection* handle, int64_t* first, int64_t* second,
                               int32_t reserved);
CXP_API int SERVER_getEventsEx(CorvaneConnection* handle, CorvaneServerEventCallback callback,
                               void* context, CorvaneTicket* ticket, int32_t reserved);
// Feature names and values (freeStringList on both, or corvane_free on each).
CXP_API int FEAT_getFeatureList(CorvaneConnection* handle, char*** names, char*** values,
                                int32_t* count, CorvaneTicket* ticket, int32_t reserved);
// Installed options; -100 when the server has none.
CXP_API int FEAT_getFeatureOptions(CorvaneConnection* handle, char*** names, char*** values,
                                   int32_t* count, CorvaneTicket* ticket, int32_t reserved);

// ---- Jobs (JOBM_) and accounting (ACCT_) --------------------------------------
CXP_API int JOBM_openSession(CorvaneConnection* handle, CorvaneSession* session,
                             CorvaneTicket* ticket, int32_t reserved);
CXP_API int JOBM_closeSession(CorvaneSession* session, int32_t reserved);
CXP_API int JOBM_getFilteredEvents(CorvaneSession* session, int32_t mode, int32_t scope,
                                   const CorvaneKeyList* filter,
                                   CorvaneJobEventCallback callback, void* context,
                                   CorvaneTicket* ticket, int32_t reserved);
CXP_API int ACCT_openSession(CorvaneConnection* handle, CorvaneSession* session,
                             CorvaneTicket* ticket, int32_t reserved);
CXP_API int ACCT_closeSession(CorvaneSession* session, int32_t reserved);
CXP_API int ACCT_getEventsWithSelectedAttributes(CorvaneSession* session,
                                                 CorvaneAccountingEventCallback callback,
                                                 void* context, const CorvaneKeyList* selected,
                                                 CorvaneTicket* ticket, int32_t reserved);

// ---- File transfer (FT_) --------------------------------------------------------
CXP_API int FT_openSession(CorvaneConnection* handle, CorvaneSession* session,
                           CorvaneTicket* ticket, int32_t reserved);
CXP_API int FT_closeSession(CorvaneSession* session, CorvaneTicket* ticket, int32_t reserved);
CXP_API int FT_dirList(CorvaneSession* session, const char* folder, CorvaneDirList** list,
                       CorvaneTicket* ticket, int32_t reserved);
CXP_API int FT_freeDirList(CorvaneConnection* handle, CorvaneDirList* list, int32_t reserved);
// Copies a server file to a local path.
CXP_API int FT_getFile(CorvaneSession* session, const char* remote, const char* local,
                       CorvaneTicket* ticket, int32_t reserved);

// ---- Logical printers (LP_) ------------------------------------------------------
CXP_API int LP_openSession(CorvaneConnection* handle, CorvaneSession* session,
                           CorvaneTicket* ticket, int32_t reserved);
// With a ticket the session closes when the ticket ends.
CXP_API int LP_closeSession(CorvaneSession* session, CorvaneTicket* ticket);
// A logical printer's attributes: names, values (a null name or value marks an
// entry without one), flag bytes (1: the attribute is marked), no children.
// Released with freeCorvaneAttributes or corvane_free. -110 for an unknown
// printer.
CXP_API int LP_getAttributes(CorvaneSession* session, const char* printer,
                             CorvaneKeyList** attributes, int32_t reserved);

// ---- Discovery and authentication -------------------------------------------------
// Servers answering a discovery: with both texts, those whose IPv4 address
// lies from `first` to `second` (inclusive); with neither, every server but
// those on this computer. One text alone is refused (-2). The number is the
// caller's and only logged. *list: `count` records, released with
// DISCOV_freeDiscoveredTolvaExList.
CXP_API int DISCOV_getTolvaList(int32_t number, int32_t reserved1, const char* first,
                                const char* second, int32_t reserved2, int32_t reserved3,
                                int32_t reserved4, CorvaneDiscoveredServer*** list,
                                int32_t* count, int32_t reserved);
CXP_API int DISCOV_freeDiscoveredTolvaExList(CorvaneDiscoveredServer** list, int32_t count,
                                             int32_t reserved);
// The same discovery through a ticket; released with DISCOV_freeTolvaList.
CXP_API int DISCOV_getTolvaListEx(int32_t number, CorvaneDiscoveredServer*** list, int32_t* count,
                                  const char* first, const char* second, CorvaneTicket* ticket);
CXP_API int DISCOV_freeTolvaList(CorvaneDiscoveredServer** list, int32_t count, int32_t reserved);
// *local is 1 when the host names this computer.
CXP_API int DISCOV_isHostLocal(const char* host, int32_t* local, int32_t reserved);
// The directory name of a user in a domain (*name: corvane_free).
CXP_API int AUTH_setLdapNameEx(const char* user, const char* domain, char** name);

#ifdef __cplusplus
}
#endif
