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
#include <map>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/event.h>
#include <wx/thread.h>

#include "framework/String.h"
#include "serverdatamanager/zqsdm/SDMData.h"
#include "serverdatamanager/zqsdm/SDMPicture.h"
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

  // ---- handles -----------------------------------------------------------------
  // The adapter a handle names while it lives (from its construction until
  // it is retired or its destruction begins); null for any other value,
  // without reading what the value points to.
  static CSDMToAP* FromHandle(const void* handle);
  // A call's hold on the live adapter of a handle (null when it names none):
  // the adapter is not deleted while a hold on it lasts, even when a handler
  // that the call runs ends the handle meanwhile. Unhold lets go of it.
  static CSDMToAP* Hold(const void* handle);
  static void Unhold(CSDMToAP* adapter);
  // Ends a live handle: from now on no call takes it; the adapter is deleted
  // once the last hold on it goes (at once when none is held), and then
  // `ended` runs. An end on one of the adapter's own threads (its start's
  // report) is finished on a thread of its own, which waits for that thread.
  // False when the handle names no live adapter, so a second end finds
  // nothing.
  static bool End(const void* handle, std::function<void()> ended);
  // Waits for the ends that are being finished on threads of their own.
  static void FinishEnds();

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
  // Kind 0: the server's logo. The handle is the picture's pixels (SDMPicture
  // layout), the adapter's own until it ends.
  bool GetServerPicture(int32_t kind, void** handle, int32_t* width, int32_t* height, int32_t* depth);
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
  // The server's dictionary value of the key, else the device's default; the
  // processor's code untranslated.
  int32_t GetServerDefault(int32_t device, String& out, const String& key, bool waitFirst);
  int32_t GetServerDefault(int32_t device, QVChar16** out, const QVChar16* key, bool waitFirst);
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
  // The caller's folder (made, one level, when missing); empty without one.
  String GetTempFolder();
  int32_t DownloadPDLFiles(CSDMData* record, int kind);
  int32_t DownloadSpecialityGenericJSONFiles(CSDMData* record);
  int32_t DownloadUIConfigJSONFiles(CSDMData* record);
  int32_t DownloadJobTagConfigJSONFiles(CSDMData* record);
  int32_t DownloadPCFavoriteJSONFiles(const String& server, String& localPath);
  // The server's logo into the temporary folder, when the connection did not fetch it.
  bool DownloadServerLogo(String& localPath);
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
  // Completes the record's media with their printer-description values (with
  // inUse the family form, whose members in use the server may allow).
  int32_t UpdatePaperCatalogPPDValues(CSDMData* record, bool inUse);
  bool IsFamilySupportedServer(const String& server);

  // ---- jobs ----------------------------------------------------------------------
  int32_t GetServerJobList(SDMJobList** out);
  int32_t GetJobSettings(const char* jobIdUtf8, KeyValueArray** out);
  // Information about one job: kJobInfoAttributes, every attribute (the
  // pairs); kJobInfoPageCount, its page count as decimal text. The outs
  // are cleared first; 7100 for another kind or a missing out.
  static constexpr int32_t kJobInfoAttributes = 0;
  static constexpr int32_t kJobInfoPageCount = 1;
  int32_t GetJobInfo(const char* jobIdUtf8, int32_t kind, QVChar16** text, KeyValueArray** pairs);
  int32_t SaveJobSettings(const QVChar16* jobId, const KeyValueArray* pairs);
  int32_t SaveJobAttributes(const String& jobId, KeyValuePairList& list);
  int32_t ClearMixedMediaAttributes(const String& jobId);
  int32_t ClearSetPageDeviceAttributes(const String& jobId);
  int32_t ClearSlipSheetAndCoverAttributes(const String& jobId);
  int32_t ClearPadCoverAttributes(const String& jobId);
  int32_t UpdateUseMaster(const String& jobId, const KeyValuePairList& list);
  int32_t SetJobAttributes(const QVChar16* jobId, const KeyValuePairList& list);
  int32_t GetJobAttribute(const QVChar16* jobId, const QVChar16* key, QVChar16** out);
  int32_t GetJobAttributeValue(const QVChar16* jobId, const QVChar16* name, QVChar16** out);
  int32_t GetJobAttributeValues(const char* jobIdUtf8, int32_t count, const QVChar16* const* names,
                                KeyValueArray** out);
  int32_t GetJobPageCount(const QVChar16* jobId, int32_t* out);
  int32_t GetJobPagePreview(const QVChar16* jobId, int32_t page, QVChar16** path, int32_t* rotation);
  int32_t UnarchiveJob(const String& jobId, QVChar16** out);
  int32_t PerformJobAction(const QVChar16* jobId, int32_t action, bool wait);
  int32_t PerformJobsAction(const QVChar16* const* jobIds, int32_t action, bool wait, int32_t count);
  // The same actions through the desktop plug-in; mode picks one of its two job actions.
  int32_t PerformJobsActionByPlugin(const QVChar16* const* jobIds, int32_t action, int32_t mode, int32_t count);
  // Submits the list's "Source" file as a held job named "Name"; with an out
  // address the job id goes out (new[], released with delete[]) and "Action"
  // ("process", "print", "printanddelete") runs on it. 4096 when the submission fails.
  int32_t SendFileToQueue(const KeyValuePairList& list, QVChar16** out);
  // The attributes of the logical printers of the name (out 1) and their
  // template files (out 2); an empty list leaves its out argument alone. 4096 on failure.
  int32_t GetLogicalPrinterLists(const QVChar16* name, KeyValueArray** attributes, KeyValueArray** templates);
  static int32_t TranslateJobAction(int32_t action);
  bool CheckReadyForJob(int32_t* code);
  bool IsConnecting(int32_t* code);

  // ---- server files ----------------------------------------------------------------
  int32_t PutServerFile(const QVChar16* localPath, const QVChar16* serverPath, bool wait);
  // A server path in the server's encoding; empty when it cannot be converted.
  std::string ServerPathBytes(const QVChar16* path);
  int32_t DeleteServerFile(const QVChar16* serverPath);
  bool FileExists(const QVChar16* serverPath);

  // ---- reconnection ----------------------------------------------------------------
  int32_t Connect(const SDMConnectRecord* record, const char* user, const char* password,
                  SDMInitStatus* status);

  // ---- device keys -------------------------------------------------------------------
  int32_t UpdateKeysDefaultValues(int64_t device, KeyValueArray* keys);
  int32_t UpdateKeysOptionsOutsidePPD(const QVChar16* name, int32_t device, const QVChar16* keyTexts);
  int32_t GetKeysOptionsOutsidePPD(int32_t device, const QVChar16* key, KeyValueArray** out);
  int32_t GetDeviceLinkProfiles(int32_t device, KeyValueArray** out);
  // The device-link profile between two colour profiles, each a pair of texts.
  int32_t GetDeviceLinkProfile(int32_t device, const QVChar16* const* source, const QVChar16* const* output,
                               QVChar16** out);

  // ---- device attributes, trays and supplies -----------------------------------------
  int32_t GetAttributeSingleAsString(const String& attribute, int32_t device, String& out, bool waitFirst);
  int32_t GetAttributeSingleAsText(int32_t device, QVChar16** out, const QVChar16* name);
  // The chosen value and every value of the attribute; waits first.
  int32_t GetAttributeValues(const String& attribute, int32_t device, String& out, std::vector<String>& values);
  // True/false twins for the table: the chosen value as a block; with all
  // values as an array of C-heap texts (null without values) and their count.
  bool ReadAttributeSingle(int32_t device, const QVChar16* name, QVChar16** out);
  bool ReadAttributeValues(int32_t device, const QVChar16* name, QVChar16** out, QVChar16*** list,
                           int32_t* count);
  // The attribute read as a decimal; out is left alone when there is none.
  int32_t GetAttributeSingleAsNumber(const String& attribute, int32_t device, int32_t& out);
  // Localised texts of the server's locale for one device; translated codes.
  int32_t GetKeyOptionDisplayString(const String& context, const String& key, String& out, int32_t device);
  int32_t GetContextStrings(const std::vector<String>& contexts, const std::vector<String>& keys,
                            std::vector<String>& out, int32_t device);
  // Texts of count keys in their contexts as a plain block of text blocks; count
  // becomes the number handed out.
  int32_t GetLocalizedStrings(int32_t device, const QVChar16* const* contexts, const QVChar16* const* keys,
                              QVChar16*** out, int32_t* count);
  // Help texts: each key's text names further keys whose texts are joined.
  int32_t GetJoinedHelpTexts(int32_t device, const QVChar16* const* contexts, const QVChar16* const* keys,
                             QVChar16*** out, int32_t* count);
  int32_t GetInputTrays(int32_t device, SDMTrayList** out);
  int32_t GetMarkerSupplies(int32_t device, SDMSupplyList** out);
  // A supply's level in percent from its level and capacity (-2: unknown).
  static int32_t SupplyPercent(int32_t level, int32_t capacity);
  bool IsSpecialToner(int32_t device, int supply);
  int32_t GetSpecialTonerAbbreviation(int32_t device, QVChar16** out, const String& colorant, int supply);
  int32_t GetSpecialTonerRGBValues(int32_t device, std::vector<String>& values, const String& colorant,
                                   int supply);
  void GetSpecialTonerColour(const String& colorant, int supply, int32_t rgb[3]);
  int32_t GetDeviceStatus(int32_t device, QVChar16** key1, QVChar16** text1, QVChar16** key2,
                          QVChar16** text2);
  // The first value of the attribute when its flag word is 0, else empty.
  int32_t GetAttributeFirstValue(const String& attribute, int32_t device, String& out);
  // The values of the device's "OpsdeskDyn" attributes, each once, with their server defaults.
  int32_t GetOpsdeskDynamicValues(int32_t device, KeyValueArray** out, int32_t* count);
  // The display names of the mailbox numbers 0 to 99.
  int32_t BlockGetMailboxNumberNames(int32_t device, KeyValueArray** out);
  // The key's default from the device's colour configuration; the text goes out also on failure.
  int32_t BlockGetColourDefaultValue(int32_t device, QVChar16** out, const QVChar16* key);

  // ---- device options, masters and curve presets ---------------------------------------
  int32_t GetHuecraftKeysXML(int32_t device, QVChar16** out);
  int32_t GetDatavaneNamesXML(QVChar16** out);
  int32_t UpdateInstallableOptions(CSDMData* record, bool readDefaults);
  int32_t UpdateDynamicOptions(CSDMData* record);
  int32_t UpdateHuecraftOptions(CSDMData* record, int32_t device);
  int32_t UpdateHuecraftOptionsAllDevices(CSDMData* record);
  int32_t UpdateDatavaneMasters(const String& server, std::map<String, SDMDatavaneMaster>& masters);
  int32_t CopyDatavaneMasters(CSDMData* record);
  int32_t UpdateCurvePreset(CSDMData* record);
  // Merges the device's colour keys with their options; the processor's code untranslated.
  int32_t UpdateColorKeyOptions(CSDMData* record, int32_t device);
  // "ZQTUProfileBody" and "ZQTUProfileCover" offer the server's public "fim"
  // resources of the device; 7100 for a missing list or a device outside it.
  int32_t UpdateTUProfileOptions(std::vector<SDMDeviceData>* devices, int32_t device, bool waitFirst);
  int32_t UpdateTUProfileOptionsAllDevices(std::vector<SDMDeviceData>* devices, bool waitFirst);

  // ---- choices outside the printer description ------------------------------------------
  int32_t UpdateControlBarOptions(CSDMData* record, int32_t device);
  int32_t UpdateControlBarOptionsAllDevices(CSDMData* record);
  int32_t UpdateNColorOptions(CSDMData* record);
  void UpdateOutputProfiles(CSDMData* record);
  int32_t UpdateLCDKeysOptions(CSDMData* record);
  bool IsTrayAssociationSupported();
  // The size catalog of one device for the size key, when the device or the
  // server enables it; translated code.
  int32_t UpdateSizeCatalog(CSDMData* record, const String& sizeKey, int32_t device, bool waitFirst);
  // Every device's catalog in turn (the last one stays); 7100 without devices.
  int32_t UpdateSizeCatalogs(CSDMData* record, bool waitFirst);

  // ---- masters, resources and connection texts ------------------------------------------
  int32_t BlockGetDatavaneMasters(KeyValueArray* pairs, QVChar16*** out, int32_t* count);
  int32_t GetResourceSetting(const QVChar16* kind, const QVChar16* name, const QVChar16* setting,
                             QVChar16** out);
  int32_t GetConnectionTexts(QVChar16** first, QVChar16** second);
  // Names of the server's public "fim" resources, as texts on the C heap (free()).
  int32_t BlockGetPublicResourceNames(int32_t flag, QVChar16*** out, int32_t* count, int32_t device);
  // Answers of the desktop plug-in (-12 when it is missing, translated).
  int32_t GetPluginKeyValues(int32_t number, KeyValueArray** out);
  int32_t GetPluginKeyValuesForName(int32_t number, const QVChar16* name, KeyValueArray** out);
  int32_t GetPluginKeyValueLists(int32_t number, const QVChar16* name, KeyValueArray** out);
  int32_t GetPluginNumber(const QVChar16* name, int32_t* out);

  // ---- fonts and presets -------------------------------------------------------------
  int32_t LoadServerFontList(int32_t kind);
  // An "F" block: per font its name and a "K" block of the sizes 6 to 36.
  int32_t GetServerFontList(SDMPairList** out);
  // Names from the C run-time heap (UTF-16 texts); the caller frees them.
  int32_t GetServerPresetNames(QVChar16*** out, int32_t* count, int32_t device);
  int32_t GetServerPresetSettings(const QVChar16* name, KeyValueArray** job, KeyValueArray** impose,
                                  KeyValueArray** others);
  // The five lists: job settings, flagged job settings, imposition settings,
  // flagged imposition settings, other attributes.
  int32_t GetServerPresetSettingsByFlag(const QVChar16* name, KeyValueArray** job, KeyValueArray** flaggedJob,
                                        KeyValueArray** impose, KeyValueArray** flaggedImpose,
                                        KeyValueArray** others);
  int32_t DownloadPresetTemplate(const QVChar16* name, const QVChar16* path);
  int32_t CreateServerPreset(const QVChar16* name, const KeyValueArray* pairs, int32_t device);

  // ---- calibration and colour ---------------------------------------------------------
  int32_t GetCalibrationInfo(const QVChar16* key, QVChar16** description, QVChar16** time);
  // The calibration sets of a job; the arrays come from the C heap (free()).
  int32_t GetCalibrationEx(const QVChar16* profile, int32_t ripped, QVChar16*** names, QVChar16*** values,
                           int32_t** numbers, int32_t* count);
  // The output profiles of a colour mode on the C heap, and its current one as a text block.
  int32_t GetColorModeOutputProfiles(const QVChar16* mode, QVChar16*** out, int32_t* count, QVChar16** current);
  int32_t GetSourceProfileDefaults(int32_t device, KeyValueArray** out);
  int32_t BlockGetGetAttrKeyValues(const QVChar16* kind, KeyValueArray** out);
  int32_t GetNonTolvaCalibrationInfo(QVChar16** out);
  int32_t GetSystemColorProperty(const QVChar16* name, QVChar16** out);
  int32_t MapProfileDescriptions(const QVChar16* const* descriptions, KeyValueArray** out, int32_t count);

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
  friend class ConnectThread;

  void OnPollEvent(wxThreadEvent& event);
  // Every out cleared first; after a read that succeeded each non-empty list
  // goes out as a "K" block, an empty one leaves its out null.
  int32_t PresetSettingsOut(const QVChar16* name, std::vector<KeyValueArray**> outs,
                            const std::function<int(const wchar_t*, std::vector<StringPairList>&)>& read);
  void DiscardRecord();
  int32_t PaperCatalogFetch(CSDMData* record, int32_t cached, bool family);
  int32_t ServerChecksum(const String& server, int32_t& checksum);
  // Reads the job's attributes; a server that is not connected is connected
  // with the stored login for the read and disconnected after `work`, which
  // runs on the read's result while that connection is still open.
  int32_t ReadJobAttributesConnected(const String& jobId, StringPairList& attributes,
                                     const std::function<int32_t(int32_t)>& work,
                                     bool closedSession);
  // Runs the request; when the server is not connected, connects it with the
  // login for one more run and disconnects after.
  int32_t WithTemporaryConnection(const String& user, const String& password,
                                  const std::function<int()>& request, bool& connectFailed);
  // The client library's session handle of the server; null without one.
  void* ColourSessionHandle();
  int32_t ClearFamily(const String& jobId, bool (*member)(const String&));
  void StoredLogin(String& user, String& password);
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
  std::atomic<bool> m_bRequestMark{false};
  // The background refreshes the file notices ask for (bits of kRefresh*),
  // run one after the other on a worker of their own.
  std::mutex m_refreshLock;
  std::condition_variable m_refreshWake;
  unsigned m_pendingRefresh = 0;
  bool m_bStopRefresh = false;
  std::thread m_refreshThread;
  void RefreshWorker();
  // With final set no refresh is queued afterwards.
  void StopRefreshWorker(bool final = false);
  // Ends this adapter's event subscriptions (no callback of them runs after).
  void StopSubscriptions();
  bool m_bDataSourceAdded = false;
  // This adapter holds one of the processor's references on the server's
  // connection (or made the connection attempt): it disconnects once.
  bool m_bHoldsConnection = false;
  CSDMData* m_pSDMData = nullptr;  // guarded by the server-data lock
  std::mutex m_pictureLock;
  std::map<int32_t, std::unique_ptr<SDMPicture>> m_pictures;  // decoded once, by kind
  int32_t m_iDeviceCount = 0;
  String m_szDeviceName;
  String m_szTempFolder;  // the caller's folder, where downloads go
  String m_szEncoding = "ISO8859_1";
  int32_t m_iRequestLimit = 30;
  String m_szLocale;
  std::atomic<int32_t> m_iState{0};
  std::atomic<int32_t> m_iInitResult{0};
  void* m_pUserData = nullptr;
  wxThread* m_pInitThread = nullptr;
  wxThread* m_pPollingThread = nullptr;
  std::unique_ptr<class ConnectThread> m_pConnectThread;
  std::atomic<bool> m_bPollingRunning{false};
  std::mutex m_threadLock;
  std::atomic<bool> m_bNewData{true};
  std::atomic<SDMServerDataCallback> m_pfnServerDataCallback{nullptr};
  std::atomic<SDMDeviceEventCallback> m_pfnDeviceEventCallback{nullptr};
  std::atomic<void*> m_pCallbackContext{nullptr};
  std::atomic<bool> m_bServerEventsRegistered{false};
  std::atomic<bool> m_bCallbackRegistered{false};
  std::atomic<bool> m_bServerMonitored{false};
  std::atomic<bool> m_bTaskRegistered{false};
  std::vector<CPDLFile> m_ppdFiles;
  std::vector<CPDLFile> m_pddFiles;
  std::vector<CPDLFile> m_spclFiles;
  std::vector<CPDLFile> m_uiconfFiles;
  std::vector<CPDLFile> m_jobtagconfFiles;
  String m_emptyLocation;
};

// The key families a job-settings save replaces as a whole.
bool IsMixedMediaKey(const String& key);
bool IsSetPageDeviceKey(const String& key);
bool IsSlipSheetOrCoverKey(const String& key);
bool IsPadCoverKey(const String& key);

// The folders from which imposition templates may be uploaded with a job's
// settings (null: the library's Impose3/template and the user's
// ImposePresetTemplates); process-wide.
void SetJobTemplateFolders(const std::vector<String>* folders);
// The canonical path of a regular file inside one of those folders; empty otherwise.
String CheckedTemplateFile(const String& path);

// The one lock of every adapter's cached record.
std::recursive_mutex& ServerDataLock();
// Serialises start-ups, polls and background refreshes of all adapters.
std::mutex& InitializationLock();

// A name component made from outside text (a server address, a session id):
// letters, digits, '.', '-' and '_' only, never "." or ".."; empty when
// nothing usable is left.
String SafeNameComponent(const String& text);

}  // namespace zqsdm
