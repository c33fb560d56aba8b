// The server-interface context: the client libraries loaded beside this
// library, their bound entry points and the sessions of each connection.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "corvane/cxp10.h"
#include "corvane/zqnm.h"
#include "hestor/Hestor.h"

namespace hestor {

class CorvaneSession;

// The client libraries, in loading order.
enum Library { kMainLibrary, kZqnmLibrary, kColorLibrary, kCtpLibrary, kPcatLibrary, kLibraries };

// Every entry point the library binds, in binding order, with its library.
#define HESTOR_ENTRY_POINTS(X)                                                                  \
  X(corvane_malloc, kMainLibrary) X(corvane_realloc, kMainLibrary) X(corvane_free, kMainLibrary) \
  X(corvane_load, kMainLibrary) X(corvane_unload, kMainLibrary)                                 \
  X(AUTH_openSession, kMainLibrary) X(AUTH_closeSession, kMainLibrary)                          \
  X(AUTH_getUserRights, kMainLibrary) X(AUTH_verifyPasswordUTF8, kMainLibrary)                  \
  X(LOCL_openSession, kMainLibrary) X(LOCL_closeSession, kMainLibrary)                          \
  X(LOCL_getString, kMainLibrary) X(LOCL_getStringWithContext, kMainLibrary)                    \
  X(INIT_connectToNonStandardServer, kMainLibrary) X(INIT_disconnectFromServer, kMainLibrary)   \
  X(LP_openSession, kMainLibrary) X(LP_closeSession, kMainLibrary)                              \
  X(LP_getAttributes, kMainLibrary)                                                             \
  X(FT_openSession, kMainLibrary) X(FT_closeSession, kMainLibrary) X(FT_getFile, kMainLibrary)  \
  X(DEV_getInfo, kMainLibrary) X(DEV_freeInfo, kMainLibrary)                                    \
  X(DEV_getCurrentEvents, kMainLibrary) X(DEV_getMessages, kMainLibrary)                        \
  X(DEV_getNumDevices, kMainLibrary) X(DEV_getDeviceEventDescription, kMainLibrary)             \
  X(DEV_getDeviceNameList, kMainLibrary)                                                        \
  X(JOBM_openSession, kMainLibrary) X(JOBM_closeSession, kMainLibrary)                          \
  X(JOBM_getNumJobs, kMainLibrary) X(JOBM_getJobListWithSelectedAttributes, kMainLibrary)       \
  X(JOBM_getPreviewFilename, kMainLibrary) X(JOBM_lockJobList, kMainLibrary)                    \
  X(JOBM_unlockJobList, kMainLibrary)                                                           \
  X(FEAT_getFeatureList, kMainLibrary)                                                          \
  X(SERVER_getInfo, kMainLibrary) X(SERVER_getDiskInfo, kMainLibrary)                           \
  X(SERVER_freeInfo, kMainLibrary)                                                              \
  X(ATTR_openSession, kMainLibrary) X(ATTR_closeSession, kMainLibrary)                          \
  X(ATTR_getAttributeKeys, kMainLibrary) X(ATTR_getAttributeValues, kMainLibrary)               \
  X(ATTR_getMultipleDefaults, kMainLibrary)                                                     \
  X(NB_zero, kMainLibrary) X(NB_destroy, kMainLibrary) X(NB_cancel_block_destroy, kMainLibrary) \
  X(NB_block, kMainLibrary) X(NB_cancel, kMainLibrary) X(NB_checkTicket, kMainLibrary)          \
  X(DISCOV_getTolvaList, kMainLibrary) X(DISCOV_freeDiscoveredTolvaExList, kMainLibrary)        \
  X(ZQNM_connect, kZqnmLibrary) X(ZQNM_getPPDEx, kZqnmLibrary) X(ZQNM_dictRead, kZqnmLibrary)   \
  X(CLDF_openSession, kColorLibrary) X(CLDF_closeSession, kColorLibrary)                        \
  X(CLDF_getNextValue, kColorLibrary) X(CLDF_getDefaultValue, kColorLibrary)                    \
  X(CLDF_getCurrentKey, kColorLibrary) X(CLDF_setNextKey, kColorLibrary)                        \
  X(CLDF_setCurrentKey, kColorLibrary) X(CLDF_query_api_version, kColorLibrary)                 \
  X(COLR_openSession, kColorLibrary) X(COLR_closeSession, kColorLibrary)                        \
  X(COLR_getCurrentLinkedProfiles, kColorLibrary)                                               \
  X(CTP_openSession, kCtpLibrary) X(CTP_closeSession, kCtpLibrary)                              \
  X(CTP_getOptionsForKey, kCtpLibrary)                                                          \
  X(PCAT_getMIDs, kPcatLibrary) X(PCAT_getMIDsEx, kPcatLibrary)                                 \
  X(PCAT_getVisibleColumnNames, kPcatLibrary) X(PCAT_getRowForMID, kPcatLibrary)                \
  X(PCAT_getInternalValueForMID, kPcatLibrary) X(PCAT_getPPDKeys, kPcatLibrary)                 \
  X(PCAT_getPPDValues, kPcatLibrary) X(PCAT_getVersion, kPcatLibrary)                           \
  X(PCAT_serialize, kPcatLibrary) X(PCAT_getAllRowsEx, kPcatLibrary)                            \
  X(PCAT_freeRows, kPcatLibrary)

enum EntryPoint {
#define HESTOR_ENUM(name, library) EP_##name,
  HESTOR_ENTRY_POINTS(HESTOR_ENUM)
#undef HESTOR_ENUM
      kEntryPoints
};

// The file names of the client libraries, in loading order.
extern const char* const kLibraryFiles[kLibraries];

// What an asynchronous call that was refused at once, or whose ticket was
// never answered, reports.
constexpr int32_t kNoStatus = CORVANE_E_FAILED;

// Internal name of an entry point ("ZQNM_connect").
const char* EntryPointName(EntryPoint e);

// The folder of the client libraries for the library file `path`: the path
// without its extension, a shared object's version numbers included
// (".../libhestor.so.1" gives ".../libhestor").
std::string ClientFolderOf(const std::string& path);

}  // namespace hestor

struct ZQServerContext {
  ZQServerContext() = default;
  ZQServerContext(const ZQServerContext&) = delete;
  ZQServerContext& operator=(const ZQServerContext&) = delete;

  // Connection record -> its nine session-wrapper slots.
  std::map<void*, std::vector<hestor::CorvaneSession*>> sessions;
  void* entryPoints[hestor::kEntryPoints] = {};
  void* modules[hestor::kLibraries] = {};

  bool Has(hestor::EntryPoint e) const { return entryPoints[e] != nullptr; }
  template <class Fn>
  Fn Bound(hestor::EntryPoint e) const {
    return reinterpret_cast<Fn>(entryPoints[e]);
  }

  // Waits for a ticket's call and releases the ticket: the call's status, 0
  // at once without a ticket, kNoStatus when no status was written.
  int32_t WaitForTicket(CorvaneTicket* ticket) const;
  // The status of an asynchronous call that answered `started` on `ticket`:
  // a call refused at once keeps its own code.
  int32_t Complete(int started, CorvaneTicket* ticket) const;
};

// A bound entry point, typed as the client library declares it; null when
// unbound. Only entry points the library calls are used through it.
#define HESTOR_FN(context, name) ((context)->Bound<decltype(&::name)>(::hestor::EP_##name))

// Whether the context was made by ZQServerInitialize and not terminated yet
// (nothing of the address is read).
bool IsLiveContext(const ZQServerContext* context);

// Reads the context pointer an export receives; null when there is none, or
// when it names no live context (a kept copy of a terminated one).
inline ZQServerContext* ContextOf(ZQServerContext** context) {
  return context && IsLiveContext(*context) ? *context : nullptr;
}

// A connection record is valid when its word at byte 48 holds its address.
bool IsValidConnection(const void* connection);
