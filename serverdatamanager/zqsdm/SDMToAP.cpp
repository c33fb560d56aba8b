#include "serverdatamanager/zqsdm/SDMToAP.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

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

class SteadyClock : public SDMClock {
 public:
  std::chrono::milliseconds Now() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
  }
  void WaitUntil(std::chrono::milliseconds deadline, std::chrono::milliseconds slice) override {
    std::chrono::milliseconds left = deadline - Now();
    if (left > slice) left = slice;
    if (left.count() > 0) std::this_thread::sleep_for(left);
  }
};

// The poll clock and the connection-lost notice are held under their locks:
// the polling and event threads read them.
std::mutex g_clockLock;
qv::Seam<std::shared_ptr<SDMClock>>& ClockSlot() {
  static qv::Seam<std::shared_ptr<SDMClock>> clock;
  return clock;
}
// The steady clock unless another is installed.
std::shared_ptr<SDMClock> PollClock() {
  std::lock_guard<std::mutex> guard(g_clockLock);
  if (!ClockSlot()) ClockSlot().Set(std::make_shared<SteadyClock>());
  return ClockSlot().Get();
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
  if (!text.empty() || narrow.empty()) return text;
  return wxString(narrow.c_str(), wxConvISO8859_1);
}

}  // namespace

namespace {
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

void RunConnectionLostNotice() {
  std::function<void()> notice;
  {
    std::lock_guard<std::mutex> guard(g_noticeLock);
    notice = NoticeSlot().Get();
  }
  if (notice) notice();
}

void SetPollClock(std::shared_ptr<SDMClock> clock) {
  std::lock_guard<std::mutex> guard(g_clockLock);
  ClockSlot().Set(clock ? clock : std::make_shared<SteadyClock>());
}

std::recursive_mutex& ServerDataLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::mutex& InitializationLock() {
  static std::mutex lock;
  return lock;
}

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
  std::atomic<bool> cancel{false};

 protected:
  ExitCode Entry() override {
    try {
      auto stop = [this] { return cancel.load() || TestDestroy(); };
      if (!InitializeSDM(m_adapter, m_status, m_adapter->m_iDataFlags, true, stop)) {
        wxLogDebug("InitThread::InitializeSDM Error");
        return 0;
      }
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

class PollingThread : public wxThread {
 public:
  explicit PollingThread(CSDMToAP* adapter) : wxThread(wxTHREAD_JOINABLE), m_adapter(adapter) {}

 protected:
  ExitCode Entry() override {
    if (!m_adapter) return 0;
    std::shared_ptr<SDMClock> clock = PollClock();
    const int32_t flags = m_adapter->m_iDataFlags & ~(0x1 | 0x2 | 0x4 | 0x10);
    auto stop = [this] { return TestDestroy(); };
    // Steps of 50 ms counted from the start, so that a poll comes every 1000
    // steps of the clock however late a step wakes.
    int sleeps = 0;
    std::chrono::milliseconds deadline = clock->Now();
    while (!TestDestroy()) {
      deadline += std::chrono::milliseconds(50);
      while (clock->Now() < deadline) {
        if (TestDestroy()) break;
        clock->WaitUntil(deadline, std::chrono::milliseconds(50));
      }
      if (TestDestroy()) break;
      if (++sleeps < 1000) continue;
      sleeps = 0;
      if (!PollServerData(m_adapter, flags, stop)) {
        wxLogDebug("PollingThread::PollServerData failed");
        break;
      }
      if (TestDestroy()) break;
      m_adapter->QueueEvent(new wxThreadEvent(EVT_SDM_POLL, kPollEventId));
    }
    m_adapter->m_bPollingRunning = false;
    return 0;
  }

 private:
  CSDMToAP* m_adapter;
};

// A reconnection with new parameters: the start-up body on a worker thread.
class ConnectThread : public CWorkingThread<ConnectThread> {
 public:
  ConnectThread(CSDMToAP* adapter, SDMInitStatus* status) : m_adapter(adapter), m_status(status) {}
  ~ConnectThread() override { StopThread(); }
  void Run() {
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
}

CSDMToAP::~CSDMToAP() {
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

int32_t CSDMToAP::Initialize(const SDMConnectParams* params, SDMFuncList* table,
                             SDMInitStatus* status) {
  if (!params) return SDM_INVALID;
  m_szEncoding = FromCLibrary(params->encoding, 64);
  if (m_szEncoding.empty()) m_szEncoding = "ISO8859_1";
  m_szTempFolder = FromMultibyte(params->tempFolder, 512);
  m_szLocale = FromCLibrary(params->locale, 64);
  m_iRequestLimit = params->requestLimit;
  m_iDataFlags = params->dataFlags;
  m_szUserName = FromCLibrary(params->userName, 512);
  m_szPassword = FromCLibrary(params->password, 512);
  String ppd = FromMultibyte(params->ppdFile, 512);
  String pdd = FromMultibyte(params->pddFile, 512);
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
    if (rc != 0 && rc != AP_ERROR_ALREADY_INITIALIZED) return TranslateResultCode(rc);
  }
  if (table) FillFunctionTable(table);

  if (!m_szServer.empty()) {
    SDMInitStatus own{};
    SDMInitStatus* record = status ? status : &own;
    record->busy = 1;
    InitThread* thread = new InitThread(this, record);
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
  record->m_ppdLocations.push_back(GetPPDFileLocation(0));
  record->m_pddLocations.push_back(GetPDDFileLocation(0));
  record->m_spclLocations.push_back(GetSpclFileLocation(0));
  record->m_uiconfLocations.push_back(GetUIConfFileLocation(0));
  record->m_jobtagconfLocations.push_back(GetJobTagConfFileLocation(0));
  record->m_PCFavoriteLocations.push_back(String());
  SetSDMData(record);
  m_iState = 2;
  if (status) {
    status->busy = 0;
    if (status->callback) status->callback(status);
  }
  return 0;
}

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
  return TranslateResultCode(m_iInitResult);
}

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

// ---------------------------------------------------------------------------
// Server data

int32_t CSDMToAP::GetServerIp(QVChar16** out) {
  if (!out) return SDM_INVALID;
  if (m_szServer.empty()) return SDM_NO_DATA;
  return CopyTextToSdmBlock(m_szServer, out) ? 0 : SDM_OUT_OF_MEMORY;
}

bool CSDMToAP::GetServerDataXML(String& out) {
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  if (!m_bNewData || !m_pSDMData) return false;
  String text;
  CSDMDataXMLWriter writer(m_pSDMData);
  if (writer.WriteToText(text, kMaskServerData, -1) != 0) return false;
  text.Replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
  text.Replace("encoding=\"utf-8\"", "encoding=\"UTF-16\"");
  out = text;
  m_bNewData = false;
  return true;
}

int32_t CSDMToAP::GetServerData(QVChar16** out) {
  if (!out) return SDM_INVALID;
  if (int32_t wait = WaitForConnection()) return wait;
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  if (!m_pSDMData || !m_bNewData) return SDM_NO_DATA;
  String text;
  if (!GetServerDataXML(text)) return SDM_NO_DATA;
  if (!CopyTextToSdmBlock(text, out)) {
    m_bNewData = true;  // not delivered: the next call tries again
    return SDM_OUT_OF_MEMORY;
  }
  return 0;
}

namespace {
String EscapeAttribute(const String& value) {
  String out;
  for (wxUniChar c : value) {
    switch (c.GetValue()) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\t': out += "&#x9;"; break;
      case '\n': out += "&#xA;"; break;
      case '\r': out += "&#xD;"; break;
      default: out += c;
    }
  }
  return out;
}
}  // namespace

int32_t CSDMToAP::GetServerConnectionXML(QVChar16** out) {
  if (!out) return SDM_INVALID;
  auto attr = [](const char* name, const String& value) {
    return String(name) + "=\"" + EscapeAttribute(value) + "\"";
  };
  String xml = "<?xml version=\"1.0\"?><QVServerData version=\"1.1\"><Configuration ";
  xml += attr("MaxNumCopies", "99999") + " ";
  xml += attr("Locale", m_szLocale) + " ";
  xml += attr("Encoding", m_szEncoding) + " ";
  xml += attr("ServerIPAddress", m_szServer) + " ";
  xml += attr("DeviceName", m_szDeviceName) + " ";
  // The user's name identifies the login; the password never goes into the text.
  if (!m_szUserName.empty()) xml += attr("UserID", m_szUserName) + " ";
  xml += attr("TemporaryPath", m_szTempFolder);
  xml += "/></QVServerData>";
  return CopyTextToSdmBlock(xml, out) ? 0 : SDM_OUT_OF_MEMORY;
}

int32_t CSDMToAP::GetCorvaneServerHandle(void** out) {
  if (int32_t wait = WaitForConnection()) return wait;
  return CApplicationProcessor::Instance()->GetServerSessionHandle(m_szServer, out);
}

bool CSDMToAP::GetServerInfo(int32_t id, QVChar16** out) {
  if (WaitForConnection() != 0 || !out) return false;
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  CDataSourceUserInfo info;
  if (ap->GetServerUserInfo(m_szServer, info) != 0) return false;
  String text;
  const CServerInfoRecord& r = info.serverInfo;
  if (id >= 0 && id <= 4) {
    text = String(wxString(r.texts[id].c_str(), wxConvLocal));
    if (text.empty() && !r.texts[id].empty()) text = String(r.texts[id]);
  } else if (id == 5 || id == 6) {
    int64_t first = 0, second = 0;
    if (ap->GetServerDiskInfo(m_szServer, first, second) == 0)
      text = String::Format("%lld", static_cast<long long>(id == 5 ? first : second));
    else
      text = String::Format("%d", static_cast<int>(r.numbers[id - 5]));
  } else if (id == 7 || id == 8) {
    text = String::Format("%d", static_cast<int>(r.numbers[id - 5]));
  } else if (id == 9 || id == 10) {
    text = String::Format("%lld", static_cast<long long>(r.values[id - 9]));
  } else if (id >= 11 && id <= 16) {
    static const char* const names[] = {"product family", "operating system", "pcl support",
                                        "postscript support", "XPS", "Huecraft"};
    if (!ap->GetDataSourceUserValue(m_szServer, names[id - 11], text) || text.empty()) return false;
  } else if (id == 17) {
    text = m_szPhysMemSize;
  } else if (id == 18) {
    text = m_szServerNum;
  } else if (id == 20) {
    text = m_szEngineKickout;
  } else if (id == 21) {
    text = m_szSystemVersion;
  } else {
    return false;
  }
  return CopyTextToSdmBlock(text, out);
}

bool CSDMToAP::GetServerFeatureValue(const QVChar16* name, QVChar16** out) {
  if (!name || !out) return false;
  String feature = qvtext::FromUtf16(name);
  String value;
  if (m_szServer.empty()) {
    if (feature != "VUDAZEDIDIRE") return false;
    value = "100";
  } else if (!CApplicationProcessor::Instance()->GetDataSourceUserValue(m_szServer, feature, value)) {
    return false;
  }
  return CopyTextToSdmBlock(value, out);
}

bool CSDMToAP::IsServerFeatureEnabled(const String& name) {
  if (name.empty()) return false;
  CDataSourceUserInfo info;
  if (CApplicationProcessor::Instance()->GetServerUserInfo(m_szServer, info) != 0) return false;
  auto it = info.features.find(name);
  if (it == info.features.end()) return false;
  const String& v = it->second;
  if (v.CmpNoCase("yes") == 0 || v == "1") return true;
  long number = std::strtol(v.ToStdString().c_str(), nullptr, 10);
  return number > 0;
}

bool CSDMToAP::GetServerFontEncoding(int32_t* out) {
  if (WaitForConnection() != 0 || m_szServer.empty()) return false;
  if (out) *out = CApplicationProcessor::Instance()->GetServerEncodingId(m_szServer);
  return true;
}

bool CSDMToAP::IsLocalHost(const QVChar16* host) {
  return CApplicationProcessor::Instance()->IsHostLocal(qvtext::FromUtf16(host));
}

int32_t CSDMToAP::GetHoldQueueAttributes(KeyValueArray** first, KeyValueArray** second) {
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (int32_t wait = WaitForConnection()) return wait;
  if (!first || !second) return SDM_INVALID;
  if (int32_t state = StateTest()) return state;
  StringPairList a, b;
  int rc = CApplicationProcessor::Instance()->BlockGetQueueAttributes(m_szServer, "hold", a, b);
  if (rc != 0) return TranslateResultCode(rc);
  if (int32_t r = ToKeyValueArray(a, first)) return r;
  if (int32_t r = ToKeyValueArray(b, second)) {
    SDMFreeTyped(*first);
    *first = nullptr;
    return r;
  }
  return 0;
}

int32_t CSDMToAP::GetDeviceAttribute(int32_t device, uint8_t* out) {
  if (int32_t wait = WaitForConnection()) return wait;
  if (!out) return SDM_INVALID;
  bool enabled = false;
  int rc = CApplicationProcessor::Instance()->IsAppeEnabled(m_szServer, device, enabled);
  if (rc == 0) *out = enabled ? 1 : 0;
  return rc;
}

int32_t CSDMToAP::RefreshServerData() {
  if (int32_t wait = WaitForConnection()) return wait;
  if (int32_t state = StateTest()) return state;
  std::unique_ptr<CSDMData> record(new CSDMData());
  int32_t remembered = -1;
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    if (m_pSDMData) {
      remembered = m_pSDMData->m_iPCChecksum;
      record->Assign(*m_pSDMData);
    }
  }
  CApplicationProcessor* ap = CApplicationProcessor::Instance();
  int c = 0;
  if (IsServerFeatureEnabled("PRODUCTION1_PAPER_CATALOG") ||
      IsServerFeatureEnabled("NONPPP_PAPER_CATALOG")) {
    int32_t checksum = -1;
    c = ServerChecksum(m_szServer, checksum);
    if (c == 0 && (checksum != remembered || checksum == -1)) {
      int32_t update;
      if (ap->GetStateFlag()) {
        update = UpdatePaperCatalogFromFile(record.get(), remembered);
      } else if (IsFamilySupportedServer(record->m_szServer)) {
        update = UpdatePaperCatalogFamily(record.get(), remembered);
        if (update == 0) record->m_bPCFamilySupported = true;
      } else {
        update = UpdatePaperCatalog(record.get(), remembered);
      }
      if (update == 0) m_bNewData = true;
    }
  }
  if (IsLost(c)) return SDM_INIT_FAILED;
  m_bNewData = true;
  UpdateHuecraftOptionsAllDevices(record.get());
  UpdateDatavaneMasters(record->m_szServer, record->m_mapDatavaneMasters);
  UpdateTrayInfo(record.get());
  UpdateCurvePreset(record.get());
  UpdateNColorOptions(record.get());
  UpdateControlBarOptionsAllDevices(record.get());
  UpdateSizeCatalogs(record.get(), true);
  SetSDMData(record.release());
  CallServerDataCallback();
  return 0;
}

// ---------------------------------------------------------------------------
// Cached record and notifications

void CSDMToAP::SetSDMData(CSDMData* record) {
  CSDMData* old;
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    old = m_pSDMData;
    m_pSDMData = record;
  }
  delete old;
}

void CSDMToAP::CopySDMData(CSDMData& target) {
  std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
  if (m_pSDMData) target.Assign(*m_pSDMData);
}

int32_t CSDMToAP::CallServerDataCallback() {
  SDMServerDataCallback callback = m_pfnServerDataCallback.load();
  // Without a callback the data stays marked new for the next GetServerData.
  if (!callback) return 0;
  String text;
  // Only a change is reported: a second queued poll event finds the data
  // taken and hands the host no (empty) text in place of it.
  if (!GetServerDataXML(text) || text.empty()) return 0;
  std::u16string units = qvtext::ToUtf16(text);
  return callback(m_pCallbackContext.load(), units.c_str());
}

void CSDMToAP::SetServerDataCallback(SDMServerDataCallback callback, void* context) {
  m_pCallbackContext = context;
  m_pfnServerDataCallback = callback;
}

int32_t CSDMToAP::SetDeviceEventCallback(SDMDeviceEventCallback callback, void* context) {
  m_pCallbackContext = context;
  m_pfnDeviceEventCallback = callback;
  return 0;
}

void CSDMToAP::OnPollEvent(wxThreadEvent&) { CallServerDataCallback(); }

namespace {

void ServerEventHandler(const void* event, void* adapter) {
  if (!event || !adapter) return;
  int32_t kind;
  std::memcpy(&kind, event, sizeof kind);
  if (kind == 7) static_cast<CSDMToAP*>(adapter)->StopPollingThread();
}

void DeviceEventHandler(const void* event, void* adapter) {
  if (!event || !adapter) return;
  const CorvaneDeviceEvent* record = static_cast<const CorvaneDeviceEvent*>(event);
  static_cast<CSDMToAP*>(adapter)->OnDeviceEvent(record->type, record->text);
}

void UtilityEventHandler(const void* texts, void* adapter) {
  if (!texts || !adapter) return;
  const char* const* list = static_cast<const char* const*>(texts);
  static_cast<CSDMToAP*>(adapter)->OnUtilityEvent(list[0]);
}

void ConnectionLostHandler(const char*, void*) {
  if (wxAppConsole* app = wxAppConsole::GetInstance()) app->CallAfter([] { RunConnectionLostNotice(); });
}

}  // namespace

int32_t CSDMToAP::RegisterServerEvents(const String& server) {
  if (m_bServerEventsRegistered) return 0;
  int rc = CApplicationProcessor::Instance()->RegisterServerEventCallback(server, &ServerEventHandler, this);
  if (rc == 0) m_bServerEventsRegistered = true;
  return rc;
}

int32_t CSDMToAP::RegisterDeviceEvents(const String& server) {
  if (m_bCallbackRegistered) return 0;
  int rc = CApplicationProcessor::Instance()->RegisterDeviceEventCallback(server, &DeviceEventHandler, this);
  if (rc == 0) m_bCallbackRegistered = true;
  return rc;
}

int32_t CSDMToAP::StartServerMonitor(const String& server) {
  if (m_bServerMonitored) return 0;
  int rc = CApplicationProcessor::Instance()->MonitorServer(server, &ConnectionLostHandler);
  if (rc == 0) m_bServerMonitored = true;
  return rc;
}

int32_t CSDMToAP::StopServerMonitor() {
  CApplicationProcessor::Instance()->CancelPendingBlocks();
  m_bServerMonitored = false;
  return 0;
}

int32_t CSDMToAP::SubscribeUtilityEvents(const String& server) {
  if (m_bTaskRegistered) return 0;
  int rc = CApplicationProcessor::Instance()->RegisterUtilityEventCallback(server, &UtilityEventHandler, this);
  if (rc == 0) m_bTaskRegistered = true;
  return rc;
}

void CSDMToAP::OnDeviceEvent(int32_t code, const char* text) {
  SDMDeviceEventCallback callback = m_pfnDeviceEventCallback.load();
  if (!callback) return;
  CDataSourceUserInfo info;
  CApplicationProcessor::Instance()->GetServerUserInfo(m_szServer, info);
  const bool capability = (GetPrintCapabilities(info) & 0x8) != 0;
  int32_t kind;
  if (!capability && (code == 51 || code == 52)) kind = code == 51 ? 0 : 1;
  else if (capability && (code == 76 || code == 77)) kind = code == 76 ? 0 : 1;
  else return;
  std::string narrow = text ? text : "";
  std::u16string wide = qvtext::ToUtf16(String(narrow));
  callback(m_pCallbackContext.load(), kind, wide.c_str(), narrow.c_str());
}

namespace {
constexpr unsigned kRefreshJobTags = 0x1;
constexpr unsigned kRefreshFavorites = 0x2;
}  // namespace

// Runs on the library's event thread: it only queues the refresh, so that
// ending the subscription never waits for a download.
void CSDMToAP::OnUtilityEvent(const char* text) {
  if (!text) return;
  String event(wxString(text, wxConvLocal));
  unsigned kind = event == "Tags" ? kRefreshJobTags : event == "PCFavorites" ? kRefreshFavorites : 0;
  if (!kind) return;
  std::lock_guard<std::mutex> guard(m_refreshLock);
  if (m_bStopRefresh) return;
  m_pendingRefresh |= kind;
  if (!m_refreshThread.joinable()) m_refreshThread = std::thread([this] { RefreshWorker(); });
  m_refreshWake.notify_one();
}

void CSDMToAP::RefreshWorker() {
  std::unique_lock<std::mutex> guard(m_refreshLock);
  for (;;) {
    m_refreshWake.wait(guard, [this] { return m_bStopRefresh || m_pendingRefresh != 0; });
    if (m_bStopRefresh) return;
    const unsigned pending = m_pendingRefresh;
    m_pendingRefresh = 0;
    guard.unlock();
    try {
      if (pending & kRefreshJobTags) RefreshJobTagConfigJSONFiles();
      if (pending & kRefreshFavorites) RefreshPCFavoriteJSONFiles();
    } catch (...) {
      wxLogDebug("ERROR processing thread exception CSDMToAP::RefreshWorker");
    }
    guard.lock();
  }
}

void CSDMToAP::StopRefreshWorker(bool final) {
  std::thread worker;
  {
    std::lock_guard<std::mutex> guard(m_refreshLock);
    m_bStopRefresh = true;
    m_pendingRefresh = 0;
    std::swap(worker, m_refreshThread);
  }
  m_refreshWake.notify_all();
  if (worker.joinable()) worker.join();
  std::lock_guard<std::mutex> guard(m_refreshLock);
  // A later start (a reconnection) may refresh again.
  m_bStopRefresh = final;
}

void CSDMToAP::StartPollingThread() {
  std::lock_guard<std::mutex> guard(m_threadLock);
  if (m_pPollingThread) return;
  PollingThread* thread = new PollingThread(this);
  m_bPollingRunning = true;
  if (thread->Create() != wxTHREAD_NO_ERROR || thread->Run() != wxTHREAD_NO_ERROR) {
    m_bPollingRunning = false;
    delete thread;
    return;
  }
  m_pPollingThread = thread;
}

void CSDMToAP::StopPollingThread() {
  std::lock_guard<std::mutex> guard(m_threadLock);
  if (m_pPollingThread && m_bPollingRunning) m_pPollingThread->Delete(nullptr, wxTHREAD_WAIT_BLOCK);
}

}  // namespace zqsdm
