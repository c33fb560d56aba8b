/*
 * Runs the life of an adapter: registers its address as a handle, starts it offline or through a
 * worker thread, and ends it again. A handle passes through the live table under g_liveLock before
 * it is used, and holds taken there postpone deletion. Start-up moves m_iState from 0 towards 2
 * (ready) or 3 (failed), and the request frame turns that state into result codes. Tear-down has a
 * fixed order: subscriptions, start thread, polling thread, reconnection, refresh worker,
 * connection, then the cached record with its local files.
 */
#include "serverdatamanager/zqsdm/SDMToAP.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "corvane/types.h"
#include "framework/ResultCodes.h"
#include "framework/Seam.h"
#include "framework/WorkingThread.h"
#include "platform/text/Utf16.h"
#include "serveradapter/Install.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"
#include "serverdatamanager/zqsdm/SDMInternal.h"
#include "serverdatamanager/zqsdm/SDMMemory.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

wxDEFINE_EVENT(EVT_SDM_POLL, wxThreadEvent);

namespace {

// The adapters that live, by address: a handle is looked up here before it
// is ever read. An ended adapter stays listed (no call takes it) until its
// last hold goes.
struct LiveAdapter {
  // Number of calls now using the adapter; Hold raises it and Unhold lowers it, both under
  // g_liveLock.
  int holds = 0;
  bool ended = false;
  // Set when End finds holds outstanding, and run by the Unhold that drops the last one, after the
  // deletion.
  std::function<void()> whenEnded;
};
std::mutex g_liveLock;
// Allocated once and left allocated, so threads still ending adapters while static objects are
// destroyed find a valid table. Callers must hold g_liveLock for as long as they use the reference
// or an iterator.
std::unordered_map<const void*, LiveAdapter>& LiveAdapters() {
  static auto* live = new std::unordered_map<const void*, LiveAdapter>;
  return *live;
}

// The adapter whose own thread (its start or reconnection) runs here.
thread_local const CSDMToAP* t_servedAdapter = nullptr;
// Marks the current thread as working for one adapter while the object is in scope. The previous
// value is restored rather than cleared, so nested scopes keep the outer mark.
struct Serving {
  explicit Serving(const CSDMToAP* adapter) : m_previous(t_servedAdapter) { t_servedAdapter = adapter; }
  ~Serving() { t_servedAdapter = m_previous; }
  Serving(const Serving&) = delete;
  Serving& operator=(const Serving&) = delete;
  const CSDMToAP* m_previous;
};

// The ends finished on threads of their own; the last are waited for when
// the library unloads.
struct PendingEnds {
  std::mutex lock;
  std::vector<std::thread> threads;
  ~PendingEnds() { Join(); }
  // The vector is swapped out under the lock and joined outside it, so another thread can add an
  // end while this one waits. An end added after the swap is left for the next Join.
  void Join() {
    std::vector<std::thread> done;
    {
      std::lock_guard<std::mutex> guard(lock);
      done.swap(threads);
    }
    for (std::thread& t : done)
      if (t.joinable()) t.join();
  }
};
PendingEnds& Ends() {
  static PendingEnds ends;
  return ends;
}

// Deletes an adapter already taken out of the live table, then runs the callback. It must be
// called without g_liveLock, because the destructor takes that non-recursive lock itself. On one
// of the adapter's own threads the callback runs later, on another thread, and this function
// returns before the deletion is done.
void DeleteEnded(CSDMToAP* adapter, std::function<void()> whenEnded) {
  if (t_servedAdapter == adapter) {
    // Its own thread cannot wait for itself: another deletes the adapter.
    PendingEnds& ends = Ends();
    std::lock_guard<std::mutex> guard(ends.lock);
    ends.threads.emplace_back([adapter, whenEnded] {
      delete adapter;
      if (whenEnded) whenEnded();
    });
    return;
  }
  delete adapter;
  if (whenEnded) whenEnded();
}

// Narrow fields of the set-up record: NUL-terminated within their width.
std::string Field(const char* data, std::size_t width) {
  return std::string(data, strnlen(data, width));
}
String FromCLibrary(const char* data, std::size_t width) {
  std::string narrow = Field(data, width);
  return String(wxString(narrow.c_str(), wxConvLibc));
}
// UTF-8, else the C library's conversion, else ISO-8859-1.
String FromMultibyte(const char* data, std::size_t width) {
  std::string narrow = Field(data, width);
  wxString text;
  if (qvtext::FromUtf8Strict(narrow.data(), narrow.size(), text)) return text;
  text = wxString(narrow.c_str(), wxConvLibc);
  // An empty result from non-empty input means that the conversion failed. ISO-8859-1 assigns a
  // character to each byte value, so the last attempt still yields text, though perhaps with the
  // wrong letters.
  if (!text.empty() || narrow.empty()) return text;
  return wxString(narrow.c_str(), wxConvISO8859_1);
}

}  // namespace

namespace {
// The connection-lost notice is held under its lock: the event threads read
// it.
std::mutex g_noticeLock;
qv::Seam<std::function<void()>>& NoticeSlot() {
  static qv::Seam<std::function<void()>> notice;
  return notice;
}
}  // namespace

void SetConnectionLostNotice(std::function<void()> notice) {
  std::lock_guard<std::mutex> guard(g_noticeLock);
  NoticeSlot().Set(std::move(notice));
}

// The notice is copied under the lock and run after it is released, so a notice may itself call
// SetConnectionLostNotice without deadlocking.
void RunConnectionLostNotice() {
  std::function<void()> notice;
  {
    std::lock_guard<std::mutex> guard(g_noticeLock);
    notice = NoticeSlot().Get();
  }
  if (notice) notice();
}

std::recursive_mutex& ServerDataLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::mutex& InitializationLock() {
  static std::mutex lock;
  return lock;
}

// Works character by character: "fe80::1" becomes "fe80__1", and "a/../b" first becomes "a_.._b"
// and then "a____b". Different inputs can therefore give the same name, so the result does not
// identify its source uniquely.
String SafeNameComponent(const String& text) {
  String out;
  for (wxUniChar c : text) {
    wxUint32 v = c.GetValue();
    bool ok = (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9') ||
              v == '.' || v == '-' || v == '_';
    out += ok ? c : wxUniChar('_');
  }
  if (out.empty() || out == "." || out == ".." ) return String();
  out.Replace("..", "__");
  return out;
}

// ---------------------------------------------------------------------------
// Threads

class InitThread : public wxThread {
 public:
  InitThread(CSDMToAP* adapter, SDMInitStatus* status)
      : wxThread(wxTHREAD_JOINABLE), m_adapter(adapter), m_status(status) {}
  // Set by the destructor, which then waits, and by Disconnect. The stop test combines it with
  // TestDestroy, which reports a wxThread Delete request.
  std::atomic<bool> cancel{false};

 protected:
  ExitCode Entry() override {
    const Serving serving(m_adapter);
    try {
      auto stop = [this] { return cancel.load() || TestDestroy(); };
      if (!InitializeSDM(m_adapter, m_status, m_adapter->m_iDataFlags, true, stop)) {
        wxLogDebug("InitThread::InitializeSDM Error");
        return 0;
      }
      // Tested again after a successful start, because a cancel may have arrived late in it; a
      // polling thread should not be started for an adapter that is being torn down.
      if (stop()) return 0;
      if (m_adapter->m_iDataFlags & SDM_FLAG_POLL) m_adapter->StartPollingThread();
    } catch (...) {
      wxLogDebug("ERROR processing thread exception InitThread::operator()");
    }
    return 0;
  }

 private:
  CSDMToAP* m_adapter;
  SDMInitStatus* m_status;
};

// A reconnection with new parameters: the start-up body on a worker thread.
class ConnectThread : public CWorkingThread<ConnectThread> {
 public:
  ConnectThread(CSDMToAP* adapter, SDMInitStatus* status) : m_adapter(adapter), m_status(status) {}
  // Stops the thread here, in the derived destructor, because Run uses m_adapter and m_status,
  // which are gone by the time the base destructor runs.
  ~ConnectThread() override { StopThread(); }
  void Run() {
    const Serving serving(m_adapter);
    SetDebuggerThreadName(-1, "ConnectThread");
    auto stop = [this] { return IsStopRequested(); };
    if (!InitializeSDM(m_adapter, m_status, m_adapter->m_iDataFlags, true, stop))
      wxLogDebug("ConnectThread::InitializeSDM Error");
    SetFinished();
  }

 private:
  CSDMToAP* m_adapter;
  SDMInitStatus* m_status;
};

// ---------------------------------------------------------------------------
// Construction and tear-down

CSDMToAP::CSDMToAP(const SDMConnectParams* params) {
  if (params) m_szServer = String(wxString(Field(params->server, 64).c_str(), wxConvLocal));
  CApplicationProcessor::Instance();
  Bind(EVT_SDM_POLL, &CSDMToAP::OnPollEvent, this, kPollEventId);
  std::lock_guard<std::mutex> guard(g_liveLock);
  LiveAdapters()[this];
}

// The result carries no hold, so another thread may end and delete the adapter after the lock is
// released. Use Hold when the adapter must outlast the lookup.
CSDMToAP* CSDMToAP::FromHandle(const void* handle) {
  if (!handle) return nullptr;
  std::lock_guard<std::mutex> guard(g_liveLock);
  auto it = LiveAdapters().find(handle);
  return it != LiveAdapters().end() && !it->second.ended ? static_cast<CSDMToAP*>(const_cast<void*>(handle))
                                                        : nullptr;
}

CSDMToAP* CSDMToAP::Hold(const void* handle) {
  if (!handle) return nullptr;
  std::lock_guard<std::mutex> guard(g_liveLock);
  auto it = LiveAdapters().find(handle);
  if (it == LiveAdapters().end() || it->second.ended) return nullptr;
  ++it->second.holds;
  return static_cast<CSDMToAP*>(const_cast<void*>(handle));
}

void CSDMToAP::Unhold(CSDMToAP* adapter) {
  std::function<void()> whenEnded;
  {
    std::lock_guard<std::mutex> guard(g_liveLock);
    auto it = LiveAdapters().find(adapter);
    if (it == LiveAdapters().end()) return;
    // Example: with two holds on an ended adapter, the first Unhold leaves 1 and returns; the
    // second reaches 0, erases the entry and deletes. Counting and erasing under one lock ensures
    // that a single caller gets to the deletion.
    if (--it->second.holds > 0 || !it->second.ended) return;
    whenEnded = std::move(it->second.whenEnded);
    LiveAdapters().erase(it);
  }
  DeleteEnded(adapter, std::move(whenEnded));
}

bool CSDMToAP::End(const void* handle, std::function<void()> ended) {
  if (!handle) return false;
  CSDMToAP* adapter = static_cast<CSDMToAP*>(const_cast<void*>(handle));
  {
    std::lock_guard<std::mutex> guard(g_liveLock);
    auto it = LiveAdapters().find(handle);
    if (it == LiveAdapters().end() || it->second.ended) return false;
    // Set under the same lock that Hold takes, so a call either got its hold before this point and
    // is counted below, or finds the handle ended.
    it->second.ended = true;
    if (it->second.holds > 0) {
      // The last hold deletes it.
      it->second.whenEnded = std::move(ended);
      return true;
    }
    LiveAdapters().erase(it);
  }
  DeleteEnded(adapter, std::move(ended));
  return true;
}

void CSDMToAP::FinishEnds() { Ends().Join(); }

// Worker threads use this object's members, so each is joined before the data it works on is
// released. The erase at the top matters for an adapter deleted directly; after End or Unhold the
// entry is already gone.
CSDMToAP::~CSDMToAP() {
  {
    std::lock_guard<std::mutex> guard(g_liveLock);
    LiveAdapters().erase(this);
  }
  Unbind(EVT_SDM_POLL, &CSDMToAP::OnPollEvent, this, kPollEventId);
  // No callback reaches this object once it goes: its subscriptions end
  // first (their handlers only queue work, so ending them waits for nothing).
  StopSubscriptions();
  // Joinable threads are joined whether or not they still run.
  if (m_pInitThread) {
    static_cast<InitThread*>(m_pInitThread)->cancel = true;
    m_pInitThread->Wait(wxTHREAD_WAIT_BLOCK);
    delete m_pInitThread;
    m_pInitThread = nullptr;
  }
  wxThread* polling = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_threadLock);
    // The pointer is taken under the lock but waited for outside it, so the lock is not held while
    // the polling thread finishes.
    std::swap(polling, m_pPollingThread);
  }
  if (polling) {
    if (m_bPollingRunning) polling->Delete(nullptr, wxTHREAD_WAIT_BLOCK);
    polling->Wait(wxTHREAD_WAIT_BLOCK);
    delete polling;
  }
  m_pConnectThread.reset();
  // The start may have subscribed meanwhile.
  StopSubscriptions();
  StopRefreshWorker(true);
  // The flag is cleared after disconnecting, so a Disconnect made earlier is not repeated here and
  // the processor's reference is given back once.
  if (m_bHoldsConnection && !m_szServer.empty()) {
    CApplicationProcessor::Instance()->DisconnectServer(m_szServer, true);
    m_bHoldsConnection = false;
  }
  m_iState = 0;
  DiscardRecord();
  DeletePendingEvents();
}

void CSDMToAP::StopSubscriptions() {
  if (!m_szServer.empty()) CApplicationProcessor::Instance()->CancelEventCallbacks(m_szServer, this);
  m_bServerEventsRegistered = false;
  m_bCallbackRegistered = false;
  m_bTaskRegistered = false;
}

// Removes local files along with the record. Files in the three lists go only if deleteMark is
// set, which spares files the caller named; favourite files go without such a mark. With no record
// it returns at once and touches no file.
void CSDMToAP::DiscardRecord() {
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  if (!m_pSDMData) return;
  for (auto* list : {&m_ppdFiles, &m_pddFiles, &m_spclFiles})
    for (const CPDLFile& f : *list)
      if (f.deleteMark && !f.path.empty() && wxFileExists(f.path)) wxRemoveFile(f.path);
  for (const String& f : m_pSDMData->m_PCFavoriteLocations)
    if (!f.empty() && wxFileExists(f)) wxRemoveFile(f);
  delete m_pSDMData;
  m_pSDMData = nullptr;
}

// With a server, a 0 returned to a caller that passed a status block means just that the start is
// running: the outcome arrives in the block, which must stay valid until busy is cleared. Without
// a block the call waits for the outcome. Without a server everything is done before it returns.
int32_t CSDMToAP::Initialize(const SDMConnectParams* params, SDMFuncList* table,
                             SDMInitStatus* status) {
  if (!params) return SDM_INVALID;
  m_szEncoding = FromCLibrary(params->encoding, 64);
  // Also covers an encoding name that could not be converted, since a failed conversion gives an
  // empty string.
  if (m_szEncoding.empty()) m_szEncoding = "ISO8859_1";
  m_szTempFolder = FromMultibyte(params->tempFolder, 512);
  m_szLocale = FromCLibrary(params->locale, 64);
  m_iRequestLimit = params->requestLimit;
  m_iDataFlags = params->dataFlags;
  m_szUserName = FromCLibrary(params->userName, 512);
  m_szPassword = FromCLibrary(params->password, 512);
  String ppd = FromMultibyte(params->ppdFile, 512);
  String pdd = FromMultibyte(params->pddFile, 512);
  // These files belong to the caller, so they are passed with mark false. The PDD path also serves
  // as the Spcl location.
  SetPPDFileLocation(ppd, 0, false);
  SetPDDFileLocation(pdd, 0, false);
  SetSpclFileLocation(pdd, 0, false);

  CApplicationProcessor* processor = CApplicationProcessor::Instance();
  if (!m_szServer.empty()) {
    if (!processor->IsInitialized()) InstallCorvaneAdapter();
    CProcessorSettings settings;
    settings.optionFlags = 0x1000034b;
    settings.workingFolder = m_szTempFolder;
    settings.encoding = m_szEncoding;
    settings.connectionTimeout = m_iRequestLimit;
    int rc = processor->Initialize(&settings);
    // The processor is one shared instance, so a second adapter normally finds it initialised
    // already; that code counts as success.
    if (rc != 0 && rc != AP_ERROR_ALREADY_INITIALIZED) return TranslateResultCode(rc);
  }
  if (table) FillFunctionTable(table);

  if (!m_szServer.empty()) {
    SDMInitStatus own{};
    SDMInitStatus* record = status ? status : &own;
    record->busy = 1;
    InitThread* thread = new InitThread(this, record);
    // If the thread cannot be created or run, no body will report, so the status block, m_iState
    // and m_iInitResult are set here. Later calls then get SDM_INIT_FAILED from the state tests.
    if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
      delete thread;
      record->busy = 0;
      record->progress = -1;
      record->result = TranslateResultCode(AP_ERROR_CREATE_THREAD);
      m_iState = 3;
      m_iInitResult = record->result;
      return record->result;
    }
    m_pInitThread = thread;
    if (status) return 0;
    // Without a status block the caller waits; every exit of the body clears busy.
    while (__atomic_load_n(&own.busy, __ATOMIC_ACQUIRE)) SDMSleep(50);
    return TranslateResultCode(m_iInitResult);
  }

  // Offline: one device, the named files, no thread.
  if (status) status->progress = 100;
  CSDMData* record = new CSDMData();
  record->m_szServer = m_szServer;
  record->m_szEncoding = m_szEncoding;
  record->m_szLocale = m_szLocale;
  record->m_szUserName = m_szUserName;
  record->m_szPassword = m_szPassword;
  record->m_iDataFlags = m_iDataFlags;
  SDMDeviceData device;
  record->m_devices.push_back(device);
  // Each location list gets one entry, so index 0 matches the single device pushed above.
  record->m_ppdLocations.push_back(GetPPDFileLocation(0));
  record->m_pddLocations.push_back(GetPDDFileLocation(0));
  record->m_spclLocations.push_back(GetSpclFileLocation(0));
  record->m_uiconfLocations.push_back(GetUIConfFileLocation(0));
  record->m_jobtagconfLocations.push_back(GetJobTagConfFileLocation(0));
  record->m_PCFavoriteLocations.push_back(String());
  SetSDMData(record);
  // Set after the record is in place, because state 2 tells other calls that they may look for
  // data.
  m_iState = 2;
  if (status) {
    status->busy = 0;
    if (status->callback) status->callback(status);
  }
  return 0;
}

// Replaces the login, folder, encoding and limits but keeps the server chosen at construction. As
// in Initialize, 0 with a status block means started, not connected. The old thread is ended first
// because it works with the very fields overwritten here.
int32_t CSDMToAP::Connect(const SDMConnectRecord* connection, const char* user, const char* password,
                          SDMInitStatus* status) {
  if (!connection) return SDM_INVALID;
  // A reconnection still running is finished first; one body at a time.
  m_pConnectThread.reset();
  m_szTempFolder = FromMultibyte(connection->tempFolder, 512);
  m_szEncoding = FromCLibrary(connection->encoding, 64);
  if (m_szEncoding.empty()) m_szEncoding = "ISO8859_1";
  m_szLocale = FromCLibrary(connection->locale, 64);
  m_iRequestLimit = connection->requestLimit;
  m_iDataFlags = connection->dataFlags;
  m_szUserName = user ? String(wxString(user, wxConvLibc)) : String();
  m_szPassword = password ? String(wxString(password, wxConvLibc)) : String();
  m_bServerEventsRegistered = false;
  m_bCallbackRegistered = false;
  m_bServerMonitored = false;
  m_bTaskRegistered = false;

  CApplicationProcessor* processor = CApplicationProcessor::Instance();
  if (!processor->IsInitialized()) InstallCorvaneAdapter();
  CProcessorSettings settings;
  settings.optionFlags = 0x1000034b;
  settings.workingFolder = m_szTempFolder;
  settings.encoding = m_szEncoding;
  settings.connectionTimeout = m_iRequestLimit;
  int rc = processor->Initialize(&settings);
  if (rc != 0 && rc != AP_ERROR_ALREADY_INITIALIZED) return TranslateResultCode(rc);

  SDMInitStatus own{};
  SDMInitStatus* record = status ? status : &own;
  __atomic_store_n(&record->busy, 1, __ATOMIC_RELEASE);
  m_pConnectThread.reset(new ConnectThread(this, record));
  if (!m_pConnectThread->Start()) {
    m_pConnectThread.reset();
    record->busy = 0;
    record->progress = -1;
    record->result = TranslateResultCode(AP_ERROR_CREATE_THREAD);
    m_iState = 3;
    m_iInitResult = record->result;
    return record->result;
  }
  if (status) return 0;
  while (__atomic_load_n(&own.busy, __ATOMIC_ACQUIRE)) SDMSleep(50);
  // The body reported through our own record: it must be done with it.
  m_pConnectThread->Join();
  // Translating twice does no harm: listed codes are negative and their translations positive, so
  // a translated code passes through unchanged.
  return TranslateResultCode(m_iInitResult);
}

// Ends the connection but keeps the adapter alive for a later Connect. The start thread is stopped
// before polling, which it could otherwise start again, and the refresh worker is stopped without
// the final flag, so refreshes can be queued after a reconnection.
int32_t CSDMToAP::Disconnect() {
  StopSubscriptions();
  if (m_pInitThread && m_pInitThread->IsRunning()) {
    static_cast<InitThread*>(m_pInitThread)->cancel = true;
    m_pInitThread->Delete(nullptr, wxTHREAD_WAIT_BLOCK);
  }
  StopPollingThread();
  m_pConnectThread.reset();
  StopSubscriptions();
  StopRefreshWorker();
  if (m_bHoldsConnection && !m_szServer.empty()) {
    CApplicationProcessor::Instance()->DisconnectServer(m_szServer, true);
    m_bHoldsConnection = false;
  }
  m_iState = 0;
  // The server is no longer connected for this handle: the next start connects it again.
  m_bDataSourceAdded = false;
  DiscardRecord();
  return 0;
}

int32_t CSDMToAP::SetTableHandle(SDMFuncList* record) {
  if (!record) return SDM_INVALID;
  // The handle is the adapter's own address, the key under which FromHandle and Hold look it up.
  record->handle = this;
  return 0;
}

// ---------------------------------------------------------------------------
// Request frame

int32_t CSDMToAP::TranslateResultCode(int32_t c) {
  if (c == 0) return 0;
  bool listed = (c <= -3000 && c >= -3035) || (c <= -3038 && c >= -3056) ||
                (c <= -3066 && c >= -3077) || (c <= -3201 && c >= -3227) || c == -3300 ||
                (c <= -3377 && c >= -3380) || (c <= -3401 && c >= -3405) || c == -3410 ||
                c == -3411 || (c <= -3420 && c >= -3422) || c == -3430 || c == -3500 ||
                c == -4000;
  return listed ? 4096 - c : c;
}

// States 0, 2 and 3 are answered at once. State 1 is checked up to 100 times with 100 ms sleeps,
// about ten seconds, and on the main thread idle processing runs between sleeps. The data lock is
// not held during that wait.
int32_t CSDMToAP::WaitForConnection() {
  switch (m_iState.load()) {
    case 0:
      return SDM_NOT_CONNECTED;
    case 1:
      for (int i = 0; i < 100 && m_iState == 1; ++i) {
        SDMSleep(100);
        if (wxAppConsole* app = wxAppConsole::GetInstance()) if (wxIsMainThread()) app->ProcessIdle();
      }
      return m_iInitResult != 0 ? SDM_WAITED_INIT_FAILED : 0;
    case 2: {
      std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
      return m_pSDMData ? 0 : SDM_NO_DATA;
    }
    case 3:
      return SDM_INIT_FAILED;
    default:
      return SDM_NO_DATA;
  }
}

// The variant that does not wait for a start: state 1 gives SDM_CONNECTING immediately. State 2
// still needs the data lock, since the record can be discarded by another thread.
int32_t CSDMToAP::StateTest() {
  switch (m_iState.load()) {
    case 0:
      return SDM_NOT_CONNECTED;
    case 1:
      return SDM_CONNECTING;
    case 3:
      return SDM_INIT_FAILED;
    case 2: {
      std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
      return m_pSDMData ? 0 : SDM_NO_DATA;
    }
    default:
      return SDM_NO_DATA;
  }
}

}  // namespace zqsdm
