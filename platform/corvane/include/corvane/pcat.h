// The paper-catalog library (libcorvanecxp_pcat.so). Conventions as in cxp10.h.
// Media and families carry a numeric id (MID, FMID); every text is UTF-8.
#pragma once

#include "corvane/cxp_export.h"
#include "corvane/types.h"

#ifdef __cplusplus
extern "C" {
#endif

// The code of PCAT_getPPDValues for a medium the server has in use.
#define CORVANE_E_MEDIUM_IN_USE -1200

// A system-configuration property (*value: corvane_free; null when unset).
CXP_API int PCAT_getSysConfigProperty(CorvaneConnection* handle, const char* name, char** value,
                                      int32_t reserved);
CXP_API int PCAT_getVersionString(CorvaneConnection* handle, char** version, int32_t reserved);
CXP_API int PCAT_getChecksum(CorvaneConnection* handle, int32_t* checksum, int32_t reserved);
// Visible columns: names and display names in a language (corvane_free each
// text and both arrays).
CXP_API int PCAT_getVisibleColumnNames(CorvaneConnection* handle, const char* language,
                                       char*** names, char*** displayNames, int32_t* count,
                                       int32_t reserved);
// Every medium: ids and names (corvane_free each name and both arrays).
CXP_API int PCAT_getMIDs(CorvaneConnection* handle, int32_t** ids, char*** names,
                         int32_t* count, int32_t reserved);
// The printer-description keys media set (corvane_free each and the array).
CXP_API int PCAT_getPPDKeys(CorvaneConnection* handle, char*** keys, int32_t* count,
                            int32_t reserved);
// A medium's value of each key, in key order; *count goes in as the caller's
// key count and comes back as the number of values (corvane_free each and
// the array); CORVANE_E_MEDIUM_IN_USE for a medium in use.
CXP_API int PCAT_getPPDValues(CorvaneConnection* handle, int32_t mid, char*** values,
                              int32_t* count, int32_t reserved);
// One internal value of a medium ("Publish", "Dimension", "FeedDirection",
// "MediaSetCount", "MediaColorName", ...; *text: corvane_free).
CXP_API int PCAT_getInternalValueForMID(CorvaneConnection* handle, int32_t mid, const char* name,
                                        char** text, int32_t reserved);
// A medium's values of the named columns in a language ("internal": its
// internal values); *count goes in as the number of columns and comes back as
// the number of values; a value is null where the row has none.
CXP_API int PCAT_getRowForMID(CorvaneConnection* handle, int32_t mid, const char* language,
                              char** columns, char*** values, int32_t* count, int32_t reserved);
// The trays with the medium loaded in each (PCAT_freeTrayInfo).
CXP_API int PCAT_getAllTrayInfo(CorvaneConnection* handle, const char* language,
                                CorvaneTray*** trays, int32_t* count, int32_t reserved);
CXP_API int PCAT_freeTrayInfo(CorvaneTray** trays, int32_t count);
// Families: ids and names (corvane_free) and their members
// (PCAT_freeFamilyAttributes).
CXP_API int PCAT_getFMIDs(CorvaneConnection* handle, int32_t** ids, char*** names,
                          CorvaneFamilyAttributes** members, int32_t* count, int32_t reserved);
CXP_API int PCAT_freeFamilyAttributes(CorvaneFamilyAttributes* members, int32_t count);
// The whole catalog in a language: one row per medium (PCAT_freeRows) in the
// order of the id array, one value per column; the ids, the auxiliary array
// and the column names with corvane_free.
CXP_API int PCAT_getPCDataBase(CorvaneConnection* handle, const char* language, int32_t** ids,
                               int32_t** auxiliary, char*** columns, CorvaneCatalogRow** rows,
                               int32_t* rowCount, int32_t* columnCount, int32_t reserved);
CXP_API int PCAT_freeRows(CorvaneCatalogRow* rows, int32_t count);

#ifdef __cplusplus
}
#endif
