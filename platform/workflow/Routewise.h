// The entry points of the Routewise workflow client library, as the workflow
// tab calls them, and the workflow record the library hands to the
// enumeration callback. Texts are narrow (UTF-8) and zero-terminated; a
// session handle is a pointer, null meaning no session. Every call answers 0
// when it did its work.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* RWSessionHandle;

// The library's workflow record, laid out for 64-bit code: folder at 0, key
// at 8, name at 24, the workflow number at 44.
typedef struct RWWorkflowRecord {
  const char* folder;
  const char* key;
  const void* reserved1;
  const char* name;
  char reserved2[12];
  int32_t id;
} RWWorkflowRecord;

// Called once per workflow, with its index from 0 in reporting order; answers 0.
typedef int (*RWEnumCallback)(const RWWorkflowRecord* record, void* unused, int index);

// The room for a job id that RWCreateNewJobEx and RWDuplicateJob write.
enum { RW_JOB_ID_SIZE = 256 };

typedef int (*RWOpenSessionFn)(const char* address, const char* user, const char* password,
                               const char* language, RWSessionHandle* session, int flag);
typedef int (*RWCloseSessionFn)(RWSessionHandle session);
typedef int (*RWEnumNetworkPrintersFn)(RWSessionHandle session, RWEnumCallback callback, void* user);
typedef int (*RWGetModulesForWorkflowFn)(RWSessionHandle session, const char* key, const char* path, int zero);
typedef int (*RWGetWorkflowDataForJobFn)(RWSessionHandle session, const char* jobId, const char* path, int zero);
typedef int (*RWCreateNewJobExFn)(RWSessionHandle session, const char* folder, const char* jobName,
                                  const char* path, char* jobId);
typedef int (*RWDuplicateJobFn)(RWSessionHandle session, const char* jobId, const char* folder, const char* path,
                                char* newJobId, int flag);
typedef int (*RWSetWorkflowDataForJobFn)(RWSessionHandle session, const char* jobId, const char* path);
typedef int (*RWDeleteJobFn)(RWSessionHandle session, const char* jobId);

#ifdef __cplusplus
}

static_assert(offsetof(RWWorkflowRecord, folder) == 0, "folder at 0");
static_assert(offsetof(RWWorkflowRecord, key) == 8, "key at 8");
static_assert(offsetof(RWWorkflowRecord, name) == 24, "name at 24");
static_assert(offsetof(RWWorkflowRecord, id) == 44, "workflow number at 44");
#endif
