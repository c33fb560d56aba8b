// The exported C interface of the server data manager (libqv2.so).
#pragma once

#include <cstdint>

#include "serverdatamanager/zqsdm/SDMTypes.h"

#define SDM_EXPORT extern "C" __attribute__((visibility("default")))

SDM_EXPORT int32_t SDMInitialize(const SDMConnectParams* params, SDMFuncList* table,
                                 SDMInitStatus* status, void** handle);
SDM_EXPORT int32_t SDMTerminate(void* handle);
SDM_EXPORT int32_t SDMDllEnd(void);
SDM_EXPORT int32_t SDMDllEndEx(void);
SDM_EXPORT int32_t SDMGetServerIp(void* handle, QVChar16** out);
SDM_EXPORT int32_t SDMFreeMemory(void* handle, void** block);
SDM_EXPORT int32_t SDMAllocMemory(void* handle, void** out, uint64_t length);
SDM_EXPORT int32_t SDMSetUserData(void* handle, void* data);
SDM_EXPORT int32_t SDMGetUserData(void* handle, void** out);
SDM_EXPORT int32_t SDMAllocateFuncList(SDMFuncList** out);
SDM_EXPORT int32_t SDMDeAllocateFuncList(SDMFuncList** table);
SDM_EXPORT int32_t SDMGetServerData(void* handle, QVChar16** out);
SDM_EXPORT int32_t SDMGetServerConnectionXML(void* handle, QVChar16** out);
SDM_EXPORT int32_t SDMGetCorvaneServerHandle(void* handle, void** out);
SDM_EXPORT uint8_t SDMGetServerFeatureValue(void* handle, const QVChar16* name, QVChar16** out);
SDM_EXPORT uint8_t SDMGetServerInfo(void* handle, int32_t id, QVChar16** out);
SDM_EXPORT uint8_t SDMGetServerFontEncoding(void* handle, int32_t* out);
SDM_EXPORT int32_t SDMGetQueueAttributes(void* handle, const QVChar16* queue, KeyValueArray** first,
                                         KeyValueArray** second);
