// CSDMToAP: the object behind one server handle. It holds one print server's
// connection parameters, the cached server-data record and the local copies of
// what it downloaded (in a private folder of its own), and runs the start-up
// and polling threads. Every server request goes through the application
// processor.
//
// Locks: the process-wide initialisation lock (start-ups, polls and the
// background file refreshes) before the server-data lock (the cached record of
// every adapter). Neither is held while waiting for another thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include <wx/event.h>
#include <wx/thread.h>

#include "framework/String.h"
#include "serverdatamanager/zqsdm/SDMData.h"
#include "serverdatamanager/zqsdm/SDMTypes.h"

namespace zqsdm {

// The clock the polling thread waits on; tests install one they drive by hand.
class SDMClock {
 public:
  virtual ~SDMClock() = default;
  virtual std::chrono::milliseconds Now() = 0;
  // Returns when Now() has reached deadline or after at most slice of real time.
  virtual void WaitUntil(std::chrono::milliseconds deadline, std::chrono::milliseconds slice) = 0;
};
// Installs the polling clock (null: the steady clock); process-wide.
void SetPollClock(std::shared_ptr<SDMClock> clock);

// The connection-lost notice that the window layer installs; the monitor's
// callback runs it on the event loop's thread. Without one nothing is shown.
void SetConnectionLostNotice(std::function<void()> notice);
void RunConnectionLostNotice();

// The event that carries a finished poll to the event loop (id 1002).
wxDECLARE_EVENT(EVT_SDM_POLL, wxThreadEvent);
constexpr int kPollEventId = 1002;

// One downloaded or named local file.
class CPDLFile {
 public:
  CPDLFile() = default;
  CPDLFile(const String& p, bool d) : path(p), deleteMark(d) {}
  virtual ~CPDLFile() = default;
  String path;
  bool deleteMark = false;
};

class CSDMToAP;
bool InitializeSDM(CSDMToAP* adapter, SDMInitStatus* status, int32_t dataFlags,
                   bool readConnectionAttributes, const std::function<bool()>& stopRequested);
bool PollServerData(CSDMToAP* adapter, int32_t dataFlags, const std::function<bool()>& stopRequested);

class CSDMToAP : public wxEvtHandler {
 public:
  explicit CSDMToAP(const SDMConnectParams* params);
  ~CSDMToAP() override;
  CSDMToAP(const CSDMToAP&) = delete;
  CSDMToAP& operator=(const CSDMToAP&) = delete;

  // ---- start and stop --------------------------------------------------------
  int32_t Initialize(const SDMConnectParams* params, SDMFuncList* table, SDMInitStatus* status);
  int32_t Disconnect();
  int32_t FillFunctionTable(SDMFuncList* table);
  int32_t SetTableHandle(SDMFuncList* record);

  // ---- request frame ---------------------------------------------------------
  static int32_t TranslateResultCode(int32_t code);
  int32_t WaitForConnection();
  int32_t StateTest();

  // ---- server data -------------------------------------------------------------
  int32_t GetServerIp(QVChar16** out);
  int32_t GetServerData(QVChar16** out);
  int32_t GetServerConnectionXML(QVChar16** out);
  int32_t GetCorvaneServerHandle(void** out);
  bool GetServerInfo(int32_t id, QVChar16** out);
  bool GetServerFeatureValue(const QVChar16* name, QVChar16** out);
  bool IsServerFeatureEnabled(const String& name);
  bool GetServerFontEncoding(int32_t* out);
  int32_t SetUserData(void* data) {
    m_pUserData = data;
    return 0;
  }
  int32_t GetUserData(void** out) {
    if (!out) return SDM_INVALID;
    *out = m_pUserData;
    return 0;
  }
  int32_t RefreshServerData();
  int32_t GetHoldQueueAttributes(KeyValueArray** first, KeyValueArray** second);
  int32_t GetDeviceAttribute(int32_t device, uint8_t* out);
  bool IsLocalHost(const QVChar16* host);

  // ---- cached record and notifications ------------------------------------------
  void SetSDMData(CSDMData* record);
  void CopySDMData(CSDMData& target);
  // The cached record's XML when it changed since it was last taken (clears
  // the mark); false and out untouched otherwise.
  bool GetServerDataXML(String& out);
  int32_t CallServerDataCallback();
  void SetServerDataCallback(SDMServerDataCallback callback, void* context);
  int32_t SetDeviceEventCallback(SDMDeviceEventCallback callback, void* context);
  int32_t RegisterServerEvents(const String& server);
  int32_t RegisterDeviceEvents(const String& server);
  int32_t StartServerMonitor(const String& server);
  int32_t StopServerMonitor();
  int32_t SubscribeUtilityEvents(const String& server);
  void OnUtilityEvent(const char* text);
  void OnDeviceEvent(int32_t code, const char* text);
  void StopPollingThread();
  void StartPollingThread();

  // ---- files ---------------------------------------------------------------------
  const String& GetPPDFileLocation(int32_t index);
  const String& GetPDDFileLocation(int32_t index);
  const String& GetSpclFileLocation(int32_t index);
  const String& GetUIConfFileLocation(int32_t index);
  const String& GetJobTagConfFileLocation(int32_t index);
  void SetPPDFileLocation(const String& path, int32_t index, bool mark);
  void SetPDDFileLocation(const String& path, int32_t index, bool mark);
  void SetSpclFileLocation(const String& path, int32_t index, bool mark);
  void SetUIConfFileLocation(const String& path, int32_t index, bool mark);
  void SetJobTagConfFileLocation(const String& path, int32_t index, bool mark);
  // The session's private folder (made on first use); empty when it cannot be made.
  String GetTempFolder();
  int32_t DownloadPDLFiles(CSDMData* record, int kind);
  int32_t DownloadSpecialityGenericJSONFiles(CSDMData* record);
  int32_t DownloadUIConfigJSONFiles(CSDMData* record);
  int32_t DownloadJobTagConfigJSONFiles(CSDMData* record);
  int32_t DownloadPCFavoriteJSONFiles(const String& server, String& localPath);
  bool RefreshJobTagConfigJSONFiles();
  bool RefreshPCFavoriteJSONFiles();

  // ---- paper catalog -------------------------------------------------------------
  static bool GetPCCacheFilePath(const String& sessionId, String& path);
  static bool ReadPCCacheHeader(const String& path, int32_t& checksum);
  void ReadServerDataFile(CSDMData& record, const String& path);
  int WriteServerDataFile(const CSDMData& record, const String& path, int32_t mask);
  bool IsPaperCatalogUpdateNeeded(const String& server, int32_t cached, int32_t* newChecksum,
                                  int32_t* code);
  int32_t UpdatePaperCatalog(CSDMData* record, int32_t cached);
  int32_t UpdatePaperCatalogFamily(CSDMData* record, int32_t cached);
  int32_t UpdatePaperCatalogFromFile(CSDMData* record, int32_t cached);
  int32_t UpdatePaperCatalogColoumHeaders(CSDMData* record);
  int32_t UpdateTrayInfo(CSDMData* record);
  int32_t GetCachedPaperCatalogChecksum();
  int32_t GetPaperCatalogMIDs(KeyValueArray** out);
  int32_t GetPaperCatalogFamilyMIDs(KeyValueArray** families, KeyValueArray** members);
  int32_t GetPaperCatalogPPDKeys(QVChar16*** out, int32_t* count);
  bool IsFamilySupportedServer(const String& server);

  // ---- user check ----------------------------------------------------------------
  int32_t ValidateUser(int32_t verify, const QVChar16* user, const QVChar16* password,
                       int32_t* rights);

  // ---- fields the threads and the bodies share --------------------------------------
  const String& Server() const { return m_szServer; }
  int32_t DataFlags() const { return m_iDataFlags; }
  int32_t State() const { return m_iState.load(); }
  int32_t InitResult() const { return m_iInitResult.load(); }

 private:
  friend bool InitializeSDM(CSDMToAP*, SDMInitStatus*, int32_t, bool, const std::function<bool()>&);
  friend bool PollServerData(CSDMToAP*, int32_t, const std::function<bool()>&);
  friend class InitThread;
  friend class PollingThread;

  void OnPollEvent(wxThreadEvent& event);
  void DiscardRecord();
  int32_t PaperCatalogFetch(CSDMData* record, int32_t cached, bool family);
  int32_t ServerChecksum(const String& server, int32_t& checksum);
  int32_t JsonDownload(CSDMData* record, const char* stem, const char* serverPath,
                       std::vector<String> CSDMData::*list, std::vector<CPDLFile>& files);

  int32_t m_iDataFlags = 0;
  String m_szServer;
  String m_szUserName;
  String m_szPassword;
  String m_szPhysMemSize;
  String m_szServerNum;
  String m_szSystemVersion;
  String m_szEngineKickout;
  std::future<bool> m_futureTask;
  std::mutex m_taskLock;
  bool m_bDataSourceAdded = false;
  CSDMData* m_pSDMData = nullptr;  // guarded by the server-data lock
  int32_t m_iDeviceCount = 0;
  String m_szDeviceName;
  String m_szTempFolder;     // the caller's folder
  String m_szPrivateFolder;  // made inside it for this session
  String m_szEncoding = "ISO8859_1";
  int32_t m_iRequestLimit = 30;
  String m_szLocale;
  std::atomic<int32_t> m_iState{0};
  std::atomic<int32_t> m_iInitResult{0};
  void* m_pUserData = nullptr;
  wxThread* m_pInitThread = nullptr;
  wxThread* m_pPollingThread = nullptr;
  std::atomic<bool> m_bPollingRunning{false};
  std::mutex m_threadLock;
  std::atomic<bool> m_bNewData{true};
  std::atomic<SDMServerDataCallback> m_pfnServerDataCallback{nullptr};
  std::atomic<SDMDeviceEventCallback> m_pfnDeviceEventCallback{nullptr};
  std::atomic<void*> m_pCallbackContext{nullptr};
  bool m_bServerEventsRegistered = false;
  bool m_bCallbackRegistered = false;
  bool m_bServerMonitored = false;
  bool m_bTaskRegistered = false;
  std::vector<CPDLFile> m_ppdFiles;
  std::vector<CPDLFile> m_pddFiles;
  std::vector<CPDLFile> m_spclFiles;
  std::vector<CPDLFile> m_uiconfFiles;
  std::vector<CPDLFile> m_jobtagconfFiles;
  String m_emptyLocation;
};

// The one lock of every adapter's cached record.
std::recursive_mutex& ServerDataLock();
// Serialises start-ups, polls and background refreshes of all adapters.
std::mutex& InitializationLock();

// A name component made from outside text (a server address, a session id):
// letters, digits, '.', '-' and '_' only, never "." or ".."; empty when
// nothing usable is left.
String SafeNameComponent(const String& text);

}  // namespace zqsdm
