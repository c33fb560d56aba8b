// CApplicationProcessor: the process-wide object through which the server data
// manager reaches print servers. It owns the server adapter (CComm), the
// request-type handler table, the request and update queues, the table of
// submitted requests by id, the event subscribers and the result messages.
//
// Start-up: Instance, SetCommFactory (once per process, before the first
// Initialize), Initialize with the settings (AP_ERROR_ALREADY_INITIALIZED, already initialised,
// counts as success), then connects and requests. DestroyInstance ends it.
//
// Locks, in order: the request lock (request table, id counter, submission)
// before the queue's request-list mutex; the queue's update-list mutex before
// the subscriber lock. The settings lock guards the working folder and is a
// leaf. Blocking queries take no lock of their own.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/Comm.h"
#include "framework/DataMgr.h"
#include "framework/DataTransaction.h"
#include "framework/Event.h"
#include "framework/Singleton.h"
#include "framework/String.h"
#include "framework/UserRequest.h"

namespace zqn_ap_internal_framework {

class CRequestQueueManager;
class CPublishThread;

struct CProcessorSettings {
  uint64_t optionFlags = 1;
  String workingFolder;
  String encoding = "ISO8859_1";
  int32_t connectionTimeout = 30;  // seconds
};

// Polling periods of the queue workers and of the waits; tests shorten them.
struct ProcessorTimings {
  std::chrono::milliseconds queuePeriod{50};
  std::chrono::milliseconds waitPeriod{100};
};

// Option flag the processor itself tests: update events are queued and delivered.
constexpr uint64_t kOptionQueueUpdates = 0x20000;

class CApplicationProcessor {
 public:
  struct HandlerEntry {
    RequestHandler step;
    RequestHandler poll;
    RequestHandler progress;
  };

  static CApplicationProcessor* Instance() {
    return CProcessSingleton<CApplicationProcessor>::Instance();
  }
  static void CreateInstance() { CProcessSingleton<CApplicationProcessor>::MakeInstance(); }
  // Destroys the processor once (the server data manager's end calls); a later
  // Instance creates a new one. True when there was one.
  static bool DestroyInstance() { return CProcessSingleton<CApplicationProcessor>::Destroy(); }
  // The factory that makes the adapter; process-wide.
  static void SetCommFactory(CommFactory factory);
  // Used by publishers on foreign threads: AP_ERROR_NOT_INITIALIZED when no processor runs.
  static int PostUpdateEventToRunning(const CEvent& event);

  // 0; AP_ERROR_ALREADY_INITIALIZED when already initialised; AP_ERROR_ENCODING_NOT_SUPPORTED for
  // an encoding not accepted; the handler table's failure; AP_ERROR_CREATE_THREAD when a queue
  // worker cannot be started. Only a successful call marks it initialised.
  int Initialize(const CProcessorSettings* settings);
  bool IsInitialized() const;
  // Before Initialize.
  void SetTimings(const ProcessorTimings& timings) { m_timings = timings; }
  const ProcessorTimings& Timings() const { return m_timings; }

  // --- Requests ------------------------------------------------------------------
  // The new id (1, 2, ...); AP_ERROR_NOT_INITIALIZED not initialised;
  // AP_ERROR_UNKNOWN_REQUEST unknown type; the queue's refusal (the id is then
  // withdrawn).
  int SubmitRequest(const String& typeName, CUserRequestPtr request, const String& dataSource);
  // Waits until the request has a result or is complete: 0 on completion, the result otherwise;
  // AP_ERROR_REQUEST_ID_NOT_FOUND for an unknown id; AP_ERROR_TERMINATING when the processor shuts
  // down meanwhile. Without the wait flag (or for an id of 0 or less) the id is returned.
  int WaitForRequest(int id, bool wait, const String& dataSource);
  int GetRequestStatus(int id);
  int CancelRequest(int id);

  // --- Transactions ----------------------------------------------------------------
  // `language`: the language of the server's texts the caller asks for (a
  // language code such as "de"); empty: the server's default.
  int ConnectServer(const String& dataSource, const String& user, const String& password,
                    bool wait, const String& language = String());
  int ConnectServerWithDirectoryName(const String& dataSource, const String& user,
                                     const String& password, const String& directory,
                                     bool wait, const String& language = String());
  int DisconnectServer(const String& dataSource, bool wait);
  int GetPPDFile(const String& dataSource, const FileTransferRequest& request, bool wait);
  int TransferFile(const String& dataSource, const String& remoteFile, const String& localPath,
                   bool wait);
  int PerformJobsAction(const String& dataSource, const std::vector<String>& jobIds, int action,
                        bool wait);
  int PerformJobAction(const String& dataSource, const String& jobId, int action, bool wait);
  int AddDataSource(const String& dataSource, bool request, bool wait);
  int SubmitGenericRequest(const String& dataSource, const String& typeName, uint64_t value,
                           bool wait);
  int GetDeviceKeys(const String& dataSource, uint64_t value, bool wait);
  int GetKeysOptionsOutsidePPD(const String& dataSource, uint64_t value, bool wait);
  int GetKeysDefaultValues(const String& dataSource, uint64_t value, bool wait);
  int ReadDisplayStringFromDataSrc(const String& dataSource, const String& first,
                                   const String& second, String& text);

  int ConnectServerDirect(const String& dataSource, const String& user, const String& password,
                          String& serverText, int& deviceCount, String& text,
                          std::string& narrowText);
  int ConnectServerWithTimeout(const String& dataSource, const String& user,
                               const String& password, int timeout);

  // --- Events --------------------------------------------------------------------
  int PostUpdateEvent(const CEvent& event);
  int DeliverEvent(const CEvent& event);
  void AddSubscriber(std::unique_ptr<CSubscriber> subscriber);

  // --- Folder, host and address ---------------------------------------------------
  int GetTempFolder(String& folder, bool create);
  void RemoveTempFolder();
  bool IsHostLocal(const String& host);
  // Exactly four dotted decimal numbers, the first 1..223, the others 0..255.
  int CheckIPv4Address(const String& address, std::string& narrow);
  int CompareIPv4Addresses(const String& first, const String& second);
  String GetEncodingName() const;
  bool GetStateFlag() const { return m_bHostPathFlag; }
  // The host flag is worked out from the program's name at start; hosts of
  // another name (and tests) set it here.
  void SetStateFlag(bool on) { m_bHostPathFlag = on; }
  bool IsTerminating() const { return false; }
  bool UseLocalizationTree() const { return false; }
  void RefreshHostName();
  String GetLocalHostName() const;

  // --- Results ---------------------------------------------------------------------
  void BuildResultMessages();
  String GetResultDescription(int code) const;

  // --- Forwarders ------------------------------------------------------------------
  int GetKeyOptionDisplayString(const String& dataSource, int deviceIndex, const String& context,
                                const String& key, String& text);
  int GetContextStrings(const String& dataSource, int deviceIndex,
                        const std::vector<String>& contexts, const std::vector<String>& keys,
                        std::vector<String>& texts);
  int GetContextStringChecked(const String& dataSource, int deviceIndex, const String& context,
                              const String& key, String& text);
  int GetStringWithContext(const String& dataSource, int deviceIndex, const String& context,
                           const String& key, String& text);
  int GetLocalizedString(const String& dataSource, const String& key, String& text);
  int GetOptionDisplayString(const String& dataSource, const String& context, const String& key,
                             String& text);
  int GetContextString(const String& dataSource, int deviceIndex, const String& context,
                       const String& key, String& text);
  int GetContextStringLocalized(const String& dataSource, int deviceIndex, const String& context,
                                const String& key, String& text);
  int GetContextStringsUtf8(const String& dataSource, const String& context,
                            StringPairList& texts);
  void CancelPendingBlocks();
  int LoadServerFonts(const String& dataSource, int kind);
  int GetServerSessionHandle(const String& dataSource, void** handle);
  IServerSession* FindServerSession(const String& dataSource);
  int GetServerLocale(const String& dataSource, String& locale);
  int GetServerEncodingId(const String& dataSource);
  const wxMBConv& GetServerConverter(const String& dataSource);
  int GetServerUserInfo(const String& dataSource, CDataSourceUserInfo& info);
  int GetDeviceFontLists(const String& dataSource, std::vector<CFontList>& lists);
  int GetCachedJobAttribute(const String& dataSource, const String& jobId, const String& key,
                            String& value, String& wideValue);
  int AddSessionReference(const String& dataSource);
  // True only for a connected server whose session reports ready.
  bool TestServerReady(const String& dataSource);

  int AddDataSources(const std::vector<CDataSourceDescription>& descriptions);
  int ResetServerState(const String& dataSource);
  int GetServerDisplayName(const String& dataSource, String& name);
  int GetAllUserInfo(std::vector<CDataSourceUserInfo>& infos);
  int GetDataSourceValue(const String& dataSource, const String& key, const String& valueIn,
                         String& valueOut);
  int CheckJob(const String& dataSource, const String& jobId);
  int GetJobPrinterDescription(const String& dataSource, const String& jobId, String& path);
  int RemoveConnectedDataSource(const String& dataSource);

  // --- Logical printers -------------------------------------------------------------
  // AP_ERROR_DATA_SOURCE_NOT_FOUND when not connected; the adapter's code when it fails; else 0.
  int GetTemplateFiles(const String& dataSource, const String& path, StringPairList& templates,
                       LogicalPrinterList& printers, bool mergeSelected);
  int GetTemplateFileList(const String& dataSource, const String& path,
                          StringPairList& templates);
  int GetLogicalPrinterData(const String& dataSource, const String& path,
                            StringPairList& attributes, StringPairList& templates,
                            bool mergeSelected);
  // The attributes of the logical printers the server reports for the name
  // (first list) and one (template display name, template file) pair per
  // printer of that name using a template (second list); `first` != 0 merges
  // the selected attributes. -4000 whenever the printers cannot be read.
  int GetLogicalPrinterLists(const String& dataSource, const String& name,
                             StringPairList& attributes, StringPairList& templates, int first,
                             int second);

  // --- Blocking server queries -----------------------------------------------------
  bool IsFeatureEnabled(const String& dataSource, const String& feature);
  int GetDataSourceUserValue(const String& dataSource, const String& key, String& value);

  int GetJobList(const String& dataSource, std::vector<String>& jobs);
  int GetJobPageCount(const String& dataSource, const String& jobId, int& count);
  int GetJobAttribute(const String& dataSource, const String& jobId, const String& key,
                      String& value);
  int BlockGetJobAttributes(const String& dataSource, const String& jobId,
                            StringPairList& attributes);
  int SetJobAttributes(const String& dataSource, const String& jobId,
                       const StringPairList& attributes);
  int BlockUnarchiveJob(const String& dataSource, const String& jobId, String& result);
  int BlockPerformPressQueueJobAction(const String& dataSource, const String& jobId, bool first,
                                      bool second);
  int GetJobQueueId(const String& dataSource, const String& jobId, uint32_t& id);
  // An empty local path becomes <temporary folder>/<job id>_<page>.jpg; the job
  // id must be one path component.
  int GetJobPreviewFile(const String& dataSource, const String& jobId, int page,
                        String& localPath, int& rotation);
  int PrepareJobPreview(const String& dataSource, const String& jobId, int page);
  int DeleteJobPageInfo(const String& dataSource, const String& jobId);
  int BlockGetDatavaneNames(const String& dataSource, DatavaneMasterMap& masters);
  int GetDatavaneMasters(const String& dataSource, StringPairList& masters,
                         std::vector<String>& texts);
  int GetJobPreviewCount(const String& dataSource, const String& jobId, int& count);
  int BlockSetJobAttributes(const String& dataSource, const String& jobId,
                            const StringPairList& attributes);
  int BlockRemoveMixedMediaAttributes(const String& dataSource, const String& jobId);
  int RegisterJobEventCallback(const String& dataSource, ClientEventCallback callback,
                               void* userData);

  int GetPaperCatalogChecksum(const String& dataSource, String& checksum);
  int BlockGetPCData(const String& dataSource, PCMediaMap& media, StringPairList& columns);
  int BlockGetPCFamilyData(const String& dataSource, PCMediaMap& media, StringPairList& columns);
  int BlockGetFullPCData(const String& dataSource, PCMediaTree& rows);
  int BlockGetFullPCFamilyData(const String& dataSource, PCMediaTree& rows,
                               StringPairList& columns);
  int GetPaperCatalogColumnNames(const String& dataSource, StringPairList& columns);
  int BlockGetAllPCTrayInfo(const String& dataSource, PCTrayMap& trays);
  int GetPaperCatalogProperty(const String& dataSource, const String& name, String& value);
  int IsOptionalPaperSizeEnabled(const String& dataSource, bool& enabled);
  int GetPaperCatalogMediaIds(const String& dataSource, StringPairList& ids);
  int GetPaperCatalogFamilyIds(const String& dataSource, StringPairList& families,
                               StringPairList& members);
  int GetPaperCatalogPPDKeys(const String& dataSource, std::vector<String>& keys);
  int UpdatePaperCatalogPPDValues(const String& dataSource, PCMediaMap& media);
  int UpdatePaperCatalogPPDValuesInUse(const String& dataSource, PCMediaMap& families);
  int GetPaperCatalogPageSizes(const String& dataSource, std::map<String, String>& sizes);
  int GetPaperCatalogPageSizesForUpdate(const String& dataSource,
                                        std::map<String, String>& sizes);
  int GetPaperCatalogVersion(const String& dataSource, String& version);
  int BlockGetPCRequestedData(const String& dataSource, PCMediaTree& rows,
                              const std::vector<String>& columns);
  int BlockGetPCRequestedData(const String& dataSource, PCMediaMap& media,
                              const std::vector<String>& columns);

  int BlockGetKeysOptionsOutsidePPD(const String& dataSource, KeyOptionsRequest& request,
                                    bool onlyListedKeys);
  int BlockGetDynamicKeysOptions(const String& dataSource, KeyOptionsRequest& request);
  int BlockGetGetAttrKeyValues(const String& dataSource, const String& key,
                               StringPairList& values);
  int BlockGetKeysDefaultValues(const String& dataSource, KeyDefaultsRequest& request);
  int BlockGetHuecraftKeys(const String& dataSource, KeyOptionsRequest& request,
                           std::map<String, String>& defaults);
  int BlockGetServerMultipleDefaults(const String& dataSource, StringPairList& defaults);
  int BlockGetControlBarOptions(const String& dataSource, std::vector<String>& names,
                                int deviceIndex);
  int GetDeviceKeyOptions(const String& dataSource, int deviceIndex, const String& key,
                          KeyOptionMap& options, std::vector<String>& names);
  // The device's default of every key of the map, in key order, as the key's
  // value (a key whose default cannot be read keeps its value): the code of
  // the last read (0 for an empty map), a lost connection (-9, -102) at once,
  // -1 without a session, -3003 when not connected.
  int GetInstallableOptionDefaults(const String& dataSource, int deviceIndex, NarrowMap& options);
  int GetDeviceKeyDefault(const String& dataSource, int deviceIndex, String& value,
                          const String& key);
  int GetDeviceDefaultsLocalized(const String& dataSource, int deviceIndex,
                                 StringPairList& defaults);
  int GetDeviceDefaultValue(const String& dataSource, int deviceIndex, String& value,
                            const String& key);
  int IsAppeEnabled(const String& dataSource, int deviceIndex, bool& enabled);
  int GetOutputProfileOptions(const String& dataSource, KeyOptionsRequest& request);
  int GetAttributeValues(const String& dataSource, int deviceIndex, const String& attribute,
                         std::vector<String>& values, std::vector<int>& flags);
  int GetAttributeKeys(const String& dataSource, KeyOptionsRequest& request,
                       std::vector<String>& keys);
  int GetAttributeDefault(const String& dataSource, int deviceIndex,
                          AttributeDefaultRecord& record);
  int GetEngineTabKickOut(const String& dataSource, String& value);
  int GetSystemVersionNumber(const String& dataSource, String& value);
  int GetSystemVersion(const String& dataSource, String& value);
  int GetDefaultLocale(const String& dataSource, String& locale);
  int GetMailboxNames(const String& dataSource, int deviceIndex, std::vector<String>& names);
  int BlockGetMailboxNumberNames(const String& dataSource, int deviceIndex,
                                 StringPairList& mailboxes);
  int GetMixedMediaSupport(const String& dataSource, int deviceIndex, int& flags);
  int GetAttributeValueList(const String& dataSource, int deviceIndex, const String& attribute,
                            std::vector<String>& values);
  int GetOutputProfileOptionNames(const String& dataSource, StringPairList& names);

  int DoesDeviceLinkProfileExist(const String& dataSource, int deviceIndex,
                                 const String& sourceDescription,
                                 const String& outputDescription, bool& exists);
  int GetDeviceLinkProfiles(const String& dataSource, int deviceIndex, StringPairList& profiles);
  int GetDeviceLinkProfile(const String& dataSource, int deviceIndex, const StringPair& source,
                           const StringPair& output, String& link);
  int GetSpecialtyTonerAbbreviation(const String& dataSource, int deviceIndex,
                                    String& abbreviation, const String& colorantKey);
  int GetSpecialtyTonerRGBValues(const String& dataSource, int deviceIndex,
                                 std::vector<String>& values, const String& colorantKey);
  int BlockGetCurvePreset(const String& dataSource, CurvePresetMap& presets);
  int BlockGetNColorOptions(const String& dataSource, StringPairList& options);
  int BlockGetNColorOptions(const String& dataSource, NColorOptionMap& options);
  int GetProfilesForDescriptions(const String& dataSource, void* serverHandle,
                                 const std::vector<String>& descriptions,
                                 StringPairList& profiles);
  int GetServerProfilesForDescriptions(const String& dataSource,
                                       const std::vector<String>& descriptions,
                                       StringPairList& profiles);
  int GetNColorOutputProfiles(const String& dataSource, void* serverHandle,
                              const String& profileKey, std::vector<String>& profiles,
                              String& current);
  int GetColorSystemProperty(const String& dataSource, void* serverHandle, const String& property,
                             String& value);
  int GetCalibration(const String& dataSource, void* serverHandle,
                     const String& profileDescription, char* description, char* time);
  int GetCalibrationEx(const String& dataSource, void* serverHandle, const String& profile,
                       int ripped, std::vector<String>& names, std::vector<String>& values,
                       std::vector<int>& numbers);
  int GetNonTolvaCalibrationInfo(const String& dataSource, void* serverHandle, char* text);

  int GetServerPresetNames(const String& dataSource, std::vector<String>& names,
                           int deviceIndex);
  int GetServerPresetSettings(const String& dataSource, const wchar_t* preset,
                              StringPairList& jobSettings, StringPairList& imposeSettings,
                              StringPairList& others);
  int GetServerPresetSettingsEx(const String& dataSource, const wchar_t* preset,
                                StringPairList& jobSettings, StringPairList& flaggedJobSettings,
                                StringPairList& imposeSettings,
                                StringPairList& flaggedImposeSettings, StringPairList& others);
  int GetServerPresetFile(const String& dataSource, const String& preset,
                          const String& localPath);
  int SaveServerPreset(const String& dataSource, const wchar_t* preset,
                       const StringPairList& settings, int deviceIndex);
  int AddServerPresetFile(const String& dataSource, const wchar_t* preset,
                          const wchar_t* localPath);
  int GetResourceSetting(const String& dataSource, const String& type, const String& name,
                         const String& setting, String& value);
  int GetFimResourceNames(const String& dataSource, bool flag, std::vector<String>& names,
                          int deviceIndex);
  int DownloadFile(const String& dataSource, const String& localFile, const String& queue,
                   const String& jobName, const String& user);
  // Gate A only: AP_ERROR_NOT_INITIALIZED without an adapter, else the adapter's code.
  int BlockSubmitJobFile(const String& dataSource, const std::string& localPath,
                         const std::string& jobName, const std::string& action, String& jobId);
  int PutFile(const String& dataSource, const std::string& remoteName,
              const std::string& localName, int mode);
  int DeleteFile(const String& dataSource, const std::string& remoteName);
  // False for a server that is not connected.
  bool FileExists(const String& dataSource, const std::string& remoteName);

  int RegisterServerEventCallback(const String& dataSource, ClientEventCallback callback,
                                  void* context);
  int RegisterDeviceEventCallback(const String& dataSource, ClientEventCallback callback,
                                  void* context);
  int RegisterUtilityEventCallback(const String& dataSource, ClientEventCallback callback,
                                   void* context);
  int MonitorServer(const String& dataSource, ClientNotificationCallback callback);
  // Gate A only: subscriptions end also when the server is no longer connected.
  int CancelEventCallbacks(const String& dataSource, void* context);
  int GetDeviceCurrentEvent(const String& dataSource, int index, String& key1, String& text1,
                            String& key2, String& text2);
  int GetDeviceCount(const String& dataSource, int& count);
  int GetServerDiskInfo(const String& dataSource, int64_t& first, int64_t& second);
  int BlockGetQueueAttributes(const String& dataSource, const String& queue,
                              StringPairList& first, StringPairList& second);
  int ValidateServerUserAuth(const String& dataSource, const String& user,
                             const String& password);
  int BlockGetServerUserPrintRights(const String& dataSource, const String& user, int& rights);
  void GetLDAPName(const String& first, const String& second, char** name);
  int SetConnectionStatus(const String& dataSource, int code);
  int GetConnectionResult(const String& dataSource);
  int GetLogicalPrinters(const String& dataSource, LogicalPrinterList* printers,
                         const String& path, bool mergeSelected);
  int GetServerHandleTexts(const String& dataSource, String& first, String& second);
  int GetPluginValueList(const String& dataSource, int index, StringPairList& values);
  int GetPluginValuesForKey(const String& dataSource, int index, const String& key,
                            StringPairList& values);
  int GetPluginEntries(const String& dataSource, int index, const String& key,
                       StringPairList& values);
  int GetPluginCount(const String& dataSource, const String& key, int& count);
  int SetPluginValue(const String& dataSource, const String& value, int index, int mode,
                     bool flag);
  int PerformPluginJobAction(const String& dataSource, const std::vector<std::string>& jobs,
                             int action, int mode, bool flag);

  // --- Adapter and handlers -----------------------------------------------------
  // Builds the adapter (through the factory) and the handler table;
  // AP_ERROR_CLASS_NOT_REGISTERED when no factory is set, the adapter's
  // ApplyOptions failure otherwise.
  int InitRequestHandlers();
  void ReleaseRequestHandlers();
  // Teardown: first ends the waits in WaitForRequest (they return AP_ERROR_TERMINATING) and
  // waits for them and for event posts in progress to leave; then publishing
  // threads, subscribers, queues, request table, the "ap_tmp" folder, the
  // adapter and the handler table.
  void Shutdown();
  CComm* GetComm() const { return m_commPtr.load(); }
  std::size_t PendingRequestCount() const;

 private:
  friend class CProcessSingleton<CApplicationProcessor>;
  CApplicationProcessor();
  ~CApplicationProcessor();

  // Gate C: 0 when the server is connected, else AP_ERROR_DATA_SOURCE_NOT_FOUND.
  int CheckConnected(const String& dataSource) const;
  // Gate A: the adapter or null.
  CComm* Adapter() const { return m_commPtr.load(); }
  // The gated forwarders: call(adapter) and its result, or the gate's code
  // (AP_ERROR_NOT_INITIALIZED without an adapter).
  template <class Call>
  int WithAdapter(Call&& call) const {
    CComm* comm = Adapter();
    return comm ? call(*comm) : AP_ERROR_NOT_INITIALIZED;
  }
  // The same for a connected server only (gate C, then gate A).
  template <class Call>
  int WithConnected(const String& dataSource, Call&& call) const {
    if (int gate = CheckConnected(dataSource)) return gate;
    return WithAdapter(std::forward<Call>(call));
  }
  int CreateAndSubmit(const char* typeName, const String& dataSource,
                      std::unique_ptr<CDataTransaction> transaction, CUserRequestPtr* keep = nullptr);
  bool PaperCatalogGate(const String& dataSource);
  int DeviceLookup(const String& dataSource, int deviceIndex, String& deviceName);
  // Gate C, the device's name and the server's locale ("en" when it has none)
  // for the device-link calls; AP_OK or the first failure.
  int DeviceAndLocale(CComm& comm, const String& dataSource, int deviceIndex, String& deviceName,
                      String& locale);
  int SpecialtyTonerProperty(const String& dataSource, int deviceIndex,
                             const String& colorantKey, const char* suffix, String& property,
                             String& deviceName);
  void DeleteTempTree();

  // Calls that must end before the teardown goes on (waits, event posts).
  bool EnterCall();
  void LeaveCall();
  bool IsClosing() const {
    std::lock_guard<std::mutex> guard(m_callLock);
    return m_bClosing;
  }
  class CallGuard {
   public:
    explicit CallGuard(CApplicationProcessor& p) : m_p(p), m_entered(p.EnterCall()) {}
    ~CallGuard() {
      if (m_entered) m_p.LeaveCall();
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;
    explicit operator bool() const { return m_entered; }

   private:
    CApplicationProcessor& m_p;
    bool m_entered;
  };

  mutable std::mutex m_requestLock;
  mutable std::mutex m_subscriberLock;
  mutable std::mutex m_settingsLock;
  // A leaf lock: the closing mark and the count of calls in progress.
  mutable std::mutex m_callLock;
  std::condition_variable m_callsDone;
  int m_activeCalls = 0;
  bool m_bClosing = false;
  std::unique_ptr<CRequestQueueManager> m_queueManager;
  std::vector<std::unique_ptr<CSubscriber>> m_subscribers;
  std::unique_ptr<CComm> m_comm;
  // Read without the request lock: handlers (which run under the queue's
  // request-list mutex) reach the processor through these.
  std::atomic<CComm*> m_commPtr{nullptr};
  std::map<int, CUserRequestPtr> m_requests;
  int m_lastRequestId = 0;
  CProcessorSettings m_settings;
  std::map<int, String> m_resultMessages;
  std::map<String, HandlerEntry> m_handlers;
  String m_workingFolder;
  std::set<String> m_encodings;
  String m_localHostName;
  std::vector<std::unique_ptr<CPublishThread>> m_publishThreads;
  std::atomic<bool> m_bInitialized{false};
  std::atomic<bool> m_bHostPathFlag{false};
  ProcessorTimings m_timings;
};

}  // namespace zqn_ap_internal_framework
