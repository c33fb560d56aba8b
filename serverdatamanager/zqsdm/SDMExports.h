// The exported C interface of the server data manager (libqv2.so): declared
// by the public header; the wrapper layer's own calls below.
#pragma once

#include <cstdint>
#include <mutex>

#include "framework/String.h"
#include "qv2/qv2.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

// The definitions of the exports that the public header declares.
#define SDM_EXPORT extern "C" QV2_API

// The wrapper layer's calls (not exported): a handle made without a start,
// connected and disconnected later, and forwarders to single requests. Each
// answers 7100 for a null handle.
namespace zqsdm {
// Called before a table goes (SDMDeAllocateFuncList: the table, handle
// null) or a handle ends (SDMTerminate: the handle, table null), on the
// caller's thread: the job-settings layer lets go of them there.
using TableEndHook = void (*)(const SDMFuncList* table, const void* handle);
void SetTableEndHook(TableEndHook hook);
// Releases the toolkit references that ends on other threads left to the
// toolkit's main thread; does nothing on any other thread.
void ReleaseDeferredToolkitReferences();
// Held around every toolkit reference the library takes or releases (its
// server data here, its windows' start and stop): the toolkit counts its
// references without a lock, so a start on one thread while the toolkit's
// first start still runs on another would find it started but not yet up.
std::recursive_mutex& ToolkitStartLock();

int32_t SDMCreate(const SDMConnectParams* params, void** handle);
int32_t SDMDestroy(void* handle);
int32_t SDMConnect(void* handle, const SDMConnectRecord* connection, const char* user,
                   const char* password, SDMInitStatus* status);
int32_t SDMDisconnect(void* handle);
int32_t SDMFillTable(void* handle, SDMFuncList* table);
int32_t SDMSetHandle(void* handle, SDMFuncList* record);
// 5 delete, 6 process, 8 print, 13 print and delete; waits for the action.
int32_t SDMJobAction(void* handle, const QVChar16* jobId, int32_t action);
int32_t SDMSetJobAttributes(void* handle, const QVChar16* jobId, const KeyValueArray* pairs);
int32_t SDMGetJobAttribute(void* handle, const QVChar16* jobId, const QVChar16* key, QVChar16** out);
int32_t SDMGetJobAttributeValues(void* handle, const char* jobIdUtf8, int32_t count,
                                 const QVChar16* const* names, KeyValueArray** out);
int32_t SDMPutServerFile(void* handle, const QVChar16* localPath, const QVChar16* serverPath, uint8_t wait);
// "Source", "Name" and "Action" of the list; the job id goes out as new[]
// memory (delete[]).
int32_t SDMSendFileToQueue(void* handle, const KeyValuePairList& list, QVChar16** jobId);
int32_t SDMGetLogicalPrinterLists(void* handle, const QVChar16* name, KeyValueArray** attributes,
                                  KeyValueArray** templates);
// Information about one job (CSDMToAP::GetJobInfo); 7100 without a session.
int32_t SDMGetJobInfo(void* handle, const char* jobIdUtf8, int32_t kind, QVChar16** text, KeyValueArray** pairs);
}  // namespace zqsdm
