// The global-object library (libcorvanecxp_globobj.so): the server's tree of
// objects (such as "Datavane" / "DV1" / master) with the jobs filed under
// them. Conventions as in cxp10.h.
#pragma once

#include "corvane/cxp_export.h"
#include "corvane/types.h"

#ifdef __cplusplus
extern "C" {
#endif

CXP_API int GLOBOBJ_openSession(CorvaneConnection* handle, CorvaneSession* session,
                                int32_t reserved);
CXP_API int GLOBOBJ_closeSession(CorvaneSession* session, int32_t reserved);
// The objects under a path (GLOBOBJ_FreeList).
CXP_API int GLOBOBJ_GetObjList(CorvaneSession* session, const CorvaneObjectPath* path,
                               CorvaneObjectList** objects, int32_t reserved);
CXP_API int GLOBOBJ_FreeList(CorvaneConnection* handle, CorvaneObjectList* objects,
                             int32_t reserved);
// The jobs of the object at a path (GLOBOBJ_FreeJobsEx2).
CXP_API int GLOBOBJ_GetJobsEx2(CorvaneSession* session, const CorvaneObjectPath* path,
                               CorvaneObjectJobs** jobs, int32_t reserved);
CXP_API int GLOBOBJ_FreeJobsEx2(CorvaneConnection* handle, CorvaneObjectJobs* jobs,
                                int32_t reserved);
// 0 when the job of that number is a master job, 1 when it is not.
CXP_API int GLOBOBJ_JobIsMasterEx(CorvaneConnection* handle, int32_t job, int32_t reserved);
// Releases a path's texts and their array (made with corvane_calloc) and
// clears the path.
CXP_API int GLOBOBJ_FreePath(CorvaneConnection* handle, CorvaneObjectPath* path,
                             int32_t reserved);

#ifdef __cplusplus
}
#endif
