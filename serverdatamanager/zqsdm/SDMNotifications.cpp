// The server data manager's cached record, its notifications to the host
// (server data, device events), the server's event subscriptions and the
// refresh worker, and the polling thread with its clock.
#include "serverdatamanager/zqsdm/SDMToAP.h"

#include <cstring>
#include <thread>

#include <wx/app.h>
#include <wx/log.h>

#include "framework/ApplicationProcessor.h"
#include "framework/DataMgr.h"
#include "corvane/types.h"
#include "framework/ResultCodes.h"
#include "framework/Seam.h"
#include "platform/text/Utf16.h"
#include "serverdatamanager/zqsdm/SDMInternal.h"

namespace zqsdm {

using namespace zqn_ap_internal_framework;

namespace {

// WaitUntil sleeps for at most one slice and may return before the deadline, so the caller has to
// loop. A deadline 120 ms ahead with a 50 ms slice takes three calls, of about 50, 50 and 20 ms; a
// deadline already past returns at once.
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

// The poll clock is held under its lock: the polling thread reads it.
std::mutex g_clockLock;
// Callers hold g_clockLock while they use the slot; it is not locked here.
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

}  // namespace

// Null brings the steady clock back. A polling thread that is already running keeps the clock it
// took in Entry; only a thread started later sees the new one.
void SetPollClock(std::shared_ptr<SDMClock> clock) {
  std::lock_guard<std::mutex> guard(g_clockLock);
  ClockSlot().Set(clock ? clock : std::make_shared<SteadyClock>());
}

// Joinable, so wxWidgets does not delete the object when the thread ends. The adapter is borrowed
// and must outlive the thread.
class PollingThread : public wxThread {
 public:
  explicit PollingThread(CSDMToAP* adapter) : wxThread(wxTHREAD_JOINABLE), m_adapter(adapter) {}

 protected:
  ExitCode Entry() override {
    if (!m_adapter) return 0;
    std::shared_ptr<SDMClock> clock = PollClock();
    // Clears the bits 0x17, so 0x1F becomes 0x08. The flags are read once, and a later change does
    // not reach a running thread.
    const int32_t flags = m_adapter->m_iDataFlags & ~(0x1 | 0x2 | 0x4 | 0x10);
    auto stop = [this] { return TestDestroy(); };
    // Steps of 50 ms counted from the start, so that a poll comes every 1000
    // steps of the clock however late a step wakes.
    int sleeps = 0;
    std::chrono::milliseconds deadline = clock->Now();
    while (!TestDestroy()) {
      // The deadline moves from its former value, not from the present time: a step that wakes at
      // 70 ms still aims at 100 ms next. After a slow poll the overdue steps run without waiting
      // until the count has caught up.
      deadline += std::chrono::milliseconds(50);
      while (clock->Now() < deadline) {
        // Leaves the inner loop only; the same test after that loop ends the thread.
        if (TestDestroy()) break;
        clock->WaitUntil(deadline, std::chrono::milliseconds(50));
      }
      if (TestDestroy()) break;
      // 1000 steps of 50 ms make 50 seconds, and the first poll too comes only after that time.
      if (++sleeps < 1000) continue;
      sleeps = 0;
      if (!PollServerData(m_adapter, flags, stop)) {
        wxLogDebug("PollingThread::PollServerData failed");
        break;
      }
      if (TestDestroy()) break;
      // Queued instead of called, so that the host's callback runs where the adapter handles its
      // events and not on this thread. The queue takes ownership of the event.
      m_adapter->QueueEvent(new wxThreadEvent(EVT_SDM_POLL, kPollEventId));
    }
    // Reached on each way out of the loop; StopPollingThread then leaves the ended thread alone.
    m_adapter->m_bPollingRunning = false;
    return 0;
  }

 private:
  CSDMToAP* m_adapter;
};

// Takes ownership of the record, which must not be the one already held, since that one is
// deleted. The pointer is swapped under the lock but the old record is destroyed outside it; a
// pointer read from m_pSDMData is therefore good only while the lock is held.
void CSDMToAP::SetSDMData(CSDMData* record) {
  CSDMData* old;
  {
    std::lock_guard<std::recursive_mutex> lock(ServerDataLock());
    old = m_pSDMData;
    m_pSDMData = record;
  }
  delete old;
}

// Without a record the target keeps what it had.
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
  // The text lives only until the callback returns, so the host must copy what it wants to keep.
  return callback(m_pCallbackContext.load(), units.c_str());
}

// The context is stored before the function, so that whoever sees the new function finds its
// context in place. The device-event callback shares this one context: the last setter's value
// goes to both.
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
  // The event starts with its kind as a 32-bit number; copying the bytes asks no alignment of the
  // pointer.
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
  // Only the first text of the list is passed on.
  static_cast<CSDMToAP*>(adapter)->OnUtilityEvent(list[0]);
}

void ConnectionLostHandler(const char*, void*) {
  // CallAfter moves the notice to the application's event loop, off the thread that reports the
  // loss. Without an application object nothing is shown.
  if (wxAppConsole* app = wxAppConsole::GetInstance()) app->CallAfter([] { RunConnectionLostNotice(); });
}

}  // namespace

// The flag is set only on success, so a failed registration can be tried again; while it is set,
// further calls return 0 without asking the server.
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
  // Lets StartServerMonitor register again.
  m_bServerMonitored = false;
  return 0;
}

int32_t CSDMToAP::SubscribeUtilityEvents(const String& server) {
  if (m_bTaskRegistered) return 0;
  int rc = CApplicationProcessor::Instance()->RegisterUtilityEventCallback(server, &UtilityEventHandler, this);
  if (rc == 0) m_bTaskRegistered = true;
  return rc;
}

// The capability bit 0x8 decides which pair of codes counts: without it 51 gives kind 0 and 52
// gives 1, with it 76 gives 0 and 77 gives 1. A code of the other pair is dropped, as 76 is on a
// server without the bit.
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
  // Requests are merged as bits: several "Tags" events arriving during a download lead to one
  // further refresh, not to several.
  m_pendingRefresh |= kind;
  // The worker starts with the first event that needs it. It blocks on m_refreshLock until this
  // method returns, and then finds the pending bits.
  if (!m_refreshThread.joinable()) m_refreshThread = std::thread([this] { RefreshWorker(); });
  m_refreshWake.notify_one();
}

void CSDMToAP::RefreshWorker() {
  std::unique_lock<std::mutex> guard(m_refreshLock);
  for (;;) {
    m_refreshWake.wait(guard, [this] { return m_bStopRefresh || m_pendingRefresh != 0; });
    if (m_bStopRefresh) return;
    // Bits are taken and cleared under the lock, and the downloads run without it; an event
    // arriving meanwhile sets its bit for the next round.
    const unsigned pending = m_pendingRefresh;
    m_pendingRefresh = 0;
    guard.unlock();
    // An exception leaving a std::thread would end the program; here it costs only the current
    // round.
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
    // The thread is moved out under the lock and joined outside it, because the worker needs the
    // lock to see the stop flag. The join waits for a download in progress, and must not be made
    // from the worker itself.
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
  // Set before Run, since the thread clears it when it ends; set afterwards, it could hide that a
  // short-lived thread is already gone.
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
  // Delete makes TestDestroy true and waits for Entry to return. The object is not freed here and
  // the pointer stays set, and StartPollingThread does nothing as long as it is.
  if (m_pPollingThread && m_bPollingRunning) m_pPollingThread->Delete(nullptr, wxTHREAD_WAIT_BLOCK);
}

}  // namespace zqsdm
