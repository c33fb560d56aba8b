// CComm_Corvane: the server adapter, the only code that talks to the print
// server's client libraries. It keeps one CServerTicket per connected server,
// walks the numbered steps of the "Connect" request, advances the processor's
// queued requests step by step (CheckTicket, ComputeProgress) and answers its
// blocking requests on the caller's thread.
//
// Threads: the request handlers run on the processor's request-queue thread;
// blocking requests on their callers' threads. The ticket map is guarded by a
// lock; a request holds its ticket (TicketUse) while it works, and the
// disconnect waits for those users before it tears the connection down.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "framework/Comm.h"
#include "framework/DataMgr.h"
#include "framework/DataTransaction.h"
#include "framework/UserRequest.h"
#include "serveradapter/AdapterTimings.h"
#include "serveradapter/Blocking.h"
#include "serveradapter/DataActions.h"
#include "serveradapter/ServiceFlags.h"
#include "serveradapter/Ticket.h"
#include "serveradapter/Utilities.h"

namespace zqn_ap_internal_framework {

class CReleaseCorvaneTicket;
}  // namespace zqn_ap_internal_framework
namespace qvplugin {
class IPlugin;
class IConnection;
}  // namespace qvplugin
namespace zqn_ap_internal_framework {

typedef std::shared_ptr<CServerTicket> TicketRef;
// A subscription or accounting handler: (server name) -> result.
typedef std::function<long(const String&)> ConnectionHandler;

class CComm_Corvane : public CComm {
 public:
  CComm_Corvane();
  ~CComm_Corvane() override;

  // ---- adapter, tickets and request protocol ----------------------------------
  int SetServiceFlags(uint64_t flags);
  uint64_t ServiceFlags() const { return m_serviceFlags; }
  void ClearSubscriptions();
  std::size_t SubscriptionCount() const { return m_subscriptions.size(); }
  bool HasAccountingSubscription() const { return static_cast<bool>(m_accounting); }
  // A new ticket for a new connection: a ticket whose connection is gone is
  // replaced (its users carry over); false, and nothing changed, when the
  // name has a live ticket.
  bool AddConnectionTicket(const String& name, const std::string& address,
                           const std::string& user, const std::string& password,
                           const std::string& clientType, int timeout);
  // Gives the ticket the action's connection unless it has one, and reads the
  // server's text encoding on it; the session's language becomes the one the
  // caller asked for (SessionLanguageOf), else the server's default locale's.
  void TakeConnection(CServerTicket& ticket, CDataActionCorvaneConnect& action, bool owns,
                      const std::string& language);
  // False (nothing changed) when the name has a ticket already.
  bool AddServerTicket(const String& name, const std::string& address, const std::string& user,
                       const std::string& password, const std::string& clientType, int timeout);
  void RemoveServerTicket(const String& name);
  TicketRef FindTicket(const String& name) const;
  int CheckTicket(CUserRequest& request);
  int ComputeProgress(CUserRequest& request);
  // Releases a call ticket: now, or (cancel) on a CReleaseCorvaneTicket while
  // the holder gets a fresh zeroed ticket.
  int ReleaseTicket(std::unique_ptr<CorvaneTicket>& holder, bool cancel);
  const std::map<int, String>& StepNames() const { return m_stepNames; }
  // Logs in as another application (set by the adapter's owner).
  void SetActAsOtherApplication(bool on) { m_actAsOtherApp = on; }
  void SetTimings(const AdapterTimings& timings) { m_timings = timings; }
  // The pacing of a wait on a call ticket; `bounded` for request-queue steps.
  CallTicketWait CallWait(bool bounded) const;
  // The processor's connection timeout (seconds), which the blocking connect
  // gives the connection.
  void SetProcessorTimeout(int seconds) override { m_processorTimeout = seconds; }
  // Called with the number of every connection step the dispatcher runs,
  // jumps included (diagnosis and tests).
  void SetStepObserver(std::function<void(int)> observer) { m_stepObserver = std::move(observer); }

  // ---- "Connect" and the blocking connections ---------------------------------
  int Connect(CUserRequest& request);
  int BlockConnect(CUserRequest& request, int& deviceCount, String& firstDevice,
                   const String& language);
  int BlockConnectWithTimeout(CUserRequest& request, int timeout);
  // Connects the transaction's server; the handle stays in the action.
  int ConnectToServer(const std::string& user, CDataTransConnect* transaction,
                    CDataActionCorvaneConnect* action, bool& ownsHandle);

  // ---- named requests ------------------------------------------------------------
  int Disconnect(CUserRequest& request);
  int CancelConnect(CUserRequest& request);
  int DisconnectServer(CUserRequest& request);
  void CloseServerSessions(CServerTicket& ticket, bool close);
  int ReadDisplayStringFromDataSrc(CUserRequest& request);
  int GetDeviceKeys(CUserRequest& request);
  int GetKeysOptionsOutsidePPD(CUserRequest& request);
  int GetKeysDefaultValues(CUserRequest& request);
  // Set the step-finished mark, release the ticket, advance, take the result
  // and (free) delete the action.
  int FinishStep(const char* name, CUserRequest& request, bool free);

  // ---- server state ----------------------------------------------------------------
  bool IsServerReady(const String& name) override;
  int AddServerReference(const String& name);
  int ReleaseServerReference(const String& name);
  int GetServerSessionHandle(const String& name, CorvaneConnection** handle);

  // ---- subscriptions made when a connection is finished -----------------------------
  int SubscribeJobEvents(const String& name);
  int SubscribeSpecialEvents(const String& name);
  int SubscribeDeviceEvents(const String& name);
  int SubscribeServerEvents(const String& name);
  int SubscribeAttributeEvents(const String& name);
  int MonitorServer(const String& name);
  int SubscribeAccountingEvents(const String& name);

  // ---- blocking requests: server identity ---------------------------------------------
  int GetNonTolvaCalibrationInfo(CorvaneConnection* handle, char* buffer);
  int GetOptionalPaperSize(const String& name, bool& enabled);
  int GetZQNEngineKickout(const String& name, String& value);
  int GetZQNServerNum(const String& name, String& value);
  int GetZQNSystemVersion(const String& name, String& value);
  int GetServerDefaultLocale(const String& name, String& locale);
  int LookupContextString(const String& name, int device, const String& context,
                          const String& key, String& text);
  void CancelOutstandingCalls();
  // The adapter's list of outstanding call tickets that CancelOutstandingCalls ends.
  void AddOutstandingCall(CorvaneTicket* ticket);
  void RemoveOutstandingCall(CorvaneTicket* ticket);

  // ---- blocking requests: jobs ----------------------------------------------------------
  int GetJobList(const String& name, std::vector<String>& jobs) override;
  int GetNumPages(const String& name, const String& jobId, int& count);
  int GetJobAttribute(const String& name, const String& jobId, const String& attribute,
                      String& value) override;
  int GetNumPreviewPages(const String& name, const String& jobId, int& count);
  int CheckPreviewPage(const String& name, const String& jobId, int page);
  int DownloadPreview(const String& name, const String& jobId, int page, const String& localPath,
                      int& rotation);
  int RemoveImposePageInfo(const String& name, const String& jobId);
  int BlockGetJobAttributes(const String& name, const String& jobId,
                            StringPairList& attributes) override;
  int BlockSetJobAttributes(const String& name, const String& jobId,
                            const StringPairList& attributes) override;
  int BlockRemoveMixedMediaAttributes(const String& name, const String& jobId) override;
  int BlockUnarchiveJob(const String& name, const String& jobId, String& restored) override;
  int SetJobAttributes(const String& name, const JobAttributesRecord& record) override;
  // Writes the record in chunks of `chunk` keys; the first failure ends it.
  int SetJobAttributesInChunks(CorvaneSession* session, const JobAttributesRecord& record,
                               int chunk);
  int BlockPerformPressQueueJobAction(const String& name, const String& jobId, bool first,
                                      bool second) override;
  int GetPQMId(const String& name, const String& jobId, int32_t& id);
  int BlockGetAttributeKeys(const String& name, KeyOptionsRequest& request,
                            std::vector<String>& keys);
  int PerformJobsAction(const String& name, const std::vector<std::string>& jobIds,
                        int action) override;
  int BlockGetDatavaneNames(const String& name, DatavaneMasterMap& masters) override;
  int BlockGetDatavaneMasters(const String& name, StringPairList& masters,
                              std::vector<String>& texts);

  // ---- blocking requests: setting keys, defaults, device attributes -----------------------
  int BlockGetKeysOptionsOutsidePPD(const String& name, KeyOptionsRequest& request,
                                    bool onlyListedKeys) override;
  int BlockGetSizeCatalog(const String& name, int device, const String& sizeKey,
                          KeyOptionMap& sizes, std::vector<String>& names);
  int BlockGetKeysDefaultValues(const String& name, KeyDefaultsRequest& request) override;
  int BlockGetColourDefaultValue(const String& name, int device, String& value,
                                 const String& key);
  int FillColorDefaultOptions(const String& name, KeyOptionsRequest& request);
  int GetMixedMediaFeatureFlags(const String& name, int device, int& flags);
  int GetAttributeValues(const String& name, int device, const String& key,
                         std::vector<String>& values, std::vector<int>* numbers);
  int BlockGetDynamicKeysOptions(const String& name, KeyOptionsRequest& request) override;
  int BlockGetGetAttrKeyValues(const String& name, const String& key,
                               StringPairList& values) override;
  int GetDefaultValues(const String& name, int device, NarrowMap& keys);
  int ReadSystemDictionary(const String& name, NarrowMap& keys);
  int GetSystemValue(const String& name, int device, String& value, const String& key);
  int GetDeviceCount(const String& name, int& count) override;
  int IsAppeEnabled(const String& name, int device, bool& enabled) override;
  int GetAttributeDefault(const String& name, int device,
                          AttributeDefaultRecord& record) override;

  // ---- blocking requests: paper catalog ----------------------------------------------------
  int GetPaperCatalogVersionString(const String& name, String& version);
  int GetPaperCatalogChecksum(const String& name, int32_t& checksum);
  int GetPaperCatalogChecksum(const String& name, String& checksum) override;
  int GetPaperCatalogProperty(const String& name, const String& property,
                              String& value) override;
  int BlockGetPCData(const String& name, PCMediaMap& media, StringPairList& columns) override;
  int BlockGetFullPCData(const String& name, PCMediaTree& media) override;
  int BlockGetAllPCTrayInfo(const String& name, PCTrayMap& trays) override;
  int BlockGetPCFamilyData(const String& name, PCMediaMap& families,
                           StringPairList& columns) override;
  int BlockGetPCFamilyDataFromDataBase(const String& name, PCMediaMap& families,
                                       StringPairList& columns);
  int BlockGetFullPCFamilyData(const String& name, PCMediaTree& families,
                               StringPairList& columns) override;
  int BlockGetFullPCFamilyDataFromDataBase(const String& name, PCMediaTree& families,
                                           StringPairList& columns);
  int GetPaperCatalogMIDs(const String& name, StringPairList& ids);
  int GetPaperCatalogFamilyMIDs(const String& name, StringPairList& families,
                                StringPairList& members);
  int GetPaperCatalogMediaIds(const String& name, StringPairList& ids) override {
    return GetPaperCatalogMIDs(name, ids);
  }
  int GetPaperCatalogFamilyIds(const String& name, StringPairList& families,
                               StringPairList& members) override {
    return GetPaperCatalogFamilyMIDs(name, families, members);
  }
  int GetPaperCatalogPPDKeys(const String& name, std::vector<String>& keys) override;
  int GetPaperCatalogColumnNames(const String& name, StringPairList& columns) override;
  int UpdatePaperCatalogPPDValues(const String& name, PCMediaMap& media) override;
  int UpdatePaperCatalogPPDValuesInUse(const String& name, PCMediaMap& families) override;
  static String CustomPageSize(const std::string& dimension, const std::string& feed);
  int GetPaperCatalogPageSizes(const String& name, std::map<String, String>& sizes) override;
  int GetPaperCatalogPageSizesForUpdate(const String& name,
                                        std::map<String, String>& sizes) override;

  // ---- blocking requests: presets --------------------------------------------------------
  int BlockGetServerPresets(const String& name, std::vector<String>& names, int device);
  int BlockGetServerPresetSettings(const String& name, const String& preset, StringPairList& job,
                                   StringPairList& impose, StringPairList& others);
  int BlockGetServerPresetSettings(const String& name, const String& preset, StringPairList& job,
                                   StringPairList& flaggedJob, StringPairList& impose,
                                   StringPairList& flaggedImpose, StringPairList& others);
  int DownloadPresetTemplate(const String& name, const String& preset, const String& localPath);
  int SaveServerPreset(const String& name, const String& preset, const StringPairList& settings,
                       int device) override;
  int UpdatePresetTemplateFile(const String& name, const String& preset,
                               const String& newTemplate, const String& oldTemplate);
  int AddPresetTemplateFile(const String& name, const String& preset, const String& localPath);
  String FindLogicalPrinterName(const String& name, const String& index);
  // Template files go to the server only from inside these folders (checked
  // by canonical path); by default the library's template folder and the
  // user's preset-template folder.
  void SetImposeTemplateFolders(const std::vector<String>& folders);
  std::vector<String> ImposeTemplateFolders() const;
  static bool IsImposeKey(const String& key);
  static bool IsSizeKey(const String& key);
  static void AlignPrintSizes(StringPairList& sizes);
  static void SplitImposeSettings(const StringPairList& pairs, StringPairList& job,
                                  StringPairList& impose);
  // The readers of a preset's record; the second sorts the groups' entries by
  // their flag bytes.
  void ReadPresetSettings(CServerTicket& t, const String& name, StringPairList& job,
                          StringPairList& impose, StringPairList& others,
                          const CorvaneKeyList* record);
  void ReadPresetSettingsByFlag(CServerTicket& t, const String& name, StringPairList& job,
                                StringPairList& flaggedJob, StringPairList& impose,
                                StringPairList& flaggedImpose, StringPairList& others,
                                const CorvaneKeyList* record);
  void ReadPresetRecord(CServerTicket& t, const CorvaneKeyList* record, StringPairList& job,
                        StringPairList* flaggedJob, StringPairList& impose,
                        StringPairList* flaggedImpose, StringPairList& others);

  // ---- blocking requests: users --------------------------------------------------------------
  int ValidateServerUserAuth(const String& name, const String& user,
                             const String& password) override;
  int BlockGetServerUserPrintRights(const String& name, const String& user, int& rights) override;
  int BlockGetServerMultipleDefaults(const String& name, StringPairList& defaults) override;
  void GetLDAPName(const String& user, const String& domain, char** name) override;

  // ---- subscriptions with the caller's callbacks, device messages -------------------------
  // The caller's callback and context behind one subscription.
  struct EventRelay {
    ClientEventCallback callback = nullptr;
    ClientNotificationCallback notify = nullptr;
    void* context = nullptr;
    std::string server;  // the monitor's context: the data source's name
    CorvaneTicket* record = nullptr;  // the subscription's registration record
  };
  // Ends every subscription made for the context: no callback of them runs
  // after this returns.
  int CancelEventCallbacks(const String& name, void* context) override;
  int SubscribeServerEvents(const String& name, ClientEventCallback callback, void* context);
  int SubscribeDeviceEvents(const String& name, ClientEventCallback callback, void* context);
  // Job events of variable-data master jobs.
  int SubscribeDatavaneEvents(const String& name, ClientEventCallback callback, void* context);
  int RegisterServerEventCallback(const String& name, ClientEventCallback callback,
                                  void* context) override {
    return SubscribeServerEvents(name, callback, context);
  }
  int RegisterDeviceEventCallback(const String& name, ClientEventCallback callback,
                                  void* context) override {
    return SubscribeDeviceEvents(name, callback, context);
  }
  int RegisterJobEventCallback(const String& name, ClientEventCallback callback,
                               void* context) override {
    return SubscribeDatavaneEvents(name, callback, context);
  }
  // The callback's context is the data source's name (narrow text).
  int MonitorServer(const String& name, ClientNotificationCallback callback) override;
  int GetLocalizedText(const String& name, int device, const String& context, const String& key,
                       String& text);
  int GetDeviceMessages(const String& name, int device, String& key1, String& text1,
                        String& key2, String& text2);
  int GetDeviceCurrentEvent(const String& server, int index, String& key1, String& text1,
                            String& key2, String& text2) override {
    return GetDeviceMessages(server, index, key1, text1, key2, text2);
  }

  // ---- blocking requests: server files, job submission, fonts ----------------------------
  // Results are the call tickets' final status.
  int BlockTransferFile(const String& name, const std::string& remote, const std::string& local,
                        bool upload);
  int BlockDeleteFile(const String& name, const std::string& remote);
  bool FileExists(const String& name, const std::string& remote) override;
  // -4000 for every failure of the submission; the job id is set once known.
  int BlockSubmitJobFile(const String& name, const std::string& local, const std::string& jobName,
                         const std::string& action, const std::string& user,
                         String& jobId) override;
  int DownloadFile(const String& name, const String& localFile, const String& queue,
                   const String& jobName, const String& user) override;
  int BlockGetFontList(const String& name, int kind);
  int PutFile(const String& server, const std::string& remoteName, const std::string& localName,
              int mode) override {
    return BlockTransferFile(server, remoteName, localName, mode != 0);
  }
  int DeleteFile(const String& server, const std::string& remoteName) override {
    return BlockDeleteFile(server, remoteName);
  }
  int LoadServerFonts(const String& server, int kind) override {
    return BlockGetFontList(server, kind);
  }

  // ---- blocking requests: logical printers and queues --------------------------------------
  int GetLogicalPrinters(const String& name, LogicalPrinterList* printers, const String& queue,
                         bool mergeSelected) override;
  int BlockGetQueueAttributes(const String& name, const String& queue, StringPairList& all,
                              StringPairList& marked) override;

  // ---- the desktop plug-in (-12 while it is not bound) ------------------------------------
  // Binds the plug-in from the server-management application's shared-files
  // folder (its absolute path only) unless it is bound.
  void LoadDesktopPlugin();
  bool HasDesktopPlugin() const;
  static String DesktopPluginPath();
  int GetPluginKeyValues(const String& name, int number, StringPairList& values);
  int GetPluginKeyValuesForName(const String& name, int number, const String& key,
                                StringPairList& values);
  int GetPluginNumber(const String& name, const String& key, int& number);
  int GetPluginKeyValueLists(const String& name, int number, const String& key,
                             StringPairList& values);
  int PerformPluginJobAction(const String& name, const std::vector<std::string>& jobs, int number,
                             int selector, bool flag) override;
  int GetPluginValueList(const String& server, int index, StringPairList& values) override {
    return GetPluginKeyValues(server, index, values);
  }
  int GetPluginValuesForKey(const String& server, int index, const String& key,
                            StringPairList& values) override {
    return GetPluginKeyValuesForName(server, index, key, values);
  }
  int GetPluginEntries(const String& server, int index, const String& key,
                       StringPairList& values) override {
    return GetPluginKeyValueLists(server, index, key, values);
  }
  int GetPluginCount(const String& server, const String& key, int& count) override {
    return GetPluginNumber(server, key, count);
  }
  int SetPluginValue(const String& server, const String& value, int index, int mode,
                     bool flag) override {
    return PerformPluginJobAction(server, {value.ToStdString()}, index, mode, flag);
  }

  // ---- colour resources and colour-management keys -------------------------------------------
  int GetDeviceLinkProfile(const String& name, const String& device, const String& language,
                           const StringPair& first, const StringPair& second,
                           String& link) override;
  int GetDeviceLinkProfiles(const String& name, const String& device, const String& language,
                            StringPairList& profiles) override;
  int BlockGetHuecraftKeys(const String& name, KeyOptionsRequest& request,
                           std::map<String, String>& defaults) override;
  // The client-default keys of a device in two groups: the default keys and
  // the colour keys (profile keys and keys holding "ZQOutProfile").
  int GetDefaultKeyOptions(const String& name, KeyOptionsRequest& request);
  int GetColorKeyOptions(const String& name, KeyOptionsRequest& request);
  int GetSpotPriorityColors(const String& name, KeyOptionsRequest& request);
  static int SplitKeyValueText(const char* text, String& key, String& value);
  // The login of colour-set sessions, from the system settings.
  static void ColourGuestLogin(std::string& user, std::string& credential);
  int GetOutputProfileOptions(const String& server, KeyOptionsRequest& request) override {
    return GetColorKeyOptions(server, request);
  }
  int GetOutputProfileOptionNames(const String& name, StringPairList& names) override;
  int DoesDeviceLinkProfileExist(const String& name, const String& device, const String& language,
                                 const String& sourceDescription,
                                 const String& outputDescription, bool& exists) override;

  // ---- localisation lookups ----------------------------------------------------------------
  int GetLocalString(const String& name, const String& key, String& text);
  int GetLocalizedString(const String& name, const String& key, String& text) override {
    return GetLocalString(name, key, text);
  }
  int GetOptionDisplayString(const String& name, const String& context, const String& key,
                             String& text) override {
    return GetKeyOptionDisplayString(name, 0, context, key, text);
  }
  int GetKeyOptionDisplayString(const String& name, int device, const String& context,
                                const String& key, String& text) override;
  int GetLocalStringForward(const String& name, const String& key, const String& value,
                            String& text);
  // In English, from a session of the call (the processor's GetContextString).
  int GetEnglishContextString(const String& name, int device, const String& context,
                              const String& key, String& text);
  int GetContextString(const String& name, int device, const String& context, const String& key,
                       String& text) override {
    return GetEnglishContextString(name, device, context, key, text);
  }
  // In the server's locale once the connection handle is valid (-12 otherwise).
  int GetContextStringIfConnected(const String& name, int device, const String& context,
                                  const String& key, String& text);
  int GetContextStrings(const String& name, int device, const std::vector<String>& contexts,
                        const std::vector<String>& keys, std::vector<String>& texts) override;
  int GetContextStringLocalized(const String& name, int device, const String& context,
                                const String& key, String& text) override;
  int GetContextStringsNoFallback(const String& name, int device,
                                  const std::vector<String>& contexts,
                                  const std::vector<String>& keys, std::vector<String>& texts);
  // Slot 7 of the processor: one context for every pair's key, on device 0.
  int GetContextStringsUtf8(const String& name, const String& context,
                            StringPairList& texts) override;
  int GetStringWithContext(const String& name, int device, const String& context,
                           const String& key, String& text) override {
    return GetContextStringLocalized(name, device, context, key, text);
  }

  // ---- colour properties and profiles --------------------------------------------------------
  int GetColorProperty(const String& name, const String& device, String& value,
                       const String& property) override;
  int GetColorProperties(const String& name, const String& device, std::vector<String>& values,
                         const String& property) override;
  int GetSystemColorProperty(CorvaneConnection* handle, const String& property, String& value);
  int MapProfileDescriptions(CorvaneConnection* handle, const std::vector<String>& descriptions,
                             StringPairList& profiles);
  int BlockMapProfileDescriptions(const String& name, const std::vector<String>& descriptions,
                                  StringPairList& profiles);
  int GetColorModeOutputProfiles(CorvaneConnection* handle, const String& mode,
                                 std::vector<String>& profiles, String& current);
  int BlockGetNColorOptions(const String& name, StringPairList& options,
                            bool includeCmyk) override;
  // The record form: each N-colour with its output profiles.
  int BlockGetNColorOptions(const String& name, NColorOptionMap& options);
  int BlockGetNColorOptionMap(const String& name, NColorOptionMap& options) override {
    return BlockGetNColorOptions(name, options);
  }
  int GetSourceProfileDefaults(const String& name, int device, StringPairList& defaults);
  int GetProfilesForDescriptions(const String& server, void* serverHandle,
                                 const std::vector<String>& descriptions,
                                 StringPairList& profiles) override {
    return MapProfileDescriptions(static_cast<CorvaneConnection*>(serverHandle), descriptions,
                                  profiles);
  }
  int GetServerProfilesForDescriptions(const String& server,
                                       const std::vector<String>& descriptions,
                                       StringPairList& profiles) override {
    return BlockMapProfileDescriptions(server, descriptions, profiles);
  }
  int GetNColorOutputProfiles(const String& server, void* serverHandle, const String& profileKey,
                              std::vector<String>& profiles, String& current) override {
    return GetColorModeOutputProfiles(static_cast<CorvaneConnection*>(serverHandle), profileKey,
                                      profiles, current);
  }
  int GetColorSystemProperty(const String& server, void* serverHandle, const String& property,
                             String& value) override {
    return GetSystemColorProperty(static_cast<CorvaneConnection*>(serverHandle), property, value);
  }
  int GetDeviceDefaultsLocalized(const String& server, int deviceIndex,
                                 StringPairList& defaults) override {
    return GetSourceProfileDefaults(server, deviceIndex, defaults);
  }

  // ---- curve presets, control bars, resource settings ---------------------------------------
  int BlockGetCurvePreset(const String& name, CurvePresetMap& presets) override;
  int GetCurvePresetsForColorMode(const String& name, int device, const String& mode,
                                  const String& colorants, StringPairList& presets);
  int BlockGetControlBarOptions(const String& name, std::vector<String>& names,
                                int device) override;
  int GetResourceSetting(const String& name, const String& type, const String& resource,
                         const String& setting, String& value) override;

  // ---- further blocking requests --------------------------------------------------------------
  int BlockGetPublicResourceNames(const String& name, bool flag, std::vector<String>& names,
                                  int device);
  // Display names of mailbox numbers: the pairs' keys in, their values out.
  int BlockGetMailboxNumberNames(const String& name, int device,
                                 StringPairList& mailboxes) override;
  int GetMailboxNames(const String& name, int device, std::vector<String>& names) override;
  int GetConnectionTexts(const String& name, String& first, String& second);
  // The callback gets the event's texts (const char* const*) and the context.
  int SubscribeUtilityEvents(const String& name, ClientEventCallback callback, void* context);
  int BlockGetPCRequestedData(const String& name, PCMediaTree& families,
                              const std::vector<String>& columns) override;
  int BlockGetPCRequestedData(const String& name, PCMediaMap& media,
                              const std::vector<String>& columns) override;
  int GetFimResourceNames(const String& server, bool flag, std::vector<String>& names,
                          int deviceIndex) override {
    return BlockGetPublicResourceNames(server, flag, names, deviceIndex);
  }
  int GetServerHandleTexts(const String& server, String& first, String& second) override {
    return GetConnectionTexts(server, first, second);
  }
  int RegisterUtilityEventCallback(const String& server, ClientEventCallback callback,
                                   void* context) override {
    return SubscribeUtilityEvents(server, callback, context);
  }

  // ---- calibration ---------------------------------------------------------------------------
  // Two caller buffers of 256 bytes each, filled with bounded copies.
  int GetCalibration(const String& name, CorvaneConnection* handle, const String& description,
                     char* descriptionBuffer, char* timeBuffer);
  int GetCalibrationEx(const String& name, CorvaneConnection* handle, const String& jobId,
                       bool processed, std::vector<String>& descriptions,
                       std::vector<String>& times, std::vector<int>& minutes);
  int GetCalibration(const String& server, void* serverHandle, const String& profileDescription,
                     char* description, char* time) override {
    return GetCalibration(server, static_cast<CorvaneConnection*>(serverHandle),
                          profileDescription, description, time);
  }
  int GetCalibrationEx(const String& server, void* serverHandle, const String& profile,
                       int ripped, std::vector<String>& names, std::vector<String>& values,
                       std::vector<int>& numbers) override {
    return GetCalibrationEx(server, static_cast<CorvaneConnection*>(serverHandle), profile,
                            ripped != 0, names, values, numbers);
  }

  // ---- "AddDataSrc": a discovery of the address confirms the server ------------------------
  int AddDataSource(CUserRequest& request);
  int AddDataSourceStep(CUserRequest& request) override { return AddDataSource(request); }

  // ---- "GetPPDFile", "GetJSONFile", "PerformJobAction" ----------------------------------------
  // The requests' first steps; the handlers below run them, then FinishStep.
  int StartGetPPDFile(CUserRequest& request);
  int FetchJSONFile(CUserRequest& request);
  // The job action runs on the server's job session of the user's connection.
  int PerformJobsAsyncAction(CUserRequest& request);
  int GetPPDFileFinalize(CUserRequest& request) override;
  int GetJSONFileFinalize(CUserRequest& request) override;
  int PerformJobsAsyncActionFinalize(CUserRequest& request) override;
  int PerformJobAction(const String& name, const std::vector<std::string>& jobIds, int32_t action);

  // ---- ticket accessors -------------------------------------------------------------
  int SetConnectResult(const String& name, int code);
  int GetConnectResult(const String& name);
  String GetFontEncodingName(const String& name);
  int GetEncodingNumber(const String& name);
  const wxMBConv& GetServerConverter(const String& name) override;
  String GetLanguage(const String& name);
  TicketRef GetServerTicket(const String& name) const { return FindTicket(name); }
  const String& GetProcessorEncodingName();

  // ---- the processor's view (CComm) -------------------------------------------------
  int ApplyOptions(uint64_t optionFlags) override { return SetServiceFlags(optionFlags); }
  // The processor's host flag (the connect mode): the login acts as another
  // application of the product family.
  void SetHostPathFlag(bool flag) override { SetActAsOtherApplication(flag); }
  int ConnectStep(CUserRequest& request) override { return Connect(request); }
  int DisconnectStep(CUserRequest& request) override { return Disconnect(request); }
  int ReadDisplayStringStep(CUserRequest& request) override {
    return ReadDisplayStringFromDataSrc(request);
  }
  int GetDeviceKeysStep(CUserRequest& request) override { return GetDeviceKeys(request); }
  int GetKeysOptionsOutsidePPDStep(CUserRequest& request) override {
    return GetKeysOptionsOutsidePPD(request);
  }
  int GetKeysDefaultValuesStep(CUserRequest& request) override {
    return GetKeysDefaultValues(request);
  }
  int PollRequestStep(CUserRequest& request) override { return CheckTicket(request); }
  int UpdateRequestProgress(CUserRequest& request) override { return ComputeProgress(request); }
  int ConnectDirect(CUserRequest& request, int& deviceCount, String& text,
                    std::string& narrowText) override;
  int ConnectWithTimeout(CUserRequest& request, int timeout) override {
    return BlockConnectWithTimeout(request, timeout);
  }
  int GetConnectionResult(const String& server) override { return GetConnectResult(server); }
  int SetConnectionStatus(const String& server, int code) override {
    return SetConnectResult(server, code);
  }
  int AddSessionReference(const String& server) override { return AddServerReference(server); }
  int GetSessionHandle(const String& server, void** handle) override;
  void* GetConnectionHandle(const String& server) override;
  IServerSession* FindServerSession(const String& server) override;
  int GetServerLocale(const String& server, String& locale) override;
  int GetServerEncodingId(const String& server) override { return GetEncodingNumber(server); }
  void CancelPendingBlocks() override { CancelOutstandingCalls(); }
  int ConvertJobAttributes(IServerSession* session, const StringPairList& attributes,
                           std::vector<std::string>& keys,
                           std::vector<std::string>& values) override;
  int GetNonTolvaCalibrationInfo(const String& server, void* serverHandle, char* text) override {
    return GetNonTolvaCalibrationInfo(static_cast<CorvaneConnection*>(serverHandle), text);
  }
  int IsOptionalPaperSizeEnabled(const String& server, bool& enabled) override {
    return GetOptionalPaperSize(server, enabled);
  }
  int GetEngineTabKickOut(const String& server, String& value) override {
    return GetZQNEngineKickout(server, value);
  }
  int GetSystemVersionNumber(const String& server, String& value) override {
    return GetZQNServerNum(server, value);
  }
  int GetSystemVersion(const String& server, String& value) override {
    return GetZQNSystemVersion(server, value);
  }
  int GetDefaultLocale(const String& server, String& locale) override {
    return GetServerDefaultLocale(server, locale);
  }
  // The library's two disk figures, in its order.
  int GetServerDiskInfo(const String& server, int64_t& second, int64_t& first) override;
  int GetContextStringChecked(const String& server, int deviceIndex, const String& context,
                              const String& key, String& text) override {
    return GetContextStringIfConnected(server, deviceIndex, context, key, text);
  }

  // Jobs, keys and device attributes under the processor's names.
  int GetJobPageCount(const String& server, const String& jobId, int& count) override {
    return GetNumPages(server, jobId, count);
  }
  int GetJobQueueId(const String& server, const String& jobId, uint32_t& id) override;
  int GetJobPreviewFile(const String& server, const String& jobId, int page,
                        const String& localPath, int& rotation) override {
    return DownloadPreview(server, jobId, page, localPath, rotation);
  }
  int PrepareJobPreview(const String& server, const String& jobId, int page) override {
    return CheckPreviewPage(server, jobId, page);
  }
  int GetJobPreviewCount(const String& server, const String& jobId, int& count) override {
    return GetNumPreviewPages(server, jobId, count);
  }
  int DeleteJobPageInfo(const String& server, const String& jobId) override {
    return RemoveImposePageInfo(server, jobId);
  }
  int GetDatavaneMasters(const String& server, StringPairList& masters,
                         std::vector<String>& texts) override {
    return BlockGetDatavaneMasters(server, masters, texts);
  }
  int GetDeviceKeyOptions(const String& server, int deviceIndex, const String& key,
                          KeyOptionMap& options, std::vector<String>& names) override {
    return BlockGetSizeCatalog(server, deviceIndex, key, options, names);
  }
  int GetInstallableOptionDefaults(const String& server, int deviceIndex, NarrowMap& options) override {
    return GetDefaultValues(server, deviceIndex, options);
  }
  int GetDeviceKeyDefault(const String& server, int deviceIndex, String& value,
                          const String& key) override {
    return BlockGetColourDefaultValue(server, deviceIndex, value, key);
  }
  int GetDeviceDefaultValue(const String& server, int deviceIndex, String& value,
                            const String& key) override {
    return GetSystemValue(server, deviceIndex, value, key);
  }
  int GetMixedMediaSupport(const String& server, int deviceIndex, int& flags) override {
    return GetMixedMediaFeatureFlags(server, deviceIndex, flags);
  }
  int GetAttributeValues(const String& server, int deviceIndex, const String& attribute,
                         std::vector<String>& values, std::vector<int>& flags) override {
    return GetAttributeValues(server, deviceIndex, attribute, values, &flags);
  }
  int GetAttributeValueList(const String& server, int deviceIndex, const String& attribute,
                            std::vector<String>& values) override {
    return GetAttributeValues(server, deviceIndex, attribute, values, nullptr);
  }
  int GetAttributeKeys(const String& server, KeyOptionsRequest& request,
                       std::vector<String>& keys) override {
    return BlockGetAttributeKeys(server, request, keys);
  }

  int GetServerPresetNames(const String& server, std::vector<String>& names,
                           int deviceIndex) override {
    return BlockGetServerPresets(server, names, deviceIndex);
  }
  int GetServerPresetSettings(const String& server, const String& preset, StringPairList& job,
                              StringPairList& impose, StringPairList& others) override {
    return BlockGetServerPresetSettings(server, preset, job, impose, others);
  }
  int GetServerPresetSettingsEx(const String& server, const String& preset, StringPairList& job,
                                StringPairList& flaggedJob, StringPairList& impose,
                                StringPairList& flaggedImpose, StringPairList& others) override {
    return BlockGetServerPresetSettings(server, preset, job, flaggedJob, impose, flaggedImpose,
                                        others);
  }
  int GetServerPresetFile(const String& server, const String& preset,
                          const String& localPath) override {
    return DownloadPresetTemplate(server, preset, localPath);
  }
  int AddServerPresetFile(const String& server, const String& preset,
                          const String& localPath) override {
    return AddPresetTemplateFile(server, preset, localPath);
  }
  int GetPaperCatalogVersion(const String& server, String& version) override {
    return GetPaperCatalogVersionString(server, version);
  }

 protected:
  // A ticket held for the length of one piece of work; empty when the server
  // has none or it is being torn down.
  class TicketUse {
   public:
    TicketUse() = default;
    explicit TicketUse(TicketRef ticket);
    TicketUse(TicketUse&&) = default;
    TicketUse& operator=(TicketUse&&) = default;
    explicit operator bool() const { return static_cast<bool>(m_ticket); }
    CServerTicket* operator->() const { return m_ticket.get(); }
    CServerTicket& operator*() const { return *m_ticket; }
    CServerTicket* get() const { return m_ticket.get(); }

   private:
    TicketRef m_ticket;
    std::shared_lock<std::shared_mutex> m_lock;
  };
  TicketUse UseTicket(const String& name) const;
  void Sleep(std::chrono::milliseconds period);

 private:
  friend struct ConnectSteps;

  struct DisplaySession;
  void WalkColourKeys(CServerTicket& t, CorvaneSession* colour, CorvaneLocaleSession* own,
                      CorvaneLocaleSession* standing, KeyOptionsRequest& request,
                      std::map<String, String>* defaults,
                      const std::function<bool(const std::string&)>& accept);
  // The walk every colour-key request makes on the request's device: its
  // name, a localisation session of the call (the standing one when the
  // server refuses the language), the client-defaults session, the key walk,
  // then `after` on that session. A server without a device list ends it at
  // once (0) when `needDevices`.
  int WalkDeviceColourKeys(CServerTicket& t, KeyOptionsRequest& request, bool needDevices,
                           std::map<String, String>* defaults,
                           const std::function<bool(const std::string&)>& accept,
                           const std::function<void(CorvaneSession*)>& after = nullptr);
  int PreviewFileName(CServerTicket& t, const std::string& jobId, int page, char* name,
                      int32_t& orientation);
  int WriteJobAttributes(CorvaneSession* session, const JobAttributesRecord& record,
                         std::size_t start, std::size_t end);
  int DatavaneMastersFromJobs(CServerTicket& t, DatavaneMasterMap& masters);
  int DatavaneMastersFromObjects(CServerTicket& t, DatavaneMasterMap& masters);
  int ReadDefaultValues(CServerTicket* t, int device, NarrowMap& keys);
  int ReadDictionaryValues(CServerTicket& t, NarrowMap& keys);

  String CatalogLanguage(const String& name);
  int ReadPageSizes(const String& name, std::map<String, String>& sizes, bool forUpdate);
  int AppendColumnNames(CorvaneConnection* handle, const std::string& language,
                        StringPairList& columns);
  bool UsesCatalogDataBase(CorvaneConnection* handle);
  int ReadFamilies(CServerTicket& t, const String& name, PCMediaMap& families,
                   StringPairList& columns, bool fromDataBase);
  int CompleteFamilies(CServerTicket& t, const String& name, PCMediaMap& families,
                       const StringPairList& columns, bool fromDataBase);
  static bool IsReferenced(const PCMediaMap& families, const PCMediaEntry* member);
  String PresetJobValue(CServerTicket& t, const char* key, const char* value);
  int ReadServerPreset(const String& name, const String& preset, StringPairList& job,
                       StringPairList* flaggedJob, StringPairList& impose,
                       StringPairList* flaggedImpose, StringPairList& others);
  // 0 and the canonical path when the file may go to the server; -3039 else.
  int CheckTemplateFile(const String& path, std::string& narrow) const;

  mutable std::mutex m_templateLock;
  std::vector<String> m_templateFolders;
  bool m_templateFoldersSet = false;

  EventRelay* NewRelay();
  int LocalizedText(CServerTicket& t, int device, const String& context, const String& key,
                    String& text);
  std::mutex m_relayLock;
  std::vector<std::unique_ptr<EventRelay>> m_relays;
  std::vector<std::unique_ptr<CClientRecord>> m_filters;

  int RunFileCall(const String& name,
                  const std::function<int(CorvaneSession*, CorvaneTicket*)>& call);

  void ReleaseDesktopPlugin();
  int PluginConnection(const String& name, std::shared_ptr<qvplugin::IConnection>& c,
                       qvplugin::IPlugin*& plugin);
  // The plug-in's source of a kind for the server's connection; -12 when the
  // plug-in or the source is missing.
  template <class Source>
  int PluginSource(const String& name,
                   std::shared_ptr<Source> (qvplugin::IPlugin::*get)(
                       const std::shared_ptr<qvplugin::IConnection>&),
                   std::shared_ptr<Source>& source);
  mutable std::mutex m_pluginLock;
  qvplugin::IPlugin* m_plugin = nullptr;

  int RunKeyGroup(const String& name, KeyOptionsRequest& request, bool colourKeys);
  int LookupContextStrings(const String& name, int device, const std::vector<String>& contexts,
                           const std::vector<String>& keys, std::vector<String>& texts,
                           bool fallback);

  int ReadColorProperty(const String& name, const String& key, String* text,
                        std::vector<String>* list);

  int ReadRequestedRow(CorvaneConnection* handle, int32_t mid, std::vector<char*>& columns,
                       StringPairList& row);

  int RunConnectStep(CUserRequest& request);
  int RunDeviceKeysRequest(CUserRequest& request, bool onlyListed);
  int StepConnect(CUserRequest& request);
  int FinishConnection(CUserRequest& request);
  int RunSubscriptions(const String& name);
  typedef int (CDataMgr::*HolderMaker)(const String&, CEventHandlerHolder**);
  // The data manager's handler holder of a kind for a server.
  CEventHandlerHolder* EventHolder(int kind, const String& name, HolderMaker make, int& result);

  uint64_t m_serviceFlags = 1;
  mutable std::mutex m_ticketLock;
  std::map<String, TicketRef> m_tickets;
  std::vector<ConnectionHandler> m_subscriptions;
  ConnectionHandler m_accounting;
  RequestHandler m_cancelFunctor;
  std::map<int, String> m_stepNames;
  std::mutex m_noteLock;
  String m_noteText;
  std::atomic<bool> m_actAsOtherApp{false};
  AdapterTimings m_timings;
  int m_processorTimeout = 30;
  std::function<void(int)> m_stepObserver;
  std::mutex m_releaseLock;
  std::vector<std::unique_ptr<CReleaseCorvaneTicket>> m_releaseWorkers;
  std::mutex m_holderLock;
  std::vector<std::unique_ptr<CEventHandlerHolder>> m_holders;
  std::map<std::pair<int, String>, CEventHandlerHolder*> m_currentHolders;
  std::mutex m_outstandingLock;
  std::vector<CorvaneTicket*> m_outstanding;
};

}  // namespace zqn_ap_internal_framework
