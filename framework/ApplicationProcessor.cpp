/*
 * Turns calls about a print server into queued requests or direct adapter calls, and passes server
 * events on to subscribers. A queued call packs its arguments into a transaction, CreateAndSubmit
 * wraps that in a request, and SubmitRequest attaches the handlers registered for the type name
 * and gives it to the queue manager. WaitForRequest or GetRequestStatus then collects the outcome
 * by id and drops the finished entry. Initialize has to succeed first: it builds the adapter and
 * handler table, then the queue manager. Shutdown stops the queue before it releases the adapter,
 * because the handlers hold plain pointers to it.
 */
#include "framework/ApplicationProcessor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include <wx/crt.h>

#include "corvane/cxp10.h"
#include "corvane/cxp10_result.h"
#include "framework/Dictionary.h"
#include "framework/LogicalPrinter.h"
#include "framework/PathUtil.h"
#include "framework/RequestQueue.h"
#include "framework/ResultCodes.h"
#include "framework/Seam.h"

namespace zqn_ap_internal_framework {

namespace {

// A function-local static is built on first use, so a factory can be set even while other static
// objects are still being constructed.
std::mutex& FactoryLock() {
  static std::mutex lock;
  return lock;
}

// Held under FactoryLock: the processor's threads read it.
qv::Seam<CommFactory>& Factory() {
  static qv::Seam<CommFactory> factory;
  return factory;
}

// Type names pass through this same conversion when the handler table is filled and when
// CreateAndSubmit looks one up, so the keys match.
String FromLocal(const char* narrow) { return String(wxString(narrow, wxConvLocal)); }

// readlink writes no terminating zero, so the string is built from the returned length. A failure
// gives an empty path, in which Initialize finds no match, and the host flag is then false.
std::string ExecutablePath() {
  char buffer[PATH_MAX + 1] = {0};
  ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// The encoding names Initialize accepts. The default of CProcessorSettings, ISO8859_1, has to stay
// among them, or default settings would be refused.
const char* const kEncodings[] = {
    "UTF8",       "MacCentralEurope", "MacCyrillic", "MacRoman", "Cp1250", "Cp1251",
    "Cp1252",     "ISO8859_1",        "ISO8859_2",   "ISO8859_5", "ISO8859_15", "SJIS",
    "Cp932",      "Big5",             "GBK",         "UHC",
};

// Exactly "a.b.c.d" with decimal fields of one to three digits.
bool ParseIPv4(const std::string& text, unsigned parts[4]) {
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != '.') return false;
      ++pos;
    }
    std::size_t start = pos;
    unsigned value = 0;
    // Stopping after three digits keeps the value at 999 or less, so it cannot overflow. In
    // "1.2.3.4567" the loop takes 456, and the check for a further digit below refuses the 7.
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
           pos - start < 3)
      value = value * 10 + static_cast<unsigned>(text[pos++] - '0');
    if (pos == start) return false;
    if (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) return false;
    parts[i] = value;
  }
  return pos == text.size();
}

}  // namespace

CApplicationProcessor::CApplicationProcessor() {
  for (const char* e : kEncodings) m_encodings.insert(e);
  // The processor's destructor ends the dictionary and the data-source manager
  // after its workers. Made here, before the processor's own exit hook is
  // registered, their exit hooks run after it at a plain process exit.
  CDictionary::MakeInstance();
  CDataMgr::Instance();
}

CApplicationProcessor::~CApplicationProcessor() {
  // The workers and publishing threads must have ended before the dictionary and the data manager
  // are destroyed.
  Shutdown();
  CDictionary::DestroyInstance();
  CDataMgr::DestroyInstance();
}

// Only stores the factory. An adapter already built is kept; the new factory is used when
// InitRequestHandlers next runs.
void CApplicationProcessor::SetCommFactory(CommFactory factory) {
  std::lock_guard<std::mutex> guard(FactoryLock());
  Factory().Set(std::move(factory));
}

int CApplicationProcessor::PostUpdateEventToRunning(const CEvent& event) {
  CProcessSingleton<CApplicationProcessor>::Use processor;
  if (!processor) return AP_ERROR_NOT_INITIALIZED;
  return processor->PostUpdateEvent(event);
}

bool CApplicationProcessor::IsInitialized() const { return m_bInitialized.load(); }

int CApplicationProcessor::Initialize(const CProcessorSettings* settings) {
  // Shared by every caller, so two threads starting at once cannot both build an adapter and a
  // queue: the second waits, then gets AP_ERROR_ALREADY_INITIALIZED.
  static std::mutex initLock;
  std::lock_guard<std::mutex> init(initLock);
  if (IsInitialized()) return AP_ERROR_ALREADY_INITIALIZED;

  std::string exe = ExecutablePath();
  std::transform(exe.begin(), exe.end(), exe.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The whole lower-cased path is searched, so a folder name containing the word sets the flag as
  // well as the program's own name. SetStateFlag can override the result afterwards.
  m_bHostPathFlag = exe.find("quarrow") != std::string::npos;
  RefreshHostName();
  BuildResultMessages();

  if (settings) {
    // Tested before anything is stored, so a refused encoding leaves the earlier settings in
    // place. With null settings this block is skipped and the current ones are kept.
    if (!m_encodings.count(settings->encoding)) return AP_ERROR_ENCODING_NOT_SUPPORTED;
    std::lock_guard<std::mutex> guard(m_settingsLock);
    m_settings = *settings;
    m_workingFolder = settings->workingFolder;
  }
  {
    std::lock_guard<std::mutex> guard(m_settingsLock);
    uint64_t& flags = m_settings.optionFlags;
    // The order of these two tests matters, because 0x80 is itself one of the bits in 0xa0fc.
    // Flags of 0x4001 become 0x4081 here and then 0x4083 on the next line; the other way round
    // they would end without 0x2. The default of 1 is left unchanged.
    if (flags & 0x4000) flags |= 0x80;
    if (flags & 0xa0fc) flags |= 0x2;
  }
  int result = InitRequestHandlers();
  if (result != AP_OK) return result;
  // The queue is started only once the handler table exists, and stored only once its workers run.
  // If they do not start, the handlers are released again, so a later Initialize begins from
  // nothing.
  if (!m_queueManager) {
    std::unique_ptr<CRequestQueueManager> queue(
        new CRequestQueueManager(*this, m_timings.queuePeriod));
    if (queue->Start() != AP_OK) {
      queue->Stop();
      ReleaseRequestHandlers();
      return AP_ERROR_CREATE_THREAD;
    }
    m_queueManager = std::move(queue);
  }
  std::lock_guard<std::mutex> guard(m_requestLock);
  // Set last and under the request lock: SubmitRequest tests it under that lock, so it never
  // accepts a request before the handlers and the queue are in place.
  m_bInitialized = true;
  return AP_OK;
}

void CApplicationProcessor::RefreshHostName() {
  char name[256] = {0};
  // One byte is held back because a truncated host name may come without a terminating zero; the
  // zeroed buffer then supplies it. If the call fails, the previous name is kept.
  if (::gethostname(name, sizeof name - 1) == 0) {
    std::lock_guard<std::mutex> guard(m_settingsLock);
    m_localHostName = FromLocal(name);
  }
}

String CApplicationProcessor::GetLocalHostName() const {
  std::lock_guard<std::mutex> guard(m_settingsLock);
  return m_localHostName;
}

void CApplicationProcessor::BuildResultMessages() {
  std::lock_guard<std::mutex> guard(m_settingsLock);
  // The namespace is spelled out because the member of the same name hides the free function that
  // fills the table.
  zqn_ap_internal_framework::BuildResultMessages(m_resultMessages);
}

String CApplicationProcessor::GetResultDescription(int code) const {
  std::lock_guard<std::mutex> guard(m_settingsLock);
  // Before BuildResultMessages has run the table is empty, so descriptions come from the default
  // messages. This lets a failure to initialise be described too.
  return zqn_ap_internal_framework::GetResultDescription(
      m_resultMessages.empty() ? DefaultResultMessages() : m_resultMessages, code);
}

String CApplicationProcessor::GetEncodingName() const {
  std::lock_guard<std::mutex> guard(m_settingsLock);
  return m_settings.encoding;
}

// Releases the old adapter first, then builds and configures the new one in a local pointer and
// publishes it at the end. Any failure on the way destroys the new adapter and leaves the table
// empty and Adapter() null.
int CApplicationProcessor::InitRequestHandlers() {
  ReleaseRequestHandlers();
  CommFactory factory;
  {
    std::lock_guard<std::mutex> guard(FactoryLock());
    // The factory is copied out and called without the lock, so a slow factory, or one that calls
    // SetCommFactory itself, does not block on it.
    factory = Factory().Get();
  }
  if (!factory) return AP_ERROR_CLASS_NOT_REGISTERED;
  std::unique_ptr<CComm> comm = factory();
  if (!comm) return AP_ERROR_CLASS_NOT_REGISTERED;
  uint64_t flags;
  int32_t timeout;
  {
    std::lock_guard<std::mutex> guard(m_settingsLock);
    flags = m_settings.optionFlags;
    timeout = m_settings.connectionTimeout;
  }
  // Options and timeout are applied while no other thread can reach this adapter.
  int result = comm->ApplyOptions(flags);
  if (result != AP_OK) return result;
  comm->SetProcessorTimeout(timeout);

  // The handlers capture the plain address. Moving the unique_ptr into m_comm later does not move
  // the object, so the address holds until ReleaseRequestHandlers.
  CComm* c = comm.get();
  RequestHandler poll = [c](CUserRequest& r) { return c->PollRequestStep(r); };
  RequestHandler progress = [c](CUserRequest& r) { return c->UpdateRequestProgress(r); };
  typedef int (CComm::*Step)(CUserRequest&);
  // The request types SubmitRequest knows. They differ only in the step function; polling and
  // progress are shared. A type name missing here gives AP_ERROR_UNKNOWN_REQUEST.
  const std::pair<const char*, Step> steps[] = {
      {"AddDataSrc", &CComm::AddDataSourceStep},
      {"Connect", &CComm::ConnectStep},
      {"Disconnect", &CComm::DisconnectStep},
      {"ReadDisplayStringFromDataSrc", &CComm::ReadDisplayStringStep},
      {"GetPPDFile", &CComm::GetPPDFileFinalize},
      {"GetDeviceKeys", &CComm::GetDeviceKeysStep},
      {"GetKeysOptionsOutsidePPD", &CComm::GetKeysOptionsOutsidePPDStep},
      {"GetJSONFile", &CComm::GetJSONFileFinalize},
      {"GetKeysDefaultValues", &CComm::GetKeysDefaultValuesStep},
      {"PerformJobAction", &CComm::PerformJobsAsyncActionFinalize},
  };
  std::lock_guard<std::mutex> guard(m_requestLock);
  m_handlers.clear();
  for (const auto& s : steps) {
    Step step = s.second;
    HandlerEntry entry{[c, step](CUserRequest& r) { return (c->*step)(r); }, poll, progress};
    m_handlers.emplace(FromLocal(s.first), entry);
  }
  m_comm = std::move(comm);
  m_commPtr = m_comm.get();
  return AP_OK;
}

// Clears the handlers and the published pointer under the lock, but destroys the adapter after
// leaving it, so the adapter's destructor does not run with the request lock held. Does nothing
// when there is no adapter.
void CApplicationProcessor::ReleaseRequestHandlers() {
  std::unique_ptr<CComm> comm;
  {
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_handlers.clear();
    m_commPtr = nullptr;
    comm = std::move(m_comm);
  }
  comm.reset();
}

// The closing mark and the count are read and changed under one lock. Once Shutdown has set the
// mark and seen a count of 0, no further call can get in. Each true result needs one LeaveCall,
// which CallGuard takes care of.
bool CApplicationProcessor::EnterCall() {
  std::lock_guard<std::mutex> guard(m_callLock);
  if (m_bClosing) return false;
  ++m_activeCalls;
  return true;
}

void CApplicationProcessor::LeaveCall() {
  std::lock_guard<std::mutex> guard(m_callLock);
  if (--m_activeCalls == 0) m_callsDone.notify_all();
}

// Takes the processor down in dependency order: first callers, then publishing threads,
// subscribers, queue, request table, temporary folder and finally the adapter. Changing the order
// could leave a thread using something already destroyed.
void CApplicationProcessor::Shutdown() {
  // Waiters and event posts leave before anything they use goes away; none
  // enters from here on.
  {
    std::lock_guard<std::mutex> guard(m_callLock);
    m_bClosing = true;
  }
  // Wakes waits that are sleeping in WaitForPass, so they notice the closing mark now instead of
  // after their wait period.
  if (m_queueManager) m_queueManager->WakeWaiters();
  {
    std::unique_lock<std::mutex> lock(m_callLock);
    m_callsDone.wait(lock, [this] { return m_activeCalls == 0; });
  }

  std::vector<std::unique_ptr<CPublishThread>> threads;
  {
    std::lock_guard<std::mutex> guard(m_subscriberLock);
    // The threads are taken out under the lock but joined outside it, so a delivery that needs the
    // subscriber lock can still finish. DeliverEvent tests the closing mark under this same lock,
    // so no thread is added after the swap.
    threads.swap(m_publishThreads);
  }
  threads.clear();  // each joins its thread
  {
    std::lock_guard<std::mutex> guard(m_subscriberLock);
    for (auto& s : m_subscribers) s->Clear();
    m_subscribers.clear();
  }
  if (m_queueManager) {
    // The workers must have stopped before the adapter goes, because the step, poll and progress
    // handlers call it through a plain pointer.
    m_queueManager->Stop();
    m_queueManager.reset();
  }
  {
    std::lock_guard<std::mutex> guard(m_requestLock);
    m_requests.clear();
    m_bInitialized = false;
  }
  DeleteTempTree();
  ReleaseRequestHandlers();
  std::lock_guard<std::mutex> guard(m_callLock);
  m_bClosing = false;  // a shut-down processor may be initialised again
}

// Counts finished requests too, as long as nobody has collected their outcome by a wait, a status
// query or a cancel.
std::size_t CApplicationProcessor::PendingRequestCount() const {
  std::lock_guard<std::mutex> guard(m_requestLock);
  return m_requests.size();
}

// --- Requests -----------------------------------------------------------------------

int CApplicationProcessor::SubmitRequest(const String& typeName, CUserRequestPtr request,
                                         const String& dataSource) {
  std::lock_guard<std::mutex> guard(m_requestLock);
  if (!m_bInitialized || !m_queueManager) return AP_ERROR_NOT_INITIALIZED;
  if (!request) return AP_ERROR_NULL_PARAMETER;
  auto it = m_handlers.find(typeName);
  if (it == m_handlers.end()) return AP_ERROR_UNKNOWN_REQUEST;
  request->stepHandler = it->second.step;
  request->pollHandler = it->second.poll;
  request->progressHandler = it->second.progress;
  request->typeName = typeName;
  request->dataSource = dataSource;
  // Ids start at 1, so a result above 0 is an id and anything else a code. A refused request still
  // uses up its number: if 5 is refused, the next request gets 6.
  int id = ++m_lastRequestId;
  // Entered in the table before the queue gets it and withdrawn on refusal. The request lock is
  // held throughout, so no other thread sees the entry in between.
  m_requests.emplace(id, request);
  int result = m_queueManager->AddRequest(request);
  if (result != AP_OK) {
    m_requests.erase(id);
    return result;
  }
  return id;
}

int CApplicationProcessor::WaitForRequest(int id, bool wait, const String& dataSource) {
  // Error codes pass straight through here, which is why callers can nest CreateAndSubmit inside
  // this call. A failed submission comes back as its code, and an unwaited one as its id.
  if (!wait || id <= 0) return id;
  CallGuard call(*this);
  if (!call) return AP_ERROR_TERMINATING;
  CUserRequestPtr request;
  {
    std::lock_guard<std::mutex> guard(m_requestLock);
    auto it = m_requests.find(id);
    if (it == m_requests.end()) return AP_ERROR_REQUEST_ID_NOT_FOUND;
    // The shared copy keeps the request alive if another thread cancels or collects the same id
    // during the wait.
    request = it->second;
  }
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(m_requestLock);
      // Marks a running request as under way; the queue thread may finish it at
      // the same moment, so only a progress still at 0 is raised.
      int state = request->state.load();
      if (state == kRequestStarted || state == kRequestWaiting) {
        int expected = 0;
        request->overallProgress.compare_exchange_strong(expected, 1);
      }
      int result = request->result.load();
      int progress = request->overallProgress.load();
      if (result != AP_OK || progress >= 100) {
        // Looked up again because the lock was released between rounds: another caller may have
        // taken the entry out already.
        auto it = m_requests.find(id);
        if (it != m_requests.end() && it->second == request) m_requests.erase(it);
        return result != AP_OK ? result : AP_OK;
      }
    }
    // A request on a lost connection might never finish, so the wait ends with that code. The
    // entry stays in the table, and its status can still be asked for by id.
    if (CComm* comm = Adapter()) {
      int connection = comm->GetConnectionResult(dataSource);
      if (connection == CORVANE_E_CONNECTION_LOST) return connection;
    }
    // The queue manager outlives every call in progress (see Shutdown).
    CRequestQueueManager* queue = m_queueManager.get();
    if (!queue || IsClosing()) return AP_ERROR_TERMINATING;
    // Sleeps without the request lock, so submissions, status queries and cancels go on meanwhile.
    // The wait period bounds each sleep, after which the result, the connection and the closing
    // mark are tested again.
    queue->WaitForPass(m_timings.waitPeriod);
  }
}

// Returns the progress while the request runs, and its result code once it has failed. A finished
// request is handed out once: the first query after completion returns 100 or the code and drops
// the entry, and the next one gets AP_ERROR_REQUEST_ID_NOT_FOUND.
int CApplicationProcessor::GetRequestStatus(int id) {
  std::lock_guard<std::mutex> guard(m_requestLock);
  auto it = m_requests.find(id);
  if (it == m_requests.end()) return AP_ERROR_REQUEST_ID_NOT_FOUND;
  CUserRequest& r = *it->second;
  int result = r.result.load();
  int progress = r.overallProgress.load();
  if (progress >= 100 || result != AP_OK) m_requests.erase(it);
  return result != AP_OK ? result : progress;
}

int CApplicationProcessor::CancelRequest(int id) {
  std::lock_guard<std::mutex> guard(m_requestLock);
  if (!m_bInitialized || !m_queueManager) return AP_ERROR_NOT_INITIALIZED;
  auto it = m_requests.find(id);
  if (it == m_requests.end()) return AP_ERROR_REQUEST_ID_NOT_FOUND;
  int result = m_queueManager->CancelRequest(it->second);
  // The id is given up whatever the queue answered, so a later wait or status query no longer
  // finds it.
  m_requests.erase(it);
  return result;
}

int CApplicationProcessor::CreateAndSubmit(const char* typeName, const String& dataSource,
                                           std::unique_ptr<CDataTransaction> transaction,
                                           CUserRequestPtr* keep) {
  CUserRequestPtr request;
  try {
    request = std::make_shared<CUserRequest>();
  } catch (const std::bad_alloc&) {
    return AP_ERROR_OUT_OF_MEMORY;
  }
  transaction->SetDataSource(dataSource);
  request->SetActionData(std::move(transaction));
  // Handed out before submission, since a worker may pick the request up at once. The caller
  // therefore holds it even when submission fails and must still test the returned id.
  if (keep) *keep = request;
  return SubmitRequest(FromLocal(typeName), request, dataSource);
}

// --- Transactions ---------------------------------------------------------------------

int CApplicationProcessor::ConnectServer(const String& dataSource, const String& user,
                                         const String& password, bool wait, const String& language) {
  return ConnectServerWithDirectoryName(dataSource, user, password, String(), wait, language);
}

int CApplicationProcessor::ConnectServerWithDirectoryName(const String& dataSource,
                                                          const String& user,
                                                          const String& password,
                                                          const String& directory, bool wait,
                                                          const String& language) {
  CDataMgr* manager = CDataMgr::Instance();
  // Marks the server as connecting before the request exists. If this is refused, nothing is
  // submitted and the server's state is not touched here.
  int result = manager->BeginConnect(dataSource);
  if (result != AP_OK) return result;
  std::unique_ptr<CDataTransConnect> connect(new CDataTransConnect());
  connect->userName = user.ToStdString();
  if (!directory.empty()) {
    char* name = nullptr;
    // The plain user name set above remains in use when the call fails or yields no name. The
    // returned buffer belongs to the library and is released with corvane_free after it has been
    // copied.
    if (AUTH_setLdapNameEx(user.ToStdString().c_str(), directory.ToStdString().c_str(), &name) ==
            0 &&
        name) {
      connect->userName = name;
    }
    if (name) corvane_free(name);
  }
  connect->password = password.ToStdString();
  connect->language = language.ToStdString();
  int id = CreateAndSubmit("Connect", dataSource, std::move(connect));
  if (id <= 0) {
    // Nothing will connect: the server is not left marked as connecting.
    manager->StoreServerState(dataSource, kServerNotConnected);
    return id;
  }
  return WaitForRequest(id, wait, dataSource);
}

int CApplicationProcessor::DisconnectServer(const String& dataSource, bool wait) {
  CUserRequestPtr request;
  int id = CreateAndSubmit("Disconnect", dataSource,
                           std::unique_ptr<CDataTransaction>(new CDataTransaction()), &request);
  if (id > 0) {
    int expected = 0;
    // Shows the disconnect as under way at once, also to callers that do not wait. The exchange
    // succeeds only from 0, so a request the worker has already brought to 100 is not set back to
    // 1.
    request->overallProgress.compare_exchange_strong(expected, 1);
  }
  return WaitForRequest(id, wait, dataSource);
}

int CApplicationProcessor::GetPPDFile(const String& dataSource, const FileTransferRequest& req,
                                      bool wait) {
  std::unique_ptr<CDataTransFileTransfer> t(new CDataTransFileTransfer());
  t->localPath = req.localPath;
  t->language = req.language;
  t->pdl = req.pdl;
  t->deviceIndex = req.deviceIndex;
  return WaitForRequest(CreateAndSubmit("GetPPDFile", dataSource, std::move(t)), wait, dataSource);
}

// Goes through the "GetJSONFile" request type, whatever the file holds; the remote and local paths
// in the transaction say what is fetched and where to.
int CApplicationProcessor::TransferFile(const String& dataSource, const String& remoteFile,
                                        const String& localPath, bool wait) {
  std::unique_ptr<CDataTransFTFileTransfer> t(new CDataTransFTFileTransfer());
  std::string utf8 = remoteFile.ToStdString();
  t->remoteFile = String(wxString(utf8.c_str(), wxConvLocal));
  t->localPath = localPath;
  return WaitForRequest(CreateAndSubmit("GetJSONFile", dataSource, std::move(t)), wait,
                        dataSource);
}

int CApplicationProcessor::PerformJobsAction(const String& dataSource,
                                             const std::vector<String>& jobIds, int action,
                                             bool wait) {
  CComm* comm = Adapter();
  if (!comm) return AP_ERROR_NOT_INITIALIZED;
  std::vector<std::string> ids;
  for (const String& id : jobIds) ids.push_back(id.ToStdString());
  // With the wait flag the adapter does the work on the calling thread and no request is made.
  // Without it the action is queued and the caller gets AP_OK instead of an id, unlike the other
  // transaction calls.
  if (wait) return comm->PerformJobsAction(dataSource, ids, action);
  std::unique_ptr<CDataJobPerformAction> t(new CDataJobPerformAction());
  t->jobIds = ids;
  t->action = action;
  int id = CreateAndSubmit("PerformJobAction", dataSource, std::move(t));
  return id > 0 ? AP_OK : id;
}

int CApplicationProcessor::PerformJobAction(const String& dataSource, const String& jobId,
                                            int action, bool wait) {
  return PerformJobsAction(dataSource, std::vector<String>(1, jobId), action, wait);
}

int CApplicationProcessor::AddDataSource(const String& dataSource, bool request, bool wait) {
  // Without the request flag the server is only entered in the data manager, on this thread, and
  // the wait flag has no effect.
  if (!request) return CDataMgr::Instance()->AddDataSource(dataSource);
  return WaitForRequest(
      CreateAndSubmit("AddDataSrc", dataSource,
                      std::unique_ptr<CDataTransaction>(new CDataTransAddDataSrc())),
      wait, dataSource);
}

int CApplicationProcessor::SubmitGenericRequest(const String& dataSource, const String& typeName,
                                                uint64_t value, bool wait) {
  // Tested before the transaction is built. The value is passed on unread; its meaning depends on
  // the request type.
  if (!IsInitialized()) return AP_ERROR_NOT_INITIALIZED;
  std::unique_ptr<CDataTransGeneric> t(new CDataTransGeneric());
  t->value = value;
  std::string name = std::string(typeName.mb_str(wxConvLocal));
  return WaitForRequest(CreateAndSubmit(name.c_str(), dataSource, std::move(t)), wait,
                        dataSource);
}

int CApplicationProcessor::GetDeviceKeys(const String& dataSource, uint64_t value, bool wait) {
  return SubmitGenericRequest(dataSource, "GetDeviceKeys", value, wait);
}

int CApplicationProcessor::GetKeysOptionsOutsidePPD(const String& dataSource, uint64_t value,
                                                    bool wait) {
  return SubmitGenericRequest(dataSource, "GetKeysOptionsOutsidePPD", value, wait);
}

int CApplicationProcessor::GetKeysDefaultValues(const String& dataSource, uint64_t value,
                                                bool wait) {
  return SubmitGenericRequest(dataSource, "GetKeysDefaultValues", value, wait);
}

int CApplicationProcessor::ReadDisplayStringFromDataSrc(const String& dataSource,
                                                        const String& first,
                                                        const String& second, String& text) {
  std::shared_ptr<DisplayStringRequest> record(new DisplayStringRequest());
  record->first = first.ToStdString();
  record->second = second.ToStdString();
  std::unique_ptr<CDataTransGeneric> t(new CDataTransGeneric());
  // The transaction has only a number to carry, so the record travels as its address. The shared
  // owner set next keeps that address valid if this call returns early, for example on shutdown,
  // while a worker still uses it.
  t->value = reinterpret_cast<uint64_t>(record.get());
  t->owned = record;
  CUserRequestPtr request;
  int id = CreateAndSubmit("ReadDisplayStringFromDataSrc", dataSource, std::move(t), &request);
  int result = WaitForRequest(id, true, dataSource);
  // The text is replaced only on success; after a failure the caller keeps what it passed in.
  if (result == AP_OK) text = String(record->answer);
  return result;
}

// Connects on the calling thread, outside the request queue. For a server already connected it
// only reports the number of devices and leaves the three text outputs as they were.
int CApplicationProcessor::ConnectServerDirect(const String& dataSource, const String& user,
                                               const String& password, String& serverText,
                                               int& deviceCount, String& text,
                                               std::string& narrowText) {
  CDataMgr* manager = CDataMgr::Instance();
  manager->AddDataSource(dataSource);
  int32_t state = kServerNotConnected;
  CComm* comm = Adapter();
  int result = AP_OK;
  if (manager->GetServerState(dataSource, state) == AP_OK && state == kServerConnected) {
    CDataSourceUserInfo info;
    manager->GetServerUserInfo(dataSource, info);
    deviceCount = static_cast<int>(info.devices.size());
  } else {
    if (!comm) return AP_ERROR_NOT_INITIALIZED;
    CUserRequest request;
    request.dataSource = dataSource;
    std::unique_ptr<CDataTransConnect> connect(new CDataTransConnect());
    connect->SetDataSource(dataSource);
    connect->userName = user.ToStdString();
    connect->password = password.ToStdString();
    // The request takes over the transaction on the next line; this plain pointer allows its
    // server information to be read after the call and is valid while the request lives.
    CDataTransConnect* data = connect.get();
    request.SetActionData(std::move(connect));
    deviceCount = 1;
    comm->SetHostPathFlag(m_bHostPathFlag);
    result = comm->ConnectDirect(request, deviceCount, text, narrowText);
    String first(data->serverInfo ? data->serverInfo->texts[0] : std::string());
    while (!first.empty() && (first.Last() == ' ' || first.Last() == '\t')) first.RemoveLast();
    serverText = first;
  }
  // The state is read again, because success alone does not show that the server is marked
  // connected. The adapter is tested too: the branch for a connected server gets here without
  // having checked it.
  if (result == AP_OK && comm && manager->GetServerState(dataSource, state) == AP_OK &&
      state == kServerConnected)
    comm->AddSessionReference(dataSource);
  return result;
}

// Connects on the calling thread with the caller's own time limit. A server already connected
// returns AP_OK straight away, without looking at the user name or password.
int CApplicationProcessor::ConnectServerWithTimeout(const String& dataSource, const String& user,
                                                    const String& password, int timeout) {
  CDataMgr* manager = CDataMgr::Instance();
  manager->AddDataSource(dataSource);
  int32_t state = kServerNotConnected;
  if (manager->GetServerState(dataSource, state) == AP_OK && state == kServerConnected)
    return AP_OK;
  CComm* comm = Adapter();
  if (!comm) return AP_ERROR_NOT_INITIALIZED;
  CUserRequest request;
  request.dataSource = dataSource;
  std::unique_ptr<CDataTransConnect> connect(new CDataTransConnect());
  connect->SetDataSource(dataSource);
  connect->userName = user.ToStdString();
  connect->password = password.ToStdString();
  request.SetActionData(std::move(connect));
  return comm->ConnectWithTimeout(request, timeout);
}

// --- Events -----------------------------------------------------------------------------

int CApplicationProcessor::PostUpdateEvent(const CEvent& event) {
  // Holding the guard makes Shutdown wait, so the queue manager cannot be destroyed between the
  // test and its use below.
  CallGuard call(*this);
  if (!call) return AP_ERROR_TERMINATING;
  uint64_t flags;
  // Not under the request lock: connection steps publish from the request worker.
  if (!m_bInitialized.load() || !m_queueManager) return AP_ERROR_NOT_INITIALIZED;
  {
    std::lock_guard<std::mutex> guard(m_settingsLock);
    flags = m_settings.optionFlags;
  }
  // With the option off the event is dropped and still counts as success, so publishers need not
  // know the setting.
  if (!(flags & kOptionQueueUpdates)) return AP_OK;
  return m_queueManager->AddUpdate(event);
}

// Gives the event to the first subscriber whose kind is among the event's ids; later subscribers
// of a matching kind are not asked. The callbacks run on a thread of their own, so a slow one does
// not hold up the caller.
int CApplicationProcessor::DeliverEvent(const CEvent& event) {
  std::vector<EventHandlerRef> callbacks;
  std::lock_guard<std::mutex> guard(m_subscriberLock);
  // Shutdown sets the mark before it takes the subscriber lock. A delivery either sees the mark
  // here, or has stored its thread before Shutdown collects the list and joins it.
  if (IsClosing()) return AP_OK;  // no publication starts during the teardown
  for (const auto& s : m_subscribers) {
    if (event.HasId(static_cast<int32_t>(s->GetKind()))) {
      s->CollectCallbacks(callbacks);
      break;
    }
  }
  if (callbacks.empty()) return AP_OK;
  try {
    // Finished deliveries are joined and dropped; running ones are kept.
    m_publishThreads.erase(
        std::remove_if(m_publishThreads.begin(), m_publishThreads.end(),
                       [](const std::unique_ptr<CPublishThread>& t) { return t->IsFinished(); }),
        m_publishThreads.end());
    std::unique_ptr<CPublishThread> thread(new CPublishThread(callbacks, event));
    // Only a started thread is kept, so the list holds nothing that never ran. An exception is
    // swallowed below: the event is then lost, but the caller goes on.
    if (thread->Start()) m_publishThreads.push_back(std::move(thread));
  } catch (...) {
  }
  return AP_OK;
}

void CApplicationProcessor::AddSubscriber(std::unique_ptr<CSubscriber> subscriber) {
  std::lock_guard<std::mutex> guard(m_subscriberLock);
  m_subscribers.push_back(std::move(subscriber));
}

// --- Folder, host, address ---------------------------------------------------------------

int CApplicationProcessor::GetTempFolder(String& folder, bool create) {
  String base;
  {
    std::lock_guard<std::mutex> guard(m_settingsLock);
    if (m_workingFolder.empty()) return AP_ERROR_NO_TMP_PATH;
    // Changes the stored setting itself, so later calls find forward slashes. The lock is released
    // before the disk is touched.
    m_workingFolder.Replace("\\", "/");
    base = m_workingFolder;
  }
  folder = base;
  if (!FolderExists(base)) {
    if (!create) return AP_ERROR_TMP_PATH_INCOMPLETE;
    // Only a rooted folder is made (EnsurePrivateFolder refuses a relative
    // one, which would land in the current folder).
    EnsurePrivateFolder(base);
  }
  folder += "/ap_tmp";
  // A path counts as absolute with a leading slash or a drive letter: "/x/ap_tmp" and
  // "C:/x/ap_tmp" pass, "x/ap_tmp" does not. DeleteTempTree relies on this to avoid removing a
  // folder relative to the current one.
  bool absolute = folder.StartsWith("/") || folder.StartsWith("\\") ||
                  (folder.length() >= 2 && wxIsalpha(folder[0]) && folder[1] == ':');
  return absolute ? AP_OK : AP_ERROR_TMP_PATH_INCOMPLETE;
}

void CApplicationProcessor::DeleteTempTree() {
  String folder;
  // Asks without the create flag, so a teardown does not make a missing working folder. Only
  // "ap_tmp" is removed; the working folder and its other files stay.
  if (GetTempFolder(folder, false) == AP_OK) RemoveTree(folder);
}

void CApplicationProcessor::RemoveTempFolder() { DeleteTempTree(); }

bool CApplicationProcessor::IsHostLocal(const String& host) {
  // Starts at 0, so a lookup that writes no answer counts as not local.
  int32_t local = 0;
  DISCOV_isHostLocal(host.ToStdString().c_str(), &local, 0);
  return local != 0;
}

int CApplicationProcessor::CheckIPv4Address(const String& address, std::string& narrow) {
  unsigned parts[4];
  std::string text = address.ToStdString();
  if (!ParseIPv4(text, parts)) return AP_ERROR_NOT_IMPLEMENTED;
  if (parts[0] < 1 || parts[0] > 223) return AP_ERROR_NOT_IMPLEMENTED;
  for (int i = 1; i < 4; ++i)
    if (parts[i] > 255) return AP_ERROR_NOT_IMPLEMENTED;
  narrow = text;
  return AP_OK;
}

int CApplicationProcessor::CompareIPv4Addresses(const String& first, const String& second) {
  int a[4] = {0, 0, 0, 0}, b[4] = {0, 0, 0, 0};
  std::sscanf(first.ToStdString().c_str(), "%d.%d.%d.%d", &a[0], &a[1], &a[2], &a[3]);
  std::sscanf(second.ToStdString().c_str(), "%d.%d.%d.%d", &b[0], &b[1], &b[2], &b[3]);
  for (int i = 0; i < 4; ++i) {
    if (a[i] == b[i]) continue;
    // The fields are unchecked and may be negative or very large, so the difference is taken in a
    // wider type and clamped to int, which keeps its sign right.
    long long d = static_cast<long long>(a[i]) - b[i];
    return d > INT_MAX ? INT_MAX : (d < INT_MIN ? INT_MIN : static_cast<int>(d));
  }
  return 0;
}

}  // namespace zqn_ap_internal_framework
