// The data-source manager: the process-wide store of what the framework knows
// about the print servers (data sources) it talks to. Per server it keeps a
// CDataSourceUserInfo with the connection state (0 not connected, 1 connecting,
// 2 connected, 3 disconnecting, 4 disconnected), the data the connection
// delivered, the job-summary data and the logo path; beside them the job store,
// the job log and a pool of shared texts.
//
// Threads: the processor's callers and workers, the adapter's connection
// threads and the client library's event threads all come here. One manager
// lock guards the server map, the records and the text pool; it is a leaf:
// nothing is published, and no other lock is taken, while it is held. Callers
// get copies of records (GetServerUserInfo); copies never carry the user's
// credential.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "framework/DataTransaction.h"
#include "framework/Event.h"
#include "framework/JobInfo.h"
#include "framework/Singleton.h"
#include "framework/String.h"

namespace zqn_ap_internal_framework {

enum ServerState : int32_t {
  kServerNotConnected = 0,
  kServerConnecting = 1,
  kServerConnected = 2,
  kServerDisconnecting = 3,
  kServerDisconnected = 4,
};

// Event types the manager publishes.
enum PublishedEventType : int32_t {
  kEventJobs = 15,
  kEventServerData = 0x1F00,
  kEventConnected = 0x4000,
  kEventConnectionLost = 0x8000,
};

// A data source as the server discovery describes it.
struct CDataSourceDescription {
  std::string name;
  std::string displayName;
  NarrowPairList pairs;
  std::vector<std::string> entries;
};

struct JobSummaryItem1 {
  std::string texts[3];
};
struct JobSummaryItem2 {
  std::string texts[3];
  uint32_t number = 0;
};
struct JobSummaryItem3 {
  std::string texts[3];
  uint32_t number = 0;
  std::string text;
  uint32_t numbers[5] = {0, 0, 0, 0, 0};
  std::vector<unsigned char> block;
};
struct JobSummaryItem4 {
  std::string texts[3];
  uint32_t number = 0;
  std::string text;
  uint32_t numbers[4] = {0, 0, 0, 0};
};
struct CJobSummary {
  std::vector<JobSummaryItem1> first;
  std::vector<JobSummaryItem2> second;
  std::vector<JobSummaryItem3> third;
  std::vector<JobSummaryItem4> fourth;
};

class CDataSourceUserInfo {
 public:
  CDataSourceUserInfo() = default;
  // A copy without the user's credential.
  CDataSourceUserInfo(const CDataSourceUserInfo& other) { Assign(other); }
  CDataSourceUserInfo& operator=(const CDataSourceUserInfo& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  virtual ~CDataSourceUserInfo();  // wipes the credential

  // Copies everything but the device texts, the description and the user's
  // credential; value maps are appended.
  void Assign(const CDataSourceUserInfo& other);
  // From a connect transaction; AP_ERROR_NULL_PARAMETER for null.
  int SetFromConnection(const CDataTransConnect* data);
  int SetDeviceFontLists(const std::vector<CFontList>& lists);

  // Event handlers; each returns the record's name (empty: nothing changed).
  String OnJobSummaryEvent(const void* event);
  String OnDeviceEvent(const void* event);
  String OnServerEvent(const void* event);
  void UpdateRip(const void* ripBlock, bool remove);

  const String& GetName() const { return name; }
  const String& GetUserName() const { return userName; }
  const String& GetUserCredential() const { return userCredential; }
  int32_t GetState() const { return state; }

  std::vector<std::unique_ptr<CFileEntry>> files;
  CServerInfoRecord serverInfo;
  std::vector<CRipEntry> rips;
  std::vector<CDeviceEntry> devices;
  std::map<String, String> features;
  NarrowPairList optionPairs;
  std::vector<NarrowMap> valueMaps;
  std::vector<std::string> deviceTexts;
  std::unique_ptr<CJobSummary> jobSummary;
  int32_t state = kServerNotConnected;
  String name;
  String displayName;
  String userName;
  String userCredential;  // memory only; never copied out of the manager
  CDataSourceDescription description;
  String logoPath;
};

// Feature reads on a user record.
String GetFeatureValue(const CDataSourceUserInfo& info, const String& key);
int32_t GetFeatureNumber(const CDataSourceUserInfo& info, const String& key);
// "yes" (any case) or exactly "1".
bool IsFeatureOn(const CDataSourceUserInfo& info, const String& key);
bool HasFeature(const CDataSourceUserInfo& info, const String& key);
uint32_t GetPrintCapabilities(const CDataSourceUserInfo& info);

// A handler holder: the callable that takes one event record and returns the
// name of the server it concerned. The manager makes them, the adapter keeps
// them for the life of the subscription and passes each as the user data of
// the client-library subscription (OnJobEvent and its siblings take it back).
struct CEventHandlerHolder {
  std::function<String(const void* event)> handler;
};

// Subscription kinds.
enum SubscriptionKind : uint32_t {
  kSubscriptionNone = 0,
  kSubscriptionJobsActive = 1,
  kSubscriptionJobsPrinted = 2,
  kSubscriptionJobsDatavane = 4,
  kSubscriptionJobsArchived = 8,
  kSubscriptionJobs = 15,
  kSubscriptionLogJobs = 16,
  kSubscriptionLogErrors = 32,
  kSubscriptionLogDevice = 64,
  kSubscriptionLogServer = 128,
  kSubscriptionLog = 240,
};
// The kind's text; empty for a value not in the table.
String SubscriptionKindText(uint32_t kind);

struct CSubscription {
  EventHandlerRef callback;
  int32_t kind = 0;
  int32_t id = 0;
};

// A receiver of delivered events: its kind and its subscriptions in order.
class CSubscriber {
 public:
  explicit CSubscriber(uint32_t kind) : m_kind(kind) {}
  uint32_t GetKind() const { return m_kind; }
  void AddSubscription(const CSubscription& subscription) { m_subscriptions.push_back(subscription); }
  // AP_ERROR_SUBSCRIBER_NOT_FOUND when no subscription has that id.
  int RemoveSubscription(int32_t id);
  // AP_ERROR_CALLBACK_NULL for a null callback.
  int SetCallback(int32_t id, const EventHandlerRef& callback);
  // Appends the callbacks that are set.
  void CollectCallbacks(std::vector<EventHandlerRef>& out) const;
  // Empties the list; no callback is called.
  void Clear();
  std::size_t Count() const { return m_subscriptions.size(); }

 private:
  uint32_t m_kind;
  std::vector<CSubscription> m_subscriptions;
};

class CDataMgr {
 public:
  static CDataMgr* Instance() { return CProcessSingleton<CDataMgr>::Instance(); }
  static bool DestroyInstance() { return CProcessSingleton<CDataMgr>::Destroy(); }

  int AddDataSource(const String& name);
  int AddDataSources(const std::vector<CDataSourceDescription>& descriptions);
  int RemoveDataSource(const String& name);
  int GetServerState(const String& name, int32_t& state) const;
  int StoreServerState(const String& name, int32_t state);
  int SetServerState(const String& name, int32_t state);
  int BeginConnect(const String& name);
  // Stores the connection data; state 2 only when that succeeded. Publishes 16384.
  int StoreConnectionData(const String& name, const CDataTransConnect* data);
  int GetServerDisplayName(const String& name, String& displayName) const;
  // A copy of the record (without the credential); AP_ERROR_DATA_SOURCE_NOT_FOUND when none.
  int GetServerUserInfo(const String& name, CDataSourceUserInfo& info) const;
  int GetAllUserInfo(std::vector<CDataSourceUserInfo>& infos) const;
  // The stored record itself, valid until the record is removed; reading it is
  // unguarded, so use it only on a server's own connection steps.
  int FindUserInfo(const String& name, CDataSourceUserInfo** info);
  int GetDeviceCount(const String& name, int& count) const;
  int SetDeviceFontLists(const String& name, const std::vector<CFontList>& lists);
  int GetDeviceFontLists(const String& name, std::vector<CFontList>& lists) const;
  int SetLogoFilePath(const String& name, const String& path);
  int GetLogoFilePath(const String& name, String& path) const;
  int MakeLogoFilePath(const String& name, String& path);
  // <temporary folder>/<server>/<file>; the server name and the file name must
  // each be one path component. An older file of that name is deleted.
  int MakeServerFilePath(const String& name, const String& fileName, String& path);
  int GetJobPrinterDescription(const String& name, const String& jobId, String& path);
  int CheckJob(const String& name, const String& jobId) const;
  int GetJobAttribute(const String& name, const String& jobId, const String& key, String& value,
                      String& wideValue) const;
  // A stable pointer to the pool's copy; null for the empty text.
  const String* InternText(const String& text);

  int CreateJobEventHandler(const String& name, CEventHandlerHolder** holder);
  int CreateJobSummaryEventHandler(const String& name, CEventHandlerHolder** holder);
  int CreateDeviceEventHandler(const String& name, CEventHandlerHolder** holder);
  int CreateServerEventHandler(const String& name, CEventHandlerHolder** holder);

  // Client-library event entry points (event record, handler holder).
  void OnJobEvent(const void* event, void* holder);
  void OnJobSummaryEvent(const void* event, void* holder);
  void OnAccountingEvent(const void* event, void* userData);
  void OnDeviceEvent(const void* event, void* holder);
  void OnAttributeEvent(const void* event, void* userData) {}
  void OnServerEvent(const void* event, void* holder);
  void OnServerNotification(const char* text);

  // Publishes a CEvent through the processor; AP_ERROR_DATA_SOURCE_NOT_FOUND for an empty name,
  // AP_ERROR_NOT_INITIALIZED when no processor runs.
  int PublishEvent(const String& name, int32_t type, const char* text, int32_t value);
  // Job records of the client library (key lists), ids "0", "1", ...
  int SetJobLogEntries(const String& name, int count, const CorvaneKeyList* const* records);
  int TransferFile(const String& name, const FileTransferRequest& request);
  int GetDataSourceValue(const String& name, const String& key, const String& valueIn,
                         String& valueOut) const;

  CDataJobs& Jobs() { return m_jobs; }
  CDataJobLog& JobLog() { return m_jobLog; }

 private:
  friend class CProcessSingleton<CDataMgr>;
  CDataMgr() = default;
  ~CDataMgr();

  CDataSourceUserInfo* FindLocked(const String& name) const;
  // Runs fn on the named record under the lock; the record's name, or empty.
  String WithRecord(const String& name, const std::function<String(CDataSourceUserInfo&)>& fn);

  mutable std::mutex m_lock;
  std::map<String, std::unique_ptr<CDataSourceUserInfo>> m_servers;
  CDataJobs m_jobs;
  CDataJobLog m_jobLog;
  std::set<String> m_textPool;
};

}  // namespace zqn_ap_internal_framework
