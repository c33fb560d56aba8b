// CQVWServer: the QVW2 server session, its entry table and the QVW2 query
// and forwarding exports.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/text/Utf16.h"
#include "qv2/qv2.h"
#include "quillset/wrappers/QVWExports.h"
#include "quillset/wrappers/QVWSession.h"
#include "serverdatamanager/zqsdm/SDMExports.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace qvwxw {

void RegisterLiveServer(const void* handle, bool live);

CQVWServer::CQVWServer() { RegisterLiveServer(this, true); }

// The order matters. The session is first withdrawn from the live handles, the server-data handle
// and the imposition operations, so that it is no longer reached from there. Only then are the
// instances deleted, and the entry table after them, because ImposeSelectJob and BindJob gave the
// plug-in a pointer to that table.
CQVWServer::~CQVWServer() {
  RegisterLiveServer(this, false);
  if (m_sdmHandle) SDMSetUserData(m_sdmHandle, nullptr);
  zqsdm::RegisterImposeOperations(this, nullptr);
  ImposeDeleteAllInstances();
  delete[] m_entries;
  m_entries = nullptr;
  delete m_lost;
}

// Gives -1 when no settings session is open. The forwarding exports pass that on as it is and
// leave the answer to the called function.
int32_t CQVWServer::ForwardIndex() const { return m_sessionIndex; }

// Counts a reference without making an instance. While it is held, a select and release inside the
// UI call cannot delete the instance: the count goes from 1 to 2 and back to 1, not to 0.
void CQVWServer::BeforeOpenUI() { ++m_references; }

// Drops every reference, not just the one from BeforeOpenUI, so an instance made while the UI was
// open goes as well.
void CQVWServer::AfterOpenUI() { ImposeDeleteAllInstances(); }

// The host's callback runs first, before the server is disconnected and the base class does its
// part. It runs only if flag is set and a function was registered.
void CQVWServer::Disconnect(bool flag) {
  if (flag && m_lost && m_lost->function) m_lost->function(m_lost->context);
  if (m_qvHandle != -1) setDisConnectServer(static_cast<uint64_t>(m_qvHandle.load()));
  CQVW1_1::Disconnect(flag);
}

// Holds one callback at a time: a later registration overwrites the earlier one in the same
// record. A null function switches the notice off, since Disconnect tests it. The context stays
// the caller's and is not freed with the session.
int32_t CQVWServer::RegisterConnectionLostCallback(void (*function)(void*), void* context) {
  if (!m_lost) m_lost = new ConnectionLostCallback;
  m_lost->function = function;
  m_lost->context = context;
  return 0;
}

namespace {

// The slot numbers are the contract with the plug-in, which finds functions by position, so an
// entry must not be renumbered or moved to close a gap. Slot 0 and slots 36 to 40 are filled
// elsewhere.
void FillEntryTable(void** t) {
  // Functions of different signatures are all stored as void*, so the compiler no longer checks
  // them. A reader of the table must cast each slot back to the exact signature of the export put
  // there.
  auto put = [t](int slot, auto function) { t[slot] = reinterpret_cast<void*>(function); };
  put(1, &QVW2GetServerData);
  put(2, &QVW2GetPPDSheetInfo);
  put(3, &QVW2GetPPDControlInfo);
  put(4, &QVW2GetServerJobList);
  put(5, &QVW2GetCorvaneServerHandle);
  put(6, &QVW2GetServerFeatureValue);
  put(7, &QVW2GetServerInfo);
  put(8, &QVW2GetServerFontEncoding);
  put(9, &QVW2QVFree);
  put(10, &QVW2SDMFree);
  put(11, &QVW2NewQVJob);
  put(12, &QVW2IsOptionConstrained);
  put(13, &QVW2IsMixedMediaConstrained);
  put(14, &QVW2SetJobControlSetting);
  put(15, &QVW2SetQuillset);
  put(16, &QVW2GetVPImposeTemplate);
  put(17, &QVW2GetQuillset);
  put(18, &QVW2GetJobInfo);
  put(19, &QVW2GetControlOptionNames);
  put(20, &QVW2GetControlConstraintFreeOptions);
  put(21, &QVW2ResetMixedMedia);
  put(22, &QVW2GetMixedMediaInfo);
  put(23, &QVW2GetMixedMediaToolTips);
  put(24, &QVW2SetMediaUIInfo);
  put(25, &QVW2SetMaxNumPapers);
  put(26, &QVW2SetCoversOn);
  put(27, &QVW2GetCoversDefined);
  put(28, &QVW2SetCoversDefined);
  put(29, &QVW2OpenMediaUI);
  put(30, &QVW2GetMMRangeString);
  put(31, &QVW2SetSheetMedia);
  put(32, &QVW2SetSheetMediaRanges);
  put(33, &QVW2AddMediaRanges);
  put(34, &QVW2GetMMSetting);
  put(35, &QVW2GetMediaRanges);
  put(41, &QVW2SetChapterStarts);
  put(42, &QVW2RegisterServerConnectionLostCallback);
  put(43, &QVW2GetPageDuplexRange);
  put(44, &QVW2SetPageDuplexRange);
  put(45, &QVW2ResetTabNums);
  // Listed out of numeric order, which has no effect because each line names its slot.
  put(60, &QVW2SetMMSetting);
  put(62, &QVW2GetMMProperties);
  put(46, &QVW2IsTabMedia);
  put(47, &QVW2ResetBooklet);
  put(48, &QVW2MixedMediaConstraintDuplex);
  put(49, &QVW2GetFinishSubGroups);
  put(50, &QVW2GetKeysInSubGroup);
  put(51, &QVW2GetFinishType);
  put(52, &QVW2GetFinishIDFromSettings);
  put(53, &QVW2GetSettingsFromFinishID);
  put(54, &QVW2SetFinishSets);
  put(55, &QVW2GetFinishSets);
  put(56, &QVW2GetMediaIDFromFinishID);
  put(57, &QVW2GetZFoldPPDSheetSizeInfo);
  put(58, &QVW2GetInstalledPPDControlInfo);
  put(59, &QVW2CheckNonUIFinishingConstraints);
  put(61, &QVW2GetPDFTabMediaOptions);
  put(63, &QVW2ChangingPDFTabMedia);
  put(64, &QVW2IsMediaAvailable);
  put(65, &QVW2GetPaperCatalogItemIndex);
  put(66, &QVW2GetPaperCatalogItemKey);
  put(67, &QVW2GetServerHandle);
  put(68, &QVW2SetTabBlankPageKO);
  // Slot 69 is not assigned and stays null, because the table is allocated zeroed.
  put(70, &QVW2GetPPDSheetInfoWithSource);
  put(71, &QVW2IsPaperShortEdgeFeed);
}

}  // namespace

// Adds the five functions that prepare, feed and close the plug-in's UI session. The table must
// already have its full size, as these slots are written without a bounds check.
void FillPluginSessionSlots(void** table) {
  table[36] = reinterpret_cast<void*>(&QVW2PrepareRNXUI);
  table[37] = reinterpret_cast<void*>(&QVW2SetRNXParentWnd);
  table[38] = reinterpret_cast<void*>(&QVW2SaveJob);
  table[39] = reinterpret_cast<void*>(&QVW2UpdateJob);
  table[40] = reinterpret_cast<void*>(&QVW2CloseUISession);
}

// Meant to run once per object, since it allocates the table without looking at an earlier one.
// The table is complete and the imposition operations are registered before BeginSession, so work
// begun there does not meet a half-filled session.
int32_t CQVWServer::BeginServerSession(const QVChar16* connection) {
  // The trailing parentheses zero the array, so a slot that no fill function sets reads as null
  // rather than as a stray address.
  m_entries = new void*[kEntrySlots]();
  m_entries[0] = this;
  FillEntryTable(m_entries);
  FillPluginSessionSlots(m_entries);
  zqsdm::RegisterImposeOperations(this, this);
  return BeginSession(connection);
}

}  // namespace qvwxw

using namespace qvwxw;

namespace {

// Every export that takes a handle goes through this check. The address is looked up among the
// live sessions before the cast is used, so a null, ended or foreign handle becomes null instead
// of being dereferenced.
CQVWServer* Server(void* handle) { return IsLiveServer(handle) ? static_cast<CQVWServer*>(handle) : nullptr; }

// 0, or 4096 for a non-zero answer.
int32_t Mapped(int32_t answer) { return answer == 0 ? QVW2_OK : QVW2_FAILED; }

// The settings session the forwards address; none (-1) reaches no session.
#define QVW2_SESSION(handle, none)        \
  CQVWServer* server = Server(handle);    \
  if (!server) return none;               \
  const int32_t session = server->ForwardIndex()

// Both the wide string and the buffer are kept in locals because the bytes are read from them
// while the result is built. A conversion that yields no data gives an empty string.
std::string Utf8(const QVChar16* text) {
  const String wide = qvtext::FromUtf16(text);
  const wxScopedCharBuffer b = wide.utf8_str();
  return b.data() ? std::string(b.data(), b.length()) : std::string();
}

}  // namespace

// Nothing is loaded here: the plug-in library is loaded when a session first creates an instance.
QVW_EXPORT void* QVW2DllLoad(void) { return nullptr; }

// The plug-in library goes first, then the QVW family's own unload, whose answer is returned.
QVW_EXPORT void* QVW2DllUnLoad(void) {
  impose::Unload();
  return QVWDllUnLoad();
}

QVW_EXPORT int32_t QVW2APFInfo(void) { return 0; }

// A block already freed, or an address that is no block, is left alone: 4096.
QVW_EXPORT int32_t QVW2SDMFree(void* block) {
  // Null counts as success here, whereas QVW2QVFree answers QVW2_FAILED for it.
  return !block || zqsdm::SDMFreeBlock(block) ? QVW2_OK : QVW2_FAILED;
}

// For blocks that came from the settings library; those of the server-data allocator go to
// QVW2SDMFree. Only the local copy of the pointer is passed by address, so the caller's own
// variable keeps its old value and must be cleared by the caller.
QVW_EXPORT int32_t QVW2QVFree(void* block) {
  if (!block) return QVW2_FAILED;
  return QV1_1Free(&block) == 0 ? QVW2_OK : QVW2_FAILED;
}

// The handle is stored before the session begins and stays set if that fails, so after a non-zero
// answer the caller still has a session to end with QVW2EndServerSession. The table is written
// only on success. The last parameter is ignored.
QVW_EXPORT int32_t QVW2BeginServerSession(const QVChar16* connection, void** handle, void*** table, void*) {
  if (!handle) return QVW2_MISSING_ARGUMENT;
  *handle = nullptr;
  // With nothrow, a lack of memory comes back as null and is answered with a code instead of an
  // exception.
  CQVWServer* server = new (std::nothrow) CQVWServer;
  if (!server) return QVW2_NULL_HANDLE;
  *handle = server;
  const int32_t rc = server->BeginServerSession(connection);
  if (rc == 0 && table) *table = server->EntryTable();
  return rc;
}

// Refuses while a window is open or the imposition UI flag is up, with the same code as for an
// unknown handle, and the session then lives on. Otherwise the object is deleted whatever EndStep
// answers, so the handle is dead even after a non-zero result.
QVW_EXPORT int32_t QVW2EndServerSession(void* handle) {
  CQVWServer* server = Server(handle);
  if (!server || server->WindowOpen() || server->ImposeUIFlag()) return QVW2_NULL_HANDLE;
  const int32_t rc = server->EndStep(true);
  delete server;
  return rc;
}

QVW_EXPORT int32_t QVW2EndAllServerSession(void) { return SDMDllEnd(); }

QVW_EXPORT uint8_t QVW2ServerReady(void* handle) {
  // A host asking about no session learns nothing is ready.
  CQVWServer* server = Server(handle);
  // Ready alone is not enough: a start that has finished with a server-data error also reads as 0.
  return server && server->Ready() && server->SdmResult() == 0 ? 1 : 0;
}

QVW_EXPORT int32_t QVW2DownloadJob(void* handle, const QVChar16* action, QVChar16** jobId) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  // A session that is closing takes no new download and answers -1, which sets it apart from an
  // unknown handle.
  if (server->Closing()) return -1;
  return RunDownloadJob(*server, action, jobId);
}

QVW_EXPORT int32_t QVW2RegisterServerConnectionLostCallback(void* handle, void (*callback)(void*), void* context) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  return server->RegisterConnectionLostCallback(callback, context);
}

// ---- server-data queries ----------------------------------------------------

QVW_EXPORT int32_t QVW2GetServerData(void* handle, QVChar16** out) {
  // The answer of the server-data call is returned unchanged here, while QVW2GetServerHandle below
  // reduces its answer to QVW2_OK or QVW2_FAILED.
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  return SDMGetServerData(server->SdmHandle(), out);
}

QVW_EXPORT int32_t QVW2GetServerHandle(void* handle, QVChar16** out) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  // What the caller gets is the connection's XML text, not a handle that other exports would
  // accept.
  return Mapped(SDMGetServerConnectionXML(server->SdmHandle(), out));
}

QVW_EXPORT int32_t QVW2GetServerJobList(void* handle, SDMJobList** out, int32_t flags) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  if (!out) return QVW2_MISSING_ARGUMENT;
  return SDMGetServerJobList(server->SdmHandle(), out, flags);
}

QVW_EXPORT int32_t QVW2GetCorvaneServerHandle(void* handle, void** out) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  if (!out) return QVW2_MISSING_ARGUMENT;
  // Blocks until the connection attempt is over. If it failed the answer is -1 and out is left as
  // it was.
  if (server->WaitUntilConnected() != 0) return -1;
  return SDMGetCorvaneServerHandle(server->SdmHandle(), out);
}

QVW_EXPORT int32_t QVW2GetServerFeatureValue(void* handle, const QVChar16* name, QVChar16** out) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  if (!name || !out) return QVW2_MISSING_ARGUMENT;
  // This call reports success as non-zero, the reverse of what Mapped expects, so the answer is
  // translated in place. The server info and font encoding queries do the same.
  return SDMGetServerFeatureValue(server->SdmHandle(), name, out) ? QVW2_OK : QVW2_FAILED;
}

QVW_EXPORT int32_t QVW2GetServerInfo(void* handle, int32_t id, QVChar16** out) {
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  if (!out) return QVW2_MISSING_ARGUMENT;
  // Id 19 is answered by the settings session instead of the server data. That function returns 0
  // for success, hence Mapped here and the truth test on the next line.
  if (id == 19) return Mapped(QV24GetOEMName(session, out));
  return SDMGetServerInfo(server->SdmHandle(), id, out) ? QVW2_OK : QVW2_FAILED;
}

QVW_EXPORT int32_t QVW2GetServerFontEncoding(void* handle, int32_t* out) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  if (!out) return QVW2_MISSING_ARGUMENT;
  return SDMGetServerFontEncoding(server->SdmHandle(), out) ? QVW2_OK : QVW2_FAILED;
}

QVW_EXPORT int32_t QVW2GetJobInfo(void* handle, const QVChar16* jobId, int32_t kind, QVChar16** out,
                                  KeyValueArray** pairs) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  // A null job id becomes an empty one. The text is copied into a std::string because the
  // converted buffer is a temporary that ends with this statement.
  const std::string id = jobId ? std::string(qvtext::FromUtf16(jobId).utf8_str()) : std::string();
  return zqsdm::SDMGetJobInfo(server->SdmHandle(), id.c_str(), kind, out, pairs) == 0 ? QVW2_OK : QVW2_FAILED;
}

QVW_EXPORT int32_t QVW2GetVPImposeTemplate(void* handle, const QVChar16* name, KeyValueArray** out) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  if (out) *out = nullptr;
  // The call fills two lists and only the second is wanted. The first is received here and freed
  // whatever the call answered.
  KeyValueArray* attributes = nullptr;
  const int32_t rc = zqsdm::SDMGetLogicalPrinterLists(server->SdmHandle(), name, &attributes, out);
  zqsdm::SDMFreeTyped(attributes);
  return Mapped(rc);
}

// ---- work of their own ------------------------------------------------------

QVW_EXPORT int32_t QVW2GetPPDSheetInfo(void* handle, KeyValueArray** options, QVChar16** displayName,
                                       KeyValueArray** sheets) {
  // Works in two steps: it fetches the options of the page-size control, then asks for the sheet
  // size of each option's key. The three outputs are each optional. On failure those already
  // filled are freed again, so the caller has nothing to release.
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  // These waits come before the outputs are cleared, so after -1 the caller's variables still hold
  // their old values.
  if (server->WaitUntilConnected() != 0 || !server->WaitServerReady()) return -1;
  if (options) *options = nullptr;
  if (displayName) *displayName = nullptr;
  if (sheets) *sheets = nullptr;
  KeyValueArray* list = nullptr;
  const std::u16string key = u"*PageSize";
  // A caller that wants only the display name gets it without the list being requested, and the
  // function ends at the null list below.
  const bool wantList = options || sheets;
  if (QVGetControlInfo(session, key.c_str(), nullptr, wantList ? &list : nullptr, displayName) != 0) {
    if (displayName && *displayName) QV1_1Free(reinterpret_cast<void**>(displayName));
    return QVW2_FAILED;
  }
  if (!list) return QVW2_OK;
  int32_t answer = QVW2_OK;
  if (sheets) {
    // The vector borrows the key pointers from the list and copies no text. The list must
    // therefore stay alive until the sheet sizes have been read, which is why it is handed over or
    // freed only after that.
    std::vector<const QVChar16*> keys;
    for (uint64_t i = 0; i < list->count; ++i) keys.push_back(list->pairs[i].key);
    if (QVGetSheetSizeInfo(session, static_cast<int32_t>(keys.size()), keys.data(), sheets, 0) != 0)
      answer = QVW2_FAILED;
  }
  if (options)
    *options = list;
  else
    QVW2QVFree(list);
  // By now the list belongs to the options output or is already freed, so releasing the outputs
  // frees it exactly once.
  if (answer == QVW2_FAILED) {
    if (options && *options) QV1_1Free(reinterpret_cast<void**>(options));
    if (displayName && *displayName) QV1_1Free(reinterpret_cast<void**>(displayName));
    if (sheets && *sheets) QV1_1Free(reinterpret_cast<void**>(sheets));
  }
  return answer;
}

QVW_EXPORT int32_t QVW2GetPPDControlInfo(void* handle, const QVChar16* key, QVChar16** current,
                                         KeyValueArray** options, QVChar16** displayName) {
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  // Waits for the connection and for the server data before asking. After that, a failure of any
  // kind is answered as QVW2_NO_CONTROL.
  if (server->WaitUntilConnected() != 0 || !server->WaitServerReady()) return -1;
  return QVGetControlInfo(session, key, current, options, displayName) == 0 ? QVW2_OK : QVW2_NO_CONTROL;
}

QVW_EXPORT int32_t QVW2GetInstalledPPDControlInfo(void* handle, const QVChar16* key, KeyValueArray** options,
                                                  QVChar16** displayName) {
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  // Asks at once, without the waits of QVW2GetPPDControlInfo, and passes null for the current
  // value because this export has no output for it.
  return QV22GetInstalledControlInfo(session, key, nullptr, options, displayName) == 0 ? QVW2_OK : QVW2_NO_CONTROL;
}

// Starts a job from the stored settings of the given one, or from no settings if the id is null or
// empty. Without a settings handle (-1) the answer is -1. A failure to read or to set the settings
// is returned with its own code, unmapped.
QVW_EXPORT int32_t QVW2NewQVJob(void* handle, const QVChar16* jobId) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  if (server->QvHandle() == -1) return -1;
  const std::string id = Utf8(jobId);
  KeyValueArray* settings = nullptr;
  if (!id.empty()) {
    if (int32_t rc = SDMGetQuillset(server->SdmHandle(), id.c_str(), &settings)) return rc;
  }
  const uint64_t index = static_cast<uint64_t>(server->QvHandle());
  KeyValueArray empty{};
  // The zeroed array stands in when there are no settings, so the call gets an array with a count
  // of 0 instead of a null pointer.
  const int32_t rc = QV1_1SetJobKeyValues(index, settings ? settings : &empty);
  zqsdm::SDMFreeTyped(settings);
  if (rc != 0) return rc;
  uint64_t count = 0;
  QV1_1GetJobCount(index, &count);
  return 0;
}

// ---- forwards to the settings session ---------------------------------------

#define QVW2_MAPPED(name, call, params, args)       \
  QVW_EXPORT int32_t name params {                 \
    QVW2_SESSION(handle, QVW2_NULL_HANDLE);        \
    return Mapped(call args);                      \
  }
// Keeps the called function's own code, where QVW2_MAPPED reduces it to two values. In all three
// macros the parameter list must name its first parameter handle, and the arguments may use
// session, which the macro declares.
#define QVW2_PASSED(name, call, params, args)       \
  QVW_EXPORT int32_t name params {                 \
    QVW2_SESSION(handle, QVW2_NULL_HANDLE);        \
    return call args;                              \
  }
// For functions that answer yes or no. An unknown handle gives 0 and so cannot be told apart from
// a plain no.
#define QVW2_TRUTH(name, call, params, args)        \
  QVW_EXPORT int32_t name params {                 \
    QVW2_SESSION(handle, 0);                       \
    return (call args) ? 1 : 0;                    \
  }

// The parameter and argument lists are passed in their own parentheses so that their commas do not
// split the macro's arguments. The called function's name is then written directly in front of the
// argument list.
QVW2_MAPPED(QVW2GetControlOptionNames, QV2GetControlOptionNames,
            (void* handle, int32_t count, const QVChar16* const* keys, const QVChar16* const* options,
             KeyValueArray** names),
            (session, count, keys, options, names))
QVW2_MAPPED(QVW2GetControlConstraintFreeOptions, QV2GetControlConstraintFreeOptions,
            (void* handle, const QVChar16* key, const QVChar16* option, KeyValueArray** out),
            (session, key, option, out))
QVW2_MAPPED(QVW2SetJobControlSetting, QV2SetJobControlSetting,
            (void* handle, const QVChar16* jobId, const QVChar16* key, const QVChar16* option),
            (session, jobId, key, option))
QVW2_MAPPED(QVW2SetQuillset, QV2SetQuillset,
            (void* handle, const QVChar16* jobId, const KeyValueArray* pairs, uint8_t* conflict),
            (session, jobId, pairs, conflict))
QVW2_MAPPED(QVW2GetQuillset, QV2GetQuillset, (void* handle, const QVChar16* jobId, KeyValueArray** out),
            (session, jobId, out))
QVW2_MAPPED(QVW2GetFinishSets, QV22GetFinishSets, (void* handle, KeyValueArray** out), (session, out))

QVW_EXPORT int32_t QVW2IsOptionConstrained(void* handle, const QVChar16* key, const QVChar16* option) {
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  // The sense is turned round: QVW2_OK means the option is free, and QVW2_FAILED means it is
  // constrained.
  return QV2IsOptionConstrained(session, key, option) ? QVW2_FAILED : QVW2_OK;
}

// Callers of this group see the settings library's codes as they are, so moving an entry to
// QVW2_MAPPED would change what they receive.
QVW2_PASSED(QVW2GetFinishSubGroups, QV22GetFinishSubGroups, (void* handle, KeyValueArray** out), (session, out))
QVW2_PASSED(QVW2GetKeysInSubGroup, QV22GetKeysInSubGroup,
            (void* handle, const QVChar16* group, KeyValueArray** out), (session, group, out))
QVW2_PASSED(QVW2GetFinishType, QV22GetFinishType,
            (void* handle, const QVChar16* key, const QVChar16* option, int32_t* type), (session, key, option, type))
QVW2_PASSED(QVW2GetFinishIDFromSettings, QV22GetFinishIDFromSettings,
            (void* handle, int32_t* id, const KeyValueArray* settings, int32_t flag), (session, id, settings, flag))
QVW2_PASSED(QVW2GetSettingsFromFinishID, QV22GetSettingsFromFinishID,
            (void* handle, int32_t id, KeyValueArray** out), (session, id, out))
QVW2_PASSED(QVW2GetMediaIDFromFinishID, QV22GetMediaIDFromFinishID, (void* handle, int32_t id, int32_t* media),
            (session, id, media))
QVW2_PASSED(QVW2GetZFoldPPDSheetSizeInfo, QV22GetZFoldPPDSheetSizeInfo,
            (void* handle, const QVChar16* key, QVChar16** out, uint8_t* flag), (session, key, out, flag))
QVW2_PASSED(QVW2CheckNonUIFinishingConstraints, QV22CheckNonUIFinishingConstraints,
            (void* handle, int32_t kind, const KeyValueArray* settings, int32_t* result),
            (session, kind, settings, result))

QVW2_TRUTH(QVW2IsTabMedia, QV2IsTabMedia, (void* handle, int32_t media), (session, media))
QVW2_TRUTH(QVW2GetPDFTabMediaOptions, QV2GetPDFTabMediaOptions,
           (void* handle, const QVChar16* key, KeyValueArray** out, int32_t* count), (session, key, out, count))
QVW2_TRUTH(QVW2ChangingPDFTabMedia, QV2ChangingPDFTabMedia,
           (void* handle, const QVChar16* key, const QVChar16* option, const KeyValueArray* settings,
            QVChar16** conflicts, KeyValueArray** out, int32_t* count),
           (session, key, option, settings, conflicts, out, count))
QVW2_TRUTH(QVW2IsMediaAvailable, QV2IsMediaAvailable, (void* handle, const QVChar16* media), (session, media))
QVW2_TRUTH(QVW2GetPaperCatalogItemIndex, QV2GetPaperCatalogItemIndex,
           (void* handle, const QVChar16* key, int32_t* index), (session, key, index))
QVW2_TRUTH(QVW2GetPaperCatalogItemKey, QV2GetPaperCatalogItemKey, (void* handle, int32_t index, QVChar16** key),
           (session, index, key))
QVW2_TRUTH(QVW2ResetBooklet, QV2ResetBooklet, (void* handle), (session))
QVW2_TRUTH(QVW2MixedMediaConstraintDuplex, QV2MixedMediaConstraintDuplex,
           (void* handle, int32_t kind, const QVChar16* option, QVChar16** out), (session, kind, option, out))

QVW_EXPORT int32_t QVW2SetFinishSets(void* handle, const QVW2FinishSet* set) {
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  if (!set) return QVW2_MISSING_ARGUMENT;
  const String id = String::Format("%d", set->finishId);
  // Both ranges carry the same finish id. Id 5 with ranges "1-2" and "3-4" gives the pairs "1-2" =
  // "5" and "3-4" = "5".
  KeyValuePairList pairs{{qvtext::FromUtf16(set->firstRange), id}, {qvtext::FromUtf16(set->secondRange), id}};
  KeyValueArray* array = nullptr;
  if (zqsdm::ToKeyValueArray(pairs, &array) != 0) return QVW2_FAILED;
  const int32_t rc = QV22SetFinishSets(session, array);
  // The array is only lent to the call above and is freed here whether or not it succeeded.
  zqsdm::SDMFreeTyped(array);
  return Mapped(rc);
}

// ---- the mixed-media family -------------------------------------------------

QVW2_MAPPED(QVW2ResetMixedMedia, QVResetMixedMedia, (void* handle, int32_t all, const int32_t* ids),
            (session, all, ids))
QVW2_MAPPED(QVW2SetMediaUIInfo, QV2SetMediaUIInfo,
            (void* handle, int32_t kind, const QVChar16* range, const QVChar16* duplex), (session, kind, range, duplex))
QVW2_MAPPED(QVW2SetMaxNumPapers, QV2SetMaxNumPapers, (void* handle, int32_t number, int32_t second),
            (session, number, second))
QVW2_MAPPED(QVW2SetCoversOn, QV2SetCoversOn, (void* handle, int32_t on), (session, on))
QVW2_MAPPED(QVW2GetCoversDefined, QV2GetCoversDefined, (void* handle, int32_t* front, int32_t* back),
            (session, front, back))
QVW2_MAPPED(QVW2SetCoversDefined, QV2SetCoversDefined, (void* handle, int32_t front, int32_t back),
            (session, front, back))
QVW2_MAPPED(QVW2GetMMRangeString, QV2GetMMRangeString,
            (void* handle, const int32_t* numbers, int64_t count, int32_t mode, QVChar16** out),
            (session, numbers, count, mode, out))
QVW2_MAPPED(QVW2AddMediaRanges, QV2AddMediaRanges,
            (void* handle, const QVChar16* kind, const QVChar16* ranges, int32_t* ids), (session, kind, ranges, ids))
QVW2_MAPPED(QVW2GetMMSetting, QV2GetMMSetting, (void* handle, int32_t id, KeyValueArray** out), (session, id, out))
QVW2_MAPPED(QVW2SetMMSetting, QV2SetMMSetting, (void* handle, const KeyValueArray* settings, int32_t id),
            (session, settings, id))
QVW2_MAPPED(QVW2GetMediaRanges, QV2GetMediaRanges, (void* handle, KeyValueArray** out), (session, out))
QVW2_MAPPED(QVW2GetMMProperties, QV2GetMMProperties, (void* handle, const QVChar16* kind, KeyValueArray** out),
            (session, kind, out))
QVW2_MAPPED(QVW2SetChapterStarts, QV2SetChapterStarts, (void* handle, const QVChar16* chapters),
            (session, chapters))
QVW2_MAPPED(QVW2GetMixedMediaToolTips, QVGetMixedMediaToolTips,
            (void* handle, int32_t id, const QVChar16* text, QVChar16** out), (session, id, text, out))
QVW2_MAPPED(QVW2GetPageDuplexRange, QV2GetPageDuplexRange, (void* handle, QVChar16** out), (session, out))
QVW2_MAPPED(QVW2SetPageDuplexRange, QV2SetPageDuplexRange, (void* handle, int32_t value), (session, value))
QVW2_MAPPED(QVW2ResetTabNums, QV2ResetTabNums, (void* handle, const int32_t* numbers, const int32_t* ids),
            (session, numbers, ids))

QVW_EXPORT int32_t QVW2GetMixedMediaInfo(void* handle, int32_t* word) {
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  // A null output is answered as QVW2_FAILED here, not as QVW2_MISSING_ARGUMENT as in most of the
  // exports around it.
  if (!word) return QVW2_FAILED;
  uint8_t answers[9] = {};
  int32_t bits = 0;
  if (QVGetMixedMediaInfo(session, &answers[0], &answers[1], &answers[2], &answers[3], &answers[4], &answers[5],
                          &answers[6], &answers[7], &answers[8]) == 0) {
    // The bits do not follow the order of the answers: the first gives 16, the second 4, the third
    // 8 and the fourth 2. Callers test these values, so the table must not be sorted.
    static const int32_t kBits[9] = {16, 4, 8, 2, 32, 64, 128, 256, 512};
    // Bit 1 says that the query worked. With the first and fourth answers set, the word becomes 1
    // + 16 + 2 = 19.
    bits = 1;
    for (int i = 0; i < 9; ++i)
      if (answers[i]) bits |= kBits[i];
  }
  *word = bits;
  // The answer is QVW2_OK even when the query failed. The word is 0 then, so callers tell the
  // cases apart by bit 1.
  return QVW2_OK;
}

QVW_EXPORT int32_t QVW2SetSheetMediaRanges(void* handle, const QVW2SheetMediaRange* records, int32_t count,
                                           int32_t kind, const KeyValueArray* added) {
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  // Null records are accepted when the count is 0, and the call then goes on with an empty list.
  if (count < 0 || (count > 0 && !records)) return QVW2_MISSING_ARGUMENT;
  KeyValuePairList pairs;
  for (int32_t i = 0; i < count; ++i)
    pairs.push_back(StringPair(qvtext::FromUtf16(records[i].range), String::Format("%d", records[i].number)));
  // The range becomes the key and the number, as decimal text, the value. The added array is the
  // caller's and passes through untouched.
  KeyValueArray* array = nullptr;
  if (zqsdm::ToKeyValueArray(pairs, &array) != 0) return QVW2_FAILED;
  const int32_t rc = QV2SetMediaRanges(session, array, kind, added);
  zqsdm::SDMFreeTyped(array);
  return Mapped(rc);
}

// A one-record case of QVW2SetSheetMediaRanges with kind 0: sheet 3 and media 7 become the range
// "3" with number 7. The handle is checked there.
QVW_EXPORT int32_t QVW2SetSheetMedia(void* handle, int32_t sheet, int32_t media) {
  // Kept in a local because the record holds only a pointer to this text until the call returns.
  const std::u16string range = qvtext::ToUtf16(String::Format("%d", sheet));
  const QVW2SheetMediaRange record{range.c_str(), media};
  return QVW2SetSheetMediaRanges(handle, &record, 1, 0, nullptr);
}

// Waits for the session's start, checks the connection, waits for the server data, and only then
// opens the window chosen by kind. The result is set to 1, meaning cancelled, before the first
// wait, so a caller that gets an early error code does not read it as a confirmed window.
QVW_EXPORT int32_t QVW2OpenMediaUI(void* handle, uint64_t parent, int32_t kind, int32_t* value, int32_t* result) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  if (!result) return QVW2_MISSING_ARGUMENT;
  if (kind == 0) return QVW2_MISSING_ARGUMENT;
  *result = 1;
  if (server->WaitForStart() != 0) return -1;
  int32_t code = 0;
  // A failed check supplies its own code, which is passed on instead of the fixed -1 of the two
  // waits.
  if (!server->CheckConnection(&code)) return code;
  if (!server->WaitServerReady()) return -1;
  const int32_t session = server->ForwardIndex();
  int32_t cancelled = 1;
  // Both values start at 1, so a kind that no case handles, such as 3, opens nothing and ends as
  // cancelled with QVW2_FAILED.
  int32_t rc = 1;
  switch (kind) {
    case 1: rc = QV2OpenGlobalMediaUI(session, parent, &cancelled); break;
    case 2: rc = QV2OpenCoverMediaUI(session, parent, value, &cancelled, 0); break;
    // Kinds 2 and 4 open the same cover window and differ only in the last argument, 0 or 1.
    case 4: rc = QV2OpenCoverMediaUI(session, parent, value, &cancelled, 1); break;
    case 8: rc = QV2OpenPageMediaUI(session, parent, value, &cancelled); break;
    case 16: rc = QV2OpenBlankMediaUI(session, parent, value, &cancelled); break;
    case 32: rc = QV2OpenTabMediaUI(session, parent, &cancelled); break;
    case 64: rc = QV2OpenTabAttributeUI(session, parent, value, &cancelled); break;
    case 128: rc = QV2OpenMediaExceptionUI(session, parent, &cancelled); break;
    case 256: case 512: case 1024: case 2048: {
      const QVChar16* names[] = {u"All", u"Blank", u"Range", u"Tab"};
      // Turns the kind into an index into the names above, so the two orders must agree: 1024
      // gives 2, which is "Range".
      const int which = kind == 256 ? 0 : kind == 512 ? 1 : kind == 1024 ? 2 : 3;
      rc = QV2OpenPaperCatalogUI(session, parent, names[which], value, &cancelled);
      break;
    }
    default: break;
  }
  *result = cancelled != 0 ? 1 : 0;
  return rc == 0 ? QVW2_OK : QVW2_FAILED;
}

QVW_EXPORT int32_t QVW2IsMixedMediaConstrained(void* handle) { return Server(handle) ? 0 : QVW2_NULL_HANDLE; }
QVW_EXPORT int32_t QVW2GetPPDSheetInfoWithSource(void* handle) { return Server(handle) ? 0 : QVW2_NULL_HANDLE; }
QVW_EXPORT int32_t QVW2IsPaperShortEdgeFeed(void* handle) { return Server(handle) ? 0 : QVW2_NULL_HANDLE; }
QVW_EXPORT int32_t QVW2SetTabBlankPageKO(void* handle) { return Server(handle) ? 0 : QVW2_NULL_HANDLE; }

QVW_EXPORT int32_t QVW2CloseUISession(void* handle) {
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  // The session goes either way: nothing of the plug-in's window is up.
  server->SetImposeUIFlag(false);
  // Without a settings session there is nothing to delete, which succeeds.
  const int32_t rc = QV1_1DeleteUISession(session);
  // The index is dropped even if the deletion failed, so later forwards go out with -1 and not
  // with the number of a session given up.
  server->SetSessionIndex(-1);
  return Mapped(rc);
}

// Opens the settings session that the plug-in's window works on. On success the flag stays up, and
// QVW2EndServerSession refuses, until QVW2CloseUISession or a zero window in QVW2SetRNXParentWnd
// lowers it.
QVW_EXPORT int32_t QVW2PrepareRNXUI(void* handle, uint64_t parent, int32_t unit) {
  CQVWServer* server = Server(handle);
  if (!server) return QVW2_NULL_HANDLE;
  if (server->QvHandle() == -1) return QVW2_FAILED;
  QVJobRecord block;
  std::memset(&block, 0, sizeof block);
  // Only 4096 and 8192 are passed on as flags; other units become 0. The rest of the record stays
  // zero from the memset.
  block.flags = unit == 4096 || unit == 8192 ? static_cast<uint32_t>(unit) : 0u;
  // Raised before the call, so the session cannot be ended while the preparation is still running.
  server->SetImposeUIFlag(true);
  int32_t index = -1;
  if (QV2PrepareRNXUI(static_cast<uint64_t>(server->QvHandle()), parent, &block, &index) != 0) {
    // No plug-in window can come up over a session that was not prepared.
    server->SetImposeUIFlag(false);
    server->SetSessionIndex(-1);
    return QVW2_FAILED;
  }
  // From here the forwarding exports address the new session.
  server->SetSessionIndex(index);
  return 0;
}

QVW_EXPORT int32_t QVW2SetRNXParentWnd(void* handle, uint64_t window) {
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  // A zero window lowers the flag, after which the server session may be ended. The settings
  // session itself stays open until QVW2CloseUISession.
  if (!window) server->SetImposeUIFlag(false);
  return QV2SetRNXParentWnd(session, window);
}

QVW_EXPORT int32_t QVW2SaveJob(void* handle, const QVChar16* job, const KeyValueArray* pairs) {
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  // A null job is turned into empty text, so the call below receives a valid pointer.
  const std::u16string text = job ? std::u16string(job) : std::u16string();
  return Mapped(QV2SaveImposeJob(session, text.c_str(), pairs));
}

QVW_EXPORT int32_t QVW2UpdateJob(void* handle, const QVChar16* job, const KeyValueArray* pairs) {
  QVW2_SESSION(handle, QVW2_NULL_HANDLE);
  const std::u16string text = job ? std::u16string(job) : std::u16string();
  // Differs from QVW2SaveJob only in the function called: the existing job is updated through
  // QV2UpdateImposeJob with the same arguments.
  return Mapped(QV2UpdateImposeJob(session, text.c_str(), pairs));
}
