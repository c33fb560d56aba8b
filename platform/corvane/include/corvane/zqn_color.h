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

// ---- Client defaults (CLDF_) ------------------------------------------------------
// The colour library's interface version; both stay -1 (and -100 comes back)
// when the server has none.
CXP_API int CLDF_query_api_version(CorvaneConnection* handle, int32_t* major, int32_t* minor,
                                   int32_t reserved);
// A session over the client-default keys of a device, walked key by key.
CXP_API int CLDF_openSession(CorvaneConnection* handle, const char* device, const char* a,
                             const char* b, const char* c, const char* d, int32_t mode,
                             CorvaneSession* session, int32_t reserved);
CXP_API int CLDF_closeSession(CorvaneSession* session, int32_t reserved);
// Moves to the next key (-100 after the last).
CXP_API int CLDF_setNextKey(CorvaneSession* session, int32_t reserved);
// Moves to a key by name (-100 when the device has none of that name).
CXP_API int CLDF_setCurrentKey(CorvaneSession* session, const char* key, int32_t reserved);
// The current key's text into a 32-byte buffer: a marker character, then the
// key's name (at most 30 characters), then a NUL.
CXP_API int CLDF_getCurrentKey(CorvaneSession* session, char* buffer, int32_t reserved);
// The current key's default (*text: corvane_free; -100 when it has none).
CXP_API int CLDF_getDefaultValue(CorvaneSession* session, char** text, int32_t reserved);
// The current key's values one by one: 0 while more follow, 5 with the last,
// -100 after it (*text: corvane_free).
CXP_API int CLDF_getNextValue(CorvaneSession* session, char** text, int32_t reserved);

// ---- Colour sets (COLR_), profiles (ICCM_) and data sets (DSET_) -------------------
// A colour session of a device in a category ("CSET", "SYST"). The user
// "ADMIN" presents the connection's two identity texts; other users their
// password and an empty text, checked against the server's colour users.
CXP_API int COLR_openSession(CorvaneConnection* handle, const char* device, const char* category,
                             const char* user, const char* locale, const char* identity,
                             const char* credential, CorvaneSession* session, int32_t reserved);
CXP_API int COLR_closeSession(CorvaneSession* session, int32_t reserved);
// One property (*text: corvane_free; -100 when missing or a list).
CXP_API int COLR_getProperty(CorvaneSession* session, const char* key, char** text,
                             int32_t reserved);
// A property's texts (freeStringList).
CXP_API int COLR_getProperties(CorvaneSession* session, const char* key, char*** texts,
                               int32_t* count, int32_t reserved);
CXP_API int COLR_getList(CorvaneSession* session, const char* key, char*** texts, int32_t* count,
                         int32_t reserved);
// The entries of a section of a settings bundle for a name (freeStringList).
CXP_API int COLR_getBundleSourceEntries(CorvaneSession* session, const char* bundle,
                                        const char* section, const char* name, char*** texts,
                                        int32_t* count, int32_t reserved);
// The profile id of a profile description (*id: corvane_free).
CXP_API int ICCM_mapDescriptionToProfile(CorvaneSession* session, const char* description,
                                         char** id, int32_t reserved);
// The device-link profile that joins two profiles (*name: corvane_free;
// -100 when there is none).
CXP_API int ICCM_doesDeviceLinkProfileExist(CorvaneSession* session, const char* source,
                                            const char* output, int32_t limit, char** name,
                                            int32_t reserved);
// A data set of the colour data base (*data: corvane_free) and its removal.
CXP_API int DSET_load(CorvaneSession* session, const char* key, char** data, int32_t reserved);
CXP_API int DSET_delete(CorvaneSession* session, const char* key, int32_t reserved);

#ifdef __cplusplus
}
#endif
